/*
 * Loading and unloading of the bridge in the virtual machine: the locale,
 * the UTF-8 code set of the multibyte layer, the member tables of the
 * table-style peer classes (a class or member that does not resolve makes
 * the virtual machine refuse the library) and the String support.
 */
#include <clocale>
#include <jni.h>

#include "jni_text.h"
#include "peer_table.h"
#include "runtime/codeset.h"

namespace {

jclass gIntegerClass = nullptr;
jfieldID gIntegerValue = nullptr;

/* java/lang/Integer and its field "value", kept (nothing else uses them). */
bool LookUpInteger(JNIEnv *env) {
  jclass local = env->FindClass("java/lang/Integer");
  if (qzjni::ClearJNIException(env, true) || local == nullptr) {
    return false;
  }
  if (gIntegerClass == nullptr) {
    gIntegerClass = static_cast<jclass>(env->NewGlobalRef(local));
  }
  env->DeleteLocalRef(local);
  if (gIntegerClass == nullptr) {
    return false;
  }
  gIntegerValue = env->GetFieldID(gIntegerClass, "value", "I");
  return !qzjni::ClearJNIException(env, true) && gIntegerValue != nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) jint JNI_OnLoad(JavaVM *vm, void *) {
  qzjni::gJVM = vm;
  std::setlocale(LC_ALL, "");
  InitMbutilExt(65);
  size_t count = 0;
  qzjni::JPeerClass *classes = qzjni::PeerClasses(&count);
  bool resolved = true;
  for (size_t i = 0; i < count && resolved; ++i) {
    qzjni::JPeerClass &c = classes[i];
    resolved = qzjni::InitializeReferences(c.className, c.members, c.count, c.classRef, c.numFields, c.numMethods);
  }
  if (resolved) {
    qzjni::initializeUtil();
  }
  JNIEnv *env = qzjni::GetJNIEnv();
  bool integer = env != nullptr && LookUpInteger(env);
  return resolved && integer ? JNI_VERSION_1_2 : -1;
}

extern "C" __attribute__((visibility("default"))) void JNI_OnUnLoad(JavaVM *, void *) {
  size_t count = 0;
  qzjni::JPeerClass *classes = qzjni::PeerClasses(&count);
  for (size_t i = 0; i < count; ++i) {
    qzjni::CleanReferences(classes[i].classRef);
  }
  JNIEnv *env = qzjni::GetJNIEnv();
  if (env != nullptr && gIntegerClass != nullptr) {
    env->DeleteGlobalRef(gIntegerClass);
    gIntegerClass = nullptr;
  }
  qzjni::cleanupUtil();
}
