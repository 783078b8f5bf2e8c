/*
 * Per-call command-log writers: the table against the calls it must cover,
 * the worked get-entry record, the argument layouts that the edge cases
 * name, and the placeholders that keep passwords, keys and files out.
 */
#include <cstring>
#include <set>
#include <string>

#include "call_log_test_support.h"
#include "session/cmdlog_calls.h"

using qz::session::CmdLogArgumentMismatches;
using qz::session::CmdLogCallRows;
using qz::session::SetCallLogHooks;
using qz::session::WriteCallHeader;

namespace {

using qztest::CallLogTest;
using CmdLogCalls = CallLogTest;

TEST(CmdLogCallTable, CoversEveryCallOnce) {
  size_t count = 0;
  const CmdLogCallRow *rows = CmdLogCallRows(&count);
  /* 81 writers of entry and definition calls and 57 of the other calls;
   * three of them (the process call of active links and the two
   * result-only decoders) are written by hand. */
  EXPECT_EQ(count + 3, 81u + 57u);
  std::set<std::string> writers, words;
  for (size_t i = 0; i < count; ++i) {
    EXPECT_TRUE(writers.insert(rows[i].writer).second) << rows[i].writer;
    EXPECT_TRUE(words.insert(rows[i].word).second) << rows[i].word;
  }
}

/* Calls a writer with a null or zero for every parameter. */
template <typename... A>
void CallWithZeros(void (*writer)(A...)) {
  writer(A{}...);
}

/* Every writer with missing arguments: each row's items fit its arguments. */
TEST_F(CmdLogCalls, EveryWriterRunsOnMissingArguments) {
  unsigned before = CmdLogArgumentMismatches();
#define CMDLOG_CALL(writer, callName, word, header, items, params, args) CallWithZeros(&writer);
#include "session/cmdlog_calls.def"
#undef CMDLOG_CALL
  EXPECT_EQ(CmdLogArgumentMismatches(), before);
  EXPECT_FALSE(Command().empty());
}

TEST_F(CmdLogCalls, GetEntryRecord) {
  QZEntryIdType id = "000000000000012";
  QZEntryIdList entry{1, &id};
  QZInternalId ids[] = {1, 8};
  QZInternalIdList fields{2, ids};
  LogGetEntry("Task", &entry, &fields);
  EXPECT_EQ(Command(), qztest::Golden("cmdlog_get_entry.txt"));
  LogGetEntry("Task", &entry, nullptr);
  std::string text = Command();
  EXPECT_EQ(text.substr(text.size() - 2), "0\n");
  EXPECT_EQ(CmdLogArgumentMismatches(), 0u);
}

TEST_F(CmdLogCalls, SetSchemaWithOnlyHelpText) {
  LogSetSchema("Task", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
               nullptr, "Help\nfor Task", nullptr, nullptr, nullptr);
  EXPECT_EQ(Command(), qztest::Golden("cmdlog_set_schema_help.txt"));
}

TEST_F(CmdLogCalls, SchemaAndFieldLayouts) {
  QZCompoundSchema regular{};
  regular.schemaType = QZ_SCHEMA_REGULAR;
  LogCreateSchema("Task", &regular, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "",
                  "", "me", "", nullptr);
  EXPECT_EQ(Command(), "#\n# QZCreateSchema\n#\ncs\nTask\n1\n0\n0\n0\n0\n0\nF\nF\n\n\nme\n\n0\n");

  LogGetListSchema(5, 1024 + 4, "Dialog", nullptr, nullptr);
  EXPECT_EQ(Command(), "#\n# QZGetListSchema\n#\ngls\n5\n4\nT\nDialog\n0\n0\n");
  LogGetListSchema(5, 1, "Ignored", nullptr, nullptr);
  EXPECT_EQ(Command(), "#\n# QZGetListSchema\n#\ngls\n5\n1\nF\n0\n0\n");

  QZValueStruct two{};
  two.dataType = QZ_DATA_TYPE_INTEGER;
  two.u.intVal = 42;
  LogSetField("Task", 536870913, nullptr, nullptr, nullptr, nullptr, nullptr, &two, nullptr, nullptr,
              nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Command(), "#\n# QZSetField\n#\nssf\nTask\n536870913\n2\nF\nF\nF\nF\nF\nT\n42\nF\nF\nF\nF\nF\nF\n");

  QZValueStruct null{};
  QZInternalId id = 536870914;
  LogCreateField("Task", &id, 0, "Name", nullptr, 4, 1, 1, 0, &null, nullptr, nullptr, nullptr, "", "me", "");
  EXPECT_EQ(Command(),
            "#\n# QZCreateField\n#\ncsf\nTask\n536870914\nF\nName\n4\n1\n1\n0\nF\n0\nF\n0\n0\n\nme\n\n\n");

  LogGetListField("Task", 1, 77);
  EXPECT_EQ(Command(), "#\n# QZGetListField\n#\nglsf\nTask\n1\n77\n");

  LogGetListEntryWithMultiSchemaFields(nullptr, nullptr, nullptr, 0, 10, 0, nullptr);
  EXPECT_EQ(Command(), "#\n# QZGetListEntryWithMultiSchemaFields\n#\nglewmsf\n\n0\n0\n10\nF\nF\n");
}

TEST_F(CmdLogCalls, AdministrationLayouts) {
  LogGetListGroup(nullptr, "pw");
  EXPECT_EQ(Command(), "#\n# QZGetListGroup\n#\nglg\nF\n");
  LogGetListGroup("Demo", "Planted-Secret-42");
  EXPECT_EQ(Command(), "#\n# QZGetListGroup\n#\nglg\nT\nDemo\n<password here>\n");

  QZStructItemStruct items[2] = {};
  items[0].type = 5;
  strcpy(items[0].name, "Filter A");
  items[1].type = 3;
  strcpy(items[1].name, "Form B");
  QZStructItemList list{2, items};
  QZWorkflowLockStruct lock{2, "Planted-Secret-42"};
  LogExport(&list, "Default", 1, &lock, stdout);
  EXPECT_EQ(Command(), qztest::Golden("cmdlog_export.txt"));
  items[1].type = 1;
  LogExport(&list, "Default", 1, nullptr, nullptr);
  EXPECT_EQ(Command(), "#\n# QZExport\n#\nexp\n1\n2\n5\nFilter A\n1\nForm B\n0\n****** FILE NAME ******\n");

  QZSignalStruct signals[2] = {{1, const_cast<char *>("arg")}, {2147483647, const_cast<char *>("x")}};
  QZSignalList signalList{2, signals};
  LogSignal(&signalList);
  EXPECT_EQ(Command(), "#\n# QZSignal\n#\nsig\n2\n1\narg\n\n\n");

  LogExecuteProcessForActiveLink("xTavrinDeleteAlert", 9999, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Command(), "");
  LogExecuteProcessForActiveLink("AL", 1, 3, 8, 9, nullptr, nullptr, nullptr, stdout);
  EXPECT_EQ(Command(), "#\n# QZExecuteProcessForActiveLink\n#\nepal\nAL\n1\n3\n8\n9\n0\n0\nF\nT\n");

  LogGetCurrencyRatio("set text", "USD", "EUR");
  EXPECT_EQ(Command(), "#\n# QZGetCurrencyRatio\n#\ngcr\nset text\nUSD\nEUR\n");

  QZAssignStruct none{};
  LogEncodeQZAssignStruct(&none);
  EXPECT_EQ(Command(), "#\n# QZEncodeQZAssignStruct\n#\necasn\n0\n");

  LogDecodeDiary();
  LogGetServerCharSet();
  EXPECT_EQ(Command(), "#\n# QZGetServerCharSet\n#\ngscs\n\n");
}

TEST_F(CmdLogCalls, HeadersOfAllKindsAndLongForm) {
  CallLogSink *sink = &command_;
  WriteCallHeader(sink, "QZGetListUser", "glu", CallHeaderKind::Number, nullptr, 3);
  WriteCallHeader(sink, "QZGetSchema", "gs", CallHeaderKind::Text, nullptr, 0, "srv", "Demo", 2020);
  WriteCallHeader(sink, "QZGetSchema", "gs", CallHeaderKind::Text, "Task", 0, "srv", nullptr, 0);
  EXPECT_EQ(Command(),
            "#\n# QZGetListUser\n#\nglu\n3\n"
            "#\n# QZGetSchema\n# Server: \"srv\"\n# Username: \"Demo\"\n# Port: \"2020\"\n#\ngs\n"
            "#\n# QZGetSchema\n# Server: \"srv\"\n# Username: \"\"\n# Port: \"0\"\n#\ngs\nTask\n");
}

/* A recorder's hooks: command lines into the result log (log flag 0x10),
 * long headers, and the result-only calls reported. */
std::string gResultOnly;
CallLogSink *gShared = nullptr;

TEST_F(CmdLogCalls, RecorderHooksRouteHeadersAndLines) {
  gShared = &result_;
  gResultOnly.clear();
  CallLogHooks hooks{};
  hooks.sink = [](CallLogChannel) { return gShared; };
  hooks.header = [](const char *callName, const char *word, CallHeaderKind kind, const char *text,
                    QZULong32 number) {
    WriteCallHeader(gShared, callName, word, kind, text, number, "srv", "Demo", 0);
  };
  hooks.resultOnly = [](const char *callName) { gResultOnly = callName; };
  SetCallLogHooks(&hooks);
  LogDeleteSchema("Task", 2);
  LogDecodeStatusHistory();
  SetCallLogHooks(nullptr);
  EXPECT_EQ(Command(), "");
  EXPECT_EQ(Result(),
            "#\n# QZDeleteSchema\n# Server: \"srv\"\n# Username: \"Demo\"\n# Port: \"0\"\n#\nds\nTask\n2\n");
  EXPECT_EQ(gResultOnly, "QZDecodeStatusHistory");
  LogDeleteSchema("Task", 2);
  EXPECT_EQ(Command(), "#\n# QZDeleteSchema\n#\nds\nTask\n2\n");
}

}  // namespace
