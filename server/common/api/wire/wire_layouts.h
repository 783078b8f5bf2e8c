/*
 * Which layout of a record family a program version carries. A family's
 * layouts are named by the first version that uses them, so a version takes
 * the layout with the highest suffix not above it (no suffix counting as
 * the lowest); the exceptions, where a procedure keeps an older layout, are
 * listed in one table in wire_layouts.cpp.
 */
#ifndef QZ_WIRE_WIRE_LAYOUTS_H
#define QZ_WIRE_WIRE_LAYOUTS_H

#include <cstdint>

#include "wire/wire_registry.h"

namespace qz::wire {

/* The record of `family` carried at program `version` by `procedure` (0:
 * any). The family is the record name with '#' where the suffix goes
 * ("QzFilterActionStruct#", "QzNameMask#In"). Null when the family has no
 * layout at or below the version. */
const RecordInfo *LayoutFor(const char *family, int version, uint32_t procedure = 0);

}  // namespace qz::wire

#endif
