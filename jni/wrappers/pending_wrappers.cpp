/*
 * Wrappers of the calls the bridge does not carry yet (pending_wrappers.def):
 * the unknown-method reply under the method's name.
 */
#include "method_table.h"

QZJNI_BEGIN

#define QZ_PENDING(name) \
  jobject API##name(jobject, jobject) { return UnknownMethodReply(#name); }
#include "pending_wrappers.def"
#undef QZ_PENDING

QZJNI_END
