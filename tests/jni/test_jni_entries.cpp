/*
 * The entry, entry-list, entry-point and query-result peers in a live
 * virtual machine (-Xcheck:jni): entries and their items both ways with
 * plain and join ids, result-list field descriptors, entry-list criteria,
 * the consuming entry-list conversion, entry points, the compact result
 * (ids of differing lengths included), SQL, process and statistics results,
 * and lists of ten thousand entries with no local-reference growth.
 */
#include <string>
#include <vector>

#include "criteria_cases.h"
#include "criteria_peers.h"
#include "entry_peers.h"
#include "local_refs.h"

namespace {

using namespace qzjni;
using qzjni_test::Checked;
using qzjni_test::Dup;
using qzjni_test::EntryId;
using qzjni_test::TextOf;

class Entries : public qzjni_test::PeerTest {};

QZFieldValueList Values(int n, int seed = 0) {
  QZFieldValueList list{static_cast<QZULong32>(n),
                        static_cast<QZFieldValueStruct *>(calloc(static_cast<size_t>(n ? n : 1), sizeof(QZFieldValueStruct)))};
  for (int i = 0; i < n; ++i) {
    QZFieldValueStruct &fv = list.fieldValueList[i];
    fv.fieldId = static_cast<QZInternalId>(i + 1);
    if (i % 2 == 0) {
      fv.value.dataType = QZ_DATA_TYPE_INTEGER;
      fv.value.u.intVal = seed * 100 + i;
    } else {
      fv.value.dataType = QZ_DATA_TYPE_CHAR;
      fv.value.u.charVal = Dup(("text " + std::to_string(seed) + "." + std::to_string(i)).c_str());
    }
  }
  return list;
}

std::string TextOf(const QZFieldValueList &list) {
  std::string out;
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    out += std::to_string(list.fieldValueList[i].fieldId) + "=" + qzjni_test::TextOf(list.fieldValueList[i].value) +
           ";";
  }
  return out;
}

/* An entry list with field values: entry i has the id parts of ids[i]
 * and `values` field values. */
QZEntryListFieldValueList EntryList(const std::vector<std::vector<const char *>> &ids, int values) {
  size_t n = ids.size();
  QZEntryListFieldValueList list{static_cast<QZULong32>(n),
                                 static_cast<QZEntryListFieldValueStruct *>(
                                     calloc(n ? n : 1, sizeof(QZEntryListFieldValueStruct)))};
  for (size_t i = 0; i < n; ++i) {
    QZEntryIdList &id = list.entryListFieldValueList[i].entryId;
    id.numItems = static_cast<QZULong32>(ids[i].size());
    id.entryIdList = static_cast<QZEntryIdType *>(calloc(ids[i].size() ? ids[i].size() : 1, sizeof(QZEntryIdType)));
    for (size_t k = 0; k < ids[i].size(); ++k) {
      strncpy(id.entryIdList[k], ids[i][k], sizeof(QZEntryIdType) - 1);
    }
    auto *fv = static_cast<QZFieldValueList *>(malloc(sizeof(QZFieldValueList)));
    *fv = Values(values, static_cast<int>(i));
    list.entryListFieldValueList[i].entryValues = fv;
  }
  return list;
}

std::vector<std::string> StringsOf(qzjni_test::PeerTest &t, jobject array) {
  std::vector<std::string> out;
  for (int i = 0; i < t.Length(array); ++i) {
    jobject s = t.At(array, i);
    out.push_back(s ? t.AsStr(s) : "<null>");
  }
  return out;
}

TEST_F(Entries, EntriesAndTheirItemsBothWays) {
  struct Case {
    const char *name;
    std::vector<const char *> id;
    int values;
    const char *joined;
  };
  const Case kCases[] = {
      {"plain form", {"000000000000001"}, 4, "000000000000001"},
      {"join form", {"000000000000001", "000000000000017"}, 3, "000000000000001|000000000000017"},
      {"no values", {"A"}, 0, "A"},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    QZEntryListFieldValueList list = EntryList({c.id}, c.values);
    const QZEntryListFieldValueStruct &in = list.entryListFieldValueList[0];
    jobject entry = JEntry::NewObject(&in, "Orders");
    ASSERT_NE(entry, nullptr);
    jobject id = JEntry::GetEntryID(entry);
    EXPECT_EQ(AsStr(id), c.joined);
    char form[255] = "stale";
    JEntry::GetSchemaID(entry, form);
    EXPECT_STREQ(form, "Orders");
    QZFieldValueList back{};
    JEntry::GetValue(entry, back);
    EXPECT_EQ(TextOf(back), TextOf(*in.entryValues));
    FreeQZFieldValueList(&back, 0);
    /* The items alone, and a new set of items on the entry. */
    jobjectArray items = JEntryItem::NewObjects(in.entryValues);
    JEntryItem::GetValue(items, &back);
    EXPECT_EQ(TextOf(back), TextOf(*in.entryValues));
    FreeQZFieldValueList(&back, 0);
    QZFieldValueList other = Values(2, 9);
    JEntry::SetValue(entry, &other);
    JEntry::SetEntryID(entry, "X|Y");
    JEntry::GetValue(entry, back);
    EXPECT_EQ(TextOf(back), TextOf(other));
    EXPECT_EQ(AsStr(JEntry::GetEntryID(entry)), "X|Y");
    FreeQZFieldValueList(&back, 0);
    FreeQZFieldValueList(&other, 0);
    FreeQZEntryListFieldValueList(&list, 0);
  }
  /* Nulls: no object, the outputs as they were. */
  EXPECT_EQ(JEntry::NewObject(nullptr, "Orders"), nullptr);
  char form[255] = "stale";
  JEntry::GetSchemaID(nullptr, form);
  EXPECT_STREQ(form, "");
  QZFieldValueList untouched{7, nullptr};
  JEntry::GetValue(nullptr, untouched);
  JEntryItem::GetValue(static_cast<jobjectArray>(nullptr), &untouched);
  EXPECT_EQ(untouched.numItems, 7u);
}

/* An EntryItem array whose third element is null fills the first two and
 * keeps the array's length. */
TEST_F(Entries, ItemArrayStopsAtANullElement) {
  QZFieldValueList in = Values(4);
  jobjectArray items = JEntryItem::NewObjects(&in);
  env->SetObjectArrayElement(items, 2, nullptr);
  QZFieldValueList back{};
  JEntryItem::GetValue(items, &back);
  ASSERT_EQ(back.numItems, 4u);
  EXPECT_EQ(back.fieldValueList[1].fieldId, 2u);
  EXPECT_EQ(back.fieldValueList[2].fieldId, 0u);
  EXPECT_EQ(back.fieldValueList[3].fieldId, 0u);
  FreeQZFieldValueList(&back, 0);
  FreeQZFieldValueList(&in, 0);
}

TEST_F(Entries, EntriesOfAMultipleFetchCarryIdsAndPresence) {
  QZFieldValueListList values{3, static_cast<QZFieldValueList *>(calloc(3, sizeof(QZFieldValueList)))};
  for (int i = 0; i < 3; ++i) {
    values.fieldValueListList[i] = Values(i + 1, i);
  }
  QZBoolean flags[] = {1, 0, 1};
  QZBooleanList exists{3, flags};
  jobjectArray ids = Strings({"001", "002|003", "004"});
  jobjectArray entries = JEntry::NewObjects(ids, &values, "Orders", exists);
  ASSERT_EQ(Length(entries), 3);
  for (int i = 0; i < 3; ++i) {
    jobject e = At(entries, i);
    EXPECT_EQ(GetBool(e, "m_present"), flags[i] != 0);
    QZFieldValueList back{};
    JEntry::GetValue(e, back);
    EXPECT_EQ(TextOf(back), TextOf(values.fieldValueListList[i]));
    FreeQZFieldValueList(&back, 0);
  }
  EXPECT_EQ(AsStr(JEntry::GetEntryID(At(entries, 1))), "002|003");
  FreeQZFieldValueListList(&values, 0);
}

TEST_F(Entries, ResultListFieldDescriptorsBothWays) {
  QZEntryListFieldList fields{3, static_cast<QZEntryListFieldStruct *>(calloc(3, sizeof(QZEntryListFieldStruct)))};
  fields.entryListFieldList[0] = {1, 15, " "};
  fields.entryListFieldList[1] = {536870913, 30, "|"};
  fields.entryListFieldList[2] = {8, 0, ""};
  jobjectArray array = JEntryListFieldInfo::NewObjects(&fields);
  ASSERT_EQ(Length(array), 3);
  QZEntryListFieldList back{};
  JEntryListFieldInfo::GetQZList(array, back);
  ASSERT_EQ(back.numItems, 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back.entryListFieldList[i].fieldId, fields.entryListFieldList[i].fieldId);
    EXPECT_EQ(back.entryListFieldList[i].columnWidth, fields.entryListFieldList[i].columnWidth);
    EXPECT_STREQ(back.entryListFieldList[i].separator, fields.entryListFieldList[i].separator);
  }
  FreeQZEntryListFieldList(&back, 0);

  /* Entry criteria hand a java.util.List; a null element leaves its entry
   * zeroed and the count is the length; a separator of 12 characters
   * keeps its first 9. */
  jobject wide = Make("EntryListFieldInfo", "(IILjava/lang/String;)V", 7, 12, Str("abcdefghijkl"));
  jobject criteria = Make("EntryCriteria", "(Ljava/util/List;)V", ListOf({At(array, 0), nullptr, wide}));
  JEntryCriteria::GetEntryListFieldInfos(criteria, back);
  ASSERT_EQ(back.numItems, 3u);
  EXPECT_EQ(back.entryListFieldList[1].fieldId, 0u);
  EXPECT_STREQ(back.entryListFieldList[2].separator, "abcdefghi");
  FreeQZEntryListFieldList(&back, 0);
  QZInternalIdList ids{};
  JEntryCriteria::GetResultFields(criteria, ids);
  ASSERT_EQ(ids.numItems, 3u);
  EXPECT_EQ(ids.internalIdList[0], 1u);
  EXPECT_EQ(ids.internalIdList[2], 7u);
  FreeQZInternalIdList(&ids, 0);
  QZInternalIdList untouched{5, nullptr};
  JEntryCriteria::GetResultFields(nullptr, untouched);
  EXPECT_EQ(untouched.numItems, 5u);
  QZEntryListFieldList empty{};
  EXPECT_EQ(JEntryListFieldInfo::NewObjects(&empty), nullptr);
  FreeQZEntryListFieldList(&fields, 0);
}

TEST_F(Entries, EntryListCriteriaBecomeTheArgumentsOfAListCall) {
  jobject criteria = Make("EntryListCriteria");
  SetText(criteria, "_schemaID", "Orders");
  SetInt(criteria, "_firstRetrieve", 100);
  SetInt(criteria, "_maxLimit", -1);
  jobject sorts = ListOf({Make("SortInfo", "(II)V", 3, 1), Make("SortInfo", "(II)V", 7, 2)});
  SetObj(criteria, "_sortInfos", "Ljava/util/List;", sorts);
  SetObj(criteria, "_entriesToRetrieve", "[Ljava/lang/String;", Strings({"000000000000001|000000000000002", "9"}));
  char form[255] = "";
  QZQualifierStruct qualifier{};
  qualifier.operation = QZ_COND_OP_FROM_FIELD; /* the caller's, kept for a null _qualifier */
  QZSortList sortList{};
  QZULong32 first = 0, most = 0;
  JEntryListCriteria::ConvertParameters(criteria, form, qualifier, sortList, &first, &most);
  EXPECT_STREQ(form, "Orders");
  EXPECT_EQ(qualifier.operation, static_cast<QZULong32>(QZ_COND_OP_FROM_FIELD));
  ASSERT_EQ(sortList.numItems, 2u);
  EXPECT_EQ(sortList.sortList[1].fieldId, 7u);
  EXPECT_EQ(first, 100u);
  EXPECT_EQ(most, 0xFFFFFFFFu);
  FreeQZSortList(&sortList, 0);
  QZEntryIdListList ids{};
  JEntryListCriteria::GetEntryIDList(criteria, ids);
  ASSERT_EQ(ids.numItems, 2u);
  ASSERT_EQ(ids.entryIdListList[0].numItems, 2u);
  EXPECT_STREQ(ids.entryIdListList[0].entryIdList[1], "000000000000002");
  FreeQZEntryIdListList(&ids, 0);
  /* A null criteria: an empty form name, everything else untouched. */
  strcpy(form, "stale");
  first = 5;
  JEntryListCriteria::ConvertParameters(nullptr, form, qualifier, sortList, &first, &most);
  EXPECT_STREQ(form, "");
  EXPECT_EQ(first, 5u);
  EXPECT_EQ(sortList.numItems, 0u);
}

TEST_F(Entries, EntryListInfoConsumesItsEntry) {
  QZEntryListList list{2, static_cast<QZEntryListStruct *>(calloc(2, sizeof(QZEntryListStruct)))};
  list.entryListList[0].entryId = EntryId({"000000000000001", "000000000000002"});
  list.entryListList[0].shortDesc = Dup("First order");
  list.entryListList[1].entryId = EntryId({"000000000000003"});
  list.entryListList[1].shortDesc = Dup("Second");
  jobjectArray infos = JEntryListInfo::NewObjects(&list);
  ASSERT_EQ(Length(infos), 2);
  EXPECT_EQ(AsStr(JEntryListInfo::GetEntryID(At(infos, 0))), "000000000000001|000000000000002");
  EXPECT_EQ(GetText(At(infos, 1), "m_shortDesc"), "Second");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(list.entryListList[i].entryId.numItems, 0u);
    EXPECT_EQ(list.entryListList[i].shortDesc, nullptr);
  }
  /* Nothing is freed twice (ASan). */
  FreeQZEntryListList(&list, 0);
  QZEntryListList empty{};
  EXPECT_EQ(JEntryListInfo::NewObjects(&empty), nullptr);
}

TEST_F(Entries, EntryPointMembersAndCriteria) {
  jobject info = Make("EntryPointInfo");
  JEntryPointInfo::SetName(info, "New Order");
  JEntryPointInfo::SetType(info, 2);
  JEntryPointInfo::SetEntryPointDisplayLabel(info, "Create an order");
  JEntryPointInfo::SetOwnerAppName(info, "Sales");
  JEntryPointInfo::SetOwnerAppDisplayLabel(info, "Sales App");
  JEntryPointInfo::SetDescription(info, "desc");
  JEntryPointInfo::SetHelpText(info, "help");
  JEntryPointInfo::SetTimestamp(info, 1700000000);
  QZContainerOwnerObjList owners{1, static_cast<QZContainerOwnerObj *>(calloc(1, sizeof(QZContainerOwnerObj)))};
  owners.containerOwnerObjList[0] = {1, "Orders"};
  JEntryPointInfo::SetOwnerObjList(info, owners);
  QZPermissionList perms{1, static_cast<QZPermissionStruct *>(calloc(1, sizeof(QZPermissionStruct)))};
  perms.permissionList[0].groupId = 3;
  perms.permissionList[0].permissions = 1;
  JEntryPointInfo::SetPermissionInfo(info, perms);
  EXPECT_EQ(GetText(info, "m_name"), "New Order");
  EXPECT_EQ(GetInt(info, "m_type"), 2);
  EXPECT_EQ(GetText(info, "m_entryPointDisplayLabel"), "Create an order");
  EXPECT_EQ(GetText(info, "m_ownerAppName"), "Sales");
  EXPECT_EQ(GetText(info, "m_ownerAppDisplayLabel"), "Sales App");
  EXPECT_EQ(GetText(info, "m_description"), "desc");
  EXPECT_EQ(GetText(info, "m_helpText"), "help");
  jobject stamp = GetObj(info, "m_lastUpdateTime", "Lcom/vexo/qzsys/api/Timestamp;");
  ASSERT_NE(stamp, nullptr);
  EXPECT_EQ(Checked(env, env->CallLongMethod(stamp, Method(stamp, "getValue", "()J"))), 1700000000);
  jobject ownerArray = GetObj(info, "m_ownerObjList", "[Lcom/vexo/qzsys/api/ContainerOwner;");
  QZContainerOwnerObjList back{};
  JContainerOwner::GetQZList(ownerArray, &back);
  ASSERT_EQ(back.numItems, 1u);
  EXPECT_STREQ(back.containerOwnerObjList[0].ownerName, "Orders");
  EXPECT_EQ(Length(GetObj(info, "m_permissionList", "[Lcom/vexo/qzsys/api/PermissionInfo;")), 1);
  FreeQZContainerOwnerObjList(&back, 0);
  FreeQZContainerOwnerObjList(&owners, 0);
  FreeQZPermissionList(&perms, 0);

  jobject list = Make("EntryPointMultiListCriteria");
  SetObj(list, "m_applicationKeys", "[Ljava/lang/String;", Strings({"Sales", "Service"}));
  SetInt(list, "m_vuiType", 1);
  SetText(list, "m_displayTag", "web");
  SetInt(list, "m_attribute", 3);
  SetObj(list, "m_changedSince", "Lcom/vexo/qzsys/api/Timestamp;", Stamp(1234));
  QZNameList apps{};
  JEntryPointMultiListCriteria::GetNameList(list, apps);
  EXPECT_EQ(apps.numItems, 2u);
  FreeQZNameList(&apps, 0);
  QZTimestamp time = 0;
  QZULong32 vui = 0, attribute = 0;
  char tag[255] = "";
  JEntryPointMultiListCriteria::GetModifiedAfter(list, &time);
  JEntryPointMultiListCriteria::GetVUIType(list, &vui);
  JEntryPointMultiListCriteria::GetDisplayTag(list, tag);
  JEntryPointMultiListCriteria::GetAttribute(list, &attribute);
  EXPECT_EQ(time, 1234);
  EXPECT_EQ(vui, 1u);
  EXPECT_STREQ(tag, "web");
  EXPECT_EQ(attribute, 3u);
}

TEST_F(Entries, CompactResultCarriesIdsOnceAndOneRowPerEntry) {
  QZEntryListFieldValueList list = EntryList({{"001"}, {"002"}, {"003"}}, 2);
  jobject result = JCompactQueryResult::NewObject(&list);
  ASSERT_NE(result, nullptr);
  jobject fieldIds = GetObj(result, "m_fieldIds", "[I");
  ASSERT_EQ(Length(fieldIds), 2);
  jint ids[2];
  env->GetIntArrayRegion(static_cast<jintArray>(fieldIds), 0, 2, ids);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 2);
  EXPECT_EQ(StringsOf(*this, GetObj(result, "m_entryIds", "[Ljava/lang/String;")),
            (std::vector<std::string>{"001", "002", "003"}));
  jobject rows = GetObj(result, "m_entryValues", "[[Lcom/vexo/qzsys/api/Value;");
  ASSERT_EQ(Length(rows), 3);
  for (int i = 0; i < 3; ++i) {
    jobject row = At(rows, i);
    ASSERT_NE(row, nullptr) << "row " << i;
    QZValueList back{};
    JValue::GetValues(static_cast<jobjectArray>(row), back);
    ASSERT_EQ(back.numItems, 2u);
    EXPECT_EQ(back.valueList[0].u.intVal, i * 100);
    FreeQZValueList(&back, 0);
  }
  FreeQZEntryListFieldValueList(&list, 0);
  QZEntryListFieldValueList empty{};
  EXPECT_EQ(JCompactQueryResult::NewObject(&empty), nullptr);
}

/* Join-form entries of one list need not have as many id parts as the
 * first: every id comes through whole. */
TEST_F(Entries, CompactResultIdsLongerThanTheFirst) {
  QZEntryListFieldValueList list =
      EntryList({{"000000000000001"},
                 {"000000000000002", "000000000000003", "000000000000004"},
                 {"000000000000005", "000000000000006"}},
                1);
  jobject result = JCompactQueryResult::NewObject(&list);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(StringsOf(*this, GetObj(result, "m_entryIds", "[Ljava/lang/String;")),
            (std::vector<std::string>{"000000000000001", "000000000000002|000000000000003|000000000000004",
                                      "000000000000005|000000000000006"}));
  EXPECT_EQ(AsStr(JCompactQueryResult::ExtractEntryId(&list.entryListFieldValueList[1])),
            "000000000000002|000000000000003|000000000000004");
  /* A part that fills its 16 bytes without a terminator does not fit the
   * buffer: that id is refused, the others stay. */
  memset(list.entryListFieldValueList[2].entryId.entryIdList[1], 'Z', sizeof(QZEntryIdType));
  list.entryListFieldValueList[2].entryId.numItems = 3;
  void *grown = realloc(list.entryListFieldValueList[2].entryId.entryIdList, 3 * sizeof(QZEntryIdType));
  ASSERT_NE(grown, nullptr);
  list.entryListFieldValueList[2].entryId.entryIdList = static_cast<QZEntryIdType *>(grown);
  for (int k : {0, 2}) {
    memset(list.entryListFieldValueList[2].entryId.entryIdList[k], 'Z', sizeof(QZEntryIdType));
  }
  jobjectArray entryIds = JCompactQueryResult::GetEntryIds(&list);
  std::vector<std::string> got = StringsOf(*this, entryIds);
  EXPECT_EQ(got[1], "000000000000002|000000000000003|000000000000004");
  EXPECT_EQ(got[2], "<null>");
  FreeQZEntryListFieldValueList(&list, 0);
}

TEST_F(Entries, FieldIdsIdsAndValuesOfOneEntry) {
  QZEntryListFieldValueList list = EntryList({{"A", "B"}}, 3);
  const QZEntryListFieldValueStruct *e = &list.entryListFieldValueList[0];
  jobject ids = JCompactQueryResult::ExtractFieldIds(e);
  EXPECT_EQ(Length(ids), 3);
  EXPECT_EQ(AsStr(JCompactQueryResult::ExtractEntryId(e)), "A|B");
  jobjectArray values = JCompactQueryResult::ExtractValues(e);
  QZValueList back{};
  JValue::GetValues(values, back);
  EXPECT_EQ(back.numItems, 3u);
  FreeQZValueList(&back, 0);
  QZEntryListFieldValueStruct bare{};
  EXPECT_EQ(JCompactQueryResult::ExtractFieldIds(&bare), nullptr);
  EXPECT_EQ(JCompactQueryResult::ExtractValues(&bare), nullptr);
  FreeQZEntryListFieldValueList(&list, 0);
}

TEST_F(Entries, SqlProcessAndStatisticsResults) {
  QZValueListList none{0, nullptr};
  jobject empty = JSQLResult::NewObject(&none);
  ASSERT_NE(empty, nullptr);
  jobject rows = Checked(env, env->CallObjectMethod(empty, Method(empty, "getRows", "()[[Lcom/vexo/qzsys/api/Value;")));
  EXPECT_EQ(Length(rows), 0);

  QZValueListList two{2, static_cast<QZValueList *>(calloc(2, sizeof(QZValueList)))};
  for (int r = 0; r < 2; ++r) {
    two.valueListList[r] = {2, static_cast<QZValueStruct *>(calloc(2, sizeof(QZValueStruct)))};
    two.valueListList[r].valueList[0] = {QZ_DATA_TYPE_INTEGER, {}};
    two.valueListList[r].valueList[0].u.intVal = r;
    two.valueListList[r].valueList[1].dataType = QZ_DATA_TYPE_CHAR;
    two.valueListList[r].valueList[1].u.charVal = Dup(r ? "second" : "first");
  }
  jobject sql = JSQLResult::NewObject(&two);
  JSQLResult::SetNumberOfMatches(sql, 40);
  rows = Checked(env, env->CallObjectMethod(sql, Method(sql, "getRows", "()[[Lcom/vexo/qzsys/api/Value;")));
  ASSERT_EQ(Length(rows), 2);
  QZValueList back{};
  JValue::GetValues(static_cast<jobjectArray>(At(rows, 1)), back);
  ASSERT_EQ(back.numItems, 2u);
  EXPECT_STREQ(back.valueList[1].u.charVal, "second");
  FreeQZValueList(&back, 0);
  EXPECT_EQ(Checked(env, env->CallIntMethod(sql, Method(sql, "getTotal", "()I"))), 40);
  FreeQZValueListList(&two, 0);

  jobject process = JProcessResult::NewObject(3, "done");
  EXPECT_EQ(Checked(env, env->CallIntMethod(process, Method(process, "getStatus", "()I"))), 3);
  EXPECT_EQ(GetText(process, "m_output"), "done");

  QZStatisticsResultList stats{1, static_cast<QZStatisticsResultStruct *>(calloc(1, sizeof(QZStatisticsResultStruct)))};
  stats.statisticsResultList[0].groupByValues = {1, static_cast<QZValueStruct *>(calloc(1, sizeof(QZValueStruct)))};
  stats.statisticsResultList[0].groupByValues.valueList[0].dataType = QZ_DATA_TYPE_CHAR;
  stats.statisticsResultList[0].groupByValues.valueList[0].u.charVal = Dup("open");
  stats.statisticsResultList[0].result.dataType = QZ_DATA_TYPE_REAL;
  stats.statisticsResultList[0].result.u.realVal = 12.5;
  jobjectArray infos = JStatisticsResultInfo::NewObjects(&stats);
  ASSERT_EQ(Length(infos), 1);
  jobject result = GetObj(At(infos, 0), "m_result", "Lcom/vexo/qzsys/api/Value;");
  QZValueStruct value{};
  JValue::GetValue(result, &value);
  EXPECT_EQ(value.u.realVal, 12.5);
  FreeQZValueStruct(&value, 0);
  FreeQZStatisticsResultList(&stats, 0);
}

/* Ten thousand entries each way: the local references stay flat. */
TEST_F(Entries, TenThousandEntriesKeepTheLocalReferencesFlat) {
  const int kCount = 10000;
  std::vector<std::vector<const char *>> ids(kCount, std::vector<const char *>{"000000000000001", "2"});
  QZEntryListFieldValueList list = EntryList(ids, 2);
  jobjectArray entries;
  {
    qzjni_test::LocalRefCount refs(env);
    entries = JEntry::NewObjects(&list, "Orders");
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(refs.Live(), 1);
    EXPECT_LT(refs.Peak(), 64);
  }
  {
    qzjni_test::LocalRefCount refs(env);
    jobject result = JCompactQueryResult::NewObject(&list);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(refs.Live(), 1);
    env->DeleteLocalRef(result);
  }
  jobject last = At(entries, kCount - 1);
  EXPECT_EQ(AsStr(JEntry::GetEntryID(last)), "000000000000001|2");
  env->DeleteLocalRef(entries);
  FreeQZEntryListFieldValueList(&list, 0);

  QZEntryListList infos{kCount, static_cast<QZEntryListStruct *>(calloc(kCount, sizeof(QZEntryListStruct)))};
  for (int i = 0; i < kCount; ++i) {
    infos.entryListList[i].entryId = EntryId({"000000000000001"});
    infos.entryListList[i].shortDesc = Dup("row");
  }
  {
    qzjni_test::LocalRefCount refs(env);
    jobjectArray array = JEntryListInfo::NewObjects(&infos);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(refs.Live(), 1);
    env->DeleteLocalRef(array);
  }
  FreeQZEntryListList(&infos, 0);

  QZFieldValueList values = Values(kCount);
  jobjectArray items = JEntryItem::NewObjects(&values);
  QZFieldValueList back{};
  {
    qzjni_test::LocalRefCount refs(env);
    JEntryItem::GetValue(items, &back);
    EXPECT_EQ(refs.Live(), 0);
    EXPECT_LT(refs.Peak(), 16);
  }
  EXPECT_EQ(back.numItems, static_cast<QZULong32>(kCount));
  EXPECT_EQ(TextOf(back), TextOf(values));
  FreeQZFieldValueList(&back, 0);
  FreeQZFieldValueList(&values, 0);
  env->DeleteLocalRef(items);
}

}  // namespace
