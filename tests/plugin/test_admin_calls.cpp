/*
 * User, group, role, application-state, export and import, SQL and process
 * calls against the fake host: slot sequences, cache-change refusals, the
 * export reply's header and the import text's code set.
 */
#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plugin/plugin_fixture.h"

namespace {

std::string Header(uint32_t flag, uint32_t length) {
  uint32_t words[2] = {htonl(flag), htonl(length)};
  return std::string(reinterpret_cast<const char *>(words), sizeof words);
}

TEST_F(PluginTest, EachAdministrationCallRunsItsSlotsInOrder) {
  RunSequences({
      {"QZIGetListGroup",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZGroupInfoList groups = {};
         int rc = QZIGetListGroup(c, "Demo", nullptr, &groups, s);
         FreeQZGroupInfoList(&groups, QZ_FALSE);
         return rc;
       },
       {"322(1,33)", "367", "323(1)"}, 367, true},
      {"QZIGetListUser",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZUserInfoList users = {};
         int rc = QZIGetListUser(c, 1, 0, &users, s);
         FreeQZUserInfoList(&users, QZ_FALSE);
         return rc;
       },
       {"322(1,46)", "368", "323(1)"}, 368, true},
      {"QZIVerifyUser", [](QZIControlStruct *c, QZStatusList *s) { return QZIVerifyUser(c, nullptr, nullptr, nullptr, s); },
       {"322(1,32)", "369", "323(1)"}, 369, true},
      {"QZIGetListRole",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZRoleInfoList roles = {};
         int rc = QZIGetListRole(c, "App", "Demo", nullptr, &roles, s);
         FreeQZRoleInfoList(&roles, QZ_FALSE);
         return rc;
       },
       {"322(1,126)", "446", "323(1)"}, 446, true},
      {"QZIGetListApplicationState",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZNameList names = {};
         int rc = QZIGetListApplicationState(c, &names, s);
         FreeQZNameList(&names, QZ_FALSE);
         return rc;
       },
       {"322(1,127)", "447", "323(1)"}, 447, true},
      {"QZIGetApplicationState",
       [](QZIControlStruct *c, QZStatusList *s) {
         char state[QZ_MAX_NAME_SIZE + 1];
         return QZIGetApplicationState(c, "App", state, s);
       },
       {"322(1,128)", "448", "323(1)"}, 448, true},
      {"QZIGetApplicationMessages",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZEntryIdList ids = {};
         int rc = QZIGetApplicationMessages(c, "App", &ids, s);
         FreeQZEntryIdList(&ids, QZ_FALSE);
         return rc;
       },
       {"322(1,132)", "450", "323(1)"}, 450, true},
      {"QZIExport",
       [](QZIControlStruct *c, QZStatusList *s) {
         char *text = nullptr;
         int rc = QZIExport(c, nullptr, nullptr, 0, nullptr, &text, s);
         std::free(text);
         return rc;
       },
       {"322(1,34)", "370", "323(1)"}, 370, true},
      {"QZIImport", [](QZIControlStruct *c, QZStatusList *s) { return QZIImport(c, nullptr, "text", 0, s); },
       {"482(35)", "322(1,35)", "371", "323(1)"}, 371, true},
      {"QZIGetListSQL",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZValueListList rows = {};
         int rc = QZIGetListSQL(c, "select 1", 10, &rows, nullptr, s);
         FreeQZValueListList(&rows, QZ_FALSE);
         return rc;
       },
       {"322(1,59)", "382", "323(1)"}, 382, true},
      {"QZIExecuteProcess",
       [](QZIControlStruct *c, QZStatusList *s) { return QZIExecuteProcess(c, "true", nullptr, nullptr, s); },
       {"322(1,61)", "383", "323(1)"}, 383, true},
  });
}

/* The calls that take their text from a file, or write it to one, run the
 * slots of the call they share. */
TEST_F(PluginTest, FileCallsRunTheSlotsOfTheirCalls) {
  host_->buffer = Header(0, 5) + "hello";
  host_->bufferSet = true;
  RunSequences({
      {"QZIExportToFile",
       [](QZIControlStruct *c, QZStatusList *s) {
         FILE *file = tmpfile();
         int rc = QZIExportToFile(c, nullptr, nullptr, 0, nullptr, file, s);
         fclose(file);
         return rc;
       },
       {"322(1,34)", "370", "323(1)"}, 370, true},
      {"QZIImport",
       [](QZIControlStruct *c, QZStatusList *s) {
         FILE *file = tmpfile();
         fputs("begin\n", file);
         int rc = QZIImportFromFile(c, nullptr, file, 0, s);
         fclose(file);
         return rc;
       },
       {"482(35)", "322(1,35)", "371", "323(1)"}, 371, true},
  });
  host_->log.clear();
  EXPECT_EQ(QZISetApplicationState(&control_, "App", "Test", Fresh()), 0);
  EXPECT_EQ(host_->Calls(), (Log{"482(129)", "322(1,129)", "449", "323(1)"}));
  EXPECT_EQ(control_.cacheId, 4242);
}

TEST_F(PluginTest, ACacheChangeRefusedByTheHostCallsNothingElse) {
  host_->cachePermission = 0;
  EXPECT_EQ(QZISetApplicationState(&control_, "App", "Test", Fresh()), 2);
  EXPECT_EQ(Status(), (Log{"2:9905:QZISetApplicationState - Cache Changing call from a Non-Admin thread"}));
  EXPECT_EQ(host_->Calls(), (Log{"482(129)"}));
  FreeQZStatusList(&status_, QZ_FALSE);
  host_->log.clear();
  EXPECT_EQ(QZIImport(&control_, nullptr, "text", 0, Fresh()), 2);
  EXPECT_EQ(Status(), (Log{"2:9905:QZIImport - Cache Changing call from a Non-Admin thread"}));
  EXPECT_EQ(host_->Calls(), (Log{"482(35)"}));
  EXPECT_EQ(control_.cacheId, 0);
}

TEST_F(PluginTest, SetApplicationStateTakesTheHostsAnswerEitherWay) {
  host_->replyStatus = {{2, 302}};
  host_->results[449] = 0;
  EXPECT_EQ(QZISetApplicationState(&control_, "App", "Test", Fresh()), 2);
  EXPECT_EQ(Status(), (Log{"2:302:from the host"}));
  EXPECT_EQ(control_.cacheId, 4242);
  EXPECT_EQ(host_->Calls(), (Log{"482(129)", "322(1,129)", "449", "323(1)"}));
}

TEST_F(PluginTest, ListsAndFlagsReachTheCaller) {
  QZGroupInfoList groups = {};
  EXPECT_EQ(QZIGetListGroup(&control_, "Demo", nullptr, &groups, Fresh()), 0);
  ASSERT_EQ(groups.numItems, 1u);
  EXPECT_STREQ(groups.groupInfoList[0].groupName.accessNameList[0], "Admin");
  EXPECT_EQ(host_->seen, (Log{"groups of Demo"}));
  FreeQZGroupInfoList(&groups, QZ_FALSE);

  QZUserInfoList users = {};
  EXPECT_EQ(QZIGetListUser(&control_, 3, 0, &users, Fresh()), 2);
  EXPECT_EQ(Status(), (Log{"2:235:"}));
  EXPECT_EQ(QZIGetListUser(&control_, 2, 0, &users, Fresh()), 0);
  ASSERT_EQ(users.numItems, 1u);
  EXPECT_STREQ(users.userInfoList[0].emailAddr, "demo@example.invalid");
  FreeQZUserInfoList(&users, QZ_FALSE);

  QZBoolean admin = 9, sub = 9, custom = 9;
  EXPECT_EQ(QZIVerifyUser(&control_, &admin, &sub, &custom, Fresh()), 0);
  EXPECT_EQ(admin, 1);
  EXPECT_EQ(sub, 0);
  EXPECT_EQ(custom, 1);

  char state[QZ_MAX_NAME_SIZE + 1] = "";
  EXPECT_EQ(QZIGetApplicationState(&control_, "App", state, Fresh()), 0);
  EXPECT_STREQ(state, "Maintenance");

  QZValueListList rows = {};
  QZULong32 matches = 0;
  EXPECT_EQ(QZIGetListSQL(&control_, "select 1", 10, &rows, &matches, Fresh()), 0);
  ASSERT_EQ(rows.numItems, 1u);
  EXPECT_STREQ(rows.valueListList[0].valueList[0].u.charVal, "row 1");
  EXPECT_EQ(matches, 1u);
  FreeQZValueListList(&rows, QZ_FALSE);
  EXPECT_EQ(QZIGetListSQL(&control_, "", 10, &rows, &matches, Fresh()), 2);
  EXPECT_EQ(Status(), (Log{"2:261:"}));

  int returned = 0;
  char *output = nullptr;
  EXPECT_EQ(QZIExecuteProcess(&control_, "true", &returned, &output, Fresh()), 0);
  EXPECT_EQ(returned, 3);
  EXPECT_STREQ(output, "done");
  std::free(output);
}

TEST_F(PluginTest, ExportHeadersAreCheckedAgainstTheReply) {
  struct Case {
    std::string buffer;
    int rc;
    const char *text; /* null: no text handed out */
    const char *appended;
  } cases[] = {
      {Header(0, 0), 0, "", nullptr},
      {std::string(7, 'x'), 2, nullptr, "QZIExport -- output buffer header"},
      {Header(0, 4) + "text", 0, "text", nullptr},
      {Header(0, 5) + "text", 2, nullptr, "QZIExport -- output buffer header"},
      {Header(0, 0x7FFFFFFFu) + "text", 2, nullptr, "QZIExport -- output buffer header"},
      {Header(1, 4) + "text", 0, nullptr, nullptr},  // compressed: no text, no message
  };
  for (const Case &c : cases) {
    FreeQZStatusList(&status_, QZ_FALSE);
    host_->buffer = c.buffer;
    host_->bufferSet = true;
    char *text = nullptr;
    EXPECT_EQ(QZIExport(&control_, nullptr, nullptr, 0, nullptr, &text, Fresh()), c.rc) << c.buffer.size();
    if (c.text == nullptr) {
      EXPECT_EQ(text, nullptr);
    } else {
      ASSERT_NE(text, nullptr);
      EXPECT_STREQ(text, c.text);
    }
    if (c.appended != nullptr) {
      EXPECT_EQ(Status(), (Log{std::string("2:9905:") + c.appended}));
    }
    std::free(text);
  }
}

TEST_F(PluginTest, ExportWithAnErrorGivesNoTextAndExportToFileWritesIt) {
  host_->buffer = Header(0, 4) + "text";
  host_->bufferSet = true;
  host_->replyStatus = {{2, 302}};
  char *text = nullptr;
  EXPECT_EQ(QZIExport(&control_, nullptr, nullptr, 0, nullptr, &text, Fresh()), 2);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(Status(), (Log{"2:302:from the host"}));

  host_->replyStatus.clear();
  FILE *file = tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(QZIExportToFile(&control_, nullptr, nullptr, 0, nullptr, file, Fresh()), 0);
  EXPECT_EQ(ftell(file), 4);
  host_->buffer = Header(0, 0);
  EXPECT_EQ(QZIExportToFile(&control_, nullptr, nullptr, 0, nullptr, file, Fresh()), 2);
  EXPECT_EQ(Status(), (Log{"2:301:"}));
  fclose(file);
}

TEST_F(PluginTest, ImportConvertsTheTextIntoTheHostsCodeSet) {
  const char *latin = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>caf\xE9</a>";
  EXPECT_EQ(QZIImport(&control_, nullptr, latin, 0, Fresh()), 0);
  ASSERT_EQ(host_->seen.size(), 1u);
  const std::string &sent = host_->seen[0];
  EXPECT_NE(sent.find("caf\xC3\xA9"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("ISO-8859-1"), std::string::npos) << sent;
  EXPECT_EQ(sent.back(), '\0');  // the terminator counts in the length

  host_->seen.clear();
  const char *plain = "# comment\n\nbegin form\n";
  EXPECT_EQ(QZIImport(&control_, nullptr, plain, 0, Fresh()), 0);
  EXPECT_EQ(host_->seen, (Log{std::string(plain, std::strlen(plain) + 1)}));

  EXPECT_EQ(QZIImport(&control_, nullptr, "", 0, Fresh()), 2);
  EXPECT_EQ(Status(), (Log{"2:156:"}));
}

TEST_F(PluginTest, ImportFromAnEmptyFileIsRefusedAndLeavesItOpen) {
  FILE *file = tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(QZIImportFromFile(&control_, nullptr, file, 0, Fresh()), 2);
  EXPECT_EQ(Status(), (Log{"2:295:"}));
  EXPECT_TRUE(host_->log.empty());
  EXPECT_GE(fputs("begin\n", file), 0);  // still open
  EXPECT_EQ(QZIImportFromFile(&control_, nullptr, file, 0, Fresh()), 0);
  EXPECT_EQ(host_->seen, (Log{std::string("begin\n", 7)}));
  fclose(file);
}

}  // namespace
