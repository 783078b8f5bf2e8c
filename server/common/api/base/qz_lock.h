/*
 * The library's one lock guard and one once-idiom.
 *
 * Every process-wide lock of the library is a pthread mutex (a critical
 * section, statically initialised or made by OSInitializeCriticalSection);
 * LockGuard holds one for the length of a scope, so no exit path can leave
 * it taken. One-time set-up runs through CallOnce with a OnceFlag.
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

using OnceFlag = std::once_flag;

/* Runs `setUp` exactly once per flag, whichever thread comes first; the
 * others wait until it has finished. */
template <class SetUp>
void CallOnce(OnceFlag &flag, SetUp &&setUp) {
  std::call_once(flag, std::forward<SetUp>(setUp));
}

}  // namespace qz

#endif
