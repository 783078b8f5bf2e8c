/*
 * Parser of qualification text into a QZQualifierStruct tree, for the Java
 * bridge: field names resolve against the caller's local and remote field
 * lists or, without them, through the call-backs of the thread's parser
 * context.
 */
#ifndef QZ_JNI_PARSER_QUAL_PARSER_H
#define QZ_JNI_PARSER_QUAL_PARSER_H

#include <string>

#include "qzapi_qual.h"
#include "query_fields.h"

namespace qz::jni {

/* Parse modes. */
constexpr QZULong32 kModePlain = 0;
constexpr QZULong32 kModeExternalByName = 1;
constexpr QZULong32 kModeCurrentScreen = 2;
constexpr QZULong32 kModeDollarLocal = 3;
constexpr QZULong32 kModeNoConversion = 4;

/* Deepest tree the parser builds (levels of qualifier, comparison and
 * arithmetic nodes): the wire form takes no deeper one. */
constexpr int kMaxTreeDepth = 512;

/* Parses `text` into the caller's zeroed `qualifier`: 0 or a message
 * number; `errorOffset` receives the offset where reading stopped (not
 * written without a parser context). What was built stays the caller's
 * (release it with FreeQZQualifierStruct) also after a failure. */
int LoadConstructedQueryQualifier(const char *locale, const char *text,
                                  QZQualifierStruct *qualifier, int *errorOffset,
                                  const QZQueryFieldList *localFields,
                                  const QZQueryFieldList *remoteFields, QZULong32 mode);

/* Reads the operand of one field (21) or dollar (22) token whose value is
 * `value` (taken over and released) as a comparison would, in the thread
 * context's mode: 0 or a message number. `name` receives the name of the
 * field it named, empty when it named none (a keyword). What the operand
 * holds is the caller's (FreeQZFieldValueOrArithStruct). */
int LoadQueryOperandOfToken(const char *locale, int code, QZValueStruct *value,
                            QZFieldValueOrArithStruct *operand, const QZQueryFieldList *localFields,
                            const QZQueryFieldList *remoteFields, std::string *name);

/* The currency part a name refers to ("Cost.TYPE", "Cost.EUR"): true with
 * the field, part and code (part 4 only) when the name before the last "."
 * names a currency field of `fields` or, without a list, the field the
 * context's call-back gives for `kind`; such a field is the caller's
 * (`fromCallBack`, released with FreeQZQueryFieldStruct). */
bool CheckForCurrencyField(const char *name, int kind, const QZQueryFieldList *fields,
                           const QZQueryField **field, QZQueryField **fromCallBack,
                           QZULong32 *part, char code[4]);

}  // namespace qz::jni

#endif
