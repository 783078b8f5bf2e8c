/*
 * Session start and end: the settings read from the environment (with names
 * renamed through a catalog), recording switched on by QZAPILOGGING, the
 * full undo of a failed start, what QZTermination frees, and many sessions
 * started and ended in a row and from several threads without growth of
 * memory or open descriptors. Tests that change process-wide state run in a
 * child process; tests that write logs work in a private directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "crypto/crypto_settings.h"
#include "crypto/encrypt_provider.h"
#include "session/current_session.h"
#include "session/session_core.h"
#include "session_test_util.h"
#include "base/qz_alloc.h"

using qz::crypto::ResetEncryptionProvider;
using qz::crypto::SetEncryptionLibraryName;
using qz::session::AddSessionEndCleanup;
using qz::session::FreeConnectionRecord;
using qz::session::SetSessionRemoteRelease;

namespace {

using sessiontest::FileExists;
using sessiontest::OpenDescriptorCount;
using sessiontest::ReadFile;
using sessiontest::RunInChild;
using sessiontest::TempDir;

const char *const kSessionVariables[] = {"QZAPILOGGING", "QZRPC_RESPONSE_SIZE", "QZRPC",
                                         "QZTCPPORT", "QZPROTOCOL", "QZAPITIMEOUTS"};

class SessionStart : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char *name : kSessionVariables) unsetenv(name);
  }
  void TearDown() override {
    if (control_.sessionId != nullptr) QZTermination(&control_, &status_);
    FreeQZStatusList(&status_, 0);
    for (const char *name : kSessionVariables) unsetenv(name);
  }
  SessionControlBlock *Session() { return qz::session::SessionBlockForTest(control_.sessionId); }
  int Start(const char *name, const char *value) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
    if (control_.sessionId != nullptr) QZTermination(&control_, &status_);
    return QZInitialization(&control_, &status_);
  }
  bool HasMessage(QZLong32 number, const char *text) const {
    for (QZULong32 i = 0; i < status_.numItems; ++i) {
      const QZStatusStruct &e = status_.statusList[i];
      if (e.messageNum == number &&
          (text == nullptr || (e.appendedText != nullptr && std::strcmp(e.appendedText, text) == 0))) {
        return true;
      }
    }
    return false;
  }

  QZControlStruct control_{};
  QZStatusList status_ = {0, nullptr};
};

TEST_F(SessionStart, NewSessionHasItsCreationValuesAndEndsCleanly) {
  ASSERT_EQ(QZInitialization(&control_, &status_), 0);
  SessionControlBlock *session = Session();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(GetSessionControlBlockPtr(nullptr, nullptr), session);
  EXPECT_NE(session->rpcState, nullptr);
  EXPECT_EQ(session->normalTimeout, 120u);
  EXPECT_EQ(session->longTimeout, 300u);
  EXPECT_EQ(session->extraLongTimeout, 1800u);
  EXPECT_EQ(session->responseSize, 500000);
  EXPECT_STREQ(session->protocolName, "tcp");
  EXPECT_EQ(session->sessionSwitch1955, 1);
  EXPECT_EQ(session->lengthCodeSet, -1);
  EXPECT_EQ(session->logInitTerm, 1);
  EXPECT_EQ(session->apiLogOn, 0);
  EXPECT_EQ(gbLibEnvironmentSetup, 1);
  EXPECT_EQ(QZTermination(&control_, &status_), 0);
  EXPECT_EQ(control_.sessionId, nullptr);
  EXPECT_EQ(GetSessionControlBlockPtr(nullptr, nullptr), nullptr);
  EXPECT_EQ(QZTermination(&control_, &status_), 0);  // no session: nothing to do
  EXPECT_EQ(status_.numItems, 0u);
}

TEST_F(SessionStart, MissingStatusListOrControlRecord) {
  EXPECT_EQ(QZInitialization(&control_, nullptr), 4);
  EXPECT_EQ(control_.sessionId, nullptr);
  EXPECT_EQ(QZInitialization(nullptr, &status_), 2);
  ASSERT_EQ(QZInitialization(&control_, &status_), 0);
  EXPECT_EQ(QZTermination(&control_, nullptr), 0);
  EXPECT_NE(control_.sessionId, nullptr);  // changed nothing
}

TEST_F(SessionStart, PrivateProgramTable) {
  struct Case {
    const char *value;
    int result;
    QZULong32 program;
    QZLong32 set;
  } cases[] = {
      {"390670", 1, 0, 0},      {"390680", 0, 390680, 1}, {"390600", 0, 390600, 1},
      {"390603", 0, 390603, 1}, {"390619", 0, 390619, 1}, {"390669", 0, 390669, 1},
      {"390694", 0, 390694, 1}, {"390695", 1, 0, 0},      {"390618", 1, 0, 0},
      {"0", 0, 0, 1},           {"abc", 1, 0, 0},         {"390600x", 1, 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Start("QZRPC", c.value), c.result) << c.value;
    EXPECT_EQ(Session()->rpcProgram, c.program) << c.value;
    EXPECT_EQ(Session()->privateProgramSet, c.set) << c.value;
    if (c.result == 1) {
      EXPECT_TRUE(HasMessage(68, c.value)) << c.value;
      EXPECT_EQ(status_.statusList[0].messageType, 1u);
    }
  }
}

TEST_F(SessionStart, ResponseSizeTable) {
  struct Case {
    const char *value;
    QZLong32 size;
  } cases[] = {{nullptr, 500000}, {"4095", 500000},       {"4096", 4096},
               {"10000000", 10000000}, {"10000001", 500000}, {"junk", 500000}};
  for (const Case &c : cases) {
    EXPECT_EQ(Start("QZRPC_RESPONSE_SIZE", c.value), 0);
    EXPECT_EQ(Session()->responseSize, c.size) << (c.value ? c.value : "(unset)");
  }
}

TEST_F(SessionStart, ProtocolTable) {
  struct Case {
    const char *value;
    const char *protocol;
  } cases[] = {{nullptr, "tcp"}, {"udp", "udp"}, {"udpx", "udp"}, {"UDP", "tcp"}, {"tcp", "tcp"}};
  for (const Case &c : cases) {
    EXPECT_EQ(Start("QZPROTOCOL", c.value), 0);
    EXPECT_STREQ(Session()->protocolName, c.protocol) << (c.value ? c.value : "(unset)");
  }
}

TEST_F(SessionStart, FixedPortTableRefusesWhatIsNoPort) {
  struct Case {
    const char *value;
    int result;
    QZLong32 port;
  } cases[] = {{"0", 0, 0},      {"1", 0, 1},      {"65535", 0, 65535}, {"65536", 1, 0},
               {"-1", 1, 0},     {"abc", 1, 0},    {"70000", 1, 0},     {"", 0, 0}};
  for (const Case &c : cases) {
    EXPECT_EQ(Start("QZTCPPORT", c.value), c.result) << c.value;
    EXPECT_EQ(Session()->fixedPort, c.port) << c.value;
    if (c.result == 1) {
      EXPECT_TRUE(HasMessage(8202, c.value)) << c.value;
    }
  }
}

TEST_F(SessionStart, TimeoutsAreReadAtStart) {
  EXPECT_EQ(Start("QZAPITIMEOUTS", "60:600:6000"), 0);
  EXPECT_EQ(Session()->normalTimeout, 60u);
  EXPECT_EQ(Session()->longTimeout, 600u);
  EXPECT_EQ(Session()->extraLongTimeout, 6000u);
  // Values past 32 bits no longer wrap to a near-zero wait: they are cut to
  // the longest wait the transport takes, with a warning naming the setting.
  EXPECT_EQ(Start("QZAPITIMEOUTS", "4294967296:4294967297:99999999999999999999"), 1);
  EXPECT_TRUE(HasMessage(8982, "4294967296:4294967297:99999999999999999999"));
  EXPECT_EQ(Session()->normalTimeout, 100000000u);
  EXPECT_EQ(Session()->longTimeout, 100000000u);
  EXPECT_EQ(Session()->extraLongTimeout, 100000000u);
  EXPECT_EQ(Start("QZAPITIMEOUTS", "100000000"), 0);
  EXPECT_EQ(Session()->normalTimeout, 100000000u);
}

TEST_F(SessionStart, RefusedKeyFileFailsTheStartAndSaysWhy) {
  EXPECT_TRUE(RunInChild([] {
    TempDir dir;
    FILE *file = std::fopen("keys", "w");
    if (file == nullptr) return false;
    std::fputs("password-key = 00112233445566778899aabbccddeeff0102030405060708\n", file);
    std::fclose(file);
    chmod("keys", 0644);
    setenv("QZCRYPTOKEYFILE", "keys", 1);
    qz::crypto::ReloadCryptoSettings();
    QZControlStruct control{};
    QZStatusList status = {0, nullptr};
    bool ok = QZInitialization(&control, &status) == 2 && control.sessionId == nullptr &&
              status.numItems == 1 && status.statusList[0].messageNum == 9031 &&
              std::strcmp(status.statusList[0].appendedText,
                          "keys: group or others have permissions on it") == 0;
    FreeQZStatusList(&status, 0);
    // Once the file is mended and read again, sessions start on its keys.
    chmod("keys", 0600);
    qz::crypto::ReloadCryptoSettings();
    ok = ok && QZInitialization(&control, &status) == 0 && status.numItems == 0;
    QZTermination(&control, &status);
    unsetenv("QZCRYPTOKEYFILE");
    return ok;
  }));
}

TEST_F(SessionStart, CatalogRenamesTheVariables) {
  EXPECT_TRUE(RunInChild([] {
    setenv("NLSPATH", QZ_SESSION_TEST_CATALOG_DIR "/%N", 1);
    setenv("TESTRPC", "390680", 1);
    setenv("TESTRESPONSE", "8192", 1);
    setenv("TESTPORT", "4000", 1);
    setenv("TESTPROTOCOL", "udp", 1);
    setenv("QZRPC", "390670", 1);  // the built-in name is no longer read
    QZControlStruct control{};
    QZStatusList status = {0, nullptr};
    int rc = QZInitialization(&control, &status);
    auto *session = qz::session::SessionBlockForTest(control.sessionId);
    bool ok = rc == 0 && session != nullptr && session->rpcProgram == 390680 &&
              session->responseSize == 8192 && session->fixedPort == 4000 &&
              std::strcmp(session->protocolName, "udp") == 0;
    QZTermination(&control, &status);
    return ok;
  }));
}

TEST_F(SessionStart, RecordingSessionsGetNumberedLogs) {
  EXPECT_TRUE(RunInChild([] {
    TempDir dir;
    setenv("QZAPILOGGING", "1", 1);
    QZControlStruct controls[3] = {};
    QZStatusList status = {0, nullptr};
    bool ok = true;
    for (QZControlStruct &control : controls) {
      ok = ok && QZInitialization(&control, &status) == 0;
      ok = ok && qz::session::SessionBlockForTest(control.sessionId)->apiLogOn;
    }
    for (QZControlStruct &control : controls) QZTermination(&control, &status);
    const std::string record = "#\n# QZInitialization\n#\ninit\n#\n# QZTermination\n#\nterm\n"
                               "#\n# End of the recording\n#\nq\n";
    ok = ok && ReadFile("qzapicmd.log") == record && ReadFile("qzapicmd_1.log") == record &&
         ReadFile("qzapicmd_2.log") == record && FileExists("qzapires_2.log");
    std::string res = ReadFile("qzapires.log");
    ok = ok && res.find("   QZInitialization results\nReturn Code: OK\n") != std::string::npos &&
         res.find("   QZTermination results\nReturn Code: OK\n") != std::string::npos;
    FreeQZStatusList(&status, 0);
    return ok;
  }));
}

TEST_F(SessionStart, LogsOfTheCallerAndLogsThatCannotOpen) {
  EXPECT_TRUE(RunInChild([] {
    TempDir dir;
    setenv("QZAPILOGGING", "1", 1);
    QZControlStruct control{};
    QZStatusList status = {0, nullptr};
    bool ok = QZInitializationWithLogs(&control, nullptr, "mine.log", 0, &status) == 0;
    ok = ok && FileExists("qzapicmd.log") && FileExists("mine.log");
    QZTermination(&control, &status);
    ok = ok && ReadFile("qzapicmd.log").empty();  // start and end not recorded
    // A command log that cannot be opened: the session runs unrecorded.
    ok = ok && symlink("/nonexistent/target", "blocked.log") == 0;
    int rc = QZInitializationWithLogs(&control, "blocked.log", "res.log", 1, &status);
    auto *session = qz::session::SessionBlockForTest(control.sessionId);
    ok = ok && rc == 1 && session != nullptr && !session->apiLogOn && status.numItems == 1 &&
         status.statusList[0].messageNum == 8916 && status.statusList[0].messageType == 1 &&
         std::strcmp(status.statusList[0].appendedText, "blocked.log") == 0;
    QZTermination(&control, &status);
    FreeQZStatusList(&status, 0);
    return ok;
  }));
}

TEST_F(SessionStart, InitializationWithLogsCarriesTheAddressTextOver) {
  ASSERT_EQ(QZInitialization(&control_, &status_), 0);
  SessionControlBlock *earlier = Session();
  std::strcpy(earlier->clientIPText, "192.0.2.7");
  ASSERT_EQ(QZInitializationWithLogs(&control_, nullptr, nullptr, 1, &status_), 0);
  EXPECT_TRUE(HasMessage(8981, nullptr));  // the earlier session was ended
  EXPECT_STREQ(Session()->clientIPText, "192.0.2.7");
}

/* A login retried on one control record: each QZInitialization ends the
 * session the record holds (LeakSanitizer finds any session left behind),
 * says so in a note and still returns 0. A session member that names no
 * live session (a record never cleared, or one copied from another) is
 * never touched. */
TEST_F(SessionStart, ASecondInitializationEndsTheSessionTheRecordHolds) {
  EXPECT_TRUE(RunInChild([] {
    TempDir dir;
    setenv("QZAPILOGGING", "1", 1);
    // Counts the sessions ended (a freed block's address may be reused by
    // the next session, so the block cannot tell).
    static int ended = 0;
    if (!AddSessionEndCleanup([](SessionControlBlock *) { ++ended; })) return false;
    QZControlStruct control{};
    QZStatusList status = {0, nullptr};
    bool ok = QZInitialization(&control, &status) == 0 && status.numItems == 0;
    for (int round = 0; ok && round < 20; ++round) {
      ok = QZInitialization(&control, &status) == 0 && control.sessionId != nullptr &&
           ended == round + 1 && qz::session::IsLiveSession(control.sessionId) &&
           status.numItems == 1 && status.statusList[0].messageNum == 8981 &&
           status.statusList[0].messageType == QZ_MESSAGE_TYPE_NOTE;
    }
    QZTermination(&control, &status);
    // Every session ended as QZTermination ends it: each log has its "term".
    const std::string record = "#\n# QZInitialization\n#\ninit\n#\n# QZTermination\n#\nterm\n"
                               "#\n# End of the recording\n#\nq\n";
    ok = ok && ReadFile("qzapicmd.log") == record;
    for (int n = 1; ok && n <= 20; ++n) {
      ok = ReadFile("qzapicmd_" + std::to_string(n) + ".log") == record;
    }

    unsigned char garbage[64] = {};
    control.sessionId = garbage;  // no session of this process
    ok = ok && QZInitialization(&control, &status) == 0 && status.numItems == 0 &&
         control.sessionId != garbage;
    QZTermination(&control, &status);
    FreeQZStatusList(&status, 0);
    unsetenv("QZAPILOGGING");
    return ok;
  }));
}

TEST_F(SessionStart, ProviderLackingAnOperationLeavesNoSession) {
  EXPECT_TRUE(RunInChild([] {
    ResetEncryptionProvider();
    SetEncryptionLibraryName(QZ_FAKE_PROVIDER_MISSING);
    QZControlStruct control{};
    QZStatusList status = {0, nullptr};
    bool ok = QZInitialization(&control, &status) == 2 && status.numItems == 1 &&
              status.statusList[0].messageNum == 9011 && control.sessionId == nullptr &&
              GetSessionControlBlockPtr(nullptr, nullptr) == nullptr;
    ok = ok && QZStartRecording(&control, nullptr, nullptr, &status) == 3;
    FreeQZStatusList(&status, 0);
    return ok;
  }));
}

TEST_F(SessionStart, AllocationFailuresUndoTheStart) {
  for (long n = 1; n <= 8; ++n) {
    qz::SetAllocFailAt(n);
    int rc = QZInitialization(&control_, &status_);
    qz::SetAllocFailAt(0);
    if (rc >= 2) {
      EXPECT_EQ(control_.sessionId, nullptr) << n;
    } else {
      EXPECT_EQ(QZTermination(&control_, &status_), 0);
    }
  }
  qz::SetAllocFailAt(1);
  EXPECT_EQ(QZInitialization(&control_, &status_), 2);
  qz::SetAllocFailAt(0);
  ASSERT_EQ(status_.numItems, 1u);
  EXPECT_EQ(status_.statusList[0].messageNum, 154);
}

TEST_F(SessionStart, TerminationFreesEverythingTheSessionHolds) {
  ASSERT_EQ(QZInitialization(&control_, &status_), 0);
  SessionControlBlock *session = Session();
  GetServerSocketPtr(session, "alpha");
  GetServerSocketPtr(session, "beta");
  auto *id = static_cast<ServerIdStruct *>(std::calloc(1, sizeof(ServerIdStruct)));
  session->serverIds = session->currentServerId = id;
  for (int code = 0; code < kQZServerCodeCount; ++code) {
    auto *c = static_cast<ConnectionStruct *>(std::calloc(1, sizeof(ConnectionStruct)));
    c->keyState.clientToServerKeys.keyBytes = static_cast<unsigned char *>(std::malloc(16));
    session->connectionLists[code] = session->currentConnections[code] = c;
  }
  session->numReplyBuffers = 3;
  session->replyBuffers = static_cast<void **>(std::calloc(3, sizeof(void *)));
  session->replyBuffers[2] = std::malloc(10);
  session->numApiMappingStructures = 70;
  session->apiMappingStructures = static_cast<void **>(std::calloc(70, sizeof(void *)));
  for (int slot : {0, 31, 32, 63, 64, 69}) session->apiMappingStructures[slot] = std::malloc(8);
  FreeQZAPImappingStructures11(session);
  EXPECT_EQ(session->apiMappingStructures[0], nullptr);  // freed slots are nulled
  EXPECT_EQ(session->apiMappingStructures[31], nullptr);
  EXPECT_NE(session->apiMappingStructures[32], nullptr);
  auto *node = static_cast<SchemaListNode *>(std::calloc(1, sizeof(SchemaListNode)));
  node->fields = static_cast<SchemaFieldEntry *>(std::calloc(1, sizeof(SchemaFieldEntry)));
  node->names = static_cast<SchemaNameEntry *>(std::calloc(1, sizeof(SchemaNameEntry)));
  session->schemaList = node;
  EXPECT_EQ(QZTermination(&control_, &status_), 0);  // LeakSanitizer checks the rest
  EXPECT_EQ(control_.sessionId, nullptr);
}

/* The remote half and the clean-ups of the libraries above are process-wide
 * hooks: they are installed in a child process only. */
TEST_F(SessionStart, TerminationRunsTheRemoteHalfBeforeFreeingAndTheCleanupsOnce) {
  EXPECT_TRUE(RunInChild([] {
    static std::vector<std::string> events;
    SetSessionRemoteRelease([](QZControlStruct *, SessionControlBlock *s) {
      /* The records are still there; one from the middle of a list goes. */
      ConnectionStruct *head = s->connectionLists[1];
      events.push_back("release");
      if (head == nullptr || head->next == nullptr) return;
      ConnectionStruct *middle = head->next;
      s->currentConnections[1] = middle;
      FreeConnectionRecord(s, 1, middle);
      if (head->next == nullptr || s->currentConnections[1] != nullptr) events.push_back("bad unlink");
    });
    SessionEndCleanup cleanup = [](SessionControlBlock *) { events.push_back("cleanup"); };
    if (!AddSessionEndCleanup(cleanup) || !AddSessionEndCleanup(cleanup)) return false;
    QZControlStruct control{};
    QZStatusList status = {0, nullptr};
    if (QZInitialization(&control, &status) != 0) return false;
    auto *session = qz::session::SessionBlockForTest(control.sessionId);
    for (int i = 0; i < 3; ++i) {
      auto *c = static_cast<ConnectionStruct *>(std::calloc(1, sizeof(ConnectionStruct)));
      c->keyState.serverToClientKeys.keyBytes = static_cast<unsigned char *>(std::malloc(8));
      c->next = session->connectionLists[1];
      session->connectionLists[1] = c;
    }
    bool ended = QZTermination(&control, &status) == 0 && control.sessionId == nullptr;
    FreeQZStatusList(&status, 0);
    return ended && events == std::vector<std::string>{"release", "cleanup"};
  }));
}

TEST_F(SessionStart, CallerKeepsCacheIdKeepsTheSession) {
  ASSERT_EQ(QZInitialization(&control_, &status_), 0);
  Session()->callerKeepsCacheId = 1;
  EXPECT_EQ(QZTermination(&control_, &status_), 0);
  ASSERT_NE(control_.sessionId, nullptr);
  Session()->callerKeepsCacheId = 0;
}

TEST_F(SessionStart, TenThousandCyclesLeaveNoDescriptorBehind) {
  ASSERT_EQ(QZInitialization(&control_, &status_), 0);  // first-use set-up done once
  ASSERT_EQ(QZTermination(&control_, &status_), 0);
  int before = OpenDescriptorCount();
  for (int i = 0; i < 10000; ++i) {
    ASSERT_EQ(QZInitialization(&control_, &status_), 0) << i;
    ASSERT_EQ(QZTermination(&control_, &status_), 0) << i;
  }
  EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST_F(SessionStart, EightThreadsOfAThousandCycles) {
  ASSERT_EQ(QZInitialization(&control_, &status_), 0);
  ASSERT_EQ(QZTermination(&control_, &status_), 0);
  int before = OpenDescriptorCount();
  std::vector<std::thread> threads;
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &failures] {
      QZControlStruct control{};
      QZStatusList status = {0, nullptr};
      for (int i = 0; i < 1000; ++i) {
        if (QZInitialization(&control, &status) != 0) ++failures[t];
        if (GetSessionControlBlockPtr(nullptr, nullptr) != qz::session::SessionBlockForTest(control.sessionId)) {
          ++failures[t];
        }
        if (QZTermination(&control, &status) != 0 || control.sessionId != nullptr) ++failures[t];
      }
      FreeQZStatusList(&status, 0);
    });
  }
  for (std::thread &thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
  EXPECT_EQ(OpenDescriptorCount(), before);
}

}  // namespace
