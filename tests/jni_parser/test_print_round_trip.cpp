/*
 * What the printer writes reads back as the tree it was printed from, in
 * the locale and zone it was printed in: seeded random qualification trees
 * of every operator, operand and value kind, and assignments of every
 * value kind, printed and parsed again, in the C locale and fifteen others
 * of several scripts, digits and date forms (made with localedef into a
 * temporary folder), each in three time zones. The random cases come from a fixed seed; QZ_TEST_SEED replaces it
 * (a failure names the seed it ran with).
 */
#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <locale.h>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "jni_parser_test_support.h"
#include "run_locales.h"
#include "parser/assign_parser.h"
#include "parser/parser_messages.h"
#include "parser/qual_printer.h"
#include "locale_support.h"

namespace {

using namespace qz::jni;
using qztest::kLocales;
using qztest::kZones;
using qztest::LocaleFolder;
using qztest::LocaleZonePairs;
using qztest::RunLocale;

/* The seed of a run's random cases: QZ_TEST_SEED when set, else `fixed`. */
unsigned RunSeed(unsigned fixed) {
  const char *text = std::getenv("QZ_TEST_SEED");
  if (text == nullptr || *text == '\0') return fixed;
  char *end = nullptr;
  unsigned long seed = std::strtoul(text, &end, 10);
  return *end == '\0' ? static_cast<unsigned>(seed) : fixed;
}

/* What a failing case repeats with. */
std::string CaseOf(unsigned seed, int i) {
  return "seed " + std::to_string(seed) + " (QZ_TEST_SEED), case " + std::to_string(i);
}

template <class T>
T *Zeroed() {
  return static_cast<T *>(calloc(1, sizeof(T)));
}

char *Dup(const std::string &s) { return strdup(s.c_str()); }

/* A double exactly, as its hexadecimal form. */
std::string Exact(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

/* The first pass through the time a zone repeats when its clocks go back
 * (01:30 EDT of 3 November 2024). The assignment's time reader takes local
 * wall-clock time alone and places it in the second pass, so no text names
 * this instant: its printer refuses it rather than write a later one. */
bool FirstOfRepeatedHour(QZTimestamp stamp) {
  std::time_t t = stamp, later = t + 43200;
  struct tm first {}, after {}, second {};
  if (localtime_r(&t, &first) == nullptr || localtime_r(&later, &after) == nullptr) return false;
  if (after.tm_gmtoff >= first.tm_gmtoff) return false;
  std::time_t again = t + (first.tm_gmtoff - after.tm_gmtoff);
  return localtime_r(&again, &second) != nullptr && second.tm_gmtoff == after.tm_gmtoff &&
         second.tm_hour == first.tm_hour && second.tm_min == first.tm_min && second.tm_mday == first.tm_mday;
}

/* Random trees shaped as the parser builds them (literals are never
 * negative: a minus is an operator), each value of the type its
 * comparison's field gives it. */
class TreeMaker {
 public:
  explicit TreeMaker(unsigned seed) : rng_(seed) {}

  void Condition(QZQualifierStruct *q, int depth) {
    switch (depth > 3 ? 3 : Pick(8)) {
      case 0:
      case 1: {
        q->operation = Pick(2) ? QZ_COND_OP_AND : QZ_COND_OP_OR;
        q->u.andQual.operandLeft = Zeroed<QZQualifierStruct>();
        q->u.andQual.operandRight = Zeroed<QZQualifierStruct>();
        Condition(q->u.andQual.operandLeft, depth + 1);
        Condition(q->u.andQual.operandRight, depth + 1);
        break;
      }
      case 2:
        q->operation = QZ_COND_OP_NOT;
        q->u.notQual = Zeroed<QZQualifierStruct>();
        Condition(q->u.notQual, depth + 1);
        break;
      default:
        if (Pick(20) == 0) {
          q->operation = QZ_COND_OP_FROM_FIELD;
          q->u.fieldId = 536870913;
          break;
        }
        q->operation = QZ_COND_OP_REL_OP;
        q->u.relOp = Zeroed<QZRelOpStruct>();
        Comparison(q->u.relOp);
    }
  }

 private:
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  QZULong32 AnyRelation() { return static_cast<QZULong32>(1 + Pick(6)); }

  static void Field(QZFieldValueOrArithStruct *o, QZULong32 id, QZULong32 tag = QZ_FVA_FIELD) {
    o->tag = tag;
    o->u.fieldId = id;
  }
  static void Part(QZFieldValueOrArithStruct *o, QZULong32 part, const char *code = "") {
    o->tag = QZ_FVA_CURRENCY_FIELD;
    o->u.currencyField = Zeroed<QZCurrencyPartStruct>();
    o->u.currencyField->fieldId = 12;
    o->u.currencyField->partTag = part;
    std::snprintf(o->u.currencyField->currencyCode, sizeof o->u.currencyField->currencyCode, "%s", code);
  }
  static QZValueStruct &Value(QZFieldValueOrArithStruct *o, QZULong32 type) {
    o->tag = QZ_FVA_VALUE;
    o->u.value.dataType = type;
    return o->u.value;
  }
  void Integer(QZFieldValueOrArithStruct *o) { Value(o, QZ_DATA_TYPE_INTEGER).u.intVal = Pick(3) ? Pick(1000) : 2147483647; }
  void Text(QZFieldValueOrArithStruct *o) {
    static const char *const texts[] = {"x", "it's", "say \"hi\"", "%a%", "", "\"", "\"\"quoted\"\" AND 'a'",
                                        "%", "OR NOT", "12,5", "a\tb", "Größe €"};
    Value(o, QZ_DATA_TYPE_CHAR).u.charVal = Dup(texts[Pick(12)]);
  }
  void Decimal(QZFieldValueOrArithStruct *o) {
    static const char *const decimals[] = {"12.5", "0.75", ".5", "1234567.891", "3000000000", "12345678901.25"};
    Value(o, QZ_DATA_TYPE_DECIMAL).u.decimalVal = Dup(decimals[Pick(6)]);
  }
  void Real(QZFieldValueOrArithStruct *o) {
    static const double reals[] = {0.1234567, 1234567890, 1e-7, 2.5e12, 0.1, 1.0 / 3, 12.25, 1e300, 5e-324};
    Value(o, QZ_DATA_TYPE_REAL).u.realVal = Pick(2) ? reals[Pick(9)] : std::ldexp(static_cast<double>(rng_()), -Pick(40));
  }
  void Timestamp(QZFieldValueOrArithStruct *o) {
    Value(o, QZ_DATA_TYPE_TIME).u.timeVal = static_cast<QZTimestamp>(86400 * 400 + rng_() % 2000000000u);
  }
  void Arith(QZFieldValueOrArithStruct *o, int depth) {
    static const QZULong32 fields[] = {20, 21, 22, 23};
    int kind = depth > 3 ? 0 : Pick(4);
    if (kind == 0) {
      if (Pick(2)) Field(o, fields[Pick(4)]);
      else Integer(o);
      return;
    }
    o->tag = QZ_FVA_ARITH;
    o->u.arithOp = Zeroed<QZArithOpStruct>();
    if (kind == 1 && Pick(3) == 0) {
      o->u.arithOp->operation = QZ_ARITH_OP_NEGATE;
    } else {
      o->u.arithOp->operation = static_cast<QZULong32>(1 + Pick(5));
      Arith(&o->u.arithOp->operandLeft, depth + 1);
    }
    Arith(&o->u.arithOp->operandRight, depth + 1);
  }

  void Comparison(QZRelOpStruct *r) {
    r->operation = AnyRelation();
    QZFieldValueOrArithStruct *field = &r->operandLeft, *value = &r->operandRight;
    /* Now and then the value comes first: it takes the type of the field
     * after it. */
    if (Pick(5) == 0) std::swap(field, value);
    switch (Pick(17)) {
      case 0: Arith(&r->operandLeft, 0); Arith(&r->operandRight, 0); break;
      case 1:
        r->operation = Pick(2) ? QZ_REL_OP_LIKE : QZ_REL_OP_EQUAL;
        Field(field, 8);
        Text(value);
        break;
      case 2: Field(field, 7); Value(value, QZ_DATA_TYPE_ENUM).u.enumVal = static_cast<QZULong32>(Pick(4)); break;
      case 3: Field(field, 32); Value(value, QZ_DATA_TYPE_ENUM).u.enumVal = Pick(2) ? 10 : 20; break;
      case 4:
        Field(field, 3);
        if (Pick(4)) Timestamp(value);
        else Value(value, QZ_DATA_TYPE_KEYWORD).u.keyNum = 2; /* TIMESTAMP */
        break;
      case 5: Field(field, 30); Value(value, QZ_DATA_TYPE_DATE).u.dateVal = 2440588 + 366 + Pick(40000); break;
      case 6: Field(field, 31); Value(value, QZ_DATA_TYPE_TIMEOFDAY).u.timeOfDayVal = Pick(86400); break;
      case 7: {
        Part(field, 0);
        QZValueStruct &v = Value(value, QZ_DATA_TYPE_CURRENCY);
        v.u.currencyVal = Zeroed<QZCurrencyStruct>();
        char amount[32];
        std::snprintf(amount, sizeof amount, "%s%d.%02d", Pick(4) ? "" : "-", Pick(100000), Pick(100));
        v.u.currencyVal->value = Dup(amount);
        static const char *const codes[] = {"EUR", "USD", "JPY"};
        std::snprintf(v.u.currencyVal->currencyCode, sizeof v.u.currencyVal->currencyCode, "%s", codes[Pick(3)]);
        break;
      }
      case 8: Part(field, 1); Decimal(value); break;
      case 9:
        r->operation = QZ_REL_OP_EQUAL;
        Part(field, 2);
        Value(value, QZ_DATA_TYPE_CHAR).u.charVal = Dup("USD");
        break;
      case 10: Part(field, 3); Timestamp(value); break;
      case 11: Part(field, 4, "EUR"); Decimal(value); break;
      case 12: Field(field, 44); Decimal(value); break;
      case 13: Field(field, Pick(2) ? 42 : 43); Real(value); break;
      case 14:
        field->tag = QZ_FVA_STAT_HISTORY;
        field->u.statHistory.enumVal = static_cast<QZULong32>(Pick(4));
        field->u.statHistory.userOrTime = Pick(2) ? QZ_STAT_HISTORY_USER : QZ_STAT_HISTORY_TIME;
        if (field->u.statHistory.userOrTime == QZ_STAT_HISTORY_TIME) Timestamp(value);
        else Value(value, QZ_DATA_TYPE_CHAR).u.charVal = Dup("joe");
        break;
      case 15:
        /* The Status-History field as a whole, a current-screen field. */
        r->operation = QZ_REL_OP_LIKE;
        Field(field, 15);
        Value(value, QZ_DATA_TYPE_CHAR).u.charVal = Dup("%x%");
        break;
      default:
        if (Pick(2)) {
          Field(field, 20, QZ_FVA_FIELD_CURRENT);
          Integer(value);
        } else {
          Field(field, 8);
          if (Pick(2)) Value(value, QZ_DATA_TYPE_KEYWORD).u.keyNum = 1; /* USER */
          else Value(value, QZ_DATA_TYPE_NULL);
        }
    }
  }

  std::mt19937 rng_;
};

/* Reals read back as decimals: both become the decimal text of the same
 * double, so that equal numbers compare equal. */
void NormalizeNumbers(QZFieldValueOrArithStruct *o) {
  if (o->tag == QZ_FVA_ARITH && o->u.arithOp != nullptr) {
    NormalizeNumbers(&o->u.arithOp->operandLeft);
    NormalizeNumbers(&o->u.arithOp->operandRight);
    return;
  }
  if (o->tag != QZ_FVA_VALUE) return;
  QZValueStruct &v = o->u.value;
  double number = 0;
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (v.dataType == QZ_DATA_TYPE_REAL) number = v.u.realVal;
  else if (v.dataType == QZ_DATA_TYPE_DECIMAL && v.u.decimalVal != nullptr) number = strtod_l(v.u.decimalVal, nullptr, c);
  else return;
  if (v.dataType == QZ_DATA_TYPE_DECIMAL) free(v.u.decimalVal);
  char text[64];
  locale_t previous = uselocale(c);
  std::snprintf(text, sizeof text, "%.17g", number);
  uselocale(previous);
  v.dataType = QZ_DATA_TYPE_DECIMAL;
  v.u.decimalVal = Dup(text);
}

void NormalizeNumbers(QZQualifierStruct *q) {
  if (q == nullptr) return;
  switch (q->operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR:
      NormalizeNumbers(q->u.andQual.operandLeft);
      NormalizeNumbers(q->u.andQual.operandRight);
      break;
    case QZ_COND_OP_NOT: NormalizeNumbers(q->u.notQual); break;
    case QZ_COND_OP_REL_OP:
      NormalizeNumbers(&q->u.relOp->operandLeft);
      NormalizeNumbers(&q->u.relOp->operandRight);
      break;
    default: break;
  }
}

class PrintRoundTrip : public ::testing::TestWithParam<std::tuple<RunLocale, const char *>> {
 protected:
  void SetUp() override {
    const RunLocale &l = std::get<0>(GetParam());
    zone_ = std::get<1>(GetParam());
    if (!LocaleFolder::Get().Ready(l.process)) QZ_SKIP_LOCALE("localedef cannot build " << l.process);
    if (std::setlocale(LC_ALL, l.process) == nullptr) QZ_SKIP_LOCALE(l.process << " not loadable");
    const char *tz = std::getenv("TZ");
    savedZone_ = tz != nullptr ? tz : "";
    hadZone_ = tz != nullptr;
    setenv("TZ", zone_, 1);
    tzset();
    locale_ = l.context;
    std::vector<qztest::JField> fields = qztest::StandardFields();
    fields.push_back({42, QZ_DATA_TYPE_REAL, "Ratio", {}, {}});
    fields.push_back({43, QZ_DATA_TYPE_REAL, "Price", {}, {}});
    fields.push_back({44, QZ_DATA_TYPE_DECIMAL, "Amount", {}, {}});
    fields.push_back({45, QZ_DATA_TYPE_ENUM, "Mood", {"it's", "so-so", "NULL", "calm"}, {}});
    local_ = qztest::MakeFields(fields);
    /* Price shows two decimals. */
    QZQueryField *price = const_cast<QZQueryField *>(FindFieldById(local_, 43));
    price->limits.dataType = QZ_DATA_TYPE_REAL;
    price->limits.u.realLimits.precision = 2;
    remote_ = qztest::MakeFields({{536870913, QZ_DATA_TYPE_CHAR, "Query Field", {}, {}},
                                  {20, QZ_DATA_TYPE_INTEGER, "a", {}, {}}});
    scope_ = std::make_unique<qztest::ContextScope>(locale_, zone_);
    std::snprintf(localisation_.locale, sizeof localisation_.locale, "%s", locale_);
    std::snprintf(localisation_.timeZone, sizeof localisation_.timeZone, "%s", zone_);
  }
  void TearDown() override {
    scope_.reset();
    FreeQZQueryFieldList(local_, true);
    FreeQZQueryFieldList(remote_, true);
    std::setlocale(LC_ALL, "C");
    if (hadZone_) setenv("TZ", savedZone_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

  /* `'field' = value` printed in the run's locale and zone into *printed
   * and read back: the compact form of the tree the reader makes, or
   * "refused N" when the print fails with N. */
  std::string PrintedAndReadBack(QZInternalId field, const QZValueStruct &value, std::string *printed) {
    return qztest::PrintedAndReadBack(localisation_, field, value, local_, remote_, locale_, printed);
  }

  const char *locale_ = nullptr;
  const char *zone_ = nullptr;
  std::string savedZone_;
  bool hadZone_ = false;
  std::unique_ptr<qztest::ContextScope> scope_;
  QZLocalizationInfo localisation_{};
  QZQueryFieldList *local_ = nullptr;
  QZQueryFieldList *remote_ = nullptr;
};

TEST_P(PrintRoundTrip, QualificationsReadBackAsTheirTrees) {
  const unsigned seed = RunSeed(63110);
  TreeMaker make(seed);
  for (int i = 0; i < 300; ++i) {
    QZQualifierStruct tree{};
    make.Condition(&tree, 0);
    char *text = nullptr;
    QZULong32 capacity = 0;
    int rc = ShowQZQualifierStructExternal(&localisation_, &tree, &text, &capacity, local_, remote_, true, 0, false);
    NormalizeNumbers(&tree);
    std::string want = qztest::ShowBridgeQualifier(&tree);
    FreeQZQualifierStruct(&tree, QZ_FALSE);
    ASSERT_EQ(rc, 0) << CaseOf(seed, i) << ": " << want;
    QZQualifierStruct back{};
    int offset = 0;
    rc = LoadConstructedQueryQualifier(locale_, text, &back, &offset, local_, remote_, 0);
    NormalizeNumbers(&back);
    std::string got = rc == 0 ? qztest::ShowBridgeQualifier(&back) : "error " + std::to_string(rc) + " at " +
                                                                       std::to_string(offset);
    FreeQZQualifierStruct(&back, QZ_FALSE);
    EXPECT_EQ(got, want) << CaseOf(seed, i) << ", printed: " << text;
    std::free(text);
    if (HasFailure()) break;
  }
}

/* One value of each kind assigned to a field of its type. */
TEST_P(PrintRoundTrip, AssignedValuesReadBackAsThemselves) {
  const unsigned seed = RunSeed(63111);
  std::mt19937 rng(seed);
  for (int i = 0; i < 200; ++i) {
    QZAssignStruct a{};
    a.assignType = QZ_ASSIGN_TYPE_VALUE;
    QZValueStruct &v = a.u.value;
    QZULong32 target = 0;
    switch (rng() % 7) {
      case 0: target = 30; v.dataType = QZ_DATA_TYPE_DATE; v.u.dateVal = static_cast<QZDate>(2440588 + 366 + rng() % 40000); break;
      case 1: target = 31; v.dataType = QZ_DATA_TYPE_TIMEOFDAY; v.u.timeOfDayVal = static_cast<QZTime>(rng() % 86400); break;
      case 2: target = 3; v.dataType = QZ_DATA_TYPE_TIME; v.u.timeVal = static_cast<QZTimestamp>(86400 * 400 + rng() % 2000000000u); break;
      case 3: target = 44; v.dataType = QZ_DATA_TYPE_DECIMAL; v.u.decimalVal = Dup(std::to_string(rng() % 100000) + "." + std::to_string(rng() % 100)); break;
      case 4: target = 42; v.dataType = QZ_DATA_TYPE_REAL; v.u.realVal = std::ldexp(static_cast<double>(rng()), -static_cast<int>(rng() % 40)); break;
      case 5: {
        target = 12;
        v.dataType = QZ_DATA_TYPE_CURRENCY;
        v.u.currencyVal = Zeroed<QZCurrencyStruct>();
        v.u.currencyVal->value = Dup(std::to_string(rng() % 100000) + ".5");
        std::snprintf(v.u.currencyVal->currencyCode, sizeof v.u.currencyVal->currencyCode, "EUR");
        break;
      }
      default: target = 7; v.dataType = QZ_DATA_TYPE_ENUM; v.u.enumVal = rng() % 4; break;
    }
    char *text = nullptr;
    QZULong32 capacity = 0;
    int rc = ShowQZAssignStruct(&a, &text, &capacity, local_, target, false);
    std::string want = qztest::ShowBridgeValue(v);
    if (v.dataType == QZ_DATA_TYPE_REAL) want = "real" + Exact(v.u.realVal);
    FreeQZAssignStruct(&a, QZ_FALSE);
    ASSERT_EQ(rc, 0) << CaseOf(seed, i) << ": " << want;
    QZAssignStruct back{};
    int offset = 0, qualOffset = 0;
    rc = AssignLoadField(locale_, text, nullptr, &back, &offset, &qualOffset, FindFieldById(local_, target), local_,
                         remote_, "F", "S", 0, false, false, false, 0);
    std::string got = rc != 0 ? "error " + std::to_string(rc)
                      : back.assignType != QZ_ASSIGN_TYPE_VALUE ? "type" + std::to_string(back.assignType)
                      : back.u.value.dataType == QZ_DATA_TYPE_REAL ? "real" + Exact(back.u.value.u.realVal)
                                                                     : qztest::ShowBridgeValue(back.u.value);
    FreeQZAssignStruct(&back, QZ_FALSE);
    EXPECT_EQ(got, want) << CaseOf(seed, i) << ", printed: " << text;
    std::free(text);
    if (HasFailure()) break;
  }
}

/* The hour a zone repeats when its clocks go back reads back in the offset
 * it was printed in (01:30 EDT and 01:30 EST of 3 November 2024). */
TEST_P(PrintRoundTrip, TimestampsOfTheRepeatedHourKeepTheirOffset) {
  for (QZTimestamp stamp : {1730611800, 1730615400, 1710054000, 0x7fffffff}) {
    QZValueStruct value;
    std::memset(&value, 0, sizeof value);
    value.dataType = QZ_DATA_TYPE_TIME;
    value.u.timeVal = stamp;
    std::string printed;
    EXPECT_EQ(PrintedAndReadBack(3, value, &printed), "f3 = time" + std::to_string(stamp)) << printed;
  }
}

/* An assigned time of the repeated hour: the second pass reads back as its
 * wall-clock time, the first as its number of seconds, which the reader
 * takes as written. */
TEST_P(PrintRoundTrip, AssignedTimesOfTheRepeatedHour) {
  EXPECT_EQ(FirstOfRepeatedHour(1730611800), std::string(zone_) == "America/New_York");
  for (QZTimestamp stamp : {1730611800, 1730615400}) {
    QZAssignStruct a{};
    a.assignType = QZ_ASSIGN_TYPE_VALUE;
    a.u.value.dataType = QZ_DATA_TYPE_TIME;
    a.u.value.u.timeVal = stamp;
    char *text = nullptr;
    QZULong32 capacity = 0;
    const int rc = ShowQZAssignStruct(&a, &text, &capacity, local_, 3, false);
    std::string got = rc != 0 ? "refused" : "?";
    if (rc == 0) {
      QZAssignStruct back{};
      int offset = 0, qualOffset = 0;
      got = AssignLoadField(locale_, text, nullptr, &back, &offset, &qualOffset, FindFieldById(local_, 3), local_,
                            remote_, "F", "S", 0, false, false, false, 0) == 0
                ? qztest::ShowBridgeValue(back.u.value)
                : "unread";
      FreeQZAssignStruct(&back, QZ_FALSE);
    }
    EXPECT_EQ(got, "time" + std::to_string(stamp))
        << (text != nullptr ? text : "");
    std::free(text);
  }
}

/* Dates of early years keep their year whole (24 is no 2024), across the
 * calendar change of 1582 and before the era. */
TEST_P(PrintRoundTrip, DatesOfEveryCenturyKeepTheirYear) {
  /* 31 December 24, 1 January 100, 4 and 15 October 1582, 31 December
   * 9999, 1 January 1 before the era, the eve of 1970, 1 January 2000
   * and 30 December 2011, which Apia skipped. */
  for (QZDate day : {1730130, 1757583, 2299160, 2299161, 5373484, 1721058, 2440587, 2451545, 2455926}) {
    QZValueStruct value;
    std::memset(&value, 0, sizeof value);
    value.dataType = QZ_DATA_TYPE_DATE;
    value.u.dateVal = day;
    std::string printed;
    /* A date is a day, also one a zone skipped whole. */
    EXPECT_EQ(PrintedAndReadBack(30, value, &printed), "f30 = date" + std::to_string(day)) << printed;
  }
}

/* Assigned dates, times of day and times that the locale's own form does
 * not carry back (early dates, a day the zone skipped, Japanese times of
 * day, midnight and the last second of a day) print in a form that reads
 * back. */
TEST_P(PrintRoundTrip, AssignedValuesOfEveryLocaleReadBack) {
  struct {
    QZULong32 target;
    QZULong32 type;
    long long value;
  } cases[] = {
      {30, QZ_DATA_TYPE_DATE, 1730130},     {30, QZ_DATA_TYPE_DATE, 2440587},     {30, QZ_DATA_TYPE_DATE, 2451545},
      {30, QZ_DATA_TYPE_DATE, 2455926},     {30, QZ_DATA_TYPE_DATE, 1721058},     {31, QZ_DATA_TYPE_TIMEOFDAY, 0},
      {31, QZ_DATA_TYPE_TIMEOFDAY, 52638},  {31, QZ_DATA_TYPE_TIMEOFDAY, 86399}, {3, QZ_DATA_TYPE_TIME, 1},
      {3, QZ_DATA_TYPE_TIME, 1325246400},   {3, QZ_DATA_TYPE_TIME, 284398254},    {3, QZ_DATA_TYPE_TIME, 0x7fffffff},
  };
  for (const auto &c : cases) {
    QZAssignStruct a{};
    a.assignType = QZ_ASSIGN_TYPE_VALUE;
    QZValueStruct &v = a.u.value;
    v.dataType = c.type;
    if (c.type == QZ_DATA_TYPE_DATE) v.u.dateVal = static_cast<QZDate>(c.value);
    else if (c.type == QZ_DATA_TYPE_TIMEOFDAY) v.u.timeOfDayVal = static_cast<QZTime>(c.value);
    else v.u.timeVal = static_cast<QZTimestamp>(c.value);
    const std::string want = qztest::ShowBridgeValue(v);
    char *text = nullptr;
    QZULong32 capacity = 0;
    ASSERT_EQ(ShowQZAssignStruct(&a, &text, &capacity, local_, c.target, false), 0) << want;
    QZAssignStruct back{};
    int offset = 0, qualOffset = 0;
    const int rc = AssignLoadField(locale_, text, nullptr, &back, &offset, &qualOffset, FindFieldById(local_, c.target),
                                   local_, remote_, "F", "S", 0, false, false, false, 0);
    EXPECT_EQ(rc == 0 ? qztest::ShowBridgeValue(back.u.value) : "error " + std::to_string(rc), want) << text;
    FreeQZAssignStruct(&back, QZ_FALSE);
    std::free(text);
  }
}

/* Values whose plain text would read as something else: texts shaped as
 * keywords, NULL, fields or numbers, aliases that are no plain word, a
 * currency code holding a quote, decimals of ten digits beyond 32 bits and
 * reals beyond them. Each reads back as the same type and value. */
TEST_P(PrintRoundTrip, AssignedValuesThatLookLikeOtherWordsReadBack) {
  auto text = [](const char *t) {
    QZValueStruct v{};
    v.dataType = QZ_DATA_TYPE_CHAR;
    v.u.charVal = Dup(t);
    return v;
  };
  auto typed = [](QZULong32 type, long long n) {
    QZValueStruct v{};
    v.dataType = type;
    v.u.intVal = static_cast<QZLong32>(n);
    return v;
  };
  auto decimal = [](const char *d) {
    QZValueStruct v{};
    v.dataType = QZ_DATA_TYPE_DECIMAL;
    v.u.decimalVal = Dup(d);
    return v;
  };
  auto currency = [](const char *amount, const char *code) {
    QZValueStruct v{};
    v.dataType = QZ_DATA_TYPE_CURRENCY;
    v.u.currencyVal = Zeroed<QZCurrencyStruct>();
    v.u.currencyVal->value = Dup(amount);
    std::snprintf(v.u.currencyVal->currencyCode, sizeof v.u.currencyVal->currencyCode, "%s", code);
    return v;
  };
  QZValueStruct real{};
  real.dataType = QZ_DATA_TYPE_REAL;
  real.u.realVal = -2.5e12;
  const std::pair<QZULong32, QZValueStruct> cases[] = {
      {8, text("$USER$")},          {8, text("$NULL$")},           {8, text("$Status$")},
      {8, text("$PROCESS$")},       {8, text("-1420")},            {8, text("it's")},
      {45, typed(QZ_DATA_TYPE_ENUM, 0)}, {45, typed(QZ_DATA_TYPE_ENUM, 1)}, {45, typed(QZ_DATA_TYPE_ENUM, 2)},
      {45, typed(QZ_DATA_TYPE_ENUM, 3)}, {12, currency("21", "\"21")}, {44, decimal("2147483648")},
      {44, decimal("2999999999")},  {44, decimal("06")},            {42, real},
  };
  for (const auto &c : cases) {
    QZAssignStruct a{};
    a.assignType = QZ_ASSIGN_TYPE_VALUE;
    a.u.value = c.second;
    const std::string want =
        c.second.dataType == QZ_DATA_TYPE_REAL ? "real" + Exact(c.second.u.realVal) : qztest::ShowBridgeValue(c.second);
    char *printed = nullptr;
    QZULong32 capacity = 0;
    const int rc = ShowQZAssignStruct(&a, &printed, &capacity, local_, c.first, false);
    FreeQZAssignStruct(&a, QZ_FALSE);
    ASSERT_EQ(rc, 0) << want;
    QZAssignStruct back{};
    int offset = 0, qualOffset = 0;
    const int read = AssignLoadField(locale_, printed, nullptr, &back, &offset, &qualOffset,
                                     FindFieldById(local_, c.first), local_, remote_, "F", "S", 0, false, false, false, 0);
    const std::string got = read != 0 ? "error " + std::to_string(read)
                            : back.assignType != QZ_ASSIGN_TYPE_VALUE ? "type" + std::to_string(back.assignType)
                            : back.u.value.dataType == QZ_DATA_TYPE_REAL ? "real" + Exact(back.u.value.u.realVal)
                                                                           : qztest::ShowBridgeValue(back.u.value);
    EXPECT_EQ(got, want) << "printed: " << printed;
    FreeQZAssignStruct(&back, QZ_FALSE);
    std::free(printed);
  }
}

/* In a qualification: the time 0 reads back as a time, decimals of ten
 * digits beyond 32 bits as decimals, a negative literal as the negation
 * the reader makes of its minus; an IN comparison has no text and is
 * refused with a message of its own. */
TEST_P(PrintRoundTrip, QualificationValuesReadBackOrAreRefused) {
  QZValueStruct value{};
  std::string printed;
  value.dataType = QZ_DATA_TYPE_TIME;
  value.u.timeVal = 0;
  EXPECT_EQ(PrintedAndReadBack(3, value, &printed), "f3 = time0") << printed;
  value.dataType = QZ_DATA_TYPE_DECIMAL;
  for (const char *digits : {"2147483648", "2999999999", "12"}) {
    value.u.decimalVal = Dup(digits);
    EXPECT_EQ(PrintedAndReadBack(44, value, &printed), "f44 = dec" + std::string(digits) + ".0") << printed;
  }
  value.u.decimalVal = Dup("-12.5");
  EXPECT_EQ(PrintedAndReadBack(44, value, &printed), "f44 = neg(dec12.5)") << printed;
  /* Beside a currency field a negative amount goes as a currency text. */
  value.u.decimalVal = Dup("-12.5");
  EXPECT_EQ(PrintedAndReadBack(12, value, &printed), "cur12.0 = dec-12.5") << printed;
  value.dataType = QZ_DATA_TYPE_REAL;
  value.u.realVal = -2.5e12;
  EXPECT_EQ(PrintedAndReadBack(42, value, &printed), "f42 = neg(dec2500000000000.0)") << printed;
  value.dataType = QZ_DATA_TYPE_INTEGER;
  value.u.intVal = -5;
  EXPECT_EQ(PrintedAndReadBack(20, value, &printed), "f20 = neg(5)") << printed;

  /* A text the comparison would convert has no quoted form that reads
   * back as a text: refused, as is a decimal of digits alone beside a
   * currency's date. */
  value.dataType = QZ_DATA_TYPE_CHAR;
  value.u.charVal = Dup("2");
  EXPECT_EQ(PrintedAndReadBack(3, value, &printed), "refused " + std::to_string(kErrUnprintableText)) << printed;
  value.u.charVal = Dup("soon");
  EXPECT_EQ(PrintedAndReadBack(3, value, &printed), "f3 = \"soon\"") << printed;
  /* A keyword reference prints by name; one whose name runs into a
   * "-26$" would read back as two keywords. */
  value.u.charVal = Dup("$-5$-26$");
  EXPECT_EQ(PrintedAndReadBack(8, value, &printed), "refused " + std::to_string(kErrUnprintableText)) << printed;

  QZQualifierStruct in{};
  in.operation = QZ_COND_OP_REL_OP;
  in.u.relOp = Zeroed<QZRelOpStruct>();
  in.u.relOp->operation = QZ_REL_OP_IN;
  in.u.relOp->operandLeft.tag = QZ_FVA_FIELD;
  in.u.relOp->operandLeft.u.fieldId = 20;
  in.u.relOp->operandRight.tag = QZ_FVA_VALUE;
  in.u.relOp->operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  in.u.relOp->operandRight.u.value.u.intVal = 5;
  char *text = nullptr;
  QZULong32 capacity = 0;
  EXPECT_EQ(ShowQZQualifierStructExternal(&localisation_, &in, &text, &capacity, local_, remote_, true, 0, false),
            kErrUnprintableIn)
      << (text != nullptr ? text : "");
  std::free(text);
  FreeQZQualifierStruct(&in, QZ_FALSE);
}

INSTANTIATE_TEST_SUITE_P(LocalesAndZones, PrintRoundTrip,
                         ::testing::ValuesIn(LocaleZonePairs()),
                         [](const auto &info) { return qztest::PairName(info.param); });

}  // namespace
