/*
 * The rpcgen-generated routines of wire_peer.x behind a plain interface, so
 * that the tests and the benchmark never see libtirpc's headers (whose names
 * overlap the kit's RPC layer). Records are named by the kit's names
 * ("QzValueList" is the peer's RgValueList).
 */
#ifndef QZ_TESTS_WIRE_PEER_RPCGEN_H
#define QZ_TESTS_WIRE_PEER_RPCGEN_H

#include <string>
#include <vector>

namespace rgpeer {

using Bytes = std::vector<unsigned char>;

/* True when wire_peer.x has the record. */
bool Known(const std::string &name);
/* Decodes `in` with libtirpc into a new record; null when refused. */
void *Decode(const std::string &name, const unsigned char *in, size_t size);
/* Encodes the record into `buf` of `room` bytes; bytes used, 0 on failure. */
size_t Encode(const std::string &name, void *record, unsigned char *buf, size_t room);
/* Frees a record made by Decode. */
void Release(const std::string &name, void *record);

/* Decodes `in` with libtirpc and encodes the result again. */
bool Reencode(const std::string &name, const Bytes &in, Bytes *out);

}  // namespace rgpeer

#endif
