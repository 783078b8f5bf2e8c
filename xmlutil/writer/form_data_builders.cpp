/*
 * Form data blocks (data mapping and data block embedded as markup) and
 * lock blocks (object list and the encrypted definition file).
 */
#include <cstring>

#include "core/handler_utils.h"
#include "runtime/codeset.h"
#include "writer/definition_builders.h"
#include "writer/object_head.h"
#include "writer/value_builders.h"

XERCES_CPP_NAMESPACE_USE

using namespace qz::xml;

namespace {

/* Whether `text` holds no markup but an XML declaration: what the reader
 * gives for a block the document leaves out or leaves empty. */
bool NoElement(const char *text) {
  const char *at = text + std::strspn(text, " \t\r\n");
  if (std::strncmp(at, "<?xml", 5) == 0) {
    const char *end = std::strstr(at, "?>");
    if (end == nullptr) return false;
    at = end + 2;
  }
  return at[std::strspn(at, " \t\r\n")] == '\0';
}

/* The document element of `text` imported under a new element `name`:
 * 0, or 8940 for a text that is no document (never an empty element that
 * stands for data that was lost) or one the readers would refuse where it
 * is written: nested deeper than the levels left below `name`, or with an
 * element of too many attributes. A
 * text without markup (an absent or empty block as the reader gives it)
 * is the empty element, which reads back the same. */
int EmbedDocument(DOMDocument &document, DOMElement &top, const char *name, const char *text) {
  DOMElement *element = AppendElement(document, top, name);
  if (NoElement(text)) return 0;
  DOMNode *tree = nullptr;
  // The document's own element stands where "root" stands when read.
  const int deepest = QZXML_MAX_ELEMENT_DEPTH - ElementDepth(*element);
  try {
    if (!QZXMLHandlerUtils::BuildDOMTreeFromStr(DOMStr(text), &document, tree, deepest) ||
        tree == nullptr) {
      return QZ_MSG_XML_PARSE_FAILED;
    }
  } catch (QZXMLException &refused) {
    return refused.GetErrorNumber();
  }
  element->appendChild(tree);
  return 0;
}

}  // namespace

extern "C" {

int CreateSchemaDataNode(DOMDocument *document, DOMElement *formData, char *formName,
                         char *dataMapping, char *dataBlock, QZULong32 *version) {
  DOMDocument &d = *document;
  DOMElement &top = *formData;
  SetVersionAttribute(top, version);
  if (formName != nullptr && *formName != '\0') AppendTextElement(d, top, "formName", formName);
  int rc = 0;
  if (dataMapping != nullptr && (rc = EmbedDocument(d, top, "dataMapping", dataMapping)) != 0) {
    return rc;
  }
  if (dataBlock != nullptr) rc = EmbedDocument(d, top, "dataBlock", dataBlock);
  return rc;
}

int CreateLockBlockNode(DOMDocument *document, DOMElement *lockBlock, char *name,
                        QZObjectInfoList *objects, char *definitionFile, QZULong32 *version) {
  DOMDocument &d = *document;
  DOMElement &top = *lockBlock;
  SetVersionAttribute(top, version);
  if (name != nullptr && *name != '\0') {
    CreateNodeWithTextValue(d, top, "lockBlockName", name, nullptr, nullptr);
  }
  if (objects != nullptr && objects->objectInfoList != nullptr && objects->numItems != 0) {
    DOMElement *list = AppendElement(d, top, "objectList");
    int rc = CreateObjectInfoListNode(d, *list, objects);
    if (rc != 0) return rc;
  }
  char codeSet[80] = {};
  mbGetCodeSetString(mbGetLocaleCodeSet(), codeSet);
  return CreateFileContentNode(d, top, "encryptedDefinition", definitionFile, "encryptedEncoding",
                               codeSet);
}

}  // extern "C"
