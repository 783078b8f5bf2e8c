/*
 * What the export and import calls share: the caller's item list rebuilt
 * for the wire (the caller's list is never changed).
 */
#ifndef QZ_CALLS_EXPORT_CALLS_H
#define QZ_CALLS_EXPORT_CALLS_H

#include "qzapi_defs.h"
#include "wire/wire_names.h"

namespace qz::calls {

/* A wire copy of the caller's items: names as fixed texts, selected
 * element names as counted texts. A null or empty list gives an empty
 * list. 0 or 154 (nothing left allocated). */
int BuildWireItems(const QZStructItemList *items, QzStructItemList8 *wire);
/* Releases a list built by BuildWireItems and empties it. */
void FreeWireItems(QzStructItemList8 *wire);

}  // namespace qz::calls

#endif
