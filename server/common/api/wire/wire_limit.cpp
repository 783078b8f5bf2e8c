/*
 * Member tables of the field-limit records (wire_limit.h). The limit union
 * is one matrix, a row per data type and a column per layout.
 */
#include "wire/wire_limit.h"

#include <cstddef>

#include "wire/wire_arms.h"
#include "wire/wire_codec.h"
#include "wire/wire_registry.h"

using qz::wire::Arm;
using qz::wire::ArmCell;
using qz::wire::ArmTable;
using qz::wire::Member;

namespace {

// Describes the limit records as member tables and the limit union as a matrix of data types by
// layouts. A field limit starts with its data type, which picks a matrix row; the layout of the
// struct being coded picks the column, and the cell names the record that follows, or says that
// none follows or that the type is rejected. ArmColumns turns the matrix into one arm table per
// column, and QZW_LIMIT_TABLE binds each of these to its struct. The tables must therefore come
// first, then the matrix, the unions, the lists and finally the registration.
const Member kQzIntegerLimitsStruct[] = {QZW_INT(QzIntegerLimitsStruct, rangeLow),
                                         QZW_INT(QzIntegerLimitsStruct, rangeHigh)};
// The first layout has the two bounds alone; the next table adds the precision after them, and the
// matrix uses that one from layout 2 on.
const Member kQzRealLimitsStruct[] = {QZW_DOUBLE(QzRealLimitsStruct, rangeLow),
                                      QZW_DOUBLE(QzRealLimitsStruct, rangeHigh)};
const Member kQzRealLimitsStruct2[] = {QZW_DOUBLE(QzRealLimitsStruct2, rangeLow),
                                       QZW_DOUBLE(QzRealLimitsStruct2, rangeHigh),
                                       QZW_INT(QzRealLimitsStruct2, precision)};
// The oldest character limit goes straight from the length to the pattern, with no menu or match
// settings between, so it cannot share the rows defined below.
const Member kQzCharLimitsStruct[] = {QZW_UINT(QzCharLimitsStruct, maxLength),
                                      QZW_STRING(QzCharLimitsStruct, pattern, 256)};
// The five rows common to the later character limits, for any struct T with these field names. The
// charMenu row serves both name types, since T decides which one the field has.
#define QZW_CHAR_LIMIT_ROWS(T)                                                              \
  QZW_UINT(T, maxLength), QZW_UINT(T, menuStyle), QZW_UINT(T, qbeMatchOperation), QZW_CHARS(T, charMenu), \
      QZW_STRING(T, pattern, 256)
const Member kQzCharLimitsStruct2[] = {QZW_CHAR_LIMIT_ROWS(QzCharLimitsStruct2)};
// Full-text options come after the pattern, which keeps the shared rows unbroken at the front.
const Member kQzCharLimitsStruct3[] = {QZW_CHAR_LIMIT_ROWS(QzCharLimitsStruct3),
                                       QZW_UINT(QzCharLimitsStruct3, fullTextOptions)};
// Has the same rows as layout 3; the difference lies in the struct, whose charMenu is a
// QzNameType8.
const Member kQzCharLimitsStruct8[] = {QZW_CHAR_LIMIT_ROWS(QzCharLimitsStruct8),
                                       QZW_UINT(QzCharLimitsStruct8, fullTextOptions)};
// The two new numbers follow the full-text options, so the part shared with layout 8 keeps its
// order.
const Member kQzCharLimitsStruct14[] = {
    QZW_CHAR_LIMIT_ROWS(QzCharLimitsStruct14), QZW_UINT(QzCharLimitsStruct14, fullTextOptions),
    QZW_UINT(QzCharLimitsStruct14, lengthUnits), QZW_UINT(QzCharLimitsStruct14, storageOption)};
#undef QZW_CHAR_LIMIT_ROWS
const Member kQzDiaryLimitsStruct[] = {QZW_UINT(QzDiaryLimitsStruct, fullTextOptions)};
// The bounds are decimal texts rather than doubles, and their rows give QZW_NONE where the
// character pattern gives a limit of 256.
const Member kQzDecimalLimitsStruct6[] = {QZW_STRING(QzDecimalLimitsStruct6, rangeLow, QZW_NONE),
                                          QZW_STRING(QzDecimalLimitsStruct6, rangeHigh, QZW_NONE),
                                          QZW_INT(QzDecimalLimitsStruct6, precision)};
const Member kQzAttachLimitsStruct6[] = {QZW_UINT(QzAttachLimitsStruct6, maxSize),
                                         QZW_UINT(QzAttachLimitsStruct6, attachType)};
// Adds the full-text options to the layout 6 record. The matrix changes over to this one at layout
// 12, not before.
const Member kQzAttachLimitsStruct12[] = {QZW_UINT(QzAttachLimitsStruct12, maxSize),
                                          QZW_UINT(QzAttachLimitsStruct12, attachType),
                                          QZW_UINT(QzAttachLimitsStruct12, fullTextOptions)};
const Member kQzCurrencyDetailStruct[] = {QZW_CHARS(QzCurrencyDetailStruct, currencyCode),
                                          QZW_INT(QzCurrencyDetailStruct, precision)};
const Member kQzCurrencyDetailList[] = {
    QZW_LIST(QzCurrencyDetailList, QzCurrencyDetailList, QzCurrencyDetailStruct, xdr_QzCurrencyDetailStruct)};
// Bounds are texts, as in the decimal limit. The two currency lists share one type and one coder,
// so only their order tells them apart: functional first, then allowable.
const Member kQzCurrencyLimitsStruct[] = {
    QZW_STRING(QzCurrencyLimitsStruct, rangeLow, QZW_NONE),
    QZW_STRING(QzCurrencyLimitsStruct, rangeHigh, QZW_NONE),
    QZW_INT(QzCurrencyLimitsStruct, precision),
    QZW_REC(QzCurrencyLimitsStruct, functionalCurrencies, xdr_QzCurrencyDetailList),
    QZW_REC(QzCurrencyLimitsStruct, allowableCurrencies, xdr_QzCurrencyDetailList),
};
const Member kQzDateLimitsStruct[] = {QZW_INT(QzDateLimitsStruct, minDate), QZW_INT(QzDateLimitsStruct, maxDate)};
// Kept apart from the display limit although both hold a single length: the display limit gains
// length units at layout 14, while the view limit stays as it is.
const Member kQzViewLimits[] = {QZW_UINT(QzViewLimits, maxLength)};
const Member kQzDisplayLimits[] = {QZW_UINT(QzDisplayLimits, maxLength)};
const Member kQzDisplayLimits14[] = {QZW_UINT(QzDisplayLimits14, maxLength),
                                     QZW_UINT(QzDisplayLimits14, lengthUnits)};

const Member kQzEnumItemStruct[] = {QZW_CHARS(QzEnumItemStruct, itemName),
                                    QZW_UINT(QzEnumItemStruct, itemNumber)};
const Member kQzEnumItemList[] = {QZW_LIST(QzEnumItemList, QzEnumItemList, QzEnumItemStruct, xdr_QzEnumItemStruct)};
// The qualifier is an optional member held by pointer, unlike the qualifier of a table limit,
// which is embedded and always coded.
const Member kQzEnumQueryStruct[] = {
    QZW_CHARS(QzEnumQueryStruct, schema),
    QZW_CHARS(QzEnumQueryStruct, server),
    QZW_OPT(QzEnumQueryStruct, qualifier, QzQualifierStruct8, xdr_QzQualifierStruct8),
    QZW_UINT(QzEnumQueryStruct, nameField),
    QZW_UINT(QzEnumQueryStruct, numberField),
};
// The list style picks the arm: 1 a list of names, 2 named and numbered items, 3 a query that
// supplies them. There is no arm for 0, so a zeroed record does not select an empty list.
const Arm kEnumArms[] = {
    QZW_ARM_REC(1, xdr_QzNameList8),
    QZW_ARM_REC(2, xdr_QzEnumItemList),
    QZW_ARM_REC(3, xdr_QzEnumQueryStruct),
};
const ArmTable kEnumArmTable = qz::wire::MakeArms(kEnumArms);
// From layout 8 on this one record serves both the selection and the bitmask data types.
const Member kQzEnumLimitsStruct[] = {
    QZW_UNION(QzEnumLimitsStruct, listStyle, QzEnumLimitsStruct_u, kEnumArmTable)};

// Rows common to the table limits. Q is the qualifier type and is pasted into the coder's name:
// QzQualifierStruct8 gives xdr_QzQualifierStruct8. It must match the type of the struct's
// qualifier field.
#define QZW_TABLE_LIMIT_ROWS(T, Q)                                                        \
  QZW_UINT(T, numColumns), QZW_REC(T, qualifier, xdr_##Q), QZW_UINT(T, maxRetrieve),      \
      QZW_CHARS(T, schema), QZW_CHARS(T, server)
const Member kQzTableLimitsStruct6[] = {QZW_TABLE_LIMIT_ROWS(QzTableLimitsStruct6, QzQualifierStruct)};
// The rows equal those of layout 6; what changes is the type of the server field, a
// QzServerNameType here and a QzNameType there.
const Member kQzTableLimitsStruct7[] = {QZW_TABLE_LIMIT_ROWS(QzTableLimitsStruct7, QzQualifierStruct)};
// Moves to the version 8 qualifier, and its struct to the longer-suffixed QzNameType8 for the
// schema.
const Member kQzTableLimitsStruct8[] = {QZW_TABLE_LIMIT_ROWS(QzTableLimitsStruct8, QzQualifierStruct8)};
// The sample schema and server follow the common rows, so a table limit of layout 8 is a prefix of
// this one.
const Member kQzTableLimitsStruct10[] = {QZW_TABLE_LIMIT_ROWS(QzTableLimitsStruct10, QzQualifierStruct8),
                                         QZW_CHARS(QzTableLimitsStruct10, sampleSchema),
                                         QZW_CHARS(QzTableLimitsStruct10, sampleServer)};
#undef QZW_TABLE_LIMIT_ROWS
const Member kQzColumnLimitsStruct6[] = {QZW_UINT(QzColumnLimitsStruct6, parent),
                                         QZW_UINT(QzColumnLimitsStruct6, dataField),
                                         QZW_UINT(QzColumnLimitsStruct6, dataSource)};
// Adds the column length to the three numbers of layout 6.
const Member kQzColumnLimitsStruct8[] = {
    QZW_UINT(QzColumnLimitsStruct8, parent), QZW_UINT(QzColumnLimitsStruct8, dataField),
    QZW_UINT(QzColumnLimitsStruct8, dataSource), QZW_UINT(QzColumnLimitsStruct8, colLength)};

// The limit union: data types by layout (none, 2, 3, 7, 8, 10, 12, 14).
// Data type 1 (keyword) and every type not in the rows are rejected.
#define NO QZW_C_NO
// Differs from NO: the data type is accepted and nothing follows it on the wire, whereas NO
// rejects the type in that layout.
#define NOTHING QZW_C_NOTHING
#define R(T) QZW_C_REC(T)
// Tags pair with matrix rows by position, not by value: data type 33 is entry 13 and so takes row
// 13. Inserting a tag means inserting its row at the same place.
const uint32_t kLimitTags[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 33, 34, 42, 43};
// Each cell must name the type that the union of that layout holds for the data type, or the coder
// would write one record over the space of another. Data type 11 is row 10: in column 5 (layout
// 10) it gives QzAttachLimitsStruct6, in column 6 (layout 12) QzAttachLimitsStruct12. Data type 5
// is accepted without a body in the first two columns and has a record from the third on.
const ArmCell kLimitCells[][8] = {
    /* 0 null */ {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING},
    /* 2 integer */
    {R(QzIntegerLimitsStruct), R(QzIntegerLimitsStruct), R(QzIntegerLimitsStruct), R(QzIntegerLimitsStruct),
     R(QzIntegerLimitsStruct), R(QzIntegerLimitsStruct), R(QzIntegerLimitsStruct), R(QzIntegerLimitsStruct)},
    /* 3 real */
    {R(QzRealLimitsStruct), R(QzRealLimitsStruct2), R(QzRealLimitsStruct2), R(QzRealLimitsStruct2),
     R(QzRealLimitsStruct2), R(QzRealLimitsStruct2), R(QzRealLimitsStruct2), R(QzRealLimitsStruct2)},
    /* 4 character */
    {R(QzCharLimitsStruct), R(QzCharLimitsStruct2), R(QzCharLimitsStruct3), R(QzCharLimitsStruct3),
     R(QzCharLimitsStruct8), R(QzCharLimitsStruct8), R(QzCharLimitsStruct8), R(QzCharLimitsStruct14)},
    /* 5 diary */
    {NOTHING, NOTHING, R(QzDiaryLimitsStruct), R(QzDiaryLimitsStruct), R(QzDiaryLimitsStruct),
     R(QzDiaryLimitsStruct), R(QzDiaryLimitsStruct), R(QzDiaryLimitsStruct)},
    /* 6 selection */
    {R(QzNameList), R(QzNameList), R(QzNameList), R(QzNameList), R(QzEnumLimitsStruct), R(QzEnumLimitsStruct),
     R(QzEnumLimitsStruct), R(QzEnumLimitsStruct)},
    /* 7 time */ {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING},
    /* 8 bitmask */
    {NO, R(QzNameList), R(QzNameList), R(QzNameList), R(QzEnumLimitsStruct), R(QzEnumLimitsStruct),
     R(QzEnumLimitsStruct), R(QzEnumLimitsStruct)},
    /* 9 bytes */ {NO, NO, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING},
    /* 10 decimal */
    {NO, NO, R(QzDecimalLimitsStruct6), R(QzDecimalLimitsStruct6), R(QzDecimalLimitsStruct6),
     R(QzDecimalLimitsStruct6), R(QzDecimalLimitsStruct6), R(QzDecimalLimitsStruct6)},
    /* 11 attachment */
    {NO, NO, R(QzAttachLimitsStruct6), R(QzAttachLimitsStruct6), R(QzAttachLimitsStruct6),
     R(QzAttachLimitsStruct6), R(QzAttachLimitsStruct12), R(QzAttachLimitsStruct12)},
    /* 12 currency */
    {NO, NO, NO, NO, R(QzCurrencyLimitsStruct), R(QzCurrencyLimitsStruct), R(QzCurrencyLimitsStruct),
     R(QzCurrencyLimitsStruct)},
    /* 13 date */
    {NO, NO, NO, NO, R(QzDateLimitsStruct), R(QzDateLimitsStruct), R(QzDateLimitsStruct), R(QzDateLimitsStruct)},
    /* 33 table */
    {NO, NO, R(QzTableLimitsStruct6), R(QzTableLimitsStruct7), R(QzTableLimitsStruct8), R(QzTableLimitsStruct10),
     R(QzTableLimitsStruct10), R(QzTableLimitsStruct10)},
    /* 34 column */
    {NO, NO, R(QzColumnLimitsStruct6), R(QzColumnLimitsStruct6), R(QzColumnLimitsStruct8),
     R(QzColumnLimitsStruct8), R(QzColumnLimitsStruct8), R(QzColumnLimitsStruct8)},
    /* 42 view */ {NO, NO, NO, NO, R(QzViewLimits), R(QzViewLimits), R(QzViewLimits), R(QzViewLimits)},
    /* 43 display */
    {NO, NO, NO, NO, R(QzDisplayLimits), R(QzDisplayLimits), R(QzDisplayLimits), R(QzDisplayLimits14)},
};
#undef NO
#undef NOTHING
#undef R
// The sizes are 17 data types by 8 layouts and change together with the two arrays above. Its
// tables are indexed by column below.
const qz::wire::ArmColumns<17, 8> kLimitArms(kLimitTags, kLimitCells);

// Pastes the suffix S into the table, struct and union names: (8, 4) defines kQzFieldLimitStruct8
// over QzFieldLimitStruct8_u with the arms of column 4.
#define QZW_LIMIT_TABLE(S, column)                                                                \
  const Member kQzFieldLimitStruct##S[] = {QZW_UNION(QzFieldLimitStruct##S, dataType,               \
                                                     QzFieldLimitStruct##S##_u, kLimitArms.tables[column])};
// The empty suffix stands for the first layout. The second argument is the column's position, not
// a version: layout 7 is column 3 and layout 14 is column 7. A wrong number would still compile
// and code the arms of another layout.
QZW_LIMIT_TABLE(, 0)
QZW_LIMIT_TABLE(2, 1)
QZW_LIMIT_TABLE(3, 2)
QZW_LIMIT_TABLE(7, 3)
QZW_LIMIT_TABLE(8, 4)
QZW_LIMIT_TABLE(10, 5)
QZW_LIMIT_TABLE(12, 6)
QZW_LIMIT_TABLE(14, 7)
#undef QZW_LIMIT_TABLE

const Member kQzFieldLimitList[] = {
    QZW_LIST(QzFieldLimitList, QzFieldLimitList, QzFieldLimitStruct7, xdr_QzFieldLimitStruct7)};
// A list and its elements change layout together, because the element type fixes both the array
// stride and the union arms.
const Member kQzFieldLimitList8[] = {
    QZW_LIST(QzFieldLimitList8, QzFieldLimitList8, QzFieldLimitStruct8, xdr_QzFieldLimitStruct8)};
const Member kQzFieldLimitList10[] = {
    QZW_LIST(QzFieldLimitList10, QzFieldLimitList10, QzFieldLimitStruct10, xdr_QzFieldLimitStruct10)};
const Member kQzFieldLimitList12[] = {
    QZW_LIST(QzFieldLimitList12, QzFieldLimitList12, QzFieldLimitStruct12, xdr_QzFieldLimitStruct12)};
const Member kQzFieldLimitList14[] = {
    QZW_LIST(QzFieldLimitList14, QzFieldLimitList14, QzFieldLimitStruct14, xdr_QzFieldLimitStruct14)};

}  // namespace

// Makes the coders that wire_limit.h declares. The tables above already refer to some of these
// functions by name, which works because the header declares them.
QZW_RECORD(QzFieldLimitStruct, kQzFieldLimitStruct)
QZW_RECORD(QzFieldLimitStruct2, kQzFieldLimitStruct2)
QZW_RECORD(QzFieldLimitStruct3, kQzFieldLimitStruct3)
QZW_RECORD(QzFieldLimitStruct7, kQzFieldLimitStruct7)
QZW_RECORD(QzFieldLimitStruct8, kQzFieldLimitStruct8)
QZW_RECORD(QzFieldLimitStruct10, kQzFieldLimitStruct10)
QZW_RECORD(QzFieldLimitStruct12, kQzFieldLimitStruct12)
QZW_RECORD(QzFieldLimitStruct14, kQzFieldLimitStruct14)
QZW_RECORD(QzFieldLimitList, kQzFieldLimitList)
QZW_RECORD(QzFieldLimitList8, kQzFieldLimitList8)
QZW_RECORD(QzFieldLimitList10, kQzFieldLimitList10)
QZW_RECORD(QzFieldLimitList12, kQzFieldLimitList12)
QZW_RECORD(QzFieldLimitList14, kQzFieldLimitList14)
QZW_RECORD(QzIntegerLimitsStruct, kQzIntegerLimitsStruct)
QZW_RECORD(QzRealLimitsStruct, kQzRealLimitsStruct)
QZW_RECORD(QzRealLimitsStruct2, kQzRealLimitsStruct2)
QZW_RECORD(QzCharLimitsStruct, kQzCharLimitsStruct)
QZW_RECORD(QzCharLimitsStruct2, kQzCharLimitsStruct2)
QZW_RECORD(QzCharLimitsStruct3, kQzCharLimitsStruct3)
QZW_RECORD(QzCharLimitsStruct8, kQzCharLimitsStruct8)
QZW_RECORD(QzCharLimitsStruct14, kQzCharLimitsStruct14)
QZW_RECORD(QzDiaryLimitsStruct, kQzDiaryLimitsStruct)
QZW_RECORD(QzDecimalLimitsStruct6, kQzDecimalLimitsStruct6)
QZW_RECORD(QzAttachLimitsStruct6, kQzAttachLimitsStruct6)
QZW_RECORD(QzAttachLimitsStruct12, kQzAttachLimitsStruct12)
QZW_RECORD(QzCurrencyDetailStruct, kQzCurrencyDetailStruct)
QZW_RECORD(QzCurrencyDetailList, kQzCurrencyDetailList)
QZW_RECORD(QzCurrencyLimitsStruct, kQzCurrencyLimitsStruct)
QZW_RECORD(QzDateLimitsStruct, kQzDateLimitsStruct)
QZW_RECORD(QzViewLimits, kQzViewLimits)
QZW_RECORD(QzDisplayLimits, kQzDisplayLimits)
QZW_RECORD(QzDisplayLimits14, kQzDisplayLimits14)
QZW_RECORD(QzEnumItemStruct, kQzEnumItemStruct)
QZW_RECORD(QzEnumItemList, kQzEnumItemList)
QZW_RECORD(QzEnumQueryStruct, kQzEnumQueryStruct)
QZW_RECORD(QzEnumLimitsStruct, kQzEnumLimitsStruct)
QZW_RECORD(QzTableLimitsStruct6, kQzTableLimitsStruct6)
QZW_RECORD(QzTableLimitsStruct7, kQzTableLimitsStruct7)
QZW_RECORD(QzTableLimitsStruct8, kQzTableLimitsStruct8)
QZW_RECORD(QzTableLimitsStruct10, kQzTableLimitsStruct10)
QZW_RECORD(QzColumnLimitsStruct6, kQzColumnLimitsStruct6)
QZW_RECORD(QzColumnLimitsStruct8, kQzColumnLimitsStruct8)

namespace {
// LayoutFor finds limit layouts through these names. For "QzFieldLimitStruct#", version 13 tries
// 13 and settles on 12, and version 6 goes down to 3. For "QzDecimalLimitsStruct#", version 5
// gives null, as neither a suffix from 5 to 2 nor the plain name is listed.
const qz::wire::RecordInfo kRecords[] = {
    QZW_INFO(QzFieldLimitStruct),    QZW_INFO(QzFieldLimitStruct2),   QZW_INFO(QzFieldLimitStruct3),
    QZW_INFO(QzFieldLimitStruct7),   QZW_INFO(QzFieldLimitStruct8),   QZW_INFO(QzFieldLimitStruct10),
    QZW_INFO(QzFieldLimitStruct12),  QZW_INFO(QzFieldLimitStruct14),  QZW_INFO(QzFieldLimitList),
    QZW_INFO(QzFieldLimitList8),     QZW_INFO(QzFieldLimitList10),    QZW_INFO(QzFieldLimitList12),
    QZW_INFO(QzFieldLimitList14),    QZW_INFO(QzIntegerLimitsStruct), QZW_INFO(QzRealLimitsStruct),
    QZW_INFO(QzRealLimitsStruct2),   QZW_INFO(QzCharLimitsStruct),    QZW_INFO(QzCharLimitsStruct2),
    QZW_INFO(QzCharLimitsStruct3),   QZW_INFO(QzCharLimitsStruct8),   QZW_INFO(QzCharLimitsStruct14),
    QZW_INFO(QzDiaryLimitsStruct),   QZW_INFO(QzDecimalLimitsStruct6), QZW_INFO(QzAttachLimitsStruct6),
    QZW_INFO(QzAttachLimitsStruct12), QZW_INFO(QzCurrencyDetailStruct), QZW_INFO(QzCurrencyDetailList),
    QZW_INFO(QzCurrencyLimitsStruct), QZW_INFO(QzDateLimitsStruct),   QZW_INFO(QzViewLimits),
    QZW_INFO(QzDisplayLimits),       QZW_INFO(QzDisplayLimits14),     QZW_INFO(QzEnumItemStruct),
    QZW_INFO(QzEnumItemList),        QZW_INFO(QzEnumQueryStruct),     QZW_INFO(QzEnumLimitsStruct),
    QZW_INFO(QzTableLimitsStruct6),  QZW_INFO(QzTableLimitsStruct7),  QZW_INFO(QzTableLimitsStruct8),
    QZW_INFO(QzTableLimitsStruct10), QZW_INFO(QzColumnLimitsStruct6), QZW_INFO(QzColumnLimitsStruct8),
};
}  // namespace
// A new limit record needs a row in kRecords besides its member table and QZW_RECORD line; a new
// union layout also needs its own matrix column.
QZW_FAMILY(LimitRecords, "field limit", kRecords)
