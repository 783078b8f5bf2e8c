/*
 * The status-list locator, one row per stub of the stub table: a reply is
 * encoded with a trace entry placed in turn at every empty list of its
 * encoding and decoded again with the stub's routine; the locator must
 * find the entry in the decoded record, and only that version's locator.
 * The replies whose status list is not located answer null.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mapping/mapping.h"
#include "stubs/stubs.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

namespace {

using wiretest::Bytes;

/* Replies whose status list is not located (family, first and last
 * version). */
struct NotLocated {
  const char *family;
  uint32_t first, last;
} const kNotLocated[] = {
    {"qzencryptrpc", 8, 14},
    {"qzgetentrystatistics", 11, 14},
    {"qzgetapplicationreports", 10, 14},
    {"qzxmlcreateentry", 9, 10},
    {"qzxmlsetentry", 9, 10},
    {"qzxmlgetentry", 9, 10},
    {"qzxmldeleteentry", 9, 10},
    {"qzgetmultiplecurrencyratiosets", 9, 10},
    {"qzunimport", 10, 10},
    {"qzgetlistrole", 10, 10},
    {"qzgetlistapplicationstate", 10, 10},
    {"qzgetapplicationstate", 10, 10},
    {"qzsetapplicationstate", 10, 10},
    {"qzgetapplicationmessages", 10, 10},
    {"qzbulkentry", 10, 10},
    {"qzgetadminextension", 7, 9},
    {"qzsetadminextension", 7, 9},
    {"qzcreateadminextension", 7, 9},
    {"qzdeleteadminextension", 7, 9},
    {"qzgetlistadminextension", 7, 9},
    {"qzexecuteadminextension", 7, 9},
    {"qzgetobjectchangetimes", 14, 14},
    {"qzgetlistentrywithmultischemafields", 14, 14},
    {"qzbegintransaction", 14, 14},
    {"qzendtransaction", 14, 14},
};

bool ExpectNull(const QzStubInfo &e) {
  for (const NotLocated &n : kNotLocated) {
    if (e.version >= n.first && e.version <= n.last && std::strcmp(n.family, e.family) == 0) return true;
  }
  return false;
}

using Locator = QzStatusList6 *(*)(QzStubFn, void *);
const Locator kByVersion[] = {QZGetStatus7,  QZGetStatus8,  QZGetStatus9,  QZGetStatus10,
                              QZGetStatus11, QZGetStatus12, QZGetStatus13, QZGetStatus14};

constexpr int32_t kTraceNumber = 4242;

bool HoldsTrace(const QzStatusList6 *list) {
  return list != nullptr && list->QzStatusList6_len == 1 &&
         list->QzStatusList6_val[0].messageNum == kTraceNumber &&
         std::strcmp(list->QzStatusList6_val[0].messageText, "trace") == 0;
}

/* Decodes `bytes` as the stub's reply; true when the locator finds the
 * trace entry in it (and every other version's locator answers null). */
bool LocatesTraceIn(const QzStubInfo &e, const Bytes &bytes) {
  std::vector<char> record(e.replySize, 0);
  size_t used = 0;
  bool found = false;
  if (wiretest::Decode(e.reply, bytes, record.data(), &used) && used == bytes.size()) {
    found = HoldsTrace(QZGetStatus(e.stub, record.data()));
    for (uint32_t v = 7; v <= 14; ++v) {
      QzStatusList6 *by = kByVersion[v - 7](e.stub, record.data());
      EXPECT_EQ(by, v == e.version ? QZGetStatus(e.stub, record.data()) : nullptr) << e.family << v;
    }
  }
  wiretest::Free(e.reply, record.data());
  return found;
}

TEST(StatusLocator, EachStubFindsTheStatusListOfItsDecodedReply) {
  wiretest::TestSession ts;
  QzStatusStruct6 entry = {2, kTraceNumber, const_cast<char *>("trace"), const_cast<char *>("")};
  QzStatusList6 one = {1, &entry};
  Bytes trace;
  ASSERT_TRUE(wiretest::Encode(wiretest::P(xdr_QzStatusList6), &one, &trace));

  for (uint32_t slot = 0; slot < qz::stubs::kStubCount; ++slot) {
    const QzStubInfo &e = qz::stubs::StubAt(slot);
    SCOPED_TRACE(std::string(e.family) + "_" + std::to_string(e.version));
    std::vector<char> zero(e.replySize, 0);
    Bytes empty;
    ASSERT_TRUE(wiretest::Encode(e.reply, zero.data(), &empty, 1u << 16));
    if (ExpectNull(e)) {
      EXPECT_EQ(QZGetStatus(e.stub, zero.data()), nullptr);
      continue;
    }
    /* The status list is one of the empty lists of the encoding: a zero
     * word. Put the trace entry there, one candidate after the other, from
     * the end, where the status list mostly is. */
    bool found = false;
    for (size_t end = empty.size(); end >= 4 && !found; end -= 4) {
      const size_t at = end - 4;
      if (empty[at] != 0 || empty[at + 1] != 0 || empty[at + 2] != 0 || empty[at + 3] != 0) continue;
      Bytes bytes(empty.begin(), empty.begin() + static_cast<long>(at));
      bytes.insert(bytes.end(), trace.begin(), trace.end());
      bytes.insert(bytes.end(), empty.begin() + static_cast<long>(at) + 4, empty.end());
      found = LocatesTraceIn(e, bytes);
    }
    EXPECT_TRUE(found);
  }
}

TEST(StatusLocator, UnknownStubsAndNullRepliesGiveNull) {
  QzStatusOnly12Out reply = {};
  EXPECT_EQ(QZGetStatus(dummystatusonly_5, &reply), nullptr);
  EXPECT_EQ(QZGetStatus(reinterpret_cast<QzStubFn>(&QZGetStatus), &reply), nullptr);
  EXPECT_EQ(QZGetStatus(qzsetentry_14, nullptr), nullptr);
  /* Bare status-list replies are the list itself. */
  QzStatusList6 bare = {};
  EXPECT_EQ(QZGetStatus(qzcreateuser_9, &bare), &bare);
  EXPECT_EQ(QZGetStatus13(qzdeletegroup_13, &bare), &bare);
  EXPECT_EQ(QZGetStatus12(qzdeletegroup_13, &bare), nullptr);
}

}  // namespace
