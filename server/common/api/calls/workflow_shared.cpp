/*
 * Checks, request copies and reply hand-overs shared by the filter,
 * escalation and active-link calls (workflow_calls.h).
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/workflow_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "session/reslog.h"

namespace qz::calls {

bool Refuse(CallFrame &f, QZLong32 message, const char *text) {
  f.Return(QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, message, text));
  return false;
}

bool CheckOrder(CallFrame &f, const QZULong32 *order) {
  return order == nullptr || *order <= kMaxWorkflowOrder || Refuse(f, QZ_MSG_ORDER_OUT_OF_RANGE);
}

bool CheckConnect(CallFrame &f, const QZWorkflowConnectStruct *connect) {
  if (connect == nullptr) return true;
  if (connect->type != 1) return Refuse(f, QZ_MSG_BAD_CONNECT_TYPE);
  const QZNameList *names = connect->u.schemaList;
  if (names == nullptr || names->numItems == 0) return true;
  return f.Check(ValidateQZNameList(names, 1, f.Status()));
}

bool CheckEnable(CallFrame &f, const QZULong32 *enable) {
  return enable == nullptr || *enable <= 1 || Refuse(f, QZ_MSG_BAD_ENABLE_FLAG);
}

bool CheckQualifier(CallFrame &f, QZQualifierStruct *query) {
  return query == nullptr || f.Check(ValidateQZQualifierStruct(query, 1, f.Status()));
}

bool CheckOwner(CallFrame &f, const char *owner) {
  return owner == nullptr || f.Check(ValidateQZAccessNameType(owner, 1, f.Status()));
}

bool CheckProps(CallFrame &f, QZPropList *props) {
  return props == nullptr || f.Check(ValidateQZPropList(props, 1, f.Status()));
}

bool CheckErrorHandlerName(CallFrame &f, const char *name) {
  return name == nullptr || std::strlen(name) <= kMaxErrorHandlerName ||
         Refuse(f, QZ_MSG_ERROR_HANDLER_NAME_TOO_LONG, name);
}

void KeepWarning(CallFrame &f, QZLong32 message) {
  const QZStatusList *status = f.Status();
  for (QZULong32 i = 0; i < status->numItems; ++i)
    if (status->statusList[i].messageNum == message) return;
  QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_WARNING, message, nullptr);
}

/* ---- request copies ---- */

namespace {

/* A zeroed block for one wire copy; null without memory. */
template <class T>
T *Block() {
  return static_cast<T *>(qz::Calloc(1, sizeof(T)));
}

/* Runs `convert` into a new block kept in `*slot`; on failure adds the
 * converter's error and stops the call. */
template <class T, class Fn>
bool Keep(CallFrame &f, T **slot, T *out, Fn convert) {
  *slot = Block<T>();
  int rc = *slot == nullptr ? QZ_COPY_NO_MEMORY : convert(*slot);
  if (rc == 0) {
    *out = **slot;
    return true;
  }
  QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
  f.Stop(QZ_RETURN_ERROR);
  return false;
}

template <class T>
void Drop(XdrBool (*proc)(XdrStream *, T *), T *record) {
  if (record == nullptr) return;
  ReleaseWire(proc, record);
  std::free(record);
}

}  // namespace

WorkflowRequest::~WorkflowRequest() {
  Drop(xdr_QzWorkflowConnectStruct8, connect_);
  Drop(xdr_QzQualifierStruct8, query_);
  Drop(xdr_QzPropList, props_);
  for (auto *list : filterActions_) Drop(xdr_QzFilterActionList14, list);
  for (auto *list : alActions_) Drop(xdr_QzActiveLinkActionList14, list);
}

bool WorkflowRequest::Connect(CallFrame &f, const QZWorkflowConnectStruct *in, QzWorkflowConnectStruct8 *out) {
  return Keep(f, &connect_, out,
              [in](QzWorkflowConnectStruct8 *b) { return convert8TslFromQZWorkflowConnectStruct(in, b); });
}

bool WorkflowRequest::Qualifier(CallFrame &f, const QZQualifierStruct *in, QzQualifierStruct8 *out) {
  return Keep(f, &query_, out, [in](QzQualifierStruct8 *b) { return WireQualifier8(in, b); });
}

bool WorkflowRequest::Props(CallFrame &f, const QZPropList *in, QzPropList *out) {
  return Keep(f, &props_, out, [in](QzPropList *b) { return WirePropList(in, b); });
}

bool WorkflowRequest::FilterActions(CallFrame &f, const QZFilterActionList *in, QzFilterActionList14 *out) {
  auto **slot = filterActions_[0] == nullptr ? &filterActions_[0] : &filterActions_[1];
  return Keep(f, slot, out, [in](QzFilterActionList14 *b) { return WireFilterActions(in, b); });
}

bool WorkflowRequest::ActiveLinkActions(CallFrame &f, const QZActiveLinkActionList *in,
                                        QzActiveLinkActionList14 *out) {
  auto **slot = alActions_[0] == nullptr ? &alActions_[0] : &alActions_[1];
  return Keep(f, slot, out, [in](QzActiveLinkActionList14 *b) { return WireActiveLinkActions(in, b); });
}

/* ---- reply hand-over ---- */

void ReportConversion(int rc, QZStatusList *status) {
  if (rc != 0) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, "");
}

void TakeConnect(QzWorkflowConnectStruct8 *reply, QZWorkflowConnectStruct *out, QZStatusList *status) {
  if (out == nullptr) return;
  ReportConversion(convert8TslToQZWorkflowConnectStruct(reply, out), status);
}

void TakeText(uint32_t *length, char **text, char **out, QZStatusList *status) {
  if (out == nullptr) return;
  ReportConversion(TerminateText(length, text), status);
  *out = *text;
  *text = nullptr;
  *length = 0;
}

void CopyName(const char *name, char *out, size_t size) {
  if (out == nullptr) return;
  out[0] = '\0';
  if (name == nullptr) return;
  std::strncat(out, name, size - 1);
}

void PrintConnect(const char *label, const char *indent, const QZWorkflowConnectStruct *connect) {
  if (connect != nullptr && connect->type == 1 && connect->u.schemaList != nullptr)
    QZAPIPrintResQZNameList(label, indent, connect->u.schemaList);
}

}  // namespace qz::calls
