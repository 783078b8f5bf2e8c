/*
 * Calls of eval handlers in the bridge tests: the argument array
 * {method name, user, inputs...} and the text of a result.
 */
#ifndef QZ_TESTS_JNI_EVAL_CASES_H
#define QZ_TESTS_JNI_EVAL_CASES_H

#include <initializer_list>
#include <string>

#include "session_objects.h"

namespace qzjni_test {

class EvalTest : public SessionTest {
 protected:
  jobjectArray Args(const char *method, jobject user, std::initializer_list<jobject> inputs) {
    jclass object = env->FindClass("java/lang/Object");
    jobjectArray args = env->NewObjectArray(static_cast<jsize>(2 + inputs.size()), object, nullptr);
    env->SetObjectArrayElement(args, 0, Str(method));
    env->SetObjectArrayElement(args, 1, user);
    jsize i = 2;
    for (jobject input : inputs) env->SetObjectArrayElement(args, i++, input);
    return args;
  }
  /* Show of a result, its context element (2) as "ctx" or null. */
  std::string ShowResult(jobject result) {
    if (result == nullptr) return "null";
    std::string out = "{";
    for (int i = 0; i < Length(result); ++i) {
      if (i > 0) out += ",";
      jobject e = At(result, i);
      out += i == 2 ? (e == nullptr ? "null" : "ctx") : Show(e);
    }
    return out + "}";
  }
  jobject User(const char *name) {
    jobject user = NewUser();
    SetText(user, "m_user", name);
    return user;
  }
};

}  // namespace qzjni_test

#endif
