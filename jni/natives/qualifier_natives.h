/*
 * The qualifier and assignment natives: the three exported natives
 * (Proxy.QZGetQualifier, Proxy.QZGetQualifierString,
 * QZQualifierHelper.parseQualification), which return Java objects and
 * throw QZException on failure, and the five handlers of the eval
 * dispatcher's method table, which take and return variants and never
 * throw.
 */
#ifndef QZ_JNI_NATIVES_QUALIFIER_NATIVES_H
#define QZ_JNI_NATIVES_QUALIFIER_NATIVES_H

#include "jni_env.h"

QZJNI_BEGIN

/* Rows of the eval dispatcher's method table (the wrapper signature):
 * each takes the call's proxy and argument array (element 0 the method
 * name, 1 the QZServerUser or null, then the inputs). */
jobject APIQZGetQualifier(jobject proxy, jobject args);
jobject APIQZGetQualifierString(jobject proxy, jobject args);
jobject APIQZGetAssignment(jobject proxy, jobject args);
jobject APIQZGetAssignmentString(jobject proxy, jobject args);
jobject APIQZGetApplicationRequestedInfo(jobject proxy, jobject args);

QZJNI_END

extern "C" {
JNIEXPORT jobject JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetQualifier(JNIEnv *env, jobject proxy, jobject user,
                                                                       jstring qualification, jobjectArray local,
                                                                       jobjectArray remote, jint mode);
JNIEXPORT jstring JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetQualifierString(JNIEnv *env, jobject proxy,
                                                                             jobject user, jobject qualifier,
                                                                             jobjectArray local, jobjectArray remote,
                                                                             jint option1, jint option2);
JNIEXPORT jobject JNICALL Java_com_vexo_qzsys_api_QZQualifierHelper_parseQualification(JNIEnv *env, jobject helper,
                                                                                       jstring locale,
                                                                                       jstring qualification);
}

#endif
