/*
 * What a call does with the status list it is given (qzapi.h): the calls
 * that reach the server and the session calls release what the list holds
 * and start it empty, so one list can be passed from call to call; the
 * validators and the status-list routines add to the list as it is. The
 * calls here run on a control record without a session (161), which is
 * enough to see the list handled; the sanitizer build finds a held entry
 * that is dropped without being released.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "qzapi.h"

namespace {

constexpr QZLong32 kHeldA = 8901;
constexpr QZLong32 kHeldB = 8902;

/* A list that still holds the entries of an earlier call. */
QZStatusList Held() {
  QZStatusList list = {0, nullptr};
  QZAddErrorMessage(&list, QZ_MESSAGE_TYPE_WARNING, kHeldA, "earlier");
  QZAddErrorMessage(&list, QZ_MESSAGE_TYPE_ERROR, kHeldB, "earlier");
  return list;
}

bool Holds(const QZStatusList &list, QZLong32 number) {
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    if (list.statusList[i].messageNum == number) return true;
  }
  return false;
}

struct Call {
  const char *name;
  std::function<int(QZControlStruct *, QZStatusList *)> run;
};

TEST(StatusListFamilies, ServerAndSessionCallsReleaseWhatTheListHolds) {
  static char form[] = "Form";
  static QZEntryIdType id = "000000000000001";
  const Call calls[] = {
      {"QZGetEntry",
       [](QZControlStruct *c, QZStatusList *s) {
         QZEntryIdList ids = {1, &id};
         QZFieldValueList out = {0, nullptr};
         return QZGetEntry(c, form, &ids, nullptr, &out, s);
       }},
      {"QZCreateEntry",
       [](QZControlStruct *c, QZStatusList *s) {
         QZFieldValueList none = {0, nullptr};
         QZEntryIdType made = "";
         return QZCreateEntry(c, form, &none, made, s);
       }},
      {"QZDeleteEntry",
       [](QZControlStruct *c, QZStatusList *s) {
         QZEntryIdList ids = {1, &id};
         return QZDeleteEntry(c, form, &ids, 0, s);
       }},
      {"QZSetEntry without values",
       [](QZControlStruct *c, QZStatusList *s) {
         QZEntryIdList ids = {1, &id};
         QZFieldValueList none = {0, nullptr};
         return QZSetEntry(c, form, &ids, &none, 0, 0, s);
       }},
      {"QZGetListExtSchemaCandidates",
       [](QZControlStruct *c, QZStatusList *s) {
         QZCompoundSchemaList out = {0, nullptr};
         return QZGetListExtSchemaCandidates(c, 1, &out, s);
       }},
      {"QZGetListServer",
       [](QZControlStruct *c, QZStatusList *s) {
         QZServerNameList out = {0, nullptr};
         return QZGetListServer(c, &out, s);
       }},
      {"QZDecodeDiary",
       [](QZControlStruct *c, QZStatusList *s) {
         QZDiaryList out = {0, nullptr};
         return QZDecodeDiary(c, "", &out, s);
       }},
      {"QZBeginClientManagedTransaction",
       [](QZControlStruct *c, QZStatusList *s) {
         char *handle = nullptr;
         return QZBeginClientManagedTransaction(c, &handle, s);
       }},
      {"QZRemoveClientManagedTransaction",
       [](QZControlStruct *c, QZStatusList *s) { return QZRemoveClientManagedTransaction(c, s); }},
      {"QZCancel", [](QZControlStruct *c, QZStatusList *s) { return QZCancel(c, s); }},
      {"XQZReleaseCurrentUser", [](QZControlStruct *c, QZStatusList *s) { return XQZReleaseCurrentUser(c, "u", s); }},
      {"QZSetSessionVariable",
       [](QZControlStruct *c, QZStatusList *s) {
         QZValueStruct v = {};
         v.dataType = QZ_DATA_TYPE_INTEGER;
         return QZSetSessionVariable(c, 1, &v, s);
       }},
      {"GetTwoDigitYearCutoff",
       [](QZControlStruct *c, QZStatusList *s) {
         int cutoff = 0;
         return GetTwoDigitYearCutoff(c, &cutoff, s);
       }},
      {"QZExpandCharMenu",
       [](QZControlStruct *c, QZStatusList *s) {
         QZCharMenuStruct menu = {};
         return QZExpandCharMenu(c, nullptr, &menu, s);
       }},
      {"QZGetServerInfo",
       [](QZControlStruct *c, QZStatusList *s) {
         QZULong32 item = 4;
         QZServerInfoRequestList request = {1, &item};
         QZServerInfoList info = {0, nullptr};
         return QZGetServerInfo(c, &request, &info, s);
       }},
      {"QZSetServerPort", [](QZControlStruct *c, QZStatusList *s) { return QZSetServerPort(c, "host", 0, 0, s); }},
      {"QZSetImpersonatedUser", [](QZControlStruct *c, QZStatusList *s) { return QZSetImpersonatedUser(c, "", s); }},
      {"QZSetUserNameSource",
       [](QZControlStruct *c, QZStatusList *s) { return QZSetUserNameSource(c, nullptr, s); }},
      {"QZGetServerCharSet",
       [](QZControlStruct *c, QZStatusList *s) {
         char charSet[64] = "";
         return QZGetServerCharSet(c, charSet, s);
       }},
      {"QZCloseNetworkConnections", [](QZControlStruct *c, QZStatusList *s) { return QZCloseNetworkConnections(c, s); }},
      {"QZStartRecording", [](QZControlStruct *c, QZStatusList *s) { return QZStartRecording(c, nullptr, nullptr, s); }},
      {"QZStopRecording", [](QZControlStruct *c, QZStatusList *s) { return QZStopRecording(c, s); }},
      {"QZTermination", [](QZControlStruct *c, QZStatusList *s) { return QZTermination(c, s); }},
      {"QZJulianDateToDate",
       [](QZControlStruct *c, QZStatusList *s) {
         QZDateStruct date = {};
         return QZJulianDateToDate(c, 2460370, &date, s);
       }},
      {"QZDateToJulianDate",
       [](QZControlStruct *c, QZStatusList *s) {
         QZDateStruct date = {2024, 2, 29};
         int day = 0;
         return QZDateToJulianDate(c, &date, &day, s);
       }},
      {"QZParseXMLDocument",
       [](QZControlStruct *c, QZStatusList *s) {
         QZXMLInputDoc doc = {QZXML_INPUT_TEXT, nullptr};
         QZXMLParsedStream stream = nullptr;
         return QZParseXMLDocument(c, &doc, nullptr, &stream, nullptr, nullptr, s);
       }},
  };
  for (const Call &call : calls) {
    SCOPED_TRACE(call.name);
    QZControlStruct control = {};
    QZStatusList status = Held();
    call.run(&control, &status);
    EXPECT_FALSE(Holds(status, kHeldA));
    EXPECT_FALSE(Holds(status, kHeldB));
    // Passed on again as it is, the list is released once more.
    call.run(&control, &status);
    EXPECT_FALSE(Holds(status, kHeldA));
    FreeQZStatusList(&status, 0);
  }
}

TEST(StatusListFamilies, ValidatorsAndStatusRoutinesAddToTheListAsItIs) {
  QZStatusList status = Held();
  EXPECT_EQ(ValidateQZNameType(nullptr, QZ_FALSE, &status), QZ_RETURN_ERROR);
  EXPECT_TRUE(Holds(status, kHeldA));
  EXPECT_TRUE(Holds(status, kHeldB));
  EXPECT_EQ(status.numItems, 3u);
  QZStatusList more = Held();
  QZStatusList merged = {0, nullptr};
  MergeQZStatusLists(&status, &more, &merged);
  EXPECT_EQ(merged.numItems, 5u);
  FreeQZStatusList(&merged, 0);
  FreeQZStatusList(&more, 0);
  FreeQZStatusList(&status, 0);
}

}  // namespace
