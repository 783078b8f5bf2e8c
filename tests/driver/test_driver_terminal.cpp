/*
 * The driver at a keyboard, through a pseudo-terminal: every prompt is
 * visible before the driver blocks for the answer, and Ctrl-D at the
 * keyboard ends the run with the end-of-input message and status 1.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace {

// Runs the driver as a child on a pseudo-terminal and plays the person typing at it. The
// constructor forks and execs, then a test alternates WaitFor and Type on the master side, and
// ExitStatus collects the child at the end. All output gathers in one buffer with a mark in it, so
// waits must follow the order in which the driver prints.
class Terminal {
 public:
  explicit Terminal(const std::vector<std::string> &args) {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      std::vector<char *> argv;
      argv.push_back(const_cast<char *>(QZ_DRIVER_FAKE));
      for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
      argv.push_back(nullptr);
      execv(QZ_DRIVER_FAKE, argv.data());
      // Reached only when execv fails; _exit keeps the child from running the test program's exit
      // handlers.
      _exit(127);
    }
  }
  ~Terminal() {
    // A child already collected is skipped, since its pid may by now belong to another process.
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  bool Started() const { return pid_ > 0; }

  /* Reads until `text` has appeared, for at most ten seconds. */
  bool WaitFor(const std::string &text) {
    for (int tick = 0; tick < 100; ++tick) {
      if (seen_.find(text, mark_) != std::string::npos) {
        // Moving the mark past the match makes a second wait for "Command: " need a new prompt,
        // not the one already seen.
        mark_ = seen_.find(text, mark_) + text.size();
        return true;
      }
      pollfd fd = {master_, POLLIN, 0};
      if (poll(&fd, 1, 100) > 0) {
        char buffer[4096];
        ssize_t got = read(master_, buffer, sizeof buffer);
        // Once the child has closed its side, read gives an error or zero, so waiting longer is
        // pointless.
        if (got <= 0) break;
        seen_.append(buffer, static_cast<size_t>(got));
      }
    }
    return seen_.find(text, mark_) != std::string::npos;
  }

  void Type(const std::string &text) { ASSERT_EQ(write(master_, text.data(), text.size()), (ssize_t)text.size()); }

  int ExitStatus() {
    for (int tick = 0; tick < 1000; ++tick) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      // This text is not expected; the call just drains output, so the driver cannot block on a
      // full terminal before exiting.
      WaitFor("\x01never");
      usleep(10000);
    }
    return -1;
  }
  const std::string &Seen() const { return seen_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::string seen_;
  size_t mark_ = 0;
};

TEST(DriverTerminal, PromptsAppearBeforeTheReadBlocks) {
  Terminal t({"-q", "8"});
  ASSERT_TRUE(t.Started());
  ASSERT_TRUE(t.WaitFor("QZ System API Driver")) << t.Seen();
  ASSERT_TRUE(t.WaitFor("Command: ")) << t.Seen();
  t.Type("oout\n");
  ASSERT_TRUE(t.WaitFor("Filename of output file (): ")) << t.Seen();
  t.Type("\n");
  ASSERT_TRUE(t.WaitFor("No filename specified so no change to output file")) << t.Seen();
  ASSERT_TRUE(t.WaitFor("Command: ")) << t.Seen();
  t.Type("e\n");
  EXPECT_EQ(t.ExitStatus(), 1) << t.Seen(); /* the failed "oout" gave 2 */
}

TEST(DriverTerminal, ControlDEndsTheRun) {
  Terminal t({"-q", "8"});
  ASSERT_TRUE(t.Started());
  ASSERT_TRUE(t.WaitFor("Command: ")) << t.Seen();
  t.Type("dver\n");
  ASSERT_TRUE(t.WaitFor("Patch")) << t.Seen();
  ASSERT_TRUE(t.WaitFor("Command: ")) << t.Seen();
  // At the start of an empty line the terminal turns this byte into a zero-length read, so the
  // prompt must come first.
  t.Type("\x04");
  ASSERT_TRUE(t.WaitFor("*** EOF on input file; exiting")) << t.Seen();
  EXPECT_EQ(t.ExitStatus(), 1) << t.Seen();
}

}  // namespace
