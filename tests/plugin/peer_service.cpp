/*
 * libtirpc side of the differential of the plug-in service protocol records
 * (peer_service.h).
 */
#include "peer_service.h"

#include <rpc/rpc.h>

#include <cstdlib>

#include "peer_table.h"
#include "service_peer.h"

namespace servicepeer {

namespace {

using peertable::Entry;
using peertable::Proc;

#define E(X) {"Qz" #X, reinterpret_cast<Proc>(xdr_Re##X), sizeof(Re##X)}
const Entry kEntries[] = {
    E(EsControlStruct), E(EsControlStruct4), E(EsVendorFieldStruct), E(EsVendorFieldList), E(EsRequestIn),
    E(EsRequestOut), E(EsRequestIn2), E(EsRequestOut2), E(EsRequest4In), E(EsRequest4Out),
    E(EsQzdbcGetMultipleFields10Out), E(EsQzdbcGetMultipleFields5Out), E(EsSignal9In), E(EsQzdbcCreateIn),
    E(EsQzdbcCreateOut), E(EsQzdbcCreate4In), E(EsQzdbcCreate4Out), E(EsQzdbcGetIn), E(EsQzdbcGetOut),
    E(EsQzdbcGet4In), E(EsQzdbcGet4Out), E(EsQzdbcSetIn), E(EsQzdbcSetOut), E(EsQzdbcSet4In),
    E(EsQzdbcSet4Out), E(EsQzdbcDeleteIn), E(EsQzdbcDeleteOut), E(EsQzdbcDelete4In), E(EsQzdbcDelete4Out),
    E(EsQzdbcGetBlobIn), E(EsQzdbcGetBlobOut), E(EsQzdbcGetBlob4In), E(EsQzdbcGetBlob4Out), E(EsQzdbcGlewfIn),
    E(EsQzdbcGlewfOut), E(EsQzdbcGlewf4In), E(EsQzdbcGlewf4Out), E(EsQzdbcGetEntryStatisticsIn),
    E(EsQzdbcGetEntryStatisticsOut), E(EsQzdbcGetEntryStatistics4In), E(EsQzdbcGetEntryStatistics4Out),
    E(EsQzdbcCommitIn), E(EsQzdbcCommitOut), E(EsQzdbcCommit4In), E(EsQzdbcCommit4Out), E(EsQzdbcRollbackIn),
    E(EsQzdbcRollbackOut), E(EsQzdbcRollback4In), E(EsQzdbcRollback4Out), E(EsQzdbcCancelQueryIn),
    E(EsQzdbcCancelQueryOut), E(EsQzdbcCancelQuery4In), E(EsQzdbcCancelQuery4Out), E(EsQzdbcGetListFormsIn),
    E(EsQzdbcGetListFormsOut), E(EsQzdbcGetListForms4In), E(EsQzdbcGetListForms4Out),
    E(EsQzdbcGetMultipleFieldsIn), E(EsQzdbcGetMultipleFieldsOut), E(EsQzdbcGetMultipleFields4In),
    E(EsQzdbcGetMultipleFields4Out), E(EsFilterApiIn), E(EsFilterApiOut), E(EsFilterApi4In),
    E(EsFilterApi4Out), E(EsSignalIn), E(EsSignalOut), E(EsSignal4In), E(EsSignal4Out), E(EsGetEncryptInfoIn),
    E(EsGetEncryptInfoOut), E(EsGetEncryptInfo4In), E(EsGetEncryptInfo4Out), E(EsKeyExchangeBeginIn),
    E(EsKeyExchangeBeginOut), E(EsKeyExchangeBegin4In), E(EsKeyExchangeBegin4Out), E(EsKeyExchangeFinalIn),
    E(EsKeyExchangeFinalOut), E(EsKeyExchangeFinal4In), E(EsKeyExchangeFinal4Out),
};
#undef E

}  // namespace

std::vector<std::string> Names() { return peertable::Names(kEntries); }

bool Reencode(const std::string &name, const Bytes &in, Bytes *out) {
  return peertable::Reencode(kEntries, name, in, out);
}

}  // namespace servicepeer
