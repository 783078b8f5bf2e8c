// The server-administration calls end to end against the stand-in: the
// server list file, SQL rows and matches, processes, localized values
// (answered locally for the time-out names), server settings with their
// passwords protected in a copy, statistics, full-text settings and
// structure texts; the masks and time-outs the requests carried.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <string>

#include "api_session.h"
#include "session/session_records.h"
#include "qzapi_calls.h"
#include "runtime/client/menu_expand.h"
#include "session/session_test_util.h"
#include "standin_admin.h"

namespace {

using standintest::ApiSession;

constexpr uint32_t kSql = 59;
constexpr uint32_t kProcess = 61;
constexpr uint32_t kLocalized = 99;
constexpr uint32_t kSetServerInfo = 44;
constexpr uint32_t kStructureText = 58;
// Unlike the numbers above this is a server-info item, not a call. Begin sets it to 1 so that the
// localized-value calls are accepted; with it unset they end in error 9056.
constexpr uint32_t kItemLocalized = 140;

// SetUp only forwards to Begin, so a derived fixture picks another protocol version, or leaves out
// the localized-value item, by overriding SetUp with its own Begin call.
class ServerCalls : public ApiSession {
 protected:
  void SetUp() override { Begin(14); }
  // The order matters: the server has to run before it can be configured, and the item and the
  // handlers are in place before Open starts the session that relies on them.
  void Begin(uint32_t version, bool localized = true) {
    Start(version);
    if (localized) server().SetServerInfo(kItemLocalized, 1);
    standin::ServeAdminCalls(server(), serving_);
    Open();
  }
  // What the handlers saw of each request: masks, maximums, commands and settings. The tests read
  // these records under serving_.lock, because the server side writes them.
  standin::AdminServing serving_;
};

/* A temporary directory holding conf/qz and a $QZCONFIGDIR/qz. */
class ServerListFile : public ApiSession {
 protected:
  // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and not
  // a literal.
  void SetUp() override {
    char pattern[] = "/tmp/qz_svlist_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    StartAndOpen();
  }
  // The files go before their directories because rmdir only removes an empty one. A test usually
  // creates just one of the two files, so the results of the removals are ignored. The variable is
  // process-wide and is unset here to keep it from later tests.
  void TearDown() override {
    ApiSession::TearDown();
    unsetenv("QZCONFIGDIR");
    std::remove((dir_ + "/qz").c_str());
    std::remove((dir_ + "/conf/qz").c_str());
    rmdir((dir_ + "/conf").c_str());
    rmdir(dir_.c_str());
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the call under test opens it.
  void Write(const std::string &path, const std::string &text) { std::ofstream(path) << text; }
  std::string dir_;
};

// Two of the eight lines count. Leading blanks before a name are skipped and a tab separates as a
// blank does; "delta xQZx" shows that the mark may sit inside a longer word. The comment, the
// empty line, the second alpha, the two lines without the mark and the 65-character name all drop
// out.
TEST_F(ServerListFile, KeepsOnlyNamedServersOnce) {
  const std::string name65(65, 'n');
  Write(dir_ + "/qz", "# a comment QZ\n"
                      "\n"
                      "  alpha\tQZ server\n"
                      "alpha QZ again\n"
                      "beta\n"
                      "gamma other\n"
                      "delta xQZx\n" +
                          name65 + " QZ\n");
  // The session was opened in SetUp, before this line, so the call has to look the variable up
  // when it runs.
  setenv("QZCONFIGDIR", dir_.c_str(), 1);
  QZServerNameList list = {};
  EXPECT_EQ(QZGetListServer(control(), &list, status()), 0);
  ASSERT_EQ(list.numItems, 2u);
  EXPECT_STREQ(list.serverNameList[0], "alpha");
  EXPECT_STREQ(list.serverNameList[1], "delta");
  FreeQZServerNameList(&list, 0);
}

// Two identical marked lines collapse into one entry, and srv2 is left out because its line lacks
// the mark.
TEST_F(ServerListFile, OneNameFile) {
  Write(dir_ + "/qz", "# servers\n\nsrv1 QZ\nsrv1 QZ\nsrv2\n");
  setenv("QZCONFIGDIR", dir_.c_str(), 1);
  QZServerNameList list = {};
  EXPECT_EQ(QZGetListServer(control(), &list, status()), 0);
  ASSERT_EQ(list.numItems, 1u);
  EXPECT_STREQ(list.serverNameList[0], "srv1");
  FreeQZServerNameList(&list, 0);
}

// "first " is 6 characters and the x run 106, which fills one read of 112 exactly. That piece
// holds no mark and gives no server; the next read starts at "later QZ" and is taken as a complete
// line.
TEST_F(ServerListFile, LongLineRemainderIsALineOfItsOwn) {
  /* 112 bytes of one line are read at a time: the rest names a server. */
  Write(dir_ + "/qz", "first " + std::string(106, 'x') + "later QZ\n");
  setenv("QZCONFIGDIR", dir_.c_str(), 1);
  QZServerNameList list = {};
  EXPECT_EQ(QZGetListServer(control(), &list, status()), 0);
  ASSERT_EQ(list.numItems, 1u);
  EXPECT_STREQ(list.serverNameList[0], "later");
  FreeQZServerNameList(&list, 0);
}

TEST_F(ServerListFile, WithoutTheVariableReadsConfUnderTheWorkingDirectory) {
  ASSERT_EQ(mkdir((dir_ + "/conf").c_str(), 0700), 0);
  Write(dir_ + "/conf/qz", "local QZ\n");
  // A value inherited from the environment would win over the conf directory, so it is removed
  // first.
  unsetenv("QZCONFIGDIR");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  QZServerNameList list = {};
  // The result is kept and the old working directory restored before anything is checked. The
  // directory belongs to the whole process, and an ASSERT that failed in between would leave later
  // tests in the temporary one.
  int rc = QZGetListServer(control(), &list, status());
  ASSERT_EQ(chdir(old), 0);
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(list.numItems, 1u);
  EXPECT_STREQ(list.serverNameList[0], "local");
  FreeQZServerNameList(&list, 0);
}

TEST_F(ServerListFile, Failures) {
  // The directory does not exist, so the list file cannot be opened. The error carries the path
  // that was tried, built as the variable's value plus "/qz".
  setenv("QZCONFIGDIR", (dir_ + "/none").c_str(), 1);
  QZServerNameList list = {};
  EXPECT_EQ(QZGetListServer(control(), &list, status()), 2);
  EXPECT_EQ(FirstMessage(), 342);
  ASSERT_NE(status()->statusList[0].appendedText, nullptr);
  EXPECT_NE(std::strstr(status()->statusList[0].appendedText, "/none/qz"), nullptr);
  EXPECT_EQ(list.numItems, 0u);
  ClearStatus();
  EXPECT_EQ(QZGetListServer(control(), nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 155);
  // Without a status list there is nowhere to put a message, so the return code alone tells the
  // failure, 4 instead of the 2 used above.
  EXPECT_EQ(QZGetListServer(control(), &list, nullptr), 4);
  EXPECT_FALSE(QZGetNISList(&list));
}

TEST_F(ServerCalls, SqlRowsAndMatches) {
  QZValueListList rows = {};
  QZULong32 matches = 0;
  ASSERT_EQ(QZGetListSQL(control(), "select a, b from t", 2, &rows, &matches, status()), 0);
  ASSERT_EQ(rows.numItems, 2u);
  ASSERT_EQ(rows.valueListList[1].numItems, 2u);
  EXPECT_STREQ(rows.valueListList[1].valueList[0].u.charVal, "row2");
  EXPECT_EQ(rows.valueListList[1].valueList[1].u.intVal, 2);
  // The maximum of 2 cuts the rows, not the count: three rows match and matches says 3. A maximum
  // of 0, as in the next call, means no limit and gives the three rows.
  EXPECT_EQ(matches, 3u);
  FreeQZValueListList(&rows, 0);
  /* Without a count output the mask asks for none. */
  ASSERT_EQ(QZGetListSQL(control(), "select 1", 0, &rows, nullptr, status()), 0);
  EXPECT_EQ(rows.numItems, 3u);
  FreeQZValueListList(&rows, 0);
  // Taken only after the last call, so that a handler that needs the lock is not kept waiting
  // while a request is in progress.
  std::lock_guard<std::mutex> hold(serving_.lock);
  EXPECT_EQ(serving_.sqlMasks, (std::vector<uint32_t>{1, 0}));
  EXPECT_EQ(serving_.sqlMaximums, (std::vector<uint32_t>{2, 0}));
  EXPECT_EQ(serving_.sqlCommands[0], "select a, b from t");
}

TEST_F(ServerCalls, SqlAndProcessRefusalsSendNothing) {
  QZValueListList rows = {};
  EXPECT_EQ(QZGetListSQL(control(), "", 0, &rows, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 261);
  // The status is emptied between the cases so that FirstMessage speaks of the call just made and
  // not of an earlier refusal.
  ClearStatus();
  EXPECT_EQ(QZGetListSQL(control(), nullptr, 0, &rows, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 261);
  ClearStatus();
  // A missing row output is refused with 105, while a missing count output is allowed and only
  // changes the mask.
  EXPECT_EQ(QZGetListSQL(control(), "select 1", 0, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  ClearStatus();
  EXPECT_EQ(QZExecuteProcess(control(), nullptr, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 117);
  EXPECT_TRUE(TraceOf(kSql).empty());
  EXPECT_TRUE(TraceOf(kProcess).empty());
}

TEST_F(ServerCalls, ProcessOutputsAndMask) {
  // Starting from -1 makes the 7 below proof that the call wrote the value.
  int rs = -1;
  char *output = nullptr;
  ASSERT_EQ(QZExecuteProcess(control(), "echo hi", &rs, &output, status()), 0);
  EXPECT_EQ(rs, 7);
  ASSERT_NE(output, nullptr);
  EXPECT_STREQ(output, "ran: echo hi");
  // The output is a heap block that belongs to the caller and is released with plain free.
  std::free(output);
  ASSERT_EQ(QZExecuteProcess(control(), "true", nullptr, nullptr, status()), 0);
  std::lock_guard<std::mutex> hold(serving_.lock);
  // The mask is 1 when the outputs are wanted and 0 when both pointers are null; the process runs
  // in either case.
  EXPECT_EQ(serving_.processMasks, (std::vector<uint32_t>{1, 0}));
}

// The zeroed struct leaves the union empty, so a test fills in only the members its message type
// needs. The name is copied without a length check and has to fit the fixed array.
QZLocalizedRequestStruct Request(const char *name, QZULong32 type) {
  QZLocalizedRequestStruct r = {};
  std::strcpy(r.name, name);
  r.messageType = type;
  return r;
}

TEST_F(ServerCalls, LocalizedValueTimeoutNamesAnsweredHere) {
  QZLocalizedRequestStruct r = Request("92", 0);
  QZValueStruct value = {};
  // The 99 must be overwritten: the local answer is an empty value of data type 0 with timestamp
  // 0.
  QZTimestamp ts = 99;
  EXPECT_EQ(QZGetLocalizedValue(control(), &r, &value, &ts, status()), 0);
  EXPECT_EQ(value.dataType, 0u);
  EXPECT_EQ(ts, 0);
  EXPECT_TRUE(TraceOf(kLocalized).empty());
  /* The same name of another message type goes to the server. */
  r = Request("92", 1);
  r.u.workflow.ifElse = 1;
  r.u.workflow.action = 3;
  ASSERT_EQ(QZGetLocalizedValue(control(), &r, &value, &ts, status()), 0);
  EXPECT_STREQ(value.u.charVal, "text of 92");
  EXPECT_EQ(ts, 5000);
  FreeQZValueStruct(&value, 0);
  r = Request("Greeting", 0);
  // A null value output is allowed; only the timestamp is asked for then.
  ASSERT_EQ(QZGetLocalizedValue(control(), &r, nullptr, &ts, status()), 0);
  EXPECT_EQ(QZGetLocalizedValue(control(), nullptr, &value, &ts, status()), 2);
  ASSERT_EQ(status()->numItems, 1u);
  EXPECT_EQ(status()->statusList[0].messageNum, 155);
  std::lock_guard<std::mutex> hold(serving_.lock);
  // Two of the four calls reach the server, noted as name#type. The time-out name of type 0 and
  // the null request stay here.
  EXPECT_EQ(serving_.localizedAsked, (std::vector<std::string>{"92#1", "Greeting#0"}));
  // Bit 1 asks for the value and bit 2 for the timestamp: both outputs give 3, the timestamp alone
  // gives 2.
  EXPECT_EQ(serving_.localizedMasks, (std::vector<uint32_t>{3, 2}));
}

TEST_F(ServerCalls, MultipleLocalizedValues) {
  QZLocalizedRequestStruct items[2] = {Request("A", 0), Request("92", 0)};
  QZLocalizedRequestList list = {2, items};
  QZValueList values = {};
  QZTimestampList stamps = {};
  ASSERT_EQ(QZGetMultipleLocalizedValues(control(), &list, &values, &stamps, status()), 0);
  ASSERT_EQ(values.numItems, 2u);
  EXPECT_STREQ(values.valueList[1].u.charVal, "text of 92"); /* no local answer here */
  ASSERT_EQ(stamps.numItems, 2u);
  EXPECT_EQ(stamps.timestampList[1], 5001);
  FreeQZValueList(&values, 0);
  FreeQZTimestampList(&stamps, 0);
  EXPECT_EQ(QZGetMultipleLocalizedValues(control(), nullptr, &values, &stamps, status()), 2);
  ASSERT_EQ(status()->numItems, 1u);
  EXPECT_EQ(status()->statusList[0].messageNum, 155);
}

/* The SQL, process and localized-value calls exchange over server code 2
 * but keep the reply's cache id for code 1 alone on servers of protocol 7
 * and later: the code-2 connection keeps its own. */
TEST_F(ServerCalls, DataCallsKeepTheCacheIdForCodeOneOnly) {
  // The test reaches into the session block itself, because the connection kept for a server code
  // cannot be replaced through the public calls used here.
  auto *session = qz::session::SessionBlockForTest(control()->sessionId);
  QZLocalizedRequestStruct items[1] = {Request("A", 0)};
  QZLocalizedRequestList list = {1, items};
  const std::function<int()> calls[] = {
      [&] {
        QZValueListList rows = {};
        int rc = QZGetListSQL(control(), "select 1", 0, &rows, nullptr, status());
        FreeQZValueListList(&rows, 0);
        return rc;
      },
      [&] { return QZExecuteProcess(control(), "true", nullptr, nullptr, status()); },
      [&] {
        QZValueList values = {};
        int rc = QZGetMultipleLocalizedValues(control(), &list, &values, nullptr, status());
        FreeQZValueList(&values, 0);
        return rc;
      },
  };
  /* A code-2 connection record of the same user, as the session keeps for
   * servers before protocol 7. */
  ConnectionStruct two = {};
  std::strcpy(two.user, control()->user);
  std::strcpy(two.password, control()->password);
  std::strcpy(two.server, control()->server);
  // The version is 14, so the rule for protocol 7 and later applies. The 4242 is only a marker: a
  // call that stored the reply's cache id here would replace it.
  two.protocolVersion = 14;
  two.cacheId = 4242;
  ASSERT_EQ(calls[2](), 0) << FirstMessage(); /* the first contact, before the record is planted */
  ConnectionStruct *saved = session->currentConnections[2];
  session->currentConnections[2] = &two;
  for (size_t i = 0; i < sizeof calls / sizeof calls[0]; ++i) {
    SCOPED_TRACE(i);
    ClearStatus();
    ASSERT_EQ(calls[i](), 0) << FirstMessage();
    EXPECT_EQ(two.cacheId, 4242) << "code 2 keeps its own cache id";
  }
  // The planted record lives on this function's stack, so the session must get its own pointer
  // back before the test ends and the session is closed.
  session->currentConnections[2] = saved;
}

class ServerCallsNoLocalized : public ServerCalls {
 protected:
  void SetUp() override { Begin(14, false); }
};

TEST_F(ServerCallsNoLocalized, ServerWithoutLocalizedValuesGives9056) {
  QZLocalizedRequestStruct r = Request("Greeting", 0);
  QZValueStruct value = {};
  QZTimestamp ts = 7;
  EXPECT_EQ(QZGetLocalizedValue(control(), &r, &value, &ts, status()), 2);
  EXPECT_EQ(FirstMessage(), 9056);
  // The timestamp is reset from 7 to 0 although the call fails, so a caller does not go on with a
  // stale one.
  EXPECT_EQ(ts, 0);
  ClearStatus();
  QZLocalizedRequestList list = {1, &r};
  QZValueList values = {};
  EXPECT_EQ(QZGetMultipleLocalizedValues(control(), &list, &values, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 9056);
  // Both calls refuse before sending: the missing feature is known from the server's settings, not
  // from a failed request.
  EXPECT_TRUE(TraceOf(kLocalized).empty());
}

TEST_F(ServerCalls, SetServerInfoProtectsPasswordsInACopy) {
  QZServerInfoStruct items[2] = {};
  items[0].operation = 151; /* a password setting */
  items[0].value.dataType = QZ_DATA_TYPE_CHAR;
  // The cast is sound only because the call leaves the caller's list unchanged; writing to a
  // literal would be undefined behaviour.
  items[0].value.u.charVal = const_cast<char *>("s3cret");
  items[1].operation = 2;
  items[1].value.dataType = QZ_DATA_TYPE_INTEGER;
  items[1].value.u.intVal = 5;
  QZServerInfoList list = {2, items};
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(QZSetServerInfo(control(), &list, status()), 0) << round << " " << FirstMessage();
    /* The caller's list keeps its clear text, so the next call protects
     * the clear text again, never the protected form. */
    EXPECT_STREQ(items[0].value.u.charVal, "s3cret");
    // The lock is scoped to one round and so is released before the next call makes the server
    // write to these records again.
    std::lock_guard<std::mutex> hold(serving_.lock);
    ASSERT_EQ(serving_.settingsSent.size(), static_cast<size_t>(round + 1));
    EXPECT_NE(serving_.settingsSent.back()[151], "s3cret");
    EXPECT_EQ(serving_.settingsClear[151], "s3cret");
    EXPECT_EQ(serving_.settingsSent.back()[2], "5");
  }
}

TEST_F(ServerCalls, StatisticsAndFullText) {
  QZULong32 asked[2] = {3, 17};
  QZServerInfoRequestList requests = {2, asked};
  QZServerInfoList stats = {};
  ASSERT_EQ(QZGetServerStatistics(control(), &requests, &stats, status()), 0);
  ASSERT_EQ(stats.numItems, 2u);
  EXPECT_EQ(stats.serverInfoList[1].operation, 17u);
  EXPECT_EQ(stats.serverInfoList[1].value.u.intVal, 170);
  FreeQZServerInfoList(&stats, 0);
  ASSERT_EQ(QZGetServerStatistics(control(), &requests, nullptr, status()), 0);

  QZValueStruct listed[2] = {};
  listed[0].dataType = listed[1].dataType = QZ_DATA_TYPE_CHAR;
  listed[0].u.charVal = const_cast<char *>("the");
  listed[1].u.charVal = const_cast<char *>("a");
  QZFullTextInfoStruct settings[2] = {};
  settings[0].infoType = 6;
  settings[0].u.value.dataType = QZ_DATA_TYPE_INTEGER;
  settings[0].u.value.u.intVal = 3;
  // infoType decides which union member counts: this type uses u.valueList, while type 6 above
  // uses u.value. The list borrows the local array, so settings must not be passed to a free
  // function.
  settings[1].infoType = QZ_FULLTEXT_INFO_VALUE_LIST;
  settings[1].u.valueList = QZValueList{2, listed};
  QZFullTextInfoList set = {2, settings};
  ASSERT_EQ(QZSetFullTextInfo(control(), &set, status()), 0) << FirstMessage();
  QZULong32 types[2] = {6, 2};
  QZFullTextInfoRequestList want = {2, types};
  QZFullTextInfoList got = {};
  ASSERT_EQ(QZGetFullTextInfo(control(), &want, &got, status()), 0);
  ASSERT_EQ(got.numItems, 2u);
  EXPECT_EQ(got.fullTextInfoList[0].u.value.u.intVal, 3);
  ASSERT_EQ(got.fullTextInfoList[1].u.valueList.numItems, 2u);
  // The list read back holds an integer 4 where the list set above held characters, so this checks
  // how a value list is decoded and is not a round trip.
  EXPECT_EQ(got.fullTextInfoList[1].u.valueList.valueList[1].u.intVal, 4);
  FreeQZFullTextInfoList(&got, 0);
}

TEST_F(ServerCalls, StructureText) {
  char *text = nullptr;
  ASSERT_EQ(XQZGetStructureText(control(), 2, 5, "Form A", 77, "extra", &text, status()), 0);
  ASSERT_NE(text, nullptr);
  // The answer repeats the five arguments in order, so a swapped or dropped one would show.
  EXPECT_STREQ(text, "text for 2/5/Form A/77/extra");
  std::free(text);
  /* No place for the answer: refused before anything is sent. */
  EXPECT_EQ(XQZGetStructureText(control(), 2, 5, "Form A", 77, "extra", nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  EXPECT_EQ(TraceOf(kStructureText).size(), 1u);
}

TEST_F(ServerCalls, TimeoutsOfTheRows) {
  QZValueListList rows = {};
  ASSERT_EQ(QZGetListSQL(control(), "select 1", 0, &rows, nullptr, status()), 0);
  FreeQZValueListList(&rows, 0);
  ASSERT_EQ(QZExecuteProcess(control(), "true", nullptr, nullptr, status()), 0);
  auto sql = TraceOf(kSql);
  auto process = TraceOf(kProcess);
  ASSERT_EQ(sql.size(), 1u);
  ASSERT_EQ(process.size(), 1u);
  /* SQL waits the long time-out, a process the normal one. */
  EXPECT_GT(sql[0].timeout, process[0].timeout);
}

// Runs the inherited setup with protocol version 12, so the same handlers answer requests in the
// older version.
class ServerCallsV12 : public ServerCalls {
 protected:
  void SetUp() override { Begin(12); }
};

TEST_F(ServerCallsV12, SqlProcessAndSettingsAtVersion12) {
  QZValueListList rows = {};
  QZULong32 matches = 0;
  ASSERT_EQ(QZGetListSQL(control(), "select 1", 1, &rows, &matches, status()), 0);
  EXPECT_EQ(rows.numItems, 1u);
  // The count stays 3 although the maximum of 1 leaves a single row, as at version 14.
  EXPECT_EQ(matches, 3u);
  FreeQZValueListList(&rows, 0);
  char *output = nullptr;
  ASSERT_EQ(QZExecuteProcess(control(), "ls", nullptr, &output, status()), 0);
  EXPECT_STREQ(output, "ran: ls");
  std::free(output);
  QZServerInfoStruct item = {};
  item.operation = 164;
  item.value.dataType = QZ_DATA_TYPE_CHAR;
  item.value.u.charVal = const_cast<char *>("pw12");
  QZServerInfoList list = {1, &item};
  ASSERT_EQ(QZSetServerInfo(control(), &list, status()), 0);
  std::lock_guard<std::mutex> hold(serving_.lock);
  EXPECT_EQ(serving_.settingsClear[164], "pw12");
  for (const auto &t : TraceOf(kSql)) EXPECT_EQ(t.version, 12u);
}

}  // namespace

namespace {

TEST_F(ServerCalls, ExpandServerSideMenu) {
  QZFieldValueStruct keyword = {};
  keyword.fieldId = 7;
  keyword.value.dataType = QZ_DATA_TYPE_CHAR;
  keyword.value.u.charVal = const_cast<char *>("kw");
  QZQualifierStruct none = {};
  QZCharMenuSSStruct ss = {};
  std::strcpy(ss.menuName, "SSMenu");
  ss.keywordList = QZFieldValueList{1, &keyword};
  ss.externList = QZQualifierList{1, &none};
  QZCharMenuStruct menu = {};
  // A leftover type is put in first, so the check below shows that the call replaced it.
  menu.menuType = 4;
  ASSERT_EQ(QZExpandSSMenu(control(), &ss, &menu, status()), 0) << FirstMessage();
  ASSERT_EQ(menu.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_LIST));
  ASSERT_EQ(menu.u.menuList.numItems, 4u);
  EXPECT_STREQ(menu.u.menuList.charMenuList[0].menuLabel, "SSMenu");
  FreeQZCharMenuStruct(&menu, 0);
  {
    std::lock_guard<std::mutex> hold(serving_.lock);
    ASSERT_EQ(serving_.menusAsked.size(), 1u);
    EXPECT_EQ(serving_.menusAsked[0], "SSMenu|7=kw||none");
  }
  /* A bad menu name is refused (130); without an output nothing is sent. */
  ss.menuName[0] = '\0';
  EXPECT_EQ(QZExpandSSMenu(control(), &ss, &menu, status()), 2);
  EXPECT_EQ(FirstMessage(), 130);
  // After the refusal the menu type is 0, so there is no menu content to free.
  EXPECT_EQ(menu.menuType, 0u);
  ClearStatus();
  std::strcpy(ss.menuName, "SSMenu");
  // A missing output counts as success with nothing to do, unlike XQZGetStructureText, which
  // refuses it with 105.
  EXPECT_EQ(QZExpandSSMenu(control(), &ss, nullptr, status()), 0);
  EXPECT_EQ(TraceOf(108).size(), 1u);
}

TEST_F(ServerCalls, ExpandDataDictionaryMenu) {
  QZCharMenuStruct dd = {};
  dd.menuType = QZ_CHAR_MENU_DATA_DICTIONARY;
  std::strcpy(dd.u.menuDD.server, "srvA");
  dd.u.menuDD.nameType = 1;
  dd.u.menuDD.valueFormat = 1;
  dd.u.menuDD.structType = 1;
  QZCharMenuStruct menu = {};
  ASSERT_EQ(QZExpandDDMenu(control(), &dd, &menu, status()), 0) << FirstMessage();
  ASSERT_EQ(menu.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_LIST));
  ASSERT_EQ(menu.u.menuList.numItems, 2u);
  EXPECT_STREQ(menu.u.menuList.charMenuList[0].menuLabel, "srvA/1/1");
  EXPECT_STREQ(menu.u.menuList.charMenuList[1].menuLabel, "status:0"); /* sent empty */
  FreeQZCharMenuStruct(&menu, 0);
  /* A menu of another kind is answered here with an empty list menu. */
  QZCharMenuItemStruct item = {};
  std::strcpy(item.menuLabel, "one");
  item.menuType = QZ_MENU_TYPE_VALUE;
  item.u.menuValue = const_cast<char *>("1");
  QZCharMenuStruct list = {};
  list.menuType = QZ_CHAR_MENU_LIST;
  // The list borrows a local item and a literal, so it must not go to FreeQZCharMenuStruct.
  list.u.menuList = QZCharMenuList{1, &item};
  menu.menuType = 3;
  EXPECT_EQ(QZExpandDDMenu(control(), &list, &menu, status()), 0) << FirstMessage();
  EXPECT_EQ(menu.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_LIST));
  EXPECT_EQ(menu.u.menuList.numItems, 0u);
  // Only the data dictionary menu was sent; the list menu never left the client, and its item does
  // not appear in the answer.
  EXPECT_EQ(TraceOf(118).size(), 1u);
}

// The server-side menu goes out with empty keyword and extern lists here and still brings four
// entries.
TEST_F(ServerCallsV12, MenusAtVersion12) {
  QZCharMenuSSStruct ss = {};
  std::strcpy(ss.menuName, "M12");
  QZCharMenuStruct menu = {};
  ASSERT_EQ(QZExpandSSMenu(control(), &ss, &menu, status()), 0) << FirstMessage();
  EXPECT_EQ(menu.u.menuList.numItems, 4u);
  FreeQZCharMenuStruct(&menu, 0);
  QZCharMenuStruct dd = {};
  dd.menuType = QZ_CHAR_MENU_DATA_DICTIONARY;
  std::strcpy(dd.u.menuDD.server, "s");
  dd.u.menuDD.nameType = 2;
  dd.u.menuDD.valueFormat = 1;
  dd.u.menuDD.structType = 1;
  ASSERT_EQ(QZExpandDDMenu(control(), &dd, &menu, status()), 0) << FirstMessage();
  EXPECT_EQ(menu.u.menuList.numItems, 2u);
  FreeQZCharMenuStruct(&menu, 0);
}

}  // namespace

namespace {

/* The client's menu expansion reaches the server through the real calls. */
TEST_F(ServerCalls, ClientMenuExpansionThroughTheRealCalls) {
  QZCharMenuStruct sql = {};
  sql.menuType = QZ_CHAR_MENU_SQL;
  // The expansion turns this struct into a list menu in place, so the command has to be a heap
  // block that the menu can own, not a literal.
  sql.u.menuSQL.sqlCommand = strdup("select name, id from t");
  // Columns count from 1: the label comes from column 1 and the value from column 2. The third row
  // therefore gives "row3" and "3", its integer turned into text.
  sql.u.menuSQL.labelIndex[0] = 1;
  sql.u.menuSQL.valueIndex = 2;
  ASSERT_EQ(ExpandQZCharMenuStruct(control(), &sql, status()), 0) << FirstMessage();
  ASSERT_EQ(sql.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_LIST));
  ASSERT_EQ(sql.u.menuList.numItems, 3u);
  EXPECT_STREQ(sql.u.menuList.charMenuList[2].menuLabel, "row3");
  EXPECT_STREQ(sql.u.menuList.charMenuList[2].u.menuValue, "3");
  FreeQZCharMenuStruct(&sql, 0);

  QZCharMenuStruct ss = {};
  ss.menuType = QZ_CHAR_MENU_SERVER_SIDE;
  std::strcpy(ss.u.menuSS.menuName, "Remote");
  ASSERT_EQ(ExpandQZCharMenuStruct(control(), &ss, status()), 0) << FirstMessage();
  ASSERT_EQ(ss.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_LIST));
  EXPECT_STREQ(ss.u.menuList.charMenuList[0].menuLabel, "Remote");
  FreeQZCharMenuStruct(&ss, 0);
  // Each expansion costs exactly one request, one SQL call and one server-side menu call.
  EXPECT_EQ(TraceOf(kSql).size(), 1u);
  EXPECT_EQ(TraceOf(108).size(), 1u);
}

}  // namespace

namespace {

/* A recorded session: the settings call logs the protected copy, never the
 * clear password; the calls that are not recorded leave no result record. */
TEST(ServerCallsRecorded, PasswordSettingsAreNeverLoggedClear) {
  // A distinctive text, so that finding it in a log cannot be a coincidence, as it could be with
  // the short login password.
  constexpr const char *kSecret = "Pw-never-logged-42";
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  standin::AdminServing serving;
  standin::ServeAdminCalls(server, serving);
  sessiontest::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string cmdLog = dir.File("cmd.log");
  const std::string resLog = dir.File("res.log");
  setenv("QZAPILOGGING", "1", 1);
  setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
  QZControlStruct control = {};
  std::strcpy(control.server, "127.0.0.1");
  std::strcpy(control.user, "Demo");
  std::strcpy(control.password, "pw");
  QZStatusList status = {};
  int rc = QZInitializationWithLogs(&control, cmdLog.c_str(), resLog.c_str(), 1, &status);
  // Both variables are needed only while the session starts. They are removed before the result is
  // checked, so a failed ASSERT does not leave them set for other tests.
  unsetenv("QZAPILOGGING");
  unsetenv("QZTCPPORT");
  // Warnings are accepted; only a result of error or worse stops the test.
  ASSERT_LT(rc, QZ_RETURN_ERROR);
  QZServerInfoStruct item = {};
  item.operation = 153;
  item.value.dataType = QZ_DATA_TYPE_CHAR;
  item.value.u.charVal = const_cast<char *>(kSecret);
  QZServerInfoList list = {1, &item};
  EXPECT_EQ(QZSetServerInfo(&control, &list, &status), 0);
  char *text = nullptr;
  EXPECT_EQ(XQZGetStructureText(&control, 1, 1, "F", 1, "", &text, &status), 0);
  std::free(text);
  QZCharMenuStruct dd = {};
  dd.menuType = QZ_CHAR_MENU_DATA_DICTIONARY;
  std::strcpy(dd.u.menuDD.server, "s");
  dd.u.menuDD.nameType = 1;
  dd.u.menuDD.valueFormat = 1;
  dd.u.menuDD.structType = 1;
  QZCharMenuStruct menu = {};
  EXPECT_EQ(QZExpandDDMenu(&control, &dd, &menu, &status), 0);
  FreeQZCharMenuStruct(&menu, 0);
  // The session is ended before the logs are read below, so the records of the calls above are
  // complete by then.
  EXPECT_LT(QZTermination(&control, &status), QZ_RETURN_ERROR);
  FreeQZStatusList(&status, 0);
  // serving was declared after server and is therefore destroyed first; stopping the server here
  // ends its use of the records before that.
  server.Stop();
  {
    std::lock_guard<std::mutex> hold(serving.lock);
    // Without this check the logs could lack the password simply because the setting had not been
    // sent.
    EXPECT_EQ(serving.settingsClear[153], kSecret) << "the setting never travelled";
  }
  const std::string commands = sessiontest::ReadFile(cmdLog);
  const std::string results = sessiontest::ReadFile(resLog);
  // The command record of the settings call must exist, otherwise an empty log would pass the
  // search for the password.
  EXPECT_NE(commands.find("\nssi\n"), std::string::npos);
  EXPECT_EQ(commands.find(kSecret), std::string::npos);
  EXPECT_EQ(results.find(kSecret), std::string::npos);
  EXPECT_EQ(results.find("XQZGetStructureText"), std::string::npos);
  EXPECT_EQ(results.find("QZExpandDDMenu"), std::string::npos);
  /* One result record of the settings call, none under its name later. */
  const size_t first = results.find("QZSetServerInfo results");
  // This has to stop the test: with npos, first + 1 would wrap to 0 and the next search would
  // start at the beginning of the log.
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(results.find("QZSetServerInfo results", first + 1), std::string::npos);
}

}  // namespace
