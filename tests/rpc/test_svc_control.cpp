/*
 * Process-wide settings of the server side and the service loop: the
 * descriptor-set size of rpc_control, fixed once and before any context
 * exists (so this program sets it first), and slsvc_run ended by slsvc_exit
 * from a dispatch routine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "svc_peer_tirpc.h"
#include "svc_test_util.h"

namespace {

using namespace svctest;

TEST(SvcFdsetSize, SetOnceBeforeAnyContext) {
  int v = 4;
  ASSERT_TRUE(rpc_control(RPC_SVC_FDSET_SIZE_SET, &v));  // below 8 becomes 8
  EXPECT_EQ(rpc_fd_setsize, 8);
  v = 100;
  EXPECT_FALSE(rpc_control(RPC_SVC_FDSET_SIZE_SET, &v));
  EXPECT_EQ(rpc_fd_setsize, 8);
}

RPCState *gRunCtx = nullptr;

void ExitDispatch(ServiceRequest *rq, ServerTransport *x) {
  if (rq->rq_proc == 9) {
    qz_svc_sendreply(x, qz_xdr_void, nullptr);
    slsvc_exit(gRunCtx);
    return;
  }
  Handle(rq->rq_proc, x);
}

TEST(SvcRun, ServesUntilExitAndLogsUnknownDescriptors) {
  LogSink log;
  RPCState *ctx = slrpc_init_override(nullptr, 64, my_alloc, my_free, nullptr, nullptr, &log,
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(ctx, nullptr);
  slrpc_set_syslog(ctx, LogTo);
  EXPECT_EQ(ctx->tli->slotCount, 8);  // the size set above
  gRunCtx = ctx;
  sockaddr_in a, b;
  TransportBind ba = LoopbackBind(&a), bb = LoopbackBind(&b);
  ServerTransport *tcp = slsvc_tli_create(ctx, -1, slgetnetconfigent(ctx, "tcp"), &ba, 0, 0);
  ServerTransport *udp = slsvc_tli_create(ctx, -1, slgetnetconfigent(ctx, "udp"), &bb, 0, 0);
  ASSERT_NE(tcp, nullptr);
  ASSERT_NE(udp, nullptr);
  ASSERT_TRUE(qz_svc_reg(tcp, kProg, kLow, ExitDispatch, nullptr));
  ASSERT_TRUE(qz_svc_reg(udp, kProg, kLow, ExitDispatch, nullptr));
  slsvc_getreq_common(ctx, 7);
  EXPECT_TRUE(log.Has("svc_getreqset: No transport handle for fd 7"));

  std::atomic<bool> ended{false};
  std::thread loop([&] {
    slsvc_run(ctx);
    ended = true;
  });
  void *cl = svcpeer::Client(true, PortOf(tcp), kProg, kLow);
  ASSERT_NE(cl, nullptr);
  Bytes in(5000, 0x42), out;
  EXPECT_EQ(svcpeer::Echo(cl, in, &out), svcpeer::kSuccess);
  EXPECT_EQ(out, in);
  void *ucl = svcpeer::Client(false, PortOf(udp), kProg, kLow);
  ASSERT_NE(ucl, nullptr);
  EXPECT_EQ(svcpeer::Call(ucl, 9), svcpeer::kSuccess);
  for (int i = 0; i < 100 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(ended.load());
  if (!ended) {
    // Bounded fallback: end the loop and wake it.
    slsvc_exit(ctx);
    svcpeer::Call(ucl, kProcNull, 1);
  }
  loop.join();
  svcpeer::Destroy(cl);
  svcpeer::Destroy(ucl);
  slrpc_quit(ctx);  // releases both transports and the registry
}

TEST(SvcRun, GetreqsetServesTheDescriptorsItIsGiven) {
  RPCState *ctx = slrpc_init_override(nullptr, 64, my_alloc, my_free, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(ctx, nullptr);
  sockaddr_in a;
  TransportBind ba = LoopbackBind(&a);
  ServerTransport *udp = slsvc_tli_create(ctx, -1, slgetnetconfigent(ctx, "udp"), &ba, 0, 0);
  ASSERT_NE(udp, nullptr);
  ASSERT_TRUE(qz_svc_reg(udp, kProg, kLow, Dispatch, nullptr));
  int fd = UdpSocket();
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(SendTo(fd, PortOf(udp), CallMsg(77, kProg, kLow, kProcNull)));
  PollDescriptor pd = {udp->fd, RPC_POLLIN, 0};
  ASSERT_EQ(slpoll(ctx, &pd, 1, kWaitMs), 1);
  ASSERT_LT(udp->fd, 32);
  slsvc_getreq(ctx, 1u << udp->fd);
  Bytes rep = RecvDatagram(fd, kWaitMs);
  ASSERT_GE(rep.size(), 24u);
  EXPECT_EQ(Get32(rep, 0), 77u);
  ::close(fd);
  slrpc_quit(ctx);
}

}  // namespace
