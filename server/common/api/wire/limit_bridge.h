/*
 * Field limits and field mappings between the caller's API structures and
 * the wire records (the client calls and the in-server calls use the same
 * ones). Mappings and most limit arms have one layout in both worlds and
 * move as they are; selection lists move their arrays; the qualifiers of
 * table and query-menu limits are copied for the caller and stay with the
 * reply, which releases them.
 */
#ifndef QZ_WIRE_LIMIT_BRIDGE_H
#define QZ_WIRE_LIMIT_BRIDGE_H

#include <cstddef>
#include <cstdint>

#include "qzapi_defs.h"
#include "wire/wire_defs.h"
#include "wire/wire_limit.h"

namespace qz::wire {

/* The size of a data type's limit arm when its layout is the same in both
 * worlds, or 0 (no arm, or one that needs rebuilding). */
size_t SameLimitArmSize(uint32_t dataType);

/* Reply members moved into the caller's structures; what moved is left
 * empty in the reply, so releasing the reply frees nothing the caller
 * owns. Those returning int give 0 or 154 (no memory: the output stays
 * empty). */
void TakeMapping(const QzFieldMappingStruct10 &wire, QZFieldMappingStruct *out);
int TakeLimit(QzFieldLimitStruct14 *wire, QZFieldLimitStruct *out);
int TakeLimitList(QzFieldLimitList14 *wire, QZFieldLimitList *out);
void TakeMappingList(QzFieldMappingList10 *wire, QZFieldMappingList *out);

}  // namespace qz::wire

#endif
