/*
 * The session context of a call from Java: the control record made from a
 * Proxy and a QZServerUser, what is written back, the status list as the
 * user's last status and QZException, bulk exceptions, and the server
 * versions that support the get-multiple calls.
 */
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "handles.h"
#include "session_context.h"
#include "session_objects.h"

namespace {

using namespace qzjni;
using qzjni_test::SessionTest;

class SessionContext : public SessionTest {};

TEST_F(SessionContext, ControlRecordFromUserAndProxy) {
  jobject user = NewUser();
  SetLong(user, "m_cacheId", 0x1234567890LL);
  jobject time = NewTimestamp(1700000000);
  SetObject(user, "m_operationTime", "Lcom/vexo/qzsys/api/Timestamp;", time);
  SetText(user, "m_user", std::string(300, 'u').c_str());
  SetText(user, "m_password", std::string(40, 'p').c_str());
  SetText(user, "m_authentication", "Grüße");
  SetText(user, "m_locale", "de_DE");
  SetText(user, "m_server", "srv");
  SetText(user, "m_timeZone", "Europe/Berlin");
  SetText(user, "m_customDateFormat", "dd.MM.yyyy");
  SetText(user, "m_customTimeFormat", nullptr);
  int marker = 0;
  int32_t handle = SessionHandles().Register(&marker);
  jobject proxy = NewProxy();
  SetLong(proxy, "m_sessionId", handle);

  QZControlStruct c;
  std::memset(&c, 0x5a, sizeof c);
  MakeQZControlStruct(&c, proxy, user);
  EXPECT_EQ(c.cacheId, 0x34567890);
  EXPECT_EQ(c.operationTime, 1700000000);
  EXPECT_EQ(std::string(c.user), std::string(254, 'u'));
  EXPECT_EQ(std::string(c.password), std::string(30, 'p'));
  EXPECT_STREQ(c.authString, "Grüße");
  EXPECT_STREQ(c.localeInfo.locale, "de_DE");
  EXPECT_STREQ(c.localeInfo.charSet, "UTF-8");
  EXPECT_STREQ(c.server, "srv");
  EXPECT_STREQ(c.localeInfo.timeZone, "Europe/Berlin");
  EXPECT_STREQ(c.localeInfo.customDateFormat, "dd.MM.yyyy");
  EXPECT_STREQ(c.localeInfo.customTimeFormat, "");
  EXPECT_STREQ(c.localeInfo.separators, "");
  EXPECT_EQ(c.sessionId, &marker);

  /* The handle widened either way names the same session. */
  SetLong(proxy, "m_sessionId", static_cast<long long>(static_cast<uint32_t>(handle)) | (0xffffffffLL << 32));
  MakeQZControlStruct(&c, proxy, nullptr);
  EXPECT_EQ(c.sessionId, &marker);
  SessionHandles().Remove(&marker);

  /* No user: all zero but the session; no proxy: no session. */
  MakeQZControlStruct(&c, proxy, nullptr);
  QZControlStruct zero;
  std::memset(&zero, 0, sizeof zero);
  EXPECT_EQ(std::memcmp(&c, &zero, sizeof c), 0) << "an unknown handle names no session";
  MakeQZControlStruct(&c, nullptr, user);
  EXPECT_EQ(c.sessionId, nullptr);
  EXPECT_STREQ(c.localeInfo.charSet, "UTF-8");
}

TEST_F(SessionContext, ContextAndSessionAreWrittenBackWithTheirSign) {
  jobject user = NewUser();
  QZControlStruct c{};
  c.cacheId = -5;
  c.operationTime = -1;
  UpdateContextInfo(user, &c);
  EXPECT_EQ(GetLong(user, "m_cacheId"), -5);
  jobject time = GetObject(user, "m_operationTime", "Lcom/vexo/qzsys/api/Timestamp;");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(GetLong(time, "m_timestamp"), -1);
  UpdateContextInfo(nullptr, &c);

  int marker = 0;
  c.sessionId = &marker;
  jobject proxy = NewProxy();
  UpdateSessionInfo(proxy, &c);
  int32_t handle = SessionHandles().Find(&marker);
  EXPECT_GT(handle, 0);
  EXPECT_EQ(GetLong(proxy, "m_sessionId"), handle);
  SessionHandles().Remove(&marker);
  c.sessionId = nullptr;
  UpdateSessionInfo(proxy, &c);
  EXPECT_EQ(GetLong(proxy, "m_sessionId"), 0);
  /* A native returns the 32 bits without sign widening. */
  EXPECT_EQ(SessionResult(-1), 4294967295LL);
  EXPECT_EQ(SessionResult(7), 7);
}

QZStatusStruct Entry(uint32_t type, int32_t number, const char *text, const char *appended) {
  return QZStatusStruct{type, number, text ? strdup(text) : nullptr, appended ? strdup(appended) : nullptr};
}

/* A status list of its own (FreeQZStatusList releases it). */
QZStatusList MakeStatus(std::initializer_list<QZStatusStruct> entries) {
  QZStatusList list = {static_cast<QZULong32>(entries.size()),
                       static_cast<QZStatusStruct *>(std::calloc(entries.size(), sizeof(QZStatusStruct)))};
  size_t i = 0;
  for (const QZStatusStruct &e : entries) list.statusList[i++] = e;
  return list;
}

TEST_F(SessionContext, StatusListBecomesLastStatusAndQZException) {
  QZStatusList status =
      MakeStatus({Entry(0, 100, "note", nullptr), Entry(1, 200, "warning", "more"), Entry(2, 300, "error", "Grüße")});
  const std::string kList = "{{0,100,\"note\",null},{1,200,\"warning\",\"more\"},{2,300,\"error\",\"Grüße\"}}";
  for (int rc : {0, 1, 2, 3}) {
    SCOPED_TRACE(rc);
    jobject user = NewUser();
    EXPECT_EQ(UpdateLastStatus(user, &status, rc), rc >= 2);
    jobject exception = nullptr;
    std::string thrown = TakeException(&exception);
    EXPECT_EQ(ShowStatus(GetObject(user, "m_lastStatus", "Ljava/util/List;")), kList);
    if (rc < 2) {
      EXPECT_EQ(thrown, "");
      continue;
    }
    EXPECT_EQ(thrown, "com.vexo.qzsys.api.QZException");
    EXPECT_EQ(ShowStatus(GetObject(exception, "m_lastStatus", "Ljava/util/List;")), kList);
  }
  /* Without a user the exception still carries the list. */
  EXPECT_TRUE(ThrowJavaException(nullptr, &status));
  jobject exception = nullptr;
  EXPECT_EQ(TakeException(&exception), "com.vexo.qzsys.api.QZException");
  EXPECT_EQ(ShowStatus(GetObject(exception, "m_lastStatus", "Ljava/util/List;")), kList);
  /* An empty list is an empty last status. */
  QZStatusList empty = {0, nullptr};
  jobject user = NewUser();
  EXPECT_TRUE(UpdateLastStatus(user, &empty, 2));
  TakeException();
  EXPECT_EQ(ShowStatus(GetObject(user, "m_lastStatus", "Ljava/util/List;")), "{}");
  FreeQZStatusList(&status, QZ_FALSE);
}

TEST_F(SessionContext, BulkResultsAndBulkException) {
  auto *results = static_cast<QZBulkEntryReturn *>(std::calloc(4, sizeof(QZBulkEntryReturn)));
  results[0].entryCallType = QZ_BULK_ENTRY_CREATE;
  std::strcpy(results[0].u.createEntryRet.entryId, "000000000000001");
  results[1].entryCallType = QZ_BULK_ENTRY_SET;
  results[1].u.setEntryRet = MakeStatus({Entry(2, 302, "gone", nullptr)});
  results[2].entryCallType = QZ_BULK_ENTRY_MERGE;
  std::strcpy(results[2].u.mergeEntryRet.entryId, "000000000000009");
  results[3].entryCallType = QZ_BULK_ENTRY_DELETE;
  QZBulkEntryReturnList list = {4, results};
  QZStatusList status = MakeStatus({Entry(2, 9000, "bulk failed", nullptr)});

  jobject user = NewUser();
  EXPECT_TRUE(VerifyBulkStatus(user, &status, &list, 2));
  jobject exception = nullptr;
  ASSERT_EQ(TakeException(&exception), "com.vexo.qzsys.api.QZBulkException");
  EXPECT_EQ(ShowStatus(GetObject(user, "m_lastStatus", "Ljava/util/List;")), "{{2,9000,\"bulk failed\",null}}");
  /* The stand-in keeps the bulk results as its last status. */
  jobject bulk = GetObject(exception, "m_lastStatus", "Ljava/util/List;");
  ASSERT_NE(bulk, nullptr);
  jclass listClass = env->FindClass("java/util/List");
  jmethodID get = env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;");
  const char *kClasses[] = {"com/vexo/qzsys/api/EntryReturn", "com/vexo/qzsys/api/BulkEntryReturn",
                            "com/vexo/qzsys/api/EntryReturn", "com/vexo/qzsys/api/BulkEntryReturn"};
  const int kTypes[] = {1, 2, 4, 3};
  for (int i = 0; i < 4; ++i) {
    jobject item = env->CallObjectMethod(bulk, get, i);
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(IsA(item, kClasses[i])) << i;
    EXPECT_EQ(GetInt(item, "m_callType"), kTypes[i]);
    if (i == 0) {
      EXPECT_EQ(GetText(item, "m_entryId"), "000000000000001");
    }
    if (i == 1) {
      EXPECT_EQ(ShowStatus(GetObject(item, "m_callStatus", "Ljava/util/List;")), "{{2,302,\"gone\",null}}");
    }
  }
  /* An XML result type has no Java form: the whole list is null. */
  results[3].entryCallType = QZ_BULK_ENTRY_XML_DELETE;
  EXPECT_EQ(JBulkEntryReturn::NewObjects(user, &list), nullptr);
  QZBulkEntryReturnList none = {0, nullptr};
  EXPECT_EQ(JBulkEntryReturn::NewObjects(user, &none), nullptr);
  results[3].entryCallType = QZ_BULK_ENTRY_DELETE;
  EXPECT_FALSE(VerifyBulkStatus(user, &status, &list, 1));
  EXPECT_EQ(TakeException(), "");
  FreeQZBulkEntryReturnList(&list, QZ_FALSE);
  FreeQZStatusList(&status, QZ_FALSE);
}

TEST_F(SessionContext, TimestampListsAndUserFlags) {
  QZTimestamp values[] = {0, -1, 1700000000};
  QZTimestampList list = {3, values};
  jobjectArray array = JTimestamp::NewObjects(&list);
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(Length(array), 3);
  QZTimestampList back{};
  JTimestamp::GetQZList(array, back);
  ASSERT_EQ(back.numItems, 3u);
  EXPECT_EQ(back.timestampList[1], -1);
  EXPECT_EQ(back.timestampList[2], 1700000000);
  FreeQZTimestampList(&back, QZ_FALSE);

  jobject user = NewUser();
  JQZServerUser::SetAdminFlag(user, 1);
  JQZServerUser::SetCustomFlag(user, 0);
  jclass c = env->GetObjectClass(user);
  EXPECT_TRUE(env->GetBooleanField(user, env->GetFieldID(c, "m_adminFlag", "Z")));
  EXPECT_FALSE(env->GetBooleanField(user, env->GetFieldID(c, "m_customFlag", "Z")));
}

TEST_F(SessionContext, VersionsCompareAsNumbers) {
  const struct {
    const char *version;
    const char *threshold;
    bool atLeast;
  } kCases[] = {{"4.5", "4.5", true},       {"4.4", "4.5", false},   {"4.6", "4.5", true},
                {"10.0", "4.5", true},      {"10.0", "7.0", true},   {"7.1.00", "7.0", true},
                {"6.3.00", "7.0", false},   {"6.3.00", "6.3", true}, {"6.2.99", "6.3", false},
                {"14.00.00", "6.3", true},  {"7", "7.0", true},      {"6", "6.3", false},
                {"", "4.5", false},         {"x7.0", "4.5", false},  {"5.10", "5.9", true}};
  for (const auto &c : kCases) {
    EXPECT_EQ(VersionAtLeast(c.version, c.threshold), c.atLeast) << c.version << " vs " << c.threshold;
  }
}

TEST_F(SessionContext, FeatureChecksOfACachedVersion) {
  const char *kFields[] = {"m_isGetMultipleFieldSupported",      "m_isGetMultipleActlinkSupported",
                           "m_isGetMultipleEscalationsSupported", "m_isGetMultipleFiltersSupported",
                           "m_isGetMultipleContainersSupported",  "m_isGetMultipleCharMenusSupported",
                           "m_isGetMultipleVuisSupported"};
  /* Kinds in order: field 4.5, active link 5.0, escalation 6.3, filter
   * 6.3, container 6.0, menu 7.0, view 7.0. */
  const struct {
    const char *version;
    const char *supported;
  } kCases[] = {{"7.1.00", "1111111"}, {"6.3.00", "1111100"}, {"10.0", "1111111"}, {"6.0.01", "1100100"},
                {"5.0", "1100000"},    {"4.5", "1000000"},    {"4.4", "0000000"},  {"3.2", "0000000"}};
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.version);
    jobject user = NewUser();
    SetText(user, "m_versionString", c.version);
    std::string got;
    for (int kind = 0; kind < kGetMultipleKinds; ++kind) {
      SetInt(user, kFields[kind], -1);
      bool supported = GetMultipleSupported(nullptr, user, static_cast<GetMultipleKind>(kind));
      got += supported ? '1' : '0';
      EXPECT_EQ(GetInt(user, kFields[kind]), supported ? 1 : 0);
    }
    EXPECT_EQ(got, c.supported);
    /* A cached answer is not checked again. */
    SetInt(user, kFields[0], 7);
    EXPECT_FALSE(GetMultipleSupported(nullptr, user, kGetMultipleField));
    SetInt(user, kFields[0], 1);
    SetText(user, "m_versionString", "1.0");
    EXPECT_TRUE(GetMultipleSupported(nullptr, user, kGetMultipleField));
  }
}

}  // namespace
