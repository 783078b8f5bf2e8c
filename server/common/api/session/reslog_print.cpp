/*
 * The result-log primitive and the printers of simple structures: the call
 * header and return code, scalars, wrapped lists of ids and names, byte and
 * coordinate lists, attachments, currencies, values, status lists, the
 * control record and its locale settings.
 */
#include <cstdarg>
#include <cstring>

#include "runtime/codeset.h"
#include "session/reslog_internal.h"

using qz::session::CallLogVPrintf;
using qz::session::CurrentCallLogHooks;
using qz::session::kResLogPasswordMask;

namespace reslog {

ChildPrefix::ChildPrefix(const char *prefix, size_t limit, int blanks) {
  // Ending the text first makes the early return below leave an empty prefix.
  text_[0] = '\0';
  if (prefix == nullptr) prefix = "";
  size_t length = strlen(prefix);
  // The first test is the caller's outline limit, the second protects the 64-character member,
  // terminator included. With a limit of 40 and 3 blanks, a 6-character prefix becomes 9
  // characters long and a 40-character one becomes empty.
  if (length >= limit || length + static_cast<size_t>(blanks) >= sizeof text_) return;
  memcpy(text_, prefix, length);
  memset(text_ + length, ' ', static_cast<size_t>(blanks));
  text_[length + static_cast<size_t>(blanks)] = '\0';
}

// Builds the same line that QZAPIPrintResQZValueStruct writes for a text value, with the mask in
// place of the text. The label and the text come from two prints, and the second one ends the
// line.
void PrintMaskedValue(const char *prefix) {
  QZAPIPrint("%sValue: ", Text(prefix));
  QZAPIPrintResChar("(char)", kResLogPasswordMask);
}

void PrintValue(const char *prefix, const QZValueStruct *value, bool mask) {
  // Only a non-empty text is masked. A null or empty text takes the ordinary path, so the log
  // still shows that nothing was set, and values of other data types print as they are.
  if (mask && value != nullptr && value->dataType == QZ_DATA_TYPE_CHAR && value->u.charVal != nullptr &&
      value->u.charVal[0] != '\0') {
    PrintMaskedValue(prefix);
    return;
  }
  QZAPIPrintResQZValueStruct(prefix, value);
}

}  // namespace reslog

using reslog::Line;
using reslog::Text;

namespace {

/* A list printed on lines of at most `limit` characters (see the family of
 * QZAPIPrintResQZInternalIdList); `item` writes item i's text. */
template <size_t kBuffer, typename ItemText>
void PrintWrapped(const char *label, const char *continuation, QZULong32 count, size_t limit,
                  bool requestList, ItemText item) {
  label = Text(label);
  continuation = Text(continuation);
  // The 32 extra characters hold what surrounds a label of up to kBuffer - 1 characters: the
  // blanks, the brackets and a count of up to ten digits. The callers pass a limit 4 below
  // kBuffer.
  char line[kBuffer + 32];
  // A label this long leaves no room for items, so the cut label is printed alone, without count
  // or items.
  if (!requestList && strlen(label) >= kBuffer) {
    mbstrlcpy(line, label, kBuffer);
    QZAPIPrint("%s\n", line);
    return;
  }
  if (requestList)
    snprintf(line, sizeof line, "Server Info Request List: (%u)", count);
  else
    snprintf(line, sizeof line, " %s (%u)  ", label, count);
  size_t used = strlen(line);
  char text[kBuffer];
  for (QZULong32 i = 0; i < count; ++i) {
    // The separator is written before an item rather than after it, so the last item has none.
    // Three bytes are copied to bring the terminator along, but only two are counted.
    if (i > 0 && used + 2 < sizeof line) {
      memcpy(line + used, ", ", 3);
      used += 2;
    }
    item(i, text, sizeof text);
    size_t length = strlen(text);
    // An item that would pass the limit starts a new line. With a limit of 78 and 74 characters
    // used, a 4-character item still fits; with 76 used it would reach 80 and wraps. The blank
    // after the comma becomes the line break, so a wrapped line ends in a comma.
    if (used + length > limit) {
      if (used > 0) line[used - 1] = '\n';
      QZAPIPrint("%s", line);
      used = mbstrlcpy(line, continuation, kBuffer);
      // The copy may report a length greater than what fitted; the real length is then measured,
      // since used must stay an index into the line.
      if (used > kBuffer - 1) used = strlen(line);
    }
    // The size passed counts the terminator, so an item longer than the rest of the line is cut at
    // the limit. If the continuation text alone fills the line, the item is left out.
    if (used < limit) {
      mbstrlcpy(line + used, text, limit - used + 1);
      used = strlen(line);
    }
  }
  // Prints the line still being built. With a count of zero this is the heading alone.
  QZAPIPrint("%s\n", line);
}

// The flag picks the wording for an unknown type: the plain status printer shows the number, the
// indented one does not.
void PrintStatusType(QZULong32 type, bool withNumber) {
  switch (type) {
    case QZ_MESSAGE_TYPE_NOTE: QZAPIPrint("NOTE\n"); break;
    case QZ_MESSAGE_TYPE_WARNING: QZAPIPrint("WARNING\n"); break;
    case QZ_MESSAGE_TYPE_ERROR: QZAPIPrint("ERROR\n"); break;
    default:
      if (withNumber)
        QZAPIPrint("<unknown type = %u>\n", type);
      else
        QZAPIPrint("<unknown type>\n");
  }
}

}  // namespace

// Every line of the result log passes through here. Without a sink for the result channel nothing
// is formatted and 0 is returned, so the printers can be called whether or not logging is on. The
// test stands before va_start, so that no return skips va_end.
int QZAPIPrint(const char *format, ...) {
  CallLogSink *sink = CurrentCallLogHooks().sink(CallLogChannel::Result);
  if (sink == nullptr) return 0;
  va_list args;
  va_start(args, format);
  int n = CallLogVPrintf(sink, format, args);
  va_end(args);
  return n;
}

// The leading line break sets the results of one call apart from whatever was logged before.
void QZAPIPrintResHeader(const char *callName) { QZAPIPrint("\n   %s results\n", Text(callName)); }

void QZAPIPrintResReturnCode(int returnCode) {
  static const char *const kNames[] = {"OK", "WARNING", "ERROR", "FATAL", "BAD STATUS"};
  // The range test guards the index into the names, so a new code needs both a name and a higher
  // bound. Code 2 prints as ERROR, 5 as unknown.
  if (returnCode >= 0 && returnCode <= 4)
    QZAPIPrint("Return Code: %s\n", kNames[returnCode]);
  else
    QZAPIPrint("Return Code: <unknown return>\n");
}

void QZAPIPrintResQZBoolean(const char *label, QZBoolean value) {
  // Anything but zero counts as TRUE. Both formats take the one label argument and must go on
  // doing so.
  QZAPIPrint(value != 0 ? "%s TRUE\n" : "%s FALSE\n", Text(label));
}

void QZAPIPrintResInt(const char *label, int value) { QZAPIPrint("%s %d\n", Text(label), value); }
void QZAPIPrintResLong(const char *label, QZLong32 value) { QZAPIPrint("%s %d\n", Text(label), value); }
void QZAPIPrintResQZTimestamp(const char *label, QZTimestamp value) {
  QZAPIPrint("%s %d\n", Text(label), value);
}
void QZAPIPrintResQZTime(const char *label, QZTime value) { QZAPIPrint("%s %d\n", Text(label), value); }
void QZAPIPrintResQZInternalId(const char *label, QZInternalId value) {
  QZAPIPrint("%s %u\n", Text(label), value);
}
void QZAPIPrintResReal(const char *label, double value) { QZAPIPrint("%s %f\n", Text(label), value); }

void QZAPIPrintResChar(const char *label, const char *text) {
  // A null text prints the label alone, while an empty one also prints the blank that separates
  // label and text.
  if (text == nullptr)
    QZAPIPrint("%s\n", Text(label));
  else
    QZAPIPrint("%s %s\n", Text(label), text);
}

void QZAPIPrintResDecimal(const char *label, const char *text) { QZAPIPrintResChar(label, text); }

void QZAPIPrintResCurrency(const char *label, const QZCurrencyStruct *currency) {
  QZAPIPrint("%s\n", Text(label));
  if (currency == nullptr) return;
  // A missing amount and an empty one both print as "<null>", so the log does not tell them apart.
  // The functional amounts below follow the same rule.
  auto amount = [](const char *v) { return v != nullptr && v[0] != '\0' ? v : "<null>"; };
  QZAPIPrint("      Value          : %s\n", amount(currency->value));
  QZAPIPrint("      Currency Code  : %s\n", currency->currencyCode);
  QZAPIPrint("      Conversion Date: %d\n", currency->conversionDate);
  const QZFuncCurrencyList &functional = currency->funcCurrencyList;
  QZULong32 n = functional.funcCurrencyList != nullptr ? functional.numItems : 0;
  QZAPIPrint("      Functional Currency List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) {
    QZAPIPrint("      Functional Currency Struct:\n");
    QZAPIPrint("         Value          : %s\n", amount(functional.funcCurrencyList[i].value));
    QZAPIPrint("         Currency Code  : %s\n", functional.funcCurrencyList[i].currencyCode);
  }
}

namespace {

/* The indent of attachment and coordinate lines: w + 3 blanks, none when
 * that exceeds 49. */
void Indent(char (&indent)[64], int width) {
  // Attachment lines of a value with a 6-blank prefix arrive with width 13 and get 16 blanks.
  // Width 46 gives 49, the most allowed; 47 or a negative width gives none, which keeps the fill
  // within the array.
  int blanks = width + 3 > 49 || width < 0 ? 0 : width + 3;
  memset(indent, ' ', static_cast<size_t>(blanks));
  indent[blanks] = '\0';
}

}  // namespace

// Logs the sizes and the name only; the content of the attachment is not printed.
void QZAPIPrintResQZAttach(const char *label, int indentWidth, const QZAttachStruct *attach) {
  QZAPIPrint("%s\n", Text(label));
  if (attach == nullptr) return;
  char indent[64];
  Indent(indent, indentWidth);
  QZAPIPrint("%sOriginal Size: %d\n", indent, attach->origSize);
  QZAPIPrint("%sCompressed Size: %d\n", indent, attach->compSize);
  QZAPIPrint("%sName: %s\n", indent, Text(attach->name));
}

void QZAPIPrintResQZCoordList(const char *label, int indentWidth, const QZCoordList *coords) {
  QZULong32 n = coords != nullptr && coords->coordList != nullptr ? coords->numItems : 0;
  QZAPIPrint("%s  %u items\n", Text(label), n);
  char indent[64];
  Indent(indent, indentWidth);
  for (QZULong32 i = 0; i < n; ++i)
    QZAPIPrint("%sx: %d, y: %d\n", indent, coords->coordList[i].x, coords->coordList[i].y);
}

void QZAPIPrintResQZByteList(const char *label, const char *rowPrefix, const QZByteList *bytes) {
  QZULong32 type = bytes != nullptr ? bytes->type : 0;
  QZULong32 n = bytes != nullptr && bytes->bytes != nullptr ? bytes->numItems : 0;
  QZAPIPrint("%s type - %u with %u bytes", Text(label), type, n);
  if (n == 0) return;
  rowPrefix = Text(rowPrefix);
  size_t prefixLength = strlen(rowPrefix);
  // Bytes per row, at two hex digits each on an 80-column line. A prefix of 10 characters leaves
  // room for 35 bytes. A long prefix falls back to one byte per row, because a width of zero would
  // make the modulo below divide by zero.
  size_t width = prefixLength < 78 ? (80 - prefixLength) / 2 : 1;
  for (QZULong32 i = 0; i < n; ++i) {
    // The break comes before each row, so the first one also ends the heading line.
    if (i % width == 0) QZAPIPrint("\n%s", rowPrefix);
    QZAPIPrint("%02X", bytes->bytes[i]);
  }
  QZAPIPrint("\n");
}

void QZAPIPrintResQZInternalIdList(const char *label, const char *continuation, const QZInternalIdList *list) {
  QZULong32 n = list != nullptr && list->internalIdList != nullptr ? list->numItems : 0;
  // The callback reads the list without a null check. This holds because PrintWrapped calls it
  // only for positions below n, and n is 0 for a missing list.
  PrintWrapped<82>(label, continuation, n, 78, false, [&](QZULong32 i, char *text, size_t size) {
    snprintf(text, size, "%u", list->internalIdList[i]);
  });
}

void QZAPIPrintResQZEntryIdList(const char *label, const char *continuation, const QZEntryIdList *list) {
  QZULong32 n = list != nullptr && list->entryIdList != nullptr ? list->numItems : 0;
  PrintWrapped<82>(label, continuation, n, 78, false, [&](QZULong32 i, char *text, size_t size) {
    // The precision stops the read at the end of the id, which may have no terminator.
    snprintf(text, size, "%.*s", QZ_MAX_ENTRYID_SIZE, list->entryIdList[i]);
  });
}

void QZAPIPrintResQZNameList(const char *label, const char *continuation, const QZNameList *list) {
  QZULong32 n = list != nullptr && list->nameList != nullptr ? list->numItems : 0;
  // Names get longer lines than numbers and ids: the limit is 270 characters instead of 78, with
  // the buffer raised to match.
  PrintWrapped<274>(label, continuation, n, 270, false, [&](QZULong32 i, char *text, size_t size) {
    snprintf(text, size, "%s", list->nameList[i]);
  });
}

void QZAPIPrintResQZAccessNameList(const char *label, const char *continuation,
                                   const QZAccessNameList *list) {
  QZULong32 n = list != nullptr && list->accessNameList != nullptr ? list->numItems : 0;
  PrintWrapped<82>(label, continuation, n, 78, false, [&](QZULong32 i, char *text, size_t size) {
    snprintf(text, size, "%s", list->accessNameList[i]);
  });
}

void QZAPIPrintResQZServerNameList(const char *label, const char *continuation,
                                   const QZServerNameList *list) {
  QZULong32 n = list != nullptr && list->serverNameList != nullptr ? list->numItems : 0;
  PrintWrapped<82>(label, continuation, n, 78, false, [&](QZULong32 i, char *text, size_t size) {
    snprintf(text, size, "%s", list->serverNameList[i]);
  });
}

void QZAPIPrintResQZEnumItemList(const char *label, const char *continuation, const QZEnumItemList *list) {
  QZULong32 n = list != nullptr && list->enumItemList != nullptr ? list->numItems : 0;
  PrintWrapped<274>(label, continuation, n, 270, false, [&](QZULong32 i, char *text, size_t size) {
    // Each item shows its name and number, as in "New (0)".
    snprintf(text, size, "%s (%u)", list->enumItemList[i].itemName, list->enumItemList[i].itemNumber);
  });
}

void QZAPIPrintResQZServerInfoRequestList(const char *continuation, const QZServerInfoRequestList *list) {
  QZULong32 n = list != nullptr && list->serverInfoRequestList != nullptr ? list->numItems : 0;
  // The flag selects the fixed heading, so the empty label is not used.
  PrintWrapped<82>("", continuation, n, 78, true, [&](QZULong32 i, char *text, size_t size) {
    snprintf(text, size, "%u", list->serverInfoRequestList[i]);
  });
}

// Prints whatever it is given, with no masking. Code that may hold a password must go through
// reslog::PrintValue, which calls this only when there is nothing to mask.
void QZAPIPrintResQZValueStruct(const char *prefix, const QZValueStruct *value) {
  prefix = Text(prefix);
  QZAPIPrint("%sValue: ", prefix);
  if (value == nullptr) {
    QZAPIPrint("NULL\n");
    return;
  }
  const auto &u = value->u;
  // The 7 is the length of "Value: ". Attachment and coordinate lines are indented from the column
  // where the type label starts.
  int width = static_cast<int>(strlen(prefix)) + 7;
  // The data type tells which union member is valid, so a case must read only the member that
  // belongs to its type.
  switch (value->dataType) {
    case QZ_DATA_TYPE_NULL: QZAPIPrint("NULL\n"); break;
    case QZ_DATA_TYPE_KEYWORD: QZAPIPrintResInt("(keyword)", static_cast<int>(u.keyNum)); break;
    case QZ_DATA_TYPE_INTEGER: QZAPIPrintResLong("(integer)", u.intVal); break;
    case QZ_DATA_TYPE_REAL: QZAPIPrintResReal("(real)", u.realVal); break;
    case QZ_DATA_TYPE_CHAR: QZAPIPrintResChar("(char)", u.charVal); break;
    // A diary value is stored text, so printing it runs the installed decoder on the current
    // session and may log a decode failure instead of entries.
    case QZ_DATA_TYPE_DIARY: QZAPIPrintResDiary("(diary)", u.diaryVal); break;
    case QZ_DATA_TYPE_ENUM: QZAPIPrintResLong("(enumerated)", static_cast<QZLong32>(u.enumVal)); break;
    case QZ_DATA_TYPE_TIME: QZAPIPrintResQZTimestamp("(timestamp)", u.timeVal); break;
    case QZ_DATA_TYPE_BITMASK: QZAPIPrintResLong("(bitmask)", static_cast<QZLong32>(u.maskVal)); break;
    case QZ_DATA_TYPE_BYTES: QZAPIPrintResQZByteList("(bytelist)", "         ", u.byteListVal); break;
    case QZ_DATA_TYPE_DECIMAL: QZAPIPrintResDecimal("(decimal)", u.decimalVal); break;
    case QZ_DATA_TYPE_ATTACH: QZAPIPrintResQZAttach("(attachment)", width, u.attachVal); break;
    case QZ_DATA_TYPE_CURRENCY: QZAPIPrintResCurrency("(currency)", u.currencyVal); break;
    case QZ_DATA_TYPE_DATE: QZAPIPrintResInt("(date)", u.dateVal); break;
    case QZ_DATA_TYPE_TIMEOFDAY: QZAPIPrintResQZTime("(timeofday)", u.timeOfDayVal); break;
    // From here on some types have no value to show, and only the type's name is printed.
    case QZ_DATA_TYPE_JOIN: QZAPIPrint("(join)\n"); break;
    case QZ_DATA_TYPE_TRIM: QZAPIPrint("(trim)\n"); break;
    case QZ_DATA_TYPE_CONTROL: QZAPIPrint("(control)\n"); break;
    case QZ_DATA_TYPE_PAGE: QZAPIPrint("(page)\n"); break;
    case QZ_DATA_TYPE_PAGEHOLDER: QZAPIPrint("(pageholder)\n"); break;
    case QZ_DATA_TYPE_ATTACHPOOL: QZAPIPrint("(attachmentpool)\n"); break;
    case QZ_DATA_TYPE_ULONG: QZAPIPrintResLong("(ulong)", static_cast<QZLong32>(u.ulongVal)); break;
    case QZ_DATA_TYPE_COORDS: QZAPIPrintResQZCoordList("(coordlist)", width, u.coordListVal); break;
    case QZ_DATA_TYPE_VIEW: QZAPIPrintResChar("(view)", u.charVal); break;
    case QZ_DATA_TYPE_DISPLAY: QZAPIPrintResChar("(display)", u.charVal); break;
    // An unknown tag prints its number; no union member is read, because none is known to be
    // valid.
    default: QZAPIPrint("<undefined data type tag = %u>\n", value->dataType);
  }
}

void QZAPIPrintResQZStatusStruct(const QZStatusStruct *status) {
  if (status == nullptr) return;
  QZAPIPrint("Status Struct:\n");
  QZAPIPrint("   Message type: ");
  // The type name ends the line begun just above, so nothing may be printed between the two.
  PrintStatusType(status->messageType, true);
  QZAPIPrintResLong("   Message number:", status->messageNum);
  QZAPIPrintResChar("   Message:", status->messageText);
  QZAPIPrintResChar("   Appended:", status->appendedText);
}

void QZAPIPrintResQZStatusList(const QZStatusList *status) {
  QZULong32 n = status != nullptr && status->statusList != nullptr ? status->numItems : 0;
  QZAPIPrint("Status List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZStatusStruct(&status->statusList[i]);
}

void QZAPIPrintResQZStatusStructIndent(const char *prefix, const QZStatusStruct *status) {
  if (status == nullptr) return;
  prefix = Text(prefix);
  QZAPIPrint("%sStatus Struct :\n", prefix);
  QZAPIPrint("%s   Message type : ", prefix);
  PrintStatusType(status->messageType, false);
  Line(prefix, "   Message number : ", status->messageNum);
  Line(prefix, "   Message: ", status->messageText);
  // The indented form leaves out an empty appended text, whereas QZAPIPrintResQZStatusStruct
  // prints that line every time.
  if (status->appendedText != nullptr && status->appendedText[0] != '\0') {
    Line(prefix, "   Appended: ", status->appendedText);
  }
}

void QZAPIPrintResQZStatusListIndent(const char *prefix, const QZStatusList *status) {
  QZULong32 n = status != nullptr && status->statusList != nullptr ? status->numItems : 0;
  QZAPIPrint("%sStatus List : %u items\n", Text(prefix), n);
  // The prefix is passed on as received, even when null; the struct printer does its own
  // replacement.
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZStatusStructIndent(prefix, &status->statusList[i]);
}

void QZAPIPrintResQZLocalizationInfo(const QZLocalizationInfo *info) {
  if (info == nullptr) return;
  QZAPIPrint("   Localization Info:\n");
  QZAPIPrintResChar("      locale:", info->locale);
  QZAPIPrintResChar("      charSet:", info->charSet);
  QZAPIPrintResChar("      timeZone:", info->timeZone);
  QZAPIPrintResChar("      customDateFormat:", info->customDateFormat);
  QZAPIPrintResChar("      customTimeFormat:", info->customTimeFormat);
  QZAPIPrintResChar("      separators:", info->separators);
}

void QZAPIPrintResQZControlStruct(const QZControlStruct *control) {
  // The remaining lines read the record directly, the password's first character included, so a
  // null record must end here.
  if (control == nullptr) return;
  QZAPIPrint("Control record:\n");
  QZAPIPrintResChar("   User name:", control->user);
  /* The password itself never reaches the log. */
  QZAPIPrintResChar("   Password :", control->password[0] != '\0' ? kResLogPasswordMask : "");
  QZAPIPrintResQZLocalizationInfo(&control->localeInfo);
  QZAPIPrintResQZTimestamp("   Operation time:", control->operationTime);
  QZAPIPrintResChar("   Server   :", control->server);
}
