/*
 * Variant layouts of field limits: the union QZFieldLimitStruct (selected
 * by the field's data type), its list, and the limit structure of every
 * data type that has limits, with the selection items, the selection query
 * and the currency details.
 */
#ifndef QZ_JNI_RUNTIME_VARIANT_LIMITS_H
#define QZ_JNI_RUNTIME_VARIANT_LIMITS_H

#include "variant_layouts.h"

QZJNI_BEGIN

#define QZ_VARIANT_TYPE(Type)                      \
  jobject toVariant(Ctrl ctrl, const Type &value); \
  void fromVariant(Ctrl ctrl, Type &target, jobject variant);

QZ_VARIANT_TYPE(QZFieldLimitStruct)
QZ_VARIANT_TYPE(QZFieldLimitList)
QZ_VARIANT_TYPE(QZIntegerLimitsStruct)
QZ_VARIANT_TYPE(QZRealLimitsStruct)
QZ_VARIANT_TYPE(QZCharLimitsStruct)
QZ_VARIANT_TYPE(QZDiaryLimitsStruct)
QZ_VARIANT_TYPE(QZEnumLimitsStruct)
QZ_VARIANT_TYPE(QZEnumItemStruct)
QZ_VARIANT_TYPE(QZEnumItemList)
QZ_VARIANT_TYPE(QZEnumQueryStruct)
QZ_VARIANT_TYPE(QZAttachLimitsStruct)
QZ_VARIANT_TYPE(QZTableLimitsStruct)
QZ_VARIANT_TYPE(QZColumnLimitsStruct)
QZ_VARIANT_TYPE(QZDecimalLimitsStruct)
QZ_VARIANT_TYPE(QZViewLimits)
QZ_VARIANT_TYPE(QZDisplayLimits)
QZ_VARIANT_TYPE(QZDateLimitsStruct)
QZ_VARIANT_TYPE(QZCurrencyDetailStruct)
QZ_VARIANT_TYPE(QZCurrencyDetailList)
QZ_VARIANT_TYPE(QZCurrencyLimitsStruct)

#undef QZ_VARIANT_TYPE

QZJNI_END

#endif
