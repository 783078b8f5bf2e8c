/*
 * The bridge's own result printers: a typed value and a value list, the
 * time of day, and the server's full-text information. They write through
 * the bridge's result output (standard output unless set), which quiet
 * mode bit 1 silences. The value printers take the control record first.
 */
#ifndef QZ_JNI_OBJECTS_RESULT_PRINTERS_H
#define QZ_JNI_OBJECTS_RESULT_PRINTERS_H

#include <cstdint>
#include <cstdio>

#include "jni_env.h"
#include "qzapi.h"

QZJNI_BEGIN

/* Quiet-mode bit that silences every result line. */
constexpr uint32_t kQuietResults = 1;

/* Where result lines go (null: standard output) and the quiet mode; both
 * are set before printing starts, not while another thread prints. */
void SetResultOutput(FILE *out);
void SetResultQuietMode(uint32_t mode);

/* The formatted text to the result output, unless quiet. */
void DriverPrintResult(const char *format, ...) __attribute__((format(printf, 1, 2)));

/* `indent`, "Value:  ", then the value by its data type, on one line. */
void PrintQZValueStruct(const QZControlStruct *control, const char *indent, const QZValueStruct *value);
/* "<indent>Value List : <n> items", then each value three blanks further
 * in (none when the indentation is 40 characters or longer). */
void PrintQZValueList(const QZControlStruct *control, const char *indent, const QZValueList *list);

/* "<label> <value>\n". */
void PrintQZTimeOfDay(const char *label, QZLong32 value);
/* One full-text setting: its label by type, then its value or list. */
void PrintQZFullTextInfoStruct(const QZControlStruct *control, const QZFullTextInfoStruct *info);
/* "FullText Info List : <n> items", then each setting. */
void PrintQZFullTextInfoList(const QZControlStruct *control, const QZFullTextInfoList *list);

QZJNI_END

#endif
