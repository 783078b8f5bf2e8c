/*
 * The pieces every definition-object call shares (forms, fields, menus,
 * filters, escalations, active links, views, containers, images, support
 * files): the mask word built from the arguments the caller gave, the
 * set calls' "nothing to change" test and renaming rule, the hand-over of
 * name and text lists that arrive as counted texts, and the result-log walk
 * of the get-multiple calls. Everything else comes from CallFrame.
 *
 *   uint32_t mask = MaskOf({{schema != nullptr, 1}, {groupList != nullptr, 2}});
 *   if (NothingToChange(f, name, newName, {schema, groupList, ...})) return f.Result();
 *   request.newName = NewNameToSend(name, newName, 1, &request.mask);
 */
#ifndef QZ_CALLS_DEF_SHAPE_H
#define QZ_CALLS_DEF_SHAPE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "calls/call_frame.h"
#include "qzapi_types.h"
#include "wire/value_bridge.h"
#include "wire/wire_scalar.h"

namespace qz::calls {

/* One argument of a mask: whether the caller gave it, and its bit (0 when
 * the argument has none). */
struct MaskBit {
  bool given;
  uint32_t bit;
};

/* The sum of the bits of the given arguments. */
uint32_t MaskOf(std::initializer_list<MaskBit> bits);

/* The new name a set request carries: the caller's when it counts (its
 * bit added to *mask), else the empty string. */
char *NewNameToSend(const char *name, const char *newName, uint32_t bit, uint32_t *mask);

/* The new name the set requests of menus, containers, filters, escalations
 * and active links carry: the caller's, with `bit` added to *mask, when it
 * is given and differs from the name (an empty new name counts as
 * different); else the empty string. Whether the call has anything to
 * change at all is NothingToChange's, for which an empty new name is no
 * rename. */
char *NewNameAsGiven(const char *name, const char *newName, uint32_t bit, uint32_t *mask);

/* A set call with nothing to change: every attribute null and the new name
 * not counting. Adds warning 54 and sets the frame's result to 1 (nothing
 * logged, nothing sent); the caller returns f.Result(). Option words are
 * not attributes and are not passed here. */
bool NothingToChange(CallFrame &f, const char *name, const char *newName,
                     std::initializer_list<const void *> attributes);

/* A fixed-size name into a fixed field (wire/value_bridge.h, shared with
 * the in-server library). */
using qz::wire::CopyFixedName;

using qz::wire::TextOrEmpty;

/* Takes a counted text out of a reply as a terminated text of the
 * caller's: the decoded buffer when a terminator lies within its count,
 * else a terminated copy (a peer need not count or send the terminator).
 * The reply member is left null. Null for a null text, and without memory
 * (the buffer is freed then). */
char *TakeCountedText(QzTextString *text);

/* A reply's counted text member (its count and bytes) as the caller's
 * terminated text, through TakeCountedText; the member is left
 * empty. Null, with 154 added, when a text that came cannot be had. */
char *TakeTextMember(uint32_t *length, char **bytes, QZStatusList *status);

using qz::wire::convert8TslToQZNameList;

/* The list shape's hand-over of a name list: converted into `out`; a
 * failure adds an error with the conversion's code and leaves `out` empty.
 * A null `out` releases the wire list's texts (nothing to hand over). */
void TakeNameList(QzTextStringList *wire, QZNameList *out, QZStatusList *status);

/* The get-multiple hand-over of a text list (help texts, change diaries):
 * the texts move into a new array of pointers (count 0: null array); the
 * wire list is left empty. Without memory the texts are released, 154 is
 * added and `out` stays empty. A null `out` leaves the wire list as it is. */
void TakeTextList(QzTextStringList *wire, QZTextStringList *out, QZStatusList *status);

/* The result log of a get-multiple call: for each object of `exists`, its
 * name (from `names`, else "???") under `nameLabel`, then "   Exists?:"
 * and, for an existing object, `printAttributes(i)`, which prints the
 * object's attributes with their labels indented by three blanks. */
void PrintMultipleObjects(const char *nameLabel, const QZBooleanList *exists,
                          const std::function<const char *(uint32_t)> &names,
                          const std::function<void(uint32_t)> &printAttributes);

/* The delete shape for objects named alone (forms, menus, filters,
 * escalations, active links, containers): control and name checked (name
 * required), the command log through `log`, the name and the caller's
 * `deleteOption` sent unchecked, the status reply merged. The open
 * client-managed transaction is kept. */
int DeleteByName(CallId id, void (*log)(const char *, QZULong32), QZControlStruct *control,
                 const char *name, QZULong32 deleteOption, QZStatusList *status);

/* Conversion results of the get calls: a non-zero code adds an error. */
void ReportConversion(int rc, QZStatusList *status);

/* A reply list handed over as it is (count and array) where the API and
 * wire lists agree in layout; the reply's list is left empty. */
template <class Wire, class Api>
void MoveList(Wire *wire, Api *out) {
  static_assert(sizeof(Wire) == sizeof(Api), "list layouts differ");
  if (out == nullptr) return;
  std::memcpy(static_cast<void *>(out), wire, sizeof *out);
  *wire = Wire{};
}

/* A name list's element i, or null past its end (for PrintMultipleObjects). */
const char *NameAt(const QZNameList *list, uint32_t i);

}  // namespace qz::calls

#endif
