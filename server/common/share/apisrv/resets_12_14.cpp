/*
 * The Reset routines of the version-12 and version-13 requests, made from
 * resets_12_14.def: each copies its listed members back from the newer
 * record and does nothing for a null newer record.
 */
#include <cstddef>
#include <cstring>

#include "apisrv/resets_12_14.h"

namespace {

using qz::apisrv::ResetMember;

#define QZ_RESET(routine, Older, Newer) }; const ResetMember k##routine[] = {
#define QZ_RESET_MEMBER(Older, Newer, m)                                                          \
  {#m, offsetof(Older, m), offsetof(Newer, m), sizeof(Older::m)},
const ResetMember kNone[] = {{nullptr, 0, 0, 0},
#include "apisrv/resets_12_14.def"
};
#undef QZ_RESET
#undef QZ_RESET_MEMBER

/* Every member copied back has the same type in both records. */
#define QZ_RESET(routine, Older, Newer)
#define QZ_RESET_MEMBER(Older, Newer, m) \
  static_assert(sizeof(Older::m) == sizeof(Newer::m), #Older " and " #Newer " differ in " #m);
#include "apisrv/resets_12_14.def"
#undef QZ_RESET
#undef QZ_RESET_MEMBER

void CopyBack(const ResetMember *members, size_t count, void *older, const void *newer) {
  if (older == nullptr || newer == nullptr) return;
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(static_cast<char *>(older) + members[i].olderOffset,
                static_cast<const char *>(newer) + members[i].newerOffset, members[i].size);
  }
}

}  // namespace

#define QZ_RESET(routine, Older, Newer)                                                  \
  void routine(Older *older, const Newer *newer) {                                       \
    CopyBack(k##routine, sizeof k##routine / sizeof k##routine[0], older, newer);        \
  }
#define QZ_RESET_MEMBER(Older, Newer, m)
#include "apisrv/resets_12_14.def"
#undef QZ_RESET
#undef QZ_RESET_MEMBER

namespace qz::apisrv {

const ResetTable kResets1214[] = {
#define QZ_RESET(routine, Older, Newer) {#routine, k##routine, sizeof k##routine / sizeof k##routine[0]},
#define QZ_RESET_MEMBER(Older, Newer, m)
#include "apisrv/resets_12_14.def"
#undef QZ_RESET
#undef QZ_RESET_MEMBER
};
const size_t kResets1214Count = sizeof kResets1214 / sizeof kResets1214[0];

}  // namespace qz::apisrv
