/*
 * The parser's field descriptors from Java Field objects and arrays, and
 * a QualifierInfo as a qualifier, through the peers of the object API.
 */
#ifndef QZ_JNI_NATIVES_JAVA_FIELDS_H
#define QZ_JNI_NATIVES_JAVA_FIELDS_H

#include "jni_env.h"
#include "parser/query_fields.h"
#include "qzapi_qual.h"

QZJNI_BEGIN

/* Owns the field lists of one parse or print and frees them. */
struct QueryFieldLists {
  qz::jni::QZQueryFieldList local{};
  qz::jni::QZQueryFieldList remote{};
  ~QueryFieldLists();
  /* A list, or null when it is empty (the parser then asks the context). */
  const qz::jni::QZQueryFieldList *Local() const { return local.numItems > 0 ? &local : nullptr; }
  const qz::jni::QZQueryFieldList *Remote() const { return remote.numItems > 0 ? &remote : nullptr; }
};

/* A Field[] (null: an empty list) into `out`. */
void QueryFieldsFromJava(jobject fields, qz::jni::QZQueryFieldList *out);
/* A Field into a zero-filled QZQueryField; false when it cannot be read. */
bool QueryFieldFromJava(JNIEnv *env, jobject field, qz::jni::QZQueryField *out);
/* A QualifierInfo into a zero-filled qualifier. */
void QualifierFromJava(jobject qualifierInfo, QZQualifierStruct *out);

QZJNI_END

#endif
