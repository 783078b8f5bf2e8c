/*
 * Member and arm tables of the assignment records (wire_assign.h), one set
 * per generation made from the same rows; the generations differ in the
 * field-of-another-form record they nest and in the filter-API kind, which
 * only layout 8 accepts.
 */
#include "wire/wire_assign.h"

#include <cstddef>

#include "wire/wire_codec.h"
#include "wire/wire_registry.h"

using qz::wire::Arm;
using qz::wire::ArmTable;
using qz::wire::Member;

namespace {

const Arm kFieldDetailArms[] = {
    QZW_ARM(1, UInt),
    QZW_ARM_REC(4, xdr_QzStatHistoryValue),
    QZW_ARM_OPT(6, QzCurrencyPartStruct, xdr_QzCurrencyPartStruct),
};
const ArmTable kFieldDetailArmTable = qz::wire::MakeArms(kFieldDetailArms);
const Member kQzAssignFieldDetail[] = {
    QZW_UNION(QzAssignFieldDetail, tag, QzAssignFieldDetail_u, kFieldDetailArmTable)};

const Member kQzDDEStruct[] = {
    QZW_STRING(QzDDEStruct, serviceName, QZW_NONE), QZW_STRING(QzDDEStruct, topic, QZW_NONE),
    QZW_STRING(QzDDEStruct, item, QZW_NONE),        QZW_UINT(QzDDEStruct, action),
    QZW_STRING(QzDDEStruct, pathToProgram, QZW_NONE), QZW_STRING(QzDDEStruct, command, QZW_NONE),
};
const Member kQzAssignSQLStruct[] = {
    QZW_CHARS(QzAssignSQLStruct, server),          QZW_STRING(QzAssignSQLStruct, sqlCommand, QZW_NONE),
    QZW_UINT(QzAssignSQLStruct, valueIndex),       QZW_UINT(QzAssignSQLStruct, noMatchOption),
    QZW_UINT(QzAssignSQLStruct, multiMatchOption),
};

const Member kQzAssignFieldStruct[] = {
    QZW_CHARS(QzAssignFieldStruct, server),
    QZW_CHARS(QzAssignFieldStruct, schema),
    QZW_REC(QzAssignFieldStruct, qualifier, xdr_QzQualifierStruct),
    QZW_REC(QzAssignFieldStruct, field, xdr_QzAssignFieldDetail),
};
const Member kQzAssignFieldStruct4[] = {
    QZW_CHARS(QzAssignFieldStruct4, server),
    QZW_CHARS(QzAssignFieldStruct4, schema),
    QZW_REC(QzAssignFieldStruct4, qualifier, xdr_QzQualifierStruct),
    QZW_REC(QzAssignFieldStruct4, field, xdr_QzAssignFieldDetail),
    QZW_UINT(QzAssignFieldStruct4, noMatchOption),
    QZW_UINT(QzAssignFieldStruct4, multiMatchOption),
};
const Member kQzAssignFieldStruct8[] = {
    QZW_CHARS(QzAssignFieldStruct8, server),
    QZW_CHARS(QzAssignFieldStruct8, schema),
    QZW_REC(QzAssignFieldStruct8, qualifier, xdr_QzQualifierStruct8),
    QZW_REC(QzAssignFieldStruct8, field, xdr_QzAssignFieldDetail),
    QZW_UINT(QzAssignFieldStruct8, noMatchOption),
    QZW_UINT(QzAssignFieldStruct8, multiMatchOption),
};

// The arms every generation shares; EXTRA adds the arms of later layouts.
#define QZW_ASSIGN_TABLES(S, ...)                                                              \
  const Arm kAssignArms##S[] = {                                                               \
      QZW_ARM_NOTHING(0),                                                                      \
      QZW_ARM_REC(1, xdr_QzValueStruct),                                                       \
      QZW_ARM_OPT(2, QzAssignFieldStruct##S, xdr_QzAssignFieldStruct##S),                      \
      QZW_ARM_STRING(3, 256),                                                                  \
      QZW_ARM_OPT(4, QzArithOpAssignStruct##S, xdr_QzArithOpAssignStruct##S),                  \
      QZW_ARM_OPT(5, QzFunctionAssignStruct##S, xdr_QzFunctionAssignStruct##S),                \
      QZW_ARM_OPT(6, QzDDEStruct, xdr_QzDDEStruct),                                            \
      QZW_ARM_OPT(7, QzAssignSQLStruct, xdr_QzAssignSQLStruct),                                \
      __VA_ARGS__};                                                                            \
  const ArmTable kAssignArmTable##S = qz::wire::MakeArms(kAssignArms##S);                      \
  const Member kQzAssignStruct##S[] = {                                                        \
      QZW_UNION(QzAssignStruct##S, assignType, QzAssignStruct##S##_u, kAssignArmTable##S)};    \
  const Member kQzAssignList##S[] = {                                                          \
      QZW_LIST(QzAssignList##S, QzAssignList##S, QzAssignStruct##S, xdr_QzAssignStruct##S)};   \
  const Member kQzArithOpAssignStruct##S[] = {                                                 \
      QZW_UINT(QzArithOpAssignStruct##S, operation),                                           \
      QZW_REC(QzArithOpAssignStruct##S, operandLeft, xdr_QzAssignStruct##S),                   \
      QZW_REC(QzArithOpAssignStruct##S, operandRight, xdr_QzAssignStruct##S)};                 \
  const Member kQzFunctionAssignStruct##S[] = {                                                \
      QZW_UINT(QzFunctionAssignStruct##S, functionCode),                                       \
      QZW_REC(QzFunctionAssignStruct##S, parameterList, xdr_QzAssignList##S)};                 \
  const Member kQzFieldAssignStruct##S[] = {                                                   \
      QZW_UINT(QzFieldAssignStruct##S, fieldId),                                               \
      QZW_REC(QzFieldAssignStruct##S, assignment, xdr_QzAssignStruct##S)};                     \
  const Member kQzFieldAssignList##S[] = {QZW_LIST(QzFieldAssignList##S, QzFieldAssignList##S, \
                                                   QzFieldAssignStruct##S, xdr_QzFieldAssignStruct##S)};

QZW_ASSIGN_TABLES(, )
QZW_ASSIGN_TABLES(4, )
QZW_ASSIGN_TABLES(8, QZW_ARM_OPT(8, QzAssignFilterApiStruct, xdr_QzAssignFilterApiStruct))
#undef QZW_ASSIGN_TABLES

const Member kQzAssignFilterApiStruct[] = {
    QZW_CHARS(QzAssignFilterApiStruct, serviceName),
    QZW_REC(QzAssignFilterApiStruct, inputValues, xdr_QzAssignList8),
    QZW_UINT(QzAssignFilterApiStruct, valueIndex),
};

}  // namespace

#define QZW_ASSIGN_RECORDS(S)                                 \
  QZW_RECORD(QzAssignStruct##S, kQzAssignStruct##S)           \
  QZW_RECORD(QzAssignList##S, kQzAssignList##S)               \
  QZW_RECORD(QzArithOpAssignStruct##S, kQzArithOpAssignStruct##S) \
  QZW_RECORD(QzFunctionAssignStruct##S, kQzFunctionAssignStruct##S) \
  QZW_RECORD(QzFieldAssignStruct##S, kQzFieldAssignStruct##S) \
  QZW_RECORD(QzFieldAssignList##S, kQzFieldAssignList##S)     \
  QZW_RECORD(QzAssignFieldStruct##S, kQzAssignFieldStruct##S)
QZW_ASSIGN_RECORDS()
QZW_ASSIGN_RECORDS(4)
QZW_ASSIGN_RECORDS(8)
#undef QZW_ASSIGN_RECORDS
QZW_RECORD(QzAssignFieldDetail, kQzAssignFieldDetail)
QZW_RECORD(QzDDEStruct, kQzDDEStruct)
QZW_RECORD(QzAssignSQLStruct, kQzAssignSQLStruct)
QZW_RECORD(QzAssignFilterApiStruct, kQzAssignFilterApiStruct)

namespace {
#define QZW_ASSIGN_INFO(S)                                                        \
  QZW_INFO(QzAssignStruct##S), QZW_INFO(QzAssignList##S), QZW_INFO(QzArithOpAssignStruct##S), \
      QZW_INFO(QzFunctionAssignStruct##S), QZW_INFO(QzFieldAssignStruct##S),      \
      QZW_INFO(QzFieldAssignList##S), QZW_INFO(QzAssignFieldStruct##S)
const qz::wire::RecordInfo kRecords[] = {
    QZW_ASSIGN_INFO(), QZW_ASSIGN_INFO(4), QZW_ASSIGN_INFO(8),
    QZW_INFO(QzAssignFieldDetail), QZW_INFO(QzDDEStruct), QZW_INFO(QzAssignSQLStruct),
    QZW_INFO(QzAssignFilterApiStruct),
};
#undef QZW_ASSIGN_INFO
}  // namespace
QZW_FAMILY(AssignRecords, "assignment", kRecords)
