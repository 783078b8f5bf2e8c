/*
 * The frame of the object-style natives (object_native_call.h).
 */
#include "object_native_call.h"

#include <cstdlib>
#include <cstring>

#include "jni_text.h"
#include "base_item_peers.h"
#include "session_context.h"

// Holds one native call together: the constructor fills the control record and then begins the
// hold on its session, and the native later passes the outcome back through WriteContext and
// Report. Attribute selections come from two kinds of memory, and m_array tells Release which of
// the two it has to give back.
QZJNI_BEGIN

void NameBuffer::Read(jobject string) {
  // Cleared before the null test, so a null string gives an empty name and a reused buffer keeps
  // no earlier text.
  text[0] = '\0';
  if (string != nullptr) {
    jStringToChars(static_cast<jstring>(string), text, static_cast<int>(sizeof(text)));
  }
}

SelectionFlags SelectionFlags::FromCriteria(jobject selection) {
  SelectionFlags flags;
  if (selection == nullptr) {
    return flags;
  }
  unsigned char *block = nullptr;
  int length = 0;
  JCriteriaFlags::getParameters(selection, &block, &length);
  if (block != nullptr && length > 0) {
    flags.m_flags = block;
    flags.m_length = length;
  } else {
    // A block that came back with length 0 is not taken over by flags, so it is freed here.
    std::free(block);
  }
  return flags;
}

SelectionFlags SelectionFlags::FromBooleans(JNIEnv *env, jbooleanArray array) {
  SelectionFlags flags;
  if (env == nullptr || array == nullptr) {
    return flags;
  }
  jsize length = env->GetArrayLength(array);
  // An empty array leaves before its elements are fetched, so there is nothing to release.
  if (ClearJNIException(env, true) || length <= 0) {
    return flags;
  }
  jboolean *elements = env->GetBooleanArrayElements(array, nullptr);
  if (ClearJNIException(env, true) || elements == nullptr) {
    return flags;
  }
  flags.m_flags = elements;
  flags.m_length = static_cast<int>(length);
  flags.m_env = env;
  flags.m_array = array;
  return flags;
}

void SelectionFlags::CopyTo(unsigned char *out, int n) const {
  for (int i = 0; i < n; ++i) {
    // Reads past m_length give 0: flags {1, 0} copied with n = 4 become 1, 0, 0, 0.
    out[i] = (*this)[i] ? 1 : 0;
  }
}

void SelectionFlags::Release() {
  if (m_array != nullptr) {
    /* Read only: released without copying back. */
    m_env->ReleaseBooleanArrayElements(m_array, const_cast<jboolean *>(m_flags), JNI_ABORT);
  } else {
    // Without an array this is a criteria block or nothing, and free accepts null.
    std::free(const_cast<unsigned char *>(m_flags));
  }
  m_flags = nullptr;
  m_length = 0;
  m_env = nullptr;
  m_array = nullptr;
}

void SelectionFlags::Take(SelectionFlags &other) {
  m_flags = other.m_flags;
  m_length = other.m_length;
  m_env = other.m_env;
  m_array = other.m_array;
  // The source is emptied, otherwise both destructors would release the same block.
  other.m_flags = nullptr;
  other.m_length = 0;
  other.m_env = nullptr;
  other.m_array = nullptr;
}

jintArray IdsToJava(JNIEnv *env, const QZInternalIdList *ids) {
  if (env == nullptr || ids == nullptr || ids->numItems == 0 || ids->internalIdList == nullptr) {
    return nullptr;
  }
  auto n = static_cast<jsize>(ids->numItems);
  jintArray array = env->NewIntArray(n);
  if (ClearJNIException(env, true) || array == nullptr) {
    return nullptr;
  }
  env->SetIntArrayRegion(array, 0, n, reinterpret_cast<const jint *>(ids->internalIdList));
  if (ClearJNIException(env, true)) {
    env->DeleteLocalRef(array);
    return nullptr;
  }
  return array;
}

ObjectCall::ObjectCall(jobject proxyObject, jobject userObject) : proxy(proxyObject), user(userObject) {
  MakeQZControlStruct(&control, proxy, user);
  // Must follow MakeQZControlStruct, because the session id is read from the record.
  hold.Begin(control.sessionId);
}

ObjectCall::~ObjectCall() { FreeQZStatusList(&status, QZ_FALSE); }

void ObjectCall::WriteContext() { UpdateContextInfo(user, &control); }

bool ObjectCall::Report(int rc, bool keep) {
  bool threw = UpdateLastStatus(user, &status, rc);
  // With keep set, the list stays readable until the destructor frees it.
  if (!keep) {
    FreeQZStatusList(&status, QZ_FALSE);
  }
  return threw;
}

bool ObjectCall::MultipleSupported(GetMultipleKind kind) { return GetMultipleSupported(&control, user, kind); }

QZJNI_END
