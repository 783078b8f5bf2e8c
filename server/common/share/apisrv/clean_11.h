/*
 * Clean routines of version-11 records: each releases the record's control
 * record (the one member a version-11 record never shares with its
 * version-12 counterpart) and leaves it empty, so a second call frees
 * nothing; always 0. One routine per row of clean_11.def.
 */
#ifndef QZ_APISRV_CLEAN_11_H
#define QZ_APISRV_CLEAN_11_H

#include "wire/wire_records.h"
#ifdef __cplusplus
extern "C" {
#endif

#define QZ_CLEAN11(name, Record) int CleanV11Qz##name(Record *record);
#define QZ_CLEAN11_PENDING(name)
#include "apisrv/clean_11.def"
#undef QZ_CLEAN11
#undef QZ_CLEAN11_PENDING

#ifdef __cplusplus
}
#endif
#endif
