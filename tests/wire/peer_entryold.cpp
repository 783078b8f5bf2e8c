/*
 * libtirpc side of the differential of the entry call records of the
 * layouts before version 7 (peer_entryold.h).
 */
#include "peer_entryold.h"

#include <rpc/rpc.h>

#include <cstdlib>

#include "defpeer_entryold.h"
#include "peer_table.h"

namespace entryoldpeer {

namespace {

using peertable::Entry;
using peertable::Proc;

#define E(X) {"Qz" #X, reinterpret_cast<Proc>(xdr_Re##X), sizeof(Re##X)},
const Entry kEntries[] = {
    E(GetEntryIn) E(GetEntry2In) E(GetEntry4In) E(GetEntryOut) E(GetEntry2Out)
    E(GetMultipleEntries5In) E(GetMultipleEntries5Out)
    E(SetEntryIn) E(SetEntry2In) E(SetEntry4In)
    E(CreateEntryIn) E(CreateEntry2In) E(CreateEntryOut) E(CreateEntry2Out)
    E(DeleteEntryIn) E(DeleteEntry2In) E(DeleteEntry4In)
    E(MergeEntryIn) E(MergeEntry2In) E(MergeEntry4In)
    E(GetListEntryIn) E(GetListEntry2In) E(GetListEntry4In)
    E(GetListEntryOut) E(GetListEntry2Out) E(GetListEntry4Out)
    E(GetEntryStatisticsIn) E(GetEntryStatistics2In) E(GetEntryStatistics3In) E(GetEntryStatistics4In)
    E(GetEntryStatisticsOut) E(GetEntryStatistics2Out) E(GetEntryStatistics4Out)
    E(StatusOnlyOut) E(StatusOnly2Out) E(StatusBufferOut) E(StatusBuffer2Out)
};
#undef E

}  // namespace

std::vector<std::string> Names() { return peertable::Names(kEntries); }

bool Reencode(const std::string &name, const Bytes &in, Bytes *out) {
  return peertable::Reencode(kEntries, name, in, out);
}

}  // namespace entryoldpeer
