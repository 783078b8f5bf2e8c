/*
 * Values as text: the serializing mode gives the payloads of the text form,
 * the display mode what a person reads (keywords by their current value,
 * times and dates in the locale's formats, reals with the field's precision,
 * decimals with the locale's grouping, currencies as amount and code).
 *
 * The caller's value is only read: values that display differently from how
 * they are held (negative days and times of day shown as 0) are adjusted on
 * a copy.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "qzapi_date.h"
#include "qzapi_qualparse.h"
#include "runtime/client_services.h"
#include "runtime/os_wrappers.h"
#include "base/qz_alloc.h"
#include "structs/rt/textform_internal.h"

namespace {

// Gives a value as text by switching on its data type. The resulting pointer leads to one of three
// places: the caller's buffer, the value's own string, or a fresh allocation, and mustFree is set
// only for the last. QZValueStructAsciiPtrWithLimitFormatting is the central switch; it hands byte
// lists, coordinates and currencies to helpers that follow the same rule. The caller's buffer must
// hold QZ_VALUE_TEXT_BUFFER_SIZE characters and must live as long as the text is used.
constexpr size_t kDateTextMax = 50;

// The format must hold exactly one unsigned long conversion, since the value is passed on as that
// type.
void SetBuffer(char *buffer, const char *format, unsigned long value, char **text) {
  std::snprintf(buffer, QZ_VALUE_TEXT_BUFFER_SIZE, format, value);
  *text = buffer;
}

/* "<type>\<count>\<hex>\" or "<type>\0\\". */
int ByteListText(const QZByteList *list, char **text, QZBoolean *mustFree) {
  // A list without bytes is written with count 0 whatever its numItems says, so the loop below
  // never reads through a null pointer.
  QZULong32 count = (list == nullptr || list->bytes == nullptr) ? 0 : list->numItems;
  // Two hex digits per byte; the 32 extra cover two numbers of up to ten digits, three separators
  // and the terminator. Type 1 with the bytes 0x0a and 0xff becomes "1\2\0aff\".
  size_t size = 2 * static_cast<size_t>(count) + 32;
  char *out = static_cast<char *>(qz::Malloc(size));
  if (out == nullptr) return qztext::kNoMemory;
  int k = std::snprintf(out, size, "%u\\%u\\", static_cast<unsigned>(list == nullptr ? 0 : list->type),
                        static_cast<unsigned>(count));
  static const char digits[] = "0123456789abcdef";
  for (QZULong32 i = 0; i < count; ++i) {
    out[k++] = digits[list->bytes[i] >> 4];
    out[k++] = digits[list->bytes[i] & 15];
  }
  out[k++] = '\\';
  out[k] = '\0';
  *text = out;
  *mustFree = QZ_TRUE;
  return 0;
}

int CoordText(const QZCoordList *list, char **text, QZBoolean *mustFree) {
  QZULong32 count = (list == nullptr || list->coordList == nullptr) ? 0 : list->numItems;
  // A pair takes at most 24 characters: two numbers of up to 11 with their signs, and two
  // separators. The 16 cover the count, its separator and the terminator, so snprintf never cuts
  // the text and its result can advance k.
  size_t size = static_cast<size_t>(count) * 24 + 16;
  char *out = static_cast<char *>(qz::Malloc(size));
  if (out == nullptr) return qztext::kNoMemory;
  size_t k = static_cast<size_t>(std::snprintf(out, size, "%u\\", static_cast<unsigned>(count)));
  for (QZULong32 i = 0; i < count; ++i) {
    // The separator goes before each pair but the first, so nothing trails the last one: the
    // points (1,2) and (3,4) give "2\1\2\3\4".
    k += static_cast<size_t>(std::snprintf(out + k, size - k, "%s%d\\%d", i == 0 ? "" : "\\",
                                           static_cast<int>(list->coordList[i].x),
                                           static_cast<int>(list->coordList[i].y)));
  }
  *text = out;
  *mustFree = QZ_TRUE;
  return 0;
}

}  // namespace

// Only withCode equal to 1 appends the currency code, and only in display mode; the serializing
// mode ignores it. A value that is null, of another type or without a currency gives empty text
// and success.
int CurrencyValueAsciiPtr(const QZValueStruct *value, const QZFieldLimitStruct *fieldLimit, int serializing,
                          int withCode, char *buffer, char **text, QZBoolean *mustFree) {
  (void)fieldLimit;
  if (text == nullptr || mustFree == nullptr || buffer == nullptr) return qztext::kNullInput;
  buffer[0] = '\0';
  *text = buffer;
  *mustFree = QZ_FALSE;
  if (value == nullptr || value->dataType != QZ_DATA_TYPE_CURRENCY || value->u.currencyVal == nullptr) return 0;
  const QZCurrencyStruct *currency = value->u.currencyVal;
  if (serializing) {
    char *out = nullptr;
    int rc = ConvertQZCurrencyStructToString(currency, &out);
    if (rc != 0) return rc;
    *text = out;
    *mustFree = QZ_TRUE;
    return 0;
  }
  const char *amount = currency->value != nullptr ? currency->value : "";
  // One blank and up to three code characters are added to the amount: "12.50" with "USD" needs 9,
  // plus the terminator. The code is measured with strnlen and printed with "%.3s", so it need not
  // be terminated.
  size_t length = std::strlen(amount) + (withCode == 1 ? 1 + strnlen(currency->currencyCode, 3) : 0);
  char *out = buffer;
  // Short amounts stay in the caller's buffer; only a longer one costs an allocation that the
  // caller must free.
  if (length + 1 > QZ_VALUE_TEXT_BUFFER_SIZE) {
    out = static_cast<char *>(qz::Malloc(length + 1));
    if (out == nullptr) return qztext::kNoMemory;
    *mustFree = QZ_TRUE;
  }
  if (withCode == 1) {
    std::snprintf(out, length + 1, "%s %.3s", amount, currency->currencyCode);
  } else {
    std::snprintf(out, length + 1, "%s", amount);
  }
  *text = out;
  return 0;
}

// Callers must check the result for null: a null value and the null data type leave *text null
// with return code 0, while an empty string, or a type not handled here, gives a pointer to empty
// text.
int QZValueStructAsciiPtrWithLimitFormatting(const QZValueStruct *value, const QZFieldLimitStruct *fieldLimit,
                                             int serializing, char *buffer, char **text, QZBoolean *mustFree) {
  if (text == nullptr || mustFree == nullptr || buffer == nullptr) return qztext::kNullInput;
  *text = nullptr;
  *mustFree = QZ_FALSE;
  buffer[0] = '\0';
  if (value == nullptr) return 0;
  switch (value->dataType) {
    case QZ_DATA_TYPE_NULL:
      return 0;
    case QZ_DATA_TYPE_KEYWORD:
      if (serializing) {
        SetBuffer(buffer, "%lu", value->u.keyNum, text);
        return 0;
      } else {
        int errorCode = 0;
        // The text pointer is set even when the conversion reports an error, so the return code
        // has to be looked at first.
        QZConvertKeywordToText(nullptr, static_cast<int>(value->u.keyNum), nullptr, nullptr, "", &errorCode,
                               buffer);
        *text = buffer;
        return errorCode;
      }
    case QZ_DATA_TYPE_INTEGER:
      std::snprintf(buffer, QZ_VALUE_TEXT_BUFFER_SIZE, "%d", static_cast<int>(value->u.intVal));
      *text = buffer;
      return 0;
    case QZ_DATA_TYPE_REAL: {
      int precision = -1;
      // Limits that belong to another data type are ignored, because the precision is a member of
      // a union and means something only for reals.
      if (fieldLimit != nullptr && fieldLimit->dataType == QZ_DATA_TYPE_REAL) {
        precision = static_cast<int>(fieldLimit->u.realLimits.precision);
      }
      /* The serializing mode gives the text form's payload, with "." as
       * the decimal point whatever the locale; the display mode follows it. */
      if (serializing) {
        qztext::FormatReal(buffer, QZ_VALUE_TEXT_BUFFER_SIZE, value->u.realVal, precision);
      } else {
        QZConvertRealtoString(precision, buffer, value->u.realVal);
      }
      *text = buffer;
      return 0;
    }
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY:
      *text = (value->u.charVal != nullptr && value->u.charVal[0] != '\0') ? const_cast<char *>(value->u.charVal) : buffer;
      return 0;
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_BITMASK:
    case QZ_DATA_TYPE_ULONG:
      // Bitmasks and unsigned longs are read through enumVal too, the union member these three
      // types share here.
      SetBuffer(buffer, "%lu", value->u.enumVal, text);
      return 0;
    case QZ_DATA_TYPE_TIME:
      if (serializing) {
        SetBuffer(buffer, "%lu", static_cast<QZULong32>(value->u.timeVal), text);
      } else {
        QZTimestamp when = value->u.timeVal;
        struct tm record;
        // If the time cannot be broken down, the buffer keeps the empty text set at the start, and
        // the call still succeeds.
        if (OSLocalTime(&when, &record) != nullptr) FormatDateTime(buffer, kDateTextMax, &record);
        *text = buffer;
      }
      return 0;
    case QZ_DATA_TYPE_BYTES:
      return ByteListText(value->u.byteListVal, text, mustFree);
    case QZ_DATA_TYPE_DECIMAL: {
      const char *own = value->u.decimalVal;
      if (own == nullptr || own[0] == '\0') {
        *text = buffer;
        return 0;
      }
      if (!serializing) {
        // A stored decimal that does not parse as a number falls through and is returned as it is
        // held, without an allocation. The same happens in the serializing mode, which must not
        // depend on the locale.
        char *formatted = ConvertNumberFormat(own);
        if (formatted != nullptr) {
          *text = formatted;
          *mustFree = QZ_TRUE;
          return 0;
        }
      }
      *text = const_cast<char *>(value->u.decimalVal);
      return 0;
    }
    case QZ_DATA_TYPE_ATTACH: {
      const QZAttachStruct *attach = value->u.attachVal;
      if (attach == nullptr) {
        std::snprintf(buffer, QZ_VALUE_TEXT_BUFFER_SIZE, "%s", "0");
        *text = buffer;
        return 0;
      }
      const char *name = attach->name != nullptr ? attach->name : "";
      // Room for two numbers of up to 11 characters, two separators and the terminator besides the
      // name. The text is original size, compressed size, name.
      size_t size = std::strlen(name) + 2 * 12 + 3;
      if (size < 285) size = 285;
      char *out = static_cast<char *>(qz::Malloc(size));
      if (out == nullptr) return qztext::kNoMemory;
      std::snprintf(out, size, "%d%c%d%c%s", static_cast<int>(attach->origSize), '\\',
                    static_cast<int>(attach->compSize), '\\', name);
      *text = out;
      *mustFree = QZ_TRUE;
      return 0;
    }
    case QZ_DATA_TYPE_CURRENCY:
      return CurrencyValueAsciiPtr(value, fieldLimit, serializing, 1, buffer, text, mustFree);
    case QZ_DATA_TYPE_DATE:
      if (serializing) {
        SetBuffer(buffer, "%lu", static_cast<QZULong32>(value->u.dateVal), text);
      } else {
        // The clamp works on a local copy, so the value itself keeps its negative day.
        QZDate day = value->u.dateVal < 0 ? 0 : value->u.dateVal;
        int rc = ConvertJDToDateStrN(day, buffer, kDateTextMax);
        *text = buffer;
        return rc;
      }
      return 0;
    case QZ_DATA_TYPE_TIMEOFDAY:
      if (serializing) {
        SetBuffer(buffer, "%lu", static_cast<QZULong32>(value->u.timeOfDayVal), text);
      } else {
        QZTimestamp seconds = value->u.timeOfDayVal < 0 ? 0 : value->u.timeOfDayVal;
        struct tm record;
        // The time of day is a count of seconds from midnight, so it goes through the UTC
        // conversion: 3600 shows as one o'clock in any time zone.
        if (OSGMTime(&seconds, &record) != nullptr) FormatTime(buffer, static_cast<int>(kDateTextMax), &record);
        *text = buffer;
      }
      return 0;
    case QZ_DATA_TYPE_COORDS:
      return CoordText(value->u.coordListVal, text, mustFree);
    default:
      *text = buffer;
      return 0;
  }
}

int QZValueStructAsciiPtr(const QZValueStruct *value, int serializing, char *buffer, char **text,
                          QZBoolean *mustFree) {
  // Without field limits, reals are formatted with precision -1.
  return QZValueStructAsciiPtrWithLimitFormatting(value, nullptr, serializing, buffer, text, mustFree);
}
