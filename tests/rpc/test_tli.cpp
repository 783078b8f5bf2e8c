/*
 * Transport endpoints over loopback sockets: descriptor life cycle and
 * errors, TCP listen/accept/connect/transfer, connection reset, UDP unit
 * data, the poll emulation (also with socket numbers above FD_SETSIZE and
 * with sockets being served), request records and the size helpers.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "rpc/tli.h"
#include "rpc_test_util.h"

using qz::rpc::SvcServedSetAdd;
using qz::rpc::SvcServedSetClear;
using qz::rpc::slrpc_dtbsize;
using qz::rpc::slrpc_get_a_size;
using qz::rpc::slrpc_get_t_size;
using qz::rpc::slrpc_select_to_poll;
using qz::rpc::slrpc_timeval_to_msec;

namespace {

// An upper limit, not a delay: slpoll returns as soon as a socket is ready, so the full five
// seconds pass only when a test is about to fail.
constexpr int kWaitMs = 5000;  // bound of every wait for loopback traffic

// Works on endpoints by slot number, a small index into ctx->tli->slots, which is not the socket
// number; slt_getsock translates one into the other where a test needs a plain socket call. The
// helpers hand open endpoints to the caller, who closes them.
class TliTest : public rpctest::ContextTest {
 protected:
  // An endpoint bound to 127.0.0.1 on a free port; its address in `addr`.
  int BoundLoopback(const char *device, sockaddr_in *addr, uint32_t qlen = 0) {
    // Opening only reserves a slot. The socket comes with the bind below, so the endpoint has no
    // address before that. This helper returns a value, which rules out gtest's ASSERT macros,
    // hence EXPECT throughout.
    int fd = slt_open(ctx, device, 0, nullptr);
    EXPECT_GE(fd, 0);
    TransportBind *req = static_cast<TransportBind *>(slt_alloc(ctx, fd, T_BIND, T_ADDR));
    TransportBind *ret = static_cast<TransportBind *>(slt_alloc(ctx, fd, T_BIND, T_ADDR));
    // The zeroed structure leaves the port at 0, which asks the system to pick a free one. Tests
    // can then run side by side without clashing on a fixed number.
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::memcpy(req->addr.buf, &sin, sizeof sin);
    req->qlen = qlen;
    // The chosen port is known only after the bind, so it is read from the second record, ret, and
    // not from the request.
    EXPECT_EQ(slt_bind(ctx, fd, req, ret), 0);
    EXPECT_EQ(ret->addr.len, 16u);
    std::memcpy(addr, ret->addr.buf, sizeof *addr);
    EXPECT_NE(addr->sin_port, 0);
    slt_free(ctx, req, T_BIND);
    slt_free(ctx, ret, T_BIND);
    return fd;
  }

  // A connected pair over loopback TCP: client, accepted server side, and
  // the listening endpoint.
  void TcpPair(int *client, int *server, int *listener) {
    // Results go out through pointers because ASSERT macros compile only in functions returning
    // void. The order matters: the listener must listen before the client connects, and the
    // connection must be taken by slt_listen before slt_accept can hand it on.
    sockaddr_in addr;
    *listener = BoundLoopback("@tcp", &addr);
    // A poll with zero timeout finds no connection yet, but without it the connect below would be
    // refused, since a bind alone does not make the socket listen.
    PollDescriptor pd = {*listener, RPC_POLLIN, 0};
    EXPECT_EQ(slpoll(ctx, &pd, 1, 0), 0);  // starts listening
    *client = slt_open(ctx, "@tcp", 0, nullptr);
    // With a null request the client needs no particular address; the bind is there to give the
    // slot its socket.
    ASSERT_EQ(slt_bind(ctx, *client, nullptr, nullptr), 0);
    TransportCall *snd = static_cast<TransportCall *>(slt_alloc(ctx, *client, T_CALL, T_ADDR));
    TransportCall *rcv = static_cast<TransportCall *>(slt_alloc(ctx, *client, T_CALL, T_ADDR));
    std::memcpy(snd->addr.buf, &addr, sizeof addr);
    ASSERT_EQ(slt_connect(ctx, *client, snd, rcv), 0);
    EXPECT_EQ(rcv->addr.buf, snd->addr.buf);  // one shared buffer
    EXPECT_EQ(rcv->addr.len, 16u);
    // Both records point at the same address buffer after the connect. Clearing one pointer leaves
    // a single owner, so the two slt_free calls do not release the buffer twice.
    rcv->addr.buf = nullptr;
    slt_free(ctx, rcv, T_CALL);
    slt_free(ctx, snd, T_CALL);
    // A waiting connection makes the listening socket readable, so the same poll entry that
    // returned 0 before now reports one ready endpoint.
    ASSERT_EQ(slpoll(ctx, &pd, 1, kWaitMs), 1);
    EXPECT_EQ(pd.revents, 0x43);
    EXPECT_EQ(slt_look(ctx, *listener), T_LISTEN);
    TransportCall *call = static_cast<TransportCall *>(slt_alloc(ctx, *listener, T_CALL, T_ADDR));
    // Takes the connection off the socket's queue, keeps it pending in the listener's slot and
    // writes the peer's address into call.
    ASSERT_EQ(slt_listen(ctx, *listener, call), 0);
    sockaddr_in peer;
    std::memcpy(&peer, call->addr.buf, sizeof peer);
    EXPECT_EQ(peer.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    *server = slt_open(ctx, "@tcp", 0, nullptr);
    // The server endpoint was opened but not bound, so its slot has no socket and can receive the
    // pending connection's. An endpoint that already holds a socket would be refused, as
    // AcceptRefusesAResultEndpointInUse shows.
    ASSERT_EQ(slt_accept(ctx, *listener, *server, call), 0);
    slt_free(ctx, call, T_CALL);
  }
};

// Walks one slot through open, bind and unbind, then fills the whole table. The numeric checks
// depend on the order of calls, since each open takes the lowest free slot.
TEST_F(TliTest, DescriptorLifeCycleAndErrors) {
  errno = 0;
  EXPECT_EQ(slt_open(ctx, "@sctp", 0, nullptr), -1);
  EXPECT_EQ(*slt_errno(ctx), TSYSERR);
  EXPECT_EQ(errno, ENOENT);
  TransportInfo info;
  int fd = slt_open(ctx, "@udp", 0, &info);
  // The failed open before it used up no slot, so the first successful one still gets number 0.
  EXPECT_EQ(fd, 0);
  EXPECT_EQ(info.servtype, T_CLTS);
  EXPECT_EQ(info.tsdu, 10240);
  EXPECT_EQ(info.etsdu, 10240);
  EXPECT_EQ(info.addr, 16);
  EXPECT_EQ(info.options, -2);
  EXPECT_EQ(slt_getstate(ctx, fd), T_UNBND);
  // An endpoint without a socket reports a disconnect rather than "no event".
  EXPECT_EQ(slt_look(ctx, fd), T_DISCONNECT);
  EXPECT_EQ(slt_bind(ctx, fd, nullptr, nullptr), 0);
  EXPECT_EQ(slt_getstate(ctx, fd), T_IDLE);
  EXPECT_EQ(slt_sync(ctx, fd), T_IDLE);
  EXPECT_EQ(slt_stat(ctx, fd, nullptr), -1);
  // Unbinding gives up the slot as well as the socket: the next call on the same number fails with
  // TBADF instead of reporting T_UNBND.
  EXPECT_EQ(slt_unbind(ctx, fd), 0);
  EXPECT_EQ(slt_getstate(ctx, fd), -1);
  EXPECT_EQ(*slt_errno(ctx), TBADF);
  // Slot numbers run from 0 to 63, so 64 is the first one out of range; the loop below fills
  // exactly that many.
  EXPECT_EQ(slt_getsock(ctx, 64), -1);
  EXPECT_EQ(slt_close(ctx, -1), -1);

  std::vector<int> fds;
  for (int i = 0; i < 64; ++i) {
    int d = slt_open(ctx, i % 2 ? "@tcp" : "@udp", 0, nullptr);
    ASSERT_EQ(d, i);  // lowest free slot
    fds.push_back(d);
  }
  errno = 0;
  // With all 64 slots taken the next open fails through errno, although the process itself may
  // still have descriptors to spare.
  EXPECT_EQ(slt_open(ctx, "@tcp", 0, nullptr), -1);
  EXPECT_EQ(errno, EMFILE);
  EXPECT_EQ(slt_close(ctx, 5), 0);
  EXPECT_EQ(slt_open(ctx, "@tcp", 0, nullptr), 5);  // handed out again
  // The list still contains 5, so the endpoint reopened under that number is closed here too.
  for (int d : fds) slt_close(ctx, d);

  EXPECT_EQ(slt_nerr(ctx), 12);
  EXPECT_STREQ(slt_errlist(ctx)[TBADF], "Bad file descriptor");
  EXPECT_STREQ(slt_errlist(ctx)[TLOOK], "Asynchronous event occurred");
  // With 12 messages the valid indexes are 0 to 11, and this is the last of them.
  EXPECT_STREQ(slt_errlist(ctx)[11], "Buffer overflow");
}

TEST_F(TliTest, TcpTransferOverLoopback) {
  int client, server, listener;
  TcpPair(&client, &server, &listener);
  EXPECT_EQ(slt_look(ctx, client), 0);  // connected
  TransportInfo info;
  ASSERT_EQ(slt_getinfo(ctx, server, &info), 0);
  EXPECT_EQ(info.servtype, T_COTS);
  // The same floor and rounding that fix_buf_size shows in SizesAndConversions: not below 4000 and
  // a multiple of 4. The exact size is left open because it depends on the system's socket
  // buffers.
  EXPECT_GE(info.tsdu, 4000);
  EXPECT_EQ(info.tsdu % 4, 0);

  std::string msg(100000, 'q');
  EXPECT_EQ(slt_snd(ctx, client, msg.data(), 0, 0), 0);
  errno = 0;
  // A non-zero flags argument is refused with EINVAL before any data goes out; otherwise four
  // stray bytes would precede the message compared below.
  EXPECT_EQ(slt_snd(ctx, client, msg.data(), 4, 1), -1);
  EXPECT_EQ(errno, EINVAL);
  std::string got;
  // The send returns only when all 100000 bytes are handed over, and may block once the socket
  // buffers are full. It therefore runs beside the reader; on one thread the two could wait for
  // each other.
  std::thread writer([&] { EXPECT_EQ(slt_snd(ctx, client, msg.data(), 100000, 0), 100000); });
  char buf[8192];
  // TCP keeps no message boundaries, so one receive may return any part of the data. With an
  // 8192-byte buffer the message takes at least 13 rounds.
  while (got.size() < msg.size()) {
    PollDescriptor pd = {server, RPC_POLLIN, 0};
    ASSERT_EQ(slpoll(ctx, &pd, 1, kWaitMs), 1);
    // Starts at -1 so that the 0 checked below proves the receive stored a value.
    int flags = -1;
    int n = slt_rcv(ctx, server, buf, sizeof buf, &flags);
    ASSERT_GT(n, 0);
    EXPECT_EQ(flags, 0);
    got.append(buf, static_cast<size_t>(n));
  }
  writer.join();
  EXPECT_EQ(got, msg);

  NetBuf name;
  sockaddr_in sin;
  name.buf = &sin;
  name.maxlen = sizeof sin;
  ASSERT_EQ(slt_getname(ctx, listener, &name, 0), 0);
  EXPECT_EQ(name.len, 16u);
  EXPECT_EQ(sin.sin_addr.s_addr, htonl(INADDR_LOOPBACK));

  // The peer closes: a receive returns 0.
  slt_close(ctx, client);
  PollDescriptor pd = {server, RPC_POLLIN, 0};
  // End of stream counts as readable, so the poll wakes up even though no data follows.
  ASSERT_EQ(slpoll(ctx, &pd, 1, kWaitMs), 1);
  EXPECT_EQ(slt_rcv(ctx, server, buf, sizeof buf, nullptr), 0);
  slt_close(ctx, server);
  slt_close(ctx, listener);
}

// The counterpart to the orderly close in TcpTransferOverLoopback: there the receive returns 0,
// here it fails with TLOOK and slt_look names the event.
TEST_F(TliTest, ConnectionResetReportsLook) {
  int client, server, listener;
  TcpPair(&client, &server, &listener);
  // Lingering switched on with a time of zero makes close drop the connection with a reset instead
  // of the normal shutdown.
  linger lg = {1, 0};  // close with a reset
  ASSERT_EQ(setsockopt(slt_getsock(ctx, server), SOL_SOCKET, SO_LINGER, &lg, sizeof lg), 0);
  slt_close(ctx, server);
  PollDescriptor pd = {client, RPC_POLLIN, 0};
  // Waits until the reset has reached the client; a receive issued earlier could find nothing to
  // report yet.
  ASSERT_EQ(slpoll(ctx, &pd, 1, kWaitMs), 1);
  char buf[16];
  EXPECT_EQ(slt_rcv(ctx, client, buf, sizeof buf, nullptr), -1);
  EXPECT_EQ(*slt_errno(ctx), TLOOK);
  EXPECT_EQ(slt_look(ctx, client), T_DISCONNECT);
  slt_close(ctx, client);
  slt_close(ctx, listener);
}

TEST_F(TliTest, AcceptWithoutListenAndBindConflicts) {
  sockaddr_in addr;
  int listener = BoundLoopback("@tcp", &addr, 3);
  EXPECT_EQ(listenQueueLength, 3);  // taken from the first bind request
  listenQueueLength = 0;
  // Starts listening directly, where TcpPair gets the same effect through a poll. The plain
  // connect further down relies on it.
  slt_checklisten(ctx, listener);
  // A second endpoint cannot take the listening port.
  int other = slt_open(ctx, "@tcp", 0, nullptr);
  TransportBind *req = static_cast<TransportBind *>(slt_alloc(ctx, other, T_BIND, T_ADDR));
  std::memcpy(req->addr.buf, &addr, sizeof addr);
  EXPECT_EQ(slt_bindspecific(ctx, other, req, nullptr, 0), -1);
  EXPECT_EQ(*slt_errno(ctx), TSYSERR);
  EXPECT_EQ(errno, EADDRINUSE);
  EXPECT_EQ(slt_getstate(ctx, other), T_UNBND);  // open, no socket
  slt_free(ctx, req, T_BIND);
  // With nothing pending, accept takes the next connection into the result
  // descriptor.
  int raw = ::socket(AF_INET, SOCK_STREAM, 0);
  // The system completes the handshake from the listen queue, so connect returns although nobody
  // has called accept. That lets one thread play both sides.
  ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
  // No slt_listen came first, so there is no pending connection and the call accepts one itself.
  // The null record means the peer's address is not wanted.
  EXPECT_EQ(slt_accept(ctx, listener, other, nullptr), 0);
  EXPECT_EQ(slt_getstate(ctx, other), T_IDLE);
  ASSERT_EQ(::send(raw, "hi", 2, 0), 2);
  // Four zeroed bytes for a two-byte message leave a terminator behind the data, which the string
  // comparison needs.
  char buf[4] = {};
  PollDescriptor pd = {other, RPC_POLLIN, 0};
  ASSERT_EQ(slpoll(ctx, &pd, 1, kWaitMs), 1);
  EXPECT_EQ(slt_rcv(ctx, other, buf, sizeof buf, nullptr), 2);
  EXPECT_STREQ(buf, "hi");
  // The listener cannot be its own result. No connection is queued at this point, so a call that
  // waited for one before refusing would hang the test here.
  EXPECT_EQ(slt_accept(ctx, listener, listener, nullptr), -1);
  ::close(raw);
  slt_close(ctx, other);
  slt_close(ctx, listener);
}

TEST_F(TliTest, AcceptRefusesAResultEndpointInUse) {
  sockaddr_in addr;
  int listener = BoundLoopback("@tcp", &addr);
  slt_checklisten(ctx, listener);
  // This overwrites addr with the address of the second endpoint, which is why the listener's own
  // address is read back with getsockname below.
  int busy = BoundLoopback("@tcp", &addr);  // holds a socket of its own
  int busySock = slt_getsock(ctx, busy);
  sockaddr_in laddr;
  socklen_t alen = sizeof laddr;
  ASSERT_EQ(::getsockname(slt_getsock(ctx, listener), reinterpret_cast<sockaddr *>(&laddr), &alen),
            0);
  // The first connection goes pending; two spares wait in the backlog, so
  // no accept here can block.
  int raw = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr *>(&laddr), sizeof laddr), 0);
  // Moves the first connection from the queue into the listener's slot, so the accepts below have
  // to deal with a pending one.
  ASSERT_EQ(slt_listen(ctx, listener, nullptr), 0);
  int spare[2];
  for (int &fd : spare) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&laddr), sizeof laddr), 0);
  }
  // Refused because the slot already holds a socket. The next checks show that this socket was
  // neither replaced nor closed.
  EXPECT_EQ(slt_accept(ctx, listener, busy, nullptr), -1);
  EXPECT_EQ(*slt_errno(ctx), TOUTSTATE);
  EXPECT_EQ(slt_getsock(ctx, busy), busySock);
  EXPECT_EQ(::fcntl(busySock, F_GETFD), FD_CLOEXEC);  // still open
  // Opened and closed at once to get a number that is in range but names a free slot, which gives
  // TBADF rather than TOUTSTATE.
  int unused = slt_open(ctx, "@tcp", 0, nullptr);
  ASSERT_EQ(slt_close(ctx, unused), 0);
  EXPECT_EQ(slt_accept(ctx, listener, unused, nullptr), -1);
  EXPECT_EQ(*slt_errno(ctx), TBADF);
  // The connection stayed pending and goes to a proper endpoint.
  int fresh = slt_open(ctx, "@tcp", 0, nullptr);
  // The slot is the lowest free one, here the number just refused, so a refusal leaves no trace in
  // it. Only raw sends data; had a spare's connection been handed over, the poll below would time
  // out.
  ASSERT_EQ(slt_accept(ctx, listener, fresh, nullptr), 0);
  ASSERT_EQ(::send(raw, "ok", 2, 0), 2);
  char buf[4] = {};
  PollDescriptor pd = {fresh, RPC_POLLIN, 0};
  ASSERT_EQ(slpoll(ctx, &pd, 1, kWaitMs), 1);
  EXPECT_EQ(slt_rcv(ctx, fresh, buf, sizeof buf, nullptr), 2);
  ::close(raw);
  for (int fd : spare) ::close(fd);
  slt_close(ctx, fresh);
  slt_close(ctx, busy);
  slt_close(ctx, listener);
}

TEST_F(TliTest, UdpUnitData) {
  sockaddr_in aAddr, bAddr;
  int a = BoundLoopback("@udp", &aAddr);
  int b = BoundLoopback("@udp", &bAddr);
  TransportUnitData *ud = static_cast<TransportUnitData *>(slt_alloc(ctx, a, T_UNITDATA, T_ADDR));
  std::memcpy(ud->addr.buf, &bAddr, sizeof bAddr);
  char payload[] = "datagram";
  ud->udata.buf = payload;
  // The size includes the terminator, 9 bytes for "datagram", so the received text can be compared
  // as a string without adding one.
  ud->udata.len = sizeof payload;
  EXPECT_EQ(slt_sndudata(ctx, a, ud), static_cast<int>(sizeof payload));
  // The payload lives on the stack. It is detached before slt_free, which would otherwise try to
  // release it along with the record.
  ud->udata.buf = nullptr;
  slt_free(ctx, ud, T_UNITDATA);

  PollDescriptor pd = {b, RPC_POLLIN, 0};
  ASSERT_EQ(slpoll(ctx, &pd, 1, kWaitMs), 1);
  TransportUnitData *in = static_cast<TransportUnitData *>(slt_alloc(ctx, b, T_UNITDATA, T_ADDR));
  char room[64];
  in->udata.buf = room;
  in->udata.maxlen = sizeof room;
  int flags = -1;
  ASSERT_EQ(slt_rcvudata(ctx, b, in, &flags), 0);
  EXPECT_EQ(in->udata.len, sizeof payload);
  EXPECT_STREQ(room, "datagram");
  sockaddr_in from;
  std::memcpy(&from, in->addr.buf, sizeof from);
  // The receive fills in the sender's address; the port identifies endpoint a, as both endpoints
  // share the same host address.
  EXPECT_EQ(from.sin_port, aAddr.sin_port);
  // Nothing more waits: the non-blocking socket fails at once.
  EXPECT_EQ(slt_rcvudata(ctx, b, in, &flags), -1);
  EXPECT_EQ(*slt_errno(ctx), TSYSERR);
  in->udata.buf = nullptr;
  slt_free(ctx, in, T_UNITDATA);
  slt_close(ctx, a);
  slt_close(ctx, b);
}

// Ending a context closes the sockets of every endpoint still open (bound
// datagram endpoint, listener, both ends of a connection) and of connections
// taken by listen but never accepted.
TEST_F(TliTest, ContextEndClosesOpenEndpoints) {
  int client, server, listener;
  TcpPair(&client, &server, &listener);
  sockaddr_in udpAddr;
  int udp = BoundLoopback("@udp", &udpAddr);
  int lsock = slt_getsock(ctx, listener);
  sockaddr_in laddr{};
  socklen_t llen = sizeof laddr;
  ASSERT_EQ(getsockname(lsock, reinterpret_cast<sockaddr *>(&laddr), &llen), 0);
  int raw = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(raw, 0);
  ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr *>(&laddr), sizeof laddr), 0);
  PollDescriptor pd = {listener, RPC_POLLIN, 0};
  ASSERT_EQ(slpoll(ctx, &pd, 1, kWaitMs), 1);
  TransportCall *call = static_cast<TransportCall *>(slt_alloc(ctx, listener, T_CALL, T_ADDR));
  // Takes the connection off the queue without accepting it. Its socket now belongs only to the
  // listener's pending record, so ending the context has to find it there.
  ASSERT_EQ(slt_listen(ctx, listener, call), 0);  // left pending
  slt_free(ctx, call, T_CALL);
  ASSERT_NE(ctx->tli->slots[listener].pending, nullptr);
  // The socket numbers are copied out now because the slots go away with the context.
  std::vector<int> socks = {slt_getsock(ctx, client), slt_getsock(ctx, server), lsock,
                            slt_getsock(ctx, udp), ctx->tli->slots[listener].pending->sock};
  for (int s : socks) ASSERT_GE(s, 0);

  slrpc_quit(ctx);
  // The checks below expect each old number to be unused, so this call must not open descriptors:
  // the system would hand out the lowest free number, likely one of those just closed.
  ctx = slrpc_init_override(nullptr, 64, my_alloc, my_free, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr);  // for TearDown
  for (int s : socks) {
    errno = 0;
    // F_GETFD merely asks for the descriptor's flags, so it tests whether a number is open without
    // touching the socket.
    EXPECT_EQ(fcntl(s, F_GETFD), -1) << "socket " << s << " still open";
    EXPECT_EQ(errno, EBADF);
  }
  // The peer sees its connection closed.
  char byte;
  EXPECT_EQ(::recv(raw, &byte, 1, 0), 0);
  ::close(raw);
}

// In a multithreaded server one thread receives on a datagram endpoint while
// another sends on it; both transfers mark the endpoint connected, which must
// not be a data race (checked by ThreadSanitizer builds).
TEST_F(TliTest, DatagramSendAndReceiveFromTwoThreads) {
  sockaddr_in aAddr, bAddr;
  int a = BoundLoopback("@udp", &aAddr);
  int b = BoundLoopback("@udp", &bAddr);
  constexpr int kCount = 200;
  std::thread sender([&] {
    TransportUnitData ud;
    std::memset(&ud, 0, sizeof ud);
    char payload[4] = {1, 2, 3, 4};
    ud.addr.buf = &bAddr;
    ud.addr.len = ud.addr.maxlen = sizeof bAddr;
    ud.udata.buf = payload;
    ud.udata.len = ud.udata.maxlen = sizeof payload;
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(slt_sndudata(ctx, a, &ud), 4);
  });
  // A plain socket feeds `a`, which receives here while the thread above
  // sends on it.
  int sock = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(sock, 0);
  int got = 0;
  char room[16];
  TransportUnitData in;
  std::memset(&in, 0, sizeof in);
  in.udata.buf = room;
  in.udata.maxlen = sizeof room;
  // One datagram is sent, awaited and received per round, so at most one waits at a and none is
  // lost to a full queue. That is why the final count can be exact.
  for (int i = 0; i < kCount && got < kCount; ++i) {
    char one = static_cast<char>(i);
    ASSERT_EQ(::sendto(sock, &one, 1, 0, reinterpret_cast<sockaddr *>(&aAddr), sizeof aAddr), 1);
    PollDescriptor pd = {a, RPC_POLLIN, 0};
    // Leaves the loop instead of returning from the test, so the sender is still joined below.
    if (slpoll(ctx, &pd, 1, kWaitMs) != 1) break;
    int flags = 0;
    if (slt_rcvudata(ctx, a, &in, &flags) == 0) ++got;
  }
  sender.join();
  ::close(sock);
  EXPECT_EQ(got, kCount);
  EXPECT_TRUE(ctx->tli->slots[a].connected);
  slt_close(ctx, a);
  slt_close(ctx, b);
}

TEST_F(TliTest, PollSkipsEntriesWithoutSocketAndTimesOut) {
  int unbound = slt_open(ctx, "@udp", 0, nullptr);
  sockaddr_in addr;
  int quiet = BoundLoopback("@udp", &addr);
  // Three kinds of entry: an open slot without a socket, a bound but silent one, and number 60,
  // which is not open. The odd revents values are markers that show whether an entry was written.
  PollDescriptor pds[3] = {{unbound, RPC_POLLIN, 0x77}, {quiet, RPC_POLLIN, 0x55}, {60, RPC_POLLIN, 0x66}};
  EXPECT_EQ(slpoll(ctx, pds, 3, 10), 0);
  EXPECT_EQ(pds[0].revents, 0x77);
  EXPECT_EQ(pds[2].revents, 0x66);
  slt_close(ctx, unbound);
  slt_close(ctx, quiet);
}

// Socket numbers at or above FD_SETSIZE are watched safely.
TEST_F(TliTest, PollWithHighSocketNumbers) {
  sockaddr_in aAddr, bAddr;
  int a = BoundLoopback("@udp", &aAddr);
  int b = BoundLoopback("@udp", &bAddr);
  // Raise the soft descriptor limit as far as the hard limit allows.
  rlimit lim;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &lim), 0);
  // Aims at 20000 but stays within the hard limit. With a hard limit of 4096, for example, the
  // soft limit becomes 4096 and only the 1500 round below runs.
  if (lim.rlim_cur < 20000 && lim.rlim_cur < lim.rlim_max) {
    lim.rlim_cur = lim.rlim_max < 20000 ? lim.rlim_max : 20000;
    setrlimit(RLIMIT_NOFILE, &lim);
    getrlimit(RLIMIT_NOFILE, &lim);
  }
  if (lim.rlim_cur <= 1500) GTEST_SKIP() << "descriptor limit " << lim.rlim_cur;
  // 1500 lies above the usual FD_SETSIZE of 1024, 15000 still fits the library's own set of 16384
  // bits, and 18000 lies beyond that too.
  for (int high : {1500, 15000, 18000}) {
    if (static_cast<rlim_t>(high) >= lim.rlim_cur) continue;
    SCOPED_TRACE(high);
    int sock = slt_getsock(ctx, b);
    // The copy shares the bound socket, so closing the original number keeps the address and any
    // queued data. Storing the new number in the slot makes slpoll watch it.
    ASSERT_EQ(::dup2(sock, high), high);
    ::close(sock);
    ctx->tli->slots[b].sock = high;
    PollDescriptor pd[2] = {{a, RPC_POLLIN, 0}, {b, RPC_POLLIN, 0}};
    EXPECT_EQ(slpoll(ctx, pd, 2, 10), 0);
    ASSERT_EQ(::sendto(slt_getsock(ctx, a), "x", 1, 0, reinterpret_cast<sockaddr *>(&bAddr), sizeof bAddr), 1);
    ASSERT_EQ(slpoll(ctx, pd, 2, kWaitMs), 1);
    EXPECT_EQ(pd[0].revents, 0);
    EXPECT_EQ(pd[1].revents, 0x43);
    char c;
    // Empties the socket, because the next round begins by expecting a poll with nothing to
    // report.
    ASSERT_EQ(::recv(high, &c, 1, 0), 1);
  }
  slt_close(ctx, a);
  slt_close(ctx, b);
}

// A socket being served on a serving thread is not watched; the wait is cut
// to a millisecond.
TEST_F(TliTest, PollLeavesServedSocketsAlone) {
  sockaddr_in aAddr, bAddr;
  int a = BoundLoopback("@udp", &aAddr);
  int b = BoundLoopback("@udp", &bAddr);
  ASSERT_EQ(::sendto(slt_getsock(ctx, a), "x", 1, 0, reinterpret_cast<sockaddr *>(&bAddr), sizeof bAddr), 1);
  PollDescriptor pd = {b, RPC_POLLIN, 0};
  // Shows first that the datagram has arrived and would be reported, so the 0 below can only come
  // from the served mark.
  ASSERT_EQ(slpoll(ctx, &pd, 1, kWaitMs), 1);
  // The set holds socket numbers, not slot numbers.
  ASSERT_TRUE(SvcServedSetAdd(slt_getsock(ctx, b)));
  RpcThreadGlobals *g = GetRPCGlobalsPtr();
  g->serving = 1;
  pd.revents = 0x11;
  EXPECT_EQ(slpoll(ctx, &pd, 1, -1), 0);  // would wait forever if watched
  EXPECT_EQ(pd.revents, 0x11);            // time-out: entries untouched
  g->serving = 0;
  // The socket is still in the served set, yet it is reported again: the set counts only while the
  // thread's serving flag is on.
  EXPECT_EQ(slpoll(ctx, &pd, 1, kWaitMs), 1);
  // The set is not tied to a context, so it is emptied by hand; otherwise a later socket with the
  // same number would be skipped.
  SvcServedSetClear();
  slt_close(ctx, a);
  slt_close(ctx, b);
}

TEST_F(TliTest, RequestRecords) {
  EXPECT_EQ(slt_alloc(ctx, 0, 3, T_ADDR), nullptr);
  TransportCall *c = static_cast<TransportCall *>(slt_alloc(ctx, 0, T_CALL, 0));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->addr.buf, nullptr);
  EXPECT_EQ(c->addr.maxlen, 0u);
  EXPECT_EQ(slt_free(ctx, c, T_CALL), 0);
  TransportBind *bnd = static_cast<TransportBind *>(slt_alloc(ctx, 0, T_BIND, T_ADDR));
  EXPECT_EQ(bnd->addr.maxlen, 16u);
  // The length is preset to the full 16 bytes, which is why the helpers above copy an address into
  // the buffer without setting len.
  EXPECT_EQ(bnd->addr.len, 16u);
  EXPECT_EQ(bnd->qlen, 0u);
  slt_free(ctx, bnd, T_BIND);
  EXPECT_EQ(slt_free(ctx, nullptr, 9), 0);
  // No endpoint is open in this test, and these calls still report success for slot 0.
  EXPECT_EQ(slt_rcvdis(ctx, 0, nullptr) + slt_rcvrel(ctx, 0) + slt_rcvuderr(ctx, 0, nullptr) +
                slt_snddis(ctx, 0, nullptr) + slt_sndrel(ctx, 0) + slt_optmgmt(ctx, 0, nullptr, nullptr),
            0);
}

TEST(TliHelpers, SizesAndConversions) {
  struct {
    uint32_t in, want;
  } fix[] = {{0, 4000}, {99, 4000}, {100, 100}, {101, 104}, {65537, 65540}, {0xFFFFFFFFu, 0xFFFFFFFCu}};
  // Sizes under 100 become 4000, others round up to a multiple of 4, so 101 gives 104. The largest
  // input would wrap to 0 when rounded up and is cut to 0xFFFFFFFC instead.
  for (auto f : fix) EXPECT_EQ(fix_buf_size(f.in), f.want) << f.in;
  // The first argument is the wanted size, the second the transport's limit. No wish takes the
  // limit, or 8192 if there is none (-1 or 0); a wish is capped by the limit, so 20000 against
  // 16384 gives 16384. A limit of -2 gives 0.
  EXPECT_EQ(slrpc_get_t_size(0, -1), 8192u);
  EXPECT_EQ(slrpc_get_t_size(0, 0), 8192u);
  EXPECT_EQ(slrpc_get_t_size(0, 5000), 5000u);
  EXPECT_EQ(slrpc_get_t_size(4000, 16384), 4000u);
  EXPECT_EQ(slrpc_get_t_size(20000, 16384), 16384u);
  EXPECT_EQ(slrpc_get_t_size(20000, -1), 20000u);
  EXPECT_EQ(slrpc_get_t_size(0, -2), 0u);
  EXPECT_EQ(slrpc_get_a_size(-1), 1024u);
  EXPECT_EQ(slrpc_get_a_size(16), 16u);
  EXPECT_EQ(slrpc_get_a_size(-5), 0u);
  EXPECT_EQ(slrpc_dtbsize(nullptr), 64);

  std::vector<uint64_t> set(kRpcFdSetBits / 64, 0);  // exactly 16384 bits
  set[0] = 1u << 5;
  set.back() = uint64_t{1} << 63;
  std::vector<PollDescriptor> out(kRpcFdSetBits);
  // The count of 20000 exceeds the set, so the scan must stop at 16384 bits or it would read past
  // the vector. The last word has index 255, and its top bit is descriptor 255 * 64 + 63 = 16383.
  EXPECT_EQ(slrpc_select_to_poll(20000, set.data(), out.data()), 2);
  EXPECT_EQ(out[0].fd, 5);
  EXPECT_EQ(out[1].fd, 16383);
  EXPECT_EQ(out[1].events, static_cast<int16_t>(0xC3));
  // The count is exclusive: 16383 covers descriptors 0 to 16382, so only 5 is found.
  EXPECT_EQ(slrpc_select_to_poll(16383, set.data(), out.data()), 1);

  timeval tv = {2, 345999};
  // 2 seconds give 2000 and 345999 microseconds give 345, the rest being cut off. The cut goes
  // toward zero, so -1500 below yields -1 and not -2.
  EXPECT_EQ(slrpc_timeval_to_msec(&tv), 2345);
  tv = {0, -1500};
  EXPECT_EQ(slrpc_timeval_to_msec(&tv), -1);
}

}  // namespace
