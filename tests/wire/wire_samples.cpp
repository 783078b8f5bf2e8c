/*
 * Sample records of every family (wire_samples.h).
 */
#include "wire_samples.h"

#include <cstring>

namespace wiretest {

namespace {

char *S(const char *text) { return const_cast<char *>(text); }

template <class T>
XdrProc P(XdrBool (*f)(XdrStream *, T *)) {
  return reinterpret_cast<XdrProc>(f);
}

QzByteList gBytes = {7, 5, const_cast<unsigned char *>(reinterpret_cast<const unsigned char *>("\x00\x01\xfe\xff\x80"))};
QzCoordStruct gCoords[] = {{1, -2}, {300000, 4}};
QzCoordList gCoordList = {2, gCoords};
QzFuncCurrencyStruct gFunc[] = {{S("12.50"), "EUR"}, {S("13.1"), "USD"}};
QzCurrencyStruct gCurrency = {S("12.50"), "EUR", 1700000000, {2, gFunc}};
QzAttachStruct8 gAttachBuf = {S("report.txt"), 5, 5, {2, {}}};
QzAttachStruct8 gAttachFile = {S("c:\\data\\x.bin"), 100, 40, {1, {}}};

QzValueStruct gValues[24];

void InitValues() {
  static bool done = false;
  if (done) return;
  done = true;
  gAttachBuf.loc.QzLocStruct8_u.buf.buffer_len = 5;
  gAttachBuf.loc.QzLocStruct8_u.buf.buffer_val = S("hello");
  gAttachFile.loc.QzLocStruct8_u.filename = S("/tmp/x.bin");
  int i = 0;
  auto add = [&](uint32_t type) -> QzValueStruct & {
    QzValueStruct &v = gValues[i++];
    std::memset(&v, 0, sizeof v);
    v.dataType = type;
    return v;
  };
  add(0);
  add(1).QzValueStruct_u.keyNum = 6;
  add(2).QzValueStruct_u.intVal = -42;
  add(3).QzValueStruct_u.realVal = 3.25;
  add(4).QzValueStruct_u.charVal = S("some text");
  add(5).QzValueStruct_u.diaryVal = S("diary");
  add(6).QzValueStruct_u.enumVal = 3;
  add(7).QzValueStruct_u.timeVal = 1700000001;
  add(8).QzValueStruct_u.maskVal = 0x81;
  add(9).QzValueStruct_u.byteListVal = &gBytes;
  add(10).QzValueStruct_u.decimalVal = S("-1.005");
  add(11).QzValueStruct_u.attachVal8 = &gAttachBuf;
  add(11).QzValueStruct_u.attachVal8 = &gAttachFile;
  add(12).QzValueStruct_u.currencyVal = &gCurrency;
  add(12);  // currency absent: the optional member's 0
  add(13).QzValueStruct_u.dateVal = 2460000;
  add(14).QzValueStruct_u.timeOfDayVal = 3600;
  add(30);
  add(31);
  add(32);
  add(40).QzValueStruct_u.ulongVal = 0xFFFFFFFFu;
  add(41).QzValueStruct_u.coordListVal = &gCoordList;
  add(42).QzValueStruct_u.charVal = S("view");
  add(43).QzValueStruct_u.charVal = S("");
}

QzPropStruct gProps[2];
QzStatusStruct6 gStatus6[] = {{2, 9130, S("Connection failed"), S("srv:1")}, {0, 0, nullptr, nullptr}};
QzStatusStruct gStatus[] = {{1, 52, S("Warning text")}};
QzLocalizationInfo gLocale = {S("de_DE"), S("UTF-8"), S("Europe/Berlin"), S("dd.MM.yyyy"), S("HH:mm"), S(",.")};

void FillControl12(QzControlStruct12 *c) {
  InitValues();
  gProps[0] = {1, gValues[4]};
  gProps[1] = {60037, gValues[2]};
  c->cacheId = 77;
  c->operationTime = 1700000002;
  c->user = S("Demo");
  c->password = S("s3cret");
  c->authString = gBytes;
  c->impersonation = nullptr;
  c->localeInfo = gLocale;
  c->logMask = 1;
  c->vuiType = 2;
  c->apiClientType = 3;
  c->timeout = 120;
  c->reservedPropList = {2, gProps};
  c->operationTimeMicro = 5;
  c->clientIPAddr = 0x7F000001;
  c->processID = 1234;
  c->threadID = 5678;
  c->maxResponse = 500000;
  c->requestId = -1;
  c->done = 1;
}

template <class T>
void FillOldControl(T *c) {
  c->cacheId = 5;
  c->operationTime = 6;
  std::strcpy(c->user, "Demo");
  std::strcpy(c->password, "pw");
  std::strcpy(c->locale, "en_US");
}

QzFieldValueStruct gFieldValues[4];
QzFieldValueList gFieldValueList;
QzEntryIdType gIds[] = {"000000000000001", "000000000000002"};
QzEntryListFieldValueStruct6 gEntries[2];

void InitEntries() {
  InitValues();
  gFieldValues[0] = {1, gValues[4]};
  gFieldValues[1] = {7, gValues[6]};
  gFieldValues[2] = {102, gValues[5]};
  gFieldValues[3] = {536870913, gValues[11]};
  gFieldValueList = {4, gFieldValues};
  gEntries[0] = {{1, &gIds[0]}, &gFieldValueList};
  gEntries[1] = {{2, gIds}, nullptr};
}

QzNameType8 gNames8[] = {"abcd", "Administrator"};
QzNameType gNames[] = {"abcd", "Administrator"};
QzAccessNameType gAccess[] = {"Public", "Sub Administrator"};
QzGroupInfoStruct12 gGroups12[] = {{1, 1, {2, gAccess}, 0}, {3, 2, {0, nullptr}, 1}};
QzGroupInfoStruct10 gGroups10[] = {{1, 1, {2, gNames}, 0}};
QzGroupInfoStruct gGroups[] = {{1, 1, {1, gNames}}};
QzRoleInfoStruct gRoles[] = {{-5u, "Role A", 1}, {-6u, "", 2}};
QzUserInfoStruct12 gUsers12[] = {{"Demo", 10, 20, 1, S("demo@example.com")}, {"x", 0, 0, 0, nullptr}};
QzUserInfoStruct3 gUsers3[] = {{"Demo", 10, 20, 1, S("a@b")}};
QzPermissionStruct gPerm[] = {{1, 1}, {3, 2}};
QzPermissionList gPermLists[] = {{2, gPerm}, {0, nullptr}};
QzTextString gTexts[] = {{5, S("hello")}, {0, nullptr}, {3, S("abc")}};
QzBoolean gBools[] = {1, 0, 1};
QzTimestamp gTimes[] = {0, -1, 1700000000};
uint32_t gUints[] = {0, 1, 0xFFFFFFFFu};
QzInternalId gIdsA[] = {1, 2, 3};
QzInternalIdList gIdLists[] = {{3, gIdsA}, {0, nullptr}};
QzEntryIdList gEntryIdLists[] = {{2, gIds}, {1, gIds}};
QzLocaleType12 gLocales[] = {"en_US", "ja_JP.UTF-8"};
QzStatusList6 gStatusLists[] = {{1, gStatus6}, {0, nullptr}};
QzMultiSchemaFieldValueStruct gMulti[1];

#define SAMPLE(T, ...) \
  { #T, P(xdr_##T), sizeof(T), [](void *p) { T *r = static_cast<T *>(p); __VA_ARGS__; } }

}  // namespace

void FillMixedValues(QzValueList *list) {
  InitValues();
  list->QzValueList_len = 24;
  list->QzValueList_val = gValues;
}

const std::vector<Sample> &Samples() {
  static const std::vector<Sample> samples = {
      SAMPLE(QzBooleanList, *r = {3, gBools}),
      SAMPLE(QzNameList8, *r = {2, gNames8}),
      SAMPLE(QzNameList, *r = {2, gNames}),
      SAMPLE(QzAccessNameList, *r = {2, gAccess}),
      SAMPLE(QzEntryIdListList, *r = {2, gEntryIdLists}),
      SAMPLE(QzInternalIdListList, *r = {2, gIdLists}),
      SAMPLE(QzTextStringList, *r = {3, gTexts}),
      SAMPLE(QzTimestampList, *r = {3, gTimes}),
      SAMPLE(QzUnsignedIntList, *r = {3, gUints}),
      SAMPLE(QzLocaleList12, *r = {2, gLocales}),
      SAMPLE(QzValueList, FillMixedValues(r)),
      SAMPLE(QzFieldValueList, InitEntries(); *r = gFieldValueList),
      SAMPLE(QzEntryListFieldValueList6, InitEntries(); *r = {2, gEntries}),
      SAMPLE(QzControlStruct12, FillControl12(r)),
      SAMPLE(QzControlStruct11, {
        QzControlStruct12 c{};
        FillControl12(&c);
        r->cacheId = c.cacheId;
        std::strcpy(r->user, "Demo");
        std::strcpy(r->password, "pw");
        r->authString = c.authString;
        std::strcpy(r->impersonation, "Other");
        r->localeInfo = c.localeInfo;
        r->reservedPropList = c.reservedPropList;
        r->threadID = 9;
        r->done = 1;
      }),
      SAMPLE(QzControlStruct6, FillOldControl(r); r->authString = gBytes; r->maxResponse = 9; r->done = 1),
      SAMPLE(QzControlStruct2, FillOldControl(r); r->requestId = 3),
      SAMPLE(QzControlStruct, FillOldControl(r)),
      SAMPLE(QzStatusList6, *r = {2, gStatus6}),
      SAMPLE(QzStatusListList6, *r = {2, gStatusLists}),
      SAMPLE(QzStatusList, *r = {1, gStatus}),
      SAMPLE(QzMessageStruct, *r = {3, 4, S("prompt"), 1}),
      SAMPLE(QzPermissionListList, *r = {2, gPermLists}),
      SAMPLE(QzGroupInfoList12, *r = {2, gGroups12}),
      SAMPLE(QzGroupInfoList10, *r = {1, gGroups10}),
      SAMPLE(QzGroupInfoList, *r = {1, gGroups}),
      SAMPLE(QzRoleInfoList, *r = {2, gRoles}),
      SAMPLE(QzUserInfoList12, *r = {2, gUsers12}),
      SAMPLE(QzUserInfoList3, *r = {1, gUsers3}),
      SAMPLE(QzCurrencyPartStruct, *r = {8, 2, "JPY"}),
      SAMPLE(QzViewSchema12, std::strcpy(r->tableName, "T_VIEW"); std::strcpy(r->keyField, "Request ID")),
      SAMPLE(QzVendorSchema12, std::strcpy(r->vendorName, "odbc"); std::strcpy(r->tableName, "tbl")),
      SAMPLE(QzMultiSchemaFieldValueList, {
        InitValues();
        std::strcpy(gMulti[0].fieldId.queryFromAlias, "A");
        gMulti[0].fieldId.fieldId = 8;
        gMulti[0].value = gValues[3];
        *r = {1, gMulti};
      }),
  };
  return samples;
}

}  // namespace wiretest
