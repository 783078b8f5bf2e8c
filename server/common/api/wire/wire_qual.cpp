/*
 * Member and arm tables of the qualification records (wire_qual.h). The two
 * generations differ in the operand tags they accept (currency operands and
 * field tags 24 to 26 only in layout 8), in the from-field operation (layout
 * 8 only), in the width of form names and in the records they nest.
 */
#include "wire/wire_qual.h"

#include <cstddef>

#include "wire/wire_codec.h"
#include "wire/wire_registry.h"

using qz::wire::Arm;
using qz::wire::ArmTable;
using qz::wire::Member;

namespace {

// Operand tags that carry a bare field id besides 1: 12 up to `last`.
#define QZW_FIELD_ARMS_12_23                                                          \
  QZW_ARM(12, UInt), QZW_ARM(13, UInt), QZW_ARM(14, UInt), QZW_ARM(15, UInt),         \
      QZW_ARM(16, UInt), QZW_ARM(17, UInt), QZW_ARM(18, UInt), QZW_ARM(19, UInt),     \
      QZW_ARM(20, UInt), QZW_ARM(21, UInt), QZW_ARM(22, UInt), QZW_ARM(23, UInt)

// Rows give their tag themselves and are not in tag order: 12 to 23 stand before 2. A union's
// members all start at its first byte, so the UInt rows need not name one. Tags 3 and 53 are
// pointer arms, because an arithmetic node holds two operands by value and could not itself lie
// inside an operand.
const Arm kOperandArms[] = {
    QZW_ARM_NOTHING(0),
    QZW_ARM(1, UInt),
    QZW_FIELD_ARMS_12_23,
    QZW_ARM_REC(2, xdr_QzValueStruct),
    QZW_ARM_OPT(3, QzArithOpStruct, xdr_QzArithOpStruct),
    QZW_ARM_REC(4, xdr_QzStatHistoryValue),
    QZW_ARM_REC(5, xdr_QzValueList),
    QZW_ARM(50, UInt),
    QZW_ARM(51, UInt),
    QZW_ARM(52, UInt),
    QZW_ARM_OPT(53, QzQueryValueStruct, xdr_QzQueryValueStruct),
    QZW_ARM(99, UInt),
};
// Seven tags are added to the first layout's set: 6, 24 to 26 and 54 to 56. Tag 54, for example,
// has a row here and none in kOperandArms. Tags 3 and 53 lead to the layout 8 nodes, so everything
// nested below stays in the same layout; plain values, value lists and statistics history are
// shared by both.
const Arm kOperandArms8[] = {
    QZW_ARM_NOTHING(0),
    QZW_ARM(1, UInt),
    QZW_FIELD_ARMS_12_23,
    QZW_ARM(24, UInt),
    QZW_ARM(25, UInt),
    QZW_ARM(26, UInt),
    QZW_ARM_REC(2, xdr_QzValueStruct),
    QZW_ARM_OPT(3, QzArithOpStruct8, xdr_QzArithOpStruct8),
    QZW_ARM_REC(4, xdr_QzStatHistoryValue),
    QZW_ARM_REC(5, xdr_QzValueList),
    QZW_ARM_OPT(6, QzCurrencyPartStruct, xdr_QzCurrencyPartStruct),
    QZW_ARM(50, UInt),
    QZW_ARM(51, UInt),
    QZW_ARM(52, UInt),
    QZW_ARM_OPT(53, QzQueryValueStruct8, xdr_QzQueryValueStruct8),
    QZW_ARM_OPT(54, QzCurrencyPartStruct, xdr_QzCurrencyPartStruct),
    QZW_ARM_OPT(55, QzCurrencyPartStruct, xdr_QzCurrencyPartStruct),
    QZW_ARM_OPT(56, QzCurrencyPartStruct, xdr_QzCurrencyPartStruct),
    QZW_ARM(99, UInt),
};
#undef QZW_FIELD_ARMS_12_23
// The arm tables are defined ahead of the member tables that name them, and take the whole array,
// so a new arm is added as a row without a count to adjust.
const ArmTable kOperandArmTable = qz::wire::MakeArms(kOperandArms);
const ArmTable kOperandArmTable8 = qz::wire::MakeArms(kOperandArms8);

// The row names the tag and the union together, since the tag selects the arm. A tag of 2 leads to
// xdr_QzValueStruct, a tag of 0 to no data after the tag.
const Member kQzFieldValueOrArithStruct[] = {
    QZW_UNION(QzFieldValueOrArithStruct, tag, QzFieldValueOrArithStruct_u, kOperandArmTable)};
const Member kQzFieldValueOrArithStruct8[] = {
    QZW_UNION(QzFieldValueOrArithStruct8, tag, QzFieldValueOrArithStruct8_u, kOperandArmTable8)};

// Arithmetic and relational nodes have the same three rows: operation, left operand, right
// operand. T gives the record and the table name, O the operand type and, by pasting, its routine:
// QzRelOpStruct8 with QzFieldValueOrArithStruct8 makes kQzRelOpStruct8 using
// xdr_QzFieldValueOrArithStruct8.
#define QZW_OP_TABLE(T, O)                                                     \
  const Member k##T[] = {QZW_UINT(T, operation), QZW_REC(T, operandLeft, xdr_##O), \
                         QZW_REC(T, operandRight, xdr_##O)};
// T and O have to be of the same layout, as the operand routine decides which tags are accepted at
// that depth.
QZW_OP_TABLE(QzArithOpStruct, QzFieldValueOrArithStruct)
QZW_OP_TABLE(QzArithOpStruct8, QzFieldValueOrArithStruct8)
QZW_OP_TABLE(QzRelOpStruct, QzFieldValueOrArithStruct)
QZW_OP_TABLE(QzRelOpStruct8, QzFieldValueOrArithStruct8)
#undef QZW_OP_TABLE

const Member kQzQueryValueStruct[] = {
    QZW_CHARS(QzQueryValueStruct, schema),
    QZW_CHARS(QzQueryValueStruct, server),
    QZW_OPT(QzQueryValueStruct, qualifier, QzQualifierStruct, xdr_QzQualifierStruct),
    QZW_UINT(QzQueryValueStruct, valueField),
    QZW_UINT(QzQueryValueStruct, multiMatchCode),
};
// The rows read like the first layout's, but the form name has the layout 8 type and the sub-query
// is a layout 8 qualification. The qualifier is a pointer, which closes the circle from
// qualification to operand to sub-query and back.
const Member kQzQueryValueStruct8[] = {
    QZW_CHARS(QzQueryValueStruct8, schema),
    QZW_CHARS(QzQueryValueStruct8, server),
    QZW_OPT(QzQueryValueStruct8, qualifier, QzQualifierStruct8, xdr_QzQualifierStruct8),
    QZW_UINT(QzQueryValueStruct8, valueField),
    QZW_UINT(QzQueryValueStruct8, multiMatchCode),
};

// Both sides are pointers because a qualification holds this node by value. Three comparisons
// joined by two operators take two of these nodes and five qualifications: the outer one, the
// inner one and three leaves.
const Member kQzAndOrStruct[] = {
    QZW_OPT(QzAndOrStruct, operandLeft, QzQualifierStruct, xdr_QzQualifierStruct),
    QZW_OPT(QzAndOrStruct, operandRight, QzQualifierStruct, xdr_QzQualifierStruct),
};
const Member kQzAndOrStruct8[] = {
    QZW_OPT(QzAndOrStruct8, operandLeft, QzQualifierStruct8, xdr_QzQualifierStruct8),
    QZW_OPT(QzAndOrStruct8, operandRight, QzQualifierStruct8, xdr_QzQualifierStruct8),
};

// Operations 1 and 2 share one node type and differ in the number alone. The arm kind follows the
// union: the two-sided node lies in it by value and is a record arm, while 3 and 4 are pointers
// and are optional arms. Changing a member from one form to the other means changing its arm too.
const Arm kQualArms[] = {
    QZW_ARM_NOTHING(0),
    QZW_ARM_REC(1, xdr_QzAndOrStruct),
    QZW_ARM_REC(2, xdr_QzAndOrStruct),
    QZW_ARM_OPT(3, QzQualifierStruct, xdr_QzQualifierStruct),
    QZW_ARM_OPT(4, QzRelOpStruct, xdr_QzRelOpStruct),
};
// Operation 5 exists in this layout alone and carries just a field id, for a qualification taken
// from that field.
const Arm kQualArms8[] = {
    QZW_ARM_NOTHING(0),
    QZW_ARM_REC(1, xdr_QzAndOrStruct8),
    QZW_ARM_REC(2, xdr_QzAndOrStruct8),
    QZW_ARM_OPT(3, QzQualifierStruct8, xdr_QzQualifierStruct8),
    QZW_ARM_OPT(4, QzRelOpStruct8, xdr_QzRelOpStruct8),
    QZW_ARM(5, UInt),
};
const ArmTable kQualArmTable = qz::wire::MakeArms(kQualArms);
const ArmTable kQualArmTable8 = qz::wire::MakeArms(kQualArms8);
// The table refers, through its arms, to routines that lead back to this record. That works
// because the header declares them all before the QZW_RECORD lines below define them.
const Member kQzQualifierStruct[] = {
    QZW_UNION(QzQualifierStruct, operation, QzQualifierStruct_u, kQualArmTable)};
const Member kQzQualifierStruct8[] = {
    QZW_UNION(QzQualifierStruct8, operation, QzQualifierStruct8_u, kQualArmTable8)};
const Member kQzQualifierList[] = {
    QZW_LIST(QzQualifierList, QzQualifierList, QzQualifierStruct, xdr_QzQualifierStruct)};
const Member kQzQualifierList8[] = {
    QZW_LIST(QzQualifierList8, QzQualifierList8, QzQualifierStruct8, xdr_QzQualifierStruct8)};

const Arm kConnectArms[] = {QZW_ARM_NOTHING(0), QZW_ARM_OPT(1, QzNameList, xdr_QzNameList)};
// Layout 8 carries the form names as a text string list, not as a wider QzNameList, so the two
// arms differ in list type and not just in name width. Type 0 means no forms follow in either
// layout.
const Arm kConnectArms8[] = {QZW_ARM_NOTHING(0), QZW_ARM_OPT(1, QzTextStringList, xdr_QzTextStringList)};
const ArmTable kConnectArmTable = qz::wire::MakeArms(kConnectArms);
const ArmTable kConnectArmTable8 = qz::wire::MakeArms(kConnectArms8);
const Member kQzWorkflowConnectStruct[] = {
    QZW_UNION(QzWorkflowConnectStruct, type, QzWorkflowConnectStruct_u, kConnectArmTable)};
const Member kQzWorkflowConnectStruct8[] = {
    QZW_UNION(QzWorkflowConnectStruct8, type, QzWorkflowConnectStruct8_u, kConnectArmTable8)};
const Member kQzWorkflowConnectList[] = {QZW_LIST(QzWorkflowConnectList, QzWorkflowConnectList,
                                                  QzWorkflowConnectStruct, xdr_QzWorkflowConnectStruct)};
const Member kQzWorkflowConnectList8[] = {QZW_LIST(QzWorkflowConnectList8, QzWorkflowConnectList8,
                                                   QzWorkflowConnectStruct8, xdr_QzWorkflowConnectStruct8)};

}  // namespace

// These lines stand outside the unnamed namespace because they make the xdr_ routines that
// wire_qual.h declares; the tables they use stay private to this source.
QZW_RECORD(QzFieldValueOrArithStruct, kQzFieldValueOrArithStruct)
QZW_RECORD(QzFieldValueOrArithStruct8, kQzFieldValueOrArithStruct8)
QZW_RECORD(QzArithOpStruct, kQzArithOpStruct)
QZW_RECORD(QzArithOpStruct8, kQzArithOpStruct8)
QZW_RECORD(QzRelOpStruct, kQzRelOpStruct)
QZW_RECORD(QzRelOpStruct8, kQzRelOpStruct8)
QZW_RECORD(QzQueryValueStruct, kQzQueryValueStruct)
QZW_RECORD(QzQueryValueStruct8, kQzQueryValueStruct8)
QZW_RECORD(QzAndOrStruct, kQzAndOrStruct)
QZW_RECORD(QzAndOrStruct8, kQzAndOrStruct8)
QZW_RECORD(QzQualifierStruct, kQzQualifierStruct)
QZW_RECORD(QzQualifierStruct8, kQzQualifierStruct8)
QZW_RECORD(QzQualifierList, kQzQualifierList)
QZW_RECORD(QzQualifierList8, kQzQualifierList8)
QZW_RECORD(QzWorkflowConnectStruct, kQzWorkflowConnectStruct)
QZW_RECORD(QzWorkflowConnectStruct8, kQzWorkflowConnectStruct8)
QZW_RECORD(QzWorkflowConnectList, kQzWorkflowConnectList)
QZW_RECORD(QzWorkflowConnectList8, kQzWorkflowConnectList8)

namespace {
// The list is kept by hand beside the QZW_RECORD lines, 18 records in both. A record added above
// does not appear here by itself.
const qz::wire::RecordInfo kRecords[] = {
    QZW_INFO(QzFieldValueOrArithStruct), QZW_INFO(QzFieldValueOrArithStruct8),
    QZW_INFO(QzArithOpStruct),           QZW_INFO(QzArithOpStruct8),
    QZW_INFO(QzRelOpStruct),             QZW_INFO(QzRelOpStruct8),
    QZW_INFO(QzQueryValueStruct),        QZW_INFO(QzQueryValueStruct8),
    QZW_INFO(QzAndOrStruct),             QZW_INFO(QzAndOrStruct8),
    QZW_INFO(QzQualifierStruct),         QZW_INFO(QzQualifierStruct8),
    QZW_INFO(QzQualifierList),           QZW_INFO(QzQualifierList8),
    QZW_INFO(QzWorkflowConnectStruct),   QZW_INFO(QzWorkflowConnectStruct8),
    QZW_INFO(QzWorkflowConnectList),     QZW_INFO(QzWorkflowConnectList8),
};
}  // namespace
QZW_FAMILY(QualRecords, "qualification", kRecords)
