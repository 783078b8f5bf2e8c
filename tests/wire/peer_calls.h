/*
 * The rpcgen-generated routines of call_peer.x behind a plain interface
 * (as peer_rpcgen.h does for the shared records): records are named by the
 * kit's names.
 */
#ifndef QZ_TESTS_WIRE_PEER_CALLS_H
#define QZ_TESTS_WIRE_PEER_CALLS_H

#include <string>
#include <vector>

namespace callpeer {

using Bytes = std::vector<unsigned char>;

/* The kit's names of the records call_peer.x has. */
std::vector<std::string> Names();
/* Decodes `in` with libtirpc (every byte must be used) and encodes the
 * result again; false when libtirpc refuses the bytes. */
bool Reencode(const std::string &name, const Bytes &in, Bytes *out);

}  // namespace callpeer

#endif
