/*
 * Definition-object types of the client API.
 *
 * The structures that describe what a server holds besides workflow logic:
 * forms and their kinds, field definitions with their limits, display
 * instances and mappings, character menus, indexes, archive and audit
 * settings, escalation times, workflow attachments, containers and their
 * references, views (VUIs), support files, images, object trees and the items
 * of an export; with their release (FreeQZ*) and deep-copy (CopyQZ*)
 * routines.
 */
#ifndef QZAPI_DEFS_H
#define QZAPI_DEFS_H

#include "qzapi_qual.h"

/* Plain C structures for a server's definition objects, built from two recurring shapes. A list
   pairs numItems with a pointer to that many elements held outside the structure; a variant pairs
   a type code with a union, so the code must be read before the union and changed together with
   it. Bigger definitions embed these shapes by value: a field definition carries its limits and
   display instances, a menu carries its items. Plain assignment duplicates only the pointers,
   leaving two structures on the same memory, so an independent duplicate comes from a CopyQZ
   routine and is given back through the FreeQZ routine of the same type. */
QZ_BEGIN_DECLS

/* ------------------------------------------------------------------ */
/* Forms                                                              */
/* ------------------------------------------------------------------ */

#define QZ_SCHEMA_NONE 0
#define QZ_SCHEMA_REGULAR 1
#define QZ_SCHEMA_JOIN 2
#define QZ_SCHEMA_VIEW 3
#define QZ_SCHEMA_DIALOG 4
#define QZ_SCHEMA_VENDOR 5

typedef struct QZJoinSchema {
  QZNameType memberA;
  QZNameType memberB;
  /* The qualifier is embedded, not pointed to, yet it is the part that can lead to further memory;
     the two member names lie in the structure itself. */
  QZQualifierStruct joinQual;
  QZULong32 option;
} QZJoinSchema;

/* Both members are arrays in place, so assigning the structure copies it completely. The table
   name has room for 2047 characters and its NUL. */
typedef struct QZViewSchema {
  char tableName[2048];
  QZNameType keyField;
} QZViewSchema;

typedef struct QZVendorSchema {
  QZNameType vendorName;
  char tableName[2048];
} QZVendorSchema;

/* The form kind selects the union member: 2 uses join, 3 uses view and 5 uses vendor. Regular (1)
   and dialog (4) forms have no member, so u must not be read for them. The union is as large as
   its largest member, so an entry for a regular form also takes more than 2048 bytes. */
typedef struct QZCompoundSchema {
  QZULong32 schemaType;
  union {
    QZJoinSchema join;
    QZViewSchema view;
    QZVendorSchema vendor;
  } u;
} QZCompoundSchema;

typedef struct QZCompoundSchemaList {
  QZULong32 numItems;
  QZCompoundSchema *compoundSchemaList;
} QZCompoundSchemaList;

/* How a field maps onto its source (fieldType 1 regular, 2 join, 3 view,
 * 4 vendor, 5 inheritance). Nothing in a mapping is owned memory. */
typedef struct QZJoinMappingStruct {
  /* The source field is given by two numbers: which member form, then the field's id there. The
     other mapping kinds name their source instead. */
  QZULong32 schemaIndex;
  QZInternalId realId;
} QZJoinMappingStruct;

typedef struct QZViewMappingStruct {
  QZNameType fieldName;
} QZViewMappingStruct;

typedef struct QZVendorMappingStruct {
  QZNameType fieldName;
} QZVendorMappingStruct;

/* Carries a whole form name, so it is the largest-reaching mapping: source form, mask and data
   mapping travel together, without a pointer among them. */
typedef struct QZInheritanceMappingStruct {
  QZNameType srcSchema;
  QZULong32 referenceMask;
  QZULong32 dataMappingId;
} QZInheritanceMappingStruct;

/* These codes are not the QZ_SCHEMA codes, although join (2) and view (3) agree in both. Vendor is
   4 here but 5 in schemaType, so copying one code into the other would select the inheritance
   member for a vendor field. A regular field (1) uses no union member. */
typedef struct QZFieldMappingStruct {
  QZULong32 fieldType;
  union {
    QZJoinMappingStruct join;
    QZViewMappingStruct view;
    QZVendorMappingStruct vendor;
    QZInheritanceMappingStruct inheritance;
  } u;
} QZFieldMappingStruct;

/* The elements own nothing, so the array is the only memory behind this list. */
typedef struct QZFieldMappingList {
  QZULong32 numItems;
  QZFieldMappingStruct *fieldMappingList;
} QZFieldMappingList;

typedef struct QZDataMappingInfoStruct {
  QZULong32 id;
  QZNameType name;
  QZNameType primaryKeyIndexName;
  /* The one member with memory of its own behind it; because of it a mapping needs its own release
     before the array that holds it goes. */
  QZInternalIdList foreignKeyFieldIdList;
  QZULong32 opMask;
  QZULong32 readOrder;
  QZULong32 writeOrder;
} QZDataMappingInfoStruct;

typedef struct QZDataMappingInfoList {
  QZULong32 numItems;
  QZDataMappingInfoStruct *dataMappingInfoList;
} QZDataMappingInfoList;

/* Memory nests in levels: the inheritance entry leads to an array of data mappings, and each of
   those leads to an array of foreign key field ids. Release has to go from the innermost array
   outwards, since the outer array holds the pointers to the inner ones. */
typedef struct QZSchemaInheritanceStruct {
  QZNameType srcSchema;
  QZBoolean inheritAll;
  QZULong32 dataMappingId;
  QZDataMappingInfoList dataMappingInfoList;
} QZSchemaInheritanceStruct;

typedef struct QZSchemaInheritanceList {
  QZULong32 numItems;
  QZSchemaInheritanceStruct *schemaInheritanceList;
} QZSchemaInheritanceList;

/* One inheritance list per entry, for answers about several forms at once. An entry may be an
   empty list, so numItems here counts lists and not inheritances. */
typedef struct QZSchemaInheritanceListList {
  QZULong32 numItems;
  QZSchemaInheritanceList *schemaInheritanceListList;
} QZSchemaInheritanceListList;

/* Size of the array in QZIndexStruct and therefore the upper bound of numFields; changing it
   changes the layout of the structure for every user of the header. */
#define QZ_MAX_INDEX_FIELDS 16

/* Only the first numFields entries of fieldIds count: with numFields 2, fieldIds[0] and
   fieldIds[1] form the index and the other 14 slots are to be ignored. A count above 16 would run
   past the array. */
typedef struct QZIndexStruct {
  QZULong32 numFields;
  QZInternalId fieldIds[QZ_MAX_INDEX_FIELDS];
  QZBoolean unique;
  QZNameType indexName;
  QZULong32 dataMappingUsageCnt;
} QZIndexStruct;

typedef struct QZIndexList {
  QZULong32 numItems;
  QZIndexStruct *indexList;
} QZIndexList;

typedef struct QZIndexListList {
  QZULong32 numItems;
  QZIndexList *indexListList;
} QZIndexListList;

/* A repeating schedule. */
typedef struct QZDayStruct {
  QZLong32 monthday;
  QZLong32 weekday;
  /* A bit mask, unlike minute below, which is a plain number; the 24 hours of a day fit into its
     32 bits. */
  QZLong32 hourmask;
  QZULong32 minute;
} QZDayStruct;

/* archiveType bits that send the archive to files in archiveDest.dirPath. */
#define QZ_ARCHIVE_DIR_MASK 12U

/* The destination is chosen by bits of archiveType, not by its whole value. If archiveType &
   QZ_ARCHIVE_DIR_MASK is nonzero, dirPath is in use; otherwise formName is. Type 4 gives 4 & 12 =
   4, a directory; type 1 gives 0, a form. */
typedef struct QZArchiveInfoStruct {
  QZULong32 enable;
  QZULong32 archiveType;
  union {
    QZNameType formName;
    /* Shares its bytes with formName. Following it while the directory bits are clear would take
       the first letters of a form name for an address, so test the mask before reading, copying or
       releasing it. */
    char *dirPath;
  } archiveDest;
  QZDayStruct archiveTime;
  QZQualifierStruct query;
  QZNameType archiveFrom;
} QZArchiveInfoStruct;

typedef struct QZArchiveInfoList {
  QZULong32 numItems;
  QZArchiveInfoStruct *archiveInfoList;
} QZArchiveInfoList;

/* Unlike the archive settings, the destination is always a form name held in place, which leaves
   the query as the only part that can lead to further memory. */
typedef struct QZAuditInfoStruct {
  QZULong32 enable;
  QZULong32 style;
  QZNameType formName;
  QZQualifierStruct query;
  QZULong32 auditOnlyChangedFields;
} QZAuditInfoStruct;

typedef struct QZAuditInfoList {
  QZULong32 numItems;
  QZAuditInfoStruct *auditInfoList;
} QZAuditInfoList;

/* ------------------------------------------------------------------ */
/* Field limits                                                       */
/* ------------------------------------------------------------------ */

typedef struct QZIntegerLimitsStruct {
  QZLong32 rangeLow;
  QZLong32 rangeHigh;
} QZIntegerLimitsStruct;

typedef struct QZRealLimitsStruct {
  double rangeLow;
  double rangeHigh;
  QZLong32 precision;
} QZRealLimitsStruct;

/* The menu is referred to by name and not embedded, so the limits do not own it. The pattern is
   the one pointer, and maxLength has to be read together with lengthUnits. */
typedef struct QZCharLimitsStruct {
  QZULong32 maxLength;
  QZULong32 menuStyle;
  QZULong32 qbeMatchOperation;
  QZNameType charMenu;
  char *pattern;
  QZULong32 fullTextOptions;
  QZULong32 lengthUnits;
  QZULong32 storageOptionForCLOB;
} QZCharLimitsStruct;

typedef struct QZDiaryLimitsStruct {
  QZULong32 fullTextOptions;
} QZDiaryLimitsStruct;

/* Name and number are stored as a pair, so the numbers of a custom list may have gaps and need not
   follow the order of the items. */
typedef struct QZEnumItemStruct {
  QZNameType itemName;
  QZULong32 itemNumber;
} QZEnumItemStruct;

typedef struct QZEnumItemList {
  QZULong32 numItems;
  QZEnumItemStruct *enumItemList;
} QZEnumItemList;

typedef struct QZEnumQueryStruct {
  QZNameType schema;
  QZServerNameType server;
  QZQualifierStruct qualifier;
  QZInternalId nameField;
  QZInternalId numberField;
} QZEnumQueryStruct;

/* listStyle of a selection or bit-mask limit. */
#define QZ_ENUM_STYLE_REGULAR 1
/* Selects customList, whose items bring their own numbers; the regular style uses regularList,
   which holds names alone. */
#define QZ_ENUM_STYLE_CUSTOM 2
/* Selects queryList: no items are stored here, only the form, server, qualifier and two field ids
   from which names and numbers are read. */
#define QZ_ENUM_STYLE_QUERY 3

/* The three union members lay out their memory differently: a name list, an item array or a
   qualifier. Changing listStyle without first releasing the old contents loses that memory, or
   makes the release read one layout as another. */
typedef struct QZEnumLimitsStruct {
  QZULong32 listStyle;
  union {
    QZNameList regularList;
    QZEnumItemList customList;
    QZEnumQueryStruct queryList;
  } u;
} QZEnumLimitsStruct;

/* The bounds are texts, which keep decimal digits that a binary double, as in the real limits,
   could not represent exactly: 0.1 stays 0.1. Both are separate allocations. */
typedef struct QZDecimalLimitsStruct {
  char *rangeLow;
  char *rangeHigh;
  QZLong32 precision;
} QZDecimalLimitsStruct;

typedef struct QZAttachLimitsStruct {
  QZULong32 maxSize;
  QZULong32 attachType;
  QZULong32 fullTextOptions;
} QZAttachLimitsStruct;

typedef struct QZCurrencyDetailStruct {
  /* Room for a three-letter code and its NUL; a longer code does not fit. */
  char currencyCode[4];
  QZLong32 precision;
} QZCurrencyDetailStruct;

typedef struct QZCurrencyDetailList {
  QZULong32 numItems;
  QZCurrencyDetailStruct *currencyDetailList;
} QZCurrencyDetailList;

/* Four parts lead to memory outside the structure: the two bound texts and the arrays of the two
   currency lists. That is why it has release and copy routines of its own beside those for the
   field limits. */
typedef struct QZCurrencyLimitsStruct {
  char *rangeLow;
  char *rangeHigh;
  QZLong32 precision;
  QZCurrencyDetailList functionalCurrencies;
  QZCurrencyDetailList allowableCurrencies;
} QZCurrencyLimitsStruct;

/* The bounds are integers, as date values are: Julian day numbers. 1 January 9999, for example, is
   5373120, the largest day the calendar arithmetic gives. */
typedef struct QZDateLimitsStruct {
  QZLong32 minDate;
  QZLong32 maxDate;
} QZDateLimitsStruct;

/* Form and server names are in place; the qualifier is the part that may need releasing.
   numColumns is only a count, and no column array is stored here. */
typedef struct QZTableLimitsStruct {
  QZULong32 numColumns;
  QZQualifierStruct qualifier;
  QZULong32 maxRetrieve;
  QZNameType schema;
  QZServerNameType server;
  QZNameType sampleSchema;
  QZServerNameType sampleServer;
} QZTableLimitsStruct;

/* Refers to its table and to the shown field by id, so it depends on other field definitions but
   holds none of their memory. */
typedef struct QZColumnLimitsStruct {
  QZInternalId parent;
  QZInternalId dataField;
  QZULong32 dataSource;
  QZULong32 colLength;
} QZColumnLimitsStruct;

typedef struct QZViewLimits {
  QZULong32 maxLength;
} QZViewLimits;

typedef struct QZDisplayLimits {
  QZULong32 maxLength;
  QZULong32 lengthUnits;
} QZDisplayLimits;

/* The limits of a field, by its data type (a QZ_DATA_TYPE_* code); 0 means
 * that the field has no limits. */
typedef struct QZFieldLimitStruct {
  QZULong32 dataType;
  /* The members range from plain numbers (intLimits) to structures with several allocations
     (currencyLimits), so dataType must be right before a release or copy. When it is 0, no member
     is valid. */
  union {
    QZIntegerLimitsStruct intLimits;
    QZRealLimitsStruct realLimits;
    QZCharLimitsStruct charLimits;
    QZDiaryLimitsStruct diaryLimits;
    QZEnumLimitsStruct enumLimits;
    /* Same structure as enumLimits, so code that walks a selection list by its listStyle can serve
       both data types. */
    QZEnumLimitsStruct maskLimits;
    QZDecimalLimitsStruct decimalLimits;
    QZAttachLimitsStruct attachLimits;
    QZCurrencyLimitsStruct currencyLimits;
    QZDateLimitsStruct dateLimits;
    QZTableLimitsStruct tableLimits;
    QZColumnLimitsStruct columnLimits;
    QZViewLimits viewLimits;
    QZDisplayLimits displayLimits;
  } u;
} QZFieldLimitStruct;

typedef struct QZFieldLimitList {
  QZULong32 numItems;
  QZFieldLimitStruct *fieldLimitList;
} QZFieldLimitList;

/* ------------------------------------------------------------------ */
/* Display of fields                                                  */
/* ------------------------------------------------------------------ */

typedef struct QZDisplayInstanceStruct {
  /* Identifies the view these properties apply to; it has the same type as vuiId in
     QZVuiInfoStruct. */
  QZInternalId vui;
  QZPropList props;
} QZDisplayInstanceStruct;

/* Unlike the other lists here, this one does not start with its count: commonProps comes first.
   Code that treats every list as a count followed by a pointer would misread it. The common
   properties can hold memory even when numItems is 0, so an empty list still has to be released. */
typedef struct QZDisplayInstanceList {
  QZPropList commonProps;
  QZULong32 numItems;
  QZDisplayInstanceStruct *dInstanceList;
} QZDisplayInstanceList;

/* Each element has its own commonProps besides its instance array, so releasing the outer array
   alone would lose both. */
typedef struct QZDisplayInstanceListList {
  QZULong32 numItems;
  QZDisplayInstanceList *displayInstanceListList;
} QZDisplayInstanceListList;

/* The older fixed display description; owns nothing. */
typedef struct QZDisplayStruct {
  QZNameType displayTag;
  QZNameType label;
  QZULong32 labelLocation;
  QZULong32 type;
  QZULong32 length;
  QZULong32 numRows;
  QZULong32 option;
  QZLong32 x;
  QZLong32 y;
} QZDisplayStruct;

/* The elements contain only in-place names and numbers, so the array is the whole of the memory
   involved. */
typedef struct QZDisplayList {
  QZULong32 numItems;
  QZDisplayStruct *displayList;
} QZDisplayList;

/* A complete field definition. */
typedef struct QZFieldInfoStruct {
  QZInternalId fieldId;
  QZNameType fieldName;
  QZTimestamp timestamp;
  QZFieldMappingStruct fieldMap;
  /* The field's data type proper. limit has a dataType too, but that one is 0 for a field without
     limits, so it cannot stand in for this member. */
  QZULong32 dataType;
  QZULong32 option;
  QZULong32 createMode;
  QZULong32 fieldOption;
  QZValueStruct defaultVal;
  QZPermissionList permissions;
  QZFieldLimitStruct limit;
  QZDisplayInstanceList dInstanceList;
  QZAccessNameType owner;
  QZAccessNameType lastChanged;
  /* Help text and change diary are separate allocations of any length, while the owner and
     lastChanged names above lie inside the structure. */
  char *helpText;
  char *changeDiary;
} QZFieldInfoStruct;

typedef struct QZFieldInfoList {
  QZULong32 numItems;
  QZFieldInfoStruct *fieldInfoList;
} QZFieldInfoList;

/* ------------------------------------------------------------------ */
/* Views                                                              */
/* ------------------------------------------------------------------ */

typedef struct QZVuiInfoStruct {
  QZInternalId vuiId;
  QZNameType vuiName;
  QZTimestamp timestamp;
  /* The view's own properties. How a single field looks in this view is kept with the field, in
     its display instances. */
  QZPropList dPropList;
  QZAccessNameType owner;
  QZLocaleType locale;
  QZULong32 vuiType;
  QZAccessNameType lastChanged;
  char *helpText;
  char *changeDiary;
} QZVuiInfoStruct;

typedef struct QZVuiInfoList {
  QZULong32 numItems;
  QZVuiInfoStruct *vuiInfoList;
} QZVuiInfoList;

/* ------------------------------------------------------------------ */
/* Character menus                                                    */
/* ------------------------------------------------------------------ */

#define QZ_CHAR_MENU_NONE 0
#define QZ_CHAR_MENU_LIST 1
#define QZ_CHAR_MENU_QUERY 2
#define QZ_CHAR_MENU_FILE 3
#define QZ_CHAR_MENU_SQL 4
#define QZ_CHAR_MENU_SERVER_SIDE 5
/* The highest menu type known; CopyQZCharMenuStruct answers 206 for anything above it, so a new
   type has to be added there too. */
#define QZ_CHAR_MENU_DATA_DICTIONARY 6

/* menuType of a menu item. */
#define QZ_MENU_TYPE_VALUE 1
/* The item opens a submenu through childMenu; with QZ_MENU_TYPE_VALUE it is a leaf and menuValue
   is its text. */
#define QZ_MENU_TYPE_MENU 2

#define QZ_MENU_FILE_SERVER 1
#define QZ_MENU_FILE_CLIENT 2

/* Dimensions the label arrays of both the query and the SQL menu, so the two change together. */
#define QZ_MAX_MENU_LABEL_FIELDS 5

/* Menus and items refer to each other: a menu contains an item list, the list points to items, and
   an item may point to a menu. Declaring the tags first lets the pointers be written before the
   structures are complete. */
struct QZCharMenuStruct;
struct QZCharMenuItemStruct;

typedef struct QZCharMenuList {
  QZULong32 numItems;
  struct QZCharMenuItemStruct *charMenuList;
} QZCharMenuList;

/* menuType here takes the QZ_MENU_TYPE codes, although QZCharMenuStruct has a member of the same
   name with the QZ_CHAR_MENU codes. The value 2 means a submenu in an item but a query in a menu. */
typedef struct QZCharMenuItemStruct {
  QZNameType menuLabel;
  QZULong32 menuType;
  union {
    char *menuValue;
    /* Has to be a pointer, since a menu held by value would contain itself. Each submenu is thus a
       block of its own, and full release or copying descends as deep as the menus are nested. */
    struct QZCharMenuStruct *childMenu;
  } u;
} QZCharMenuItemStruct;

typedef struct QZCharMenuQueryStruct {
  QZNameType schema;
  QZServerNameType server;
  QZQualifierStruct qualifier;
  /* There is no count beside this array, only five fixed slots, so a reader must not go beyond
     QZ_MAX_MENU_LABEL_FIELDS. */
  QZInternalId labelField[QZ_MAX_MENU_LABEL_FIELDS];
  QZInternalId valueField;
  QZBoolean sortOnLabel;
  QZNameType sampleSchema;
  QZServerNameType sampleServer;
} QZCharMenuQueryStruct;

typedef struct QZCharMenuFileStruct {
  QZULong32 fileLocation;
  char *filename;
} QZCharMenuFileStruct;

/* Labels and value are picked by index from the result of the command, where the query menu picks
   them by field id. */
typedef struct QZCharMenuSQLStruct {
  QZServerNameType server;
  char *sqlCommand;
  QZLong32 labelIndex[QZ_MAX_MENU_LABEL_FIELDS];
  QZLong32 valueIndex;
} QZCharMenuSQLStruct;

/* Server and form are pointers here, whereas the query, SQL and data dictionary menus store such
   names in place. Together with the three lists that makes five parts to release, and copying the
   name arrays' way would duplicate only addresses. */
typedef struct QZCharMenuSSStruct {
  QZNameType menuName;
  QZFieldValueList keywordList;
  QZFieldValueList parameterList;
  QZQualifierList externList;
  char *server;
  char *schema;
} QZCharMenuSSStruct;

typedef struct QZCharMenuDDFormStruct {
  QZULong32 schemaType;
  QZBoolean includeHidden;
} QZCharMenuDDFormStruct;

typedef struct QZCharMenuDDFieldStruct {
  QZULong32 fieldType;
  QZNameType schema;
} QZCharMenuDDFieldStruct;

/* structType decides between the form and the field description. Neither holds a pointer, so this
   kind of menu has no nested memory. */
typedef struct QZCharMenuDDStruct {
  QZServerNameType server;
  QZULong32 nameType;
  QZULong32 valueFormat;
  QZULong32 structType;
  union {
    QZCharMenuDDFormStruct formDefn;
    QZCharMenuDDFieldStruct fieldDefn;
  } u;
} QZCharMenuDDStruct;

/* Union member by menuType: 1 menuList, 2 menuQuery, 3 menuFile, 4 menuSQL, 5 menuSS, 6 menuDD.
   With 0 there is no menu and u must not be read, which is why resetting the type to
   QZ_CHAR_MENU_NONE marks released contents. */
typedef struct QZCharMenuStruct {
  QZULong32 menuType;
  union {
    QZCharMenuList menuList;
    QZCharMenuQueryStruct menuQuery;
    QZCharMenuFileStruct menuFile;
    QZCharMenuSQLStruct menuSQL;
    QZCharMenuSSStruct menuSS;
    QZCharMenuDDStruct menuDD;
  } u;
} QZCharMenuStruct;

typedef struct QZCharMenuStructList {
  QZULong32 numItems;
  QZCharMenuStruct *charMenuStructList;
} QZCharMenuStructList;

/* ------------------------------------------------------------------ */
/* Workflow attachment and escalation time                            */
/* ------------------------------------------------------------------ */

typedef struct QZWorkflowConnectStruct {
  QZULong32 type;
  union {
    /* A pointer to a list, not an embedded list as elsewhere, so there are two blocks: the list
       structure and the name array behind it. Releasing only the names would lose the list
       structure. */
    QZNameList *schemaList;
  } u;
} QZWorkflowConnectStruct;

typedef struct QZWorkflowConnectList {
  QZULong32 numItems;
  QZWorkflowConnectStruct *workflowConnectList;
} QZWorkflowConnectList;

/* Holds either an interval or a repeating schedule. Both are plain numbers, so the elements of an
   escalation time list need no release of their own. */
typedef struct QZEscalationTmStruct {
  QZULong32 escalationTmType;
  union {
    QZLong32 interval;
    QZDayStruct date;
  } u;
} QZEscalationTmStruct;

typedef struct QZEscalationTmList {
  QZULong32 numItems;
  QZEscalationTmStruct *escalationTmList;
} QZEscalationTmList;

/* ------------------------------------------------------------------ */
/* Containers                                                         */
/* ------------------------------------------------------------------ */

typedef struct QZContainerOwnerObj {
  QZULong32 type;
  QZNameType ownerName;
} QZContainerOwnerObj;

typedef struct QZContainerOwnerObjList {
  QZULong32 numItems;
  QZContainerOwnerObj *containerOwnerObjList;
} QZContainerOwnerObjList;

typedef struct QZContainerOwnerObjListList {
  QZULong32 numItems;
  QZContainerOwnerObjList *containerOwnerObjListList;
} QZContainerOwnerObjListList;

/* The counterpart of QZContainerOwnerObj with a number in place of the name, and so a far smaller
   element. */
typedef struct QZContainerOwnerObjId {
  QZULong32 type;
  QZULong32 ownerId;
} QZContainerOwnerObjId;

typedef struct QZContainerOwnerObjIdList {
  QZULong32 numItems;
  QZContainerOwnerObjId *containerOwnerObjIdList;
} QZContainerOwnerObjIdList;

/* The owner list is embedded but its array is not, so each container in a QZContainerInfoList has
   one array of its own to release. */
typedef struct QZContainerInfo {
  QZNameType name;
  QZULong32 type;
  QZContainerOwnerObjList ownerObjList;
} QZContainerInfo;

typedef struct QZContainerInfoList {
  QZULong32 numItems;
  QZContainerInfo *containerInfoList;
} QZContainerInfoList;

/* An array of bare numbers, not structures, so no element leads to further memory. */
typedef struct QZContainerTypeList {
  QZULong32 numItems;
  QZLong32 *containerTypeList;
} QZContainerTypeList;

/* dataType of a reference. */
#define QZ_REF_DATA_TYPE_NAME 0
/* Selects extRef. The name form has the code 0, so a reference cleared to zeros reads as a name
   reference and has no nested memory. */
#define QZ_REF_DATA_TYPE_EXTERNAL 1

/* Both members may lead to memory: the array of group ids and whatever the value holds. */
typedef struct QZExtReferenceStruct {
  QZInternalIdList groupList;
  QZValueStruct value;
} QZExtReferenceStruct;

typedef struct QZReferenceUnion {
  QZULong32 dataType;
  union {
    QZNameType name;
    QZExtReferenceStruct extRef;
  } u;
} QZReferenceUnion;

/* Two codes lie close together: type is the kind of reference, while reference.dataType only tells
   which union member is filled. Label and description are separate texts, released with the
   structure's contents. */
typedef struct QZReferenceStruct {
  char *label;
  char *description;
  QZULong32 type;
  QZReferenceUnion reference;
} QZReferenceStruct;

typedef struct QZReferenceList {
  QZULong32 numItems;
  QZReferenceStruct *referenceList;
} QZReferenceList;

typedef struct QZReferenceListList {
  QZULong32 numItems;
  QZReferenceList *referenceListList;
} QZReferenceListList;

typedef struct QZReferenceTypeList {
  QZULong32 numItems;
  QZLong32 *referenceTypeList;
} QZReferenceTypeList;

/* ------------------------------------------------------------------ */
/* Images, support files, object trees, export items                  */
/* ------------------------------------------------------------------ */

typedef struct QZImageDataStruct {
  /* Counts bytes, not images. Image data may contain zero bytes, so this count and not a
     terminator gives the length. */
  QZULong32 numItems;
  unsigned char *bytes;
} QZImageDataStruct;

typedef struct QZImageDataList {
  QZULong32 numItems;
  QZImageDataStruct *imageDataList;
} QZImageDataList;

typedef struct QZSupportFileInfoStruct {
  QZULong32 fileType;
  QZInternalId fileId;
  QZTimestamp timestamp;
  /* Raw contents of bufSize bytes, which need not end in a NUL; string functions must not be used
     to measure or copy them. */
  unsigned char *buffer;
  QZULong32 bufSize;
} QZSupportFileInfoStruct;

typedef struct QZSupportFileInfoList {
  QZULong32 numItems;
  QZSupportFileInfoStruct *supportFileInfoList;
} QZSupportFileInfoList;

/* Declared ahead because an object holds a list of objects: the list needs only a pointer to the
   type that is completed below. */
struct QZObjectInfoStruct;

typedef struct QZObjectInfoList {
  QZULong32 numItems;
  struct QZObjectInfoStruct *objectInfoList;
} QZObjectInfoList;

/* A node of a tree whose children sit in one array behind childList; a leaf has numItems 0.
   Releasing or copying a node covers the whole subtree, with a depth given by the data. */
typedef struct QZObjectInfoStruct {
  QZULong32 type;
  QZULong32 subType;
  QZNameType name;
  QZNameType extraName;
  QZObjectInfoList childList;
} QZObjectInfoStruct;

/* Added to an export item's type to ask for the XML form. */
#define XML_ITEM_FLAG 0x40000000U

typedef struct QZStructItemStruct {
  /* May carry XML_ITEM_FLAG on top of the item type: type 1 in XML form is 0x40000001. Mask the
     flag out before comparing with a plain type. */
  QZULong32 type;
  QZNameType name;
  QZNameList selectedElements;
} QZStructItemStruct;

typedef struct QZStructItemList {
  QZULong32 numItems;
  QZStructItemStruct *structItemList;
} QZStructItemList;

/* ------------------------------------------------------------------ */
/* Release routines (the pointer lists of field mappings, field limits */
/* and display-instance lists are released by qzapi_types.h's family). */
/* ------------------------------------------------------------------ */

QZ_EXPORT void FreeQZCompoundSchema(QZCompoundSchema *value, QZBoolean freeItself);
/* Here as in the whole family, freeItself tells whether the block that value points to goes along
   with its contents. It must be false for a structure on the stack or embedded in another one,
   because such memory was never allocated separately. */
QZ_EXPORT void FreeQZCompoundSchemaList(QZCompoundSchemaList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFieldMappingList(QZFieldMappingList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZDataMappingInfoStruct(QZDataMappingInfoStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZDataMappingInfoList(QZDataMappingInfoList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZSchemaInheritanceStruct(QZSchemaInheritanceStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZSchemaInheritanceList(QZSchemaInheritanceList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZSchemaInheritanceListList(QZSchemaInheritanceListList *value,
                                               QZBoolean freeItself);
QZ_EXPORT void FreeQZIndexList(QZIndexList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZIndexListList(QZIndexListList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZArchiveInfoStruct(QZArchiveInfoStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZArchiveInfoList(QZArchiveInfoList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZAuditInfoStruct(QZAuditInfoStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZAuditInfoList(QZAuditInfoList *value, QZBoolean freeItself);

QZ_EXPORT void FreeQZEnumItemList(QZEnumItemList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZCurrencyDetailList(QZCurrencyDetailList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZCurrencyLimitsStruct(QZCurrencyLimitsStruct *value, QZBoolean freeItself);
/* Reads dataType, and for selection limits listStyle, to find the memory to release, so both must
   still describe the contents at the time of the call. */
QZ_EXPORT void FreeQZFieldLimitStruct(QZFieldLimitStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFieldLimitList(QZFieldLimitList *value, QZBoolean freeItself);

QZ_EXPORT void FreeQZDisplayInstanceStruct(QZDisplayInstanceStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZDisplayInstanceList(QZDisplayInstanceList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZDisplayInstanceListList(QZDisplayInstanceListList *value,
                                             QZBoolean freeItself);
QZ_EXPORT void FreeQZDisplayList(QZDisplayList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFieldInfoStruct(QZFieldInfoStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFieldInfoList(QZFieldInfoList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZVuiInfoStruct(QZVuiInfoStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZVuiInfoList(QZVuiInfoList *value, QZBoolean freeItself);

QZ_EXPORT void FreeQZCharMenuStruct(QZCharMenuStruct *value, QZBoolean freeItself);
/* For a single item outside a list; menuType decides whether a text or a whole submenu goes. */
QZ_EXPORT void FreeQZCharMenuItemStruct(QZCharMenuItemStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZCharMenuList(QZCharMenuList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZCharMenuSSStruct(QZCharMenuSSStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZCharMenuStructList(QZCharMenuStructList *value, QZBoolean freeItself);
/* Releases the items of a list menu only; other menus keep their contents.
 * With freeItself false the menu's type is reset to QZ_CHAR_MENU_NONE. */
QZ_EXPORT void FreeListQZCharMenuStruct(QZCharMenuStruct *value, QZBoolean freeItself);

QZ_EXPORT void FreeQZWorkflowConnectStruct(QZWorkflowConnectStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZWorkflowConnectList(QZWorkflowConnectList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZEscalationTmList(QZEscalationTmList *value, QZBoolean freeItself);

QZ_EXPORT void FreeQZContainerOwnerObjList(QZContainerOwnerObjList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZContainerOwnerObjListList(QZContainerOwnerObjListList *value,
                                               QZBoolean freeItself);
QZ_EXPORT void FreeQZContainerOwnerObjIdList(QZContainerOwnerObjIdList *value,
                                             QZBoolean freeItself);
QZ_EXPORT void FreeQZContainerInfoList(QZContainerInfoList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZContainerTypeList(QZContainerTypeList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZReferenceStruct(QZReferenceStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZReferenceList(QZReferenceList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZReferenceListList(QZReferenceListList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZReferenceTypeList(QZReferenceTypeList *value, QZBoolean freeItself);

QZ_EXPORT void FreeQZImageDataStruct(QZImageDataStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZImageDataList(QZImageDataList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZSupportFileInfoStruct(QZSupportFileInfoStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZSupportFileInfoList(QZSupportFileInfoList *value, QZBoolean freeItself);
/* Takes the children along, so a pointer kept to any node below this one is invalid afterwards. */
QZ_EXPORT void FreeQZObjectInfoStruct(QZObjectInfoStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZObjectInfoList(QZObjectInfoList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZStructItemList(QZStructItemList *value, QZBoolean freeItself);

/* ------------------------------------------------------------------ */
/* Deep-copy routines: 0, 300 when memory runs out, or the failure of  */
/* a nested copy; the character-menu copies also return 131 (menu item */
/* of unknown type) and 206 (menu type above 6).                       */
/* ------------------------------------------------------------------ */

QZ_EXPORT int CopyQZCompoundSchema(QZCompoundSchema *destination, const QZCompoundSchema *source);
QZ_EXPORT int CopyQZIndexList(QZIndexList *destination, const QZIndexList *source);
QZ_EXPORT int CopyQZArchiveInfoStruct(QZArchiveInfoStruct *destination,
                                      const QZArchiveInfoStruct *source);
QZ_EXPORT int CopyQZAuditInfoStruct(QZAuditInfoStruct *destination, const QZAuditInfoStruct *source);

QZ_EXPORT int CopyQZEnumItemList(QZEnumItemList *destination, const QZEnumItemList *source);
QZ_EXPORT int CopyQZCurrencyDetailList(QZCurrencyDetailList *destination,
                                       const QZCurrencyDetailList *source);
QZ_EXPORT int CopyQZCurrencyLimitsStruct(QZCurrencyLimitsStruct *destination,
                                         const QZCurrencyLimitsStruct *source);
/* Only the union member that dataType names can be copied meaningfully, so a source whose type and
   contents disagree must not be passed. */
QZ_EXPORT int CopyQZFieldLimitStruct(QZFieldLimitStruct *destination,
                                     const QZFieldLimitStruct *source);

QZ_EXPORT int CopyQZDisplayInstanceStruct(QZDisplayInstanceStruct *destination,
                                          const QZDisplayInstanceStruct *source);
QZ_EXPORT int CopyQZDisplayInstanceList(QZDisplayInstanceList *destination,
                                        const QZDisplayInstanceList *source);
QZ_EXPORT int CopyQZFieldInfoStruct(QZFieldInfoStruct *destination, const QZFieldInfoStruct *source);
QZ_EXPORT int CopyQZFieldInfoList(QZFieldInfoList *destination, const QZFieldInfoList *source);
QZ_EXPORT int CopyQZVuiInfoStruct(QZVuiInfoStruct *destination, const QZVuiInfoStruct *source);
QZ_EXPORT int CopyQZVuiInfoList(QZVuiInfoList *destination, const QZVuiInfoList *source);

/* Copies submenus as well, so 131 or 206 may come from a menu deep inside the tree and not from
   the one passed in. */
QZ_EXPORT int CopyQZCharMenuStruct(QZCharMenuStruct *destination, const QZCharMenuStruct *source);
QZ_EXPORT int CopyQZCharMenuItemStruct(QZCharMenuItemStruct *destination,
                                       const QZCharMenuItemStruct *source);

QZ_EXPORT int CopyQZWorkflowConnectStruct(QZWorkflowConnectStruct *destination,
                                          const QZWorkflowConnectStruct *source);

QZ_EXPORT int CopyQZContainerOwnerObjList(QZContainerOwnerObjList *destination,
                                          const QZContainerOwnerObjList *source);
QZ_EXPORT int CopyQZContainerOwnerObjIdList(QZContainerOwnerObjIdList *destination,
                                            const QZContainerOwnerObjIdList *source);
QZ_EXPORT int CopyQZContainerTypeList(QZContainerTypeList *destination,
                                      const QZContainerTypeList *source);
QZ_EXPORT int CopyQZReferenceList(QZReferenceList *destination, const QZReferenceList *source);
QZ_EXPORT int CopyQZReferenceTypeList(QZReferenceTypeList *destination,
                                      const QZReferenceTypeList *source);

/* The copy has to go by the byte count, as the data has no terminator. */
QZ_EXPORT int CopyQZImageDataStruct(QZImageDataStruct *destination, const QZImageDataStruct *source);
QZ_EXPORT int CopyQZSupportFileInfoStruct(QZSupportFileInfoStruct *destination,
                                          const QZSupportFileInfoStruct *source);
QZ_EXPORT int CopyQZSupportFileInfoList(QZSupportFileInfoList *destination,
                                        const QZSupportFileInfoList *source);
QZ_EXPORT int CopyQZObjectInfoStruct(QZObjectInfoStruct *destination,
                                     const QZObjectInfoStruct *source);
QZ_EXPORT int CopyQZObjectInfoList(QZObjectInfoList *destination, const QZObjectInfoList *source);
QZ_EXPORT int CopyQZStructItemStruct(QZStructItemStruct *destination,
                                     const QZStructItemStruct *source);
QZ_EXPORT int CopyQZStructItemList(QZStructItemList *destination, const QZStructItemList *source);

QZ_END_DECLS

#endif
