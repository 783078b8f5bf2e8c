/*
 * Process-local locks of the transport-security code.
 *
 * A thin wrapper over a POSIX mutex with the calls the provider code uses
 * (create, take, release). It stands in for the runtime's lock wrappers and
 * has the same shape, so the two can be exchanged without touching callers.
 * CryptoOSLockGuard takes a lock for the length of a scope.
 */
#ifndef QZ_CRYPTO_CRYPTO_LOCK_H
#define QZ_CRYPTO_CRYPTO_LOCK_H

#include <pthread.h>
#include <time.h>

struct CryptoOSCriticalSection {
  pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
};

int CryptoOSInitializeCriticalSection(CryptoOSCriticalSection *lock);
int CryptoOSEnterCriticalSection(CryptoOSCriticalSection *lock);
int CryptoOSLeaveCriticalSection(CryptoOSCriticalSection *lock);
/* localtime_r; clears `out` and answers null when the conversion fails. */
struct tm *CryptoOSLocalTime(const time_t *when, struct tm *out);

class CryptoOSLockGuard {
 public:
  explicit CryptoOSLockGuard(CryptoOSCriticalSection *lock) : lock_(lock) {
    CryptoOSEnterCriticalSection(lock_);
  }
  ~CryptoOSLockGuard() { CryptoOSLeaveCriticalSection(lock_); }
  CryptoOSLockGuard(const CryptoOSLockGuard &) = delete;
  CryptoOSLockGuard &operator=(const CryptoOSLockGuard &) = delete;

 private:
  CryptoOSCriticalSection *lock_;
};

#endif
