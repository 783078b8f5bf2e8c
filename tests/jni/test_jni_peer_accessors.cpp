/*
 * The accessors of the session peers and of the workflow lock that no
 * call of the bridge uses, each against the Java stand-ins: the user's
 * cache id, operation time and last status, a timestamp's value through
 * the peer and the static form, an exception's last status, a default
 * output-document result, and a lock's type and key.
 */
#include <cstring>
#include <string>

#include "qualifier_peer.h"
#include "session_objects.h"
#include "session_peers.h"

namespace {

using namespace qzjni;
using qzjni_test::SessionTest;

using PeerAccessors = SessionTest;

TEST_F(PeerAccessors, ServerUserCacheIdOperationTimeAndLastStatus) {
  jobject user = NewUser();
  JQZServerUser::SetCacheID(user, -42);
  EXPECT_EQ(GetLong(user, "m_cacheId"), -42);
  EXPECT_EQ(JQZServerUser::GetCacheID(user), -42);
  JQZServerUser::SetCacheID(nullptr, 5); /* a null user is left alone */

  // The long form leaves the user as it is; the object form stores the
  // very object given.
  EXPECT_TRUE(JQZServerUser::SetOperationTime(user, 1700000000));
  EXPECT_EQ(GetObject(user, "m_operationTime", "Lcom/vexo/qzsys/api/Timestamp;"), nullptr);
  jobject time = NewTimestamp(1234);
  JQZServerUser::setOperationTime(user, time);
  jobject stored = GetObject(user, "m_operationTime", "Lcom/vexo/qzsys/api/Timestamp;");
  EXPECT_TRUE(env->IsSameObject(stored, time));
  EXPECT_EQ(JQZServerUser::getOperationTime(user), 1234);

  EXPECT_EQ(JQZServerUser::getLastStatus(user), nullptr);
  QZStatusStruct one = {2, 8, const_cast<char *>("warned"), nullptr};
  QZStatusList status = {1, &one};
  jobject list = JStatusInfo::NewObjects(user, &status);
  ASSERT_NE(list, nullptr);
  JQZServerUser::setLastStatus(user, list);
  jobject back = JQZServerUser::getLastStatus(user);
  EXPECT_TRUE(env->IsSameObject(back, list));
  EXPECT_EQ(ShowStatus(back), ShowStatus(list));
  env->DeleteLocalRef(back);
  EXPECT_EQ(JQZServerUser::getLastStatus(nullptr), nullptr);
  EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(PeerAccessors, TimestampValueThroughThePeerAndTheStaticForm) {
  jobject time = NewTimestamp(0);
  JTimestamp peer(time);
  peer.setValue(-86400);
  EXPECT_EQ(GetLong(time, "m_timestamp"), -86400);
  EXPECT_EQ(peer.getValue(), -86400);
  JTimestamp::SetValue(time, 2000000000L);
  EXPECT_EQ(peer.getValue(), 2000000000L);
  EXPECT_EQ(JTimestamp::toLong(time), 2000000000L);

  JTimestamp none(nullptr);
  none.setValue(7);
  EXPECT_EQ(none.getValue(), 0);
  JTimestamp::SetValue(nullptr, 7);
  EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(PeerAccessors, ExceptionLastStatusAndDefaultXmlResult) {
  jobject user = NewUser();
  jobject exception = JQZException::NewObject(user, nullptr);
  ASSERT_NE(exception, nullptr);
  QZStatusStruct two[2] = {{2, 9, const_cast<char *>("first"), nullptr}, {1, 4, const_cast<char *>("second"), nullptr}};
  QZStatusList status = {2, two};
  jobject list = JStatusInfo::NewObjects(user, &status);
  ASSERT_NE(list, nullptr);
  JQZException(exception).setLastStatus(list);
  jobject stored = GetObject(exception, "m_lastStatus", "Ljava/util/List;");
  EXPECT_TRUE(env->IsSameObject(stored, list));
  JQZException(nullptr).setLastStatus(list);

  QZXMLEntryReturn result{};
  result.outputDoc = const_cast<char *>("<doc/>");
  jobject xml = JXMLEntryReturn::NewObject(&result);
  ASSERT_NE(xml, nullptr);
  jclass cls = env->FindClass("com/vexo/qzsys/api/XMLEntryReturn");
  EXPECT_TRUE(env->IsInstanceOf(xml, cls));
  EXPECT_EQ(GetText(xml, "m_outputDoc"), "null") << "a default result";
  EXPECT_NE(JXMLEntryReturn::NewObject(nullptr), nullptr);
  EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(PeerAccessors, WorkflowLockTypeAndKey) {
  QZWorkflowLockStruct lock = {1, "old"};
  jobject object = JWorkflowLockInfo::NewObject(&lock);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(JWorkflowLockInfo::getLockType(object), 1);
  JWorkflowLockInfo::setLockType(object, 2);
  EXPECT_EQ(GetInt(object, "m_lockType"), 2);

  char key[31];
  JWorkflowLockInfo::getLockKey(object, key);
  EXPECT_STREQ(key, "old");
  JWorkflowLockInfo::setLockKey(object, "sesame");
  EXPECT_EQ(GetText(object, "m_lockKey"), "sesame");
  SetText(object, "m_lockKey", std::string(40, 'k').c_str());
  JWorkflowLockInfo::getLockKey(object, key);
  EXPECT_EQ(std::string(key), std::string(30, 'k')) << "cut to the buffer";
  JWorkflowLockInfo::setLockKey(object, nullptr);
  JWorkflowLockInfo::getLockKey(object, key);
  EXPECT_STREQ(key, "");

  EXPECT_EQ(JWorkflowLockInfo::getLockType(nullptr), 0);
  JWorkflowLockInfo::setLockType(nullptr, 3);
  JWorkflowLockInfo::setLockKey(nullptr, "x");
  std::strcpy(key, "stale");
  JWorkflowLockInfo::getLockKey(nullptr, key);
  EXPECT_STREQ(key, "");
  EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
