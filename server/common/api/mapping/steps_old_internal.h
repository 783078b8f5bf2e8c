/*
 * The steps of versions 9, 8 and 7. Each is a table: the procedures it
 * converts into a mapping buffer (one slot per row), the procedures it
 * refuses, and a hook for the checks and rewrites that need no buffer.
 * Every other procedure of the source version whose request (reply) record
 * is the same in both versions only changes stub.
 *
 * Requests: a converted request shares with its source every member it
 * does not rebuild; what it rebuilds (shortened names, converted
 * sub-records, copied texts) belongs to the buffer and is released when
 * the reply of the call comes back, before the buffer's next use, or when
 * the session ends. The source is never changed. A text cut or a member
 * lost on the way down leaves a warning (message 103) for the call.
 *
 * Replies: a lifted reply takes the raw reply's members over. A lifting
 * builds its rebuilt members first; only when all of them are built does
 * it release (and clear) the raw members they replace, so a failed
 * lifting leaves the raw reply whole for the transport to release.
 */
#ifndef QZ_MAPPING_STEPS_OLD_INTERNAL_H
#define QZ_MAPPING_STEPS_OLD_INTERNAL_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "mapping/mapping_internal.h"
#include "mapping/old_members.h"
#include "wire/wire_call_defs10.h"
#include "wire/wire_call_defs_old.h"
#include "wire/wire_records.h"

namespace qz::mapping::old {

/* One request a step converts: `convert` fills the zeroed `target` from
 * `source` and returns 0, or a message number after releasing what it
 * built; `release` releases what a successful conversion built (null:
 * nothing). */
struct Lowering {
  uint32_t procedure;
  size_t size;
  uint32_t (*convert)(const void *source, void *target);
  void (*release)(void *target);
};

/* One reply a step lifts: `lift` fills the zeroed `target`, taking the
 * raw reply's members over, and returns 0 or a message number (then the
 * raw reply is whole and nothing built remains). */
struct Lifting {
  uint32_t procedure;
  size_t size;
  uint32_t (*lift)(void *raw, void *target);
};

/* What a hook decided. */
struct HookResult {
  bool handled;    /* the hook set the stub and the record itself */
  uint32_t error;  /* a message number: the call fails with it */
  void *record;    /* the record to hand on when handled */
};

struct RequestStep {
  uint32_t source, target;
  QZULong32 firstSlot; /* the slot of rows[i] is firstSlot + i */
  const Lowering *rows;
  size_t count;
  const uint32_t *refused; /* refused with 288 */
  size_t refusedCount;
  /* procedures that keep their record although the target's record
   * differs (the target record is the leading part of the source's) */
  const uint32_t *leading;
  size_t leadingCount;
  /* checks and in-place rewrites before anything else; may handle the
   * call itself. Null: none. */
  HookResult (*hook)(uint32_t procedure, QzStubFn *stub, void *record);
};

struct ReplyStep {
  uint32_t source, target;
  QZULong32 firstSlot;
  const Lifting *rows;
  size_t count;
  /* the request step whose buffers the reply frees */
  const RequestStep *requests;
  /* replies kept as they are although the records differ */
  const uint32_t *kept;
  size_t keptCount;
  HookResult (*hook)(uint32_t procedure, QzStubFn *stub, void *reply);
};

void *RunRequestStep(const RequestStep &step, QzStubFn *stub, void *record);
/* Releases what the request conversions of the three steps left in the
 * session's buffers (run when the session ends). */
void ReleaseRequestBuffers(SessionControlBlock *session);
void *RunReplyStep(const ReplyStep &step, QzStubFn *stub, void *record);

/* The tables (tests walk them). */
extern const RequestStep kRequest9, kRequest8, kRequest7;
extern const ReplyStep kReply7, kReply8, kReply9;

/* First slots of the six tables. */
constexpr QZULong32 kSlotsRequest9 = kOldStepFirst;
constexpr QZULong32 kSlotsRequest8 = kOldStepFirst + 40;
constexpr QZULong32 kSlotsRequest7 = kOldStepFirst + 60;
constexpr QZULong32 kSlotsReply7 = kOldStepFirst + 140;
constexpr QZULong32 kSlotsReply8 = kOldStepFirst + 180;
constexpr QZULong32 kSlotsReply9 = kOldStepFirst + 200;

/* Procedure numbers the old steps name. */
namespace proc {
constexpr uint32_t kGetEntry = 1, kSetEntry = 2, kCreateEntry = 3, kDeleteEntry = 4, kGetListEntry = 5;
constexpr uint32_t kGetEntryStatistics = 6, kGetSchema = 7, kSetSchema = 8, kCreateSchema = 9;
constexpr uint32_t kDeleteSchema = 10, kGetListSchema = 11, kGetField = 12, kSetField = 13;
constexpr uint32_t kCreateField = 14, kGetListField = 15, kGetCharMenu = 16, kSetCharMenu = 17;
constexpr uint32_t kCreateCharMenu = 18, kDeleteCharMenu = 19, kGetListCharMenu = 20, kGetFilter = 21;
constexpr uint32_t kSetFilter = 22, kCreateFilter = 23, kDeleteFilter = 24, kGetListFilter = 25;
constexpr uint32_t kVerifyUser = 32, kGetListGroup = 33, kExport = 34, kImport = 35, kMergeEntry = 37;
constexpr uint32_t kGetActiveLink = 38, kSetActiveLink = 39, kCreateActiveLink = 40;
constexpr uint32_t kDeleteActiveLink = 41, kGetListActiveLink = 42, kDeleteField = 43;
constexpr uint32_t kGetListUser = 46, kGetEscalation = 48, kSetEscalation = 49, kCreateEscalation = 50;
constexpr uint32_t kDeleteEscalation = 51, kGetListEscalation = 52, kExpandQueryMenu = 55;
constexpr uint32_t kDeleteMultipleFields = 56, kGetListSQL = 59, kGetListFieldName = 60;
constexpr uint32_t kExecuteProcess = 61, kGetVUI = 62, kSetVUI = 63, kCreateVUI = 64, kDeleteVUI = 65;
constexpr uint32_t kGetListVUI = 66;
constexpr uint32_t kGetMultipleEntries = 67, kGetSupportFile = 68, kSetSupportFile = 69;
constexpr uint32_t kCreateSupportFile = 70, kDeleteSupportFile = 71, kGetListSupportFile = 72;
constexpr uint32_t kGetListEntryWithFields = 73, kGetContainer = 74, kSetContainer = 75;
constexpr uint32_t kCreateContainer = 76, kDeleteContainer = 77, kGetListContainer = 78;
constexpr uint32_t kGetMultipleFields = 79, kGetEntryBlob = 80, kGetMultipleActiveLinks = 82;
constexpr uint32_t kGetMultipleFilters = 83, kGetMultipleEscalations = 84, kGetMultipleSchemas = 86;
constexpr uint32_t kGetMultipleCharMenus = 87, kGetMultipleVUIs = 88, kExpandSSMenu = 108, kExpandDDMenu = 118;
constexpr uint32_t kCreateUser = 90, kCreateGroup = 92, kValidateFormCache = 94;
constexpr uint32_t kSignal = 100, kGetListSchemaWithAlias = 101, kGetMultipleExtFieldCandidates = 107;
}  // namespace proc

/* Helpers of the conversions. */

/* Releases a member through its XDR routine and clears it. */
template <class T>
void Free(XdrBool (*proc)(XdrStream *, T *), T *member) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(proc), member);
  std::memset(static_cast<void *>(member), 0, sizeof *member);
}

/* Frees the array of a list whose items share their members with another
 * list (the shallow action-list conversions) and clears the list. */
template <class L>
void FreeArray(L *list) {
  struct Layout {
    uint32_t len;
    void *val;
  };
  static_assert(sizeof(L) == sizeof(Layout), "a counted list");
  auto *l = reinterpret_cast<Layout *>(list);
  std::free(l->val);
  l->val = nullptr;
  l->len = 0;
}

/* Lifts a reply of the control record, one list and the status list: the
 * list converted into the target, the rest shared, the raw list released. */
template <class S, class T, class LS, class LT, LS S::*From, LT T::*To, uint32_t (*Convert)(const LS *, LT *),
          XdrBool (*Release)(XdrStream *, LS *)>
uint32_t ListUp(void *raw, void *target) {
  auto *s = static_cast<S *>(raw);
  auto *t = static_cast<T *>(target);
  if (uint32_t rc = Convert(&(s->*From), &(t->*To)); rc != 0) return rc;
  CopyReplyFrame(*s, t);
  Free(Release, &(s->*From));
  return 0;
}

/* Frees the arrays of a list of lists whose inner items moved to another
 * list (the shallow action-list conversions) and clears it. */
template <class L>
void FreeArrays(L *list) {
  struct Inner {
    uint32_t len;
    void *val;
  };
  struct Outer {
    uint32_t len;
    Inner *val;
  };
  static_assert(sizeof(L) == sizeof(Outer), "a counted list");
  auto *l = reinterpret_cast<Outer *>(list);
  for (uint32_t i = 0; i < l->len && l->val != nullptr; ++i) std::free(l->val[i].val);
  std::free(l->val);
  l->val = nullptr;
  l->len = 0;
}

/* Moves a raw reply whole into a lifted one of the same members whose
 * rebuilt lists the caller then puts in place (the get-multiple replies:
 * every list is a count and an array at every version). */
template <class S, class T>
void MoveOver(S *raw, T *target) {
  static_assert(sizeof(S) == sizeof(T), "the same members, older sub-records");
  std::memcpy(static_cast<void *>(target), static_cast<const void *>(raw), sizeof(T));
}

/* A name cut to 30 bytes of whole characters into `block` (32 bytes);
 * the cut is noted for the call's warning. Returns the block. */
char *ShortName(const char *source, char *block, const char *member);
/* The name of an existing object the call is aimed at, into `block`: one
 * that does not fit whole is never cut (cut, it would name another
 * object); the step refuses the call instead (103, nothing sent). Returns
 * the block. */
char *ObjectName(const char *source, char *block);

}  // namespace qz::mapping::old

#endif
