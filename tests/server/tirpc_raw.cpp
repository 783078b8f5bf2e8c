/*
 * libtirpc side of tirpc_raw.h.
 */
#include "tirpc_raw.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <rpc/rpc.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tirpcraw {

namespace {

struct Raw {
  const std::vector<unsigned char> *in;
  std::vector<unsigned char> *out;
};

bool_t PutRaw(XDR *xdrs, void *p) {
  auto *raw = static_cast<Raw *>(p);
  if (raw->in->empty()) return TRUE;
  return XDR_PUTBYTES(xdrs, reinterpret_cast<const char *>(raw->in->data()),
                      static_cast<u_int>(raw->in->size()));
}

bool_t GetRaw(XDR *xdrs, void *p) {
  auto *raw = static_cast<Raw *>(p);
  if (xdrs->x_op != XDR_DECODE) return TRUE;
  char word[4];
  for (int i = 0; i < (1 << 20) && XDR_GETBYTES(xdrs, word, 4); ++i) {
    raw->out->insert(raw->out->end(), word, word + 4);
  }
  return TRUE;
}

CLIENT *Make(uint16_t port, uint32_t prog, uint32_t vers) {
  sockaddr_in sin = {};
  sin.sin_family = AF_INET;
  sin.sin_port = htons(port);
  sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int sock = RPC_ANYSOCK;
  return clnttcp_create(&sin, prog, vers, &sock, 0, 0);
}

}  // namespace

int Call(uint16_t port, uint32_t prog, uint32_t vers, uint32_t proc,
         const std::vector<unsigned char> &args, std::vector<unsigned char> *reply) {
  CLIENT *cl = Make(port, prog, vers);
  if (cl == nullptr) return -1;
  Raw raw{&args, reply};
  timeval tv = {10, 0};
  int st = clnt_call(cl, proc, reinterpret_cast<xdrproc_t>(PutRaw), reinterpret_cast<caddr_t>(&raw),
                     reinterpret_cast<xdrproc_t>(GetRaw),
                     reinterpret_cast<caddr_t>(&raw), tv);
  clnt_destroy(cl);
  return st;
}

void *Open(uint16_t port, uint32_t prog, uint32_t vers) { return Make(port, prog, vers); }

int Null(void *client) {
  timeval tv = {10, 0};
  return clnt_call(static_cast<CLIENT *>(client), 0, reinterpret_cast<xdrproc_t>(xdr_void), nullptr,
                   reinterpret_cast<xdrproc_t>(xdr_void), nullptr, tv);
}

void Close(void *client) { clnt_destroy(static_cast<CLIENT *>(client)); }

}  // namespace tirpcraw
