/*
 * QZXMLHandlerUtils: the stateless conversions every reader needs, kept as
 * class-level operations of a second base class of the handlers and the
 * document parser: keyword lists, ISO date-times and XML Schema dates,
 * the requested-object test, the mapping back of control characters that
 * travel as private-use characters, and DOM subtrees from text.
 */
#ifndef QZXML_CORE_HANDLER_UTILS_H
#define QZXML_CORE_HANDLER_UTILS_H

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "core/xml_common.h"

/* The keyword lists (keyword_lists.txt); 6, 7, 19 and 21 have no list. */
enum ENUM_VALUE_TYPE {
  ENUM_MENU_SETTING = 1,
  ENUM_BOOLEAN = 2,
  ENUM_OPERATION = 3,
  ENUM_STATUS_HISTORY = 4,
  ENUM_QUERY_MULTI_MATCH = 5,
  ENUM_BYTE_LIST = 8,
  ENUM_PERMISSION = 9,
  ENUM_UNIQUE_INDEX = 10,
  ENUM_SORT_ORDER = 11,
  ENUM_VUI_TYPE = 12,
  ENUM_FIELD_DEFINITION = 13,
  ENUM_FIELD_LIMIT = 14,
  ENUM_NO_MATCH = 15,
  ENUM_MULTI_MATCH = 16,
  ENUM_FUNCTION = 17,
  ENUM_DDE_ACTION = 18,
  ENUM_FILTER_EXECUTE_ON = 20,
  ENUM_ACTLINK_EXECUTE_ON = 22,
  ENUM_ACTLINK_MESSAGE_TYPE = 23,
  ENUM_FILTER_MESSAGE_TYPE = 24,
  ENUM_WINDOW_MODE = 25,
  ENUM_FIELD_INCLUDE = 26,
  ENUM_FOCUS = 27,
  ENUM_ACCESS_OPTION = 28,
  ENUM_DAYS_OF_WEEK = 29,
  ENUM_CONTAINER_TYPE = 30,
  ENUM_OWNER_TYPE = 31,
  ENUM_REFERENCE_TYPE = 32,
  ENUM_UPDATE_CODE = 33,
  ENUM_TRANSFER_MODE = 34,
  ENUM_DUPLICATE_ACTION = 35,
  ENUM_MAP_TYPE = 36,
  ENUM_SUPPORT_FILE_TYPE = 37,
  ENUM_JOIN_OPTION = 38,
  ENUM_FORM_TYPE = 39,
  ENUM_DD_VALUE_FORMAT = 40,
  ENUM_DD_FIELD_TYPE = 41,
  ENUM_DD_FORM_TYPE = 42,
  ENUM_COMPLEX_MAP_TYPE = 43,
  ENUM_CURRENCY_PART = 44,
};
constexpr int kQZXMLKeywordListCount = 44;

class QZ_EXPORT QZXMLHandlerUtils {
 public:
  /* The value of a keyword in the list of `type`; QZXMLException 8943
   * ("line: %d, column %d") when the list has no such keyword. */
  static int GetEnumValue(ENUM_VALUE_TYPE type, char *keyword, const Locator **locator);
  /* The blank-separated words of `text` looked up and or'ed; "" gives 0. */
  static int GetEnumMask(ENUM_VALUE_TYPE type, const char *text, const Locator **locator);
  /* The writers' direction: the first keyword of `type` with that value,
   * or null. */
  static const char *GetEnumKeyword(ENUM_VALUE_TYPE type, int value);
  /* As above, in the part of a list from the keyword `firstOfPart` up to
   * `endOfPart` (excluded; null: the list's end). The arithmetic and the
   * relational operators share ENUM_OPERATION. */
  static const char *GetEnumKeyword(ENUM_VALUE_TYPE type, int value, const char *firstOfPart,
                                    const char *endOfPart);

  static bool ValidateISOTimeString(const char *text);
  /* XML Schema dateTime to seconds since 1970; 8957 thrown (the text as
   * message) when the text is not valid. */
  static void ConvertISOTimeToUnixTime(const char *text, int *time);
  static void ConvertISOTimeToUnixTimeOfDay(const char *text, int *seconds);
  /* `kind` is the tag id of the XML Schema date type; 0, 8957 or 8958. */
  static int ConvertXMLDateToJDDate(int kind, char *text, int *julianDay);

  static bool IsObjectRequested(unsigned int type, char *name, char *applicationName,
                                QZStructItemList *requested);

  /* A new buffer (the caller frees it) with U+F8E0..U+F8FE (but TAB, LF and
   * CR) mapped back to control characters, or null when there is none. */
  static XMLCh *ConvertSpecialControlChars(const XMLCh *chars, int length);
  static void ConvertSpecialControlChars(XMLCh *&text);

  /* Parses `text` (no DTD, no external entity) and sets `node` to a deep
   * copy of its document element made in `document`; false, with `node`
   * untouched, when the text is not a well-formed document. A text nested
   * deeper than `deepest` elements (its document element is 1), or with
   * an element of more attributes than the readers take, is refused with
   * QZXMLException 8940 before its tree is made: the caller gives the
   * levels the document it builds has left for the tree, so that what it
   * writes can be read back. */
  static bool BuildDOMTreeFromStr(const XMLCh *text, XERCES_CPP_NAMESPACE::DOMDocument *document,
                                  XERCES_CPP_NAMESPACE::DOMNode *&node, int deepest);
};

#endif
