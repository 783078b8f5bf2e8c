/*
 * Member tables of the support-file, user-list, release-user and the
 * headerless user and group requests (wire_call_supportfile_user.h).
 * The support file's buffer sits between the guard pseudo-members: the
 * oldest layout sends it as never-converted bytes, the later ones as text
 * that the guards keep from converting, so every layout carries the file's
 * bytes unchanged.
 */
#include "wire/wire_call_supportfile_user.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_CONTROL(T, Ctl) QZW_REC(T, control, xdr_##Ctl)
#define QZW_STATUS(T, St) QZW_REC(T, status, xdr_##St)
// The four members that address a support file.
#define QZW_FILE_ADDRESS(T, n) \
  QZW_UINT(T, fileType), QZW_STRING(T, name, n), QZW_UINT(T, id2), QZW_UINT(T, fileId)

#define QZW_SUPPORT_FILE_IN(T, Ctl, n) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_FILE_ADDRESS(T, n), QZW_UINT(T, mask)};
QZW_SUPPORT_FILE_IN(QzGetSupportFile5In, QzControlStruct2, 31)
QZW_SUPPORT_FILE_IN(QzGetSupportFile6In, QzControlStruct6, 31)
QZW_SUPPORT_FILE_IN(QzGetSupportFile8In, QzControlStruct6, 255)
QZW_SUPPORT_FILE_IN(QzGetSupportFile11In, QzControlStruct11, 255)
QZW_SUPPORT_FILE_IN(QzGetSupportFile12In, QzControlStruct12, 255)
#undef QZW_SUPPORT_FILE_IN

const Member kQzGetSupportFile5Out[] = {
    QZW_CONTROL(QzGetSupportFile5Out, QzControlStruct2),
    QZW_INT(QzGetSupportFile5Out, timestamp),
    QZW_GUARD_ON,
    QZW_BYTES(QzGetSupportFile5Out, outputBuf),
    QZW_GUARD_OFF,
    QZW_STATUS(QzGetSupportFile5Out, QzStatusList),
};
#define QZW_SUPPORT_FILE_OUT(T, Ctl)                                                             \
  const Member k##T[] = {QZW_CONTROL(T, Ctl),      QZW_INT(T, timestamp),                        \
                         QZW_GUARD_ON,             QZW_TEXT(T, outputBuf, QZW_NONE),              \
                         QZW_GUARD_OFF,            QZW_STATUS(T, QzStatusList6)};
QZW_SUPPORT_FILE_OUT(QzGetSupportFile6Out, QzControlStruct6)
QZW_SUPPORT_FILE_OUT(QzGetSupportFile11Out, QzControlStruct11)
QZW_SUPPORT_FILE_OUT(QzGetSupportFile12Out, QzControlStruct12)
#undef QZW_SUPPORT_FILE_OUT

const Member kQzSetCreateSupportFile5In[] = {
    QZW_CONTROL(QzSetCreateSupportFile5In, QzControlStruct2),
    QZW_FILE_ADDRESS(QzSetCreateSupportFile5In, 31),
    QZW_GUARD_ON,
    QZW_BYTES(QzSetCreateSupportFile5In, importBuf),
    QZW_GUARD_OFF,
};
#define QZW_SET_SUPPORT_FILE_IN(T, Ctl, n)                                                        \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_FILE_ADDRESS(T, n), QZW_GUARD_ON,              \
                         QZW_TEXT(T, importBuf, QZW_NONE), QZW_GUARD_OFF};
QZW_SET_SUPPORT_FILE_IN(QzSetCreateSupportFile6In, QzControlStruct6, 31)
QZW_SET_SUPPORT_FILE_IN(QzSetCreateSupportFile8In, QzControlStruct6, 255)
QZW_SET_SUPPORT_FILE_IN(QzSetCreateSupportFile11In, QzControlStruct11, 255)
QZW_SET_SUPPORT_FILE_IN(QzSetCreateSupportFile12In, QzControlStruct12, 255)
#undef QZW_SET_SUPPORT_FILE_IN

#define QZW_DELETE_SUPPORT_FILE_IN(T, Ctl, n) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_FILE_ADDRESS(T, n)};
QZW_DELETE_SUPPORT_FILE_IN(QzDeleteSupportFile5In, QzControlStruct2, 31)
QZW_DELETE_SUPPORT_FILE_IN(QzDeleteSupportFile6In, QzControlStruct6, 31)
QZW_DELETE_SUPPORT_FILE_IN(QzDeleteSupportFile8In, QzControlStruct6, 255)
QZW_DELETE_SUPPORT_FILE_IN(QzDeleteSupportFile11In, QzControlStruct11, 255)
QZW_DELETE_SUPPORT_FILE_IN(QzDeleteSupportFile12In, QzControlStruct12, 255)
#undef QZW_DELETE_SUPPORT_FILE_IN

#define QZW_LIST_SUPPORT_FILE_IN(T, Ctl, n)                                                           \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_UINT(T, fileType), QZW_STRING(T, name, n),         \
                         QZW_UINT(T, id2), QZW_INT(T, changedSince)};
QZW_LIST_SUPPORT_FILE_IN(QzGetListSupportFile5In, QzControlStruct2, 31)
QZW_LIST_SUPPORT_FILE_IN(QzGetListSupportFile6In, QzControlStruct6, 31)
QZW_LIST_SUPPORT_FILE_IN(QzGetListSupportFile8In, QzControlStruct6, 255)
QZW_LIST_SUPPORT_FILE_IN(QzGetListSupportFile11In, QzControlStruct11, 255)
QZW_LIST_SUPPORT_FILE_IN(QzGetListSupportFile12In, QzControlStruct12, 255)
#undef QZW_LIST_SUPPORT_FILE_IN
#undef QZW_FILE_ADDRESS

// ---- users ----
const Member kQzGetListUser2In[] = {QZW_CONTROL(QzGetListUser2In, QzControlStruct2),
                                   QZW_UINT(QzGetListUser2In, userListType)};
const Member kQzGetListUser6In[] = {QZW_CONTROL(QzGetListUser6In, QzControlStruct6),
                                   QZW_UINT(QzGetListUser6In, userListType)};
#define QZW_LIST_USER_IN(T, Ctl) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_UINT(T, userListType), QZW_INT(T, changedSince)};
QZW_LIST_USER_IN(QzGetListUser8In, QzControlStruct6)
QZW_LIST_USER_IN(QzGetListUser11In, QzControlStruct11)
QZW_LIST_USER_IN(QzGetListUser12In, QzControlStruct12)
#undef QZW_LIST_USER_IN

#define QZW_LIST_USER_OUT(T, Ctl, ListT, St) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_REC(T, userList, xdr_##ListT), QZW_STATUS(T, St)};
QZW_LIST_USER_OUT(QzGetListUser2Out, QzControlStruct2, QzUserInfoList, QzStatusList)
QZW_LIST_USER_OUT(QzGetListUser3Out, QzControlStruct2, QzUserInfoList3, QzStatusList)
QZW_LIST_USER_OUT(QzGetListUser6Out, QzControlStruct6, QzUserInfoList3, QzStatusList6)
QZW_LIST_USER_OUT(QzGetListUser8Out, QzControlStruct6, QzUserInfoList8, QzStatusList6)
QZW_LIST_USER_OUT(QzGetListUser10Out, QzControlStruct6, QzUserInfoList10, QzStatusList6)
QZW_LIST_USER_OUT(QzGetListUser11Out, QzControlStruct11, QzUserInfoList10, QzStatusList6)
QZW_LIST_USER_OUT(QzGetListUser12Out, QzControlStruct12, QzUserInfoList12, QzStatusList6)
#undef QZW_LIST_USER_OUT

#define QZW_RELEASE_USER_IN(T, Ctl) \
  const Member k##T[] = {QZW_CONTROL(T, Ctl), QZW_CHARS(T, userName), QZW_INT(T, cacheId)};
QZW_RELEASE_USER_IN(QzReleaseCurrentUser2In, QzControlStruct2)
QZW_RELEASE_USER_IN(QzReleaseCurrentUser6In, QzControlStruct6)
QZW_RELEASE_USER_IN(QzReleaseCurrentUser11In, QzControlStruct11)
QZW_RELEASE_USER_IN(QzReleaseCurrentUser12In, QzControlStruct12)
#undef QZW_RELEASE_USER_IN

// ---- headerless requests ----
#define QZW_ORIGIN(T) QZW_STRING(T, sourceMachine, 65), QZW_STRING(T, entryId, 16)
#define QZW_CREATE_USER(T, n)                                                                        \
  QZW_ORIGIN(T), QZW_STRING(T, user, n), QZW_STRING(T, password, 31),                                \
      QZW_STRING(T, emailAddress, QZW_NONE), QZW_UINT(T, notifyMechanism),                            \
      QZW_REC(T, groupIdList, xdr_QzInternalIdList)
const Member kQzCreateUser2In[] = {QZW_CREATE_USER(QzCreateUser2In, 31)};
const Member kQzCreateUser3In[] = {QZW_CREATE_USER(QzCreateUser3In, 31)};
const Member kQzCreateUser10In[] = {
    QZW_CREATE_USER(QzCreateUser10In, 31),
    QZW_STRING(QzCreateUser10In, authAliasName, 31),
    QZW_STRING(QzCreateUser10In, authAliasString, QZW_NONE),
};
const Member kQzCreateUser12In[] = {
    QZW_CREATE_USER(QzCreateUser12In, 255),
    QZW_STRING(QzCreateUser12In, authAliasName, 255),
    QZW_STRING(QzCreateUser12In, authAliasString, QZW_NONE),
};
#undef QZW_CREATE_USER

const Member kQzDeleteUser2In[] = {QZW_ORIGIN(QzDeleteUser2In), QZW_STRING(QzDeleteUser2In, user, 31)};
const Member kQzDeleteUser12In[] = {QZW_ORIGIN(QzDeleteUser12In), QZW_STRING(QzDeleteUser12In, user, 255)};
const Member kQzDeleteGroup2In[] = {QZW_ORIGIN(QzDeleteGroup2In), QZW_STRING(QzDeleteGroup2In, group, 31)};
const Member kQzDeleteGroup12In[] = {QZW_ORIGIN(QzDeleteGroup12In), QZW_STRING(QzDeleteGroup12In, group, 255)};

#define QZW_CREATE_GROUP(T, n) \
  QZW_ORIGIN(T), QZW_STRING(T, group, n), QZW_UINT(T, groupId), QZW_UINT(T, groupType)
#define QZW_CREATE_GROUP10(T, n) \
  QZW_CREATE_GROUP(T, n), QZW_UINT(T, groupCategory), QZW_STRING(T, groupQualification, QZW_NONE)
const Member kQzCreateGroup2In[] = {QZW_CREATE_GROUP(QzCreateGroup2In, 31)};
const Member kQzCreateGroup10In[] = {QZW_CREATE_GROUP10(QzCreateGroup10In, 31)};
const Member kQzCreateGroup12In[] = {QZW_CREATE_GROUP10(QzCreateGroup12In, 255)};
const Member kQzCreateGroup14In[] = {
    QZW_CREATE_GROUP10(QzCreateGroup14In, 255),
    QZW_UINT(QzCreateGroup14In, groupAttribute1),
    QZW_UINT(QzCreateGroup14In, groupAttribute2),
};
#undef QZW_CREATE_GROUP
#undef QZW_CREATE_GROUP10
#undef QZW_ORIGIN
#undef QZW_CONTROL
#undef QZW_STATUS

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_SUPPORTFILE_USER_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_SUPPORTFILE_USER_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(SupportFileUserCallRecords, "support-file, user and group calls", kRecords)
