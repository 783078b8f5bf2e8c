/*
 * The Java collections the workflow peers exchange where the Java class
 * declares a java.util.List (or an ObjectPropertyMap, a List of PropInfo)
 * instead of an array: form names, group ids, object properties and the
 * action lists; and the get natives the per-name fetchers call.
 */
#ifndef QZ_JNI_OBJECTS_WORKFLOW_ITEMS_H
#define QZ_JNI_OBJECTS_WORKFLOW_ITEMS_H

#include "peer_objects.h"

QZJNI_BEGIN

/* Strings of an array or List into 255-byte names (cut to 254); the list
 * is left empty for null or an empty collection. */
void ItemsToNames(JNIEnv *env, jobject items, QZNameList *names);
/* Integers of a List or Integer[] (or the ints of an int[]) into an id
 * list; empty for null. */
void ItemsToIds(JNIEnv *env, jobject items, QZInternalIdList *ids);
/* A new java.util.List of Integer of the ids (empty for a null list);
 * null when it cannot be made. */
jobject IdsToItems(JNIEnv *env, const QZInternalIdList *ids);
/* A new ObjectPropertyMap of the properties' PropInfo objects (null for a
 * null list or when the class is missing), and back. */
jobject PropItemsToJava(JNIEnv *env, const QZPropList *props);
void PropItemsFromJava(JNIEnv *env, jobject items, QZPropList *props);

/* The action lists of the workflow objects: active links carry a List of
 * their action objects, filters and escalations a FilterAction[]. */
jobject ActiveLinkActionsToJava(const QZActiveLinkActionList *actions);
void ActiveLinkActionsFromJava(jobject items, QZActiveLinkActionList *actions);
jobject FilterActionsToJava(const QZFilterActionList *actions);
void FilterActionsFromJava(jobject items, QZFilterActionList *actions);

/* The references of a container (ReferenceBase[]), converted by the
 * reference peers once they are wired in; until then they travel as null
 * and read as empty. */
jobject ReferencesToJava(const QZReferenceList *references);
void ReferencesFromJava(jobject items, QZReferenceList *references);

QZJNI_END

/* The get natives of the workflow objects and support files, which the
 * per-name fetchers of the peers call for each element. */
extern "C" {
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetActiveLink(JNIEnv *env, jobject proxy, jobject user, jstring name,
                                                                     jobject criteria, jobject target);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetFilter(JNIEnv *env, jobject proxy, jobject user, jstring name,
                                               jobject criteria, jobject target);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetEscalation(JNIEnv *env, jobject proxy, jobject user, jstring name,
                                                                     jobject criteria, jobject target);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetSupportFile(JNIEnv *env, jobject proxy, jobject user, jobject key,
                                                    jobject criteria, jobject target);
}

#endif
