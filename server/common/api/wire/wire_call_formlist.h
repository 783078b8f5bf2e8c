/*
 * Call records of the form list with aliases (101), the external-form and
 * external-field candidates (106, 107), the active-link SQL and process
 * requests (116, 117; their replies are with the SQL and process records of
 * wire_call_admin.h), the currency ratio sets (123) and the entry points of
 * applications (125). Layouts differ in their request header unless the
 * records below say otherwise; no number means the first layout (version-6
 * header).
 */
#ifndef QZ_WIRE_WIRE_CALL_FORMLIST_H
#define QZ_WIRE_WIRE_CALL_FORMLIST_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_defs.h"
#include "wire/wire_header.h"
#include "wire/wire_limit.h"
#include "wire/wire_ref.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"
#include "wire/wire_user.h"
#include "wire/wire_value.h"

/* ---- form list with aliases: versions 8-9 end after the view label ---- */
struct QzGetListSchemaWithAliasIn {
  QzControlStruct6 control;
  QzTimestamp changedSince;
  char *name;
  uint32_t type;
  QzInternalIdList fieldIdList;
  char *vuiLabel;
};
struct QzGetListSchemaWithAlias10In {
  QzControlStruct6 control;
  QzTimestamp changedSince;
  char *name;
  uint32_t type;
  QzInternalIdList fieldIdList;
  char *vuiLabel;
  QzPropList objPropList;
};
struct QzGetListSchemaWithAlias11In {
  QzControlStruct11 control;
  QzTimestamp changedSince;
  char *name;
  uint32_t type;
  QzInternalIdList fieldIdList;
  char *vuiLabel;
  QzPropList objPropList;
};
struct QzGetListSchemaWithAlias12In {
  QzControlStruct12 control;
  QzTimestamp changedSince;
  char *name;
  uint32_t type;
  QzInternalIdList fieldIdList;
  char *vuiLabel;
  QzPropList objPropList;
};

/* Request header plus one member; replies: header, one member, status. */
#define QZW_ONE_IN(T, Ctl, Type, m) \
  struct T {                        \
    Ctl control;                    \
    Type m;                         \
  }
#define QZW_ONE_OUT(T, Ctl, Type, m) \
  struct T {                         \
    Ctl control;                     \
    Type m;                          \
    QzStatusList6 status;            \
  }

struct QzGetListSchemaWithAliasOut {
  QzControlStruct6 control;
  QzTextStringList nameList;
  QzTextStringList aliasList;
  QzStatusList6 status;
};
struct QzGetListSchemaWithAlias11Out {
  QzControlStruct11 control;
  QzTextStringList nameList;
  QzTextStringList aliasList;
  QzStatusList6 status;
};
struct QzGetListSchemaWithAlias12Out {
  QzControlStruct12 control;
  QzTextStringList nameList;
  QzTextStringList aliasList;
  QzStatusList6 status;
};

/* ---- external-form and external-field candidates ---- */
QZW_ONE_IN(QzGetListExtSchemaCandidatesIn, QzControlStruct6, uint32_t, schemaType);
QZW_ONE_IN(QzGetListExtSchemaCandidates11In, QzControlStruct11, uint32_t, schemaType);
QZW_ONE_IN(QzGetListExtSchemaCandidates12In, QzControlStruct12, uint32_t, schemaType);
QZW_ONE_OUT(QzGetListExtSchemaCandidatesOut, QzControlStruct6, QzCompoundSchemaList8, schema);
QZW_ONE_OUT(QzGetListExtSchemaCandidates11Out, QzControlStruct11, QzCompoundSchemaList8, schema);
QZW_ONE_OUT(QzGetListExtSchemaCandidates12Out, QzControlStruct12, QzCompoundSchemaList12, schema);

QZW_ONE_IN(QzGetMultipleExtFieldCandidatesIn, QzControlStruct6, QzCompoundSchema8, schema);
QZW_ONE_IN(QzGetMultipleExtFieldCandidates11In, QzControlStruct11, QzCompoundSchema8, schema);
QZW_ONE_IN(QzGetMultipleExtFieldCandidates12In, QzControlStruct12, QzCompoundSchema12, schema);
/* Parallel lists, one element per candidate field. */
struct QzGetMultipleExtFieldCandidatesOut {
  QzControlStruct6 control;
  QzFieldMappingList8 fieldMapping;
  QzFieldLimitList8 limitList;
  QzUnsignedIntList dataType;
  QzStatusList6 status;
};
struct QzGetMultipleExtFieldCandidates10Out {
  QzControlStruct6 control;
  QzFieldMappingList10 fieldMapping;
  QzFieldLimitList10 limitList;
  QzUnsignedIntList dataType;
  QzStatusList6 status;
};
struct QzGetMultipleExtFieldCandidates11Out {
  QzControlStruct11 control;
  QzFieldMappingList10 fieldMapping;
  QzFieldLimitList10 limitList;
  QzUnsignedIntList dataType;
  QzStatusList6 status;
};
struct QzGetMultipleExtFieldCandidates12Out {
  QzControlStruct12 control;
  QzFieldMappingList10 fieldMapping;
  QzFieldLimitList12 limitList;
  QzUnsignedIntList dataType;
  QzStatusList6 status;
};
struct QzGetMultipleExtFieldCandidates14Out {
  QzControlStruct12 control;
  QzFieldMappingList10 fieldMapping;
  QzFieldLimitList14 limitList;
  QzUnsignedIntList dataType;
  QzStatusList6 status;
};

/* ---- SQL and process of an active link's action ---- */
struct QzGetListSQLForActiveLinkIn {
  QzControlStruct6 control;
  QzNameType8 actlinkName;
  uint32_t actionIndex;
  int32_t actionType;
  QzTimestamp timestamp;
  QzFieldValueList keywordList;
  QzFieldValueList parameterList;
  uint32_t maxRetrieve;
  uint32_t mask;
};
struct QzExecuteProcessForActiveLinkIn {
  QzControlStruct6 control;
  QzNameType8 actlinkName;
  uint32_t actionIndex;
  int32_t actionType;
  int32_t fieldId;
  QzTimestamp timestamp;
  QzFieldValueList keywordList;
  QzFieldValueList parameterList;
  uint32_t mask;
};
struct QzGetListSQLForActiveLink11In {
  QzControlStruct11 control;
  QzNameType8 actlinkName;
  uint32_t actionIndex;
  int32_t actionType;
  QzTimestamp timestamp;
  QzFieldValueList keywordList;
  QzFieldValueList parameterList;
  uint32_t maxRetrieve;
  uint32_t mask;
};
struct QzExecuteProcessForActiveLink11In {
  QzControlStruct11 control;
  QzNameType8 actlinkName;
  uint32_t actionIndex;
  int32_t actionType;
  int32_t fieldId;
  QzTimestamp timestamp;
  QzFieldValueList keywordList;
  QzFieldValueList parameterList;
  uint32_t mask;
};
struct QzGetListSQLForActiveLink12In {
  QzControlStruct12 control;
  QzNameType8 actlinkName;
  uint32_t actionIndex;
  int32_t actionType;
  QzTimestamp timestamp;
  QzFieldValueList keywordList;
  QzFieldValueList parameterList;
  uint32_t maxRetrieve;
  uint32_t mask;
};
struct QzExecuteProcessForActiveLink12In {
  QzControlStruct12 control;
  QzNameType8 actlinkName;
  uint32_t actionIndex;
  int32_t actionType;
  int32_t fieldId;
  QzTimestamp timestamp;
  QzFieldValueList keywordList;
  QzFieldValueList parameterList;
  uint32_t mask;
};

/* ---- currency ratio sets ---- */
QZW_ONE_IN(QzGetMultipleCurrencyRatioSetsIn, QzControlStruct6, QzTimestampList, ratioTimestamps);
QZW_ONE_IN(QzGetMultipleCurrencyRatioSets11In, QzControlStruct11, QzTimestampList, ratioTimestamps);
QZW_ONE_IN(QzGetMultipleCurrencyRatioSets12In, QzControlStruct12, QzTimestampList, ratioTimestamps);
QZW_ONE_OUT(QzGetMultipleCurrencyRatioSetsOut, QzControlStruct6, QzTextStringList, currencyRatiosList);
QZW_ONE_OUT(QzGetMultipleCurrencyRatioSets11Out, QzControlStruct11, QzTextStringList, currencyRatiosList);
QZW_ONE_OUT(QzGetMultipleCurrencyRatioSets12Out, QzControlStruct12, QzTextStringList, currencyRatiosList);
#undef QZW_ONE_IN
#undef QZW_ONE_OUT

/* ---- entry points: the mask comes before changedSince ---- */
struct QzGetMultipleEntryPointsIn {
  QzControlStruct6 control;
  uint32_t mask;
  QzTimestamp changedSince;
  QzNameList8 appNameList;
  QzReferenceTypeList refTypeList;
  QzNameType8 displayTag;
  uint32_t vuiType;
  uint32_t attribute;
};
struct QzGetMultipleEntryPointsOut {
  QzControlStruct6 control;
  QzNameList8 entryPointNameList;
  QzUnsignedIntList entryPointTypeList;
  QzTextStringList entryPointDLabelList;
  QzNameList8 ownerAppNameList;
  QzTextStringList ownerAppDLabelList;
  QzPermissionListList groupListList;
  QzContainerOwnerObjListList ownerObjListList;
  QzTextStringList descriptionList;
  QzReferenceListList referencesList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};
struct QzGetMultipleEntryPoints11In {
  QzControlStruct11 control;
  uint32_t mask;
  QzTimestamp changedSince;
  QzNameList8 appNameList;
  QzReferenceTypeList refTypeList;
  QzNameType8 displayTag;
  uint32_t vuiType;
  uint32_t attribute;
};
struct QzGetMultipleEntryPoints11Out {
  QzControlStruct11 control;
  QzNameList8 entryPointNameList;
  QzUnsignedIntList entryPointTypeList;
  QzTextStringList entryPointDLabelList;
  QzNameList8 ownerAppNameList;
  QzTextStringList ownerAppDLabelList;
  QzPermissionListList groupListList;
  QzContainerOwnerObjListList ownerObjListList;
  QzTextStringList descriptionList;
  QzReferenceListList referencesList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};
struct QzGetMultipleEntryPoints12In {
  QzControlStruct12 control;
  uint32_t mask;
  QzTimestamp changedSince;
  QzNameList8 appNameList;
  QzReferenceTypeList refTypeList;
  QzNameType8 displayTag;
  uint32_t vuiType;
  uint32_t attribute;
};
struct QzGetMultipleEntryPoints12Out {
  QzControlStruct12 control;
  QzNameList8 entryPointNameList;
  QzUnsignedIntList entryPointTypeList;
  QzTextStringList entryPointDLabelList;
  QzNameList8 ownerAppNameList;
  QzTextStringList ownerAppDLabelList;
  QzPermissionListList groupListList;
  QzContainerOwnerObjListList ownerObjListList;
  QzTextStringList descriptionList;
  QzReferenceListList referencesList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};

/* One routine per record: encode, decode or free by the stream's operation. */
#define QZW_FORMLIST_CALL_RECORDS(X)                                                                    \
  X(QzGetListSchemaWithAliasIn) X(QzGetListSchemaWithAlias10In) X(QzGetListSchemaWithAlias11In)         \
  X(QzGetListSchemaWithAlias12In)                                                                       \
  X(QzGetListSchemaWithAliasOut) X(QzGetListSchemaWithAlias11Out) X(QzGetListSchemaWithAlias12Out)      \
  X(QzGetListExtSchemaCandidatesIn) X(QzGetListExtSchemaCandidates11In) X(QzGetListExtSchemaCandidates12In) \
  X(QzGetListExtSchemaCandidatesOut) X(QzGetListExtSchemaCandidates11Out)                               \
  X(QzGetListExtSchemaCandidates12Out)                                                                  \
  X(QzGetMultipleExtFieldCandidatesIn) X(QzGetMultipleExtFieldCandidates11In)                           \
  X(QzGetMultipleExtFieldCandidates12In)                                                                \
  X(QzGetMultipleExtFieldCandidatesOut) X(QzGetMultipleExtFieldCandidates10Out)                         \
  X(QzGetMultipleExtFieldCandidates11Out) X(QzGetMultipleExtFieldCandidates12Out)                       \
  X(QzGetMultipleExtFieldCandidates14Out)                                                               \
  X(QzGetListSQLForActiveLinkIn) X(QzGetListSQLForActiveLink11In) X(QzGetListSQLForActiveLink12In)      \
  X(QzExecuteProcessForActiveLinkIn) X(QzExecuteProcessForActiveLink11In)                               \
  X(QzExecuteProcessForActiveLink12In)                                                                  \
  X(QzGetMultipleCurrencyRatioSetsIn) X(QzGetMultipleCurrencyRatioSets11In)                             \
  X(QzGetMultipleCurrencyRatioSets12In)                                                                 \
  X(QzGetMultipleCurrencyRatioSetsOut) X(QzGetMultipleCurrencyRatioSets11Out)                           \
  X(QzGetMultipleCurrencyRatioSets12Out)                                                                \
  X(QzGetMultipleEntryPointsIn) X(QzGetMultipleEntryPoints11In) X(QzGetMultipleEntryPoints12In)         \
  X(QzGetMultipleEntryPointsOut) X(QzGetMultipleEntryPoints11Out) X(QzGetMultipleEntryPoints12Out)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_FORMLIST_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables (tests and tools walk them). */
RecordSet FormListCallRecords();
}  // namespace qz::wire

#endif
