/*
 * The former decimal arithmetic, kept as the benchmark's reference: working
 * numbers as digit strings, one digit per character, the sum and product
 * cell by cell with "% 10", the quotient by repeated subtraction of whole
 * digit strings. Texts in, a malloc'd text out, as the kit's routines.
 * Only valid operands are given to it.
 */
#ifndef QZ_BENCH_DIGIT_STRING_REFERENCE_H
#define QZ_BENCH_DIGIT_STRING_REFERENCE_H

#include <algorithm>
#include <cstring>
#include <string>

namespace digit_string {

struct Parts {
  std::string integer, fraction;
};

inline Parts Split(const std::string &text) {
  std::size_t dot = text.find('.');
  if (dot == std::string::npos) return {text, std::string()};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

inline void LineUp(const std::string &a, const std::string &b, std::string &da, std::string &db,
                   std::size_t &fraction) {
  Parts pa = Split(a), pb = Split(b);
  fraction = std::max(pa.fraction.size(), pb.fraction.size());
  std::size_t integer = std::max(pa.integer.size(), pb.integer.size());
  pa.fraction.resize(fraction, '0');
  pb.fraction.resize(fraction, '0');
  da = std::string(integer - pa.integer.size(), '0') + pa.integer + pa.fraction;
  db = std::string(integer - pb.integer.size(), '0') + pb.integer + pb.fraction;
}

inline void SubtractInPlace(std::string &a, const std::string &b) {
  int borrow = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    int diff = (a[i] - '0') - (b[i] - '0') - borrow;
    borrow = diff < 0 ? 1 : 0;
    a[i] = static_cast<char>('0' + diff + 10 * borrow);
  }
}

inline std::string PutPoint(std::string digits, std::size_t fraction) {
  if (digits.size() < fraction) digits.insert(0, fraction - digits.size(), '0');
  std::size_t integer = digits.size() - fraction;
  std::size_t zeros = 0;
  while (zeros < integer && digits[zeros] == '0') ++zeros;
  return digits.substr(zeros, integer - zeros) + "." + digits.substr(integer);
}

inline int Compare(const std::string &a, const std::string &b) {
  std::string da, db;
  std::size_t fraction = 0;
  LineUp(a, b, da, db, fraction);
  return da.compare(db);
}

inline std::string Add(const std::string &a, const std::string &b) {
  std::string da, db;
  std::size_t fraction = 0;
  LineUp(a, b, da, db, fraction);
  std::string out(da.size() + 1, '0');
  int carry = 0;
  for (std::size_t i = da.size(); i-- > 0;) {
    int sum = (da[i] - '0') + (db[i] - '0') + carry;
    out[i + 1] = static_cast<char>('0' + sum % 10);
    carry = sum / 10;
  }
  out[0] = static_cast<char>('0' + carry);
  return PutPoint(out, fraction);
}

inline std::string Subtract(const std::string &a, const std::string &b) {
  if (Compare(a, b) < 0) return "-" + Subtract(b, a);
  std::string da, db;
  std::size_t fraction = 0;
  LineUp(a, b, da, db, fraction);
  SubtractInPlace(da, db);
  return PutPoint(da, fraction);
}

inline std::string Digits(const std::string &text) {
  std::string out;
  for (char c : text)
    if (c != '.') out += c;
  return out;
}

inline std::string Times(const std::string &a, const std::string &b) {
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

inline std::string Divide(int fractionDigits, const std::string &a, const std::string &b) {
  Parts pa = Split(a), pb = Split(b);
  std::string numerator =
      pa.integer + pa.fraction + std::string(pb.fraction.size() + static_cast<std::size_t>(fractionDigits), '0');
  std::string divisor = pb.integer + pb.fraction + std::string(pa.fraction.size(), '0');
  divisor = divisor.substr(divisor.find_first_not_of('0'));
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

struct Working {
  std::string digits;
  bool negative = false;
};

inline Working ToWorking(const char *text) {
  Working w;
  std::string s = text;
  if (!s.empty() && s[0] == '-') {
    w.negative = true;
    s.erase(0, 1);
  }
  if (!s.empty() && s[0] == '.') s.insert(0, "0");
  if (s.find('.') == std::string::npos) s += ".00";
  s.erase(0, s.find_first_not_of('0'));
  while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  w.digits = std::move(s);
  return w;
}

inline std::string Signed(bool negative, std::string text) { return negative ? "-" + text : text; }

enum Op { kAdd, kMultiply, kDivide };

/* a op b from texts to a malloc'd text. */
inline char *Apply(Op op, const char *a, const char *b) {
  Working x = ToWorking(a), y = ToWorking(b);
  std::string out;
  if (op == kAdd) {
    out = x.negative == y.negative ? Signed(x.negative, Add(x.digits, y.digits))
          : x.negative             ? Subtract(y.digits, x.digits)
                                   : Subtract(x.digits, y.digits);
  } else if (op == kMultiply) {
    out = Signed(x.negative != y.negative, Times(x.digits, y.digits));
  } else {
    out = Signed(x.negative != y.negative, Divide(29, x.digits, y.digits));
  }
  if (out[0] == '-' && out.find_first_not_of("0.", 1) == std::string::npos) out.erase(0, 1);
  return strdup(out.c_str());
}

}  // namespace digit_string

#endif
