/*
 * Entry-list, sort and statistics records on the wire: the columns of an
 * entry list, the entries a search returns (one id, or a list of id parts
 * for join forms), sort orders and the results of a statistics call.
 */
#ifndef QZ_WIRE_WIRE_ENTRYLIST_H
#define QZ_WIRE_WIRE_ENTRYLIST_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_qual.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

/* The separator is held inside the struct in 10 places, so setting it needs no allocation, unlike
   the descriptions below. */
struct QzEntryListFieldStruct {
  QzInternalId fieldId;
  uint32_t columnWidth;
  char separator[10];
};
QZW_LIST_TYPE(QzEntryListFieldList, QzEntryListFieldStruct);
QZW_LIST_TYPE(QzEntryListFieldListList, QzEntryListFieldList);

/* One id for each entry, held in the struct itself. shortDesc is a pointer, so copying the struct
   shares the text and does not duplicate it. */
struct QzEntryListStruct {
  QzEntryIdType entryId;
  char *shortDesc; /* at most 129 bytes */
};
/* The id is a list here, because an entry of a join form is named by the ids of the entries it is
   made of. */
struct QzEntryListStruct4 {
  QzEntryIdList entryId;
  char *shortDesc; /* at most 129 bytes */
};
/* Has the same members as QzEntryListStruct4. It is a separate type because its table allows a
   longer description, so moving an entry back to the older form has to allow for texts of 130 to
   255 bytes. */
struct QzEntryListStruct8 {
  QzEntryIdList entryId;
  char *shortDesc; /* at most 255 bytes */
};
QZW_LIST_TYPE(QzEntryListList, QzEntryListStruct);
QZW_LIST_TYPE(QzEntryListList4, QzEntryListStruct4);
QZW_LIST_TYPE(QzEntryListList8, QzEntryListStruct8);

/* One sort key. QzSortList puts keys in sequence, and QzSortListList holds several such sequences. */
struct QzSortStruct {
  QzInternalId fieldId;
  uint32_t sortOrder;
};
QZW_LIST_TYPE(QzSortList, QzSortStruct);
QZW_LIST_TYPE(QzSortListList, QzSortList);

/* One result together with the values that identify its group. */
struct QzStatisticsResultStruct {
  QzValueList groupByValues;
  QzValueStruct result;
};
QZW_LIST_TYPE(QzStatisticsResultList, QzStatisticsResultStruct);
/* What the number in operation means is not settled here; the record just carries it next to its
   operand. */
struct QzStatisticsStruct {
  uint32_t operation;
  QzFieldValueOrArithStruct operand;
};
QZW_LIST_TYPE(QzStatisticsList, QzStatisticsStruct);

/* The lists have functions of the same shape as the single records, so a list can itself be the
   element of another list, as in QzEntryListFieldListList. */
XdrBool xdr_QzEntryListFieldStruct(XdrStream *xdrs, QzEntryListFieldStruct *rec);
XdrBool xdr_QzEntryListFieldList(XdrStream *xdrs, QzEntryListFieldList *rec);
XdrBool xdr_QzEntryListFieldListList(XdrStream *xdrs, QzEntryListFieldListList *rec);
XdrBool xdr_QzEntryListStruct(XdrStream *xdrs, QzEntryListStruct *rec);
XdrBool xdr_QzEntryListStruct4(XdrStream *xdrs, QzEntryListStruct4 *rec);
XdrBool xdr_QzEntryListStruct8(XdrStream *xdrs, QzEntryListStruct8 *rec);
XdrBool xdr_QzEntryListList(XdrStream *xdrs, QzEntryListList *rec);
XdrBool xdr_QzEntryListList4(XdrStream *xdrs, QzEntryListList4 *rec);
XdrBool xdr_QzEntryListList8(XdrStream *xdrs, QzEntryListList8 *rec);
XdrBool xdr_QzSortStruct(XdrStream *xdrs, QzSortStruct *rec);
XdrBool xdr_QzSortList(XdrStream *xdrs, QzSortList *rec);
XdrBool xdr_QzSortListList(XdrStream *xdrs, QzSortListList *rec);
XdrBool xdr_QzStatisticsResultStruct(XdrStream *xdrs, QzStatisticsResultStruct *rec);
XdrBool xdr_QzStatisticsResultList(XdrStream *xdrs, QzStatisticsResultList *rec);
XdrBool xdr_QzStatisticsStruct(XdrStream *xdrs, QzStatisticsStruct *rec);
XdrBool xdr_QzStatisticsList(XdrStream *xdrs, QzStatisticsList *rec);

#endif
