/*
 * Authenticators of the RPC runtime: the RpcAuth record with its operation
 * table, and the AUTH_NONE flavour, of which each context keeps one record
 * made on first use and released with the context.
 */
#ifndef QZ_RPC_AUTH_H
#define QZ_RPC_AUTH_H

#include <cstdint>

#include "rpc/rpc_msg.h"
#include "rpc/rpc_state.h"
#include "rpc/xdr/xdr.h"

struct RpcAuth;

/* Operation table of an authenticator. */
struct RpcAuthOps {
  void (*nextverf)(RpcAuth *auth);
  XdrBool (*marshal)(RpcAuth *auth, XdrStream *xdrs);
  XdrBool (*validate)(RpcAuth *auth, opaque_auth *verifier);
  XdrBool (*refresh)(RpcAuth *auth, void *arg);
  void (*destroy)(RpcAuth *auth);
};

/* An authenticator: credential, verifier, session key and operations. */
struct RpcAuth {
  opaque_auth cred;
  opaque_auth verf;
  unsigned char key[8];
  const RpcAuthOps *ops;
  void *priv;
};

/* Size of the marshalled AUTH_NONE credential and verifier. */
constexpr uint32_t kAuthNoneMarshalRoom = 20;

/* The AUTH_NONE record of a context. */
struct AuthNoneRecord {
  RpcAuth auth;
  char marshalled[kAuthNoneMarshalRoom];
  uint32_t marshalledLen;  /* 0 until the form has been built */
};

/* The static authenticator record of flavour none (no body, length 0). */
const opaque_auth *_null_auth_func(RPCState *ctx);

/* The context's AUTH_NONE authenticator (shared by every caller of the
 * context); null when it cannot be allocated. */
RpcAuth *slauthnone_create(RPCState *ctx);

namespace qz::rpc {

/* Calls through the operation table. */
inline XdrBool AuthMarshal(RpcAuth *a, XdrStream *x) { return a->ops->marshal(a, x); }
inline XdrBool AuthValidate(RpcAuth *a, opaque_auth *v) { return a->ops->validate(a, v); }
inline XdrBool AuthRefresh(RpcAuth *a, void *arg) { return a->ops->refresh(a, arg); }
inline void AuthNextVerf(RpcAuth *a) { a->ops->nextverf(a); }
inline void AuthDestroy(RpcAuth *a) { a->ops->destroy(a); }

}  // namespace qz::rpc

#endif
