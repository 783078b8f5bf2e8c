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

struct QzAssignFilterApiStruct;

/* One generation S of the assignment, its list and its nested records. */
#define QZW_ASSIGN_TYPES(S, EXTRA)                                  \
  struct QzArithOpAssignStruct##S;                                  \
  struct QzFunctionAssignStruct##S;                                 \
  struct QzAssignStruct##S {                                        \
    uint32_t assignType;                                            \
    union {                                                         \
      QzValueStruct value;                                          \
      QzAssignFieldStruct##S *field;                                \
      char *process; /* at most 256 bytes */                        \
      QzArithOpAssignStruct##S *arithOp;                            \
      QzFunctionAssignStruct##S *function;                          \
      QzDDEStruct *dde;                                             \
      QzAssignSQLStruct *sql;                                       \
      EXTRA                                                         \
    } QzAssignStruct##S##_u;                                        \
  };                                                                \
  QZW_LIST_TYPE(QzAssignList##S, QzAssignStruct##S);                \
  struct QzArithOpAssignStruct##S {                                 \
    uint32_t operation;                                             \
    QzAssignStruct##S operandLeft;                                  \
    QzAssignStruct##S operandRight;                                 \
  };                                                                \
  struct QzFunctionAssignStruct##S {                                \
    uint32_t functionCode;                                          \
    QzAssignList##S parameterList;                                  \
  };                                                                \
  struct QzFieldAssignStruct##S {                                   \
    QzInternalId fieldId;                                           \
    QzAssignStruct##S assignment;                                   \
  };                                                                \
  QZW_LIST_TYPE(QzFieldAssignList##S, QzFieldAssignStruct##S);      \
  XdrBool xdr_QzAssignStruct##S(XdrStream *xdrs, QzAssignStruct##S *rec); \
  XdrBool xdr_QzAssignList##S(XdrStream *xdrs, QzAssignList##S *rec);     \
  XdrBool xdr_QzArithOpAssignStruct##S(XdrStream *xdrs, QzArithOpAssignStruct##S *rec); \
  XdrBool xdr_QzFunctionAssignStruct##S(XdrStream *xdrs, QzFunctionAssignStruct##S *rec); \
  XdrBool xdr_QzFieldAssignStruct##S(XdrStream *xdrs, QzFieldAssignStruct##S *rec); \
  XdrBool xdr_QzFieldAssignList##S(XdrStream *xdrs, QzFieldAssignList##S *rec);

/* Records: QzAssignStruct QzAssignList QzArithOpAssignStruct QzFunctionAssignStruct QzFieldAssignStruct
 * QzFieldAssignList */
QZW_ASSIGN_TYPES(, )
/* Records: QzAssignStruct4 QzAssignList4 QzArithOpAssignStruct4 QzFunctionAssignStruct4
 * QzFieldAssignStruct4 QzFieldAssignList4 */
QZW_ASSIGN_TYPES(4, )
/* Records: QzAssignStruct8 QzAssignList8 QzArithOpAssignStruct8 QzFunctionAssignStruct8
 * QzFieldAssignStruct8 QzFieldAssignList8 */
QZW_ASSIGN_TYPES(8, QzAssignFilterApiStruct *filterApi;)
#undef QZW_ASSIGN_TYPES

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
