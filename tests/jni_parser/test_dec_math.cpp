/*
 * Decimal arithmetic of the bridge: a few thousand random operand pairs
 * checked against Python's decimal module (decimal_vectors.py writes them
 * at build time), the exact result texts of the small cases, operands far
 * longer than 29 digits, and conversions under a German locale built with
 * localedef.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/qz_alloc.h"
#include "german_locale.h"
#include "parser/bcd.h"
#include "parser/dec_math.h"

namespace {

using namespace qz::jni;

/* A decimal value owning a copy of `text`. */
struct Dec {
  QZValueStruct v{};
  // A null text still makes a decimal, one whose pointer is null, so that
  // ValidateAcceptsOnlyDigitTexts can hand such a value to the kit.
  explicit Dec(const char *text) {
    v.dataType = QZ_DATA_TYPE_DECIMAL;
    v.u.decimalVal = text == nullptr ? nullptr : strdup(text);
  }
  Dec() = default;
  ~Dec() {
    // Only a decimal has a text to free. An operation that fails leaves type NULL in its output,
    // and nothing is freed for it; one that succeeds must leave a text that std::free can release.
    if (v.dataType == QZ_DATA_TYPE_DECIMAL) std::free(v.u.decimalVal);
  }
  // A copy would share the text pointer, and both destructors would free it.
  Dec(const Dec &) = delete;
  Dec &operator=(const Dec &) = delete;
  // Needs a non-null text when the type is decimal, since a std::string cannot be built from a
  // null pointer.
  std::string text() const { return v.dataType == QZ_DATA_TYPE_DECIMAL ? v.u.decimalVal : "<none>"; }
};

using Binary = int (*)(const QZValueStruct *, const QZValueStruct *, QZValueStruct *);

/* The result text of `op`, or its status as a number. */
std::string Calc(Binary op, const char *a, const char *b) {
  // All three are freed on each return path, so the result has to leave as a std::string and not
  // as a pointer into `out`.
  Dec x(a), y(b), out;
  int status = op(&x.v, &y.v, &out.v);
  if (status != 0) {
    // A failed operation must also mark its output as NULL, so that a caller who frees or reads it
    // finds no half-made decimal.
    EXPECT_EQ(out.v.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_NULL));
    return std::to_string(status);
  }
  return out.text();
}

// The counterpart of Calc for operations with one operand and a digit count. It turns a status
// into text in the same way but does not look at the output's type on failure.
std::string RunPrecision(int (*op)(const QZValueStruct *, int, QZValueStruct *), const char *a,
                         int precision) {
  Dec x(a), out;
  int status = op(&x.v, precision, &out.v);
  return status != 0 ? std::to_string(status) : out.text();
}

/* The canonical form decimal_vectors.py writes: no sign on zero, no
 * leading integer zeros, no trailing fraction zeros, no bare ".". */
std::string Canon(std::string s) {
  // The sign is set aside first and put back only on a nonzero value: "-007.50" becomes "007.50",
  // "007.5", "7.5" and then "-7.5", while "-.00" shrinks to nothing and returns "0".
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  // Zeros at the end may go only when there is a point. Without this test "100" would turn into
  // "1".
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // A text of zeros alone has no first nonzero digit and is erased whole, which the next line
  // turns into "0".
  s.erase(0, s.find_first_not_of('0') == std::string::npos ? s.size() : s.find_first_not_of('0'));
  if (s.empty()) return "0";
  // The kit writes ".3" where the vector files have "0.3", so the integer zero is added here.
  if (s[0] == '.') s.insert(0, "0");
  return negative ? "-" + s : s;
}

/* Checks every line of a file of decimal_vectors.py against the kit. */
void CheckVectors(const char *path, int atLeast) {
  std::ifstream in(path);
  // ASSERT macros return from this helper only, which is why it must be void; the tests that call
  // it do nothing afterwards.
  ASSERT_TRUE(in) << path;
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string a, b, sum, difference, product, quotient, rounded, truncated;
    int precision = 0, compare = 0;
    // The order of these ten columns is a contract with the script. Two more columns follow on the
    // line and are read by MovingThePointAgreesWithPythonDecimal.
    fields >> a >> b >> precision >> sum >> difference >> product >> quotient >> rounded >>
        truncated >> compare;
    ASSERT_FALSE(fields.fail()) << line;
    SCOPED_TRACE(a + " " + b);
    EXPECT_EQ(Canon(Calc(QZDecMathAdd, a.c_str(), b.c_str())), sum);
    EXPECT_EQ(Canon(Calc(QZDecMathSubtract, a.c_str(), b.c_str())), difference);
    EXPECT_EQ(Canon(Calc(QZDecMathMultiply, a.c_str(), b.c_str())), product);
    std::string q = Calc(QZDecMathDivide, a.c_str(), b.c_str());
    // "350" in the quotient column is the status for a zero divisor and not a number, so it is
    // compared as it stands.
    EXPECT_EQ(quotient == "350" ? q : Canon(q), quotient);
    // Canon hides zeros at the end, so the raw quotient is checked here for its scale: a nonzero
    // quotient carries exactly 29 digits after the point, as 10 / 4 does with "2.5" and 28 zeros.
    if (quotient != "350" && quotient != "0") { /* 0 / x is ".0" */
      std::size_t dot = q.find('.');
      ASSERT_NE(dot, std::string::npos) << q;
      EXPECT_EQ(q.size() - dot - 1, 29u) << q;
    }
    EXPECT_EQ(Canon(RunPrecision(QZDecMathRound, a.c_str(), precision)), rounded);
    EXPECT_EQ(Canon(RunPrecision(QZDecMathTruncate, a.c_str(), precision)), truncated);
    Dec x(a.c_str()), y(b.c_str());
    // The result is compared with -1, 0 or 1 itself, so a kit that returned some other positive
    // number for "greater" would fail.
    EXPECT_EQ(QZDecMathCompare(&x.v, &y.v), compare);
    ++cases;
  }
  // Without a lower bound an empty or shortened vector file would pass with no case checked.
  EXPECT_GE(cases, atLeast);
}

TEST(DecMath, AgreesWithPythonDecimalOnRandomOperands) { CheckVectors(QZ_DECIMAL_VECTORS, 3000); }

/* Operands of up to 1,000 digits: every limb path of the long division. */
TEST(DecMath, AgreesWithPythonDecimalOnLongOperands) { CheckVectors(QZ_DECIMAL_LONG_VECTORS, 300); }

/* The "." moved by one place, on the unsigned operands of both files. */
TEST(DecMath, MovingThePointAgreesWithPythonDecimal) {
  for (const char *path : {QZ_DECIMAL_VECTORS, QZ_DECIMAL_LONG_VECTORS}) {
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string a, skip, timesTen, tenth;
      fields >> a;
      // The first column is already read, so nine skips pass over columns two to ten and leave the
      // stream at the two columns for the moved point.
      for (int i = 0; i < 9; ++i) fields >> skip;
      fields >> timesTen >> tenth;
      ASSERT_FALSE(fields.fail()) << line;
      // Both expected columns belong to the operand without its sign, so the minus goes before the
      // two working copies are made.
      if (a[0] == '-') a.erase(0, 1);
      std::string up = a, down = a;
      // Both routines change the string in place, hence a copy for each direction.
      BCDMultiplyByTen(up);
      BCDDivideByTen(down);
      EXPECT_EQ(Canon(up), timesTen) << a << " -> " << up;
      EXPECT_EQ(Canon(down), tenth) << a << " -> " << down;
    }
  }
}

struct TextCase {
  const char *what;
  std::string got;
  std::string want;
};

// The expected texts fix the scale as well as the value. An operand without a point counts as
// having one fraction digit, so 1 + 2 gives "3.0" and -1 * 0 gives ".00", with the scales of a
// product added up. A zero before the point is dropped in sums, products and quotients, and a zero
// result loses its minus.
TEST(DecMath, ResultTextsKeepTheirForm) {
  const std::string thirds = "." + std::string(29, '3');
  const std::string twoAndAHalf = "2.5" + std::string(28, '0');
  // The calls run while the table is built, so all results exist before the first comparison;
  // `what` only labels a failure. Rounding to 0 digits drops the point ("2"), truncating keeps it
  // ("12."). Status 350 stands for a zero divisor and 8735 for a text that is no number.
  const TextCase cases[] = {
      {"1 + 2", Calc(QZDecMathAdd, "1", "2"), "3.0"},
      {"0.1 + 0.2", Calc(QZDecMathAdd, "0.1", "0.2"), ".3"},
      {"-5 + 3", Calc(QZDecMathAdd, "-5", "3"), "-2.0"},
      {"5 - 7", Calc(QZDecMathSubtract, "5", "7"), "-2.0"},
      {"2.5 - 2.5", Calc(QZDecMathSubtract, "2.5", "2.5"), ".0"},
      {"-0 + -0", Calc(QZDecMathAdd, "-0", "-0"), ".0"},
      {"1.5 * 2.0", Calc(QZDecMathMultiply, "1.5", "2.0"), "3.00"},
      {"-1 * 0", Calc(QZDecMathMultiply, "-1", "0"), ".00"},
      {"1 / 3", Calc(QZDecMathDivide, "1", "3"), thirds},
      {"10 / 4", Calc(QZDecMathDivide, "10", "4"), twoAndAHalf},
      {"-1 / 3", Calc(QZDecMathDivide, "-1", "3"), "-" + thirds},
      {"0 / 5", Calc(QZDecMathDivide, "0", "5"), ".0"},
      {"5 / 0", Calc(QZDecMathDivide, "5", "0"), "350"},
      {"5 / -0.00", Calc(QZDecMathDivide, "5", "-0.00"), "350"},
      {"0 / 0", Calc(QZDecMathDivide, "0", "0"), "350"},
      {"round 2.345 2", RunPrecision(QZDecMathRound, "2.345", 2), "2.35"},
      {"round -2.345 2", RunPrecision(QZDecMathRound, "-2.345", 2), "-2.35"},
      {"round 1.5 0", RunPrecision(QZDecMathRound, "1.5", 0), "2"},
      {"round 0.4 0", RunPrecision(QZDecMathRound, "0.4", 0), "0"},
      {"round -0.4 0", RunPrecision(QZDecMathRound, "-0.4", 0), "0"},
      {"round -0.001 2", RunPrecision(QZDecMathRound, "-0.001", 2), ".00"},
      {"truncate 12.789 1", RunPrecision(QZDecMathTruncate, "12.789", 1), "12.7"},
      {"truncate 12.7 0", RunPrecision(QZDecMathTruncate, "12.7", 0), "12."},
      {"truncate -0.05 1", RunPrecision(QZDecMathTruncate, "-0.05", 1), "0.0"},
      {"1 + x", Calc(QZDecMathAdd, "1", "x"), "8735"},
      {"1.2.3 * 1", Calc(QZDecMathMultiply, "1.2.3", "1"), "8735"},
  };
  for (const TextCase &c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

/* Operands written "0." have no digit after the "." and, being zero, none
 * before it: results made from them are "0", which reads back. */
TEST(DecMath, ResultsOfBarePointZerosAreValidTexts) {
  const TextCase cases[] = {
      {"0. + 0.", Calc(QZDecMathAdd, "0.", "0."), "0"},
      {"0. - 0.", Calc(QZDecMathSubtract, "0.", "0."), "0"},
      {"0. * 5.", Calc(QZDecMathMultiply, "0.", "5."), "0"},
      {"0. / 3", Calc(QZDecMathDivide, "0.", "3"), "0"},
      {"-0. + 0.", Calc(QZDecMathAdd, "-0.", "0."), "0"},
      {"truncate .5 0", RunPrecision(QZDecMathTruncate, ".5", 0), "0"},
      {"5. * 5.", Calc(QZDecMathMultiply, "5.", "5."), "25."},
  };
  for (const TextCase &c : cases) {
    EXPECT_EQ(c.got, c.want) << c.what;
    // The result is fed back as an operand. "25." passes because a digit on one side of the point
    // is enough, whereas a bare "." would be refused with 8735.
    Dec back(c.got.c_str());
    EXPECT_EQ(QZDecMathValidate(&back.v), 0) << c.what << " gave " << c.got;
  }
}

/* Divisions whose first estimate of a quotient limb is one too large, so
 * that the divisor is added back (worked out with Python's integers). */
TEST(DecMath, LongDivisionCorrectsAnOverestimatedLimb) {
  // The operands end in a point and so are whole numbers. The quotient lies just below
  // 6989355730000000, with a long run of nines that a limb off by one would disturb; the second
  // case does the same with a negative dividend.
  EXPECT_EQ(Calc(QZDecMathDivide, "3494677878978711473978711446021288538963056.", "500000002000000001999999998."),
            "6989355729999999.99999999999999999999792611200");
  EXPECT_EQ(Calc(QZDecMathDivide, "-3128819320000000006257638627484722718754482.", "500000000000000000999999998."),
            "-6257638639999999.99999999999999999999750896400");
}

TEST(DecMath, TextRoutinesMoveThePointAndTidy) {
  const struct {
    // The expected forms are exact here, without Canon. Times ten drops a point that ends up last
    // and a zero in front ("0.5" to "5"), and a tenth of a number below ten starts with the point
    // ("1.5" to ".15").
    const char *in, *timesTen, *tenth;
  } moves[] = {{"12.", "120", "1.2"}, {"12", "120", "1.2"}, {"1.5", "15", ".15"}, {"1.25", "12.5", ".125"},
               {"125", "1250", "12.5"}, {".5", "5", ".05"}, {"0.5", "5", ".05"}, {"0", "0", ".0"}};
  for (const auto &m : moves) {
    std::string up = m.in, down = m.in;
    BCDMultiplyByTen(up);
    BCDDivideByTen(down);
    EXPECT_EQ(up, m.timesTen) << m.in;
    EXPECT_EQ(down, m.tenth) << m.in;
  }
  const struct {
    const char *in;
    std::size_t size;
    // Only a text whose digits are all zero loses its minus; "-0.01" and "-5" stay as they are.
    // The size is passed apart from the real array, whose 16 bytes hold each of these inputs with
    // its NUL.
    const char *want;
  } zeros[] = {{"-0.00", 8, "0.00"}, {"-.0", 8, ".0"}, {"-0.01", 8, "-0.01"}, {"-5", 8, "-5"},
               {"-00", 3, "0"}, {"-0.0", 5, "0.0"}, {"0", 8, "0"}};
  for (const auto &z : zeros) {
    char text[16];
    std::strcpy(text, z.in);
    BCDFixNegZero(text, z.size);
    EXPECT_STREQ(text, z.want) << z.in << " " << z.size;
  }
}

TEST(DecMath, NormalizeFitsATextToItsDigits) {
  const struct {
    const char *in;
    int maxDigits, fraction;
    std::size_t size;
    int status;
    // The digit limit covers integer digits plus the requested fraction: "1234" with 2 places
    // needs 4 + 2 = 6 and fits, "123456" needs 8 and fails. "1234.00" also takes 8 bytes with its
    // NUL, so size 7 fails. Dropping nonzero digits reports 8736 yet leaves the cut text "1.23",
    // while dropping zeros, as in "12.3400" to 3 places, is no error.
    const char *want;
  } cases[] = {
      {" 007.50 ", 10, 2, 16, 0, "7.50"},   {"-0.000", 10, 2, 16, 0, ".00"},  {"12.3400", 10, 3, 16, 0, "12.340"},
      {"-1 234.5", 10, 1, 16, 0, "-1234.5"}, {"42", 10, 0, 16, 0, "42"},     {"000", 5, 0, 16, 0, "0"},
      {"1.234", 10, 2, 16, 8736, "1.23"},   {"123456", 6, 2, 16, 8736, ""},  {"1234", 6, 2, 16, 0, "1234.00"},
      {"1234", 6, 2, 7, 8736, ""},          {"12a", 10, 0, 16, 8736, ""},    {".", 10, 0, 16, 8736, ""},
      {"1.2.3", 10, 2, 16, 8736, ""},
  };
  for (const auto &c : cases) {
    char out[16];
    // The filler has no NUL, so an expected "" proves that the routine itself ended the text on
    // failure.
    std::memset(out, 'z', sizeof out);
    BCDNormalizeRequest request{c.in, std::strlen(c.in), out, c.size, c.maxDigits, c.fraction};
    EXPECT_EQ(BCDNormalize(request), c.status) << c.in;
    EXPECT_STREQ(out, c.want) << c.in;
  }
  /* The length bounds the text: no NUL is needed. */
  char out[16];
  // Four characters cover "1.25". Had the 999 behind them been read, nonzero digits would have
  // been cut and the status would be 8736, as for "1.234" above.
  BCDNormalizeRequest part{"1.25999", 4, out, sizeof out, 5, 2};
  EXPECT_EQ(BCDNormalize(part), 0);
  EXPECT_STREQ(out, "1.25");
}

TEST(DecMath, NegateCompareAndPrecision) {
  Dec zero("0"), minusZero("-0"), out;
  ASSERT_EQ(QZDecMathNegate(&zero.v, &out.v), 0);
  // Negation works on the sign of the text alone and does not tidy a zero, which is why comparison
  // has to treat both spellings as equal.
  EXPECT_EQ(out.text(), "-0");
  /* -0 and 0 are one number. */
  EXPECT_EQ(QZDecMathCompare(&minusZero.v, &zero.v), 0);
  EXPECT_EQ(QZDecMathCompare(&zero.v, &minusZero.v), 0);
  const struct {
    const char *a, *b;
    // An operand that is no number also compares as 0, so 0 means "equal" only for operands
    // already known to be valid.
    int want;
  } compares[] = {{"1.50", "1.5", 0}, {"10", "9.99", 1}, {"-10", "-9.99", -1},
                  {"-0.1", "0", -1},  {"0", "-.1", 1},   {"x", "1", 0}};
  for (const auto &c : compares) {
    Dec a(c.a), b(c.b);
    EXPECT_EQ(QZDecMathCompare(&a.v, &b.v), c.want) << c.a << " " << c.b;
  }
  // The start value is one that no count can have, so an output left untouched would show.
  int count = -1;
  Dec p("12.3400");
  ASSERT_EQ(QZDecMathGetPrecision(&p.v, &count), 0);
  EXPECT_EQ(count, 4);
}

TEST(DecMath, ValidateAcceptsOnlyDigitTexts) {
  const struct {
    const char *text;
    int want;
  } cases[] = {{"12.5", 0},  {"-3", 0},     {".5", 0},   {"", 0},    {"5.", 0},
               {"1.2.3", 8735}, {"1e5", 8735}, {"+5", 8735}, {".", 8735}, {"-.", 8735},
               {" 1", 8735},  {nullptr, 8735}};
  for (const auto &c : cases) {
    Dec d(c.text);
    EXPECT_EQ(QZDecMathValidate(&d.v), c.want) << (c.text ? c.text : "(null)");
  }
  // A value of another type and a null pointer to the value get the same status as a malformed
  // text.
  QZValueStruct integer{};
  integer.dataType = QZ_DATA_TYPE_INTEGER;
  EXPECT_EQ(QZDecMathValidate(&integer), 8735);
  EXPECT_EQ(QZDecMathValidate(nullptr), 8735);
}

TEST(DecMath, NormalizeRoundsToFit) {
  const struct {
    const char *text;
    int digits, fraction;
    // Unlike BCDNormalize, this one rounds and reports success. "123.456" in 4 digits has 3 before
    // the point, which leaves one place and gives "123.5"; "-0.005" to 2 places rounds its half
    // away from zero to "-.01".
    const char *want;
  } cases[] = {{"007.10", 10, 4, "7.10"}, {"000", 10, 2, "0"}, {"1.23456", 10, 2, "1.23"},
               {"123.456", 4, 4, "123.5"}, {"-0.005", 10, 2, "-.01"}};
  for (const auto &c : cases) {
    Dec a(c.text), out;
    ASSERT_EQ(QZDecMathNormalize(&a.v, c.digits, c.fraction, &out.v), 0) << c.text;
    EXPECT_EQ(out.text(), c.want) << c.text;
  }
}

/* Texts longer than any fixed buffer are worked whole, never cut. */
TEST(DecMath, OperandsFarBeyondTwentyNineDigitsAreWorkedWhole) {
  // The nines fall short of 10^150 by exactly 10^-50, the value of `tiny`, so the sum carries
  // through all 200 digits. Rounding the nines to 10 places further down forces the same carry.
  std::string nines = std::string(150, '9') + "." + std::string(50, '9');
  std::string tiny = "." + std::string(49, '0') + "1";
  EXPECT_EQ(Calc(QZDecMathAdd, nines.c_str(), tiny.c_str()), "1" + std::string(150, '0') + "." + std::string(50, '0'));
  std::string googol = "1" + std::string(100, '0');
  EXPECT_EQ(Canon(Calc(QZDecMathMultiply, googol.c_str(), googol.c_str())), "1" + std::string(200, '0'));
  EXPECT_EQ(Canon(Calc(QZDecMathDivide, googol.c_str(), "-4")), "-25" + std::string(98, '0'));
  EXPECT_EQ(Canon(RunPrecision(QZDecMathRound, nines.c_str(), 10)), "1" + std::string(150, '0'));
}

TEST(DecMath, RunningOutOfMemoryLeavesNoResult) {
  for (Binary op : {QZDecMathAdd, QZDecMathMultiply, QZDecMathDivide}) {
    Dec a("12.5"), b("3"), out;
    // Armed only after the operands exist and disarmed before the checks, so that the failure
    // falls inside the operation and does not reach the next round.
    qz::SetAllocFailAt(1);
    int status = op(&a.v, &b.v, &out.v);
    qz::SetAllocFailAt(0);
    EXPECT_EQ(status, 300);
    EXPECT_EQ(out.v.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_NULL));
  }
}

TEST(DecMath, InitializationKeepsACopyOfTheSeparator) {
  char separator[] = ",";
  ASSERT_EQ(QZDecMathInitialization(separator), 0);
  // Overwriting the caller's buffer shows that the kit does not keep the pointer it was given.
  separator[0] = 'x';
  EXPECT_STREQ(QZDecMathGetDecimalSeparator(), ",");
  ASSERT_EQ(QZDecMathInitialization(""), 0);
  EXPECT_EQ(QZDecMathGetDecimalSeparator(), nullptr);
}

// For a conversion target the type set here is the request: QZDecMathConvert reads it to know what
// to produce.
QZValueStruct Typed(QZULong32 type) {
  QZValueStruct v{};
  v.dataType = type;
  return v;
}

TEST(DecMath, ConvertsToAndFromOtherTypes) {
  // The separator is state shared by the whole kit, so the test sets it here and resets it at its
  // end for the tests that follow.
  QZDecMathInitialization(".");
  Dec big("12345678901.75"), small("-2.9");
  QZValueStruct integer = Typed(QZ_DATA_TYPE_INTEGER);
  ASSERT_EQ(QZDecMathConvert(&big.v, &integer), 0);
  EXPECT_EQ(integer.u.intVal, 2147483647);
  ASSERT_EQ(QZDecMathConvert(&small.v, &integer), 0);
  // The fraction is cut towards zero: -2.9 gives -2 and not -3.
  EXPECT_EQ(integer.u.intVal, -2);
  QZValueStruct real = Typed(QZ_DATA_TYPE_REAL);
  real.u.realVal = 1e-07; /* written with 17 significant digits */
  Dec out;
  out.v.dataType = QZ_DATA_TYPE_DECIMAL;
  ASSERT_EQ(QZDecMathConvert(&real, &out.v), 0);
  // The 17 digits 99999999999999995 are written out behind their zeros, because a decimal text may
  // hold no exponent.
  EXPECT_EQ(out.text(), "0.000000099999999999999995");
  // `out` is used again below and a conversion stores a new pointer, so the old text has to be
  // freed by hand first.
  std::free(out.v.u.decimalVal);
  /* Beyond the range of a double: the largest number of its sign, clamped
   * again for an integer; too small for a double: 0. */
  const std::string huge = "1" + std::string(400, '0') + ".5";
  const std::string tiny = "." + std::string(400, '0') + "1";
  const struct {
    std::string text;
    int integer;
    double real;
  } ranges[] = {{huge, 2147483647, DBL_MAX}, {"-" + huge, -2147483647 - 1, -DBL_MAX}, {tiny, 0, 0.0}};
  for (const auto &r : ranges) {
    Dec d(r.text.c_str());
    QZValueStruct i = Typed(QZ_DATA_TYPE_INTEGER), f = Typed(QZ_DATA_TYPE_REAL);
    ASSERT_EQ(QZDecMathConvert(&d.v, &i), 0);
    ASSERT_EQ(QZDecMathConvert(&d.v, &f), 0);
    EXPECT_EQ(i.u.intVal, r.integer) << r.text.substr(0, 4);
    EXPECT_EQ(f.u.realVal, r.real) << r.text.substr(0, 4);
  }
  QZValueStruct text = Typed(QZ_DATA_TYPE_CHAR);
  const struct {
    const char *in, *want;
  } texts[] = {{"1.5e2", "150"}, {"-25E-3", "-0.025"}, {"42", "42"}, {"1e", "8735"}, {"abc", "8735"},
               {"1e99999", "8735"}};
  for (const auto &c : texts) {
    // The literal is only lent. `text` is a plain struct without a destructor, so nothing tries to
    // free it.
    text.u.charVal = const_cast<char *>(c.in);
    // A refused text then leaves a null pointer, which the free at the end of the round accepts.
    out.v.u.decimalVal = nullptr;
    int status = QZDecMathConvert(&text, &out.v);
    EXPECT_EQ(status == 0 ? out.text() : std::to_string(status), c.want) << c.in;
    std::free(out.v.u.decimalVal);
  }
  // The last round already freed this text; without the null the destructor of `out` could free it
  // a second time.
  out.v.u.decimalVal = nullptr;
  QZDecMathInitialization(nullptr);
}

class GermanDecimals : public qztest::GermanLocale {
 protected:
  // Runs even when an ASSERT ends the test early, so the comma cannot leak into later tests. The
  // separator is reset before the base class does its own clean-up.
  void TearDown() override {
    QZDecMathInitialization(nullptr);
    qztest::GermanLocale::TearDown();
  }
};

TEST_F(GermanDecimals, NumbersAreWrittenAndReadInCNotation) {
  ASSERT_EQ(QZDecMathInitialization(std::localeconv()->decimal_point), 0);
  // Kept as a copy, since a later setlocale call may overwrite the string it returned.
  std::string before = std::setlocale(LC_NUMERIC, nullptr);

  QZValueStruct real = Typed(QZ_DATA_TYPE_REAL);
  real.u.realVal = 2.5;
  Dec out;
  out.v.dataType = QZ_DATA_TYPE_DECIMAL;
  ASSERT_EQ(QZDecMathConvert(&real, &out.v), 0);
  EXPECT_EQ(out.text(), "2.5");

  Dec decimal("1234.75");
  QZValueStruct back = Typed(QZ_DATA_TYPE_REAL);
  // A plain strtod under this locale would stop at the point and yield 1234.
  ASSERT_EQ(QZDecMathConvert(&decimal.v, &back), 0);
  EXPECT_DOUBLE_EQ(back.u.realVal, 1234.75);

  /* A text typed by a German user uses the locale's comma. */
  QZValueStruct text = Typed(QZ_DATA_TYPE_CHAR);
  text.u.charVal = const_cast<char *>("3,75");
  Dec typed;
  typed.v.dataType = QZ_DATA_TYPE_DECIMAL;
  ASSERT_EQ(QZDecMathConvert(&text, &typed.v), 0);
  EXPECT_EQ(typed.text(), "3.75");

  // The conversions may not leave another numeric locale behind, even if they switch it while they
  // work.
  EXPECT_EQ(before, std::setlocale(LC_NUMERIC, nullptr));
  EXPECT_EQ(Calc(QZDecMathAdd, "1.5", "1.25"), "2.75");
}

}  // namespace
