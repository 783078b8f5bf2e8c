/*
 * Differential against rpcgen and libtirpc: the sample records of every
 * family, written in the XDR language (wire_peer.x) and compiled by rpcgen,
 * must decode the kit's bytes and encode them back identically, and the kit
 * must decode libtirpc's output to the same record, with equal client and
 * server code sets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "peer_rpcgen.h"
#include "wire/wire_records.h"
#include "wire_samples.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

TEST(WireRpcgen, PeerReadsAndWritesTheSameBytes) {
  TestSession session(65, 65, 14);
  int compared = 0;
  for (const Sample &s : Samples()) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(rgpeer::Known(s.name));
    std::vector<char> rec(s.size, 0);
    s.fill(rec.data());
    Bytes ours;
    ASSERT_TRUE(Encode(s.proc, rec.data(), &ours));
    Bytes theirs;
    ASSERT_TRUE(rgpeer::Reencode(s.name, ours, &theirs)) << "libtirpc refused the kit's bytes";
    EXPECT_EQ(theirs, ours);
    std::vector<char> back(s.size, 0);
    ASSERT_TRUE(Decode(s.proc, theirs, back.data()));
    Bytes again;
    ASSERT_TRUE(Encode(s.proc, back.data(), &again));
    EXPECT_EQ(again, theirs);
    Free(s.proc, back.data());
    ++compared;
  }
  EXPECT_GE(compared, 30);
}

// A host whose records are rpcgen's structures hands them to the library
// as they are in memory, and reads the library's records the same way: the
// records that carry values (value lists and SQL rows, field values, entries
// with their values, multi-form values) and the other records of the same
// element layout are read from the host's memory exactly as the host itself
// writes them, and the host reads the library's decoded records likewise.
// Two value kinds are taken out: a byte list (type 9), whose count and
// pointer rpcgen wraps in a structure of their own (aligned apart from the
// type), and, in the second direction, an attachment (type 11 is the
// layout-8 record in memory, which a host reads under code 49).
const char *const kSharedLayout[] = {
    "QzValueList",       "QzFieldValueList", "QzEntryListFieldValueList6", "QzMultiSchemaFieldValueList",
    "QzStatusList6",     "QzStatusListList6", "QzPermissionListList",      "QzGroupInfoList12",
    "QzRoleInfoList",    "QzUserInfoList12", "QzCurrencyPartStruct",       "QzBooleanList",
    "QzEntryIdListList", "QzInternalIdListList", "QzTextStringList",       "QzUnsignedIntList",
};

void Drop(QzValueStruct *v, bool attachments) {
  if (v->dataType != 9 && !(attachments && v->dataType == 11)) return;
  Free(P(xdr_QzValueStruct), v);
  *v = QzValueStruct{};
}
void Drop(QzFieldValueList *l, bool attachments) {
  for (uint32_t i = 0; i < l->QzFieldValueList_len; ++i) Drop(&l->QzFieldValueList_val[i].value, attachments);
}
/* Takes the kinds out of a decoded record of `name`. */
void Drop(const std::string &name, void *record, bool attachments) {
  if (name == "QzValueList") {
    auto *l = static_cast<QzValueList *>(record);
    for (uint32_t i = 0; i < l->QzValueList_len; ++i) Drop(&l->QzValueList_val[i], attachments);
  } else if (name == "QzFieldValueList") {
    Drop(static_cast<QzFieldValueList *>(record), attachments);
  } else if (name == "QzEntryListFieldValueList6") {
    auto *l = static_cast<QzEntryListFieldValueList6 *>(record);
    for (uint32_t i = 0; i < l->QzEntryListFieldValueList6_len; ++i) {
      if (l->QzEntryListFieldValueList6_val[i].entryValues) Drop(l->QzEntryListFieldValueList6_val[i].entryValues, attachments);
    }
  } else if (name == "QzMultiSchemaFieldValueList") {
    auto *l = static_cast<QzMultiSchemaFieldValueList *>(record);
    for (uint32_t i = 0; i < l->QzMultiSchemaFieldValueList_len; ++i) Drop(&l->QzMultiSchemaFieldValueList_val[i].value, attachments);
  }
}

/* The sample's bytes with the kinds taken out. */
Bytes Without(const Sample &s, const Bytes &bytes, bool attachments) {
  std::vector<char> rec(s.size, 0);
  EXPECT_TRUE(Decode(s.proc, bytes, rec.data()));
  Drop(s.name, rec.data(), attachments);
  Bytes out;
  EXPECT_TRUE(Encode(s.proc, rec.data(), &out));
  Free(s.proc, rec.data());
  return out;
}

TEST(WireRpcgen, HostMemoryInRpcgensLayoutIsReadAsItIs) {
  TestSession session(65, 65, 14);
  int compared = 0;
  for (const Sample &s : Samples()) {
    if (std::find(std::begin(kSharedLayout), std::end(kSharedLayout), std::string(s.name)) == std::end(kSharedLayout)) {
      continue;
    }
    SCOPED_TRACE(s.name);
    std::vector<char> rec(s.size, 0);
    s.fill(rec.data());
    Bytes sample;
    ASSERT_TRUE(Encode(s.proc, rec.data(), &sample));

    // The host's record, in the host's memory, coded by the library.
    const Bytes ours = Without(s, sample, false);
    void *host = rgpeer::Decode(s.name, ours.data(), ours.size());
    ASSERT_NE(host, nullptr);
    Bytes fromHost;
    ASSERT_TRUE(Encode(s.proc, host, &fromHost));
    EXPECT_EQ(fromHost, ours);
    rgpeer::Release(s.name, host);

    // The library's decoded record, read by the host.
    const Bytes plain = Without(s, sample, true);
    std::vector<char> back(s.size, 0);
    ASSERT_TRUE(Decode(s.proc, plain, back.data()));
    std::vector<unsigned char> theirs(plain.size() + 64);
    theirs.resize(rgpeer::Encode(s.name, back.data(), theirs.data(), theirs.size()));
    EXPECT_EQ(theirs, plain);
    Free(s.proc, back.data());
    ++compared;
  }
  EXPECT_EQ(compared, static_cast<int>(std::size(kSharedLayout)));
}

// libtirpc rejects what the kit rejects: a string(256) of 257 bytes and an
// unlisted data type.
TEST(WireRpcgen, BothRefuseTheSameFaults) {
  TestSession session;
  std::string t257(257, 'x');
  Bytes longAppended = Cat({U32({1, 2, 3}), Str("abc"), Str(t257)});
  Bytes out;
  EXPECT_FALSE(rgpeer::Reencode("QzStatusList6", longAppended, &out));
  QzStatusList6 l{};
  EXPECT_FALSE(Decode(P(xdr_QzStatusList6), longAppended, &l));
  Free(P(xdr_QzStatusList6), &l);

  Bytes badType = U32({1, 15});
  EXPECT_FALSE(rgpeer::Reencode("QzValueList", badType, &out));
  QzValueList v{};
  EXPECT_FALSE(Decode(P(xdr_QzValueList), badType, &v));
  Free(P(xdr_QzValueList), &v);
}

}  // namespace
