/*
 * Argument validators of the client API (ValidateQZ*).
 *
 * Each validator checks one API structure on the client before a call goes
 * to the server. It adds one ERROR entry to the status list (always the last
 * argument) for each problem it reports and returns 0 when it reported
 * nothing, else the result of the last entry it added (the list's highest
 * message type, 2 or more) or the result of the nested validator whose
 * failure ended the check. A caller goes on while the result is below 2.
 *
 * Lengths of names and texts are measured in the code set of the server of
 * the calling thread's current session (qzstrlen); validate the control
 * record first, which makes its session current.
 *
 * A few validators rewrite members of the caller's structure in place: a
 * value of a pointer type without its data becomes a null value, the left
 * operand of a negation becomes a field, the operand of a count statistic
 * becomes field 0, an empty recursive alias is filled from a single-source
 * FROM list and a missing character-limit pattern becomes an empty text.
 * What a rewrite replaces is released.
 *
 * C99 and C++ compatible.
 */
#ifndef QZAPI_VALIDATE_H
#define QZAPI_VALIDATE_H

#include "qzapi.h"

QZ_BEGIN_DECLS

/* ---- lengths and names ---- */

/* Bytes that `text` takes in the server's code set of the current session:
 * the larger of its own length and its converted length; 0 for a null text
 * or when the thread has no current session. */
QZ_EXPORT QZULong32 qzstrlen(const char *text);

QZ_EXPORT int ValidateQZNameType(const char *name, QZBoolean allowEmpty, QZStatusList *status);
QZ_EXPORT int ValidateQZAccessNameType(const char *name, QZBoolean allowEmpty, QZStatusList *status);
QZ_EXPORT int ValidateQZServerNameType(const char *name, QZBoolean allowEmpty, QZStatusList *status);
QZ_EXPORT int ValidateQZLocaleType(const char *locale, QZBoolean allowEmpty, QZStatusList *status);
/* Adds nothing: 100 (null, or empty when not allowed), 101 (16 bytes or
 * more in the server's code set) or 0. */
QZ_EXPORT int ValidateQZEntryIdType(const char *part, QZBoolean allowEmpty);

/* ---- control record ---- */

QZ_EXPORT int ValidateQZControlStruct(QZControlStruct *control, QZStatusList *status);
QZ_EXPORT int ValidateQZControlAndName(QZControlStruct *control, const char *name,
                                       QZBoolean allowEmpty, QZStatusList *status);
QZ_EXPORT int ValidateQZControlAndAccessName(QZControlStruct *control, const char *name,
                                             QZBoolean allowEmpty, QZStatusList *status);
QZ_EXPORT int ValidateQZControlSetNames(QZControlStruct *control, const char *name,
                                        const char *newName, QZStatusList *status);
QZ_EXPORT int ValidateQZControlNameGetList(QZControlStruct *control, const char *name,
                                           QZBoolean outputMissing, QZStatusList *status);
QZ_EXPORT int ValidateQZControlAccessNameGetList(QZControlStruct *control, const char *name,
                                                 QZBoolean outputMissing, QZStatusList *status);

/* ---- entry ids ---- */

QZ_EXPORT int ValidateQZEntryIdList(const QZEntryIdList *entryId, QZBoolean allowEmpty,
                                    QZStatusList *status);
QZ_EXPORT int ValidateQZEntryIdListList(const QZEntryIdListList *list, QZBoolean allowEmpty,
                                        QZStatusList *status);

/* ---- values ---- */

QZ_EXPORT int ValidateQZValueStruct(QZValueStruct *value, QZStatusList *status);
/* Adds nothing: 102 (no name), 109 (name longer than 255) or 0. */
QZ_EXPORT int ValidateQZAttachStruct(const QZAttachStruct *attachment);
QZ_EXPORT int ValidateQZValueList(QZValueList *list, QZStatusList *status);
QZ_EXPORT int ValidateQZFieldValueList(QZFieldValueList *list, QZBoolean allowEmpty,
                                       QZStatusList *status);
QZ_EXPORT int ValidateQZEntryListFieldList(const QZEntryListFieldList *list, QZStatusList *status);

/* ---- qualifications ---- */

QZ_EXPORT int ValidateQZQualifierStruct(QZQualifierStruct *qualifier, QZBoolean allowNone,
                                        QZStatusList *status);
QZ_EXPORT int ValidateQZRelOpStruct(QZRelOpStruct *relOp, QZStatusList *status);
QZ_EXPORT int ValidateQZArithOpStruct(QZArithOpStruct *arithOp, QZStatusList *status);
QZ_EXPORT int ValidateQZFieldValueOrArithStruct(QZFieldValueOrArithStruct *operand,
                                                QZStatusList *status);
QZ_EXPORT int ValidateQZQueryValueStruct(QZQueryValueStruct *query, QZStatusList *status);

/* ---- lists of entry calls ---- */

QZ_EXPORT int ValidateQZNameList(const QZNameList *list, QZBoolean allowEmpty, QZStatusList *status);
QZ_EXPORT int ValidateQZSortList(const QZSortList *list, QZStatusList *status);
QZ_EXPORT int ValidateQZStatisticsList(QZStatisticsList *list, QZStatusList *status);
QZ_EXPORT int ValidateQZInternalIdList(const QZInternalIdList *list, QZStatusList *status);
QZ_EXPORT int ValidateQZUnsignedIntList(const QZUnsignedIntList *list, QZStatusList *status);
QZ_EXPORT int ValidateQZContainerTypeList(const QZContainerTypeList *list, QZStatusList *status);
QZ_EXPORT int ValidateQZReferenceTypeList(const QZReferenceTypeList *list, QZStatusList *status);

/* ---- multi-form queries ---- */

QZ_EXPORT int ValidateQZMultiSchemaFieldIdStruct(const QZMultiSchemaFieldIdStruct *field,
                                                 QZStatusList *status);
QZ_EXPORT int ValidateQZMultiSchemaFieldIdList(const QZMultiSchemaFieldIdList *list,
                                               QZStatusList *status);
QZ_EXPORT int ValidateQZMultiSchemaSortList(const QZMultiSchemaSortList *list, QZStatusList *status);
QZ_EXPORT int ValidateQZMultiSchemaQualifierStruct(QZMultiSchemaQualifierStruct *qualifier,
                                                   QZBoolean allowNone, QZStatusList *status);
QZ_EXPORT int ValidateQZMultiSchemaRelOpStruct(QZMultiSchemaRelOpStruct *relOp, QZStatusList *status);
QZ_EXPORT int ValidateQZMultiSchemaArithOpStruct(QZMultiSchemaArithOpStruct *arithOp,
                                                 QZStatusList *status);
QZ_EXPORT int ValidateQZMultiSchemaFieldValueOrArithStruct(QZMultiSchemaFieldValueOrArithStruct *operand,
                                                           QZStatusList *status);
QZ_EXPORT int ValidateQZMultiSchemaValueSetQueryStruct(QZMultiSchemaValueSetQueryStruct *query,
                                                       QZStatusList *status);
QZ_EXPORT int ValidateQZMultiSchemaQueryFromList(QZMultiSchemaQueryFromList *list,
                                                 QZStatusList *status);
QZ_EXPORT int ValidateQZMultiSchemaQueryFromStruct(QZMultiSchemaQueryFromStruct *source,
                                                   QZStatusList *status);
QZ_EXPORT int ValidateQZMultiSchemaRecursiveQueryStruct(QZMultiSchemaRecursiveQueryStruct *query,
                                                        QZStatusList *status);
/* Accepts anything. */
QZ_EXPORT int ValidateQZMultiSchemaNestedQueryStruct(const QZMultiSchemaNestedQueryStruct *query);

/* ---- forms ---- */

QZ_EXPORT int ValidateQZCompoundSchema(QZCompoundSchema *schema, QZBoolean allowNone,
                                       QZStatusList *status);
QZ_EXPORT int ValidateQZSchemaInheritanceList(const QZSchemaInheritanceList *list,
                                              QZStatusList *status);
QZ_EXPORT int ValidateQZIndexList(const QZIndexList *list, QZStatusList *status);
QZ_EXPORT int ValidateQZArchiveInfo(const QZArchiveInfoStruct *archive, QZStatusList *status);

/* ---- fields ---- */

QZ_EXPORT int ValidateQZFieldMapping(const QZFieldMappingStruct *mapping, QZBoolean allowNone,
                                     QZStatusList *status);
QZ_EXPORT int ValidateQZFieldMappingList(const QZFieldMappingList *list, QZBoolean allowNone,
                                         QZStatusList *status);
QZ_EXPORT int ValidateQZFieldMappingPtrList(const QZFieldMappingPtrList *list, QZBoolean allowNone,
                                            QZStatusList *status);
QZ_EXPORT int ValidateQZPropList(QZPropList *list, QZBoolean allowEmpty, QZStatusList *status);
QZ_EXPORT int ValidateQZDisplayInstanceList(QZDisplayInstanceList *list, QZBoolean allowEmpty,
                                            QZStatusList *status);
/* An empty list that is not allowed adds the WARNING 50 (result 1). */
QZ_EXPORT int ValidateQZPermissionList(const QZPermissionList *list, QZBoolean allowEmpty,
                                       QZStatusList *status);
QZ_EXPORT int ValidateQZEnumItemList(const QZEnumItemList *list, QZBoolean allowEmpty,
                                     QZStatusList *status);
QZ_EXPORT int ValidateQZFieldLimitStruct(QZFieldLimitStruct *limit, QZStatusList *status);
QZ_EXPORT int ValidateQZDefaultValueStruct(QZValueStruct *value, QZULong32 fieldDataType,
                                           QZInternalId fieldId, QZStatusList *status);

/* Per-field lists of the multiple-field calls: element i belongs to field i
 * of `fieldIds`; a null element passes; a null data-type list means "each
 * value's own type" (defaults), "empty allowed" (permissions) or "no type
 * check" (limits). */
QZ_EXPORT int ValidateQZDefaultValuePtrList(QZValuePtrList *values, const QZUnsignedIntList *dataTypes,
                                            const QZInternalIdList *fieldIds, QZStatusList *status);
QZ_EXPORT int ValidateQZPermissionListPtrList(const QZPermissionListPtrList *lists,
                                              const QZUnsignedIntList *dataTypes,
                                              const QZInternalIdList *fieldIds, QZStatusList *status);
QZ_EXPORT int ValidateQZFieldLimitPtrList(QZFieldLimitPtrList *limits, const QZUnsignedIntList *dataTypes,
                                          const QZInternalIdList *fieldIds, QZStatusList *status);
QZ_EXPORT int ValidateQZDisplayInstanceListPtrList(QZDisplayInstanceListPtrList *lists,
                                                   const QZInternalIdList *fieldIds,
                                                   QZStatusList *status);
QZ_EXPORT int ValidateQZNamePtrList(const QZNamePtrList *names, const QZInternalIdList *fieldIds,
                                    QZStatusList *status);
QZ_EXPORT int ValidateQZAccessNamePtrList(const QZAccessNamePtrList *names,
                                          const QZInternalIdList *fieldIds, QZStatusList *status);

/* ---- character menus ---- */

/* `level` is 0 for a top-level menu; each child menu is one level deeper. */
QZ_EXPORT int ValidateQZCharMenuStruct(QZCharMenuStruct *menu, QZBoolean allowNone, QZULong32 level,
                                       QZStatusList *status);
QZ_EXPORT int ValidateQZCharMenuList(QZCharMenuList *list, QZULong32 level, QZStatusList *status);
QZ_EXPORT int ValidateQZCharMenuItemStruct(QZCharMenuItemStruct *item, QZULong32 level,
                                           QZStatusList *status);
QZ_EXPORT int ValidateQZCharMenuSSStruct(const char *menuName, QZStatusList *status);

/* ---- containers and references ---- */

QZ_EXPORT int ValidateQZContainerOwnerObj(const QZContainerOwnerObj *owner, QZStatusList *status);
QZ_EXPORT int ValidateQZContainerOwnerObjList(const QZContainerOwnerObjList *list,
                                              QZStatusList *status);
QZ_EXPORT int ValidateQZReferenceList(QZReferenceList *list, QZStatusList *status);
QZ_EXPORT int ValidateQZReferenceStruct(QZReferenceStruct *reference, QZStatusList *status);
QZ_EXPORT int ValidateQZExtReferenceStruct(QZExtReferenceStruct *reference, QZStatusList *status);

/* ---- export and import ---- */

/* forImport: the import calls refuse the items 2, 4 and 103 and accept an
 * empty list. */
QZ_EXPORT int ValidateQZStructItemList(const QZStructItemList *list, QZBoolean forImport,
                                       QZStatusList *status);

QZ_END_DECLS

#endif /* QZAPI_VALIDATE_H */
