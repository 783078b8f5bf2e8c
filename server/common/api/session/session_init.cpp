/*
 * Library start-up and session initialisation.
 *
 * UNIXInitialization sets the process up once (the process-wide locks, LANG
 * and the locale); every QZInitialization then makes a session block for the
 * caller's control record, binds the encryption provider, makes the session's
 * RPC context and reads the session's settings from the environment. A start
 * that fails undoes everything it made: the control record never keeps a
 * half-made session.
 */
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "base/qz_alloc.h"
#include "base/qz_lock.h"
#include "base/qz_messages.h"
#include "crypto/crypto_settings.h"
#include "crypto/encrypt_provider.h"
#include "rpc/rpc_state.h"
#include "runtime/status_list.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/current_session.h"
#include "session/session_core.h"
#include "session/session_uses.h"

using qz::session::CloseSessionLogs;
using qz::session::DetachSessionFromThreads;
using qz::session::InitSessionCallLock;
using qz::session::ReportLogWriteFailure;
using qz::session::WriteResultRecord;

namespace {

constexpr int kRpcTransportSlots = 64;

/* Undoes a start that failed: the control record ends with no session. */
void UndoSessionStart(QZControlStruct *control, SessionControlBlock *session,
                      bool encryptionMade) {
  CloseSessionLogs(session);
  if (session->rpcState != nullptr) {
    slrpc_quit(session->rpcState);
    session->rpcState = nullptr;
    SetRPCStatePtr(nullptr);
  }
  if (encryptionMade) DYN_EndEncryption(&session->encryptionContext);
  pthread_mutex_destroy(&session->logLock);
  pthread_mutex_destroy(&session->variableLock);
  qz::TurnLockDestroy(&session->callLock);
  pthread_mutex_destroy(&session->lock);
  control->sessionId = nullptr;
  DetachSessionFromThreads(session);
  qz::session::ForgetSession(session);
  std::free(session);
}

}  // namespace

namespace {

int StartSession(QZControlStruct *control, const char *cmdLogName, const char *resLogName,
                 QZBoolean logInitTerm, SessionControlBlock *settingsFrom, QZStatusList *status);

/* The settings a side session takes from the session it acts for. */
void CopySettings(SessionControlBlock *to, SessionControlBlock *from) {
  qz::LockGuard variables(&from->variableLock);
  to->responseSize = from->responseSize;
  to->normalTimeout = from->normalTimeout;
  to->longTimeout = from->longTimeout;
  to->extraLongTimeout = from->extraLongTimeout;
  to->rpcProgram = from->rpcProgram;
  to->privateProgramSet = from->privateProgramSet;
  to->fixedPort = from->fixedPort;
  std::memcpy(to->protocolName, from->protocolName, sizeof to->protocolName);
  std::memcpy(to->redirectServers, from->redirectServers, sizeof to->redirectServers);
  std::memcpy(to->clientIPText, from->clientIPText, sizeof to->clientIPText);
  std::memcpy(to->apiSourceGuid, from->apiSourceGuid, sizeof to->apiSourceGuid);
  to->callerKeepsCacheId = from->callerKeepsCacheId;
  to->apiClientType = from->apiClientType;
  to->vuiType = from->vuiType;
  to->threadIdFlag = from->threadIdFlag;
  to->sessionSwitch1955 = from->sessionSwitch1955;
  to->requireEncryption = from->requireEncryption;
  to->refuseOldPasswordForm = from->refuseOldPasswordForm;
}

}  // namespace

/* A control record that still holds a live session (a login retried on the
 * same record, for one) has that session ended first, as QZTermination ends
 * it: its connections and records would otherwise be left with no way to
 * reach them. A note says so. */
int DoQZInitialization(QZControlStruct *control, const char *cmdLogName, const char *resLogName,
                       QZBoolean logInitTerm, QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  bool ended = false;
  if (qz::session::IsLiveSession(control->sessionId)) {
    QZStatusList own = {0, nullptr};
    QZTermination(control, &own);
    FreeQZStatusList(&own, 0);
    ended = true;
  }
  /* A session whose caller keeps the cache id outlives QZTermination; it
   * stays as its caller wanted and the record takes the new one. */
  control->sessionId = nullptr;
  int result = StartSession(control, cmdLogName, resLogName, logInitTerm, nullptr, status);
  if (ended && result < QZ_RETURN_ERROR) {
    int noted = QZAddErrorMessage(status, QZ_MESSAGE_TYPE_NOTE, QZ_MSG_SESSION_ALREADY_STARTED, nullptr);
    if (noted > result) result = noted;
  }
  return result;
}

int StartSideSession(QZControlStruct *control, SessionControlBlock *from, QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  if (control == nullptr || from == nullptr) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NAME_MISSING, nullptr);
  }
  control->sessionId = nullptr;
  return StartSession(control, nullptr, nullptr, 0, from, status);
}

namespace {

/* A new session for the control record: with `settingsFrom` its settings
 * come from that session, else from the environment. */
int StartSession(QZControlStruct *control, const char *cmdLogName, const char *resLogName,
                 QZBoolean logInitTerm, SessionControlBlock *settingsFrom, QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  FreeQZStatusList(status, 0);
  if (!__atomic_load_n(&gbLibEnvironmentSetup, __ATOMIC_ACQUIRE)) UNIXInitialization();
  /* A key file the site named but that cannot be taken would leave the
   * session on the built-in keys it meant to replace: no session starts. */
  std::string refusal;
  if (qz::crypto::GetKeyFileRefusal(&refusal)) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_KEY_FILE_REFUSED, refusal.c_str());
  }

  auto *session = static_cast<SessionControlBlock *>(qz::Calloc(1, sizeof(SessionControlBlock)));
  if (session == nullptr) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
  if (pthread_mutex_init(&session->lock, nullptr) != 0) {
    std::free(session);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
  }
  if (InitSessionCallLock(session) != 0) {
    pthread_mutex_destroy(&session->lock);
    std::free(session);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
  }
  /* The control record holds the session's handle, never its address. */
  control->sessionId = qz::session::RegisterSession(session);
  if (control->sessionId == nullptr) {
    pthread_mutex_destroy(&session->logLock);
    pthread_mutex_destroy(&session->variableLock);
    qz::TurnLockDestroy(&session->callLock);
    pthread_mutex_destroy(&session->lock);
    std::free(session);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
  }
  /* The start reads the block as any call does: under a use. */
  qz::session::HoldSessionUse(session);
  const bool timeoutsCut = setTimeouts(session);
  session->sessionSwitch1955 = 1;
  session->logInitTerm = logInitTerm ? 1 : 0;
  session->version9ListReply = 0;
  session->userNameSource = nullptr;
  session->authStringSource = nullptr;
  session->nativeAuthSource = nullptr;
  session->lengthCodeSet = -1;
  session->codec.callLink = qz::session::SessionCallLink;

  int result = QZ_RETURN_OK;
  bool encryptionMade = false;
  int rc = LoadEncryptionSharedLibrary();
  if (rc != 0) {
    result = QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
  } else {
    LoadEncryptionStaticFunctions();
    rc = DYN_InitEncryption(&session->encryptionContext);
    if (rc != 0) {
      result = QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
    } else {
      encryptionMade = true;
    }
  }
  if (result >= QZ_RETURN_ERROR) {
    UndoSessionStart(control, session, encryptionMade);
    return result;
  }

  GetSessionControlBlockPtr(control, nullptr);
  SetRPCStatePtr(nullptr);
  session->rpcState = slrpc_init_override(nullptr, kRpcTransportSlots, my_alloc, my_free, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr);
  if (session->rpcState == nullptr) {
    result = QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_RPC_CONTEXT_FAILED, "");
  } else {
    SetRPCStatePtr(session->rpcState);
  }

  if (result < QZ_RETURN_ERROR) {
    if (settingsFrom != nullptr) {
      CopySettings(session, settingsFrom);
    } else {
      result = QZDoConnect(control, cmdLogName, resLogName, status);
      if (timeoutsCut && result < QZ_RETURN_ERROR) {
        result = QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_TIMEOUT_SETTING_CUT,
                                   std::getenv("QZAPITIMEOUTS"));
      }
    }
  }

  if (result < QZ_RETURN_ERROR && qz::session::RecordingOn(session)) {
    OSGetStatsTime(&session->apiLastCallEnd);
    if (session->logInitTerm) {
      qz::session::SetRecordedControl(session, control);
      LogInitialization();
      WriteResultRecord(session, qz::session::RecordedCallName(session), result, status);
      LogCallEndTime();
      int warned = ReportLogWriteFailure(session, status);
      if (warned > result) result = warned;
    }
  }
  if (result < QZ_RETURN_ERROR && !qz::session::MarkSessionStarted(session)) {
    result = QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
  }
  if (result >= QZ_RETURN_ERROR) {
    UndoSessionStart(control, session, encryptionMade);
  } else {
    qz::session::EndSessionUse(session);
  }
  return result;
}

}  // namespace

int QZInitialization(QZControlStruct *control, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    if (control == nullptr) {
      FreeQZStatusList(status, 0);
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NAME_MISSING, nullptr);
    }
    return DoQZInitialization(control, nullptr, nullptr, 1, status);
  });
}

int QZInitializationWithLogs(QZControlStruct *control, const char *cmdLogName,
                             const char *resLogName, QZBoolean logInitTerm,
                             QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    if (control == nullptr) {
      FreeQZStatusList(status, 0);
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NAME_MISSING, nullptr);
    }
    /* The address text of the session the record held goes over into the
     * new one (which ends the earlier session, see DoQZInitialization). */
    char clientIPText[kQZClientIPTextSize] = {};
    /* Read under a use: another thread ending that session meanwhile frees
     * it only once the text is copied, or has it first and nothing is read. */
    const void *earlierId = control->sessionId;
    const SessionControlBlock *earlier =
        qz::session::IsLiveSession(earlierId) ? qz::session::BeginSessionUse(earlierId) : nullptr;
    const bool carried = earlier != nullptr;
    if (carried) {
      std::memcpy(clientIPText, earlier->clientIPText, sizeof clientIPText);
      clientIPText[kQZClientIPTextSize - 1] = '\0';
      qz::session::EndSessionUse(earlierId);
    }
    int result = DoQZInitialization(control, cmdLogName, resLogName, logInitTerm, status);
    if (result <= QZ_RETURN_WARNING && carried) {
      qz::session::SessionUse use(control);
      if (SessionControlBlock *session = use.Session()) {
        std::memcpy(session->clientIPText, clientIPText, sizeof session->clientIPText);
      }
    }
    return result;
  });
}
