/*
 * The alert, encoding and localized-text commands: alert events,
 * registrations, the users registered, alert counts and the decoding of an
 * alert message; the client library's local text forms of qualifications,
 * assignments, status histories and diaries (no server is asked, so these
 * run without the call hooks); localized texts of the server, one or
 * several.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"
#include "output_list.h"

int APIQZGetLocalizedValue() {
  DriverPrintHeader("GET LOCALIZED TEXT");
  QZLocalizedRequestStruct request;
  GetQZLocalizedRequestStruct(&request);
  bool wantValue = GetQZBoolean("   Get value struct? (T): ", QZ_TRUE) != 0;
  bool wantTime = GetQZBoolean("   Get timestamp? (T): ", QZ_TRUE) != 0;
  QZValueStruct value;
  memset(&value, 0, sizeof value);
  QZTimestamp timestamp = 0;
  auto call = [&](QZStatusList *status) {
    return QZGetLocalizedValue(GetControlStructPtr(), &request, wantValue ? &value : nullptr,
                               wantTime ? &timestamp : nullptr, status);
  };
  int code = RunAPICall("QZGetLocalizedValue", call, [&] {
    if (wantValue) PrintQZValueStruct("Localized Text: ", &value);
    if (wantTime) PrintQZTimestamp("Timestamp: ", timestamp);
  });
  FreeQZValueStruct(&value, QZ_FALSE);
  return code;
}

int APIQZGetMultipleLocalizedValues() {
  DriverPrintHeader("GET MULTIPLE LOCALIZED VALUES");
  OutputList<QZLocalizedRequestList, FreeQZLocalizedRequestList> requests;
  GetQZLocalizedRequestList(requests);
  bool wantValues = GetQZBoolean("   Get value list? (T): ", QZ_TRUE) != 0;
  bool wantTimes = GetQZBoolean("   Get timestamp list? (T): ", QZ_TRUE) != 0;
  OutputList<QZValueList, FreeQZValueList> values;
  OutputList<QZTimestampList, FreeQZTimestampList> timestamps;
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleLocalizedValues(GetControlStructPtr(), requests, wantValues ? &values.list : nullptr,
                                        wantTimes ? &timestamps.list : nullptr, status);
  };
  return RunAPICall("QZGetMultipleLocalizedValues", call, [&] {
    for (QZULong32 i = 0; wantValues && values.At(i) != nullptr; ++i) {
      PrintQZValueStruct("Localized Text: ", values.At(i));
    }
    for (QZULong32 i = 0; wantTimes && timestamps.At(i) != nullptr; ++i) {
      PrintQZTimestamp("Timestamp: ", *timestamps.At(i));
    }
  });
}

int APIQZCreateAlertEvent() {
  DriverPrintHeader("CREATE ALERT EVENT");
  QZAccessNameType user;
  GetCharInto("User name (): ", "", user, sizeof user);
  char *text = nullptr, *source = nullptr, *server = nullptr, *form = nullptr, *objectId = nullptr;
  GetMallocChar("Alert text (): ", "", &text);
  int32_t priority = GetInt("Alert priority (0): ", 0);
  GetMallocChar("Alert source (): ", "", &source);
  GetMallocChar("Server name (): ", "", &server);
  GetMallocChar("Form name (): ", "", &form);
  GetMallocChar("Object Id (): ", "", &objectId);
  QZEntryIdType entryId = "";
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2
                             : QZCreateAlertEvent(GetControlStructPtr(), user, text, priority, source, server, form,
                                                  objectId, entryId, &status);
  EndAPICall(&status);
  PrintCallResult("QZCreateAlertEvent", code);
  PrintChar("Entry id: ", entryId);
  free(text);
  free(source);
  free(server);
  free(form);
  free(objectId);
  return FinishStatus(&status, code);
}

int APIQZRegisterForAlerts() {
  DriverPrintHeader("REGISTER FOR ALERTS");
  int32_t port = GetInt("Client port (0): ", 0);
  uint32_t flags = GetUnsignedInt("Registration flags (0): ", 0);
  auto call = [&](QZStatusList *status) {
    return QZRegisterForAlerts(GetControlStructPtr(), static_cast<QZULong32>(port), flags, status);
  };
  return RunAPICall("QZRegisterForAlerts", call);
}

int APIQZDeregisterForAlerts() {
  DriverPrintHeader("DEREGISTER FOR ALERTS");
  int32_t port = GetInt("Client port (0): ", 0);
  auto call = [&](QZStatusList *status) {
    return QZDeregisterForAlerts(GetControlStructPtr(), static_cast<QZULong32>(port), status);
  };
  return RunAPICall("QZDeregisterForAlerts", call);
}

int APIQZGetListAlertUser() {
  DriverPrintHeader("GET LIST ALERT USER");
  QZAccessNameList users = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListAlertUser(GetControlStructPtr(), &users, status);
  };
  int code = RunAPICall("QZGetListAlertUser", call, [&] { PrintQZAccessNameList("User list: ", "   ", &users); });
  FreeQZAccessNameList(&users, QZ_FALSE);
  return code;
}

int APIQZGetAlertCount() {
  DriverPrintHeader("GET ALERT COUNT");
  QZQualifierStruct condition;
  GetQZQualifierStruct(&condition);
  QZULong32 count = 0;
  auto call = [&](QZStatusList *status) {
    return QZGetAlertCount(GetControlStructPtr(), &condition, &count, status);
  };
  int code = RunAPICall("QZGetAlertCount", call, [&] { PrintUInt("Alert Count: ", count); });
  FreeQZQualifierStruct(&condition, QZ_FALSE);
  return code;
}

int APIQZDecodeAlertMessage() {
  DriverPrintHeader("DECODE ALERT MESSAGE");
  char *message = nullptr;
  GetMallocChar("Alert message: ", "", &message);
  QZTimestamp timestamp = 0;
  int sourceType = 0, priority = 0;
  char *texts[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZDecodeAlertMessage(GetControlStructPtr(), message,
                                static_cast<QZULong32>(message != nullptr ? strlen(message) + 1 : 1), &timestamp,
                                &sourceType, &priority, &texts[0], &texts[1], &texts[2], &texts[3], &texts[4],
                                &texts[5], status);
  };
  int code = RunAPICall("QZDecodeAlertMessage", call, [&] {
    PrintQZTimestamp("Timestamp: ", timestamp);
    PrintUInt("Source type: ", static_cast<uint32_t>(sourceType));
    PrintUInt("Priority: ", static_cast<uint32_t>(priority));
    const char *const labels[6] = {"Alert text: ",    "Source tag: ", "Server name: ",
                                   "Server Address: ", "Form name: ",  "Object Id: "};
    for (int i = 0; i < 6; ++i) PrintChar(labels[i], texts[i]);
  });
  for (char *text : texts) free(text);
  free(message);
  return code;
}

/* ---- the local text forms ---- */

int APIQZEncodeQZQualifierStruct() {
  DriverPrintHeader("ENCODE QZQUALIFIER STRUCT TO STRING");
  QZQualifierStruct qualifier;
  GetQZQualifierStruct(&qualifier);
  char *text = nullptr;
  QZStatusList status = {0, nullptr};
  int code = QZEncodeQZQualifierStruct(GetControlStructPtr(), &qualifier, &text, &status);
  PrintCallResult("QZEncodeQZQualifierStruct", code);
  if (Succeeded(code)) PrintChar("Qualifier Text: ", text);
  free(text);
  FreeQZQualifierStruct(&qualifier, QZ_FALSE);
  return FinishStatus(&status, code);
}

int APIQZDecodeQZQualifierStruct() {
  DriverPrintHeader("DECODE STRING TO QZQUALIFIER STRUCT");
  char *text = nullptr;
  GetMallocChar("Qualifier Text: ", "", &text);
  QZQualifierStruct qualifier;
  memset(&qualifier, 0, sizeof qualifier);
  QZStatusList status = {0, nullptr};
  int code = QZDecodeQZQualifierStruct(GetControlStructPtr(), text != nullptr ? text : "", &qualifier, &status);
  PrintCallResult("QZDecodeQZQualifierStruct", code);
  if (Succeeded(code)) PrintQZQualifierStruct("", &qualifier);
  FreeQZQualifierStruct(&qualifier, QZ_FALSE);
  free(text);
  return FinishStatus(&status, code);
}

int APIQZEncodeQZAssignStruct() {
  DriverPrintHeader("ENCODE QZASSIGN STRUCT TO STRING");
  QZAssignStruct assignment;
  GetQZAssignStruct(&assignment);
  char *text = nullptr;
  QZStatusList status = {0, nullptr};
  int code = QZEncodeQZAssignStruct(GetControlStructPtr(), &assignment, &text, &status);
  PrintCallResult("QZEncodeQZAssignStruct", code);
  if (Succeeded(code)) PrintChar("Assign Text: ", text);
  free(text);
  FreeQZAssignStruct(&assignment, QZ_FALSE);
  return FinishStatus(&status, code);
}

int APIQZDecodeQZAssignStruct() {
  DriverPrintHeader("DECODE STRING TO QZASSIGN STRUCT");
  char *text = nullptr;
  GetMallocChar("Assign Text: ", "", &text);
  QZAssignStruct assignment;
  memset(&assignment, 0, sizeof assignment);
  QZStatusList status = {0, nullptr};
  int code = QZDecodeQZAssignStruct(GetControlStructPtr(), text != nullptr ? text : "", &assignment, &status);
  PrintCallResult("QZDecodeQZAssignStruct", code);
  if (Succeeded(code)) PrintQZAssignStruct("", &assignment);
  FreeQZAssignStruct(&assignment, QZ_FALSE);
  free(text);
  return FinishStatus(&status, code);
}

int APIQZEncodeStatusHistory() {
  DriverPrintHeader("ENCODE STATUS HISTORY LIST TO STRING");
  QZStatusHistoryList list = {0, nullptr};
  GetQZStatusHistoryList(&list);
  char *text = nullptr;
  QZStatusList status = {0, nullptr};
  int code = QZEncodeStatusHistory(GetControlStructPtr(), &list, &text, &status);
  PrintCallResult("QZEncodeStatusHistory", code);
  if (Succeeded(code)) PrintChar("Status History String: ", text);
  free(text);
  FreeQZStatusHistoryList(&list, QZ_FALSE);
  return FinishStatus(&status, code);
}

int APIQZEncodeDiary() {
  DriverPrintHeader("ENCODE DIARY LIST TO STRING");
  QZDiaryList list = {0, nullptr};
  GetQZDiaryList(&list);
  char *text = nullptr;
  QZStatusList status = {0, nullptr};
  int code = QZEncodeDiary(GetControlStructPtr(), &list, &text, &status);
  PrintCallResult("QZEncodeDiary", code);
  if (Succeeded(code)) PrintChar("Diary String: ", text);
  free(text);
  FreeQZDiaryList(&list, QZ_FALSE);
  return FinishStatus(&status, code);
}
