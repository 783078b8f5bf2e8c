/*
 * String routines of the native code set that work by whole characters:
 * measuring, cutting, copying, comparing, case mapping, searching,
 * tokenising, taking and padding characters. A single-byte native code set
 * goes straight to the C library; UTF-8 goes through ICU for case and
 * collation, and a base letter with its combining marks is one character.
 */
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <unicode/utf8.h>

#include "runtime/codeset.h"
#include "runtime/icu_loader.h"
#include "base/qz_alloc.h"

namespace {

const CodeSetDescriptor *Native() { return mbxtab[mbGetNativeCodeSet()]; }
bool SingleByte(const CodeSetDescriptor *d) { return d->maxCharLength <= 1; }
bool IsUtf8(const CodeSetDescriptor *d) { return (d->flags & CS_FLAG_UNICODE) != 0; }

/* Length of the character at `p` (no byte limit other than the text). */
int CharAt(const CodeSetDescriptor *d, const char *p) { return d->charLength(p, INT_MAX); }

// Library comparisons may return any magnitude; this reduces them to -1, 0 or 1.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

using qz::runtime::Icu;
using qz::runtime::IcuFunctions;

/* Whether `set` holds the character p[0..len) as one of its whole characters. */
bool SetHasChar(const CodeSetDescriptor *d, const char *set, const char *p, int len) {
  // Steps through the set by whole characters, so a byte inside a longer member is not taken for a
  // member itself. A malformed byte counts as one character, which keeps the loop moving.
  while (*set != '\0') {
    int l = CharAt(d, set);
    if (l <= 0) l = 1;
    if (l == len && memcmp(set, p, static_cast<size_t>(len)) == 0) return true;
    set += l;
  }
  return false;
}

/* Whether `end` is a character boundary when walking from `start`. */
bool EndsOnBoundary(const CodeSetDescriptor *d, const char *start, const char *end) {
  // Used to reject a match that stops inside a composed character. For an "e" followed by the
  // two-byte mark U+0301, a match on "e" alone ends at offset 1, but the walk jumps from 0 to 3,
  // so the answer is false.
  const char *p = start;
  while (p < end) {
    int l = CharAt(d, p);
    if (l <= 0) return false;
    p += l;
  }
  return p == end;
}

int CountChars(const CodeSetDescriptor *d, const char *text) {
  int bytes, chars;
  mbxnbc(d, text, INT_MAX, INT_MAX, &bytes, &chars);
  return chars;
}

/* Bytes of the first `n` characters. */
int BytesOfChars(const CodeSetDescriptor *d, const char *text, int n) {
  int bytes, chars;
  mbxnbc(d, text, INT_MAX, n, &bytes, &chars);
  return bytes;
}

/* Decodes one UTF-8 code point within `n` bytes; length 0 for malformed
 * input or the end of the text. */
int DecodeUtf8(const char *s, size_t n, UChar32 *c) {
  if (n == 0 || *s == '\0') return 0;
  // A code point has at most 4 bytes, and the clamp also lets callers pass SIZE_MAX as "no limit".
  // The terminator is not a continuation byte, so decoding stops there even when the limit lies
  // beyond it.
  int32_t limit = n > 4 ? 4 : static_cast<int32_t>(n);
  int32_t i = 0;
  U8_NEXT(reinterpret_cast<const uint8_t *>(s), i, limit, *c);
  return *c < 0 ? 0 : i;
}

/* In-place simple case mapping of the UTF-8 text within `n` bytes; a code
 * point whose mapping needs another number of bytes keeps its form. Ends the
 * text at a malformed sequence. Returns the bytes processed. */
int Utf8Case(char *text, size_t n, bool upper) {
  /* Without ICU every character keeps its case. */
  const IcuFunctions *icu = Icu();
  size_t pos = 0;
  while (pos < n && text[pos] != '\0') {
    UChar32 c;
    int len = DecodeUtf8(text + pos, n - pos, &c);
    if (len == 0) {
      text[pos] = '\0';
      break;
    }
    UChar32 m = icu == nullptr ? c : upper ? icu->u_toupper(c) : icu->u_tolower(c);
    // The text cannot grow or shrink here. U+00E9 becomes U+00C9, 2 bytes for 2, while U+0131
    // would become the one-byte "I" and is therefore left as it is.
    if (m != c && U8_LENGTH(m) == len) {
      int32_t i = 0;
      UBool err = false;
      U8_APPEND(reinterpret_cast<uint8_t *>(text + pos), i, len, m, err);
      (void)err;
    }
    // Steps by code point, not by composed character, so combining marks pass through the mapping
    // on their own.
    pos += static_cast<size_t>(len);
  }
  return static_cast<int>(pos);
}

// Returns the byte length of the text after the change, which is shorter than before if a
// malformed sequence cut it. In multi-byte code sets other than UTF-8 just the one-byte characters
// are mapped.
int CaseText(char *text, bool upper) {
  if (text == nullptr) return 0;
  const CodeSetDescriptor *d = Native();
  if (IsUtf8(d)) return Utf8Case(text, strlen(text), upper);
  size_t pos = 0;
  while (text[pos] != '\0') {
    int len = SingleByte(d) ? 1 : CharAt(d, text + pos);
    if (len <= 0) {
      text[pos] = '\0';
      break;
    }
    if (len == 1) {
      // The C library's case functions need an unsigned char value; a negative char would be
      // undefined behaviour.
      unsigned char b = static_cast<unsigned char>(text[pos]);
      text[pos] = static_cast<char>(upper ? toupper(b) : tolower(b));
    }
    pos += static_cast<size_t>(len);
  }
  return static_cast<int>(pos);
}

// Returns the bytes of the first character so that a caller can step past it. A malformed first
// character is left alone and counts as 1, where CaseText would end the text.
int CaseFirst(char *text, bool upper) {
  if (text == nullptr || text[0] == '\0') return 0;
  const CodeSetDescriptor *d = Native();
  int len = SingleByte(d) ? 1 : CharAt(d, text);
  if (len <= 0) return 1;
  if (IsUtf8(d)) {
    // The byte after the character is overwritten and then restored, so the text must be writable
    // even if its case does not change.
    char save = text[len];
    text[len] = '\0';
    Utf8Case(text, static_cast<size_t>(len), upper);
    text[len] = save;
  } else if (len == 1) {
    unsigned char b = static_cast<unsigned char>(text[0]);
    text[0] = static_cast<char>(upper ? toupper(b) : tolower(b));
  }
  return len;
}

/* Character-by-character comparison of the non-Unicode multi-byte code sets
 * within `n` bytes of each text: a shorter character sorts first, a character
 * that does not fit the remaining bytes counts as the end. */
int CompareMb(const CodeSetDescriptor *d, const char *a, const char *b, size_t n) {
  // One counter serves both texts, because the walk goes on just while the two characters have
  // equal lengths.
  size_t used = 0;
  for (;;) {
    int left = n - used > INT_MAX ? INT_MAX : static_cast<int>(n - used);
    int la = CharAt(d, a), lb = CharAt(d, b);
    // A malformed byte is compared as a one-byte character, whereas length 0 marks the end of a
    // text.
    if (la < 0) la = 1;
    if (lb < 0) lb = 1;
    // With n = 3 and two-byte characters, the second pair finds 1 byte left; both lengths become 0
    // and the texts compare as equal.
    if (la > left) la = 0;
    if (lb > left) lb = 0;
    // Length decides before content, so a one-byte character sorts before a two-byte one whatever
    // their values, and a text that ends first sorts first.
    if (la != lb) return la < lb ? -1 : 1;
    if (la == 0) return 0;
    int r;
    if (la == 1) {
      // Case is ignored for one-byte characters; longer ones must match byte for byte.
      r = tolower(static_cast<unsigned char>(*a)) - tolower(static_cast<unsigned char>(*b));
    } else {
      r = memcmp(a, b, static_cast<size_t>(la));
    }
    if (r != 0) return Sign(r);
    a += la;
    b += la;
    used += static_cast<size_t>(la);
  }
}

// Scan position of mbstrtok, shared by the whole process, so one text can be split at a time.
// Nested or concurrent scans need mbstrtok_r with a state of their own.
char *gTokState = nullptr;

// Pads `text` to `n` characters, not bytes, in a new block that the caller must release. `*result`
// stays null when the allocation fails.
bool Pad(char **result, const char *text, int n, const char *fill, bool left) {
  if (result == nullptr) return false;
  *result = nullptr;
  if (text == nullptr) text = "";
  const CodeSetDescriptor *d = Native();
  int have = CountChars(d, text);
  size_t textLen = strlen(text);
  int fillChars = fill != nullptr ? CountChars(d, fill) : 0;
  // With nothing to add or nothing to add it with, the result is a plain copy; a text longer than
  // `n` is not cut.
  if (n < 0 || have >= n || fillChars == 0) {
    *result = qz::Strdup(text);
    return *result != nullptr;
  }
  int missing = n - have;
  // Rounds up to cover a partial last repetition. Padding "ab" to 7 with "xyz" gives missing = 5
  // and reps = (5 + 2) / 3 = 2.
  int reps = (missing + fillChars - 1) / fillChars;
  size_t fillLen = strlen(fill);
  // Counts every repetition in full, so it is an upper bound: in the "ab" example 2 + 6 + 1 = 9
  // bytes are reserved and 8 are used.
  size_t size = textLen + static_cast<size_t>(reps) * fillLen + 1;
  char *block = static_cast<char *>(qz::Malloc(size));
  if (block == nullptr) return false;
  char *w = block;
  if (!left) {
    memcpy(w, text, textLen);
    w += textLen;
  }
  for (int r = 0; r < reps; ++r) {
    int want = missing - r * fillChars;
    // The last repetition is cut by characters to keep a multi-byte fill whole. In the same
    // example the second round wants 5 - 3 = 2, giving "abxyzxy" on the right or "xyzxyab" on the
    // left.
    size_t len = want >= fillChars ? fillLen : static_cast<size_t>(BytesOfChars(d, fill, want));
    memcpy(w, fill, len);
    w += len;
  }
  if (left) {
    memcpy(w, text, textLen);
    w += textLen;
  }
  *w = '\0';
  *result = block;
  return true;
}

}  // namespace

/* ---- characters ---- */

bool mb_isleadbyte(int c) { return (Native()->byteClass[c & 0xFF] & BC_LEAD) != 0; }
// The mask lets a sign-extended char index the table: -127 becomes 129.
bool isleadbyteExt(int c, int id) { return (mbDescriptor(id)->byteClass[c & 0xFF] & BC_LEAD) != 0; }
int mbmaxcharlen() { return Native()->maxCharLength; }
int mbmaxcharlenExt(int id) { return mbDescriptor(id)->maxCharLength; }
int mb_mblen(const char *text, int n) { return Native()->charLength(text, n); }
int mblenExt(const char *text, int n, int id) { return mbDescriptor(id)->charLength(text, n); }

bool ismbcprint(int c) {
  // A negative value such as EOF is refused here, not masked into a table index as the lead byte
  // tests do.
  if (c < 0) return false;
  return (Native()->byteClass[c & 0xFF] & (BC_SELF | BC_PRINT)) != 0;
}

// Returns 0 just for a null or finished text and at least 1 otherwise, so a loop that adds the
// result moves past malformed bytes and still stops at the end.
int mbbytesinchartype(const char *text, int id) {
  if (text == nullptr || text[0] == '\0') return 0;
  int len = CharAt(mbDescriptor(id), text);
  return len > 0 ? len : 1;
}
int mbbytesinchar(const char *text) { return mbbytesinchartype(text, mbGetNativeCodeSet()); }

// Gives the largest boundary offset not beyond `n`. For a one-byte character followed by two of 2
// bytes, n = 4 yields 3, because the third character would end at 5.
int mbidxtype(const char *text, int n, int id) {
  if (text == nullptr || n <= 0) return 0;
  int bytes, chars;
  mbxnbc(mbDescriptor(id), text, n, INT_MAX, &bytes, &chars);
  return bytes;
}
int mbidx(const char *text, int n) { return mbidxtype(text, n, mbGetNativeCodeSet()); }

// Returns the offset just after the character that starts at `n`. A real result is at least 1,
// which leaves 0 free to mean that no character starts there.
int mbnextidx(const char *text, int n) {
  if (text == nullptr || n < 0) return 0;
  const CodeSetDescriptor *d = Native();
  if (SingleByte(d)) return static_cast<size_t>(n) < strlen(text) ? n + 1 : 0;
  int pos = 0;
  while (pos < n) {
    if (text[pos] == '\0') return 0;
    int len = CharAt(d, text + pos);
    if (len <= 0) return 0;
    pos += len;
  }
  // The walk overshoots when `n` lies inside a character: with a two-byte character at 0 and n =
  // 1, pos becomes 2 and the call returns 0.
  if (pos != n) return 0;
  int len = CharAt(d, text + n);
  return len > 0 ? n + len : 0;
}

// After the last character the result points at the terminator; null means that `n` was not the
// start of a character.
char *mbnextchar(const char *text, int n) {
  int i = mbnextidx(text, n);
  return i == 0 ? nullptr : const_cast<char *>(text) + i;
}

int mblengthc(const char *text) {
  if (text == nullptr) return 0;
  return CountChars(Native(), text);
}

size_t mbstrnlen(const char *text, size_t n) {
  if (text == nullptr) return 0;
  // The byte count comes back in an int, so a larger limit is clamped first.
  if (n > INT_MAX) n = INT_MAX;
  int bytes, chars;
  mbxnbc(Native(), text, static_cast<long>(n), INT_MAX, &bytes, &chars);
  return static_cast<size_t>(bytes);
}

// Applies the UTF-8 rules through unbc whatever the native code set is.
int UTF8Limit(const char *text, int n) {
  int bytes, chars;
  unbc(text, n, INT_MAX, &bytes, &chars);
  return bytes;
}

bool mbvalidatestring(const char *text, int *validLength, int id) {
  if (text == nullptr) return false;
  const CodeSetDescriptor *d = mbDescriptor(id);
  // Any byte sequence passes in a single-byte code set, and `validLength` is not written in that
  // case.
  if (d->maxCharLength == 1) return true;
  int bytes, chars;
  mbxnbc(d, text, INT_MAX, INT_MAX, &bytes, &chars);
  if (validLength != nullptr) *validLength = bytes;
  // The text is valid if the walk by whole characters got as far as the terminator; otherwise
  // `bytes` is the length of the good part.
  return text[bytes] == '\0';
}

bool mbvalidatestringtype(const char *text, int *badOffset, int mode) {
  if (text == nullptr) return false;
  const CodeSetDescriptor *d = Native();
  /* A UTF-8 text is checked by ICU's character properties: without ICU it
   * cannot pass. */
  const IcuFunctions *icu = IsUtf8(d) ? Icu() : nullptr;
  const char *p = text;
  while (*p != '\0') {
    int len = SingleByte(d) ? 1 : CharAt(d, p);
    bool ok = len > 0;
    if (ok && IsUtf8(d)) {
      // A composed character may hold several code points, and each has to pass the test for
      // `mode`.
      for (int i = 0; i < len && ok;) {
        UChar32 c;
        U8_NEXT(reinterpret_cast<const uint8_t *>(p), i, len, c);
        // Mode 104 accepts printable characters and white space, 105 rejects lower case and 106
        // rejects upper case. Other values check just that the character is well formed.
        if (c < 0 || icu == nullptr) ok = false;
        else if (mode == 104) ok = icu->u_isprint(c) || icu->u_isspace(c);
        else if (mode == 105) ok = !icu->u_islower(c);
        else if (mode == 106) ok = !icu->u_isupper(c);
      }
    } else if (ok && len == 1) {
      // Longer characters of a non-Unicode code set skip this branch and are accepted in every
      // mode.
      unsigned char b = static_cast<unsigned char>(*p);
      if (mode == 104) ok = (d->byteClass[b] & (BC_SELF | BC_PRINT)) != 0 || isspace(b);
      else if (mode == 105) ok = !islower(b);
      else if (mode == 106) ok = !isupper(b);
    }
    if (!ok) {
      // The offset is in bytes and points at the start of the failing character; it is not written
      // on success.
      if (badOffset != nullptr) *badOffset = static_cast<int>(p - text);
      return false;
    }
    p += len;
  }
  return true;
}

/* ---- copying ---- */

char *mbstrncpy(char *dst, const char *src, size_t n) {
  // The limit is INT_MAX - 1, as byte counts are held in int. A refused call leaves `dst`
  // untouched.
  if (dst == nullptr || src == nullptr || n > 2147483646u) return dst;
  const CodeSetDescriptor *d = Native();
  if (SingleByte(d)) return strncpy(dst, src, n);
  int bytes, chars;
  mbxnbc(d, src, static_cast<long>(n), INT_MAX, &bytes, &chars);
  memcpy(dst, src, static_cast<size_t>(bytes));
  // Fills the rest with zeros as strncpy does, so there is no terminator when the characters use
  // all `n` bytes. With n = 4 and characters of 2 and 3 bytes, 2 bytes are copied and 2 are
  // zeroed.
  memset(dst + bytes, 0, n - static_cast<size_t>(bytes));
  return dst;
}

size_t mbstrncpyi(char *dst, const char *src, size_t n) {
  if (dst == nullptr || src == nullptr || n > 2147483646u) return 0;
  int bytes, chars;
  mbxnbc(Native(), src, static_cast<long>(n), INT_MAX, &bytes, &chars);
  memcpy(dst, src, static_cast<size_t>(bytes));
  // Writes a single terminator where mbstrncpy fills the rest; when the copy takes exactly `n`
  // bytes, the caller must rely on the returned length.
  if (static_cast<size_t>(bytes) < n) dst[bytes] = '\0';
  return static_cast<size_t>(bytes);
}

size_t mbstrlcpy(char *dst, const char *src, size_t size) {
  if (dst == nullptr || src == nullptr || size == 0) return 0;
  size_t lim = size - 1 > INT_MAX ? INT_MAX : size - 1;
  int bytes, chars;
  mbxnbc(Native(), src, static_cast<long>(lim), INT_MAX, &bytes, &chars);
  memcpy(dst, src, static_cast<size_t>(bytes));
  dst[bytes] = '\0';
  // Returns the full source length as strlcpy does, so a result of `size` or more means that the
  // copy was cut. "abcdef" with size 4 copies "abc" and returns 3 + 3 = 6.
  return static_cast<size_t>(bytes) + strlen(src + bytes);
}

/* ---- comparing ---- */

int ustrnicmp(const char *a, const char *b, size_t n) {
  if (a == nullptr || b == nullptr) return 0;
  // The limit counts bytes, and since both code points have the same length, one counter covers
  // both texts.
  while (n > 0) {
    UChar32 ca = 0, cb = 0;
    int la = DecodeUtf8(a, n, &ca), lb = DecodeUtf8(b, n, &cb);
    // In UTF-8 a shorter encoding is also a lower code point, and an ended text, with length 0,
    // sorts first. Forms of different length do not compare equal even if they fold alike, such as
    // "k" and the 3-byte Kelvin sign U+212A.
    if (la != lb) return la < lb ? -1 : 1;
    // Both texts ended, both are malformed here, or the next character of both does not fit the
    // limit.
    if (la == 0) return 0;
    /* Equal code points need no folding; without ICU code points compare
     * as they are. */
    UChar32 fa = ca, fb = cb;
    const IcuFunctions *icu = ca != cb ? Icu() : nullptr;
    if (icu != nullptr) {
      fa = icu->u_foldCase(ca, U_FOLD_CASE_DEFAULT);
      fb = icu->u_foldCase(cb, U_FOLD_CASE_DEFAULT);
    }
    if (fa != fb) return fa < fb ? -1 : 1;
    a += la;
    b += la;
    n -= static_cast<size_t>(la);
  }
  return 0;
}

int mbstricmp(const char *a, const char *b) {
  if (a == nullptr || b == nullptr) return 0;
  const CodeSetDescriptor *d = Native();
  if (SingleByte(d)) return Sign(strcasecmp(a, b));
  // SIZE_MAX stands for no byte limit; the comparison then runs to the end of the texts.
  if (IsUtf8(d)) return ustrnicmp(a, b, SIZE_MAX);
  return CompareMb(d, a, b, SIZE_MAX);
}

int mbstrnicmp(const char *a, const char *b, size_t n) {
  if (a == nullptr || b == nullptr) return 0;
  const CodeSetDescriptor *d = Native();
  if (SingleByte(d)) return Sign(strncasecmp(a, b, n));
  if (IsUtf8(d)) return ustrnicmp(a, b, n);
  return CompareMb(d, a, b, n);
}

int mbcharcmp(const char *a, const char *b, int n) {
  if (a == nullptr || b == nullptr) return 0;
  const CodeSetDescriptor *d = Native();
  // One byte is compared here and `n` plays no part.
  if (SingleByte(d)) {
    int r = static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
    return Sign(r);
  }
  int la = d->charLength(a, n), lb = d->charLength(b, n);
  // A character that is malformed or longer than `n` counts as missing and sorts before one that
  // fits; two missing ones compare as equal.
  if (la > n || la < 0) la = 0;
  if (lb > n || lb < 0) lb = 0;
  if (la != lb) return la < lb ? -1 : 1;
  return Sign(strncmp(a, b, static_cast<size_t>(la)));
}

int mbstrcoll(const char *a, const char *b) {
  if (a == nullptr || b == nullptr) return 0;
  const CodeSetDescriptor *d = Native();
  if (!IsUtf8(d)) return strcoll(a, b);
  const IcuFunctions *icu = Icu();
  // Without ICU the order is that of the bytes, which for UTF-8 is code point order.
  if (icu == nullptr) return Sign(strcmp(a, b));
  UErrorCode err = U_ZERO_ERROR;
  UCollator *coll = icu->ucol_open(icu->uloc_getDefault(), &err);
  if (U_FAILURE(err) || coll == nullptr) return 0;
  UCollationResult r = icu->ucol_strcollUTF8(coll, a, -1, b, -1, &err);
  // The collator is opened for this call alone and must be closed before the error check, or a
  // failed comparison would leak it.
  icu->ucol_close(coll);
  if (U_FAILURE(err)) return 0;
  // ICU's results are -1, 0 and 1, so the cast needs no Sign.
  return static_cast<int>(r);
}

/* ---- case ---- */

int mbstrtoupper(char *text) { return CaseText(text, true); }
int mbstrtolower(char *text) { return CaseText(text, false); }
int mbtoupper(char *text) { return CaseFirst(text, true); }
int mbtolower(char *text) { return CaseFirst(text, false); }

/* ---- searching ---- */

char *mbstrchr(const char *text, int c) {
  if (text == nullptr) return nullptr;
  const CodeSetDescriptor *d = Native();
  if (SingleByte(d)) return const_cast<char *>(strchr(text, c));
  unsigned char ch = static_cast<unsigned char>(c);
  // The terminator counts as part of the text, as it does for strchr.
  if (ch == '\0') return const_cast<char *>(text + strlen(text));
  // Such a byte does not occur inside a longer character, so strchr can look for it directly.
  if (d->byteClass[ch] & BC_SELF) {
    const char *p = text;
    while ((p = strchr(p, ch)) != nullptr) {
      if (!(d->flags & CS_FLAG_COMPOSED)) return const_cast<char *>(p);
      int len = CharAt(d, p);
      if (len <= 0) return nullptr;
      // In a composed code set the hit may be a base letter with marks, which is another
      // character. Searching "e" in "e" + U+0301 + "e" skips the 3 bytes of the first and returns
      // offset 3.
      if (len == 1) return const_cast<char *>(p);
      p += len;
    }
    return nullptr;
  }
  // This byte value may also occur inside a longer character, so the text is walked from its start
  // and just one-byte characters can match.
  for (const char *p = text; *p != '\0';) {
    int len = CharAt(d, p);
    if (len <= 0) return nullptr;
    if (len == 1 && static_cast<unsigned char>(*p) == ch) return const_cast<char *>(p);
    p += len;
  }
  return nullptr;
}

char *mbstrchrEncr(const char *text, int c) { return mbstrchr(text, c); }

char *mbstrrchr(const char *text, int c) {
  if (text == nullptr) return nullptr;
  const CodeSetDescriptor *d = Native();
  if (SingleByte(d)) return const_cast<char *>(strrchr(text, c));
  unsigned char ch = static_cast<unsigned char>(c);
  if (ch == '\0') return const_cast<char *>(text + strlen(text));
  const char *last = nullptr;
  // Boundaries can be told only from the front, so the walk goes forward and remembers the last
  // hit. A malformed character ends it but keeps that hit, whereas mbstrchr gives null.
  for (const char *p = text; *p != '\0';) {
    int len = CharAt(d, p);
    if (len <= 0) break;
    if (len == 1 && static_cast<unsigned char>(*p) == ch) last = p;
    p += len;
  }
  return const_cast<char *>(last);
}

char *mbstrstr(const char *text, const char *pattern) {
  if (text == nullptr) return nullptr;
  if (pattern == nullptr || pattern[0] == '\0') return const_cast<char *>(text);
  const CodeSetDescriptor *d = Native();
  if (SingleByte(d)) return const_cast<char *>(strstr(text, pattern));
  size_t plen = strlen(pattern);
  bool composed = (d->flags & CS_FLAG_COMPOSED) != 0;
  if (d->byteClass[static_cast<unsigned char>(pattern[0])] & BC_SELF) {
    /* The first byte never occurs inside a character: every hit starts on
     * a boundary; composed code sets must also end on one. */
    for (const char *p = text; (p = strstr(p, pattern)) != nullptr; ++p) {
      if (!composed || EndsOnBoundary(d, p, p + plen)) return const_cast<char *>(p);
    }
    return nullptr;
  }
  for (const char *p = text; *p != '\0';) {
    // Tests at character starts only, so a match that begins inside a character is not seen.
    if (strncmp(p, pattern, plen) == 0 && (!composed || EndsOnBoundary(d, p, p + plen)))
      return const_cast<char *>(p);
    int len = CharAt(d, p);
    if (len <= 0) return nullptr;
    p += len;
  }
  return nullptr;
}

char *mbstrrstr(const char *text, const char *pattern) {
  if (text == nullptr) return nullptr;
  if (pattern == nullptr || pattern[0] == '\0') return const_cast<char *>(text);
  const CodeSetDescriptor *d = Native();
  size_t plen = strlen(pattern);
  bool composed = !SingleByte(d) && (d->flags & CS_FLAG_COMPOSED) != 0;
  const char *last = nullptr;
  // Advances by one character after a hit too, so overlapping hits count: "aa" in "aaa" is found
  // at offset 1. An empty pattern gives the start of the text, not its end.
  for (const char *p = text; *p != '\0';) {
    if (strncmp(p, pattern, plen) == 0 && (!composed || EndsOnBoundary(d, p, p + plen))) last = p;
    int len = SingleByte(d) ? 1 : CharAt(d, p);
    if (len <= 0) break;
    p += len;
  }
  return const_cast<char *>(last);
}

char *mbstrpbrk(const char *text, const char *set) {
  if (text == nullptr || set == nullptr) return nullptr;
  const CodeSetDescriptor *d = Native();
  // strpbrk works on bytes, so it serves just where each byte of the set stands for itself and no
  // character is composed. One two-byte member in the set is enough to force the walk below.
  bool plain = SingleByte(d) || !(d->flags & CS_FLAG_COMPOSED);
  for (const char *s = set; plain && *s != '\0'; ++s)
    plain = SingleByte(d) || (d->byteClass[static_cast<unsigned char>(*s)] & BC_SELF) != 0;
  if (plain) return const_cast<char *>(strpbrk(text, set));
  for (const char *p = text; *p != '\0';) {
    int len = CharAt(d, p);
    if (len <= 0) return nullptr;
    if (SetHasChar(d, set, p, len)) return const_cast<char *>(p);
    p += len;
  }
  return nullptr;
}

size_t mbstrcspn(const char *text, const char *set) {
  if (text == nullptr) return 0;
  const char *p = mbstrpbrk(text, set);
  // Without a hit, or with a null set, the span is the whole text.
  return p != nullptr ? static_cast<size_t>(p - text) : strlen(text);
}

size_t mbstrspn(const char *text, const char *set) {
  if (text == nullptr || set == nullptr) return 0;
  const CodeSetDescriptor *d = Native();
  if (SingleByte(d)) return strspn(text, set);
  const char *p = text;
  while (*p != '\0') {
    int len = CharAt(d, p);
    // A malformed character ends the span just as a character outside the set does.
    if (len <= 0 || !SetHasChar(d, set, p, len)) break;
    p += len;
  }
  return static_cast<size_t>(p - text);
}

/* ---- tokens ---- */

char *mbstrtok_r(char *text, const char *delimiters, char **state) {
  if (state == nullptr || delimiters == nullptr) return nullptr;
  // A null `text` resumes from the saved position; a null position means that the text is used up.
  char *p = text != nullptr ? text : *state;
  if (p == nullptr) return nullptr;
  const CodeSetDescriptor *d = Native();
  // Returns at least 1, so the loops get past malformed bytes.
  auto lenAt = [d](const char *q) {
    int l = SingleByte(d) ? 1 : CharAt(d, q);
    return l <= 0 ? 1 : l;
  };
  // Leading delimiters are skipped in a run, so empty tokens do not occur: ",,a" gives "a" first.
  while (*p != '\0') {
    int len = lenAt(p);
    if (!SetHasChar(d, delimiters, p, len)) break;
    p += len;
  }
  if (*p == '\0') {
    *state = nullptr;
    return nullptr;
  }
  char *token = p;
  while (*p != '\0') {
    int len = lenAt(p);
    // The text is modified: the first byte of the delimiter becomes the terminator, and the state
    // skips the delimiter in full. For "a,b" the state is offset 2 after "a" and 3, the end, after
    // "b"; the third call returns null.
    if (SetHasChar(d, delimiters, p, len)) {
      *p = '\0';
      *state = p + len;
      return token;
    }
    p += len;
  }
  *state = p;
  return token;
}

char *mbstrtok(char *text, const char *delimiters) { return mbstrtok_r(text, delimiters, &gTokState); }

// Unlike mbstrtok_r this does not write to the text, so the token is not terminated. Its length is
// `*cursor` minus the returned pointer: for "ab,cd" the token starts at 0 and the cursor stops at
// 2.
char *mbstrtoken(char **cursor, const char *delimiters) {
  if (cursor == nullptr || *cursor == nullptr || delimiters == nullptr) return nullptr;
  const CodeSetDescriptor *d = Native();
  auto lenAt = [d](const char *q) {
    int l = SingleByte(d) ? 1 : CharAt(d, q);
    return l <= 0 ? 1 : l;
  };
  char *p = *cursor;
  while (*p != '\0' && SetHasChar(d, delimiters, p, lenAt(p))) p += lenAt(p);
  *cursor = p;
  // The cursor stays on the terminator, so further calls return null as well.
  if (*p == '\0') return nullptr;
  char *token = p;
  while (*p != '\0' && !SetHasChar(d, delimiters, p, lenAt(p))) p += lenAt(p);
  *cursor = p;
  return token;
}

/* ---- taking characters ---- */

int mbleftc(char *text, int n) {
  if (text == nullptr) return 0;
  // A negative count empties the text, as 0 does.
  if (n < 0) n = 0;
  int bytes, chars;
  mbxnbc(Native(), text, INT_MAX, n, &bytes, &chars);
  text[bytes] = '\0';
  return chars;
}

int mbrightc(char *text, int n) {
  if (text == nullptr) return 0;
  if (n < 0) n = 0;
  const CodeSetDescriptor *d = Native();
  int total = CountChars(d, text);
  // A text that is short enough stays as it is, and its own character count is returned.
  if (total <= n) return total;
  int skip = BytesOfChars(d, text, total - n);
  size_t rest = strlen(text + skip);
  // The ranges overlap, which rules out memcpy; the extra byte moves the terminator. With 5
  // characters and n = 2, the bytes of the first 3 are dropped.
  memmove(text, text + skip, rest + 1);
  return n;
}

// Positions count characters from 0 and `to` is included. "abcdef" with 1 and 3 gives start = 1,
// end = 4, the text "bcd" and the result 3.
int mbsubstrc(char *text, int from, int to) {
  if (text == nullptr) return 0;
  const CodeSetDescriptor *d = Native();
  int total = CountChars(d, text);
  // A negative `from` leaves the text unchanged, while one past the end empties it.
  if (from < 0) return total;
  if (from >= total) {
    text[0] = '\0';
    return 0;
  }
  // A negative `to`, or one past the end, means the last character.
  int last = (to < 0 || to >= total) ? total - 1 : to;
  if (last < from) {
    text[0] = '\0';
    return 0;
  }
  int start = BytesOfChars(d, text, from);
  int end = BytesOfChars(d, text, last + 1);
  memmove(text, text + start, static_cast<size_t>(end - start));
  text[end - start] = '\0';
  return last - from + 1;
}

int mbstrstrc(const char *text, const char *pattern) {
  const char *p = mbstrstr(text, pattern);
  if (p == nullptr) return -1;
  int bytes, chars;
  // Turns the byte distance into characters: a hit at byte 6 after two 3-byte characters gives 2.
  mbxnbc(Native(), text, p - text, INT_MAX, &bytes, &chars);
  return chars;
}

bool mblpadc(char **result, const char *text, int n, const char *fill) {
  return Pad(result, text, n, fill, true);
}
bool mbrpadc(char **result, const char *text, int n, const char *fill) {
  return Pad(result, text, n, fill, false);
}
