/*
 * Operating-system wrappers and small text routines: 32-bit time handling,
 * the clock and breakdown wrappers, locks and thread slots, numeric host
 * lookups, byte-order mark and white space, XML declaration encodings, and
 * the currency detail text in both directions.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "runtime/os_wrappers.h"
#include "base/qz_alloc.h"

namespace {

/* Runs the test's time zone as UTC and restores the previous one. */
class UtcZone {
 public:
  // The old value is copied before setenv runs, because the pointer from getenv may not survive a
  // change of the environment.
  UtcZone() {
    const char *tz = std::getenv("TZ");
    // Kept apart from the text, so that an unset TZ is later unset again and not restored as an
    // empty one.
    had_ = tz != nullptr;
    if (had_) saved_ = tz;
    setenv("TZ", "UTC", 1);
    // The C library caches the zone; tzset makes it read TZ again.
    tzset();
  }
  // Runs at scope end, so the zone is restored even when an ASSERT leaves the test early.
  ~UtcZone() {
    if (had_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had_ = false;
  std::string saved_;
};

TEST(OsClock, FixTime32KeepsOnlyThe32BitRange) {
  // Values from 0 to 2147483647 pass unchanged and the rest become -1: 2147483648 is one too many
  // for 32 bits, and -2 is refused although it would fit.
  struct Case {
    int64_t in;
    QZTimestamp out;
  } cases[] = {{-2, -1}, {2147483648LL, -1}, {0, 0}, {2147483647LL, 2147483647}, {-1, -1}, {INT64_MIN, -1}};
  for (const Case &c : cases) {
    // A start value that no case expects, so a target left unwritten would be noticed.
    QZTimestamp stored = 12345;
    EXPECT_EQ(FixTime32(&stored, c.in), c.out) << c.in;
    EXPECT_EQ(stored, c.out) << c.in;
    // The target is optional; the result is returned either way.
    EXPECT_EQ(FixTime32(nullptr, c.in), c.out);
  }
}

TEST(OsClock, BreakdownsAndFixedTexts) {
  UtcZone utc;
  QZTimestamp epoch = 0;
  struct tm tm;
  // The return value is the caller's own record, not a static one.
  ASSERT_EQ(OSGMTime(&epoch, &tm), &tm);
  // tm_year counts from 1900, so 70 is 1970.
  EXPECT_EQ(tm.tm_year, 70);
  EXPECT_EQ(tm.tm_mday, 1);
  ASSERT_EQ(OSLocalTime(&epoch, &tm), &tm);
  // Hour 0 holds because utc pins the zone; elsewhere the local hour of the epoch would differ.
  EXPECT_EQ(tm.tm_hour, 0);

  // The fixed text takes 24 characters, a line end and a terminator, 26 in all.
  char text[26];
  EXPECT_STREQ(OSAscTime(&tm, text), "Thu Jan  1 00:00:00 1970\n");
  EXPECT_STREQ(OSCTime(&epoch, text), "Thu Jan  1 00:00:00 1970\n");

  struct tm far = tm;
  far.tm_year = 100000 - 1900;  // does not fit the fixed text
  // Filled with x, so the empty text checked below proves that the failed call cleared the buffer
  // and did not just leave it alone.
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(OSAscTime(&far, text), nullptr);
  EXPECT_EQ(text[0], '\0');

  /* No time to break down: the record is zeroed and null returned. */
  std::memset(&tm, 0x5A, sizeof tm);
  EXPECT_EQ(OSLocalTime(nullptr, &tm), nullptr);
  EXPECT_EQ(tm.tm_year, 0);
  EXPECT_EQ(tm.tm_mday, 0);
}

TEST(OsClock, MkTimeNowAndStatsTimeStayIn32Bits) {
  UtcZone utc;
  struct tm last = {};
  // 138 + 1900 = 2038: 19 January, 03:14:07 UTC is second 2147483647, the last that fits. The copy
  // one second later has to give -1.
  last.tm_year = 138;
  last.tm_mon = 0;
  last.tm_mday = 19;
  last.tm_hour = 3;
  last.tm_min = 14;
  last.tm_sec = 7;
  struct tm beyond = last;
  beyond.tm_sec = 8;
  QZTimestamp out = 0;
  EXPECT_EQ(OSMkTime(&out, &last), 2147483647);
  EXPECT_EQ(out, 2147483647);
  EXPECT_EQ(OSMkTime(&out, &beyond), -1);
  EXPECT_EQ(out, -1);

  QZTimestamp now = 0;
  QZTimestamp returned = OSNow(&now);
  EXPECT_EQ(returned, now);
  // The clock is read twice, so two seconds of difference are allowed. The casts keep the
  // subtraction out of 32 bits.
  EXPECT_LE(std::llabs(static_cast<long long>(now) - static_cast<long long>(time(nullptr))), 2);

  StatsTime stats{};
  OSGetStatsTime(&stats);
  EXPECT_LE(std::llabs(static_cast<long long>(stats.seconds) - static_cast<long long>(time(nullptr))), 2);
  // The fraction must stay below a full second, or adding both parts would count a second twice.
  EXPECT_GE(stats.microseconds, 0);
  EXPECT_LT(stats.microseconds, 1000000);
}

TEST(OsLocks, LockSerializesTwoThreadsAndSlotIsPerThread) {
  pthread_mutex_t lock;
  ASSERT_EQ(OSInitializeCriticalSection(&lock), 0);
  long counter = 0;
  // A plain increment is a read and a write, so without the lock two threads could lose counts and
  // the total would fall short of 2 * 20000 = 40000.
  auto work = [&] {
    for (int i = 0; i < 20000; ++i) {
      OSEnterCriticalSection(&lock);
      ++counter;
      OSLeaveCriticalSection(&lock);
    }
  };
  // The async policy forces a real thread; a deferred task would not compete for the lock.
  auto other = std::async(std::launch::async, work);
  work();
  // Waiting for the other thread also makes it valid to read the counter without the lock and to
  // delete the lock afterwards.
  ASSERT_EQ(other.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(counter, 40000);
  EXPECT_EQ(OSDeleteCriticalSection(&lock), 0);

  pthread_key_t key;
  ASSERT_EQ(OSTLSAlloc(&key), 0);
  // A new slot reads null until the thread stores something.
  EXPECT_EQ(OSTLSGetValue(key), nullptr);
  int mine = 1;
  EXPECT_EQ(OSTLSSetValue(key, &mine), 0);
  EXPECT_EQ(OSTLSGetValue(key), &mine);
  // The other thread reads the same key and gets null, although this thread has stored an address
  // under it.
  auto seen = std::async(std::launch::async, [key] { return OSTLSGetValue(key); });
  EXPECT_EQ(seen.get(), nullptr);
  EXPECT_EQ(OSTLSFree(key), 0);
}

TEST(OsHosts, NumericLookupsNeedNoNetwork) {
  EXPECT_STREQ(OSGetHostAddrByName("127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(OSGetHostAddrByName(nullptr), nullptr);

  // The results are placed in this record and in the caller's buffer, so both must live as long as
  // the answer is used.
  struct hostent host;
  char buffer[1024];
  // An unlikely start value, so the 0 checked below must have been written by the call.
  int error = -7;
  ASSERT_NE(OSGetHostByName("127.0.0.1", &host, buffer, sizeof buffer, &error), nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(host.h_addrtype, AF_INET);
  // Four bytes cannot hold the answer; the lookup must return null instead of writing past the
  // end.
  char tiny[4];
  EXPECT_EQ(OSGetHostByName("127.0.0.1", &host, tiny, sizeof tiny, &error), nullptr);
}

TEST(OsText, ByteOrderMarkAndWhiteSpace) {
  // The mark is the full sequence EF BB BF. The hexadecimal escape ends at '<', which is not a
  // hexadecimal digit.
  const char *withBom = "\xEF\xBB\xBF<a/>";
  const char *halfBom = "\xEF\xBB<a/>";
  EXPECT_EQ(eatBOM(withBom), withBom + 3);
  // Two of the three bytes are not a mark, so nothing is skipped.
  EXPECT_EQ(eatBOM(halfBom), halfBom);
  // The std::string makes this a comparison of text and not of addresses.
  EXPECT_EQ(eatBOM(""), std::string(""));
  EXPECT_EQ(eatBOM(nullptr), nullptr);
  const char *spaced = " \t\r\n x";
  // Space, tab, carriage return, line feed and space make five. The result points into the input;
  // nothing is copied.
  EXPECT_EQ(eatWS(spaced), spaced + 5);
  EXPECT_EQ(eatWS(nullptr), nullptr);
}

TEST(OsText, EncodingOfAnXmlDeclaration) {
  // One character more than the longest name that is accepted. The last case drops one, leaving
  // 325, and succeeds.
  std::string longValue(326, 'e');
  // Names are read in either kind of quotes and past a byte order mark. An encoding outside the
  // declaration, without quotes, without a closing quote or behind xml:lang gives an empty name. A
  // null expectation stands for the long name.
  struct Case {
    std::string document;
    const char *expected;
  } cases[] = {
      {"<?xml version=\"1.0\" encoding='ISO-8859-1'?><a/>", "ISO-8859-1"},
      {"\xEF\xBB\xBF  <?XML version='1.0'  encoding = \"UTF-8\" ?>", "UTF-8"},
      {"<?xml version=\"1.0\"?><a encoding=\"x\"/>", ""},
      {"<a/>", ""},
      {"<?xml version=\"1.0\" encoding=\"UTF-8", ""},
      {"<?xml version=\"1.0\" encoding=UTF-8?>", ""},
      {"<?xml xml:lang=\"en\" encoding=\"UTF-8\"?>", ""},
      {"<?xml encoding=\"" + longValue + "\"?>", ""},
      {"<?xml encoding=\"" + longValue.substr(1) + "\"?>", nullptr},
  };
  for (const Case &c : cases) {
    char name[QZ_XML_ENCODING_NAME_SIZE];
    // The old text must be replaced even when no encoding is found.
    std::strcpy(name, "stale");
    GetEncodingFromXMLDoc(c.document.c_str(), name);
    EXPECT_EQ(std::string(name), c.expected != nullptr ? c.expected : longValue.substr(1)) << c.document;
  }
  char name[QZ_XML_ENCODING_NAME_SIZE] = "stale";
  GetEncodingFromXMLDoc(nullptr, name);
  EXPECT_STREQ(name, "");
}

TEST(OsText, SetEncodingRewritesTheDeclaration) {
  // Code set 1 writes windows-1252 and 65 writes utf-8. Single quotes, 80 blanks in front or a
  // missing encoding mean no rewriting. The blanks behind the first declaration disappear, while
  // the line end behind the second stays.
  struct Case {
    std::string document;
    int codeSet;
    const char *expected;  // null: not rewritten
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>   <a>x</a>", 1,
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>x</a>"},
      {"<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>\n<a/>", 65,
       "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<a/>"},
      {"<?xml version=\"1.0\" encoding='UTF-8' standalone=\"yes\"?><a/>", 1, nullptr},
      {std::string(80, ' ') + "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", 1, nullptr},
      {"<?xml version=\"1.0\"?><a/>", 1, nullptr},
  };
  for (const Case &c : cases) {
    // A non-null start value that is never dereferenced; it shows that the call sets the pointer
    // to null when it does not rewrite.
    char *out = reinterpret_cast<char *>(1);
    SetEncodingForXMLDoc(c.document.c_str(), c.codeSet, &out);
    if (c.expected == nullptr) {
      EXPECT_EQ(out, nullptr) << c.document;
    } else {
      ASSERT_NE(out, nullptr) << c.document;
      EXPECT_STREQ(out, c.expected);
    }
    // The new text belongs to the caller; for the cases without one this frees null, which does
    // nothing.
    std::free(out);
  }
  char *out = reinterpret_cast<char *>(1);
  SetEncodingForXMLDoc(nullptr, 1, &out);
  EXPECT_EQ(out, nullptr);
  // The first allocation fails, and the caller sees it as a null result, just like a document that
  // is not rewritten.
  qz::SetAllocFailAt(1);
  SetEncodingForXMLDoc("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", 1, &out);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(out, nullptr);
}

// Builds a list on the heap that the caller releases with FreeQZCurrencyDetailList.
QZCurrencyDetailList Details(std::vector<std::pair<const char *, int>> items) {
  QZCurrencyDetailList list{};
  list.numItems = static_cast<QZULong32>(items.size());
  // The spare element gives an empty list a block too. The zeroing matters for the codes: strncpy
  // copies three letters without a terminator, and the zero behind them ends the text.
  list.currencyDetailList = static_cast<QZCurrencyDetailStruct *>(calloc(items.size() + 1, sizeof(QZCurrencyDetailStruct)));
  for (size_t i = 0; i < items.size(); ++i) {
    std::strncpy(list.currencyDetailList[i].currencyCode, items[i].first, 3);
    list.currencyDetailList[i].precision = items[i].second;
  }
  return list;
}

TEST(OsCurrency, ListToTextWritesAtThePositionWithinTheBuffer) {
  QZCurrencyDetailList two = Details({{"USD", 2}, {"JPY", 0}});
  QZCurrencyDetailList none = Details({});
  // Filled with z, so bytes that the call should clear can be told from bytes it never touched.
  std::vector<char> buffer(40, 'z');
  QZULong32 position = 0;
  EXPECT_EQ(QZCurrencyDetailListToText(&two, &position, 40, buffer.data()), 0);
  EXPECT_STREQ(buffer.data(), "2\\USD\\2\\JPY\\0\\");
  // The count takes 2 characters, USD with its precision 6 and JPY with its precision 6: 14, with
  // the terminator not counted, so a following text would overwrite it.
  EXPECT_EQ(position, 14u);

  /* Text before the position stays; the rest of the buffer is cleared. */
  std::memcpy(buffer.data(), "head:", 5);
  position = 5;
  EXPECT_EQ(QZCurrencyDetailListToText(&none, &position, 40, buffer.data()), 0);
  EXPECT_STREQ(buffer.data(), "head:0\\");
  EXPECT_EQ(buffer[39], '\0');

  position = 3;
  // A null list writes no count, unlike an empty one: the text just ends at the position, and the
  // position stays.
  EXPECT_EQ(QZCurrencyDetailListToText(nullptr, &position, 40, buffer.data()), 0);
  EXPECT_STREQ(buffer.data(), "hea");
  EXPECT_EQ(position, 3u);

  /* No room: position + 5 not below the size, or a text that would run
   * past the end (the buffer is exactly as large as the size given). */
  std::vector<char> exact(14, 'z');
  // 9 + 5 = 14 is not below the size of 14, so the call refuses before looking at the list.
  position = 9;
  EXPECT_EQ(QZCurrencyDetailListToText(&two, &position, 14, exact.data()), QZ_CURRENCY_TEXT_NO_ROOM);
  position = 0;
  // This passes the first test, as 5 is below 14, but the text needs 14 characters and a
  // terminator. On failure the position is unchanged and no half-written list remains.
  EXPECT_EQ(QZCurrencyDetailListToText(&two, &position, 14, exact.data()), QZ_CURRENCY_TEXT_NO_ROOM);
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(exact[0], '\0');
  // One byte more is exactly enough, which fixes the limit from the other side.
  std::vector<char> fits(15, 'z');
  EXPECT_EQ(QZCurrencyDetailListToText(&two, &position, 15, fits.data()), 0);
  EXPECT_STREQ(fits.data(), "2\\USD\\2\\JPY\\0\\");
  EXPECT_EQ(QZCurrencyDetailListToText(&two, nullptr, 15, fits.data()), QZ_CURRENCY_TEXT_NO_ROOM);
  FreeQZCurrencyDetailList(&two, 0);
  FreeQZCurrencyDetailList(&none, 0);
}

TEST(OsCurrency, TextToListReadsWellFormedTextAndRefusesTheRest) {
  // A negative count is read by its size, so -2 means two entries, but -2147483648 has no positive
  // counterpart in 32 bits. Codes are cut to three letters and may be empty, and precision may be
  // negative. A count larger than the entries that follow is malformed.
  struct Case {
    const char *text;
    int result;
    const char *expected;  // "code:precision ..."
  } cases[] = {
      {"2\\USD\\2\\JPY\\0\\", 0, "USD:2 JPY:0"},
      {"-2\\USD\\2\\EUR\\2\\", 0, "USD:2 EUR:2"},
      {"0\\", 0, ""},
      {"1\\ABCDEF\\-7\\", 0, "ABC:-7"},
      {"1\\\\3\\", 0, ":3"},
      {"USD", QZ_CURRENCY_TEXT_MALFORMED, ""},
      {"", QZ_CURRENCY_TEXT_MALFORMED, ""},
      {"3\\USD\\2\\", QZ_CURRENCY_TEXT_MALFORMED, ""},
      {"2147483647\\USD\\2\\", QZ_CURRENCY_TEXT_MALFORMED, ""},
      {"-2147483648\\USD\\2\\", QZ_CURRENCY_TEXT_MALFORMED, ""},
  };
  for (const Case &c : cases) {
    QZCurrencyDetailList list{};
    EXPECT_EQ(LoadCurrencyDetailList(c.text, &list), c.result) << c.text;
    std::string got;
    // A refused text must leave the count at 0, so the loop adds nothing and the empty expectation
    // holds.
    for (QZULong32 i = 0; i < list.numItems; ++i) {
      if (!got.empty()) got += ' ';
      got += std::string(list.currencyDetailList[i].currencyCode) + ":" +
             std::to_string(list.currencyDetailList[i].precision);
    }
    EXPECT_EQ(got, c.expected) << c.text;
    FreeQZCurrencyDetailList(&list, 0);
  }
  QZCurrencyDetailList list{};
  EXPECT_EQ(LoadCurrencyDetailList(nullptr, &list), QZ_CURRENCY_TEXT_MALFORMED);
  // The allocation failure has its own result, apart from malformed text, and must leave neither a
  // count nor a pointer.
  qz::SetAllocFailAt(1);
  EXPECT_EQ(LoadCurrencyDetailList("1\\USD\\2\\", &list), QZ_CURRENCY_TEXT_NO_MEMORY);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(list.numItems, 0u);
  EXPECT_EQ(list.currencyDetailList, nullptr);
}

TEST(OsCurrency, TextFormRoundTrips) {
  QZCurrencyDetailList source = Details({{"EUR", 2}, {"KWD", 3}, {"JPY", 0}});
  char buffer[64];
  QZULong32 position = 0;
  ASSERT_EQ(QZCurrencyDetailListToText(&source, &position, sizeof buffer, buffer), 0);
  QZCurrencyDetailList back{};
  ASSERT_EQ(LoadCurrencyDetailList(buffer, &back), 0);
  // Asserted before the loop, which indexes both lists by the same count.
  ASSERT_EQ(back.numItems, source.numItems);
  for (QZULong32 i = 0; i < back.numItems; ++i) {
    EXPECT_STREQ(back.currencyDetailList[i].currencyCode, source.currencyDetailList[i].currencyCode);
    EXPECT_EQ(back.currencyDetailList[i].precision, source.currencyDetailList[i].precision);
  }
  FreeQZCurrencyDetailList(&source, 0);
  FreeQZCurrencyDetailList(&back, 0);
}

}  // namespace
