/*
 * libtirpc side of the differential of the form, field, view and shared
 * definition-object call records (peer_defobj.h).
 */
#include "peer_defobj.h"

#include <rpc/rpc.h>

#include <cstdlib>

#include "defpeer_defobj.h"
#include "peer_table.h"

namespace defobjpeer {

namespace {

using peertable::Entry;
using peertable::Proc;

#define E(X) {"Qz" #X, reinterpret_cast<Proc>(xdr_Rd##X), sizeof(Rd##X)}
const Entry kEntries[] = {
    E(DeleteObject12In),     E(GetListByNameAndProps12In), E(SetSchema14In),         E(GetSchema14Out),
    E(GetMultipleSchemas12In), E(GetMultipleSchemas14Out), E(CreateField14In),       E(GetField14Out),
    E(GetMultipleFields14Out), E(GetListFieldName12Out),   E(SetVUI12In),            E(GetVUI12Out),
    E(GetMultipleVUIs12Out),
};
#undef E

}  // namespace

std::vector<std::string> Names() { return peertable::Names(kEntries); }

bool Reencode(const std::string &name, const Bytes &in, Bytes *out) {
  return peertable::Reencode(kEntries, name, in, out);
}

}  // namespace defobjpeer
