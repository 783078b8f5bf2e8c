/*
 * The XML entry calls: create, set, get, service and delete an entry as
 * XML documents the server maps onto forms. The library does not read the
 * documents; it converts the input document into the server's code set
 * (create and set), encrypts it under the XML key text (create, set and
 * service), queues create, set and delete into an open bulk-entry
 * transaction instead of sending them, and relabels the encoding in the
 * declaration of the document that comes back. An input document that
 * cannot be encrypted is never sent in clear: the call ends with an error.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_messages.h"
#include "calls/bulk_queue.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/xml_calls.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/conv.h"
#include "runtime/entry_guard.h"
#include "runtime/os_wrappers.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "wire/wire_records.h"

using qz::crypto::GetGuidKeyText;

using namespace qz::calls;

namespace {

/* A key text a test put in place of the setting (empty: none). */
constexpr size_t kXmlKeyMax = 30;
char gTestKeyText[kXmlKeyMax + 1];
bool gTestKeySet = false;

/* The texts a call makes of the caller's input document, released with
 * the call. */
struct InputDoc {
  char *converted = nullptr;
  char *encrypted = nullptr;
  InputDoc() = default;
  ~InputDoc() {
    std::free(converted);
    std::free(encrypted);
  }
  InputDoc(const InputDoc &) = delete;
  InputDoc &operator=(const InputDoc &) = delete;
};

/* Converts (when `convert` and the code sets differ) and encrypts the
 * caller's input document; `*sent` is what the request carries. A null or
 * empty document goes as it is. 0, or 2 with the ERROR added. */
int PrepareInput(SessionControlBlock *session, const char *document, bool convert, InputDoc *doc,
                 char **sent, QZStatusList *status) {
  *sent = const_cast<char *>(document);
  if (document == nullptr || *document == '\0') return 0;
  const char *text = document;
  if (convert && session->clientCodeSet != session->serverCodeSet) {
    const size_t length = std::strlen(document);
    const size_t size = convertStrBound(length, session->clientCodeSet, session->serverCodeSet);
    doc->converted = static_cast<char *>(std::malloc(size));
    if (doc->converted == nullptr) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    }
    convertStrExtN(document, session->clientCodeSet, doc->converted, size, session->serverCodeSet, nullptr);
    text = doc->converted;
  }
  char key[kXmlKeyMax + 1] = {};
  if (gTestKeySet) {
    std::memcpy(key, gTestKeyText, sizeof key);
  } else {
    GetGuidKeyText(key);
  }
  int rc = EncryptCharData(1, text, key, &doc->encrypted);
  std::memset(key, 0, sizeof key);
  if (rc != 0 || doc->encrypted == nullptr || doc->encrypted[0] == '\0') {
    /* Never the clear document in place of the protected one. */
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_XML_NOT_ENCRYPTED,
                             rc != 0 ? std::to_string(rc).c_str() : nullptr);
  }
  *sent = doc->encrypted;
  return 0;
}

/* The returned document for the caller: relabelled with the client's code
 * set when its declaration names an encoding, else as received. */
void TakeOutput(SessionControlBlock *session, uint32_t &len, char *&val, char **outputDoc, QZStatusList *status) {
  if (outputDoc == nullptr || val == nullptr || len == 0) return;
  char *received = TakeTextMember(&len, &val, status);
  if (received == nullptr) return;
  char *relabelled = nullptr;
  SetEncodingForXMLDoc(received, static_cast<int>(session->clientCodeSet), &relabelled);
  if (relabelled != nullptr) {
    std::free(received);
    *outputDoc = relabelled;
  } else {
    *outputDoc = received;
  }
}

/* The shared opening: status list, output, session, control record,
 * command log, header. */
template <class Log>
bool Open(CallFrame &f, char **outputDoc, QzControlStruct12 *header, Log log) {
  if (f.Status() != nullptr && outputDoc != nullptr) *outputDoc = nullptr;
  if (!f.Start()) return false;
  f.SaveCacheIdUnder(0); /* the XML calls keep the cache id of server code 0 */
  if (!f.Check(ValidateQZControlStruct(f.Control(), f.Status()))) return false;
  if (f.Recording()) log();
  return f.LoadHeader(header);
}

/* Queues the request when a bulk-entry transaction is open: true when the
 * call is done (its result set). */
bool Queued(CallFrame &f, uint32_t kind, const void *request, int *result) {
  if (!BulkTransactionOpen(f.Session())) return false;
  const int header = f.Result();
  int rc = QueueBulkEntryOperation(f.Session(), kind, request, f.Status());
  if (rc > QZ_RETURN_WARNING) {
    *result = f.Stop(rc);
  } else {
    f.SetResult(header);
    *result = f.End();
  }
  return true;
}

}  // namespace

namespace qz::calls {

void SetXmlKeyTextForTest(const char *keyText) {
  gTestKeySet = keyText != nullptr;
  std::memset(gTestKeyText, 0, sizeof gTestKeyText);
  if (keyText != nullptr) std::strncpy(gTestKeyText, keyText, kXmlKeyMax);
}

}  // namespace qz::calls

QZ_EXPORT int QZXMLCreateEntry(QZControlStruct *control, const char *inputMapping, const char *inputDoc,
                               const char *outputMapping, const char *optionDoc, char **outputDoc,
                               QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZXMLCreateEntry, control, status);
    QzXmlCreateEntry12In request = {};
    if (!Open(f, outputDoc, &request.control, [] { LogXMLCreateEntry(); })) return f.Result();
    InputDoc doc;
    if (PrepareInput(f.Session(), inputDoc, true, &doc, &request.inputDoc, status) != 0) {
      return f.Stop(QZ_RETURN_ERROR);
    }
    request.inputMapping = const_cast<char *>(inputMapping);
    request.outputMapping = const_cast<char *>(outputMapping);
    request.optionDoc = const_cast<char *>(optionDoc);
    int queued = 0;
    if (Queued(f, kBulkXmlCreate, &request, &queued)) return queued;
    auto *reply = f.Call<QzXmlCreateEntry12Out>(&request);
    if (reply == nullptr) return f.End();
    TakeOutput(f.Session(), reply->outputDoc_len, reply->outputDoc_val, outputDoc, status);
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZXMLSetEntry(QZControlStruct *control, const char *queryMapping, const char *queryDoc,
                            const char *inputMapping, const char *inputDoc, const char *outputMapping,
                            const char *optionDoc, char **outputDoc, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZXMLSetEntry, control, status);
    QzXmlSetEntry12In request = {};
    if (!Open(f, outputDoc, &request.control, [] { LogXMLSetEntry(); })) return f.Result();
    InputDoc doc;
    if (PrepareInput(f.Session(), inputDoc, true, &doc, &request.inputDoc, status) != 0) {
      return f.Stop(QZ_RETURN_ERROR);
    }
    request.queryMapping = const_cast<char *>(queryMapping);
    request.queryDoc = const_cast<char *>(queryDoc);
    request.inputMapping = const_cast<char *>(inputMapping);
    request.outputMapping = const_cast<char *>(outputMapping);
    request.optionDoc = const_cast<char *>(optionDoc);
    int queued = 0;
    if (Queued(f, kBulkXmlSet, &request, &queued)) return queued;
    auto *reply = f.Call<QzXmlSetEntry12Out>(&request);
    if (reply == nullptr) return f.End();
    TakeOutput(f.Session(), reply->outputDoc_len, reply->outputDoc_val, outputDoc, status);
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZXMLGetEntry(QZControlStruct *control, const char *queryMapping, const char *queryDoc,
                            const char *outputMapping, const char *optionDoc, char **outputDoc,
                            QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZXMLGetEntry, control, status);
    QzXmlGetEntry12In request = {};
    if (!Open(f, outputDoc, &request.control, [] { LogXMLGetEntry(); })) return f.Result();
    request.queryMapping = const_cast<char *>(queryMapping);
    request.queryDoc = const_cast<char *>(queryDoc);
    request.outputMapping = const_cast<char *>(outputMapping);
    request.optionDoc = const_cast<char *>(optionDoc);
    auto *reply = f.Call<QzXmlGetEntry12Out>(&request);
    if (reply == nullptr) return f.End();
    TakeOutput(f.Session(), reply->outputDoc_len, reply->outputDoc_val, outputDoc, status);
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZXMLServiceEntry(QZControlStruct *control, const char *queryMapping, const char *queryDoc,
                                const char *inputMapping, const char *inputDoc, const char *outputMapping,
                                const char *optionDoc, char **outputDoc, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZXMLServiceEntry, control, status);
    QzXmlServiceEntry13In request = {};
    if (!Open(f, outputDoc, &request.control, [] { LogXMLServiceEntry(); })) return f.Result();
    InputDoc doc;
    if (PrepareInput(f.Session(), inputDoc, false, &doc, &request.inputDoc, status) != 0) {
      return f.Stop(QZ_RETURN_ERROR);
    }
    request.queryMapping = const_cast<char *>(queryMapping);
    request.queryDoc = const_cast<char *>(queryDoc);
    request.inputMapping = const_cast<char *>(inputMapping);
    request.outputMapping = const_cast<char *>(outputMapping);
    request.optionDoc = const_cast<char *>(optionDoc);
    auto *reply = f.Call<QzXmlServiceEntry13Out>(&request);
    if (reply == nullptr) return f.End();
    TakeOutput(f.Session(), reply->outputDoc_len, reply->outputDoc_val, outputDoc, status);
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZXMLDeleteEntry(QZControlStruct *control, const char *queryMapping, const char *queryDoc,
                               const char *inputMapping, const char *inputDoc, const char *optionDoc,
                               QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZXMLDeleteEntry, control, status);
    QzXmlDeleteEntry12In request = {};
    if (!Open(f, nullptr, &request.control, [] { LogXMLDeleteEntry(); })) return f.Result();
    request.queryMapping = const_cast<char *>(queryMapping);
    request.queryDoc = const_cast<char *>(queryDoc);
    request.inputMapping = const_cast<char *>(inputMapping);
    request.inputDoc = const_cast<char *>(inputDoc);
    request.optionDoc = const_cast<char *>(optionDoc);
    int queued = 0;
    if (Queued(f, kBulkXmlDelete, &request, &queued)) return queued;
    auto *reply = f.Call<QzXmlDeleteEntry12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}
