/*
 * What the export and import calls share: the caller's item list rebuilt
 * for the wire (the caller's list is never changed).
 */
#ifndef QZ_CALLS_EXPORT_CALLS_H
#define QZ_CALLS_EXPORT_CALLS_H

#include "wire/value_bridge.h"

namespace qz::calls {

/* The wire copy of the caller's items lives with the wire records, which
 * the in-server library shares (wire/value_bridge.h). */
using qz::wire::BuildWireItems;
using qz::wire::FreeWireItems;

}  // namespace qz::calls

#endif
