/*
 * The printers of qualifications (the search-condition tree with its
 * relational and arithmetic nodes and operands), of statistics results and
 * of form indexes. Trees print depth first, left before right, the prefix
 * growing by three blanks a level (NestedPrefix); a prefix of 40 characters
 * or more starts the children again at the left margin.
 */
#include <string>

#include "driver.h"

namespace {

const char *const kRelOpNames[] = {"EQUAL", "GREATER", "GREATER_EQUAL", "LESS", "LESS_EQUAL", "NOT_EQUAL", "LIKE",
                                   "IN"};
const char *const kArithOpNames[] = {"ADD", "SUBTRACT", "MULTIPLY", "DIVIDE", "MODULO", "NEGATE (unary minus)"};

std::string Label(const char *prefix, const char *text) { return std::string(prefix) + text; }

void PrintOperation(const char *prefix, uint32_t operation, const char *const *names, uint32_t count) {
  if (operation >= 1 && operation <= count) {
    DriverPrintResult("%s   Operation: %s\n", prefix, names[operation - 1]);
  } else {
    DriverPrintResult("%s   Operation: <undefined operation = %u>\n", prefix, static_cast<unsigned>(operation));
  }
}

void PrintCurrencyPart(const char *prefix, const QZCurrencyPartStruct *part) {
  if (part == nullptr) return;
  PrintQZInternalId(Label(prefix, "   Field Id :").c_str(), part->fieldId);
  PrintUInt(Label(prefix, "   Currency part tag:").c_str(), part->partTag);
  if (part->partTag == QZ_CURRENCY_PART_FUNCTIONAL) {
    DriverPrintResult("%s   Currency code: %s\n", prefix, part->currencyCode);
  }
}

void PrintStatHistory(const char *prefix, const QZStatHistoryValue *history) {
  PrintULong(Label(prefix, "   Enumerated value index :").c_str(), history->enumVal);
  uint32_t which = history->userOrTime;
  if (which == QZ_STAT_HISTORY_USER) {
    DriverPrintResult("%s   User or Time: USER\n", prefix);
  } else if (which == QZ_STAT_HISTORY_TIME) {
    DriverPrintResult("%s   User or Time: TIME\n", prefix);
  } else {
    DriverPrintResult("%s   User or Time: %s%u>\n", prefix, "<undefined value = ", static_cast<unsigned>(which));
  }
}

void PrintQueryValue(const char *prefix, const char *nested, const QZQueryValueStruct *query) {
  if (query == nullptr) return;
  PrintChar(Label(prefix, "   Schema :").c_str(), query->schema);
  PrintChar(Label(prefix, "   Server :").c_str(), query->server);
  PrintQZQualifierStruct(nested, query->qualifier);
  PrintLong(Label(prefix, "   Value Field Id :").c_str(), static_cast<int32_t>(query->valueField));
  static const char *const kCodes[] = {"ERROR\n", "FIRST\n", "SET\n"};
  if (query->multiMatchCode >= 1 && query->multiMatchCode <= 3) {
    DriverPrintResult("%s   Multi Value Code:%s", prefix, kCodes[query->multiMatchCode - 1]);
  } else {
    DriverPrintResult("%s   Multi Value Code:<undefined multi-match value = %u>\n", prefix,
                      static_cast<unsigned>(query->multiMatchCode));
  }
}

/* One row per operand tag: its name after "Tag: " and the printer of what
 * the tag holds (`nested`: the prefix of a nested level). */
using Operand = QZFieldValueOrArithStruct;
struct OperandPrintRow {
  uint32_t tag;
  const char *name;
  void (*print)(const char *prefix, const char *nested, const Operand *operand);
};

void PrintOperandField(const char *prefix, const char *, const Operand *operand) {
  PrintQZInternalId(Label(prefix, "   Field Id :").c_str(), operand->u.fieldId);
}

/* The four currency members share one place in the union. */
void PrintOperandCurrency(const char *prefix, const char *, const Operand *operand) {
  PrintCurrencyPart(prefix, operand->u.currencyField);
}

const OperandPrintRow kOperandPrinters[] = {
    {QZ_FVA_FIELD, "FIELD", PrintOperandField},
    {QZ_FVA_FIELD_TRAN, "FIELD TRAN", PrintOperandField},
    {QZ_FVA_FIELD_DB, "FIELD DB", PrintOperandField},
    {QZ_FVA_FIELD_CURRENT, "FIELD (current screen)", PrintOperandField},
    {QZ_FVA_CURRENCY_FIELD, "CURRENCY FIELD", PrintOperandCurrency},
    {QZ_FVA_CURRENCY_FIELD_TRAN, "CURRENCY FIELD TRAN", PrintOperandCurrency},
    {QZ_FVA_CURRENCY_FIELD_DB, "CURRENCY FIELD DB", PrintOperandCurrency},
    {QZ_FVA_CURRENCY_FIELD_CURRENT, "CURRENCY FIELD (current screen)", PrintOperandCurrency},
    {QZ_FVA_VALUE, "VALUE", [](const char *, const char *nested, const Operand *o) {
       PrintQZValueStruct(nested, &o->u.value);
     }},
    {QZ_FVA_ARITH, "ARITHMETIC", [](const char *, const char *nested, const Operand *o) {
       PrintQZArithOpStruct(nested, o->u.arithOp);
     }},
    {QZ_FVA_STAT_HISTORY, "STAT HISTORY", [](const char *prefix, const char *, const Operand *o) {
       PrintStatHistory(prefix, &o->u.statHistory);
     }},
    {QZ_FVA_VALUE_SET, "VALUE SET", [](const char *, const char *nested, const Operand *o) {
       PrintQZValueList(nested, &o->u.valueSet);
     }},
    {QZ_FVA_LOCAL_VARIABLE, "LOCAL VARIABLE", [](const char *prefix, const char *, const Operand *o) {
       PrintUInt(Label(prefix, "   Local Variable number:").c_str(), o->u.variable);
     }},
    {QZ_FVA_QUERY, "QUERY", [](const char *prefix, const char *nested, const Operand *o) {
       PrintQueryValue(prefix, nested, o->u.queryValue);
     }},
};

/* One row per qualifier operation: its name after "Operation: " and the
 * printer of what the operation holds (null: nothing). */
using Qualifier = QZQualifierStruct;
struct QualifierPrintRow {
  uint32_t operation;
  const char *name;
  void (*print)(const char *prefix, const char *nested, const Qualifier *qualifier);
};

void PrintBoth(const char *, const char *nested, const Qualifier *q) {
  PrintQZQualifierStruct(nested, q->u.andQual.operandLeft);
  PrintQZQualifierStruct(nested, q->u.andQual.operandRight);
}

const QualifierPrintRow kQualifierPrinters[] = {
    {QZ_COND_OP_NONE, "<none>", nullptr},
    {QZ_COND_OP_AND, "AND", PrintBoth},
    {QZ_COND_OP_OR, "OR", PrintBoth},
    {QZ_COND_OP_NOT, "NOT", [](const char *, const char *nested, const Qualifier *q) {
       PrintQZQualifierStruct(nested, q->u.notQual);
     }},
    {QZ_COND_OP_REL_OP, "RELATIONAL OPERATION", [](const char *, const char *nested, const Qualifier *q) {
       PrintQZRelOpStruct(nested, q->u.relOp);
     }},
    {QZ_COND_OP_FROM_FIELD, "EXTERNAL OPERATION", [](const char *prefix, const char *, const Qualifier *q) {
       PrintQZInternalId(Label(prefix, "   Field Id :").c_str(), q->u.fieldId);
     }},
};

}  // namespace

void PrintQZQualifierStruct(const char *prefix, const QZQualifierStruct *qualifier) {
  if (prefix == nullptr) prefix = "";
  DriverPrintResult("%sQualifier Struct:\n", prefix);
  if (qualifier == nullptr) return;
  std::string nested = NestedPrefix(prefix);
  for (const QualifierPrintRow &row : kQualifierPrinters) {
    if (row.operation != qualifier->operation) continue;
    DriverPrintResult("%s   Operation: %s\n", prefix, row.name);
    if (row.print != nullptr) row.print(prefix, nested.c_str(), qualifier);
    return;
  }
  DriverPrintResult("%s   Operation: <undefined operation = %u>\n", prefix,
                    static_cast<unsigned>(qualifier->operation));
}

void PrintQZRelOpStruct(const char *prefix, const QZRelOpStruct *node) {
  DriverPrintResult("%sRelational Operation:\n", prefix);
  if (node == nullptr) return;
  PrintOperation(prefix, node->operation, kRelOpNames, 8);
  std::string nested = NestedPrefix(prefix);
  PrintQZFieldValueOrArithStruct(nested.c_str(), &node->operandLeft);
  PrintQZFieldValueOrArithStruct(nested.c_str(), &node->operandRight);
}

void PrintArithOperationLines(const char *prefix, uint32_t operation) {
  DriverPrintResult("%sArithmetic Operation:\n", prefix);
  PrintOperation(prefix, operation, kArithOpNames, 6);
}

void PrintQZArithOpStruct(const char *prefix, const QZArithOpStruct *node) {
  if (node == nullptr) {
    DriverPrintResult("%sArithmetic Operation:\n", prefix);
    return;
  }
  PrintArithOperationLines(prefix, node->operation);
  std::string nested = NestedPrefix(prefix);
  if (node->operation != QZ_ARITH_OP_NEGATE) PrintQZFieldValueOrArithStruct(nested.c_str(), &node->operandLeft);
  PrintQZFieldValueOrArithStruct(nested.c_str(), &node->operandRight);
}

void PrintQZFieldValueOrArithStruct(const char *prefix, const QZFieldValueOrArithStruct *operand) {
  DriverPrintResult("%sField, Value, or Arithmetic Struct:\n", prefix);
  std::string nested = NestedPrefix(prefix);
  for (const OperandPrintRow &row : kOperandPrinters) {
    if (row.tag != operand->tag) continue;
    DriverPrintResult("%s   Tag: %s\n", prefix, row.name);
    row.print(prefix, nested.c_str(), operand);
    return;
  }
  DriverPrintResult("%s   Tag: <undefined tag value = %u>\n", prefix, static_cast<unsigned>(operand->tag));
}

void PrintQZStatisticsResultStruct(const char *prefix, const QZStatisticsResultStruct *result) {
  if (prefix == nullptr) prefix = "";
  bool longPrefix = std::string(prefix).size() >= 40;
  const QZValueList *groups = &result->groupByValues;
  uint32_t count = groups->valueList != nullptr ? groups->numItems : 0;
  for (uint32_t i = 0; i < count; ++i) {
    std::string label = (longPrefix ? std::string() : std::string(prefix)) + (i == 0 ? "Grouped by " : " then by ");
    PrintQZValueStruct(label.c_str(), &groups->valueList[i]);
  }
  std::string stat = (longPrefix ? std::string() : std::string(prefix)) + "   Stat ";
  PrintQZValueStruct(stat.c_str(), &result->result);
}

void PrintQZStatisticsResultList(const char *prefix, const QZStatisticsResultList *list) {
  if (prefix == nullptr) prefix = "";
  uint32_t count = list->statisticsResultList != nullptr ? list->numItems : 0;
  DriverPrintResult("%sStatistics Result List : %u items\n", prefix, static_cast<unsigned>(count));
  std::string nested = NestedPrefix(prefix);
  for (uint32_t i = 0; i < count; ++i) PrintQZStatisticsResultStruct(nested.c_str(), &list->statisticsResultList[i]);
}

void PrintQZIndexStruct(const QZIndexStruct *index) {
  DriverPrintResult("Index Struct:\n");
  PrintUInt("   Number of Index Fields:", index->numFields);
  uint32_t count = index->numFields < QZ_MAX_INDEX_FIELDS ? index->numFields : QZ_MAX_INDEX_FIELDS;
  for (uint32_t i = 0; i < count; ++i) PrintLong("   Field Id:", static_cast<int32_t>(index->fieldIds[i]));
  PrintQZBoolean("   Unique flag:", index->unique);
}

void PrintQZIndexList(const QZIndexList *list) {
  uint32_t count = list->indexList != nullptr ? list->numItems : 0;
  DriverPrintResult("Index List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZIndexStruct(&list->indexList[i]);
}
