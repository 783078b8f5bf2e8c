/*
 * Validators of the server-settings calls: the lists of settings and
 * statistics to read, the settings to write (each checked against the class
 * of its number), the full-text settings and the signals.
 *
 * Unlike most validators these report every bad entry of a list, not only
 * the first; the result is that of the last entry added.
 */
#include "qzapi_validate_actions.h"
#include "structs/rt/validate.h"
#include "structs/rt/validate_settings.h"
#include "base/qz_messages.h"

using namespace qz::validate;

namespace {

enum : QZLong32 {
  kMsgEmptyRequestList = QZ_MSG_EMPTY_REQUEST_LIST,
  kMsgUnknownSetting = QZ_MSG_SETTING_NOT_READABLE,
  kMsgEmptySettingsList = QZ_MSG_NOT_CONVERTIBLE_FOR_VERSION,
  kMsgReadOnlySetting = QZ_MSG_SETTING_READ_ONLY,
  kMsgWriteOnlySetting = QZ_MSG_SETTING_OPTION_UNSUPPORTED,
  kMsgSettingDataType = 219,
  kMsgStatisticNumber = 256,
  kMsgEmptyFullTextList = 651,
  kMsgFullTextValue = QZ_MSG_VALUE_BREAKS_TYPE_RULE,
  kMsgFullTextNumber = QZ_MSG_TYPE_NOT_WRITABLE,
};

/* Setting 10 can be written but never read back. */
constexpr QZULong32 kWriteOnlySetting = 10;

/* Number ranges of the setting classes other than integer. */
struct SettingRange {
  QZULong32 first;
  QZULong32 last;
  qz::validate::settings::SettingClass cls;
};

using qz::validate::settings::SettingClass;
constexpr SettingClass R = SettingClass::kReadOnly;
constexpr SettingClass T = SettingClass::kText;
constexpr SettingClass U = SettingClass::kUnknown;

/* In ascending order; numbers not listed (1 to 333) are integer settings. */
constexpr SettingRange kSettingRanges[] = {
    {0, 0, U},       {1, 1, R},       {4, 4, R},       {9, 9, R},       {10, 10, T},
    {11, 14, R},     {16, 17, T},     {21, 22, T},     {23, 25, R},     {27, 27, R},
    {31, 31, T},     {34, 34, T},     {41, 41, R},     {43, 44, R},     {46, 47, T},
    {48, 49, R},     {51, 55, R},     {57, 57, T},     {59, 59, T},     {67, 77, R},
    {85, 87, T},     {89, 90, T},     {91, 91, R},     {93, 93, T},     {97, 98, T},
    {101, 101, R},   {104, 105, T},   {116, 116, R},   {123, 123, T},   {126, 126, T},
    {127, 127, R},   {135, 135, T},   {138, 139, R},   {141, 141, T},   {144, 144, T},
    {149, 150, R},   {151, 155, T},   {158, 158, T},   {160, 165, T},   {167, 167, T},
    {169, 169, T},   {174, 174, T},   {176, 176, T},   {177, 178, R},   {179, 179, T},
    {185, 188, R},   {189, 189, T},   {193, 193, T},   {196, 196, T},   {198, 198, R},
    {200, 201, R},   {202, 202, T},   {203, 203, R},   {205, 206, R},   {209, 209, R},
    {217, 217, T},   {219, 219, T},   {222, 222, R},   {225, 225, T},   {229, 229, T},
    {231, 233, T},   {238, 238, T},   {251, 251, T},   {256, 261, T},   {263, 271, R},
    {272, 279, U},   {283, 283, R},   {292, 294, U},   {296, 296, U},   {298, 298, U},
    {300, 301, U},   {303, 304, T},   {305, 305, U},   {308, 308, T},   {312, 312, R},
    {315, 315, U},   {316, 318, T},   {320, 320, T},   {321, 321, U},   {325, 332, U},
};

/* Full-text settings that can be written and the values they take. */
enum class FullTextRule { kNotWritable, kText, kStopWords, kReindex, kFlag, kOperator };

FullTextRule FullTextRuleOf(QZULong32 type) {
  switch (type) {
    case 1:
    case 9:
      return FullTextRule::kText;
    case QZ_FULLTEXT_INFO_VALUE_LIST:
      return FullTextRule::kStopWords;
    case 3:
      return FullTextRule::kReindex;
    case 4:
    case 5:
      return FullTextRule::kFlag;
    case 6:
      return FullTextRule::kOperator;
    default:
      return FullTextRule::kNotWritable;
  }
}

bool IntegerWithin(const QZValueStruct &v, QZLong32 low, QZLong32 high) {
  return v.dataType == QZ_DATA_TYPE_NULL ||
         (v.dataType == QZ_DATA_TYPE_INTEGER && v.u.intVal >= low && v.u.intVal <= high);
}

/* A stop word is a non-empty text. */
bool GoodStopWords(const QZValueList &words) {
  if (CountWithoutArray(words.numItems, words.valueList)) return false;
  for (QZULong32 i = 0; i < words.numItems; ++i) {
    const QZValueStruct &w = words.valueList[i];
    if (w.dataType != QZ_DATA_TYPE_CHAR || IsEmptyText(w.u.charVal)) return false;
  }
  return true;
}

bool GoodFullTextSetting(const QZFullTextInfoStruct &info) {
  const QZValueStruct &v = info.u.value;
  switch (FullTextRuleOf(info.infoType)) {
    case FullTextRule::kText:
      return v.dataType == QZ_DATA_TYPE_NULL || v.dataType == QZ_DATA_TYPE_CHAR;
    case FullTextRule::kStopWords:
      return GoodStopWords(info.u.valueList);
    case FullTextRule::kReindex:
      return IntegerWithin(v, 1, 1);
    case FullTextRule::kFlag:
      return IntegerWithin(v, 0, 1);
    case FullTextRule::kOperator:
      return IntegerWithin(v, 0, 4);
    case FullTextRule::kNotWritable:
      break;
  }
  return false;
}

/* A list of numbers to read: empty (122) or a count without array (165)
 * ends it; every number outside 1..last is reported with `badNumber`. */
template <class L>
int CheckRequestNumbers(const L *list, QZULong32 *L::*items, QZULong32 last, QZLong32 badNumber,
                        QZStatusList *status) {
  int rc = 0;
  if (ListHead(list, list == nullptr ? nullptr : list->*items, kMsgEmptyRequestList, status, &rc)) return rc;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    QZULong32 number = (list->*items)[i];
    if (number == 0 || number > last) rc = AddErrorId(status, badNumber, number);
  }
  return rc;
}

}  // namespace

namespace qz {
namespace validate {
namespace settings {

SettingClass ClassOfSetting(QZULong32 number) {
  if (number > QZ_MAX_SERVER_INFO) return SettingClass::kUnknown;
  for (const SettingRange &r : kSettingRanges) {
    if (number < r.first) break;
    if (number <= r.last) return r.cls;
  }
  return SettingClass::kInteger;
}

}  // namespace settings
}  // namespace validate
}  // namespace qz

int ValidateQZServerInfoRequestList(const QZServerInfoRequestList *list, QZStatusList *status) {
  int rc = 0;
  if (ListHead(list, list == nullptr ? nullptr : list->serverInfoRequestList, kMsgEmptyRequestList, status,
               &rc))
    return rc;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    QZULong32 number = list->serverInfoRequestList[i];
    if (number == 0) rc = AddErrorId(status, kMsgUnknownSetting, number);
    if (number == kWriteOnlySetting) rc = AddErrorId(status, kMsgWriteOnlySetting, number);
  }
  return rc;
}

int ValidateQZServerInfoRequestList2(const QZServerInfoRequestList *list, QZStatusList *status) {
  return CheckRequestNumbers(list, &QZServerInfoRequestList::serverInfoRequestList, QZ_MAX_SERVER_STAT,
                             kMsgStatisticNumber, status);
}

int ValidateQZServerInfoList(const QZServerInfoList *list, QZStatusList *status) {
  int rc = 0;
  if (ListHead(list, list == nullptr ? nullptr : list->serverInfoList, kMsgEmptySettingsList, status, &rc))
    return rc;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    const QZServerInfoStruct &setting = list->serverInfoList[i];
    QZULong32 type = setting.value.dataType;
    switch (qz::validate::settings::ClassOfSetting(setting.operation)) {
      case SettingClass::kReadOnly:
        rc = AddErrorId(status, kMsgReadOnlySetting, setting.operation);
        break;
      case SettingClass::kUnknown:
        rc = AddErrorId(status, kMsgUnknownSetting, setting.operation);
        break;
      case SettingClass::kText:
        if (type != QZ_DATA_TYPE_CHAR && type != QZ_DATA_TYPE_NULL)
          rc = AddErrorId(status, kMsgSettingDataType, setting.operation);
        break;
      case SettingClass::kInteger:
        if (type != QZ_DATA_TYPE_INTEGER && type != QZ_DATA_TYPE_NULL)
          rc = AddErrorId(status, kMsgSettingDataType, setting.operation);
        break;
    }
  }
  return rc;
}

int ValidateQZFullTextInfoRequestList(const QZFullTextInfoRequestList *list, QZStatusList *status) {
  return CheckRequestNumbers(list, &QZFullTextInfoRequestList::fullTextInfoRequestList, QZ_MAX_FULLTEXT_INFO,
                             kMsgFullTextNumber, status);
}

int ValidateQZFullTextInfoList(const QZFullTextInfoList *list, QZStatusList *status) {
  int rc = 0;
  if (ListHead(list, list == nullptr ? nullptr : list->fullTextInfoList, kMsgEmptyFullTextList, status,
               &rc))
    return rc;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    const QZFullTextInfoStruct &info = list->fullTextInfoList[i];
    if (FullTextRuleOf(info.infoType) == FullTextRule::kNotWritable) {
      rc = AddErrorId(status, kMsgFullTextNumber, info.infoType);
    } else if (!GoodFullTextSetting(info)) {
      rc = AddErrorId(status, kMsgFullTextValue, info.infoType);
    }
  }
  return rc;
}

int ValidateQZSignalList(const QZSignalList *list, QZStatusList *status) {
  int rc = 0;
  ListHead(list, list == nullptr ? nullptr : list->signalList, kMsgEmptyRequestList, status, &rc);
  return rc;
}
