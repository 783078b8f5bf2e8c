/*
 * Result-log printers of value lists, field values, qualifier trees,
 * operands, assignments and statistics results. Qualifiers and
 * assignments print recursively as an indented outline. Values of the
 * password fields 102 and 123, values compared with them and values
 * assigned to them print masked.
 */
#include <cstring>

#include "session/reslog_internal.h"

using qz::session::IsPasswordField;

using reslog::ChildPrefix;
using reslog::PrintAssign;
using reslog::Id;
using reslog::Line;
using reslog::Text;

namespace {

bool NamesPasswordField(const QZFieldValueOrArithStruct &operand) {
  switch (operand.tag) {
    case QZ_FVA_FIELD: case QZ_FVA_FIELD_TRAN: case QZ_FVA_FIELD_DB: case QZ_FVA_FIELD_CURRENT:
      return IsPasswordField(operand.u.fieldId);
    default:
      return false;
  }
}

/* The printers below with a flag that masks every value they reach. */
void PrintOperand(const char *prefix, const QZFieldValueOrArithStruct *operand, bool mask);
void PrintArithOp(const char *prefix, const QZArithOpStruct *arithOp, bool mask);
void PrintValueList(const char *prefix, const QZValueList *list, bool mask) {
  QZULong32 n = list != nullptr && list->valueList != nullptr ? list->numItems : 0;
  QZAPIPrint("%sValue List: %u items\n", Text(prefix), n);
  ChildPrefix child(prefix, 40, 3);
  for (QZULong32 i = 0; i < n; ++i) reslog::PrintValue(child, &list->valueList[i], mask);
}

void PrintCurrencyPart(const char *prefix, const QZCurrencyPartStruct *part) {
  if (part == nullptr) return;
  QZAPIPrint("%s   Field Id: %u\n", prefix, part->fieldId);
  QZAPIPrint("%s   Currency part tag: %d\n", prefix, static_cast<QZLong32>(part->partTag));
  if (part->partTag == QZ_CURRENCY_PART_FUNCTIONAL) QZAPIPrint("%s   Currency Code: %s\n", prefix, part->currencyCode);
}

void PrintOperand(const char *prefix, const QZFieldValueOrArithStruct *operand, bool mask) {
  prefix = Text(prefix);
  QZAPIPrint("%sField, Value, or Arithmetic Struct:\n", prefix);
  if (operand == nullptr) return;
  ChildPrefix child(prefix, 40, 3);
  const auto &u = operand->u;
  switch (operand->tag) {
    case QZ_FVA_FIELD:
      QZAPIPrint("%s   Tag: FIELD\n", prefix);
      QZAPIPrint("%s   Field Id: %u\n", prefix, u.fieldId);
      break;
    case QZ_FVA_VALUE:
      QZAPIPrint("%s   Tag: VALUE\n", prefix);
      reslog::PrintValue(child, &u.value, mask);
      break;
    case QZ_FVA_ARITH:
      QZAPIPrint("%s   Tag: ARITHMETIC\n", prefix);
      PrintArithOp(child, u.arithOp, mask);
      break;
    case QZ_FVA_STAT_HISTORY:
      QZAPIPrint("%s   Tag: STAT HISTORY\n", prefix);
      QZAPIPrint("%s   Enumerated value index: %d\n", prefix, static_cast<QZLong32>(u.statHistory.enumVal));
      if (u.statHistory.userOrTime == QZ_STAT_HISTORY_USER)
        QZAPIPrint("%s   User or Time: USER\n", prefix);
      else if (u.statHistory.userOrTime == QZ_STAT_HISTORY_TIME)
        QZAPIPrint("%s   User or Time: TIME\n", prefix);
      else
        QZAPIPrint("%s   User or Time: %s%u>\n", prefix, "<undefined value = ", u.statHistory.userOrTime);
      break;
    case QZ_FVA_VALUE_SET:
      QZAPIPrint("%s   Tag: VALUE SET\n", prefix);
      PrintValueList(child, &u.valueSet, mask);
      break;
    case QZ_FVA_CURRENCY_FIELD:
      QZAPIPrint("%s   Tag: CURRENCY FIELD\n", prefix);
      PrintCurrencyPart(prefix, u.currencyField);
      break;
    case QZ_FVA_FIELD_TRAN:
      QZAPIPrint("%s   Tag: FIELD TRAN\n", prefix);
      QZAPIPrint("%s   Field Id: %u\n", prefix, u.fieldId);
      break;
    case QZ_FVA_FIELD_DB:
      QZAPIPrint("%s   Tag: FIELD DB\n", prefix);
      QZAPIPrint("%s   Field Id: %u\n", prefix, u.fieldId);
      break;
    case QZ_FVA_LOCAL_VARIABLE:
      QZAPIPrint("%s   Tag: LOCAL VARIABLE\n", prefix);
      QZAPIPrint("%s   Local Variable number: %d\n", prefix, static_cast<QZLong32>(u.variable));
      break;
    case QZ_FVA_QUERY: {
      QZAPIPrint("%s   Tag: QUERY\n", prefix);
      const QZQueryValueStruct *q = u.queryValue;
      if (q == nullptr) break;
      Line(prefix, "   Schema:", q->schema);
      Line(prefix, "   Server:", q->server);
      QZAPIPrintResQZQualifierStruct(child, q->qualifier);
      QZAPIPrint("%s   Value Field Id: %d\n", prefix, static_cast<QZLong32>(q->valueField));
      QZAPIPrint("%s   Multi Value Code: ", prefix);
      switch (q->multiMatchCode) {
        case 1: QZAPIPrint("ERROR\n"); break;
        case 2: QZAPIPrint("FIRST\n"); break;
        case 3: QZAPIPrint("SET\n"); break;
        default: QZAPIPrint("<undefined multi-match value = %u>\n", q->multiMatchCode);
      }
      break;
    }
    case QZ_FVA_CURRENCY_FIELD_TRAN:
      QZAPIPrint("%s   Tag: CURRENCY FIELD TRAN\n", prefix);
      PrintCurrencyPart(prefix, u.currencyFieldTran);
      break;
    case QZ_FVA_CURRENCY_FIELD_DB:
      QZAPIPrint("%s   Tag: CURRENCY FIELD DB\n", prefix);
      PrintCurrencyPart(prefix, u.currencyFieldDB);
      break;
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      QZAPIPrint("%s   Tag: CURRENCY FIELD (current screen)\n", prefix);
      PrintCurrencyPart(prefix, u.currencyFieldCurrent);
      break;
    case QZ_FVA_FIELD_CURRENT:
      QZAPIPrint("%s   Tag: FIELD (current screen)\n", prefix);
      QZAPIPrint("%s   Field Id: %u\n", prefix, u.fieldId);
      break;
    default: QZAPIPrint("%s   Tag: <undefined tag value = %u>\n", prefix, operand->tag);
  }
}

const char *const kArithNames[] = {nullptr, "ADD", "SUBTRACT", "MULTIPLY", "DIVIDE", "MODULO",
                                   "NEGATE (unary minus)"};

void PrintArithName(QZULong32 operation) {
  if (operation >= 1 && operation <= 6)
    QZAPIPrint("%s\n", kArithNames[operation]);
  else
    QZAPIPrint("<undefined operation = %u>\n", operation);
}

void PrintArithOp(const char *prefix, const QZArithOpStruct *arithOp, bool mask) {
  prefix = Text(prefix);
  QZAPIPrint("%sArithmetic Operation:\n", prefix);
  if (arithOp == nullptr) return;
  QZAPIPrint("%s   Operation: ", prefix);
  PrintArithName(arithOp->operation);
  ChildPrefix child(prefix, 40, 3);
  if (arithOp->operation != QZ_ARITH_OP_NEGATE) PrintOperand(child, &arithOp->operandLeft, mask);
  PrintOperand(child, &arithOp->operandRight, mask);
}

const char *const kFunctionNames[51] = {
    nullptr,    "DATE",     "TIME",        "MONTH",       "DAY",         "YEAR",         "WEEKDAY",
    "HOUR",     "MINUTE",   "SECOND",      "TRUNC",       "ROUND",       "CONVERT",      "LENGTH",
    "UPPER",    "LOWER",    "SUBSTR",      "LEFT",        "RIGHT",       "LTRIM",        "RTRIM",
    "LPAD",     "RPAD",     "REPLACE",     "STRSTR",      "MIN",         "MAX",          nullptr,
    nullptr,    nullptr,    nullptr,       nullptr,       "DATEADD",     "DATEDIFF",     "DATENAME",
    "DATENUM",  "CURRCONVERT", "CURRSETDATE", "CURRSETTYPE", "CURRSETVALUE", "LENGTHC",   "LEFTC",
    "RIGHTC",   "LPADC",    "RPADC",       "STRSTRC",     "SUBSTRC",     "ENCRYPT",      "DECRYPT",
    "HOVER",    "TEMPLATE"};

void PrintFunction(const char *prefix, const QZFunctionAssignStruct *function, bool mask) {
  prefix = Text(prefix);
  QZAPIPrint("%sFunction:\n", prefix);
  if (function == nullptr) return;
  QZULong32 code = function->functionCode;
  if (code <= 50 && kFunctionNames[code] != nullptr)
    QZAPIPrint("%s   Function code: %s\n", prefix, kFunctionNames[code]);
  else
    QZAPIPrint("%s   Function code: <undefined function = %u>\n", prefix, code);
  const QZAssignList &params = function->parameterList;
  QZULong32 n = params.assignList != nullptr ? params.numItems : 0;
  QZAPIPrint("%s   Function arguments: %u items\n", prefix, n);
  ChildPrefix child(prefix, 40, 3);
  for (QZULong32 i = 0; i < n; ++i) PrintAssign(child, &params.assignList[i], mask);
}

void PrintArithAssign(const char *prefix, const QZArithOpAssignStruct *arith, bool mask) {
  prefix = Text(prefix);
  QZAPIPrint("%sArithmetic Operation:\n", prefix);
  if (arith == nullptr) return;
  QZAPIPrint("%s   Operation: ", prefix);
  PrintArithName(arith->operation);
  ChildPrefix child(prefix, 40, 3);
  if (arith->operation != QZ_ARITH_OP_NEGATE) {
    QZAPIPrint("%sLeft operand:\n", child.c_str());
    PrintAssign(child, &arith->operandLeft, mask);
  }
  QZAPIPrint("%sRight operand:\n", child.c_str());
  PrintAssign(child, &arith->operandRight, mask);
}

void PrintFilterApi(const char *prefix, const QZAssignFilterApiStruct *api, bool mask) {
  prefix = Text(prefix);
  QZAPIPrint("%s   Assign Filter Api Struct\n", prefix);
  if (api == nullptr) return;
  ChildPrefix child(prefix, 47, 6);
  Line(child.c_str(), "Service Name:", api->serviceName);
  QZAPIPrint("%sInput Values List:\n", child.c_str());
  QZULong32 n = api->inputValues.assignList != nullptr ? api->inputValues.numItems : 0;
  QZAPIPrint("%sAssign List: %u items\n", child.c_str(), n);
  for (QZULong32 i = 0; i < n; ++i) PrintAssign(child, &api->inputValues.assignList[i], mask);
  QZAPIPrint("%sValue Index: %d\n", child.c_str(), static_cast<QZLong32>(api->valueIndex));
}

}  // namespace

namespace reslog {

void PrintAssign(const char *prefix, const QZAssignStruct *assign, bool mask) {
  ChildPrefix child(prefix, 40, 3);
  QZAPIPrint("%sAssign Value: ", child.c_str());
  if (assign == nullptr) {
    QZAPIPrint("NONE\n");
    return;
  }
  const auto &u = assign->u;
  switch (assign->assignType) {
    case QZ_ASSIGN_TYPE_NONE: QZAPIPrint("NONE\n"); break;
    case QZ_ASSIGN_TYPE_VALUE:
      QZAPIPrint("VALUE\n");
      reslog::PrintValue(child, &u.value, mask);
      break;
    case QZ_ASSIGN_TYPE_FIELD:
      QZAPIPrint("FIELD\n");
      QZAPIPrintResQZAssignFieldStruct(child, u.field);
      break;
    case QZ_ASSIGN_TYPE_PROCESS:
      QZAPIPrint("PROCESS\n");
      Line(child.c_str(), "Process:", u.process);
      break;
    case QZ_ASSIGN_TYPE_ARITH:
      QZAPIPrint("ARITH\n");
      PrintArithAssign(child, u.arithOp, mask);
      break;
    case QZ_ASSIGN_TYPE_FUNCTION:
      QZAPIPrint("FUNCTION\n");
      PrintFunction(child, u.function, mask);
      break;
    case QZ_ASSIGN_TYPE_DDE:
      QZAPIPrint("DDE\n");
      QZAPIPrintResQZDDEStruct(child, u.dde);
      break;
    case QZ_ASSIGN_TYPE_SQL:
      QZAPIPrint("SQL\n");
      QZAPIPrintResQZAssignSQLStruct(child, u.sql);
      break;
    case QZ_ASSIGN_TYPE_FILTER_API:
      QZAPIPrint("FILTER API\n");
      PrintFilterApi(child, u.filterApi, mask);
      break;
    default: QZAPIPrint("<undefined assign type tag = %u>\n", assign->assignType);
  }
}

}  // namespace reslog

void QZAPIPrintResQZValueList(const char *prefix, const QZValueList *list) { PrintValueList(prefix, list, false); }

void QZAPIPrintResQZValueListList(const QZValueListList *list) {
  QZULong32 n = list != nullptr && list->valueListList != nullptr ? list->numItems : 0;
  QZAPIPrint("Value List List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZValueList("   ", &list->valueListList[i]);
}

void QZAPIPrintResQZFieldValueStruct(const char *prefix, const QZFieldValueStruct *fieldValue) {
  prefix = Text(prefix);
  QZAPIPrint("%sField Value Struct:\n", prefix);
  if (fieldValue == nullptr) return;
  ChildPrefix child(prefix, 50, 3);
  Id(child.c_str(), "Field Id:", fieldValue->fieldId);
  if (fieldValue->fieldId == 15 && fieldValue->value.dataType == QZ_DATA_TYPE_CHAR) {
    char label[80];
    snprintf(label, sizeof label, "%sValue:", child.c_str());
    QZAPIPrintResStatusHistory(label, fieldValue->value.u.charVal);
    return;
  }
  reslog::PrintValue(child, &fieldValue->value, IsPasswordField(fieldValue->fieldId));
}

void QZAPIPrintResQZFieldValueList(const char *prefix, const QZFieldValueList *list) {
  QZULong32 n = list != nullptr && list->fieldValueList != nullptr ? list->numItems : 0;
  QZAPIPrint("%sField Value List: %u items\n", Text(prefix), n);
  ChildPrefix child(prefix, 50, 3);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZFieldValueStruct(child, &list->fieldValueList[i]);
}

void QZAPIPrintResQZFieldValueListList(const QZFieldValueListList *list) {
  QZULong32 n = list != nullptr && list->fieldValueListList != nullptr ? list->numItems : 0;
  QZAPIPrint("Field Value List List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZFieldValueList("   ", &list->fieldValueListList[i]);
}

void QZAPIPrintResQZQualifierStruct(const char *prefix, const QZQualifierStruct *qualifier) {
  prefix = Text(prefix);
  QZAPIPrint("%sQualifier Struct:\n", prefix);
  QZAPIPrint("%s   Operation: ", prefix);
  ChildPrefix child(prefix, 40, 3);
  QZULong32 operation = qualifier != nullptr ? qualifier->operation : QZ_COND_OP_NONE;
  switch (operation) {
    case QZ_COND_OP_NONE: QZAPIPrint("<none>\n"); break;
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR:
      QZAPIPrint(operation == QZ_COND_OP_AND ? "AND\n" : "OR\n");
      QZAPIPrintResQZQualifierStruct(child, qualifier->u.andQual.operandLeft);
      QZAPIPrintResQZQualifierStruct(child, qualifier->u.andQual.operandRight);
      break;
    case QZ_COND_OP_NOT:
      QZAPIPrint("NOT\n");
      QZAPIPrintResQZQualifierStruct(child, qualifier->u.notQual);
      break;
    case QZ_COND_OP_REL_OP:
      QZAPIPrint("RELATIONAL OPERATION\n");
      QZAPIPrintResQZRelOpStruct(child, qualifier->u.relOp);
      break;
    default: QZAPIPrint("<undefined operation = %u>\n", operation);
  }
}

void QZAPIPrintResQZRelOpStruct(const char *prefix, const QZRelOpStruct *relOp) {
  static const char *const kNames[] = {nullptr,     "EQUAL",     "GREATER", "GREATER_EQUAL", "LESS",
                                       "LESS_EQUAL", "NOT_EQUAL", "LIKE",    "IN"};
  prefix = Text(prefix);
  QZAPIPrint("%sRelational Operation:\n", prefix);
  if (relOp == nullptr) return;
  if (relOp->operation >= 1 && relOp->operation <= 8)
    QZAPIPrint("%s   Operation: %s\n", prefix, kNames[relOp->operation]);
  else
    QZAPIPrint("%s   Operation: <undefined operation = %u>\n", prefix, relOp->operation);
  bool mask = NamesPasswordField(relOp->operandLeft) || NamesPasswordField(relOp->operandRight);
  ChildPrefix child(prefix, 40, 3);
  PrintOperand(child, &relOp->operandLeft, mask);
  PrintOperand(child, &relOp->operandRight, mask);
}

void QZAPIPrintResQZArithOpStruct(const char *prefix, const QZArithOpStruct *arithOp) {
  PrintArithOp(prefix, arithOp, false);
}

void QZAPIPrintResQZFieldValueOrArithStruct(const char *prefix, const QZFieldValueOrArithStruct *operand) {
  PrintOperand(prefix, operand, false);
}

void QZAPIPrintResQZAssignStruct(const char *prefix, const QZAssignStruct *assign) {
  PrintAssign(prefix, assign, false);
}

void QZAPIPrintResQZAssignFieldStruct(const char *prefix, const QZAssignFieldStruct *field) {
  if (field == nullptr) return;
  ChildPrefix child(prefix, 40, 3);
  const char *c = child.c_str();
  Line(c, "Server:", field->server);
  Line(c, "Schema:", field->schema);
  QZAPIPrint("%sTag: ", c);
  switch (field->tag) {
    case 1:
      QZAPIPrint("FIELD\n");
      Id(c, "Field Id:", field->u.fieldId);
      break;
    case 4:
      QZAPIPrint("STAT_HISTORY\n");
      Line(c, "Enumerated value index:", static_cast<QZLong32>(field->u.statHistory.enumVal));
      QZAPIPrint("%sUser or Time: ", c);
      if (field->u.statHistory.userOrTime == 1)
        QZAPIPrint("USER\n");
      else if (field->u.statHistory.userOrTime == 2)
        QZAPIPrint("TIME\n");
      else
        QZAPIPrint("<undefined value = %u>\n", field->u.statHistory.userOrTime);
      break;
    case 6:
      QZAPIPrint("CURRENCY FIELD\n");
      if (field->u.currencyField == nullptr) break;
      Id(c, "Field Id:", field->u.currencyField->fieldId);
      Line(c, "Currency part tag:", static_cast<QZLong32>(field->u.currencyField->partTag));
      if (field->u.currencyField->partTag == QZ_CURRENCY_PART_FUNCTIONAL)
        QZAPIPrint("%sCurrency Code: %s\n", c, field->u.currencyField->currencyCode);
      break;
    default: QZAPIPrint("<undefined tag = %u>\n", field->tag);
  }
  QZAPIPrintResQZQualifierStruct(prefix, &field->qualifier);
}

void QZAPIPrintResQZAssignSQLStruct(const char *prefix, const QZAssignSQLStruct *sql) {
  if (sql == nullptr) return;
  ChildPrefix child(prefix, 40, 3);
  const char *c = child.c_str();
  Line(c, "Server:", sql->server);
  if (sql->sqlCommand != nullptr) {
    Line(c, "SQL Command:", sql->sqlCommand);
  } else {
    QZAPIPrint("%sSQL Command: NULL\n", c);
  }
  Line(c, "Value Index:", static_cast<QZLong32>(sql->valueIndex));
  QZAPIPrint("%sNo Match Option: ", c);
  if (sql->noMatchOption == 1)
    QZAPIPrint("ERROR\n");
  else if (sql->noMatchOption == 2)
    QZAPIPrint("NULL\n");
  else
    QZAPIPrint("<undefined value = %u>\n", sql->noMatchOption);
  static const char *const kMulti[] = {nullptr, "ERROR", "NULL", "FIRST", "PICKLIST"};
  QZAPIPrint("%sMulti Match Option: ", c);
  if (sql->multiMatchOption >= 1 && sql->multiMatchOption <= 4)
    QZAPIPrint("%s\n", kMulti[sql->multiMatchOption]);
  else
    QZAPIPrint("<undefined value = %u>\n", sql->multiMatchOption);
}

void QZAPIPrintResQZAssignFilterApiStruct(const char *prefix, const QZAssignFilterApiStruct *api) {
  PrintFilterApi(prefix, api, false);
}

void QZAPIPrintResQZArithOpAssignStruct(const char *prefix, const QZArithOpAssignStruct *arith) {
  PrintArithAssign(prefix, arith, false);
}

void QZAPIPrintResQZFunctionAssignStruct(const char *prefix, const QZFunctionAssignStruct *function) {
  PrintFunction(prefix, function, false);
}

void QZAPIPrintResQZFieldAssignStruct(const char *prefix, const QZFieldAssignStruct *fieldAssign) {
  prefix = Text(prefix);
  QZAPIPrint("%sField Assign Struct:\n", prefix);
  if (fieldAssign == nullptr) return;
  Id(prefix, "   Field Id:", fieldAssign->fieldId);
  ChildPrefix child(prefix, 50, 3);
  PrintAssign(child, &fieldAssign->assignment, IsPasswordField(fieldAssign->fieldId));
}

void QZAPIPrintResQZFieldAssignList(const char *prefix, const QZFieldAssignList *list) {
  QZULong32 n = list != nullptr && list->fieldAssignList != nullptr ? list->numItems : 0;
  QZAPIPrint("%sField Assign List: %u items\n", Text(prefix), n);
  ChildPrefix child(prefix, 50, 3);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZFieldAssignStruct(child, &list->fieldAssignList[i]);
}

void QZAPIPrintResQZStatisticsResultStruct(const char *prefix, const QZStatisticsResultStruct *result) {
  if (result == nullptr) return;
  prefix = Text(prefix);
  bool withPrefix = strlen(prefix) < 40;
  char label[64];
  const QZValueList &groups = result->groupByValues;
  QZULong32 n = groups.valueList != nullptr ? groups.numItems : 0;
  for (QZULong32 i = 0; i < n; ++i) {
    snprintf(label, sizeof label, "%s%s", withPrefix ? prefix : "", i == 0 ? "Grouped by " : " then by ");
    QZAPIPrintResQZValueStruct(label, &groups.valueList[i]);
  }
  snprintf(label, sizeof label, "%s   Stat ", withPrefix ? prefix : "");
  QZAPIPrintResQZValueStruct(label, &result->result);
}

void QZAPIPrintResQZStatisticsResultList(const char *prefix, const QZStatisticsResultList *list) {
  QZULong32 n = list != nullptr && list->statisticsResultList != nullptr ? list->numItems : 0;
  QZAPIPrint("%sStatistics Result List: %u items\n", Text(prefix), n);
  ChildPrefix child(prefix, 40, 3);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZStatisticsResultStruct(child, &list->statisticsResultList[i]);
}
