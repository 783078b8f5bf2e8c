/*
 * Member tables of the request headers, the localization, property, status
 * and message records (wire_header.h). The password of the layouts before
 * version 12 goes through its own unconverted routine.
 */
#include "wire/wire_header.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

const Member kQzPropStruct[] = {QZW_UINT(QzPropStruct, prop), QZW_REC(QzPropStruct, value, xdr_QzValueStruct)};
const Member kQzPropList[] = {QZW_LIST(QzPropList, QzPropList, QzPropStruct, xdr_QzPropStruct)};
const Member kQzPropListList[] = {QZW_LIST(QzPropListList, QzPropListList, QzPropList, xdr_QzPropList)};

const Member kQzLocalizationInfo[] = {
    QZW_STRING(QzLocalizationInfo, locale, QZW_NONE),
    QZW_STRING(QzLocalizationInfo, charSet, QZW_NONE),
    QZW_STRING(QzLocalizationInfo, timeZone, QZW_NONE),
    QZW_STRING(QzLocalizationInfo, customDateFormat, QZW_NONE),
    QZW_STRING(QzLocalizationInfo, customTimeFormat, QZW_NONE),
    QZW_STRING(QzLocalizationInfo, separators, QZW_NONE),
};

// Members every layout starts with.
#define QZW_HEADER_START(T)  \
  QZW_INT(T, cacheId), QZW_INT(T, operationTime)
#define QZW_HEADER_OLD_USER(T) \
  QZW_REC(T, user, xdr_QzNameType), QZW_REC(T, password, xdr_QzPasswordTypePre12)
// Members from the process settings to the end of the later layouts.
#define QZW_HEADER_TAIL(T)                                                          \
  QZW_INT(T, operationTimeMicro), QZW_UINT(T, clientIPAddr), QZW_UINT(T, processID), \
      QZW_UINT(T, threadID), QZW_UINT(T, maxResponse), QZW_INT(T, requestId),       \
      QZW_UCHAR(T, done)
#define QZW_HEADER_SETTINGS(T) \
  QZW_UINT(T, logMask), QZW_UINT(T, vuiType), QZW_UINT(T, apiClientType), QZW_UINT(T, timeout)

const Member kQzControlStruct[] = {
    QZW_HEADER_START(QzControlStruct),
    QZW_HEADER_OLD_USER(QzControlStruct),
    QZW_CHARS(QzControlStruct, locale),
};
const Member kQzControlStruct2[] = {
    QZW_HEADER_START(QzControlStruct2),
    QZW_HEADER_OLD_USER(QzControlStruct2),
    QZW_CHARS(QzControlStruct2, locale),
    QZW_UINT(QzControlStruct2, maxResponse),
    QZW_INT(QzControlStruct2, requestId),
    QZW_UCHAR(QzControlStruct2, done),
};
const Member kQzControlStruct6[] = {
    QZW_HEADER_START(QzControlStruct6),
    QZW_HEADER_OLD_USER(QzControlStruct6),
    QZW_CHARS(QzControlStruct6, locale),
    QZW_REC(QzControlStruct6, authString, xdr_QzByteList),
    QZW_HEADER_SETTINGS(QzControlStruct6),
    QZW_HEADER_TAIL(QzControlStruct6),
};
const Member kQzControlStruct11[] = {
    QZW_HEADER_START(QzControlStruct11),
    QZW_HEADER_OLD_USER(QzControlStruct11),
    QZW_REC(QzControlStruct11, authString, xdr_QzByteList),
    QZW_REC(QzControlStruct11, impersonation, xdr_QzNameType),
    QZW_REC(QzControlStruct11, localeInfo, xdr_QzLocalizationInfo),
    QZW_HEADER_SETTINGS(QzControlStruct11),
    QZW_REC(QzControlStruct11, reservedPropList, xdr_QzPropList),
    QZW_HEADER_TAIL(QzControlStruct11),
};
const Member kQzControlStruct12[] = {
    QZW_HEADER_START(QzControlStruct12),
    QZW_STRING(QzControlStruct12, user, QZW_NONE),
    QZW_STRING(QzControlStruct12, password, QZW_NONE),
    QZW_REC(QzControlStruct12, authString, xdr_QzByteList),
    QZW_STRING(QzControlStruct12, impersonation, QZW_NONE),
    QZW_REC(QzControlStruct12, localeInfo, xdr_QzLocalizationInfo),
    QZW_HEADER_SETTINGS(QzControlStruct12),
    QZW_REC(QzControlStruct12, reservedPropList, xdr_QzPropList),
    QZW_HEADER_TAIL(QzControlStruct12),
};

const Member kQzStatusStruct[] = {
    QZW_UINT(QzStatusStruct, messageType),
    QZW_INT(QzStatusStruct, messageNum),
    QZW_STRING(QzStatusStruct, messageText, 256),
};
const Member kQzStatusStruct6[] = {
    QZW_UINT(QzStatusStruct6, messageType),
    QZW_INT(QzStatusStruct6, messageNum),
    QZW_STRING(QzStatusStruct6, messageText, QZW_NONE),
    QZW_STRING(QzStatusStruct6, appendedText, 256),
};
const Member kQzStatusList[] = {QZW_LIST(QzStatusList, QzStatusList, QzStatusStruct, xdr_QzStatusStruct)};
const Member kQzStatusList6[] = {QZW_LIST(QzStatusList6, QzStatusList6, QzStatusStruct6, xdr_QzStatusStruct6)};
const Member kQzStatusListList6[] = {
    QZW_LIST(QzStatusListList6, QzStatusListList6, QzStatusList6, xdr_QzStatusList6)};
const Member kQzMessageStruct[] = {
    QZW_UINT(QzMessageStruct, messageType),
    QZW_INT(QzMessageStruct, messageNum),
    QZW_STRING(QzMessageStruct, messageText, 4096),
    QZW_UCHAR(QzMessageStruct, usePromptingPane),
};

}  // namespace

QZW_RECORD(QzPropStruct, kQzPropStruct)
QZW_RECORD(QzPropList, kQzPropList)
QZW_RECORD(QzPropListList, kQzPropListList)
QZW_RECORD(QzLocalizationInfo, kQzLocalizationInfo)
QZW_RECORD(QzControlStruct, kQzControlStruct)
QZW_RECORD(QzControlStruct2, kQzControlStruct2)
QZW_RECORD(QzControlStruct6, kQzControlStruct6)
QZW_RECORD(QzControlStruct11, kQzControlStruct11)
QZW_RECORD(QzControlStruct12, kQzControlStruct12)
QZW_RECORD(QzStatusStruct, kQzStatusStruct)
QZW_RECORD(QzStatusStruct6, kQzStatusStruct6)
QZW_RECORD(QzStatusList, kQzStatusList)
QZW_RECORD(QzStatusList6, kQzStatusList6)
QZW_RECORD(QzStatusListList6, kQzStatusListList6)
QZW_RECORD(QzMessageStruct, kQzMessageStruct)
