/*
 * Member tables of the service-call records (wire_call_localized.h). The
 * localized request switch is the one union of the wire records that lets
 * every tag pass: type 0 ends the record, any other type carries the two
 * workflow ints.
 */
#include "wire/wire_call_localized.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_CONTROL(T, Ctl) QZW_REC(T, control, xdr_##Ctl)
#define QZW_STATUS(T) QZW_REC(T, status, xdr_QzStatusList6)

#define QZW_CONTROL_ONLY(T, Ctl) const Member k##T[] = {QZW_CONTROL(T, Ctl)};
QZW_CONTROL_ONLY(QzCancelIn, QzControlStruct6)
QZW_CONTROL_ONLY(QzCancel11In, QzControlStruct11)
QZW_CONTROL_ONLY(QzCancel12In, QzControlStruct12)
QZW_CONTROL_ONLY(QzGetListNotificationUserIn, QzControlStruct6)
QZW_CONTROL_ONLY(QzGetListNotificationUser11In, QzControlStruct11)
QZW_CONTROL_ONLY(QzGetListNotificationUser12In, QzControlStruct12)
#undef QZW_CONTROL_ONLY

// ---- signal ----
const Member kQzSignalList[] = {QZW_LIST(QzSignalList, QzSignalList, int32_t, qz_xdr_int)};
const Member kQzSignalStruct9[] = {QZW_UINT(QzSignalStruct9, signalType),
                                   QZW_STRING(QzSignalStruct9, sigArgument, QZW_NONE)};
const Member kQzSignalList9[] = {QZW_LIST(QzSignalList9, QzSignalList9, QzSignalStruct9, xdr_QzSignalStruct9)};
const Member kQzSignalIn[] = {QZW_CONTROL(QzSignalIn, QzControlStruct6),
                              QZW_REC(QzSignalIn, signalList, xdr_QzSignalList)};
#define QZW_SIGNAL_IN(T, Ctl) const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, signalList, xdr_QzSignalList9)};
QZW_SIGNAL_IN(QzSignal9In, QzControlStruct6)
QZW_SIGNAL_IN(QzSignal11In, QzControlStruct11)
QZW_SIGNAL_IN(QzSignal12In, QzControlStruct12)
#undef QZW_SIGNAL_IN

// ---- form cache ----
const Member kQzValidateFormCacheIn[] = {
    QZW_CONTROL(QzValidateFormCacheIn, QzControlStruct6),
    QZW_STRING(QzValidateFormCacheIn, form, 31),
    QZW_INT(QzValidateFormCacheIn, mostRecentActLink),
    QZW_INT(QzValidateFormCacheIn, mostRecentMenu),
};
#define QZW_VFC_IN(T, Ctl)                                                                            \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_STRING(T, form, 255), QZW_INT(T, mostRecentActLink), \
                         QZW_INT(T, mostRecentMenu), QZW_INT(T, mostRecentGuide)};
QZW_VFC_IN(QzValidateFormCache8In, QzControlStruct6)
QZW_VFC_IN(QzValidateFormCache11In, QzControlStruct11)
QZW_VFC_IN(QzValidateFormCache12In, QzControlStruct12)
#undef QZW_VFC_IN
const Member kQzValidateFormCacheOut[] = {
    QZW_CONTROL(QzValidateFormCacheOut, QzControlStruct6),
    QZW_INT(QzValidateFormCacheOut, formLastModified),
    QZW_INT(QzValidateFormCacheOut, numActLinkOnForm),
    QZW_INT(QzValidateFormCacheOut, numActLinkSince),
    QZW_REC(QzValidateFormCacheOut, menuSinceList, xdr_QzNameList),
    QZW_INT(QzValidateFormCacheOut, groupsLastChanged),
    QZW_INT(QzValidateFormCacheOut, userLastChanged),
    QZW_STATUS(QzValidateFormCacheOut),
};
#define QZW_VFC_OUT(T, Ctl)                                                                           \
  const Member k##T[] = {QZW_CONTROL(T, Ctl),                                                          \
                         QZW_INT(T, formLastModified),                                                 \
                         QZW_INT(T, numActLinkOnForm),                                                 \
                         QZW_INT(T, numActLinkSince),                                                  \
                         QZW_REC(T, menuSinceList, xdr_QzTextStringList),                              \
                         QZW_INT(T, groupsLastChanged),                                                \
                         QZW_INT(T, userLastChanged),                                                  \
                         QZW_REC(T, guideSinceList, xdr_QzTextStringList),                             \
                         QZW_STATUS(T)};
QZW_VFC_OUT(QzValidateFormCache8Out, QzControlStruct6)
QZW_VFC_OUT(QzValidateFormCache11Out, QzControlStruct11)
QZW_VFC_OUT(QzValidateFormCache12Out, QzControlStruct12)
#undef QZW_VFC_OUT

// ---- localized values ----
const Member kQzLocalizedRequestWorkflow[] = {QZW_INT(QzLocalizedRequestWorkflow, ifElse),
                                              QZW_INT(QzLocalizedRequestWorkflow, action)};
const Member kQzLocalizedRequestStruct[] = {
    QZW_CHARS(QzLocalizedRequestStruct, name),
    QZW_REC(QzLocalizedRequestStruct, u, xdr_QzLocalizedRequestSwitchStruct),
};
const Member kQzLocalizedRequestList[] = {
    QZW_LIST(QzLocalizedRequestList, QzLocalizedRequestList, QzLocalizedRequestStruct, xdr_QzLocalizedRequestStruct)};
#define QZW_LOCALIZED_IN(T, Ctl)                                                                         \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, localizedRequest, xdr_QzLocalizedRequestStruct), \
                         QZW_UINT(T, mask)};
QZW_LOCALIZED_IN(QzGetLocalizedValueIn, QzControlStruct6)
QZW_LOCALIZED_IN(QzGetLocalizedValue11In, QzControlStruct11)
QZW_LOCALIZED_IN(QzGetLocalizedValue12In, QzControlStruct12)
#undef QZW_LOCALIZED_IN
#define QZW_LOCALIZED_OUT(T, Ctl)                                                             \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, localizedValue, xdr_QzValueStruct),   \
                         QZW_INT(T, timestamp), QZW_STATUS(T)};
QZW_LOCALIZED_OUT(QzGetLocalizedValueOut, QzControlStruct6)
QZW_LOCALIZED_OUT(QzGetLocalizedValue11Out, QzControlStruct11)
QZW_LOCALIZED_OUT(QzGetLocalizedValue12Out, QzControlStruct12)
#undef QZW_LOCALIZED_OUT
#define QZW_MULTI_LOCALIZED_IN(T, Ctl)                                                                  \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, localizedRequestList, xdr_QzLocalizedRequestList), \
                         QZW_UINT(T, mask)};
QZW_MULTI_LOCALIZED_IN(QzGetMultipleLocalizedValuesIn, QzControlStruct6)
QZW_MULTI_LOCALIZED_IN(QzGetMultipleLocalizedValues11In, QzControlStruct11)
QZW_MULTI_LOCALIZED_IN(QzGetMultipleLocalizedValues12In, QzControlStruct12)
#undef QZW_MULTI_LOCALIZED_IN
#define QZW_MULTI_LOCALIZED_OUT(T, Ctl)                                                          \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, localizedValueList, xdr_QzValueList),    \
                         QZW_REC(T, timestampList, xdr_QzTimestampList), QZW_STATUS(T)};
QZW_MULTI_LOCALIZED_OUT(QzGetMultipleLocalizedValuesOut, QzControlStruct6)
QZW_MULTI_LOCALIZED_OUT(QzGetMultipleLocalizedValues11Out, QzControlStruct11)
QZW_MULTI_LOCALIZED_OUT(QzGetMultipleLocalizedValues12Out, QzControlStruct12)
#undef QZW_MULTI_LOCALIZED_OUT

// ---- menus ----
#define QZW_SS_MENU_IN(T, Ctl)                                                                   \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_CHARS(T, menuName),                             \
                         QZW_REC(T, keywordList, xdr_QzFieldValueList),                           \
                         QZW_REC(T, parameterList, xdr_QzFieldValueList),                         \
                         QZW_REC(T, externList, xdr_QzQualifierList8)};
QZW_SS_MENU_IN(QzExpandSSMenuIn, QzControlStruct6)
QZW_SS_MENU_IN(QzExpandSSMenu11In, QzControlStruct11)
QZW_SS_MENU_IN(QzExpandSSMenu12In, QzControlStruct12)
#undef QZW_SS_MENU_IN
#define QZW_MENU_AND_STATUS(T, Ctl, MenuT) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, menuDefn, xdr_##MenuT), QZW_STATUS(T)};
QZW_MENU_AND_STATUS(QzExpandSSMenuOut, QzControlStruct6, QzCharMenuStruct8)
QZW_MENU_AND_STATUS(QzExpandSSMenu10Out, QzControlStruct6, QzCharMenuStruct10)
QZW_MENU_AND_STATUS(QzExpandSSMenu11Out, QzControlStruct11, QzCharMenuStruct10)
QZW_MENU_AND_STATUS(QzExpandSSMenu12Out, QzControlStruct12, QzCharMenuStruct10)
QZW_MENU_AND_STATUS(QzExpandMenuOnly, QzControlStruct6, QzCharMenuStruct8)
QZW_MENU_AND_STATUS(QzExpandMenuOnly10In, QzControlStruct6, QzCharMenuStruct10)
QZW_MENU_AND_STATUS(QzExpandMenuOnly10Out, QzControlStruct6, QzCharMenuStruct10)
QZW_MENU_AND_STATUS(QzExpandMenuOnly11In, QzControlStruct11, QzCharMenuStruct10)
QZW_MENU_AND_STATUS(QzExpandMenuOnly11Out, QzControlStruct11, QzCharMenuStruct10)
QZW_MENU_AND_STATUS(QzExpandMenuOnly12In, QzControlStruct12, QzCharMenuStruct10)
QZW_MENU_AND_STATUS(QzExpandMenuOnly12Out, QzControlStruct12, QzCharMenuStruct10)
#undef QZW_MENU_AND_STATUS

// ---- alerts ----
#define QZW_REGISTER_IN(T, Ctl)                                                                       \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_STRING(T, clientAddr, 65), QZW_UINT(T, clientPort), \
                         QZW_UINT(T, registrationFlags), QZW_STRING(T, serverIPAddr, 16)};
QZW_REGISTER_IN(QzRegisterForNotificationsIn, QzControlStruct6)
QZW_REGISTER_IN(QzRegisterForNotifications11In, QzControlStruct11)
QZW_REGISTER_IN(QzRegisterForNotifications12In, QzControlStruct12)
#undef QZW_REGISTER_IN
#define QZW_NOTIF_COUNT_IN(T, Ctl) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, qualifier, xdr_QzQualifierStruct)};
QZW_NOTIF_COUNT_IN(QzGetNotificationCountIn, QzControlStruct6)
QZW_NOTIF_COUNT_IN(QzGetNotificationCount11In, QzControlStruct11)
QZW_NOTIF_COUNT_IN(QzGetNotificationCount12In, QzControlStruct12)
#undef QZW_NOTIF_COUNT_IN
#define QZW_NOTIF_COUNT_OUT(T, Ctl) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_UINT(T, notifCount), QZW_STATUS(T)};
QZW_NOTIF_COUNT_OUT(QzGetNotificationCountOut, QzControlStruct6)
QZW_NOTIF_COUNT_OUT(QzGetNotificationCount11Out, QzControlStruct11)
QZW_NOTIF_COUNT_OUT(QzGetNotificationCount12Out, QzControlStruct12)
#undef QZW_NOTIF_COUNT_OUT

// ---- object change times, cache events ----
const Member kQzObjectChangeTimestamps[] = {
    QZW_UINT(QzObjectChangeTimestamps, objectType),
    QZW_INT(QzObjectChangeTimestamps, createTime),
    QZW_INT(QzObjectChangeTimestamps, changeTime),
    QZW_INT(QzObjectChangeTimestamps, deleteTime),
};
const Member kQzObjectChangeTimestampsList[] = {QZW_LIST(QzObjectChangeTimestampsList, QzObjectChangeTimestampsList,
                                                         QzObjectChangeTimestamps, xdr_QzObjectChangeTimestamps)};
const Member kQzGetObjectChangeTimesOut[] = {
    QZW_CONTROL(QzGetObjectChangeTimesOut, QzControlStruct12),
    QZW_REC(QzGetObjectChangeTimesOut, objectChangeList, xdr_QzObjectChangeTimestampsList),
    QZW_STATUS(QzGetObjectChangeTimesOut),
};
const Member kQzGetCacheEvent14In[] = {
    QZW_CONTROL(QzGetCacheEvent14In, QzControlStruct12),
    QZW_REC(QzGetCacheEvent14In, eventIdList, xdr_QzInternalIdList),
    QZW_UINT(QzGetCacheEvent14In, returnOption),
};
const Member kQzGetCacheEvent14Out[] = {
    QZW_CONTROL(QzGetCacheEvent14Out, QzControlStruct12),
    QZW_REC(QzGetCacheEvent14Out, occurredList, xdr_QzInternalIdList),
    QZW_UINT(QzGetCacheEvent14Out, numCaches),
    QZW_STATUS(QzGetCacheEvent14Out),
};

// An optional single character; two zeroed bytes are allocated for it on
// decode so the result is a terminated text.
const Member kQzCntErrorProcIn[] = {
    QZW_CONTROL(QzCntErrorProcIn, QzControlStruct6),
    {qz::wire::Op::Opt, 2, static_cast<uint32_t>(offsetof(QzCntErrorProcIn, charA)), 0, 0, qz::wire::Proc(qz_xdr_char),
     nullptr, "charA"},
    QZW_UINT(QzCntErrorProcIn, value),
};

#undef QZW_CONTROL
#undef QZW_STATUS

}  // namespace

XdrBool xdr_QzLocalizedRequestSwitchStruct(XdrStream *xdrs, QzLocalizedRequestSwitchStruct *rec) {
  if (!qz_xdr_u_int(xdrs, &rec->messageType)) return 0;
  if (rec->messageType == 0) return 1;
  return xdr_QzLocalizedRequestWorkflow(xdrs, &rec->QzLocalizedRequestSwitchStruct_u.workflow);
}

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_LOCALIZED_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {
    QZW_LOCALIZED_CALL_RECORDS(QZW_INFO_ROW) QZW_INFO_HAND(QzLocalizedRequestSwitchStruct),
};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(LocalizedCallRecords, "localized value, menu, alert, signal and cache calls", kRecords)
