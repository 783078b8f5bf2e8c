/*
 * Environment fetch and exception clearing. The bridge never detaches a
 * thread: attaching an attached thread only returns its environment.
 */
#include "jni_env.h"

#include <cstdio>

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

bool ClearJNIException(JNIEnv *env, bool describe) {
  if (env == nullptr || !env->ExceptionCheck()) {
    return false;
  }
  if (describe) {
    env->ExceptionDescribe();
  }
  env->ExceptionClear();
  return true;
}

bool CheckAndClearJNIException(bool describe) {
  return ClearJNIException(GetJNIEnvNoExceptionCleanUp(), describe);
}

void TRACE(const char *, const char *, const char *) {}

QZJNI_END
