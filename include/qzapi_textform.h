/*
 * qzapi_textform.h - the flat text form of qualifiers, assignments, values,
 * field-value lists and currency values, and values as display text.
 *
 * The text form is a run of tokens each closed by one backslash: numbers in
 * decimal, texts as <length>\<text>\. Writers write at a position into a
 * caller's buffer and answer -3 when the buffer is too small; readers take
 * the address of a cursor and leave it after what they read. Both return 0
 * or a message number of the catalog (300: memory ran out).
 *
 * The display routines turn a value into the text a person reads; the number
 * routines read a plain decimal text and write it in the locale's format.
 * C99 and C++ compatible.
 */
#ifndef QZAPI_TEXTFORM_H
#define QZAPI_TEXTFORM_H

#include "qzapi_types.h"
#include "qzapi_qual.h"
#include "qzapi_defs.h"

QZ_BEGIN_DECLS

/* Answer of a writer whose text does not fit the capacity. */
#define QZ_TEXT_NO_ROOM (-3)

/* Name of the database the embedding process uses ("No Database" by
 * default); "Sybase" or "SQL Server" in it switch on the newline rules. */
QZ_EXPORT extern char databaseType[12];

/* ---- writers: (structure, &position, capacity, buffer) ---- */
QZ_EXPORT int QZQualifierStructToText(const QZQualifierStruct *qualifier, QZULong32 *position,
                                      QZULong32 capacity, char *buffer);
QZ_EXPORT int QZRelOpToText(const QZRelOpStruct *relOp, QZULong32 *position, QZULong32 capacity,
                            char *buffer);
QZ_EXPORT int QZArithOpStructToText(const QZArithOpStruct *arithOp, QZULong32 *position,
                                    QZULong32 capacity, char *buffer);
QZ_EXPORT int QZFieldValueOrArithStructToText(const QZFieldValueOrArithStruct *operand,
                                              QZULong32 *position, QZULong32 capacity,
                                              char *buffer);
QZ_EXPORT int QZValueStructToText(const QZValueStruct *value, QZULong32 *position,
                                  QZULong32 capacity, char *buffer);
QZ_EXPORT int QZValueStructToText2(const QZValueStruct *value, QZULong32 *position,
                                   QZULong32 capacity, char *buffer);
QZ_EXPORT int QZAssignStructToText(const QZAssignStruct *assignment, QZULong32 *position,
                                   QZULong32 capacity, char *buffer);
QZ_EXPORT int QZAssignFieldStructToText(const QZAssignFieldStruct *assignField,
                                        QZULong32 *position, QZULong32 capacity, char *buffer);
QZ_EXPORT int QZArithOpAssignStructToText(const QZArithOpAssignStruct *arithAssign,
                                          QZULong32 *position, QZULong32 capacity, char *buffer);
QZ_EXPORT int QZFunctionAssignStructToText(const QZFunctionAssignStruct *functionAssign,
                                           QZULong32 *position, QZULong32 capacity, char *buffer);
QZ_EXPORT int QZFieldValueStructToText(const QZFieldValueStruct *pair, QZULong32 *position,
                                       QZULong32 capacity, char *buffer);
QZ_EXPORT int QZFieldValueListToText(const QZFieldValueList *list, QZULong32 *position,
                                     QZULong32 capacity, char *buffer);

/* ---- readers: (&cursor, structure) ---- */
QZ_EXPORT int LoadQualifierStruct(const char **cursor, QZQualifierStruct *qualifier);
QZ_EXPORT int LoadRelOpStruct(const char **cursor, QZRelOpStruct *relOp);
QZ_EXPORT int LoadArithOpStruct(const char **cursor, QZArithOpStruct *arithOp);
QZ_EXPORT int LoadFieldValueOrArithStruct(const char **cursor, QZFieldValueOrArithStruct *operand);
QZ_EXPORT int LoadValueStruct(const char **cursor, QZValueStruct *value);
QZ_EXPORT int LoadValueStruct2(const char **cursor, QZValueStruct *value);
QZ_EXPORT int LoadQZAssignStruct(const char **cursor, QZAssignStruct *assignment, int level);
QZ_EXPORT int LoadQZAssignFieldStruct(const char **cursor, QZAssignFieldStruct *assignField,
                                      int level);
QZ_EXPORT int LoadArithOpAssignStruct(const char **cursor, QZArithOpAssignStruct *arithAssign,
                                      int level);
QZ_EXPORT int LoadFunctionAssignStruct(const char **cursor,
                                       QZFunctionAssignStruct *functionAssign, int level);
QZ_EXPORT int LoadFieldValueStruct(const char **cursor, QZFieldValueStruct *pair);
/* Does not move the caller's cursor. */
QZ_EXPORT int LoadFieldValueList(const char **cursor, QZFieldValueList *list);
QZ_EXPORT int LoadQZCurrencyStruct(const char *text, QZCurrencyStruct *currency);

/* ---- whole texts ---- */
QZ_EXPORT int BuildQualifierStructText(const QZQualifierStruct *qualifier, char **text);
QZ_EXPORT int BuildQZAssignStructText(const QZAssignStruct *assignment, char **text);
QZ_EXPORT int ConvertQZCurrencyStructToString(const QZCurrencyStruct *currency, char **text);

/* ---- lengths in the lengths code set ---- */
QZ_EXPORT int GetExportLength(const char *text);
QZ_EXPORT int ForApiGetSerializedFieldLength(int lengthsCodeSet, int clientCodeSet,
                                             const char *text, int n, int *position, int *error);
QZ_EXPORT int ConvertUnstorableChar(const char *text, char **copy);

/* ---- values as text ---- */
QZ_EXPORT int QZValueStructAsciiPtrWithLimitFormatting(const QZValueStruct *value,
                                                       const QZFieldLimitStruct *fieldLimit,
                                                       int serializing, char *buffer,
                                                       char **text, QZBoolean *mustFree);
QZ_EXPORT int QZValueStructAsciiPtr(const QZValueStruct *value, int serializing, char *buffer,
                                    char **text, QZBoolean *mustFree);
QZ_EXPORT int CurrencyValueAsciiPtr(const QZValueStruct *value,
                                    const QZFieldLimitStruct *fieldLimit, int serializing,
                                    int withCode, char *buffer, char **text, QZBoolean *mustFree);

/* Size of the caller's buffer of the value-text routines: large enough for
 * every text they write into it. */
#define QZ_VALUE_TEXT_BUFFER_SIZE 512

/* ---- number formats ---- */
typedef struct ParsedNumber {
  char integerDigits[256];
  char fractionDigits[256];
  int negative; /* -1 negative, 0 otherwise */
} ParsedNumber;

QZ_EXPORT char *ConvertNumberFormat(const char *text);
QZ_EXPORT int ParseNumber(const char *text, ParsedNumber *parsedNumber, const char *groupSeparator,
                          const char *decimalSeparator);
QZ_EXPORT int FormatNumber(char *output, const ParsedNumber *parsedNumber);

QZ_END_DECLS

#endif /* QZAPI_TEXTFORM_H */
