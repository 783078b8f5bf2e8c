/*
 * Envelope of an encrypted call and the records of the key exchange that sets
 * a connection up for it (procedures 95 and 96, program versions 8 to 14).
 */
#ifndef QZ_WIRE_WIRE_CALL_ENVELOPE_H
#define QZ_WIRE_WIRE_CALL_ENVELOPE_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_special.h"

/* Request of an enveloped call: the encrypted encoding of the call's own
 * request record and the connection's key-exchange session id. */
struct QzEncryptRPCCntToSvr {
  uint32_t encRequest_len;
  char *encRequest_val;
  int32_t sessionId;
};

/* Reply of an enveloped call; `trailer` is decoded and never read. */
struct QzEncryptRPCSvrToCnt {
  uint32_t encReply_len;
  char *encReply_val;
  uint32_t trailer;
};

/* Key exchange, begin and final, in the layouts of versions 8-10 (no
 * suffix), 11 and 12-14; they differ only in the request header. */
struct QzKeyExchangeBeginIn {
  QzControlStruct6 control;
  QzRandomBytes clientRandBytes;
};
struct QzKeyExchangeBeginOut {
  QzControlStruct6 control;
  QzRandomBytes serverRandBytes;
  int32_t sessionId;
  QzStatusList6 status;
};
struct QzKeyExchangeFinalIn {
  QzControlStruct6 control;
  int32_t sessionId;
  uint32_t encPreMasterKey_len;
  char *encPreMasterKey_val;
};
struct QzKeyExchangeFinalOut {
  QzControlStruct6 control;
  uint32_t encSessionId_len;
  char *encSessionId_val;
  QzStatusList6 status;
};
XdrBool xdr_QzKeyExchangeBeginIn(XdrStream *, QzKeyExchangeBeginIn *);
XdrBool xdr_QzKeyExchangeBeginOut(XdrStream *, QzKeyExchangeBeginOut *);
XdrBool xdr_QzKeyExchangeFinalIn(XdrStream *, QzKeyExchangeFinalIn *);
XdrBool xdr_QzKeyExchangeFinalOut(XdrStream *, QzKeyExchangeFinalOut *);
struct QzKeyExchangeBegin11In {
  QzControlStruct11 control;
  QzRandomBytes clientRandBytes;
};
struct QzKeyExchangeBegin11Out {
  QzControlStruct11 control;
  QzRandomBytes serverRandBytes;
  int32_t sessionId;
  QzStatusList6 status;
};
struct QzKeyExchangeFinal11In {
  QzControlStruct11 control;
  int32_t sessionId;
  uint32_t encPreMasterKey_len;
  char *encPreMasterKey_val;
};
struct QzKeyExchangeFinal11Out {
  QzControlStruct11 control;
  uint32_t encSessionId_len;
  char *encSessionId_val;
  QzStatusList6 status;
};
XdrBool xdr_QzKeyExchangeBegin11In(XdrStream *, QzKeyExchangeBegin11In *);
XdrBool xdr_QzKeyExchangeBegin11Out(XdrStream *, QzKeyExchangeBegin11Out *);
XdrBool xdr_QzKeyExchangeFinal11In(XdrStream *, QzKeyExchangeFinal11In *);
XdrBool xdr_QzKeyExchangeFinal11Out(XdrStream *, QzKeyExchangeFinal11Out *);
struct QzKeyExchangeBegin12In {
  QzControlStruct12 control;
  QzRandomBytes clientRandBytes;
};
struct QzKeyExchangeBegin12Out {
  QzControlStruct12 control;
  QzRandomBytes serverRandBytes;
  int32_t sessionId;
  QzStatusList6 status;
};
struct QzKeyExchangeFinal12In {
  QzControlStruct12 control;
  int32_t sessionId;
  uint32_t encPreMasterKey_len;
  char *encPreMasterKey_val;
};
struct QzKeyExchangeFinal12Out {
  QzControlStruct12 control;
  uint32_t encSessionId_len;
  char *encSessionId_val;
  QzStatusList6 status;
};
XdrBool xdr_QzKeyExchangeBegin12In(XdrStream *, QzKeyExchangeBegin12In *);
XdrBool xdr_QzKeyExchangeBegin12Out(XdrStream *, QzKeyExchangeBegin12Out *);
XdrBool xdr_QzKeyExchangeFinal12In(XdrStream *, QzKeyExchangeFinal12In *);
XdrBool xdr_QzKeyExchangeFinal12Out(XdrStream *, QzKeyExchangeFinal12Out *);

XdrBool xdr_QzEncryptRPCCntToSvr(XdrStream *xdrs, QzEncryptRPCCntToSvr *rec);
XdrBool xdr_QzEncryptRPCSvrToCnt(XdrStream *xdrs, QzEncryptRPCSvrToCnt *rec);

#endif
