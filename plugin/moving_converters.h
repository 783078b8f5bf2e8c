/*
 * The in-server builds of record converters between protocol generations:
 * the host hands the library records it will not use again, so members
 * that keep their shape move from the source into the target (the source's
 * member left null or zero) instead of being duplicated; sub-records that
 * change shape go through the shared converters into new nodes. After any
 * result, success or failure, each record is released exactly once by its
 * own release routine with nothing freed twice: a failure moves nothing.
 *
 * The sub-converters copy through the codecs, so each converter makes sure
 * the calling thread has its codec context first.
 *
 * Result: 0, 233 (a null record), 310 (a tag the target cannot hold) or the
 * sub-converter's message number.
 */
#ifndef QZI_MOVING_CONVERTERS_H
#define QZI_MOVING_CONVERTERS_H

#include <cstdint>

#include "wire/wire_al_action.h"
#include "wire/wire_assign.h"
#include "wire/wire_filter_action.h"
#include "wire/wire_limit.h"
#include "wire/wire_menu.h"
#include "wire/wire_qual.h"
#include "wire/wire_ref.h"
#include "wire/wire_user.h"

namespace qzi::inserver {

uint32_t V4ToV8AssignStruct(QzAssignStruct4 *source, QzAssignStruct8 *target);
/* A filter-API assignment (tag 8) has no older form: 310, the target
 * cleared and the source keeping it. */
uint32_t V8ToV4AssignStruct(QzAssignStruct8 *source, QzAssignStruct4 *target);
/* Name and times copied, the e-mail text moved. */
uint32_t V3ToV8UserInfoStruct(QzUserInfoStruct3 *source, QzUserInfoStruct8 *target);
uint32_t V8ToV3UserInfoStruct(QzUserInfoStruct8 *source, QzUserInfoStruct3 *target);
/* A name is widened or cut (shared name converters); an external reference
 * (its id list and value) moves whole. */
uint32_t V1ToV8ReferenceUnion(QzReferenceUnion *source, QzReferenceUnion8 *target);
uint32_t V8ToV1ReferenceUnion(QzReferenceUnion8 *source, QzReferenceUnion *target);
/* Ids and the history record copied, the value and value set moved,
 * arithmetic and queries as new nodes (a missing node stays null). */
uint32_t V1ToV8FieldValueOrArithStruct(QzFieldValueOrArithStruct *source, QzFieldValueOrArithStruct8 *target);
uint32_t V8ToV1FieldValueOrArithStruct(QzFieldValueOrArithStruct8 *source, QzFieldValueOrArithStruct *target);
/* Numbers copied, the menu name widened or cut to 30 bytes of whole
 * characters, the pattern text moved. */
uint32_t V3ToV8CharLimitsStruct(QzCharLimitsStruct3 *source, QzCharLimitsStruct8 *target);
uint32_t V8ToV3CharLimitsStruct(QzCharLimitsStruct8 *source, QzCharLimitsStruct3 *target);
/* By data type: numbers, attachment and diary limits copied, decimal
 * limits moved, character limits as above, selection names and table
 * limits copied into the target's layout (toward version 7 only a list of
 * names: 8949 otherwise), a column's third older member as the fourth
 * newer one; view and display limits carry nothing toward version 8. */
uint32_t V7ToV8FieldLimitStruct(QzFieldLimitStruct7 *source, QzFieldLimitStruct8 *target);
uint32_t V8ToV7FieldLimitStruct(QzFieldLimitStruct8 *source, QzFieldLimitStruct7 *target);
/* Toward version 8 the whole notify record moves. Toward version 4 it is
 * copied: user and subject texts duplicated, the notify text cut to 255
 * bytes of whole characters, the field id list a new array (154 without
 * memory, nothing left in the target). */
uint32_t V4ToV8FilterActionNotify(QzFilterActionNotify4 *source, QzFilterActionNotify8 *target);
uint32_t V8ToV4FilterActionNotify(QzFilterActionNotify8 *source, QzFilterActionNotify4 *target);
/* Numbers copied, the property list moved, the menu name duplicated
 * (toward version 8) or cut into a new text of at most 30 bytes of whole
 * characters (toward version 4); without memory for the name (154) nothing
 * moves. */
uint32_t V4ToV8FieldCharacteristics(QzFieldCharacteristics4 *source, QzFieldCharacteristics8 *target);
uint32_t V8ToV4FieldCharacteristics(QzFieldCharacteristics8 *source, QzFieldCharacteristics4 *target);
/* By action: notifications as above; message, log, process and SQL arms
 * and the goto action moved; set and push fields copied into the target's
 * layout. A guide action (9 to 11) has no form in version 6: refused (310)
 * both ways. */
uint32_t V6ToV8FilterActionStruct(QzFilterActionStruct6 *source, QzFilterActionStruct8 *target);
uint32_t V8ToV6FilterActionStruct(QzFilterActionStruct8 *source, QzFilterActionStruct6 *target);
/* By action: texts, message, DDE, SQL and automation arms moved; macros,
 * set and push fields, dialogs and call guides copied into the target's
 * layout; field characteristics as above; the exit-guide flag copied (and
 * taken from the source toward version 8), a goto action copied; any other
 * action carries nothing. */
uint32_t V6ToV8ActiveLinkActionStruct(QzActiveLinkActionStruct6 *source, QzActiveLinkActionStruct8 *target);
uint32_t V8ToV6ActiveLinkActionStruct(QzActiveLinkActionStruct8 *source, QzActiveLinkActionStruct6 *target);
/* By menu type: item lists and queries copied into the target's layout, a
 * file menu moved, an SQL menu's text moved (the older label index is the
 * first of the newer five). Toward version 2 a search menu (5) goes as no
 * menu. Null records give 0 and change nothing; a type the target cannot
 * hold gives 310 and a cleared target (the failure is reported, not
 * hidden behind 0). */
uint32_t V2ToV8CharMenuStruct(QzCharMenuStruct2 *source, QzCharMenuStruct8 *target);
uint32_t V8ToV2CharMenuStruct(QzCharMenuStruct8 *source, QzCharMenuStruct2 *target);

}  // namespace qzi::inserver

#endif
