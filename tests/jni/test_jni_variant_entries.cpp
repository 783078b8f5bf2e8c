/*
 * The variant form of the control record, status lists, message records,
 * entry lists, field values, sort lists, statistics results and form
 * indexes.
 */
#include "variant_cases.h"

namespace {

using namespace qzjni;
using qzjni_test::Dup;
using qzjni_test::New;
using qzjni_test::VariantTest;

class Entries : public VariantTest {};

void FreeMessage(QZMessageStruct *m, QZBoolean) { std::free(m->messageText); }
void FreeControl(QZControlStruct *, QZBoolean) {}
void FreeEntryListField(QZEntryListFieldList *l, QZBoolean) { std::free(l->entryListFieldList); }
void FreeIndex(QZIndexStruct *, QZBoolean) {}
void FreeEntryFieldValues(QZEntryListFieldValueList *l, QZBoolean) {
  for (uint32_t i = 0; i < l->numItems; ++i) {
    FreeQZEntryIdList(&l->entryListFieldValueList[i].entryId, QZ_FALSE);
    FreeQZFieldValueList(l->entryListFieldValueList[i].entryValues, QZ_TRUE);
  }
  std::free(l->entryListFieldValueList);
}
void FreeStatistics(QZStatisticsResultList *l, QZBoolean) {
  for (uint32_t i = 0; i < l->numItems; ++i) {
    FreeQZValueList(&l->statisticsResultList[i].groupByValues, QZ_FALSE);
    FreeQZValueStruct(&l->statisticsResultList[i].result, QZ_FALSE);
  }
  std::free(l->statisticsResultList);
}

TEST_F(Entries, StatusListsRoundTripInListOrder) {
  QZStatusList status = {2, static_cast<QZStatusStruct *>(std::calloc(2, sizeof(QZStatusStruct)))};
  status.statusList[0] = {QZ_RETURN_ERROR, 120, Dup("Cannot connect"), Dup("host x")};
  status.statusList[1] = {QZ_RETURN_WARNING, 66, Dup("Note"), nullptr};
  RoundTrip(status, "{{2,120,\"Cannot connect\",\"host x\"},{1,66,\"Note\",null}}", FreeQZStatusList);
  FreeQZStatusList(&status, QZ_FALSE);
  QZStatusList empty = {0, nullptr};
  RoundTrip(empty, "{}", FreeQZStatusList);
  /* A null element stays a zero-filled entry. */
  QZStatusList gap;
  Read("{null,{2,1,\"t\",null}}", gap);
  ASSERT_EQ(gap.numItems, 2u);
  EXPECT_EQ(gap.statusList[0].messageNum, 0);
  EXPECT_EQ(gap.statusList[0].messageText, nullptr);
  FreeQZStatusList(&gap, QZ_FALSE);
}

TEST_F(Entries, MessageRecordsCarryTheFlagAsABooleanBox) {
  QZMessageStruct message = {QZ_RETURN_WARNING, 42, Dup("Hi"), 1};
  RoundTrip(message, "{1,42,\"Hi\",true}", FreeMessage);
  FreeMessage(&message, QZ_FALSE);
  QZMessageStruct read;
  Read("{1,42,\"Hi\",false}", read);
  EXPECT_EQ(read.usePromptingPane, 0);
  FreeMessage(&read, QZ_FALSE);
}

TEST_F(Entries, EntryListFieldsCutTheSeparatorToItsSlot) {
  QZEntryListFieldList fields;
  Read("{{1,20,\"123456789012\"}}", fields);
  ASSERT_EQ(fields.numItems, 1u);
  EXPECT_STREQ(fields.entryListFieldList[0].separator, "123456789");
  RoundTrip(fields, "{{1,20,\"123456789\"}}", FreeEntryListField);
  FreeEntryListField(&fields, QZ_FALSE);
}

TEST_F(Entries, EntriesWithValuesAndWithout) {
  QZEntryListFieldValueList list = {2, static_cast<QZEntryListFieldValueStruct *>(
                                           std::calloc(2, sizeof(QZEntryListFieldValueStruct)))};
  for (auto &entry : {&list.entryListFieldValueList[0], &list.entryListFieldValueList[1]}) {
    entry->entryId.numItems = 1;
    entry->entryId.entryIdList = static_cast<QZEntryIdType *>(std::calloc(1, sizeof(QZEntryIdType)));
    std::strcpy(entry->entryId.entryIdList[0], "000000000000001");
  }
  QZFieldValueList *values = New<QZFieldValueList>();
  values->numItems = 2;
  values->fieldValueList = static_cast<QZFieldValueStruct *>(std::calloc(2, sizeof(QZFieldValueStruct)));
  values->fieldValueList[0].fieldId = 1;
  values->fieldValueList[0].value.dataType = QZ_DATA_TYPE_CHAR;
  values->fieldValueList[0].value.u.charVal = Dup("text");
  values->fieldValueList[1].fieldId = 7;
  values->fieldValueList[1].value.dataType = QZ_DATA_TYPE_INTEGER;
  values->fieldValueList[1].value.u.intVal = 5;
  list.entryListFieldValueList[0].entryValues = values;
  RoundTrip(list,
            "{{{\"000000000000001\"},{{1,{4,\"text\"}},{7,{2,5}}}},{{\"000000000000001\"},null}}",
            FreeEntryFieldValues);
  FreeEntryFieldValues(&list, QZ_FALSE);

  QZEntryListList entries;
  Read("{{{\"1\",\"2\"},\"short\"}}", entries);
  RoundTrip(entries, "{{{\"1\",\"2\"},\"short\"}}", FreeQZEntryListList);
  FreeQZEntryListList(&entries, QZ_FALSE);
}

TEST_F(Entries, SortListsAndStatistics) {
  QZSortList sorts;
  Read("{{1,1},{536870913,2}}", sorts);
  RoundTrip(sorts, "{{1,1},{536870913,2}}", FreeQZSortList);
  FreeQZSortList(&sorts, QZ_FALSE);
  QZStatisticsResultList stats;
  Read("{{{{4,\"open\"}},{2,12}}}", stats);
  RoundTrip(stats, "{{{{4,\"open\"}},{2,12}}}", FreeStatistics);
  FreeStatistics(&stats, QZ_FALSE);
}

TEST_F(Entries, FormIndexes) {
  QZIndexStruct index{};
  index.numFields = 2;
  index.fieldIds[0] = 536870913;
  index.fieldIds[1] = 8;
  index.unique = 1;
  std::strcpy(index.indexName, "byName");
  index.dataMappingUsageCnt = 3;
  RoundTrip(index, "{2,{536870913,8},true,\"byName\",3}", FreeIndex);

  /* Twenty ids: the count says 20, the 16 slots hold the first 16 and
   * nothing is written or read past them. */
  std::string twenty = "{0,{";
  for (int i = 1; i <= 20; ++i) {
    twenty += std::to_string(i) + (i < 20 ? "," : "");
  }
  twenty += "},false,\"wide\",0}";
  QZIndexStruct wide;
  Read(twenty, wide);
  EXPECT_EQ(wide.numFields, 20u);
  EXPECT_EQ(wide.fieldIds[15], 16u);
  EXPECT_STREQ(wide.indexName, "wide");
  EXPECT_EQ(ShowAndDrop(toVariant(nullptr, wide)),
            "{20,{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16},false,\"wide\",0}");

  /* An id array that is not an array ends the read after the count. */
  QZIndexStruct stopped;
  Read("{3,\"ids\",true,\"name\",9}", stopped);
  EXPECT_EQ(stopped.numFields, 3u);
  EXPECT_EQ(stopped.unique, 0);
  EXPECT_STREQ(stopped.indexName, "");
}

TEST_F(Entries, ControlRecordRoundTripsEveryFixedText) {
  QZControlStruct control{};
  control.cacheId = 12;
  control.operationTime = 1700000000;
  std::strcpy(control.user, "Demo");
  std::strcpy(control.password, std::string(30, 'p').c_str());
  std::strcpy(control.localeInfo.locale, "de_DE");
  std::strcpy(control.localeInfo.charSet, "UTF-8");
  std::strcpy(control.localeInfo.timeZone, "Europe/Berlin");
  std::strcpy(control.localeInfo.separators, ".,");
  std::strcpy(control.authString, "auth");
  std::strcpy(control.server, "srv");
  std::string golden = "{12,1700000000,\"Demo\",\"" + std::string(30, 'p') +
                       "\",{\"de_DE\",\"UTF-8\",\"Europe/Berlin\",\"\",\"\",\".,\"},0,\"auth\",\"srv\"}";
  RoundTrip(control, golden, FreeControl);
  QZControlStruct cut;
  Read("{0,0,\"" + std::string(300, 'u') + "\",\"" + std::string(40, 'p') + "\",null,0,null,\"" +
           std::string(70, 's') + "\"}",
       cut);
  EXPECT_EQ(std::string(cut.user), std::string(254, 'u'));
  EXPECT_EQ(std::string(cut.password), std::string(30, 'p'));
  EXPECT_EQ(std::string(cut.server), std::string(64, 's'));
  EXPECT_EQ(cut.sessionId, nullptr);
}

}  // namespace
