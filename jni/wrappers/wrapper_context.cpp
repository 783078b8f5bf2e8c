/*
 * The control record of a wrapper from the QZServerUser context and the
 * proxy, through the member tables of the two peer classes.
 */
#include "wrapper_context.h"

#include <cstring>

#include "handles.h"
#include "peer_table.h"
#include "variant.h"

namespace {

/* Member indexes in the tables of peer_members.def. */
enum ProxyMember { kProxyGetSessionId = 3, kProxySetSessionId = 4 };
enum UserMember { kUserCacheId = 0, kUserName = 2, kUserPassword = 3, kUserAuth = 4, kUserServer = 8 };

jfieldID UserField(int member) { return qzjni::FindPeerClass("JQZServerUser")->members[member].fieldId; }
jmethodID ProxyMethod(int member) { return qzjni::FindPeerClass("JProxy")->members[member].methodId; }

void ReadText(JNIEnv *env, jobject context, int member, char *slot, size_t size) {
  jfieldID field = UserField(member);
  if (field == nullptr) {
    return;
  }
  jobject text = env->GetObjectField(context, field);
  if (qzjni::ClearJNIException(env, true) || text == nullptr) {
    return;
  }
  qzjni::FixedTextFromVariant(slot, size, text);
  env->DeleteLocalRef(text);
}

}  // namespace

QZJNI_BEGIN

void MakeControl(QZControlStruct *control, jobject proxy, jobject context) {
  std::memset(control, 0, sizeof(*control));
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || context == nullptr) {
    return;
  }
  jfieldID cacheId = UserField(kUserCacheId);
  if (cacheId != nullptr) {
    control->cacheId = static_cast<QZLong32>(env->GetLongField(context, cacheId));
    ClearJNIException(env, true);
  }
  ReadText(env, context, kUserName, control->user, sizeof(control->user));
  ReadText(env, context, kUserPassword, control->password, sizeof(control->password));
  ReadText(env, context, kUserAuth, control->authString, sizeof(control->authString));
  ReadText(env, context, kUserServer, control->server, sizeof(control->server));
  std::strcpy(control->localeInfo.charSet, "UTF-8");
  control->sessionId = ProxySession(proxy);
}

void UpdateContext(jobject context, const QZControlStruct *control) {
  JNIEnv *env = GetJNIEnv();
  jfieldID cacheId = UserField(kUserCacheId);
  if (env == nullptr || context == nullptr || cacheId == nullptr) {
    return;
  }
  env->SetLongField(context, cacheId, control->cacheId);
  ClearJNIException(env, true);
}

void UpdateSession(jobject proxy, const QZControlStruct *control) {
  JNIEnv *env = GetJNIEnv();
  jmethodID set = ProxyMethod(kProxySetSessionId);
  if (env == nullptr || proxy == nullptr || set == nullptr) {
    return;
  }
  jlong id = SessionHandles().Register(control->sessionId);
  env->CallVoidMethod(proxy, set, id);
  ClearJNIException(env, true);
}

void *ProxySession(jobject proxy) {
  JNIEnv *env = GetJNIEnv();
  jmethodID get = ProxyMethod(kProxyGetSessionId);
  if (env == nullptr || proxy == nullptr || get == nullptr) {
    return nullptr;
  }
  jlong id = env->CallLongMethod(proxy, get);
  if (ClearJNIException(env, true)) {
    return nullptr;
  }
  return SessionHandles().Lookup(static_cast<int32_t>(id));
}

QZJNI_END
