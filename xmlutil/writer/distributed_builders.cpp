/*
 * The definitions of distributed mappings and pools: the object head,
 * source and target, flags, keywords and the mapping texts.
 */
#include "writer/definition_builders.h"
#include "writer/object_head.h"

// Fills a caller's DOM element with the children of a distributed mapping or a distributed pool.
// Both builders set the version attribute, write the common object head and then append the
// optional values in a fixed order. The file-local helpers decide whether a missing value leaves
// its element out or an empty one is still written. A nonzero result from the head, a keyword or a
// map type ends the build at once, and the elements appended by then stay in the tree.
XERCES_CPP_NAMESPACE_USE

using namespace qz::xml;

namespace {

bool Given(const char *text) { return text != nullptr && *text != '\0'; }

// Null and empty are treated alike here: neither writes an element.
void TextIfGiven(DOMDocument &document, DOMElement &top, const char *name, const char *text) {
  if (Given(text)) AppendTextElement(document, top, name, text);
}

// Unlike TextIfGiven, an empty text still gets its (empty) element; only null leaves it out, so ""
// and null stay distinct in the XML.
void TextIfPresent(DOMDocument &document, DOMElement &top, const char *name, const char *text) {
  if (text != nullptr) AppendTextElement(document, top, name, text);
}

// A null value counts as success and writes nothing; otherwise the caller must check the result.
int KeywordIfGiven(DOMDocument &document, DOMElement &top, const char *name, ENUM_VALUE_TYPE type,
                   const QZULong32 *value) {
  return value != nullptr ? AppendKeywordElement(document, top, name, type, *value) : 0;
}

// Takes a pointer so that 0 can be told from absent: 0 is written, null is not.
void SignedIfGiven(DOMDocument &document, DOMElement &top, const char *name, const int32_t *value) {
  if (value == nullptr) return;
  char number[24];
  AppendTextElement(document, top, name, SignedText(number, *value));
}

}  // namespace

extern "C" {

int CreateDsoMapTypeTextNode(DOMDocument &document, DOMElement &element, QZULong32 mapType) {
  // The range check comes before the cast and lookup, so 0 to 2 reach the keyword table and 3 or
  // more fails with the unknown keyword message.
  const char *keyword =
      mapType <= 2 ? QZXMLHandlerUtils::GetEnumKeyword(ENUM_MAP_TYPE, static_cast<int>(mapType))
                   : nullptr;
  if (keyword == nullptr) return QZ_MSG_XML_UNKNOWN_KEYWORD;
  element.appendChild(document.createTextNode(DOMStr(keyword)));
  return 0;
}

// The from and to parameters come form first, but the server element is written first. They share
// the type char *, so the compiler won't notice swapped arguments.
int CreateDSOMappingNode(DOMDocument *document, DOMElement *mapping, char *name, char *fromForm,
                         char *fromServer, char *toForm, char *toServer, QZULong32 *enabled,
                         QZULong32 *updateCode, QZULong32 *transferMode, QZULong32 *mapType,
                         QZULong32 *returnMapType, QZULong32 *defaultMap,
                         QZULong32 *duplicateAction, QZULong32 *patternMatch,
                         QZULong32 *requiredFields, int32_t *retryTime, char *fieldMapping,
                         char *returnMapping, char *matchQual, char *owner, char *lastChanged,
                         QZTimestamp *modified, char *helpText, char *changeDiary,
                         QZPropList *properties, QZULong32 *version) {
  DOMDocument &d = *document;
  DOMElement &top = *mapping;
  SetVersionAttribute(top, version);
  int rc = AppendObjectHead(d, top, {"distributedMappingName", name, owner, lastChanged, modified,
                                     helpText, changeDiary, properties});
  if (rc != 0) return rc;
  TextIfGiven(d, top, "fromServer", fromServer);
  TextIfGiven(d, top, "fromForm", fromForm);
  TextIfGiven(d, top, "toServer", toServer);
  TextIfGiven(d, top, "toForm", toForm);
  AppendEnabledIfGiven(d, top, "enabled", enabled);
  if ((rc = KeywordIfGiven(d, top, "updateCode", ENUM_UPDATE_CODE, updateCode)) != 0) return rc;
  if ((rc = KeywordIfGiven(d, top, "transferMode", ENUM_TRANSFER_MODE, transferMode)) != 0) {
    return rc;
  }
  // The loop's element type is deduced from the first pair, which is why that one spells out its
  // type and the second need not.
  for (auto [elementName, value] : {std::pair<const char *, QZULong32 *>{"mapType", mapType},
                                    {"returnMapType", returnMapType}}) {
    if (value == nullptr) continue;
    // The element is attached before its text is known, so an unknown map type leaves it empty in
    // the tree.
    DOMElement *element = AppendElement(d, top, elementName);
    if ((rc = CreateDsoMapTypeTextNode(d, *element, *value)) != 0) return rc;
  }
  AppendEnabledIfGiven(d, top, "defaultMap", defaultMap);
  rc = KeywordIfGiven(d, top, "duplicateAction", ENUM_DUPLICATE_ACTION, duplicateAction);
  if (rc != 0) return rc;
  AppendEnabledIfGiven(d, top, "patternMatch", patternMatch);
  AppendEnabledIfGiven(d, top, "requiredFields", requiredFields);
  SignedIfGiven(d, top, "retryTime", retryTime);
  TextIfPresent(d, top, "mapping", fieldMapping);
  TextIfPresent(d, top, "returnMapping", returnMapping);
  TextIfPresent(d, top, "matchQualification", matchQual);
  return 0;
}

// Here only the object head can make the build fail; the later values have no result to check. As
// in the mapping, parameter order differs from element order: defaultPool is written after
// connection.
int CreateDSOPoolNode(DOMDocument *document, DOMElement *pool, char *name, QZULong32 *enabled,
                      QZULong32 *defaultPool, int32_t *threadCount, char *connection,
                      QZULong32 *polling, QZULong32 *pollingInterval, char *owner,
                      char *lastChanged, QZTimestamp *modified, char *helpText, char *changeDiary,
                      QZPropList *properties, QZULong32 *version) {
  DOMDocument &d = *document;
  DOMElement &top = *pool;
  SetVersionAttribute(top, version);
  int rc = AppendObjectHead(d, top, {"distributedPoolName", name, owner, lastChanged, modified,
                                     helpText, changeDiary, properties});
  if (rc != 0) return rc;
  AppendEnabledIfGiven(d, top, "enabled", enabled);
  SignedIfGiven(d, top, "threadCount", threadCount);
  TextIfPresent(d, top, "connection", connection);
  AppendEnabledIfGiven(d, top, "defaultPool", defaultPool);
  AppendEnabledIfGiven(d, top, "polling", polling);
  AppendWordIfGiven(d, top, "pollingInterval", pollingInterval);
  return 0;
}

}  // extern "C"
