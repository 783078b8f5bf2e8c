/*
 * The driver program, linked with the client library, against a stand-in
 * served in this test's own process, so that the stand-in can pretend each
 * protocol version it knows: the demo script gives the same transcript
 * (golden/session_standin.txt, dates and times masked) at every version,
 * the entries script creates, reads, changes, finds, merges and deletes
 * entries, and the command log that the library's call recording writes
 * of that run replays through the driver to the same calls.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "run_driver.h"
#include "server/standin.h"

using namespace driver_test;

namespace {

const char kProgram[] = "390620";

std::vector<std::string> Args(uint16_t port, const std::string &password, const std::string &script) {
  return {"-u", "Demo", "-p", password, "-s", "127.0.0.1", "-P", std::to_string(port), "-S", kProgram,
          "-q", "204", "-x", script};
}

/* The server-information procedure. The library asks it on its own at the
 * first contact of a session, and its call recording logs that call like
 * the caller's, so a replay asks it once more; it is left out of the
 * comparison. */
constexpr uint32_t kServerInfoProcedure = 36;
/* The bit of a procedure number that marks an encrypted envelope. */
constexpr uint32_t kEnvelopeBit = 0x8000;

/* The calls the stand-in served, one line each: version and procedure,
 * and the user of the header. */
std::string CallsServed(standin::StandIn &server) {
  std::string text;
  for (const standin::TraceEntry &t : server.Trace()) {
    if ((t.procedure & ~kEnvelopeBit) == kServerInfoProcedure) continue;
    text += std::to_string(t.version) + " " + std::to_string(t.procedure) + " " + t.user + "\n";
  }
  return text;
}

TEST(DriverStandinVersions, DemoTranscriptAtEveryVersion) {
  std::string golden = ReadFile(std::string(QZ_DRIVER_GOLDEN_DIR) + "/session_standin.txt");
  ASSERT_FALSE(golden.empty());
  for (uint32_t version : {14u, 13u, 12u}) {
    SCOPED_TRACE("protocol version " + std::to_string(version));
    standin::StandIn server;
    standin::Options options;
    options.highVersion = version;
    ASSERT_TRUE(server.Start(options));
    std::string dir = MakeWorkDir("versions");
    ASSERT_FALSE(dir.empty());
    DriverRun run = RunDriver(QZ_DRIVER_REAL, Args(server.Port(), "secret", std::string(QZ_DRIVER_SCRIPT_DIR) + "/demo.drv"),
                              "", dir);
    server.Stop();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, golden);
    bool sawVersion = false;
    for (const standin::TraceEntry &t : server.Trace()) sawVersion = sawVersion || t.version == version;
    EXPECT_TRUE(sawVersion);
    RemoveTree(dir);
  }
}

TEST(DriverStandinVersions, CommandLogReplaysToTheSameCalls) {
  std::string script = std::string(QZ_DRIVER_SCRIPT_DIR) + "/entries.drv";
  std::string dir = MakeWorkDir("record");
  ASSERT_FALSE(dir.empty());
  std::string first;
  {
    standin::StandIn server;
    ASSERT_TRUE(server.Start());
    setenv("QZAPILOGGING", "1", 1);
    DriverRun run = RunDriver(QZ_DRIVER_REAL, Args(server.Port(), "secret", script), "", dir);
    unsetenv("QZAPILOGGING");
    server.Stop();
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("ReturnCode:  ERROR"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Value:  (char)   Second entry, changed"), std::string::npos);
    EXPECT_NE(run.out.find("Entry id:  000000000000009"), std::string::npos);
    first = CallsServed(server);
  }
  std::string log = ReadFile(dir + "/qzapicmd.log");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.find("secret"), std::string::npos);

  /* The replay: the log as the script, a test password on the command line;
   * the log ends with the exit word, so a clean replay exits with 0. */
  std::string replayDir = MakeWorkDir("replay");
  ASSERT_FALSE(replayDir.empty());
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  DriverRun replay = RunDriver(QZ_DRIVER_REAL, Args(server.Port(), "test-password", dir + "/qzapicmd.log"), "",
                               replayDir);
  server.Stop();
  EXPECT_EQ(replay.status, 0) << replay.out << replay.err;
  EXPECT_EQ(replay.out.find("ReturnCode:  ERROR"), std::string::npos) << replay.out;
  EXPECT_EQ(CallsServed(server), first) << replay.out;
  RemoveTree(dir);
  RemoveTree(replayDir);
}

/* The values an entry holds, as the stand-in stored them (their encoding):
 * by form and entry id. */
std::map<std::string, std::map<std::string, std::vector<char>>> Stored(standin::StandIn &server) {
  std::lock_guard<std::mutex> hold(server.Entries().lock);
  return server.Entries().forms;
}

/* One entry with a value of every type the driver reads, reals of every
 * magnitude among them: the command log of the run replays through the
 * driver to an entry stored with the same values (the same doubles), and
 * both the log and the driver's own record of the input end with the exit
 * word, so each replays with exit status 0. */
TEST(DriverStandinVersions, CommandLogAndRecordReplayEveryValueType) {
  struct Value {
    int type;
    const char *answers;
  };
  const Value values[] = {
      {0, ""},                                   // null
      {1, "3\n"},                                // keyword
      {2, "-2147483647\n"},                      // integer
      {3, "1.25e-7\n"},                          // reals
      {3, "0.66666666666666663\n"},
      {3, "-123456.78901234567\n"},
      {3, "1e300\n"},
      {3, "4.9406564584124654e-324\n"},
      {3, "0\n"},
      {4, "some text\n"},                        // char
      {5, "a diary line\n"},                     // diary
      {6, "3\n"},                                // enumerated
      {7, "1700000000\n"},                       // timestamp
      {8, "5\n"},                                // bitmask
      {9, "0\n3\n65\n0\n255\n"},                 // byte list: type, count, bytes
      {10, "12.50\n"},                           // decimal
      {11, "note.txt\n2\nattached text\n"},      // attachment from a string
      {12, "99.95\nEUR\n1700000000\n"},          // currency
      {13, "2024-02-29\n"},                      // date
      {14, "3600\n"},                            // time of day
      {40, "4000000000\n"},                      // ulong
      {41, "2\n-5\n7\n100\n-200\n"},             // coordinates
  };
  std::string create = "ce\nQZ:Values\n" + std::to_string(std::size(values)) + "\n";
  uint32_t field = 536870913;
  for (const Value &v : values) {
    create += std::to_string(field++) + "\n" + std::to_string(v.type) + "\n" + v.answers;
  }
  const std::string script = "rec\nrecorded.drv\ninit\n" + create + "srec\nq\n";

  std::string dir = MakeWorkDir("values");
  ASSERT_FALSE(dir.empty());
  WriteFile(dir + "/values.drv", script);
  std::map<std::string, std::map<std::string, std::vector<char>>> first;
  {
    standin::StandIn server;
    ASSERT_TRUE(server.Start());
    setenv("QZAPILOGGING", "1", 1);
    DriverRun run = RunDriver(QZ_DRIVER_REAL, Args(server.Port(), "secret", dir + "/values.drv"), "", dir);
    unsetenv("QZAPILOGGING");
    server.Stop();
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    first = Stored(server);
  }
  ASSERT_EQ(first["QZ:Values"].size(), 1u);

  /* The command log and the driver's record of its input. */
  for (const char *replayed : {"qzapicmd.log", "recorded.drv"}) {
    SCOPED_TRACE(replayed);
    std::string replayDir = MakeWorkDir("replay");
    ASSERT_FALSE(replayDir.empty());
    standin::StandIn server;
    ASSERT_TRUE(server.Start());
    DriverRun replay = RunDriver(QZ_DRIVER_REAL, Args(server.Port(), "test-password", dir + "/" + replayed), "",
                                 replayDir);
    server.Stop();
    EXPECT_EQ(replay.status, 0) << replay.out << replay.err;
    EXPECT_EQ(replay.out.find("ReturnCode:  ERROR"), std::string::npos) << replay.out;
    EXPECT_EQ(Stored(server), first) << ReadFile(dir + "/" + replayed);
    RemoveTree(replayDir);
  }
  RemoveTree(dir);
}

}  // namespace
