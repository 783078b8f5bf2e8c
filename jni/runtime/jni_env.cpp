/*
 * Environment fetch and exception clearing. The bridge never detaches a
 * thread: attaching an attached thread only returns its environment.
 */
#include "jni_env.h"

#include <cstdio>
#include <initializer_list>

#include "jni_text.h"
#include "variant.h"

QZJNI_BEGIN

JavaVM *gJVM = nullptr;

JNIEnv *GetJNIEnvNoExceptionCleanUp() {
  if (gJVM == nullptr) {
    return nullptr;
  }
  JavaVMAttachArgs args;
  args.version = JNI_VERSION_1_2;
  args.name = nullptr;
  args.group = nullptr;
  JNIEnv *env = nullptr;
  if (gJVM->AttachCurrentThread(reinterpret_cast<void **>(&env), &args) != JNI_OK || env == nullptr) {
    std::printf("\n\n not JNI_OK ..cant get the right env.. GetEnv");
    std::fflush(stdout);
    return nullptr;
  }
  return env;
}

JNIEnv *GetJNIEnv() {
  JNIEnv *env = GetJNIEnvNoExceptionCleanUp();
  if (env != nullptr) {
    ClearJNIException(env, true);
  }
  return env;
}

void JavaClassName(JNIEnv *env, jobject object, char *name, size_t size) {
  name[0] = '\0';
  if (env == nullptr || object == nullptr) {
    return;
  }
  jclass cls = env->GetObjectClass(object);
  jclass classClass = cls != nullptr ? env->GetObjectClass(cls) : nullptr;
  jmethodID getName =
      classClass != nullptr ? env->GetMethodID(classClass, "getName", "()Ljava/lang/String;") : nullptr;
  auto text = getName != nullptr ? static_cast<jstring>(env->CallObjectMethod(cls, getName)) : nullptr;
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    text = nullptr;
  }
  /* Through the bridge's own encoder: the machine's GetStringUTFChars
   * gives modified UTF-8, whose supplementary characters are no UTF-8. */
  if (text != nullptr && size > 0) {
    jStringToChars(text, name, static_cast<int>(size < 0x7fffffff ? size : 0x7fffffff));
  }
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
  }
  for (jobject local : {static_cast<jobject>(text), static_cast<jobject>(classClass), static_cast<jobject>(cls)}) {
    if (local != nullptr) {
      env->DeleteLocalRef(local);
    }
  }
}

namespace {

/* Whether the throwable is a java.lang.Error (the machine could not go
 * on: its stack or heap ran out, a class is broken). Before the load has
 * resolved the class, it is looked up. */
bool IsError(JNIEnv *env, jthrowable thrown) {
  if (errorClass != nullptr) {
    return env->IsInstanceOf(thrown, errorClass) == JNI_TRUE;
  }
  jclass error = env->FindClass("java/lang/Error");
  if (error == nullptr) {
    env->ExceptionClear();
    return false;
  }
  bool is = env->IsInstanceOf(thrown, error) == JNI_TRUE;
  env->DeleteLocalRef(error);
  return is;
}

/* The class name of the throwable; with no heap left to read it, the name
 * of the Error that ran out. */
void ThrownClassName(JNIEnv *env, jthrowable thrown, char *name, size_t size) {
  JavaClassName(env, thrown, name, size);
  if (name[0] != '\0') {
    return;
  }
  const struct {
    jclass cls;
    const char *name;
  } kErrors[] = {{outOfMemoryErrorClass, "java.lang.OutOfMemoryError"},
                 {stackOverflowErrorClass, "java.lang.StackOverflowError"}};
  for (const auto &error : kErrors) {
    if (error.cls != nullptr && env->IsInstanceOf(thrown, error.cls) == JNI_TRUE) {
      std::snprintf(name, size, "%s", error.name);
      return;
    }
  }
}

/* Clears a pending exception; inside a native call, one that `fails`
 * accepts fails the call (the thread's conversion fault, with the
 * exception's class as its text). */
bool Clear(JNIEnv *env, bool describe, bool anyFails) {
  if (env == nullptr || !env->ExceptionCheck()) {
    return false;
  }
  jthrowable thrown = InVariantCall() && (describe || anyFails) ? env->ExceptionOccurred() : nullptr;
  if (describe) {
    env->ExceptionDescribe();
  }
  env->ExceptionClear();
  if (thrown != nullptr) {
    if (anyFails || IsError(env, thrown)) {
      char name[256];
      ThrownClassName(env, thrown, name, sizeof name);
      RecordVariantFault(kVariantJavaException, name);
    }
    env->DeleteLocalRef(thrown);
  }
  return true;
}

}  // namespace

bool ClearJNIException(JNIEnv *env, bool describe) { return Clear(env, describe, false); }

bool ClearFailingJNIException(JNIEnv *env) { return Clear(env, true, true); }

bool CheckAndClearJNIException(bool describe) {
  return ClearJNIException(GetJNIEnvNoExceptionCleanUp(), describe);
}

void TRACE(const char *, const char *, const char *) {}

QZJNI_END
