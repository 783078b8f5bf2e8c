/*
 * Clean routines of version-12 records converted to or from version 11,
 * one per family of families_11.def whose records are built: a request
 * lifted from version 11 releases what the lift built in it (the control
 * record and, for the families written by hand, the members they rebuild:
 * owner and user texts, names, lists, bulk operations); a reply lowered to
 * version 11 releases its own control record and, for the families written
 * by hand, the members the converter rebuilt for version 11 (the lists of
 * groups, users, limits, form definitions and access names; in a
 * bulk-entry reply each result's control record and the result array),
 * which the version-12 record now holds alone. The members are left empty,
 * so a second call frees nothing; always 0.
 */
#ifndef QZ_APISRV_CLEAN_12_H
#define QZ_APISRV_CLEAN_12_H

#include "wire/wire_call_defs11.h"
#include "wire/wire_records.h"
#ifdef __cplusplus
extern "C" {
#endif

#define QZ_V11_IN(F) int CleanV12Qz##F##In(Qz##F##12In *record);
#define QZ_V11_OUT(F) int CleanV12Qz##F##Out(Qz##F##12Out *record);
#define QZ_V11_IN_AS(F, R11, down, up) QZ_V11_IN(F)
#define QZ_V11_OUT_AS(F, R11, up, down) QZ_V11_OUT(F)
#define QZ_V11_IN_HAND(F) QZ_V11_IN(F)
#define QZ_V11_OUT_HAND(F) QZ_V11_OUT(F)
#include "apisrv/families_11.def"

#ifdef __cplusplus
}
#endif
#endif
