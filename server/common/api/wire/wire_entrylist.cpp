/*
 * Member tables of the entry-list, sort and statistics records
 * (wire_entrylist.h).
 */
#include "wire/wire_entrylist.h"

#include <cstddef>

#include "wire/wire_codec.h"
#include "wire/wire_registry.h"

using qz::wire::Member;

namespace {

// separator needs no size in its row because the member is an array with its size in its type. A
// QZW_STRING row describes a pointer, which is why the shortDesc rows below have to state a bound.
const Member kQzEntryListFieldStruct[] = {
    QZW_UINT(QzEntryListFieldStruct, fieldId),
    QZW_UINT(QzEntryListFieldStruct, columnWidth),
    QZW_CHARS(QzEntryListFieldStruct, separator),
};
const Member kQzEntryListFieldList[] = {QZW_LIST(QzEntryListFieldList, QzEntryListFieldList,
                                                 QzEntryListFieldStruct, xdr_QzEntryListFieldStruct)};
// A list whose elements are lists: its element function is the one of QzEntryListFieldList, which
// in turn uses that of the single field.
const Member kQzEntryListFieldListList[] = {QZW_LIST(QzEntryListFieldListList, QzEntryListFieldListList,
                                                     QzEntryListFieldList, xdr_QzEntryListFieldList)};
// The first form of an entry has one id, sent as a character array. The later forms replace that
// row and keep the description second.
const Member kQzEntryListStruct[] = {
    QZW_CHARS(QzEntryListStruct, entryId),
    QZW_STRING(QzEntryListStruct, shortDesc, 129),
};
// entryId is now a record of its own, a list of id parts, so an entry in this form can't be read
// with the table above even when it has a single part.
const Member kQzEntryListStruct4[] = {
    QZW_REC(QzEntryListStruct4, entryId, xdr_QzEntryIdList),
    QZW_STRING(QzEntryListStruct4, shortDesc, 129),
};
// Has the same rows as QzEntryListStruct4 except for the bound. A description of 200 bytes is over
// the 129 of that form and within the 255 of this one.
const Member kQzEntryListStruct8[] = {
    QZW_REC(QzEntryListStruct8, entryId, xdr_QzEntryIdList),
    QZW_STRING(QzEntryListStruct8, shortDesc, 255),
};
// Each list names the element type and the element function of its own generation. The two have to
// change together, since the function works on elements of exactly that type.
const Member kQzEntryListList[] = {
    QZW_LIST(QzEntryListList, QzEntryListList, QzEntryListStruct, xdr_QzEntryListStruct)};
const Member kQzEntryListList4[] = {
    QZW_LIST(QzEntryListList4, QzEntryListList4, QzEntryListStruct4, xdr_QzEntryListStruct4)};
const Member kQzEntryListList8[] = {
    QZW_LIST(QzEntryListList8, QzEntryListList8, QzEntryListStruct8, xdr_QzEntryListStruct8)};

// Both members are sent as plain numbers, and the table places no limit on the values of
// sortOrder.
const Member kQzSortStruct[] = {QZW_UINT(QzSortStruct, fieldId), QZW_UINT(QzSortStruct, sortOrder)};
const Member kQzSortList[] = {QZW_LIST(QzSortList, QzSortList, QzSortStruct, xdr_QzSortStruct)};
const Member kQzSortListList[] = {QZW_LIST(QzSortListList, QzSortListList, QzSortList, xdr_QzSortList)};

// The grouping values come before the result they belong to. They form a list, so one result can
// be tied to several values, whereas result is a single value.
const Member kQzStatisticsResultStruct[] = {
    QZW_REC(QzStatisticsResultStruct, groupByValues, xdr_QzValueList),
    QZW_REC(QzStatisticsResultStruct, result, xdr_QzValueStruct),
};
const Member kQzStatisticsResultList[] = {QZW_LIST(QzStatisticsResultList, QzStatisticsResultList,
                                                   QzStatisticsResultStruct, xdr_QzStatisticsResultStruct)};
// The operand is a whole record with its own function, so a statistic can be taken over an
// arithmetic expression as well as over a field.
const Member kQzStatisticsStruct[] = {
    QZW_UINT(QzStatisticsStruct, operation),
    QZW_REC(QzStatisticsStruct, operand, xdr_QzFieldValueOrArithStruct),
};
const Member kQzStatisticsList[] = {
    QZW_LIST(QzStatisticsList, QzStatisticsList, QzStatisticsStruct, xdr_QzStatisticsStruct)};

}  // namespace

// The list tables above already refer to functions that get their bodies here, which works because
// the header declares them first.
QZW_RECORD(QzEntryListFieldStruct, kQzEntryListFieldStruct)
QZW_RECORD(QzEntryListFieldList, kQzEntryListFieldList)
QZW_RECORD(QzEntryListFieldListList, kQzEntryListFieldListList)
QZW_RECORD(QzEntryListStruct, kQzEntryListStruct)
QZW_RECORD(QzEntryListStruct4, kQzEntryListStruct4)
QZW_RECORD(QzEntryListStruct8, kQzEntryListStruct8)
QZW_RECORD(QzEntryListList, kQzEntryListList)
QZW_RECORD(QzEntryListList4, kQzEntryListList4)
QZW_RECORD(QzEntryListList8, kQzEntryListList8)
QZW_RECORD(QzSortStruct, kQzSortStruct)
QZW_RECORD(QzSortList, kQzSortList)
QZW_RECORD(QzSortListList, kQzSortListList)
QZW_RECORD(QzStatisticsResultStruct, kQzStatisticsResultStruct)
QZW_RECORD(QzStatisticsResultList, kQzStatisticsResultList)
QZW_RECORD(QzStatisticsStruct, kQzStatisticsStruct)
QZW_RECORD(QzStatisticsList, kQzStatisticsList)

namespace {
// Holds the same sixteen records as the QZW_RECORD lines above, one entry for each. A record added
// there needs an entry here to belong to the family.
const qz::wire::RecordInfo kRecords[] = {
    QZW_INFO(QzEntryListFieldStruct),   QZW_INFO(QzEntryListFieldList),
    QZW_INFO(QzEntryListFieldListList), QZW_INFO(QzEntryListStruct),
    QZW_INFO(QzEntryListStruct4),       QZW_INFO(QzEntryListStruct8),
    QZW_INFO(QzEntryListList),          QZW_INFO(QzEntryListList4),
    QZW_INFO(QzEntryListList8),         QZW_INFO(QzSortStruct),
    QZW_INFO(QzSortList),               QZW_INFO(QzSortListList),
    QZW_INFO(QzStatisticsResultStruct), QZW_INFO(QzStatisticsResultList),
    QZW_INFO(QzStatisticsStruct),       QZW_INFO(QzStatisticsList),
};
}  // namespace
// Comes last because it takes the finished array; the quoted text is the name of the family.
QZW_FAMILY(EntryListRecords, "entry list", kRecords)
