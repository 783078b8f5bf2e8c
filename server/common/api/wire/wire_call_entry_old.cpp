/*
 * Member tables of the entry call records of the layouts before version 7
 * (wire_call_entry_old.h). Form names are bounded to 31 bytes and entry id
 * strings to 16 throughout.
 */
#include "wire/wire_call_entry_old.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_HEAD(T, Ctl) QZW_REC(T, control, xdr_##Ctl), QZW_STRING(T, schema, 31)
#define QZW_STATUS(T) QZW_REC(T, status, xdr_QzStatusList)
#define QZW_ID_STRING(T) QZW_STRING(T, entryId, 16)
#define QZW_ID_LIST(T) QZW_REC(T, entryId, xdr_QzEntryIdList)

// ---- get one entry ----
#define QZW_GET_ENTRY_IN(T, Ctl, Id) \
  const Member k##T[] = {QZW_HEAD(T, Ctl), Id(T), QZW_REC(T, idList, xdr_QzInternalIdList), QZW_UINT(T, mask)};
QZW_GET_ENTRY_IN(QzGetEntryIn, QzControlStruct, QZW_ID_STRING)
QZW_GET_ENTRY_IN(QzGetEntry2In, QzControlStruct2, QZW_ID_STRING)
QZW_GET_ENTRY_IN(QzGetEntry4In, QzControlStruct2, QZW_ID_LIST)
#undef QZW_GET_ENTRY_IN
#define QZW_GET_ENTRY_OUT(T, Ctl) \
  const Member k##T[] = {QZW_REC(T, control, xdr_##Ctl), QZW_REC(T, fieldList, xdr_QzFieldValueList), QZW_STATUS(T)};
QZW_GET_ENTRY_OUT(QzGetEntryOut, QzControlStruct)
QZW_GET_ENTRY_OUT(QzGetEntry2Out, QzControlStruct2)
#undef QZW_GET_ENTRY_OUT

// ---- several entries by id ----
const Member kQzGetMultipleEntries5In[] = {
    QZW_HEAD(QzGetMultipleEntries5In, QzControlStruct2),
    QZW_REC(QzGetMultipleEntries5In, entryId, xdr_QzEntryIdListList),
    QZW_REC(QzGetMultipleEntries5In, idList, xdr_QzInternalIdList),
    QZW_UINT(QzGetMultipleEntries5In, mask),
};
const Member kQzGetMultipleEntries5Out[] = {
    QZW_REC(QzGetMultipleEntries5Out, control, xdr_QzControlStruct2),
    QZW_REC(QzGetMultipleEntries5Out, existList, xdr_QzBooleanList),
    QZW_REC(QzGetMultipleEntries5Out, fieldList, xdr_QzFieldValueListList),
    QZW_INT(QzGetMultipleEntries5Out, totalSent),
    QZW_INT(QzGetMultipleEntries5Out, fieldPerEntry),
    QZW_STATUS(QzGetMultipleEntries5Out),
};

// ---- set, create, delete and merge one entry ----
#define QZW_SET_ENTRY_IN(T, Ctl)                                                                           \
  const Member k##T[] = {QZW_HEAD(T, Ctl), QZW_ID_STRING(T), QZW_REC(T, fieldList, xdr_QzFieldValueList), \
                         QZW_INT(T, getTime)};
QZW_SET_ENTRY_IN(QzSetEntryIn, QzControlStruct)
QZW_SET_ENTRY_IN(QzSetEntry2In, QzControlStruct2)
#undef QZW_SET_ENTRY_IN
const Member kQzSetEntry4In[] = {
    QZW_HEAD(QzSetEntry4In, QzControlStruct2),
    QZW_ID_LIST(QzSetEntry4In),
    QZW_REC(QzSetEntry4In, fieldList, xdr_QzFieldValueList),
    QZW_INT(QzSetEntry4In, getTime),
    QZW_UINT(QzSetEntry4In, setOption),
};

#define QZW_CREATE_ENTRY_IN(T, Ctl) \
  const Member k##T[] = {QZW_HEAD(T, Ctl), QZW_REC(T, fieldList, xdr_QzFieldValueList)};
QZW_CREATE_ENTRY_IN(QzCreateEntryIn, QzControlStruct)
QZW_CREATE_ENTRY_IN(QzCreateEntry2In, QzControlStruct2)
#undef QZW_CREATE_ENTRY_IN
#define QZW_CREATE_ENTRY_OUT(T, Ctl) \
  const Member k##T[] = {QZW_REC(T, control, xdr_##Ctl), QZW_CHARS(T, entryId), QZW_STATUS(T)};
QZW_CREATE_ENTRY_OUT(QzCreateEntryOut, QzControlStruct)
QZW_CREATE_ENTRY_OUT(QzCreateEntry2Out, QzControlStruct2)
#undef QZW_CREATE_ENTRY_OUT

#define QZW_DELETE_ENTRY_IN(T, Ctl) const Member k##T[] = {QZW_HEAD(T, Ctl), QZW_ID_STRING(T)};
QZW_DELETE_ENTRY_IN(QzDeleteEntryIn, QzControlStruct)
QZW_DELETE_ENTRY_IN(QzDeleteEntry2In, QzControlStruct2)
#undef QZW_DELETE_ENTRY_IN
const Member kQzDeleteEntry4In[] = {
    QZW_HEAD(QzDeleteEntry4In, QzControlStruct2),
    QZW_ID_LIST(QzDeleteEntry4In),
    QZW_UINT(QzDeleteEntry4In, deleteOption),
};

#define QZW_MERGE_ENTRY_IN(T, Ctl, Op) \
  const Member k##T[] = {QZW_HEAD(T, Ctl), QZW_REC(T, fieldList, xdr_QzFieldValueList), Op(T, mergeType)};
QZW_MERGE_ENTRY_IN(QzMergeEntryIn, QzControlStruct, QZW_BOOL)
QZW_MERGE_ENTRY_IN(QzMergeEntry2In, QzControlStruct2, QZW_UCHAR)
QZW_MERGE_ENTRY_IN(QzMergeEntry4In, QzControlStruct2, QZW_UINT)
#undef QZW_MERGE_ENTRY_IN

// ---- search a form ----
const Member kQzGetListEntryIn[] = {
    QZW_HEAD(QzGetListEntryIn, QzControlStruct),
    QZW_REC(QzGetListEntryIn, qualifier, xdr_QzQualifierStruct),
    QZW_REC(QzGetListEntryIn, sortList, xdr_QzSortList),
};
const Member kQzGetListEntry2In[] = {
    QZW_HEAD(QzGetListEntry2In, QzControlStruct2),
    QZW_REC(QzGetListEntry2In, qualifier, xdr_QzQualifierStruct),
    QZW_REC(QzGetListEntry2In, sortList, xdr_QzSortList),
    QZW_UINT(QzGetListEntry2In, firstRetrieve),
    QZW_UINT(QzGetListEntry2In, maxRetrieve),
};
const Member kQzGetListEntry4In[] = {
    QZW_HEAD(QzGetListEntry4In, QzControlStruct2),
    QZW_REC(QzGetListEntry4In, qualifier, xdr_QzQualifierStruct),
    QZW_REC(QzGetListEntry4In, getListFields, xdr_QzEntryListFieldList),
    QZW_REC(QzGetListEntry4In, sortList, xdr_QzSortList),
    QZW_UINT(QzGetListEntry4In, firstRetrieve),
    QZW_UINT(QzGetListEntry4In, maxRetrieve),
};
const Member kQzGetListEntryOut[] = {
    QZW_REC(QzGetListEntryOut, control, xdr_QzControlStruct),
    QZW_REC(QzGetListEntryOut, entryList, xdr_QzEntryListList),
    QZW_STATUS(QzGetListEntryOut),
};
#define QZW_LIST_ENTRY_OUT(T, ListT)                                                                     \
  const Member k##T[] = {QZW_REC(T, control, xdr_QzControlStruct2), QZW_REC(T, entryList, xdr_##ListT), \
                         QZW_UINT(T, numMatches), QZW_STATUS(T)};
QZW_LIST_ENTRY_OUT(QzGetListEntry2Out, QzEntryListList)
QZW_LIST_ENTRY_OUT(QzGetListEntry4Out, QzEntryListList4)
#undef QZW_LIST_ENTRY_OUT

// ---- entry statistics ----
#define QZW_STATS_BY_ID_IN(T, Ctl) \
  const Member k##T[] = {QZW_HEAD(T, Ctl), QZW_ID_LIST(T), QZW_REC(T, statistics, xdr_QzStatisticsList)};
QZW_STATS_BY_ID_IN(QzGetEntryStatisticsIn, QzControlStruct)
QZW_STATS_BY_ID_IN(QzGetEntryStatistics2In, QzControlStruct2)
#undef QZW_STATS_BY_ID_IN
#define QZW_STATS_TARGET(T)                                                                         \
  QZW_HEAD(T, QzControlStruct2), QZW_REC(T, qualifier, xdr_QzQualifierStruct),                      \
      QZW_REC(T, target, xdr_QzFieldValueOrArithStruct), QZW_UINT(T, statistic)
const Member kQzGetEntryStatistics3In[] = {QZW_STATS_TARGET(QzGetEntryStatistics3In)};
const Member kQzGetEntryStatistics4In[] = {
    QZW_STATS_TARGET(QzGetEntryStatistics4In),
    QZW_REC(QzGetEntryStatistics4In, groupByList, xdr_QzInternalIdList),
};
#undef QZW_STATS_TARGET
#define QZW_STATS_OUT(T, Ctl, ResultT) \
  const Member k##T[] = {QZW_REC(T, control, xdr_##Ctl), QZW_REC(T, results, xdr_##ResultT), QZW_STATUS(T)};
QZW_STATS_OUT(QzGetEntryStatisticsOut, QzControlStruct, QzValueList)
QZW_STATS_OUT(QzGetEntryStatistics2Out, QzControlStruct2, QzValueList)
QZW_STATS_OUT(QzGetEntryStatistics4Out, QzControlStruct2, QzStatisticsResultList)
#undef QZW_STATS_OUT

// ---- shared replies: the buffer travels between the guards, unconverted ----
#define QZW_STATUS_ONLY_OUT(T, Ctl) const Member k##T[] = {QZW_REC(T, control, xdr_##Ctl), QZW_STATUS(T)};
QZW_STATUS_ONLY_OUT(QzStatusOnlyOut, QzControlStruct)
QZW_STATUS_ONLY_OUT(QzStatusOnly2Out, QzControlStruct2)
#undef QZW_STATUS_ONLY_OUT
#define QZW_STATUS_BUFFER_OUT(T, Ctl)                                                                    \
  const Member k##T[] = {QZW_REC(T, control, xdr_##Ctl), QZW_GUARD_ON, QZW_TEXT(T, outputBuf, QZW_NONE), \
                         QZW_GUARD_OFF, QZW_STATUS(T)};
QZW_STATUS_BUFFER_OUT(QzStatusBufferOut, QzControlStruct)
QZW_STATUS_BUFFER_OUT(QzStatusBuffer2Out, QzControlStruct2)
#undef QZW_STATUS_BUFFER_OUT

#undef QZW_ID_LIST
#undef QZW_ID_STRING
#undef QZW_STATUS
#undef QZW_HEAD

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_ENTRY_OLD_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_ENTRY_OLD_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(EntryOldCallRecords, "entry calls of the layouts before version 7", kRecords)
