/*
 * Parser of assignment text. Its tokenizer reads numbers (in C notation,
 * whatever the locale), quoted texts, $...$ texts, function names, commas
 * and words that run over blanks, and checks each token against the one
 * before it. Arithmetic is read by precedence: a unary minus binds
 * tightest, then * / %, then + -, each level from the left.
 */
#include "assign_parser.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "base/qz_alloc.h"
#include "c_numeric.h"
#include "dec_math.h"
#include "name_mapping.h"
#include "operand_typing.h"
#include "parser_context.h"
#include "parser_messages.h"
#include "parser_tables.h"
#include "qual_parser.h"
#include "qual_tokens.h"
#include "qzapi_date.h"
#include "base/zero_record.h"

namespace qz::jni {

namespace {

// Token codes used here beside those of qual_tokens.h. They must stay distinct from those codes,
// because the sequence check in Next compares them directly.
constexpr int kTokDollarText = 23;
constexpr int kTokFunction = 24;
constexpr int kTokComma = 25;
// These are function codes, not token codes: Next keeps a function code in the token's value and
// the token code in Token::code, so the 25 here does not clash with kTokComma.
constexpr int kFunctionMin = 25;
constexpr int kFunctionMax = 26;
constexpr int kFunctionTemplate = 50;
constexpr QZULong32 kNoMatchError = 1;
constexpr QZULong32 kMultiMatchUseFirst = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// A range test, so the codes of the five arithmetic operators must stay together between kTokPlus
// and kTokModulo, with no other token code among them.
bool IsOperator(int code) { return code >= kTokPlus && code <= kTokModulo; }
// The types for which SetQZValueStruct keeps an empty text as an empty text; for the other types
// an empty text becomes a null value.
bool IsCharLike(QZULong32 type) {
  return type == QZ_DATA_TYPE_CHAR || type == QZ_DATA_TYPE_DIARY || type == QZ_DATA_TYPE_VIEW ||
         type == QZ_DATA_TYPE_DISPLAY;
}

/* The length of a number at `p` in C notation (digits, an optional
 * fraction, an optional exponent); 0 when none starts there. */
std::size_t NumberLength(const char *p) {
  // No sign is taken, since a minus is a token of its own. "12.5e3x" gives 6, "7." gives 2, ".5"
  // gives 2, and a lone "." gives 0.
  const char *q = p;
  while (IsDigit(*q)) ++q;
  bool digits = q > p;
  if (*q == '.' && IsDigit(q[1])) {
    ++q;
    while (IsDigit(*q)) ++q;
    digits = true;
  } else if (*q == '.' && digits) {
    ++q;
  }
  if (!digits) return 0;
  if (*q == 'e' || *q == 'E') {
    // The exponent is looked at through a second pointer and joined only when a digit follows, so
    // "2e" gives 1 and the letter stays in the text.
    const char *e = q + 1;
    if (*e == '+' || *e == '-') ++e;
    if (IsDigit(*e)) {
      while (IsDigit(*e)) ++e;
      q = e;
    }
  }
  return static_cast<std::size_t>(q - p);
}

/* A value as text, for its conversion into the target's type. */
std::string ValueText(const QZValueStruct &v) {
  // Integers, reals, texts and decimals are the value types Next produces; a null text pointer and
  // every other type give an empty string.
  switch (v.dataType) {
    case QZ_DATA_TYPE_INTEGER: return std::to_string(v.u.intVal);
    case QZ_DATA_TYPE_REAL: {
      std::string text;
      // 17 significant digits are enough to read the same double back from the text.
      AppendC(text, "%.17lg", v.u.realVal);
      return text;
    }
    case QZ_DATA_TYPE_CHAR: return v.u.charVal != nullptr ? v.u.charVal : "";
    case QZ_DATA_TYPE_DECIMAL: return v.u.decimalVal != nullptr ? v.u.decimalVal : "";
    default: return std::string();
  }
}

// The release comes before the zeroing, which would otherwise lose the owned pointer. The record
// passed in must therefore be initialised, as its type decides what is released.
void SetNull(QZValueStruct *v) {
  FreeQZValueStruct(v, QZ_FALSE);
  qz::ZeroRecord(v);
}

/* A number text read whole: 0, or `rest` (2322 or 2321) when characters
 * other than white space are left. */
int ReadWhole(const char *text, double *value, int rest) {
  char *end = nullptr;
  *value = ReadDoubleC(text, &end);
  // A text that starts with neither a number nor white space is refused at once. An empty text
  // passes with the value 0, so callers screen it first.
  if (end == text && *text != '\0' && !std::isspace(static_cast<unsigned char>(*text))) return rest;
  if (*end != '\0') {
    // Something follows the number: the text is read again with all white space taken out, so "1
    // 000" is read as 1000, while "10 x" still fails on the x. A text of blanks alone becomes
    // empty here and is refused.
    std::string compact;
    for (const char *p = text; *p != '\0'; ++p)
      if (!std::isspace(static_cast<unsigned char>(*p))) compact += *p;
    *value = ReadDoubleC(compact.c_str(), &end);
    if (*end != '\0' || compact.empty()) return rest;
  }
  return 0;
}

// Throws rather than returning null, so a shortage of memory unwinds to SetQZValueStruct or
// AssignLoadField, which turn it into kErrNoMemory.
char *Copy(const char *text) {
  char *copy = qz::Strdup(text);
  if (copy == nullptr) throw std::bad_alloc();
  return copy;
}

// The record comes zeroed, so a node linked into the tree before it is filled has null pointers
// and no operands yet. Throws like Copy when memory runs out.
template <class T>
T *New() {
  T *p = static_cast<T *>(qz::Calloc(1, sizeof(T)));
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

// Owns its value and releases it at the end of its scope. Copying is barred because two tokens
// would then release the same text; a consumer that wants to keep a text copies it.
struct Token {
  int code = kTokEnd;
  QZValueStruct value = qz::ZeroedRecord<QZValueStruct>();
  int before = 0;     /* position where it starts */
  int prevBefore = 0; /* previous token code before it was read */
  int end = 0;
  Token() = default;
  Token(const Token &) = delete;
  Token &operator=(const Token &) = delete;
  ~Token() { FreeQZValueStruct(&value, QZ_FALSE); }
};

// A recursive descent parser that writes straight into the caller's structure. Whole drives it:
// Expr and Unary read the operators, Function, Value and Dollar build the operands, and Finish
// adapts the result to the target's type. Nodes are linked into their slot before their operands
// are parsed, so after an error what was built hangs from the structure given to Whole.
class AssignParser {
 public:
  // The target record is copied but its pointers are shared, and the texts and field lists are
  // borrowed: all of them must outlive the parser.
  AssignParser(const char *locale, const char *text, const QZQueryField *target, const QZQueryFieldList *local,
               const QZQueryFieldList *remote)
      : locale_(locale), text_(text), target_(*target), local_(local), remote_(remote) {}

  int Whole(QZAssignStruct *assign);
  int position() const { return pos_; }

  // The settings down to mode are assigned after construction and before Whole. The strings are
  // borrowed; a null form or server name is taken as an empty one.
  const char *qualification = nullptr;
  const char *formName = nullptr;
  const char *serverName = nullptr;
  int useWildcardNames = 0;
  bool idsOnly = false, sqlMode = false, filterApiMode = false;
  QZULong32 mode = 0;
  // An output: the offset inside the qualification text when that text fails to parse. position()
  // counts in the assignment text instead.
  int qualificationErrorOffset = 0;

 private:
  int Next(Token *t);
  // Steps back over a token by restoring the state from before it was read; the next call of Next
  // scans it afresh. previous_ must go back with the position, or the token would be checked
  // against itself.
  void Back(const Token &t) {
    pos_ = t.before;
    previous_ = t.prevBefore;
  }
  /* Each level gives the height of what it built (a value 1, each
   * arithmetic or function node one more): the tree stays within
   * kMaxTreeDepth levels, as deep as the printer writes. */
  int Expr(QZAssignStruct *slot, int minPrecedence, int *height);
  int Unary(QZAssignStruct *slot, int *height);
  int Function(int code, QZAssignStruct *slot, int *height);
  int Value(Token *t, QZAssignStruct *slot);
  int Dollar(Token *t, QZAssignStruct *slot);
  int Process(QZAssignStruct *slot);
  int Dde(QZAssignStruct *slot);
  int FieldOfOtherForm(QZAssignStruct *slot, QZAssignFieldStruct *field);
  int Finish(QZAssignStruct *assign);

  const char *locale_;
  const char *text_;
  QZQueryField target_; /* a shallow copy whose type changes for function arguments */
  const QZQueryFieldList *local_;
  const QZQueryFieldList *remote_;
  // Offset in text_ of the next character to scan; after an error it is the place reported to the
  // caller.
  int pos_ = 0;
  // Code of the last accepted token, for the sequence check; 0 at the start and after a sequence
  // error.
  int previous_ = 0;
  // Parentheses open in the current expression. Each function argument starts again from 0, and
  // Function puts the outer count back.
  int depth_ = 0;
  // Calls of Unary now active. Parentheses add no node and so no height, which is why the
  // recursion needs this count beside the height.
  int nesting_ = 0;
};

int AssignParser::Next(Token *t) {
  // A token may be passed in again, so the value of an earlier read is released first.
  FreeQZValueStruct(&t->value, QZ_FALSE);
  qz::ZeroRecord(&t->value);
  t->prevBefore = previous_;
  const char *p = text_ + pos_;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
  t->before = static_cast<int>(p - text_);
  // The default for the one-character tokens; the other cases set their own end.
  const char *next = p + 1;
  int code = kTokEnd;
  // For an enumeration target digits are not read as numbers: "2 days" stays one word, which Value
  // then looks up as an alias.
  const bool enumTarget = target_.dataType == QZ_DATA_TYPE_ENUM;
  int functionLength = 0, functionCode = 0;
  switch (*p) {
    // The position stays on the terminator, so reading on at the end gives kTokEnd again.
    case '\0': next = p; break;
    case '"': {
      char *quoted = nullptr;
      const char *end = nullptr;
      int rc = LoadQuotedString(p, &quoted, &end);
      if (rc != 0) {
        // Moves the position to where the quoted text went wrong, which is the offset the caller
        // is given.
        pos_ = static_cast<int>(end - text_);
        return rc;
      }
      t->value.dataType = QZ_DATA_TYPE_CHAR;
      // The token takes over the string LoadQuotedString allocated, and releases it in its
      // destructor.
      t->value.u.charVal = quoted;
      code = kTokText;
      next = end + 1;
      break;
    }
    case '$': {
      char *quoted = nullptr;
      const char *end = nullptr;
      int rc = LoadQuotedString(p, &quoted, &end);
      if (rc == kErrQuoteOpen) {
        // Without a closing dollar sign the dollar is an ordinary character: the token is a text
        // up to the next operator, quote or opening parenthesis, so "$5 net" is one word.
        std::size_t length = std::strcspn(p, "(+*/%\"'");
        t->value.dataType = QZ_DATA_TYPE_CHAR;
        t->value.u.charVal = Copy(std::string(p, length).c_str());
        code = kTokText;
        next = p + length;
        break;
      }
      if (rc != 0) return rc;
      t->value.dataType = QZ_DATA_TYPE_CHAR;
      t->value.u.charVal = quoted;
      code = kTokDollarText;
      next = end + 1;
      break;
    }
    case '%': code = kTokModulo; break;
    case '(': code = kTokOpen; break;
    case ')': code = kTokClose; break;
    case '*': code = kTokTimes; break;
    case '+': code = kTokPlus; break;
    case ',': code = kTokComma; break;
    case '-': code = kTokMinus; break;
    case '/': code = kTokDivide; break;
    default: {
      std::size_t number = enumTarget ? 0 : NumberLength(p);
      if (number > 0) {
        std::string lexeme(p, number);
        double value = ReadDoubleC(lexeme.c_str(), nullptr);
        bool fraction = lexeme.find_first_of(".eE") != std::string::npos;
        // 2147483647 becomes an integer, while 2147483648 or a lexeme with a point or exponent,
        // such as 1.5, goes on to the decimal test below.
        if (!fraction && value <= 2147483647.0 && value >= -2147483648.0 && value == std::trunc(value)) {
          t->value.dataType = QZ_DATA_TYPE_INTEGER;
          t->value.u.intVal = static_cast<QZLong32>(value);
        } else {
          // The probe only borrows the lexeme's characters for the check and must not be released;
          // the token gets its own copy afterwards. What fails the decimal check or is longer than
          // 254 characters is kept as a real.
          QZValueStruct probe = qz::ZeroedRecord<QZValueStruct>();
          probe.dataType = QZ_DATA_TYPE_DECIMAL;
          probe.u.decimalVal = const_cast<char *>(lexeme.c_str());
          if (number <= 254 && QZDecMathValidate(&probe) == 0) {
            t->value.dataType = QZ_DATA_TYPE_DECIMAL;
            t->value.u.decimalVal = Copy(lexeme.c_str());
          } else {
            t->value.dataType = QZ_DATA_TYPE_REAL;
            t->value.u.realVal = value;
          }
        }
        code = kTokNumber;
        next = p + number;
      } else if (IsFunction(p, &functionLength, &functionCode)) {
        t->value.dataType = QZ_DATA_TYPE_INTEGER;
        // The function code travels as the token's integer value, from where Unary passes it to
        // Function.
        t->value.u.intVal = functionCode;
        code = kTokFunction;
        next = p + functionLength;
      } else {
        // Blanks, '-' and ',' do not end a word, so "north-east, upper" is one text. The function
        // test comes first, so a function name counts as such only at the start of a token.
        std::size_t length = std::strcspn(p, "$()+*/%\"'");
        t->value.dataType = QZ_DATA_TYPE_CHAR;
        t->value.u.charVal = Copy(std::string(p, length).c_str());
        code = kTokText;
        next = p + length;
      }
      break;
    }
  }
  pos_ = static_cast<int>(next - text_);
  t->code = code;
  t->end = pos_;
  /* The sequence check against the token before. */
  const int before = previous_;
  // Refuses two neighbours of the same kind, two operands side by side when the first is a text,
  // and two operators unless one of them is a minus: "2 * -3" passes, "2 * / 3" does not. Pairs
  // let through here, such as a number before a word, are refused later by the grammar.
  bool wrong = (before == code && code != kTokMinus && code != kTokOpen && code != kTokClose &&
                code != kTokComma && code != kTokEnd) ||
               (before == kTokDollarText && code == kTokText) || (before == kTokText && code == kTokDollarText) ||
               (IsOperator(before) && IsOperator(code) && before != kTokMinus && code != kTokMinus) ||
               ((before == kTokText || before == kTokDollarText) && !IsOperator(code) && code != kTokClose &&
                code != kTokComma && code != kTokEnd);
  if (wrong) {
    previous_ = 0;
    // Points the reported position at the start of the offending token instead of behind it.
    pos_ = t->before;
    return kErrUnexpected;
  }
  previous_ = code;
  return 0;
}

// The higher number binds tighter; 1 is the level Expr is started with for a whole expression, a
// parenthesis or an argument.
int Precedence(int code) { return code == kTokTimes || code == kTokDivide || code == kTokModulo ? 2 : 1; }

QZULong32 Operation(int code) {
  switch (code) {
    case kTokPlus: return QZ_ARITH_OP_ADD;
    case kTokMinus: return QZ_ARITH_OP_SUBTRACT;
    case kTokTimes: return QZ_ARITH_OP_MULTIPLY;
    case kTokDivide: return QZ_ARITH_OP_DIVIDE;
    default: return QZ_ARITH_OP_MODULO;
  }
}

// Precedence climbing: reads one operand, then goes on while the next operator binds at least as
// tightly as minPrecedence. In "1 + 2 * 3" the right side of the plus is read with level 2 and
// takes "2 * 3" whole; the first operator that binds too loosely is given back to the caller's
// loop.
int AssignParser::Expr(QZAssignStruct *slot, int minPrecedence, int *height) {
  int rc = Unary(slot, height);
  while (rc == 0) {
    Token t;
    rc = Next(&t);
    if (rc != 0) return rc;
    if (!IsOperator(t.code) || Precedence(t.code) < minPrecedence) {
      Back(t);
      return 0;
    }
    auto *node = New<QZArithOpAssignStruct>();
    node->operation = Operation(t.code);
    // What the slot held moves into the left operand by plain assignment, and the slot then
    // becomes the new node. This has to happen in this order, and it must not release anything, as
    // ownership only changes place.
    node->operandLeft = *slot;
    slot->assignType = QZ_ASSIGN_TYPE_ARITH;
    slot->u.arithOp = node;
    int right = 0;
    // One level higher for the right side makes equal operators group from the left: in "9 - 4 -
    // 2" the right side stops at 4, and the loop then builds (9 - 4) - 2.
    rc = Expr(&node->operandRight, Precedence(t.code) + 1, &right);
    *height = (right > *height ? right : *height) + 1;
    if (rc == 0 && *height > kMaxTreeDepth) rc = kErrTooDeep;
  }
  return rc;
}

int AssignParser::Unary(QZAssignStruct *slot, int *height) {
  *height = 1;
  // Stops deep recursion before anything is read, also for a run of opening parentheses that would
  // not make the tree any higher.
  if (++nesting_ > kMaxTreeDepth) return kErrTooDeep;
  // Takes the count back on every return below, including the early ones for errors.
  struct Leave {
    int &n;
    ~Leave() { --n; }
  } leave{nesting_};
  Token t;
  int rc = Next(&t);
  if (rc != 0) return rc;
  switch (t.code) {
    case kTokOpen: {
      if (depth_ >= kMaxParenDepth) return kErrTooManyParens;
      ++depth_;
      // The inner expression is built in the same slot, so parentheses leave no node of their own.
      // depth_ goes down only when the closing one is found, and a failure in between ends the
      // parse.
      rc = Expr(slot, 1, height);
      if (rc != 0) return rc;
      Token close;
      rc = Next(&close);
      if (rc != 0) return rc;
      // A text that ends early is told apart from a wrong token in the place of the closing
      // parenthesis.
      if (close.code == kTokEnd) return kErrParenOpen;
      if (close.code != kTokClose) {
        Back(close);
        return kErrUnexpected;
      }
      --depth_;
      return 0;
    }
    case kTokMinus: {
      auto *node = New<QZArithOpAssignStruct>();
      node->operation = QZ_ARITH_OP_NEGATE;
      slot->assignType = QZ_ASSIGN_TYPE_ARITH;
      slot->u.arithOp = node;
      // Calls Unary rather than Expr, so the sign covers one operand only: "-2 + 3" is (-2) + 3.
      // The operand goes to the right side and the left one stays zeroed.
      rc = Unary(&node->operandRight, height);
      ++*height;
      return rc == 0 && *height > kMaxTreeDepth ? kErrTooDeep : rc;
    }
    case kTokNumber:
    case kTokText:
    case kTokNull: return Value(&t, slot);
    case kTokDollarText: return Dollar(&t, slot);
    case kTokFunction: return Function(t.value.u.intVal, slot, height);
    // The token is given back so that the reported position is the place where an operand was
    // needed, as in "3 + )" or a function without arguments.
    default: Back(t); return kErrOperandExpected;
  }
}

// Reads the parenthesised arguments after a function name, at least one, each as a full
// expression. The height is that of the tallest argument plus one for the function node.
int AssignParser::Function(int code, QZAssignStruct *slot, int *height) {
  *height = 1;
  Token open;
  int rc = Next(&open);
  if (rc != 0) return rc;
  if (open.code != kTokOpen) return kErrUnexpected;
  auto *function = New<QZFunctionAssignStruct>();
  function->functionCode = static_cast<QZULong32>(code);
  slot->assignType = QZ_ASSIGN_TYPE_FUNCTION;
  slot->u.function = function;
  const QZULong32 ownType = target_.dataType;
  const int outerDepth = depth_;
  // Other functions take three arguments at most; the three codes tested below have no such limit,
  // apart from the memory for the list.
  for (QZULong32 n = 0;; ++n) {
    if (n >= 3 && code != kFunctionMin && code != kFunctionMax && code != kFunctionTemplate)
      return kErrTooManyArguments;
    const QZULong32 type = FunctionArgumentType(code, n, ownType);
    QZAssignList &list = function->parameterList;
    // The array may move as it grows, so no pointer to an earlier argument is kept over this call.
    auto *grown = static_cast<QZAssignStruct *>(qz::Realloc(list.assignList, (n + 1) * sizeof(QZAssignStruct)));
    if (grown == nullptr) throw std::bad_alloc();
    list.assignList = grown;
    qz::ZeroRecord(&list.assignList[n]);
    // Counted only after the entry is zeroed, so a release after a failed argument meets
    // initialised entries only.
    list.numItems = n + 1;
    // The argument's type stands in for the target's while it is parsed: it decides how Next reads
    // digits and what Value converts into.
    target_.dataType = type;
    depth_ = 0;
    int argument = 0;
    rc = Expr(&list.assignList[n], 1, &argument);
    if (argument + 1 > *height) *height = argument + 1;
    if (rc == 0 && *height > kMaxTreeDepth) rc = kErrTooDeep;
    int depth = depth_;
    // Type and depth are put back before the result is looked at, so error returns leave the
    // parser's state restored as well.
    target_.dataType = ownType;
    depth_ = outerDepth;
    if (rc != 0) return rc;
    if (depth != 0) return kErrParenOpen;
    Token t;
    rc = Next(&t);
    if (rc != 0) return rc;
    if (t.code == kTokClose) return 0;
    if (t.code != kTokComma) {
      Back(t);
      return kErrUnexpected;
    }
  }
}

}  // namespace

QZULong32 FunctionArgumentType(int code, QZULong32 index, QZULong32 ownType) {
  // The table covers the first three arguments. Beyond them the template function takes texts and
  // the others the target's own type, which also stands in where the table gives 0. The fourth
  // argument (index 3) of kFunctionTemplate is thus a text, that of kFunctionMin has the target's
  // type.
  QZULong32 type = index < 3 ? GetFunctionDataType(code, static_cast<int>(index))
                             : code == kFunctionTemplate ? QZ_DATA_TYPE_CHAR : ownType;
  return type != 0 ? type : ownType;
}

namespace {

// Brings a number or text into the target's type by writing it as text and reading it back through
// SetQZValueStruct, so both follow the same conversion rules. The number 1.5 for an integer target
// becomes "1.5" and then 1.
int AssignParser::Value(Token *t, QZAssignStruct *slot) {
  slot->assignType = QZ_ASSIGN_TYPE_VALUE;
  qz::ZeroRecord(&slot->u.value);
  if (t->code == kTokNull) return 0;
  QZULong32 type = target_.dataType;
  if (t->code == kTokNumber &&
      (type == QZ_DATA_TYPE_TIME || type == QZ_DATA_TYPE_DATE || type == QZ_DATA_TYPE_TIMEOFDAY))
    type = QZ_DATA_TYPE_INTEGER;
  // Set before the call, because SetQZValueStruct picks its conversion by the type already in the
  // value. For a number given to a time or date target that is integer, not the target's type.
  slot->u.value.dataType = type;
  std::string text = ValueText(t->value);
  return SetQZValueStruct(locale_, &slot->u.value, text.c_str(), &target_);
}

// Everything after the keyword is the command, operators and quotes included, with its field names
// turned into ids. The position jumps to the end of the text so that the callers then read
// kTokEnd.
int AssignParser::Process(QZAssignStruct *slot) {
  const char *rest = text_ + pos_;
  while (*rest == ' ' || *rest == '\t') ++rest;
  char *command = Copy(rest);
  if (!MapNamesToIds(&command, remote_, true, '$')) {
    std::free(command);
    return kErrProcessOrDde;
  }
  slot->assignType = QZ_ASSIGN_TYPE_PROCESS;
  slot->u.process = command;
  pos_ = static_cast<int>(std::strlen(text_));
  return 0;
}

/* service;topic;path[;item] after $DDE$, of any length. */
int AssignParser::Dde(QZAssignStruct *slot) {
  std::string rest = text_ + pos_;
  // Blanks and tabs are dropped in front, but only blanks at the end.
  std::size_t first = rest.find_first_not_of(" \t");
  rest = first == std::string::npos ? std::string() : rest.substr(first);
  std::size_t last = rest.find_last_not_of(' ');
  rest.resize(last == std::string::npos ? 0 : last + 1);
  auto *dde = New<QZDDEStruct>();
  dde->action = 3;
  // Linked before the parts are checked, so that a missing semicolon leaves the record with the
  // slot, not lost.
  slot->assignType = QZ_ASSIGN_TYPE_DDE;
  slot->u.dde = dde;
  pos_ = static_cast<int>(std::strlen(text_));
  std::size_t one = rest.find(';');
  if (one == std::string::npos) return kErrProcessOrDde;
  std::size_t two = rest.find(';', one + 1);
  if (two == std::string::npos) return kErrProcessOrDde;
  std::size_t three = rest.find(';', two + 1);
  // Cuts out [from, to) without its leading blanks; a part of blanks alone becomes empty. In "a;
  // b;c" the topic is the range 2 to 4 and gives "b".
  auto part = [&rest](std::size_t from, std::size_t to) {
    std::size_t start = rest.find_first_not_of(' ', from);
    if (start == std::string::npos || start > to) start = to;
    return rest.substr(start, to - start);
  };
  std::string parts[4] = {rest.substr(0, one), part(one + 1, two),
                          part(two + 1, three == std::string::npos ? rest.size() : three),
                          three == std::string::npos ? std::string() : part(three + 1, rest.size())};
  char **targets[4] = {&dde->serviceName, &dde->topic, &dde->pathToProgram, &dde->item};
  for (int i = 0; i < 4; ++i) {
    // Without a third semicolon item stays null, whereas a third semicolon with nothing behind it
    // gives an empty item.
    if (i == 3 && three == std::string::npos) break;
    *targets[i] = Copy(parts[i].c_str());
    if (!MapNamesToIds(targets[i], remote_, true, '$')) return kErrProcessOrDde;
  }
  return 0;
}

// Hands the field record to the slot first, so it is reachable from the tree whatever fails
// afterwards, then sets the form and server names and parses the qualification. Each field
// reference of an expression gets a qualifier of its own.
int AssignParser::FieldOfOtherForm(QZAssignStruct *slot, QZAssignFieldStruct *field) {
  field->noMatchOption = kNoMatchError;
  field->multiMatchOption = kMultiMatchUseFirst;
  slot->assignType = QZ_ASSIGN_TYPE_FIELD;
  slot->u.field = field;
  const char *server = serverName != nullptr ? serverName : "";
  const char *form = formName != nullptr ? formName : "";
  // The wildcard replaces both given names with the same mark, chosen by mode; a mode not listed
  // gives two empty names.
  if (useWildcardNames != 0) {
    server = form = mode == kAssignModeExternal ? "*"
                    : mode == kAssignModeCurrentScreen || mode == kAssignModeWildcardServer ? "@"
                                                                                              : "";
  }
  std::snprintf(field->server, sizeof field->server, "%s", server);
  std::snprintf(field->schema, sizeof field->schema, "%s", form);
  if (qualification == nullptr) return 0;
  int offset = 0;
  int rc = LoadConstructedQueryQualifier(locale_, qualification, &field->qualifier, &offset, local_, remote_, mode);
  if (rc == 0) return 0;
  // The broken qualifier is released and zeroed, so that releasing the field record later does not
  // meet it again.
  FreeQZQualifierStruct(&field->qualifier, QZ_FALSE);
  qz::ZeroRecord(&field->qualifier);
  qualificationErrorOffset = offset;
  return kErrAssignQualifier;
}

// Decides what a $...$ text stands for. The order matters, as the first match wins: keyword,
// process or DDE, field name, field id, status history, currency part, and last a literal text.
int AssignParser::Dollar(Token *t, QZAssignStruct *slot) {
  const char *text = t->value.u.charVal;
  int keyword = GetKeywordId(text, false, false);
  if (keyword >= 0 || keyword == kKeywordNull) {
    slot->assignType = QZ_ASSIGN_TYPE_VALUE;
    qz::ZeroRecord(&slot->u.value);
    // kKeywordNull leaves the value zeroed, the same null value SetNull gives.
    if (keyword >= 0) {
      slot->u.value.dataType = QZ_DATA_TYPE_KEYWORD;
      slot->u.value.u.keyNum = static_cast<QZULong32>(keyword);
    }
    return 0;
  }
  if (std::strcmp(text, processString) == 0) return Process(slot);
  if (std::strcmp(text, ddeString) == 0) return Dde(slot);
  const QZQueryField *found = nullptr;
  for (QZULong32 i = 0; !idsOnly && i < qual_list_size(remote_); ++i) {
    const QZQueryField *f = qual_list_getNth(remote_, i);
    // The comparison stops at the size of the name array, so a name that fills the array without a
    // terminator is not read past its end.
    if (std::strncmp(f->fieldName, text, sizeof f->fieldName) == 0) found = f;
    if (found != nullptr) break;
  }
  QZULong32 id = found != nullptr ? found->fieldId : 0;
  bool known = found != nullptr;
  // Ten digits always fit the 64-bit number, and the next test then refuses what exceeds 32 bits,
  // such as 4294967296. With idsOnly the id need not be in the list, otherwise it must be.
  if (!known && *text != '\0' && std::strspn(text, "0123456789") == std::strlen(text) && std::strlen(text) <= 10) {
    unsigned long long number = std::strtoull(text, nullptr, 10);
    if (number <= 0xFFFFFFFFull && (idsOnly || FindFieldById(remote_, static_cast<QZULong32>(number)) != nullptr)) {
      id = static_cast<QZULong32>(number);
      known = true;
      // Looked up again for the field's type, which decides below between a plain and a currency
      // field; null remains possible with idsOnly.
      found = FindFieldById(remote_, id);
    }
  }
  if (remote_ != nullptr && sqlMode) {
    if (!known) return kErrIntegerText;
    auto *sql = New<QZAssignSQLStruct>();
    std::snprintf(sql->server, sizeof sql->server, "%s", "@");
    sql->sqlCommand = Copy(" ");
    // Here the number names a value of the SQL result rather than a field: with idsOnly, $2$ gives
    // valueIndex 2.
    sql->valueIndex = id;
    sql->noMatchOption = kNoMatchError;
    sql->multiMatchOption = kMultiMatchUseFirst;
    slot->assignType = QZ_ASSIGN_TYPE_SQL;
    slot->u.sql = sql;
    return 0;
  }
  if (remote_ != nullptr && filterApiMode) return 0;
  if (known) {
    auto *field = New<QZAssignFieldStruct>();
    if (found != nullptr && found->dataType == QZ_DATA_TYPE_CURRENCY) {
      field->tag = QZ_FVA_CURRENCY_FIELD;
      field->u.currencyField = New<QZCurrencyPartStruct>();
      field->u.currencyField->fieldId = id;
    } else {
      field->tag = QZ_FVA_FIELD;
      field->u.fieldId = id;
    }
    return FieldOfOtherForm(slot, field);
  }
  if (remote_ != nullptr) {
    /* Status-History.status.USER|TIME, then a currency part. */
    const QZQueryField *history = nullptr, *status = nullptr;
    for (QZULong32 i = 0; i < qual_list_size(remote_); ++i) {
      const QZQueryField *f = qual_list_getNth(remote_, i);
      if (f->fieldId == kStatusHistoryFieldId) history = f;
      if (f->fieldId == kStatusFieldId) status = f;
    }
    const char *rest = nullptr;
    if (history != nullptr) {
      // The text need only begin with the history field's name, or with 15 in its place;
      // ReadStatusHistoryReference judges what follows. For "15.1.TIME" it is given ".1.TIME".
      std::size_t n = std::strlen(history->fieldName);
      if (n > 0 && std::strncmp(text, history->fieldName, n) == 0) rest = text + n;
      else if (std::strncmp(text, "15", 2) == 0) rest = text + 2;
    }
    QZULong32 index = 0, userOrTime = 0;
    if (rest != nullptr && ReadStatusHistoryReference(rest, status, &index, &userOrTime) == 0) {
      auto *field = New<QZAssignFieldStruct>();
      field->tag = QZ_FVA_STAT_HISTORY;
      field->u.statHistory.enumVal = index;
      field->u.statHistory.userOrTime = userOrTime;
      return FieldOfOtherForm(slot, field);
    }
    const QZQueryField *currency = nullptr;
    QZQueryField *fromCallBack = nullptr;
    QZULong32 part = 0;
    char code[4] = {};
    if (CheckForCurrencyField(text, 2, remote_, &currency, &fromCallBack, &part, code)) {
      auto *field = New<QZAssignFieldStruct>();
      field->tag = QZ_FVA_CURRENCY_FIELD;
      field->u.currencyField = static_cast<QZCurrencyPartStruct *>(qz::Calloc(1, sizeof(QZCurrencyPartStruct)));
      if (field->u.currencyField == nullptr) {
        std::free(field);
        throw std::bad_alloc();
      }
      field->u.currencyField->fieldId = currency->fieldId;
      field->u.currencyField->partTag = part;
      std::memcpy(field->u.currencyField->currencyCode, code, sizeof code);
      // Released only after the field id has been taken from currency, which may point into this
      // record.
      if (fromCallBack != nullptr) FreeQZQueryFieldStruct(fromCallBack, true);
      return FieldOfOtherForm(slot, field);
    }
  }
  /* A literal: the text between its dollar signs again. */
  std::string literal = "$";
  for (const char *p = text; *p != '\0'; ++p) {
    literal += *p;
    if (*p == '$') literal += '$';
  }
  literal += "$";
  slot->assignType = QZ_ASSIGN_TYPE_VALUE;
  qz::ZeroRecord(&slot->u.value);
  // A text whatever the target's type; Finish deals with it for time, time-of-day and enumeration
  // targets.
  slot->u.value.dataType = QZ_DATA_TYPE_CHAR;
  return SetQZValueStruct(locale_, &slot->u.value, literal.c_str(), &target_);
}

/* Time and time-of-day texts of a value, or of both sides of arithmetic. */
void ConvertTimes(QZAssignStruct *a, QZULong32 type) {
  // Both sides are visited; the unused left side of a negation is zeroed and falls through the
  // test below. Function arguments are not entered.
  if (a->assignType == QZ_ASSIGN_TYPE_ARITH && a->u.arithOp != nullptr) {
    ConvertTimes(&a->u.arithOp->operandLeft, type);
    ConvertTimes(&a->u.arithOp->operandRight, type);
    return;
  }
  if (a->assignType != QZ_ASSIGN_TYPE_VALUE || a->u.value.dataType != QZ_DATA_TYPE_CHAR ||
      a->u.value.u.charVal == nullptr)
    return;
  QZValueStruct converted = qz::ZeroedRecord<QZValueStruct>();
  if (type == QZ_DATA_TYPE_TIME) {
    QZTimestamp stamp = 0;
    int duration = 0;
    // A text that is no time is left as it is, without an error. A duration becomes an integer, so
    // that it can be added to a time.
    if (!ConvertTimeValue(a->u.value.u.charVal, 1, &stamp, &duration)) return;
    converted.dataType = duration ? QZ_DATA_TYPE_INTEGER : QZ_DATA_TYPE_TIME;
    if (duration) converted.u.intVal = stamp;
    else converted.u.timeVal = stamp;
  } else {
    QZLong32 seconds = 0;
    if (!ConvertTimeOfDayValue(a->u.value.u.charVal, &seconds)) return;
    converted.dataType = QZ_DATA_TYPE_TIMEOFDAY;
    converted.u.timeOfDayVal = seconds;
  }
  // The text is released only after it has been converted, since the conversion reads from it.
  FreeQZValueStruct(&a->u.value, QZ_FALSE);
  a->u.value = converted;
}

// A last pass over the finished tree for targets whose texts could not be settled while parsing.
// Types other than time, time of day and enumeration pass unchanged.
int AssignParser::Finish(QZAssignStruct *assign) {
  switch (target_.dataType) {
    case QZ_DATA_TYPE_TIME:
    case QZ_DATA_TYPE_TIMEOFDAY: ConvertTimes(assign, target_.dataType); return 0;
    case QZ_DATA_TYPE_ENUM: break;
    default: return 0;
  }
  if (assign->assignType == QZ_ASSIGN_TYPE_ARITH) {
    const QZArithOpAssignStruct *a = assign->u.arithOp;
    const QZAssignStruct &r = a->operandRight;
    // "-1" is the one arithmetic form an enumeration accepts, and it stands for no value: the tree
    // is released and replaced by a null value. "-2" or "1 + 1" gives kErrArithToEnum.
    bool minusOne = a->operation == QZ_ARITH_OP_NEGATE && r.assignType == QZ_ASSIGN_TYPE_VALUE &&
                    ((r.u.value.dataType == QZ_DATA_TYPE_ENUM && r.u.value.u.enumVal == 1) ||
                     (r.u.value.dataType == QZ_DATA_TYPE_INTEGER && r.u.value.u.intVal == 1));
    if (!minusOne) return kErrArithToEnum;
    FreeQZAssignStruct(assign, QZ_FALSE);
    qz::ZeroRecord(assign);
    assign->assignType = QZ_ASSIGN_TYPE_VALUE;
    return 0;
  }
  if (assign->assignType != QZ_ASSIGN_TYPE_VALUE) return 0;
  QZValueStruct &v = assign->u.value;
  switch (v.dataType) {
    case QZ_DATA_TYPE_CHAR: {
      QZFieldValueOrArithStruct operand = qz::ZeroedRecord<QZFieldValueOrArithStruct>();
      operand.tag = QZ_FVA_VALUE;
      // The text is lent to the operand by a plain copy. The result is written back even after an
      // error, so that the assignment holds whatever CharToEnumFVA left and not an outdated
      // pointer.
      operand.u.value = v;
      int rc = CharToEnumFVA(&operand, &target_);
      v = operand.u.value;
      return rc != 0 ? rc : v.dataType == QZ_DATA_TYPE_ENUM ? 0 : kErrBadAlias;
    }
    case QZ_DATA_TYPE_KEYWORD: return v.u.keyNum == 0 ? 0 : kErrBadAlias;
    case QZ_DATA_TYPE_INTEGER: {
      QZLong32 n = v.u.intVal;
      v.dataType = QZ_DATA_TYPE_ENUM;
      v.u.enumVal = static_cast<QZULong32>(n);
      return 0;
    }
    case QZ_DATA_TYPE_NULL:
    case QZ_DATA_TYPE_ENUM: return 0;
    default: return kErrBadAlias;
  }
}

int AssignParser::Whole(QZAssignStruct *assign) {
  int height = 0;
  int rc = Expr(assign, 1, &height);
  if (rc != 0) return rc;
  Token t;
  rc = Next(&t);
  if (rc != 0) return rc;
  // Catches what Expr gave back without using it, such as a surplus closing parenthesis in "1 +
  // 2)".
  if (t.code != kTokEnd) {
    Back(t);
    return kErrUnexpected;
  }
  return Finish(assign);
}

// Turns three of the caller's mode numbers into the parser's own constants; others pass unchanged.
QZULong32 MapMode(QZULong32 mode) {
  switch (mode) {
    case 2: return kAssignModeCurrentScreen;
    case 1: return kAssignModeExternal;
    case 29: return kAssignModeWildcardServer;
    default: return mode;
  }
}

}  // namespace

// Trims blanks only, not tabs, in place. For "  ab " the end is cut to length 4, then 3 bytes move
// to the front: "ab" and its terminator. Null is accepted.
void strtrim(char *text) {
  if (text == nullptr) return;
  std::size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
  std::size_t lead = std::strspn(text, " ");
  std::memmove(text, text + lead, length - lead + 1);
}

// A name counts as a function only when an opening parenthesis follows, with blanks or tabs
// between allowed; otherwise the word stays ordinary text. This also keeps a name that begins a
// longer one from matching it. The outputs are set only on success.
bool IsFunction(const char *text, int *nameLength, int *functionCode) {
  for (int i = 0; i < kFunctionCount; ++i) {
    const QZFunctionEntry &f = functionList[i];
    std::size_t n = std::strlen(f.name);
    if (n == 0 || std::strncmp(text, f.name, n) != 0) continue;
    const char *p = text + n;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != '(') continue;
    *nameLength = static_cast<int>(n);
    *functionCode = f.code;
    return true;
  }
  return false;
}

// Converts by the type already set in the value; the target decides what an empty text means and
// supplies the aliases of an enumeration. The conversions overwrite the value's content without
// releasing it, so the value passed in must own nothing.
int SetQZValueStruct(const char *locale, QZValueStruct *value, const char *text, const QZQueryField *target) {
  QZULong32 targetType = target != nullptr ? target->dataType : value->dataType;
  if (text == nullptr || (*text == '\0' && !IsCharLike(targetType))) {
    SetNull(value);
    return 0;
  }
  try {
    double number = 0;
    switch (value->dataType) {
      case QZ_DATA_TYPE_KEYWORD: value->u.keyNum = static_cast<QZULong32>(std::strtoul(text, nullptr, 10)); return 0;
      case QZ_DATA_TYPE_INTEGER: {
        int rc = ReadWhole(text, &number, kErrIntegerText);
        if (rc != 0) return rc;
        // Tested before the cast, which is undefined for a double outside the integer range.
        // 2147483648 fails here, while 2.9 passes and is cut to 2.
        if (number > 2147483647.0 || number < -2147483648.0) return kErrIntegerRange;
        value->u.intVal = static_cast<QZLong32>(number);
        return 0;
      }
      case QZ_DATA_TYPE_REAL: {
        int rc = ReadWhole(text, &number, kErrRealText);
        if (rc == 0) value->u.realVal = number;
        return rc;
      }
      case QZ_DATA_TYPE_CHAR:
      case QZ_DATA_TYPE_DIARY:
      case QZ_DATA_TYPE_VIEW:
      case QZ_DATA_TYPE_DISPLAY: value->u.charVal = Copy(text); return 0;
      // These two types are stored as plain texts, so the value's type changes as well.
      case QZ_DATA_TYPE_ATTACH:
      case QZ_DATA_TYPE_COLUMN:
        value->dataType = QZ_DATA_TYPE_CHAR;
        value->u.charVal = Copy(text);
        return 0;
      case QZ_DATA_TYPE_ENUM: {
        QZFieldValueOrArithStruct operand = qz::ZeroedRecord<QZFieldValueOrArithStruct>();
        operand.tag = QZ_FVA_VALUE;
        operand.u.value.dataType = QZ_DATA_TYPE_CHAR;
        operand.u.value.u.charVal = Copy(text);
        int rc = CharToEnumFVA(&operand, target);
        // The copy of the text belongs to the operand, so a failed lookup must release it here
        // before the value is set to null.
        if (rc != 0 || operand.u.value.dataType != QZ_DATA_TYPE_ENUM) {
          FreeQZValueStruct(&operand.u.value, QZ_FALSE);
          SetNull(value);
          return kErrBadAlias;
        }
        *value = operand.u.value;
        return 0;
      }
      case QZ_DATA_TYPE_TIME:
      case QZ_DATA_TYPE_TIMEOFDAY: {
        int keyword = 0;
        // Time keywords are tried first, and a match changes the value's type to keyword.
        if (ConvertTimeKeyWords(text, &keyword)) {
          value->dataType = QZ_DATA_TYPE_KEYWORD;
          value->u.keyNum = static_cast<QZULong32>(keyword);
          return 0;
        }
        if (value->dataType == QZ_DATA_TYPE_TIME) {
          int duration = 0;
          return ConvertTimeValue(text, 1, &value->u.timeVal, &duration) ? 0 : kErrBadTime;
        }
        QZLong32 seconds = 0;
        if (!ConvertTimeOfDayValue(text, &seconds)) return kErrBadTime;
        value->u.timeOfDayVal = seconds;
        return 0;
      }
      case QZ_DATA_TYPE_DECIMAL: {
        // Only borrows the text for the check; the value gets a copy once the text has proved to
        // be a valid decimal.
        QZValueStruct probe = qz::ZeroedRecord<QZValueStruct>();
        probe.dataType = QZ_DATA_TYPE_DECIMAL;
        probe.u.decimalVal = const_cast<char *>(text);
        if (QZDecMathValidate(&probe) != 0) return kErrBadDecimal;
        value->u.decimalVal = Copy(text);
        return 0;
      }
      case QZ_DATA_TYPE_CURRENCY: return ConvertCharToCurrency(locale, text, value);
      case QZ_DATA_TYPE_DATE: return ConvertDateStringToJD(gTwoDigitYearCutoff, text, &value->u.dateVal);
      default: return 0;
    }
  } catch (const std::bad_alloc &) {
    return kErrNoMemory;
  }
}

// Entry point: parses the text into assign and gives 0 or an error code. After an error assign may
// hold a partly built tree, which the caller still has to release. An offset is also set on
// success, then at the end of the text.
int AssignLoadField(const char *locale, const char *text, const char *qualificationText, QZAssignStruct *assign,
                    int *errorOffset, int *qualificationErrorOffset, const QZQueryField *target,
                    const QZQueryFieldList *localFields, const QZQueryFieldList *remoteFields,
                    const char *formName, const char *serverName, int useWildcardNames, bool idsOnly,
                    bool sqlMode, bool filterApiMode, QZULong32 mode) {
  qz::ZeroRecord(assign);
  *errorOffset = 0;
  *qualificationErrorOffset = 0;
  // No text, or a single blank, is no error and leaves a zeroed assignment; this is settled before
  // a parser context is required.
  if (text == nullptr || *text == '\0' || std::strcmp(text, " ") == 0) return 0;
  if (CurrentParserContext() == nullptr) return kErrNoContext;
  // Stands in for a missing target, with a type of 0; the parser copies it.
  QZQueryField none{};
  int rc = 0;
  try {
    AssignParser parser(locale, text, target != nullptr ? target : &none, localFields, remoteFields);
    parser.qualification = qualificationText;
    parser.formName = formName;
    parser.serverName = serverName;
    parser.useWildcardNames = useWildcardNames;
    parser.idsOnly = idsOnly;
    parser.sqlMode = sqlMode;
    parser.filterApiMode = filterApiMode;
    parser.mode = MapMode(mode);
    rc = parser.Whole(assign);
    *errorOffset = parser.position();
    *qualificationErrorOffset = parser.qualificationErrorOffset;
  } catch (const std::bad_alloc &) {
    // The parser is already gone here, so both offsets keep the 0 they were given above.
    rc = kErrNoMemory;
  }
  return rc;
}

}  // namespace qz::jni
