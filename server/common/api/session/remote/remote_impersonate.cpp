/*
 * Impersonation: QZSetImpersonatedUser ends the control record's current
 * impersonation (telling the server when it has answered under it) and
 * starts a new one. Nothing is sent when an impersonation starts: the
 * request header carries the impersonated user from the next call on.
 * The impersonation records are the session's and are read by every
 * header and reply: they are looked up, changed, made and freed here under
 * the session's call lock, so another thread's call runs wholly with the
 * impersonation or wholly without it.
 */
#include <cstring>

#include "base/qz_messages.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/remote/remote_call.h"
#include "session/remote/remote_contact.h"
#include "session/session_core.h"
#include "session/session_uses.h"

using qz::session::InstallRemoteDisconnect;
using qz::session::SendReleaseCurrentUser;

namespace {

/* The release of an impersonation goes to the admin queue's program, waits
 * one second and reports a time-out in the normal class (not looked at). */
constexpr QZULong32 kReleaseServerCode = 390600;
constexpr QZULong32 kReleaseTimeout = 1;
constexpr int kReleaseTimeoutMessage = 92;

/* Longest user name kept in an impersonation record. */
constexpr size_t kUserMax = QZ_MAX_ACCESS_NAME_SIZE;

void CopyCut(char *field, const char *text) {
  size_t n = strnlen(text, kUserMax);
  std::memcpy(field, text, n);
  field[n] = '\0';
}

/* Ends the impersonation of `record`: release call when the server has
 * answered under it, the control record's and connections' cache ids back
 * to what they were, the record freed. False when the release call failed. */
bool EndImpersonation(QZControlStruct *control, ImpersonatedUserStruct *record) {
  bool released = true;
  if (record->impersonationCacheId != 0) {
    QZStatusList own = {0, nullptr};
    QzReleaseCurrentUser12In request = {};
    QZLoadRPCControlStruct(control, kReleaseServerCode, kQZCallTypeMain, &request.control, &own);
    FreeQZStatusList(&own, 0);
    std::strncpy(request.userName, record->impersonatedUser, sizeof request.userName - 1);
    request.cacheId = record->impersonationCacheId;
    released = SendReleaseCurrentUser(control, &request, kReleaseServerCode, kReleaseTimeout,
                                      kReleaseTimeoutMessage) != 0;
    FreeCtrlStruct12Allocations(&request.control);
  }
  control->cacheId = record->savedCacheId;
  for (QZULong32 code = 0; code < static_cast<QZULong32>(kQZServerCodeCount); ++code) {
    QZStatusList own = {0, nullptr};
    ConnectionStruct *connection = GetConnectionStructForControlStruct(control, code, &own);
    FreeQZStatusList(&own, 0);
    if (connection != nullptr) connection->cacheId = record->savedCacheId;
  }
  DeleteImpersonatedUserStruct(control, record);
  return released;
}

}  // namespace

int QZSetImpersonatedUser(QZControlStruct *control, const char *impersonatedUser,
                          QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    FreeQZStatusList(status, 0);
    SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
    if (session == nullptr) return QZ_RETURN_FATAL;
    int rc = ValidateQZControlStruct(control, status);
    if (rc >= QZ_RETURN_ERROR) return rc;
    /* Records made here are freed at session end by the remote half, even
     * in a session that never reached a server. */
    InstallRemoteDisconnect();
    SessionCallGuard callGuard(session);

    QZStatusList own = {0, nullptr};
    ImpersonatedUserStruct *record = GetImpersonatedUserForServer(control, &own);
    FreeQZStatusList(&own, 0);
    if (record != nullptr && record->impersonatedUser[0] != '\0') {
      bool released = EndImpersonation(control, record);
      record = nullptr;
      if (!released) return QZ_RETURN_ERROR;
    }
    if (impersonatedUser == nullptr || impersonatedUser[0] == '\0') return QZ_RETURN_OK;

    QZBoolean found = 0;
    if (GetServerProtocolVersion(session, control, kQZCallTypeMain, &found) < kQZImpersonationVersion) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NEWER_SERVER_NEEDED, "");
    }
    if (record == nullptr) record = CreateImpersonatedUserForServer(control, &own);
    FreeQZStatusList(&own, 0);
    if (record == nullptr) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
    }
    CopyCut(record->user, control->user);
    CopyCut(record->impersonatedUser, impersonatedUser);
    record->impersonationCacheId = 0;
    record->savedCacheId = control->cacheId;
    return QZ_RETURN_OK;
  });
}
