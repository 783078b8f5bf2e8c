/*
 * Field limits on the wire: the limit union of a field's data type in each
 * layout (none, 2, 3, 7, 8, 10, 12, 14), its lists, and the limit records it
 * selects (numbers, texts, selections, attachments, currencies, dates,
 * tables and columns, views and display fields).
 */
#ifndef QZ_WIRE_WIRE_LIMIT_H
#define QZ_WIRE_WIRE_LIMIT_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_qual.h"
#include "wire/wire_scalar.h"

/* Holds the memory form of field limits. The small limit structs come first, because the
   field-limit unions embed them by value; each union struct pairs a data type with one such
   record, and list types hold arrays of them. A caller sets or reads the data type before touching
   the union, since the type alone tells which member is in use. Each struct has an xdr_ function
   taking a stream and a record, and field names, types and order must agree with the member tables
   in wire_limit.cpp. */
struct QzIntegerLimitsStruct {
  int32_t rangeLow;
  int32_t rangeHigh;
};
struct QzRealLimitsStruct {
  double rangeLow;
  double rangeHigh;
};
/* The real limit from layout 2 on; the first layout has no precision to carry. */
struct QzRealLimitsStruct2 {
  double rangeLow;
  double rangeHigh;
  int32_t precision;
};
struct QzCharLimitsStruct {
  uint32_t maxLength;
  /* Points to text outside the struct, so copying the struct copies the pointer and not the
     pattern. */
  char *pattern; /* at most 256 bytes, as in every layout */
};
/* Adds the menu style, match operation and menu name between the length and the pattern, so it
   does not begin with a complete QzCharLimitsStruct. */
struct QzCharLimitsStruct2 {
  uint32_t maxLength;
  uint32_t menuStyle;
  uint32_t qbeMatchOperation;
  QzNameType charMenu;
  char *pattern;
};
struct QzCharLimitsStruct3 {
  uint32_t maxLength;
  uint32_t menuStyle;
  uint32_t qbeMatchOperation;
  QzNameType charMenu;
  char *pattern;
  uint32_t fullTextOptions;
};
/* Same fields as layout 3 but for the type of charMenu. That moves the fields after it, so a
   pointer to one struct must not be used as a pointer to the other. */
struct QzCharLimitsStruct8 {
  uint32_t maxLength;
  uint32_t menuStyle;
  uint32_t qbeMatchOperation;
  QzNameType8 charMenu;
  char *pattern;
  uint32_t fullTextOptions;
};
/* Used by the layout 14 union alone; layouts 8, 10 and 12 share QzCharLimitsStruct8. */
struct QzCharLimitsStruct14 {
  uint32_t maxLength;
  uint32_t menuStyle;
  uint32_t qbeMatchOperation;
  QzNameType8 charMenu;
  char *pattern;
  uint32_t fullTextOptions;
  uint32_t lengthUnits;   /* 0 bytes, 1 characters */
  uint32_t storageOption; /* 0 default, 1 in the row, 2 outside it */
};
/* Takes part from layout 3 on. In the two earlier layouts a diary field sends its data type and no
   record. */
struct QzDiaryLimitsStruct {
  uint32_t fullTextOptions;
};
struct QzDecimalLimitsStruct6 {
  /* Bounds are kept as text, so they do not pass through a double and its rounding. */
  char *rangeLow;
  char *rangeHigh;
  int32_t precision;
};
struct QzAttachLimitsStruct6 {
  uint32_t maxSize;
  uint32_t attachType;
};
/* Layouts 12 and 14 use this record, and layouts 3 to 10 the one before it. */
struct QzAttachLimitsStruct12 {
  uint32_t maxSize;
  uint32_t attachType;
  uint32_t fullTextOptions;
};
struct QzCurrencyDetailStruct {
  QzCurrencyCodeType currencyCode;
  int32_t precision;
};
QZW_LIST_TYPE(QzCurrencyDetailList, QzCurrencyDetailStruct);
struct QzCurrencyLimitsStruct {
  char *rangeLow;
  char *rangeHigh;
  int32_t precision;
  /* Both lists have the same element type, each element giving a currency code and its own
     precision, separate from the precision above. */
  QzCurrencyDetailList functionalCurrencies;
  QzCurrencyDetailList allowableCurrencies;
};
struct QzDateLimitsStruct {
  int32_t minDate;
  int32_t maxDate;
};
struct QzViewLimits {
  uint32_t maxLength;
};
struct QzDisplayLimits {
  uint32_t maxLength;
};
/* The display limit of layout 14; the view limit has no counterpart and keeps its single length. */
struct QzDisplayLimits14 {
  uint32_t maxLength;
  uint32_t lengthUnits;
};

/* Pairs a name with an explicit number, so the items of a custom list need not be numbered by
   their position. */
struct QzEnumItemStruct {
  QzNameType8 itemName;
  uint32_t itemNumber;
};
QZW_LIST_TYPE(QzEnumItemList, QzEnumItemStruct);
struct QzEnumQueryStruct {
  QzNameType8 schema;
  QzServerNameType server;
  /* Optional: a null pointer means that the query has no qualifier. */
  QzQualifierStruct8 *qualifier;
  QzInternalId nameField;
  QzInternalId numberField;
};
/* The selection and bitmask limit from layout 8 on, in place of the bare QzNameList of earlier
   layouts. */
struct QzEnumLimitsStruct {
  /* Must be set before the record is encoded or freed, because it decides which union member is
     followed. */
  uint32_t listStyle; /* 1 names, 2 custom items, 3 query */
  union {
    QzNameList8 regularList;
    QzEnumItemList customList;
    QzEnumQueryStruct queryList;
  } QzEnumLimitsStruct_u;
};

struct QzTableLimitsStruct6 {
  uint32_t numColumns;
  QzQualifierStruct qualifier;
  uint32_t maxRetrieve;
  QzNameType schema;
  QzNameType server;
};
/* Differs from layout 6 only in the type of server. */
struct QzTableLimitsStruct7 {
  uint32_t numColumns;
  QzQualifierStruct qualifier;
  uint32_t maxRetrieve;
  QzNameType schema;
  QzServerNameType server;
};
/* Differs from layout 7 in the types of the qualifier and the schema. */
struct QzTableLimitsStruct8 {
  uint32_t numColumns;
  QzQualifierStruct8 qualifier;
  uint32_t maxRetrieve;
  QzNameType8 schema;
  QzServerNameType server;
};
/* Extends layout 8 with a sample schema and server, and serves layouts 10, 12 and 14. */
struct QzTableLimitsStruct10 {
  uint32_t numColumns;
  QzQualifierStruct8 qualifier;
  uint32_t maxRetrieve;
  QzNameType8 schema;
  QzServerNameType server;
  QzNameType8 sampleSchema;
  QzServerNameType sampleServer;
};
struct QzColumnLimitsStruct6 {
  QzInternalId parent;
  QzInternalId dataField;
  uint32_t dataSource;
};
/* Serves layout 8 and those after it; the column length is its one addition. */
struct QzColumnLimitsStruct8 {
  QzInternalId parent;
  QzInternalId dataField;
  uint32_t dataSource;
  uint32_t colLength;
};

/* The limit union of each layout, with the arm types that differ by layout. */
struct QzFieldLimitStruct {
  /* Selects the union member: 2 intLimits, 3 realLimits, 4 charLimits, 6 enumLimits. Types 0 and 7
     are valid but carry no record, so the union is not filled for them. */
  uint32_t dataType;
  /* A member here does not mean that the layout accepts its data type. The first layout lists
     currencyLimits and maskLimits, for example, yet the matrix in wire_limit.cpp rejects types 12
     and 8 in its column. */
  union {
    QzIntegerLimitsStruct intLimits;
    QzRealLimitsStruct realLimits;
    QzCharLimitsStruct charLimits;
    QzDiaryLimitsStruct diaryLimits;
    QzNameList enumLimits;
    QzNameList maskLimits;
    QzDecimalLimitsStruct6 decimalLimits;
    QzAttachLimitsStruct6 attachLimits;
    QzCurrencyLimitsStruct currencyLimits;
    QzDateLimitsStruct dateLimits;
    QzTableLimitsStruct6 tableLimits;
    QzColumnLimitsStruct6 columnLimits;
    QzViewLimits viewLimits;
    QzDisplayLimits displayLimits;
  } QzFieldLimitStruct_u;
};
XdrBool xdr_QzFieldLimitStruct(XdrStream *xdrs, QzFieldLimitStruct *rec);
/* Moves reals and characters to their second records and begins to accept the bitmask type. */
struct QzFieldLimitStruct2 {
  uint32_t dataType;
  union {
    QzIntegerLimitsStruct intLimits;
    QzRealLimitsStruct2 realLimits;
    QzCharLimitsStruct2 charLimits;
    QzDiaryLimitsStruct diaryLimits;
    /* Data types 6 and 8 have separate members of the same type; read the one that matches
       dataType. */
    QzNameList enumLimits;
    QzNameList maskLimits;
    QzDecimalLimitsStruct6 decimalLimits;
    QzAttachLimitsStruct6 attachLimits;
    QzCurrencyLimitsStruct currencyLimits;
    QzDateLimitsStruct dateLimits;
    QzTableLimitsStruct6 tableLimits;
    QzColumnLimitsStruct6 columnLimits;
    QzViewLimits viewLimits;
    QzDisplayLimits displayLimits;
  } QzFieldLimitStruct2_u;
};
XdrBool xdr_QzFieldLimitStruct2(XdrStream *xdrs, QzFieldLimitStruct2 *rec);
/* Begins to accept bytes, decimals, attachments, tables and columns, and gives diary fields a
   record. The bytes type has no union member because nothing follows it. */
struct QzFieldLimitStruct3 {
  uint32_t dataType;
  union {
    QzIntegerLimitsStruct intLimits;
    QzRealLimitsStruct2 realLimits;
    QzCharLimitsStruct3 charLimits;
    QzDiaryLimitsStruct diaryLimits;
    QzNameList enumLimits;
    QzNameList maskLimits;
    QzDecimalLimitsStruct6 decimalLimits;
    QzAttachLimitsStruct6 attachLimits;
    QzCurrencyLimitsStruct currencyLimits;
    QzDateLimitsStruct dateLimits;
    QzTableLimitsStruct6 tableLimits;
    QzColumnLimitsStruct6 columnLimits;
    QzViewLimits viewLimits;
    QzDisplayLimits displayLimits;
  } QzFieldLimitStruct3_u;
};
XdrBool xdr_QzFieldLimitStruct3(XdrStream *xdrs, QzFieldLimitStruct3 *rec);
/* Only the table limit changes from layout 3, to the record with the wider-ranging
   QzServerNameType. */
struct QzFieldLimitStruct7 {
  uint32_t dataType;
  union {
    QzIntegerLimitsStruct intLimits;
    QzRealLimitsStruct2 realLimits;
    QzCharLimitsStruct3 charLimits;
    QzDiaryLimitsStruct diaryLimits;
    QzNameList enumLimits;
    QzNameList maskLimits;
    QzDecimalLimitsStruct6 decimalLimits;
    QzAttachLimitsStruct6 attachLimits;
    QzCurrencyLimitsStruct currencyLimits;
    QzDateLimitsStruct dateLimits;
    QzTableLimitsStruct7 tableLimits;
    QzColumnLimitsStruct6 columnLimits;
    QzViewLimits viewLimits;
    QzDisplayLimits displayLimits;
  } QzFieldLimitStruct7_u;
};
XdrBool xdr_QzFieldLimitStruct7(XdrStream *xdrs, QzFieldLimitStruct7 *rec);
/* Begins to accept currencies, dates, views and display fields. Characters, tables and columns
   take their version 8 records. */
struct QzFieldLimitStruct8 {
  uint32_t dataType;
  union {
    QzIntegerLimitsStruct intLimits;
    QzRealLimitsStruct2 realLimits;
    QzCharLimitsStruct8 charLimits;
    QzDiaryLimitsStruct diaryLimits;
    /* Here the selection is itself a union, so a reader checks dataType and then listStyle before
       using a list. */
    QzEnumLimitsStruct enumLimits;
    QzEnumLimitsStruct maskLimits;
    QzDecimalLimitsStruct6 decimalLimits;
    QzAttachLimitsStruct6 attachLimits;
    QzCurrencyLimitsStruct currencyLimits;
    QzDateLimitsStruct dateLimits;
    QzTableLimitsStruct8 tableLimits;
    QzColumnLimitsStruct8 columnLimits;
    QzViewLimits viewLimits;
    QzDisplayLimits displayLimits;
  } QzFieldLimitStruct8_u;
};
XdrBool xdr_QzFieldLimitStruct8(XdrStream *xdrs, QzFieldLimitStruct8 *rec);
/* Only the table limit changes from layout 8, adding the sample schema and server. */
struct QzFieldLimitStruct10 {
  uint32_t dataType;
  union {
    QzIntegerLimitsStruct intLimits;
    QzRealLimitsStruct2 realLimits;
    QzCharLimitsStruct8 charLimits;
    QzDiaryLimitsStruct diaryLimits;
    QzEnumLimitsStruct enumLimits;
    QzEnumLimitsStruct maskLimits;
    QzDecimalLimitsStruct6 decimalLimits;
    QzAttachLimitsStruct6 attachLimits;
    QzCurrencyLimitsStruct currencyLimits;
    QzDateLimitsStruct dateLimits;
    QzTableLimitsStruct10 tableLimits;
    QzColumnLimitsStruct8 columnLimits;
    QzViewLimits viewLimits;
    QzDisplayLimits displayLimits;
  } QzFieldLimitStruct10_u;
};
XdrBool xdr_QzFieldLimitStruct10(XdrStream *xdrs, QzFieldLimitStruct10 *rec);
/* Only the attachment limit changes from layout 10, adding the full-text options. */
struct QzFieldLimitStruct12 {
  uint32_t dataType;
  union {
    QzIntegerLimitsStruct intLimits;
    QzRealLimitsStruct2 realLimits;
    QzCharLimitsStruct8 charLimits;
    QzDiaryLimitsStruct diaryLimits;
    QzEnumLimitsStruct enumLimits;
    QzEnumLimitsStruct maskLimits;
    QzDecimalLimitsStruct6 decimalLimits;
    QzAttachLimitsStruct12 attachLimits;
    QzCurrencyLimitsStruct currencyLimits;
    QzDateLimitsStruct dateLimits;
    QzTableLimitsStruct10 tableLimits;
    QzColumnLimitsStruct8 columnLimits;
    QzViewLimits viewLimits;
    QzDisplayLimits displayLimits;
  } QzFieldLimitStruct12_u;
};
XdrBool xdr_QzFieldLimitStruct12(XdrStream *xdrs, QzFieldLimitStruct12 *rec);
/* Characters and display fields change from layout 12; the other members keep their types. */
struct QzFieldLimitStruct14 {
  uint32_t dataType;
  union {
    QzIntegerLimitsStruct intLimits;
    QzRealLimitsStruct2 realLimits;
    QzCharLimitsStruct14 charLimits;
    QzDiaryLimitsStruct diaryLimits;
    QzEnumLimitsStruct enumLimits;
    QzEnumLimitsStruct maskLimits;
    QzDecimalLimitsStruct6 decimalLimits;
    QzAttachLimitsStruct12 attachLimits;
    QzCurrencyLimitsStruct currencyLimits;
    QzDateLimitsStruct dateLimits;
    QzTableLimitsStruct10 tableLimits;
    QzColumnLimitsStruct8 columnLimits;
    QzViewLimits viewLimits;
    QzDisplayLimits14 displayLimits;
  } QzFieldLimitStruct14_u;
};
XdrBool xdr_QzFieldLimitStruct14(XdrStream *xdrs, QzFieldLimitStruct14 *rec);

/* One limit per field; the unsuffixed list holds version-7 limits. */
QZW_LIST_TYPE(QzFieldLimitList, QzFieldLimitStruct7);
/* From here on the list's suffix equals that of its elements. LayoutFor gives this list to
   versions 8 and 9, and the next one to versions 10 and 11. */
QZW_LIST_TYPE(QzFieldLimitList8, QzFieldLimitStruct8);
QZW_LIST_TYPE(QzFieldLimitList10, QzFieldLimitStruct10);
QZW_LIST_TYPE(QzFieldLimitList12, QzFieldLimitStruct12);
QZW_LIST_TYPE(QzFieldLimitList14, QzFieldLimitStruct14);

/* Like the other coders declared here, works in the direction the stream's op gives: encode,
   decode or free. A zero result means failure, and a decoded record may then be filled only in
   part. */
XdrBool xdr_QzIntegerLimitsStruct(XdrStream *xdrs, QzIntegerLimitsStruct *rec);
XdrBool xdr_QzRealLimitsStruct(XdrStream *xdrs, QzRealLimitsStruct *rec);
XdrBool xdr_QzRealLimitsStruct2(XdrStream *xdrs, QzRealLimitsStruct2 *rec);
XdrBool xdr_QzCharLimitsStruct(XdrStream *xdrs, QzCharLimitsStruct *rec);
XdrBool xdr_QzCharLimitsStruct2(XdrStream *xdrs, QzCharLimitsStruct2 *rec);
XdrBool xdr_QzCharLimitsStruct3(XdrStream *xdrs, QzCharLimitsStruct3 *rec);
XdrBool xdr_QzCharLimitsStruct8(XdrStream *xdrs, QzCharLimitsStruct8 *rec);
XdrBool xdr_QzCharLimitsStruct14(XdrStream *xdrs, QzCharLimitsStruct14 *rec);
XdrBool xdr_QzDiaryLimitsStruct(XdrStream *xdrs, QzDiaryLimitsStruct *rec);
XdrBool xdr_QzDecimalLimitsStruct6(XdrStream *xdrs, QzDecimalLimitsStruct6 *rec);
XdrBool xdr_QzAttachLimitsStruct6(XdrStream *xdrs, QzAttachLimitsStruct6 *rec);
XdrBool xdr_QzAttachLimitsStruct12(XdrStream *xdrs, QzAttachLimitsStruct12 *rec);
XdrBool xdr_QzCurrencyDetailStruct(XdrStream *xdrs, QzCurrencyDetailStruct *rec);
XdrBool xdr_QzCurrencyDetailList(XdrStream *xdrs, QzCurrencyDetailList *rec);
XdrBool xdr_QzCurrencyLimitsStruct(XdrStream *xdrs, QzCurrencyLimitsStruct *rec);
XdrBool xdr_QzDateLimitsStruct(XdrStream *xdrs, QzDateLimitsStruct *rec);
XdrBool xdr_QzViewLimits(XdrStream *xdrs, QzViewLimits *rec);
XdrBool xdr_QzDisplayLimits(XdrStream *xdrs, QzDisplayLimits *rec);
XdrBool xdr_QzDisplayLimits14(XdrStream *xdrs, QzDisplayLimits14 *rec);
XdrBool xdr_QzEnumItemStruct(XdrStream *xdrs, QzEnumItemStruct *rec);
/* Codes the custom list, arm 2 of the selection limit; arm 1 uses the coder of QzNameList8. */
XdrBool xdr_QzEnumItemList(XdrStream *xdrs, QzEnumItemList *rec);
XdrBool xdr_QzEnumQueryStruct(XdrStream *xdrs, QzEnumQueryStruct *rec);
XdrBool xdr_QzEnumLimitsStruct(XdrStream *xdrs, QzEnumLimitsStruct *rec);
/* The coder must match the struct's suffix: the table records differ in field types even where
   their field names agree. */
XdrBool xdr_QzTableLimitsStruct6(XdrStream *xdrs, QzTableLimitsStruct6 *rec);
XdrBool xdr_QzTableLimitsStruct7(XdrStream *xdrs, QzTableLimitsStruct7 *rec);
XdrBool xdr_QzTableLimitsStruct8(XdrStream *xdrs, QzTableLimitsStruct8 *rec);
XdrBool xdr_QzTableLimitsStruct10(XdrStream *xdrs, QzTableLimitsStruct10 *rec);
XdrBool xdr_QzColumnLimitsStruct6(XdrStream *xdrs, QzColumnLimitsStruct6 *rec);
XdrBool xdr_QzColumnLimitsStruct8(XdrStream *xdrs, QzColumnLimitsStruct8 *rec);
/* Codes QzFieldLimitStruct7 elements, despite the missing suffix; an array of QzFieldLimitStruct
   must not be passed through it. */
XdrBool xdr_QzFieldLimitList(XdrStream *xdrs, QzFieldLimitList *rec);
XdrBool xdr_QzFieldLimitList8(XdrStream *xdrs, QzFieldLimitList8 *rec);
XdrBool xdr_QzFieldLimitList10(XdrStream *xdrs, QzFieldLimitList10 *rec);
XdrBool xdr_QzFieldLimitList12(XdrStream *xdrs, QzFieldLimitList12 *rec);
XdrBool xdr_QzFieldLimitList14(XdrStream *xdrs, QzFieldLimitList14 *rec);

#endif
