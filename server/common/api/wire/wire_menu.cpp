/*
 * Member tables of the character-menu records (wire_menu.h). The menu
 * union is one matrix, a row per menu type and a column per layout.
 */
#include "wire/wire_menu.h"

#include <cstddef>

#include "wire/wire_arms.h"
#include "wire/wire_codec.h"
#include "wire/wire_index.h"
#include "wire/wire_registry.h"
#include "wire/wire_text.h"

using qz::wire::Arm;
using qz::wire::ArmCell;
using qz::wire::ArmTable;
using qz::wire::Member;

namespace {

XdrBool CodeLabelFields(XdrStream *xdrs, QzInternalId *ids) {
  return qz::wire::CodeVector<QzInternalId, kQzMenuLabelFields, xdr_QzInternalId>(xdrs, ids);
}

const Member kQzCharMenuQueryStruct[] = {
    QZW_CHARS(QzCharMenuQueryStruct, schema),       QZW_CHARS(QzCharMenuQueryStruct, server),
    QZW_REC(QzCharMenuQueryStruct, qualifier, xdr_QzQualifierStruct),
    QZW_UINT(QzCharMenuQueryStruct, labelField),    QZW_UINT(QzCharMenuQueryStruct, valueField),
    QZW_UCHAR(QzCharMenuQueryStruct, sortOnLabel),
};
#define QZW_QUERY8_ROWS(T)                                                                       \
  QZW_CHARS(T, schema), QZW_CHARS(T, server), QZW_REC(T, qualifier, xdr_QzQualifierStruct8),      \
      QZW_REC(T, labelField, CodeLabelFields), QZW_UINT(T, valueField), QZW_UCHAR(T, sortOnLabel)
const Member kQzCharMenuQueryStruct8[] = {QZW_QUERY8_ROWS(QzCharMenuQueryStruct8)};
const Member kQzCharMenuQueryStruct10[] = {QZW_QUERY8_ROWS(QzCharMenuQueryStruct10),
                                           QZW_CHARS(QzCharMenuQueryStruct10, sampleSchema),
                                           QZW_CHARS(QzCharMenuQueryStruct10, sampleServer)};
#undef QZW_QUERY8_ROWS
const Member kQzCharMenuFileStruct[] = {QZW_UINT(QzCharMenuFileStruct, fileLocation),
                                        QZW_STRING(QzCharMenuFileStruct, filename, QZW_NONE)};
const Member kQzCharMenuSQLStruct[] = {
    QZW_CHARS(QzCharMenuSQLStruct, server), QZW_STRING(QzCharMenuSQLStruct, sqlCommand, QZW_NONE),
    QZW_INT(QzCharMenuSQLStruct, labelIndex), QZW_INT(QzCharMenuSQLStruct, valueIndex)};
const Member kQzCharMenuSSStruct[] = {
    QZW_CHARS(QzCharMenuSSStruct, menuName),
    QZW_REC(QzCharMenuSSStruct, keywordList, xdr_QzFieldValueList),
    QZW_REC(QzCharMenuSSStruct, parameterList, xdr_QzFieldValueList),
    QZW_REC(QzCharMenuSSStruct, externList, xdr_QzQualifierList8),
};
const Member kQzCharMenuDDFormStruct[] = {QZW_UINT(QzCharMenuDDFormStruct, schemaType),
                                          QZW_UCHAR(QzCharMenuDDFormStruct, includeHidden)};
const Member kQzCharMenuDDFieldStruct[] = {QZW_UINT(QzCharMenuDDFieldStruct, fieldType),
                                           QZW_CHARS(QzCharMenuDDFieldStruct, schema)};
const Arm kDDArms[] = {QZW_ARM_NOTHING(0), QZW_ARM_REC(1, xdr_QzCharMenuDDFormStruct),
                       QZW_ARM_REC(2, xdr_QzCharMenuDDFieldStruct)};
const ArmTable kDDArmTable = qz::wire::MakeArms(kDDArms);
const Member kQzCharMenuDDUnion8[] = {QZW_UNION(QzCharMenuDDUnion8, structType, QzCharMenuDDUnion8_u, kDDArmTable)};
const Member kQzCharMenuDDStruct[] = {
    QZW_CHARS(QzCharMenuDDStruct, server), QZW_UINT(QzCharMenuDDStruct, nameType),
    QZW_UINT(QzCharMenuDDStruct, valueFormat), QZW_REC(QzCharMenuDDStruct, menuDDUnion, xdr_QzCharMenuDDUnion8)};

// Item unions: a value, or a submenu of the same layout.
#define QZW_ITEM_TABLES(S, ItemS)                                                                 \
  const Arm kItemArms##S[] = {QZW_ARM_NOTHING(0), QZW_ARM_STRING(1, 256),                          \
                              QZW_ARM_OPT(2, QzCharMenuStruct##S, xdr_QzCharMenuStruct##S)};       \
  const ArmTable kItemArmTable##S = qz::wire::MakeArms(kItemArms##S);                              \
  const Member kQzCharMenuUnion##S[] = {                                                           \
      QZW_UNION(QzCharMenuUnion##S, menuType, QzCharMenuUnion##S##_u, kItemArmTable##S)};          \
  const Member kQzCharMenuItemStruct##ItemS[] = {                                                  \
      QZW_CHARS(QzCharMenuItemStruct##ItemS, menuLabel),                                           \
      QZW_REC(QzCharMenuItemStruct##ItemS, menuUnion, xdr_QzCharMenuUnion##S)};                    \
  const Member kQzCharMenuItemList##S[] = {QZW_LIST(QzCharMenuItemList##S, QzCharMenuItemList##S,  \
                                                    QzCharMenuItemStruct##ItemS,                   \
                                                    xdr_QzCharMenuItemStruct##ItemS)};
QZW_ITEM_TABLES(2, )
QZW_ITEM_TABLES(8, 8)
QZW_ITEM_TABLES(10, 10)
#undef QZW_ITEM_TABLES

// The menu union: menu types by layout (2, 8, 10).
#define NO QZW_C_NO
#define R(T) QZW_C_REC(T)
const uint32_t kMenuTags[] = {0, 1, 2, 3, 4, 5, 6};
const ArmCell kMenuCells[][3] = {
    /* 0 none */ {QZW_C_NOTHING, QZW_C_NOTHING, QZW_C_NOTHING},
    /* 1 list */ {R(QzCharMenuItemList2), R(QzCharMenuItemList8), R(QzCharMenuItemList10)},
    /* 2 search */ {R(QzCharMenuQueryStruct), R(QzCharMenuQueryStruct8), R(QzCharMenuQueryStruct10)},
    /* 3 file */ {R(QzCharMenuFileStruct), R(QzCharMenuFileStruct), R(QzCharMenuFileStruct)},
    /* 4 SQL */ {R(QzCharMenuSQLStruct), R(QzCharMenuSQLStruct8), R(QzCharMenuSQLStruct8)},
    /* 5 server side */ {NO, R(QzCharMenuSSStruct), R(QzCharMenuSSStruct)},
    /* 6 data dictionary */ {NO, R(QzCharMenuDDStruct), R(QzCharMenuDDStruct)},
};
#undef NO
#undef R
const qz::wire::ArmColumns<7, 3> kMenuArms(kMenuTags, kMenuCells);

#define QZW_MENU_TABLES(S, column)                                                               \
  const Member kQzCharMenuStruct##S[] = {                                                         \
      QZW_UNION(QzCharMenuStruct##S, menuType, QzCharMenuStruct##S##_u, kMenuArms.tables[column])}; \
  const Member kQzCharMenuList##S[] = {                                                           \
      QZW_LIST(QzCharMenuList##S, QzCharMenuList##S, QzCharMenuStruct##S, xdr_QzCharMenuStruct##S)};
QZW_MENU_TABLES(2, 0)
QZW_MENU_TABLES(8, 1)
QZW_MENU_TABLES(10, 2)
#undef QZW_MENU_TABLES

const Arm kOldItemArms[] = {QZW_ARM_NOTHING(0), QZW_ARM_STRING(1, 256), QZW_ARM_REC(2, xdr_QzCharMenuList)};
const ArmTable kOldItemArmTable = qz::wire::MakeArms(kOldItemArms);
const Member kQzCharMenuUnion[] = {QZW_UNION(QzCharMenuUnion, menuType, QzCharMenuUnion_u, kOldItemArmTable)};
const Member kQzCharMenuStruct[] = {QZW_CHARS(QzCharMenuStruct, menuLabel),
                                    QZW_REC(QzCharMenuStruct, menuUnion, xdr_QzCharMenuUnion)};
const Member kQzCharMenuList[] = {QZW_LIST(QzCharMenuList, QzCharMenuList, QzCharMenuStruct, xdr_QzCharMenuStruct)};
const Member kQzCharMenuPosition[] = {
    QZW_LIST(QzCharMenuPosition, QzCharMenuPosition, uint32_t, qz_xdr_u_int)};

}  // namespace

XdrBool xdr_QzCharMenuSQLStruct8(XdrStream *xdrs, QzCharMenuSQLStruct8 *rec) {
  if (xdrs->op == XDR_FREE) return Qz_xdr_string(xdrs, &rec->sqlCommand, UINT32_MAX);
  if (!xdr_QzServerNameType(xdrs, rec->server)) return 0;
  if (!Qz_xdr_string(xdrs, &rec->sqlCommand, UINT32_MAX)) return 0;
  uint32_t *const words[] = {
      reinterpret_cast<uint32_t *>(&rec->labelIndex[0]), reinterpret_cast<uint32_t *>(&rec->labelIndex[1]),
      reinterpret_cast<uint32_t *>(&rec->labelIndex[2]), reinterpret_cast<uint32_t *>(&rec->labelIndex[3]),
      reinterpret_cast<uint32_t *>(&rec->labelIndex[4]), reinterpret_cast<uint32_t *>(&rec->valueIndex)};
  return qz::wire::CodeWords(xdrs, words, 6);
}

#define QZW_MENU_RECORDS(S, ItemS)                                    \
  QZW_RECORD(QzCharMenuUnion##S, kQzCharMenuUnion##S)                 \
  QZW_RECORD(QzCharMenuItemStruct##ItemS, kQzCharMenuItemStruct##ItemS) \
  QZW_RECORD(QzCharMenuItemList##S, kQzCharMenuItemList##S)           \
  QZW_RECORD(QzCharMenuStruct##S, kQzCharMenuStruct##S)               \
  QZW_RECORD(QzCharMenuList##S, kQzCharMenuList##S)
QZW_MENU_RECORDS(2, )
QZW_MENU_RECORDS(8, 8)
QZW_MENU_RECORDS(10, 10)
#undef QZW_MENU_RECORDS
QZW_RECORD(QzCharMenuQueryStruct, kQzCharMenuQueryStruct)
QZW_RECORD(QzCharMenuQueryStruct8, kQzCharMenuQueryStruct8)
QZW_RECORD(QzCharMenuQueryStruct10, kQzCharMenuQueryStruct10)
QZW_RECORD(QzCharMenuFileStruct, kQzCharMenuFileStruct)
QZW_RECORD(QzCharMenuSQLStruct, kQzCharMenuSQLStruct)
QZW_RECORD(QzCharMenuSSStruct, kQzCharMenuSSStruct)
QZW_RECORD(QzCharMenuDDFormStruct, kQzCharMenuDDFormStruct)
QZW_RECORD(QzCharMenuDDFieldStruct, kQzCharMenuDDFieldStruct)
QZW_RECORD(QzCharMenuDDUnion8, kQzCharMenuDDUnion8)
QZW_RECORD(QzCharMenuDDStruct, kQzCharMenuDDStruct)
QZW_RECORD(QzCharMenuUnion, kQzCharMenuUnion)
QZW_RECORD(QzCharMenuStruct, kQzCharMenuStruct)
QZW_RECORD(QzCharMenuList, kQzCharMenuList)
QZW_RECORD(QzCharMenuPosition, kQzCharMenuPosition)

namespace {
#define QZW_MENU_INFO(S, ItemS)                                                                  \
  QZW_INFO(QzCharMenuUnion##S), QZW_INFO(QzCharMenuItemStruct##ItemS), QZW_INFO(QzCharMenuItemList##S), \
      QZW_INFO(QzCharMenuStruct##S), QZW_INFO(QzCharMenuList##S)
const qz::wire::RecordInfo kRecords[] = {
    QZW_MENU_INFO(2, ), QZW_MENU_INFO(8, 8), QZW_MENU_INFO(10, 10),
    QZW_INFO(QzCharMenuQueryStruct),   QZW_INFO(QzCharMenuQueryStruct8), QZW_INFO(QzCharMenuQueryStruct10),
    QZW_INFO(QzCharMenuFileStruct),    QZW_INFO(QzCharMenuSQLStruct),    QZW_INFO_HAND(QzCharMenuSQLStruct8),
    QZW_INFO(QzCharMenuSSStruct),      QZW_INFO(QzCharMenuDDFormStruct), QZW_INFO(QzCharMenuDDFieldStruct),
    QZW_INFO(QzCharMenuDDUnion8),      QZW_INFO(QzCharMenuDDStruct),     QZW_INFO(QzCharMenuUnion),
    QZW_INFO(QzCharMenuStruct),        QZW_INFO(QzCharMenuList),         QZW_INFO(QzCharMenuPosition),
};
#undef QZW_MENU_INFO
}  // namespace
QZW_FAMILY(MenuRecords, "character menu", kRecords)
