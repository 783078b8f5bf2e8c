/*
 * Shared pieces of the client-transport tests: a libtirpc server for the
 * whole test program, loopback addresses, the echo record's XDR routine, and
 * small raw-socket helpers for peers that misbehave on purpose.
 */
#ifndef QZ_TESTS_RPC_CLNT_TEST_UTIL_H
#define QZ_TESTS_RPC_CLNT_TEST_UTIL_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "peer_tirpc.h"
#include "rpc/clnt.h"
#include "net_test_util.h"
#include "rpc/netconfig.h"
#include "rpc_test_util.h"

namespace clnttest {

// The test program (kProg + 1 stands for a program nobody serves).
inline const uint32_t kProg = rpctest::ProcessProgram(0x20100000u, 2);
constexpr uint32_t kLowVers = 7;
constexpr uint32_t kHighVers = 12;
constexpr int kWaitMs = 5000;  // bound of every raw-socket wait

/* Counted bytes, as the echo procedure carries them. */
struct Blob {
  uint32_t len = 0;
  char *val = nullptr;
};
inline XdrBool XdrBlob(XdrStream *x, void *p) {
  Blob *b = static_cast<Blob *>(p);
  return qz_xdr_bytes(x, &b->val, &b->len, 4u << 20);
}
inline XdrBool XdrInt(XdrStream *x, void *p) { return qz_xdr_int(x, static_cast<int32_t *>(p)); }

using rpctest::Loopback;
using rpctest::RawSocket;

/* A NetBuf over a caller-owned address. */
inline NetBuf AddrOf(sockaddr_in *sin) {
  NetBuf nb;
  nb.maxlen = nb.len = sizeof *sin;
  nb.buf = sin;
  return nb;
}

inline RpcTimeval Tv(int64_t s, int64_t us) { return RpcTimeval{s, us}; }

inline bool WaitReadable(int fd, int ms) {
  pollfd p = {fd, POLLIN, 0};
  return ::poll(&p, 1, ms) == 1;
}

/* An accepted reply with an int result, or with no body when `withResult`
 * is false. */
inline std::vector<unsigned char> IntReply(uint32_t xid, int32_t result) {
  return rpctest::Be32({xid, 1, 0, 0, 0, 0, static_cast<uint32_t>(result)});
}

/* The libtirpc server of the test program. */
class ServerEnv {
 public:
  static peer::Server *server;
  static void Start() {
    if (server == nullptr) server = peer::Start(kProg, kLowVers, kHighVers);
  }
  static void Stop() {
    peer::Stop(server);
    server = nullptr;
  }
};
inline peer::Server *ServerEnv::server = nullptr;

/* A context per test and the server for the suite. */
class ClientTest : public rpctest::ContextTest {
 protected:
  static void SetUpTestSuite() { ServerEnv::Start(); }
  static void TearDownTestSuite() { ServerEnv::Stop(); }
  void SetUp() override {
    rpctest::ContextTest::SetUp();
    ASSERT_NE(ServerEnv::server, nullptr);
  }

  RpcClient *TcpClient(uint32_t vers = kHighVers, uint32_t prog = kProg) {
    sockaddr_in sin = Loopback(peer::TcpPort(ServerEnv::server));
    NetBuf nb = AddrOf(&sin);
    return slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "tcp"), &nb, prog, vers, 0, 0);
  }
  RpcClient *UdpClient(uint32_t vers = kHighVers, uint32_t prog = kProg) {
    sockaddr_in sin = Loopback(peer::UdpPort(ServerEnv::server));
    NetBuf nb = AddrOf(&sin);
    return slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "udp"), &nb, prog, vers, 0, 0);
  }

  /* Echo of `size` patterned bytes; the call status, with the echo checked. */
  RpcCallStatus Echo(RpcClient *cl, size_t size) {
    std::vector<char> data(size);
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 7 + 3);
    Blob in;
    in.len = static_cast<uint32_t>(size);
    in.val = data.data();
    Blob out;
    RpcCallStatus st =
        qz::rpc::ClntCall(cl, peer::kProcEcho, XdrBlob, &in, XdrBlob, &out, Tv(25, 0));
    if (st == RPC_SUCCESS) {
      EXPECT_EQ(out.len, size);
      EXPECT_TRUE(out.len == size && (size == 0 || std::memcmp(out.val, data.data(), size) == 0));
    }
    EXPECT_TRUE(qz::rpc::ClntFreeRes(cl, XdrBlob, &out));
    EXPECT_EQ(out.val, nullptr);
    return st;
  }

  RpcCallStatus Null(RpcClient *cl, RpcTimeval tv = Tv(25, 0)) {
    return qz::rpc::ClntCall(cl, peer::kProcNull, qz_xdr_void, nullptr, qz_xdr_void, nullptr, tv);
  }
};

/* The server's answers to failing procedures and the call status each gives. */
struct ErrorCase {
  uint32_t prog;
  uint32_t vers;
  uint32_t proc;
  RpcCallStatus status;
};
inline const std::vector<ErrorCase> &ErrorCases() {
  static const std::vector<ErrorCase> cases = {
      {kProg, kHighVers, peer::kProcSysErr, RPC_SYSTEMERROR},
      {kProg, kHighVers, peer::kProcGarbage, RPC_CANTDECODEARGS},
      {kProg, kHighVers, peer::kProcAuthErr, RPC_AUTHERROR},
      {kProg, kHighVers, 99, RPC_PROCUNAVAIL},
      {kProg, 14, peer::kProcNull, RPC_PROGVERSMISMATCH},
      {kProg + 1, 1, peer::kProcNull, RPC_PROGUNAVAIL},
  };
  return cases;
}

/* Calls every case of ErrorCases() through `cl` (which keeps working
 * between them): the call status, and the handle's last error with the
 * reason or version range that goes with it. */
inline void ExpectServerErrors(RpcClient *cl, RpcTimeval timeout) {
  for (const ErrorCase &c : ErrorCases()) {
    SCOPED_TRACE(c.proc);
    uint32_t prog = c.prog, vers = c.vers;
    ASSERT_TRUE(qz::rpc::ClntControl(cl, CLSET_PROG, &prog));
    ASSERT_TRUE(qz::rpc::ClntControl(cl, CLSET_VERS, &vers));
    EXPECT_EQ(qz::rpc::ClntCall(cl, c.proc, qz_xdr_void, nullptr, qz_xdr_void, nullptr, timeout),
              c.status);
    RpcError e;
    qz::rpc::ClntGetErr(cl, &e);
    EXPECT_EQ(e.status, c.status);
    if (c.status == RPC_AUTHERROR) {
      EXPECT_EQ(e.u.authReason, 2);
    }
    if (c.status == RPC_PROGVERSMISMATCH) {
      EXPECT_EQ(e.u.vers.low, kLowVers);
      EXPECT_EQ(e.u.vers.high, kHighVers);
    }
  }
}

}  // namespace clnttest

#endif
