/*
 * Call records of the entry procedures in the layouts before program
 * version 7: the first layout (no stub carries it) and layouts 2 to 5
 * (carried only by the stubs of versions 2 to 6). They sit behind the
 * first two request headers and carry the first-layout status list; up to
 * layout 2 an entry id travels as one string of at most 16 bytes, from
 * layout 4 as the list of its parts.
 */
#ifndef QZ_WIRE_WIRE_CALL_ENTRY_OLD_H
#define QZ_WIRE_WIRE_CALL_ENTRY_OLD_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_entrylist.h"
#include "wire/wire_header.h"
#include "wire/wire_qual.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

/* ---- get one entry ---- */
#define QZW_GET_ENTRY_IN(T, Ctl, IdT) \
  struct T {                          \
    Ctl control;                      \
    char *schema;                     \
    IdT entryId;                      \
    QzInternalIdList idList;          \
    uint32_t mask;                    \
  }
QZW_GET_ENTRY_IN(QzGetEntryIn, QzControlStruct, char *);
QZW_GET_ENTRY_IN(QzGetEntry2In, QzControlStruct2, char *);
QZW_GET_ENTRY_IN(QzGetEntry4In, QzControlStruct2, QzEntryIdList);
#undef QZW_GET_ENTRY_IN

#define QZW_GET_ENTRY_OUT(T, Ctl) \
  struct T {                      \
    Ctl control;                  \
    QzFieldValueList fieldList;   \
    QzStatusList status;          \
  }
QZW_GET_ENTRY_OUT(QzGetEntryOut, QzControlStruct);
QZW_GET_ENTRY_OUT(QzGetEntry2Out, QzControlStruct2);
#undef QZW_GET_ENTRY_OUT

/* ---- several entries by id ---- */
struct QzGetMultipleEntries5In {
  QzControlStruct2 control;
  char *schema;
  QzEntryIdListList entryId;
  QzInternalIdList idList;
  uint32_t mask;
};
struct QzGetMultipleEntries5Out {
  QzControlStruct2 control;
  QzBooleanList existList;
  QzFieldValueListList fieldList;
  int32_t totalSent;
  int32_t fieldPerEntry;
  QzStatusList status;
};

/* ---- set, create, delete and merge one entry ---- */
#define QZW_SET_ENTRY_IN(T, Ctl) \
  struct T {                     \
    Ctl control;                 \
    char *schema;                \
    char *entryId;               \
    QzFieldValueList fieldList;  \
    QzTimestamp getTime;         \
  }
QZW_SET_ENTRY_IN(QzSetEntryIn, QzControlStruct);
QZW_SET_ENTRY_IN(QzSetEntry2In, QzControlStruct2);
#undef QZW_SET_ENTRY_IN
struct QzSetEntry4In {
  QzControlStruct2 control;
  char *schema;
  QzEntryIdList entryId;
  QzFieldValueList fieldList;
  QzTimestamp getTime;
  uint32_t setOption;
};

#define QZW_CREATE_ENTRY_IN(T, Ctl) \
  struct T {                        \
    Ctl control;                    \
    char *schema;                   \
    QzFieldValueList fieldList;     \
  }
QZW_CREATE_ENTRY_IN(QzCreateEntryIn, QzControlStruct);
QZW_CREATE_ENTRY_IN(QzCreateEntry2In, QzControlStruct2);
#undef QZW_CREATE_ENTRY_IN

#define QZW_CREATE_ENTRY_OUT(T, Ctl) \
  struct T {                         \
    Ctl control;                     \
    QzEntryIdType entryId;           \
    QzStatusList status;             \
  }
QZW_CREATE_ENTRY_OUT(QzCreateEntryOut, QzControlStruct);
QZW_CREATE_ENTRY_OUT(QzCreateEntry2Out, QzControlStruct2);
#undef QZW_CREATE_ENTRY_OUT

#define QZW_DELETE_ENTRY_IN(T, Ctl) \
  struct T {                        \
    Ctl control;                    \
    char *schema;                   \
    char *entryId;                  \
  }
QZW_DELETE_ENTRY_IN(QzDeleteEntryIn, QzControlStruct);
QZW_DELETE_ENTRY_IN(QzDeleteEntry2In, QzControlStruct2);
#undef QZW_DELETE_ENTRY_IN
struct QzDeleteEntry4In {
  QzControlStruct2 control;
  char *schema;
  QzEntryIdList entryId;
  uint32_t deleteOption;
};

/* mergeType: a 4-byte boolean in the first layout, a QzBoolean in layout
 * 2, the option 1 to 4 from layout 4. */
#define QZW_MERGE_ENTRY_IN(T, Ctl, MergeT) \
  struct T {                               \
    Ctl control;                           \
    char *schema;                          \
    QzFieldValueList fieldList;            \
    MergeT mergeType;                      \
  }
QZW_MERGE_ENTRY_IN(QzMergeEntryIn, QzControlStruct, int32_t);
QZW_MERGE_ENTRY_IN(QzMergeEntry2In, QzControlStruct2, QzBoolean);
QZW_MERGE_ENTRY_IN(QzMergeEntry4In, QzControlStruct2, uint32_t);
#undef QZW_MERGE_ENTRY_IN

/* ---- search a form ---- */
struct QzGetListEntryIn {
  QzControlStruct control;
  char *schema;
  QzQualifierStruct qualifier;
  QzSortList sortList;
};
struct QzGetListEntry2In {
  QzControlStruct2 control;
  char *schema;
  QzQualifierStruct qualifier;
  QzSortList sortList;
  uint32_t firstRetrieve;
  uint32_t maxRetrieve;
};
struct QzGetListEntry4In {
  QzControlStruct2 control;
  char *schema;
  QzQualifierStruct qualifier;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  uint32_t firstRetrieve;
  uint32_t maxRetrieve;
};
struct QzGetListEntryOut {
  QzControlStruct control;
  QzEntryListList entryList;
  QzStatusList status;
};
#define QZW_LIST_ENTRY_OUT(T, ListT) \
  struct T {                         \
    QzControlStruct2 control;        \
    ListT entryList;                 \
    uint32_t numMatches;             \
    QzStatusList status;             \
  }
QZW_LIST_ENTRY_OUT(QzGetListEntry2Out, QzEntryListList);
QZW_LIST_ENTRY_OUT(QzGetListEntry4Out, QzEntryListList4);
#undef QZW_LIST_ENTRY_OUT

/* ---- entry statistics ---- */
#define QZW_STATS_BY_ID_IN(T, Ctl)  \
  struct T {                        \
    Ctl control;                    \
    char *schema;                   \
    QzEntryIdList entryId;          \
    QzStatisticsList statistics;    \
  }
QZW_STATS_BY_ID_IN(QzGetEntryStatisticsIn, QzControlStruct);
QZW_STATS_BY_ID_IN(QzGetEntryStatistics2In, QzControlStruct2);
#undef QZW_STATS_BY_ID_IN
struct QzGetEntryStatistics3In {
  QzControlStruct2 control;
  char *schema;
  QzQualifierStruct qualifier;
  QzFieldValueOrArithStruct target;
  uint32_t statistic;
};
struct QzGetEntryStatistics4In {
  QzControlStruct2 control;
  char *schema;
  QzQualifierStruct qualifier;
  QzFieldValueOrArithStruct target;
  uint32_t statistic;
  QzInternalIdList groupByList;
};
#define QZW_STATS_OUT(T, Ctl, ResultT) \
  struct T {                           \
    Ctl control;                       \
    ResultT results;                   \
    QzStatusList status;               \
  }
QZW_STATS_OUT(QzGetEntryStatisticsOut, QzControlStruct, QzValueList);
QZW_STATS_OUT(QzGetEntryStatistics2Out, QzControlStruct2, QzValueList);
QZW_STATS_OUT(QzGetEntryStatistics4Out, QzControlStruct2, QzStatisticsResultList);
#undef QZW_STATS_OUT

/* ---- shared replies ---- */
#define QZW_STATUS_ONLY_OUT(T, Ctl) \
  struct T {                        \
    Ctl control;                    \
    QzStatusList status;            \
  }
QZW_STATUS_ONLY_OUT(QzStatusOnlyOut, QzControlStruct);
QZW_STATUS_ONLY_OUT(QzStatusOnly2Out, QzControlStruct2);
#undef QZW_STATUS_ONLY_OUT
#define QZW_STATUS_BUFFER_OUT(T, Ctl) \
  struct T {                          \
    Ctl control;                      \
    uint32_t outputBuf_len;           \
    char *outputBuf_val;              \
    QzStatusList status;              \
  }
QZW_STATUS_BUFFER_OUT(QzStatusBufferOut, QzControlStruct);
QZW_STATUS_BUFFER_OUT(QzStatusBuffer2Out, QzControlStruct2);
#undef QZW_STATUS_BUFFER_OUT

/* Every record of this file; X(T) is applied to each. */
#define QZW_ENTRY_OLD_CALL_RECORDS(X)                                                                         \
  X(QzGetEntryIn) X(QzGetEntry2In) X(QzGetEntry4In) X(QzGetEntryOut) X(QzGetEntry2Out)                       \
  X(QzGetMultipleEntries5In) X(QzGetMultipleEntries5Out)                                                     \
  X(QzSetEntryIn) X(QzSetEntry2In) X(QzSetEntry4In)                                                          \
  X(QzCreateEntryIn) X(QzCreateEntry2In) X(QzCreateEntryOut) X(QzCreateEntry2Out)                            \
  X(QzDeleteEntryIn) X(QzDeleteEntry2In) X(QzDeleteEntry4In)                                                 \
  X(QzMergeEntryIn) X(QzMergeEntry2In) X(QzMergeEntry4In)                                                    \
  X(QzGetListEntryIn) X(QzGetListEntry2In) X(QzGetListEntry4In)                                              \
  X(QzGetListEntryOut) X(QzGetListEntry2Out) X(QzGetListEntry4Out)                                           \
  X(QzGetEntryStatisticsIn) X(QzGetEntryStatistics2In) X(QzGetEntryStatistics3In) X(QzGetEntryStatistics4In) \
  X(QzGetEntryStatisticsOut) X(QzGetEntryStatistics2Out) X(QzGetEntryStatistics4Out)                         \
  X(QzStatusOnlyOut) X(QzStatusOnly2Out) X(QzStatusBufferOut) X(QzStatusBuffer2Out)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_ENTRY_OLD_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
RecordSet EntryOldCallRecords();
}  // namespace qz::wire

#endif
