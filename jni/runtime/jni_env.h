/*
 * The bridge's JNI runtime: the virtual machine it was loaded into, the
 * environment of the calling thread (attached on every fetch) and the
 * clearing of pending Java exceptions. Every JNI call of the bridge starts
 * here.
 */
#ifndef QZ_JNI_RUNTIME_JNI_ENV_H
#define QZ_JNI_RUNTIME_JNI_ENV_H

#include <jni.h>

#include <cstddef>

/* Everything the bridge offers its own natives and the wrappers of the
 * dispatcher lives in this namespace; the bridge library exports it (and the
 * JNI entry points) and nothing else. */
#define QZJNI_BEGIN namespace qzjni __attribute__((visibility("default"))) {
#define QZJNI_END }

QZJNI_BEGIN

/* The virtual machine handed to the load entry point (null before). */
extern JavaVM *gJVM;

/* Attaches the calling thread (JNI 1.2) and returns its environment, after
 * describing and clearing any pending Java exception; null without a
 * virtual machine or when the attach fails. */
JNIEnv *GetJNIEnv();
inline JNIEnv *JNU_GetEnv() { return GetJNIEnv(); }
/* The same, leaving a pending exception alone. */
JNIEnv *GetJNIEnvNoExceptionCleanUp();

/* Clears a pending exception (describing it first when asked); true when
 * there was one. Inside a native call, a described java.lang.Error (a
 * stack or heap that ran out) fails the call: it becomes the thread's
 * conversion fault (variant.h), which the call reports. An exception
 * cleared undescribed is one the caller expected. */
bool ClearJNIException(JNIEnv *env, bool describe);
/* The same for a call whose every exception fails the native call (the
 * type manager's: a conversion that threw converted nothing). */
bool ClearFailingJNIException(JNIEnv *env);
bool CheckAndClearJNIException(bool describe);
inline bool ReportJNIException() { return CheckAndClearJNIException(true); }

/* The class name of an object ("java.lang.String"; "" when it cannot be
 * read) into `name`; clears what reading it raised. */
void JavaClassName(JNIEnv *env, jobject object, char *name, size_t size);

/* Trace hook of the bridge: does nothing. */
void TRACE(const char *className, const char *functionName, const char *text);

QZJNI_END

#endif
