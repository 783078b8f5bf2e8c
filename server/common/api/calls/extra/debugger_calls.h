/*
 * The workflow debugger's user context between the wire record and the
 * caller's record, exported for the kit's other libraries.
 */
#ifndef QZ_CALLS_DEBUGGER_CALLS_H
#define QZ_CALLS_DEBUGGER_CALLS_H

#include "qzapi_calls.h"
#include "wire/wire_call_debugger.h"

QZ_BEGIN_DECLS
/* Copies a wire user context into the caller's record (a null source
 * zeroes it): 0, or 154 when the group list cannot be copied (the record
 * then holds no group list). */
QZ_EXPORT int FillWfdUserContext(QZWfdUserContext *destination, const QzWfdUserContext *source);
QZ_END_DECLS

#endif
