/*
 * Runs a piece of a test on a thread whose stack is as small as a Java
 * thread's (256 KB), so that code which recurses along deep trees fails
 * there instead of passing on the main thread's 8 MB.
 */
#ifndef QZ_TESTS_SMALL_STACK_H
#define QZ_TESTS_SMALL_STACK_H

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace qztest {

constexpr std::size_t kSmallStack = 256 * 1024;

/* Runs `body` on a new thread with a stack of `stackSize` bytes and waits
 * for it; false when the thread could not be started. */
inline bool RunOnSmallStack(const std::function<void()> &body, std::size_t stackSize = kSmallStack) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  bool ok = pthread_attr_setstacksize(&attr, stackSize) == 0;
  pthread_t thread;
  auto run = [](void *arg) -> void * {
    (*static_cast<const std::function<void()> *>(arg))();
    return nullptr;
  };
  ok = ok && pthread_create(&thread, &attr, run, const_cast<std::function<void()> *>(&body)) == 0;
  pthread_attr_destroy(&attr);
  if (ok) pthread_join(thread, nullptr);
  return ok;
}

}  // namespace qztest

#endif
