/*
 * QZXMLHandlerUtils: ISO date-times and times of day, XML Schema dates,
 * the requested-object test, control characters and DOM subtrees.
 */
#include "core/handler_utils.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/XMLString.hpp>

#include "core/local_text.h"
#include "core/safe_reader.h"
#include "core/tag_hash.h"
#include "qzapi_date.h"
#include "runtime/os_wrappers.h"
#include "core/iso_format.h"

// Turns the text forms found in XML into the library's own values: seconds, day numbers, control
// characters and DOM nodes. Date-times are checked for their exact layout first and then read at
// fixed offsets, while times of day are read without such a check. Partial XML Schema dates are
// completed to a full date before one common converter sees them. Malformed date-times are thrown
// as exceptions, whereas the date and DOM functions report failure by their return value.
XERCES_CPP_NAMESPACE_USE

namespace {

// Stops at the first character that is not a digit, the terminating NUL included, so a short
// string is not read past its end. The checks in ValidateISOTimeString rely on this.
bool Digits(const char *text, int count) {
  for (int i = 0; i < count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

/* Two digits at `text` within [low, high]. */
bool TwoDigits(const char *text, int low, int high) {
  if (!Digits(text, 2)) return false;
  int value = (text[0] - '0') * 10 + (text[1] - '0');
  return value >= low && value <= high;
}

// Reads up to count digits and stops early at anything else, so "5:" gives 5 and an empty text
// gives 0.
int Number(const char *text, int count) {
  int value = 0;
  for (int i = 0; i < count && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

/* Days from 1970-01-01 to the first day of the month (proleptic Gregorian). */
int64_t DaysToMonth(int64_t year, int month) {
  // Years are counted from March, which puts the leap day at the end of the year; January and
  // February belong to the year before.
  year -= month <= 2 ? 1 : 0;
  // Subtracting 399 makes the division round down for negative years, so yoe stays within 0 to
  // 399.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t mp = (month + 9) % 12;
  // Gives the days from 1 March to the month's first day: April (mp 1) gives 155 / 5 = 31, May (mp
  // 2) gives 308 / 5 = 61.
  const int64_t doy = (153 * mp + 2) / 5;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days, and 719468 moves the origin from 0000-03-01 to 1970-01-01. For
  // January 1970, era 4 and doe 135080 give 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

/* A zone "+hh:mm"/"-hh:mm" as seconds east of UTC; "Z" gives 0. */
int ZoneSeconds(const char *zone) {
  if (*zone == 'Z') return 0;
  // The offsets need the colon form: "-05:30" gives -(5 * 3600 + 30 * 60) = -19800. Callers
  // subtract the result to get from zone time to UTC.
  int seconds = Number(zone + 1, 2) * 3600 + Number(zone + 4, 2) * 60;
  return *zone == '-' ? -seconds : seconds;
}

}  // namespace

// Walks the text field by field; each separator is looked at only after the digits before it were
// found, so p never passes the terminator. The fraction may have any number of digits, and the
// zone may be absent.
bool QZXMLHandlerUtils::ValidateISOTimeString(const char *text) {
  if (text == nullptr) return false;
  const char *p = text;
  if (*p == '-') ++p;
  if (!Digits(p, 4) || p[4] != '-') return false;
  p += 5;
  if (!TwoDigits(p, 1, 12) || p[2] != '-') return false;
  p += 3;
  if (!TwoDigits(p, 1, 31) || p[2] != 'T') return false;
  p += 3;
  if (!TwoDigits(p, 0, 23) || p[2] != ':') return false;
  p += 3;
  if (!TwoDigits(p, 0, 59) || p[2] != ':') return false;
  p += 3;
  // Second 60 is let through for leap seconds; the UTC conversion counts it as the first second of
  // the next minute.
  if (!TwoDigits(p, 0, 60)) return false;
  p += 2;
  if (*p == '.') {
    ++p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
  }
  if (*p == '\0') return true;
  if (*p == 'Z') return p[1] == '\0';
  if (*p != '+' && *p != '-') return false;
  if (!TwoDigits(p + 1, 0, *p == '-' ? 12 : 13) || p[3] != ':') return false;
  return TwoDigits(p + 4, 0, 59) && p[6] == '\0';
}

// The output is set to 0 before any check, so it holds 0 when an exception leaves the function. A
// result of -1, one second before 1970, is stored as 0.
void QZXMLHandlerUtils::ConvertISOTimeToUnixTime(const char *text, int *time) {
  *time = 0;
  // A negative year cannot be held by a 32-bit second count: refused like
  // any other text that is not a valid date-time.
  if (!ValidateISOTimeString(text) || text[0] == '-') {
    throw QZXMLException(QZ_MSG_XML_BAD_ISO_TIME, text);
  }
  // Validation has fixed the layout, so the first 19 characters can be read by position.
  int year = Number(text, 4), month = Number(text + 5, 2), day = Number(text + 8, 2);
  int hour = Number(text + 11, 2), minute = Number(text + 14, 2), second = Number(text + 17, 2);
  const char *rest = text + 19;
  if (*rest == '.') {
    ++rest;
    while (std::isdigit(static_cast<unsigned char>(*rest))) ++rest;
  }
  int64_t result;
  if (*rest == 'Z' || *rest == '+' || *rest == '-') {
    // A text with a zone names one instant: count it in UTC directly, so
    // that the local zone's daylight-saving changes play no part.
    int64_t days = DaysToMonth(year, month) + day - 1;
    // For 1970-01-02T00:00:00+01:00 this is 86400 - 3600 = 82800.
    result = days * 86400 + hour * 3600 + minute * 60 + second - ZoneSeconds(rest);
  } else {
    struct tm tm = {};
    tm.tm_sec = second;
    tm.tm_min = minute;
    tm.tm_hour = hour;
    tm.tm_mday = day;
    tm.tm_mon = month - 1;
    tm.tm_year = year - 1900;
    // Without a zone the text is local time, and -1 lets mktime decide whether daylight saving
    // applies.
    tm.tm_isdst = -1;
    tm.tm_wday = -1;  // stays so only when the time cannot be made
    time_t local = mktime(&tm);
    // The return value cannot be tested instead, because -1 is also a valid time.
    if (tm.tm_wday == -1) throw QZXMLException(QZ_MSG_XML_BAD_ISO_TIME, text);
    result = static_cast<int64_t>(local);
  }
  // A time the 32-bit second count cannot hold is refused, never folded
  // into another one.
  if (result < INT32_MIN || result > INT32_MAX) throw QZXMLException(QZ_MSG_XML_BAD_ISO_TIME, text);
  *time = result == -1 ? 0 : static_cast<int>(result);
}

void QZXMLHandlerUtils::ConvertISOTimeToUnixTimeOfDay(const char *text, int *seconds) {
  *seconds = 0;
  if (text == nullptr) return;
  size_t length = std::strlen(text);
  // Fields past the end of a short text count as 0.
  auto field = [&](size_t at) { return at < length ? Number(text + at, 2) : 0; };
  // Separators are skipped by position, not checked: "10:30:15" gives 36000 + 1800 + 15 = 37815.
  int result = field(0) * 3600 + field(3) * 60 + field(6);
  const char *rest = text + (length < 8 ? length : 8);
  if (*rest == '.') {
    ++rest;
    while (std::isdigit(static_cast<unsigned char>(*rest))) ++rest;
  }
  if (*rest == 'Z' || *rest == '+' || *rest == '-') {
    // A time with a zone is turned into local time. There is no date to go by, so the local offset
    // of the present moment is used.
    QZTimestamp now = 0;
    OSNow(&now);
    int zone = 0;
    // ZoneSeconds reads the minutes at offset 4, so a zone shorter than "+hh:mm" is treated as
    // UTC.
    if (*rest != 'Z' && std::strlen(rest) >= 6) zone = ZoneSeconds(rest);
    result += getGMTOffset(now) - zone;
  }
  // A time before local midnight belongs to the previous day: with a local offset of 0,
  // "00:30:00+02:00" gives 1800 - 7200 = -5400, which becomes 81000, or 22:30.
  if (result < 0) result += 86400;
  *seconds = result;
}

// Fills the parts a kind lacks with year 1000, month 01 and day 01. The length tests keep a short
// text from being read past its end, and julianDay is written only on success.
int QZXMLHandlerUtils::ConvertXMLDateToJDDate(int kind, char *text, int *julianDay) {
  if (text == nullptr) return QZ_MSG_XML_BAD_ISO_TIME;
  std::string composed;
  size_t length = std::strlen(text);
  switch (kind) {
    case QZTAG_date:
      composed = text;
      break;
    case QZTAG_gDay:
      // Skips the three leading dashes: "---15" becomes "1000-01-15".
      composed = std::string("1000-01-") + (length > 3 ? text + 3 : "");
      break;
    case QZTAG_gMonth:
      composed = std::string("1000-") + (length > 2 ? text + 2 : "");
      // Two spellings are accepted: "--05" just gets a day, while "--05--" loses its last dash
      // first; both become "1000-05-01".
      if (length <= 4) {
        composed += "-01";
      } else {
        composed.pop_back();
        composed += "01";
      }
      break;
    case QZTAG_gMonthDay:
      composed = std::string("1000-") + (length > 2 ? text + 2 : "");
      break;
    case QZTAG_gYear:
      composed = std::string(text) + "-01-01";
      break;
    case QZTAG_gYearMonth:
      composed = std::string(text) + "-01";
      break;
    default:
      return QZ_MSG_XML_BAD_ISO_TIME;
  }
  QZDate jd = 0;
  int rc = ConvertISODateStringToJD(composed.c_str(), &jd);
  if (rc == 0) *julianDay = jd;
  return rc;
}

bool QZXMLHandlerUtils::IsObjectRequested(unsigned int type, char *name, char *applicationName,
                                          QZStructItemList *requested) {
  // A null or empty list means no selection was made, so every object counts as requested.
  if (requested == nullptr || requested->numItems == 0) return true;
  for (QZULong32 i = 0; i < requested->numItems; ++i) {
    const QZStructItemStruct &item = requested->structItemList[i];
    if (item.type == type && name != nullptr && std::strcmp(item.name, name) == 0) return true;
    // An application item selects by application name alone, whatever the object's type and own
    // name.
    if (item.type == QZXML_APPLICATION_ITEM && applicationName != nullptr &&
        std::strcmp(item.name, applicationName) == 0) {
      return true;
    }
  }
  return false;
}

namespace {

// Both ConvertSpecialControlChars overloads use this test, so they shift the same characters; the
// three excluded code points pass through unchanged.
bool IsShiftedControl(XMLCh c) {
  return c >= 0xF8E0 && c <= 0xF8FE && c != 0xF8E8 && c != 0xF8E9 && c != 0xF8EC;
}

}  // namespace

// Returns null when nothing needs shifting, so the caller goes on with its own text and no memory
// is allocated. Otherwise the result is a terminated malloc block for the caller to free.
XMLCh *QZXMLHandlerUtils::ConvertSpecialControlChars(const XMLCh *chars, int length) {
  if (chars == nullptr || length <= 0) return nullptr;
  int i = 0;
  while (i < length && !IsShiftedControl(chars[i])) ++i;
  if (i == length) return nullptr;
  auto *copy = static_cast<XMLCh *>(std::malloc((static_cast<size_t>(length) + 1) * sizeof(XMLCh)));
  if (copy == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  for (int j = 0; j < length; ++j) {
    copy[j] = IsShiftedControl(chars[j])
                  ? static_cast<XMLCh>(chars[j] - QZXML_UNICODE_PRIVATE_USE_OFFSET)
                  : chars[j];
  }
  copy[length] = 0;
  return copy;
}

// Works in place, as each character is replaced by exactly one; the text must end with a 0.
void QZXMLHandlerUtils::ConvertSpecialControlChars(XMLCh *&text) {
  if (text == nullptr) return;
  for (XMLCh *p = text; *p != 0; ++p) {
    if (IsShiftedControl(*p)) *p = static_cast<XMLCh>(*p - QZXML_UNICODE_PRIVATE_USE_OFFSET);
  }
}

bool QZXMLHandlerUtils::BuildDOMTreeFromStr(const XMLCh *text, DOMDocument *document,
                                            DOMNode *&node, int deepest) {
  // Release frees the bytes on every way out, exceptions included. It is declared before the
  // source and the parser, so it is destroyed after them, and the source can refer to the bytes
  // without a copy.
  char *bytes = qz::xml::Transcode(text);
  struct Release {
    char *bytes;
    ~Release() { XMLString::release(&bytes); }
  } release{bytes};
  MemBufInputSource source(reinterpret_cast<const XMLByte *>(bytes != nullptr ? bytes : ""),
                           bytes != nullptr ? std::strlen(bytes) : 0, "");
  QZSafeDOMParser parser;
  parser.setDoNamespaces(true);
  // The limit has to be set before parse, which builds the whole tree in one call.
  parser.SetDepthLimit(deepest);
  parser.parse(source);
  // A text that is not well formed gives no tree, not the part read so far.
  if (parser.getErrorCount() != 0) return false;
  DOMDocument *parsed = parser.getDocument();
  DOMElement *root = parsed != nullptr ? parsed->getDocumentElement() : nullptr;
  // The parsed nodes belong to the local parser and go away with it, so the root is deep-copied
  // into the caller's document. With a null document node is left alone, and the result only tells
  // whether the text parsed.
  if (root != nullptr && document != nullptr) node = document->importNode(root, true);
  return root != nullptr;
}
