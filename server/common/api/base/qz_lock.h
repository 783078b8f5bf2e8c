/*
 * The library's lock guards and one once-idiom.
 *
 * Every process-wide lock of the library is a pthread mutex (a critical
 * section, statically initialised or made by OSInitializeCriticalSection)
 * or, where many readers meet few writers, a pthread read-write lock;
 * LockGuard, ReadLockGuard and WriteLockGuard hold one for the length of a
 * scope, so no exit path can leave it taken. One-time set-up runs through
 * CallOnce with a OnceFlag.
 */
#ifndef QZ_BASE_QZ_LOCK_H
#define QZ_BASE_QZ_LOCK_H

#include <pthread.h>

#include <mutex>
#include <utility>

namespace qz {

class LockGuard {
 public:
  explicit LockGuard(pthread_mutex_t *lock) : lock_(lock) { pthread_mutex_lock(lock_); }
  ~LockGuard() { pthread_mutex_unlock(lock_); }
  LockGuard(const LockGuard &) = delete;
  LockGuard &operator=(const LockGuard &) = delete;

 private:
  pthread_mutex_t *lock_;
};

/* A read-write lock held for reading, or for writing, for a scope. */
class ReadLockGuard {
 public:
  explicit ReadLockGuard(pthread_rwlock_t *lock) : lock_(lock) { pthread_rwlock_rdlock(lock_); }
  ~ReadLockGuard() { pthread_rwlock_unlock(lock_); }
  ReadLockGuard(const ReadLockGuard &) = delete;
  ReadLockGuard &operator=(const ReadLockGuard &) = delete;

 private:
  pthread_rwlock_t *lock_;
};

class WriteLockGuard {
 public:
  explicit WriteLockGuard(pthread_rwlock_t *lock) : lock_(lock) { pthread_rwlock_wrlock(lock_); }
  ~WriteLockGuard() { pthread_rwlock_unlock(lock_); }
  WriteLockGuard(const WriteLockGuard &) = delete;
  WriteLockGuard &operator=(const WriteLockGuard &) = delete;

 private:
  pthread_rwlock_t *lock_;
};

using OnceFlag = std::once_flag;

/* Runs `setUp` exactly once per flag, whichever thread comes first; the
 * others wait until it has finished. */
template <class SetUp>
void CallOnce(OnceFlag &flag, SetUp &&setUp) {
  std::call_once(flag, std::forward<SetUp>(setUp));
}

}  // namespace qz

#endif
