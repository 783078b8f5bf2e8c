// The call table against the rules it was taken from: its size, the naming
// of stubs and the calls that break it, procedures shared only by calls of
// one stub, the time-out of each class and the stubs the table reaches.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "calls/call_frame.h"
#include "calls/call_table.h"
#include "qzapi_status.h"
#include "session/session_core.h"
#include "session/session_records.h"

using qz::session::FreeSessionControlBlockForTest;
using qz::session::NewSessionControlBlockForTest;

using namespace qz::calls;

namespace {

std::string FamilyByRule(const std::string &call) {
  std::string name = call.rfind("XQZ", 0) == 0 ? call.substr(3) : call.substr(2);
  std::string out = "qz";
  for (char c : name) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

TEST(CallTable, HoldsEveryCallOnceAndNamesStubsByRuleSaveSevenCalls) {
  EXPECT_EQ(kCallCount, 146u);
  const std::map<std::string, std::string> exceptions = {
      {"QZCreateAlertEvent", "qzcreateentry"},
      {"QZRegisterForAlerts", "qzregisterfornotifications"},
      {"QZDeregisterForAlerts", "qzderegisterfornotifications"},
      {"QZGetListAlertUser", "qzgetlistnotificationuser"},
      {"QZGetAlertCount", "qzgetnotificationcount"},
      {"QZEndBulkEntryTransaction", "qzbulkentry"},
      {"QZExportToFile", "qzexport"},
  };
  std::set<std::string> names;
  std::map<uint32_t, std::string> familyOfProcedure;
  for (uint32_t i = 0; i < kCallCount; ++i) {
    const CallRow &row = Row(static_cast<CallId>(i));
    EXPECT_TRUE(names.insert(row.call).second) << row.call;
    auto ex = exceptions.find(row.call);
    EXPECT_EQ(row.stubFamily, ex != exceptions.end() ? ex->second : FamilyByRule(row.call))
        << row.call;
    auto [it, fresh] = familyOfProcedure.emplace(row.procedure, row.stubFamily);
    EXPECT_EQ(it->second, row.stubFamily) << "procedure " << row.procedure;
    EXPECT_TRUE(row.timeoutMessage >= 92 && row.timeoutMessage <= 94) << row.call;
    EXPECT_TRUE(row.serverCode <= 2 || row.serverCode == kEveryServerCode) << row.call;
    EXPECT_TRUE(row.procedure >= 1 && row.procedure <= 182) << row.call;
    EXPECT_EQ(FindRow(row.call), &row);
  }
  EXPECT_EQ(FindRow("QZNoSuchCall"), nullptr);
}

TEST(CallTable, RowsCarryTheirAttributes) {
  struct Case {
    CallId id;
    uint32_t procedure;
    int message;
    uint32_t code;
  } cases[] = {
      {CallId::QZGetEntry, 1, 93, 1},         {CallId::QZSetEntry, 2, 92, 1},
      {CallId::QZCreateEntry, 3, 92, 1},      {CallId::QZDeleteEntry, 4, 92, 1},
      {CallId::QZMergeEntry, 37, 92, 1},      {CallId::QZGetListEntry, 5, 94, 2},
      {CallId::QZImport, 35, 92, 0},          {CallId::QZExport, 34, 93, 2},
      {CallId::QZGetCacheEvent, 182, 93, 1},  {CallId::QZWfdExecute, 159, 93, 0},
      {CallId::XQZReleaseCurrentUser, 47, 92, kEveryServerCode},
      {CallId::QZEndBulkEntryTransaction, 134, 92, 2},
  };
  for (const Case &c : cases) {
    const CallRow &row = Row(c.id);
    EXPECT_EQ(row.procedure, c.procedure) << row.call;
    EXPECT_EQ(row.timeoutMessage, c.message) << row.call;
    EXPECT_EQ(row.serverCode, c.code) << row.call;
  }
}

TEST(CallTable, TimeoutsFollowTheSessionOrTheFixedSeconds) {
  SessionControlBlock *s = NewSessionControlBlockForTest();
  ASSERT_NE(s, nullptr);
  s->normalTimeout = 120;
  s->longTimeout = 300;
  s->extraLongTimeout = 1800;
  EXPECT_EQ(TimeoutOf(Row(CallId::QZGetEntry), s), 120u);
  EXPECT_EQ(TimeoutOf(Row(CallId::QZGetListEntry), s), 300u);
  EXPECT_EQ(TimeoutOf(Row(CallId::QZSetSchema), s), 1800u);
  EXPECT_EQ(TimeoutOf(Row(CallId::QZImport), s), 28800u);
  EXPECT_EQ(TimeoutOf(Row(CallId::QZExportToFile), s), 28800u);
  EXPECT_EQ(TimeoutOf(Row(CallId::QZWfdExecute), s), 86400u);
  EXPECT_EQ(TimeoutOf(Row(CallId::QZGetCacheEvent), s), 28800u);
  s->extraLongTimeout = 30000;
  EXPECT_EQ(TimeoutOf(Row(CallId::QZImport), s), 30000u);
  s->normalTimeout = 86400; /* a client on a debug queue */
  EXPECT_EQ(TimeoutOf(Row(CallId::QZGetEntry), s), 86400u);
  FreeSessionControlBlockForTest(s);
}

TEST(CallTable, ReachesTheVersion14StubOfItsProcedure) {
  int reached = 0;
  for (uint32_t i = 0; i < kCallCount; ++i) {
    const CallRow &row = Row(static_cast<CallId>(i));
    QzStubFn stub = StubOf(row);
    if (qz::stubs::StubFor(row.procedure, 14) == nullptr) {
      EXPECT_EQ(stub, nullptr) << row.call;
      continue;
    }
    ASSERT_NE(stub, nullptr) << row.call;
    const QzStubInfo *info = qz::stubs::FindStub(stub);
    EXPECT_EQ(info->version, 14u);
    EXPECT_EQ(info->procedure, row.procedure);
    EXPECT_STREQ(info->family, row.stubFamily);
    ++reached;
  }
  /* Every entry call has its stub. */
  for (CallId id : {CallId::QZGetEntry, CallId::QZSetEntry, CallId::QZCreateEntry,
                    CallId::QZDeleteEntry, CallId::QZMergeEntry}) {
    EXPECT_NE(StubOf(Row(id)), nullptr) << Row(id).call;
  }
  EXPECT_GT(reached, 90);
}

/* The result record of every call of the table names the call, also when
 * the call ends before its command record or writes none (the debugger
 * calls, the escalation run), instead of the call recorded before it; so
 * does every call that runs in another call's frame. */
TEST(CallTable, EveryCallNamesItsOwnResultRecord) {
  SessionControlBlock *session = NewSessionControlBlockForTest();
  ASSERT_NE(session, nullptr);
  QZControlStruct control = {};
  control.sessionId = qz::session::SessionHandleOf(session);
  char dir[] = "/tmp/qz_call_names_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string cmd = std::string(dir) + "/cmd.log", res = std::string(dir) + "/res.log";
  QZStatusList recording = {0, nullptr};
  ASSERT_EQ(QZStartRecording(&control, cmd.c_str(), res.c_str(), &recording), 0);
  for (uint32_t i = 0; i < kCallCount; ++i) {
    const CallRow &row = Row(static_cast<CallId>(i));
    qz::session::SetRecordedCallName(session, "QZPreviousCall");
    QZStatusList status = {0, nullptr};
    CallFrame frame(static_cast<CallId>(i), &control, &status);
    ASSERT_TRUE(frame.Start()) << row.call;
    EXPECT_EQ(std::string(qz::session::RecordedCallName(session)), row.call);
    FreeQZStatusList(&status, 0);
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(BorrowerId::Count); ++i) {
    const BorrowedFrame &borrower = Borrower(static_cast<BorrowerId>(i));
    qz::session::SetRecordedCallName(session, "QZPreviousCall");
    QZStatusList status = {0, nullptr};
    CallFrame frame(static_cast<BorrowerId>(i), &control, &status);
    ASSERT_TRUE(frame.Start()) << borrower.call;
    EXPECT_EQ(std::string(qz::session::RecordedCallName(session)), borrower.call);
    EXPECT_EQ(FindRow(borrower.call), nullptr) << borrower.call << " has a row of its own";
    FreeQZStatusList(&status, 0);
  }
  QZStopRecording(&control, &recording);
  unlink(cmd.c_str());
  unlink(res.c_str());
  rmdir(dir);
  FreeSessionControlBlockForTest(session);
}
