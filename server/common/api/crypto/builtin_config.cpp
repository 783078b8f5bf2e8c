/*
 * Encryption configuration and policy of the built-in provider: two
 * process-wide records (active and pending), their getters and setters, and
 * the FIPS and policy checks. Name lookups answer "Invalid" for ids outside
 * their tables.
 */
#include "crypto/builtin_config.h"

#include <cstddef>

#include "crypto/builtin_provider.h"
#include "crypto/crypto_lock.h"
#include "crypto/crypto_trace.h"

using qz::crypto::DataAlgorithmLevel;
using qz::crypto::SetLastEncryptError;

namespace {

// Policy -1 marks "not set": the text getter answers option 7 with a blank for it, and
// STAT_SetDefaultSecurityPolicy turns it into 1. With set at 0, the first STAT_InitializeSecurity
// skips its conflict checks.
const EncryptionConfig kStartConfig = {0, 0, 0, 0, 0, -1, 0};

// Guards both records. The functions called while it is held (NameOf, DataAlgorithmLevel,
// EncryptionLevel) take no lock themselves.
pthread_mutex_t gConfigLock = PTHREAD_MUTEX_INITIALIZER;
EncryptionConfig gActive = kStartConfig;
EncryptionConfig gPending = kStartConfig;
/* Level of the library build; stays 0. */
int libraryEncryptionLevel = 0;

// The position in a table is the id, so the order is fixed: data algorithm 1 is "DES", 6 is "AES
// (128)" and 8 its FIPS form.
const char *const kDataAlgorithmNames[] = {
    "Disabled",  "DES",       "RC4 (128)",      "RC4 (2048)",     "RC4 (64)",
    "RC4 (56)",  "AES (128)", "AES (256)",      "FIPS AES (128)", "FIPS AES (256)"};
const char *const kPolicyNames[] = {"Optional", "Required", "Disabled"};
const char *const kPkAlgorithmNames[] = {"Disabled",         "Obsolete ECC 163", "Obsolete ECC 239",
                                         "Obsolete ECC 571", "RSA 512-bit",      "RSA 1024-bit",
                                         "RSA 2048-bit"};
/* Indexed by level 0 to 3 and also by data algorithm 0 to 9. */
const char *const kLevelNames[] = {"Disabled", "Standard", "Performance", "Premium",     "Invalid",
                                   "Invalid",  "Performance", "Premium",  "Performance", "Premium"};

// The bound comes from the table's own size, so adding a name needs no other change. The result is
// a string literal and stays valid after the caller releases the lock.
template <size_t N>
const char *NameOf(const char *const (&table)[N], int id) {
  return id >= 0 && static_cast<size_t>(id) < N ? table[id] : "Invalid";
}

bool IsFipsAlgorithm(int dataAlgorithm) { return dataAlgorithm == 8 || dataAlgorithm == 9; }

}  // namespace

namespace qz::crypto {

int DataAlgorithmLevel(int dataAlgorithm) {
  switch (dataAlgorithm) {
    case 1: return 1;
    case 2: case 6: case 8: return 2;
    case 3: case 7: case 9: return 3;
    default: return 0;
  }
}

}  // namespace qz::crypto

// The defaults below branch on this value. At 1, the level 2 and 3 branches of the pending-record
// setters are not taken.
int EncryptionLevel() { return 1; }
int LibraryEncryptionLevel() { return 1; }
int EncryptionLevelSupported(int level) { return level < 2 ? 1 : 0; }

// Checks the new settings against the active ones, then replaces both records under one lock, so
// no reader sees one updated without the other. A refused call leaves both as they were.
int STAT_InitializeSecurity(int mode, int dataAlgorithm, int firstExtra, int pkAlgorithm,
                            int secondExtra, int policy) {
  STAT_CryptoLog(kTraceEntry, "InitializeSecurity\n");
  // Policy 2 switches encryption off, so algorithm 8 counts as FIPS under policy 0 or 1 but not
  // under 2.
  const int fips = (policy != 2 && IsFipsAlgorithm(dataAlgorithm)) ? 1 : 0;
  int rc = 0;
  {
    CryptoLockGuard guard(&gConfigLock);
    if (gActive.set) {
      // An active FIPS configuration gives way only to another FIPS one with policy 1: from 8, a
      // change to 9 with policy 1 passes, while 9 with policy 0 is a conflict. A non-FIPS
      // configuration may be replaced only by a non-FIPS one.
      if (gActive.fips && !(fips && policy == 1)) {
        rc = QZ_ENC_ERR_FIPS_CONFLICT;
      } else if (!gActive.fips && fips) {
        rc = QZ_ENC_ERR_NOT_FIPS;
      }
    }
    if (rc == 0) {
      gActive = {fips, dataAlgorithm, firstExtra, pkAlgorithm, secondExtra, policy, 1};
      // Pending edits made earlier through STAT_SetEncryptConfigInt are discarded here.
      gPending = gActive;
    }
  }
  if (rc != 0) {
    SetLastEncryptError(rc);
    return rc;
  }
  SetFipsStatus(dataAlgorithm, mode, policy);
  return 0;
}

// Judges its arguments alone, without the records or the last error. Algorithm 1 passes under any
// policy; algorithm 8 fails under policy 0, fails under policy 1 when paired with RSA, and passes
// under policy 2.
int STAT_CheckEncryptionPolicy(int policy, int dataAlgorithm, int pkAlgorithm) {
  STAT_CryptoLog(kTraceEntry, "CheckEncryptionPolicy\n");
  if (!IsFipsAlgorithm(dataAlgorithm)) return 0;
  if (policy == 0) return QZ_ENC_ERR_POLICY;
  if (policy == 1 && pkAlgorithm == QZ_ENC_PK_ALG_RSA) return QZ_ENC_ERR_PK_ALG;
  return 0;
}

int STAT_SecurityPolicyIsValid(int) {
  STAT_CryptoLog(kTraceEntry, "SecurityPolicyIsValid\n");
  return 0;
}

const char *STAT_GetEncryptConfig(int option) {
  STAT_CryptoLog(kTraceEntry, "GetEncryptConfig\n");
  CryptoLockGuard guard(&gConfigLock);
  switch (option) {
    case 1: case 2: case 3:
      return "Disabled";
    case 4: case 5:
      // Policy 2 hides the stored algorithm without erasing it: a record holding 6 reads
      // "Disabled" until the policy changes.
      return gActive.policy == 2 ? "Disabled" : NameOf(kDataAlgorithmNames, gActive.dataAlgorithm);
    case 7:
      // -1 is caught first because NameOf would answer "Invalid" for it.
      return gActive.policy == -1 ? " " : NameOf(kPolicyNames, gActive.policy);
    case 9:
      return gActive.policy == 2 ? "Disabled" : NameOf(kPkAlgorithmNames, gActive.pkAlgorithm);
    case 12: case 13:
      return gPending.policy == 2 ? "Disabled" : NameOf(kDataAlgorithmNames, gPending.dataAlgorithm);
    case 16:
      return gPending.policy == 2 ? "Disabled" : NameOf(kPkAlgorithmNames, gPending.pkAlgorithm);
    case 18:
      // Here the table is indexed by algorithm, not level: 1 gives "Standard", 6 "Performance" and
      // 7 "Premium".
      return NameOf(kLevelNames, gActive.dataAlgorithm);
    case 19:
      return NameOf(kLevelNames, EncryptionLevel());
    default:
      return "Invalid Option";
  }
}

int STAT_GetEncryptConfigInt(int option) {
  STAT_CryptoLog(kTraceEntry, "GetEncryptConfigInt\n");
  CryptoLockGuard guard(&gConfigLock);
  switch (option) {
    case 4: return gActive.policy == 2 ? 0 : DataAlgorithmLevel(gActive.dataAlgorithm);
    case 7: return gActive.policy;
    case 8: return gActive.firstExtra;
    case 9: return gActive.pkAlgorithm;
    case 10: return gActive.secondExtra;
    case 12: return gPending.policy == 2 ? 0 : DataAlgorithmLevel(gPending.dataAlgorithm);
    // Folds the FIPS ids onto plain AES, 8 to 6 and 9 to 7. Option 20 maps the same field the
    // other way, so a stored 6 reads as 6 here and as 8 there.
    case 13: {
      if (gPending.policy == 2) return 0;
      int a = gPending.dataAlgorithm;
      return a == 8 ? 6 : a == 9 ? 7 : a;
    }
    case 14: return gPending.policy;
    case 15: return gPending.firstExtra;
    case 16: return gPending.policy == 2 ? 0 : gPending.pkAlgorithm;
    case 17: return gPending.secondExtra;
    case 19: return EncryptionLevel();
    case 20: {
      if (gPending.policy == 2) return 0;
      int a = gPending.dataAlgorithm;
      return a == 6 ? 8 : a == 7 ? 9 : a;
    }
    default: return 0;
  }
}

// Changes the pending record only; the active one keeps its values. Numbers are stored without a
// range check, and an unknown option is ignored with the same 0 result.
int STAT_SetEncryptConfigInt(int option, int, int value) {
  STAT_CryptoLog(kTraceEntry, "SetEncryptConfigInt\n");
  CryptoLockGuard guard(&gConfigLock);
  switch (option) {
    case 11: gPending.fips = value; break;
    case 13: case 20: gPending.dataAlgorithm = value; break;
    case 14: gPending.policy = value; break;
    case 15: gPending.firstExtra = value; break;
    case 16: gPending.pkAlgorithm = value; break;
    case 17: gPending.secondExtra = value; break;
    default: break;
  }
  return 0;
}

// Computed from the arguments, so no lock is taken. Bit 0 of flags forces option 1 to 1 and bit 1
// does so for option 6; with flags 0, value 8 gives 1 for option 1 but 0 for option 6.
int STAT_GetEncryptConfigValue(int option, int flags, int value) {
  STAT_CryptoLog(kTraceEntry, "GetEncryptConfigValue\n");
  switch (option) {
    case 1: return ((flags & 1) != 0 || (value >= 6 && value <= 9)) ? 1 : 0;
    case 2: return IsFipsAlgorithm(value) ? 1 : 0;
    case 4: return value;
    case 6: return ((flags & 2) != 0 || value == 6 || value == 7) ? 1 : 0;
    default: return 0;
  }
}

// Brings the pending data algorithm into line with the pending fips flag and reports the result; a
// null pointer just skips the report.
int STAT_SetFipsConfig(int *dataAlgorithm) {
  STAT_CryptoLog(kTraceEntry, "SetFipsConfig\n");
  const int level = EncryptionLevel();
  CryptoLockGuard guard(&gConfigLock);
  // A reference into the shared record: assigning to it changes gPending, so it may be used only
  // while the guard lives.
  int &a = gPending.dataAlgorithm;
  if (gPending.fips != 0) {
    // 6 becomes 8 and 7 becomes 9, while 8 and 9 stay. Another algorithm, such as 1, is replaced
    // only at level 2 or 3.
    if (a == 6) a = 8;
    else if (a == 7) a = 9;
    else if (!IsFipsAlgorithm(a) && (level == 2 || level == 3)) a = level == 2 ? 8 : 9;
  } else {
    if (a == 8) a = 6;
    else if (a == 9) a = 7;
    else if (level == 2 || level == 3) a = level;
  }
  if (dataAlgorithm != nullptr) *dataAlgorithm = a;
  return 0;
}

// Only validates: 2 comes back as 2, 4 as -1. Nothing is stored.
int STAT_SetEncryptLevel(int level, int *outLevel) {
  STAT_CryptoLog(kTraceEntry, "SetEncryptLevel\n");
  if (outLevel != nullptr) *outLevel = (level >= 1 && level <= 3) ? level : -1;
  return 0;
}

int STAT_SetDefaultPublicKey() {
  STAT_CryptoLog(kTraceEntry, "SetDefaultPublicKey\n");
  const int level = EncryptionLevel();
  CryptoLockGuard guard(&gConfigLock);
  // A public-key algorithm already chosen is kept unless fips is set: 5 stays 5, while 0 becomes 4
  // at level 1.
  if (gPending.pkAlgorithm == 0 || gPending.fips != 0) {
    gPending.pkAlgorithm = level == 3 ? 6 : level == 2 ? 5 : 4;
  }
  return gPending.pkAlgorithm;
}

int STAT_SetDefaultSecurityPolicy() {
  STAT_CryptoLog(kTraceEntry, "SetDefaultSecurityPolicy\n");
  const int level = EncryptionLevel();
  CryptoLockGuard guard(&gConfigLock);
  // An unset policy becomes 1, and so does any policy when fips is neither 0 nor -1.
  if ((gPending.fips != 0 && gPending.fips != -1) || gPending.policy == -1 || level == 2 ||
      level == 3) {
    gPending.policy = 1;
  } else if (libraryEncryptionLevel == 0) {
    gPending.policy = 2;
  }
  return gPending.policy;
}

int FipsRequired() {
  STAT_CryptoLog(kTraceEntry, "FipsRequired\n");
  return 0;
}

int SelfTestFailed() {
  STAT_CryptoLog(kTraceEntry, "SelfTestFailed\n");
  return 0;
}

int EnableFipsMode() {
  STAT_CryptoLog(kTraceEntry, "EnableFipsMode\n");
  return 0;
}

int ValidMode(int) { return 1; }

int FIPSSelfTest() {
  STAT_CryptoLog(kTraceEntry, "FIPSSelfTest\n");
  return 0;
}

void SetFipsStatus(int, int, int) {}

int CheckEncryptionLibrary(int) { return 0; }

void *EncSharedLibraryOpen() { return nullptr; }

void *EncSharedLibraryGetFunction() { return nullptr; }

void EncSharedLibraryClose() {}

namespace qz::crypto {

// Returns a copy taken under the lock, so its fields belong together, but later changes do not
// show in it.
EncryptionConfig GetActiveEncryptionConfig() {
  CryptoLockGuard guard(&gConfigLock);
  return gActive;
}

EncryptionConfig GetPendingEncryptionConfig() {
  CryptoLockGuard guard(&gConfigLock);
  return gPending;
}

// Clearing set as well makes the next STAT_InitializeSecurity acceptable whatever was active
// before.
void ResetEncryptionConfig() {
  CryptoLockGuard guard(&gConfigLock);
  gActive = kStartConfig;
  gPending = kStartConfig;
}

}  // namespace qz::crypto
