/*
 * The rpcgen-generated routines of defpeer_defobj.x behind a plain interface
 * (as peer_calls.h does for the other call records): records are named by
 * the kit's names.
 */
#ifndef QZ_TESTS_WIRE_PEER_DEFOBJ_H
#define QZ_TESTS_WIRE_PEER_DEFOBJ_H

#include <string>
#include <vector>

namespace defobjpeer {

using Bytes = std::vector<unsigned char>;

/* The kit's names of the records defpeer_defobj.x has. */
std::vector<std::string> Names();
/* Decodes `in` with libtirpc (every byte must be used) and encodes the
 * result again; false when libtirpc refuses the bytes. */
bool Reencode(const std::string &name, const Bytes &in, Bytes *out);

}  // namespace defobjpeer

#endif
