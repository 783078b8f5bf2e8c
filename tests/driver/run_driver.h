/*
 * Runs a driver program as a child process for the driver's tests: in a
 * fresh working directory, with the given standard input, standard output
 * and error captured, the fake library's call trace in "trace", and a bound
 * on its run time.
 */
#ifndef QZ_TESTS_DRIVER_RUN_DRIVER_H
#define QZ_TESTS_DRIVER_RUN_DRIVER_H

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace driver_test {

inline std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteFile(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

/* A fresh directory under the test's temporary directory. */
inline std::string MakeWorkDir(const std::string &name) {
  const char *base = getenv("TMPDIR");
  std::string tmpl = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/qzdrv_" + name + "_XXXXXX";
  std::vector<char> buffer(tmpl.begin(), tmpl.end());
  buffer.push_back('\0');
  const char *made = mkdtemp(buffer.data());
  return made != nullptr ? made : "";
}

inline void RemoveTree(const std::string &dir) {
  if (dir.empty()) return;
  std::string command = "rm -rf '" + dir + "'";
  if (system(command.c_str()) != 0) return;
}

struct DriverRun {
  int status = -1; /* exit status, or -1 when killed or not started */
  std::string out;
  std::string err;
  std::string trace;
};

/* Runs `program` with `args` in `dir` (which holds `files`), with `input` as
 * its standard input; gives up after `seconds`. */
inline DriverRun RunDriver(const std::string &program, const std::vector<std::string> &args, const std::string &input,
                     const std::string &dir, const std::map<std::string, std::string> &files = {},
                     int seconds = 60) {
  for (const auto &file : files) {
    std::string path = dir + "/" + file.first;
    size_t slash = file.first.rfind('/');
    if (slash != std::string::npos) mkdir((dir + "/" + file.first.substr(0, slash)).c_str(), 0700);
    WriteFile(path, file.second);
  }
  WriteFile(dir + "/stdin", input);
  DriverRun run;
  pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    int in = open("stdin", O_RDONLY);
    int out = open("stdout", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open("stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    setenv("QZ_FAKE_TRACE", (dir + "/trace").c_str(), 1);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (child < 0) return run;
  int waitStatus = 0;
  bool done = false;
  for (int tick = 0; tick < seconds * 100; ++tick) {
    if (waitpid(child, &waitStatus, WNOHANG) == child) {
      done = true;
      break;
    }
    usleep(10000);
  }
  if (!done) {
    kill(child, SIGKILL);
    waitpid(child, &waitStatus, 0);
  } else if (WIFEXITED(waitStatus)) {
    run.status = WEXITSTATUS(waitStatus);
  }
  run.out = ReadFile(dir + "/stdout");
  run.err = ReadFile(dir + "/stderr");
  run.trace = ReadFile(dir + "/trace");
  return run;
}

/* The golden transcript at `path`, to compare `transcript` with; with
 * QZ_UPDATE_GOLDEN=1 the file is written from `transcript` first. */
inline std::string GoldenOrUpdate(const std::string &path, const std::string &transcript) {
  const char *update = getenv("QZ_UPDATE_GOLDEN");
  if (update != nullptr && update[0] == '1') WriteFile(path, transcript);
  return ReadFile(path);
}

}  // namespace driver_test

#endif
