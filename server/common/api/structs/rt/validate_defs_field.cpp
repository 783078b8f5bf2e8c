/*
 * Validators of field definitions: property and display-instance lists,
 * permissions, enumeration items, field limits and default values, and the
 * per-field lists of the calls that create or change several fields at once.
 *
 * A character limit without a pattern gets a new empty pattern text, which
 * the caller releases with the limit.
 */
#include <cstring>

#include "base/qz_alloc.h"
#include "structs/rt/validate.h"
#include "base/qz_messages.h"

using namespace qz::validate;

namespace {

// Checks the parts of field definitions and returns 0, a warning or a failure, with the reasons
// added to the status list. Single-field validators do the real work; the pointer-list validators
// call them per entry and use index i to find the matching data type and field id in parallel
// lists. Loops that test Failed go on after a warning and stop at the first failure. A limit is
// checked by switching on its own data type, and only afterwards compared with the type the caller
// expects. Character limits may be changed by the check, so they cannot be passed as constant
// data.
enum : QZLong32 {
  kMsgPermissionsEmpty = QZ_MSG_LIST_EMPTY,
  kMsgBadDefault = QZ_MSG_FIELD_TYPE_NO_DEFAULT,
  kMsgEmptyEnumItems = QZ_MSG_EMPTY_NAME_IN_LIST,
  kMsgEnumItem = QZ_MSG_BAD_NAME_IN_LIST,
  kMsgBadColumnSource = QZ_MSG_OPTION_OUT_OF_RANGE,
  kMsgBadPermission = QZ_MSG_BAD_PERMISSION_LIST,
  kMsgBadPermissionFirst = QZ_MSG_BAD_PERMISSION_VALUE,
  kMsgBadLimit = 129,
  kMsgNoMemory = QZ_MSG_NO_MEMORY,
  kMsgDefaultType = QZ_MSG_DEFAULT_TYPE_MISMATCH,
  kMsgLimitType = 167,
  kMsgDefaultTooLong = QZ_MSG_DEFAULT_TOO_LONG,
  kMsgEmptyProps = QZ_MSG_EMPTY_DISPLAY_LIST,
  kMsgDuplicateView = QZ_MSG_DUPLICATE_VIEW,
  kMsgBadListStyle = QZ_MSG_LIMIT_NOT_CONVERTIBLE,
};

constexpr QZULong32 kMaxPattern = 255;
constexpr QZULong32 kMaxMaxRetrieve = 9999;
constexpr QZULong32 kMaxColumnLength = 255;
constexpr QZULong32 kLastColumnSource = 4;
constexpr QZULong32 kAttachTypeDefault = 1;
// Compared with strlen, so multibyte text reaches the limit with fewer characters: 128 characters
// of two bytes make 256 bytes and are refused.
constexpr size_t kMaxDefaultText = 255; /* bytes */

/* A limit member out of range: the entry names the member. */
int BadLimit(QZStatusList *status, const char *member) { return AddError(status, kMsgBadLimit, member); }

// Serves both enumeration and bitmask limits, which use the same structure. The list style selects
// the union member to read, so it must be set correctly before the call; an unknown style is an
// error because no member could be chosen.
int CheckEnumLimits(QZEnumLimitsStruct &limits, QZStatusList *status) {
  switch (limits.listStyle) {
    case QZ_ENUM_STYLE_REGULAR:
      // QZ_FALSE refuses an empty list here and in the custom style: a field of this kind needs at
      // least one value to choose from.
      return ValidateQZNameList(&limits.u.regularList, QZ_FALSE, status);
    case QZ_ENUM_STYLE_CUSTOM:
      return ValidateQZEnumItemList(&limits.u.customList, QZ_FALSE, status);
    case QZ_ENUM_STYLE_QUERY: {
      QZEnumQueryStruct &query = limits.u.queryList;
      int result = FixedName(query.schema, QZ_FALSE, status);
      // Schema, server and qualifier are checked in turn, and a warning from one does not keep the
      // next from being checked.
      if (Failed(result)) return result;
      result = FixedServerName(query.server, QZ_FALSE, status);
      if (Failed(result)) return result;
      return ValidateQZQualifierStruct(&query.qualifier, QZ_TRUE, status);
    }
    default:
      return AddError(status, kMsgBadListStyle);
  }
}

int CheckCharLimits(QZCharLimitsStruct &limits, QZStatusList *status) {
  // Menu style and match operation start at 1, so a structure left zeroed is refused here, whereas
  // 0 is in range for the option members below.
  if (limits.menuStyle < 1 || limits.menuStyle > 2) return BadLimit(status, "menuStyle");
  if (limits.qbeMatchOperation < 1 || limits.qbeMatchOperation > 3) return BadLimit(status, "qbeMatchOperation");
  if (limits.fullTextOptions > 3) return BadLimit(status, "fullTextOptions");
  if (FixedTooLong(limits.charMenu, kMaxName)) return BadLimit(status, "charMenu");
  if (limits.lengthUnits > 1) return BadLimit(status, "lengthUnits");
  if (limits.storageOptionForCLOB > 3) return BadLimit(status, "storageOptionForCLOB");
  // Reached only after the members above have passed, so a limit refused by them is not given a
  // new pattern. Later code can then read the pattern without a null test, unless the allocation
  // failed and the limit was refused.
  if (limits.pattern == nullptr) {
    limits.pattern = qz::Strdup("");
    if (limits.pattern == nullptr) return AddError(status, kMsgNoMemory);
  }
  if (TooLong(limits.pattern, kMaxPattern)) return BadLimit(status, "pattern");
  return 0;
}

int CheckTableLimits(QZTableLimitsStruct &limits, QZStatusList *status) {
  int result = FixedName(limits.schema, QZ_FALSE, status);
  if (Failed(result)) return result;
  result = FixedServerName(limits.server, QZ_FALSE, status);
  if (Failed(result)) return result;
  result = ValidateQZQualifierStruct(&limits.qualifier, QZ_TRUE, status);
  if (Failed(result)) return result;
  // Values from 0 to 9999 pass; 10000 is refused.
  if (limits.maxRetrieve > kMaxMaxRetrieve) return BadLimit(status, "maxRetrieve");
  // The sample schema and server are checked with QZ_TRUE, where the real ones above use QZ_FALSE,
  // so the samples may be left out.
  result = FixedName(limits.sampleSchema, QZ_TRUE, status);
  if (Failed(result)) return result;
  return FixedServerName(limits.sampleServer, QZ_TRUE, status);
}

/* Range texts of decimal and currency limits. */
int CheckRangeTexts(const char *low, const char *high, QZLong32 precision, QZStatusList *status) {
  // The bounds arrive as texts and are tested for presence only. Precision must be 0 or more,
  // unlike that of real limits, where -1 passes too.
  if (IsEmptyText(low)) return BadLimit(status, "rangeLow");
  if (IsEmptyText(high)) return BadLimit(status, "rangeHigh");
  return precision < 0 ? BadLimit(status, "precision") : 0;
}

/* Element i of an optional list of numbers; `fallback` when absent. */
template <class L, class E>
E ElementOr(const L *list, E *const L::*items, QZULong32 i, E fallback) {
  // A parallel list may be missing or shorter than the list being checked. With two elements, i =
  // 1 reads the second and i = 2 yields the fallback, so no read goes past the array.
  if (list == nullptr || list->*items == nullptr || i >= list->numItems) return fallback;
  return (list->*items)[i];
}

bool HasTypes(const QZUnsignedIntList *dataTypes) {
  // The count is not looked at: a list with an array but numItems 0 counts as typed, and ElementOr
  // then returns the fallback for every index.
  return dataTypes != nullptr && dataTypes->unsignedIntList != nullptr;
}

}  // namespace

int ValidateQZPropList(QZPropList *list, QZBoolean allowEmpty, QZStatusList *status) {
  int result;
  // The third argument is the message for an empty list, or 0 where an empty list is acceptable.
  // The pointer is tested inline because the array argument is evaluated before ListHead can see
  // that the list is null.
  if (ListHead(list, list == nullptr ? nullptr : list->propList, allowEmpty ? 0 : kMsgEmptyProps, status,
               &result))
    return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    result = ValidateQZValueStruct(&list->propList[i].value, status);
    if (Failed(result)) return result;
  }
  return 0;
}

int ValidateQZDisplayInstanceList(QZDisplayInstanceList *list, QZBoolean allowEmpty, QZStatusList *status) {
  if (list != nullptr) {
    // The common properties are checked ahead of the list head, because ListHead may end the
    // method for a list without instances and they would then go unchecked.
    int result = ValidateQZPropList(&list->commonProps, QZ_TRUE, status);
    if (Failed(result)) return result;
  }
  int result;
  if (ListHead(list, list == nullptr ? nullptr : list->dInstanceList, allowEmpty ? 0 : kMsgEmptyProps,
               status, &result))
    return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    result = ValidateQZPropList(&list->dInstanceList[i].props, QZ_TRUE, status);
    if (Failed(result)) return result;
  }
  // Compares each instance with those before it, so a pair is tested once. With views 10, 20, 10
  // the repeat is found at i = 2, j = 0. The cost grows with the square of the count.
  for (QZULong32 i = 1; i < list->numItems; ++i) {
    for (QZULong32 j = 0; j < i; ++j) {
      if (list->dInstanceList[i].vui == list->dInstanceList[j].vui)
        return AddError(status, kMsgDuplicateView);
    }
  }
  return 0;
}

int ValidateQZPermissionList(const QZPermissionList *list, QZBoolean allowEmpty, QZStatusList *status) {
  // An empty list where one is required yields a warning rather than an error, so callers that
  // test Failed carry on. This test comes first, which leaves only non-empty lists for the count
  // check.
  if (EmptyList(list)) return allowEmpty ? 0
                    : QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, kMsgPermissionsEmpty,
                                        "permission list");
  if (CountWithoutArray(list->numItems, list->permissionList)) return AddError(status, kMsgCountWithoutArray);
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    // QZ_PERMISSION_CHANGE is the highest value accepted. A higher one adds two entries, the first
    // for the value and the second for the list, and the second gives the result.
    if (list->permissionList[i].permissions > QZ_PERMISSION_CHANGE) {
      AddError(status, kMsgBadPermissionFirst);
      return AddError(status, kMsgBadPermission);
    }
  }
  return 0;
}

int ValidateQZEnumItemList(const QZEnumItemList *list, QZBoolean allowEmpty, QZStatusList *status) {
  int result;
  if (ListHead(list, list == nullptr ? nullptr : list->enumItemList, allowEmpty ? 0 : kMsgEmptyEnumItems,
               status, &result))
    return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    // Any nonzero result from FixedName counts here, not just a failure, and the list's own
    // message is added after it.
    if (FixedName(list->enumItemList[i].itemName, QZ_FALSE, status) != 0)
      return AddError(status, kMsgEnumItem);
  }
  return 0;
}

int ValidateQZFieldLimitStruct(QZFieldLimitStruct *limit, QZStatusList *status) {
  // A missing limit means there is nothing to restrict, so it passes.
  if (limit == nullptr) return 0;
  switch (limit->dataType) {
    case QZ_DATA_TYPE_NULL:
    case QZ_DATA_TYPE_TIME:
    case QZ_DATA_TYPE_TIMEOFDAY:
    case QZ_DATA_TYPE_VIEW:
      return 0;
    case QZ_DATA_TYPE_INTEGER:
      // Equal bounds are valid: 5 to 5 passes and allows one value, 6 to 5 is refused.
      return limit->u.intLimits.rangeLow > limit->u.intLimits.rangeHigh ? BadLimit(status, "rangeLow") : 0;
    case QZ_DATA_TYPE_REAL: {
      const QZRealLimitsStruct &real = limit->u.realLimits;
      if (real.rangeLow > real.rangeHigh) return BadLimit(status, "rangeLow");
      // A precision of -1 is accepted, so the first value refused is -2.
      return real.precision < -1 ? BadLimit(status, "precision") : 0;
    }
    case QZ_DATA_TYPE_CHAR:
      return CheckCharLimits(limit->u.charLimits, status);
    case QZ_DATA_TYPE_DIARY:
      return limit->u.diaryLimits.fullTextOptions > 1 ? BadLimit(status, "fullTextOptions") : 0;
    case QZ_DATA_TYPE_ENUM:
      return CheckEnumLimits(limit->u.enumLimits, status);
    case QZ_DATA_TYPE_BITMASK:
      return CheckEnumLimits(limit->u.maskLimits, status);
    case QZ_DATA_TYPE_DECIMAL: {
      const QZDecimalLimitsStruct &d = limit->u.decimalLimits;
      return CheckRangeTexts(d.rangeLow, d.rangeHigh, d.precision, status);
    }
    case QZ_DATA_TYPE_CURRENCY: {
      const QZCurrencyLimitsStruct &c = limit->u.currencyLimits;
      return CheckRangeTexts(c.rangeLow, c.rangeHigh, c.precision, status);
    }
    case QZ_DATA_TYPE_ATTACH: {
      const QZAttachLimitsStruct &a = limit->u.attachLimits;
      // Refuses sizes with the top bit set. The largest accepted is 0x7fffffff, which still fits a
      // signed 32-bit number.
      if (a.maxSize >= 0x80000000u) return BadLimit(status, "maxSize");
      if (a.attachType != kAttachTypeDefault) return BadLimit(status, "attachType");
      return a.fullTextOptions > 1 ? BadLimit(status, "fullTextOptions") : 0;
    }
    case QZ_DATA_TYPE_DATE:
      return limit->u.dateLimits.minDate > limit->u.dateLimits.maxDate ? BadLimit(status, "minDate") : 0;
    case QZ_DATA_TYPE_TABLE:
      return CheckTableLimits(limit->u.tableLimits, status);
    case QZ_DATA_TYPE_COLUMN: {
      const QZColumnLimitsStruct &col = limit->u.columnLimits;
      if (col.colLength > kMaxColumnLength) return BadLimit(status, "colLength");
      // A data source out of range has its own message, while a column length over 255 gets the
      // general limit message with the member's name.
      if (col.dataSource > kLastColumnSource) return AddError(status, kMsgBadColumnSource);
      return 0;
    }
    case QZ_DATA_TYPE_DISPLAY:
      return limit->u.displayLimits.lengthUnits > 1 ? BadLimit(status, "lengthUnits") : 0;
    default:
      return BadLimit(status, "dataType");
  }
}

int ValidateQZDefaultValueStruct(QZValueStruct *value, QZULong32 fieldDataType, QZInternalId fieldId,
                                 QZStatusList *status) {
  // No value, or one of type null, means the field has no default, which is acceptable even for
  // the field types refused below.
  if (value == nullptr || value->dataType == QZ_DATA_TYPE_NULL) return 0;
  switch (fieldDataType) {
    case QZ_DATA_TYPE_ATTACH:
    case QZ_DATA_TYPE_TABLE:
    case QZ_DATA_TYPE_COLUMN:
    case QZ_DATA_TYPE_VIEW:
      // These field types cannot hold a default, so the value is refused whatever its own type is.
      return AddErrorId(status, kMsgBadDefault, fieldId);
    default:
      break;
  }
  // Must precede the length and type tests, which read the value as it stands after this call. The
  // value is passed as changeable, which is why its type is compared with null once more at the
  // end.
  if (ValidateQZValueStruct(value, status) != 0) return AddErrorId(status, kMsgBadDefault, fieldId);
  if ((value->dataType == QZ_DATA_TYPE_CHAR || value->dataType == QZ_DATA_TYPE_DISPLAY) &&
      std::strlen(value->u.charVal) > kMaxDefaultText)
    return AddErrorId(status, kMsgDefaultTooLong, fieldId);
  /* A keyword fits every field; a value left without data is no default. */
  if (value->dataType != fieldDataType && value->dataType != QZ_DATA_TYPE_KEYWORD &&
      value->dataType != QZ_DATA_TYPE_NULL)
    return AddErrorId(status, kMsgDefaultType, fieldId);
  return 0;
}

/* ---- per-field lists ---- */

int ValidateQZDefaultValuePtrList(QZValuePtrList *values, const QZUnsignedIntList *dataTypes,
                                  const QZInternalIdList *fieldIds, QZStatusList *status) {
  // A missing list passes, as the call then sets no defaults; a null entry inside the list
  // likewise leaves that field without one.
  if (values == nullptr) return 0;
  if (CountWithoutArray(values->numItems, values->valuePtrList)) return AddError(status, kMsgCountWithoutArray);
  bool typed = HasTypes(dataTypes);
  for (QZULong32 i = 0; i < values->numItems; ++i) {
    QZValueStruct *value = values->valuePtrList[i];
    if (value == nullptr) continue;
    // Without a known field type the value's own type stands in. The mismatch test then has
    // nothing to object to, but types that take no default are still refused.
    QZULong32 type = typed ? ElementOr(dataTypes, &QZUnsignedIntList::unsignedIntList, i, value->dataType)
                           : value->dataType;
    // The id serves only the error entry; 0 is reported when the caller gave no id for this index.
    QZInternalId id = ElementOr(fieldIds, &QZInternalIdList::internalIdList, i, QZInternalId{0});
    int result = ValidateQZDefaultValueStruct(value, type, id, status);
    if (Failed(result)) return result;
  }
  return 0;
}

int ValidateQZPermissionListPtrList(const QZPermissionListPtrList *lists, const QZUnsignedIntList *dataTypes,
                                    const QZInternalIdList * /*fieldIds*/, QZStatusList *status) {
  if (lists == nullptr) return 0;
  if (CountWithoutArray(lists->numItems, lists->permissionListPtrList))
    return AddError(status, kMsgCountWithoutArray);
  bool typed = HasTypes(dataTypes);
  int warning = 0;
  for (QZULong32 i = 0; i < lists->numItems; ++i) {
    const QZPermissionList *list = lists->permissionListPtrList[i];
    if (list == nullptr) continue;
    // Only control fields may have an empty permission list without a warning. When the type is
    // unknown, because there is no type list or it is too short, the field is treated like a
    // control and no warning is raised.
    bool allowEmpty = !typed || ElementOr(dataTypes, &QZUnsignedIntList::unsignedIntList, i,
                                          QZULong32{QZ_DATA_TYPE_CONTROL}) == QZ_DATA_TYPE_CONTROL;
    int result = ValidateQZPermissionList(list, allowEmpty, status);
    if (Failed(result)) return result;
    /* An empty list's warning does not end the check, but is passed on. */
    if (result != 0) warning = result;
  }
  // With several warnings the last one is returned; 0 means there was none.
  return warning;
}

int ValidateQZFieldLimitPtrList(QZFieldLimitPtrList *limits, const QZUnsignedIntList *dataTypes,
                                const QZInternalIdList *fieldIds, QZStatusList *status) {
  if (limits == nullptr) return 0;
  if (CountWithoutArray(limits->numItems, limits->fieldLimitPtrList))
    return AddError(status, kMsgCountWithoutArray);
  bool typed = HasTypes(dataTypes);
  for (QZULong32 i = 0; i < limits->numItems; ++i) {
    QZFieldLimitStruct *limit = limits->fieldLimitPtrList[i];
    if (limit == nullptr) continue;
    // The limit is checked against its own type first, so a limit that is both malformed and of
    // the wrong type is reported as malformed.
    int result = ValidateQZFieldLimitStruct(limit, status);
    if (Failed(result)) return result;
    // A limit of type 0 fits any field. An index past the end of the type list falls back to the
    // limit's own type and so compares equal.
    if (typed && limit->dataType != 0 &&
        limit->dataType != ElementOr(dataTypes, &QZUnsignedIntList::unsignedIntList, i, limit->dataType)) {
      QZInternalId id = ElementOr(fieldIds, &QZInternalIdList::internalIdList, i, QZInternalId{0});
      return AddErrorId(status, kMsgLimitType, id);
    }
  }
  return 0;
}

int ValidateQZDisplayInstanceListPtrList(QZDisplayInstanceListPtrList *lists,
                                         const QZInternalIdList * /*fieldIds*/, QZStatusList *status) {
  if (lists == nullptr) return 0;
  if (CountWithoutArray(lists->numItems, lists->displayInstanceListPtrList))
    return AddError(status, kMsgCountWithoutArray);
  for (QZULong32 i = 0; i < lists->numItems; ++i) {
    QZDisplayInstanceList *list = lists->displayInstanceListPtrList[i];
    if (list == nullptr) continue;
    // QZ_TRUE lets a field have a list without instances; its common properties are still checked.
    int result = ValidateQZDisplayInstanceList(list, QZ_TRUE, status);
    if (Failed(result)) return result;
  }
  return 0;
}

int ValidateQZNamePtrList(const QZNamePtrList *names, const QZInternalIdList * /*fieldIds*/,
                          QZStatusList *status) {
  if (names == nullptr) return 0;
  if (CountWithoutArray(names->numItems, names->namePtrList)) return AddError(status, kMsgCountWithoutArray);
  for (QZULong32 i = 0; i < names->numItems; ++i) {
    // Null entries are not skipped here as in the lists above but handed on, so ValidateQZNameType
    // decides about them.
    int result = ValidateQZNameType(names->namePtrList[i], QZ_TRUE, status);
    if (Failed(result)) return result;
  }
  return 0;
}

int ValidateQZAccessNamePtrList(const QZAccessNamePtrList *names, const QZInternalIdList * /*fieldIds*/,
                                QZStatusList *status) {
  if (names == nullptr) return 0;
  if (CountWithoutArray(names->numItems, names->accessNamePtrList))
    return AddError(status, kMsgCountWithoutArray);
  for (QZULong32 i = 0; i < names->numItems; ++i) {
    // Entries are handed on unfiltered, null ones included, as for the plain names.
    int result = ValidateQZAccessNameType(names->accessNamePtrList[i], QZ_TRUE, status);
    if (Failed(result)) return result;
  }
  return 0;
}
