/*
 * Call records of support files (get, set or create, delete, list), of the
 * user list and the release of a current user, and the headerless requests
 * that create and delete users and groups, in every layout. The support
 * file's contents travel between the guards, so they reach the wire exactly
 * as given whatever the two code sets are.
 */
#ifndef QZ_WIRE_WIRE_CALL_SUPPORTFILE_USER_H
#define QZ_WIRE_WIRE_CALL_SUPPORTFILE_USER_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"
#include "wire/wire_user.h"

/* ---- support files: fileType, the owning object's name, id2, fileId ---- */
#define QZW_SUPPORT_FILE_IN(T, Ctl) \
  struct T {                        \
    Ctl control;                    \
    uint32_t fileType;              \
    char *name;                     \
    QzInternalId id2;               \
    QzInternalId fileId;            \
    uint32_t mask;                  \
  }
QZW_SUPPORT_FILE_IN(QzGetSupportFile5In, QzControlStruct2);
QZW_SUPPORT_FILE_IN(QzGetSupportFile6In, QzControlStruct6);
QZW_SUPPORT_FILE_IN(QzGetSupportFile8In, QzControlStruct6);
QZW_SUPPORT_FILE_IN(QzGetSupportFile11In, QzControlStruct11);
QZW_SUPPORT_FILE_IN(QzGetSupportFile12In, QzControlStruct12);
#undef QZW_SUPPORT_FILE_IN

#define QZW_SUPPORT_FILE_OUT(T, Ctl, St) \
  struct T {                             \
    Ctl control;                         \
    QzTimestamp timestamp;               \
    uint32_t outputBuf_len;              \
    char *outputBuf_val;                 \
    St status;                           \
  }
QZW_SUPPORT_FILE_OUT(QzGetSupportFile5Out, QzControlStruct2, QzStatusList);
QZW_SUPPORT_FILE_OUT(QzGetSupportFile6Out, QzControlStruct6, QzStatusList6);
QZW_SUPPORT_FILE_OUT(QzGetSupportFile11Out, QzControlStruct11, QzStatusList6);
QZW_SUPPORT_FILE_OUT(QzGetSupportFile12Out, QzControlStruct12, QzStatusList6);
#undef QZW_SUPPORT_FILE_OUT

#define QZW_SET_SUPPORT_FILE_IN(T, Ctl) \
  struct T {                            \
    Ctl control;                        \
    uint32_t fileType;                  \
    char *name;                         \
    QzInternalId id2;                   \
    QzInternalId fileId;                \
    uint32_t importBuf_len;             \
    char *importBuf_val;                \
  }
QZW_SET_SUPPORT_FILE_IN(QzSetCreateSupportFile5In, QzControlStruct2);
QZW_SET_SUPPORT_FILE_IN(QzSetCreateSupportFile6In, QzControlStruct6);
QZW_SET_SUPPORT_FILE_IN(QzSetCreateSupportFile8In, QzControlStruct6);
QZW_SET_SUPPORT_FILE_IN(QzSetCreateSupportFile11In, QzControlStruct11);
QZW_SET_SUPPORT_FILE_IN(QzSetCreateSupportFile12In, QzControlStruct12);
#undef QZW_SET_SUPPORT_FILE_IN

#define QZW_DELETE_SUPPORT_FILE_IN(T, Ctl) \
  struct T {                               \
    Ctl control;                           \
    uint32_t fileType;                     \
    char *name;                            \
    QzInternalId id2;                      \
    QzInternalId fileId;                   \
  }
QZW_DELETE_SUPPORT_FILE_IN(QzDeleteSupportFile5In, QzControlStruct2);
QZW_DELETE_SUPPORT_FILE_IN(QzDeleteSupportFile6In, QzControlStruct6);
QZW_DELETE_SUPPORT_FILE_IN(QzDeleteSupportFile8In, QzControlStruct6);
QZW_DELETE_SUPPORT_FILE_IN(QzDeleteSupportFile11In, QzControlStruct11);
QZW_DELETE_SUPPORT_FILE_IN(QzDeleteSupportFile12In, QzControlStruct12);
#undef QZW_DELETE_SUPPORT_FILE_IN

#define QZW_LIST_SUPPORT_FILE_IN(T, Ctl) \
  struct T {                             \
    Ctl control;                         \
    uint32_t fileType;                   \
    char *name;                          \
    QzInternalId id2;                    \
    QzTimestamp changedSince;            \
  }
QZW_LIST_SUPPORT_FILE_IN(QzGetListSupportFile5In, QzControlStruct2);
QZW_LIST_SUPPORT_FILE_IN(QzGetListSupportFile6In, QzControlStruct6);
QZW_LIST_SUPPORT_FILE_IN(QzGetListSupportFile8In, QzControlStruct6);
QZW_LIST_SUPPORT_FILE_IN(QzGetListSupportFile11In, QzControlStruct11);
QZW_LIST_SUPPORT_FILE_IN(QzGetListSupportFile12In, QzControlStruct12);
#undef QZW_LIST_SUPPORT_FILE_IN

/* ---- users ---- */
struct QzGetListUser2In {
  QzControlStruct2 control;
  uint32_t userListType;
};
struct QzGetListUser6In {
  QzControlStruct6 control;
  uint32_t userListType;
};
#define QZW_LIST_USER_IN(T, Ctl) \
  struct T {                     \
    Ctl control;                 \
    uint32_t userListType;       \
    QzTimestamp changedSince;    \
  }
QZW_LIST_USER_IN(QzGetListUser8In, QzControlStruct6);
QZW_LIST_USER_IN(QzGetListUser11In, QzControlStruct11);
QZW_LIST_USER_IN(QzGetListUser12In, QzControlStruct12);
#undef QZW_LIST_USER_IN

#define QZW_LIST_USER_OUT(T, Ctl, ListT, St) \
  struct T {                                 \
    Ctl control;                             \
    ListT userList;                          \
    St status;                               \
  }
QZW_LIST_USER_OUT(QzGetListUser2Out, QzControlStruct2, QzUserInfoList, QzStatusList);
QZW_LIST_USER_OUT(QzGetListUser3Out, QzControlStruct2, QzUserInfoList3, QzStatusList);
QZW_LIST_USER_OUT(QzGetListUser6Out, QzControlStruct6, QzUserInfoList3, QzStatusList6);
QZW_LIST_USER_OUT(QzGetListUser8Out, QzControlStruct6, QzUserInfoList8, QzStatusList6);
QZW_LIST_USER_OUT(QzGetListUser10Out, QzControlStruct6, QzUserInfoList10, QzStatusList6);
QZW_LIST_USER_OUT(QzGetListUser11Out, QzControlStruct11, QzUserInfoList10, QzStatusList6);
QZW_LIST_USER_OUT(QzGetListUser12Out, QzControlStruct12, QzUserInfoList12, QzStatusList6);
#undef QZW_LIST_USER_OUT

#define QZW_RELEASE_USER_IN(T, Ctl, NameT) \
  struct T {                               \
    Ctl control;                           \
    NameT userName;                        \
    int32_t cacheId;                       \
  }
QZW_RELEASE_USER_IN(QzReleaseCurrentUser2In, QzControlStruct2, QzNameType);
QZW_RELEASE_USER_IN(QzReleaseCurrentUser6In, QzControlStruct6, QzNameType);
QZW_RELEASE_USER_IN(QzReleaseCurrentUser11In, QzControlStruct11, QzNameType);
QZW_RELEASE_USER_IN(QzReleaseCurrentUser12In, QzControlStruct12, QzAccessNameType);
#undef QZW_RELEASE_USER_IN

/* ---- headerless requests: the originating machine comes first ---- */
#define QZW_CREATE_USER_MEMBERS \
  char *sourceMachine;          \
  char *entryId;                \
  char *user;                   \
  char *password;               \
  char *emailAddress;           \
  uint32_t notifyMechanism;     \
  QzInternalIdList groupIdList
struct QzCreateUser2In {
  QZW_CREATE_USER_MEMBERS;
};
struct QzCreateUser3In {
  QZW_CREATE_USER_MEMBERS;
};
struct QzCreateUser10In {
  QZW_CREATE_USER_MEMBERS;
  char *authAliasName;
  char *authAliasString;
};
struct QzCreateUser12In {
  QZW_CREATE_USER_MEMBERS;
  char *authAliasName;
  char *authAliasString;
};
#undef QZW_CREATE_USER_MEMBERS

#define QZW_DELETE_NAMED_IN(T, name) \
  struct T {                         \
    char *sourceMachine;             \
    char *entryId;                   \
    char *name;                      \
  }
QZW_DELETE_NAMED_IN(QzDeleteUser2In, user);
QZW_DELETE_NAMED_IN(QzDeleteUser12In, user);
QZW_DELETE_NAMED_IN(QzDeleteGroup2In, group);
QZW_DELETE_NAMED_IN(QzDeleteGroup12In, group);
#undef QZW_DELETE_NAMED_IN

struct QzCreateGroup2In {
  char *sourceMachine;
  char *entryId;
  char *group;
  QzInternalId groupId;
  uint32_t groupType;
};
#define QZW_CREATE_GROUP_MEMBERS \
  char *sourceMachine;           \
  char *entryId;                 \
  char *group;                   \
  QzInternalId groupId;          \
  uint32_t groupType;            \
  uint32_t groupCategory;        \
  char *groupQualification
struct QzCreateGroup10In {
  QZW_CREATE_GROUP_MEMBERS;
};
struct QzCreateGroup12In {
  QZW_CREATE_GROUP_MEMBERS;
};
struct QzCreateGroup14In {
  QZW_CREATE_GROUP_MEMBERS;
  uint32_t groupAttribute1;
  uint32_t groupAttribute2;
};
#undef QZW_CREATE_GROUP_MEMBERS

#define QZW_SUPPORTFILE_USER_CALL_RECORDS(X)                                                                \
  X(QzGetSupportFile5In) X(QzGetSupportFile6In) X(QzGetSupportFile8In) X(QzGetSupportFile11In)              \
  X(QzGetSupportFile12In)                                                                                   \
  X(QzGetSupportFile5Out) X(QzGetSupportFile6Out) X(QzGetSupportFile11Out) X(QzGetSupportFile12Out)         \
  X(QzSetCreateSupportFile5In) X(QzSetCreateSupportFile6In) X(QzSetCreateSupportFile8In)                    \
  X(QzSetCreateSupportFile11In) X(QzSetCreateSupportFile12In)                                               \
  X(QzDeleteSupportFile5In) X(QzDeleteSupportFile6In) X(QzDeleteSupportFile8In)                             \
  X(QzDeleteSupportFile11In) X(QzDeleteSupportFile12In)                                                     \
  X(QzGetListSupportFile5In) X(QzGetListSupportFile6In) X(QzGetListSupportFile8In)                          \
  X(QzGetListSupportFile11In) X(QzGetListSupportFile12In)                                                   \
  X(QzGetListUser2In) X(QzGetListUser6In) X(QzGetListUser8In) X(QzGetListUser11In) X(QzGetListUser12In)     \
  X(QzGetListUser2Out) X(QzGetListUser3Out) X(QzGetListUser6Out) X(QzGetListUser8Out)                       \
  X(QzGetListUser10Out) X(QzGetListUser11Out) X(QzGetListUser12Out)                                         \
  X(QzReleaseCurrentUser2In) X(QzReleaseCurrentUser6In) X(QzReleaseCurrentUser11In)                         \
  X(QzReleaseCurrentUser12In)                                                                               \
  X(QzCreateUser2In) X(QzCreateUser3In) X(QzCreateUser10In) X(QzCreateUser12In)                             \
  X(QzDeleteUser2In) X(QzDeleteUser12In)                                                                    \
  X(QzCreateGroup2In) X(QzCreateGroup10In) X(QzCreateGroup12In) X(QzCreateGroup14In)                        \
  X(QzDeleteGroup2In) X(QzDeleteGroup12In)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_SUPPORTFILE_USER_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables. */
RecordSet SupportFileUserCallRecords();
}  // namespace qz::wire

#endif
