/*
 * Core types of the client API: fixed-size names, counted lists, the typed
 * value with everything it can hold, status entries and lists, the control
 * record, field/value pairs, properties and permissions, together with their
 * release (FreeQZ*) and deep-copy (CopyQZ*) routines.
 *
 * Every other public header of the kit includes this one; it also defines the
 * export and extern "C" macros they share. C99 and C++ compatible.
 */
#ifndef QZAPI_TYPES_H
#define QZAPI_TYPES_H

#include <stddef.h>
#include <stdint.h>

/* ---- export and linkage macros shared by every header of the kit ---- */

#ifndef QZ_EXPORT
#define QZ_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define QZ_BEGIN_DECLS extern "C" {
#define QZ_END_DECLS }
#else
#define QZ_BEGIN_DECLS
#define QZ_END_DECLS
#endif

QZ_BEGIN_DECLS

/* ---- scalar types ---- */

typedef unsigned char QZBoolean; /* 0 false, any other value true */
typedef int32_t QZLong32;
typedef uint32_t QZULong32;
typedef uint32_t QZInternalId; /* id of a field, group, role, view, ... */
typedef int32_t QZTimestamp;   /* seconds since 1970-01-01 00:00:00 UTC */
typedef int32_t QZDate;        /* Julian day number */
typedef int32_t QZTime;        /* time of day */

#define QZ_FALSE 0
#define QZ_TRUE 1

/* ---- fixed-size texts: each array holds at most QZ_MAX_*_SIZE bytes + NUL ---- */

#define QZ_MAX_NAME_SIZE 254
#define QZ_MAX_ACCESS_NAME_SIZE 254
#define QZ_MAX_PASSWORD_SIZE 30
#define QZ_MAX_SERVER_SIZE 64
#define QZ_MAX_ENTRYID_SIZE 15
#define QZ_MAX_LOCALE_SIZE 64
#define QZ_MAX_FILENAME_SIZE 255
#define QZ_MAX_CURRENCY_CODE_SIZE 3
#define QZ_MAX_AUTH_SIZE 2047
#define QZ_MAX_CHARSET_SIZE 15
#define QZ_MAX_TIMEZONE_SIZE 64
#define QZ_MAX_FORMAT_SIZE 32
#define QZ_MAX_SEPARATORS_SIZE 15
#define QZ_MAX_MESSAGE_SIZE 255 /* longest status message / appended text */

typedef char QZNameType[QZ_MAX_NAME_SIZE + 1];
typedef char QZAccessNameType[QZ_MAX_ACCESS_NAME_SIZE + 1];
typedef char QZPasswordType[QZ_MAX_PASSWORD_SIZE + 1];
typedef char QZServerNameType[QZ_MAX_SERVER_SIZE + 1];
typedef char QZEntryIdType[QZ_MAX_ENTRYID_SIZE + 1];
typedef char QZLocaleType[QZ_MAX_LOCALE_SIZE + 1];
typedef char QZFileNameType[QZ_MAX_FILENAME_SIZE + 1];
typedef char QZCurrencyCodeType[QZ_MAX_CURRENCY_CODE_SIZE + 1];
typedef char QZAuthType[QZ_MAX_AUTH_SIZE + 1];

/* ---- constants ---- */

/* Data types of values, field definitions and field limits. */
#define QZ_DATA_TYPE_NULL 0
#define QZ_DATA_TYPE_KEYWORD 1
#define QZ_DATA_TYPE_INTEGER 2
#define QZ_DATA_TYPE_REAL 3
#define QZ_DATA_TYPE_CHAR 4
#define QZ_DATA_TYPE_DIARY 5
#define QZ_DATA_TYPE_ENUM 6
#define QZ_DATA_TYPE_TIME 7
#define QZ_DATA_TYPE_BITMASK 8
#define QZ_DATA_TYPE_BYTES 9
#define QZ_DATA_TYPE_DECIMAL 10
#define QZ_DATA_TYPE_ATTACH 11
#define QZ_DATA_TYPE_CURRENCY 12
#define QZ_DATA_TYPE_DATE 13
#define QZ_DATA_TYPE_TIMEOFDAY 14
#define QZ_DATA_TYPE_JOIN 30
#define QZ_DATA_TYPE_TRIM 31
#define QZ_DATA_TYPE_CONTROL 32
#define QZ_DATA_TYPE_TABLE 33
#define QZ_DATA_TYPE_COLUMN 34
#define QZ_DATA_TYPE_PAGE 35
#define QZ_DATA_TYPE_PAGEHOLDER 36
#define QZ_DATA_TYPE_ATTACHPOOL 37
#define QZ_DATA_TYPE_ULONG 40
#define QZ_DATA_TYPE_COORDS 41
#define QZ_DATA_TYPE_VIEW 42
#define QZ_DATA_TYPE_DISPLAY 43

/* Location of attachment content. */
#define QZ_LOC_FILENAME 1
#define QZ_LOC_BUFFER 2

/* Message types of status entries. */
#define QZ_MESSAGE_TYPE_NOTE 0
#define QZ_MESSAGE_TYPE_WARNING 1
#define QZ_MESSAGE_TYPE_ERROR 2
#define QZ_MESSAGE_TYPE_PROMPT 5
#define QZ_MESSAGE_TYPE_ACCESSIBLE 6
#define QZ_MESSAGE_TYPE_TOOLTIP 7

/* Return codes of API calls. */
#define QZ_RETURN_OK 0
#define QZ_RETURN_WARNING 1
#define QZ_RETURN_ERROR 2
#define QZ_RETURN_FATAL 3
#define QZ_RETURN_BAD_STATUS 4

/* Permissions (fields: none/view/change; objects: none/visible/hidden). */
#define QZ_PERMISSION_NONE 0
#define QZ_PERMISSION_VIEW 1
#define QZ_PERMISSION_CHANGE 2

/* Result of the copy routines when memory runs out. */
#define QZ_COPY_NO_MEMORY 300

/* Largest element count ResizeArray accepts (2^28 - 1). */
#define QZ_RESIZE_MAX_COUNT 268435455UL

/* Types of other families that the pointer lists below point to. */
struct QZFieldLimitStruct;
struct QZDisplayInstanceList;
struct QZFieldMappingStruct;

/* ---- plain lists ---- */

typedef struct QZNameList {
  QZULong32 numItems;
  QZNameType *nameList;
} QZNameList;

typedef struct QZAccessNameList {
  QZULong32 numItems;
  QZAccessNameType *accessNameList;
} QZAccessNameList;

typedef struct QZServerNameList {
  QZULong32 numItems;
  QZServerNameType *serverNameList;
} QZServerNameList;

typedef struct QZPasswordList {
  QZULong32 numItems;
  QZPasswordType *passwordList;
} QZPasswordList;

typedef struct QZLocaleList {
  QZULong32 numItems;
  QZLocaleType *localeList;
} QZLocaleList;

typedef struct QZFileNameList {
  QZULong32 numItems;
  QZFileNameType *fileNameList;
} QZFileNameList;

typedef struct QZEntryIdList {
  QZULong32 numItems;
  QZEntryIdType *entryIdList;
} QZEntryIdList;

typedef struct QZInternalIdList {
  QZULong32 numItems;
  QZInternalId *internalIdList;
} QZInternalIdList;

typedef struct QZUnsignedIntList {
  QZULong32 numItems;
  QZULong32 *unsignedIntList;
} QZUnsignedIntList;

typedef struct QZTimestampList {
  QZULong32 numItems;
  QZTimestamp *timestampList;
} QZTimestampList;

typedef struct QZBooleanList {
  QZULong32 numItems;
  QZBoolean *booleanList;
} QZBooleanList;

typedef struct QZTextStringList {
  QZULong32 numItems;
  char **textStringList; /* elements may be null */
} QZTextStringList;

/* ---- members of values ---- */

typedef struct QZCoordStruct {
  QZLong32 x;
  QZLong32 y;
} QZCoordStruct;

typedef struct QZCoordList {
  QZULong32 numItems;
  QZCoordStruct *coordList;
} QZCoordList;

typedef struct QZByteList {
  QZULong32 type; /* passed through uninterpreted */
  QZULong32 numItems;
  unsigned char *bytes;
} QZByteList;

typedef struct QZBufStruct {
  QZULong32 bufSize;
  unsigned char *buffer;
} QZBufStruct;

typedef struct QZLocStruct {
  QZULong32 locType; /* QZ_LOC_FILENAME, QZ_LOC_BUFFER */
  union {
    char *filename;  /* QZ_LOC_FILENAME */
    QZBufStruct buf; /* QZ_LOC_BUFFER */
  } u;
} QZLocStruct;

typedef struct QZAttachStruct {
  char *name;
  QZLong32 origSize;
  QZLong32 compSize;
  QZLocStruct loc;
} QZAttachStruct;

typedef struct QZFuncCurrencyStruct {
  char *value;
  QZCurrencyCodeType currencyCode;
} QZFuncCurrencyStruct;

typedef struct QZFuncCurrencyList {
  QZULong32 numItems;
  QZFuncCurrencyStruct *funcCurrencyList;
} QZFuncCurrencyList;

typedef struct QZCurrencyStruct {
  char *value;
  QZCurrencyCodeType currencyCode;
  QZTimestamp conversionDate;
  QZFuncCurrencyList funcCurrencyList;
} QZCurrencyStruct;

typedef struct QZCurrencyList {
  QZULong32 numItems;
  QZCurrencyStruct *currencyList;
} QZCurrencyList;

/* ---- the typed value ---- */

typedef struct QZValueStruct {
  QZULong32 dataType; /* QZ_DATA_TYPE_* */
  union {
    QZULong32 keyNum;            /* KEYWORD */
    QZLong32 intVal;             /* INTEGER */
    double realVal;              /* REAL */
    char *charVal;               /* CHAR, VIEW, DISPLAY */
    char *diaryVal;              /* DIARY */
    QZULong32 enumVal;           /* ENUM */
    QZTimestamp timeVal;         /* TIME */
    QZULong32 maskVal;           /* BITMASK */
    QZByteList *byteListVal;     /* BYTES */
    char *decimalVal;            /* DECIMAL */
    QZAttachStruct *attachVal;   /* ATTACH */
    QZCurrencyStruct *currencyVal; /* CURRENCY */
    QZDate dateVal;              /* DATE */
    QZTime timeOfDayVal;         /* TIMEOFDAY */
    QZULong32 ulongVal;          /* ULONG */
    QZCoordList *coordListVal;   /* COORDS */
  } u;
} QZValueStruct;

typedef struct QZValueList {
  QZULong32 numItems;
  QZValueStruct *valueList;
} QZValueList;

/* ---- status entries ---- */

typedef struct QZStatusStruct {
  QZULong32 messageType; /* QZ_MESSAGE_TYPE_* */
  QZLong32 messageNum;
  char *messageText;
  char *appendedText; /* null when there is none */
} QZStatusStruct;

typedef struct QZStatusList {
  QZULong32 numItems;
  QZStatusStruct *statusList;
} QZStatusList;

/* ---- the control record ---- */

typedef struct QZLocalizationInfo {
  char locale[QZ_MAX_LOCALE_SIZE + 1];
  char charSet[QZ_MAX_CHARSET_SIZE + 1];
  char timeZone[QZ_MAX_TIMEZONE_SIZE + 1];
  char customDateFormat[QZ_MAX_FORMAT_SIZE + 1];
  char customTimeFormat[QZ_MAX_FORMAT_SIZE + 1];
  char separators[QZ_MAX_SEPARATORS_SIZE + 1];
} QZLocalizationInfo;

typedef struct QZControlStruct {
  QZLong32 cacheId;
  QZTimestamp operationTime;
  QZAccessNameType user;
  QZPasswordType password;
  QZLocalizationInfo localeInfo;
  void *sessionId; /* the session the library made for this record */
  QZAuthType authString;
  QZServerNameType server;
} QZControlStruct;

/* ---- field values, properties, permissions ---- */

typedef struct QZFieldValueStruct {
  QZInternalId fieldId;
  QZValueStruct value;
} QZFieldValueStruct;

typedef struct QZFieldValueList {
  QZULong32 numItems;
  QZFieldValueStruct *fieldValueList;
} QZFieldValueList;

typedef struct QZPropStruct {
  QZULong32 prop;
  QZValueStruct value;
} QZPropStruct;

typedef struct QZPropList {
  QZULong32 numItems;
  QZPropStruct *propList;
} QZPropList;

typedef struct QZPermissionStruct {
  QZInternalId groupId;
  QZULong32 permissions; /* QZ_PERMISSION_* */
} QZPermissionStruct;

typedef struct QZPermissionList {
  QZULong32 numItems;
  QZPermissionStruct *permissionList;
} QZPermissionList;

/* ---- lists of lists ---- */

typedef struct QZEntryIdListList {
  QZULong32 numItems;
  QZEntryIdList *entryIdListList;
} QZEntryIdListList;

typedef struct QZInternalIdListList {
  QZULong32 numItems;
  QZInternalIdList *internalIdListList;
} QZInternalIdListList;

typedef struct QZBooleanListList {
  QZULong32 numItems;
  QZBooleanList *booleanListList;
} QZBooleanListList;

typedef struct QZValueListList {
  QZULong32 numItems;
  QZValueList *valueListList;
} QZValueListList;

typedef struct QZFieldValueListList {
  QZULong32 numItems;
  QZFieldValueList *fieldValueListList;
} QZFieldValueListList;

typedef struct QZPropListList {
  QZULong32 numItems;
  QZPropList *propListList;
} QZPropListList;

typedef struct QZPermissionListList {
  QZULong32 numItems;
  QZPermissionList *permissionListList;
} QZPermissionListList;

typedef struct QZStatusListList {
  QZULong32 numItems;
  QZStatusList *statusListList;
} QZStatusListList;

/* ---- pointer lists (a null element: nothing given for that position) ---- */

typedef struct QZNamePtrList {
  QZULong32 numItems;
  char **namePtrList;
} QZNamePtrList;

typedef struct QZAccessNamePtrList {
  QZULong32 numItems;
  char **accessNamePtrList;
} QZAccessNamePtrList;

typedef struct QZUnsignedIntPtrList {
  QZULong32 numItems;
  QZULong32 **unsignedIntPtrList;
} QZUnsignedIntPtrList;

typedef struct QZValuePtrList {
  QZULong32 numItems;
  QZValueStruct **valuePtrList;
} QZValuePtrList;

typedef struct QZPermissionListPtrList {
  QZULong32 numItems;
  QZPermissionList **permissionListPtrList;
} QZPermissionListPtrList;

typedef struct QZFieldLimitPtrList {
  QZULong32 numItems;
  struct QZFieldLimitStruct **fieldLimitPtrList;
} QZFieldLimitPtrList;

typedef struct QZDisplayInstanceListPtrList {
  QZULong32 numItems;
  struct QZDisplayInstanceList **displayInstanceListPtrList;
} QZDisplayInstanceListPtrList;

typedef struct QZFieldMappingPtrList {
  QZULong32 numItems;
  struct QZFieldMappingStruct **fieldMappingPtrList;
} QZFieldMappingPtrList;

/* ---- release routines: free what the structure owns; with freeItself
 * true also the structure's own block. A null value does nothing. ---- */

/* Plain lists (the array only). */
QZ_EXPORT void FreeQZNameList(QZNameList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZAccessNameList(QZAccessNameList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZServerNameList(QZServerNameList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZPasswordList(QZPasswordList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZLocaleList(QZLocaleList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFileNameList(QZFileNameList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZEntryIdList(QZEntryIdList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZInternalIdList(QZInternalIdList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZUnsignedIntList(QZUnsignedIntList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZTimestampList(QZTimestampList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZBooleanList(QZBooleanList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZCoordList(QZCoordList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZPermissionList(QZPermissionList *value, QZBoolean freeItself);

/* Lists whose elements own something. */
QZ_EXPORT void FreeQZTextStringList(QZTextStringList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFuncCurrencyList(QZFuncCurrencyList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZCurrencyList(QZCurrencyList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZStatusList(QZStatusList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZValueList(QZValueList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFieldValueList(QZFieldValueList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZPropList(QZPropList *value, QZBoolean freeItself);

/* Lists of lists. */
QZ_EXPORT void FreeQZEntryIdListList(QZEntryIdListList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZInternalIdListList(QZInternalIdListList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZBooleanListList(QZBooleanListList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZValueListList(QZValueListList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFieldValueListList(QZFieldValueListList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZPropListList(QZPropListList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZPermissionListList(QZPermissionListList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZStatusListList(QZStatusListList *value, QZBoolean freeItself);

/* Pointer lists. */
QZ_EXPORT void FreeQZNamePtrList(QZNamePtrList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZAccessNamePtrList(QZAccessNamePtrList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZUnsignedIntPtrList(QZUnsignedIntPtrList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFieldMappingPtrList(QZFieldMappingPtrList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZValuePtrList(QZValuePtrList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZPermissionListPtrList(QZPermissionListPtrList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFieldLimitPtrList(QZFieldLimitPtrList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZDisplayInstanceListPtrList(QZDisplayInstanceListPtrList *value,
                                                QZBoolean freeItself);

/* Structures. */
QZ_EXPORT void FreeQZValueStruct(QZValueStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZByteList(QZByteList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZBufStruct(QZBufStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZLocStruct(QZLocStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZAttachStruct(QZAttachStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFuncCurrencyStruct(QZFuncCurrencyStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZCurrencyStruct(QZCurrencyStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFieldValueStruct(QZFieldValueStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZPropStruct(QZPropStruct *value, QZBoolean freeItself);

/* ---- deep copies: 0, QZ_COPY_NO_MEMORY, or a nested copy's result. The
 * destination is the caller's storage and is releasable after any result. ---- */

QZ_EXPORT int CopyQZNameList(QZNameList *destination, const QZNameList *source);
QZ_EXPORT int CopyQZAccessNameList(QZAccessNameList *destination, const QZAccessNameList *source);
QZ_EXPORT int CopyQZEntryIdList(QZEntryIdList *destination, const QZEntryIdList *source);
QZ_EXPORT int CopyQZInternalIdList(QZInternalIdList *destination, const QZInternalIdList *source);
QZ_EXPORT int CopyQZUnsignedIntList(QZUnsignedIntList *destination,
                                    const QZUnsignedIntList *source);
QZ_EXPORT int CopyQZBooleanList(QZBooleanList *destination, const QZBooleanList *source);
QZ_EXPORT int CopyQZPermissionList(QZPermissionList *destination, const QZPermissionList *source);
QZ_EXPORT int CopyQZByteList(QZByteList *destination, const QZByteList *source);
QZ_EXPORT int CopyQZTextStringList(QZTextStringList *destination, const QZTextStringList *source);
QZ_EXPORT int CopyQZFuncCurrencyList(QZFuncCurrencyList *destination,
                                     const QZFuncCurrencyList *source);
QZ_EXPORT int CopyQZValueList(QZValueList *destination, const QZValueList *source);
QZ_EXPORT int CopyQZFieldValueList(QZFieldValueList *destination, const QZFieldValueList *source);
QZ_EXPORT int CopyQZPropList(QZPropList *destination, const QZPropList *source);
QZ_EXPORT int CopyQZStatusList(QZStatusList *destination, const QZStatusList *source);

QZ_EXPORT int CopyQZValueStruct(QZValueStruct *destination, const QZValueStruct *source);
QZ_EXPORT int CopyQZFieldValueStruct(QZFieldValueStruct *destination,
                                     const QZFieldValueStruct *source);
QZ_EXPORT int CopyQZPropStruct(QZPropStruct *destination, const QZPropStruct *source);
QZ_EXPORT int CopyQZCurrencyStruct(QZCurrencyStruct *destination, const QZCurrencyStruct *source);
QZ_EXPORT int CopyQZFuncCurrencyStruct(QZFuncCurrencyStruct *destination,
                                       const QZFuncCurrencyStruct *source);
QZ_EXPORT int CopyQZStatusStruct(QZStatusStruct *destination, const QZStatusStruct *source);

/* Makes *array hold `count` elements of `elementSize` bytes (contents kept,
 * a null array allocated; a count of 0 releases the array and leaves it null).
 * Returns 1 on success; 0 when the count is above QZ_RESIZE_MAX_COUNT, the
 * size does not fit in memory or no memory is left, the array then unchanged. */
QZ_EXPORT int ResizeArray(void **array, size_t elementSize, QZULong32 count);

QZ_END_DECLS

#endif /* QZAPI_TYPES_H */
