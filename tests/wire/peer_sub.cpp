/*
 * libtirpc side of the sub-structure differential (peer_sub.h): a table
 * from the kit's record names to the rpcgen routines of sub_peer.x.
 */
#include "peer_sub.h"

#include <rpc/rpc.h>

#include <cstdlib>

#include "sub_peer.h"

namespace subpeer {

namespace {

typedef bool_t (*Proc)(XDR *, void *);

struct Entry {
  const char *name;
  Proc proc;
  size_t size;
};

#define E(X) {"Qz" #X, reinterpret_cast<Proc>(xdr_Rs##X), sizeof(Rs##X)}
const Entry kEntries[] = {
    E(QualifierStruct8),       E(QualifierList8),        E(AssignStruct8),
    E(FieldAssignList8),       E(FilterActionStruct14),  E(FilterActionList14),
    E(ActiveLinkActionStruct14), E(ActiveLinkActionList14), E(CharMenuStruct10),
    E(FieldLimitStruct14),     E(FieldLimitList14),      E(ReferenceList8),
    E(GetContainer12Out),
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

}  // namespace subpeer
