/*
 * Record converters between adjacent protocol generations that the mapping
 * steps call: (source, target) -> 0 or a message number. The target is
 * filled from the source by value (lists and strings shared) except for the
 * members whose layout differs, which are rebuilt.
 */
#ifndef QZ_MAPPING_CONVERTERS_H
#define QZ_MAPPING_CONVERTERS_H

#include "wire/wire_records.h"

/* One field limit: 233 for a null record, 310 for a data type that no
 * limit layout knows. The words version 14 adds are dropped going down and
 * zero going up; every pointer stays shared. */
int V14ToV12QzFieldLimitStruct(const QzFieldLimitStruct14 *source, QzFieldLimitStruct12 *target);
int V12ToV14QzFieldLimitStruct(const QzFieldLimitStruct12 *source, QzFieldLimitStruct14 *target);

/* Many-fields requests, version 14 to 13: the limit list is rebuilt in the
 * version-12 item layout. The items go into the target's list array when it
 * has one (room for as many items as the source has), else into a new
 * array the caller frees. The source is left as it was, so a retry from
 * the version-14 request sends the same limits. */
int V14ToV13QzCreateMultipleFieldsIn(const QzCreateMultipleFields14In *source,
                                     QzCreateMultipleFields13In *target);
int V14ToV13QzSetMultipleFieldsIn(const QzSetMultipleFields14In *source, QzSetMultipleFields13In *target);

/* External field candidates reply, version 12 to 14: the limit list is
 * rebuilt in a new array in the version-14 layout, which the target owns;
 * the source's array is freed and its list left empty, so each decoded
 * member has exactly one owner. On failure the source is unchanged. */
int V12ToV14QzGetMultipleExtFieldCandidatesOut(QzGetMultipleExtFieldCandidates12Out *source,
                                               QzGetMultipleExtFieldCandidates14Out *target);

#endif
