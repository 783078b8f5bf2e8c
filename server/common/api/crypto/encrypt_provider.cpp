/*
 * Binding of the encryption provider interface and its DYN_* dispatchers.
 *
 * The table is bound once per process and then only read. Once either
 * provider is bound the choice stays for the process: sessions that already
 * hold keys of one provider never find their calls routed to another.
 */
#include "crypto/encrypt_provider.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "crypto/builtin_config.h"
#include "crypto/builtin_provider.h"

std::atomic<unsigned char> loadedEncryptionLibrary{0};
pthread_mutex_t gLoadEncryptLibCriticalSection = PTHREAD_MUTEX_INITIALIZER;

namespace {

EncryptionProvider gProvider;
/* True once the built-in provider is bound. */
std::atomic<bool> gStaticBound{false};
void *gLibraryHandle = nullptr;
std::string gLibraryName = QZ_ENCRYPT_LIBRARY_NAME;

struct OperationName {
  const char *name;
  size_t offset;
};

#define QZ_OP(name) {#name, offsetof(EncryptionProvider, name)}
const OperationName kOperations[kEncryptOperations] = {
    QZ_OP(InitEncryption),        QZ_OP(EndEncryption),
    QZ_OP(GenPPKeyPair),          QZ_OP(GenRandomBytes),
    QZ_OP(PublicKeyEncrypt),      QZ_OP(PublicKeyDecrypt),
    QZ_OP(GenDataEncryptKeys),    QZ_OP(EncryptData),
    QZ_OP(DecryptData),           QZ_OP(GetEncryptAlgDefaults),
    QZ_OP(IsPublicKeyAlgSupported), QZ_OP(IsDataEncryptAlgSupported),
    QZ_OP(FipsRequired),          QZ_OP(SelfTestFailed),
    QZ_OP(LastEncryptionError),   QZ_OP(EnableFipsMode),
    QZ_OP(ValidMode),             QZ_OP(GetEncryptConfig),
    QZ_OP(GetEncryptConfigValue), QZ_OP(GetEncryptConfigInt),
    QZ_OP(SetEncryptConfigInt),   QZ_OP(SetFipsConfig),
    QZ_OP(SetEncryptLevel),       QZ_OP(SetDefaultPublicKey),
    QZ_OP(SetDefaultSecurityPolicy), QZ_OP(CheckEncryptionPolicy),
    QZ_OP(SecurityPolicyIsValid), QZ_OP(InitializeSecurity),
    QZ_OP(IsNewDataEncryptAlgSupported),
};
#undef QZ_OP

void StoreSlot(EncryptionProvider *table, size_t offset, void *address) {
  static_assert(sizeof(void *) == sizeof(QZEncInitEncryptionFn), "function and data pointers differ");
  std::memcpy(reinterpret_cast<unsigned char *>(table) + offset, &address, sizeof address);
}

}  // namespace

void *SharedLibraryOpen(const char *fileName) {
  if (fileName == nullptr) return nullptr;
  return dlopen(fileName, RTLD_LAZY | RTLD_GLOBAL);
}

void *SharedLibraryOpenWithBindFirst(const char *fileName) { return SharedLibraryOpen(fileName); }

void *SharedLibraryOpenWithoutBindFirst(const char *fileName) { return SharedLibraryOpen(fileName); }

void SharedLibraryClose(void *handle) {
  if (handle != nullptr) dlclose(handle);
}

void *SharedLibraryGetFunction(void *handle, const char *name) {
  if (handle == nullptr || name == nullptr) return nullptr;
  return dlsym(handle, name);
}

int LoadEncryptionSharedLibrary() {
  if (loadedEncryptionLibrary.load() == 1 || gStaticBound.load()) return 0;
  CryptoLockGuard guard(&gLoadEncryptLibCriticalSection);
  if (loadedEncryptionLibrary.load() == 1 || gStaticBound.load()) return 0;
  void *handle = SharedLibraryOpen(gLibraryName.c_str());
  if (handle == nullptr) {
    loadedEncryptionLibrary.store(0);
    return 0;
  }
  EncryptionProvider table;
  std::memset(&table, 0, sizeof table);
  for (int i = 0; i < kRequiredEncryptOperations; ++i) {
    void *address = SharedLibraryGetFunction(handle, kOperations[i].name);
    if (address == nullptr) {
      loadedEncryptionLibrary.store(0);
      SharedLibraryClose(handle);
      return QZ_ENC_ERR_MISSING_FUNCTION;
    }
    StoreSlot(&table, kOperations[i].offset, address);
  }
  for (int i = kRequiredEncryptOperations; i < kEncryptOperations; ++i) {
    StoreSlot(&table, kOperations[i].offset, SharedLibraryGetFunction(handle, kOperations[i].name));
  }
  gProvider = table;
  gLibraryHandle = handle;
  loadedEncryptionLibrary.store(1);
  return 0;
}

void LoadEncryptionStaticFunctions() {
  if (loadedEncryptionLibrary.load() == 1 || gStaticBound.load()) return;
  CryptoLockGuard guard(&gLoadEncryptLibCriticalSection);
  if (loadedEncryptionLibrary.load() == 1 || gStaticBound.load()) return;
  EncryptionProvider table;
  std::memset(&table, 0, sizeof table);
  table.InitEncryption = STAT_InitEncryption;
  table.EndEncryption = STAT_EndEncryption;
  table.GenPPKeyPair = STAT_GenPPKeyPair;
  table.GenRandomBytes = STAT_GenRandomBytes;
  table.PublicKeyEncrypt = STAT_PublicKeyEncrypt;
  table.PublicKeyDecrypt = STAT_PublicKeyDecrypt;
  table.GenDataEncryptKeys = STAT_GenDataEncryptKeys;
  table.EncryptData = STAT_EncryptData;
  table.DecryptData = STAT_DecryptData;
  table.GetEncryptAlgDefaults = STAT_GetEncryptAlgDefaults;
  table.IsPublicKeyAlgSupported = STAT_IsPublicKeyAlgSupported;
  table.IsDataEncryptAlgSupported = STAT_IsDataEncryptAlgSupported;
  /* FipsRequired, SelfTestFailed, EnableFipsMode and ValidMode stay unbound. */
  table.LastEncryptionError = STAT_LastEncryptionError;
  table.GetEncryptConfig = STAT_GetEncryptConfig;
  table.GetEncryptConfigValue = STAT_GetEncryptConfigValue;
  table.GetEncryptConfigInt = STAT_GetEncryptConfigInt;
  table.SetEncryptConfigInt = STAT_SetEncryptConfigInt;
  table.SetFipsConfig = STAT_SetFipsConfig;
  table.SetEncryptLevel = STAT_SetEncryptLevel;
  table.SetDefaultPublicKey = STAT_SetDefaultPublicKey;
  table.SetDefaultSecurityPolicy = STAT_SetDefaultSecurityPolicy;
  table.CheckEncryptionPolicy = STAT_CheckEncryptionPolicy;
  table.SecurityPolicyIsValid = STAT_SecurityPolicyIsValid;
  table.InitializeSecurity = STAT_InitializeSecurity;
  table.IsNewDataEncryptAlgSupported = STAT_IsNewDataEncryptAlgSupported;
  gProvider = table;
  loadedEncryptionLibrary.store(0);
  gStaticBound.store(true);
}

namespace qz::crypto {

EncryptionProvider CurrentEncryptionProvider() {
  CryptoLockGuard guard(&gLoadEncryptLibCriticalSection);
  return gProvider;
}

void SetEncryptionLibraryName(const char *fileName) {
  CryptoLockGuard guard(&gLoadEncryptLibCriticalSection);
  gLibraryName = fileName != nullptr ? fileName : QZ_ENCRYPT_LIBRARY_NAME;
}

void ResetEncryptionProvider() {
  CryptoLockGuard guard(&gLoadEncryptLibCriticalSection);
  std::memset(&gProvider, 0, sizeof gProvider);
  SharedLibraryClose(gLibraryHandle);
  gLibraryHandle = nullptr;
  loadedEncryptionLibrary.store(0);
  gStaticBound.store(false);
}

}  // namespace qz::crypto

/* ---- dispatchers ---- */

/* Required operations are called without looking, as the calling order
 * guarantees a binding; an unbound table still must not crash the caller, so
 * a missing required operation answers 9005. */
#define QZ_CALL_REQUIRED(op, ...) \
  (gProvider.op != nullptr ? gProvider.op(__VA_ARGS__) : QZ_ENC_ERR_CRYPTO)

namespace {

/* An optional yes/no operation: 1 only when the provider has it and it
 * answers yes, else 0. */
template <class Operation, class... Args>
int OptionalYes(Operation operation, Args... args) {
  return operation != nullptr && operation(args...) != 0 ? 1 : 0;
}

}  // namespace

extern "C" {

QZ_EXPORT int DYN_InitEncryption(EncryptionContext *context) {
  return gProvider.InitEncryption != nullptr ? gProvider.InitEncryption(context) : 0;
}

QZ_EXPORT int DYN_EndEncryption(EncryptionContext *context) {
  return gProvider.EndEncryption != nullptr ? gProvider.EndEncryption(context) : 0;
}

QZ_EXPORT int DYN_GenPPKeyPair(EncryptionContext *context, int pkAlgorithm,
                               EncryptionKeyStruct *publicKey, EncryptionKeyStruct *privateKey) {
  return QZ_CALL_REQUIRED(GenPPKeyPair, context, pkAlgorithm, publicKey, privateKey);
}

QZ_EXPORT int DYN_GenRandomBytes(EncryptionContext *context, QZULong32 count, unsigned char *buffer) {
  return QZ_CALL_REQUIRED(GenRandomBytes, context, count, buffer);
}

QZ_EXPORT int DYN_PublicKeyEncrypt(EncryptionContext *context, const EncryptionKeyStruct *publicKey,
                                   const unsigned char *bytes, QZULong32 length,
                                   unsigned char **outBytes, QZULong32 *outLength) {
  return QZ_CALL_REQUIRED(PublicKeyEncrypt, context, publicKey, bytes, length, outBytes, outLength);
}

QZ_EXPORT int DYN_PublicKeyDecrypt(EncryptionContext *context,
                                   const EncryptionKeyStruct *privateKey,
                                   const unsigned char *bytes, QZULong32 length,
                                   unsigned char **outBytes, QZULong32 *outLength) {
  return QZ_CALL_REQUIRED(PublicKeyDecrypt, context, privateKey, bytes, length, outBytes, outLength);
}

QZ_EXPORT int DYN_GenDataEncryptKeys(EncryptionContext *context, int dataAlgorithm,
                                     const unsigned char *preMasterKey,
                                     const unsigned char *serverRandom,
                                     const unsigned char *clientRandom, DataKeyStruct *serverKeys,
                                     DataKeyStruct *clientKeys) {
  return QZ_CALL_REQUIRED(GenDataEncryptKeys, context, dataAlgorithm, preMasterKey, serverRandom,
                          clientRandom, serverKeys, clientKeys);
}

QZ_EXPORT int DYN_EncryptData(EncryptionContext *context, const DataKeyStruct *keys,
                              const unsigned char *bytes, QZULong32 length,
                              unsigned char **outBytes, QZULong32 *outLength) {
  return QZ_CALL_REQUIRED(EncryptData, context, keys, bytes, length, outBytes, outLength);
}

QZ_EXPORT int DYN_DecryptData(EncryptionContext *context, const DataKeyStruct *keys,
                              const unsigned char *bytes, QZULong32 length,
                              unsigned char **outBytes, QZULong32 *outLength) {
  return QZ_CALL_REQUIRED(DecryptData, context, keys, bytes, length, outBytes, outLength);
}

QZ_EXPORT int DYN_GetEncryptAlgDefaults(int *pkAlgorithm, int *dataAlgorithm) {
  return QZ_CALL_REQUIRED(GetEncryptAlgDefaults, pkAlgorithm, dataAlgorithm);
}

QZ_EXPORT int DYN_IsPublicKeyAlgSupported(int pkAlgorithm) {
  return OptionalYes(gProvider.IsPublicKeyAlgSupported, pkAlgorithm);
}

QZ_EXPORT int DYN_IsDataEncryptAlgSupported(int dataAlgorithm) {
  return OptionalYes(gProvider.IsDataEncryptAlgSupported, dataAlgorithm);
}

QZ_EXPORT int DYN_FipsRequired(void) {
  return OptionalYes(gProvider.FipsRequired);
}

QZ_EXPORT int DYN_SelfTestFailed(void) {
  return OptionalYes(gProvider.SelfTestFailed);
}

QZ_EXPORT int DYN_LastEncryptionError(void) {
  return gProvider.LastEncryptionError != nullptr ? gProvider.LastEncryptionError() : -1;
}

QZ_EXPORT int DYN_EnableFipsMode(void) {
  return OptionalYes(gProvider.EnableFipsMode);
}

QZ_EXPORT int DYN_ValidMode(int mode) {
  return gProvider.ValidMode == nullptr || gProvider.ValidMode(mode) != 0 ? 1 : 0;
}

QZ_EXPORT const char *DYN_GetEncryptConfig(int option) {
  return gProvider.GetEncryptConfig != nullptr ? gProvider.GetEncryptConfig(option) : "not available";
}

QZ_EXPORT int DYN_GetEncryptConfigValue(int option, int flags, int value) {
  return gProvider.GetEncryptConfigValue != nullptr ? gProvider.GetEncryptConfigValue(option, flags, value) : 0;
}

QZ_EXPORT int DYN_GetEncryptConfigInt(int option) {
  return gProvider.GetEncryptConfigInt != nullptr ? gProvider.GetEncryptConfigInt(option) : 0;
}

QZ_EXPORT int DYN_SetEncryptConfigInt(int option, int secondaryOption, int value) {
  return gProvider.SetEncryptConfigInt != nullptr
             ? gProvider.SetEncryptConfigInt(option, secondaryOption, value)
             : 0;
}

QZ_EXPORT int DYN_SetFipsConfig(int *dataAlgorithm) {
  return gProvider.SetFipsConfig != nullptr ? gProvider.SetFipsConfig(dataAlgorithm) : 0;
}

QZ_EXPORT int DYN_SetEncryptLevel(int level, int *outLevel) {
  return gProvider.SetEncryptLevel != nullptr ? gProvider.SetEncryptLevel(level, outLevel) : 0;
}

QZ_EXPORT int DYN_SetDefaultPublicKey(void) {
  return gProvider.SetDefaultPublicKey != nullptr ? gProvider.SetDefaultPublicKey() : 0;
}

QZ_EXPORT int DYN_SetDefaultSecurityPolicy(void) {
  return gProvider.SetDefaultSecurityPolicy != nullptr ? gProvider.SetDefaultSecurityPolicy() : 0;
}

QZ_EXPORT int DYN_CheckEncryptionPolicy(int policy, int dataAlgorithm, int pkAlgorithm) {
  return gProvider.CheckEncryptionPolicy != nullptr
             ? gProvider.CheckEncryptionPolicy(policy, dataAlgorithm, pkAlgorithm)
             : 0;
}

QZ_EXPORT int DYN_SecurityPolicyIsValid(int policy) {
  return gProvider.SecurityPolicyIsValid != nullptr ? gProvider.SecurityPolicyIsValid(policy) : 0;
}

QZ_EXPORT int DYN_InitializeSecurity(int mode, int dataAlgorithm, int firstExtra, int pkAlgorithm,
                                     int secondExtra, int policy) {
  return gProvider.InitializeSecurity != nullptr
             ? gProvider.InitializeSecurity(mode, dataAlgorithm, firstExtra, pkAlgorithm,
                                            secondExtra, policy)
             : 0;
}

QZ_EXPORT int DYN_IsNewDataEncryptAlgSupported(int dataAlgorithm) {
  return OptionalYes(gProvider.IsNewDataEncryptAlgSupported, dataAlgorithm);
}

}  // extern "C"
