// Sample builders and structural dumps of the entry, user, server and
// transaction types (see entry_samples.h).
#include "entry_samples.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "structs/core_builders.h"
#include "structs/qual_samples.h"
#include "structs/sample_alloc.h"

namespace entry_test {

using qzt::Dup;
using qzt::New;
using qzt::SetName;

namespace {

const auto Val = qzt::ValueOf<QZFieldValueOrArithStruct>;
const auto Arith = qzt::ArithOf<QZFieldValueOrArithStruct>;
const auto Rel = qzt::RelNode<QZQualifierStruct, QZFieldValueOrArithStruct>;

/* ---- dump helpers ---- */

std::string Num(long long v) { return std::to_string(v); }

std::string Text(const char *s) { return s == nullptr ? std::string("(null)") : "\"" + std::string(s) + "\""; }

std::string Bytes(const unsigned char *b, QZULong32 n) {
  if (b == nullptr) return "(nobytes)";
  std::string out = "[";
  char hex[4];
  for (QZULong32 i = 0; i < n; ++i) {
    std::snprintf(hex, sizeof hex, "%02x", b[i]);
    out += hex;
  }
  return out + "]";
}

/* A counted list: count then each element. */
template <class E, class F>
std::string List(QZULong32 n, const E *items, F dumpElem) {
  if (items == nullptr) return "{0}";
  std::string out = "{" + Num(n) + ":";
  for (QZULong32 i = 0; i < n; ++i) out += (i ? "," : "") + dumpElem(items[i]);
  return out + "}";
}

std::string DumpIds(const QZEntryIdList &v) {
  return List(v.numItems, v.entryIdList, [](const QZEntryIdType &id) { return Text(id); });
}

std::string DumpIdList(const QZInternalIdList &v) {
  return List(v.numItems, v.internalIdList, [](QZInternalId id) { return Num(id); });
}

std::string DumpValues(const QZValueList &v) {
  return List(v.numItems, v.valueList, [](const QZValueStruct &e) { return Dump(e); });
}

std::string DumpFieldValues(const QZFieldValueList &v) {
  return List(v.numItems, v.fieldValueList,
              [](const QZFieldValueStruct &e) { return Num(e.fieldId) + "=" + Dump(e.value); });
}

std::string DumpStatus(const QZStatusList &v) {
  return List(v.numItems, v.statusList, [](const QZStatusStruct &e) {
    return Num(e.messageType) + "/" + Num(e.messageNum) + "/" + Text(e.messageText) + "/" + Text(e.appendedText);
  });
}

std::string DumpUnsigned(QZULong32 n, const QZULong32 *items) {
  return List(n, items, [](QZULong32 e) { return Num(e); });
}

std::string DumpCurrency(const QZCurrencyStruct &c) {
  return "cur(" + Text(c.value) + "," + c.currencyCode + "," + Num(c.conversionDate) + "," +
         List(c.funcCurrencyList.numItems, c.funcCurrencyList.funcCurrencyList,
              [](const QZFuncCurrencyStruct &f) { return Text(f.value) + std::string(f.currencyCode); }) +
         ")";
}

}  // namespace

/* ---- values and qualifiers ---- */

QZValueStruct CharValue(const char *text) { return qzt::MakeChar(text); }

QZValueStruct IntValue(QZLong32 i) { return qzt::MakeInteger(i); }

QZValueStruct RealValue(double d) { return qzt::MakeReal(d); }

QZValueStruct DecimalValue(const char *digits) { return qzt::MakeDecimal(digits); }

QZValueStruct BytesValue(const char *bytes, QZULong32 n) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_BYTES;
  v.u.byteListVal = New<QZByteList>(1);
  v.u.byteListVal->type = 7;
  v.u.byteListVal->numItems = n;
  v.u.byteListVal->bytes = static_cast<unsigned char *>(std::malloc(n));
  std::memcpy(v.u.byteListVal->bytes, bytes, n);
  return v;
}

QZValueStruct AttachValue(const char *name, const char *content) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_ATTACH;
  QZAttachStruct *a = New<QZAttachStruct>(1);
  a->name = Dup(name);
  a->origSize = static_cast<QZLong32>(std::strlen(content));
  a->compSize = 3;
  a->loc.locType = QZ_LOC_BUFFER;
  a->loc.u.buf.bufSize = static_cast<QZULong32>(std::strlen(content));
  a->loc.u.buf.buffer = reinterpret_cast<unsigned char *>(Dup(content));
  v.u.attachVal = a;
  return v;
}

QZValueStruct CurrencyValue(const char *amount, const char *code) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_CURRENCY;
  QZCurrencyStruct *c = New<QZCurrencyStruct>(1);
  c->value = Dup(amount);
  SetName(c->currencyCode, sizeof c->currencyCode, code);
  c->conversionDate = 1700000000;
  c->funcCurrencyList.numItems = 2;
  c->funcCurrencyList.funcCurrencyList = New<QZFuncCurrencyStruct>(2);
  c->funcCurrencyList.funcCurrencyList[0].value = Dup("10.00");
  SetName(c->funcCurrencyList.funcCurrencyList[0].currencyCode, 4, "EUR");
  c->funcCurrencyList.funcCurrencyList[1].value = Dup("11.50");
  SetName(c->funcCurrencyList.funcCurrencyList[1].currencyCode, 4, "USD");
  v.u.currencyVal = c;
  return v;
}

QZValueStruct CoordsValue() {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_COORDS;
  v.u.coordListVal = New<QZCoordList>(1);
  v.u.coordListVal->numItems = 2;
  v.u.coordListVal->coordList = New<QZCoordStruct>(2);
  v.u.coordListVal->coordList[0] = {1, 2};
  v.u.coordListVal->coordList[1] = {-3, 4};
  return v;
}

QZValueList ValueList3() {
  QZValueList l{3, New<QZValueStruct>(3)};
  l.valueList[0] = CharValue("alpha");
  l.valueList[1] = IntValue(42);
  l.valueList[2] = DecimalValue("3.14");
  return l;
}

QZFieldValueList FieldValues(QZULong32 n) {
  QZFieldValueList l{n, New<QZFieldValueStruct>(n)};
  for (QZULong32 i = 0; i < n; ++i) {
    l.fieldValueList[i].fieldId = 536870900 + i;
    switch (i % 6) {
      case 0: l.fieldValueList[i].value = CharValue("field text"); break;
      case 1: l.fieldValueList[i].value = AttachValue("a.txt", "attachment body"); break;
      case 2: l.fieldValueList[i].value = CurrencyValue("9.99", "GBP"); break;
      case 3: l.fieldValueList[i].value = BytesValue("\x01\x02\x00\x7f", 4); break;
      case 4: l.fieldValueList[i].value = CoordsValue(); break;
      default: l.fieldValueList[i].value = RealValue(2.5); break;
    }
  }
  return l;
}

QZEntryIdList EntryId(const char *id, QZULong32 parts) {
  QZEntryIdList l{parts, New<QZEntryIdType>(parts)};
  for (QZULong32 i = 0; i < parts; ++i) {
    SetName(l.entryIdList[i], sizeof(QZEntryIdType), id);
    l.entryIdList[i][0] = static_cast<char>(l.entryIdList[i][0] + i);
  }
  return l;
}

QZStatusList Status2() {
  QZStatusList l{2, New<QZStatusStruct>(2)};
  l.statusList[0] = {QZ_MESSAGE_TYPE_ERROR, 302, Dup("Entry does not exist"), Dup("000000000000123")};
  l.statusList[1] = {QZ_MESSAGE_TYPE_WARNING, 72, Dup("A warning"), nullptr};
  return l;
}

QZFieldValueOrArithStruct RichOperand(bool query) {
  QZFieldValueOrArithStruct op{};
  if (query) {
    op.tag = QZ_FVA_QUERY;
    QZQueryValueStruct *q = New<QZQueryValueStruct>(1);
    SetName(q->schema, sizeof q->schema, "Lookup");
    SetName(q->server, sizeof q->server, "srv");
    q->qualifier = New<QZQualifierStruct>(1);
    *q->qualifier = RichQualifier();
    q->valueField = 8;
    q->multiMatchCode = 2;
    op.u.queryValue = q;
    return op;
  }
  QZFieldValueOrArithStruct set{};
  set.tag = QZ_FVA_VALUE_SET;
  set.u.valueSet = ValueList3();
  return Arith(QZ_ARITH_OP_MULTIPLY,
               Arith(QZ_ARITH_OP_ADD, qzt::FieldOperand(QZ_FVA_FIELD, 7), Val(CharValue("operand"))),
               set);
}

QZQualifierStruct RichQualifier() {
  QZFieldValueOrArithStruct cur{}, set{};
  cur.tag = QZ_FVA_CURRENCY_FIELD;
  cur.u.currencyField = New<QZCurrencyPartStruct>(1);
  cur.u.currencyField->fieldId = 9;
  cur.u.currencyField->partTag = QZ_CURRENCY_PART_FUNCTIONAL;
  SetName(cur.u.currencyField->currencyCode, "EUR");
  set.tag = QZ_FVA_VALUE_SET;
  set.u.valueSet = ValueList3();

  QZQualifierStruct *andq = qzt::AndOrNode<QZQualifierStruct>(
      QZ_COND_OP_AND, Rel(QZ_REL_OP_EQUAL, qzt::FieldOperand(QZ_FVA_FIELD, 7), Val(CharValue("x"))),
      qzt::NotNode(Rel(QZ_REL_OP_LIKE, qzt::FieldOperand(QZ_FVA_FIELD_TRAN, 8), cur)));
  QZQualifierStruct *in = Rel(QZ_REL_OP_IN, qzt::FieldOperand(QZ_FVA_FIELD, 10), set);

  QZQualifierStruct root{};
  root.operation = QZ_COND_OP_OR;
  root.u.orQual.operandLeft = andq;
  root.u.orQual.operandRight = in;
  return root;
}

/* ---- samples ---- */

QZEntryListList SampleEntryListList() {
  QZEntryListList l{3, New<QZEntryListStruct>(3)};
  l.entryListList[0] = {EntryId("000000000000001"), Dup("First entry  | New")};
  l.entryListList[1] = {EntryId("000000000000002", 3), nullptr}; /* join entry, no description */
  l.entryListList[2] = {EntryId("000000000000003"), Dup("")};
  return l;
}

QZEntryListFieldList SampleEntryListFieldList() {
  QZEntryListFieldList l{3, New<QZEntryListFieldStruct>(3)};
  l.entryListFieldList[0] = {1, 20, "  "};
  l.entryListFieldList[1] = {536870913, 12, " | "};
  l.entryListFieldList[2] = {7, 4, ""};
  return l;
}

QZEntryListFieldListList SampleEntryListFieldListList() {
  QZEntryListFieldListList l{2, New<QZEntryListFieldList>(2)};
  l.entryListFieldListList[0] = SampleEntryListFieldList();
  l.entryListFieldListList[1] = {0, nullptr};
  return l;
}

QZEntryListFieldValueList SampleEntryListFieldValueList() {
  QZEntryListFieldValueList l{3, New<QZEntryListFieldValueStruct>(3)};
  l.entryListFieldValueList[0].entryId = EntryId("000000000000010");
  l.entryListFieldValueList[0].entryValues = New<QZFieldValueList>(1);
  *l.entryListFieldValueList[0].entryValues = FieldValues(6);
  l.entryListFieldValueList[1].entryId = EntryId("000000000000011", 2);
  l.entryListFieldValueList[1].entryValues = nullptr; /* values not given */
  l.entryListFieldValueList[2].entryId = EntryId("000000000000012");
  l.entryListFieldValueList[2].entryValues = New<QZFieldValueList>(1); /* an empty value list */
  return l;
}

QZEntryBlockList SampleEntryBlockList() {
  QZEntryBlockList l{3, New<QZEntryBlockStruct>(3)};
  l.entryBlockList[0].numItems = 5;
  l.entryBlockList[0].entryBlock = static_cast<unsigned char *>(std::malloc(5));
  std::memcpy(l.entryBlockList[0].entryBlock, "\x00\x01\xfe\xff\x10", 5);
  l.entryBlockList[1] = {0, nullptr};
  l.entryBlockList[2].numItems = 1;
  l.entryBlockList[2].entryBlock = static_cast<unsigned char *>(std::malloc(1));
  l.entryBlockList[2].entryBlock[0] = 0x42;
  return l;
}

QZSortList SampleSortList() {
  QZSortList l{3, New<QZSortStruct>(3)};
  l.sortList[0] = {1, QZ_SORT_ASCENDING};
  l.sortList[1] = {536870913, QZ_SORT_DESCENDING};
  l.sortList[2] = {3, QZ_SORT_ASCENDING};
  return l;
}

QZSortListList SampleSortListList() {
  QZSortListList l{2, New<QZSortList>(2)};
  l.sortListList[0] = SampleSortList();
  l.sortListList[1] = {1, New<QZSortStruct>(1)};
  l.sortListList[1].sortList[0] = {9, QZ_SORT_DESCENDING};
  return l;
}

QZStatusHistoryList SampleStatusHistoryList() {
  QZStatusHistoryList l{4, New<QZStatusHistoryStruct>(4)};
  SetName(l.statusHistoryList[0].user, sizeof(QZAccessNameType), "Demo");
  l.statusHistoryList[0].timeVal = 1000;
  /* status 1 never set: empty user, kept in place */
  SetName(l.statusHistoryList[2].user, sizeof(QZAccessNameType), "Admin");
  l.statusHistoryList[2].timeVal = 2000;
  SetName(l.statusHistoryList[3].user, sizeof(QZAccessNameType), "Demo");
  l.statusHistoryList[3].timeVal = 3000;
  return l;
}

QZDiaryList SampleDiaryList() {
  QZDiaryList l{3, New<QZDiaryStruct>(3)};
  SetName(l.diaryList[0].user, sizeof(QZAccessNameType), "Demo");
  l.diaryList[0].timeVal = 100;
  l.diaryList[0].value = Dup("first line\nsecond line");
  SetName(l.diaryList[1].user, sizeof(QZAccessNameType), "Admin");
  l.diaryList[1].timeVal = 200;
  l.diaryList[1].value = nullptr;
  SetName(l.diaryList[2].user, sizeof(QZAccessNameType), "Demo");
  l.diaryList[2].timeVal = 300;
  l.diaryList[2].value = Dup("");
  return l;
}

QZStatisticsList SampleStatisticsList() {
  QZStatisticsList l{3, New<QZStatisticsStruct>(3)};
  l.statisticsList[0].operation = QZ_STAT_OP_COUNT;
  l.statisticsList[0].operand.tag = QZ_FVA_FIELD;
  l.statisticsList[0].operand.u.fieldId = 1;
  l.statisticsList[1].operation = QZ_STAT_OP_SUM;
  l.statisticsList[1].operand = RichOperand(false);
  l.statisticsList[2].operation = QZ_STAT_OP_MAXIMUM;
  l.statisticsList[2].operand = RichOperand(true);
  return l;
}

QZStatisticsResultList SampleStatisticsResultList() {
  QZStatisticsResultList l{3, New<QZStatisticsResultStruct>(3)};
  l.statisticsResultList[0].groupByValues = ValueList3();
  l.statisticsResultList[0].result = IntValue(17);
  l.statisticsResultList[1].groupByValues = {1, New<QZValueStruct>(1)};
  l.statisticsResultList[1].groupByValues.valueList[0] = CurrencyValue("1.00", "JPY");
  l.statisticsResultList[1].result = DecimalValue("1234.5678");
  l.statisticsResultList[2].groupByValues = {0, nullptr};
  l.statisticsResultList[2].result = RealValue(0.25);
  return l;
}

QZUserInfoList SampleUserInfoList() {
  QZUserInfoList l{2, New<QZUserInfoStruct>(2)};
  SetName(l.userInfoList[0].userName, sizeof(QZAccessNameType), "Demo");
  l.userInfoList[0].connectTime = 10;
  l.userInfoList[0].lastAccess = 20;
  l.userInfoList[0].defaultNotifyMech = 2;
  l.userInfoList[0].emailAddr = Dup("demo@example.com");
  SetName(l.userInfoList[1].userName, sizeof(QZAccessNameType), "Guest");
  l.userInfoList[1].connectTime = 30;
  l.userInfoList[1].lastAccess = 40;
  l.userInfoList[1].emailAddr = nullptr;
  return l;
}

QZGroupInfoList SampleGroupInfoList() {
  QZGroupInfoList l{2, New<QZGroupInfoStruct>(2)};
  l.groupInfoList[0].groupId = 3;
  l.groupInfoList[0].groupType = 2;
  l.groupInfoList[0].groupName = {2, New<QZAccessNameType>(2)};
  SetName(l.groupInfoList[0].groupName.accessNameList[0], sizeof(QZAccessNameType), "Sub Administrator");
  SetName(l.groupInfoList[0].groupName.accessNameList[1], sizeof(QZAccessNameType), "SubAdmin");
  l.groupInfoList[0].groupCategory = 0;
  l.groupInfoList[1].groupId = 14000;
  l.groupInfoList[1].groupType = 1;
  l.groupInfoList[1].groupCategory = 2;
  return l;
}

QZRoleInfoList SampleRoleInfoList() {
  QZRoleInfoList l{2, New<QZRoleInfoStruct>(2)};
  l.roleInfoList[0].roleId = 10;
  SetName(l.roleInfoList[0].roleName, sizeof(QZNameType), "Support");
  l.roleInfoList[0].roleType = 2;
  l.roleInfoList[1].roleId = 20;
  SetName(l.roleInfoList[1].roleName, sizeof(QZNameType), "Viewer");
  l.roleInfoList[1].roleType = 1;
  return l;
}

QZServerInfoList SampleServerInfoList() {
  QZServerInfoList l{6, New<QZServerInfoStruct>(6)};
  l.serverInfoList[0] = {1, CharValue("8.1.00")};
  l.serverInfoList[1] = {6, IntValue(3600)};
  l.serverInfoList[2] = {33, DecimalValue("0.5")};
  l.serverInfoList[3] = {54, BytesValue("key", 3)};
  l.serverInfoList[4] = {60, CurrencyValue("100", "CHF")};
  l.serverInfoList[5] = {77, QZValueStruct{}};
  return l;
}

QZServerInfoRequestList SampleServerInfoRequestList() {
  QZServerInfoRequestList l{4, New<QZULong32>(4)};
  for (QZULong32 i = 0; i < 4; ++i) l.serverInfoRequestList[i] = 1 + 11 * i;
  return l;
}

QZFullTextInfoList SampleFullTextInfoList() {
  QZFullTextInfoList l{4, New<QZFullTextInfoStruct>(4)};
  l.fullTextInfoList[0].infoType = 1;
  l.fullTextInfoList[0].u.value = CharValue("/var/ft");
  l.fullTextInfoList[1].infoType = QZ_FULLTEXT_INFO_VALUE_LIST;
  l.fullTextInfoList[1].u.valueList = ValueList3();
  l.fullTextInfoList[2].infoType = 6;
  l.fullTextInfoList[2].u.value = IntValue(5);
  l.fullTextInfoList[3].infoType = 9; /* unknown: owns nothing */
  return l;
}

QZFullTextInfoRequestList SampleFullTextInfoRequestList() {
  QZFullTextInfoRequestList l{3, New<QZULong32>(3)};
  l.fullTextInfoRequestList[0] = 1;
  l.fullTextInfoRequestList[1] = 2;
  l.fullTextInfoRequestList[2] = 6;
  return l;
}

QZLocalizedRequestList SampleLocalizedRequestList() {
  QZLocalizedRequestList l{2, New<QZLocalizedRequestStruct>(2)};
  SetName(l.localizedRequestList[0].name, sizeof(QZNameType), "AL:Check");
  l.localizedRequestList[0].messageType = 1;
  l.localizedRequestList[0].u.workflow = {1, 3};
  SetName(l.localizedRequestList[1].name, sizeof(QZNameType), "HelpDesk");
  l.localizedRequestList[1].messageType = 5;
  l.localizedRequestList[1].u.internalID = 536870913;
  return l;
}

QZSignalList SampleSignalList() {
  QZSignalList l{3, New<QZSignalStruct>(3)};
  l.signalList[0] = {1, Dup("config")};
  l.signalList[1] = {10, nullptr};
  l.signalList[2] = {11, Dup("")};
  return l;
}

QZBulkEntryReturnList SampleBulkEntryReturnList() {
  QZBulkEntryReturnList l{9, New<QZBulkEntryReturn>(9)};
  QZBulkEntryReturn *r = l.bulkEntryReturnList;
  r[0].entryCallType = QZ_BULK_ENTRY_CREATE;
  SetName(r[0].u.createEntryRet.entryId, sizeof(QZEntryIdType), "000000000000101");
  r[0].u.createEntryRet.status = Status2();
  r[1].entryCallType = QZ_BULK_ENTRY_SET;
  r[1].u.setEntryRet = Status2();
  r[2].entryCallType = QZ_BULK_ENTRY_DELETE;
  r[2].u.deleteEntryRet = {0, nullptr};
  r[3].entryCallType = QZ_BULK_ENTRY_MERGE;
  SetName(r[3].u.mergeEntryRet.entryId, sizeof(QZEntryIdType), "000000000000104");
  r[4].entryCallType = QZ_BULK_ENTRY_XML_CREATE;
  r[4].u.xmlCreateEntryRet.outputDoc = Dup("<doc a=\"1\"/>");
  r[4].u.xmlCreateEntryRet.status = Status2();
  r[5].entryCallType = QZ_BULK_ENTRY_XML_SET;
  r[5].u.xmlSetEntryRet.outputDoc = nullptr;
  r[5].u.xmlSetEntryRet.status = Status2();
  r[6].entryCallType = QZ_BULK_ENTRY_XML_DELETE;
  r[6].u.xmlDeleteEntryRet = Status2();
  r[7].entryCallType = 0; /* owns nothing */
  r[8].entryCallType = 8; /* unknown: owns nothing */
  return l;
}

namespace {

/* Fills the members the create, set and service elements share. */
template <class E>
void FillComplex(E &e, const char *schema, QZULong32 seed) {
  SetName(e.schema, sizeof e.schema, schema);
  SetName(e.server, sizeof e.server, "srv");
  e.keyId = seed;
  e.fieldList = FieldValues(2 + seed % 3);
  e.keyFieldId = 179;
  e.keyValue = CharValue("guid-key");
  e.secondKeyFieldId = seed % 2 ? 1 : 536870920;
  e.secondKeyValue = seed % 2 ? QZValueStruct{} : IntValue(static_cast<QZLong32>(seed));
}

/* A two-level tree: two top elements, the first with two children, one of
 * which has a grandchild; every child's parent points at its element. */
template <class L, class E>
L ComplexTree(E *L::*items) {
  L top{2, New<E>(2)};
  E *t = top.*items;
  FillComplex(t[0], "Parent", 1);
  FillComplex(t[1], "Other", 2);
  t[0].childList.numItems = 2;
  t[0].childList.*items = New<E>(2);
  E *c = t[0].childList.*items;
  FillComplex(c[0], "Child A", 3);
  FillComplex(c[1], "Child B", 4);
  c[0].parent = c[1].parent = &t[0];
  c[1].childList.numItems = 1;
  c[1].childList.*items = New<E>(1);
  E *g = c[1].childList.*items;
  FillComplex(g[0], "Grandchild", 5);
  g[0].parent = &c[1];
  return top;
}

template <class L, class E>
L OutTree(E *L::*items) {
  L top{2, New<E>(2)};
  E *t = top.*items;
  t[0].entryId = EntryId("000000000000201");
  t[0].fieldList = FieldValues(3);
  t[0].numNested = 2;
  t[0].nested = New<L>(2);
  t[0].nested[0] = {1, New<E>(1)};
  E *n = t[0].nested[0].*items;
  n[0].entryId = EntryId("000000000000202", 2);
  n[0].fieldList = FieldValues(6);
  t[0].nested[1] = {0, nullptr}; /* a child level without results */
  t[1].entryId = EntryId("000000000000203");
  return top;
}

}  // namespace

QZComplexEntryCreateList SampleComplexEntryCreateList() {
  QZComplexEntryCreateList l = ComplexTree(&QZComplexEntryCreateList::complexEntryCreateList);
  SetName(l.complexEntryCreateList[0].entryId, sizeof(QZEntryIdType), "passthrough");
  return l;
}

QZComplexEntrySetList SampleComplexEntrySetList() {
  return ComplexTree(&QZComplexEntrySetList::complexEntrySetList);
}

QZComplexEntryServiceList SampleComplexEntryServiceList() {
  return ComplexTree(&QZComplexEntryServiceList::complexEntryServiceList);
}

QZComplexEntryGetInList SampleComplexEntryGetInList() {
  QZComplexEntryGetInList l{1, New<QZComplexEntryGetIn>(1)};
  QZComplexEntryGetIn &top = l.complexEntryGetInList[0];
  top.qualifier = RichQualifier();
  SetName(top.docMappingName, sizeof top.docMappingName, "DocMap");
  SetName(top.portName, sizeof top.portName, "Port");
  SetName(top.operation, sizeof top.operation, "Op");
  SetName(top.inputMapping, sizeof top.inputMapping, "In");
  SetName(top.outputMapping, sizeof top.outputMapping, "Out");
  SetName(top.formName, sizeof top.formName, "Top form");
  top.mapType = 2;
  top.primaryKeyId = 1;
  top.distinguishingKeyId = 2;
  top.foreignKeyId = 3;
  top.fieldIdList = {3, New<QZInternalId>(3)};
  top.fieldIdList.internalIdList[0] = 1;
  top.fieldIdList.internalIdList[1] = 7;
  top.fieldIdList.internalIdList[2] = 536870913;
  top.childList = {2, New<QZComplexEntryGetIn>(2)};
  QZComplexEntryGetIn *c = top.childList.complexEntryGetInList;
  SetName(c[0].formName, sizeof c[0].formName, "Child form");
  c[0].qualifier.operation = QZ_COND_OP_FROM_FIELD;
  c[0].qualifier.u.fieldId = 99;
  c[0].fieldIdList = {1, New<QZInternalId>(1)};
  c[0].fieldIdList.internalIdList[0] = 8;
  SetName(c[1].formName, sizeof c[1].formName, "Second child");
  c[1].qualifier = RichQualifier();
  return l;
}

QZComplexEntryGetOutList SampleComplexEntryGetOutList() {
  return OutTree(&QZComplexEntryGetOutList::complexEntryGetOutList);
}

QZComplexEntryServiceOutList SampleComplexEntryServiceOutList() {
  return OutTree(&QZComplexEntryServiceOutList::complexEntryServiceOutList);
}

QZWfdCurrentLocation SampleWfdCurrentLocation() {
  QZWfdCurrentLocation w{};
  w.apiName = Dup("SetEntry");
  w.schemaName = Dup("HelpDesk");
  w.entryId = EntryId("000000000000301");
  w.filterName = nullptr; /* not inside a filter */
  w.stage = QZ_WFD_STAGE_PHASE2;
  w.elseArm = 1;
  w.actionNumber = 4;
  w.actionText = Dup("Set Fields: Status = \"Closed\"");
  w.deferred = 1;
  return w;
}

/* ---- dumps ---- */

std::string Dump(const QZValueStruct &v) {
  std::string t = "v" + Num(v.dataType) + ":";
  switch (v.dataType) {
    case QZ_DATA_TYPE_KEYWORD: return t + Num(v.u.keyNum);
    case QZ_DATA_TYPE_INTEGER: return t + Num(v.u.intVal);
    case QZ_DATA_TYPE_REAL: return t + std::to_string(v.u.realVal);
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY: return t + Text(v.u.charVal);
    case QZ_DATA_TYPE_DIARY: return t + Text(v.u.diaryVal);
    case QZ_DATA_TYPE_DECIMAL: return t + Text(v.u.decimalVal);
    case QZ_DATA_TYPE_ENUM: return t + Num(v.u.enumVal);
    case QZ_DATA_TYPE_TIME: return t + Num(v.u.timeVal);
    case QZ_DATA_TYPE_BITMASK: return t + Num(v.u.maskVal);
    case QZ_DATA_TYPE_DATE: return t + Num(v.u.dateVal);
    case QZ_DATA_TYPE_TIMEOFDAY: return t + Num(v.u.timeOfDayVal);
    case QZ_DATA_TYPE_ULONG: return t + Num(v.u.ulongVal);
    case QZ_DATA_TYPE_BYTES:
      if (v.u.byteListVal == nullptr) return t + "(null)";
      return t + Num(v.u.byteListVal->type) + Bytes(v.u.byteListVal->bytes, v.u.byteListVal->numItems);
    case QZ_DATA_TYPE_ATTACH: {
      const QZAttachStruct *a = v.u.attachVal;
      if (a == nullptr) return t + "(null)";
      t += Text(a->name) + "," + Num(a->origSize) + "," + Num(a->compSize) + ",loc" + Num(a->loc.locType);
      if (a->loc.locType == QZ_LOC_BUFFER) t += Bytes(a->loc.u.buf.buffer, a->loc.u.buf.bufSize);
      if (a->loc.locType == QZ_LOC_FILENAME) t += Text(a->loc.u.filename);
      return t;
    }
    case QZ_DATA_TYPE_CURRENCY: return t + (v.u.currencyVal ? DumpCurrency(*v.u.currencyVal) : "(null)");
    case QZ_DATA_TYPE_COORDS:
      if (v.u.coordListVal == nullptr) return t + "(null)";
      return t + List(v.u.coordListVal->numItems, v.u.coordListVal->coordList,
                      [](const QZCoordStruct &c) { return Num(c.x) + ";" + Num(c.y); });
    default: return t;
  }
}

std::string Dump(const QZFieldValueOrArithStruct &v) {
  std::string t = "op" + Num(v.tag) + ":";
  auto part = [](const QZCurrencyPartStruct *p) {
    return p ? Num(p->fieldId) + "." + Num(p->partTag) + "." + p->currencyCode : std::string("(null)");
  };
  switch (v.tag) {
    case QZ_FVA_VALUE: return t + Dump(v.u.value);
    case QZ_FVA_ARITH:
      if (v.u.arithOp == nullptr) return t + "(null)";
      return t + "(" + Dump(v.u.arithOp->operandLeft) + " " + Num(v.u.arithOp->operation) + " " +
             Dump(v.u.arithOp->operandRight) + ")";
    case QZ_FVA_STAT_HISTORY: return t + Num(v.u.statHistory.enumVal) + "." + Num(v.u.statHistory.userOrTime);
    case QZ_FVA_VALUE_SET: return t + DumpValues(v.u.valueSet);
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT: return t + part(v.u.currencyField);
    case QZ_FVA_QUERY: {
      const QZQueryValueStruct *q = v.u.queryValue;
      if (q == nullptr) return t + "(null)";
      return t + Text(q->schema) + Text(q->server) + Num(q->valueField) + "." + Num(q->multiMatchCode) + "[" +
             (q->qualifier ? Dump(*q->qualifier) : std::string("(noqual)")) + "]";
    }
    default: return t + Num(v.u.fieldId);
  }
}

std::string Dump(const QZQualifierStruct &v) {
  auto sub = [](const QZQualifierStruct *q) { return q ? Dump(*q) : std::string("(null)"); };
  std::string t = "q" + Num(v.operation) + ":";
  switch (v.operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR: return t + "(" + sub(v.u.andQual.operandLeft) + "," + sub(v.u.andQual.operandRight) + ")";
    case QZ_COND_OP_NOT: return t + "(" + sub(v.u.notQual) + ")";
    case QZ_COND_OP_REL_OP:
      if (v.u.relOp == nullptr) return t + "(null)";
      return t + "(" + Dump(v.u.relOp->operandLeft) + " " + Num(v.u.relOp->operation) + " " +
             Dump(v.u.relOp->operandRight) + ")";
    case QZ_COND_OP_FROM_FIELD: return t + Num(v.u.fieldId);
    default: return t;
  }
}

std::string Dump(const QZEntryListList &v) {
  return List(v.numItems, v.entryListList,
              [](const QZEntryListStruct &e) { return DumpIds(e.entryId) + Text(e.shortDesc); });
}

std::string Dump(const QZEntryListFieldList &v) {
  return List(v.numItems, v.entryListFieldList, [](const QZEntryListFieldStruct &e) {
    return Num(e.fieldId) + "/" + Num(e.columnWidth) + "/" + Text(e.separator);
  });
}

std::string Dump(const QZEntryListFieldListList &v) {
  return List(v.numItems, v.entryListFieldListList, [](const QZEntryListFieldList &e) { return Dump(e); });
}

std::string Dump(const QZEntryListFieldValueList &v) {
  return List(v.numItems, v.entryListFieldValueList, [](const QZEntryListFieldValueStruct &e) {
    return DumpIds(e.entryId) + (e.entryValues ? DumpFieldValues(*e.entryValues) : std::string("(novalues)"));
  });
}

std::string Dump(const QZEntryBlockList &v) {
  return List(v.numItems, v.entryBlockList,
              [](const QZEntryBlockStruct &e) { return Num(e.numItems) + Bytes(e.entryBlock, e.numItems); });
}

std::string Dump(const QZSortList &v) {
  return List(v.numItems, v.sortList, [](const QZSortStruct &e) { return Num(e.fieldId) + "/" + Num(e.sortOrder); });
}

std::string Dump(const QZSortListList &v) {
  return List(v.numItems, v.sortListList, [](const QZSortList &e) { return Dump(e); });
}

std::string Dump(const QZStatusHistoryList &v) {
  return List(v.numItems, v.statusHistoryList,
              [](const QZStatusHistoryStruct &e) { return Text(e.user) + "@" + Num(e.timeVal); });
}

std::string Dump(const QZDiaryList &v) {
  return List(v.numItems, v.diaryList,
              [](const QZDiaryStruct &e) { return Text(e.user) + "@" + Num(e.timeVal) + Text(e.value); });
}

std::string Dump(const QZStatisticsList &v) {
  return List(v.numItems, v.statisticsList,
              [](const QZStatisticsStruct &e) { return Num(e.operation) + "/" + Dump(e.operand); });
}

std::string Dump(const QZStatisticsResultList &v) {
  return List(v.numItems, v.statisticsResultList, [](const QZStatisticsResultStruct &e) {
    return DumpValues(e.groupByValues) + "=>" + Dump(e.result);
  });
}

std::string Dump(const QZUserInfoList &v) {
  return List(v.numItems, v.userInfoList, [](const QZUserInfoStruct &e) {
    return Text(e.userName) + "/" + Num(e.connectTime) + "/" + Num(e.lastAccess) + "/" + Num(e.defaultNotifyMech) +
           "/" + Text(e.emailAddr);
  });
}

std::string Dump(const QZGroupInfoList &v) {
  return List(v.numItems, v.groupInfoList, [](const QZGroupInfoStruct &e) {
    return Num(e.groupId) + "/" + Num(e.groupType) + "/" + Num(e.groupCategory) + "/" +
           List(e.groupName.numItems, e.groupName.accessNameList, [](const QZAccessNameType &n) { return Text(n); });
  });
}

std::string Dump(const QZRoleInfoList &v) {
  return List(v.numItems, v.roleInfoList, [](const QZRoleInfoStruct &e) {
    return Num(e.roleId) + "/" + Text(e.roleName) + "/" + Num(e.roleType);
  });
}

std::string Dump(const QZServerInfoList &v) {
  return List(v.numItems, v.serverInfoList,
              [](const QZServerInfoStruct &e) { return Num(e.operation) + "=" + Dump(e.value); });
}

std::string Dump(const QZServerInfoRequestList &v) { return DumpUnsigned(v.numItems, v.serverInfoRequestList); }

std::string Dump(const QZFullTextInfoList &v) {
  return List(v.numItems, v.fullTextInfoList, [](const QZFullTextInfoStruct &e) {
    std::string t = Num(e.infoType) + "=";
    if (e.infoType == QZ_FULLTEXT_INFO_VALUE_LIST) return t + DumpValues(e.u.valueList);
    if (e.infoType == 1 || (e.infoType >= 3 && e.infoType <= 6)) return t + Dump(e.u.value);
    return t;
  });
}

std::string Dump(const QZFullTextInfoRequestList &v) { return DumpUnsigned(v.numItems, v.fullTextInfoRequestList); }

std::string Dump(const QZLocalizedRequestList &v) {
  return List(v.numItems, v.localizedRequestList, [](const QZLocalizedRequestStruct &e) {
    std::string t = Text(e.name) + "/" + Num(e.messageType);
    if (e.messageType == 1 || e.messageType == 2) t += "/" + Num(e.u.workflow.ifElse) + "." + Num(e.u.workflow.action);
    if (e.messageType == 5 || e.messageType == 8) t += "/" + Num(e.u.internalID);
    return t;
  });
}

std::string Dump(const QZSignalList &v) {
  return List(v.numItems, v.signalList,
              [](const QZSignalStruct &e) { return Num(e.signalType) + "/" + Text(e.sigArgument); });
}

std::string Dump(const QZBulkEntryReturnList &v) {
  return List(v.numItems, v.bulkEntryReturnList, [](const QZBulkEntryReturn &e) {
    std::string t = "k" + Num(e.entryCallType) + ":";
    switch (e.entryCallType) {
      case QZ_BULK_ENTRY_CREATE:
      case QZ_BULK_ENTRY_MERGE: return t + Text(e.u.createEntryRet.entryId) + DumpStatus(e.u.createEntryRet.status);
      case QZ_BULK_ENTRY_SET:
      case QZ_BULK_ENTRY_DELETE:
      case QZ_BULK_ENTRY_XML_DELETE: return t + DumpStatus(e.u.setEntryRet);
      case QZ_BULK_ENTRY_XML_CREATE:
      case QZ_BULK_ENTRY_XML_SET:
        return t + Text(e.u.xmlCreateEntryRet.outputDoc) + DumpStatus(e.u.xmlCreateEntryRet.status);
      default: return t;
    }
  });
}

namespace {

/* Dumps a create, set or service element; `parent` is shown as its schema
 * and checked to be the enclosing element of the dump. */
template <class L, class E>
std::string DumpComplex(const L &l, E *L::*items, const E *expectedParent) {
  return List(l.numItems, l.*items, [&](const E &e) {
    /* top elements carry no back reference in the samples */
    std::string parent = e.parent == expectedParent ? "up-ok" : "up-WRONG";
    return Text(e.schema) + Text(e.server) + Num(e.keyId) + "/" + parent + "/" + DumpFieldValues(e.fieldList) + "/" +
           Num(e.keyFieldId) + "=" + Dump(e.keyValue) + "/" + Num(e.secondKeyFieldId) + "=" + Dump(e.secondKeyValue) +
           "/children" + DumpComplex(e.childList, items, &e);
  });
}

template <class L, class E>
std::string DumpOut(const L &l, E *L::*items) {
  return List(l.numItems, l.*items, [&](const E &e) {
    return DumpIds(e.entryId) + DumpFieldValues(e.fieldList) + "/nested" +
           List(e.numNested, e.nested, [&](const L &n) { return DumpOut(n, items); });
  });
}

}  // namespace

std::string Dump(const QZComplexEntryCreateList &v) {
  return DumpComplex(v, &QZComplexEntryCreateList::complexEntryCreateList,
                     static_cast<const QZComplexEntryCreate *>(nullptr)) +
         (v.complexEntryCreateList ? Text(v.complexEntryCreateList[0].entryId) : std::string());
}

std::string Dump(const QZComplexEntrySetList &v) {
  return DumpComplex(v, &QZComplexEntrySetList::complexEntrySetList, static_cast<const QZComplexEntrySet *>(nullptr));
}

std::string Dump(const QZComplexEntryServiceList &v) {
  return DumpComplex(v, &QZComplexEntryServiceList::complexEntryServiceList,
                     static_cast<const QZComplexEntryService *>(nullptr));
}

std::string Dump(const QZComplexEntryGetInList &v) {
  return List(v.numItems, v.complexEntryGetInList, [](const QZComplexEntryGetIn &e) {
    return Dump(e.qualifier) + Text(e.docMappingName) + Text(e.portName) + Text(e.operation) + Text(e.inputMapping) +
           Text(e.outputMapping) + Text(e.formName) + Num(e.mapType) + "/" + Num(e.primaryKeyId) + "/" +
           Num(e.distinguishingKeyId) + "/" + Num(e.foreignKeyId) + "/" + DumpIdList(e.fieldIdList) + "/children" +
           Dump(e.childList);
  });
}

std::string Dump(const QZComplexEntryGetOutList &v) {
  return DumpOut(v, &QZComplexEntryGetOutList::complexEntryGetOutList);
}

std::string Dump(const QZComplexEntryServiceOutList &v) {
  return DumpOut(v, &QZComplexEntryServiceOutList::complexEntryServiceOutList);
}

std::string Dump(const QZWfdCurrentLocation &v) {
  return Text(v.apiName) + Text(v.schemaName) + DumpIds(v.entryId) + Text(v.filterName) + Num(v.stage) + "/" +
         Num(v.elseArm) + "/" + Num(v.actionNumber) + Text(v.actionText) + "/" + Num(v.deferred);
}

}  // namespace entry_test
