/*
 * The Reset routines, made from resets_12_14.def (versions 12 and 13) and
 * resets_11.def (version 11): each copies its listed members back from the
 * newer record and does nothing for a null newer record. Every row is made
 * by QZ_RESET_ROW, which refuses a member whose type differs between the
 * two records.
 */
#include <cstddef>
#include <cstring>

#include "apisrv/resets_12_14.h"

namespace {

using qz::apisrv::ResetMember;

#define QZ_RESET(routine, Older, Newer) }; const ResetMember k##routine[] = {
#define QZ_RESET_MEMBER(Older, Newer, m) QZ_RESET_ROW(Older, Newer, m),
#define QZ_RESET_NOTHING(routine, Older, Newer)
const ResetMember kNone[] = {{nullptr, 0, 0, 0},
#include "apisrv/resets_12_14.def"
#include "apisrv/resets_11.def"
};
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
#include "apisrv/resets_11.def"
#undef QZ_RESET
#undef QZ_RESET_NOTHING
#define QZ_RESET_NOTHING(routine, Older, Newer) \
  void routine(Older *, const Newer *) {}
#define QZ_RESET(routine, Older, Newer)
#include "apisrv/resets_11.def"
#undef QZ_RESET
#undef QZ_RESET_NOTHING
#define QZ_RESET_NOTHING(routine, Older, Newer)

namespace qz::apisrv {

const ResetTable kResets1214[] = {
#define QZ_RESET(routine, Older, Newer) {#routine, k##routine, sizeof k##routine / sizeof k##routine[0]},
#define QZ_RESET_MEMBER(Older, Newer, m)
#include "apisrv/resets_12_14.def"
#undef QZ_RESET
#undef QZ_RESET_MEMBER
};
const size_t kResets1214Count = sizeof kResets1214 / sizeof kResets1214[0];

const ResetTable kResets11[] = {
#define QZ_RESET(routine, Older, Newer) {#routine, k##routine, sizeof k##routine / sizeof k##routine[0]},
#define QZ_RESET_MEMBER(Older, Newer, m)
#include "apisrv/resets_11.def"
#undef QZ_RESET
#undef QZ_RESET_MEMBER
};
const size_t kResets11Count = sizeof kResets11 / sizeof kResets11[0];

}  // namespace qz::apisrv
#undef QZ_RESET_NOTHING
