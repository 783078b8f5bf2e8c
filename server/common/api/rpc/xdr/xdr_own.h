/*
 * The release steps of the streams that hold memory, called by the one
 * destroy operation all streams made here share (XdrOwnDestroy).
 */
#ifndef QZ_RPC_XDR_XDR_OWN_H
#define QZ_RPC_XDR_XDR_OWN_H

#include "rpc/xdr/xdr.h"

namespace qz::rpc {

void XdrRecRelease(XdrStream *xdrs);
void XdrSizeRelease(XdrStream *xdrs);

}  // namespace qz::rpc

#endif
