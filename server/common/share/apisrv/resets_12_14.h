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
#include <type_traits>

#include "base/member_rows.h"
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
/* Two member types that are one layout under two names: the active-link
 * action lists of versions 13 and 14, whose elements agree member for
 * member (the converters between the two share the arrays). Such a pair
 * is named here; any other pair of types is no reset row. */
template <class A, class B>
struct SharedLayout : std::false_type {};
template <>
struct SharedLayout<QzActiveLinkActionList13, QzActiveLinkActionList14> : std::true_type {
  static_assert(sizeof(QzActiveLinkActionStruct13) == sizeof(QzActiveLinkActionStruct14) &&
                    alignof(QzActiveLinkActionStruct13) == alignof(QzActiveLinkActionStruct14),
                "the action layouts of versions 13 and 14 agree in memory");
};

/* The size of a member a Reset routine copies back: one type in both
 * records, or a pair SharedLayout names. */
template <class A, class B>
constexpr size_t ResetMemberSize() {
  if constexpr (SharedLayout<A, B>::value) {
    static_assert(sizeof(A) == sizeof(B) && alignof(A) == alignof(B), "a shared layout has one size");
    return sizeof(A);
  } else {
    return qz::SameType<A, B>();
  }
}

/* The row of member `m` that a Reset routine copies back from a `Newer`
 * record into an `Older` one. The member has one type in both records,
 * checked where the row is made (as the member rows of base/member_rows.h
 * are): a member of another type, even of the same size, does not
 * compile. */
#define QZ_RESET_ROW(Older, Newer, m)                                        \
  qz::apisrv::ResetMember {                                                  \
    #m, offsetof(Older, m), offsetof(Newer, m),                              \
        qz::apisrv::ResetMemberSize<decltype(Older::m), decltype(Newer::m)>() \
  }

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
