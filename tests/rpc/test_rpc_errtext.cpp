/*
 * Error texts: the status and authentication-reason texts (against libtirpc
 * where the texts are shared), the composed descriptions of a handle's last
 * error and of the context's create error, the cut at the buffer size, and
 * the print routines.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "rpc/clnt.h"
#include "rpc_test_util.h"

using qz::rpc::slrpc_errbuf;

namespace {

// A handle whose only working operation hands out a chosen last error.
RpcError gFakeError;
void FakeGetErr(RpcClient *, RpcError *e) { *e = gFakeError; }
const RpcClientOps kFakeOps = {nullptr, nullptr, FakeGetErr, nullptr, nullptr, nullptr};

class ErrTextTest : public rpctest::ContextTest {
 protected:
  std::string Sperror(const RpcError &e, const char *prefix = "") {
    gFakeError = e;
    RpcClient cl{};
    cl.ops = &kFakeOps;
    const char *t = slclnt_sperror(ctx, &cl, prefix);
    return t != nullptr ? t : "<null>";
  }
  std::string CreateErr(RpcCallStatus st, const RpcError &e, const char *prefix = "") {
    slrpc_createerr(ctx)->status = st;
    slrpc_createerr(ctx)->error = e;
    const char *t = slclnt_spcreateerror(ctx, prefix);
    return t != nullptr ? t : "<null>";
  }
  static RpcError Sys(RpcCallStatus st, int32_t sysErr, int32_t tliErr) {
    RpcError e{};
    e.status = st;
    e.u.sys.sysErrno = sysErr;
    e.u.sys.tliErrno = tliErr;
    return e;
  }
  static RpcError Vers(RpcCallStatus st, uint32_t lo, uint32_t hi) {
    RpcError e{};
    e.status = st;
    e.u.vers.low = lo;
    e.u.vers.high = hi;
    return e;
  }
};

// The texts this runtime shares with libtirpc are checked against its
// clnt_sperrno and clnt_sperror; the texts where the runtime has its own
// wording (or libtirpc has none) are listed here.
TEST_F(ErrTextTest, StatusTexts) {
  const std::map<int, const char *> own = {
      {14, "RPC: Rpcbind failure"},
      {18, "RPC: (unknown error code)"},
      {19, "RPC: Remote server address unknown"},
      {20, "RPC: Miscellaneous tli error"},
      {21, "RPC: Broadcast not supported"},
      {22, "RPC: Name to address translation failed"},
      {23, "RPC: (unknown error code)"},
      {40, "RPC: (unknown error code)"},
      {-1, "RPC: (unknown error code)"},
  };
  for (int s = 0; s < 23; ++s) {
    if (own.count(s) != 0) continue;
    EXPECT_EQ(slclnt_sperrno(ctx, static_cast<RpcCallStatus>(s)), oracle::StatusText(s)) << s;
  }
  for (const auto &o : own) {
    EXPECT_STREQ(slclnt_sperrno(ctx, static_cast<RpcCallStatus>(o.first)), o.second) << o.first;
  }
}

TEST_F(ErrTextTest, AuthReasonTexts) {
  for (int r = 0; r < 8; ++r) EXPECT_EQ(auth_errmsg(r), oracle::AuthReasonText(r)) << r;
  const std::map<int, const char *> own = {
      {8, "Kerberos generic error"},
      {9, "Time of credential expired"},
      {10, "Something wrong with kerberos ticket file"},
      {11, "Could not decode authenticator"},
      {12, "Incorrect network address in kerberos ticket"},
      {13, "Unknown authentication error"},
      {-1, "Unknown authentication error"},
      {100, "Unknown authentication error"},
  };
  for (const auto &o : own) EXPECT_STREQ(auth_errmsg(o.first), o.second) << o.first;
}

TEST_F(ErrTextTest, HandleErrors) {
  RpcError auth{};
  auth.status = RPC_AUTHERROR;
  auth.u.authReason = 2;
  RpcError lb{};
  lb.status = static_cast<RpcCallStatus>(30);
  lb.u.lb.s1 = 1;
  lb.u.lb.s2 = -3;
  ctx->n2aErrno = 1;
  struct Case {
    RpcError e;
    const char *prefix;
    std::string text;
  } cases[] = {
      {Vers(RPC_PROGVERSMISMATCH, 7, 12), "x",
       "x: RPC: Program/version mismatch; low version = 7u, high version = 12u"},
      {Vers(RPC_VERSMISMATCH, 2, 2), "",
       ": RPC: Incompatible versions of RPC; low version = 2, high version = 2"},
      {Sys(RPC_CANTRECV, 0, 9), "", ": RPC: Unable to receive; Asynchronous event occurred"},
      {Sys(RPC_CANTSEND, 32, 8), "p",
       "p: RPC: Unable to send; errno = " + std::string(std::strerror(32)) + "; System error"},
      {Sys(RPC_CANTRECV, 104, 0), "",
       ": RPC: Unable to receive; errno = " + std::string(std::strerror(104))},
      {Sys(RPC_TLIERROR, 111, 8), "",
       ": RPC: Miscellaneous tli error; System error; " + std::string(std::strerror(111))},
      {Sys(RPC_TLIERROR, 0, 12), "", ": RPC: Miscellaneous tli error"},
      {auth, "", ": RPC: Authentication error; why = Server rejected credential"},
      {lb, "", ": RPC: (unknown error code); s1 = 1u, s2 = -3u"},
      {Sys(RPC_N2AXLATEFAILURE, 0, 0), "",
       ": RPC: Name to address translation failed; No such hostname"},
      {Sys(RPC_TIMEDOUT, 5, 5), "", ": RPC: Timed out"},
  };
  for (const Case &c : cases) EXPECT_EQ(Sperror(c.e, c.prefix), c.text);
}

TEST_F(ErrTextTest, CreateErrors) {
  RpcError inner{};
  inner.status = RPC_TIMEDOUT;
  RpcError auth{};
  auth.u.authReason = 5;
  ctx->n2aErrno = 2;
  struct Case {
    RpcCallStatus st;
    RpcError e;
    std::string text;
  } cases[] = {
      {RPC_TLIERROR, Sys(RPC_TLIERROR, 111, 8),
       ": RPC: Miscellaneous tli error - System error (Connection refused)"},
      {RPC_TLIERROR, Sys(RPC_TLIERROR, 113, 8),
       ": RPC: Miscellaneous tli error - System error (Socket error - 113)"},
      {RPC_TLIERROR, Sys(RPC_TLIERROR, 0, 0),
       ": RPC: Miscellaneous tli error - TLI Error 0 (" + std::string(std::strerror(0)) + ")"},
      {RPC_TLIERROR, Sys(RPC_TLIERROR, 200, 4),
       ": RPC: Miscellaneous tli error - Bad file descriptor (" + std::string(std::strerror(200)) +
           ")"},
      {RPC_PMAPFAILURE, inner, ": RPC: Rpcbind failure - RPC: Timed out"},
      {RPC_SYSTEMERROR, Sys(RPC_SYSTEMERROR, 12, 0),
       ": RPC: Remote system error - " + std::string(std::strerror(12))},
      {RPC_AUTHERROR, auth, ": RPC: Authentication error - Client credential too weak"},
      {RPC_N2AXLATEFAILURE, inner, ": RPC: Name to address translation failed - No such service"},
      {RPC_UNKNOWNPROTO, inner, ": RPC: Unknown protocol"},
  };
  for (const Case &c : cases) EXPECT_EQ(CreateErr(c.st, c.e), c.text);
}

TEST_F(ErrTextTest, LongPrefixIsCut) {
  std::string prefix(600, 'p');
  std::string t = CreateErr(RPC_UNKNOWNHOST, RpcError{}, prefix.c_str());
  EXPECT_EQ(t.size(), 511u);
  EXPECT_EQ(t, prefix.substr(0, 511));
  EXPECT_EQ(slrpc_errbuf(ctx), ctx->errText);
}

TEST_F(ErrTextTest, PrintRoutines) {
  // Without a print callback nothing happens and no buffer is made.
  RpcClient cl{};
  cl.ops = &kFakeOps;
  gFakeError = Sys(RPC_TIMEDOUT, 0, 0);
  slclnt_perror(ctx, &cl, "a");
  slclnt_perrno(ctx, RPC_TIMEDOUT);
  slclnt_pcreateerror(ctx, "b");
  EXPECT_EQ(ctx->errText, nullptr);

  std::vector<std::string> printed;
  RPCState *c2 = slrpc_init_override(
      nullptr, 4, my_alloc, my_free, nullptr,
      [](const char *text, void *data) { static_cast<std::vector<std::string> *>(data)->push_back(text); },
      &printed, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(c2, nullptr);
  slclnt_perror(c2, &cl, "a");
  slclnt_perrno(c2, RPC_UNKNOWNHOST);
  slrpc_createerr(c2)->status = RPC_UNKNOWNPROTO;
  slclnt_pcreateerror(c2, "b");
  EXPECT_EQ(printed, (std::vector<std::string>{"a: RPC: Timed out", "\n", "RPC: Unknown host", "\n",
                                               "b: RPC: Unknown protocol", "\n"}));
  slrpc_quit(c2);
}

}  // namespace
