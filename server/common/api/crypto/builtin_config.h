/*
 * Encryption configuration of the built-in provider: the active settings
 * (applied when the client learns the server's security settings) and the
 * pending settings a program reads and changes, the names of algorithms,
 * policies and levels, and the check of a policy against the algorithms.
 */
#ifndef QZ_CRYPTO_BUILTIN_CONFIG_H
#define QZ_CRYPTO_BUILTIN_CONFIG_H

/* One configuration record: seven 32-bit integers in this order. */
struct EncryptionConfig {
  int fips;          /* 1 when a FIPS data algorithm is in force (policy not disabled) */
  int dataAlgorithm;
  int firstExtra;
  int pkAlgorithm;
  int secondExtra;
  int policy;        /* 0 optional, 1 required, 2 disabled, -1 not set */
  int set;           /* 1 once InitializeSecurity succeeded */
};

int STAT_InitializeSecurity(int mode, int dataAlgorithm, int firstExtra, int pkAlgorithm,
                            int secondExtra, int policy);
int STAT_CheckEncryptionPolicy(int policy, int dataAlgorithm, int pkAlgorithm);
int STAT_SecurityPolicyIsValid(int policy);
const char *STAT_GetEncryptConfig(int option);
int STAT_GetEncryptConfigInt(int option);
int STAT_SetEncryptConfigInt(int option, int secondaryOption, int value);
int STAT_GetEncryptConfigValue(int option, int flags, int value);
int STAT_SetFipsConfig(int *dataAlgorithm);
int STAT_SetEncryptLevel(int level, int *outLevel);
int STAT_SetDefaultPublicKey();
int STAT_SetDefaultSecurityPolicy();

/* The provider's own level (1, "Standard") and the levels it supports. */
int EncryptionLevel();
int LibraryEncryptionLevel();
int EncryptionLevelSupported(int level);

/* Provider functions outside the built-in binding (the FIPS variants). They
 * stay internal to the library, so that they never stand in for same-named
 * functions of an external provider library. */
int FipsRequired();
int SelfTestFailed();
int EnableFipsMode();
int ValidMode(int mode);
int FIPSSelfTest();
void SetFipsStatus(int dataAlgorithm, int mode, int policy);
int CheckEncryptionLibrary(int level);
void *EncSharedLibraryOpen();
void *EncSharedLibraryGetFunction();
void EncSharedLibraryClose();

namespace qz::crypto {

/* Level of a data algorithm: 1 DES; 2 for 2, 6, 8; 3 for 3, 7, 9; else 0. */
int DataAlgorithmLevel(int dataAlgorithm);

/* Copies of the two records, and a reset to the start values (tests). */
EncryptionConfig GetActiveEncryptionConfig();
EncryptionConfig GetPendingEncryptionConfig();
void ResetEncryptionConfig();

}  // namespace qz::crypto

#endif
