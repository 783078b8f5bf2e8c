/*
 * Record converters between adjacent protocol generations that the mapping
 * steps call: (source, target) -> 0 or a message number. The target is
 * filled from the source by value (lists and strings shared) except for the
 * members whose layout differs, which are rebuilt.
 */
#ifndef QZ_APISRV_CONVERT_12_14_H
#define QZ_APISRV_CONVERT_12_14_H

#include <cstddef>
#include <cstdint>

#include "wire/wire_records.h"
#ifdef __cplusplus
extern "C" {
#endif

/* One field limit: 233 for a null record, 310 for a data type that no
 * limit layout knows. The words version 14 adds are dropped going down and
 * zero going up; every pointer stays shared. */
uint32_t V14ToV12QzFieldLimitStruct(const QzFieldLimitStruct14 *source, QzFieldLimitStruct12 *target);
uint32_t V12ToV14QzFieldLimitStruct(const QzFieldLimitStruct12 *source, QzFieldLimitStruct14 *target);

/* Many-fields requests, version 14 to 13: the limit list is rebuilt in the
 * version-12 item layout. The items go into the target's list array when it
 * has one (room for as many items as the source has), else into a new
 * array the caller frees. The source is left as it was, so a retry from
 * the version-14 request sends the same limits. */
uint32_t V14ToV13QzCreateMultipleFieldsIn(const QzCreateMultipleFields14In *source,
                                     QzCreateMultipleFields13In *target);
uint32_t V14ToV13QzSetMultipleFieldsIn(const QzSetMultipleFields14In *source, QzSetMultipleFields13In *target);

/* External field candidates reply, version 12 to 14: the limit list is
 * rebuilt in a new array in the version-14 layout, which the target owns;
 * the source's array is freed and its list left empty, so each decoded
 * member has exactly one owner. On failure the source is unchanged. */
uint32_t V12ToV14QzGetMultipleExtFieldCandidatesOut(QzGetMultipleExtFieldCandidates12Out *source,
                                               QzGetMultipleExtFieldCandidates14Out *target);

/* ---- definition objects, versions 12 to 14 ----
 * Requests going down share every member with the caller's request, which
 * stays as it was; replies going up take over the decoded members (a list
 * rebuilt in a new layout replaces the decoded one, which is freed and
 * emptied) and only when they succeed. */

/* Field and form requests, 14 to 12: the limit (233, 310) or the audit
 * information rebuilt in the version-12 layout. */
uint32_t V14ToV12QzCreateFieldIn(const QzCreateField14In *source, QzCreateField12In *target);
uint32_t V14ToV12QzSetFieldIn(const QzSetField14In *source, QzSetField12In *target);
uint32_t V14ToV12QzCreateSchemaIn(const QzCreateSchema14In *source, QzCreateSchema12In *target);
uint32_t V14ToV12QzSetSchemaIn(const QzSetSchema14In *source, QzSetSchema12In *target);
/* Active-link requests, 14 to 13: the error handler dropped. */
uint32_t V14ToV13QzCreateActiveLinkIn(const QzCreateActiveLink14In *source, QzCreateActiveLink13In *target);
uint32_t V14ToV13QzSetActiveLinkIn(const QzSetActiveLink14In *source, QzSetActiveLink13In *target);
/* Filter requests, 13 to 12: the error handler dropped. */
uint32_t V13ToV12QzCreateFilterIn(const QzCreateFilter13In *source, QzCreateFilter12In *target);
uint32_t V13ToV12QzIWfSetCurrEntryIn(const QzIWfSetCurrEntry13In *source, QzIWfSetCurrEntry12In *target);
uint32_t V13ToV12QzIWfSetEntryIn(const QzIWfSetEntry13In *source, QzIWfSetEntry12In *target);
uint32_t V13ToV12QzSetFilterIn(const QzSetFilter13In *source, QzSetFilter12In *target);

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

#ifdef __cplusplus
}
#endif
namespace qz::apisrv {

/* Carves `size` bytes (aligned for any record) from the room, or allocates
 * them (zeroed) when there is no room; null when either runs out. */
void *TakeRoom(ActionRoom *room, size_t size);

/* Bytes of room the two lists need in version-10 form. */
size_t V13ToV12ActiveLinkRoom(const QzActiveLinkActionList13 *actions, const QzActiveLinkActionList13 *elses);
/* Bytes of room the filter or escalation action and else lists need
 * without their service actions (nothing when they hold none). */
size_t V14ToV13FilterActionsRoom(const QzFilterActionList14 *actions, const QzFilterActionList14 *elses);

}  // namespace qz::apisrv
#ifdef __cplusplus
extern "C" {
#endif

/* Active-link requests, 13 to 12: the action and else lists rebuilt in
 * version-10 form; a service action, which version 12 lacks, becomes a
 * warning message action carrying message 96 (the catalog's text, else a
 * built-in one). `replaced` receives the number of actions replaced. 233
 * for a list whose items are missing, 154 when the room or memory runs
 * out. */
uint32_t V13ToV12QzCreateActiveLinkIn(const QzCreateActiveLink13In *source, QzCreateActiveLink12In *target,
                                 ActionRoom *room, uint32_t *replaced);
uint32_t V13ToV12QzSetActiveLinkIn(const QzSetActiveLink13In *source, QzSetActiveLink12In *target, ActionRoom *room,
                              uint32_t *replaced);

/* Field and form replies, 12 to 14: limits (233, 154, 310) and audit
 * information rebuilt, the words version 14 adds zero. */
uint32_t V12ToV14QzGetFieldOut(QzGetField12Out *source, QzGetField14Out *target);
uint32_t V12ToV14QzGetMultipleFieldsOut(QzGetMultipleFields12Out *source, QzGetMultipleFields14Out *target);
uint32_t V12ToV14QzGetSchemaOut(QzGetSchema12Out *source, QzGetSchema14Out *target);
uint32_t V12ToV14QzGetMultipleSchemasOut(QzGetMultipleSchemas12Out *source, QzGetMultipleSchemas14Out *target);
/* Active-link and filter replies: the error-handler members that the
 * higher version adds are left empty. */
uint32_t V13ToV14QzGetActiveLinkOut(QzGetActiveLink13Out *source, QzGetActiveLink14Out *target);
uint32_t V13ToV14QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks13Out *source,
                                        QzGetMultipleActiveLinks14Out *target);
uint32_t V12ToV13QzGetActiveLinkOut(QzGetActiveLink12Out *source, QzGetActiveLink13Out *target);
uint32_t V12ToV13QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks12Out *source,
                                        QzGetMultipleActiveLinks13Out *target);
uint32_t V12ToV13QzGetFilterOut(QzGetFilter12Out *source, QzGetFilter13Out *target);
uint32_t V12ToV13QzGetMultipleFiltersOut(QzGetMultipleFilters12Out *source, QzGetMultipleFilters13Out *target);

/* ---- the other directions (the stand-in server's, and for symmetry) ----
 * Same contract: requests share every member with their source; replies
 * take over what they rebuild. Members only the newer layout has are zero
 * or empty going up and dropped going down. */

/* Field limits as lists. Upward: a new array in the version-14 layout
 * (0 items: no array), 233, 154 or an item's code. Downward the limits are
 * copied, never moved (the caller's request keeps its list, so a retry
 * sends the same limits): into the destination's array when it has one
 * (room for the source's count), else into a new array the destination
 * owns; 233, 154 or an item's code. */
uint32_t V12ToV14QzFieldLimitList(const QzFieldLimitList12 *source, QzFieldLimitList14 *target);
uint32_t V14ToV12QzFieldLimitList(const QzFieldLimitList14 *source, QzFieldLimitList12 *target);

/* Audit information: the qualifier shared, the word version 14 adds zero
 * going up and dropped going down; 233 for a null argument. The lists
 * rebuild their array (0 items: no array; 154). */
uint32_t V12ToV14QzAuditInfoStruct(const QzAuditInfoStruct *source, QzAuditInfoStruct14 *target);
uint32_t V14ToV12QzAuditInfoStruct(const QzAuditInfoStruct14 *source, QzAuditInfoStruct *target);
uint32_t V12ToV14QzAuditInfoList(const QzAuditInfoList *source, QzAuditInfoList14 *target);
uint32_t V14ToV12QzAuditInfoList(const QzAuditInfoList14 *source, QzAuditInfoList *target);

uint32_t V12ToV14QzCreateFieldIn(const QzCreateField12In *source, QzCreateField14In *target);
uint32_t V12ToV14QzSetFieldIn(const QzSetField12In *source, QzSetField14In *target);
uint32_t V12ToV14QzCreateSchemaIn(const QzCreateSchema12In *source, QzCreateSchema14In *target);
uint32_t V12ToV14QzSetSchemaIn(const QzSetSchema12In *source, QzSetSchema14In *target);
uint32_t V13ToV14QzCreateMultipleFieldsIn(const QzCreateMultipleFields13In *source,
                                          QzCreateMultipleFields14In *target);
uint32_t V13ToV14QzSetMultipleFieldsIn(const QzSetMultipleFields13In *source, QzSetMultipleFields14In *target);
uint32_t V14ToV12QzGetFieldOut(QzGetField14Out *source, QzGetField12Out *target);
uint32_t V14ToV12QzGetMultipleFieldsOut(QzGetMultipleFields14Out *source, QzGetMultipleFields12Out *target);
uint32_t V14ToV12QzGetSchemaOut(QzGetSchema14Out *source, QzGetSchema12Out *target);
uint32_t V14ToV12QzGetMultipleSchemasOut(QzGetMultipleSchemas14Out *source, QzGetMultipleSchemas12Out *target);
uint32_t V14ToV12QzGetMultipleExtFieldCandidatesOut(QzGetMultipleExtFieldCandidates14Out *source,
                                                    QzGetMultipleExtFieldCandidates12Out *target);

/* Active links. Upward requests: the error handler empty. */
uint32_t V13ToV14QzCreateActiveLinkIn(const QzCreateActiveLink13In *source, QzCreateActiveLink14In *target);
uint32_t V13ToV14QzSetActiveLinkIn(const QzSetActiveLink13In *source, QzSetActiveLink14In *target);
uint32_t V12ToV13QzCreateActiveLinkIn(const QzCreateActiveLink12In *source, QzCreateActiveLink13In *target);
uint32_t V12ToV13QzSetActiveLinkIn(const QzSetActiveLink12In *source, QzSetActiveLink13In *target);
/* Moves the actions of a version-14 list into a new version-13 list: the
 * members move, a process command of 256 bytes or more is cut to 255 bytes
 * of whole characters in a new text (the source's freed), and each source
 * action is cleared. 0 or 300 (the destination then empty). */
uint32_t V14ToV13QzActiveLinkActionList(QzActiveLinkActionList14 *source, QzActiveLinkActionList13 *target);
uint32_t V14ToV13QzActiveLinkActionListList(QzActiveLinkActionListList14 *source,
                                            QzActiveLinkActionListList13 *target);
uint32_t V14ToV13QzGetActiveLinkOut(QzGetActiveLink14Out *source, QzGetActiveLink13Out *target);
uint32_t V14ToV13QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks14Out *source,
                                             QzGetMultipleActiveLinks13Out *target);
/* Downward replies to version 12: new action arrays, each service action
 * replaced by the warning message action 96 with a text of its own; the
 * other members are shared with the source, which is left as it was.
 * Release the source with CleanV13 and the target through its XDR routine.
 * 233, 154. */
uint32_t V13ToV12QzGetActiveLinkOut(QzGetActiveLink13Out *source, QzGetActiveLink12Out *target);
uint32_t V13ToV12QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks13Out *source,
                                             QzGetMultipleActiveLinks12Out *target);

/* Filters and the internal workflow, 12 to 13 and back. */
uint32_t V12ToV13QzCreateFilterIn(const QzCreateFilter12In *source, QzCreateFilter13In *target);
uint32_t V12ToV13QzSetFilterIn(const QzSetFilter12In *source, QzSetFilter13In *target);
uint32_t V12ToV13QzIWfSetCurrEntryIn(const QzIWfSetCurrEntry12In *source, QzIWfSetCurrEntry13In *target);
uint32_t V12ToV13QzIWfSetEntryIn(const QzIWfSetEntry12In *source, QzIWfSetEntry13In *target);
uint32_t V12ToV13QzIWfCreateEntryIn(const QzIWfCreateEntry12In *source, QzIWfCreateEntry13In *target);
uint32_t V13ToV12QzGetFilterOut(QzGetFilter13Out *source, QzGetFilter12Out *target);
uint32_t V13ToV12QzGetMultipleFiltersOut(QzGetMultipleFilters13Out *source, QzGetMultipleFilters12Out *target);

/* Service actions out of a filter or escalation action list, in place: the
 * assignment lists of each are released; with kRemoveSvcForFilters the
 * action becomes a note, message 10000; with kRemoveSvcForEscalations it
 * leaves the list and the later actions move up. 0 or 300. */
constexpr uint32_t kRemoveSvcForFilters = 3;
constexpr uint32_t kRemoveSvcForEscalations = 7;
uint32_t RemoveSvcActionFromList(QzFilterActionList14 *list, uint32_t number);
/* Filter and escalation requests, 14 to the older layout (filters 13,
 * escalations 12, which version 13 shares): an action or else list that
 * holds service actions, which the older layouts lack, is rebuilt without
 * them in the room (else in new allocations the caller frees: the arrays
 * and the notes' one text) as RemoveSvcActionFromList takes them out of a
 * reply (a filter's becomes the note 10000, an escalation's is left out);
 * the other actions, their members and every other member are shared with
 * the caller's request, which stays as it was, service actions and their
 * assignment lists included. `removed` (may be null) receives the number
 * of service actions taken out. 233, 154. */
uint32_t V14ToV13QzCreateFilterIn(const QzCreateFilter14In *source, QzCreateFilter13In *target, ActionRoom *room,
                                  uint32_t *removed);
uint32_t V14ToV13QzSetFilterIn(const QzSetFilter14In *source, QzSetFilter13In *target, ActionRoom *room,
                               uint32_t *removed);
uint32_t V14ToV12QzCreateEscalationIn(const QzCreateEscalation14In *source, QzCreateEscalation12In *target,
                                      ActionRoom *room, uint32_t *removed);
uint32_t V14ToV12QzSetEscalationIn(const QzSetEscalation14In *source, QzSetEscalation12In *target,
                                   ActionRoom *room, uint32_t *removed);

/* Filter and escalation replies, 14 to the older layout, after the service
 * actions are taken out (300 copies nothing). A single reply is shared
 * with its source; a multiple reply is moved and its source cleared. */
uint32_t V14ToV13QzGetFilterOut(QzGetFilter14Out *source, QzGetFilter13Out *target);
uint32_t V14ToV13QzGetMultipleFiltersOut(QzGetMultipleFilters14Out *source, QzGetMultipleFilters13Out *target);
uint32_t V14ToV12QzGetEscalationOut(QzGetEscalation14Out *source, QzGetEscalation12Out *target);
uint32_t V14ToV12QzGetMultipleEscalationsOut(QzGetMultipleEscalations14Out *source,
                                             QzGetMultipleEscalations12Out *target);

/* Active-link actions between the version-10 layout (versions 10 to 12)
 * and version 13, as deep copies the destination owns. One action: 233,
 * 300 or a deep copy's code; kinds the older layout lacks are carried with
 * their kind alone; a service action goes down as the warning message
 * action 96 (catalog text, else a built-in one) and the source keeps it.
 * Lists and lists of lists: 233, 154 or an item's code; on a failure the
 * destination is empty and nothing converted is left behind. */
uint32_t V10ToV13QzActiveLinkActionStruct(const QzActiveLinkActionStruct10 *source,
                                          QzActiveLinkActionStruct13 *destination);
uint32_t V13ToV10QzActiveLinkActionStruct(const QzActiveLinkActionStruct13 *source,
                                          QzActiveLinkActionStruct10 *destination);
uint32_t V10ToV13QzActiveLinkActionList(const QzActiveLinkActionList10 *source,
                                        QzActiveLinkActionList13 *destination);
uint32_t V13ToV10QzActiveLinkActionList(const QzActiveLinkActionList13 *source,
                                        QzActiveLinkActionList10 *destination);
uint32_t V10ToV13QzActiveLinkActionListList(const QzActiveLinkActionListList10 *source,
                                            QzActiveLinkActionListList13 *destination);
uint32_t V13ToV10QzActiveLinkActionListList(const QzActiveLinkActionListList13 *source,
                                            QzActiveLinkActionListList10 *destination);

#ifdef __cplusplus
}
#endif
#endif
