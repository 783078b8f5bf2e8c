/*
 * Parser of qualification text into a QZQualifierStruct tree.
 *
 * Precedence, from loosest to tightest: OR, AND, NOT, the relational
 * operators, "+" and "-", "*" "/" "%", unary minus. Operators of one group
 * nest left to right (a - b - c is (a - b) - c, a OR b OR c is
 * (a OR b) OR c). A parenthesis at the start of a qualification may turn out
 * to group arithmetic: ('a' + 1) = 2 closes it inside the left operand,
 * which then carries on with the grouped operand.
 *
 * Every node is allocated zero-filled and hung into the tree before it is
 * filled, so that whatever an error leaves behind can be released with
 * FreeQZQualifierStruct.
 */
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "qzapi_date.h"
#include "runtime/parseinfo.h"
#include "runtime/qualparse_internal.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "runtime/current_context.h"

using qz::runtime::ResolveFieldReference;

namespace {

// Parses by recursive descent: Whole calls OrExpr, AndExpr, Unary and Term for conditions, and
// Operand, Sum, Product, Factor and Value for the two sides of a comparison. The levels look one
// token ahead with Next and give it back with Back, which rewinds the shared offset. They also
// share a stack of open parentheses, through which an outer level notices that its parenthesis was
// closed further in. Value notes which field types a term mentions, and once both sides are read,
// QZCharToEnumTimeDate turns character values into those types. The conversion functions at the
// end work on finished operands and do not need a parser.
constexpr int kMaxParens = 64;
// Kinds kept on the parenthesis stack. Factor pushes the arithmetic kind and closes it itself;
// Unary pushes the qualification kind, which Operand may close early on the left side of a
// comparison.
constexpr unsigned char kArithParen = 0;
constexpr unsigned char kQualParen = 1;

// There is no destructor, so a token that carries text has to go to Back, to Drop or to Value,
// which takes the text over.
struct Token {
  int code = QZ_QTOK_END;
  QZValueStruct value{};
  int before = 0; /* offset before the blanks that precede the token */
  int end = 0;    /* offset after the token */
};

// Holds the state of a single parse. The control, context, text and error code are borrowed
// pointers that must stay valid while it runs.
class Parser {
 public:
  Parser(QZControlStruct *control, QualParseContext *context, const char *text, int *errorCode)
      : control_(control), context_(context), text_(text), errorCode_(errorCode) {}

  int Whole(QZQualifierStruct *qualifier);
  // After an error this is where parsing stopped: before the offending token when it was put back
  // with Back, behind it when it was dropped.
  int position() const { return pos_; }

 private:
  int Next(Token *t);
  // Releases the value as well as rewinding, since the token will be read again and gets a new
  // value then.
  void Back(Token *t) {
    FreeQZValueStruct(&t->value, QZ_FALSE);
    std::memset(&t->value, 0, sizeof t->value);
    pos_ = t->before;
  }
  // Releases the value but leaves the offset behind the token.
  void Drop(Token *t) {
    FreeQZValueStruct(&t->value, QZ_FALSE);
    std::memset(&t->value, 0, sizeof t->value);
  }
  int AtEnd() {
    pos_ = static_cast<int>(std::strlen(text_));
    return 0;
  }
  // False when no parenthesis is open, so callers need no depth check of their own.
  bool InnermostIs(unsigned char kind) const { return depth_ > 0 && parens_[depth_ - 1] == kind; }

  int OrExpr(QZQualifierStruct *node, int levelDepth);
  int AndExpr(QZQualifierStruct *node, int levelDepth);
  template <class ReadOperand>
  int Chain(QZQualifierStruct *node, int levelDepth, int token, QZULong32 operation, ReadOperand operand);
  int Close(int otherwise);
  int Unary(QZQualifierStruct *node);
  int Term(QZQualifierStruct *node);
  int Operand(QZFieldValueOrArithStruct *operand, bool leftSide);
  int Sum(QZFieldValueOrArithStruct *acc);
  int MoreSum(QZFieldValueOrArithStruct *acc);
  int Product(QZFieldValueOrArithStruct *acc);
  int MoreProduct(QZFieldValueOrArithStruct *acc);
  struct ArithToken {
    int token;
    QZULong32 operation;
  };
  template <size_t N>
  int MoreArith(QZFieldValueOrArithStruct *acc, const ArithToken (&ops)[N],
                int (Parser::*operand)(QZFieldValueOrArithStruct *));
  int Factor(QZFieldValueOrArithStruct *acc);
  int Value(Token *t, QZFieldValueOrArithStruct *acc);
  bool Join(QZQualifierStruct *node, QZULong32 operation, QZQualifierStruct **right);
  QZArithOpStruct *Combine(QZFieldValueOrArithStruct *acc, QZULong32 operation);

  QZControlStruct *control_;
  QualParseContext *context_;
  const char *text_;
  int *errorCode_;
  int pos_ = 0;
  // One kind per open parenthesis, innermost at depth_ - 1. Each push is preceded by a test
  // against kMaxParens, which keeps the index in range.
  unsigned char parens_[kMaxParens] = {};
  int depth_ = 0;
  /* What the term being parsed met. */
  const UIFieldStruct *enumField_ = nullptr;
  bool isTime_ = false;
  bool isDate_ = false;
  bool isTimeOfDay_ = false;
};

// Records the offset on both sides of the token; before is what Back returns to. The offset moves
// only if the tokenizer reported a next position.
int Parser::Next(Token *t) {
  t->before = pos_;
  const char *next = nullptr;
  int rc = QZGetNextToken(control_, text_ + pos_, context_, &t->code, &t->value, &next, errorCode_);
  if (next != nullptr) pos_ = static_cast<int>(next - text_);
  t->end = pos_;
  return rc;
}

/* Makes `node` the operation with its old contents as the left operand and
 * a new empty right operand. */
bool Parser::Join(QZQualifierStruct *node, QZULong32 operation, QZQualifierStruct **right) {
  auto *left = static_cast<QZQualifierStruct *>(qz::Calloc(1, sizeof(QZQualifierStruct)));
  auto *newRight = static_cast<QZQualifierStruct *>(qz::Calloc(1, sizeof(QZQualifierStruct)));
  // If one allocation fails the other is released and the node keeps its old contents, so the tree
  // stays consistent.
  if (left == nullptr || newRight == nullptr) {
    free(left);
    free(newRight);
    return false;
  }
  *left = *node;
  // The old contents were copied out first, so the node keeps its address and whatever points to
  // it stays right. For a OR b OR c the node holds a, then (a OR b), then ((a OR b) OR c). OR
  // nodes use the andQual member too.
  node->operation = operation;
  node->u.andQual.operandLeft = left;
  node->u.andQual.operandRight = newRight;
  *right = newRight;
  return true;
}

/* One left-to-right level of qualifications: operands parsed by `operand`
 * joined by `token` into `operation` nodes. */
template <class ReadOperand>
int Parser::Chain(QZQualifierStruct *node, int levelDepth, int token, QZULong32 operation,
                  ReadOperand operand) {
  int rc = operand(node);
  while (rc == 0) {
    // In ('a' + 1) = 2 AND 'b' = 3 the first term closes the parenthesis, so depth_ is 0 while
    // this level began at 1. Returning here leaves the AND to the level outside, where it belongs.
    if (depth_ < levelDepth) return 0; /* this level's parenthesis closed inside an operand */
    Token u;
    rc = Next(&u);
    if (rc != 0) return rc;
    if (u.code != token) {
      // The token that ends this level may be the operator or closing parenthesis an outer level
      // waits for, so it is put back.
      Back(&u);
      return 0;
    }
    QZQualifierStruct *right = nullptr;
    if (!Join(node, operation, &right)) return QZ_MSG_NO_MEMORY;
    rc = operand(right);
  }
  return rc;
}

// Both chains get the same levelDepth, so that a parenthesis closed inside a term ends the AND
// level and then the OR level.
int Parser::OrExpr(QZQualifierStruct *node, int levelDepth) {
  return Chain(node, levelDepth, QZ_QTOK_OR, QZ_COND_OP_OR,
               [this, levelDepth](QZQualifierStruct *n) { return AndExpr(n, levelDepth); });
}

int Parser::AndExpr(QZQualifierStruct *node, int levelDepth) {
  return Chain(node, levelDepth, QZ_QTOK_AND, QZ_COND_OP_AND,
               [this](QZQualifierStruct *n) { return Unary(n); });
}

/* The closing parenthesis of the innermost group: 0 when it is there,
 * 1586 at the end of the text, `otherwise` before anything else. */
int Parser::Close(int otherwise) {
  Token u;
  int rc = Next(&u);
  if (rc != 0) return rc;
  if (u.code == QZ_QTOK_CLOSE) {
    --depth_;
    return 0;
  }
  // At the end nothing is put back and the position stays at the end of the text; any other token
  // is put back so that the position points at it.
  if (u.code == QZ_QTOK_END) return 1586;
  Back(&u);
  return otherwise;
}

// NOT is handled by looping rather than recursing: each one hangs a new operand below the node and
// goes on there, so NOT NOT x nests without using more stack.
int Parser::Unary(QZQualifierStruct *node) {
  for (;;) {
    Token t;
    int rc = Next(&t);
    if (rc != 0) return rc;
    switch (t.code) {
      case QZ_QTOK_END:
        /* An operator with nothing after it. */
        return 1584;
      case QZ_QTOK_NOT: {
        auto *operand = static_cast<QZQualifierStruct *>(qz::Calloc(1, sizeof(QZQualifierStruct)));
        if (operand == nullptr) return QZ_MSG_NO_MEMORY;
        node->operation = QZ_COND_OP_NOT;
        node->u.notQual = operand;
        node = operand;
        continue;
      }
      case QZ_QTOK_OPEN: {
        // Tested before the push, because depth_ is the index that is written next. The limit also
        // bounds how deep parentheses can make the parser recurse.
        if (depth_ >= kMaxParens) return 1585;
        parens_[depth_++] = kQualParen;
        int level = depth_;
        Token peek;
        // Looks ahead so that a text ending right after "(" reports 1586 instead of the 1584 that
        // a missing operand would give.
        rc = Next(&peek);
        if (rc != 0) return rc;
        if (peek.code == QZ_QTOK_END) return 1586;
        Back(&peek);
        rc = OrExpr(node, level);
        if (rc != 0) return rc;
        // Close must not run in this case: its parenthesis is already gone, and it would consume
        // one that belongs to an outer group.
        if (depth_ < level) return 0; /* it grouped arithmetic of the first term */
        return Close(1582);
      }
      default:
        Back(&t);
        return Term(node);
    }
  }
}

// Reads one comparison: left operand, relational operator, right operand. The operation is hung
// into the node before anything is read, so a failure half way leaves it reachable for release.
int Parser::Term(QZQualifierStruct *node) {
  auto *relOp = static_cast<QZRelOpStruct *>(qz::Calloc(1, sizeof(QZRelOpStruct)));
  if (relOp == nullptr) return QZ_MSG_NO_MEMORY;
  node->operation = QZ_COND_OP_REL_OP;
  node->u.relOp = relOp;
  // Gives both sides a defined tag with id 0 until Operand replaces them, which matters when an
  // error comes before the right side is read.
  relOp->operandLeft.tag = QZ_FVA_FIELD;
  relOp->operandRight.tag = QZ_FVA_FIELD;
  // The notes belong to one term. Left standing, an enum field in one comparison would make the
  // next comparison look up its text among that field's items.
  enumField_ = nullptr;
  isTime_ = isDate_ = isTimeOfDay_ = false;

  int rc = Operand(&relOp->operandLeft, true);
  if (rc != 0) return rc;
  if (InnermostIs(kArithParen)) return 1586;
  Token op;
  rc = Next(&op);
  if (rc != 0) return rc;
  switch (op.code) {
    case QZ_QTOK_EQUAL: relOp->operation = QZ_REL_OP_EQUAL; break;
    case QZ_QTOK_NOT_EQUAL: relOp->operation = QZ_REL_OP_NOT_EQUAL; break;
    case QZ_QTOK_LESS: relOp->operation = QZ_REL_OP_LESS; break;
    case QZ_QTOK_LESS_EQUAL: relOp->operation = QZ_REL_OP_LESS_EQUAL; break;
    case QZ_QTOK_GREATER: relOp->operation = QZ_REL_OP_GREATER; break;
    case QZ_QTOK_GREATER_EQUAL: relOp->operation = QZ_REL_OP_GREATER_EQUAL; break;
    case QZ_QTOK_LIKE: relOp->operation = QZ_REL_OP_LIKE; break;
    default:
      // Putting the token back makes the reported position point at the place where an operator
      // was expected.
      Back(&op);
      return 1583;
  }
  rc = Operand(&relOp->operandRight, false);
  if (rc != 0) return rc;
  if (InnermostIs(kArithParen)) return 1586;
  // Conversion waits for both sides, since a text on the left may get its type from a field on the
  // right.
  if (enumField_ != nullptr || isTime_ || isDate_ || isTimeOfDay_) {
    return QZCharToEnumTimeDate(relOp, enumField_, isTime_, isDate_, isTimeOfDay_);
  }
  return 0;
}

// Builds the operand in a local accumulator and moves it into the tree at the end, on failure too,
// so that a partly built operand is released with the tree.
int Parser::Operand(QZFieldValueOrArithStruct *operand, bool leftSide) {
  QZFieldValueOrArithStruct acc{};
  int rc = Sum(&acc);
  while (rc == 0) {
    Token u;
    rc = Next(&u);
    if (rc != 0) break;
    // Only the left side may close a qualification parenthesis; after the right side it ends the
    // comparison and is left to Unary.
    if (u.code == QZ_QTOK_CLOSE && leftSide && InnermostIs(kQualParen)) {
      /* The parenthesis that opened the qualification grouped this operand:
       * the operand so far is one factor of what follows. */
      --depth_;
      // The group counts as one factor, so multiplication is tried before addition. In (('a' + 1)
      // * 2) + 3 = 4 the first ")" is followed by * 2, the loop meets the second ")", and then + 3
      // is added before the "=" is put back.
      rc = MoreProduct(&acc);
      if (rc == 0) rc = MoreSum(&acc);
      continue;
    }
    Back(&u);
    break;
  }
  FreeQZFieldValueOrArithStruct(operand, QZ_FALSE);
  *operand = acc;
  return rc;
}

/* New arithmetic operation with the accumulated operand as its left side;
 * the accumulator becomes the operation. */
QZArithOpStruct *Parser::Combine(QZFieldValueOrArithStruct *acc, QZULong32 operation) {
  // A failed allocation leaves the accumulator as it was, still owning its contents.
  auto *arith = static_cast<QZArithOpStruct *>(qz::Calloc(1, sizeof(QZArithOpStruct)));
  if (arith == nullptr) return nullptr;
  arith->operation = operation;
  // The left side takes over whatever the accumulator owned; it is cleared afterwards so that two
  // places do not hold the same pointers. For a - b - c it holds a, then (a - b), then ((a - b) -
  // c).
  arith->operandLeft = *acc;
  std::memset(acc, 0, sizeof *acc);
  acc->tag = QZ_FVA_ARITH;
  acc->u.arithOp = arith;
  return arith;
}

int Parser::Sum(QZFieldValueOrArithStruct *acc) {
  int rc = Product(acc);
  return rc != 0 ? rc : MoreSum(acc);
}

/* Further operands of one arithmetic level: while the next token is one of
 * `ops`, the accumulator becomes the left side of that operation and
 * `operand` reads the right side. */
template <size_t N>
int Parser::MoreArith(QZFieldValueOrArithStruct *acc, const ArithToken (&ops)[N],
                      int (Parser::*operand)(QZFieldValueOrArithStruct *)) {
  for (;;) {
    Token u;
    int rc = Next(&u);
    if (rc != 0) return rc;
    const ArithToken *op = nullptr;
    for (const ArithToken &candidate : ops)
      if (candidate.token == u.code) op = &candidate;
    if (op == nullptr) {
      Back(&u);
      return 0;
    }
    // Combined before the right side is read, so that a partly read right side already hangs below
    // the accumulator when an error ends the parse.
    QZArithOpStruct *arith = Combine(acc, op->operation);
    if (arith == nullptr) return QZ_MSG_NO_MEMORY;
    rc = (this->*operand)(&arith->operandRight);
    if (rc != 0) return rc;
  }
}

// Right sides are read by Product, which is what makes * bind tighter: in 1 + 2 * 3 the addition
// gets 1 on the left and the complete product on the right.
int Parser::MoreSum(QZFieldValueOrArithStruct *acc) {
  static const ArithToken kSumOps[] = {{QZ_QTOK_PLUS, QZ_ARITH_OP_ADD},
                                       {QZ_QTOK_MINUS, QZ_ARITH_OP_SUBTRACT}};
  return MoreArith(acc, kSumOps, &Parser::Product);
}

int Parser::Product(QZFieldValueOrArithStruct *acc) {
  int rc = Factor(acc);
  return rc != 0 ? rc : MoreProduct(acc);
}

// Right sides are read by Factor, so one operand is taken at a time and a / b * c becomes (a / b)
// * c.
int Parser::MoreProduct(QZFieldValueOrArithStruct *acc) {
  static const ArithToken kProductOps[] = {{QZ_QTOK_TIMES, QZ_ARITH_OP_MULTIPLY},
                                           {QZ_QTOK_DIVIDE, QZ_ARITH_OP_DIVIDE},
                                           {QZ_QTOK_MODULO, QZ_ARITH_OP_MODULO}};
  return MoreArith(acc, kProductOps, &Parser::Factor);
}

// Reads one operand with its leading minus signs. Since the sign is taken here, -a * b is (-a) *
// b.
int Parser::Factor(QZFieldValueOrArithStruct *acc) {
  for (;;) {
    Token t;
    int rc = Next(&t);
    if (rc != 0) return rc;
    switch (t.code) {
      case QZ_QTOK_MINUS: {
        /* NEGATE: the left operand stays empty. */
        auto *arith = static_cast<QZArithOpStruct *>(qz::Calloc(1, sizeof(QZArithOpStruct)));
        if (arith == nullptr) return QZ_MSG_NO_MEMORY;
        arith->operation = QZ_ARITH_OP_NEGATE;
        acc->tag = QZ_FVA_ARITH;
        acc->u.arithOp = arith;
        // Carries on in the right operand of the new negation, so a run of minus signs nests
        // without recursion.
        acc = &arith->operandRight;
        continue;
      }
      case QZ_QTOK_OPEN: {
        if (depth_ >= kMaxParens) return 1585;
        parens_[depth_++] = kArithParen;
        // A complete sum is read inside the parentheses and stands as one factor for the caller.
        // Close takes the matching parenthesis and reports 1586 for anything else in its place.
        rc = Sum(acc);
        return rc != 0 ? rc : Close(1586);
      }
      case QZ_QTOK_NULL:
      case QZ_QTOK_NUMBER:
      case QZ_QTOK_STRING:
      case QZ_QTOK_FIELD:
        return Value(&t, acc);
      default:
        // Unlike an unexpected token elsewhere, this one is not put back: the position reported
        // with 1584 lies behind it.
        Drop(&t);
        return 1584;
    }
  }
}

// Turns a literal or field token into an operand and takes over the token's contents. For fields,
// status times and time keywords it also notes the type that texts of the same term are to be
// converted to.
int Parser::Value(Token *t, QZFieldValueOrArithStruct *acc) {
  acc->tag = QZ_FVA_VALUE;
  std::memset(&acc->u.value, 0, sizeof acc->u.value);
  // The zeroed value just prepared is what stands for NULL.
  if (t->code == QZ_QTOK_NULL) return 0;
  if (t->code == QZ_QTOK_NUMBER) {
    acc->u.value = t->value;
    // The number has been moved into the operand; clearing the token keeps it from being owned
    // twice.
    std::memset(&t->value, 0, sizeof t->value);
    return 0;
  }
  // From here on this function owns the text: each path frees it or stores it in the operand.
  char *text = t->value.u.charVal;
  std::memset(&t->value, 0, sizeof t->value);
  if (t->code == QZ_QTOK_STRING) {
    char keywordBuffer[256];
    QZULong32 dataType = QZ_DATA_TYPE_CHAR;
    char *expanded = nullptr;
    int memoryError = 0;
    // The returned pointer tells what happened: the buffer for a keyword, the expanded string for
    // a replaced text, and in any other case the original text is kept.
    const char *result = QZCheckStringForKeyword(control_, keywordBuffer, text, &dataType, context_,
                                                 nullptr, 3, &expanded, &memoryError);
    // The code is passed on to the caller, but parsing goes on with whatever text came back.
    if (memoryError != 0 && errorCode_ != nullptr) *errorCode_ = memoryError;
    if (result == keywordBuffer) {
      free(text);
      // With any other data type the operand keeps its zeroed value.
      if (dataType == QZ_DATA_TYPE_KEYWORD) {
        acc->u.value.dataType = QZ_DATA_TYPE_KEYWORD;
        // The buffer holds the keyword's number as decimal digits.
        acc->u.value.u.keyNum = static_cast<QZULong32>(std::atoi(keywordBuffer));
        int number = static_cast<int>(acc->u.value.u.keyNum);
        // These keywords make the term a time comparison, so a text on the other side is converted
        // to a time.
        if (number == kKeywordTimestamp || number == kKeywordTime || number == kKeywordDate) {
          isTime_ = true;
        }
      }
      return 0;
    }
    if (result == expanded && expanded != nullptr) {
      free(text);
      text = expanded;
    }
    acc->u.value.dataType = QZ_DATA_TYPE_CHAR;
    acc->u.value.u.charVal = text;
    return 0;
  }
  /* A field reference. */
  FieldRef ref;
  int rc = ResolveFieldReference(context_, text, &ref);
  // Freed before the result is checked, so a failed lookup does not leak it. The operand also gets
  // a valid tag and id first, for the release of the tree.
  free(text);
  acc->tag = QZ_FVA_FIELD;
  acc->u.fieldId = 0;
  if (rc != 0) return rc;
  if (ref.kind == kRefStatusHistory) {
    acc->tag = QZ_FVA_STAT_HISTORY;
    acc->u.statHistory.enumVal = ref.statusValue;
    acc->u.statHistory.userOrTime = ref.userOrTime;
    // Only the TIME part asks for time conversion; a comparison with the USER part leaves texts
    // alone.
    if (ref.userOrTime == QZ_STAT_HISTORY_TIME) isTime_ = true;
    return 0;
  }
  const UIFieldStruct *field = ref.field;
  // A bare reference to a currency field is stored as a currency operand as well, with the
  // whole-field tag. It sets none of the type notes.
  bool currency = ref.kind == kRefCurrencyPart ||
                  (field != nullptr && field->dataType == QZ_DATA_TYPE_CURRENCY);
  if (currency) {
    auto *part = static_cast<QZCurrencyPartStruct *>(qz::Calloc(1, sizeof(QZCurrencyPartStruct)));
    if (part == nullptr) return QZ_MSG_NO_MEMORY;
    part->fieldId = ref.fieldId;
    part->partTag = ref.kind == kRefCurrencyPart ? ref.partTag : QZ_CURRENCY_PART_FIELD;
    std::memcpy(part->currencyCode, ref.currencyCode, sizeof part->currencyCode);
    acc->tag = QZ_FVA_CURRENCY_FIELD;
    acc->u.currencyField = part;
    return 0;
  }
  acc->u.fieldId = ref.fieldId;
  // An id outside the list has no known type, so it triggers no conversion. If a term names two
  // enum fields, the later one is remembered.
  if (field != nullptr) {
    switch (field->dataType) {
      case QZ_DATA_TYPE_ENUM: enumField_ = field; break;
      case QZ_DATA_TYPE_TIME: isTime_ = true; break;
      case QZ_DATA_TYPE_DATE: isDate_ = true; break;
      case QZ_DATA_TYPE_TIMEOFDAY: isTimeOfDay_ = true; break;
      default: break;
    }
  }
  return 0;
}

// Empty or blank text is a valid qualification and leaves the node as the caller prepared it. The
// outermost level passes depth 0, which depth_ cannot fall below, so its chains end only at a
// foreign token.
int Parser::Whole(QZQualifierStruct *qualifier) {
  Token t;
  int rc = Next(&t);
  if (rc != 0) return rc;
  if (t.code == QZ_QTOK_END) return 0;
  Back(&t);
  rc = OrExpr(qualifier, 0);
  if (rc != 0) {
    if (rc == 1586 && text_[pos_] == '\0') AtEnd();
    return rc;
  }
  Token u;
  rc = Next(&u);
  if (rc != 0) return rc;
  if (u.code == QZ_QTOK_END) return depth_ > 0 ? 1586 : 0;
  Back(&u);
  // The qualification was complete but something follows it, such as the extra ")" in 'a' = 1);
  // the position points at it.
  return 1582;
}

// A converted value no longer has the character type, so a later conversion passes over it.
bool IsCharValue(const QZFieldValueOrArithStruct *operand) {
  return operand->tag == QZ_FVA_VALUE && operand->u.value.dataType == QZ_DATA_TYPE_CHAR &&
         operand->u.value.u.charVal != nullptr;
}

/* Replaces a character value by the item of `field` of that name. */
int ToEnum(QZFieldValueOrArithStruct *operand, const UIFieldStruct *field) {
  for (const UIEnumItem *item = field->enumItems; item != nullptr; item = item->next) {
    // Names must match exactly, case included. On 1588 the text is still in place and still owned
    // by the operand.
    if (item->name != nullptr && std::strcmp(item->name, operand->u.value.u.charVal) == 0) {
      free(operand->u.value.u.charVal);
      operand->u.value.dataType = QZ_DATA_TYPE_ENUM;
      operand->u.value.u.enumVal = item->value;
      return 0;
    }
  }
  return 1588;
}

/* Character values converted to a time (or a duration), a date or a time of
 * day; a text that is not one stays as it is, except for times (1590). */
int TimeValue(QZValueStruct *v, int timeOnlyIsToday) {
  QZTimestamp value = 0;
  int isDuration = 0;
  // The text is freed only after a successful conversion, so on 1590 the operand is unchanged and
  // can be released as usual.
  if (!ConvertTimeValue(v->u.charVal, timeOnlyIsToday, &value, &isDuration)) return 1590;
  free(v->u.charVal);
  // A duration is kept as a plain integer, not as a time.
  if (isDuration) {
    v->dataType = QZ_DATA_TYPE_INTEGER;
    v->u.intVal = value;
  } else {
    v->dataType = QZ_DATA_TYPE_TIME;
    v->u.timeVal = value;
  }
  return 0;
}

int DateValue(QZValueStruct *v) {
  QZDate day = 0;
  // A text that is no date is not an error: it stays a character value, and the caller sees 0.
  if (ConvertDateStringToJD(-1, v->u.charVal, &day) != 0) return 0;
  free(v->u.charVal);
  v->dataType = QZ_DATA_TYPE_DATE;
  v->u.dateVal = day;
  return 0;
}

int TimeOfDayValue(QZValueStruct *v) {
  QZLong32 seconds = 0;
  if (!ConvertTimeOfDayValue(v->u.charVal, &seconds)) return 0;
  free(v->u.charVal);
  v->dataType = QZ_DATA_TYPE_TIMEOFDAY;
  v->u.timeOfDayVal = seconds;
  return 0;
}

/* Converts every character value of an arithmetic tree, left operands
 * before right ones, up to the first failure. Long sums and negations are
 * chains as deep as the expression is long, so the walk keeps its own list
 * of pending operands instead of recursing (154 when that list cannot
 * grow). */
template <class Convert>
int ConvertArithTree(QZArithOpStruct *top, Convert convert) {
  if (top == nullptr) return 0;
  // Thirty-two entries on the stack serve ordinary expressions without an allocation; beyond that
  // the list moves to the heap and doubles, to 64, then 128.
  QZFieldValueOrArithStruct *local[32];
  QZFieldValueOrArithStruct **pending = local;
  size_t capacity = sizeof local / sizeof local[0];
  size_t count = 0;
  auto push = [&](QZFieldValueOrArithStruct *operand) -> bool {
    if (count == capacity) {
      auto **grown =
          static_cast<QZFieldValueOrArithStruct **>(qz::Malloc(2 * capacity * sizeof(QZFieldValueOrArithStruct *)));
      // The old list is kept when growing fails, so the cleanup at the end still frees the right
      // block.
      if (grown == nullptr) return false;
      std::memcpy(grown, pending, count * sizeof(QZFieldValueOrArithStruct *));
      if (pending != local) free(pending);
      pending = grown;
      capacity *= 2;
    }
    pending[count++] = operand;
    return true;
  };
  // The right side is pushed first so that the left one is popped first. For (a - b) - c the list
  // holds c and (a - b); popping the latter adds b and a, and the values are converted as a, b, c.
  int rc = push(&top->operandRight) && push(&top->operandLeft) ? 0 : 154;
  while (rc == 0 && count > 0) {
    QZFieldValueOrArithStruct *operand = pending[--count];
    if (operand->tag == QZ_FVA_ARITH) {
      QZArithOpStruct *arith = operand->u.arithOp;
      if (arith != nullptr && !(push(&arith->operandRight) && push(&arith->operandLeft))) rc = QZ_MSG_NO_MEMORY;
    } else if (IsCharValue(operand)) {
      rc = convert(&operand->u.value);
    }
  }
  if (pending != local) free(pending);
  return rc;
}

// Fits TimeValue to the one-argument form the tree walk expects, with the today flag fixed at 1.
int TimeInArithmetic(QZValueStruct *v) { return TimeValue(v, 1); }

}  // namespace

int QZCharToTimeFVA(QZFieldValueOrArithStruct *operand, int timeOnlyIsToday) {
  if (operand == nullptr) return 0;
  // The flag is not passed on: inside arithmetic it is always 1, whatever the caller gave.
  if (operand->tag == QZ_FVA_ARITH) return QZCharToTimeArithOp(operand->u.arithOp);
  return IsCharValue(operand) ? TimeValue(&operand->u.value, timeOnlyIsToday) : 0;
}

int QZCharToDateFVA(QZFieldValueOrArithStruct *operand) {
  if (operand == nullptr) return 0;
  if (operand->tag == QZ_FVA_ARITH) return QZCharToDateArithOp(operand->u.arithOp);
  return IsCharValue(operand) ? DateValue(&operand->u.value) : 0;
}

int QZCharToTimeOfDayFVA(QZFieldValueOrArithStruct *operand) {
  if (operand == nullptr) return 0;
  if (operand->tag == QZ_FVA_ARITH) return QZCharToTimeOfDayArithOp(operand->u.arithOp);
  return IsCharValue(operand) ? TimeOfDayValue(&operand->u.value) : 0;
}

int QZCharToTimeArithOp(QZArithOpStruct *arithOp) { return ConvertArithTree(arithOp, TimeInArithmetic); }

int QZCharToDateArithOp(QZArithOpStruct *arithOp) { return ConvertArithTree(arithOp, DateValue); }

int QZCharToTimeOfDayArithOp(QZArithOpStruct *arithOp) { return ConvertArithTree(arithOp, TimeOfDayValue); }

// Applies the conversions a term calls for in a fixed order: enum, time, date, time of day. A text
// that is not a time stops at 1590 before dates are tried, while one that is not a date stays a
// text and still gets its turn as a time of day.
int QZCharToEnumTimeDate(QZRelOpStruct *relOp, const UIFieldStruct *enumField, int isTime,
                         int isDate, int isTimeOfDay) {
  if (relOp == nullptr) return 0;
  // With all four types present nothing is converted, and the texts stay as they are.
  if (enumField != nullptr && isTime && isDate && isTimeOfDay) return 0;
  if (enumField != nullptr) {
    // At most one side is converted, the left one if both are texts. A text inside arithmetic is
    // not looked up among the items.
    if (IsCharValue(&relOp->operandLeft)) {
      int rc = ToEnum(&relOp->operandLeft, enumField);
      if (rc != 0) return rc;
    } else if (IsCharValue(&relOp->operandRight)) {
      int rc = ToEnum(&relOp->operandRight, enumField);
      if (rc != 0) return rc;
    }
  }
  if (isTime) {
    // Each side's flag depends on the other side: a direct text compared with arithmetic is
    // converted with 0, otherwise with 1.
    bool leftArith = relOp->operandLeft.tag == QZ_FVA_ARITH;
    bool rightArith = relOp->operandRight.tag == QZ_FVA_ARITH;
    int rc = QZCharToTimeFVA(&relOp->operandLeft, rightArith ? 0 : 1);
    if (rc == 0) rc = QZCharToTimeFVA(&relOp->operandRight, leftArith ? 0 : 1);
    if (rc != 0) return rc;
  }
  if (isDate) {
    int rc = QZCharToDateFVA(&relOp->operandLeft);
    if (rc == 0) rc = QZCharToDateFVA(&relOp->operandRight);
    if (rc != 0) return rc;
  }
  if (isTimeOfDay) {
    int rc = QZCharToTimeOfDayFVA(&relOp->operandLeft);
    if (rc == 0) rc = QZCharToTimeOfDayFVA(&relOp->operandRight);
    if (rc != 0) return rc;
  }
  return 0;
}

// Parses the text into the caller's structure and reports how far it got, on success as well as on
// failure. A failed parse can leave a partial tree there, which the caller releases.
int QZLoadConstructedQueryQualifier(QZControlStruct *control, QualParseContext *parseContext,
                                    const char *text, QZQualifierStruct *qualifier, int *position,
                                    int *errorCode) {
  qz::runtime::ContextUse use(control);
  if (position != nullptr) *position = 0;
  if (errorCode != nullptr) *errorCode = 0;
  if (qualifier == nullptr) return 0;
  // Overwrites without releasing, so a tree already held in the structure must be freed before the
  // call.
  std::memset(qualifier, 0, sizeof *qualifier);
  if (text == nullptr) return 0;
  LoadParseInfo(nullptr);
  // Gives the parser somewhere to write when the caller asked for no error code.
  int memoryError = 0;
  Parser parser(control, parseContext, text, errorCode != nullptr ? errorCode : &memoryError);
  int rc = parser.Whole(qualifier);
  if (position != nullptr) *position = parser.position();
  return rc;
}
