/*
 * Lengths in the server's code set: the session's code sets decide, ICU is
 * the oracle for converted lengths, and no conversion route may write past
 * its buffer (the test runs under AddressSanitizer).
 */
#include <gtest/gtest.h>

#include <unicode/ucnv.h>

#include <string>

#include "runtime/conv.h"
#include "base/qz_alloc.h"
#include "validate_fixture.h"

namespace {

using qzt::CurrentSession;
using qzt::Repeat;

/* Bytes of `text` converted by ICU from one named code set to another. */
size_t IcuLength(const std::string &text, const char *from, const char *to) {
  UErrorCode err = U_ZERO_ERROR;
  std::string out(4 * text.size() + 16, '\0');
  int32_t n = ucnv_convert(to, from, &out[0], static_cast<int32_t>(out.size()), text.data(),
                           static_cast<int32_t>(text.size()), &err);
  EXPECT_TRUE(U_SUCCESS(err)) << u_errorName(err);
  return static_cast<size_t>(n);
}

/* "日本語" and half-width "ｱ" in EUC-JP. */
const std::string kNihongoEuc = "\xC6\xFC\xCB\xDC\xB8\xEC";
const std::string kHalfKanaEuc = "\x8E\xB1";

TEST(QzStrlen, NullTextOrNoSessionMeasuresZero) {
  EXPECT_EQ(qzstrlen("abc"), 0u); /* no current session */
  CurrentSession session(QZ_CS_EUCJP, QZ_CS_UTF8);
  EXPECT_EQ(qzstrlen(nullptr), 0u);
  EXPECT_EQ(qzstrlen(""), 0u);
}

TEST(QzStrlen, SameCodeSetIsByteLength) {
  CurrentSession session(QZ_CS_EUCJP, QZ_CS_EUCJP);
  EXPECT_EQ(qzstrlen(kNihongoEuc.c_str()), kNihongoEuc.size());
  std::string big(5000, 'x');
  EXPECT_EQ(qzstrlen(big.c_str()), 5000u);
}

TEST(QzStrlen, EucJpClientUtf8ServerMatchesIcu) {
  CurrentSession session(QZ_CS_EUCJP, QZ_CS_UTF8);
  for (const std::string &text :
       {std::string("plain ascii"), kNihongoEuc, Repeat(kNihongoEuc, 40) + "abc", Repeat(kNihongoEuc, 300)}) {
    size_t expected = IcuLength(text, "EUC-JP", "UTF-8");
    EXPECT_EQ(qzstrlen(text.c_str()), expected) << text.size() << " bytes";
  }
  /* Half-width kana: 2 bytes in EUC-JP, 3 in UTF-8. */
  EXPECT_EQ(qzstrlen(Repeat(kHalfKanaEuc, 10).c_str()), 30u);
}

TEST(QzStrlen, LargerOfBothLengthsCounts) {
  /* UTF-8 text into a double-byte server code set: 3 bytes become 2, the
   * client's own length is the larger. */
  CurrentSession session(QZ_CS_UTF8, QZ_CS_EUCJP);
  std::string utf8 = "\xE6\x97\xA5\xE6\x9C\xAC"; /* 日本 */
  EXPECT_EQ(IcuLength(utf8, "UTF-8", "EUC-JP"), 4u);
  EXPECT_EQ(qzstrlen(utf8.c_str()), 6u);
}

TEST(QzStrlen, WorstCaseRouteFitsItsBuffer) {
  /* Shift_JIS to JIS: every change between ASCII and half-width kana costs an
   * escape sequence, so 2 bytes grow to 9 -- more than three times the
   * input. The whole length must be measured, without writing past the
   * conversion buffer, both on the stack (short texts) and on the heap. */
  CurrentSession session(QZ_CS_SJIS, QZ_CS_JIS);
  for (size_t pairs : {1u, 100u, 2000u}) {
    std::string text = Repeat("a\xB1", pairs);
    QZULong32 n = qzstrlen(text.c_str());
    EXPECT_GT(n, 3 * text.size() + 1) << pairs;
    /* The same conversion into a buffer far larger than any route needs. */
    std::string wide(10 * text.size() + 64, '\0');
    size_t expected = 0;
    ASSERT_EQ(convertStrExtN(text.c_str(), QZ_CS_SJIS, &wide[0], wide.size(), QZ_CS_JIS, &expected), QZ_CONV_OK);
    EXPECT_EQ(n, expected) << pairs;
  }
}

TEST(QzStrlen, NoMemoryForLongTextCountsThreeTimesPlusOne) {
  CurrentSession session(QZ_CS_EUCJP, QZ_CS_UTF8);
  std::string text(2000, 'a');
  qz::SetAllocFailAt(1);
  QZULong32 n = qzstrlen(text.c_str());
  qz::SetAllocFailAt(0);
  EXPECT_EQ(n, 3u * 2000 + 1);
}

TEST(QzStrlen, NameLimitsCountInServerCodeSet) {
  CurrentSession session(QZ_CS_EUCJP, QZ_CS_UTF8);
  qzt::Status st;
  /* 84 kanji: 168 bytes here, 252 in UTF-8; one more kanji is 255. */
  std::string fits = Repeat("\xC6\xFC", 84) + "ab";
  std::string over = Repeat("\xC6\xFC", 85);
  EXPECT_EQ(ValidateQZNameType(fits.c_str(), QZ_FALSE, st.ptr()), 0);
  EXPECT_EQ(ValidateQZNameType(over.c_str(), QZ_FALSE, st.ptr()), 2);
  EXPECT_EQ(st.added(), qzt::Msgs({"103"}));
}

}  // namespace
