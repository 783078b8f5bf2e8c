/*
 * Codecs of the ONC RPC version 2 call and reply headers (RFC 5531) and the
 * mapping of a decoded reply to a call's error record.
 *
 * When the stream grants an inline region, header words are written or read
 * there directly; otherwise field by field. Both paths give the same bytes.
 */
#include "rpc/rpc_msg.h"

#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"

using qz::rpc::XdrGetBE32;
using qz::rpc::XdrInline;
using qz::rpc::XdrPutBE32;
using qz::rpc::XdrRoundUp;

namespace {

// Writes a body and its zero padding into an inline region; returns the
// position after it.
char *PutBody(char *at, const opaque_auth &a) {
  if (a.oa_length != 0) std::memcpy(at, a.oa_base, a.oa_length);
  uint32_t padded = XdrRoundUp(a.oa_length);
  std::memset(at + a.oa_length, 0, padded - a.oa_length);
  return at + padded;
}

// Decodes an authenticator body of `len` bytes (len <= 400) into the
// record's storage, allocating it when the pointer is null.
XdrBool GetBody(XdrStream *xdrs, opaque_auth *a) {
  uint32_t len = a->oa_length;
  if (len == 0) return 1;
  if (a->oa_base == nullptr) {
    a->oa_base = static_cast<char *>(qz::Malloc(len));
    if (a->oa_base == nullptr) return 0;
  }
  char *in = XdrInline(xdrs, XdrRoundUp(len));
  if (in != nullptr) {
    std::memcpy(a->oa_base, in, len);
    return 1;
  }
  return qz_xdr_opaque(xdrs, a->oa_base, len);
}

// Flavour and length of an authenticator (inline when granted), then its
// body.
XdrBool GetAuth(XdrStream *xdrs, opaque_auth *a) {
  char *in = XdrInline(xdrs, 8);
  if (in != nullptr) {
    a->oa_flavor = static_cast<int32_t>(XdrGetBE32(in));
    a->oa_length = XdrGetBE32(in + 4);
  } else if (!qz_xdr_enum(xdrs, &a->oa_flavor) || !qz_xdr_u_int(xdrs, &a->oa_length)) {
    return 0;
  }
  if (a->oa_length > kMaxAuthBytes) return 0;
  return GetBody(xdrs, a);
}

XdrBool AcceptedTail(XdrStream *xdrs, accepted_reply *ar) {
  switch (ar->ar_stat) {
    case SUCCESS:
      if (ar->ru.AR_results.proc == nullptr) return 1;
      return ar->ru.AR_results.proc(xdrs, ar->ru.AR_results.where);
    case PROG_MISMATCH:
      return qz_xdr_u_int(xdrs, &ar->ru.AR_versions.low) &&
             qz_xdr_u_int(xdrs, &ar->ru.AR_versions.high);
    default:
      return 1;
  }
}

XdrBool AcceptedProc(XdrStream *xdrs, void *ar) {
  return xdr_accepted_reply(xdrs, static_cast<accepted_reply *>(ar));
}
XdrBool RejectedProc(XdrStream *xdrs, void *rr) {
  return xdr_rejected_reply(xdrs, static_cast<rejected_reply *>(rr));
}

const XdrDiscrim kReplyArms[] = {
    {MSG_ACCEPTED, AcceptedProc},
    {MSG_DENIED, RejectedProc},
    {0, nullptr},
};

}  // namespace

XdrBool xdr_opaque_auth(XdrStream *xdrs, opaque_auth *ap) {
  if (!qz_xdr_enum(xdrs, &ap->oa_flavor)) return 0;
  return qz_xdr_bytes(xdrs, &ap->oa_base, &ap->oa_length, kMaxAuthBytes);
}

XdrBool xdr_des_block(XdrStream *xdrs, unsigned char *block8) {
  return qz_xdr_opaque(xdrs, reinterpret_cast<char *>(block8), 8);
}

XdrBool xdr_callhdr(XdrStream *xdrs, rpc_msg *msg) {
  msg->rm_direction = CALL;
  msg->ru.RM_cmb.cb_rpcvers = kRpcMsgVersion;
  if (xdrs->op != XDR_ENCODE) return 0;
  return qz_xdr_u_int(xdrs, &msg->rm_xid) && qz_xdr_enum(xdrs, &msg->rm_direction) &&
         qz_xdr_u_int(xdrs, &msg->ru.RM_cmb.cb_rpcvers) &&
         qz_xdr_u_int(xdrs, &msg->ru.RM_cmb.cb_prog) &&
         qz_xdr_u_int(xdrs, &msg->ru.RM_cmb.cb_vers);
}

XdrBool xdr_callmsg(XdrStream *xdrs, rpc_msg *msg) {
  call_body &cb = msg->ru.RM_cmb;
  if (xdrs->op == XDR_ENCODE) {
    if (cb.cb_cred.oa_length > kMaxAuthBytes || cb.cb_verf.oa_length > kMaxAuthBytes) return 0;
    if (msg->rm_direction != CALL || cb.cb_rpcvers != kRpcMsgVersion) return 0;
    uint32_t need = 40 + XdrRoundUp(cb.cb_cred.oa_length) + XdrRoundUp(cb.cb_verf.oa_length);
    char *buf = XdrInline(xdrs, need);
    if (buf != nullptr) {
      const uint32_t words[8] = {msg->rm_xid,
                                 static_cast<uint32_t>(msg->rm_direction),
                                 cb.cb_rpcvers,
                                 cb.cb_prog,
                                 cb.cb_vers,
                                 cb.cb_proc,
                                 static_cast<uint32_t>(cb.cb_cred.oa_flavor),
                                 cb.cb_cred.oa_length};
      for (uint32_t w : words) {
        XdrPutBE32(buf, w);
        buf += 4;
      }
      buf = PutBody(buf, cb.cb_cred);
      XdrPutBE32(buf, static_cast<uint32_t>(cb.cb_verf.oa_flavor));
      XdrPutBE32(buf + 4, cb.cb_verf.oa_length);
      PutBody(buf + 8, cb.cb_verf);
      return 1;
    }
  }
  if (xdrs->op == XDR_DECODE) {
    char *buf = XdrInline(xdrs, 32);
    if (buf != nullptr) {
      msg->rm_xid = XdrGetBE32(buf);
      msg->rm_direction = static_cast<int32_t>(XdrGetBE32(buf + 4));
      if (msg->rm_direction != CALL) return 0;
      cb.cb_rpcvers = XdrGetBE32(buf + 8);
      if (cb.cb_rpcvers != kRpcMsgVersion) return 0;
      cb.cb_prog = XdrGetBE32(buf + 12);
      cb.cb_vers = XdrGetBE32(buf + 16);
      cb.cb_proc = XdrGetBE32(buf + 20);
      cb.cb_cred.oa_flavor = static_cast<int32_t>(XdrGetBE32(buf + 24));
      cb.cb_cred.oa_length = XdrGetBE32(buf + 28);
      if (cb.cb_cred.oa_length > kMaxAuthBytes) return 0;
      if (!GetBody(xdrs, &cb.cb_cred)) return 0;
      return GetAuth(xdrs, &cb.cb_verf);
    }
  }
  if (!qz_xdr_u_int(xdrs, &msg->rm_xid) || !qz_xdr_enum(xdrs, &msg->rm_direction)) return 0;
  if (msg->rm_direction != CALL) return 0;
  if (!qz_xdr_u_int(xdrs, &cb.cb_rpcvers) || cb.cb_rpcvers != kRpcMsgVersion) return 0;
  return qz_xdr_u_int(xdrs, &cb.cb_prog) && qz_xdr_u_int(xdrs, &cb.cb_vers) &&
         qz_xdr_u_int(xdrs, &cb.cb_proc) && xdr_opaque_auth(xdrs, &cb.cb_cred) &&
         xdr_opaque_auth(xdrs, &cb.cb_verf);
}

XdrBool xdr_accepted_reply(XdrStream *xdrs, accepted_reply *ar) {
  if (!xdr_opaque_auth(xdrs, &ar->ar_verf) || !qz_xdr_enum(xdrs, &ar->ar_stat)) return 0;
  return AcceptedTail(xdrs, ar);
}

XdrBool xdr_rejected_reply(XdrStream *xdrs, rejected_reply *rr) {
  if (!qz_xdr_enum(xdrs, &rr->rj_stat)) return 0;
  switch (rr->rj_stat) {
    case RPC_MISMATCH:
      return qz_xdr_u_int(xdrs, &rr->ru.RJ_versions.low) &&
             qz_xdr_u_int(xdrs, &rr->ru.RJ_versions.high);
    case AUTH_ERROR:
      return qz_xdr_enum(xdrs, &rr->ru.RJ_why);
    default:
      return 0;
  }
}

XdrBool xdr_replymsg(XdrStream *xdrs, rpc_msg *msg) {
  reply_body &rb = msg->ru.RM_rmb;
  if (xdrs->op == XDR_ENCODE && rb.rp_stat == MSG_ACCEPTED &&
      rb.ru.RP_ar.ar_verf.oa_length <= kMaxAuthBytes) {
    accepted_reply &ar = rb.ru.RP_ar;
    char *buf = XdrInline(xdrs, 24 + XdrRoundUp(ar.ar_verf.oa_length));
    if (buf != nullptr) {
      XdrPutBE32(buf, msg->rm_xid);
      XdrPutBE32(buf + 4, static_cast<uint32_t>(msg->rm_direction));
      XdrPutBE32(buf + 8, static_cast<uint32_t>(rb.rp_stat));
      XdrPutBE32(buf + 12, static_cast<uint32_t>(ar.ar_verf.oa_flavor));
      XdrPutBE32(buf + 16, ar.ar_verf.oa_length);
      buf = PutBody(buf + 20, ar.ar_verf);
      XdrPutBE32(buf, static_cast<uint32_t>(ar.ar_stat));
      return AcceptedTail(xdrs, &ar);
    }
  }
  if (xdrs->op == XDR_DECODE) {
    char *buf = XdrInline(xdrs, 12);
    if (buf != nullptr) {
      msg->rm_xid = XdrGetBE32(buf);
      msg->rm_direction = static_cast<int32_t>(XdrGetBE32(buf + 4));
      if (msg->rm_direction != REPLY) return 0;
      rb.rp_stat = static_cast<int32_t>(XdrGetBE32(buf + 8));
      if (rb.rp_stat == MSG_DENIED) return xdr_rejected_reply(xdrs, &rb.ru.RP_dr);
      if (rb.rp_stat != MSG_ACCEPTED) return 0;
      accepted_reply &ar = rb.ru.RP_ar;
      if (!GetAuth(xdrs, &ar.ar_verf)) return 0;
      if (!qz_xdr_enum(xdrs, &ar.ar_stat)) return 0;
      return AcceptedTail(xdrs, &ar);
    }
  }
  if (!qz_xdr_u_int(xdrs, &msg->rm_xid) || !qz_xdr_enum(xdrs, &msg->rm_direction)) return 0;
  if (msg->rm_direction != REPLY) return 0;
  return xdr_union(xdrs, &rb.rp_stat, reinterpret_cast<char *>(&rb.ru), kReplyArms, nullptr);
}

namespace qz::rpc {

void slseterr_reply(const rpc_msg *msg, RpcError *error) {
  const reply_body &rb = msg->ru.RM_rmb;
  switch (rb.rp_stat) {
    case MSG_ACCEPTED: {
      const accepted_reply &ar = rb.ru.RP_ar;
      switch (ar.ar_stat) {
        case SUCCESS:
          error->status = RPC_SUCCESS;
          return;
        case PROG_UNAVAIL: error->status = RPC_PROGUNAVAIL; return;
        case PROG_MISMATCH:
          error->status = RPC_PROGVERSMISMATCH;
          error->u.vers.low = ar.ru.AR_versions.low;
          error->u.vers.high = ar.ru.AR_versions.high;
          return;
        case PROC_UNAVAIL: error->status = RPC_PROCUNAVAIL; return;
        case GARBAGE_ARGS: error->status = RPC_CANTDECODEARGS; return;
        case SYSTEM_ERR: error->status = RPC_SYSTEMERROR; return;
        default:
          error->status = RPC_FAILED;
          error->u.lb.s1 = MSG_ACCEPTED;
          error->u.lb.s2 = ar.ar_stat;
          return;
      }
    }
    case MSG_DENIED: {
      const rejected_reply &rr = rb.ru.RP_dr;
      switch (rr.rj_stat) {
        case RPC_MISMATCH:
          error->status = RPC_VERSMISMATCH;
          error->u.vers.low = rr.ru.RJ_versions.low;
          error->u.vers.high = rr.ru.RJ_versions.high;
          return;
        case AUTH_ERROR:
          error->status = RPC_AUTHERROR;
          error->u.authReason = rr.ru.RJ_why;
          return;
        default:
          error->status = RPC_FAILED;
          error->u.lb.s1 = MSG_DENIED;
          error->u.lb.s2 = rr.rj_stat;
          return;
      }
    }
    default:
      error->status = RPC_FAILED;
      error->u.lb.s1 = rb.rp_stat;
      return;
  }
}

}  // namespace qz::rpc
