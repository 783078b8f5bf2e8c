/*
 * Java Field objects and arrays as the parser's field descriptors, and a
 * QualifierInfo as a qualifier (java_fields.h), through the members the
 * peers resolved at load.
 */
#include "java_fields.h"

#include <cstdlib>
#include <cstring>

#include "hand_peers.h"
#include "jni_text.h"
#include "peer_table.h"
#include "type_mgr.h"
#include "variant_limits.h"

QZJNI_BEGIN

namespace {

/* The id of a hand-written peer's method, or null. */
jmethodID FieldMethod(const char *name) {
  HandPeerClass *field = FindHandPeerClass("JField");
  if (field == nullptr) return nullptr;
  for (int i = 0; i < field->count; ++i) {
    if (std::strcmp(field->members[i].name, name) == 0) return field->members[i].methodId;
  }
  return nullptr;
}

/* The id of ObjectBase's m_name, or null. */
jfieldID NameField() {
  JPeerClass *base = FindPeerClass("JObjectBase");
  if (base == nullptr) return nullptr;
  for (int i = 0; i < base->count; ++i) {
    if (base->members[i].kind == kJField && std::strcmp(base->members[i].name, "m_name") == 0) {
      return base->members[i].fieldId;
    }
  }
  return nullptr;
}

jint IntOf(JNIEnv *env, jobject object, jmethodID method) {
  if (method == nullptr) return 0;
  jint value = env->CallIntMethod(object, method);
  return ClearJNIException(env, true) ? 0 : value;
}

/* A Java object's variant (null user) read into `target`. */
template <class T>
void ReadThroughVariant(jobject object, T &target) {
  if (object == nullptr) return;
  jobject variant = JQZTypeMgr::ObjectToVariant(object);
  fromVariant(Ctrl(), target, variant);
  JNIEnv *env = GetJNIEnv();
  if (variant != nullptr && env != nullptr) env->DeleteLocalRef(variant);
}

}  // namespace

QueryFieldLists::~QueryFieldLists() {
  qz::jni::FreeQZQueryFieldList(&local, false);
  qz::jni::FreeQZQueryFieldList(&remote, false);
}

bool QueryFieldFromJava(JNIEnv *env, jobject field, qz::jni::QZQueryField *out) {
  if (env == nullptr || field == nullptr || out == nullptr) return false;
  out->fieldId = static_cast<QZULong32>(IntOf(env, field, FieldMethod("getFieldID")));
  jfieldID nameId = NameField();
  if (nameId != nullptr) {
    jobject name = env->GetObjectField(field, nameId);
    if (!ClearJNIException(env, true) && name != nullptr) {
      jStringToChars(static_cast<jstring>(name), out->fieldName, static_cast<int>(sizeof out->fieldName));
      env->DeleteLocalRef(name);
    }
  }
  out->dataType = static_cast<QZULong32>(IntOf(env, field, FieldMethod("getDataType")));
  jmethodID limitMethod = FieldMethod("getFieldLimit");
  if (limitMethod != nullptr) {
    jobject limit = env->CallObjectMethod(field, limitMethod);
    if (ClearJNIException(env, true)) limit = nullptr;
    ReadThroughVariant(limit, out->limits);
    if (limit != nullptr) env->DeleteLocalRef(limit);
  }
  return true;
}

void QueryFieldsFromJava(jobject fields, qz::jni::QZQueryFieldList *out) {
  std::memset(out, 0, sizeof *out);
  JNIEnv *env = GetJNIEnv();
  if (fields == nullptr || env == nullptr) return;
  int count = JQZTypeMgr::GetArrayLength(fields);
  if (count <= 0) return;
  auto *items = static_cast<qz::jni::QZQueryField *>(std::calloc(static_cast<size_t>(count), sizeof(qz::jni::QZQueryField)));
  if (items == nullptr) return;
  out->numItems = static_cast<QZULong32>(count);
  out->fieldList = items;
  /* The first null element ends the list's filled part. */
  for (int i = 0; i < count; ++i) {
    jobject field = JQZTypeMgr::GetAt(fields, i);
    if (field == nullptr) break;
    QueryFieldFromJava(env, field, &items[i]);
    env->DeleteLocalRef(field);
  }
}

void QualifierFromJava(jobject qualifierInfo, QZQualifierStruct *out) {
  std::memset(out, 0, sizeof *out);
  ReadThroughVariant(qualifierInfo, *out);
}

QZJNI_END
