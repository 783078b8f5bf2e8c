/*
 * Member tables of the definition-call records the session core relies on
 * (wire_defs.h). The view and vendor records of layout 8 send their table
 * names like those of layout 12, one character per unit under the byte
 * guard, in 256 places instead of 2048.
 */
#include "wire/wire_defs.h"

#include <cstddef>

#include "wire/wire_codec.h"
#include "wire/wire_registry.h"
#include "wire/wire_text.h"

using qz::wire::Arm;
using qz::wire::ArmTable;
using qz::wire::Member;

namespace {

// The struct has no member called handle: QZW_BYTES is given the stem shared by handle_len and
// handle_val, so those two fields have to keep that common stem. The rows stand in the order in
// which the parts are sent, so moving a row changes the message even though the struct stays as it
// is.
const Member kQzBeginTransaction14Out[] = {
    QZW_REC(QzBeginTransaction14Out, control, xdr_QzControlStruct12),
    QZW_BYTES(QzBeginTransaction14Out, handle),
    QZW_REC(QzBeginTransaction14Out, status, xdr_QzStatusList),
};
// A request has no status row, unlike the replies in this file, which end with one.
const Member kQzEndTransaction14In[] = {QZW_REC(QzEndTransaction14In, control, xdr_QzControlStruct12),
                                        QZW_UINT(QzEndTransaction14In, action)};

// Builds the three-row table of a list reply: control, list, status. The list argument is the
// member name (idList or nameList), while ListT picks the xdr_ function for it, so ListT must be
// the type that the header gave the same member.
#define QZW_REPLY_TABLE(Name, ControlT, list, ListT, StatusT)                                     \
  const Member k##Name[] = {QZW_REC(Name, control, xdr_##ControlT), QZW_REC(Name, list, xdr_##ListT), \
                            QZW_REC(Name, status, xdr_##StatusT)};
// The digit in a reply's name is not the digit of its control record: QzGetListId4Out goes with
// QzControlStruct2 and is the one reply here with QzStatusList, while the rest use QzStatusList6.
// The two name replies of version 12 differ as well, one with QzAccessNameList and the other with
// QzTextStringList.
QZW_REPLY_TABLE(QzGetListId4Out, QzControlStruct2, idList, QzInternalIdList, QzStatusList)
QZW_REPLY_TABLE(QzGetListId6Out, QzControlStruct6, idList, QzInternalIdList, QzStatusList6)
QZW_REPLY_TABLE(QzGetListId11Out, QzControlStruct11, idList, QzInternalIdList, QzStatusList6)
QZW_REPLY_TABLE(QzGetListId12Out, QzControlStruct12, idList, QzInternalIdList, QzStatusList6)
QZW_REPLY_TABLE(QzGetListOfNames6Out, QzControlStruct6, nameList, QzNameList, QzStatusList6)
QZW_REPLY_TABLE(QzGetListOfAccessNames6Out, QzControlStruct6, nameList, QzNameList, QzStatusList6)
QZW_REPLY_TABLE(QzGetListOfAccessNames11Out, QzControlStruct11, nameList, QzNameList, QzStatusList6)
QZW_REPLY_TABLE(QzGetListOfAccessNames12Out, QzControlStruct12, nameList, QzAccessNameList, QzStatusList6)
QZW_REPLY_TABLE(QzGetListOfNames12Out, QzControlStruct12, nameList, QzTextStringList, QzStatusList6)
#undef QZW_REPLY_TABLE

const Member kQzJoinSchema8[] = {
    QZW_CHARS(QzJoinSchema8, memberA), QZW_CHARS(QzJoinSchema8, memberB),
    QZW_REC(QzJoinSchema8, joinQual, xdr_QzQualifierStruct8), QZW_UINT(QzJoinSchema8, option)};

// The number in each arm is the schemaType value that selects it. A type 3 form is followed by a
// QzViewSchema8, while types 0, 1 and 4 are known kinds whose type number is all there is to send.
const Arm kCompoundArms8[] = {
    QZW_ARM_NOTHING(0), QZW_ARM_NOTHING(1), QZW_ARM_REC(2, xdr_QzJoinSchema8),
    QZW_ARM_REC(3, xdr_QzViewSchema8), QZW_ARM_NOTHING(4), QZW_ARM_REC(5, xdr_QzVendorSchema8)};
// The join arm is the same as in layout 8, because the join record did not change. Just the view
// and vendor arms move to their layout 12 records, so an edit to QzJoinSchema8 alters both
// layouts.
const Arm kCompoundArms12[] = {
    QZW_ARM_NOTHING(0), QZW_ARM_NOTHING(1), QZW_ARM_REC(2, xdr_QzJoinSchema8),
    QZW_ARM_REC(3, xdr_QzViewSchema12), QZW_ARM_NOTHING(4), QZW_ARM_REC(5, xdr_QzVendorSchema12)};
// Each arm table is built from the array above it and named by the union row below it, so the
// order array, arm table, member table has to stay.
const ArmTable kCompoundArmTable8 = qz::wire::MakeArms(kCompoundArms8);
const ArmTable kCompoundArmTable12 = qz::wire::MakeArms(kCompoundArms12);
// One row covers both the discriminant and the union. That is why schemaType has no QZW_UINT row
// of its own; adding one would send the number twice.
const Member kQzCompoundSchema8[] = {
    QZW_UNION(QzCompoundSchema8, schemaType, QzCompoundSchema8_u, kCompoundArmTable8)};
const Member kQzCompoundSchema12[] = {
    QZW_UNION(QzCompoundSchema12, schemaType, QzCompoundSchema12_u, kCompoundArmTable12)};
// The element function xdr_QzCompoundSchema8 gets its body further down. The table can name it
// here because the header has already declared it.
const Member kQzCompoundSchemaList8[] = {
    QZW_LIST(QzCompoundSchemaList8, QzCompoundSchemaList8, QzCompoundSchema8, xdr_QzCompoundSchema8)};
const Member kQzCompoundSchemaList12[] = {
    QZW_LIST(QzCompoundSchemaList12, QzCompoundSchemaList12, QzCompoundSchema12, xdr_QzCompoundSchema12)};

// realId is declared as QzInternalId but uses the same unsigned row as schemaIndex, so the table
// relies on that type being a plain unsigned number of the same kind.
const Member kQzJoinMappingStruct[] = {QZW_UINT(QzJoinMappingStruct, schemaIndex),
                                       QZW_UINT(QzJoinMappingStruct, realId)};
const Member kQzViewMappingStruct8[] = {QZW_CHARS(QzViewMappingStruct8, fieldName)};
const Member kQzVendorMappingStruct8[] = {QZW_CHARS(QzVendorMappingStruct8, fieldName)};
const Member kQzInheritanceMappingStruct[] = {QZW_CHARS(QzInheritanceMappingStruct, srcSchema),
                                              QZW_UINT(QzInheritanceMappingStruct, referenceMask),
                                              QZW_UINT(QzInheritanceMappingStruct, dataMappingId)};
// These tags are not those of the compound union. Here vendor is 4, whereas for schemaType 4 means
// display only and vendor is 5, so a form's type number can't be reused as the type number of its
// fields.
const Arm kMappingArms8[] = {QZW_ARM_NOTHING(0), QZW_ARM_NOTHING(1), QZW_ARM_REC(2, xdr_QzJoinMappingStruct),
                             QZW_ARM_REC(3, xdr_QzViewMappingStruct8), QZW_ARM_REC(4, xdr_QzVendorMappingStruct8)};
// Arms 0 to 4 match those of layout 8, and 5 is the addition. A field with fieldType 5 therefore
// has an arm in layout 10 and none in layout 8.
const Arm kMappingArms10[] = {QZW_ARM_NOTHING(0),
                              QZW_ARM_NOTHING(1),
                              QZW_ARM_REC(2, xdr_QzJoinMappingStruct),
                              QZW_ARM_REC(3, xdr_QzViewMappingStruct8),
                              QZW_ARM_REC(4, xdr_QzVendorMappingStruct8),
                              QZW_ARM_REC(5, xdr_QzInheritanceMappingStruct)};
const ArmTable kMappingArmTable8 = qz::wire::MakeArms(kMappingArms8);
const ArmTable kMappingArmTable10 = qz::wire::MakeArms(kMappingArms10);
// The two field mapping tables differ in the arm table they name. Pairing one with the other
// layout's arms would change which field types it knows.
const Member kQzFieldMappingStruct8[] = {
    QZW_UNION(QzFieldMappingStruct8, fieldType, QzFieldMappingStruct8_u, kMappingArmTable8)};
const Member kQzFieldMappingStruct10[] = {
    QZW_UNION(QzFieldMappingStruct10, fieldType, QzFieldMappingStruct10_u, kMappingArmTable10)};
const Member kQzFieldMappingList8[] = {
    QZW_LIST(QzFieldMappingList8, QzFieldMappingList8, QzFieldMappingStruct8, xdr_QzFieldMappingStruct8)};
const Member kQzFieldMappingList10[] = {
    QZW_LIST(QzFieldMappingList10, QzFieldMappingList10, QzFieldMappingStruct10, xdr_QzFieldMappingStruct10)};

}  // namespace

// Written by hand because tableName goes through xdr_charArray with its 256 places, where the
// other character members of this file use a table row. An XDR function serves both encoding and
// decoding, so the order of the calls is the wire order in both directions. It is reached as arm 3
// of the layout 8 compound union.
XdrBool xdr_QzViewSchema8(XdrStream *xdrs, QzViewSchema8 *rec) {
  // A failure ends the record here with 0, and keyField is not touched.
  if (!xdr_charArray(xdrs, rec->tableName, kQzTableNameLength8)) return 0;
  return xdr_QzNameType8(xdrs, rec->keyField);
}

// The order is the reverse of the view record: the name comes first and the table name second.
// Both parts are character data, so a swap would compile and yet put each text in the wrong place
// for the peer.
XdrBool xdr_QzVendorSchema8(XdrStream *xdrs, QzVendorSchema8 *rec) {
  if (!xdr_QzNameType8(xdrs, rec->vendorName)) return 0;
  return xdr_charArray(xdrs, rec->tableName, kQzTableNameLength8);
}

// These lines tie each type to its member table and supply the functions that the header declares.
// QzViewSchema8 and QzVendorSchema8 are left out because their functions are written out above.
QZW_RECORD(QzBeginTransaction14Out, kQzBeginTransaction14Out)
QZW_RECORD(QzEndTransaction14In, kQzEndTransaction14In)
QZW_RECORD(QzGetListId4Out, kQzGetListId4Out)
QZW_RECORD(QzGetListId6Out, kQzGetListId6Out)
QZW_RECORD(QzGetListId11Out, kQzGetListId11Out)
QZW_RECORD(QzGetListId12Out, kQzGetListId12Out)
QZW_RECORD(QzGetListOfNames6Out, kQzGetListOfNames6Out)
QZW_RECORD(QzGetListOfAccessNames6Out, kQzGetListOfAccessNames6Out)
QZW_RECORD(QzGetListOfAccessNames11Out, kQzGetListOfAccessNames11Out)
QZW_RECORD(QzGetListOfAccessNames12Out, kQzGetListOfAccessNames12Out)
QZW_RECORD(QzGetListOfNames12Out, kQzGetListOfNames12Out)
QZW_RECORD(QzJoinSchema8, kQzJoinSchema8)
QZW_RECORD(QzCompoundSchema8, kQzCompoundSchema8)
QZW_RECORD(QzCompoundSchema12, kQzCompoundSchema12)
QZW_RECORD(QzCompoundSchemaList8, kQzCompoundSchemaList8)
QZW_RECORD(QzCompoundSchemaList12, kQzCompoundSchemaList12)
QZW_RECORD(QzJoinMappingStruct, kQzJoinMappingStruct)
QZW_RECORD(QzViewMappingStruct8, kQzViewMappingStruct8)
QZW_RECORD(QzVendorMappingStruct8, kQzVendorMappingStruct8)
QZW_RECORD(QzInheritanceMappingStruct, kQzInheritanceMappingStruct)
QZW_RECORD(QzFieldMappingStruct8, kQzFieldMappingStruct8)
QZW_RECORD(QzFieldMappingStruct10, kQzFieldMappingStruct10)
QZW_RECORD(QzFieldMappingList8, kQzFieldMappingList8)
QZW_RECORD(QzFieldMappingList10, kQzFieldMappingList10)

namespace {
// The two hand-written records use QZW_INFO_HAND, since they have no kQz member table to refer to.
// A new record of this family needs its table, its QZW_RECORD line and an entry here.
const qz::wire::RecordInfo kRecords[] = {
    QZW_INFO(QzBeginTransaction14Out),    QZW_INFO(QzEndTransaction14In),
    QZW_INFO(QzGetListId4Out),            QZW_INFO(QzGetListId6Out),
    QZW_INFO(QzGetListId11Out),           QZW_INFO(QzGetListId12Out),
    QZW_INFO(QzGetListOfNames6Out),       QZW_INFO(QzGetListOfAccessNames6Out),
    QZW_INFO(QzGetListOfAccessNames11Out), QZW_INFO(QzGetListOfAccessNames12Out),
    QZW_INFO(QzGetListOfNames12Out),      QZW_INFO(QzJoinSchema8),
    QZW_INFO_HAND(QzViewSchema8),         QZW_INFO_HAND(QzVendorSchema8),
    QZW_INFO(QzCompoundSchema8),          QZW_INFO(QzCompoundSchema12),
    QZW_INFO(QzCompoundSchemaList8),      QZW_INFO(QzCompoundSchemaList12),
    QZW_INFO(QzJoinMappingStruct),        QZW_INFO(QzViewMappingStruct8),
    QZW_INFO(QzVendorMappingStruct8),     QZW_INFO(QzInheritanceMappingStruct),
    QZW_INFO(QzFieldMappingStruct8),      QZW_INFO(QzFieldMappingStruct10),
    QZW_INFO(QzFieldMappingList8),        QZW_INFO(QzFieldMappingList10),
};
}  // namespace
// Groups the records under the name "definition". The array sits in an unnamed namespace, so other
// files can call theirs kRecords too without a clash.
QZW_FAMILY(DefRecords, "definition", kRecords)
