/*
 * Hand-written peer classes: each keeps a global reference to its Java
 * class and one id per member (hand_peer_members.def), filled at load by
 * GetCacheIDs after the 16 member tables resolved. A miss does not fail the
 * load: the id stays null, and an operation that needs a member without
 * an id does nothing and reports the miss (null, false or the structure
 * left as it was) instead of calling through it.
 */
#ifndef QZ_JNI_RUNTIME_HAND_PEERS_H
#define QZ_JNI_RUNTIME_HAND_PEERS_H

#include <cstddef>

#include "jni_env.h"

QZJNI_BEGIN

struct HandMember {
  int kind; /* kJField or kJMethod (peer_table.h) */
  const char *name;
  const char *signature;
  jfieldID fieldId;
  jmethodID methodId;
};

struct HandPeerClass {
  const char *peer;
  const char *className; /* under com/vexo/qzsys/api/ */
  HandMember *members;
  int count;
  jclass classRef;
};

/* The seven hand-written classes in load order. */
HandPeerClass *HandPeerClasses(size_t *count);
HandPeerClass *FindHandPeerClass(const char *peer);

/* Takes the class of `object` (or, for null, looks it up by name) and the
 * ids of every member; false without an environment or class (traced); a
 * missing member is traced and keeps a null id. */
bool GetCacheIDs(HandPeerClass &c, jobject object);
void CleanRefs(HandPeerClass &c);

/* Member `index` of a hand-written class, resolved: the environment, or
 * null (traced as the class's miss) when the member or class has no id. */
JNIEnv *HandMemberEnv(HandPeerClass &c, int index);

/* The basics every hand-written peer offers. */
template <const char *const *Peer>
class JHandPeer {
 public:
  static HandPeerClass &Class() { return *FindHandPeerClass(*Peer); }
  static bool GetCacheIDs(jobject object = nullptr) { return qzjni::GetCacheIDs(Class(), object); }
  static void CleanRefs() { qzjni::CleanRefs(Class()); }
  static HandMember &Member(int index) { return Class().members[index]; }
  static JNIEnv *Env(int index) { return HandMemberEnv(Class(), index); }
  /* Env(index) for a call on `object`: null unless the object is an
   * instance of the class (a String where a Field belongs is never called
   * with a Field's method id). */
  static JNIEnv *EnvFor(jobject object, int index) {
    JNIEnv *env = Env(index);
    return env != nullptr && object != nullptr && env->IsInstanceOf(object, Class().classRef) ? env : nullptr;
  }
  /* A new array of n null elements of the class (null without the class). */
  static jobjectArray GetNewObjectArray(int n);
};

template <const char *const *Peer>
jobjectArray JHandPeer<Peer>::GetNewObjectArray(int n) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || Class().classRef == nullptr || n < 0) {
    return nullptr;
  }
  jobjectArray array = env->NewObjectArray(n, Class().classRef, nullptr);
  return ClearJNIException(env, true) ? nullptr : array;
}

QZJNI_END

#endif
