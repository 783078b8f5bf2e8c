/*
 * The Field peer against the loopback stand-in: one field definition into
 * a Java Field (only what was asked for, a missing field as QZException),
 * the definitions of a form of 2,000 fields into a Field[] without piling
 * up local references, missing fields left null, the parser's field list
 * of a Field[], and a member that did not resolve at load.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "field_peer.h"
#include "local_refs.h"
#include "server/standin.h"
#include "server/standin_fields.h"
#include "session_context.h"
#include "session_objects.h"

namespace {

using namespace qzjni;
using qzjni_test::SessionTest;

const char kForm[] = "Big";
// The ids run from 1000 to 2999, so the tests can use small ones such as 5 or 7 as fields that do
// not exist.
constexpr int kFields = 2000;

// One server and its form serve the whole suite, since making 2,000 fields for each test would be
// wasteful. Each test gets its own Java proxy, session and user, and must leave the shared form
// unchanged.
class Fields : public SessionTest {
 protected:
  /* The stand-in with a form of kFields character fields (ids 1000...),
   * made through a session of the test program's own. */
  static void SetUpTestSuite() {
    server_ = new standin::StandIn;
    ASSERT_TRUE(server_->Start());
    standin::ServeFieldsCalls(*server_);
    // The port is known only once the server has started, so this follows Start and comes before
    // the first session. The variable stays set for the sessions of the single tests, until
    // TearDownTestSuite removes it.
    setenv("QZTCPPORT", std::to_string(server_->Port()).c_str(), 1);
    QZControlStruct control{};
    std::strcpy(control.user, "Demo");
    std::strcpy(control.password, "pw");
    std::strcpy(control.server, "127.0.0.1");
    QZStatusList status{};
    ASSERT_EQ(QZInitialization(&control, &status), 0);
    for (int i = 0; i < kFields; ++i) {
      QZInternalId id = 1000 + i;
      std::string name = "F" + std::to_string(i);
      // The permission list points into this local array, which therefore has to live until the
      // create call returns.
      QZPermissionStruct access[] = {{static_cast<QZInternalId>(i), 1}};
      QZPermissionList permissions = {1, access};
      // The 1, 2, 3 after the data type are the field option, the create mode and the audit
      // option. Describe prints them side by side as 123, so three different values reveal any
      // mix-up.
      int rc = QZCreateField(&control, kForm, &id, QZ_TRUE, name.c_str(), nullptr, QZ_DATA_TYPE_CHAR, 1, 2, 3,
                             nullptr, &permissions, nullptr, nullptr, "help", "Owner", nullptr, &status);
      // A return code of 1 is let through; 2 and above is an error. The assertion ends the setup
      // at the first field that fails and prints its number.
      ASSERT_LE(rc, 1) << i;
    }
    QZTermination(&control, &status);
    FreeQZStatusList(&status, QZ_FALSE);
  }
  static void TearDownTestSuite() {
    // Undone in the reverse order of the setup: no later session should be pointed at the port of
    // a stopped server.
    unsetenv("QZTCPPORT");
    server_->Stop();
    delete server_;
  }
  void SetUp() override {
    SessionTest::SetUp();
    jclass cls = env->FindClass("com/vexo/qzsys/api/Proxy");
    proxy_ = NewProxy();
    // The session is opened before any peer call, and the exception check ends the setup here if
    // that fails, as every test below relies on it.
    env->CallLongMethod(proxy_, env->GetMethodID(cls, "QZInitialization", "()J"));
    ASSERT_EQ(TakeException(), "");
    term_ = env->GetMethodID(cls, "QZTermination", "(Lcom/vexo/qzsys/api/QZServerUser;)J");
    user_ = NewUser();
    SetText(user_, "m_user", "Demo");
    SetText(user_, "m_password", "pw");
    SetText(user_, "m_server", "127.0.0.1");
  }
  void TearDown() override {
    // The null is cast to jobject because the method arguments are variadic and carry no type of
    // their own.
    env->CallLongMethod(proxy_, term_, static_cast<jobject>(nullptr));
    // Clears whatever the termination threw, since most JNI calls are not allowed while an
    // exception is pending and the base class still has its own teardown to do.
    TakeException();
    SessionTest::TearDown();
  }
  // Outputs not named stay JNI_FALSE. Each number must be below kFieldOutputs, as it indexes the
  // local array unchecked.
  jbooleanArray Flags(std::initializer_list<int> outputs) {
    jboolean values[kFieldOutputs] = {};
    for (int k : outputs) values[k] = JNI_TRUE;
    jbooleanArray array = env->NewBooleanArray(kFieldOutputs);
    env->SetBooleanArrayRegion(array, 0, kFieldOutputs, values);
    return array;
  }
  /* A text of the members GetMultipleFields and GetField set. */
  std::string Describe(jobject field) {
    if (field == nullptr) return "null";
    jobject time = GetObject(field, "m_lastUpdateTime", "Lcom/vexo/qzsys/api/Timestamp;");
    jobject permissions = GetObject(field, "m_permissionList", "Ljava/util/List;");
    // The order is id, name, the three option digits without spaces, help text, owner, then
    // whether a time and permissions are present. Field 1007 fetched in full reads "1007 F7 123
    // help Owner time perms"; a fresh one "1007 null 000 null null - -".
    std::string out = std::to_string(GetInt(field, "m_fieldId")) + " " + GetText(field, "m_name") + " " +
                      std::to_string(GetInt(field, "m_fieldOption")) + std::to_string(GetInt(field, "m_createMode")) +
                      std::to_string(GetInt(field, "m_auditOption")) + " " + GetText(field, "m_helpText") + " " +
                      GetText(field, "m_owner") + " " + (time != nullptr ? "time" : "-") + " " +
                      (permissions != nullptr ? "perms" : "-");
    // The two objects are released here so that describing many fields in one native frame does
    // not add up references.
    if (time != nullptr) env->DeleteLocalRef(time);
    if (permissions != nullptr) env->DeleteLocalRef(permissions);
    return out;
  }

  // Static because SetUpTestSuite, itself static, creates it; TearDownTestSuite stops and deletes
  // it.
  static standin::StandIn *server_;
  jobject proxy_ = nullptr;
  jobject user_ = nullptr;
  jmethodID term_ = nullptr;
};

standin::StandIn *Fields::server_ = nullptr;

TEST_F(Fields, GetFieldSetsOnlyWhatWasAskedFor) {
  // The same Java object goes through all three calls, so each expected text builds on the one
  // before.
  jobject field = JField::NewObject(kForm, 1007);
  // With no output asked for the call still succeeds, and the object keeps just what its
  // constructor gave it.
  unsigned char none[kFieldOutputs] = {};
  EXPECT_EQ(JField::GetField(proxy_, user_, field, kForm, 1007, none), 0);
  EXPECT_EQ(Describe(field), "1007 null 000 null null - -");
  // The first element is the name flag; the others are zero by aggregate initialization.
  unsigned char nameOnly[kFieldOutputs] = {1};
  EXPECT_EQ(JField::GetField(proxy_, user_, field, kForm, 1007, nameOnly), 0);
  EXPECT_EQ(Describe(field), "1007 F7 000 null null - -");
  unsigned char all[kFieldOutputs];
  std::memset(all, 1, sizeof all);
  EXPECT_EQ(JField::GetField(proxy_, user_, field, kForm, 1007, all), 0);
  EXPECT_EQ(Describe(field), "1007 F7 123 help Owner time perms");
  EXPECT_EQ(TakeException(), "");
  EXPECT_EQ(ShowStatus(GetObject(user_, "m_lastStatus", "Ljava/util/List;")), "{}");
}

TEST_F(Fields, MissingFieldThrowsWithTheServersStatus) {
  // Id 5 lies below 1000, the first id of the form.
  jobject field = JField::NewObject(kForm, 5);
  unsigned char nameOnly[kFieldOutputs] = {1};
  EXPECT_GE(JField::GetField(proxy_, user_, field, kForm, 5, nameOnly), 2);
  jobject exception = nullptr;
  ASSERT_EQ(TakeException(&exception), "com.vexo.qzsys.api.QZException");
  // The failure is reported in two places, on the exception and on the user, and both must carry
  // the same status.
  std::string thrown = ShowStatus(GetObject(exception, "m_lastStatus", "Ljava/util/List;"));
  EXPECT_NE(thrown, "{}");
  EXPECT_EQ(ShowStatus(GetObject(user_, "m_lastStatus", "Ljava/util/List;")), thrown);
  // The failed fetch leaves the object as it was built, with its id and nothing else.
  EXPECT_EQ(Describe(field), "5 null 000 null null - -");
}

TEST_F(Fields, TwoThousandFieldsWithoutPilingUpReferences) {
  QZControlStruct control;
  MakeQZControlStruct(&control, proxy_, user_);
  jbooleanArray flags = Flags({kFieldName, kFieldOption, kFieldCreateMode, kFieldAuditOption, kFieldPermissions,
                               kFieldHelpText, kFieldTimestamp, kFieldOwner});
  QZStatusList status{};
  jobjectArray fields = nullptr;
  {
    // The counter starts after the flags array exists, so that reference is not charged to the
    // call, and its block ends before Length and At make references of their own.
    qzjni_test::LocalRefCount refs(env);
    EXPECT_EQ(JField::GetMultipleFields(&control, &fields, kForm, nullptr, flags, &status), 0);
    EXPECT_EQ(refs.Live(), 1) << "only the array is left to the caller";
    // The bound is a fixed number far below 2,000: leaving even one reference behind for each
    // field would break it.
    EXPECT_LE(refs.Peak(), 40);
  }
  FreeQZStatusList(&status, QZ_FALSE);
  ASSERT_NE(fields, nullptr);
  ASSERT_EQ(Length(fields), kFields);
  // Both ends, a neighbour and one from the middle. For i = 999 the expected text starts with
  // "1999 F999", so an element shifted by one position would show.
  for (int i : {0, 1, 999, kFields - 1}) {
    jobject f = At(fields, i);
    EXPECT_EQ(Describe(f), std::to_string(1000 + i) + " F" + std::to_string(i) + " 123 help Owner time perms");
    env->DeleteLocalRef(f);
  }
}

TEST_F(Fields, MissingFieldsStayNull) {
  QZControlStruct control;
  MakeQZControlStruct(&control, proxy_, user_);
  // 1001 and 1003 exist and 7 does not; it stands in the middle so that the result shows whether
  // the later field keeps its place.
  QZInternalId wanted[] = {1001, 7, 1003};
  QZInternalIdList ids = {3, wanted};
  QZStatusList status{};
  jobjectArray fields = nullptr;
  // A missing field among several is no error here: the code stays at 1 or below, where GetField
  // for a single missing field gives 2 or more.
  EXPECT_LE(JField::GetMultipleFields(&control, &fields, kForm, &ids, Flags({kFieldName}), &status), 1);
  FreeQZStatusList(&status, QZ_FALSE);
  ASSERT_NE(fields, nullptr);
  ASSERT_EQ(Length(fields), 3);
  std::string got;
  for (int i = 0; i < 3; ++i) {
    jobject f = At(fields, i);
    got += (i ? "|" : "") + (f == nullptr ? std::string("null") : GetText(f, "m_name"));
    if (f != nullptr) env->DeleteLocalRef(f);
  }
  EXPECT_EQ(got, "F1|null|F3");
}

TEST_F(Fields, ParserFieldListOfAFieldArray) {
  jobject f1 = JField::NewObject(kForm, 11);
  SetText(f1, "m_name", "First");
  SetInt(f1, "m_dataType", QZ_DATA_TYPE_INTEGER);
  jobject f3 = JField::NewObject(kForm, 33);
  jclass cls = env->FindClass("com/vexo/qzsys/api/Field");
  // Element 1 is never set and stays null, with a real field behind it at element 2.
  jobjectArray array = env->NewObjectArray(3, cls, nullptr);
  env->SetObjectArrayElement(array, 0, f1);
  env->SetObjectArrayElement(array, 2, f3);
  qz::jni::QZQueryFieldList list{};
  ASSERT_NE(JField::GetQZList(array, &list), nullptr);
  // The count is the length of the array, not the number of filled entries. Entries from the first
  // null on have id 0, so f3 with its id 33 does not show up.
  ASSERT_EQ(list.numItems, 3u);
  EXPECT_EQ(list.fieldList[0].fieldId, 11u);
  EXPECT_STREQ(list.fieldList[0].fieldName, "First");
  EXPECT_EQ(list.fieldList[0].dataType, static_cast<QZULong32>(QZ_DATA_TYPE_INTEGER));
  EXPECT_EQ(list.fieldList[1].fieldId, 0u);
  EXPECT_EQ(list.fieldList[2].fieldId, 0u) << "the walk ends at the first null element";
  // The list is a local variable, so its contents are released but not the structure itself.
  qz::jni::FreeQZQueryFieldList(&list, false);
  // A null array still gives back the caller's list, now with a count of 0, so the result is
  // usable without a null check.
  EXPECT_EQ(JField::GetQZList(nullptr, &list), &list);
  EXPECT_EQ(list.numItems, 0u);
}

TEST_F(Fields, ReadersAndWritersOfOneMember) {
  jobject field = JField::NewObject(kForm, 12);
  // All the numbers differ, so a reader that fetches the wrong member cannot pass by chance.
  SetInt(field, "m_fieldOption", 2);
  SetInt(field, "m_createMode", 3);
  SetInt(field, "m_auditOption", 4);
  JField::SetSetFieldOptions(field, 6);
  // Replaces the id 12 from the constructor; 13 is what the reader must return.
  JField::SetFieldID(field, 13);
  char form[255] = "";
  JField::GetSchemaName(field, form);
  EXPECT_STREQ(form, kForm);
  EXPECT_EQ(JField::GetFieldID(field), 13u);
  EXPECT_EQ(JField::GetOption(field), 2u);
  EXPECT_EQ(JField::GetCreateMode(field), 3u);
  EXPECT_EQ(JField::GetAuditOption(field), 4u);
  EXPECT_EQ(JField::GetSetFieldOptions(field), 6u);
  EXPECT_EQ(JField::GetReservedIDOK(field), 0);
  QZFieldMappingStruct mapping{};
  JField::GetFieldMapping(field, &mapping);
  EXPECT_EQ(mapping.fieldType, 1u) << "no Java mapping: a field without mapping detail";
  QZFieldLimitStruct limit{};
  // 9 is a marker put in beforehand: it survives only if the reader does not write to the
  // structure.
  limit.dataType = 9;
  JField::GetFieldLimit(field, &limit);
  EXPECT_EQ(limit.dataType, 9u) << "a null limit leaves the structure";
}

/* A member the class did not have at load is never called through a null
 * id: the peer leaves that member alone. */
TEST_F(Fields, UnresolvedMemberIsNotUsed) {
  // A reference into the peer's own member table, not a copy, so the change below takes effect in
  // GetField. The name check guards the index 14 against a reordered table, and stands before the
  // change so that its early exit cannot leave a null id behind.
  HandMember &setOption = JField::Member(14);
  ASSERT_STREQ(setOption.name, "setFieldOption");
  jmethodID saved = setOption.methodId;
  setOption.methodId = nullptr;
  jobject field = JField::NewObject(kForm, 1002);
  // Asks for the name, the field option and the create mode. Without the option's setter the
  // digits come out as 020 instead of 120: the option stays 0, the create mode is still set, and
  // the audit option was not asked for.
  unsigned char some[kFieldOutputs] = {1, 0, 0, 1, 1};
  EXPECT_EQ(JField::GetField(proxy_, user_, field, kForm, 1002, some), 0);
  // The table is shared by the whole process, so the id is put back right after the call, before
  // anything else can use the peer.
  setOption.methodId = saved;
  EXPECT_EQ(Describe(field), "1002 F2 020 null null - -");
  EXPECT_EQ(TakeException(), "");
}

}  // namespace
