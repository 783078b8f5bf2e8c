/*
 * Working numbers in base 10^9 limbs. A sum or difference lines both
 * operands up on the larger scale; a product is the schoolbook one with
 * 64-bit column sums, carried every sixteen rows; a quotient is the long
 * division of Knuth's algorithm D on whole limbs (a short division for a
 * one-limb divisor). Texts are read and written a limb at a time.
 */
#include "bcd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/qz_alloc.h"
#include "parser_messages.h"

namespace qz::jni {

namespace {

using Limbs = std::vector<std::uint32_t>;

constexpr std::uint32_t kBase = 1000000000u;
constexpr int kBaseDigits = 9;
constexpr std::uint32_t kPow10[kBaseDigits + 1] = {1,      10,      100,      1000,      10000,
                                                   100000, 1000000, 10000000, 100000000, 1000000000};
/* Rows of a product added before their column sums are carried: sixteen
 * products below 10^18 and a carried limb stay below 2^64. */
constexpr int kRowsPerCarry = 16;

void Trim(Limbs &limbs) {
  while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
}

/* limbs * 10^digits. */
void ShiftUp(Limbs &limbs, int digits) {
  if (limbs.empty() || digits <= 0) return;
  limbs.insert(limbs.begin(), static_cast<std::size_t>(digits / kBaseDigits), 0u);
  std::uint32_t factor = kPow10[digits % kBaseDigits];
  if (factor == 1) return;
  std::uint64_t carry = 0;
  for (std::uint32_t &limb : limbs) {
    std::uint64_t t = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(t % kBase);
    carry = t / kBase;
  }
  if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
}

/* limbs / divisor (below 10^9), truncated. */
void DivideSmall(Limbs &limbs, std::uint32_t divisor) {
  std::uint64_t rest = 0;
  for (std::size_t i = limbs.size(); i-- > 0;) {
    std::uint64_t t = rest * kBase + limbs[i];
    limbs[i] = static_cast<std::uint32_t>(t / divisor);
    rest = t % divisor;
  }
  Trim(limbs);
}

/* limbs / 10^digits, truncated. */
void ShiftDown(Limbs &limbs, int digits) {
  if (digits <= 0) return;
  std::size_t whole = static_cast<std::size_t>(digits / kBaseDigits);
  if (whole >= limbs.size()) {
    limbs.clear();
    return;
  }
  limbs.erase(limbs.begin(), limbs.begin() + static_cast<std::ptrdiff_t>(whole));
  if (digits % kBaseDigits != 0) DivideSmall(limbs, kPow10[digits % kBaseDigits]);
}

int CompareLimbs(const Limbs &a, const Limbs &b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

/* out = a + b (out may be a). */
void AddLimbs(Limbs &out, const Limbs &a, const Limbs &b) {
  const Limbs &longer = a.size() >= b.size() ? a : b;
  const Limbs &shorter = a.size() >= b.size() ? b : a;
  out.resize(longer.size());
  std::uint32_t carry = 0;
  for (std::size_t i = 0; i < longer.size(); ++i) {
    std::uint32_t t = longer[i] + (i < shorter.size() ? shorter[i] : 0u) + carry;
    carry = t >= kBase ? 1u : 0u;
    out[i] = t - carry * kBase;
  }
  if (carry != 0) out.push_back(carry);
}

/* out = a - b for a >= b (out may be a). */
void SubtractLimbs(Limbs &out, const Limbs &a, const Limbs &b) {
  out.resize(a.size());
  std::uint32_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint32_t take = (i < b.size() ? b[i] : 0u) + borrow;
    borrow = a[i] < take ? 1u : 0u;
    out[i] = a[i] + borrow * kBase - take;
  }
  Trim(out);
}

/* The limbs of `number` at `scale` (at least its own). */
const Limbs &AtScale(const BCDNumber &number, int scale, Limbs &scratch) {
  if (scale == number.scale) return number.limbs;
  scratch = number.limbs;
  ShiftUp(scratch, scale - number.scale);
  return scratch;
}

Limbs Multiply(const Limbs &a, const Limbs &b) {
  if (a.empty() || b.empty()) return Limbs();
  std::vector<std::uint64_t> sums(a.size() + b.size(), 0);
  auto carryAll = [&sums] {
    std::uint64_t carry = 0;
    for (std::uint64_t &s : sums) {
      std::uint64_t t = s + carry;
      s = t % kBase;
      carry = t / kBase;
    }
  };
  int rows = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t ai = a[i];
    if (ai == 0) continue;
    std::uint64_t *column = sums.data() + i;
    for (std::size_t j = 0; j < b.size(); ++j) column[j] += ai * b[j];
    if (++rows == kRowsPerCarry) {
      carryAll();
      rows = 0;
    }
  }
  carryAll();
  Limbs out(sums.size());
  for (std::size_t i = 0; i < sums.size(); ++i) out[i] = static_cast<std::uint32_t>(sums[i]);
  Trim(out);
  return out;
}

/* floor(u / v) for v of two limbs or more, u >= v (Knuth, algorithm D). */
Limbs LongDivide(const Limbs &numerator, const Limbs &divisor) {
  const std::size_t n = divisor.size();
  const std::size_t m = numerator.size() - n;
  /* Both scaled so that the divisor's top limb is at least half the base;
   * the quotient is the same. */
  const std::uint32_t d = static_cast<std::uint32_t>(kBase / (std::uint64_t{divisor[n - 1]} + 1));
  auto scaled = [d](const Limbs &in, std::size_t size) {
    Limbs out(size, 0u);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
      std::uint64_t t = std::uint64_t{in[i]} * d + carry;
      out[i] = static_cast<std::uint32_t>(t % kBase);
      carry = t / kBase;
    }
    if (in.size() < size) out[in.size()] = static_cast<std::uint32_t>(carry);
    return out;
  };
  Limbs u = scaled(numerator, numerator.size() + 1);
  const Limbs v = scaled(divisor, n);
  Limbs q(m + 1, 0u);
  const std::uint64_t top = v[n - 1], next = v[n - 2];
  for (std::size_t j = m + 1; j-- > 0;) {
    std::uint64_t head = std::uint64_t{u[j + n]} * kBase + u[j + n - 1];
    std::uint64_t qhat = head / top, rhat = head % top;
    while (qhat >= kBase || qhat * next > rhat * kBase + u[j + n - 2]) {
      --qhat;
      rhat += top;
      if (rhat >= kBase) break;
    }
    /* u[j..j+n] -= qhat * v, borrowing. */
    std::uint64_t carry = 0;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
      std::uint64_t p = qhat * v[i] + carry;
      carry = p / kBase;
      std::int64_t t = static_cast<std::int64_t>(u[i + j]) - static_cast<std::int64_t>(p % kBase) + borrow;
      borrow = t < 0 ? -1 : 0;
      u[i + j] = static_cast<std::uint32_t>(t < 0 ? t + kBase : t);
    }
    std::int64_t t = static_cast<std::int64_t>(u[j + n]) - static_cast<std::int64_t>(carry) + borrow;
    if (t < 0) {
      /* qhat was one too large: add v back. */
      --qhat;
      std::uint32_t back = 0;
      for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t s = u[i + j] + v[i] + back;
        back = s >= kBase ? 1u : 0u;
        u[i + j] = s - back * kBase;
      }
      t += back;
    }
    u[j + n] = static_cast<std::uint32_t>(t);
    q[j] = static_cast<std::uint32_t>(qhat);
  }
  Trim(q);
  return q;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/* The number of nine decimal digits: the first eight read at once from
 * one 64-bit word (pairs, then fours, then the eight), then the ninth. */
std::uint32_t NineDigits(const char *p) {
#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
  std::uint32_t limb = 0;
  for (int i = 0; i < kBaseDigits; ++i) limb = limb * 10 + static_cast<std::uint32_t>(p[i] - '0');
  return limb;
#else
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  v -= 0x3030303030303030ull;
  v = v * 10 + (v >> 8); /* little-endian: the first digit is the lowest byte */
  v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
      32;
  return static_cast<std::uint32_t>(v) * 10 + static_cast<std::uint32_t>(p[8] - '0');
#endif
}

}  // namespace

void BCDFromText(const char *text, std::size_t length, BCDNumber &out) {
  const char *dot = static_cast<const char *>(std::memchr(text, '.', length));
  const char *integer = text;
  std::size_t integerLength = dot == nullptr ? length : static_cast<std::size_t>(dot - text);
  static const char kZero[] = "0";
  const char *fraction = kZero;
  std::size_t fractionLength = 1; /* no ".": one fraction zero */
  if (dot != nullptr) {
    fraction = dot + 1;
    fractionLength = length - integerLength - 1;
    while (fractionLength > 1 && fraction[fractionLength - 1] == '0') --fractionLength;
  }
  while (integerLength > 0 && *integer == '0') {
    ++integer;
    --integerLength;
  }
  out.scale = static_cast<int>(fractionLength);
  /* The digits in one run (a small one on the stack), then read nine to a
   * limb from the most significant; the top limb takes what is left over. */
  const std::size_t total = integerLength + fractionLength;
  char local[512];
  std::vector<char> heap;
  char *digits = local;
  if (total > sizeof local) {
    heap.resize(total);
    digits = heap.data();
  }
  std::memcpy(digits, integer, integerLength);
  std::memcpy(digits + integerLength, fraction, fractionLength);
  std::size_t k = (total + kBaseDigits - 1) / kBaseDigits;
  out.limbs.resize(k);
  const char *p = digits;
  std::size_t head = total % kBaseDigits;
  if (head != 0) {
    std::uint32_t limb = 0;
    for (std::size_t i = 0; i < head; ++i) limb = limb * 10 + static_cast<std::uint32_t>(p[i] - '0');
    out.limbs[--k] = limb;
    p += head;
  }
  while (k > 0) {
    out.limbs[--k] = NineDigits(p);
    p += kBaseDigits;
  }
  Trim(out.limbs);
}

namespace {

/* The digits of `limbs` written backward, ending just before `end`: nine
 * for every limb but the top one, which has no leading zeros. */
void WriteDigits(char *end, const Limbs &limbs) {
  static const char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  for (std::size_t k = 0; k < limbs.size(); ++k) {
    std::uint32_t limb = limbs[k];
    if (k + 1 == limbs.size()) {
      while (limb >= 100) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * (limb % 100), 2);
        limb /= 100;
      }
      if (limb >= 10) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * limb, 2);
      } else if (limb > 0) {
        *--end = static_cast<char>('0' + limb);
      }
      return;
    }
    for (int i = 0; i < 4; ++i) {
      end -= 2;
      std::memcpy(end, kPairs + 2 * (limb % 100), 2);
      limb /= 100;
    }
    *--end = static_cast<char>('0' + limb);
  }
}

}  // namespace

char *BCDToText(const BCDNumber &number, bool negative, bool dropBarePoint) {
  const std::size_t scale = static_cast<std::size_t>(number.scale);
  std::size_t digits = 0;
  if (!number.limbs.empty()) {
    digits = (number.limbs.size() - 1) * kBaseDigits;
    for (std::uint32_t top = number.limbs.back(); top != 0; top /= 10) ++digits;
  }
  if (digits == 0 && scale == 0) return qz::Strdup("0");
  const std::size_t sign = negative && digits != 0 ? 1 : 0;
  const bool point = !(dropBarePoint && scale == 0);
  const std::size_t length = sign + std::max(digits, scale) + (point ? 1 : 0);
  char *text = static_cast<char *>(qz::Malloc(length + 1));
  if (text == nullptr) return nullptr;
  text[length] = '\0';
  if (sign != 0) text[0] = '-';
  if (digits > scale) {
    /* Integer digits, then the fraction moved up by one for the ".". */
    WriteDigits(text + sign + digits, number.limbs);
    if (point) {
      char *fraction = text + sign + digits - scale;
      std::memmove(fraction + 1, fraction, scale);
      *fraction = '.';
    }
  } else {
    /* "." (always wanted here: scale > 0), zeros, the digits. */
    text[sign] = '.';
    std::memset(text + sign + 1, '0', scale - digits);
    WriteDigits(text + length, number.limbs);
  }
  return text;
}

int BCDCompareValues(const BCDNumber &a, const BCDNumber &b) {
  const int scale = std::max(a.scale, b.scale);
  Limbs sa, sb;
  return CompareLimbs(AtScale(a, scale, sa), AtScale(b, scale, sb));
}

void BCDAdd(BCDNumber &out, const BCDNumber &a, const BCDNumber &b) {
  const int scale = std::max(a.scale, b.scale);
  Limbs sa, sb;
  const Limbs &la = AtScale(a, scale, sa);
  const Limbs &lb = AtScale(b, scale, sb);
  Limbs sum;
  AddLimbs(sum, la, lb);
  out.limbs = std::move(sum);
  out.scale = scale;
}

bool BCDSubtract(BCDNumber &out, const BCDNumber &a, const BCDNumber &b) {
  const int scale = std::max(a.scale, b.scale);
  Limbs sa, sb;
  const Limbs &la = AtScale(a, scale, sa);
  const Limbs &lb = AtScale(b, scale, sb);
  const bool smaller = CompareLimbs(la, lb) < 0;
  Limbs difference;
  SubtractLimbs(difference, smaller ? lb : la, smaller ? la : lb);
  out.limbs = std::move(difference);
  out.scale = scale;
  return smaller;
}

void BCDTimes(BCDNumber &out, const BCDNumber &a, const BCDNumber &b) {
  Limbs product = Multiply(a.limbs, b.limbs);
  out.limbs = std::move(product);
  out.scale = a.scale + b.scale;
}

void BCDDivide(BCDNumber &out, int fractionDigits, const BCDNumber &a, const BCDNumber &b) {
  /* a/b = (A * 10^(sb + f)) / (B * 10^sa) for the limb integers A and B;
   * the common powers of ten are left out of both. */
  int up = b.scale + fractionDigits, down = a.scale;
  const int common = std::min(up, down);
  Limbs numerator = a.limbs, divisor = b.limbs;
  ShiftUp(numerator, up - common);
  ShiftUp(divisor, down - common);
  Limbs quotient;
  if (CompareLimbs(numerator, divisor) >= 0) {
    if (divisor.size() == 1) {
      quotient = std::move(numerator);
      DivideSmall(quotient, divisor[0]);
    } else {
      quotient = LongDivide(numerator, divisor);
    }
  }
  out.limbs = std::move(quotient);
  out.scale = fractionDigits;
}

void BCDRescale(BCDNumber &number, int scale) {
  if (scale > number.scale) ShiftUp(number.limbs, scale - number.scale);
  if (scale < number.scale) ShiftDown(number.limbs, number.scale - scale);
  number.scale = scale;
}

void BCDMultiplyByTen(std::string &text) {
  std::size_t dot = text.find('.');
  if (dot != std::string::npos && dot + 1 < text.size()) {
    std::swap(text[dot], text[dot + 1]);
    if (dot + 2 == text.size()) text.pop_back();
  } else {
    if (dot != std::string::npos) text.pop_back();
    text.push_back('0');
  }
  if (text.size() > 1 && text[0] == '0') text.erase(0, 1);
}

void BCDDivideByTen(std::string &text) {
  std::size_t dot = text.find('.');
  if (dot == std::string::npos) {
    dot = text.size();
  } else {
    text.erase(dot, 1);
  }
  if (dot == 0) {
    text.insert(0, ".0");
  } else {
    text.insert(dot - 1, ".");
  }
}

void BCDFixNegZero(char *text, std::size_t size) {
  if (text == nullptr || size < 2 || text[0] != '-') return;
  std::size_t i = 1;
  while (i < size - 1 && (text[i] == '0' || text[i] == '.')) ++i;
  if (i < size - 1 && text[i] != '\0') return;
  std::memmove(text, text + 1, i);
  text[i - 1] = '\0';
}

namespace {

int NormalizeText(const BCDNormalizeRequest &request) {
  constexpr int kDoesNotFit = kErrDecimalDoesNotFit;
  std::string s;
  s.reserve(request.length);
  for (std::size_t i = 0; i < request.length && request.text[i] != '\0'; ++i) {
    if (request.text[i] != ' ') s.push_back(request.text[i]);
  }
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  std::size_t dot = s.find('.');
  std::string integer = s.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  auto allDigits = [](const std::string &part) { return std::all_of(part.begin(), part.end(), IsDigit); };
  if (!allDigits(integer) || !allDigits(fraction) || (integer.empty() && fraction.empty()))
    return kDoesNotFit;
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const std::size_t wanted = static_cast<std::size_t>(request.fractionDigits);
  bool cut = fraction.size() > wanted;
  fraction.resize(wanted, '0');
  if (integer.size() > static_cast<std::size_t>(request.maxDigits - request.fractionDigits)) return kDoesNotFit;
  bool zero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
  std::string out = (negative && !zero) ? "-" : "";
  out += integer;
  if (wanted > 0) out += "." + fraction;
  if (out.empty()) out = "0";
  if (out.size() + 1 > request.outputSize) return kDoesNotFit;
  std::memcpy(request.output, out.c_str(), out.size() + 1);
  return cut ? kDoesNotFit : 0;
}

}  // namespace

int BCDNormalize(const BCDNormalizeRequest &request) {
  if (request.output == nullptr || request.outputSize == 0) return kErrDecimalDoesNotFit;
  request.output[0] = '\0';
  if (request.text == nullptr || request.fractionDigits < 0 || request.maxDigits < request.fractionDigits)
    return kErrDecimalDoesNotFit;
  try {
    return NormalizeText(request);
  } catch (const std::bad_alloc &) {
    request.output[0] = '\0';
    return kErrNoMemory;
  }
}

}  // namespace qz::jni
