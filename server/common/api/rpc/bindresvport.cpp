/*
 * Reserved-port binding (ports 600 to 1023, walked round-robin from a start
 * that depends on the caller's process id) and the local host address.
 */
#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "rpc/pmap.h"

using qz::rpc::slrpc_get_a_size;

int get_myaddress(sockaddr_in *address) {
  std::memset(address, 0, sizeof *address);
  address->sin_family = AF_INET;
  address->sin_port = htons(PMAPPORT);
  char name[64];
  if (gethostname(name, sizeof name) != 0) return -1;
  name[63] = '\0';
  hostent he;
  hostent *res = nullptr;
  char work[8192];
  int herr = 0;
  if (gethostbyname_r(name, &he, work, sizeof work, &res, &herr) != 0 || res == nullptr ||
      res->h_addrtype != AF_INET || res->h_length != 4 || res->h_addr_list[0] == nullptr) {
    return -1;
  }
  std::memcpy(&address->sin_addr, res->h_addr_list[0], 4);
  return 0;
}

int qz_bindresvport(RPCState *ctx, int fd, sockaddr_in *address, uint16_t *portOut,
                    uint32_t qlen) {
  if (slgeteuid(ctx) != 0) {
    errno = EACCES;
    return -1;
  }
  int state = slt_getstate(ctx, fd);
  if (state != T_UNBND) {
    if (state == -1 && *slt_errno(ctx) == TBADF) {
      errno = EBADF;
    } else {
      errno = EISCONN;
    }
    return -1;
  }
  sockaddr_in mine;
  if (address == nullptr) {
    get_myaddress(&mine);
    address = &mine;
  } else if (address->sin_family != AF_INET) {
    errno = EPFNOSUPPORT;
    return -1;
  }
  if (ctx->nextResvPort == 0) {
    uint32_t pid = static_cast<uint32_t>(slgetpid(ctx));
    ctx->nextResvPort = static_cast<uint16_t>(pid % kResvPortCount + kResvPortLow);
  }
  TransportInfo info;
  if (slt_getinfo(ctx, fd, &info) == -1) return -1;
  TransportBind *req = static_cast<TransportBind *>(slt_alloc(ctx, fd, T_BIND, T_ADDR));
  TransportBind *ret = static_cast<TransportBind *>(slt_alloc(ctx, fd, T_BIND, T_ADDR));
  if (req == nullptr || ret == nullptr) {
    slt_free(ctx, req, T_BIND);
    slt_free(ctx, ret, T_BIND);
    errno = ENOMEM;
    return -1;
  }
  uint32_t asize = slrpc_get_a_size(info.addr);
  if (asize > sizeof(sockaddr_in) || asize == 0) asize = sizeof(sockaddr_in);
  req->addr.len = req->addr.maxlen = asize;
  req->qlen = qlen;
  int result = -1;
  errno = EADDRINUSE;
  for (int i = 0; i < kResvPortCount && errno == EADDRINUSE; ++i) {
    uint16_t port = ctx->nextResvPort;
    ctx->nextResvPort = port >= kResvPortHigh ? kResvPortLow : static_cast<uint16_t>(port + 1);
    address->sin_port = htons(port);
    std::memcpy(req->addr.buf, address, asize);
    // Connection endpoints bind with address reuse, so the reserved ports of
    // closed connections waiting out TIME_WAIT do not use up the 424 ports;
    // datagram endpoints bind without it, so no port is ever shared.
    int rc = info.servtype == T_CLTS ? slt_bindspecific(ctx, fd, req, ret, port)
                                     : slt_bind(ctx, fd, req, ret);
    if (rc == -1) continue;
    const sockaddr_in *got = static_cast<const sockaddr_in *>(ret->addr.buf);
    if (ret->addr.len == req->addr.len && got->sin_port == address->sin_port &&
        (got->sin_addr.s_addr == address->sin_addr.s_addr || got->sin_addr.s_addr == 0)) {
      if (portOut != nullptr) *portOut = got->sin_port;
      result = 0;
      break;
    }
    // Bound somewhere else: the next attempt replaces the binding.
    errno = EADDRINUSE;
  }
  slt_free(ctx, req, T_BIND);
  slt_free(ctx, ret, T_BIND);
  return result;
}
