/*
 * Direct TCP connection to a server at a fixed port. Used instead of the port
 * mapper when the session or the server socket names a port: resolves the
 * server name with the reentrant host lookup and creates a connection-
 * oriented client handle in the calling thread's RPC context.
 */
#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

#include "rpc/clnt.h"
#include "rpc/netconfig.h"
#include "rpc/rpc_state.h"
#include "runtime/os_wrappers.h"
#include "session/session_core.h"

using qz::rpc::RpcStateIsReal;

RpcClient *ClientConnToPort(const ServerSocket *socket, QZULong32 program, QZULong32 version,
                            QZLong32 port) {
  RPCState *ctx = GetRPCStatePtr();
  if (!RpcStateIsReal(ctx) || socket == nullptr) return nullptr;
  /* A failure before the handle is made says why, as the port mapper's
   * road does: the caller reports the context's create error. */
  RpcCreateError *failure = slrpc_createerr(ctx);
  const NetConfig *nconf = slgetnetconfigent(ctx, "tcp");
  if (nconf == nullptr) {
    failure->status = failure->error.status = RPC_UNKNOWNPROTO;
    return nullptr;
  }

  hostent host;
  char work[8192];
  int error = 0;
  hostent *found = OSGetHostByName(socket->server, &host, work, sizeof work, &error);
  if (found == nullptr || found->h_addr_list == nullptr || found->h_addr_list[0] == nullptr ||
      found->h_length != 4) {
    slfreenetconfigent(ctx, nconf);
    failure->status = failure->error.status = RPC_UNKNOWNHOST;
    return nullptr;
  }
  sockaddr_in address;
  std::memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port & 0xFFFF));
  std::memcpy(&address.sin_addr, found->h_addr_list[0], 4);

  NetBuf server;
  server.maxlen = sizeof address;
  server.len = sizeof address;
  server.buf = &address;
  RpcClient *client = slclnt_tli_create(ctx, -1, nconf, &server, program, version, 0, 0);
  slfreenetconfigent(ctx, nconf);
  return client;
}
