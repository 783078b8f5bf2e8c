/*
 * Exported helpers beside the search calls: form index lists between the
 * API and wire layouts, and the release of a wire list of counted texts
 * (C linkage, in the private version node: cmake/exports_internal.txt).
 */
#ifndef QZ_CALLS_LIST_UTILITIES_H
#define QZ_CALLS_LIST_UTILITIES_H

#include "qzapi_defs.h"
#include "qzapi_types.h"
#include "wire/wire_index.h"
#include "wire/wire_scalar.h"

QZ_BEGIN_DECLS

/* One index: the field count (at most 16 ids are copied), the first ids
 * and the unique flag; toward the API the index name is left empty. */
QZ_EXPORT void MapIndexStructQZ2Qz(const QZIndexStruct *in, QzIndexStruct10 *out);
QZ_EXPORT void MapIndexStructQz2QZ(const QzIndexStruct10 *in, QZIndexStruct *out);
/* A whole list into a new zeroed array (an empty list gives no array).
 * Null lists: 0 and nothing done. 154 (also added to `status` when given)
 * when the array cannot be allocated. */
QZ_EXPORT int MapIndexListQZ2Qz(const QZIndexList *in, QzIndexList10 *out, QZStatusList *status);
QZ_EXPORT int MapIndexListQz2QZ(const QzIndexList10 *in, QZIndexList *out, QZStatusList *status);

/* Releases each text (empty ones too, when they have a block), then the
 * array; `freeItself` frees the list record too, else it is left empty. */
QZ_EXPORT void FreeQzTextStringList(QzTextStringList *list, QZBoolean freeItself);

QZ_END_DECLS

#endif
