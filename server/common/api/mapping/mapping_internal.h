/*
 * Shared parts of the mapping steps: the calling thread's session, the
 * session's mapping buffers (one slot per step and converted record), the
 * stub index that tells a stub's procedure and version by its address, and
 * the table-driven step runner that every converting step uses.
 */
#ifndef QZ_MAPPING_MAPPING_INTERNAL_H
#define QZ_MAPPING_MAPPING_INTERNAL_H

#include <cstddef>
#include <cstdint>

#include "apisrv/apisrv.h"
#include "mapping/mapping.h"
#include "session/session_records.h"

namespace qz::mapping {

/* Slots of the session's version-13 mapping table (apiMappingStructures13).
 * Slots of procedures whose records are not built yet are reserved, so the
 * numbering stays when they arrive. */
enum BufferSlot : QZULong32 {
  /* requests 14 -> 13 */
  kArg13CreateField,
  kArg13SetField,
  kArg13CreateMultipleFields,
  kArg13SetMultipleFields,
  kArg13CreateSchema,
  kArg13SetSchema,
  kArg13CreateActiveLink,
  kArg13SetActiveLink,
  kArg13CreateFilter,
  kArg13SetFilter,
  kArg13CreateEscalation,
  kArg13SetEscalation,
  /* replies 13 -> 14 */
  kReply13GetField,
  kReply13GetMultipleFields,
  kReply13GetMultipleExtFieldCandidates,
  kReply13GetSchema,
  kReply13GetMultipleSchemas,
  kReply13GetActiveLink,
  kReply13GetMultipleActiveLinks,
  /* requests 13 -> 12 */
  kArg12CreateActiveLink,
  kArg12SetActiveLink,
  kArg12CreateFilter,
  kArg12SetFilter,
  kArg12IWfSetCurrEntry,
  kArg12IWfSetEntry,
  /* replies 12 -> 13 */
  kReply12GetActiveLink,
  kReply12GetMultipleActiveLinks,
  kReply12GetFilter,
  kReply12GetMultipleFilters,
  /* the reply block of qzCntErrorProc */
  kCntErrorReply,
  /* the warning an argument step leaves for the call (MappingWarning) */
  kMappingWarning,
  /* requests 12 -> 11 and replies 11 -> 12: one slot per record family of
   * the converter library's table, in its order */
  kFamily11First,
  kFamily11Last = kFamily11First + 191,
  /* requests 11 -> 10 and replies 10 -> 11: one slot per record family of
   * the converter library's version-10 table, in its order */
  kFamily10First,
  kFamily10Last = kFamily10First + 160,
  /* the steps of versions 9, 8 and 7, both ways: one slot per row of
   * their tables (steps_old_internal.h) */
  kOldStepFirst,
  kOldStepLast = kOldStepFirst + 255,
  kBufferSlotCount
};

/* The calling thread's current session, or null. */
SessionControlBlock *CurrentSession();

/* The zeroed buffer of `slot`, at least `size` bytes: made on first use,
 * grown when a record needs more room, zeroed before it is handed out. The
 * whole buffer is one allocation (the session frees it with free()), so
 * whatever a step places in it is released with the session. Null when
 * memory runs out. */
void *MappingBuffer(SessionControlBlock *session, QZULong32 slot, size_t size);

/* The buffer of `slot` as it is (not zeroed); null when it was never
 * made. */
void *ExistingMappingBuffer(SessionControlBlock *session, QZULong32 slot);

/* A warning an argument step leaves for the call: the request went out
 * changed (a definition the server's version cannot hold in full). */
struct MappingWarning {
  QZULong32 messageNumber;
  char member[64]; /* what it is about; empty: nothing to merge with */
  char text[256];
};
/* Adds a warning for the current call on the current session. A warning
 * about a `member` that an earlier step of the same call already reported
 * (a text cut again by a later step) takes that one's place, so the
 * caller hears of the bytes that are kept. */
void SetMappingWarning(QZULong32 messageNumber, const char *text, const char *member = nullptr);
/* The protocol version of the server the current call goes to, as the
 * transport noted it; `step` when it is not known (a step run alone). */
QZULong32 MappingServerVersion(QZULong32 step);
/* Adds a warning (103) for each member a conversion cut or left out, as
 * `watch` saw them: "<record>: <member> cut to <n> bytes for a version-<v>
 * server", or "left out" for a member kept with no bytes; `v` is the
 * server's version, else `step`. */
void ReportCutWarnings(const char *record, const qz::apisrv::CutWatch &watch, QZULong32 step);

/* What the stub index knows of a stub. */
struct StubFacts {
  const QzStubInfo *info;
  int32_t statusOffset; /* status list inside the reply; -1: not located */
};
/* Facts of a stub; null when the address is no stub of the table. */
const StubFacts *LookUpStub(QzStubFn stub);

/* One converted procedure of a step. `size` gives the buffer room the
 * converted record needs (the record and any list rebuilt in place); null
 * means the record alone. */
struct Conversion {
  uint32_t procedure;
  BufferSlot slot;
  size_t recordSize;
  size_t (*size)(const void *source);
  int (*convert)(const void *source, void *target);
};

/* A typed converter as a table's `convert`: requests are read only, reply
 * converters take over what the decoding allocated. */
template <class In, class Out, uint32_t (*F)(const In *, Out *)>
int Request(const void *source, void *target) {
  return static_cast<int>(F(static_cast<const In *>(source), static_cast<Out *>(target)));
}
template <class In, class Out, uint32_t (*F)(In *, Out *)>
int Reply(const void *source, void *target) {
  return static_cast<int>(F(static_cast<In *>(const_cast<void *>(source)), static_cast<Out *>(target)));
}

/* A step between two adjacent versions. */
struct StepRule {
  uint32_t sourceVersion;
  uint32_t targetVersion;
  const Conversion *conversions;
  size_t conversionCount;
  /* procedures of the source version that the step refuses with 288 */
  uint32_t refuseFirst, refuseLast;
  /* whether a procedure passed unchanged gets the target version's stub */
  bool swapPassed;
};

/* Procedure numbers of the procedures the 14/13 and 13/12 steps convert. */
namespace procedure {
constexpr uint32_t kGetSchema = 7, kSetSchema = 8, kCreateSchema = 9;
constexpr uint32_t kGetField = 12, kSetField = 13, kCreateField = 14;
constexpr uint32_t kGetFilter = 21, kSetFilter = 22, kCreateFilter = 23;
constexpr uint32_t kGetActiveLink = 38, kSetActiveLink = 39, kCreateActiveLink = 40;
constexpr uint32_t kSetEscalation = 49, kCreateEscalation = 50;
constexpr uint32_t kGetMultipleFields = 79, kGetMultipleActiveLinks = 82, kGetMultipleFilters = 83;
constexpr uint32_t kGetMultipleSchemas = 86, kGetMultipleExtFieldCandidates = 107;
constexpr uint32_t kIWfSetEntry = 138, kIWfSetCurrEntry = 139;
constexpr uint32_t kCreateMultipleFields = 151, kSetMultipleFields = 152;
}  // namespace procedure

/* The four steps between versions 14, 13 and 12 (tests walk their
 * tables). */
extern const StepRule kArgument13, kResponse13, kArgument12, kResponse12;

/* Runs one step on the current stub and record (the contract of every
 * step): null without a session; a stub of another version unchanged. */
void *RunStep(const StepRule &rule, QzStubFn *stub, void *record);

/* Steps that list no procedure: the record unchanged, null without a
 * session. */
void *PassStep(void *record);

}  // namespace qz::mapping

#endif
