/*
 * Operating-system wrappers: locks, thread slots, host lookups and the clock,
 * with 32-bit time values and the reentrant forms of the C library.
 */
#include "runtime/os_wrappers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/time.h>

#include <cstring>
#include <ctime>

namespace {

/* The C library's time value of a 32-bit one. */
time_t ToTimeT(QZTimestamp time) { return static_cast<time_t>(time); }

// Shared failure path of OSGMTime and OSLocalTime: a caller that ignores the null result reads a
// zeroed record instead of stale fields. A null `tm` is accepted.
struct tm *ZeroAndFail(struct tm *tm) {
  if (tm != nullptr) std::memset(tm, 0, sizeof *tm);
  return nullptr;
}

}  // namespace

// The range check runs on the 64-bit value before narrowing, so 2147483648 becomes -1 instead of
// wrapping to a negative time, and -5 becomes -1 too.
QZTimestamp FixTime32(QZTimestamp *out, int64_t time) {
  QZTimestamp fixed = (time < -1 || time > INT32_MAX) ? -1 : static_cast<QZTimestamp>(time);
  if (out != nullptr) *out = fixed;
  return fixed;
}

// Null attributes select the default mutex kind, so a thread must not enter a lock it already
// holds.
int OSInitializeCriticalSection(pthread_mutex_t *lock) { return pthread_mutex_init(lock, nullptr); }
int OSEnterCriticalSection(pthread_mutex_t *lock) { return pthread_mutex_lock(lock); }
int OSLeaveCriticalSection(pthread_mutex_t *lock) { return pthread_mutex_unlock(lock); }
int OSDeleteCriticalSection(pthread_mutex_t *lock) { return pthread_mutex_destroy(lock); }

// Without a destructor a value still in the slot when its thread ends is not released; whoever
// stored it must free it.
int OSTLSAlloc(pthread_key_t *key) { return pthread_key_create(key, nullptr); }
void *OSTLSGetValue(pthread_key_t key) { return pthread_getspecific(key); }
int OSTLSSetValue(pthread_key_t key, const void *value) { return pthread_setspecific(key, value); }
int OSTLSFree(pthread_key_t key) { return pthread_key_delete(key); }

// The names and addresses of the result lie in `buffer`, so `host` and `buffer` must both outlive
// its use. A failed lookup leaves `result` null, which is what the caller tests.
struct hostent *OSGetHostByName(const char *name, struct hostent *host, char *buffer, int bufferSize,
                                int *error) {
  int ignored = 0;
  if (error == nullptr) error = &ignored;
  *error = 0;
  if (name == nullptr || host == nullptr || buffer == nullptr || bufferSize <= 0) return nullptr;
  struct hostent *result = nullptr;
  gethostbyname_r(name, host, buffer, static_cast<size_t>(bufferSize), &result, error);
  return result;
}

char *OSGetHostAddrByName(const char *name) {
  if (name == nullptr) return nullptr;
  struct hostent host;
  char buffer[1024];
  int error = 0;
  struct hostent *found = OSGetHostByName(name, &host, buffer, sizeof buffer, &error);
  // The AF_INET check ensures a four-byte address, which is what the copy into `in_addr` below
  // reads.
  if (found == nullptr || found->h_addrtype != AF_INET || found->h_addr_list == nullptr ||
      found->h_addr_list[0] == nullptr) {
    return nullptr;
  }
  struct in_addr address;
  std::memcpy(&address, found->h_addr_list[0], sizeof address);
  // The dotted text does not depend on the local `buffer`, but the next inet_ntoa call in this
  // thread overwrites it, so callers copy it if they keep it.
  return inet_ntoa(address);
}

struct hostent *OSGetHostByAddr(const void *address, int length, int family, struct hostent *host,
                                char *buffer, int bufferSize, int *error) {
  int ignored = 0;
  if (error == nullptr) error = &ignored;
  *error = 0;
  if (address == nullptr || length < 0 || host == nullptr || buffer == nullptr || bufferSize <= 0) {
    return nullptr;
  }
  struct hostent *result = nullptr;
  gethostbyaddr_r(address, static_cast<socklen_t>(length), family, host, buffer,
                  static_cast<size_t>(bufferSize), &result, error);
  return result;
}

// `out` is emptied before anything can fail and the text is built in a local array, so after a
// failure a non-null `out` holds an empty string, not half a date.
char *OSAscTime(const struct tm *tm, char *out) {
  if (out == nullptr) return nullptr;
  out[0] = '\0';
  if (tm == nullptr) return nullptr;
  char text[26];
  if (asctime_r(tm, text) == nullptr) return nullptr;
  std::memcpy(out, text, std::strlen(text) + 1);
  return out;
}

char *OSCTime(const QZTimestamp *time, char *out) {
  if (out == nullptr) return nullptr;
  out[0] = '\0';
  if (time == nullptr) return nullptr;
  time_t t = ToTimeT(*time);
  char text[26];
  if (ctime_r(&t, text) == nullptr) return nullptr;
  std::memcpy(out, text, std::strlen(text) + 1);
  return out;
}

struct tm *OSGMTime(const QZTimestamp *time, struct tm *tm) {
  if (time == nullptr || tm == nullptr) return ZeroAndFail(tm);
  time_t t = ToTimeT(*time);
  if (gmtime_r(&t, tm) == nullptr) return ZeroAndFail(tm);
  return tm;
}

struct tm *OSLocalTime(const QZTimestamp *time, struct tm *tm) {
  if (time == nullptr || tm == nullptr) return ZeroAndFail(tm);
  time_t t = ToTimeT(*time);
  if (localtime_r(&t, tm) == nullptr) return ZeroAndFail(tm);
  return tm;
}

// mktime reads `tm` as local time and normalizes its fields in place. Its failure value -1 passes
// through FixTime32 unchanged.
QZTimestamp OSMkTime(QZTimestamp *out, struct tm *tm) {
  if (tm == nullptr) return FixTime32(out, -1);
  return FixTime32(out, static_cast<int64_t>(mktime(tm)));
}

QZTimestamp OSNow(QZTimestamp *out) { return FixTime32(out, static_cast<int64_t>(time(nullptr))); }

// Both parts come from one clock reading, so they belong to the same instant.
void OSGetStatsTime(StatsTime *stats) {
  if (stats == nullptr) return;
  struct timeval now;
  gettimeofday(&now, nullptr);
  stats->seconds = FixTime32(nullptr, static_cast<int64_t>(now.tv_sec));
  stats->microseconds = static_cast<QZLong32>(now.tv_usec);
}
