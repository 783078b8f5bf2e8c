// The export and import texts without a server: the payload gathered from
// chunks and checked against its announced length, the text the caller
// receives, the code set an import text names, its line reader and the
// pieces an import is sent in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "calls/export_text.h"
#include "qzapi_crypto.h"
#include "runtime/codeset.h"

using namespace qz::calls;

namespace {

std::string BigEndian(uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}

/* Feeds `bytes` in chunks of `step`; the first failure's code. */
int Feed(ExportPayload &p, const std::string &bytes, size_t step) {
  for (size_t at = 0; at < bytes.size(); at += step) {
    int rc = p.Append(bytes.data() + at, std::min(step, bytes.size() - at));
    if (rc != 0) return rc;
  }
  return 0;
}

class ExportPayloadTest : public ::testing::Test {
 protected:
  void TearDown() override { ExportPayload::SetFirstReserve(size_t{64} << 20); }
};

TEST_F(ExportPayloadTest, HeaderAndPayloadSplitAnywhere) {
  const std::string text = "definitions of the form\nand its fields\n";
  const std::string bytes = BigEndian(0) + BigEndian(static_cast<uint32_t>(text.size())) + text;
  ExportPayload::SetFirstReserve(4); /* the growth path */
  for (size_t step : {1u, 3u, 7u, 8u, 9u, 1000u}) {
    ExportPayload p;
    ASSERT_EQ(Feed(p, bytes, step), 0) << step;
    ASSERT_TRUE(p.Complete()) << step;
    EXPECT_FALSE(p.Compressed());
    size_t length = 0;
    char *out = p.Take(&length);
    EXPECT_EQ(std::string(out, length), text) << step;
    EXPECT_EQ(out[length], '\0');
    std::free(out);
  }
}

TEST_F(ExportPayloadTest, AnnouncedLengthIsEnforced) {
  /* A length near 2^32 reserves only the first size and never wraps. */
  ExportPayload::SetFirstReserve(16);
  ExportPayload big;
  ASSERT_EQ(Feed(big, BigEndian(0) + BigEndian(0xFFFFFFFFu) + "0123456789", 4), 0);
  EXPECT_TRUE(big.Started());
  EXPECT_FALSE(big.Complete());
  EXPECT_EQ(big.Announced(), 0xFFFFFFFFu);

  ExportPayload longer;
  EXPECT_EQ(Feed(longer, BigEndian(1) + BigEndian(3) + "0123", 100), QZ_MSG_DATA_NOT_DECODED);
  ExportPayload header;
  ASSERT_EQ(Feed(header, std::string("\0\0\0\0\0", 5), 2), 0);
  EXPECT_FALSE(header.Complete());
  ExportPayload empty;
  ASSERT_EQ(Feed(empty, BigEndian(0) + BigEndian(0), 8), 0);
  EXPECT_TRUE(empty.Complete());
}

TEST(ExportText, TaggedConvertedOrKeptAsXml) {
  auto run = [](const std::string &payload, bool compressed, int client, int server, int *rc) {
    char *copy = static_cast<char *>(std::malloc(payload.size() + 1));
    std::memcpy(copy, payload.data(), payload.size());
    copy[payload.size()] = '\0';
    char *text = nullptr;
    *rc = ExportTextFrom(copy, payload.size(), compressed, client, server, &text);
    std::string out = text != nullptr ? text : "<null>";
    std::free(text);
    return out;
  };
  int rc = -1;
  EXPECT_EQ(run("abc\n", false, QZ_CS_UTF8, QZ_CS_UTF8, &rc), "char-set: UTF-8\nabc\n");
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(run("caf\xe9", false, QZ_CS_UTF8, 0, &rc), "char-set: UTF-8\ncaf\xc3\xa9");
  EXPECT_EQ(run("\n <?xml version=\"1.0\"?><a/>", false, QZ_CS_UTF8, QZ_CS_UTF8, &rc),
            "\n <?xml version=\"1.0\"?><a/>");
  EXPECT_EQ(run("not a compressed block", true, QZ_CS_UTF8, QZ_CS_UTF8, &rc), "<null>");
  EXPECT_EQ(rc, QZ_MSG_EXPAND_FAILED);

  unsigned char *block = nullptr;
  QZULong32 blockLength = 0;
  const std::string text = "compressed export text, compressed export text\n";
  ASSERT_EQ(QZCompressMemToMem(0, reinterpret_cast<const unsigned char *>(text.data()),
                               static_cast<QZULong32>(text.size()), &block, &blockLength), 0);
  std::string payload(reinterpret_cast<char *>(block), blockLength);
  std::free(block);
  EXPECT_EQ(run(payload, true, QZ_CS_UTF8, QZ_CS_UTF8, &rc), "char-set: UTF-8\n" + text);
  EXPECT_EQ(rc, 0);
}

TEST(ImportText, GetNextLine) {
  char line[326];
  const char *two = "ab";
  const char *cursor = two;
  EXPECT_EQ(GetNextLine(&cursor, 325, line), nullptr);
  EXPECT_STREQ(line, "ab");

  const char *more = "ab\ncd";
  cursor = more;
  EXPECT_EQ(GetNextLine(&cursor, 325, line), line);
  EXPECT_STREQ(line, "ab");
  EXPECT_EQ(cursor, more + 3);

  const char *crlf = "x\r\ny";
  cursor = crlf;
  EXPECT_EQ(GetNextLine(&cursor, 325, line), line);
  EXPECT_STREQ(line, "x");
  EXPECT_EQ(GetNextLine(&cursor, 325, line), line);
  EXPECT_STREQ(line, "") << "\\r\\n gives an extra empty line";

  const char *longLine = "abcdef";
  cursor = longLine;
  EXPECT_EQ(GetNextLine(&cursor, 3, line), line);
  EXPECT_STREQ(line, "abc");
  EXPECT_EQ(cursor, longLine + 4) << "the character after the cut is stepped over";

  EXPECT_EQ(GetNextLine(nullptr, 3, line), nullptr);
  cursor = two;
  EXPECT_EQ(GetNextLine(&cursor, 3, nullptr), nullptr);
}

TEST(ImportText, CodeSetTheTextNames) {
  const int sjis = mbGetCodeSet("Shift_JIS");
  ASSERT_NE(sjis, 0);
  struct Case {
    const char *text;
    int expected;
  } cases[] = {
      {"# comment\n\nchar-set: Shift_JIS\nbody", sjis},
      {"\r\n#x\r\nchar-set: UTF-8\r\n", QZ_CS_UTF8},
      {"char-set: no such set\nbody", 0},
      {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a/>", sjis},
      {"body first\nchar-set: Shift_JIS\n", 7777},
      {"# only comments", 7777},
      {"char-set: UTF-8", QZ_CS_UTF8},
  };
  for (const Case &c : cases) EXPECT_EQ(ImportTextCodeSet(c.text, 7777), c.expected) << c.text;
}

TEST(ImportText, PiecesOfTheResponseSizeMinus500) {
  struct Case {
    size_t length;
    uint32_t responseSize;
    std::vector<size_t> lengths;
  } cases[] = {
      {1000000, 500000, {499500, 499500, 1000}},
      {499500, 500000, {499500}},
      {499501, 500000, {499500, 1}},
      {1, 4096, {1}},
      {600000, 0, {499500, 100500}},   /* no room: the default size */
      {600000, 500, {499500, 100500}},
  };
  for (const Case &c : cases) {
    auto pieces = PlanImportPieces(nullptr, c.length, c.responseSize, -1);
    std::vector<size_t> lengths;
    size_t offset = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      lengths.push_back(pieces[i].length);
      EXPECT_EQ(pieces[i].offset, offset);
      EXPECT_EQ(pieces[i].done, i + 1 == pieces.size());
      offset += pieces[i].length;
    }
    EXPECT_EQ(lengths, c.lengths) << c.length << "/" << c.responseSize;
  }
}

TEST(ImportText, OldServersGetWholeCharacters) {
  /* Pieces of 4 bytes (504 - 500) over UTF-8 text of two-byte characters
   * after one ASCII letter: each cut falls inside a character and goes
   * back to its start; the last piece carries the zero byte. */
  std::string text = "a";
  for (int i = 0; i < 6; ++i) text += "\xc3\xa9";
  const size_t length = text.size() + 1;
  auto pieces = PlanImportPieces(text.c_str(), length, 504, QZ_CS_UTF8);
  size_t sent = 0;
  for (const ImportPiece &p : pieces) {
    if (!p.done) {
      EXPECT_LE(p.length, 4u);
      EXPECT_NE(static_cast<unsigned char>(text[p.offset + p.length]) & 0xC0, 0x80u)
          << "a piece ends inside a character";
    }
    sent += p.length;
  }
  EXPECT_EQ(sent, length);
  EXPECT_EQ(pieces.front().length, 3u);
  EXPECT_TRUE(pieces.back().done);
  /* Bytes that are no characters are sent as they are, never in empty
   * pieces. */
  std::string junk(20, '\xff');
  auto raw = PlanImportPieces(junk.c_str(), junk.size() + 1, 504, QZ_CS_UTF8);
  for (const ImportPiece &p : raw) EXPECT_GT(p.length, 0u);
}

}  // namespace
