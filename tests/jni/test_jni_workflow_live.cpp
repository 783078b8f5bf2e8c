/*
 * The object-style natives of active links and support files end to end:
 * the bridge with the real client library against the loopback stand-in,
 * in the same process.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "object_cases.h"
#include "base_item_peers.h"
#include "session_objects.h"
#include "server/standin.h"
#include "server/standin_supportfiles.h"
#include "server/standin_workflow.h"
#include "support_file_peers.h"
#include "workflow_items.h"
#include "workflow_peers.h"

extern "C" {
// Declared by hand because the test calls these natives straight as C functions. With C linkage
// the linker matches names only, so a changed parameter list in the bridge has to be repeated
// here.
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZCreateActiveLink(JNIEnv *, jobject, jobject, jobject);
JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListActiveLinkObjects(JNIEnv *, jobject, jobject,
                                                                                        jobject, jobject);
JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZCreateSupportFile(JNIEnv *, jobject, jobject, jobject);
}

namespace {

using namespace qzjni;

class WorkflowLive : public qzjni_test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // A failed ASSERT in SetUp makes gtest skip the test body but still run TearDown, so Stop is
    // then called on a server that did not start.
    ASSERT_TRUE(server.Start());
    // Both sets of calls are registered before QZInitialization makes the first contact.
    // supportFiles is a member like the server, and TearDown stops the server before either is
    // destroyed.
    standin::ServeWorkflowCalls(server);
    standin::ServeSupportFileCalls(server, supportFiles);
    jclass proxyClass = env->FindClass("com/vexo/qzsys/api/Proxy");
    proxy = env->NewObject(proxyClass, env->GetMethodID(proxyClass, "<init>", "()V"));
    jclass userClass = env->FindClass("com/vexo/qzsys/api/QZServerUser");
    user = env->NewObject(userClass,
                          env->GetMethodID(userClass, "<init>",
                                           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                          Str("Demo"), Str("pw"), Str("127.0.0.1"), Str("en_US"));
    // The port is known only after Start, and the client takes it from the process environment. So
    // it is set before eval and removed right after, or later tests in this process would inherit
    // a dead port.
    setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
    jobject started = env->CallObjectMethod(
        proxy, env->GetMethodID(proxyClass, "eval", "([Ljava/lang/Object;)Ljava/lang/Object;"),
        Arr({Str("QZInitialization"), user}));
    unsetenv("QZTCPPORT");
    // The exception is checked first because reading the result array makes JNI calls, which are
    // not allowed while one is pending. Element 0 of the result is the return code.
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_EQ(AsInt(At(started, 0)), 0);
  }
  void TearDown() override {
    server.Stop();
    SessionTest::TearDown();
  }
  /* The pending exception's class (cleared), "" when none. */
  std::string Thrown() {
    jthrowable t = env->ExceptionOccurred();
    if (t == nullptr) return "";
    // Cleared before the class lookups below, since FindClass and GetMethodID must not run with an
    // exception pending. The local reference in t stays valid after the clear.
    env->ExceptionClear();
    jclass c = env->GetObjectClass(t);
    jstring name = static_cast<jstring>(
        env->CallObjectMethod(c, env->GetMethodID(env->FindClass("java/lang/Class"), "getName", "()Ljava/lang/String;")));
    return AsStr(name);
  }
  jobject Flags(std::initializer_list<int> on) {
    jclass c = env->FindClass("com/vexo/qzsys/api/CriteriaFlags");
    jobject flags = env->NewObject(c, env->GetMethodID(c, "<init>", "()V"));
    jmethodID set = env->GetMethodID(c, "setParameter", "(JZ)V");
    for (int i : on) {
      // The descriptor says J, and a variadic call converts nothing by itself, so the int has to
      // be widened to jlong here.
      env->CallVoidMethod(flags, set, static_cast<jlong>(i), JNI_TRUE);
      qzjni_test::Checked(env, 0);
    }
    return flags;
  }
  // An empty list gives an array of length 0, not null. The active link test uses that to ask for
  // whatever names the server lists.
  jobject Names(std::initializer_list<const char *> names) {
    jclass c = env->FindClass("com/vexo/qzsys/api/WorkflowObjectListCriteria");
    jobject criteria = env->NewObject(c, env->GetMethodID(c, "<init>", "()V"));
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(names.size()), env->FindClass("java/lang/String"),
                                             nullptr);
    int i = 0;
    for (const char *n : names) env->SetObjectArrayElement(array, i++, Str(n));
    env->SetObjectField(criteria, env->GetFieldID(c, "m_workflowNames", "[Ljava/lang/String;"), array);
    return criteria;
  }
  long long LongField(jobject o, const char *name) {
    return env->GetLongField(o, env->GetFieldID(env->GetObjectClass(o), name, "J"));
  }
  bool Exists(jobject o) { return env->GetBooleanField(o, env->GetFieldID(env->GetObjectClass(o), "m_exist", "Z")); }

  standin::StandIn server;
  standin::SupportFileServing supportFiles;
  jobject proxy = nullptr;
  jobject user = nullptr;
};

/* An active link created from a Java object comes back through one
 * multiple fetch (a 7.0 server), a name the server lacks as an empty,
 * absent element; and through one fetch per name on a context that knows
 * the server lacks the multiple call. */
TEST_F(WorkflowLive, ActiveLinkCreatedAndFetchedBothWays) {
  // Has to be set before the first list call, which chooses between one multiple fetch and one
  // fetch per name by the server's version.
  server.SetServerInfo(4, std::string("7.0"));
  jobject al = JActiveLink::NewObject();
  JObjectBase(al).setName("Live Link");
  JActiveLink link(al);
  link.setOrder(5);
  link.setEnable(1);
  link.setExecuteMask(1);
  // The array comes from calloc because FreeQZNameList releases it; QZ_FALSE spares the list
  // structure itself, which is on the stack. The list can go before the create call because
  // setWorkflowConnect has already copied the names into the Java object.
  QZNameList forms{1, static_cast<QZNameType *>(calloc(1, sizeof(QZNameType)))};
  strcpy(forms.nameList[0], "Orders");
  QZWorkflowConnectStruct connect{1, {&forms}};
  link.setWorkflowConnect(&connect);
  FreeQZNameList(&forms, QZ_FALSE);
  /* A new active link needs an action. */
  QZActiveLinkActionStruct action{};
  // The action lies on the stack and its text is a literal, so this list must not be passed to a
  // Free function.
  action.action = QZ_ACTIVE_LINK_ACTION_PROCESS;
  action.u.process = const_cast<char *>("run");
  QZActiveLinkActionList actions{1, &action};
  link.setActionList(&actions);
  Java_com_vexo_qzsys_api_Proxy_QZCreateActiveLink(env, proxy, user, al);
  ASSERT_EQ(Thrown(), "") << ShowStatus(GetObject(user, "m_lastStatus", "Ljava/util/List;"));

  jobject flags = Flags({JActiveLink::NEW_NAME, JActiveLink::ORDER, JActiveLink::WORKFLOWCONNECT,
                         JActiveLink::TIMESTAMP});
  jobjectArray got = Java_com_vexo_qzsys_api_Proxy_QZGetListActiveLinkObjects(
      env, proxy, user, Names({"Live Link", "missing"}), flags);
  ASSERT_EQ(Thrown(), "");
  ASSERT_NE(got, nullptr);
  // Two names were asked for, so two elements come back in the order asked: "Live Link" at 0 and
  // the unknown name at 1.
  ASSERT_EQ(Length(got), 2);
  jobject first = At(got, 0);
  EXPECT_EQ(JActiveLink(first).getOrder(), 5u);
  // Starts zeroed, so a getter that sets no list leaves a null pointer for the ASSERT below to
  // catch. The list it does set belongs to the caller and is freed here.
  QZWorkflowConnectStruct back{};
  JActiveLink(first).getWorkflowConnect(&back);
  ASSERT_NE(back.u.schemaList, nullptr);
  EXPECT_STREQ(back.u.schemaList->nameList[0], "Orders");
  FreeQZWorkflowConnectStruct(&back, QZ_FALSE);
  EXPECT_FALSE(Exists(At(got, 1)));

  /* One fetch per listed name. */
  env->SetIntField(user, env->GetFieldID(env->GetObjectClass(user), "m_isGetMultipleActlinkSupported", "I"), 0);
  // With no names given, the native works from the server's own list, which holds the one link
  // created above; hence length 1.
  jobjectArray each = Java_com_vexo_qzsys_api_Proxy_QZGetListActiveLinkObjects(env, proxy, user, Names({}), flags);
  ASSERT_EQ(Thrown(), "");
  ASSERT_EQ(Length(each), 1);
  EXPECT_EQ(JActiveLink(At(each, 0)).getOrder(), 5u);
  EXPECT_EQ(JObjectBase(At(each, 0)).getLastUpdateTime(), standin::kWorkflowTimestamp);
}

/* A support file stored from a local file comes back into a private new
 * file when the SupportFile names none. */
TEST_F(WorkflowLive, SupportFileIntoAPrivateFile) {
  // mkstemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char source[] = "/tmp/qzlivesfXXXXXX";
  int fd = mkstemp(source);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "live content", 12), 12);
  close(fd);
  jobject sf = JSupportFile::NewObject();
  JSupportFile(sf).setKey(1, "Entry Form", 0, 3);
  JSupportFile(sf).setFilePath(source);
  Java_com_vexo_qzsys_api_Proxy_QZCreateSupportFile(env, proxy, user, sf);
  ASSERT_EQ(Thrown(), "");
  // Removed before the fetch, so the content read back can only have come through the server.
  unlink(source);

  jobject target = JSupportFile::NewObject();
  jobject key = JSupportFile(sf).getKey();
  Java_com_vexo_qzsys_api_Proxy_QZGetSupportFile(env, proxy, user, key,
                                                 Flags({JSupportFile::FILECONTENTS, JSupportFile::TIMESTAMP}),
                                                 target);
  ASSERT_EQ(Thrown(), "");
  char *path = nullptr;
  JSupportFile(target).getFilePath(&path, 0);
  ASSERT_NE(path, nullptr);
  std::ifstream in(path);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "live content");
  // Takes the text before the last slash, so "/a/b/c" gives "/a/b". It must be copied out before
  // path is freed, and the file must go before the folder, because rmdir removes only an empty
  // directory.
  std::string folder(path, strrchr(path, '/'));
  unlink(path);
  rmdir(folder.c_str());
  free(path);
}

}  // namespace
