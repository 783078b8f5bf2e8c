/*
 * Transport security of the client API: the compressed-data format calls and
 * the encryption provider interface.
 *
 * Compressed-data format: an 8-byte header (1F 8C 02 00, then the
 * uncompressed length as 4 bytes little-endian), a raw DEFLATE stream and the
 * CRC-32 of the uncompressed bytes (4 bytes little-endian). The QZCompress*
 * and QZDecompress* calls move data between memory and open file descriptors
 * in this format; descriptor 0 always means "no file". Output buffers are
 * allocated with malloc and belong to the caller.
 *
 * Encryption provider: the DYN_* dispatchers call the operation bound for the
 * process (an external provider library "libqzencrypt_lx64.so" when present,
 * else the built-in provider). The QZEnc*Fn types are the signatures an
 * external provider exports under the operation names (InitEncryption, ...).
 *
 * C99 and C++ compatible.
 */
#ifndef QZAPI_CRYPTO_H
#define QZAPI_CRYPTO_H

#include "qzapi_types.h"

QZ_BEGIN_DECLS

/* ---- compressed-data format ---- */

#define QZ_COMPRESS_HEADER_SIZE 8
#define QZ_COMPRESS_TRAILER_SIZE 4

/* Results besides 0. */
#define QZ_COMPRESS_ERR_SHORT 3005     /* expanded data shorter than announced */
#define QZ_COMPRESS_ERR_DATA 3006      /* damaged stream, CRC mismatch, too long, no gain */
#define QZ_COMPRESS_ERR_NO_MEMORY 3007
#define QZ_COMPRESS_ERR_ARGUMENT 3008  /* missing output pointer or input bytes */
#define QZ_COMPRESS_ERR_FILE 3009      /* seek, stat, read or write of a descriptor failed */

/* Level 1 to 9 is used as given; any other value means the default, 6. */
QZ_EXPORT int QZCompressMemToMem(int level, const unsigned char *bytes, QZULong32 length,
                                 unsigned char **outBuffer, QZULong32 *outLength);
/* The expanded buffer carries one zero byte after its data (not counted). A
 * block that is not in the format gives 0 with no buffer and length 0. */
QZ_EXPORT int QZDecompressMemToMem(const unsigned char *bytes, QZULong32 length,
                                   unsigned char **outBuffer, QZULong32 *outLength);
/* Compresses the file from its current offset. */
QZ_EXPORT int QZCompressFileToMem(int level, int inputFd, unsigned char **outBuffer,
                                  QZULong32 *outLength);
/* Expands the whole file, from offset 0. */
QZ_EXPORT int QZDecompressFileToMem(int inputFd, unsigned char **outBuffer,
                                    QZULong32 *outLength);
/* Writes from offset 0 of the output file (without truncating it). */
QZ_EXPORT int QZCompressMemToFile(int level, const unsigned char *bytes, QZULong32 length,
                                  int outputFd);
/* Writes at the output file's current offset. */
QZ_EXPORT int QZDecompressMemToFile(const unsigned char *bytes, QZULong32 length, int outputFd);
QZ_EXPORT int QZCompressFileToFile(int level, int inputFd, int outputFd);
QZ_EXPORT int QZDecompressFileToFile(int inputFd, int outputFd);

/* ---- encryption provider interface ---- */

/* Per-session context; the provider may keep state in it. */
typedef struct EncryptionContext {
  uint64_t words[7];
} EncryptionContext;

/* Data keys of one direction of an encrypted connection. */
typedef struct DataKeyStruct {
  unsigned char *keyBytes; /* malloc'ed by the provider */
  QZULong32 keyLength;
  unsigned char macKey[8];
  int encAlgorithm;        /* data-encryption algorithm id */
} DataKeyStruct;

/* A public or private key. */
typedef struct EncryptionKeyStruct {
  int pkAlgorithm;         /* public-key algorithm id */
  unsigned char *keyBytes; /* malloc'ed */
  QZULong32 keyLength;
} EncryptionKeyStruct;

/* Algorithm and policy ids. */
#define QZ_ENC_PK_ALG_RSA 4
#define QZ_ENC_DATA_ALG_DES 1
#define QZ_ENC_POLICY_OPTIONAL 0
#define QZ_ENC_POLICY_REQUIRED 1
#define QZ_ENC_POLICY_DISABLED 2

/* Lengths fixed by the key exchange. */
#define QZ_ENC_RANDOM_SIZE 20
#define QZ_ENC_PREMASTER_SIZE 40

/* Error numbers shared by the providers. */
#define QZ_ENC_ERR_NO_MEMORY 300
#define QZ_ENC_ERR_BAD_BLOCK 9004
#define QZ_ENC_ERR_CRYPTO 9005
#define QZ_ENC_ERR_PK_ALG 9006
#define QZ_ENC_ERR_DATA_ALG 9007
#define QZ_ENC_ERR_MISSING_FUNCTION 9011
#define QZ_ENC_ERR_NOT_FIPS 9018
#define QZ_ENC_ERR_FIPS_CONFLICT 9019
#define QZ_ENC_ERR_POLICY 9020

/* Signatures of the 29 operations. Boolean answers are int (0 or not 0). */
typedef int (*QZEncInitEncryptionFn)(EncryptionContext *context);
typedef int (*QZEncEndEncryptionFn)(EncryptionContext *context);
typedef int (*QZEncGenPPKeyPairFn)(EncryptionContext *context, int pkAlgorithm,
                                   EncryptionKeyStruct *publicKey,
                                   EncryptionKeyStruct *privateKey);
typedef int (*QZEncGenRandomBytesFn)(EncryptionContext *context, QZULong32 count,
                                     unsigned char *buffer);
typedef int (*QZEncPublicKeyEncryptFn)(EncryptionContext *context,
                                       const EncryptionKeyStruct *publicKey,
                                       const unsigned char *bytes, QZULong32 length,
                                       unsigned char **outBytes, QZULong32 *outLength);
typedef int (*QZEncPublicKeyDecryptFn)(EncryptionContext *context,
                                       const EncryptionKeyStruct *privateKey,
                                       const unsigned char *bytes, QZULong32 length,
                                       unsigned char **outBytes, QZULong32 *outLength);
typedef int (*QZEncGenDataEncryptKeysFn)(EncryptionContext *context, int dataAlgorithm,
                                         const unsigned char *preMasterKey,
                                         const unsigned char *serverRandom,
                                         const unsigned char *clientRandom,
                                         DataKeyStruct *serverKeys, DataKeyStruct *clientKeys);
typedef int (*QZEncEncryptDataFn)(EncryptionContext *context, const DataKeyStruct *keys,
                                  const unsigned char *bytes, QZULong32 length,
                                  unsigned char **outBytes, QZULong32 *outLength);
typedef int (*QZEncDecryptDataFn)(EncryptionContext *context, const DataKeyStruct *keys,
                                  const unsigned char *bytes, QZULong32 length,
                                  unsigned char **outBytes, QZULong32 *outLength);
typedef int (*QZEncGetEncryptAlgDefaultsFn)(int *pkAlgorithm, int *dataAlgorithm);
typedef int (*QZEncIsPublicKeyAlgSupportedFn)(int pkAlgorithm);
typedef int (*QZEncIsDataEncryptAlgSupportedFn)(int dataAlgorithm);
typedef int (*QZEncFipsRequiredFn)(void);
typedef int (*QZEncSelfTestFailedFn)(void);
typedef int (*QZEncLastEncryptionErrorFn)(void);
typedef int (*QZEncEnableFipsModeFn)(void);
typedef int (*QZEncValidModeFn)(int mode);
typedef const char *(*QZEncGetEncryptConfigFn)(int option);
typedef int (*QZEncGetEncryptConfigValueFn)(int option, int flags, int value);
typedef int (*QZEncGetEncryptConfigIntFn)(int option);
typedef int (*QZEncSetEncryptConfigIntFn)(int option, int secondaryOption, int value);
typedef int (*QZEncSetFipsConfigFn)(int *dataAlgorithm);
typedef int (*QZEncSetEncryptLevelFn)(int level, int *outLevel);
typedef int (*QZEncSetDefaultPublicKeyFn)(void);
typedef int (*QZEncSetDefaultSecurityPolicyFn)(void);
typedef int (*QZEncCheckEncryptionPolicyFn)(int policy, int dataAlgorithm, int pkAlgorithm);
typedef int (*QZEncSecurityPolicyIsValidFn)(int policy);
typedef int (*QZEncInitializeSecurityFn)(int mode, int dataAlgorithm, int firstExtra,
                                         int pkAlgorithm, int secondExtra, int policy);
typedef int (*QZEncIsNewDataEncryptAlgSupportedFn)(int dataAlgorithm);

/* Dispatchers. Optional operations that are not bound answer a neutral
 * value: FipsRequired, SelfTestFailed, EnableFipsMode, IsNewDataEncryptAlg-
 * Supported 0; ValidMode 1; LastEncryptionError -1; GetEncryptConfig
 * "not available"; every other one 0. Boolean answers are 0 or 1. */
QZ_EXPORT int DYN_InitEncryption(EncryptionContext *context);
QZ_EXPORT int DYN_EndEncryption(EncryptionContext *context);
QZ_EXPORT int DYN_GenPPKeyPair(EncryptionContext *context, int pkAlgorithm,
                               EncryptionKeyStruct *publicKey, EncryptionKeyStruct *privateKey);
QZ_EXPORT int DYN_GenRandomBytes(EncryptionContext *context, QZULong32 count,
                                 unsigned char *buffer);
QZ_EXPORT int DYN_PublicKeyEncrypt(EncryptionContext *context, const EncryptionKeyStruct *publicKey,
                                   const unsigned char *bytes, QZULong32 length,
                                   unsigned char **outBytes, QZULong32 *outLength);
QZ_EXPORT int DYN_PublicKeyDecrypt(EncryptionContext *context,
                                   const EncryptionKeyStruct *privateKey,
                                   const unsigned char *bytes, QZULong32 length,
                                   unsigned char **outBytes, QZULong32 *outLength);
QZ_EXPORT int DYN_GenDataEncryptKeys(EncryptionContext *context, int dataAlgorithm,
                                     const unsigned char *preMasterKey,
                                     const unsigned char *serverRandom,
                                     const unsigned char *clientRandom,
                                     DataKeyStruct *serverKeys, DataKeyStruct *clientKeys);
QZ_EXPORT int DYN_EncryptData(EncryptionContext *context, const DataKeyStruct *keys,
                              const unsigned char *bytes, QZULong32 length,
                              unsigned char **outBytes, QZULong32 *outLength);
QZ_EXPORT int DYN_DecryptData(EncryptionContext *context, const DataKeyStruct *keys,
                              const unsigned char *bytes, QZULong32 length,
                              unsigned char **outBytes, QZULong32 *outLength);
QZ_EXPORT int DYN_GetEncryptAlgDefaults(int *pkAlgorithm, int *dataAlgorithm);
QZ_EXPORT int DYN_IsPublicKeyAlgSupported(int pkAlgorithm);
QZ_EXPORT int DYN_IsDataEncryptAlgSupported(int dataAlgorithm);
QZ_EXPORT int DYN_FipsRequired(void);
QZ_EXPORT int DYN_SelfTestFailed(void);
QZ_EXPORT int DYN_LastEncryptionError(void);
QZ_EXPORT int DYN_EnableFipsMode(void);
QZ_EXPORT int DYN_ValidMode(int mode);
QZ_EXPORT const char *DYN_GetEncryptConfig(int option);
QZ_EXPORT int DYN_GetEncryptConfigValue(int option, int flags, int value);
QZ_EXPORT int DYN_GetEncryptConfigInt(int option);
QZ_EXPORT int DYN_SetEncryptConfigInt(int option, int secondaryOption, int value);
QZ_EXPORT int DYN_SetFipsConfig(int *dataAlgorithm);
QZ_EXPORT int DYN_SetEncryptLevel(int level, int *outLevel);
QZ_EXPORT int DYN_SetDefaultPublicKey(void);
QZ_EXPORT int DYN_SetDefaultSecurityPolicy(void);
QZ_EXPORT int DYN_CheckEncryptionPolicy(int policy, int dataAlgorithm, int pkAlgorithm);
QZ_EXPORT int DYN_SecurityPolicyIsValid(int policy);
QZ_EXPORT int DYN_InitializeSecurity(int mode, int dataAlgorithm, int firstExtra, int pkAlgorithm,
                                     int secondExtra, int policy);
QZ_EXPORT int DYN_IsNewDataEncryptAlgSupported(int dataAlgorithm);

QZ_END_DECLS

#endif /* QZAPI_CRYPTO_H */
