/*
 * Element builders shared by every kind of definition, and the conventions
 * all builders follow: arguments (document, parent to fill, API data), an
 * int result (0, or the message number of the first failure, after which
 * nothing more is written), texts handed to the DOM in the local code page.
 */
#ifndef QZXML_WRITER_ELEMENT_BUILDERS_H
#define QZXML_WRITER_ELEMENT_BUILDERS_H

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/util/XMLString.hpp>

#include "base/qz_messages.h"
#include "core/local_text.h"
#include "core/qzfile.h"
#include "qzapi_status.h"
#include "qzxml.h"

using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;

namespace qz::xml {

/* A text of the local code page as a DOM string, released at scope end. */
class DOMStr {
 public:
  explicit DOMStr(const char *text)
      : wide(qz::xml::Transcode(text != nullptr ? text : "")) {}
  ~DOMStr() { XERCES_CPP_NAMESPACE::XMLString::release(&wide); }
  DOMStr(const DOMStr &) = delete;
  DOMStr &operator=(const DOMStr &) = delete;
  operator const XMLCh *() const { return wide; }

 private:
  XMLCh *wide;
};

/* A new element `name` appended to `parent`. */
DOMElement *AppendElement(DOMDocument &document, DOMElement &parent, const char *name);
/* Sets an attribute from local-code-page texts. */
void SetAttribute(DOMElement &element, const char *name, const char *value);
/* An element holding `text` as its one text node, also when it is empty. */
DOMElement *AppendTextElement(DOMDocument &document, DOMElement &parent, const char *name,
                              const char *text);

}  // namespace qz::xml

extern "C" {
QZ_EXPORT int CreateNodeWithTextValue(DOMDocument &document, DOMElement &parent, const char *name,
                                      const char *text, const char *attributeName,
                                      const char *attributeValue);
QZ_EXPORT int CreateNodeWithEncodedTextValue(DOMDocument &document, DOMElement &parent,
                                             const char *name, const unsigned char *bytes,
                                             unsigned int count, const char *attributeName,
                                             const char *attributeValue);
QZ_EXPORT int CreateFileContentNode(DOMDocument &document, DOMElement &parent, const char *name,
                                    const char *path, const char *attributeName,
                                    const char *attributeValue);
QZ_EXPORT int CreateSupportFileNode(DOMDocument &document, DOMElement &supportFile,
                                    unsigned int fileType, int fileId,
                                    const unsigned char *content, unsigned int count,
                                    QZTimestamp modified);
QZ_EXPORT int CreateObjectInfoListNode(DOMDocument &document, DOMElement &parent,
                                       const QZObjectInfoList *objects);
QZ_EXPORT int CreatePropertyListNode(DOMDocument &document, DOMElement &parent,
                                     const QZPropList *properties);
QZ_EXPORT int CreateModifyPermissionListNode(DOMDocument &document, DOMElement &parent,
                                             const QZPermissionList *permissions);
QZ_EXPORT int CreateViewPermissionNode(DOMDocument &document, DOMElement &parent,
                                       const QZPermissionList *permissions);
QZ_EXPORT int CreateChangeHistoryNode(DOMDocument &document, DOMElement &parent,
                                      const char *changeDiary);
/* The value element of a property or a field (values, qualifiers and
 * arithmetic elements); `localised` matters only for character values. */
QZ_EXPORT int CreateValueNode(DOMDocument &document, DOMElement &parent, const QZValueStruct *value,
                              unsigned char localised);
/* Whether view texts are written in their localised form: never. */
QZ_EXPORT int IsL10nVUITagPrintingEnabled(QZULong32 property);
}

/* Local to the writer. The size of an open file. */
long GetFileContentSize(QZFILE *file);
/* Two characters per byte ("!" 0x00, "~" 0xFF, hexadecimal digits for the
 * bytes that would be ambiguous): 0, or 300; NULL for no bytes. */
int ConvertToHexFormat(const unsigned char *bytes, unsigned int count, char **text);

#endif
