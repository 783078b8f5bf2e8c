/*
 * Built-in encryption provider: RSA (public-key algorithm 4, 672-bit modulus,
 * exponent 3, OAEP) and DES-CBC with HMAC-MD5 (data algorithm 1), on OpenSSL
 * libcrypto: the RSA work in a library context of the kit's own (the
 * "default" provider loaded there on first use), so the host's OpenSSL
 * set-up is left alone; the rest through libcrypto's block routines. Also the salting used by password protection, and the digest
 * helpers the password routines share.
 */
#ifndef QZ_CRYPTO_BUILTIN_PROVIDER_H
#define QZ_CRYPTO_BUILTIN_PROVIDER_H

#include <cstdint>

#include "qzapi_crypto.h"

constexpr int kDesBlock = 8;
constexpr int kMacSize = 16;     /* HMAC-MD5 */
constexpr int kMacPartSize = 24; /* the MAC, DES-CBC encrypted with a full padding block */
constexpr int kRsaModulusBits = 672;

/* The provider's operations (bound by LoadEncryptionStaticFunctions). */
int STAT_InitEncryption(EncryptionContext *context);
int STAT_EndEncryption(EncryptionContext *context);
int STAT_GenPPKeyPair(EncryptionContext *context, int pkAlgorithm, EncryptionKeyStruct *publicKey,
                      EncryptionKeyStruct *privateKey);
int STAT_GenRandomBytes(EncryptionContext *context, QZULong32 count, unsigned char *buffer);
int STAT_PublicKeyEncrypt(EncryptionContext *context, const EncryptionKeyStruct *publicKey,
                          const unsigned char *bytes, QZULong32 length, unsigned char **outBytes,
                          QZULong32 *outLength);
int STAT_PublicKeyDecrypt(EncryptionContext *context, const EncryptionKeyStruct *privateKey,
                          const unsigned char *bytes, QZULong32 length, unsigned char **outBytes,
                          QZULong32 *outLength);
int STAT_GenDataEncryptKeys(EncryptionContext *context, int dataAlgorithm,
                            const unsigned char *preMasterKey, const unsigned char *serverRandom,
                            const unsigned char *clientRandom, DataKeyStruct *serverKeys,
                            DataKeyStruct *clientKeys);
int STAT_EncryptData(EncryptionContext *context, const DataKeyStruct *keys,
                     const unsigned char *bytes, QZULong32 length, unsigned char **outBytes,
                     QZULong32 *outLength);
int STAT_DecryptData(EncryptionContext *context, const DataKeyStruct *keys,
                     const unsigned char *bytes, QZULong32 length, unsigned char **outBytes,
                     QZULong32 *outLength);
int STAT_GetEncryptAlgDefaults(int *pkAlgorithm, int *dataAlgorithm);
int STAT_IsPublicKeyAlgSupported(int pkAlgorithm);
int STAT_IsDataEncryptAlgSupported(int dataAlgorithm);
int STAT_IsNewDataEncryptAlgSupported(int dataAlgorithm);
int STAT_LastEncryptionError();

/* Same operations under other names. */
int DESEncrypt(EncryptionContext *context, const DataKeyStruct *keys, const unsigned char *bytes,
               QZULong32 length, unsigned char **outBytes, QZULong32 *outLength);
int DESDecrypt(EncryptionContext *context, const DataKeyStruct *keys, const unsigned char *bytes,
               QZULong32 length, unsigned char **outBytes, QZULong32 *outLength);

/* Frees both keys' bytes; lengths 0, algorithms -1. Either may be null. */
void DestroyPPKeyPair(EncryptionKeyStruct *publicKey, EncryptionKeyStruct *privateKey);
/* HMAC-MD5 with an 8-byte key. 0, or 9005. */
int GenMessageMAC(const unsigned char macKey[8], const unsigned char *bytes, QZULong32 length,
                  unsigned char out[kMacSize]);
/* DES-CBC under a fresh random key and the fixed salting IV, key appended. */
int SaltData(EncryptionContext *context, const unsigned char *bytes, QZULong32 length,
             unsigned char **outBytes, QZULong32 *outLength);
int UnSaltData(EncryptionContext *context, const unsigned char *bytes, QZULong32 length,
               unsigned char **outBytes, QZULong32 *outLength);

namespace qz::crypto {

/* Sets the provider's last error number (shared with the configuration). */
void SetLastEncryptError(int number);

/* Encryption without dumping the ciphertext to the trace: for blocks that
 * are protected passwords. */
int EncryptDataQuiet(const DataKeyStruct *keys, const unsigned char *bytes, QZULong32 length,
                     unsigned char **outBytes, QZULong32 *outLength);
int DecryptDataQuiet(const DataKeyStruct *keys, const unsigned char *bytes, QZULong32 length,
                     unsigned char **outBytes, QZULong32 *outLength);

/* SaltData under a salting key the caller drew (with its other random
 * bytes, in one draw). */
int SaltDataWithKey(const unsigned char key[kDesBlock], const unsigned char *bytes, QZULong32 length,
                    unsigned char **outBytes, QZULong32 *outLength);

/* Digests through the kit's library context: 0, or 9005. */
int QzMd5(const unsigned char *bytes, uint64_t length, unsigned char out[16]);
int QzSha1(const unsigned char *bytes, uint64_t length, unsigned char out[20]);
/* True once the kit's OpenSSL context is usable (digests and MAC of the
 * default provider available); makes the context. */
bool CryptoLibraryReady();

/* Replaces the provider's random source (null: OpenSSL's again), so that a
 * test can fix the bytes of a salted form. The source returns 1 on success. */
using RandomSource = int (*)(unsigned char *bytes, QZULong32 count);
void SetRandomSourceForTest(RandomSource source);

}  // namespace qz::crypto

#endif
