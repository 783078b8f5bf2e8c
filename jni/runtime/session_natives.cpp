/*
 * The natives with which a Java Proxy starts and ends a client session.
 * Both return the session's handle as a Java long holding its 32 bits
 * without sign widening (0 when there is no session). A failure (return
 * code 2 or 3) reaches Java as a QZException carrying the status list, as
 * from every other direct native; with a QZServerUser, ending a session
 * also sets the user's last status.
 */
#include "session_context.h"

extern "C" {

__attribute__((visibility("default"))) jlong JNICALL Java_com_vexo_qzsys_api_Proxy_QZInitialization(JNIEnv *,
                                                                                                   jobject proxy) try {
  using namespace qzjni;
  ProxySessionLock turn(proxy);
  QZControlStruct control;
  MakeQZControlStruct(&control, proxy, nullptr);
  /* A session the proxy still names is ended by the new start: its handle
   * goes with it. */
  void *earlier = control.sessionId;
  SessionCallHold call(earlier);
  QZStatusList status = {0, nullptr};
  int rc = QZInitialization(&control, &status);
  if (earlier != nullptr && control.sessionId != earlier) ForgetSession(earlier);
  UpdateSessionInfo(proxy, &control);
  int32_t handle = SessionHandleOf(&control);
  ReportJNIException();
  UpdateLastStatus(nullptr, &status, rc);
  FreeQZStatusList(&status, QZ_FALSE);
  return SessionResult(handle);
} catch (...) {
  /* Nothing may unwind into the virtual machine (the handle registry
   * ran out of memory). */
  return 0;
}

__attribute__((visibility("default"))) jlong JNICALL Java_com_vexo_qzsys_api_Proxy_QZTermination(JNIEnv *,
                                                                                                jobject proxy,
                                                                                                jobject user) try {
  using namespace qzjni;
  ProxySessionLock turn(proxy);
  QZControlStruct control;
  MakeQZControlStruct(&control, proxy, user);
  void *session = control.sessionId;
  SessionCallHold call(session);
  QZStatusList status = {0, nullptr};
  int rc = QZTermination(&control, &status);
  if (control.sessionId != session) {
    ForgetSession(session);
  }
  int32_t handle = SessionHandleOf(&control);
  if (proxy != nullptr) {
    UpdateSessionInfo(proxy, &control);
  }
  UpdateLastStatus(user, &status, rc);
  FreeQZStatusList(&status, QZ_FALSE);
  return SessionResult(handle);
} catch (...) {
  return 0;
}

}  // extern "C"
