/*
 * Request records (and the replies of their own) of the calls that read
 * and set server-wide state or move definitions in and out of a server:
 * application state, export, import and undoing an import, server
 * information and statistics, full-text information, exporting a file,
 * the text form of a structure, expanding a search menu and deleting
 * several fields. The import and unimport buffers travel between the
 * guards from layout 6 on, so they reach the wire exactly as given.
 */
#ifndef QZ_WIRE_WIRE_CALL_SERVERINFO_H
#define QZ_WIRE_WIRE_CALL_SERVERINFO_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_menu.h"
#include "wire/wire_names.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"

/* ---- application state ---- */
#define QZW_CONTROL_ONLY(T, Ctl) \
  struct T {                     \
    Ctl control;                 \
  }
QZW_CONTROL_ONLY(QzGetListApplicationStateIn, QzControlStruct6);
QZW_CONTROL_ONLY(QzGetListApplicationState11In, QzControlStruct11);
QZW_CONTROL_ONLY(QzGetListApplicationState12In, QzControlStruct12);
#undef QZW_CONTROL_ONLY
#define QZW_APP_STATE_IN(T, Ctl) \
  struct T {                     \
    Ctl control;                 \
    QzNameType8 applicationName; \
  }
QZW_APP_STATE_IN(QzGetApplicationStateIn, QzControlStruct6);
QZW_APP_STATE_IN(QzGetApplicationState11In, QzControlStruct11);
QZW_APP_STATE_IN(QzGetApplicationState12In, QzControlStruct12);
#undef QZW_APP_STATE_IN
#define QZW_SET_APP_STATE_IN(T, Ctl) \
  struct T {                         \
    Ctl control;                     \
    QzNameType8 applicationName;     \
    QzNameType8 stateName;           \
  }
QZW_SET_APP_STATE_IN(QzSetApplicationStateIn, QzControlStruct6);
QZW_SET_APP_STATE_IN(QzSetApplicationState11In, QzControlStruct11);
QZW_SET_APP_STATE_IN(QzSetApplicationState12In, QzControlStruct12);
#undef QZW_SET_APP_STATE_IN

/* ---- export ---- */
struct QzExportIn {
  QzControlStruct control;
  QzStructItemList structList;
};
struct QzExport2In {
  QzControlStruct2 control;
  QzStructItemList structList;
  char *displayTag; /* string(31) */
};
struct QzExport6In {
  QzControlStruct6 control;
  QzStructItemList structList;
  char *displayTag; /* string(31) */
};
struct QzExport8In {
  QzControlStruct6 control;
  QzStructItemList8 structList;
  char *displayTag; /* string(255) */
  uint32_t vuiType;
};
#define QZW_EXPORT_IN(T, Ctl, LockT) \
  struct T {                         \
    Ctl control;                     \
    QzStructItemList8 structList;    \
    char *displayTag;                \
    uint32_t vuiType;                \
    LockT lockInfo;                  \
  }
QZW_EXPORT_IN(QzExport10In, QzControlStruct6, QzWorkflowLockStruct);
QZW_EXPORT_IN(QzExport11In, QzControlStruct11, QzWorkflowLockStruct);
QZW_EXPORT_IN(QzExport12In, QzControlStruct12, QzWorkflowLockStruct12);
#undef QZW_EXPORT_IN

/* ---- import and unimport ---- */
struct QzImportIn { /* the buffer as a converted string */
  QzControlStruct control;
  QzStructItemList structList;
  char *importBuf;
};
struct QzImport2In {
  QzControlStruct2 control;
  QzStructItemList structList;
  char *importBuf;
};
struct QzImport6In {
  QzControlStruct6 control;
  QzStructItemList structList;
  uint32_t importBuf_len;
  char *importBuf_val;
};
#define QZW_IMPORT_IN(T, Ctl, ListT) \
  struct T {                         \
    Ctl control;                     \
    ListT structList;                \
    uint32_t importBuf_len;          \
    char *importBuf_val;             \
    uint32_t importOption;           \
  }
QZW_IMPORT_IN(QzImport7In, QzControlStruct6, QzStructItemList);
QZW_IMPORT_IN(QzImport8In, QzControlStruct6, QzStructItemList8);
QZW_IMPORT_IN(QzImport11In, QzControlStruct11, QzStructItemList8);
QZW_IMPORT_IN(QzImport12In, QzControlStruct12, QzStructItemList8);
QZW_IMPORT_IN(QzImport14In, QzControlStruct12, QzStructItemList8);
#undef QZW_IMPORT_IN
#define QZW_UNIMPORT_IN(T, Ctl)    \
  struct T {                       \
    Ctl control;                   \
    QzStructItemList8 structList;  \
    uint32_t unImportBuf_len;      \
    char *unImportBuf_val;         \
    uint32_t unImportOption;       \
  }
QZW_UNIMPORT_IN(QzUnImportIn, QzControlStruct6);
QZW_UNIMPORT_IN(QzUnImport11In, QzControlStruct11);
QZW_UNIMPORT_IN(QzUnImport12In, QzControlStruct12);
#undef QZW_UNIMPORT_IN

/* ---- server information, statistics, encryption information ---- */
#define QZW_SERVER_INFO_IN(T, Ctl)       \
  struct T {                             \
    Ctl control;                         \
    QzServerInfoRequestList requestList; \
  }
QZW_SERVER_INFO_IN(QzGetServerInfoIn, QzControlStruct);
QZW_SERVER_INFO_IN(QzGetServerInfo2In, QzControlStruct2);
QZW_SERVER_INFO_IN(QzGetServerInfo6In, QzControlStruct6);
QZW_SERVER_INFO_IN(QzGetServerInfo11In, QzControlStruct11);
QZW_SERVER_INFO_IN(QzGetServerInfo12In, QzControlStruct12);
#undef QZW_SERVER_INFO_IN
#define QZW_SERVER_INFO_OUT(T, Ctl, St) \
  struct T {                            \
    Ctl control;                        \
    QzServerInfoList serverInfoList;    \
    St status;                          \
  }
QZW_SERVER_INFO_OUT(QzGetServerInfoOut, QzControlStruct, QzStatusList);
QZW_SERVER_INFO_OUT(QzGetServerInfo2Out, QzControlStruct2, QzStatusList);
QZW_SERVER_INFO_OUT(QzGetServerInfo6Out, QzControlStruct6, QzStatusList6);
QZW_SERVER_INFO_OUT(QzGetServerInfo11Out, QzControlStruct11, QzStatusList6);
QZW_SERVER_INFO_OUT(QzGetServerInfo12Out, QzControlStruct12, QzStatusList6);
#undef QZW_SERVER_INFO_OUT
#define QZW_SET_SERVER_INFO_IN(T, Ctl) \
  struct T {                           \
    Ctl control;                       \
    QzServerInfoList serverInfoList;   \
  }
QZW_SET_SERVER_INFO_IN(QzSetServerInfo2In, QzControlStruct2);
QZW_SET_SERVER_INFO_IN(QzSetServerInfo6In, QzControlStruct6);
QZW_SET_SERVER_INFO_IN(QzSetServerInfo11In, QzControlStruct11);
QZW_SET_SERVER_INFO_IN(QzSetServerInfo12In, QzControlStruct12);
#undef QZW_SET_SERVER_INFO_IN

/* ---- full-text information ---- */
#define QZW_FULL_TEXT_IN(T, Ctl)           \
  struct T {                               \
    Ctl control;                           \
    QzFullTextInfoRequestList requestList; \
  }
QZW_FULL_TEXT_IN(QzGetFullTextInfo3In, QzControlStruct2);
QZW_FULL_TEXT_IN(QzGetFullTextInfo6In, QzControlStruct6);
QZW_FULL_TEXT_IN(QzGetFullTextInfo11In, QzControlStruct11);
QZW_FULL_TEXT_IN(QzGetFullTextInfo12In, QzControlStruct12);
#undef QZW_FULL_TEXT_IN
#define QZW_FULL_TEXT_OUT(T, Ctl, St)    \
  struct T {                             \
    Ctl control;                         \
    QzFullTextInfoList fullTextInfoList; \
    St status;                           \
  }
QZW_FULL_TEXT_OUT(QzGetFullTextInfo3Out, QzControlStruct2, QzStatusList);
QZW_FULL_TEXT_OUT(QzGetFullTextInfo6Out, QzControlStruct6, QzStatusList6);
QZW_FULL_TEXT_OUT(QzGetFullTextInfo11Out, QzControlStruct11, QzStatusList6);
QZW_FULL_TEXT_OUT(QzGetFullTextInfo12Out, QzControlStruct12, QzStatusList6);
#undef QZW_FULL_TEXT_OUT
#define QZW_SET_FULL_TEXT_IN(T, Ctl)     \
  struct T {                             \
    Ctl control;                         \
    QzFullTextInfoList fullTextInfoList; \
  }
QZW_SET_FULL_TEXT_IN(QzSetFullTextInfo3In, QzControlStruct2);
QZW_SET_FULL_TEXT_IN(QzSetFullTextInfo6In, QzControlStruct6);
QZW_SET_FULL_TEXT_IN(QzSetFullTextInfo11In, QzControlStruct11);
QZW_SET_FULL_TEXT_IN(QzSetFullTextInfo12In, QzControlStruct12);
#undef QZW_SET_FULL_TEXT_IN

/* ---- export file, structure text ---- */
#define QZW_EXPORT_FILE_IN(T, Ctl) \
  struct T {                       \
    Ctl control;                   \
    char *filename;                \
  }
QZW_EXPORT_FILE_IN(QzExportFile2In, QzControlStruct2);
QZW_EXPORT_FILE_IN(QzExportFile6In, QzControlStruct6);
QZW_EXPORT_FILE_IN(QzExportFile11In, QzControlStruct11);
QZW_EXPORT_FILE_IN(QzExportFile12In, QzControlStruct12);
#undef QZW_EXPORT_FILE_IN
#define QZW_STRUCTURE_TEXT_IN(T, Ctl) \
  struct T {                          \
    Ctl control;                      \
    uint32_t textType;                \
    uint32_t objType;                 \
    char *objName;                    \
    QzInternalId objId;               \
    uint32_t Text_len;                \
    char *Text_val;                   \
  }
QZW_STRUCTURE_TEXT_IN(QzGetStructureText3In, QzControlStruct2);  /* objName string(31) */
QZW_STRUCTURE_TEXT_IN(QzGetStructureText6In, QzControlStruct6);  /* string(31) */
QZW_STRUCTURE_TEXT_IN(QzGetStructureText8In, QzControlStruct6);  /* string(255) from here */
QZW_STRUCTURE_TEXT_IN(QzGetStructureText11In, QzControlStruct11);
QZW_STRUCTURE_TEXT_IN(QzGetStructureText12In, QzControlStruct12);
#undef QZW_STRUCTURE_TEXT_IN

/* ---- expand a search menu ---- */
#define QZW_QUERY_MENU_IN(T, Ctl, QueryT) \
  struct T {                              \
    Ctl control;                          \
    QueryT queryMenu;                     \
  }
QZW_QUERY_MENU_IN(QzExpandQueryMenu3In, QzControlStruct2, QzCharMenuQueryStruct);
QZW_QUERY_MENU_IN(QzExpandQueryMenu6In, QzControlStruct6, QzCharMenuQueryStruct);
QZW_QUERY_MENU_IN(QzExpandQueryMenu8In, QzControlStruct6, QzCharMenuQueryStruct8);
QZW_QUERY_MENU_IN(QzExpandQueryMenu10In, QzControlStruct6, QzCharMenuQueryStruct10);
QZW_QUERY_MENU_IN(QzExpandQueryMenu11In, QzControlStruct11, QzCharMenuQueryStruct10);
QZW_QUERY_MENU_IN(QzExpandQueryMenu12In, QzControlStruct12, QzCharMenuQueryStruct10);
#undef QZW_QUERY_MENU_IN
#define QZW_QUERY_MENU_OUT(T, Ctl, ListT, St) \
  struct T {                                  \
    Ctl control;                              \
    ListT charMenuList;                       \
    St status;                                \
  }
QZW_QUERY_MENU_OUT(QzExpandQueryMenu3Out, QzControlStruct2, QzCharMenuItemList2, QzStatusList);
QZW_QUERY_MENU_OUT(QzExpandQueryMenu6Out, QzControlStruct6, QzCharMenuItemList2, QzStatusList6);
QZW_QUERY_MENU_OUT(QzExpandQueryMenu8Out, QzControlStruct6, QzCharMenuItemList8, QzStatusList6);
QZW_QUERY_MENU_OUT(QzExpandQueryMenu10Out, QzControlStruct6, QzCharMenuItemList10, QzStatusList6);
QZW_QUERY_MENU_OUT(QzExpandQueryMenu11Out, QzControlStruct11, QzCharMenuItemList10, QzStatusList6);
QZW_QUERY_MENU_OUT(QzExpandQueryMenu12Out, QzControlStruct12, QzCharMenuItemList10, QzStatusList6);
#undef QZW_QUERY_MENU_OUT

/* ---- delete several fields ---- */
struct QzDeleteMultipleFields3In {
  QzControlStruct2 control;
  char *schema; /* string(31) */
  QzInternalIdList fieldList;
  QzBoolean deleteOption;
};
#define QZW_DELETE_FIELDS_IN(T, Ctl) \
  struct T {                         \
    Ctl control;                     \
    char *schema;                    \
    QzInternalIdList fieldList;      \
    uint32_t deleteOption;           \
  }
QZW_DELETE_FIELDS_IN(QzDeleteMultipleFields4In, QzControlStruct2);  /* schema string(31) */
QZW_DELETE_FIELDS_IN(QzDeleteMultipleFields6In, QzControlStruct6);  /* string(31) */
QZW_DELETE_FIELDS_IN(QzDeleteMultipleFields8In, QzControlStruct6);  /* string(255) from here */
QZW_DELETE_FIELDS_IN(QzDeleteMultipleFields11In, QzControlStruct11);
QZW_DELETE_FIELDS_IN(QzDeleteMultipleFields12In, QzControlStruct12);
#undef QZW_DELETE_FIELDS_IN

#define QZW_SERVERINFO_CALL_RECORDS(X)                                                                   \
  X(QzGetListApplicationStateIn) X(QzGetListApplicationState11In) X(QzGetListApplicationState12In)       \
  X(QzGetApplicationStateIn) X(QzGetApplicationState11In) X(QzGetApplicationState12In)                   \
  X(QzSetApplicationStateIn) X(QzSetApplicationState11In) X(QzSetApplicationState12In)                   \
  X(QzExportIn) X(QzExport2In) X(QzExport6In) X(QzExport8In) X(QzExport10In) X(QzExport11In)             \
  X(QzExport12In)                                                                                        \
  X(QzImportIn) X(QzImport2In) X(QzImport6In) X(QzImport7In) X(QzImport8In) X(QzImport11In)              \
  X(QzImport12In) X(QzImport14In)                                                                        \
  X(QzUnImportIn) X(QzUnImport11In) X(QzUnImport12In)                                                    \
  X(QzGetServerInfoIn) X(QzGetServerInfo2In) X(QzGetServerInfo6In) X(QzGetServerInfo11In)                \
  X(QzGetServerInfo12In)                                                                                 \
  X(QzGetServerInfoOut) X(QzGetServerInfo2Out) X(QzGetServerInfo6Out) X(QzGetServerInfo11Out)            \
  X(QzGetServerInfo12Out)                                                                                \
  X(QzSetServerInfo2In) X(QzSetServerInfo6In) X(QzSetServerInfo11In) X(QzSetServerInfo12In)              \
  X(QzGetFullTextInfo3In) X(QzGetFullTextInfo6In) X(QzGetFullTextInfo11In) X(QzGetFullTextInfo12In)      \
  X(QzGetFullTextInfo3Out) X(QzGetFullTextInfo6Out) X(QzGetFullTextInfo11Out) X(QzGetFullTextInfo12Out)  \
  X(QzSetFullTextInfo3In) X(QzSetFullTextInfo6In) X(QzSetFullTextInfo11In) X(QzSetFullTextInfo12In)      \
  X(QzExportFile2In) X(QzExportFile6In) X(QzExportFile11In) X(QzExportFile12In)                          \
  X(QzGetStructureText3In) X(QzGetStructureText6In) X(QzGetStructureText8In) X(QzGetStructureText11In)   \
  X(QzGetStructureText12In)                                                                              \
  X(QzExpandQueryMenu3In) X(QzExpandQueryMenu6In) X(QzExpandQueryMenu8In) X(QzExpandQueryMenu10In)       \
  X(QzExpandQueryMenu11In) X(QzExpandQueryMenu12In)                                                      \
  X(QzExpandQueryMenu3Out) X(QzExpandQueryMenu6Out) X(QzExpandQueryMenu8Out) X(QzExpandQueryMenu10Out)   \
  X(QzExpandQueryMenu11Out) X(QzExpandQueryMenu12Out)                                                    \
  X(QzDeleteMultipleFields3In) X(QzDeleteMultipleFields4In) X(QzDeleteMultipleFields6In)                 \
  X(QzDeleteMultipleFields8In) X(QzDeleteMultipleFields11In) X(QzDeleteMultipleFields12In)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_SERVERINFO_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables. */
RecordSet ServerInfoCallRecords();
}  // namespace qz::wire

#endif
