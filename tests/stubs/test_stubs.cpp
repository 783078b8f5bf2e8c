/*
 * The stub table and the stubs: every stub a function of its own, the
 * flags and records of the table, one reused buffer per stub, failed calls
 * that return null and leak nothing, and the direct stubs of the key
 * exchange that bypass the envelope and the request-size limit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "fake_client.h"
#include "stubs/stubs.h"
#include "wire/wire_records.h"

using stubtest::Bytes;
using stubtest::FakeClient;
using wiretest::P;

namespace {

using qz::stubs::FindStub;
using qz::stubs::kStubCount;
using qz::stubs::StubAt;
using qz::stubs::StubFor;

// Stubs are looked up by address, so two that shared one, for instance after a linker folded
// identical bodies, could not be told apart by FindStub. The test also checks that FindStub and
// StubFor are inverse to each other for each row.
TEST(StubTable, EveryStubIsItsOwnFunction) {
  std::set<QzStubFn> seen;
  std::set<std::string> names;
  for (uint32_t i = 0; i < kStubCount; ++i) {
    const QzStubInfo &e = StubAt(i);
    EXPECT_TRUE(seen.insert(e.stub).second) << e.family << "_" << e.version;
    EXPECT_TRUE(names.insert(std::string(e.family) + "_" + std::to_string(e.version)).second);
    EXPECT_EQ(FindStub(e.stub), &e);
    EXPECT_EQ(StubFor(e.procedure, e.version), e.stub);
    EXPECT_GE(e.version, 7u);
    EXPECT_LE(e.version, 14u);
  }
  // The address of a function that is no stub, cast to the stub type, has to be rejected by the
  // lookup without being called.
  EXPECT_EQ(FindStub(reinterpret_cast<QzStubFn>(&FindStub)), nullptr);
  EXPECT_EQ(FindStub(nullptr), nullptr);
  // Pairs outside the table: versions around 7-14, procedures past the last.
  const uint32_t qzgetentry = StubAt(0).procedure;
  // 6 and 15 lie just outside the range. In unsigned arithmetic 6 - 7 wraps to 4294967295, so an
  // index taken from the version needs a check at both ends.
  for (uint32_t v : {0u, 6u, 15u, 0xFFFFFFFFu}) EXPECT_EQ(StubFor(qzgetentry, v), nullptr) << v;
  for (uint32_t p : {1000u, 0xFFFFFFFFu}) EXPECT_EQ(StubFor(p, 14), nullptr) << p;
}

TEST(StubTable, FlagsAndRecordsOfSelectedStubs) {
  struct Case {
    QzStubFn stub;
    uint32_t proc;
    XdrProc request;
    XdrProc reply;
    // Among these cases noHeader goes with the user and group rows that answer with a bare
    // QzStatusList6, and direct with the key exchange procedures 95 and 96. Procedure 98 carries
    // envelopes but is itself not direct.
    bool noHeader, direct;
  } cases[] = {
      {qzreleasecurrentuser_14, 47, P(xdr_QzReleaseCurrentUser12In), P(xdr_QzStatusOnly12Out), false, false},
      {qzreleasecurrentuser_10, 47, P(xdr_QzReleaseCurrentUser6In), P(xdr_QzStatusOnly6Out), false, false},
      {qzgetsupportfile_8, 68, P(xdr_QzGetSupportFile8In), P(xdr_QzGetSupportFile6Out), false, false},
      {qzcreatesupportfile_14, 70, P(xdr_QzSetCreateSupportFile12In), P(xdr_QzStatusOnly12Out), false, false},
      {qzcreateuser_11, 90, P(xdr_QzCreateUser10In), P(xdr_QzStatusList6), true, false},
      {qzcreategroup_13, 92, P(xdr_QzCreateGroup12In), P(xdr_QzStatusList6), true, false},
      {qzdeletegroup_7, 93, P(xdr_QzDeleteGroup2In), P(xdr_QzStatusList6), true, false},
      {qzkeyexchangebegin_11, 95, P(xdr_QzKeyExchangeBegin11In), P(xdr_QzKeyExchangeBegin11Out), false, true},
      {qzkeyexchangefinal_8, 96, P(xdr_QzKeyExchangeFinalIn), P(xdr_QzKeyExchangeFinalOut), false, true},
      {qzencryptrpc_12, 98, P(xdr_QzEncryptRPCCntToSvr), P(xdr_QzEncryptRPCSvrToCnt), false, false},
  };
  for (const Case &c : cases) {
    const QzStubInfo *e = FindStub(c.stub);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->procedure, c.proc) << e->family;
    EXPECT_EQ(e->request, c.request) << e->family << e->version;
    EXPECT_EQ(e->reply, c.reply) << e->family << e->version;
    EXPECT_EQ(e->noHeader, c.noHeader) << e->family;
    EXPECT_EQ(e->direct, c.direct) << e->family;
  }
  // Version 7 is within the table's range, so the null means that this procedure has no row there,
  // not that a bound was exceeded.
  EXPECT_EQ(StubFor(95, 7), nullptr);
}

// The record borrows the caller's text and a local entry, and encoding copies both into the bytes,
// so nothing has to be freed. EXPECT is used because a fatal ASSERT cannot appear in a function
// that returns a value.
Bytes StatusReply(const char *text) {
  QzStatusOnly12Out r = {};
  QzStatusStruct6 s = {1, 5, const_cast<char *>(text), nullptr};
  r.status = QzStatusList6{1, &s};
  Bytes b;
  EXPECT_TRUE(wiretest::Encode(P(xdr_QzStatusOnly12Out), &r, &b));
  return b;
}

TEST(Stubs, SecondCallReusesBufferAndFailedCallLeaksNothing) {
  wiretest::TestSession ts;
  FakeClient fc;
  Bytes reply = StatusReply("first");
  // Captures reply by reference, so shortening it further down changes what the server sends next.
  fc.serve = [&](uint32_t, const Bytes &, Bytes *out) {
    *out = reply;
    return RPC_SUCCESS;
  };
  QzReleaseCurrentUser12In req = {};
  std::strcpy(req.userName, "Demo");
  auto *r1 = static_cast<QzStatusOnly12Out *>(qzreleasecurrentuser_14(&req, fc.get()));
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(fc.lastProc, 47u);
  EXPECT_STREQ(r1->status.QzStatusList6_val[0].messageText, "first");
  // Releases what the decoded reply points to, not the record itself: that buffer belongs to the
  // stub, which fills it again on the next call.
  wiretest::Free(P(xdr_QzStatusOnly12Out), r1);
  auto *r2 = static_cast<QzStatusOnly12Out *>(qzreleasecurrentuser_14(&req, fc.get()));
  EXPECT_EQ(r2, r1);
  wiretest::Free(P(xdr_QzStatusOnly12Out), r2);
  /* Another stub has a buffer of its own. */
  void *other = qzreleasecurrentuser_13(&req, fc.get());
  EXPECT_NE(other, r1);
  wiretest::Free(P(xdr_QzStatusOnly12Out), other);

  /* A reply cut in the middle of its status text: the partial decode is
   * released, the call answers null and the sanitizer sees no leak. */
  reply.resize(reply.size() - 3);
  EXPECT_EQ(qzreleasecurrentuser_14(&req, fc.get()), nullptr);
  // r1 still points at the stub's buffer after the failed call. It must be left empty, or a later
  // release would free the partial decode a second time.
  EXPECT_EQ(r1->status.QzStatusList6_len, 0u);
  EXPECT_EQ(r1->status.QzStatusList6_val, nullptr);
}

TEST(Stubs, NoSessionNoBuffer) {
  wiretest::ClearCurrentSession();
  FakeClient fc;
  QzDeleteUser12In req = {const_cast<char *>("m"), const_cast<char *>("e"), const_cast<char *>("u")};
  EXPECT_EQ(qzdeleteuser_14(&req, fc.get()), nullptr);
  EXPECT_EQ(fc.calls, 0);
}

TEST(Stubs, KeyExchangeStubsBypassEnvelopeAndLimit) {
  wiretest::TestSession ts;
  ServerIdStruct id = {};
  // The limit of 8 and an encrypted connection without keys would each stop an ordinary call, so a
  // reply proves that the direct stub consulted neither.
  id.xdrSizeLimit = 8;
  ConnectionStruct conn = {};
  conn.encrypt = 1;
  ts.get()->currentServerId = &id;
  ts.get()->currentConnections[0] = &conn;
  FakeClient fc;
  QzKeyExchangeBegin12Out out = {};
  out.sessionId = 31;
  Bytes reply;
  ASSERT_TRUE(wiretest::Encode(P(xdr_QzKeyExchangeBegin12Out), &out, &reply));
  fc.serve = [&](uint32_t, const Bytes &, Bytes *o) {
    *o = reply;
    return RPC_SUCCESS;
  };
  QzKeyExchangeBegin12In in = {};
  auto *r = static_cast<QzKeyExchangeBegin12Out *>(qzkeyexchangebegin_14(&in, fc.get()));
  ASSERT_NE(r, nullptr);
  // The number arrives without the envelope bit; an enveloped call would show 32768 + 95 = 32863.
  EXPECT_EQ(fc.lastProc, 95u);
  EXPECT_EQ(r->sessionId, 31);
  wiretest::Free(P(xdr_QzKeyExchangeBegin12Out), r);
  /* The same limit refuses an ordinary stub before anything is sent. */
  QzReleaseCurrentUser12In req = {};
  EXPECT_EQ(qzreleasecurrentuser_14(&req, fc.get()), nullptr);
  // Still the one call of the key exchange. The flag checked next shows that the size limit was
  // the reason for the refusal, although the keys are missing too.
  EXPECT_EQ(fc.calls, 1);
  EXPECT_EQ(ts.get()->requestTooLarge, 1);
  // id and conn are destroyed before ts, so the session must let go of them first.
  ts.get()->currentServerId = nullptr;
  ts.get()->currentConnections[0] = nullptr;
}

}  // namespace
