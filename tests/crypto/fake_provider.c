/* A small external encryption provider for the binding tests. It exports the
 * twelve required operations (one can be left out with
 * QZ_FAKE_OMIT_IS_DATA_ALG) and, with QZ_FAKE_WITH_OPTIONAL, three optional
 * ones. Its answers are recognisable so the tests can tell it from the
 * built-in provider. */
#include <stdlib.h>
#include <string.h>

#include "qzapi_crypto.h"

/* Default visibility puts the functions into the shared object's dynamic symbol table even when
   the build hides symbols by default, so a lookup by name can find them. */
#define FAKE_EXPORT __attribute__((visibility("default")))

FAKE_EXPORT int InitEncryption(EncryptionContext *context) {
  /* Only the first word is touched. The marker stays in the caller's context until EndEncryption
     clears it, so a test can see which provider ran. */
  context->words[0] = 0xFA4Eu;
  return 0;
}
FAKE_EXPORT int EndEncryption(EncryptionContext *context) {
  context->words[0] = 0;
  return 0;
}
FAKE_EXPORT int GenPPKeyPair(EncryptionContext *context, int alg, EncryptionKeyStruct *pub,
                             EncryptionKeyStruct *priv) {
  (void)context; (void)pub; (void)priv;
  /* Success for algorithm 4 leaves both key structures as they were, so a caller must not expect
     key bytes from them. */
  return alg == 4 ? 0 : 9106;
}
FAKE_EXPORT int GenRandomBytes(EncryptionContext *context, QZULong32 count, unsigned char *buffer) {
  (void)context;
  memset(buffer, 0x5A, count);
  return 0;
}
FAKE_EXPORT int PublicKeyEncrypt(EncryptionContext *c, const EncryptionKeyStruct *k, const unsigned char *b,
                                 QZULong32 n, unsigned char **o, QZULong32 *on) {
  (void)c; (void)k; (void)b; (void)n; (void)o; (void)on;
  return 9105;
}
FAKE_EXPORT int PublicKeyDecrypt(EncryptionContext *c, const EncryptionKeyStruct *k, const unsigned char *b,
                                 QZULong32 n, unsigned char **o, QZULong32 *on) {
  (void)c; (void)k; (void)b; (void)n; (void)o; (void)on;
  return 9105;
}
FAKE_EXPORT int GenDataEncryptKeys(EncryptionContext *c, int alg, const unsigned char *p,
                                   const unsigned char *rs, const unsigned char *rc, DataKeyStruct *s,
                                   DataKeyStruct *k) {
  (void)c; (void)p; (void)rs; (void)rc; (void)s; (void)k;
  /* As with GenPPKeyPair, success fills in no keys. EncryptData ignores its keys, so the pair
     still works together. */
  return alg == 1 ? 0 : 9107;
}
/* "Encrypts" by reversing the bytes. */
FAKE_EXPORT int EncryptData(EncryptionContext *c, const DataKeyStruct *keys, const unsigned char *b,
                            QZULong32 n, unsigned char **o, QZULong32 *on) {
  QZULong32 i;
  (void)c; (void)keys;
  *o = (unsigned char *)malloc(n + 1);
  /* The buffer has one byte more than the data, so an empty input still asks for a nonzero size
     and a null result means failure. The caller owns the buffer and releases it with free. */
  if (*o == NULL) return 300;
  /* For "abc", i = 0 takes b[2], then b[1], then b[0], giving "cba". */
  for (i = 0; i < n; ++i) (*o)[i] = b[n - 1 - i];
  *on = n;
  return 0;
}
FAKE_EXPORT int DecryptData(EncryptionContext *c, const DataKeyStruct *keys, const unsigned char *b,
                            QZULong32 n, unsigned char **o, QZULong32 *on) {
  /* Reversing twice restores the input, so the same routine serves both directions. */
  return EncryptData(c, keys, b, n, o, on);
}
FAKE_EXPORT int GetEncryptAlgDefaults(int *pk, int *data) {
  *pk = 44;
  *data = 11;
  return 0;
}
/* The yes answer is 77 rather than 1, so a caller has to test for nonzero; comparing with 1 would
   read it as a no. */
FAKE_EXPORT int IsPublicKeyAlgSupported(int alg) { return alg == 9 ? 77 : 0; }
#ifndef QZ_FAKE_OMIT_IS_DATA_ALG
FAKE_EXPORT int IsDataEncryptAlgSupported(int alg) { return alg == 3 ? 5 : 0; }
#endif

#ifdef QZ_FAKE_WITH_OPTIONAL
FAKE_EXPORT int ValidMode(int mode) { return mode != 7; }
FAKE_EXPORT const char *GetEncryptConfig(int option) { return option == 4 ? "Fake Cipher" : "fake"; }
/* The value is fixed and does not follow the codes the other functions return, such as 9105. */
FAKE_EXPORT int LastEncryptionError(void) { return 4242; }
#endif
