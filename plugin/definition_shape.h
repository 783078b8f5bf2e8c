/*
 * What the definition-object calls (forms, views, fields, filters, active
 * links, escalations, containers, character menus) share: the wanted-output
 * and change masks as tables of bits, the request's copies of the caller's
 * structures, and the moves of reply members into the caller's records.
 *
 * Requests: a RequestCopies record builds what one request needs (deep
 * copies of lists, the caller's property lists and qualifiers in the wire
 * layout, archive targets) and releases all of it when it goes, whatever
 * path the call took. A copy that cannot be made fails the call before the
 * host sees anything: nothing is sent with an empty list in its place.
 *
 * Replies: the Take* routines hand a reply member to the caller's place
 * (lists of one layout in both worlds are moved, the others rebuilt) and
 * leave the reply releasable; 0, or 154 when memory ran out (the caller's
 * place is then empty).
 */
#ifndef QZI_DEFINITION_SHAPE_H
#define QZI_DEFINITION_SHAPE_H

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "base/qz_alloc.h"
#include "qzi_frame.h"
#include "qziapi.h"
#include "reply_settle.h"
#include "wire/limit_bridge.h"
#include "wire/qualifier_bridge.h"
#include "wire/value_bridge.h"
#include "wire/wire_call_forms.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_index.h"
#include "wire/wire_user.h"

namespace qzi {

/* ---- masks ---- */

/* One bit of a mask and the argument or output it stands for. */
struct MaskBit {
  uint32_t bit;
  const char *name;
};

/* The mask of a call: the bits of the table whose place is given (non-null),
 * the places in the table's order. */
template <size_t N>
uint32_t MaskOf(const MaskBit (&table)[N], std::initializer_list<const void *> places) {
  uint32_t mask = 0;
  size_t i = 0;
  for (const void *place : places) {
    if (i < N && place != nullptr) mask |= table[i].bit;
    ++i;
  }
  return mask;
}

/* The mask tables (bits and names as the host's documentation gives them). */
extern const MaskBit kGetSchemaMask[13];
extern const MaskBit kGetMultipleSchemasMask[17];
extern const MaskBit kGetVuiMask[5];
extern const MaskBit kGetMultipleVuisMask[11];
extern const MaskBit kSetSchemaMask[14];
extern const MaskBit kSetVuiMask[7];
extern const MaskBit kGetFieldMask[9];
extern const MaskBit kGetMultipleFieldsMask[16];
/* One field's change mask (QZISetField, and each field of
 * QZISetMultipleFields), and the bits QZISetField adds for its set-field
 * options 1 and 2. */
extern const MaskBit kSetFieldMask[12];
extern const MaskBit kSetFieldOptionsMask[2];
extern const MaskBit kGetCharMenuMask[6];
extern const MaskBit kGetMultipleCharMenusMask[10];
extern const MaskBit kSetCharMenuMask[7];
extern const MaskBit kGetContainerMask[12];
extern const MaskBit kGetMultipleContainersMask[15];
extern const MaskBit kSetContainerMask[12];
extern const MaskBit kGetFilterMask[10];
extern const MaskBit kGetActiveLinkMask[11];
extern const MaskBit kGetEscalationMask[8];
extern const MaskBit kGetMultipleFiltersMask[17];
extern const MaskBit kGetMultipleActiveLinksMask[20];
extern const MaskBit kGetMultipleEscalationsMask[14];
extern const MaskBit kSetFilterMask[14];
extern const MaskBit kSetActiveLinkMask[17];
extern const MaskBit kSetEscalationMask[11];

/* The new name of a workflow-object set call: it sets change bit 1 when
 * it differs from the name (an empty new name differs); it counts as a
 * change for the nothing-to-change test only when it is not empty. */
class NewName {
 public:
  NewName(const char *name, const char *newName)
      : differs_(newName != nullptr && (name == nullptr || std::strcmp(name, newName) != 0)), newName_(newName) {}
  /* The new name as a mask place (null when bit 1 stays clear). */
  const char *Bit() const { return differs_ ? newName_ : nullptr; }
  bool Given() const { return differs_ && newName_[0] != '\0'; }

 private:
  bool differs_;
  const char *newName_;
};

/* ---- archive information ---- */

/* The archive options: API bits and what they become on the wire. A type
 * bit travels in the target's type word, an option bit in the options
 * word. */
struct ArchiveOption {
  QZULong32 apiBit;
  bool typeWord;   /* the target's type word, else the options word */
  uint32_t wireBit;
};
extern const ArchiveOption kArchiveOptions[6];

/* ---- requests ---- */

class RequestCopies : public qz::wire::LimitParts {
 public:
  RequestCopies() = default;
  ~RequestCopies();
  RequestCopies(const RequestCopies &) = delete;
  RequestCopies &operator=(const RequestCopies &) = delete;

  /* A deep copy of a list whose layout the wire shares (null or empty:
   * an empty list). False when the copy failed. */
  template <typename Api, typename Wire>
  bool List(const Api *in, Wire *out, int (*copy)(Api *, const Api *), void (*release)(Api *, QZBoolean)) {
    static_assert(sizeof(Api) == sizeof(Wire), "list layouts differ");
    std::memset(static_cast<void *>(out), 0, sizeof *out);
    if (in == nullptr) return true;
    auto *held = static_cast<Api *>(qz::Calloc(1, sizeof(Api)));
    if (held == nullptr) return false;
    if (copy(held, in) != 0) {
      release(held, QZ_TRUE);
      return false;
    }
    lists_.push_back({held, reinterpret_cast<void (*)(void *, QZBoolean)>(release)});
    std::memcpy(static_cast<void *>(out), held, sizeof *out);
    return true;
  }
  /* The caller's properties in the wire layout (values shared). */
  bool Props(const QZPropList *in, QzPropList *out);
  /* A list of property lists the same way. */
  bool PropsList(const QZPropListList *in, QzPropListList *out);
  /* The caller's compound form; null gives type 0. */
  bool Schema(const QZCompoundSchema *in, QzCompoundSchema12 *out);
  /* The archive translation (kArchiveOptions); null gives a zeroed
   * record. A directory path is duplicated for the request. */
  bool Archive(const QZArchiveInfoStruct *in, QzArchiveInfoStruct *out);
  /* The audit record (one layout, the query rebuilt); null: zeroed. */
  bool Audit(const QZAuditInfoStruct *in, QzAuditInfoStruct14 *out);
  /* A qualifier in the wire layout; null gives operation 0. */
  bool Qualifier(const QZQualifierStruct *in, QzQualifierStruct8 *out) override { return tree_.Build(in, out); }
  /* A field's limits (null: type 0) and display instances (null:
   * empty), their property lists and qualifiers rebuilt. */
  bool Limit(const QZFieldLimitStruct *in, QzFieldLimitStruct14 *out) { return BuildWireLimit(in, out, *this); }
  bool Display(const QZDisplayInstanceList *in, QzDisplayInstanceList *out);
  /* A block released with the request. */
  void *Block(size_t size);
  /* A zeroed array released with the request (null for no elements). */
  void *Array(size_t count, size_t size) override;

 private:
  struct Held {
    void *list;
    void (*release)(void *, QZBoolean);
  };
  std::vector<Held> lists_;
  std::vector<void *> blocks_;
  qz::wire::WireQualifier tree_;
};

/* The text of a set or create request: the caller's, or the empty text. */
using qz::wire::TextOrEmpty;
/* A field's mapping and default value as a request carries them. */
using qz::wire::WireDefault;
using qz::wire::WireMapping;

/* ---- replies ---- */

/* A counted reply text as the caller's NUL-terminated text. */
int TakeText(uint32_t length, char **text, char **out);
/* A reply's counted texts as the caller's text pointers. */
int TakeTextList(QzTextStringList *wire, QZTextStringList *out);
/* A reply's names, sent as counted texts, as the caller's names. */
int TakeNameTexts(QzTextStringList *wire, QZNameList *out);
int TakeProps(QzPropList *wire, QZPropList *out);
int TakePropsList(QzPropListList *wire, QZPropListList *out);
/* The archive translation back: the type word with 32 and 64 for the
 * options bits; the directory path moves to the caller. */
int TakeArchive(QzArchiveInfoStruct *wire, QZArchiveInfoStruct *out);
int TakeArchiveList(QzArchiveInfoList *wire, QZArchiveInfoList *out);
int TakeAudit(QzAuditInfoStruct14 *wire, QZAuditInfoStruct *out);
int TakeAuditList(QzAuditInfoList14 *wire, QZAuditInfoList *out);
int TakeSchema(QzCompoundSchema12 *wire, QZCompoundSchema *out);
int TakeSchemaList(QzCompoundSchemaList12 *wire, QZCompoundSchemaList *out);
using qz::wire::TakeDisplay;
using qz::wire::TakeDisplayListList;

/* A list of one layout in both worlds handed over (the reply's list left
 * empty) and settled (reply_settle.h); nothing without a place. */
template <typename Wire, typename Api>
void MoveSame(Wire *wire, Api *out) {
  static_assert(sizeof(Wire) == sizeof(Api), "list layouts differ");
  if (out == nullptr) return;
  std::memcpy(static_cast<void *>(out), wire, sizeof *out);
  std::memset(static_cast<void *>(wire), 0, sizeof *wire);
  Settle(*out);
}

/* An output place emptied before a call (nothing for an absent place). */
template <typename T>
void Clear(T *place) {
  if (place != nullptr) std::memset(static_cast<void *>(place), 0, sizeof *place);
}

/* The end of a set, create or delete: the host's permission, the service
 * routine, the status-only reply merged. */
int ServeChangeReply(Frame &f, QZIControlStruct *control, QzStatusOnly12Out *reply, bool served);
template <typename Request>
int ServeChange(Frame &f, QZIControlStruct *control, Request *request) {
  if (!f.Permitted()) return f.Result();
  QzStatusOnly12Out reply = {};
  return ServeChangeReply(f, control, &reply, f.Serve(request, &reply));
}
/* A delete by name (forms, menus, containers, filters, escalations, active
 * links): the name and the delete option. */
int DeleteByName(CallId id, QZIControlStruct *control, const char *name, QZULong32 deleteOption, QZStatusList *status);

/* A fixed name of the reply into the caller's inline name. */
void TakeName(char *out, size_t outSize, const char *wire, size_t wireSize);

}  // namespace qzi

#endif
