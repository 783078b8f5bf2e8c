/*
 * Qualifications on the wire, in the first layout and in layout 8 (names of
 * 255 bytes, currency operands, qualifications taken from a field): operand
 * unions, arithmetic and relational nodes, sub-queries, AND/OR/NOT nodes, and
 * the workflow connection of a filter, active link or escalation to its forms.
 *
 * The routines call one another recursively; every level is counted by the
 * record walk, so a hostile nesting fails at the depth cap instead of
 * exhausting the thread's stack.
 */
#ifndef QZ_WIRE_WIRE_QUAL_H
#define QZ_WIRE_WIRE_QUAL_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

struct QzArithOpStruct;
struct QzArithOpStruct8;
struct QzQueryValueStruct;
struct QzQueryValueStruct8;
struct QzQualifierStruct;
struct QzQualifierStruct8;

/* Operands; the union follows the tag. */
struct QzFieldValueOrArithStruct {
  uint32_t tag;
  union {
    QzInternalId fieldId;
    QzValueStruct value;
    QzArithOpStruct *arithOp;
    QzStatHistoryValue statHistory;
    QzValueList valueSet;
    QzCurrencyPartStruct *currencyField;
    QzInternalId fieldIdTran;
    QzInternalId fieldIdDB;
    uint32_t variable;
    QzQueryValueStruct *queryValue;
    QzCurrencyPartStruct *currencyFieldTran;
    QzCurrencyPartStruct *currencyFieldDB;
    QzCurrencyPartStruct *currencyFieldCurrent;
    QzInternalId placeholder;
  } QzFieldValueOrArithStruct_u;
};
struct QzFieldValueOrArithStruct8 {
  uint32_t tag;
  union {
    QzInternalId fieldId;
    QzValueStruct value;
    QzArithOpStruct8 *arithOp;
    QzStatHistoryValue statHistory;
    QzValueList valueSet;
    QzCurrencyPartStruct *currencyField;
    QzInternalId fieldIdTran;
    QzInternalId fieldIdDB;
    uint32_t variable;
    QzQueryValueStruct8 *queryValue;
    QzCurrencyPartStruct *currencyFieldTran;
    QzCurrencyPartStruct *currencyFieldDB;
    QzCurrencyPartStruct *currencyFieldCurrent;
    QzInternalId placeholder;
  } QzFieldValueOrArithStruct8_u;
};

struct QzArithOpStruct {
  uint32_t operation;
  QzFieldValueOrArithStruct operandLeft;
  QzFieldValueOrArithStruct operandRight;
};
struct QzArithOpStruct8 {
  uint32_t operation;
  QzFieldValueOrArithStruct8 operandLeft;
  QzFieldValueOrArithStruct8 operandRight;
};
struct QzRelOpStruct {
  uint32_t operation;
  QzFieldValueOrArithStruct operandLeft;
  QzFieldValueOrArithStruct operandRight;
};
struct QzRelOpStruct8 {
  uint32_t operation;
  QzFieldValueOrArithStruct8 operandLeft;
  QzFieldValueOrArithStruct8 operandRight;
};

struct QzQueryValueStruct {
  QzNameType schema;
  QzServerNameType server;
  QzQualifierStruct *qualifier;
  QzInternalId valueField;
  uint32_t multiMatchCode;
};
struct QzQueryValueStruct8 {
  QzNameType8 schema;
  QzServerNameType server;
  QzQualifierStruct8 *qualifier;
  QzInternalId valueField;
  uint32_t multiMatchCode;
};
/* The members every layout of a query value holds in one type, the API's
 * too: the value field and the match code (the converters' and bridges'
 * member rows). Apart: the form (widened or cut), the server (terminated)
 * and the qualification (converted). */
#define QZ_QUERY_VALUE_SAME(X) X(valueField) X(multiMatchCode)

struct QzAndOrStruct {
  QzQualifierStruct *operandLeft;
  QzQualifierStruct *operandRight;
};
struct QzAndOrStruct8 {
  QzQualifierStruct8 *operandLeft;
  QzQualifierStruct8 *operandRight;
};

struct QzQualifierStruct {
  uint32_t operation;
  union {
    QzAndOrStruct andQual;
    QzAndOrStruct orQual;
    QzQualifierStruct *notQual;
    QzRelOpStruct *relOp;
  } QzQualifierStruct_u;
};
struct QzQualifierStruct8 {
  uint32_t operation;
  union {
    QzAndOrStruct8 andQual;
    QzAndOrStruct8 orQual;
    QzQualifierStruct8 *notQual;
    QzRelOpStruct8 *relOp;
    QzInternalId fieldId;
  } QzQualifierStruct8_u;
};
QZW_LIST_TYPE(QzQualifierList, QzQualifierStruct);
QZW_LIST_TYPE(QzQualifierList8, QzQualifierStruct8);

struct QzWorkflowConnectStruct {
  uint32_t type;
  union {
    QzNameList *schemaList;
  } QzWorkflowConnectStruct_u;
};
struct QzWorkflowConnectStruct8 {
  uint32_t type;
  union {
    QzTextStringList *schemaList;
  } QzWorkflowConnectStruct8_u;
};
QZW_LIST_TYPE(QzWorkflowConnectList, QzWorkflowConnectStruct);
QZW_LIST_TYPE(QzWorkflowConnectList8, QzWorkflowConnectStruct8);

XdrBool xdr_QzFieldValueOrArithStruct(XdrStream *xdrs, QzFieldValueOrArithStruct *rec);
XdrBool xdr_QzFieldValueOrArithStruct8(XdrStream *xdrs, QzFieldValueOrArithStruct8 *rec);
XdrBool xdr_QzArithOpStruct(XdrStream *xdrs, QzArithOpStruct *rec);
XdrBool xdr_QzArithOpStruct8(XdrStream *xdrs, QzArithOpStruct8 *rec);
XdrBool xdr_QzRelOpStruct(XdrStream *xdrs, QzRelOpStruct *rec);
XdrBool xdr_QzRelOpStruct8(XdrStream *xdrs, QzRelOpStruct8 *rec);
XdrBool xdr_QzQueryValueStruct(XdrStream *xdrs, QzQueryValueStruct *rec);
XdrBool xdr_QzQueryValueStruct8(XdrStream *xdrs, QzQueryValueStruct8 *rec);
XdrBool xdr_QzAndOrStruct(XdrStream *xdrs, QzAndOrStruct *rec);
XdrBool xdr_QzAndOrStruct8(XdrStream *xdrs, QzAndOrStruct8 *rec);
XdrBool xdr_QzQualifierStruct(XdrStream *xdrs, QzQualifierStruct *rec);
XdrBool xdr_QzQualifierStruct8(XdrStream *xdrs, QzQualifierStruct8 *rec);
XdrBool xdr_QzQualifierList(XdrStream *xdrs, QzQualifierList *rec);
XdrBool xdr_QzQualifierList8(XdrStream *xdrs, QzQualifierList8 *rec);
XdrBool xdr_QzWorkflowConnectStruct(XdrStream *xdrs, QzWorkflowConnectStruct *rec);
XdrBool xdr_QzWorkflowConnectStruct8(XdrStream *xdrs, QzWorkflowConnectStruct8 *rec);
XdrBool xdr_QzWorkflowConnectList(XdrStream *xdrs, QzWorkflowConnectList *rec);
XdrBool xdr_QzWorkflowConnectList8(XdrStream *xdrs, QzWorkflowConnectList8 *rec);

#endif
