/*
 * Code-set conversion, Japanese/Chinese/Cyrillic/Central-European table
 * converters and mail encodings of the client library.
 *
 * Every conversion writes into a caller's buffer. The size a buffer needs is
 * given by convertStrBound() for the route between two code sets (or by the
 * per-routine bounds below); buffers sized by those bounds can never be
 * overrun. convertStrExtN() additionally takes the buffer size and reports a
 * result that did not fit or a converter that failed.
 */
#ifndef QZ_RUNTIME_CONV_H
#define QZ_RUNTIME_CONV_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "qzapi_types.h"

QZ_BEGIN_DECLS

/* Results of convertStrExtN. */
enum {
  QZ_CONV_OK = 0,
  QZ_CONV_TRUNCATED = 1,   /* the result did not fit; `out` holds whole characters that did */
  QZ_CONV_FAILED = 2,      /* the route cannot convert (unsupported, converter not opened) */
};

/* Bytes (terminator included) that the conversion of a text of `length`
 * bytes from `from` to `to` can need in the worst case. */
size_t convertStrBound(size_t length, int from, int to);

/* Converts `text` from code set `from` to `to` into `out`, which must hold
 * convertStrBound(strlen(text), from, to) bytes. Returns `out`. */
char *convertStrExt(const char *text, int from, char *out, int to);
/* Same with an explicit output size; the result is always terminated when
 * outSize > 0. `outLength` (optional) receives the bytes written. */
int convertStrExtN(const char *text, int from, char *out, size_t outSize, int to, size_t *outLength);
void convertStrExtWithNames(const char *text, const char *fromName, char *out, const char *toName);
char *UnixCodingToWindowsCodingExt(const char *text, char *out);
char *WindowsCodingToUnixCodingExt(const char *text, char *out);
int ConvertMBNumberToSBNumber(const char *text, char *out);

int GetLengthInAnotherCodeset(int from, int to, const char *text);
int mbImportStrLen(int id, const char *text);
int mbExportStrLen(int id, const char *text);
int MaxStringLengthOnWinAndUnix(const char *text);
int mbGetCharLengthFactor(int id);

/* ---- mail ---- */
int mbGetMIMECodeSet(const char *name);
const char *mbGetMIMECharset(int id);
int mbGetCodeSetForMail(int id);
int mbGetCodeSetForData(int first, int second);
const char *getTransferEncodingFromCodeSet(int id);
/* Bytes that convertToQuotedPrintable can write for a text of `length` bytes. */
size_t quotedPrintableBound(size_t length);
char *convertToQuotedPrintable(char *out, const char *text);
char *convertFromQuotedPrintable(char *out, const char *line);
/* `out` must hold subjectForMailBound(strlen(subject), mailCodeSet, fromCodeSet). */
size_t subjectForMailBound(size_t length, int mailCodeSet, int fromCodeSet);
char *convertSubjectForMail(char *out, const char *subject, int mailCodeSet, int fromCodeSet);
char *convertSubjectToBase64(char *out, const char *text, const char *charset);
char *getLine(char *buffer, int size, FILE *file, int fromCodeSet, int transferEncoding, int toCodeSet);
bool mbconvertfile2native_ex(const char *inPath, const char *outPath, bool append, int id);
void MapToWindowsCharsetName(char *name);
char *mbGetCorrectedLocaleForUnix(const char *locale, char *out);
int AccumulateAsciiForStr(const char *text);

/* ---- Japanese ---- */
void sjis2jis(unsigned char *c1, unsigned char *c2);
void jis2sjis(unsigned char *c1, unsigned char *c2);
void han2zen(const unsigned char **cursor, unsigned char *c1, unsigned char *c2, int type);
bool SkipESCSeq(const unsigned char **cursor, unsigned char c, bool *twoByte);
char *shift2eucx(const char *text, char *out); /* out: 2 * length + 1 */
char *euc2shiftx(const char *text, char *out); /* out: length + 1 */
char *shift2jisx(const char *text, char *out); /* out: 4.5 * length + 4 (+1) */
char *jis2shiftx(const char *text, char *out); /* out: length + 1 */
char *jis2eucx(const char *text, char *out);   /* out: length + 1 */
char *euc2jisx(const char *text, char *out);   /* out: 3 * length + 4 (+1) */
int eucLength(const char *text);
int shiftLength(const char *text);
int DetectJPCodeType(FILE *file);

/* ---- Chinese ---- */
int Big5Order(unsigned char lead, unsigned char trail);
void Big5Code(int order, unsigned char *out);
int CnsOrder(unsigned char first, unsigned char second);
void CnsCode(int order, unsigned char *out);
int Big5ToCnsCodeConvert(const char *text, char *out);
char *big2euchx(const char *text, char *out); /* out: 2 * length + 1 */
char *euch2bigx(const char *text, char *out); /* out: length + 1 */
int big5Length(const char *text);
int euchLength(const char *text);

/* ---- Cyrillic and Central-European ---- */
char *c8859_5To1251x(const char *text, char *out);
char *c1251To8859_5x(const char *text, char *out);
char *c8859_2To1250x(const char *text, char *out);
char *c1250To8859_2x(const char *text, char *out);

QZ_END_DECLS

#endif
