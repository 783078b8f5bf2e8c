/*
 * Complex entries: one document of a caller's own shape that stands for
 * entries of several forms, mapped onto nested lists of entries under a
 * mapping document (root `qzDocMapping`).
 *
 * QZXMLComplexEntry holds what every mapper needs: the checks of mapping
 * nodes, attribute lookup and the conversion of element and attribute
 * texts to typed values. QZXMLComplexEntryCreateSet and
 * QZXMLComplexEntryService walk an input document against the mapping and
 * collect one QZXMLComplexItem per entry. Every failure is thrown as a
 * QZXMLException; the exported calls turn it into a status entry.
 */
#ifndef QZXML_ENTRIES_COMPLEX_ENTRY_H
#define QZXML_ENTRIES_COMPLEX_ENTRY_H

#include <memory>
#include <string>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "core/handler_utils.h"
#include "qzapi_entry.h"

using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;
using XERCES_CPP_NAMESPACE::DOMNode;

/* The deepest nesting of a mapping or input document: the walks recurse
 * once per level, so a deeper document is refused (8940) as it is parsed. */
constexpr int kDeepestComplexDocument = 128;

/* The part of a field value one mapping node carries. */
enum FIELDPART {
  FIELDPART_WHOLE = 0,
  FIELDPART_CURRENCY_VALUE = 1,
  FIELDPART_CURRENCY_CODE = 2,
  FIELDPART_CURRENCY_DATE = 3,
  FIELDPART_ATTACH_NAME = 4,
  FIELDPART_ATTACH_ORIG_SIZE = 5,
  FIELDPART_ATTACH_DATA = 6,
};

class QZXMLComplexEntry : public QZXMLHandlerUtils {
 public:
  QZXMLComplexEntry() = default;
  virtual ~QZXMLComplexEntry() = default;

  void setCurrCall(const char *name) { currCall = name; }

  /* The local name of a node (its name when it has none). */
  static std::string LocalName(const DOMNode *node);
  /* 8966 unless `node` is an element of local name `name`. */
  void CheckElementNode(const DOMNode *node, const char *name);
  /* 8967 unless the element carries the attribute (empty counts). */
  void CheckAttributeNode(const DOMNode *element, const char *name);
  /* The attribute's value, "" when absent or for a node that is no element. */
  static std::string GetAttributeValue(const DOMNode *node, const char *name);
  static bool HasAttribute(const DOMNode *node, const char *name);
  bool HasChildElement(const DOMNode *node, const char *name);
  /* 8944 with the keyword for one outside the table. */
  void ConvertFieldPartFromString(const std::string &keyword, FIELDPART *part);
  /* Fills (part 0) or completes (parts 1..6) `value` from a text. For the
   * user password (102) `passwordForm` is what the mapping declares:
   * "protected" for the protected form; anything else is clear text. */
  void ConvertXMLStringToValue(const std::string &text, const std::string &dataType,
                               FIELDPART part, QZInternalId fieldId,
                               const char *defaultAttachName, QZValueStruct *value,
                               const std::string &passwordForm = "");
  /* The text of a value, or of one part of it, for an output document. */
  std::string ConvertValueToXMLString(QZInternalId fieldId, const QZValueStruct *value,
                                      FIELDPART part, const std::string &dataType);

 protected:
  const char *currCall = nullptr;
};

/* One entry found by the input walk. */
class QZXMLComplexItem {
 public:
  QZXMLComplexItem();
  virtual ~QZXMLComplexItem();
  QZXMLComplexItem(const QZXMLComplexItem &) = delete;
  QZXMLComplexItem &operator=(const QZXMLComplexItem &) = delete;

  /* Finds the first field value with that id (reuse) or adds one. */
  QZFieldValueStruct *FieldValue(QZInternalId fieldId, bool reuse);

  QZNameType formName;
  QZInternalId foreignKeyId = 0;
  QZXMLComplexItem *parent = nullptr;  // not owned
  QZInternalId primaryKeyId = 0;
  QZInternalId distinguishingKeyId = 0;
  QZFieldValueList fieldList = {0, nullptr};
  std::unique_ptr<class QZXMLComplexItemList> nested;
};

class QZXMLComplexItemList {
 public:
  void Empty() { items.clear(); }
  void EmptyLastNode() {
    if (!items.empty()) items.pop_back();
  }
  QZXMLComplexItem *GetNewNode();
  size_t Count() const { return items.size(); }
  QZXMLComplexItem &At(size_t i) { return *items[i]; }

  void BuildComplexCreateList(QZComplexEntryCreate *parent, QZComplexEntryCreateList *list);
  void BuildComplexSetList(QZComplexEntrySet *parent, QZComplexEntrySetList *list);
  void BuildComplexServiceList(QZComplexEntryService *parent, QZComplexEntryServiceList *list);

 private:
  std::vector<std::unique_ptr<QZXMLComplexItem>> items;
};

/* The input walk; `service` selects the rules of service documents. */
class QZXMLComplexEntryCreateSet : public QZXMLComplexEntry {
 public:
  void GetComplexCreateList(const char *mapping, const char *input, QZComplexEntryCreateList *list);
  void GetComplexSetList(const char *mapping, const char *input, QZComplexEntrySetList *list);

 protected:
  bool service = false;
  void ParseDocuments(const char *input, const char *mapping, QZXMLComplexItemList &list);
  void Parse(DOMNode *&m, DOMNode *&i, bool &matched, QZXMLComplexItem *item,
             QZXMLComplexItemList *list);
  void ParseFormMapping(DOMNode *formMapping, DOMNode *&i, QZXMLComplexItem *parent,
                        QZXMLComplexItemList *list);
  void ParseChoice(DOMNode *choice, DOMNode *&i, bool &matched, QZXMLComplexItem *item,
                   QZXMLComplexItemList *list);
  void ParseAll(DOMNode *element, DOMNode *input, bool &matched, QZXMLComplexItem *item,
                QZXMLComplexItemList *list);
  void ProcessElementNode(DOMNode *m, DOMNode *i, QZXMLComplexItem *item);
  void ProcessAttributeNode(DOMNode *a, DOMNode *i, QZXMLComplexItem *item);
  void GetFieldMappingNodeInfo(DOMNode *c, QZInternalId *id, FIELDPART *part,
                               std::string *defaultAttachName);
  void DumpDocuments(const char *mappingFile, const char *inputFile, const char *mapping,
                     const char *input);
};

class QZXMLComplexEntryService : public QZXMLComplexEntryCreateSet {
 public:
  QZXMLComplexEntryService() { service = true; }
  void GetComplexServiceList(const char *mapping, const char *input,
                             QZComplexEntryServiceList *list);
};

/* Builds the mapping of one form below `parent`: 0. */
QZ_EXPORT int CreateComplexEntryFieldMapping(DOMDocument *document, DOMNode *parent,
                                             const char *formName, const QZFieldInfoList *fields);

#endif
