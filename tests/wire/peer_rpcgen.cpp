/*
 * libtirpc side of the differential (peer_rpcgen.h): a table from the kit's
 * record names to the rpcgen routines and sizes of wire_peer.x.
 */
#include "peer_rpcgen.h"

#include <rpc/rpc.h>

#include <cstdlib>
#include <cstring>

#include "wire_peer.h"
#include "peer_table.h"

namespace rgpeer {

namespace {

using peertable::Entry;
using peertable::Proc;

#define E(X) {"Qz" #X, reinterpret_cast<Proc>(xdr_Rg##X), sizeof(Rg##X)}
const Entry kEntries[] = {
    E(BooleanList),        E(NameList8),          E(NameList),
    E(AccessNameList),     E(EntryIdListList),    E(InternalIdListList),
    E(TextStringList),     E(TimestampList),      E(UnsignedIntList),
    E(LocaleList12),       E(ValueList),          E(FieldValueList),
    E(EntryListFieldValueList6),                  E(ControlStruct12),
    E(ControlStruct11),    E(ControlStruct6),     E(ControlStruct2),
    E(ControlStruct),      E(StatusList6),        E(StatusListList6),
    E(StatusList),         E(MessageStruct),      E(PermissionListList),
    E(GroupInfoList12),    E(GroupInfoList10),    E(GroupInfoList),
    E(RoleInfoList),       E(UserInfoList12),     E(UserInfoList3),
    E(CurrencyPartStruct), E(ViewSchema12),       E(VendorSchema12),
    E(MultiSchemaFieldValueList),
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

}  // namespace rgpeer
