/*
 * Records of the multi-form query (procedure 171, program version 14): query
 * sources (forms, nested and recursive queries) joined under conditions,
 * field references qualified by their source's alias, operands, qualifier
 * trees and sort keys. The reply is the one-buffer reply
 * (wire_call_shared.h). The records nest through optional members; the
 * record walk's depth cap bounds them.
 */
#ifndef QZ_WIRE_WIRE_CALL_MULTIFORM_H
#define QZ_WIRE_WIRE_CALL_MULTIFORM_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_scalar.h"
#include "wire/wire_special.h"
#include "wire/wire_value.h"

struct QzMultiSchemaArithOpStruct;
struct QzMultiSchemaRelOpStruct;
struct QzMultiSchemaQualifierStruct;
struct QzMultiSchemaValueSetQueryStruct;
struct QzMultiSchemaNestedQueryStruct;
struct QzMultiSchemaRecursiveQueryStruct;

QZW_LIST_TYPE(QzMultiSchemaFieldIdList, QzMultiSchemaFieldIdStruct);

struct QzMultiSchemaCurrencyPartStruct {
  QzMultiSchemaFieldIdStruct fieldId;
  uint32_t partTag;
  QzCurrencyCodeType currencyCode;
};
struct QzMultiSchemaStatHistoryValue {
  QzNameType8 queryFromAlias;
  uint32_t enumVal; /* 4 bytes on the wire */
  uint32_t userOrTime;
};
struct QzMultiSchemaSortStruct {
  QzMultiSchemaFieldIdStruct fieldId;
  uint32_t sortOrder;
};
QZW_LIST_TYPE(QzMultiSchemaSortList, QzMultiSchemaSortStruct);

/* Operand: tags 1, 12-26, 50, 51, 99 field; 2 value; 3 arithmetic; 4 status
 * history; 5 value set; 6, 54-56 currency field; 7 value-set query. */
struct QzMultiSchemaFieldValueOrArithStruct {
  uint32_t tag;
  union {
    QzMultiSchemaFieldIdStruct fieldId;
    QzValueStruct value;
    QzMultiSchemaArithOpStruct *arithOp;
    QzMultiSchemaStatHistoryValue statHistory;
    QzValueList valueSet;
    QzMultiSchemaCurrencyPartStruct *currencyField;
    QzMultiSchemaValueSetQueryStruct *valueSetQuery;
  } QzMultiSchemaFieldValueOrArithStruct_u;
};
struct QzMultiSchemaArithOpStruct {
  uint32_t operation;
  QzMultiSchemaFieldValueOrArithStruct operandLeft;
  QzMultiSchemaFieldValueOrArithStruct operandRight;
};
struct QzMultiSchemaRelOpStruct {
  uint32_t operation;
  QzMultiSchemaFieldValueOrArithStruct operandLeft;
  QzMultiSchemaFieldValueOrArithStruct operandRight;
};
struct QzMultiSchemaAndOrStruct {
  QzMultiSchemaQualifierStruct *operandLeft;
  QzMultiSchemaQualifierStruct *operandRight;
};
/* Qualifier: 0 none, 1 and, 2 or, 3 not, 4 relation, 5 field. */
struct QzMultiSchemaQualifierStruct {
  uint32_t operation;
  union {
    QzMultiSchemaAndOrStruct andQual;
    QzMultiSchemaAndOrStruct orQual;
    QzMultiSchemaQualifierStruct *notQual;
    QzMultiSchemaRelOpStruct *relOp;
    QzMultiSchemaFieldIdStruct fieldId;
  } QzMultiSchemaQualifierStruct_u;
};
QZW_LIST_TYPE(QzMultiSchemaQualifierList, QzMultiSchemaQualifierStruct);

/* Query source: 0 a form by name, 1 a nested query, 2 a recursive query. */
struct QzMultiSchemaQueryFromUnion {
  uint32_t type;
  union {
    QzNameType8 schemaName;
    QzMultiSchemaNestedQueryStruct *nestedQuery;
    QzMultiSchemaRecursiveQueryStruct *recursiveQuery;
  } QzMultiSchemaQueryFromUnion_u;
};
struct QzMultiSchemaQueryFromStruct {
  QzMultiSchemaQueryFromUnion queryFrom;
  QzNameType8 queryFromAlias;
  uint32_t joinType; /* 0 inner, 1 left, 2 right */
  QzMultiSchemaQualifierStruct *joinQual;
};
QZW_LIST_TYPE(QzMultiSchemaQueryFromList, QzMultiSchemaQueryFromStruct);

struct QzMultiSchemaNestedQueryStruct {
  QzMultiSchemaQueryFromList queryFromList;
  QzMultiSchemaFieldIdList fieldList;
  QzMultiSchemaQualifierStruct *qualifier;
};
struct QzMultiSchemaRecursiveQueryStruct {
  QzNameType8 recursiveSchemaAlias;
  QzMultiSchemaQueryFromList queryFromList;
  QzMultiSchemaFieldIdList fieldList;
  QzMultiSchemaQualifierStruct *startQual;
  QzMultiSchemaQualifierStruct *recursionQual;
  int32_t levelsToRetrieve;
};
struct QzMultiSchemaValueSetQueryStruct {
  QzMultiSchemaQueryFromList queryFromList;
  QzMultiSchemaFieldIdStruct fieldId;
  QzMultiSchemaQualifierStruct *qualifier;
};
struct QzMultiSchemaQueryStruct {
  QzMultiSchemaQueryFromList queryFromList;
  QzMultiSchemaFieldIdList getListFields;
  QzMultiSchemaQualifierStruct *qualifier;
  QzMultiSchemaSortList sortList;
};
QZW_LIST_TYPE(QzMultiSchemaFieldValueListList, QzMultiSchemaFieldValueList);
QZW_LIST_TYPE(QzEntryListMultiSchemaFieldValueList, QzMultiSchemaFieldValueList);

struct QzGetListEntryWithMultiSchemaFields14In {
  QzControlStruct12 control;
  QzMultiSchemaQueryFromList queryFromList;
  QzMultiSchemaFieldIdList getListFields;
  QzMultiSchemaQualifierStruct qualifier;
  QzMultiSchemaSortList sortList;
  uint32_t firstRetrieve;
  uint32_t maxRetrieve;
  QzBoolean useLocale;
  uint32_t mask;
};

#define QZW_MULTIFORM_RECORDS(X)                                                          \
  X(QzMultiSchemaFieldIdList) X(QzMultiSchemaCurrencyPartStruct)                          \
  X(QzMultiSchemaStatHistoryValue) X(QzMultiSchemaSortStruct) X(QzMultiSchemaSortList)    \
  X(QzMultiSchemaFieldValueOrArithStruct) X(QzMultiSchemaArithOpStruct)                   \
  X(QzMultiSchemaRelOpStruct) X(QzMultiSchemaAndOrStruct) X(QzMultiSchemaQualifierStruct) \
  X(QzMultiSchemaQualifierList) X(QzMultiSchemaQueryFromUnion)                            \
  X(QzMultiSchemaQueryFromStruct) X(QzMultiSchemaQueryFromList)                           \
  X(QzMultiSchemaNestedQueryStruct) X(QzMultiSchemaRecursiveQueryStruct)                  \
  X(QzMultiSchemaValueSetQueryStruct) X(QzMultiSchemaQueryStruct)                         \
  X(QzMultiSchemaFieldValueListList) X(QzEntryListMultiSchemaFieldValueList)              \
  X(QzGetListEntryWithMultiSchemaFields14In)

#define QZW_MULTIFORM_DECL(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_MULTIFORM_RECORDS(QZW_MULTIFORM_DECL)
#undef QZW_MULTIFORM_DECL

#endif
