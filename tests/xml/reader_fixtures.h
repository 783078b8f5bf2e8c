/*
 * Fixtures of the reader tests: values of every data type, and the
 * normalize() of each kind, which applies exactly the losses of the
 * document form (and nothing else).
 */
#ifndef QZ_TESTS_XML_READER_FIXTURES_H
#define QZ_TESTS_XML_READER_FIXTURES_H

#include <cstdlib>
#include <cstring>

#include "qzapi_qual.h"
#include "structs/core_builders.h"

namespace xmltest {

inline QZValueStruct Scalar(QZULong32 type, long long number) {
  QZValueStruct v{};
  v.dataType = type;
  switch (type) {
    case QZ_DATA_TYPE_KEYWORD: v.u.keyNum = static_cast<QZULong32>(number); break;
    case QZ_DATA_TYPE_ENUM: v.u.enumVal = static_cast<QZULong32>(number); break;
    case QZ_DATA_TYPE_BITMASK: v.u.maskVal = static_cast<QZULong32>(number); break;
    case QZ_DATA_TYPE_ULONG: v.u.ulongVal = static_cast<QZULong32>(number); break;
    case QZ_DATA_TYPE_TIME: v.u.timeVal = static_cast<QZTimestamp>(number); break;
    case QZ_DATA_TYPE_TIMEOFDAY: v.u.timeOfDayVal = static_cast<QZTime>(number); break;
    default: v.u.intVal = static_cast<QZLong32>(number); break;
  }
  return v;
}

/* Texts are ASCII: in the C locale the header names the runtime's code
 * set while the text is written as UTF-8. */
/* A property list holding every data type that has a value form, with the
 * extremes of the number types. */
inline void BuildEveryValueProps(QZPropList *list) {
  static const unsigned char kBytes[] = {0, 1, 2, 0xFE, 0xFF};
  QZValueStruct values[] = {
      qzt::MakeNull(),
      Scalar(QZ_DATA_TYPE_KEYWORD, 7),
      qzt::MakeInteger(-2147483647 - 1),
      qzt::MakeInteger(2147483647),
      qzt::MakeReal(-0.1),
      qzt::MakeReal(1e300),
      qzt::MakeChar("plain text <&> \"quoted\""),
      qzt::MakeChar(nullptr),
      qzt::MakeDiary("diary entry"),
      qzt::MakeEnum(4294967295u),
      qzt::MakeTime(-86400),
      Scalar(QZ_DATA_TYPE_BITMASK, 0x80000001u),
      qzt::MakeBytes(10, kBytes, sizeof kBytes),
      qzt::MakeBytes(77, kBytes, 2),
      qzt::MakeDecimal("-12345.678"),
      qzt::MakeAttachFile("report.pdf", "/tmp/report.pdf", 2048),
      qzt::MakeAttachBuffer("notes.txt", "attachment body", 15),
      qzt::MakeCurrency("99.95", "EUR", 1700000000, {{"108.20", "USD"}}),
      qzt::MakeDate(2460000),
      Scalar(QZ_DATA_TYPE_TIMEOFDAY, 86399),
      Scalar(QZ_DATA_TYPE_ULONG, 4294967295u),
      qzt::MakeCoords({{1, 2}, {-3, 4}, {2147483647, -2147483647 - 1}}),
      qzt::MakeCoords({}),
      qzt::MakeView("<html>view</html>"),
      qzt::MakeDisplay("display only"),
  };
  const QZULong32 n = sizeof(values) / sizeof(values[0]);
  list->numItems = n;
  list->propList = static_cast<QZPropStruct *>(std::calloc(n, sizeof(QZPropStruct)));
  for (QZULong32 i = 0; i < n; ++i) {
    list->propList[i].prop = 60000 + i * 7;
    list->propList[i].value = values[i];
  }
}

/* The losses of the value form: a null character text reads back empty,
 * functional currencies are not written, byte-list kinds above the known
 * ones are written as user-defined (0). */
inline void NormalizeValue(QZValueStruct *v) {
  switch (v->dataType) {
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_DECIMAL:
      if (v->u.charVal == nullptr) v->u.charVal = strdup("");
      break;
    case QZ_DATA_TYPE_CURRENCY:
      FreeQZFuncCurrencyList(&v->u.currencyVal->funcCurrencyList, 0);
      v->u.currencyVal->funcCurrencyList = {0, nullptr};
      break;
    case QZ_DATA_TYPE_BYTES:
      if (v->u.byteListVal->type > 10) v->u.byteListVal->type = 0;
      break;
    default:
      break;
  }
}

inline void NormalizeProps(QZPropList *list) {
  for (QZULong32 i = 0; i < list->numItems; ++i) NormalizeValue(&list->propList[i].value);
}

inline void NormalizeQualifier(QZQualifierStruct *q);

/* Operands: the kinds without an element are not written (read back as no
 * operand); a negation is written without its left side. */
inline void NormalizeOperand(QZFieldValueOrArithStruct *f) {
  switch (f->tag) {
    case 0:
    case QZ_FVA_FIELD:
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_FIELD_DB:
    case QZ_FVA_FIELD_CURRENT:
    case QZ_FVA_LOCAL_VARIABLE:
    case QZ_FVA_STAT_HISTORY:
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      break;
    case QZ_FVA_VALUE: NormalizeValue(&f->u.value); break;
    case QZ_FVA_VALUE_SET:
      for (QZULong32 i = 0; i < f->u.valueSet.numItems; ++i) {
        NormalizeValue(&f->u.valueSet.valueList[i]);
      }
      break;
    case QZ_FVA_ARITH:
      if (f->u.arithOp->operation == QZ_ARITH_OP_NEGATE) {
        FreeQZFieldValueOrArithStruct(&f->u.arithOp->operandLeft, 0);
        std::memset(&f->u.arithOp->operandLeft, 0, sizeof(f->u.arithOp->operandLeft));
      }
      NormalizeOperand(&f->u.arithOp->operandLeft);
      NormalizeOperand(&f->u.arithOp->operandRight);
      break;
    case QZ_FVA_QUERY:
      if (f->u.queryValue->qualifier != nullptr) NormalizeQualifier(f->u.queryValue->qualifier);
      break;
    default:
      FreeQZFieldValueOrArithStruct(f, 0);
      std::memset(f, 0, sizeof(*f));
      break;
  }
}

inline void NormalizeQualifier(QZQualifierStruct *q) {
  if (q == nullptr) return;
  switch (q->operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR:
      NormalizeQualifier(q->u.andQual.operandLeft);
      NormalizeQualifier(q->u.andQual.operandRight);
      break;
    case QZ_COND_OP_NOT: NormalizeQualifier(q->u.notQual); break;
    case QZ_COND_OP_REL_OP:
      NormalizeOperand(&q->u.relOp->operandLeft);
      NormalizeOperand(&q->u.relOp->operandRight);
      break;
    default: break;
  }
}

}  // namespace xmltest

#endif

#include "qzapi_defs.h"

namespace xmltest {

/* The losses of the field form: codes with no keyword are not written,
 * members the form has no element for read back as 0, absent texts of
 * decimal and currency ranges read back empty, and the common display
 * properties go with the display instances. */
inline void NormalizeLimit(QZFieldLimitStruct *l) {
  auto &u = l->u;
  switch (l->dataType) {
    case QZ_DATA_TYPE_CHAR: {
      QZCharLimitsStruct &c = u.charLimits;
      c.lengthUnits = 0;
      c.fullTextOptions = c.fullTextOptions == 1 ? 1 : 0;
      if (c.qbeMatchOperation != 2 && c.qbeMatchOperation != 3) c.qbeMatchOperation = 1;
      if (c.storageOptionForCLOB > 1) c.storageOptionForCLOB = 2;
      c.menuStyle = c.menuStyle == 1 ? 1 : 2;
      if (c.pattern != nullptr && *c.pattern == '\0') {
        std::free(c.pattern);
        c.pattern = nullptr;
      }
      break;
    }
    case QZ_DATA_TYPE_DIARY:
      u.diaryLimits.fullTextOptions = u.diaryLimits.fullTextOptions == 1 ? 1 : 0;
      break;
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_BITMASK: {
      QZEnumLimitsStruct &e = l->dataType == QZ_DATA_TYPE_ENUM ? u.enumLimits : u.maskLimits;
      if (e.listStyle != 1 && e.listStyle != 2) {
        QZULong32 type = l->dataType;
        FreeQZFieldLimitStruct(l, 0);
        std::memset(l, 0, sizeof(*l));
        l->dataType = type;
      }
      break;
    }
    case QZ_DATA_TYPE_DECIMAL:
      if (u.decimalLimits.rangeLow == nullptr) u.decimalLimits.rangeLow = strdup("");
      if (u.decimalLimits.rangeHigh == nullptr) u.decimalLimits.rangeHigh = strdup("");
      break;
    case QZ_DATA_TYPE_CURRENCY:
      if (u.currencyLimits.rangeLow == nullptr) u.currencyLimits.rangeLow = strdup("");
      if (u.currencyLimits.rangeHigh == nullptr) u.currencyLimits.rangeHigh = strdup("");
      break;
    case QZ_DATA_TYPE_ATTACH:
    case QZ_DATA_TYPE_ATTACHPOOL:
      u.attachLimits.attachType = u.attachLimits.attachType == 1 ? 1 : 2;
      u.attachLimits.fullTextOptions = 0;
      break;
    case QZ_DATA_TYPE_TABLE: NormalizeQualifier(&u.tableLimits.qualifier); break;
    case QZ_DATA_TYPE_COLUMN:
      if (u.columnLimits.dataSource > 4) u.columnLimits.dataSource = 0;
      break;
    case QZ_DATA_TYPE_DISPLAY: u.displayLimits.lengthUnits = 0; break;
    case QZ_DATA_TYPE_INTEGER:
    case QZ_DATA_TYPE_REAL:
    case QZ_DATA_TYPE_DATE:
    case QZ_DATA_TYPE_VIEW:
      break;
    default:
      FreeQZFieldLimitStruct(l, 0);
      std::memset(l, 0, sizeof(*l));
      break;
  }
}

inline void NormalizeField(QZFieldInfoStruct *f) {
  if ((f->fieldOption & 3u) == 0) f->fieldOption = 0;
  f->fieldOption &= 15u;
  if (f->option > 4) f->option = 0;
  if (f->createMode > 2) f->createMode = 0;
  if (f->fieldMap.fieldType > 4) std::memset(&f->fieldMap, 0, sizeof(f->fieldMap));
  NormalizeValue(&f->defaultVal);
  QZDisplayInstanceList &d = f->dInstanceList;
  if (d.numItems == 0) {
    FreeQZPropList(&d.commonProps, 0);
    d.commonProps = {0, nullptr};
  }
  NormalizeProps(&d.commonProps);
  for (QZULong32 i = 0; i < d.numItems; ++i) NormalizeProps(&d.dInstanceList[i].props);
  NormalizeLimit(&f->limit);
}

}  // namespace xmltest

namespace xmltest {

/* Assignments: values and qualifications inside them lose what theirs do;
 * a negation is written without its left side. */
inline void NormalizeAssign(QZAssignStruct *a);

inline void NormalizeAssignList(QZAssignList *list) {
  for (QZULong32 i = 0; i < list->numItems; ++i) NormalizeAssign(&list->assignList[i]);
}

inline void NormalizeAssignField(QZAssignFieldStruct *f) { NormalizeQualifier(&f->qualifier); }

inline void NormalizeAssign(QZAssignStruct *a) {
  switch (a->assignType) {
    case QZ_ASSIGN_TYPE_VALUE: NormalizeValue(&a->u.value); break;
    case QZ_ASSIGN_TYPE_FIELD: NormalizeAssignField(a->u.field); break;
    case QZ_ASSIGN_TYPE_ARITH:
      if (a->u.arithOp->operation == QZ_ARITH_OP_NEGATE) {
        FreeQZAssignStruct(&a->u.arithOp->operandLeft, 0);
        std::memset(&a->u.arithOp->operandLeft, 0, sizeof(a->u.arithOp->operandLeft));
      }
      NormalizeAssign(&a->u.arithOp->operandLeft);
      NormalizeAssign(&a->u.arithOp->operandRight);
      break;
    case QZ_ASSIGN_TYPE_FUNCTION: NormalizeAssignList(&a->u.function->parameterList); break;
    case QZ_ASSIGN_TYPE_FILTER_API: NormalizeAssignList(&a->u.filterApi->inputValues); break;
    default: break;
  }
}

}  // namespace xmltest
