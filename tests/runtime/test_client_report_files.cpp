/*
 * Report files of active links, locally: running out of memory while the
 * placeholders are written gives every caller's text back. The uploads and
 * deletions after a save are tested end to end against the stand-in
 * (tests/server/test_runtime_report_files.cpp).
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calls/actlink_report_files.h"
#include "runtime/status_list.h"
#include "status_test_support.h"
#include "base/qz_alloc.h"

namespace {

/* A report line: "\nReport: " and the fields, each 0x01 "n=" value. */
std::string ReportLine(const std::vector<std::pair<int, std::string>> &fields) {
  std::string line = "\nReport: ";
  for (const auto &f : fields) line += "\x01" + std::to_string(f.first) + "=" + f.second;
  return line;
}

class ReportFiles : public qztest::SessionFixture {
 protected:
  void TearDown() override {
    qz::SetAllocFailAt(0);
    for (auto &a : actions_) FreeQZActiveLinkActionStruct(&a, 0);
    FreeQZStatusList(&status_, 0);
    qztest::SessionFixture::TearDown();
  }
  /* Appends a macro or open-window action with that text. */
  char *AddAction(QZULong32 kind, const std::string &text) {
    QZActiveLinkActionStruct action{};
    action.action = kind;
    char *copy = qz::Strdup(text.c_str());
    if (kind == QZ_ACTIVE_LINK_ACTION_MACRO) {
      action.u.macro.macroText = copy;
    } else {
      action.u.openDlg.reportString = copy;
    }
    actions_.push_back(action);
    return copy;
  }
  static char *TextOf(QZActiveLinkActionStruct &a) {
    return a.action == QZ_ACTIVE_LINK_ACTION_MACRO ? a.u.macro.macroText : a.u.openDlg.reportString;
  }
  QZActiveLinkActionList List() { return {static_cast<QZULong32>(actions_.size()), actions_.data()}; }

  std::vector<QZActiveLinkActionStruct> actions_;
  QZStatusList status_{};
};

TEST_F(ReportFiles, OutOfMemoryRestoresEveryText) {
  const std::string first = "m" + ReportLine({{21, "0"}, {22, "/a.rpt"}}) + ReportLine({{21, "0"}, {22, "/b.rpt"}});
  const std::string second = "m" + ReportLine({{21, "0"}, {22, "/c.rpt"}});
  AddAction(QZ_ACTIVE_LINK_ACTION_MACRO, first);
  AddAction(QZ_ACTIVE_LINK_ACTION_MACRO, second);
  QZActiveLinkActionList list = List();
  for (long failAt = 1;; ++failAt) {
    QZActlinkFileSubsStruct *files = nullptr;
    qz::SetAllocFailAt(failAt);
    int rc = QZPreprocessInActiveLink(&list, nullptr, &files, &status_);
    qz::SetAllocFailAt(0);
    if (rc == 0) {
      QZPostprocessInActiveLink(&control_, "AL", files, 0, &status_);
      EXPECT_GE(failAt, 7);  /* three nodes and three texts were made */
      break;
    }
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(qztest::Describe(status_), "2:154");
    EXPECT_EQ(files, nullptr);
    EXPECT_EQ(std::string(TextOf(actions_[0])), first);
    EXPECT_EQ(std::string(TextOf(actions_[1])), second);
    FreeQZStatusList(&status_, 0);
  }
  EXPECT_EQ(std::string(TextOf(actions_[0])), first);
}

}  // namespace
