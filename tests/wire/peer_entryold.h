/*
 * The rpcgen-generated routines of defpeer_entryold.x behind a plain interface
 * (the entry call records of the layouts before version 7): records are named by
 * the kit's names.
 */
#ifndef QZ_TESTS_WIRE_PEER_ENTRYOLD_H
#define QZ_TESTS_WIRE_PEER_ENTRYOLD_H

#include <string>
#include <vector>

namespace entryoldpeer {

using Bytes = std::vector<unsigned char>;

/* The kit's names of the records defpeer_entryold.x has. */
std::vector<std::string> Names();
/* Decodes `in` with libtirpc (every byte must be used) and encodes the
 * result again; false when libtirpc refuses the bytes. */
bool Reencode(const std::string &name, const Bytes &in, Bytes *out);

}  // namespace entryoldpeer

#endif
