/*
 * Keys and seeds of the password protection, read once at start-up.
 *
 * Each value has a default compiled into the library and may be replaced
 * from a key file named by the environment variable QZCRYPTOKEYFILE (ignored
 * in set-user-id and set-group-id programs). The file must be a regular file
 * (not a link) of at most 64 KiB owned by the effective user and readable by
 * nobody else (no group or other permission bits), and every entry in it
 * must be valid; otherwise it is refused as a whole, the built-in values stay
 * in force and GetKeyFileRefusal says why (session starts, and whatever
 * else would use the keys, then fail with that reason).
 * It holds lines "name = value", each read whole whatever its length; blank
 * lines and lines starting with '#' are skipped:
 *   password-key               48 hex digits (24 bytes): passwords of requests
 *   network-key                48 hex digits: protected password field values
 *   export-key                 48 hex digits: fallback key of field values
 *   guid-key-text              20 characters: key text of the installation GUID file
 *   scrambler-seed-text        25 characters: seed text of the scrambled form
 *   settings-scramble-constant decimal 0..2147483647: seed for password settings
 *   service-password-key       48 hex digits: 120-character passwords of the
 *                              application-service account (Java bridge)
 *   service-password-seed      decimal 0..2147483647: its 30-character passwords
 *   import-seed                decimal 0..2147483647: import texts of forms 0 and 1
 *   import-key-text            20 characters: key text of import texts of form 2
 */
#ifndef QZ_CRYPTO_CRYPTO_SETTINGS_H
#define QZ_CRYPTO_CRYPTO_SETTINGS_H

#include <cstddef>
#include <string>

#include "qzapi_types.h"

enum class CryptoKeyId { kPasswordKey = 0, kNetworkKey = 1, kExportKey = 2, kServicePasswordKey = 3 };

constexpr size_t kCryptoKeySize = 24;
constexpr size_t kGuidKeyTextSize = 20;
constexpr size_t kScramblerSeedTextSize = 25;
constexpr size_t kImportKeyTextSize = 20;

enum CryptoSettingsSource {
  kCryptoSettingsDefaults = 0,     /* no key file named */
  kCryptoSettingsKeyFile = 1,      /* key file read */
  kCryptoSettingsFileRejected = 2, /* key file named but unsafe, unreadable or malformed */
};

namespace qz::crypto {

/* Builds a key into a freshly allocated 24-byte block (300 when memory runs
 * out). Release it with FreeCryptoKey, which wipes it first. */
int BuildCryptoKey(CryptoKeyId id, QZBufStruct *key);
void FreeCryptoKey(QZBufStruct *key);
/* Copies a key into the caller's 24 bytes (to be wiped by the caller). */
void CopyCryptoKey(CryptoKeyId id, unsigned char out[kCryptoKeySize]);
/* Copies the text and a terminator into `out` (size + 1 bytes). */
void GetGuidKeyText(char out[kGuidKeyTextSize + 1]);
void GetScramblerSeedText(char out[kScramblerSeedTextSize + 1]);
int GetSettingsScrambleConstant();
int GetServicePasswordSeed();
int GetImportSeed();
void GetImportKeyText(char out[kImportKeyTextSize + 1]);

/* Where the values in force came from, and how many entries of the file were
 * malformed. */
CryptoSettingsSource GetCryptoSettingsSource();
int GetCryptoSettingsRejectedEntries();
/* True when a named key file was refused; `text` (may be null) then gets
 * "<file>: <the rule it broke>" (a line number for a malformed entry, never
 * a value). */
bool GetKeyFileRefusal(std::string *text);
/* Reads the environment and key file again (tests, or a process that changes
 * its key file). */
void ReloadCryptoSettings();

}  // namespace qz::crypto

#endif
