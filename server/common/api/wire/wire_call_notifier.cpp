/*
 * Member tables of the socket-query and notifier records
 * (wire_call_notifier.h); the three scalar records code their value
 * directly, like the scalar records of the server program.
 */
#include "wire/wire_call_notifier.h"

#include <cstddef>

#include "wire/wire_codec.h"
#include "wire/wire_text.h"

using qz::wire::Member;

XdrBool xdr_NtsNameType(XdrStream *xdrs, char *value) { return Qz_xdr_opaque(xdrs, value, sizeof(NtsNameType)); }
XdrBool xdr_NtPortAddr(XdrStream *xdrs, NtPortAddr *value) { return qz_xdr_u_int(xdrs, value); }
XdrBool xdr_NtBoolean(XdrStream *xdrs, NtBoolean *value) { return qz_xdr_u_char(xdrs, value); }

namespace {

const Member kQzDummyIn[] = {QZW_UINT(QzDummyIn, dummy)};
const Member kQzSocketOnlyOut[] = {QZW_UINT(QzSocketOnlyOut, socket)};
const Member kQzSocketOnly2Out[] = {QZW_UINT(QzSocketOnly2Out, socket), QZW_UINT(QzSocketOnly2Out, socket2)};
const Member kQzGetListSocketIn[] = {QZW_STRING(QzGetListSocketIn, name, 31),
                                     QZW_REC(QzGetListSocketIn, qualifier, xdr_QzQualifierStruct)};

const Member kNtsNameList[] = {QZW_LIST(NtsNameList, NtsNameList, NtsNameType, xdr_NtsNameType)};
const Member kNtsStatusStruct[] = {
    QZW_UINT(NtsStatusStruct, messageType),
    QZW_INT(NtsStatusStruct, messageNum),
    QZW_STRING(NtsStatusStruct, messageText, 256),
};
const Member kNtsStatusList[] = {QZW_LIST(NtsStatusList, NtsStatusList, NtsStatusStruct, xdr_NtsStatusStruct)};
const Member kNtsStatusStruct5[] = {
    QZW_UINT(NtsStatusStruct5, messageType),
    QZW_INT(NtsStatusStruct5, messageNum),
    QZW_STRING(NtsStatusStruct5, messageText, 256),
    QZW_STRING(NtsStatusStruct5, appendedText, 256),
};
const Member kNtsStatusList5[] = {
    QZW_LIST(NtsStatusList5, NtsStatusList5, NtsStatusStruct5, xdr_NtsStatusStruct5)};

#define QZW_NAMES_AND_TEXT(T) QZW_STRING(T, nameA, 31), QZW_STRING(T, nameB, 31)
const Member kNtsRegisterIn[] = {QZW_NAMES_AND_TEXT(NtsRegisterIn), QZW_STRING(NtsRegisterIn, text, 256)};
const Member kNtsRegister2In[] = {
    QZW_NAMES_AND_TEXT(NtsRegister2In),   QZW_STRING(NtsRegister2In, text, 256),
    QZW_UINT(NtsRegister2In, port),       QZW_UINT(NtsRegister2In, value1),
    QZW_UINT(NtsRegister2In, value2),     QZW_UCHAR(NtsRegister2In, flag),
};
#define QZW_NTS_REGISTER4(T)                                                                         \
  const Member k##T[] = {QZW_NAMES_AND_TEXT(T), QZW_STRING(T, addressA, 16), QZW_STRING(T, text, 256), \
                         QZW_UINT(T, port),     QZW_STRING(T, addressB, 16), QZW_UINT(T, value1),      \
                         QZW_UINT(T, value2),   QZW_UCHAR(T, flag)};
QZW_NTS_REGISTER4(NtsRegister4In)
QZW_NTS_REGISTER4(NtsRegister5In)
#undef QZW_NTS_REGISTER4
#undef QZW_NAMES_AND_TEXT

#define QZW_NTS_NOTIFICATION(T, noteBound) \
  QZW_STRING(T, name, 31), QZW_STRING(T, text, 256), QZW_INT(T, number), QZW_STRING(T, note, noteBound)
const Member kNtsNotificationIn[] = {QZW_NTS_NOTIFICATION(NtsNotificationIn, 256)};
const Member kNtsNotification3In[] = {QZW_NTS_NOTIFICATION(NtsNotification3In, 1025)};
const Member kNtsNotification4In[] = {QZW_NTS_NOTIFICATION(NtsNotification4In, 1025),
                                      QZW_STRING(NtsNotification4In, address, 16)};
#undef QZW_NTS_NOTIFICATION

const Member kNtsGetListUser5In[] = {QZW_INT(NtsGetListUser5In, value)};
const Member kNtsGetListUser5Out[] = {QZW_REC(NtsGetListUser5Out, nameList, xdr_NtsNameList),
                                      QZW_REC(NtsGetListUser5Out, status, xdr_NtsStatusList5)};

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_NOTIFIER_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {
    QZW_NOTIFIER_CALL_RECORDS(QZW_INFO_ROW) QZW_INFO_HAND(NtsNameType),
    QZW_INFO_HAND(NtPortAddr),
    QZW_INFO_HAND(NtBoolean),
};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(NotifierCallRecords, "socket-query and notifier programs", kRecords)
