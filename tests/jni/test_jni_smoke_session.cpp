/*
 * Smoke test of the i386 bridge's session natives under qemu-user: a Proxy
 * starts a session against the loopback stand-in, the server's version is
 * read through it, and the session ends; on a session, an XML call through
 * eval reaches the i386 XML library, and deep qualifiers cross eval under
 * the JNI checker.
 */
#include <cstdlib>
#include <string>

#include "server/standin.h"
#include "session_context.h"
#include "session_objects.h"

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

}  // namespace
