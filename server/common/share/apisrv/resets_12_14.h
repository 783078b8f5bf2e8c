/*
 * Reset routines of the requests of versions 11, 12 and 13 (older record
 * first, newer record second, no result): they copy the members their row
 * of resets_12_14.def or resets_11.def lists back from the newer record
 * into the older one and touch nothing else; a null newer record leaves
 * the older one alone.
 */
#ifndef QZ_APISRV_RESETS_12_14_H
#define QZ_APISRV_RESETS_12_14_H

#include <cstddef>

#include "wire/wire_call_defs11.h"
#include "wire/wire_records.h"
#ifdef __cplusplus
extern "C" {
#endif

#define QZ_RESET(routine, Older, Newer) void routine(Older *older, const Newer *newer);
#define QZ_RESET_NOTHING(routine, Older, Newer) void routine(Older *older, const Newer *newer);
#define QZ_RESET_MEMBER(Older, Newer, m)
#include "apisrv/resets_12_14.def"
#include "apisrv/resets_11.def"
#undef QZ_RESET
#undef QZ_RESET_NOTHING
#undef QZ_RESET_MEMBER

#ifdef __cplusplus
}
#endif
namespace qz::apisrv {

/* One member a Reset routine copies back. */
struct ResetMember {
  const char *name;
  size_t olderOffset;
  size_t newerOffset;
  size_t size;
};
/* One routine's members, in record order. */
struct ResetTable {
  const char *routine;
  const ResetMember *members;
  size_t count;
};
extern const ResetTable kResets1214[];
extern const size_t kResets1214Count;
extern const ResetTable kResets11[];
extern const size_t kResets11Count;

}  // namespace qz::apisrv

#endif
