/*
 * Member tables of the first-layout form definitions (wire_defs_old.h). The
 * view part sends its table name like that of layout 8.
 */
#include "wire/wire_defs_old.h"

#include <cstddef>

#include "wire/wire_codec.h"
#include "wire/wire_text.h"

using qz::wire::Arm;
using qz::wire::ArmTable;
using qz::wire::Member;

namespace {

// Has the same four rows as QzJoinSchema8. The differences lie in the width of the two names and
// in the function for joinQual, which takes first-layout qualifications.
const Member kQzJoinSchema[] = {QZW_CHARS(QzJoinSchema, memberA), QZW_CHARS(QzJoinSchema, memberB),
                                QZW_REC(QzJoinSchema, joinQual, xdr_QzQualifierStruct),
                                QZW_UINT(QzJoinSchema, option)};
// The arms end at 4, so schemaType 5, the vendor form of layout 8, has no arm in this layout.
const Arm kCompoundArms[] = {QZW_ARM_NOTHING(0), QZW_ARM_NOTHING(1), QZW_ARM_REC(2, xdr_QzJoinSchema),
                             QZW_ARM_REC(3, xdr_QzViewSchema), QZW_ARM_NOTHING(4)};
const ArmTable kCompoundArmTable = qz::wire::MakeArms(kCompoundArms);
const Member kQzCompoundSchema[] = {
    QZW_UNION(QzCompoundSchema, schemaType, QzCompoundSchema_u, kCompoundArmTable)};
const Member kQzCompoundSchemaList[] = {
    QZW_LIST(QzCompoundSchemaList, QzCompoundSchemaList, QzCompoundSchema, xdr_QzCompoundSchema)};

const Member kQzViewMappingStruct[] = {QZW_CHARS(QzViewMappingStruct, fieldName)};
// The join arm borrows xdr_QzJoinMappingStruct from the later layouts, as that record holds just
// two numbers. The view mapping needs its own record because it holds a name.
const Arm kMappingArms[] = {QZW_ARM_NOTHING(0), QZW_ARM_NOTHING(1), QZW_ARM_REC(2, xdr_QzJoinMappingStruct),
                            QZW_ARM_REC(3, xdr_QzViewMappingStruct)};
const ArmTable kMappingArmTable = qz::wire::MakeArms(kMappingArms);
const Member kQzFieldMappingStruct[] = {
    QZW_UNION(QzFieldMappingStruct, fieldType, QzFieldMappingStruct_u, kMappingArmTable)};
const Member kQzFieldMappingList[] = {
    QZW_LIST(QzFieldMappingList, QzFieldMappingList, QzFieldMappingStruct, xdr_QzFieldMappingStruct)};

}  // namespace

// Differs from layout 8 in the narrower key field and in a third part, text, which comes last. The
// table name keeps the 256 places of kQzTableNameLength8.
XdrBool xdr_QzViewSchema(XdrStream *xdrs, QzViewSchema *rec) {
  if (!xdr_charArray(xdrs, rec->tableName, kQzTableNameLength8)) return 0;
  if (!xdr_QzNameType(xdrs, rec->keyField)) return 0;
  // The address of the pointer is passed, so the function is able to set text itself. ~0u is the
  // largest unsigned value and stands where other strings give a bound.
  return Qz_xdr_string(xdrs, &rec->text, ~0u);
}

// QzViewSchema is absent from this list because its function is written out above.
QZW_RECORD(QzJoinSchema, kQzJoinSchema)
QZW_RECORD(QzCompoundSchema, kQzCompoundSchema)
QZW_RECORD(QzCompoundSchemaList, kQzCompoundSchemaList)
QZW_RECORD(QzViewMappingStruct, kQzViewMappingStruct)
QZW_RECORD(QzFieldMappingStruct, kQzFieldMappingStruct)
QZW_RECORD(QzFieldMappingList, kQzFieldMappingList)
