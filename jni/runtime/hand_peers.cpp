/*
 * The member caches of the hand-written peer classes (rows of
 * hand_peer_members.def) and their resolution at load.
 */
#include "hand_peers.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "peer_table.h"

// Builds the cached JNI ids of the hand-written peers by expanding hand_peer_members.def twice:
// first into one HandMember array per class, then into gHandPeers, whose rows point at those
// arrays. GetCacheIDs fills a row with a global class reference and its ids, CleanRefs empties it
// again, and HandMemberEnv hands out an environment only for a member that resolved.
QZJNI_BEGIN

namespace {

#define QZ_HAND_PEER(peer, cls) HandMember peer##_members[] = {
#define QZ_HAND_FIELD(name, sig) {kJField, name, sig, nullptr, nullptr},
#define QZ_HAND_METHOD(name, sig) {kJMethod, name, sig, nullptr, nullptr},
#define QZ_HAND_PEER_END(peer) };
#include "hand_peer_members.def"
#undef QZ_HAND_PEER
#undef QZ_HAND_FIELD
#undef QZ_HAND_METHOD
#undef QZ_HAND_PEER_END

// The second pass blanks the member macros, so each class leaves one row; its count is taken from
// the size of the array made in the first pass.
#define QZ_HAND_PEER(peer, cls) \
  {#peer, cls, peer##_members, static_cast<int>(sizeof(peer##_members) / sizeof(HandMember)), nullptr},
#define QZ_HAND_FIELD(name, sig)
#define QZ_HAND_METHOD(name, sig)
#define QZ_HAND_PEER_END(peer)
HandPeerClass gHandPeers[] = {
#include "hand_peer_members.def"
};
#undef QZ_HAND_PEER
#undef QZ_HAND_FIELD
#undef QZ_HAND_METHOD
#undef QZ_HAND_PEER_END

const char kPackage[] = "com/vexo/qzsys/api/";

}  // namespace

HandPeerClass *HandPeerClasses(size_t *count) {
  *count = sizeof(gHandPeers) / sizeof(gHandPeers[0]);
  return gHandPeers;
}

HandPeerClass *FindHandPeerClass(const char *peer) {
  for (HandPeerClass &c : gHandPeers) {
    if (std::strcmp(c.peer, peer) == 0) {
      return &c;
    }
  }
  return nullptr;
}

bool GetCacheIDs(HandPeerClass &c, jobject object) {
  std::string name = std::string(kPackage) + c.className;
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr) {
    TRACE(name.c_str(), "GetCacheIDs", "no JNI environment");
    return false;
  }
  jclass local = object != nullptr ? env->GetObjectClass(object) : env->FindClass(name.c_str());
  if (ClearJNIException(env, false) || local == nullptr) {
    TRACE(name.c_str(), "GetCacheIDs", "class not found");
    return false;
  }
  // The old references go only once the new class is in hand: a failed lookup keeps an earlier
  // cache, and a repeated call does not leak the previous global reference.
  CleanRefs(c);
  // A local reference ends with the native call; the global one keeps the class loaded and so the
  // ids below valid.
  c.classRef = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  if (c.classRef == nullptr) {
    return false;
  }
  for (int i = 0; i < c.count; ++i) {
    HandMember &m = c.members[i];
    if (m.kind == kJField) {
      m.fieldId = env->GetFieldID(c.classRef, m.name, m.signature);
    } else {
      m.methodId = env->GetMethodID(c.classRef, m.name, m.signature);
    }
    // A row fills just one of the two ids, so only both being null is a miss. The lookup's
    // exception must be cleared before the next JNI call.
    if (ClearJNIException(env, false) || (m.fieldId == nullptr && m.methodId == nullptr)) {
      m.fieldId = nullptr;
      m.methodId = nullptr;
      char trace[512];
      std::snprintf(trace, sizeof trace, "ID for '%s' with desc '%s' not found", m.name, m.signature);
      TRACE(name.c_str(), "GetCacheIDs", trace);
    }
  }
  return true;
}

void CleanRefs(HandPeerClass &c) {
  JNIEnv *env = GetJNIEnv();
  if (env != nullptr && c.classRef != nullptr) {
    env->DeleteGlobalRef(c.classRef);
  }
  c.classRef = nullptr;
  for (int i = 0; i < c.count; ++i) {
    c.members[i].fieldId = nullptr;
    c.members[i].methodId = nullptr;
  }
}

JNIEnv *HandMemberEnv(HandPeerClass &c, int index) {
  HandMember &m = c.members[index];
  if (c.classRef == nullptr || (m.fieldId == nullptr && m.methodId == nullptr)) {
    char trace[512];
    std::snprintf(trace, sizeof trace, "'%s' was not resolved at load", m.name);
    TRACE(c.className, "HandMemberEnv", trace);
    return nullptr;
  }
  return GetJNIEnv();
}

QZJNI_END
