/*
 * One row of member rows per case, compiled alone (structs_member_rows_*
 * tests): QZ_ROW_CASE selects it. A row between members of one type, or one
 * that names its conversion, compiles; a row between members of different
 * types fails to compile, whatever their sizes. Never linked.
 */
#include <cstdint>

#include "base/member_rows.h"

namespace {

struct Day {
  int32_t monthday;
};
struct OtherDay { /* the same layout, another type */
  int32_t monthday;
};

struct From {
  int32_t count;
  float ratio;
  Day when;
  int16_t small;
  char name[8];
};
struct To {
  int32_t count;
  int32_t ratio;
  OtherDay when;
  uint32_t small;
  char name[9];
};

void CopyWhen(const Day &from, OtherDay *to) { to->monthday = from.monthday; }

#define ROW_CASE(m) QZ_SAME_MEMBER(From, To, m)

#if QZ_ROW_CASE == 1 /* one type: compiles */
constexpr qz::SameMember kRow = ROW_CASE(count);
#elif QZ_ROW_CASE == 2 /* a float into an integer of its size */
constexpr qz::SameMember kRow = ROW_CASE(ratio);
#elif QZ_ROW_CASE == 3 /* a record into another of the same layout */
constexpr qz::SameMember kRow = ROW_CASE(when);
#elif QZ_ROW_CASE == 4 /* the record with its conversion named: compiles */
constexpr qz::SameMember kRow = QZ_CONVERTED_MEMBER(From, To, when, CopyWhen);
#elif QZ_ROW_CASE == 5 /* the bits kept between integers of different sizes */
constexpr qz::SameMember kRow = QZ_CONVERTED_MEMBER(From, To, small, qz::SameBits);
#elif QZ_ROW_CASE == 6 /* texts of different lengths */
constexpr qz::SameMember kRow = ROW_CASE(name);
#endif

}  // namespace

const qz::SameMember *ProbeRow() { return &kRow; }
