/*
 * Texts for import: the encoded form in which definitions carry secrets,
 * "L\P\<form field>\data", read back by the bridge for the import tools,
 * and the kit's own producer of that form.
 *
 * L is the length of the data part (bytes for form 0, hexadecimal digits
 * for forms 1 and 2), P the padding the clear text is cut by, and the
 * second character of the third field the form (a digit):
 *   0  the scrambled bytes as they stand, in pieces of 30;
 *   1  the same bytes as lower-case hexadecimal digits;
 *   2  hexadecimal digits of the base64 text of EncryptCharData (with its
 *      digest) under the import key text of the key settings.
 * Forms 0 and 1 are scrambled under a numeric key (the import seed of the
 * key settings for the bridge).
 */
#ifndef QZ_JNI_NATIVES_IMPORT_TEXT_H
#define QZ_JNI_NATIVES_IMPORT_TEXT_H

#include "jni_env.h"

QZJNI_BEGIN

/* A malformed import text. */
constexpr int kImportTextMalformed = 402;

/* length / 2 bytes from pairs of lower-case hexadecimal digits of `hex`,
 * high digit first, then a zero byte (`out` holds length / 2 + 1 bytes).
 * Any other character counts as 0; no byte past the end of `hex` is read,
 * and a null or empty text gives an empty output. */
void ConvertHexDecimalToString(int length, const char *hex, char *out);

/* The clear text of an import text into `clear` (a new text, the caller's
 * to free; null on failure): 0, 402 for a malformed text (a missing
 * separator, a length that is not a number, data shorter than its length,
 * a form 0 or 1 length that is not a multiple of 30, or a padding that
 * would cut before the start), 300 when memory runs out, else the
 * deciphering's number. A null text gives 0 and no output. */
int DecryptStringForImport(int key, const char *encoded, char **clear);

/* The import text of `clear` in `form` (0, 1 or 2) into `encoded` (a new
 * text, the caller's to free): 0, 300, 9007 for another form, else the
 * enciphering's number. */
int EncryptStringForImport(int key, int form, const char *clear, char **encoded);

QZJNI_END

#endif
