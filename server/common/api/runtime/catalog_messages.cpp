/*
 * Message catalog look-ups and the per-session texts of the status services:
 * message texts by number, words and names of the other sets, the file-system
 * error text, the reentrant error text, and the version keyword text.
 */
#include "runtime/catalog_messages.h"

#include <nl_types.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <string>

#include "runtime/codeset.h"
#include "runtime/current_context.h"
#include "runtime/runtime_context.h"

using qz::runtime::CopyWholeCharacters;
using qz::runtime::CurrentRuntimeContext;

namespace {

const char kNotInCatalog[] = "Message not in catalog; Message number = ";
const char kCannotOpenCatalog[] = "Cannot open catalog; Message number = ";
/* Longest not-in-catalog text after which the number is still appended. */
constexpr size_t kLongestTextBeforeNumber = 242;
constexpr size_t kLongestText = QZ_CATALOG_BUFFER_SIZE - 1;

const nl_catd kNoCatalog = reinterpret_cast<nl_catd>(-1);

/* The catalog of every look-up. Opening it per look-up cost most of a status
 * entry, so it is opened once and kept: by QZOpenSharedCatalog until its next
 * call, or on first use for as long as the catalog search path and LANG,
 * which decide the file, stay what they were at the open. A failed open is
 * not kept, so the next look-up tries again. Look-ups share the lock; an
 * open takes it alone. */
struct KeptCatalog {
  std::shared_mutex lock;
  nl_catd handle = kNoCatalog;
  bool shared = false; /* opened by QZOpenSharedCatalog */
  std::string path, lang;
  bool hasPath = false, hasLang = false;
  bool keyed = false; /* path and lang hold what the open saw */

  static bool Same(const std::string &kept, bool has, const char *now) {
    return now == nullptr ? !has : has && kept == now;
  }
  bool Usable(const char *nowPath, const char *nowLang) const {
    return handle != kNoCatalog &&
           (shared || (keyed && Same(path, hasPath, nowPath) && Same(lang, hasLang, nowLang)));
  }
  void Close() {
    if (handle != kNoCatalog) catclose(handle);
    handle = kNoCatalog;
    shared = false;
  }
  void Open(bool asShared, const char *nowPath, const char *nowLang) {
    Close();
    handle = catopen(QZ_CATALOG_NAME, 0);
    shared = asShared && handle != kNoCatalog;
    hasPath = nowPath != nullptr;
    hasLang = nowLang != nullptr;
    /* Without room for the key the catalog serves this look-up only. */
    try {
      path.assign(hasPath ? nowPath : "");
      lang.assign(hasLang ? nowLang : "");
      keyed = true;
    } catch (const std::bad_alloc &) {
      keyed = false;
    }
  }
};

/* Never destroyed, so that look-ups from other objects' destructors still
 * find it, and made in the library's own storage, so that unloading the
 * library leaves no block behind; the handle is closed and the key's texts
 * released when the library is unloaded. */
alignas(KeptCatalog) unsigned char keptStorage[sizeof(KeptCatalog)];
KeptCatalog &Kept() {
  static KeptCatalog *kept = new (keptStorage) KeptCatalog;
  return *kept;
}

__attribute__((destructor)) void CloseKeptCatalog() {
  KeptCatalog &kept = Kept();
  std::unique_lock<std::shared_mutex> alone(kept.lock);
  kept.Close();
  kept.keyed = false;
  std::string().swap(kept.path);
  std::string().swap(kept.lang);
}

/* The catalog for one look-up, open or not (IsOpen), held for as long as
 * the object lives. */
class CatalogForLookup {
 public:
  CatalogForLookup() : kept_(Kept()) {
    const char *path = std::getenv("NLSPATH");
    const char *lang = std::getenv("LANG");
    kept_.lock.lock_shared();
    if (kept_.Usable(path, lang)) return;
    kept_.lock.unlock_shared();
    kept_.lock.lock();
    exclusive_ = true;
    if (!kept_.Usable(path, lang)) kept_.Open(false, path, lang);
  }
  ~CatalogForLookup() {
    if (exclusive_) {
      kept_.lock.unlock();
    } else {
      kept_.lock.unlock_shared();
    }
  }
  CatalogForLookup(const CatalogForLookup &) = delete;
  CatalogForLookup &operator=(const CatalogForLookup &) = delete;

  bool IsOpen() const { return kept_.handle != kNoCatalog; }
  /* The text of a message, or null when it is missing or empty. */
  const char *Get(int set, int number) const {
    const char *text = catgets(kept_.handle, set, number, nullptr);
    return (text == nullptr || text[0] == '\0') ? nullptr : text;
  }

 private:
  KeptCatalog &kept_;
  bool exclusive_ = false;
};

void WriteCannotOpen(int number, char *buffer) {
  std::snprintf(buffer, QZ_CATALOG_BUFFER_SIZE, "%s%d", kCannotOpenCatalog, number);
}

/* The text of message `number` of `set` written into buffer, with the
 * not-in-catalog and cannot-open replacement texts, which name
 * `shownNumber`. */
void TextForMessage(int set, int number, int shownNumber, char *buffer) {
  std::memset(buffer, 0, QZ_CATALOG_BUFFER_SIZE);
  CatalogForLookup catalog;
  if (!catalog.IsOpen()) {
    WriteCannotOpen(shownNumber, buffer);
    return;
  }
  const char *text = catalog.Get(set, number);
  if (text != nullptr) {
    CopyWholeCharacters(buffer, text, kLongestText);
    return;
  }
  const char *missing = catalog.Get(QZ_CATALOG_SET_MESSAGES, 1);
  size_t len = CopyWholeCharacters(buffer, missing != nullptr ? missing : kNotInCatalog, kLongestText);
  if (len <= kLongestTextBeforeNumber) {
    std::snprintf(buffer + len, QZ_CATALOG_BUFFER_SIZE - len, "%d", shownNumber);
  }
}

/* Reads a run of decimal digits at `*p` (saturating at 1000) and moves past
 * it; 0 when no digit follows. */
int ReadSmallNumber(const char **p) {
  int value = 0;
  while (**p >= '0' && **p <= '9') {
    if (value < 1000) value = value * 10 + (**p - '0');
    ++*p;
  }
  return value;
}

}  // namespace

namespace qz::runtime {

size_t CopyWholeCharacters(char *out, const char *text, size_t maxBytes) {
  size_t used = 0;
  while (text[used] != '\0') {
    int charLength = mbbytesinchar(text + used);
    size_t step = charLength > 0 ? static_cast<size_t>(charLength) : 1;
    if (used + step > maxBytes) break;
    used += step;
  }
  std::memcpy(out, text, used);
  out[used] = '\0';
  return used;
}

}  // namespace qz::runtime

void QZGetTextForMessage(QZLong32 messageNum, char *buffer) {
  if (buffer == nullptr) return;
  if (messageNum >= 120000 && messageNum <= 120999) {
    TextForMessage(QZ_CATALOG_SET_EXTENDED, messageNum - 119000, messageNum, buffer);
  } else {
    TextForMessage(QZ_CATALOG_SET_MESSAGES, messageNum, messageNum, buffer);
  }
}

int GetNewErrorMessageText(QZLong32 messageNum, char *buffer) {
  bool inCatalog = (messageNum >= 1 && messageNum <= 9999 && messageNum != 8914) ||
                   (messageNum >= 120000 && messageNum <= 120999);
  if (inCatalog) {
    QZGetTextForMessage(messageNum, buffer);
  } else {
    buffer[0] = '\0';
  }
  return 0;
}

char *QZGetMessage(int set, int number) {
  RuntimeSessionContext *session = CurrentRuntimeContext();
  if (session == nullptr) return nullptr;
  CatalogForLookup catalog;
  if (!catalog.IsOpen()) return nullptr;
  const char *text = catalog.Get(set, number);
  if (text == nullptr) return nullptr;
  CopyWholeCharacters(session->catalogMessageText, text, sizeof session->catalogMessageText - 1);
  return session->catalogMessageText;
}

void QZGetMessageInBuffer(int set, int number, char *buffer) {
  if (buffer == nullptr) return;
  TextForMessage(set, number, number, buffer);
}

void QZGetMessageWithDefault(int set, int number, const char *defaultText, char *buffer) {
  if (buffer == nullptr) return;
  std::memset(buffer, 0, QZ_CATALOG_BUFFER_SIZE);
  bool haveDefault = defaultText != nullptr && defaultText[0] != '\0';
  CatalogForLookup catalog;
  if (!catalog.IsOpen()) {
    if (haveDefault) {
      CopyWholeCharacters(buffer, defaultText, kLongestText);
    } else {
      WriteCannotOpen(number, buffer);
    }
    return;
  }
  const char *text = catalog.Get(set, number);
  if (text == nullptr) text = haveDefault ? defaultText : "";
  CopyWholeCharacters(buffer, text, kLongestText);
}

void QZOpenSharedCatalog(void) {
  KeptCatalog &kept = Kept();
  std::unique_lock<std::shared_mutex> alone(kept.lock);
  kept.Open(true, std::getenv("NLSPATH"), std::getenv("LANG"));
}

const char *QZGetFileSystemErrorMessage(const char *text) {
  int savedErrno = errno;
  RuntimeSessionContext *session = CurrentRuntimeContext();
  if (session == nullptr) return text;
  char systemText[128];
  systemText[0] = '\0';
  QZstrerror_r(savedErrno, systemText, sizeof systemText);
  if (text == nullptr) text = "";
  char joined[sizeof systemText + 3 + QZ_CATALOG_BUFFER_SIZE];
  std::snprintf(joined, sizeof joined, "%s%s%.*s", systemText,
                (systemText[0] != '\0' && text[0] != '\0') ? " : " : "", QZ_CATALOG_BUFFER_SIZE, text);
  CopyWholeCharacters(session->fileSystemErrorText, joined, sizeof session->fileSystemErrorText - 1);
  errno = savedErrno;
  return session->fileSystemErrorText;
}

int QZstrerror_r(int errorNumber, char *buffer, size_t size) {
  if (buffer == nullptr || size == 0) return 0;
  /* The GNU form: the text may be written into buffer or be a static one. */
  const char *text = strerror_r(errorNumber, buffer, size);
  if (text == nullptr) {
    buffer[0] = '\0';
    return errno;
  }
  if (text == buffer) return 0;
  size_t copied = CopyWholeCharacters(buffer, text, size - 1);
  if (text[copied] != '\0') errno = ERANGE;
  return 0;
}

const char *QZExpandVersionToVersionKeyword(const char *version) {
  RuntimeSessionContext *session = CurrentRuntimeContext();
  if (version == nullptr || session == nullptr) return version;
  const char *p = version;
  if (*p < '0' || *p > '9') return version;
  int major = ReadSmallNumber(&p);
  if (major < 1 || major > 99) return version;
  const char *firstDot = std::strchr(version, '.');
  if (firstDot == nullptr) return version;
  p = firstDot + 1;
  int minor = ReadSmallNumber(&p);
  if (minor > 99) return version;
  const char *secondDot = std::strchr(firstDot + 1, '.');
  int maintenance = -1;
  if (secondDot != nullptr) {
    p = secondDot + 1;
    maintenance = ReadSmallNumber(&p);
    if (maintenance > 99) return version;
  }

  char *out = session->versionKeywordText;
  const size_t size = sizeof session->versionKeywordText;
  int len = maintenance < 0 ? std::snprintf(out, size, "%2d.%02d", major, minor)
                            : std::snprintf(out, size, "%2d.%02d.%02d", major, minor, maintenance);
  const char *rest = version + std::strspn(version, "0123456789.");
  size_t start = static_cast<size_t>(len);
  CopyWholeCharacters(out + start, rest, size - 1 - start);
  char *patch = std::strstr(out + start, "Patch");
  if (patch != nullptr) *patch = 'p';
  return out;
}
