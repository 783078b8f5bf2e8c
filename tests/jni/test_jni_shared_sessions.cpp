/*
 * End to end against the loopback stand-in, built into the x86-64 live
 * program and the i386 smoke program: sessions shared by threads (one
 * proxy whose session many threads start again, a session's log file
 * closed through another session while threads call on the first and
 * while one ends it), refused inputs that send nothing, names cut on a
 * character, a caller's getter that throws, and a class name with a
 * supplementary character.
 */
#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "jvm_env.h"
#include "qzapi.h"
#include "session_context.h"
#include "supplementary_class.h"
#include "server/standin.h"
#include "server/standin_reads.h"
#include "server/standin_store.h"

namespace {

using qzjni_test::JniTest;

/* Client connections to `port` that are open (ESTABLISHED, from the
 * client's side) in this process's network namespace. */
int OpenConnections(uint16_t port) {
  int open = 0;
  for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      size_t colon = remote.rfind(':');
      if (colon != std::string::npos && state == "01" &&
          std::strtoul(remote.c_str() + colon + 1, nullptr, 16) == port) {
        ++open;
      }
    }
  }
  return open;
}

class SharedSessions : public JniTest {
 protected:
  void SetUp() override {
    JniTest::SetUp();
    ASSERT_TRUE(server.Start());
    setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
    env->GetJavaVM(&vm);
    jclass proxyClass = env->FindClass("com/vexo/qzsys/api/Proxy");
    evalId = env->GetMethodID(proxyClass, "eval", "([Ljava/lang/Object;)Ljava/lang/Object;");
    initId = env->GetMethodID(proxyClass, "QZInitialization", "()J");
    ctor = env->GetMethodID(proxyClass, "<init>", "()V");
    proxyClass_ = static_cast<jclass>(env->NewGlobalRef(proxyClass));
    context = env->NewGlobalRef(qzjni_test::NewServerUser(env, "127.0.0.1"));
  }
  void TearDown() override {
    unsetenv("QZTCPPORT");
    env->DeleteGlobalRef(context);
    env->DeleteGlobalRef(proxyClass_);
    server.Stop();
    JniTest::TearDown();
  }
  jobject NewProxy() { return env->NewGlobalRef(env->NewObject(proxyClass_, ctor)); }

  /* eval on `own` (any thread's environment): the return code and the
   * message numbers of the status list ("0", "2:161", ...). */
  std::string EvalOn(JNIEnv *own, jobject proxy, const char *method, std::initializer_list<jobject> more,
                     jobject *slot3 = nullptr) {
    bool thrown = false;
    /* Every call is checked, as the JNI checker wants. */
    auto check = [&](auto value) {
      if (own->ExceptionCheck()) {
        own->ExceptionClear();
        thrown = true;
      }
      return value;
    };
    own->PushLocalFrame(32);
    jclass object = check(own->FindClass("java/lang/Object"));
    jclass integer = check(own->FindClass("java/lang/Integer"));
    jmethodID intValue = check(own->GetMethodID(integer, "intValue", "()I"));
    jobjectArray args = check(own->NewObjectArray(static_cast<jsize>(2 + more.size()), object, nullptr));
    own->SetObjectArrayElement(args, 0, check(own->NewStringUTF(method)));
    check(0);
    own->SetObjectArrayElement(args, 1, context);
    check(0);
    jsize i = 2;
    for (jobject element : more) {
      own->SetObjectArrayElement(args, i++, element);
      check(0);
    }
    auto result = static_cast<jobjectArray>(check(own->CallObjectMethod(proxy, evalId, args)));
    std::string out = "exception";
    if (!thrown && result != nullptr) {
      out = std::to_string(check(own->CallIntMethod(check(own->GetObjectArrayElement(result, 0)), intValue)));
      auto status = static_cast<jobjectArray>(check(own->GetObjectArrayElement(result, 1)));
      jsize n = status != nullptr ? check(own->GetArrayLength(status)) : 0;
      for (jsize k = 0; k < n; ++k) {
        auto entry = static_cast<jobjectArray>(check(own->GetObjectArrayElement(status, k)));
        out += ":" + std::to_string(check(own->CallIntMethod(check(own->GetObjectArrayElement(entry, 1)), intValue)));
      }
      if (slot3 != nullptr) {
        *slot3 = check(own->GetArrayLength(result)) > 3
                     ? own->NewGlobalRef(check(own->GetObjectArrayElement(result, 3)))
                     : nullptr;
      }
    }
    own->PopLocalFrame(nullptr);
    return thrown ? "exception" : out;
  }
  /* eval on the test's thread with the elements as given: the result. */
  jobject EvalRaw(jobject proxy, std::initializer_list<jobject> elements) {
    jobject result = env->CallObjectMethod(proxy, evalId, Arr(elements));
    EXPECT_FALSE(env->ExceptionCheck());
    env->ExceptionClear();
    return result;
  }
  /* The return code, then number and appended text of each status entry. */
  std::string Outcome(jobject result) {
    std::string out = Show(At(result, 0));
    jobject status = At(result, 1);
    for (int i = 0; i < Length(status); ++i) {
      out += " " + Show(At(At(status, i), 1)) + ":" + Show(At(At(status, i), 3));
    }
    return out;
  }
  std::string Eval(jobject proxy, const char *method, std::initializer_list<jobject> more = {},
                   jobject *slot3 = nullptr) {
    return EvalOn(env, proxy, method, more, slot3);
  }

  /* Runs `body(env)` on `n` attached threads at once. */
  template <class F>
  void OnThreads(int n, F body) {
    std::vector<std::thread> threads;
    for (int t = 0; t < n; ++t) {
      threads.emplace_back([&, t] {
        JNIEnv *own = nullptr;
        vm->AttachCurrentThread(reinterpret_cast<void **>(&own), nullptr);
        body(own, t);
        vm->DetachCurrentThread();
      });
    }
    for (std::thread &thread : threads) thread.join();
  }

  standin::StandIn server;
  JavaVM *vm = nullptr;
  jclass proxyClass_ = nullptr;
  jmethodID evalId = nullptr;
  jmethodID initId = nullptr;
  jmethodID ctor = nullptr;
  jobject context = nullptr;
};

/* A new start ends the session the proxy names, on any number of threads:
 * 8 threads x 50 starts of one proxy (through eval and through the direct
 * native), each followed by a call that connects the session the proxy
 * then names, leave one connection open, and the end leaves none. */
TEST_F(SharedSessions, ManyThreadsStartOneProxyAgain) {
  jobject items = env->NewGlobalRef(Parse("{6}"));
  for (bool direct : {false, true}) {
    SCOPED_TRACE(direct ? "Proxy.QZInitialization" : "eval");
    jobject proxy = NewProxy();
    std::atomic<int> failed{0};
    std::mutex lastLock;
    std::string last;
    OnThreads(8, [&](JNIEnv *own, int) {
      for (int i = 0; i < 50; ++i) {
        std::string outcome = "0";
        if (direct) {
          own->CallLongMethod(proxy, initId);
          if (own->ExceptionCheck()) {
            own->ExceptionClear();
            outcome = "exception";
          }
        } else {
          outcome = EvalOn(own, proxy, "QZInitialization", {});
        }
        /* 0, with note 8981 when it ended the session before. */
        if (outcome != "0" && outcome != "0:8981") {
          ++failed;
          std::lock_guard<std::mutex> hold(lastLock);
          last = outcome;
        }
        EvalOn(own, proxy, "QZGetServerInfo", {items, nullptr});
      }
    });
    EXPECT_EQ(failed.load(), 0) << last;
    EXPECT_EQ(OpenConnections(server.Port()), 1);
    EXPECT_EQ(Eval(proxy, "QZTermination"), "0");
    for (int wait = 0; wait < 100 && OpenConnections(server.Port()) != 0; ++wait) usleep(10000);
    EXPECT_EQ(OpenConnections(server.Port()), 0);
    env->DeleteGlobalRef(proxy);
  }
  env->DeleteGlobalRef(items);
}

class SessionLogs : public SharedSessions {
 protected:
  void SetUp() override {
    SharedSessions::SetUp();
    char folder[] = "/tmp/qzjni-logs-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    dir = folder;
    a = NewProxy();
    b = NewProxy();
    ASSERT_EQ(Eval(b, "QZInitialization"), "0");
  }
  void TearDown() override {
    Eval(b, "QZTermination");
    env->DeleteGlobalRef(a);
    env->DeleteGlobalRef(b);
    for (const std::string &path : paths) unlink(path.c_str());
    rmdir(dir.c_str());
    SharedSessions::TearDown();
  }
  /* Session A logs its API calls into a new file: its handle. */
  jobject SetLog() {
    paths.push_back(dir + "/a" + std::to_string(paths.size()) + ".log");
    jobject handle = nullptr;
    env->PushLocalFrame(8);
    EXPECT_EQ(Eval(a, "QZSetLogging", {Int(16), Int(1), Str(paths.back().c_str())}, &handle), "0");
    env->PopLocalFrame(nullptr);
    return handle;
  }
  /* Session B closes the file by its handle. */
  void CloseThroughB(jobject handle) {
    env->PushLocalFrame(8);
    EXPECT_EQ(Eval(b, "QZSetLogging", {Int(0), Int(0), Arr({Str(""), nullptr, handle})}), "0");
    env->PopLocalFrame(nullptr);
    env->DeleteGlobalRef(handle);
  }
  /* Every file written holds whole log lines only, and none is left
   * open. */
  void ExpectWholeLines() {
    if (DIR *fds = opendir("/proc/self/fd")) {
      while (dirent *fd = readdir(fds)) {
        char target[4096];
        std::string link = std::string("/proc/self/fd/") + fd->d_name;
        ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0) {
          target[n] = '\0';
          EXPECT_NE(std::string(target).rfind(dir, 0), 0u) << "still open: " << target;
        }
      }
      closedir(fds);
    }
    for (const std::string &path : paths) {
      std::ifstream in(path);
      std::string line;
      int lines = 0;
      while (std::getline(in, line)) {
        ++lines;
        EXPECT_EQ(line.rfind("<CLAT> ", 0), 0u) << path << ": " << line;
      }
      EXPECT_TRUE(in.eof()) << path;
    }
  }

  std::string dir;
  std::vector<std::string> paths;
  jobject a = nullptr;
  jobject b = nullptr;
};

/* 8 threads call on A while B closes A's log file, and while A's file is
 * set and closed again in a loop: no call fails to write (8915), nothing
 * breaks, every file holds whole lines. */
TEST_F(SessionLogs, ClosedThroughAnotherSessionUnderCallingThreads) {
  ASSERT_EQ(Eval(a, "QZInitialization"), "0");
  std::atomic<bool> done{false};
  std::atomic<int> calls{0};
  std::atomic<int> wrong{0};
  std::vector<std::string> faults;
  std::mutex faultLock;
  jobject items = env->NewGlobalRef(Parse("{6}"));
  std::thread callers([&] {
    OnThreads(8, [&](JNIEnv *own, int) {
      while (!done.load() || calls.load() < 400) {
        std::string outcome = EvalOn(own, a, "QZGetServerInfo", {items, nullptr});
        ++calls;
        if (outcome != "0") {
          ++wrong;
          std::lock_guard<std::mutex> hold(faultLock);
          if (faults.size() < 5) faults.push_back(outcome);
        }
      }
    });
  });
  /* Once at once, then set and closed in a loop. */
  jobject first = SetLog();
  while (calls.load() < 100) std::this_thread::yield();
  CloseThroughB(first);
  for (int round = 0; round < 1000; ++round) {
    int before = calls.load();
    jobject handle = SetLog();
    while (calls.load() < before + 2) std::this_thread::yield();
    CloseThroughB(handle);
  }
  done = true;
  callers.join();
  env->DeleteGlobalRef(items);
  EXPECT_EQ(wrong.load(), 0) << (faults.empty() ? "" : faults[0]);
  EXPECT_EQ(Eval(a, "QZTermination"), "0");
  ExpectWholeLines();
  /* Nothing is kept of the calls once they have ended. */
  EXPECT_EQ(qzjni::SessionLogNotes(), 0u);
}

/* One thread ends A while B closes A's file and 8 threads call on A: no
 * crash, no 8915 (calls after the end find no session). */
TEST_F(SessionLogs, ClosedThroughAnotherSessionWhileTheSessionEnds) {
  jobject items = env->NewGlobalRef(Parse("{6}"));
  jobject zero = env->NewGlobalRef(Int(0));
  for (int round = 0; round < 10; ++round) {
    ASSERT_EQ(Eval(a, "QZInitialization"), "0");
    jobject handle = SetLog();
    jobject closing = env->NewGlobalRef(Arr({nullptr, nullptr, handle}));
    std::atomic<int> unwritten{0};
    std::atomic<int> started{0};
    OnThreads(10, [&](JNIEnv *own, int t) {
      ++started;
      while (started.load() < 10) std::this_thread::yield();
      if (t == 8) {
        EvalOn(own, a, "QZTermination", {});
      } else if (t == 9) {
        EXPECT_EQ(EvalOn(own, b, "QZSetLogging", {zero, zero, closing}), "0");
      } else {
        for (int i = 0; i < 20; ++i) {
          if (EvalOn(own, a, "QZGetServerInfo", {items, nullptr}).find(":8915") != std::string::npos) ++unwritten;
        }
      }
    });
    EXPECT_EQ(unwritten.load(), 0) << "round " << round;
    env->DeleteGlobalRef(closing);
    env->DeleteGlobalRef(handle);
  }
  env->DeleteGlobalRef(zero);
  env->DeleteGlobalRef(items);
  ExpectWholeLines();
}

/* Refused inputs send nothing and release nothing: no request reaches the
 * stand-in, an entry-block list stays. */
TEST_F(SharedSessions, RefusedInputsSendNothing) {
  standin::EntryStore store;
  standin::ReadServing reads;
  standin::ServeEntryCalls(server, store);
  standin::ServeBlockCalls(server, store, reads);
  jobject proxy = NewProxy();
  ASSERT_EQ(Eval(proxy, "QZInitialization"), "0");
  env->PushLocalFrame(128);
  ASSERT_EQ(Show(At(EvalRaw(proxy, {Str("QZCreateEntry"), context, Str("Entry Form"),
                                    Parse("{{8,{4,\"x\"}}}"), nullptr}),
                    0)),
            "0");
  jobject listed = EvalRaw(proxy, {Str("QZGetListEntryBlocks"), context, Str("Entry Form"), nullptr,
                                   Parse("{{1,15,0}}"), nullptr, Int(10), Int(0), Int(0), Bool(false)});
  ASSERT_EQ(Show(At(listed, 0)), "0");
  jobject block = At(listed, 11);
  /* The units up to a NUL, the NUL and one more. */
  auto cut = [&](const char16_t *units) {
    size_t length = std::char_traits<char16_t>::length(units) + 2;
    return env->NewString(reinterpret_cast<const jchar *>(units), static_cast<jsize>(length));
  };
  size_t requests = server.Trace().size();
  const struct {
    const char *what;
    jobject result;
    const char *outcome;
  } cases[] = {
      {"delete user", EvalRaw(proxy, {Str("QZDeleteUser"), Str("127.0.0.1"), Int(0), Str("1"), cut(u"bob\0x")}),
       "2 9917:\"at character 3\""},
      {"the method name", EvalRaw(proxy, {cut(u"QZDeleteUser\0x"), Str("127.0.0.1"), Int(0), Str("1"), Str("bob")}),
       "2 9917:\"at character 12\""},
      {"create user", EvalRaw(proxy, {Str("QZCreateUser"), cut(u"127\0x"), Int(0), Str("1"), Str("Joe")}),
       "2 9917:\"at character 3\""},
      {"create group", EvalRaw(proxy, {Str("QZCreateGroup"), Str("127.0.0.1"), Int(0), Str("1"), cut(u"Staff\0x")}),
       "2 9917:\"at character 5\""},
      {"delete group", EvalRaw(proxy, {Str("QZDeleteGroup"), Str("127.0.0.1"), Int(0), cut(u"1\0x"), Str("Staff")}),
       "2 9917:\"at character 1\""},
      {"free entry block", EvalRaw(proxy, {cut(u"QZFreeEntryBlock\0x"), context, block}),
       "2 9917:\"at character 16\""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Outcome(c.result), c.outcome);
  }
  EXPECT_EQ(server.Trace().size(), requests);
  /* The list is still there. */
  EXPECT_EQ(Show(At(EvalRaw(proxy, {Str("QZGetEntryBlock"), context, block, Int(0)}), 0)), "0");
  EXPECT_EQ(Show(At(EvalRaw(proxy, {Str("QZFreeEntryBlock"), context, block}), 0)), "0");
  env->PopLocalFrame(nullptr);
  EXPECT_EQ(Eval(proxy, "QZTermination"), "0");
  env->DeleteGlobalRef(proxy);
}

/* A user name longer than its array reaches the server cut on a
 * character's first byte, whatever the character's width. */
TEST_F(SharedSessions, NamesAreCutOnACharacter) {
  const struct {
    const char *character;
    size_t bytes; /* of the 254 the array holds */
  } cases[] = {{"\xc3\xa9", 253}, {"\xe2\x82\xac", 253}, {"\xf0\x9d\x90\x80", 253}};
  jclass userClass = env->GetObjectClass(context);
  jmethodID userCtor = env->GetMethodID(
      userClass, "<init>", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  jobject proxy = NewProxy();
  ASSERT_EQ(Eval(proxy, "QZInitialization"), "0");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.character);
    env->PushLocalFrame(32);
    std::string name = "a";
    while (name.size() < 300) name += c.character;
    jobject user = env->NewObject(userClass, userCtor, Str(name.c_str()), Str("pw"), Str("127.0.0.1"), Str("en_US"));
    server.ClearTrace();
    EXPECT_EQ(Show(At(EvalRaw(proxy, {Str("QZGetServerInfo"), user, Parse("{6}"), nullptr}), 0)), "0");
    std::vector<standin::TraceEntry> trace = server.Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().user, name.substr(0, c.bytes));
    env->PopLocalFrame(nullptr);
  }
  EXPECT_EQ(Eval(proxy, "QZTermination"), "0");
  env->DeleteGlobalRef(proxy);
}

/* A caller's Field whose getter throws fails the parse through eval
 * (9916), and a context of a class whose name holds a supplementary
 * character is refused with that name whole (9915). */
TEST_F(SharedSessions, CallersObjectsThatFailAreNamed) {
  env->PushLocalFrame(64);
  jobject proxy = NewProxy();
  jclass cls = env->FindClass("com/vexo/qzsys/api/QZQualifierHelper$ThrowingField");
  jobject field = env->NewObject(cls, env->GetMethodID(cls, "<init>", "(Ljava/lang/String;IILjava/lang/String;)V"),
                                 Str("HelpDesk"), 7, static_cast<jint>(QZ_DATA_TYPE_ENUM), Str("getDataType"));
  jclass fieldClass = env->FindClass("com/vexo/qzsys/api/Field");
  jobjectArray fields = env->NewObjectArray(1, fieldClass, field);
  env->SetObjectField(field, env->GetFieldID(fieldClass, "m_name", "Ljava/lang/String;"), Str("Status"));
  jobject parsed = EvalRaw(proxy, {Str("QZGetQualifier"), context, Str("'Status' = 3"), fields});
  EXPECT_EQ(Show(parsed), "{2,{{2,9916,\"java.lang.IllegalStateException\",null}}}");
  jobject named = env->AllocObject(qzjni_test::SupplementaryClass(env));
  jobject refused = EvalRaw(proxy, {Str("QZGetServerInfo"), named, Parse("{6}")});
  EXPECT_EQ(Outcome(refused), std::string("2 9915:\"") + qzjni_test::kSupplementaryClassName + "\"");
  env->PopLocalFrame(nullptr);
  env->DeleteGlobalRef(proxy);
}

}  // namespace
