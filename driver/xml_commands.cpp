/*
 * The XML document commands: entries created, read, changed and serviced
 * through documents read whole from files, and a definitions document
 * parsed from a file the library reads itself.
 */
#include <stdlib.h>
#include <string.h>

#include <qzapi_xml.h>

#include "driver.h"

namespace {

/* The kinds of document a command reads, with the messages of each. */
enum DocKind { kInputMapping, kInputDoc, kOutputMapping, kOptionDoc, kQueryMapping, kQueryDoc, kDocKinds };

// `openFailure` is a format string that takes the file name through its one %s. `allocFailure`
// takes no argument and is printed through "%s".
struct DocKindText {
  const char *prompt;
  const char *openFailure;
  const char *allocFailure;
};

// Indexed by DocKind, so the rows must stay in the order of the enum. A kind added there without a
// row here would have null strings.
const DocKindText kDocTexts[kDocKinds] = {
    {"Filename containing XML input mapping: ", "\n**** Cannot open file for XML input mapping: %s  ****\n",
     "**** malloc failure for reading input mapping file ****\n"},
    {"Filename containing XML input document: ", "\n**** Cannot open file for XML input document: %s  ****\n",
     "**** malloc failure for reading input document file ****\n"},
    {"Filename containing XML output mapping: ", "\n**** Cannot open file for XML output mapping: %s  ****\n",
     "**** malloc failure for reading output mapping file ****\n"},
    {"Filename containing XML option document: ", "\n**** Cannot open file for XML option document: %s  ****\n",
     "**** malloc failure for reading option document file ****\n"},
    {"Filename containing XML query mapping: ", "\n**** Cannot open file for XML query mapping: %s  ****\n",
     "**** malloc failure for reading query mapping file ****\n"},
    {"Filename containing XML query document: ", "\n**** Cannot open file for XML query document: %s  ****\n",
     "**** malloc failure for reading query document file ****\n"},
};

/* The file names of one command and the texts read from them. */
struct Documents {
  // Both arrays start as null pointers and are released with free, so whatever is stored here must
  // come from malloc. A kind that was never asked for keeps a null name and a null text.
  char *names[kDocKinds] = {};
  char *texts[kDocKinds] = {};
  ~Documents() {
    for (int k = 0; k < kDocKinds; ++k) {
      free(names[k]);
      free(texts[k]);
    }
  }
  // Stores over the old pointer without freeing it, so each kind is asked for once per command.
  void Ask(DocKind kind) { GetMallocChar(kDocTexts[kind].prompt, "", &names[kind]); }
  /* Reads the named kinds in `order`; false (message printed) when one
   * cannot be opened or held. */
  bool Read(const DocKind *order, int count) {
    // Stops at the first failure. Texts read before it stay in `texts` until the destructor frees
    // them.
    for (int i = 0; i < count; ++i) {
      DocKind kind = order[i];
      const char *name = names[kind] != nullptr ? names[kind] : "";
      // An empty answer is no error: the document is optional, its text stays null, and the API
      // call receives that null pointer.
      if (name[0] == '\0') continue;
      size_t size = 0;
      int rc = ReadWholeFile(name, &texts[kind], &size);
      if (rc == 1) {
        DriverPrintError(kDocTexts[kind].openFailure, name);
        return false;
      }
      if (rc == 2) {
        DriverPrintError("%s", kDocTexts[kind].allocFailure);
        return false;
      }
    }
    return true;
  }
};

/* The common part of the four entry commands: the call between the hooks,
 * the result header and code, the document on standard output whatever
 * the code (an absent document as an empty line), the status list. */
template <typename Call>
int RunDocumentCall(const char *callName, Call call) {
  // `call` runs before this function returns, so the lambdas may capture the caller's Documents by
  // reference; its texts are freed only when the command itself returns.
  QZStatusList status = {0, nullptr};
  char *output = nullptr;
  BeginAPICall();
  // When AnswerRefused is true the library is not called: the code is 2, `output` stays null and
  // the document prints as an empty line.
  int code = AnswerRefused() ? 2 : call(&output, &status);
  EndAPICall(&status);
  PrintCallResult(callName, code);
  // The document bypasses the driver's print routines and goes straight to stdout, so the results
  // are flushed first to keep the header and code ahead of it.
  DriverFlushResults();
  fprintf(stdout, "%s\n", output != nullptr ? output : "");
  free(output);
  return FinishStatus(&status, code);
}

// One order serves both the prompts and the reading, so it also decides which unreadable file is
// reported first.
const DocKind kCreateOrder[] = {kInputMapping, kInputDoc, kOutputMapping, kOptionDoc};

/* The prompts and files of xmlce and xmlsv. */
bool AskCreateDocuments(Documents *docs) {
  for (DocKind kind : kCreateOrder) docs->Ask(kind);
  // The count must match the length of kCreateOrder.
  return docs->Read(kCreateOrder, 4);
}

}  // namespace

// Returns 0 on success, 1 when the file cannot be opened and 2 when memory runs out. On failure
// `*text` is null and `*size` is 0; on success the caller frees `*text`.
int ReadWholeFile(const char *path, char **text, size_t *size) {
  *text = nullptr;
  *size = 0;
  // Binary mode keeps the bytes as stored, so the length from ftell agrees with what fread
  // delivers.
  FILE *file = fopen(path, "rb");
  if (file == nullptr) return 1;
  long length = -1;
  if (fseek(file, 0, SEEK_END) == 0) length = ftell(file);
  // A file whose size cannot be found, or that cannot be rewound, is treated as having length 0
  // and yields an empty text with return code 0.
  if (length < 0 || fseek(file, 0, SEEK_SET) != 0) length = 0;
  // The extra byte holds the terminator. An empty file therefore gives a one-byte buffer with "",
  // which differs from the null text of a document that was not named.
  char *buffer = static_cast<char *>(malloc(static_cast<size_t>(length) + 1));
  if (buffer == nullptr) {
    fclose(file);
    return 2;
  }
  size_t got = 0;
  // fread may deliver less than asked, so the loop continues from `got`: for 10 bytes, a first
  // read of 6 is followed by a request for 4. A read of 0 ends it, and `got` is then the true
  // size.
  while (got < static_cast<size_t>(length)) {
    size_t n = fread(buffer + got, 1, static_cast<size_t>(length) - got, file);
    if (n == 0) break;
    got += n;
  }
  buffer[got] = '\0';
  fclose(file);
  *text = buffer;
  *size = got;
  return 0;
}

int APIQZXMLCreateEntry() {
  DriverPrintHeader("XML CREATE ENTRY");
  Documents docs;
  // A failed read ends the command with 2 before any API call, so no result header or document is
  // printed.
  if (!AskCreateDocuments(&docs)) return 2;
  return RunDocumentCall("QZXMLCreateEntry", [&](char **output, QZStatusList *status) {
    return QZXMLCreateEntry(GetControlStructPtr(), docs.texts[kInputMapping], docs.texts[kInputDoc],
                            docs.texts[kOutputMapping], docs.texts[kOptionDoc], output, status);
  });
}

int APIQZXMLGetEntry() {
  DriverPrintHeader("XML GET ENTRY");
  static const DocKind order[] = {kQueryMapping, kQueryDoc, kOutputMapping, kOptionDoc};
  Documents docs;
  for (DocKind kind : order) docs.Ask(kind);
  if (!docs.Read(order, 4)) return 2;
  return RunDocumentCall("QZXMLGetEntry", [&](char **output, QZStatusList *status) {
    return QZXMLGetEntry(GetControlStructPtr(), docs.texts[kQueryMapping], docs.texts[kQueryDoc],
                         docs.texts[kOutputMapping], docs.texts[kOptionDoc], output, status);
  });
}

int APIQZXMLSetEntry() {
  DriverPrintHeader("XML SET ENTRY");
  static const DocKind asked[] = {kQueryMapping, kQueryDoc, kInputMapping, kInputDoc, kOutputMapping, kOptionDoc};
  // Differs from the prompt order: the input documents are read before the query ones. If both
  // mappings cannot be opened, the message names the input mapping although the query mapping was
  // asked for first.
  static const DocKind read[] = {kInputMapping, kInputDoc, kQueryMapping, kQueryDoc, kOutputMapping, kOptionDoc};
  Documents docs;
  for (DocKind kind : asked) docs.Ask(kind);
  if (!docs.Read(read, 6)) return 2;
  return RunDocumentCall("QZXMLSetEntry", [&](char **output, QZStatusList *status) {
    return QZXMLSetEntry(GetControlStructPtr(), docs.texts[kQueryMapping], docs.texts[kQueryDoc],
                         docs.texts[kInputMapping], docs.texts[kInputDoc], docs.texts[kOutputMapping],
                         docs.texts[kOptionDoc], output, status);
  });
}

int APIQZXMLServiceEntry() {
  DriverPrintHeader("XML SERVICE ENTRY");
  Documents docs;
  if (!AskCreateDocuments(&docs)) return 2;
  return RunDocumentCall("QZXMLServiceEntry", [&](char **output, QZStatusList *status) {
    // The two arguments ahead of the input mapping are passed as null, since this command prompts
    // for no query documents.
    return QZXMLServiceEntry(GetControlStructPtr(), nullptr, nullptr, docs.texts[kInputMapping],
                             docs.texts[kInputDoc], docs.texts[kOutputMapping], docs.texts[kOptionDoc], output,
                             status);
  });
}

int APIQZParseXMLDocument() {
  DriverPrintHeader("XML PARSE DOCUMENT");
  // With QZXML_INPUT_FILE, `text` carries the path and not the XML itself, so ReadWholeFile is not
  // used here.
  QZXMLInputDoc document = {QZXML_INPUT_FILE, nullptr};
  GetMallocChar("Path to the file: ", "", &document.text);
  QZStructItemList requested = {0, nullptr};
  GetQZStructItemList(&requested);
  QZXMLParsedStream stream = nullptr;
  QZStructItemList parsed = {0, nullptr};
  QZNameList applications = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZParseXMLDocument(GetControlStructPtr(), &document, &requested, &stream, &parsed, &applications,
                              status);
  };
  int code = RunAPICall("QZParseXMLDocument", call, [&] {
    PrintChar("Parsed objects: ", "");
    PrintQZStructItemList(&parsed);
    PrintQZNameList("Application Block Name List: ", "   ", &applications);
  });
  /* The record owns its text only for an in-memory document. */
  free(document.text);
  // Cleared so that the record does not carry a freed pointer into FreeQZXMLInputDoc.
  document.text = nullptr;
  FreeQZXMLInputDoc(&document, QZ_FALSE);
  FreeQZStructItemList(&requested, QZ_FALSE);
  // The results are released only after a successful code, and after RunAPICall has returned,
  // because its printing hook reads `parsed` and `applications`. The inputs above are released
  // whatever the code.
  if (Succeeded(code)) {
    FreeQZXMLParsedStream(&stream, QZ_FALSE);
    FreeQZStructItemList(&parsed, QZ_FALSE);
    FreeQZNameList(&applications, QZ_FALSE);
  }
  return code;
}
