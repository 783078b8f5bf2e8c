/*
 * Clean routines of the records of versions 13 and 14 that a conversion
 * step leaves holding members alone: each releases exactly what its record
 * owns by itself after the conversion its name says, and leaves those
 * members empty, so a second call frees nothing and the members shared
 * with the other record of the conversion stay for that record's release.
 * Every routine returns 0.
 *
 * Version 13, after a version-12 request was lifted (the lists are shared
 * with it: nothing is released) or a reply was lowered to version 12 (the
 * action arrays and the service actions, which version 12 did not take;
 * the error-handler lists of the multiple-filter reply).
 * Version 14, after a request was lifted (the rebuilt limit and audit
 * arrays) or a reply was lowered (the arrays whose actions moved, the
 * error-handler lists, the rebuilt limit and audit arrays).
 */
#ifndef QZ_APISRV_CLEAN_13_14_H
#define QZ_APISRV_CLEAN_13_14_H

#include "wire/wire_records.h"
#ifdef __cplusplus
extern "C" {
#endif

int CleanV13QzCreateActiveLinkIn(QzCreateActiveLink13In *record);
int CleanV13QzSetActiveLinkIn(QzSetActiveLink13In *record);
int CleanV13QzGetActiveLinkOut(QzGetActiveLink13Out *record);
int CleanV13QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks13Out *record);
int CleanV13QzGetMultipleFiltersOut(QzGetMultipleFilters13Out *record);
int CleanV13QzCreateFilterIn(QzCreateFilter13In *record);
int CleanV13QzSetFilterIn(QzSetFilter13In *record);
int CleanV13QzGetFilterOut(QzGetFilter13Out *record);
int CleanV13QzIWfSetCurrEntryIn(QzIWfSetCurrEntry13In *record);
int CleanV13QzIWfSetEntryIn(QzIWfSetEntry13In *record);

int CleanV14QzGetActiveLinkOut(QzGetActiveLink14Out *record);
int CleanV14QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks14Out *record);
int CleanV14QzGetFieldOut(QzGetField14Out *record);
int CleanV14QzSetFieldIn(QzSetField14In *record);
int CleanV14QzCreateFieldIn(QzCreateField14In *record);
int CleanV14QzGetMultipleFieldsOut(QzGetMultipleFields14Out *record);
int CleanV14QzGetMultipleExtFieldCandidatesOut(QzGetMultipleExtFieldCandidates14Out *record);
int CleanV14QzCreateMultipleFieldsIn(QzCreateMultipleFields14In *record);
int CleanV14QzSetMultipleFieldsIn(QzSetMultipleFields14In *record);
int CleanV14QzGetSchemaOut(QzGetSchema14Out *record);
int CleanV14QzCreateSchemaIn(QzCreateSchema14In *record);
int CleanV14QzSetSchemaIn(QzSetSchema14In *record);
int CleanV14QzGetMultipleSchemasOut(QzGetMultipleSchemas14Out *record);
int CleanV14QzCreateActiveLinkIn(QzCreateActiveLink14In *record);
int CleanV14QzSetActiveLinkIn(QzSetActiveLink14In *record);

#ifdef __cplusplus
}
#endif
#endif
