/*
 * Request headers in all their layouts, the localization record they carry
 * from version 11, property records, status and message records.
 */
#ifndef QZ_WIRE_WIRE_HEADER_H
#define QZ_WIRE_WIRE_HEADER_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

struct QzPropStruct {
  uint32_t prop;
  QzValueStruct value;
};
QZW_LIST_TYPE(QzPropList, QzPropStruct);
QZW_LIST_TYPE(QzPropListList, QzPropList);

struct QzLocalizationInfo {
  char *locale;
  char *charSet;
  char *timeZone;
  char *customDateFormat;
  char *customTimeFormat;
  char *separators;
};

struct QzControlStruct {
  int32_t cacheId;
  QzTimestamp operationTime;
  QzNameType user;
  QzPasswordTypePre12 password;
  char locale[16];
};

struct QzControlStruct2 {
  int32_t cacheId;
  QzTimestamp operationTime;
  QzNameType user;
  QzPasswordTypePre12 password;
  char locale[16];
  uint32_t maxResponse;
  int32_t requestId;
  QzBoolean done;
};

struct QzControlStruct6 {
  int32_t cacheId;
  QzTimestamp operationTime;
  QzNameType user;
  QzPasswordTypePre12 password;
  char locale[16];
  QzByteList authString;
  uint32_t logMask;
  uint32_t vuiType;
  uint32_t apiClientType;
  uint32_t timeout;
  QzTimestamp operationTimeMicro;
  uint32_t clientIPAddr;
  uint32_t processID;
  uint32_t threadID;
  uint32_t maxResponse;
  int32_t requestId;
  QzBoolean done;
};

struct QzControlStruct11 {
  int32_t cacheId;
  QzTimestamp operationTime;
  QzNameType user;
  QzPasswordTypePre12 password;
  QzByteList authString;
  QzNameType impersonation;
  QzLocalizationInfo localeInfo;
  uint32_t logMask;
  uint32_t vuiType;
  uint32_t apiClientType;
  uint32_t timeout;
  QzPropList reservedPropList;
  QzTimestamp operationTimeMicro;
  uint32_t clientIPAddr;
  uint32_t processID;
  uint32_t threadID;
  uint32_t maxResponse;
  int32_t requestId;
  QzBoolean done;
};

struct QzControlStruct12 {
  int32_t cacheId;
  QzTimestamp operationTime;
  char *user;
  char *password;
  QzByteList authString;
  char *impersonation;
  QzLocalizationInfo localeInfo;
  uint32_t logMask;
  uint32_t vuiType;
  uint32_t apiClientType;
  uint32_t timeout;
  QzPropList reservedPropList;
  QzTimestamp operationTimeMicro;
  uint32_t clientIPAddr;
  uint32_t processID;
  uint32_t threadID;
  uint32_t maxResponse;
  int32_t requestId;
  QzBoolean done;
};

struct QzStatusStruct {
  uint32_t messageType;
  int32_t messageNum;
  char *messageText; /* at most 256 bytes */
};
struct QzStatusStruct6 {
  uint32_t messageType;
  int32_t messageNum;
  char *messageText;
  char *appendedText; /* at most 256 bytes */
};
QZW_LIST_TYPE(QzStatusList, QzStatusStruct);
QZW_LIST_TYPE(QzStatusList6, QzStatusStruct6);
QZW_LIST_TYPE(QzStatusListList6, QzStatusList6);

struct QzMessageStruct {
  uint32_t messageType;
  int32_t messageNum;
  char *messageText; /* at most 4096 bytes */
  QzBoolean usePromptingPane;
};

XdrBool xdr_QzPropStruct(XdrStream *xdrs, QzPropStruct *rec);
XdrBool xdr_QzPropList(XdrStream *xdrs, QzPropList *rec);
XdrBool xdr_QzPropListList(XdrStream *xdrs, QzPropListList *rec);
XdrBool xdr_QzLocalizationInfo(XdrStream *xdrs, QzLocalizationInfo *rec);
XdrBool xdr_QzControlStruct(XdrStream *xdrs, QzControlStruct *rec);
XdrBool xdr_QzControlStruct2(XdrStream *xdrs, QzControlStruct2 *rec);
XdrBool xdr_QzControlStruct6(XdrStream *xdrs, QzControlStruct6 *rec);
XdrBool xdr_QzControlStruct11(XdrStream *xdrs, QzControlStruct11 *rec);
XdrBool xdr_QzControlStruct12(XdrStream *xdrs, QzControlStruct12 *rec);
XdrBool xdr_QzStatusStruct(XdrStream *xdrs, QzStatusStruct *rec);
XdrBool xdr_QzStatusStruct6(XdrStream *xdrs, QzStatusStruct6 *rec);
XdrBool xdr_QzStatusList(XdrStream *xdrs, QzStatusList *rec);
XdrBool xdr_QzStatusList6(XdrStream *xdrs, QzStatusList6 *rec);
XdrBool xdr_QzStatusListList6(XdrStream *xdrs, QzStatusListList6 *rec);
XdrBool xdr_QzMessageStruct(XdrStream *xdrs, QzMessageStruct *rec);

#endif
