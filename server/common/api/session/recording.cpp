/*
 * Call recording: the switch that turns it on and off, the command and
 * result log files, the call headers, pause records and timing lines, and
 * the hooks through which the command-log writers and result-log printers
 * find the current thread's logs.
 *
 * The writers reach the session through the calling thread's current-session
 * slot. Each call writes into the logs that were open when it began, which
 * the thread holds for it (its record slot: the logs, the flags, the call's
 * name and control record); a log let go by the session is closed when the
 * last call holding it is done, so switching recording off or on while
 * other threads' calls run cuts no record and closes nothing in use. Log files are opened for appending without following
 * a symbolic link at the final path component, and a file that recording
 * creates is readable by its owner only. A write that fails stops recording
 * at the end of the call; the call reports it as a warning.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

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

/* ---- the logs and their lifetime ----
 * A log is shared by the session (while it is open there) and by every
 * call that began while it was open; the last to let it go closes it. */

}  // namespace

struct SessionLogFile {
  std::atomic<int> holders;
  FILE *file;
  char *name;
  CallLogSink sink;
  bool command;  // a command log: it ends with the exit word when it closes
  bool ended;    // the exit word is written (at process exit)
  dev_t device;  // the file, told from other logs open on it
  ino_t inode;
};

namespace {

SessionLogFile *NewLogFile(FILE *file, char *name) {
  auto *log = static_cast<SessionLogFile *>(qz::Calloc(1, sizeof(SessionLogFile)));
  if (log == nullptr) return nullptr;
  new (&log->holders) std::atomic<int>(1);
  log->file = file;
  log->name = name;
  log->sink = {file, 0};
  return log;
}

/* The command logs open in the process: a program that ends without
 * ending its sessions (the driver's exit words) still leaves each log with
 * its end, written when the process exits. A child of a fork that exits
 * leaves the logs it inherited alone (they are its parent's). */
constexpr int kOpenLogSlots = 256;
struct OpenCommandLogs {
  pthread_mutex_t lock;
  pid_t owner; /* the process that opened them */
  SessionLogFile *logs[kOpenLogSlots];
};
OpenCommandLogs gOpenLogs = {PTHREAD_MUTEX_INITIALIZER, 0, {}};
qz::OnceFlag gExitOnce;

/* Whether another command log of the process is open on the log's file
 * (under gOpenLogs.lock). */
bool FileOpenElsewhere(const SessionLogFile *log) {
  for (const SessionLogFile *other : gOpenLogs.logs) {
    if (other != nullptr && other != log && other->device == log->device && other->inode == log->inode) {
      return true;
    }
  }
  return false;
}

void EndOpenCommandLogs() {
  qz::LockGuard guard(&gOpenLogs.lock);
  if (gOpenLogs.owner != getpid()) return;
  for (SessionLogFile *&log : gOpenLogs.logs) {
    if (log == nullptr) continue;
    SessionLogFile *ending = log;
    log = nullptr;
    ending->ended = true;
    if (!FileOpenElsewhere(ending)) EndCommandLog(ending->file, ending->sink);
  }
}

void InstallExitEnd() { std::atexit(EndOpenCommandLogs); }

/* Takes a command log into the open logs. The end an earlier recording
 * left is dropped first, unless another log of the process still writes
 * the file (its end is not written yet). */
void MarkCommandLogOpen(SessionLogFile *log) {
  qz::LockGuard guard(&gOpenLogs.lock);
  if (gOpenLogs.owner != getpid()) {
    // A new process (the first log, or the first after a fork): what the
    // table names belongs to the parent.
    std::memset(gOpenLogs.logs, 0, sizeof gOpenLogs.logs);
    gOpenLogs.owner = getpid();
  }
  if (!FileOpenElsewhere(log)) DropCommandLogEnd(log->file);
  for (SessionLogFile *&slot : gOpenLogs.logs) {
    if (slot == nullptr) {
      slot = log;
      return;
    }
  }
}

/* Takes a command log out of the open logs as it closes: the end goes
 * after every record, when no other log of the process writes the file
 * (calls of a recording switched off and on again, several sessions
 * recording into one file). */
void EndClosingCommandLog(SessionLogFile *log) {
  qz::LockGuard guard(&gOpenLogs.lock);
  bool listed = false;
  if (gOpenLogs.owner == getpid()) {
    for (SessionLogFile *&slot : gOpenLogs.logs) {
      if (slot == log) {
        slot = nullptr;
        listed = true;
      }
    }
  }
  // A log the table does not name is a parent's (this is a child of a
  // fork) or one past the table's room: it is left as it is.
  if (listed && !log->ended && !FileOpenElsewhere(log)) EndCommandLog(log->file, log->sink);
}

SessionLogFile *Hold(SessionLogFile *log) {
  if (log != nullptr) log->holders.fetch_add(1, std::memory_order_relaxed);
  return log;
}

void LetGo(SessionLogFile *&log) {
  SessionLogFile *held = log;
  log = nullptr;
  if (held == nullptr || held->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  if (held->command) EndClosingCommandLog(held);
  if (held->file != nullptr) std::fclose(held->file);
  std::free(held->name);
  std::free(held);
}

/* Opens a log and keeps a copy of its name; null (nothing left open, the
 * reason in the status list) when either fails. A command log loses the
 * end an earlier recording left and is ended again when it closes. */
SessionLogFile *OpenLog(const char *name, QZULong32 flags, bool command, QZStatusList *status) {
  FILE *file = OpenLogFile(name, status);
  if (file == nullptr) return nullptr;
  char *copy = qz::Strdup(name);
  SessionLogFile *log = copy != nullptr ? NewLogFile(file, copy) : nullptr;
  if (log == nullptr) {
    std::free(copy);
    std::fclose(file);
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, name);
    return nullptr;
  }
  if ((flags & kBuffered) == 0) std::setbuf(file, nullptr);
  if (command) {
    struct stat st;
    if (fstat(fileno(file), &st) == 0) {
      log->device = st.st_dev;
      log->inode = st.st_ino;
    }
    log->command = true;
    qz::CallOnce(gExitOnce, InstallExitEnd);
    MarkCommandLogOpen(log);
  }
  return log;
}

QZULong32 SessionFlags(const SessionControlBlock *session) {
  return __atomic_load_n(&session->apiLogFlags, __ATOMIC_RELAXED);
}

/* ---- the calling thread's recorded calls ----
 * One slot per session the thread is recording a call on (a call made
 * inside another, on a side session, takes a second one). */
struct ThreadRecord {
  SessionControlBlock *session;
  SessionLogFile *command; /* the logs the call took (null: none) */
  SessionLogFile *result;
  QZULong32 flags;         /* the session's flags as the call took them */
  unsigned pins;           /* call frames holding the slot */
  unsigned headers;        /* headers written whose record has not ended */
  char callName[kQZApiCallNameSize];
  QZControlStruct *control;
  CallLogBatch *resultBatch; /* the result record gathered, one write */
};

constexpr int kThreadRecordSlots = 4;

void FlushResult(ThreadRecord &r) {
  delete r.resultBatch;
  r.resultBatch = nullptr;
}

void Clear(ThreadRecord &r) {
  FlushResult(r);
  LetGo(r.command);
  LetGo(r.result);
  r = ThreadRecord{};
}

struct ThreadRecords {
  ThreadRecord slots[kThreadRecordSlots] = {};
  ~ThreadRecords() {
    for (ThreadRecord &r : slots)
      if (r.session != nullptr) Clear(r);
  }
};

thread_local ThreadRecords tRecords;
/* The control record a call named before its first header (the header
 * takes the call's logs and this record with them). */
thread_local const SessionControlBlock *tPendingSession = nullptr;
thread_local QZControlStruct *tPendingControl = nullptr;

ThreadRecord *FindRecord(const SessionControlBlock *session) {
  if (session == nullptr) return nullptr;
  for (ThreadRecord &r : tRecords.slots)
    if (r.session == session) return &r;
  return nullptr;
}

/* Takes the session's logs as they are now into a free slot; null when no
 * slot is free, or (unless `keepEmpty`) when recording is off. */
ThreadRecord *TakeRecord(SessionControlBlock *session, bool keepEmpty) {
  ThreadRecord *slot = nullptr;
  for (ThreadRecord &r : tRecords.slots)
    if (r.session == nullptr) {
      slot = &r;
      break;
    }
  if (slot == nullptr) return nullptr;
  if (__atomic_load_n(&session->apiLogOn, __ATOMIC_ACQUIRE) != 0) {
    qz::LockGuard guard(&session->logLock);
    if (session->apiLogOn != 0) {
      slot->command = Hold(session->apiCmdLog);
      slot->result = Hold(session->apiResLog);
      slot->flags = SessionFlags(session);
    }
  }
  if (slot->command == nullptr && slot->result == nullptr) {
    if (!keepEmpty) return nullptr;
    slot->flags = 0;
  }
  slot->session = session;
  if (tPendingSession == session) slot->control = tPendingControl;
  tPendingSession = nullptr;
  tPendingControl = nullptr;
  return slot;
}

/* The slot of the calling thread's current session, taken when missing
 * (a call that holds none begins to write: the exported printers called
 * on their own): it lasts until the end of the record, or of the
 * outermost record when headers nest. */
ThreadRecord *WritingRecord(SessionControlBlock **sessionOut = nullptr) {
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  if (sessionOut != nullptr) *sessionOut = session;
  if (session == nullptr) return nullptr;
  ThreadRecord *r = FindRecord(session);
  if (r == nullptr) r = TakeRecord(session, false);
  return r;
}

void EndRecordIfDone(ThreadRecord *r) {
  if (r != nullptr && r->pins == 0 && r->headers == 0) Clear(*r);
}

CallLogSink *Usable(SessionLogFile *log) {
  return log != nullptr && log->file != nullptr ? &log->sink : nullptr;
}

/* Where the command lines of the call go: the result log with flag 0x10. */
CallLogSink *CommandSink(const ThreadRecord *r) {
  if (r == nullptr) return nullptr;
  return Usable((r->flags & kNoCommandLog) != 0 ? r->result : r->command);
}

CallLogSink *ResultSink(ThreadRecord *r) {
  if (r == nullptr) return nullptr;
  CallLogSink *sink = Usable(r->result);
  /* The result record is gathered and written whole at its end, so that
   * the records of calls on other threads never cut into it. */
  if (sink != nullptr && r->resultBatch == nullptr && CallLogBatch::Of(sink) == nullptr) {
    r->resultBatch = new (std::nothrow) CallLogBatch(sink);
  }
  return sink;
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

void SetCallName(ThreadRecord *r, const char *callName) {
  if (r == nullptr) return;
  std::memset(r->callName, 0, sizeof r->callName);
  if (callName != nullptr) mbstrncpy(r->callName, callName, kQZApiCallNameSize - 1);
  r->callName[kQZApiCallNameSize - 1] = '\0';
}

/* ---- the hooks of the command-log writers and result-log printers ---- */

CallLogSink *RecorderSink(CallLogChannel channel) {
  if (channel == CallLogChannel::Result) return ResultSink(WritingRecord());
  return CommandSink(WritingRecord());
}

void RecorderHeader(const char *callName, const char *word, CallHeaderKind kind, const char *text,
                    QZULong32 number) {
  SessionControlBlock *session = nullptr;
  ThreadRecord *r = WritingRecord(&session);
  if (session == nullptr) return;
  if (r != nullptr) ++r->headers;
  SetCallName(r, callName);
  LogCallBeginTime(1);
  CallLogSink *sink = CommandSink(r);
  if (sink == nullptr) return;
  if (r->flags != kLongHeaderFlags) {
    WriteCallHeader(sink, callName, word, kind, text, number);
    return;
  }
  const QZControlStruct *control = r->control;
  /* The current server record is the session's, read under its call lock
   * (recursive: the call may hold it already). */
  QZULong32 port = 0;
  qz::TurnLockAcquire(&session->callLock);
  if (session->currentSocket != nullptr) port = static_cast<QZULong32>(session->currentSocket->port);
  qz::TurnLockRelease(&session->callLock);
  WriteCallHeader(sink, callName, word, kind, text, number,
                  control != nullptr ? control->server : "",
                  control != nullptr ? control->user : "", port);
}

void RecorderResultOnly(const char *callName) {
  ThreadRecord *r = WritingRecord();
  if (r == nullptr) return;
  ++r->headers;
  SetCallName(r, callName);
  LogCallBeginTime(0);
}

const CallLogHooks kRecorderHooks = {RecorderSink, RecorderHeader, RecorderResultOnly};
qz::OnceFlag gHooksOnce;

void InstallRecorderHooks() { SetCallLogHooks(&kRecorderHooks); }

/* The thread that switches recording is inside no record of its own on the
 * session (a record it left unended is let go): its next record goes to
 * the logs as they are then. */
void ForgetOwnRecord(SessionControlBlock *session) {
  ThreadRecord *r = FindRecord(session);
  if (r != nullptr && r->pins == 0) Clear(*r);
}

void CloseLogsLocked(SessionControlBlock *session) {
  LetGo(session->apiCmdLog);
  LetGo(session->apiResLog);
}

/* Stops recording when a write into either log of the call failed: the
 * session lets those logs go (when they are still its own) and the call
 * reports the failure. */
void StopAfterWriteFailure(SessionControlBlock *session, ThreadRecord *r) {
  bool failed = (r->command != nullptr && CallLogSinkFailed(&r->command->sink)) ||
                (r->result != nullptr && CallLogSinkFailed(&r->result->sink));
  if (!failed) return;
  qz::LockGuard guard(&session->logLock);
  if ((r->command == nullptr || session->apiCmdLog != r->command) &&
      (r->result == nullptr || session->apiResLog != r->result)) {
    return;
  }
  __atomic_store_n(&session->apiLogOn, 0, __ATOMIC_RELEASE);
  __atomic_store_n(&session->apiLogWriteFailed, 1, __ATOMIC_RELEASE);
  CloseLogsLocked(session);
}

}  // namespace

namespace qz::session {

void SetRecordingClockForTest(void (*clock)(StatsTime *now)) { gClock = clock; }

void CloseSessionLogs(SessionControlBlock *session) {
  ForgetOwnRecord(session);
  qz::LockGuard guard(&session->logLock);
  CloseLogsLocked(session);
}

void BeginRecordedCall(SessionControlBlock *session) {
  if (session == nullptr) return;
  ThreadRecord *r = FindRecord(session);
  if (r == nullptr) r = TakeRecord(session, true);
  if (r != nullptr) ++r->pins;
}

void EndRecordedCall(SessionControlBlock *session) {
  ThreadRecord *r = FindRecord(session);
  if (r == nullptr || r->pins == 0) return;
  --r->pins;
  EndRecordIfDone(r);
}

bool RecordingOn(SessionControlBlock *session) {
  if (session == nullptr) return false;
  if (const ThreadRecord *r = FindRecord(session)) return r->command != nullptr || r->result != nullptr;
  return __atomic_load_n(&session->apiLogOn, __ATOMIC_ACQUIRE) != 0;
}

QZULong32 RecordingFlags(SessionControlBlock *session) {
  if (session == nullptr) return 0;
  if (const ThreadRecord *r = FindRecord(session)) return r->flags;
  return SessionFlags(session);
}

void SetRecordedControl(SessionControlBlock *session, QZControlStruct *control) {
  ThreadRecord *r = FindRecord(session);
  if (r != nullptr) {
    r->control = control;
  } else {
    tPendingSession = session;
    tPendingControl = control;
  }
}

QZControlStruct *RecordedControl(SessionControlBlock *session) {
  const ThreadRecord *r = FindRecord(session);
  return r != nullptr ? r->control : nullptr;
}

const char *RecordedCallName(SessionControlBlock *session) {
  const ThreadRecord *r = FindRecord(session);
  return r != nullptr ? r->callName : "";
}

void SetRecordedCallName(SessionControlBlock *session, const char *callName) {
  SetCallName(FindRecord(session), callName);
}

bool SessionLogOpen(const SessionControlBlock *session, bool commandLog) {
  qz::LockGuard guard(const_cast<pthread_mutex_t *>(&session->logLock));
  return (commandLog ? session->apiCmdLog : session->apiResLog) != nullptr;
}

char *CopySessionLogName(const SessionControlBlock *session, bool commandLog) {
  qz::LockGuard guard(const_cast<pthread_mutex_t *>(&session->logLock));
  const SessionLogFile *log = commandLog ? session->apiCmdLog : session->apiResLog;
  return log != nullptr ? qz::Strdup(log->name) : nullptr;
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
    ForgetOwnRecord(session);

    qz::LockGuard guard(&session->logLock);
    const QZULong32 flags = SessionFlags(session);
    if (session->apiCmdLog == nullptr && (flags & kNoCommandLog) == 0) {
      session->apiCmdLog = OpenLog(cmdLogName != nullptr ? cmdLogName : kDefaultCmdLog, flags, true, status);
      if (session->apiCmdLog == nullptr) return QZ_RETURN_ERROR;
    }
    if (session->apiResLog == nullptr) {
      session->apiResLog = OpenLog(resLogName != nullptr ? resLogName : kDefaultResLog, flags, false, status);
      if (session->apiResLog == nullptr) {
        CloseLogsLocked(session);
        __atomic_store_n(&session->apiLogOn, 0, __ATOMIC_RELEASE);
        return QZ_RETURN_ERROR;
      }
    }
    __atomic_store_n(&session->apiLogOn, 1, __ATOMIC_RELEASE);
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
    ForgetOwnRecord(session);
    qz::LockGuard guard(&session->logLock);
    __atomic_store_n(&session->apiLogOn, 0, __ATOMIC_RELEASE);
    __atomic_store_n(&session->apiLogFlags, 0, __ATOMIC_RELAXED);
    CloseLogsLocked(session);
    return QZ_RETURN_OK;
  });
}

int LogPrint(const char *format, ...) {
  ThreadRecord *r = WritingRecord();
  if (r == nullptr) return 0;
  va_list args;
  va_start(args, format);
  int written = CallLogVPrintf(CommandSink(r), format, args);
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

/* The timing members are the session's (one outer and one nested call, as
 * the pause records count them), changed under its log lock. */
void LogCallBeginTime(QZBoolean pauseWanted) {
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  ThreadRecord *r = FindRecord(session);
  if (r == nullptr || (r->flags & kTimingBits) == 0) return;
  long long seconds = 0;
  long long micros = 0;
  {
    qz::LockGuard guard(&session->logLock);
    session->apiNestedCall = 0;
    if (session->apiCallStart.seconds == 0) {
      Now(&session->apiCallStart);
    } else {
      Now(&session->apiNestedCallStart);
      session->apiNestedCall = 1;
    }
    if ((r->flags & (kPauseSeconds | kPauseMillis)) == 0 || !pauseWanted || session->apiNestedCall) {
      return;
    }
    seconds = static_cast<long long>(session->apiCallStart.seconds) - session->apiLastCallEnd.seconds;
    micros = static_cast<long long>(session->apiCallStart.microseconds) -
             session->apiLastCallEnd.microseconds;
  }
  if (micros < 0) {
    seconds -= 1;
    micros += 1000000;
  }
  CallLogSink *sink = CommandSink(r);
  if ((r->flags & kPauseSeconds) != 0) {
    long long pause = seconds + (micros + 500000) / 1000000;
    if (pause > 0) CallLogPrintf(sink, "#\n# (Pause)\n#\nst\n%d\n", static_cast<int>(pause));
  } else {
    long long pause = seconds * 1000 + (micros + 500) / 1000;
    if (pause > 0) CallLogPrintf(sink, "#\n# (Pause)\n#\nmsst\n%d\n", static_cast<int>(pause));
  }
}

void LogCallEndTime(void) {
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  ThreadRecord *r = FindRecord(session);
  if (r == nullptr) return;
  CallLogSink *result = ResultSink(r);
  if ((r->flags & kTimingBits) != 0) {
    StatsTime end;
    StatsTime start;
    {
      qz::LockGuard guard(&session->logLock);
      Now(&end);
      start = session->apiNestedCall ? session->apiNestedCallStart : session->apiCallStart;
      if (!session->apiNestedCall) {
        session->apiLastCallEnd = end;
        session->apiCallStart.seconds = 0;
        session->apiCallStart.microseconds = 0;
      } else {
        session->apiNestedCall = 0;
      }
    }
    if ((r->flags & kTimingLines) != 0) {
      TimingLine(result, "Start Time:    ", start);
      TimingLine(result, "Finish Time:   ", end);
      double elapsed = (end.seconds + end.microseconds * 0.000001) -
                       (start.seconds + start.microseconds * 0.000001);
      CallLogPrintf(result, "Elapsed Time:  %f\n", elapsed);
    }
  }
  if ((r->flags & kNoCommandLog) != 0) CallLogPrintf(result, "\n");
  FlushResult(*r);
  StopAfterWriteFailure(session, r);
  if (r->headers != 0) --r->headers;
  EndRecordIfDone(r);
}

namespace qz::session {

void WriteResultRecord(SessionControlBlock *session, const char *callName, int returnCode,
                       const QZStatusList *status) {
  (void)session;
  if (RecorderSink(CallLogChannel::Result) == nullptr) return;
  QZAPIPrintResHeader(callName);
  QZAPIPrintResReturnCode(returnCode);
  QZAPIPrintResQZStatusList(status);
}

int ReportLogWriteFailure(SessionControlBlock *session, QZStatusList *status) {
  if (status == nullptr || __atomic_load_n(&session->apiLogWriteFailed, __ATOMIC_ACQUIRE) == 0 ||
      __atomic_exchange_n(&session->apiLogWriteFailed, 0, __ATOMIC_ACQ_REL) == 0) {
    return 0;
  }
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_CLIENT_LOG_WRITE, "");
}

}  // namespace qz::session

int LogWrapUp(SessionControlBlock *session, int returnCode, QZStatusList *status) {
  if (qz::session::RecordingOn(session)) {
    WriteResultRecord(session, qz::session::RecordedCallName(session), returnCode, status);
    LogCallEndTime();
    ReportLogWriteFailure(session, status);
  }
  return returnCode;
}
