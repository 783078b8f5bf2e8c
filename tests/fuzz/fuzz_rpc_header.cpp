/*
 * The RPC message headers: a reply header as a client decodes it (its
 * verifier body freed as the client frees it), and a call header as a
 * server decodes it, from a memory stream and from a record-marking stream.
 * Input: a selector byte, a fragment-size byte, then the message.
 */
#include "fuzz_support.h"
#include "rpc/rpc_msg.h"

namespace {

/* A reply header decoded into a record laid out as the client's. */
XdrBool ReplyHeader(XdrStream *xdrs, void *record) {
  rpc_msg *msg = static_cast<rpc_msg *>(record);
  if (xdrs->op == XDR_FREE) {
    if (msg->rm_direction == REPLY && msg->ru.RM_rmb.rp_stat == MSG_ACCEPTED) {
      std::free(msg->ru.RM_rmb.ru.RP_ar.ar_verf.oa_base);
      msg->ru.RM_rmb.ru.RP_ar.ar_verf.oa_base = nullptr;
    }
    return 1;
  }
  msg->ru.RM_rmb.ru.RP_ar.ru.AR_results.where = nullptr;
  msg->ru.RM_rmb.ru.RP_ar.ru.AR_results.proc = reinterpret_cast<XdrProc>(qz_xdr_void);
  return xdr_replymsg(xdrs, msg);
}

/* A call header into the server's fixed areas. */
XdrBool CallHeader(XdrStream *xdrs, void *record) {
  if (xdrs->op == XDR_FREE) return 1;
  static char area[2 * kMaxAuthBytes];
  rpc_msg *msg = static_cast<rpc_msg *>(record);
  msg->ru.RM_cmb.cb_cred.oa_base = area;
  msg->ru.RM_cmb.cb_verf.oa_base = area + kMaxAuthBytes;
  return xdr_callmsg(xdrs, msg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  XdrProc proc = reinterpret_cast<XdrProc>((data[0] & 1) != 0 ? CallHeader : ReplyHeader);
  if ((data[0] & 2) == 0) {
    qzfuzz::DecodeFromMemory(proc, sizeof(rpc_msg), data + 2, size - 2);
  } else {
    qzfuzz::DecodeFromRecordStream(proc, sizeof(rpc_msg), data + 2, size - 2, data[1] + 1,
                                   (data[0] & 4) != 0 ? 1 : 4096);
  }
  return 0;
}
