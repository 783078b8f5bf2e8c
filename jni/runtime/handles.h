/*
 * Integer handles for what the bridge must name to Java but never show as
 * an address (files it opened, client sessions): both builds hand Java the
 * same small numbers.
 */
#ifndef QZ_JNI_RUNTIME_HANDLES_H
#define QZ_JNI_RUNTIME_HANDLES_H

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "jni_env.h"

QZJNI_BEGIN

class HandleRegistry {
 public:
  /* The handle of `object`, registering it when it has none (0 for null). */
  int32_t Register(void *object);
  /* The handle `object` has, or 0. */
  int32_t Find(void *object);
  /* The object of a handle, or null. */
  void *Lookup(int32_t handle);
  /* Forgets the handle of `object`; false when it had none. */
  bool Remove(void *object);
  /* Whether `test` holds for a registered object (under the lock). */
  template <class F>
  bool Any(F &&test) {
    std::lock_guard<std::mutex> hold(m_lock);
    for (const auto &entry : m_objects) {
      if (test(entry.second)) {
        return true;
      }
    }
    return false;
  }

 private:
  std::mutex m_lock;
  std::unordered_map<int32_t, void *> m_objects;
  int32_t m_next = 1;
};

/* Files the bridge opened; client sessions of the bridge. */
HandleRegistry &FileHandles();
/* Whether `descriptor` is that of a file the bridge opened and holds open. */
bool IsBridgeFileDescriptor(int descriptor);
HandleRegistry &SessionHandles();

QZJNI_END

#endif
