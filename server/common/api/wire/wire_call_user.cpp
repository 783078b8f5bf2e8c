/*
 * Member tables of the support-file, user-list, release-user and the
 * headerless user and group records (wire_call_user.h). The support files'
 * buffers travel between the guards, so a file's bytes reach the wire
 * unchanged whatever the two code sets.
 */
#include "wire/wire_call_user.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_SUPPORT_TABLES(N, Control, NameMax)                                    \
  const Member kGetSupport##N[] = {                                                \
      QZW_REC(QzGetSupportFile##N##In, control, xdr_##Control),                    \
      QZW_UINT(QzGetSupportFile##N##In, fileType),                                 \
      QZW_STRING(QzGetSupportFile##N##In, name, NameMax),                          \
      QZW_UINT(QzGetSupportFile##N##In, id2),                                      \
      QZW_UINT(QzGetSupportFile##N##In, fileId),                                   \
      QZW_UINT(QzGetSupportFile##N##In, mask),                                     \
  };                                                                               \
  const Member kSetSupport##N[] = {                                                \
      QZW_REC(QzSetCreateSupportFile##N##In, control, xdr_##Control),              \
      QZW_UINT(QzSetCreateSupportFile##N##In, fileType),                           \
      QZW_STRING(QzSetCreateSupportFile##N##In, name, NameMax),                    \
      QZW_UINT(QzSetCreateSupportFile##N##In, id2),                                \
      QZW_UINT(QzSetCreateSupportFile##N##In, fileId),                             \
      QZW_GUARD_ON,                                                                \
      QZW_TEXT(QzSetCreateSupportFile##N##In, importBuf, QZW_NONE),                \
      QZW_GUARD_OFF,                                                               \
  };                                                                               \
  const Member kDeleteSupport##N[] = {                                             \
      QZW_REC(QzDeleteSupportFile##N##In, control, xdr_##Control),                 \
      QZW_UINT(QzDeleteSupportFile##N##In, fileType),                              \
      QZW_STRING(QzDeleteSupportFile##N##In, name, NameMax),                       \
      QZW_UINT(QzDeleteSupportFile##N##In, id2),                                   \
      QZW_UINT(QzDeleteSupportFile##N##In, fileId),                                \
  };                                                                               \
  const Member kListSupport##N[] = {                                               \
      QZW_REC(QzGetListSupportFile##N##In, control, xdr_##Control),                \
      QZW_UINT(QzGetListSupportFile##N##In, fileType),                             \
      QZW_STRING(QzGetListSupportFile##N##In, name, NameMax),                      \
      QZW_UINT(QzGetListSupportFile##N##In, id2),                                  \
      QZW_INT(QzGetListSupportFile##N##In, changedSince),                          \
  };
QZW_SUPPORT_TABLES(6, QzControlStruct6, 31)
QZW_SUPPORT_TABLES(8, QzControlStruct6, 255)
QZW_SUPPORT_TABLES(11, QzControlStruct11, 255)
QZW_SUPPORT_TABLES(12, QzControlStruct12, 255)
#undef QZW_SUPPORT_TABLES

#define QZW_SUPPORT_REPLY_TABLE(N, Control)                                        \
  const Member kGetSupportOut##N[] = {                                             \
      QZW_REC(QzGetSupportFile##N##Out, control, xdr_##Control),                   \
      QZW_INT(QzGetSupportFile##N##Out, timestamp),                                \
      QZW_GUARD_ON,                                                                \
      QZW_TEXT(QzGetSupportFile##N##Out, outputBuf, QZW_NONE),                     \
      QZW_GUARD_OFF,                                                               \
      QZW_REC(QzGetSupportFile##N##Out, status, xdr_QzStatusList6),                \
  };
QZW_SUPPORT_REPLY_TABLE(6, QzControlStruct6)
QZW_SUPPORT_REPLY_TABLE(11, QzControlStruct11)
QZW_SUPPORT_REPLY_TABLE(12, QzControlStruct12)
#undef QZW_SUPPORT_REPLY_TABLE

const Member kListUserIn6[] = {
    QZW_REC(QzGetListUser6In, control, xdr_QzControlStruct6),
    QZW_UINT(QzGetListUser6In, userListType),
};
#define QZW_LISTUSER_IN_TABLE(N, Control)                                          \
  const Member kListUserIn##N[] = {                                                \
      QZW_REC(QzGetListUser##N##In, control, xdr_##Control),                       \
      QZW_UINT(QzGetListUser##N##In, userListType),                                \
      QZW_INT(QzGetListUser##N##In, changedSince),                                 \
  };
QZW_LISTUSER_IN_TABLE(8, QzControlStruct6)
QZW_LISTUSER_IN_TABLE(11, QzControlStruct11)
QZW_LISTUSER_IN_TABLE(12, QzControlStruct12)
#undef QZW_LISTUSER_IN_TABLE

#define QZW_LISTUSER_OUT_TABLE(N, Control, List)                                   \
  const Member kListUserOut##N[] = {                                               \
      QZW_REC(QzGetListUser##N##Out, control, xdr_##Control),                      \
      QZW_REC(QzGetListUser##N##Out, userList, xdr_##List),                        \
      QZW_REC(QzGetListUser##N##Out, status, xdr_QzStatusList6),                   \
  };
QZW_LISTUSER_OUT_TABLE(6, QzControlStruct6, QzUserInfoList3)
QZW_LISTUSER_OUT_TABLE(8, QzControlStruct6, QzUserInfoList8)
QZW_LISTUSER_OUT_TABLE(10, QzControlStruct6, QzUserInfoList10)
QZW_LISTUSER_OUT_TABLE(11, QzControlStruct11, QzUserInfoList10)
QZW_LISTUSER_OUT_TABLE(12, QzControlStruct12, QzUserInfoList12)
#undef QZW_LISTUSER_OUT_TABLE

#define QZW_RELEASE_TABLE(N, Control)                                              \
  const Member kRelease##N[] = {                                                   \
      QZW_REC(QzReleaseCurrentUser##N##In, control, xdr_##Control),                \
      QZW_CHARS(QzReleaseCurrentUser##N##In, userName),                            \
      QZW_INT(QzReleaseCurrentUser##N##In, cacheId),                               \
  };
QZW_RELEASE_TABLE(6, QzControlStruct6)
QZW_RELEASE_TABLE(11, QzControlStruct11)
QZW_RELEASE_TABLE(12, QzControlStruct12)
#undef QZW_RELEASE_TABLE

#define QZW_HEADERLESS_START(T, nameMember, NameMax)                               \
  QZW_STRING(T, sourceMachine, 65), QZW_STRING(T, entryId, 16), QZW_STRING(T, nameMember, NameMax)

#define QZW_CREATE_USER_ROWS(T, NameMax)                                           \
  QZW_HEADERLESS_START(T, user, NameMax), QZW_STRING(T, password, 31),             \
      QZW_STRING(T, emailAddress, QZW_NONE), QZW_UINT(T, notifyMechanism),         \
      QZW_REC(T, groupIdList, xdr_QzInternalIdList)
const Member kCreateUser3[] = {QZW_CREATE_USER_ROWS(QzCreateUser3In, 31)};
const Member kCreateUser10[] = {
    QZW_CREATE_USER_ROWS(QzCreateUser10In, 31),
    QZW_STRING(QzCreateUser10In, authAliasName, 31),
    QZW_STRING(QzCreateUser10In, authAliasString, QZW_NONE),
};
const Member kCreateUser12[] = {
    QZW_CREATE_USER_ROWS(QzCreateUser10In, 255),
    QZW_STRING(QzCreateUser10In, authAliasName, 255),
    QZW_STRING(QzCreateUser10In, authAliasString, QZW_NONE),
};
#undef QZW_CREATE_USER_ROWS
const Member kDeleteUser2[] = {QZW_HEADERLESS_START(QzDeleteUser2In, user, 31)};
const Member kDeleteUser12[] = {QZW_HEADERLESS_START(QzDeleteUser2In, user, 255)};

const Member kCreateGroup2[] = {
    QZW_HEADERLESS_START(QzCreateGroup2In, group, 31),
    QZW_UINT(QzCreateGroup2In, groupId),
    QZW_UINT(QzCreateGroup2In, groupType),
};
#define QZW_GROUP10_ROWS(NameMax)                                                  \
  QZW_HEADERLESS_START(QzCreateGroup10In, group, NameMax),                         \
      QZW_UINT(QzCreateGroup10In, groupId), QZW_UINT(QzCreateGroup10In, groupType), \
      QZW_UINT(QzCreateGroup10In, groupCategory),                                  \
      QZW_STRING(QzCreateGroup10In, groupQualification, QZW_NONE)
const Member kCreateGroup10[] = {QZW_GROUP10_ROWS(31)};
const Member kCreateGroup12[] = {QZW_GROUP10_ROWS(255)};
#undef QZW_GROUP10_ROWS
const Member kCreateGroup14[] = {
    QZW_HEADERLESS_START(QzCreateGroup14In, group, 255),
    QZW_UINT(QzCreateGroup14In, groupId),
    QZW_UINT(QzCreateGroup14In, groupType),
    QZW_UINT(QzCreateGroup14In, groupCategory),
    QZW_STRING(QzCreateGroup14In, groupQualification, QZW_NONE),
    QZW_UINT(QzCreateGroup14In, groupAttribute1),
    QZW_UINT(QzCreateGroup14In, groupAttribute2),
};
const Member kDeleteGroup2[] = {QZW_HEADERLESS_START(QzDeleteGroup2In, group, 31)};
const Member kDeleteGroup12[] = {QZW_HEADERLESS_START(QzDeleteGroup2In, group, 255)};
#undef QZW_HEADERLESS_START

}  // namespace

#define QZW_SUPPORT_ROUTINES(N)                                         \
  QZW_RECORD(QzGetSupportFile##N##In, kGetSupport##N)                   \
  QZW_RECORD(QzSetCreateSupportFile##N##In, kSetSupport##N)             \
  QZW_RECORD(QzDeleteSupportFile##N##In, kDeleteSupport##N)             \
  QZW_RECORD(QzGetListSupportFile##N##In, kListSupport##N)
QZW_SUPPORT_ROUTINES(6)
QZW_SUPPORT_ROUTINES(8)
QZW_SUPPORT_ROUTINES(11)
QZW_SUPPORT_ROUTINES(12)
#undef QZW_SUPPORT_ROUTINES
QZW_RECORD(QzGetSupportFile6Out, kGetSupportOut6)
QZW_RECORD(QzGetSupportFile11Out, kGetSupportOut11)
QZW_RECORD(QzGetSupportFile12Out, kGetSupportOut12)
QZW_RECORD(QzGetListUser6In, kListUserIn6)
QZW_RECORD(QzGetListUser8In, kListUserIn8)
QZW_RECORD(QzGetListUser11In, kListUserIn11)
QZW_RECORD(QzGetListUser12In, kListUserIn12)
QZW_RECORD(QzGetListUser6Out, kListUserOut6)
QZW_RECORD(QzGetListUser8Out, kListUserOut8)
QZW_RECORD(QzGetListUser10Out, kListUserOut10)
QZW_RECORD(QzGetListUser11Out, kListUserOut11)
QZW_RECORD(QzGetListUser12Out, kListUserOut12)
QZW_RECORD(QzReleaseCurrentUser6In, kRelease6)
QZW_RECORD(QzReleaseCurrentUser11In, kRelease11)
QZW_RECORD(QzReleaseCurrentUser12In, kRelease12)
QZW_RECORD(QzCreateUser3In, kCreateUser3)
QZW_RECORD(QzCreateUser10In, kCreateUser10)
XdrBool xdr_QzCreateUser12In(XdrStream *xdrs, QzCreateUser12In *record) {
  return qz::wire::CodeRecord(xdrs, kCreateUser12, record);
}
QZW_RECORD(QzDeleteUser2In, kDeleteUser2)
XdrBool xdr_QzDeleteUser12In(XdrStream *xdrs, QzDeleteUser12In *record) {
  return qz::wire::CodeRecord(xdrs, kDeleteUser12, record);
}
QZW_RECORD(QzCreateGroup2In, kCreateGroup2)
QZW_RECORD(QzCreateGroup10In, kCreateGroup10)
XdrBool xdr_QzCreateGroup12In(XdrStream *xdrs, QzCreateGroup12In *record) {
  return qz::wire::CodeRecord(xdrs, kCreateGroup12, record);
}
QZW_RECORD(QzCreateGroup14In, kCreateGroup14)
QZW_RECORD(QzDeleteGroup2In, kDeleteGroup2)
XdrBool xdr_QzDeleteGroup12In(XdrStream *xdrs, QzDeleteGroup12In *record) {
  return qz::wire::CodeRecord(xdrs, kDeleteGroup12, record);
}
