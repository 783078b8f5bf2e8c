/*
 * The member tables of the object peers (made from peer_objects.def), their
 * one-time resolution under a lock, and the small helpers every object peer
 * shares: local frames, texts, currency codes, timestamps and day
 * schedules.
 */
#include "peer_objects.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "jni_text.h"

QZJNI_BEGIN

namespace {

#define QZ_API_CLASS(cls) "com/vexo/qzsys/api/" cls

#define QZ_OBJ_CLASS(peer, cls, style, super) JMemberInfo peer##_members[] = {
#define QZ_OBJ_FIELD(id, name, sig) {kJField, name, sig, kJInstance, 0, nullptr, nullptr},
#define QZ_OBJ_CTOR(id, sig) {kJMethod, "<init>", sig, kJConstructor, 9, nullptr, nullptr},
#define QZ_OBJ_METHOD(id, name, sig) {kJMethod, name, sig, kJInstance, 11, nullptr, nullptr},
#define QZ_OBJ_END(peer) };
#include "peer_objects.def"
#undef QZ_OBJ_CLASS
#undef QZ_OBJ_FIELD
#undef QZ_OBJ_CTOR
#undef QZ_OBJ_METHOD
#undef QZ_OBJ_END

#define QZ_OBJ_CLASS(peer, cls, style, super) \
  {#peer, QZ_API_CLASS(cls), peer##_members, static_cast<int>(sizeof(peer##_members) / sizeof(JMemberInfo)), nullptr, 0, 0},
#define QZ_OBJ_FIELD(id, name, sig)
#define QZ_OBJ_CTOR(id, sig)
#define QZ_OBJ_METHOD(id, name, sig)
#define QZ_OBJ_END(peer)
JPeerClass gObjectClasses[] = {
#include "peer_objects.def"
};
#undef QZ_OBJ_CLASS
#undef QZ_OBJ_FIELD
#undef QZ_OBJ_CTOR
#undef QZ_OBJ_METHOD
#undef QZ_OBJ_END

static_assert(sizeof(gObjectClasses) / sizeof(gObjectClasses[0]) == objc::kClassCount, "one class row each");

/* Resolution state: each class is tried once; `gReady[i]` tells whether it
 * resolved. `gDone` is set (release) after the whole walk, so a reader that
 * sees it (acquire) sees every class's ids. */
std::mutex gResolveLock;
std::atomic<bool> gDone{false};
bool gTried[objc::kClassCount];
bool gReady[objc::kClassCount];
bool gAllReady = false;

bool Resolved(const JPeerClass &c) {
  return c.classRef != nullptr && c.numFields + c.numMethods == c.count;
}

ObjectPeerHooks gHooks = {nullptr, nullptr, nullptr, nullptr};

/* java/lang/Object[] (any array of objects is one), found with the peers. */
jclass gObjectArrayClass = nullptr;

JMemberInfo *FindRow(JPeerClass *c, const char *name, const char *sig) {
  for (int i = 0; c != nullptr && i < c->count; ++i) {
    if (std::strcmp(c->members[i].name, name) == 0 && std::strcmp(c->members[i].signature, sig) == 0) {
      return &c->members[i];
    }
  }
  return nullptr;
}

/* java.util.List and java.util.ArrayList, resolved with the peers. */
JMemberInfo gListMembers[] = {{kJMethod, "size", "()I", kJInstance, 11, nullptr, nullptr},
                              {kJMethod, "get", "(I)Ljava/lang/Object;", kJInstance, 11, nullptr, nullptr}};
JMemberInfo gArrayListMembers[] = {{kJMethod, "<init>", "(I)V", kJConstructor, 9, nullptr, nullptr},
                                   {kJMethod, "add", "(Ljava/lang/Object;)Z", kJInstance, 11, nullptr, nullptr}};
JPeerClass gJavaLists[] = {{"List", "java/util/List", gListMembers, 2, nullptr, 0, 0},
                           {"ArrayList", "java/util/ArrayList", gArrayListMembers, 2, nullptr, 0, 0}};
bool gListsReady = false;

}  // namespace

JPeerClass *ObjectPeerClasses(size_t *count) {
  *count = objc::kClassCount;
  return gObjectClasses;
}

bool ResolveObjectPeers() {
  if (gDone.load(std::memory_order_acquire)) {
    return gAllReady;
  }
  std::lock_guard<std::mutex> lock(gResolveLock);
  if (gDone.load(std::memory_order_relaxed)) {
    return gAllReady;
  }
  if (GetJNIEnv() == nullptr) {
    return false; /* nothing tried: a later call with a virtual machine resolves */
  }
  JNIEnv *env = GetJNIEnv();
  if (gObjectArrayClass == nullptr) {
    jclass local = env->FindClass("[Ljava/lang/Object;");
    if (!ClearJNIException(env, true) && local != nullptr) {
      gObjectArrayClass = static_cast<jclass>(env->NewGlobalRef(local));
    }
    DropLocal(env, local);
  }
  if (!gListsReady) {
    gListsReady = true;
    for (JPeerClass &c : gJavaLists) {
      gListsReady = gListsReady && InitializeReferences(c.className, c.members, c.count, c.classRef, c.numFields,
                                                        c.numMethods);
    }
  }
  bool all = gListsReady && gObjectArrayClass != nullptr;
  for (int i = 0; i < objc::kClassCount; ++i) {
    JPeerClass &c = gObjectClasses[i];
    if (!gTried[i]) {
      gTried[i] = true;
      /* A class resolves whole or not at all: a partial walk keeps no ids. */
      if (!InitializeReferences(c.className, c.members, c.count, c.classRef, c.numFields, c.numMethods) ||
          !Resolved(c)) {
        CleanReferences(c.classRef);
        for (int m = 0; m < c.count; ++m) {
          c.members[m].methodId = nullptr;
          c.members[m].fieldId = nullptr;
        }
        c.numFields = c.numMethods = 0;
      }
      gReady[i] = Resolved(c);
    }
    all = all && gReady[i];
  }
  gAllReady = all;
  gDone.store(true, std::memory_order_release);
  return all;
}

void CleanObjectPeers() {
  std::lock_guard<std::mutex> lock(gResolveLock);
  for (int i = 0; i < objc::kClassCount; ++i) {
    JPeerClass &c = gObjectClasses[i];
    CleanReferences(c.classRef);
    for (int m = 0; m < c.count; ++m) {
      c.members[m].methodId = nullptr;
      c.members[m].fieldId = nullptr;
    }
    c.numFields = c.numMethods = 0;
    gTried[i] = gReady[i] = false;
  }
  for (JPeerClass &c : gJavaLists) {
    CleanReferences(c.classRef);
    c.numFields = c.numMethods = 0;
  }
  gListsReady = false;
  JNIEnv *env = GetJNIEnv();
  if (env != nullptr && gObjectArrayClass != nullptr) {
    env->DeleteGlobalRef(gObjectArrayClass);
  }
  gObjectArrayClass = nullptr;
  gAllReady = false;
  gDone.store(false, std::memory_order_release);
}

bool ObjectPeerReady(int cls) {
  if (cls < 0 || cls >= objc::kClassCount) {
    return false;
  }
  ResolveObjectPeers();
  return gDone.load(std::memory_order_acquire) && gReady[cls];
}

ObjPeer::ObjPeer(int cls) : env(nullptr), m_class(nullptr) {
  if (ObjectPeerReady(cls)) {
    m_class = &gObjectClasses[cls];
    env = GetJNIEnv();
  }
}

jobjectArray ObjPeer::NewArray(int n) const {
  if (n < 0) {
    return nullptr;
  }
  return static_cast<jobjectArray>(DoneRef(env->NewObjectArray(n, m_class->classRef, nullptr)));
}

LocalFrame::LocalFrame(JNIEnv *env, int n) : m_env(env), m_pushed(false) {
  if (env != nullptr) {
    m_pushed = env->PushLocalFrame(n > 0 ? n : 1) == 0;
    if (!m_pushed) {
      ClearJNIException(env, true);
    }
  }
}

LocalFrame::~LocalFrame() {
  if (m_pushed) {
    m_env->PopLocalFrame(nullptr);
  }
}

void DropLocal(JNIEnv *env, jobject ref) {
  if (env != nullptr && ref != nullptr) {
    env->DeleteLocalRef(ref);
  }
}

char *TakeText(JNIEnv *env, jobject text) {
  char *out = nullptr;
  if (text != nullptr) {
    jStringToChars(static_cast<jstring>(text), &out);
    DropLocal(env, text);
  }
  return out;
}

void TakeText(JNIEnv *env, jobject text, char *buffer, int size, bool keep) {
  if (text == nullptr) {
    if (!keep && size > 0) {
      buffer[0] = '\0';
    }
    return;
  }
  jStringToChars(static_cast<jstring>(text), buffer, size);
  DropLocal(env, text);
}

bool TakeCurrencyCode(JNIEnv *env, jobject text, char *code) {
  if (text == nullptr) {
    return false;
  }
  jStringToChars(static_cast<jstring>(text), code, 4);
  DropLocal(env, text);
  return true;
}

int ItemCount(JNIEnv *env, jobject items) {
  ResolveObjectPeers(); /* the array and list classes come with the peers */
  if (env == nullptr || items == nullptr || gObjectArrayClass == nullptr) {
    return 0;
  }
  if (env->IsInstanceOf(items, gObjectArrayClass) == JNI_TRUE) {
    jsize n = env->GetArrayLength(static_cast<jarray>(items));
    return ClearJNIException(env, true) ? 0 : n;
  }
  if (gListsReady && env->IsInstanceOf(items, gJavaLists[0].classRef) == JNI_TRUE) {
    jint n = env->CallIntMethod(items, gListMembers[0].methodId);
    return ClearJNIException(env, true) ? 0 : n;
  }
  return 0;
}

jobject ItemAt(JNIEnv *env, jobject items, int index) {
  if (env == nullptr || items == nullptr || gObjectArrayClass == nullptr) {
    return nullptr;
  }
  jobject item = nullptr;
  if (env->IsInstanceOf(items, gObjectArrayClass) == JNI_TRUE) {
    item = env->GetObjectArrayElement(static_cast<jobjectArray>(items), index);
  } else if (gListsReady && env->IsInstanceOf(items, gJavaLists[0].classRef) == JNI_TRUE) {
    item = env->CallObjectMethod(items, gListMembers[1].methodId, static_cast<jint>(index));
  }
  if (ClearJNIException(env, true)) {
    DropLocal(env, item);
    return nullptr;
  }
  return item;
}

jobject ArrayToList(JNIEnv *env, jobjectArray array) {
  if (env == nullptr || array == nullptr || !gListsReady) {
    return nullptr;
  }
  jsize n = env->GetArrayLength(array);
  jobject list = env->NewObject(gJavaLists[1].classRef, gArrayListMembers[0].methodId, static_cast<jint>(n));
  if (ClearJNIException(env, true) || list == nullptr) {
    DropLocal(env, list);
    return nullptr;
  }
  for (jsize i = 0; i < n; ++i) {
    jobject item = env->GetObjectArrayElement(array, i);
    if (!ClearJNIException(env, true)) {
      env->CallBooleanMethod(list, gArrayListMembers[1].methodId, item);
      ClearJNIException(env, true);
    }
    DropLocal(env, item);
  }
  return list;
}

jobject TimestampObject(long long seconds) {
  JPeerClass *c = FindPeerClass("JTimestamp");
  JMemberInfo *ctor = FindRow(c, "<init>", "(J)V");
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || c->classRef == nullptr || ctor == nullptr || ctor->methodId == nullptr) {
    return nullptr;
  }
  jobject o = env->NewObject(c->classRef, ctor->methodId, static_cast<jlong>(seconds));
  if (ClearJNIException(env, true)) {
    DropLocal(env, o);
    return nullptr;
  }
  return o;
}

QZTimestamp TimestampSeconds(jobject timestamp) {
  JMemberInfo *f = FindRow(FindPeerClass("JTimestamp"), "m_timestamp", "J");
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || timestamp == nullptr || f == nullptr || f->fieldId == nullptr) {
    return 0;
  }
  jlong seconds = env->GetLongField(timestamp, f->fieldId);
  return ClearJNIException(env, true) ? 0 : static_cast<QZTimestamp>(seconds);
}

jobject DayInfoObject(const QZDayStruct *day) {
  JPeerClass *c = FindPeerClass("JDayInfo");
  JMemberInfo *ctor = FindRow(c, "<init>", "(JJJJ)V");
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || day == nullptr || c->classRef == nullptr || ctor == nullptr || ctor->methodId == nullptr) {
    return nullptr;
  }
  jobject o = env->NewObject(c->classRef, ctor->methodId, static_cast<jlong>(day->monthday),
                             static_cast<jlong>(day->weekday), static_cast<jlong>(day->hourmask),
                             static_cast<jlong>(day->minute));
  if (ClearJNIException(env, true)) {
    DropLocal(env, o);
    return nullptr;
  }
  return o;
}

void DayInfoRead(jobject day, QZDayStruct *out) {
  std::memset(out, 0, sizeof *out);
  JPeerClass *c = FindPeerClass("JDayInfo");
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || day == nullptr) {
    return;
  }
  const char *names[] = {"m_monthday", "m_weekday", "m_hourmask", "m_minute"};
  jlong v[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    JMemberInfo *f = FindRow(c, names[i], "J");
    if (f != nullptr && f->fieldId != nullptr) {
      v[i] = env->GetLongField(day, f->fieldId);
      if (ClearJNIException(env, true)) {
        v[i] = 0;
      }
    }
  }
  out->monthday = static_cast<QZLong32>(v[0]);
  out->weekday = static_cast<QZLong32>(v[1]);
  out->hourmask = static_cast<QZLong32>(v[2]);
  out->minute = static_cast<QZULong32>(v[3]);
}

void SetObjectPeerHooks(const ObjectPeerHooks &hooks) { gHooks = hooks; }
const ObjectPeerHooks &GetObjectPeerHooks() { return gHooks; }

jobject QualifierToJava(const QZQualifierStruct *qualifier) {
  return qualifier != nullptr && gHooks.qualifierToJava ? gHooks.qualifierToJava(qualifier) : nullptr;
}

void QualifierFromJava(jobject qualifier, QZQualifierStruct &out) {
  if (qualifier != nullptr && gHooks.qualifierFromJava) {
    gHooks.qualifierFromJava(qualifier, out);
  }
}

jobject PropsToJava(const QZPropList *props) {
  return props != nullptr && gHooks.propsToJava ? gHooks.propsToJava(props) : nullptr;
}

void PropsFromJava(jobject props, QZPropList *out) {
  if (gHooks.propsFromJava) {
    gHooks.propsFromJava(static_cast<jobjectArray>(props), out);
  }
}

void DropLocals(JNIEnv *env, std::initializer_list<jobject> refs) {
  for (jobject ref : refs) {
    DropLocal(env, ref);
  }
}

QZJNI_END
