/*
 * The field lists of one parse or print, made from the caller's Field[]
 * through the Field peer and freed with the call.
 */
#ifndef QZ_JNI_NATIVES_JAVA_FIELDS_H
#define QZ_JNI_NATIVES_JAVA_FIELDS_H

#include "jni_env.h"
#include "parser/query_fields.h"

QZJNI_BEGIN

struct QueryFieldLists {
  qz::jni::QZQueryFieldList local{};
  qz::jni::QZQueryFieldList remote{};
  ~QueryFieldLists() {
    qz::jni::FreeQZQueryFieldList(&local, false);
    qz::jni::FreeQZQueryFieldList(&remote, false);
  }
  /* A list, or null when it is empty (the parser then asks the context). */
  const qz::jni::QZQueryFieldList *Local() const { return local.numItems > 0 ? &local : nullptr; }
  const qz::jni::QZQueryFieldList *Remote() const { return remote.numItems > 0 ? &remote : nullptr; }
};

QZJNI_END

#endif
