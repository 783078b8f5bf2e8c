/*
 * Assignment records of the set-fields and push-fields actions, in their
 * three generations: the first layout, layout 4 (version 7) and layout 8
 * (versions 8 to 14: 255-byte form names, layout-8 qualifications and the
 * filter-API assignment). An assignment is a union on its kind; arithmetic
 * and function assignments nest assignments again.
 */
#ifndef QZ_WIRE_WIRE_ASSIGN_H
#define QZ_WIRE_WIRE_ASSIGN_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_qual.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

struct QzAssignFieldDetail {
  uint32_t tag; /* 1 field id, 4 status history, 6 currency part */
  union {
    QzInternalId fieldId;
    QzStatHistoryValue statHistory;
    QzCurrencyPartStruct *currencyField;
  } QzAssignFieldDetail_u;
};

struct QzDDEStruct {
  char *serviceName;
  char *topic;
  char *item;
  uint32_t action;
  char *pathToProgram;
  char *command;
};
struct QzAssignSQLStruct {
  QzServerNameType server;
  char *sqlCommand;
  uint32_t valueIndex;
  uint32_t noMatchOption;
  uint32_t multiMatchOption;
};

struct QzAssignFieldStruct {
  QzServerNameType server;
  QzNameType schema;
  QzQualifierStruct qualifier;
  QzAssignFieldDetail field;
};
struct QzAssignFieldStruct4 {
  QzServerNameType server;
  QzNameType schema;
  QzQualifierStruct qualifier;
  QzAssignFieldDetail field;
  uint32_t noMatchOption;
  uint32_t multiMatchOption;
};
struct QzAssignFieldStruct8 {
  QzServerNameType server;
  QzNameType8 schema;
  QzQualifierStruct8 qualifier;
  QzAssignFieldDetail field;
  uint32_t noMatchOption;
  uint32_t multiMatchOption;
};
/* The match options of an assignment from a field, which the layouts from
 * 4 on hold in one type, the API's too (the converters' and bridges'
 * member rows). Apart: the server (terminated), the form (widened or cut),
 * the field and the qualification (converted). */
#define QZ_ASSIGN_FIELD_SAME(X) X(noMatchOption) X(multiMatchOption)

struct QzAssignFilterApiStruct;

/* Each generation of the assignment, its list and its nested records. */
struct QzArithOpAssignStruct;
struct QzFunctionAssignStruct;
struct QzAssignStruct {
  uint32_t assignType;
  union {
    QzValueStruct value;
    QzAssignFieldStruct *field;
    char *process; /* at most 256 bytes */
    QzArithOpAssignStruct *arithOp;
    QzFunctionAssignStruct *function;
    QzDDEStruct *dde;
    QzAssignSQLStruct *sql;

  } QzAssignStruct_u;
};
QZW_LIST_TYPE(QzAssignList, QzAssignStruct);
struct QzArithOpAssignStruct {
  uint32_t operation;
  QzAssignStruct operandLeft;
  QzAssignStruct operandRight;
};
struct QzFunctionAssignStruct {
  uint32_t functionCode;
  QzAssignList parameterList;
};
struct QzFieldAssignStruct {
  QzInternalId fieldId;
  QzAssignStruct assignment;
};
QZW_LIST_TYPE(QzFieldAssignList, QzFieldAssignStruct);
XdrBool xdr_QzAssignStruct(XdrStream *xdrs, QzAssignStruct *rec);
XdrBool xdr_QzAssignList(XdrStream *xdrs, QzAssignList *rec);
XdrBool xdr_QzArithOpAssignStruct(XdrStream *xdrs, QzArithOpAssignStruct *rec);
XdrBool xdr_QzFunctionAssignStruct(XdrStream *xdrs, QzFunctionAssignStruct *rec);
XdrBool xdr_QzFieldAssignStruct(XdrStream *xdrs, QzFieldAssignStruct *rec);
XdrBool xdr_QzFieldAssignList(XdrStream *xdrs, QzFieldAssignList *rec);
struct QzArithOpAssignStruct4;
struct QzFunctionAssignStruct4;
struct QzAssignStruct4 {
  uint32_t assignType;
  union {
    QzValueStruct value;
    QzAssignFieldStruct4 *field;
    char *process; /* at most 256 bytes */
    QzArithOpAssignStruct4 *arithOp;
    QzFunctionAssignStruct4 *function;
    QzDDEStruct *dde;
    QzAssignSQLStruct *sql;

  } QzAssignStruct4_u;
};
QZW_LIST_TYPE(QzAssignList4, QzAssignStruct4);
struct QzArithOpAssignStruct4 {
  uint32_t operation;
  QzAssignStruct4 operandLeft;
  QzAssignStruct4 operandRight;
};
struct QzFunctionAssignStruct4 {
  uint32_t functionCode;
  QzAssignList4 parameterList;
};
struct QzFieldAssignStruct4 {
  QzInternalId fieldId;
  QzAssignStruct4 assignment;
};
QZW_LIST_TYPE(QzFieldAssignList4, QzFieldAssignStruct4);
XdrBool xdr_QzAssignStruct4(XdrStream *xdrs, QzAssignStruct4 *rec);
XdrBool xdr_QzAssignList4(XdrStream *xdrs, QzAssignList4 *rec);
XdrBool xdr_QzArithOpAssignStruct4(XdrStream *xdrs, QzArithOpAssignStruct4 *rec);
XdrBool xdr_QzFunctionAssignStruct4(XdrStream *xdrs, QzFunctionAssignStruct4 *rec);
XdrBool xdr_QzFieldAssignStruct4(XdrStream *xdrs, QzFieldAssignStruct4 *rec);
XdrBool xdr_QzFieldAssignList4(XdrStream *xdrs, QzFieldAssignList4 *rec);
struct QzArithOpAssignStruct8;
struct QzFunctionAssignStruct8;
struct QzAssignStruct8 {
  uint32_t assignType;
  union {
    QzValueStruct value;
    QzAssignFieldStruct8 *field;
    char *process; /* at most 256 bytes */
    QzArithOpAssignStruct8 *arithOp;
    QzFunctionAssignStruct8 *function;
    QzDDEStruct *dde;
    QzAssignSQLStruct *sql;
    QzAssignFilterApiStruct *filterApi;
  } QzAssignStruct8_u;
};
QZW_LIST_TYPE(QzAssignList8, QzAssignStruct8);
struct QzArithOpAssignStruct8 {
  uint32_t operation;
  QzAssignStruct8 operandLeft;
  QzAssignStruct8 operandRight;
};
struct QzFunctionAssignStruct8 {
  uint32_t functionCode;
  QzAssignList8 parameterList;
};
struct QzFieldAssignStruct8 {
  QzInternalId fieldId;
  QzAssignStruct8 assignment;
};
QZW_LIST_TYPE(QzFieldAssignList8, QzFieldAssignStruct8);
XdrBool xdr_QzAssignStruct8(XdrStream *xdrs, QzAssignStruct8 *rec);
XdrBool xdr_QzAssignList8(XdrStream *xdrs, QzAssignList8 *rec);
XdrBool xdr_QzArithOpAssignStruct8(XdrStream *xdrs, QzArithOpAssignStruct8 *rec);
XdrBool xdr_QzFunctionAssignStruct8(XdrStream *xdrs, QzFunctionAssignStruct8 *rec);
XdrBool xdr_QzFieldAssignStruct8(XdrStream *xdrs, QzFieldAssignStruct8 *rec);
XdrBool xdr_QzFieldAssignList8(XdrStream *xdrs, QzFieldAssignList8 *rec);

struct QzAssignFilterApiStruct {
  QzNameType8 serviceName;
  QzAssignList8 inputValues;
  uint32_t valueIndex;
};

XdrBool xdr_QzAssignFieldDetail(XdrStream *xdrs, QzAssignFieldDetail *rec);
XdrBool xdr_QzDDEStruct(XdrStream *xdrs, QzDDEStruct *rec);
XdrBool xdr_QzAssignSQLStruct(XdrStream *xdrs, QzAssignSQLStruct *rec);
XdrBool xdr_QzAssignFieldStruct(XdrStream *xdrs, QzAssignFieldStruct *rec);
XdrBool xdr_QzAssignFieldStruct4(XdrStream *xdrs, QzAssignFieldStruct4 *rec);
XdrBool xdr_QzAssignFieldStruct8(XdrStream *xdrs, QzAssignFieldStruct8 *rec);
XdrBool xdr_QzAssignFilterApiStruct(XdrStream *xdrs, QzAssignFilterApiStruct *rec);

#endif
