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

struct OperandTagRow {
  uint32_t tag;
  const char *name;
};
const OperandTagRow kFieldTags[] = {{QZ_FVA_FIELD, "FIELD"},
                                    {QZ_FVA_FIELD_TRAN, "FIELD TRAN"},
                                    {QZ_FVA_FIELD_DB, "FIELD DB"},
                                    {QZ_FVA_FIELD_CURRENT, "FIELD (current screen)"}};
const OperandTagRow kCurrencyTags[] = {{QZ_FVA_CURRENCY_FIELD, "CURRENCY FIELD"},
                                       {QZ_FVA_CURRENCY_FIELD_TRAN, "CURRENCY FIELD TRAN"},
                                       {QZ_FVA_CURRENCY_FIELD_DB, "CURRENCY FIELD DB"},
                                       {QZ_FVA_CURRENCY_FIELD_CURRENT, "CURRENCY FIELD (current screen)"}};

}  // namespace

void PrintQZQualifierStruct(const char *prefix, const QZQualifierStruct *qualifier) {
  if (prefix == nullptr) prefix = "";
  DriverPrintResult("%sQualifier Struct:\n", prefix);
  if (qualifier == nullptr) return;
  std::string nested = NestedPrefix(prefix);
  switch (qualifier->operation) {
    case QZ_COND_OP_NONE: DriverPrintResult("%s   Operation: <none>\n", prefix); break;
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR:
      DriverPrintResult("%s   Operation: %s\n", prefix, qualifier->operation == QZ_COND_OP_AND ? "AND" : "OR");
      PrintQZQualifierStruct(nested.c_str(), qualifier->u.andQual.operandLeft);
      PrintQZQualifierStruct(nested.c_str(), qualifier->u.andQual.operandRight);
      break;
    case QZ_COND_OP_NOT:
      DriverPrintResult("%s   Operation: NOT\n", prefix);
      PrintQZQualifierStruct(nested.c_str(), qualifier->u.notQual);
      break;
    case QZ_COND_OP_REL_OP:
      DriverPrintResult("%s   Operation: RELATIONAL OPERATION\n", prefix);
      PrintQZRelOpStruct(nested.c_str(), qualifier->u.relOp);
      break;
    case QZ_COND_OP_FROM_FIELD:
      DriverPrintResult("%s   Operation: EXTERNAL OPERATION\n", prefix);
      PrintQZInternalId(Label(prefix, "   Field Id :").c_str(), qualifier->u.fieldId);
      break;
    default:
      DriverPrintResult("%s   Operation: <undefined operation = %u>\n", prefix,
                        static_cast<unsigned>(qualifier->operation));
      break;
  }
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
  for (const OperandTagRow &row : kFieldTags) {
    if (row.tag != operand->tag) continue;
    DriverPrintResult("%s   Tag: %s\n", prefix, row.name);
    PrintQZInternalId(Label(prefix, "   Field Id :").c_str(), operand->u.fieldId);
    return;
  }
  for (const OperandTagRow &row : kCurrencyTags) {
    if (row.tag != operand->tag) continue;
    DriverPrintResult("%s   Tag: %s\n", prefix, row.name);
    PrintCurrencyPart(prefix, operand->u.currencyField);
    return;
  }
  switch (operand->tag) {
    case QZ_FVA_VALUE:
      DriverPrintResult("%s   Tag: VALUE\n", prefix);
      PrintQZValueStruct(nested.c_str(), &operand->u.value);
      break;
    case QZ_FVA_ARITH:
      DriverPrintResult("%s   Tag: ARITHMETIC\n", prefix);
      PrintQZArithOpStruct(nested.c_str(), operand->u.arithOp);
      break;
    case QZ_FVA_STAT_HISTORY: {
      DriverPrintResult("%s   Tag: STAT HISTORY\n", prefix);
      PrintULong(Label(prefix, "   Enumerated value index :").c_str(), operand->u.statHistory.enumVal);
      uint32_t which = operand->u.statHistory.userOrTime;
      if (which == QZ_STAT_HISTORY_USER) {
        DriverPrintResult("%s   User or Time: USER\n", prefix);
      } else if (which == QZ_STAT_HISTORY_TIME) {
        DriverPrintResult("%s   User or Time: TIME\n", prefix);
      } else {
        DriverPrintResult("%s   User or Time: %s%u>\n", prefix, "<undefined value = ", static_cast<unsigned>(which));
      }
      break;
    }
    case QZ_FVA_VALUE_SET:
      DriverPrintResult("%s   Tag: VALUE SET\n", prefix);
      PrintQZValueList(nested.c_str(), &operand->u.valueSet);
      break;
    case QZ_FVA_LOCAL_VARIABLE:
      DriverPrintResult("%s   Tag: LOCAL VARIABLE\n", prefix);
      PrintUInt(Label(prefix, "   Local Variable number:").c_str(), operand->u.variable);
      break;
    case QZ_FVA_QUERY: {
      DriverPrintResult("%s   Tag: QUERY\n", prefix);
      const QZQueryValueStruct *query = operand->u.queryValue;
      if (query == nullptr) break;
      PrintChar(Label(prefix, "   Schema :").c_str(), query->schema);
      PrintChar(Label(prefix, "   Server :").c_str(), query->server);
      PrintQZQualifierStruct(nested.c_str(), query->qualifier);
      PrintLong(Label(prefix, "   Value Field Id :").c_str(), static_cast<int32_t>(query->valueField));
      static const char *const kCodes[] = {"ERROR\n", "FIRST\n", "SET\n"};
      if (query->multiMatchCode >= 1 && query->multiMatchCode <= 3) {
        DriverPrintResult("%s   Multi Value Code:%s", prefix, kCodes[query->multiMatchCode - 1]);
      } else {
        DriverPrintResult("%s   Multi Value Code:<undefined multi-match value = %u>\n", prefix,
                          static_cast<unsigned>(query->multiMatchCode));
      }
      break;
    }
    default:
      DriverPrintResult("%s   Tag: <undefined tag value = %u>\n", prefix, static_cast<unsigned>(operand->tag));
      break;
  }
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
