/*
 * Shared helpers of the qualification-parser tests: a parse field list built
 * from a compact description, and a one-line text of a qualifier tree
 * ("AND(f21 = 1, f22 = 2)") to compare parses against.
 */
#ifndef QZ_TESTS_RUNTIME_QUALPARSE_TEST_SUPPORT_H
#define QZ_TESTS_RUNTIME_QUALPARSE_TEST_SUPPORT_H

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "qzapi_qualparse.h"

namespace qztest {

struct FieldDesc {
  QZULong32 id;
  QZULong32 dataType;
  const char *label;
  std::vector<std::pair<const char *, QZULong32>> items;
};

/* A field list owned by the test (released with FreeUIFieldStructList). */
inline UIFieldStructList *MakeFieldList(const std::vector<FieldDesc> &descs) {
  auto *list = static_cast<UIFieldStructList *>(calloc(1, sizeof(UIFieldStructList)));
  list->numItems = static_cast<QZULong32>(descs.size());
  list->fieldList = static_cast<UIFieldStruct *>(calloc(descs.size() + 1, sizeof(UIFieldStruct)));
  for (size_t i = 0; i < descs.size(); ++i) {
    UIFieldStruct &f = list->fieldList[i];
    f.fieldId = descs[i].id;
    f.dataType = descs[i].dataType;
    std::snprintf(f.label, sizeof f.label, "%s", descs[i].label);
    UIEnumItem **tail = &f.enumItems;
    for (const auto &item : descs[i].items) {
      auto *node = static_cast<UIEnumItem *>(calloc(1, sizeof(UIEnumItem)));
      node->name = strdup(item.first);
      node->value = item.second;
      *tail = node;
      tail = &node->next;
    }
  }
  return list;
}

inline std::string ShowOperand(const QZFieldValueOrArithStruct &o);

inline std::string ShowValue(const QZValueStruct &v) {
  switch (v.dataType) {
    case QZ_DATA_TYPE_NULL: return "null";
    case QZ_DATA_TYPE_KEYWORD: return "kw" + std::to_string(v.u.keyNum);
    case QZ_DATA_TYPE_INTEGER: return std::to_string(v.u.intVal);
    case QZ_DATA_TYPE_REAL: {
      char text[64];
      std::snprintf(text, sizeof text, "r%.10g", v.u.realVal);
      return text;
    }
    case QZ_DATA_TYPE_CHAR: return std::string("\"") + (v.u.charVal ? v.u.charVal : "(nil)") + "\"";
    case QZ_DATA_TYPE_ENUM: return "enum" + std::to_string(v.u.enumVal);
    case QZ_DATA_TYPE_TIME: return "time";
    case QZ_DATA_TYPE_DATE: return "date" + std::to_string(v.u.dateVal);
    case QZ_DATA_TYPE_TIMEOFDAY: return "tod" + std::to_string(v.u.timeOfDayVal);
    default: return "type" + std::to_string(v.dataType);
  }
}

inline std::string ShowOperand(const QZFieldValueOrArithStruct &o) {
  switch (o.tag) {
    case 0: return "-";
    case QZ_FVA_FIELD: return "f" + std::to_string(o.u.fieldId);
    case QZ_FVA_VALUE: return ShowValue(o.u.value);
    case QZ_FVA_STAT_HISTORY:
      return "sh" + std::to_string(o.u.statHistory.enumVal) + "." + std::to_string(o.u.statHistory.userOrTime);
    case QZ_FVA_CURRENCY_FIELD: {
      std::string s = "cur" + std::to_string(o.u.currencyField->fieldId) + "." +
                      std::to_string(o.u.currencyField->partTag);
      if (o.u.currencyField->currencyCode[0] != '\0') s += std::string(".") + o.u.currencyField->currencyCode;
      return s;
    }
    case QZ_FVA_ARITH: {
      static const char *const ops[] = {"?", "+", "-", "*", "/", "%", "neg"};
      const QZArithOpStruct *a = o.u.arithOp;
      if (a->operation == QZ_ARITH_OP_NEGATE) return "neg(" + ShowOperand(a->operandRight) + ")";
      return "(" + ShowOperand(a->operandLeft) + " " + ops[a->operation <= 6 ? a->operation : 0] + " " +
             ShowOperand(a->operandRight) + ")";
    }
    default: return "tag" + std::to_string(o.tag);
  }
}

/* `operand` prints the operands (the client parser's forms by default). */
inline std::string ShowQualifier(const QZQualifierStruct *q,
                                 std::string (*operand)(const QZFieldValueOrArithStruct &) = ShowOperand) {
  if (q == nullptr) return "(nil)";
  static const char *const rel[] = {"?", "=", ">", ">=", "<", "<=", "!=", "LIKE", "IN"};
  switch (q->operation) {
    case QZ_COND_OP_NONE: return "";
    case QZ_COND_OP_AND:
      return "AND(" + ShowQualifier(q->u.andQual.operandLeft, operand) + ", " +
             ShowQualifier(q->u.andQual.operandRight, operand) + ")";
    case QZ_COND_OP_OR:
      return "OR(" + ShowQualifier(q->u.orQual.operandLeft, operand) + ", " +
             ShowQualifier(q->u.orQual.operandRight, operand) + ")";
    case QZ_COND_OP_NOT: return "NOT(" + ShowQualifier(q->u.notQual, operand) + ")";
    case QZ_COND_OP_FROM_FIELD: return "EXTERNAL(" + std::to_string(q->u.fieldId) + ")";
    case QZ_COND_OP_REL_OP: {
      const QZRelOpStruct *r = q->u.relOp;
      return operand(r->operandLeft) + " " + rel[r->operation <= 8 ? r->operation : 0] + " " +
             operand(r->operandRight);
    }
    default: return "op" + std::to_string(q->operation);
  }
}

}  // namespace qztest

#endif
