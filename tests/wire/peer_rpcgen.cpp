/*
 * libtirpc side of the differential (peer_rpcgen.h): a table from the kit's
 * record names to the rpcgen routines and sizes of wire_peer.x.
 */
#include "peer_rpcgen.h"

#include <rpc/rpc.h>

#include <cstdlib>
#include <cstring>

#include "wire_peer.h"

namespace rgpeer {

namespace {

typedef bool_t (*Proc)(XDR *, void *);

struct Entry {
  const char *name;
  Proc proc;
  size_t size;
};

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

const Entry *Find(const std::string &name) {
  for (const Entry &e : kEntries) {
    if (name == e.name) return &e;
  }
  return nullptr;
}

}  // namespace

bool Known(const std::string &name) { return Find(name) != nullptr; }

void *Decode(const std::string &name, const unsigned char *in, size_t size) {
  const Entry *e = Find(name);
  if (e == nullptr) return nullptr;
  void *rec = std::calloc(1, e->size);
  XDR x;
  xdrmem_create(&x, reinterpret_cast<char *>(const_cast<unsigned char *>(in)), static_cast<u_int>(size),
                XDR_DECODE);
  bool ok = e->proc(&x, rec) && xdr_getpos(&x) == size;
  xdr_destroy(&x);
  if (!ok) {
    xdr_free(reinterpret_cast<xdrproc_t>(e->proc), reinterpret_cast<char *>(rec));
    std::free(rec);
    return nullptr;
  }
  return rec;
}

size_t Encode(const std::string &name, void *record, unsigned char *buf, size_t room) {
  const Entry *e = Find(name);
  if (e == nullptr) return 0;
  XDR x;
  xdrmem_create(&x, reinterpret_cast<char *>(buf), static_cast<u_int>(room), XDR_ENCODE);
  size_t used = e->proc(&x, record) ? xdr_getpos(&x) : 0;
  xdr_destroy(&x);
  return used;
}

void Release(const std::string &name, void *record) {
  const Entry *e = Find(name);
  if (e == nullptr || record == nullptr) return;
  xdr_free(reinterpret_cast<xdrproc_t>(e->proc), reinterpret_cast<char *>(record));
  std::free(record);
}

bool Reencode(const std::string &name, const Bytes &in, Bytes *out) {
  void *rec = Decode(name, in.data(), in.size());
  if (rec == nullptr) return false;
  out->assign(in.size() + 64, 0);
  size_t used = Encode(name, rec, out->data(), out->size());
  Release(name, rec);
  out->resize(used);
  return used != 0;
}

}  // namespace rgpeer
