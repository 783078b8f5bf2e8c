/*
 * Member tables of the server-information, export, import and related
 * request records (wire_call_serverinfo.h). The first two import layouts
 * sent the buffer as a converted string; from layout 6 it is counted text
 * between the guards, which keep it from being converted.
 */
#include "wire/wire_call_serverinfo.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_CONTROL(T, Ctl) QZW_REC(T, control, xdr_##Ctl)
#define QZW_STATUS(T, St) QZW_REC(T, status, xdr_##St)
#define QZW_ITEMS(T, ListT) QZW_REC(T, structList, xdr_##ListT)

// ---- application state ----
#define QZW_CONTROL_ONLY(T, Ctl) const Member k##T[] = {QZW_CONTROL(T, Ctl)};
QZW_CONTROL_ONLY(QzGetListApplicationStateIn, QzControlStruct6)
QZW_CONTROL_ONLY(QzGetListApplicationState11In, QzControlStruct11)
QZW_CONTROL_ONLY(QzGetListApplicationState12In, QzControlStruct12)
#undef QZW_CONTROL_ONLY
#define QZW_APP_STATE_IN(T, Ctl) const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_CHARS(T, applicationName)};
QZW_APP_STATE_IN(QzGetApplicationStateIn, QzControlStruct6)
QZW_APP_STATE_IN(QzGetApplicationState11In, QzControlStruct11)
QZW_APP_STATE_IN(QzGetApplicationState12In, QzControlStruct12)
#undef QZW_APP_STATE_IN
#define QZW_SET_APP_STATE_IN(T, Ctl) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_CHARS(T, applicationName), QZW_CHARS(T, stateName)};
QZW_SET_APP_STATE_IN(QzSetApplicationStateIn, QzControlStruct6)
QZW_SET_APP_STATE_IN(QzSetApplicationState11In, QzControlStruct11)
QZW_SET_APP_STATE_IN(QzSetApplicationState12In, QzControlStruct12)
#undef QZW_SET_APP_STATE_IN

// ---- export ----
const Member kQzExportIn[] = {QZW_CONTROL(QzExportIn, QzControlStruct), QZW_ITEMS(QzExportIn, QzStructItemList)};
const Member kQzExport2In[] = {QZW_CONTROL(QzExport2In, QzControlStruct2), QZW_ITEMS(QzExport2In, QzStructItemList),
                               QZW_STRING(QzExport2In, displayTag, 31)};
const Member kQzExport6In[] = {QZW_CONTROL(QzExport6In, QzControlStruct6), QZW_ITEMS(QzExport6In, QzStructItemList),
                               QZW_STRING(QzExport6In, displayTag, 31)};
const Member kQzExport8In[] = {QZW_CONTROL(QzExport8In, QzControlStruct6), QZW_ITEMS(QzExport8In, QzStructItemList8),
                               QZW_STRING(QzExport8In, displayTag, 255), QZW_UINT(QzExport8In, vuiType)};
#define QZW_EXPORT_IN(T, Ctl, LockT)                                                                  \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_ITEMS(T, QzStructItemList8), QZW_STRING(T, displayTag, 255), \
                         QZW_UINT(T, vuiType), QZW_REC(T, lockInfo, xdr_##LockT)};
QZW_EXPORT_IN(QzExport10In, QzControlStruct6, QzWorkflowLockStruct)
QZW_EXPORT_IN(QzExport11In, QzControlStruct11, QzWorkflowLockStruct)
QZW_EXPORT_IN(QzExport12In, QzControlStruct12, QzWorkflowLockStruct12)
#undef QZW_EXPORT_IN

// ---- import and unimport ----
const Member kQzImportIn[] = {QZW_CONTROL(QzImportIn, QzControlStruct), QZW_ITEMS(QzImportIn, QzStructItemList),
                              QZW_STRING(QzImportIn, importBuf, QZW_NONE)};
const Member kQzImport2In[] = {QZW_CONTROL(QzImport2In, QzControlStruct2), QZW_ITEMS(QzImport2In, QzStructItemList),
                               QZW_STRING(QzImport2In, importBuf, QZW_NONE)};
const Member kQzImport6In[] = {
    QZW_CONTROL(QzImport6In, QzControlStruct6), QZW_ITEMS(QzImport6In, QzStructItemList), QZW_GUARD_ON,
    QZW_TEXT(QzImport6In, importBuf, QZW_NONE), QZW_GUARD_OFF,
};
#define QZW_IMPORT_IN(T, Ctl, ListT)                                                                       \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_ITEMS(T, ListT), QZW_GUARD_ON,                           \
                         QZW_TEXT(T, importBuf, QZW_NONE), QZW_GUARD_OFF, QZW_UINT(T, importOption)};
QZW_IMPORT_IN(QzImport7In, QzControlStruct6, QzStructItemList)
QZW_IMPORT_IN(QzImport8In, QzControlStruct6, QzStructItemList8)
QZW_IMPORT_IN(QzImport11In, QzControlStruct11, QzStructItemList8)
QZW_IMPORT_IN(QzImport12In, QzControlStruct12, QzStructItemList8)
QZW_IMPORT_IN(QzImport14In, QzControlStruct12, QzStructItemList8)
#undef QZW_IMPORT_IN
#define QZW_UNIMPORT_IN(T, Ctl)                                                                            \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_ITEMS(T, QzStructItemList8), QZW_GUARD_ON,               \
                         QZW_TEXT(T, unImportBuf, QZW_NONE), QZW_GUARD_OFF, QZW_UINT(T, unImportOption)};
QZW_UNIMPORT_IN(QzUnImportIn, QzControlStruct6)
QZW_UNIMPORT_IN(QzUnImport11In, QzControlStruct11)
QZW_UNIMPORT_IN(QzUnImport12In, QzControlStruct12)
#undef QZW_UNIMPORT_IN

// ---- server information ----
#define QZW_SERVER_INFO_IN(T, Ctl) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, requestList, xdr_QzServerInfoRequestList)};
QZW_SERVER_INFO_IN(QzGetServerInfoIn, QzControlStruct)
QZW_SERVER_INFO_IN(QzGetServerInfo2In, QzControlStruct2)
QZW_SERVER_INFO_IN(QzGetServerInfo6In, QzControlStruct6)
QZW_SERVER_INFO_IN(QzGetServerInfo11In, QzControlStruct11)
QZW_SERVER_INFO_IN(QzGetServerInfo12In, QzControlStruct12)
#undef QZW_SERVER_INFO_IN
#define QZW_SERVER_INFO_OUT(T, Ctl, St) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, serverInfoList, xdr_QzServerInfoList), QZW_STATUS(T, St)};
QZW_SERVER_INFO_OUT(QzGetServerInfoOut, QzControlStruct, QzStatusList)
QZW_SERVER_INFO_OUT(QzGetServerInfo2Out, QzControlStruct2, QzStatusList)
QZW_SERVER_INFO_OUT(QzGetServerInfo6Out, QzControlStruct6, QzStatusList6)
QZW_SERVER_INFO_OUT(QzGetServerInfo11Out, QzControlStruct11, QzStatusList6)
QZW_SERVER_INFO_OUT(QzGetServerInfo12Out, QzControlStruct12, QzStatusList6)
#undef QZW_SERVER_INFO_OUT
#define QZW_SET_SERVER_INFO_IN(T, Ctl) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, serverInfoList, xdr_QzServerInfoList)};
QZW_SET_SERVER_INFO_IN(QzSetServerInfo2In, QzControlStruct2)
QZW_SET_SERVER_INFO_IN(QzSetServerInfo6In, QzControlStruct6)
QZW_SET_SERVER_INFO_IN(QzSetServerInfo11In, QzControlStruct11)
QZW_SET_SERVER_INFO_IN(QzSetServerInfo12In, QzControlStruct12)
#undef QZW_SET_SERVER_INFO_IN

// ---- full-text information ----
#define QZW_FULL_TEXT_IN(T, Ctl) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, requestList, xdr_QzFullTextInfoRequestList)};
QZW_FULL_TEXT_IN(QzGetFullTextInfo3In, QzControlStruct2)
QZW_FULL_TEXT_IN(QzGetFullTextInfo6In, QzControlStruct6)
QZW_FULL_TEXT_IN(QzGetFullTextInfo11In, QzControlStruct11)
QZW_FULL_TEXT_IN(QzGetFullTextInfo12In, QzControlStruct12)
#undef QZW_FULL_TEXT_IN
#define QZW_FULL_TEXT_OUT(T, Ctl, St)                                                               \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, fullTextInfoList, xdr_QzFullTextInfoList), \
                         QZW_STATUS(T, St)};
QZW_FULL_TEXT_OUT(QzGetFullTextInfo3Out, QzControlStruct2, QzStatusList)
QZW_FULL_TEXT_OUT(QzGetFullTextInfo6Out, QzControlStruct6, QzStatusList6)
QZW_FULL_TEXT_OUT(QzGetFullTextInfo11Out, QzControlStruct11, QzStatusList6)
QZW_FULL_TEXT_OUT(QzGetFullTextInfo12Out, QzControlStruct12, QzStatusList6)
#undef QZW_FULL_TEXT_OUT
#define QZW_SET_FULL_TEXT_IN(T, Ctl) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, fullTextInfoList, xdr_QzFullTextInfoList)};
QZW_SET_FULL_TEXT_IN(QzSetFullTextInfo3In, QzControlStruct2)
QZW_SET_FULL_TEXT_IN(QzSetFullTextInfo6In, QzControlStruct6)
QZW_SET_FULL_TEXT_IN(QzSetFullTextInfo11In, QzControlStruct11)
QZW_SET_FULL_TEXT_IN(QzSetFullTextInfo12In, QzControlStruct12)
#undef QZW_SET_FULL_TEXT_IN

// ---- export file, structure text ----
#define QZW_EXPORT_FILE_IN(T, Ctl) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_STRING(T, filename, QZW_NONE)};
QZW_EXPORT_FILE_IN(QzExportFile2In, QzControlStruct2)
QZW_EXPORT_FILE_IN(QzExportFile6In, QzControlStruct6)
QZW_EXPORT_FILE_IN(QzExportFile11In, QzControlStruct11)
QZW_EXPORT_FILE_IN(QzExportFile12In, QzControlStruct12)
#undef QZW_EXPORT_FILE_IN
// The structure's text is converted text, not guarded.
#define QZW_STRUCTURE_TEXT_IN(T, Ctl, n)                                                               \
  const Member k##T[] = {QZW_CONTROL(T, Ctl),     QZW_UINT(T, textType),       QZW_UINT(T, objType),   \
                         QZW_STRING(T, objName, n), QZW_UINT(T, objId), QZW_TEXT(T, Text, QZW_NONE)};
QZW_STRUCTURE_TEXT_IN(QzGetStructureText3In, QzControlStruct2, 31)
QZW_STRUCTURE_TEXT_IN(QzGetStructureText6In, QzControlStruct6, 31)
QZW_STRUCTURE_TEXT_IN(QzGetStructureText8In, QzControlStruct6, 255)
QZW_STRUCTURE_TEXT_IN(QzGetStructureText11In, QzControlStruct11, 255)
QZW_STRUCTURE_TEXT_IN(QzGetStructureText12In, QzControlStruct12, 255)
#undef QZW_STRUCTURE_TEXT_IN

// ---- expand a search menu ----
#define QZW_QUERY_MENU_IN(T, Ctl, QueryT) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, queryMenu, xdr_##QueryT)};
QZW_QUERY_MENU_IN(QzExpandQueryMenu3In, QzControlStruct2, QzCharMenuQueryStruct)
QZW_QUERY_MENU_IN(QzExpandQueryMenu6In, QzControlStruct6, QzCharMenuQueryStruct)
QZW_QUERY_MENU_IN(QzExpandQueryMenu8In, QzControlStruct6, QzCharMenuQueryStruct8)
QZW_QUERY_MENU_IN(QzExpandQueryMenu10In, QzControlStruct6, QzCharMenuQueryStruct10)
QZW_QUERY_MENU_IN(QzExpandQueryMenu11In, QzControlStruct11, QzCharMenuQueryStruct10)
QZW_QUERY_MENU_IN(QzExpandQueryMenu12In, QzControlStruct12, QzCharMenuQueryStruct10)
#undef QZW_QUERY_MENU_IN
#define QZW_QUERY_MENU_OUT(T, Ctl, ListT, St) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, charMenuList, xdr_##ListT), QZW_STATUS(T, St)};
QZW_QUERY_MENU_OUT(QzExpandQueryMenu3Out, QzControlStruct2, QzCharMenuItemList2, QzStatusList)
QZW_QUERY_MENU_OUT(QzExpandQueryMenu6Out, QzControlStruct6, QzCharMenuItemList2, QzStatusList6)
QZW_QUERY_MENU_OUT(QzExpandQueryMenu8Out, QzControlStruct6, QzCharMenuItemList8, QzStatusList6)
QZW_QUERY_MENU_OUT(QzExpandQueryMenu10Out, QzControlStruct6, QzCharMenuItemList10, QzStatusList6)
QZW_QUERY_MENU_OUT(QzExpandQueryMenu11Out, QzControlStruct11, QzCharMenuItemList10, QzStatusList6)
QZW_QUERY_MENU_OUT(QzExpandQueryMenu12Out, QzControlStruct12, QzCharMenuItemList10, QzStatusList6)
#undef QZW_QUERY_MENU_OUT

// ---- delete several fields ----
const Member kQzDeleteMultipleFields3In[] = {
    QZW_CONTROL(QzDeleteMultipleFields3In, QzControlStruct2),
    QZW_STRING(QzDeleteMultipleFields3In, schema, 31),
    QZW_REC(QzDeleteMultipleFields3In, fieldList, xdr_QzInternalIdList),
    QZW_UCHAR(QzDeleteMultipleFields3In, deleteOption),
};
#define QZW_DELETE_FIELDS_IN(T, Ctl, n)                                                                 \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_STRING(T, schema, n), QZW_REC(T, fieldList, xdr_QzInternalIdList), \
                         QZW_UINT(T, deleteOption)};
QZW_DELETE_FIELDS_IN(QzDeleteMultipleFields4In, QzControlStruct2, 31)
QZW_DELETE_FIELDS_IN(QzDeleteMultipleFields6In, QzControlStruct6, 31)
QZW_DELETE_FIELDS_IN(QzDeleteMultipleFields8In, QzControlStruct6, 255)
QZW_DELETE_FIELDS_IN(QzDeleteMultipleFields11In, QzControlStruct11, 255)
QZW_DELETE_FIELDS_IN(QzDeleteMultipleFields12In, QzControlStruct12, 255)
#undef QZW_DELETE_FIELDS_IN

#undef QZW_CONTROL
#undef QZW_STATUS
#undef QZW_ITEMS

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_SERVERINFO_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_SERVERINFO_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(ServerInfoCallRecords, "server information, export and import calls", kRecords)
