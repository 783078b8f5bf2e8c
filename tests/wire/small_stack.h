/*
 * Runs a function on a thread with a small stack (the 256 KB of a Java
 * thread), for the tests of hostile nesting.
 */
#ifndef QZ_TESTS_WIRE_SMALL_STACK_H
#define QZ_TESTS_WIRE_SMALL_STACK_H

#include <pthread.h>

#include <functional>

namespace subtest {

inline bool OnSmallStack(const std::function<void()> &fn, size_t bytes = 256 * 1024) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t t;
  auto call = [](void *p) -> void * {
    (*static_cast<const std::function<void()> *>(p))();
    return nullptr;
  };
  bool ok = pthread_create(&t, &attr, call, const_cast<std::function<void()> *>(&fn)) == 0;
  pthread_attr_destroy(&attr);
  if (ok) pthread_join(t, nullptr);
  return ok;
}

}  // namespace subtest

#endif
