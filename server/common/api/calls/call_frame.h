/*
 * The frame of every remote API call, written once. A call's own code
 * gives its validation, its request and what it takes from the reply; the
 * frame gives the order of the steps and everything around them: the status
 * list and session, recording, the request header, the session's call lock
 * (held from the header until the reply has been taken), the remote call
 * with the procedure, time-out, time-out message and server code of the
 * call's row, the reply's header and status, the transaction handle after
 * a failure, the release of what the reply still holds, and the result log.
 *
 *   CallFrame f(CallId::QZGetEntry, control, status);
 *   if (!f.Start()) return f.Result();               // 4, or 3 without session
 *   if (!f.Check(ValidateQZControlAndName(...))) return f.Result();
 *   if (f.Recording()) LogGetEntry(...);
 *   QzGetEntry12In request = {};
 *   if (!f.LoadHeader(&request.control)) return f.Result();
 *   ...fill the request...
 *   auto *reply = f.Call<QzGetEntry12Out>(&request);
 *   if (reply == nullptr) return f.End();          // 2, handle dropped
 *   ...take the results (the members taken are nulled in the reply)...
 *   f.Finish(reply->control, &reply->status);
 *   return f.End(output != nullptr, [&] { QZAPIPrintRes...(...); });
 */
#ifndef QZ_CALLS_CALL_FRAME_H
#define QZ_CALLS_CALL_FRAME_H

#include "calls/call_table.h"
#include "qzapi_types.h"
#include "wire/wire_header.h"

struct SessionControlBlock;

namespace qz::calls {

class CallFrame {
 public:
  CallFrame(CallId id, QZControlStruct *control, QZStatusList *status);
  /* The frame of the row a call without a row of its own runs in; the
   * result record names the borrowing call. */
  CallFrame(BorrowerId id, QZControlStruct *control, QZStatusList *status);
  ~CallFrame();
  CallFrame(const CallFrame &) = delete;
  CallFrame &operator=(const CallFrame &) = delete;

  /* Releases what the status list holds and finds the session (the
   * thread's current session from now on). False: the call ends with
   * Result(), 4 without a status list, 3 without a session. */
  bool Start();
  /* A validator's result: false (the call ends with it) when above 1. */
  bool Check(int validation);
  /* Ends the call early with `code`, before anything was recorded. */
  int Return(int code);
  /* True when the session records calls; the recorded control record is
   * then this call's, ready for the command-log writer. */
  bool Recording();
  /* Takes the call lock before the header, for a call that reads the
   * session's records first; LoadHeader keeps it. */
  void HoldCallLock();
  /* Takes the call lock and builds the request header. False: the call
   * ended (result log written when recording) with Result(). */
  bool LoadHeader(QzControlStruct12 *header);

  /* The remote call with the row's stub, time-out, message and server
   * code. The reply record on success; null when the call failed (the
   * transaction handle is dropped and the result is 2). */
  template <class Reply, class Request>
  Reply *Call(Request *request) {
    return static_cast<Reply *>(CallRaw(&request->control, request));
  }
  /* `header` is the request's own header, or the one built for a request
   * that carries none. */
  void *CallRaw(QzControlStruct12 *header, void *request);
  /* The call releases the last reply itself (a reply that came in a
   * record other than the one of the row's stub); the frame forgets it. */
  void ForgetReply() { reply_ = nullptr; }

  /* After the results are taken: the reply's cache id and operation time
   * into the control record, its status list merged into the caller's, the
   * cache id saved; the result is the list's highest type, and above 1 the
   * transaction handle is dropped. */
  void Finish(const QzControlStruct12 &replyHeader, QzStatusList6 *replyStatus);
  /* The reply's cache id and operation time only (calls that take the
   * status themselves). */
  void TakeReplyHeader(const QzControlStruct12 &replyHeader);

  /* Releases what the reply still holds, lets the call lock go and writes
   * the result log: header, return code, the results (when the result is
   * at most 1, `outputGiven` and recording flag 0x20 is clear) and the
   * status list. Returns the result. */
  template <class Printer>
  int End(bool outputGiven, Printer printResults) {
    ReleaseReply();
    if (WillPrintResults(outputGiven)) {
      BeginResultLog();
      printResults();
      return EndResultLog();
    }
    return End();
  }
  int End();

  /* Drops the transaction handle and ends with `code` through the result
   * log of a failed call (header, return code, status list). */
  int Fail(int code);
  /* Ends with `code` through that result log, keeping the handle (a call
   * refused on the client after its header was built). */
  int Stop(int code);

  /* The call keeps the open client-managed transaction whatever happens
   * (calls that never end one, such as the definition calls); by default a
   * failed call drops it. */
  void KeepTransactionHandle() { keepTransactionHandle_ = true; }

  /* Finish saves the reply's cache id under `code` instead of the row's
   * server code (calls that reach one server code and keep the cache id of
   * another). */
  void SaveCacheIdUnder(QZULong32 code) { saveCode_ = static_cast<int>(code); }
  /* The code the data calls save their cache id under: 1 on servers of
   * protocol 7 and later, else 2 (the code of the exchange). */
  QZULong32 DataSaveCode() const;

  int Result() const { return result_; }
  void SetResult(int result) { result_ = result; }
  SessionControlBlock *Session() const { return session_; }
  QZStatusList *Status() const { return status_; }
  QZControlStruct *Control() const { return control_; }
  const CallRow &Row() const { return row_; }

 private:
  void ReleaseReply();
  void Unlock();
  void NameResultRecord();
  void DropTransactionHandle();
  bool WillPrintResults(bool outputGiven) const;
  void BeginResultLog();
  int EndResultLog();

  const CallRow &row_;
  const char *resultName_; /* the call the result record names */
  QZControlStruct *control_;
  QZStatusList *status_;
  SessionControlBlock *session_ = nullptr;
  int result_ = 0;
  bool locked_ = false;
  /* The session's use taken at the start (session_uses.h), held to the
   * end of the call. */
  const void *used_ = nullptr;
  bool recorded_ = false; /* a command-log record was written */
  bool recordHeld_ = false; /* the thread's record of the call is held */
  bool keepTransactionHandle_ = false;
  int saveCode_ = -1; /* -1: the row's server code */
  void *reply_ = nullptr;
  QzStubFn stub_ = nullptr;
};

}  // namespace qz::calls

#endif
