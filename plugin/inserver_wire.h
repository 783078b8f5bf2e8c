/*
 * The in-server build of the value routine: the host's records never have
 * an attachment turned into another wire code for a protocol version
 * (the in-server records are of version 12 and the host reads them as
 * they are). Code sets are never converted here either (the thread's codec
 * context holds equal code sets). Kept apart from the shared routine of the
 * same name, which the library's own records use.
 */
#ifndef QZI_INSERVER_WIRE_H
#define QZI_INSERVER_WIRE_H

#include "rpc/xdr/xdr.h"
#include "wire/wire_value.h"

namespace qzi::inserver {

/* Type, then its member. An attachment travels under the code of the
 * layout it is in: 11 the first layout, 49 the version-8 layout, 50 the
 * version-11 layout; a decoded attachment is type 11 in memory with the
 * layout it was built in recorded, so that encoding it again or releasing
 * it reads the very layout that was built. Any other unknown type fails.
 * Makes the calling thread's codec context when it has none yet. */
XdrBool xdr_QzValueStruct(XdrStream *xdrs, QzValueStruct *value);

}  // namespace qzi::inserver

#endif
