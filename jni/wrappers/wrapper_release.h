/*
 * Releasing what the wrappers fill: the release routines of the types the
 * client library's structure services have none for (records that own
 * nothing), and FreeLocal, the one release of a wrapper's structure local
 * (its type's release routine with a false flag).
 */
#ifndef QZ_JNI_WRAPPERS_WRAPPER_RELEASE_H
#define QZ_JNI_WRAPPERS_WRAPPER_RELEASE_H

#include "jni_env.h"
#include "qzapi.h"

QZJNI_BEGIN

/* Each: nothing for a null pointer; flag not 0 frees the record, flag 0
 * leaves it zeroed. The records own nothing. */
void FreeQZDateStruct(QZDateStruct *value, QZBoolean freeItself);
void FreeQZEscalationTmStruct(QZEscalationTmStruct *value, QZBoolean freeItself);
void FreeQZFieldMappingStruct(QZFieldMappingStruct *value, QZBoolean freeItself);
void FreeQZWorkflowLockStruct(QZWorkflowLockStruct *value, QZBoolean freeItself);
void FreeQZLocalizedRequestStruct(QZLocalizedRequestStruct *value, QZBoolean freeItself);

/* The structure types a wrapper carries, each released with FreeQZ<Type>
 * (the client library's, or the bridge's above). */
#define QZ_RELEASED_TYPES(X)                                                                   \
  X(QZEntryIdList) X(QZEntryIdListList) X(QZInternalIdList) X(QZFieldValueList)              \
  X(QZFieldValueListList) X(QZQualifierStruct) X(QZEntryListFieldList) X(QZSortList)         \
  X(QZEntryListList) X(QZEntryListFieldValueList) X(QZFieldValueOrArithStruct)               \
  X(QZStatisticsResultList) X(QZBooleanList) X(QZLocStruct) X(QZValueStruct)                 \
  X(QZBulkEntryReturnList) X(QZServerInfoRequestList) X(QZServerInfoList)                   \
  X(QZDateStruct) X(QZEscalationTmStruct) X(QZEscalationTmList) X(QZFieldMappingStruct)      \
  X(QZWorkflowLockStruct) X(QZLocalizedRequestStruct) X(QZComplexEntryCreateList)

#define QZ_FREE_LOCAL(Type) \
  inline void FreeLocal(Type &local) { Free##Type(&local, 0); }
QZ_RELEASED_TYPES(QZ_FREE_LOCAL)
#undef QZ_FREE_LOCAL

QZJNI_END

#endif
