/*
 * The control record of a call from Java and what is written back after
 * it: session handle, cache id, operation time, last status and the
 * QZException of a failed direct native.
 */
#include "session_context.h"

#include <cstdio>
#include <cstring>
#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "handles.h"
#include "variant.h"

QZJNI_BEGIN

bool IsServerUser(jobject object) {
  JNIEnv *env = ConversionEnv();
  jclass cls = JQZServerUser::Class().classRef;
  return object == nullptr ||
         (env != nullptr && cls != nullptr && env->IsInstanceOf(object, cls) == JNI_TRUE);
}

bool RefuseIfNoContext(jobject object) {
  if (IsServerUser(object)) {
    return false;
  }
  char name[256] = "";
  JNIEnv *env = ConversionEnv();
  if (env != nullptr) {
    JavaClassName(env, object, name, sizeof name);
  }
  RecordVariantFault(kVariantNotAContext, name);
  return true;
}

bool MakeQZControlStruct(QZControlStruct *control, jobject proxy, jobject user) {
  if (control == nullptr) {
    return false;
  }
  std::memset(control, 0, sizeof *control);
  /* Another object in the context's place is read as nothing at all: not
   * even the proxy's session goes into the record. */
  if (RefuseIfNoContext(user)) {
    return false;
  }
  if (user != nullptr) {
    using U = JQZServerUser;
    control->cacheId = static_cast<QZLong32>(U::getCacheId(user));
    ReportJNIException();
    control->operationTime = static_cast<QZTimestamp>(U::getOperationTime(user));
    ReportJNIException();
    U::GetText(user, U::kUser, control->user, sizeof control->user);
    U::GetText(user, U::kPassword, control->password, sizeof control->password);
    U::GetText(user, U::kAuthentication, control->authString, sizeof control->authString);
    QZLocalizationInfo &locale = control->localeInfo;
    U::GetText(user, U::kLocale, locale.locale, sizeof locale.locale);
    std::snprintf(locale.charSet, sizeof locale.charSet, "%s", "UTF-8");
    U::GetText(user, U::kServer, control->server, sizeof control->server);
    U::GetText(user, U::kTimeZone, locale.timeZone, sizeof locale.timeZone);
    U::GetText(user, U::kCustomDateFormat, locale.customDateFormat, sizeof locale.customDateFormat);
    U::GetText(user, U::kCustomTimeFormat, locale.customTimeFormat, sizeof locale.customTimeFormat);
    ReportJNIException();
  }
  control->sessionId = proxy != nullptr ? SessionOfHandle(JProxy::GetSessionID(proxy)) : nullptr;
  ReportJNIException();
  return true;
}

int32_t SessionHandleOf(const QZControlStruct *control) {
  return control == nullptr ? 0 : SessionHandles().Register(control->sessionId);
}

/* Java may hand the handle back widened either way: its low 32 bits name
 * the session. */
void *SessionOfHandle(jlong handle) {
  int32_t low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(handle)));
  return low == 0 ? nullptr : SessionHandles().Lookup(low);
}

namespace {

/* What the bridge knows of one session's log: the file it holds (null for
 * none), the bridge's calls on the session in progress by the generation
 * they began in, and the files taken out of the session while calls of an
 * earlier generation may still write into them. */
struct SessionLog {
  FILE *file = nullptr;
  uint64_t generation = 0;
  std::map<uint64_t, int> calls;
  std::vector<std::pair<uint64_t, FILE *>> closing;
  bool Unused() const { return file == nullptr && calls.empty() && closing.empty(); }
};

struct SessionLogs {
  std::mutex lock;
  std::unordered_map<void *, SessionLog> sessions;
};
SessionLogs &Logs() {
  static SessionLogs *logs = new SessionLogs;
  return *logs;
}

/* Takes out of `log` the files that no call in progress may still write
 * into (none began in their generation or before). */
std::vector<FILE *> Closable(SessionLog &log) {
  std::vector<FILE *> out;
  uint64_t oldest = log.calls.empty() ? UINT64_MAX : log.calls.begin()->first;
  for (auto it = log.closing.begin(); it != log.closing.end();) {
    if (it->first < oldest) {
      out.push_back(it->second);
      it = log.closing.erase(it);
    } else {
      ++it;
    }
  }
  return out;
}

void CloseAll(const std::vector<FILE *> &files) {
  for (FILE *file : files) {
    std::fclose(file);
  }
}

}  // namespace

void SessionCallHold::Begin(void *session) {
  if (session == nullptr || m_session != nullptr) {
    return;
  }
  SessionLogs &logs = Logs();
  std::lock_guard<std::mutex> hold(logs.lock);
  SessionLog &log = logs.sessions[session];
  m_generation = log.generation;
  ++log.calls[m_generation];
  m_session = session;
}

SessionCallHold::~SessionCallHold() {
  if (m_session == nullptr) {
    return;
  }
  std::vector<FILE *> files;
  {
    SessionLogs &logs = Logs();
    std::lock_guard<std::mutex> hold(logs.lock);
    auto it = logs.sessions.find(m_session);
    if (it == logs.sessions.end()) {
      return;
    }
    SessionLog &log = it->second;
    auto calls = log.calls.find(m_generation);
    if (calls != log.calls.end() && --calls->second == 0) {
      log.calls.erase(calls);
    }
    files = Closable(log);
    if (log.Unused()) {
      logs.sessions.erase(it);
    }
  }
  /* The last call that could write into a file taken out of the session
   * closes it. */
  CloseAll(files);
}

int SetSessionLog(QZControlStruct *control, int logTypeMask, int whereToWrite, FILE *&file, QZStatusList *status) {
  SessionLogs &logs = Logs();
  std::lock_guard<std::mutex> hold(logs.lock);
  /* A file whose handle another thread closed since it was opened is no
   * file any more (its stream may be gone). */
  if (file != nullptr && FileHandles().Find(file) == 0) {
    file = nullptr;
  }
  int rc = QZSetLogging(control, logTypeMask, whereToWrite, file, status);
  void *session = control != nullptr ? control->sessionId : nullptr;
  if (rc <= QZ_RETURN_WARNING && session != nullptr) {
    if (file != nullptr) {
      logs.sessions[session].file = file;
    } else {
      auto it = logs.sessions.find(session);
      if (it != logs.sessions.end()) {
        it->second.file = nullptr;
        if (it->second.Unused()) {
          logs.sessions.erase(it);
        }
      }
    }
  }
  return rc;
}

size_t SessionLogNotes() {
  SessionLogs &logs = Logs();
  std::lock_guard<std::mutex> hold(logs.lock);
  return logs.sessions.size();
}

bool ReleaseBridgeFile(FILE *file) {
  if (file == nullptr) {
    return false;
  }
  SessionLogs &logs = Logs();
  std::lock_guard<std::mutex> hold(logs.lock);
  if (!FileHandles().Remove(file)) {
    return false;
  }
  bool closeNow = true;
  for (auto it = logs.sessions.begin(); it != logs.sessions.end();) {
    SessionLog &log = it->second;
    if (log.file != file) {
      ++it;
      continue;
    }
    /* Out of the session first (under the session's own lock), so no call
     * that begins from now on writes into it. */
    QZControlStruct control;
    std::memset(&control, 0, sizeof control);
    control.sessionId = it->first;
    QZStatusList status = {0, nullptr};
    QZSetLogging(&control, 0, 0, nullptr, &status);
    FreeQZStatusList(&status, QZ_FALSE);
    log.file = nullptr;
    /* Calls already running may hold the stream: the last of them closes
     * it. */
    if (!log.calls.empty()) {
      log.closing.emplace_back(log.generation, file);
      ++log.generation;
      closeNow = false;
    }
    if (log.Unused()) {
      it = logs.sessions.erase(it);
    } else {
      ++it;
    }
  }
  return closeNow;
}

void ForgetSession(void *session) {
  if (session == nullptr) {
    return;
  }
  {
    SessionLogs &logs = Logs();
    std::lock_guard<std::mutex> hold(logs.lock);
    auto it = logs.sessions.find(session);
    if (it != logs.sessions.end()) {
      /* The file stays the bridge's: Java closes it by its handle. */
      it->second.file = nullptr;
      if (it->second.Unused()) {
        logs.sessions.erase(it);
      }
    }
  }
  SessionHandles().Remove(session);
}

ProxySessionLock::ProxySessionLock(jobject proxy) {
  JNIEnv *env = proxy != nullptr ? GetJNIEnv() : nullptr;
  if (env != nullptr && env->MonitorEnter(proxy) == JNI_OK) {
    m_env = env;
    m_proxy = proxy;
  } else if (env != nullptr) {
    ReportJNIException();
  }
}

ProxySessionLock::~ProxySessionLock() {
  /* MonitorExit may run with an exception pending (one about to be
   * thrown to the caller). */
  if (m_env != nullptr) {
    m_env->MonitorExit(m_proxy);
  }
}

void UpdateSessionInfo(jobject proxy, const QZControlStruct *control) {
  JProxy::SetSessionID(proxy, static_cast<jlong>(SessionHandleOf(control)));
}

void UpdateContextInfo(jobject user, const QZControlStruct *control) {
  ReportJNIException();
  if (user == nullptr || control == nullptr || !IsServerUser(user)) {
    return;
  }
  JQZServerUser::setCacheId(user, static_cast<jlong>(control->cacheId));
  JQZServerUser::setOperationTime(user, static_cast<jlong>(control->operationTime));
}

namespace {

/* Throws the exception `make` gives in the calling thread; false (nothing
 * thrown, the failure traced) when none could be made. */
template <class Make>
bool Throw(const char *className, const char *where, Make &&make) {
  JNIEnv *env = GetJNIEnv();
  jobject exception = env == nullptr ? nullptr : make();
  if (exception == nullptr) {
    TRACE(className, where, "the exception could not be made");
    return false;
  }
  bool thrown = env->Throw(static_cast<jthrowable>(exception)) == 0;
  env->DeleteLocalRef(exception);
  return thrown;
}

}  // namespace

bool ThrowJavaException(jobject user, const QZStatusList *status) {
  return Throw("com/vexo/qzsys/api/QZException", "ThrowJavaException",
               [&] { return JQZException::NewObject(user, status); });
}

namespace {

void SetLastStatus(jobject user, const QZStatusList *status) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || user == nullptr || !IsServerUser(user)) {
    return;
  }
  jobject list = JStatusInfo::NewObjects(user, status);
  if (!env->ExceptionCheck() && list != nullptr) {
    JQZServerUser::setLastStatus(user, list);
  }
  ReportJNIException();
  if (list != nullptr) {
    env->DeleteLocalRef(list);
  }
}

bool Failed(int returnCode) { return returnCode == QZ_RETURN_ERROR || returnCode == QZ_RETURN_FATAL; }

}  // namespace

bool UpdateLastStatus(jobject user, const QZStatusList *status, int returnCode) {
  SetLastStatus(user, status);
  return Failed(returnCode) && ThrowJavaException(user, status);
}

bool VerifyBulkStatus(jobject user, const QZStatusList *status, const QZBulkEntryReturnList *results,
                      int returnCode) {
  SetLastStatus(user, status);
  if (!Failed(returnCode)) {
    return false;
  }
  return Throw("com/vexo/qzsys/api/QZBulkException", "VerifyBulkStatus",
               [&] { return JQZBulkException::NewObject(user, status, results); });
}

QZJNI_END
