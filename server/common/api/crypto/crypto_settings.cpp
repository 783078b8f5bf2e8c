/*
 * Keys and seeds of the password protection: compiled-in defaults, replaced
 * from an owner-only key file named by QZCRYPTOKEYFILE (see crypto_settings.h).
 */
#include "crypto/crypto_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "crypto/crypto_lock.h"
#include "base/qz_alloc.h"

namespace {

/* Default keys, each kept as three 8-byte pieces and joined when built. */
const unsigned char kDefaultKeyPieces[3][3][8] = {
    {{0x08, 0xc1, 0x3d, 0xd7, 0xa9, 0xd3, 0xd5, 0xde},
     {0x2c, 0x11, 0x3d, 0xb7, 0x48, 0x45, 0xe5, 0x90},
     {0x87, 0xaa, 0x10, 0xaf, 0x19, 0xae, 0xad, 0x2d}},
    {{0x20, 0x13, 0xdd, 0xf5, 0x99, 0x6a, 0x94, 0xbb},
     {0xbd, 0x7a, 0xac, 0x7e, 0xc5, 0xfc, 0x9a, 0x40},
     {0xf5, 0xc4, 0x0a, 0x52, 0xf9, 0xde, 0x4c, 0xd1}},
    {{0xf8, 0x60, 0xd8, 0x2a, 0x45, 0xb0, 0x63, 0x69},
     {0xc8, 0xa9, 0x68, 0x62, 0x4e, 0x1e, 0xad, 0x55},
     {0x42, 0xbe, 0x09, 0xf8, 0x82, 0x31, 0xb0, 0xa3}},
};
const char kDefaultGuidKeyText[] = "u8jzPde0IgxLd6GncfBA";
const char kDefaultScramblerSeedText[] = "epfJBd0Kh8oOOL8dKLzdocJ2i";
const int kDefaultSettingsScrambleConstant = 731;

struct Settings {
  unsigned char keys[3][kCryptoKeySize];
  char guidKeyText[kGuidKeyTextSize + 1];
  char scramblerSeedText[kScramblerSeedTextSize + 1];
  int settingsScrambleConstant;
  CryptoSettingsSource source;
  int rejected;
};

pthread_mutex_t gSettingsLock = PTHREAD_MUTEX_INITIALIZER;
Settings gSettings;
bool gLoaded = false;

void SetDefaults(Settings *s) {
  for (int k = 0; k < 3; ++k)
    for (int p = 0; p < 3; ++p) std::memcpy(s->keys[k] + 8 * p, kDefaultKeyPieces[k][p], 8);
  std::memcpy(s->guidKeyText, kDefaultGuidKeyText, sizeof s->guidKeyText);
  std::memcpy(s->scramblerSeedText, kDefaultScramblerSeedText, sizeof s->scramblerSeedText);
  s->settingsScrambleConstant = kDefaultSettingsScrambleConstant;
  s->source = kCryptoSettingsDefaults;
  s->rejected = 0;
}

std::string Trim(const std::string &text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexKey(const std::string &value, unsigned char out[kCryptoKeySize]) {
  if (value.size() != 2 * kCryptoKeySize) return false;
  unsigned char key[kCryptoKeySize];
  for (size_t i = 0; i < kCryptoKeySize; ++i) {
    int hi = HexDigit(value[2 * i]);
    int lo = HexDigit(value[2 * i + 1]);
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

bool ParseFixedText(const std::string &value, size_t size, char *out) {
  if (value.size() != size) return false;
  for (char c : value)
    if (!std::isprint(static_cast<unsigned char>(c))) return false;
  std::memcpy(out, value.c_str(), size + 1);
  return true;
}

bool ParseConstant(const std::string &value, int *out) {
  if (value.empty() || value.size() > 10) return false;
  for (char c : value)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  long long v = std::strtoll(value.c_str(), nullptr, 10);
  if (v > 2147483647LL) return false;
  *out = static_cast<int>(v);
  return true;
}

bool ApplyEntry(Settings *s, const std::string &name, const std::string &value) {
  if (name == "password-key") return ParseHexKey(value, s->keys[0]);
  if (name == "network-key") return ParseHexKey(value, s->keys[1]);
  if (name == "export-key") return ParseHexKey(value, s->keys[2]);
  if (name == "guid-key-text") return ParseFixedText(value, kGuidKeyTextSize, s->guidKeyText);
  if (name == "scrambler-seed-text")
    return ParseFixedText(value, kScramblerSeedTextSize, s->scramblerSeedText);
  if (name == "settings-scramble-constant") return ParseConstant(value, &s->settingsScrambleConstant);
  return false;
}

/* Reads the key file into `s`; false when the file must be ignored. */
bool ReadKeyFile(const char *path, Settings *s) {
  int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() ||
      (st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_size > 64 * 1024) {
    close(fd);
    return false;
  }
  FILE *file = fdopen(fd, "r");
  if (file == nullptr) {
    close(fd);
    return false;
  }
  char line[1024];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    std::string text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    size_t eq = text.find('=');
    if (eq == std::string::npos || !ApplyEntry(s, Trim(text.substr(0, eq)), Trim(text.substr(eq + 1)))) {
      ++s->rejected;
    }
    OPENSSL_cleanse(&text[0], text.size());
  }
  OPENSSL_cleanse(line, sizeof line);
  std::fclose(file);
  return true;
}

/* Called with the lock held. */
void Load() {
  Settings fresh;
  SetDefaults(&fresh);
  const char *path = std::getenv("QZCRYPTOKEYFILE");
  if (path != nullptr && *path != '\0') {
    Settings fromFile = fresh;
    if (ReadKeyFile(path, &fromFile)) {
      fresh = fromFile;
      fresh.source = kCryptoSettingsKeyFile;
    } else {
      fresh.source = kCryptoSettingsFileRejected;
    }
    OPENSSL_cleanse(&fromFile, sizeof fromFile);
  }
  gSettings = fresh;
  OPENSSL_cleanse(&fresh, sizeof fresh);
  gLoaded = true;
}

void EnsureLoaded() {
  if (!gLoaded) Load();
}

}  // namespace

int BuildCryptoKey(CryptoKeyId id, QZBufStruct *key) {
  key->bufSize = 0;
  key->buffer = static_cast<unsigned char *>(qz::Malloc(kCryptoKeySize));
  if (key->buffer == nullptr) return 300;
  CryptoLockGuard guard(&gSettingsLock);
  EnsureLoaded();
  std::memcpy(key->buffer, gSettings.keys[static_cast<int>(id)], kCryptoKeySize);
  key->bufSize = kCryptoKeySize;
  return 0;
}

void FreeCryptoKey(QZBufStruct *key) {
  if (key == nullptr) return;
  if (key->buffer != nullptr) OPENSSL_cleanse(key->buffer, key->bufSize);
  std::free(key->buffer);
  key->buffer = nullptr;
  key->bufSize = 0;
}

void GetGuidKeyText(char out[kGuidKeyTextSize + 1]) {
  CryptoLockGuard guard(&gSettingsLock);
  EnsureLoaded();
  std::memcpy(out, gSettings.guidKeyText, kGuidKeyTextSize + 1);
}

void GetScramblerSeedText(char out[kScramblerSeedTextSize + 1]) {
  CryptoLockGuard guard(&gSettingsLock);
  EnsureLoaded();
  std::memcpy(out, gSettings.scramblerSeedText, kScramblerSeedTextSize + 1);
}

int GetSettingsScrambleConstant() {
  CryptoLockGuard guard(&gSettingsLock);
  EnsureLoaded();
  return gSettings.settingsScrambleConstant;
}

CryptoSettingsSource GetCryptoSettingsSource() {
  CryptoLockGuard guard(&gSettingsLock);
  EnsureLoaded();
  return gSettings.source;
}

int GetCryptoSettingsRejectedEntries() {
  CryptoLockGuard guard(&gSettingsLock);
  EnsureLoaded();
  return gSettings.rejected;
}

void ReloadCryptoSettings() {
  CryptoLockGuard guard(&gSettingsLock);
  Load();
}
