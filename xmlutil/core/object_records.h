/*
 * The records of a parsed stream: one node per object read, holding the
 * object's record as its reader filled it, and the release routines of
 * the records.
 *
 * Texts marked owned are heap texts of the record (null when the document
 * did not give them); lists and structures own their contents.
 */
#ifndef QZXML_CORE_OBJECT_RECORDS_H
#define QZXML_CORE_OBJECT_RECORDS_H

#include <cstddef>

#include "qzapi_defs.h"
#include "qzapi_entry.h"
#include "qzapi_qual.h"
#include "qzxml.h"

/* Kinds of the objects of a stream: XML_ITEM_FLAG with the structure item
 * type of the kind. */
enum QZXMLObjectKind : QZULong32 {
  QZXML_KIND_FORM = 0x40000001u,
  QZXML_KIND_FILTER = 0x40000005u,
  QZXML_KIND_ACTIVE_LINK = 0x40000006u,
  QZXML_KIND_MENU = 0x40000008u,
  QZXML_KIND_ESCALATION = 0x40000009u,
  QZXML_KIND_DSO_MAPPING = 0x4000000Au,
  QZXML_KIND_CONTAINER = 0x4000000Cu,
  QZXML_KIND_DSO_POOL = 0x4000000Du,
  QZXML_KIND_VUI = 0x4000000Eu,
  QZXML_KIND_FIELD = 0x4000000Fu,
  QZXML_KIND_IMAGE = 0x40000011u,
  QZXML_KIND_FORM_DATA = 0x4000001Eu,
  QZXML_KIND_LOCK_BLOCK = 0x4000001Fu,
};

/* The head shared by forms, filters, active links, escalations and
 * containers. */
struct QZXMLObjectHead {
  QZNameType name;
  QZULong32 docVersion;
  QZAccessNameType owner;
  QZAccessNameType lastChanged;
  QZTimestamp timestamp;
  char *helpText;    /* owned */
  char *changeDiary; /* owned */
  QZPropList objPropList;
};

struct QZXMLSchema {
  QZXMLObjectHead head;
  QZCompoundSchema compoundSchema;
  QZEntryListFieldList listFields;
  QZSortList sortList;
  QZIndexList indexList;
  QZArchiveInfoStruct *archiveInfo; /* owned, null when absent */
  QZAuditInfoStruct *auditInfo;     /* owned, null when absent */
  QZNameType defaultVui;
  QZPermissionList permissions;
  QZInternalIdList subAdmins;
  QZVuiInfoList vuiList;
  QZFieldInfoList fieldList;
  QZULong32 nextFieldId;
  QZULong32 coreVersion;
  QZULong32 upgradeVersion;
};

struct QZXMLFilter {
  QZXMLObjectHead head;
  QZULong32 order;
  QZWorkflowConnectStruct workflowConnect;
  QZULong32 executeMask;
  QZULong32 enable;
  QZQualifierStruct query;
  QZFilterActionList ifActions;
  QZFilterActionList elseActions;
  QZULong32 errorOptions;
  QZNameType errorName;
};

struct QZXMLActiveLink {
  QZXMLObjectHead head;
  QZULong32 order;
  QZWorkflowConnectStruct workflowConnect;
  QZInternalIdList groups;
  QZULong32 executeMask;
  QZInternalId controlField;
  QZInternalId focusField;
  QZULong32 enable;
  QZQualifierStruct query;
  QZActiveLinkActionList ifActions;
  QZActiveLinkActionList elseActions;
  QZSupportFileInfoList supportFiles;
  QZULong32 errorOptions;
  QZNameType errorName;
};

struct QZXMLEscalation {
  QZXMLObjectHead head;
  QZEscalationTmStruct escalationTime;
  QZWorkflowConnectStruct workflowConnect;
  QZULong32 enable;
  QZQualifierStruct query;
  QZFilterActionList ifActions;
  QZFilterActionList elseActions;
};

struct QZXMLContainer {
  QZXMLObjectHead head;
  QZPermissionList permissions;
  QZInternalIdList subAdmins;
  char *label;       /* owned */
  char *description; /* owned */
  QZContainerOwnerObjList ownerObjects;
  QZULong32 containerType;
  QZReferenceList references;
};

struct QZXMLMenu {
  QZNameType name;
  QZULong32 docVersion;
  QZAccessNameType owner;
  QZAccessNameType lastChanged;
  QZTimestamp timestamp;
  QZPropList objPropList;
  char *changeDiary; /* owned */
  char *helpText;    /* owned */
  QZULong32 refreshCode;
  QZCharMenuStruct menu;
};

struct QZXMLDSOMapping {
  QZNameType name;
  QZULong32 docVersion;
  QZNameType fromForm;
  QZServerNameType fromServer;
  QZNameType toForm;
  QZServerNameType toServer;
  QZULong32 enabled, updateCode, transferMode, mapType, returnMapType, defaultMap,
      duplicateAction, patternMatch, requiredFields, retryTime;
  char *mapping;        /* owned */
  char *returnMapping;  /* owned */
  char *matchQual;      /* owned */
  QZAccessNameType owner;
  QZAccessNameType lastChanged;
  QZTimestamp timestamp;
  char *helpText;    /* owned */
  char *changeDiary; /* owned */
  QZPropList objPropList;
};

struct QZXMLDSOPool {
  QZNameType name;
  QZULong32 docVersion;
  QZULong32 enabled, defaultPool, threadCount, polling, pollingInterval;
  char *connection; /* owned */
  QZAccessNameType owner;
  QZAccessNameType lastChanged;
  QZTimestamp timestamp;
  char *helpText;    /* owned */
  char *changeDiary; /* owned */
  QZPropList objPropList;
};

struct QZXMLImage {
  QZNameType name;
  QZTimestamp timestamp;
  QZULong32 imageSize;
  char *checksum;    /* owned */
  char *imageType;   /* owned */
  char *description; /* owned */
  QZAccessNameType owner;
  QZAccessNameType lastChanged;
  char *helpText;    /* owned */
  char *changeDiary; /* owned */
  QZPropList objPropList;
  struct {
    QZULong32 numItems;
    unsigned char *bytes; /* owned */
  } content;
};

struct QZXMLField {
  QZFieldInfoStruct field;
  QZULong32 docVersion;
};

struct QZXMLVUI {
  QZNameType formName;
  QZULong32 docVersion;
  QZTimestamp timestamp;
  QZVuiInfoList vuiList;
  QZFieldInfoList fieldList;
};

struct QZXMLSchemaData {
  QZNameType formName;
  char *dataMapping; /* owned */
  char *dataBlock;   /* owned */
  QZULong32 docVersion;
};

struct QZXMLLockBlock {
  char *name; /* owned */
  QZObjectInfoList objects;
  char *definition; /* owned: the decoded bytes and a zero byte after them */
  QZULong32 definitionSize; /* the decoded byte count (the zero byte aside) */
  QZULong32 docVersion;
  int encoding; /* code set of the definition, -1 when not given */
};

union QZXMLObjectRecord {
  QZXMLSchema schema;
  QZXMLFilter filter;
  QZXMLActiveLink activeLink;
  QZXMLEscalation escalation;
  QZXMLContainer container;
  QZXMLMenu menu;
  QZXMLDSOMapping dsoMapping;
  QZXMLDSOPool dsoPool;
  QZXMLImage image;
  QZXMLField field;
  QZXMLVUI vui;
  QZXMLSchemaData schemaData;
  QZXMLLockBlock lockBlock;
};

struct QZXMLObjectIndex;

/* One node of a parsed stream. The record comes last: a node the reader
 * makes holds only its kind's record (QZXMLNodeSize), so only that member
 * of the union is ever reached through it. */
struct QZXMLObjectList {
  QZULong32 type; /* 0 while unused */
  char applicationName[255];
  QZXMLObjectList *next;
  /* First node of a parsed document only: its objects by kind and name
   * (null elsewhere, or when it could not be made). */
  QZXMLObjectIndex *index;
  QZXMLObjectRecord record;
};

/* The bytes of the record of kind `type` (the whole union for an unknown
 * kind), and of a node holding one. */
size_t QZXMLRecordSize(QZULong32 type);
inline size_t QZXMLNodeSize(QZULong32 type) {
  return offsetof(QZXMLObjectList, record) + QZXMLRecordSize(type);
}

/* Whether `type` is one of the thirteen kinds. */
bool IsQZXMLObjectKind(QZULong32 type);
/* The name an object is found by ("" for a lock block without a name). */
const char *QZXMLRecordName(QZULong32 type, const QZXMLObjectRecord &record);
inline const char *QZXMLObjectName(const QZXMLObjectList *node) {
  return QZXMLRecordName(node->type, node->record);
}
/* Releases a record by its kind (nothing for type 0). */
void FreeQZXMLRecord(QZULong32 type, QZXMLObjectRecord *record);

QZ_BEGIN_DECLS
QZ_EXPORT void FreeQZXMLSchema(QZXMLSchema *record, QZBoolean freeItself);
QZ_EXPORT void FreeQZXMLFilter(QZXMLFilter *record, QZBoolean freeItself);
QZ_EXPORT void FreeQZXMLActiveLink(QZXMLActiveLink *record, QZBoolean freeItself);
QZ_EXPORT void FreeQZXMLEscalation(QZXMLEscalation *record, QZBoolean freeItself);
QZ_EXPORT void FreeQZXMLContainer(QZXMLContainer *record, QZBoolean freeItself);
QZ_EXPORT void FreeQZXMLMenu(QZXMLMenu *record, QZBoolean freeItself);
QZ_EXPORT void FreeQZXMLVUI(QZXMLVUI *record, QZBoolean freeItself);
QZ_EXPORT void FreeQZXMLDSOMapping(QZXMLDSOMapping *record, QZBoolean freeItself);
QZ_EXPORT void FreeQZXMLDSOPool(QZXMLDSOPool *record, QZBoolean freeItself);
QZ_EXPORT void FreeQZXMLImage(QZXMLImage *record, QZBoolean freeItself);
QZ_EXPORT void FreeQZXMLSchemaData(QZXMLSchemaData *record, QZBoolean freeItself);
QZ_EXPORT void FreeQZXMLLockBlock(QZXMLLockBlock *record, QZBoolean freeItself);
QZ_END_DECLS

/* Releases every record of the chain; with freeNodes the nodes too. */
QZ_EXPORT void FreeQZXMLObjectList(QZXMLObjectList *first, unsigned char freeNodes);

/* The first node of that kind and name (and application block, unless it is
 * null or empty), or null. */
QZ_EXPORT QZXMLObjectList *GetXMLObject(QZXMLObjectList *first, char *name, unsigned int type,
                              char *application);
/* Makes the lookup table of a whole parsed chain, kept in its first node
 * and released with its records; without it lookups walk the chain. */
void IndexQZXMLObjectList(QZXMLObjectList *first);
/* Lists the chain's objects and their application blocks: 0, or the result
 * of adding 300. */
QZ_EXPORT int GetNamesFromObjectList(QZXMLObjectList *first, QZStructItemList *items, QZNameList *names,
                           QZStatusList *status);

#endif
