/*
 * Process-wide state the load of the bridge sets up for every native: the
 * key of the thread-local slot that holds the calling thread's parser
 * context while a parse or print runs, and the mutex record of the load.
 * Written only by JNI_OnLoad and JNI_OnUnLoad.
 */
#ifndef QZ_JNI_RUNTIME_BRIDGE_STATE_H
#define QZ_JNI_RUNTIME_BRIDGE_STATE_H

#include <pthread.h>

#include "jni_env.h"
#include "rx_thread.h"

QZJNI_BEGIN

/* The slot key (valid while gJavaTLSObjectValid). */
extern pthread_key_t gJavaTLSObject;
extern bool gJavaTLSObjectValid;
extern RxMutex gLoadMutex;

/* The load and unload sequences (what JNI_OnLoad and JNI_OnUnLoad run). */
jint LoadBridge(JavaVM *vm);
void UnloadBridge();

/* The decimal point of the environment's locale (LC_ALL, LC_NUMERIC,
 * LANG), read without making that locale the process's: "." when it
 * cannot be read. */
char EnvironmentDecimalPoint();

QZJNI_END

#endif
