// The join of entry lists that a protocol-version-9 server cuts across
// replies: continuations, a text value cut in two, values that must never
// be joined, and failing allocations that must leave both lists intact.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/serialized_list.h"
#include "rpc/rpc_state.h"
#include "rpc/xdr/xdr.h"
#include "wire/wire_call_entry.h"
#include "wire/wire_value.h"

namespace {

// One field position: id 0 marks a field already sent in an earlier reply.
struct Pair {
  uint32_t fieldId;
  uint32_t dataType;  // 0 (nothing), QZ_DATA_TYPE_CHAR or QZ_DATA_TYPE_INTEGER
  std::string text;
  int32_t number;
};
Pair Text(uint32_t id, const std::string &t) { return {id, QZ_DATA_TYPE_CHAR, t, 0}; }
Pair Int(uint32_t id, int32_t n) { return {id, QZ_DATA_TYPE_INTEGER, "", n}; }
Pair Sent() { return {0, 0, "", 0}; }

QzEntryListFieldValueStruct6 Entry(const char *id, const std::vector<Pair> &pairs) {
  QzEntryListFieldValueStruct6 e{};
  e.entryId.QzEntryIdList_len = 1;
  e.entryId.QzEntryIdList_val = static_cast<QzEntryIdType *>(std::calloc(1, sizeof(QzEntryIdType)));
  std::strcpy(e.entryId.QzEntryIdList_val[0], id);
  e.entryValues = static_cast<QzFieldValueList *>(std::calloc(1, sizeof(QzFieldValueList)));
  e.entryValues->QzFieldValueList_len = static_cast<uint32_t>(pairs.size());
  e.entryValues->QzFieldValueList_val =
      static_cast<QzFieldValueStruct *>(std::calloc(pairs.size(), sizeof(QzFieldValueStruct)));
  for (size_t i = 0; i < pairs.size(); ++i) {
    QzFieldValueStruct &p = e.entryValues->QzFieldValueList_val[i];
    p.fieldId = pairs[i].fieldId;
    p.value.dataType = pairs[i].dataType;
    if (pairs[i].dataType == QZ_DATA_TYPE_CHAR) p.value.QzValueStruct_u.charVal = strdup(pairs[i].text.c_str());
    if (pairs[i].dataType == QZ_DATA_TYPE_INTEGER) p.value.QzValueStruct_u.intVal = pairs[i].number;
  }
  return e;
}

QzEntryListFieldValueList6 List(std::vector<QzEntryListFieldValueStruct6> entries) {
  QzEntryListFieldValueList6 l{};
  l.QzEntryListFieldValueList6_len = static_cast<uint32_t>(entries.size());
  l.QzEntryListFieldValueList6_val = static_cast<QzEntryListFieldValueStruct6 *>(
      std::calloc(entries.size() + 1, sizeof(QzEntryListFieldValueStruct6)));
  for (size_t i = 0; i < entries.size(); ++i) l.QzEntryListFieldValueList6_val[i] = entries[i];
  return l;
}

void FreeList(QzEntryListFieldValueList6 *l) {
  slxdr_free(GetRPCStatePtr(), reinterpret_cast<XdrProc>(xdr_QzEntryListFieldValueList6), l);
}

// Gathered list, last entry id and the reply of one test.
struct Join {
  ~Join() {
    FreeList(&gathered);
    FreeList(&reply.entryList);
    std::free(lastId.QzEntryIdList_val);
  }
  int Add(QzEntryListFieldValueList6 entries) {
    FreeList(&reply.entryList);
    reply.entryList = entries;
    return BuildVersion9EntryList(&reply, &lastId, &gathered);
  }
  const QzFieldValueStruct &At(uint32_t entry, uint32_t pos) const {
    return gathered.QzEntryListFieldValueList6_val[entry].entryValues->QzFieldValueList_val[pos];
  }
  std::string Id(uint32_t entry) const {
    return gathered.QzEntryListFieldValueList6_val[entry].entryId.QzEntryIdList_val[0];
  }
  QzEntryListFieldValueList6 gathered{};
  QzEntryIdList lastId{};
  QzGetListEntryWithFields6Out reply{};
};

// Reply 1 ends with entry 2 cut inside the text of position 3; reply 2
// continues it (positions 0 to 2 already sent) and brings entry 3.
QzEntryListFieldValueList6 CutReply1() {
  return List({Entry("1", {Text(10, "a"), Int(11, 1), Text(12, "x"), Text(13, "whole"), Int(14, 1), Text(15, "z")}),
               Entry("2", {Text(10, "b"), Int(11, 2), Text(12, "y"), Text(13, "Hel"), Sent(), Sent()})});
}
QzEntryListFieldValueList6 CutReply2() {
  return List({Entry("2", {Sent(), Sent(), Sent(), Text(13, "lo"), Int(14, 4), Text(15, "end")}),
               Entry("3", {Text(10, "c"), Int(11, 3), Text(12, "w"), Text(13, "v"), Int(14, 5), Text(15, "u")})});
}

TEST(Version9Join, CutTextIsJoinedAndLaterFieldsFillTheSameEntry) {
  Join j;
  ASSERT_EQ(j.Add(CutReply1()), 0);
  EXPECT_EQ(j.gathered.QzEntryListFieldValueList6_len, 2u);
  EXPECT_EQ(j.reply.entryList.QzEntryListFieldValueList6_len, 0u);
  ASSERT_EQ(j.Add(CutReply2()), 0);
  ASSERT_EQ(j.gathered.QzEntryListFieldValueList6_len, 3u);
  EXPECT_EQ(j.Id(1), "2");
  EXPECT_EQ(j.Id(2), "3");
  EXPECT_STREQ(j.At(1, 2).value.QzValueStruct_u.charVal, "y");
  EXPECT_STREQ(j.At(1, 3).value.QzValueStruct_u.charVal, "Hello");
  EXPECT_EQ(j.At(1, 4).fieldId, 14u);
  EXPECT_EQ(j.At(1, 4).value.QzValueStruct_u.intVal, 4);
  EXPECT_STREQ(j.At(1, 5).value.QzValueStruct_u.charVal, "end");
  ASSERT_EQ(j.lastId.QzEntryIdList_len, 1u);
  EXPECT_STREQ(j.lastId.QzEntryIdList_val[0], "3");
}

TEST(Version9Join, CutBetweenFieldsMovesWithoutJoining) {
  Join j;
  ASSERT_EQ(j.Add(List({Entry("7", {Text(10, "Hel"), Text(11, "p"), Sent()})})), 0);
  ASSERT_EQ(j.Add(List({Entry("7", {Sent(), Sent(), Text(12, "q")})})), 0);
  ASSERT_EQ(j.gathered.QzEntryListFieldValueList6_len, 1u);
  EXPECT_STREQ(j.At(0, 0).value.QzValueStruct_u.charVal, "Hel");
  EXPECT_STREQ(j.At(0, 1).value.QzValueStruct_u.charVal, "p");
  EXPECT_STREQ(j.At(0, 2).value.QzValueStruct_u.charVal, "q");
}

TEST(Version9Join, OneFieldValueCutInTwo) {
  Join j;
  ASSERT_EQ(j.Add(List({Entry("1", {Text(8, "ab")})})), 0);
  ASSERT_EQ(j.Add(List({Entry("1", {Text(8, "cd")}), Entry("2", {Text(8, "ef")})})), 0);
  ASSERT_EQ(j.gathered.QzEntryListFieldValueList6_len, 2u);
  EXPECT_STREQ(j.At(0, 0).value.QzValueStruct_u.charVal, "abcd");
  EXPECT_STREQ(j.At(1, 0).value.QzValueStruct_u.charVal, "ef");
}

TEST(Version9Join, OtherEntriesAndEmptyRepliesAreNotJoined) {
  Join j;
  ASSERT_EQ(j.Add(List({Entry("1", {Text(8, "ab")})})), 0);
  // Nothing in the reply: the last entry id stays for the next one.
  ASSERT_EQ(j.Add(List({})), 0);
  ASSERT_EQ(j.lastId.QzEntryIdList_len, 1u);
  // Another entry id: appended whole, even though its text could follow.
  ASSERT_EQ(j.Add(List({Entry("2", {Text(8, "cd")})})), 0);
  ASSERT_EQ(j.gathered.QzEntryListFieldValueList6_len, 2u);
  EXPECT_STREQ(j.At(0, 0).value.QzValueStruct_u.charVal, "ab");
  EXPECT_STREQ(j.At(1, 0).value.QzValueStruct_u.charVal, "cd");
}

// Only two parts of one text value of one field are joined; anything else
// at the cut position means the replies do not fit together.
TEST(Version9Join, MismatchedContinuationsAreRefusedAndChangeNothing) {
  struct Case {
    const char *what;
    Pair head;
    Pair tail;
  } cases[] = {
      {"integer cut", Int(13, 12), Int(13, 34)},
      {"other field", Text(13, "Hel"), Text(99, "lo")},
      {"other type", Text(13, "Hel"), Int(13, 4)},
  };
  for (const Case &c : cases) {
    Join j;
    ASSERT_EQ(j.Add(List({Entry("2", {Text(10, "b"), c.head, Sent()})})), 0);
    EXPECT_EQ(j.Add(List({Entry("2", {Sent(), c.tail, Int(14, 4)})})), QZ_MSG_DATA_NOT_DECODED)
        << c.what;
    EXPECT_EQ(j.gathered.QzEntryListFieldValueList6_len, 1u) << c.what;
    EXPECT_EQ(j.reply.entryList.QzEntryListFieldValueList6_len, 1u) << c.what;
    EXPECT_EQ(j.At(0, 1).fieldId, c.head.fieldId) << c.what;
  }
}

// An entry that starts with fields already sent must continue the last
// entry gathered: under another id, in the first reply, or further down a
// reply it is refused, and nothing moves.
TEST(Version9Join, StrayContinuationsAreRefused) {
  struct Case {
    const char *what;
    bool firstReply;
    std::vector<QzEntryListFieldValueStruct6> (*second)();
  } cases[] = {
      {"another id", false, [] { return std::vector<QzEntryListFieldValueStruct6>{Entry("9", {Sent(), Text(11, "lo")})}; }},
      {"not first in its reply", false,
       [] {
         return std::vector<QzEntryListFieldValueStruct6>{Entry("3", {Text(10, "c"), Text(11, "d")}),
                                                          Entry("3", {Sent(), Text(11, "e")})};
       }},
      {"nothing to continue", true, [] { return std::vector<QzEntryListFieldValueStruct6>{Entry("2", {Sent(), Text(11, "lo")})}; }},
  };
  for (const Case &c : cases) {
    Join j;
    if (!c.firstReply) ASSERT_EQ(j.Add(List({Entry("2", {Text(10, "b"), Text(11, "Hel")})})), 0) << c.what;
    const uint32_t before = j.gathered.QzEntryListFieldValueList6_len;
    auto entries = c.second();
    const uint32_t sent = static_cast<uint32_t>(entries.size());
    EXPECT_EQ(j.Add(List(entries)), QZ_MSG_DATA_NOT_DECODED) << c.what;
    EXPECT_EQ(j.gathered.QzEntryListFieldValueList6_len, before) << c.what;
    EXPECT_EQ(j.reply.entryList.QzEntryListFieldValueList6_len, sent) << c.what;
    if (!c.firstReply) {
      EXPECT_STREQ(j.At(0, 1).value.QzValueStruct_u.charVal, "Hel") << c.what;
      EXPECT_STREQ(j.lastId.QzEntryIdList_val[0], "2") << c.what;
    }
  }
}

TEST(Version9Join, FailedAllocationsLeaveBothListsIntact) {
  int rc = -1;
  for (long failAt = 1; rc != 0 && failAt < 100; ++failAt) {
    Join j;
    ASSERT_EQ(j.Add(CutReply1()), 0);
    j.reply.entryList = CutReply2();
    qz::SetAllocFailAt(failAt);
    rc = BuildVersion9EntryList(&j.reply, &j.lastId, &j.gathered);
    qz::SetAllocFailAt(0);
    if (rc != 0) {
      EXPECT_EQ(rc, QZ_MSG_NO_MEMORY);
      EXPECT_EQ(j.gathered.QzEntryListFieldValueList6_len, 2u);
      EXPECT_EQ(j.reply.entryList.QzEntryListFieldValueList6_len, 2u);
      EXPECT_STREQ(j.At(1, 3).value.QzValueStruct_u.charVal, "Hel");
      EXPECT_STREQ(j.lastId.QzEntryIdList_val[0], "2");
    } else {
      EXPECT_STREQ(j.At(1, 3).value.QzValueStruct_u.charVal, "Hello");
    }
  }
  EXPECT_EQ(rc, 0);
}

TEST(Version9Join, SameEntryIdListComparesPartsAsTexts) {
  QZEntryIdType a[2] = {"000000000000001", "X"};
  QZEntryIdType b[2] = {"000000000000001", "X"};
  QZEntryIdType c[2] = {"000000000000001", "Y"};
  QZEntryIdList la{2, a}, lb{2, b}, lc{2, c}, shorter{1, a};
  EXPECT_TRUE(SameQZEntryIdList(&la, &lb));
  EXPECT_FALSE(SameQZEntryIdList(&la, &lc));
  EXPECT_FALSE(SameQZEntryIdList(&la, &shorter));
  EXPECT_FALSE(SameQZEntryIdList(&la, static_cast<const QZEntryIdList *>(nullptr)));
}

}  // namespace
