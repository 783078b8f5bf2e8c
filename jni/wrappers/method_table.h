/*
 * The method table of Proxy.eval: the name Java passes and the wrapper
 * that carries it, one constant row per method (method_table.def).
 */
#ifndef QZ_JNI_WRAPPERS_METHOD_TABLE_H
#define QZ_JNI_WRAPPERS_METHOD_TABLE_H

#include <cstddef>

#include "frame.h"

QZJNI_BEGIN

struct MethDescriptor {
  char methodName[32]; /* the longest name has 31 characters */
  Wrapper wrapper;
};

constexpr size_t kMethodCount = 175;
extern const MethDescriptor gMethDescriptorTable[kMethodCount];

/* The wrapper of the first row named exactly `name`, or null. */
Wrapper findMethod(const char *name);

/* Every wrapper of a row, and the three no row names. */
#define QZ_METHOD(name) jobject API##name(jobject proxy, jobject args);
#include "method_table.def"
#undef QZ_METHOD
jobject APIQZExpandSSMenu(jobject proxy, jobject args);
jobject APIQZStartRecording(jobject proxy, jobject args);
jobject APIQZStopRecording(jobject proxy, jobject args);

/* The reply to a name no row carries: {2, [[2, 20000, "ERROR: Unknown
 * method", name]]}. */
jobject UnknownMethodReply(const char *name);
/* The reply that replaces a row's result when a value nested too deep and
 * the row left the fault unreported: {2, [[2, fault, text]]}; the row's
 * result is dropped. */
jobject VariantFaultReply(jobject result);

QZJNI_END

#endif
