/*
 * Counts the local references made and deleted on the calling thread while
 * an instance lives, by swapping the thread's JNI function table for a copy
 * whose reference-making functions count what they return. The virtual
 * machine's own checks (-Xcheck:jni) still run underneath; this JDK's
 * checks do not report local references that pile up, so the tests of
 * large conversions ask this counter instead.
 */
#ifndef QZ_TESTS_JNI_LOCAL_REFS_H
#define QZ_TESTS_JNI_LOCAL_REFS_H

#include <jni.h>

namespace qzjni_test {

class LocalRefCount {
 public:
  explicit LocalRefCount(JNIEnv *env);
  ~LocalRefCount();
  LocalRefCount(const LocalRefCount &) = delete;
  LocalRefCount &operator=(const LocalRefCount &) = delete;

  /* Local references alive now that were made since the count began
   * (references of popped frames are gone). */
  long Live() const;
  /* The most that were alive at once. */
  long Peak() const;

 private:
  JNIEnv *m_env;
  const JNINativeInterface_ *m_saved;
};

}  // namespace qzjni_test

#endif
