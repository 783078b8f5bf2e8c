/*
 * List and byte rules that several layout families share: lists of 32-bit
 * numbers or flags read from an Object[] or from a primitive Java array in
 * one piece, and a byte block whose count travels apart from its bytes.
 */
#ifndef QZ_JNI_RUNTIME_VARIANT_LISTS_H
#define QZ_JNI_RUNTIME_VARIANT_LISTS_H

#include "jni_text.h"
#include "variant.h"

QZJNI_BEGIN

/* A list of 32-bit numbers or flags: Object[] of boxes, or read from a
 * primitive Java array of the given class in one piece. */
template <class E, class JArray, class J>
void NumbersFromVariant(Ctrl ctrl, jobject variant, uint32_t &count, E *&items, jclass primitiveClass,
                        void (JNIEnv::*getRegion)(JArray, jsize, jsize, J *)) {
  if (variant == nullptr || !JQZTypeMgr::IsArray(variant)) {
    return;
  }
  if (!JQZTypeMgr::IsPrimitiveArray(variant)) {
    ListFromVariant(ctrl, variant, count, items);
    return;
  }
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || primitiveClass == nullptr || env->IsInstanceOf(variant, primitiveClass) != JNI_TRUE) {
    return;
  }
  jsize length = env->GetArrayLength(static_cast<jarray>(variant));
  if (ClearJNIException(env, true)) {
    return;
  }
  if (length <= 0) {
    count = 0;
    items = nullptr;
    return;
  }
  size_t bytes;
  J *buffer = nullptr;
  if (!AllocationSize(static_cast<size_t>(length), sizeof(J), &bytes) ||
      (buffer = static_cast<J *>(std::malloc(bytes))) == nullptr) {
    return;
  }
  E *array = static_cast<E *>(std::calloc(static_cast<size_t>(length), sizeof(E)));
  if (array == nullptr) {
    std::free(buffer);
    return;
  }
  (env->*getRegion)(static_cast<JArray>(variant), 0, length, buffer);
  if (ClearJNIException(env, true)) {
    std::free(buffer);
    std::free(array);
    return;
  }
  for (jsize i = 0; i < length; ++i) {
    /* long[] of timestamps: the low 32 bits. */
    array[i] = static_cast<E>(buffer[i]);
  }
  std::free(buffer);
  count = static_cast<uint32_t>(length);
  items = array;
}


/* The count travels apart from its bytes (element countIndex, then the
 * byte array at countIndex + 1): it is kept only as far as the bytes that
 * came with it go, so no reader of the structure runs past the block. */
void CountedBytesFromVariant(Ctrl ctrl, jobject variant, int countIndex, uint32_t &count, unsigned char *&bytes);

QZJNI_END

#endif
