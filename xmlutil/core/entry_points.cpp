/*
 * The reading entry points of the XML library: one-time initialisation,
 * parser handles, parsing a definitions document into a parsed stream,
 * listing a document's objects, and the release routines of the records
 * the caller receives.
 */
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include <xalanc/XalanTransformer/XalanTransformer.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "core/document_parser.h"
#include "core/field_room.h"
#include "core/local_text.h"
#include "core/net_fetch.h"
#include "core/parser_record.h"
#include "core/xml_entry_guard.h"
#include "core/numeric_locale.h"
#include "core/qzfile.h"
#include "core/safe_reader.h"
#include "core/version_mapping.h"
#include "runtime/codeset.h"

// Takes a caller from library start-up through parsing to release. A parsing call first makes sure
// the one-time initialisation has run, then checks its handle and document, and lets ParseByKind
// drive the handle's SAX reader, whose events go to the handle's document parser. ParseXMLDocument
// also peeks at the document version and maps versions up to 10 forward before it parses;
// GetListXMLObjects does neither. A handle has a single reader and document parser that hold the
// state of the running parse, so two threads must not parse with one handle at the same time.
XERCES_CPP_NAMESPACE_USE
using XALAN_CPP_NAMESPACE::XalanTransformer;


namespace {

/* The one-time initialisation: attempted once per process; a failure is
 * kept and reported to every later caller, not only the first. */
std::atomic<unsigned char> platformXMLInitialized{0};
// Guards the first attempt. The failure code and text are written under it before the flag is
// stored with release order, so a caller that loads the flag with acquire order may read them
// without the lock.
std::mutex platformXMLInitializationLock;
int gInitFailure = 0;
std::string gInitFailureText;
bool gForceInitFailure = false;

// Each caller gets the stored failure as a message in its own list; without a list only the return
// code tells of it.
int ReportInitFailure(QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_ERROR;
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, gInitFailure, gInitFailureText.c_str());
}

/* Initialises when needed: 0, or the result of reporting the failure. */
int EnsureInitialized(QZStatusList *status) {
  int rc = InitXMLParser(status);
  return rc > 1 ? rc : 0;
}

// Resets the fields only. A list left here by an earlier call is not freed, so the caller releases
// it before using the status again.
void ClearStatus(QZStatusList *status) {
  status->numItems = 0;
  status->statusList = nullptr;
}

// A parse can return normally with its errors only in the status list, so callers test this
// besides the return code. A warning in first place does not count.
bool FirstIsError(const QZStatusList *status) {
  return status->numItems > 0 && status->statusList[0].messageType >= QZ_MESSAGE_TYPE_ERROR;
}

/* Runs the reader over a document of kind 1, 2 or 3. */
int ParseByKind(SAX2XMLReader *reader, const QZXMLInputDoc *document, QZStatusList *status) {
  // A FIFO or a device named as the input would hold the reader for ever.
  const char *name = document->text != nullptr ? document->text : "";
  if ((document->docType == QZXML_INPUT_FILE && QZNamesSpecialFile(name)) ||
      (document->docType == QZXML_INPUT_SYSTEM_ID && QZSystemIdNamesSpecialFile(name))) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_FILE_NOT_READ, name);
  }
  switch (document->docType) {
    case QZXML_INPUT_FILE: {
      // A file name names a local file, never a URL the reader would fetch.
      XMLCh *path = qz::xml::Transcode(document->text != nullptr ? document->text : "");
      struct Release {
        XMLCh *path;
        // A destructor rather than a plain call, so the path is released when parse throws too.
        // Being declared before source, it is destroyed after it.
        ~Release() { XMLString::release(&path); }
      } release{path};
      LocalFileInputSource source(path);
      reader->parse(source);
      return 0;
    }
    case QZXML_INPUT_SYSTEM_ID:
      reader->parse(document->text != nullptr ? document->text : "");
      return 0;
    case QZXML_INPUT_TEXT: {
      const char *text = document->text != nullptr ? document->text : "";
      // The length comes from strlen, so the text ends at its first NUL byte. The false leaves
      // ownership of the buffer with the caller.
      MemBufInputSource source(reinterpret_cast<const XMLByte *>(text), std::strlen(text), "",
                               false);
      // The caller's text outlives the parse: the reader reads it in place
      // rather than from a copy of the whole document.
      source.setCopyBufToStream(false);
      reader->parse(source);
      return 0;
    }
    default:
      return QZAddErrorMessageId(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_XML_UNKNOWN_INPUT_KIND,
                                 document->docType);
  }
}

/* The document version in the first bytes (11 when not given there) and
 * the prolog: the XML declaration when there is one. */
unsigned int PeekVersion(char *peek) {
  unsigned int version = 11;
  constexpr char kName[] = "qzDocVersion";
  if (const char *attribute = std::strstr(peek, kName)) {
    // The value follows `="`; a name at the very end of the peek has none,
    // and the walk never passes the peek's terminator.
    const char *value = attribute + sizeof kName - 1;
    // For qzDocVersion="10" the two steps pass the equals sign and the quote, and strtol then
    // reads 10.
    for (int i = 0; i < 2 && *value != '\0'; ++i) ++value;
    long number = std::strtol(value, nullptr, 10);
    // A negative or oversized number becomes the largest version, which is above 10 and so is not
    // mapped. A value without digits reads as 0 and is mapped.
    if (number < 0 || number > 0x7FFFFFFFL) number = 0x7FFFFFFFL;
    version = static_cast<unsigned int>(number);
  }
  // Comes after the version search because it shortens peek in place. The two matched characters
  // are followed at least by the terminator, so end[2] is still inside the buffer.
  if (std::strstr(peek, "<?xml") != nullptr) {
    if (char *end = std::strstr(peek, "?>")) end[2] = '\0';
  }
  return version;
}

bool ValidHandle(QZXMLParserHandle *handle) {
  return handle != nullptr && *handle != nullptr && (*handle)->reader != nullptr &&
         (*handle)->documentParser != nullptr;
}

}  // namespace

namespace qz::xml {

// The flag is read only during the first initialisation attempt, so setting it later has no
// effect.
void ForceInitFailureForTest(bool fail) { gForceInitFailure = fail; }

int AddReaderException(QZStatusList *status, int number, const XMLException &exception) {
  char *text = qz::xml::Transcode(exception.getMessage());
  int rc = QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, number, text != nullptr ? text : "");
  XMLString::release(&text);
  return rc;
}

}  // namespace qz::xml

extern "C" {

int InitXMLParser(QZStatusList *status) {
  if (platformXMLInitialized.load(std::memory_order_acquire)) {
    return gInitFailure != 0 ? ReportInitFailure(status) : 0;
  }
  std::lock_guard<std::mutex> lock(platformXMLInitializationLock);
  // Tested again under the lock, since another thread may have finished the attempt while this one
  // waited.
  if (!platformXMLInitialized.load(std::memory_order_relaxed)) {
    try {
      if (gForceInitFailure) throw QZXMLException(QZ_MSG_XML_INIT_FAILED, "forced failure");
      // Xerces has to be up before Xalan, which is built on it and is given its memory manager
      // here.
      XMLPlatformUtils::Initialize();
      qz::xml::InstallBoundedFetch();
      XalanTransformer::initialize(XMLPlatformUtils::fgMemoryManager
                                       ? *XMLPlatformUtils::fgMemoryManager
                                       : XALAN_CPP_NAMESPACE::XalanMemMgrs::getDefaultXercesMemMgr());
      SetQZLocaleNumericInfo("");
      // The code set of the texts, chosen once from the environment (the
      // process's locale is left as the program set it).
      mbGetNativeCodeSet();
    } catch (const XMLException &e) {
      char *text = qz::xml::Transcode(e.getMessage());
      gInitFailureText = text != nullptr ? text : "";
      XMLString::release(&text);
      gInitFailure = QZ_MSG_XML_INIT_FAILED;
    } catch (QZXMLException &e) {
      gInitFailureText = e.GetErrorMsg();
      gInitFailure = QZ_MSG_XML_INIT_FAILED;
    } catch (...) {
      gInitFailureText.clear();
      gInitFailure = QZ_MSG_XML_INIT_FAILED;
    }
    // Stored after success and failure alike, so a failed start is not tried again. It comes last
    // so that no thread sees the flag before the failure text is complete.
    platformXMLInitialized.store(1, std::memory_order_release);
  }
  return gInitFailure != 0 ? ReportInitFailure(status) : 0;
}

int CreateXMLParserHandle(QZXMLParserHandle *handle, QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  if (handle == nullptr) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_XML_INIT_FAILED, "");
  }
  *handle = nullptr;
  int rc = EnsureInitialized(status);
  if (rc != 0) return rc;
  // Declared outside the guarded body so that destroy can reach whatever was already made when a
  // later step throws. Deleting a null pointer does nothing.
  SAX2XMLReader *reader = nullptr;
  QZXMLDocumentParser *documentParser = nullptr;
  XalanTransformer *transformer = nullptr;
  auto destroy = [&] {
    delete reader;
    delete documentParser;
    delete transformer;
  };
  return qz::xml::GuardCall(
      status, QZ_MSG_XML_INIT_FAILED,
      [&]() -> int {
        reader = XMLReaderFactory::createXMLReader(XMLPlatformUtils::fgMemoryManager);
        qz::xml::SecureSAXReader(reader);
        documentParser = new QZXMLDocumentParser();
        // One object serves as content, error and lexical handler. The reader does not own its
        // handlers, which is why the record keeps the document parser and it is deleted
        // separately.
        reader->setContentHandler(documentParser);
        reader->setErrorHandler(documentParser);
        reader->setLexicalHandler(documentParser);
        transformer = new XalanTransformer();
        auto *record = static_cast<QZXMLParserRecord *>(std::calloc(1, sizeof(QZXMLParserRecord)));
        if (record == nullptr) {
          // The pointers are nulled after the deletes so that another run of destroy has nothing
          // left to delete.
          destroy();
          reader = nullptr;
          documentParser = nullptr;
          transformer = nullptr;
          return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_ALLOCATION_FAILED, "");
        }
        *record = {reader, documentParser, transformer};
        *handle = record;
        // Counterpart of FieldRoomHandleClosed in the release routine; the two must stay paired,
        // or the count that decides how long the field room is kept goes wrong.
        qz::xml::FieldRoomHandleOpened();
        return 0;
      },
      destroy);
}

// Once a status list is known to be there, stream and parsedObjects are emptied before anything
// else can fail, so an early error leaves no stale pointers in them. applicationNames is written
// only on success.
int ParseXMLDocument(QZXMLParserHandle *handle, QZXMLInputDoc *document,
                     QZStructItemList *requested, QZXMLParsedStream *stream,
                     QZStructItemList *parsedObjects, QZNameList *applicationNames,
                     QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  if (stream != nullptr) *stream = nullptr;
  if (parsedObjects != nullptr) {
    parsedObjects->numItems = 0;
    parsedObjects->structItemList = nullptr;
  }
  ClearStatus(status);
  int rc = EnsureInitialized(status);
  if (rc != 0) return rc;
  if (!ValidHandle(handle) || document == nullptr || stream == nullptr || parsedObjects == nullptr) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_XML_PARSE_FAILED, "");
  }
  QZXMLParserRecord *record = *handle;
  QZXMLDocumentParser *parser = record->documentParser;
  QZXMLInputDoc mapped = {0, nullptr};
  QZNameList names = {0, nullptr};
  auto release = [&] {
    parser->UseSourcePositions(nullptr);
    FreeQZXMLInputDocInternal(&mapped, 0);
    // Zeroed after the free, so that a later release finds a null text and does not free the same
    // one twice.
    mapped = {0, nullptr};
    FreeQZXMLObjectList(parser->GetObjectList(), 1);
    FreeQZNameList(&names, 0);
  };
  return qz::xml::GuardCall(
      status, QZ_MSG_XML_PARSE_FAILED,
      [&]() -> int {
        char peek[1024] = {};
        unsigned int version = 11;
        // Only a text or a file is looked at in advance. A system id keeps version 11 and an empty
        // prolog, so it is not mapped.
        if (document->docType == QZXML_INPUT_TEXT || document->docType == QZXML_INPUT_FILE) {
          if (document->docType == QZXML_INPUT_TEXT) {
            // At most 1023 bytes go into a zeroed array of 1024, so peek ends in a NUL even when
            // the text is longer.
            if (document->text != nullptr) std::strncpy(peek, document->text, sizeof(peek) - 1);
          } else {
            QZFILE *file = QZfopen(document->text != nullptr ? document->text : "", "r");
            if (file == nullptr) {
              return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_FILE_NOT_READ,
                                       document->text != nullptr ? document->text : "");
            }
            size_t got = QZfread(peek, 1, sizeof(peek) - 1, file);
            peek[got] = '\0';
            QZfclose(file);
          }
          version = PeekVersion(peek);
        }
        // The reader sees the document itself, never the truncated peek:
        // cut it after the declaration only for the prolog.
        parser->InitObjectDefnParsing(requested, peek, status);
        const QZXMLInputDoc *toParse = document;
        // A mapped text is read with the places of the caller's own text.
        qz::xml::SourcePositions positions;
        // Version 9, for example, is first rewritten into a new text in memory, which takes the
        // place of the caller's document for the parse; version 11 is parsed as it stands.
        if (version <= 10) {
          char *mappedText = nullptr;
          int mapRc = qz::xml::ForwardMapWithPositions(record->transformer, version, document,
                                                       &mappedText, &positions, status);
          if (mapRc > 0) {
            release();
            return mapRc;
          }
          mapped = {QZXML_INPUT_TEXT, mappedText};
          toParse = &mapped;
          parser->UseSourcePositions(&positions);
        }
        int parseRc = ParseByKind(record->reader, toParse, status);
        // positions lives only in this body, so the parser has to let go of it before the body
        // ends.
        parser->UseSourcePositions(nullptr);
        if (parseRc != 0 || FirstIsError(status)) {
          release();
          return parseRc != 0 ? parseRc : QZ_RETURN_ERROR;
        }
        *stream = parser->GetObjectList();
        int namesRc = GetNamesFromObjectList(*stream, parsedObjects, &names, status);
        FreeQZXMLInputDocInternal(&mapped, 0);
        mapped = {0, nullptr};
        if (namesRc > 1) {
          FreeQZNameList(&names, 0);
          return namesRc;
        }
        if (applicationNames != nullptr) {
          *applicationNames = names;
        } else {
          FreeQZNameList(&names, 0);
        }
        // The names now belong to the caller or are already freed; zeroing the local list keeps a
        // later cleanup from freeing them again.
        names = {0, nullptr};
        return 0;
      },
      [&] {
        release();
        if (*stream != nullptr) {
          FreeQZXMLObjectList(*stream, 1);
          *stream = nullptr;
        }
        FreeQZStructItemList(parsedObjects, 0);
        parsedObjects->numItems = 0;
        parsedObjects->structItemList = nullptr;
      });
}

// The list is collected in local and handed over only after a parse without errors, so on failure
// objects keeps what the caller had in it.
int GetListXMLObjects(QZXMLParserHandle *handle, QZXMLInputDoc *document, QZObjectInfoList *objects,
                      QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  ClearStatus(status);
  int rc = EnsureInitialized(status);
  if (rc != 0) return rc;
  if (!ValidHandle(handle) || document == nullptr) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_XML_PARSE_FAILED, "");
  }
  QZXMLParserRecord *record = *handle;
  QZObjectInfoList local = {0, nullptr};
  return qz::xml::GuardCall(
      status, QZ_MSG_XML_PARSE_FAILED,
      [&]() -> int {
        record->documentParser->InitObjectNameParsing(&local, status);
        int parseRc = ParseByKind(record->reader, document, status);
        if (parseRc != 0 || FirstIsError(status)) {
          FreeQZObjectInfoList(&local, 0);
          return parseRc != 0 ? parseRc : QZ_RETURN_ERROR;
        }
        if (objects != nullptr) {
          *objects = local;
        } else {
          FreeQZObjectInfoList(&local, 0);
        }
        return 0;
      },
      [&] { FreeQZObjectInfoList(&local, 0); });
}

void FreeQZXMLParserHandleInternal(QZXMLParserHandle *handle, QZBoolean freeItself) {
  if (handle == nullptr || *handle == nullptr) return;
  qz::xml::GuardRelease([&] {
    QZXMLParserRecord *record = *handle;
    // The reader goes first, as it still points to the document parser as its handler.
    delete record->reader;
    delete record->documentParser;
    delete record->transformer;
    std::free(record);
  });
  qz::xml::FieldRoomHandleClosed();
  *handle = nullptr;
  if (freeItself) std::free(handle);
}

void FreeQZXMLParsedStreamInternal(QZXMLParsedStream *stream, QZBoolean freeItself) {
  if (stream == nullptr) return;
  FreeQZXMLObjectList(*stream, 1);
  *stream = nullptr;
  if (freeItself) std::free(stream);
}

// Only the text kind has its text freed; a file name or system id stays with whoever allocated it.
void FreeQZXMLInputDocInternal(QZXMLInputDoc *document, QZBoolean freeItself) {
  if (document == nullptr) return;
  if (document->docType == QZXML_INPUT_TEXT) {
    std::free(document->text);
    document->text = nullptr;
  }
  if (freeItself) std::free(document);
}

void FreeQZXMLOutputDocInternal(QZXMLOutputDoc *document, QZBoolean freeItself) {
  if (document == nullptr) return;
  // For a file document output.text is the file name, not a delivered text, and is left alone.
  if (document->docType == QZXML_OUTPUT_MEMORY) {
    std::free(document->output.text);
    document->output.text = nullptr;
  }
  if (freeItself) std::free(document);
}

}  // extern "C"
