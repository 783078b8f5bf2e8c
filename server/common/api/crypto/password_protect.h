/*
 * Password protection of the client library: the scrambled form of protocol
 * versions before 12, the salted DES-CBC form of version 12 and later (120
 * characters of base64), encryption of texts under a key text, the salted MD5
 * password hash, the digest-based obfuscation of a key text, and base64.
 *
 * Results are 0 or a message number: 233 malformed hash or too long a
 * password, 300 no memory, 329 mismatch, 9004 a block that fails its MAC,
 * 9005 random bytes or a digest failed, 9007 algorithm not supported, 9014 a
 * protected text or block that does not fit, 9015 a missing argument, too long
 * a password or too short a key, 9016 a digest that does not match.
 */
#ifndef QZ_CRYPTO_PASSWORD_PROTECT_H
#define QZ_CRYPTO_PASSWORD_PROTECT_H

#include "qzapi_crypto.h"

constexpr int kPasswordMax = 30;       /* characters of a password */
constexpr int kProtectedMax = 120;     /* characters of the version-12 form */
constexpr int kHashBytes = 21;         /* 5 salt bytes and an MD5 */
constexpr int kHashTextLength = 28;
constexpr int kObfuscatedLength = 24;
constexpr int kMinKeyTextLength = 16;  /* DES key and IV */

/* ---- scrambled form (protocols before 12); buffers hold 31 bytes ---- */
void EncryptPassword(int seed, char *password);
void DecryptPassword(int seed, char *protectedText);
int GeneratePasswordSeed(const char *text);
int GetNTPasswordSeed(const char *text);

/* ---- protected form of protocol 12 and later ---- */
/* `out` holds 121 bytes and may be the password's own buffer. */
int EncryptCharPasswordEx(const char *password, const QZBufStruct *keyMaterial, char *out);
int DecryptCharPasswordEx(const QZBufStruct *keyMaterial, char *text);
int EncryptPasswordEx(const QZBufStruct *keyMaterial, int algorithm, const QZBufStruct *password,
                      char *out);
/* `out` receives a new block (free it) holding the clear bytes. */
int DecryptPasswordEx(const QZBufStruct *keyMaterial, int algorithm, const char *text,
                      QZBufStruct *out);
int CRYPTLIB_EncryptBuffer(const DataKeyStruct *keySet, int salt, const QZBufStruct *in,
                           QZULong32 prefixLength, QZBufStruct *out);
int CRYPTLIB_DecryptBuffer(const DataKeyStruct *keySet, int salt, const QZBufStruct *in,
                           QZBufStruct *out);
int CRYPTLIB_SaltBuffer(const QZBufStruct *buffer, QZBufStruct *out, int salt);

/* ---- texts under a key text (at least 16 bytes) ---- */
int EncryptCharData(int digestOption, const char *text, const char *keyText, char **out);
int DecryptCharData(int digestOption, const char *protectedText, const char *keyText, char **out);
int EncryptFunction(const char *text, const char *keyText, char **out);
int DecryptFunction(const char *protectedText, const char *keyText, char **out);

/* ---- hashing and obfuscation; buffers hold 31 bytes ---- */
int HashPassword(char *password);
int VerifyPassword(const char *clearPassword, const char *hashText, int blankAsSpace);
int ObfuscatePassword(char *text);
int QZHashPassword(const char *password, unsigned char out[kHashBytes]);
int QZVerifyPassword(const char *password, const unsigned char stored[kHashBytes]);
int QZGetDataDigest(const unsigned char *bytes, QZULong32 length, unsigned char out[16]);
int QZGetPasswordDigest(const char *text, unsigned char out[16]);

/* ---- base64 (RFC 4648 alphabet, "=" padding) ---- */
/* A new text in lines of 76 characters, each ended by a line feed. */
int EncodeBase64(const unsigned char *bytes, QZULong32 length, char **out);
/* Into the caller's buffer (4 * ceil(length / 3) + line end + 1 bytes). */
int EncodeBase64Line(const unsigned char *bytes, QZULong32 length, const char *lineEnd, char *out);
/* A new zero-terminated block; characters outside the alphabet are skipped. */
int DecodeBase64(const char *text, unsigned char **out, QZULong32 *outLength);

/* ---- password values of protocol 10 and later ---- */

namespace qz::crypto {

/* Protects a CHAR value's text under the password key: 0, 154 (no memory) or
 * the encryption's message number. The text is replaced only on success. */
int ProtectVersion10Password(QZValueStruct *value);
/* Protects the password part of each ';'-separated entry. On failure the old
 * text is freed and the value left as NULL with no text. */
int ProtectVersion10NamePrefixedTargetPassword(QZValueStruct *value, int twoPrefixParts);

/* Password values (field 102, the server's password settings) take the
 * protected forms from this protocol on; older servers take the scrambled
 * 30-character form, weaker than the one a version-12 server takes. */
constexpr QZULong32 kFirstProtectedPasswordProtocol = 10;

/* How a server setting holding passwords lays out its value. */
enum class PasswordKind {
  kNone,            /* not a password setting */
  kSingle,          /* one password */
  kNamePrefixed,    /* name:password entries */
  kTwoNamePrefixed, /* name:name:password entries */
};

/* The layout of server setting `number`'s passwords; kNone for the others. */
PasswordKind PasswordKindOfSetting(QZULong32 number);

/* Whether a caller lets a password go in the scrambled form (the session's
 * choice, handed down by whoever knows the session). */
enum class OldPasswordForm { kAllowed, kRefused };

/* True when a password value for a server of `protocol` would take the
 * scrambled form and `form` refuses it. */
inline bool OldPasswordFormRefused(QZULong32 protocol, OldPasswordForm form) {
  return form == OldPasswordForm::kRefused && protocol < kFirstProtectedPasswordProtocol;
}

}  // namespace qz::crypto

/* The same, reporting a failure as one ERROR entry in `status` and returning
 * the list's highest type (0 on success). */
QZ_BEGIN_DECLS
int EncryptVersion10Password(QZValueStruct *value, QZStatusList *status);
int EncryptVersion10NamePrefixedTargetPassword(QZValueStruct *value, int twoPrefixParts,
                                                        QZStatusList *status);
QZ_END_DECLS

#endif
