/*
 * The rpcgen-generated routines of defpeer_defs11.x behind a plain interface
 * (as peer_calls.h does for the other call records): records are named by
 * the kit's names.
 */
#ifndef QZ_TESTS_WIRE_PEER_DEFS11_H
#define QZ_TESTS_WIRE_PEER_DEFS11_H

#include <string>
#include <vector>

namespace defs11peer {

using Bytes = std::vector<unsigned char>;

/* The kit's names of the records defpeer_defs11.x has. */
std::vector<std::string> Names();
/* Decodes `in` with libtirpc (every byte must be used) and encodes the
 * result again; false when libtirpc refuses the bytes. */
bool Reencode(const std::string &name, const Bytes &in, Bytes *out);

}  // namespace defs11peer

#endif
