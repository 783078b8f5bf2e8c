/*
 * The AUTH_NONE authenticator: one record per context, its credential and
 * verifier marshalled once (16 zero bytes), and operations that accept every
 * reply verifier and never ask for a retry.
 */
#include <cstring>

#include "rpc/auth.h"

using qz::rpc::XdrDestroy;
using qz::rpc::XdrGetPos;
using qz::rpc::XdrPutBytes;

namespace {

void NoneNextVerf(RpcAuth *) {}

XdrBool NoneMarshal(RpcAuth *auth, XdrStream *xdrs) {
  if (auth == nullptr) return 0;
  // The RpcAuth is the first member of the context's AUTH_NONE record.
  AuthNoneRecord *rec = reinterpret_cast<AuthNoneRecord *>(auth);
  return XdrPutBytes(xdrs, rec->marshalled, rec->marshalledLen);
}

XdrBool NoneValidate(RpcAuth *, opaque_auth *) { return 1; }
XdrBool NoneRefresh(RpcAuth *, void *) { return 0; }
void NoneDestroy(RpcAuth *) {}

const RpcAuthOps kAuthNoneOps = {NoneNextVerf, NoneMarshal, NoneValidate, NoneRefresh,
                                 NoneDestroy};

const opaque_auth kNullAuth = {AUTH_NONE, nullptr, 0};

}  // namespace

const opaque_auth *_null_auth_func(RPCState *) { return &kNullAuth; }

RpcAuth *slauthnone_create(RPCState *ctx) {
  if (ctx->authNone == nullptr) {
    ctx->authNone =
        static_cast<AuthNoneRecord *>(slrpc_mem_calloc(ctx, 1, sizeof(AuthNoneRecord)));
    if (ctx->authNone == nullptr) return nullptr;
  }
  AuthNoneRecord *rec = ctx->authNone;
  if (rec->marshalledLen == 0) {
    rec->auth.cred = *_null_auth_func(ctx);
    rec->auth.verf = *_null_auth_func(ctx);
    rec->auth.ops = &kAuthNoneOps;
    XdrStream x;
    slxdrmem_create(ctx, &x, rec->marshalled, kAuthNoneMarshalRoom, XDR_ENCODE);
    xdr_opaque_auth(&x, &rec->auth.cred);
    xdr_opaque_auth(&x, &rec->auth.verf);
    rec->marshalledLen = XdrGetPos(&x);
    XdrDestroy(&x);
  }
  return &rec->auth;
}
