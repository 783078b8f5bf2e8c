/*
 * A few object-style natives end to end: the bridge with the real client
 * library against the loopback stand-in, in the same process. Views and a
 * character menu are created through the natives and read back; the
 * stand-in's version "14.00.00" is above "7.0" as a number, so views come
 * back by one get-multiple call.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "form_definition_peers.h"
#include "form_natives.h"
#include "menu_peers.h"
#include "object_natives_fixture.h"
#include "base_item_peers.h"
#include "server/standin.h"
#include "server/standin_forms.h"
#include "server/standin_menus.h"
#include "server/standin_views.h"
#include "session_objects.h"

namespace {

using namespace qzjni;
using qzjni_test::SessionTest;

// A fixture that gives each test its own server, proxy and user. The tests call the native
// functions directly with the fixture's env, as Java would, and read the outcome from the
// exception, the user object and the peers.
class LiveObjectNatives : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    ASSERT_TRUE(server.Start());
    standin::ServeViewCalls(server);
    standin::ServeMenuCalls(server);
    standin::ServeFormsCalls(server);
    // The port is known only after Start, so it is published here, ahead of the library's
    // initialization. TearDown removes the variable again, as the environment outlives the test
    // within the process.
    setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
    jclass cls = env->FindClass("com/vexo/qzsys/api/Proxy");
    proxy = NewProxy();
    env->CallLongMethod(proxy, env->GetMethodID(cls, "QZInitialization", "()J"));
    ASSERT_EQ(TakeException(), "");
    term = env->GetMethodID(cls, "QZTermination", "(Lcom/vexo/qzsys/api/QZServerUser;)J");
    user = NewUser();
    SetText(user, "m_user", "Demo");
    SetText(user, "m_password", "pw");
    SetText(user, "m_server", "127.0.0.1");
  }
  void TearDown() override {
    // The session is ended while the server still listens; stopping the server first would leave
    // the call without a partner.
    env->CallLongMethod(proxy, term, user);
    // Takes an exception the termination may have left, since the JNI calls that follow must not
    // run with one pending.
    TakeException();
    unsetenv("QZTCPPORT");
    server.Stop();
    SessionTest::TearDown();
  }
  // Builds a criteria object and sets the given flag numbers to true; the rest keep what the
  // constructor gave them. The cast to jlong is needed because the setter takes a J argument and
  // the call is variadic.
  jobject Flags(std::initializer_list<int> on) {
    jclass c = env->FindClass("com/vexo/qzsys/api/CriteriaFlags");
    jobject flags = env->NewObject(c, env->GetMethodID(c, "<init>", "()V"));
    jmethodID set = env->GetMethodID(c, "setParameter", "(JZ)V");
    for (int i : on) {
      env->CallVoidMethod(flags, set, static_cast<jlong>(i), JNI_TRUE);
      qzjni_test::Checked(env, 0);
    }
    return flags;
  }
  // Calls a getter without arguments by its name. A null Java string comes back as the text
  // "null", so a comparison fails with a readable message.
  std::string Text(jobject o, const char *getter) {
    jclass c = env->GetObjectClass(o);
    auto s = static_cast<jstring>(
        qzjni_test::Checked(env, env->CallObjectMethod(o, env->GetMethodID(c, getter, "()Ljava/lang/String;"))));
    return s == nullptr ? "null" : AsStr(s);
  }

  standin::StandIn server;
  jobject proxy = nullptr;
  jobject user = nullptr;
  jmethodID term = nullptr;
};

TEST_F(LiveObjectNatives, ViewsCreatedAndListedAsObjectsByOneCall) {
  for (const char *name : {"Default", "Web"}) {
    jobject view = JView::NewObject("HPD", 0);
    JObjectBase::SetName(view, name);
    JView::SetLocale(view, "en_US");
    Java_com_vexo_qzsys_api_Proxy_QZCreateView(env, proxy, user, view);
    ASSERT_EQ(TakeException(), "") << ShowStatus(GetObject(user, "m_lastStatus", "Ljava/util/List;"));
    // The create call stores the new id in the view object, so it can be read from there.
    QZInternalId id = 0;
    JView::GetVUIId(view, &id);
    EXPECT_GE(id, standin::kFirstViewId);
  }
  jclass c = env->FindClass("com/vexo/qzsys/api/ViewListCriteria");
  jobject criteria = env->NewObject(c, env->GetMethodID(c, "<init>", "(Ljava/lang/String;J)V"), Str("HPD"), 0LL);
  // -1 before the list call and 1 after: the answer is worked out on that call and kept in the
  // user.
  EXPECT_EQ(GetInt(user, "m_isGetMultipleVuisSupported"), -1);
  jobjectArray views = Java_com_vexo_qzsys_api_Proxy_QZGetListViewObjects(env, proxy, user, criteria, Flags({0}));
  ASSERT_EQ(TakeException(), "");
  EXPECT_EQ(GetInt(user, "m_isGetMultipleVuisSupported"), 1);
  EXPECT_EQ(GetText(user, "m_versionString"), "14.00.00");
  ASSERT_NE(views, nullptr);
  ASSERT_EQ(env->GetArrayLength(views), 2);
  EXPECT_EQ(Text(env->GetObjectArrayElement(views, 0), "getName"), "Default");
  EXPECT_EQ(Text(env->GetObjectArrayElement(views, 1), "getName"), "Web");
}

TEST_F(LiveObjectNatives, MenuCreatedAndReadBack) {
  qzjni_test::TwoValueMenu two;
  QZCharMenuStruct &definition = two.menu;
  jclass c = env->FindClass("com/vexo/qzsys/api/Menu");
  jobject menu = env->NewObject(c, env->GetMethodID(c, "<init>", "(Ljava/lang/String;)V"), Str("Status"));
  JMenu::SetRefreshCode(menu, 2);
  JMenu::SetMenuDefinition(menu, &definition);
  Java_com_vexo_qzsys_api_Proxy_QZCreateMenu(env, proxy, user, menu);
  ASSERT_EQ(TakeException(), "") << ShowStatus(GetObject(user, "m_lastStatus", "Ljava/util/List;"));

  // A fresh object with just the name, so the refresh code and the definition found in it must
  // have come from the server.
  jobject back = env->NewObject(c, env->GetMethodID(c, "<init>", "(Ljava/lang/String;)V"), Str("Status"));
  Java_com_vexo_qzsys_api_Proxy_QZGetMenu(env, proxy, user, Str("Status"), Flags({0, 1}), back);
  ASSERT_EQ(TakeException(), "");
  QZULong32 refresh = 0;
  QZCharMenuStruct got{};
  JMenu::GetRefreshCode(back, &refresh);
  JMenu::GetMenuDefinition(back, &got);
  EXPECT_EQ(refresh, 2u);
  ASSERT_EQ(got.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_LIST));
  ASSERT_EQ(got.u.menuList.numItems, 2u);
  EXPECT_STREQ(got.u.menuList.charMenuList[1].menuLabel, "Closed");
  FreeQZCharMenuStruct(&got, QZ_FALSE);
}

}  // namespace
