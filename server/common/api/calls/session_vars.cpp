/*
 * Session variables and settings: QZSetSessionVariable/QZGetSessionVariable
 * over the table of what a session keeps, the public configuration calls
 * that forward a subset of it, QZSetLogging and QZGetTextForErrorMessage.
 * Nothing here reaches the server. Values are read and written under the
 * session's call lock, so a change never lands half-way through a request
 * header another thread is building on the same session.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_lock.h"
#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "runtime/catalog_messages.h"
#include "runtime/codeset.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/current_session.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "session/session_uses.h"

using qz::session::ReportLogWriteFailure;
using qz::session::SetSessionRequireEncryption;

namespace {

constexpr QZLong32 kMsgUnknownSessionVariable = 8948;
constexpr size_t kClientIdBytes = 128;
/* One session variable: the value type a set must bring (0: read-only),
 * the type a get gives, and whether the configuration calls take it
 * (bit 0 set, bit 1 get). */
struct SessionVariableRow {
  QZULong32 id;
  QZULong32 setType;
  QZULong32 getType;
  unsigned publicCalls;
};

constexpr unsigned kPublicSet = 1, kPublicGet = 2, kPublicBoth = 3;

constexpr SessionVariableRow kSessionVariables[] = {
    {QZ_SESS_RESPONSE_SIZE, QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, kPublicBoth},
    {QZ_SESS_TIMEOUT_NORMAL, QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, kPublicBoth},
    {QZ_SESS_TIMEOUT_LONG, QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, kPublicBoth},
    {QZ_SESS_TIMEOUT_XLONG, QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, kPublicBoth},
    {QZ_SESS_RPC_PROGRAM, QZ_DATA_TYPE_ULONG, QZ_DATA_TYPE_ULONG, kPublicBoth},
    {QZ_SESS_CONTROL_CACHE_ID, QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, kPublicBoth},
    {QZ_SESS_API_CLIENT_TYPE, QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, kPublicBoth},
    {QZ_SESS_VUI_TYPE, QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, kPublicBoth},
    {QZ_SESS_THREAD_FLAG, QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, kPublicBoth},
    {QZ_SESS_COMMAND_LOG_NAME, 0, QZ_DATA_TYPE_CHAR, kPublicGet},
    {QZ_SESS_RESULT_LOG_NAME, 0, QZ_DATA_TYPE_CHAR, kPublicGet},
    {QZ_SESS_FIRST_CONTACT_RETRY, QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, 0},
    {QZ_SESS_LAST_COUNT, QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, 0},
    {QZ_SESS_LAST_ENTRY_ID, 0, QZ_DATA_TYPE_CHAR, 0},
    {QZ_SESS_PROGRAM_GIVEN, QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, 0},
    {QZ_SESS_CALLER_POINTER, QZ_DATA_TYPE_ULONG, QZ_DATA_TYPE_PTR, 0},
    {QZ_SESS_CLIENT_ID, QZ_DATA_TYPE_CHAR, QZ_DATA_TYPE_CHAR, kPublicBoth},
    {QZ_SESS_REQUIRE_ENCRYPTION, QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, 0},
    {QZ_SESS_REFUSE_OLD_PASSWORD_FORM, QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_INTEGER, kPublicBoth},
};

const SessionVariableRow *FindVariable(QZULong32 id) {
  for (const SessionVariableRow &row : kSessionVariables) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

/* Status reset and session lookup shared by every call here: 4 without a
 * status list, 3 without a session, else 0 with `*session` set. */
int StartLocal(QZControlStruct *control, QZStatusList *status, SessionControlBlock **session) {
  *session = nullptr;
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  FreeQZStatusList(status, 0);
  *session = GetCallSessionPtr(control, status);
  return *session == nullptr ? QZ_RETURN_FATAL : QZ_RETURN_OK;
}


/* Stores an accepted value; the caller holds the session's variable lock. */
void Store(SessionControlBlock *s, QZULong32 id, const QZValueStruct &v) {
  switch (id) {
    case QZ_SESS_RESPONSE_SIZE: s->responseSize = v.u.intVal; break;
    /* The time-outs are read by every call of the session without this
     * lock (a call's time-out comes from its row and these). */
    case QZ_SESS_TIMEOUT_NORMAL: __atomic_store_n(&s->normalTimeout, static_cast<QZULong32>(v.u.intVal), __ATOMIC_RELAXED); break;
    case QZ_SESS_TIMEOUT_LONG: __atomic_store_n(&s->longTimeout, static_cast<QZULong32>(v.u.intVal), __ATOMIC_RELAXED); break;
    case QZ_SESS_TIMEOUT_XLONG: __atomic_store_n(&s->extraLongTimeout, static_cast<QZULong32>(v.u.intVal), __ATOMIC_RELAXED); break;
    case QZ_SESS_RPC_PROGRAM: s->rpcProgram = v.u.ulongVal; break;
    case QZ_SESS_CONTROL_CACHE_ID: s->callerKeepsCacheId = static_cast<QZBoolean>(v.u.intVal); break;
    case QZ_SESS_API_CLIENT_TYPE: s->apiClientType = static_cast<QZULong32>(v.u.intVal); break;
    case QZ_SESS_VUI_TYPE: s->vuiType = static_cast<QZULong32>(v.u.intVal); break;
    case QZ_SESS_THREAD_FLAG: s->threadIdFlag = static_cast<QZBoolean>(v.u.intVal); break;
    case QZ_SESS_FIRST_CONTACT_RETRY: s->sessionSwitch1955 = static_cast<QZBoolean>(v.u.intVal); break;
    case QZ_SESS_LAST_COUNT: s->lastMatchCount = static_cast<QZULong32>(v.u.intVal); break;
    case QZ_SESS_PROGRAM_GIVEN: s->privateProgramSet = v.u.intVal; break;
    case QZ_SESS_CALLER_POINTER:
      s->sessionValue1959 = 0;
      std::memcpy(&s->sessionValue1959, &v.u, sizeof(void *));
      break;
    case QZ_SESS_CLIENT_ID:
      if (v.u.charVal == nullptr) {
        s->apiSourceGuid[0] = '\0';
      } else {
        mbstrncpy(s->clientIPText, v.u.charVal, kClientIdBytes);
        s->clientIPText[kClientIdBytes] = '\0';
        mbstrncpy(s->apiSourceGuid, v.u.charVal, kClientIdBytes);
        s->apiSourceGuid[kClientIdBytes] = '\0';
      }
      break;
    case QZ_SESS_REQUIRE_ENCRYPTION: SetSessionRequireEncryption(s, v.u.intVal); break;
    case QZ_SESS_REFUSE_OLD_PASSWORD_FORM: s->refuseOldPasswordForm = v.u.intVal != 0 ? 1 : 0; break;
    default: break;
  }
}

/* Fills `v` (its type already set); false when a text copy failed. The
 * caller holds the session's variable lock. */
bool Load(const SessionControlBlock *s, QZULong32 id, QZValueStruct *v) {
  switch (id) {
    case QZ_SESS_RESPONSE_SIZE: v->u.intVal = s->responseSize; break;
    case QZ_SESS_TIMEOUT_NORMAL: v->u.intVal = static_cast<QZLong32>(s->normalTimeout); break;
    case QZ_SESS_TIMEOUT_LONG: v->u.intVal = static_cast<QZLong32>(s->longTimeout); break;
    case QZ_SESS_TIMEOUT_XLONG: v->u.intVal = static_cast<QZLong32>(s->extraLongTimeout); break;
    case QZ_SESS_RPC_PROGRAM: v->u.ulongVal = s->rpcProgram; break;
    case QZ_SESS_CONTROL_CACHE_ID: v->u.intVal = s->callerKeepsCacheId; break;
    case QZ_SESS_API_CLIENT_TYPE: v->u.intVal = static_cast<QZLong32>(s->apiClientType); break;
    case QZ_SESS_VUI_TYPE: v->u.intVal = static_cast<QZLong32>(s->vuiType); break;
    case QZ_SESS_THREAD_FLAG: v->u.intVal = s->threadIdFlag; break;
    case QZ_SESS_FIRST_CONTACT_RETRY: v->u.intVal = s->sessionSwitch1955; break;
    case QZ_SESS_LAST_COUNT: v->u.intVal = static_cast<QZLong32>(s->lastMatchCount); break;
    case QZ_SESS_PROGRAM_GIVEN: v->u.intVal = s->privateProgramSet; break;
    case QZ_SESS_CALLER_POINTER: std::memcpy(&v->u, &s->sessionValue1959, sizeof(void *)); break;
    case QZ_SESS_REQUIRE_ENCRYPTION:
      /* Kept as 0 (follow the environment), 1 (refuse) or 2 (allow); read
       * back as it is set: -1, 1 or 0. */
      v->u.intVal = s->requireEncryption == 1 ? 1 : (s->requireEncryption == 2 ? 0 : -1);
      break;
    case QZ_SESS_REFUSE_OLD_PASSWORD_FORM: v->u.intVal = s->refuseOldPasswordForm; break;
    case QZ_SESS_COMMAND_LOG_NAME:
      v->u.charVal = qz::session::CopySessionLogName(s, true);
      return v->u.charVal != nullptr || !qz::session::SessionLogOpen(s, true);
    case QZ_SESS_RESULT_LOG_NAME:
      v->u.charVal = qz::session::CopySessionLogName(s, false);
      return v->u.charVal != nullptr || !qz::session::SessionLogOpen(s, false);
    case QZ_SESS_LAST_ENTRY_ID:
      v->u.charVal = strdup(s->lastEntryId);
      return v->u.charVal != nullptr;
    case QZ_SESS_CLIENT_ID:
      v->u.charVal = strdup(s->apiSourceGuid);
      return v->u.charVal != nullptr;
    default: break;
  }
  return true;
}

/* A refused id, type or value answers 2 without a message; a missing
 * value is named in the list. */
int MissingValue(int message, QZStatusList *status) {
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, message, nullptr);
  return QZ_RETURN_ERROR;
}

int SetVariable(SessionControlBlock *session, QZULong32 id, const QZValueStruct *value,
                QZStatusList *status) {
  if (value == nullptr) return MissingValue(QZ_MSG_REQUIRED_POINTER_MISSING, status);
  const SessionVariableRow *row = FindVariable(id);
  if (row == nullptr || row->setType == 0) return QZ_RETURN_ERROR;
  if (value->dataType != row->setType) return QZ_RETURN_ERROR;
  if (id == QZ_SESS_THREAD_FLAG && value->u.intVal != 0 && value->u.intVal != 1) return QZ_RETURN_ERROR;
  /* A time-out is a positive number of seconds, as in QZAPITIMEOUTS: 0 would
   * fail every later call at once, and a negative one reach the server as
   * some 136 years. */
  if ((id == QZ_SESS_TIMEOUT_NORMAL || id == QZ_SESS_TIMEOUT_LONG || id == QZ_SESS_TIMEOUT_XLONG) &&
      value->u.intVal <= 0) {
    return QZ_RETURN_ERROR;
  }
  /* Transfers cut their chunks 500 bytes below the response size: a size
   * outside the range the environment setting accepts is refused. */
  if (id == QZ_SESS_RESPONSE_SIZE && !qz::session::ResponseSizeAccepted(value->u.intVal)) {
    return QZ_RETURN_ERROR;
  }
  qz::LockGuard guard(&session->variableLock);
  Store(session, id, *value);
  return QZ_RETURN_OK;
}

int GetVariable(SessionControlBlock *session, QZULong32 id, QZValueStruct *value,
                QZStatusList *status) {
  if (value == nullptr) return MissingValue(QZ_MSG_OUTPUT_MISSING, status);
  const SessionVariableRow *row = FindVariable(id);
  if (row == nullptr) return QZ_RETURN_ERROR;
  std::memset(value, 0, sizeof *value);
  value->dataType = row->getType;
  qz::LockGuard guard(&session->variableLock);
  if (!Load(session, id, value)) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    return QZ_RETURN_ERROR;
  }
  return QZ_RETURN_OK;
}

bool IsPublic(QZULong32 id, unsigned use) {
  const SessionVariableRow *row = FindVariable(id);
  return row != nullptr && (row->publicCalls & use) != 0;
}

/* Ends a configuration call: the result record (with the value read, when
 * one is given and the result is at most 1) or the plain wrap-up. */
int EndConfiguration(SessionControlBlock *session, QZControlStruct *control, int rc,
                     const QZValueStruct *printed, QZStatusList *status) {
  if (!qz::session::RecordingOn(session) || printed == nullptr || rc > QZ_RETURN_WARNING) {
    return LogWrapUp(session, rc, status);
  }
  qz::session::SetRecordedControl(session, control);
  QZAPIPrintResHeader(qz::session::RecordedCallName(session));
  QZAPIPrintResReturnCode(rc);
  QZAPIPrintResQZValueStruct("", printed);
  QZAPIPrintResQZStatusList(status);
  LogCallEndTime();
  int warned = ReportLogWriteFailure(session, status);
  return warned > rc ? warned : rc;
}

int RefuseId(QZULong32 id, QZStatusList *status) {
  QZAddErrorMessageId(status, QZ_MESSAGE_TYPE_ERROR, kMsgUnknownSessionVariable, id);
  return QZ_RETURN_ERROR;
}

}  // namespace

QZ_EXPORT int QZSetSessionVariable(QZControlStruct *control, QZULong32 variableId,
                                   const QZValueStruct *value, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    SessionControlBlock *session = nullptr;
    int rc = StartLocal(control, status, &session);
    if (rc != QZ_RETURN_OK) return rc;
    return SetVariable(session, variableId, value, status);
  });
}

QZ_EXPORT int QZGetSessionVariable(QZControlStruct *control, QZULong32 variableId,
                                   QZValueStruct *value, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    SessionControlBlock *session = nullptr;
    int rc = StartLocal(control, status, &session);
    if (rc != QZ_RETURN_OK) return rc;
    return GetVariable(session, variableId, value, status);
  });
}

QZ_EXPORT int QZSetSessionConfiguration(QZControlStruct *control, QZULong32 variableId,
                                        const QZValueStruct *value, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    SessionControlBlock *session = nullptr;
    int rc = StartLocal(control, status, &session);
    if (rc != QZ_RETURN_OK) return rc;
    qz::session::RecordedCallScope recorded(session);
    if (qz::session::RecordingOn(session)) {
      qz::session::SetRecordedControl(session, control);
      LogSetSessionConfiguration(variableId, value);
    }
    rc = IsPublic(variableId, kPublicSet) ? SetVariable(session, variableId, value, status)
                                          : RefuseId(variableId, status);
    return EndConfiguration(session, control, rc, nullptr, status);
  });
}

QZ_EXPORT int QZGetSessionConfiguration(QZControlStruct *control, QZULong32 variableId,
                                        QZValueStruct *value, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    SessionControlBlock *session = nullptr;
    int rc = StartLocal(control, status, &session);
    if (rc != QZ_RETURN_OK) return rc;
    qz::session::RecordedCallScope recorded(session);
    if (qz::session::RecordingOn(session)) {
      qz::session::SetRecordedControl(session, control);
      LogGetSessionConfiguration(variableId);
    }
    rc = IsPublic(variableId, kPublicGet) ? GetVariable(session, variableId, value, status)
                                          : RefuseId(variableId, status);
    return EndConfiguration(session, control, rc, value, status);
  });
}

QZ_EXPORT char *QZGetTextForErrorMessage(int messageNumber) {
  char *text = static_cast<char *>(std::calloc(1, kQZCatalogTextSize));
  if (text != nullptr) QZGetTextForMessage(messageNumber, text);
  return text;
}

QZ_EXPORT int QZSetLogging(QZControlStruct *control, int logTypeMask, int whereToWrite, FILE *file,
                           QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    SessionControlBlock *session = nullptr;
    int rc = StartLocal(control, status, &session);
    if (rc != QZ_RETURN_OK) return rc;
    qz::LockGuard guard(&session->variableLock);
    /* A running call reads these without the lock (the settings never
     * wait for a call in progress). */
    __atomic_store_n(&session->logMask, static_cast<QZULong32>(logTypeMask), __ATOMIC_RELAXED);
    __atomic_store_n(&session->logOptions, static_cast<QZULong32>(whereToWrite), __ATOMIC_RELAXED);
    __atomic_store_n(&session->logTarget, file, __ATOMIC_RELAXED);
    return QZ_RETURN_OK;
  });
}
