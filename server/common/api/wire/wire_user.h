/*
 * Permission, group, role and user records: the group permissions of
 * definitions and the per-group, per-role and per-user records of the list
 * replies, in each of their layouts.
 */
#ifndef QZ_WIRE_WIRE_USER_H
#define QZ_WIRE_WIRE_USER_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_scalar.h"

/* Declares the plain records for permissions, groups, roles and users, the list types over them,
   and one XDR routine for each record and list. A number at the end of a name marks another layout
   of the same record, and the list type with that number holds elements of that layout, so a list
   goes to the routine that bears its own name. By the XDR convention the stream's operation
   decides whether a routine encodes, decodes or frees the record. */
struct QzPermissionStruct {
  QzInternalId groupId;
  uint32_t permissions;
};
QZW_LIST_TYPE(QzPermissionList, QzPermissionStruct);
/* A list of lists: each outer element has its own count, so the inner permission lists may differ
   in length. */
QZW_LIST_TYPE(QzPermissionListList, QzPermissionList);

struct QzGroupInfoStruct {
  QzInternalId groupId;
  uint32_t groupType;
  QzNameList groupName;
};
/* Appends groupCategory to the members of QzGroupInfoStruct. The shorter layout has no place for
   it, so a category is lost when a group is moved there. */
struct QzGroupInfoStruct10 {
  QzInternalId groupId;
  uint32_t groupType;
  QzNameList groupName;
  uint32_t groupCategory;
};
/* Same member names as QzGroupInfoStruct10, but groupName is a QzAccessNameList, so the names need
   converting between the two. */
struct QzGroupInfoStruct12 {
  QzInternalId groupId;
  uint32_t groupType;
  QzAccessNameList groupName;
  uint32_t groupCategory;
};
QZW_LIST_TYPE(QzGroupInfoList, QzGroupInfoStruct);
QZW_LIST_TYPE(QzGroupInfoList10, QzGroupInfoStruct10);
QZW_LIST_TYPE(QzGroupInfoList12, QzGroupInfoStruct12);

struct QzRoleInfoStruct {
  QzInternalId roleId;
  QzNameType8 roleName;
  uint32_t roleType;
};
QZW_LIST_TYPE(QzRoleInfoList, QzRoleInfoStruct);

/* The user records differ only in the size of the user name. */
#define QZW_USER_INFO(T, NameT) \
  struct T {                    \
    NameT userName;             \
    QzTimestamp connectTime;    \
    QzTimestamp lastAccess;     \
    uint32_t defaultNotifyMech; \
    char *emailAddr;            \
  }
/* The first four user records have identical members, yet they are distinct types with their own
   lists and routines. */
QZW_USER_INFO(QzUserInfoStruct, QzNameType);
QZW_USER_INFO(QzUserInfoStruct3, QzNameType);
QZW_USER_INFO(QzUserInfoStruct8, QzNameType);
QZW_USER_INFO(QzUserInfoStruct10, QzNameType);
/* The one user record whose name is a QzAccessNameType. */
QZW_USER_INFO(QzUserInfoStruct12, QzAccessNameType);
#undef QZW_USER_INFO
QZW_LIST_TYPE(QzUserInfoList, QzUserInfoStruct);
QZW_LIST_TYPE(QzUserInfoList3, QzUserInfoStruct3);
QZW_LIST_TYPE(QzUserInfoList8, QzUserInfoStruct8);
QZW_LIST_TYPE(QzUserInfoList10, QzUserInfoStruct10);
QZW_LIST_TYPE(QzUserInfoList12, QzUserInfoStruct12);

XdrBool xdr_QzPermissionStruct(XdrStream *xdrs, QzPermissionStruct *rec);
XdrBool xdr_QzPermissionList(XdrStream *xdrs, QzPermissionList *rec);
XdrBool xdr_QzPermissionListList(XdrStream *xdrs, QzPermissionListList *rec);
XdrBool xdr_QzGroupInfoStruct(XdrStream *xdrs, QzGroupInfoStruct *rec);
XdrBool xdr_QzGroupInfoStruct10(XdrStream *xdrs, QzGroupInfoStruct10 *rec);
XdrBool xdr_QzGroupInfoStruct12(XdrStream *xdrs, QzGroupInfoStruct12 *rec);
XdrBool xdr_QzGroupInfoList(XdrStream *xdrs, QzGroupInfoList *rec);
XdrBool xdr_QzGroupInfoList10(XdrStream *xdrs, QzGroupInfoList10 *rec);
XdrBool xdr_QzGroupInfoList12(XdrStream *xdrs, QzGroupInfoList12 *rec);
XdrBool xdr_QzRoleInfoStruct(XdrStream *xdrs, QzRoleInfoStruct *rec);
XdrBool xdr_QzRoleInfoList(XdrStream *xdrs, QzRoleInfoList *rec);
XdrBool xdr_QzUserInfoStruct(XdrStream *xdrs, QzUserInfoStruct *rec);
XdrBool xdr_QzUserInfoStruct3(XdrStream *xdrs, QzUserInfoStruct3 *rec);
XdrBool xdr_QzUserInfoStruct8(XdrStream *xdrs, QzUserInfoStruct8 *rec);
XdrBool xdr_QzUserInfoStruct10(XdrStream *xdrs, QzUserInfoStruct10 *rec);
XdrBool xdr_QzUserInfoStruct12(XdrStream *xdrs, QzUserInfoStruct12 *rec);
XdrBool xdr_QzUserInfoList(XdrStream *xdrs, QzUserInfoList *rec);
XdrBool xdr_QzUserInfoList3(XdrStream *xdrs, QzUserInfoList3 *rec);
XdrBool xdr_QzUserInfoList8(XdrStream *xdrs, QzUserInfoList8 *rec);
XdrBool xdr_QzUserInfoList10(XdrStream *xdrs, QzUserInfoList10 *rec);
XdrBool xdr_QzUserInfoList12(XdrStream *xdrs, QzUserInfoList12 *rec);

#endif
