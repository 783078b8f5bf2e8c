/*
 * Member tables of the permission, group, role and user records
 * (wire_user.h).
 */
#include "wire/wire_user.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

// XDR carries no field names or tags, so the order of entries in these tables is the wire format.
// Moving, adding or dropping one breaks peers that still use the old layout.
const Member kQzPermissionStruct[] = {QZW_UINT(QzPermissionStruct, groupId),
                                      QZW_UINT(QzPermissionStruct, permissions)};
// The list name is given twice: once as the record, once as the stem of its _len and _val members.
const Member kQzPermissionList[] = {
    QZW_LIST(QzPermissionList, QzPermissionList, QzPermissionStruct, xdr_QzPermissionStruct)};
// The element is itself a counted list, so every inner list carries its own count. Two inner lists
// of 1 and 3 permissions travel as 2, 1, one pair, 3, three pairs: 11 units, or 44 bytes.
const Member kQzPermissionListList[] = {
    QZW_LIST(QzPermissionListList, QzPermissionListList, QzPermissionList, xdr_QzPermissionList)};

// Despite its singular name, groupName is a counted list of names, hence a nested record and not a
// character array.
const Member kQzGroupInfoStruct[] = {
    QZW_UINT(QzGroupInfoStruct, groupId),
    QZW_UINT(QzGroupInfoStruct, groupType),
    QZW_REC(QzGroupInfoStruct, groupName, xdr_QzNameList),
};
const Member kQzGroupInfoStruct10[] = {
    QZW_UINT(QzGroupInfoStruct10, groupId),
    QZW_UINT(QzGroupInfoStruct10, groupType),
    QZW_REC(QzGroupInfoStruct10, groupName, xdr_QzNameList),
    QZW_UINT(QzGroupInfoStruct10, groupCategory),
};
// Same members as the 10 form, but the names are 255-byte elements instead of 31-byte ones, so the
// two forms can't stand in for each other on the wire.
const Member kQzGroupInfoStruct12[] = {
    QZW_UINT(QzGroupInfoStruct12, groupId),
    QZW_UINT(QzGroupInfoStruct12, groupType),
    QZW_REC(QzGroupInfoStruct12, groupName, xdr_QzAccessNameList),
    QZW_UINT(QzGroupInfoStruct12, groupCategory),
};
const Member kQzRoleInfoStruct[] = {
    QZW_UINT(QzRoleInfoStruct, roleId),
    QZW_CHARS(QzRoleInfoStruct, roleName),
    QZW_UINT(QzRoleInfoStruct, roleType),
};

// One member list serves five user records, so all must keep these member names and this order. A
// member that only one form has needs a table written out for that form.
#define QZW_USER_TABLE(T)                                                                 \
  const Member k##T[] = {QZW_CHARS(T, userName), QZW_INT(T, connectTime),                 \
                         QZW_INT(T, lastAccess), QZW_UINT(T, defaultNotifyMech),          \
                         QZW_STRING(T, emailAddr, QZW_NONE)};
QZW_USER_TABLE(QzUserInfoStruct)
QZW_USER_TABLE(QzUserInfoStruct3)
QZW_USER_TABLE(QzUserInfoStruct8)
QZW_USER_TABLE(QzUserInfoStruct10)
QZW_USER_TABLE(QzUserInfoStruct12)
#undef QZW_USER_TABLE

#define QZW_LIST_TABLE(L, E) const Member k##L[] = {QZW_LIST(L, L, E, xdr_##E)};
QZW_LIST_TABLE(QzGroupInfoList, QzGroupInfoStruct)
QZW_LIST_TABLE(QzGroupInfoList10, QzGroupInfoStruct10)
QZW_LIST_TABLE(QzGroupInfoList12, QzGroupInfoStruct12)
QZW_LIST_TABLE(QzRoleInfoList, QzRoleInfoStruct)
QZW_LIST_TABLE(QzUserInfoList, QzUserInfoStruct)
QZW_LIST_TABLE(QzUserInfoList3, QzUserInfoStruct3)
QZW_LIST_TABLE(QzUserInfoList8, QzUserInfoStruct8)
QZW_LIST_TABLE(QzUserInfoList10, QzUserInfoStruct10)
QZW_LIST_TABLE(QzUserInfoList12, QzUserInfoStruct12)
#undef QZW_LIST_TABLE

}  // namespace

// These stay outside the unnamed namespace because other sources call the xdr_ routines, while the
// tables remain private here. The list tables above already name element routines, relying on
// their earlier declarations.
QZW_RECORD(QzPermissionStruct, kQzPermissionStruct)
QZW_RECORD(QzPermissionList, kQzPermissionList)
QZW_RECORD(QzPermissionListList, kQzPermissionListList)
QZW_RECORD(QzGroupInfoStruct, kQzGroupInfoStruct)
QZW_RECORD(QzGroupInfoStruct10, kQzGroupInfoStruct10)
QZW_RECORD(QzGroupInfoStruct12, kQzGroupInfoStruct12)
QZW_RECORD(QzGroupInfoList, kQzGroupInfoList)
QZW_RECORD(QzGroupInfoList10, kQzGroupInfoList10)
QZW_RECORD(QzGroupInfoList12, kQzGroupInfoList12)
QZW_RECORD(QzRoleInfoStruct, kQzRoleInfoStruct)
QZW_RECORD(QzRoleInfoList, kQzRoleInfoList)
QZW_RECORD(QzUserInfoStruct, kQzUserInfoStruct)
QZW_RECORD(QzUserInfoStruct3, kQzUserInfoStruct3)
QZW_RECORD(QzUserInfoStruct8, kQzUserInfoStruct8)
QZW_RECORD(QzUserInfoStruct10, kQzUserInfoStruct10)
QZW_RECORD(QzUserInfoStruct12, kQzUserInfoStruct12)
QZW_RECORD(QzUserInfoList, kQzUserInfoList)
QZW_RECORD(QzUserInfoList3, kQzUserInfoList3)
QZW_RECORD(QzUserInfoList8, kQzUserInfoList8)
QZW_RECORD(QzUserInfoList10, kQzUserInfoList10)
QZW_RECORD(QzUserInfoList12, kQzUserInfoList12)
