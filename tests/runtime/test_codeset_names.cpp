// Code-set identification: names and locale names to identifiers and back,
// the native code set and its substitution, conversion support.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/codeset.h"
#include "runtime/conv.h"

namespace {

// Case and separators do not matter, and a code set named after the dot wins over the one implied
// by the locale: "zh_TW" alone is 10, "zh_TW.Big5" is 9. A name that is not recognised, empty or
// null gives -1.
TEST(CodeSetNames, CheckCodeSetRecognisesNamesAndLocales) {
  struct Case {
    const char *name;
    int id;
  } cases[] = {
      {"en_US.UTF-8", 65}, {"utf8", 65},          {"de_DE.utf_8", 65},  {"UTF-16LE", 64},
      {"ja_JP.eucJP", 4},  {"ja_JP.SJIS", 5},     {"Shift_JIS", 5},     {"JIS", 3},
      {"zh_TW.Big5", 9},   {"iso-8859-15", 0},    {"ISO-8859-10", 22},  {"iso8859_11", 31},
      {"WESTERN", 0},      {"windows-1251", 24},  {"cp1250", 23},       {"8859_5", 17},
      {"ISO-8859-9", 21},  {"EUC_H", 10},         {"EUC_C", 8},         {"EUC_K", 13},
      {"GB2312", 7},       {"KSC_5601_92", 12},   {"pl_PL", 14},        {"ru_RU", 17},
      {"ar_EG", 18},       {"th_TH", 31},         {"zh_TW", 10},        {"zh.GBK", 7} /* "GB" */,
      {"zh_CN", 7},        {"fr_FR", -1},         {"", -1},             {nullptr, -1},
      // The plain "EUC" of a Korean or Chinese locale is that language's EUC.
      {"ko_KR.EUC", 13},   {"zh_TW.EUC", 10},     {"zh_CN.eucCN", 8},
      // KOI8 has no identifier; it is not Korean.
      {"koi8-r", -1},      {"KOI8-U", -1},
  };
  for (const Case &c : cases) EXPECT_EQ(mbCheckCodeSet(c.name), c.id) << (c.name ? c.name : "(null)");
  // mbGetCodeSet turns the -1 into 0. Since 0 is also the identifier of real code sets such as
  // iso-8859-15, only mbCheckCodeSet can tell an unknown name from a known one.
  EXPECT_EQ(mbGetCodeSet(""), 0);
  EXPECT_EQ(mbGetCodeSet("koi8-r"), 0);
}

TEST(CodeSetNames, ReportedNamesAreRecognisedAsTheLanguageCodeSet) {
  const char *locales[] = {"pl_PL", "el_GR", "ja_JP", "ko_KR", "lt_LT", "ru_RU", "ar_SA", "he_IL",
                           "th_TH", "tr_TR", "zh_TW.Big5", "zh_CN.big5", "zh_CN.GB2312", "zh_TW",
                           "zh.GBK", "zh_SG", "de_DE"};
  // Checks a round trip without fixed numbers: the name derived from a locale, when looked up
  // again, must lead to the same identifier as the locale itself.
  for (const char *l : locales) {
    char name[32];
    RederiveCodeSetName(l, name);
    EXPECT_EQ(mbCheckCodeSet(name), codeSetFromLangInfo(l)) << l << " -> " << name;
  }
  char name[32];
  // The two spellings differ by input: a locale ending in utf8 yields "UTF-8", the bare name
  // "UTF-8" yields "UTF8". Both are recognised as 65.
  EXPECT_STREQ(RederiveCodeSetName("ja_JP.utf8", name), "UTF-8");
  EXPECT_STREQ(RederiveCodeSetName("UTF-8", name), "UTF8");
  EXPECT_EQ(mbCheckCodeSet("UTF8"), 65);
}

TEST(CodeSetNames, DisplayCharsetAndCodePageNames) {
  char out[32];
  mbGetCodeSetString(5, out);
  EXPECT_STREQ(out, "Shift_JIS");
  mbGetCodeSetString(24, out);
  EXPECT_STREQ(out, "windows-1251");
  // The buffer still holds "windows-1251", so the empty result shows that an identifier without a
  // name clears it.
  mbGetCodeSetString(1, out);
  EXPECT_STREQ(out, "");
  mbGetCodeSetString(66, out);
  EXPECT_STREQ(out, "");
  mbGetCodeSetString(3, nullptr);  // does nothing

  EXPECT_STREQ(SetCharset(out, 11), "euc-kr");
  EXPECT_STREQ(SetCharset(out, 3), "iso-2022-jp");
  EXPECT_STREQ(SetCharset(out, 0), "windows-1252");
  EXPECT_STREQ(SetCharset(out, 22), "");

  struct {
    // Page 437 gets 0, the same answer as 1252.
    int page, id;
  } pages[] = {{874, 40}, {932, 5}, {936, 7}, {949, 11}, {950, 9}, {1250, 23},
               {1251, 24}, {1252, 0}, {1253, 25}, {1258, 30}, {437, 0}};
  for (auto p : pages) EXPECT_EQ(codeSetFromCodePage(p.page), p.id) << p.page;
}

TEST(CodeSetNames, NativeCodeSetSubstitutionAndIcuDefault) {
  // The chosen code set may be replaced by a related one: 17 becomes 24 here and 12 becomes 11
  // below. The choice is process-wide and outlives the test, so the order of these calls matters.
  InitMbutilExt(17);
  EXPECT_EQ(mbGetNativeCodeSet(), 24);
  EXPECT_STREQ(mbGetICUDefaultName(), "windows-1251");
  EXPECT_FALSE(mbIsMultiByte());

  InitMbutilExt(65);  // kept as is: ICU's default is not touched
  EXPECT_EQ(mbGetNativeCodeSet(), 65);
  EXPECT_STREQ(mbGetICUDefaultName(), "windows-1251");
  EXPECT_TRUE(mbIsMultiByte());

  // The return value is the code set in force before the call, here the 65 chosen above, not the
  // new one.
  int previous = InitMbutilExt(12);
  EXPECT_EQ(previous, 65);
  EXPECT_EQ(mbGetNativeCodeSet(), 11);
  InitMbutilExt(5);
  EXPECT_TRUE(mbIsJapanese());
  EXPECT_EQ(InitMbutil(), 5);  // already chosen: only reports

  char name[32];
  // The answer depends on the native code set as well as on the locale: "pl_PL" gives "8859_2"
  // under 0 but "UTF-8" under 65.
  InitMbutilExt(0);
  EXPECT_STREQ(SetCodePage("pl_PL", name), "8859_2");
  InitMbutilExt(65);
  EXPECT_STREQ(SetCodePage("pl_PL", name), "UTF-8");
}

TEST(CodeSetNames, ConversionSupportAndLanguages) {
  // A pair is convertible when one side is 65 and the other a usable code set, or when both belong
  // to one language family. 64 with 65 and the identifier 66 are refused.
  EXPECT_TRUE(IsConversionSupport(65, 0));
  EXPECT_TRUE(IsConversionSupport(5, 3));
  EXPECT_TRUE(IsConversionSupport(17, 24));  // both Cyrillic
  EXPECT_FALSE(IsConversionSupport(0, 14));  // two single-byte code sets share no family
  EXPECT_FALSE(IsConversionSupport(64, 65));
  EXPECT_FALSE(IsConversionSupport(66, 65));
  EXPECT_TRUE(sameLanguage(4, 5));
  EXPECT_FALSE(sameLanguage(4, 9));
  EXPECT_FALSE(sameLanguage(4, 70));
}

TEST(CodeSetNames, MailMappings) {
  // Mail uses other code sets than the desktop: Shift_JIS (5) goes out as ISO-2022-JP (3), and
  // windows-1251 (24) as 17. 41 falls back to 0.
  EXPECT_EQ(mbGetCodeSetForMail(5), 3);
  EXPECT_EQ(mbGetCodeSetForMail(23), 14);
  EXPECT_EQ(mbGetCodeSetForMail(24), 17);
  EXPECT_EQ(mbGetCodeSetForMail(65), 65);
  EXPECT_EQ(mbGetCodeSetForMail(41), 0);
  EXPECT_STREQ(mbGetMIMECharset(3), "iso-2022-jp");
  EXPECT_STREQ(mbGetMIMECharset(24), "cp-1251");
  EXPECT_STREQ(mbGetMIMECharset(50), "iso-8859-1");
  // The second code set is taken only if it shares the first one's language: 5 with 4 gives 4,
  // while 5 with 65 stays 5.
  EXPECT_EQ(mbGetCodeSetForData(5, 4), 4);
  EXPECT_EQ(mbGetCodeSetForData(5, 65), 5);
  EXPECT_EQ(mbGetCodeSetForData(0, 4), 0);
  EXPECT_EQ(mbGetCodeSetForData(11, 13), 13);
  EXPECT_EQ(mbGetMIMECodeSet("ISO-2022-JP"), 3);
  EXPECT_EQ(mbGetMIMECodeSet("iso-2022-cn-bg5"), 9);
  EXPECT_EQ(mbGetMIMECodeSet("Cp-1251"), 24);
  EXPECT_EQ(mbGetMIMECodeSet("utf-8"), 65);
  EXPECT_EQ(mbGetMIMECodeSet("iso-8859-11"), 31);
  EXPECT_EQ(mbGetMIMECodeSet("koi8-r"), 0);
  // ISO-2022-JP switches character sets with escape sequences and needs no byte above 0x7F,
  // whereas Shift_JIS does.
  EXPECT_STREQ(getTransferEncodingFromCodeSet(3), "7bit");
  EXPECT_STREQ(getTransferEncodingFromCodeSet(5), "8bit");
}

TEST(CodeSetNames, WindowsNames) {
  char name[32];
  struct {
    const char *in, *out;
  } cases[] = {{"iso-8859-11", "windows-874"}, {"iso-8859-3", "iso-8859-3"},
               {"ISO-8859-1", "ISO-8859-1"},   {"iso-8859-15", "windows-1252"},
               {"utf-8", "utf-8"}};
  for (auto c : cases) {
    // The name is rewritten in place and can grow, "iso-8859-15" to "windows-1252" for example, so
    // the buffer must be larger than the input. Names without a mapping stay as they are, letter
    // case included.
    strcpy(name, c.in);
    MapToWindowsCharsetName(name);
    EXPECT_STREQ(name, c.out);
  }
  char out[128];
  EXPECT_STREQ(mbGetCorrectedLocaleForUnix("pl_PL.ISO8859-2", out), "pl_PL.cp1250");
  // Only the code-set part is exchanged; a modifier such as "@euro" is kept behind it.
  EXPECT_STREQ(mbGetCorrectedLocaleForUnix("de_DE.ISO8859-15@euro", out), "de_DE.cp1252@euro");
  EXPECT_STREQ(mbGetCorrectedLocaleForUnix("lt_LT.ISO-8859-13", out), "lt_LT.cp1257");
  EXPECT_STREQ(mbGetCorrectedLocaleForUnix("ja_JP.eucJP", out), "ja_JP.eucJP");
  // A locale without a code-set part gets one, placed before any modifier. "zh_TW" receives big5
  // even while the native code set is the Japanese 4.
  InitMbutilExt(0);
  EXPECT_STREQ(mbGetCorrectedLocaleForUnix("de_DE@euro", out), "de_DE.cp1252@euro");
  InitMbutilExt(4);
  EXPECT_STREQ(mbGetCorrectedLocaleForUnix("zh_TW", out), "zh_TW.big5");
}

}  // namespace
