/*
 * Deep copies of field definitions and what they hold: field limits of every
 * kind (with selection lists, currency limits and table qualifiers), display
 * instances, complete field definitions and view (VUI) definitions.
 *
 * Same convention as the other copies: source taken byte for byte, owned
 * members emptied, then copied one by one; a failure releases what was built
 * and is returned.
 */
#include "qzapi_defs.h"
#include "structs/struct_util.h"

using qz::CopyList;
using qz::CopyPlainList;
using qz::Zero;

namespace {

/* Empties the owned members of a selection or bit-mask limit copied byte for
 * byte from its source. */
void DetachEnumLimits(QZEnumLimitsStruct *limits) {
  switch (limits->listStyle) {
    case QZ_ENUM_STYLE_REGULAR:
      Zero(&limits->u.regularList);
      break;
    case QZ_ENUM_STYLE_CUSTOM:
      Zero(&limits->u.customList);
      break;
    case QZ_ENUM_STYLE_QUERY:
      Zero(&limits->u.queryList.qualifier);
      break;
    default:
      break;
  }
}

int CopyEnumLimits(QZEnumLimitsStruct *dst, const QZEnumLimitsStruct *src) {
  switch (src->listStyle) {
    case QZ_ENUM_STYLE_REGULAR:
      return CopyQZNameList(&dst->u.regularList, &src->u.regularList);
    case QZ_ENUM_STYLE_CUSTOM:
      return CopyQZEnumItemList(&dst->u.customList, &src->u.customList);
    case QZ_ENUM_STYLE_QUERY:
      return CopyQZQualifierStruct(&dst->u.queryList.qualifier, &src->u.queryList.qualifier);
    default:
      return 0;
  }
}

}  // namespace

/* ---- limits ---- */

int CopyQZEnumItemList(QZEnumItemList *destination, const QZEnumItemList *source) {
  return CopyPlainList(destination, source, &QZEnumItemList::enumItemList, false);
}

int CopyQZCurrencyDetailList(QZCurrencyDetailList *destination, const QZCurrencyDetailList *source) {
  return CopyPlainList(destination, source, &QZCurrencyDetailList::currencyDetailList, true);
}

int CopyQZCurrencyLimitsStruct(QZCurrencyLimitsStruct *destination,
                               const QZCurrencyLimitsStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  destination->precision = source->precision;
  int rc = qz::CopyText(destination->rangeLow, source->rangeLow);
  if (rc == 0) rc = qz::CopyText(destination->rangeHigh, source->rangeHigh);
  if (rc == 0) rc = CopyQZCurrencyDetailList(&destination->functionalCurrencies, &source->functionalCurrencies);
  if (rc == 0) rc = CopyQZCurrencyDetailList(&destination->allowableCurrencies, &source->allowableCurrencies);
  if (rc != 0) FreeQZCurrencyLimitsStruct(destination, 0);
  return rc;
}

int CopyQZFieldLimitStruct(QZFieldLimitStruct *destination, const QZFieldLimitStruct *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  QZFieldLimitStruct *dst = destination;
  const QZFieldLimitStruct *src = source;
  int rc = 0;
  switch (src->dataType) {
    case QZ_DATA_TYPE_CHAR:
      dst->u.charLimits.pattern = nullptr;
      rc = qz::CopyText(dst->u.charLimits.pattern, src->u.charLimits.pattern);
      break;
    case QZ_DATA_TYPE_ENUM:
      DetachEnumLimits(&dst->u.enumLimits);
      rc = CopyEnumLimits(&dst->u.enumLimits, &src->u.enumLimits);
      break;
    case QZ_DATA_TYPE_BITMASK:
      DetachEnumLimits(&dst->u.maskLimits);
      rc = CopyEnumLimits(&dst->u.maskLimits, &src->u.maskLimits);
      break;
    case QZ_DATA_TYPE_DECIMAL:
      dst->u.decimalLimits.rangeLow = nullptr;
      dst->u.decimalLimits.rangeHigh = nullptr;
      rc = qz::CopyText(dst->u.decimalLimits.rangeLow, src->u.decimalLimits.rangeLow);
      if (rc == 0) rc = qz::CopyText(dst->u.decimalLimits.rangeHigh, src->u.decimalLimits.rangeHigh);
      break;
    case QZ_DATA_TYPE_CURRENCY:
      rc = CopyQZCurrencyLimitsStruct(&dst->u.currencyLimits, &src->u.currencyLimits);
      break;
    case QZ_DATA_TYPE_TABLE:
      Zero(&dst->u.tableLimits.qualifier);
      rc = CopyQZQualifierStruct(&dst->u.tableLimits.qualifier, &src->u.tableLimits.qualifier);
      break;
    default:
      break;
  }
  if (rc != 0) FreeQZFieldLimitStruct(destination, 0);
  return rc;
}

/* ---- display instances ---- */

int CopyQZDisplayInstanceStruct(QZDisplayInstanceStruct *destination,
                                const QZDisplayInstanceStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  destination->vui = source->vui;
  return CopyQZPropList(&destination->props, &source->props);
}

/* The common properties are copied also when the list has no per-view
 * instance: they are the field's display properties in every view. */
int CopyQZDisplayInstanceList(QZDisplayInstanceList *destination,
                              const QZDisplayInstanceList *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  int rc = CopyQZPropList(&destination->commonProps, &source->commonProps);
  if (rc == 0) {
    rc = qz::CopyArray(destination->numItems, destination->dInstanceList, source->numItems,
                       source->dInstanceList, CopyQZDisplayInstanceStruct,
                       FreeQZDisplayInstanceStruct);
  }
  if (rc != 0) FreeQZDisplayInstanceList(destination, 0);
  return rc;
}

/* ---- field and view definitions ---- */

int CopyQZFieldInfoStruct(QZFieldInfoStruct *destination, const QZFieldInfoStruct *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  Zero(&destination->defaultVal);
  Zero(&destination->permissions);
  Zero(&destination->limit);
  Zero(&destination->dInstanceList);
  destination->helpText = nullptr;
  destination->changeDiary = nullptr;
  int rc = CopyQZValueStruct(&destination->defaultVal, &source->defaultVal);
  if (rc == 0) rc = CopyQZPermissionList(&destination->permissions, &source->permissions);
  if (rc == 0) rc = CopyQZFieldLimitStruct(&destination->limit, &source->limit);
  if (rc == 0) rc = CopyQZDisplayInstanceList(&destination->dInstanceList, &source->dInstanceList);
  if (rc == 0) rc = qz::CopyText(destination->helpText, source->helpText);
  if (rc == 0) rc = qz::CopyText(destination->changeDiary, source->changeDiary);
  if (rc != 0) FreeQZFieldInfoStruct(destination, 0);
  return rc;
}

/* A field's copy writes its whole element before anything can fail, so the
 * array of a long list (a form's thousands of fields) is not zeroed first. */
int CopyQZFieldInfoList(QZFieldInfoList *destination, const QZFieldInfoList *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  Zero(destination);
  return qz::CopyArray(destination->numItems, destination->fieldInfoList, source->numItems,
                       source->fieldInfoList, CopyQZFieldInfoStruct, FreeQZFieldInfoStruct, 0,
                       false);
}

int CopyQZVuiInfoStruct(QZVuiInfoStruct *destination, const QZVuiInfoStruct *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  Zero(&destination->dPropList);
  destination->helpText = nullptr;
  destination->changeDiary = nullptr;
  int rc = CopyQZPropList(&destination->dPropList, &source->dPropList);
  if (rc == 0) rc = qz::CopyText(destination->helpText, source->helpText);
  if (rc == 0) rc = qz::CopyText(destination->changeDiary, source->changeDiary);
  if (rc != 0) FreeQZVuiInfoStruct(destination, 0);
  return rc;
}

int CopyQZVuiInfoList(QZVuiInfoList *destination, const QZVuiInfoList *source) {
  return CopyList(destination, source, &QZVuiInfoList::vuiInfoList, CopyQZVuiInfoStruct,
                  FreeQZVuiInfoStruct);
}
