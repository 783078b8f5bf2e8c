/*
 * Command-log encoding of values, field values, qualifiers and assignments.
 *
 * A value is its data-type line followed by its content; qualifier and
 * assignment trees are written node by node, each node's kind line first.
 * Password values never reach the log: the value of field 102 or 123, a
 * value compared with one of those fields inside a qualifier, and a value
 * assigned to one of them are written as a character value "****".
 */
#include "session/cmdlog_structs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qzapi_date.h"

using qz::session::IsPasswordField;
using qz::session::kCmdLogValueMask;

namespace cmdlog {

/* The driver reads a real back with the C library's own reader: the text
 * is the shortest of 15 to 17 significant digits that this reader turns
 * into the same double (six decimals lose small and long fractions). */
void Out::Real(double value) {
  char text[48];
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (digits == 17 || std::strtod(text, nullptr) == value) break;
  }
  Printf("%s\n", text);
}

namespace {

void LogMaskedValue(Out &o) {
  o.Num(QZ_DATA_TYPE_CHAR);
  o.Text(kCmdLogValueMask);
}

/* True when the operand reads one of the password fields. */
bool NamesPasswordField(const QZFieldValueOrArithStruct *operand) {
  if (operand == nullptr) return false;
  switch (operand->tag) {
    case QZ_FVA_FIELD:
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_FIELD_DB:
    case QZ_FVA_FIELD_CURRENT:
      return IsPasswordField(operand->u.fieldId);
    default:
      return false;
  }
}

void LogCurrencyPart(Out &o, const QZCurrencyPartStruct *part) {
  if (part == nullptr) {
    o.Num(0);
    o.Num(0);
    return;
  }
  o.Num(part->fieldId);
  o.Num(part->partTag);
  if (part->partTag == QZ_CURRENCY_PART_FUNCTIONAL) o.Text(part->currencyCode);
}

}  // namespace

/* ---- values ---- */

/* The bytes in decimal, one per line, as the driver reads a typed byte
 * back (a hexadecimal line such as "41" or "ff" would read as another
 * byte, and a closing empty line as the next answer). */
void LogByteList(Out &o, const QZByteList *bytes) {
  if (bytes == nullptr) {
    o.Num(0);
    o.Num(0);
    return;
  }
  o.Num(bytes->type);
  o.Num(bytes->numItems);
  if (bytes->numItems == 0 || bytes->bytes == nullptr) return;
  for (QZULong32 i = 0; i < bytes->numItems; ++i) o.Num(bytes->bytes[i]);
}

void LogCoordList(Out &o, const QZCoordList *coords) {
  QZULong32 n = coords != nullptr && coords->coordList != nullptr ? coords->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) {
    o.Signed(coords->coordList[i].x);
    o.Signed(coords->coordList[i].y);
  }
}

/* The name (an empty line when missing), the location type, then the file
 * name or the buffer's text: the lines the driver reads an attachment from. */
void LogAttachProp(Out &o, const QZAttachStruct *attach) {
  if (attach == nullptr) {
    o.Num(0);
    return;
  }
  o.Text(attach->name);
  o.Num(attach->loc.locType);
  if (attach->loc.locType == QZ_LOC_FILENAME) {
    o.Text(attach->loc.u.filename);
  } else if (attach->loc.locType == QZ_LOC_BUFFER) {
    const QZLocStruct &loc = attach->loc;
    std::string text;
    if (loc.u.buf.buffer != nullptr) {
      const char *bytes = reinterpret_cast<const char *>(loc.u.buf.buffer);
      text.assign(bytes, strnlen(bytes, loc.u.buf.bufSize));
    }
    o.Long(text.c_str());
  }
}

/* A date as the driver reads one: "YYYY-MM-DD", "-YYYY-MM-DD" before year
 * 0 (the day number itself would read as no date). */
void LogDate(Out &o, QZDate julianDay) {
  QZDateStruct date = {0, 0, 0};
  if (JulianDateToDate(julianDay, &date) != 0) {
    o.Signed(julianDay);
    return;
  }
  const int year = static_cast<int>(date.year);
  o.Printf("%s%04d-%02d-%02d\n", year < 0 ? "-" : "", year < 0 ? -year : year, static_cast<int>(date.month),
           static_cast<int>(date.day));
}

void LogValue(Out &o, const QZValueStruct *value) {
  if (value == nullptr) return;
  const auto &u = value->u;
  switch (value->dataType) {
    case QZ_DATA_TYPE_KEYWORD: o.Num(u.keyNum); break;
    case QZ_DATA_TYPE_INTEGER: o.Signed(u.intVal); break;
    case QZ_DATA_TYPE_REAL: o.Real(u.realVal); break;
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_DECIMAL:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY: o.Long(u.charVal); break;
    case QZ_DATA_TYPE_ENUM: o.Num(u.enumVal); break;
    case QZ_DATA_TYPE_BITMASK: o.Num(u.maskVal); break;
    case QZ_DATA_TYPE_TIMEOFDAY: o.Num(static_cast<QZULong32>(u.timeOfDayVal)); break;
    case QZ_DATA_TYPE_TIME: o.Signed(u.timeVal); break;
    case QZ_DATA_TYPE_DATE: LogDate(o, u.dateVal); break;
    case QZ_DATA_TYPE_ULONG: o.Num(u.ulongVal); break;
    case QZ_DATA_TYPE_BYTES: LogByteList(o, u.byteListVal); break;
    case QZ_DATA_TYPE_ATTACH: LogAttachProp(o, u.attachVal); break;
    case QZ_DATA_TYPE_CURRENCY:
      if (u.currencyVal == nullptr) {
        o.Empty();
      } else {
        o.Long(u.currencyVal->value);
        o.Long(u.currencyVal->currencyCode);
        o.Signed(u.currencyVal->conversionDate);
      }
      break;
    case QZ_DATA_TYPE_COORDS: LogCoordList(o, u.coordListVal); break;
    default: break; /* NULL and the types without content */
  }
}

void LogValueStruct(Out &o, const QZValueStruct *value, bool mask) {
  if (value == nullptr) return;
  if (mask) {
    LogMaskedValue(o);
    return;
  }
  o.Num(value->dataType);
  LogValue(o, value);
}

void LogValueList(Out &o, const QZValueList *list, bool mask) {
  QZULong32 n = list != nullptr && list->valueList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogValueStruct(o, &list->valueList[i], mask);
}

void LogValuePtrList(Out &o, const QZValuePtrList *list) {
  QZULong32 n = list != nullptr && list->valuePtrList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) {
    const QZValueStruct *v = list->valuePtrList[i];
    o.Flag(v != nullptr);
    if (v != nullptr) LogValueStruct(o, v);
  }
}

void LogFieldValueStruct(Out &o, const QZFieldValueStruct *fieldValue) {
  if (fieldValue == nullptr) return;
  o.Num(fieldValue->fieldId);
  LogValueStruct(o, &fieldValue->value, IsPasswordField(fieldValue->fieldId));
}

void LogFieldValueList(Out &o, const QZFieldValueList *list) {
  QZULong32 n = list != nullptr && list->fieldValueList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogFieldValueStruct(o, &list->fieldValueList[i]);
}

/* ---- qualifications ---- */

void LogQualifierStruct(Out &o, const QZQualifierStruct *qualifier) {
  LogQualifierTree(o, qualifier, LogRelopStruct);
}

void LogRelopStruct(Out &o, const QZRelOpStruct *relOp) {
  if (relOp == nullptr) return;
  bool mask = NamesPasswordField(&relOp->operandLeft) || NamesPasswordField(&relOp->operandRight);
  o.Num(relOp->operation);
  LogFieldValueOrArithStruct(o, &relOp->operandLeft, mask);
  LogFieldValueOrArithStruct(o, &relOp->operandRight, mask);
}

void LogArithOpStruct(Out &o, const QZArithOpStruct *arithOp, bool mask) {
  if (arithOp == nullptr) return;
  o.Num(arithOp->operation);
  if (arithOp->operation != QZ_ARITH_OP_NEGATE) LogFieldValueOrArithStruct(o, &arithOp->operandLeft, mask);
  LogFieldValueOrArithStruct(o, &arithOp->operandRight, mask);
}

void LogFieldValueOrArithStruct(Out &o, const QZFieldValueOrArithStruct *operand, bool mask) {
  if (operand == nullptr) return;
  const auto &u = operand->u;
  o.Num(operand->tag);
  switch (operand->tag) {
    case QZ_FVA_FIELD:
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_FIELD_DB:
    case QZ_FVA_FIELD_CURRENT: o.Num(u.fieldId); break;
    case QZ_FVA_VALUE: LogValueStruct(o, &u.value, mask); break;
    case QZ_FVA_ARITH: LogArithOpStruct(o, u.arithOp, mask); break;
    case QZ_FVA_STAT_HISTORY:
      o.Num(u.statHistory.enumVal);
      o.Num(u.statHistory.userOrTime);
      break;
    case QZ_FVA_VALUE_SET: LogValueList(o, &u.valueSet, mask); break;
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT: LogCurrencyPart(o, u.currencyField); break;
    case QZ_FVA_LOCAL_VARIABLE: o.Num(u.variable); break;
    case QZ_FVA_QUERY:
      if (u.queryValue == nullptr) break;
      o.Text(u.queryValue->schema);
      o.Text(u.queryValue->server);
      LogQualifierStruct(o, u.queryValue->qualifier);
      o.Num(u.queryValue->valueField);
      o.Num(u.queryValue->multiMatchCode);
      break;
    default: break;
  }
}

void LogQualifierList(Out &o, const QZQualifierList *list) {
  if (list == nullptr) return;
  QZULong32 n = list->qualifierList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogQualifierStruct(o, &list->qualifierList[i]);
}

/* ---- assignments ---- */

void LogAssignStruct(Out &o, const QZAssignStruct *assign, bool mask) {
  if (assign == nullptr) return;
  const auto &u = assign->u;
  o.Num(assign->assignType);
  switch (assign->assignType) {
    case QZ_ASSIGN_TYPE_VALUE: LogValueStruct(o, &u.value, mask); break;
    case QZ_ASSIGN_TYPE_FIELD: LogAssignFieldStruct(o, u.field); break;
    case QZ_ASSIGN_TYPE_PROCESS: o.Text(u.process); break;
    case QZ_ASSIGN_TYPE_ARITH: LogArithOpAssignStruct(o, u.arithOp, mask); break;
    case QZ_ASSIGN_TYPE_FUNCTION: LogFunctionAssignStruct(o, u.function, mask); break;
    case QZ_ASSIGN_TYPE_DDE: LogDDEStruct(o, u.dde); break;
    case QZ_ASSIGN_TYPE_SQL: LogAssignSQLStruct(o, u.sql); break;
    case QZ_ASSIGN_TYPE_FILTER_API: LogAssignFilterApiStruct(o, u.filterApi, mask); break;
    default: break;
  }
}

void LogAssignFieldStruct(Out &o, const QZAssignFieldStruct *field) {
  if (field == nullptr) return;
  o.Printf("%s\n%s\n%u\n", field->server, field->schema, field->tag);
  switch (field->tag) {
    case 1: o.Num(field->u.fieldId); break;
    case 4: o.Printf("%u\n%u\n", field->u.statHistory.enumVal, field->u.statHistory.userOrTime); break;
    case 6: LogCurrencyPart(o, field->u.currencyField); break;
    default: break;
  }
  LogQualifierStruct(o, &field->qualifier);
  o.Printf("%u\n%u\n", field->noMatchOption, field->multiMatchOption);
}

void LogArithOpAssignStruct(Out &o, const QZArithOpAssignStruct *arith, bool mask) {
  if (arith == nullptr) return;
  o.Num(arith->operation);
  if (arith->operation != QZ_ARITH_OP_NEGATE) LogAssignStruct(o, &arith->operandLeft, mask);
  LogAssignStruct(o, &arith->operandRight, mask);
}

void LogFunctionAssignStruct(Out &o, const QZFunctionAssignStruct *function, bool mask) {
  if (function == nullptr) return;
  const QZAssignList &params = function->parameterList;
  QZULong32 n = params.assignList != nullptr ? params.numItems : 0;
  o.Printf("%u\n%u\n", function->functionCode, n);
  for (QZULong32 i = 0; i < n; ++i) LogAssignStruct(o, &params.assignList[i], mask);
}

void LogDDEStruct(Out &o, const QZDDEStruct *dde) {
  if (dde == nullptr) return;
  o.Text(dde->serviceName);
  o.Text(dde->topic);
  o.Num(dde->action);
  o.Text(dde->pathToProgram);
  if (dde->action != 3) o.Text(dde->command);
  o.OptText(dde->item);
}

void LogAssignSQLStruct(Out &o, const QZAssignSQLStruct *sql) {
  if (sql == nullptr) return;
  o.Text(sql->server);
  o.Text(sql->sqlCommand);
  o.Printf("%u\n%u\n%u\n", sql->valueIndex, sql->noMatchOption, sql->multiMatchOption);
}

void LogAssignFilterApiStruct(Out &o, const QZAssignFilterApiStruct *api, bool mask) {
  if (api == nullptr) return;
  o.Text(api->serviceName);
  QZULong32 n = api->inputValues.assignList != nullptr ? api->inputValues.numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogAssignStruct(o, &api->inputValues.assignList[i], mask);
  o.Num(api->valueIndex);
}

void LogFieldAssignStruct(Out &o, const QZFieldAssignStruct *fieldAssign) {
  if (fieldAssign == nullptr) return;
  o.Num(fieldAssign->fieldId);
  LogAssignStruct(o, &fieldAssign->assignment, IsPasswordField(fieldAssign->fieldId));
}

void LogFieldAssignList(Out &o, const QZFieldAssignList *list) {
  QZULong32 n = list != nullptr && list->fieldAssignList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogFieldAssignStruct(o, &list->fieldAssignList[i]);
}

}  // namespace cmdlog
