/*
 * Trace file of the built-in encryption provider.
 *
 * `QZCRYPTOTRACE` names the file (looked up once per process, at the first
 * trace call); `QZCRYPTOTRACELEVEL` gives the mask of message kinds (its
 * decimal value OR 0x13; 3 when unset); set-user-id and set-group-id
 * programs ignore both. The file is created owner-only, never through a
 * symbolic link; an existing file is used only when it is a regular file of
 * the effective user that nobody else may read, and its mode is never
 * changed. Callers never pass key material, IVs, MACs,
 * passwords or clear text: the only buffers dumped are ciphertexts.
 */
#ifndef QZ_CRYPTO_CRYPTO_TRACE_H
#define QZ_CRYPTO_CRYPTO_TRACE_H

#include <cstdint>

/* Trace masks. */
enum : int {
  kTraceOpen = 1,
  kTraceFailure = 2,
  kTraceEncrypted = 64,
  kTraceCipherText = 128,
  kTraceMacMismatch = 134,
  kTraceDecryptSizes = 192,
  kTraceEntry = 256,
  kTracePassword = 512,
};

void STAT_CryptoLog(int mask, const char *format, ...) __attribute__((format(printf, 2, 3)));
void CryptoLog(int mask, const char *format, ...) __attribute__((format(printf, 2, 3)));
/* Dumps a ciphertext under a label. */
void STAT_BinOut(const unsigned char *bytes, uint32_t length, const char *label, int mask);

namespace qz::crypto {

/* The level in force (0 while no trace file is open). */
int CryptoTraceLevel();
/* Closes the trace and lets the next trace call look at the environment
 * again. For tests. */
void ResetCryptoTrace();

}  // namespace qz::crypto

#endif
