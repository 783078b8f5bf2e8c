/*
 * The allocator lives in the bottom layer now (base/qz_alloc.h); this name is
 * kept only so that code written against the old path still builds. New code
 * includes base/qz_alloc.h.
 */
#ifndef QZ_STRUCTS_QZ_ALLOC_H
#define QZ_STRUCTS_QZ_ALLOC_H

#include "base/qz_alloc.h"

#endif
