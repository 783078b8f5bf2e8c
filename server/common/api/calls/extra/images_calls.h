/*
 * Pieces of the image calls that other calls and the tests use: the
 * hand-over of a reply's text lists and the cutting of the concatenated
 * image contents of QZGetMultipleImages by their size list.
 */
#ifndef QZ_CALLS_IMAGES_CALLS_H
#define QZ_CALLS_IMAGES_CALLS_H

#include <cstddef>

#include "qzapi_defs.h"
#include "qzapi_types.h"
#include "wire/wire_scalar.h"

QZ_BEGIN_DECLS

/* The reply's counted texts become the API list's zero-terminated texts
 * (an empty wire list gives a null array); the wire list is left empty.
 * 0, or 154 without memory (the wire texts released, the API list empty).
 * Exported (cmake/exports_internal.txt). */
QZ_EXPORT int StealQzTextStringList(QZTextStringList *apiList, QzTextStringList *wireList);

QZ_END_DECLS

namespace qz::calls {

/* One record per size, each with its own copy of the next size(i) bytes of
 * `bytes` (no block for size 0). The sizes must fit in `length`: more than
 * came gives 9009 and nothing is copied. 0, 9009 or 154 (nothing left
 * allocated). */
int CutImageContents(const unsigned char *bytes, size_t length, const QZUnsignedIntList &sizes,
                     QZImageDataList *out);

}  // namespace qz::calls

#endif
