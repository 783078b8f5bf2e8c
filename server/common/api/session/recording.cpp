/*
 * Call recording: the switch that turns it on and off, the command and
 * result log files, the call headers, pause records and timing lines.
 *
 * The writers reach the session through the calling thread's current-session
 * slot and take no lock. Log files are opened for appending without following
 * a symbolic link at the final path component, and a file that recording
 * creates is readable by its owner only.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "runtime/codeset.h"
#include "session/current_session.h"
#include "runtime/status_list.h"
#include "session/session_core.h"
#include "base/qz_alloc.h"

namespace {

constexpr QZULong32 kPauseSeconds = 0x2;
constexpr QZULong32 kPauseMillis = 0x4;
constexpr QZULong32 kTimingLines = 0x8;
constexpr QZULong32 kNoCommandLog = 0x10;
constexpr QZULong32 kBuffered = 0x40;
constexpr QZULong32 kTimingBits = kPauseSeconds | kPauseMillis | kTimingLines;
constexpr QZULong32 kLongHeaderFlags = 24;

const char kDefaultCmdLog[] = "qzapicmd.log";
const char kDefaultResLog[] = "qzapires.log";

void (*gClock)(StatsTime *) = nullptr;

void Now(StatsTime *now) {
  if (gClock != nullptr) {
    gClock(now);
  } else {
    OSGetStatsTime(now);
  }
}

/* Opens a log for appending ("a+"): never through a symbolic link, created
 * with owner-only permissions. */
FILE *OpenLogFile(const char *name) {
  int fd = open(name, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  FILE *file = fdopen(fd, "a+");
  if (file == nullptr) close(fd);
  return file;
}

void CloseFile(FILE *&file) {
  if (file != nullptr) std::fclose(file);
  file = nullptr;
}

void FreeName(char *&name) {
  std::free(name);
  name = nullptr;
}

FILE *CommandSink(const SessionControlBlock *session) {
  return (session->apiLogFlags & kNoCommandLog) != 0 ? session->apiResLogFile
                                                    : session->apiCmdLogFile;
}

int WriteTo(FILE *file, const char *format, ...) __attribute__((format(printf, 2, 3)));
int WriteTo(FILE *file, const char *format, ...) {
  if (file == nullptr) return 0;
  va_list args;
  va_start(args, format);
  int written = std::vfprintf(file, format, args);
  va_end(args);
  return written;
}

void TimingLine(FILE *file, const char *label, const StatsTime &at) {
  QZTimestamp rounded = at.seconds + (at.microseconds > 500000 ? 1 : 0);
  struct tm broken;
  std::memset(&broken, 0, sizeof broken);
  if (OSLocalTime(&rounded, &broken) == nullptr) std::memset(&broken, 0, sizeof broken);
  char text[30] = "";
  std::strftime(text, sizeof text, "%a %b %d %Y %H:%M:%S", &broken);
  WriteTo(file, "%s%u.%06u (%s)\n", label, static_cast<unsigned>(at.seconds),
          static_cast<unsigned>(at.microseconds), text);
}

/* Copies the call name, starts the timing and returns the session whose
 * command log receives the header; null when the thread has none. */
SessionControlBlock *BeginHeader(const char *callName) {
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  if (session == nullptr) return nullptr;
  std::memset(session->apiCallName, 0, sizeof session->apiCallName);
  if (callName != nullptr) mbstrncpy(session->apiCallName, callName, kQZApiCallNameSize - 1);
  session->apiCallName[kQZApiCallNameSize - 1] = '\0';
  LogCallBeginTime(1);
  return session;
}

bool LongHeader(const SessionControlBlock *session) {
  return session->apiLogFlags == kLongHeaderFlags;
}

/* The long header's lines after the call name, up to the command word. */
int WriteLongHeader(SessionControlBlock *session, const char *callName, const char *command) {
  const QZControlStruct *control = session->apiLogControl;
  QZULong32 port = session->currentSocket != nullptr
                       ? static_cast<QZULong32>(session->currentSocket->port)
                       : 0;
  return WriteTo(CommandSink(session),
                 "#\n# %s\n# Server: \"%s\"\n# Username: \"%s\"\n# Port: \"%u\"\n#\n%s\n", callName,
                 control != nullptr ? control->server : "", control != nullptr ? control->user : "",
                 static_cast<unsigned>(port), command);
}

}  // namespace

void SetRecordingClockForTest(void (*clock)(StatsTime *now)) { gClock = clock; }

void CloseSessionLogs(SessionControlBlock *session) {
  CloseFile(session->apiCmdLogFile);
  FreeName(session->apiCmdLogName);
  CloseFile(session->apiResLogFile);
  FreeName(session->apiResLogName);
}

int QZStartRecording(QZControlStruct *control, const char *cmdLogName, const char *resLogName,
                     QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  FreeQZStatusList(status, 0);
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return QZ_RETURN_FATAL;

  if (session->apiCmdLogFile == nullptr && (session->apiLogFlags & kNoCommandLog) == 0) {
    const char *name = cmdLogName != nullptr ? cmdLogName : kDefaultCmdLog;
    session->apiCmdLogFile = OpenLogFile(name);
    if (session->apiCmdLogFile == nullptr) return QZ_RETURN_ERROR;
    session->apiCmdLogName = qz::Strdup(name);
    if (session->apiCmdLogName == nullptr) {
      CloseFile(session->apiCmdLogFile);
      return QZ_RETURN_ERROR;
    }
    if ((session->apiLogFlags & kBuffered) == 0) std::setvbuf(session->apiCmdLogFile, nullptr, _IONBF, 0);
  }
  if (session->apiResLogFile != nullptr) {
    session->apiLogOn = 1;
    return QZ_RETURN_OK;
  }
  const char *name = resLogName != nullptr ? resLogName : kDefaultResLog;
  session->apiResLogFile = OpenLogFile(name);
  if (session->apiResLogFile != nullptr) session->apiResLogName = qz::Strdup(name);
  if (session->apiResLogFile == nullptr || session->apiResLogName == nullptr) {
    CloseSessionLogs(session);
    session->apiLogOn = 0;
    return QZ_RETURN_ERROR;
  }
  if ((session->apiLogFlags & kBuffered) == 0) std::setvbuf(session->apiResLogFile, nullptr, _IONBF, 0);
  session->apiLogOn = 1;
  return QZ_RETURN_OK;
}

int QZStopRecording(QZControlStruct *control, QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  FreeQZStatusList(status, 0);
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return QZ_RETURN_FATAL;
  session->apiLogOn = 0;
  session->apiLogFlags = 0;
  CloseSessionLogs(session);
  return QZ_RETURN_OK;
}

int LogPrint(const char *format, ...) {
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  if (session == nullptr) return 0;
  FILE *file = CommandSink(session);
  if (file == nullptr) return 0;
  va_list args;
  va_start(args, format);
  int written = std::vfprintf(file, format, args);
  va_end(args);
  return written;
}

int LogPrintCommand(const char *callName, const char *command) {
  SessionControlBlock *session = BeginHeader(callName);
  if (session == nullptr) return 0;
  if (LongHeader(session)) return WriteLongHeader(session, callName, command);
  return WriteTo(CommandSink(session), "#\n# %s\n#\n%s\n", callName, command);
}

int LogPrintCommandWithName(const char *callName, const char *command, const char *text) {
  SessionControlBlock *session = BeginHeader(callName);
  if (session == nullptr) return 0;
  if (LongHeader(session)) {
    int written = WriteLongHeader(session, callName, command);
    if (text != nullptr) written += WriteTo(CommandSink(session), "%s\n", text);
    return written;
  }
  return WriteTo(CommandSink(session), "#\n# %s\n#\n%s\n%s\n", callName, command,
                 text != nullptr ? text : "");
}

int LogPrintCommandWithNumber(const char *callName, const char *command, QZULong32 number) {
  SessionControlBlock *session = BeginHeader(callName);
  if (session == nullptr) return 0;
  if (LongHeader(session)) {
    return WriteLongHeader(session, callName, command) +
           WriteTo(CommandSink(session), "%u\n", static_cast<unsigned>(number));
  }
  return WriteTo(CommandSink(session), "#\n# %s\n#\n%s\n%u\n", callName, command,
                 static_cast<unsigned>(number));
}

void LogCallBeginTime(QZBoolean pauseWanted) {
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  if (session == nullptr || (session->apiLogFlags & kTimingBits) == 0) return;
  session->apiNestedCall = 0;
  if (session->apiCallStart.seconds == 0) {
    Now(&session->apiCallStart);
  } else {
    Now(&session->apiNestedCallStart);
    session->apiNestedCall = 1;
  }
  if ((session->apiLogFlags & (kPauseSeconds | kPauseMillis)) == 0 || !pauseWanted ||
      session->apiNestedCall) {
    return;
  }
  long long seconds = static_cast<long long>(session->apiCallStart.seconds) -
                      session->apiLastCallEnd.seconds;
  long long micros = static_cast<long long>(session->apiCallStart.microseconds) -
                     session->apiLastCallEnd.microseconds;
  if (micros < 0) {
    seconds -= 1;
    micros += 1000000;
  }
  FILE *file = CommandSink(session);
  if ((session->apiLogFlags & kPauseSeconds) != 0) {
    long long pause = seconds + (micros + 500000) / 1000000;
    if (pause > 0) WriteTo(file, "#\n# (Pause)\n#\nst\n%d\n", static_cast<int>(pause));
  } else {
    long long pause = seconds * 1000 + (micros + 500) / 1000;
    if (pause > 0) WriteTo(file, "#\n# (Pause)\n#\nmsst\n%d\n", static_cast<int>(pause));
  }
}

void LogCallEndTime(void) {
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  if (session == nullptr) return;
  if ((session->apiLogFlags & kTimingBits) != 0) {
    StatsTime end;
    Now(&end);
    const StatsTime &start = session->apiNestedCall ? session->apiNestedCallStart
                                                    : session->apiCallStart;
    if ((session->apiLogFlags & kTimingLines) != 0) {
      FILE *file = session->apiResLogFile;
      TimingLine(file, "Start Time:    ", start);
      TimingLine(file, "Finish Time:   ", end);
      double elapsed = (end.seconds + end.microseconds * 0.000001) -
                       (start.seconds + start.microseconds * 0.000001);
      WriteTo(file, "Elapsed Time:  %f\n", elapsed);
    }
    if (!session->apiNestedCall) {
      session->apiLastCallEnd = end;
      session->apiCallStart.seconds = 0;
      session->apiCallStart.microseconds = 0;
    } else {
      session->apiNestedCall = 0;
    }
  }
  if ((session->apiLogFlags & kNoCommandLog) != 0) WriteTo(session->apiResLogFile, "\n");
}

int LogWrapUp(SessionControlBlock *session, int returnCode, QZStatusList *status) {
  if (session != nullptr && session->apiLogOn) {
    WriteResultRecord(session, session->apiCallName, returnCode, status);
    LogCallEndTime();
  }
  return returnCode;
}
