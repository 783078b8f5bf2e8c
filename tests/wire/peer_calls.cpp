/*
 * libtirpc side of the call-record differential (peer_calls.h).
 */
#include "peer_calls.h"

#include <rpc/rpc.h>

#include <cstdlib>

#include "call_peer.h"

namespace callpeer {

namespace {

typedef bool_t (*Proc)(XDR *, void *);

struct Entry {
  const char *name;
  Proc proc;
  size_t size;
};

#define E(X) {"Qz" #X, reinterpret_cast<Proc>(xdr_Rg##X), sizeof(Rg##X)}
#define N(X) {#X, reinterpret_cast<Proc>(xdr_Rg##X), sizeof(Rg##X)}
const Entry kEntries[] = {
    E(GetListGroup12Out),      E(GetListSQL12Out),          E(ExecuteProcessForActiveLink12Out),
    E(GetAdminExt6Out),        E(GetSupportFile12Out),      E(SetCreateSupportFile12In),
    E(CreateUser12In),         E(CreateGroup14In),          E(GetListUser12Out),
    E(SocketOnly2Out),         N(NtsRegister4In),           N(NtsGetListUser5Out),
    E(WfdGetCurrentLocation14Out), E(WfdGetUserContext14Out), E(WfdGetFieldValues14Out),
    E(IWfGetEntry12In),        E(IAddTimedCall12In),        E(IWriteTraceLog12In),
    E(IGetServerProps13Out),   E(GetMultipleLocalizedValues12In), E(LocalizedRequestList),
    E(ValidateFormCache12Out), E(Signal12In),               E(GetCacheEvent14Out),
    E(Import14In),             E(GetServerInfo12Out),       E(DeleteMultipleFields12In),
    E(GetStructureText12In),   E(Export12In),
};
#undef E
#undef N

}  // namespace

std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (const Entry &e : kEntries) out.push_back(e.name);
  return out;
}

bool Reencode(const std::string &name, const Bytes &in, Bytes *out) {
  const Entry *e = nullptr;
  for (const Entry &x : kEntries) {
    if (name == x.name) e = &x;
  }
  if (e == nullptr) return false;
  void *rec = std::calloc(1, e->size);
  XDR x;
  xdrmem_create(&x, reinterpret_cast<char *>(const_cast<unsigned char *>(in.data())), static_cast<u_int>(in.size()),
                XDR_DECODE);
  bool ok = e->proc(&x, rec) && xdr_getpos(&x) == in.size();
  xdr_destroy(&x);
  if (ok) {
    out->assign(in.size() + 64, 0);
    xdrmem_create(&x, reinterpret_cast<char *>(out->data()), static_cast<u_int>(out->size()), XDR_ENCODE);
    ok = e->proc(&x, rec);
    out->resize(ok ? xdr_getpos(&x) : 0);
    xdr_destroy(&x);
  }
  xdr_free(reinterpret_cast<xdrproc_t>(e->proc), reinterpret_cast<char *>(rec));
  std::free(rec);
  return ok;
}

}  // namespace callpeer
