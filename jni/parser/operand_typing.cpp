/*
 * Operand typing: the literals of one comparison converted to the type of
 * the field they meet. Date and time texts are read with the locale, time
 * zone and custom formats of the thread's parser context.
 */
#include "operand_typing.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "base/qz_alloc.h"
#include "dec_math.h"
#include "parser_context.h"
#include "parser_messages.h"
#include "parser_tables.h"
#include "qzapi_date.h"
#include "runtime/locdate_icu.h"
#include "runtime/os_wrappers.h"
#include "base/zero_record.h"

namespace qz::jni {

namespace {

// The tag and data type are checked before the union members they select, and a null text is
// refused, so converters can read charVal directly.
bool IsCharValue(const QZFieldValueOrArithStruct *o) {
  return o != nullptr && o->tag == QZ_FVA_VALUE && o->u.value.dataType == QZ_DATA_TYPE_CHAR &&
         o->u.value.u.charVal != nullptr;
}

/* Replaces the text of a character value operand. */
void ReplaceText(QZFieldValueOrArithStruct *o, const QZValueStruct &value) {
  // The operand takes over whatever `value` owns. Pointers to the old text dangle from here on, so
  // `value` must not refer to it.
  std::free(o->u.value.u.charVal);
  o->u.value = value;
}

// The union holds enum limits only under this data type; callers treat null as "no list of its
// own".
const QZEnumLimitsStruct *EnumLimits(const QZFieldLimitStruct *limits) {
  if (limits == nullptr || limits->dataType != QZ_DATA_TYPE_ENUM) return nullptr;
  return &limits->u.enumLimits;
}

/* A whole decimal number (digits only, at least one), or -1. */
long long DecimalNumber(const char *text) {
  if (*text == '\0') return -1;
  long long value = 0;
  for (const char *p = text; *p != '\0'; ++p) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return -1;
    value = value * 10 + (*p - '0');
    // Checked after every digit, so the next multiplication starts from at most 4294967295 and
    // cannot overflow. 4294967295 is accepted, 4294967296 gives -1.
    if (value > 0xFFFFFFFFLL) return -1;
  }
  return value;
}

// Taking the array by reference keeps sizeof at 16, enough for the ten digits of a 32-bit id and
// the terminator.
void FieldIdText(QZULong32 id, char (&out)[16]) {
  std::snprintf(out, sizeof out, "%lu", static_cast<unsigned long>(id));
}

/* One conversion applied to a value operand and, recursively, to both
 * sides of an arithmetic operand. */
template <class Convert>
int EachCharOperand(QZFieldValueOrArithStruct *o, Convert convert, int depth = 0) {
  if (o == nullptr) return 0;
  // The depth limit bounds the recursion: an arithmetic node at depth 1024 is left unconverted and
  // counts as success.
  if (o->tag == QZ_FVA_ARITH && o->u.arithOp != nullptr && depth < 1024) {
    int rc = EachCharOperand(&o->u.arithOp->operandLeft, convert, depth + 1);
    // An error on the left skips the right side, but conversions already made on the left stay.
    return rc != 0 ? rc : EachCharOperand(&o->u.arithOp->operandRight, convert, depth + 1);
  }
  return IsCharValue(o) ? convert(o) : 0;
}

// The caller must have checked the operand with IsCharValue. On false the operand is untouched and
// its text can be tried as something else.
bool KeywordOperand(QZFieldValueOrArithStruct *o) {
  int keyword = 0;
  if (!ConvertTimeKeyWords(o->u.value.u.charVal, &keyword)) return false;
  QZValueStruct value = qz::ZeroedRecord<QZValueStruct>();
  value.dataType = QZ_DATA_TYPE_KEYWORD;
  value.u.keyNum = static_cast<QZULong32>(keyword);
  ReplaceText(o, value);
  return true;
}

// Turns an empty setting into null, the form in which the readers are given a missing locale or
// zone.
const char *NonEmpty(const char *text) { return text[0] != '\0' ? text : nullptr; }

}  // namespace

// Works in place: `out` never runs ahead of `p`, so each character is read before it can be
// overwritten. "1,234,567" without "," becomes "1234567".
void stripSeparator(char *text, char separator) {
  char *out = text;
  for (const char *p = text; *p != '\0'; ++p) {
    if (*p != separator) *out++ = *p;
  }
  *out = '\0';
}

// The field's own list is searched first and the context's callback is asked only when that finds
// nothing. A length of 0 compares whole texts.
QZLong32 getEnumValue(QZULong32 fieldId, const char *alias, int length, const QZFieldLimitStruct *limits) {
  JavaTLSObject *context = CurrentParserContext();
  if (context == nullptr) return 0;
  if (const QZEnumLimitsStruct *e = EnumLimits(limits)) {
    auto matches = [&](const char *name) {
      return length > 0 ? std::strncmp(name, alias, static_cast<size_t>(length)) == 0
                        : std::strcmp(name, alias) == 0;
    };
    if (e->listStyle == QZ_ENUM_STYLE_REGULAR && e->u.regularList.nameList != nullptr) {
      for (QZULong32 i = 0; i < e->u.regularList.numItems; ++i) {
        // A regular list has no stored numbers: the position is the value, so the third name gives
        // 2. A custom list returns the number kept with the item, which need not match its
        // position.
        if (matches(e->u.regularList.nameList[i])) return static_cast<QZLong32>(i);
      }
    } else if (e->listStyle == QZ_ENUM_STYLE_CUSTOM && e->u.customList.enumItemList != nullptr) {
      for (QZULong32 i = 0; i < e->u.customList.numItems; ++i) {
        const QZEnumItemStruct &item = e->u.customList.enumItemList[i];
        if (matches(item.itemName) || std::strcmp(item.itemName, alias) == 0) {
          return static_cast<QZLong32>(item.itemNumber);
        }
      }
    }
  }
  if (context->getEnumValueFromAlias != nullptr) {
    char id[16];
    FieldIdText(fieldId, id);
    QZLong32 value = context->getEnumValueFromAlias(context, id, alias);
    // A negative answer from the callback means an unknown alias and ends in the -1 below.
    if (value >= 0) return value;
  }
  return -1;
}

// `allocated` tells the caller who owns the result: a name from the limits is borrowed and must
// not be freed, while a text from the callback is handed over.
const char *getEnumAlias(QZULong32 fieldId, QZULong32 value, const QZFieldLimitStruct *limits,
                         bool *allocated) {
  *allocated = false;
  if (const QZEnumLimitsStruct *e = EnumLimits(limits)) {
    // The position is checked against the list length before indexing; a value beyond it goes on
    // to the callback.
    if (e->listStyle == QZ_ENUM_STYLE_REGULAR && e->u.regularList.nameList != nullptr &&
        value < e->u.regularList.numItems) {
      return e->u.regularList.nameList[value];
    }
    if (e->listStyle == QZ_ENUM_STYLE_CUSTOM && e->u.customList.enumItemList != nullptr) {
      for (QZULong32 i = 0; i < e->u.customList.numItems; ++i) {
        if (e->u.customList.enumItemList[i].itemNumber == value) return e->u.customList.enumItemList[i].itemName;
      }
    }
  }
  // The context is needed only for the callback, so names held in the limits are found without
  // one.
  JavaTLSObject *context = CurrentParserContext();
  if (context == nullptr || context->getEnumAliasFromValue == nullptr) return nullptr;
  char id[16];
  FieldIdText(fieldId, id);
  char *alias = context->getEnumAliasFromValue(context, id, static_cast<QZLong32>(value));
  *allocated = alias != nullptr;
  return alias;
}

// Tries the text as a name in the field's list, then through the callback, then as a number. Only
// a direct value is converted, not the sides of an arithmetic operand; any other operand is left
// alone with a return of 0.
int CharToEnumFVA(QZFieldValueOrArithStruct *operand, const QZQueryField *field) {
  JavaTLSObject *context = CurrentParserContext();
  if (context == nullptr || field == nullptr || !IsCharValue(operand)) return 0;
  const char *text = operand->u.value.u.charVal;
  const QZEnumLimitsStruct *e = EnumLimits(&field->limits);
  // Wider than the 32-bit enum values, so that -1 can mark "not found" without colliding with one
  // of them.
  long long found = -1;
  if (e != nullptr && e->listStyle == QZ_ENUM_STYLE_REGULAR && e->u.regularList.nameList != nullptr) {
    for (QZULong32 i = 0; i < e->u.regularList.numItems && found < 0; ++i) {
      if (std::strcmp(e->u.regularList.nameList[i], text) == 0) found = i;
    }
  } else if (e != nullptr && e->listStyle == QZ_ENUM_STYLE_CUSTOM && e->u.customList.enumItemList != nullptr) {
    for (QZULong32 i = 0; i < e->u.customList.numItems && found < 0; ++i) {
      if (std::strcmp(e->u.customList.enumItemList[i].itemName, text) == 0) {
        found = e->u.customList.enumItemList[i].itemNumber;
      }
    }
  }
  if (found < 0 && context->getEnumValueFromAlias != nullptr) {
    char id[16];
    FieldIdText(field->fieldId, id);
    QZLong32 value = context->getEnumValueFromAlias(context, id, text);
    if (value >= 0) found = value;
  }
  // Numbers come last so that names win: in a regular list of "10" and "0", the text "0" gives 1,
  // the position of that name, and not 0.
  if (found < 0) {
    /* A number the field's own list holds. */
    long long number = DecimalNumber(text);
    if (number >= 0 && e != nullptr) {
      // With three items "2" is accepted, while "3" stays unfound and ends as a bad alias.
      if (e->listStyle == QZ_ENUM_STYLE_REGULAR && number < e->u.regularList.numItems) found = number;
      if (e->listStyle == QZ_ENUM_STYLE_CUSTOM && e->u.customList.enumItemList != nullptr) {
        for (QZULong32 i = 0; i < e->u.customList.numItems; ++i) {
          if (e->u.customList.enumItemList[i].itemNumber == number) found = number;
        }
      }
    }
  }
  // The operand still holds its text at this point.
  if (found < 0) return kErrBadAlias;
  QZValueStruct value = qz::ZeroedRecord<QZValueStruct>();
  value.dataType = QZ_DATA_TYPE_ENUM;
  value.u.enumVal = static_cast<QZULong32>(found);
  // This frees the buffer `text` points to, so it has to come after the last use of the text.
  ReplaceText(operand, value);
  return 0;
}

// *keyword is written only when the text is a keyword.
bool ConvertTimeKeyWords(const char *text, int *keyword) {
  int id = GetKeywordId(text, true, false);
  if (id < 0) return false;
  *keyword = id;
  return true;
}

namespace {

/* The context's locale, zone and the pattern of a reading. The bridge's
 * texts are UTF-8, whatever the process locale. */
struct ReadContext {
  const char *locale = nullptr;
  const char *zone = nullptr;
  std::string pattern;
};

enum class ReadKind { kDateTime, kTime, kDate };

ReadContext ContextFor(ReadKind kind) {
  ReadContext c;
  JavaTLSObject *context = CurrentParserContext();
  // Without a context the reader gets a null locale, a null zone and an empty pattern.
  if (context == nullptr) return c;
  const QZLocalizationInfo &l = context->localeInfo;
  c.locale = NonEmpty(l.locale);
  c.zone = NonEmpty(l.timeZone);
  // A date-and-time pattern needs both custom formats. With just one of them set the pattern stays
  // empty, rather than describing half of the text.
  if (kind == ReadKind::kDateTime && l.customDateFormat[0] != '\0' && l.customTimeFormat[0] != '\0')
    c.pattern = std::string(l.customDateFormat) + " " + l.customTimeFormat;
  else if (kind == ReadKind::kTime) c.pattern = l.customTimeFormat;
  else if (kind == ReadKind::kDate) c.pattern = l.customDateFormat;
  return c;
}

/* The instant a date-and-time text names in the context's zone. */
bool ReadTimestamp(const char *text, int64_t *instant) {
  ReadContext c = ContextFor(ReadKind::kDateTime);
  return qz::runtime::ReadTimestampICU(text, c.locale, c.zone, c.pattern.c_str(), true, instant);
}

}  // namespace

bool ParseDateTimeString(const char *text, struct tm *tm) {
  int64_t instant;
  // Instants before 1970 are refused, as are those time_t cannot hold, so the cast below keeps the
  // value.
  if (!ReadTimestamp(text, &instant) || instant < 0 ||
      instant > static_cast<int64_t>(std::numeric_limits<time_t>::max()))
    return false;
  time_t t = static_cast<time_t>(instant);
  return localtime_r(&t, tm) != nullptr;
}

bool ParseTimeOnlyString(const char *text, QZULong32 *seconds) {
  ReadContext c = ContextFor(ReadKind::kTime);
  return qz::runtime::ReadTimeOfDayICU(text, c.locale, c.zone, c.pattern.c_str(), true, seconds);
}

bool ParseDateOnlyString(const char *text, QZDate *julianDay) {
  ReadContext c = ContextFor(ReadKind::kDate);
  return qz::runtime::ReadDateICU(text, c.locale, c.zone, c.pattern.c_str(), true, julianDay);
}

bool ConvertTimestampValueICU(const char *text, QZTimestamp *out) {
  *out = 0;
  /* The instant as the reader settles it: an explicit offset or a number
   * of seconds as written, a wall-clock time by the system's rules of the
   * context's zone. */
  int64_t seconds;
  // The range is checked on the 64-bit value before it is narrowed; a later check would see a
  // number that had already wrapped.
  if (!ReadTimestamp(text, &seconds) || seconds < -2147483647LL - 1 || seconds > 2147483647LL) return false;
  *out = static_cast<QZTimestamp>(seconds);
  // A negative instant counts as unread although it fits, so `out` is meaningful only when the
  // result is true.
  return *out >= 0;
}

int CharToTimeFVA(QZFieldValueOrArithStruct *operand) {
  return EachCharOperand(operand, [](QZFieldValueOrArithStruct *o) {
    // Keywords go first; a match has already replaced the operand, and its old text must not be
    // read again.
    if (KeywordOperand(o)) return 0;
    QZValueStruct value = qz::ZeroedRecord<QZValueStruct>();
    // An empty text becomes the integer 0, the number coming from the zeroed record. The date and
    // time-of-day conversions have no such case.
    if (o->u.value.u.charVal[0] == '\0') {
      value.dataType = QZ_DATA_TYPE_INTEGER;
      ReplaceText(o, value);
      return 0;
    }
    QZTimestamp stamp = 0;
    // A text that cannot be read stays a character value and is no error, which lets a later
    // conversion try it.
    if (ConvertTimestampValueICU(o->u.value.u.charVal, &stamp)) {
      value.dataType = QZ_DATA_TYPE_TIME;
      value.u.timeVal = stamp;
      ReplaceText(o, value);
    }
    return 0;
  });
}

namespace {

/* A time keyword stays a keyword; a text `parse` reads becomes the value
 * `make` builds from the result; any other text stays. */
template <class Result, class Parse, class Make>
int KeywordOrParsed(QZFieldValueOrArithStruct *operand, Parse parse, Make make) {
  return EachCharOperand(operand, [&](QZFieldValueOrArithStruct *o) {
    if (KeywordOperand(o)) return 0;
    Result result{};
    if (parse(o->u.value.u.charVal, &result)) {
      QZValueStruct value = qz::ZeroedRecord<QZValueStruct>();
      make(result, &value);
      ReplaceText(o, value);
    }
    return 0;
  });
}

}  // namespace

// The locale argument is not used: the date reader takes the locale from the thread's parser
// context.
int CharToDateFVA(const char * /*locale*/, QZFieldValueOrArithStruct *operand) {
  return KeywordOrParsed<QZDate>(operand, ParseDateOnlyString, [](QZDate day, QZValueStruct *value) {
    value->dataType = QZ_DATA_TYPE_DATE;
    value->u.dateVal = day;
  });
}

int CharToTimeOfDayFVA(QZFieldValueOrArithStruct *operand) {
  return KeywordOrParsed<QZULong32>(operand, ParseTimeOnlyString, [](QZULong32 seconds, QZValueStruct *value) {
    value->dataType = QZ_DATA_TYPE_TIMEOFDAY;
    value->u.timeOfDayVal = static_cast<QZTime>(seconds);
  });
}

// Splits the text into an amount and an optional code. "1,234.50 USD" with "," as group separator
// gives the currency value 1234.50 with the code USD; without the code it gives the decimal
// 1234.50.
int ConvertCharToCurrency(const char *locale, const char *text, QZValueStruct *out) {
  qz::ZeroRecord(out);
  // The amount runs up to the first character that cannot belong to a number; everything after it
  // is the code.
  size_t run = std::strspn(text, "0123456789- ,.");
  std::string number;
  for (size_t i = 0; i < run; ++i) {
    if (text[i] != ' ') number += text[i];
  }
  if (number.empty()) return 0; /* a NULL value */
  std::string code(text + run);
  while (!code.empty() && code.back() == ' ') code.pop_back();
  // A code has exactly three bytes once trailing blanks are gone, which the fixed four-byte copy
  // below relies on.
  if (!code.empty() && code.size() != 3) return kErrCurrencyText;
  /* The amount in the separators of the locale: its group separators
   * removed, its decimal separator made ".", with or without a code (a
   * decimal text holds no other separator). */
  const QZLocaleEntry &entry = LocaleOrDefault(locale);
  std::string plain;
  bool haveDecimal = false;
  for (char c : number) {
    // The group separator is tested first. With "." for groups and "," for decimals, "1.234,50"
    // loses its "." and then has "," turned into ".", giving "1234.50".
    if (c == entry.groupSeparator[0]) continue;
    if (c == entry.decimalSeparator[0]) {
      // A second decimal separator makes the text invalid, so "1.2.3" is refused where "." is the
      // decimal separator.
      if (haveDecimal) return kErrCurrencyText;
      haveDecimal = true;
      c = '.';
    }
    plain += c;
  }
  /* What is left must be a decimal with a digit ("1-", "." or a group
   * separator alone are none). */
  QZValueStruct probe = qz::ZeroedRecord<QZValueStruct>();
  probe.dataType = QZ_DATA_TYPE_DECIMAL;
  // The probe only borrows the string's buffer for the validation and must not be freed as a
  // value.
  probe.u.decimalVal = const_cast<char *>(plain.c_str());
  if (plain.find_first_of("0123456789") == std::string::npos || QZDecMathValidate(&probe) != 0)
    return kErrCurrencyText;
  if (code.empty()) {
    char *digits = qz::Strdup(plain.c_str());
    if (digits == nullptr) return kErrNoMemory;
    out->dataType = QZ_DATA_TYPE_DECIMAL;
    out->u.decimalVal = digits;
    return 0;
  }
  auto *currency = static_cast<QZCurrencyStruct *>(qz::Calloc(1, sizeof(QZCurrencyStruct)));
  char *value = qz::Strdup(plain.c_str());
  // Both allocations are checked together; free accepts null, so whichever one succeeded is
  // released.
  if (currency == nullptr || value == nullptr) {
    std::free(currency);
    std::free(value);
    return kErrNoMemory;
  }
  currency->value = value;
  // Copies the three bytes of the code and the terminator.
  std::memcpy(currency->currencyCode, code.c_str(), 4);
  out->dataType = QZ_DATA_TYPE_CURRENCY;
  // `out` now owns the currency record and, through it, the amount text.
  out->u.currencyVal = currency;
  return 0;
}

int CharToCurrencyFVA(const char *locale, QZFieldValueOrArithStruct *operand) {
  /* A text that is no currency literal stays as it is; running out of
   * memory is reported. */
  return EachCharOperand(operand, [locale](QZFieldValueOrArithStruct *o) {
    QZValueStruct value = qz::ZeroedRecord<QZValueStruct>();
    int rc = ConvertCharToCurrency(locale, o->u.value.u.charVal, &value);
    // The new value holds its own copy of the amount, so the operand's old text can be freed here.
    if (rc == 0) ReplaceText(o, value);
    return rc == kErrNoMemory ? rc : 0;
  });
}

namespace {
// Converts the left side, then the right; an error on the left leaves the right side as it was.
template <class Convert>
int BothSides(QZArithOpStruct *node, Convert convert) {
  if (node == nullptr) return 0;
  int rc = convert(&node->operandLeft);
  return rc != 0 ? rc : convert(&node->operandRight);
}
}  // namespace

int CharToTimeArithOp(QZArithOpStruct *node) { return BothSides(node, CharToTimeFVA); }
int CharToDateArithOp(const char *locale, QZArithOpStruct *node) {
  return BothSides(node, [locale](QZFieldValueOrArithStruct *o) { return CharToDateFVA(locale, o); });
}
int CharToTimeOfDayArithOp(QZArithOpStruct *node) { return BothSides(node, CharToTimeOfDayFVA); }
int CharToCurrencyArithOp(const char *locale, QZArithOpStruct *node) {
  return BothSides(node, [locale](QZFieldValueOrArithStruct *o) { return CharToCurrencyFVA(locale, o); });
}

// Applies the requested conversions to both sides of a comparison. Once a text is converted it is
// no longer a character value, so later passes skip it and the order time, date, time of day,
// currency settles texts that fit several types.
int CharToEnumTimeDateTODCurrency(const char *locale, QZRelOpStruct *relOp,
                                  const QZQueryField *enumField, bool time, bool date,
                                  bool timeOfDay, bool currency) {
  if (relOp == nullptr) return 0;
  // An enum field with all four flags set converts nothing at all.
  if (enumField != nullptr && time && date && timeOfDay && currency) return 0;
  if (enumField != nullptr) {
    QZFieldValueOrArithStruct *target =
        IsCharValue(&relOp->operandLeft) ? &relOp->operandLeft
        : IsCharValue(&relOp->operandRight) ? &relOp->operandRight : nullptr;
    if (target != nullptr) {
      int rc = CharToEnumFVA(target, enumField);
      // An unknown alias ends the work here, before any of the other conversions has run.
      if (rc != 0) return rc;
    }
  }
  QZFieldValueOrArithStruct *sides[2] = {&relOp->operandLeft, &relOp->operandRight};
  for (QZFieldValueOrArithStruct *side : sides) {
    // The result is not needed: this conversion returns 0 whether or not the text could be read.
    // The same holds for date and time of day.
    if (time) CharToTimeFVA(side);
  }
  for (QZFieldValueOrArithStruct *side : sides) {
    // With time and date both requested, this sees only texts the time pass left alone. Time
    // keywords are already taken by then.
    if (date) CharToDateFVA(locale, side);
  }
  for (QZFieldValueOrArithStruct *side : sides) {
    if (timeOfDay) CharToTimeOfDayFVA(side);
  }
  for (QZFieldValueOrArithStruct *side : sides) {
    // Currency is the one pass of the four that can fail, when memory runs out. Sides converted
    // before that stay converted.
    int rc = currency ? CharToCurrencyFVA(locale, side) : 0;
    if (rc != 0) return rc;
  }
  return 0;
}

// Retags an integer as an enum value in place; the number is kept and is not checked against the
// field's list.
void IntegerToEnum(QZRelOpStruct *relOp, const QZQueryField *enumField) {
  if (relOp == nullptr || enumField == nullptr) return;
  for (QZFieldValueOrArithStruct *side : {&relOp->operandLeft, &relOp->operandRight}) {
    if (side->tag == QZ_FVA_VALUE && side->u.value.dataType == QZ_DATA_TYPE_INTEGER) {
      side->u.value.dataType = QZ_DATA_TYPE_ENUM;
      side->u.value.u.enumVal = static_cast<QZULong32>(side->u.value.u.intVal);
      // Only the first integer side is changed: if both sides are integers, the left becomes an
      // enum and the right stays an integer.
      return;
    }
  }
}

}  // namespace qz::jni
