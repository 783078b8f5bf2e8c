/*
 * Round trips of the variant tests: a C value's variant must read as the
 * golden text, and the golden variant read back must give the same variant
 * again.
 */
#ifndef QZ_TESTS_JNI_VARIANT_CASES_H
#define QZ_TESTS_JNI_VARIANT_CASES_H

#include <cstdlib>
#include <cstring>
#include <string>

#include "jvm_env.h"
#include "variant_layouts.h"

namespace qzjni_test {

inline char *Dup(const char *text) { return text == nullptr ? nullptr : strdup(text); }

template <class T>
T *New() {
  return static_cast<T *>(std::calloc(1, sizeof(T)));
}

class VariantTest : public JniTest {
 protected:
  /* Both directions: value -> golden, golden -> value -> golden. */
  template <class T>
  void RoundTrip(const T &value, const std::string &golden, void (*release)(T *, QZBoolean)) {
    EXPECT_EQ(ShowAndDrop(qzjni::toVariant(nullptr, value)), golden);
    T back;
    std::memset(&back, 0, sizeof back);
    jobject variant = Parse(golden);
    qzjni::fromVariant(nullptr, back, variant);
    if (variant != nullptr) {
      env->DeleteLocalRef(variant);
    }
    EXPECT_EQ(ShowAndDrop(qzjni::toVariant(nullptr, back)), golden);
    release(&back, QZ_FALSE);
  }
  /* Reads `golden` into a zero-filled T (the caller releases it). */
  template <class T>
  void Read(const std::string &golden, T &target) {
    std::memset(&target, 0, sizeof target);
    jobject variant = Parse(golden);
    qzjni::fromVariant(nullptr, target, variant);
    if (variant != nullptr) {
      env->DeleteLocalRef(variant);
    }
  }
};

}  // namespace qzjni_test

#endif
