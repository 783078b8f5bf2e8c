/*
 * A list result that does not fit the virtual machine's heap (8 MB here),
 * through the real client library against the loopback stand-in (in both
 * trees): 50,000 server-information texts. The first OutOfMemoryError
 * ends the conversion and the call (9916) and the machine goes on
 * answering.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "jvm_env.h"
#include "server/standin.h"

namespace {

using qzjni_test::JniTest;

TEST(SmallHeapLive, ServerInformationLargerThanTheHeapEndsTheCall) {
  JNIEnv *env = qzjni_test::Env();
  ASSERT_NE(env, nullptr);
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  server.SetServerInfo(6, std::string(100, 'v'));
  setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
  env->PushLocalFrame(64);
  jclass proxyClass = env->FindClass("com/vexo/qzsys/api/Proxy");
  jmethodID eval = env->GetMethodID(proxyClass, "eval", "([Ljava/lang/Object;)Ljava/lang/Object;");
  jobject proxy = env->NewObject(proxyClass, env->GetMethodID(proxyClass, "<init>", "()V"));
  jobject user = qzjni_test::NewServerUser(env, "127.0.0.1");
  jclass objectClass = env->FindClass("java/lang/Object");
  /* The return code, then the number and appended text of the first
   * status entry ("2 9916 java.lang.OutOfMemoryError"). */
  auto call = [&](std::vector<jobject> elements) {
    env->PushLocalFrame(16);
    jobjectArray args = env->NewObjectArray(static_cast<jsize>(elements.size()), objectClass, nullptr);
    for (size_t i = 0; i < elements.size(); ++i) env->SetObjectArrayElement(args, static_cast<jsize>(i), elements[i]);
    auto result = static_cast<jobjectArray>(qzjni_test::Checked(env, env->CallObjectMethod(proxy, eval, args)));
    std::string out;
    jclass integer = env->FindClass("java/lang/Integer");
    jmethodID intValue = env->GetMethodID(integer, "intValue", "()I");
    out = std::to_string(qzjni_test::Checked(env, env->CallIntMethod(env->GetObjectArrayElement(result, 0), intValue)));
    auto status = static_cast<jobjectArray>(env->GetObjectArrayElement(result, 1));
    if (env->GetArrayLength(status) > 0) {
      auto entry = static_cast<jobjectArray>(env->GetObjectArrayElement(status, 0));
      out += " " + std::to_string(qzjni_test::Checked(
                       env, env->CallIntMethod(env->GetObjectArrayElement(entry, 1), intValue)));
      auto appended = static_cast<jstring>(env->GetObjectArrayElement(entry, 3));
      if (appended != nullptr) {
        const char *chars = env->GetStringUTFChars(appended, nullptr);
        out += std::string(" ") + chars;
        env->ReleaseStringUTFChars(appended, chars);
      }
    }
    env->PopLocalFrame(nullptr);
    return out;
  };
  ASSERT_EQ(call({env->NewStringUTF("QZInitialization"), user}), "0");
  constexpr jsize kItems = 50000;
  std::vector<jint> sixes(kItems, 6);
  jintArray many = env->NewIntArray(kItems);
  env->SetIntArrayRegion(many, 0, kItems, sixes.data());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(call({env->NewStringUTF("QZGetServerInfo"), user, many, nullptr}), "2 9916 java.lang.OutOfMemoryError");
  }
  env->DeleteLocalRef(many);
  /* The machine still answers, and a call that fits still succeeds. */
  jintArray one = env->NewIntArray(1);
  env->SetIntArrayRegion(one, 0, 1, sixes.data());
  EXPECT_EQ(call({env->NewStringUTF("QZGetServerInfo"), user, one, nullptr}), "0");
  EXPECT_EQ(call({env->NewStringUTF("QZTermination"), user}), "0");
  env->PopLocalFrame(nullptr);
  EXPECT_TRUE(qzjni_test::TakeJvmMessages().empty());
  unsetenv("QZTCPPORT");
  server.Stop();
}

}  // namespace
