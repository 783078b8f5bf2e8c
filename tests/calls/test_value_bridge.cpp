// Field values crossing between the caller's structures and wire records:
// a decoded reply list is handed over without copies and left empty, so
// releasing the reply afterwards frees nothing the caller now owns (ASan
// would see a double free); working copies are deep and release cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "wire/value_bridge.h"
#include "rpc/xdr/xdr.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

using namespace qz::wire;

namespace {

/* A wire list decoded from its own encoding, as a stub's reply holds it. */
QzFieldValueList Decoded(QzFieldValueList source) {
  uint32_t n = slxdr_sizeof(nullptr, reinterpret_cast<XdrProc>(xdr_QzFieldValueList), &source);
  std::vector<char> bytes(n);
  XdrStream x;
  slxdrmem_create(nullptr, &x, bytes.data(), n, XDR_ENCODE);
  EXPECT_TRUE(xdr_QzFieldValueList(&x, &source));
  QzFieldValueList out = {};
  slxdrmem_create(nullptr, &x, bytes.data(), n, XDR_DECODE);
  EXPECT_TRUE(xdr_QzFieldValueList(&x, &out));
  return out;
}

TEST(ValueBridge, ReplyValuesAreHandedOverAndDetached) {
  wiretest::TestSession session;
  QZFieldValueList api = {};
  api.numItems = 3;
  api.fieldValueList = static_cast<QZFieldValueStruct *>(calloc(3, sizeof(QZFieldValueStruct)));
  api.fieldValueList[0] = {7, {}};
  api.fieldValueList[0].value.dataType = QZ_DATA_TYPE_CHAR;
  api.fieldValueList[0].value.u.charVal = strdup("text");
  api.fieldValueList[1].fieldId = 8;
  api.fieldValueList[1].value.dataType = QZ_DATA_TYPE_ATTACH;
  auto *a = static_cast<QZAttachStruct *>(calloc(1, sizeof(QZAttachStruct)));
  a->name = strdup("n");
  a->origSize = a->compSize = 3;
  a->loc.locType = QZ_LOC_BUFFER;
  a->loc.u.buf.bufSize = 3;
  a->loc.u.buf.buffer = static_cast<unsigned char *>(malloc(3));
  std::memcpy(a->loc.u.buf.buffer, "abc", 3);
  api.fieldValueList[1].value.u.attachVal = a;
  api.fieldValueList[2].fieldId = 9;
  api.fieldValueList[2].value.dataType = QZ_DATA_TYPE_INTEGER;
  api.fieldValueList[2].value.u.intVal = -5;

  /* The working copy is deep: the caller's list can go first. */
  QzFieldValueList copy = {3, static_cast<QzFieldValueStruct *>(calloc(3, sizeof(QzFieldValueStruct)))};
  for (int i = 0; i < 3; ++i) {
    copy.QzFieldValueList_val[i].fieldId = api.fieldValueList[i].fieldId;
    ASSERT_EQ(CopyQzValueStruct(&copy.QzFieldValueList_val[i].value, &api.fieldValueList[i].value), 0);
  }
  FreeQZFieldValueList(&api, 0);

  QzFieldValueList reply = Decoded(copy);
  FreeWireFieldValueList(&copy);
  EXPECT_EQ(copy.QzFieldValueList_len, 0u);
  char *text = reply.QzFieldValueList_val[0].value.QzValueStruct_u.charVal;

  QZFieldValueList out = {};
  ASSERT_EQ(TakeFieldValueList(&reply, &out), 0);
  EXPECT_EQ(reply.QzFieldValueList_len, 0u);
  EXPECT_EQ(reply.QzFieldValueList_val, nullptr);
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzFieldValueList), &reply);
  ASSERT_EQ(out.numItems, 3u);
  EXPECT_EQ(out.fieldValueList[0].value.u.charVal, text); /* moved, not copied */
  const QZAttachStruct *got = out.fieldValueList[1].value.u.attachVal;
  EXPECT_STREQ(got->name, "n");
  EXPECT_EQ(std::string(reinterpret_cast<char *>(got->loc.u.buf.buffer), got->loc.u.buf.bufSize), "abc");
  EXPECT_EQ(out.fieldValueList[2].value.u.intVal, -5);
  FreeQZFieldValueList(&out, 0);
}

/* A file locator decoded at version 10 (the older layout, whose buffer
 * holds the name) reaches the caller as a file name. */
TEST(ValueBridge, OldLayoutFileLocatorBecomesAFileName) {
  wiretest::TestSession session(65, 65, 10);
  QzAttachStruct8 file = {};
  file.name = const_cast<char *>("x");
  file.loc.locType = QZ_LOC_FILENAME;
  file.loc.QzLocStruct8_u.filename = const_cast<char *>("/f.tx");
  QzFieldValueStruct item = {};
  item.value.dataType = QZ_DATA_TYPE_ATTACH;
  item.value.QzValueStruct_u.attachVal8 = &file;
  QzFieldValueList reply = Decoded(QzFieldValueList{1, &item});
  QZFieldValueList out = {};
  ASSERT_EQ(TakeFieldValueList(&reply, &out), 0);
  EXPECT_STREQ(out.fieldValueList[0].value.u.attachVal->loc.u.filename, "/f.tx");
  FreeQZFieldValueList(&out, 0);
}

TEST(ValueBridge, SharedListsAreViewsOfTheCallersArrays) {
  QZEntryIdType ids[2] = {"000000000000001", "000000000000002"};
  QZEntryIdList list = {2, ids};
  QzEntryIdList wire = WireEntryIds(&list);
  EXPECT_EQ(wire.QzEntryIdList_len, 2u);
  EXPECT_STREQ(wire.QzEntryIdList_val[1], "000000000000002");
  EXPECT_EQ(WireEntryIds(nullptr).QzEntryIdList_len, 0u);
  QZInternalId fields[1] = {536870913};
  QZInternalIdList idList = {1, fields};
  EXPECT_EQ(WireInternalIds(&idList).QzInternalIdList_val, fields);
}

}  // namespace
