/*
 * Bridge to the XML library: loading by file name, the function table bound
 * in its fixed order, the per-session parser handle and the forwarders.
 *
 * A load that fails is tried again by every later XML call; the flag that
 * says the library is loaded is set only after all functions are bound, so
 * the fast path reads it without the lock.
 */
#include "session/xml_bridge.h"

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstring>
#include <string>
#include <utility>

#include "base/qz_lock.h"
#include "crypto/encrypt_provider.h"
#include "runtime/entry_guard.h"
#include "runtime/status_list.h"
#include "session/current_session.h"
#include "session/session_core.h"
#include "session/session_uses.h"

namespace {

enum XmlFunction {
#define QZ_XML_ENUM(name) k##name,
  QZ_XML_LIBRARY_FUNCTIONS(QZ_XML_ENUM)
#undef QZ_XML_ENUM
      kXmlFunctionCount
};

const char *const kXmlFunctionNames[kXmlFunctionCount] = {
#define QZ_XML_NAME(name) #name,
    QZ_XML_LIBRARY_FUNCTIONS(QZ_XML_NAME)
#undef QZ_XML_NAME
};

static_assert(kXmlFunctionCount == 53, "the XML library has 53 bound functions");

std::atomic<unsigned char> loadedQZXMLLibrary{0};
void *gXmlFunctions[kXmlFunctionCount] = {};
std::string gLibraryNameOverride;

/* Calls `function` with the words and the status list as its last argument. */
template <size_t... I>
int CallWithWords(void *function, const QZXmlWord *words, QZStatusList *status,
                  std::index_sequence<I...>) {
  using Fn = int (*)(decltype(I, QZXmlWord())..., QZStatusList *);
  return reinterpret_cast<Fn>(function)(words[I]..., status);
}

template <size_t... N>
constexpr auto MakeCallers(std::index_sequence<N...>) {
  using Caller = int (*)(void *, const QZXmlWord *, QZStatusList *);
  return std::array<Caller, sizeof...(N)>{
      {[](void *f, const QZXmlWord *w, QZStatusList *s) {
        return CallWithWords(f, w, s, std::make_index_sequence<N>());
      }...}};
}

/* Largest argument count of a library function (27 and one inserted). */
constexpr size_t kMostWords = 28;
const auto kCallers = MakeCallers(std::make_index_sequence<kMostWords + 1>());

int CallLibrary(XmlFunction function, const QZXmlWord *words, size_t count,
                QZStatusList *status) {
  return kCallers[count](gXmlFunctions[function], words, status);
}

int HighestType(const QZStatusList *status) {
  int highest = 0;
  for (QZULong32 i = 0; i < status->numItems; ++i) {
    if (static_cast<int>(status->statusList[i].messageType) > highest) {
      highest = static_cast<int>(status->statusList[i].messageType);
    }
  }
  return highest;
}

/* Loads the library when needed; a failure is added to the status list and
 * its highest type returned, else 0. */
int EnsureLoaded(QZStatusList *status) {
  if (loadedQZXMLLibrary.load(std::memory_order_acquire)) return 0;
  int rc = LoadQZXMLSharedLibrary();
  if (rc == 0) return 0;
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, "");
  return HighestType(status);
}

int InitParser(QZStatusList *status) {
  return CallLibrary(kInitXMLParser, nullptr, 0, status);
}

int Forward(XmlFunction function, XmlForward kind, QZControlStruct *control,
            const QZXmlWord *given, size_t count, QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  /* As every call that reaches the server: what the list holds is
   * released (the XML library starts it empty without releasing). */
  FreeQZStatusList(status, 0);
  int rc = EnsureLoaded(status);
  if (rc != 0) return rc;
  QZXmlWord words[kMostWords];
  size_t n = 0;
  /* The session's one parser is the session's like its connections: a use
   * of the session and its call lock for the whole parse, so that the
   * session's end waits for it and its calls run one at a time. */
  qz::session::SessionCallScope call(kind == XmlForward::kParser ? control : nullptr);
  if (kind == XmlForward::kParser) {
    void **handle = nullptr;
    rc = GetXMLParserHandleFromSCB(control, &handle, status);
    if (rc > 1) return rc;
    words[n++] = reinterpret_cast<QZXmlWord>(handle);
  } else if (kind != XmlForward::kPlain) {
    rc = InitParser(status);
    if (rc > 1) return rc;
  }
  for (size_t i = 0; i < count; ++i) {
    if (kind == XmlForward::kRootFlag && i == 1) words[n++] = 1;
    if (kind == XmlForward::kNoCallName && i == 2) words[n++] = 0;
    QZXmlWord word = given[i];
    if (kind == XmlForward::kByteFlag && i == 1) word = static_cast<unsigned char>(word);
    words[n++] = word;
  }
  if (kind == XmlForward::kRootFlag && count == 1) words[n++] = 1;
  rc = CallLibrary(function, words, n, status);
  return rc <= 1 ? 0 : rc;
}

int ReleaseThroughLibrary(XmlFunction function, void *object, QZBoolean freeItself) {
  if (!loadedQZXMLLibrary.load(std::memory_order_acquire) && LoadQZXMLSharedLibrary() != 0) {
    return kQZXmlLibraryMissing;
  }
  using Fn = void (*)(void *, unsigned char);
  reinterpret_cast<Fn>(gXmlFunctions[function])(object, freeItself);
  return 0;
}

/* `fileName` in the folder the client library was loaded from, or empty
 * when it is not a shared library of its own (linked into the program).
 * The library's own search path does not hold its folder: a program that
 * finds the client library through its run path would otherwise not find
 * the XML library installed beside it. */
std::string BesideClientLibrary(const char *fileName) {
  Dl_info self;
  if (dladdr(reinterpret_cast<void *>(&LoadQZXMLSharedLibrary), &self) == 0 ||
      self.dli_fname == nullptr) {
    return "";
  }
  std::string path = self.dli_fname;
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || path.find(".so", slash) == std::string::npos) return "";
  return path.substr(0, slash + 1) + fileName;
}

}  // namespace

namespace qz::session {

const char *XMLLibraryFileName() { return QZ_XML_LIBRARY_FILE; }

void SetXMLLibraryNameForTest(const char *fileName) {
  gLibraryNameOverride = fileName != nullptr ? fileName : "";
}

bool XMLLibraryIsLoaded() { return loadedQZXMLLibrary.load(std::memory_order_acquire) != 0; }

}  // namespace qz::session

int LoadQZXMLSharedLibrary() {
  if (loadedQZXMLLibrary.load(std::memory_order_acquire)) return 0;
  // Only the lock: loading the library leaves the program's locale alone.
  InitProcessLocks();
  {
    qz::LockGuard guard(&gQZXMLCriticalSection);
    if (!loadedQZXMLLibrary.load(std::memory_order_acquire)) {
      void *library = nullptr;
      if (gLibraryNameOverride.empty()) {
        std::string beside = BesideClientLibrary(qz::session::XMLLibraryFileName());
        if (!beside.empty()) library = SharedLibraryOpen(beside.c_str());
      }
      if (library == nullptr) {
        library = SharedLibraryOpen(gLibraryNameOverride.empty() ? qz::session::XMLLibraryFileName()
                                                                 : gLibraryNameOverride.c_str());
      }
      if (library != nullptr) {
        int i = 0;
        for (; i < kXmlFunctionCount; ++i) {
          gXmlFunctions[i] = SharedLibraryGetFunction(library, kXmlFunctionNames[i]);
          if (gXmlFunctions[i] == nullptr) break;
        }
        if (i == kXmlFunctionCount) loadedQZXMLLibrary.store(1, std::memory_order_release);
      }
    }
  }
  return loadedQZXMLLibrary.load(std::memory_order_acquire) ? 0 : kQZXmlLibraryMissing;
}

int GetXMLParserHandleFromSCB(QZControlStruct *control, void ***handle, QZStatusList *status) {
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return QZ_RETURN_FATAL;
  if (session->xmlParserHandle == nullptr) {
    int rc = EnsureLoaded(status);
    if (rc != 0) return rc;
    rc = InitParser(status);
    if (rc > 1) return rc;
    QZXmlWord slot = reinterpret_cast<QZXmlWord>(&session->xmlParserHandle);
    rc = CallLibrary(kCreateXMLParserHandle, &slot, 1, status);
    if (rc > 1) {
      session->xmlParserHandle = nullptr;
      return rc;
    }
  }
  *handle = &session->xmlParserHandle;
  return 0;
}

#define QZ_XML_DEFINE(api, function, count, kind)                                       \
  int api(QZControlStruct *control, QZ_XML_PARAMS_##count, QZStatusList *status) {      \
    const QZXmlWord given[] = {QZ_XML_WORDS_##count};                                   \
    return qz::GuardEntry(status, [&]() -> int {                                        \
      return Forward(k##function, XmlForward::kind, control, given, count, status);     \
    });                                                                                 \
  }

#define QZ_XML_WORDS_1 a1
#define QZ_XML_WORDS_2 QZ_XML_WORDS_1, a2
#define QZ_XML_WORDS_3 QZ_XML_WORDS_2, a3
#define QZ_XML_WORDS_4 QZ_XML_WORDS_3, a4
#define QZ_XML_WORDS_5 QZ_XML_WORDS_4, a5
#define QZ_XML_WORDS_6 QZ_XML_WORDS_5, a6
#define QZ_XML_WORDS_7 QZ_XML_WORDS_6, a7
#define QZ_XML_WORDS_8 QZ_XML_WORDS_7, a8
#define QZ_XML_WORDS_9 QZ_XML_WORDS_8, a9
#define QZ_XML_WORDS_10 QZ_XML_WORDS_9, a10
#define QZ_XML_WORDS_11 QZ_XML_WORDS_10, a11
#define QZ_XML_WORDS_12 QZ_XML_WORDS_11, a12
#define QZ_XML_WORDS_13 QZ_XML_WORDS_12, a13
#define QZ_XML_WORDS_14 QZ_XML_WORDS_13, a14
#define QZ_XML_WORDS_15 QZ_XML_WORDS_14, a15
#define QZ_XML_WORDS_16 QZ_XML_WORDS_15, a16
#define QZ_XML_WORDS_17 QZ_XML_WORDS_16, a17
#define QZ_XML_WORDS_18 QZ_XML_WORDS_17, a18
#define QZ_XML_WORDS_19 QZ_XML_WORDS_18, a19
#define QZ_XML_WORDS_20 QZ_XML_WORDS_19, a20
#define QZ_XML_WORDS_21 QZ_XML_WORDS_20, a21
#define QZ_XML_WORDS_22 QZ_XML_WORDS_21, a22
#define QZ_XML_WORDS_23 QZ_XML_WORDS_22, a23
#define QZ_XML_WORDS_24 QZ_XML_WORDS_23, a24
#define QZ_XML_WORDS_25 QZ_XML_WORDS_24, a25
#define QZ_XML_WORDS_26 QZ_XML_WORDS_25, a26
#define QZ_XML_WORDS_27 QZ_XML_WORDS_26, a27

QZ_XML_FORWARDERS(QZ_XML_DEFINE)
#undef QZ_XML_DEFINE

int FreeQZXMLParsedStream(void *stream, QZBoolean freeItself) {
  return ReleaseThroughLibrary(kFreeQZXMLParsedStreamInternal, stream, freeItself);
}

int FreeQZXMLInputDoc(void *document, QZBoolean freeItself) {
  return ReleaseThroughLibrary(kFreeQZXMLInputDocInternal, document, freeItself);
}

int FreeQZXMLOutputDoc(void *document, QZBoolean freeItself) {
  return ReleaseThroughLibrary(kFreeQZXMLOutputDocInternal, document, freeItself);
}

int FreeQZXMLParserHandle(void **handle, QZBoolean freeItself) {
  if (!loadedQZXMLLibrary.load(std::memory_order_acquire)) return 0;
  if (handle == nullptr) return 0;
  using Fn = void (*)(void **, unsigned char);
  reinterpret_cast<Fn>(gXmlFunctions[kFreeQZXMLParserHandleInternal])(handle, freeItself);
  return 0;
}
