/*
 * Helpers of the session-core tests: a private temporary directory that a
 * test works in (and that is removed afterwards), running a check in a child
 * process so that process-wide state (environment, once-only bindings,
 * current directory) never leaks between tests, and counting open
 * descriptors.
 */
#ifndef QZ_TESTS_SESSION_SESSION_TEST_UTIL_H
#define QZ_TESTS_SESSION_SESSION_TEST_UTIL_H

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace sessiontest {

/* A fresh directory under TMPDIR (or /tmp); the current directory moves
 * there while the object lives. */
class TempDir {
 public:
  TempDir() {
    const char *base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/qzsess.XXXXXX";
    char buffer[512];
    pattern.copy(buffer, pattern.size());
    buffer[pattern.size()] = '\0';
    char *made = mkdtemp(buffer);
    if (made != nullptr) path_ = made;
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) != nullptr) previous_ = cwd;
    if (!path_.empty() && chdir(path_.c_str()) != 0) path_.clear();
  }
  ~TempDir() {
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) return;
    if (!path_.empty()) {
      std::string command = "rm -rf '" + path_ + "'";
      if (std::system(command.c_str()) != 0) return;
    }
  }
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  const std::string &path() const { return path_; }
  std::string File(const std::string &name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string previous_;
};

/* Runs `check` in a forked child; true when it returned true. */
inline bool RunInChild(const std::function<bool()> &check) {
  pid_t pid = fork();
  if (pid == 0) {
    bool ok = check();
    _exit(ok ? 0 : 1);
  }
  if (pid < 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline bool FileExists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

/* Number of open descriptors of this process. */
inline int OpenDescriptorCount() {
  int count = 0;
  DIR *dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  while (readdir(dir) != nullptr) ++count;
  closedir(dir);
  return count;
}

}  // namespace sessiontest

#endif
