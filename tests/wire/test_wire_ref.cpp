/*
 * Reference and container records: the reference union, set against create
 * requests, owner layouts of the list reply, and the name bounds by layout.
 */
#include <gtest/gtest.h>

#include "sub_tags.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

TEST(WireRef, ReferenceUnion) {
  const subtest::TagCase cases[] = {{"QzReferenceUnion", "0-1"}, {"QzReferenceUnion8", "0-1"}};
  subtest::CheckTagTables(cases);

  TestSession session;
  QzReferenceUnion8 r{};
  // Each step into the nesting writes one word: the tag 1, a 0 for the member ahead of the value
  // (left zeroed), then the value's own tag 2 and its integer 4.
  r.dataType = 1;
  r.QzReferenceUnion8_u.extRef.value.dataType = 2;
  r.QzReferenceUnion8_u.extRef.value.QzValueStruct_u.intVal = 4;
  Bytes out;
  ASSERT_TRUE(Encode(P(xdr_QzReferenceUnion8), &r, &out));
  EXPECT_EQ(out, U32({1, 0, 2, 4}));
  QzReferenceUnion name{};
  // Only the four letters are copied, so the zero-initialized record supplies the terminator.
  std::memcpy(name.QzReferenceUnion_u.name, "Form", 4);
  ASSERT_TRUE(Encode(P(xdr_QzReferenceUnion), &name, &out));
  EXPECT_EQ(out, Cat({U32({0}), Fixed("Form", 31)}));
}

TEST(WireRef, SetAndCreateDifferByTheNewName) {
  TestSession session;
  char name[] = "Guide", newName[] = "Guide2";
  QzSetContainer12In set{};
  QzCreateContainer12In create{};
  set.name = create.name = name;
  set.mask = create.mask = 3;
  set.newName = newName;
  set.type = create.type = 1;
  Bytes bs, bc, head;
  ASSERT_TRUE(Encode(P(xdr_QzSetContainer12In), &set, &bs));
  ASSERT_TRUE(Encode(P(xdr_QzCreateContainer12In), &create, &bc));
  ASSERT_TRUE(Encode(P(xdr_QzControlStruct12), &set.control, &head));
  // The two requests agree up to the new name, so the set bytes are predicted by splicing that
  // string into the create bytes. The splice point follows the header, the name and the 4-byte
  // mask: "Guide" takes 4 + 5 + 3 padding = 12 bytes, which puts it 16 bytes past the header.
  size_t cut = head.size() + Str("Guide").size() + 4;
  Bytes expected(bc.begin(), bc.begin() + static_cast<long>(cut));
  Bytes n = Str("Guide2");
  expected.insert(expected.end(), n.begin(), n.end());
  expected.insert(expected.end(), bc.begin() + static_cast<long>(cut), bc.end());
  EXPECT_EQ(bs, expected);

  // The set request of layout 7 ends with the property list; the older one
  // stops at the change diary.
  QzSetContainer7In s7{};
  QzSetContainerIn s6{};
  Bytes b7, b6;
  ASSERT_TRUE(Encode(P(xdr_QzSetContainer7In), &s7, &b7));
  ASSERT_TRUE(Encode(P(xdr_QzSetContainerIn), &s6, &b6));
  // An empty property list is just its count, one zero word.
  EXPECT_EQ(b7, Cat({b6, U32({0})}));
}

TEST(WireRef, NameBoundsByLayout) {
  TestSession session;
  Bytes out;
  std::string n32(32, 'c'), n255(255, 'c'), n256(256, 'c');
  QzSetContainer7In s7{};
  s7.name = &n32[0];
  EXPECT_FALSE(Encode(P(xdr_QzSetContainer7In), &s7, &out));
  QzSetContainer8In s8{};
  s8.name = &n255[0];
  EXPECT_TRUE(Encode(P(xdr_QzSetContainer8In), &s8, &out));
  // 255 passes and 256 fails, which pins the bound exactly. The other members stay zero, so the
  // name alone decides the result.
  s8.name = &n256[0];
  EXPECT_FALSE(Encode(P(xdr_QzSetContainer8In), &s8, &out));
  // The owner stays at 31 bytes up to layout 11.
  QzSetContainer11In s11{};
  s11.owner = &n32[0];
  EXPECT_FALSE(Encode(P(xdr_QzSetContainer11In), &s11, &out));
  QzSetContainer12In s12{};
  s12.owner = &n255[0];
  EXPECT_TRUE(Encode(P(xdr_QzSetContainer12In), &s12, &out));
}

TEST(WireRef, ListReplyOwnersByLayout) {
  TestSession session;
  QzContainerInfoStruct i7{"Box", 2, "Owner", -1};
  Bytes out;
  ASSERT_TRUE(Encode(P(xdr_QzContainerInfoStruct), &i7, &out));
  // Each 31-byte name fills 32 bytes on the wire, so the record takes 32 + 4 + 32 + 4 = 72 bytes.
  EXPECT_EQ(out, Cat({Fixed("Box", 31), U32({2}), Fixed("Owner", 31), U32({0xffffffffu})}));

  // After the name come a plain 2 and the owner count 2, then a number and a 255-byte name for
  // each owner.
  Bytes wire8 = Cat({Fixed("Box", 255), U32({2, 2}), U32({1}), Fixed("A", 255), U32({2}), Fixed("B", 255)});
  QzContainerInfoStruct8 i8{};
  ASSERT_TRUE(Decode(P(xdr_QzContainerInfoStruct8), wire8, &i8));
  // Stops the test on a wrong count, before the second owner is indexed.
  ASSERT_EQ(i8.ownerObjList.QzContainerOwnerObjList8_len, 2u);
  EXPECT_STREQ(i8.ownerObjList.QzContainerOwnerObjList8_val[1].ownerName, "B");
  Free(P(xdr_QzContainerInfoStruct8), &i8);
}

}  // namespace
