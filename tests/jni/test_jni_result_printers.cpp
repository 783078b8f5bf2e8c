/*
 * The bridge's printers of the time of day and the server's full-text
 * information, compared line by line with what they must print; quiet
 * mode bit 1 silences them.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "result_printers.h"

namespace {

using namespace qzjni;

/* What `print` writes to the result output. */
template <class Print>
std::string Printed(Print print) {
  // The stream's buffer and size are dependable only after a flush or close, so the string is
  // built after fclose. The output is reset first, so that the printers never hold a closed
  // stream. The buffer comes from malloc and is freed here.
  char *text = nullptr;
  size_t size = 0;
  FILE *out = open_memstream(&text, &size);
  SetResultOutput(out);
  print();
  SetResultOutput(nullptr);
  std::fclose(out);
  std::string result(text, size);
  std::free(text);
  return result;
}

// The value borrows the text, hence the const_cast: the text must outlive the value, and nothing
// may free or write through charVal.
QZValueStruct CharValue(const char *text) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = const_cast<char *>(text);
  return v;
}

TEST(ResultPrinters, TimeOfDayAloneAndInsideAValue) {
  // The label ends in two spaces and the expected line has three, since the printer puts one of
  // its own before the number.
  EXPECT_EQ(Printed([] { PrintQZTimeOfDay("(timeofday)  ", 3600); }), "(timeofday)   3600\n");
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_TIMEOFDAY;
  v.u.timeOfDayVal = -5;
  EXPECT_EQ(Printed([&] { PrintQZValueStruct(nullptr, "  ", &v); }), "  Value:  (timeofday)   -5\n");
}

TEST(ResultPrinters, FullTextSettingsByType) {
  QZValueStruct dir = CharValue("/ft");
  QZValueStruct words[] = {CharValue("the"), CharValue("a")};
  // infoType decides which member of the union is read: the value list type reads valueList, types
  // 1 and 6 read value, and type 0 prints its undefined line without touching the union. Each
  // level of nesting indents by three more spaces.
  QZFullTextInfoStruct items[4] = {};
  items[0].infoType = 1;
  items[0].u.value = dir;
  items[1].infoType = QZ_FULLTEXT_INFO_VALUE_LIST;
  items[1].u.valueList = {2, words};
  items[2].infoType = 0;
  items[3].infoType = 6;
  items[3].u.value.dataType = QZ_DATA_TYPE_INTEGER;
  items[3].u.value.u.intVal = 2;
  QZFullTextInfoList list = {4, items};
  EXPECT_EQ(Printed([&] { PrintQZFullTextInfoList(nullptr, &list); }),
            "FullText Info List : 4 items\n"
            "   FullText Info Struct:  COLLECTION DIRECTORY\n"
            "      Value:  (char)   /ft\n"
            "   FullText Info Struct:  STOPWORD LIST\n"
            "      Value List : 2 items\n"
            "         Value:  (char)   the\n"
            "         Value:  (char)   a\n"
            "   FullText Info Struct:     <undefined infoType = 0>\n"
            "   FullText Info Struct:  FULLTEXT SEARCH MATCH OPERATOR\n"
            "      Value:  (integer)   2\n");
}

TEST(ResultPrinters, EdgeCases) {
  QZFullTextInfoList empty = {0, nullptr};
  EXPECT_EQ(Printed([&] { PrintQZFullTextInfoList(nullptr, &empty); }), "FullText Info List : 0 items\n");
  // 7 is one above the 6 that still printed a name in the test before.
  QZFullTextInfoStruct above{};
  above.infoType = 7;
  EXPECT_EQ(Printed([&] { PrintQZFullTextInfoStruct(nullptr, &above); }),
            "   FullText Info Struct:     <undefined infoType = 7>\n");
  // Zeroing leaves a count of 0 and a null array, which must print as an empty list.
  QZFullTextInfoStruct stop{};
  stop.infoType = QZ_FULLTEXT_INFO_VALUE_LIST;
  EXPECT_EQ(Printed([&] { PrintQZFullTextInfoStruct(nullptr, &stop); }),
            "   FullText Info Struct:  STOPWORD LIST\n      Value List : 0 items\n");
}

TEST(ResultPrinters, QuietModeBitOneSilences) {
  // The mode is shared by all printers in the process, so it goes back to 0 before the check;
  // otherwise later tests would capture nothing.
  SetResultQuietMode(kQuietResults);
  std::string printed = Printed([] { PrintQZTimeOfDay("(timeofday)  ", 1); });
  SetResultQuietMode(0);
  EXPECT_EQ(printed, "");
}

}  // namespace
