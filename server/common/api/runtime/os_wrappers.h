/*
 * Operating-system wrappers and small text routines.
 *
 * The library reaches the system for locks, thread slots, host-name lookups
 * and the clock only through these wrappers, which give one interface with
 * 32-bit time values and reentrant lookups. Beside them stand a few text
 * routines that several calls share: skipping a byte-order mark and white
 * space, reading the encoding named in an XML declaration, and the text form
 * of a currency detail list.
 */
#ifndef QZ_RUNTIME_OS_WRAPPERS_H
#define QZ_RUNTIME_OS_WRAPPERS_H

#include <netdb.h>
#include <pthread.h>
#include <stdint.h>
#include <time.h>

#include "qzapi_defs.h"
#include "qzapi_types.h"

/* A moment as 32-bit seconds since the epoch and microseconds. */
typedef struct StatsTime {
  QZTimestamp seconds;
  QZLong32 microseconds;
} StatsTime;

/* Results of the currency-detail text routines. */
#define QZ_CURRENCY_TEXT_NO_ROOM (-3)
#define QZ_CURRENCY_TEXT_NO_MEMORY 300
#define QZ_CURRENCY_TEXT_MALFORMED 402
/* Room the text of one detail needs at most ("ABC\-2147483648\"). */
#define QZ_CURRENCY_TEXT_PER_DETAIL 16

QZ_BEGIN_DECLS

/* Locks: plain, non-recursive, process-local mutexes. Each returns the C
 * library's result. */
QZ_EXPORT int OSInitializeCriticalSection(pthread_mutex_t *lock);
QZ_EXPORT int OSEnterCriticalSection(pthread_mutex_t *lock);
QZ_EXPORT int OSLeaveCriticalSection(pthread_mutex_t *lock);
QZ_EXPORT int OSDeleteCriticalSection(pthread_mutex_t *lock);

/* Thread slots: a thread-specific key without destructor. */
QZ_EXPORT int OSTLSAlloc(pthread_key_t *key);
QZ_EXPORT void *OSTLSGetValue(pthread_key_t key);
QZ_EXPORT int OSTLSSetValue(pthread_key_t key, const void *value);
QZ_EXPORT int OSTLSFree(pthread_key_t key);

/* Host lookups (reentrant; `*error` is set to 0 first, then receives the
 * lookup's error code). */
QZ_EXPORT struct hostent *OSGetHostByName(const char *name, struct hostent *host, char *buffer,
                                          int bufferSize, int *error);
/* First IPv4 address of `name` in dotted form, in the C library's per-thread
 * buffer; null when there is none. */
QZ_EXPORT char *OSGetHostAddrByName(const char *name);
QZ_EXPORT struct hostent *OSGetHostByAddr(const void *address, int length, int family,
                                          struct hostent *host, char *buffer, int bufferSize,
                                          int *error);

/* Clock: 32-bit times; a time outside -1..2147483647 is given as -1. */
QZ_EXPORT char *OSAscTime(const struct tm *tm, char *out);      /* out: 26 bytes */
QZ_EXPORT char *OSCTime(const QZTimestamp *time, char *out);    /* out: 26 bytes */
QZ_EXPORT struct tm *OSGMTime(const QZTimestamp *time, struct tm *tm);
QZ_EXPORT struct tm *OSLocalTime(const QZTimestamp *time, struct tm *tm);
QZ_EXPORT QZTimestamp OSMkTime(QZTimestamp *out, struct tm *tm);
QZ_EXPORT QZTimestamp OSNow(QZTimestamp *out);
QZ_EXPORT void OSGetStatsTime(StatsTime *stats);

/* Currency detail list as text: the count, then code and precision of each
 * detail, each part followed by a backslash ("2\USD\2\JPY\0\"). Writes at
 * `*position` (and moves it past the text) within `size` bytes; 0, or -3
 * when the text does not fit. */
int QZCurrencyDetailListToText(const QZCurrencyDetailList *list, QZULong32 *position,
                               QZULong32 size, char *buffer);
/* Reads that text into `list`: 0, 300 (no memory) or 402 (not that text). */
int LoadCurrencyDetailList(const char *text, QZCurrencyDetailList *list);

QZ_END_DECLS

/* Internal helpers. */
/* A time below -1 or above 2147483647 becomes -1; stored in `*out` when
 * given, and returned. */
QZTimestamp FixTime32(QZTimestamp *out, int64_t time);
/* Past a leading UTF-8 byte-order mark; null gives null. */
const char *eatBOM(const char *text);
/* Past leading white space; null gives null. */
const char *eatWS(const char *text);
/* Size of the name buffer of GetEncodingFromXMLDoc. */
#define QZ_XML_ENCODING_NAME_SIZE 326
/* The encoding named in the XML declaration of `document`, into `name`
 * (QZ_XML_ENCODING_NAME_SIZE bytes); empty when there is none. */
void GetEncodingFromXMLDoc(const char *document, char *name);
/* When the first 79 bytes of `document` hold an XML declaration with a
 * double-quoted encoding, `*newDocument` receives a copy (owned by the
 * caller, released with free) whose declaration names the Windows charset
 * name of `codeSet` and whose blanks right after the declaration are
 * dropped; otherwise (or without memory) it is null. */
void SetEncodingForXMLDoc(const char *document, int codeSet, char **newDocument);

#endif
