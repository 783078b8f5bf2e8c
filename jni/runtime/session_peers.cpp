/*
 * The session objects' peers: member access by table index
 * (peer_members.def), StatusInfo lists made through QZTypeMgr from the
 * status variants, the exception objects and the bulk results. Loops delete
 * each element's local reference once it is stored.
 */
#include "session_peers.h"

#include <cstdlib>
#include <cstring>

#include "jni_text.h"
#include "type_mgr.h"
#include "variant_layouts.h"

QZJNI_BEGIN

const char *const kJProxyName = "JProxy";
const char *const kJQZServerUserName = "JQZServerUser";
const char *const kJTimestampName = "JTimestamp";
const char *const kJStatusInfoName = "JStatusInfo";
const char *const kJQZExceptionName = "JQZException";
const char *const kJQZBulkExceptionName = "JQZBulkException";
const char *const kJBulkEntryReturnName = "JBulkEntryReturn";
const char *const kJEntryReturnName = "JEntryReturn";
const char *const kJXMLEntryReturnName = "JXMLEntryReturn";

namespace {

/* Table indexes (peer_members.def). */
enum { kProxyGetSessionId = 3, kProxySetSessionId = 4 };
enum {
  kUserCacheId = 0, kUserOperationTime = 1, kUserLastStatus = 10, kUserAdminFlag = 11, kUserSubAdminFlag = 12, kUserCustomFlag = 13,
  kUserFirstMultiple = 16, kUserSetLastStatus = 27
};
enum { kTimestampValue = 0, kTimestampToLong = 4, kTimestampSetValue = 5, kTimestampGetValue = 8 };
enum { kExceptionSetLastStatus = 5 };
enum { kBulkExceptionLists = 1 };
enum { kBulkReturnTypeList = 3 };
enum { kEntryReturnTypeIdList = 2 };

/* The environment and the member of a peer's table, or null when either
 * is missing (a member that did not resolve is never used). */
template <class Peer>
JNIEnv *Member(int index, JMemberInfo **member) {
  JPeerClass &c = Peer::Class();
  *member = &c.members[index];
  JNIEnv *env = GetJNIEnv();
  bool resolved = (*member)->kind == kJField ? (*member)->fieldId != nullptr : (*member)->methodId != nullptr;
  return resolved ? env : nullptr;
}

/* A new object of a peer's class through constructor `index`. */
template <class Peer, class... A>
jobject Construct(int index, A... args) {
  JMemberInfo *m;
  JNIEnv *env = Member<Peer>(index, &m);
  if (env == nullptr || Peer::Class().classRef == nullptr) {
    return nullptr;
  }
  jobject object = env->NewObject(Peer::Class().classRef, m->methodId, args...);
  return ClearJNIException(env, true) ? nullptr : object;
}

void DeleteLocal(JNIEnv *env, jobject object) {
  if (env != nullptr && object != nullptr) {
    env->DeleteLocalRef(object);
  }
}

}  // namespace

/* ---- Proxy ---- */

jlong JProxy::GetSessionID(jobject proxy) {
  JMemberInfo *m;
  JNIEnv *env = Member<JProxy>(kProxyGetSessionId, &m);
  if (env == nullptr || proxy == nullptr) {
    return 0;
  }
  jlong id = env->CallLongMethod(proxy, m->methodId);
  return ClearJNIException(env, true) ? 0 : id;
}

void JProxy::SetSessionID(jobject proxy, jlong id) {
  JMemberInfo *m;
  JNIEnv *env = Member<JProxy>(kProxySetSessionId, &m);
  if (env != nullptr && proxy != nullptr) {
    env->CallVoidMethod(proxy, m->methodId, id);
    ClearJNIException(env, true);
  }
}

/* ---- QZServerUser ---- */

namespace {

/* A long or int field of the user: read (`failed` when it cannot be) and
 * written (nothing for a null user). */
template <class T>
T ReadUserField(jobject user, int index, T failed) {
  JMemberInfo *m;
  JNIEnv *env = Member<JQZServerUser>(index, &m);
  if (env == nullptr || user == nullptr) {
    return failed;
  }
  T value;
  if constexpr (sizeof(T) == sizeof(jlong)) {
    value = static_cast<T>(env->GetLongField(user, m->fieldId));
  } else {
    value = static_cast<T>(env->GetIntField(user, m->fieldId));
  }
  return ClearJNIException(env, true) ? failed : value;
}

template <class T>
void WriteUserField(jobject user, int index, T value) {
  JMemberInfo *m;
  JNIEnv *env = Member<JQZServerUser>(index, &m);
  if (env == nullptr || user == nullptr) {
    return;
  }
  if constexpr (sizeof(T) == sizeof(jlong)) {
    env->SetLongField(user, m->fieldId, static_cast<jlong>(value));
  } else {
    env->SetIntField(user, m->fieldId, static_cast<jint>(value));
  }
  ClearJNIException(env, true);
}

}  // namespace

jlong JQZServerUser::getCacheId(jobject user) { return ReadUserField<jlong>(user, kUserCacheId, 0); }
void JQZServerUser::setCacheId(jobject user, jlong id) { WriteUserField<jlong>(user, kUserCacheId, id); }
void JQZServerUser::SetCacheID(jobject user, long id) { WriteUserField<jlong>(user, kUserCacheId, id); }

jlong JQZServerUser::getOperationTime(jobject user) {
  jobject time = JQZServerUser(user).GetObjectField(kUserOperationTime);
  jlong seconds = JTimestamp::toLong(time);
  DeleteLocal(GetJNIEnv(), time);
  return seconds;
}

void JQZServerUser::setOperationTime(jobject user, jlong seconds) {
  if (user == nullptr) {
    return;
  }
  jobject time = JTimestamp::NewObject(static_cast<long>(seconds));
  if (time != nullptr) {
    JQZServerUser(user).SetObjectField(kUserOperationTime, time);
    DeleteLocal(GetJNIEnv(), time);
  }
}

void JQZServerUser::setOperationTime(jobject user, jobject timestamp) {
  JQZServerUser(user).SetObjectField(kUserOperationTime, timestamp);
}

bool JQZServerUser::SetOperationTime(jobject, long) { return true; }

jobject JQZServerUser::getLastStatus(jobject user) { return JQZServerUser(user).GetObjectField(kUserLastStatus); }

void JQZServerUser::GetText(jobject user, TextField field, char *buffer, int size) {
  if (buffer != nullptr && size > 0) {
    buffer[0] = '\0';
  }
  auto text = static_cast<jstring>(JQZServerUser(user).GetObjectField(field));
  if (text != nullptr) {
    jStringToChars(text, buffer, size);
    DeleteLocal(GetJNIEnv(), text);
  }
}

char *JQZServerUser::GetText(jobject user, TextField field) {
  auto text = static_cast<jstring>(JQZServerUser(user).GetObjectField(field));
  if (text == nullptr) {
    return nullptr;
  }
  char *copy = jStringToChars(text, static_cast<int *>(nullptr));
  DeleteLocal(GetJNIEnv(), text);
  return copy;
}

void JQZServerUser::SetText(jobject user, TextField field, const char *text) {
  if (user == nullptr) {
    return;
  }
  jstring value = CharToJString(text);
  JQZServerUser(user).SetObjectField(field, value);
  DeleteLocal(GetJNIEnv(), value);
}

void JQZServerUser::setLastStatus(jobject user, jobject list) {
  JMemberInfo *m;
  JNIEnv *env = Member<JQZServerUser>(kUserSetLastStatus, &m);
  if (env != nullptr && user != nullptr) {
    env->CallVoidMethod(user, m->methodId, list);
    ClearJNIException(env, true);
  }
}

namespace {

void SetFlag(jobject user, int index, unsigned char flag) {
  JMemberInfo *m;
  JNIEnv *env = Member<JQZServerUser>(index, &m);
  if (env != nullptr && user != nullptr) {
    env->SetBooleanField(user, m->fieldId, flag != 0 ? JNI_TRUE : JNI_FALSE);
    ClearJNIException(env, true);
  }
}

}  // namespace

void JQZServerUser::SetAdminFlag(jobject user, unsigned char flag) { SetFlag(user, kUserAdminFlag, flag); }
void JQZServerUser::SetSubAdminFlag(jobject user, unsigned char flag) { SetFlag(user, kUserSubAdminFlag, flag); }
void JQZServerUser::SetCustomFlag(jobject user, unsigned char flag) { SetFlag(user, kUserCustomFlag, flag); }

int JQZServerUser::GetMultipleSupported(jobject user, GetMultipleKind kind) {
  return ReadUserField<jint>(user, kUserFirstMultiple + kind, -1);
}

void JQZServerUser::SetMultipleSupported(jobject user, GetMultipleKind kind, int value) {
  WriteUserField<jint>(user, kUserFirstMultiple + kind, value);
}

/* ---- Timestamp ---- */

jobject JTimestamp::NewObject(long seconds) {
  jobject time = JTablePeer::NewObject();
  JMemberInfo *m;
  JNIEnv *env = Member<JTimestamp>(kTimestampSetValue, &m);
  if (time != nullptr && env != nullptr) {
    env->CallVoidMethod(time, m->methodId, static_cast<jlong>(seconds));
    ClearJNIException(env, true);
  }
  return time;
}

void JTimestamp::SetValue(jobject timestamp, long seconds) {
  JMemberInfo *m;
  JNIEnv *env = Member<JTimestamp>(kTimestampSetValue, &m);
  if (env != nullptr && timestamp != nullptr) {
    env->CallVoidMethod(timestamp, m->methodId, static_cast<jlong>(seconds));
    ClearJNIException(env, true);
  }
}

void JTimestamp::setValue(long seconds) const { SetValue(*this, seconds); }

jlong JTimestamp::getValue() const {
  JMemberInfo *m;
  JNIEnv *env = Member<JTimestamp>(kTimestampGetValue, &m);
  jobject held = *this;
  if (env == nullptr || held == nullptr) {
    return 0;
  }
  jlong value = env->CallLongMethod(held, m->methodId);
  return ClearJNIException(env, true) ? 0 : value;
}

jlong JTimestamp::toLong(jobject timestamp) {
  JMemberInfo *m;
  JNIEnv *env = Member<JTimestamp>(kTimestampValue, &m);
  if (env == nullptr || timestamp == nullptr) {
    return 0;
  }
  jlong value = env->GetLongField(timestamp, m->fieldId);
  return ClearJNIException(env, true) ? 0 : value;
}

void JTimestamp::GetQZStruct(jobject timestamp, QZTimestamp *value) {
  JMemberInfo *m;
  JNIEnv *env = Member<JTimestamp>(kTimestampToLong, &m);
  if (env == nullptr || timestamp == nullptr || value == nullptr) {
    return;
  }
  jlong seconds = env->CallLongMethod(timestamp, m->methodId);
  if (!ClearJNIException(env, true)) {
    *value = static_cast<QZTimestamp>(seconds);
  }
}

void JTimestamp::GetQZList(jobjectArray array, QZTimestampList &list) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || array == nullptr) {
    return;
  }
  jsize n = env->GetArrayLength(array);
  list.numItems = 0;
  list.timestampList = nullptr;
  if (n <= 0) {
    return;
  }
  list.timestampList = static_cast<QZTimestamp *>(std::calloc(static_cast<size_t>(n), sizeof(QZTimestamp)));
  if (list.timestampList == nullptr) {
    return;
  }
  list.numItems = static_cast<QZULong32>(n);
  for (jsize i = 0; i < n; ++i) {
    jobject element = env->GetObjectArrayElement(array, i);
    GetQZStruct(element, &list.timestampList[i]);
    DeleteLocal(env, element);
  }
  ReportJNIException();
}

jobjectArray JTimestamp::NewObjects(const QZTimestampList *list) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || list == nullptr || list->numItems > 0x7fffffffu) {
    return nullptr;
  }
  jint count = list->timestampList == nullptr ? 0 : static_cast<jint>(list->numItems);
  jobjectArray array = JTablePeer::NewObjects(count);
  if (array == nullptr || count == 0) {
    return array;
  }
  if (env->PushLocalFrame(count) != 0) {
    ClearJNIException(env, true);
    return array;
  }
  for (jint i = 0; i < count && VariantFault() == 0; ++i) {
    jobject item = NewObject(static_cast<long>(list->timestampList[i]));
    if (item != nullptr) {
      env->SetObjectArrayElement(array, i, item);
      ClearJNIException(env, true);
      env->DeleteLocalRef(item);
    }
  }
  env->PopLocalFrame(nullptr);
  return array;
}

/* ---- StatusInfo ---- */

jobject JStatusInfo::NewObject(jobject user, uint32_t type, int32_t number, const char *text, const char *appended) {
  QZStatusStruct status{type, number, const_cast<char *>(text), const_cast<char *>(appended)};
  jobject variant = toVariant(Ctrl(), status);
  JNIEnv *env = GetJNIEnv();
  if (variant == nullptr || env == nullptr) {
    return nullptr;
  }
  jobject object = JQZTypeMgr::ObjectFromVariant(GetClassRef(), variant, user);
  env->DeleteLocalRef(variant);
  return object;
}

jobject JStatusInfo::NewObjects(jobject user, const QZStatusList *status) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || GetClassRef() == nullptr) {
    return nullptr;
  }
  uint32_t count = status != nullptr && status->statusList != nullptr ? status->numItems : 0;
  if (count > 0x7fffffffu) {
    return nullptr;
  }
  jobjectArray array = JQZTypeMgr::NewObjectArray(static_cast<int>(count));
  if (array == nullptr) {
    return nullptr;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const QZStatusStruct &s = status->statusList[i];
    jobject item = NewObject(user, s.messageType, s.messageNum, s.messageText, s.appendedText);
    if (item == nullptr) {
      env->DeleteLocalRef(array);
      return nullptr;
    }
    JQZTypeMgr::SetAt(array, static_cast<int>(i), item);
    env->DeleteLocalRef(item);
  }
  jobject list = JQZTypeMgr::ObjectListFromVariant(GetClassRef(), array, user);
  env->DeleteLocalRef(array);
  return list;
}

/* ---- QZException ---- */

jobject JQZException::NewObject(jobject user, const QZStatusList *status) {
  jobject exception = JTablePeer::NewObject();
  JNIEnv *env = GetJNIEnv();
  if (exception == nullptr || env == nullptr) {
    ReportJNIException();
    return nullptr;
  }
  jobject list = JStatusInfo::NewObjects(user, status);
  JMemberInfo *m;
  if (!env->ExceptionCheck() && Member<JQZException>(kExceptionSetLastStatus, &m) != nullptr) {
    env->CallVoidMethod(exception, m->methodId, list);
  }
  ReportJNIException();
  DeleteLocal(env, list);
  return exception;
}

void JQZException::setLastStatus(jobject list) const {
  JMemberInfo *m;
  JNIEnv *env = Member<JQZException>(kExceptionSetLastStatus, &m);
  jobject held = *this;
  if (env != nullptr && held != nullptr) {
    env->CallVoidMethod(held, m->methodId, list);
    ClearJNIException(env, true);
  }
}

jobject JXMLEntryReturn::NewObject(const QZXMLEntryReturn *) { return JTablePeer::NewObject(); }

/* ---- bulk results ---- */

jobject JEntryReturn::NewObject(jobject user, int callType, const QZEntryReturn *result) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || result == nullptr) {
    return nullptr;
  }
  char id[sizeof result->entryId];
  std::memcpy(id, result->entryId, sizeof id);
  id[sizeof id - 1] = '\0';
  jstring entryId = CharToJString(id);
  jobject list = JStatusInfo::NewObjects(user, &result->status);
  jobject object = Construct<JEntryReturn>(kEntryReturnTypeIdList, static_cast<jint>(callType), entryId, list);
  DeleteLocal(env, entryId);
  DeleteLocal(env, list);
  return object;
}

jobject JBulkEntryReturn::NewObject(jobject user, const QZBulkEntryReturn *result) {
  if (result == nullptr) {
    return nullptr;
  }
  const QZStatusList *status = nullptr;
  switch (result->entryCallType) {
    case QZ_BULK_ENTRY_CREATE:
      return JEntryReturn::NewObject(user, QZ_BULK_ENTRY_CREATE, &result->u.createEntryRet);
    case QZ_BULK_ENTRY_MERGE:
      return JEntryReturn::NewObject(user, QZ_BULK_ENTRY_MERGE, &result->u.mergeEntryRet);
    case QZ_BULK_ENTRY_SET:
      status = &result->u.setEntryRet;
      break;
    case QZ_BULK_ENTRY_DELETE:
      status = &result->u.deleteEntryRet;
      break;
    default:
      return nullptr;
  }
  JNIEnv *env = GetJNIEnv();
  jobject list = JStatusInfo::NewObjects(user, status);
  jobject object =
      Construct<JBulkEntryReturn>(kBulkReturnTypeList, static_cast<jint>(result->entryCallType), list);
  DeleteLocal(env, list);
  return object;
}

jobject JBulkEntryReturn::NewObjects(jobject user, const QZBulkEntryReturnList *results) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || results == nullptr || results->numItems == 0 || results->bulkEntryReturnList == nullptr ||
      results->numItems > 0x7fffffffu) {
    return nullptr;
  }
  jint count = static_cast<jint>(results->numItems);
  jobjectArray array = JTablePeer::NewObjects(count);
  if (array == nullptr) {
    return nullptr;
  }
  if (env->PushLocalFrame(count) != 0) {
    ClearJNIException(env, true);
    env->DeleteLocalRef(array);
    return nullptr;
  }
  bool complete = true;
  for (jint i = 0; i < count && complete; ++i) {
    jobject item = NewObject(user, &results->bulkEntryReturnList[i]);
    complete = item != nullptr;
    if (complete) {
      env->SetObjectArrayElement(array, i, item);
      complete = !ClearJNIException(env, true);
      env->DeleteLocalRef(item);
    }
  }
  env->PopLocalFrame(nullptr);
  if (!complete) {
    env->DeleteLocalRef(array);
    return nullptr;
  }
  return array;
}

jobject JQZBulkException::NewObject(jobject user, const QZStatusList *status, const QZBulkEntryReturnList *results) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr) {
    return nullptr;
  }
  jobject list = JStatusInfo::NewObjects(user, status);
  jobject array = JBulkEntryReturn::NewObjects(user, results);
  /* The constructor takes a java.util.List: the array becomes one through
   * QZTypeMgr, as every list of Java API objects does. */
  jobject bulk = array == nullptr ? nullptr
                                  : JQZTypeMgr::ObjectListFromVariant(JBulkEntryReturn::Class().classRef, array, user);
  jobject exception = Construct<JQZBulkException>(kBulkExceptionLists, list, bulk);
  DeleteLocal(env, list);
  DeleteLocal(env, array);
  DeleteLocal(env, bulk);
  ReportJNIException();
  return exception;
}

QZJNI_END
