/*
 * The bridge's assignment parser: tables of (text, target) with the
 * assignment or the error each must give, the $PROCESS$, $DDE$, SQL and
 * filter-API forms, numbers under a German locale, and a property check
 * that printing a parsed assignment and parsing the print gives the same
 * assignment over seeded random texts.
 */
#include <clocale>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "base/qz_alloc.h"
#include "german_locale.h"
#include "jni_parser_test_support.h"
#include "parser/assign_parser.h"
#include "parser/parser_messages.h"
#include "parser/qual_printer.h"

namespace {

using namespace qz::jni;

std::string DumpAssign(const QZAssignStruct &a);

std::string DumpField(const QZAssignFieldStruct *f) {
  std::string s = "field[" + std::string(f->server) + "|" + f->schema + "|";
  switch (f->tag) {
    case QZ_FVA_FIELD: s += "f" + std::to_string(f->u.fieldId); break;
    case QZ_FVA_STAT_HISTORY:
      s += "sh" + std::to_string(f->u.statHistory.enumVal) + "." + std::to_string(f->u.statHistory.userOrTime);
      break;
    case QZ_FVA_CURRENCY_FIELD:
      s += qztest::ShowPart("cur", f->u.currencyField);
      break;
    default: s += "tag" + std::to_string(f->tag);
  }
  if (f->qualifier.operation != 0) s += "|" + qztest::ShowBridgeQualifier(&f->qualifier);
  return s + "]";
}

std::string DumpAssign(const QZAssignStruct &a) {
  switch (a.assignType) {
    case QZ_ASSIGN_TYPE_NONE: return "none";
    case QZ_ASSIGN_TYPE_VALUE: {
      const QZValueStruct &v = a.u.value;
      if (v.dataType == QZ_DATA_TYPE_REAL) {
        std::ostringstream real; /* the classic C++ locale, whatever the C one */
        real << v.u.realVal;
        return "real" + real.str();
      }
      return qztest::ShowBridgeValue(v);
    }
    case QZ_ASSIGN_TYPE_FIELD: return DumpField(a.u.field);
    case QZ_ASSIGN_TYPE_PROCESS: return std::string("process[") + a.u.process + "]";
    case QZ_ASSIGN_TYPE_ARITH: {
      static const char *const ops[] = {"?", "ADD", "SUB", "MUL", "DIV", "MOD", "NEG"};
      const QZArithOpAssignStruct *o = a.u.arithOp;
      if (o->operation == QZ_ARITH_OP_NEGATE) return "NEG(" + DumpAssign(o->operandRight) + ")";
      return std::string(ops[o->operation]) + "(" + DumpAssign(o->operandLeft) + ", " + DumpAssign(o->operandRight) + ")";
    }
    case QZ_ASSIGN_TYPE_FUNCTION: {
      std::string s = "fn" + std::to_string(a.u.function->functionCode) + "(";
      for (QZULong32 i = 0; i < a.u.function->parameterList.numItems; ++i)
        s += (i ? ", " : "") + DumpAssign(a.u.function->parameterList.assignList[i]);
      return s + ")";
    }
    case QZ_ASSIGN_TYPE_DDE: {
      const QZDDEStruct *d = a.u.dde;
      auto t = [](const char *x) { return x ? std::string(x) : std::string("-"); };
      return "dde[" + t(d->serviceName) + "|" + t(d->topic) + "|" + t(d->pathToProgram) + "|" + t(d->item) + "]";
    }
    case QZ_ASSIGN_TYPE_SQL:
      return "sql[" + std::string(a.u.sql->server) + "|" + std::to_string(a.u.sql->valueIndex) + "]";
    default: return "type" + std::to_string(a.assignType);
  }
}

struct Options {
  bool sql = false, filterApi = false, idsOnly = false;
  const char *qualification = nullptr;
};

class JniAssignParse : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<qztest::JField> fields = qztest::StandardFields();
    fields.push_back({42, QZ_DATA_TYPE_REAL, "Ratio", {}, {}});
    local_ = qztest::MakeFields(fields);
    remote_ = qztest::MakeFields(fields);
  }
  void TearDown() override {
    FreeQZQueryFieldList(local_, true);
    FreeQZQueryFieldList(remote_, true);
  }
  /* The assignment's dump, or "error N at P". */
  std::string Parse(const char *text, QZULong32 targetId, Options o = Options{},
                    QZAssignStruct *keep = nullptr) {
    const QZQueryField *target = FindFieldById(local_, targetId);
    QZAssignStruct a{};
    int offset = -1, qualOffset = -1;
    int rc = AssignLoadField("en_US", text, o.qualification, &a, &offset, &qualOffset, target, local_, remote_,
                             "Form", "srv", 0, o.idsOnly, o.sql, o.filterApi, 0);
    std::string out = rc == 0 ? DumpAssign(a) : "error " + std::to_string(rc) + " at " + std::to_string(offset);
    if (rc == kErrAssignQualifier) out += " qual at " + std::to_string(qualOffset);
    if (keep != nullptr && rc == 0) *keep = a;
    else FreeQZAssignStruct(&a, QZ_FALSE);
    return out;
  }
  qztest::ContextScope scope_;
  QZQueryFieldList *local_ = nullptr;
  QZQueryFieldList *remote_ = nullptr;
};

constexpr QZULong32 kRatio = 42, kText = 8, kStatus = 7, kTime = 3, kCost = 12, kInt = 20, kPriority = 32, kDue = 30;

TEST_F(JniAssignParse, TextsGiveTheirAssignmentsOrErrors) {
  const struct {
    const char *text;
    QZULong32 target;
    std::string want;
  } cases[] = {
      {"", kInt, "none"},
      {" ", kInt, "none"},
      {"5", kInt, "5"},
      {"5.5", kInt, "5"},
      {"-5", kInt, "NEG(5)"},
      {"3000000000", kInt, "error 2349 at 10"},
      {"\"abc\"", kInt, "error 2322 at 5"},
      {"5x", kInt, "error 1581 at 1"},
      {"1 + + 2", kInt, "error 1581 at 4"},
      {"1 + 2 * 3", kInt, "ADD(1, MUL(2, 3))"},
      {"-5 * 2", kInt, "MUL(NEG(5), 2)"},
      {"1 - 2 - 3", kInt, "SUB(SUB(1, 2), 3)"},
      /* Division and the like chain from the left, also after a sum. */
      {"1 + 8 / 4 / 2", kInt, "ADD(1, DIV(DIV(8, 4), 2))"},
      {"(1 + 2) * 3", kInt, "MUL(ADD(1, 2), 3)"},
      {"(1 + 2", kInt, "error 1586 at 6"},
      {"1 + 2)", kInt, "error 1581 at 5"},
      {"$Short Description$", kText, "field[srv|Form|f8]"},
      {"$8$", kText, "field[srv|Form|f8]"},
      {"$Nowhere$", kText, "\"$Nowhere$\""},
      {"$USER$", kText, "kw" + std::to_string(GetKeywordId("USER", false, false))},
      {"$NULL$", kText, "null"},
      {"$Status-History.Fixed.TIME$", kTime, "field[srv|Form|sh2.2]"},
      {"$Cost.TYPE$", kText, "field[srv|Form|cur12.2]"},
      {"$Cost$", kCost, "field[srv|Form|cur12.0]"},
      {"\"a \"\"q\"\"\"", kText, "\"a \"q\"\""},
      {"plain words, here", kText, "\"plain words, here\""},
      {"LEFT($Short Description$, 3)", kText, "fn17(field[srv|Form|f8], 3)"},
      {"SUBSTR($Short Description$, 1, 2, 3)", kText, "error 2299 at 33"},
      {"MAX(1, 2, 3, 4, 5)", kInt, "fn26(1, 2, 3, 4, 5)"},
      {"LEFT(1 2)", kText, "error 1581 at 7"},
      /* Enumeration targets: aliases, numbers and -1. */
      {"Fixed", kStatus, "enum2"},
      {"2", kStatus, "enum2"},
      {"-1", kStatus, "null"},
      {"Fixed+1", kStatus, "error 2323 at 7"},
      {"1+1", kStatus, "error 2323 at 3"},
      {"Fixed ", kStatus, "error 1588 at 6"},
      {"High", kPriority, "enum20"},
      {"$DATE$", kTime, "kw" + std::to_string(kKeywordDate)},
      {"1.5e3", kRatio, "real1500"},
      {"1.25", kRatio, "real1.25"},
  };
  for (const auto &c : cases) EXPECT_EQ(Parse(c.text, c.target), c.want) << c.text;
}

TEST_F(JniAssignParse, ProcessDdeSqlAndFilterApi) {
  EXPECT_EQ(Parse("$PROCESS$ run $Short Description$", kText), "process[run $8$]");
  EXPECT_EQ(Parse("$DDE$ svc;topic;path", kText), "dde[svc|topic|path|-]");
  EXPECT_EQ(Parse("$DDE$ svc; topic; path; $Short Description$ ", kText), "dde[svc|topic|path|$8$]");
  EXPECT_EQ(Parse("$DDE$ svc only", kText), "error 2341 at 14");
  /* A DDE text far beyond any fixed buffer is kept whole. */
  std::string longPath(10000, 'p');
  EXPECT_EQ(Parse(("$DDE$ s;t;" + longPath).c_str(), kText), "dde[s|t|" + longPath + "|-]");
  Options sql;
  sql.sql = true;
  EXPECT_EQ(Parse("$Short Description$", kText, sql), "sql[@|8]");
  EXPECT_EQ(Parse("$Nowhere$", kText, sql), "error 2322 at 9");
  Options filter;
  filter.filterApi = true;
  EXPECT_EQ(Parse("$Short Description$", kText, filter), "none");
  Options ids;
  ids.idsOnly = true;
  EXPECT_EQ(Parse("$777$", kText, ids), "field[srv|Form|f777]");
  Options qualified;
  qualified.qualification = "'a' = 1";
  EXPECT_EQ(Parse("$a$", kInt, qualified), "field[srv|Form|f20|f20 = 1]");
  qualified.qualification = "'a' = ";
  EXPECT_EQ(Parse("$a$", kInt, qualified).substr(0, 10), "error 2320");
}

TEST_F(JniAssignParse, ValueConversionsByType) {
  const struct {
    QZULong32 type;
    const char *text;
    int rc;
  } cases[] = {{QZ_DATA_TYPE_INTEGER, "12 34", 0},   {QZ_DATA_TYPE_INTEGER, "12x", 2322},
               {QZ_DATA_TYPE_REAL, "1.5x", 2321},     {QZ_DATA_TYPE_DECIMAL, "1.2.3", 8735},
               {QZ_DATA_TYPE_DECIMAL, "-1.25", 0},    {QZ_DATA_TYPE_TIME, "not a time", 1590},
               {QZ_DATA_TYPE_TIMEOFDAY, "25:99:99", 1590}, {QZ_DATA_TYPE_INTEGER, "", 0}};
  for (const auto &c : cases) {
    QZValueStruct v{};
    v.dataType = c.type;
    EXPECT_EQ(SetQZValueStruct("en_US", &v, c.text, nullptr), c.rc) << c.text;
    FreeQZValueStruct(&v, QZ_FALSE);
  }
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_INTEGER;
  ASSERT_EQ(SetQZValueStruct("en_US", &v, "12 34", nullptr), 0);
  EXPECT_EQ(v.u.intVal, 1234);
}

/* $PROCESS$ and $DDE$ read to the end of the text: one inside arithmetic
 * has no text (what closes the arithmetic would join it) and is refused;
 * alone it prints. */
TEST_F(JniAssignParse, CommandsPrintOnlyAlone) {
  QZAssignStruct sum{};
  sum.assignType = QZ_ASSIGN_TYPE_ARITH;
  sum.u.arithOp = static_cast<QZArithOpAssignStruct *>(calloc(1, sizeof(QZArithOpAssignStruct)));
  sum.u.arithOp->operation = QZ_ARITH_OP_ADD;
  sum.u.arithOp->operandLeft.assignType = QZ_ASSIGN_TYPE_VALUE;
  sum.u.arithOp->operandLeft.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  QZAssignStruct &command = sum.u.arithOp->operandRight;
  command.assignType = QZ_ASSIGN_TYPE_PROCESS;
  command.u.process = strdup("echo");
  char *text = nullptr;
  QZULong32 capacity = 0;
  EXPECT_EQ(ShowQZAssignStruct(&sum, &text, &capacity, remote_, kInt, false), kErrProcessOrDde);
  EXPECT_EQ(ShowQZAssignStruct(&command, &text, &capacity, remote_, kInt, false), 0);
  EXPECT_STREQ(text, "$PROCESS$ echo");
  std::free(text);
  FreeQZAssignStruct(&sum, QZ_FALSE);
}

/* A currency text's amount is a decimal in the locale's separators; one
 * that leaves no decimal (a minus after the digits, separators alone) is
 * refused, never kept as a decimal that prints as no number. */
TEST_F(JniAssignParse, CurrencyTextsNeedADecimalAmount) {
  const struct {
    const char *locale, *text, *value;
  } cases[] = {
      {"en_US", "1,234.50 EUR", "cur(1234.50 EUR)"}, {"de_DE", "1.234,50", "dec1234.50"},
      {"en_US", "", "null"},                         {"en_US", "1      -", "error 982"},
      {"en_US", "..-", "error 982"},                 {"en_US", "..", "error 982"},
      {"en_US", ".", "error 982"},                   {"en_US", ",", "error 982"},
      {"de_DE", ".", "error 982"},                   {"de_DE", ",", "error 982"},
      {"de_DE", "12,5-", "error 982"},               {"de_DE", ".,534", "dec.534"},
  };
  for (const auto &c : cases) {
    QZValueStruct v{};
    v.dataType = QZ_DATA_TYPE_CURRENCY;
    const int rc = SetQZValueStruct(c.locale, &v, c.text, nullptr);
    EXPECT_EQ(rc == 0 ? qztest::ShowBridgeValue(v) : "error " + std::to_string(rc), c.value) << c.locale << " " << c.text;
    FreeQZValueStruct(&v, QZ_FALSE);
  }
}

TEST_F(JniAssignParse, RunningOutOfMemoryIsReported) {
  for (long n = 1; n < 100; ++n) {
    QZAssignStruct a{};
    int offset = 0, qualOffset = 0;
    qz::SetAllocFailAt(n);
    int rc = AssignLoadField("en_US", "LEFT($Short Description$, 3) + \"x\"", nullptr, &a, &offset, &qualOffset,
                             FindFieldById(local_, kText), local_, remote_, "F", "S", 0, false, false, false, 0);
    qz::SetAllocFailAt(0);
    FreeQZAssignStruct(&a, QZ_FALSE);
    if (rc == 0) break;
    EXPECT_TRUE(rc == kErrNoMemory || rc == kErrNoMemoryNode) << rc << " at " << n;
  }
}

/* parse(print(a)) == a over random assignment texts. */
TEST_F(JniAssignParse, PrintedAssignmentsParseBackIntoTheSame) {
  std::mt19937 rng(63107);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::function<std::string(int)> expr = [&](int depth) -> std::string {
    static const char *const ops[] = {" + ", " - ", " * ", " / ", " % "};
    static const char *const leaves[] = {"$a$", "$b$", "$Status-History.New.USER$", "$USER$", "$Cost.VALUE$"};
    if (depth > 3 || pick(3) == 0) return pick(2) ? std::to_string(pick(1000)) : leaves[pick(5)];
    switch (pick(4)) {
      case 0: return "-" + expr(depth + 1);
      case 1: return "MAX(" + expr(depth + 1) + ", " + expr(depth + 1) + ", " + expr(depth + 1) + ")";
      default: return "(" + expr(depth + 1) + ops[pick(5)] + expr(depth + 1) + ")";
    }
  };
  for (int i = 0; i < 3000; ++i) {
    std::string text = expr(0);
    QZAssignStruct first{};
    std::string dump = Parse(text.c_str(), kInt, Options{}, &first);
    ASSERT_NE(dump.rfind("error", 0), 0u) << text << " -> " << dump;
    char *printed = nullptr;
    QZULong32 capacity = 0;
    ASSERT_EQ(ShowQZAssignStruct(&first, &printed, &capacity, remote_, kInt, false), 0);
    FreeQZAssignStruct(&first, QZ_FALSE);
    EXPECT_EQ(Parse(printed, kInt), dump) << text << "\n" << printed;
    std::free(printed);
    if (HasFailure()) break;
  }
}

/* Values the printer used to write in forms the parser reads otherwise: a
 * negative number (bare, its minus is an operator), a $...$ text kept as
 * written, a day far beyond the ISO form's room. */
TEST_F(JniAssignParse, ValuesPrintInFormsThatReadBack) {
  const struct {
    const char *text;
    QZULong32 target;
  } cases[] = {{"\v-8", kInt},     {"\v-2.5", kRatio},     {"$At$", kInt}, {"$a$$b$", kText},
               {"77777777", kDue}, {"12/31/2024", kDue},   {"\"-7\"", kInt},
               /* A function's integer argument beside an enumeration
                * target stays a number; a dollar text keeps its form. */
               {"DAY(0)", kStatus}, {"$-01$", kCost},      {"$-9682$", kInt},  {"DAY($At$)", kText}};
  for (const auto &c : cases) {
    QZAssignStruct first{};
    std::string dump = Parse(c.text, c.target, Options{}, &first);
    ASSERT_EQ(dump.rfind("error", 0), std::string::npos) << c.text << " -> " << dump;
    char *printed = nullptr;
    QZULong32 capacity = 0;
    ASSERT_EQ(ShowQZAssignStruct(&first, &printed, &capacity, remote_, c.target, false), 0) << c.text;
    FreeQZAssignStruct(&first, QZ_FALSE);
    EXPECT_EQ(Parse(printed, c.target), dump) << c.text << " -> " << printed;
    std::free(printed);
  }
}

/* Parser and printer share one bound on the tree's depth: a sum the
 * parser takes prints flat and reads back; a longer one is refused by the
 * parser, and a deeper tree made elsewhere fails to print instead of
 * printing in part. */
TEST_F(JniAssignParse, SumsHaveOneBoundForParserAndPrinter) {
  auto sum = [](int terms) {
    std::string text = "1";
    for (int i = 2; i <= terms; ++i) text += (i % 4 == 0 ? " * " : i % 3 == 0 ? " - " : " + ") + std::to_string(i);
    return text;
  };
  QZAssignStruct parsed{};
  std::string dump = Parse(sum(400).c_str(), kInt, Options{}, &parsed);
  ASSERT_EQ(dump.rfind("error", 0), std::string::npos) << dump;
  char *printed = nullptr;
  QZULong32 capacity = 0;
  ASSERT_EQ(ShowQZAssignStruct(&parsed, &printed, &capacity, remote_, kInt, true), 0);
  EXPECT_EQ(std::string(printed).find('('), std::string::npos);
  EXPECT_EQ(Parse(printed, kInt), dump);
  std::free(printed);
  FreeQZAssignStruct(&parsed, QZ_FALSE);
  EXPECT_EQ(Parse(sum(1000).c_str(), kInt).rfind("error 1591", 0), 0u);
  /* A 1,000-term sum built by hand. */
  QZAssignStruct deep{};
  deep.assignType = QZ_ASSIGN_TYPE_VALUE;
  deep.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  for (int i = 0; i < 1000; ++i) {
    auto *node = static_cast<QZArithOpAssignStruct *>(calloc(1, sizeof(QZArithOpAssignStruct)));
    node->operation = QZ_ARITH_OP_ADD;
    node->operandLeft = deep;
    node->operandRight.assignType = QZ_ASSIGN_TYPE_VALUE;
    node->operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
    deep.assignType = QZ_ASSIGN_TYPE_ARITH;
    deep.u.arithOp = node;
  }
  printed = nullptr;
  EXPECT_EQ(ShowQZAssignStruct(&deep, &printed, &capacity, remote_, kInt, false), kErrTooDeep);
  EXPECT_EQ(printed, nullptr);
  /* Released from the top down without deep recursion: one node at a time. */
  while (deep.assignType == QZ_ASSIGN_TYPE_ARITH) {
    QZArithOpAssignStruct *node = deep.u.arithOp;
    deep = node->operandLeft;
    free(node);
  }
}

/* A chain of negations nests the parser's operand reader a level per
 * minus: one under and at the bound print and read back (at the bound
 * only without the outer parentheses, which would be a level more), one
 * over is refused by both. */
TEST_F(JniAssignParse, NegationChainsHaveOneBoundForParserAndPrinter) {
  for (int minuses : {kMaxTreeDepth - 2, kMaxTreeDepth - 1}) {
    const std::string text = std::string(static_cast<std::size_t>(minuses), '-') + "7";
    QZAssignStruct parsed{};
    std::string dump = Parse(text.c_str(), kInt, Options{}, &parsed);
    ASSERT_EQ(dump.rfind("error", 0), std::string::npos) << minuses << " -> " << dump;
    for (bool noParentheses : {false, true}) {
      char *printed = nullptr;
      QZULong32 capacity = 0;
      ASSERT_EQ(ShowQZAssignStruct(&parsed, &printed, &capacity, remote_, kInt, noParentheses), 0) << minuses;
      EXPECT_EQ(Parse(printed, kInt), dump) << minuses << (noParentheses ? " bare" : "");
      std::free(printed);
    }
    FreeQZAssignStruct(&parsed, QZ_FALSE);
  }
  const int over = kMaxTreeDepth;
  EXPECT_EQ(Parse((std::string(static_cast<std::size_t>(over), '-') + "7").c_str(), kInt).rfind("error 1591", 0), 0u);
  QZAssignStruct deep{};
  deep.assignType = QZ_ASSIGN_TYPE_VALUE;
  deep.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  deep.u.value.u.intVal = 7;
  for (int i = 0; i < over; ++i) {
    auto *node = static_cast<QZArithOpAssignStruct *>(calloc(1, sizeof(QZArithOpAssignStruct)));
    node->operation = QZ_ARITH_OP_NEGATE;
    node->operandRight = deep;
    deep.assignType = QZ_ASSIGN_TYPE_ARITH;
    deep.u.arithOp = node;
  }
  char *printed = nullptr;
  QZULong32 capacity = 0;
  EXPECT_EQ(ShowQZAssignStruct(&deep, &printed, &capacity, remote_, kInt, false), kErrTooDeep);
  EXPECT_EQ(printed, nullptr);
  while (deep.assignType == QZ_ASSIGN_TYPE_ARITH) {
    QZArithOpAssignStruct *node = deep.u.arithOp;
    deep = node->operandRight;
    free(node);
  }
}

/* A text that fails to convert into a decimal target leaves a value that
 * releases cleanly (the whole value record is cleared, never only its
 * first member). */
TEST_F(JniAssignParse, FailedConversionsLeaveReleasableValues) {
  QZQueryField target = *FindFieldById(local_, kInt);
  target.dataType = QZ_DATA_TYPE_DECIMAL;
  for (const char *text : {" '", "\"x\"", "1.2.3"}) {
    QZAssignStruct a{};
    std::memset(&a, 0x5a, sizeof a);
    int offset = 0, qualOffset = 0;
    int rc = AssignLoadField("en_US", text, nullptr, &a, &offset, &qualOffset, &target, local_, remote_, "F", "S", 0,
                             false, false, false, 0);
    EXPECT_NE(rc, 0) << text;
    FreeQZAssignStruct(&a, QZ_FALSE);
  }
}

/* Numbers of assignments and printed reals stay in C notation under a
 * locale whose separator is a comma. */
class GermanAssign : public qztest::GermanLocale {};

TEST_F(GermanAssign, NumbersAreReadAndPrintedInCNotation) {
  qztest::ContextScope scope;
  QZQueryFieldList *fields = qztest::MakeFields({{42, QZ_DATA_TYPE_REAL, "Ratio", {}, {}},
                                                 {20, QZ_DATA_TYPE_INTEGER, "a", {}, {}}});
  const struct {
    const char *text;
    QZULong32 target;
    const char *want;
  } cases[] = {{"1.25", 42, "real1.25"}, {"1.5e3 / 2", 42, "DIV(real1500, real2)"}, {"7.9", 20, "7"}};
  for (const auto &c : cases) {
    QZAssignStruct a{};
    int offset = 0, qualOffset = 0;
    int rc = AssignLoadField("de_DE", c.text, nullptr, &a, &offset, &qualOffset, FindFieldById(fields, c.target),
                             fields, fields, "F", "S", 0, false, false, false, 0);
    EXPECT_EQ(rc == 0 ? DumpAssign(a) : "error " + std::to_string(rc), c.want) << c.text;
    FreeQZAssignStruct(&a, QZ_FALSE);
  }
  std::string out;
  ShowReal(out, 1234.5, 2);
  ShowReal(out, 0.0000001, -1);
  EXPECT_EQ(out, "1234.500.0000001");
  FreeQZQueryFieldList(fields, true);
}

}  // namespace
