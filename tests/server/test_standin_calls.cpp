/*
 * Stubs against the loopback stand-in: each served family round-trips
 * through its version-14 stub, headers are traced and reply cache ids
 * change, headerless calls work, guarded buffers stay byte-exact between
 * differing code sets, versions and procedures outside the served set are
 * refused as ONC RPC says, and injected faults reach the caller.
 */
#include <gtest/gtest.h>

#include <string>

#include "standin_client.h"

using namespace standintest;
using standin::Call;
using standin::FaultKind;
using standin::StandIn;

namespace {

class StandInCalls : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Start()); }
  void TearDown() override { server.Stop(); }
  StandIn server;
};

QzReleaseCurrentUser12In ReleaseRequest(const char *user) {
  QzReleaseCurrentUser12In r = {};
  r.control.user = const_cast<char *>(user);
  r.control.password = const_cast<char *>("pw-form");
  r.control.timeout = 33;
  r.control.cacheId = 12;
  std::strcpy(r.userName, "Gone");
  return r;
}

TEST_F(StandInCalls, StatusOnlyCallTracedAndCacheIdsChange) {
  Client c(server.Port());
  ASSERT_NE(c.Connect(), nullptr);
  QzReleaseCurrentUser12In req = ReleaseRequest("Demo");
  auto *r = static_cast<QzStatusOnly12Out *>(qzreleasecurrentuser_14(&req, c.handle));
  ASSERT_NE(r, nullptr);
  int32_t first = r->control.cacheId;
  EXPECT_NE(first, 0);
  EXPECT_EQ(r->status.QzStatusList6_len, 0u);
  wiretest::Free(P(xdr_QzStatusOnly12Out), r);
  r = static_cast<QzStatusOnly12Out *>(qzreleasecurrentuser_14(&req, c.handle));
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->control.cacheId, first);
  wiretest::Free(P(xdr_QzStatusOnly12Out), r);

  auto trace = server.Trace();
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[0].program, standin::kProgMain);
  EXPECT_EQ(trace[0].version, 14u);
  EXPECT_EQ(trace[0].procedure, 47u);
  EXPECT_TRUE(trace[0].hasHeader);
  EXPECT_EQ(trace[0].user, "Demo");
  EXPECT_EQ(trace[0].password, "pw-form");
  EXPECT_EQ(trace[0].timeout, 33u);
  EXPECT_EQ(trace[0].cacheId, 12);
  EXPECT_EQ(trace[0].connection, trace[1].connection);
}

TEST_F(StandInCalls, HeaderlessUserAndGroupCalls) {
  Client c(server.Port());
  ASSERT_NE(c.Connect(), nullptr);
  char m[] = "machine", e[] = "0000001", u[] = "NewUser", pw[] = "x", mail[] = "a@b";
  uint32_t gids[] = {3, 4};
  QzCreateUser12In cu = {m, e, u, pw, mail, 1, {2, gids}, nullptr, nullptr};
  QzDeleteUser12In du = {m, e, u};
  QzCreateGroup14In cg = {m, e, u, 7, 1, 0, nullptr, 5, 6};
  QzDeleteGroup12In dg = {m, e, u};
  server.AddFault({92, FaultKind::Warning, 8888, 1});
  struct Case {
    QzStubFn stub;
    void *req;
    uint32_t proc;
    size_t statuses;
  } cases[] = {{qzcreateuser_14, &cu, 90, 0}, {qzdeleteuser_14, &du, 91, 0},
               {qzcreategroup_14, &cg, 92, 1}, {qzdeletegroup_14, &dg, 93, 0}};
  for (const Case &k : cases) {
    auto *r = static_cast<QzStatusList6 *>(k.stub(k.req, c.handle));
    ASSERT_NE(r, nullptr) << k.proc;
    ASSERT_EQ(r->QzStatusList6_len, k.statuses) << k.proc;
    if (k.statuses == 1) {
      EXPECT_EQ(r->QzStatusList6_val[0].messageType, 1u);
      EXPECT_EQ(r->QzStatusList6_val[0].messageNum, 8888);
    }
    wiretest::Free(P(xdr_QzStatusList6), r);
  }
  for (const auto &t : server.Trace()) EXPECT_FALSE(t.hasHeader) << t.procedure;
}

TEST_F(StandInCalls, SupportFileBytesStayExactBetweenCodeSets) {
  const std::string file("\xE9\xFF\x00\x80\xC3(bytes)", 12);
  std::string seen;
  server.Serve(69, [&](Call &call) {
    auto *in = static_cast<QzSetCreateSupportFile12In *>(call.request);
    seen.assign(in->importBuf_val, in->importBuf_len);
    return true;
  });
  server.Serve(68, [&](Call &call) {
    auto *out = static_cast<QzGetSupportFile12Out *>(call.reply);
    out->timestamp = 1234;
    out->outputBuf_len = static_cast<uint32_t>(file.size());
    out->outputBuf_val = static_cast<char *>(std::malloc(file.size()));
    std::memcpy(out->outputBuf_val, file.data(), file.size());
    return true;
  });
  Client c(server.Port(), 1, 65); /* Latin-1 client, UTF-8 server */
  ASSERT_NE(c.Connect(), nullptr);
  std::string copy = file;
  char name[] = "Report";
  QzSetCreateSupportFile12In set = {};
  set.fileType = 1;
  set.name = name;
  set.importBuf_len = static_cast<uint32_t>(copy.size());
  set.importBuf_val = &copy[0];
  auto *r = static_cast<QzStatusOnly12Out *>(qzsetsupportfile_14(&set, c.handle));
  ASSERT_NE(r, nullptr);
  wiretest::Free(P(xdr_QzStatusOnly12Out), r);
  EXPECT_EQ(seen, file);

  QzGetSupportFile12In get = {};
  get.fileType = 1;
  get.name = name;
  get.mask = 1;
  auto *g = static_cast<QzGetSupportFile12Out *>(qzgetsupportfile_14(&get, c.handle));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->timestamp, 1234);
  EXPECT_EQ(std::string(g->outputBuf_val, g->outputBuf_len), file);
  wiretest::Free(P(xdr_QzGetSupportFile12Out), g);
}

TEST_F(StandInCalls, UnservedVersionsProgramsAndProcedures) {
  Client c(server.Port());
  QzReleaseCurrentUser12In req = ReleaseRequest("Demo");
  ASSERT_NE(c.Connect(standin::kProgMain, 15), nullptr);
  EXPECT_EQ(qzreleasecurrentuser_14(&req, c.handle), nullptr);
  RpcError e = c.LastError();
  EXPECT_EQ(e.status, RPC_PROGVERSMISMATCH);
  EXPECT_EQ(e.u.vers.low, 7u);
  EXPECT_EQ(e.u.vers.high, 14u);

  ASSERT_NE(c.Connect(390601, 14), nullptr);
  EXPECT_EQ(qzreleasecurrentuser_14(&req, c.handle), nullptr);
  EXPECT_EQ(c.LastError().status, RPC_PROGUNAVAIL);

  ASSERT_NE(c.Connect(standin::kProgAlt, 14), nullptr);
  server.Unserve(47);
  EXPECT_EQ(qzreleasecurrentuser_14(&req, c.handle), nullptr);
  EXPECT_EQ(c.LastError().status, RPC_PROCUNAVAIL);
}

TEST_F(StandInCalls, NarrowVersionRangeAnswersMismatch) {
  server.Stop();
  standin::Options o;
  o.lowVersion = 9;
  o.highVersion = 12;
  ASSERT_TRUE(server.Start(o));
  Client c(server.Port());
  QzReleaseCurrentUser12In req = ReleaseRequest("Demo");
  ASSERT_NE(c.Connect(standin::kProgThird, 14), nullptr);
  EXPECT_EQ(qzreleasecurrentuser_14(&req, c.handle), nullptr);
  RpcError e = c.LastError();
  EXPECT_EQ(e.status, RPC_PROGVERSMISMATCH);
  EXPECT_EQ(e.u.vers.low, 9u);
  EXPECT_EQ(e.u.vers.high, 12u);
  ASSERT_NE(c.Connect(standin::kProgThird, 12), nullptr);
  auto *r = qzreleasecurrentuser_12(&req, c.handle);
  ASSERT_NE(r, nullptr);
  wiretest::Free(P(xdr_QzStatusOnly12Out), r);
}

TEST_F(StandInCalls, InjectedFaultsReachTheCaller) {
  Client c(server.Port());
  QzReleaseCurrentUser12In req = ReleaseRequest("Demo");
  for (int reason : {1, 2, 5}) {
    ASSERT_NE(c.Connect(), nullptr);
    server.AddFault({47, FaultKind::AuthError, reason, 1});
    EXPECT_EQ(qzreleasecurrentuser_14(&req, c.handle), nullptr);
    RpcError e = c.LastError();
    EXPECT_EQ(e.status, RPC_AUTHERROR);
    EXPECT_EQ(e.u.authReason, reason);
  }
  for (int times : {1, 2}) {
    server.AddFault({47, FaultKind::CloseBeforeReply, 0, times});
    for (int i = 0; i < times; ++i) {
      ASSERT_NE(c.Connect(), nullptr);
      EXPECT_EQ(qzreleasecurrentuser_14(&req, c.handle), nullptr) << times;
    }
    ASSERT_NE(c.Connect(), nullptr);
    void *r = qzreleasecurrentuser_14(&req, c.handle);
    ASSERT_NE(r, nullptr) << times;
    wiretest::Free(P(xdr_QzStatusOnly12Out), r);
  }
  server.AddFault({47, FaultKind::Error, 9130, 1});
  auto *r = static_cast<QzStatusOnly12Out *>(qzreleasecurrentuser_14(&req, c.handle));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->status.QzStatusList6_len, 1u);
  EXPECT_EQ(r->status.QzStatusList6_val[0].messageType, 2u);
  EXPECT_EQ(r->status.QzStatusList6_val[0].messageNum, 9130);
  wiretest::Free(P(xdr_QzStatusOnly12Out), r);

  /* A delay holds the reply back but the call completes. */
  server.AddFault({47, FaultKind::Delay, 200, 1});
  r = static_cast<QzStatusOnly12Out *>(qzreleasecurrentuser_14(&req, c.handle));
  ASSERT_NE(r, nullptr);
  wiretest::Free(P(xdr_QzStatusOnly12Out), r);
}

TEST_F(StandInCalls, TransactionBeginAndEnd) {
  Client c(server.Port());
  ASSERT_NE(c.Connect(), nullptr);
  QzControlOnly14In begin = {};
  auto *b = static_cast<QzBeginTransaction14Out *>(qzbegintransaction_14(&begin, c.handle));
  ASSERT_NE(b, nullptr);
  std::string handle(b->handle_val, b->handle_len);
  EXPECT_EQ(handle.rfind("txn-", 0), 0u);
  wiretest::Free(P(xdr_QzBeginTransaction14Out), b);
  server.AddFault({173, FaultKind::Warning, 77, 1});
  QzEndTransaction14In end = {};
  end.action = 1;
  auto *e = static_cast<QzStatusOnly12Out *>(qzendtransaction_14(&end, c.handle));
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->status.QzStatusList6_len, 1u);
  EXPECT_EQ(e->status.QzStatusList6_val[0].messageNum, 77);
  wiretest::Free(P(xdr_QzStatusOnly12Out), e);
}

TEST_F(StandInCalls, RequestOverTheLimitNeverReachesServer) {
  Client c(server.Port());
  ASSERT_NE(c.Connect(), nullptr);
  QzReleaseCurrentUser12In req = ReleaseRequest("Demo");
  uint32_t n = slxdr_sizeof(nullptr, P(xdr_QzReleaseCurrentUser12In), &req);
  c.id.xdrSizeLimit = n - 1;
  int before = server.Calls();
  EXPECT_EQ(qzreleasecurrentuser_14(&req, c.handle), nullptr);
  EXPECT_EQ(c.s()->requestTooLarge, 1);
  EXPECT_EQ(server.Calls(), before);
  c.id.xdrSizeLimit = n;
  void *r = qzreleasecurrentuser_14(&req, c.handle);
  ASSERT_NE(r, nullptr);
  wiretest::Free(P(xdr_QzStatusOnly12Out), r);
}

}  // namespace
