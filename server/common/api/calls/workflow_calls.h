/*
 * What the filter, escalation and active-link calls share: the checks of
 * their common attributes, the request copies that live for one call
 * (workflow connect, qualifier, action lists, property list) and the
 * hand-over of reply members to the caller's outputs.
 */
#ifndef QZ_CALLS_WORKFLOW_CALLS_H
#define QZ_CALLS_WORKFLOW_CALLS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "qzapi_types.h"
#include "wire/workflow_bridge.h"
#include "wire/workflow_kinds.h"

namespace qz::calls {

/* Highest execution order (169 above it) and highest operation set (115
 * above it), as the in-server calls have them; the execute mask of active
 * links (187 above it). */
using qz::wire::kMaxOperationSet;
using qz::wire::kMaxWorkflowOrder;
constexpr QZULong32 kMaxExecuteMask = 0x7FFFFFF;
/* Longest error-handler name (8001 above it). */
constexpr size_t kMaxErrorHandlerName = 255;

/* A failed check: `message` added as an error (with `text`), the call
 * ends with 2. Returns false for `if (!Refuse...) return` chains. */
bool Refuse(CallFrame &f, QZLong32 message, const char *text = nullptr);

/* The checks of set and create, each false (the call ended) when it
 * fails; absent arguments pass. */
bool CheckOrder(CallFrame &f, const QZULong32 *order);
bool CheckConnect(CallFrame &f, const QZWorkflowConnectStruct *connect);
bool CheckEnable(CallFrame &f, const QZULong32 *enable);
bool CheckQualifier(CallFrame &f, QZQualifierStruct *query);
bool CheckOwner(CallFrame &f, const char *owner);
bool CheckProps(CallFrame &f, QZPropList *props);
bool CheckErrorHandlerName(CallFrame &f, const char *name);

/* The request parts of one set or create call that are built for it
 * (workflow connect, qualifier, action lists, property list), released when
 * the call ends. */
class WorkflowRequest {
 public:
  WorkflowRequest() = default;
  ~WorkflowRequest();
  WorkflowRequest(const WorkflowRequest &) = delete;
  WorkflowRequest &operator=(const WorkflowRequest &) = delete;

  /* Each false when the part cannot be built: the error (the converter's
   * code, or 154) is added and the call ends with 2 through the frame. */
  bool Connect(CallFrame &f, const QZWorkflowConnectStruct *in, QzWorkflowConnectStruct8 *out);
  bool Qualifier(CallFrame &f, const QZQualifierStruct *in, QzQualifierStruct8 *out);
  bool Props(CallFrame &f, const QZPropList *in, QzPropList *out);
  /* The action list of workflow kind K (wire/workflow_kinds.h). */
  template <class K>
  bool Actions(CallFrame &f, const typename K::ApiActions *in, typename K::WireActions *out) {
    return Built(f, K::WireActionsOf(parts_, in, out));
  }

 private:
  bool Built(CallFrame &f, bool ok);
  QzWorkflowConnectStruct8 connect_ = {};
  qz::wire::WireWorkflow parts_;
};

/* ---- hand-over of reply members ---- */
/* The connect converted to names (a failure adds an error entry and the
 * connect is handed over with an empty list). */
void TakeConnect(QzWorkflowConnectStruct8 *reply, QZWorkflowConnectStruct *out, QZStatusList *status);
/* A reply's counted text (its length and text members) handed to the
 * caller as a terminated text; the reply's members are left empty. */
void TakeText(uint32_t *length, char **text, char **out);
/* A name copied into the caller's array of `size` bytes. */
void CopyName(const char *name, char *out, size_t size);
/* The result-log line of a workflow connect ("Schema List:"). */
void PrintConnect(const char *label, const char *indent, const QZWorkflowConnectStruct *connect);

}  // namespace qz::calls

#endif
