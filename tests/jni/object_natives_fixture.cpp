/*
 * The fixture of the object-style natives' tests (object_natives_fixture.h).
 */
#include "object_natives_fixture.h"

namespace qzjni_test {

void ObjectNativesTest::SetUp() {
  SessionTest::SetUp();
  qzfake::Reset();
  proxy = NewProxy();
  jclass cls = env->FindClass("com/vexo/qzsys/api/Proxy");
  env->CallLongMethod(proxy, env->GetMethodID(cls, "QZInitialization", "()J"));
  ASSERT_EQ(TakeException(), "");
  env->DeleteLocalRef(cls);
  user = NewUser();
  SetText(user, "m_user", "Demo");
  qzfake::Reset();
}

void ObjectNativesTest::TearDown() {
  ASSERT_EQ(TakeException(), "");
  qzfake::Reset();
  SessionTest::TearDown();
}

int ObjectNativesTest::CallInt(jobject o, const char *name, const char *sig) {
  jclass c = env->GetObjectClass(o);
  int value = env->CallIntMethod(o, env->GetMethodID(c, name, sig));
  env->DeleteLocalRef(c);
  return Checked(env, value);
}

jobject ObjectNativesTest::CallObject(jobject o, const char *name, const char *sig) {
  jclass c = env->GetObjectClass(o);
  jobject value = env->CallObjectMethod(o, env->GetMethodID(c, name, sig));
  env->DeleteLocalRef(c);
  return Checked(env, value);
}

std::string ObjectNativesTest::CallText(jobject o, const char *name) {
  jobject text = CallObject(o, name, "()Ljava/lang/String;");
  return text == nullptr ? "null" : AsStr(text);
}

jobject ObjectNativesTest::Selection(std::initializer_list<int> on, const char *cls) {
  jobject flags = Make(cls, "()V");
  for (int i : on) {
    Call(flags, "setParameter", "(JZ)V", static_cast<jlong>(i), JNI_TRUE);
  }
  return flags;
}

jbooleanArray ObjectNativesTest::Bools(int n, std::initializer_list<int> on) {
  jbooleanArray array = env->NewBooleanArray(n);
  for (int i : on) {
    jboolean yes = JNI_TRUE;
    env->SetBooleanArrayRegion(array, i, 1, &yes);
  }
  return Checked(env, array);
}

std::string ObjectNativesTest::CallNames() {
  std::string names;
  for (const qzfake::Call &call : qzfake::Calls()) {
    names += (names.empty() ? "" : ",") + call.name;
  }
  return names;
}

std::string ObjectNativesTest::LastStatus() {
  return ShowStatus(GetObject(user, "m_lastStatus", "Ljava/util/List;"));
}

}  // namespace qzjni_test
