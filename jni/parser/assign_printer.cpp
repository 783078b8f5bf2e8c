/*
 * Printer of assignments: a value typed by the target field, a value from
 * another form ($name$), $PROCESS$ and $DDE$ texts, arithmetic, functions
 * and the $N$ references of SQL and filter-API results, in the text the
 * assignment parser reads.
 */
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "parser_context.h"
#include "parser_messages.h"
#include "parser_tables.h"
#include "qual_printer.h"

namespace qz::jni {

namespace {

constexpr int kMaxAssignDepth = 512;

void Assign(std::string &out, const QZAssignStruct *a, const QZQueryFieldList *fields, QZULong32 target,
            bool noParentheses, int depth);

void AssignField(std::string &out, const QZAssignFieldStruct *f, const QZQueryFieldList *fields) {
  if (f == nullptr) return;
  switch (f->tag) {
    case QZ_FVA_STAT_HISTORY:
      out += "$" + StatusHistoryText(fields, f->u.statHistory, '$') + "$";
      break;
    case QZ_FVA_FIELD:
      out += "$";
      ShowField(out, f->u.fieldId, fields, '$');
      out += "$";
      break;
    case QZ_FVA_CURRENCY_FIELD: {
      const QZCurrencyPartStruct *p = f->u.currencyField;
      if (p == nullptr) break;
      out += "$";
      ShowField(out, p->fieldId, fields, '$');
      if (FindFieldById(fields, p->fieldId) != nullptr) {
        if (p->partTag >= QZ_CURRENCY_PART_VALUE && p->partTag <= QZ_CURRENCY_PART_DATE)
          out += std::string(".") + currencyPartDefaults[p->partTag - 1];
        else if (p->partTag == QZ_CURRENCY_PART_FUNCTIONAL)
          out += "." + std::string(p->currencyCode, strnlen(p->currencyCode, 3));
      }
      out += "$";
      break;
    }
    default: break;
  }
}

void ArithAssign(std::string &out, const QZArithOpAssignStruct *a, const QZQueryFieldList *fields,
                 QZULong32 target, int depth) {
  if (a == nullptr) return;
  static const char *const kOperators[] = {"", "+", "-", "*", "/", "%", "-"};
  std::string left, right;
  if (a->operation != QZ_ARITH_OP_NEGATE) Assign(left, &a->operandLeft, fields, target, false, depth + 1);
  Assign(right, &a->operandRight, fields, target, false, depth + 1);
  out += left + " " + (a->operation <= QZ_ARITH_OP_NEGATE ? kOperators[a->operation] : "") + " " + right;
}

void FunctionAssign(std::string &out, const QZFunctionAssignStruct *f, const QZQueryFieldList *fields,
                    QZULong32 target, bool noParentheses, int depth) {
  const QZFunctionEntry *entry = f != nullptr ? GetFunctionString(static_cast<int>(f->functionCode)) : nullptr;
  if (entry == nullptr) return;
  out += entry->name;
  out += "(";
  for (QZULong32 i = 0; i < f->parameterList.numItems && f->parameterList.assignList != nullptr; ++i) {
    if (i > 0) out += ", ";
    Assign(out, &f->parameterList.assignList[i], fields, target, noParentheses, depth + 1);
  }
  out += ")";
}

const char *OrEmpty(const char *text) { return text != nullptr ? text : ""; }

void Assign(std::string &out, const QZAssignStruct *a, const QZQueryFieldList *fields, QZULong32 target,
            bool noParentheses, int depth) {
  if (a == nullptr || depth > kMaxAssignDepth) return;
  switch (a->assignType) {
    case QZ_ASSIGN_TYPE_VALUE: {
      std::string value;
      ShowQZValueStruct(value, &a->u.value, target, fields);
      const QZQueryField *field = FindFieldById(fields, target);
      if (field != nullptr && field->dataType == QZ_DATA_TYPE_ENUM && value.size() >= 2 && value.front() == '"' &&
          value.back() == '"')
        value = value.substr(1, value.size() - 2);
      out += value;
      break;
    }
    case QZ_ASSIGN_TYPE_FIELD: AssignField(out, a->u.field, fields); break;
    case QZ_ASSIGN_TYPE_PROCESS:
      out += "$" + std::string(processString) + "$ ";
      out += OrEmpty(a->u.process);
      break;
    case QZ_ASSIGN_TYPE_ARITH:
      if (!noParentheses) out += "(";
      ArithAssign(out, a->u.arithOp, fields, target, depth);
      if (!noParentheses) out += ")";
      break;
    case QZ_ASSIGN_TYPE_FUNCTION: FunctionAssign(out, a->u.function, fields, target, noParentheses, depth); break;
    case QZ_ASSIGN_TYPE_DDE: {
      const QZDDEStruct *d = a->u.dde;
      if (d == nullptr) break;
      out += "$" + std::string(ddeString) + "$ ";
      out += std::string(OrEmpty(d->serviceName)) + ";" + OrEmpty(d->topic) + ";" + OrEmpty(d->pathToProgram);
      if (d->item != nullptr && d->item[0] != '\0') out += std::string(";") + d->item;
      break;
    }
    case QZ_ASSIGN_TYPE_SQL:
      if (a->u.sql != nullptr) out += "$" + std::to_string(a->u.sql->valueIndex) + "$";
      break;
    case QZ_ASSIGN_TYPE_FILTER_API:
      if (a->u.filterApi != nullptr) out += "$" + std::to_string(a->u.filterApi->valueIndex) + "$";
      break;
    default: break;
  }
}

}  // namespace

int ShowQZAssignStruct(const QZAssignStruct *assign, char **text, QZULong32 *capacity,
                       const QZQueryFieldList *fields, QZULong32 targetFieldId, bool noParentheses) {
  JavaTLSObject *context = CurrentParserContext();
  if (context == nullptr) return kErrNoContext;
  context->parsing = 0;
  try {
    std::string out;
    Assign(out, assign, fields, targetFieldId, noParentheses, 0);
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
    return DeliverText(out, text, capacity, kAssignTextInitialSize, kErrNoMemory);
  } catch (const std::bad_alloc &) {
    std::free(*text);
    *text = nullptr;
    *capacity = 0;
    return kErrNoMemory;
  }
}

}  // namespace qz::jni
