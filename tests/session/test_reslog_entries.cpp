/*
 * Result-log printers of entry results, diaries and status histories:
 * entry ids of join forms, entry blocks, bulk results, multi-form rows,
 * decoded diaries and never-set status values.
 */
#include <cstring>
#include <string>

#include "call_log_test_support.h"
#include "session/reslog.h"

namespace {

using qztest::CallLogTest;
using ResLogEntries = CallLogTest;

TEST_F(ResLogEntries, EntryListsAndBlocks) {
  QZEntryIdType parts[2] = {"000000000000001", "000000000000002"};
  QZEntryListStruct entries[2] = {{{2, parts}, const_cast<char *>("Join entry")}, {{0, nullptr}, nullptr}};
  QZEntryListList list{2, entries};
  QZAPIPrintResQZEntryListList(&list);

  unsigned char block[3] = {};
  QZEntryBlockStruct blocks[2] = {{3, block}, {0, nullptr}};
  QZEntryBlockList blockList{2, blocks};
  QZAPIPrintResQZEntryBlockList(&blockList);
  EXPECT_EQ(Result(), "Entry List List: 2 items\n   Entry List Struct:\n"
                      "      Entry Id: 000000000000001|000000000000002\n      Short Description: Join entry\n"
                      "   Entry List Struct:\nEntry Block List: 2 items\nEntry Block:\n   Block size: 3\n"
                      "Entry Block:\n   Block size: 0\n");
}

TEST_F(ResLogEntries, BulkResults) {
  QZStatusStruct warning{1, 54, const_cast<char *>("Warned"), nullptr};
  QZBulkEntryReturn results[3] = {};
  results[0].entryCallType = QZ_BULK_ENTRY_CREATE;
  strcpy(results[0].u.createEntryRet.entryId, "000000000000009");
  results[0].u.createEntryRet.status = {1, &warning};
  results[1].entryCallType = QZ_BULK_ENTRY_XML_SET;
  results[1].u.xmlSetEntryRet.outputDoc = const_cast<char *>("<doc/>");
  results[2].entryCallType = 8;
  QZBulkEntryReturnList list{3, results};
  QZAPIPrintQZBulkEntryReturnList(&list);
  EXPECT_EQ(Result(), qztest::Golden("reslog_bulk.txt"));
}

TEST_F(ResLogEntries, DiariesAndStatusHistories) {
  qztest::ScopedBareSession session;
  QZValueStruct diary{};
  diary.dataType = QZ_DATA_TYPE_DIARY;
  diary.u.diaryVal = const_cast<char *>("100\x04" "Demo\x04" "first line\nsecond\x03" "200\x04" "Boss\x04" "done\x03");
  QZAPIPrintResQZValueStruct("   ", &diary);
  diary.u.diaryVal = const_cast<char *>("");
  QZAPIPrintResQZValueStruct("", &diary);
  EXPECT_EQ(Result(), qztest::Golden("reslog_diary.txt"));
  QZAPIPrintResDiary("Diary:", "broken");
  EXPECT_EQ(Result().rfind("Diary:   DECODE DIARY FAILURE\nStatus List: 1 items\nStatus Struct:\n"
                           "   Message type: ERROR\n   Message number: 339\n", 0), 0u);

  std::string deep(48, ' ');
  deep += "History:";
  QZAPIPrintResStatusHistory(deep.c_str(), "100\x04" "Demo\x03\x03" "300\x04" "Boss\x03");
  EXPECT_EQ(Result(), deep + " 3 stat hist items\n 0 - 100   Demo\n 1 - \n 2 - 300   Boss\n");
  QZAPIPrintResStatusHistory("History:", "100\x04" "Demo");
  EXPECT_EQ(Result().rfind("History:   DECODE STATUS-HISTORY FAILURE\nStatus List: 1 items\n", 0), 0u);
}

TEST_F(ResLogEntries, MultiFormRowsAndChangeTimes) {
  QZMultiSchemaFieldValueStruct values[1] = {};
  strcpy(values[0].fieldId.queryFromAlias, "T1");
  values[0].fieldId.fieldId = 102;
  values[0].value.dataType = QZ_DATA_TYPE_CHAR;
  values[0].value.u.charVal = const_cast<char *>("Planted-Secret-42");
  QZMultiSchemaFieldValueList row{1, values};
  QZMultiSchemaFieldValueListList rows{1, &row};
  QZAPIPrintResQZMultiSchemaFieldValueListList(&rows);
  QZObjectChangeTimestamps times{5, 1, 2, 3};
  QZObjectChangeTimestampList timeList{1, &times};
  QZAPIPrintQZObjectChangeTimestampList(&timeList);
  EXPECT_EQ(Result(), "Multi Schema Field Value List List: 1 items\nMulti Schema Field Value List: 1 items\n"
                      "Multi Schema Field Value Struct:\n   Entry Result Set: T1\n   Entry ID: 102\n"
                      "   Entry Field/Value List:\nValue: (char) ********\n"
                      "   Object 5 \tcreated 1\tmodified 2\tdeleted 3\n");
}

}  // namespace
