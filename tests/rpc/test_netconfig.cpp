/*
 * Transport table, net types, the NETPATH walk and its tokens, universal
 * addresses and name-to-address translation.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "rpc/netconfig.h"
#include "rpc_test_util.h"

using qz::rpc::slrpc_endconf;
using qz::rpc::slrpc_getconf;
using qz::rpc::slrpc_getconfip;
using qz::rpc::slrpc_nettype;
using qz::rpc::slrpc_setconf;
using qz::rpc::slrpcgettp;

namespace {

// Both helpers reduce a walk to the list of net ids it yields, so a test can compare order and
// content in one check. A handle that could not be made comes back as the single entry "<null>",
// which keeps it apart from a valid handle whose walk yields nothing, an empty list.
class NetconfigTest : public rpctest::ContextTest {
 protected:
  void TearDown() override {
    // The environment belongs to the process, not to the context, so a path set by one test would
    // otherwise steer the walks of the next.
    unsetenv("NETPATH");
    rpctest::ContextTest::TearDown();
  }

  std::vector<std::string> NetType(const char *name) {
    std::vector<std::string> ids;
    NetTypeHandle *h = slrpc_setconf(ctx, name);
    if (h == nullptr) return {"<null>"};
    const NetConfig *n;
    // The limit of 10 ends the loop even if the walk never returns null. The table has three
    // entries, so a correct walk stops well before it.
    for (int i = 0; i < 10 && (n = slrpc_getconf(ctx, h)) != nullptr; ++i) ids.push_back(n->netid);
    slrpc_endconf(ctx, h);
    return ids;
  }

  std::vector<std::string> Netpath() {
    std::vector<std::string> ids;
    NetpathHandle *h = slsetnetpath(ctx);
    if (h == nullptr) return {"<null>"};
    const NetConfig *n;
    for (int i = 0; i < 10 && (n = slgetnetpath(ctx, h)) != nullptr; ++i) ids.push_back(n->netid);
    // The helper returns a value, and the fatal ASSERT macros only compile in functions returning
    // void.
    EXPECT_EQ(slendnetpath(ctx, h), 0);
    return ids;
  }
};

using Ids = std::vector<std::string>;

TEST_F(NetconfigTest, TableWalkAndLookup) {
  NetConfigWalk *w = slsetnetconfig(ctx);
  ASSERT_NE(w, nullptr);
  Ids ids;
  const NetConfig *n;
  while ((n = slgetnetconfig(ctx, w)) != nullptr) ids.push_back(n->netid);
  EXPECT_EQ(ids, (Ids{"tcp", "udp", "loopback"}));
  // The end is sticky: asking again after the null gives null once more and does not restart the
  // walk.
  EXPECT_EQ(slgetnetconfig(ctx, w), nullptr);
  EXPECT_EQ(slendnetconfig(ctx, w), 0);

  const NetConfig *udp = slgetnetconfigent(ctx, "udp");
  ASSERT_NE(udp, nullptr);
  EXPECT_EQ(udp->semantics, NC_TPI_CLTS);
  EXPECT_STREQ(udp->device, "@udp");
  const NetConfig *lo = slgetnetconfigent(ctx, "loopback");
  ASSERT_NE(lo, nullptr);
  EXPECT_STREQ(lo->protofmly, "loopback");
  EXPECT_EQ(slgetnetconfigent(ctx, "TCP"), nullptr);  // net ids are exact
  EXPECT_EQ(slgetnetconfigent(ctx, nullptr), nullptr);
  EXPECT_STREQ(slNETPATH(), "NETPATH");
  EXPECT_STREQ(slNC_DEV_TCP(), "@tcp");

  // Comparing pointers, not strings, checks that both lookups hand out the same table entry.
  EXPECT_EQ(slrpc_getconfip(ctx, "tcp"), slgetnetconfigent(ctx, "tcp"));
  EXPECT_EQ(slrpc_getconfip(ctx, "udp"), udp);
  EXPECT_EQ(slrpc_getconfip(ctx, "icmp"), nullptr);
  EXPECT_STREQ(ctx->tcpNetid, "tcp");
}

// The expected lists for the _n types and netpath hold while NETPATH is unset. They then match the
// _v types and visible; NetpathWalk covers the case where the path narrows them.
TEST_F(NetconfigTest, NetTypes) {
  struct Case {
    const char *name;
    Ids ids;
  } cases[] = {
      {"circuit_v", {"tcp"}},
      {"datagram_v", {"udp", "loopback"}},
      {"visible", {"tcp", "udp", "loopback"}},
      {"circuit_n", {"tcp"}},
      {"datagram_n", {"udp", "loopback"}},
      {"tcp", {"tcp"}},
      {"udp", {"udp"}},
      {"netpath", {"tcp", "udp", "loopback"}},
      {"", {"tcp", "udp", "loopback"}},
      {"bogus", {"<null>"}},
  };
  for (const Case &c : cases) EXPECT_EQ(NetType(c.name), c.ids) << c.name;
  // Names are read without regard to case, and the caller's text stays as
  // it is (callers pass literals).
  char upper[] = "TCP";
  // The name is a writable array so that lowercasing in place would show up as a failed comparison
  // on the next line.
  EXPECT_EQ(slrpc_nettype(upper), kRpcNetTypeTcp);
  EXPECT_STREQ(upper, "TCP");
  EXPECT_EQ(NetType("Datagram_V"), (Ids{"udp", "loopback"}));
  EXPECT_EQ(slrpc_nettype(nullptr), kRpcNetTypeNetpath);
  EXPECT_EQ(slclnt_create(ctx, "127.0.0.1", 1, 1, "bogus"), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_UNKNOWNPROTO);
}

TEST_F(NetconfigTest, NetpathWalk) {
  EXPECT_EQ(Netpath(), (Ids{"tcp", "udp", "loopback"}));  // unset: the visible entries
  setenv("NETPATH", "udp:tcp", 1);
  EXPECT_EQ(Netpath(), (Ids{"udp", "tcp"}));
  // An id that is not in the table is skipped and the walk goes on to the next one.
  setenv("NETPATH", "bogus:tcp", 1);
  EXPECT_EQ(Netpath(), (Ids{"tcp"}));
  setenv("NETPATH", "", 1);
  EXPECT_EQ(Netpath(), Ids{});
  setenv("NETPATH", "udp:", 1);
  EXPECT_EQ(Netpath(), (Ids{"udp"}));
  setenv("NETPATH", "udp", 1);
  // The handle is still made here, so the result is an empty list and not "<null>".
  EXPECT_EQ(NetType("circuit_n"), Ids{});     // the path has no circuit transport
  EXPECT_EQ(NetType("datagram_n"), (Ids{"udp"}));

  NetpathHandle *h = slsetnetpath(ctx);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(slendnetpath(ctx, h), 0);
  // Successful calls need not reset errno, and the checks below all expect EINVAL. Clearing it
  // before each call keeps a value left by the previous one from satisfying the check.
  errno = 0;
  EXPECT_EQ(slendnetpath(ctx, h), -1);  // already ended
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_EQ(slendnetpath(ctx, nullptr), -1);
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_EQ(slgetnetpath(ctx, nullptr), nullptr);
  EXPECT_EQ(errno, EINVAL);
}

// The literals double each backslash for C++. The second row is a\:b:c in memory and gives a:b and
// c; the third is a\\:b, where the pair becomes one backslash and the colon still separates.
TEST_F(NetconfigTest, PathTokens) {
  struct Case {
    const char *path;
    Ids tokens;
  } cases[] = {
      {"udp:tcp", {"udp", "tcp"}},
      {"a\\:b:c", {"a:b", "c"}},          // an escaped colon belongs to the token
      {"a\\\\:b", {"a\\", "b"}},          // a backslash pair before it does not escape it
      {"x\\y:z", {"xy", "z"}},            // a single backslash is dropped
      {":a", {"", "a"}},                  // a colon at the start is never escaped
      {"a::b", {"a", "", "b"}},
      {"last", {"last"}},
  };
  for (const Case &c : cases) {
    // The tokenizer edits the text it is given, so each path is copied, terminator included, out
    // of its read-only literal.
    std::vector<char> buf(c.path, c.path + std::strlen(c.path) + 1);
    Ids got;
    char *pos = buf.data();
    for (int i = 0; i < 10 && pos != nullptr; ++i) {
      char *token = pos;
      pos = _get_next_token(token, ':');
      // The token is read only after the call, which has by then cut it off and removed its
      // escapes in place. For udp:tcp the first call leaves "udp" and returns the start of "tcp";
      // the second returns null, which ends the loop.
      got.push_back(token);
    }
    EXPECT_EQ(got, c.tokens) << c.path;
  }
}

// The text form is the four address bytes followed by the high and low byte of the port: 1025 is 4
// * 256 + 1 and ends in .4.1, while 111 ends in .0.111.
TEST_F(NetconfigTest, UniversalAddresses) {
  const NetConfig *tcp = slgetnetconfigent(ctx, "tcp");
  struct Case {
    const char *addr;
    uint16_t port;
    const char *uaddr;
  } cases[] = {
      {"10.1.2.3", 1025, "10.1.2.3.4.1"},
      {"127.0.0.1", 111, "127.0.0.1.0.111"},
      {"0.0.0.0", 0, "0.0.0.0.0.0"},
      {"255.255.255.255", 65535, "255.255.255.255.255.255"},
  };
  for (const Case &c : cases) {
    // The zeroed padding matters, because the memcmp below compares the whole structure and not
    // just family, port and address.
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_port = htons(c.port);
    inet_pton(AF_INET, c.addr, &sin.sin_addr);
    NetBuf nb{sizeof sin, sizeof sin, &sin};
    char *u = sltaddr2uaddr(ctx, tcp, &nb);
    ASSERT_NE(u, nullptr);
    EXPECT_STREQ(u, c.uaddr);
    NetBuf *back = sluaddr2taddr(ctx, tcp, u);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->len, 16u);
    EXPECT_EQ(back->maxlen, 16u);
    EXPECT_EQ(std::memcmp(back->buf, &sin, sizeof sin), 0) << c.uaddr;
    // The caller owns both results, and they are released differently: the address through
    // slnetdir_free, the string through free.
    slnetdir_free(ctx, back, ND_ADDR);
    std::free(u);
  }
  // Each number keeps its low 8 bits.
  NetBuf *wrapped = sluaddr2taddr(ctx, tcp, "266.1.2.3.4.257");
  ASSERT_NE(wrapped, nullptr);
  // In a sockaddr_in, bytes 2 and 3 hold the port in network order and the address starts at byte
  // 4. 266 keeps 266 - 256 = 10 and 257 keeps 1, so the port is 4 * 256 + 1 = 1025.
  const unsigned char *b = static_cast<const unsigned char *>(wrapped->buf);
  EXPECT_EQ(b[4], 10);
  EXPECT_EQ(b[2], 4);
  EXPECT_EQ(b[3], 1);
  slnetdir_free(ctx, wrapped, ND_ADDR);
  for (const char *bad : {"10.1.2.3.4", "10.1.2.3.4.1x", "10.1.2.3.4.1.", "", "a.1.2.3.4.1",
                          "10..2.3.4.1", "10.1.2.3.4.-1"}) {
    EXPECT_EQ(sluaddr2taddr(ctx, tcp, bad), nullptr) << bad;
  }
  sockaddr_in sin{};
  // The length of 8 is below the 16 bytes of a sockaddr_in, so the conversion is refused.
  NetBuf tooSmall{8, 8, &sin};
  EXPECT_EQ(sltaddr2uaddr(ctx, tcp, &tooSmall), nullptr);
}

TEST_F(NetconfigTest, NameToAddress) {
  const NetConfig *udp = slgetnetconfigent(ctx, "udp");
  NetDirAddressList *list = nullptr;
  // The host is valid here, so the failure can only come from the service name.
  NetDirHostService other = {"127.0.0.1", "nfs"};
  EXPECT_EQ(slnetdir_getbyname(ctx, udp, &other, &list), ND_NOSERV);
  EXPECT_STREQ(slnetdir_sperror(ctx), "No such service");

  struct Case {
    const char *host;
    int result;
    const char *addr;
  } cases[] = {
      {"127.0.0.1", ND_OK, "127.0.0.1"},
      {"localhost", ND_OK, "127.0.0.1"},
      {"\\3", ND_OK, "255.255.255.255"},
      // Neither a name nor an address: an unknown host, never broadcast.
      {"999.1.2.3", ND_NOHOST, nullptr},
      {"no-such-host.invalid", ND_NOHOST, nullptr},
  };
  for (const Case &c : cases) {
    NetDirHostService hs = {c.host, "rpcbind"};
    // Clearing the pointer drops the list freed in the previous pass, so the null check after a
    // failed lookup is meaningful.
    list = nullptr;
    EXPECT_EQ(slnetdir_getbyname(ctx, udp, &hs, &list), c.result) << c.host;
    // The result is also kept in the context, on success too, and slnetdir_sperror picks its text
    // from there.
    EXPECT_EQ(ctx->n2aErrno, c.result);
    if (c.result != ND_OK) {
      EXPECT_EQ(list, nullptr);
      EXPECT_STREQ(slnetdir_sperror(ctx), "No such hostname");
      continue;
    }
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->n_cnt, 1);
    ASSERT_EQ(list->n_addrs[0].len, 16u);
    sockaddr_in sin;
    // The buffer is untyped, so the address is copied into a real sockaddr_in before its fields
    // are read.
    std::memcpy(&sin, list->n_addrs[0].buf, sizeof sin);
    EXPECT_EQ(sin.sin_family, AF_INET);
    EXPECT_EQ(ntohs(sin.sin_port), 111);
    char text[INET_ADDRSTRLEN];
    EXPECT_STREQ(inet_ntop(AF_INET, &sin.sin_addr, text, sizeof text), c.addr);
    slnetdir_free(ctx, list, ND_ADDRLIST);
  }
  EXPECT_EQ(slnetdir_options(ctx, udp, 1, 0, nullptr), 0);
  EXPECT_EQ(slnetdir_options(ctx, udp, 2, 0, nullptr), ND_BADOPT);
  EXPECT_STREQ(slnetdir_sperror(ctx), "Unknown option");
  // Setting the stored code by hand reaches the fallback text for a value that has no message of
  // its own.
  ctx->n2aErrno = 0;
  EXPECT_STREQ(slnetdir_sperror(ctx), "Unknown error");
  EXPECT_EQ(slrpcgettp(ctx, 0), nullptr);
}

TEST_F(NetconfigTest, UnknownHostFailsClientCreation) {
  // The .invalid domain is reserved and never resolves, so the result does not depend on the local
  // name service.
  EXPECT_EQ(slclnt_create(ctx, "no-such-host.invalid", 100000, 2, "udp"), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_UNKNOWNHOST);
  // The visible type offers several transports, and the unknown host must still be the status left
  // behind after they have been considered.
  EXPECT_EQ(slclnt_create(ctx, "999.1.2.3", 100000, 2, "visible"), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_UNKNOWNHOST);
  // The address is a valid one, so the status reflects the null transport entry.
  EXPECT_EQ(slclnt_tp_create(ctx, "127.0.0.1", 1, 1, nullptr), nullptr);
  EXPECT_EQ(slrpc_createerr(ctx)->status, RPC_UNKNOWNPROTO);
}

}  // namespace
