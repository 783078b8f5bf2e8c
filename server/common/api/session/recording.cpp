/*
 * Call recording: the switch that turns it on and off, the command and
 * result log files, the call headers, pause records and timing lines, and
 * the hooks through which the command-log writers and result-log printers
 * find the current thread's logs.
 *
 * The writers reach the session through the calling thread's current-session
 * slot and take no lock. Log files are opened for appending without following
 * a symbolic link at the final path component, and a file that recording
 * creates is readable by its owner only. A write that fails stops recording
 * at the end of the call; the call reports it as a warning.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/qz_alloc.h"
#include "base/qz_lock.h"
#include "base/qz_messages.h"
#include "runtime/codeset.h"
#include "runtime/status_list.h"
#include "runtime/entry_guard.h"
#include "session/call_log.h"
#include "session/cmdlog_calls.h"
#include "session/current_session.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_uses.h"

using qz::session::CallLogPrintf;
using qz::session::CallLogSinkFailed;
using qz::session::CallLogVPrintf;
using qz::session::CloseSessionLogs;
using qz::session::ReportLogWriteFailure;
using qz::session::SetCallLogHooks;
using qz::session::WriteCallHeader;
using qz::session::WriteResultRecord;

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
 * with owner-only permissions; an existing log is used only when it is a
 * regular file of the user's own, of one link, that no one else may read or
 * write (the calls' records hold entry ids and field values). A refusal
 * adds an error that says why, with the log's name. */
FILE *OpenLogFile(const char *name, QZStatusList *status) {
  int fd = open(name, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
  char text[512];
  int number = 0;
  struct stat st;
  if (fd < 0) {
    const int error = errno;
    if (error == ELOOP) {
      number = QZ_MSG_CALL_LOG_LINK;
      std::snprintf(text, sizeof text, "%s", name);
    } else if (error == EISDIR) {
      number = QZ_MSG_CALL_LOG_NOT_REGULAR;
      std::snprintf(text, sizeof text, "%s (a directory)", name);
    } else {
      number = QZ_MSG_CALL_LOG_OPEN;
      std::snprintf(text, sizeof text, "%s: %s", name, std::strerror(error));
    }
  } else if (fstat(fd, &st) != 0) {
    number = QZ_MSG_CALL_LOG_OPEN;
    std::snprintf(text, sizeof text, "%s: %s", name, std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    number = QZ_MSG_CALL_LOG_NOT_REGULAR;
    std::snprintf(text, sizeof text, "%s (%s)", name,
                  S_ISFIFO(st.st_mode)   ? "a FIFO"
                  : S_ISCHR(st.st_mode)  ? "a character device"
                  : S_ISBLK(st.st_mode)  ? "a block device"
                  : S_ISSOCK(st.st_mode) ? "a socket"
                                         : "not a regular file");
  } else if (st.st_nlink != 1) {
    number = QZ_MSG_CALL_LOG_LINKS;
    std::snprintf(text, sizeof text, "%s (%lu links)", name, static_cast<unsigned long>(st.st_nlink));
  } else if (st.st_uid != geteuid()) {
    number = QZ_MSG_CALL_LOG_OWNER;
    std::snprintf(text, sizeof text, "%s (owner %u, this user %u)", name, static_cast<unsigned>(st.st_uid),
                  static_cast<unsigned>(geteuid()));
  } else if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    number = QZ_MSG_CALL_LOG_MODE;
    std::snprintf(text, sizeof text, "%s (mode %04o; call logs are 0600)", name,
                  static_cast<unsigned>(st.st_mode & 07777));
  }
  if (number != 0) {
    if (fd >= 0) close(fd);
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, number, text);
    return nullptr;
  }
  FILE *file = fdopen(fd, "a+");
  if (file == nullptr) {
    std::snprintf(text, sizeof text, "%s: %s", name, std::strerror(errno));
    close(fd);
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CALL_LOG_OPEN, text);
  }
  return file;
}

/* What ends a command log that holds records: a replay through the driver
 * is then a clean script that ends with an exit word. A log opened again
 * for appending loses this end first, so that the calls of a later
 * recording follow the earlier ones and the log still ends with one. */
constexpr char kCommandLogEnd[] = "#\n# End of the recording\n#\nq\n";

void EndCommandLog(FILE *file, CallLogSink &sink) {
  struct stat st;
  if (file == nullptr || sink.error != 0 || std::fflush(file) != 0 || fstat(fileno(file), &st) != 0 ||
      st.st_size == 0) {
    return;
  }
  CallLogPrintf(&sink, "%s", kCommandLogEnd);
}

/* The command logs open in the process: a program that ends without
 * ending its sessions (the driver's exit words) still leaves each log with
 * its end, written when the process exits. A child of a fork that exits
 * leaves the logs it inherited alone (they are its parent's). */
constexpr int kOpenLogSlots = 256;
struct OpenCommandLogs {
  pthread_mutex_t lock;
  pid_t owner; /* the process that opened them */
  SessionControlBlock *sessions[kOpenLogSlots];
};
OpenCommandLogs gOpenLogs = {PTHREAD_MUTEX_INITIALIZER, 0, {}};
qz::OnceFlag gExitOnce;

void EndOpenCommandLogs() {
  qz::LockGuard guard(&gOpenLogs.lock);
  if (gOpenLogs.owner != getpid()) return;
  for (SessionControlBlock *&session : gOpenLogs.sessions) {
    if (session == nullptr) continue;
    EndCommandLog(session->apiCmdLogFile, session->apiCmdLogSink);
    session = nullptr;
  }
}

void InstallExitEnd() { std::atexit(EndOpenCommandLogs); }

/* Takes the session into (or out of) the open logs. */
void MarkCommandLogOpen(SessionControlBlock *session, bool open) {
  qz::LockGuard guard(&gOpenLogs.lock);
  if (open && gOpenLogs.owner != getpid()) {
    // A new process (the first log, or the first after a fork): what the
    // table names belongs to the parent.
    std::memset(gOpenLogs.sessions, 0, sizeof gOpenLogs.sessions);
    gOpenLogs.owner = getpid();
  }
  for (SessionControlBlock *&slot : gOpenLogs.sessions) {
    if (open ? slot == nullptr : slot == session) {
      slot = open ? session : nullptr;
      return;
    }
  }
}

void DropCommandLogEnd(FILE *file) {
  constexpr off_t kLength = sizeof kCommandLogEnd - 1;
  const int fd = fileno(file);
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_size < kLength) return;
  char tail[sizeof kCommandLogEnd] = "";
  if (pread(fd, tail, kLength, st.st_size - kLength) != kLength) return;
  if (std::memcmp(tail, kCommandLogEnd, kLength) == 0) {
    if (ftruncate(fd, st.st_size - kLength) != 0) return;
  }
}

void CloseLog(FILE *&file, CallLogSink &sink, char *&name) {
  if (file != nullptr) std::fclose(file);
  file = nullptr;
  sink.file = nullptr;
  sink.error = 0;
  std::free(name);
  name = nullptr;
}

CallLogSink *Usable(CallLogSink *sink) { return sink->file != nullptr ? sink : nullptr; }

/* Where the command lines of the session go: the result log with flag 0x10. */
CallLogSink *CommandSink(SessionControlBlock *session) {
  return Usable((session->apiLogFlags & kNoCommandLog) != 0 ? &session->apiResLogSink
                                                           : &session->apiCmdLogSink);
}

void TimingLine(CallLogSink *sink, const char *label, const StatsTime &at) {
  QZTimestamp rounded = at.seconds + (at.microseconds > 500000 ? 1 : 0);
  struct tm broken;
  std::memset(&broken, 0, sizeof broken);
  if (OSLocalTime(&rounded, &broken) == nullptr) std::memset(&broken, 0, sizeof broken);
  char text[30] = "";
  std::strftime(text, sizeof text, "%a %b %d %Y %H:%M:%S", &broken);
  CallLogPrintf(sink, "%s%u.%06u (%s)\n", label, static_cast<unsigned>(at.seconds),
                static_cast<unsigned>(at.microseconds), text);
}

void SetCallName(SessionControlBlock *session, const char *callName) {
  std::memset(session->apiCallName, 0, sizeof session->apiCallName);
  if (callName != nullptr) mbstrncpy(session->apiCallName, callName, kQZApiCallNameSize - 1);
  session->apiCallName[kQZApiCallNameSize - 1] = '\0';
}

/* ---- the hooks of the command-log writers and result-log printers ---- */

CallLogSink *RecorderSink(CallLogChannel channel) {
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  if (session == nullptr) return nullptr;
  if (channel == CallLogChannel::Result) return Usable(&session->apiResLogSink);
  return CommandSink(session);
}

void RecorderHeader(const char *callName, const char *word, CallHeaderKind kind, const char *text,
                    QZULong32 number) {
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  if (session == nullptr) return;
  SetCallName(session, callName);
  LogCallBeginTime(1);
  CallLogSink *sink = CommandSink(session);
  if (session->apiLogFlags != kLongHeaderFlags) {
    WriteCallHeader(sink, callName, word, kind, text, number);
    return;
  }
  const QZControlStruct *control = session->apiLogControl;
  QZULong32 port = session->currentSocket != nullptr
                       ? static_cast<QZULong32>(session->currentSocket->port)
                       : 0;
  WriteCallHeader(sink, callName, word, kind, text, number,
                  control != nullptr ? control->server : "",
                  control != nullptr ? control->user : "", port);
}

void RecorderResultOnly(const char *callName) {
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  if (session == nullptr) return;
  SetCallName(session, callName);
  LogCallBeginTime(0);
}

const CallLogHooks kRecorderHooks = {RecorderSink, RecorderHeader, RecorderResultOnly};
qz::OnceFlag gHooksOnce;

void InstallRecorderHooks() { SetCallLogHooks(&kRecorderHooks); }

/* Stops recording when a write into either log failed. */
void StopAfterWriteFailure(SessionControlBlock *session) {
  if (!CallLogSinkFailed(&session->apiCmdLogSink) && !CallLogSinkFailed(&session->apiResLogSink)) {
    return;
  }
  session->apiLogOn = 0;
  session->apiLogWriteFailed = 1;
  CloseSessionLogs(session);
}

}  // namespace

namespace qz::session {

void SetRecordingClockForTest(void (*clock)(StatsTime *now)) { gClock = clock; }

void CloseSessionLogs(SessionControlBlock *session) {
  if (session->apiCmdLogFile != nullptr) MarkCommandLogOpen(session, false);
  EndCommandLog(session->apiCmdLogFile, session->apiCmdLogSink);
  CloseLog(session->apiCmdLogFile, session->apiCmdLogSink, session->apiCmdLogName);
  CloseLog(session->apiResLogFile, session->apiResLogSink, session->apiResLogName);
}

}  // namespace qz::session

int QZStartRecording(QZControlStruct *control, const char *cmdLogName, const char *resLogName,
                     QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    FreeQZStatusList(status, 0);
    SessionControlBlock *session = GetCallSessionPtr(control, status);
    if (session == nullptr) return QZ_RETURN_FATAL;
    qz::CallOnce(gHooksOnce, InstallRecorderHooks);
    auto refused = [&](int message, const char *name) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, message, name);
    };

    if (session->apiCmdLogFile == nullptr && (session->apiLogFlags & kNoCommandLog) == 0) {
      const char *name = cmdLogName != nullptr ? cmdLogName : kDefaultCmdLog;
      // A log that does not open says why (OpenLogFile's message).
      session->apiCmdLogFile = OpenLogFile(name, status);
      if (session->apiCmdLogFile == nullptr) return QZ_RETURN_ERROR;
      DropCommandLogEnd(session->apiCmdLogFile);
      session->apiCmdLogName = qz::Strdup(name);
      if (session->apiCmdLogName == nullptr) {
        CloseSessionLogs(session);
        return refused(QZ_MSG_NO_MEMORY, name);
      }
      if ((session->apiLogFlags & kBuffered) == 0) std::setbuf(session->apiCmdLogFile, nullptr);
      session->apiCmdLogSink = {session->apiCmdLogFile, 0};
      qz::CallOnce(gExitOnce, InstallExitEnd);
      MarkCommandLogOpen(session, true);
    }
    if (session->apiResLogFile != nullptr) {
      session->apiLogOn = 1;
      return QZ_RETURN_OK;
    }
    const char *name = resLogName != nullptr ? resLogName : kDefaultResLog;
    session->apiResLogFile = OpenLogFile(name, status);
    if (session->apiResLogFile != nullptr) session->apiResLogName = qz::Strdup(name);
    if (session->apiResLogFile == nullptr || session->apiResLogName == nullptr) {
      const bool opened = session->apiResLogFile != nullptr;
      CloseSessionLogs(session);
      session->apiLogOn = 0;
      return opened ? refused(QZ_MSG_NO_MEMORY, name) : QZ_RETURN_ERROR;
    }
    if ((session->apiLogFlags & kBuffered) == 0) std::setbuf(session->apiResLogFile, nullptr);
    session->apiResLogSink = {session->apiResLogFile, 0};
    session->apiLogOn = 1;
    return QZ_RETURN_OK;
  });
}

int QZStopRecording(QZControlStruct *control, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    FreeQZStatusList(status, 0);
    SessionControlBlock *session = GetCallSessionPtr(control, status);
    if (session == nullptr) return QZ_RETURN_FATAL;
    session->apiLogOn = 0;
    session->apiLogFlags = 0;
    CloseSessionLogs(session);
    return QZ_RETURN_OK;
  });
}

int LogPrint(const char *format, ...) {
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  if (session == nullptr) return 0;
  va_list args;
  va_start(args, format);
  int written = CallLogVPrintf(CommandSink(session), format, args);
  va_end(args);
  return written < 0 ? 0 : written;
}

int LogPrintCommand(const char *callName, const char *command) {
  if (GetSessionControlBlockPtr(nullptr, nullptr) == nullptr) return 0;
  RecorderHeader(callName, command, CallHeaderKind::Plain, nullptr, 0);
  return 1;
}

int LogPrintCommandWithName(const char *callName, const char *command, const char *text) {
  if (GetSessionControlBlockPtr(nullptr, nullptr) == nullptr) return 0;
  RecorderHeader(callName, command, CallHeaderKind::Text, text, 0);
  return 1;
}

int LogPrintCommandWithNumber(const char *callName, const char *command, QZULong32 number) {
  if (GetSessionControlBlockPtr(nullptr, nullptr) == nullptr) return 0;
  RecorderHeader(callName, command, CallHeaderKind::Number, nullptr, number);
  return 1;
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
  CallLogSink *sink = CommandSink(session);
  if ((session->apiLogFlags & kPauseSeconds) != 0) {
    long long pause = seconds + (micros + 500000) / 1000000;
    if (pause > 0) CallLogPrintf(sink, "#\n# (Pause)\n#\nst\n%d\n", static_cast<int>(pause));
  } else {
    long long pause = seconds * 1000 + (micros + 500) / 1000;
    if (pause > 0) CallLogPrintf(sink, "#\n# (Pause)\n#\nmsst\n%d\n", static_cast<int>(pause));
  }
}

void LogCallEndTime(void) {
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  if (session == nullptr) return;
  CallLogSink *result = Usable(&session->apiResLogSink);
  if ((session->apiLogFlags & kTimingBits) != 0) {
    StatsTime end;
    Now(&end);
    const StatsTime &start = session->apiNestedCall ? session->apiNestedCallStart
                                                    : session->apiCallStart;
    if ((session->apiLogFlags & kTimingLines) != 0) {
      TimingLine(result, "Start Time:    ", start);
      TimingLine(result, "Finish Time:   ", end);
      double elapsed = (end.seconds + end.microseconds * 0.000001) -
                       (start.seconds + start.microseconds * 0.000001);
      CallLogPrintf(result, "Elapsed Time:  %f\n", elapsed);
    }
    if (!session->apiNestedCall) {
      session->apiLastCallEnd = end;
      session->apiCallStart.seconds = 0;
      session->apiCallStart.microseconds = 0;
    } else {
      session->apiNestedCall = 0;
    }
  }
  if ((session->apiLogFlags & kNoCommandLog) != 0) CallLogPrintf(result, "\n");
  StopAfterWriteFailure(session);
}

namespace qz::session {

void WriteResultRecord(SessionControlBlock *session, const char *callName, int returnCode,
                       const QZStatusList *status) {
  if (session->apiResLogFile == nullptr) return;
  QZAPIPrintResHeader(callName);
  QZAPIPrintResReturnCode(returnCode);
  QZAPIPrintResQZStatusList(status);
}

int ReportLogWriteFailure(SessionControlBlock *session, QZStatusList *status) {
  if (!session->apiLogWriteFailed || status == nullptr) return 0;
  session->apiLogWriteFailed = 0;
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_CLIENT_LOG_WRITE, "");
}

}  // namespace qz::session

int LogWrapUp(SessionControlBlock *session, int returnCode, QZStatusList *status) {
  if (session != nullptr && session->apiLogOn) {
    WriteResultRecord(session, session->apiCallName, returnCode, status);
    LogCallEndTime();
    ReportLogWriteFailure(session, status);
  }
  return returnCode;
}
