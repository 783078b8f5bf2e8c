/*
 * Code-set descriptors: the character-length rule, the longest character, the
 * family flags, the ICU converter and the class of every byte of each code
 * set, the table of descriptors indexed by identifier, and the one routine
 * (mbxnbc) through which every character-aware routine counts.
 */
#include <cctype>
#include <climits>
#include <cstring>

#include <unicode/utf8.h>

#include "runtime/codeset.h"
#include "runtime/icu_loader.h"

using qz::runtime::mbUtf8BeginsCharacter;

namespace {

/* A byte-class table built from (first, last, class) ranges at compile time. */
struct ByteClassTable {
  // Indexed by the byte's unsigned value. A byte that no range covers keeps class 0, so it is
  // neither a character of its own nor a lead byte.
  unsigned char v[256];
};
struct ClassRange {
  // Both ends are inclusive and must lie within 0 to 255: the tables are constexpr, so an index
  // outside the array stops the build.
  int first, last;
  unsigned char cls;
};

template <size_t N>
constexpr ByteClassTable MakeClasses(const ClassRange (&ranges)[N]) {
  // The braces zero every entry first, which is what gives the gaps between ranges their class 0.
  ByteClassTable t{};
  // Ranges are applied in array order, so where two overlap the later one wins.
  for (size_t r = 0; r < N; ++r)
    for (int b = ranges[r].first; b <= ranges[r].last; ++b) t.v[b] = ranges[r].cls;
  return t;
}

// The class numbers are sums of the BC_ bits: 7 is BC_SELF, BC_ASCII and BC_PRINT, 5 is BC_SELF
// and BC_PRINT, 4 is BC_PRINT alone and 8 is BC_LEAD.
constexpr ClassRange kDefRanges[] = {{0x00, 0x7F, 7}, {0x80, 0x9F, 5}, {0xA0, 0xFF, 7}};
constexpr ClassRange kSbRanges[] = {{0x00, 0x7F, 7}, {0x80, 0xFF, 5}};
constexpr ClassRange kEucRanges[] = {{0x00, 0x7F, 7}, {0x8E, 0x8F, 8}, {0xA1, 0xFE, 8}};
// Bytes 0x40 to 0x7F and 0xA1 to 0xDF are printable but lack BC_SELF, because they can also be the
// second byte of a two-byte character. In 0x83 0x5C, for example, the 0x5C is no backslash.
constexpr ClassRange kSjisRanges[] = {
    {0x00, 0x3F, 7}, {0x40, 0x7F, 4}, {0x81, 0x9F, 8}, {0xA1, 0xDF, 4}, {0xE0, 0xEF, 8}};
constexpr ClassRange kGbRanges[] = {{0x00, 0x7F, 7}, {0xA1, 0xFE, 8}};
constexpr ClassRange kAsciiRanges[] = {{0x00, 0x7F, 7}};
constexpr ClassRange kEuchRanges[] = {{0x00, 0x7F, 7}, {0x8E, 0x8E, 8}, {0xA1, 0xFE, 8}};
constexpr ClassRange kKsc87Ranges[] = {{0x00, 0x7F, 7}, {0x81, 0xFE, 8}};
constexpr ClassRange kKsc92Ranges[] = {
    {0x00, 0x7F, 7}, {0x84, 0xD3, 8}, {0xD8, 0xDE, 8}, {0xE0, 0xF9, 8}};
// Continuation bytes 0x80 to 0xBF stay at class 0: they neither stand alone nor start a character.
constexpr ClassRange kUtf8Ranges[] = {{0x00, 0x7F, 7}, {0xC0, 0xF7, 8}};

constexpr ByteClassTable kDefClass = MakeClasses(kDefRanges);
constexpr ByteClassTable kSbClass = MakeClasses(kSbRanges);
constexpr ByteClassTable kEucClass = MakeClasses(kEucRanges);
constexpr ByteClassTable kSjisClass = MakeClasses(kSjisRanges);
constexpr ByteClassTable kGbClass = MakeClasses(kGbRanges);
constexpr ByteClassTable kAsciiClass = MakeClasses(kAsciiRanges);
constexpr ByteClassTable kEuchClass = MakeClasses(kEuchRanges);
constexpr ByteClassTable kKsc87Class = MakeClasses(kKsc87Ranges);
constexpr ByteClassTable kKsc92Class = MakeClasses(kKsc92Ranges);
constexpr ByteClassTable kUtf8Class = MakeClasses(kUtf8Ranges);
// For sets in which a byte value alone has no fixed meaning, such as the ISO-2022 family, where
// escape sequences switch the reading of the bytes that follow.
constexpr ByteClassTable kNoClass{};

constexpr unsigned char kJa = CS_FLAG_JAPANESE;
constexpr unsigned char kZh = CS_FLAG_CHINESE;
constexpr unsigned char kKo = CS_FLAG_KOREAN;

// Plain char may be signed. Without the cast a byte such as 0x8E could turn negative and fail
// every range test on high bytes.
inline unsigned char U(const char *p, int i) { return static_cast<unsigned char>(p[i]); }
inline bool In(unsigned char b, int lo, int hi) { return b >= lo && b <= hi; }

/* Checks the bytes 1..need-1 that are available against a predicate;
 * returns `need` when all available ones pass, else -1. */
template <class Pred>
int Trail(const char *text, int n, int need, Pred ok) {
  // Starts at 1 because the caller has already judged the lead byte. The index goes to the
  // predicate too, for forms whose trail bytes differ by position.
  for (int i = 1; i < need; ++i) {
    // A character cut by the limit yields its full length, not an error: with n = 1 and need = 2
    // the result is 2, and a result above n is how the caller recognises the cut.
    if (i >= n) return need;
    // A terminator among the available bytes fails the predicates used here, so the scan ends
    // there and does not run past the end of the string.
    if (!ok(U(text, i), i)) return -1;
  }
  return need;
}

int TwoByteGb(const char *text, int n) {
  if (text == nullptr || n <= 0 || text[0] == '\0') return 0;
  unsigned char b = U(text, 0);
  if (b < 0x80) return 1;
  if (In(b, 0xA1, 0xFE)) return Trail(text, n, 2, [](unsigned char t, int) { return In(t, 0xA1, 0xFE); });
  // Bytes 0x80 to 0xA0 and 0xFF cannot start a character here.
  return -1;
}

/* Lead byte 0xA1-0xFE, trail 0xA1-0xFE or 0x40-0x7E (Big5, and the
 * two-byte characters of EUC-TW). */
int TwoByteWideTrail(const char *text, int n) {
  if (text == nullptr || n <= 0 || text[0] == '\0') return 0;
  unsigned char b = U(text, 0);
  if (b < 0x80) return 1;
  if (In(b, 0xA1, 0xFE))
    return Trail(text, n, 2,
                 [](unsigned char t, int) { return In(t, 0xA1, 0xFE) || In(t, 0x40, 0x7E); });
  return -1;
}

/* Whether a code point has canonical combining class 0. Blocks without
 * any combining mark (below U+0300, kana but for the two combining sound
 * marks, CJK ideographs, Hangul syllables, half- and full-width forms) skip
 * the property look-up, which otherwise dominates counting. */
bool CombiningClassIsZero(UChar32 c) {
  if (c < 0x300 || (c >= 0x3030 && c <= 0x3098) || (c >= 0x309B && c <= 0x30FF) ||
      (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xFF00 && c <= 0xFFEF))
    return true;
  /* Without ICU every code point stands alone. */
  const qz::runtime::IcuFunctions *icu = qz::runtime::Icu();
  if (icu == nullptr) return true;
  // Initialised once, by the first call that gets this far with ICU present. A failure is
  // remembered as well: the pointer then stays null and later calls use u_getCombiningClass.
  static const UNormalizer2 *nfd = [icu] {
    UErrorCode err = U_ZERO_ERROR;
    const UNormalizer2 *n = icu->unorm2_getNFDInstance(&err);
    return U_SUCCESS(err) ? n : nullptr;
  }();
  return nfd != nullptr ? icu->unorm2_getCombiningClass(nfd, c) == 0 : icu->u_getCombiningClass(c) == 0;
}

}  // namespace

/* ---- character-length rules ---- */

int deflen(const char *text, int n) {
  // Any byte except the terminator is one character, so this rule never reports a malformed start.
  return (text == nullptr || n <= 0 || text[0] == '\0') ? 0 : 1;
}

int mblenInSJIS(const char *text, int n) {
  // The order matters: text[0] may be read only once the pointer and the byte count have been
  // checked.
  if (text == nullptr || n <= 0 || text[0] == '\0') return 0;
  unsigned char b = U(text, 0);
  // 0xA1 to 0xDF are the half-width katakana, which take a single byte in this set.
  if (b < 0x80 || In(b, 0xA1, 0xDF)) return 1;
  if (In(b, 0x81, 0x9F) || In(b, 0xE0, 0xEF))
    return Trail(text, n, 2, [](unsigned char t, int) { return In(t, 0x40, 0xFC); });
  return -1;
}

int mblenInEUC(const char *text, int n) {
  if (text == nullptr || n <= 0 || text[0] == '\0') return 0;
  unsigned char b = U(text, 0);
  if (b < 0x80) return 1;
  if (In(b, 0xA1, 0xFE)) return Trail(text, n, 2, [](unsigned char t, int) { return In(t, 0xA1, 0xFE); });
  // 0x8E introduces a half-width katakana of one further byte, hence the narrower trail range up
  // to 0xDF.
  if (b == 0x8E) return Trail(text, n, 2, [](unsigned char t, int) { return In(t, 0xA1, 0xDF); });
  // 0x8F introduces the three-byte form. With the bytes 0x8F 0xA1 and n = 2 the result is 3,
  // marking the character as incomplete.
  if (b == 0x8F) return Trail(text, n, 3, [](unsigned char t, int) { return In(t, 0xA1, 0xFE); });
  return -1;
}

int mblenInGB(const char *text, int n) { return TwoByteGb(text, n); }
int mblenInEUC_C(const char *text, int n) { return TwoByteGb(text, n); }
int mblenInEUC_K(const char *text, int n) { return TwoByteGb(text, n); }

int mblenInBIG5(const char *text, int n) { return TwoByteWideTrail(text, n); }

int mblenInEUC_H(const char *text, int n) {
  /* 0x8E, a plane byte and two bytes: the four-byte form; else two bytes. */
  if (text != nullptr && n > 0 && U(text, 0) == 0x8E)
    return Trail(text, n, 4, [](unsigned char t, int i) {
      // Only the byte at index 1 selects the plane, so 0x8E 0xA2 0xA1 0xA1 gives 4, while 0x8E
      // 0xA1 is malformed and gives -1.
      return i == 1 ? In(t, 0xA2, 0xB0) : In(t, 0xA1, 0xFE);
    });
  // Null, empty and zero-length input also ends up here and gets its 0 from the shared rule.
  return TwoByteWideTrail(text, n);
}

int mblenInKSC87(const char *text, int n) {
  if (text == nullptr || n <= 0 || text[0] == '\0') return 0;
  unsigned char b = U(text, 0);
  if (b < 0x80) return 1;
  if (In(b, 0x81, 0xFE))
    return Trail(text, n, 2, [](unsigned char t, int) {
      // The gaps 0x5B to 0x60 and 0x7B to 0x80 are not valid trail bytes: 0x81 0x41 gives 2, but
      // 0x81 0x5B gives -1.
      return In(t, 0x41, 0x5A) || In(t, 0x61, 0x7A) || In(t, 0x81, 0xFE);
    });
  return -1;
}

int mblenInKSC92(const char *text, int n) {
  if (text == nullptr || n <= 0 || text[0] == '\0') return 0;
  unsigned char b = U(text, 0);
  if (b < 0x80) return 1;
  // The lead range has holes at 0xD4 to 0xD7 and at 0xDF; those bytes fall through to -1.
  if (In(b, 0x84, 0xD3) || In(b, 0xD8, 0xDE) || In(b, 0xE0, 0xF9))
    return Trail(text, n, 2,
                 [](unsigned char t, int) { return In(t, 0x41, 0x7E) || In(t, 0x81, 0xFE); });
  return -1;
}

// Judges by the first byte alone and takes no length, so 2 is returned even when the terminator
// follows. The caller must check that the second byte exists before stepping over it.
int bytesInShiftChar(const char *text) {
  if (text == nullptr || text[0] == '\0') return 0;
  unsigned char b = U(text, 0);
  if (In(b, 0x81, 0x9F) || In(b, 0xE0, 0xEF)) return 2;
  if (b == 0x80 || b == 0xA0 || b >= 0xF0) return -1;
  return 1;
}

// As with bytesInShiftChar, the trail bytes are not looked at; the result is what the lead byte
// announces.
int bytesInEucChar(const char *text) {
  if (text == nullptr || text[0] == '\0') return 0;
  unsigned char b = U(text, 0);
  if (In(b, 0xA1, 0xFE) || b == 0x8E) return 2;
  if (b == 0x8F) return 3;
  if (b >= 0x80) return -1;
  return 1;
}

// 161 to 223 is 0xA1 to 0xDF, the single-byte katakana. Control codes below 128 count as printable
// here, while lead bytes do not.
bool ismbcprintInSJIS(int c) { return (c >= 0 && c <= 127) || (c >= 161 && c <= 223); }

/* ---- UTF-8 ---- */

namespace qz::runtime {

bool mbUtf8BeginsCharacter(int32_t prev, int32_t c) {
  // The test prev < 128 must come before ispunct and iscntrl, which are undefined for values such
  // as the starting 0xFFFF. A mark after punctuation or a control code stands alone: U+0301 joins
  // a preceding "e" but begins a new character after "-".
  return c < 128 || (prev < 128 && (std::ispunct(static_cast<int>(prev)) || std::iscntrl(static_cast<int>(prev)))) ||
         CombiningClassIsZero(c);
}

}  // namespace qz::runtime

void unbc(const char *text, long maxBytes, long maxChars, int *bytes, int *chars) {
  *bytes = 0;
  *chars = 0;
  if (text == nullptr || maxBytes <= 0 || maxChars <= 0) return;
  // Positions are 32-bit because U8_NEXT works on such an index; a larger limit is clamped.
  int32_t limit = maxBytes > INT_MAX ? INT_MAX : static_cast<int32_t>(maxBytes);
  const uint8_t *s = reinterpret_cast<const uint8_t *>(text);
  int32_t pos = 0;
  // End of the finished characters, which is also where the one in progress starts; this is the
  // byte count reported when that one has to be dropped.
  int32_t charStart = 0;
  bool inChar = false;
  UChar32 prev = 0xFFFF;
  long count = 0;
  /* Code points are decoded whole even when they reach past the byte
   * limit (the text is terminated, so this never reads past it): a
   * combining mark there means that the character in progress does not fit
   * and is left out, instead of being cut off its marks. */
  while (s[pos] != 0) {
    int32_t start = pos;
    UChar32 c;
    bool begins;
    if (s[pos] < 0x80) {
      c = s[pos++];
      begins = true;
    } else {
      // The length given is only nominal. The terminator is no continuation byte, so it ends a
      // truncated sequence and decoding does not pass it.
      U8_NEXT(s, pos, INT32_MAX, c);
      if (c < 0) {
        // Steps back over the malformed bytes so that the final count ends just before them; the
        // characters already passed are kept.
        pos = start;
        break;
      }
      begins = mbUtf8BeginsCharacter(prev, c);
    }
    // A character is counted only when the next one begins, since until then more marks may still
    // join it.
    if (begins && inChar) {
      ++count;
      charStart = start;
      if (count >= maxChars) break;
    }
    if (begins) charStart = start;
    // Take "e", U+0301 (two bytes) and "x". With a limit of 2 the mark ends at 3, so the result is
    // 0 bytes and 0 characters. With a limit of 3 the "x" first closes the accented "e", giving 3
    // bytes and 1 character.
    if (pos > limit) {
      *bytes = charStart;
      *chars = static_cast<int>(count);
      return;
    }
    inChar = true;
    prev = c;
  }
  // At the end of the text, or at malformed bytes, nothing follows to close the last character, so
  // it is closed here. After a stop at maxChars the count is already full and this is skipped.
  if (count < maxChars && inChar) {
    ++count;
    charStart = pos;
  }
  *bytes = charStart;
  *chars = static_cast<int>(count);
}

int utf8len(const char *text, int n) {
  if (text == nullptr || n <= 0 || text[0] == '\0') return 0;
  /* The whole character (base and marks), even beyond n: a length above n
   * tells the caller that the character is incomplete there. */
  int bytes = 0, chars = 0;
  // n is not passed on, so the text must be terminated even when the caller gives a byte count.
  unbc(text, INT_MAX, 1, &bytes, &chars);
  if (chars == 1 && bytes > 0) return bytes;
  // Reached when the first code point did not decode. The lead byte then tells a cut character
  // from a malformed one: 0xE2 0x82 with n = 2 gives 3, whereas 0xE2 0x41 gives -1.
  unsigned char b = U(text, 0);
  int need;
  if (b < 0x80) need = 1;
  else if (In(b, 0xC0, 0xDF)) need = 2;
  else if (In(b, 0xE0, 0xEF)) need = 3;
  else if (In(b, 0xF0, 0xF7)) need = 4;
  else return -1;
  return Trail(text, n, need, [](unsigned char t, int) { return (t & 0xC0) == 0x80; });
}

/* ---- descriptors ---- */

#define QZ_DESC(name, fn, maxLen, flags, icu, cls) \
  const CodeSetDescriptor name = {fn, maxLen, flags, icu, cls.v}

// A longest character of 1 makes mbxnbc count bytes directly without calling the length rule, so
// it may be given only to sets in which each byte is one character.
QZ_DESC(MBUTIL_defxb, deflen, 1, 0, "windows-1252", kDefClass);
// The 0 keeps this set off the single-byte shortcut of mbxnbc; it is counted byte by byte through
// deflen.
QZ_DESC(MBUTIL_jisxb, deflen, 0, CS_FLAG_ISO2022 | kJa, "iso_2022_jp", kNoClass);
QZ_DESC(MBUTIL_eucxb, mblenInEUC, 3, kJa, "euc-jp", kEucClass);
QZ_DESC(MBUTIL_sjisxb, mblenInSJIS, 2, kJa, "Shift_JIS", kSjisClass);
QZ_DESC(MBUTIL_gb2312xb, mblenInGB, 2, kZh, "gb2312", kGbClass);
QZ_DESC(MBUTIL_euccxb, mblenInEUC_C, 2, kZh, "EUC-CN", kAsciiClass);
QZ_DESC(MBUTIL_big5xb, mblenInBIG5, 2, kZh, "Big5", kGbClass);
QZ_DESC(MBUTIL_euchxb, mblenInEUC_H, 4, kZh, "EUC-TW", kEuchClass);
QZ_DESC(MBUTIL_ksc5601_87xb, mblenInKSC87, 2, kKo, "ibm-1363_P11B-1998", kKsc87Class);
// Shares its ICU converter with the entry above; the two differ in their length rule and byte
// classes.
QZ_DESC(MBUTIL_ksc5601_92xb, mblenInKSC92, 2, kKo, "ibm-1363_P11B-1998", kKsc92Class);
QZ_DESC(MBUTIL_euckxb, mblenInEUC_K, 2, kKo, "EUC-KR", kGbClass);
QZ_DESC(MBUTIL_iso8859_2b, deflen, 1, 0, "iso-8859-2", kSbClass);
QZ_DESC(MBUTIL_iso8859_3b, deflen, 1, 0, "iso-8859-3", kSbClass);
QZ_DESC(MBUTIL_iso8859_4b, deflen, 1, 0, "iso-8859-4", kSbClass);
QZ_DESC(MBUTIL_iso8859_5b, deflen, 1, CS_FLAG_CYRILLIC, "iso-8859-5", kSbClass);
QZ_DESC(MBUTIL_iso8859_6b, deflen, 1, 0, "iso-8859-6", kSbClass);
QZ_DESC(MBUTIL_iso8859_7b, deflen, 1, 0, "iso-8859-7", kSbClass);
QZ_DESC(MBUTIL_iso8859_8b, deflen, 1, 0, "iso-8859-8", kSbClass);
QZ_DESC(MBUTIL_iso8859_9b, deflen, 1, 0, "iso-8859-9", kSbClass);
QZ_DESC(MBUTIL_iso8859_10b, deflen, 1, 0, "iso-8859-10", kSbClass);
QZ_DESC(MBUTIL_win1250b, deflen, 1, 0, "windows-1250", kSbClass);
QZ_DESC(MBUTIL_win1251b, deflen, 1, CS_FLAG_CYRILLIC, "windows-1251", kSbClass);
QZ_DESC(MBUTIL_win1253b, deflen, 1, 0, "windows-1253", kSbClass);
QZ_DESC(MBUTIL_win1254b, deflen, 1, 0, "windows-1254", kSbClass);
QZ_DESC(MBUTIL_win1255b, deflen, 1, 0, "windows-1255", kSbClass);
QZ_DESC(MBUTIL_win1256b, deflen, 1, 0, "windows-1256", kSbClass);
QZ_DESC(MBUTIL_win1257b, deflen, 1, 0, "windows-1257", kSbClass);
QZ_DESC(MBUTIL_win1258b, deflen, 1, 0, "windows-1258", kSbClass);
QZ_DESC(MBUTIL_iso8859_11b, deflen, 1, 0, "windows-874", kSbClass);
QZ_DESC(MBUTIL_iso8859_13b, deflen, 1, 0, "iso-8859-13", kSbClass);
QZ_DESC(MBUTIL_iso8859_14b, deflen, 1, 0, "iso-8859-14", kSbClass);
QZ_DESC(MBUTIL_win874b, deflen, 1, 0, "windows-874", kSbClass);
QZ_DESC(MBUTIL_cn2022b, deflen, 0, CS_FLAG_ISO2022 | kZh, "iso_2022_cn", kNoClass);
QZ_DESC(MBUTIL_ko2022b, deflen, 0, CS_FLAG_ISO2022 | kKo, "iso_2022_kr", kNoClass);
// There is no converter name here, so code that reads icuName must allow for null.
QZ_DESC(MBUTIL_utf16xb, deflen, 0, CS_FLAG_UNSUPPORTED | CS_FLAG_UNICODE | CS_FLAG_COMPOSED, nullptr,
        kNoClass);
QZ_DESC(MBUTIL_utf8xb, utf8len, 18, CS_FLAG_UNICODE | CS_FLAG_COMPOSED, "UTF-8", kUtf8Class);

#undef QZ_DESC

#define D(x) &MBUTIL_##x
// The position is the identifier, so the order must follow the QZ_CS_ values: the sixth entry is
// QZ_CS_SJIS (5) and the last is QZ_CS_UTF8 (65). Identifiers without a set of their own point to
// the default descriptor, which leaves no null entry.
const CodeSetDescriptor *const mbxtab[QZ_CS_COUNT] = {
    D(defxb),       D(defxb),        D(defxb),        D(jisxb),        D(eucxb),       D(sjisxb),
    D(defxb),       D(gb2312xb),     D(euccxb),       D(big5xb),       D(euchxb),      D(ksc5601_87xb),
    D(ksc5601_92xb), D(euckxb),      D(iso8859_2b),   D(iso8859_3b),   D(iso8859_4b),  D(iso8859_5b),
    D(iso8859_6b),  D(iso8859_7b),   D(iso8859_8b),   D(iso8859_9b),   D(iso8859_10b), D(win1250b),
    D(win1251b),    D(win1253b),     D(win1254b),     D(win1255b),     D(win1256b),    D(win1257b),
    D(win1258b),    D(iso8859_11b),  D(defxb),        D(iso8859_13b),  D(iso8859_14b), D(defxb),
    D(defxb),       D(defxb),        D(defxb),        D(defxb),        D(win874b),     D(cn2022b),
    D(ko2022b),     D(defxb),        D(defxb),        D(defxb),        D(defxb),       D(defxb),
    D(defxb),       D(defxb),        D(defxb),        D(defxb),        D(defxb),       D(defxb),
    D(defxb),       D(defxb),        D(defxb),        D(defxb),        D(defxb),       D(defxb),
    D(defxb),       D(defxb),        D(defxb),        D(defxb),        D(utf16xb),     D(utf8xb),
};
#undef D

// The result is never null and points to static data, so it is not to be freed. A negative
// identifier gets entry 0 as well.
const CodeSetDescriptor *mbDescriptor(int id) {
  return (id >= 0 && id < QZ_CS_COUNT) ? mbxtab[id] : mbxtab[0];
}

/* ---- counting ---- */

void mbxnbc(const CodeSetDescriptor *d, const char *text, long maxBytes, long maxChars, int *bytes,
            int *chars) {
  *bytes = 0;
  *chars = 0;
  if (text == nullptr || maxBytes <= 0 || maxChars <= 0) return;
  // The results are ints and the remaining length is narrowed to int below, so the limit must fit
  // one.
  if (maxBytes > INT_MAX) maxBytes = INT_MAX;
  // With one byte per character both limits reduce to the smaller: "abcdef" with 10 bytes and 4
  // characters allowed gives 4 and 4.
  if (d->maxCharLength == 1) {
    long lim = maxBytes < maxChars ? maxBytes : maxChars;
    int len = static_cast<int>(strnlen(text, static_cast<size_t>(lim)));
    *bytes = len;
    *chars = len;
    return;
  }
  if (d->flags & CS_FLAG_UNICODE) {
    unbc(text, maxBytes, maxChars, bytes, chars);
    return;
  }
  long pos = 0, count = 0;
  // The limits are tested before text[pos] is read, so on this path a buffer of maxBytes bytes
  // needs no terminator.
  while (pos < maxBytes && count < maxChars && text[pos] != '\0') {
    int left = static_cast<int>(maxBytes - pos);
    int len = d->charLength(text + pos, left);
    // Stops before a malformed character (-1) or one that crosses the limit. In Shift_JIS, "A"
    // 0x83 0x5C with maxBytes 2 passes the "A", then gets length 2 with 1 byte left, and reports 1
    // byte and 1 character.
    if (len <= 0 || len > left) break;
    pos += len;
    ++count;
  }
  *bytes = static_cast<int>(pos);
  *chars = static_cast<int>(count);
}
