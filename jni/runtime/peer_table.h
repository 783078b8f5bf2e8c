/*
 * Table-style peer classes: a native peer per Java class with a static
 * member table (kind, name, JNI signature, binding) resolved once at load.
 * A peer holds the Java object it was made with (no global reference) and
 * addresses the class's members by their index in the table.
 */
#ifndef QZ_JNI_RUNTIME_PEER_TABLE_H
#define QZ_JNI_RUNTIME_PEER_TABLE_H

#include <cstddef>

#include "jni_env.h"

QZJNI_BEGIN

enum JMemberKind { kJField = 0, kJMethod = 1 };
enum JMemberBinding { kJInstance = 0, kJStatic = 1, kJConstructor = 2 };

struct JMemberInfo {
  int kind;            /* JMemberKind */
  const char *name;    /* "<init>" for constructors */
  const char *signature;
  int binding;         /* JMemberBinding */
  int flags;           /* 0 fields, 9 constructors, 11 other methods */
  jmethodID methodId;  /* filled by resolution */
  jfieldID fieldId;
};

/* Resolves `table` under the class `className`: the class reference (a
 * global reference) goes to `classRef`, each resolved member increments
 * `numFields` or `numMethods`. True when every entry resolved. */
bool InitializeReferences(const char *className, JMemberInfo *table, int count, jclass &classRef,
                          int &numFields, int &numMethods);
void CleanReferences(jclass &classRef);

/* A new default instance made by QZTypeMgr.ObjectFromVariant (class, null,
 * null); the constructor id is not used. */
jobject NewObject(jclass cls, jmethodID constructor);
/* A new Java array of n null elements of the class. */
jobjectArray NewObjects(jclass cls, int n);

/* One table-style class: its name, table and statics. */
struct JPeerClass {
  const char *peer;
  const char *className;
  JMemberInfo *members;
  int count;
  jclass classRef;
  int numFields;
  int numMethods;
};

/* The 16 table-style classes in load order (peer_classes.cpp). */
JPeerClass *PeerClasses(size_t *count);
JPeerClass *FindPeerClass(const char *peer);

/* The object a peer was constructed with. */
class CPeerObjectBase {
 public:
  explicit CPeerObjectBase(jobject object) : m_object(object) {}
  operator jobject() const { return m_object; }

 private:
  jobject m_object;
};

/* The basics every table-style peer offers; `Class` names its table. */
template <const char *const *Peer>
class JTablePeer {
 public:
  explicit JTablePeer(jobject object) : m_base(object) {}
  operator jobject() const { return m_base; }

  static JPeerClass &Class() { return *FindPeerClass(*Peer); }
  static bool InitializeReferences() {
    JPeerClass &c = Class();
    return qzjni::InitializeReferences(c.className, c.members, c.count, c.classRef, c.numFields,
                                       c.numMethods);
  }
  static void CleanReferences() { qzjni::CleanReferences(Class().classRef); }
  static jobject NewObject() { return qzjni::NewObject(Class().classRef, nullptr); }
  static jobjectArray NewObjects(int n) { return qzjni::NewObjects(Class().classRef, n); }

  jobject GetObjectField(int i) const {
    JNIEnv *env = GetJNIEnv();
    JMemberInfo &m = Class().members[i];
    if (env == nullptr || m.fieldId == nullptr || jobject(m_base) == nullptr) {
      return nullptr;
    }
    jobject value = env->GetObjectField(m_base, m.fieldId);
    return ClearJNIException(env, true) ? nullptr : value;
  }
  void SetObjectField(int i, jobject value) const {
    JNIEnv *env = GetJNIEnv();
    JMemberInfo &m = Class().members[i];
    if (env == nullptr || m.fieldId == nullptr || jobject(m_base) == nullptr) {
      return;
    }
    env->SetObjectField(m_base, m.fieldId, value);
    ClearJNIException(env, true);
  }

 private:
  CPeerObjectBase m_base;
};

QZJNI_END

#endif
