/*
 * The object-style natives of fields against the recording fake of the API
 * calls: the arguments each call gets, the id a create leaves, ids cut to
 * 32 bits, and several fields by one get-multiple call or one fetch per
 * field as the server's version allows.
 */
#include "form_natives.h"
#include "object_natives_fixture.h"

namespace {

using qzjni_test::ObjectNativesTest;

// Builds the Java arguments with their public constructors, so each test hands the natives the
// kind of objects an application would. The environment, proxy, user and call recorder come from
// ObjectNativesTest.
class FieldNatives : public ObjectNativesTest {
 protected:
  jobject Field(const char *form, int id) { return Make("Field", "(Ljava/lang/String;I)V", Str(form), id); }
  // An empty id list leaves the array null instead of making an int[0], so {} here means a
  // criteria object without ids. The constructor takes the time before the type, while the
  // recorded list call shows the type first.
  jobject Criteria(const char *form, long long since, long long type, std::initializer_list<int> ids) {
    jintArray array = nullptr;
    if (ids.size() > 0) {
      array = env->NewIntArray(static_cast<jsize>(ids.size()));
      env->SetIntArrayRegion(array, 0, static_cast<jsize>(ids.size()), ids.begin());
    }
    return Make("FieldListCriteria", "(Ljava/lang/String;JJ[I)V", Str(form), static_cast<jlong>(since),
                static_cast<jlong>(type), array);
  }
  int IdAt(jobjectArray fields, int i) { return CallInt(env->GetObjectArrayElement(fields, i), "getFieldID"); }
};

TEST_F(FieldNatives, CreateWritesTheIdTheCallLeftWhateverTheReturnCode) {
  // Code 0 is the plain success and code 2 the one that ends in a QZException. Each round starts
  // from Reset so that Calls()[0] is this round's create.
  for (int code : {0, 2}) {
    SCOPED_TRACE(code);
    qzfake::Reset();
    qzfake::SetReturnCode(code);
    jobject field = Field("HPD", 0);
    Call(field, "setName", "(Ljava/lang/String;)V", Str("Status"));
    Java_com_vexo_qzsys_api_Proxy_QZCreateField(env, proxy, user, field);
    EXPECT_EQ(TakeException(), code == 0 ? "" : "com.vexo.qzsys.api.QZException");
    ASSERT_EQ(CallNames(), "QZCreateField");
    auto args = Calls()[0].args;
    EXPECT_EQ(args[0], "\"HPD\"");
    // The id goes in by pointer, recorded as * and its value, because the call may write a new one
    // there. The field was built with id 0, hence *0.
    EXPECT_EQ(args[1], "*0");
    EXPECT_EQ(args[3], "\"Status\"");
    EXPECT_EQ(args.back(), "null");  /* the change diary */
    // With code 0 the id the fake handed out replaces the 0 the field was built with; with code 2
    // the field reads 0.
    EXPECT_EQ(CallInt(field, "getFieldID"), code == 0 ? 536870913 : 0);
  }
}

TEST_F(FieldNatives, DeletesCutIdsToTheirLow32Bits) {
  // 0x200000007 is 2 * 2^32 + 7, so its low 32 bits are 7, the id expected in the record below.
  Java_com_vexo_qzsys_api_Proxy_QZDeleteField(env, proxy, user, Str("HPD"), 0x200000007LL, 1);
  jlong longs[] = {0x100000001LL, 0x7fffffff00000002LL, 3};
  jlongArray ids = env->NewLongArray(3);
  env->SetLongArrayRegion(ids, 0, 3, longs);
  Java_com_vexo_qzsys_api_Proxy_QZDeleteMultipleFields(env, proxy, user, Str("HPD"), ids, 2);
  auto calls = Calls();
  ASSERT_EQ(CallNames(), "QZDeleteField,QZDeleteMultipleFields");
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"\"HPD\"", "7", "1"}));
  // A list is recorded by its length, so this line proves that three ids arrived, not which ones.
  EXPECT_EQ(calls[1].args, (std::vector<std::string>{"\"HPD\"", "n=3", "2"}));
  /* The Java longs are left as they were. */
  jlong after[3];
  env->GetLongArrayRegion(ids, 0, 3, after);
  // The second element has its high bits set, so a conversion done in place on the Java array
  // would show here as 2.
  EXPECT_EQ(after[1], 0x7fffffff00000002LL);
}

TEST_F(FieldNatives, GetAsksForTheSelectedOutputs) {
  jobject field = Field("HPD", 8);
  jobject key = Make("FieldKey", "(Ljava/lang/String;I)V", Str("HPD"), 8);
  // A null selection asks for nothing, so the native returns without a server call.
  Java_com_vexo_qzsys_api_Proxy_QZGetField(env, proxy, user, key, nullptr, field);
  EXPECT_TRUE(Calls().empty());
  Java_com_vexo_qzsys_api_Proxy_QZGetField(env, proxy, user, key, Selection({0, 10}), field);
  ASSERT_EQ(CallNames(), "QZGetField");
  EXPECT_EQ(Calls()[0].args, (std::vector<std::string>{"\"HPD\"", "8"}));
  // One digit for each of the 15 outputs, 1 where the call got a place to write to. Selection({0,
  // 10}) gives ones at positions 0 and 10, counted from zero, which bring the name and the help
  // text checked next.
  EXPECT_EQ(Calls()[0].asked, "100000000010000");
  EXPECT_EQ(CallText(field, "getName"), "Short Description");
  EXPECT_EQ(CallText(field, "getHelpText"), "help 8");
}

TEST_F(FieldNatives, ListPassesFormTypeAndTime) {
  // The type 0x100000004 is cut to its low 32 bits, 4. No list count is set yet, and an empty
  // result comes back as null, not as an array of length 0.
  EXPECT_EQ(Java_com_vexo_qzsys_api_Proxy_QZGetListField(env, proxy, user, Criteria("HPD", 77, 0x100000004LL, {})),
            nullptr);
  EXPECT_EQ(Calls()[0].args, (std::vector<std::string>{"\"HPD\"", "4", "77"}));
  qzfake::SetListCount(2);
  jintArray ids = Java_com_vexo_qzsys_api_Proxy_QZGetListField(env, proxy, user, Criteria("HPD", 0, 0, {}));
  ASSERT_NE(ids, nullptr);
  EXPECT_EQ(env->GetArrayLength(ids), 2);
}

TEST_F(FieldNatives, SetPassesTheSelectedAttributesAndTheSetOptions) {
  jobject field = Field("HPD", 9);
  Call(field, "setNewName", "(Ljava/lang/String;)V", Str("New"));
  Call(field, "setCreateMode", "(I)V", 2);
  Call(field, "setSetFieldOptions", "(I)V", 5);
  // Flag numbers are not argument positions: flag 0 selects the new name in argument 2 and flag 6
  // the create mode in argument 5. The set options on the object are 5, but their flag is off, so
  // the last argument is 0.
  Java_com_vexo_qzsys_api_Proxy_QZSetField(env, proxy, user, field, Bools(13, {0, 6}));
  ASSERT_EQ(CallNames(), "QZSetField");
  EXPECT_EQ(Calls()[0].args,
            (std::vector<std::string>{"\"HPD\"", "9", "\"New\"", "null", "null", "*2", "null", "null", "null",
                                      "null", "null", "null", "null", "null", "0"}));
  qzfake::Reset();
  // Flag 11 alone lets the same object's set options through as 5.
  Java_com_vexo_qzsys_api_Proxy_QZSetField(env, proxy, user, field, Bools(13, {11}));
  EXPECT_EQ(Calls()[0].args.back(), "5");
}

TEST_F(FieldNatives, SeveralFieldsByOneCallOrOneFetchEach) {
  qzfake::SetListCount(1);
  // The two ids asked for below become one QZGetMultipleFields with 4.5, and one QZGetField each
  // with 4.03.
  const struct {
    const char *version;
    const char *calls;
  } kCases[] = {{"4.5", "QZGetServerInfo,QZGetMultipleFields"},
                {"4.03", "QZGetServerInfo,QZGetField,QZGetField"}};
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.version);
    // The user object remembers whether the server has the get-multiple call, so a fresh one is
    // needed for each version. With a reused user the second round would not ask QZGetServerInfo
    // again.
    user = NewUser();
    SetText(user, "m_user", "Demo");
    qzfake::Reset();
    qzfake::SetListCount(1);
    qzfake::SetServerVersion(c.version);
    jobjectArray fields = Java_com_vexo_qzsys_api_Proxy_QZGetMultipleFields(
        env, proxy, user, Criteria("HPD", 0, 0, {536870913, 8}), Bools(15, {0}));
    EXPECT_EQ(CallNames(), c.calls);
    ASSERT_NE(fields, nullptr);
    // Both ways must give the same array: one element for each id, in the order of the criteria.
    ASSERT_EQ(env->GetArrayLength(fields), 2);
    EXPECT_EQ(IdAt(fields, 0), 536870913);
    EXPECT_EQ(IdAt(fields, 1), 8);
  }
}

TEST_F(FieldNatives, PerFieldFetchGoesOnPastAFailedField) {
  // 0 means already found unsupported: the native skips QZGetServerInfo and fetches field by
  // field.
  SetInt(user, "m_isGetMultipleFieldSupported", 0);
  // Index 0 picks the first fetch, the one for id 7. The fetch of id 8 must still follow, unlike
  // menus and forms, which stop at the first failure.
  qzfake::FailCalls("QZGetField", 0);
  jobjectArray fields = Java_com_vexo_qzsys_api_Proxy_QZGetMultipleFields(
      env, proxy, user, Criteria("HPD", 0, 0, {7, 8}), Bools(15, {0}));
  EXPECT_EQ(CallNames(), "QZGetField,QZGetField");
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(IdAt(fields, 1), 8);
  /* The per-field path reports return code 0 with an empty status last. */
  EXPECT_EQ(LastStatus(), "{}");
}

TEST_F(FieldNatives, ListObjectsFetchesTheListedIds) {
  SetInt(user, "m_isGetMultipleFieldSupported", 0);
  qzfake::SetListCount(2);
  jobjectArray fields =
      Java_com_vexo_qzsys_api_Proxy_QZGetListFieldObjects(env, proxy, user, Criteria("HPD", 0, 0, {}), nullptr);
  EXPECT_EQ(CallNames(), "QZGetListField,QZGetField,QZGetField");
  // A null selection still costs one fetch for each listed id, with none of the 15 outputs asked
  // for. QZGetField above, given a null selection, makes no call at all.
  EXPECT_EQ(Calls()[1].asked, "000000000000000");
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(IdAt(fields, 1), 101);
  /* A failed list call: null and a QZException. */
  qzfake::Reset();
  qzfake::SetReturnCode(2);
  EXPECT_EQ(Java_com_vexo_qzsys_api_Proxy_QZGetListFieldObjects(env, proxy, user, Criteria("HPD", 0, 0, {}),
                                                                 nullptr),
            nullptr);
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  // Without a list there are no ids, so no field fetch may follow.
  EXPECT_EQ(CallNames(), "QZGetListField");
}

}  // namespace
