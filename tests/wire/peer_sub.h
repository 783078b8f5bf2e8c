/*
 * The rpcgen routines of sub_peer.x behind a plain interface, like
 * peer_rpcgen.h: records are named by the kit's names.
 */
#ifndef QZ_TESTS_WIRE_PEER_SUB_H
#define QZ_TESTS_WIRE_PEER_SUB_H

#include <string>
#include <vector>

namespace subpeer {

using Bytes = std::vector<unsigned char>;

/* True when sub_peer.x has the record. */
bool Known(const std::string &name);
/* Decodes `in` with libtirpc (every byte used) and encodes the result again
 * into `out`; false when libtirpc refuses either way. */
bool Reencode(const std::string &name, const Bytes &in, Bytes *out);

/* Opaque handles for the benchmark: decode into a new record, encode it,
 * release it. */
void *Decode(const std::string &name, const unsigned char *in, size_t size);
size_t Encode(const std::string &name, void *record, unsigned char *buf, size_t room);
void Release(const std::string &name, void *record);

}  // namespace subpeer

#endif
