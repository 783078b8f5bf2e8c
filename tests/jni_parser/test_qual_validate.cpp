/*
 * The qualifier validator: structural errors, the type-class matrix of
 * comparisons and arithmetic, and the order of the status entries it adds.
 */
#include <string>
#include <vector>

#include "jni_parser_test_support.h"
#include "parser/qual_validate.h"

namespace {

using namespace qz::jni;

/* "type:number" of each status entry, first to last. */
std::string Entries(const QZStatusList &status) {
  std::string out;
  for (QZULong32 i = 0; i < status.numItems; ++i) {
    if (!out.empty()) out += " ";
    out += std::to_string(status.statusList[i].messageType) + ":" + std::to_string(status.statusList[i].messageNum);
  }
  return out;
}

class Validate : public ::testing::Test {
 protected:
  void SetUp() override { fields_ = qztest::MakeFields(qztest::StandardFields()); }
  void TearDown() override {
    FreeQZQueryFieldList(fields_, true);
    FreeQZStatusList(&status_, QZ_FALSE);
  }
  /* Parses `text` and validates the tree: the status entries ("" when
   * clean) or the parse error. */
  std::string Check(const char *text, bool allowEmpty = false) {
    qztest::ContextScope scope;
    QZQualifierStruct q{};
    int offset = 0;
    int rc = LoadConstructedQueryQualifier("en_US", text, &q, &offset, fields_, fields_, 0);
    std::string out;
    if (rc != 0) {
      out = "parse error " + std::to_string(rc);
    } else {
      FreeQZStatusList(&status_, QZ_FALSE);
      int result = WS_ValidateQZQualifierStruct(&q, fields_, allowEmpty, &status_);
      out = Entries(status_);
      EXPECT_EQ(result, status_.numItems > 0 ? 2 : 0) << text;
    }
    FreeQZQualifierStruct(&q, QZ_FALSE);
    return out;
  }
  QZQueryFieldList *fields_ = nullptr;
  QZStatusList status_{};
};

TEST_F(Validate, ComparisonClassMatrix) {
  struct {
    const char *text;
    const char *expected;
  } cases[] = {
      {"'Short Description' = \"x\"", ""},
      {"'Short Description' = 1", "2:313"},
      {"'Due' = $TIMESTAMP$", ""},           /* date field, timestamp value */
      {"'Create Date' < 'Due'", "2:313"},    /* timestamp field, date field */
      {"'Due' > 'Create Date'", ""},
      {"'Create Date' > 5", ""},
      {"'a' = 1.5", ""},                     /* integer with decimal */
      {"'a' LIKE \"1%\"", "2:313"},          /* LIKE needs a text on the left */
      {"'Short Description' LIKE \"1%\"", ""},
      {"'Status' = \"Fixed\"", ""},
      {"'Status' = 2", ""},
      {"'Cost' = \"12.50 USD\"", ""},        /* currency with currency */
      {"'Cost.VALUE' = 12", ""},             /* decimal part with integer */
      {"'Cost.TYPE' = \"USD\"", ""},
      {"'Cost.DATE' > 'Due'", "2:313"},
      {"'99999' = 1", ""},                    /* unknown field: class 0 with EQUAL */
      {"'99999' > 1", "2:313"},
      {"'Status-History.Fixed.TIME' > $TIMESTAMP$", ""},
      {"'Status-History.Fixed.USER' = \"Joe\"", ""},
      {"'Status-History.Fixed.USER' = 5", "2:313"},
      {"'Short Description' = $DEFAULT$", "2:198"},
      /* Arithmetic classes. */
      {"'Create Date' - 'Create Date' > 5", ""},
      {"'Create Date' * 2 > 5", "2:313 2:312"}, /* newest first within a type */
      {"'Create Date' + 60 > 'Create Date'", ""},
      {"'a' % 1.5 = 1", ""},
      {"'a' + 'Create Date' > 5", ""},
      {"'a' - 'Create Date' > 5", "2:313 2:312"},
      {"'Short Description' + \"x\" = \"yx\"", ""},
      {"'Short Description' - \"x\" = \"y\"", "2:312"}, /* class 0 may still be equal */
  };
  for (const auto &c : cases) EXPECT_EQ(Check(c.text), c.expected) << c.text;
}

QZFieldValueOrArithStruct ValueOfClass(QZULong32 dataType) {
  QZFieldValueOrArithStruct o{};
  o.tag = QZ_FVA_VALUE;
  o.u.value.dataType = dataType; /* the class of a value is its type; no text is read */
  return o;
}

TEST(ValidateClasses, ComparisonsArithmeticAndValueSets) {
  struct Rel {
    QZULong32 a, b, op;
    bool allowed;
  } rels[] = {
      {2, 3, QZ_REL_OP_EQUAL, true},     {3, 2, QZ_REL_OP_LESS, true},      {2, 6, QZ_REL_OP_EQUAL, true},
      {13, 7, QZ_REL_OP_GREATER, true},  {7, 13, QZ_REL_OP_GREATER, false}, {3, 10, QZ_REL_OP_EQUAL, true},
      {10, 3, QZ_REL_OP_EQUAL, true},    {12, 10, QZ_REL_OP_LESS, true},    {10, 12, QZ_REL_OP_LESS, true},
      {12, 4, QZ_REL_OP_EQUAL, true},    {4, 12, QZ_REL_OP_EQUAL, true},    {4, 5, QZ_REL_OP_EQUAL, true},
      {42, 43, QZ_REL_OP_EQUAL, true},   {4, 2, QZ_REL_OP_EQUAL, false},    {6, 7, QZ_REL_OP_EQUAL, false},
      {0, 4, QZ_REL_OP_EQUAL, true},     {0, 4, QZ_REL_OP_LESS, false},     {0, 0, QZ_REL_OP_NOT_EQUAL, true},
      {0, 0, QZ_REL_OP_GREATER, false},  {4, 4, QZ_REL_OP_LIKE, true},      {2, 2, QZ_REL_OP_LIKE, false},
      {11, 4, QZ_REL_OP_LIKE, true},     {14, 14, QZ_REL_OP_LESS, true},    {14, 7, QZ_REL_OP_LESS, false},
  };
  for (const Rel &r : rels) {
    QZRelOpStruct rel{r.op, ValueOfClass(r.a), ValueOfClass(r.b)};
    QZStatusList status{};
    int rc = WS_VerifyRelOpStruct(&rel, nullptr, &status);
    EXPECT_EQ(rc, r.allowed ? 0 : 2) << r.a << " " << r.op << " " << r.b;
    EXPECT_EQ(Entries(status), r.allowed ? "" : "2:313") << r.a << " " << r.op << " " << r.b;
    FreeQZStatusList(&status, QZ_FALSE);
  }
  struct Arith {
    QZULong32 a, op, b;
    int expected;
  } ariths[] = {
      {2, QZ_ARITH_OP_ADD, 2, 2},       {2, QZ_ARITH_OP_MULTIPLY, 3, 3},  {2, QZ_ARITH_OP_ADD, 7, 7},
      {2, QZ_ARITH_OP_SUBTRACT, 7, 0},  {3, QZ_ARITH_OP_MODULO, 2, 0},    {3, QZ_ARITH_OP_DIVIDE, 10, 10},
      {4, QZ_ARITH_OP_ADD, 4, 4},       {4, QZ_ARITH_OP_SUBTRACT, 4, 0},  {7, QZ_ARITH_OP_SUBTRACT, 7, 2},
      {7, QZ_ARITH_OP_ADD, 2, 7},       {7, QZ_ARITH_OP_MULTIPLY, 2, 0},  {13, QZ_ARITH_OP_SUBTRACT, 13, 2},
      {13, QZ_ARITH_OP_SUBTRACT, 3, 13}, {10, QZ_ARITH_OP_ADD, 7, 7},     {10, QZ_ARITH_OP_MODULO, 2, 0},
      {14, QZ_ARITH_OP_ADD, 10, 14},    {99, QZ_ARITH_OP_NEGATE, 3, 3},   {6, QZ_ARITH_OP_ADD, 2, 0},
  };
  for (const Arith &a : ariths) {
    QZArithOpStruct node{a.op, ValueOfClass(a.a), ValueOfClass(a.b)};
    QZStatusList status{};
    EXPECT_EQ(WS_VerifyArithOpStruct(&node, nullptr, &status), a.expected) << a.a << " " << a.op << " " << a.b;
    EXPECT_EQ(Entries(status), a.expected == 0 ? "2:312" : "") << a.a << " " << a.op << " " << a.b;
    FreeQZStatusList(&status, QZ_FALSE);
  }
  struct Set {
    std::vector<QZULong32> types;
    int expected;
  } sets[] = {{{2, 3}, 3}, {{3, 10}, 10}, {{4, 2}, 0}, {{2, 7}, 7}, {{7, 13}, 0}, {{0, 6}, 6}, {{5, 42}, 4}, {{}, 0}};
  for (const Set &set : sets) {
    std::vector<QZValueStruct> values(set.types.size());
    for (size_t i = 0; i < values.size(); ++i) values[i].dataType = set.types[i];
    QZFieldValueOrArithStruct o{};
    o.tag = QZ_FVA_VALUE_SET;
    o.u.valueSet.numItems = static_cast<QZULong32>(values.size());
    o.u.valueSet.valueList = values.data();
    QZStatusList status{};
    EXPECT_EQ(WS_VerifyFieldValueOrArith(&o, nullptr, &status), set.expected) << set.types.size();
  }
}

TEST_F(Validate, StructuralErrors) {
  EXPECT_EQ(Check(""), "2:141");
  EXPECT_EQ(Check("", true), "");
  EXPECT_EQ(Check("'a' = 1 AND NOT"), "2:141");
  EXPECT_EQ(WS_ValidateQZQualifierStruct(nullptr, fields_, false, &status_), 0);

  auto relOp = [](QZULong32 operation) {
    auto *q = static_cast<QZQualifierStruct *>(calloc(1, sizeof(QZQualifierStruct)));
    q->operation = QZ_COND_OP_REL_OP;
    q->u.relOp = static_cast<QZRelOpStruct *>(calloc(1, sizeof(QZRelOpStruct)));
    q->u.relOp->operation = operation;
    q->u.relOp->operandLeft.tag = QZ_FVA_FIELD;
    q->u.relOp->operandLeft.u.fieldId = 20;
    q->u.relOp->operandRight.tag = QZ_FVA_FIELD;
    return q;
  };
  struct Case {
    const char *what;
    QZQualifierStruct *q;
    const char *expected;
  };
  std::vector<Case> cases;
  cases.push_back({"IN", relOp(QZ_REL_OP_IN), "2:144"});
  cases.push_back({"no operation", relOp(0), "2:144"});
  QZQualifierStruct *bad = relOp(QZ_REL_OP_EQUAL);
  bad->u.relOp->operandRight.tag = 77;
  cases.push_back({"tag 77", bad, "2:148"});
  bad = relOp(QZ_REL_OP_EQUAL);
  bad->u.relOp->operandRight.tag = QZ_FVA_STAT_HISTORY;
  bad->u.relOp->operandRight.u.statHistory.userOrTime = 3;
  cases.push_back({"history 3", bad, "2:170"});
  bad = relOp(QZ_REL_OP_EQUAL);
  bad->u.relOp->operandRight.tag = QZ_FVA_VALUE;
  bad->u.relOp->operandRight.u.value.dataType = 44;
  cases.push_back({"type 44", bad, "2:110"});
  bad = relOp(QZ_REL_OP_EQUAL);
  bad->u.relOp->operandRight.tag = QZ_FVA_VALUE;
  bad->u.relOp->operandRight.u.value.dataType = QZ_DATA_TYPE_KEYWORD;
  bad->u.relOp->operandRight.u.value.u.keyNum = 47;
  cases.push_back({"keyword 47", bad, "2:197"});
  bad = relOp(QZ_REL_OP_EQUAL);
  bad->u.relOp->operandRight.tag = QZ_FVA_CURRENCY_FIELD;
  bad->u.relOp->operandRight.u.currencyField =
      static_cast<QZCurrencyPartStruct *>(calloc(1, sizeof(QZCurrencyPartStruct)));
  bad->u.relOp->operandRight.u.currencyField->partTag = 4;
  std::memcpy(bad->u.relOp->operandRight.u.currencyField->currencyCode, "EU", 3);
  cases.push_back({"code EU", bad, "2:8734"});
  bad = relOp(QZ_REL_OP_EQUAL);
  bad->u.relOp->operandRight.tag = QZ_FVA_LOCAL_VARIABLE;
  bad->u.relOp->operandRight.u.variable = 11;
  cases.push_back({"variable 11", bad, "2:220"});
  bad = relOp(QZ_REL_OP_EQUAL);
  bad->u.relOp->operandRight.tag = QZ_FVA_VALUE_SET;
  cases.push_back({"empty set", bad, "2:203"});
  bad = relOp(QZ_REL_OP_EQUAL);
  bad->u.relOp->operandRight.tag = QZ_FVA_ARITH;
  bad->u.relOp->operandRight.u.arithOp = static_cast<QZArithOpStruct *>(calloc(1, sizeof(QZArithOpStruct)));
  bad->u.relOp->operandRight.u.arithOp->operation = 7;
  cases.push_back({"arith 7", bad, "2:146"});
  bad = relOp(QZ_REL_OP_EQUAL);
  bad->u.relOp->operandRight.tag = QZ_FVA_QUERY;
  cases.push_back({"no query", bad, "2:221"});
  bad = static_cast<QZQualifierStruct *>(calloc(1, sizeof(QZQualifierStruct)));
  bad->operation = 6;
  cases.push_back({"operation 6", bad, "2:142"});
  bad = static_cast<QZQualifierStruct *>(calloc(1, sizeof(QZQualifierStruct)));
  bad->operation = QZ_COND_OP_AND;
  bad->u.andQual.operandLeft = relOp(QZ_REL_OP_EQUAL);
  cases.push_back({"AND without right", bad, "2:141"});
  for (const Case &c : cases) {
    FreeQZStatusList(&status_, QZ_FALSE);
    EXPECT_EQ(WS_ValidateQZQualifierStruct(c.q, fields_, true, &status_), 2) << c.what;
    EXPECT_EQ(Entries(status_), c.expected) << c.what;
    FreeQZQualifierStruct(c.q, QZ_TRUE);
  }
}

TEST_F(Validate, NamesAndQueryValues) {
  EXPECT_EQ(WS_ValidateQZNameType("", true, &status_), 0);
  EXPECT_EQ(WS_ValidateQZNameType("", false, &status_), 2);
  std::string longName(255, 'n');
  WS_ValidateQZNameType(longName.c_str(), false, &status_);
  EXPECT_EQ(Entries(status_), "2:103 2:102");

  FreeQZStatusList(&status_, QZ_FALSE);
  QZQueryValueStruct query{};
  std::snprintf(query.schema, sizeof query.schema, "%s", "Form");
  std::snprintf(query.server, sizeof query.server, "%s", "host");
  query.valueField = 8;
  query.multiMatchCode = 2;
  EXPECT_EQ(WS_ValidateQZQueryValueStruct(&query, fields_, &status_), 0);
  query.multiMatchCode = 4;
  EXPECT_EQ(WS_ValidateQZQueryValueStruct(&query, fields_, &status_), 2);
  query.schema[0] = '\0';
  WS_ValidateQZQueryValueStruct(&query, fields_, &status_);
  EXPECT_EQ(Entries(status_), "2:222 2:102 2:223");
}

TEST_F(Validate, MissingPointersBecomeNullValues) {
  QZValueStruct value{};
  value.dataType = QZ_DATA_TYPE_CHAR;
  EXPECT_EQ(WS_ValidateQZValueStruct(&value, fields_, &status_), 0);
  EXPECT_EQ(value.dataType, 0u);
  value.dataType = QZ_DATA_TYPE_CURRENCY;
  value.u.currencyVal = static_cast<QZCurrencyStruct *>(calloc(1, sizeof(QZCurrencyStruct)));
  EXPECT_EQ(WS_ValidateQZValueStruct(&value, fields_, &status_), 0);
  EXPECT_EQ(value.dataType, 0u);
  EXPECT_EQ(status_.numItems, 0u);
}

TEST_F(Validate, LongChainsAreWalkedWithoutRecursion) {
  std::string text = "'a' = 1";
  for (int i = 0; i < 400; ++i) text += " AND 'a' = 1";
  text += " AND 'Short Description' = 1";
  EXPECT_EQ(Check(text.c_str()), "2:313");
}

TEST(AdminAddErrorMessage, KeepsTypeOrderNewestFirstWithinAType) {
  QZStatusList status{};
  EXPECT_EQ(Admin_AddErrorMessage(&status, 1, 10, "warning"), 1);
  EXPECT_EQ(Admin_AddErrorMessage(&status, 2, 20, nullptr), 2);
  EXPECT_EQ(Admin_AddErrorMessage(&status, 2, 21, std::string(300, 'x').c_str()), 2);
  EXPECT_EQ(Admin_AddErrorMessage(&status, 0, 30, ""), 2);
  EXPECT_EQ(Entries(status), "2:21 2:20 1:10 0:30");
  EXPECT_STREQ(status.statusList[2].appendedText, "warning");
  EXPECT_EQ(status.statusList[1].appendedText, nullptr);
  EXPECT_EQ(std::strlen(status.statusList[0].appendedText), 255u);
  EXPECT_STREQ(status.statusList[0].messageText, "");
  FreeQZStatusList(&status, QZ_FALSE);
}

}  // namespace
