/*
 * The remaining entry-side commands: SQL and processes run for an active
 * link, the session configuration, date conversions, currency ratios,
 * entry points of applications, bulk-entry and client-managed
 * transactions, impersonation, the two character sets and cache events.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"
#include "output_list.h"

int APIQZGetListSQLForActiveLink() {
  DriverPrintHeader("GETLIST SQL FOR ACTIVE LINK");
  char *name = nullptr;
  GetMallocChar("Active Link Name: ", "", &name);
  QZULong32 actionIndex = GetUnsignedInt("Action Index (0): ", 0);
  QZLong32 actionType = static_cast<QZLong32>(GetUnsignedInt("Action Type (0): ", 0));
  QZTimestamp timestamp = GetQZTimestamp("Timestamp (0): ", 0);
  QZFieldValueList keywords = {0, nullptr}, parameters = {0, nullptr};
  DriverPutPrompt("Keyword List:\n");
  GetQZFieldValueList(&keywords);
  DriverPutPrompt("Parameter List:\n");
  GetQZFieldValueList(&parameters);
  QZULong32 maxRetrieve = GetUnsignedInt("Maximum number of entries to retrieve (500): ", 500);
  bool wantMatches = GetQZBoolean("Get number of matches? (F): ", QZ_FALSE) != 0;
  bool wantCommand = GetQZBoolean("Get return command? (F): ", QZ_FALSE) != 0;
  QZValueListList rows = {0, nullptr};
  QZULong32 matches = 0;
  char *command = nullptr;
  auto call = [&](QZStatusList *status) {
    return QZGetListSQLForActiveLink(GetControlStructPtr(), name, actionIndex, actionType, timestamp, &keywords,
                                     &parameters, maxRetrieve, &rows, wantMatches ? &matches : nullptr,
                                     wantCommand ? &command : nullptr, status);
  };
  int code = RunAPICall("QZGetListSQLForActiveLink", call, [&] {
    PrintQZValueListList(&rows);
    if (wantMatches) PrintUInt("Number of matches: ", matches);
    if (wantCommand) PrintChar("Returned Command: ", command);
  });
  free(name);
  free(command);
  FreeQZFieldValueList(&keywords, QZ_FALSE);
  FreeQZFieldValueList(&parameters, QZ_FALSE);
  FreeQZValueListList(&rows, QZ_FALSE);
  return code;
}

int APIQZExecuteProcessForActiveLink() {
  DriverPrintHeader("EXECUTE PROCESS FOR ACTIVE LINK");
  char *name = nullptr;
  GetMallocChar("Active Link Name: ", "", &name);
  QZULong32 actionIndex = GetUnsignedInt("Action Index (0): ", 0);
  QZLong32 actionType = static_cast<QZLong32>(GetUnsignedInt("Action Type (0): ", 0));
  QZInternalId fieldId = GetULong32("fieldid (0): ", 0);
  QZTimestamp timestamp = GetQZTimestamp("Timestamp (0): ", 0);
  QZFieldValueList keywords = {0, nullptr}, parameters = {0, nullptr};
  DriverPutPrompt("Keyword List:\n");
  GetQZFieldValueList(&keywords);
  DriverPutPrompt("Parameter List:\n");
  GetQZFieldValueList(&parameters);
  bool wait = GetQZBoolean("Wait for process to complete? (F): ", QZ_FALSE) != 0;
  bool wantCommand = GetQZBoolean("Get return command? (F): ", QZ_FALSE) != 0;
  int returnStatus = 0;
  char *output = nullptr, *command = nullptr;
  auto call = [&](QZStatusList *status) {
    return QZExecuteProcessForActiveLink(GetControlStructPtr(), name, actionIndex, actionType, fieldId, timestamp,
                                         &keywords, &parameters, wait ? &returnStatus : nullptr,
                                         wait ? &output : nullptr, wantCommand ? &command : nullptr, status);
  };
  int code = RunAPICall("QZExecuteProcessForActiveLink", call, [&] {
    if (wait) {
      PrintInt("Return Status: ", returnStatus);
      PrintChar("Process output: ", output);
    }
    if (wantCommand) PrintChar("Return command: ", command);
  });
  free(name);
  free(output);
  free(command);
  FreeQZFieldValueList(&keywords, QZ_FALSE);
  FreeQZFieldValueList(&parameters, QZ_FALSE);
  return code;
}

int APIQZGetSessionConfiguration() {
  DriverPrintHeader("GET SESSION CONFIGURATION");
  QZULong32 id = GetUnsignedInt("Session variable Id (0): ", 0);
  QZValueStruct value;
  memset(&value, 0, sizeof value);
  auto call = [&](QZStatusList *status) { return QZGetSessionConfiguration(GetControlStructPtr(), id, &value, status); };
  int code = RunAPICall("QZGetSessionConfiguration", call, [&] { PrintQZValueStruct("", &value); });
  FreeQZValueStruct(&value, QZ_FALSE);
  return code;
}

int APIQZSetSessionConfiguration() {
  DriverPrintHeader("SET SESSION CONFIGURATION");
  QZULong32 id = GetUnsignedInt("Session variable Id (0): ", 0);
  QZValueStruct value;
  memset(&value, 0, sizeof value);
  value.dataType = GetUnsignedInt(
      "Datatype Null/Key/Int/Real/Char/Diary/Enum/Time/Bitmask/Byte/Decimal/\n"
      "         attach/currency/date/timeofday/join/trim/control/Table/Column/\n"
      "         ulong/coords/view/display (0-14, 30-34, 40-43) (2): ",
      2);
  GetValue(&value, false, "");
  auto call = [&](QZStatusList *status) { return QZSetSessionConfiguration(GetControlStructPtr(), id, &value, status); };
  int code = RunAPICall("QZSetSessionConfiguration", call);
  FreeQZValueStruct(&value, QZ_FALSE);
  return code;
}

/* The two date commands make no call of their own: the prompt reader and
 * the printer convert through the library. They give the loop no result. */
int APIQZDateToJulianDate() {
  DriverPrintHeader("DATE TO JULIAN DATE");
  QZDate julian = GetDate("Date Value () [YYYY-MM-DD]: ", 0);
  PrintCallResult("QZDateToJulianDate", 0);
  PrintInt("(julian date)  ", julian);
  QZStatusList status = {0, nullptr};
  FinishStatus(&status, 0);
  return 0;
}

int APIQZJulianDateToDate() {
  DriverPrintHeader("JULIAN DATE TO DATE");
  QZDate julian = GetInt("Julian Date Value (0): ", 0);
  PrintCallResult("QZJulianDateToDate", 0);
  PrintQZDate("(date)  ", julian);
  QZStatusList status = {0, nullptr};
  FinishStatus(&status, 0);
  return 0;
}

int APIQZGetMultipleCurrencyRatioSets() {
  DriverPrintHeader("GET MULTIPLE CURRENCY RATIO SETS");
  OutputList<QZTimestampList, FreeQZTimestampList> timestamps;
  GetQZTimestampList(timestamps);
  OutputList<QZTextStringList, FreeQZTextStringList> sets;
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleCurrencyRatioSets(GetControlStructPtr(), timestamps, sets, status);
  };
  return RunAPICall("QZGetMultipleCurrencyRatioSets", call,
                    [&] { PrintQZTextStringList("Currency Ratio Sets", "   Ratio Set: ", sets); });
}

int APIQZGetCurrencyRatio() {
  DriverPrintHeader("GET CURRENCY RATIO");
  char *ratios = nullptr, *from = nullptr, *to = nullptr;
  GetMallocChar("Currency ratios string: ", "", &ratios);
  GetMallocChar("From currency code: ", "", &from);
  GetMallocChar("To currency code: ", "", &to);
  QZValueStruct value;
  memset(&value, 0, sizeof value);
  auto call = [&](QZStatusList *status) {
    return QZGetCurrencyRatio(GetControlStructPtr(), ratios, from, to, &value, status);
  };
  int code = RunAPICall("QZGetCurrencyRatio", call, [&] { PrintQZValueStruct("", &value); });
  free(ratios);
  free(from);
  free(to);
  FreeQZValueStruct(&value, QZ_FALSE);
  return code;
}

int APIQZGetMultipleEntryPoints() {
  DriverPrintHeader("GET MULTIPLE ENTRY POINTS");
  QZTimestamp changedSince = GetQZTimestamp("Get all changed since (0): ", 0);
  OutputList<QZNameList, FreeQZNameList> applications;
  DriverPutPrompt("Get entry points in applications:\n");
  GetQZNameList(applications, "");
  OutputList<QZReferenceTypeList, FreeQZReferenceTypeList> refTypes;
  GetQZReferenceTypeList(refTypes, "");
  char displayTag[QZ_MAX_NAME_SIZE + 1];
  GetCharInto("Display Tag: ", "", displayTag, sizeof displayTag);
  QZULong32 vuiType = GetULong32("Get the vui type (0): ", 0);
  QZULong32 attribute = GetUnsignedInt("Entry point attribute (visible, hidden) (0-1) (0): ", 0);
  QZNameList names = {0, nullptr}, ownerApps = {0, nullptr};
  QZUnsignedIntList types = {0, nullptr};
  QZTextStringList labels = {0, nullptr}, ownerLabels = {0, nullptr}, descriptions = {0, nullptr},
                   helpTexts = {0, nullptr};
  QZPermissionListList groups = {0, nullptr};
  QZContainerOwnerObjListList owners = {0, nullptr};
  QZReferenceListList references = {0, nullptr};
  QZTimestampList timestamps = {0, nullptr};
  QZPropListList props = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleEntryPoints(GetControlStructPtr(), changedSince, applications, refTypes, displayTag,
                                    &vuiType, attribute, &names, &types, &labels, &ownerApps, &ownerLabels, &groups,
                                    &owners, &descriptions, &references, &helpTexts, &timestamps, &props, status);
  };
  auto text = [](const QZTextStringList &list, QZULong32 i) -> const char * {
    return list.textStringList != nullptr && i < list.numItems ? list.textStringList[i] : nullptr;
  };
  int code = RunAPICall("QZGetMultipleEntryPoints", call, [&] {
    for (QZULong32 i = 0; names.nameList != nullptr && i < names.numItems; ++i) {
      PrintChar("Entry point name: ", names.nameList[i]);
      if (types.unsignedIntList != nullptr && i < types.numItems) {
        PrintInt("Entry point type: ", static_cast<int32_t>(types.unsignedIntList[i]));
      }
      PrintChar("Entry point display label: ", text(labels, i));
      PrintChar("Owner application name: ",
                ownerApps.nameList != nullptr && i < ownerApps.numItems ? ownerApps.nameList[i] : nullptr);
      PrintChar("Owner application display label: ", text(ownerLabels, i));
      if (groups.permissionListList != nullptr && i < groups.numItems) {
        PrintQZPermissionList(&groups.permissionListList[i], false);
      }
      if (owners.containerOwnerObjListList != nullptr && i < owners.numItems) {
        PrintQZContainerOwnerObjList(&owners.containerOwnerObjListList[i]);
      }
      PrintChar("Description: ", text(descriptions, i));
      if (references.referenceListList != nullptr && i < references.numItems) {
        PrintQZReferenceList(&references.referenceListList[i]);
      }
      PrintChar("Help Text: ", text(helpTexts, i));
      if (timestamps.timestampList != nullptr && i < timestamps.numItems) {
        PrintQZTimestamp("Last update time: ", timestamps.timestampList[i]);
      }
      if (props.propListList != nullptr && i < props.numItems) {
        PrintQZObjectPropList("Object properties: ", "   ", &props.propListList[i]);
      }
      PrintChar("", "");
    }
  });
  if (Succeeded(code)) {
    FreeQZNameList(&names, QZ_FALSE);
    FreeQZUnsignedIntList(&types, QZ_FALSE);
    FreeQZTextStringList(&labels, QZ_FALSE);
    FreeQZNameList(&ownerApps, QZ_FALSE);
    FreeQZTextStringList(&ownerLabels, QZ_FALSE);
    FreeQZPermissionListList(&groups, QZ_FALSE);
    FreeQZContainerOwnerObjListList(&owners, QZ_FALSE);
    FreeQZTextStringList(&descriptions, QZ_FALSE);
    FreeQZReferenceListList(&references, QZ_FALSE);
    FreeQZTextStringList(&helpTexts, QZ_FALSE);
    FreeQZTimestampList(&timestamps, QZ_FALSE);
    FreeQZPropListList(&props, QZ_FALSE);
  }
  return code;
}

int APIQZBeginBulkEntryTransaction() {
  DriverPrintHeader("BEGIN BULK ENTRY TRANSACTION");
  return RunAPICall("QZBeginBulkEntryTransaction",
                    [](QZStatusList *status) { return QZBeginBulkEntryTransaction(GetControlStructPtr(), status); });
}

int APIQZEndBulkEntryTransaction() {
  DriverPrintHeader("END BULK ENTRY TRANSACTION");
  QZULong32 action = GetUnsignedInt("Action Send/Cancel (1-2) (1): ", 1);
  QZBulkEntryReturnList results = {0, nullptr};
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZEndBulkEntryTransaction(GetControlStructPtr(), action, &results, &status);
  EndAPICall(&status);
  PrintCallResult("QZEndBulkEntryTransaction", code);
  PrintQZBulkEntryReturnList(&results);
  FreeQZBulkEntryReturnList(&results, QZ_FALSE);
  return FinishStatus(&status, code);
}

int APIQZSetImpersonatedUser() {
  DriverPrintHeader("SET IMPERSONATED USER");
  QZAccessNameType user;
  GetCharInto("User to impersonate: ", "", user, sizeof user);
  return RunAPICall("QZSetImpersonatedUser", [&](QZStatusList *status) {
    return QZSetImpersonatedUser(GetControlStructPtr(), user, status);
  });
}

namespace {

/* The two character-set commands: the name written into an emptied
 * buffer of the handler. */
int CharSetCommand(const char *header, const char *callName,
                   int (*call)(QZControlStruct *, char *, QZStatusList *)) {
  DriverPrintHeader(header);
  char charSet[QZ_MAX_CHARSET_SIZE + 1];
  memset(charSet, 0, sizeof charSet);
  return RunAPICall(
      callName, [&](QZStatusList *status) { return call(GetControlStructPtr(), charSet, status); },
      [&] { PrintChar("char-set: ", charSet); });
}

/* The client-managed transaction commands print no result header and no
 * return code: a failure shows as the command's error line. */
int TransactionEnd(int code, QZStatusList *status, const char *errorLine) {
  if (code != 0) DriverPrintError("%s", errorLine);
  return FinishStatus(status, code);
}

}  // namespace

int APIQZGetClientCharSet() { return CharSetCommand("GET CLIENT CHARSET", "QZGetClientCharSet", QZGetClientCharSet); }

int APIQZGetServerCharSet() { return CharSetCommand("GET SERVER CHARSET", "QZGetServerCharSet", QZGetServerCharSet); }

int APIQZBeginClientManagedTransaction() {
  DriverPrintHeader("BEGIN CLIENT MANAGED TRANSACTION");
  char *handle = nullptr;
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZBeginClientManagedTransaction(GetControlStructPtr(), &handle, &status);
  EndAPICall(&status);
  if (code != 0) DriverPrintError("Error in Begin Transaction n");
  PrintChar("Transaction Handle: ", handle);
  free(handle);
  return FinishStatus(&status, code);
}

int APIQZEndClientManagedTransaction() {
  DriverPrintHeader("END CLIENT MANAGED TRANSACTION");
  QZULong32 action = GetULong32("Commit or roll back (commit, rollback) (1-2) (1): ", 1);
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZEndClientManagedTransaction(GetControlStructPtr(), action, &status);
  EndAPICall(&status);
  return TransactionEnd(code, &status, "Error ending transaction \n");
}

int APIQZSetClientManagedTransaction() {
  DriverPrintHeader("SET CLIENT MANAGED TRANSACTION");
  char *handle = nullptr;
  GetMallocChar("TransactionHandle: ", "", &handle);
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZSetClientManagedTransaction(GetControlStructPtr(), handle, &status);
  EndAPICall(&status);
  free(handle);
  return TransactionEnd(code, &status, "Error in SetTransaction n");
}

int APIQZRemoveClientManagedTransaction() {
  DriverPrintHeader("REMOVE CLIENT MANAGED TRANSACTION");
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZRemoveClientManagedTransaction(GetControlStructPtr(), &status);
  EndAPICall(&status);
  return TransactionEnd(code, &status, "Error in RemoveTransaction n");
}

int APIQZGetCacheEvent() {
  DriverPrintHeader("GET CACHE EVENT");
  QZInternalIdList events = {0, nullptr};
  GetQZInternalIdList(&events);
  QZULong32 option = GetUnsignedInt("Return Option: Immediate, Next (0-1) (0): ", 0);
  QZInternalIdList occurred = {0, nullptr};
  QZULong32 caches = 0;
  auto call = [&](QZStatusList *status) {
    return QZGetCacheEvent(GetControlStructPtr(), &events, option, &occurred, &caches, status);
  };
  int code = RunAPICall("QZGetCacheEvent", call, [&] {
    PrintQZInternalIdList("Events occurred: ", "", &occurred);
    PrintUInt("Number of caches in the server: ", caches);
  });
  FreeQZInternalIdList(&events, QZ_FALSE);
  FreeQZInternalIdList(&occurred, QZ_FALSE);
  return code;
}
