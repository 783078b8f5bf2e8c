// Multibyte strings: character-length rules of the code sets, counting and
// cutting by whole characters (UTF-8 combining marks stay with their base),
// searching at boundaries, tokens, taking and padding characters, and
// reading files in blocks that end on a character boundary.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "runtime/codeset.h"
#include "base/qz_alloc.h"

namespace {

const char kEAcute[] = "e\xCC\x81";  // e + U+0301 combining acute

// Sets the native code set for the whole process and does not restore it, so a test that depends
// on it must create its own Native first.
struct Native {
  explicit Native(int id) { InitMbutilExt(id); }
};

TEST(MbCharLength, RulesOfTheCodeSets) {
  // n is the number of bytes available. A cut character still reports its full length, as 0x82
  // with n 1 gives 2, so callers must compare the result with n. -1 marks an invalid sequence, and
  // 0 an empty string or n of 0.
  struct Case {
    int id;
    const char *text;
    int n;
    int expect;
  } cases[] = {
      {5, "\x82\xA0", 2, 2},      {5, "\x82\xA0", 1, 2},  {5, "\x82\x3F", 2, -1}, {5, "\xB1", 1, 1},
      {5, "\xF0\x40", 2, -1},     {5, "\x80", 1, -1},     {5, "", 1, 0},          {5, "a", 0, 0},
      {4, "\xB0\xA1", 2, 2},      {4, "\x8E\xB1", 2, 2},  {4, "\x8E\xE0", 2, -1}, {4, "\x8F\xB0\xA1", 3, 3},
      {4, "\x8F\xB0", 2, 3},      {4, "\x8F\xB0\x41", 3, -1}, {4, "\x80", 1, -1},
      {7, "\xB0\xA1", 2, 2},      {7, "\xB0\x41", 2, -1}, {9, "\xA4\x40", 2, 2},  {9, "\xA4\xA1", 2, 2},
      {9, "\xA4\x80", 2, -1},     {10, "\x8E\xA2\xA1\xA1", 4, 4}, {10, "\x8E\xB1\xA1\xA1", 4, -1},
      {10, "\x8E\xA2", 2, 4},     {11, "\x81\x41", 2, 2}, {11, "\x81\x5B", 2, -1}, {11, "\xFF", 1, -1},
      {12, "\x84\x41", 2, 2},     {12, "\xD4\x41", 2, -1}, {13, "\xB0\xA1", 2, 2},
      {65, "\xC3\xA9", 2, 2},     {65, kEAcute, 3, 3},    {65, "\xE3\x81", 2, 3}, {65, "\x80", 1, -1},
      {65, "\xC3\x41", 2, -1},    {0, "\xE9", 1, 1},      {3, "\x1B", 1, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(mblenExt(c.text, c.n, c.id), c.expect) << "id " << c.id << " n " << c.n;
  // These helpers take no length and judge by the lead byte: 0x82 gives 2 although only the
  // terminator follows.
  EXPECT_EQ(bytesInShiftChar("\x82"), 2);
  EXPECT_EQ(bytesInShiftChar("\xA0"), -1);
  EXPECT_EQ(bytesInShiftChar("\xB1"), 1);
  EXPECT_EQ(bytesInEucChar("\x8F"), 3);
  EXPECT_EQ(bytesInEucChar("\x80"), -1);
  EXPECT_TRUE(isleadbyteExt(0x82, 5));
  EXPECT_FALSE(isleadbyteExt(0x41, 5));
  // More than the four bytes of a single code point, because a UTF-8 character here includes the
  // combining marks after its base.
  EXPECT_EQ(mbmaxcharlenExt(65), 18);
  EXPECT_EQ(mbmaxcharlenExt(99), 1);
}

TEST(MbUtf8, CombiningMarksStayWithTheirBase) {
  Native n(65);
  // Byte offsets are a 0, e 1, the accent 2 and 3, b 4; the cuts and searches below refer to them.
  std::string text = std::string("a") + kEAcute + "b";
  EXPECT_EQ(mblengthc(kEAcute), 1);
  EXPECT_EQ(mbbytesinchar(kEAcute), 3);
  EXPECT_EQ(mbstrchr(kEAcute, 'e'), nullptr);
  EXPECT_EQ(mblengthc(text.c_str()), 3);
  EXPECT_EQ(mbidx(text.c_str(), 3), 1);  // the e alone would cut the accent off
  EXPECT_EQ(mbidx(text.c_str(), 4), 4);
  // The bytes match at offset 1, but the match would end between the e and its accent, so it does
  // not count.
  EXPECT_EQ(mbstrstr(text.c_str(), "e"), nullptr);
  EXPECT_EQ(mbstrstr(text.c_str(), kEAcute), text.c_str() + 1);
  EXPECT_EQ(UTF8Limit(text.c_str(), 2), 1);
  // A leading mark is a character of its own; a mark after punctuation too.
  EXPECT_EQ(mblengthc("\xCC\x81" "a"), 2);
  EXPECT_EQ(mblengthc(",\xCC\x81"), 2);
  char buf[8];
  mbstrncpy(buf, text.c_str(), 3);
  // Compares all three bytes: the accented e does not fit into the remaining two, which are filled
  // with zeros instead.
  EXPECT_EQ(std::string(buf, 3), std::string("a\0\0", 3));
  // Receives the byte offset of the first invalid character, here the lone lead byte at 2.
  int bad = -1;
  EXPECT_FALSE(mbvalidatestring("ab\xC3", &bad, 65));
  EXPECT_EQ(bad, 2);
  EXPECT_TRUE(mbvalidatestring(text.c_str(), &bad, 65));
}

// Every code point joins a preceding letter exactly when ICU gives it a
// non-zero combining class.
TEST(MbUtf8, JoiningFollowsTheCombiningClass) {
  Native n(65);
  int mismatches = 0;
  for (UChar32 c = 0x80; c <= 0x10FFFF; ++c) {
    // Surrogates have no valid UTF-8 form, so they cannot be tested.
    if (U_IS_SURROGATE(c)) continue;
    char text[8] = {'x'};
    int32_t len = 1;
    U8_APPEND_UNSAFE(text, len, c);
    text[len] = '\0';
    // A mark that joins the x leaves one character, anything else makes two. The runtime must
    // therefore agree with the character data of the linked ICU.
    int expect = u_getCombiningClass(c) != 0 ? 1 : 2;
    // Every mismatch is counted, but only the first four are printed, which keeps a broken table
    // from flooding the log.
    if (mblengthc(text) != expect && ++mismatches < 5) ADD_FAILURE() << std::hex << c;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(MbUtf8, CaseAndComparison) {
  Native n(65);
  char text[] = "stra\xC3\x9F" "e \xC3\xA9t\xC3\xA9";  // straße été
  // The result is the length in bytes, unchanged here because é and É both take two.
  EXPECT_EQ(mbstrtoupper(text), static_cast<int>(strlen(text)));
  EXPECT_STREQ(text, "STRA\xC3\x9F" "E \xC3\x89T\xC3\x89");  // ß keeps its form
  EXPECT_EQ(mbstricmp("\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"), 0);
  EXPECT_EQ(mbstricmp("abc", "abd"), -1);
  // Only the first three characters are compared, so X against y has no effect.
  EXPECT_EQ(mbstrnicmp("abcX", "ABCy", 3), 0);
  EXPECT_EQ(mbstricmp("ab", "abc"), -1);
  char bad[] = "ab\xFF" "cd";
  // An invalid byte ends the conversion: the text is cut there and the length of the valid part
  // returned.
  EXPECT_EQ(mbstrtolower(bad), 2);
  EXPECT_STREQ(bad, "ab");
  char first[] = "\xC3\xA9x";
  // Converts the first character only and returns its length in bytes; the x behind it stays lower
  // case.
  EXPECT_EQ(mbtoupper(first), 2);
  EXPECT_STREQ(first, "\xC3\x89x");
  int off = -1;
  // Type 105 accepts the upper-case text and stops at the lower-case é; type 104 stops at the
  // control character. The offset counts bytes.
  EXPECT_FALSE(mbvalidatestringtype("AB\xC3\xA9", &off, 105));
  EXPECT_EQ(off, 2);
  EXPECT_TRUE(mbvalidatestringtype("AB\xC3\x89", &off, 105));
  EXPECT_FALSE(mbvalidatestringtype("a\x01", &off, 104));
  EXPECT_EQ(off, 1);
  EXPECT_LT(mbstrcoll("a", "b"), 0);
}

// Random Shift_JIS texts: cuts never split a character.
TEST(MbShiftJis, RandomTextsAreNeverCutInsideACharacter) {
  Native n(5);
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(12345);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    std::vector<size_t> starts;  // character start offsets
    int chars = 1 + static_cast<int>(rng() % 40);
    for (int c = 0; c < chars; ++c) {
      starts.push_back(text.size());
      switch (rng() % 3) {
        case 0: text += static_cast<char>(0x20 + rng() % 0x5F); break;
        // Single-byte half-width katakana, 0xA1 to 0xDF.
        case 1: text += static_cast<char>(0xA1 + rng() % 0x3F); break;
        default: {
          unsigned lead = rng() % 2 ? 0x81 + rng() % 0x1F : 0xE0 + rng() % 0x10;
          // Trail bytes run from 0x40 to 0xFC, so they can look like ASCII letters or like lead
          // bytes. A boundary can therefore be found only by walking from the start of the text.
          unsigned trail = 0x40 + rng() % 0xBD;
          text += static_cast<char>(lead);
          text += static_cast<char>(trail);
        }
      }
    }
    // The end of the text is a boundary too, and the expected result for cuts at or beyond it.
    starts.push_back(text.size());
    ASSERT_EQ(mblengthc(text.c_str()), chars);
    // Goes one byte past the end, where mbidx must stay at the text length and mbstrncpy must pad.
    for (size_t cut = 0; cut <= text.size() + 1; ++cut) {
      int idx = mbidx(text.c_str(), static_cast<int>(cut));
      // the largest character boundary not above the cut
      size_t expect = 0;
      for (size_t s : starts)
        if (s <= cut) expect = s;
      ASSERT_EQ(static_cast<size_t>(idx), expect) << "cut " << cut;
      // One byte more than the copy may use; its X shows whether anything was written past n.
      std::vector<char> dst(cut + 1, 'X');
      mbstrncpy(dst.data(), text.c_str(), cut);
      ASSERT_EQ(memcmp(dst.data(), text.data(), expect), 0);
      for (size_t i = expect; i < cut; ++i) ASSERT_EQ(dst[i], '\0');
      ASSERT_EQ(dst[cut], 'X');  // never beyond n
    }
  }
  // The lead byte at n - 1 is left out.
  EXPECT_EQ(mbidx("ab\x82\xA0", 3), 2);
  EXPECT_EQ(mbidx("ab", 0), 0);
  // Steps from the start of one character to the next. An index inside a character or at the end
  // of the text gives 0, which cannot be mistaken for a valid next position.
  EXPECT_EQ(mbnextidx("a\x82\xA0" "b", 1), 3);
  EXPECT_EQ(mbnextidx("a\x82\xA0" "b", 2), 0);  // inside a character
  EXPECT_EQ(mbnextidx("a\x82\xA0" "b", 4), 0);
}

TEST(MbShiftJis, SearchesMatchOnlyAtBoundaries) {
  Native n(5);
  // 0x5C ("\") is the trail byte of 0x955C; it must not be found there.
  const char text[] = "\x95\x5C" "a\\b";
  EXPECT_EQ(mbstrchr(text, '\\'), text + 3);
  EXPECT_EQ(mbstrrchr(text, '\\'), text + 3);
  EXPECT_EQ(mbstrchr(text, 0), text + strlen(text));
  EXPECT_EQ(mbstrstr(text, "\\b"), text + 3);
  EXPECT_EQ(mbstrpbrk(text, "\\"), text + 3);
  EXPECT_EQ(mbstrcspn(text, "\\"), 3u);
  EXPECT_EQ(mbstrspn("\x82\xA0\x82\xA0" "x", "\x82\xA0"), 4u);
  EXPECT_EQ(mbstrstrc(text, "b"), 3);
  EXPECT_EQ(mbstrstrc(text, "z"), -1);
  EXPECT_EQ(mbstricmp("\x82\xA0" "A", "\x82\xA0" "a"), 0);
  EXPECT_EQ(mbstricmp("a", "\x82\xA0"), -1);  // shorter character first
  EXPECT_EQ(mbcharcmp("\x82\xA0", "\x82\xA1", 2), -1);
  EXPECT_EQ(mbcharcmp("\x82\xA0", "a", 1), -1);  // cut character counts as length 0
  const char three[] = "aaa";
  // Occurrences may overlap: "aa" is found at 0 and at 1, and the later one wins.
  EXPECT_EQ(mbstrrstr(three, "aa"), three + 1);
}

TEST(MbStrings, TokensAndTakingCharacters) {
  // Runs the same steps with a single-byte, a double-byte and a UTF-8 code set, since the results
  // must not depend on it.
  for (int id : {0, 5, 65}) {
    Native n(id);
    // Leading, doubled and trailing separators produce no empty tokens.
    char text[] = ",,a,,b,";
    char *state = nullptr;
    EXPECT_STREQ(mbstrtok_r(text, ",", &state), "a");
    EXPECT_STREQ(mbstrtok_r(nullptr, ",", &state), "b");
    EXPECT_EQ(mbstrtok_r(nullptr, ",", &state), nullptr);
    // The state is cleared once the tokens run out.
    EXPECT_EQ(state, nullptr);

    char more[] = "x;y";
    EXPECT_STREQ(mbstrtok(more, ";"), "x");
    EXPECT_STREQ(mbstrtok(nullptr, ";"), "y");
    EXPECT_EQ(mbstrtok(nullptr, ";"), nullptr);

    const char *cursor = ",,ab,c";
    // The cast is acceptable only because mbstrtoken does not write to the text. It ends no token
    // with a terminator; the token is the range from the returned pointer to the moved cursor.
    char *cur = const_cast<char *>(cursor);
    char *tok = mbstrtoken(&cur, ",");
    EXPECT_EQ(std::string(tok, cur), "ab");
    tok = mbstrtoken(&cur, ",");
    EXPECT_EQ(std::string(tok, cur), "c");
    EXPECT_EQ(mbstrtoken(&cur, ","), nullptr);
  }
  Native n(5);
  char three[] = "a\x82\xA0" "b";
  // Asking for more characters than there are leaves the text alone and returns the real count, 3.
  EXPECT_EQ(mbrightc(three, 5), 3);
  EXPECT_STREQ(three, "a\x82\xA0" "b");
  EXPECT_EQ(mbrightc(three, 2), 2);
  EXPECT_STREQ(three, "\x82\xA0" "b");
  char sub[] = "a\x82\xA0" "bc";
  // A negative length takes everything from the start position on. The calls below edit the same
  // buffer in turn, so each works on what the previous one left, and their order matters.
  EXPECT_EQ(mbsubstrc(sub, 1, -1), 3);
  EXPECT_STREQ(sub, "\x82\xA0" "bc");
  EXPECT_EQ(mbsubstrc(sub, 1, 1), 1);
  EXPECT_STREQ(sub, "b");
  EXPECT_EQ(mbsubstrc(sub, -1, 3), 1);
  // A start beyond the last character empties the text.
  EXPECT_EQ(mbsubstrc(sub, 4, 5), 0);
  EXPECT_STREQ(sub, "");
  char left[] = "\x82\xA0\x82\xA1x";
  EXPECT_EQ(mbleftc(left, 1), 1);
  EXPECT_STREQ(left, "\x82\xA0");
  char dst[8];
  // Returns the full source length, 6 bytes, even though only "ab" was stored: of the three usable
  // bytes the last would have held a lone lead byte. With size 0, further down, it returns 0
  // instead.
  EXPECT_EQ(mbstrlcpy(dst, "ab\x82\xA0" "cd", 4), 6u);
  EXPECT_STREQ(dst, "ab");
  EXPECT_EQ(mbstrncpyi(dst, "a\x82\xA0", 2), 1u);
  EXPECT_STREQ(dst, "a");
  EXPECT_EQ(mbstrlcpy(dst, "abc", 0), 0u);
}

TEST(MbStrings, PaddingByCharacters) {
  Native n(5);
  char *out = nullptr;
  // The width of 4 counts characters, not bytes, so three characters of padding go in front of x.
  // The result is allocated for the caller, who must free it.
  ASSERT_TRUE(mblpadc(&out, "x", 4, "\x82\xA0" "-"));
  EXPECT_STREQ(out, "\x82\xA0" "-\x82\xA0" "x");  // last repetition cut to one character
  free(out);
  ASSERT_TRUE(mbrpadc(&out, "x", 3, "ab"));
  EXPECT_STREQ(out, "xab");
  free(out);
  // A text already wider than asked is copied whole, never cut.
  ASSERT_TRUE(mbrpadc(&out, "xyz", 2, "ab"));
  EXPECT_STREQ(out, "xyz");
  free(out);
  ASSERT_TRUE(mbrpadc(&out, "x", 5, ""));
  EXPECT_STREQ(out, "x");
  free(out);
  qz::SetAllocFailAt(1);
  EXPECT_FALSE(mbrpadc(&out, "x", 5, "ab"));
  qz::SetAllocFailAt(0);
  // out still held the freed pointer from the step before, so this shows that the function resets
  // it on failure.
  EXPECT_EQ(out, nullptr);
}

// A temporary file removed on destruction.
struct TempFile {
  char path[64];
  TempFile(const std::string &content) {
    strcpy(path, "/tmp/qz_mbfileXXXXXX");
    int fd = mkstemp(path);
    FILE *f = fdopen(fd, "wb");
    fwrite(content.data(), 1, content.size(), f);
    // Flushes the content and closes the descriptor, so a test can open the file again by its
    // path.
    fclose(f);
  }
  ~TempFile() { remove(path); }
};

TEST(MbFiles, BlocksEndOnACharacterBoundary) {
  Native n(5);
  // Puts the lead byte of the kanji-range character at the last byte of the 8192-byte block, with
  // its trail byte just outside.
  std::string content(8191, 'a');
  content += "\x82\xA0" "tail";
  TempFile tf(content);
  FILE *f = fopen(tf.path, "rb");
  ASSERT_NE(f, nullptr);
  std::vector<char> buf(8193);
  EXPECT_EQ(mbfreadstringtype(buf.data(), 8192, f, 5), 8191u);
  // The lead byte is given back to the file, so the next read starts with the complete character.
  EXPECT_EQ(ftell(f), 8191);
  EXPECT_EQ(mbfreadstring(buf.data(), 8192, f), 6u);  // short last block as read
  EXPECT_STREQ(buf.data(), "\x82\xA0" "tail");
  fclose(f);

  // The block ends exactly behind a trail byte, so nothing may be held back.
  TempFile whole(std::string(4, 'a') + "\x82\xA0\x82\xA1");
  f = fopen(whole.path, "rb");
  EXPECT_EQ(mbfreadstringtype(buf.data(), 8, f, 5), 8u);
  fclose(f);

  TempFile bad(std::string("a\x80" "bcd"));
  f = fopen(bad.path, "rb");
  EXPECT_EQ(mbfreadstringtype(buf.data(), 5, f, 5), 5u);
  // The invalid byte is replaced by "?" one for one, which keeps the length at 5.
  EXPECT_STREQ(buf.data(), "a?bcd");
  fclose(f);
}

TEST(MbFiles, LinesConvertedOnTheWay) {
  Native n(65);
  TempFile tf("\x82\xA0\x82\xA2\n");  // あい in Shift_JIS
  FILE *f = fopen(tf.path, "rb");
  // The two kana and the newline need seven bytes in UTF-8, but only five fit beside the
  // terminator.
  char line[6];
  ASSERT_NE(mbfgets(line, sizeof line, f, 5), nullptr);
  EXPECT_STREQ(line, "\xE3\x81\x82");  // only whole characters within 5 bytes
  fclose(f);

  char path[] = "/tmp/qz_mbputXXXXXX";
  int fd = mkstemp(path);
  f = fdopen(fd, "w+b");
  EXPECT_GE(mbfputs("\xE3\x81\x82", f, 5), 0);
  EXPECT_EQ(mbfputs(nullptr, f, 5), 0);
  // C requires a repositioning call between writing and reading on the same update stream.
  rewind(f);
  // Zero-filled, because fread adds no terminator and the comparison below needs one.
  char back[8] = {0};
  ASSERT_EQ(fread(back, 1, sizeof back, f), 2u);
  EXPECT_STREQ(back, "\x82\xA0");
  fclose(f);
  remove(path);
}

}  // namespace
