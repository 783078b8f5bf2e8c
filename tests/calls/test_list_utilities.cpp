// Index lists between the API and wire layouts (field ids bounded by the
// 16 an index holds, the index name emptied toward the API) and the release
// of a wire list of counted texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "calls/list_utilities.h"
#include "qzapi_types.h"

namespace {

TEST(IndexLists, BothWaysKeepFieldsAndUniqueness) {
  QZIndexStruct items[2] = {};
  items[0].numFields = 2;
  items[0].fieldIds[0] = 536870913;
  items[0].fieldIds[1] = 8;
  items[0].unique = 1;
  std::strcpy(items[0].indexName, "by name");
  items[1].numFields = 99; /* more than an index holds: 16 ids copied */
  for (QZULong32 i = 0; i < QZ_MAX_INDEX_FIELDS; ++i) items[1].fieldIds[i] = 100 + i;
  QZIndexList api = {2, items};

  QzIndexList10 wire = {};
  QZStatusList status = {};
  ASSERT_EQ(MapIndexListQZ2Qz(&api, &wire, &status), 0);
  ASSERT_EQ(wire.QzIndexList10_len, 2u);
  EXPECT_EQ(wire.QzIndexList10_val[0].fieldIds[1], 8u);
  EXPECT_EQ(wire.QzIndexList10_val[0].unique, 1);
  EXPECT_STREQ(wire.QzIndexList10_val[0].indexName, "");
  EXPECT_EQ(wire.QzIndexList10_val[1].fieldIds[15], 115u);

  // Put in by hand so that the empty name checked below shows the name being dropped on the way
  // back, not merely missing from the input.
  std::strcpy(wire.QzIndexList10_val[0].indexName, "not carried back");
  QZIndexList back = {};
  ASSERT_EQ(MapIndexListQz2QZ(&wire, &back, &status), 0);
  ASSERT_EQ(back.numItems, 2u);
  EXPECT_EQ(back.indexList[0].numFields, 2u);
  EXPECT_EQ(back.indexList[0].fieldIds[0], 536870913u);
  EXPECT_STREQ(back.indexList[0].indexName, "");
  // The count passes through as 99 although only 16 ids exist, so code walking fieldIds must bound
  // itself by QZ_MAX_INDEX_FIELDS and not by numFields alone.
  EXPECT_EQ(back.indexList[1].numFields, 99u);
  EXPECT_EQ(back.indexList[1].fieldIds[15], 115u);
  EXPECT_EQ(status.numItems, 0u);
  std::free(wire.QzIndexList10_val);
  std::free(back.indexList);

  QZIndexList empty = {};
  // The array of wire was freed above, so its pointer is stale here and the count of 7 is false.
  // An empty list must overwrite both without freeing or reading the old array.
  wire.QzIndexList10_len = 7;
  EXPECT_EQ(MapIndexListQZ2Qz(&empty, &wire, &status), 0);
  EXPECT_EQ(wire.QzIndexList10_len, 0u);
  EXPECT_EQ(wire.QzIndexList10_val, nullptr);
  EXPECT_EQ(MapIndexListQZ2Qz(nullptr, &wire, &status), 0);
  EXPECT_EQ(MapIndexListQz2QZ(nullptr, &back, &status), 0);
}

TEST(TextStringLists, ReleasedWholeOrEmptied) {
  // On the heap because the last release of it, with QZ_TRUE, frees the list structure too; with
  // QZ_FALSE only the contents go and the structure can be filled again.
  auto *list = static_cast<QzTextStringList *>(std::calloc(1, sizeof(QzTextStringList)));
  list->QzTextStringList_len = 3;
  list->QzTextStringList_val = static_cast<QzTextString *>(std::calloc(3, sizeof(QzTextString)));
  list->QzTextStringList_val[0] = {3, strdup("abc")};
  // This entry has length 0 with a block, the next has length 0 without one: whether to free has
  // to be decided by the pointer, as going by the length would leak this byte.
  list->QzTextStringList_val[1] = {0, static_cast<char *>(std::calloc(1, 1))}; /* an empty decoded text */
  list->QzTextStringList_val[2] = {0, nullptr};
  FreeQzTextStringList(list, QZ_FALSE);
  EXPECT_EQ(list->QzTextStringList_len, 0u);
  EXPECT_EQ(list->QzTextStringList_val, nullptr);
  list->QzTextStringList_len = 1;
  list->QzTextStringList_val = static_cast<QzTextString *>(std::calloc(1, sizeof(QzTextString)));
  list->QzTextStringList_val[0] = {1, strdup("x")};
  FreeQzTextStringList(list, QZ_TRUE); /* the leak check sees everything freed */
  FreeQzTextStringList(nullptr, QZ_TRUE);
}

}  // namespace
