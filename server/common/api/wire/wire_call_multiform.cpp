/*
 * Member and arm tables of the multi-form query records
 * (wire_call_multiform.h).
 */
#include "wire/wire_call_multiform.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Arm;
using qz::wire::ArmTable;
using qz::wire::Member;

namespace {

#define QZW_FIELD_ARM(tag) QZW_ARM_REC(tag, xdr_QzMultiSchemaFieldIdStruct)
const Arm kOperandArms[] = {
    QZW_ARM_NOTHING(0),
    QZW_FIELD_ARM(1),
    QZW_FIELD_ARM(12), QZW_FIELD_ARM(13), QZW_FIELD_ARM(14), QZW_FIELD_ARM(15), QZW_FIELD_ARM(16),
    QZW_FIELD_ARM(17), QZW_FIELD_ARM(18), QZW_FIELD_ARM(19), QZW_FIELD_ARM(20), QZW_FIELD_ARM(21),
    QZW_FIELD_ARM(22), QZW_FIELD_ARM(23), QZW_FIELD_ARM(24), QZW_FIELD_ARM(25), QZW_FIELD_ARM(26),
    QZW_FIELD_ARM(50), QZW_FIELD_ARM(51), QZW_FIELD_ARM(99),
    QZW_ARM_REC(2, xdr_QzValueStruct),
    QZW_ARM_OPT(3, QzMultiSchemaArithOpStruct, xdr_QzMultiSchemaArithOpStruct),
    QZW_ARM_REC(4, xdr_QzMultiSchemaStatHistoryValue),
    QZW_ARM_REC(5, xdr_QzValueList),
    QZW_ARM_OPT(6, QzMultiSchemaCurrencyPartStruct, xdr_QzMultiSchemaCurrencyPartStruct),
    QZW_ARM_OPT(54, QzMultiSchemaCurrencyPartStruct, xdr_QzMultiSchemaCurrencyPartStruct),
    QZW_ARM_OPT(55, QzMultiSchemaCurrencyPartStruct, xdr_QzMultiSchemaCurrencyPartStruct),
    QZW_ARM_OPT(56, QzMultiSchemaCurrencyPartStruct, xdr_QzMultiSchemaCurrencyPartStruct),
    QZW_ARM_OPT(7, QzMultiSchemaValueSetQueryStruct, xdr_QzMultiSchemaValueSetQueryStruct),
};
#undef QZW_FIELD_ARM
const ArmTable kOperandArmTable = qz::wire::MakeArms(kOperandArms);

const Arm kQualifierArms[] = {
    QZW_ARM_NOTHING(0),
    QZW_ARM_REC(1, xdr_QzMultiSchemaAndOrStruct),
    QZW_ARM_REC(2, xdr_QzMultiSchemaAndOrStruct),
    QZW_ARM_OPT(3, QzMultiSchemaQualifierStruct, xdr_QzMultiSchemaQualifierStruct),
    QZW_ARM_OPT(4, QzMultiSchemaRelOpStruct, xdr_QzMultiSchemaRelOpStruct),
    QZW_ARM_REC(5, xdr_QzMultiSchemaFieldIdStruct),
};
const ArmTable kQualifierArmTable = qz::wire::MakeArms(kQualifierArms);

const Arm kQueryFromArms[] = {
    QZW_ARM_REC(0, xdr_QzNameType8),
    QZW_ARM_OPT(1, QzMultiSchemaNestedQueryStruct, xdr_QzMultiSchemaNestedQueryStruct),
    QZW_ARM_OPT(2, QzMultiSchemaRecursiveQueryStruct, xdr_QzMultiSchemaRecursiveQueryStruct),
};
const ArmTable kQueryFromArmTable = qz::wire::MakeArms(kQueryFromArms);

#define QZW_LIST_TABLE(L, E) const Member k##L[] = {QZW_LIST(L, L, E, xdr_##E)};
QZW_LIST_TABLE(QzMultiSchemaFieldIdList, QzMultiSchemaFieldIdStruct)
QZW_LIST_TABLE(QzMultiSchemaSortList, QzMultiSchemaSortStruct)
QZW_LIST_TABLE(QzMultiSchemaQualifierList, QzMultiSchemaQualifierStruct)
QZW_LIST_TABLE(QzMultiSchemaQueryFromList, QzMultiSchemaQueryFromStruct)
QZW_LIST_TABLE(QzMultiSchemaFieldValueListList, QzMultiSchemaFieldValueList)
QZW_LIST_TABLE(QzEntryListMultiSchemaFieldValueList, QzMultiSchemaFieldValueList)
#undef QZW_LIST_TABLE

#define QZW_QUAL_OPT(T, m) QZW_OPT(T, m, QzMultiSchemaQualifierStruct, xdr_QzMultiSchemaQualifierStruct)

const Member kQzMultiSchemaCurrencyPartStruct[] = {
    QZW_REC(QzMultiSchemaCurrencyPartStruct, fieldId, xdr_QzMultiSchemaFieldIdStruct),
    QZW_UINT(QzMultiSchemaCurrencyPartStruct, partTag),
    QZW_CHARS(QzMultiSchemaCurrencyPartStruct, currencyCode),
};
const Member kQzMultiSchemaStatHistoryValue[] = {
    QZW_CHARS(QzMultiSchemaStatHistoryValue, queryFromAlias),
    QZW_UINT(QzMultiSchemaStatHistoryValue, enumVal),
    QZW_UINT(QzMultiSchemaStatHistoryValue, userOrTime),
};
const Member kQzMultiSchemaSortStruct[] = {
    QZW_REC(QzMultiSchemaSortStruct, fieldId, xdr_QzMultiSchemaFieldIdStruct),
    QZW_UINT(QzMultiSchemaSortStruct, sortOrder),
};
const Member kQzMultiSchemaFieldValueOrArithStruct[] = {
    QZW_UNION(QzMultiSchemaFieldValueOrArithStruct, tag, QzMultiSchemaFieldValueOrArithStruct_u,
              kOperandArmTable)};
#define QZW_OP_TABLE(T)                                                                   \
  const Member k##T[] = {QZW_UINT(T, operation),                                          \
                         QZW_REC(T, operandLeft, xdr_QzMultiSchemaFieldValueOrArithStruct), \
                         QZW_REC(T, operandRight, xdr_QzMultiSchemaFieldValueOrArithStruct)};
QZW_OP_TABLE(QzMultiSchemaArithOpStruct)
QZW_OP_TABLE(QzMultiSchemaRelOpStruct)
#undef QZW_OP_TABLE
const Member kQzMultiSchemaAndOrStruct[] = {
    QZW_QUAL_OPT(QzMultiSchemaAndOrStruct, operandLeft),
    QZW_QUAL_OPT(QzMultiSchemaAndOrStruct, operandRight),
};
const Member kQzMultiSchemaQualifierStruct[] = {
    QZW_UNION(QzMultiSchemaQualifierStruct, operation, QzMultiSchemaQualifierStruct_u, kQualifierArmTable)};
const Member kQzMultiSchemaQueryFromUnion[] = {
    QZW_UNION(QzMultiSchemaQueryFromUnion, type, QzMultiSchemaQueryFromUnion_u, kQueryFromArmTable)};
const Member kQzMultiSchemaQueryFromStruct[] = {
    QZW_REC(QzMultiSchemaQueryFromStruct, queryFrom, xdr_QzMultiSchemaQueryFromUnion),
    QZW_CHARS(QzMultiSchemaQueryFromStruct, queryFromAlias),
    QZW_UINT(QzMultiSchemaQueryFromStruct, joinType),
    QZW_QUAL_OPT(QzMultiSchemaQueryFromStruct, joinQual),
};
const Member kQzMultiSchemaNestedQueryStruct[] = {
    QZW_REC(QzMultiSchemaNestedQueryStruct, queryFromList, xdr_QzMultiSchemaQueryFromList),
    QZW_REC(QzMultiSchemaNestedQueryStruct, fieldList, xdr_QzMultiSchemaFieldIdList),
    QZW_QUAL_OPT(QzMultiSchemaNestedQueryStruct, qualifier),
};
const Member kQzMultiSchemaRecursiveQueryStruct[] = {
    QZW_CHARS(QzMultiSchemaRecursiveQueryStruct, recursiveSchemaAlias),
    QZW_REC(QzMultiSchemaRecursiveQueryStruct, queryFromList, xdr_QzMultiSchemaQueryFromList),
    QZW_REC(QzMultiSchemaRecursiveQueryStruct, fieldList, xdr_QzMultiSchemaFieldIdList),
    QZW_QUAL_OPT(QzMultiSchemaRecursiveQueryStruct, startQual),
    QZW_QUAL_OPT(QzMultiSchemaRecursiveQueryStruct, recursionQual),
    QZW_INT(QzMultiSchemaRecursiveQueryStruct, levelsToRetrieve),
};
const Member kQzMultiSchemaValueSetQueryStruct[] = {
    QZW_REC(QzMultiSchemaValueSetQueryStruct, queryFromList, xdr_QzMultiSchemaQueryFromList),
    QZW_REC(QzMultiSchemaValueSetQueryStruct, fieldId, xdr_QzMultiSchemaFieldIdStruct),
    QZW_QUAL_OPT(QzMultiSchemaValueSetQueryStruct, qualifier),
};
const Member kQzMultiSchemaQueryStruct[] = {
    QZW_REC(QzMultiSchemaQueryStruct, queryFromList, xdr_QzMultiSchemaQueryFromList),
    QZW_REC(QzMultiSchemaQueryStruct, getListFields, xdr_QzMultiSchemaFieldIdList),
    QZW_QUAL_OPT(QzMultiSchemaQueryStruct, qualifier),
    QZW_REC(QzMultiSchemaQueryStruct, sortList, xdr_QzMultiSchemaSortList),
};
const Member kQzGetListEntryWithMultiSchemaFields14In[] = {
    QZW_REC(QzGetListEntryWithMultiSchemaFields14In, control, xdr_QzControlStruct12),
    QZW_REC(QzGetListEntryWithMultiSchemaFields14In, queryFromList, xdr_QzMultiSchemaQueryFromList),
    QZW_REC(QzGetListEntryWithMultiSchemaFields14In, getListFields, xdr_QzMultiSchemaFieldIdList),
    QZW_REC(QzGetListEntryWithMultiSchemaFields14In, qualifier, xdr_QzMultiSchemaQualifierStruct),
    QZW_REC(QzGetListEntryWithMultiSchemaFields14In, sortList, xdr_QzMultiSchemaSortList),
    QZW_UINT(QzGetListEntryWithMultiSchemaFields14In, firstRetrieve),
    QZW_UINT(QzGetListEntryWithMultiSchemaFields14In, maxRetrieve),
    QZW_UCHAR(QzGetListEntryWithMultiSchemaFields14In, useLocale),
    QZW_UINT(QzGetListEntryWithMultiSchemaFields14In, mask),
};
#undef QZW_QUAL_OPT

}  // namespace

#define QZW_MULTIFORM_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_MULTIFORM_RECORDS(QZW_MULTIFORM_ROUTINE)
#undef QZW_MULTIFORM_ROUTINE
