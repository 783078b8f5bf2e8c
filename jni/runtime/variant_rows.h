/*
 * Row macros of the variant layouts: a list type is a row naming its item
 * array; a structure is a row naming its members in variant order. Each row
 * defines the type's toVariant and fromVariant pair (declared in
 * variant_layouts.h or a family header beside it).
 */
#ifndef QZ_JNI_RUNTIME_VARIANT_ROWS_H
#define QZ_JNI_RUNTIME_VARIANT_ROWS_H

#include "variant.h"

#define QZ_VARIANT_LIST(Type, member)                                                         \
  jobject toVariant(Ctrl ctrl, const Type &value) { return ListToVariant(ctrl, value.numItems, value.member); } \
  void fromVariant(Ctrl ctrl, Type &target, jobject variant) {                                \
    ListFromVariant(ctrl, variant, target.numItems, target.member);                          \
  }

#define QZ_VARIANT_MEMBERS(Type, ...)                                                \
  jobject toVariant(Ctrl ctrl, const Type &value) {                                  \
    return MembersToVariant<Type>(ctrl, value, __VA_ARGS__);                         \
  }                                                                                  \
  void fromVariant(Ctrl ctrl, Type &target, jobject variant) {                       \
    MembersFromVariant<Type>(ctrl, target, variant, __VA_ARGS__);                    \
  }

#endif
