/*
 * convertStrExt: conversion of a text between any two code sets.
 *
 * The route depends on the pair: a copy for the same code set, ICU
 * converters whenever UTF-8 is involved (UTF-8 <-> EUC-JP passes through
 * Shift_JIS in chunks so that the kit's own Japanese tables decide the
 * JIS X 0208 mapping), the kit's table converters between the Japanese
 * encodings and between Big5 and EUC-TW, and a byte copy for every pair
 * without a table. Every route has a worst-case output size
 * (convertStrBound); results that would not fit are cut at a character
 * boundary and reported, never written past the buffer.
 */
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

#include <unicode/utf8.h>

#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "runtime/icu_loader.h"
#include "base/qz_alloc.h"

using qz::runtime::Icu;
using qz::runtime::IcuFunctions;
using qz::runtime::mbUtf8BeginsCharacter;

namespace {

constexpr size_t kChunk = 4095;

bool ValidId(int id) { return id >= 0 && id < QZ_CS_COUNT; }

enum class Route { Copy, Unsupported, ViaSjis, Icu, Table };

using TableFn = char *(*)(const char *, char *);

Route RouteOf(int from, int to, TableFn *fn) {
  *fn = nullptr;
  if (from == to || !ValidId(from) || !ValidId(to)) return Route::Copy;
  unsigned char ff = mbxtab[from]->flags, tf = mbxtab[to]->flags;
  if ((ff | tf) & CS_FLAG_UNSUPPORTED) return Route::Unsupported;
  if ((from == QZ_CS_UTF8 && to == QZ_CS_EUCJP) || (from == QZ_CS_EUCJP && to == QZ_CS_UTF8))
    return Route::ViaSjis;
  if ((ff | tf) & CS_FLAG_UNICODE) return Route::Icu;
  struct Pair {
    int from, to;
    TableFn fn;
  };
  static const Pair kTables[] = {
      {QZ_CS_JIS, QZ_CS_SJIS, jis2shiftx},   {QZ_CS_JIS, QZ_CS_EUCJP, jis2eucx},
      {QZ_CS_EUCJP, QZ_CS_SJIS, euc2shiftx}, {QZ_CS_EUCJP, QZ_CS_JIS, euc2jisx},
      {QZ_CS_SJIS, QZ_CS_EUCJP, shift2eucx}, {QZ_CS_SJIS, QZ_CS_JIS, shift2jisx},
      {QZ_CS_BIG5, QZ_CS_EUCTW, big2euchx},  {QZ_CS_EUCTW, QZ_CS_BIG5, euch2bigx},
  };
  for (const Pair &p : kTables) {
    if (p.from == from && p.to == to) {
      *fn = p.fn;
      return Route::Table;
    }
  }
  return Route::Copy;
}

/* Whether a code set holds every ASCII character as that one byte in the
 * converters of its route: UTF-8 and the single-byte code sets. */
bool AsciiTransparent(int id) {
  const CodeSetDescriptor *d = mbxtab[id];
  return id == QZ_CS_UTF8 || (d->maxCharLength == 1 && (d->flags & CS_FLAG_ISO2022) == 0);
}

bool AllAscii(const char *text, size_t len) {
  for (size_t i = 0; i < len; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0x80) != 0) return false;
  }
  return true;
}

/* Cuts `out` (holding `written` bytes) back to the whole characters of `to`
 * that fit `outSize` - 1 bytes, and terminates it. */
size_t CutToFit(char *out, size_t written, size_t outSize, int to) {
  size_t lim = written < outSize - 1 ? written : outSize - 1;
  if (lim > INT_MAX) lim = INT_MAX;
  size_t keep = lim;
  if (ValidId(to) && mbxtab[to]->maxCharLength > 1) {
    char save = out[lim];
    out[lim] = '\0';
    keep = static_cast<size_t>(mbidxtype(out, static_cast<int>(lim), to));
    out[lim] = save;
  }
  out[keep] = '\0';
  return keep;
}

/* Converters are kept per thread: opening one costs a look-up and an
 * allocation, and every conversion resets the pair it uses. A converter
 * exists only once ICU is open. */
class ConverterCache {
 public:
  ~ConverterCache() {
    for (Slot &s : slots_)
      if (s.conv != nullptr) Icu()->ucnv_close(s.conv);
  }
  /* The converter named `name`, reset; `keep` is never evicted. */
  UConverter *Get(const IcuFunctions &icu, const char *name, const UConverter *keep, UErrorCode *err) {
    for (Slot &s : slots_) {
      if (s.name == name && s.conv != nullptr) {
        icu.ucnv_reset(s.conv);
        return s.conv;
      }
    }
    UConverter *c = icu.ucnv_open(name, err);
    if (U_FAILURE(*err)) return nullptr;
    if (slots_[next_].conv != nullptr && slots_[next_].conv == keep) next_ = (next_ + 1) % kSlots;
    Slot &victim = slots_[next_];
    next_ = (next_ + 1) % kSlots;
    if (victim.conv != nullptr) icu.ucnv_close(victim.conv);
    victim.name = name;
    victim.conv = c;
    return c;
  }

 private:
  static constexpr int kSlots = 4;
  struct Slot {
    const char *name = nullptr;
    UConverter *conv = nullptr;
  };
  Slot slots_[kSlots];
  int next_ = 0;
};

thread_local ConverterCache tCache;

int ConvertIcu(const char *text, size_t len, int from, char *out, size_t outSize, int to,
               size_t *written) {
  *written = 0;
  out[0] = '\0';
  const char *fromName = mbxtab[from]->icuName, *toName = mbxtab[to]->icuName;
  if (fromName == nullptr || toName == nullptr) return QZ_CONV_FAILED;
  const IcuFunctions *icu = Icu();
  if (icu == nullptr) return QZ_CONV_FAILED;
  UErrorCode err = U_ZERO_ERROR;
  UConverter *src = tCache.Get(*icu, fromName, nullptr, &err);
  UConverter *dst = src != nullptr ? tCache.Get(*icu, toName, src, &err) : nullptr;
  if (src == nullptr || dst == nullptr || src == dst) return QZ_CONV_FAILED;
  char *target = out;
  const char *source = text;
  /* One call over the whole text, flushed, so that a stateful target such
   * as ISO-2022-JP is returned to its initial state at the end. */
  icu->ucnv_convertEx(dst, src, &target, out + (outSize - 1), &source, text + len, nullptr, nullptr,
                      nullptr, nullptr, true, true, &err);
  size_t n = static_cast<size_t>(target - out);
  out[n] = '\0';
  if (err == U_BUFFER_OVERFLOW_ERROR) {
    *written = CutToFit(out, n, outSize, to);
    return QZ_CONV_TRUNCATED;
  }
  if (U_FAILURE(err)) {
    out[0] = '\0';
    return QZ_CONV_FAILED;
  }
  *written = n;
  return QZ_CONV_OK;
}

/* The code point that ends at `*end` (> 0), `*end` moved to its start; a
 * negative value when the bytes before `*end` are no well-formed sequence. */
UChar32 PreviousCodePoint(const uint8_t *s, int32_t *end) {
  int32_t start = *end - 1;
  while (start > 0 && *end - start < 4 && (s[start] & 0xC0) == 0x80) --start;
  int32_t i = start;
  UChar32 c;
  U8_NEXT(s, i, *end, c);
  if (c < 0 || i != *end) return -1;
  *end = start;
  return c;
}

/* The last character start of a UTF-8 text at or before byte `limit` (a
 * base code point: combining marks stay with it), found by stepping back
 * from the limit; the code-point start when the whole stretch is one
 * character. Cutting there never splits a character, so converting the two
 * sides separately gives what converting the whole does. */
size_t Utf8CutPoint(const char *text, size_t limit) {
  const uint8_t *s = reinterpret_cast<const uint8_t *>(text);
  size_t p = limit;
  while (p > 0 && (s[p] & 0xC0) == 0x80) --p;
  size_t codePointStart = p;
  while (p > 0) {
    UChar32 c;
    int32_t i = static_cast<int32_t>(p);
    U8_NEXT(s, i, static_cast<int32_t>(p + 4), c);
    int32_t q = static_cast<int32_t>(p);
    UChar32 prev = PreviousCodePoint(s, &q);
    if (c < 0 || prev < 0 || mbUtf8BeginsCharacter(prev, c)) break;
    p = static_cast<size_t>(q);
  }
  if (p == 0) p = codePointStart > 0 ? codePointStart : limit;
  return p;
}

/* UTF-8 to Shift_JIS with a converter that stops at a character Shift_JIS
 * cannot hold instead of substituting it. */
class StrictSjis {
 public:
  ~StrictSjis() {
    if (utf8_ != nullptr) Icu()->ucnv_close(utf8_);
    if (sjis_ != nullptr) Icu()->ucnv_close(sjis_);
  }
  bool Convert(const char *text, size_t len, char *out, size_t outSize) {
    const IcuFunctions *icu = Icu();
    if (icu == nullptr) return false;
    UErrorCode err = U_ZERO_ERROR;
    if (utf8_ == nullptr) utf8_ = icu->ucnv_open("UTF-8", &err);
    if (sjis_ == nullptr && U_SUCCESS(err)) {
      sjis_ = icu->ucnv_open(mbxtab[QZ_CS_SJIS]->icuName, &err);
      if (U_SUCCESS(err))
        icu->ucnv_setFromUCallBack(sjis_, icu->UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                                   &err);
    }
    if (U_FAILURE(err) || utf8_ == nullptr || sjis_ == nullptr) return false;
    char *target = out;
    const char *source = text;
    icu->ucnv_convertEx(sjis_, utf8_, &target, out + (outSize - 1), &source, text + len, nullptr,
                        nullptr, nullptr, nullptr, true, true, &err);
    *target = '\0';
    return U_SUCCESS(err);
  }

 private:
  UConverter *utf8_ = nullptr;
  UConverter *sjis_ = nullptr;
};

thread_local StrictSjis tStrictSjis;

/* Converts a chunk into Shift_JIS when that loses nothing: every character
 * of a UTF-8 chunk has a Shift_JIS form, an EUC-JP chunk has no three-byte
 * character (0x8F never occurs inside another character). */
bool ToSjisWithoutLoss(const char *chunk, size_t len, int from, char *sjis, size_t sjisSize) {
  if (from == QZ_CS_UTF8) return tStrictSjis.Convert(chunk, len, sjis, sjisSize);
  if (memchr(chunk, 0x8F, len) != nullptr) return false;
  return convertStrExtN(chunk, from, sjis, sjisSize, QZ_CS_SJIS, nullptr) == QZ_CONV_OK;
}

int ConvertViaSjis(const char *text, size_t len, int from, char *out, size_t outSize, int to,
                   size_t *written) {
  *written = 0;
  out[0] = '\0';
  size_t chunkBuf = kChunk + 1;
  size_t sjisBuf = convertStrBound(kChunk, from, QZ_CS_SJIS);
  char *chunk = static_cast<char *>(qz::Malloc(chunkBuf));
  char *sjis = static_cast<char *>(qz::Malloc(sjisBuf));
  if (chunk == nullptr || sjis == nullptr) {
    free(chunk);
    free(sjis);
    return QZ_CONV_FAILED;
  }
  int rc = QZ_CONV_OK;
  size_t pos = 0, w = 0;
  while (pos < len && rc == QZ_CONV_OK) {
    size_t rest = len - pos;
    size_t take = rest;
    const char *piece = text + pos;
    if (rest > kChunk) {
      if (from == QZ_CS_UTF8) {
        /* UTF-8 chunks are converted by length, in place. */
        take = Utf8CutPoint(piece, kChunk);
      } else {
        take = static_cast<size_t>(mbidxtype(piece, static_cast<int>(kChunk), from));
        /* A byte that starts no character goes alone (ICU substitutes it)
         * rather than ending the conversion there. */
        if (take == 0) take = 1;
        memcpy(chunk, piece, take);
        chunk[take] = '\0';
        piece = chunk;
      }
    }
    size_t n = 0;
    if (ToSjisWithoutLoss(piece, take, from, sjis, sjisBuf)) {
      rc = convertStrExtN(sjis, QZ_CS_SJIS, out + w, outSize - w, to, &n);
    } else {
      /* Characters that Shift_JIS lacks (JIS X 0212 and the like) would
       * be lost or misread on the way through it: this chunk goes
       * through ICU directly. */
      rc = ConvertIcu(piece, take, from, out + w, outSize - w, to, &n);
    }
    w += n;
    pos += take;
  }
  out[w] = '\0';
  *written = w;
  free(chunk);
  free(sjis);
  return rc;
}

}  // namespace

size_t convertStrBound(size_t length, int from, int to) {
  TableFn fn;
  switch (RouteOf(from, to, &fn)) {
    case Route::Copy: return length + 1;
    case Route::Unsupported: return 1;
    case Route::ViaSjis: return 3 * length + 1;
    case Route::Icu:
      /* A stateful target may add an escape sequence before every
       * character and a closing one at the end. */
      if (mbxtab[to]->flags & CS_FLAG_ISO2022) return 4 * length + 16;
      return 3 * length + 1;
    case Route::Table:
      if (fn == shift2jisx) return (9 * length + 1) / 2 + 4 + 1;
      if (fn == euc2jisx) return 3 * length + 4 + 1;
      if (fn == shift2eucx || fn == big2euchx) return 2 * length + 2;
      if (fn == euch2bigx) return length + 2; /* a cut last character becomes "??" */
      return length + 1;
  }
  return 3 * length + 1;
}

int convertStrExtN(const char *text, int from, char *out, size_t outSize, int to, size_t *outLength) {
  size_t dummy;
  size_t *written = outLength != nullptr ? outLength : &dummy;
  *written = 0;
  if (out == nullptr || outSize == 0) return QZ_CONV_FAILED;
  out[0] = '\0';
  if (text == nullptr) return QZ_CONV_FAILED;
  size_t len = strlen(text);
  TableFn fn;
  Route route = RouteOf(from, to, &fn);
  /* An ASCII text between code sets that both hold ASCII as itself is its
   * own conversion: no converter is opened for it. */
  if (route == Route::Icu && AsciiTransparent(from) && AsciiTransparent(to) && AllAscii(text, len)) {
    route = Route::Copy;
  }
  switch (route) {
    case Route::Unsupported:
      return QZ_CONV_FAILED;
    case Route::ViaSjis:
      return ConvertViaSjis(text, len, from, out, outSize, to, written);
    case Route::Icu:
      return ConvertIcu(text, len, from, out, outSize, to, written);
    case Route::Copy:
      if (len < outSize) {
        memmove(out, text, len + 1);
        *written = len;
        return QZ_CONV_OK;
      }
      memmove(out, text, outSize - 1);
      *written = CutToFit(out, outSize - 1, outSize, from);
      return QZ_CONV_TRUNCATED;
    case Route::Table: {
      size_t need = convertStrBound(len, from, to);
      if (outSize >= need) {
        fn(text, out);
        *written = strlen(out);
        return QZ_CONV_OK;
      }
      char *tmp = static_cast<char *>(qz::Malloc(need));
      if (tmp == nullptr) return QZ_CONV_FAILED;
      fn(text, tmp);
      size_t n = strlen(tmp);
      int rc = QZ_CONV_OK;
      if (n >= outSize) {
        n = CutToFit(tmp, n, outSize, to);
        rc = QZ_CONV_TRUNCATED;
      }
      memcpy(out, tmp, n + 1);
      free(tmp);
      *written = n;
      return rc;
    }
  }
  return QZ_CONV_FAILED;
}

char *convertStrExt(const char *text, int from, char *out, int to) {
  if (out == nullptr) return out;
  if (text == nullptr) {
    out[0] = '\0';
    return out;
  }
  convertStrExtN(text, from, out, convertStrBound(strlen(text), from, to), to, nullptr);
  return out;
}

void convertStrExtWithNames(const char *text, const char *fromName, char *out, const char *toName) {
  if (fromName == nullptr || toName == nullptr) return;
  convertStrExt(text, mbGetCodeSet(fromName), out, mbGetCodeSet(toName));
}

char *UnixCodingToWindowsCodingExt(const char *text, char *out) {
  if (text == nullptr || out == nullptr) return nullptr;
  int native = mbGetNativeCodeSet();
  if (native == QZ_CS_EUCJP || native == QZ_CS_SJIS) return euc2shiftx(text, out);
  return static_cast<char *>(memmove(out, text, strlen(text) + 1));
}

char *WindowsCodingToUnixCodingExt(const char *text, char *out) {
  if (text == nullptr || out == nullptr) return nullptr;
  int native = mbGetNativeCodeSet();
  if (native == QZ_CS_EUCJP || native == QZ_CS_SJIS) return shift2eucx(text, out);
  return static_cast<char *>(memmove(out, text, strlen(text) + 1));
}

/* ---- lengths in another code set ---- */

int GetLengthInAnotherCodeset(int from, int to, const char *text) {
  if (text == nullptr) return 0;
  size_t len = strlen(text);
  if (from == to) return static_cast<int>(len);
  size_t size = convertStrBound(len, from, to);
  char *block = static_cast<char *>(qz::Malloc(size));
  if (block == nullptr) return static_cast<int>(len);
  size_t n = 0;
  convertStrExtN(text, from, block, size, to, &n);
  free(block);
  return static_cast<int>(n);
}

int MaxStringLengthOnWinAndUnix(const char *text) {
  if (text == nullptr) return 0;
  int len = static_cast<int>(strlen(text));
  if (mbGetNativeCodeSet() == QZ_CS_SJIS) {
    int e = eucLength(text);
    return e > len ? e : len;
  }
  return len;
}

int mbImportStrLen(int id, const char *text) {
  if (text == nullptr) return 0;
  int native = mbGetNativeCodeSet();
  if (native != QZ_CS_UTF8 && id != QZ_CS_UTF8) return MaxStringLengthOnWinAndUnix(text);
  if (native == id) return static_cast<int>(strlen(text));
  return GetLengthInAnotherCodeset(native, id == QZ_CS_SJIS ? QZ_CS_EUCJP : id, text);
}

int mbExportStrLen(int id, const char *text) {
  if (text == nullptr) return 0;
  int native = mbGetNativeCodeSet();
  if (native == QZ_CS_UTF8 && id != QZ_CS_UTF8)
    return GetLengthInAnotherCodeset(QZ_CS_UTF8, id == QZ_CS_SJIS ? QZ_CS_EUCJP : id, text);
  if (native != QZ_CS_UTF8 && id == QZ_CS_UTF8) return GetLengthInAnotherCodeset(native, QZ_CS_UTF8, text);
  return static_cast<int>(strlen(text));
}

int mbGetCharLengthFactor(int id) {
  switch (id) {
    case 4: return 3;
    case 5: case 7: case 8: case 9: case 10: case 11: case 13: case 64: return 2;
    case 65: return 4;
    default: return 1;
  }
}

/* ---- full-width digits ---- */

namespace {

struct DigitEntry {
  unsigned char bytes[7];
  char replacement;
};

/* Builds the entries of a table: a run of ten digits starting at `first`
 * (bytes of the character for "0", the last byte counting up) and single
 * characters. */
struct DigitTable {
  DigitEntry e[32];
  int n = 0;
};

DigitTable MakeTable(const char *zero, std::initializer_list<std::pair<const char *, char>> singles) {
  DigitTable t;
  size_t zl = strlen(zero);
  for (int d = 0; d < 10; ++d) {
    DigitEntry &x = t.e[t.n++];
    memset(x.bytes, 0, sizeof x.bytes);
    memcpy(x.bytes, zero, zl);
    x.bytes[zl - 1] = static_cast<unsigned char>(x.bytes[zl - 1] + d);
    x.replacement = static_cast<char>('0' + d);
  }
  for (const auto &s : singles) {
    DigitEntry &x = t.e[t.n++];
    memset(x.bytes, 0, sizeof x.bytes);
    memcpy(x.bytes, s.first, strlen(s.first));
    x.replacement = s.second;
  }
  return t;
}

const DigitTable &TableFor(int native) {
  static const DigitTable kSjis =
      MakeTable("\x82\x4F", {{"\x81\x44", '.'}, {"\x81\x42", '.'}, {"\x81\x5E", '/'}, {"\x81\x45", '/'},
                             {"\x81\x46", ':'}});
  static const DigitTable kEuc = MakeTable(
      "\xA3\xB0", {{"\xA1\xA5", '.'}, {"\x8E\xA1", '.'}, {"\xA1\xA3", '.'}, {"\xA1\xBF", '/'},
                   {"\xA1\xA7", ':'}, {"\xA1\xA1", ' '}, {"\xA1\xCA", '('}, {"\xA1\xCB", ')'}});
  static const DigitTable kGb = MakeTable(
      "\xA3\xB0", {{"\xA3\xBA", ':'}, {"\xA3\xAF", '/'}, {"\xA3\xA8", '('}, {"\xA3\xA9", ')'},
                   {"\xA3\xAE", '.'}});
  static const DigitTable kBig5 = MakeTable(
      "\xA2\xAF", {{"\xA1\x52", ':'}, {"\xA2\x41", '/'}, {"\xA1\x5D", '('}, {"\xA1\x5E", ')'},
                   {"\xA1\x4F", '.'}});
  static const DigitTable kEuch = MakeTable(
      "\xA2\xAF", {{"\xA1\x52", ':'}, {"\xA2\x41", '/'}, {"\xA1\x5D", '('}, {"\xA1\x5E", ')'},
                   {"\xA1\xA5", '.'}, {"\xA1\xA8", ':'}});
  static const DigitTable kUtf8 = MakeTable(
      "\xEF\xBC\x90", {{"\xE3\x80\x80", ' '}, {"\xE3\x80\x82", '.'}, {"\xE3\x83\xBB", '/'},
                       {"\xEF\xB9\x92", '.'}, {"\xEF\xB9\x95", ':'}, {"\xEF\xBC\x88", '('},
                       {"\xEF\xBC\x89", ')'}, {"\xEF\xBC\x8E", '.'}, {"\xEF\xBC\x8F", '/'},
                       {"\xEF\xBC\x9A", ':'}});
  static const DigitTable kNone{};
  switch (native) {
    case 4: return kEuc;
    case 5: return kSjis;
    case 7: case 12: return kGb;
    case 9: return kBig5;
    case 10: return kEuch;
    case 65: return kUtf8;
    default: return kNone;
  }
}

}  // namespace

int ConvertMBNumberToSBNumber(const char *text, char *out) {
  if (text == nullptr || out == nullptr) return 0;
  int native = mbGetNativeCodeSet();
  const DigitTable &t = TableFor(native);
  if (t.n == 0) {
    memmove(out, text, strlen(text) + 1);
    return 0;
  }
  const CodeSetDescriptor *d = mbxtab[native];
  const char *p = text;
  char *w = out;
  for (;;) {
    int len = d->charLength(p, d->maxCharLength);
    if (len <= 0) break;
    if (len > 1 && len <= 7) {
      const DigitEntry *hit = nullptr;
      for (int i = 0; i < t.n && hit == nullptr; ++i)
        if (memcmp(t.e[i].bytes, p, static_cast<size_t>(len)) == 0 &&
            (len == 7 || t.e[i].bytes[len] == 0))
          hit = &t.e[i];
      if (hit != nullptr) {
        *w++ = hit->replacement;
        p += len;
        continue;
      }
    }
    if (static_cast<size_t>(len) > strnlen(p, static_cast<size_t>(len))) break;
    memmove(w, p, static_cast<size_t>(len));
    w += len;
    p += len;
  }
  *w = '\0';
  return 0;
}
