/*
 * Code sets and multibyte strings of the client library.
 *
 * A code set is named by an integer identifier from 0 to 65; each has a
 * read-only descriptor (character-length rule, longest character, family
 * flags, ICU converter name, class of every byte). The process works in one
 * native code set, chosen from the locale on first use or set by the caller;
 * the mb* routines below work by whole characters of that code set where the
 * C library would work by bytes.
 */
#ifndef QZ_RUNTIME_CODESET_H
#define QZ_RUNTIME_CODESET_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "qzapi_types.h"

QZ_BEGIN_DECLS

/* Family flags of a descriptor. */
enum : unsigned char {
  CS_FLAG_UNICODE = 0x01,
  CS_FLAG_COMPOSED = 0x02,
  CS_FLAG_JAPANESE = 0x04,
  CS_FLAG_CHINESE = 0x08,
  CS_FLAG_KOREAN = 0x10,
  CS_FLAG_CYRILLIC = 0x20,
  CS_FLAG_ISO2022 = 0x40,
  CS_FLAG_UNSUPPORTED = 0x80,
};

/* Class bits of one byte value in a code set. */
enum : unsigned char {
  BC_SELF = 0x01,  /* always stands for itself, never inside a longer character */
  BC_ASCII = 0x02,
  BC_PRINT = 0x04, /* printable single-byte character */
  BC_LEAD = 0x08,  /* first byte of a multi-byte character */
};

/* Well-known code-set identifiers. */
enum {
  QZ_CS_WIN1252 = 0,
  QZ_CS_JIS = 3,
  QZ_CS_EUCJP = 4,
  QZ_CS_SJIS = 5,
  QZ_CS_GB2312 = 7,
  QZ_CS_EUCCN = 8,
  QZ_CS_BIG5 = 9,
  QZ_CS_EUCTW = 10,
  QZ_CS_KSC87 = 11,
  QZ_CS_KSC92 = 12,
  QZ_CS_EUCKR = 13,
  QZ_CS_ISO8859_2 = 14,
  QZ_CS_ISO8859_5 = 17,
  QZ_CS_WIN1250 = 23,
  QZ_CS_WIN1251 = 24,
  QZ_CS_WIN874 = 40,
  QZ_CS_ISO2022CN = 41,
  QZ_CS_ISO2022KR = 42,
  QZ_CS_UTF16 = 64,
  QZ_CS_UTF8 = 65,
  QZ_CS_COUNT = 66,
};

/* Character length of the first character of `text` given `n` available
 * bytes: 0 for a null or empty text or n <= 0, -1 for a malformed start,
 * else the full byte length (which may exceed n for a cut character). */
typedef int (*CharLengthFn)(const char *text, int n);

struct CodeSetDescriptor {
  CharLengthFn charLength;
  unsigned char maxCharLength;
  unsigned char flags;
  const char *icuName;
  const unsigned char *byteClass; /* 256 entries */
};

/* Descriptor of an identifier; identifiers outside 0..65 get the default one. */
const CodeSetDescriptor *mbDescriptor(int id);
extern const CodeSetDescriptor *const mbxtab[QZ_CS_COUNT];

/* ---- character-length rules ---- */
int deflen(const char *text, int n);
int utf8len(const char *text, int n);

int mblenInSJIS(const char *text, int n);
int mblenInEUC(const char *text, int n);
int mblenInGB(const char *text, int n);
int mblenInEUC_C(const char *text, int n);
int mblenInBIG5(const char *text, int n);
int mblenInEUC_H(const char *text, int n);
int mblenInKSC87(const char *text, int n);
int mblenInKSC92(const char *text, int n);
int mblenInEUC_K(const char *text, int n);
int bytesInShiftChar(const char *text);
int bytesInEucChar(const char *text);
bool ismbcprintInSJIS(int c);

/* Counts whole characters: at most `maxBytes` bytes and `maxChars`
 * characters of `text`; gives the bytes and characters passed. */
void mbxnbc(const CodeSetDescriptor *d, const char *text, long maxBytes, long maxChars, int *bytes,
            int *chars);
/* UTF-8 counting: a base code point with its combining marks is one
 * character. To keep marks with their base at a byte limit it looks at the
 * code point that follows the limit, so the text must be terminated. */
void unbc(const char *text, long maxBytes, long maxChars, int *bytes, int *chars);

/* ---- identification of code sets ---- */
int mbCheckCodeSet(const char *name);
int mbGetCodeSet(const char *name);
void mbGetCodeSetString(int id, char *out);
char *SetCodePage(const char *locale, char *out);
char *RederiveCodeSetName(const char *locale, char *out);
char *SetCharset(char *out, int id);
int codeSetFromCodePage(int codePage);
int checkCodeSetFromLangInfo(const char *name);
int codeSetFromLangInfo(const char *name);
bool isUTF8(const char *name);
int semispoofServerCodeSet(int id);

/* ---- the native code set ---- */
int InitMbutil();
QZ_EXPORT int InitMbutilExt(int id);
int mbGetNativeCodeSet(); /* the native code set, chosen on first use */
int mbGetLocaleCodeSet();
/* The name last handed to ICU as its default converter ("" before any). */
const char *mbGetICUDefaultName();
int mbGetNonUnicodeLocaleCodeSet();
int mbGetLocaleLanguage();
bool mbIsMultiByte();
bool mbIsJapanese();
bool sameLanguage(int a, int b);
bool IsConversionSupport(int from, int to);

/* ---- characters ---- */
bool mb_isleadbyte(int c);
bool isleadbyteExt(int c, int id);
int mbmaxcharlen();
int mbmaxcharlenExt(int id);
int mb_mblen(const char *text, int n);
int mblenExt(const char *text, int n, int id);
bool ismbcprint(int c);
int mbbytesinchar(const char *text);
int mbbytesinchartype(const char *text, int id);
int mbidx(const char *text, int n);
int mbidxtype(const char *text, int n, int id);
int mbnextidx(const char *text, int n);
char *mbnextchar(const char *text, int n);
int mblengthc(const char *text);
size_t mbstrnlen(const char *text, size_t n);
int UTF8Limit(const char *text, int n);
bool mbvalidatestring(const char *text, int *validLength, int id);
bool mbvalidatestringtype(const char *text, int *badOffset, int mode);

/* ---- strings of the native code set ---- */
char *mbstrncpy(char *dst, const char *src, size_t n);
size_t mbstrncpyi(char *dst, const char *src, size_t n);
size_t mbstrlcpy(char *dst, const char *src, size_t size);
int mbstricmp(const char *a, const char *b);
int mbstrnicmp(const char *a, const char *b, size_t n);
int ustrnicmp(const char *a, const char *b, size_t n);
int mbcharcmp(const char *a, const char *b, int n);
int mbstrcoll(const char *a, const char *b);
int mbstrtoupper(char *text);
int mbstrtolower(char *text);
int mbtoupper(char *text);
int mbtolower(char *text);
char *mbstrchr(const char *text, int c);
char *mbstrchrEncr(const char *text, int c);
char *mbstrrchr(const char *text, int c);
char *mbstrstr(const char *text, const char *pattern);
char *mbstrrstr(const char *text, const char *pattern);
char *mbstrpbrk(const char *text, const char *set);
size_t mbstrcspn(const char *text, const char *set);
size_t mbstrspn(const char *text, const char *set);
char *mbstrtok_r(char *text, const char *delimiters, char **state);
char *mbstrtok(char *text, const char *delimiters);
char *mbstrtoken(char **cursor, const char *delimiters);
int mbleftc(char *text, int n);
int mbrightc(char *text, int n);
int mbsubstrc(char *text, int from, int to);
int mbstrstrc(const char *text, const char *pattern);
bool mblpadc(char **result, const char *text, int n, const char *fill);
bool mbrpadc(char **result, const char *text, int n, const char *fill);

/* ---- files ---- */
char *mbfgets(char *buffer, int size, FILE *file, int id);
int mbfputs(const char *text, FILE *file, int id);
size_t mbfreadstring(char *buffer, size_t length, FILE *file);
size_t mbfreadstringtype(char *buffer, size_t length, FILE *file, int id);
bool mbconvertnativestring(char *out, const char *text, int id);

QZ_END_DECLS

namespace qz::runtime {

/* Whether UTF-8 code point `c`, after `prev` (0xFFFF at the start), begins a
 * new character rather than joining the one before as a combining mark. */
bool mbUtf8BeginsCharacter(int32_t prev, int32_t c);

}  // namespace qz::runtime

#endif
