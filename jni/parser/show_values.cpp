/*
 * Leaf printers of the qualification and assignment printers: values typed
 * by the field they meet, field ids and names, quoted texts. Numbers are
 * written in C notation whatever the process locale, through a C locale
 * used by the calling thread only while it writes.
 */
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <locale.h>

#include "base/qz_alloc.h"
#include "c_numeric.h"
#include "name_mapping.h"
#include "operand_typing.h"
#include "parser_tables.h"
#include "qual_printer.h"

namespace qz::jni {

namespace {

const QZEnumLimitsStruct *EnumLimitsOf(const QZQueryField *field) {
  return field != nullptr && field->limits.dataType == QZ_DATA_TYPE_ENUM ? &field->limits.u.enumLimits : nullptr;
}

/* The length of the character at `p` (1 for a byte that starts none). */
std::size_t CharLength(const char *p, std::mbstate_t *state) {
  std::size_t n = std::mbrlen(p, MB_LEN_MAX, state);
  if (n == 0 || n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) {
    *state = std::mbstate_t{};
    return 1;
  }
  return n;
}

}  // namespace

std::string DoubleUpDollarSign(const char *text, char quote) {
  std::string out;
  std::mbstate_t state{};
  for (const char *p = text; p != nullptr && *p != '\0';) {
    std::size_t n = CharLength(p, &state);
    out.append(p, n);
    if (n == 1 && *p == quote) out += quote;
    p += n;
  }
  return out;
}

std::string CopyAndExpandDoubleQuotes(const char *text) { return DoubleUpDollarSign(text, '"'); }

bool AreQuotesNeeded(const char *text) {
  if (text == nullptr) return true;
  const char *first = std::strchr(text, '$');
  if (first == nullptr) return true;
  const char *second = std::strchr(first + 1, '$');
  return !(second != nullptr && second[1] == '\0');
}

void ShowReal(std::string &out, double value, int precision) {
  bool exponent = (value != 0 && value < 1e-6 && value > -1e-6) || value > 999999999 || value < -999999999;
  if (exponent) {
    if (precision < 0) AppendC(out, "%lg", value);
    else AppendC(out, "%.*lg", precision + 1, value);
  } else if (precision < 0) {
    AppendC(out, "%lf", value);
  } else {
    AppendC(out, "%.*lf", precision, value);
  }
}

void ShowChar(std::string &out, const char *text) {
  if (text == nullptr) {
    out += ' ';
  } else if (std::strcmp(text, "%") == 0) {
    out += " \"%\" ";
  } else if (std::strcmp(text, "\"") == 0) {
    out += " \"\"\"\" ";
  } else if (text[0] == '"' && text[1] == '"') {
    out += " \"\"";
    out += text;
    out += "\"\" ";
  } else {
    out += " \"" + CopyAndExpandDoubleQuotes(text) + "\" ";
  }
}

bool ShowEnum(std::string &out, const char *alias) {
  if (alias == nullptr) return false;
  out += "\"" + CopyAndExpandDoubleQuotes(alias) + "\"";
  return true;
}

void ShowQZTimestamp(std::string &out, QZTimestamp value) {
  /* The fixed-form text of ctime, made with the re-entrant forms. */
  std::time_t seconds = static_cast<std::time_t>(value);
  struct tm local {};
  char buffer[64] = {};
  if (localtime_r(&seconds, &local) == nullptr || asctime_r(&local, buffer) == nullptr) return;
  std::size_t length = std::strlen(buffer);
  if (length > 0 && buffer[length - 1] == '\n') buffer[--length] = '\0';
  out += "\"";
  out += buffer;
  out += "\"";
}

void ShowCurrencyFieldId(std::string &out, QZULong32 id, QZULong32 part, const char *code) {
  AppendC(out, "%lu", static_cast<unsigned long>(id));
  if (part <= QZ_CURRENCY_PART_DATE) AppendC(out, ".%lu", static_cast<unsigned long>(part));
  else if (part == QZ_CURRENCY_PART_FUNCTIONAL) out += "." + std::string(code, strnlen(code, 3));
}

void ShowField(std::string &out, QZULong32 id, const QZQueryFieldList *fields, char quote) {
  std::string name;
  if (const QZQueryField *field = id == kWeightFieldId ? nullptr : FindFieldById(fields, id)) {
    if (field->fieldName[0] != '\0' && std::strcmp(field->fieldName, " ") != 0)
      name.assign(field->fieldName, strnlen(field->fieldName, sizeof field->fieldName));
  } else if (id == kWeightFieldId) {
    name = "WEIGHT";
  }
  if (name.empty()) AppendC(out, "%lu", static_cast<unsigned long>(id));
  else out += DoubleUpDollarSign(name.c_str(), quote);
}

std::string StatusHistoryText(const QZQueryFieldList *fields, const QZStatHistoryValue &value, char quote) {
  std::string out;
  ShowField(out, kStatusHistoryFieldId, fields, quote);
  out += "." + DoubleUpDollarSign(StatusText(fields, value.enumVal).c_str(), quote) + ".";
  out += parseOpStrings[value.userOrTime == QZ_STAT_HISTORY_USER ? kOpUser : kOpTime];
  return out;
}

std::string StatusText(const QZQueryFieldList *fields, QZULong32 value) {
  if (const QZEnumLimitsStruct *e = EnumLimitsOf(FindFieldById(fields, kStatusFieldId))) {
    if (e->listStyle == QZ_ENUM_STYLE_CUSTOM && e->u.customList.enumItemList != nullptr) {
      for (QZULong32 i = 0; i < e->u.customList.numItems; ++i) {
        const QZEnumItemStruct &item = e->u.customList.enumItemList[i];
        if (item.itemNumber == value) return std::string(item.itemName, strnlen(item.itemName, sizeof item.itemName));
      }
    } else if (e->listStyle == QZ_ENUM_STYLE_REGULAR && e->u.regularList.nameList != nullptr &&
               value < e->u.regularList.numItems) {
      const QZNameType &name = e->u.regularList.nameList[value];
      return std::string(name, strnlen(name, sizeof name));
    }
  }
  return std::to_string(value);
}

void ShowQZValueStruct(std::string &out, const QZValueStruct *value, QZULong32 fieldId,
                       const QZQueryFieldList *fields) {
  const QZQueryField *field = FindFieldById(fields, fieldId);
  QZULong32 type = value->dataType;
  QZULong32 enumValue = value->u.enumVal;
  if (type == QZ_DATA_TYPE_INTEGER && field != nullptr && field->dataType == QZ_DATA_TYPE_ENUM) {
    type = QZ_DATA_TYPE_ENUM;
    enumValue = static_cast<QZULong32>(value->u.intVal);
  }
  switch (type) {
    case QZ_DATA_TYPE_NULL: out += " $NULL$ "; break;
    case QZ_DATA_TYPE_KEYWORD: {
      QZULong32 k = value->u.keyNum;
      const char *word = k == static_cast<QZULong32>(kKeywordNull) ? keywordStrings[kKeywordCount]
                         : k < static_cast<QZULong32>(kKeywordCount) ? keywordStrings[k]
                                                                     : nullptr;
      if (word != nullptr) out += "$" + std::string(word) + "$";
      break;
    }
    case QZ_DATA_TYPE_INTEGER: AppendC(out, "%ld", static_cast<long>(value->u.intVal)); break;
    case QZ_DATA_TYPE_ULONG: AppendC(out, "%lu", static_cast<unsigned long>(value->u.ulongVal)); break;
    case QZ_DATA_TYPE_REAL: {
      int precision = -1;
      if (field != nullptr && field->dataType != QZ_DATA_TYPE_TABLE &&
          field->limits.dataType == QZ_DATA_TYPE_REAL)
        precision = static_cast<int>(field->limits.u.realLimits.precision);
      ShowReal(out, value->u.realVal, precision);
      break;
    }
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY: {
      const char *text = value->u.charVal;
      char *copy = text != nullptr ? qz::Strdup(text) : nullptr;
      if (copy == nullptr && text != nullptr) throw std::bad_alloc();
      MapKeywordIdsToNamesForShow(&copy);
      ShowChar(out, copy);
      std::free(copy);
      break;
    }
    case QZ_DATA_TYPE_ENUM: {
      if (field == nullptr) {
        AppendC(out, "%lu", static_cast<unsigned long>(enumValue));
        break;
      }
      if (field->dataType == QZ_DATA_TYPE_TRIM || field->dataType == QZ_DATA_TYPE_CONTROL ||
          field->dataType == QZ_DATA_TYPE_TABLE)
        break;
      bool allocated = false;
      const char *alias = EnumLimitsOf(field) != nullptr
                              ? getEnumAlias(field->fieldId, enumValue, &field->limits, &allocated)
                              : nullptr;
      if (!ShowEnum(out, alias)) AppendC(out, "%lu", static_cast<unsigned long>(enumValue));
      if (allocated) std::free(const_cast<char *>(alias));
      break;
    }
    case QZ_DATA_TYPE_TIME: ShowQZTimestamp(out, value->u.timeVal); break;
    case QZ_DATA_TYPE_DECIMAL:
      if (value->u.decimalVal != nullptr) out += value->u.decimalVal;
      break;
    case QZ_DATA_TYPE_CURRENCY:
      out += "\"";
      if (value->u.currencyVal != nullptr && value->u.currencyVal->value != nullptr) {
        out += value->u.currencyVal->value;
        out += " ";
        out.append(value->u.currencyVal->currencyCode,
                   strnlen(value->u.currencyVal->currencyCode, sizeof value->u.currencyVal->currencyCode));
      }
      out += "\"";
      break;
    case QZ_DATA_TYPE_DATE: AppendC(out, "\"%d\"", static_cast<int>(value->u.dateVal)); break;
    case QZ_DATA_TYPE_TIMEOFDAY: AppendC(out, "\"%d\"", static_cast<int>(value->u.timeOfDayVal)); break;
    default: break;
  }
}

int DeliverText(const std::string &printed, char **text, QZULong32 *capacity, QZULong32 initial,
                int noMemory) {
  std::size_t need = printed.size() + 1;
  if (*text == nullptr) *capacity = 0;
  if (*text == nullptr || *capacity < need) {
    std::size_t size = need > initial ? need : initial;
    void *grown = qz::Realloc(*text, size);
    if (grown == nullptr || size > 0xFFFFFFFFu) {
      std::free(grown != nullptr ? grown : *text);
      *text = nullptr;
      *capacity = 0;
      return noMemory;
    }
    std::memset(grown, 0, size);
    *text = static_cast<char *>(grown);
    *capacity = static_cast<QZULong32>(size);
  }
  std::memcpy(*text, printed.c_str(), need);
  return 0;
}

}  // namespace qz::jni
