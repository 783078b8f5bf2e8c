/*
 * The client log of a session (set with QZSetLogging): the workflow trace
 * text that the server returns in a note 8914 of each reply, and the API-time
 * lines written around each remote call. The log stream belongs to the
 * caller; QZOpenClientLogFile opens one safely for callers that want a file
 * by name.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "runtime/client_services.h"
#include "runtime/current_context.h"
#include "runtime/os_wrappers.h"
#include "runtime/regular_file.h"
#include "runtime/status_list.h"
#include "runtime/runtime_context.h"

using qz::runtime::FirstStatusType;

using qz::runtime::CurrentRuntimeContext;

namespace {

constexpr QZULong32 kAnyLogType = QZ_LOG_TYPE_SQL | QZ_LOG_TYPE_FILTER | QZ_LOG_TYPE_API;
constexpr size_t kTimeTextSize = 32;   /* at most 31 characters */
constexpr size_t kApiLineSize = 255;   /* at most 254 characters */

/* Writes `text` and flushes; false when either fails. */
bool WriteAndFlush(FILE *file, const char *text) {
  bool ok = std::fputs(text, file) >= 0;
  if (std::fflush(file) != 0) ok = false;
  if (std::ferror(file)) ok = false;
  return ok;
}

/* The session's logging settings: QZSetLogging changes them while a call
 * of the session runs (it never waits for one), so they are read once, as
 * atomic words. */
struct LogSettings {
  QZULong32 mask;
  QZULong32 options;
  FILE *target;
};

LogSettings SettingsOf(RuntimeSessionContext *session) {
  return {__atomic_load_n(&session->logMask, __ATOMIC_RELAXED),
          __atomic_load_n(&session->logOptions, __ATOMIC_RELAXED),
          __atomic_load_n(&session->logTarget, __ATOMIC_RELAXED)};
}

}  // namespace

int ProcessWorkflowTraceLog(QZControlStruct *control, QZStatusList *status) {
  (void)control;
  if (status == nullptr) return 0;
  RuntimeSessionContext *session = CurrentRuntimeContext();
  if (session == nullptr) return 0;
  const LogSettings log = SettingsOf(session);
  if ((log.mask & kAnyLogType) == 0) return 0;
  const QZStatusStruct *trace = nullptr;
  for (QZULong32 i = 0; i < status->numItems; ++i) {
    const QZStatusStruct &entry = status->statusList[i];
    if (entry.messageType == QZ_MESSAGE_TYPE_NOTE && entry.messageNum == QZ_MSG_WORKFLOW_TRACE) {
      trace = &entry;
      break;
    }
  }
  if (trace == nullptr) return 0;
  int result = 0;
  if ((log.options & QZ_LOG_TO_FILE) != 0 && log.target != nullptr && trace->messageText != nullptr &&
      trace->messageText[0] != '\0') {
    if (!WriteAndFlush(log.target, trace->messageText)) {
      result = QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_CLIENT_LOG_WRITE, nullptr);
    }
  }
  if ((log.options & QZ_LOG_TO_STATUS) == 0) {
    QZRemoveErrorMessage(status, QZ_MESSAGE_TYPE_NOTE, QZ_MSG_WORKFLOW_TRACE);
    if (result != 0) result = FirstStatusType(status);
  }
  return result;
}

int LogApiTime(QZControlStruct *control, const char *text, QZStatusList *status) {
  (void)control;
  RuntimeSessionContext *session = CurrentRuntimeContext();
  if (session == nullptr) return 0;
  const LogSettings log = SettingsOf(session);
  if ((log.mask & kAnyLogType) == 0 || (log.options & QZ_LOG_TO_FILE) == 0 || log.target == nullptr ||
      text == nullptr || text[0] == '\0') {
    return 0;
  }
  StatsTime now;
  OSGetStatsTime(&now);
  struct tm local;
  char timeText[kTimeTextSize] = "";
  if (OSLocalTime(&now.seconds, &local) != nullptr &&
      std::strftime(timeText, sizeof timeText, "%a %b %d %Y %H:%M:%S", &local) == 0) {
    timeText[0] = '\0';
  }
  char line[kApiLineSize];
  std::snprintf(line, sizeof line, "<CLAT> /* %s.%04d */%s\n", timeText,
                static_cast<int>(now.microseconds / 100), text);
  if (WriteAndFlush(log.target, line)) return 0;
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_CLIENT_LOG_WRITE, nullptr);
}

FILE *QZOpenClientLogFile(const char *path, const char *mode) {
  if (path == nullptr || path[0] == '\0') {
    errno = EINVAL;
    return nullptr;
  }
  const bool append = mode != nullptr && mode[0] == 'a';
  /* Non-blocking only for the open itself, so that a FIFO planted at the
   * path cannot hang the caller; refused below as not a regular file. */
  int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : 0),
                S_IRUSR | S_IWUSR);
  fd = qz::KeepRegularFile(fd);
  if (fd < 0) return nullptr;
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || (!append && ftruncate(fd, 0) != 0)) {
    int saved = errno;
    close(fd);
    errno = saved;
    return nullptr;
  }
  FILE *file = fdopen(fd, append ? "a" : "w");
  if (file == nullptr) {
    int saved = errno;
    close(fd);
    errno = saved;
  }
  return file;
}
