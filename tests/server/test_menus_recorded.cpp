// Menu, view and container calls in a recorded session: every call leaves
// its command-log record, and the result log shows the results under their
// labels, the get-multiple calls object by object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "qzapi.h"
#include "qzapi_calls.h"
#include "session/session_test_util.h"
#include "standin.h"
#include "standin_menus.h"
#include "standin_views.h"

namespace {

using sessiontest::ReadFile;
using sessiontest::TempDir;

// Makes ten calls once each in a session that records, closes the session, and only then reads the
// two logs. The checks look for single words and labels anywhere in the logs; the order of records
// and the values beside the labels are not checked.
TEST(MenusRecorded, CallsAndResultsReachTheLogs) {
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  standin::ServeMenuCalls(server);
  standin::ServeViewCalls(server);
  standin::ServeContainerCalls(server);
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  std::string cmdLog = dir.File("cmd.log");
  std::string resLog = dir.File("res.log");
  {
    // Both variables have to be set before the session is opened. They are removed right after it,
    // and the calls that follow are still recorded, so the choice is made once, at opening.
    setenv("QZAPILOGGING", "1", 1);
    setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
    QZControlStruct control = {};
    std::strcpy(control.server, "127.0.0.1");
    std::strcpy(control.user, "Demo");
    std::strcpy(control.password, "pw");
    QZStatusList status = {};
    // Any result below QZ_RETURN_ERROR will do, so a warning at opening does not fail the test.
    ASSERT_LT(QZInitializationWithLogs(&control, cmdLog.c_str(), resLog.c_str(), 1, &status), QZ_RETURN_ERROR);
    unsetenv("QZTCPPORT");
    unsetenv("QZAPILOGGING");
    FreeQZStatusList(&status, 0);

    // This menu is made of stack structs and a literal, so it is never released. got, which the
    // library fills, is released after each use.
    QZCharMenuItemStruct items[1] = {};
    std::strcpy(items[0].menuLabel, "Red");
    items[0].menuType = QZ_MENU_TYPE_VALUE;
    items[0].u.menuValue = const_cast<char *>("r");
    QZCharMenuStruct menu = {};
    menu.menuType = QZ_CHAR_MENU_LIST;
    menu.u.menuList = {1, items};
    EXPECT_EQ(QZCreateCharMenu(&control, "Colours", 1, &menu, "help", nullptr, nullptr, nullptr, &status), 0);
    QZULong32 refresh = 0;
    QZCharMenuStruct got = {};
    char *help = nullptr;
    EXPECT_EQ(QZGetCharMenu(&control, "Colours", &refresh, &got, &help, nullptr, nullptr, nullptr, nullptr,
                            nullptr, &status),
              0);
    FreeQZCharMenuStruct(&got, 0);
    free(help);
    // exists and names serve the menu, VUI and container calls in turn. They are released after
    // each one, since the next call fills them anew and would lose the old memory.
    QZBooleanList exists = {};
    QZNameList names = {};
    QZCharMenuStructList menus = {};
    EXPECT_EQ(QZGetMultipleCharMenus(&control, 0, nullptr, &exists, &names, nullptr, &menus, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, &status),
              0);
    FreeQZBooleanList(&exists, 0);
    FreeQZNameList(&names, 0);
    FreeQZCharMenuStructList(&menus, 0);
    // The expansion works on the local menu and asks the server for no stored one, yet it must
    // leave its record and its results like the other calls.
    EXPECT_EQ(QZExpandCharMenu(&control, &menu, &got, &status), 0);
    FreeQZCharMenuStruct(&got, 0);

    QZInternalId id = 0;
    EXPECT_EQ(QZCreateVUI(&control, "Form", &id, "Default", nullptr, 1, nullptr, nullptr, nullptr, nullptr,
                          &status),
              0);
    QZInternalIdList ids = {};
    EXPECT_EQ(QZGetMultipleVUIs(&control, "Form", nullptr, 0, &exists, &ids, &names, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, &status),
              0);
    FreeQZBooleanList(&exists, 0);
    FreeQZInternalIdList(&ids, 0);
    FreeQZNameList(&names, 0);

    EXPECT_EQ(QZCreateContainer(&control, "Guide", nullptr, nullptr, nullptr, "label", nullptr, 2, nullptr, 0,
                                nullptr, nullptr, nullptr, nullptr, &status),
              0);
    char *label = nullptr;
    EXPECT_EQ(QZGetContainer(&control, "Guide", nullptr, nullptr, nullptr, nullptr, &label, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &status),
              0);
    free(label);
    QZContainerInfoList infos = {};
    EXPECT_EQ(QZGetListContainer(&control, 0, nullptr, 0, nullptr, nullptr, &infos, &status), 0);
    FreeQZContainerInfoList(&infos, 0);
    EXPECT_EQ(QZGetMultipleContainers(&control, 0, nullptr, nullptr, 0, nullptr, nullptr, &exists, &names,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, &status),
              0);
    FreeQZBooleanList(&exists, 0);
    FreeQZNameList(&names, 0);
    // The session has to end before the logs are read below, so that nothing is still to be
    // written when their contents are checked.
    EXPECT_LT(QZTermination(&control, &status), QZ_RETURN_ERROR);
    FreeQZStatusList(&status, 0);
  }
  server.Stop();

  std::string commands = ReadFile(cmdLog);
  std::string results = ReadFile(resLog);
  // The ten words stand for the ten calls, in the order they were made. The newline on both sides
  // makes each match a whole line, so "gc" is not found inside "gco" or "gmc".
  for (const char *word : {"\ncc\n", "\ngc\n", "\ngmc\n", "\nec\n", "\ncv\n", "\ngmv\n", "\ncco\n", "\ngco\n",
                           "\nglco\n", "\ngmco\n"}) {
    EXPECT_NE(commands.find(word), std::string::npos) << word;
  }
  // The three spaces before "Exists?:" are part of the match: the label must appear indented.
  // EXPECT lets the loop go on, so one run names all the labels that are absent.
  for (const char *text : {"QZGetCharMenu results", "Refresh code:", "Help Text:", "Char Menu Name:",
                           "   Exists?:", "QZExpandCharMenu results", "VUI Id:", "VUI Name:", "Label:",
                           "Container Name:", "QZGetListContainer results"}) {
    EXPECT_NE(results.find(text), std::string::npos) << text;
  }
}

}  // namespace
