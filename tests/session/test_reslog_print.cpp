/*
 * Result-log format and printers of simple structures and server settings:
 * call blocks, wrapped lists at both line limits, values of every kind,
 * byte lists, status lists in both layouts, the control record's password
 * mask and the labels of server options and statistics.
 */
#include <cstring>
#include <string>
#include <vector>

#include "call_log_test_support.h"
#include "session/reslog.h"

using qz::session::ServerInfoOptionLabelCount;
using qz::session::ServerStatisticsLabelCount;

namespace {

using qztest::CallLogTest;
using ResLogPrint = CallLogTest;

TEST_F(ResLogPrint, CallBlockAndReturnCodes) {
  QZAPIPrintResHeader("QZGetEntry");
  for (int rc : {0, 1, 2, 3, 4, 9}) QZAPIPrintResReturnCode(rc);
  EXPECT_EQ(Result(),
            "\n   QZGetEntry results\nReturn Code: OK\nReturn Code: WARNING\nReturn Code: ERROR\n"
            "Return Code: FATAL\nReturn Code: BAD STATUS\nReturn Code: <unknown return>\n");
}

TEST_F(ResLogPrint, ScalarsAndMissingTexts) {
  QZAPIPrintResChar("Help Text:", nullptr);
  QZAPIPrintResChar("Help Text:", "");
  QZAPIPrintResChar("Help Text:", "x");
  QZAPIPrintResQZBoolean("Flag:", 2);
  QZAPIPrintResQZInternalId("Id:", 4000000000u);
  QZAPIPrintResReal("Real:", 1.5);
  EXPECT_EQ(Result(), "Help Text:\nHelp Text: \nHelp Text: x\nFlag: TRUE\nId: 4000000000\nReal: 1.500000\n");
}

TEST_F(ResLogPrint, WrappedListsAtBothLimits) {
  std::vector<QZInternalId> ids;
  for (QZInternalId i = 0; i < 20; ++i) ids.push_back(536870900 + i);
  QZInternalIdList idList{static_cast<QZULong32>(ids.size()), ids.data()};
  QZAPIPrintResQZInternalIdList("Field Id List:", "   ", &idList);

  std::vector<QZNameType> names(12);
  for (size_t i = 0; i < names.size(); ++i) snprintf(names[i], sizeof names[i], "Form number %02zu of the set", i);
  QZNameList nameList{static_cast<QZULong32>(names.size()), names.data()};
  QZAPIPrintResQZNameList("Schema List:", "      ", &nameList);
  EXPECT_EQ(Result(), qztest::Golden("reslog_wrapped_lists.txt"));

  /* A first item that does not fit leaves the count line alone. */
  QZNameType longName;
  memset(longName, 'n', 100);
  longName[100] = '\0';
  QZAccessNameList access{1, &longName};
  QZAPIPrintResQZAccessNameList("Users:", "", &access);
  EXPECT_EQ(Result(), " Users: (1) \n" + std::string(78, 'n') + "\n");

  std::string label(90, 'L');
  QZAPIPrintResQZInternalIdList(label.c_str(), "", &idList);
  EXPECT_EQ(Result(), std::string(81, 'L') + "\n");

  QZULong32 options[] = {7, 8, 9};
  QZServerInfoRequestList requests{3, options};
  QZAPIPrintResQZServerInfoRequestList("", &requests);
  EXPECT_EQ(Result(), "Server Info Request List: (3)7, 8, 9\n");
}

TEST_F(ResLogPrint, ValuesOfEveryKind) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_INTEGER;
  v.u.intVal = 42;
  QZAPIPrintResQZValueStruct("   ", &v);
  v.dataType = QZ_DATA_TYPE_ULONG;
  v.u.ulongVal = 4294967295u;
  QZAPIPrintResQZValueStruct("", &v);
  v.dataType = 20;
  QZAPIPrintResQZValueStruct("", &v);
  v.dataType = QZ_DATA_TYPE_PAGE;
  QZAPIPrintResQZValueStruct("", &v);
  EXPECT_EQ(Result(), "   Value: (integer) 42\nValue: (ulong) -1\nValue: <undefined data type tag = 20>\n"
                      "Value: (page)\n");

  unsigned char bytes[36];
  for (int i = 0; i < 36; ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  QZByteList list{5, 36, bytes};
  v.dataType = QZ_DATA_TYPE_BYTES;
  v.u.byteListVal = &list;
  QZAPIPrintResQZValueStruct("", &v);
  std::string text = Result();
  EXPECT_EQ(text.substr(0, 45), "Value: (bytelist) type - 5 with 36 bytes\n    ");
  EXPECT_EQ(text.find("\n         F5\n"), text.size() - 13) << text;
  EXPECT_EQ(text.find("\n         00070E"), 40u) << text;

  QZFuncCurrencyStruct functional{nullptr, "EUR"};
  QZCurrencyStruct currency{const_cast<char *>("12.50"), "USD", 99, {1, &functional}};
  v.dataType = QZ_DATA_TYPE_CURRENCY;
  v.u.currencyVal = &currency;
  QZAPIPrintResQZValueStruct("", &v);
  EXPECT_EQ(Result(), qztest::Golden("reslog_currency.txt"));

  QZAttachStruct attach{const_cast<char *>("a.txt"), 10, 5, {}};
  v.dataType = QZ_DATA_TYPE_ATTACH;
  v.u.attachVal = &attach;
  QZAPIPrintResQZValueStruct("   ", &v);
  EXPECT_EQ(Result(), "   Value: (attachment)\n             Original Size: 10\n"
                      "             Compressed Size: 5\n             Name: a.txt\n");
}

TEST_F(ResLogPrint, StatusListsInBothLayouts) {
  QZStatusStruct entries[3] = {{2, 91, const_cast<char *>("RPC failed"), const_cast<char *>("host")},
                               {1, 54, const_cast<char *>("Note this"), nullptr},
                               {3, 7, const_cast<char *>("Odd"), const_cast<char *>("")}};
  QZStatusList status{3, entries};
  QZAPIPrintResQZStatusList(&status);
  QZAPIPrintResQZStatusListIndent("      ", &status);
  EXPECT_EQ(Result(), qztest::Golden("reslog_status_lists.txt"));
}

TEST_F(ResLogPrint, ControlRecordNeverShowsThePassword) {
  QZControlStruct control{};
  strcpy(control.user, "Demo");
  strcpy(control.password, "Planted-Secret-42");
  strcpy(control.server, "srv");
  strcpy(control.localeInfo.locale, "en_US");
  control.operationTime = 77;
  QZAPIPrintResQZControlStruct(&control);
  std::string text = Result();
  EXPECT_EQ(text, qztest::Golden("reslog_control.txt"));
  EXPECT_EQ(text.find("Planted"), std::string::npos);
  control.password[0] = '\0';
  QZAPIPrintResQZControlStruct(&control);
  EXPECT_NE(Result().find("   Password : \n"), std::string::npos);
}

TEST_F(ResLogPrint, ServerOptionAndStatisticsLabels) {
  EXPECT_EQ(ServerInfoOptionLabelCount(), 262u);
  EXPECT_EQ(ServerStatisticsLabelCount(), 65u);
  QZValueStruct secret{};
  secret.dataType = QZ_DATA_TYPE_CHAR;
  secret.u.charVal = const_cast<char *>("Planted-Secret-42");
  QZValueStruct number{};
  number.dataType = QZ_DATA_TYPE_INTEGER;
  number.u.intVal = 1;
  QZServerInfoStruct items[] = {{6, number}, {285, number}, {0, number}, {334, number}, {151, secret},
                                {165, secret}};
  QZServerInfoList list{6, items};
  QZAPIPrintResQZServerInfoList(&list);
  std::string text = Result();
  EXPECT_EQ(text, qztest::Golden("reslog_server_info.txt"));
  EXPECT_EQ(text.find("Planted"), std::string::npos);

  QZServerInfoStruct stats[] = {{52, number}, {54, number}, {75, number}};
  QZServerInfoList statList{3, stats};
  QZAPIPrintResQZServerInfoList2(&statList);
  EXPECT_EQ(Result(),
            "Server Info List: 3 items\n   Server Info Struct: NUMBER SQL DB OPERTIONS\n      Value: (integer) 1\n"
            "   Server Info Struct: NUMBER FULLTEXT SEARCH OPERTIONS\n      Value: (integer) 1\n"
            "   Server Info Struct: <undefined operation = 75>\n      Value: (integer) 1\n");

  QZValueStruct words[2] = {secret, number};
  words[0].u.charVal = const_cast<char *>("the");
  QZFullTextInfoStruct fullText[2] = {};
  fullText[0].infoType = QZ_FULLTEXT_INFO_VALUE_LIST;
  fullText[0].u.valueList = {2, words};
  fullText[1].infoType = 8;
  QZFullTextInfoList ftList{2, fullText};
  QZAPIPrintResQZFullTextInfoList(&ftList);
  EXPECT_EQ(Result(), "FullText Info List: 2 items\n   FullText Info Struct: STOPWORD LIST\n"
                      "      Value List: 2 items\n         Value: (char) the\n         Value: (integer) 1\n"
                      "   FullText Info Struct: <undefined infoType = 8>\n");
}

TEST_F(ResLogPrint, NothingIsWrittenWithoutAResultLog) {
  ScopedCallLogSinks none(nullptr, nullptr);
  EXPECT_EQ(QZAPIPrint("lost\n"), 0);
}

}  // namespace
