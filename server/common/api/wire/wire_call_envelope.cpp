/*
 * Member tables of the call envelope and the key-exchange records
 * (wire_call_envelope.h). The envelope's bytes travel unconverted because
 * the call primitive holds the byte guard for the whole enveloped call; the
 * encrypted key and session id are bracketed by guards of their own.
 */
#include "wire/wire_call_envelope.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

const Member kQzEncryptRPCCntToSvr[] = {
    QZW_TEXT(QzEncryptRPCCntToSvr, encRequest, QZW_NONE),
    QZW_INT(QzEncryptRPCCntToSvr, sessionId),
};
const Member kQzEncryptRPCSvrToCnt[] = {
    QZW_TEXT(QzEncryptRPCSvrToCnt, encReply, QZW_NONE),
    QZW_UINT(QzEncryptRPCSvrToCnt, trailer),
};

#define QZW_KEYX_TABLES(Sfx, Control)                                                    \
  const Member kBegin##Sfx##In[] = {                                                     \
      QZW_REC(QzKeyExchangeBegin##Sfx##In, control, xdr_##Control),                      \
      QZW_REC(QzKeyExchangeBegin##Sfx##In, clientRandBytes, xdr_QzRandomBytes),          \
  };                                                                                     \
  const Member kBegin##Sfx##Out[] = {                                                    \
      QZW_REC(QzKeyExchangeBegin##Sfx##Out, control, xdr_##Control),                     \
      QZW_REC(QzKeyExchangeBegin##Sfx##Out, serverRandBytes, xdr_QzRandomBytes),         \
      QZW_INT(QzKeyExchangeBegin##Sfx##Out, sessionId),                                  \
      QZW_REC(QzKeyExchangeBegin##Sfx##Out, status, xdr_QzStatusList6),                  \
  };                                                                                     \
  const Member kFinal##Sfx##In[] = {                                                     \
      QZW_REC(QzKeyExchangeFinal##Sfx##In, control, xdr_##Control),                      \
      QZW_INT(QzKeyExchangeFinal##Sfx##In, sessionId),                                   \
      QZW_GUARD_ON,                                                                      \
      QZW_TEXT(QzKeyExchangeFinal##Sfx##In, encPreMasterKey, QZW_NONE),                  \
      QZW_GUARD_OFF,                                                                     \
  };                                                                                     \
  const Member kFinal##Sfx##Out[] = {                                                    \
      QZW_REC(QzKeyExchangeFinal##Sfx##Out, control, xdr_##Control),                     \
      QZW_GUARD_ON,                                                                      \
      QZW_TEXT(QzKeyExchangeFinal##Sfx##Out, encSessionId, QZW_NONE),                    \
      QZW_GUARD_OFF,                                                                     \
      QZW_REC(QzKeyExchangeFinal##Sfx##Out, status, xdr_QzStatusList6),                  \
  };

QZW_KEYX_TABLES(, QzControlStruct6)
QZW_KEYX_TABLES(11, QzControlStruct11)
QZW_KEYX_TABLES(12, QzControlStruct12)
#undef QZW_KEYX_TABLES

}  // namespace

QZW_RECORD(QzEncryptRPCCntToSvr, kQzEncryptRPCCntToSvr)
QZW_RECORD(QzEncryptRPCSvrToCnt, kQzEncryptRPCSvrToCnt)

#define QZW_KEYX_ROUTINES(Sfx)                                           \
  QZW_RECORD(QzKeyExchangeBegin##Sfx##In, kBegin##Sfx##In)               \
  QZW_RECORD(QzKeyExchangeBegin##Sfx##Out, kBegin##Sfx##Out)             \
  QZW_RECORD(QzKeyExchangeFinal##Sfx##In, kFinal##Sfx##In)               \
  QZW_RECORD(QzKeyExchangeFinal##Sfx##Out, kFinal##Sfx##Out)
QZW_KEYX_ROUTINES()
QZW_KEYX_ROUTINES(11)
QZW_KEYX_ROUTINES(12)
#undef QZW_KEYX_ROUTINES
