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
#include "qzapi_qual.h"
#include "wire/wire_defs.h"
#include "wire/wire_index.h"
#include "wire/wire_limit.h"
#include "wire/wire_value.h"

namespace qz::wire {

/* What a request's limit needs beyond the caller's data: zeroed arrays
 * and qualifier trees that live as long as the request. */
class LimitParts {
 public:
  virtual void *Array(size_t count, size_t size) = 0;
  virtual bool Qualifier(const QZQualifierStruct *in, QzQualifierStruct8 *out) = 0;

 protected:
  ~LimitParts() = default;
};

/* The caller's limit in the wire layout: arms of one layout copied,
 * selection lists shared, the qualifiers of table and query limits rebuilt
 * through `parts`. Null gives type 0. False: no memory. */
bool BuildWireLimit(const QZFieldLimitStruct *limit, QzFieldLimitStruct14 *out, LimitParts &parts);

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

/* A shared view of the caller's mapping (null: zeroed). */
QzFieldMappingStruct10 WireMapping(const QZFieldMappingStruct *mapping);
/* A shallow view of a value: null, and a text-like value without text,
 * travel as the null value (which clears a default). */
QzValueStruct WireDefault(const QZValueStruct *value);
/* A reply's display instances copied for the caller (property lists
 * differ in layout): 0 or 154 (the output then empty). */
int TakeDisplay(QzDisplayInstanceList *wire, QZDisplayInstanceList *out);
int TakeDisplayListList(QzDisplayInstanceListList *wire, QZDisplayInstanceListList *out);

}  // namespace qz::wire

#endif
