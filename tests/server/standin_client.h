/*
 * The client side of the stand-in tests: an RPC context, a current session
 * with a server identity record and a connection, and client handles to the
 * stand-in's port.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_CLIENT_H
#define QZ_TESTS_SERVER_STANDIN_CLIENT_H

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdlib>
#include <cstring>

#include "rpc/netconfig.h"
#include "rpc/rpc_state.h"
#include "standin.h"
#include "wire/wire_test_util.h"

namespace standintest {

using wiretest::Bytes;
using wiretest::P;

class Client {
 public:
  explicit Client(uint16_t port, int clientCodeSet = 65, int serverCodeSet = 65)
      : port_(port), session_(clientCodeSet, serverCodeSet, 14) {
    ctx = slrpc_init_override(nullptr, 64, my_alloc, my_free, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr);
    SetRPCStatePtr(ctx);
    s()->currentServerId = &id;
    s()->currentConnections[0] = &conn;
    s()->callServerCode = 0;
  }
  ~Client() {
    if (handle != nullptr) handle->ops->destroy(handle);
    std::free(conn.keyState.serverToClientKeys.keyBytes);
    std::free(conn.keyState.clientToServerKeys.keyBytes);
    s()->currentServerId = nullptr;
    s()->currentConnections[0] = nullptr;
    SetRPCStatePtr(nullptr);
    slrpc_quit(ctx);
  }
  Client(const Client &) = delete;
  Client &operator=(const Client &) = delete;

  /* A fresh handle of (program, version), replacing the one held. */
  RpcClient *Connect(uint32_t prog = standin::kProgMain, uint32_t vers = 14) {
    if (handle != nullptr) handle->ops->destroy(handle);
    sockaddr_in sin = {};
    sin.sin_family = AF_INET;
    sin.sin_port = htons(port_);
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    NetBuf nb;
    nb.maxlen = nb.len = sizeof sin;
    nb.buf = &sin;
    handle = slclnt_tli_create(ctx, -1, slgetnetconfigent(ctx, "tcp"), &nb, prog, vers, 0, 0);
    s()->currentSocket->protocolVersion = vers;
    qz::session::SyncCodecProtocolVersion(s());
    return handle;
  }
  RpcError LastError() {
    RpcError e = {};
    handle->ops->geterr(handle, &e);
    return e;
  }
  SessionControlBlock *s() { return session_.get(); }

  RPCState *ctx = nullptr;
  RpcClient *handle = nullptr;
  ServerIdStruct id = {};
  ConnectionStruct conn = {};

 private:
  uint16_t port_;
  wiretest::TestSession session_;
};

}  // namespace standintest

#endif
