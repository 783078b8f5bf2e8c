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
QZ_EXPORT size_t convertStrBound(size_t length, int from, int to);

/* Converts `text` from code set `from` to `to` into `out`, which must hold
 * convertStrBound(strlen(text), from, to) bytes. Returns `out`. */
QZ_EXPORT char *convertStrExt(const char *text, int from, char *out, int to);
/* Same with an explicit output size; the result is always terminated when
 * outSize > 0. `outLength` (optional) receives the bytes written. */
QZ_EXPORT int convertStrExtN(const char *text, int from, char *out, size_t outSize, int to, size_t *outLength);
QZ_EXPORT void convertStrExtWithNames(const char *text, const char *fromName, char *out, const char *toName);
QZ_EXPORT char *UnixCodingToWindowsCodingExt(const char *text, char *out);
QZ_EXPORT char *WindowsCodingToUnixCodingExt(const char *text, char *out);
QZ_EXPORT int ConvertMBNumberToSBNumber(const char *text, char *out);

QZ_EXPORT int GetLengthInAnotherCodeset(int from, int to, const char *text);
QZ_EXPORT int mbImportStrLen(int id, const char *text);
QZ_EXPORT int mbExportStrLen(int id, const char *text);
QZ_EXPORT int MaxStringLengthOnWinAndUnix(const char *text);
QZ_EXPORT int mbGetCharLengthFactor(int id);

/* ---- mail ---- */
QZ_EXPORT int mbGetMIMECodeSet(const char *name);
QZ_EXPORT const char *mbGetMIMECharset(int id);
QZ_EXPORT int mbGetCodeSetForMail(int id);
QZ_EXPORT int mbGetCodeSetForData(int first, int second);
QZ_EXPORT const char *getTransferEncodingFromCodeSet(int id);
/* Bytes that convertToQuotedPrintable can write for a text of `length` bytes. */
QZ_EXPORT size_t quotedPrintableBound(size_t length);
QZ_EXPORT char *convertToQuotedPrintable(char *out, const char *text);
QZ_EXPORT char *convertFromQuotedPrintable(char *out, const char *line);
/* `out` must hold subjectForMailBound(strlen(subject), mailCodeSet, fromCodeSet). */
QZ_EXPORT size_t subjectForMailBound(size_t length, int mailCodeSet, int fromCodeSet);
QZ_EXPORT char *convertSubjectForMail(char *out, const char *subject, int mailCodeSet, int fromCodeSet);
QZ_EXPORT char *convertSubjectToBase64(char *out, const char *text, const char *charset);
QZ_EXPORT char *getLine(char *buffer, int size, FILE *file, int fromCodeSet, int transferEncoding, int toCodeSet);
QZ_EXPORT bool mbconvertfile2native_ex(const char *inPath, const char *outPath, bool append, int id);
QZ_EXPORT void MapToWindowsCharsetName(char *name);
QZ_EXPORT char *mbGetCorrectedLocaleForUnix(const char *locale, char *out);
QZ_EXPORT int AccumulateAsciiForStr(const char *text);

/* ---- Japanese ---- */
QZ_EXPORT void sjis2jis(unsigned char *c1, unsigned char *c2);
QZ_EXPORT void jis2sjis(unsigned char *c1, unsigned char *c2);
QZ_EXPORT void han2zen(const unsigned char **cursor, unsigned char *c1, unsigned char *c2, int type);
QZ_EXPORT bool SkipESCSeq(const unsigned char **cursor, unsigned char c, bool *twoByte);
QZ_EXPORT char *shift2eucx(const char *text, char *out); /* out: 2 * length + 1 */
QZ_EXPORT char *euc2shiftx(const char *text, char *out); /* out: length + 1 */
QZ_EXPORT char *shift2jisx(const char *text, char *out); /* out: 4.5 * length + 4 (+1) */
QZ_EXPORT char *jis2shiftx(const char *text, char *out); /* out: length + 1 */
QZ_EXPORT char *jis2eucx(const char *text, char *out);   /* out: length + 1 */
QZ_EXPORT char *euc2jisx(const char *text, char *out);   /* out: 3 * length + 4 (+1) */
QZ_EXPORT int eucLength(const char *text);
QZ_EXPORT int shiftLength(const char *text);
QZ_EXPORT int DetectJPCodeType(FILE *file);

/* ---- Chinese ---- */
QZ_EXPORT int Big5Order(unsigned char lead, unsigned char trail);
QZ_EXPORT void Big5Code(int order, unsigned char *out);
QZ_EXPORT int CnsOrder(unsigned char first, unsigned char second);
QZ_EXPORT void CnsCode(int order, unsigned char *out);
QZ_EXPORT int Big5ToCnsCodeConvert(const char *text, char *out);
QZ_EXPORT char *big2euchx(const char *text, char *out); /* out: 2 * length + 1 */
QZ_EXPORT char *euch2bigx(const char *text, char *out); /* out: length + 1 */
QZ_EXPORT int big5Length(const char *text);
QZ_EXPORT int euchLength(const char *text);

/* ---- Cyrillic and Central-European ---- */
QZ_EXPORT char *c8859_5To1251x(const char *text, char *out);
QZ_EXPORT char *c1251To8859_5x(const char *text, char *out);
QZ_EXPORT char *c8859_2To1250x(const char *text, char *out);
QZ_EXPORT char *c1250To8859_2x(const char *text, char *out);

QZ_END_DECLS

#endif
