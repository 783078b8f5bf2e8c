/*
 * Smoke test of the i386 bridge's session natives under qemu-user: a Proxy
 * starts a session against the loopback stand-in, the server's version is
 * read through it, and the session ends.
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

}  // namespace
