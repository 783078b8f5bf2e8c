/*
 * The workflow-debugger commands, with the object change times and the
 * escalation run of the same block. Quiet bit 256 lets a debugger front end
 * drive them: it quiets headers, and for some commands more, as each
 * handler says.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"

namespace {

// Runs the interactive commands that steer and inspect a workflow debug session: each handler
// prompts for its arguments, makes one client-library call, prints the outcome and returns a code.
// Handlers whose output suits the common shape go through RunAPICall with a lambda that fills
// locals captured by reference. The others spell out the same sequence to change what is printed:
// read answers, BeginAPICall, test AnswerRefused, call, EndAPICall, print, release. Answers come
// before that test because a refused script answer must turn into code 2 without a call. Output
// structures start zeroed, so printing and releasing them still works when no call was made.
bool DebugQuiet() { return (gQuietMode & kQuietDebugHeaders) != 0; }

// Two bits can silence this header: 256 is tested here, and DriverPrintHeader itself drops the
// text under bit 2 or for a non-interactive thread.
void DebugHeader(const char *text) {
  if (!DebugQuiet()) DriverPrintHeader(text);
}

}  // namespace

// The title bypasses DebugHeader, so bit 256 has no effect on this command. The list is printed
// whatever the code; after a refusal it is still the empty list set up here.
int APIQZGetObjectChangeTimes() {
  DriverPrintHeader("GET OBJECT CHANGE TIMES");
  QZObjectChangeTimestampList times = {0, nullptr};
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  // AnswerRefused reports a refusal only once, so it is asked exactly once per command. Code 2
  // lies outside the 0 and 1 that Succeeded accepts, so handlers that test it print no results.
  int code = AnswerRefused() ? 2 : QZGetObjectChangeTimes(GetControlStructPtr(), &times, &status);
  EndAPICall(&status);
  PrintCallResult("QZGetObjectChangeTimes", code);
  PrintQZObjectChangeTimestampList(&times);
  FreeQZObjectChangeTimestampList(&times, QZ_FALSE);
  return FinishStatus(&status, code);
}

int APIWFDExecute() {
  DebugHeader("WFD EXECUTE");
  QZULong32 results[3] = {0, 0, 0};
  return RunAPICall("QZWfdExecute", [&](QZStatusList *status) {
    return QZWfdExecute(GetControlStructPtr(), 0, &results[0], &results[1], &results[2], status);
  });
}

// Spelled out rather than passed to RunAPICall because the location has to appear between the
// result header and the return code, whereas PrintCallResult writes those two together.
int APIWFDGetStackLocation() {
  /* Bit 256 quiets only the result header of this command. */
  DriverPrintHeader("WFD GET CURRENT LOCATION");
  QZWfdCurrentLocation location;
  memset(&location, 0, sizeof location);
  QZULong32 frame = GetUnsignedInt("Stack frame ? (0): ", 0);
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZWfdGetCurrentLocation(GetControlStructPtr(), frame, &location, &status);
  EndAPICall(&status);
  if (!DebugQuiet()) DriverPrintResultHeader("QZWfdGetCurrentLocation");
  if (Succeeded(code)) PrintWFDLocationStruct("Current Location:\n", &location);
  PrintReturnCode(code);
  FreeQZWfdCurrentLocation(&location, QZ_FALSE);
  return FinishStatus(&status, code);
}

int APIWFDGetFieldValues() {
  DebugHeader("WFD GET FIELD VALUE LIST");
  QZULong32 depth = GetUnsignedInt("Stack depth ? (0): ", 0);
  QZFieldValueList transaction = {0, nullptr}, database = {0, nullptr};
  // Both lambdas capture the lists by reference: this one fills them and the printing one reads
  // them inside the same RunAPICall. The lists may therefore be released only after it returns.
  auto call = [&](QZStatusList *status) {
    return QZWfdGetFieldValues(GetControlStructPtr(), depth, &transaction, &database, status);
  };
  int code = RunAPICall("QZWfdGetFieldValues", call, [&] {
    DriverPrintHeader("Transaction Fields - ");
    PrintQZFieldValueList(&transaction);
    DriverPrintHeader("Database Fields - ");
    PrintQZFieldValueList(&database);
  });
  FreeQZFieldValueList(&transaction, QZ_FALSE);
  FreeQZFieldValueList(&database, QZ_FALSE);
  return code;
}

// Both lists are read in full even if an answer in the first is refused, which keeps a script's
// later lines matched to their prompts. RunAPICall then skips the call, and the lists are released
// on either path.
int APIWFDSetFieldValues() {
  DebugHeader("WFD SET FIELD VALUE LIST");
  QZFieldValueList transaction = {0, nullptr}, database = {0, nullptr};
  DriverPutPrompt("Field/value pairs to set in transaction list:\n");
  GetQZFieldValueList(&transaction);
  DriverPutPrompt("Field/value pairs to set in database list:\n");
  GetQZFieldValueList(&database);
  int code = RunAPICall("QZWfdSetFieldValues", [&](QZStatusList *status) {
    return QZWfdSetFieldValues(GetControlStructPtr(), &transaction, &database, status);
  });
  FreeQZFieldValueList(&transaction, QZ_FALSE);
  FreeQZFieldValueList(&database, QZ_FALSE);
  return code;
}

// The mode goes out through the prompt channel, so bit 4 hides it, not the results bit. The status
// list is released without being printed.
int APIWFDGetDebugMode() {
  DebugHeader("WFD GET DEBUG MODE");
  QZULong32 mode = 0;
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZWfdGetDebugMode(GetControlStructPtr(), &mode, &status);
  EndAPICall(&status);
  PrintCallResult("QZWfdGetDebugMode", code);
  if (Succeeded(code)) {
    // Gives an empty string for a clear bit, so the fixed format always receives its eight texts.
    // A mode of QZ_WFD_STOP_PHASE1 plus QZ_WFD_STOP_CMDB prints just those two lines, in format
    // order.
    auto bit = [mode](QZULong32 flag, const char *text) { return (mode & flag) != 0 ? text : ""; };
    DriverPrintPrompt("Current DebugMode (stop at):\n%s%s%s%s%s%s%s%s\n", bit(QZ_WFD_STOP_BEGIN_API, "   Begin API\n"),
                      bit(QZ_WFD_STOP_QUAL, "   Qualfier\n"), bit(QZ_WFD_STOP_PHASE1, "   Phase 1\n"),
                      bit(QZ_WFD_STOP_PHASE2, "   Phase 2\n"), bit(QZ_WFD_STOP_PHASE3, "   Phase 3\n"),
                      bit(QZ_WFD_STOP_END_API, "   End API\n"), bit(QZ_WFD_STOP_ESCALATION, "   Esc Action\n"),
                      bit(QZ_WFD_STOP_CMDB, "   CMDB\n"));
  }
  FreeQZStatusList(&status, QZ_FALSE);
  return code;
}

// Takes a finished mask and asks nothing, so a caller that already has the bits can set them
// without the prompts.
int APIWFDDoSetDebugMode(QZULong32 mode) {
  DebugHeader("WFD SET DEBUG MODE");
  return RunAPICall("QZWfdSetDebugMode", [&](QZStatusList *status) {
    return QZWfdSetDebugMode(GetControlStructPtr(), mode, status);
  });
}

int APIWFDSetDebugMode() {
  DebugHeader("WFD SET DEBUG MODE");
  DriverPrintHeader("Debug Mode to set (stop at)? : ");
  // Row order is the order of the questions, and a script answers by position, so moving a row
  // changes what existing scripts set.
  static const struct {
    const char *prompt;
    QZULong32 bit;
  } kStops[] = {
      {"   Begin API (T): ", QZ_WFD_STOP_BEGIN_API}, {"   Qualifier (T): ", QZ_WFD_STOP_QUAL},
      {"   Phase 1 (T): ", QZ_WFD_STOP_PHASE1},      {"   Phase 2 (T): ", QZ_WFD_STOP_PHASE2},
      {"   Phase 3 (T): ", QZ_WFD_STOP_PHASE3},      {"   End API (T): ", QZ_WFD_STOP_END_API},
      {"   Esc Action (T): ", QZ_WFD_STOP_ESCALATION}, {"   CMDB (T): ", QZ_WFD_STOP_CMDB},
  };
  QZULong32 mode = 0;
  for (const auto &stop : kStops) {
    // Adding works as a bitwise or only while each bit appears in one row; a repeated bit would
    // carry into another. Accepting the default throughout sums all eight, and answering false
    // throughout gives 0.
    if (GetQZBoolean(stop.prompt, QZ_TRUE) != 0) mode += stop.bit;
  }
  return APIWFDDoSetDebugMode(mode);
}

int APIWFDGetFilterQual() {
  DebugHeader("WFD GET FILTER QUALIFIER");
  QZQualifierStruct qualifier;
  // Cleared first because the structure is released below even when the call was refused and
  // nothing filled it.
  memset(&qualifier, 0, sizeof qualifier);
  auto call = [&](QZStatusList *status) { return QZWfdGetFilterQual(GetControlStructPtr(), &qualifier, status); };
  int code = RunAPICall("QZWfdGetFilterQual", call, [&] { PrintQZQualifierStruct("    ", &qualifier); });
  FreeQZQualifierStruct(&qualifier, QZ_FALSE);
  return code;
}

int APIWFDSetQualifierResult() {
  DebugHeader("WFD SET QUALIFIER RESULT");
  QZBoolean result = GetQZBoolean("Set Qualfier Result, T/F? (T): ", QZ_TRUE);
  return RunAPICall("QZWfdSetQualifierResult", [&](QZStatusList *status) {
    return QZWfdSetQualifierResult(GetControlStructPtr(), result, status);
  });
}

int APIQZRunEscalation() {
  DebugHeader("RUN ESCALATION");
  char *name = nullptr;
  // The name is an owned copy, so it must outlive the call and be freed here afterwards.
  GetMallocChar("  Escalation to run: ", "", &name);
  QZStatusList status = {0, nullptr};
  int code = QZRunEscalation(GetControlStructPtr(), name, &status);
  PrintCallResult("QZRunEscalation", code);
  free(name);
  return FinishStatus(&status, code);
}

int APIWFDTerminateAPI() {
  DebugHeader("WFD TERMINATE API");
  // An empty answer passes 0 to the call, not the constant named in the prompt.
  int errorCode = GetInt("Error Code to return (QZ_ERROR_TERMINATED_BY_DEBUGGER): ", 0);
  return RunAPICall("QZWfdTerminateAPI", [&](QZStatusList *status) {
    return QZWfdTerminateAPI(GetControlStructPtr(), errorCode, status);
  });
}

// The value is printed whatever the code. Under bit 256 the return code and status texts are left
// out, so the printed output ends with the value, while the code is still returned to the caller.
int APIWFDGetKeyword() {
  DebugHeader("WFD GET KEYWORD");
  int keyword = GetInt("Keyword to get (1): ", 1);
  QZValueStruct value;
  memset(&value, 0, sizeof value);
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZWfdGetKeywordValue(GetControlStructPtr(), keyword, &value, &status);
  EndAPICall(&status);
  DriverPrintResultHeader("QZWfdGetKeywordValue");
  PrintQZValueStruct("", &value);
  FreeQZValueStruct(&value, QZ_FALSE);
  // FinishStatus would print the list as well as release it, so the quiet path releases it
  // directly; each path does so once.
  if (DebugQuiet()) {
    FreeQZStatusList(&status, QZ_FALSE);
    return code;
  }
  PrintReturnCode(code);
  return FinishStatus(&status, code);
}

int APIWFDGetUserContext() {
  DebugHeader("WFD GET USER CONTEXT");
  QZULong32 mask = GetULong32("User Context Mask (0): ", 0);
  QZWfdUserContext context;
  memset(&context, 0, sizeof context);
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZWfdGetUserContext(GetControlStructPtr(), mask, &context, &status);
  EndAPICall(&status);
  DriverPrintResultHeader("QZWfdGetUserContext");
  PrintQZWfdUserContext(&context);
  FreeQZWfdUserContext(&context, QZ_FALSE);
  // The same quiet ending as in APIWFDGetKeyword: the context is the last thing printed, and the
  // status list is released unprinted.
  if (DebugQuiet()) {
    FreeQZStatusList(&status, QZ_FALSE);
    return code;
  }
  PrintReturnCode(code);
  return FinishStatus(&status, code);
}

int APIWFDRmtSetBreakPt() {
  DriverPrintHeader("WFD SET REMOTE BREAK POINT");
  // Zeroed memory keeps both name pointers null until the reader fills them.
  QZWfdBreakpoint *breakpoint = static_cast<QZWfdBreakpoint *>(calloc(1, sizeof(QZWfdBreakpoint)));
  if (breakpoint == nullptr) {
    DriverPrintMallocCallError("QZWfdSetBreakpoint");
    return 2;
  }
  // The reader's result is tested first, then each pointer before its use. The filter name must be
  // non-empty, while the form name need only be non-null. Stages 2 and 8 pass; 1 and 9 are
  // rejected before any library call.
  bool valid = WFDFillBreakPt(breakpoint, false) && breakpoint->filterName != nullptr &&
               breakpoint->filterName[0] != '\0' && breakpoint->schemaName != nullptr && breakpoint->stage >= 2 &&
               breakpoint->stage <= 8;
  if (!valid) {
    free(breakpoint->filterName);
    free(breakpoint->schemaName);
    free(breakpoint);
    DriverPrintError("Invalid Breakpoint definition. Breakpoint not set.\n");
    return 9874;
  }
  QZStatusList status = {0, nullptr};
  int code = QZWfdSetBreakpoint(GetControlStructPtr(), breakpoint, &status);
  PrintCallResult("QZWfdSetBreakpoint", code);
  free(breakpoint->filterName);
  free(breakpoint->schemaName);
  free(breakpoint);
  return FinishStatus(&status, code);
}

int APIWFDRmtClrBreakPt() {
  DebugHeader("WFD CLEAR REMOTE BREAKPOINT");
  QZULong32 id = GetUnsignedInt("Breakpoint to clear (0): ", 0);
  return RunAPICall("QZWfdClearBreakpoint", [&](QZStatusList *status) {
    return QZWfdClearBreakpoint(GetControlStructPtr(), id, status);
  });
}

int APIWFDRmtListBreakPt() {
  DebugHeader("WFD LIST REMOTE BREAKPOINTS");
  QZWfdBreakpointList breakpoints = {0, nullptr};
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZWfdListBreakpoints(GetControlStructPtr(), &breakpoints, &status);
  EndAPICall(&status);
  if (!DebugQuiet()) DriverPrintResultHeader("QZWfdListBreakpoints");
  // The null test guards against a count that arrives without an array; an empty list prints
  // nothing.
  for (QZULong32 i = 0; breakpoints.breakpointList != nullptr && i < breakpoints.numItems; ++i) {
    PrintWFDBreakpoint(&breakpoints.breakpointList[i], false);
  }
  FreeQZWfdBreakpointList(&breakpoints, QZ_FALSE);
  // Quiet mode shortens the output only for code 0. A code of 1 or 2 still prints the return code
  // and the status list, unlike the keyword and user-context commands, which drop them for any
  // code.
  if (DebugQuiet() && code == 0) {
    FreeQZStatusList(&status, QZ_FALSE);
    return code;
  }
  PrintReturnCode(code);
  return FinishStatus(&status, code);
}

int APIWFDRmtClearBpList() {
  DebugHeader("WFD CLEAR ALL REMOTE BREAKPOINTS");
  return RunAPICall("QZWfdClearAllBreakpoints",
                    [](QZStatusList *status) { return QZWfdClearAllBreakpoints(GetControlStructPtr(), status); });
}
