/*
 * Smoke test of the i386 bridge's session natives under qemu-user: a Proxy
 * starts a session against the loopback stand-in, the server's version is
 * read through it, and the session ends; on a session, an XML call through
 * eval reaches the i386 XML library, and deep qualifiers cross eval under
 * the JNI checker.
 */
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "natives/qualifier_natives.h"
#include "server/standin.h"
#include "session_context.h"
#include "session_objects.h"
#include "throwing_cases.h"

namespace {

using namespace qzjni;

class SmokeSession : public qzjni_test::SessionTest {};

TEST_F(SmokeSession, ProxyStartsAndEndsASession) {
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
  jclass cls = env->FindClass("com/vexo/qzsys/api/Proxy");
  jmethodID init = env->GetMethodID(cls, "QZInitialization", "()J");
  jmethodID term = env->GetMethodID(cls, "QZTermination", "(Lcom/vexo/qzsys/api/QZServerUser;)J");
  jobject proxy = NewProxy();
  long long id = env->CallLongMethod(proxy, init);
  EXPECT_EQ(TakeException(), "");
  EXPECT_GT(id, 0);
  EXPECT_EQ(GetLong(proxy, "m_sessionId"), id);
  jobject user = NewUser();
  SetText(user, "m_user", "Demo");
  SetText(user, "m_password", "pw");
  SetText(user, "m_server", "127.0.0.1");
  QZControlStruct control;
  MakeQZControlStruct(&control, proxy, user);
  EXPECT_TRUE(GetMultipleSupported(&control, user, kGetMultipleVuis));
  EXPECT_EQ(GetText(user, "m_versionString"), "14.00.00");
  EXPECT_EQ(env->CallLongMethod(proxy, term, user), 0);
  EXPECT_EQ(TakeException(), "");
  EXPECT_EQ(GetLong(proxy, "m_sessionId"), 0);
  unsetenv("QZTCPPORT");
  server.Stop();
}

class SmokeEval : public qzjni_test::SessionTest {
 protected:
  jobject Eval(jobject proxy, std::initializer_list<jobject> elements) {
    jclass cls = env->FindClass("com/vexo/qzsys/api/Proxy");
    jmethodID eval = env->GetMethodID(cls, "eval", "([Ljava/lang/Object;)Ljava/lang/Object;");
    env->DeleteLocalRef(cls);
    jobject result = env->CallObjectMethod(proxy, eval, Arr(elements));
    EXPECT_EQ(TakeException(), "");
    return result;
  }
};

TEST_F(SmokeEval, XmlAndDeepQualifiersThroughEval) {
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
  jobject proxy = NewProxy();
  jobject user = NewUser();
  SetText(user, "m_user", "Demo");
  SetText(user, "m_password", "pw");
  SetText(user, "m_server", "127.0.0.1");
  ASSERT_EQ(Show(At(Eval(proxy, {Str("QZInitialization"), user}), 0)), "0");

  /* The XML library of this build, by the name the bridge loads. */
  jobject footer = Eval(proxy, {Str("QZSetDocFooterToXML"), user, Parse("{1,null}")});
  ASSERT_EQ(Length(footer), 4);
  EXPECT_EQ(Show(At(footer, 0)) + Show(At(footer, 1)), "0{}");
  EXPECT_EQ(Show(At(footer, 3)), "{1,\"</root>\n\"}");

  /* Qualifiers at the bound and past it, to the client library and to the
   * bridge's printer. */
  jobject encoded = Eval(proxy, {Str("QZEncodeQZQualifierStruct"), user, Nots(999)});
  EXPECT_EQ(Show(At(encoded, 0)), "0");
  jobject decoded = Eval(proxy, {Str("QZDecodeQZQualifierStruct"), user, At(encoded, 4)});
  EXPECT_EQ(Show(At(decoded, 0)), "0");
  EXPECT_EQ(Show(At(decoded, 4)), Show(Nots(999)));
  /* The same text with 1001 NOTs more in front decodes deeper than the
   * bound: the call or the way back to Java refuses it. */
  std::string deeper = AsStr(At(encoded, 4));
  for (int i = 0; i < 1001; ++i) deeper = "3\\" + deeper;
  jobject refusedBack = Eval(proxy, {Str("QZDecodeQZQualifierStruct"), user, Str(deeper.c_str())});
  EXPECT_EQ(Show(At(refusedBack, 0)), "2");
  EXPECT_EQ(At(refusedBack, 4), nullptr);
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "NOT ";
  jobject parsed = Eval(proxy, {Str("QZGetQualifier"), user, Str((text + "1 = 1").c_str())});
  EXPECT_EQ(Show(At(parsed, 0)), "2");
  jobject refused = Eval(proxy, {Str("QZEncodeQZQualifierStruct"), user, Nots(2000)});
  EXPECT_EQ(Show(At(refused, 0)), "2");
  jobject entry = At(At(refused, 1), 0);
  EXPECT_EQ(Show(At(entry, 1)) + Show(At(entry, 3)), "402\"a value nests deeper than 1000 levels\"");
  EXPECT_EQ(Show(Eval(proxy, {Str("QZGetQualifierString"), user, Nots(2000)})),
            "{2,{{2,402,\"a value nests deeper than 1000 levels\",null}}}");

  EXPECT_EQ(Show(At(Eval(proxy, {Str("QZTermination"), user}), 0)), "0");
  unsetenv("QZTCPPORT");
  server.Stop();
}

/* Another object in the context's place is refused before anything is
 * read from it, under the JNI checker. */
TEST_F(SmokeEval, WrongContextsAreRefused) {
  jobject proxy = NewProxy();
  for (jobject wrong : {static_cast<jobject>(Str("Entry Form")), Int(7), static_cast<jobject>(Arr({})), proxy}) {
    jobject result = Eval(proxy, {Str("QZGetServerInfo"), wrong, Parse("{6}")});
    ASSERT_EQ(Length(result), 2) << Show(result);
    jobject entry = At(At(result, 1), 0);
    EXPECT_EQ(Show(At(result, 0)) + Show(At(entry, 1)), "29915");
  }
}

/* A tree whose conversion throws in the type manager fails the direct
 * native with a QZException. */
TEST_F(SmokeEval, ThrowingConversionsFailTheNative) {
  jobject proxy = NewProxy();
  /* In a thread of its own, as a Java program's threads are (the machine
   * guards their stacks, not the stack of the thread that made it). */
  JavaVM *vm = nullptr;
  ASSERT_EQ(env->GetJavaVM(&vm), JNI_OK);
  jobject globalProxy = env->NewGlobalRef(proxy);
  std::vector<std::string> outcomes;
  std::thread caller([&] {
    JNIEnv *own = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void **>(&own), nullptr) != JNI_OK) return;
    jclass userClass = own->FindClass("com/vexo/qzsys/api/QZServerUser");
    jobject user = own->NewObject(userClass, own->GetMethodID(userClass, "<init>", "()V"));
    for (int shape = 0; shape < 3; ++shape) {
      own->PushLocalFrame(16);
      jstring text = Java_com_vexo_qzsys_api_Proxy_QZGetQualifierString(
          own, globalProxy, user, qzjni_test::ThrowingQualifier(own, shape), nullptr, nullptr, 0, 0);
      jthrowable thrown = own->ExceptionOccurred();
      own->ExceptionClear();
      std::string outcome = text == nullptr ? "null" : "text";
      jclass expected = own->FindClass("com/vexo/qzsys/api/QZException");
      if (thrown != nullptr) {
        outcome += own->IsInstanceOf(thrown, expected) ? " QZException" : " another exception";
      }
      outcomes.push_back(outcome);
      own->PopLocalFrame(nullptr);
    }
    vm->DetachCurrentThread();
  });
  caller.join();
  env->DeleteGlobalRef(globalProxy);
  EXPECT_EQ(outcomes, std::vector<std::string>(3, "null QZException"));
}

}  // namespace
