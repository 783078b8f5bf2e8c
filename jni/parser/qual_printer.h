/*
 * Printer of qualifier trees and assignments back into the text languages
 * the parsers read, for the Java side to show and edit them.
 *
 * A qualification is printed in two passes: first with field ids (each
 * field reference its id in single quotes, or between dollar signs), then
 * the text is read again with the tokenizer and each reference replaced by
 * the field's name. Texts go into a caller's malloc'd buffer (`*text`,
 * `*capacity`), grown as needed and allocated when `*text` is null; the
 * caller frees it. Running out of memory is reported (300, or 154 for the
 * translation), with the text freed and null.
 */
#ifndef QZ_JNI_PARSER_QUAL_PRINTER_H
#define QZ_JNI_PARSER_QUAL_PRINTER_H

#include <string>

#include "qzapi_qual.h"
#include "qzapi_types.h"
#include "query_fields.h"

namespace qz::jni {

constexpr QZULong32 kQualTextInitialSize = 10000;
constexpr QZULong32 kAssignTextInitialSize = 1024;
constexpr int kTranslateToNames = 2;

/* Prints with ids, then translates the ids to names in the locale of
 * `localisation`: 0 with the names' text, an error of the first pass as
 * it is, or an error of the translation with the ids' text left in
 * `*text`. */
int ShowQZQualifierStructExternal(const QZLocalizationInfo *localisation, const QZQualifierStruct *qualifier,
                                  char **text, QZULong32 *capacity, const QZQueryFieldList *localFields,
                                  const QZQueryFieldList *remoteFields, bool noOuterParentheses,
                                  QZULong32 mode, bool external);
/* The first pass: 0, 8747 without a parser context, 300 without memory. */
int ShowQZQualifierStruct(const QZQualifierStruct *qualifier, char **text, QZULong32 *capacity,
                          const QZQueryFieldList *localFields, const QZQueryFieldList *remoteFields,
                          bool noParentheses, QZULong32 mode, bool external);
/* The second pass (style 2, names): 0 with a new text in `*out`, or the
 * first error of the tokenizer or of an operand (`*out` null), 154 when
 * memory runs out, 8747 without a parser context. */
int TranslateFieldsInQualString(const char *locale, const char *text, int style, char **out,
                                const QZQueryFieldList *localFields, const QZQueryFieldList *remoteFields,
                                QZULong32 mode);
/* One assignment to field `targetFieldId` (which types a value): 0, 8747
 * without a parser context, 300 without memory. */
int ShowQZAssignStruct(const QZAssignStruct *assign, char **text, QZULong32 *capacity,
                       const QZQueryFieldList *fields, QZULong32 targetFieldId, bool noParentheses);

/* How values are written for the reader of the text: the characters it
 * takes for a decimal point in decimals and reals, and in currency
 * amounts; qualification texts write dates and times in the forms of the
 * locale and zone of the parser context, assignment texts in those of the
 * process. */
struct ValueForm {
  char numberDecimal = '.';
  char currencyDecimal = '.';
  bool qualification = false;
};
/* The form of a qualification read in `locale` (its separators). */
ValueForm QualificationForm(const char *locale);
/* The form of an assignment read in `locale` (C notation for numbers, the
 * locale's separator in currency amounts). */
ValueForm AssignmentForm(const char *locale);

/* Leaf printers, appending to `out`; false when the value has no text
 * that reads back as itself. */
bool ShowReal(std::string &out, double value, int precision, char decimal = '.');
void ShowChar(std::string &out, const char *text);
bool ShowEnum(std::string &out, const char *alias);
bool ShowQZTimestamp(std::string &out, QZTimestamp value, const ValueForm &form);
bool ShowQZDate(std::string &out, QZDate julianDay, const ValueForm &form);
bool ShowQZTimeOfDay(std::string &out, QZTime seconds, const ValueForm &form);
void ShowCurrencyFieldId(std::string &out, QZULong32 id, QZULong32 part, const char *code);
void ShowField(std::string &out, QZULong32 id, const QZQueryFieldList *fields, char quote);
/* A value typed by the field `fieldId` of `fields` (enumeration aliases,
 * real precision): 0, or 1581 when it has no text that reads back as
 * itself (an infinite real, a date ICU cannot write). */
int ShowQZValueStruct(std::string &out, const QZValueStruct *value, QZULong32 fieldId,
                      const QZQueryFieldList *fields, const ValueForm &form);

/* False only when `text` holds a "$" whose next "$" is its last character. */
bool AreQuotesNeeded(const char *text);
/* `text` with every `quote` character doubled; multibyte characters are
 * copied whole. */
std::string DoubleUpDollarSign(const char *text, char quote);
std::string CopyAndExpandDoubleQuotes(const char *text);

/* The name of value `value` of the Status field (id 7) of `fields`, or the
 * value in decimal. */
std::string StatusText(const QZQueryFieldList *fields, QZULong32 value);
/* "name.status.USER" (or TIME) of a status-history reference, the name
 * and status with `quote` doubled. */
std::string StatusHistoryText(const QZQueryFieldList *fields, const QZStatHistoryValue &value, char quote);

/* Hands `printed` to the caller's buffer, growing or allocating it (at
 * least `initial` bytes): 0, or `noMemory` with the buffer freed. */
int DeliverText(const std::string &printed, char **text, QZULong32 *capacity, QZULong32 initial,
                int noMemory);

}  // namespace qz::jni

#endif
