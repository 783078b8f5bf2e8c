/*
 * The exported complex-entry input calls: a mapping document and an input
 * document become the nested list of entries to create, set or pass to a
 * service. Each empties the caller's status list and result list, runs one
 * mapper and turns whatever it throws into one status entry.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "base/qz_messages.h"
#include "core/xml_entry_guard.h"
#include "core/local_text.h"
#include "entries/complex_entry.h"
#include "entries/complex_output.h"
#include "entries/complex_request_handlers.h"
#include "core/parser_record.h"
#include <xercesc/framework/MemBufInputSource.hpp>
#include "qzxml.h"

// Wraps the mappers, the document builders and the request handlers in C entry points that report
// through a return code and a status list. Three templates carry the common order of work: check
// the pointers, reset the results, start the parser library, run the caller's lambda under
// GuardCall, then derive the return code. RunInputCall fills a list, RunOutputCall makes a text,
// and RunParserCall reads a document with a handler on a parser handle of its own. The exported
// functions add just what depends on the type: the list member to clear, the release routine and
// the mapper to run.
XERCES_CPP_NAMESPACE_USE

namespace {

// Gives the return code of a call that did not fail outright: the gravest message type in the
// status list, 0 for an empty list. A type outside 0..QZ_RETURN_FATAL counts as an error, so an
// odd value can't pass for success or leave the range of return codes.
int HighestType(const QZStatusList *status) {
  int highest = 0;
  for (QZULong32 i = 0; i < status->numItems; ++i) {
    int type = static_cast<int>(status->statusList[i].messageType);
    if (type > QZ_RETURN_FATAL || type < 0) type = QZ_RETURN_ERROR;
    if (type > highest) highest = type;
  }
  return highest;
}

// The caller must have set its list's array pointer to null beforehand, because that member has a
// different name in each list type and can't be reached from here. After a throw, `release` then
// meets either null or what the mapper had built so far.
template <typename List, typename Release, typename Run>
int RunInputCall(List *list, QZStatusList *status, Release release, Run run) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  // The old entries are dropped, not freed: the status list counts as uninitialized output, so its
  // former pointer must not be followed.
  status->numItems = 0;
  status->statusList = nullptr;
  if (list == nullptr) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, "");
  }
  list->numItems = 0;
  int rc = InitXMLParser(status);
  // A result of 1 lets the call go on; just 2 and above end it here.
  if (rc > 1) return rc;
  auto body = [&]() -> int {
    // DOMException is no XMLException, so GuardCall would take it in its catch-all and lose the
    // message. It is rethrown as a QZXMLException that names the DOM code, such as "DOMCode: Not
    // found error; " followed by the reader's own message.
    try {
      run();
    } catch (const DOMException &e) {
      char *message = qz::xml::Transcode(e.getMessage());
      std::string text = std::string("DOMCode: ") + GetDOMExceptionErrorText(e.code) + "; " +
                         (message != nullptr ? message : "");
      XMLString::release(&message);
      // The exception copies the characters into its own buffer, so `text` may end with this
      // scope.
      throw QZXMLException(QZ_MSG_XML_PARSE_FAILED, text.c_str());
    }
    return 0;
  };
  // What a failed walk built stays nowhere: the caller gets an empty list.
  rc = qz::xml::GuardCall(status, QZ_MSG_XML_PARSE_FAILED, body, [&] { release(list); });
  // `run` returns nothing, so the body yields 0 unless something was thrown. Warnings that were
  // merely added to the status list reach the return code through HighestType.
  return rc >= QZ_RETURN_ERROR ? rc : HighestType(status);
}

// Unlike RunInputCall, the lambda returns a code of its own, which is passed on when it is an
// error.
template <typename Run>
int RunOutputCall(char **result, QZStatusList *status, Run run) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  status->numItems = 0;
  status->statusList = nullptr;
  if (result == nullptr) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, "");
  }
  *result = nullptr;
  int rc = InitXMLParser(status);
  if (rc > 1) return rc;
  rc = qz::xml::GuardCall(status, QZ_MSG_XML_PARSE_FAILED, [&]() -> int {
    try {
      return run();
    } catch (const DOMException &e) {
      char *message = qz::xml::Transcode(e.getMessage());
      std::string text = std::string("DOMCode: ") + GetDOMExceptionErrorText(e.code) + "; " +
                         (message != nullptr ? message : "");
      XMLString::release(&message);
      throw QZXMLException(QZ_MSG_XML_PARSE_FAILED, text.c_str());
    }
  }, [&] {
    // The builder writes straight to the caller's pointer, so a text stored before a throw is
    // freed here and the pointer is cleared, which keeps the caller from reading or freeing it
    // again.
    std::free(*result);
    *result = nullptr;
  });
  return rc >= QZ_RETURN_ERROR ? rc : HighestType(status);
}

/* Parses `text` with a parser handle of its own, read by a Handler made on
 * its document parser and readied by `ready`. */
template <typename Handler, typename Ready>
int RunParserCall(const char *text, QZStatusList *status, Ready ready) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  status->numItems = 0;
  status->statusList = nullptr;
  int rc = InitXMLParser(status);
  if (rc > 1) return rc;
  QZXMLParserHandle handle = nullptr;
  rc = CreateXMLParserHandle(&handle, status);
  if (rc >= QZ_RETURN_ERROR) return rc;
  rc = qz::xml::GuardCall(status, QZ_MSG_XML_PARSE_FAILED, [&]() -> int {
    // The handler is built on the handle's document parser and must be gone before the handle is
    // freed. Being local to this lambda, it is destroyed on return as well as on a throw.
    Handler handler(handle->documentParser->HandlerInfo());
    ready(&handler);
    handle->documentParser->InitHandlerParsing(&handler, status);
    const char *body = text != nullptr ? text : "";
    // The source reads the caller's bytes in place (false: the buffer is not adopted), so they
    // must stay valid until parse returns. A null text is read as an empty document.
    MemBufInputSource source(reinterpret_cast<const XMLByte *>(body), std::strlen(body), "", false);
    handle->reader->parse(source);
    return 0;
  });
  // Reached after a failure too, since GuardCall turns every throw into a return value.
  FreeQZXMLParserHandleInternal(&handle, 0);
  return rc >= QZ_RETURN_ERROR ? rc : HighestType(status);
}

}  // namespace

extern "C" {

QZ_EXPORT int GetComplexEntryGetFromXML(const char *request, QZComplexEntryGetIn *getIn, int *flag,
                                        QZStatusList *status) {
  // With a null status this test is passed over on purpose: RunParserCall then returns
  // QZ_RETURN_BAD_STATUS before the lambda could hand the null pointer to the handler.
  if (getIn == nullptr && status != nullptr) {
    status->numItems = 0;
    status->statusList = nullptr;
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, "");
  }
  return RunParserCall<QZXMLComplexEntryGetInHandler>(
      request, status, [&](QZXMLComplexEntryGetInHandler *handler) { handler->Init(getIn, flag); });
}

QZ_EXPORT int GetOptionsDocFromXML(const char *options, QZComplexEntryOptions *record,
                                   QZStatusList *status) {
  // Same order as in GetComplexEntryGetFromXML: a null status is left to RunParserCall, which ends
  // before `record` is used.
  if (record == nullptr && status != nullptr) {
    status->numItems = 0;
    status->statusList = nullptr;
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, "");
  }
  return RunParserCall<QZXMLComplexEntryOptionsHandler>(
      options, status, [&](QZXMLComplexEntryOptionsHandler *handler) { handler->Init(record); });
}

QZ_EXPORT int GetComplexEntryCreateFromXML(const char *mapping, const char *input,
                                           const char *callName, QZComplexEntryCreateList *list,
                                           QZStatusList *status) {
  // Cleared before RunInputCall so that a release after an early throw finds null and not whatever
  // the caller's memory held.
  if (list != nullptr) list->complexEntryCreateList = nullptr;
  return RunInputCall(list, status, [](QZComplexEntryCreateList *l) { FreeQZComplexEntryCreateList(l, 0); },
                      [&] {
                        QZXMLComplexEntryCreateSet mapper;
                        // Without a call name the mapper keeps its null currCall.
                        if (callName != nullptr) mapper.setCurrCall(callName);
                        mapper.GetComplexCreateList(mapping, input, list);
                      });
}

QZ_EXPORT int GetComplexEntrySetFromXML(const char *mapping, const char *input,
                                        const char *callName, QZComplexEntrySetList *list,
                                        QZStatusList *status) {
  if (list != nullptr) list->complexEntrySetList = nullptr;
  return RunInputCall(list, status, [](QZComplexEntrySetList *l) { FreeQZComplexEntrySetList(l, 0); },
                      [&] {
                        QZXMLComplexEntryCreateSet mapper;
                        if (callName != nullptr) mapper.setCurrCall(callName);
                        mapper.GetComplexSetList(mapping, input, list);
                      });
}

QZ_EXPORT int GetComplexEntryServiceFromXML(const char *mapping, const char *input,
                                            const char *callName, QZComplexEntryServiceList *list,
                                            QZStatusList *status) {
  if (list != nullptr) list->complexEntryServiceList = nullptr;
  return RunInputCall(list, status, [](QZComplexEntryServiceList *l) { FreeQZComplexEntryServiceList(l, 0); },
                      [&] {
                        // The service mapper differs from the create and set one by its `service`
                        // flag, which changes how nil, defaults and qualified attributes are
                        // treated during the walk.
                        QZXMLComplexEntryService mapper;
                        if (callName != nullptr) mapper.setCurrCall(callName);
                        mapper.GetComplexServiceList(mapping, input, list);
                      });
}

/* The output calls: the result stays null after a failure. */
QZ_EXPORT int GetComplexEntryGetToXML(const char *mapping, QZComplexEntryGetOutList *results,
                                      QZXMLValueInfoList *info, unsigned char prolog, char **result,
                                      QZStatusList *status) {
  // `result` goes to the builder itself, so RunOutputCall can free a text that was stored before a
  // throw.
  return RunOutputCall(result, status, [&] {
    return BuildComplexGetDocument(mapping, results, info, prolog, result);
  });
}

QZ_EXPORT int GetComplexEntryServiceToXML(const char *mapping, QZComplexEntryServiceOutList *results,
                                          QZXMLValueInfoList *info, unsigned char prolog,
                                          char **result, QZStatusList *status) {
  return RunOutputCall(result, status, [&] {
    return BuildComplexServiceDocument(mapping, results, info, prolog, result);
  });
}

}  // extern "C"
