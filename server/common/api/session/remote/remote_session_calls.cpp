/*
 * Session-level calls: the code sets a session uses with a server and the
 * caller callbacks that supply a missing user name, a missing authentication
 * string and the native-authentication text.
 *
 * The code-set calls send nothing of their own: making the request header
 * connects the session to the server (key exchange and first contact when
 * the server is new) and settles both code sets.
 */
#include <cstring>

#include "base/qz_messages.h"
#include "qzapi_session.h"
#include "qzapi_validate.h"
#include "runtime/codeset.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_uses.h"

using qz::session::ReportLogWriteFailure;

namespace {

/* Longest code-set name handed to the caller. */
constexpr size_t kCharSetNameMax = 12;

enum class Side { Server, Client };

int GetCharSet(QZControlStruct *control, char *charSet, QZStatusList *status, Side side) {
  if (charSet != nullptr) charSet[0] = '\0';
  return qz::GuardEntry(status, [&]() -> int {
    if (status != nullptr) FreeQZStatusList(status, 0);
    SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
    if (session == nullptr) return QZ_RETURN_FATAL;
    qz::session::RecordedCallScope recorded(session);
    int rc = ValidateQZControlStruct(control, status);
    if (rc >= QZ_RETURN_ERROR) return rc;
    if (qz::session::RecordingOn(session)) {
      qz::session::SetRecordedControl(session, control);
      if (side == Side::Server) {
        LogGetServerCharSet();
      } else {
        LogGetClientCharSet();
      }
    }

    SessionCallGuard callGuard(session);
    QzControlStruct12 wire = {};
    rc = QZLoadRPCControlStruct(control, 2, kQZCallTypeMain, &wire, status);
    /* Nothing is sent: the list-queue record of this header goes out of
     * scope here and must not stay named by the session. */
    session->queueCallProgram = 0;
    session->queueControl = nullptr;
    session->queueCacheIds = nullptr;
    FreeCtrlStruct12Allocations(&wire);
    if (rc >= QZ_RETURN_ERROR) return LogWrapUp(session, rc, status);

    char name[64] = "";
    mbGetCodeSetString(side == Side::Server ? session->serverCodeSet : session->clientCodeSet, name);
    name[kCharSetNameMax] = '\0';
    if (charSet != nullptr) std::memcpy(charSet, name, std::strlen(name) + 1);

    if (qz::session::RecordingOn(session)) {
      {
        QZAPIPrintResHeader(qz::session::RecordedCallName(session));
        QZAPIPrintResReturnCode(rc);
        QZAPIPrintResChar("char-set:", name);
        if (status != nullptr) QZAPIPrintResQZStatusList(status);
      }
      LogCallEndTime();
      ReportLogWriteFailure(session, status);
    }
    return rc;
  });
}

/* Stores a callback in the control record's session. */
template <class Store>
int SetSource(QZControlStruct *control, QZStatusList *status, Store store) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status != nullptr) FreeQZStatusList(status, 0);
    SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
    if (session == nullptr) return QZ_RETURN_FATAL;
    qz::session::RecordedCallScope recorded(session);
    /* A call's header reads the sources under the call lock. */
    SessionCallGuard callGuard(session);
    store(session);
    return QZ_RETURN_OK;
  });
}

}  // namespace

int QZGetServerCharSet(QZControlStruct *control, char *charSet, QZStatusList *status) {
  qz::session::SessionUse use(control);
  return GetCharSet(control, charSet, status, Side::Server);
}

int QZGetClientCharSet(QZControlStruct *control, char *charSet, QZStatusList *status) {
  qz::session::SessionUse use(control);
  return GetCharSet(control, charSet, status, Side::Client);
}

int QZSetUserNameSource(QZControlStruct *control, QZUserNameSource source, QZStatusList *status) {
  qz::session::SessionUse use(control);
  return SetSource(control, status, [&](SessionControlBlock *s) { s->userNameSource = source; });
}

int QZSetAuthStringSource(QZControlStruct *control, QZAuthStringSource source,
                          QZStatusList *status) {
  qz::session::SessionUse use(control);
  return SetSource(control, status, [&](SessionControlBlock *s) { s->authStringSource = source; });
}

int QZSetNativeAuthenticationSource(QZControlStruct *control, QZNativeAuthSource source,
                                    QZStatusList *status) {
  qz::session::SessionUse use(control);
  return SetSource(control, status, [&](SessionControlBlock *s) { s->nativeAuthSource = source; });
}
