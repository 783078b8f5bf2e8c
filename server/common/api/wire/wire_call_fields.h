/*
 * Call records of the field calls at program versions 12-14: get (12), set
 * (13), create (14), delete (43), list (15), list the fields of a table
 * (60) and get multiple (79). Versions 12 and 13 carry the same records;
 * version 14 differs only in the limit record (QzFieldLimitStruct14 and its
 * list). The multiple-field writes are in wire_call_bulk.h.
 */
#ifndef QZ_WIRE_WIRE_CALL_FIELDS_H
#define QZ_WIRE_WIRE_CALL_FIELDS_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_defs.h"
#include "wire/wire_header.h"
#include "wire/wire_index.h"
#include "wire/wire_limit.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"
#include "wire/wire_user.h"
#include "wire/wire_value.h"

/* Get: `mask` bits 1 mapping, 2 default value, 4 permissions, 8 limits,
 * 16 display instances, 32 help text, 64 change diary, 128 owner, 256 last
 * changed; the other outputs come in every reply. */
struct QzGetField12In {
  QzControlStruct12 control;
  char *schema;
  QzInternalId fieldId;
  uint32_t mask;
};

/* Set: `mask` bits 1 name, 2 option, 4 create mode, 8 default value,
 * 16 permissions, 32 limits, 64 display instances, 128 help text,
 * 256 owner, 512 change diary, 1024 mapping, 2048 field option; 4096 and
 * 8192 carry the two set-field options. */
struct QzSetField12In {
  QzControlStruct12 control;
  char *schema;
  QzInternalId fieldId;
  char *fieldName;
  uint32_t mask;
  QzFieldMappingStruct10 fieldMap;
  uint32_t option;
  uint32_t createMode;
  uint32_t fieldOption;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct12 limit;
  QzDisplayInstanceList dInstanceList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
struct QzCreateField12In {
  QzControlStruct12 control;
  char *schema;
  QzInternalId fieldId;
  QzBoolean reservedIdOK;
  char *fieldName;
  QzFieldMappingStruct10 fieldMap;
  uint32_t dataType;
  uint32_t option;
  uint32_t createMode;
  uint32_t fieldOption;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct12 limit;
  QzDisplayInstanceList dInstanceList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
struct QzGetField12Out {
  QzControlStruct12 control;
  QzNameType8 fieldName;
  QzFieldMappingStruct10 fieldMap;
  uint32_t dataType;
  uint32_t option;
  uint32_t createMode;
  uint32_t fieldOption;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct12 limit;
  QzDisplayInstanceList dInstanceList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzStatusList6 status;
};
struct QzGetMultipleFields12Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzInternalIdList fieldIdList;
  QzNameList8 fieldNameList;
  QzFieldMappingList10 fieldMapList;
  QzUnsignedIntList dataTypeList;
  QzUnsignedIntList optionList;
  QzUnsignedIntList createModeList;
  QzUnsignedIntList fieldOptionList;
  QzValueList defaultValList;
  QzPermissionListList permissionList;
  QzFieldLimitList12 limitList;
  QzDisplayInstanceListList dInstanceListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownerList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzStatusList6 status;
};
struct QzSetField14In {
  QzControlStruct12 control;
  char *schema;
  QzInternalId fieldId;
  char *fieldName;
  uint32_t mask;
  QzFieldMappingStruct10 fieldMap;
  uint32_t option;
  uint32_t createMode;
  uint32_t fieldOption;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct14 limit;
  QzDisplayInstanceList dInstanceList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
struct QzCreateField14In {
  QzControlStruct12 control;
  char *schema;
  QzInternalId fieldId;
  QzBoolean reservedIdOK;
  char *fieldName;
  QzFieldMappingStruct10 fieldMap;
  uint32_t dataType;
  uint32_t option;
  uint32_t createMode;
  uint32_t fieldOption;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct14 limit;
  QzDisplayInstanceList dInstanceList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
struct QzGetField14Out {
  QzControlStruct12 control;
  QzNameType8 fieldName;
  QzFieldMappingStruct10 fieldMap;
  uint32_t dataType;
  uint32_t option;
  uint32_t createMode;
  uint32_t fieldOption;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct14 limit;
  QzDisplayInstanceList dInstanceList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzStatusList6 status;
};
struct QzGetMultipleFields14Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzInternalIdList fieldIdList;
  QzNameList8 fieldNameList;
  QzFieldMappingList10 fieldMapList;
  QzUnsignedIntList dataTypeList;
  QzUnsignedIntList optionList;
  QzUnsignedIntList createModeList;
  QzUnsignedIntList fieldOptionList;
  QzValueList defaultValList;
  QzPermissionListList permissionList;
  QzFieldLimitList14 limitList;
  QzDisplayInstanceListList dInstanceListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownerList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzStatusList6 status;
};

/* The id the server gave the new field. */
struct QzCreateField12Out {
  QzControlStruct12 control;
  QzInternalId fieldId;
  QzStatusList6 status;
};

/* `deleteOption`: 0 clean, 1 data, 2 cascade. */
struct QzDeleteField12In {
  QzControlStruct12 control;
  char *schema;
  QzInternalId fieldId;
  uint32_t deleteOption;
};

/* List: `fieldType` is a mask of field kinds (1 data, 2 trim, 4 control,
 * 8 page, 16 page holder, 32 table, 64 column, 128 attachment, 256
 * attachment pool); the reply carries the ids found. */
struct QzGetListField12In {
  QzControlStruct12 control;
  char *name;
  uint32_t fieldType;
  QzTimestamp changedSince;
};
struct QzGetListField12Out {
  QzControlStruct12 control;
  QzInternalIdList idList;
  QzStatusList6 status;
};

/* The fields of a database table, by name. */
struct QzGetListFieldName12In {
  QzControlStruct12 control;
  char *table;
};
struct QzGetListFieldName12Out {
  QzControlStruct12 control;
  QzNameList8 fieldList;
  QzStatusList6 status;
};

/* Get multiple: `mask` bits 1 ids, 2 names, 4 mappings, 8 data types,
 * 16 options, 32 create modes, 64 default values, 128 permissions,
 * 256 limits, 512 display instances, 1024 help texts, 2048 timestamps,
 * 4096 owners, 8192 last changed, 16384 change diaries, 32768 field
 * options; an empty `fieldIdList` asks for every field. */
struct QzGetMultipleFields12In {
  QzControlStruct12 control;
  char *schema;
  QzInternalIdList fieldIdList;
  uint32_t mask;
  QzTimestamp changedSince;
};

#define QZW_FIELDS_CALL_RECORDS(X)                                                              \
  X(QzGetField12In) X(QzSetField12In) X(QzSetField14In) X(QzCreateField12In) X(QzCreateField14In) \
  X(QzGetField12Out) X(QzGetField14Out) X(QzCreateField12Out) X(QzDeleteField12In)                \
  X(QzGetListField12In) X(QzGetListField12Out) X(QzGetListFieldName12In) X(QzGetListFieldName12Out) \
  X(QzGetMultipleFields12In) X(QzGetMultipleFields12Out) X(QzGetMultipleFields14Out)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_FIELDS_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables. */
RecordSet FieldsCallRecords();
}  // namespace qz::wire

#endif
