/*
 * The member tables of the 16 table-style peer classes, made from the rows
 * of peer_members.def, and the resolution of a table (by name and JNI
 * signature, once per load).
 */
#include "peer_table.h"

#include <cstdio>
#include <cstring>

#include "type_mgr.h"

QZJNI_BEGIN

namespace {

#define QZ_PEER(peer, cls) JMemberInfo peer##_members[] = {
#define QZ_FIELD(name, sig) {kJField, name, sig, kJInstance, 0, nullptr, nullptr},
#define QZ_METHOD(name, sig) {kJMethod, name, sig, kJInstance, 11, nullptr, nullptr},
#define QZ_STATIC(name, sig) {kJMethod, name, sig, kJStatic, 11, nullptr, nullptr},
#define QZ_CTOR(sig) {kJMethod, "<init>", sig, kJConstructor, 9, nullptr, nullptr},
#define QZ_PEER_END(peer) };
#include "peer_members.def"
#undef QZ_PEER
#undef QZ_FIELD
#undef QZ_METHOD
#undef QZ_STATIC
#undef QZ_CTOR
#undef QZ_PEER_END

#define QZ_PEER(peer, cls) {#peer, cls, peer##_members, static_cast<int>(sizeof(peer##_members) / sizeof(JMemberInfo)), nullptr, 0, 0},
#define QZ_FIELD(name, sig)
#define QZ_METHOD(name, sig)
#define QZ_STATIC(name, sig)
#define QZ_CTOR(sig)
#define QZ_PEER_END(peer)
JPeerClass gPeerClasses[] = {
#include "peer_members.def"
};
#undef QZ_PEER
#undef QZ_FIELD
#undef QZ_METHOD
#undef QZ_STATIC
#undef QZ_CTOR
#undef QZ_PEER_END

}  // namespace

JPeerClass *PeerClasses(size_t *count) {
  *count = sizeof(gPeerClasses) / sizeof(gPeerClasses[0]);
  return gPeerClasses;
}

JPeerClass *FindPeerClass(const char *peer) {
  for (JPeerClass &c : gPeerClasses) {
    if (std::strcmp(c.peer, peer) == 0) {
      return &c;
    }
  }
  return nullptr;
}

bool InitializeReferences(const char *className, JMemberInfo *table, int count, jclass &classRef,
                          int &numFields, int &numMethods) {
  JNIEnv *env = GetJNIEnv();
  int stop = -1; /* entry at which the walk stopped */
  if (env != nullptr) {
    jclass local = env->FindClass(className);
    bool failed = ClearJNIException(env, false) || local == nullptr;
    if (!failed) {
      classRef = static_cast<jclass>(env->NewGlobalRef(local));
      env->DeleteLocalRef(local);
      failed = classRef == nullptr;
    }
    for (int i = 0; !failed && i < count; ++i) {
      JMemberInfo &m = table[i];
      char trace[1024];
      if (m.kind == kJField) {
        m.fieldId = env->GetFieldID(classRef, m.name, m.signature);
        if (ClearJNIException(env, false)) {
          m.fieldId = nullptr;
          stop = i;
          break;
        }
        if (m.fieldId != nullptr) {
          ++numFields;
        } else {
          std::snprintf(trace, sizeof trace, "Field ID for '%s' not found", m.name);
          TRACE(className, "InitializeReferences", trace);
        }
      } else if (m.kind == kJMethod) {
        m.methodId = m.binding == kJStatic ? env->GetStaticMethodID(classRef, m.name, m.signature)
                                           : env->GetMethodID(classRef, m.name, m.signature);
        if (ClearJNIException(env, false)) {
          m.methodId = nullptr;
          stop = i;
          break;
        }
        if (m.methodId != nullptr) {
          ++numMethods;
        } else {
          std::snprintf(trace, sizeof trace, "Method ID for '%s' with desc '%s' not found", m.name,
                        m.signature);
          TRACE(className, "InitializeReferences", trace);
        }
      } else {
        return false;
      }
    }
  }
  if (count == numFields + numMethods) {
    return true;
  }
  /* The first entry that did not resolve names the failure. */
  if (stop < 0) {
    for (int i = 0; i < count; ++i) {
      if ((table[i].kind == kJField && table[i].fieldId == nullptr) ||
          (table[i].kind == kJMethod && table[i].methodId == nullptr)) {
        stop = i;
        break;
      }
    }
  }
  char text[1024] = "";
  if (stop >= 0) {
    std::snprintf(text, sizeof text, "%s ID for '%s' with desc '%s' not found",
                  table[stop].kind == kJField ? "Variable" : "Method", table[stop].name,
                  table[stop].signature);
  }
  TRACE(className, "InitializeReferences", text);
  std::printf("\n %s::%s caused error: %s ", className, "InitializeReferences", text);
  std::fflush(stdout);
  ReportJNIException();
  return false;
}

void CleanReferences(jclass &classRef) {
  JNIEnv *env = GetJNIEnv();
  if (env != nullptr && classRef != nullptr) {
    env->DeleteGlobalRef(classRef);
  }
  classRef = nullptr;
}

jobject NewObject(jclass cls, jmethodID) {
  if (cls == nullptr) {
    ReportJNIException();
    return nullptr;
  }
  return JQZTypeMgr::ObjectFromVariant(cls, nullptr, nullptr);
}

jobjectArray NewObjects(jclass cls, int n) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || cls == nullptr || n < 0) {
    return nullptr;
  }
  jobjectArray array = env->NewObjectArray(n, cls, nullptr);
  return ClearJNIException(env, true) ? nullptr : array;
}

QZJNI_END
