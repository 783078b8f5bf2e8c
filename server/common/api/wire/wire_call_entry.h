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
#define QZW_ENTRY_REQUESTS(N, Control)                 \
  struct QzGetEntry##N##In {                           \
    Control control;                                   \
    char *schema;                                      \
    QzEntryIdList entryId;                             \
    QzInternalIdList idList;                           \
    uint32_t mask;                                     \
  };                                                   \
  struct QzGetMultipleEntries##N##In {                 \
    Control control;                                   \
    char *schema;                                      \
    QzEntryIdListList entryId;                         \
    QzInternalIdList idList;                           \
    uint32_t mask;                                     \
  };                                                   \
  struct QzGetEntryBLOB##N##In {                       \
    Control control;                                   \
    char *schema;                                      \
    QzEntryIdList entryId;                             \
    QzInternalId id;                                   \
  };                                                   \
  struct QzSetEntry##N##In {                           \
    Control control;                                   \
    char *schema;                                      \
    QzEntryIdList entryId;                             \
    QzFieldValueList fieldList;                        \
    QzTimestamp getTime;                               \
    uint32_t setOption;                                \
  };                                                   \
  struct QzCreateEntry##N##In {                        \
    Control control;                                   \
    char *schema;                                      \
    QzFieldValueList fieldList;                        \
  };                                                   \
  struct QzDeleteEntry##N##In {                        \
    Control control;                                   \
    char *schema;                                      \
    QzEntryIdList entryId;                             \
    uint32_t deleteOption;                             \
  };                                                   \
  struct QzMergeEntry##N##In {                         \
    Control control;                                   \
    char *schema;                                      \
    QzFieldValueList fieldList;                        \
    uint32_t mergeType;                                \
  };                                                   \
  QZW_XDR_DECL(QzGetEntry##N##In)                      \
  QZW_XDR_DECL(QzGetMultipleEntries##N##In)            \
  QZW_XDR_DECL(QzGetEntryBLOB##N##In)                  \
  QZW_XDR_DECL(QzSetEntry##N##In)                      \
  QZW_XDR_DECL(QzCreateEntry##N##In)                   \
  QZW_XDR_DECL(QzDeleteEntry##N##In)                   \
  QZW_XDR_DECL(QzMergeEntry##N##In)
/* Records: QzGetEntry6In QzGetMultipleEntries6In QzGetEntryBLOB6In QzSetEntry6In QzCreateEntry6In
 * QzDeleteEntry6In QzMergeEntry6In */
QZW_ENTRY_REQUESTS(6, QzControlStruct6)
/* Records: QzGetEntry8In QzGetMultipleEntries8In QzGetEntryBLOB8In QzSetEntry8In QzCreateEntry8In
 * QzDeleteEntry8In QzMergeEntry8In */
QZW_ENTRY_REQUESTS(8, QzControlStruct6)
/* Records: QzGetEntry11In QzGetMultipleEntries11In QzGetEntryBLOB11In QzSetEntry11In QzCreateEntry11In
 * QzDeleteEntry11In QzMergeEntry11In */
QZW_ENTRY_REQUESTS(11, QzControlStruct11)
/* Records: QzGetEntry12In QzGetMultipleEntries12In QzGetEntryBLOB12In QzSetEntry12In QzCreateEntry12In
 * QzDeleteEntry12In QzMergeEntry12In */
QZW_ENTRY_REQUESTS(12, QzControlStruct12)
#undef QZW_ENTRY_REQUESTS

#define QZW_ENTRY_REPLIES(N, Control)                  \
  struct QzGetEntry##N##Out {                          \
    Control control;                                   \
    QzFieldValueList fieldList;                        \
    QzStatusList6 status;                              \
  };                                                   \
  struct QzGetMultipleEntries##N##Out {                \
    Control control;                                   \
    QzBooleanList existList;                           \
    QzFieldValueListList fieldList;                    \
    int32_t totalSent;                                 \
    int32_t fieldPerEntry;                             \
    QzStatusList6 status;                              \
  };                                                   \
  struct QzCreateEntry##N##Out {                       \
    Control control;                                   \
    QzEntryIdType entryId;                             \
    QzStatusList6 status;                              \
  };                                                   \
  struct QzGetEntryStatistics##N##Out {                \
    Control control;                                   \
    QzStatisticsResultList results;                    \
    QzStatusList6 status;                              \
  };                                                   \
  QZW_XDR_DECL(QzGetEntry##N##Out)                     \
  QZW_XDR_DECL(QzGetMultipleEntries##N##Out)           \
  QZW_XDR_DECL(QzCreateEntry##N##Out)                  \
  QZW_XDR_DECL(QzGetEntryStatistics##N##Out)
/* Records: QzGetEntry6Out QzGetMultipleEntries6Out QzCreateEntry6Out QzGetEntryStatistics6Out */
QZW_ENTRY_REPLIES(6, QzControlStruct6)
/* Records: QzGetEntry11Out QzGetMultipleEntries11Out QzCreateEntry11Out QzGetEntryStatistics11Out */
QZW_ENTRY_REPLIES(11, QzControlStruct11)
/* Records: QzGetEntry12Out QzGetMultipleEntries12Out QzCreateEntry12Out QzGetEntryStatistics12Out */
QZW_ENTRY_REPLIES(12, QzControlStruct12)
#undef QZW_ENTRY_REPLIES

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
#define QZW_LISTENTRY_IN(N, Control)                   \
  struct QzGetListEntry##N##In {                       \
    Control control;                                   \
    char *schema;                                      \
    QzQualifierStruct8 qualifier;                      \
    QzEntryListFieldList getListFields;                \
    QzSortList sortList;                               \
    uint32_t firstRetrieve;                            \
    uint32_t maxRetrieve;                              \
    QzBoolean useLocale;                               \
    uint32_t mask;                                     \
  };                                                   \
  QZW_XDR_DECL(QzGetListEntry##N##In)
/* Records: QzGetListEntry10In */
QZW_LISTENTRY_IN(10, QzControlStruct6)
/* Records: QzGetListEntry11In */
QZW_LISTENTRY_IN(11, QzControlStruct11)
/* Records: QzGetListEntry12In */
QZW_LISTENTRY_IN(12, QzControlStruct12)
#undef QZW_LISTENTRY_IN
QZW_XDR_DECL(QzGetListEntry6In)
QZW_XDR_DECL(QzGetListEntry8In)

#define QZW_LISTENTRY_OUT(N, Control, List)            \
  struct QzGetListEntry##N##Out {                      \
    Control control;                                   \
    List entryList;                                    \
    uint32_t numMatches;                               \
    QzStatusList6 status;                              \
  };                                                   \
  QZW_XDR_DECL(QzGetListEntry##N##Out)
/* Records: QzGetListEntry6Out */
QZW_LISTENTRY_OUT(6, QzControlStruct6, QzEntryListList4)
/* Records: QzGetListEntry8Out */
QZW_LISTENTRY_OUT(8, QzControlStruct6, QzEntryListList8)
/* Records: QzGetListEntry11Out */
QZW_LISTENTRY_OUT(11, QzControlStruct11, QzEntryListList8)
/* Records: QzGetListEntry12Out */
QZW_LISTENTRY_OUT(12, QzControlStruct12, QzEntryListList8)
#undef QZW_LISTENTRY_OUT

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
#define QZW_STATS_IN(N, Control)                       \
  struct QzGetEntryStatistics##N##In {                 \
    Control control;                                   \
    char *schema;                                      \
    QzQualifierStruct8 qualifier;                      \
    QzFieldValueOrArithStruct8 target;                 \
    uint32_t statistic;                                \
    QzInternalIdList groupByList;                      \
  };                                                   \
  QZW_XDR_DECL(QzGetEntryStatistics##N##In)
/* Records: QzGetEntryStatistics8In */
QZW_STATS_IN(8, QzControlStruct6)
/* Records: QzGetEntryStatistics11In */
QZW_STATS_IN(11, QzControlStruct11)
/* Records: QzGetEntryStatistics12In */
QZW_STATS_IN(12, QzControlStruct12)
#undef QZW_STATS_IN
QZW_XDR_DECL(QzGetEntryStatistics6In)

#undef QZW_XDR_DECL

#endif
