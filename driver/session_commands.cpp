/*
 * The session commands: "init" and "term" start and end the client
 * library's session of the thread's control record, and "ssp" fixes the
 * server's port and RPC program ("init" runs it without prompts when the
 * command line gave -P or -S). Each follows the handler pattern: header,
 * prompts, one call between the two hooks, result header, return code,
 * status list.
 */
#include "driver.h"

namespace {

/* The part of the pattern after the call. */
int Finish(const char *callName, int code, QZStatusList *status) {
  DriverPrintResultHeader(callName);
  PrintReturnCode(code);
  PrintQZStatusList(status);
  FreeQZStatusList(status, QZ_FALSE);
  return code;
}

}  // namespace

int APIQZInitialization() {
  DriverPrintHeader("INITIALIZATION");
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZInitialization(GetControlStructPtr(), &status);
  EndAPICall(&status);
  Finish("QZInitialization", code, &status);
  if (gSetServerPort) APIQZSetServerPort(false);
  return code;
}

int APIQZTermination() {
  DriverPrintHeader("TERMINATION");
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZTermination(GetControlStructPtr(), &status);
  EndAPICall(&status);
  return Finish("QZTermination", code, &status);
}

int APIQZSetServerPort(bool interactive) {
  uint32_t port = gPortNumber;
  uint32_t program = gSocketNumber;
  if (interactive) {
    DriverPrintHeader("SET SERVER PORT");
    port = GetUnsignedInt("The port number of server (0): ", 0);
    program = GetUnsignedInt("Using private socket? (0): ", 0);
  } else {
    DriverPrintHeader("\nSET SERVER PORT");
  }
  QZControlStruct *control = GetControlStructPtr();
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2
                             : QZSetServerPort(control, control->server, static_cast<int>(port),
                                               static_cast<int>(program), &status);
  EndAPICall(&status);
  return Finish("QZSetServerPort", code, &status);
}

int APIQZSetServerPortCommand() { return APIQZSetServerPort(true); }
