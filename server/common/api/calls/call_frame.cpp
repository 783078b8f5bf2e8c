/*
 * The steps of the call frame (call_frame.h).
 */
#include "calls/call_frame.h"

#include <cstring>

#include "base/qz_messages.h"
#include "mapping/mapping.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "rpc/rpc_state.h"
#include "rpc/xdr/xdr.h"
#include "session/current_session.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_uses.h"
#include "runtime/status_list.h"

using qz::runtime::FirstStatusType;

using qz::session::LockSessionCall;
using qz::session::ReportLogWriteFailure;
using qz::session::UnlockSessionCall;

namespace qz::calls {
namespace {

/* Recording flag: the result log shows no result values. */
constexpr QZULong32 kNoResultValues = 0x20;

}  // namespace

CallFrame::CallFrame(CallId id, QZControlStruct *control, QZStatusList *status)
    : row_(qz::calls::Row(id)), resultName_(row_.call), control_(control), status_(status) {}

CallFrame::CallFrame(BorrowerId id, QZControlStruct *control, QZStatusList *status)
    : row_(qz::calls::Row(Borrower(id).row)), resultName_(Borrower(id).call), control_(control), status_(status) {}

CallFrame::~CallFrame() {
  ReleaseReply();
  Unlock();
  if (recordHeld_) qz::session::EndRecordedCall(session_);
  if (used_ != nullptr) qz::session::EndSessionUse(used_);
}

bool CallFrame::Start() {
  if (status_ == nullptr) {
    result_ = QZ_RETURN_BAD_STATUS;
    return false;
  }
  /* What the list holds is released, as the session calls do: its entries
   * would be out of the caller's reach once the list starts empty. */
  FreeQZStatusList(status_, 0);
  /* The use comes first: a session that ends meanwhile waits for this
   * call, one that is ending or gone is not looked at. */
  if (used_ == nullptr && control_ != nullptr && control_->sessionId != nullptr &&
      qz::session::BeginSessionUse(control_->sessionId)) {
    used_ = control_->sessionId;
  }
  session_ = control_ != nullptr ? GetSessionControlBlockPtr(control_, status_) : nullptr;
  /* A version-7 server's local answer to the list of forms with aliases
   * runs this call. */
  qz::mapping::SetListSchemaCall(QZGetListSchema);
  if (session_ == nullptr) {
    if (control_ == nullptr) QZAddErrorMessage(status_, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_SESSION, nullptr);
    result_ = QZ_RETURN_FATAL;
    return false;
  }
  /* The call records into the logs open now, to its end, or into none. */
  if (!recordHeld_) {
    qz::session::BeginRecordedCall(session_);
    recordHeld_ = true;
  }
  NameResultRecord();
  return true;
}

/* The result record carries this call's name, also when the call writes
 * no command record, ends before it, or made calls of its own meanwhile. */
void CallFrame::NameResultRecord() {
  if (session_ == nullptr || !qz::session::RecordingOn(session_)) return;
  qz::session::SetRecordedCallName(session_, resultName_);
}

bool CallFrame::Check(int validation) {
  if (validation > QZ_RETURN_WARNING) {
    result_ = validation;
    return false;
  }
  return true;
}

int CallFrame::Return(int code) {
  result_ = code;
  return code;
}

bool CallFrame::Recording() {
  if (session_ == nullptr || !qz::session::RecordingOn(session_)) return false;
  qz::session::SetRecordedControl(session_, control_);
  recorded_ = true;
  return true;
}

void CallFrame::HoldCallLock() {
  if (!locked_) {
    LockSessionCall(session_);
    locked_ = true;
  }
}

bool CallFrame::LoadHeader(QzControlStruct12 *header) {
  HoldCallLock();
  const uint32_t code = row_.serverCode == kEveryServerCode ? 0 : row_.serverCode;
  int rc = QZLoadRPCControlStruct(control_, code, kQZ_RPC_PROGRAM, header, status_);
  if (rc > QZ_RETURN_WARNING) {
    Unlock();
    NameResultRecord();
    result_ = LogWrapUp(session_, rc, status_);
    return false;
  }
  result_ = rc;
  return true;
}

void *CallFrame::CallRaw(QzControlStruct12 *header, void *request) {
  stub_ = StubOf(row_);
  if (stub_ == nullptr) {
    /* A call whose stub this build lacks reports it instead of sending. */
    QZAddErrorMessage(status_, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CALL_FAILED, row_.call);
    Fail(QZ_RETURN_ERROR);
    return nullptr;
  }
  const uint32_t code = row_.serverCode == kEveryServerCode ? 0 : row_.serverCode;
  void *reply = nullptr;
  int ok = QZRPCCallServer(control_, stub_, 0, 0, 0, TimeoutOf(row_, session_), row_.timeoutMessage,
                           code, kQZ_RPC_PROGRAM, header, request, &reply, status_);
  if (ok != 1 || reply == nullptr) {
    DropTransactionHandle();
    result_ = QZ_RETURN_ERROR;
    return nullptr;
  }
  reply_ = reply;
  return reply;
}

void CallFrame::TakeReplyHeader(const QzControlStruct12 &replyHeader) {
  control_->cacheId = replyHeader.cacheId;
  control_->operationTime = replyHeader.operationTime;
}

void CallFrame::Finish(const QzControlStruct12 &replyHeader, QzStatusList6 *replyStatus) {
  TakeReplyHeader(replyHeader);
  if (replyStatus != nullptr) {
    MergeQZStatusLists(reinterpret_cast<QZStatusList *>(replyStatus), status_, status_);
  }
  const uint32_t rowCode = row_.serverCode == kEveryServerCode ? 0 : row_.serverCode;
  QZRPCSaveControlStruct(control_, saveCode_ >= 0 ? static_cast<QZULong32>(saveCode_) : rowCode);
  result_ = FirstStatusType(status_);
  if (result_ > QZ_RETURN_WARNING) DropTransactionHandle();
}

void CallFrame::ReleaseReply() {
  if (reply_ != nullptr) {
    const QzStubInfo *info = qz::stubs::FindStub(stub_);
    if (info != nullptr) slxdr_free(GetRPCStatePtr(), info->reply, reply_);
    reply_ = nullptr;
  }
  Unlock();
}

void CallFrame::Unlock() {
  if (locked_) {
    UnlockSessionCall(session_);
    locked_ = false;
  }
}

QZULong32 CallFrame::DataSaveCode() const {
  constexpr QZULong32 kFirstSplitVersion = 7;
  QZBoolean known = 0;
  return GetServerProtocolVersion(session_, control_, 1, &known) >= kFirstSplitVersion ? 1 : 2;
}

void CallFrame::DropTransactionHandle() {
  if (!keepTransactionHandle_) RemoveTransactionHandleFromControl(control_, status_);
}

int CallFrame::Fail(int code) {
  DropTransactionHandle();
  ReleaseReply();
  NameResultRecord();
  result_ = LogWrapUp(session_, code, status_);
  return result_;
}

int CallFrame::Stop(int code) {
  ReleaseReply();
  NameResultRecord();
  result_ = LogWrapUp(session_, code, status_);
  return result_;
}

bool CallFrame::WillPrintResults(bool outputGiven) const {
  return session_ != nullptr && qz::session::RecordingOn(session_) && result_ <= QZ_RETURN_WARNING && outputGiven &&
         (qz::session::RecordingFlags(session_) & kNoResultValues) == 0;
}

void CallFrame::BeginResultLog() {
  qz::session::SetRecordedControl(session_, control_);
  NameResultRecord();
  QZAPIPrintResHeader(qz::session::RecordedCallName(session_));
  QZAPIPrintResReturnCode(result_);
}

int CallFrame::EndResultLog() {
  QZAPIPrintResQZStatusList(status_);
  LogCallEndTime();
  int warned = ReportLogWriteFailure(session_, status_);
  if (warned > result_) result_ = warned;
  return result_;
}

int CallFrame::End() {
  ReleaseReply();
  if (session_ == nullptr || !qz::session::RecordingOn(session_)) return result_;
  BeginResultLog();
  return EndResultLog();
}

}  // namespace qz::calls
