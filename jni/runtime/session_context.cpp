/*
 * The control record of a call from Java and what is written back after
 * it: session handle, cache id, operation time, last status and the
 * QZException of a failed direct native.
 */
#include "session_context.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>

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

struct SessionLogs {
  std::mutex lock;
  std::unordered_map<void *, FILE *> files;
};
SessionLogs &Logs() {
  static SessionLogs *logs = new SessionLogs;
  return *logs;
}

}  // namespace

void RecordSessionLog(void *session, FILE *file) {
  if (session == nullptr) {
    return;
  }
  SessionLogs &logs = Logs();
  std::lock_guard<std::mutex> hold(logs.lock);
  if (file != nullptr) {
    logs.files[session] = file;
  } else {
    logs.files.erase(session);
  }
}

void DetachSessionLog(FILE *file) {
  if (file == nullptr) {
    return;
  }
  SessionLogs &logs = Logs();
  std::lock_guard<std::mutex> hold(logs.lock);
  for (auto it = logs.files.begin(); it != logs.files.end();) {
    if (it->second != file) {
      ++it;
      continue;
    }
    QZControlStruct control;
    std::memset(&control, 0, sizeof control);
    control.sessionId = it->first;
    QZStatusList status = {0, nullptr};
    QZSetLogging(&control, 0, 0, nullptr, &status);
    FreeQZStatusList(&status, QZ_FALSE);
    it = logs.files.erase(it);
  }
}

void ForgetSession(void *session) {
  if (session != nullptr) {
    RecordSessionLog(session, nullptr);
    SessionHandles().Remove(session);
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
