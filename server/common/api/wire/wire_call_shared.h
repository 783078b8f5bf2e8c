/*
 * Replies shared by many calls (the status-only reply and the one-buffer
 * reply, in the layouts of versions 7-10, 11 and 12-14).
 */
#ifndef QZ_WIRE_WIRE_CALL_SHARED_H
#define QZ_WIRE_WIRE_CALL_SHARED_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"

#define QZW_SHARED_REPLIES(N, Control)                                            \
  struct QzStatusOnly##N##Out {                                                   \
    Control control;                                                              \
    QzStatusList6 status;                                                         \
  };                                                                              \
  struct QzStatusBuffer##N##Out {                                                 \
    Control control;                                                              \
    uint32_t outputBuf_len;                                                       \
    char *outputBuf_val;                                                          \
    QzStatusList6 status;                                                         \
  };                                                                              \
  XdrBool xdr_QzStatusOnly##N##Out(XdrStream *xdrs, QzStatusOnly##N##Out *rec);   \
  XdrBool xdr_QzStatusBuffer##N##Out(XdrStream *xdrs, QzStatusBuffer##N##Out *rec);

/* Records: QzStatusOnly6Out QzStatusBuffer6Out */
QZW_SHARED_REPLIES(6, QzControlStruct6)
/* Records: QzStatusOnly11Out QzStatusBuffer11Out */
QZW_SHARED_REPLIES(11, QzControlStruct11)
/* Records: QzStatusOnly12Out QzStatusBuffer12Out */
QZW_SHARED_REPLIES(12, QzControlStruct12)
#undef QZW_SHARED_REPLIES

#endif
