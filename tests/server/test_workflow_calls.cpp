/*
 * Filters, escalations and active links end to end: every object created,
 * read (alone, several at once, by name list), changed and deleted through
 * the API against the stand-in, at version 14 and through version 12; the
 * client-side checks at their boundaries (nothing is sent when they fail);
 * what set requests carry for absent arguments; and the report files of
 * active links (rewritten text sent, warning 450, caller's text restored).
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "api_session.h"
#include "session/session_test_util.h"
#include "qzapi.h"
#include "qzapi_calls.h"
#include "standin_supportfiles.h"
#include "standin_workflow.h"
#include "workflow_objects.h"

namespace {

using standin::WorkflowRequestSeen;
using standintest::T;
using standintest::WorkflowObjects;

constexpr uint32_t kCreateFilter = 23, kCreateEscalation = 50, kCreateActiveLink = 40, kSetFilter = 22,
                   kSetEscalation = 49, kSetActiveLink = 39, kGetListEscalation = 52;

class WorkflowCalls : public standintest::ApiSession {
 protected:
  void Begin(uint32_t version = 14) {
    StartAndOpen(version);
    standin::ServeWorkflowCalls(server(), &spy_);
  }
  std::vector<WorkflowRequestSeen> Seen() {
    std::lock_guard<std::mutex> hold(spy_.lock);
    return spy_.requests;
  }
  WorkflowRequestSeen LastSeen() {
    auto seen = Seen();
    return seen.empty() ? WorkflowRequestSeen{} : seen.back();
  }
  int CreateFilter(const char *name, QZULong32 order = 500, QZULong32 opSet = 3, QZULong32 enable = 1,
                   QZFilterActionList *actions = nullptr, QZULong32 errorOptions = 0,
                   const char *errorName = nullptr) {
    ClearStatus();
    return QZCreateFilter(control(), name, order, &o_.connect, opSet, enable, &o_.query,
                          actions != nullptr ? actions : &o_.filterList, &o_.filterElse, "help", "Demo", "diary",
                          &o_.propList, errorOptions, errorName, status());
  }
  int CreateEscalation(const char *name, QZEscalationTmStruct *time, QZFilterActionList *actions = nullptr) {
    ClearStatus();
    return QZCreateEscalation(control(), name, time, &o_.connect, 1, &o_.query,
                              actions != nullptr ? actions : &o_.filterElse, nullptr, "help", "Demo", nullptr,
                              nullptr, status());
  }
  int CreateActiveLink(const char *name, QZInternalIdList *groups, QZULong32 executeMask = 1,
                       QZActiveLinkActionList *actions = nullptr, QZULong32 errorOptions = 0,
                       const char *errorName = nullptr) {
    ClearStatus();
    QZInternalId controlField = 536870913;
    return QZCreateActiveLink(control(), name, 10, &o_.connect, groups, executeMask, &controlField, nullptr, 1,
                              &o_.query, actions != nullptr ? actions : &o_.alList, &o_.alElse, "help", "Demo",
                              nullptr, nullptr, errorOptions, errorName, status());
  }
  bool HasMessage(QZLong32 number) {
    for (QZULong32 i = 0; i < status()->numItems; ++i)
      if (status()->statusList[i].messageNum == number) return true;
    return false;
  }

  standin::WorkflowSpy spy_;
  WorkflowObjects o_;
};

/* ---------------- filters ---------------- */

TEST_F(WorkflowCalls, FilterLifecycle) {
  Begin();
  ASSERT_EQ(CreateFilter("F1", 500, 3, 1, nullptr, 1, "On Error"), 0) << FirstMessage();

  QZULong32 order = 0, opSet = 0, enable = 9, errorOptions = 0;
  QZWorkflowConnectStruct connect = {};
  QZQualifierStruct query = {};
  QZFilterActionList actions = {}, elseActions = {};
  char *help = nullptr, *diary = nullptr;
  QZTimestamp stamp = 0;
  QZAccessNameType owner = "", lastChanged = "";
  QZPropList props = {};
  QZNameType errorName = "";
  ClearStatus();
  ASSERT_EQ(QZGetFilter(control(), "F1", &order, &connect, &opSet, &enable, &query, &actions, &elseActions, &help,
                        &stamp, owner, lastChanged, &diary, &props, &errorOptions, errorName, status()),
            0);
  EXPECT_EQ(order, 500u);
  EXPECT_EQ(opSet, 3u);
  EXPECT_EQ(enable, 1u);
  ASSERT_EQ(connect.type, 1u);
  ASSERT_NE(connect.u.schemaList, nullptr);
  ASSERT_EQ(connect.u.schemaList->numItems, 1u);
  EXPECT_STREQ(connect.u.schemaList->nameList[0], "Form A");
  ASSERT_EQ(query.operation, static_cast<QZULong32>(QZ_COND_OP_REL_OP));
  EXPECT_EQ(query.u.relOp->operandRight.u.value.u.intVal, 5);
  ASSERT_EQ(actions.numItems, 1u);
  EXPECT_STREQ(actions.filterActionList[0].u.message.messageText, "Refused by the filter");
  ASSERT_EQ(elseActions.numItems, 1u);
  EXPECT_STREQ(elseActions.filterActionList[0].u.logFile, "/tmp/qz-filter.log");
  EXPECT_STREQ(help, "help");
  EXPECT_STREQ(diary, "diary");
  EXPECT_EQ(stamp, standin::kWorkflowTimestamp);
  EXPECT_STREQ(owner, "Demo");
  ASSERT_EQ(props.numItems, 1u);
  EXPECT_STREQ(props.propList[0].value.u.charVal, "audit");
  EXPECT_EQ(errorOptions, 1u);
  EXPECT_STREQ(errorName, "On Error");
  FreeQZWorkflowConnectStruct(&connect, 0);
  FreeQZQualifierStruct(&query, 0);
  FreeQZFilterActionList(&actions, 0);
  FreeQZFilterActionList(&elseActions, 0);
  FreeQZPropList(&props, 0);
  std::free(help);
  std::free(diary);

  /* Renamed with a new order; the rest stays. */
  QZULong32 newOrder = 7;
  ClearStatus();
  ASSERT_EQ(QZSetFilter(control(), "F1", "F2", &newOrder, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            0);
  EXPECT_EQ(LastSeen().mask, 0x3u);
  ASSERT_EQ(CreateFilter("F3", 1, 0, 0), 0);

  QZNameList names = {};
  ClearStatus();
  ASSERT_EQ(QZGetListFilter(control(), nullptr, 0, nullptr, &names, status()), 0);
  ASSERT_EQ(names.numItems, 2u);
  EXPECT_STREQ(names.nameList[0], "F2");
  FreeQZNameList(&names, 0);
  ClearStatus();
  ASSERT_EQ(QZGetListFilter(control(), "No Such Form", 0, nullptr, &names, status()), 0);
  EXPECT_EQ(names.numItems, 0u);
  FreeQZNameList(&names, 0);

  /* Several at once, a missing one among them. */
  QZNameType wanted[3] = {"F2", "Missing", "F3"};
  QZNameList wantedList = {3, wanted};
  QZBooleanList exists = {};
  QZNameList got = {}, errorNames = {};
  QZUnsignedIntList orders = {};
  QZFilterActionListList actionLists = {};
  QZTextStringList helps = {}, diaries = {};
  QZWorkflowConnectList connects = {};
  ClearStatus();
  ASSERT_EQ(QZGetMultipleFilters(control(), 0, &wantedList, &exists, &got, &orders, &connects, nullptr, nullptr,
                                 nullptr, &actionLists, nullptr, &helps, nullptr, nullptr, nullptr, &diaries, nullptr,
                                 nullptr, &errorNames, status()),
            0);
  ASSERT_EQ(exists.numItems, 3u);
  EXPECT_EQ(exists.booleanList[0], 1);
  EXPECT_EQ(exists.booleanList[1], 0);
  EXPECT_EQ(orders.unsignedIntList[0], 7u);
  EXPECT_EQ(orders.unsignedIntList[2], 1u);
  EXPECT_STREQ(got.nameList[2], "F3");
  ASSERT_EQ(actionLists.numItems, 3u);
  EXPECT_EQ(actionLists.filterActionListList[0].numItems, 1u);
  EXPECT_EQ(actionLists.filterActionListList[1].numItems, 0u);
  EXPECT_STREQ(helps.textStringList[0], "help");
  EXPECT_STREQ(errorNames.nameList[0], "On Error");
  EXPECT_STREQ(connects.workflowConnectList[2].u.schemaList->nameList[0], "Form A");
  FreeQZBooleanList(&exists, 0);
  FreeQZNameList(&got, 0);
  FreeQZNameList(&errorNames, 0);
  FreeQZUnsignedIntList(&orders, 0);
  FreeQZFilterActionListList(&actionLists, 0);
  FreeQZTextStringList(&helps, 0);
  FreeQZTextStringList(&diaries, 0);
  FreeQZWorkflowConnectList(&connects, 0);

  ClearStatus();
  EXPECT_EQ(QZDeleteFilter(control(), "F2", 0, status()), 0);
  ClearStatus();
  EXPECT_EQ(QZGetFilter(control(), "F2", &order, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            2);
  EXPECT_EQ(FirstMessage(), standin::kWorkflowNoSuchObject);
}

/* Client-side checks at their boundaries: a refused call sends nothing. */
TEST_F(WorkflowCalls, FilterChecksAtTheirBoundaries) {
  Begin();
  const std::string name255(255, 'e'), name256(256, 'e');
  struct Case {
    const char *label;
    QZULong32 order, opSet, enable;
    bool emptyActions;
    QZULong32 errorOptions;
    const char *errorName;
    int result;
    QZLong32 message;
  } cases[] = {
      {"order 1000", 1000, 0, 1, false, 0, nullptr, 0, 0},
      {"order 1001", 1001, 0, 1, false, 0, nullptr, 2, 169},
      {"operation set 127", 0, 127, 1, false, 0, nullptr, 0, 0},
      {"operation set 128", 0, 128, 1, false, 0, nullptr, 2, 115},
      {"enable 2", 0, 0, 2, false, 0, nullptr, 2, 251},
      {"no actions", 0, 0, 1, true, 0, nullptr, 2, 116},
      {"error name 255", 0, 0, 1, false, 1, name255.c_str(), 0, 0},
      {"error name 256", 0, 0, 1, false, 0, name256.c_str(), 2, 8001},
      {"options 1, empty name", 0, 0, 1, false, 1, "", 2, 8000},
      {"options 0, no name", 0, 0, 1, false, 0, nullptr, 0, 0},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    const size_t before = TraceOf(kCreateFilter).size();
    const std::string name = "Filter " + std::to_string(n++);
    EXPECT_EQ(CreateFilter(name.c_str(), c.order, c.opSet, c.enable, c.emptyActions ? &o_.noFilterActions : nullptr,
                           c.errorOptions, c.errorName),
              c.result);
    EXPECT_EQ(FirstMessage(), c.message);
    EXPECT_EQ(TraceOf(kCreateFilter).size(), before + (c.result == 0 ? 1 : 0));
    if (c.message == 8001) EXPECT_EQ(std::string(status()->statusList[0].appendedText).substr(0, 100), name256.substr(0, 100));
  }
  EXPECT_EQ(LastSeen().errorHandlerName, "");
}

TEST_F(WorkflowCalls, SetsWithNothingToChangeSendNothing) {
  Begin();
  QZWorkflowConnectStruct none = {};
  ClearStatus();
  EXPECT_EQ(QZSetFilter(control(), "F", "F", nullptr, &none, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            1);
  EXPECT_EQ(FirstMessage(), 54);
  ClearStatus();
  EXPECT_EQ(QZSetEscalation(control(), "E", nullptr, nullptr, &none, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, status()),
            1);
  EXPECT_EQ(FirstMessage(), 54);
  ClearStatus();
  EXPECT_EQ(QZSetActiveLink(control(), "A", "", nullptr, &none, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            status()),
            1);
  EXPECT_EQ(FirstMessage(), 54);
  EXPECT_TRUE(TraceOf(kSetFilter).empty());
  EXPECT_TRUE(TraceOf(kSetEscalation).empty());
  EXPECT_TRUE(TraceOf(kSetActiveLink).empty());
}

/* ---------------- escalations ---------------- */

TEST_F(WorkflowCalls, EscalationLifecycleAndSetDefaults) {
  Begin();
  EXPECT_EQ(CreateEscalation("E1", nullptr), 2);
  EXPECT_EQ(FirstMessage(), 247);
  QZEscalationTmStruct noHours = {};
  noHours.escalationTmType = 2;
  noHours.u.date.weekday = 0x2;
  EXPECT_EQ(CreateEscalation("E1", &noHours), 2);
  EXPECT_EQ(FirstMessage(), 247);
  EXPECT_EQ(CreateEscalation("E1", &o_.every10Minutes, &o_.noFilterActions), 2);
  EXPECT_EQ(FirstMessage(), 284);
  EXPECT_TRUE(TraceOf(kCreateEscalation).empty());

  ASSERT_EQ(CreateEscalation("E1", &o_.every10Minutes), 0) << FirstMessage();
  /* A set without time or enable sends interval 300 and enable 1 with
   * their bits clear; the stored time stays. */
  ClearStatus();
  ASSERT_EQ(QZSetEscalation(control(), "E1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            "new help", nullptr, nullptr, nullptr, status()),
            0);
  WorkflowRequestSeen seen = LastSeen();
  EXPECT_EQ(seen.mask, 0x80u);
  EXPECT_EQ(seen.escalationTmType, 1u);
  EXPECT_EQ(seen.interval, 300);
  EXPECT_EQ(seen.enable, 1u);

  QZEscalationTmStruct time = {};
  char *help = nullptr;
  ClearStatus();
  ASSERT_EQ(QZGetEscalation(control(), "E1", &time, nullptr, nullptr, nullptr, nullptr, nullptr, &help, nullptr,
                            nullptr, nullptr, nullptr, nullptr, status()),
            0);
  EXPECT_EQ(time.escalationTmType, 1u);
  EXPECT_EQ(time.u.interval, 600);
  EXPECT_STREQ(help, "new help");
  std::free(help);

  QZEscalationTmStruct schedule = {};
  schedule.escalationTmType = 2;
  schedule.u.date.monthday = 0x1;
  schedule.u.date.hourmask = 0x800;
  schedule.u.date.minute = 30;
  ClearStatus();
  ASSERT_EQ(QZSetEscalation(control(), "E1", "E2", &schedule, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, status()),
            0);
  QZBooleanList exists = {};
  QZEscalationTmList times = {};
  QZNameList names = {};
  ClearStatus();
  ASSERT_EQ(QZGetMultipleEscalations(control(), 0, nullptr, &exists, &names, &times, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            0);
  ASSERT_EQ(times.numItems, 1u);
  EXPECT_STREQ(names.nameList[0], "E2");
  EXPECT_EQ(times.escalationTmList[0].u.date.hourmask, 0x800);
  FreeQZBooleanList(&exists, 0);
  FreeQZEscalationTmList(&times, 0);
  FreeQZNameList(&names, 0);

  ClearStatus();
  EXPECT_EQ(QZGetListEscalation(control(), nullptr, 0, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  EXPECT_TRUE(TraceOf(kGetListEscalation).empty());
  ClearStatus();
  EXPECT_EQ(QZDeleteEscalation(control(), "E2", 0, status()), 0);
}

/* ---------------- active links ---------------- */

TEST_F(WorkflowCalls, ActiveLinkLifecycleAndChecks) {
  Begin();
  /* An empty group list is a warning; the link is still created. */
  EXPECT_EQ(CreateActiveLink("A0", &o_.noGroups), 1);
  EXPECT_EQ(FirstMessage(), 71);
  EXPECT_EQ(TraceOf(kCreateActiveLink).size(), 1u);
  EXPECT_EQ(CreateActiveLink("A1", &o_.groupList, 0x8000000), 2);
  EXPECT_EQ(FirstMessage(), 187);
  EXPECT_EQ(CreateActiveLink("A1", &o_.groupList, 0x7FFFFFF, nullptr, 1, ""), 2);
  EXPECT_EQ(FirstMessage(), 8000);
  EXPECT_EQ(TraceOf(kCreateActiveLink).size(), 1u);
  ASSERT_EQ(CreateActiveLink("A1", &o_.groupList, 0x7FFFFFF), 0) << FirstMessage();

  /* An empty new name with an order: bits 0x1 and 0x2, the name sent empty. */
  QZULong32 order = 20;
  ClearStatus();
  QZSetActiveLink(control(), "A1", "", &order, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status());
  EXPECT_EQ(LastSeen().mask, 0x3u);
  EXPECT_EQ(LastSeen().newName, "");
  EXPECT_EQ(LastSeen().enable, 1u);
  /* A connect of type 0 with another attribute is refused. */
  QZWorkflowConnectStruct none = {};
  const size_t sets = TraceOf(kSetActiveLink).size();
  ClearStatus();
  EXPECT_EQ(QZSetActiveLink(control(), "A1", nullptr, &order, &none, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            2);
  EXPECT_EQ(FirstMessage(), 8923);
  EXPECT_EQ(TraceOf(kSetActiveLink).size(), sets);

  QZInternalIdList groups = {};
  QZULong32 executeMask = 0;
  QZInternalId controlField = 0;
  QZActiveLinkActionList actions = {};
  ClearStatus();
  ASSERT_EQ(QZGetActiveLink(control(), "A1", nullptr, nullptr, &groups, &executeMask, &controlField, nullptr,
                            nullptr, nullptr, &actions, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, status()),
            0);
  ASSERT_EQ(groups.numItems, 2u);
  EXPECT_EQ(groups.internalIdList[1], 3u);
  EXPECT_EQ(executeMask, 0x7FFFFFFu);
  EXPECT_EQ(controlField, 536870913u);
  ASSERT_EQ(actions.numItems, 1u);
  EXPECT_EQ(actions.activeLinkActionList[0].u.message.usePromptingPane, 1);
  FreeQZInternalIdList(&groups, 0);
  FreeQZActiveLinkActionList(&actions, 0);

  QZBooleanList exists = {};
  QZInternalIdListList groupLists = {};
  QZActiveLinkActionListList elseLists = {};
  ClearStatus();
  ASSERT_EQ(QZGetMultipleActiveLinks(control(), 0, nullptr, &exists, nullptr, nullptr, nullptr, &groupLists, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, &elseLists, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            0);
  ASSERT_EQ(exists.numItems, 2u);
  EXPECT_EQ(groupLists.internalIdListList[0].numItems, 0u);
  EXPECT_EQ(groupLists.internalIdListList[1].numItems, 2u);
  EXPECT_STREQ(elseLists.activeLinkActionListList[1].activeLinkActionList[0].u.process, "PERFORM-ACTION-GO");
  FreeQZBooleanList(&exists, 0);
  FreeQZInternalIdListList(&groupLists, 0);
  FreeQZActiveLinkActionListList(&elseLists, 0);

  QZNameList names = {};
  ClearStatus();
  ASSERT_EQ(QZGetListActiveLink(control(), "Form A", 0, nullptr, &names, status()), 0);
  EXPECT_EQ(names.numItems, 2u);
  FreeQZNameList(&names, 0);
  ClearStatus();
  EXPECT_EQ(QZGetListActiveLink(control(), nullptr, 0, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  ClearStatus();
  EXPECT_EQ(QZDeleteActiveLink(control(), "A0", 0, status()), 0);
  ClearStatus();
  EXPECT_EQ(QZDeleteActiveLink(control(), "A1", 0, status()), 0);
}

/* A macro naming report files: the request carries the rewritten text, a
 * file that cannot be uploaded gives warning 450 (missing, or not a regular
 * file), and the caller's text is its own again afterwards. */
TEST_F(WorkflowCalls, ActiveLinkReportFiles) {
  Begin();
  ASSERT_EQ(CreateActiveLink("R", &o_.groupList), 0);
  char dir[] = "/tmp/qz_wf_report_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string fifo = std::string(dir) + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string &path : {std::string("/nonexistent/qz/report.rpt"), fifo}) {
    SCOPED_TRACE(path);
    std::string text = std::string("run\nReport: \x01" "21=0\x01" "22=") + path;
    std::vector<char> callerText(text.begin(), text.end());
    callerText.push_back('\0');
    QZActiveLinkActionStruct macro = {};
    macro.action = QZ_ACTIVE_LINK_ACTION_MACRO;
    std::strcpy(macro.u.macro.macroName, "Report");
    macro.u.macro.macroText = callerText.data();
    QZActiveLinkActionList list = {1, &macro};
    ClearStatus();
    EXPECT_EQ(QZSetActiveLink(control(), "R", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, &list, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              status()),
              1);
    EXPECT_TRUE(HasMessage(450));
    ASSERT_EQ(LastSeen().macroTexts.size(), 1u);
    EXPECT_NE(LastSeen().macroTexts[0].find("22=!1!" + path), std::string::npos);
    EXPECT_EQ(macro.u.macro.macroText, callerText.data());
    EXPECT_EQ(std::string(macro.u.macro.macroText), text);
  }
  std::remove(fifo.c_str());
  rmdir(dir);

  /* A regular file is uploaded as support file 1 of the active link. The
   * upload reaches QZSetSupportFile through a weak reference, which a
   * static link resolves only when something names the call. */
  volatile auto setSupportFile = &QZSetSupportFile;
  ASSERT_NE(setSupportFile, nullptr);
  standin::SupportFileServing files;
  standin::ServeSupportFileCalls(server(), files);
  char path[] = "/tmp/qz_wf_report_file_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "report bytes", 12), 12);
  close(fd);
  std::string text = std::string("run\nReport: \x01" "21=0\x01" "22=") + path;
  std::vector<char> callerText(text.begin(), text.end());
  callerText.push_back('\0');
  QZActiveLinkActionStruct macro = {};
  macro.action = QZ_ACTIVE_LINK_ACTION_MACRO;
  std::strcpy(macro.u.macro.macroName, "Report");
  macro.u.macro.macroText = callerText.data();
  QZActiveLinkActionList list = {1, &macro};
  ClearStatus();
  EXPECT_EQ(QZSetActiveLink(control(), "R", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, &list, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            0)
      << FirstMessage();
  std::string stored;
  EXPECT_TRUE(standin::StoredSupportFile(server(), standin::SupportFileKey(1, "R", 0, 1), &stored));
  EXPECT_EQ(stored, "report bytes");
  EXPECT_EQ(std::string(macro.u.macro.macroText), text);
  std::remove(path);
}

/* A failed call keeps the open client-managed transaction: the next
 * call still carries it. */
TEST_F(WorkflowCalls, AFailedCallKeepsTheOpenTransaction) {
  Begin();
  QZULong32 item = 4; /* the server's answer tells the session it takes reserved properties */
  QZServerInfoRequestList request = {1, &item};
  QZServerInfoList info = {};
  ASSERT_EQ(QZGetServerInfo(control(), &request, &info, status()), 0);
  FreeQZServerInfoList(&info, 0);
  ASSERT_EQ(QZSetClientManagedTransaction(control(), "tx-1", status()), 0);
  ClearStatus();
  EXPECT_EQ(QZDeleteFilter(control(), "Missing", 0, status()), 2);
  EXPECT_EQ(FirstMessage(), standin::kWorkflowNoSuchObject);
  EXPECT_EQ(TraceOf(24).back().props[60037], "4:tx-1");
  ASSERT_EQ(CreateActiveLink("After", &o_.groupList), 0) << FirstMessage();
  EXPECT_EQ(TraceOf(kCreateActiveLink).back().props[60037], "4:tx-1");
}

/* ---------------- through version 12 ---------------- */

TEST_F(WorkflowCalls, EveryFamilyThroughVersion12) {
  Begin(12);
  ASSERT_EQ(CreateFilter("F", 5, 1, 1, nullptr, 1, "Handler"), 0) << FirstMessage();
  QZULong32 order = 0;
  QZFilterActionList actions = {};
  ClearStatus();
  ASSERT_EQ(QZGetFilter(control(), "F", &order, nullptr, nullptr, nullptr, nullptr, &actions, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            0);
  EXPECT_EQ(order, 5u);
  EXPECT_EQ(actions.numItems, 1u);
  FreeQZFilterActionList(&actions, 0);
  ClearStatus();
  EXPECT_EQ(QZDeleteFilter(control(), "F", 0, status()), 0);

  ASSERT_EQ(CreateEscalation("E", &o_.every10Minutes), 0) << FirstMessage();
  QZEscalationTmStruct time = {};
  ClearStatus();
  ASSERT_EQ(QZGetEscalation(control(), "E", &time, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, status()),
            0);
  EXPECT_EQ(time.u.interval, 600);

  /* Version 12 has no service action: it becomes a message action and
   * the call reports warning 96. */
  QZActiveLinkActionStruct service = {};
  service.action = QZ_ACTIVE_LINK_ACTION_SERVICE;
  std::strcpy(service.u.serviceAction.serverName, "@");
  std::strcpy(service.u.serviceAction.serviceSchema, "Service");
  QZActiveLinkActionList serviceList = {1, &service};
  EXPECT_EQ(CreateActiveLink("A", &o_.groupList, 1, &serviceList), 1) << FirstMessage();
  EXPECT_TRUE(HasMessage(96));
  QZActiveLinkActionList got = {};
  ClearStatus();
  ASSERT_EQ(QZGetActiveLink(control(), "A", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            &got, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            status()),
            0);
  ASSERT_EQ(got.numItems, 1u);
  EXPECT_EQ(got.activeLinkActionList[0].action, static_cast<QZULong32>(QZ_ACTIVE_LINK_ACTION_MESSAGE));
  EXPECT_EQ(got.activeLinkActionList[0].u.message.messageNum, 96);
  FreeQZActiveLinkActionList(&got, 0);
  ClearStatus();
  EXPECT_EQ(QZDeleteActiveLink(control(), "A", 0, status()), 0);
}

/* The error handler travels from version 13 for filters and from version
 * 14 for active links; older servers neither store nor return it. */
class WorkflowAtVersion : public WorkflowCalls, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(WorkflowAtVersion, ErrorHandlersWhereTheVersionCarriesThem) {
  const uint32_t version = GetParam();
  Begin(version);
  ASSERT_EQ(CreateFilter("F", 5, 1, 1, nullptr, 1, "Filter Handler"), 0) << FirstMessage();
  ASSERT_EQ(CreateActiveLink("A", &o_.groupList, 1, nullptr, 1, "Link Handler"), 0) << FirstMessage();
  QZULong32 options = 9;
  QZNameType name = "x";
  ClearStatus();
  ASSERT_EQ(QZGetFilter(control(), "F", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, &options, name, status()),
            0);
  EXPECT_EQ(options, version >= 13 ? 1u : 0u);
  EXPECT_STREQ(name, version >= 13 ? "Filter Handler" : "");
  ClearStatus();
  ASSERT_EQ(QZGetActiveLink(control(), "A", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &options, name,
                            status()),
            0);
  EXPECT_EQ(options, version >= 14 ? 1u : 0u);
  EXPECT_STREQ(name, version >= 14 ? "Link Handler" : "");
  for (uint32_t procedure : {kCreateFilter, kCreateActiveLink})
    for (const auto &t : TraceOf(procedure)) EXPECT_EQ(t.version, version);
}

INSTANTIATE_TEST_SUITE_P(Versions, WorkflowAtVersion, ::testing::Values(12u, 13u, 14u));

/* Filters and escalations gain the service action at version 14. Sent to
 * an older server, a filter's service action goes as the note 10000 and an
 * escalation's is left out, as an older server's own replies show them; the
 * call reports warning 96 naming the object, the request reaches the server
 * in its version's layout, and the caller's lists stay as they were. */
class ServiceActionsDown : public WorkflowCalls, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(ServiceActionsDown, FilterAndEscalationLoseThemWithAWarning) {
  const uint32_t version = GetParam();
  Begin(version);
  QZFieldAssignStruct pair = {};
  pair.fieldId = 8;
  pair.assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
  pair.assignment.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  pair.assignment.u.value.u.intVal = 3;
  QZFilterActionStruct actions[3] = {};
  actions[0].action = QZ_FILTER_ACTION_LOG;
  actions[0].u.logFile = T("/tmp/one.log");
  actions[1].action = QZ_FILTER_ACTION_SERVICE;
  std::strcpy(actions[1].u.serviceAction.serverName, "@");
  std::strcpy(actions[1].u.serviceAction.serviceSchema, "Service");
  actions[1].u.serviceAction.inputFieldMapping = {1, &pair};
  actions[2].action = QZ_FILTER_ACTION_LOG;
  actions[2].u.logFile = T("/tmp/two.log");
  QZFilterActionList list = {3, actions};

  EXPECT_EQ(CreateFilter("F", 500, 3, 1, &list), 1) << FirstMessage();
  EXPECT_TRUE(HasMessage(96));
  ASSERT_EQ(status()->numItems, 1u);
  ASSERT_NE(status()->statusList[0].appendedText, nullptr);
  EXPECT_NE(std::string(status()->statusList[0].appendedText).find("\"F\""), std::string::npos);
  QZFilterActionList got = {};
  ClearStatus();
  ASSERT_EQ(QZGetFilter(control(), "F", nullptr, nullptr, nullptr, nullptr, nullptr, &got, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            0);
  ASSERT_EQ(got.numItems, 3u);
  EXPECT_STREQ(got.filterActionList[0].u.logFile, "/tmp/one.log");
  EXPECT_EQ(got.filterActionList[1].action, static_cast<QZULong32>(QZ_FILTER_ACTION_MESSAGE));
  EXPECT_EQ(got.filterActionList[1].u.message.messageNum, 10000);
  EXPECT_STREQ(got.filterActionList[2].u.logFile, "/tmp/two.log");
  FreeQZFilterActionList(&got, 0);

  /* A set with the actions changed, then the escalation. */
  ClearStatus();
  EXPECT_EQ(QZSetFilter(control(), "F", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &list, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            1)
      << FirstMessage();
  EXPECT_TRUE(HasMessage(96));
  EXPECT_EQ(CreateEscalation("E", &o_.every10Minutes, &list), 1) << FirstMessage();
  EXPECT_TRUE(HasMessage(96));
  ClearStatus();
  ASSERT_EQ(QZGetEscalation(control(), "E", nullptr, nullptr, nullptr, nullptr, &got, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, status()),
            0);
  ASSERT_EQ(got.numItems, 2u);
  EXPECT_STREQ(got.filterActionList[0].u.logFile, "/tmp/one.log");
  EXPECT_STREQ(got.filterActionList[1].u.logFile, "/tmp/two.log");
  FreeQZFilterActionList(&got, 0);
  ClearStatus();
  EXPECT_EQ(QZSetEscalation(control(), "E", nullptr, nullptr, nullptr, nullptr, nullptr, &list, nullptr, nullptr,
                            nullptr, nullptr, nullptr, status()),
            1)
      << FirstMessage();
  EXPECT_TRUE(HasMessage(96));

  for (uint32_t procedure : {kCreateFilter, kSetFilter, kCreateEscalation, kSetEscalation}) {
    ASSERT_FALSE(TraceOf(procedure).empty()) << procedure;
    for (const auto &t : TraceOf(procedure)) EXPECT_EQ(t.version, version) << procedure;
  }
  /* The caller's list: three actions, the service action with its pair. */
  ASSERT_EQ(list.numItems, 3u);
  EXPECT_EQ(actions[1].action, static_cast<QZULong32>(QZ_FILTER_ACTION_SERVICE));
  EXPECT_EQ(actions[1].u.serviceAction.inputFieldMapping.numItems, 1u);
  EXPECT_EQ(actions[1].u.serviceAction.inputFieldMapping.fieldAssignList, &pair);
}

/* Version 14 keeps them: the same calls succeed without a warning. */
TEST_F(WorkflowCalls, ServiceActionsStayAtVersion14) {
  Begin(14);
  QZFilterActionStruct service = {};
  service.action = QZ_FILTER_ACTION_SERVICE;
  std::strcpy(service.u.serviceAction.serverName, "@");
  std::strcpy(service.u.serviceAction.serviceSchema, "Service");
  QZFilterActionList list = {1, &service};
  EXPECT_EQ(CreateFilter("F", 500, 3, 1, &list), 0) << FirstMessage();
  EXPECT_EQ(CreateEscalation("E", &o_.every10Minutes, &list), 0) << FirstMessage();
  QZFilterActionList got = {};
  ClearStatus();
  ASSERT_EQ(QZGetEscalation(control(), "E", nullptr, nullptr, nullptr, nullptr, &got, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, status()),
            0);
  ASSERT_EQ(got.numItems, 1u);
  EXPECT_EQ(got.filterActionList[0].action, static_cast<QZULong32>(QZ_FILTER_ACTION_SERVICE));
  FreeQZFilterActionList(&got, 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, ServiceActionsDown, ::testing::Values(13u, 12u));

/* The logs: a schedule printed with its bit sets as eight hexadecimal
 * digits, active links printed only when their exists flags were asked
 * for, and the calls in the command log. */
TEST(WorkflowLogs, WhatTheCallsRecord) {
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  standin::ServeWorkflowCalls(server);
  sessiontest::TempDir dir;
  const std::string cmdLog = dir.File("cmd.log"), resLog = dir.File("res.log");
  std::string results, resultsAfterNames;
  {
    setenv("QZAPILOGGING", "1", 1);
    setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
    QZControlStruct control = {};
    std::strcpy(control.server, "127.0.0.1");
    std::strcpy(control.user, "Demo");
    std::strcpy(control.password, "pw");
    QZStatusList status = {};
    ASSERT_LT(QZInitializationWithLogs(&control, cmdLog.c_str(), resLog.c_str(), 1, &status), 2);
    unsetenv("QZAPILOGGING");
    unsetenv("QZTCPPORT");
    WorkflowObjects o;
    QZEscalationTmStruct schedule = {};
    schedule.escalationTmType = 2;
    schedule.u.date.monthday = 0x1;
    schedule.u.date.hourmask = 0x800;
    schedule.u.date.minute = 30;
    EXPECT_EQ(QZCreateEscalation(&control, "Nightly", &schedule, nullptr, 1, nullptr, &o.filterElse, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, &status),
              0);
    QZBooleanList exists = {};
    QZEscalationTmList times = {};
    EXPECT_EQ(QZGetMultipleEscalations(&control, 0, nullptr, &exists, nullptr, &times, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       &status),
              0);
    FreeQZBooleanList(&exists, 0);
    FreeQZEscalationTmList(&times, 0);
    EXPECT_EQ(QZCreateActiveLink(&control, "Shown", 1, nullptr, &o.groupList, 1, nullptr, nullptr, 1, nullptr,
                                 &o.alList, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, &status),
              0);
    EXPECT_EQ(QZCreateFilter(&control, "Logged", 7, nullptr, 3, 1, nullptr, &o.filterList, nullptr, "help",
                             nullptr, nullptr, nullptr, 0, "On Error", &status),
              0);
    QZNameList filterNames = {}, errorNames = {};
    QZUnsignedIntList orders = {};
    EXPECT_EQ(QZGetMultipleFilters(&control, 0, nullptr, &exists, &filterNames, &orders, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, &errorNames, &status),
              0);
    FreeQZBooleanList(&exists, 0);
    FreeQZNameList(&filterNames, 0);
    FreeQZNameList(&errorNames, 0);
    FreeQZUnsignedIntList(&orders, 0);
    results = sessiontest::ReadFile(resLog);
    QZNameList names = {};
    EXPECT_EQ(QZGetMultipleActiveLinks(&control, 0, nullptr, nullptr, &names, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &status),
              0);
    EXPECT_EQ(names.numItems, 1u);
    FreeQZNameList(&names, 0);
    resultsAfterNames = sessiontest::ReadFile(resLog);
    QZTermination(&control, &status);
    FreeQZStatusList(&status, QZ_FALSE);
  }
  server.Stop();
  EXPECT_NE(results.find("Escalation Name: ???"), std::string::npos) << results; /* names not asked for */
  EXPECT_NE(results.find("Fire Times: mdy 0x00000001 wkdy 0x00000000 hr 0x00000800 min 30"), std::string::npos)
      << results;
  /* Only the outputs asked for, each under its label, indented. */
  EXPECT_NE(results.find("Filter Name: Logged\n   Exists?: TRUE\n   Execution Order: 7\n   ErrorFilter Name: On Error\n"),
            std::string::npos)
      << results;
  EXPECT_EQ(results.find("   Help Text:"), std::string::npos) << results;
  EXPECT_NE(resultsAfterNames.find("QZGetMultipleActiveLinks"), std::string::npos);
  EXPECT_EQ(resultsAfterNames.find("Active Link Name:"), std::string::npos) << resultsAfterNames;
  const std::string commands = sessiontest::ReadFile(cmdLog);
  EXPECT_NE(commands.find("\nces\n"), std::string::npos) << commands;
  EXPECT_NE(commands.find("\ncal\n"), std::string::npos) << commands;
}

}  // namespace
