/*
 * Record converters between adjacent protocol generations that the mapping
 * steps call: (source, target) -> 0 or a message number. The target is
 * filled from the source by value (lists and strings shared) except for the
 * members whose layout differs, which are rebuilt.
 */
#ifndef QZ_MAPPING_CONVERTERS_H
#define QZ_MAPPING_CONVERTERS_H

#include <cstddef>
#include <cstdint>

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

/* ---- definition objects, versions 12 to 14 ----
 * Requests going down share every member with the caller's request, which
 * stays as it was; replies going up take over the decoded members (a list
 * rebuilt in a new layout replaces the decoded one, which is freed and
 * emptied) and only when they succeed. */

/* Field and form requests, 14 to 12: the limit (233, 310) or the audit
 * information rebuilt in the version-12 layout. */
int V14ToV12QzCreateFieldIn(const QzCreateField14In *source, QzCreateField12In *target);
int V14ToV12QzSetFieldIn(const QzSetField14In *source, QzSetField12In *target);
int V14ToV12QzCreateSchemaIn(const QzCreateSchema14In *source, QzCreateSchema12In *target);
int V14ToV12QzSetSchemaIn(const QzSetSchema14In *source, QzSetSchema12In *target);
/* Active-link requests, 14 to 13: the error handler dropped. */
int V14ToV13QzCreateActiveLinkIn(const QzCreateActiveLink14In *source, QzCreateActiveLink13In *target);
int V14ToV13QzSetActiveLinkIn(const QzSetActiveLink14In *source, QzSetActiveLink13In *target);
/* Filter requests, 13 to 12: the error handler dropped. */
int V13ToV12QzCreateFilterIn(const QzCreateFilter13In *source, QzCreateFilter12In *target);
int V13ToV12QzIWfSetCurrEntryIn(const QzIWfSetCurrEntry13In *source, QzIWfSetCurrEntry12In *target);
int V13ToV12QzIWfSetEntryIn(const QzIWfSetEntry13In *source, QzIWfSetEntry12In *target);
int V13ToV12QzSetFilterIn(const QzSetFilter13In *source, QzSetFilter12In *target);

/* Where the 13-to-12 active-link converters put their rebuilt action lists
 * and the text of the replacing message action: a region of the mapping
 * buffer. Without one they allocate, and the caller frees the two arrays
 * and the text. */
struct ActionRoom {
  char *next;
  char *end;
};
/* The text of the replacing message action is cut to this many bytes with
 * its NUL. */
constexpr size_t kActionRoomTextBytes = 256;

namespace qz::mapping {

/* Bytes of room the two lists need in version-10 form. */
size_t V13ToV12ActiveLinkRoom(const QzActiveLinkActionList13 *actions, const QzActiveLinkActionList13 *elses);

}  // namespace qz::mapping

/* Active-link requests, 13 to 12: the action and else lists rebuilt in
 * version-10 form; a service action, which version 12 lacks, becomes a
 * warning message action carrying message 96 (the catalog's text, else a
 * built-in one). `replaced` receives the number of actions replaced. 233
 * for a list whose items are missing, 154 when the room or memory runs
 * out. */
int V13ToV12QzCreateActiveLinkIn(const QzCreateActiveLink13In *source, QzCreateActiveLink12In *target,
                                 ActionRoom *room, uint32_t *replaced);
int V13ToV12QzSetActiveLinkIn(const QzSetActiveLink13In *source, QzSetActiveLink12In *target, ActionRoom *room,
                              uint32_t *replaced);

/* Field and form replies, 12 to 14: limits (233, 154, 310) and audit
 * information rebuilt, the words version 14 adds zero. */
int V12ToV14QzGetFieldOut(QzGetField12Out *source, QzGetField14Out *target);
int V12ToV14QzGetMultipleFieldsOut(QzGetMultipleFields12Out *source, QzGetMultipleFields14Out *target);
int V12ToV14QzGetSchemaOut(QzGetSchema12Out *source, QzGetSchema14Out *target);
int V12ToV14QzGetMultipleSchemasOut(QzGetMultipleSchemas12Out *source, QzGetMultipleSchemas14Out *target);
/* Active-link and filter replies: the error-handler members that the
 * higher version adds are left empty. */
int V13ToV14QzGetActiveLinkOut(QzGetActiveLink13Out *source, QzGetActiveLink14Out *target);
int V13ToV14QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks13Out *source,
                                        QzGetMultipleActiveLinks14Out *target);
int V12ToV13QzGetActiveLinkOut(QzGetActiveLink12Out *source, QzGetActiveLink13Out *target);
int V12ToV13QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks12Out *source,
                                        QzGetMultipleActiveLinks13Out *target);
int V12ToV13QzGetFilterOut(QzGetFilter12Out *source, QzGetFilter13Out *target);
int V12ToV13QzGetMultipleFiltersOut(QzGetMultipleFilters12Out *source, QzGetMultipleFilters13Out *target);

#endif
