/*
 * The workflow readers and printers in-process: every filter and
 * active-link action kind read from its answers and printed back against
 * golden/actions_print.txt (QZ_UPDATE_GOLDEN=1 rewrites it), the
 * assignment readers' prompt walk, the bound on nested assignments, the
 * printers' odd cases, and the escalation time with its masks.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "driver.h"
#include "driver_unit_fixture.h"
#include "prompt_walk.h"
#include "run_driver.h"

namespace {

using driver_test::DriverUnit;

std::string NextLine() { return GetChar("", ""); }

/* One answer script per filter action kind (and an undefined kind); the
 * set-fields rows walk every assignment kind, the push-field rows every
 * field-source tag. */
const char *const kFilterActionAnswers[] = {
    "1\nuser\ntext\n2\nsubj\n1\n2\n99\n536870920\nfrom\nreply\ncc\nbcc\norg\nbox\nhdr\nftr\ncnt\n2\n2\n1\n7\n",
    "1\nuser\n\n\n\n\n\n4\n\n\n\n\n\n\n\n\n\n3\n",
    "2\n1\n77\nmsg text\n",
    "3\n/tmp/log\n",
    "4\n2\n8\n1\n4\nval\n9\n3\n/bin/cmd\nsrv\nform\n",
    "4\n4\n1\n4\n6\n1\n2\n5\n2\n4\n1\n1\n2\n3\n3\n/bin/p\n3\n5\n14\n2\n1\n4\na\n0\n4\n6\nsvc\ntop\n3\n/path\nT\nit\n\n\n",
    "4\n2\n5\n8\nApi\n1\n0\n2\n6\n6\ns\nt\n1\np\ncmd\nF\n\n\n",
    "5\n/bin/x\n",
    "6\n1\nsrv\nForm\n1\n7\n0\n2\n4\n2\nsrv2\nForm2\n4\n3\n1\n0\n1\n1\nSample\nSForm\n",
    "6\n1\nsrv\nForm\n6\n9\n4\nUSD\n0\n2\n4\n7\nsqlsrv\nselect x\n2\n1\n3\nS\nF\n",
    "7\nsqlsrv\nselect 1\n",
    "8\n3\n2\n",
    "8\n1\n536870913\n",
    "9\nsrv\nguide\n1\n536870913\n1\n8\n1\n2\n5\n0\nsample\nsguide\n",
    "10\nF\n",
    "11\nlabel1\n",
    "12\nsrv\nSvcForm\n3\n1\n8\n7\nsql\nselect 2\n2\n1\n4\n0\n",
    "13\n",
};

const char *const kActiveLinkActionAnswers[] = {
    "1\nMac\ntext\n2\np1\nv1\np2\n\n",
    "2\n1\n8\n1\n4\nv\n\n\n",
    "3\n/bin/cmd\n",
    "4\n6\n\nhint\nF\n",
    "5\n1\n536870913\nT\nMenu1\n1\n20\n2\n4\nT\n2\n",
    "6\nsvc\ntopic\n2\npath\ncmd\nF\n",
    "7\n0\nS\nF\n",
    "8\nsrv\nselect\n",
    "9\nAuto\nF\n{cls}\nact\n\nm1\niid\n3\n\nviid\n2\n2\n9\n1\nprm\n8\n5\n\n1\n536870915\n",
    "10\nsrv\nForm\nVui\nF\n0\n0\n3\nloc\n0\nT\nF\n5\n\nmsg\nT\n30\nreport\n1\n7\n2\n",
    "11\n",
    "12\n\n",
    "13\nsrv\nguide\n0\n0\n0\n0\n\n\n",
    "14\n\n",
    "15\nlbl\n",
    "16\n\n",
    "17\n1\n536870913\n",
    "18\nsrv\nForm\n\n0\n0\n",
    "19\n",
};

TEST_F(DriverUnit, ActionOfEveryKind) {
  gQuietMode = kQuietPrompts;
  std::string printed;
  for (const char *answers : kFilterActionAnswers) {
    SCOPED_TRACE(answers);
    Answers(std::string(answers) + "NEXT\n");
    QZFilterActionStruct action;
    GetQZFilterActionStruct(&action);
    EXPECT_EQ(NextLine(), "NEXT");
    EXPECT_EQ(Output(), "");
    PrintQZFilterActionStruct(&action);
    printed += Output();
    FreeQZFilterActionStruct(&action, QZ_FALSE);
  }
  for (const char *answers : kActiveLinkActionAnswers) {
    SCOPED_TRACE(answers);
    Answers(std::string(answers) + "NEXT\n");
    QZActiveLinkActionStruct action;
    GetQZActiveLinkActionStruct(&action);
    EXPECT_EQ(NextLine(), "NEXT");
    EXPECT_EQ(Output(), "");
    PrintQZActiveLinkActionStruct(&action);
    printed += Output();
    FreeQZActiveLinkActionStruct(&action, QZ_FALSE);
  }
  std::string golden = std::string(QZ_DRIVER_GOLDEN_DIR) + "/actions_print.txt";
  const char *update = getenv("QZ_UPDATE_GOLDEN");
  if (update != nullptr && update[0] == '1') {
    driver_test::WriteFile(golden, printed);
  } else {
    EXPECT_EQ(printed, driver_test::ReadFile(golden));
  }
}

/* What the readers store for the cases whose prompts branch: notify
 * mechanism 2 asks no cross-reference and a field option above 3 becomes 0
 * without an id list; an empty method count reads one method; the
 * service action keeps 64 characters of the server and 254 of the form. */
TEST_F(DriverUnit, ActionReadersStoreWhatTheyAsk) {
  gQuietMode = kQuietPrompts;
  Answers("1\nu\n\n\n\n\n\n2\n\n\n\n\n\n\n\n\n\n7\nNEXT\n");
  QZFilterActionStruct filter;
  GetQZFilterActionStruct(&filter);
  EXPECT_EQ(NextLine(), "NEXT");
  EXPECT_EQ(filter.u.notify.notifyMechanism, 2u);
  EXPECT_EQ(filter.u.notify.notifyMechanismXRef, 0u);
  EXPECT_EQ(filter.u.notify.fieldIdListType, 0u);
  EXPECT_EQ(filter.u.notify.fieldIdList.numItems, 0u);
  ASSERT_NE(filter.u.notify.notifyAdvanced, nullptr);
  FreeQZFilterActionStruct(&filter, QZ_FALSE);

  std::string server(70, 's'), form(260, 'f');
  Answers("18\n" + server + "\n" + form + "\n\n0\n0\nNEXT\n");
  QZActiveLinkActionStruct link;
  GetQZActiveLinkActionStruct(&link);
  EXPECT_EQ(NextLine(), "NEXT");
  EXPECT_EQ(std::string(link.u.serviceAction.serverName), server.substr(0, 64));
  EXPECT_EQ(std::string(link.u.serviceAction.serviceSchema), form.substr(0, 254));
  EXPECT_EQ(link.u.serviceAction.requestIdMap, 1u);
  FreeQZActiveLinkActionStruct(&link, QZ_FALSE);

  Answers("9\n" + std::string(11, '\n') + "0\nNEXT\n");
  GetQZActiveLinkActionStruct(&link);
  EXPECT_EQ(NextLine(), "NEXT");
  EXPECT_EQ(link.u.automation.isVisible, QZ_TRUE);
  EXPECT_EQ(link.u.automation.methodList.numItems, 1u);
  FreeQZActiveLinkActionStruct(&link, QZ_FALSE);

  /* Commit changes reads the kind alone. */
  Answers("11\nNEXT\n");
  GetQZActiveLinkActionStruct(&link);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZActiveLinkActionStruct(&link, QZ_FALSE);
}

/* The assignment walk: each shape reads exactly its answer lines (the
 * next line is left for what follows) and stores what the branches ask. */
TEST_F(DriverUnit, AssignmentWalk) {
  gQuietMode = kQuietPrompts;
  struct Case {
    const char *answers;
    void (*check)(const QZAssignStruct &);
  };
  const Case cases[] = {
      {"0\n", [](const QZAssignStruct &a) { EXPECT_EQ(a.assignType, 0u); }},
      {"1\n2\n42\n",
       [](const QZAssignStruct &a) {
         EXPECT_EQ(a.assignType, 1u);
         EXPECT_EQ(a.u.value.u.intVal, 42);
       }},
      /* A negation reads its right operand only. */
      {"4\n6\n1\n2\n5\n",
       [](const QZAssignStruct &a) {
         ASSERT_NE(a.u.arithOp, nullptr);
         EXPECT_EQ(a.u.arithOp->operandLeft.assignType, 0u);
         EXPECT_EQ(a.u.arithOp->operandRight.u.value.u.intVal, 5);
       }},
      {"5\n14\n2\n0\n3\n/bin/x\n",
       [](const QZAssignStruct &a) {
         ASSERT_NE(a.u.function, nullptr);
         ASSERT_EQ(a.u.function->parameterList.numItems, 2u);
         EXPECT_STREQ(a.u.function->parameterList.assignList[1].u.process, "/bin/x");
       }},
      {"5\n14\n0\n",
       [](const QZAssignStruct &a) {
         ASSERT_NE(a.u.function, nullptr);
         EXPECT_EQ(a.u.function->parameterList.assignList, nullptr);
       }},
      /* A request exchange asks no command. */
      {"6\ns\nt\n3\np\nF\n",
       [](const QZAssignStruct &a) {
         ASSERT_NE(a.u.dde, nullptr);
         EXPECT_EQ(a.u.dde->command, nullptr);
         EXPECT_EQ(a.u.dde->item, nullptr);
       }},
      {"6\ns\nt\n1\np\nc\nT\ni\n",
       [](const QZAssignStruct &a) {
         ASSERT_NE(a.u.dde, nullptr);
         EXPECT_STREQ(a.u.dde->command, "c");
         EXPECT_STREQ(a.u.dde->item, "i");
       }},
      {"7\nsrv\nselect 1\n\n\n\n",
       [](const QZAssignStruct &a) {
         ASSERT_NE(a.u.sql, nullptr);
         EXPECT_EQ(a.u.sql->valueIndex, 1u);
         EXPECT_EQ(a.u.sql->noMatchOption, 2u);
         EXPECT_EQ(a.u.sql->multiMatchOption, 4u);
       }},
      {"8\nApi\n0\n\n",
       [](const QZAssignStruct &a) {
         ASSERT_NE(a.u.filterApi, nullptr);
         EXPECT_EQ(a.u.filterApi->inputValues.assignList, nullptr);
         EXPECT_EQ(a.u.filterApi->valueIndex, 1u);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.answers);
    Answers(std::string(c.answers) + "NEXT\n");
    QZAssignStruct assignment;
    GetQZAssignStruct(&assignment);
    EXPECT_EQ(NextLine(), "NEXT");
    c.check(assignment);
    FreeQZAssignStruct(&assignment, QZ_FALSE);
  }
}

/* Assignments nest as deep as the script does: negations 5000 deep, then
 * function parameters and filter-API inputs as deep as the kept kMaxNesting
 * levels, are read whole and the line after them is still unread. */
TEST_F(DriverUnit, NestedAssignmentsAreReadWhole) {
  gQuietMode = kQuietPrompts | kQuietWarnings;
  const int deep = 5000;
  std::string answers;
  for (int level = 0; level < deep; ++level) answers += "4\n6\n";
  Answers(answers + "1\n2\n7\nNEXT\n");
  QZAssignStruct assignment;
  GetQZAssignStruct(&assignment);
  int depth = 0;
  const QZAssignStruct *at = &assignment;
  while (at->assignType == QZ_ASSIGN_TYPE_ARITH && at->u.arithOp != nullptr) {
    at = &at->u.arithOp->operandRight;
    ++depth;
  }
  EXPECT_EQ(depth, deep);
  ASSERT_EQ(at->assignType, static_cast<QZULong32>(QZ_ASSIGN_TYPE_VALUE));
  EXPECT_EQ(at->u.value.u.intVal, 7);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZAssignStruct(&assignment, QZ_FALSE);

  /* A function of two parameters whose first is the next level, and a
   * filter-API call whose one input is the next level; each level's last
   * answer comes after its nested one. */
  answers.clear();
  for (int level = 0; level < kMaxNesting; ++level) answers += level % 2 == 0 ? "5\n3\n2\n" : "8\nsvc\n1\n";
  answers += "0\n";
  for (int level = kMaxNesting - 1; level >= 0; --level) answers += level % 2 == 0 ? "1\n2\n5\n" : "4\n";
  Answers(answers + "NEXT\n");
  GetQZAssignStruct(&assignment);
  depth = 0;
  at = &assignment;
  for (;;) {
    if (at->assignType == QZ_ASSIGN_TYPE_FUNCTION) {
      ASSERT_EQ(at->u.function->parameterList.numItems, 2u);
      EXPECT_EQ(at->u.function->parameterList.assignList[1].u.value.u.intVal, 5);
      at = &at->u.function->parameterList.assignList[0];
    } else if (at->assignType == QZ_ASSIGN_TYPE_FILTER_API) {
      EXPECT_EQ(at->u.filterApi->valueIndex, 4u);
      at = &at->u.filterApi->inputValues.assignList[0];
    } else {
      break;
    }
    ++depth;
  }
  EXPECT_EQ(depth, kMaxNesting);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZAssignStruct(&assignment, QZ_FALSE);
}

/* Functions inside functions, which the kit's own walks follow by
 * recursion, are kept to kMaxNesting levels; far deeper ones are read whole
 * and left out, with one warning after the last answer. */
TEST_F(DriverUnit, CallsNestedTooDeepAreReadAndLeftOut) {
  gQuietMode = kQuietPrompts;
  const int levels = 20 * kMaxNesting;
  std::string answers;
  for (int level = 0; level < levels; ++level) answers += "5\n3\n1\n";
  Answers(answers + "1\n2\n7\nNEXT\n");
  QZAssignStruct assignment;
  GetQZAssignStruct(&assignment);
  int depth = 0;
  const QZAssignStruct *at = &assignment;
  while (at->assignType == QZ_ASSIGN_TYPE_FUNCTION) {
    at = &at->u.function->parameterList.assignList[0];
    ++depth;
  }
  EXPECT_EQ(depth, kMaxNesting);
  EXPECT_EQ(at->assignType, static_cast<QZULong32>(QZ_ASSIGN_TYPE_NONE));
  EXPECT_EQ(NextLine(), "NEXT");
  EXPECT_EQ(Output(), " **** Calls nested deeper than 1000 levels left out of the assignment\n");
  FreeQZAssignStruct(&assignment, QZ_FALSE);
}

/* Printers of records no reader makes: a notification without its mail
 * settings, a direct SQL without a command (its line stays open), a goto
 * of tag 5, a macro parameter without a value, messages of types 3 and 6,
 * a COM value of type 0, and empty lists. */
TEST_F(DriverUnit, ActionPrintersOddCases) {
  QZFilterActionStruct filter = {};
  filter.action = QZ_FILTER_ACTION_NOTIFY;
  filter.u.notify.notifyMechanism = 4;
  filter.u.notify.fieldIdListType = 9;
  PrintQZFilterActionStruct(&filter);
  EXPECT_EQ(Output(),
            "Filter Action Struct:  NOTIFY\n   User:\n   Text:\n   Priority: 0\n   Subject:\n   Behavior: 0\n"
            "   Permission: 0\n   Mechanism: 4\n   Field Id List: <undefined type = 9>\n");

  filter = {};
  filter.action = QZ_FILTER_ACTION_SQL;
  PrintQZFilterActionStruct(&filter);
  DriverPrintResult("next\n");
  EXPECT_EQ(Output(), "Filter Action Struct:  DIRECT SQL\nSQL Struct:\nServer:  \nSQL Command: NULLnext\n");

  filter.action = QZ_FILTER_ACTION_GOTO_ACTION;
  filter.u.gotoAction.tag = 5;
  PrintQZFilterActionStruct(&filter);
  EXPECT_EQ(Output(),
            "Filter Action Struct:  GOTO ACTION\n   Goto Action Struct:\n      Tag (Field Or Value):  5\n"
            "<unknown type>\n");

  filter = {};
  filter.action = QZ_FILTER_ACTION_PUSH_FIELDS;
  PrintQZFilterActionStruct(&filter);
  EXPECT_EQ(Output(), "Filter Action Struct:  PUSH FIELDS\nSample Server:  \nSample Schema:  \n");

  QZActiveLinkActionStruct link = {};
  link.action = QZ_ACTIVE_LINK_ACTION_MACRO;
  QZMacroParmStruct parm = {};
  strcpy(parm.name, "p");
  link.u.macro.macroParms = {1, &parm};
  PrintQZActiveLinkActionStruct(&link);
  EXPECT_EQ(Output(),
            "Active Link Action Struct:  MACRO\n   Active Link Macro Struct:\n      Macro name: \n"
            "      Macro text:\n      Macro Parms:  1\n      Macro parm (1): p\n");

  QZMessageStruct message = {};
  message.messageType = 3;
  PrintQZMessageStruct(&message);
  message.messageType = 6;
  PrintQZMessageStruct(&message);
  EXPECT_EQ(Output(),
            "Message Struct :\n   Message type : <unknown type>\n   Message number :  0\n   Message: \n"
            "   Use Prompting Pane :  FALSE\n"
            "Message Struct :\n   Message type : ACCESSIBLE\n   Message number :  0\n   Message: \n"
            "   Use Prompting Pane :  FALSE\n");

  link = {};
  link.action = QZ_ACTIVE_LINK_ACTION_AUTOMATION;
  QZCOMMethodStruct method = {};
  link.u.automation.methodList = {1, &method};
  PrintQZActiveLinkActionStruct(&link);
  std::string automation = Output();
  EXPECT_NE(automation.find("         Value: <NULL> \n"), std::string::npos) << automation;
  EXPECT_NE(automation.find("         Value IId: (NULL)\n"), std::string::npos) << automation;

  QZFilterActionList none = {0, nullptr};
  PrintQZFilterActionList(&none, false);
  QZActiveLinkActionList noLinks = {0, nullptr};
  PrintQZActiveLinkActionList(&noLinks, true);
  link = {};
  link.action = QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES;
  PrintQZActiveLinkActionStruct(&link);
  EXPECT_EQ(Output(),
            "Filter Else List : 0 items\nActive Link Action List : 0 items\n"
            "Active Link Action Struct:  Commit Changes\n");
}

/* The escalation time: the day, weekday and hour marks of the answers
 * 15; 0 and 6; 23 with the minute 30 make the masks 32768, 65 and 8388608,
 * printed in hexadecimal with eight digits; an interval defaults to 300; a
 * count of 0 asks no marks; a time of another type prints its type. */
TEST_F(DriverUnit, EscalationTimeAndMasks) {
  gQuietMode = kQuietPrompts;
  Answers("2\n1\n15\n2\n0\n6\n1\n23\n30\n\n\n3\n0\n-1\n1\n40\n\nNEXT\n");
  QZEscalationTmStruct time;
  GetQZEscalationTmStruct(&time);
  EXPECT_EQ(time.escalationTmType, 2u);
  EXPECT_EQ(time.u.date.monthday, 32768);
  EXPECT_EQ(time.u.date.weekday, 65);
  EXPECT_EQ(time.u.date.hourmask, 8388608);
  EXPECT_EQ(time.u.date.minute, 30u);
  PrintQZEscalationTmLine(&time);
  EXPECT_EQ(Output(), "Fire times:  mdy 0x00008000 wkdy 0x00000041 hr 0x00800000 min 30\n");

  GetQZEscalationTmStruct(&time);
  EXPECT_EQ(time.escalationTmType, 1u);
  EXPECT_EQ(time.u.interval, 300);
  PrintQZEscalationTmLine(&time);
  EXPECT_EQ(Output(), "Fire interval:  300\n");

  /* Type 3 is sent as typed; 40 sets bit 8 (40 AND 31). */
  GetQZEscalationTmStruct(&time);
  EXPECT_EQ(time.escalationTmType, 3u);
  EXPECT_EQ(time.u.date.monthday, 0);
  EXPECT_EQ(time.u.date.weekday, 0);
  EXPECT_EQ(time.u.date.hourmask, 256);
  EXPECT_EQ(NextLine(), "NEXT");
  PrintQZEscalationTmLine(&time);
  EXPECT_EQ(Output(), "Unknown escalation type:  3\n");
}

}  // namespace
