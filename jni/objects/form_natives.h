/*
 * The object-style natives of Proxy for forms, fields, character menus and
 * form views. The bridge does not export them (its export list names only
 * the natives a Java virtual machine binds): they are reached from inside
 * the bridge and, in the test build, from the tests.
 *
 * Each takes the environment, the Proxy and the QZServerUser context
 * first; the context's last status receives the call's status list, and a
 * return code of 2 or 3 leaves a QZException pending for the Java caller.
 */
#ifndef QZ_JNI_OBJECTS_FORM_NATIVES_H
#define QZ_JNI_OBJECTS_FORM_NATIVES_H

#include <jni.h>

#define QZ_PROXY_NATIVE(result, name) extern "C" JNIEXPORT result JNICALL Java_com_vexo_qzsys_api_Proxy_##name

/* Form views. */
QZ_PROXY_NATIVE(void, QZCreateView)(JNIEnv *env, jobject proxy, jobject user, jobject view);
QZ_PROXY_NATIVE(void, QZDeleteView)(JNIEnv *env, jobject proxy, jobject user, jstring formName, jlong vuiId);
QZ_PROXY_NATIVE(void, QZGetView)(JNIEnv *env, jobject proxy, jobject user, jobject key, jobject selection,
                                 jobject view);
QZ_PROXY_NATIVE(jintArray, QZGetListView)(JNIEnv *env, jobject proxy, jobject user, jobject criteria);
QZ_PROXY_NATIVE(jobjectArray, QZGetListViewObjects)(JNIEnv *env, jobject proxy, jobject user, jobject criteria,
                                                    jobject selection);
QZ_PROXY_NATIVE(void, QZSetView)(JNIEnv *env, jobject proxy, jobject user, jobject view, jbooleanArray selection);

/* Fields. */
QZ_PROXY_NATIVE(void, QZCreateField)(JNIEnv *env, jobject proxy, jobject user, jobject field);
QZ_PROXY_NATIVE(void, QZDeleteField)(JNIEnv *env, jobject proxy, jobject user, jstring formName, jlong fieldId,
                                     jint deleteOption);
QZ_PROXY_NATIVE(void, QZGetField)(JNIEnv *env, jobject proxy, jobject user, jobject key, jobject selection,
                                  jobject field);
QZ_PROXY_NATIVE(jintArray, QZGetListField)(JNIEnv *env, jobject proxy, jobject user, jobject criteria);
QZ_PROXY_NATIVE(jobjectArray, QZGetMultipleFields)(JNIEnv *env, jobject proxy, jobject user, jobject criteria,
                                                   jbooleanArray selection);
QZ_PROXY_NATIVE(jobjectArray, QZGetListFieldObjects)(JNIEnv *env, jobject proxy, jobject user, jobject criteria,
                                                     jbooleanArray selection);
QZ_PROXY_NATIVE(void, QZSetField)(JNIEnv *env, jobject proxy, jobject user, jobject field, jbooleanArray selection);
QZ_PROXY_NATIVE(void, QZDeleteMultipleFields)(JNIEnv *env, jobject proxy, jobject user, jstring formName,
                                              jlongArray fieldIds, jint deleteOption);

/* Forms. */
QZ_PROXY_NATIVE(void, QZCreateSchema)(JNIEnv *env, jobject proxy, jobject user, jobject schema);
QZ_PROXY_NATIVE(void, QZDeleteSchema)(JNIEnv *env, jobject proxy, jobject user, jstring name, jint deleteOption);
QZ_PROXY_NATIVE(void, QZGetSchema)(JNIEnv *env, jobject proxy, jobject user, jstring name, jobject selection,
                                   jobject schema);
QZ_PROXY_NATIVE(jobjectArray, QZGetListSchema)(JNIEnv *env, jobject proxy, jobject user, jobject criteria);
QZ_PROXY_NATIVE(jobjectArray, QZGetListSchemaWithAlias)(JNIEnv *env, jobject proxy, jobject user, jobject criteria);
QZ_PROXY_NATIVE(jobjectArray, QZGetListSchemaObjects)(JNIEnv *env, jobject proxy, jobject user, jobject criteria,
                                                      jobject selection);
QZ_PROXY_NATIVE(void, QZSetSchema)(JNIEnv *env, jobject proxy, jobject user, jobject schema,
                                   jbooleanArray selection);

/* Character menus. */
QZ_PROXY_NATIVE(void, QZCreateMenu)(JNIEnv *env, jobject proxy, jobject user, jobject menu);
QZ_PROXY_NATIVE(void, QZDeleteMenu)(JNIEnv *env, jobject proxy, jobject user, jstring name, jint deleteOption);
QZ_PROXY_NATIVE(void, QZGetMenu)(JNIEnv *env, jobject proxy, jobject user, jstring name, jobject selection,
                                 jobject menu);
QZ_PROXY_NATIVE(jobjectArray, QZGetListMenu)(JNIEnv *env, jobject proxy, jobject user, jobject criteria);
QZ_PROXY_NATIVE(jobjectArray, QZGetListMenuObjects)(JNIEnv *env, jobject proxy, jobject user, jobject criteria,
                                                    jobject selection);
QZ_PROXY_NATIVE(void, QZSetMenu)(JNIEnv *env, jobject proxy, jobject user, jobject menu, jbooleanArray selection);
QZ_PROXY_NATIVE(jobject, QZExpandMenu)(JNIEnv *env, jobject proxy, jobject user, jobject definition);

#endif
