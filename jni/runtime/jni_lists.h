/*
 * Name lists and entry-id lists to and from Java arrays and strings, and
 * the array helpers of the bridge. An entry id travels to Java as one
 * String of its 16-byte id parts joined by "|".
 */
#ifndef QZ_JNI_RUNTIME_JNI_LISTS_H
#define QZ_JNI_RUNTIME_JNI_LISTS_H

#include <cstddef>

#include "jni_env.h"
#include "qzapi.h"

QZJNI_BEGIN

QZNameList *GetQZNameList(jobjectArray strings, QZNameList *list);
jobjectArray QZNameListToJStrings(const QZNameList *list);
jobjectArray QZAccessNameListToJStrings(const QZAccessNameList *list);
jobjectArray QZServerNameListToJStrings(const QZServerNameList *list);

QZEntryIdList *GetQZEntryIdList(jstring text, QZEntryIdList *list);
QZEntryIdListList *GetQZEntryIdListList(jobjectArray strings, QZEntryIdListList *list);
jstring QZEntryIdListToJString(const QZEntryIdList *list);

/* Allocates (zero-filled) or resizes *array to count elements; refuses a
 * count above 2^28 - 1 or a size that overflows. */
bool ResizeArray(void **array, size_t elementSize, size_t count);
/* Keeps in `list` only the names that also occur in `other`, in order;
 * the list, or null when nothing is left. */
QZNameList *FindCommonNames(QZNameList *list, const QZNameList &other);

QZJNI_END

#endif
