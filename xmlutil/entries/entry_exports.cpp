/*
 * The exported calls of the entry documents: the nine Push<Op>ToXML
 * writers, the nine Pull<Op>FromXML readers and ParseAndGetDOMDocument.
 *
 * Each empties the call's status list, runs one CQZXMLEntry member inside
 * the library's guard (nothing is thrown to the caller) and returns the
 * highest message type of the list: 0, 1 for warnings only, 2 when the
 * document was not delivered or not read.
 */
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include "core/xml_entry_guard.h"
#include "core/local_text.h"
#include "core/qzfile.h"
#include "core/safe_reader.h"
#include "entries/entry_exports.h"
#include "core/dom_printer.h"
#include "writer/element_builders.h"

// Opens the Xerces namespace for the whole file, so ErrorHandler, XMLString and the input sources
// can be written unqualified; the class header brings in only four DOM names by itself.
XERCES_CPP_NAMESPACE_USE

namespace {

// The root is created without a namespace, so this URI reaches the document only as the plain
// xmlns attribute that WriteEntryDocument sets.
constexpr char kNamespace[] = "urn:tavrin:schemas:qzs";
// The standard schema-instance namespace; the root binds it to the prefix xsi, which attributes
// such as xsi:nil need in order to resolve.
constexpr char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";
// One version string for all nine writers: it goes out as qzDocVersion whichever call is written,
// so a change here changes every root element.
constexpr char kEntryDocVersion[] = "6.0";

// Hands back the result of adding the entry, so a failing step can add its message and leave in
// one return statement.
int AddError(QZStatusList *status, int number, const char *text = "") {
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, number, text);
}

// Gives 0 for an empty list. Types 0, 1, 0 give 1; a negative type anywhere gives at least
// QZ_RETURN_ERROR. The list pointer is not checked here, because both frames have already returned
// on a null status.
int HighestType(const QZStatusList *status) {
  int highest = 0;
  for (QZULong32 i = 0; i < status->numItems; ++i) {
    int type = static_cast<int>(status->statusList[i].messageType);
    // A type outside the known ones counts as an error.
    if (type > QZ_RETURN_FATAL || type < 0) type = QZ_RETURN_ERROR;
    if (type > highest) highest = type;
  }
  return highest;
}

/* Empties the caller's list without releasing it: the caller's entries are
 * the caller's (the client library hands over an empty list). */
void EmptyStatus(QZStatusList *status) {
  status->numItems = 0;
  status->statusList = nullptr;
}

/* Appends the header or footer through a working memory document. */
template <typename Writer>
int AppendPiece(Writer writer, QZGNString &text, QZStatusList *status) {
  // The piece starts as a memory output with no text. The writer fills it, the text is appended to
  // the document, and only then is the piece freed; the append reads the very buffer that the free
  // gives back.
  QZXMLOutputDoc piece = {QZXML_OUTPUT_MEMORY, {nullptr}};
  int rc = writer(&piece, 1, status);
  // A result of 1 is only a warning and does not stop the document. This function then returns 0,
  // but the warning stays in the status list, where HighestType finds it at the end of the call.
  if (rc > 1) return rc;
  text += piece.output.text;
  FreeQZXMLOutputDocInternal(&piece, 0);
  return 0;
}

// Xerces documents are given back with release(), which destroys the document together with all
// its nodes, so the smart pointers need this deleter in place of a plain delete. Element pointers
// taken from the tree are dead afterwards.
struct ReleaseDocument {
  void operator()(DOMDocument *document) const { document->release(); }
};

/* The frame of the nine writers. `build` fills the root through one
 * CQZXMLEntry and returns 0 or the result of the entry it added. */
template <typename Build>
int WriteEntryDocument(QZXMLOutputDoc *output, unsigned char flag, const char *form,
                       const char *rootName, QZStatusList *status, Build build) {
  // Without a status list there is nowhere to put a message, so the bare code is returned. In
  // other cases the list is emptied first, so HighestType sees only entries added by this call.
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  EmptyStatus(status);
  // Xerces has to be initialised before any transcoding or DOM call, so this stands ahead of the
  // guarded body, which uses both.
  int rc = InitXMLParser(status);
  if (rc > 1) return rc;
  rc = qz::xml::GuardCall(status, QZ_MSG_XML_PARSE_FAILED, [&]() -> int {
    // Checked inside the guard and after the list was emptied, so a missing output is reported as
    // a normal status entry.
    if (output == nullptr) return AddError(status, QZ_MSG_REQUIRED_POINTER_MISSING);
    QZGNString text(QZGN_BLOCK_LARGE);
    // Only the value 1 adds the header here and the footer below; with any other value, such as 0
    // or 2, the text consists of the root element alone. Header, printed root and footer are
    // appended to one string, so their order in the code is their order in the document.
    if (flag == 1) {
      int result = AppendPiece(SetDocHeaderToXML, text, status);
      if (result > 1) return result;
    }
    // The feature name selects a registered DOM implementation. The document it creates belongs to
    // the caller, and the smart pointer releases it on every way out of the body, exceptions
    // included.
    DOMImplementation *implementation =
        DOMImplementationRegistry::getDOMImplementation(qz::xml::DOMStr("Core"));
    std::unique_ptr<DOMDocument, ReleaseDocument> document(
        implementation->createDocument(nullptr, qz::xml::DOMStr(rootName), nullptr));
    DOMElement *root = document->getDocumentElement();
    qz::xml::SetAttribute(*root, "form", form);
    qz::xml::SetAttribute(*root, "qzDocVersion", kEntryDocVersion);
    qz::xml::SetAttribute(*root, "xmlns", kNamespace);
    qz::xml::SetAttribute(*root, "xmlns:xsi", kSchemaInstance);
    // Puts a line break after the root's start tag. The root's first child is therefore a text
    // node, and whatever the builder appends comes after it.
    root->appendChild(document->createTextNode(qz::xml::DOMStr("\n")));
    std::unique_ptr<CQZXMLEntry> entry(new CQZXMLEntry());
    // The builder adds its own status entry when it fails, so its result is returned below without
    // a second message. A result under QZ_RETURN_ERROR lets the document go on to the printer.
    int result = build(*entry, document.get(), root);
    // The entry object keeps no state and the nodes it made belong to the document, so it can go
    // before the tree is printed.
    entry.reset();
    if (result >= QZ_RETURN_ERROR) return result;
    // Unlike the builder, the printer returns a message number, not a severity. It has to pass
    // through AddError to become a status entry and a proper result; WriteToXMLDoc below works the
    // same way.
    result = PrintDOMNode(1, root, text);
    if (result != 0) return AddError(status, result);
    // The text now holds the whole printed root, so the tree is released before the footer and the
    // output need more memory. From here on `root` is dangling and must not be used.
    document.reset();
    if (flag == 1) {
      result = AppendPiece(SetDocFooterToXML, text, status);
      if (result > 1) return result;
    }
    // The first and only touch of the caller's output: a failure in any earlier step returns with
    // the output as the caller passed it.
    result = WriteToXMLDoc(text, output);
    if (result != 0) return AddError(status, result);
    return 0;
  });
  // An error result is returned as it is. Otherwise the list decides: if the body returned 0 but a
  // warning was added on the way, the call returns 1.
  return rc >= QZ_RETURN_ERROR ? rc : HighestType(status);
}

/* Parse errors of the DOM parser end the parse with their position. */
class ThrowingErrors : public ErrorHandler {
 public:
  // Parser warnings are dropped: they neither stop the parse nor reach the status list.
  void warning(const SAXParseException &) override {}
  // Xerces could carry on after a plain error, but here it ends the parse just as a fatal one
  // does, so no tree is handed on from a document with reported errors.
  void error(const SAXParseException &e) override { Throw(e); }
  void fatalError(const SAXParseException &e) override { Throw(e); }
  // The handler stores nothing between callbacks, so there is nothing to reset before the next
  // parse.
  void resetErrors() override {}

 private:
  [[noreturn]] static void Throw(const SAXParseException &e) {
    char *message = qz::xml::Transcode(e.getMessage());
    char text[256];
    std::snprintf(text, sizeof(text), "%s, line: %d, column: %d", message != nullptr ? message : "",
                  static_cast<int>(e.getLineNumber()), static_cast<int>(e.getColumnNumber()));
    // Released before the throw, since nothing after the throw would run.
    XMLString::release(&message);
    throw QZXMLException(QZ_MSG_XML_PARSE_FAILED, text);
  }
};

/* The frame of the nine readers. */
template <typename Pull>
int ReadEntryDocument(QZXMLInputDoc *input, bool requiredGiven, QZStatusList *status, Pull pull) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  EmptyStatus(status);
  // `requiredGiven` is worked out by each exported reader from the output pointers it insists on.
  // The test comes before initialising and parsing, so a call with a missing pointer never opens
  // its input.
  if (input == nullptr || !requiredGiven) return AddError(status, QZ_MSG_REQUIRED_POINTER_MISSING);
  int rc = InitXMLParser(status);
  if (rc > 1) return rc;
  DOMDocument *document = nullptr;
  // Runs outside the guard because ParseAndGetDOMDocument catches everything itself and reports
  // through the same list. On any result but 0 the document is still null and there is nothing to
  // release.
  rc = ParseAndGetDOMDocument(input, document, status);
  if (rc != 0) return rc;
  // The parsed tree is released when this frame returns, whether the pull succeeds or throws.
  // Whatever a pull member hands to the caller must therefore be a copy and never point into the
  // tree.
  std::unique_ptr<DOMDocument, ReleaseDocument> owned(document);
  rc = qz::xml::GuardCall(status, QZ_MSG_XML_PARSE_FAILED, [&]() -> int {
    std::unique_ptr<CQZXMLEntry> entry(new CQZXMLEntry());
    return pull(*entry, document);
  });
  return rc >= QZ_RETURN_ERROR ? rc : HighestType(status);
}

}  // namespace

// Parses one input into a DOM tree that the caller then owns and must release(). It neither
// initialises Xerces nor empties the status list, so both have to be done beforehand, as
// ReadEntryDocument does. The document is set to null first and assigned only on success, so a
// failed call leaves null.
int ParseAndGetDOMDocument(QZXMLInputDoc *input, DOMDocument *&document, QZStatusList *status) {
  document = nullptr;
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  if (input == nullptr) return AddError(status, QZ_MSG_REQUIRED_POINTER_MISSING);
  // Turning away other kinds here means the last branch of the parse below can only be a system
  // id. The message carries the rejected number.
  if (input->docType != QZXML_INPUT_TEXT && input->docType != QZXML_INPUT_FILE &&
      input->docType != QZXML_INPUT_SYSTEM_ID) {
    return QZAddErrorMessageId(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_XML_UNKNOWN_INPUT_KIND,
                               input->docType);
  }
  try {
    // The parser does not take ownership of the error handler; it keeps a plain pointer to it.
    // Both are locals of this block, so the handler is alive for every parse call.
    QZSafeDOMParser parser;
    ThrowingErrors errors;
    parser.setErrorHandler(&errors);
    // A null text is replaced by an empty string, so the file checks and strlen below always get a
    // valid pointer.
    const char *text = input->text != nullptr ? input->text : "";
    // A FIFO or a device named as the input would hold the parser for ever.
    if ((input->docType == QZXML_INPUT_FILE && QZNamesSpecialFile(text)) ||
        (input->docType == QZXML_INPUT_SYSTEM_ID && QZSystemIdNamesSpecialFile(text))) {
      return AddError(status, QZ_MSG_FILE_NOT_READ, text);
    }
    if (input->docType == QZXML_INPUT_TEXT) {
      // The last argument, false, leaves the buffer with the caller; the parser only reads it. The
      // length ends at the first zero byte, so the text must be null-terminated and in an encoding
      // without zero bytes: UTF-16, where "<" is 3C 00 or 00 3C, cannot be passed this way.
      MemBufInputSource source(reinterpret_cast<const XMLByte *>(text), std::strlen(text), "", false);
      parser.parse(source);
    } else if (input->docType == QZXML_INPUT_FILE) {
      // A file name names a local file, never a URL the parser would fetch.
      qz::xml::DOMStr path(text);
      // A relative path is resolved against the current directory of the process.
      LocalFileInputSource source(path);
      parser.parse(source);
    } else {
      // Here the string is a system id, so unlike the file branch it may be a URL as well as a
      // path.
      parser.parse(text);
    }
    // A parse can come back without an exception and still leave no root element. The pull members
    // need one, so this counts as a failed parse.
    if (parser.getDocument() == nullptr || parser.getDocument()->getDocumentElement() == nullptr) {
      return AddError(status, QZ_MSG_XML_PARSE_FAILED);
    }
    // Takes the tree away from the parser, which would otherwise destroy it on leaving this block
    // and leave the caller with a dangling pointer.
    document = parser.adoptDocument();
    return 0;
  } catch (QZXMLException &e) {
    // Keeps the number the exception carries, so the parse position put together by ThrowingErrors
    // arrives in the list unchanged.
    return AddError(status, e.GetErrorNumber(), e.GetErrorMsg());
  } catch (const DOMException &e) {
    // DOMException is not derived from XMLException in Xerces, so it needs its own handler. It
    // carries a code and no position, so the text names the code instead.
    char *message = qz::xml::Transcode(e.getMessage());
    char text[256];
    std::snprintf(text, sizeof(text), "DOMCode: %s; %s", GetDOMExceptionErrorText(e.code),
                  message != nullptr ? message : "");
    XMLString::release(&message);
    return AddError(status, QZ_MSG_XML_PARSE_FAILED, text);
  } catch (const XMLException &e) {
    return qz::xml::AddReaderException(status, QZ_MSG_XML_PARSE_FAILED, e);
  } catch (const std::bad_alloc &) {
    return AddError(status, QZ_MSG_ALLOCATION_FAILED);
  } catch (...) {
    // The last resort that lets callers, such as ReadEntryDocument, run this function without a
    // guard of their own.
    return AddError(status, QZ_MSG_XML_PARSE_FAILED);
  }
}

extern "C" {

// In all nine writers `recorded` is content, the status list to be written into the document,
// while `status` receives the messages of this call. They must be different lists: `status` is
// emptied first, so a shared one would be written as empty. The unnamed pointer is ignored. The
// lambda captures by reference, which holds because the frame runs it before returning.
int PushGetEntryToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                      QZEntryIdList *entryId, QZInternalIdList *fieldIds,
                      QZFieldValueList *values, void *, QZStatusList *recorded,
                      QZStatusList *status) {
  return WriteEntryDocument(output, flag, form, "qzGetEntry", status,
                            [&](CQZXMLEntry &e, DOMDocument *d, DOMElement *r) {
                              return e.pushGetEntryToXML(d, r, entryId, fieldIds, values,
                                                         recorded, status);
                            });
}

// The entry id is a single string here, not a list of parts as in the get, set and delete calls.
int PushCreateEntryToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                         QZFieldValueList *values, char *entryId, void *, QZStatusList *recorded,
                         QZStatusList *status) {
  return WriteEntryDocument(output, flag, form, "qzCreateEntry", status,
                            [&](CQZXMLEntry &e, DOMDocument *d, DOMElement *r) {
                              return e.pushCreateEntryToXML(d, r, values, entryId, recorded,
                                                            status);
                            });
}

int PushSetEntryToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                      QZEntryIdList *entryId, QZFieldValueList *values, QZLong32 getTime,
                      QZULong32 option, void *, QZStatusList *recorded, QZStatusList *status) {
  return WriteEntryDocument(output, flag, form, "qzSetEntry", status,
                            [&](CQZXMLEntry &e, DOMDocument *d, DOMElement *r) {
                              return e.pushSetEntryToXML(d, r, entryId, values, getTime, option,
                                                         recorded, status);
                            });
}

int PushDeleteEntryToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                         QZEntryIdList *entryId, QZULong32 option, void *,
                         QZStatusList *recorded, QZStatusList *status) {
  return WriteEntryDocument(output, flag, form, "qzDeleteEntry", status,
                            [&](CQZXMLEntry &e, DOMDocument *d, DOMElement *r) {
                              return e.pushDeleteEntryToXML(d, r, entryId, option, recorded,
                                                            status);
                            });
}

// Like the create call, this takes one id string, and the merge type is passed on without a range
// check.
int PushMergeEntryToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                        QZFieldValueList *values, QZULong32 mergeType, char *entryId, void *,
                        QZStatusList *recorded, QZStatusList *status) {
  return WriteEntryDocument(output, flag, form, "qzMergeEntry", status,
                            [&](CQZXMLEntry &e, DOMDocument *d, DOMElement *r) {
                              return e.pushMergeEntryToXML(d, r, values, mergeType, entryId,
                                                           recorded, status);
                            });
}

int PushGetEntryBlobToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                          QZEntryIdList *entryId, QZInternalId fieldId, QZLocStruct *location,
                          void *, QZStatusList *recorded, QZStatusList *status) {
  return WriteEntryDocument(output, flag, form, "qzGetEntryBlob", status,
                            [&](CQZXMLEntry &e, DOMDocument *d, DOMElement *r) {
                              return e.pushGetEntryBlobToXML(d, r, entryId, fieldId, location,
                                                             recorded, status);
                            });
}

int PushGetListEntryWithFieldsToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                                    QZQualifierStruct *qualifier,
                                    QZEntryListFieldList *listFields, QZSortList *sortList,
                                    QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                                    QZEntryListFieldValueList *entries, QZULong32 numMatches,
                                    void *, QZStatusList *recorded, QZStatusList *status) {
  return WriteEntryDocument(output, flag, form, "qzGetListEntryWithFields", status,
                            [&](CQZXMLEntry &e, DOMDocument *d, DOMElement *r) {
                              return e.pushGetListEntryWithFieldsToXML(
                                  d, r, qualifier, listFields, sortList, firstRetrieve,
                                  maxRetrieve, entries, numMatches, recorded, status);
                            });
}

// `exists` is written but has no counterpart in PullGetMultipleEntriesFromXML, so a caller cannot
// get that list back through the reader.
int PushGetMultipleEntriesToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                                QZEntryIdListList *entryIds, QZInternalIdList *fieldIds,
                                QZBooleanList *exists, QZFieldValueListList *values, void *,
                                QZStatusList *recorded, QZStatusList *status) {
  return WriteEntryDocument(output, flag, form, "qzGetMultipleEntries", status,
                            [&](CQZXMLEntry &e, DOMDocument *d, DOMElement *r) {
                              return e.pushGetMultipleEntriesToXML(d, r, entryIds, fieldIds,
                                                                   exists, values, recorded,
                                                                   status);
                            });
}

// Differs from PushGetListEntryWithFieldsToXML in the root name and in the type of `entries`; a
// change to the shared query arguments usually concerns both.
int PushGetListEntryToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                          QZQualifierStruct *qualifier, QZEntryListFieldList *listFields,
                          QZSortList *sortList, QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                          QZEntryListList *entries, QZULong32 numMatches, void *,
                          QZStatusList *recorded, QZStatusList *status) {
  return WriteEntryDocument(output, flag, form, "qzGetListEntry", status,
                            [&](CQZXMLEntry &e, DOMDocument *d, DOMElement *r) {
                              return e.pushGetListEntryToXML(d, r, qualifier, listFields,
                                                             sortList, firstRetrieve, maxRetrieve,
                                                             entries, numMatches, recorded,
                                                             status);
                            });
}

// Only the pointers named in the condition are required; the others go to the pull member as
// given, even when null. `form` comes without a length, so the caller answers for its size.
int PullGetEntryFromXML(QZXMLInputDoc *input, char *form, QZEntryIdList *entryId,
                        QZInternalIdList *fieldIds, QZFieldValueList *values, QZULong32 *version,
                        QZStatusList *status) {
  return ReadEntryDocument(input, form != nullptr && version != nullptr,
                           status, [&](CQZXMLEntry &e, DOMDocument *d) {
    return e.pullGetEntryFromXML(d, form, entryId, fieldIds, values, version, status);
  });
}

int PullCreateEntryFromXML(QZXMLInputDoc *input, char *form, QZFieldValueList *values,
                           char *entryId, QZULong32 *version, QZStatusList *status) {
  return ReadEntryDocument(input, form != nullptr && entryId != nullptr && version != nullptr,
                           status, [&](CQZXMLEntry &e, DOMDocument *d) {
    return e.pullCreateEntryFromXML(d, form, values, entryId, version, status);
  });
}

// The time and option outputs are required here in addition to form and version; the two lists are
// not checked.
int PullSetEntryFromXML(QZXMLInputDoc *input, char *form, QZEntryIdList *entryId,
                        QZFieldValueList *values, QZLong32 *getTime, QZULong32 *option,
                        QZULong32 *version, QZStatusList *status) {
  return ReadEntryDocument(input, form != nullptr && getTime != nullptr && option != nullptr && version != nullptr,
                           status, [&](CQZXMLEntry &e, DOMDocument *d) {
    return e.pullSetEntryFromXML(d, form, entryId, values, getTime, option, version, status);
  });
}

// `option` is not part of the condition, so it reaches the pull member as the caller gave it.
int PullDeleteEntryFromXML(QZXMLInputDoc *input, char *form, QZEntryIdList *entryId,
                           QZULong32 *option, QZULong32 *version, QZStatusList *status) {
  return ReadEntryDocument(input, form != nullptr && version != nullptr,
                           status, [&](CQZXMLEntry &e, DOMDocument *d) {
    return e.pullDeleteEntryFromXML(d, form, entryId, option, version, status);
  });
}

int PullMergeEntryFromXML(QZXMLInputDoc *input, char *form, QZFieldValueList *values,
                          QZULong32 *mergeType, char *entryId, QZULong32 *version,
                          QZStatusList *status) {
  return ReadEntryDocument(input, form != nullptr && mergeType != nullptr && entryId != nullptr && version != nullptr,
                           status, [&](CQZXMLEntry &e, DOMDocument *d) {
    return e.pullMergeEntryFromXML(d, form, values, mergeType, entryId, version, status);
  });
}

// The field id must have somewhere to go, while `location` is passed on unchecked.
int PullGetEntryBlobFromXML(QZXMLInputDoc *input, char *form, QZEntryIdList *entryId,
                            QZULong32 *fieldId, QZLocStruct *location, QZULong32 *version,
                            QZStatusList *status) {
  return ReadEntryDocument(input, form != nullptr && fieldId != nullptr && version != nullptr,
                           status, [&](CQZXMLEntry &e, DOMDocument *d) {
    return e.pullGetEntryBlobFromXML(d, form, entryId, fieldId, location, version, status);
  });
}

int PullGetListEntryWithFieldsFromXML(QZXMLInputDoc *input, char *form,
                                      QZQualifierStruct *qualifier,
                                      QZEntryListFieldList *listFields, QZSortList *sortList,
                                      QZULong32 *firstRetrieve, QZULong32 *maxRetrieve,
                                      QZEntryListFieldValueList *entries, QZULong32 *numMatches,
                                      QZULong32 *version, QZStatusList *status) {
  return ReadEntryDocument(input, form != nullptr && version != nullptr,
                           status, [&](CQZXMLEntry &e, DOMDocument *d) {
    return e.pullGetListEntryWithFieldsFromXML(d, form, qualifier, listFields, sortList,
                                               firstRetrieve, maxRetrieve, entries, numMatches,
                                               version, status);
  });
}

int PullGetMultipleEntriesFromXML(QZXMLInputDoc *input, char *form, QZEntryIdListList *entryIds,
                                  QZInternalIdList *fieldIds, QZFieldValueListList *values,
                                  QZULong32 *version, QZStatusList *status) {
  return ReadEntryDocument(input, form != nullptr && version != nullptr,
                           status, [&](CQZXMLEntry &e, DOMDocument *d) {
    return e.pullGetMultipleEntriesFromXML(d, form, entryIds, fieldIds, values, version, status);
  });
}

// The retrieve limits and the match count are passed on unchecked, as in the variant with fields;
// only form and version are required.
int PullGetListEntryFromXML(QZXMLInputDoc *input, char *form, QZQualifierStruct *qualifier,
                            QZEntryListFieldList *listFields, QZSortList *sortList,
                            QZULong32 *firstRetrieve, QZULong32 *maxRetrieve,
                            QZEntryListList *entries, QZULong32 *numMatches, QZULong32 *version,
                            QZStatusList *status) {
  return ReadEntryDocument(input, form != nullptr && version != nullptr,
                           status, [&](CQZXMLEntry &e, DOMDocument *d) {
    return e.pullGetListEntryFromXML(d, form, qualifier, listFields, sortList, firstRetrieve,
                                     maxRetrieve, entries, numMatches, version, status);
  });
}

}  // extern "C"
