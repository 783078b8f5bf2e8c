/*
 * A process where ICU cannot be opened: the conversions and readings that
 * need it fail the way those routines report failures (a failed route, a
 * text that does not convert, a date not read), and the routes that need no
 * ICU go on working.
 */
#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_messages.h"
#include "calls/export_text.h"
#include "qzapi_date.h"
#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "runtime/icu_loader.h"

namespace {

/* Before anything opens ICU. */
const bool kNoIcu = [] {
  qz::runtime::IcuSetLibraryNamesForTest("libicuuc.so.0.absent", "libicui18n.so.0.absent");
  return true;
}();

TEST(IcuMissing, ConversionRoutes) {
  ASSERT_TRUE(kNoIcu);
  const struct {
    const char *text;
    int from, to;
    int rc;
    const char *out;
  } cases[] = {
      {"caf\xC3\xA9", QZ_CS_UTF8, QZ_CS_WIN1252, QZ_CONV_FAILED, ""},
      {"caf\xE9", QZ_CS_WIN1252, QZ_CS_UTF8, QZ_CONV_FAILED, ""},
      {"\xE6\x97\xA5", QZ_CS_UTF8, QZ_CS_EUCJP, QZ_CONV_FAILED, ""},
      /* ASCII between ASCII-transparent code sets, the same code set and
       * the kit's own tables need no ICU. */
      {"plain", QZ_CS_UTF8, QZ_CS_WIN1252, QZ_CONV_OK, "plain"},
      {"caf\xC3\xA9", QZ_CS_UTF8, QZ_CS_UTF8, QZ_CONV_OK, "caf\xC3\xA9"},
      {"\x93\xFA", QZ_CS_SJIS, QZ_CS_EUCJP, QZ_CONV_OK, "\xC6\xFC"},
  };
  for (const auto &c : cases) {
    char out[64];
    size_t n = 99;
    EXPECT_EQ(convertStrExtN(c.text, c.from, out, sizeof out, c.to, &n), c.rc) << c.text;
    EXPECT_STREQ(out, c.out) << c.text;
  }
  EXPECT_FALSE(isUTF8("utf8"));
  EXPECT_TRUE(isUTF8("en_US.UTF-8"));
}

TEST(IcuMissing, ImportTextIsNotConverted) {
  char *buffer = nullptr;
  size_t length = 0;
  EXPECT_EQ(qz::calls::BuildImportBuffer("name: caf\xC3\xA9\n", QZ_CS_UTF8, QZ_CS_WIN1252, &buffer, &length),
            QZ_MSG_TEXT_NOT_CONVERTED);
  free(buffer);
}

TEST(IcuMissing, LocaleDatesAreNotRead) {
  struct tm tm;
  QZDate day = -1;
  QZULong32 seconds = 0;
  QZTimestamp value = -1;
  EXPECT_EQ(ParseDateTimeICU("Jan 5, 2004, 10:30:00 PM", "en_US", "UTC", "", &tm), 0);
  EXPECT_EQ(ParseDateOnlyICU("Jan 5, 2004", "en_US", "UTC", "", &day), 0);
  EXPECT_EQ(ParseTimeOnlyICU("10:30:00 PM", "en_US", "UTC", "", &seconds), 0);
  EXPECT_EQ(ConvertTimestampValueICUDefault("Jan 5, 2004, 10:30:00 PM", &value), 0);
  EXPECT_EQ(value, 0);
}

}  // namespace
