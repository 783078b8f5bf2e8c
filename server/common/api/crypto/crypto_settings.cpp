/*
 * Keys and seeds of the password protection: compiled-in defaults, replaced
 * from an owner-only key file named by QZCRYPTOKEYFILE (see crypto_settings.h).
 */
#include "crypto/crypto_settings.h"
#include "base/qz_messages.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_alloc.h"

namespace {

/* Default keys, each kept as three 8-byte pieces and joined when built. */
const unsigned char kDefaultKeyPieces[4][3][8] = {
    {{0x08, 0xc1, 0x3d, 0xd7, 0xa9, 0xd3, 0xd5, 0xde},
     {0x2c, 0x11, 0x3d, 0xb7, 0x48, 0x45, 0xe5, 0x90},
     {0x87, 0xaa, 0x10, 0xaf, 0x19, 0xae, 0xad, 0x2d}},
    {{0x20, 0x13, 0xdd, 0xf5, 0x99, 0x6a, 0x94, 0xbb},
     {0xbd, 0x7a, 0xac, 0x7e, 0xc5, 0xfc, 0x9a, 0x40},
     {0xf5, 0xc4, 0x0a, 0x52, 0xf9, 0xde, 0x4c, 0xd1}},
    {{0xf8, 0x60, 0xd8, 0x2a, 0x45, 0xb0, 0x63, 0x69},
     {0xc8, 0xa9, 0x68, 0x62, 0x4e, 0x1e, 0xad, 0x55},
     {0x42, 0xbe, 0x09, 0xf8, 0x82, 0x31, 0xb0, 0xa3}},
    {{0x5e, 0x91, 0x2b, 0xc4, 0x73, 0x0d, 0xe8, 0x36},
     {0xa7, 0x4f, 0x19, 0xd2, 0x60, 0xbb, 0x85, 0x1c},
     {0x3a, 0xf6, 0x97, 0x48, 0xce, 0x21, 0x6d, 0xb0}},
};
const char kDefaultGuidKeyText[] = "u8jzPde0IgxLd6GncfBA";
const char kDefaultScramblerSeedText[] = "epfJBd0Kh8oOOL8dKLzdocJ2i";
const int kDefaultSettingsScrambleConstant = 731;
const int kDefaultServicePasswordSeed = 20517;
const int kDefaultImportSeed = 4093;
const char kDefaultImportKeyText[] = "Qv7tLw2NcXe9RkFj4mZa";

struct Settings {
  unsigned char keys[4][kCryptoKeySize];
  char guidKeyText[kGuidKeyTextSize + 1];
  char scramblerSeedText[kScramblerSeedTextSize + 1];
  int settingsScrambleConstant;
  int servicePasswordSeed;
  int importSeed;
  char importKeyText[kImportKeyTextSize + 1];
  CryptoSettingsSource source;
  int rejected;
};

/* Readers-writer: every call reads a key here (the password key of each
 * request header), while only the first use and a reload write. */
pthread_rwlock_t gSettingsLock = PTHREAD_RWLOCK_INITIALIZER;
Settings gSettings;
bool gLoaded = false;
/* The file and the rule it broke, when a named key file was refused. */
std::string gRefusal;

void SetDefaults(Settings *s) {
  for (int k = 0; k < 4; ++k)
    for (int p = 0; p < 3; ++p) std::memcpy(s->keys[k] + 8 * p, kDefaultKeyPieces[k][p], 8);
  std::memcpy(s->guidKeyText, kDefaultGuidKeyText, sizeof s->guidKeyText);
  std::memcpy(s->scramblerSeedText, kDefaultScramblerSeedText, sizeof s->scramblerSeedText);
  s->settingsScrambleConstant = kDefaultSettingsScrambleConstant;
  s->servicePasswordSeed = kDefaultServicePasswordSeed;
  s->importSeed = kDefaultImportSeed;
  std::memcpy(s->importKeyText, kDefaultImportKeyText, sizeof s->importKeyText);
  s->source = kCryptoSettingsDefaults;
  s->rejected = 0;
}

/* A span of the key file's bytes; the parsing works on spans of the one
 * buffer so no copy of a key or seed is left behind. */
struct Span {
  const char *data;
  size_t size;
  bool operator==(const char *text) const { return std::strlen(text) == size && std::memcmp(data, text, size) == 0; }
};

Span Trim(Span text) {
  while (text.size > 0 && std::isspace(static_cast<unsigned char>(text.data[0]))) {
    ++text.data;
    --text.size;
  }
  while (text.size > 0 && std::isspace(static_cast<unsigned char>(text.data[text.size - 1]))) --text.size;
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexKey(Span value, unsigned char out[kCryptoKeySize]) {
  if (value.size != 2 * kCryptoKeySize) return false;
  unsigned char key[kCryptoKeySize];
  for (size_t i = 0; i < kCryptoKeySize; ++i) {
    int hi = HexDigit(value.data[2 * i]);
    int lo = HexDigit(value.data[2 * i + 1]);
    if (hi < 0 || lo < 0) {
      OPENSSL_cleanse(key, sizeof key);
      return false;
    }
    key[i] = static_cast<unsigned char>(hi * 16 + lo);
  }
  std::memcpy(out, key, sizeof key);
  OPENSSL_cleanse(key, sizeof key);
  return true;
}

bool ParseFixedText(Span value, size_t size, char *out) {
  if (value.size != size) return false;
  for (size_t i = 0; i < size; ++i)
    if (!std::isprint(static_cast<unsigned char>(value.data[i]))) return false;
  std::memcpy(out, value.data, size);
  out[size] = '\0';
  return true;
}

bool ParseConstant(Span value, int *out) {
  if (value.size == 0 || value.size > 10) return false;
  long long v = 0;
  for (size_t i = 0; i < value.size; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(value.data[i]))) return false;
    v = v * 10 + (value.data[i] - '0');
  }
  if (v > 2147483647LL) return false;
  *out = static_cast<int>(v);
  return true;
}

bool ApplyEntry(Settings *s, Span name, Span value) {
  if (name == "password-key") return ParseHexKey(value, s->keys[0]);
  if (name == "network-key") return ParseHexKey(value, s->keys[1]);
  if (name == "export-key") return ParseHexKey(value, s->keys[2]);
  if (name == "guid-key-text") return ParseFixedText(value, kGuidKeyTextSize, s->guidKeyText);
  if (name == "scrambler-seed-text") return ParseFixedText(value, kScramblerSeedTextSize, s->scramblerSeedText);
  if (name == "settings-scramble-constant") return ParseConstant(value, &s->settingsScrambleConstant);
  if (name == "service-password-key") return ParseHexKey(value, s->keys[3]);
  if (name == "service-password-seed") return ParseConstant(value, &s->servicePasswordSeed);
  if (name == "import-seed") return ParseConstant(value, &s->importSeed);
  if (name == "import-key-text") return ParseFixedText(value, kImportKeyTextSize, s->importKeyText);
  return false;
}

/* Applies the file's lines, each taken whole whatever its length; counts the
 * malformed ones and names the first (its number, never its value). */
void ApplyLines(const char *bytes, size_t size, Settings *s, std::string *refusal) {
  const char *end = bytes + size;
  size_t number = 0;
  for (const char *line = bytes; line < end;) {
    ++number;
    const char *stop = static_cast<const char *>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
    if (stop == nullptr) stop = end;
    Span text = Trim({line, static_cast<size_t>(stop - line)});
    line = stop + 1;
    if (text.size == 0 || text.data[0] == '#') continue;
    const char *eq = static_cast<const char *>(std::memchr(text.data, '=', text.size));
    bool applied = false;
    if (eq != nullptr) {
      Span name = Trim({text.data, static_cast<size_t>(eq - text.data)});
      Span value = Trim({eq + 1, static_cast<size_t>(text.data + text.size - eq - 1)});
      applied = ApplyEntry(s, name, value);
    }
    if (applied) continue;
    if (s->rejected++ == 0) {
      *refusal = "line " + std::to_string(number) + " is no valid entry";
    }
  }
}

constexpr off_t kKeyFileMax = 64 * 1024;

/* Why the opened file may not serve as a key file, or null. */
const char *FileRuleBroken(const struct stat &st) {
  if (S_ISDIR(st.st_mode)) return "it is a directory";
  if (S_ISFIFO(st.st_mode)) return "it is a FIFO";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  if (st.st_uid != geteuid()) return "it is owned by another user";
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) return "group or others have permissions on it";
  if (st.st_size > kKeyFileMax) return "it is larger than 65536 bytes";
  return nullptr;
}

/* Reads the key file into `s`; false, with the rule it broke in `refusal`,
 * when the file must be ignored. The file is opened without blocking (a FIFO
 * or device must not hold the caller) and checked before any byte is read;
 * its bytes go into one buffer that is wiped before it is released. */
bool ReadKeyFile(const char *path, Settings *s, std::string *refusal) {
  int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    int error = errno;
    *refusal = error == ENOENT ? "it does not exist"
               : error == ELOOP ? "it is a symbolic link"
                                : std::string("it cannot be opened (") + std::strerror(error) + ")";
    return false;
  }
  struct stat st;
  const char *broken = fstat(fd, &st) != 0 ? "it cannot be examined" : FileRuleBroken(st);
  if (broken != nullptr) {
    close(fd);
    *refusal = broken;
    return false;
  }
  /* One byte more than allowed, to see a file that grew after the check. */
  const size_t room = static_cast<size_t>(kKeyFileMax) + 1;
  char *bytes = static_cast<char *>(std::malloc(room));
  if (bytes == nullptr) {
    close(fd);
    *refusal = "no memory to read it";
    return false;
  }
  size_t size = 0;
  bool ok = true;
  while (size < room) {
    ssize_t n = read(fd, bytes + size, room - size);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      *refusal = std::string("it cannot be read (") + std::strerror(errno) + ")";
      break;
    }
    size += static_cast<size_t>(n);
  }
  close(fd);
  if (ok && size > static_cast<size_t>(kKeyFileMax)) {
    ok = false;
    *refusal = "it is larger than 65536 bytes";
  }
  if (ok) {
    ApplyLines(bytes, size, s, refusal);
    ok = s->rejected == 0;
  }
  OPENSSL_cleanse(bytes, room);
  std::free(bytes);
  return ok;
}

/* Called with the lock held for writing. */
void Load() {
  Settings fresh;
  SetDefaults(&fresh);
  gRefusal.clear();
  /* Not taken from the environment of a set-user-id or set-group-id
   * program's caller. */
  const char *path = secure_getenv("QZCRYPTOKEYFILE");
  if (path != nullptr && *path != '\0') {
    Settings fromFile = fresh;
    std::string refusal;
    if (ReadKeyFile(path, &fromFile, &refusal)) {
      fresh = fromFile;
      fresh.source = kCryptoSettingsKeyFile;
    } else {
      /* A file the site named and that cannot be taken whole is refused
       * whole: no mix of its keys and the built-in ones. */
      fresh.source = kCryptoSettingsFileRejected;
      fresh.rejected = fromFile.rejected;
      gRefusal = std::string(path) + ": " + refusal;
    }
    OPENSSL_cleanse(&fromFile, sizeof fromFile);
  }
  gSettings = fresh;
  OPENSSL_cleanse(&fresh, sizeof fresh);
  gLoaded = true;
}

/* The settings read-locked, loaded first when they are not yet. */
class SettingsReader {
 public:
  SettingsReader() {
    for (;;) {
      pthread_rwlock_rdlock(&gSettingsLock);
      if (gLoaded) return;
      pthread_rwlock_unlock(&gSettingsLock);
      pthread_rwlock_wrlock(&gSettingsLock);
      if (!gLoaded) Load();
      pthread_rwlock_unlock(&gSettingsLock);
    }
  }
  ~SettingsReader() { pthread_rwlock_unlock(&gSettingsLock); }
  SettingsReader(const SettingsReader &) = delete;
  SettingsReader &operator=(const SettingsReader &) = delete;
};

}  // namespace

namespace qz::crypto {

int BuildCryptoKey(CryptoKeyId id, QZBufStruct *key) {
  key->bufSize = 0;
  key->buffer = static_cast<unsigned char *>(qz::Malloc(kCryptoKeySize));
  if (key->buffer == nullptr) return QZ_MSG_ALLOCATION_FAILED;
  SettingsReader guard;
  std::memcpy(key->buffer, gSettings.keys[static_cast<int>(id)], kCryptoKeySize);
  key->bufSize = kCryptoKeySize;
  return 0;
}

void CopyCryptoKey(CryptoKeyId id, unsigned char out[kCryptoKeySize]) {
  SettingsReader guard;
  std::memcpy(out, gSettings.keys[static_cast<int>(id)], kCryptoKeySize);
}

void FreeCryptoKey(QZBufStruct *key) {
  if (key == nullptr) return;
  if (key->buffer != nullptr) OPENSSL_cleanse(key->buffer, key->bufSize);
  std::free(key->buffer);
  key->buffer = nullptr;
  key->bufSize = 0;
}

void GetGuidKeyText(char out[kGuidKeyTextSize + 1]) {
  SettingsReader guard;
  std::memcpy(out, gSettings.guidKeyText, kGuidKeyTextSize + 1);
}

void GetScramblerSeedText(char out[kScramblerSeedTextSize + 1]) {
  SettingsReader guard;
  std::memcpy(out, gSettings.scramblerSeedText, kScramblerSeedTextSize + 1);
}

int GetSettingsScrambleConstant() {
  SettingsReader guard;
  return gSettings.settingsScrambleConstant;
}

int GetServicePasswordSeed() {
  SettingsReader guard;
  return gSettings.servicePasswordSeed;
}

int GetImportSeed() {
  SettingsReader guard;
  return gSettings.importSeed;
}

void GetImportKeyText(char out[kImportKeyTextSize + 1]) {
  SettingsReader guard;
  std::memcpy(out, gSettings.importKeyText, kImportKeyTextSize + 1);
}

CryptoSettingsSource GetCryptoSettingsSource() {
  SettingsReader guard;
  return gSettings.source;
}

int GetCryptoSettingsRejectedEntries() {
  SettingsReader guard;
  return gSettings.rejected;
}

bool GetKeyFileRefusal(std::string *text) {
  SettingsReader guard;
  if (gSettings.source != kCryptoSettingsFileRejected) return false;
  if (text != nullptr) *text = gRefusal;
  return true;
}

void ReloadCryptoSettings() {
  pthread_rwlock_wrlock(&gSettingsLock);
  Load();
  pthread_rwlock_unlock(&gSettingsLock);
}

}  // namespace qz::crypto
