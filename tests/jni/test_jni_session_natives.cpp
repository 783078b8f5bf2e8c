/*
 * The session natives of Proxy against the loopback stand-in, called
 * through the virtual machine: the session's handle written back to the
 * Proxy and returned, the server's version read through the session, the
 * user's last status after the end, and a failure reported as QZException.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include "handles.h"
#include "server/standin.h"
#include "session_context.h"
#include "session_objects.h"

namespace {

using namespace qzjni;
using qzjni_test::SessionTest;

class SessionNatives : public SessionTest {
 protected:
  static void SetUpTestSuite() {
    server_ = new standin::StandIn;
    ASSERT_TRUE(server_->Start());
    setenv("QZTCPPORT", std::to_string(server_->Port()).c_str(), 1);
  }
  static void TearDownTestSuite() {
    unsetenv("QZTCPPORT");
    server_->Stop();
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    SessionTest::SetUp();
    jclass proxy = env->FindClass("com/vexo/qzsys/api/Proxy");
    init_ = env->GetMethodID(proxy, "QZInitialization", "()J");
    term_ = env->GetMethodID(proxy, "QZTermination", "(Lcom/vexo/qzsys/api/QZServerUser;)J");
    env->DeleteLocalRef(proxy);
  }
  jobject Demo() {
    jobject user = NewUser();
    SetText(user, "m_user", "Demo");
    SetText(user, "m_password", "pw");
    SetText(user, "m_server", "127.0.0.1");
    return user;
  }
  /* Each call takes what it threw into thrown_ ("" when nothing). */
  long long Start(jobject proxy) {
    long long id = env->CallLongMethod(proxy, init_);
    thrown_ = TakeException();
    return id;
  }
  long long End(jobject proxy, jobject user) {
    long long id = env->CallLongMethod(proxy, term_, user);
    thrown_ = TakeException();
    return id;
  }

  static standin::StandIn *server_;
  jmethodID init_ = nullptr;
  jmethodID term_ = nullptr;
  std::string thrown_;
};

standin::StandIn *SessionNatives::server_ = nullptr;

TEST_F(SessionNatives, StartAskEndThroughTheProxy) {
  jobject proxy = NewProxy();
  long long id = Start(proxy);
  ASSERT_EQ(thrown_, "");
  ASSERT_GT(id, 0);
  EXPECT_EQ(GetLong(proxy, "m_sessionId"), id);
  ASSERT_NE(SessionOfHandle(id), nullptr);

  /* A call on the session: the server's version, cached in the user. */
  jobject user = Demo();
  QZControlStruct control;
  MakeQZControlStruct(&control, proxy, user);
  EXPECT_TRUE(GetMultipleSupported(&control, user, kGetMultipleCharMenus));
  EXPECT_EQ(GetText(user, "m_versionString"), "14.00.00");
  EXPECT_EQ(GetInt(user, "m_isGetMultipleCharMenusSupported"), 1);

  void *session = SessionOfHandle(id);
  EXPECT_EQ(End(proxy, user), 0);
  EXPECT_EQ(thrown_, "");
  EXPECT_EQ(GetLong(proxy, "m_sessionId"), 0);
  EXPECT_EQ(ShowStatus(GetObject(user, "m_lastStatus", "Ljava/util/List;")), "{}");
  EXPECT_EQ(SessionHandles().Find(session), 0) << "the ended session keeps no handle";

  /* Ending again without a user: no session, nothing thrown. */
  EXPECT_EQ(End(proxy, nullptr), 0);
  EXPECT_EQ(thrown_, "");
}

TEST_F(SessionNatives, EachProxyHasItsOwnSession) {
  jobject a = NewProxy();
  jobject b = NewProxy();
  long long first = Start(a);
  long long second = Start(b);
  ASSERT_EQ(thrown_, "");
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(End(a, nullptr), 0);
  EXPECT_EQ(End(b, nullptr), 0);
  EXPECT_EQ(thrown_, "");
}

/* The version of a server that cannot be reached stays unknown: the check
 * says no, stores nothing, and asks again next time. */
TEST_F(SessionNatives, UnreachableServerLeavesTheVersionUnknown) {
  jobject proxy = NewProxy();
  ASSERT_GT(Start(proxy), 0);
  ASSERT_EQ(thrown_, "");
  jobject user = Demo();
  SetText(user, "m_server", "127.0.0.1");
  SetInt(user, "m_isGetMultipleFieldSupported", -1);
  std::string port = std::getenv("QZTCPPORT");
  setenv("QZTCPPORT", "1", 1);
  QZControlStruct control;
  MakeQZControlStruct(&control, proxy, user);
  /* The session read its port at the start: a server name the resolver
   * refuses makes the call fail instead. */
  std::snprintf(control.server, sizeof control.server, "%s", "no-such-host.invalid");
  EXPECT_FALSE(GetMultipleSupported(&control, user, kGetMultipleField));
  setenv("QZTCPPORT", port.c_str(), 1);
  EXPECT_EQ(GetText(user, "m_versionString"), "null");
  EXPECT_EQ(GetInt(user, "m_isGetMultipleFieldSupported"), -1);
  EXPECT_EQ(End(proxy, nullptr), 0);
  EXPECT_EQ(thrown_, "");
}

}  // namespace
