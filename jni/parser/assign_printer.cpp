/*
 * Printer of assignments: a value typed by the target field, a value from
 * another form ($name$), $PROCESS$ and $DDE$ texts, arithmetic, functions
 * and the $N$ references of SQL and filter-API results, in the text the
 * assignment parser reads.
 */
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "assign_parser.h"
#include "parser_context.h"
#include "runtime/ascii_case.h"
#include "parser_messages.h"
#include "parser_tables.h"
#include "qual_parser.h"
#include "qual_printer.h"

namespace qz::jni {

namespace {

/* What one print works with: the fields, the target that types values,
 * the value form, the first failure and the deepest parenthesis. */
struct AssignPrint {
  const QZQueryFieldList *fields;
  QZULong32 target;
  ValueForm form;
  bool fewest = false; /* only the parentheses the parser needs */
  int status = 0;
  int open = 0, deepest = 0;
  int nesting = 0;    /* the parser's operand levels around the value printed: parentheses, negations, calls */
  int inFunction = 0; /* function calls around the value printed */
  QZULong32 readAs = 0;  /* the type a function's argument is read as; 0 the target's */
};

/* The type the parser reads a value printed now as. */
QZULong32 ReadType(const AssignPrint &p) {
  if (p.readAs != 0) return p.readAs;
  const QZQueryField *target = FindFieldById(p.fields, p.target);
  return target != nullptr ? target->dataType : 0;
}

void Assign(std::string &out, const QZAssignStruct *a, AssignPrint &p, bool noParentheses, int depth);

/* "$...$" with every "$" inside doubled: one dollar text to the parser. */
bool IsDollarLiteral(const char *text) {
  std::size_t n = text != nullptr ? std::strlen(text) : 0;
  if (n < 2 || text[0] != '$' || text[n - 1] != '$') return false;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (text[i] != '$') continue;
    if (i + 2 >= n || text[i + 1] != '$') return false;
    ++i;
  }
  return true;
}

/* A dollar text the parser keeps as a text when it reads it bare: no
 * keyword or NULL, no field of the list by name or number, no command
 * word. */
bool KeptDollarText(const char *text, const QZQueryFieldList *fields) {
  if (!IsDollarLiteral(text) || GetKeywordId(text, false, false) != kNoKeyword) return false;
  std::string inner;
  for (const char *c = text + 1; c[1] != '\0'; ++c) {
    inner += *c;
    if (*c == '$') ++c;
  }
  if (inner == processString || inner == ddeString) return false; /* command words, in their exact case */
  for (QZULong32 i = 0; fields != nullptr && fields->fieldList != nullptr && i < fields->numItems; ++i) {
    const QZQueryField &f = fields->fieldList[i];
    if (inner == std::string(f.fieldName, strnlen(f.fieldName, sizeof f.fieldName)) ||
        inner == std::to_string(f.fieldId))
      return false;
  }
  return true;
}

/* An alias that reads back bare as the same word: letters (any
 * multibyte character counts as one), digits after the first, blanks and
 * underscores inside; never NULL, which would read as no value. */
bool IsBareWord(const std::string &word) {
  if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '_' || word[0] == ' ' ||
      word.back() == ' ')
    return false;
  for (unsigned char c : word)
    if (c < 0x80 && !std::isalnum(c) && c != '_' && c != ' ') return false;
  return qz::runtime::AsciiCaseCompare(word.c_str(), "NULL") != 0;
}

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
      const QZCurrencyPartStruct *c = f->u.currencyField;
      if (c == nullptr) break;
      out += "$";
      ShowField(out, c->fieldId, fields, '$');
      if (FindFieldById(fields, c->fieldId) != nullptr) {
        if (c->partTag >= QZ_CURRENCY_PART_VALUE && c->partTag <= QZ_CURRENCY_PART_DATE)
          out += std::string(".") + currencyPartDefaults[c->partTag - 1];
        else if (c->partTag == QZ_CURRENCY_PART_FUNCTIONAL)
          out += "." + std::string(c->currencyCode, strnlen(c->currencyCode, 3));
      }
      out += "$";
      break;
    }
    default: break;
  }
}

/* Precedence as the assignment parser reads it: + - 1, * / % 2, unary
 * minus 3; anything else is an operand. */
int Precedence(const QZAssignStruct &a) {
  if (a.assignType != QZ_ASSIGN_TYPE_ARITH || a.u.arithOp == nullptr) return 4;
  switch (a.u.arithOp->operation) {
    case QZ_ARITH_OP_ADD:
    case QZ_ARITH_OP_SUBTRACT: return 1;
    case QZ_ARITH_OP_NEGATE: return 3;
    default: return 2;
  }
}

void Side(std::string &out, const QZAssignStruct &side, AssignPrint &p, bool group, int depth) {
  if (group) {
    out += "(";
    if (++p.open > p.deepest) p.deepest = p.open;
    ++p.nesting;
  }
  Assign(out, &side, p, true, depth);
  if (group) {
    out += ")";
    --p.open;
    --p.nesting;
  }
}

/* Parentheses only where the parser would read the text otherwise, so a
 * chain of one level prints flat. */
void ArithAssign(std::string &out, const QZArithOpAssignStruct *a, AssignPrint &p, int depth) {
  if (a == nullptr) return;
  static const char *const kOperators[] = {"", "+", "-", "*", "/", "%", "-"};
  QZAssignStruct self{};
  self.assignType = QZ_ASSIGN_TYPE_ARITH;
  self.u.arithOp = const_cast<QZArithOpAssignStruct *>(a);
  int own = Precedence(self);
  const char *op = a->operation <= QZ_ARITH_OP_NEGATE ? kOperators[a->operation] : "";
  if (a->operation == QZ_ARITH_OP_NEGATE) {
    out += std::string(" ") + op + " ";
  } else {
    Side(out, a->operandLeft, p, Precedence(a->operandLeft) < own, depth + 1);
    out += std::string(" ") + op + " ";
  }
  int right = Precedence(a->operandRight);
  /* The parser reads a negation's operand a level inside the minus. */
  const int negation = a->operation == QZ_ARITH_OP_NEGATE ? 1 : 0;
  p.nesting += negation;
  Side(out, a->operandRight, p, right != 3 && right <= own, depth + 1);
  p.nesting -= negation;
}

void FunctionAssign(std::string &out, const QZFunctionAssignStruct *f, AssignPrint &p, bool noParentheses,
                    int depth) {
  const QZFunctionEntry *entry = f != nullptr ? GetFunctionString(static_cast<int>(f->functionCode)) : nullptr;
  if (entry == nullptr) return;
  out += entry->name;
  out += "(";
  /* The parser counts the parentheses of each argument from none. */
  int open = p.open;
  const QZULong32 readAs = p.readAs, own = ReadType(p);
  ++p.inFunction;
  ++p.nesting;
  for (QZULong32 i = 0; i < f->parameterList.numItems && f->parameterList.assignList != nullptr; ++i) {
    if (i > 0) out += ", ";
    p.open = 0;
    p.readAs = FunctionArgumentType(entry->code, i, own);
    Assign(out, &f->parameterList.assignList[i], p, noParentheses, depth + 1);
  }
  --p.inFunction;
  --p.nesting;
  p.readAs = readAs;
  p.open = open;
  out += ")";
}

const char *OrEmpty(const char *text) { return text != nullptr ? text : ""; }

/* $PROCESS$ and $DDE$ read to the end of the text: inside arithmetic or
 * a function, what follows them (a closing parenthesis at least) would
 * join the command. Such a command is refused. */
bool NestedCommand(AssignPrint &p, int depth) {
  if (depth <= 1) return false;
  if (p.status == 0) p.status = kErrProcessOrDde;
  return true;
}

/* Depth is counted as the parser counts it: the tree's height (each
 * arithmetic and function node a level) and the levels its operand reader
 * goes into (each parenthesis, negation and call, and the operand itself).
 * A text that would go deeper than the parser reads fails with 1591
 * rather than printing in part. */
void Assign(std::string &out, const QZAssignStruct *a, AssignPrint &p, bool noParentheses, int depth) {
  if (a == nullptr) return;
  if (depth > kMaxTreeDepth || p.nesting + 1 > kMaxTreeDepth) {
    if (p.status == 0) p.status = kErrTooDeep;
    return;
  }
  switch (a->assignType) {
    case QZ_ASSIGN_TYPE_VALUE: {
      /* Texts print quoted, which reads back exactly into a text target.
       * For a target of another type, which would convert a quoted text,
       * a $...$ text the parser kept as it was prints as it was written
       * unless bare it would read as a keyword, NULL, a field or a
       * command. */
      const QZValueStruct &v = a->u.value;
      const QZULong32 readType = ReadType(p);
      const bool textTarget = readType == 0 || readType == QZ_DATA_TYPE_CHAR || readType == QZ_DATA_TYPE_DIARY;
      if (v.dataType == QZ_DATA_TYPE_CHAR && !textTarget && KeptDollarText(v.u.charVal, p.fields)) {
        out += v.u.charVal;
        break;
      }
      std::string value;
      /* An integer argument of a function is read as the number, never
       * as an alias of an enumeration target. */
      const bool plainNumber = p.inFunction > 0 && v.dataType == QZ_DATA_TYPE_INTEGER;
      int rc = ShowQZValueStruct(value, &a->u.value, plainNumber ? 0 : p.target, p.fields, p.form);
      if (rc != 0 && p.status == 0) p.status = rc;
      const QZQueryField *field = FindFieldById(p.fields, p.target);
      /* A negative number of the target's own type prints as a text,
       * which the parser converts into that number: written bare, its
       * minus would read as an operator. */
      bool number = v.dataType == QZ_DATA_TYPE_INTEGER || v.dataType == QZ_DATA_TYPE_REAL ||
                    v.dataType == QZ_DATA_TYPE_DECIMAL;
      if (number && field != nullptr && field->dataType == v.dataType && !value.empty() && value[0] == '-')
        value = "\"" + value + "\"";
      if (field != nullptr && field->dataType == QZ_DATA_TYPE_ENUM && value.size() >= 2 && value.front() == '"' &&
          value.back() == '"' && IsBareWord(value.substr(1, value.size() - 2)))
        value = value.substr(1, value.size() - 2);
      out += value;
      break;
    }
    case QZ_ASSIGN_TYPE_FIELD: AssignField(out, a->u.field, p.fields); break;
    case QZ_ASSIGN_TYPE_PROCESS:
      if (NestedCommand(p, depth)) break;
      out += "$" + std::string(processString) + "$ ";
      out += OrEmpty(a->u.process);
      break;
    case QZ_ASSIGN_TYPE_ARITH: {
      bool group = !noParentheses && !p.fewest;
      if (group) {
        out += "(";
        if (++p.open > p.deepest) p.deepest = p.open;
        ++p.nesting;
      }
      ArithAssign(out, a->u.arithOp, p, depth);
      if (group) {
        out += ")";
        --p.open;
        --p.nesting;
      }
      break;
    }
    case QZ_ASSIGN_TYPE_FUNCTION: FunctionAssign(out, a->u.function, p, noParentheses, depth); break;
    case QZ_ASSIGN_TYPE_DDE: {
      const QZDDEStruct *d = a->u.dde;
      if (d == nullptr || NestedCommand(p, depth)) break;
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
    int rc = 0;
    /* A text that would open more parentheses at once than the parser
     * takes, or go deeper than it reads, is printed again with only the
     * parentheses it needs (a chain of negations at the bound reads back
     * only without the outer pair). */
    for (bool fewest : {false, true}) {
      AssignPrint print{fields, targetFieldId, AssignmentForm(ContextLocale(context))};
      print.fewest = fewest;
      out.clear();
      Assign(out, assign, print, noParentheses, 1);
      rc = print.status;
      if (rc == 0 && print.deepest > kMaxParenDepth) rc = kErrTooManyParens;
      if (rc != kErrTooManyParens && rc != kErrTooDeep) break;
    }
    if (rc != 0) {
      std::free(*text);
      *text = nullptr;
      *capacity = 0;
      return rc;
    }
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
