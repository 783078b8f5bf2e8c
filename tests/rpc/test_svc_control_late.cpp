/*
 * The descriptor-set size cannot change once a context exists, also when
 * the context was made the way the client library makes it (with an
 * explicit slot count): a transport table sized before the change would
 * otherwise leave later descriptors unserved. A program of its own, since
 * the size is process-wide.
 */
#include <gtest/gtest.h>

#include "svc_test_util.h"

using qz::rpc::SvcXprtOf;

namespace {

using namespace svctest;

TEST(SvcFdsetSize, RefusedOnceAnOverrideContextExists) {
  RPCState *ctx = slrpc_init_override(nullptr, 64, my_alloc, my_free, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(ctx, nullptr);
  int before = rpc_fd_setsize;
  int v = 1024;
  EXPECT_FALSE(rpc_control(RPC_SVC_FDSET_SIZE_SET, &v));
  EXPECT_EQ(rpc_fd_setsize, before);
  // A datagram transport made now is still served by the table it joins.
  sockaddr_in a;
  TransportBind ba = LoopbackBind(&a);
  ServerTransport *udp = slsvc_tli_create(ctx, -1, slgetnetconfigent(ctx, "udp"), &ba, 0, 0);
  ASSERT_NE(udp, nullptr);
  EXPECT_EQ(SvcXprtOf(ctx, udp->fd), udp);
  EXPECT_TRUE((ctx->svcFdset[udp->fd / 64] >> (udp->fd % 64)) & 1u);
  slrpc_quit(ctx);
}

}  // namespace
