/*
 * Names between delimiters rewritten into field ids and keyword references
 * ($PROCESS$ and $DDE$ texts of assignments), keyword references shown by
 * name, the status-history reference both the parser and the mapping read,
 * and the label helpers.
 */
#ifndef QZ_JNI_PARSER_NAME_MAPPING_H
#define QZ_JNI_PARSER_NAME_MAPPING_H

#include "qzapi_defs.h"
#include "query_fields.h"

namespace qz::jni {

/* Reads ". status . USER|TIME|1|2" (blanks and tabs between the parts and
 * after the end): 0 with the status index and 1 (USER) or 2 (TIME); 1584
 * for a malformed reference or an alias without a Status field, 1588 for
 * an alias the Status field does not have. The status value is a decimal
 * index or an alias (the text up to the last "."). */
int ReadStatusHistoryReference(const char *rest, const QZQueryField *status, QZULong32 *index,
                               QZULong32 *userOrTime);

/* Rewrites every name between two `delimiter` characters of the caller's
 * allocated `*text` into the field id, keyword reference or status-history
 * reference it names. False (the text kept) when memory runs out. */
bool MapNamesToIds(char **text, const QZQueryFieldList *fields, bool mapKeywords, char delimiter);

/* Rewrites $-N$ and $--1$ of the caller's allocated `*text` into $KEYWORD$
 * and $NULL$: the new text (also in `*text`), or null when the text has no
 * "$" or memory runs out (the text unchanged). The result has no length
 * bound of its own. */
char *MapKeywordIdsToNamesForShow(char **text);

/* The first character value of a display property 20 (label), or "". */
const char *GetDPropLabel(const QZPropList *props);
/* The label of view `vui` in the display instances, else `fallback`. */
const char *GetFieldLabel(QZInternalId vui, const QZDisplayInstanceList *instances, const char *fallback);
/* A new 255-byte text: prefix + suffix, else a copy of alternative; null
 * when both are empty. The caller frees it. */
char *GetStatusHistoryLabel(const char *prefix, const char *alternative, const char *suffix);

}  // namespace qz::jni

#endif
