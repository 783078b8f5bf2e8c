/*
 * The session context of a call from Java: the control record built from a
 * Proxy (the session) and a QZServerUser (user, locale settings, cache id,
 * operation time), what is written back after the call, the status list
 * turned into the user's last status, and the QZException thrown to the
 * Java caller of a direct native for return codes 2 and 3.
 *
 * A session travels to Java as the bridge's handle of it (SessionHandles,
 * a small positive number), never as an address; Proxy.m_sessionId holds
 * that handle.
 *
 * A call from Java runs:
 *   QZControlStruct control;
 *   MakeQZControlStruct(&control, proxy, user);
 *   int rc = QZSomeCall(&control, ..., &status);
 *   UpdateContextInfo(user, &control);
 *   UpdateLastStatus(user, &status, rc);   (direct natives: may throw)
 *   FreeQZStatusList(&status, QZ_FALSE);
 * and returns to Java without another JNI call once an exception is thrown.
 */
#ifndef QZ_JNI_RUNTIME_SESSION_CONTEXT_H
#define QZ_JNI_RUNTIME_SESSION_CONTEXT_H

#include <cstdint>
#include <cstdio>

#include "jni_env.h"
#include "qzapi.h"
#include "session_peers.h"

QZJNI_BEGIN

/* Zeroes the record, then fills it from the user (when given: cache id,
 * operation time, user, password, authentication, locale, character set
 * "UTF-8", server, time zone, date and time formats; texts cut to their
 * room, a null String leaves the member empty) and the session from the
 * proxy (when given; else none). A user that is no QZServerUser is not
 * read: the record stays all zero (no session either), the thread's
 * conversion fault says so (kVariantNotAContext) and the result is
 * false. */
bool MakeQZControlStruct(QZControlStruct *control, jobject proxy, jobject user);
/* Whether the object is a QZServerUser (or null). */
bool IsServerUser(jobject object);
/* False for null or a QZServerUser; else records the fault of a wrong
 * context (its class as the text) and returns true. */
bool RefuseIfNoContext(jobject object);

/* The handle of the record's session (registering a new session; 0 for
 * none) and the session a handle names (null for an unknown handle). */
int32_t SessionHandleOf(const QZControlStruct *control);
void *SessionOfHandle(jlong handle);
/* Forgets the handle of a session the client library has ended. */
void ForgetSession(void *session);

/* Holds the proxy's monitor while the session it names is started or
 * ended: a start reads that session, ends it and writes the new one as one
 * step, so threads that start or end one shared proxy's session take
 * turns and no session is left that no proxy names. Nothing for a null
 * proxy. */
class ProxySessionLock {
 public:
  explicit ProxySessionLock(jobject proxy);
  ~ProxySessionLock();
  ProxySessionLock(const ProxySessionLock &) = delete;
  ProxySessionLock &operator=(const ProxySessionLock &) = delete;

 private:
  JNIEnv *m_env = nullptr;
  jobject m_proxy = nullptr;
};

/* The log file a session holds (set by QZSetLogging through the bridge).
 * The client library writes into it during the session's calls without
 * waiting for a change, so a call that has begun may hold the stream until
 * it ends.
 *
 * SetSessionLog is QZSetLogging that notes the file as the session's log
 * (none for a null file) when it succeeds; a file whose handle was closed
 * since it was opened becomes null first. ReleaseBridgeFile, run when the
 * bridge closes one of its files, forgets its handle and takes it out of
 * the session that holds it (QZSetLogging with no file, under the
 * session's own lock); true when the caller closes the file now, false
 * when it is no file of the bridge or when the session's calls in
 * progress may still write into it: then the last of them closes it.
 * ForgetSession drops the note (the file stays open under its handle). */
int SetSessionLog(QZControlStruct *control, int logTypeMask, int whereToWrite, FILE *&file, QZStatusList *status);
bool ReleaseBridgeFile(FILE *file);
/* The sessions with a note kept (a log file, calls under way or files to
 * close): none once every call has ended and no session holds a file. */
size_t SessionLogNotes();

/* One call of the bridge on a session, from Begin until it goes: a log
 * file taken out of the session meanwhile is closed only when no call
 * that began before is left. Every native that makes a client call with
 * a session holds one over the call. */
class SessionCallHold {
 public:
  SessionCallHold() = default;
  explicit SessionCallHold(void *session) { Begin(session); }
  ~SessionCallHold();
  SessionCallHold(const SessionCallHold &) = delete;
  SessionCallHold &operator=(const SessionCallHold &) = delete;
  /* Counts the call on `session` (nothing for null or a second time). */
  void Begin(void *session);

 private:
  void *m_session = nullptr;
  uint64_t m_generation = 0;
};

/* Proxy.setSessionId of the record's session handle (widened with its
 * sign). */
void UpdateSessionInfo(jobject proxy, const QZControlStruct *control);
/* The value a session native returns: the handle widened without sign. */
inline jlong SessionResult(int32_t handle) { return static_cast<jlong>(static_cast<uint32_t>(handle)); }

/* Writes the record's cache id (widened with its sign) and a new Timestamp
 * of its operation time into the user. Nothing for a null user or one that
 * is no QZServerUser. */
void UpdateContextInfo(jobject user, const QZControlStruct *control);

/* Sets the user's last status to the StatusInfo list of `status` (when
 * that raised no exception and a user is given); for return code 2 or 3
 * then throws QZException (ThrowJavaException). True when it threw. */
bool UpdateLastStatus(jobject user, const QZStatusList *status, int returnCode);
inline bool VerifyStatus(jobject user, const QZStatusList *status, int returnCode) {
  return UpdateLastStatus(user, status, returnCode);
}
/* Throws a QZException carrying the StatusInfo list of `status` in the
 * calling thread; false (nothing thrown, the failure traced) when the
 * exception could not be made. */
bool ThrowJavaException(jobject user, const QZStatusList *status);
/* As UpdateLastStatus, throwing a QZBulkException of the status list and
 * the bulk results for return code 2 or 3. */
bool VerifyBulkStatus(jobject user, const QZStatusList *status, const QZBulkEntryReturnList *results,
                      int returnCode);

/* The server's version text into *text (allocated; null when unknown):
 * the user's cached m_versionString, else asked of the server (item 4 of
 * QZGetServerInfo) and cached in the user. */
void getVersionString(QZControlStruct *control, jobject user, char **text);
/* Whether `version` is at least `threshold`, comparing the dotted numbers
 * as numbers ("10.0" is above "4.5"); a text that starts with no number
 * is below everything. */
bool VersionAtLeast(const char *version, const char *threshold);
/* The threshold of a kind ("4.5" for fields, ...). */
const char *GetMultipleThreshold(GetMultipleKind kind);
/* Algorithm of the seven checks: the version decides, 1 or 0 is stored in
 * the user's field of the kind; false without a version (nothing stored). */
bool IsGetMultipleSupported(QZControlStruct *control, jobject user, GetMultipleKind kind);
/* What the callers use: the user's cached answer, checked only while it
 * holds -1 (not yet known). */
bool GetMultipleSupported(QZControlStruct *control, jobject user, GetMultipleKind kind);

inline bool IsGetMultipleFieldSupported(QZControlStruct *c, jobject u) { return IsGetMultipleSupported(c, u, kGetMultipleField); }
inline bool IsGetMultipleActiveLinksSupported(QZControlStruct *c, jobject u) { return IsGetMultipleSupported(c, u, kGetMultipleActlink); }
inline bool IsGetMultipleEscalationsSupported(QZControlStruct *c, jobject u) { return IsGetMultipleSupported(c, u, kGetMultipleEscalations); }
inline bool IsGetMultipleFiltersSupported(QZControlStruct *c, jobject u) { return IsGetMultipleSupported(c, u, kGetMultipleFilters); }
inline bool IsGetMultipleContainersSupported(QZControlStruct *c, jobject u) { return IsGetMultipleSupported(c, u, kGetMultipleContainers); }
inline bool IsGetMultipleCharMenusSupported(QZControlStruct *c, jobject u) { return IsGetMultipleSupported(c, u, kGetMultipleCharMenus); }
inline bool IsGetMultipleVuisSupported(QZControlStruct *c, jobject u) { return IsGetMultipleSupported(c, u, kGetMultipleVuis); }

QZJNI_END

#endif
