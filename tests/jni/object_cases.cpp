/*
 * Property-list hooks of the object-peer tests over the PropInfo stand-in.
 */
#include "object_cases.h"

#include <cstdlib>

namespace qzjni_test {

namespace {

jclass PropClass(JNIEnv *env) {
  static jclass cls = static_cast<jclass>(env->NewGlobalRef(env->FindClass("com/vexo/qzsys/api/PropInfo")));
  return cls;
}

/* The hooks run inside the peers' conversions: a Java exception is a test
 * fault. */
void Checked(JNIEnv *env) { EXPECT_FALSE(qzjni::ClearJNIException(env, true)); }

}  // namespace

jobjectArray PropsToJava(const QZPropList *props) {
  JNIEnv *env = qzjni::GetJNIEnv();
  if (props == nullptr || props->numItems == 0) {
    return nullptr;
  }
  jclass cls = PropClass(env);
  jmethodID ctor = env->GetMethodID(cls, "<init>", "(ILcom/vexo/qzsys/api/Value;)V");
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(props->numItems), cls, nullptr);
  Checked(env);
  /* Property 20 first, the others after it in list order. */
  std::vector<const QZPropStruct *> order;
  for (QZULong32 i = 0; i < props->numItems; ++i) {
    if (props->propList[i].prop == 20) {
      order.insert(order.begin(), &props->propList[i]);
    } else {
      order.push_back(&props->propList[i]);
    }
  }
  for (size_t i = 0; i < order.size(); ++i) {
    jobject value = qzjni::JValue::NewObject(&order[i]->value);
    jobject prop = env->NewObject(cls, ctor, static_cast<jint>(order[i]->prop), value);
    Checked(env);
    env->SetObjectArrayElement(array, static_cast<jsize>(i), prop);
    Checked(env);
    env->DeleteLocalRef(prop);
    env->DeleteLocalRef(value);
  }
  return array;
}

void PropsFromJava(jobjectArray props, QZPropList *out) {
  JNIEnv *env = qzjni::GetJNIEnv();
  FreeQZPropList(out, 0);
  if (props == nullptr) {
    return;
  }
  jclass cls = PropClass(env);
  jmethodID tag = env->GetMethodID(cls, "getPropertyTag", "()I");
  jmethodID value = env->GetMethodID(cls, "getPropertyValue", "()Lcom/vexo/qzsys/api/Value;");
  jsize n = env->GetArrayLength(props);
  Checked(env);
  out->propList = static_cast<QZPropStruct *>(calloc(static_cast<size_t>(n ? n : 1), sizeof(QZPropStruct)));
  out->numItems = static_cast<QZULong32>(n);
  for (jsize i = 0; i < n; ++i) {
    jobject prop = env->GetObjectArrayElement(props, i);
    Checked(env);
    out->propList[i].prop = static_cast<QZULong32>(env->CallIntMethod(prop, tag));
    Checked(env);
    jobject v = env->CallObjectMethod(prop, value);
    Checked(env);
    qzjni::JValue::GetValue(v, &out->propList[i].value);
    env->DeleteLocalRef(v);
    env->DeleteLocalRef(prop);
  }
}

void InstallPropHooks() {
  qzjni::ObjectPeerHooks hooks = qzjni::GetObjectPeerHooks();
  hooks.propsToJava = PropsToJava;
  hooks.propsFromJava = PropsFromJava;
  qzjni::SetObjectPeerHooks(hooks);
}

}  // namespace qzjni_test
