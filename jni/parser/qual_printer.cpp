/*
 * Printer of qualifier trees: the first pass writes field references as
 * ids ('8', $8$, 'TR.8', '12.1'), the second reads that text again with
 * the tokenizer and the parser's operand reader and writes each reference
 * with the field's name. Operators take the words of the locale tables; a
 * chain of one logical operator prints flat, a change of operator prints
 * parentheses, so the text parses back into the same tree.
 */
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "base/zero_record.h"
#include "parser_context.h"
#include "parser_messages.h"
#include "parser_tables.h"
#include "qual_parser.h"
#include "qual_printer.h"
#include "qual_tokens.h"

namespace qz::jni {

namespace {

class QualPrinter {
 public:
  QualPrinter(JavaTLSObject *context, const QZQueryFieldList *local, const QZQueryFieldList *remote,
              QZULong32 mode, bool external)
      : context_(context), local_(local), remote_(remote), mode_(mode), external_(external) {}

  void Qualifier(const QZQualifierStruct *q, bool noParentheses, int depth = 0);
  std::string out;

 private:
  void RelOp(const QZRelOpStruct *r);
  void Operand(const QZFieldValueOrArithStruct *o, const QZQueryFieldList *fields, int depth);
  void Arith(const QZArithOpStruct *a, const QZQueryFieldList *fields, int depth);
  void Word(ParseOpWord slot) { out += parseOpStrings[slot]; }

  JavaTLSObject *context_;
  const QZQueryFieldList *local_;
  const QZQueryFieldList *remote_;
  QZULong32 mode_;
  bool external_;
};

/* Trees deeper than the parser builds are not walked further. */
constexpr int kMaxPrintDepth = 2 * kMaxTreeDepth;

void QualPrinter::Qualifier(const QZQualifierStruct *q, bool noParentheses, int depth) {
  if (q == nullptr || depth > kMaxPrintDepth) return;
  if (!noParentheses) out += "(";
  switch (q->operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR: {
      const QZAndOrStruct &both = q->operation == QZ_COND_OP_AND ? q->u.andQual : q->u.orQual;
      /* The parser joins a chain from the left: only a left operand of
       * the same operator goes without parentheses, so that a right one
       * keeps its place in the tree. */
      const QZQualifierStruct *left = both.operandLeft;
      Qualifier(left, left != nullptr && left->operation == q->operation, depth + 1);
      out += " ";
      Word(q->operation == QZ_COND_OP_AND ? kOpAnd : kOpOr);
      out += " ";
      Qualifier(both.operandRight, false, depth + 1);
      break;
    }
    case QZ_COND_OP_NOT:
      Word(kOpNot);
      out += " ";
      Qualifier(q->u.notQual, false, depth + 1);
      break;
    case QZ_COND_OP_REL_OP: RelOp(q->u.relOp); break;
    case QZ_COND_OP_FROM_FIELD:
      out += "EXTERNAL";
      if (qual_list_size(remote_) > 0) {
        out += "($";
        ShowField(out, q->u.fieldId, remote_, '$');
        out += "$)";
      } else {
        out += "('";
        ShowField(out, q->u.fieldId, local_, '\'');
        out += "')";
      }
      break;
    default: break;
  }
  if (!noParentheses) out += ")";
}

bool IsCurrentTag(QZULong32 tag) { return tag == QZ_FVA_FIELD_CURRENT || tag == QZ_FVA_CURRENCY_FIELD_CURRENT; }

void QualPrinter::RelOp(const QZRelOpStruct *r) {
  if (r == nullptr) return;
  const QZQueryFieldList *remote = qual_list_size(remote_) > 0 ? remote_ : local_;
  QZULong32 left = r->operandLeft.tag;
  Operand(&r->operandLeft, IsCurrentTag(left) || left == QZ_FVA_VALUE ? remote : local_, 0);
  static const char *const kOperators[] = {nullptr, " = ", " > ", " >= ", " < ", " <= ", " != "};
  if (r->operation >= QZ_REL_OP_EQUAL && r->operation <= QZ_REL_OP_NOT_EQUAL) {
    out += kOperators[r->operation];
  } else if (r->operation == QZ_REL_OP_LIKE) {
    out += " ";
    Word(kOpLike);
    out += " ";
  }
  QZULong32 right = r->operandRight.tag;
  bool useRemote = IsCurrentTag(right) || (right == QZ_FVA_VALUE && IsCurrentTag(left));
  Operand(&r->operandRight, useRemote ? remote : local_, 0);
}

void QualPrinter::Arith(const QZArithOpStruct *a, const QZQueryFieldList *fields, int depth) {
  if (a == nullptr) return;
  static const char *const kOperators[] = {"", " + ", " - ", " * ", " / ", " % ", " - "};
  out += "(";
  if (a->operation != QZ_ARITH_OP_NEGATE) Operand(&a->operandLeft, fields, depth + 1);
  if (a->operation <= QZ_ARITH_OP_NEGATE) out += kOperators[a->operation];
  Operand(&a->operandRight, fields, depth + 1);
  out += ")";
}

void QualPrinter::Operand(const QZFieldValueOrArithStruct *o, const QZQueryFieldList *fields, int depth) {
  if (depth > kMaxPrintDepth) return;
  const std::string tran = std::string(tranPrefix) + ".", db = std::string(dbPrefix) + ".";
  const char *prefix = "";
  switch (o->tag) {
    case QZ_FVA_FIELD:
    case QZ_FVA_CURRENCY_FIELD:
      if (mode_ == kModeCurrentScreen && !external_) prefix = tran.c_str();
      break;
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
      if (!external_) prefix = tran.c_str();
      break;
    case QZ_FVA_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_DB:
      if (!external_) prefix = db.c_str();
      break;
    default: break;
  }
  switch (o->tag) {
    case QZ_FVA_FIELD:
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_FIELD_DB:
      out += "'" + std::string(prefix) + std::to_string(o->u.fieldId) + "'";
      context_->lastFieldIdPrinted = o->u.fieldId;
      break;
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT: {
      const QZCurrencyPartStruct *p = o->u.currencyField;
      if (p == nullptr) break;
      const char *quote = o->tag == QZ_FVA_CURRENCY_FIELD_CURRENT ? "$" : "'";
      out += quote;
      out += prefix;
      ShowCurrencyFieldId(out, p->fieldId, p->partTag, p->currencyCode);
      out += quote;
      context_->lastFieldIdPrinted = p->fieldId;
      break;
    }
    case QZ_FVA_FIELD_CURRENT:
      out += "$" + std::to_string(o->u.fieldId) + "$";
      context_->lastFieldIdPrinted = o->u.fieldId;
      break;
    case QZ_FVA_VALUE: ShowQZValueStruct(out, &o->u.value, context_->lastFieldIdPrinted, fields); break;
    case QZ_FVA_ARITH: Arith(o->u.arithOp, fields, depth); break;
    case QZ_FVA_STAT_HISTORY:
      out += "'" + StatusHistoryText(fields, o->u.statHistory, '\'') + "'";
      break;
    default: break;
  }
}

/* The field's name for the second pass: its id when the name is empty or
 * one blank. */
std::string NameOrId(const std::string &name, QZULong32 id) {
  return name.empty() || name == " " ? std::to_string(id) : name;
}

std::string PartWord(const QZCurrencyPartStruct *p) {
  if (p->partTag >= QZ_CURRENCY_PART_VALUE && p->partTag <= QZ_CURRENCY_PART_DATE)
    return std::string(".") + currencyPartDefaults[p->partTag - 1];
  if (p->partTag == QZ_CURRENCY_PART_FUNCTIONAL) return "." + std::string(p->currencyCode, strnlen(p->currencyCode, 3));
  return "";
}

/* The text that replaces one field reference. */
std::string NamedReference(const QZFieldValueOrArithStruct &o, const std::string &name, QZULong32 mode,
                           const QZQueryFieldList *local) {
  auto single = [](const std::string &text) { return " '" + DoubleUpDollarSign(text.c_str(), '\'') + "'"; };
  auto dollar = [](const std::string &text) { return " $" + DoubleUpDollarSign(text.c_str(), '$') + "$"; };
  /* A reference to the current screen: $name$, which the parser reads in
   * every mode; 'name' in mode 2, where the parser reads quoted names
   * from the screen too; the id in mode 4, which converts nothing. */
  auto current = [&](const std::string &text, QZULong32 id) {
    if (mode == kModeNoConversion) return " $" + std::to_string(id) + "$";
    return mode == kModeCurrentScreen ? single(text) : dollar(text);
  };
  switch (o.tag) {
    case QZ_FVA_FIELD: return single(NameOrId(name, o.u.fieldId));
    case QZ_FVA_FIELD_TRAN: return single(std::string(tranPrefix) + "." + NameOrId(name, o.u.fieldId));
    case QZ_FVA_FIELD_DB: return single(std::string(dbPrefix) + "." + NameOrId(name, o.u.fieldId));
    case QZ_FVA_FIELD_CURRENT: return current(NameOrId(name, o.u.fieldId), o.u.fieldId);
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT: {
      const QZCurrencyPartStruct *p = o.u.currencyField;
      std::string text = NameOrId(name, p->fieldId) + PartWord(p);
      if (o.tag == QZ_FVA_CURRENCY_FIELD_TRAN) return single(std::string(tranPrefix) + "." + text);
      if (o.tag == QZ_FVA_CURRENCY_FIELD_DB) return single(std::string(dbPrefix) + "." + text);
      if (o.tag == QZ_FVA_CURRENCY_FIELD_CURRENT) {
        if (mode == kModeNoConversion) {
          std::string ids;
          ShowCurrencyFieldId(ids, p->fieldId, p->partTag, p->currencyCode);
          return " $" + ids + "$";
        }
        return mode == kModeCurrentScreen ? single(text) : dollar(text);
      }
      return single(text);
    }
    case QZ_FVA_STAT_HISTORY: {
      std::string text = NameOrId(name, kStatusHistoryFieldId) + "." + StatusText(local, o.u.statHistory.enumVal) +
                         "." + parseOpStrings[o.u.statHistory.userOrTime == QZ_STAT_HISTORY_USER ? kOpUser : kOpTime];
      return "'" + DoubleUpDollarSign(text.c_str(), '\'') + "'";
    }
    default: return std::string();
  }
}

int Translate(const char *locale, const char *text, std::string &out, const QZQueryFieldList *local,
              const QZQueryFieldList *remote, QZULong32 mode) {
  const char *p = text;
  for (;;) {
    int token = kTokEnd;
    QZValueStruct value = qz::ZeroedRecord<QZValueStruct>();
    const char *next = nullptr;
    int rc = GetNextToken(locale, p, &token, &value, &next, nullptr);
    if (rc != 0) {
      FreeQZValueStruct(&value, QZ_FALSE);
      return rc;
    }
    if (token == kTokEnd) {
      FreeQZValueStruct(&value, QZ_FALSE);
      out += p;
      return 0;
    }
    if (token != kTokField && token != kTokDollar) {
      FreeQZValueStruct(&value, QZ_FALSE);
      out.append(p, next);
      p = next;
      continue;
    }
    /* The token starts after the blanks before it, which are dropped. */
    const char *start = p;
    while (*start == ' ' || *start == '\t') ++start;
    QZFieldValueOrArithStruct operand = qz::ZeroedRecord<QZFieldValueOrArithStruct>();
    std::string name;
    rc = LoadQueryOperandOfToken(locale, token, &value, &operand, local, remote, &name);
    std::string named = rc == 0 ? NamedReference(operand, name, mode, local) : std::string();
    FreeQZFieldValueOrArithStruct(&operand, QZ_FALSE);
    if (rc != 0) return rc;
    if (named.empty()) out.append(p, next);
    else out += named;
    p = next;
  }
}

}  // namespace

int ShowQZQualifierStruct(const QZQualifierStruct *qualifier, char **text, QZULong32 *capacity,
                          const QZQueryFieldList *localFields, const QZQueryFieldList *remoteFields,
                          bool noParentheses, QZULong32 mode, bool external) {
  JavaTLSObject *context = CurrentParserContext();
  if (context == nullptr) return kErrNoContext;
  context->parseMode = mode;
  context->lastFieldIdPrinted = 0;
  context->parsing = 0;
  try {
    QualPrinter printer(context, localFields, remoteFields, mode, external);
    printer.Qualifier(qualifier, noParentheses);
    return DeliverText(printer.out, text, capacity, kQualTextInitialSize, kErrNoMemory);
  } catch (const std::bad_alloc &) {
    std::free(*text);
    *text = nullptr;
    *capacity = 0;
    return kErrNoMemory;
  }
}

int TranslateFieldsInQualString(const char *locale, const char *text, int style, char **out,
                                const QZQueryFieldList *localFields, const QZQueryFieldList *remoteFields,
                                QZULong32 mode) {
  *out = nullptr;
  JavaTLSObject *context = CurrentParserContext();
  if (context == nullptr) return kErrNoContext;
  if (style != kTranslateToNames || text == nullptr) return kErrUnexpected;
  context->parseMode = mode;
  try {
    std::string translated;
    translated.reserve(std::strlen(text) + 64);
    int rc = Translate(locale, text, translated, localFields, remoteFields, mode);
    if (rc != 0) return rc;
    QZULong32 capacity = 0;
    return DeliverText(translated, out, &capacity, 0, kErrNoMemoryNode);
  } catch (const std::bad_alloc &) {
    return kErrNoMemoryNode;
  }
}

int ShowQZQualifierStructExternal(const QZLocalizationInfo *localisation, const QZQualifierStruct *qualifier,
                                  char **text, QZULong32 *capacity, const QZQueryFieldList *localFields,
                                  const QZQueryFieldList *remoteFields, bool noOuterParentheses,
                                  QZULong32 mode, bool external) {
  int rc = ShowQZQualifierStruct(qualifier, text, capacity, localFields, remoteFields, noOuterParentheses,
                                 mode, external);
  if (rc != 0) return rc;
  const char *locale = localisation != nullptr && localisation->locale[0] != '\0' ? localisation->locale : nullptr;
  char *names = nullptr;
  rc = TranslateFieldsInQualString(locale, *text, kTranslateToNames, &names, localFields, remoteFields, mode);
  if (rc != 0) return rc;
  std::free(*text);
  *text = names;
  *capacity = static_cast<QZULong32>(std::strlen(names) + 1);
  return 0;
}

}  // namespace qz::jni
