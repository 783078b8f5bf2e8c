/*
 * Binding of the encryption provider interface.
 *
 * Once per process the 29 operations are bound either to an external
 * provider library (loaded by file name; all twelve required operations must
 * be exported, the seventeen optional ones may be missing) or to the built-in
 * provider. The DYN_* dispatchers (qzapi_crypto.h) call what is bound. Also
 * the dynamic-loader wrappers that the client library shares.
 */
#ifndef QZ_CRYPTO_ENCRYPT_PROVIDER_H
#define QZ_CRYPTO_ENCRYPT_PROVIDER_H

#include <atomic>

#include "crypto/crypto_lock.h"
#include "qzapi_crypto.h"

/* File name of the external provider library. */
#if defined(__i386__)
#define QZ_ENCRYPT_LIBRARY_NAME "libqzencrypt.so"
#else
#define QZ_ENCRYPT_LIBRARY_NAME "libqzencrypt_lx64.so"
#endif

/* The table of operations, in binding order (1-12 required, 13-29 optional). */
struct EncryptionProvider {
  QZEncInitEncryptionFn InitEncryption;
  QZEncEndEncryptionFn EndEncryption;
  QZEncGenPPKeyPairFn GenPPKeyPair;
  QZEncGenRandomBytesFn GenRandomBytes;
  QZEncPublicKeyEncryptFn PublicKeyEncrypt;
  QZEncPublicKeyDecryptFn PublicKeyDecrypt;
  QZEncGenDataEncryptKeysFn GenDataEncryptKeys;
  QZEncEncryptDataFn EncryptData;
  QZEncDecryptDataFn DecryptData;
  QZEncGetEncryptAlgDefaultsFn GetEncryptAlgDefaults;
  QZEncIsPublicKeyAlgSupportedFn IsPublicKeyAlgSupported;
  QZEncIsDataEncryptAlgSupportedFn IsDataEncryptAlgSupported;
  QZEncFipsRequiredFn FipsRequired;
  QZEncSelfTestFailedFn SelfTestFailed;
  QZEncLastEncryptionErrorFn LastEncryptionError;
  QZEncEnableFipsModeFn EnableFipsMode;
  QZEncValidModeFn ValidMode;
  QZEncGetEncryptConfigFn GetEncryptConfig;
  QZEncGetEncryptConfigValueFn GetEncryptConfigValue;
  QZEncGetEncryptConfigIntFn GetEncryptConfigInt;
  QZEncSetEncryptConfigIntFn SetEncryptConfigInt;
  QZEncSetFipsConfigFn SetFipsConfig;
  QZEncSetEncryptLevelFn SetEncryptLevel;
  QZEncSetDefaultPublicKeyFn SetDefaultPublicKey;
  QZEncSetDefaultSecurityPolicyFn SetDefaultSecurityPolicy;
  QZEncCheckEncryptionPolicyFn CheckEncryptionPolicy;
  QZEncSecurityPolicyIsValidFn SecurityPolicyIsValid;
  QZEncInitializeSecurityFn InitializeSecurity;
  QZEncIsNewDataEncryptAlgSupportedFn IsNewDataEncryptAlgSupported;
};

constexpr int kRequiredEncryptOperations = 12;
constexpr int kEncryptOperations = 29;

/* 1 once the external library is bound. */
extern std::atomic<unsigned char> loadedEncryptionLibrary;
/* The lock under which binding happens. */
extern pthread_mutex_t gLoadEncryptLibCriticalSection;

/* 0 (bound, or no library present) or 9011 (a required operation missing). */
int LoadEncryptionSharedLibrary();
/* Binds the built-in provider unless the external library is bound. */
void LoadEncryptionStaticFunctions();

namespace qz::crypto {

/* The table as bound now (copy). */
EncryptionProvider CurrentEncryptionProvider();
/* Name or path looked for by LoadEncryptionSharedLibrary (tests point it at a
 * library of their own); null restores the default. */
void SetEncryptionLibraryName(const char *fileName);
/* Unbinds everything and closes an external library (tests). */
void ResetEncryptionProvider();

}  // namespace qz::crypto

void *SharedLibraryOpen(const char *fileName);
void *SharedLibraryOpenWithBindFirst(const char *fileName);
void *SharedLibraryOpenWithoutBindFirst(const char *fileName);
void SharedLibraryClose(void *handle);
void *SharedLibraryGetFunction(void *handle, const char *name);

#endif
