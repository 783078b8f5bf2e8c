/*
 * The workflow structures of filters, escalations and active links between
 * the caller's API layout and the wire records: the bridge lives with the
 * wire records (wire/workflow_bridge.h), where the in-server library
 * shares it; the client calls name it here.
 */
#ifndef QZ_CALLS_WORKFLOW_BRIDGE_H
#define QZ_CALLS_WORKFLOW_BRIDGE_H

#include "calls/forms_bridge.h"
#include "calls/list_calls.h"
#include "wire/workflow_bridge.h"

namespace qz::calls {

using qz::wire::ApiActiveLinkActionListList;
using qz::wire::ApiActiveLinkActions;
using qz::wire::ApiEscalationTm;
using qz::wire::ApiFilterActionListList;
using qz::wire::ApiFilterActions;
using qz::wire::ApiQualifierList;
using qz::wire::convert8TslFromQZWorkflowConnectStruct;
using qz::wire::convert8TslToQZWorkflowConnectList;
using qz::wire::convert8TslToQZWorkflowConnectStruct;
using qz::wire::WireEscalationTm;
using qz::wire::WireWorkflow;

}  // namespace qz::calls

#endif
