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

/* Type, then its member. An attachment travels under the code of its
 * layout: 11 the first layout, 49 the version-8 layout, 50 the version-11
 * layout. Type 11 in memory is the API's form (the layout-8 record), sent
 * in the first layout (a file locator's name as the buffer); a decoded
 * attachment of any code is type 11 in that form, so releasing it needs
 * nothing but its type. Values of type 49 or 50 that the host fills are
 * sent and released in their own layouts. Any other unknown type fails.
 * Makes the calling thread's codec context when it has none yet. */
XdrBool xdr_QzValueStruct(XdrStream *xdrs, QzValueStruct *value);

}  // namespace qzi::inserver

#endif
