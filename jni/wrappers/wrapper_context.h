/*
 * What the frame takes from and gives back to the Java side besides the
 * parameters: the control record from the QZServerUser context and the
 * proxy's session, the context's cache id and operation time after the
 * call, and the session written into the proxy.
 */
#ifndef QZ_JNI_WRAPPERS_WRAPPER_CONTEXT_H
#define QZ_JNI_WRAPPERS_WRAPPER_CONTEXT_H

#include "jni_env.h"
#include "qzapi.h"

QZJNI_BEGIN

/* Zeroes the control record and fills it from the context (not null) and
 * the proxy's session. */
void MakeControl(QZControlStruct *control, jobject proxy, jobject context);
/* Cache id and operation time of the control record into the context. */
void UpdateContext(jobject context, const QZControlStruct *control);
/* The control record's session into the proxy (0 for none). */
void UpdateSession(jobject proxy, const QZControlStruct *control);
/* The session the proxy names (null for none or one the bridge does not
 * know). */
void *ProxySession(jobject proxy);

QZJNI_END

#endif
