/*
 * The search calls that fetch their result in several replies. The server
 * keeps a running search under a request id: each reply carries it, the
 * next request echoes it with the reply's cache id, and the last reply has
 * `done` set. A server that never says done is cut off after a fixed
 * number of replies, so no search holds its caller forever.
 */
#ifndef QZ_CALLS_LIST_CALLS_H
#define QZ_CALLS_LIST_CALLS_H

#include "qzapi_types.h"

namespace qz::calls {

/* Most replies one search may take (default 65536); tests lower it. */
QZULong32 ChunkReplyCap();
void SetChunkReplyCap(QZULong32 cap);

}  // namespace qz::calls

#endif
