/*
 * libtirpc side of the differential of the version-11 definition-object
 * call records (peer_defs11.h).
 */
#include "peer_defs11.h"

#include <rpc/rpc.h>

#include <cstdlib>

#include "defpeer_defs11.h"
#include "peer_table.h"

namespace defs11peer {

namespace {

using peertable::Entry;
using peertable::Proc;

#define E(X) {"Qz" #X, reinterpret_cast<Proc>(xdr_Rx##X), sizeof(Rx##X)}
const Entry kEntries[] = {
    E(DeleteObject11In), E(GetListByNameAndProps11In), E(GetListOfNames11Out), E(GetVUI11Out),
    E(GetMultipleVUIs11Out), E(SetVUI11In), E(GetCharMenu11Out), E(CreateCharMenu11In),
};
#undef E

}  // namespace

std::vector<std::string> Names() { return peertable::Names(kEntries); }

bool Reencode(const std::string &name, const Bytes &in, Bytes *out) {
  return peertable::Reencode(kEntries, name, in, out);
}

}  // namespace defs11peer
