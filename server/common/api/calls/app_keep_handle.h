/*
 * Calls whose outcome must leave a client-managed transaction open: the
 * application-state, role, cache-event and workflow-debugger calls. The
 * frame drops the control record's transaction handle after a failed
 * exchange or an error reply; KeepTransactionHandle notes the handle when
 * the call starts and puts it back when the call ends.
 */
#ifndef QZ_CALLS_APP_KEEP_HANDLE_H
#define QZ_CALLS_APP_KEEP_HANDLE_H

#include <cstring>

#include "calls/call_frame.h"
#include "qzapi_types.h"
#include "session/session_core.h"
#include "session/session_records.h"

namespace qz::calls {

class KeepTransactionHandle {
 public:
  /* After CallFrame::Start succeeded (the session is known). */
  explicit KeepTransactionHandle(const CallFrame &frame)
      : session_(frame.Session()), control_(frame.Control()) {
    const ServerIdStruct *id = Server();
    if (id != nullptr) std::memcpy(saved_, id->transactionHandle, sizeof saved_);
  }
  ~KeepTransactionHandle() {
    ServerIdStruct *id = Server();
    if (id != nullptr && saved_[0] != '\0' && id->transactionHandle[0] == '\0') {
      std::memcpy(id->transactionHandle, saved_, sizeof saved_);
    }
  }
  KeepTransactionHandle(const KeepTransactionHandle &) = delete;
  KeepTransactionHandle &operator=(const KeepTransactionHandle &) = delete;

 private:
  ServerIdStruct *Server() const {
    return session_ != nullptr && control_ != nullptr ? GetServerIdStruct(session_, control_->server)
                                                      : nullptr;
  }
  SessionControlBlock *session_;
  QZControlStruct *control_;
  char saved_[kQZTransactionHandleSize] = {};
};

}  // namespace qz::calls

#endif
