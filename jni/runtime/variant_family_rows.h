/*
 * The rows of the layout families (variant_*.def): each .def file lists
 * the types of one family, one row per type, in the family's order. A row
 * names its shape:
 *
 *   QZ_ROW_LIST(Type, items)          a counted list of element variants
 *   QZ_ROW_NUMBERS(Type, items)       a list of 32-bit numbers, also read
 *                                     from a Java int[] in one piece
 *   QZ_ROW_MEMBERS(Type, &Type::m...) a structure, members in variant order
 *   QZ_ROW_NESTED(Type, &Type::m...)  the same for a structure that holds
 *                                     structures of its own type, counted
 *                                     against the nesting bound
 *   QZ_ROW_SPECIAL(Type)              hand-written beside the rows
 *
 * Including this header defines the rows as the types' converters; the
 * family header (variant_layouts_admin.h) and the tests include the same
 * files with rows of their own.
 */
#ifndef QZ_JNI_RUNTIME_VARIANT_FAMILY_ROWS_H
#define QZ_JNI_RUNTIME_VARIANT_FAMILY_ROWS_H

#include "variant_layouts.h"
#include "variant_layouts_admin.h"
#include "variant_limits.h"
#include "variant_lists.h"
#include "variant_rows.h"

#define QZ_ROW_LIST(Type, member) QZ_VARIANT_LIST(Type, member)
#define QZ_ROW_MEMBERS(Type, ...) QZ_VARIANT_MEMBERS(Type, __VA_ARGS__)
#define QZ_ROW_NESTED(Type, ...)                                \
  jobject toVariant(Ctrl ctrl, const Type &value) {             \
    VariantDepth level;                                         \
    return level.TooDeep() ? nullptr : MembersToVariant<Type>(ctrl, value, __VA_ARGS__); \
  }                                                             \
  void fromVariant(Ctrl ctrl, Type &target, jobject variant) {  \
    VariantDepth level;                                         \
    if (!level.TooDeep()) MembersFromVariant<Type>(ctrl, target, variant, __VA_ARGS__); \
  }
#define QZ_ROW_NUMBERS(Type, member)                                                                      \
  jobject toVariant(Ctrl ctrl, const Type &value) { return ListToVariant(ctrl, value.numItems, value.member); } \
  void fromVariant(Ctrl ctrl, Type &target, jobject variant) {                                            \
    NumbersFromVariant(ctrl, variant, target.numItems, target.member, intArrayClass, &JNIEnv::GetIntArrayRegion); \
  }
#define QZ_ROW_SPECIAL(Type)

#endif
