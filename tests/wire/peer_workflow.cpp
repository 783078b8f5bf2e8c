/*
 * libtirpc side of the character-menu, filter, escalation and active-link
 * differential (peer_workflow.h).
 */
#include "peer_workflow.h"

#include <rpc/rpc.h>

#include "defpeer_workflow.h"
#include "peer_table.h"

namespace workflowpeer {

namespace {

using peertable::Entry;
using peertable::Proc;

// One token yields the kit's name, the rpcgen routine and the size of its struct: E(SetFilter14In)
// gives "QzSetFilter14In", xdr_RdSetFilter14In and sizeof(RdSetFilter14In). The cast brings
// routines with differently typed record pointers to the one type Proc.
#define E(X) {"Qz" #X, reinterpret_cast<Proc>(xdr_Rd##X), sizeof(Rd##X)}
// Names() and Reencode() both read this table, so a record left out here is missing from the names
// a caller loops over and goes uncompared without a failure.
const Entry kEntries[] = {
    E(EscalationTmStruct),     E(GetCharMenu12Out),     E(GetMultipleCharMenus12Out), E(SetCharMenu12In),
    E(GetListCharMenu12In),    E(GetFilter14Out),       E(SetFilter14In),             E(GetMultipleFilters14Out),
    E(GetEscalation14Out),     E(CreateEscalation14In), E(GetMultipleEscalations14Out),
    E(GetActiveLink14Out),     E(SetActiveLink14In),    E(GetMultipleActiveLinks14Out),
};
#undef E

}  // namespace

std::vector<std::string> Names() { return peertable::Names(kEntries); }

bool Reencode(const std::string &name, const Bytes &in, Bytes *out) {
  return peertable::Reencode(kEntries, name, in, out);
}

}  // namespace workflowpeer
