/*
 * The steps that the local codecs (texts to structures and back, alert
 * messages) share: they follow the outline of an API call - status list,
 * session, recording - but make no exchange, so they need none of the remote
 * frame. Internal to the calls.
 */
#ifndef QZ_CALLS_CODEC_LOCAL_H
#define QZ_CALLS_CODEC_LOCAL_H

#include "qzapi_status.h"
#include "qzapi_types.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_records.h"

namespace qzcodec {

/* Recording flag that keeps a call's result values out of the result log. */
constexpr QZULong32 kLogNoResultValues = 0x20;


/* The common start: resets the status list (without releasing what it
 * held: that is the caller's) and finds the session, which becomes the
 * thread's current one. Null with *code set when the call ends here:
 * 4 without a status list, 3 without a session. */
inline SessionControlBlock *Begin(QZControlStruct *control, QZStatusList *status, int *code) {
  if (status == nullptr) {
    *code = QZ_RETURN_BAD_STATUS;
    return nullptr;
  }
  FreeQZStatusList(status, 0);
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) *code = QZ_RETURN_FATAL;
  return session;
}

inline bool Recording(SessionControlBlock *session) { return qz::session::RecordingOn(session); }

/* Before the command-log writer: the record the long headers print. */
inline void NoteCall(SessionControlBlock *session, QZControlStruct *control) {
  qz::session::SetRecordedControl(session, control);
}

/* The result record of a recorded call: header, return code, the results
 * (when the code is at most 1 and the values are not kept out), the status
 * list and the timing lines. Returns `code`. */
template <class PrintResults>
int WrapUp(SessionControlBlock *session, QZControlStruct *control, int code, QZStatusList *status,
           PrintResults printResults) {
  if (!Recording(session)) return code;
  qz::session::SetRecordedControl(session, control);
  QZAPIPrintResHeader(qz::session::RecordedCallName(session));
  QZAPIPrintResReturnCode(code);
  if (code <= QZ_RETURN_WARNING && (qz::session::RecordingFlags(session) & kLogNoResultValues) == 0) printResults();
  QZAPIPrintResQZStatusList(status);
  LogCallEndTime();
  qz::session::ReportLogWriteFailure(session, status);
  return code;
}

/* The result record of a call that ends without results. */
inline int WrapUp(SessionControlBlock *session, QZControlStruct *control, int code,
                  QZStatusList *status) {
  return WrapUp(session, control, code, status, [] {});
}

}  // namespace qzcodec

#endif
