/*
 * Conversions of the object wrappers that the peers of this folder use but
 * that live with the wrappers (the Java Value, DisplayInstanceMap,
 * RelationalOperationInfo and QualifierFromFieldInfo objects). The wrappers
 * fill these slots when they are loaded (a load hook, load_hooks.h); an
 * empty slot makes the peer leave that member alone.
 */
#ifndef QZ_JNI_RUNTIME_OBJECT_SERVICES_H
#define QZ_JNI_RUNTIME_OBJECT_SERVICES_H

#include "jni_env.h"
#include "qzapi.h"

QZJNI_BEGIN

struct ObjectServices {
  /* JValue::NewObject: a new Java Value of the value, or null. */
  jobject (*valueNewObject)(const QZValueStruct *value) = nullptr;
  /* JValue::GetValue: the Value (not null) read into the value. */
  void (*valueGetValue)(jobject value, QZValueStruct *out) = nullptr;
  /* JDisplayInstanceList::NewObject, GetCommonProperties, GetDisplayInstances. */
  jobject (*displayInstanceNewObject)(const QZDisplayInstanceList *list) = nullptr;
  void (*displayInstanceGetCommonProperties)(jobject map, QZDisplayInstanceList &list) = nullptr;
  void (*displayInstanceGetDisplayInstances)(jobject map, QZDisplayInstanceList &list) = nullptr;
  /* JRelationalOperationInfo::NewObject, JQualifierFromFieldInfo::NewObject. */
  jobject (*relOpNewObject)(const QZRelOpStruct *operation) = nullptr;
  jobject (*fromFieldNewObject)(QZInternalId fieldId) = nullptr;
};

/* The process's slots (written by load hooks, read-only afterwards). */
ObjectServices &Services();

QZJNI_END

#endif
