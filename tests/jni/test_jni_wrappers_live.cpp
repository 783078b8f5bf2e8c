/*
 * Proxy.eval end to end: the bridge with the real client library against
 * the loopback stand-in, a session started and ended through eval, server
 * information read, an entry created, read, listed in blocks and deleted,
 * a user created and listed, a form exported and imported again (in memory
 * and through a file), a form created, read, changed and deleted, and a
 * support file stored from one local file and read into another.
 */
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "jvm_env.h"
#include "server/standin.h"
#include "server/standin_export.h"
#include "server/standin_forms.h"
#include "server/standin_supportfiles.h"
#include "server/standin_reads.h"
#include "stubs/clntcall/clnt_call.h"

namespace {

using qzjni_test::JniTest;

// The entry, export and support file tests work on this form. The schema test makes and deletes a
// form under a name of its own.
constexpr const char *kForm = "Entry Form";

class LiveWrappers : public JniTest {
 protected:
  // The base fixture comes first because the look-ups below need its env. If the server does not
  // start, the assertion leaves SetUp and googletest skips the test body, but TearDown still runs.
  void SetUp() override {
    JniTest::SetUp();
    ASSERT_TRUE(server.Start());
    // The entry calls and the block calls get the same store, which is how the block search can
    // find an entry that QZCreateEntry added.
    standin::ServeEntryCalls(server, store);
    standin::ServeBlockCalls(server, store, reads);
    standin::ServeFormsCalls(server);
    standin::ServeSupportFileCalls(server, supportFiles);
    jclass proxyClass = env->FindClass("com/vexo/qzsys/api/Proxy");
    // eval takes one Object[] with the function's name first and its arguments after it. A failing
    // call is reported inside the returned array, not by an exception.
    evalId = env->GetMethodID(proxyClass, "eval", "([Ljava/lang/Object;)Ljava/lang/Object;");
    getSessionId = env->GetMethodID(proxyClass, "getSessionId", "()J");
    // The proxy and the context are local references and so belong to the test's thread. A test
    // that calls from other threads must make global references of them first.
    proxy = env->NewObject(proxyClass, env->GetMethodID(proxyClass, "<init>", "()V"));
    context = qzjni_test::NewServerUser(env, "127.0.0.1");
  }
  // TearDown runs before the fixture's members are destroyed, so the server stops while the stores
  // handed to it still exist.
  void TearDown() override {
    server.Stop();
    JniTest::TearDown();
  }
  // The elements were made in the caller's frame before this one is pushed. The pushed frame takes
  // the argument array and whatever the call leaves behind, and PopLocalFrame drops these while
  // moving the result into the caller's frame as a new local reference.
  jobject Eval(std::initializer_list<jobject> elements) {
    env->PushLocalFrame(32);
    jobject result = env->CallObjectMethod(proxy, evalId, Arr(elements));
    // This is an EXPECT because googletest's ASSERT macros return without a value and so do not
    // compile in a function that returns one.
    EXPECT_FALSE(env->ExceptionCheck());
    return env->PopLocalFrame(result);
  }
  // The id is 0 while the proxy has no session, both before QZInitialization and after
  // QZTermination.
  long long Session() {
    long long id = env->CallLongMethod(proxy, getSessionId);
    EXPECT_FALSE(env->ExceptionCheck());
    return id;
  }
  void Start() {
    setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
    jobject started = Eval({Str("QZInitialization"), context});
    // The variable is removed before the outcome is asserted, because a failing ASSERT_EQ returns
    // at once and would leave the port set for the tests that follow in this process.
    unsetenv("QZTCPPORT");
    // "0 {}" is return code 0 followed by an empty status list.
    ASSERT_EQ(Outcome(started), "0 {}");
  }
  /* Return code and status list of a result. */
  std::string Outcome(jobject result) { return Show(At(result, 0)) + " " + Show(At(result, 1)); }

  standin::StandIn server;
  standin::EntryStore store;
  standin::ReadServing reads;
  standin::SupportFileServing supportFiles;
  // Method ids are not references: they may be used from any thread while the class stays loaded,
  // and the threaded test does so.
  jmethodID evalId = nullptr;
  jmethodID getSessionId = nullptr;
  jobject proxy = nullptr;
  jobject context = nullptr;
};

// The steps build on each other: the id that the create call returns feeds the read and the
// delete. ASSERT therefore guards the results that later steps need, and EXPECT the rest.
TEST_F(LiveWrappers, SessionAndEntryRoundTrip) {
  setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
  jobject started = Eval({Str("QZInitialization"), context});
  unsetenv("QZTCPPORT");
  ASSERT_EQ(Outcome(started), "0 {}");
  ASSERT_NE(Session(), 0);

  jobject charSet = Eval({Str("QZGetServerCharSet"), context});
  EXPECT_EQ(Outcome(charSet), "0 {}");
  EXPECT_EQ(Show(At(charSet, 3)), "\"UTF-8\"");

  server.SetServerInfo(6, 42);
  // In these session calls an argument comes back one place after its place in the call, since the
  // code and the status list replace the name. The null at index 3 asks for the output, which is
  // read at index 4.
  jobject info = Eval({Str("QZGetServerInfo"), context, Parse("{6}"), nullptr});
  EXPECT_EQ(Outcome(info), "0 {}");
  // The text reads as item 6 with a typed value, type number 2 and value 42, matching what
  // SetServerInfo was given.
  EXPECT_EQ(Show(At(info, 4)), "{{6,{2,42}}}");

  jobject created = Eval({Str("QZCreateEntry"), context, Str(kForm),
                          Parse("{{8,{4,\"from Java\"}},{536870913,{4,\"hello\"}}}"), nullptr});
  ASSERT_EQ(Outcome(created), "0 {}");
  std::string id = AsStr(At(created, 5));
  ASSERT_EQ(id.size(), 15u);
  // The id goes into a list of one quoted text, the form in which both the read and the delete
  // take it.
  jobject ids = Parse("{\"" + id + "\"}");

  // The entry was created with fields 8 and 536870913, but the read names the second alone, so
  // field 8 must not appear in the result.
  jobject read = Eval({Str("QZGetEntry"), context, Str(kForm), ids, Parse("{536870913}"), nullptr});
  ASSERT_EQ(Outcome(read), "0 {}");
  EXPECT_EQ(Show(At(read, 6)), "{{536870913,{4,\"hello\"}}}");

  /* The same search through entry blocks: a handle, one block, released. */
  jobject blocks = Eval({Str("QZGetListEntryBlocks"), context, Str(kForm), nullptr, Parse("{{1,15,0}}"), nullptr,
                         Int(10), Int(0), Int(0), Bool(false)});
  ASSERT_EQ(Outcome(blocks), "0 {}");
  /* One row in one block (the stand-in counts 100 matches beyond its rows). */
  EXPECT_EQ(Show(At(blocks, 12)) + " " + Show(At(blocks, 13)) + " " + Show(At(blocks, 14)), "1 101 1");
  // The handle must outlive the block read: QZFreeEntryBlock comes last because it releases what
  // QZGetEntryBlock reads from.
  jobject handle = At(blocks, 11);
  // Blocks are counted from 0, so with one block in the search 0 is its last number too.
  jobject block = Eval({Str("QZGetEntryBlock"), context, handle, Int(0)});
  ASSERT_EQ(Outcome(block), "0 {}");
  EXPECT_EQ(Length(At(block, 5)), 1);
  EXPECT_EQ(Show(At(Eval({Str("QZFreeEntryBlock"), context, handle}), 0)), "0");

  jobject deleted = Eval({Str("QZDeleteEntry"), context, Str(kForm), ids, Int(0)});
  EXPECT_EQ(Outcome(deleted), "0 {}");
  // Reading the deleted entry gives code 2, and element 3 is null instead of an argument handed
  // back.
  jobject gone = Eval({Str("QZGetEntry"), context, Str(kForm), ids, nullptr, nullptr});
  EXPECT_EQ(Show(At(gone, 0)), "2");
  EXPECT_EQ(At(gone, 3), nullptr);

  EXPECT_EQ(Outcome(Eval({Str("QZTermination"), context})), "0 {}");
  EXPECT_EQ(Session(), 0);
  /* A call after the end runs without a session. */
  jobject after = Eval({Str("QZGetServerCharSet"), context});
  EXPECT_EQ(Show(At(after, 0)), "3");
  // The inner At calls go from the status list to its first entry and then to the entry's element
  // 1, the message number.
  EXPECT_EQ(AsInt(At(At(At(after, 1), 0), 1)), 161);
}

/* The user the sessionless create sends is the one the list then shows. */
TEST_F(LiveWrappers, UserCreatedAndListed) {
  // The lock guards the list in both handlers, whichever threads they run on. Both capture these
  // locals by reference, so calls 90 and 46 must not arrive after the test body has returned.
  std::mutex lock;
  std::vector<std::pair<std::string, std::string>> users;
  server.Serve(90, [&](standin::Call &call) {
    auto *in = static_cast<QzCreateUser12In *>(call.request);
    std::lock_guard<std::mutex> hold(lock);
    // Null texts are stored as empty ones, because building a std::string from a null pointer is
    // undefined.
    users.emplace_back(in->user != nullptr ? in->user : "", in->emailAddress != nullptr ? in->emailAddress : "");
    return true;
  });
  server.Serve(46, [&](standin::Call &call) {
    auto *out = static_cast<QzGetListUser12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(lock);
    // The zeroed allocation leaves the members that are not set below at zero or null when the
    // reply is encoded.
    auto *u = static_cast<QzUserInfoStruct12 *>(std::calloc(users.size(), sizeof(QzUserInfoStruct12)));
    for (size_t i = 0; i < users.size(); ++i) {
      std::snprintf(u[i].userName, sizeof u[i].userName, "%s", users[i].first.c_str());
      u[i].emailAddr = strdup(users[i].second.c_str());
    }
    // The length and the array must agree, since the encoder walks as many elements as the length
    // says.
    out->userList.QzUserInfoList12_len = static_cast<uint32_t>(users.size());
    out->userList.QzUserInfoList12_val = u;
    return true;
  });
  // No context goes in: the host and the port are arguments of their own, so this call needs
  // neither QZTCPPORT nor an earlier QZInitialization.
  jobject created = Eval({Str("QZCreateUser"), Str("127.0.0.1"), Int(server.Port()), nullptr, Str("Joe"),
                          Str("secret"), Str("joe@example.org"), Parse("{3}"), Int(1), nullptr, nullptr, nullptr,
                          nullptr});
  ASSERT_EQ(Outcome(created), "0 {}");
  EXPECT_EQ(At(created, 2), nullptr);
  EXPECT_EQ(At(created, 7), nullptr); /* the password is not handed back */

  setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
  ASSERT_EQ(Outcome(Eval({Str("QZInitialization"), context})), "0 {}");
  unsetenv("QZTCPPORT");
  jobject listed = Eval({Str("QZGetListUser"), context, Int(1), Int(0), nullptr});
  ASSERT_EQ(Outcome(listed), "0 {}");
  ASSERT_EQ(Length(At(listed, 5)), 1);
  EXPECT_EQ(Show(At(At(At(listed, 5), 0), 0)), "\"Joe\"");
  EXPECT_EQ(Show(At(At(At(listed, 5), 0), 4)), "\"joe@example.org\"");
  EXPECT_EQ(Outcome(Eval({Str("QZTermination"), context})), "0 {}");
}

/* A form exported and imported again, in memory and through a file. */
TEST_F(LiveWrappers, FormExportedAndImported) {
  standin::ExportServing exports;
  exports.text = "begin form\n   name : Entry Form\nend\n";
  standin::ServeExportCalls(server, exports);
  setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
  ASSERT_EQ(Outcome(Eval({Str("QZInitialization"), context})), "0 {}");
  unsetenv("QZTCPPORT");
  jobject items = Parse(std::string("{{1,\"") + kForm + "\",null}}");

  jobject exported = Eval({Str("QZExport"), context, items, nullptr, Int(0), nullptr, nullptr});
  ASSERT_EQ(Outcome(exported), "0 {}");
  /* The client library heads the text with its code set. */
  std::string text = AsStr(At(exported, 7));
  // With a text shorter than the served one the subtraction below would wrap around and substr
  // would throw, so the size is asserted first.
  ASSERT_GE(text.size(), exports.text.size());
  EXPECT_EQ(text.substr(text.size() - exports.text.size()), exports.text);
  ASSERT_EQ(Outcome(Eval({Str("QZImport"), context, items, Str(text.c_str()), Int(0)})), "0 {}");
  EXPECT_EQ(exports.lastImport, text);

  std::string path = testing::TempDir() + "qz_live_export.def";
  exported = Eval({Str("QZExportToFile"), context, items, nullptr, Int(0), nullptr, Str(path.c_str())});
  ASSERT_EQ(Outcome(exported), "0 {}");
  // Without the clearing, the check after the file import could pass on the text that the import
  // from memory left here.
  exports.lastImport.clear();
  jobject imported = Eval({Str("QZImportFromFile"), context, items, Str(path.c_str()), Int(0)});
  ASSERT_EQ(Outcome(imported), "0 {}");
  EXPECT_EQ(exports.lastImport, text);
  std::remove(path.c_str());
  EXPECT_EQ(Outcome(Eval({Str("QZTermination"), context})), "0 {}");
}

/* A change of the help text alone keeps the permissions, indexes and
 * default view the form was created with. */
TEST_F(LiveWrappers, FormCreatedReadChangedAndDeleted) {
  Start();
  const char *kNew = "Change Form";
  jobject created = Eval({Str("QZCreateSchema"), context, Str(kNew), Parse("{1,null}"), nullptr, Parse("{{3,1}}"),
                          nullptr, nullptr, nullptr, Parse("{{1,{1},false,\"ix\",0}}"), nullptr, nullptr,
                          Str("Default"), Str("first help"), Str("Demo"), nullptr, nullptr});
  ASSERT_EQ(Outcome(created), "0 {}");
  // The length must be 20 for a failed read too: the last use of this helper reads the deleted
  // form and expects code 2.
  auto read = [&] {
    jobject form = Eval({Str("QZGetSchema"), context, nullptr, Str(kNew)});
    EXPECT_EQ(Length(form), 20);
    return form;
  };
  // Each property is read one place after its place in the create call: the permissions move from
  // 5 to 6, the indexes from 9 to 10, the default view from 12 to 13 and the help text from 13 to
  // 14.
  jobject form = read();
  ASSERT_EQ(Outcome(form), "0 {}");
  EXPECT_EQ(Show(At(form, 3)), "\"Change Form\"");
  EXPECT_EQ(Show(At(form, 6)), "{{3,1}}");
  EXPECT_EQ(Length(At(form, 10)), 1);
  EXPECT_EQ(Show(At(form, 13)), "\"Default\"");
  EXPECT_EQ(Show(At(form, 14)), "\"first help\"");

  // A null argument means that the property stays as it is. The help text is the one property
  // given here.
  jobject changed = Eval({Str("QZSetSchema"), context, Str(kNew), nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Str("second help"), nullptr,
                          nullptr, nullptr, Int(0)});
  ASSERT_EQ(Outcome(changed), "0 {}");
  form = read();
  EXPECT_EQ(Show(At(form, 14)), "\"second help\"");
  EXPECT_EQ(Show(At(form, 6)), "{{3,1}}");
  EXPECT_EQ(Length(At(form, 10)), 1);
  EXPECT_EQ(Show(At(form, 13)), "\"Default\"");

  EXPECT_EQ(Outcome(Eval({Str("QZDeleteSchema"), context, Str(kNew), Int(0)})), "0 {}");
  EXPECT_EQ(Show(At(read(), 0)), "2");
  Eval({Str("QZTermination"), context});
}

/* A support file read into a local file that held more replaces it whole;
 * a read that fails leaves the local file as it was. */
TEST_F(LiveWrappers, SupportFileStoredAndReadThroughLocalFiles) {
  Start();
  // mkdtemp writes the name it chose over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/qzlivefilesXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string source = std::string(dir) + "/source";
  const std::string target = std::string(dir) + "/target";
  auto put = [](const std::string &path, const char *text) {
    FILE *file = std::fopen(path.c_str(), "w");
    std::fputs(text, file);
    std::fclose(file);
  };
  // A file that cannot be opened reads as an empty text. The character is kept in an int so that
  // EOF stays distinct from a byte of 255.
  auto content = [](const std::string &path) {
    std::string text;
    FILE *file = std::fopen(path.c_str(), "r");
    for (int c; file != nullptr && (c = std::fgetc(file)) != EOF;) {
      text += static_cast<char>(c);
    }
    if (file != nullptr) std::fclose(file);
    return text;
  };
  put(source, "support file content");
  // The old text has 51 characters and the stored one 20, so a read that overwrote without
  // truncating would leave 31 old characters at the end.
  put(target, "an older local file that is longer than the content");
  jobject stored = Eval({Str("QZCreateSupportFile"), context, Int(1), Str(kForm), Int(0), Int(3), Str(source.c_str())});
  ASSERT_EQ(Outcome(stored), "0 {}");
  jobject read = Eval({Str("QZGetSupportFile"), context, Int(1), Str(kForm), Int(0), Int(3), Str(target.c_str())});
  ASSERT_EQ(Outcome(read), "0 {}");
  EXPECT_EQ(content(target), "support file content");

  put(target, "kept");
  // File 4 was not stored, so the read fails with code 2 and must not have emptied the target
  // beforehand.
  jobject missing = Eval({Str("QZGetSupportFile"), context, Int(1), Str(kForm), Int(0), Int(4), Str(target.c_str())});
  EXPECT_EQ(Show(At(missing, 0)), "2");
  EXPECT_EQ(content(target), "kept");
  std::remove(source.c_str());
  std::remove(target.c_str());
  // rmdir removes an empty directory only, hence the two files go first.
  rmdir(dir);
  Eval({Str("QZTermination"), context});
}

/* A proxy's session ended from one thread while three others call on it:
 * each call either ran on the live session or found none (161); the calls
 * in progress end before the session's connections go. */
TEST_F(LiveWrappers, SessionEndedWhileThreadsCall) {
  Start();
  // Local references are valid just in the thread that made them, so the callers get global ones,
  // which are deleted after the join.
  jobject sharedProxy = env->NewGlobalRef(proxy);
  jobject sharedContext = env->NewGlobalRef(context);
  JavaVM *vm = nullptr;
  ASSERT_EQ(env->GetJavaVM(&vm), JNI_OK);
  std::atomic<int> calls{0};
  // Each caller writes to its own vector, so no lock is needed. The main thread reads them after
  // the join.
  std::vector<std::string> odd[3];
  std::vector<std::thread> callers;
  for (int t = 0; t < 3; ++t) {
    // The index is captured by value because the loop goes on changing it. The other locals are
    // captured by reference and outlive the threads, which are joined below.
    callers.emplace_back([&, t] {
      JNIEnv *own = nullptr;
      if (vm->AttachCurrentThread(reinterpret_cast<void **>(&own), nullptr) != JNI_OK) return;
      // On a natively attached thread FindClass uses the system class loader, which is enough for
      // java/lang classes. The proxy's method id comes from the fixture.
      jclass object = own->FindClass("java/lang/Object");
      jclass integer = own->FindClass("java/lang/Integer");
      jmethodID intValue = own->GetMethodID(integer, "intValue", "()I");
      jmethodID valueOf = own->GetStaticMethodID(integer, "valueOf", "(I)Ljava/lang/Integer;");
      /* The checker wants every call that may throw checked. */
      auto checked = [own](auto value) {
        if (own->ExceptionCheck()) own->ExceptionClear();
        return value;
      };
      for (int i = 0; i < 200; ++i) {
        // An attached thread has no native method return that would drop its local references, so
        // every round gets its own frame.
        own->PushLocalFrame(32);
        jobjectArray items = own->NewObjectArray(1, object, nullptr);
        own->SetObjectArrayElement(items, 0, checked(own->CallStaticObjectMethod(integer, valueOf, 4)));
        jobjectArray args = own->NewObjectArray(4, object, nullptr);
        own->SetObjectArrayElement(args, 0, own->NewStringUTF("QZGetServerInfo"));
        own->SetObjectArrayElement(args, 1, sharedContext);
        own->SetObjectArrayElement(args, 2, items);
        auto result = static_cast<jobjectArray>(checked(own->CallObjectMethod(sharedProxy, evalId, args)));
        int code = checked(own->CallIntMethod(own->GetObjectArrayElement(result, 0), intValue));
        // The number stays 0 when the status list is empty. Otherwise it comes from element 1 of
        // the first entry.
        int number = 0;
        auto status = static_cast<jobjectArray>(own->GetObjectArrayElement(result, 1));
        if (own->GetArrayLength(status) > 0) {
          auto entry = static_cast<jobjectArray>(own->GetObjectArrayElement(status, 0));
          number = checked(own->CallIntMethod(own->GetObjectArrayElement(entry, 1), intValue));
        }
        own->PopLocalFrame(nullptr);
        // The call is counted before the loop can break, so a failing call counts towards the 15
        // that the main thread waits for.
        ++calls;
        // A result of code 2 without a message is kept as "2:0" and fails the test, while a
        // failure with 161 is an expected end.
        if (code != 0 && number != 161) odd[t].push_back(std::to_string(code) + ":" + std::to_string(number));
        if (code != 0) break;
      }
      own->DeleteLocalRef(integer);
      own->DeleteLocalRef(object);
      // A thread attached to the Java machine must be detached before it ends.
      vm->DetachCurrentThread();
    });
  }
  while (calls.load() < 15) std::this_thread::yield();
  EXPECT_EQ(Outcome(Eval({Str("QZTermination"), context})), "0 {}");
  // The join must come before the vectors are read and before the global references are deleted,
  // since the callers use both until they end.
  for (std::thread &caller : callers) caller.join();
  // The streamed part is evaluated on failure alone, so front is not called on an empty vector.
  for (const auto &seen : odd) EXPECT_TRUE(seen.empty()) << seen.front();
  EXPECT_EQ(Session(), 0);
  env->DeleteGlobalRef(sharedContext);
  env->DeleteGlobalRef(sharedProxy);
}

}  // namespace
