/*
 * Variant layouts of field limits. Members travel in declaration order;
 * the character and display limits leave their length units (and the
 * character limits their storage option) out, and reading leaves them as
 * they were.
 */
#include "variant_limits.h"
#include "variant_rows.h"

QZJNI_BEGIN

QZ_VARIANT_MEMBERS(QZIntegerLimitsStruct, &QZIntegerLimitsStruct::rangeLow, &QZIntegerLimitsStruct::rangeHigh)
QZ_VARIANT_MEMBERS(QZRealLimitsStruct, &QZRealLimitsStruct::rangeLow, &QZRealLimitsStruct::rangeHigh,
                   &QZRealLimitsStruct::precision)
QZ_VARIANT_MEMBERS(QZCharLimitsStruct, &QZCharLimitsStruct::maxLength, &QZCharLimitsStruct::menuStyle,
                   &QZCharLimitsStruct::qbeMatchOperation, &QZCharLimitsStruct::charMenu,
                   &QZCharLimitsStruct::pattern, &QZCharLimitsStruct::fullTextOptions)
QZ_VARIANT_MEMBERS(QZDiaryLimitsStruct, &QZDiaryLimitsStruct::fullTextOptions)
QZ_VARIANT_MEMBERS(QZEnumItemStruct, &QZEnumItemStruct::itemName, &QZEnumItemStruct::itemNumber)
QZ_VARIANT_LIST(QZEnumItemList, enumItemList)
QZ_VARIANT_MEMBERS(QZEnumQueryStruct, &QZEnumQueryStruct::schema, &QZEnumQueryStruct::server,
                   &QZEnumQueryStruct::qualifier, &QZEnumQueryStruct::nameField, &QZEnumQueryStruct::numberField)
QZ_VARIANT_MEMBERS(QZAttachLimitsStruct, &QZAttachLimitsStruct::maxSize, &QZAttachLimitsStruct::attachType,
                   &QZAttachLimitsStruct::fullTextOptions)
QZ_VARIANT_MEMBERS(QZTableLimitsStruct, &QZTableLimitsStruct::numColumns, &QZTableLimitsStruct::qualifier,
                   &QZTableLimitsStruct::maxRetrieve, &QZTableLimitsStruct::schema, &QZTableLimitsStruct::server,
                   &QZTableLimitsStruct::sampleSchema, &QZTableLimitsStruct::sampleServer)
QZ_VARIANT_MEMBERS(QZColumnLimitsStruct, &QZColumnLimitsStruct::parent, &QZColumnLimitsStruct::dataField,
                   &QZColumnLimitsStruct::dataSource, &QZColumnLimitsStruct::colLength)
QZ_VARIANT_MEMBERS(QZDecimalLimitsStruct, &QZDecimalLimitsStruct::rangeLow, &QZDecimalLimitsStruct::rangeHigh,
                   &QZDecimalLimitsStruct::precision)
QZ_VARIANT_MEMBERS(QZViewLimits, &QZViewLimits::maxLength)
QZ_VARIANT_MEMBERS(QZDisplayLimits, &QZDisplayLimits::maxLength)
QZ_VARIANT_MEMBERS(QZDateLimitsStruct, &QZDateLimitsStruct::minDate, &QZDateLimitsStruct::maxDate)
QZ_VARIANT_MEMBERS(QZCurrencyDetailStruct, &QZCurrencyDetailStruct::currencyCode, &QZCurrencyDetailStruct::precision)
QZ_VARIANT_LIST(QZCurrencyDetailList, currencyDetailList)
QZ_VARIANT_MEMBERS(QZCurrencyLimitsStruct, &QZCurrencyLimitsStruct::rangeLow, &QZCurrencyLimitsStruct::rangeHigh,
                   &QZCurrencyLimitsStruct::precision, &QZCurrencyLimitsStruct::functionalCurrencies,
                   &QZCurrencyLimitsStruct::allowableCurrencies)
QZ_VARIANT_LIST(QZFieldLimitList, fieldLimitList)

/* ---- selection limits: the list style selects the member ---- */

jobject toVariant(Ctrl ctrl, const QZEnumLimitsStruct &value) {
  return UnionToVariant(ctrl, value.listStyle, [&]() -> jobject {
    switch (value.listStyle) {
      case QZ_ENUM_STYLE_REGULAR: return toVariant(ctrl, value.u.regularList);
      case QZ_ENUM_STYLE_CUSTOM: return toVariant(ctrl, value.u.customList);
      case QZ_ENUM_STYLE_QUERY: return toVariant(ctrl, value.u.queryList);
      default: return nullptr;
    }
  });
}

void fromVariant(Ctrl ctrl, QZEnumLimitsStruct &target, jobject variant) {
  UnionFromVariant(ctrl, target.listStyle, variant, [&](jobject e) {
    switch (target.listStyle) {
      case QZ_ENUM_STYLE_REGULAR: fromVariant(ctrl, target.u.regularList, e); break;
      case QZ_ENUM_STYLE_CUSTOM: fromVariant(ctrl, target.u.customList, e); break;
      case QZ_ENUM_STYLE_QUERY: fromVariant(ctrl, target.u.queryList, e); break;
      default: break;
    }
  });
}

/* ---- the field-limit union: the data type selects the member ---- */

namespace {

enum class LimitArm { None, Integer, Real, Char, Diary, Enum, Mask, Decimal, Attach, Currency, Date, Table, Column,
                      View, Display };
constexpr ArmRow<LimitArm> kLimitArms[] = {
    {QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, LimitArm::Integer},
    {QZ_DATA_TYPE_REAL, QZ_DATA_TYPE_REAL, LimitArm::Real},
    {QZ_DATA_TYPE_CHAR, QZ_DATA_TYPE_CHAR, LimitArm::Char},
    {QZ_DATA_TYPE_DIARY, QZ_DATA_TYPE_DIARY, LimitArm::Diary},
    {QZ_DATA_TYPE_ENUM, QZ_DATA_TYPE_ENUM, LimitArm::Enum},
    {QZ_DATA_TYPE_BITMASK, QZ_DATA_TYPE_BITMASK, LimitArm::Mask},
    {QZ_DATA_TYPE_DECIMAL, QZ_DATA_TYPE_DECIMAL, LimitArm::Decimal},
    {QZ_DATA_TYPE_ATTACH, QZ_DATA_TYPE_ATTACH, LimitArm::Attach},
    {QZ_DATA_TYPE_CURRENCY, QZ_DATA_TYPE_CURRENCY, LimitArm::Currency},
    {QZ_DATA_TYPE_DATE, QZ_DATA_TYPE_DATE, LimitArm::Date},
    {QZ_DATA_TYPE_TABLE, QZ_DATA_TYPE_TABLE, LimitArm::Table},
    {QZ_DATA_TYPE_COLUMN, QZ_DATA_TYPE_COLUMN, LimitArm::Column},
    {QZ_DATA_TYPE_VIEW, QZ_DATA_TYPE_VIEW, LimitArm::View},
    {QZ_DATA_TYPE_DISPLAY, QZ_DATA_TYPE_DISPLAY, LimitArm::Display},
};

/* Calls `f` with the member of the union that `dataType` selects; false
 * for a data type without limits. */
template <class Limit, class F>
bool WithLimitMember(Limit &value, uint32_t dataType, F &&f) {
  switch (ArmOf(kLimitArms, dataType, LimitArm::None)) {
    case LimitArm::Integer: f(value.u.intLimits); return true;
    case LimitArm::Real: f(value.u.realLimits); return true;
    case LimitArm::Char: f(value.u.charLimits); return true;
    case LimitArm::Diary: f(value.u.diaryLimits); return true;
    case LimitArm::Enum: f(value.u.enumLimits); return true;
    case LimitArm::Mask: f(value.u.maskLimits); return true;
    case LimitArm::Decimal: f(value.u.decimalLimits); return true;
    case LimitArm::Attach: f(value.u.attachLimits); return true;
    case LimitArm::Currency: f(value.u.currencyLimits); return true;
    case LimitArm::Date: f(value.u.dateLimits); return true;
    case LimitArm::Table: f(value.u.tableLimits); return true;
    case LimitArm::Column: f(value.u.columnLimits); return true;
    case LimitArm::View: f(value.u.viewLimits); return true;
    case LimitArm::Display: f(value.u.displayLimits); return true;
    case LimitArm::None: break;
  }
  return false;
}

}  // namespace

jobject toVariant(Ctrl ctrl, const QZFieldLimitStruct &value) {
  return UnionToVariant(ctrl, value.dataType, [&]() -> jobject {
    jobject member = nullptr;
    WithLimitMember(value, value.dataType, [&](const auto &limits) { member = toVariant(ctrl, limits); });
    return member;
  });
}

void fromVariant(Ctrl ctrl, QZFieldLimitStruct &target, jobject variant) {
  UnionFromVariant(ctrl, target.dataType, variant, [&](jobject e) {
    WithLimitMember(target, target.dataType, [&](auto &limits) { fromVariant(ctrl, limits, e); });
  });
}

QZJNI_END
