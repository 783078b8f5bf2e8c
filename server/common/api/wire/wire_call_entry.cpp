/*
 * Member tables of the entry call records (wire_call_entry.h).
 */
#include "wire/wire_call_entry.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_HEAD(T, Control, NameMax) QZW_REC(T, control, xdr_##Control), QZW_STRING(T, schema, NameMax)

#define QZW_ENTRY_REQUEST_TABLES(N, Control, NameMax)                                     \
  const Member kGetEntry##N[] = {                                                         \
      QZW_HEAD(QzGetEntry##N##In, Control, NameMax),                                      \
      QZW_REC(QzGetEntry##N##In, entryId, xdr_QzEntryIdList),                             \
      QZW_REC(QzGetEntry##N##In, idList, xdr_QzInternalIdList),                           \
      QZW_UINT(QzGetEntry##N##In, mask),                                                  \
  };                                                                                      \
  const Member kGetMultiple##N[] = {                                                      \
      QZW_HEAD(QzGetMultipleEntries##N##In, Control, NameMax),                            \
      QZW_REC(QzGetMultipleEntries##N##In, entryId, xdr_QzEntryIdListList),               \
      QZW_REC(QzGetMultipleEntries##N##In, idList, xdr_QzInternalIdList),                 \
      QZW_UINT(QzGetMultipleEntries##N##In, mask),                                        \
  };                                                                                      \
  const Member kBlob##N[] = {                                                             \
      QZW_HEAD(QzGetEntryBLOB##N##In, Control, NameMax),                                  \
      QZW_REC(QzGetEntryBLOB##N##In, entryId, xdr_QzEntryIdList),                         \
      QZW_UINT(QzGetEntryBLOB##N##In, id),                                                \
  };                                                                                      \
  const Member kSet##N[] = {                                                              \
      QZW_HEAD(QzSetEntry##N##In, Control, NameMax),                                      \
      QZW_REC(QzSetEntry##N##In, entryId, xdr_QzEntryIdList),                             \
      QZW_REC(QzSetEntry##N##In, fieldList, xdr_QzFieldValueList),                        \
      QZW_INT(QzSetEntry##N##In, getTime),                                                \
      QZW_UINT(QzSetEntry##N##In, setOption),                                             \
  };                                                                                      \
  const Member kCreate##N[] = {                                                           \
      QZW_HEAD(QzCreateEntry##N##In, Control, NameMax),                                   \
      QZW_REC(QzCreateEntry##N##In, fieldList, xdr_QzFieldValueList),                     \
  };                                                                                      \
  const Member kDelete##N[] = {                                                           \
      QZW_HEAD(QzDeleteEntry##N##In, Control, NameMax),                                   \
      QZW_REC(QzDeleteEntry##N##In, entryId, xdr_QzEntryIdList),                          \
      QZW_UINT(QzDeleteEntry##N##In, deleteOption),                                       \
  };                                                                                      \
  const Member kMerge##N[] = {                                                            \
      QZW_HEAD(QzMergeEntry##N##In, Control, NameMax),                                    \
      QZW_REC(QzMergeEntry##N##In, fieldList, xdr_QzFieldValueList),                      \
      QZW_UINT(QzMergeEntry##N##In, mergeType),                                           \
  };
QZW_ENTRY_REQUEST_TABLES(6, QzControlStruct6, 31)
QZW_ENTRY_REQUEST_TABLES(8, QzControlStruct6, 255)
QZW_ENTRY_REQUEST_TABLES(11, QzControlStruct11, 255)
QZW_ENTRY_REQUEST_TABLES(12, QzControlStruct12, 255)
#undef QZW_ENTRY_REQUEST_TABLES

#define QZW_ENTRY_REPLY_TABLES(N, Control)                                                \
  const Member kGetEntryOut##N[] = {                                                      \
      QZW_REC(QzGetEntry##N##Out, control, xdr_##Control),                                \
      QZW_REC(QzGetEntry##N##Out, fieldList, xdr_QzFieldValueList),                       \
      QZW_REC(QzGetEntry##N##Out, status, xdr_QzStatusList6),                             \
  };                                                                                      \
  const Member kGetMultipleOut##N[] = {                                                   \
      QZW_REC(QzGetMultipleEntries##N##Out, control, xdr_##Control),                      \
      QZW_REC(QzGetMultipleEntries##N##Out, existList, xdr_QzBooleanList),                \
      QZW_REC(QzGetMultipleEntries##N##Out, fieldList, xdr_QzFieldValueListList),         \
      QZW_INT(QzGetMultipleEntries##N##Out, totalSent),                                   \
      QZW_INT(QzGetMultipleEntries##N##Out, fieldPerEntry),                               \
      QZW_REC(QzGetMultipleEntries##N##Out, status, xdr_QzStatusList6),                   \
  };                                                                                      \
  const Member kCreateOut##N[] = {                                                        \
      QZW_REC(QzCreateEntry##N##Out, control, xdr_##Control),                             \
      QZW_CHARS(QzCreateEntry##N##Out, entryId),                                          \
      QZW_REC(QzCreateEntry##N##Out, status, xdr_QzStatusList6),                          \
  };                                                                                      \
  const Member kStatsOut##N[] = {                                                         \
      QZW_REC(QzGetEntryStatistics##N##Out, control, xdr_##Control),                      \
      QZW_REC(QzGetEntryStatistics##N##Out, results, xdr_QzStatisticsResultList),         \
      QZW_REC(QzGetEntryStatistics##N##Out, status, xdr_QzStatusList6),                   \
  };
QZW_ENTRY_REPLY_TABLES(6, QzControlStruct6)
QZW_ENTRY_REPLY_TABLES(11, QzControlStruct11)
QZW_ENTRY_REPLY_TABLES(12, QzControlStruct12)
#undef QZW_ENTRY_REPLY_TABLES

const Member kListIn6[] = {
    QZW_HEAD(QzGetListEntry6In, QzControlStruct6, 31),
    QZW_REC(QzGetListEntry6In, qualifier, xdr_QzQualifierStruct),
    QZW_REC(QzGetListEntry6In, getListFields, xdr_QzEntryListFieldList),
    QZW_REC(QzGetListEntry6In, sortList, xdr_QzSortList),
    QZW_UINT(QzGetListEntry6In, firstRetrieve),
    QZW_UINT(QzGetListEntry6In, maxRetrieve),
};
const Member kListIn8[] = {
    QZW_HEAD(QzGetListEntry8In, QzControlStruct6, 255),
    QZW_REC(QzGetListEntry8In, qualifier, xdr_QzQualifierStruct8),
    QZW_REC(QzGetListEntry8In, getListFields, xdr_QzEntryListFieldList),
    QZW_REC(QzGetListEntry8In, sortList, xdr_QzSortList),
    QZW_UINT(QzGetListEntry8In, firstRetrieve),
    QZW_UINT(QzGetListEntry8In, maxRetrieve),
    QZW_UINT(QzGetListEntry8In, mask),
};
#define QZW_LISTIN_TABLE(N, Control)                                                      \
  const Member kListIn##N[] = {                                                           \
      QZW_HEAD(QzGetListEntry##N##In, Control, 255),                                      \
      QZW_REC(QzGetListEntry##N##In, qualifier, xdr_QzQualifierStruct8),                  \
      QZW_REC(QzGetListEntry##N##In, getListFields, xdr_QzEntryListFieldList),            \
      QZW_REC(QzGetListEntry##N##In, sortList, xdr_QzSortList),                           \
      QZW_UINT(QzGetListEntry##N##In, firstRetrieve),                                     \
      QZW_UINT(QzGetListEntry##N##In, maxRetrieve),                                       \
      QZW_UCHAR(QzGetListEntry##N##In, useLocale),                                        \
      QZW_UINT(QzGetListEntry##N##In, mask),                                              \
  };
QZW_LISTIN_TABLE(10, QzControlStruct6)
QZW_LISTIN_TABLE(11, QzControlStruct11)
QZW_LISTIN_TABLE(12, QzControlStruct12)
#undef QZW_LISTIN_TABLE

#define QZW_LISTOUT_TABLE(N, Control, List)                                               \
  const Member kListOut##N[] = {                                                          \
      QZW_REC(QzGetListEntry##N##Out, control, xdr_##Control),                            \
      QZW_REC(QzGetListEntry##N##Out, entryList, xdr_##List),                             \
      QZW_UINT(QzGetListEntry##N##Out, numMatches),                                       \
      QZW_REC(QzGetListEntry##N##Out, status, xdr_QzStatusList6),                         \
  };
QZW_LISTOUT_TABLE(6, QzControlStruct6, QzEntryListList4)
QZW_LISTOUT_TABLE(8, QzControlStruct6, QzEntryListList8)
QZW_LISTOUT_TABLE(11, QzControlStruct11, QzEntryListList8)
QZW_LISTOUT_TABLE(12, QzControlStruct12, QzEntryListList8)
#undef QZW_LISTOUT_TABLE

const Member kWithFieldsOut6[] = {
    QZW_REC(QzGetListEntryWithFields6Out, control, xdr_QzControlStruct6),
    QZW_REC(QzGetListEntryWithFields6Out, entryList, xdr_QzEntryListFieldValueList6),
    QZW_UINT(QzGetListEntryWithFields6Out, numMatches),
    QZW_INT(QzGetListEntryWithFields6Out, totalSent),
    QZW_INT(QzGetListEntryWithFields6Out, fieldPerEntry),
    QZW_REC(QzGetListEntryWithFields6Out, status, xdr_QzStatusList6),
};

const Member kOneIn14[] = {
    QZW_HEAD(QzGetOneEntryWithFields14In, QzControlStruct12, 255),
    QZW_REC(QzGetOneEntryWithFields14In, qualifier, xdr_QzQualifierStruct8),
    QZW_REC(QzGetOneEntryWithFields14In, getListFields, xdr_QzEntryListFieldList),
    QZW_REC(QzGetOneEntryWithFields14In, sortList, xdr_QzSortList),
    QZW_UCHAR(QzGetOneEntryWithFields14In, useLocale),
    QZW_UINT(QzGetOneEntryWithFields14In, mask),
};
const Member kOneOut14[] = {
    QZW_REC(QzGetOneEntryWithFields14Out, control, xdr_QzControlStruct12),
    QZW_REC(QzGetOneEntryWithFields14Out, entryList, xdr_QzEntryListFieldValueList6),
    QZW_UINT(QzGetOneEntryWithFields14Out, numMatches),
    QZW_REC(QzGetOneEntryWithFields14Out, status, xdr_QzStatusList6),
};

const Member kStatsIn6[] = {
    QZW_HEAD(QzGetEntryStatistics6In, QzControlStruct6, 31),
    QZW_REC(QzGetEntryStatistics6In, qualifier, xdr_QzQualifierStruct),
    QZW_REC(QzGetEntryStatistics6In, target, xdr_QzFieldValueOrArithStruct),
    QZW_UINT(QzGetEntryStatistics6In, statistic),
    QZW_REC(QzGetEntryStatistics6In, groupByList, xdr_QzInternalIdList),
};
#define QZW_STATSIN_TABLE(N, Control)                                                     \
  const Member kStatsIn##N[] = {                                                          \
      QZW_HEAD(QzGetEntryStatistics##N##In, Control, 255),                                \
      QZW_REC(QzGetEntryStatistics##N##In, qualifier, xdr_QzQualifierStruct8),            \
      QZW_REC(QzGetEntryStatistics##N##In, target, xdr_QzFieldValueOrArithStruct8),       \
      QZW_UINT(QzGetEntryStatistics##N##In, statistic),                                   \
      QZW_REC(QzGetEntryStatistics##N##In, groupByList, xdr_QzInternalIdList),            \
  };
QZW_STATSIN_TABLE(8, QzControlStruct6)
QZW_STATSIN_TABLE(11, QzControlStruct11)
QZW_STATSIN_TABLE(12, QzControlStruct12)
#undef QZW_STATSIN_TABLE
#undef QZW_HEAD

}  // namespace

#define QZW_ENTRY_REQUEST_ROUTINES(N)                                   \
  QZW_RECORD(QzGetEntry##N##In, kGetEntry##N)                           \
  QZW_RECORD(QzGetMultipleEntries##N##In, kGetMultiple##N)              \
  QZW_RECORD(QzGetEntryBLOB##N##In, kBlob##N)                           \
  QZW_RECORD(QzSetEntry##N##In, kSet##N)                                \
  QZW_RECORD(QzCreateEntry##N##In, kCreate##N)                          \
  QZW_RECORD(QzDeleteEntry##N##In, kDelete##N)                          \
  QZW_RECORD(QzMergeEntry##N##In, kMerge##N)
QZW_ENTRY_REQUEST_ROUTINES(6)
QZW_ENTRY_REQUEST_ROUTINES(8)
QZW_ENTRY_REQUEST_ROUTINES(11)
QZW_ENTRY_REQUEST_ROUTINES(12)
#undef QZW_ENTRY_REQUEST_ROUTINES

#define QZW_ENTRY_REPLY_ROUTINES(N)                                     \
  QZW_RECORD(QzGetEntry##N##Out, kGetEntryOut##N)                       \
  QZW_RECORD(QzGetMultipleEntries##N##Out, kGetMultipleOut##N)          \
  QZW_RECORD(QzCreateEntry##N##Out, kCreateOut##N)                      \
  QZW_RECORD(QzGetEntryStatistics##N##Out, kStatsOut##N)
QZW_ENTRY_REPLY_ROUTINES(6)
QZW_ENTRY_REPLY_ROUTINES(11)
QZW_ENTRY_REPLY_ROUTINES(12)
#undef QZW_ENTRY_REPLY_ROUTINES

QZW_RECORD(QzGetListEntry6In, kListIn6)
QZW_RECORD(QzGetListEntry8In, kListIn8)
QZW_RECORD(QzGetListEntry10In, kListIn10)
QZW_RECORD(QzGetListEntry11In, kListIn11)
QZW_RECORD(QzGetListEntry12In, kListIn12)
QZW_RECORD(QzGetListEntry6Out, kListOut6)
QZW_RECORD(QzGetListEntry8Out, kListOut8)
QZW_RECORD(QzGetListEntry11Out, kListOut11)
QZW_RECORD(QzGetListEntry12Out, kListOut12)
QZW_RECORD(QzGetListEntryWithFields6Out, kWithFieldsOut6)
QZW_RECORD(QzGetOneEntryWithFields14In, kOneIn14)
QZW_RECORD(QzGetOneEntryWithFields14Out, kOneOut14)
QZW_RECORD(QzGetEntryStatistics6In, kStatsIn6)
QZW_RECORD(QzGetEntryStatistics8In, kStatsIn8)
QZW_RECORD(QzGetEntryStatistics11In, kStatsIn11)
QZW_RECORD(QzGetEntryStatistics12In, kStatsIn12)
