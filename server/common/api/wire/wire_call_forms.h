/*
 * Call records of the form calls at program versions 12-14: get (7), set
 * (8), create (9), delete (10, QzDeleteObject12In), list (11) and get
 * multiple (86). Versions 12 and 13 carry the same records; version 14
 * differs only in the audit record (QzAuditInfoStruct14 and its list).
 * The get request is QzNameMask12In and the list reply
 * QzGetListOfNames12Out; set, create and delete answer QzStatusOnly12Out.
 *
 * A form's inheritance list travels as the list of its inheritance records,
 * each with its data-mapping records, member for member as the API holds
 * them; the client always sends it empty.
 */
#ifndef QZ_WIRE_WIRE_CALL_FORMS_H
#define QZ_WIRE_WIRE_CALL_FORMS_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_defs.h"
#include "wire/wire_entrylist.h"
#include "wire/wire_header.h"
#include "wire/wire_index.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"
#include "wire/wire_user.h"

struct QzDataMappingInfoStruct {
  uint32_t id;
  QzNameType8 name;
  QzNameType8 primaryKeyIndexName;
  QzInternalIdList foreignKeyFieldIdList;
  uint32_t opMask;
  uint32_t readOrder;
  uint32_t writeOrder;
};
QZW_LIST_TYPE(QzDataMappingInfoList, QzDataMappingInfoStruct);
struct QzSchemaInheritanceStruct {
  QzNameType8 srcSchema;
  QzBoolean inheritAll;
  uint32_t dataMappingId;
  QzDataMappingInfoList dataMappingInfoList;
};
QZW_LIST_TYPE(QzSchemaInheritanceList, QzSchemaInheritanceStruct);
QZW_LIST_TYPE(QzSchemaInheritanceListList, QzSchemaInheritanceList);

/* Set: `mask` bits 1 new name, 2 form type, 4 groups, 8 sub-administrator
 * groups, 16 query-list fields, 32 sort, 64 indexes, 128 help text,
 * 256 owner, 512 change diary, 1024 properties, 2048 default view,
 * 4096 archive, 8192 audit. Create: the same members without mask, newName
 * and setOption. */
#define QZW_SCHEMA_ATTRIBUTES(AuditT)               \
  QzCompoundSchema12 schema;                        \
  QzSchemaInheritanceList schemaInheritanceList;    \
  QzPermissionList groupList;                       \
  QzInternalIdList admingrpList;                    \
  QzEntryListFieldList getListFields;               \
  QzSortList sortList;                              \
  QzIndexList10 indexList;                          \
  QzArchiveInfoStruct archiveInfo;                  \
  AuditT auditInfo;                                 \
  char *defaultVui;                                 \
  char *helpText;                                   \
  char *owner;                                      \
  char *changeDiary;                                \
  QzPropList objPropList;
struct QzSetSchema12In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
  char *newName;
  QZW_SCHEMA_ATTRIBUTES(QzAuditInfoStruct)
  uint32_t setOption;
};
struct QzCreateSchema12In {
  QzControlStruct12 control;
  char *name;
  QZW_SCHEMA_ATTRIBUTES(QzAuditInfoStruct)
};
struct QzGetSchema12Out {
  QzControlStruct12 control;
  QzCompoundSchema12 schema;
  QzSchemaInheritanceList schemaInheritanceList;
  QzPermissionList groupList;
  QzInternalIdList admingrpList;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  QzIndexList10 indexList;
  QzArchiveInfoStruct archiveInfo;
  QzAuditInfoStruct auditInfo;
  QzNameType8 defaultVui;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
struct QzGetMultipleSchemas12Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzCompoundSchemaList12 schemaList;
  QzSchemaInheritanceListList schemaInheritanceListList;
  QzPermissionListList groupListList;
  QzInternalIdListList admingrpListList;
  QzEntryListFieldListList getListFieldsList;
  QzSortListList sortListList;
  QzIndexListList10 indexListList;
  QzArchiveInfoList archiveInfoList;
  QzAuditInfoList auditInfoList;
  QzNameList8 defaultVuiList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownerList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};
struct QzSetSchema14In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
  char *newName;
  QZW_SCHEMA_ATTRIBUTES(QzAuditInfoStruct14)
  uint32_t setOption;
};
struct QzCreateSchema14In {
  QzControlStruct12 control;
  char *name;
  QZW_SCHEMA_ATTRIBUTES(QzAuditInfoStruct14)
};
struct QzGetSchema14Out {
  QzControlStruct12 control;
  QzCompoundSchema12 schema;
  QzSchemaInheritanceList schemaInheritanceList;
  QzPermissionList groupList;
  QzInternalIdList admingrpList;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  QzIndexList10 indexList;
  QzArchiveInfoStruct archiveInfo;
  QzAuditInfoStruct14 auditInfo;
  QzNameType8 defaultVui;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
struct QzGetMultipleSchemas14Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzCompoundSchemaList12 schemaList;
  QzSchemaInheritanceListList schemaInheritanceListList;
  QzPermissionListList groupListList;
  QzInternalIdListList admingrpListList;
  QzEntryListFieldListList getListFieldsList;
  QzSortListList sortListList;
  QzIndexListList10 indexListList;
  QzArchiveInfoList archiveInfoList;
  QzAuditInfoList14 auditInfoList;
  QzNameList8 defaultVuiList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownerList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};
#undef QZW_SCHEMA_ATTRIBUTES

/* List: `schemaType` is the listing kind (low ten bits 0 all, 1 regular,
 * 2 join, 3 view, 4 uplink, 5 downlink, 6 dialog, 8 vendor; +1024 hidden
 * forms too); with 4 and 5 `name` names the form whose links are listed. */
struct QzGetListSchema12In {
  QzControlStruct12 control;
  QzTimestamp changedSince;
  char *name;
  uint32_t schemaType;
  QzInternalIdList fieldIdList;
  QzPropList objPropList;
};

/* Get multiple: `fieldIdList` is optional (null travels as absent). */
struct QzGetMultipleSchemas12In {
  QzControlStruct12 control;
  QzNameList8 nameList;
  uint32_t mask;
  QzTimestamp changedSince;
  QzUnsignedIntList typeList;
  QzInternalIdList *fieldIdList;
};

#define QZW_FORMS_CALL_RECORDS(X)                                                              \
  X(QzDataMappingInfoStruct) X(QzDataMappingInfoList) X(QzSchemaInheritanceStruct)               \
  X(QzSchemaInheritanceList) X(QzSchemaInheritanceListList)                                      \
  X(QzSetSchema12In) X(QzSetSchema14In) X(QzCreateSchema12In) X(QzCreateSchema14In)              \
  X(QzGetSchema12Out) X(QzGetSchema14Out) X(QzGetListSchema12In) X(QzGetMultipleSchemas12In)     \
  X(QzGetMultipleSchemas12Out) X(QzGetMultipleSchemas14Out)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_FORMS_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables. */
RecordSet FormsCallRecords();
}  // namespace qz::wire

#endif
