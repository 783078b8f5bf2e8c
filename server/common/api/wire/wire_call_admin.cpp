/*
 * Member tables of the user-check, group, role, application, SQL, process
 * and administrator-extension call records (wire_call_admin.h). Every
 * routine is its table walked by CodeRecord; the list of records in the
 * header defines the routines and the family's index.
 */
#include "wire/wire_call_admin.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_CONTROL(T, Ctl) QZW_REC(T, control, xdr_##Ctl)
#define QZW_STATUS(T, St) QZW_REC(T, status, xdr_##St)

// ---- verify the calling user ----
const Member kQzVerifyUserIn[] = {QZW_CONTROL(QzVerifyUserIn, QzControlStruct)};
const Member kQzVerifyUser2In[] = {QZW_CONTROL(QzVerifyUser2In, QzControlStruct2)};
const Member kQzVerifyUser6In[] = {QZW_CONTROL(QzVerifyUser6In, QzControlStruct6)};
const Member kQzVerifyUser11In[] = {QZW_CONTROL(QzVerifyUser11In, QzControlStruct11)};
const Member kQzVerifyUser12In[] = {QZW_CONTROL(QzVerifyUser12In, QzControlStruct12)};

const Member kQzVerifyUserOut[] = {
    QZW_CONTROL(QzVerifyUserOut, QzControlStruct),
    QZW_BOOL(QzVerifyUserOut, adminFlag),
    QZW_BOOL(QzVerifyUserOut, subadminFlag),
    QZW_STATUS(QzVerifyUserOut, QzStatusList),
};
const Member kQzVerifyUser2Out[] = {
    QZW_CONTROL(QzVerifyUser2Out, QzControlStruct2),
    QZW_UCHAR(QzVerifyUser2Out, adminFlag),
    QZW_UCHAR(QzVerifyUser2Out, subadminFlag),
    QZW_STATUS(QzVerifyUser2Out, QzStatusList),
};
#define QZW_VERIFY_OUT(T, Ctl, St)                                                                       \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_UCHAR(T, adminFlag), QZW_UCHAR(T, subadminFlag),       \
                         QZW_UCHAR(T, customFlag), QZW_STATUS(T, St)};
QZW_VERIFY_OUT(QzVerifyUser3Out, QzControlStruct2, QzStatusList)
QZW_VERIFY_OUT(QzVerifyUser6Out, QzControlStruct6, QzStatusList6)
QZW_VERIFY_OUT(QzVerifyUser11Out, QzControlStruct11, QzStatusList6)
QZW_VERIFY_OUT(QzVerifyUser12Out, QzControlStruct12, QzStatusList6)
#undef QZW_VERIFY_OUT

// ---- groups and roles ----
const Member kQzGetListGroup3In[] = {QZW_CONTROL(QzGetListGroup3In, QzControlStruct2),
                                     QZW_CHARS(QzGetListGroup3In, userName)};
const Member kQzGetListGroup6In[] = {QZW_CONTROL(QzGetListGroup6In, QzControlStruct6),
                                     QZW_CHARS(QzGetListGroup6In, userName)};
// The password bound grew to 121 bytes at version 10 to hold the encrypted form.
#define QZW_GROUP_IN(T, Ctl, bound) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_CHARS(T, userName), QZW_STRING(T, password, bound)};
QZW_GROUP_IN(QzGetListGroup8In, QzControlStruct6, 31)
QZW_GROUP_IN(QzGetListGroup10In, QzControlStruct6, 121)
QZW_GROUP_IN(QzGetListGroup11In, QzControlStruct11, 121)
QZW_GROUP_IN(QzGetListGroup12In, QzControlStruct12, 121)
#undef QZW_GROUP_IN

#define QZW_ONE_AFTER_CONTROL(T, Ctl, mem, MemT, St) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, mem, xdr_##MemT), QZW_STATUS(T, St)};
#define QZW_NAME_AFTER_CONTROL(T, Ctl, mem) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_CHARS(T, mem), QZW_STATUS(T, QzStatusList6)};
QZW_ONE_AFTER_CONTROL(QzGetListGroupOut, QzControlStruct, groupList, QzGroupInfoList, QzStatusList)
QZW_ONE_AFTER_CONTROL(QzGetListGroup2Out, QzControlStruct2, groupList, QzGroupInfoList, QzStatusList)
QZW_ONE_AFTER_CONTROL(QzGetListGroup6Out, QzControlStruct6, groupList, QzGroupInfoList, QzStatusList6)
QZW_ONE_AFTER_CONTROL(QzGetListGroup10Out, QzControlStruct6, groupList, QzGroupInfoList10, QzStatusList6)
QZW_ONE_AFTER_CONTROL(QzGetListGroup11Out, QzControlStruct11, groupList, QzGroupInfoList10, QzStatusList6)
QZW_ONE_AFTER_CONTROL(QzGetListGroup12Out, QzControlStruct12, groupList, QzGroupInfoList12, QzStatusList6)

#define QZW_ROLE_IN(T, Ctl)                                                                        \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_CHARS(T, applicationName), QZW_CHARS(T, userName), \
                         QZW_STRING(T, password, 121)};
QZW_ROLE_IN(QzGetListRoleIn, QzControlStruct6)
QZW_ROLE_IN(QzGetListRole11In, QzControlStruct11)
QZW_ROLE_IN(QzGetListRole12In, QzControlStruct12)
#undef QZW_ROLE_IN
QZW_ONE_AFTER_CONTROL(QzGetListRoleOut, QzControlStruct6, roleList, QzRoleInfoList, QzStatusList6)
QZW_ONE_AFTER_CONTROL(QzGetListRole11Out, QzControlStruct11, roleList, QzRoleInfoList, QzStatusList6)
QZW_ONE_AFTER_CONTROL(QzGetListRole12Out, QzControlStruct12, roleList, QzRoleInfoList, QzStatusList6)

// ---- applications ----
#define QZW_APP_IN(T, Ctl) const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_CHARS(T, applicationName)};
QZW_APP_IN(QzGetApplicationMessagesIn, QzControlStruct6)
QZW_APP_IN(QzGetApplicationMessages11In, QzControlStruct11)
QZW_APP_IN(QzGetApplicationMessages12In, QzControlStruct12)
QZW_APP_IN(QzGetApplicationReportsIn, QzControlStruct6)
QZW_APP_IN(QzGetApplicationReports11In, QzControlStruct11)
QZW_APP_IN(QzGetApplicationReports12In, QzControlStruct12)
#undef QZW_APP_IN
QZW_ONE_AFTER_CONTROL(QzGetApplicationMessagesOut, QzControlStruct6, messageList, QzEntryIdList, QzStatusList6)
QZW_ONE_AFTER_CONTROL(QzGetApplicationMessages11Out, QzControlStruct11, messageList, QzEntryIdList, QzStatusList6)
QZW_ONE_AFTER_CONTROL(QzGetApplicationMessages12Out, QzControlStruct12, messageList, QzEntryIdList, QzStatusList6)
QZW_ONE_AFTER_CONTROL(QzGetApplicationReportsOut, QzControlStruct6, reportList, QzEntryIdList, QzStatusList6)
QZW_ONE_AFTER_CONTROL(QzGetApplicationReports11Out, QzControlStruct11, reportList, QzEntryIdList, QzStatusList6)
QZW_ONE_AFTER_CONTROL(QzGetApplicationReports12Out, QzControlStruct12, reportList, QzEntryIdList, QzStatusList6)
QZW_ONE_AFTER_CONTROL(QzGetListApplicationStateOut, QzControlStruct6, stateNameList, QzNameList8, QzStatusList6)
QZW_ONE_AFTER_CONTROL(QzGetListApplicationState11Out, QzControlStruct11, stateNameList, QzNameList8,
                      QzStatusList6)
QZW_ONE_AFTER_CONTROL(QzGetListApplicationState12Out, QzControlStruct12, stateNameList, QzNameList8,
                      QzStatusList6)
QZW_NAME_AFTER_CONTROL(QzGetApplicationStateOut, QzControlStruct6, currentStateName)
QZW_NAME_AFTER_CONTROL(QzGetApplicationState11Out, QzControlStruct11, currentStateName)
QZW_NAME_AFTER_CONTROL(QzGetApplicationState12Out, QzControlStruct12, currentStateName)
#undef QZW_ONE_AFTER_CONTROL
#undef QZW_NAME_AFTER_CONTROL

// ---- direct SQL ----
#define QZW_SQL_IN(T, Ctl)                                                                          \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_STRING(T, sqlCommand, QZW_NONE), QZW_UINT(T, maxRetrieve), \
                         QZW_UINT(T, mask)};
QZW_SQL_IN(QzGetListSQL2In, QzControlStruct2)
QZW_SQL_IN(QzGetListSQL6In, QzControlStruct6)
QZW_SQL_IN(QzGetListSQL11In, QzControlStruct11)
QZW_SQL_IN(QzGetListSQL12In, QzControlStruct12)
#undef QZW_SQL_IN
#define QZW_SQL_OUT(T, Ctl, St)                                                                        \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, valueListList, xdr_QzValueListList),            \
                         QZW_UINT(T, numMatches), QZW_STATUS(T, St)};
QZW_SQL_OUT(QzGetListSQL2Out, QzControlStruct2, QzStatusList)
QZW_SQL_OUT(QzGetListSQL6Out, QzControlStruct6, QzStatusList6)
QZW_SQL_OUT(QzGetListSQL11Out, QzControlStruct11, QzStatusList6)
QZW_SQL_OUT(QzGetListSQL12Out, QzControlStruct12, QzStatusList6)
#undef QZW_SQL_OUT
#define QZW_SQL_AL_OUT(T, Ctl)                                                                         \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, valueListList, xdr_QzValueListList),            \
                         QZW_UINT(T, numMatches), QZW_TEXT(T, returnCommand, QZW_NONE),                  \
                         QZW_STATUS(T, QzStatusList6)};
QZW_SQL_AL_OUT(QzGetListSQLForActiveLinkOut, QzControlStruct6)
QZW_SQL_AL_OUT(QzGetListSQLForActiveLink11Out, QzControlStruct11)
QZW_SQL_AL_OUT(QzGetListSQLForActiveLink12Out, QzControlStruct12)
#undef QZW_SQL_AL_OUT

// ---- processes ----
#define QZW_PROCESS_IN(T, Ctl) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_STRING(T, command, QZW_NONE), QZW_UINT(T, mask)};
QZW_PROCESS_IN(QzExecuteProcessIn, QzControlStruct2)
QZW_PROCESS_IN(QzExecuteProcess6In, QzControlStruct6)
QZW_PROCESS_IN(QzExecuteProcess11In, QzControlStruct11)
QZW_PROCESS_IN(QzExecuteProcess12In, QzControlStruct12)
#undef QZW_PROCESS_IN
#define QZW_PROCESS_OUT(T, Ctl, St)                                                                   \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_INT(T, returnStatus), QZW_TEXT(T, returnString, QZW_NONE), \
                         QZW_STATUS(T, St)};
QZW_PROCESS_OUT(QzExecuteProcessOut, QzControlStruct2, QzStatusList)
QZW_PROCESS_OUT(QzExecuteProcess6Out, QzControlStruct6, QzStatusList6)
QZW_PROCESS_OUT(QzExecuteProcess11Out, QzControlStruct11, QzStatusList6)
QZW_PROCESS_OUT(QzExecuteProcess12Out, QzControlStruct12, QzStatusList6)
#undef QZW_PROCESS_OUT
#define QZW_PROCESS_AL_OUT(T, Ctl)                                                                    \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_INT(T, returnStatus), QZW_TEXT(T, returnString, QZW_NONE), \
                         QZW_TEXT(T, returnCommand, QZW_NONE), QZW_STATUS(T, QzStatusList6)};
QZW_PROCESS_AL_OUT(QzExecuteProcessForActiveLinkOut, QzControlStruct6)
QZW_PROCESS_AL_OUT(QzExecuteProcessForActiveLink11Out, QzControlStruct11)
QZW_PROCESS_AL_OUT(QzExecuteProcessForActiveLink12Out, QzControlStruct12)
#undef QZW_PROCESS_AL_OUT

// ---- administrator extensions ----
// The get reply sends command, help text and diary as counted text (the
// count includes the terminator), the requests as strings.
const Member kQzGetAdminExtOut[] = {
    QZW_CONTROL(QzGetAdminExtOut, QzControlStruct),
    QZW_TEXT(QzGetAdminExtOut, command, 256),
    QZW_TEXT(QzGetAdminExtOut, helpText, QZW_NONE),
    QZW_INT(QzGetAdminExtOut, timestamp),
    QZW_STATUS(QzGetAdminExtOut, QzStatusList),
};
#define QZW_ADMIN_EXT_OUT(T, Ctl, St)                                                                     \
  const Member k##T[] = {QZW_CONTROL(T, Ctl),                                                              \
                         QZW_REC(T, groupList, xdr_QzInternalIdList),                                      \
                         QZW_TEXT(T, command, 256),                                                        \
                         QZW_TEXT(T, helpText, QZW_NONE),                                                  \
                         QZW_INT(T, timestamp),                                                            \
                         QZW_CHARS(T, owner),                                                              \
                         QZW_CHARS(T, lastChanged),                                                        \
                         QZW_TEXT(T, changeDiary, QZW_NONE),                                               \
                         QZW_STATUS(T, St)};
QZW_ADMIN_EXT_OUT(QzGetAdminExt2Out, QzControlStruct2, QzStatusList)
QZW_ADMIN_EXT_OUT(QzGetAdminExt6Out, QzControlStruct6, QzStatusList6)
QZW_ADMIN_EXT_OUT(QzGetAdminExt11Out, QzControlStruct11, QzStatusList6)
QZW_ADMIN_EXT_OUT(QzGetAdminExt12Out, QzControlStruct12, QzStatusList6)
#undef QZW_ADMIN_EXT_OUT

const Member kQzSetAdminExtIn[] = {
    QZW_CONTROL(QzSetAdminExtIn, QzControlStruct),
    QZW_STRING(QzSetAdminExtIn, name, 31),
    QZW_UINT(QzSetAdminExtIn, mask),
    QZW_STRING(QzSetAdminExtIn, newName, 31),
    QZW_STRING(QzSetAdminExtIn, command, 256),
    QZW_STRING(QzSetAdminExtIn, helpText, QZW_NONE),
};
#define QZW_SET_ADMIN_EXT_IN(T, Ctl, n)                                                                  \
  const Member k##T[] = {QZW_CONTROL(T, Ctl),                                                             \
                         QZW_STRING(T, name, n),                                                          \
                         QZW_UINT(T, mask),                                                               \
                         QZW_STRING(T, newName, n),                                                       \
                         QZW_REC(T, groupList, xdr_QzInternalIdList),                                     \
                         QZW_STRING(T, command, 256),                                                     \
                         QZW_STRING(T, helpText, QZW_NONE),                                               \
                         QZW_STRING(T, owner, n),                                                         \
                         QZW_STRING(T, changeDiary, QZW_NONE)};
QZW_SET_ADMIN_EXT_IN(QzSetAdminExt2In, QzControlStruct2, 31)
QZW_SET_ADMIN_EXT_IN(QzSetAdminExt6In, QzControlStruct6, 31)
QZW_SET_ADMIN_EXT_IN(QzSetAdminExt11In, QzControlStruct11, 31)
QZW_SET_ADMIN_EXT_IN(QzSetAdminExt12In, QzControlStruct12, 255)
#undef QZW_SET_ADMIN_EXT_IN

const Member kQzCreateAdminExtIn[] = {
    QZW_CONTROL(QzCreateAdminExtIn, QzControlStruct),
    QZW_STRING(QzCreateAdminExtIn, name, 31),
    QZW_STRING(QzCreateAdminExtIn, command, 256),
    QZW_STRING(QzCreateAdminExtIn, helpText, QZW_NONE),
};
#define QZW_CREATE_ADMIN_EXT_IN(T, Ctl, n)                                                               \
  const Member k##T[] = {QZW_CONTROL(T, Ctl),                                                             \
                         QZW_STRING(T, name, n),                                                          \
                         QZW_REC(T, groupList, xdr_QzInternalIdList),                                     \
                         QZW_STRING(T, command, 256),                                                     \
                         QZW_STRING(T, helpText, QZW_NONE),                                               \
                         QZW_STRING(T, owner, n),                                                         \
                         QZW_STRING(T, changeDiary, QZW_NONE)};
QZW_CREATE_ADMIN_EXT_IN(QzCreateAdminExt2In, QzControlStruct2, 31)
QZW_CREATE_ADMIN_EXT_IN(QzCreateAdminExt6In, QzControlStruct6, 31)
QZW_CREATE_ADMIN_EXT_IN(QzCreateAdminExt11In, QzControlStruct11, 31)
QZW_CREATE_ADMIN_EXT_IN(QzCreateAdminExt12In, QzControlStruct12, 255)
#undef QZW_CREATE_ADMIN_EXT_IN

#undef QZW_CONTROL
#undef QZW_STATUS

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_ADMIN_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_ADMIN_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(AdminCallRecords, "user, group, role, application and administration calls", kRecords)
