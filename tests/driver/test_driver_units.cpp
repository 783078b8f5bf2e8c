/*
 * Unit tests of the driver's routines in-process, over the recording fake
 * of the client library: the line-wrapped and scalar printers, the status
 * and return-code printers, the time-of-day and date helpers, the prompt
 * readers with their substitution tokens and bounds, and the command table
 * and menu as data, counted against their families.
 */
#include <errno.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "driver.h"
#include "driver_unit_fixture.h"

namespace {

using driver_test::DriverUnit;

TEST_F(DriverUnit, TimeOfDayText) {
  const std::pair<QZTime, const char *> cases[] = {
      {45296, "12:34:56 AM"}, {46800, "01:00:00 PM"}, {0, "00:00:00 AM"},
      {43200, "12:00:00 AM"}, {86399, "11:59:59 PM"}, {86400 + 61, "00:01:01 AM"},
  };
  for (const auto &c : cases) {
    char text[32];
    GetTODString(c.first, text, sizeof text);
    EXPECT_STREQ(text, c.second) << c.first;
  }
}

TEST_F(DriverUnit, DateTextAndDateAnswers) {
  /* Day numbers of the fake library's proleptic Gregorian calendar: the
   * sign of the year reaches the conversion. */
  const std::pair<const char *, int> valid[] = {{"2000-01-01", 2451545}, {"-0044-03-15", 1705063}};
  for (const auto &c : valid) {
    QZDate day = -1;
    EXPECT_EQ(GetJDValue(c.first, &day), 0) << c.first;
    EXPECT_EQ(day, c.second) << c.first;
  }
  for (const char *bad : {"2000-1-01", "200-01-01", "2000/01/01", "", "x2000-01-01"}) {
    QZDate day = 7;
    EXPECT_EQ(GetJDValue(bad, &day), 8957) << bad;
    EXPECT_EQ(day, 7) << bad;
  }
  Answers("2000-01-01\n2000-1-1\n\n");
  EXPECT_EQ(GetDate("Date: ", 5), 2451545);
  EXPECT_EQ(GetDate("Date: ", 5), 5);
  EXPECT_EQ(GetDate("Date: ", 5), 5);
  PrintQZDate("Day:", 2451545);
  gQuietMode = kQuietDates;
  PrintQZDate("Day:", 2451545);
  EXPECT_EQ(Output(), "Day: 2000-01-01 (2451545)\nDay: **\n");
}

TEST_F(DriverUnit, ScalarPrinters) {
  PrintChar("Label:", nullptr);
  PrintChar("   Message: ", "text");
  PrintQZBoolean("Flag:", 7);
  PrintQZBoolean("Flag:", 0);
  PrintQZTimestamp("Stamp:", -1);
  PrintQZInternalId("Id:", 4294967295u);
  PrintQZTime("Time:", 45296);
  gQuietMode = kQuietTimes;
  PrintQZTime("Time:", 45296);
  PrintQZTimestamp("Stamp:", 5);
  EXPECT_EQ(Output(),
            "Label:\n   Message:  text\nFlag: TRUE\nFlag: FALSE\nStamp: 4294967295\nId: 4294967295\n"
            "Time: 12:34:56 AM\nTime: **\nStamp: **\n");
}

// Result lines are gathered into one write: texts longer than the room of a
// line, numbers at their limits and the quiet bit print as the formatted
// print did.
TEST_F(DriverUnit, GatheredResultLines) {
  std::string longValue(1500, 'v');
  std::string longLabel(600, 'L');
  PrintChar("Text:", longValue.c_str());
  PrintChar(longLabel.c_str(), "x");
  PrintLong("Low:", INT32_MIN);
  PrintUInt("High:", UINT32_MAX);
  DriverPutResultNumber("Field Value List :", 0, " items\n");
  DriverPrintResult("100%% fixed\n");
  DriverPrintResult("fixed, no format\n");
  EXPECT_EQ(Output(), "Text: " + longValue + "\n" + longLabel + " x\nLow: -2147483648\nHigh: 4294967295\n" +
                          "Field Value List : 0 items\n100% fixed\nfixed, no format\n");
  gQuietMode = kQuietResults;
  PrintChar("Text:", "hidden");
  PrintQZInternalId("Id:", 1);
  DriverPrintResultHeader("QZGetEntry");
  EXPECT_EQ(Output(), "");
}

TEST_F(DriverUnit, ReturnCodesAndStatus) {
  for (int code : {0, 1, 2, 3, 4, 5, -1}) PrintReturnCode(code);
  EXPECT_EQ(Output(),
            "ReturnCode:  OK\nReturnCode:  WARNING\nReturnCode:  ERROR\nReturnCode:  FATAL\n"
            "ReturnCode:  BAD STATUS\nReturnCode:  <unknown return>\nReturnCode:  <unknown return>\n");
  char note[] = "Note", empty[] = "", more[] = "more";
  QZStatusStruct entries[] = {{3, 9, note, empty}, {1, 10, nullptr, more}};
  QZStatusList list = {2, entries};
  PrintQZStatusList(&list);
  EXPECT_EQ(Output(),
            "Status List : 2 items\nStatus Struct :\n   Message type : <unknown type>\n   Message number :  9\n"
            "   Message:  Note\nStatus Struct :\n   Message type : WARNING\n   Message number :  10\n"
            "   Message: \n   Appended:  more\n");
  QZStatusListList lists = {1, &list};
  PrintQZStatusListList(&lists);
  EXPECT_EQ(Output(),
            "List of Status Lists : 1 items\n      Status List : 2 items\n      Status Struct :\n"
            "         Message type : <unknown type>\n         Message number :  9\n         Message:  Note\n"
            "      Status Struct :\n         Message type : WARNING\n         Message number :  10\n"
            "         Message: \n         Appended:  more\n");
}

TEST_F(DriverUnit, WrappedLists) {
  QZNameType names[3] = {"Alpha", "Beta", "Gamma"};
  QZNameList nameList = {3, names};
  PrintQZNameList("Schema list: ", "   ", &nameList);
  QZNameList none = {0, nullptr};
  PrintQZNameList("Schema list: ", "   ", &none);
  EXPECT_EQ(Output(), "Schema list:  (3)  Alpha, Beta, Gamma\nSchema list:  (0)  \n");

  /* Width 82: items wrap after a comma, the next line starts with the
   * continuation text, and no line reaches 79 characters. */
  QZInternalId ids[30];
  for (int i = 0; i < 30; ++i) ids[i] = 1000000 + i;
  QZInternalIdList idList = {30, ids};
  PrintQZInternalIdList("Ids: ", "   ", &idList);
  std::string text = Output();
  EXPECT_EQ(text.substr(0, 20), "Ids:  (30)  1000000,");
  size_t start = 0, lines = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    EXPECT_LT(end - start, 79u);
    if (start > 0) {
      EXPECT_EQ(text.substr(start, 4), "   1");
    }
    start = end + 1;
    ++lines;
  }
  EXPECT_EQ(lines, 4u);

  /* A label at or over the width prints alone, cut to width - 1. */
  std::string label82(82, 'L'), label81(81, 'L');
  PrintQZInternalIdList(label82.c_str(), "   ", &idList);
  EXPECT_EQ(Output(), std::string(81, 'L') + "\n");
  PrintQZInternalIdList(label81.c_str(), "   ", &idList);
  EXPECT_NE(Output().find("1000029"), std::string::npos);

  /* An item longer than the room left is cut to keep the line at W - 4. */
  QZServerNameType servers[1];
  std::string longName(64, 's');
  snprintf(servers[0], sizeof servers[0], "%s", longName.c_str());
  QZServerNameList serverList = {1, servers};
  std::string indent(20, ' ');
  PrintQZServerNameList("Server list with a long label here: ", indent.c_str(), &serverList);
  std::string cut = Output();
  size_t firstEnd = cut.find('\n');
  EXPECT_EQ(cut.substr(0, firstEnd), "Server list with a long label here:  (1) ");
  EXPECT_EQ(cut.substr(firstEnd + 1), indent + std::string(58, 's') + "\n");

  QZTimestamp stamps[2] = {1, 2};
  QZTimestampList stampList = {2, stamps};
  gQuietMode = kQuietTimes;
  PrintQZTimestampList("Times: ", "   ", &stampList);
  EXPECT_EQ(Output(), "Times:  (2)  **, **\n");
}

TEST_F(DriverUnit, Substitution) {
  snprintf(tcb_->control.user, sizeof tcb_->control.user, "jo");
  snprintf(tcb_->control.password, sizeof tcb_->control.password, "pw");
  Answers("$CREATE_ENTRY_ID$\n$CREATE_ENTRY_ID$\n$USER$\nme $USER$\n$SECOND_GLE_LIST_ID$\n$LAST_LIST_ID_2$\n"
          "$PASSWORD$\n$NOPE$\n");
  EXPECT_STREQ(GetChar("Id: ", ""), "");
  SaveCreateEntryId("000000000000012");
  EXPECT_STREQ(GetChar("Id: ", ""), "000000000000012");
  EXPECT_STREQ(GetChar("User: ", ""), "jo");
  EXPECT_STREQ(GetChar("Text: ", ""), "me $USER$");

  QZEntryIdType parts[3][2] = {{"A1", "A2"}, {"B1", "B2"}, {"C1", "C2"}};
  QZEntryListStruct entries[3] = {{{2, parts[0]}, nullptr}, {{2, parts[1]}, nullptr}, {{2, parts[2]}, nullptr}};
  QZEntryListList gle = {3, entries};
  SaveEntryListEntryIds(&gle);
  EXPECT_STREQ(GetChar("Id: ", ""), "B1");
  QZEntryListFieldValueStruct one = {{2, parts[2]}, nullptr};
  QZEntryListFieldValueList withFields = {1, &one};
  SaveEntryListFieldValueEntryIds(&withFields);
  EXPECT_STREQ(GetChar("Id: ", ""), "C2");
  EXPECT_STREQ(GetChar("Password: ", ""), "pw");
  EXPECT_STREQ(GetChar("Other: ", ""), "$NOPE$");
}

TEST_F(DriverUnit, NumberReadersAndBounds) {
  /* A negative count from a script is refused with the range it takes
   * (0 included), and the next line is the next prompt's. */
  Answers("-3\n\nyes\nt\n12abc\n" + std::string(300, 'n') + "\n");
  EXPECT_EQ(GetUnsignedInt("Count (0): ", 0), 0u);
  EXPECT_EQ(Output(), " **** -3 does not fit 0 to 4294967295; the command fails\n");
  EXPECT_TRUE(AnswerRefused());
  EXPECT_EQ(GetQZBoolean("Include hidden schemas (T): ", QZ_TRUE), QZ_TRUE);
  EXPECT_EQ(GetQZBoolean("Flag (T): ", QZ_TRUE), QZ_FALSE);
  EXPECT_EQ(GetQZBoolean("Flag (F): ", QZ_FALSE), QZ_TRUE);
  EXPECT_EQ(GetInt("Number (0): ", 0), 12);
  QZNameType name;
  GetCharInto("Name (): ", "", name, sizeof name);
  EXPECT_EQ(std::string(name), std::string(254, 'n'));
  EXPECT_EQ(Output(), " **** Answer longer than 254 characters cut to fit\n");
}

/* Every answer reads as atoi and strtoll read it (leading blanks, a sign,
 * the digits, the rest ignored), and one that does not fit the reader's
 * number is refused: from a script the reader gives its default and the
 * command's answers are marked refused, never a value cut to fit. */
TEST_F(DriverUnit, NumberAnswersReadAsTheCLibraryOrRefused) {
  const char *const answers[] = {"7",
                                 "007",
                                 "+5",
                                 " 5",
                                 "-3",
                                 "12abc",
                                 "x",
                                 "999999999",
                                 "2147483647",
                                 "2147483648",
                                 "-2147483648",
                                 "-2147483649",
                                 "4294967295",
                                 "4294967296",
                                 "4294967301",
                                 "99999999999",
                                 "123456789012345678",
                                 "1234567890123456789",
                                 "99999999999999999999",
                                 "-9223372036854775808"};
  struct Reader {
    const char *name;
    long long lowest, highest;
    long long (*read)();
  } const readers[] = {
      {"GetInt", INT32_MIN, INT32_MAX, [] { return static_cast<long long>(GetInt("Number (0): ", 0)); }},
      {"GetLong", INT64_MIN, INT64_MAX, [] { return static_cast<long long>(GetLong("Number (0): ", 0)); }},
      {"GetLong32", INT32_MIN, INT32_MAX, [] { return static_cast<long long>(GetLong32("Number (0): ", 0)); }},
      {"GetULong32", 0, UINT32_MAX, [] { return static_cast<long long>(GetULong32("Number (0): ", 0)); }},
  };
  std::string lines;
  for (const char *answer : answers) {
    for (size_t r = 0; r < sizeof readers / sizeof readers[0]; ++r) lines += std::string(answer) + "\n";
  }
  Answers(lines);
  for (const char *answer : answers) {
    errno = 0;
    const long long c = strtoll(answer, nullptr, 10);
    const bool overflow = errno == ERANGE;
    for (const Reader &reader : readers) {
      const bool fits = !overflow && c >= reader.lowest && c <= reader.highest;
      EXPECT_EQ(reader.read(), fits ? c : 0) << reader.name << " " << answer;
      EXPECT_EQ(AnswerRefused(), !fits) << reader.name << " " << answer;
      const std::string said = Output();
      EXPECT_EQ(said.find("does not fit") != std::string::npos, !fits) << reader.name << " " << answer << said;
    }
  }
}

/* A line holding a NUL byte ends there; the last line may lack its end. */
TEST_F(DriverUnit, InputLinesWithNulBytesAndNoEnd) {
  Answers(std::string("ab\0cd  \n  x \nlast", 18));
  EXPECT_STREQ(GetChar("Text: ", ""), "ab");
  EXPECT_STREQ(GetChar("Text: ", ""), "  x");
  EXPECT_STREQ(GetChar("Text: ", ""), "last");
}

/* Every word of the table finds its own code through the hash; blank and
 * comment lines, words that are no commands, and the rest of the line after
 * the word. */
TEST_F(DriverUnit, CommandWordsFindTheirCodes) {
  std::string lines;
  for (int i = 0; i < kCommandCount; ++i) lines += std::string(kCommands[i].word) + "\n";
  lines += "\n# note\nzzzzz\ngeee\ntoolong\n g\nex rest of line\nq\n";
  Answers(lines);
  char *argument = nullptr;
  for (int i = 0; i < kCommandCount; ++i) {
    EXPECT_EQ(GetNextCommand(&argument), i) << kCommands[i].word;
    EXPECT_EQ(argument, nullptr);
  }
  int ex = GetNextCommand(&argument);
  ASSERT_GE(ex, 0);
  EXPECT_STREQ(kCommands[ex].word, "ex");
  EXPECT_STREQ(argument, "rest of line");
  EXPECT_EQ(GetNextCommand(&argument), -1);
  EXPECT_EQ(Output(),
            "# note\n *** Command not recognized ***\n *** Command not recognized ***\n"
            " *** Command too long, unrecognized ***\n *** Command not recognized ***\n");
}

/* Gathered result lines keep their place among the other channels' lines,
 * across the edge of the gathering buffer and past its size. */
TEST_F(DriverUnit, GatheredLinesKeepTheirOrder) {
  std::string nearlyFull(kResultBufferSize - 10, 'a');
  std::string huge(kResultBufferSize + 100, 'h');
  PrintChar("A:", "1");
  DriverPrintWarning("warn %d\n", 2);
  PrintChar("B:", "3");
  DriverPrintResult("%s", nearlyFull.c_str());
  DriverPrintResult("%s|%d\n", "formatted across the edge", 4);
  PrintUInt("Count:", 5);
  DriverPutResult(huge.c_str(), "\n");
  DriverPrintError("error %s\n", "6");
  DriverPutResult("end", "\n");
  EXPECT_EQ(Output(), "A: 1\nwarn 2\nB: 3\n" + nearlyFull + "formatted across the edge|4\nCount: 5\n" + huge +
                          "\nerror 6\nend\n");
}

/* The parts of an entry id reach the call whether few (kept in place) or
 * many. */
TEST_F(DriverUnit, EntryIdPartsReachTheCall) {
  char trace[] = "/tmp/qz_driver_trace_XXXXXX";
  int fd = mkstemp(trace);
  ASSERT_GE(fd, 0);
  close(fd);
  setenv("QZ_FAKE_TRACE", trace, 1);
  Answers("Form\n0\n0\nForm\n2\nA\nB\n0\nForm\n6\n1\n2\n3\n4\n5\n6\n0\n");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(APIQZGetEntry(), 0);
  unsetenv("QZ_FAKE_TRACE");
  FILE *f = fopen(trace, "r");
  ASSERT_NE(f, nullptr);
  std::string calls;
  char line[256];
  while (fgets(line, sizeof line, f) != nullptr) calls += line;
  fclose(f);
  unlink(trace);
  EXPECT_EQ(calls,
            "QZGetEntry schema=[Form] id=[] fields=()\nQZGetEntry schema=[Form] id=[A|B] fields=()\n"
            "QZGetEntry schema=[Form] id=[1|2|3|4|5|6] fields=()\n");
}

TEST_F(DriverUnit, LogCommandKeepsAllButThePassword) {
  snprintf(tcb_->control.user, sizeof tcb_->control.user, "jo");
  snprintf(tcb_->control.password, sizeof tcb_->control.password, "pw");
  snprintf(tcb_->control.server, sizeof tcb_->control.server, "srv");
  Answers("\n\n\nen_US;ISO-8859-1\n\n\n");
  EXPECT_EQ(GetQZControlStruct(), 0);
  EXPECT_STREQ(tcb_->control.user, "jo");
  EXPECT_STREQ(tcb_->control.password, "");
  EXPECT_STREQ(tcb_->control.server, "srv");
  EXPECT_STREQ(tcb_->control.localeInfo.locale, "en_US");
  EXPECT_STREQ(tcb_->control.localeInfo.charSet, "ISO-8859-1");
}

/* The command table holds the families of words the command loop
 * dispatches, with the counts of each family; no word twice. */
TEST(DriverTables, CommandTableFamilies) {
  const std::map<std::string, int> counts = {
      {"builtin", 9}, {"thread", 6},   {"entry", 15},    {"xml", 5},        {"entryside", 19},
      {"form", 26},   {"menu", 8},     {"workflow", 18}, {"container", 11}, {"export", 4},
      {"user", 7},    {"admin", 14},   {"alert", 14},    {"debugger", 17},  {"image", 6},
  };
  std::map<std::string, int> seen;
  std::set<std::string> words;
  for (int i = 0; i < kCommandCount; ++i) {
    ++seen[kCommands[i].family];
    EXPECT_TRUE(words.insert(kCommands[i].word).second) << kCommands[i].word;
    EXPECT_LE(strlen(kCommands[i].word), 5u);
  }
  EXPECT_EQ(seen, counts);
  EXPECT_EQ(kCommandCount, 179);
  /* The command loop's own words are looked for after the table's. */
  for (const char *word : {"h", "?", "e", "q", "x"}) EXPECT_EQ(words.count(word), 0u) << word;
  for (const char *word : {"log", "ex", "oout", "cout", "rec", "srec", "bl", "el", "dver", "lt", "lwt", "rwt", "st",
                           "rst", "msst", "init", "term", "ssp", "ge", "se", "ce", "de", "me", "gle", "glewf",
                           "goewf", "gleb", "gme", "stat", "geb", "sve", "lqs", "glmsf", "gsi"}) {
    bool found = false;
    for (int i = 0; i < kCommandCount; ++i) {
      if (strcmp(kCommands[i].word, word) == 0) found = kCommands[i].handler != nullptr;
    }
    EXPECT_TRUE(found) << word;
  }
}

/* The option letters of the command line, each once. */
TEST(DriverTables, OptionLetters) {
  std::string letters;
  for (int i = 0; i < kOptionCount; ++i) letters += kOptions[i].letter;
  std::string expected = "-UacdglopqstuxSP";
  std::sort(letters.begin(), letters.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(letters, expected);
}

/* The menu's columns and entries per group, and every word it names is a
 * command of the table or a word of the loop itself. */
TEST(DriverTables, MenuColumns) {
  const std::map<int, std::vector<int>> entries = {
      {1, {6, 7, 6, 7, 7}},  {2, {8, 8, 6, 8}}, {3, {6, 6, 5, 7, 6}},
      {4, {9, 8, 6, 9, 9}},  {5, {5, 6, 6, 8, 7}}, {6, {2, 2, 3}},
  };
  std::map<int, std::vector<int>> seen;
  std::set<std::string> table;
  for (int i = 0; i < kCommandCount; ++i) table.insert(kCommands[i].word);
  const std::set<std::string> loopWords = {"h, ?", "e, q", "exp/f"};
  std::regex word("[({]([^)]*)\\)");
  for (int i = 0; i < kMenuColumnCount; ++i) {
    std::string text = kMenuColumns[i].entries;
    int count = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
      ++count;
      std::string w = (*it)[1];
      EXPECT_TRUE(table.count(w) == 1 || loopWords.count(w) == 1) << w;
    }
    seen[kMenuColumns[i].group].push_back(count);
  }
  EXPECT_EQ(seen, entries);
}

}  // namespace
