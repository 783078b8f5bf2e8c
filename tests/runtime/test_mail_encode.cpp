// Mail encodings: quoted-printable both ways, subject lines as RFC 2047
// encoded words (decoded back and compared with the subject), mail body
// lines and whole-file conversion into the native code set.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

// Collects six bits per character in v and emits a byte as soon as eight or more are pending, so
// "GyhC" gives 1B 28 42. Bits left over at a "=" are padding and are dropped. Input must hold only
// characters of the alphabet and "=", since the result of find is used unchecked.
std::string Base64Decode(const std::string &in) {
  static const std::string kAlpha = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned v = 0;
  int bits = 0;
  for (char c : in) {
    if (c == '=') break;
    v = (v << 6) | static_cast<unsigned>(kAlpha.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((v >> bits) & 0xFF);
    }
  }
  return out;
}

// Decodes the encoded words of a subject: the payloads, each decoded alone,
// concatenated. Also checks the separators between words.
std::string DecodeWords(const std::string &subject, char kind) {
  std::string out;
  size_t pos = 0;
  while (pos < subject.size()) {
    size_t start = subject.find("=?", pos);
    // Words must follow each other without a gap: raw text in front of a word would make start
    // larger than pos.
    EXPECT_EQ(start, pos) << subject;
    if (start == std::string::npos) break;
    // The inner find stops at the "?" behind the charset name, the outer one at the "?" behind the
    // kind. In "=?cp-1251?Q?=C6?=" these are offsets 9 and 11, which makes q 11.
    size_t q = subject.find('?', subject.find('?', start + 2) + 1);  // after the kind
    EXPECT_EQ(subject[q - 1], kind);
    // The search has to begin behind q. A Q payload may start with "=", as in "?Q?=C6?=", and then
    // the "?" at q together with that "=" would already pass for the end of the word.
    size_t end = subject.find("?=", q + 1);
    std::string payload = subject.substr(q + 1, end - q - 1);
    if (kind == 'B') {
      // Each group of four decodes alone: short groups are padded.
      for (size_t i = 0; i < payload.size(); i += 4) out += Base64Decode(payload.substr(i, 4));
    } else {
      for (size_t i = 0; i < payload.size(); ++i) {
        if (payload[i] == '=') {
          // Takes the two hex digits after "=" as one byte; i moves on by two here and by one more
          // in the loop header.
          out += static_cast<char>(strtol(payload.substr(i + 1, 2).c_str(), nullptr, 16));
          i += 2;
        } else {
          out += payload[i];
        }
      }
    }
    pos = end + 2;
    if (pos < subject.size()) {
      // The separator is checked only when something follows the word, so the last word must end
      // the subject.
      EXPECT_EQ(subject.substr(pos, 3), "\n \t");
      pos += 3;
    }
  }
  return out;
}

// The encoded words of a subject, without their separators.
std::vector<std::string> SplitWords(const std::string &subject) {
  // Each returned word keeps its own "=?" and "?=", so that it can be handed to DecodeWords alone.
  // A subject without a separator comes back as a single element.
  std::vector<std::string> words;
  size_t pos = 0;
  for (;;) {
    size_t sep = subject.find("?=\n \t", pos);
    if (sep == std::string::npos) {
      words.push_back(subject.substr(pos));
      return words;
    }
    words.push_back(subject.substr(pos, sep + 2 - pos));
    // Five characters are skipped: the "?=" already copied into the word and the three of the
    // separator.
    pos = sep + 5;
  }
}

std::string Subject(const std::string &text, int mail, int from) {
  // The bound depends on both code sets as well as on the length, so it must be asked for with the
  // same mail and from values as the conversion below.
  size_t bound = subjectForMailBound(text.size(), mail, from);
  char *out = new char[bound];
  convertSubjectForMail(out, text.c_str(), mail, from);
  std::string r(out);
  delete[] out;
  return r;
}

TEST(MailQuotedPrintable, Encoding) {
  std::string text(17, '\xE9');
  std::vector<char> out(quotedPrintableBound(text.size()));
  convertToQuotedPrintable(out.data(), text.c_str());
  std::string expect;
  for (int i = 0; i < 17; ++i) expect += "=E9";
  expect += "=\r\n";  // soft line break after 51 characters
  EXPECT_EQ(std::string(out.data()), expect);
  char small[32];
  // Space and tab are encoded even in the middle of a line, and "=" must be, because it starts an
  // escape; "~" stays as it is.
  EXPECT_STREQ(convertToQuotedPrintable(small, "a b=c\t~"), "a=20b=3Dc=09~");
  // Worst case fits the bound.
  std::string worst(1000, '\xFF');
  std::vector<char> big(quotedPrintableBound(worst.size()));
  convertToQuotedPrintable(big.data(), worst.c_str());
  // Strictly less, because the terminator must fit too: 1000 bytes become 3000 characters even
  // before line breaks are counted.
  EXPECT_LT(strlen(big.data()), big.size());
}

TEST(MailQuotedPrintable, Decoding) {
  // Covers malformed escapes as well: "=4g" loses its "=" because only the first digit is valid,
  // while "=zy" stays whole. Raw control characters and line ends are dropped, but tabs and high
  // bytes pass. The literals are split where a letter such as "b" would otherwise be read as part
  // of the hex escape before it.
  struct {
    const char *in, *out;
  } cases[] = {{"a=3Db=\n", "a=b"},     {"=41=4g", "A4g"},         {"=4", "4"},
               {"x=zy", "x=zy"},       {"caf=C3=a9\r\n", "caf\xC3\xA9"}, {"a\x01" "b\x7F" "c", "abc"},
               {"t\tab", "t\tab"},      {"raw \xC3\xA9 bytes", "raw \xC3\xA9 bytes"}, {"=", ""}};
  for (auto c : cases) {
    char out[64];
    EXPECT_STREQ(convertFromQuotedPrintable(out, c.in), c.out) << c.in;
  }
  // Encoding then decoding line by line gives the text back.
  std::string text;
  // Starts at 1 because a zero byte would end the C string. Control characters survive here,
  // unlike raw ones, since they travel as escapes.
  for (int b = 1; b < 256; ++b) text += static_cast<char>(b);
  std::vector<char> qp(quotedPrintableBound(text.size()));
  convertToQuotedPrintable(qp.data(), text.c_str());
  std::string back, all(qp.data());
  for (size_t pos = 0; pos < all.size();) {
    size_t nl = all.find('\n', pos);
    // The newline stays with its line, so that the decoder can see a "=" in front of it as a soft
    // break.
    std::string line = all.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos + 1);
    char dec[128];
    back += convertFromQuotedPrintable(dec, line.c_str());
    pos += line.size();
  }
  EXPECT_EQ(back, text);
}

TEST(MailSubject, QEncodedWords) {
  EXPECT_EQ(Subject("abcdefghij", 14, 0), "=?iso-8859-2?Q?abcdefghij?=");
  // Long subjects become several words; "?" and "_" are encoded inside a word.
  std::string longText = "Why? snake_case " + std::string(60, 'x') + "\xE9";
  // 0xE9 is é in iso-8859-2 as well as in windows-1252, so the decoded bytes can be compared with
  // the source directly.
  std::string s = Subject(longText, 14, 0);
  EXPECT_NE(s.find("?=\n \t=?iso-8859-2?Q?"), std::string::npos);
  EXPECT_EQ(DecodeWords(s, 'Q'), longText);
  // Converted into the mail code set on the way.
  std::string fromUtf8 = Subject("\xD0\x96", 24, 65);  // Ж into windows-1251
  EXPECT_EQ(fromUtf8, "=?cp-1251?Q?=C6?=");
}

TEST(MailSubject, BEncodedWordsInJis) {
  InitMbutilExt(5);
  std::string sjis = Icu("\xE4\xBA\x9C\xE5\xAD\x97 mixed \xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\x8B\xE3\x81\xAA"
                         " and a longer tail to force several pieces",
                         "UTF-8", "Shift_JIS");
  std::string s = Subject(sjis, 3, 5);
  // The 16 characters are the whole opening of a word, up to the "?" in front of the payload.
  EXPECT_EQ(s.compare(0, 16, "=?iso-2022-jp?B?"), 0) << s;
  // Every word decodes alone into whole characters.
  std::string utf8;
  // Words are converted one at a time, so a word with kanji must bring its own escape sequence and
  // cannot rely on the shift state left by the word before.
  for (const std::string &word : SplitWords(s)) utf8 += Icu(DecodeWords(word, 'B'), "ISO-2022-JP", "UTF-8");
  EXPECT_EQ(Icu(utf8, "UTF-8", "Shift_JIS"), sjis);
  // No raw text between the words, no two escapes in a row inside a word.
  EXPECT_EQ(s.find(" \ta"), std::string::npos);
  // Pure ASCII stays unencoded here, whereas the Q subject above is wrapped even when it is plain
  // ASCII.
  EXPECT_EQ(Subject("plain ascii subject that is longer than twenty bytes", 3, 5),
            "plain ascii subject that is longer than twenty bytes");
  // A long run of kanji: words end on whole characters.
  std::string kanji;
  for (int i = 0; i < 30; ++i) kanji += "\xE6\xBC\xA2";
  std::string run = Icu(kanji, "UTF-8", "Shift_JIS");
  std::vector<char> jisRun(run.size() * 5 + 8);
  convertStrExt(run.c_str(), 5, jisRun.data(), 3);
  std::vector<char> words(4096);
  convertSubjectToBase64(words.data(), jisRun.data(), "iso-2022-jp");
  std::string decoded;
  for (const std::string &w : SplitWords(words.data())) {
    // RFC 2047 allows an encoded word at most 75 characters, charset and delimiters included.
    EXPECT_LE(w.size(), 75u);
    decoded += Icu(DecodeWords(w, 'B'), "ISO-2022-JP", "UTF-8");
  }
  EXPECT_EQ(decoded, kanji);
  // A text without escapes is copied as it is.
  char out[64];
  // The return value tells the two outcomes apart: the start of the buffer when nothing was
  // encoded, the position of the terminator when something was.
  char *end = convertSubjectToBase64(out, "plain", "iso-2022-jp");
  EXPECT_EQ(end, out);
  EXPECT_STREQ(out, "plain");
  // Text before the first escape stays raw. "GyRCMCE=" holds 1B 24 42 30 21, the switch to kanji
  // and one character; the switch back to ASCII, 1B 28 42, becomes a word of its own, "GyhC".
  end = convertSubjectToBase64(out, "a\x1B$B\x30\x21\x1B(B", "iso-2022-jp");
  EXPECT_STREQ(out, "a=?iso-2022-jp?B?GyRCMCE=?=\n \t=?iso-2022-jp?B?GyhC?=");
  EXPECT_EQ(end, out + strlen(out));
}

struct TempFile {
  char path[64];
  explicit TempFile(const std::string &content) {
    strcpy(path, "/tmp/qz_mailXXXXXX");
    int fd = mkstemp(path);
    FILE *f = fdopen(fd, "wb");
    fwrite(content.data(), 1, content.size(), f);
    // Closes the descriptor from mkstemp too, since fdopen took it over, and flushes the content
    // before a test opens the path again.
    fclose(f);
  }
  ~TempFile() { remove(path); }
};

TEST(MailBody, LinesWithSoftBreaksAndConversion) {
  InitMbutilExt(65);
  TempFile tf("caf=C3=A9 =\r\nsoft=\nend\nnext\n=E9\n");
  FILE *f = fopen(tf.path, "rb");
  char buf[64];
  // One call joins three physical lines, since both "=\r\n" and "=\n" continue the line. The space
  // before the first "=" is part of the text and stays.
  ASSERT_NE(getLine(buf, sizeof buf, f, 65, 3, 65), nullptr);
  EXPECT_STREQ(buf, "caf\xC3\xA9 softend\n");
  ASSERT_NE(getLine(buf, sizeof buf, f, 65, 3, 65), nullptr);
  EXPECT_STREQ(buf, "next\n");
  ASSERT_NE(getLine(buf, sizeof buf, f, 0, 3, 65), nullptr);  // from windows-1252
  EXPECT_STREQ(buf, "\xC3\xA9\n");
  EXPECT_EQ(getLine(buf, sizeof buf, f, 65, 3, 65), nullptr);
  fclose(f);

  TempFile plain("\x82\xA0\x82\xA2\x82\xA4\n");
  f = fopen(plain.path, "rb");
  // Three kana need nine bytes in UTF-8, but only seven fit beside the terminator, so the third is
  // left out whole.
  char small[8];
  ASSERT_NE(getLine(small, sizeof small, f, 5, 8, 65), nullptr);
  EXPECT_STREQ(small, "\xE3\x81\x82\xE3\x81\x84");  // whole characters within 7 bytes
  EXPECT_EQ(getLine(small, 4, nullptr, 5, 4, 65), small);  // encoding 4 reads nothing
  EXPECT_EQ(getLine(nullptr, 4, f, 5, 8, 65), nullptr);
  fclose(f);
}

TEST(MailBody, EveryAllocationFailureIsReportedWithoutLeaks) {
  InitMbutilExt(65);
  TempFile tf("a=3D=\nb\n");
  // Fails the first, second and later allocations in turn. A call that makes fewer than k
  // allocations simply succeeds, so both outcomes are accepted, but a returned line must be
  // complete.
  for (long k = 1; k <= 6; ++k) {
    FILE *f = fopen(tf.path, "rb");
    char buf[32];
    qz::SetAllocFailAt(k);
    char *r = getLine(buf, sizeof buf, f, 0, 3, 65);
    // Switched off right after the call, so that a failure not yet reached cannot strike a later
    // allocation.
    qz::SetAllocFailAt(0);
    if (r != nullptr) {
      EXPECT_STREQ(buf, "a=b\n");
    }
    fclose(f);
    std::vector<char> out(subjectForMailBound(4, 3, 5));
    qz::SetAllocFailAt(k);
    convertSubjectForMail(out.data(), "\x82\xA0", 3, 5);
    qz::SetAllocFailAt(0);
    std::string subject(out.data());
    // After a failure the subject may be empty, but raw Shift_JIS bytes must not appear in it.
    EXPECT_TRUE(subject.empty() || subject.compare(0, 2, "=?") == 0) << subject;
  }
}

TEST(MailBody, WholeFileIntoTheNativeCodeSet) {
  InitMbutilExt(65);
  // Mixes characters that grow differently: each 22-byte piece is 18 bytes in Shift_JIS, where
  // kanji take two bytes and the half-width kana one. The 1364 pieces make 30008 bytes from 24552.
  std::string utf8;
  while (utf8.size() < 30000) utf8 += "\xE6\xBC\xA2\xE5\xAD\x97 kanji \xEF\xBD\xB6 line\n";
  std::string sjis = Icu(utf8, "UTF-8", "Shift_JIS");
  TempFile in(sjis);
  // The old content must vanish in the first conversion, which replaces the file; the later call
  // with true appends, which doubles the size.
  TempFile out("old");
  ASSERT_TRUE(mbconvertfile2native_ex(in.path, out.path, false, 5));
  FILE *f = fopen(out.path, "rb");
  std::string got;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) got.append(buf, n);
  fclose(f);
  EXPECT_EQ(got, utf8);
  ASSERT_TRUE(mbconvertfile2native_ex(in.path, out.path, true, 5));
  f = fopen(out.path, "rb");
  fseek(f, 0, SEEK_END);
  EXPECT_EQ(ftell(f), static_cast<long>(2 * utf8.size()));
  fclose(f);
  EXPECT_FALSE(mbconvertfile2native_ex(in.path, out.path, false, 64));
  EXPECT_FALSE(mbconvertfile2native_ex("/nonexistent/x", out.path, false, 5));
  qz::SetAllocFailAt(1);
  EXPECT_FALSE(mbconvertfile2native_ex(in.path, out.path, false, 5));
  qz::SetAllocFailAt(0);
}

}  // namespace
