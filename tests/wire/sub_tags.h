/*
 * Table of union records and the tags each accepts, checked by one loop.
 */
#ifndef QZ_TESTS_WIRE_SUB_TAGS_H
#define QZ_TESTS_WIRE_SUB_TAGS_H

#include <gtest/gtest.h>

#include "sub_random.h"

namespace subtest {

struct TagCase {
  const char *record;
  const char *accepted;
  const char *nested = "";  /* tags whose arm is a union rejecting 0 */
  uint32_t armWord = 0;     /* its first word for those tags */
};

template <size_t N>
void CheckTagTables(const TagCase (&cases)[N]) {
  wiretest::TestSession session;
  for (const TagCase &c : cases) {
    SCOPED_TRACE(c.record);
    const qz::wire::RecordInfo *info = qz::wire::FindRecord(c.record);
    ASSERT_NE(info, nullptr);
    ASSERT_GT(info->count, 0u);
    EXPECT_TRUE(TagTable(info->proc, info->size, c.accepted, c.nested, info->members[0].at2, c.armWord));
  }
}

}  // namespace subtest

#endif
