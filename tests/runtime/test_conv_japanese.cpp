// Japanese table converters: Shift_JIS, EUC-JP and JIS among each other,
// half-width katakana widening, lengths in the other encoding and the guess
// of a file's encoding. Oracles: glibc iconv for every JIS X 0208 code, ICU
// for mixed texts.
#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unicode/ucnv.h>

#include "conv_test_support.h"
#include "runtime/conv.h"

namespace {

using qztest::Icu;

// Runs a converter into a block of exactly `bound` bytes (ASan sees any overrun).
std::string Conv(char *(*fn)(const char *, char *), const std::string &in, size_t bound) {
  char *out = new char[bound];
  fn(in.c_str(), out);
  std::string r(out);
  delete[] out;
  return r;
}
size_t Sjis2JisBound(size_t n) { return (9 * n + 1) / 2 + 5; }

// Kanji, hiragana, half-width katakana (with a voiced mark), ASCII.
const char kMixedUtf8[] = "\xE6\xBC\xA2\xE5\xAD\x97 kanji \xE3\x81\xB2\xE3\x82\x89\xE3\x81\x8C\xE3\x81\xAA"
                          " \xEF\xBD\xB6\xEF\xBE\x9E\xEF\xBD\xB1 end\n2nd \xE4\xBA\x9C";
// The same text with the half-width katakana widened as JIS carries it:
// ka, the spacing voiced mark, a.
const char kWidenedUtf8[] = "\xE6\xBC\xA2\xE5\xAD\x97 kanji \xE3\x81\xB2\xE3\x82\x89\xE3\x81\x8C\xE3\x81\xAA"
                            " \xE3\x82\xAB\xE3\x82\x9B\xE3\x82\xA2 end\n2nd \xE4\xBA\x9C";

TEST(JapaneseConv, PairArithmetic) {
  unsigned char c1 = 0x88, c2 = 0x9F;  // first level-1 kanji
  sjis2jis(&c1, &c2);
  EXPECT_EQ(c1, 0x30);
  EXPECT_EQ(c2, 0x21);
  jis2sjis(&c1, &c2);
  EXPECT_EQ(c1, 0x88);
  EXPECT_EQ(c2, 0x9F);
  c1 = 0xEA;
  c2 = 0xA4;  // last JIS X 0208 code
  sjis2jis(&c1, &c2);
  EXPECT_EQ(c1, 0x74);
  EXPECT_EQ(c2, 0x26);
}

TEST(JapaneseConv, EveryJisX0208CodeAgreesWithIconv) {
  iconv_t cd = iconv_open("SHIFT_JIS", "EUC-JP");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  int compared = 0;
  for (int row = 1; row <= 94; ++row) {
    for (int cell = 1; cell <= 94; ++cell) {
      char euc[3] = {static_cast<char>(0xA0 + row), static_cast<char>(0xA0 + cell), 0};
      char sjis[8];
      char *in = euc, *out = sjis;
      size_t inLeft = 2, outLeft = sizeof sjis;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) continue;  // unassigned
      std::string expect(sjis, out);
      ASSERT_EQ(expect.size(), 2u);
      char mine[8];
      ASSERT_EQ(std::string(euc2shiftx(euc, mine)), expect) << row << "-" << cell;
      ASSERT_EQ(std::string(shift2eucx(expect.c_str(), mine)), std::string(euc)) << row << "-" << cell;
      ++compared;
    }
  }
  iconv_close(cd);
  EXPECT_GE(compared, 6879);
}

TEST(JapaneseConv, RoundTripsOfAMixedText) {
  std::string sjis = Icu(kMixedUtf8, "UTF-8", "Shift_JIS");
  std::string euc = Icu(kMixedUtf8, "UTF-8", "EUC-JP");
  ASSERT_NE(sjis.find('\xB6'), std::string::npos);  // half-width ka is there

  // Shift_JIS <-> EUC-JP keep half-width katakana.
  EXPECT_EQ(Conv(shift2eucx, sjis, 2 * sjis.size() + 1), euc);
  EXPECT_EQ(Conv(euc2shiftx, euc, euc.size() + 1), sjis);

  // JIS carries them widened; back again both ways.
  std::string jisFromSjis = Conv(shift2jisx, sjis, Sjis2JisBound(sjis.size()));
  std::string jisFromEuc = Conv(euc2jisx, euc, 3 * euc.size() + 5);
  EXPECT_EQ(jisFromSjis, jisFromEuc);
  EXPECT_EQ(Icu(jisFromSjis, "ISO-2022-JP", "UTF-8"), kWidenedUtf8);
  EXPECT_EQ(Conv(jis2shiftx, jisFromSjis, jisFromSjis.size() + 1), Icu(kWidenedUtf8, "UTF-8", "Shift_JIS"));
  EXPECT_EQ(Conv(jis2eucx, jisFromEuc, jisFromEuc.size() + 1), Icu(kWidenedUtf8, "UTF-8", "EUC-JP"));
}

TEST(JapaneseConv, EscapesAndWidening) {
  EXPECT_EQ(Conv(shift2jisx, "A\x88\x9F" "B", 20), "A\x1B$B\x30\x21\x1B(JB");
  EXPECT_EQ(Conv(shift2jisx, "A\x88\x9F", 20), "A\x1B$B\x30\x21\x1B(J");
  // A line feed ends the two-byte run: the escape back comes before it.
  EXPECT_EQ(Conv(shift2jisx, "\x88\x9F\n\x88\x9F", 30), "\x1B$B\x30\x21\x1B(J\n\x1B$B\x30\x21\x1B(J");
  // One ASCII letter and one half-width katakana: 9 bytes from 2.
  EXPECT_EQ(Conv(shift2jisx, "A\xB1", Sjis2JisBound(2)), "A\x1B$B\x25\x22\x1B(J");
  // Half-width ka + voiced mark stay two characters in JIS...
  EXPECT_EQ(Conv(shift2jisx, "\xB6\xDE", 20), "\x1B$B\x25\x2B\x21\x2B\x1B(J");
  // ...but han2zen with type 5 takes the mark: ga.
  const unsigned char ga[] = {0xB6, 0xDE, 0};
  const unsigned char *cur = ga + 1;
  unsigned char c1 = 0xB6, c2 = 0;
  han2zen(&cur, &c1, &c2, 5);
  EXPECT_EQ((c1 << 8) | c2, 0x834B);
  EXPECT_EQ(cur, ga + 2);
  struct {
    unsigned char kana, mark;
    int expect;
    bool taken;
  } cases[] = {{0xB3, 0xDE, 0x8394, true},  {0xCA, 0xDF, 0x8370, true}, {0xCA, 0xDE, 0x836F, true},
               {0xB1, 0xDE, 0x8341, false}, {0xB6, 0x41, 0x834A, false}, {0xDD, 0, 0x8393, false}};
  for (auto c : cases) {
    const unsigned char text[] = {c.kana, c.mark, 0};
    cur = text + 1;
    c1 = c.kana;
    han2zen(&cur, &c1, &c2, 5);
    EXPECT_EQ((c1 << 8) | c2, c.expect) << std::hex << int(c.kana);
    EXPECT_EQ(cur, text + (c.taken ? 2 : 1));
  }
  // EUC-JP form: the mark is read after its 0x8E.
  const unsigned char eucGa[] = {0x8E, 0xDE, 0};
  cur = eucGa;
  c1 = 0xB6;
  han2zen(&cur, &c1, &c2, 4);
  EXPECT_EQ((c1 << 8) | c2, 0x834B);

  EXPECT_EQ(Conv(jis2eucx, "\x1B$B\x30\x21\x1B(B", 10), "\xB0\xA1");
  EXPECT_EQ(Conv(jis2shiftx, "\x1B$B\x30\x21\nx", 10), "\x88\x9F\nx");
  EXPECT_EQ(Conv(jis2shiftx, "\x1B$B\x30", 10), "\x30");  // cut pair: copied, ends
  EXPECT_EQ(Conv(jis2eucx, "\x1B", 10), "");
}

TEST(JapaneseConv, WorstCaseSizesHold) {
  // Alternating half-width katakana and ASCII: every character switches.
  std::string s;
  for (int i = 0; i < 101; ++i) s += i % 2 ? "a" : "\xB1";
  std::string jis = Conv(shift2jisx, s, Sjis2JisBound(s.size()));
  EXPECT_EQ(jis.size() + 1, Sjis2JisBound(s.size()) - 1);
  std::string e;
  for (int i = 0; i < 100; ++i) e += i % 2 ? "a" : "\x8E\xB1";
  EXPECT_EQ(Conv(euc2jisx, e, 3 * e.size() + 5).size(), 3 * e.size());
  std::string k(50, '\xB1');
  EXPECT_EQ(Conv(shift2eucx, k, 2 * k.size() + 1).size(), 2 * k.size());
  // A lead byte before the terminator is copied and ends the conversion.
  EXPECT_EQ(Conv(shift2eucx, "a\x88", 5), "a\x88");
  EXPECT_EQ(Conv(euc2shiftx, "a\xB0", 5), "a\xB0");
  EXPECT_EQ(Conv(euc2shiftx, "\x8E\xB1\x8E\x41", 5), "\xB1\x8E\x41");
}

TEST(JapaneseConv, LengthsInTheOtherEncoding) {
  EXPECT_EQ(eucLength("\xB1\xB2\xB3"), 6);
  EXPECT_EQ(shiftLength("\x8E\xB1\x8E\xB2\x8E\xB3"), 3);
  EXPECT_EQ(eucLength("a\x88\x9F"), 3);
  EXPECT_EQ(shiftLength("a\xB0\xA1"), 3);
  std::string sjis = Icu(kMixedUtf8, "UTF-8", "Shift_JIS");
  std::string euc = Icu(kMixedUtf8, "UTF-8", "EUC-JP");
  EXPECT_EQ(eucLength(sjis.c_str()), static_cast<int>(euc.size()));
  EXPECT_EQ(shiftLength(euc.c_str()), static_cast<int>(sjis.size()));
}

TEST(JapaneseConv, DetectsTheEncodingOfAFile) {
  struct {
    std::string bytes;
    int type;
  } cases[] = {{"ab\x1B$Bxx", 3}, {"\x1B" "K", 3},       {"\xB0\xA1\xF0", 4}, {"\x82\xA0", 5},
               {"plain ascii", 0}, {"\xB0\xA1\xB0\xA1", 6}, {"\xE0\xFE", 4},  {"\x8E\xB1", 6},
               {"\xB1", 5},        {"\xB0\xE0\x41\x82", 5}};
  for (auto &c : cases) {
    FILE *f = tmpfile();
    fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    rewind(f);
    EXPECT_EQ(DetectJPCodeType(f), c.type) << c.bytes;
    fclose(f);
  }
}

}  // namespace
