/*
 * The client installation identifier: a 30-character text made once per
 * machine from the host name, the clock and a process-wide counter, kept
 * encrypted in a small file that every user of the machine shares, and
 * loaded by each session on first use.
 *
 * The file lives at a fixed path in a world-writable directory, so it is
 * opened without following symbolic links, read or rewritten only when it is
 * a regular file with one link, created exclusively, and its permissions are
 * changed only on a file this process has just created.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "base/qz_alloc.h"
#include "base/qz_lock.h"
#include "base/qz_messages.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "runtime/os_wrappers.h"
#include "runtime/regular_file.h"
#include "runtime/status_list.h"
#include "runtime/entry_guard.h"
#include "session/current_session.h"
#include "session/session_core.h"
#include "session/session_uses.h"

using qz::crypto::GetGuidKeyText;
using qz::session::GuidHostDigits;

namespace {

constexpr size_t kGuidLength = 30;
constexpr size_t kHostNameLimit = 64;
constexpr size_t kGuidFileLimit = 511;
constexpr size_t kStoredGuidLimit = 128;
constexpr mode_t kSharedFileMode = 0666;

const char kFirstGuidPath[] = "/tmp/.apiSource.txt";
const char kSecondGuidPath[] = "/var/tmp/.apiSource.txt";

std::string gFirstPathOverride;
std::string gSecondPathOverride;
bool gPathsOverridden = false;
std::string gHostNameOverride;
bool gHostNameOverridden = false;

QZLong32 guidUniqueCounter = 0;

const char *GuidPath(int which) {
  if (gPathsOverridden) return which == 0 ? gFirstPathOverride.c_str() : gSecondPathOverride.c_str();
  return which == 0 ? kFirstGuidPath : kSecondGuidPath;
}

/* The host's canonical name (at most 64 bytes); false when it cannot be
 * found. */
bool CanonicalHostName(char out[kHostNameLimit + 1]) {
  std::memset(out, 0, kHostNameLimit + 1);
  if (gHostNameOverridden) {
    if (gHostNameOverride.empty()) return false;
    std::strncpy(out, gHostNameOverride.c_str(), kHostNameLimit);
    return true;
  }
  char name[256] = "";
  if (gethostname(name, sizeof name - 1) != 0) return false;
  hostent host;
  char work[8192];
  int error = 0;
  hostent *found = OSGetHostByName(name, &host, work, sizeof work, &error);
  if (found == nullptr || found->h_name == nullptr) return false;
  std::strncpy(out, found->h_name, kHostNameLimit);
  return true;
}

/* URL-safe base64 (RFC 4648) of `count` bytes, without padding. */
void Base64Url(const unsigned char *bytes, size_t count, char *out) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  size_t o = 0;
  for (size_t i = 0; i < count; i += 3) {
    unsigned value = static_cast<unsigned>(bytes[i]) << 16;
    size_t chunk = count - i < 3 ? count - i : 3;
    if (chunk > 1) value |= static_cast<unsigned>(bytes[i + 1]) << 8;
    if (chunk > 2) value |= bytes[i + 2];
    out[o++] = kAlphabet[(value >> 18) & 63];
    out[o++] = kAlphabet[(value >> 12) & 63];
    if (chunk > 1) out[o++] = kAlphabet[(value >> 6) & 63];
    if (chunk > 2) out[o++] = kAlphabet[value & 63];
  }
  out[o] = '\0';
}

void LittleEndian32(uint32_t value, unsigned char out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

/* A regular file with one link: the only kind the GUID file may be. */
constexpr qz::FileDemands kGuidFile = {true, false, -1};

/* Opening never waits (a FIFO or a device planted at the path must not
 * hold every process of the host at its open), and a path that names
 * anything but a regular file is refused before it is opened at all; the
 * descriptor is checked again after the open. */
constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

bool NamesOtherThanARegularFile(const char *path) {
  struct stat st;
  return lstat(path, &st) == 0 && !S_ISREG(st.st_mode);
}

/* Opens the GUID file at `path` for writing, truncated; creates it when
 * missing (then with the shared mode). -1 when it cannot be used. */
int OpenGuidFileForWriting(const char *path) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (NamesOtherThanARegularFile(path)) return -1;
    int fd = open(path, O_WRONLY | kOpenFlags);
    if (fd >= 0) {
      fd = qz::KeepRegularFile(fd, kGuidFile);
      if (fd >= 0 && ftruncate(fd, 0) != 0) {
        close(fd);
        return -1;
      }
      return fd;
    }
    if (errno != ENOENT) return -1;
    fd = open(path, O_WRONLY | O_CREAT | O_EXCL | kOpenFlags, kSharedFileMode);
    if (fd >= 0) {
      /* The file is shared by every user of the machine; the umask must not
       * narrow that on the file just made here. */
      fchmod(fd, kSharedFileMode);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

int OpenGuidFileForReading(const char *path) {
  if (NamesOtherThanARegularFile(path)) return -1;
  return qz::KeepRegularFile(open(path, O_RDONLY | kOpenFlags), kGuidFile);
}

/* Reads the stored text: number, host and GUID separated by ','. The host
 * (at most 64 bytes) and the GUID (at most 128 bytes) are copied out. */
bool ParseStoredText(const char *plain, char host[kHostNameLimit + 1],
                     char guid[kStoredGuidLimit + 1]) {
  const char *first = std::strchr(plain, ',');
  if (first == nullptr || first == plain) return false;
  const char *second = std::strchr(first + 1, ',');
  if (second == nullptr) return false;
  size_t hostLength = static_cast<size_t>(second - (first + 1));
  if (hostLength > kHostNameLimit) hostLength = kHostNameLimit;
  std::memcpy(host, first + 1, hostLength);
  host[hostLength] = '\0';
  std::strncpy(guid, second + 1, kStoredGuidLimit);
  guid[kStoredGuidLimit] = '\0';
  return true;
}

void GuidKey(char key[kGuidKeyTextSize + 1]) { GetGuidKeyText(key); }

}  // namespace

namespace qz::session {

void SetGuidFilePathsForTest(const char *first, const char *second) {
  gPathsOverridden = first != nullptr && second != nullptr;
  gFirstPathOverride = first != nullptr ? first : "";
  gSecondPathOverride = second != nullptr ? second : "";
}

void SetGuidHostNameForTest(const char *hostName) {
  gHostNameOverridden = hostName != nullptr;
  gHostNameOverride = hostName != nullptr ? hostName : "";
}

void GuidHostDigits(const char *hostName, char out[13]) {
  size_t length = std::strlen(hostName);
  if (length > kHostNameLimit) length = kHostNameLimit;
  size_t start = length > 12 ? length - 12 : 0;
  size_t o = 0;
  for (size_t i = start; i < length; ++i) {
    /* The remainder of the byte as a signed 8-bit number, as every kit
     * that shares the file computes it. */
    int b = static_cast<signed char>(hostName[i]);
    out[o++] = static_cast<char>('0' + b % 10);
  }
  while (o < 12) out[o++] = '0';
  out[12] = '\0';
}

}  // namespace qz::session

int GenerateGUID(const char *prefix, char **guid) {
  auto *text = static_cast<char *>(qz::Calloc(1, kGuidLength + 1));
  *guid = text;
  if (text == nullptr) return 44;
  if (prefix != nullptr && prefix[0] != '\0' && prefix[1] != '\0') {
    text[0] = prefix[0];
    text[1] = prefix[1];
  } else if (prefix != nullptr && prefix[0] != '\0') {
    text[0] = prefix[0];
    text[1] = '\0';
  } else {
    text[0] = 'I';
    text[1] = 'D';
  }
  char host[kHostNameLimit + 1];
  if (!CanonicalHostName(host)) return 0;
  char *cursor = text + 2;
  GuidHostDigits(host, cursor);
  cursor += 12;

  unsigned char bytes[4];
  LittleEndian32(static_cast<uint32_t>(std::time(nullptr)), bytes);
  Base64Url(bytes, 4, cursor);
  cursor += 6;
  LittleEndian32(static_cast<uint32_t>(std::clock()), bytes);
  Base64Url(bytes, 4, cursor);
  cursor += 6;

  UNIXInitialization();
  uint32_t counter;
  {
    qz::LockGuard guard(&gUniqueGuidSeed);
    if (guidUniqueCounter == 0) guidUniqueCounter = static_cast<QZLong32>(std::rand());
    counter = static_cast<uint32_t>(guidUniqueCounter++);
  }
  LittleEndian32(counter, bytes);
  Base64Url(bytes, 3, cursor);
  return 1;
}

int CreateStoredGuid(SessionControlBlock *session, const char *text) {
  size_t length = std::strlen(text);
  if (length >= kGuidFileLimit + 1) return 0;
  if (session != nullptr) ++session->guidFileWrites;
  int fd = OpenGuidFileForWriting(GuidPath(0));
  if (fd < 0) fd = OpenGuidFileForWriting(GuidPath(1));
  if (fd < 0) return 0;
  size_t written = 0;
  while (written < length) {
    ssize_t n = write(fd, text + written, length - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  close(fd);
  return written == length ? 1 : 0;
}

void RetrieveStoredGuid(char buffer[512]) {
  buffer[0] = '\0';
  int fd = OpenGuidFileForReading(GuidPath(0));
  if (fd < 0) fd = OpenGuidFileForReading(GuidPath(1));
  if (fd < 0) return;
  size_t total = 0;
  while (total < kGuidFileLimit) {
    ssize_t n = read(fd, buffer + total, kGuidFileLimit - total);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    total += static_cast<size_t>(n);
  }
  close(fd);
  buffer[total] = '\0';
  /* A text holds no NUL: stop at the first one read. */
  buffer[std::strlen(buffer)] = '\0';
}

void SetApiSourceGuid(SessionControlBlock *session) {
  if (session->apiSourceGuid[0] != '\0' || session->guidFileWrites >= 2) return;
  char host[kHostNameLimit + 1];
  if (!CanonicalHostName(host)) return;
  char key[kGuidKeyTextSize + 1];
  GuidKey(key);

  char stored[512];
  RetrieveStoredGuid(stored);
  if (stored[0] != '\0') {
    char *plain = nullptr;
    bool valid = false;
    char storedHost[kHostNameLimit + 1];
    char guid[kStoredGuidLimit + 1];
    if (DecryptCharData(1, stored, key, &plain) == 0 && plain != nullptr &&
        ParseStoredText(plain, storedHost, guid) && std::strcmp(storedHost, host) == 0 &&
        guid[0] != '\0') {
      valid = true;
      std::strncpy(session->apiSourceGuid, guid, kQZApiSourceGuidSize - 1);
      session->apiSourceGuid[kQZApiSourceGuidSize - 1] = '\0';
    }
    std::free(plain);
    if (!valid) {
      CreateStoredGuid(session, "");
      SetApiSourceGuid(session);
    }
    return;
  }

  char *guid = nullptr;
  if (GenerateGUID("AP", &guid) != 1) {
    std::free(guid);
    return;
  }
  char plain[kHostNameLimit + kGuidLength + 8];
  std::snprintf(plain, sizeof plain, "%d%c%s%c%s", 1, ',', host, ',', guid);
  char *encrypted = nullptr;
  if (EncryptCharData(1, plain, key, &encrypted) == 0 && encrypted != nullptr &&
      CreateStoredGuid(session, encrypted) == 1) {
    std::strncpy(session->apiSourceGuid, guid, kQZApiSourceGuidSize - 1);
    session->apiSourceGuid[kQZApiSourceGuidSize - 1] = '\0';
  }
  std::free(guid);
  std::free(encrypted);
}

int QZInitApiSourceGuid(QZControlStruct *control, char **guid, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    FreeQZStatusList(status, 0);
    qz::session::SessionUse use(control);
    SessionControlBlock *session = GetCallSessionPtr(control, status);
    if (session == nullptr) return QZ_RETURN_FATAL;
    if (guid == nullptr) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
    /* The process's GUID file, and the session's GUID as a call's header
     * reads it (QZLoadGuidIntoPropList). */
    qz::LockGuard file(&gGenGuidOperation);
    qz::LockGuard variables(&session->variableLock);
    SetApiSourceGuid(session);
    *guid = qz::Strdup(session->apiSourceGuid);
    if (*guid == nullptr) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_ALLOCATION_FAILED, "");
    return QZ_RETURN_OK;
  }, QZ_MSG_ALLOCATION_FAILED);
}
