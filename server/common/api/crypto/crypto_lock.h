/*
 * Process-wide locks of the transport-security code: runtime critical
 * sections (statically initialised, so no start-up step is needed), taken
 * for the length of a scope with CryptoLockGuard.
 */
#ifndef QZ_CRYPTO_CRYPTO_LOCK_H
#define QZ_CRYPTO_CRYPTO_LOCK_H

#include <pthread.h>

#include "runtime/os_wrappers.h"

class CryptoLockGuard {
 public:
  explicit CryptoLockGuard(pthread_mutex_t *lock) : lock_(lock) { OSEnterCriticalSection(lock_); }
  ~CryptoLockGuard() { OSLeaveCriticalSection(lock_); }
  CryptoLockGuard(const CryptoLockGuard &) = delete;
  CryptoLockGuard &operator=(const CryptoLockGuard &) = delete;

 private:
  pthread_mutex_t *lock_;
};

#endif
