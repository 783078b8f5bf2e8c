/*
 * The server administration commands: the known servers, message texts,
 * SQL and processes run on the server, closing the network connections,
 * the server's logging of calls, signals and the form-cache check. The
 * logging command's file is opened as the user named it, never through a
 * symbolic link and never as anything but a regular file.
 */
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "driver.h"

namespace {

/* The file of returned records: opened as the output files are. */
FILE *OpenLoggingFile(const char *path) {
  if (path == nullptr || path[0] == '\0') return nullptr;
  return CreatePrivateFile(path);
}

void GetQZSignalList(QZSignalList *list) {
  list->numItems = GetUnsignedInt("   Number of Signals (0): ", 0);
  list->signalList = list->numItems == 0
                         ? nullptr
                         : static_cast<QZSignalStruct *>(AnswerCalloc(list->numItems, sizeof(QZSignalStruct)));
  if (list->signalList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) {
    list->signalList[i].signalType = GetInt(
        "   Signal type - configuration, groups, alerts, distributed server, users,\n"
        "   application, archive, escalation, re-cache, computed groups (1, 2, 4-11) (0): ",
        0);
    GetMallocChar("   Signal Argument (): ", "", &list->signalList[i].sigArgument);
  }
}

}  // namespace

int APIQZGetListServer() {
  DriverPrintHeader("GETLIST SERVER");
  QZServerNameList servers = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListServer(GetControlStructPtr(), &servers, status);
  };
  int code = RunAPICall("QZGetListServer", call, [&] { PrintQZServerNameList("Server list: ", "   ", &servers); });
  FreeQZServerNameList(&servers, QZ_FALSE);
  return code;
}

int APIQZGetTextForErrorMessage() {
  DriverPrintHeader("GET TEXT FOR ERROR MESSAGE");
  int number = GetInt("The message identifier for the message (0): ", 0);
  if (AnswerRefused()) return 2;
  BeginAPICall();
  char *text = QZGetTextForErrorMessage(number);
  EndAPICall(nullptr);
  DriverPrintResultHeader("QZGetTextForErrorMessage");
  PrintChar("Message Text: ", text);
  free(text);
  return 0;
}

int APIQZGetListSQL() {
  DriverPrintHeader("GETLIST SQL");
  char *command = nullptr;
  GetMallocChar("SQL command: ", "", &command);
  QZULong32 maxRetrieve = GetUnsignedInt("Maximum number of entries to retrieve (500): ", 500);
  bool wantMatches = GetQZBoolean("Get number of matches? (F): ", QZ_FALSE) != 0;
  QZULong32 matches = 0;
  QZValueListList rows = {0, nullptr};
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2
                             : QZGetListSQL(GetControlStructPtr(), command, maxRetrieve, &rows,
                                            wantMatches ? &matches : nullptr, &status);
  EndAPICall(&status);
  PrintCallResult("QZGetListSQL", code);
  if (Succeeded(code)) {
    PrintQZValueListList(&rows);
    if (wantMatches) PrintUInt("Number of matches: ", matches);
  }
  free(command);
  FreeQZValueListList(&rows, QZ_FALSE);
  return FinishStatus(&status, code);
}

int APIQZExecuteProcess() {
  DriverPrintHeader("EXECUTE PROCESS");
  char command[kLineSize];
  GetCharInto("Command: ", "", command, sizeof command);
  bool wait = GetQZBoolean("Wait for process to complete? (F): ", QZ_FALSE) != 0;
  int returnStatus = 0;
  char *output = nullptr;
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2
                             : QZExecuteProcess(GetControlStructPtr(), command, wait ? &returnStatus : nullptr,
                                                wait ? &output : nullptr, &status);
  EndAPICall(&status);
  PrintCallResult("QZExecuteProcess", code);
  if (Succeeded(code) && wait) {
    PrintInt("Return Status: ", returnStatus);
    PrintChar("Process output: ", output);
  }
  free(output);
  return FinishStatus(&status, code);
}

int APIQZCloseNetworkConnections() {
  DriverPrintHeader("CLOSE NETWORK CONNECTIONS");
  auto call = [&](QZStatusList *status) {
    return QZCloseNetworkConnections(GetControlStructPtr(), status);
  };
  return RunAPICall("QZCloseNetworkConnections", call);
}

int APIQZSetLogging() {
  DriverPrintHeader("SET LOGGING");
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  int mask = GetLong32("NONE(0), SQL(1), Filter(2), API(16) (0): ", 0);
  int where = 0;
  FILE *file = nullptr;
  if (mask != 0) {
    where = GetLong32("Return logging records to file(1), status list(2)? (1): ", 1);
    while ((where & 1) != 0 && file == nullptr) {
      file = OpenLoggingFile(GetChar("Name of file to hold returned records: ", ""));
      if (file == nullptr) DriverPrintError("   ***  File open failure\n");
    }
  }
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZSetLogging(GetControlStructPtr(), mask, where, file, &status);
  EndAPICall(&status);
  PrintCallResult("QZSetLogging", code);
  if (Succeeded(code) && mask != 0) {
    if (tcb->loggingFile != nullptr && tcb->loggingFile != file) fclose(tcb->loggingFile);
    tcb->loggingFile = file;
  }
  FinishStatus(&status, code);
  if (!Succeeded(code)) {
    if (file != nullptr) fclose(file);
  } else if (mask == 0 && tcb->loggingFile != nullptr) {
    fclose(tcb->loggingFile);
    tcb->loggingFile = nullptr;
  }
  return code;
}

int APIQZSignal() {
  DriverPrintHeader("SIGNAL");
  QZSignalList signals = {0, nullptr};
  GetQZSignalList(&signals);
  auto call = [&](QZStatusList *status) {
    return QZSignal(GetControlStructPtr(), &signals, status);
  };
  int code = RunAPICall("QZSignal", call);
  FreeQZSignalList(&signals, QZ_FALSE);
  return code;
}

int APIQZValidateFormCache() {
  DriverPrintHeader("VALIDATE FORM CACHE");
  QZNameType form;
  GetCharInto("Schema name (): ", "", form, sizeof form);
  QZTimestamp links = GetQZTimestamp("Get active links changed since (0): ", 0);
  QZTimestamp menus = GetQZTimestamp("Get menus changed since (0): ", 0);
  QZTimestamp guides = GetQZTimestamp("Get guides changed since (0): ", 0);
  QZTimestamp formModified = 0, groupsChanged = 0, usersChanged = 0;
  int linksOnForm = 0, linksChanged = 0;
  QZNameList menuNames = {0, nullptr}, guideNames = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZValidateFormCache(GetControlStructPtr(), form, links, menus, guides, &formModified, &linksOnForm,
                               &linksChanged, &menuNames, &groupsChanged, &usersChanged, &guideNames, status);
  };
  int code = RunAPICall("QZValidateFormCache", call, [&] {
    PrintQZTimestamp("Schema last modified: ", formModified);
    PrintInt("Number of active links for schema: ", linksOnForm);
    PrintInt("Number of active links changed: ", linksChanged);
    PrintQZNameList("Character menus changed: ", "   ", &menuNames);
    PrintQZTimestamp("Groups last changed: ", groupsChanged);
    PrintQZTimestamp("User last changed: ", usersChanged);
    PrintQZNameList("Guides changed: ", "   ", &guideNames);
  });
  FreeQZNameList(&menuNames, QZ_FALSE);
  FreeQZNameList(&guideNames, QZ_FALSE);
  return code;
}
