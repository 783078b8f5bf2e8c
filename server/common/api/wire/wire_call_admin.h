/*
 * Call records of the user check, the group and role lists, the
 * application state, message and report replies, direct SQL, processes
 * (with the active-link variants of both replies) and the administrator
 * extensions, in every layout. A layout of a family differs from its
 * siblings in its request header, its status list and the few members the
 * family tables of wire_call_admin.cpp show.
 */
#ifndef QZ_WIRE_WIRE_CALL_ADMIN_H
#define QZ_WIRE_WIRE_CALL_ADMIN_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"
#include "wire/wire_user.h"
#include "wire/wire_value.h"

/* ---- verify the calling user ---- */
#define QZW_CONTROL_ONLY(T, Ctl) \
  struct T {                     \
    Ctl control;                 \
  }
QZW_CONTROL_ONLY(QzVerifyUserIn, QzControlStruct);
QZW_CONTROL_ONLY(QzVerifyUser2In, QzControlStruct2);
QZW_CONTROL_ONLY(QzVerifyUser6In, QzControlStruct6);
QZW_CONTROL_ONLY(QzVerifyUser11In, QzControlStruct11);
QZW_CONTROL_ONLY(QzVerifyUser12In, QzControlStruct12);

struct QzVerifyUserOut {
  QzControlStruct control;
  int32_t adminFlag; /* bool */
  int32_t subadminFlag;
  QzStatusList status;
};
struct QzVerifyUser2Out {
  QzControlStruct2 control;
  QzBoolean adminFlag;
  QzBoolean subadminFlag;
  QzStatusList status;
};
#define QZW_VERIFY_OUT(T, Ctl, St) \
  struct T {                       \
    Ctl control;                   \
    QzBoolean adminFlag;           \
    QzBoolean subadminFlag;        \
    QzBoolean customFlag;          \
    St status;                     \
  }
QZW_VERIFY_OUT(QzVerifyUser3Out, QzControlStruct2, QzStatusList);
QZW_VERIFY_OUT(QzVerifyUser6Out, QzControlStruct6, QzStatusList6);
QZW_VERIFY_OUT(QzVerifyUser11Out, QzControlStruct11, QzStatusList6);
QZW_VERIFY_OUT(QzVerifyUser12Out, QzControlStruct12, QzStatusList6);
#undef QZW_VERIFY_OUT

/* ---- groups and roles ---- */
struct QzGetListGroup3In {
  QzControlStruct2 control;
  QzNameType userName;
};
struct QzGetListGroup6In {
  QzControlStruct6 control;
  QzNameType userName;
};
#define QZW_GROUP_IN(T, Ctl, NameT) \
  struct T {                        \
    Ctl control;                    \
    NameT userName;                 \
    char *password;                 \
  }
QZW_GROUP_IN(QzGetListGroup8In, QzControlStruct6, QzNameType);   /* password string(31) */
QZW_GROUP_IN(QzGetListGroup10In, QzControlStruct6, QzNameType);  /* string(121) from here */
QZW_GROUP_IN(QzGetListGroup11In, QzControlStruct11, QzNameType);
QZW_GROUP_IN(QzGetListGroup12In, QzControlStruct12, QzAccessNameType);
#undef QZW_GROUP_IN

#define QZW_GROUP_OUT(T, Ctl, ListT, St) \
  struct T {                             \
    Ctl control;                         \
    ListT groupList;                     \
    St status;                           \
  }
QZW_GROUP_OUT(QzGetListGroupOut, QzControlStruct, QzGroupInfoList, QzStatusList);
QZW_GROUP_OUT(QzGetListGroup2Out, QzControlStruct2, QzGroupInfoList, QzStatusList);
QZW_GROUP_OUT(QzGetListGroup6Out, QzControlStruct6, QzGroupInfoList, QzStatusList6);
QZW_GROUP_OUT(QzGetListGroup10Out, QzControlStruct6, QzGroupInfoList10, QzStatusList6);
QZW_GROUP_OUT(QzGetListGroup11Out, QzControlStruct11, QzGroupInfoList10, QzStatusList6);
QZW_GROUP_OUT(QzGetListGroup12Out, QzControlStruct12, QzGroupInfoList12, QzStatusList6);
#undef QZW_GROUP_OUT

#define QZW_ROLE_IN(T, Ctl, NameT) \
  struct T {                       \
    Ctl control;                   \
    QzNameType8 applicationName;   \
    NameT userName;                \
    char *password;                \
  }
QZW_ROLE_IN(QzGetListRoleIn, QzControlStruct6, QzNameType);
QZW_ROLE_IN(QzGetListRole11In, QzControlStruct11, QzNameType);
QZW_ROLE_IN(QzGetListRole12In, QzControlStruct12, QzAccessNameType);
#undef QZW_ROLE_IN

#define QZW_ONE_AFTER_CONTROL(T, Ctl, MemT, mem, St) \
  struct T {                                         \
    Ctl control;                                     \
    MemT mem;                                        \
    St status;                                       \
  }
QZW_ONE_AFTER_CONTROL(QzGetListRoleOut, QzControlStruct6, QzRoleInfoList, roleList, QzStatusList6);
QZW_ONE_AFTER_CONTROL(QzGetListRole11Out, QzControlStruct11, QzRoleInfoList, roleList, QzStatusList6);
QZW_ONE_AFTER_CONTROL(QzGetListRole12Out, QzControlStruct12, QzRoleInfoList, roleList, QzStatusList6);

/* ---- applications ---- */
#define QZW_APP_IN(T, Ctl)       \
  struct T {                     \
    Ctl control;                 \
    QzNameType8 applicationName; \
  }
QZW_APP_IN(QzGetApplicationMessagesIn, QzControlStruct6);
QZW_APP_IN(QzGetApplicationMessages11In, QzControlStruct11);
QZW_APP_IN(QzGetApplicationMessages12In, QzControlStruct12);
QZW_APP_IN(QzGetApplicationReportsIn, QzControlStruct6);
QZW_APP_IN(QzGetApplicationReports11In, QzControlStruct11);
QZW_APP_IN(QzGetApplicationReports12In, QzControlStruct12);
#undef QZW_APP_IN

QZW_ONE_AFTER_CONTROL(QzGetApplicationMessagesOut, QzControlStruct6, QzEntryIdList, messageList, QzStatusList6);
QZW_ONE_AFTER_CONTROL(QzGetApplicationMessages11Out, QzControlStruct11, QzEntryIdList, messageList, QzStatusList6);
QZW_ONE_AFTER_CONTROL(QzGetApplicationMessages12Out, QzControlStruct12, QzEntryIdList, messageList, QzStatusList6);
QZW_ONE_AFTER_CONTROL(QzGetApplicationReportsOut, QzControlStruct6, QzEntryIdList, reportList, QzStatusList6);
QZW_ONE_AFTER_CONTROL(QzGetApplicationReports11Out, QzControlStruct11, QzEntryIdList, reportList, QzStatusList6);
QZW_ONE_AFTER_CONTROL(QzGetApplicationReports12Out, QzControlStruct12, QzEntryIdList, reportList, QzStatusList6);
QZW_ONE_AFTER_CONTROL(QzGetListApplicationStateOut, QzControlStruct6, QzNameList8, stateNameList, QzStatusList6);
QZW_ONE_AFTER_CONTROL(QzGetListApplicationState11Out, QzControlStruct11, QzNameList8, stateNameList,
                      QzStatusList6);
QZW_ONE_AFTER_CONTROL(QzGetListApplicationState12Out, QzControlStruct12, QzNameList8, stateNameList,
                      QzStatusList6);
QZW_ONE_AFTER_CONTROL(QzGetApplicationStateOut, QzControlStruct6, QzNameType8, currentStateName, QzStatusList6);
QZW_ONE_AFTER_CONTROL(QzGetApplicationState11Out, QzControlStruct11, QzNameType8, currentStateName,
                      QzStatusList6);
QZW_ONE_AFTER_CONTROL(QzGetApplicationState12Out, QzControlStruct12, QzNameType8, currentStateName,
                      QzStatusList6);
#undef QZW_ONE_AFTER_CONTROL

/* ---- direct SQL ---- */
#define QZW_SQL_IN(T, Ctl)  \
  struct T {                \
    Ctl control;            \
    char *sqlCommand;       \
    uint32_t maxRetrieve;   \
    uint32_t mask;          \
  }
QZW_SQL_IN(QzGetListSQL2In, QzControlStruct2);
QZW_SQL_IN(QzGetListSQL6In, QzControlStruct6);
QZW_SQL_IN(QzGetListSQL11In, QzControlStruct11);
QZW_SQL_IN(QzGetListSQL12In, QzControlStruct12);
#undef QZW_SQL_IN

#define QZW_SQL_OUT(T, Ctl, St)      \
  struct T {                         \
    Ctl control;                     \
    QzValueListList valueListList;   \
    uint32_t numMatches;             \
    St status;                       \
  }
QZW_SQL_OUT(QzGetListSQL2Out, QzControlStruct2, QzStatusList);
QZW_SQL_OUT(QzGetListSQL6Out, QzControlStruct6, QzStatusList6);
QZW_SQL_OUT(QzGetListSQL11Out, QzControlStruct11, QzStatusList6);
QZW_SQL_OUT(QzGetListSQL12Out, QzControlStruct12, QzStatusList6);
#undef QZW_SQL_OUT

#define QZW_SQL_AL_OUT(T, Ctl)       \
  struct T {                         \
    Ctl control;                     \
    QzValueListList valueListList;   \
    uint32_t numMatches;             \
    uint32_t returnCommand_len;      \
    char *returnCommand_val;         \
    QzStatusList6 status;            \
  }
QZW_SQL_AL_OUT(QzGetListSQLForActiveLinkOut, QzControlStruct6);
QZW_SQL_AL_OUT(QzGetListSQLForActiveLink11Out, QzControlStruct11);
QZW_SQL_AL_OUT(QzGetListSQLForActiveLink12Out, QzControlStruct12);
#undef QZW_SQL_AL_OUT

/* ---- processes ---- */
#define QZW_PROCESS_IN(T, Ctl) \
  struct T {                   \
    Ctl control;               \
    char *command;             \
    uint32_t mask;             \
  }
QZW_PROCESS_IN(QzExecuteProcessIn, QzControlStruct2);
QZW_PROCESS_IN(QzExecuteProcess6In, QzControlStruct6);
QZW_PROCESS_IN(QzExecuteProcess11In, QzControlStruct11);
QZW_PROCESS_IN(QzExecuteProcess12In, QzControlStruct12);
#undef QZW_PROCESS_IN

#define QZW_PROCESS_OUT(T, Ctl, St) \
  struct T {                        \
    Ctl control;                    \
    int32_t returnStatus;           \
    uint32_t returnString_len;      \
    char *returnString_val;         \
    St status;                      \
  }
QZW_PROCESS_OUT(QzExecuteProcessOut, QzControlStruct2, QzStatusList);
QZW_PROCESS_OUT(QzExecuteProcess6Out, QzControlStruct6, QzStatusList6);
QZW_PROCESS_OUT(QzExecuteProcess11Out, QzControlStruct11, QzStatusList6);
QZW_PROCESS_OUT(QzExecuteProcess12Out, QzControlStruct12, QzStatusList6);
#undef QZW_PROCESS_OUT

#define QZW_PROCESS_AL_OUT(T, Ctl) \
  struct T {                       \
    Ctl control;                   \
    int32_t returnStatus;          \
    uint32_t returnString_len;     \
    char *returnString_val;        \
    uint32_t returnCommand_len;    \
    char *returnCommand_val;       \
    QzStatusList6 status;          \
  }
QZW_PROCESS_AL_OUT(QzExecuteProcessForActiveLinkOut, QzControlStruct6);
QZW_PROCESS_AL_OUT(QzExecuteProcessForActiveLink11Out, QzControlStruct11);
QZW_PROCESS_AL_OUT(QzExecuteProcessForActiveLink12Out, QzControlStruct12);
#undef QZW_PROCESS_AL_OUT

/* ---- administrator extensions ---- */
struct QzGetAdminExtOut {
  QzControlStruct control;
  uint32_t command_len; /* text(256) */
  char *command_val;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzStatusList status;
};
#define QZW_ADMIN_EXT_OUT(T, Ctl, NameT, St) \
  struct T {                                 \
    Ctl control;                             \
    QzInternalIdList groupList;              \
    uint32_t command_len;                    \
    char *command_val;                       \
    uint32_t helpText_len;                   \
    char *helpText_val;                      \
    QzTimestamp timestamp;                   \
    NameT owner;                             \
    NameT lastChanged;                       \
    uint32_t changeDiary_len;                \
    char *changeDiary_val;                   \
    St status;                               \
  }
QZW_ADMIN_EXT_OUT(QzGetAdminExt2Out, QzControlStruct2, QzNameType, QzStatusList);
QZW_ADMIN_EXT_OUT(QzGetAdminExt6Out, QzControlStruct6, QzNameType, QzStatusList6);
QZW_ADMIN_EXT_OUT(QzGetAdminExt11Out, QzControlStruct11, QzNameType, QzStatusList6);
QZW_ADMIN_EXT_OUT(QzGetAdminExt12Out, QzControlStruct12, QzAccessNameType, QzStatusList6);
#undef QZW_ADMIN_EXT_OUT

struct QzSetAdminExtIn {
  QzControlStruct control;
  char *name;
  uint32_t mask;
  char *newName;
  char *command;
  char *helpText;
};
#define QZW_SET_ADMIN_EXT_IN(T, Ctl) \
  struct T {                         \
    Ctl control;                     \
    char *name;                      \
    uint32_t mask;                   \
    char *newName;                   \
    QzInternalIdList groupList;      \
    char *command;                   \
    char *helpText;                  \
    char *owner;                     \
    char *changeDiary;               \
  }
QZW_SET_ADMIN_EXT_IN(QzSetAdminExt2In, QzControlStruct2);
QZW_SET_ADMIN_EXT_IN(QzSetAdminExt6In, QzControlStruct6);
QZW_SET_ADMIN_EXT_IN(QzSetAdminExt11In, QzControlStruct11);
QZW_SET_ADMIN_EXT_IN(QzSetAdminExt12In, QzControlStruct12);
#undef QZW_SET_ADMIN_EXT_IN

struct QzCreateAdminExtIn {
  QzControlStruct control;
  char *name;
  char *command;
  char *helpText;
};
#define QZW_CREATE_ADMIN_EXT_IN(T, Ctl) \
  struct T {                            \
    Ctl control;                        \
    char *name;                         \
    QzInternalIdList groupList;         \
    char *command;                      \
    char *helpText;                     \
    char *owner;                        \
    char *changeDiary;                  \
  }
QZW_CREATE_ADMIN_EXT_IN(QzCreateAdminExt2In, QzControlStruct2);
QZW_CREATE_ADMIN_EXT_IN(QzCreateAdminExt6In, QzControlStruct6);
QZW_CREATE_ADMIN_EXT_IN(QzCreateAdminExt11In, QzControlStruct11);
QZW_CREATE_ADMIN_EXT_IN(QzCreateAdminExt12In, QzControlStruct12);
#undef QZW_CREATE_ADMIN_EXT_IN
#undef QZW_CONTROL_ONLY

/* One routine per record: encode, decode or free by the stream's operation. */
#define QZW_ADMIN_CALL_RECORDS(X)                                                                         \
  X(QzVerifyUserIn) X(QzVerifyUser2In) X(QzVerifyUser6In) X(QzVerifyUser11In) X(QzVerifyUser12In)         \
  X(QzVerifyUserOut) X(QzVerifyUser2Out) X(QzVerifyUser3Out) X(QzVerifyUser6Out) X(QzVerifyUser11Out)     \
  X(QzVerifyUser12Out)                                                                                    \
  X(QzGetListGroup3In) X(QzGetListGroup6In) X(QzGetListGroup8In) X(QzGetListGroup10In)                    \
  X(QzGetListGroup11In) X(QzGetListGroup12In)                                                             \
  X(QzGetListGroupOut) X(QzGetListGroup2Out) X(QzGetListGroup6Out) X(QzGetListGroup10Out)                 \
  X(QzGetListGroup11Out) X(QzGetListGroup12Out)                                                           \
  X(QzGetListRoleIn) X(QzGetListRole11In) X(QzGetListRole12In)                                            \
  X(QzGetListRoleOut) X(QzGetListRole11Out) X(QzGetListRole12Out)                                         \
  X(QzGetApplicationMessagesIn) X(QzGetApplicationMessages11In) X(QzGetApplicationMessages12In)           \
  X(QzGetApplicationReportsIn) X(QzGetApplicationReports11In) X(QzGetApplicationReports12In)              \
  X(QzGetApplicationMessagesOut) X(QzGetApplicationMessages11Out) X(QzGetApplicationMessages12Out)        \
  X(QzGetApplicationReportsOut) X(QzGetApplicationReports11Out) X(QzGetApplicationReports12Out)           \
  X(QzGetListApplicationStateOut) X(QzGetListApplicationState11Out) X(QzGetListApplicationState12Out)     \
  X(QzGetApplicationStateOut) X(QzGetApplicationState11Out) X(QzGetApplicationState12Out)                 \
  X(QzGetListSQL2In) X(QzGetListSQL6In) X(QzGetListSQL11In) X(QzGetListSQL12In)                           \
  X(QzGetListSQL2Out) X(QzGetListSQL6Out) X(QzGetListSQL11Out) X(QzGetListSQL12Out)                       \
  X(QzGetListSQLForActiveLinkOut) X(QzGetListSQLForActiveLink11Out) X(QzGetListSQLForActiveLink12Out)     \
  X(QzExecuteProcessIn) X(QzExecuteProcess6In) X(QzExecuteProcess11In) X(QzExecuteProcess12In)            \
  X(QzExecuteProcessOut) X(QzExecuteProcess6Out) X(QzExecuteProcess11Out) X(QzExecuteProcess12Out)        \
  X(QzExecuteProcessForActiveLinkOut) X(QzExecuteProcessForActiveLink11Out)                               \
  X(QzExecuteProcessForActiveLink12Out)                                                                   \
  X(QzGetAdminExtOut) X(QzGetAdminExt2Out) X(QzGetAdminExt6Out) X(QzGetAdminExt11Out)                     \
  X(QzGetAdminExt12Out)                                                                                   \
  X(QzSetAdminExtIn) X(QzSetAdminExt2In) X(QzSetAdminExt6In) X(QzSetAdminExt11In) X(QzSetAdminExt12In)    \
  X(QzCreateAdminExtIn) X(QzCreateAdminExt2In) X(QzCreateAdminExt6In) X(QzCreateAdminExt11In)             \
  X(QzCreateAdminExt12In)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_ADMIN_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables (tests and tools walk them). */
RecordSet AdminCallRecords();
}  // namespace qz::wire

#endif
