/*
 * The first mapping document of one form, made from its field
 * definitions: one element per field of a mapped data type inside the
 * entry element of a form mapping.
 */
#include <cstdio>
#include <memory>
#include <string>

#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>

#include "base/qz_messages.h"
#include "core/xml_entry_guard.h"
#include "entries/complex_entry.h"
#include "core/dom_printer.h"
#include "writer/element_builders.h"

// Builds a starter mapping document for a form and writes it to the caller's output. The exported
// function starts the XML parser, creates a DOM document, has CreateComplexEntryFieldMapping fill
// it from the field list and prints it into one text buffer. With flag 1 a document header and
// footer go around that text. Nothing reaches the output until the whole text is complete, so a
// failure on the way leaves it unwritten.
XERCES_CPP_NAMESPACE_USE
using qz::xml::AppendElement;
using qz::xml::DOMStr;
using qz::xml::SetAttribute;

namespace {

struct FieldMapping {
  QZULong32 dataType;
  const char *keyword;  // null: the value is mapped by parts
};

const FieldMapping kFieldMappings[] = {
    {QZ_DATA_TYPE_INTEGER, "int"},      {QZ_DATA_TYPE_REAL, "float"},
    {QZ_DATA_TYPE_CHAR, "string"},      {QZ_DATA_TYPE_DIARY, "string"},
    {QZ_DATA_TYPE_ENUM, "string"},      {QZ_DATA_TYPE_TIME, "dateTime"},
    {QZ_DATA_TYPE_DECIMAL, "decimal"},  {QZ_DATA_TYPE_DATE, "date"},
    {QZ_DATA_TYPE_TIMEOFDAY, "time"},   {QZ_DATA_TYPE_ATTACH, nullptr},
    {QZ_DATA_TYPE_CURRENCY, nullptr},
};
// A new row needs this count raised; a row with a null keyword also needs a part table and a
// branch in CreateComplexEntryFieldMapping.
static_assert(sizeof(kFieldMappings) / sizeof(kFieldMappings[0]) == 11, "mapped data types");

struct PartMapping {
  const char *name;
  const char *keyword;
};
const PartMapping kAttachmentParts[] = {{"attachmentName", "string"},
                                        {"attachmentOrigSize", "int"},
                                        {"attachmentData", "base64Binary"}};
const PartMapping kCurrencyParts[] = {{"currencyValue", "decimal"},
                                      {"currencyCode", "string"},
                                      {"currencyConversionDate", "dateTime"}};

// Null means the type has no mapping, and the caller then leaves the field out of the document.
const FieldMapping *MappingOf(QZULong32 dataType) {
  for (const FieldMapping &row : kFieldMappings) {
    if (row.dataType == dataType) return &row;
  }
  return nullptr;
}

/* "f<id>_<name>" with every byte but ASCII letters and digits as "_". */
std::string ElementName(const QZFieldInfoStruct &field) {
  // The extra 32 bytes hold the "f", an id of up to 11 characters, the "_" and the terminator, so
  // a terminated field name is not cut.
  char buffer[32 + sizeof(field.fieldName)];
  std::snprintf(buffer, sizeof(buffer), "f%d_%s", static_cast<int>(field.fieldId), field.fieldName);
  std::string name = buffer;
  for (char &c : name) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    // Field 8 named "Due Date" becomes "f8_Due_Date". Different names may end up alike, as "A B"
    // and "A-B" do, but the id in front keeps the elements apart. The leading "f" is needed
    // because an XML name cannot start with a digit.
    if (!keep) c = '_';
  }
  return name;
}

DOMElement *AppendNamed(DOMDocument &doc, DOMElement &parent, const char *name,
                        const char *dataType) {
  DOMElement *element = AppendElement(doc, parent, "element");
  SetAttribute(*element, "name", name);
  if (dataType != nullptr) SetAttribute(*element, "dataType", dataType);
  return element;
}

void AppendFieldMapping(DOMDocument &doc, DOMElement &parent, QZInternalId id, const char *part) {
  DOMElement *mapping = AppendElement(doc, parent, "fieldMapping");
  SetAttribute(*mapping, "qzFieldId", std::to_string(id).c_str());
  if (part != nullptr) SetAttribute(*mapping, "qzFieldPart", part);
}

// Without a status list the number has nowhere to go, so only the general error code is returned.
int AddError(QZStatusList *status, int number) {
  if (status == nullptr) return QZ_RETURN_ERROR;
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, number, "");
}

}  // namespace

// The parent must be an element, as it is cast without a check. The nesting is entryList,
// formMapping, then form and entryItem side by side; the output walk relies on form coming first.
int CreateComplexEntryFieldMapping(DOMDocument *document, DOMNode *parent, const char *formName,
                                   const QZFieldInfoList *fields) {
  DOMDocument &doc = *document;
  DOMElement *list = AppendNamed(doc, *static_cast<DOMElement *>(parent), "entryList", nullptr);
  DOMElement *formMapping = AppendElement(doc, *list, "formMapping");
  DOMElement *form = AppendElement(doc, *formMapping, "form");
  SetAttribute(*form, "formName", formName);
  SetAttribute(*form, "primaryKeyId", "1");
  SetAttribute(*form, "foreignKeyId", "1");
  SetAttribute(*form, "mapType", "embedded");
  DOMElement *item = AppendNamed(doc, *formMapping, "entryItem", nullptr);
  // A form without fields still gets the complete frame with an empty entryItem.
  if (fields == nullptr || fields->fieldInfoList == nullptr) return 0;
  for (QZULong32 i = 0; i < fields->numItems; ++i) {
    const QZFieldInfoStruct &field = fields->fieldInfoList[i];
    const FieldMapping *mapping = MappingOf(field.dataType);
    if (mapping == nullptr) continue;
    std::string name = ElementName(field);
    DOMElement *element = AppendNamed(doc, *item, name.c_str(), mapping->keyword);
    if (mapping->keyword != nullptr) {
      AppendFieldMapping(doc, *element, field.fieldId, nullptr);
      continue;
    }
    // Attachments and currencies are the two types with a null keyword, so whatever is not an
    // attachment here is a currency.
    const PartMapping *parts = field.dataType == QZ_DATA_TYPE_ATTACH ? kAttachmentParts : kCurrencyParts;
    for (int k = 0; k < 3; ++k) {
      // The part name serves twice: as the child element's name and as the qzFieldPart of its
      // mapping. A currency field 9 gives three children, each with qzFieldId 9.
      DOMElement *part = AppendNamed(doc, *element, parts[k].name, parts[k].keyword);
      AppendFieldMapping(doc, *part, field.fieldId, parts[k].name);
    }
  }
  return 0;
}

extern "C" QZ_EXPORT int GenComplexEntryFieldMapping(QZXMLOutputDoc *output, unsigned char flag,
                                                     char *formName, QZFieldInfoList *fields,
                                                     QZStatusList *status) {
  QZStatusList scratch = {0, nullptr};
  // The parser must be running before any DOM call below. Messages go to a throwaway list when the
  // caller passes none.
  int init = InitXMLParser(status != nullptr ? status : &scratch);
  FreeQZStatusList(&scratch, 0);
  // Codes 0 and 1 let the call go on; only higher ones end it.
  if (init > 1) return init;
  return qz::xml::GuardCall(status, QZ_MSG_XML_PARSE_FAILED, [&]() -> int {
    QZGNString text(QZGN_BLOCK_LARGE);
    // Runs a writer against its own memory document and appends the result to text, so header,
    // body and footer end up in one buffer. The memory document is freed whatever the return code.
    auto piece = [&](int (*writer)(QZXMLOutputDoc *, unsigned char, QZStatusList *)) {
      QZXMLOutputDoc scratch = {QZXML_OUTPUT_MEMORY, {nullptr}};
      int rc = writer(&scratch, 0, status);
      if (rc <= 1 && scratch.output.text != nullptr) text += scratch.output.text;
      FreeQZXMLOutputDocInternal(&scratch, 0);
      return rc;
    };
    if (flag == 1) {
      int rc = piece(SetDocHeaderToXML);
      // Returned as it is, without AddError, because the writer was handed status itself.
      if (rc > 1) return rc;
    }
    DOMImplementation *implementation = DOMImplementationRegistry::getDOMImplementation(DOMStr("Core"));
    struct Release {
      void operator()(DOMDocument *d) const { d->release(); }
    };
    // Xerces documents are given back with release() and not with delete; the deleter does this on
    // early returns and exceptions too.
    std::unique_ptr<DOMDocument, Release> document(
        implementation->createDocument(nullptr, DOMStr("qzDocMapping"), nullptr));
    DOMElement *root = document->getDocumentElement();
    SetAttribute(*root, "xmlns", "urn:tavrin:schemas:qzs");
    SetAttribute(*root, "xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    SetAttribute(*root, "version", "1.0");
    int rc = CreateComplexEntryFieldMapping(document.get(), root, formName, fields);
    if (rc == 0) rc = PrintDOMNode(1, root, text);
    if (rc != 0) return AddError(status, rc);
    if (flag == 1) {
      rc = piece(SetDocFooterToXML);
      if (rc > 1) return rc;
    }
    // A missing output is turned into a message number, so it is reported through the same
    // AddError path as a failed write.
    rc = output != nullptr ? WriteToXMLDoc(text, output) : QZ_MSG_XML_UNKNOWN_INPUT_KIND;
    return rc != 0 ? AddError(status, rc) : 0;
  });
}
