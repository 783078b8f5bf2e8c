/*
 * Import texts made by the kit's own producer read back in all three
 * forms, malformed texts refused before any cut, the hexadecimal decoder,
 * and the error excerpt of a failed parse. No virtual machine is needed.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "natives/import_text.h"
#include "natives/parse_errors.h"

namespace {

using qzjni::ConvertHexDecimalToString;
using qzjni::DecryptStringForImport;
using qzjni::EncryptStringForImport;
using qzjni::kImportTextMalformed;
using qzjni::ParseErrorText;

// Both helpers default to this key, so whatever Encrypt writes Decrypt can read; only the
// wrong-key check passes another one.
constexpr int kKey = 4093;

// Runs the decoder once and hands back its text, with the return code in rc. The output pointer
// starts null, so a call that writes nothing can be told from one that gives an empty text.
std::string Decrypt(const std::string &encoded, int *rc, int key = kKey) {
  char *clear = nullptr;
  *rc = DecryptStringForImport(key, encoded.c_str(), &clear);
  std::string out = clear != nullptr ? clear : "<none>";
  std::free(clear);
  return out;
}

std::string Encrypt(int form, const char *clear) {
  char *encoded = nullptr;
  EXPECT_EQ(EncryptStringForImport(kKey, form, clear, &encoded), 0);
  std::string out = encoded != nullptr ? encoded : "";
  std::free(encoded);
  return out;
}

TEST(ImportTexts, EveryFormReadsBackWhatTheProducerWrote) {
  // The lengths sit around the block of 30. "abc" is written with length 30 and padding 26, so 4
  // bytes are used, one more than its letters; by that count 29 letters fill a block and 30 need a
  // second one.
  const std::string kTexts[] = {"", "secret", std::string(29, 'p'), std::string(30, 'q'),
                                "The quick brown fox jumps over the lazy dog 0123456789!?", "Grüße aus Köln"};
  for (int form = 0; form <= 2; ++form) {
    for (const std::string &text : kTexts) {
      SCOPED_TRACE("form " + std::to_string(form) + ": " + text);
      std::string encoded = Encrypt(form, text.c_str());
      // Searching for an empty string succeeds at position 0 and would fail this check, so the
      // empty text is replaced by a byte that the encoded form must not contain.
      EXPECT_EQ(encoded.find(text.empty() ? "\x01" : text), std::string::npos) << "the text shows through";
      int rc = -1;
      EXPECT_EQ(Decrypt(encoded, &rc), text);
      EXPECT_EQ(rc, 0);
    }
  }
  /* The scrambled forms depend on their key. */
  int rc = -1;
  // Encrypt is tied to kKey, so the key is changed on the reading side. Only the text is compared;
  // the return code is left open.
  EXPECT_NE(Decrypt(Encrypt(1, "secret"), &rc, kKey + 1), "secret");
  char *none = nullptr;
  // Forms run from 0 to 2; 3 is the first one refused, and the output pointer must stay null.
  EXPECT_EQ(EncryptStringForImport(kKey, 3, "x", &none), 9007);
  EXPECT_EQ(none, nullptr);
}

TEST(ImportTexts, MalformedTextsAreRefusedWithoutOutput) {
  std::string form0 = Encrypt(0, "abc");  /* "30\3\v0\<30 bytes>" */
  // The cases below are written by hand around these header values, so the test stops here if the
  // producer's header differs.
  ASSERT_EQ(form0.substr(0, 7), "30\\26\\v");
  // The data behind the last backslash is reused, so that a case can spoil one header value and
  // keep the rest as the producer made it.
  std::string data0 = form0.substr(form0.rfind('\\') + 1);
  std::string form1 = Encrypt(1, "abc");
  std::string data1 = form1.substr(form1.rfind('\\') + 1);
  struct Case {
    const char *name;
    std::string text;
  } kCases[] = {
      {"no separators", "30"},
      {"two separators", "30\\26\\v0"},
      {"length not a number", "3x\\26\\v0\\" + data0},
      {"negative length", "-30\\26\\v0\\" + data0},
      {"negative padding", "30\\-1\\v0\\" + data0},
      {"no form digit", "30\\26\\v\\" + data0},
      {"length not a multiple of 30", "29\\26\\v0\\" + data0},
      {"data shorter than its length", "60\\26\\v0\\" + data0},
      {"hex digits short of the length", "120\\26\\v1\\" + data1},
      {"padding below the start", "30\\30\\v0\\" + data0},
      {"padding far below the start", "30\\999999\\v0\\" + data0},
      {"length of ten digits", "1000000020\\0\\v0\\" + data0},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    int rc = -1;
    EXPECT_EQ(Decrypt(c.text, &rc), "<none>");
    EXPECT_EQ(rc, kImportTextMalformed);
  }
  /* A later form: nothing to decode, and no output. */
  int rc = 0;
  EXPECT_EQ(Decrypt("2\\0\\v3\\ab", &rc), "<none>");
  EXPECT_NE(rc, 0);
  /* A null text: 0 and no output. */
  char *clear = reinterpret_cast<char *>(1);
  // The pointer starts as a non-null dummy, so finding null afterwards proves that the call wrote
  // it. The dummy is only compared, never freed.
  EXPECT_EQ(DecryptStringForImport(kKey, nullptr, &clear), 0);
  EXPECT_EQ(clear, nullptr);
  /* A form-2 text whose digest fails. */
  std::string form2 = Encrypt(2, "abc");
  // A '0' becomes '1' and anything else becomes '0', so the character changes in every case and is
  // still a hexadecimal digit.
  form2[form2.size() - 3] = form2[form2.size() - 3] == '0' ? '1' : '0';
  EXPECT_EQ(Decrypt(form2, &rc), "<none>");
  EXPECT_NE(rc, 0);
}

TEST(ImportTexts, HexDecoderReadsPairsAndNothingPastTheText) {
  char out[8];
  // The length counts digits, not output characters: 4 digits give 2 characters. The buffer is not
  // cleared, so the comparison also needs the decoder to write the terminator.
  ConvertHexDecimalToString(4, "4142", out);
  EXPECT_STREQ(out, "AB");
  // The fifth digit has no partner and is dropped.
  ConvertHexDecimalToString(5, "41424", out);
  EXPECT_STREQ(out, "AB");
  ConvertHexDecimalToString(6, "41", out);  /* shorter than its length */
  EXPECT_STREQ(out, "A");
  ConvertHexDecimalToString(4, "6a7a", out);
  EXPECT_STREQ(out, "jz");
  ConvertHexDecimalToString(4, nullptr, out);
  EXPECT_STREQ(out, "");
  ConvertHexDecimalToString(0, "41", out);
  EXPECT_STREQ(out, "");
}

TEST(ParseErrors, ExcerptAndPositionFollowTheTextsLength) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += static_cast<char>('a' + i % 26);
  // The text is longer than 127, so the excerpt starts 32 before the error: 150 - 32 = 118, and
  // the position is counted from there. Only 82 characters remain.
  EXPECT_EQ(ParseErrorText(text.c_str(), 150), "position 32 (" + text.substr(118, 127) + ")");
  // Position 20 has fewer than 32 characters before it, so the excerpt starts at 0 and the
  // position is unchanged.
  EXPECT_EQ(ParseErrorText(text.c_str(), 20), "position 20 (" + text.substr(0, 127) + ")");
  EXPECT_EQ(ParseErrorText(text.substr(0, 100).c_str(), 40), "position 40 (" + text.substr(0, 100) + ")");
  // A text of exactly 127 still fits whole, so nothing is cut in front although the position is
  // above 32.
  EXPECT_EQ(ParseErrorText(text.substr(0, 127).c_str(), 100), "position 100 (" + text.substr(0, 127) + ")");
  EXPECT_EQ(ParseErrorText(nullptr, 0), "position 0 ()");
  /* Two-byte characters: the excerpt neither starts nor ends inside one. */
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\xc3\xa9";
  // 151 - 32 = 119 is the second byte of a character, so the start moves on to 120; the printed
  // position stays 32.
  EXPECT_EQ(ParseErrorText(wide.c_str(), 151), "position 32 (" + wide.substr(120, 126) + ")");
}

}  // namespace
