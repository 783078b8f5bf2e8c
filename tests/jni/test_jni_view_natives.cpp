/*
 * The object-style natives of form views against the recording fake of the
 * API calls: each reaches its call with the arguments the Java objects
 * carry, writes the results into Java, and the list-as-objects native
 * chooses its path by the server's version, asked once per context.
 */
#include "form_natives.h"
#include "object_natives_fixture.h"

namespace {

using qzjni_test::ObjectNativesTest;

class ViewNatives : public ObjectNativesTest {
 protected:
  jobject View(const char *form, int id) {
    // A null form stays a null reference, so View(nullptr, 0) gives a target with neither form nor
    // id, in which later values can only come from the native.
    return Make("View", "(Ljava/lang/String;I)V", form != nullptr ? static_cast<jobject>(Str(form)) : nullptr, id);
  }
  jobject Key(const char *form, int id) { return Make("ViewKey", "(Ljava/lang/String;I)V", Str(form), id); }
  jobject ListCriteria(const char *form, long long since) {
    // The cast gives the argument the Java long that the J in the constructor's signature asks
    // for.
    return Make("ViewListCriteria", "(Ljava/lang/String;J)V", Str(form), static_cast<jlong>(since));
  }
  // The form HPD and the time 5 are fixed here; the 5 returns as the last argument of
  // QZGetMultipleVUIs in the test of the multiple path.
  jobjectArray ListObjects(jobject selection) {
    return Java_com_vexo_qzsys_api_Proxy_QZGetListViewObjects(env, proxy, user, ListCriteria("HPD", 5), selection);
  }
};

TEST_F(ViewNatives, CreateWritesTheNewIdBack) {
  jobject view = View("HPD", 0);
  Call(view, "setName", "(Ljava/lang/String;)V", Str("Default"));
  Call(view, "setOwner", "(Ljava/lang/String;)V", Str("Demo"));
  Java_com_vexo_qzsys_api_Proxy_QZCreateView(env, proxy, user, view);
  auto calls = Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "QZCreateVUI");
  // The id goes in as 0 and attributes never set on the view arrive as null. The check of getVUIId
  // below then finds the fake's id in the same Java object, so the native must copy it back after
  // the call.
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"\"HPD\"", "*0", "\"Default\"", "null", "0", "n=0", "null",
                                                     "\"Demo\"", "null"}));
  EXPECT_EQ(CallInt(view, "getVUIId"), 536870914);
  // A call that succeeds leaves an empty status list, which differs from the "null" seen when no
  // call was made.
  EXPECT_EQ(LastStatus(), "{}");
}

TEST_F(ViewNatives, DeleteCutsTheIdToItsLow32Bits) {
  // 0x100000005 is 2^32 + 5, so cutting the Java long to 32 bits drops the high one and leaves 5.
  Java_com_vexo_qzsys_api_Proxy_QZDeleteView(env, proxy, user, Str("HPD"), 0x100000005LL);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].args, (std::vector<std::string>{"\"HPD\"", "5"}));
}

TEST_F(ViewNatives, GetAsksForTheSelectedOutputsAndWritesThem) {
  jobject view = View(nullptr, 0);
  Java_com_vexo_qzsys_api_Proxy_QZGetView(env, proxy, user, Key("HPD", 7), Selection({0, 3, 8}), view);
  auto calls = Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"\"HPD\"", "7"}));
  /* name, locale, type, display properties, help, timestamp, owner, last changed, diary */
  EXPECT_EQ(calls[0].asked, "101001000");
  // The target was built with id 0, so the 7 here was taken from the key.
  EXPECT_EQ(CallInt(view, "getVUIId"), 7);
  EXPECT_EQ(CallText(view, "getName"), "View7");
  EXPECT_EQ(CallInt(view, "getVUIType"), 1);
  // The help text was not asked for, so the view's field stays null.
  EXPECT_EQ(CallText(view, "getHelpText"), "null");
  jobject time = CallObject(view, "getLastUpdateTime", "()Lcom/vexo/qzsys/api/Timestamp;");
  ASSERT_NE(time, nullptr);
  // The fake's timestamp is 1000 plus the view's id, here 1000 + 7.
  EXPECT_EQ(GetLong(time, "m_timestamp"), 1007);
}

TEST_F(ViewNatives, GetWithoutASelectionDoesNothing) {
  jobject view = View("HPD", 3);
  Java_com_vexo_qzsys_api_Proxy_QZGetView(env, proxy, user, Key("HPD", 7), nullptr, view);
  Java_com_vexo_qzsys_api_Proxy_QZGetView(env, proxy, user, Key("HPD", 7), Selection({}), view);
  // A null selection and an empty one both end before any API call, so the status is never set and
  // the view keeps its own id 3 instead of the key's 7.
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(LastStatus(), "null");
  EXPECT_EQ(CallInt(view, "getVUIId"), 3);
}

TEST_F(ViewNatives, FailedGetLeavesTheTargetAndThrows) {
  qzfake::SetReturnCode(2);
  jobject view = View("HPD", 3);
  Java_com_vexo_qzsys_api_Proxy_QZGetView(env, proxy, user, Key("HPD", 7), Selection({0}), view);
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  // The key names view 7, yet the target still has id 3: even the id is written only after the
  // call has succeeded.
  EXPECT_EQ(CallInt(view, "getVUIId"), 3);
  EXPECT_EQ(CallText(view, "getName"), "null");
  // Finding the text at position 0 makes this a prefix test, so what follows the message number in
  // the status may vary.
  EXPECT_EQ(LastStatus().rfind("{{2,9002,", 0), 0u) << LastStatus();
}

TEST_F(ViewNatives, ListGivesTheIdsOrNull) {
  // With no views in the fake's list the native returns a null reference, not an array of length
  // zero; callers have to check for null before taking the length.
  EXPECT_EQ(Java_com_vexo_qzsys_api_Proxy_QZGetListView(env, proxy, user, ListCriteria("HPD", 9)), nullptr);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].args, (std::vector<std::string>{"\"HPD\"", "9"}));
  qzfake::SetListCount(3);
  jintArray ids = Java_com_vexo_qzsys_api_Proxy_QZGetListView(env, proxy, user, ListCriteria("HPD", 9));
  ASSERT_NE(ids, nullptr);
  ASSERT_EQ(env->GetArrayLength(ids), 3);
  jint values[3];
  env->GetIntArrayRegion(ids, 0, 3, values);
  // One sum checks values and order together: ids 1, 2, 3 give 1 + 20 + 300 = 321, while the
  // reverse order would give 123.
  EXPECT_EQ(values[0] + values[1] * 10 + values[2] * 100, 321);
}

TEST_F(ViewNatives, SetPassesOnlyTheSelectedAttributes) {
  jobject view = View("HPD", 4);
  Call(view, "setNewName", "(Ljava/lang/String;)V", Str("Renamed"));
  Call(view, "setLocale", "(Ljava/lang/String;)V", Str("de_DE"));
  Call(view, "setOwner", "(Ljava/lang/String;)V", Str("Someone"));
  Call(view, "setVUIType", "(I)V", 2);
  // Flags 0, 6 and 7 of the eight stand for new name, locale and type. The owner was set on the
  // view too, but its flag is false, so it must reach the call as null.
  Java_com_vexo_qzsys_api_Proxy_QZSetView(env, proxy, user, view, Bools(8, {0, 6, 7}));
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].args, (std::vector<std::string>{"\"HPD\"", "4", "\"Renamed\"", "\"de_DE\"", "*2", "null",
                                                       "null", "null", "null"}));
  /* A null boolean[] selects nothing: the fake answers that nothing changes. */
  qzfake::Reset();
  // The view still holds the attributes set above, so the nulls expected below come from the
  // missing flags and not from an empty view. The call is made all the same.
  Java_com_vexo_qzsys_api_Proxy_QZSetView(env, proxy, user, view, nullptr);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].args, (std::vector<std::string>{"\"HPD\"", "4", "null", "null", "null", "null", "null",
                                                       "null", "null"}));
}

/* The version decides once per context: -1 becomes 1 or 0 after exactly
 * one version query, compared as numbers ("10.0" is above "7.0"). */
TEST_F(ViewNatives, ListObjectsChoosesItsPathByTheServerVersionOnce) {
  // The third case has two QZGetVUI calls because the list holds two ids. "10.0" is there because
  // a comparison as text would put it below "7.0".
  const struct {
    const char *version;
    int cached;
    const char *calls;
  } kCases[] = {
      {"7.0", 1, "QZGetListVUI,QZGetServerInfo,QZGetMultipleVUIs"},
      {"10.0", 1, "QZGetListVUI,QZGetServerInfo,QZGetMultipleVUIs"},
      {"6.3.01", 0, "QZGetListVUI,QZGetServerInfo,QZGetVUI,QZGetVUI"},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.version);
    // The answer is cached in the user object, so each case needs a new one; with the old one the
    // later cases would never ask for the version.
    user = NewUser();
    SetText(user, "m_user", "Demo");
    qzfake::Reset();
    qzfake::SetServerVersion(c.version);
    qzfake::SetListCount(2);
    jobjectArray views = ListObjects(Selection({0}));
    EXPECT_EQ(CallNames(), c.calls);
    EXPECT_EQ(GetInt(user, "m_isGetMultipleVuisSupported"), c.cached);
    ASSERT_NE(views, nullptr);
    ASSERT_EQ(env->GetArrayLength(views), 2);
    jobject second = env->GetObjectArrayElement(views, 1);
    EXPECT_EQ(CallText(second, "getName"), "View2");
    // Only the name was selected; form and id are filled in whatever the selection says.
    EXPECT_EQ(CallText(second, "getFormName"), "HPD");
    EXPECT_EQ(CallInt(second, "getVUIId"), 2);
    /* The second call of the kind on the context asks no version. */
    qzfake::Reset();
    // Reset cleared the list count, so it is set again. The version is left unset on purpose of
    // the check: the cached answer has to be enough.
    qzfake::SetListCount(2);
    ListObjects(Selection({0}));
    EXPECT_EQ(CallNames().find("QZGetServerInfo"), std::string::npos) << CallNames();
  }
}

/* A server whose version cannot be had leaves the context's -1: each call
 * asks again and fetches view by view. */
TEST_F(ViewNatives, ListObjectsWithoutAVersionFetchesEachViewAndKeepsMinusOne) {
  qzfake::SetListCount(1);
  ListObjects(Selection({0}));
  EXPECT_EQ(CallNames(), "QZGetListVUI,QZGetServerInfo,QZGetVUI");
  EXPECT_EQ(GetInt(user, "m_isGetMultipleVuisSupported"), -1);
}

TEST_F(ViewNatives, ListObjectsMultiplePathAsksForTheSelectedLists) {
  // A cached 1 skips the version query, so the expected calls are just the list and the single
  // fetch.
  SetInt(user, "m_isGetMultipleVuisSupported", 1);
  qzfake::SetListCount(2);
  jobjectArray views = ListObjects(Selection({2, 3, 7}));
  ASSERT_EQ(CallNames(), "QZGetListVUI,QZGetMultipleVUIs");
  /* ids, names, locales, types, display properties, help, timestamps, owners, last changed, diaries */
  EXPECT_EQ(Calls()[1].asked, "0010011000");
  // One call carries both ids from the list (n=2) together with the time 5 from the criteria.
  EXPECT_EQ(Calls()[1].args, (std::vector<std::string>{"\"HPD\"", "n=2", "5"}));
  jobject first = env->GetObjectArrayElement(views, 0);
  EXPECT_EQ(CallText(first, "getHelpText"), "help 1");
  EXPECT_EQ(CallText(first, "getLocale"), "en_US");
  EXPECT_EQ(CallText(first, "getName"), "null");
  jobject second = env->GetObjectArrayElement(views, 1);
  jobject time = CallObject(second, "getLastUpdateTime", "()Lcom/vexo/qzsys/api/Timestamp;");
  EXPECT_EQ(GetLong(time, "m_timestamp"), 1002);
}

TEST_F(ViewNatives, PerViewFetchGoesOnPastAFailedView) {
  SetInt(user, "m_isGetMultipleVuisSupported", 0);
  qzfake::SetListCount(2);
  qzfake::FailCalls("QZGetVUI", 0);
  jobjectArray views = ListObjects(Selection({0}));
  // Two fetches are recorded, so the loop does not stop at the first view when its fetch fails.
  EXPECT_EQ(CallNames(), "QZGetListVUI,QZGetVUI,QZGetVUI");
  ASSERT_NE(views, nullptr);
  ASSERT_EQ(env->GetArrayLength(views), 2);
  jobject second = env->GetObjectArrayElement(views, 1);
  // A view that could not be fetched keeps its place in the array with the id from the list, so
  // the array's length still matches the list; just the fetched attributes are missing.
  EXPECT_EQ(CallInt(second, "getVUIId"), 2);
  EXPECT_EQ(CallText(second, "getName"), "null");
}

TEST_F(ViewNatives, ListObjectsWithoutASelectionOrAList) {
  SetInt(user, "m_isGetMultipleVuisSupported", 0);
  qzfake::SetListCount(2);
  /* Without a selection the views carry their form and id only. */
  jobjectArray views = ListObjects(nullptr);
  // Nothing has to be fetched without a selection, so the native stops after the list call and
  // returns views built from the ids alone.
  EXPECT_EQ(CallNames(), "QZGetListVUI");
  ASSERT_EQ(env->GetArrayLength(views), 2);
  EXPECT_EQ(CallInt(env->GetObjectArrayElement(views, 1), "getVUIId"), 2);
  /* An empty list gives null. */
  qzfake::Reset();
  // Reset put the list count back to zero. The selection is present this time, but with no ids
  // there is nothing to fetch and the list call is again the last one.
  EXPECT_EQ(ListObjects(Selection({0})), nullptr);
  EXPECT_EQ(CallNames(), "QZGetListVUI");
}

}  // namespace
