/*
 * The variant layouts of the API types: values and everything a value or a
 * qualification is made of (variant_values.cpp, variant_qualifier.cpp), the
 * control record, status lists, entries, field values, sort lists and form
 * indexes (variant_entries.cpp). Each type has one toVariant and one
 * fromVariant overload; the shapes follow the general rules of variant.h.
 */
#ifndef QZ_JNI_RUNTIME_VARIANT_LAYOUTS_H
#define QZ_JNI_RUNTIME_VARIANT_LAYOUTS_H

#include "variant.h"

QZJNI_BEGIN

#define QZ_VARIANT_TYPE(Type)                      \
  jobject toVariant(Ctrl ctrl, const Type &value); \
  void fromVariant(Ctrl ctrl, Type &target, jobject variant);

/* Values, qualifiers and simple lists. */
QZ_VARIANT_TYPE(QZEntryIdList)
QZ_VARIANT_TYPE(QZInternalIdList)
QZ_VARIANT_TYPE(QZInternalIdListList)
QZ_VARIANT_TYPE(QZLocaleList)
QZ_VARIANT_TYPE(QZNameList)
QZ_VARIANT_TYPE(QZAccessNameList)
QZ_VARIANT_TYPE(QZPasswordList)
QZ_VARIANT_TYPE(QZServerNameList)
QZ_VARIANT_TYPE(QZTextStringList)
QZ_VARIANT_TYPE(QZTimestampList)
QZ_VARIANT_TYPE(QZUnsignedIntList)
QZ_VARIANT_TYPE(QZBooleanList)
QZ_VARIANT_TYPE(QZBooleanListList)
QZ_VARIANT_TYPE(QZByteList)
QZ_VARIANT_TYPE(QZCoordStruct)
QZ_VARIANT_TYPE(QZCoordList)
QZ_VARIANT_TYPE(QZBufStruct)
QZ_VARIANT_TYPE(QZLocStruct)
QZ_VARIANT_TYPE(QZAttachStruct)
QZ_VARIANT_TYPE(QZFuncCurrencyStruct)
QZ_VARIANT_TYPE(QZFuncCurrencyList)
QZ_VARIANT_TYPE(QZCurrencyStruct)
QZ_VARIANT_TYPE(QZCurrencyList)
QZ_VARIANT_TYPE(QZValueStruct)
QZ_VARIANT_TYPE(QZValueList)
QZ_VARIANT_TYPE(QZValueListList)
QZ_VARIANT_TYPE(QZStatHistoryValue)
QZ_VARIANT_TYPE(QZCurrencyPartStruct)
QZ_VARIANT_TYPE(QZQueryValueStruct)
QZ_VARIANT_TYPE(QZFieldValueOrArithStruct)
QZ_VARIANT_TYPE(QZArithOpStruct)
QZ_VARIANT_TYPE(QZRelOpStruct)
QZ_VARIANT_TYPE(QZAndOrStruct)
QZ_VARIANT_TYPE(QZQualifierStruct)
QZ_VARIANT_TYPE(QZQualifierList)

/* Control record, status, entries and form indexes. */
QZ_VARIANT_TYPE(QZLocalizationInfo)
QZ_VARIANT_TYPE(QZControlStruct)
QZ_VARIANT_TYPE(QZStatusStruct)
QZ_VARIANT_TYPE(QZStatusList)
QZ_VARIANT_TYPE(QZMessageStruct)
QZ_VARIANT_TYPE(QZEntryListFieldStruct)
QZ_VARIANT_TYPE(QZEntryListFieldList)
QZ_VARIANT_TYPE(QZEntryListFieldListList)
QZ_VARIANT_TYPE(QZEntryListStruct)
QZ_VARIANT_TYPE(QZEntryListList)
QZ_VARIANT_TYPE(QZEntryIdListList)
QZ_VARIANT_TYPE(QZFieldValueStruct)
QZ_VARIANT_TYPE(QZFieldValueList)
QZ_VARIANT_TYPE(QZFieldValueListList)
QZ_VARIANT_TYPE(QZEntryListFieldValueStruct)
QZ_VARIANT_TYPE(QZEntryListFieldValueList)
QZ_VARIANT_TYPE(QZSortStruct)
QZ_VARIANT_TYPE(QZSortList)
QZ_VARIANT_TYPE(QZSortListList)
QZ_VARIANT_TYPE(QZStatisticsResultStruct)
QZ_VARIANT_TYPE(QZStatisticsResultList)
QZ_VARIANT_TYPE(QZIndexStruct)
QZ_VARIANT_TYPE(QZIndexList)
QZ_VARIANT_TYPE(QZIndexListList)

#undef QZ_VARIANT_TYPE

/* The pointer forms of the pointer members of values, qualifiers and
 * lists: null or the structure's variant; read into the structure a
 * pointer already points to (reference form) or into a new zero-filled one
 * (pointer-to-pointer form). The family headers use the same macro. */
#define QZ_VARIANT_POINTER(Type)                                                        \
  inline jobject toVariant(Ctrl ctrl, Type *const &value) { return PointerToVariant(ctrl, value); } \
  inline void fromVariant(Ctrl ctrl, Type *&target, jobject variant) { PointerFromVariant(ctrl, target, variant); } \
  inline void fromVariant(Ctrl ctrl, Type **target, jobject variant) {                 \
    if (target != nullptr) PointerFromVariant(ctrl, *target, variant);                  \
  }
QZ_VARIANT_POINTER(QZNameList)
QZ_VARIANT_POINTER(QZByteList)
QZ_VARIANT_POINTER(QZAttachStruct)
QZ_VARIANT_POINTER(QZCurrencyStruct)
QZ_VARIANT_POINTER(QZCoordList)
QZ_VARIANT_POINTER(QZFieldValueList)
QZ_VARIANT_POINTER(QZQualifierStruct)
QZ_VARIANT_POINTER(QZArithOpStruct)
QZ_VARIANT_POINTER(QZCurrencyPartStruct)
QZ_VARIANT_POINTER(QZQueryValueStruct)
QZ_VARIANT_POINTER(QZRelOpStruct)

QZJNI_END

#endif
