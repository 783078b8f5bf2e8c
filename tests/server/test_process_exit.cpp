/*
 * exit() while calls run: the process-wide tables the calls read (the stub
 * index, the live-session table, the catalog) are never destroyed, so the
 * exit handlers leave nothing freed under the calls of other threads and
 * the process exits with the status it asked for, under the sanitizers too.
 * The calls run in a child against the stand-in of another child, so the
 * leak check at the calling child's exit sees the library's memory only.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin.h"
#include "standin_child.h"

namespace {

/* In the child: 8 threads call the server (and one a local call) on one
 * session until the main thread exits with 3 in the middle of them. */
[[noreturn]] void CallThenExit(int port) {
  setenv("QZTCPPORT", std::to_string(port).c_str(), 1);
  QZControlStruct control{};
  std::strcpy(control.user, "Demo");
  std::strcpy(control.password, "pw");
  std::strcpy(control.server, "127.0.0.1");
  QZStatusList status{};
  if (QZInitialization(&control, &status) > 1) _exit(10);
  FreeQZStatusList(&status, 0);
  std::atomic<long> calls{0};
  for (int t = 0; t < 8; ++t) {
    std::thread([&calls, t, copy = control]() mutable {
      for (;;) {
        QZStatusList own{};
        if (t == 0) {
          QZValueStruct value{};
          QZGetSessionConfiguration(&copy, QZ_SESS_TIMEOUT_NORMAL, &value, &own);
          FreeQZValueStruct(&value, 0);
        } else {
          QZULong32 item = 1;
          QZServerInfoRequestList ask = {1, &item};
          QZServerInfoList info{};
          QZGetServerInfo(&copy, &ask, &info, &own);
          FreeQZServerInfoList(&info, 0);
        }
        FreeQZStatusList(&own, 0);
        calls.fetch_add(1);
      }
    }).detach();
  }
  while (calls.load() < 200) std::this_thread::yield();
  std::exit(3);
}

TEST(ProcessExit, ExitWhileCallsRunExitsWithItsStatus) {
  int port = 0;
  const pid_t server = standin::ServeInChild(&port);
  ASSERT_GT(server, 0);
  for (int round = 0; round < 10 && port != 0; ++round) {
    /* The child's error output: a sanitizer's report on another thread may
     * lose the race to the exit status, never the text. */
    FILE *errors = std::tmpfile();
    ASSERT_NE(errors, nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      dup2(fileno(errors), STDERR_FILENO);
      CallThenExit(port);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::string said;
    std::rewind(errors);
    for (int c; (c = std::fgetc(errors)) != EOF;) said += static_cast<char>(c);
    std::fclose(errors);
    EXPECT_EQ(said.find("ERROR:"), std::string::npos) << "round " << round << ":\n" << said;
    ASSERT_TRUE(WIFEXITED(status)) << "round " << round << ": signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 3) << "round " << round;
  }
  EXPECT_NE(port, 0);
  kill(server, SIGKILL);
  waitpid(server, nullptr, 0);
}

}  // namespace
