/*
 * Call records of the entry procedures: get (1), set (2), create (3),
 * delete (4), search (5, 73), statistics (6), merge (37), several entries
 * by id (67), one attachment's contents (80) and the first match with its
 * fields (181), in the layouts of program versions 7 to 14. The number in
 * a record's name is the first version of its layout; layouts 6 and 8 share
 * the version-6 header and differ in the form name's bound (31 and 255).
 * The set and delete replies are the shared status-only replies, the reply
 * of 80 (and of 73 from version 10) the one-buffer reply (wire_call_shared.h).
 */
#ifndef QZ_WIRE_WIRE_CALL_ENTRY_H
#define QZ_WIRE_WIRE_CALL_ENTRY_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_entrylist.h"
#include "wire/wire_header.h"
#include "wire/wire_qual.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

#define QZW_XDR_DECL(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);

/* Requests whose members after the header are the same in layouts 6 to 12. */
struct QzGetEntry6In {
  QzControlStruct6 control;
  char *schema;
  QzEntryIdList entryId;
  QzInternalIdList idList;
  uint32_t mask;
};
struct QzGetMultipleEntries6In {
  QzControlStruct6 control;
  char *schema;
  QzEntryIdListList entryId;
  QzInternalIdList idList;
  uint32_t mask;
};
struct QzGetEntryBLOB6In {
  QzControlStruct6 control;
  char *schema;
  QzEntryIdList entryId;
  QzInternalId id;
};
struct QzSetEntry6In {
  QzControlStruct6 control;
  char *schema;
  QzEntryIdList entryId;
  QzFieldValueList fieldList;
  QzTimestamp getTime;
  uint32_t setOption;
};
struct QzCreateEntry6In {
  QzControlStruct6 control;
  char *schema;
  QzFieldValueList fieldList;
};
struct QzDeleteEntry6In {
  QzControlStruct6 control;
  char *schema;
  QzEntryIdList entryId;
  uint32_t deleteOption;
};
struct QzMergeEntry6In {
  QzControlStruct6 control;
  char *schema;
  QzFieldValueList fieldList;
  uint32_t mergeType;
};
QZW_XDR_DECL(QzGetEntry6In)
QZW_XDR_DECL(QzGetMultipleEntries6In)
QZW_XDR_DECL(QzGetEntryBLOB6In)
QZW_XDR_DECL(QzSetEntry6In)
QZW_XDR_DECL(QzCreateEntry6In)
QZW_XDR_DECL(QzDeleteEntry6In)
QZW_XDR_DECL(QzMergeEntry6In)
struct QzGetEntry8In {
  QzControlStruct6 control;
  char *schema;
  QzEntryIdList entryId;
  QzInternalIdList idList;
  uint32_t mask;
};
struct QzGetMultipleEntries8In {
  QzControlStruct6 control;
  char *schema;
  QzEntryIdListList entryId;
  QzInternalIdList idList;
  uint32_t mask;
};
struct QzGetEntryBLOB8In {
  QzControlStruct6 control;
  char *schema;
  QzEntryIdList entryId;
  QzInternalId id;
};
struct QzSetEntry8In {
  QzControlStruct6 control;
  char *schema;
  QzEntryIdList entryId;
  QzFieldValueList fieldList;
  QzTimestamp getTime;
  uint32_t setOption;
};
struct QzCreateEntry8In {
  QzControlStruct6 control;
  char *schema;
  QzFieldValueList fieldList;
};
struct QzDeleteEntry8In {
  QzControlStruct6 control;
  char *schema;
  QzEntryIdList entryId;
  uint32_t deleteOption;
};
struct QzMergeEntry8In {
  QzControlStruct6 control;
  char *schema;
  QzFieldValueList fieldList;
  uint32_t mergeType;
};
QZW_XDR_DECL(QzGetEntry8In)
QZW_XDR_DECL(QzGetMultipleEntries8In)
QZW_XDR_DECL(QzGetEntryBLOB8In)
QZW_XDR_DECL(QzSetEntry8In)
QZW_XDR_DECL(QzCreateEntry8In)
QZW_XDR_DECL(QzDeleteEntry8In)
QZW_XDR_DECL(QzMergeEntry8In)
struct QzGetEntry11In {
  QzControlStruct11 control;
  char *schema;
  QzEntryIdList entryId;
  QzInternalIdList idList;
  uint32_t mask;
};
struct QzGetMultipleEntries11In {
  QzControlStruct11 control;
  char *schema;
  QzEntryIdListList entryId;
  QzInternalIdList idList;
  uint32_t mask;
};
struct QzGetEntryBLOB11In {
  QzControlStruct11 control;
  char *schema;
  QzEntryIdList entryId;
  QzInternalId id;
};
struct QzSetEntry11In {
  QzControlStruct11 control;
  char *schema;
  QzEntryIdList entryId;
  QzFieldValueList fieldList;
  QzTimestamp getTime;
  uint32_t setOption;
};
struct QzCreateEntry11In {
  QzControlStruct11 control;
  char *schema;
  QzFieldValueList fieldList;
};
struct QzDeleteEntry11In {
  QzControlStruct11 control;
  char *schema;
  QzEntryIdList entryId;
  uint32_t deleteOption;
};
struct QzMergeEntry11In {
  QzControlStruct11 control;
  char *schema;
  QzFieldValueList fieldList;
  uint32_t mergeType;
};
QZW_XDR_DECL(QzGetEntry11In)
QZW_XDR_DECL(QzGetMultipleEntries11In)
QZW_XDR_DECL(QzGetEntryBLOB11In)
QZW_XDR_DECL(QzSetEntry11In)
QZW_XDR_DECL(QzCreateEntry11In)
QZW_XDR_DECL(QzDeleteEntry11In)
QZW_XDR_DECL(QzMergeEntry11In)
struct QzGetEntry12In {
  QzControlStruct12 control;
  char *schema;
  QzEntryIdList entryId;
  QzInternalIdList idList;
  uint32_t mask;
};
struct QzGetMultipleEntries12In {
  QzControlStruct12 control;
  char *schema;
  QzEntryIdListList entryId;
  QzInternalIdList idList;
  uint32_t mask;
};
struct QzGetEntryBLOB12In {
  QzControlStruct12 control;
  char *schema;
  QzEntryIdList entryId;
  QzInternalId id;
};
struct QzSetEntry12In {
  QzControlStruct12 control;
  char *schema;
  QzEntryIdList entryId;
  QzFieldValueList fieldList;
  QzTimestamp getTime;
  uint32_t setOption;
};
struct QzCreateEntry12In {
  QzControlStruct12 control;
  char *schema;
  QzFieldValueList fieldList;
};
struct QzDeleteEntry12In {
  QzControlStruct12 control;
  char *schema;
  QzEntryIdList entryId;
  uint32_t deleteOption;
};
struct QzMergeEntry12In {
  QzControlStruct12 control;
  char *schema;
  QzFieldValueList fieldList;
  uint32_t mergeType;
};
QZW_XDR_DECL(QzGetEntry12In)
QZW_XDR_DECL(QzGetMultipleEntries12In)
QZW_XDR_DECL(QzGetEntryBLOB12In)
QZW_XDR_DECL(QzSetEntry12In)
QZW_XDR_DECL(QzCreateEntry12In)
QZW_XDR_DECL(QzDeleteEntry12In)
QZW_XDR_DECL(QzMergeEntry12In)

struct QzGetEntry6Out {
  QzControlStruct6 control;
  QzFieldValueList fieldList;
  QzStatusList6 status;
};
struct QzGetMultipleEntries6Out {
  QzControlStruct6 control;
  QzBooleanList existList;
  QzFieldValueListList fieldList;
  int32_t totalSent;
  int32_t fieldPerEntry;
  QzStatusList6 status;
};
struct QzCreateEntry6Out {
  QzControlStruct6 control;
  QzEntryIdType entryId;
  QzStatusList6 status;
};
struct QzGetEntryStatistics6Out {
  QzControlStruct6 control;
  QzStatisticsResultList results;
  QzStatusList6 status;
};
QZW_XDR_DECL(QzGetEntry6Out)
QZW_XDR_DECL(QzGetMultipleEntries6Out)
QZW_XDR_DECL(QzCreateEntry6Out)
QZW_XDR_DECL(QzGetEntryStatistics6Out)
struct QzGetEntry11Out {
  QzControlStruct11 control;
  QzFieldValueList fieldList;
  QzStatusList6 status;
};
struct QzGetMultipleEntries11Out {
  QzControlStruct11 control;
  QzBooleanList existList;
  QzFieldValueListList fieldList;
  int32_t totalSent;
  int32_t fieldPerEntry;
  QzStatusList6 status;
};
struct QzCreateEntry11Out {
  QzControlStruct11 control;
  QzEntryIdType entryId;
  QzStatusList6 status;
};
struct QzGetEntryStatistics11Out {
  QzControlStruct11 control;
  QzStatisticsResultList results;
  QzStatusList6 status;
};
QZW_XDR_DECL(QzGetEntry11Out)
QZW_XDR_DECL(QzGetMultipleEntries11Out)
QZW_XDR_DECL(QzCreateEntry11Out)
QZW_XDR_DECL(QzGetEntryStatistics11Out)
struct QzGetEntry12Out {
  QzControlStruct12 control;
  QzFieldValueList fieldList;
  QzStatusList6 status;
};
struct QzGetMultipleEntries12Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzFieldValueListList fieldList;
  int32_t totalSent;
  int32_t fieldPerEntry;
  QzStatusList6 status;
};
struct QzCreateEntry12Out {
  QzControlStruct12 control;
  QzEntryIdType entryId;
  QzStatusList6 status;
};
struct QzGetEntryStatistics12Out {
  QzControlStruct12 control;
  QzStatisticsResultList results;
  QzStatusList6 status;
};
QZW_XDR_DECL(QzGetEntry12Out)
QZW_XDR_DECL(QzGetMultipleEntries12Out)
QZW_XDR_DECL(QzCreateEntry12Out)
QZW_XDR_DECL(QzGetEntryStatistics12Out)

/* Search (5 and 73). */
struct QzGetListEntry6In {
  QzControlStruct6 control;
  char *schema;
  QzQualifierStruct qualifier;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  uint32_t firstRetrieve;
  uint32_t maxRetrieve;
};
struct QzGetListEntry8In {
  QzControlStruct6 control;
  char *schema;
  QzQualifierStruct8 qualifier;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  uint32_t firstRetrieve;
  uint32_t maxRetrieve;
  uint32_t mask;
};
struct QzGetListEntry10In {
  QzControlStruct6 control;
  char *schema;
  QzQualifierStruct8 qualifier;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  uint32_t firstRetrieve;
  uint32_t maxRetrieve;
  QzBoolean useLocale;
  uint32_t mask;
};
QZW_XDR_DECL(QzGetListEntry10In)
struct QzGetListEntry11In {
  QzControlStruct11 control;
  char *schema;
  QzQualifierStruct8 qualifier;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  uint32_t firstRetrieve;
  uint32_t maxRetrieve;
  QzBoolean useLocale;
  uint32_t mask;
};
QZW_XDR_DECL(QzGetListEntry11In)
struct QzGetListEntry12In {
  QzControlStruct12 control;
  char *schema;
  QzQualifierStruct8 qualifier;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  uint32_t firstRetrieve;
  uint32_t maxRetrieve;
  QzBoolean useLocale;
  uint32_t mask;
};
QZW_XDR_DECL(QzGetListEntry12In)
QZW_XDR_DECL(QzGetListEntry6In)
QZW_XDR_DECL(QzGetListEntry8In)

struct QzGetListEntry6Out {
  QzControlStruct6 control;
  QzEntryListList4 entryList;
  uint32_t numMatches;
  QzStatusList6 status;
};
QZW_XDR_DECL(QzGetListEntry6Out)
struct QzGetListEntry8Out {
  QzControlStruct6 control;
  QzEntryListList8 entryList;
  uint32_t numMatches;
  QzStatusList6 status;
};
QZW_XDR_DECL(QzGetListEntry8Out)
struct QzGetListEntry11Out {
  QzControlStruct11 control;
  QzEntryListList8 entryList;
  uint32_t numMatches;
  QzStatusList6 status;
};
QZW_XDR_DECL(QzGetListEntry11Out)
struct QzGetListEntry12Out {
  QzControlStruct12 control;
  QzEntryListList8 entryList;
  uint32_t numMatches;
  QzStatusList6 status;
};
QZW_XDR_DECL(QzGetListEntry12Out)

struct QzGetListEntryWithFields6Out {
  QzControlStruct6 control;
  QzEntryListFieldValueList6 entryList;
  uint32_t numMatches;
  int32_t totalSent;
  int32_t fieldPerEntry;
  QzStatusList6 status;
};
QZW_XDR_DECL(QzGetListEntryWithFields6Out)

/* First match with its fields (181, version 14 only). */
struct QzGetOneEntryWithFields14In {
  QzControlStruct12 control;
  char *schema;
  QzQualifierStruct8 qualifier;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  QzBoolean useLocale;
  uint32_t mask;
};
struct QzGetOneEntryWithFields14Out {
  QzControlStruct12 control;
  QzEntryListFieldValueList6 entryList;
  uint32_t numMatches;
  QzStatusList6 status;
};
QZW_XDR_DECL(QzGetOneEntryWithFields14In)
QZW_XDR_DECL(QzGetOneEntryWithFields14Out)

/* Statistics (6). */
struct QzGetEntryStatistics6In {
  QzControlStruct6 control;
  char *schema;
  QzQualifierStruct qualifier;
  QzFieldValueOrArithStruct target;
  uint32_t statistic;
  QzInternalIdList groupByList;
};
struct QzGetEntryStatistics8In {
  QzControlStruct6 control;
  char *schema;
  QzQualifierStruct8 qualifier;
  QzFieldValueOrArithStruct8 target;
  uint32_t statistic;
  QzInternalIdList groupByList;
};
QZW_XDR_DECL(QzGetEntryStatistics8In)
struct QzGetEntryStatistics11In {
  QzControlStruct11 control;
  char *schema;
  QzQualifierStruct8 qualifier;
  QzFieldValueOrArithStruct8 target;
  uint32_t statistic;
  QzInternalIdList groupByList;
};
QZW_XDR_DECL(QzGetEntryStatistics11In)
struct QzGetEntryStatistics12In {
  QzControlStruct12 control;
  char *schema;
  QzQualifierStruct8 qualifier;
  QzFieldValueOrArithStruct8 target;
  uint32_t statistic;
  QzInternalIdList groupByList;
};
QZW_XDR_DECL(QzGetEntryStatistics12In)
QZW_XDR_DECL(QzGetEntryStatistics6In)

#undef QZW_XDR_DECL

#endif
