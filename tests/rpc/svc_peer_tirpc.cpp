/*
 * libtirpc clients of the server-side tests (see svc_peer_tirpc.h).
 */
#include "svc_peer_tirpc.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <rpc/rpc.h>

#include <cstring>

#include "net_test_util.h"

namespace svcpeer {
namespace {

// Wraps libtirpc's TCP and UDP clients behind an opaque pointer, so tests can call a server under
// test. Client creates the handle, the call functions use it and return libtirpc's status as an
// int, and Destroy ends it. Counted bytes travel through Blob, whose null val lets the library
// allocate the result; Echo copies that out before freeing it. LastVersions reads error details
// that the handle keeps from its latest call.
struct Blob {
  u_int len = 0;
  char *val = nullptr;
};

bool_t XdrBlob(XDR *x, void *p) {
  Blob *b = static_cast<Blob *>(p);
  // The limit is 64 * 1048576 = 67108864 bytes; longer data fails to encode or decode.
  return xdr_bytes(x, &b->val, &b->len, 64u << 20);
}

xdrproc_t Proc(bool_t (*fn)(XDR *, void *)) { return reinterpret_cast<xdrproc_t>(fn); }

timeval Tv(int sec) { return timeval{sec, 0}; }

// libtirpc declares its primitives without a prototype; the cast goes
// through a plain function pointer type.
template <typename F>
xdrproc_t AnyProc(F fn) {
  return reinterpret_cast<xdrproc_t>(reinterpret_cast<void (*)()>(fn));
}

}  // namespace

void *Client(bool tcp, uint16_t port, uint32_t prog, uint32_t vers, uint32_t sendSize,
             uint32_t recvSize) {
  sockaddr_in sin = rpctest::Loopback(port);
  int sock = RPC_ANYSOCK;
  if (tcp) return clnttcp_create(&sin, prog, vers, &sock, sendSize, recvSize);
  // The interval between resends, not the total time: a call with a 10 second time-out may send
  // its request several times.
  timeval wait = {1, 0};
  if (sendSize == 0) sendSize = 8800;
  if (recvSize == 0) recvSize = 8800;
  return clntudp_bufcreate(&sin, prog, vers, wait, &sock, sendSize, recvSize);
}

void Destroy(void *client) {
  if (client != nullptr) clnt_destroy(static_cast<CLIENT *>(client));
}

int Echo(void *client, const std::vector<unsigned char> &in, std::vector<unsigned char> *out,
         int timeoutSec) {
  CLIENT *cl = static_cast<CLIENT *>(client);
  Blob arg;
  arg.len = static_cast<u_int>(in.size());
  arg.val = reinterpret_cast<char *>(const_cast<unsigned char *>(in.data()));
  Blob res;
  enum clnt_stat st = clnt_call(cl, 1, Proc(XdrBlob), reinterpret_cast<char *>(&arg),
                                Proc(XdrBlob), reinterpret_cast<char *>(&res), Tv(timeoutSec));
  if (st == RPC_SUCCESS && out != nullptr) out->assign(res.val, res.val + res.len);
  // Runs after failures too, when res may still be empty.
  clnt_freeres(cl, Proc(XdrBlob), reinterpret_cast<char *>(&res));
  return st;
}

int Call(void *client, uint32_t proc, int timeoutSec) {
  return clnt_call(static_cast<CLIENT *>(client), proc, AnyProc(xdr_void),
                   nullptr, AnyProc(xdr_void), nullptr, Tv(timeoutSec));
}

int CallInt(void *client, uint32_t proc, int32_t *out, int timeoutSec) {
  int v = 0;
  int st = clnt_call(static_cast<CLIENT *>(client), proc, AnyProc(xdr_void),
                     nullptr, AnyProc(xdr_int), reinterpret_cast<char *>(&v),
                     Tv(timeoutSec));
  // Since v starts at 0, a call that fails before decoding a result stores 0, so check the status
  // first.
  if (out != nullptr) *out = v;
  return st;
}

// The range is meaningful only right after a version mismatch, because re_vers shares a union with
// the details of other errors. Both pointers must be valid.
void LastVersions(void *client, uint32_t *low, uint32_t *high) {
  rpc_err e;
  std::memset(&e, 0, sizeof e);
  clnt_geterr(static_cast<CLIENT *>(client), &e);
  *low = static_cast<uint32_t>(e.re_vers.low);
  *high = static_cast<uint32_t>(e.re_vers.high);
}

}  // namespace svcpeer
