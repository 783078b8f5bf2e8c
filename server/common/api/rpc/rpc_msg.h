/*
 * ONC RPC version 2 message headers (RFC 5531): the in-memory call and reply
 * header, their XDR codecs, and the translation of a decoded reply into the
 * error record of a call.
 *
 * Authenticator bodies are at most 400 bytes; longer bodies fail every codec.
 * A caller that decodes into a record whose body pointers are already set
 * must provide at least 400 bytes behind each; a null body pointer makes the
 * decoder allocate the body with the C allocator (released in free mode).
 */
#ifndef QZ_RPC_RPC_MSG_H
#define QZ_RPC_RPC_MSG_H

#include <cstdint>

#include "rpc/xdr/rpc_types.h"
#include "rpc/xdr/xdr.h"

constexpr uint32_t kRpcMsgVersion = 2;
constexpr uint32_t kMaxAuthBytes = 400;

/* Authentication flavours. */
constexpr int32_t AUTH_NONE = 0;

enum RpcMsgType : int32_t { CALL = 0, REPLY = 1 };
enum RpcReplyStat : int32_t { MSG_ACCEPTED = 0, MSG_DENIED = 1 };
enum RpcAcceptStat : int32_t {
  SUCCESS = 0,
  PROG_UNAVAIL = 1,
  PROG_MISMATCH = 2,
  PROC_UNAVAIL = 3,
  GARBAGE_ARGS = 4,
  SYSTEM_ERR = 5
};
enum RpcRejectStat : int32_t { RPC_MISMATCH = 0, AUTH_ERROR = 1 };

/* Opaque authenticator: flavour and counted body. */
struct opaque_auth {
  int32_t oa_flavor;
  char *oa_base;
  uint32_t oa_length;
};

struct call_body {
  uint32_t cb_rpcvers;
  uint32_t cb_prog;
  uint32_t cb_vers;
  uint32_t cb_proc;
  opaque_auth cb_cred;
  opaque_auth cb_verf;
};

struct accepted_reply {
  opaque_auth ar_verf;
  int32_t ar_stat;  /* RpcAcceptStat */
  union {
    struct {
      uint32_t low;
      uint32_t high;
    } AR_versions;
    struct {
      void *where;    /* result location */
      XdrProc proc;   /* result routine */
    } AR_results;
  } ru;
};

struct rejected_reply {
  int32_t rj_stat;  /* RpcRejectStat */
  union {
    struct {
      uint32_t low;
      uint32_t high;
    } RJ_versions;
    int32_t RJ_why;  /* auth_stat */
  } ru;
};

struct reply_body {
  int32_t rp_stat;  /* RpcReplyStat */
  union {
    accepted_reply RP_ar;
    rejected_reply RP_dr;
  } ru;
};

struct rpc_msg {
  uint32_t rm_xid;
  int32_t rm_direction;  /* RpcMsgType */
  union {
    call_body RM_cmb;
    reply_body RM_rmb;
  } ru;
};

XdrBool xdr_opaque_auth(XdrStream *xdrs, opaque_auth *ap);
XdrBool xdr_des_block(XdrStream *xdrs, unsigned char *block8);
/* Call-header template: the first five words of a call (encode only). */
XdrBool xdr_callhdr(XdrStream *xdrs, rpc_msg *msg);
/* The whole call header, through the verifier. */
XdrBool xdr_callmsg(XdrStream *xdrs, rpc_msg *msg);
XdrBool xdr_replymsg(XdrStream *xdrs, rpc_msg *msg);
XdrBool xdr_accepted_reply(XdrStream *xdrs, accepted_reply *ar);
XdrBool xdr_rejected_reply(XdrStream *xdrs, rejected_reply *rr);

namespace qz::rpc {

/* Fills the error record of a call from a decoded reply. */
void slseterr_reply(const rpc_msg *msg, RpcError *error);

}  // namespace qz::rpc

#endif
