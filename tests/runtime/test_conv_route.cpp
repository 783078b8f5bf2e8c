// convertStrExt and its routes: copies, ICU (flushed, errors reported),
// UTF-8 <-> EUC-JP in chunks through Shift_JIS, the Japanese and Chinese
// tables, buffer bounds of every route; the Cyrillic and Central-European
// round trips; full-width digits and lengths in another code set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <unicode/ucnv.h>

#include "conv_test_support.h"
#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "base/qz_alloc.h"

namespace {

using qztest::Icu;

// convertStrExt into a block of exactly the route's bound (ASan sees overruns).
std::string Convert(const std::string &text, int from, int to) {
  size_t bound = convertStrBound(text.size(), from, to);
  char *out = new char[bound];
  convertStrExt(text.c_str(), from, out, to);
  std::string r(out);
  delete[] out;
  return r;
}

const char kMixedUtf8[] = "\xE6\xBC\xA2\xE5\xAD\x97 kanji \xE3\x81\xB2\xE3\x82\x89\xE3\x81\x8C\xE3\x81\xAA"
                          " \xEF\xBD\xB6\xEF\xBD\xB1 end \xE4\xBA\x9C\xE3\x83\xBC";

TEST(ConvRoute, SimpleRoutes) {
  EXPECT_EQ(Convert("a\xE9\xFF", 0, 14), "a\xE9\xFF");  // two single-byte code sets: copy
  EXPECT_EQ(Convert("a\xE9\x80", 0, 65), "a\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(Convert("abc", 65, 64), "");  // UTF-16 is unsupported
  EXPECT_EQ(Convert("\xB0\xA1", 7, 9), "\xB0\xA1");  // no table between GB2312 and Big5
  EXPECT_EQ(Convert("same", 5, 5), "same");
  char out[8];
  size_t n = 99;
  EXPECT_EQ(convertStrExtN("abc", 65, out, sizeof out, 64, &n), QZ_CONV_FAILED);
  EXPECT_EQ(n, 0u);
  EXPECT_STREQ(out, "");
  convertStrExtWithNames("\xE9", "iso-8859-1", out, "UTF-8");
  EXPECT_STREQ(out, "\xC3\xA9");
}

// ASCII texts between UTF-8 and the single-byte code sets are copied without
// a converter: the copy must be what ICU's converters make of them, control
// characters included, both ways.
TEST(ConvRoute, AsciiBetweenUtf8AndSingleByteCodeSetsMatchesIcu) {
  std::string ascii;
  for (int c = 1; c < 0x80; ++c) ascii += static_cast<char>(c);
  int checked = 0;
  for (int id = 0; id < QZ_CS_COUNT; ++id) {
    const CodeSetDescriptor *d = mbxtab[id];
    if (d->maxCharLength != 1 || d->icuName == nullptr || (d->flags & CS_FLAG_ISO2022) != 0) continue;
    SCOPED_TRACE(d->icuName);
    EXPECT_EQ(Convert(ascii, QZ_CS_UTF8, id), Icu(ascii, "UTF-8", d->icuName));
    EXPECT_EQ(Convert(ascii, id, QZ_CS_UTF8), Icu(ascii, d->icuName, "UTF-8"));
    ++checked;
  }
  EXPECT_GT(checked, 20);
  // One byte above ASCII still goes through the converter; a short buffer
  // cuts the copy.
  EXPECT_EQ(Convert("ab\xE9", 0, QZ_CS_UTF8), "ab\xC3\xA9");
  char out[3];
  size_t n = 0;
  EXPECT_EQ(convertStrExtN("abcd", QZ_CS_UTF8, out, sizeof out, 0, &n), QZ_CONV_TRUNCATED);
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(n, 2u);
}

TEST(ConvRoute, IcuRouteFlushesTheClosingEscape) {
  std::string jis = Convert("\xE6\x97\xA5\xE6\x9C\xAC", 65, 3);  // 日本
  EXPECT_EQ(jis, "\x1B$BF|K\\\x1B(B");
  EXPECT_EQ(Convert(jis, 3, 65), "\xE6\x97\xA5\xE6\x9C\xAC");
  // Worst case into ISO-2022-JP: alternating kana and ASCII.
  std::string s;
  for (int i = 0; i < 50; ++i) s += "a\xE3\x81\x82";
  std::string out = Convert(s, 65, 3);
  EXPECT_EQ(Icu(out, "ISO-2022-JP", "UTF-8"), s);
}

TEST(ConvRoute, TruncationIsReportedAndCutAtACharacter) {
  const std::string kana = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86";  // あいう
  char out[6];
  size_t n = 0;
  // Into Shift_JIS: 6 bytes needed, 5 available.
  EXPECT_EQ(convertStrExtN(kana.c_str(), 65, out, sizeof out, 5, &n), QZ_CONV_TRUNCATED);
  EXPECT_EQ(n, 4u);
  EXPECT_STREQ(out, "\x82\xA0\x82\xA2");
  // Table route.
  EXPECT_EQ(convertStrExtN("\x82\xA0\x82\xA2\x82\xA4", 5, out, sizeof out, 4, &n), QZ_CONV_TRUNCATED);
  EXPECT_STREQ(out, "\xA4\xA2\xA4\xA4");
  // Copy route.
  EXPECT_EQ(convertStrExtN("\x82\xA0\x82\xA2\x82\xA4", 5, out, sizeof out, 5, &n), QZ_CONV_TRUNCATED);
  EXPECT_STREQ(out, "\x82\xA0\x82\xA2");
  // Via Shift_JIS.
  EXPECT_EQ(convertStrExtN(kana.c_str(), 65, out, sizeof out, 4, &n), QZ_CONV_TRUNCATED);
  EXPECT_STREQ(out, "\xA4\xA2\xA4\xA4");
  EXPECT_EQ(convertStrExtN(kana.c_str(), 65, out, 1, 4, &n), QZ_CONV_TRUNCATED);
  EXPECT_STREQ(out, "");
  char big[16];
  EXPECT_EQ(convertStrExtN(kana.c_str(), 65, big, sizeof big, 4, &n), QZ_CONV_OK);
  EXPECT_EQ(n, 6u);
}

TEST(ConvRoute, LongUtf8ToEucJpInChunksEqualsIcu) {
  std::string text;
  while (text.size() < 10000) text += kMixedUtf8;
  // Put a character across the 4095-byte chunk limit.
  text = std::string(4094, 'x') + text;
  std::string euc = Convert(text, 65, 4);
  EXPECT_TRUE(euc == Icu(text, "UTF-8", "EUC-JP"));
  EXPECT_TRUE(Convert(euc, 4, 65) == text);
  // Characters Shift_JIS lacks (JIS X 0212 in EUC-JP) are not lost.
  std::string rare = std::string(5000, 'x') + "\xC3\xA9 \xE4\xB8\x82 \xE6\xBC\xA2";  // é 丂 漢
  std::string rareEuc = Convert(rare, 65, 4);
  EXPECT_TRUE(rareEuc == Icu(rare, "UTF-8", "EUC-JP")) << rareEuc.substr(5000);
  EXPECT_NE(rareEuc.find('\x8F'), std::string::npos);
  EXPECT_TRUE(Convert(rareEuc, 4, 65) == rare);
  // Combining marks are not split from their base at a chunk limit.
  std::string marks = std::string(4094, 'x') + "e\xCC\x81" + "yz";
  std::string marksEuc = Convert(marks, 65, 4);
  EXPECT_TRUE(marksEuc == Icu(marks, "UTF-8", "EUC-JP")) << marksEuc.substr(4090);
  // A malformed byte does not end the conversion of a long text.
  std::string bad = std::string(5000, 'a') + "\xFF" + std::string(5000, 'b');
  std::string badOut = Convert(bad, 65, 4);
  EXPECT_GT(badOut.size(), 10000u);
  EXPECT_EQ(badOut.substr(badOut.size() - 5000), std::string(5000, 'b'));
  qz::SetAllocFailAt(1);
  EXPECT_EQ(Convert(text, 65, 4), "");
  qz::SetAllocFailAt(0);
}

TEST(ConvRoute, EveryRouteFitsItsBound) {
  // Texts that drive each route to its worst case; the bound-sized block
  // must hold the result (ASan checks the writes).
  std::string kanaAscii;
  for (int i = 0; i < 64; ++i) kanaAscii += i % 2 ? "a" : "\xB1";
  std::string eucKana;
  for (int i = 0; i < 64; ++i) eucKana += i % 2 ? "a" : "\x8E\xB1";
  std::string latin(64, '\x80');
  std::string big5(32, '\xA1');
  struct {
    std::string text;
    int from, to;
  } cases[] = {{kanaAscii, 5, 3}, {eucKana, 4, 3}, {kanaAscii, 5, 4}, {latin, 0, 65}, {kanaAscii, 5, 65},
               {"\xA4\x40\xC9\x40", 9, 10}, {big5, 9, 10}, {"\xA1", 10, 9}, {"a\xE3\x81\x82", 65, 42},
               {"a\xE4\xB8\xAD\n", 65, 41}};
  for (auto &c : cases) {
    size_t bound = convertStrBound(c.text.size(), c.from, c.to);
    std::string out = Convert(c.text, c.from, c.to);
    EXPECT_LT(out.size(), bound) << c.from << "->" << c.to;
  }
  EXPECT_EQ(Convert(kanaAscii, 5, 3).size() + 1, convertStrBound(64, 5, 3) - 4);
}

TEST(ConvRoute, Big5AndEucTw) {
  EXPECT_EQ(Convert("\xA4\x40" "a", 9, 10), "\xC4\xA1" "a");  // 一
  // The last order of a row converts like the rest of it.
  unsigned char last[3] = {0, 0, 0};
  Big5Code(147, last);
  EXPECT_EQ(Big5Order(last[0], last[1]), 147);
  EXPECT_EQ(Convert(reinterpret_cast<char *>(last), 9, 10), "\xA2\xD6");
  // Plane 2, including the run that a first-row-by-last-order search
  // would never reach.
  EXPECT_EQ(Convert("\xC9\x40", 9, 10), "\x8E\xA2\xA1\xA1");
  EXPECT_EQ(Convert("\x8E\xA2\xA1\xA1", 10, 9), "\xC9\x40");
  EXPECT_EQ(Convert("\xC9\x41", 9, 10), Icu("\xC9\x41", "Big5", "EUC-TW"));
  // Unconvertible and cut characters become "??".
  EXPECT_EQ(Convert("\xA3\xE1", 9, 10), "??");
  EXPECT_EQ(Convert("a\xA4", 9, 10), "a??");
  EXPECT_EQ(Convert("a\xC4", 10, 9), "a??");
  EXPECT_EQ(Convert("\x8E\xA2\xA1", 10, 9), "??");
  char cns[2];
  EXPECT_EQ(Big5ToCnsCodeConvert("\xA4\x40", cns), 0);
  EXPECT_EQ(std::string(cns, 2), "\xC4\xA1");
  EXPECT_EQ(Big5ToCnsCodeConvert("\xA3\xE1", cns), -1);
  EXPECT_EQ(big5Length("\xC4\xA1\x8E\xA2\xA1\xA1" "a"), 5);
  EXPECT_EQ(euchLength("\xC9\x40" "a"), 5);
  // Against ICU over a sample of the level-1 hanzi block.
  int agree = 0, total = 0;
  for (int lead = 0xA4; lead <= 0xC5; ++lead) {
    for (int trail : {0x40, 0x55, 0x7E, 0xA1, 0xC0, 0xFE}) {
      char b[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
      std::string mine = Convert(b, 9, 10);
      // C255 (U+5F5D) is a variant that the range tables keep in plane 1
      // and ICU places in plane 3.
      if (lead == 0xC2 && trail == 0x55) continue;
      ++total;
      if (mine == Icu(b, "Big5", "EUC-TW")) ++agree;
    }
  }
  EXPECT_EQ(agree, total);
}

TEST(ConvRoute, CyrillicAndCentralEuropeanRoundTrips) {
  // windows -> ISO -> windows gives back every byte that is not one of the
  // control bytes the ISO form uses for the characters it lacks.
  for (int b = 0x0F; b <= 0xFF; ++b) {
    char in[2] = {static_cast<char>(b), 0}, iso[2], back[2];
    c1251To8859_5x(in, iso);
    c8859_5To1251x(iso, back);
    EXPECT_EQ(static_cast<unsigned char>(back[0]), b) << std::hex << b;
    // Where ISO 8859-5 has the character, it is the one ICU finds.
    if (b >= 0x80) {
      std::string u = Icu(in, "windows-1251", "UTF-8");
      UErrorCode err = U_ZERO_ERROR;
      char viaIcu[4];
      UConverter *c = ucnv_open("iso-8859-5", &err);
      ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
      UChar uc[2];
      int32_t ul = ucnv_convert("UTF-16LE", "windows-1251", reinterpret_cast<char *>(uc), 4, in, 1, &err);
      err = U_ZERO_ERROR;
      int32_t n = ucnv_fromUChars(c, viaIcu, 4, uc, ul / 2, &err);
      ucnv_close(c);
      if (U_SUCCESS(err) && n == 1) {
        EXPECT_EQ(iso[0], viaIcu[0]) << std::hex << b;
      }
    }
    c1250To8859_2x(in, iso);
    c8859_2To1250x(iso, back);
    EXPECT_EQ(static_cast<unsigned char>(back[0]), b) << std::hex << b;
  }
  char out[4];
  EXPECT_STREQ(c1251To8859_5x("\xA4", out), "\x01");
  EXPECT_STREQ(c8859_5To1251x("\n", out), "\xB5");
  EXPECT_STREQ(c1250To8859_2x("\xBB", out), "\x0A");
  EXPECT_STREQ(c8859_2To1250x("\xA9", out), "\x8A");  // Š
  EXPECT_STREQ(c1251To8859_5x("\xC0\xFF", out), "\xB0\xEF");  // А я
}

TEST(ConvRoute, FullWidthDigitsAndLengths) {
  char out[32];
  InitMbutilExt(4);
  ConvertMBNumberToSBNumber("\xA3\xB1\xA3\xB2\xB0\xA1\xA1\xA5", out);
  EXPECT_STREQ(out, "12\xB0\xA1.");
  InitMbutilExt(65);
  ConvertMBNumberToSBNumber("\xEF\xBC\x91\xEF\xBC\x9A\xEF\xBC\x90 \xE3\x81\x82", out);
  EXPECT_STREQ(out, "1:0 \xE3\x81\x82");
  InitMbutilExt(0);
  ConvertMBNumberToSBNumber("\xA3\xB1", out);
  EXPECT_STREQ(out, "\xA3\xB1");

  InitMbutilExt(4);
  EXPECT_EQ(mbImportStrLen(65, "\xB0\xA1" "a"), 4);  // measured in UTF-8
  EXPECT_EQ(mbImportStrLen(5, "\xB0\xA1" "a"), 3);
  EXPECT_EQ(mbExportStrLen(65, "\xB0\xA1"), 3);
  InitMbutilExt(65);
  EXPECT_EQ(mbImportStrLen(5, "\xEF\xBD\xB1"), 2);  // half-width a measured in EUC-JP
  EXPECT_EQ(mbExportStrLen(5, "\xEF\xBD\xB1"), 2);
  EXPECT_EQ(GetLengthInAnotherCodeset(5, 3, "A\xB1"), 9);
  InitMbutilExt(5);
  EXPECT_EQ(MaxStringLengthOnWinAndUnix("\xB1\xB2"), 4);
  EXPECT_EQ(mbGetCharLengthFactor(65), 4);
  EXPECT_EQ(mbGetCharLengthFactor(12), 1);

  // The checksum does not depend on the Japanese code set.
  std::string sjis = Icu(kMixedUtf8, "UTF-8", "Shift_JIS");
  std::string euc = Icu(kMixedUtf8, "UTF-8", "EUC-JP");
  int fromSjis = AccumulateAsciiForStr(sjis.c_str());
  InitMbutilExt(4);
  EXPECT_EQ(AccumulateAsciiForStr(euc.c_str()), fromSjis);
  EXPECT_EQ(AccumulateAsciiForStr(""), 0);
  qz::SetAllocFailAt(1);
  EXPECT_EQ(AccumulateAsciiForStr("x"), -1);
  qz::SetAllocFailAt(0);

  char win[16];
  InitMbutilExt(5);
  EXPECT_STREQ(UnixCodingToWindowsCodingExt("\xB0\xA1", win), "\x88\x9F");
  EXPECT_STREQ(WindowsCodingToUnixCodingExt("\x88\x9F", win), "\xB0\xA1");
  InitMbutilExt(0);
  EXPECT_STREQ(UnixCodingToWindowsCodingExt("\xB0\xA1", win), "\xB0\xA1");
  EXPECT_EQ(UnixCodingToWindowsCodingExt(nullptr, win), nullptr);
}

}  // namespace
