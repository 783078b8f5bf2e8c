/*
 * Recursive-descent parser of qualification text for the Java bridge.
 *
 * Precedence, loosest first: OR, AND, NOT, the relational operators, "+"
 * and "-", "*" "/" "%", unary minus. Every binary operator associates to
 * the left (a - b - c is (a - b) - c, a + b / c / d is a + ((b / c) / d),
 * a AND b AND c is (a AND b) AND c). Chains are read in loops; the parser
 * recurses only into parentheses (at most 64 open at once), so its own
 * stack stays small. The tree it builds is bounded too: no branch deeper
 * than kMaxTreeDepth levels, since the wire form and the walks of other
 * consumers take no deeper tree.
 *
 * A parenthesis opened where a condition may start is taken as grouping
 * conditions; when it closes inside the left operand of a comparison
 * (('A' + 'B') * 2 > 5) the group becomes part of that arithmetic operand.
 *
 * Every node is allocated zero-filled and hung into the tree before it is
 * filled, so whatever an error leaves stays releasable by the caller.
 */
#include "runtime/ascii_case.h"
#include "qual_parser.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/qz_alloc.h"
#include "base/stack_room.h"
#include "name_mapping.h"
#include "operand_typing.h"
#include "parser_context.h"
#include "parser_messages.h"
#include "parser_tables.h"
#include "qual_tokens.h"
#include "base/zero_record.h"

namespace qz::jni {

namespace {

// Turns qualification text into a tree of conditions, comparisons and arithmetic, and types the
// literals of a comparison after the fields it names. LoadConstructedQueryQualifier makes one
// QualParser per call; control runs from conditions through comparisons and the arithmetic levels
// down to single values. The levels read tokens with Next and hand an operator that is not theirs
// back with Back. They share the text position, the parenthesis depth and the flags of the current
// comparison. Names are looked up in the given field lists or, without a list, through the
// context's call-back, so a context must be in the thread's slot first.
bool IsDigits(const char *text) {
  if (*text == '\0') return false;
  for (const char *p = text; *p != '\0'; ++p) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  }
  return true;
}

/* A field id written in decimal (at most 10 digits), or -1. */
long long FieldIdOf(const char *text) {
  // Ten digits cannot overflow strtoll, and the range test then holds the id to 32 bits:
  // 4294967295 passes, 4294967296 gives -1.
  if (!IsDigits(text) || std::strlen(text) > 10) return -1;
  long long id = std::strtoll(text, nullptr, 10);
  return id <= 0xFFFFFFFFLL ? id : -1;
}

bool NameEquals(const QZQueryField &field, const char *name) {
  // The bound keeps the comparison inside the name array even when a name fills it without a
  // terminator.
  return std::strncmp(field.fieldName, name, sizeof field.fieldName) == 0;
}

bool IdTextEquals(const QZQueryField &field, const char *text) {
  char id[16];
  std::snprintf(id, sizeof id, "%lu", static_cast<unsigned long>(field.fieldId));
  // Compares text, not numbers, so "007" does not match field 7 here, although FieldIdOf reads it
  // as 7.
  return std::strcmp(id, text) == 0;
}

const char *SkipBlanks(const char *p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

/* A copy of [begin, end) without leading and trailing blanks and tabs. */
std::string Trimmed(const char *begin, const char *end) {
  begin = SkipBlanks(begin);
  while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) --end;
  return std::string(begin, end);
}

// Gives the currency counterpart of a field tag, so the origin of the field (transaction,
// database, current) survives the change of operand kind. Other tags become the plain currency
// field.
QZULong32 CurrencyTag(QZULong32 fieldTag) {
  switch (fieldTag) {
    case QZ_FVA_FIELD_TRAN: return QZ_FVA_CURRENCY_FIELD_TRAN;
    case QZ_FVA_FIELD_DB: return QZ_FVA_CURRENCY_FIELD_DB;
    case QZ_FVA_FIELD_CURRENT: return QZ_FVA_CURRENCY_FIELD_CURRENT;
    default: return QZ_FVA_CURRENCY_FIELD;
  }
}

/* The currency part word or number after the last "." of a name: 0 to 4
 * (4 with `code`), or -1. */
int CurrencyPart(const char *text, char code[4]) {
  text = SkipBlanks(text);
  std::string part = Trimmed(text, text + std::strlen(text));
  if (part.empty()) return -1;
  if (std::isdigit(static_cast<unsigned char>(part[0]))) {
    // A part that starts with a digit has to be one digit from 0 to 3; "4" and "12" are refused,
    // because the functional part is written as its code.
    return part.size() == 1 && part[0] <= '3' ? part[0] - '0' : -1;
  }
  for (int i = 0; i < 3; ++i) {
    if (qz::runtime::AsciiCaseCompare(part.c_str(), currencyPartDefaults[i]) == 0) return i + 1;
  }
  if (part.size() != 3) return -1;
  // Copies three characters and the terminator, which is why the length has to be exactly 3: "USD"
  // fills all four bytes.
  std::memcpy(code, part.c_str(), 4);
  return QZ_CURRENCY_PART_FUNCTIONAL;
}

class QualParser {
 public:
  QualParser(JavaTLSObject *context, const char *locale, const char *text,
             const QZQueryFieldList *localFields, const QZQueryFieldList *remoteFields)
      : context_(context), locale_(locale), text_(text), local_(localFields), remote_(remoteFields) {}
  ~QualParser() {
    // Call-back fields live as long as the parser, because enumField_ and the local pointers of
    // the look-ups refer to them without owning them.
    for (QZQueryField *field : owned_) FreeQZQueryFieldStruct(field, true);
  }
  QualParser(const QualParser &) = delete;
  QualParser &operator=(const QualParser &) = delete;

  int Whole(QZQualifierStruct *qualifier);
  int position() const { return pos_; }
  int Operand(int code, QZValueStruct *value, QZFieldValueOrArithStruct *operand, std::string *name);

 private:
  // Owns the value the scanner put into it. Code that moves the value into the tree must zero it
  // here afterwards, or the destructor frees memory the tree still uses; for the same reason a
  // token must not be copied while it holds a value.
  struct Token {
    int code = kTokEnd;
    QZValueStruct value = qz::ZeroedRecord<QZValueStruct>();
    int before = 0;
    ~Token() { FreeQZValueStruct(&value, QZ_FALSE); }
  };

  int Next(Token *t);
  // Only the position goes back; the token keeps its value until it is read again or destroyed.
  void Back(Token *t) { pos_ = t->before; }
  // Valid only while depth_ is above 0.
  unsigned char Innermost() const { return context_->parenStack[depth_ - 1]; }
  int Push(unsigned char kind, const Token &open);

  int LoadQueryLineExpression(QZQualifierStruct *node, int levelDepth, int *height);
  int Unary(QZQualifierStruct *node, bool afterOperator, int *height);
  int LoadQueryLineFromField(QZInternalId *fieldId);
  int LoadQueryLineTerm(QZRelOpStruct *relOp, int *height);
  int LoadQueryLineArith(QZFieldValueOrArithStruct *operand, bool leftSide, int *height);
  int Sum(QZFieldValueOrArithStruct *acc, int *height);
  int MoreSum(QZFieldValueOrArithStruct *acc, int *height);
  int Product(QZFieldValueOrArithStruct *acc, int *height);
  int MoreProduct(QZFieldValueOrArithStruct *acc, int *height);
  struct ArithToken {
    int token;
    QZULong32 operation;
  };
  template <size_t N>
  int MoreArith(QZFieldValueOrArithStruct *acc, int *height, const ArithToken (&ops)[N],
                int (QualParser::*operand)(QZFieldValueOrArithStruct *, int *));
  int Factor(QZFieldValueOrArithStruct *acc, int *height);
  int Primary(Token *t, QZFieldValueOrArithStruct *acc, int *height);
  int LoadQueryLineValue(Token *t, QZFieldValueOrArithStruct *operand);
  int Combine(QZFieldValueOrArithStruct *acc, QZULong32 operation, QZArithOpStruct **node);
  // Adds levels to a height and reports when the tree has become too deep.
  int Grow(int *height, int by) {
    *height += by;
    return *height > kMaxTreeDepth ? kErrTooDeep : 0;
  }

  /* Field resolution. */
  bool Keep(QZQueryField *field);
  QZQueryField *AskField(const char *name, int kind);
  void NameField(const QZQueryField *field);
  int SetFieldOperand(QZFieldValueOrArithStruct *operand, QZULong32 tag, QZInternalId id,
                      const QZQueryField *field);
  int StatusHistory(const char *name, const QZQueryField *history, const QZQueryField *status,
                    QZFieldValueOrArithStruct *operand, bool *matched);

  JavaTLSObject *context_;
  const char *locale_;
  const char *text_;
  const QZQueryFieldList *local_;
  const QZQueryFieldList *remote_;
  int pos_ = 0;
  int depth_ = 0;
  // -1 matches no position, so nothing is taken from memory before the first token has been
  // scanned.
  int memoAt_ = -1; /* where the remembered token starts */
  int memoCode_ = kTokEnd;
  int memoNext_ = 0;
  std::vector<QZQueryField *> owned_; /* fields from the call-back */
  /* What the term being read met. */
  const QZQueryField *enumField_ = nullptr;
  bool namedField_ = false;
  bool time_ = false, date_ = false, timeOfDay_ = false, currency_ = false;
  bool suppress_ = false;
};

/* An operator given back is read again by each enclosing level: the last
 * token without a value is remembered, so that reading it again costs
 * nothing. */
int QualParser::Next(Token *t) {
  // The same token may be read into repeatedly, so its old value is released before the record is
  // cleared.
  FreeQZValueStruct(&t->value, QZ_FALSE);
  qz::ZeroRecord(&t->value);
  t->before = pos_;
  // Only the position decides whether the remembered token fits, which holds because the text does
  // not change during a parse.
  if (pos_ == memoAt_) {
    t->code = memoCode_;
    pos_ = memoNext_;
    return 0;
  }
  const char *next = nullptr;
  int rc = GetNextToken(locale_, text_ + pos_, &t->code, &t->value, &next, nullptr);
  // The position is advanced on errors too when the scanner reports one, since it becomes the
  // error offset of the caller.
  if (next != nullptr) pos_ = static_cast<int>(next - text_);
  // A token with a value is not remembered: its value may own memory that two tokens would then
  // both release. Such a token is scanned again after Back.
  if (rc == 0 && t->value.dataType == QZ_DATA_TYPE_NULL) {
    memoAt_ = t->before;
    memoCode_ = t->code;
    memoNext_ = pos_;
  }
  return rc;
}

int QualParser::Push(unsigned char kind, const Token &open) {
  if (depth_ >= kMaxParenDepth) {
    // The token may begin with blanks, so the error offset is moved to the parenthesis itself.
    pos_ = static_cast<int>(std::strchr(text_ + open.before, '(') - text_);
    return kErrTooManyParens;
  }
  // The count of open parentheses bounds the recursion, but the thread may have arrived with
  // little stack left, so the room is checked before each deeper level.
  if (qz::StackNearlyFull()) return kErrTooDeep;
  context_->parenStack[depth_++] = kind;
  return 0;
}

bool QualParser::Keep(QZQueryField *field) {
  try {
    owned_.push_back(field);
    return true;
  } catch (const std::bad_alloc &) {
    // Ownership passes to the parser at the call, so a field that cannot be stored is released
    // here and must not be used by the caller.
    FreeQZQueryFieldStruct(field, true);
    return false;
  }
}

QZQueryField *QualParser::AskField(const char *name, int kind) {
  if (context_->getField == nullptr) return nullptr;
  QZQueryField *field = context_->getField(context_, name, kind);
  return field != nullptr && Keep(field) ? field : nullptr;
}

void QualParser::NameField(const QZQueryField *field) {
  namedField_ = true;
  switch (field->dataType) {
    // With several enumeration fields in one comparison the last one read decides how the aliases
    // are converted.
    case QZ_DATA_TYPE_ENUM: enumField_ = field; break;
    case QZ_DATA_TYPE_TIME: time_ = true; break;
    case QZ_DATA_TYPE_DATE: date_ = true; break;
    case QZ_DATA_TYPE_TIMEOFDAY: timeOfDay_ = true; break;
    case QZ_DATA_TYPE_CURRENCY: currency_ = true; break;
    default: break;
  }
}

int QualParser::SetFieldOperand(QZFieldValueOrArithStruct *operand, QZULong32 tag, QZInternalId id,
                                const QZQueryField *field) {
  // A currency field named as a whole still needs a part record; the zero-filled one leaves part 0
  // and an empty code.
  if (field != nullptr && field->dataType == QZ_DATA_TYPE_CURRENCY) {
    auto *part = static_cast<QZCurrencyPartStruct *>(qz::Calloc(1, sizeof(QZCurrencyPartStruct)));
    if (part == nullptr) return kErrNoMemoryNode;
    part->fieldId = id;
    operand->tag = CurrencyTag(tag);
    operand->u.currencyField = part;
  } else {
    operand->tag = tag;
    // An id without a known field is stored as it stands and sets no type flag, so the literals
    // opposite keep their own type.
    operand->u.fieldId = id;
  }
  if (field != nullptr) NameField(field);
  return 0;
}

int QualParser::Whole(QZQualifierStruct *qualifier) {
  int height = 0;
  int rc = LoadQueryLineExpression(qualifier, 0, &height);
  if (rc != 0) return rc;
  // The end of the text ends the open groups without an error of their own; the depth left over is
  // what shows a missing ")".
  if (depth_ != 0) return kErrParenOpen;
  Token t;
  int at = pos_;
  rc = Next(&t);
  if (rc != 0 || t.code != kTokEnd) {
    // Puts the error offset at the start of the surplus token rather than behind it.
    pos_ = at;
    return kErrUnexpected;
  }
  return 0;
}

/* Conditions joined by AND and OR up to the end of the text or the ")"
 * that closes the group opened at `levelDepth`. */
int QualParser::LoadQueryLineExpression(QZQualifierStruct *node, int levelDepth, int *height) {
  // The slot that the next AND extends. It is the root until an OR is read and that OR's right
  // side afterwards, which makes AND bind tighter without a recursive call.
  QZQualifierStruct *andSlot = node;
  int andHeight = 0;
  int leftOfOr = -1; /* height of the left side of the top OR; -1 without one */
  // For a OR b AND c, with each comparison 3 levels high, the OR gives max(3, 3) + 1 = 4; the AND
  // then raises the right side to 4 and the total to 5.
  auto total = [&] { return leftOfOr < 0 ? andHeight : std::max(leftOfOr, andHeight) + 1; };
  int rc = Unary(andSlot, false, &andHeight);
  while (rc == 0) {
    *height = total();
    if (*height > kMaxTreeDepth) return kErrTooDeep;
    // In (a + b) * 2 > 5 the left operand has already consumed the ")" and lowered the depth.
    // Reading on here would take the operator that belongs to the enclosing level.
    if (depth_ < levelDepth) return 0; /* the group closed inside a comparison */
    Token t;
    rc = Next(&t);
    if (rc != 0) return rc;
    if (t.code == kTokEnd) return 0;
    // A ")" at depth 0 closes nothing and falls through to the operator error.
    if (t.code == kTokClose && depth_ > 0) {
      unsigned char kind = Innermost();
      --depth_;
      return kind == kExprParen ? 0 : kErrUnexpected;
    }
    if (t.code != kTokAnd && t.code != kTokOr) {
      Back(&t);
      return kErrOperatorExpected;
    }
    // OR wraps the whole tree so far; AND wraps only the last part. In a OR b AND c the AND node
    // replaces b and leaves a alone.
    QZQualifierStruct *target = t.code == kTokOr ? node : andSlot;
    // Both nodes are allocated before the tree is touched, so running out of memory leaves the
    // tree as it was.
    auto *left = static_cast<QZQualifierStruct *>(qz::Calloc(1, sizeof(QZQualifierStruct)));
    auto *right = static_cast<QZQualifierStruct *>(qz::Calloc(1, sizeof(QZQualifierStruct)));
    if (left == nullptr || right == nullptr) {
      std::free(left);
      std::free(right);
      return kErrNoMemoryNode;
    }
    *left = *target;
    target->operation = t.code == kTokOr ? QZ_COND_OP_OR : QZ_COND_OP_AND;
    target->u.andQual.operandLeft = left;
    target->u.andQual.operandRight = right;
    int rightHeight = 0;
    if (t.code == kTokOr) {
      // Taken before andHeight is replaced, since the left side of the new OR is the entire tree
      // read up to here.
      leftOfOr = total();
      andSlot = right;
      rc = Unary(right, true, &rightHeight);
      andHeight = rightHeight;
    } else {
      rc = Unary(right, true, &rightHeight);
      andHeight = std::max(andHeight, rightHeight) + 1;
    }
  }
  return rc;
}

/* NOT chains, a group, EXTERNAL(...) or a comparison. */
int QualParser::Unary(QZQualifierStruct *node, bool afterOperator, int *height) {
  // NOT signs are counted in the loop instead of recursing, so a long chain costs no stack; each
  // adds one level to the height.
  int nots = 0;
  for (;;) {
    Token t;
    int rc = Next(&t);
    if (rc != 0) return rc;
    switch (t.code) {
      case kTokOpen: {
        rc = Push(kExprParen, t);
        if (rc != 0) return rc;
        int inner = 0;
        // The group's conditions go straight into this node. Parentheses leave no node of their
        // own and add nothing to the height.
        rc = LoadQueryLineExpression(node, depth_, &inner);
        *height = nots + inner;
        return rc != 0 ? rc : (*height > kMaxTreeDepth ? kErrTooDeep : 0);
      }
      case kTokEnd:
        *height = nots;
        // Empty text is accepted and leaves a zero-filled qualifier, while a text that ends right
        // after AND or OR is an error.
        return afterOperator && nots == 0 ? kErrOperatorExpected : 0;
      case kTokNot: {
        auto *operand = static_cast<QZQualifierStruct *>(qz::Calloc(1, sizeof(QZQualifierStruct)));
        if (operand == nullptr) return kErrNoMemoryNode;
        // The new operand is linked before it is filled, and the loop goes on with it, so NOT NOT
        // a becomes two nested nodes above a.
        node->operation = QZ_COND_OP_NOT;
        node->u.notQual = operand;
        node = operand;
        if (++nots > kMaxTreeDepth) return kErrTooDeep;
        continue;
      }
      case kTokExternal:
        node->operation = QZ_COND_OP_FROM_FIELD;
        *height = nots + 1;
        return LoadQueryLineFromField(&node->u.fieldId);
      default: {
        // The token already belongs to the comparison's first operand, so it is given back and
        // read again by the arithmetic levels.
        Back(&t);
        auto *relOp = static_cast<QZRelOpStruct *>(qz::Calloc(1, sizeof(QZRelOpStruct)));
        if (relOp == nullptr) return kErrNoMemoryNode;
        node->operation = QZ_COND_OP_REL_OP;
        node->u.relOp = relOp;
        int term = 0;
        rc = LoadQueryLineTerm(relOp, &term);
        *height = nots + 1 + term;
        return rc != 0 ? rc : (*height > kMaxTreeDepth ? kErrTooDeep : 0);
      }
    }
  }
}

int QualParser::LoadQueryLineTerm(QZRelOpStruct *relOp, int *height) {
  enumField_ = nullptr;
  namedField_ = time_ = date_ = timeOfDay_ = currency_ = suppress_ = false;
  // Until an operand is read it counts as a plain field with id 0, which holds no pointer that a
  // release after an error could follow.
  relOp->operandLeft.tag = QZ_FVA_FIELD;
  relOp->operandRight.tag = QZ_FVA_FIELD;
  int left = 0, right = 0;
  int rc = LoadQueryLineArith(&relOp->operandLeft, true, &left);
  if (rc != 0) return rc;
  Token t;
  rc = Next(&t);
  if (rc != 0) return rc;
  switch (t.code) {
    case kTokEqual: relOp->operation = QZ_REL_OP_EQUAL; break;
    case kTokNotEqual: relOp->operation = QZ_REL_OP_NOT_EQUAL; break;
    case kTokLess: relOp->operation = QZ_REL_OP_LESS; break;
    case kTokLessEqual: relOp->operation = QZ_REL_OP_LESS_EQUAL; break;
    case kTokGreater: relOp->operation = QZ_REL_OP_GREATER; break;
    case kTokGreaterEqual: relOp->operation = QZ_REL_OP_GREATER_EQUAL; break;
    case kTokLike: relOp->operation = QZ_REL_OP_LIKE; break;
    // Giving the token back leaves the error offset at the place where the operator should stand.
    default: Back(&t); return kErrRelOpExpected;
  }
  rc = LoadQueryLineArith(&relOp->operandRight, false, &right);
  if (rc != 0) return rc;
  *height = 1 + std::max(left, right);
  if (*height > kMaxTreeDepth) return kErrTooDeep;
  // Typing waits until both sides are read, because the field that sets the type may stand on the
  // right, as in 5 = field. It is skipped when no field or time keyword was met, or when a dollar
  // reference was read in the mode without conversion.
  if (suppress_ || !(namedField_ || time_ || date_ || timeOfDay_ || currency_)) return 0;
  rc = CharToEnumTimeDateTODCurrency(locale_, relOp, enumField_, time_, date_, timeOfDay_, currency_);
  if (rc == 0) IntegerToEnum(relOp, enumField_);
  return rc;
}

/* One side of a comparison. On the left side a ")" that closes a group
 * opened at the condition level makes the group part of the operand. */
int QualParser::LoadQueryLineArith(QZFieldValueOrArithStruct *operand, bool leftSide, int *height) {
  int rc = Sum(operand, height);
  // Several groups may close in one operand: ((a + b) * 2 - 1) * 3 > 5 passes here twice, each
  // time going on with the tree built so far.
  while (rc == 0 && leftSide) {
    Token t;
    rc = Next(&t);
    if (rc != 0) return rc;
    // A right operand never gets here, so its ")" is left for the condition level, which closes
    // the group there.
    if (t.code != kTokClose || depth_ == 0 || Innermost() != kExprParen) {
      Back(&t);
      return 0;
    }
    --depth_;
    // Products go first: after (a + b) the text * 2 + 1 must give ((a + b) * 2) + 1.
    rc = MoreProduct(operand, height);
    if (rc == 0) rc = MoreSum(operand, height);
  }
  return rc;
}

int QualParser::Combine(QZFieldValueOrArithStruct *acc, QZULong32 operation, QZArithOpStruct **node) {
  auto *op = static_cast<QZArithOpStruct *>(qz::Calloc(1, sizeof(QZArithOpStruct)));
  if (op == nullptr) return kErrNoMemoryNode;
  op->operation = operation;
  // The tree so far moves into the new node by shallow copy. A negation keeps it on the right, and
  // the other operators keep it on the left with the right side still empty.
  if (operation != QZ_ARITH_OP_NEGATE) op->operandLeft = *acc;
  else op->operandRight = *acc;
  // Clearing the slot before it is pointed at the node leaves the moved operand with a single
  // owner.
  qz::ZeroRecord(acc);
  acc->tag = QZ_FVA_ARITH;
  acc->u.arithOp = op;
  *node = op;
  return 0;
}

int QualParser::Sum(QZFieldValueOrArithStruct *acc, int *height) {
  int rc = Product(acc, height);
  return rc != 0 ? rc : MoreSum(acc, height);
}

int QualParser::MoreSum(QZFieldValueOrArithStruct *acc, int *height) {
  static const ArithToken kOps[] = {{kTokPlus, QZ_ARITH_OP_ADD}, {kTokMinus, QZ_ARITH_OP_SUBTRACT}};
  return MoreArith(acc, height, kOps, &QualParser::Product);
}

int QualParser::Product(QZFieldValueOrArithStruct *acc, int *height) {
  int rc = Factor(acc, height);
  return rc != 0 ? rc : MoreProduct(acc, height);
}

int QualParser::MoreProduct(QZFieldValueOrArithStruct *acc, int *height) {
  static const ArithToken kOps[] = {
      {kTokTimes, QZ_ARITH_OP_MULTIPLY}, {kTokDivide, QZ_ARITH_OP_DIVIDE}, {kTokModulo, QZ_ARITH_OP_MODULO}};
  return MoreArith(acc, height, kOps, &QualParser::Factor);
}

/* Operators of one precedence level, left to right: each takes the tree
 * so far as its left operand and one `operand` of the tighter level as its
 * right one. */
template <size_t N>
int QualParser::MoreArith(QZFieldValueOrArithStruct *acc, int *height, const ArithToken (&ops)[N],
                          int (QualParser::*operand)(QZFieldValueOrArithStruct *, int *)) {
  for (;;) {
    Token t;
    int rc = Next(&t);
    if (rc != 0) return rc;
    QZULong32 operation = 0;
    for (const ArithToken &op : ops) {
      if (op.token == t.code) operation = op.operation;
    }
    // 0 serves as "no operator of this level", which requires the operation codes in the table to
    // be non-zero.
    if (operation == 0) {
      Back(&t);
      return 0;
    }
    QZArithOpStruct *node = nullptr;
    // Combining before the right side is read gives left association: a - b - c becomes (a - b)
    // with height 2, then (a - b) - c with height 3.
    rc = Combine(acc, operation, &node);
    if (rc != 0) return rc;
    int right = 0;
    // The right side is read straight into the linked node, so whatever an error leaves half built
    // is still reached from the root.
    rc = (this->*operand)(&node->operandRight, &right);
    *height = std::max(*height, right) + 1;
    if (rc == 0 && *height > kMaxTreeDepth) rc = kErrTooDeep;
    if (rc != 0) return rc;
  }
}

/* Unary minus signs, then a primary operand; each sign becomes a NEGATE
 * node whose left operand stays empty (tag 0). */
int QualParser::Factor(QZFieldValueOrArithStruct *acc, int *height) {
  int negations = 0;
  Token t;
  for (;;) {
    int rc = Next(&t);
    if (rc != 0) return rc;
    if (t.code != kTokMinus) break;
    // Stops a long run of signs early; every sign would become a level of the tree anyway.
    if (++negations > kMaxTreeDepth) return kErrTooDeep;
  }
  int rc = Primary(&t, acc, height);
  // The signs are applied after the operand is read, innermost first: two signs before a field
  // give NEGATE(NEGATE(field)) with height 3.
  for (int i = 0; rc == 0 && i < negations; ++i) {
    QZArithOpStruct *op = nullptr;
    rc = Combine(acc, QZ_ARITH_OP_NEGATE, &op);
    if (rc == 0) rc = Grow(height, 1);
  }
  return rc;
}

int QualParser::Primary(Token *t, QZFieldValueOrArithStruct *acc, int *height) {
  *height = 1;
  switch (t->code) {
    case kTokOpen: {
      // Parentheses met here are marked as arithmetic, so LoadQueryLineArith does not take their
      // ")" for the end of a condition group.
      int rc = Push(kArithParen, *t);
      if (rc != 0) return rc;
      rc = Sum(acc, height);
      if (rc != 0) return rc;
      Token u;
      rc = Next(&u);
      if (rc != 0) return rc;
      // The kind is checked before the depth is lowered, so a ")" closes only the parenthesis
      // opened by this call.
      if (u.code == kTokClose && depth_ > 0 && Innermost() == kArithParen) {
        --depth_;
        return 0;
      }
      Back(&u);
      return kErrParenOpen;
    }
    case kTokNull:
    case kTokNumber:
    case kTokText:
    case kTokField:
    case kTokDollar: return LoadQueryLineValue(t, acc);
    default: return kErrOperandExpected;
  }
}

bool CheckForCurrencyFieldIn(JavaTLSObject *context, const char *name, int kind,
                             const QZQueryFieldList *fields, const QZQueryField **field,
                             QZQueryField **fromCallBack, QZULong32 *part, char code[4]);

int QualParser::StatusHistory(const char *name, const QZQueryField *history, const QZQueryField *status,
                              QZFieldValueOrArithStruct *operand, bool *matched) {
  *matched = false;
  size_t prefix = 0;
  size_t nameLength = strnlen(history->fieldName, sizeof history->fieldName);
  // A digit after the name or id means another field: "150" must not be read as field 15 followed
  // by "0".
  if (nameLength > 0 && std::strncmp(name, history->fieldName, nameLength) == 0 &&
      !std::isdigit(static_cast<unsigned char>(name[nameLength]))) {
    prefix = nameLength;
  } else if (std::strncmp(name, "15", 2) == 0 && !std::isdigit(static_cast<unsigned char>(name[2]))) {
    prefix = 2;
  } else {
    return 0;
  }
  /* The field's name or id alone names the field as a whole. */
  if (*SkipBlanks(name + prefix) == '\0') return 0;
  *matched = true;
  QZULong32 index = 0, userOrTime = 0;
  // matched is already true here, so a malformed reference ends the look-up with its own error
  // instead of being tried as a currency part or id.
  int rc = ReadStatusHistoryReference(name + prefix, status, &index, &userOrTime);
  if (rc != 0) return rc;
  operand->tag = QZ_FVA_STAT_HISTORY;
  operand->u.statHistory.enumVal = static_cast<QZULong32>(index);
  operand->u.statHistory.userOrTime = userOrTime;
  namedField_ = true;
  // The time of a status change is compared with a time, so text on the other side has to be
  // converted like that of a time field.
  if (userOrTime == QZ_STAT_HISTORY_TIME) time_ = true;
  return 0;
}

int QualParser::LoadQueryLineValue(Token *t, QZFieldValueOrArithStruct *operand) {
  if (t->code == kTokNull) {
    // The NULL literal ends as a zero-filled value, whatever the scanner had left in the token.
    FreeQZValueStruct(&t->value, QZ_FALSE);
    qz::ZeroRecord(&t->value);
  }
  if (t->code == kTokNull || t->code == kTokNumber || t->code == kTokText) {
    operand->tag = QZ_FVA_VALUE;
    operand->u.value = t->value;
    // The operand owns the value now; clearing the token keeps its destructor from freeing it.
    qz::ZeroRecord(&t->value);
    return 0;
  }
  const bool dollar = t->code == kTokDollar;
  const int kind = dollar ? 2 : 1;
  const QZULong32 mode = context_->parseMode;
  int keyword = t->value.dataType == QZ_DATA_TYPE_KEYWORD ? static_cast<int>(t->value.u.keyNum)
                                                          : GetKeywordId(t->value.u.charVal, false, true);
  // NULL comes back as -1 and "no keyword" as -2, so both go on to the field look-up.
  if (keyword >= 0) {
    FreeQZValueStruct(&t->value, QZ_FALSE);
    qz::ZeroRecord(&t->value);
    operand->tag = QZ_FVA_VALUE;
    operand->u.value.dataType = QZ_DATA_TYPE_KEYWORD;
    operand->u.value.u.keyNum = static_cast<QZULong32>(keyword);
    if (keyword == kKeywordTimestamp || keyword == kKeywordTime || keyword == kKeywordDate) {
      // These keywords stand for a moment that may meet either type, so text opposite them can be
      // read as a time or as a date.
      time_ = date_ = true;
    }
    return 0;
  }
  const QZQueryFieldList *list = local_;
  QZULong32 tag = QZ_FVA_FIELD;
  if (dollar) {
    tag = QZ_FVA_FIELD_CURRENT;
    // A dollar reference means the other side's fields except in the two modes that take it from
    // the local list.
    list = mode == kModeCurrentScreen || mode == kModeDollarLocal ? local_ : remote_;
    if (mode == kModeNoConversion) suppress_ = true;
  } else if (mode == kModeCurrentScreen && context_->parsing) {
    tag = QZ_FVA_FIELD_CURRENT;
  }
  const char *name = t->value.u.charVal;
  if ((name[0] == 'T' && name[1] == 'R' && name[2] == '.') || (name[0] == 'D' && name[1] == 'B' && name[2] == '.')) {
    // The TR. and DB. prefixes are accepted in the current-screen mode alone; they replace the tag
    // chosen above and are cut off before the look-up.
    if (mode != kModeCurrentScreen) return kErrUnexpected;
    tag = name[0] == 'T' ? QZ_FVA_FIELD_TRAN : QZ_FVA_FIELD_DB;
    name += 3;
  }
  // The call-back is asked only when there is no list at all; an empty list is searched and finds
  // nothing.
  const QZQueryField *candidate = list == nullptr ? AskField(name, kind) : nullptr;
  const QZQueryField *status = nullptr;
  const QZQueryField *history = nullptr;
  if (candidate != nullptr) {
    return SetFieldOperand(operand, tag, candidate->fieldId, candidate);
  }
  for (QZULong32 i = 0; i < qual_list_size(list); ++i) {
    const QZQueryField *field = qual_list_getNth(list, i);
    // An exact name wins over every other reading, so a field whose name contains a dot is found
    // before the dot is taken as a separator.
    if (NameEquals(*field, name)) return SetFieldOperand(operand, tag, field->fieldId, field);
    if (field->fieldId == kStatusFieldId && status == nullptr) status = field;
    if (field->fieldId == kStatusHistoryFieldId && history == nullptr) history = field;
  }
  size_t baseLength = std::strcspn(name, ".");
  // The call-back knows whole fields only, so the text before the first dot is asked for to learn
  // whether this is a status history reference.
  if (list == nullptr && name[baseLength] == '.') {
    std::string base(name, baseLength);
    const QZQueryField *found = AskField(base.c_str(), kind);
    if (found != nullptr && found->fieldId == kStatusHistoryFieldId) {
      history = found;
      status = AskField("7", kind);
    } else if (found != nullptr && found->fieldId == kStatusFieldId && !dollar) {
      status = found;
    }
  }
  // Dollar references have no status history form; they go straight on to the currency part.
  if (!dollar && history != nullptr) {
    bool matched = false;
    int rc = StatusHistory(name, history, status, operand, &matched);
    if (matched) return rc;
  }
  const QZQueryField *currencyField = nullptr;
  QZQueryField *fromCallBack = nullptr;
  QZULong32 part = 0;
  char code[4] = {};
  if (CheckForCurrencyFieldIn(context_, name, kind, list, &currencyField, &fromCallBack, &part, code)) {
    // currencyField points at the call-back's field and is read below, so the parser takes the
    // field over first.
    if (fromCallBack != nullptr && !Keep(fromCallBack)) return kErrNoMemoryNode;
    auto *partStruct = static_cast<QZCurrencyPartStruct *>(qz::Calloc(1, sizeof(QZCurrencyPartStruct)));
    if (partStruct == nullptr) return kErrNoMemoryNode;
    partStruct->fieldId = currencyField->fieldId;
    partStruct->partTag = part;
    std::memcpy(partStruct->currencyCode, code, sizeof code);
    operand->tag = CurrencyTag(tag);
    operand->u.currencyField = partStruct;
    /* The type of a currency (TYPE) is a code and its date (DATE) a time:
     * only the whole field and its amounts take currency literals. */
    namedField_ = true;
    if (part == QZ_CURRENCY_PART_DATE) time_ = true;
    if (part != QZ_CURRENCY_PART_TYPE && part != QZ_CURRENCY_PART_DATE) currency_ = true;
    return 0;
  }
  long long id = FieldIdOf(name);
  if (id >= 0) {
    // An id needs a non-empty list but need not occur in it; an id that is not found is stored
    // without a type.
    if (qual_list_size(list) == 0) return kErrNotAField;
    return SetFieldOperand(operand, tag, static_cast<QZInternalId>(id),
                           FindFieldById(list, static_cast<QZULong32>(id)));
  }
  return kErrNotAField;
}

/* One field or dollar token read as in a comparison; `name` receives the
 * name of the field it named, looked up where the parser found it. */
int QualParser::Operand(int code, QZValueStruct *value, QZFieldValueOrArithStruct *operand,
                        std::string *name) {
  Token t;
  t.code = code;
  t.value = *value;
  // The value has moved into the token, so the caller's record is cleared and may be released
  // without harm.
  qz::ZeroRecord(value);
  int rc = LoadQueryLineValue(&t, operand);
  name->clear();
  if (rc != 0) return rc;
  QZULong32 id = 0;
  bool current = false;
  switch (operand->tag) {
    case QZ_FVA_FIELD_CURRENT: current = true; [[fallthrough]];
    case QZ_FVA_FIELD:
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_FIELD_DB: id = operand->u.fieldId; break;
    case QZ_FVA_CURRENCY_FIELD_CURRENT: current = true; [[fallthrough]];
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB: id = operand->u.currencyField->fieldId; break;
    case QZ_FVA_STAT_HISTORY: id = kStatusHistoryFieldId; break;
    // Keywords and literals name no field and leave the name empty.
    default: return 0;
  }
  // Follows the list choice of LoadQueryLineValue, because the same id may belong to different
  // fields in the two lists.
  const QZQueryFieldList *first = current && context_->parseMode != kModeCurrentScreen &&
                                          context_->parseMode != kModeDollarLocal
                                      ? remote_
                                      : local_;
  const QZQueryField *field = FindFieldById(first, id);
  if (field == nullptr) field = FindFieldById(first == local_ ? remote_ : local_, id);
  // The call-back's fields come last, for the case in which there was no list to search.
  for (const QZQueryField *own : owned_) {
    if (field == nullptr && own->fieldId == id) field = own;
  }
  // The name is copied out because a field from the call-back is freed together with the parser.
  if (field != nullptr) *name = field->fieldName;
  return 0;
}

/* EXTERNAL(name): the field id of a FROM_FIELD node. */
int QualParser::LoadQueryLineFromField(QZInternalId *fieldId) {
  // These parentheses are compared directly with the text and not pushed, so they do not count
  // towards the 64 open ones.
  if (text_[pos_] != '(') return kErrUnexpected;
  ++pos_;
  Token t;
  int rc = Next(&t);
  if (rc != 0) return rc;
  const QZULong32 mode = context_->parseMode;
  bool byName = mode == kModeExternalByName || mode == kModeCurrentScreen || mode == kModeNoConversion;
  // A dollar reference is accepted in any mode, a plain field name only in the three modes named
  // above.
  if (t.value.dataType != QZ_DATA_TYPE_CHAR || !(t.code == kTokDollar || (t.code == kTokField && byName))) {
    return kErrUnexpected;
  }
  const char *name = t.value.u.charVal;
  if ((name[0] == 'T' && name[1] == 'R' && name[2] == '.') || (name[0] == 'D' && name[1] == 'B' && name[2] == '.')) {
    if (mode == kModeCurrentScreen) return kErrUnexpected;
    name += 3;
  }
  // The remote fields are preferred; the local ones serve when the remote list is empty or absent.
  const QZQueryFieldList *list = qual_list_size(remote_) > 0 ? remote_ : local_;
  const QZQueryField *found = nullptr;
  if (list == nullptr) {
    found = AskField(name, 2);
    if (found == nullptr) found = AskField(name, 1);
  }
  for (QZULong32 i = 0; found == nullptr && i < qual_list_size(list); ++i) {
    if (NameEquals(*qual_list_getNth(list, i), name)) found = qual_list_getNth(list, i);
  }
  QZQueryField *fromCallBack = nullptr;
  QZULong32 part = 0;
  char code[4] = {};
  long long id = -1;
  if (found != nullptr) {
    id = found->fieldId;
  } else if (CheckForCurrencyFieldIn(context_, name, 2, list, &found, &fromCallBack, &part, code)) {
    id = found->fieldId;
    // Only the id is kept, and it has been read, so the field is released at once; found must not
    // be used after this.
    if (fromCallBack != nullptr) FreeQZQueryFieldStruct(fromCallBack, true);
  } else {
    id = FieldIdOf(name);
    // A decimal id has to occur in the list, except in the mode without conversion, where any
    // 32-bit id is taken.
    if (id >= 0 && mode != kModeNoConversion && FindFieldById(list, static_cast<QZULong32>(id)) == nullptr) {
      id = -1;
    }
  }
  if (id < 0) return kErrNotAField;
  *fieldId = static_cast<QZInternalId>(id);
  if (text_[pos_] != ')') return kErrUnexpected;
  ++pos_;
  return 0;
}

bool CheckForCurrencyFieldIn(JavaTLSObject *context, const char *name, int kind,
                             const QZQueryFieldList *fields, const QZQueryField **field,
                             QZQueryField **fromCallBack, QZULong32 *part, char code[4]) {
  *field = nullptr;
  *fromCallBack = nullptr;
  // The last dot separates the part, so a name may contain dots itself: "a.b.VALUE" is part 1 of
  // field "a.b".
  const char *dot = std::strrchr(name, '.');
  if (dot == nullptr || dot[1] == '\0') return false;
  const char *end = dot;
  while (end > name && (end[-1] == ' ' || end[-1] == '\t')) --end;
  std::string base(name, end);
  char partCode[4] = {};
  int which = CurrencyPart(dot + 1, partCode);
  if (which < 0) return false;
  const QZQueryField *found = nullptr;
  if (fields == nullptr) {
    if (context == nullptr || context->getField == nullptr) return false;
    QZQueryField *candidate = context->getField(context, base.c_str(), kind);
    if (candidate == nullptr) return false;
    // The part form makes sense for currency fields only; another type is released here, since the
    // caller learns nothing about it.
    if (candidate->dataType != QZ_DATA_TYPE_CURRENCY) {
      FreeQZQueryFieldStruct(candidate, true);
      return false;
    }
    *fromCallBack = candidate;
    found = candidate;
  } else {
    for (QZULong32 i = 0; found == nullptr && i < qual_list_size(fields); ++i) {
      const QZQueryField *f = qual_list_getNth(fields, i);
      // The base may also be the field's id in decimal, so "536870913.TYPE" works like the name
      // would.
      if ((NameEquals(*f, base.c_str()) || IdTextEquals(*f, base.c_str())) && f->dataType == QZ_DATA_TYPE_CURRENCY) {
        found = f;
      }
    }
    if (found == nullptr) return false;
  }
  *field = found;
  *part = static_cast<QZULong32>(which);
  std::memcpy(code, partCode, 4);
  return true;
}

}  // namespace

bool CheckForCurrencyField(const char *name, int kind, const QZQueryFieldList *fields,
                           const QZQueryField **field, QZQueryField **fromCallBack, QZULong32 *part,
                           char code[4]) {
  // The context is needed only for the call-back, so with a field list this also works in a thread
  // without one.
  return CheckForCurrencyFieldIn(CurrentParserContext(), name, kind, fields, field, fromCallBack, part, code);
}

int LoadQueryOperandOfToken(const char *locale, int code, QZValueStruct *value,
                            QZFieldValueOrArithStruct *operand, const QZQueryFieldList *localFields,
                            const QZQueryFieldList *remoteFields, std::string *name) {
  JavaTLSObject *context = CurrentParserContext();
  if (context == nullptr) {
    // The value is taken over on every path, so it is released here even though nothing was
    // parsed.
    FreeQZValueStruct(value, QZ_FALSE);
    return kErrNoContext;
  }
  try {
    // The empty text is never scanned, since the token is already read. The mode is whatever the
    // context holds from before.
    QualParser parser(context, locale, "", localFields, remoteFields);
    return parser.Operand(code, value, operand, name);
  } catch (const std::bad_alloc &) {
    return kErrNoMemory;
  }
}

int LoadConstructedQueryQualifier(const char *locale, const char *text, QZQualifierStruct *qualifier,
                                  int *errorOffset, const QZQueryFieldList *localFields,
                                  const QZQueryFieldList *remoteFields, QZULong32 mode) {
  JavaTLSObject *context = CurrentParserContext();
  if (context == nullptr) return kErrNoContext;
  // Without a context the call returns before this, leaving the qualifier and the error offset
  // untouched.
  qz::ZeroRecord(qualifier);
  *errorOffset = 0;
  if (text == nullptr) return 0;
  // A mode beyond the last known one is treated as the plain mode. The mode stays in the context
  // after the call, whereas the parsing flag is put back.
  context->parseMode = mode <= kModeNoConversion ? mode : kModePlain;
  unsigned char wasParsing = context->parsing;
  context->parsing = 1;
  int rc = 0;
  int position = 0;
  try {
    QualParser parser(context, locale, text, localFields, remoteFields);
    rc = parser.Whole(qualifier);
    position = parser.position();
  } catch (const std::bad_alloc &) {
    rc = kErrNoMemory;
  }
  context->parsing = wasParsing;
  *errorOffset = position;
  return rc;
}

}  // namespace qz::jni
