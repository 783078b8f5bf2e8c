/*
 * Parser of assignment text (the value a workflow action gives a field)
 * into a QZAssignStruct for one target field: values, fields of another
 * form, keywords, arithmetic, the built-in functions, $PROCESS$ and $DDE$
 * texts and the value references of SQL and filter-API queries. Numbers
 * are read in C notation whatever the process locale.
 */
#ifndef QZ_JNI_PARSER_ASSIGN_PARSER_H
#define QZ_JNI_PARSER_ASSIGN_PARSER_H

#include "qzapi_qual.h"
#include "query_fields.h"

namespace qz::jni {

/* Modes of an assignment after mapping the caller's 2, 1 and 29. */
constexpr QZULong32 kAssignModeCurrentScreen = 13;
constexpr QZULong32 kAssignModeExternal = 14;
constexpr QZULong32 kAssignModeWildcardServer = 21;

/* Parses `text` into the caller's zeroed `assign` for `target`: 0 or a
 * message number. `errorOffset` receives where reading stopped,
 * `qualificationErrorOffset` where `qualificationText` (the condition of
 * a set-fields assignment, may be null) failed. What was built stays the
 * caller's (FreeQZAssignStruct) also after a failure. */
int AssignLoadField(const char *locale, const char *text, const char *qualificationText, QZAssignStruct *assign,
                    int *errorOffset, int *qualificationErrorOffset, const QZQueryField *target,
                    const QZQueryFieldList *localFields, const QZQueryFieldList *remoteFields,
                    const char *formName, const char *serverName, int useWildcardNames, bool idsOnly,
                    bool sqlMode, bool filterApiMode, QZULong32 mode);

/* `text` into the data type preset in `value` for `target`: 0 or a
 * message number. */
int SetQZValueStruct(const char *locale, QZValueStruct *value, const char *text, const QZQueryField *target);

/* The data type a function's argument `index` (from 0) is read as, for
 * a target of `ownType`. */
QZULong32 FunctionArgumentType(int code, QZULong32 index, QZULong32 ownType);

/* True when `text` begins with a function name followed, after blanks and
 * tabs, by "(": its length and code. */
bool IsFunction(const char *text, int *nameLength, int *functionCode);

/* Removes trailing, then leading blanks of `text` in place. */
void strtrim(char *text);
/* Copies `text` into `out` (room for all of it) without its leading blanks
 * and tabs and its trailing blanks, tabs, line feeds and full stops. */
void CopyTrimmedValue(char *out, const char *text);

}  // namespace qz::jni

#endif
