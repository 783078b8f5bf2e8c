/*
 * Operand typing: enumeration aliases (lists and call-back), date and time
 * kinds under UTC and a zone west of it, currency literals by locale.
 */
#include <string>

#include "jni_parser_test_support.h"
#include "parser/operand_typing.h"
#include "parser/parser_messages.h"

namespace {

using namespace qz::jni;

// The text is a heap copy because FreeQZFieldValueOrArithStruct or a conversion releases it later.
QZFieldValueOrArithStruct Text(const char *text) {
  QZFieldValueOrArithStruct o{};
  o.tag = QZ_FVA_VALUE;
  o.u.value.dataType = QZ_DATA_TYPE_CHAR;
  o.u.value.u.charVal = strdup(text);
  return o;
}

class OperandTyping : public ::testing::Test {
 protected:
  void SetUp() override {
    // Status lists bare names, which count from 0 (New 0, Assigned 1, Fixed 2). Priority gives
    // each name its own number, so 10 and 20 are valid there and 15 is not.
    fields_ = qztest::MakeFields({{7, QZ_DATA_TYPE_ENUM, "Status", {"New", "Assigned", "Fixed"}, {}},
                                  {32, QZ_DATA_TYPE_ENUM, "Priority", {}, {{"Low", 10}, {"High", 20}}}});
  }
  void TearDown() override { FreeQZQueryFieldList(fields_, true); }
  const QZQueryField *status() const { return &fields_->fieldList[0]; }
  const QZQueryField *priority() const { return &fields_->fieldList[1]; }

  /* Converts `text` as an enumeration of `field`: "enumN" or "error N". */
  std::string Enum(const char *text, const QZQueryField *field) {
    QZFieldValueOrArithStruct o = Text(text);
    // Converts in place, so the operand is shown only on success but freed in both cases.
    int rc = CharToEnumFVA(&o, field);
    std::string out = rc != 0 ? "error " + std::to_string(rc) : qztest::ShowBridgeOperand(o);
    FreeQZFieldValueOrArithStruct(&o, QZ_FALSE);
    return out;
  }

  QZQueryFieldList *fields_ = nullptr;
};

TEST_F(OperandTyping, EnumerationAliasesAndNumbers) {
  qztest::ContextScope scope;
  struct {
    const char *text;
    bool priority;
    // A text may be an alias or a number, and both must exist in the field's limits: "7" lies
    // outside the three Status names and fails like an unknown alias. Aliases are matched with
    // regard to case.
    const char *expected;
  } cases[] = {
      {"Assigned", false, "enum1"}, {"2", false, "enum2"},     {"7", false, "error 1588"},
      {"Closed", false, "error 1588"}, {"assigned", false, "error 1588"},
      {"High", true, "enum20"},     {"20", true, "enum20"},    {"15", true, "error 1588"},
  };
  for (const auto &c : cases) EXPECT_EQ(Enum(c.text, c.priority ? priority() : status()), c.expected) << c.text;

  qztest::FakeJava fake;
  // The key joins field id and alias. "Closed" is not in the Status list, so a 3 can only come
  // from the call-back.
  fake.aliases["7:Closed"] = 3;
  scope.UseFake(&fake, false, true);
  EXPECT_EQ(Enum("Closed", status()), "enum3");
  EXPECT_EQ(Enum("2", status()), "enum2"); /* the call-back does not know it; the list does */
  EXPECT_EQ(Enum("Other", status()), "error 1588");

  // With a length of 3 "Fix" is enough to find "Fixed"; with 0 the whole alias has to match and
  // the answer is -1.
  EXPECT_EQ(getEnumValue(7, "Fix", 3, &status()->limits), 2);
  EXPECT_EQ(getEnumValue(7, "Fix", 0, &status()->limits), -1);
  EXPECT_EQ(getEnumValue(7, "Closed", 0, &status()->limits), 3);
  EXPECT_EQ(getEnumValue(32, "High", 0, &priority()->limits), 20);
  // Starts as true so that the false expected below must have been written by the call.
  bool allocated = true;
  EXPECT_STREQ(getEnumAlias(7, 1, &status()->limits, &allocated), "Assigned");
  EXPECT_FALSE(allocated);
  EXPECT_STREQ(getEnumAlias(32, 20, &priority()->limits, &allocated), "High");
  // An alias from the call-back is a fresh string that the caller must free, while one from the
  // list belongs to the field; `allocated` tells the two apart.
  const char *alias = getEnumAlias(7, 3, &status()->limits, &allocated);
  ASSERT_NE(alias, nullptr);
  EXPECT_STREQ(alias, "Closed");
  EXPECT_TRUE(allocated);
  free(const_cast<char *>(alias));
  EXPECT_EQ(getEnumAlias(7, 9, &status()->limits, &allocated), nullptr);
}

TEST_F(OperandTyping, WithoutAContextNothingChanges) {
  EXPECT_EQ(Enum("Nope", status()), "\"Nope\"");
  // Fixed would be 2. Without a context the answer is 0, which is also the number of the first
  // list entry.
  EXPECT_EQ(getEnumValue(7, "Fixed", 0, &status()->limits), 0);
}

TEST_F(OperandTyping, IntegersBecomeEnumerationsOnlyBesideAnEnumerationField) {
  QZRelOpStruct rel{};
  rel.operation = QZ_REL_OP_EQUAL;
  rel.operandLeft.tag = QZ_FVA_FIELD;
  rel.operandLeft.u.fieldId = 7;
  rel.operandRight.tag = QZ_FVA_VALUE;
  rel.operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  rel.operandRight.u.value.u.intVal = 2;
  // Without a field there is nothing to say that the 2 is an enumeration, so it stays an integer.
  IntegerToEnum(&rel, nullptr);
  EXPECT_EQ(rel.operandRight.u.value.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_INTEGER));
  IntegerToEnum(&rel, status());
  EXPECT_EQ(qztest::ShowBridgeOperand(rel.operandRight), "enum2");
}

/* Each date and time kind, read in the context's zone: UTC and New York
 * (five hours west in January). */
TEST_F(OperandTyping, DateAndTimeKindsInTheContextsZone) {
  struct Case {
    const char *zone;
    const char *text;
    int kind; /* 0 time, 1 date, 2 time of day */
    // Midnight UTC of Jan 5, 2004 is 1073260800; 22:30 adds 81000 seconds and New York another
    // 18000. Dates are Julian day numbers (12422 days after 1970-01-01, day 2440588, is 2453010)
    // and times of day are seconds since midnight, so neither shifts with the zone.
    const char *expected;
  } cases[] = {
      {"UTC", "Jan 5, 2004, 10:30:00 PM", 0, "time1073341800"},
      {"America/New_York", "Jan 5, 2004, 10:30:00 PM", 0, "time1073359800"},
      {"UTC", "1/5/04", 0, "time1073260800"},
      {"America/New_York", "1/5/04", 0, "time1073278800"},
      {"UTC", "$DATE$", 0, "kw4"},
      {"UTC", "$-2$", 0, "kw2"},
      {"UTC", "", 0, "0"},
      {"UTC", "no date", 0, "\"no date\""},
      {"UTC", "Jan 5, 2004", 1, "date2453010"},
      {"America/New_York", "Jan 5, 2004", 1, "date2453010"},
      {"UTC", "$TIME$", 1, "kw3"},
      {"UTC", "soon", 1, "\"soon\""},
      {"UTC", "10:30 PM", 2, "tod81000"},
      {"America/New_York", "10:30 PM", 2, "tod81000"},
      {"America/New_York", "22:30:15", 2, "tod81015"},
      {"UTC", "late", 2, "\"late\""},
  };
  for (const Case &c : cases) {
    qztest::ContextScope scope("en_US", c.zone);
    QZFieldValueOrArithStruct o = Text(c.text);
    int rc = c.kind == 0 ? CharToTimeFVA(&o) : c.kind == 1 ? CharToDateFVA("en_US", &o) : CharToTimeOfDayFVA(&o);
    // An unreadable text is no error for these three: it stays a character operand with status 0.
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(qztest::ShowBridgeOperand(o), c.expected) << c.text << " in " << c.zone;
    FreeQZFieldValueOrArithStruct(&o, QZ_FALSE);
  }
}

TEST_F(OperandTyping, ConversionsReachIntoArithmetic) {
  qztest::ContextScope scope("en_US", "UTC");
  // Allocated on the heap because freeing the outer operand also releases the arithmetic node and
  // both of its sides.
  auto *arith = static_cast<QZArithOpStruct *>(calloc(1, sizeof(QZArithOpStruct)));
  arith->operation = QZ_ARITH_OP_SUBTRACT;
  arith->operandLeft = Text("Jan 5, 2004");
  arith->operandRight = Text("$DATE$");
  QZFieldValueOrArithStruct o{};
  o.tag = QZ_FVA_ARITH;
  o.u.arithOp = arith;
  EXPECT_EQ(CharToDateFVA("en_US", &o), 0);
  // Both sides were converted, the literal to a day and the keyword to its reference, although
  // only the outer operand was passed in.
  EXPECT_EQ(qztest::ShowBridgeOperand(o), "(date2453010 - kw4)");
  FreeQZFieldValueOrArithStruct(&o, QZ_FALSE);
}

TEST_F(OperandTyping, CurrencyLiteralsByLocale) {
  qztest::ContextScope scope;
  struct {
    const char *locale, *text;
    int rc;
    // The locale decides which sign groups and which one starts the fraction, so "1.234,50 EUR" is
    // 1234.50 under de_DE; an unknown locale still reads "7.5". A number without a code becomes a
    // plain decimal, a code without a number becomes null, and a code that is not three letters
    // long is an error.
    const char *expected;
  } cases[] = {
      {"en_US", "12.50 USD", 0, "cur(12.50 USD)"},
      {"en_US", "1,234.50 USD  ", 0, "cur(1234.50 USD)"},
      {"de_DE", "1.234,50 EUR", 0, "cur(1234.50 EUR)"},
      {"xx_XX", "7.5 JPY", 0, "cur(7.5 JPY)"},
      {"en_US", "12.50", 0, "dec12.50"},
      {"en_US", "1 2.50", 0, "dec12.50"},
      {"en_US", "USD", 0, "null"},
      {"en_US", "12.50 US", kErrCurrencyText, ""},
      {"en_US", "12.50 DOLLARS", kErrCurrencyText, ""},
      {"de_DE", "1,2,3 EUR", kErrCurrencyText, ""},
  };
  for (const auto &c : cases) {
    // Zeroed for each case, since it is freed at the end even when the conversion failed.
    QZValueStruct value{};
    EXPECT_EQ(ConvertCharToCurrency(c.locale, c.text, &value), c.rc) << c.text;
    if (c.rc == 0) {
      EXPECT_EQ(qztest::ShowBridgeValue(value), c.expected) << c.text;
    }
    FreeQZValueStruct(&value, QZ_FALSE);
  }
  QZFieldValueOrArithStruct o = Text("12.50 US");
  EXPECT_EQ(CharToCurrencyFVA("en_US", &o), 0); /* a qualification keeps the text */
  EXPECT_EQ(qztest::ShowBridgeOperand(o), "\"12.50 US\"");
  FreeQZFieldValueOrArithStruct(&o, QZ_FALSE);
  // An array and not a pointer to a literal, because the separators are removed in place.
  char text[] = "1,234,5";
  stripSeparator(text, ',');
  EXPECT_STREQ(text, "12345");
}

}  // namespace
