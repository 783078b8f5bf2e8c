/*
 * Replies shared by many calls (the status-only reply and the one-buffer
 * reply, in the layouts of versions 7-10, 11 and 12-14).
 */
#ifndef QZ_WIRE_WIRE_CALL_SHARED_H
#define QZ_WIRE_WIRE_CALL_SHARED_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"


struct QzStatusOnly6Out {
  QzControlStruct6 control;
  QzStatusList6 status;
};
struct QzStatusBuffer6Out {
  QzControlStruct6 control;
  uint32_t outputBuf_len;
  char *outputBuf_val;
  QzStatusList6 status;
};
XdrBool xdr_QzStatusOnly6Out(XdrStream *xdrs, QzStatusOnly6Out *rec);
XdrBool xdr_QzStatusBuffer6Out(XdrStream *xdrs, QzStatusBuffer6Out *rec);
struct QzStatusOnly11Out {
  QzControlStruct11 control;
  QzStatusList6 status;
};
struct QzStatusBuffer11Out {
  QzControlStruct11 control;
  uint32_t outputBuf_len;
  char *outputBuf_val;
  QzStatusList6 status;
};
XdrBool xdr_QzStatusOnly11Out(XdrStream *xdrs, QzStatusOnly11Out *rec);
XdrBool xdr_QzStatusBuffer11Out(XdrStream *xdrs, QzStatusBuffer11Out *rec);
struct QzStatusOnly12Out {
  QzControlStruct12 control;
  QzStatusList6 status;
};
struct QzStatusBuffer12Out {
  QzControlStruct12 control;
  uint32_t outputBuf_len;
  char *outputBuf_val;
  QzStatusList6 status;
};
XdrBool xdr_QzStatusOnly12Out(XdrStream *xdrs, QzStatusOnly12Out *rec);
XdrBool xdr_QzStatusBuffer12Out(XdrStream *xdrs, QzStatusBuffer12Out *rec);

#endif
