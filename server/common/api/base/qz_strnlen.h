/*
 * The library's own strnlen, with the C library's meaning: the length of
 * `text`, but at most `n` bytes (strnlen.c, built so that the compiler does
 * not make it a call of the C library's). Declared as the C library
 * declares it, so that both may be in sight. The shared library exports it
 * as strnlen@QZAPI_PRIVATE_0, a version that is not the default: found by
 * a lookup by name and version, never bound by a program's link.
 */
#ifndef QZ_BASE_QZ_STRNLEN_H
#define QZ_BASE_QZ_STRNLEN_H

#include <cstddef>

#include "qzapi_types.h"

QZ_BEGIN_DECLS

QZ_EXPORT size_t strnlen(const char *text, size_t n) noexcept;

QZ_END_DECLS

#endif
