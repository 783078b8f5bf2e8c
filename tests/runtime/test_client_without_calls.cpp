/*
 * The client-side services in a program that has none of the API calls they
 * make (as the library is until the API-call subsystem is linked in): every
 * service answers with an ERROR 91 naming the missing call, or an empty
 * value, instead of calling through a null address.
 */
#include <cstring>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "runtime/client/client_calls.h"
#include "runtime/client/menu_expand.h"
#include "runtime/status_list.h"
#include "status_test_support.h"
#include "base/qz_alloc.h"

namespace {

class WithoutCalls : public qztest::SessionFixture {
 protected:
  void TearDown() override {
    FreeQZCharMenuStruct(&menu_, 0);
    FreeQZStatusList(&status_, 0);
    qztest::SessionFixture::TearDown();
  }
  std::string Appended() const {
    return status_.numItems > 0 && status_.statusList[0].appendedText != nullptr ? status_.statusList[0].appendedText
                                                                                 : "";
  }
  QZCharMenuStruct menu_{};
  QZStatusList status_{};
};

TEST_F(WithoutCalls, KeywordValuesAreEmpty) {
  char buffer[QZ_KEYWORD_BUFFER_SIZE] = "stale";
  QZGetGroupIdsForUser("joe", nullptr, buffer);
  EXPECT_STREQ(buffer, "");
  std::strcpy(buffer, "stale");
  QZGetDatabaseInfo(buffer);
  EXPECT_STREQ(buffer, "");
  QZTimestamp time = 5;
  QZGetServerTimestamp(&time);
  EXPECT_EQ(time, 0);
}

TEST_F(WithoutCalls, MenusReportTheMissingCallAndStayAsTheyWere) {
  menu_.menuType = QZ_CHAR_MENU_SQL;
  menu_.u.menuSQL.sqlCommand = qz::Strdup("select 1");
  EXPECT_EQ(ExpandQZCharMenuStruct(&control_, &menu_, &status_), 2);
  EXPECT_EQ(qztest::Describe(status_), "2:91");
  EXPECT_EQ(Appended(), "QZGetListSQL is not available in this library");
  EXPECT_STREQ(menu_.u.menuSQL.sqlCommand, "select 1");
  FreeQZCharMenuStruct(&menu_, 0);
  FreeQZStatusList(&status_, 0);

  menu_.menuType = QZ_CHAR_MENU_SERVER_SIDE;
  std::strcpy(menu_.u.menuSS.menuName, "SS");
  EXPECT_EQ(ExpandQZCharMenuStruct(&control_, &menu_, &status_), 2);
  EXPECT_EQ(Appended(), "QZExpandSSMenu is not available in this library");
  EXPECT_EQ(menu_.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_SERVER_SIDE));
  EXPECT_STREQ(menu_.u.menuSS.menuName, "SS");
}

TEST_F(WithoutCalls, ReportFileUploadEndsInWarnings) {
  /* A regular (empty) file: devices such as /dev/null are not uploaded. */
  char path[] = "/tmp/qz_report_empty_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string text = std::string("m\nReport: \x01" "21=0\x01" "22=") + path;
  QZActiveLinkActionStruct action{};
  action.action = QZ_ACTIVE_LINK_ACTION_MACRO;
  action.u.macro.macroText = qz::Strdup(text.c_str());
  QZActiveLinkActionList list = {1, &action};
  QZActlinkFileSubsStruct *files = nullptr;
  ASSERT_EQ(QZPreprocessInActiveLink(&list, nullptr, &files, &status_), 0);
  EXPECT_EQ(QZPostprocessInActiveLink(&control_, "AL", files, 1, &status_), 1);
  EXPECT_EQ(qztest::Describe(status_), "1:451 1:91");
  EXPECT_EQ(std::string(action.u.macro.macroText), text);
  FreeQZActiveLinkActionStruct(&action, 0);
  std::remove(path);
}

}  // namespace
