/*
 * Validators of values, field-value lists and the plain lists that entry
 * calls take (names, sort orders, statistics, entry-list columns, ids).
 *
 * The value validator turns a value of a pointer type that lacks its data
 * into a null value in the caller's structure, and the statistics validator
 * turns the operand of a count into field 0; both release what they
 * replace.
 */
#include <cstring>

#include "structs/rt/validate.h"
#include "structs/rt/validate_operand.h"
#include "base/qz_messages.h"

using namespace qz::validate;

namespace {

enum : QZLong32 {
  kMsgEmptyFieldValueList = 104,
  kMsgStatisticsEmpty = QZ_MSG_STATISTICS_EMPTY,
  kMsgAttachNameTooLong = QZ_MSG_VALUE_NOT_VALID,
  kMsgBadDataType = QZ_MSG_BAD_DATA_TYPE,
  kMsgEmptyNameList = QZ_MSG_EMPTY_NAME_IN_LIST,
  kMsgNameListElement = QZ_MSG_BAD_NAME_IN_LIST,
  kMsgFieldValueFailed = QZ_MSG_FIELD_VALUE_IN_LIST_FAILED,
  kMsgStatisticOperand = QZ_MSG_BAD_STATISTIC_TARGET,
  kMsgBadStatisticOp = QZ_MSG_BAD_STATISTIC,
  kMsgBadSortOrder = 152,
  kMsgBadSortOrderFirst = 153,
  kMsgBadKeyword = QZ_MSG_BAD_KEYWORD_NUMBER,
  kMsgEmptyValueList = 203,
  kMsgBadEntryListField = 214,
};

constexpr QZULong32 kLastDataType = QZ_DATA_TYPE_DISPLAY; /* 43 */
constexpr QZULong32 kLastKeyword = 46;
constexpr QZULong32 kMaxAttachName = 255;
constexpr QZULong32 kEntryListFieldAll = 99;
constexpr QZULong32 kMaxSeparator = 10;

/* A value of a pointer type without its data. */
bool MissingData(const QZValueStruct *value) {
  switch (value->dataType) {
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY: return value->u.charVal == nullptr;
    case QZ_DATA_TYPE_DIARY: return value->u.diaryVal == nullptr;
    case QZ_DATA_TYPE_BYTES: return value->u.byteListVal == nullptr;
    case QZ_DATA_TYPE_DECIMAL: return value->u.decimalVal == nullptr;
    case QZ_DATA_TYPE_ATTACH: return value->u.attachVal == nullptr;
    case QZ_DATA_TYPE_COORDS: return value->u.coordListVal == nullptr;
    case QZ_DATA_TYPE_CURRENCY:
      return value->u.currencyVal == nullptr || value->u.currencyVal->value == nullptr;
    default: return false;
  }
}

bool GoodSortOrder(QZULong32 order) { return order == QZ_SORT_ASCENDING || order == QZ_SORT_DESCENDING; }

}  // namespace

/* ---- values ---- */

int ValidateQZAttachStruct(const QZAttachStruct *attachment) {
  if (attachment == nullptr || IsEmptyText(attachment->name)) return kMsgEmptyName;
  if (TooLong(attachment->name, kMaxAttachName)) return kMsgAttachNameTooLong;
  return 0;
}

int ValidateQZValueStruct(QZValueStruct *value, QZStatusList *status) {
  if (value == nullptr) return 0;
  if (value->dataType > kLastDataType) return AddError(status, kMsgBadDataType);
  QZLong32 message = 0;
  if (value->dataType == QZ_DATA_TYPE_KEYWORD && value->u.keyNum > kLastKeyword) {
    message = kMsgBadKeyword;
  } else if (value->dataType == QZ_DATA_TYPE_ATTACH && value->u.attachVal != nullptr) {
    message = ValidateQZAttachStruct(value->u.attachVal);
  }
  if (MissingData(value)) {
    /* A currency without its amount text still owns its block. */
    if (value->dataType == QZ_DATA_TYPE_CURRENCY && value->u.currencyVal != nullptr) {
      FreeQZCurrencyStruct(value->u.currencyVal, QZ_TRUE);
      value->u.currencyVal = nullptr;
    }
    value->dataType = QZ_DATA_TYPE_NULL;
  }
  return message != 0 ? AddError(status, message) : 0;
}

int ValidateQZValueList(QZValueList *list, QZStatusList *status) {
  int result;
  if (ListHead(list, list == nullptr ? nullptr : list->valueList, kMsgEmptyValueList, status, &result))
    return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    result = ValidateQZValueStruct(&list->valueList[i], status);
    if (result != 0) return result;
  }
  return 0;
}

int ValidateQZFieldValueList(QZFieldValueList *list, QZBoolean allowEmpty, QZStatusList *status) {
  int result;
  if (ListHead(list, list == nullptr ? nullptr : list->fieldValueList,
               allowEmpty ? 0 : kMsgEmptyFieldValueList, status, &result))
    return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    if (ValidateQZValueStruct(&list->fieldValueList[i].value, status) != 0)
      return AddError(status, kMsgFieldValueFailed);
  }
  return 0;
}

int ValidateQZEntryListFieldList(const QZEntryListFieldList *list, QZStatusList *status) {
  int result;
  if (ListHead(list, list == nullptr ? nullptr : list->entryListFieldList, 0, status, &result))
    return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    const QZEntryListFieldStruct &field = list->entryListFieldList[i];
    if (field.fieldId == kEntryListFieldAll) continue;
    if (field.fieldId != 0 && field.columnWidth != 0 && !FixedTooLong(field.separator, kMaxSeparator))
      continue;
    return AddError(status, kMsgBadEntryListField);
  }
  return 0;
}

/* ---- lists of entry calls ---- */

int ValidateQZNameList(const QZNameList *list, QZBoolean allowEmpty, QZStatusList *status) {
  int result;
  if (ListHead(list, list == nullptr ? nullptr : list->nameList, allowEmpty ? 0 : kMsgEmptyNameList,
               status, &result))
    return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    if (FixedName(list->nameList[i], QZ_FALSE, status) != 0)
      return AddError(status, kMsgNameListElement);
  }
  return 0;
}

int ValidateQZSortList(const QZSortList *list, QZStatusList *status) {
  int result;
  if (ListHead(list, list == nullptr ? nullptr : list->sortList, 0, status, &result)) return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    if (!GoodSortOrder(list->sortList[i].sortOrder)) {
      AddError(status, kMsgBadSortOrderFirst);
      return AddError(status, kMsgBadSortOrder);
    }
  }
  return 0;
}

int ValidateQZStatisticsList(QZStatisticsList *list, QZStatusList *status) {
  int result;
  if (ListHead(list, list == nullptr ? nullptr : list->statisticsList, kMsgStatisticsEmpty, status,
               &result))
    return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    QZStatisticsStruct &stat = list->statisticsList[i];
    if (stat.operation == 0 || stat.operation > QZ_STAT_OP_MAXIMUM)
      return AddError(status, kMsgBadStatisticOp);
    if (stat.operation == QZ_STAT_OP_COUNT) {
      /* A count needs no operand: whatever was there is released. */
      ResetToField(&stat.operand, 0);
      continue;
    }
    if (ValidateQZFieldValueOrArithStruct(&stat.operand, status) != 0)
      return AddError(status, kMsgStatisticOperand);
  }
  return 0;
}

template <class L, class E>
static int CountOnly(const L *list, const E *items, QZStatusList *status) {
  if (list != nullptr && CountWithoutArray(list->numItems, items))
    return AddError(status, kMsgCountWithoutArray);
  return 0;
}

int ValidateQZInternalIdList(const QZInternalIdList *list, QZStatusList *status) {
  return CountOnly(list, list == nullptr ? nullptr : list->internalIdList, status);
}

int ValidateQZUnsignedIntList(const QZUnsignedIntList *list, QZStatusList *status) {
  return CountOnly(list, list == nullptr ? nullptr : list->unsignedIntList, status);
}

int ValidateQZContainerTypeList(const QZContainerTypeList *list, QZStatusList *status) {
  return CountOnly(list, list == nullptr ? nullptr : list->containerTypeList, status);
}

int ValidateQZReferenceTypeList(const QZReferenceTypeList *list, QZStatusList *status) {
  return CountOnly(list, list == nullptr ? nullptr : list->referenceTypeList, status);
}
