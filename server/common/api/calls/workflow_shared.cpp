/*
 * Checks, request copies and reply hand-overs shared by the filter,
 * escalation and active-link calls (workflow_calls.h).
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/def_shape.h"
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

/* ---- request parts ---- */

WorkflowRequest::~WorkflowRequest() {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzWorkflowConnectStruct8), &connect_);
}

bool WorkflowRequest::Built(CallFrame &f, bool ok) {
  if (ok) return true;
  QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
  f.Stop(QZ_RETURN_ERROR);
  return false;
}

bool WorkflowRequest::Connect(CallFrame &f, const QZWorkflowConnectStruct *in, QzWorkflowConnectStruct8 *out) {
  int rc = qz::wire::convert8TslFromQZWorkflowConnectStruct(in, &connect_);
  if (rc != 0) {
    QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
    f.Stop(QZ_RETURN_ERROR);
    return false;
  }
  *out = connect_;
  return true;
}

bool WorkflowRequest::Qualifier(CallFrame &f, const QZQualifierStruct *in, QzQualifierStruct8 *out) {
  return Built(f, parts_.Qualifier(in, out));
}

bool WorkflowRequest::Props(CallFrame &f, const QZPropList *in, QzPropList *out) {
  return Built(f, parts_.PropList(in, out));
}

/* ---- reply hand-over ---- */

void ReportConversion(int rc, QZStatusList *status) {
  if (rc != 0) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, "");
}

void TakeConnect(QzWorkflowConnectStruct8 *reply, QZWorkflowConnectStruct *out, QZStatusList *status) {
  if (out == nullptr) return;
  ReportConversion(qz::wire::convert8TslToQZWorkflowConnectStruct(reply, out), status);
}

void TakeText(uint32_t *length, char **text, char **out) {
  if (out == nullptr) return;
  QzTextString counted = {*length, *text};
  *out = TakeCountedText(&counted);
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
