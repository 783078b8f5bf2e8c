/*
 * Digit-by-digit arithmetic on working numbers. Both operands are lined up
 * on their "." (missing digits count as 0), worked as whole digit strings
 * and the "." is put back; leading integer zeros are dropped, so 0.5
 * comes back as ".5".
 */
#include "bcd.h"

#include <algorithm>
#include <cstddef>

namespace qz::jni {

namespace {

struct Parts {
  std::string integer;
  std::string fraction;
};

Parts Split(const std::string &text) {
  std::size_t dot = text.find('.');
  if (dot == std::string::npos) return {text, std::string()};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

/* The two operands as digit strings of one length, the "." taken out at
 * the same place; `fraction` is the common fraction length. */
void LineUp(const std::string &a, const std::string &b, std::string &da, std::string &db,
            std::size_t &fraction) {
  Parts pa = Split(a), pb = Split(b);
  fraction = std::max(pa.fraction.size(), pb.fraction.size());
  std::size_t integer = std::max(pa.integer.size(), pb.integer.size());
  pa.fraction.resize(fraction, '0');
  pb.fraction.resize(fraction, '0');
  da = std::string(integer - pa.integer.size(), '0') + pa.integer + pa.fraction;
  db = std::string(integer - pb.integer.size(), '0') + pb.integer + pb.fraction;
}

/* Digit strings of equal length: a + b (one digit longer). */
std::string AddDigits(const std::string &a, const std::string &b) {
  std::string out(a.size() + 1, '0');
  int carry = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    int sum = (a[i] - '0') + (b[i] - '0') + carry;
    out[i + 1] = static_cast<char>('0' + sum % 10);
    carry = sum / 10;
  }
  out[0] = static_cast<char>('0' + carry);
  return out;
}

/* Digit strings of equal length with a >= b: a -= b. */
void SubtractInPlace(std::string &a, const std::string &b) {
  int borrow = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    int diff = (a[i] - '0') - (b[i] - '0') - borrow;
    borrow = diff < 0 ? 1 : 0;
    a[i] = static_cast<char>('0' + diff + 10 * borrow);
  }
}

/* Digit strings of equal length with a >= b: a - b. */
std::string SubtractDigits(std::string a, const std::string &b) {
  SubtractInPlace(a, b);
  return a;
}

/* A digit string with its last `fraction` digits after a "."; leading
 * zeros of the integer part are dropped. */
std::string PutPoint(std::string digits, std::size_t fraction) {
  if (digits.size() < fraction) digits.insert(0, fraction - digits.size(), '0');
  std::size_t integer = digits.size() - fraction;
  std::size_t zeros = 0;
  while (zeros < integer && digits[zeros] == '0') ++zeros;
  return digits.substr(zeros, integer - zeros) + "." + digits.substr(integer);
}

std::string Digits(const std::string &text) {
  std::string out;
  for (char c : text)
    if (c != '.') out += c;
  return out;
}

}  // namespace

int BCDCompareValues(const std::string &a, const std::string &b) {
  std::string da, db;
  std::size_t fraction = 0;
  LineUp(a, b, da, db, fraction);
  int c = da.compare(db);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::string BCDAdd(const std::string &a, const std::string &b) {
  std::string da, db;
  std::size_t fraction = 0;
  LineUp(a, b, da, db, fraction);
  return PutPoint(AddDigits(da, db), fraction);
}

std::string BCDSubtract(const std::string &a, const std::string &b) {
  if (BCDCompareValues(a, b) < 0) return "-" + BCDSubtract(b, a);
  std::string da, db;
  std::size_t fraction = 0;
  LineUp(a, b, da, db, fraction);
  return PutPoint(SubtractDigits(da, db), fraction);
}

std::string BCDTimes(const std::string &a, const std::string &b) {
  std::string da = Digits(a), db = Digits(b);
  std::size_t fraction = Split(a).fraction.size() + Split(b).fraction.size();
  std::string product(da.size() + db.size(), '0');
  for (std::size_t i = da.size(); i-- > 0;) {
    int carry = 0;
    int d = da[i] - '0';
    for (std::size_t j = db.size(); j-- > 0;) {
      int cell = (product[i + j + 1] - '0') + d * (db[j] - '0') + carry;
      product[i + j + 1] = static_cast<char>('0' + cell % 10);
      carry = cell / 10;
    }
    product[i] = static_cast<char>(product[i] + carry);
  }
  return PutPoint(product, fraction);
}

std::string BCDDivide(int fractionDigits, const std::string &a, const std::string &b) {
  /* a/b = (A * 10^fb) / (B * 10^fa) for the digit strings A and B; the
   * numerator gets `fractionDigits` more zeros so that the whole quotient
   * carries them. */
  Parts pa = Split(a), pb = Split(b);
  std::string numerator = pa.integer + pa.fraction +
                          std::string(pb.fraction.size() + static_cast<std::size_t>(fractionDigits), '0');
  std::string divisor = pb.integer + pb.fraction + std::string(pa.fraction.size(), '0');
  std::size_t lead = divisor.find_first_not_of('0');
  if (lead == std::string::npos) return std::string();
  divisor = divisor.substr(lead);
  /* Long division: the remainder stays below the divisor, so one digit
   * more than the divisor's always holds it, and texts of one width
   * compare as numbers. */
  const std::string padded = "0" + divisor;
  std::string remainder(padded.size(), '0');
  std::string quotient;
  quotient.reserve(numerator.size());
  for (char digit : numerator) {
    remainder.erase(0, 1);
    remainder.push_back(digit);
    int q = 0;
    while (remainder.compare(padded) >= 0) {
      SubtractInPlace(remainder, padded);
      ++q;
    }
    quotient.push_back(static_cast<char>('0' + q));
  }
  return PutPoint(quotient, static_cast<std::size_t>(fractionDigits));
}

void BCDFixNegZero(std::string &text) {
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
    text.erase(0, 1);
}

}  // namespace qz::jni
