/*
 * libtirpc side of the call-record differential (peer_calls.h).
 */
#include "peer_calls.h"

#include <rpc/rpc.h>

#include <cstdlib>

#include "call_peer.h"
#include "peer_table.h"

namespace callpeer {

namespace {

using peertable::Entry;
using peertable::Proc;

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

std::vector<std::string> Names() { return peertable::Names(kEntries); }

bool Reencode(const std::string &name, const Bytes &in, Bytes *out) {
  return peertable::Reencode(kEntries, name, in, out);
}

}  // namespace callpeer
