/*
 * Shared name requests and small shared records: name bounds per layout,
 * the full-text option union, request-list and item shapes, the two lock
 * layouts, and entry blocks under the byte guard.
 */
#include <gtest/gtest.h>

#include "runtime/codeset.h"
#include "sub_tags.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

// Encodes name requests and small shared records and compares them with hand-built bytes, decoding
// where a bound or a conversion has to hold on the way in. The last test decodes one wire image
// twice, first with the byte guard raised and then without it, to show that the guard alone
// decides whether entry blocks are converted. Decoded records that may own memory are handed to
// Free afterwards.
TEST(WireNames, NameBoundsByLayout) {
  TestSession session;
  Bytes out;
  std::string name(200, 'n');
  QzNameOnly8In n8{};
  n8.name = &name[0];
  EXPECT_TRUE(Encode(P(xdr_QzNameOnly8In), &n8, &out));
  QzNameOnly6In n6{};
  n6.name = &name[0];
  EXPECT_FALSE(Encode(P(xdr_QzNameOnly6In), &n6, &out));
  // string(N) both ways: 255 passes, 256 fails.
  for (size_t len : {255u, 256u}) {
    std::string text(len, 'm');
    QzNameMask12In m{};
    m.name = &text[0];
    EXPECT_EQ(Encode(P(xdr_QzNameMask12In), &m, &out), len == 255);
    QzNameMask12In empty{};
    Bytes head;
    // Encoding an empty control yields the bytes that precede the name, so the wire below can
    // carry an overlong name without spelling out the control's layout.
    ASSERT_TRUE(Encode(P(xdr_QzControlStruct12), &empty.control, &head));
    QzNameMask12In back{};
    EXPECT_EQ(Decode(P(xdr_QzNameMask12In), Cat({head, Str(text), U32({7})}), &back), len == 255);
    Free(P(xdr_QzNameMask12In), &back);
  }

  QzNameListAndTime12In l{};
  l.mask = 5;
  l.changedSince = 9;
  ASSERT_TRUE(Encode(P(xdr_QzNameListAndTime12In), &l, &out));
  Bytes tail = U32({0, 5, 9});
  // Without this check, a short encoding would make the iterator 12 bytes before the end invalid.
  ASSERT_GE(out.size(), tail.size());
  // Just the end is compared, since the control comes first: mask 5 and changedSince 9 are the
  // last two words.
  EXPECT_EQ(Bytes(out.end() - 12, out.end()), tail);
}

TEST(WireNames, FullTextOptionsAndShapes) {
  const subtest::TagCase cases[] = {{"QzFullTextInfoStruct", "0-6"}};
  subtest::CheckTagTables(cases);

  TestSession session;
  Bytes out;
  QzValueStruct values[1] = {};
  values[0].dataType = 2;
  values[0].QzValueStruct_u.intVal = 3;
  QzFullTextInfoStruct f{};
  f.infoType = 2;
  f.QzFullTextInfoStruct_u.valueList = {1, values};
  ASSERT_TRUE(Encode(P(xdr_QzFullTextInfoStruct), &f, &out));
  // Reads as infoType 2, a count of one value, that value's dataType 2 and its intVal 3.
  EXPECT_EQ(out, U32({2, 1, 2, 3}));

  uint32_t codes[] = {1, 2, 3};
  QzServerInfoRequestList r{3, codes};
  ASSERT_TRUE(Encode(P(xdr_QzServerInfoRequestList), &r, &out));
  EXPECT_EQ(out, U32({3, 1, 2, 3}));

  QzStructItemStruct8 item{};
  item.type = 4;
  ASSERT_TRUE(Encode(P(xdr_QzStructItemStruct8), &item, &out));
  EXPECT_EQ(out, Cat({U32({4}), Fixed("", 255), U32({0})}));

  QzWorkflowLockStruct a{1, "key"};
  QzWorkflowLockStruct12 b{1, "key"};
  Bytes ba, bb;
  ASSERT_TRUE(Encode(P(xdr_QzWorkflowLockStruct), &a, &ba));
  ASSERT_TRUE(Encode(P(xdr_QzWorkflowLockStruct12), &b, &bb));
  // For the same values both lock layouts must give identical bytes.
  EXPECT_EQ(ba, bb);
}

// Under the byte guard an entry block arrives as sent, even when the code
// sets differ; with the guards down it is converted like any text.
TEST(WireNames, EntryBlocksUnderTheByteGuard) {
  // The local code set is 1 and the peer's is UTF-8, so a normal decode has to convert.
  TestSession session(1, QZ_CS_UTF8);
  // Four bytes: the pair C3 A9 is one character in UTF-8 and becomes the single byte E9 when
  // converted, leaving three.
  std::string sent = "a\xC3\xA9z";
  Bytes wire = Cat({U32({1}), Str(sent)});
  QzEntryBlockList raw{};
  {
    XdrStream x;
    // The memory stream gets a writable copy; wire itself is decoded again further down.
    std::vector<char> buf(wire.begin(), wire.end());
    slxdrmem_create(nullptr, &x, buf.data(), static_cast<uint32_t>(buf.size()), XDR_DECODE);
    // The guard calls take no record and consume nothing from the stream. The guard must be
    // lowered again before the second decode, which expects converted text.
    ASSERT_TRUE(xdr_QzsGuardOpaqueOn(&x, nullptr));
    ASSERT_TRUE(xdr_QzEntryBlockList(&x, &raw));
    ASSERT_TRUE(xdr_QzsGuardOpaqueOff(&x, nullptr));
  }
  ASSERT_EQ(raw.QzEntryBlockList_len, 1u);
  // The block is a pointer with a length, so the string is built from both and does not depend on
  // a terminator.
  EXPECT_EQ(std::string(raw.QzEntryBlockList_val[0].entryBlock_val, raw.QzEntryBlockList_val[0].entryBlock_len),
            sent);
  Free(P(xdr_QzEntryBlockList), &raw);

  QzEntryBlockList converted{};
  ASSERT_TRUE(Decode(P(xdr_QzEntryBlockList), wire, &converted));
  ASSERT_EQ(converted.QzEntryBlockList_len, 1u);
  EXPECT_EQ(std::string(converted.QzEntryBlockList_val[0].entryBlock_val,
                        converted.QzEntryBlockList_val[0].entryBlock_len),
            "a\xE9z");
  Free(P(xdr_QzEntryBlockList), &converted);
}

}  // namespace
