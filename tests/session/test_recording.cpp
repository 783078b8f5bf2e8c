/*
 * Call recording: the log files and their flags, call headers in short and
 * long form, pause records rounded from an injected clock, timing lines,
 * stopping and restarting, and logs that refuse to follow a symbolic link.
 * Every test works in a private temporary directory.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "session/current_session.h"
#include "session/session_core.h"
#include "session_test_util.h"

using qz::session::FreeSessionControlBlockForTest;
using qz::session::NewSessionControlBlockForTest;
using qz::session::SetRecordingClockForTest;

namespace {

using sessiontest::FileExists;
using sessiontest::ReadFile;
using sessiontest::RunInChild;
using sessiontest::TempDir;

// The only time the recording code sees in these tests. It moves solely when a test assigns it, so
// pauses and durations come out exact.
StatsTime gNow;
void FakeClock(StatsTime *now) { *now = gNow; }

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    session_ = NewSessionControlBlockForTest();
    ASSERT_NE(session_, nullptr);
    std::memset(&control_, 0, sizeof control_);
    std::strcpy(control_.server, "alpha");
    std::strcpy(control_.user, "Demo");
    control_.sessionId = qz::session::SessionHandleOf(session_);
    SetRecordingClockForTest(FakeClock);
    gNow = {1000, 0};
  }
  // Recording is stopped while the session and the fake clock still exist. The session goes last,
  // because the control record refers to it until then.
  void TearDown() override {
    QZStopRecording(&control_, &status_);
    FreeQZStatusList(&status_, 0);
    SetRecordingClockForTest(nullptr);
    FreeSessionControlBlockForTest(session_);
  }
  int Start(QZULong32 flags, const char *cmd = nullptr, const char *res = nullptr) {
    // QZStartRecording takes no flags and reads them from the session, so they have to be set
    // first.
    session_->apiLogFlags = flags;
    int rc = QZStartRecording(&control_, cmd, res, &status_);
    // Sets the end of the last call to the current fake time, so that the first call's pause is
    // measured from here.
    session_->apiLastCallEnd = gNow;
    return rc;
  }
  /* One recorded call starting `gap` microseconds after the last one ended
   * and lasting 250 ms. */
  void RecordedCall(long long gapMicros, const char *name = "QZGetEntry") {
    // The sum is formed in microseconds so that fractions carry into the seconds. From 1000 s with
    // a gap of 1400000 the call starts at {1001, 400000} and, 250000 later, ends at {1001,
    // 650000}.
    long long start = gNow.seconds * 1000000LL + gNow.microseconds + gapMicros;
    gNow = {static_cast<QZTimestamp>(start / 1000000), static_cast<QZLong32>(start % 1000000)};
    // This must come before LogPrintCommand, which is given neither a session nor a control
    // record.
    qz::session::SetRecordedControl(session_, &control_);
    LogPrintCommand(name, "ge");
    start += 250000;
    gNow = {static_cast<QZTimestamp>(start / 1000000), static_cast<QZLong32>(start % 1000000)};
    // Writes the result record and ends the call, so the next gap counts from the time just set.
    LogWrapUp(session_, 0, &status_);
  }

  TempDir dir_;
  SessionControlBlock *session_ = nullptr;
  QZControlStruct control_;
  QZStatusList status_ = {0, nullptr};
};

TEST_F(Recording, DefaultFilesShortHeadersAndOwnerOnlyMode) {
  // With no names given, the default file names are used.
  ASSERT_EQ(Start(1), 0);
  EXPECT_TRUE(session_->apiLogOn);
  RecordedCall(3000000);
  std::string cmd = ReadFile("qzapicmd.log");
  EXPECT_EQ(cmd, "#\n# QZGetEntry\n#\nge\n");
  std::string res = ReadFile("qzapires.log");
  EXPECT_EQ(res, "\n   QZGetEntry results\nReturn Code: OK\nStatus List: 0 items\n");
  struct stat info;
  ASSERT_EQ(stat("qzapicmd.log", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(Recording, CommandLogEndsWithOneExitWordAcrossRecordings) {
  // A recording without a call leaves the log empty; each recording with
  // calls ends the log, and the next one appends in front of that end.
  const std::string end = "#\n# End of the recording\n#\nq\n";
  ASSERT_EQ(Start(1), 0);
  QZStopRecording(&control_, &status_);
  // The exit word is written only once a call has been recorded, so an idle recording adds
  // nothing.
  EXPECT_EQ(ReadFile("qzapicmd.log"), "");
  ASSERT_EQ(Start(1), 0);
  RecordedCall(1000000);
  QZStopRecording(&control_, &status_);
  EXPECT_EQ(ReadFile("qzapicmd.log"), "#\n# QZGetEntry\n#\nge\n" + end);
  ASSERT_EQ(Start(1), 0);
  RecordedCall(1000000, "QZSetEntry");
  QZStopRecording(&control_, &status_);
  // The old end is gone from the middle and stands once, after the new call. A reader of the log
  // therefore does not stop before the second recording.
  EXPECT_EQ(ReadFile("qzapicmd.log"), "#\n# QZGetEntry\n#\nge\n#\n# QZSetEntry\n#\nge\n" + end);
}

TEST_F(Recording, RefusedLogSaysWhyAndNothingIsRecorded) {
  // Each kind of existing log the library refuses, made under its own name:
  // the refusal's number says why and its text names the log.
  struct Case {
    const char *name;
    // The lambdas capture nothing, so they convert to this plain function pointer. Each returns
    // false if its log could not be set up.
    bool (*make)(const char *name);
    QZLong32 number;
    const char *text;
  };
  const Case cases[] = {
      {"open.log",
       [](const char *n) {
         // The mode is set with fchmod because the one given to open is reduced by the umask.
         int fd = open(n, O_CREAT | O_WRONLY, 0600);
         return fd >= 0 && fchmod(fd, 0644) == 0 && close(fd) == 0;
       },
       8920, "open.log (mode 0644; call logs are 0600)"},
      {"link.log", [](const char *n) { return symlink("target.log", n) == 0; }, 8916, "link.log"},
      {"fifo.log", [](const char *n) { return mkfifo(n, 0600) == 0; }, 8917, "fifo.log (a FIFO)"},
      {"dir.log", [](const char *n) { return mkdir(n, 0700) == 0; }, 8917, "dir.log (a directory)"},
      {"twice.log",
       [](const char *n) {
         // A second name for the same file raises its link count to 2, which is what the refusal
         // reports.
         int fd = open(n, O_CREAT | O_WRONLY, 0600);
         return fd >= 0 && close(fd) == 0 && link(n, "twice-again.log") == 0;
       },
       8918, "twice.log (2 links)"},
      {"missing/cmd.log", [](const char *) { return true; }, 8921, "missing/cmd.log: No such file or directory"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.make(c.name));
    // If an earlier case had wrongly started a recording, the next start would return 0 without
    // opening anything. Stopping first keeps the cases independent.
    QZStopRecording(&control_, &status_);
    EXPECT_EQ(Start(1, c.name, "res.log"), QZ_RETURN_ERROR);
    EXPECT_FALSE(session_->apiLogOn);
    ASSERT_EQ(status_.numItems, 1u);
    EXPECT_EQ(status_.statusList[0].messageType, QZ_MESSAGE_TYPE_ERROR);
    EXPECT_EQ(status_.statusList[0].messageNum, c.number);
    EXPECT_STREQ(status_.statusList[0].appendedText, c.text);
    FreeQZStatusList(&status_, 0);
  }
  // The link pointed at a name that did not exist. Following it while creating the log would have
  // made that file.
  EXPECT_FALSE(FileExists("target.log"));
  // Another user's log (the test runs as root where it must).
  if (geteuid() == 0) {
    int fd = open("theirs.log", O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // Only root can give a file to another user, hence the check above. The mode stays 0600, so
    // the owner alone is the reason for refusal.
    ASSERT_EQ(fchown(fd, 1, 1), 0);
    close(fd);
    EXPECT_EQ(Start(1, "theirs.log", "res.log"), QZ_RETURN_ERROR);
    ASSERT_EQ(status_.numItems, 1u);
    EXPECT_EQ(status_.statusList[0].messageNum, 8919);
    EXPECT_STREQ(status_.statusList[0].appendedText, "theirs.log (owner 1, this user 0)");
  }
}

TEST_F(Recording, FlagsTwentyFourWriteLongHeadersIntoTheResultLogOnly) {
  // 24 is 8 + 16. With bit 1 clear no command log is made, and the headers go into the result log
  // in long form.
  ASSERT_EQ(Start(24), 0);
  EXPECT_FALSE(FileExists("qzapicmd.log"));
  // The port in the header comes from the session's entry for this server, so it has to be set
  // before the call.
  GetServerSocketPtr(session_, "alpha")->port = 2020;
  RecordedCall(1000000);
  std::string res = ReadFile("qzapires.log");
  // rfind with position 0 can match only at the very start, so this tests that the log begins with
  // the header.
  EXPECT_EQ(res.rfind(
                "#\n# QZGetEntry\n# Server: \"alpha\"\n# Username: \"Demo\"\n# Port: \"2020\"\n#\n"
                "ge\n",
                0),
            0u)
      << res;
  EXPECT_NE(res.find("Start Time:    "), std::string::npos);
  EXPECT_EQ(res.substr(res.size() - 2), "\n\n");  // each record ends with an empty line
}

TEST_F(Recording, FlagsTwentyFiveKeepShortHeaders) {
  // 25 is 24 + 1. The added bit brings the short header back, still at the front of the result
  // log.
  ASSERT_EQ(Start(25), 0);
  RecordedCall(1000000);
  EXPECT_EQ(ReadFile("qzapires.log").rfind("#\n# QZGetEntry\n#\nge\n", 0), 0u);
}

TEST_F(Recording, PauseRecordsRoundToTheNearestUnit) {
  struct Case {
    // With flag 2 the pause is in seconds: 1.4 s gives 1, 1.5 s gives 2, and 0.4 s rounds to 0 and
    // leaves no record. Flag 4 counts milliseconds, so 1.4 s gives 1400 and 400 microseconds give
    // none. 6 sets both.
    QZULong32 flags;
    long long gapMicros;
    const char *expected;  // pause record before the header, or "" for none
  } cases[] = {
      {2, 1400000, "#\n# (Pause)\n#\nst\n1\n"},
      {2, 400000, ""},
      {2, 1500000, "#\n# (Pause)\n#\nst\n2\n"},
      {4, 1400000, "#\n# (Pause)\n#\nmsst\n1400\n"},
      {4, 400, ""},
      {6, 1400000, "#\n# (Pause)\n#\nst\n1\n"},  // whole seconds win
  };
  int round = 0;
  for (const Case &c : cases) {
    // Logs are appended to, so each case gets its own pair of names. Otherwise the text of earlier
    // cases would be part of the comparison.
    std::string cmd = "cmd" + std::to_string(round) + ".log";
    std::string res = "res" + std::to_string(round++) + ".log";
    QZStopRecording(&control_, &status_);
    ASSERT_EQ(Start(c.flags, cmd.c_str(), res.c_str()), 0);
    RecordedCall(c.gapMicros);
    EXPECT_EQ(ReadFile(cmd), std::string(c.expected) + "#\n# QZGetEntry\n#\nge\n")
        << c.flags << " " << c.gapMicros;
  }
}

TEST_F(Recording, FirstCallMeasuresItsPauseFromTheStartOfRecordingAndNestedCallsWriteNone) {
  ASSERT_EQ(Start(2), 0);
  // Three seconds pass before the first call, and they appear as the pause of 3 in the log below.
  gNow.seconds += 3;
  qz::session::SetRecordedControl(session_, &control_);
  LogPrintCommand("QZGetListSQLForActiveLink", "glsqlal");
  gNow.seconds += 5;
  LogPrintCommand("QZGetListSQL", "glsql");  // nested: no pause record
  EXPECT_TRUE(session_->apiNestedCall);
  // Closes the inner call only. The outer one is still running, so the time of the last call's end
  // must stay at the 1000 set by Start.
  LogCallEndTime();
  EXPECT_FALSE(session_->apiNestedCall);
  EXPECT_EQ(session_->apiLastCallEnd.seconds, 1000u);  // nested end stores nothing
  LogCallEndTime();
  // The outer call ends at 1000 + 3 + 5 = 1008, and its start time is cleared for the next call.
  EXPECT_EQ(session_->apiLastCallEnd.seconds, 1008u);
  EXPECT_EQ(session_->apiCallStart.seconds, 0u);
  EXPECT_EQ(ReadFile("qzapicmd.log"),
            "#\n# (Pause)\n#\nst\n3\n#\n# QZGetListSQLForActiveLink\n#\nglsqlal\n"
            "#\n# QZGetListSQL\n#\nglsql\n");
}

TEST_F(Recording, TimingLinesFollowTheResultRecord) {
  ASSERT_EQ(Start(8), 0);
  gNow = {1700000000, 700000};
  qz::session::SetRecordedControl(session_, &control_);
  LogPrintCommand("QZGetEntry", "ge");
  // The microseconds of the finish are smaller than those of the start, so the difference needs a
  // borrow: 2 s less 0.5 s gives 1.500000.
  gNow = {1700000002, 200000};
  LogWrapUp(session_, 2, &status_);
  std::string res = ReadFile("qzapires.log");
  EXPECT_NE(res.find("Return Code: ERROR\n"), std::string::npos);
  // The match stops at the opening parenthesis, so the text inside it is not compared.
  EXPECT_NE(res.find("Start Time:    1700000000.700000 ("), std::string::npos) << res;
  EXPECT_NE(res.find("Finish Time:   1700000002.200000 ("), std::string::npos);
  EXPECT_NE(res.find("Elapsed Time:  1.500000\n"), std::string::npos);
}

TEST_F(Recording, HeaderWritersAndTheCallNameLimit) {
  ASSERT_EQ(Start(1), 0);
  // The name kept in the session is cut to 50 characters, while the header in the log shows all
  // 60.
  std::string longName(60, 'n');
  LogPrintCommandWithName(longName.c_str(), "gsi", nullptr);
  EXPECT_EQ(std::strlen(qz::session::RecordedCallName(session_)), 50u);
  LogPrintCommandWithName("QZGetSchema", "gs", "Form");
  LogPrintCommandWithNumber("QZSignal", "sig", 7);
  EXPECT_EQ(ReadFile("qzapicmd.log"), "#\n# " + longName + "\n#\ngsi\n\n" +
                                          "#\n# QZGetSchema\n#\ngs\nForm\n"
                                          "#\n# QZSignal\n#\nsig\n7\n");
  QZStopRecording(&control_, &status_);
  ASSERT_EQ(Start(24), 0);
  // In the result log a missing name writes no line, so the next header follows "gs" directly. In
  // the command log above it left an empty line after "gsi".
  LogPrintCommandWithName("QZGetSchema", "gs", nullptr);
  LogPrintCommandWithNumber("QZSignal", "sig", 7);
  std::string res = ReadFile("qzapires.log");
  EXPECT_NE(res.find("#\ngs\n#\n# QZSignal"), std::string::npos) << res;
  EXPECT_NE(res.find("#\nsig\n7\n"), std::string::npos);
}

TEST_F(Recording, StopThenStartResumesWithoutFlagsAndStartTwiceOpensNothing) {
  ASSERT_EQ(Start(0x48), 0);
  EXPECT_EQ(QZStopRecording(&control_, &status_), 0);
  EXPECT_FALSE(session_->apiLogOn);
  // Stopping clears the flags as well as the files. The next start is called directly, not through
  // the Start helper, to show that it works with flags of 0.
  EXPECT_EQ(session_->apiLogFlags, 0u);
  EXPECT_EQ(session_->apiCmdLog, nullptr);
  EXPECT_EQ(QZStartRecording(&control_, nullptr, "other.log", &status_), 0);
  // The second argument picks the log, with false for the result log. The returned copy belongs to
  // the caller, who frees it.
  char *name = qz::session::CopySessionLogName(session_, false);
  EXPECT_STREQ(name, "other.log");
  std::free(name);
  SessionLogFile *cmd = session_->apiCmdLog;
  // Starting while a recording runs succeeds but ignores the new names: the open log stays the
  // same object and x.log is not created.
  EXPECT_EQ(QZStartRecording(&control_, "x.log", "y.log", &status_), 0);
  EXPECT_EQ(session_->apiCmdLog, cmd);
  EXPECT_FALSE(FileExists("x.log"));
}

TEST_F(Recording, MissingStatusListOrSession) {
  // Without a status list there is nowhere to put a message, so the code 4 is the only sign of the
  // error.
  EXPECT_EQ(QZStartRecording(&control_, nullptr, nullptr, nullptr), 4);
  EXPECT_EQ(QZStopRecording(&control_, nullptr), 4);
  QZControlStruct none{};
  // A zeroed control record names no session. That gives 3, with message 161 in the list.
  EXPECT_EQ(QZStartRecording(&none, nullptr, nullptr, &status_), 3);
  ASSERT_EQ(status_.numItems, 1u);
  EXPECT_EQ(status_.statusList[0].messageNum, 161);
  EXPECT_EQ(QZStopRecording(&none, &status_), 3);
}

TEST_F(Recording, ALogPathThatIsASymbolicLinkIsNotFollowed) {
  const std::string target = dir_.File("victim");
  {
    FILE *f = std::fopen(target.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("keep", f);
    std::fclose(f);
  }
  // In the second round the command log opens and only the result log is refused. The start must
  // then undo the half that worked, so both pointers are checked for null.
  for (const char *link : {"qzapicmd.log", "qzapires.log"}) {
    ASSERT_EQ(symlink(target.c_str(), link), 0);
    EXPECT_EQ(Start(1), 2) << link;
    EXPECT_FALSE(session_->apiLogOn);
    EXPECT_EQ(session_->apiCmdLog, nullptr);
    EXPECT_EQ(session_->apiResLog, nullptr);
    ASSERT_EQ(status_.numItems, 1u);
    EXPECT_EQ(status_.statusList[0].messageNum, 8916);
    EXPECT_STREQ(status_.statusList[0].appendedText, link);
    FreeQZStatusList(&status_, 0);
    // Removes the link and not its target. Left in place, the first link would make the second
    // round fail on the command log again.
    ASSERT_EQ(unlink(link), 0);
  }
  EXPECT_EQ(ReadFile(target), "keep");
}

/* An existing log that others may write, or that another user owns, could
 * have been planted to collect what the calls record: it is not used. */
TEST_F(Recording, ALogOthersCouldHavePlantedIsNotAppendedTo) {
  struct Case {
    mode_t mode;
    bool otherOwner;
  };
  // The third case has the right mode and a foreign owner, so it tests the owner check alone. The
  // first two test the mode alone.
  const Case cases[] = {{0666, false}, {0640, false}, {0600, true}, {0666, true}};
  for (const Case &c : cases) {
    if (c.otherOwner && geteuid() != 0) continue;  // only root can give a file away
    for (const char *name : {"qzapicmd.log", "qzapires.log"}) {
      SCOPED_TRACE(std::string(name) + " mode " + std::to_string(c.mode) +
                   (c.otherOwner ? " of another user" : ""));
      // O_EXCL makes the test fail here if an earlier round left its file behind.
      int fd = open(name, O_WRONLY | O_CREAT | O_EXCL, 0600);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(write(fd, "keep", 4), 4);
      // The file is created as 0600 and changed afterwards, so that the umask cannot take bits
      // away from the mode under test.
      ASSERT_EQ(fchmod(fd, c.mode), 0);
      if (c.otherOwner) ASSERT_EQ(fchown(fd, 65534, 65534), 0);
      close(fd);
      EXPECT_EQ(Start(1), 2);
      EXPECT_FALSE(session_->apiLogOn);
      QZStopRecording(&control_, &status_);
      FreeQZStatusList(&status_, 0);
      EXPECT_EQ(ReadFile(name), "keep");
      ASSERT_EQ(unlink(name), 0);
      // When the result log was the refused one, the command log may already have been created.
      // Both names are cleared, and a missing file does not matter.
      unlink("qzapicmd.log");
      unlink("qzapires.log");
    }
  }
}

TEST_F(Recording, AFailedWriteStopsRecordingWithAWarning) {
  // The size limit and the ignored signal hold for a whole process, so they are set in a child,
  // which reports through the returned bool.
  EXPECT_TRUE(RunInChild([this] {
    // By default this signal ends the process when a file passes the limit. Ignored, it lets the
    // write return an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = {64, 64};  // files may not grow beyond 64 bytes
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    if (Start(1) != 0) return false;
    qz::session::SetRecordedControl(session_, &control_);
    // A header with this name takes 4 + 40 + 6 = 50 bytes. The first fits under the limit of 64,
    // and the second, ending at 100, does not.
    std::string longName(40, 'x');
    LogPrintCommand(longName.c_str(), "ge");
    LogPrintCommand(longName.c_str(), "ge");  // past the limit
    QZStatusList status = {0, nullptr};
    // The failed write is reported only here, at the end of the call: recording is switched off,
    // the command log is dropped and the caller gets one warning, 8915.
    LogWrapUp(session_, 0, &status);
    bool ok = !session_->apiLogOn && session_->apiCmdLog == nullptr &&
              status.numItems == 1 && status.statusList[0].messageNum == 8915 &&
              status.statusList[0].messageType == 1;
    FreeQZStatusList(&status, 0);
    return ok;
  }));
}

TEST_F(Recording, WritersWithoutACurrentSessionWriteNothing) {
  QZControlStruct none{};
  // With no session for the thread, the writers must return 0 and the two time functions must
  // simply come back. Nothing further is checked for those two.
  GetSessionControlBlockPtr(&none, nullptr);  // clears the thread's session
  EXPECT_EQ(LogPrintCommand("QZGetEntry", "ge"), 0);
  EXPECT_EQ(LogPrint("%s", "x"), 0);
  LogCallBeginTime(1);
  LogCallEndTime();
}

}  // namespace
