/*
 * The stand-in program (qz_standin_server) run as a child of a benchmark or
 * an outside check: started with its options, its port read from the line
 * it prints. Its standard input is a pipe held by this object, and the
 * program serves until that input ends, so it never outlives its parent.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_PROCESS_H
#define QZ_TESTS_SERVER_STANDIN_PROCESS_H

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern char **environ;

namespace standin {

class StandInProcess {
 public:
  /* `program`: the path of qz_standin_server; `options`: its arguments
   * (--stdin is added). */
  StandInProcess(const std::string &program, const std::vector<std::string> &options) {
    // Close-on-exec: a program started later (another thread's stand-in)
    // must not hold this one's input open, or it would never see its end.
    // The copies made onto 0 and 1 in the child stay open.
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0) {
      close(in[0]);
      close(in[1]);
      return;
    }
    std::vector<std::string> args = {program, "--stdin"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    bool spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    if (!spawned) {
      pid_ = -1;
      close(out[0]);
      return;
    }
    FILE *announced = fdopen(out[0], "r");
    unsigned port = 0;
    if (announced != nullptr && std::fscanf(announced, "port %u", &port) == 1 && port != 0 &&
        port <= 65535) {
      port_ = static_cast<uint16_t>(port);
    }
    if (announced != nullptr) {
      std::fclose(announced);
    } else {
      close(out[0]);
    }
  }
  ~StandInProcess() {
    if (input_ >= 0) close(input_);
    if (pid_ > 0) {
      int status = 0;
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  StandInProcess(const StandInProcess &) = delete;
  StandInProcess &operator=(const StandInProcess &) = delete;

  /* 0 when the program did not start or announced no port. */
  uint16_t Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  uint16_t port_ = 0;
};

}  // namespace standin

#endif
