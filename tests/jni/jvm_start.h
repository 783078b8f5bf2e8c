/*
 * Making the one Java virtual machine of a program that drives the bridge
 * or the Java library from C++ (the bridge tests and the benchmarks): the
 * class path, the options, an optional message hook, and optionally the
 * bridge loaded with System.load so that JNI_OnLoad runs.
 */
#ifndef QZ_TESTS_JNI_JVM_START_H
#define QZ_TESTS_JNI_JVM_START_H

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace qzjni_test {

struct JvmStart {
  /* The class path, ":"-separated (may be empty). */
  std::string classPath;
  /* Further options of the virtual machine, as written on a java command
   * line. */
  std::vector<std::string> options;
  /* Receives every message of the virtual machine (may be null). */
  jint(JNICALL *hook)(FILE *stream, const char *format, va_list args) = nullptr;
  /* The library loaded with System.load once the machine runs (may be
   * null). */
  const char *bridge = nullptr;
};

/* The environment of the calling thread in a new virtual machine; the
 * program is aborted when none can be made. `bridgeLoaded` (may be null)
 * says whether the bridge's load succeeded. */
JNIEnv *StartJvm(const JvmStart &start, bool *bridgeLoaded);

/* The baseline of the benchmarks: the stand-ins' static native
 * BridgeLoader.empty(Object), bound to a function that does nothing. Returns
 * the class as a global reference and sets `method`; aborts when it cannot
 * be bound. */
jclass BindEmptyNative(JNIEnv *env, jmethodID *method);

/* Splits a "|"-separated option list (as the build passes them). */
std::vector<std::string> SplitJvmOptions(const std::string &list);

}  // namespace qzjni_test

#endif
