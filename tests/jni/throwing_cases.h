/*
 * QualifierInfo trees whose conversion to a variant throws in the type
 * manager: one node that holds itself, two that hold each other, and a
 * chain of 100,000 NOTs (deeper than the Java stack takes).
 */
#ifndef QZ_TESTS_JNI_THROWING_CASES_H
#define QZ_TESTS_JNI_THROWING_CASES_H

#include "jvm_env.h"

namespace qzjni_test {

/* shape 0: an AND holding itself on both sides; 1: two NOTs holding each
 * other; 2: the chain. A local reference. */
inline jobject ThrowingQualifier(JNIEnv *env, int shape) {
  jclass cls = env->FindClass("com/vexo/qzsys/api/QualifierInfo");
  jmethodID make = env->GetMethodID(
      cls, "<init>", "(ILcom/vexo/qzsys/api/QualifierInfo;Lcom/vexo/qzsys/api/QualifierInfo;)V");
  jmethodID setLeft = env->GetMethodID(cls, "setLeftOperand", "(Lcom/vexo/qzsys/api/QualifierInfo;)V");
  jmethodID setRight = env->GetMethodID(cls, "setRightOperand", "(Lcom/vexo/qzsys/api/QualifierInfo;)V");
  auto set = [&](jmethodID setter, jobject on, jobject operand) {
    env->CallVoidMethod(on, setter, operand);
    Checked(env, 0);
  };
  jobject top = nullptr;
  if (shape == 0) {
    top = env->NewObject(cls, make, 1, nullptr, nullptr);
    set(setLeft, top, top);
    set(setRight, top, top);
  } else if (shape == 1) {
    top = env->NewObject(cls, make, 3, nullptr, nullptr);
    jobject other = env->NewObject(cls, make, 3, top, nullptr);
    set(setLeft, top, other);
    env->DeleteLocalRef(other);
  } else {
    top = env->NewObject(cls, make, 3, nullptr, nullptr);
    jobject below = env->NewLocalRef(top);
    for (int i = 0; i < 100000; ++i) {
      jobject next = env->NewObject(cls, make, 3, nullptr, nullptr);
      set(setLeft, below, next);
      env->DeleteLocalRef(below);
      below = next;
    }
    env->DeleteLocalRef(below);
  }
  env->DeleteLocalRef(cls);
  return top;
}

}  // namespace qzjni_test

#endif
