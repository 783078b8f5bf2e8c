// Entry reads end to end against the stand-in: the search in compressed
// blocks and the opening of one block, the session's last count after a
// search, the qualification-text loader's local paths, and the command-log
// records of the searches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "api_session.h"
#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "session/session_test_util.h"
#include "standin_lists.h"
#include "standin_reads.h"
#include "standin_store.h"

namespace {

constexpr const char *kForm = "Read Form";

class Reads : public standintest::ApiSession {
 protected:
  void Serve() {
    standin::ServeEntryCalls(server(), store_);
    standin::ServeListCalls(server(), store_, lists_);
    standin::ServeBlockCalls(server(), store_, serving_);
  }
  void SetUp() override {
    StartAndOpen(14);
    Serve();
  }
  /* `n` entries: field 8 "entry <i>", field 7 the integer i. */
  void Fill(int n) {
    // Counting starts at 0, so Fill(5) makes "entry 0" to "entry 4". `desc` has to live until
    // QZCreateEntry returns, since charVal points into it. The new id is dropped, as the tests
    // find entries by searching. ASSERT_EQ compiles only in a function that returns void, hence no
    // return value.
    for (int i = 0; i < n; ++i) {
      QZFieldValueStruct values[2] = {};
      std::string desc = "entry " + std::to_string(i);
      values[0].fieldId = 8;
      values[0].value.dataType = QZ_DATA_TYPE_CHAR;
      values[0].value.u.charVal = const_cast<char *>(desc.c_str());
      values[1].fieldId = 7;
      values[1].value.dataType = QZ_DATA_TYPE_INTEGER;
      values[1].value.u.intVal = i;
      QZFieldValueList list = {2, values};
      QZEntryIdType id = {};
      ASSERT_EQ(QZCreateEntry(control(), kForm, &list, id, status()), 0);
      ClearStatus();
    }
  }
  // Reads the count back through the public session variable and clears the status list, so it can
  // stand between two checks without leaving messages behind. The cast lets the result be compared
  // with unsigned counts.
  QZULong32 LastCount() {
    QZValueStruct v = {};
    EXPECT_EQ(QZGetSessionVariable(control(), QZ_SESS_LAST_COUNT, &v, status()), 0);
    ClearStatus();
    return static_cast<QZULong32>(v.u.intVal);
  }

  // These outlive each call of a test: the handlers registered in Serve read them when a request
  // comes, which is how setting errorInReply later takes effect.
  standin::EntryStore store_;
  standin::ListServing lists_;
  standin::ReadServing serving_;
};

// With two entries to a block, five entries make three blocks of 2, 2 and 1.
TEST_F(Reads, BlocksOpenOneAtATime) {
  Fill(5);
  QZEntryBlockList blocks = {};
  QZULong32 rows = 0, matches = 0;
  ASSERT_EQ(QZGetListEntryBlocks(control(), kForm, nullptr, nullptr, nullptr, 2, 0, 0, 0, &blocks,
                                 &rows, &matches, status()),
            0);
  ASSERT_EQ(blocks.numItems, 3u);
  EXPECT_EQ(rows, 5u);
  EXPECT_EQ(matches, 105u);
  EXPECT_EQ(serving_.masks.back(), 1u);
  EXPECT_EQ(LastCount(), 105u);

  std::vector<std::string> seen;
  for (QZULong32 b = 0; b < blocks.numItems; ++b) {
    QZEntryListFieldValueList entries = {};
    ASSERT_EQ(QZGetEntryBlock(&blocks, b, &entries, status()), 0);
    EXPECT_EQ(entries.numItems, b < 2 ? 2u : 1u);
    for (QZULong32 i = 0; i < entries.numItems; ++i) {
      // The text is copied into `seen` before the block's entries are freed. Only field 8 is read
      // as text; field 7 holds an integer in the same value record.
      const QZFieldValueList *values = entries.entryListFieldValueList[i].entryValues;
      ASSERT_NE(values, nullptr);
      for (QZULong32 k = 0; k < values->numItems; ++k) {
        if (values->fieldValueList[k].fieldId == 8) seen.push_back(values->fieldValueList[k].value.u.charVal);
      }
    }
    FreeQZEntryListFieldValueList(&entries, 0);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"entry 0", "entry 1", "entry 2", "entry 3", "entry 4"}));

  QZEntryListFieldValueList entries = {};
  // Block numbers start at 0, so with three blocks 3 is the first one past the end. The appended
  // text names the argument at fault.
  EXPECT_EQ(QZGetEntryBlock(&blocks, 3, &entries, status()), 2);
  EXPECT_EQ(FirstMessage(), 441);
  EXPECT_STREQ(status()->statusList[0].appendedText, "entryBlockList");
  ClearStatus();
  FreeQZEntryBlockList(&blocks, 0);

  /* Without the number of matches: mask 0, the last count is the rows. */
  ASSERT_EQ(QZGetListEntryBlocks(control(), kForm, nullptr, nullptr, nullptr, 0, 0, 0, 0, &blocks,
                                 nullptr, nullptr, status()),
            0);
  // A block size of 0 puts all five rows in a single block.
  EXPECT_EQ(blocks.numItems, 1u);
  EXPECT_EQ(serving_.masks.back(), 0u);
  EXPECT_EQ(LastCount(), 5u);
  FreeQZEntryBlockList(&blocks, 0);
}

// Nothing is searched here: each call is refused for its arguments or for the bytes it is given.
// The null session in the first call would be an error too, so message 105 shows that the output
// is checked first.
TEST_F(Reads, BlockArgumentsThatCannotBeOpened) {
  /* A missing output is refused before any session is looked up. */
  QZEntryBlockList blocks = {};
  EXPECT_EQ(QZGetListEntryBlocks(nullptr, kForm, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr,
                                 nullptr, nullptr, status()),
            2);
  EXPECT_EQ(FirstMessage(), 105);
  ClearStatus();

  QZEntryListFieldValueList entries = {};
  EXPECT_EQ(QZGetEntryBlock(nullptr, 0, &entries, status()), 2);
  EXPECT_EQ(FirstMessage(), 442);
  ClearStatus();
  // An empty list has no block 0, so this is the out-of-range message 441, while a null list above
  // gives 442.
  EXPECT_EQ(QZGetEntryBlock(&blocks, 0, &entries, status()), 2);
  EXPECT_EQ(FirstMessage(), 441);
  ClearStatus();
  unsigned char junk[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  QZEntryBlockStruct one = {sizeof junk, junk};
  blocks = {1, &one};
  // The same junk block is used twice. With a null output the call stops at 105; with an output it
  // gets as far as opening the block and fails with 160. The output check therefore comes before
  // the block is opened.
  EXPECT_EQ(QZGetEntryBlock(&blocks, 0, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  ClearStatus();
  EXPECT_EQ(QZGetEntryBlock(&blocks, 0, &entries, status()), 2);
  EXPECT_EQ(FirstMessage(), 160);
  EXPECT_EQ(entries.numItems, 0u);
  ClearStatus();
}

TEST_F(Reads, SearchesSetTheLastCount) {
  Fill(3);
  QZEntryListList shortList = {};
  QZULong32 matches = 0;
  ASSERT_EQ(QZGetListEntry(control(), kForm, nullptr, nullptr, nullptr, 0, 0, 0, &shortList, &matches,
                           status()),
            0);
  EXPECT_EQ(LastCount(), 3u);
  FreeQZEntryListList(&shortList, 0);

  /* An error in the reply leaves the last count as it was. */
  QZValueStruct set = {};
  set.dataType = QZ_DATA_TYPE_INTEGER;
  // No search over three entries gives 77, so finding it again after the failed search proves that
  // the count was not written.
  set.u.intVal = 77;
  ASSERT_EQ(QZSetSessionVariable(control(), QZ_SESS_LAST_COUNT, &set, status()), 0);
  lists_.errorInReply = 1;
  QZEntryListFieldValueList withFields = {};
  EXPECT_EQ(QZGetListEntryWithFields(control(), kForm, nullptr, nullptr, nullptr, 0, 0, 0, &withFields,
                                     nullptr, status()),
            2);
  ClearStatus();
  FreeQZEntryListFieldValueList(&withFields, 0);
  EXPECT_EQ(LastCount(), 77u);

  // The error setting stays on until it is reset, so it has to be cleared before the next search
  // can succeed.
  lists_.errorInReply = 0;
  ASSERT_EQ(QZGetListEntryWithFields(control(), kForm, nullptr, nullptr, nullptr, 0, 0, 0, &withFields,
                                     nullptr, status()),
            0);
  EXPECT_EQ(withFields.numItems, 3u);
  EXPECT_EQ(LastCount(), 3u);
  FreeQZEntryListFieldValueList(&withFields, 0);

  ASSERT_EQ(QZGetOneEntryWithFields(control(), kForm, nullptr, nullptr, nullptr, 0, &withFields, &matches,
                                    status()),
            0);
  EXPECT_EQ(matches, 3u);
  EXPECT_EQ(LastCount(), 3u);
  FreeQZEntryListFieldValueList(&withFields, 0);
}

TEST_F(Reads, QualifierTextLocalPaths) {
  QZQualifierStruct q = {};
  q.operation = 4; /* cleared by the call */
  // Text of only spaces and tabs counts as no qualification: the call succeeds with an empty
  // record and no message, just as it does for null text.
  EXPECT_EQ(QZLoadQZQualifierStruct(control(), kForm, nullptr, " \t  ", &q, status()), 0);
  EXPECT_EQ(q.operation, 0u);
  EXPECT_EQ(status()->numItems, 0u);
  EXPECT_EQ(QZLoadQZQualifierStruct(control(), kForm, nullptr, nullptr, &q, status()), 0);

  // From here on the text is never blank, so the call cannot take the early way out above, and
  // each refusal comes from the one argument changed: no output gives 213, an empty form name 102,
  // and no status list the return code 4.
  EXPECT_EQ(QZLoadQZQualifierStruct(control(), kForm, nullptr, "'8' = \"x\"", nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 213);
  ClearStatus();
  EXPECT_EQ(QZLoadQZQualifierStruct(control(), "", nullptr, "'8' = \"x\"", &q, status()), 2);
  EXPECT_EQ(FirstMessage(), 102);
  ClearStatus();
  EXPECT_EQ(QZLoadQZQualifierStruct(control(), kForm, nullptr, "'8' = 1", &q, nullptr), 4);
}

/* The searches write their command-log records. */
TEST(ReadsRecorded, SearchesAreRecorded) {
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  standin::EntryStore store;
  standin::ListServing lists;
  standin::ReadServing reads;
  standin::ServeEntryCalls(server, store);
  standin::ServeListCalls(server, store, lists);
  standin::ServeBlockCalls(server, store, reads);
  standin::ServeMultipleCalls(server, reads);
  standin::ServeServiceCalls(server, reads);
  standin::ServeBlobCalls(server, reads);
  // The call for several entries needs a scripted reply: one entry that exists, with one text
  // value for field 8.
  standin::MultipleChunk chunk;
  chunk.exists = {true};
  chunk.fieldPerEntry = 1;
  chunk.lists = {{standin::ScriptValue{8, 4, "a"}}};
  reads.multiple = {chunk};
  reads.blob = "blob";
  sessiontest::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  std::string cmdLog = dir.File("cmd.log");
  std::string resLog = dir.File("res.log");
  setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
  setenv("QZAPILOGGING", "1", 1);
  QZControlStruct control = {};
  std::strcpy(control.server, "127.0.0.1");
  std::strcpy(control.user, "Demo");
  std::strcpy(control.password, "pw");
  QZStatusList status = {};
  ASSERT_LT(QZInitializationWithLogs(&control, cmdLog.c_str(), resLog.c_str(), 1, &status), 2);
  // The variables are set only around the initialization and taken away at once, so they do not
  // reach other tests of this process. The calls below are still recorded, since the session took
  // the setting when it opened.
  unsetenv("QZTCPPORT");
  unsetenv("QZAPILOGGING");
  FreeQZStatusList(&status, 0);

  // The store is empty, so the searches find nothing; what counts is that each one leaves its
  // record.
  QZEntryListList shortList = {};
  EXPECT_EQ(QZGetListEntry(&control, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &shortList, nullptr, &status), 0);
  FreeQZEntryListList(&shortList, 0);
  QZEntryListFieldValueList withFields = {};
  EXPECT_EQ(QZGetListEntryWithFields(&control, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &withFields,
                                     nullptr, &status),
            0);
  FreeQZEntryListFieldValueList(&withFields, 0);
  EXPECT_EQ(QZGetOneEntryWithFields(&control, kForm, nullptr, nullptr, nullptr, 0, &withFields, nullptr,
                                    &status),
            0);
  FreeQZEntryListFieldValueList(&withFields, 0);
  QZEntryBlockList blocks = {};
  EXPECT_EQ(QZGetListEntryBlocks(&control, kForm, nullptr, nullptr, nullptr, 0, 0, 0, 0, &blocks, nullptr,
                                 nullptr, &status),
            0);
  FreeQZEntryBlockList(&blocks, 0);
  QZStatisticsResultList results = {};
  // The return code is left unchecked, as only the "stat" record matters here. The status list is
  // freed afterwards in case the call put messages in it.
  QZGetEntryStatistics(&control, kForm, nullptr, nullptr, 1, nullptr, &results, &status);
  FreeQZStatisticsResultList(&results, 0);
  FreeQZStatusList(&status, 0);
  // One id of one part, wrapped once for the calls that take a single entry and twice for the call
  // that takes a list of entries.
  QZEntryIdType part = "1";
  QZEntryIdList id = {1, &part};
  QZEntryIdListList ids = {1, &id};
  QZBooleanList exists = {};
  QZFieldValueListList values = {};
  EXPECT_EQ(QZGetMultipleEntries(&control, kForm, &ids, nullptr, &exists, &values, &status), 0);
  FreeQZBooleanList(&exists, 0);
  FreeQZFieldValueListList(&values, 0);
  EXPECT_EQ(QZServiceEntry(&control, kForm, &id, nullptr, nullptr, nullptr, &status), 0);
  QZLocStruct loc = {};
  loc.locType = QZ_LOC_BUFFER;
  EXPECT_EQ(QZGetEntryBLOB(&control, kForm, &id, 9, &loc, &status), 0);
  // The buffer was allocated by the call and belongs to the caller, who frees it with free().
  std::free(loc.u.buf.buffer);
  FreeQZStatusList(&status, 0);
  QZTermination(&control, &status);
  FreeQZStatusList(&status, 0);
  server.Stop();

  std::string commands = sessiontest::ReadFile(cmdLog);
  // The newline on both sides makes each word match a whole line. Without it "gle" would also be
  // found inside "glewf" and "gleb", and a missing record would go unseen.
  for (const char *word : {"\ngle\n", "\nglewf\n", "\ngoewf\n", "\ngleb\n", "\nstat\n", "\ngme\n", "\nsve\n",
                           "\ngeb\n"}) {
    EXPECT_NE(commands.find(word), std::string::npos) << word;
  }
}

}  // namespace
