/*
 * The writing entry points: the document header and footer, and the
 * thirteen Set<Kind>ToXML calls, which share one frame: a DOM document
 * with the object's top element and its namespace attributes, the kind's
 * builder, the serializer, optional header and footer, the mapping down to
 * an older document version, and the delivery to the output document.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>

#include "core/xml_entry_guard.h"
#include "core/version_mapping.h"
#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "writer/definition_builders.h"
#include "core/dom_printer.h"
#include "writer/element_builders.h"
#include "core/iso_format.h"
#include "writer/object_head.h"

// Turns the arguments of one object into XML text and delivers it to memory or another output
// document. Each Set call for an object only names its elements and supplies a lambda that fills
// the top element; WriteDefinition does everything else, from parser start to delivery. Builders
// report message numbers, which become status entries here, while helpers that receive the status
// list return a finished result that is passed on as it is. To put several objects in one
// document, call the header with whole set to 1, then the objects with it off, then the footer.
XERCES_CPP_NAMESPACE_USE

using qz::xml::DeclaredEncoding;

namespace {

// Written as attributes on each object's top element, so an object's text carries its own
// namespace even when it is delivered without header and footer.
constexpr char kNamespace[] = "urn:tavrin:schemas:qzs";
constexpr char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kSchemaLocation[] = "urn:tavrin:schemas:qzs qzs.xsd";
// Only versions below this are mapped: 10 goes through the transformer, while 11, a higher number
// or a null version leaves the text as it was built.
constexpr unsigned int kCurrentVersion = 11;

// Turns a message number into a return code. Without a status list the number is lost and the
// caller sees only QZ_RETURN_ERROR.
int AddError(QZStatusList *status, int number) {
  if (status == nullptr) return QZ_RETURN_ERROR;
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, number, "");
}

// WriteToXMLDoc returns a bare message number, so this is where a failed delivery gets its status
// entry.
int Deliver(QZGNString &text, QZXMLOutputDoc *document, QZStatusList *status) {
  int rc = WriteToXMLDoc(text, document);
  return rc != 0 ? AddError(status, rc) : 0;
}

/* Appends the header or footer text through a working memory document:
 * 0, or the status result (above 1) of its failure. */
template <typename Writer>
int AppendPiece(Writer writer, QZGNString &text, QZStatusList *status) {
  // The writer places its text in this local document, which lets the public header and footer
  // calls serve here without touching the caller's output.
  QZXMLOutputDoc piece = {QZXML_OUTPUT_MEMORY, {nullptr}};
  // The 1 asks for the enclosing root tag too; the text is wanted only when the whole document is.
  int rc = writer(&piece, 1, status);
  if (rc > 1) return rc;
  // Append first, then free: the text belongs to `piece` and is gone after the next call.
  text += piece.output.text;
  FreeQZXMLOutputDocInternal(&piece, 0);
  return 0;
}

// Xerces documents are given back with release(), not delete, so the unique_ptr needs this
// deleter.
struct ReleaseDocument {
  void operator()(DOMDocument *document) const { document->release(); }
};

/* The common frame of the Set<Kind>ToXML calls. `build` fills the top
 * element and returns 0 or a message number. */
template <typename Build>
int WriteDefinition(QZXMLOutputDoc *output, unsigned char whole, const char *documentElement,
                    const char *topElement, const QZULong32 *version, QZStatusList *status,
                    Build build) {
  // The parser has to be up before any DOM call below. Results of 0 and 1 let the work go on; a
  // higher one is returned unchanged, as the call has had the status list itself.
  int rc = InitXMLParser(status);
  if (rc > 1) return rc;
  // Declared outside the guarded lambda, so if an exception leaves the lambda, the transformer is
  // still alive during unwinding and goes only when WriteDefinition returns.
  std::unique_ptr<XalanTransformer> transformer;
  return qz::xml::GuardCall(status, QZ_MSG_ALLOCATION_FAILED, [&]() -> int {
    // Checked before any work, so a missing output costs no tree and gives a proper message.
    if (output == nullptr) return AddError(status, QZ_MSG_XML_UNKNOWN_INPUT_KIND);
    QZGNString body(QZGN_BLOCK_LARGE);
    DOMImplementation *implementation =
        DOMImplementationRegistry::getDOMImplementation(qz::xml::DOMStr("Core"));
    // The document element is only a holder. The object's element is put below it and later
    // printed by itself, which is why the two names may differ, as with "schema" and "form".
    std::unique_ptr<DOMDocument, ReleaseDocument> document(
        implementation->createDocument(nullptr, qz::xml::DOMStr(documentElement), nullptr));
    DOMElement *top = document->createElement(qz::xml::DOMStr(topElement));
    document->getDocumentElement()->appendChild(top);
    // The namespace attributes belong on `top`, since that is the node handed to the printer; on
    // the document element they would be missing from the text.
    qz::xml::SetAttribute(*top, "xmlns", kNamespace);
    qz::xml::SetAttribute(*top, "xmlns:xsi", kSchemaInstance);
    qz::xml::SetAttribute(*top, "xsi:schemaLocation", kSchemaLocation);
    // The builder sees a top element that is already attached and has its namespaces. A result
    // other than 0 is a message number, and returning here drops the half-built tree unprinted.
    int result = build(document.get(), top);
    if (result != 0) return AddError(status, result);
    result = PrintDOMNode(1, top, body);
    if (result != 0) return AddError(status, result);
    // The text is complete, so the tree is freed before the mapping starts, which keeps both from
    // taking memory at once. `top` points into the tree and must not be used after this.
    document.reset();
    // Only the object's own text is mapped; header and footer of the
    // current version are put around the result.
    if (version != nullptr && *version < kCurrentVersion) {
      // Made only when an older version is wanted, so the usual call doesn't pay for a
      // transformer.
      transformer.reset(new XalanTransformer());
      // The body is both input and result: the mapped text replaces the current one. Failures are
      // reported through `status` by the call itself, so the result is returned without another
      // entry.
      result = BackwardMapXMLInput(transformer.get(), *version, &body, status);
      transformer.reset();
      // Stricter than the checks on the pieces: here a result of 1 already ends the call, before
      // anything is delivered.
      if (result > 0) return result;
    }
    QZGNString text(QZGN_BLOCK_LARGE);
    // Only the value 1 adds header and footer; any other value, 2 for instance, gives the bare
    // object.
    if (whole == 1) {
      result = AppendPiece(SetDocHeaderToXML, text, status);
      if (result > 1) return result;
    }
    // The cast picks the string's conversion to char *, so the body is appended as text.
    text += static_cast<char *>(body);
    if (whole == 1) {
      result = AppendPiece(SetDocFooterToXML, text, status);
      if (result > 1) return result;
    }
    // The output is touched only here, after each step has succeeded, so a failure further up
    // leaves the caller's document unwritten.
    return Deliver(text, output, status);
  });
}

/* The "qzDocVersion" attribute of the calls that write it themselves. */
void SetDocVersion(DOMElement *top, const QZULong32 *version) {
  if (version == nullptr) return;
  // Room enough for the longest int, "-2147483648", which takes 11 characters and the terminator.
  char number[16];
  std::snprintf(number, sizeof(number), "%d", static_cast<int>(*version));
  qz::xml::SetAttribute(*top, "qzDocVersion", number);
}

// Null and the empty string count alike as not given.
bool Given(const char *text) { return text != nullptr && *text != '\0'; }

// Copies at most size - 1 characters: with a size of 4, "abcdef" becomes "abc". If `from` is null
// or empty the target is left untouched, so it must have been cleared beforehand.
void CopyName(char *to, size_t size, const char *from) {
  if (!Given(from)) return;
  std::strncpy(to, from, size - 1);
  // strncpy writes no terminator when it cuts a name, so the last byte is set by hand.
  to[size - 1] = '\0';
}

}  // namespace

extern "C" {

// Writes the XML declaration with the encoding in use, and opens the root tag if whole is 1.
// WriteDefinition uses it through AppendPiece, and a caller can use it directly before a series of
// objects.
int SetDocHeaderToXML(QZXMLOutputDoc *document, unsigned char whole, QZStatusList *status) {
  return qz::xml::GuardCall(status, QZ_MSG_ALLOCATION_FAILED, [&]() -> int {
    QZGNString text(QZGN_BLOCK_SMALL);
    text += "<?xml version=\"1.0\" encoding=\"";
    text += DeclaredEncoding().c_str();
    text += "\"?>";
    // The blanks stand between the declaration and the first element, where XML allows white
    // space, so they don't change the content.
    text += std::string(29, ' ').c_str();
    if (whole == 1) text += "\n<root>\n";
    return Deliver(text, document, status);
  });
}

// Closes the root tag that the header opens, so both need the same `whole` value. With any other
// value than 1 it still delivers, but an empty text.
int SetDocFooterToXML(QZXMLOutputDoc *document, unsigned char whole, QZStatusList *status) {
  return qz::xml::GuardCall(status, QZ_MSG_ALLOCATION_FAILED, [&]() -> int {
    QZGNString text(QZGN_BLOCK_SMALL);
    if (whole == 1) text += "</root>\n";
    return Deliver(text, document, status);
  });
}

// Images take no version argument, so the frame gets a null version and their text is not mapped
// to an older one.
int SetImageToXML(QZXMLOutputDoc *output, unsigned char whole, char *name, char *imageType,
                  char *description, char *owner, char *lastChanged, char *helpText,
                  char *changeDiary, QZPropList *properties, char *checksum,
                  QZTimestamp *modified, QZImageDataStruct *content, QZStatusList *status) {
  return WriteDefinition(output, whole, "image", "image", nullptr, status,
                         [&](DOMDocument *document, DOMElement *top) {
                           return CreateImageNode(document, top, name, imageType, description,
                                                  owner, lastChanged, helpText, changeDiary,
                                                  properties, checksum, modified, content);
                         });
}

// The version is used twice: the builder receives it with the other arguments, and the frame
// decides by it whether the finished text has to be mapped down.
int SetSchemaToXML(QZXMLOutputDoc *output, unsigned char whole, char *name,
                   QZCompoundSchema *compound, QZPermissionList *permissions,
                   QZInternalIdList *subAdmins, QZEntryListFieldList *listFields,
                   QZSortList *sortList, QZIndexList *indexList, QZArchiveInfoStruct *archive,
                   QZAuditInfoStruct *audit, char *defaultView, QZULong32 *nextFieldId,
                   QZULong32 *coreVersion, QZULong32 *upgradeVersion, QZFieldInfoList *fields,
                   QZVuiInfoList *views, char *owner, char *lastChanged, QZTimestamp *modified,
                   char *helpText, char *changeDiary, QZPropList *properties, QZULong32 *version,
                   QZStatusList *status) {
  return WriteDefinition(output, whole, "schema", "form", version, status,
                         [&](DOMDocument *document, DOMElement *top) {
                           return CreateSchemaNode(
                               document, top, name, compound, permissions, subAdmins, listFields,
                               sortList, indexList, archive, audit, defaultView, nextFieldId,
                               coreVersion, upgradeVersion, fields, views, owner, lastChanged,
                               modified, helpText, changeDiary, properties, version);
                         });
}

// The arguments pass through unchanged. The lambda captures them by reference, which is sound
// because the frame runs it before this call returns.
int SetFilterToXML(QZXMLOutputDoc *output, unsigned char whole, char *name, QZULong32 *order,
                   QZWorkflowConnectStruct *connect, QZULong32 *executeMask, QZULong32 *enable,
                   QZQualifierStruct *query, QZFilterActionList *ifActions,
                   QZFilterActionList *elseActions, char *owner, char *lastChanged,
                   QZTimestamp *modified, char *helpText, char *changeDiary,
                   QZPropList *properties, QZULong32 *errorOptions, char *errorName,
                   QZULong32 *version, QZStatusList *status) {
  return WriteDefinition(output, whole, "filter", "filter", version, status,
                         [&](DOMDocument *document, DOMElement *top) {
                           return CreateFilterNode(document, top, name, order, connect,
                                                   executeMask, enable, query, ifActions,
                                                   elseActions, owner, lastChanged, modified,
                                                   helpText, changeDiary, properties,
                                                   errorOptions, errorName, version);
                         });
}

// The two element names differ only in case; "activeLink" is the one on the printed element,
// "activelink" names the holder.
int SetActiveLinkToXML(QZXMLOutputDoc *output, unsigned char whole, char *name, QZULong32 *order,
                       QZWorkflowConnectStruct *connect, QZInternalIdList *groups,
                       QZULong32 *executeMask, QZInternalId *controlField,
                       QZInternalId *focusField, QZULong32 *enable, QZQualifierStruct *query,
                       QZActiveLinkActionList *ifActions, QZActiveLinkActionList *elseActions,
                       QZSupportFileInfoList *supportFiles, char *owner, char *lastChanged,
                       QZTimestamp *modified, char *helpText, char *changeDiary,
                       QZPropList *properties, QZULong32 *errorOptions, char *errorName,
                       QZULong32 *version, QZStatusList *status) {
  return WriteDefinition(
      output, whole, "activelink", "activeLink", version, status,
      [&](DOMDocument *document, DOMElement *top) {
        return CreateActiveLinkNode(document, top, name, order, connect, groups, executeMask,
                                    controlField, focusField, enable, query, ifActions,
                                    elseActions, supportFiles, owner, lastChanged, modified,
                                    helpText, changeDiary, properties, errorOptions, errorName,
                                    version);
      });
}

// Has the same form as the filter call, with the time structure in place of the order and the
// mask.
int SetEscalationToXML(QZXMLOutputDoc *output, unsigned char whole, char *name,
                       QZEscalationTmStruct *escalationTime, QZWorkflowConnectStruct *connect,
                       QZULong32 *enable, QZQualifierStruct *query, QZFilterActionList *ifActions,
                       QZFilterActionList *elseActions, char *owner, char *lastChanged,
                       QZTimestamp *modified, char *helpText, char *changeDiary,
                       QZPropList *properties, QZULong32 *version, QZStatusList *status) {
  return WriteDefinition(output, whole, "escalation", "escalation", version, status,
                         [&](DOMDocument *document, DOMElement *top) {
                           return CreateEscalationNode(document, top, name, escalationTime,
                                                       connect, enable, query, ifActions,
                                                       elseActions, owner, lastChanged, modified,
                                                       helpText, changeDiary, properties, version);
                         });
}

// A container type outside 1 to 5 comes back from the builder as a message number, and the call
// then fails with nothing delivered.
int SetContainerToXML(QZXMLOutputDoc *output, unsigned char whole, char *name,
                      QZPermissionList *permissions, QZInternalIdList *subAdmins,
                      QZContainerOwnerObjList *owners, char *label, char *description,
                      QZULong32 *containerType, QZReferenceList *references, char *owner,
                      char *lastChanged, QZTimestamp *modified, char *helpText,
                      char *changeDiary, QZPropList *properties, QZULong32 *version,
                      QZStatusList *status) {
  return WriteDefinition(output, whole, "container", "container", version, status,
                         [&](DOMDocument *document, DOMElement *top) {
                           return CreateContainerNode(document, top, name, permissions, subAdmins,
                                                      owners, label, description, containerType,
                                                      references, owner, lastChanged, modified,
                                                      helpText, changeDiary, properties, version);
                         });
}

// Null pointers are handed on to the builder as they are; nothing in this call or in the frame
// looks into the definition.
int SetMenuToXML(QZXMLOutputDoc *output, unsigned char whole, char *name, QZULong32 *refreshCode,
                 QZCharMenuStruct *definition, char *owner, char *lastChanged,
                 QZTimestamp *modified, char *helpText, char *changeDiary, QZPropList *properties,
                 QZULong32 *version, QZStatusList *status) {
  return WriteDefinition(output, whole, "menu", "menu", version, status,
                         [&](DOMDocument *document, DOMElement *top) {
                           return CreateMenuNode(document, top, name, refreshCode, definition,
                                                 owner, lastChanged, modified, helpText,
                                                 changeDiary, properties, version);
                         });
}

// Has no builder of its own for the top element: the lambda assembles it from the single view and
// field builders. Each part is optional, and null leaves out its element.
int SetVUIToXML(QZXMLOutputDoc *output, unsigned char whole, char *formName, QZVuiInfoList *views,
                QZFieldInfoList *fields, QZTimestamp *modified, QZULong32 *version,
                QZStatusList *status) {
  return WriteDefinition(
      output, whole, "vui", "vui", version, status, [&](DOMDocument *document, DOMElement *top) {
        SetDocVersion(top, version);
        if (Given(formName)) qz::xml::AppendTextElement(*document, *top, "formName", formName);
        if (modified != nullptr) {
          char iso[325];
          FormatQZTimestampToISODateTime(*modified, sizeof(iso), iso);
          qz::xml::AppendTextElement(*document, *top, "modifiedDate", iso);
        }
        // A list that is given but empty still writes an empty "views" element; only null omits
        // it. The same goes for the fields below.
        if (views != nullptr) {
          DOMElement *list = qz::xml::AppendElement(*document, *top, "views");
          for (QZULong32 i = 0; i < views->numItems; ++i) {
            DOMElement *view = qz::xml::AppendElement(*document, *list, "view");
            // Leaving the lambda at the first failing view is enough, since the frame discards the
            // whole tree when the result isn't 0.
            int rc = CreateVUINode(document, view, &views->vuiInfoList[i]);
            if (rc != 0) return rc;
          }
        }
        if (fields != nullptr) {
          DOMElement *list = qz::xml::AppendElement(*document, *top, "fields");
          for (QZULong32 i = 0; i < fields->numItems; ++i) {
            QZFieldInfoStruct &info = fields->fieldInfoList[i];
            DOMElement *field = qz::xml::AppendElement(*document, *list, "field");
            // Each field is written with its id and display instances only, and the complete view
            // list goes along for every field. `views` may be null here, as the two lists are
            // independent.
            int rc = CreateFieldDisplayNode(document, field, views, info.fieldId,
                                            &info.dInstanceList);
            if (rc != 0) return rc;
          }
        }
        return 0;
      });
}

// The long row of QZULong32 pointers is passed by position, so the order has to stay equal to that
// of CreateDSOMappingNode; a swap among them would compile and write values under the wrong names.
int SetDSOMappingToXML(QZXMLOutputDoc *output, unsigned char whole, char *name, char *fromForm,
                       char *fromServer, char *toForm, char *toServer, QZULong32 *enabled,
                       QZULong32 *updateCode, QZULong32 *transferMode, QZULong32 *mapType,
                       QZULong32 *returnMapType, QZULong32 *defaultMap,
                       QZULong32 *duplicateAction, QZULong32 *patternMatch,
                       QZULong32 *requiredFields, int32_t *retryTime, char *fieldMapping,
                       char *returnMapping, char *matchQual, char *owner, char *lastChanged,
                       QZTimestamp *modified, char *helpText, char *changeDiary,
                       QZPropList *properties, QZULong32 *version, QZStatusList *status) {
  return WriteDefinition(
      output, whole, "distributedMapping", "distributedMapping", version, status,
      [&](DOMDocument *document, DOMElement *top) {
        return CreateDSOMappingNode(document, top, name, fromForm, fromServer, toForm, toServer,
                                    enabled, updateCode, transferMode, mapType, returnMapType,
                                    defaultMap, duplicateAction, patternMatch, requiredFields,
                                    retryTime, fieldMapping, returnMapping, matchQual, owner,
                                    lastChanged, modified, helpText, changeDiary, properties,
                                    version);
      });
}

// Follows the plain pattern: one name for holder and printed element, and a builder that receives
// the arguments in the order given.
int SetDSOPoolToXML(QZXMLOutputDoc *output, unsigned char whole, char *name, QZULong32 *enabled,
                    QZULong32 *defaultPool, int32_t *threadCount, char *connection,
                    QZULong32 *polling, QZULong32 *pollingInterval, char *owner,
                    char *lastChanged, QZTimestamp *modified, char *helpText, char *changeDiary,
                    QZPropList *properties, QZULong32 *version, QZStatusList *status) {
  return WriteDefinition(output, whole, "distributedPool", "distributedPool", version, status,
                         [&](DOMDocument *document, DOMElement *top) {
                           return CreateDSOPoolNode(document, top, name, enabled, defaultPool,
                                                    threadCount, connection, polling,
                                                    pollingInterval, owner, lastChanged, modified,
                                                    helpText, changeDiary, properties, version);
                         });
}

// The field builder takes one structure instead of single arguments, so this call first gathers
// them in a local QZFieldInfoStruct. The version has no place in that structure and is written
// separately.
int SetFieldToXML(QZXMLOutputDoc *output, unsigned char whole, char *name, QZInternalId *fieldId,
                  QZFieldMappingStruct *mapping, QZULong32 *dataType, QZULong32 *option,
                  QZULong32 *createMode, QZULong32 *fieldOption, QZValueStruct *defaultValue,
                  QZPermissionList *permissions, QZFieldLimitStruct *limit,
                  QZDisplayInstanceList *display, char *owner, char *lastChanged,
                  QZTimestamp *modified, char *helpText, char *changeDiary, QZULong32 *version,
                  QZStatusList *status) {
  return WriteDefinition(
      output, whole, "field", "field", version, status,
      [&](DOMDocument *document, DOMElement *top) {
        SetDocVersion(top, version);
        // A view of the arguments: it shares what they point to and owns
        // nothing. Longer names are cut to the member's 254 characters.
        QZFieldInfoStruct info;
        // Clears the structure so that arguments left out read as 0, null or empty. CopyName
        // relies on it, as it doesn't touch the target for a missing name.
        std::memset(&info, 0, sizeof(info));
        CopyName(info.fieldName, sizeof(info.fieldName), name);
        CopyName(info.owner, sizeof(info.owner), owner);
        CopyName(info.lastChanged, sizeof(info.lastChanged), lastChanged);
        if (fieldId != nullptr) info.fieldId = *fieldId;
        if (dataType != nullptr) info.dataType = *dataType;
        if (option != nullptr) info.option = *option;
        if (createMode != nullptr) info.createMode = *createMode;
        if (fieldOption != nullptr) info.fieldOption = *fieldOption;
        if (modified != nullptr) info.timestamp = *modified;
        // These assignments copy the structures but not what their pointers lead to. The caller's
        // data must stay valid during the call, and `info` must not be freed with the library's
        // free functions.
        if (mapping != nullptr) info.fieldMap = *mapping;
        if (defaultValue != nullptr) info.defaultVal = *defaultValue;
        if (permissions != nullptr) info.permissions = *permissions;
        if (limit != nullptr) info.limit = *limit;
        if (display != nullptr) info.dInstanceList = *display;
        info.helpText = helpText;
        info.changeDiary = changeDiary;
        // `info` ends with the lambda, before the tree is printed, so the nodes must not keep
        // pointers into it.
        return CreateFieldNode(document, top, &info);
      });
}

// Shares the holder name "schema" with SetSchemaToXML, but the printed element is "formData". The
// mapping and the data block are passed on as text, unread by this call.
int SetSchemaDataToXML(QZXMLOutputDoc *output, unsigned char whole, char *formName,
                       char *dataMapping, char *dataBlock, QZULong32 *version,
                       QZStatusList *status) {
  return WriteDefinition(output, whole, "schema", "formData", version, status,
                         [&](DOMDocument *document, DOMElement *top) {
                           return CreateSchemaDataNode(document, top, formName, dataMapping,
                                                       dataBlock, version);
                         });
}

// The holder is named "lock-block" and the printed element "lockBlock"; keep the second spelling
// for the text.
int SetLockBlockToXML(QZXMLOutputDoc *output, unsigned char whole, char *name,
                      QZObjectInfoList *objects, char *definitionFile, QZULong32 *version,
                      QZStatusList *status) {
  return WriteDefinition(output, whole, "lock-block", "lockBlock", version, status,
                         [&](DOMDocument *document, DOMElement *top) {
                           return CreateLockBlockNode(document, top, name, objects,
                                                      definitionFile, version);
                         });
}

}  // extern "C"
