/*
 * The built-in transport table and its walks, net types, the NETPATH walk,
 * name-to-address translation of the rpcbind service and universal
 * addresses.
 */
#include "rpc/netconfig.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "base/qz_alloc.h"
#include "base/qz_lock.h"

namespace {

const NetConfig kTable[] = {
    {"tcp", NC_TPI_COTS, NC_VISIBLE, "inet", "tcp", "@tcp"},
    {"udp", NC_TPI_CLTS, NC_VISIBLE, "inet", "udp", "@udp"},
    {"loopback", NC_TPI_CLTS, NC_VISIBLE, "loopback", "udp", "@udp"},
};
constexpr int32_t kTableSize = 3;

struct NetTypeName {
  const char *name;
  int32_t type;
};
const NetTypeName kNetTypes[] = {
    {"netpath", kRpcNetTypeNetpath},     {"visible", kRpcNetTypeVisible},
    {"circuit_v", kRpcNetTypeCircuitV}, {"datagram_v", kRpcNetTypeDatagramV},
    {"circuit_n", kRpcNetTypeCircuitN}, {"datagram_n", kRpcNetTypeDatagramN},
    {"tcp", kRpcNetTypeTcp},             {"udp", kRpcNetTypeUdp},
};

// Live NETPATH walks: an ended or foreign handle is recognised without
// reading its memory.
pthread_mutex_t gNetpathLock = PTHREAD_MUTEX_INITIALIZER;
std::set<const NetpathHandle *> &LiveNetpaths() {
  static std::set<const NetpathHandle *> live;
  return live;
}

bool ValidNetpath(const NetpathHandle *h) {
  if (h == nullptr) return false;
  qz::LockGuard lock(&gNetpathLock);
  return LiveNetpaths().count(h) != 0 && h->valid == kNetpathValid;
}

bool IsCircuit(const NetConfig *n) {
  return n->semantics == NC_TPI_COTS || n->semantics == NC_TPI_COTS_ORD;
}

bool Suits(int32_t type, const NetConfig *n) {
  bool visible = (n->flags & NC_VISIBLE) != 0;
  switch (type) {
    case kRpcNetTypeVisible: return visible;
    case kRpcNetTypeCircuitV: return visible && IsCircuit(n);
    case kRpcNetTypeCircuitN: return IsCircuit(n);
    case kRpcNetTypeDatagramV: return visible && n->semantics == NC_TPI_CLTS;
    case kRpcNetTypeDatagramN: return n->semantics == NC_TPI_CLTS;
    case kRpcNetTypeTcp:
      return IsCircuit(n) && std::strcmp(n->protofmly, "inet") == 0 &&
             std::strcmp(n->proto, "tcp") == 0;
    case kRpcNetTypeUdp:
      return n->semantics == NC_TPI_CLTS && std::strcmp(n->protofmly, "inet") == 0 &&
             std::strcmp(n->proto, "udp") == 0;
    default: return true;
  }
}

}  // namespace

/* ---- constant texts ---- */

const char *slNETPATH() { return "NETPATH"; }
const char *slNC_INET() { return "inet"; }
const char *slNC_TCP() { return "tcp"; }
const char *slNC_UDP() { return "udp"; }
const char *slNC_LOOPBACK() { return "loopback"; }
const char *slNC_DEV_UDP() { return "@udp"; }
const char *slNC_DEV_TCP() { return "@tcp"; }

/* ---- the table ---- */

NetConfigWalk *slsetnetconfig(RPCState *) {
  return static_cast<NetConfigWalk *>(qz::Calloc(1, sizeof(NetConfigWalk)));
}

const NetConfig *slgetnetconfig(RPCState *, NetConfigWalk *handle) {
  if (handle == nullptr || handle->next < 0 || handle->next >= kTableSize) return nullptr;
  return &kTable[handle->next++];
}

int slendnetconfig(RPCState *, NetConfigWalk *handle) {
  std::free(handle);
  return 0;
}

const NetConfig *slgetnetconfigent(RPCState *, const char *netid) {
  if (netid == nullptr) return nullptr;
  for (const NetConfig &n : kTable) {
    if (std::strcmp(n.netid, netid) == 0) return &n;
  }
  return nullptr;
}

void slfreenetconfigent(RPCState *, const NetConfig *) {}

namespace qz::rpc {

int32_t slrpc_nettype(const char *name) {
  if (name == nullptr || name[0] == '\0') return kRpcNetTypeNetpath;
  for (const NetTypeName &t : kNetTypes) {
    if (strcasecmp(t.name, name) == 0) return t.type;
  }
  return kRpcNetTypeNone;
}

NetTypeHandle *slrpc_setconf(RPCState *ctx, const char *nettype) {
  NetTypeHandle *h = static_cast<NetTypeHandle *>(qz::Calloc(1, sizeof(NetTypeHandle)));
  if (h == nullptr) return nullptr;
  h->nettype = slrpc_nettype(nettype);
  switch (h->nettype) {
    case kRpcNetTypeNetpath:
    case kRpcNetTypeCircuitN:
    case kRpcNetTypeDatagramN:
      h->walk = slsetnetpath(ctx);
      h->netpath = 1;
      break;
    case kRpcNetTypeVisible:
    case kRpcNetTypeCircuitV:
    case kRpcNetTypeDatagramV:
    case kRpcNetTypeTcp:
    case kRpcNetTypeUdp:
      h->walk = slsetnetconfig(ctx);
      h->netpath = 0;
      break;
    default:
      break;
  }
  if (h->walk == nullptr) {
    std::free(h);
    return nullptr;
  }
  return h;
}

const NetConfig *slrpc_getconf(RPCState *ctx, NetTypeHandle *h) {
  if (h == nullptr) return nullptr;
  for (;;) {
    const NetConfig *n =
        h->netpath ? slgetnetpath(ctx, static_cast<NetpathHandle *>(h->walk))
                   : slgetnetconfig(ctx, static_cast<NetConfigWalk *>(h->walk));
    if (n == nullptr) return nullptr;
    if (n->semantics != NC_TPI_CLTS && !IsCircuit(n)) continue;
    if (Suits(h->nettype, n)) return n;
  }
}

void slrpc_endconf(RPCState *ctx, NetTypeHandle *h) {
  if (h == nullptr) return;
  if (h->netpath) {
    slendnetpath(ctx, static_cast<NetpathHandle *>(h->walk));
  } else {
    slendnetconfig(ctx, static_cast<NetConfigWalk *>(h->walk));
  }
  std::free(h);
}

const NetConfig *slrpc_getconfip(RPCState *ctx, const char *proto) {
  if (ctx->udpNetid == nullptr && ctx->tcpNetid == nullptr) {
    NetConfigWalk *w = slsetnetconfig(ctx);
    if (w == nullptr) return nullptr;
    const NetConfig *n;
    while ((n = slgetnetconfig(ctx, w)) != nullptr) {
      if (std::strcmp(n->protofmly, "inet") != 0) continue;
      if (std::strcmp(n->proto, "tcp") == 0 && ctx->tcpNetid == nullptr) {
        ctx->tcpNetid = qz::Strdup(n->netid);
      } else if (std::strcmp(n->proto, "udp") == 0 && ctx->udpNetid == nullptr) {
        ctx->udpNetid = qz::Strdup(n->netid);
      }
    }
    slendnetconfig(ctx, w);
  }
  const char *netid;
  if (proto != nullptr && std::strcmp(proto, "udp") == 0) {
    netid = ctx->udpNetid;
  } else if (proto != nullptr && std::strcmp(proto, "tcp") == 0) {
    netid = ctx->tcpNetid;
  } else {
    return nullptr;
  }
  if (netid == nullptr || netid[0] == '\0') return nullptr;
  return slgetnetconfigent(ctx, netid);
}

}  // namespace qz::rpc

/* ---- name-to-address ---- */

int slnetdir_getbyname(RPCState *ctx, const NetConfig *, const NetDirHostService *hs,
                       NetDirAddressList **out) {
  if (out != nullptr) *out = nullptr;
  if (hs == nullptr || hs->h_serv == nullptr || std::strcmp(hs->h_serv, "rpcbind") != 0) {
    ctx->n2aErrno = ND_NOSERV;
    return ND_NOSERV;
  }
  if (hs->h_host == nullptr || out == nullptr) {
    ctx->n2aErrno = ND_NOHOST;
    return ND_NOHOST;
  }
  sockaddr_in sin;
  std::memset(&sin, 0, sizeof sin);
  sin.sin_family = AF_INET;
  sin.sin_port = htons(111);
  if (std::strcmp(hs->h_host, "\\3") == 0) {
    sin.sin_addr.s_addr = htonl(INADDR_BROADCAST);
  } else {
    hostent he;
    hostent *found = nullptr;
    int herr = 0;
    char *work = static_cast<char *>(qz::Malloc(8192));
    if (work == nullptr) {
      ctx->n2aErrno = ND_NOHOST;
      return ND_NOHOST;
    }
    bool ok = gethostbyname_r(hs->h_host, &he, work, 8192, &found, &herr) == 0 &&
              found != nullptr && found->h_addrtype == AF_INET && found->h_length == 4 &&
              found->h_addr_list[0] != nullptr;
    if (ok) std::memcpy(&sin.sin_addr, found->h_addr_list[0], 4);
    std::free(work);
    // A dotted address that the resolver did not take is read directly; a
    // text that is neither a known name nor an address is an unknown host
    // (never the broadcast address).
    if (!ok && !(hs->h_host[0] >= '0' && hs->h_host[0] <= '9' &&
                 inet_pton(AF_INET, hs->h_host, &sin.sin_addr) == 1)) {
      ctx->n2aErrno = ND_NOHOST;
      return ND_NOHOST;
    }
  }
  size_t bytes = sizeof(NetDirAddressList) + sizeof(NetBuf) + sizeof sin;
  char *block = static_cast<char *>(qz::Calloc(1, bytes));
  if (block == nullptr) {
    ctx->n2aErrno = ND_NOHOST;
    return ND_NOHOST;
  }
  NetDirAddressList *list = reinterpret_cast<NetDirAddressList *>(block);
  NetBuf *nb = reinterpret_cast<NetBuf *>(block + sizeof(NetDirAddressList));
  char *addr = block + sizeof(NetDirAddressList) + sizeof(NetBuf);
  std::memcpy(addr, &sin, sizeof sin);
  nb->maxlen = nb->len = sizeof sin;
  nb->buf = addr;
  list->n_cnt = 1;
  list->n_addrs = nb;
  *out = list;
  ctx->n2aErrno = ND_OK;
  return ND_OK;
}

char *sltaddr2uaddr(RPCState *, const NetConfig *, const NetBuf *addr) {
  if (addr == nullptr || addr->buf == nullptr || addr->maxlen < 16 || addr->len < 8) {
    return nullptr;
  }
  const unsigned char *b = static_cast<const unsigned char *>(addr->buf);
  char text[24];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u.%u.%u", b[4], b[5], b[6], b[7], b[2], b[3]);
  return qz::Strdup(text);
}

NetBuf *sluaddr2taddr(RPCState *, const NetConfig *, const char *uaddr) {
  if (uaddr == nullptr) return nullptr;
  unsigned char part[6];
  const char *p = uaddr;
  for (int i = 0; i < 6; ++i) {
    if (*p < '0' || *p > '9') return nullptr;
    uint32_t v = 0;
    while (*p >= '0' && *p <= '9') v = v * 10u + static_cast<uint32_t>(*p++ - '0');
    part[i] = static_cast<unsigned char>(v & 0xFFu);
    if (i < 5) {
      if (*p != '.') return nullptr;
      ++p;
    } else if (*p != '\0') {
      return nullptr;
    }
  }
  char *block = static_cast<char *>(qz::Calloc(1, sizeof(NetBuf) + sizeof(sockaddr_in)));
  if (block == nullptr) return nullptr;
  NetBuf *nb = reinterpret_cast<NetBuf *>(block);
  unsigned char *sa = reinterpret_cast<unsigned char *>(block + sizeof(NetBuf));
  sockaddr_in sin;
  std::memset(&sin, 0, sizeof sin);
  sin.sin_family = AF_INET;
  std::memcpy(sa, &sin, sizeof sin);
  sa[2] = part[4];
  sa[3] = part[5];
  sa[4] = part[0];
  sa[5] = part[1];
  sa[6] = part[2];
  sa[7] = part[3];
  nb->maxlen = nb->len = sizeof sin;
  nb->buf = sa;
  return nb;
}

void slnetdir_free(RPCState *, void *block, int) { std::free(block); }

const char *slnetdir_sperror(RPCState *ctx) {
  switch (ctx->n2aErrno) {
    case ND_NOHOST: return "No such hostname";
    case ND_NOSERV: return "No such service";
    case ND_BADOPT: return "Unknown option";
    default: return "Unknown error";
  }
}

int slnetdir_options(RPCState *ctx, const NetConfig *, int option, int, void *) {
  if (option == 1) return 0;
  ctx->n2aErrno = ND_BADOPT;
  return ND_BADOPT;
}

/* ---- network-selection path ---- */

char *_get_next_token(char *start, int delim) {
  char *searchFrom = start;
  char *tail = start;  // part after the last escaped delimiter
  for (;;) {
    char *c = std::strchr(searchFrom, delim);
    if (c == nullptr) return nullptr;
    bool escaped = c > start && c[-1] == '\\' && !(c - 1 > start && c[-2] == '\\');
    if (escaped) {
      std::memmove(c - 1, c, std::strlen(c) + 1);  // drops the backslash
      searchFrom = c;                               // after the delimiter
      tail = c;
      continue;
    }
    *c = '\0';
    char *out = tail;
    for (char *in = tail; *in != '\0';) {
      if (*in == '\\') {
        if (in[1] == '\\') {
          *out++ = '\\';
          in += 2;
        } else {
          ++in;  // a single backslash is dropped; the next character stays
          if (*in != '\0') *out++ = *in++;
        }
      } else {
        *out++ = *in++;
      }
    }
    *out = '\0';
    return c + 1;
  }
}

NetpathHandle *slsetnetpath(RPCState *ctx) {
  NetpathHandle *h = static_cast<NetpathHandle *>(qz::Calloc(1, sizeof(NetpathHandle)));
  if (h == nullptr) return nullptr;
  h->db = slsetnetconfig(ctx);
  if (h->db == nullptr) {
    std::free(h);
    return nullptr;
  }
  h->valid = kNetpathValid;
  h->chain = nullptr;
  const char *env = std::getenv("NETPATH");
  if (env != nullptr) {
    slendnetconfig(ctx, h->db);
    h->db = nullptr;
    h->path = qz::Strdup(env);
    if (h->path == nullptr) {
      std::free(h);
      return nullptr;
    }
  }
  h->position = h->path;
  {
    qz::LockGuard lock(&gNetpathLock);
    try {
      LiveNetpaths().insert(h);
    } catch (...) {
      std::free(h->path);
      if (h->db != nullptr) slendnetconfig(ctx, h->db);
      std::free(h);
      return nullptr;
    }
  }
  return h;
}

const NetConfig *slgetnetpath(RPCState *ctx, NetpathHandle *h) {
  if (!ValidNetpath(h)) {
    errno = EINVAL;
    return nullptr;
  }
  if (h->path == nullptr) {
    if (h->db == nullptr) {
      h->db = slsetnetconfig(ctx);
      if (h->db == nullptr) return nullptr;
    }
    const NetConfig *n;
    while ((n = slgetnetconfig(ctx, h->db)) != nullptr) {
      if (n->flags & NC_VISIBLE) return n;
    }
    return nullptr;
  }
  while (h->position != nullptr && *h->position != '\0') {
    char *token = h->position;
    h->position = _get_next_token(token, ':');
    const NetConfig *n = slgetnetconfigent(ctx, token);
    if (n == nullptr) continue;
    NetpathChain *link = static_cast<NetpathChain *>(qz::Malloc(sizeof(NetpathChain)));
    if (link != nullptr) {
      link->nconf = n;
      link->next = nullptr;
      NetpathChain **tail = &h->chain;
      while (*tail != nullptr) tail = &(*tail)->next;
      *tail = link;
    }
    return n;
  }
  return nullptr;
}

int slendnetpath(RPCState *ctx, NetpathHandle *h) {
  if (!ValidNetpath(h)) {
    errno = EINVAL;
    return -1;
  }
  {
    qz::LockGuard lock(&gNetpathLock);
    LiveNetpaths().erase(h);
  }
  if (h->db != nullptr) slendnetconfig(ctx, h->db);
  std::free(h->path);
  NetpathChain *c = h->chain;
  while (c != nullptr) {
    NetpathChain *next = c->next;
    slfreenetconfigent(ctx, c->nconf);
    std::free(c);
    c = next;
  }
  h->valid = 0;
  std::free(h);
  return 0;
}
