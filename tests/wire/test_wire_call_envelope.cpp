/*
 * Envelope and key-exchange records: the random bytes travel as 20 bytes
 * without a count, the guarded members and the envelope's bytes (under the
 * byte guard the call primitive raises) stay byte-exact between differing
 * code sets, and any trailer decodes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "wire/wire_call_envelope.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

constexpr int kLatin1 = 1;
constexpr int kUtf8 = 65;

/* Bytes that a Latin-1 to UTF-8 conversion would change. */
const std::string kRaw = "\xE9\xFF\x00\x80 key";

// Gives the bytes of a zeroed header, which the tests use as the expected prefix and to find where
// a record's own members begin. Call it with a TestSession alive, since encoding uses the current
// session. It checks with EXPECT because ASSERT cannot be used in a function that returns a value.
Bytes ControlBytes() {
  QzControlStruct12 c = {};
  Bytes b;
  EXPECT_TRUE(Encode(P(xdr_QzControlStruct12), &c, &b));
  return b;
}

TEST(WireEnvelope, BeginRequestCarriesTwentyBytesWithoutCount) {
  TestSession s;
  QzKeyExchangeBegin12In in = {};
  // Fills C0 to D3, all different and all with the high bit set, so a swapped, lost or converted
  // byte shows.
  for (int i = 0; i < 20; ++i) in.clientRandBytes[i] = static_cast<char>(0xC0 + i);
  Bytes out;
  ASSERT_TRUE(Encode(P(xdr_QzKeyExchangeBegin12In), &in, &out));
  Bytes head = ControlBytes();
  // A count before the array would make this 24 bytes instead of 20.
  ASSERT_EQ(out.size(), head.size() + 20);
  EXPECT_EQ(std::memcmp(out.data() + head.size(), in.clientRandBytes, 20), 0);
  QzKeyExchangeBegin12In back = {};
  ASSERT_TRUE(Decode(P(xdr_QzKeyExchangeBegin12In), out, &back));
  EXPECT_EQ(std::memcmp(back.clientRandBytes, in.clientRandBytes, 20), 0);
  Free(P(xdr_QzKeyExchangeBegin12In), &back);
}

TEST(WireEnvelope, GuardedAndEnvelopeBytesStayExactBetweenCodeSets) {
  // The client is Latin-1 and the server UTF-8, so an unguarded E9 would go out as C3 A9.
  TestSession s(kLatin1, kUtf8);
  std::string raw = kRaw;
  Bytes head = ControlBytes();

  QzKeyExchangeFinal12In fin = {};
  fin.sessionId = 9;
  fin.encPreMasterKey_len = static_cast<uint32_t>(raw.size());
  fin.encPreMasterKey_val = &raw[0];
  Bytes out;
  ASSERT_TRUE(Encode(P(xdr_QzKeyExchangeFinal12In), &fin, &out));
  // raw holds two bytes, E9 and FF, so the tail is 9, 2, E9 FF and two zero bytes that pad to a
  // four-byte unit. The count leaves the padding out.
  Bytes tail = Cat({U32({9, static_cast<uint32_t>(raw.size())}), Bytes(raw.begin(), raw.end()), Bytes(2, 0)});
  EXPECT_EQ(Bytes(out.begin() + static_cast<long>(head.size()), out.end()), tail);
  // Both guards must be back at zero after the record, or later texts of this session would go out
  // unconverted.
  EXPECT_EQ(s.TextGuard(), 0u);
  EXPECT_EQ(s.ByteGuard(), 0u);
  QzKeyExchangeFinal12In fback = {};
  ASSERT_TRUE(Decode(P(xdr_QzKeyExchangeFinal12In), out, &fback));
  ASSERT_EQ(fback.encPreMasterKey_len, raw.size());
  EXPECT_EQ(std::memcmp(fback.encPreMasterKey_val, raw.data(), raw.size()), 0);
  // Only the decoded record is freed. The one encoded above borrows its pointer from raw, which
  // releases itself.
  Free(P(xdr_QzKeyExchangeFinal12In), &fback);

  QzKeyExchangeFinal12Out fo = {};
  fo.encSessionId_len = static_cast<uint32_t>(raw.size());
  fo.encSessionId_val = &raw[0];
  ASSERT_TRUE(Encode(P(xdr_QzKeyExchangeFinal12Out), &fo, &out));
  QzKeyExchangeFinal12Out foback = {};
  ASSERT_TRUE(Decode(P(xdr_QzKeyExchangeFinal12Out), out, &foback));
  ASSERT_EQ(foback.encSessionId_len, raw.size());
  EXPECT_EQ(std::memcmp(foback.encSessionId_val, raw.data(), raw.size()), 0);
  Free(P(xdr_QzKeyExchangeFinal12Out), &foback);

  // The envelope itself relies on the byte guard held by the call primitive.
  s.get()->codec.byteGuard = 1;
  QzEncryptRPCCntToSvr env = {static_cast<uint32_t>(raw.size()), &raw[0], -3};
  ASSERT_TRUE(Encode(P(xdr_QzEncryptRPCCntToSvr), &env, &out));
  // The trailer -3 travels as its two's complement, FFFFFFFD, right after the padded bytes.
  EXPECT_EQ(out, Cat({U32({static_cast<uint32_t>(raw.size())}), Bytes(raw.begin(), raw.end()), Bytes(2, 0),
                      U32({0xFFFFFFFDu})}));
  // The guard was raised by hand for the envelope, so it is lowered by hand too.
  s.get()->codec.byteGuard = 0;
}

TEST(WireEnvelope, ReplyDecodesWhateverTheTrailer) {
  TestSession s;
  for (uint32_t trailer : {0u, 1u, 0xFFFFFFFFu}) {
    // Three reply bytes take one zero byte of padding, which the count of 3 does not include; the
    // trailer starts at the next unit.
    Bytes in = Cat({U32({3}), Bytes{'a', 'b', 'c', 0}, U32({trailer})});
    QzEncryptRPCSvrToCnt rep = {};
    ASSERT_TRUE(Decode(P(xdr_QzEncryptRPCSvrToCnt), in, &rep));
    EXPECT_EQ(rep.encReply_len, 3u);
    EXPECT_EQ(rep.trailer, trailer);
    Free(P(xdr_QzEncryptRPCSvrToCnt), &rep);
  }
}

TEST(WireEnvelope, BeginReplyWithErrorStatusDecodesWhole) {
  TestSession s;
  QzStatusStruct6 st = {2, 9002, const_cast<char *>("refused"), nullptr};
  QzKeyExchangeBegin12Out out = {};
  out.sessionId = 77;
  // The list points at st on the stack, so out must not be passed to Free.
  out.status = QzStatusList6{1, &st};
  Bytes b;
  ASSERT_TRUE(Encode(P(xdr_QzKeyExchangeBegin12Out), &out, &b));
  QzKeyExchangeBegin12Out back = {};
  ASSERT_TRUE(Decode(P(xdr_QzKeyExchangeBegin12Out), b, &back));
  // The session id and the status are both checked, so an error status must not cut the decode
  // short.
  EXPECT_EQ(back.sessionId, 77);
  ASSERT_EQ(back.status.QzStatusList6_len, 1u);
  EXPECT_EQ(back.status.QzStatusList6_val[0].messageNum, 9002);
  Free(P(xdr_QzKeyExchangeBegin12Out), &back);
}

}  // namespace
