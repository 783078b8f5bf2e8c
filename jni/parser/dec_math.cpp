/*
 * Decimal arithmetic on digit texts. Each operand becomes a working number
 * (no sign, no leading zeros, a "." and at least one fraction digit: 5 is
 * "5.0", 0.50 is ".5", 0 is ".0"; "5." keeps none) with a separate sign
 * flag; the unsigned routines of bcd.cpp do the work on machine words and
 * the sign is put back. A result that is zero never carries a sign, so -0
 * and 0 are one number here, and a result without any digit is "0".
 */
#include "dec_math.h"

#include <charconv>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/qz_alloc.h"
#include "bcd.h"
#include "parser_messages.h"

namespace qz::jni {

namespace {

char *gSeparator = nullptr;

/* An optional "-", then digits and at most one "."; not "." alone. */
bool ValidText(const char *text) {
  if (text == nullptr) return false;
  const char *p = text;
  if (*p == '-') ++p;
  auto digitRun = [&p] {
    const char *start = p;
    while (static_cast<unsigned char>(*p - '0') < 10) ++p;
    return p != start;
  };
  bool before = digitRun();
  if (*p == '\0') return true;
  if (*p != '.') return false;
  ++p;
  bool after = digitRun();
  return *p == '\0' && (before || after);
}

bool IsDecimal(const QZValueStruct *v) {
  return v != nullptr && v->dataType == QZ_DATA_TYPE_DECIMAL && ValidText(v->u.decimalVal);
}

struct Working {
  BCDNumber number; /* the unsigned working number */
  bool negative = false;
  bool zero = false;
};

/* A valid decimal text as a working number and its sign. */
void ToWorking(const char *text, Working &w) {
  w.negative = *text == '-';
  if (w.negative) ++text;
  BCDFromText(text, std::strlen(text), w.number);
  w.zero = w.number.IsZero();
}

/* The result value owning `text` (null: no memory). */
int Store(char *text, QZValueStruct *result) {
  if (text == nullptr) return kErrNoMemory;
  result->u.decimalVal = text;
  result->dataType = QZ_DATA_TYPE_DECIMAL;
  return 0;
}

/* A text result: a negative zero loses its sign; a text without a digit
 * (what "0." cut to nothing would give) is "0". */
int Store(std::string text, QZValueStruct *result) {
  if (text.find_first_of("0123456789") == std::string::npos) text = "0";
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  BCDFixNegZero(buffer.data(), buffer.size());
  return Store(qz::Strdup(buffer.data()), result);
}

/* Runs `work` on the working numbers of both operands and stores the text
 * it makes; 8735 before anything is computed when an operand is no valid
 * decimal. */
template <class Work>
int Binary(const QZValueStruct *a, const QZValueStruct *b, QZValueStruct *result, Work work) {
  if (result == nullptr) return kErrBadDecimal;
  bool valid = IsDecimal(a) && IsDecimal(b);
  try {
    Working wa, wb;
    if (valid) {
      ToWorking(a->u.decimalVal, wa);
      ToWorking(b->u.decimalVal, wb);
    }
    result->dataType = QZ_DATA_TYPE_NULL;
    if (!valid) return kErrBadDecimal;
    char *text = nullptr;
    int status = work(wa, wb, text);
    if (status != 0) return status;
    return Store(text, result);
  } catch (const std::bad_alloc &) {
    result->dataType = QZ_DATA_TYPE_NULL;
    return kErrNoMemory;
  }
}

/* The same for one operand and a text result built from its text. */
template <class Work>
int Unary(const QZValueStruct *a, QZValueStruct *result, Work work) {
  if (result == nullptr) return kErrBadDecimal;
  bool valid = IsDecimal(a);
  try {
    std::string text = valid ? a->u.decimalVal : "";
    result->dataType = QZ_DATA_TYPE_NULL;
    if (!valid) return kErrBadDecimal;
    std::string out = work(text);
    return Store(std::move(out), result);
  } catch (const std::bad_alloc &) {
    result->dataType = QZ_DATA_TYPE_NULL;
    return kErrNoMemory;
  }
}

std::string Signed(bool negative, std::string text) { return negative ? "-" + text : text; }

/* a + b, or a - b when `subtract`: the signs decide between the sum and the
 * difference of the unsigned numbers. */
char *SumText(const Working &a, const Working &b, bool subtract) {
  const bool bNegative = b.negative != subtract;
  if (!subtract && a.zero && !b.negative) return BCDToText(b.number, false, false);
  if (!subtract && b.zero && !a.negative) return BCDToText(a.number, false, false);
  BCDNumber out;
  if (a.negative == bNegative) {
    BCDAdd(out, a.number, b.number);
    return BCDToText(out, a.negative, false);
  }
  /* |a| - |b| for a not negative, |b| - |a| for a negative. */
  bool below = a.negative ? BCDSubtract(out, b.number, a.number) : BCDSubtract(out, a.number, b.number);
  return BCDToText(out, below, false);
}

/* `text` cut after `precision` fraction digits; precision 0 keeps the ".". */
std::string CutFraction(std::string text, int precision) {
  std::size_t dot = text.find('.');
  if (dot != std::string::npos && text.size() > dot + 1 + static_cast<std::size_t>(precision))
    text.resize(dot + 1 + static_cast<std::size_t>(precision));
  return text;
}

/* |text| + 0.5 * 10^-precision, cut to `precision` fraction digits (no "."
 * for 0), with the sign put back. */
std::string RoundText(const std::string &text, int precision) {
  if (precision < 0) precision = 0;
  Working w;
  ToWorking(text.c_str(), w);
  BCDNumber half, sum;
  half.limbs.push_back(5);
  half.scale = precision + 1;
  BCDAdd(sum, w.number, half);
  BCDRescale(sum, precision);
  std::unique_ptr<char, decltype(&std::free)> out(BCDToText(sum, w.negative, true), &std::free);
  if (out == nullptr) throw std::bad_alloc();
  return out.get();
}

/* A digit text with its "." moved `exponent` places (to the right when
 * positive), leading integer zeros dropped. */
std::string ShiftPoint(const std::string &mantissa, long exponent) {
  bool negative = !mantissa.empty() && mantissa[0] == '-';
  std::string s = negative ? mantissa.substr(1) : mantissa;
  std::size_t dot = s.find('.');
  std::string integer = dot == std::string::npos ? s : s.substr(0, dot);
  std::string digits = integer + (dot == std::string::npos ? "" : s.substr(dot + 1));
  long point = static_cast<long>(integer.size()) + exponent;
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  if (static_cast<std::size_t>(point) > digits.size()) digits.resize(static_cast<std::size_t>(point), '0');
  std::string out = digits.substr(0, static_cast<std::size_t>(point));
  std::size_t lead = out.find_first_not_of('0');
  out = lead == std::string::npos ? "0" : out.substr(lead);
  std::string fraction = digits.substr(static_cast<std::size_t>(point));
  if (!fraction.empty()) out += "." + fraction;
  return Signed(negative, out);
}

/* Exponents beyond this are refused rather than written out in digits. */
constexpr long kMaxExponent = 400;

/* A character text (the kept separator or "." as separator, an optional
 * exponent) into a decimal text; false when it is none. */
bool CharToDecimalText(const char *text, std::string &out) {
  std::string s = text;
  if (gSeparator != nullptr && std::strcmp(gSeparator, ".") != 0) {
    std::size_t at = s.find(gSeparator);
    if (at != std::string::npos) s.replace(at, std::strlen(gSeparator), ".");
  }
  std::size_t e = s.find_first_of("eE");
  long exponent = 0;
  if (e != std::string::npos) {
    const char *first = s.c_str() + e + 1;
    const char *last = s.c_str() + s.size();
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, exponent);
    if (ec != std::errc() || end != last || first == last || exponent > kMaxExponent ||
        exponent < -kMaxExponent)
      return false;
    s.resize(e);
  }
  if (!ValidText(s.c_str()) || s.empty() || s == "-") return false;
  out = e == std::string::npos ? s : ShiftPoint(s, exponent);
  return true;
}

bool IsIntegerLike(QZULong32 type) {
  return type == QZ_DATA_TYPE_INTEGER || type == QZ_DATA_TYPE_ENUM || type == QZ_DATA_TYPE_TIME ||
         type == QZ_DATA_TYPE_DATE || type == QZ_DATA_TYPE_TIMEOFDAY;
}

/* A decimal text read in C notation; 0 when unreadable. A number beyond
 * the range of a double is clamped to the largest one of its sign, and one
 * too small for it is 0. */
double ReadC(const char *text) {
  double value = 0;
  const char *last = text + std::strlen(text);
  std::errc ec = std::from_chars(text, last, value).ec;
  if (ec == std::errc::result_out_of_range) {
    const char *digit = text + std::strspn(text, "-0");
    bool large = *digit >= '1' && *digit <= '9';
    double magnitude = large ? DBL_MAX : 0.0;
    return *text == '-' ? -magnitude : magnitude;
  }
  return ec == std::errc() ? value : 0;
}

int DecimalToOther(const char *text, QZValueStruct *to) {
  if (IsIntegerLike(to->dataType)) {
    double value = ReadC(text);
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    long whole = static_cast<long>(value);
    switch (to->dataType) {
      case QZ_DATA_TYPE_INTEGER: to->u.intVal = static_cast<QZLong32>(whole); break;
      case QZ_DATA_TYPE_ENUM: to->u.enumVal = static_cast<QZULong32>(whole); break;
      case QZ_DATA_TYPE_TIME: to->u.timeVal = static_cast<QZTimestamp>(whole); break;
      case QZ_DATA_TYPE_DATE: to->u.dateVal = static_cast<QZDate>(whole); break;
      default: to->u.timeOfDayVal = static_cast<QZTime>(whole); break;
    }
    return 0;
  }
  if (to->dataType == QZ_DATA_TYPE_REAL) {
    to->u.realVal = ReadC(text);
    return 0;
  }
  if (to->dataType == QZ_DATA_TYPE_CHAR) {
    char *copy = qz::Strdup(text);
    if (copy == nullptr) return kErrNoMemory;
    to->u.charVal = copy;
    return 0;
  }
  return kErrBadDecimal;
}

int OtherToDecimal(const QZValueStruct *from, QZValueStruct *to) {
  std::string text;
  switch (from->dataType) {
    case QZ_DATA_TYPE_INTEGER: text = std::to_string(from->u.intVal); break;
    case QZ_DATA_TYPE_ENUM: text = std::to_string(from->u.enumVal); break;
    case QZ_DATA_TYPE_TIME: text = std::to_string(from->u.timeVal); break;
    case QZ_DATA_TYPE_DATE: text = std::to_string(from->u.dateVal); break;
    case QZ_DATA_TYPE_TIMEOFDAY: text = std::to_string(from->u.timeOfDayVal); break;
    case QZ_DATA_TYPE_REAL: {
      char buffer[64];
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, from->u.realVal,
                                     std::chars_format::general, 17);
      if (ec != std::errc()) return kErrBadDecimal;
      *end = '\0';
      if (!CharToDecimalText(buffer, text)) return kErrBadDecimal; /* nan, inf */
      break;
    }
    case QZ_DATA_TYPE_CHAR:
      if (from->u.charVal == nullptr || !CharToDecimalText(from->u.charVal, text))
        return kErrBadDecimal;
      break;
    default: return kErrBadDecimal;
  }
  char *copy = qz::Strdup(text.c_str());
  if (copy == nullptr) return kErrNoMemory;
  to->u.decimalVal = copy;
  return 0;
}

}  // namespace

int QZDecMathInitialization(const char *separator) {
  std::free(gSeparator);
  gSeparator = nullptr;
  if (separator == nullptr || *separator == '\0') return 0;
  gSeparator = qz::Strdup(separator);
  return gSeparator == nullptr ? kErrNoMemory : 0;
}

const char *QZDecMathGetDecimalSeparator() { return gSeparator; }

int QZDecMathValidate(const QZValueStruct *value) { return IsDecimal(value) ? 0 : kErrBadDecimal; }

int QZDecMathAdd(const QZValueStruct *a, const QZValueStruct *b, QZValueStruct *result) {
  return Binary(a, b, result, [](const Working &x, const Working &y, char *&out) {
    out = SumText(x, y, false);
    return 0;
  });
}

int QZDecMathSubtract(const QZValueStruct *a, const QZValueStruct *b, QZValueStruct *result) {
  return Binary(a, b, result, [](const Working &x, const Working &y, char *&out) {
    out = SumText(x, y, true);
    return 0;
  });
}

int QZDecMathMultiply(const QZValueStruct *a, const QZValueStruct *b, QZValueStruct *result) {
  return Binary(a, b, result, [](const Working &x, const Working &y, char *&out) {
    BCDNumber product;
    BCDTimes(product, x.number, y.number);
    out = BCDToText(product, x.negative != y.negative, false);
    return 0;
  });
}

int QZDecMathDivide(const QZValueStruct *a, const QZValueStruct *b, QZValueStruct *result) {
  /* The divisor is looked at before the dividend: 0 / 0 is no number. */
  return Binary(a, b, result, [](const Working &x, const Working &y, char *&out) {
    if (y.zero) return kErrDivideByZero;
    if (x.zero) {
      out = BCDToText(x.number, false, false);
      return 0;
    }
    BCDNumber quotient;
    BCDDivide(quotient, kDivideFractionDigits, x.number, y.number);
    out = BCDToText(quotient, x.negative != y.negative, false);
    return 0;
  });
}

int QZDecMathCompare(const QZValueStruct *a, const QZValueStruct *b) {
  if (!IsDecimal(a) || !IsDecimal(b)) return 0;
  try {
    Working x, y;
    ToWorking(a->u.decimalVal, x);
    ToWorking(b->u.decimalVal, y);
    if (x.zero && y.zero) return 0;
    if (x.negative != y.negative && !(x.zero || y.zero)) return x.negative ? -1 : 1;
    if (x.zero) return y.negative ? 1 : -1;
    if (y.zero) return x.negative ? -1 : 1;
    return x.negative ? BCDCompareValues(y.number, x.number) : BCDCompareValues(x.number, y.number);
  } catch (const std::bad_alloc &) {
    return 0;
  }
}

int QZDecMathNegate(const QZValueStruct *a, QZValueStruct *result) {
  if (result == nullptr || !IsDecimal(a)) {
    if (result != nullptr) result->dataType = QZ_DATA_TYPE_NULL;
    return kErrBadDecimal;
  }
  const char *text = a->u.decimalVal;
  std::size_t length = std::strlen(text);
  char *copy = static_cast<char *>(qz::Malloc(length + 2));
  result->dataType = QZ_DATA_TYPE_NULL;
  if (copy == nullptr) return kErrNoMemory;
  if (text[0] == '-') {
    std::memcpy(copy, text + 1, length);
  } else {
    copy[0] = '-';
    std::memcpy(copy + 1, text, length + 1);
  }
  result->u.decimalVal = copy;
  result->dataType = QZ_DATA_TYPE_DECIMAL;
  return 0;
}

int QZDecMathRound(const QZValueStruct *a, int precision, QZValueStruct *result) {
  return Unary(a, result, [precision](const std::string &text) { return RoundText(text, precision); });
}

int QZDecMathTruncate(const QZValueStruct *a, int precision, QZValueStruct *result) {
  return Unary(a, result, [precision](const std::string &text) {
    return CutFraction(text, precision < 0 ? 0 : precision);
  });
}

int QZDecMathGetPrecision(const QZValueStruct *a, int *count) {
  if (count == nullptr || !IsDecimal(a)) return kErrBadDecimal;
  const char *dot = std::strchr(a->u.decimalVal, '.');
  *count = dot == nullptr ? 0 : static_cast<int>(std::strlen(dot + 1));
  return 0;
}

int QZDecMathNormalize(const QZValueStruct *a, int maxDigits, int maxFraction,
                       QZValueStruct *result) {
  return Unary(a, result, [maxDigits, maxFraction](const std::string &text) {
    bool negative = !text.empty() && text[0] == '-';
    std::string s = text.substr(negative ? 1 : 0);
    s.erase(0, s.find_first_not_of('0') == std::string::npos ? s.size() : s.find_first_not_of('0'));
    if (s.empty() || s == ".") s = "0";
    std::size_t dot = s.find('.');
    int integer = static_cast<int>(dot == std::string::npos ? s.size() : dot);
    int fraction = dot == std::string::npos ? 0 : static_cast<int>(s.size() - dot - 1);
    s = Signed(negative, s);
    if (fraction > maxFraction || integer + fraction > maxDigits) {
      int room = maxDigits - integer < 0 ? 0 : maxDigits - integer;
      s = RoundText(s, maxFraction < room ? maxFraction : room);
    }
    return s;
  });
}

int QZDecMathConvert(const QZValueStruct *from, QZValueStruct *to) {
  if (from == nullptr || to == nullptr) return kErrBadDecimal;
  bool fromDecimal = from->dataType == QZ_DATA_TYPE_DECIMAL;
  bool toDecimal = to->dataType == QZ_DATA_TYPE_DECIMAL;
  if (!fromDecimal && !toDecimal) return 0;
  try {
    if (fromDecimal) {
      if (!ValidText(from->u.decimalVal)) return kErrBadDecimal;
      if (!toDecimal) return DecimalToOther(from->u.decimalVal, to);
      char *copy = qz::Strdup(from->u.decimalVal);
      if (copy == nullptr) return kErrNoMemory;
      to->u.decimalVal = copy;
      return 0;
    }
    return OtherToDecimal(from, to);
  } catch (const std::bad_alloc &) {
    return kErrNoMemory;
  }
}

}  // namespace qz::jni
