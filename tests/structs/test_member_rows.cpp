/*
 * Member rows: a table of rows copies and moves the members two records
 * hold in one type, and converts the members a row names a conversion for.
 * That a row between members of different types does not compile is
 * checked by compiling member_rows_probe.cpp (structs_member_rows_refused).
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "base/member_rows.h"

namespace {

struct Day {
  int32_t monthday;
  uint32_t minute;
};
struct OtherDay {
  int32_t monthday;
  uint32_t minute;
};

struct Old {
  int32_t count;
  char name[8];
  int32_t mode;
  Day when;
  char *text;
};
struct New {
  char *text;
  uint32_t mode;
  char name[8];
  OtherDay when;
  int32_t count;
};

void CopyWhen(const Day &from, OtherDay *to) {
  to->monthday = from.monthday;
  to->minute = from.minute + 1; /* seen in the result: the conversion ran */
}

#define OLD_NEW_SAME(X) X(count) X(name) X(text) QZ_CONVERTED(mode, qz::SameBits) QZ_CONVERTED(when, CopyWhen)
QZ_COPY_SAME_MEMBERS(CopyOldNew, OLD_NEW_SAME)
QZ_TAKE_SAME_MEMBERS(TakeOldNew, OLD_NEW_SAME)

Old Sample(char *text) {
  Old old{};
  old.count = -7;
  std::strcpy(old.name, "abc");
  old.mode = -1;
  old.when = {31, 59};
  old.text = text;
  return old;
}

TEST(MemberRows, CopyConvertsTheNamedMembersAndCopiesTheRest) {
  char text[] = "t";
  const Old old = Sample(text);
  New out{};
  CopyOldNew(old, &out);
  EXPECT_EQ(out.count, -7);
  EXPECT_STREQ(out.name, "abc");
  EXPECT_EQ(out.text, text);
  EXPECT_EQ(out.mode, 0xFFFFFFFFu); /* the bits kept */
  EXPECT_EQ(out.when.monthday, 31);
  EXPECT_EQ(out.when.minute, 60u);
}

TEST(MemberRows, TakeLeavesZerosInTheSourceOfEveryRow) {
  char text[] = "t";
  Old old = Sample(text);
  New out{};
  TakeOldNew(old, &out);
  EXPECT_EQ(out.text, text);
  EXPECT_EQ(out.when.minute, 60u);
  const Old zero{};
  EXPECT_EQ(std::memcmp(&old, &zero, sizeof old), 0);
}

}  // namespace
