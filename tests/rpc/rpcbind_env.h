/*
 * The rpcbind daemon for the tests that talk to it (test_rpcb, test_pmap):
 * used when it answers, otherwise started for the test suite when this
 * process may start it (as root) and stopped again afterwards.
 *
 * Test programs of any build tree may start and stop the daemon, so a suite
 * holds an exclusive lock on a file in /tmp from Start to Stop: no program
 * loses the daemon in the middle of its calls because another one stopped it.
 */
#ifndef QZ_TESTS_RPC_RPCBIND_ENV_H
#define QZ_TESTS_RPC_RPCBIND_ENV_H

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "rpc_test_util.h"

extern char **environ;

namespace rpctest {

inline bool RpcbindAnswers() {
  return Shell("rpcinfo -p 127.0.0.1", false).find("portmapper") != std::string::npos;
}

class RpcbindEnv {
 public:
  static inline bool available = false;
  static inline pid_t started = -1;
  static inline std::string why;

  static void Start() {
    if (!Lock()) {
      why = "another test program kept the rpcbind lock too long";
      return;
    }
    if (RpcbindAnswers()) {
      available = true;
      return;
    }
    if (::access("/usr/sbin/rpcbind", X_OK) != 0) {
      why = "rpcbind is not installed";
      return;
    }
    if (::geteuid() != 0) {
      why = "rpcbind is not running and starting it needs root";
      return;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    char prog[] = "/usr/sbin/rpcbind";
    char fg[] = "-f";
    char remote[] = "-r";  // forwards remote calls (CALLIT)
    char *argv[] = {prog, fg, remote, nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, prog, &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
      why = "rpcbind could not be started";
      return;
    }
    started = pid;
    // A loaded machine may take a while to start the daemon.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!available && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      available = RpcbindAnswers();
    }
    if (!available) why = "rpcbind did not come up";
  }

  /* Holds the lock without starting the daemon, for tests that need it
   * absent; false when the lock could not be had. */
  static bool HoldWithoutDaemon() { return Lock(); }
  static void ReleaseHold() { Unlock(); }

  static void Stop() {
    if (started > 0) {
      ::kill(started, SIGTERM);
      int status = 0;
      bool gone = false;
      for (int i = 0; i < 100 && !gone; ++i) {
        gone = ::waitpid(started, &status, WNOHANG) == started;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (!gone) {
        ::kill(started, SIGKILL);
        ::waitpid(started, &status, 0);
      }
      started = -1;
    }
    available = false;
    Unlock();
  }

 private:
  static inline int lockFd = -1;

  // Takes the lock shared by every test program that uses the daemon,
  // waiting at most two minutes.
  static bool Lock() {
    lockFd = ::open("/tmp/qz-rpc-tests-rpcbind.lock", O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd < 0) return true;  // no lock file: run unguarded
    auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) ||
          std::chrono::steady_clock::now() >= until) {
        ::close(lockFd);
        lockFd = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  static void Unlock() {
    if (lockFd < 0) return;
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    lockFd = -1;
  }
};

}  // namespace rpctest

#endif
