/*
 * The rpcgen-generated routines of service_peer.x behind a plain interface
 * (as the wire tests' peers do): records are named by the kit's names.
 */
#ifndef QZ_TESTS_PLUGIN_PEER_SERVICE_H
#define QZ_TESTS_PLUGIN_PEER_SERVICE_H

#include <string>
#include <vector>

namespace servicepeer {

using Bytes = std::vector<unsigned char>;

/* The kit's names of the records service_peer.x has. */
std::vector<std::string> Names();
/* Decodes `in` with libtirpc (every byte must be used) and encodes the
 * result again; false when libtirpc refuses the bytes. */
bool Reencode(const std::string &name, const Bytes &in, Bytes *out);

}  // namespace servicepeer

#endif
