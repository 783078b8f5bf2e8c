/*
 * Operand typing: the literals of one comparison converted to the type of
 * the field they meet (enumeration, time, date, time of day, currency).
 */
#ifndef QZ_JNI_PARSER_OPERAND_TYPING_H
#define QZ_JNI_PARSER_OPERAND_TYPING_H

#include <time.h>

#include "qzapi_qual.h"
#include "query_fields.h"

namespace qz::jni {

/* Converts the two operands of one comparison: 0 or the first error. */
int CharToEnumTimeDateTODCurrency(const char *locale, QZRelOpStruct *relOp,
                                  const QZQueryField *enumField, bool time, bool date,
                                  bool timeOfDay, bool currency);
/* The first integer value operand (left, then right) becomes an
 * enumeration value when `enumField` is given. */
void IntegerToEnum(QZRelOpStruct *relOp, const QZQueryField *enumField);
/* An enumeration alias or number text into an enumeration value: 0 or 1588. */
int CharToEnumFVA(QZFieldValueOrArithStruct *operand, const QZQueryField *field);

/* The value of `alias` (its first `length` characters when above 0), -1
 * when unknown, 0 without a parser context. */
QZLong32 getEnumValue(QZULong32 fieldId, const char *alias, int length,
                      const QZFieldLimitStruct *limits);
/* The alias of `value`: a list name in place, or the call-back's allocated
 * text (`allocated` tells which); null when unknown. */
const char *getEnumAlias(QZULong32 fieldId, QZULong32 value, const QZFieldLimitStruct *limits,
                         bool *allocated);

int CharToTimeFVA(QZFieldValueOrArithStruct *operand);
int CharToDateFVA(const char *locale, QZFieldValueOrArithStruct *operand);
int CharToTimeOfDayFVA(QZFieldValueOrArithStruct *operand);
/* A text that is no currency literal stays text (0); 300 when memory runs
 * out. */
int CharToCurrencyFVA(const char *locale, QZFieldValueOrArithStruct *operand);
int CharToTimeArithOp(QZArithOpStruct *node);
int CharToDateArithOp(const char *locale, QZArithOpStruct *node);
int CharToTimeOfDayArithOp(QZArithOpStruct *node);
int CharToCurrencyArithOp(const char *locale, QZArithOpStruct *node);

bool ConvertTimeKeyWords(const char *text, int *keyword);
/* The timestamp of a date-and-time text (0 when not accepted); true when it
 * is 0 or later. */
bool ConvertTimestampValueICU(const char *text, QZTimestamp *out);
/* A currency (data type 12) or decimal (10) value, or NULL (0), from text:
 * 0, 300 or 982. */
int ConvertCharToCurrency(const char *locale, const char *text, QZValueStruct *out);

bool ParseDateTimeString(const char *text, struct tm *tm);
bool ParseTimeOnlyString(const char *text, QZULong32 *seconds);
bool ParseDateOnlyString(const char *text, QZDate *julianDay);

/* Removes every `separator` character of `text` in place. */
void stripSeparator(char *text, char separator);

}  // namespace qz::jni

#endif
