/*
 * Message catalog look-ups and the per-session texts of the status services.
 *
 * The catalog "qzsystem.cat" is an X/Open message catalog found through the
 * platform's catalog search path (NLSPATH) and the locale in LANG. Set 1
 * holds message texts by number, set 20 the messages 120000 to 120999 (as
 * number minus 119000), set 2 the words of the qualification language and
 * calendar names, set 255 the names of environment variables. The catalog
 * is opened on first use and kept while NLSPATH and LANG stay the same, or
 * kept for good once QZOpenSharedCatalog has opened it for the process.
 */
#ifndef QZ_RUNTIME_CATALOG_MESSAGES_H
#define QZ_RUNTIME_CATALOG_MESSAGES_H

#include <stddef.h>

#include "qzapi_types.h"

/* Size of every caller buffer that receives a catalog text. */
#define QZ_CATALOG_BUFFER_SIZE 256

#define QZ_CATALOG_NAME "qzsystem.cat"
#define QZ_CATALOG_SET_MESSAGES 1
#define QZ_CATALOG_SET_WORDS 2
#define QZ_CATALOG_SET_EXTENDED 20
#define QZ_CATALOG_SET_ENVIRONMENT 255

QZ_BEGIN_DECLS

/* Writes the catalog text of a message number into `buffer` (256 bytes); a
 * missing message gives the not-in-catalog text with the number, a missing
 * catalog "Cannot open catalog; Message number = " with the number. */
void QZGetTextForMessage(QZLong32 messageNum, char *buffer);
/* Text a new status entry receives: the catalog text for 1..9999 and
 * 120000..120999 (not 8914); empty for every other number. Returns 0. */
int GetNewErrorMessageText(QZLong32 messageNum, char *buffer);
/* Catalog text of `number` in `set` in the current session's message buffer
 * (overwritten by the next call); null without a current session or
 * catalog, or when the message is missing or empty. */
char *QZGetMessage(int set, int number);
/* As QZGetTextForMessage for any set, without the translation to set 20. */
void QZGetMessageInBuffer(int set, int number, char *buffer);
/* Catalog text, else `defaultText` (empty when null); without a catalog the
 * default, or the cannot-open text when the default is null or empty. */
void QZGetMessageWithDefault(int set, int number, const char *defaultText, char *buffer);
/* (Re)opens the catalog as the process-wide shared catalog. */
void QZOpenSharedCatalog(void);

/* The system's text for the current errno, " : ", then `text`, in the
 * current session's buffer; without a current session `text` itself. */
const char *QZGetFileSystemErrorMessage(const char *text);
/* Error text of `errorNumber` in `buffer` (at most size-1 bytes, whole
 * characters, terminated). Returns 0; a cut sets errno to ERANGE; no text at
 * all leaves the buffer empty and returns errno. */
int QZstrerror_r(int errorNumber, char *buffer, size_t size);
/* Rewrites "major.minor[.maintenance][rest]" as "%2d.%02d[.%02d]rest" in
 * the current session's buffer ("Patch" becomes "patch"); any other text,
 * or no current session, gives `version` back. */
const char *QZExpandVersionToVersionKeyword(const char *version);

QZ_END_DECLS

namespace qz::runtime {

/* Copies `text` into `out` (room for `maxBytes` bytes plus a terminator)
 * without splitting a multibyte character of the native code set; returns
 * the number of bytes copied. */
size_t CopyWholeCharacters(char *out, const char *text, size_t maxBytes);

}  // namespace qz::runtime

#endif
