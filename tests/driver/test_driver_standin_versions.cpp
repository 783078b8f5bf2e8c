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
   * the log has no exit word, so the end of its input ends the run. */
  std::string replayDir = MakeWorkDir("replay");
  ASSERT_FALSE(replayDir.empty());
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  DriverRun replay = RunDriver(QZ_DRIVER_REAL, Args(server.Port(), "test-password", dir + "/qzapicmd.log"), "",
                               replayDir);
  server.Stop();
  EXPECT_EQ(replay.out.find("ReturnCode:  ERROR"), std::string::npos) << replay.out;
  EXPECT_EQ(CallsServed(server), first) << replay.out;
  RemoveTree(dir);
  RemoveTree(replayDir);
}

}  // namespace
