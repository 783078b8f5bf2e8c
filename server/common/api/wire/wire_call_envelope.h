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
#define QZW_KEYX_RECORDS(Sfx, Control)                                        \
  struct QzKeyExchangeBegin##Sfx##In {                                        \
    Control control;                                                          \
    QzRandomBytes clientRandBytes;                                            \
  };                                                                          \
  struct QzKeyExchangeBegin##Sfx##Out {                                       \
    Control control;                                                          \
    QzRandomBytes serverRandBytes;                                            \
    int32_t sessionId;                                                        \
    QzStatusList6 status;                                                     \
  };                                                                          \
  struct QzKeyExchangeFinal##Sfx##In {                                        \
    Control control;                                                          \
    int32_t sessionId;                                                        \
    uint32_t encPreMasterKey_len;                                             \
    char *encPreMasterKey_val;                                                \
  };                                                                          \
  struct QzKeyExchangeFinal##Sfx##Out {                                       \
    Control control;                                                          \
    uint32_t encSessionId_len;                                                \
    char *encSessionId_val;                                                   \
    QzStatusList6 status;                                                     \
  };                                                                          \
  XdrBool xdr_QzKeyExchangeBegin##Sfx##In(XdrStream *, QzKeyExchangeBegin##Sfx##In *);   \
  XdrBool xdr_QzKeyExchangeBegin##Sfx##Out(XdrStream *, QzKeyExchangeBegin##Sfx##Out *); \
  XdrBool xdr_QzKeyExchangeFinal##Sfx##In(XdrStream *, QzKeyExchangeFinal##Sfx##In *);   \
  XdrBool xdr_QzKeyExchangeFinal##Sfx##Out(XdrStream *, QzKeyExchangeFinal##Sfx##Out *);

/* Records: QzKeyExchangeBeginIn QzKeyExchangeBeginOut QzKeyExchangeFinalIn QzKeyExchangeFinalOut */
QZW_KEYX_RECORDS(, QzControlStruct6)
/* Records: QzKeyExchangeBegin11In QzKeyExchangeBegin11Out QzKeyExchangeFinal11In QzKeyExchangeFinal11Out */
QZW_KEYX_RECORDS(11, QzControlStruct11)
/* Records: QzKeyExchangeBegin12In QzKeyExchangeBegin12Out QzKeyExchangeFinal12In QzKeyExchangeFinal12Out */
QZW_KEYX_RECORDS(12, QzControlStruct12)
#undef QZW_KEYX_RECORDS

XdrBool xdr_QzEncryptRPCCntToSvr(XdrStream *xdrs, QzEncryptRPCCntToSvr *rec);
XdrBool xdr_QzEncryptRPCSvrToCnt(XdrStream *xdrs, QzEncryptRPCSvrToCnt *rec);

#endif
