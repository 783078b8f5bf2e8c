/*
 * XML entry procedures of the stand-in (standin_xml.h).
 */
#include "standin_xml.h"

#include <cstdlib>
#include <cstring>

#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "standin.h"
#include "standin_procedures.h"

using qz::crypto::GetGuidKeyText;

namespace standin {

namespace {

// Building a std::string from a null pointer is undefined, so null becomes a marker here. The
// marker also keeps an absent text apart from an empty one in the recorded map.
std::string Text(const char *s) { return s != nullptr ? s : "<null>"; }

// Null and empty input both give "" before a key is fetched. A text that cannot be decrypted gives
// "<fails>", so a test can tell it from a document that was empty.
std::string Clear(const char *protectedText) {
  if (protectedText == nullptr || *protectedText == '\0') return "";
  char key[kGuidKeyTextSize + 1];
  GetGuidKeyText(key);
  char *out = nullptr;
  int rc = DecryptCharData(1, protectedText, key, &out);
  // The text is copied into clear before out is freed. Because out starts as null, the free is
  // also harmless when the call sets nothing.
  std::string clear = rc == 0 && out != nullptr ? out : "<fails>";
  std::free(out);
  return clear;
}

/* The configured output document, or, when the serving refuses the
 * XML entry calls, its refusal and no document. */
void Answer(XmlServing &serving, uint32_t *len, char **val, QzStatusList6 *status) {
  // The refusal is tested first, so it wins when a test configures both a refusal and a document.
  if (!serving.refusal.empty()) {
    AddStatus(status, 2, kStandinXmlNotMapped, serving.refusal.c_str());
    return;
  }
  // With no document configured, len and val stay as the reply had them. Otherwise the length
  // counts the closing null byte, so "<a/>" gives 5, and strdup gives the reply its own copy that
  // does not point into outputDoc.
  if (serving.outputDoc.empty()) return;
  *len = static_cast<uint32_t>(serving.outputDoc.size() + 1);
  *val = strdup(serving.outputDoc.c_str());
}

}  // namespace

// The handlers hold serving by reference, so it must outlive the calls the server handles. Each
// one keeps serving.lock from the first recorded member to the finished reply, so a reader that
// takes the lock sees the texts and the procedure of one request together.
void ServeXmlCalls(StandIn &server, XmlServing &serving) {
  server.Serve(Procedure("qzxmlcreateentry"), [&serving](Call &call) {
    auto *in = static_cast<QzXmlCreateEntry12In *>(call.request);
    auto *out = static_cast<QzXmlCreateEntry12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.procedure = 119;
    // The whole map is replaced, so names recorded for an earlier procedure, such as queryDoc, do
    // not linger.
    serving.texts = {{"inputMapping", Text(in->inputMapping)}, {"inputDoc", Text(in->inputDoc)},
                     {"outputMapping", Text(in->outputMapping)}, {"optionDoc", Text(in->optionDoc)}};
    serving.clearInput = Clear(in->inputDoc);
    // The request is recorded before the answer is chosen, so a refused call still leaves its
    // texts and clear input for the test to inspect.
    Answer(serving, &out->outputDoc_len, &out->outputDoc_val, &out->status);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzxmlsetentry"), [&serving](Call &call) {
    auto *in = static_cast<QzXmlSetEntry12In *>(call.request);
    auto *out = static_cast<QzXmlSetEntry12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.procedure = 120;
    serving.texts = {{"queryMapping", Text(in->queryMapping)}, {"queryDoc", Text(in->queryDoc)},
                     {"inputMapping", Text(in->inputMapping)}, {"inputDoc", Text(in->inputDoc)},
                     {"outputMapping", Text(in->outputMapping)}, {"optionDoc", Text(in->optionDoc)}};
    serving.clearInput = Clear(in->inputDoc);
    Answer(serving, &out->outputDoc_len, &out->outputDoc_val, &out->status);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzxmlgetentry"), [&serving](Call &call) {
    auto *in = static_cast<QzXmlGetEntry12In *>(call.request);
    auto *out = static_cast<QzXmlGetEntry12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.procedure = 121;
    serving.texts = {{"queryMapping", Text(in->queryMapping)}, {"queryDoc", Text(in->queryDoc)},
                     {"outputMapping", Text(in->outputMapping)}, {"optionDoc", Text(in->optionDoc)}};
    Answer(serving, &out->outputDoc_len, &out->outputDoc_val, &out->status);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzxmldeleteentry"), [&serving](Call &call) {
    auto *in = static_cast<QzXmlDeleteEntry12In *>(call.request);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.procedure = 122;
    serving.texts = {{"queryMapping", Text(in->queryMapping)}, {"queryDoc", Text(in->queryDoc)},
                     {"inputMapping", Text(in->inputMapping)}, {"inputDoc", Text(in->inputDoc)},
                     {"optionDoc", Text(in->optionDoc)}};
    // A delete answers no document, so the refusal is checked here directly instead of through
    // Answer, and outputDoc plays no part.
    QzStatusList6 *status = &static_cast<QzXmlDeleteEntry12Out *>(call.reply)->status;
    if (!serving.refusal.empty()) AddStatus(status, 2, kStandinXmlNotMapped, serving.refusal.c_str());
    AddInjectedStatus(call, status);
    return true;
  });
  server.Serve(Procedure("qzxmlserviceentry"), [&serving](Call &call) {
    // The casts are unchecked and must name the structures that belong to the procedure. This one
    // takes the version 13 pair, while the other four handlers take version 12 structures.
    auto *in = static_cast<QzXmlServiceEntry13In *>(call.request);
    auto *out = static_cast<QzXmlServiceEntry13Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.procedure = 153;
    serving.texts = {{"queryMapping", Text(in->queryMapping)}, {"queryDoc", Text(in->queryDoc)},
                     {"inputMapping", Text(in->inputMapping)}, {"inputDoc", Text(in->inputDoc)},
                     {"outputMapping", Text(in->outputMapping)}, {"optionDoc", Text(in->optionDoc)}};
    serving.clearInput = Clear(in->inputDoc);
    Answer(serving, &out->outputDoc_len, &out->outputDoc_val, &out->status);
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
