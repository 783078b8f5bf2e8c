/*
 * Printer of qualifier trees: the first pass writes field references as
 * ids ('8', $8$, 'TR.8', '12.1'), the second reads that text again with
 * the tokenizer and the parser's operand reader and writes each reference
 * with the field's name. Operators take the words of the locale tables; a
 * chain of one logical operator prints flat, a change of operator prints
 * parentheses, so the text parses back into the same tree.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "base/zero_record.h"
#include "parser_context.h"
#include "parser_messages.h"
#include "parser_tables.h"
#include "qual_parser.h"
#include "qual_printer.h"
#include "operand_typing.h"
#include "qual_tokens.h"

namespace qz::jni {

namespace {

/* A part of the tree that is missing fails the print with the number the
 * encoder of qualifiers gives it, never a fragment of a text. */
constexpr int kErrMissingCondition = 141; /* an operand of AND, OR or NOT */
constexpr int kErrMissingRelOp = 143;
constexpr int kErrMissingArithOp = 145;
constexpr int kErrMissingOperand = 148;   /* an operand of no kind */

class QualPrinter {
 public:
  QualPrinter(JavaTLSObject *context, const char *locale, const QZQueryFieldList *local,
              const QZQueryFieldList *remote, QZULong32 mode, bool external, bool fewestParentheses)
      : context_(context), form_(QualificationForm(locale)), local_(local), remote_(remote), mode_(mode),
        external_(external), fewest_(fewestParentheses) {}

  void Qualifier(const QZQualifierStruct *q, bool noParentheses, int depth = 1);
  std::string out;
  int status = 0;
  int deepestParenthesis = 0;

 private:
  void RelOp(const QZRelOpStruct *r, int depth);
  void Operand(const QZFieldValueOrArithStruct *o, const QZQueryFieldList *fields, int depth);
  void Arith(const QZArithOpStruct *a, const QZQueryFieldList *fields, int depth);
  void ArithSide(const QZFieldValueOrArithStruct *o, const QZQueryFieldList *fields, bool group, int depth);
  void Word(ParseOpWord slot) { out += parseOpStrings[slot]; }
  void Open() {
    out += "(";
    if (++open_ > deepestParenthesis) deepestParenthesis = open_;
  }
  void Close() {
    out += ")";
    --open_;
  }
  bool Missing(bool missing, int number) {
    if (missing && status == 0) status = number;
    return missing;
  }
  bool Deeper(int depth) {
    if (depth <= kMaxTreeDepth) return false;
    if (status == 0) status = kErrTooDeep;
    return true;
  }

  JavaTLSObject *context_;
  ValueForm form_;
  const QZQueryFieldList *local_;
  const QZQueryFieldList *remote_;
  QZULong32 mode_;
  bool external_;
  bool fewest_; /* only the parentheses the reader needs */
  int open_ = 0;
  int inArith_ = 0; /* arithmetic nodes around the operand printed */
  bool unconverted_ = false; /* the reader leaves this comparison's values as written */
  /* The conversions the reader gives this comparison's quoted texts. */
  bool toTime_ = false, toDate_ = false, toTimeOfDay_ = false;
  void NoteConversions(const QZFieldValueOrArithStruct &o, int depth);
  bool Converted(const char *text) const;
};

bool IsAndOr(const QZQualifierStruct *q) {
  return q != nullptr && (q->operation == QZ_COND_OP_AND || q->operation == QZ_COND_OP_OR);
}

/* A condition that ends in a NOT without an operand, which the parser
 * builds only from a NOT at the very end of the text: no parenthesis may
 * close after it. */
bool EndsEmpty(const QZQualifierStruct *q) {
  for (int depth = 0; q != nullptr && depth <= kMaxTreeDepth; ++depth) {
    switch (q->operation) {
      case QZ_COND_OP_AND:
      case QZ_COND_OP_OR: q = q->u.andQual.operandRight; break;
      case QZ_COND_OP_NOT: q = q->u.notQual; break;
      case QZ_COND_OP_REL_OP:
      case QZ_COND_OP_FROM_FIELD: return false;
      default: return true;
    }
  }
  return q == nullptr;
}

/* Prints with the tree's depth counted as the parser counts it (each
 * condition, comparison and arithmetic node a level): a tree deeper than
 * the parser builds fails with 1591 rather than printing in part. */
void QualPrinter::Qualifier(const QZQualifierStruct *q, bool noParentheses, int depth) {
  if (q == nullptr || Deeper(depth)) return;
  /* Conditions that are no AND or OR print in parentheses of their own
   * where they are operands, unless the reader's nesting room would not
   * hold them. */
  if (!noParentheses && ((fewest_ && !IsAndOr(q)) || EndsEmpty(q))) noParentheses = true;
  if (!noParentheses) Open();
  switch (q->operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR: {
      const QZAndOrStruct &both = q->operation == QZ_COND_OP_AND ? q->u.andQual : q->u.orQual;
      /* The parser joins a chain from the left and AND binds tighter than
       * OR: a left operand of the same operator, or an AND left of an OR,
       * goes without parentheses; a right one of the same operator keeps
       * them to keep its place in the tree. */
      const QZQualifierStruct *left = both.operandLeft;
      const QZQualifierStruct *right = both.operandRight;
      if (Missing(left == nullptr || right == nullptr, kErrMissingCondition)) break;
      bool bareLeft = left != nullptr && (left->operation == q->operation ||
                                          (q->operation == QZ_COND_OP_OR && left->operation == QZ_COND_OP_AND));
      bool bareRight = fewest_ && right != nullptr && q->operation == QZ_COND_OP_OR &&
                       right->operation == QZ_COND_OP_AND;
      Qualifier(left, bareLeft, depth + 1);
      out += " ";
      Word(q->operation == QZ_COND_OP_AND ? kOpAnd : kOpOr);
      out += " ";
      Qualifier(right, bareRight, depth + 1);
      break;
    }
    case QZ_COND_OP_NOT: {
      /* A chain of NOTs prints as it is read, one parenthesis for all. */
      Word(kOpNot);
      out += " ";
      const QZQualifierStruct *operand = q->u.notQual;
      if (Missing(operand == nullptr, kErrMissingCondition)) break;
      Qualifier(operand, operand != nullptr && operand->operation == QZ_COND_OP_NOT, depth + 1);
      break;
    }
    case QZ_COND_OP_REL_OP: RelOp(q->u.relOp, depth + 1); break;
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
  if (!noParentheses) Close();
}

bool IsCurrentTag(QZULong32 tag) { return tag == QZ_FVA_FIELD_CURRENT || tag == QZ_FVA_CURRENCY_FIELD_CURRENT; }

/* Whether an operand names a current-screen field anywhere. */
bool NamesCurrent(const QZFieldValueOrArithStruct &o, int depth = 0) {
  if (IsCurrentTag(o.tag)) return true;
  if (o.tag != QZ_FVA_ARITH || o.u.arithOp == nullptr || depth > kMaxTreeDepth) return false;
  return NamesCurrent(o.u.arithOp->operandLeft, depth + 1) || NamesCurrent(o.u.arithOp->operandRight, depth + 1);
}

/* The id of the first field an operand names, left to right; 0 for none. */
QZULong32 FirstFieldId(const QZFieldValueOrArithStruct &o, int depth = 0) {
  switch (o.tag) {
    case QZ_FVA_FIELD:
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_FIELD_DB:
    case QZ_FVA_FIELD_CURRENT: return o.u.fieldId;
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT: return o.u.currencyField != nullptr ? o.u.currencyField->fieldId : 0;
    case QZ_FVA_ARITH: {
      if (o.u.arithOp == nullptr || depth > kMaxTreeDepth) return 0;
      QZULong32 id = FirstFieldId(o.u.arithOp->operandLeft, depth + 1);
      return id != 0 ? id : FirstFieldId(o.u.arithOp->operandRight, depth + 1);
    }
    default: return 0;
  }
}

/* The conversions an operand brings to its comparison: fields of time,
 * date and time-of-day type, a currency's date, a status time and the
 * time keywords turn the comparison's quoted texts into those types. */
void QualPrinter::NoteConversions(const QZFieldValueOrArithStruct &o, int depth) {
  if (depth > kMaxTreeDepth) return;
  switch (o.tag) {
    case QZ_FVA_FIELD:
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_FIELD_DB:
    case QZ_FVA_FIELD_CURRENT: {
      const QZQueryField *f = FindFieldById(local_, o.u.fieldId);
      if (f == nullptr) f = FindFieldById(remote_, o.u.fieldId);
      if (f == nullptr) break;
      toTime_ = toTime_ || f->dataType == QZ_DATA_TYPE_TIME;
      toDate_ = toDate_ || f->dataType == QZ_DATA_TYPE_DATE;
      toTimeOfDay_ = toTimeOfDay_ || f->dataType == QZ_DATA_TYPE_TIMEOFDAY;
      break;
    }
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      if (o.u.currencyField != nullptr && o.u.currencyField->partTag == QZ_CURRENCY_PART_DATE) toTime_ = true;
      break;
    case QZ_FVA_STAT_HISTORY: toTime_ = toTime_ || o.u.statHistory.userOrTime == QZ_STAT_HISTORY_TIME; break;
    case QZ_FVA_VALUE:
      if (o.u.value.dataType == QZ_DATA_TYPE_KEYWORD &&
          (o.u.value.u.keyNum == kKeywordTimestamp || o.u.value.u.keyNum == kKeywordTime ||
           o.u.value.u.keyNum == kKeywordDate))
        toTime_ = true;
      break;
    case QZ_FVA_ARITH:
      if (o.u.arithOp == nullptr) break;
      NoteConversions(o.u.arithOp->operandLeft, depth + 1);
      NoteConversions(o.u.arithOp->operandRight, depth + 1);
      break;
    default: break;
  }
}

/* Whether the reader would turn the quoted `text` into a time, date or
 * time of day in this comparison. */
bool QualPrinter::Converted(const char *text) const {
  QZTimestamp stamp = 0;
  QZDate day = 0;
  QZULong32 seconds = 0;
  return (toTime_ && ConvertTimestampValueICU(text, &stamp)) || (toDate_ && ParseDateOnlyString(text, &day)) ||
         (toTimeOfDay_ && ParseTimeOnlyString(text, &seconds));
}

/* 0 for a value that reads back as itself where nothing is converted;
 * else the refusal of its kind (times, dates and currencies are read from
 * texts only by conversion). */
int UnconvertedValue(QZULong32 type) {
  switch (type) {
    case QZ_DATA_TYPE_TIME: return kErrUnprintableTime;
    case QZ_DATA_TYPE_DATE: return kErrUnprintableDate;
    case QZ_DATA_TYPE_TIMEOFDAY: return kErrUnprintableTimeOfDay;
    case QZ_DATA_TYPE_CURRENCY: return kErrUnprintableNumber;
    default: return 0;
  }
}

void QualPrinter::RelOp(const QZRelOpStruct *r, int depth) {
  if (Missing(r == nullptr, kErrMissingRelOp) || Deeper(depth)) return;
  /* The reader has no IN and no other operator: such a comparison has no
   * text. */
  if (r->operation < QZ_REL_OP_EQUAL || r->operation > QZ_REL_OP_LIKE) {
    if (status == 0) status = r->operation == QZ_REL_OP_IN ? kErrUnprintableIn : kErrBadRelOp;
    return;
  }
  /* A value takes the type of a field of its own comparison: the field
   * printed before it, or else the first field the comparison names. */
  QZULong32 first = FirstFieldId(r->operandLeft);
  context_->lastFieldIdPrinted = first != 0 ? first : FirstFieldId(r->operandRight);
  /* Without conversions, a comparison that names a current-screen field
   * keeps its values as the reader reads them. */
  unconverted_ = mode_ == kModeNoConversion && (NamesCurrent(r->operandLeft) || NamesCurrent(r->operandRight));
  toTime_ = toDate_ = toTimeOfDay_ = false;
  if (!unconverted_) {
    NoteConversions(r->operandLeft, 0);
    NoteConversions(r->operandRight, 0);
  }
  const QZQueryFieldList *remote = qual_list_size(remote_) > 0 ? remote_ : local_;
  QZULong32 left = r->operandLeft.tag;
  Operand(&r->operandLeft, IsCurrentTag(left) || left == QZ_FVA_VALUE ? remote : local_, depth + 1);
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
  Operand(&r->operandRight, useRemote ? remote : local_, depth + 1);
}

/* Precedence as the parser reads it: + - 1, * / % 2, unary minus 3. */
int Precedence(QZULong32 operation) {
  switch (operation) {
    case QZ_ARITH_OP_ADD:
    case QZ_ARITH_OP_SUBTRACT: return 1;
    case QZ_ARITH_OP_NEGATE: return 3;
    default: return 2;
  }
}

void QualPrinter::ArithSide(const QZFieldValueOrArithStruct *o, const QZQueryFieldList *fields, bool group,
                            int depth) {
  if (group) Open();
  if (o->tag == QZ_FVA_ARITH) Arith(o->u.arithOp, fields, depth);
  else Operand(o, fields, depth);
  if (group) Close();
}

/* An arithmetic node, with parentheses only where the parser would read
 * the text otherwise: operators associate to the left, * / % bind tighter
 * than + -, a unary minus tightest. So a chain of one level prints flat. */
void QualPrinter::Arith(const QZArithOpStruct *a, const QZQueryFieldList *fields, int depth) {
  if (Missing(a == nullptr, kErrMissingArithOp) || Deeper(depth)) return;
  ++inArith_;
  struct Leave {
    int &n;
    ~Leave() { --n; }
  } leave{inArith_};
  static const char *const kOperators[] = {"", " + ", " - ", " * ", " / ", " % ", " - "};
  int own = Precedence(a->operation);
  auto precedenceOf = [](const QZFieldValueOrArithStruct &o) {
    return o.tag == QZ_FVA_ARITH && o.u.arithOp != nullptr ? Precedence(o.u.arithOp->operation) : 4;
  };
  if (a->operation != QZ_ARITH_OP_NEGATE)
    ArithSide(&a->operandLeft, fields, precedenceOf(a->operandLeft) < own, depth + 1);
  if (a->operation <= QZ_ARITH_OP_NEGATE) out += kOperators[a->operation];
  int right = precedenceOf(a->operandRight);
  ArithSide(&a->operandRight, fields, right != 3 && right <= own, depth + 1);
}

/* The magnitude of a negative integer, real or decimal literal (a
 * decimal's digits in `digits`); false for any other value and for the
 * one integer whose magnitude has no 32-bit form. */
namespace {

bool MagnitudeOfNegative(const QZValueStruct &value, QZValueStruct *magnitude, std::string *digits) {
  *magnitude = value;
  switch (value.dataType) {
    case QZ_DATA_TYPE_INTEGER:
      if (value.u.intVal >= 0 || value.u.intVal == std::numeric_limits<decltype(value.u.intVal)>::min()) return false;
      magnitude->u.intVal = -value.u.intVal;
      return true;
    case QZ_DATA_TYPE_REAL:
      if (!std::signbit(value.u.realVal) || !std::isfinite(value.u.realVal)) return false;
      magnitude->u.realVal = -value.u.realVal;
      return true;
    case QZ_DATA_TYPE_DECIMAL:
      if (value.u.decimalVal == nullptr || value.u.decimalVal[0] != '-' || value.u.decimalVal[1] == '-') return false;
      *digits = value.u.decimalVal + 1;
      return true;
    default:
      return false;
  }
}

}  // namespace

void QualPrinter::Operand(const QZFieldValueOrArithStruct *o, const QZQueryFieldList *fields, int depth) {
  if (Missing(o->tag == 0, kErrMissingOperand) || Deeper(depth)) return;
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
    case QZ_FVA_VALUE: {
      /* The parser gives an enumeration's aliases only to a value that is
       * a side of its comparison, never to one inside arithmetic. */
      QZULong32 typing = inArith_ > 0 || unconverted_ ? 0 : context_->lastFieldIdPrinted;
      /* A currency comparison converts its quoted texts inside arithmetic
       * too: a decimal of digits alone goes in quotes there as well. */
      if (inArith_ > 0 && !unconverted_ && o->u.value.dataType == QZ_DATA_TYPE_DECIMAL)
        typing = context_->lastFieldIdPrinted;
      int rc = unconverted_ ? UnconvertedValue(o->u.value.dataType) : 0;
      std::string value;
      if (rc == 0) rc = ShowQZValueStruct(value, &o->u.value, typing, fields, form_);
      /* A text, or a decimal written as one, that this comparison would
       * convert into a time or date has no form that reads back. */
      const std::size_t quote = value.find_first_not_of(' ');
      if (rc == 0 && quote != std::string::npos && value[quote] == '"') {
        const std::size_t end = value.find_last_not_of(' ');
        std::string inner = value.substr(quote + 1, end > quote ? end - quote - 1 : 0), text;
        for (std::size_t i = 0; i < inner.size(); ++i) {
          text += inner[i];
          if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
        }
        if ((o->u.value.dataType == QZ_DATA_TYPE_CHAR || o->u.value.dataType == QZ_DATA_TYPE_DECIMAL) &&
            Converted(text.c_str()))
          rc = o->u.value.dataType == QZ_DATA_TYPE_CHAR ? kErrUnprintableText : kErrUnprintableNumber;
      }
      if (rc == kErrUnprintableNumber && !unconverted_) {
        /* A negative number, which the reader reads as the negation of its
         * magnitude: printed so, it reads back as the same condition, one
         * level deeper. */
        std::string digits;
        QZFieldValueOrArithStruct magnitude{};
        if (MagnitudeOfNegative(o->u.value, &magnitude.u.value, &digits)) {
          if (Deeper(depth + 1)) return;
          magnitude.tag = QZ_FVA_VALUE;
          if (magnitude.u.value.dataType == QZ_DATA_TYPE_DECIMAL)
            magnitude.u.value.u.decimalVal = const_cast<char *>(digits.c_str());
          ++inArith_;
          out += " - ";
          Operand(&magnitude, fields, depth + 1);
          --inArith_;
          break;
        }
      }
      if (rc != 0 && status == 0) status = rc;
      out += value;
      break;
    }
    case QZ_FVA_ARITH:
      /* The operand of a comparison as a whole in parentheses of its own. */
      if (fewest_) {
        Arith(o->u.arithOp, fields, depth);
      } else {
        Open();
        Arith(o->u.arithOp, fields, depth);
        Close();
      }
      break;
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

namespace {

/* The first pass in the separators of `locale`. A tree whose text would
 * open more parentheses at once than the reader takes is printed again
 * with only those it needs; one that needs more cannot be printed (1585). */
int ShowQualifier(const char *locale, const QZQualifierStruct *qualifier, char **text, QZULong32 *capacity,
                  const QZQueryFieldList *localFields, const QZQueryFieldList *remoteFields, bool noParentheses,
                  QZULong32 mode, bool external) {
  JavaTLSObject *context = CurrentParserContext();
  if (context == nullptr) return kErrNoContext;
  context->parseMode = mode;
  context->lastFieldIdPrinted = 0;
  context->parsing = 0;
  try {
    std::string printed;
    int rc = 0;
    for (bool fewest : {false, true}) {
      QualPrinter printer(context, locale, localFields, remoteFields, mode, external, fewest);
      printer.Qualifier(qualifier, noParentheses);
      rc = printer.status;
      if (rc == 0 && printer.deepestParenthesis > kMaxParenDepth) rc = kErrTooManyParens;
      printed = std::move(printer.out);
      if (rc != kErrTooManyParens) break;
    }
    if (rc != 0) {
      std::free(*text);
      *text = nullptr;
      *capacity = 0;
      return rc;
    }
    return DeliverText(printed, text, capacity, kQualTextInitialSize, kErrNoMemory);
  } catch (const std::bad_alloc &) {
    std::free(*text);
    *text = nullptr;
    *capacity = 0;
    return kErrNoMemory;
  }
}

}  // namespace

int ShowQZQualifierStruct(const QZQualifierStruct *qualifier, char **text, QZULong32 *capacity,
                          const QZQueryFieldList *localFields, const QZQueryFieldList *remoteFields,
                          bool noParentheses, QZULong32 mode, bool external) {
  return ShowQualifier(ContextLocale(CurrentParserContext()), qualifier, text, capacity, localFields, remoteFields,
                       noParentheses, mode, external);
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
  const char *locale = localisation != nullptr && localisation->locale[0] != '\0' ? localisation->locale : nullptr;
  int rc = ShowQualifier(locale, qualifier, text, capacity, localFields, remoteFields, noOuterParentheses, mode,
                         external);
  if (rc != 0) return rc;
  char *names = nullptr;
  rc = TranslateFieldsInQualString(locale, *text, kTranslateToNames, &names, localFields, remoteFields, mode);
  if (rc != 0) return rc;
  std::free(*text);
  *text = names;
  *capacity = static_cast<QZULong32>(std::strlen(names) + 1);
  return 0;
}

}  // namespace qz::jni
