/*
 * Trace file of the built-in encryption provider: opened once, each message
 * stamped with the local time, appended and flushed as a whole.
 */
#include "crypto/crypto_trace.h"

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

#include "crypto/crypto_lock.h"
#include "runtime/regular_file.h"

namespace {

struct TraceState {
  FILE *file = nullptr;
  bool tried = false;
  int level = 0;
};

pthread_mutex_t gTraceLock = PTHREAD_MUTEX_INITIALIZER;
TraceState gTrace;
/* The level in force, readable without the lock: -1 until the environment
 * has been looked at, then 0 (no trace file) or the file's level. */
std::atomic<int> gPublishedLevel{-1};

/* False when a message of `mask` can be dropped without taking the lock. */
bool MaybeWanted(int mask) {
  int level = gPublishedLevel.load(std::memory_order_acquire);
  return level < 0 || (mask & level) != 0;
}

const char kSeparator[] = "---------------------------------------------------------";  // 57

/* Opens the trace file without following symbolic links or blocking on a
 * FIFO, and writes only to a regular file of our own that nobody else may
 * read. A file this call creates is owner-only from the start; an existing
 * file is never changed in mode: one open to others gets no trace. Called
 * with the lock held. */
void OpenTraceFile() {
  gTrace.tried = true;
  /* A set-user-id or set-group-id program never lets its caller name a file
   * for it to write. */
  const char *path = secure_getenv("QZCRYPTOTRACE");
  if (path == nullptr || *path == '\0') return;
  const char *levelText = secure_getenv("QZCRYPTOTRACELEVEL");
  int level = 3;
  if (levelText != nullptr && *levelText != '\0') {
    level = static_cast<int>(std::strtol(levelText, nullptr, 10)) | 0x13;
  }
  const int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = open(path, flags | O_CREAT | O_EXCL, 0600);
  if (fd < 0 && errno == EEXIST) fd = open(path, flags);
  fd = qz::KeepRegularFile(fd, {false, true, -1});
  if (fd < 0) return;
  /* A regular file never blocks: writes go on as ordinary blocking ones. */
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE *file = fdopen(fd, "a");
  if (file == nullptr) {
    close(fd);
    return;
  }
  gTrace.file = file;
  gTrace.level = level;
}

/* True when a message of `mask` goes to the file; opens it on first use.
 * Called with the lock held. */
bool Wanted(int mask) {
  if (!gTrace.tried) {
    OpenTraceFile();
    if (gTrace.file != nullptr && (gTrace.level & kTraceOpen) != 0) {
      std::fprintf(gTrace.file, "Trace file Opened TraceLevel(%d)\n%s\n", gTrace.level, kSeparator);
      std::fflush(gTrace.file);
    }
    gPublishedLevel.store(gTrace.file != nullptr ? gTrace.level : 0, std::memory_order_release);
  }
  return gTrace.file != nullptr && (mask & gTrace.level) != 0;
}

void WriteStamp() {
  time_t now = std::time(nullptr);
  struct tm local;
  char stamp[64] = "";
  if (localtime_r(&now, &local) != nullptr) {
    std::strftime(stamp, sizeof stamp, "%a %b %d %Y %H:%M:%S", &local);
  }
  std::fprintf(gTrace.file, "%s ", stamp);
}

void VLog(int mask, const char *format, va_list args) {
  if (!MaybeWanted(mask)) return;
  CryptoLockGuard guard(&gTraceLock);
  if (!Wanted(mask)) return;
  WriteStamp();
  std::vfprintf(gTrace.file, format, args);
  std::fflush(gTrace.file);
}

}  // namespace

void STAT_CryptoLog(int mask, const char *format, ...) {
  va_list args;
  va_start(args, format);
  VLog(mask, format, args);
  va_end(args);
}

void CryptoLog(int mask, const char *format, ...) {
  va_list args;
  va_start(args, format);
  VLog(mask, format, args);
  va_end(args);
}

void STAT_BinOut(const unsigned char *bytes, uint32_t length, const char *label, int mask) {
  if (!MaybeWanted(mask)) return;
  CryptoLockGuard guard(&gTraceLock);
  if (!Wanted(mask)) return;
  FILE *f = gTrace.file;
  std::fprintf(f, "%s ", label != nullptr ? label : "");
  if (bytes == nullptr || length == 0) {
    std::fputs("<-- Zero Length -->\n", f);
    std::fflush(f);
    return;
  }
  if (length > 80) std::fputc('\n', f);
  std::fputc('[', f);
  uint32_t shown = 0;
  uint32_t breaks = 0;
  for (uint32_t i = 0; i < length; ++i) {
    unsigned char c = bytes[i];
    char out;
    switch (c) {
      case 0: out = '_'; break;
      case '\n': out = 'N'; break;
      case '\r': out = 'R'; break;
      case 7: out = 'B'; break;
      default: out = static_cast<char>(c); break;
    }
    std::fputc(out, f);
    if (++shown == 82) {
      std::fputc('\n', f);
      shown = 0;
      ++breaks;
    }
  }
  std::fputs("]\n", f);
  if (breaks > 1) std::fprintf(f, "%s\n", kSeparator);
  std::fflush(f);
}

namespace qz::crypto {

int CryptoTraceLevel() {
  CryptoLockGuard guard(&gTraceLock);
  return gTrace.file != nullptr ? gTrace.level : 0;
}

void ResetCryptoTrace() {
  CryptoLockGuard guard(&gTraceLock);
  if (gTrace.file != nullptr) std::fclose(gTrace.file);
  gTrace = TraceState();
  gPublishedLevel.store(-1, std::memory_order_release);
}

}  // namespace qz::crypto
