/*
 * Call records of support files (procedures 68-71), user lists (46), the
 * release of a current user (47) and the headerless create and delete
 * requests of users and groups (90-93), in the layouts of program versions
 * 7 to 14. The number in a record's name is the first version of its layout.
 */
#ifndef QZ_WIRE_WIRE_CALL_USER_H
#define QZ_WIRE_WIRE_CALL_USER_H

#include <cstdint>

#include "rpc/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_user.h"

/* Support files: get (68), set/create (69, 70), delete (71), list (72). */
#define QZW_SUPPORT_REQUESTS(N, Control)                                                 \
  struct QzGetSupportFile##N##In {                                                       \
    Control control;                                                                     \
    uint32_t fileType;                                                                   \
    char *name;                                                                          \
    QzInternalId id2;                                                                    \
    QzInternalId fileId;                                                                 \
    uint32_t mask;                                                                       \
  };                                                                                     \
  struct QzSetCreateSupportFile##N##In {                                                 \
    Control control;                                                                     \
    uint32_t fileType;                                                                   \
    char *name;                                                                          \
    QzInternalId id2;                                                                    \
    QzInternalId fileId;                                                                 \
    uint32_t importBuf_len;                                                              \
    char *importBuf_val;                                                                 \
  };                                                                                     \
  struct QzDeleteSupportFile##N##In {                                                    \
    Control control;                                                                     \
    uint32_t fileType;                                                                   \
    char *name;                                                                          \
    QzInternalId id2;                                                                    \
    QzInternalId fileId;                                                                 \
  };                                                                                     \
  struct QzGetListSupportFile##N##In {                                                   \
    Control control;                                                                     \
    uint32_t fileType;                                                                   \
    char *name;                                                                          \
    QzInternalId id2;                                                                    \
    QzTimestamp changedSince;                                                            \
  };                                                                                     \
  XdrBool xdr_QzGetSupportFile##N##In(XdrStream *, QzGetSupportFile##N##In *);           \
  XdrBool xdr_QzSetCreateSupportFile##N##In(XdrStream *, QzSetCreateSupportFile##N##In *); \
  XdrBool xdr_QzDeleteSupportFile##N##In(XdrStream *, QzDeleteSupportFile##N##In *);     \
  XdrBool xdr_QzGetListSupportFile##N##In(XdrStream *, QzGetListSupportFile##N##In *);
QZW_SUPPORT_REQUESTS(6, QzControlStruct6)  /* name: string(31) */
QZW_SUPPORT_REQUESTS(8, QzControlStruct6)  /* name: string(255) from here */
QZW_SUPPORT_REQUESTS(11, QzControlStruct11)
QZW_SUPPORT_REQUESTS(12, QzControlStruct12)
#undef QZW_SUPPORT_REQUESTS

#define QZW_SUPPORT_REPLY(N, Control)                                                    \
  struct QzGetSupportFile##N##Out {                                                      \
    Control control;                                                                     \
    QzTimestamp timestamp;                                                               \
    uint32_t outputBuf_len;                                                              \
    char *outputBuf_val;                                                                 \
    QzStatusList6 status;                                                                \
  };                                                                                     \
  XdrBool xdr_QzGetSupportFile##N##Out(XdrStream *, QzGetSupportFile##N##Out *);
QZW_SUPPORT_REPLY(6, QzControlStruct6)
QZW_SUPPORT_REPLY(11, QzControlStruct11)
QZW_SUPPORT_REPLY(12, QzControlStruct12)
#undef QZW_SUPPORT_REPLY

/* Listing users (46). */
struct QzGetListUser6In {
  QzControlStruct6 control;
  uint32_t userListType;
};
#define QZW_LISTUSER_IN(N, Control)                                          \
  struct QzGetListUser##N##In {                                              \
    Control control;                                                         \
    uint32_t userListType;                                                   \
    QzTimestamp changedSince;                                                \
  };                                                                         \
  XdrBool xdr_QzGetListUser##N##In(XdrStream *, QzGetListUser##N##In *);
QZW_LISTUSER_IN(8, QzControlStruct6)
QZW_LISTUSER_IN(11, QzControlStruct11)
QZW_LISTUSER_IN(12, QzControlStruct12)
#undef QZW_LISTUSER_IN
XdrBool xdr_QzGetListUser6In(XdrStream *, QzGetListUser6In *);

#define QZW_LISTUSER_OUT(N, Control, List)                                   \
  struct QzGetListUser##N##Out {                                             \
    Control control;                                                         \
    List userList;                                                           \
    QzStatusList6 status;                                                    \
  };                                                                         \
  XdrBool xdr_QzGetListUser##N##Out(XdrStream *, QzGetListUser##N##Out *);
QZW_LISTUSER_OUT(6, QzControlStruct6, QzUserInfoList3)
QZW_LISTUSER_OUT(8, QzControlStruct6, QzUserInfoList8)
QZW_LISTUSER_OUT(10, QzControlStruct6, QzUserInfoList10)
QZW_LISTUSER_OUT(11, QzControlStruct11, QzUserInfoList10)
QZW_LISTUSER_OUT(12, QzControlStruct12, QzUserInfoList12)
#undef QZW_LISTUSER_OUT

/* Releasing a current user (47). */
#define QZW_RELEASE_IN(N, Control, Name)                                          \
  struct QzReleaseCurrentUser##N##In {                                            \
    Control control;                                                              \
    Name userName;                                                                \
    int32_t cacheId;                                                              \
  };                                                                              \
  XdrBool xdr_QzReleaseCurrentUser##N##In(XdrStream *, QzReleaseCurrentUser##N##In *);
QZW_RELEASE_IN(6, QzControlStruct6, QzNameType)
QZW_RELEASE_IN(11, QzControlStruct11, QzNameType)
QZW_RELEASE_IN(12, QzControlStruct12, QzAccessNameType)
#undef QZW_RELEASE_IN

/* Users and groups without a request header (90-93); the replies are bare
 * status lists. The 12 layouts allow 255-byte names. */
struct QzCreateUser3In {
  char *sourceMachine;
  char *entryId;
  char *user;
  char *password;
  char *emailAddress;
  uint32_t notifyMechanism;
  QzInternalIdList groupIdList;
};
struct QzCreateUser10In {
  char *sourceMachine;
  char *entryId;
  char *user;
  char *password;
  char *emailAddress;
  uint32_t notifyMechanism;
  QzInternalIdList groupIdList;
  char *authAliasName;
  char *authAliasString;
};
typedef QzCreateUser10In QzCreateUser12In;
struct QzDeleteUser2In {
  char *sourceMachine;
  char *entryId;
  char *user;
};
typedef QzDeleteUser2In QzDeleteUser12In;
struct QzCreateGroup2In {
  char *sourceMachine;
  char *entryId;
  char *group;
  QzInternalId groupId;
  uint32_t groupType;
};
struct QzCreateGroup10In {
  char *sourceMachine;
  char *entryId;
  char *group;
  QzInternalId groupId;
  uint32_t groupType;
  uint32_t groupCategory;
  char *groupQualification;
};
typedef QzCreateGroup10In QzCreateGroup12In;
struct QzCreateGroup14In {
  char *sourceMachine;
  char *entryId;
  char *group;
  QzInternalId groupId;
  uint32_t groupType;
  uint32_t groupCategory;
  char *groupQualification;
  uint32_t groupAttribute1;
  uint32_t groupAttribute2;
};
struct QzDeleteGroup2In {
  char *sourceMachine;
  char *entryId;
  char *group;
};
typedef QzDeleteGroup2In QzDeleteGroup12In;

XdrBool xdr_QzCreateUser3In(XdrStream *, QzCreateUser3In *);
XdrBool xdr_QzCreateUser10In(XdrStream *, QzCreateUser10In *);
XdrBool xdr_QzCreateUser12In(XdrStream *, QzCreateUser12In *);
XdrBool xdr_QzDeleteUser2In(XdrStream *, QzDeleteUser2In *);
XdrBool xdr_QzDeleteUser12In(XdrStream *, QzDeleteUser12In *);
XdrBool xdr_QzCreateGroup2In(XdrStream *, QzCreateGroup2In *);
XdrBool xdr_QzCreateGroup10In(XdrStream *, QzCreateGroup10In *);
XdrBool xdr_QzCreateGroup12In(XdrStream *, QzCreateGroup12In *);
XdrBool xdr_QzCreateGroup14In(XdrStream *, QzCreateGroup14In *);
XdrBool xdr_QzDeleteGroup2In(XdrStream *, QzDeleteGroup2In *);
XdrBool xdr_QzDeleteGroup12In(XdrStream *, QzDeleteGroup12In *);

#endif
