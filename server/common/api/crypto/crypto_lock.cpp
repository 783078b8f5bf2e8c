/*
 * Process-local mutex and local-time wrappers of the transport-security code.
 */
#include "crypto/crypto_lock.h"

#include <cstring>

// Each lock call returns the pthread error number unchanged, 0 on success, and a lock must be
// initialised before it is entered.
int CryptoOSInitializeCriticalSection(CryptoOSCriticalSection *lock) {
  return pthread_mutex_init(&lock->mutex, nullptr);
}

int CryptoOSEnterCriticalSection(CryptoOSCriticalSection *lock) {
  return pthread_mutex_lock(&lock->mutex);
}

int CryptoOSLeaveCriticalSection(CryptoOSCriticalSection *lock) {
  return pthread_mutex_unlock(&lock->mutex);
}

struct tm *CryptoOSLocalTime(const time_t *when, struct tm *out) {
  if (out == nullptr) return nullptr;
  // A null time or failed conversion zeroes the caller's struct, so ignoring the null result reads
  // zeros, not stale fields.
  if (when == nullptr || localtime_r(when, out) == nullptr) {
    std::memset(out, 0, sizeof *out);
    return nullptr;
  }
  return out;
}
