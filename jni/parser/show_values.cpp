/*
 * Leaf printers of the qualification and assignment printers: values typed
 * by the field they meet, field ids and names, quoted texts. Numbers are
 * written in C notation whatever the process locale, through a C locale
 * used by the calling thread only while it writes.
 */
#include <climits>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <cwchar>
#include <locale.h>

#include "base/qz_alloc.h"
#include "c_numeric.h"
#include "dec_math.h"
#include "name_mapping.h"
#include "operand_typing.h"
#include "parser_context.h"
#include "parser_messages.h"
#include "parser_tables.h"
#include "qual_printer.h"
#include "qzapi_date.h"
#include "runtime/locdate_icu.h"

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

namespace {

/* `text` (C notation) with its "." written as `decimal`. */
std::string WithSeparator(std::string text, char decimal) {
  std::size_t point = text.find('.');
  if (point != std::string::npos) text[point] = decimal;
  return text;
}

/* The digits of `value` without an exponent, in as few significant digits
 * as read back as the same double, with at least one fraction digit. */
std::string PlainDigits(double value) {
  char scientific[64];
  for (int digits = 1; digits <= 17; ++digits) {
    std::string probe;
    AppendC(probe, "%.*e", digits - 1, value);
    std::snprintf(scientific, sizeof scientific, "%s", probe.c_str());
    if (ReadDoubleC(scientific, nullptr) == value) break;
  }
  /* "-d.ddde+XX" into sign, digits and exponent. */
  const char *p = scientific;
  std::string sign;
  if (*p == '-') sign = *p++;
  std::string digits;
  for (; *p != '\0' && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string whole, fraction;
  int point = exponent + 1; /* digits before the point */
  if (point <= 0) {
    whole = "0";
    fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    whole = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    whole = digits.substr(0, static_cast<std::size_t>(point));
    fraction = digits.substr(static_cast<std::size_t>(point));
  }
  if (fraction.empty()) fraction = "0";
  return sign + whole + "." + fraction;
}

}  // namespace

namespace {

/* A decimal's digits as the decimal arithmetic takes them, with at least
 * one digit. */
bool IsDecimalText(const char *text) {
  QZValueStruct probe{};
  probe.dataType = QZ_DATA_TYPE_DECIMAL;
  probe.u.decimalVal = const_cast<char *>(text);
  return std::strpbrk(text, "0123456789") != nullptr && QZDecMathValidate(&probe) == 0;
}

/* Digits without a decimal point that the tokenizer reads as an integer
 * (at most 9, or 10 beginning with 1 or 2). */
bool ReadsAsInteger(const char *digits) {
  std::size_t n = std::strlen(digits);
  if (std::strchr(digits, '.') != nullptr) return false;
  return n <= 9 || (n == 10 && (digits[0] == '1' || digits[0] == '2'));
}

}  // namespace

/* Reals are written as plain digits, never with an exponent (which the
 * qualification tokenizer would take for a field name): with the field's
 * precision when that reads back as the same double, else in as many
 * digits as that needs. Infinities and NaN have no such text. */
bool ShowReal(std::string &out, double value, int precision, char decimal) {
  if (!std::isfinite(value)) return false;
  if (precision >= 0 && precision <= 64) {
    std::string fixed;
    AppendC(fixed, "%.*f", precision, value);
    if (ReadDoubleC(fixed.c_str(), nullptr) == value) {
      out += WithSeparator(fixed, decimal);
      return true;
    }
  }
  out += WithSeparator(PlainDigits(value), decimal);
  return true;
}

void ShowChar(std::string &out, const char *text) {
  /* Every text, also one that begins with quotes, has its double quotes
   * doubled, so that it reads back whole. */
  if (text == nullptr) out += ' ';
  else out += " \"" + CopyAndExpandDoubleQuotes(text) + "\" ";
}

bool ShowEnum(std::string &out, const char *alias) {
  if (alias == nullptr) return false;
  out += "\"" + CopyAndExpandDoubleQuotes(alias) + "\"";
  return true;
}

namespace {

/* Custom formats of the context, used only when set. */
const char *ContextFormat(const char *format) { return format != nullptr && format[0] != '\0' ? format : nullptr; }

}  // namespace

namespace {

/* Appends the first candidate text that `readsBack` takes as the value,
 * in double quotes; false when none does (the value has no text that
 * would read back as itself). */
template <class ReadsBack>
bool FirstReadBack(std::string &out, std::initializer_list<std::string> candidates, ReadsBack readsBack) {
  for (const std::string &text : candidates) {
    if (text.empty() || !readsBack(text.c_str())) continue;
    out += "\"" + CopyAndExpandDoubleQuotes(text.c_str()) + "\"";
    return true;
  }
  return false;
}

std::string Number(long long n) {
  std::string text;
  AppendC(text, "%lld", n);
  return text;
}

}  // namespace

/* Dates and times are written in the first form their reader takes back
 * as the same value, and each form is checked by reading it back: the
 * readers are lenient, and locale data differs between versions. */
bool ShowQZTimestamp(std::string &out, QZTimestamp value, const ValueForm &form) {
  if (form.qualification) {
    /* The locale's full date and long time (with seconds and zone) in the
     * context's zone, the first form the reader tries after the context's
     * own formats (used when both are set); else the seconds since the
     * epoch, which the reader takes as a last resort. */
    const JavaTLSObject *context = CurrentParserContext();
    const QZLocalizationInfo *l = context != nullptr ? &context->localeInfo : nullptr;
    std::string pattern;
    if (l != nullptr && ContextFormat(l->customDateFormat) && ContextFormat(l->customTimeFormat))
      pattern = std::string(l->customDateFormat) + " " + l->customTimeFormat;
    /* The zone by its name where ICU's data agrees with the system's at
     * that instant, else (and where the name reads back as another hour,
     * one a zone repeats without a change of name) by its offset. */
    const char *zone = l != nullptr ? ContextFormat(l->timeZone) : nullptr;
    auto readsBack = [value](const char *candidate) {
      QZTimestamp back = 0;
      return ConvertTimestampValueICU(candidate, &back) && back == value;
    };
    for (bool asOffset : {false, true}) {
      std::string text;
      if (qz::runtime::FormatDateICU(static_cast<double>(value) * 1000.0, ContextLocale(context), zone,
                                     pattern.c_str(), UDAT_FULL, UDAT_LONG, false, text, true, asOffset) &&
          FirstReadBack(out, {text}, readsBack))
        return true;
    }
    return FirstReadBack(out, {Number(value)}, readsBack);
  }
  /* The local date and time the assignment's time reader takes: the
   * locale's form, else a numeric one, else the seconds since the epoch,
   * which the reader takes in every locale. */
  std::time_t seconds = static_cast<std::time_t>(value);
  struct tm local {};
  char buffer[128] = {}, numeric[64] = {};
  if (localtime_r(&seconds, &local) == nullptr) return false;
  FormatDateTime(buffer, sizeof buffer, &local);
  if (std::strftime(numeric, sizeof numeric, "%m/%d/%Y %H:%M:%S", &local) == 0) numeric[0] = '\0';
  return FirstReadBack(out, {buffer, numeric, Number(value)}, [value](const char *candidate) {
    QZTimestamp back = 0;
    int duration = 0;
    return ConvertTimeValue(candidate, 1, &back, &duration) && duration == 0 && back == value;
  });
}

bool ShowQZDate(std::string &out, QZDate julianDay, const ValueForm &form) {
  if (form.qualification) {
    /* The context's own date format when set; else the locale's dates of
     * each style with their era, from the full one down (the reader tries
     * them in that order; a style some dates of a locale do not read back
     * in hands over to the next), written for that day in universal time
     * (the reader places it in the context's zone); else the day number,
     * which the reader takes as a last resort. */
    const JavaTLSObject *context = CurrentParserContext();
    const QZLocalizationInfo *l = context != nullptr ? &context->localeInfo : nullptr;
    const char *custom = l != nullptr ? ContextFormat(l->customDateFormat) : nullptr;
    double day = (static_cast<double>(julianDay) - 2440588.0) * 86400000.0;
    std::string styles[4];
    const UDateFormatStyle kStyles[] = {UDAT_FULL, UDAT_LONG, UDAT_MEDIUM, UDAT_SHORT};
    for (int i = 0; i < 4; ++i) {
      if ((custom != nullptr && i > 0) ||
          !qz::runtime::FormatDateICU(day, ContextLocale(context), "UTC", custom, kStyles[i], UDAT_NONE,
                                      custom == nullptr, styles[i], true))
        styles[i].clear();
    }
    return FirstReadBack(out, {styles[0], styles[1], styles[2], styles[3], Number(julianDay)},
                         [julianDay](const char *candidate) {
                           QZDate back = 0;
                           return ParseDateOnlyString(candidate, &back) && back == julianDay;
                         });
  }
  /* The locale's date (unless its year has two digits, which would read
   * back in another century), the ISO form, the day number. */
  char local[64] = {}, iso[64] = {};
  if (ConvertJDToDateStrN(julianDay, local, sizeof local) != 0) local[0] = '\0';
  if (ConvertJDToISODateString(julianDay, iso) != 0) iso[0] = '\0';
  return FirstReadBack(out, {local, iso, Number(julianDay)}, [julianDay](const char *candidate) {
    QZDate back = 0;
    return ConvertDateStringToJD(gTwoDigitYearCutoff, candidate, &back) == 0 && back == julianDay;
  });
}

bool ShowQZTimeOfDay(std::string &out, QZTime seconds, const ValueForm &form) {
  if (seconds < 0 || seconds >= 86400) return false;
  if (form.qualification) {
    /* The locale's medium time (with seconds, without a zone), or the
     * context's own time format when set: a wall-clock time, written on a
     * day of universal time, where no zone skips an hour. */
    const JavaTLSObject *context = CurrentParserContext();
    const QZLocalizationInfo *l = context != nullptr ? &context->localeInfo : nullptr;
    std::string text;
    if (!qz::runtime::FormatDateICU(static_cast<double>(seconds) * 1000.0, ContextLocale(context), "UTC",
                                    l != nullptr ? ContextFormat(l->customTimeFormat) : nullptr, UDAT_NONE,
                                    UDAT_MEDIUM, false, text, true))
      return false;
    return FirstReadBack(out, {text}, [seconds](const char *candidate) {
      QZULong32 back = 0;
      return ParseTimeOnlyString(candidate, &back) && back == static_cast<QZULong32>(seconds);
    });
  }
  /* The time of day the assignment's reader takes, counted in universal
   * time: the locale's form, else hours, minutes and seconds, else the
   * seconds of the day. */
  std::time_t t = static_cast<std::time_t>(seconds);
  struct tm utc {};
  char buffer[64] = {}, numeric[16] = {};
  if (gmtime_r(&t, &utc) == nullptr) return false;
  FormatTime(buffer, static_cast<int>(sizeof buffer), &utc);
  if (std::strftime(numeric, sizeof numeric, "%H:%M:%S", &utc) == 0) numeric[0] = '\0';
  return FirstReadBack(out, {buffer, numeric, Number(seconds)}, [seconds](const char *candidate) {
    QZLong32 back = 0;
    return ConvertTimeOfDayValue(candidate, &back) && back == seconds;
  });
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

int ShowQZValueStruct(std::string &out, const QZValueStruct *value, QZULong32 fieldId,
                      const QZQueryFieldList *fields, const ValueForm &form) {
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
    case QZ_DATA_TYPE_INTEGER:
      /* A qualification reads a minus as an operator: a negative literal
       * has no text there. */
      if (form.qualification && value->u.intVal < 0) return kErrUnprintableNumber;
      AppendC(out, "%ld", static_cast<long>(value->u.intVal));
      break;
    case QZ_DATA_TYPE_ULONG: AppendC(out, "%lu", static_cast<unsigned long>(value->u.ulongVal)); break;
    case QZ_DATA_TYPE_REAL: {
      int precision = -1;
      if (field != nullptr && field->dataType != QZ_DATA_TYPE_TABLE &&
          field->limits.dataType == QZ_DATA_TYPE_REAL)
        precision = static_cast<int>(field->limits.u.realLimits.precision);
      if ((form.qualification && std::signbit(value->u.realVal)) ||
          !ShowReal(out, value->u.realVal, precision, form.numberDecimal))
        return kErrUnprintableNumber;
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
      /* Keyword references print by name and read back as those names: a
       * text whose names, run together, would show yet other keywords
       * ("$DEFAULT$-26$") reads back as another text. */
      if (copy != nullptr && std::strstr(copy, "$-") != nullptr) {
        char *again = qz::Strdup(copy);
        if (again == nullptr) {
          std::free(copy);
          throw std::bad_alloc();
        }
        MapKeywordIdsToNamesForShow(&again);
        const bool same = again != nullptr && std::strcmp(again, copy) == 0;
        std::free(again);
        if (!same) {
          std::free(copy);
          return kErrUnprintableText;
        }
      }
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
    case QZ_DATA_TYPE_TIME:
      if (!ShowQZTimestamp(out, value->u.timeVal, form)) return kErrUnprintableTime;
      break;
    case QZ_DATA_TYPE_DECIMAL:
      /* The separator the reader of this text takes for a decimal point.
       * Digits alone that the reader would take for an integer go, beside
       * a currency field, in quotes, which the reader turns into the same
       * decimal; so do a negative amount (bare, its minus would read as a
       * negation) and every amount assigned to one (the assignment reads
       * bare numbers in C notation, a currency text in the locale's). */
      if (value->u.decimalVal == nullptr) break;
      if (!IsDecimalText(value->u.decimalVal)) return kErrUnprintableNumber;
      if (field != nullptr && field->dataType == QZ_DATA_TYPE_CURRENCY &&
          (!form.qualification || ReadsAsInteger(value->u.decimalVal) || value->u.decimalVal[0] == '-'))
        out += "\"" + WithSeparator(value->u.decimalVal, form.currencyDecimal) + "\"";
      else if (form.qualification && value->u.decimalVal[0] == '-')
        return kErrUnprintableNumber; /* its minus would read as a negation */
      else if (!form.qualification && field != nullptr && field->dataType == QZ_DATA_TYPE_DECIMAL &&
               (std::strchr(value->u.decimalVal, '.') == nullptr || value->u.decimalVal[0] == '+'))
        /* Whole digits bare would be read as an integer ("06" as 6): a
         * decimal field takes the quoted text as it is. */
        out += "\"" + std::string(value->u.decimalVal) + "\"";
      else if (form.qualification && ReadsAsInteger(value->u.decimalVal))
        /* Elsewhere a fraction keeps the digits a decimal. */
        out += WithSeparator(std::string(value->u.decimalVal) + ".0", form.numberDecimal);
      else
        out += WithSeparator(value->u.decimalVal, form.numberDecimal);
      break;
    case QZ_DATA_TYPE_CURRENCY:
      out += "\"";
      if (value->u.currencyVal != nullptr && value->u.currencyVal->value != nullptr) {
        if (!IsDecimalText(value->u.currencyVal->value)) return kErrUnprintableNumber;
        std::string code(value->u.currencyVal->currencyCode,
                         strnlen(value->u.currencyVal->currencyCode, sizeof value->u.currencyVal->currencyCode));
        out += WithSeparator(value->u.currencyVal->value, form.currencyDecimal);
        out += " " + CopyAndExpandDoubleQuotes(code.c_str());
      }
      out += "\"";
      break;
    case QZ_DATA_TYPE_DATE:
      if (!ShowQZDate(out, value->u.dateVal, form)) return kErrUnprintableDate;
      break;
    case QZ_DATA_TYPE_TIMEOFDAY:
      if (!ShowQZTimeOfDay(out, value->u.timeOfDayVal, form)) return kErrUnprintableTimeOfDay;
      break;
    default: break;
  }
  return 0;
}

ValueForm QualificationForm(const char *locale) {
  ValueForm form;
  form.numberDecimal = form.currencyDecimal = LocaleOrDefault(locale).decimalSeparator[0];
  form.qualification = true;
  return form;
}

ValueForm AssignmentForm(const char *locale) {
  ValueForm form;
  form.currencyDecimal = LocaleOrDefault(locale).decimalSeparator[0];
  return form;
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
