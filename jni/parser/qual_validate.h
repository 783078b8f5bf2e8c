/*
 * Structural validation of a parsed qualification: operations, operand
 * tags, value types, name lengths, and whether the two sides of each
 * comparison can be compared.
 */
#ifndef QZ_JNI_PARSER_QUAL_VALIDATE_H
#define QZ_JNI_PARSER_QUAL_VALIDATE_H

#include "qzapi_qual.h"
#include "query_fields.h"

namespace qz::jni {

/* 0, or the highest message type of `status` after the first problem. */
int WS_ValidateQZQualifierStruct(QZQualifierStruct *node, const QZQueryFieldList *fields,
                                 bool allowEmpty, QZStatusList *status);
int WS_ValidateQZRelOpStruct(QZRelOpStruct *node, const QZQueryFieldList *fields, QZStatusList *status);
int WS_ValidateQZArithOpStruct(QZArithOpStruct *node, const QZQueryFieldList *fields,
                               QZStatusList *status);
int WS_ValidateQZFieldValueOrArithStruct(QZFieldValueOrArithStruct *node,
                                         const QZQueryFieldList *fields, QZStatusList *status);
int WS_ValidateQZValueList(QZValueList *list, const QZQueryFieldList *fields, QZStatusList *status);
int WS_ValidateQZValueStruct(QZValueStruct *value, const QZQueryFieldList *fields, QZStatusList *status);
int WS_ValidateQZQueryValueStruct(QZQueryValueStruct *value, const QZQueryFieldList *fields,
                                  QZStatusList *status);
int WS_ValidateQZNameType(const char *name, bool allowEmpty, QZStatusList *status);

/* Type classes (QZ_DATA_TYPE_* codes, 0 unknown). */
int WS_VerifyRelOpStruct(const QZRelOpStruct *node, const QZQueryFieldList *fields, QZStatusList *status);
int WS_VerifyArithOpStruct(const QZArithOpStruct *node, const QZQueryFieldList *fields,
                           QZStatusList *status);
int WS_VerifyFieldValueOrArith(const QZFieldValueOrArithStruct *node, const QZQueryFieldList *fields,
                               QZStatusList *status);
int WS_VerifyValueStruct(const QZValueStruct *value, QZStatusList *status);

/* Inserts {type, number, empty text, appended text cut to 255 bytes} after
 * the entries of a higher type: the type of the list's first entry, or 3
 * when memory runs out (the list unchanged). */
int Admin_AddErrorMessage(QZStatusList *status, QZULong32 messageType, QZLong32 messageNumber,
                          const char *appendedText);

}  // namespace qz::jni

#endif
