/*
 * Clean routines of version-11 records: each releases the record's control
 * record (the one member a version-11 record never shares with its
 * version-12 counterpart) and, for a family whose converters are written by
 * hand, the members they rebuild (owner texts; lists of groups, users,
 * limits, form definitions and names), which the version-11 record holds
 * alone whichever way it was converted. The members are left empty, so a
 * second call frees nothing; always 0. One routine per row of clean_11.def,
 * and the two bulk-entry routines below.
 */
#ifndef QZ_APISRV_CLEAN_11_H
#define QZ_APISRV_CLEAN_11_H

#include "wire/wire_call_defs11.h"
#include "wire/wire_records.h"
#ifdef __cplusplus
extern "C" {
#endif

#define QZ_CLEAN11(name, Record) int CleanV11Qz##name(Record *record);
#include "apisrv/clean_11.def"
#undef QZ_CLEAN11

/* The bulk-entry records release more: every operation and every result
 * opens with a control record of its own, which goes too, with the array
 * of the list; the other members of each item stay with the version-12
 * record they were shared with. */
int CleanV11QzBulkEntryIn(QzBulkEntry11In *record);
int CleanV11QzBulkEntryOut(QzBulkEntry11Out *record);

#ifdef __cplusplus
}
#endif
#endif
