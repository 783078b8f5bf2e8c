/*
 * libtirpc side of the sub-structure differential (peer_sub.h): a table
 * from the kit's record names to the rpcgen routines of sub_peer.x.
 */
#include "peer_sub.h"

#include <rpc/rpc.h>

#include <cstdlib>

#include "sub_peer.h"
#include "peer_table.h"

namespace subpeer {

namespace {

using peertable::Entry;
using peertable::Proc;

#define E(X) {"Qz" #X, reinterpret_cast<Proc>(xdr_Rs##X), sizeof(Rs##X)}
const Entry kEntries[] = {
    E(QualifierStruct8),       E(QualifierList8),        E(AssignStruct8),
    E(FieldAssignList8),       E(FilterActionStruct14),  E(FilterActionList14),
    E(ActiveLinkActionStruct14), E(ActiveLinkActionList14), E(CharMenuStruct10),
    E(FieldLimitStruct14),     E(FieldLimitList14),      E(ReferenceList8),
    E(GetContainer12Out),
};
#undef E

}  // namespace

bool Known(const std::string &name) { return peertable::Find(kEntries, name) != nullptr; }

void *Decode(const std::string &name, const unsigned char *in, size_t size) {
  return peertable::Decode(peertable::Find(kEntries, name), in, size);
}

size_t Encode(const std::string &name, void *record, unsigned char *buf, size_t room) {
  return peertable::Encode(peertable::Find(kEntries, name), record, buf, room);
}

void Release(const std::string &name, void *record) { peertable::Release(peertable::Find(kEntries, name), record); }

bool Reencode(const std::string &name, const Bytes &in, Bytes *out) {
  return peertable::Reencode(peertable::Find(kEntries, name), in, out);
}

}  // namespace subpeer
