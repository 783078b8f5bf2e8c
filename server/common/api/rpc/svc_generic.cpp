/*
 * Creators of server transports: over a netconfig entry (slsvc_tli_create),
 * for one transport or a whole net type with registration
 * (slsvc_tp_create, slsvc_create), the socket-style creators on reserved
 * ports, and the simplified registration of single procedures (slrpc_reg)
 * with its dispatcher.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "rpc/pmap.h"
#include "rpc/svc.h"
#include "base/qz_alloc.h"

using qz::rpc::SvcDestroy;
using qz::rpc::SvcFreeArgs;
using qz::rpc::SvcGetArgs;
using qz::rpc::slrpc_endconf;
using qz::rpc::slrpc_get_a_size;
using qz::rpc::slrpc_get_t_size;
using qz::rpc::slrpc_getconf;
using qz::rpc::slrpc_getconfip;
using qz::rpc::slrpc_setconf;

namespace {

struct CreatedXprt {
  ServerTransport *xprt;
  CreatedXprt *next;
};

const char *TliErrText(RPCState *ctx) {
  int e = *slt_errno(ctx);
  return (e >= 0 && e < slt_nerr(ctx)) ? slt_errlist(ctx)[e] : "Unknown error";
}

// Dispatcher of the simplified registrations.
void Universal(ServiceRequest *req, ServerTransport *xprt) {
  RPCState *ctx = xprt->ctx;
  if (req->rq_proc == 0) {
    if (!qz_svc_sendreply(xprt, qz_xdr_void, nullptr)) {
      slrpc_syslog(ctx, 3, "svc_sendreply failed");
    }
    return;
  }
  SimpleRegistration *p = static_cast<SimpleRegistration *>(ctx->simpleRegList);
  for (; p != nullptr; p = p->p_nxt) {
    if (p->p_prognum == req->rq_prog && p->p_procnum == req->rq_proc &&
        p->p_versnum == req->rq_vers &&
        (xprt->netid == nullptr || p->p_netid == nullptr ||
         std::strcmp(xprt->netid, p->p_netid) == 0)) {
      break;
    }
  }
  if (p == nullptr) {
    slrpc_syslog(ctx, 3, "rpc: rpc_reg: never registered prog %d vers %d",
                 static_cast<int>(req->rq_prog), static_cast<int>(req->rq_vers));
    return;
  }
  std::memset(p->p_argbuf, 0, p->p_recvsz);
  if (!SvcGetArgs(xprt, p->p_inproc, p->p_argbuf)) {
    // What decoding allocated before it failed is released too.
    SvcFreeArgs(xprt, p->p_inproc, p->p_argbuf);
    qz_svcerr_decode(xprt);
    return;
  }
  char *out = p->p_progname(p->p_argbuf);
  if (out == nullptr && p->p_outproc != qz_xdr_void) {
    SvcFreeArgs(xprt, p->p_inproc, p->p_argbuf);
    return;
  }
  if (!qz_svc_sendreply(xprt, p->p_outproc, out)) {
    slrpc_syslog(ctx, 3, "rpc: rpc_reg trouble replying to prog %d vers %d",
                 static_cast<int>(req->rq_prog), static_cast<int>(req->rq_vers));
  }
  SvcFreeArgs(xprt, p->p_inproc, p->p_argbuf);
}

// slsvc_com_create: socket-style creator over the "tcp" or "udp" entry.
ServerTransport *ComCreate(RPCState *ctx, int fd, uint32_t sendsize, uint32_t recvsize,
                           const char *netid) {
  const NetConfig *nconf = slrpc_getconfip(ctx, netid);
  if (nconf == nullptr) {
    slrpc_syslog(ctx, 3, "Could not get %s transport", netid);
    return nullptr;
  }
  bool madefd = false;
  if (fd == -1) {
    fd = slt_open(ctx, nconf->device, 2, nullptr);
    if (fd == -1) {
      slrpc_syslog(ctx, 3, "svc%s_create: could not open connection", netid);
      slfreenetconfigent(ctx, nconf);
      return nullptr;
    }
    madefd = true;
  }
  uint16_t port = 0;
  sockaddr_in sin;
  std::memset(&sin, 0, sizeof sin);
  sin.sin_family = AF_INET;
  int bound = qz_bindresvport(ctx, fd, nullptr, &port, 8);
  ServerTransport *xprt = slsvc_tli_create(ctx, fd, nconf, nullptr, sendsize, recvsize);
  slfreenetconfigent(ctx, nconf);
  if (xprt == nullptr) {
    if (madefd) slt_close(ctx, fd);
    return nullptr;
  }
  if (bound == 0) {
    xprt->port = ntohs(port);
  } else if (xprt->ltaddr.buf != nullptr && xprt->ltaddr.len >= sizeof(sockaddr_in)) {
    xprt->port = ntohs(static_cast<sockaddr_in *>(xprt->ltaddr.buf)->sin_port);
  }
  return xprt;
}

}  // namespace

ServerTransport *slsvc_tli_create(RPCState *ctx, int fd, const NetConfig *nconf,
                                  const TransportBind *bindaddr, uint32_t sendsize,
                                  uint32_t recvsize) {
  bool madefd = false;
  int state;
  TransportInfo info;
  ServerTransport *xprt = nullptr;
  TransportBind *tres = nullptr;
  if (fd == -1) {
    if (nconf == nullptr) {
      slrpc_syslog(ctx, 3, "svc_tli_create: invalid netconfig");
      return nullptr;
    }
    fd = slt_open(ctx, nconf->device, 2, &info);
    if (fd == -1) {
      slrpc_syslog(ctx, 3, "svc_tli_create: could not open connection for %s", nconf->netid);
      return nullptr;
    }
    madefd = true;
    state = T_UNBND;
  } else {
    state = slt_sync(ctx, fd);
    if (state == -1) {
      slrpc_syslog(ctx, 3, "svc_tli_create: could not do t_sync: %s", TliErrText(ctx));
      return nullptr;
    }
    if (slt_getinfo(ctx, fd, &info) == -1) {
      slrpc_syslog(ctx, 3, "svc_tli_create: could not get transport information");
      return nullptr;
    }
  }
  auto fail = [&]() -> ServerTransport * {
    if (tres != nullptr) slt_free(ctx, tres, T_BIND);
    if (xprt != nullptr) {
      if (!madefd) xprt->fd = -1;  // the caller's descriptor stays open
      SvcDestroy(xprt);
    } else if (madefd) {
      slt_close(ctx, fd);
    }
    return nullptr;
  };
  tres = static_cast<TransportBind *>(slt_alloc(ctx, fd, T_BIND, T_ADDR));
  if (tres == nullptr) {
    slrpc_syslog(ctx, 3, "svc_tli_create: No memory!");
    return fail();
  }
  switch (state) {
    case T_UNBND:
      if (bindaddr != nullptr) {
        if (slt_bind(ctx, fd, bindaddr, tres) == -1) {
          slrpc_syslog(ctx, 3, "svc_tli_create: could not bind: %s", TliErrText(ctx));
          return fail();
        }
        if (bindaddr->addr.len != 0 &&
            (bindaddr->addr.len != tres->addr.len ||
             std::memcmp(bindaddr->addr.buf, tres->addr.buf, tres->addr.len) != 0)) {
          // A requested port of 0 is filled in by the system: only a
          // different address or a different fixed port is a failure.
          const sockaddr_in *want = static_cast<const sockaddr_in *>(bindaddr->addr.buf);
          const sockaddr_in *got = static_cast<const sockaddr_in *>(tres->addr.buf);
          if (bindaddr->addr.len < sizeof(sockaddr_in) || want->sin_port != 0 ||
              want->sin_addr.s_addr != got->sin_addr.s_addr) {
            slrpc_syslog(ctx, 3, "svc_tli_create: could not bind to requested address: %s",
                         TliErrText(ctx));
            return fail();
          }
        }
      } else {
        TransportBind any;
        std::memset(&any, 0, sizeof any);
        any.qlen = 8;
        if (slt_bind(ctx, fd, &any, tres) == -1) {
          slrpc_syslog(ctx, 3, "svc_tli_create: could not bind: %s", TliErrText(ctx));
          return fail();
        }
      }
      break;
    case T_IDLE:
      if (bindaddr != nullptr) {
        if (bindaddr->addr.len > tres->addr.maxlen) {
          slrpc_syslog(ctx, 3, "svc_tli_create: illegal netbuf length");
          return fail();
        }
        tres->addr.len = bindaddr->addr.len;
        std::memcpy(tres->addr.buf, bindaddr->addr.buf, bindaddr->addr.len);
      } else if (slt_getname(ctx, fd, &tres->addr, 0) == -1) {
        tres->addr.len = 0;
      }
      break;
    default:
      slrpc_syslog(ctx, 3, "svc_tli_create: connection in a wierd state (%d)", state);
      return fail();
  }
  TliTable *t = ctx->tli;
  bool connected = t != nullptr && fd < t->slotCount && t->slots[fd].connected;
  switch (info.servtype) {
    case T_COTS:
    case T_COTS_ORD:
      xprt = connected ? slsvc_fd_create(ctx, fd, sendsize, recvsize)
                       : slsvc_vc_create(ctx, fd, sendsize, recvsize);
      break;
    case T_CLTS:
      xprt = slsvc_dg_create(ctx, fd, sendsize, recvsize);
      break;
    default:
      slrpc_syslog(ctx, 3, "svc_tli_create: bad service type");
      return fail();
  }
  if (xprt == nullptr) return fail();
  // The bound address becomes the transport's local address.
  std::free(xprt->ltaddr.buf);
  xprt->ltaddr = tres->addr;
  tres->addr.buf = nullptr;
  slt_free(ctx, tres, T_BIND);
  tres = nullptr;
  uint32_t asize = slrpc_get_a_size(info.addr);
  if (asize == 0) asize = kTliAddrSize;
  if (xprt->rtaddr.buf == nullptr || xprt->rtaddr.maxlen < asize) {
    std::free(xprt->rtaddr.buf);
    xprt->rtaddr.buf = qz::Calloc(1, asize);
    if (xprt->rtaddr.buf == nullptr) {
      slrpc_syslog(ctx, 3, "svc_tli_create: No memory!");
      return fail();
    }
  }
  xprt->rtaddr.maxlen = asize;
  xprt->rtaddr.len = 0;
  if (nconf != nullptr) {
    std::free(xprt->netid);
    std::free(xprt->tp);
    xprt->netid = qz::Strdup(nconf->netid);
    xprt->tp = qz::Strdup(nconf->device);
    if (xprt->netid == nullptr || xprt->tp == nullptr) {
      slrpc_syslog(ctx, 3, "svc_tli_create: No memory!");
      return fail();
    }
  }
  return xprt;
}

ServerTransport *slsvc_tp_create(RPCState *ctx, SvcDispatchFn dispatch, uint32_t prog,
                                 uint32_t vers, const NetConfig *nconf) {
  if (nconf == nullptr) {
    slrpc_syslog(ctx, 3, "svc_tp_create: invalid netconfig structure for prog %d vers %d",
                 static_cast<int>(prog), static_cast<int>(vers));
    return nullptr;
  }
  ServerTransport *xprt = slsvc_tli_create(ctx, -1, nconf, nullptr, 0, 0);
  if (xprt == nullptr) return nullptr;
  slrpcb_unset(ctx, prog, vers, nconf);
  if (!qz_svc_reg(xprt, prog, vers, dispatch, nconf)) {
    slrpc_syslog(ctx, 3, "svc_tp_create: Could not register prog %d vers %d on %s",
                 static_cast<int>(prog), static_cast<int>(vers), nconf->netid);
    SvcDestroy(xprt);
    return nullptr;
  }
  return xprt;
}

int slsvc_create(RPCState *ctx, SvcDispatchFn dispatch, uint32_t prog, uint32_t vers,
                 const char *nettype) {
  NetTypeHandle *h = slrpc_setconf(ctx, nettype);
  if (h == nullptr) {
    slrpc_syslog(ctx, 3, "svc_create: unknown protocol");
    return 0;
  }
  int num = 0;
  const NetConfig *nconf;
  while ((nconf = slrpc_getconf(ctx, h)) != nullptr) {
    CreatedXprt *l = static_cast<CreatedXprt *>(ctx->svcCreatedList);
    for (; l != nullptr; l = l->next) {
      if (l->xprt->netid != nullptr && std::strcmp(l->xprt->netid, nconf->netid) == 0) break;
    }
    if (l != nullptr) {
      slrpcb_unset(ctx, prog, vers, nconf);
      if (qz_svc_reg(l->xprt, prog, vers, dispatch, nconf)) {
        ++num;
      } else {
        slrpc_syslog(ctx, 3, "svc_create: could not register prog %d vers %d on %s",
                     static_cast<int>(prog), static_cast<int>(vers), nconf->netid);
      }
      continue;
    }
    ServerTransport *xprt = slsvc_tp_create(ctx, dispatch, prog, vers, nconf);
    if (xprt == nullptr) continue;
    CreatedXprt *c = static_cast<CreatedXprt *>(qz::Calloc(1, sizeof(CreatedXprt)));
    if (c == nullptr) {
      slrpc_syslog(ctx, 3, "svc_create: no memory");
      SvcDestroy(xprt);
      slrpc_endconf(ctx, h);
      return 0;
    }
    c->xprt = xprt;
    c->next = static_cast<CreatedXprt *>(ctx->svcCreatedList);
    ctx->svcCreatedList = c;
    ++num;
  }
  slrpc_endconf(ctx, h);
  return num;
}

ServerTransport *slsvctcp_create(RPCState *ctx, int fd, uint32_t sendsize, uint32_t recvsize) {
  return ComCreate(ctx, fd, sendsize, recvsize, "tcp");
}

ServerTransport *slsvcudp_bufcreate(RPCState *ctx, int fd, uint32_t sendsize,
                                    uint32_t recvsize) {
  return ComCreate(ctx, fd, sendsize, recvsize, "udp");
}

ServerTransport *slsvcudp_create(RPCState *ctx, int fd) {
  return ComCreate(ctx, fd, kUdpMsgSize, kUdpMsgSize, "udp");
}

/* ---- simplified registration ---- */

int slrpc_reg(RPCState *ctx, uint32_t prog, uint32_t vers, uint32_t proc,
              SimpleServiceFn progname, XdrProc inproc, XdrProc outproc, const char *nettype) {
  if (proc == 0) {
    slrpc_syslog(ctx, 3, "%s: %s %d", "rpc_reg: ", "can't reassign procedure number %d", 0);
    return -1;
  }
  if (progname == nullptr || inproc == nullptr || outproc == nullptr) return -1;
  if (nettype == nullptr) nettype = "netpath";
  NetTypeHandle *h = slrpc_setconf(ctx, nettype);
  if (h == nullptr) {
    slrpc_syslog(ctx, 3, "%s: %s", "rpc_reg: ", "can't find appropriate transport");
    return -1;
  }
  bool done = false;
  const NetConfig *nconf;
  while ((nconf = slrpc_getconf(ctx, h)) != nullptr) {
    ServerTransport *svcxprt = nullptr;
    char *xdrbuf = nullptr;
    char *netid = nullptr;
    uint32_t recvsz = 0;
    bool made = false;
    for (SimpleRegistration *p = static_cast<SimpleRegistration *>(ctx->simpleRegList);
         p != nullptr; p = p->p_nxt) {
      if (std::strcmp(p->p_netid, nconf->netid) == 0) {
        svcxprt = p->p_transp;
        xdrbuf = p->p_argbuf;
        recvsz = p->p_recvsz;
        netid = p->p_netid;
        break;
      }
    }
    if (svcxprt == nullptr) {
      svcxprt = slsvc_tli_create(ctx, -1, nconf, nullptr, 0, 0);
      if (svcxprt == nullptr) continue;
      TransportInfo info;
      if (slt_getinfo(ctx, svcxprt->fd, &info) == -1) {
        slrpc_syslog(ctx, 3, "%s: %s", "rpc_reg: ", "t_getinfo() failed");
        SvcDestroy(svcxprt);
        continue;
      }
      recvsz = slrpc_get_t_size(0, info.tsdu);
      if (recvsz == 0) {
        slrpc_syslog(ctx, 3, "%s: %s", "rpc_reg: ", "unsupported transport size");
        SvcDestroy(svcxprt);
        continue;
      }
      xdrbuf = static_cast<char *>(qz::Malloc(recvsz));
      netid = qz::Strdup(nconf->netid);
      if (xdrbuf == nullptr || netid == nullptr) {
        slrpc_syslog(ctx, 3, "%s: %s", "rpc_reg: ", "out of memory");
        std::free(xdrbuf);
        std::free(netid);
        SvcDestroy(svcxprt);
        break;
      }
      made = true;
    }
    bool known = false;
    for (SimpleRegistration *p = static_cast<SimpleRegistration *>(ctx->simpleRegList);
         p != nullptr; p = p->p_nxt) {
      if (p->p_prognum == prog && p->p_versnum == vers &&
          std::strcmp(p->p_netid, netid) == 0) {
        known = true;
        break;
      }
    }
    if (!known) slrpcb_unset(ctx, prog, vers, nconf);
    auto undo = [&] {
      if (made) {
        std::free(xdrbuf);
        std::free(netid);
        SvcDestroy(svcxprt);
      }
    };
    if (!qz_svc_reg(svcxprt, prog, vers, Universal, nconf)) {
      slrpc_syslog(ctx, 3, "%s couldn't register prog %d vers %d for %s", "rpc_reg: ",
                   static_cast<int>(prog), static_cast<int>(vers), nconf->netid);
      undo();
      continue;
    }
    SimpleRegistration *r =
        static_cast<SimpleRegistration *>(qz::Calloc(1, sizeof(SimpleRegistration)));
    if (r == nullptr) {
      slrpc_syslog(ctx, 3, "%s: %s", "rpc_reg: ", "out of memory");
      undo();
      break;
    }
    r->p_progname = progname;
    r->p_prognum = prog;
    r->p_versnum = vers;
    r->p_procnum = proc;
    r->p_inproc = inproc;
    r->p_outproc = outproc;
    r->p_transp = svcxprt;
    r->p_netid = made ? netid : qz::Strdup(netid);
    r->p_argbuf = made ? xdrbuf : nullptr;
    r->p_recvsz = recvsz;
    if (!made) {
      // The buffer stays with the first registration of the transport.
      r->p_argbuf = static_cast<char *>(qz::Malloc(recvsz));
    }
    if (r->p_netid == nullptr || r->p_argbuf == nullptr) {
      slrpc_syslog(ctx, 3, "%s: %s", "rpc_reg: ", "out of memory");
      if (!made) {
        std::free(r->p_netid);
        std::free(r->p_argbuf);
      }
      std::free(r);
      undo();
      break;
    }
    r->p_nxt = static_cast<SimpleRegistration *>(ctx->simpleRegList);
    ctx->simpleRegList = r;
    done = true;
  }
  slrpc_endconf(ctx, h);
  if (!done) {
    slrpc_syslog(ctx, 3, "%s cant find suitable transport for %s", "rpc_reg: ", nettype);
    return -1;
  }
  return 0;
}
