/*
 * Trace hooks of the bridge. None of them writes anything: they are the
 * places where a build with tracing would report what crossed the bridge
 * (TRACE, jni_env.h, is the fourth). A trace sink, when one is set, is
 * handed every text of logString; without one the hooks do no work at all.
 */
#ifndef QZ_JNI_RUNTIME_TRACE_HOOKS_H
#define QZ_JNI_RUNTIME_TRACE_HOOKS_H

#include "jni_env.h"
#include "qzapi.h"

QZJNI_BEGIN

using TraceSink = void (*)(const char *text);
/* The sink of logString's texts, or null (the start) for none. */
void SetTraceSink(TraceSink sink);

void logString(const char *text);
void TraceControlStruct(const QZControlStruct *control);
/* Encodes the qualifier as text on a client session of its own and hands
 * "Encoded Qualifier Text: " and the text to logString; with no trace sink
 * set, neither the session nor the encoding happens. */
void logQualStruct(QZQualifierStruct *qualifier);

QZJNI_END

#endif
