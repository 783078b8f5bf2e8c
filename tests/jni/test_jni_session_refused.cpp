/*
 * A session that cannot start reaches Java as QZException carrying the
 * status list, as every other direct native reports a failure: the test
 * runs with an encryption provider library that lacks a required
 * operation on its library path, which the client library refuses when the
 * first session starts.
 */
#include <string>

#include "session_objects.h"

namespace {

using qzjni_test::SessionTest;

class SessionRefused : public SessionTest {};

TEST_F(SessionRefused, StartThrowsWithTheStatusList) {
  jclass cls = env->FindClass("com/vexo/qzsys/api/Proxy");
  jmethodID init = env->GetMethodID(cls, "QZInitialization", "()J");
  jobject proxy = NewProxy();
  long long id = env->CallLongMethod(proxy, init);
  jobject exception = nullptr;
  ASSERT_EQ(TakeException(&exception), "com.vexo.qzsys.api.QZException");
  EXPECT_EQ(id, 0);
  EXPECT_EQ(GetLong(proxy, "m_sessionId"), 0);
  std::string status = ShowStatus(GetObject(exception, "m_lastStatus", "Ljava/util/List;"));
  EXPECT_EQ(status.rfind("{{2,", 0), 0u) << status;
}

}  // namespace
