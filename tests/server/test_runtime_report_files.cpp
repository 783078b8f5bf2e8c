// Report files of active links end to end against the stand-in: after a
// save, the report files named in the action texts are uploaded as support
// files (69) or deleted (71) on the server, problems with them turn into
// warnings, and the caller's texts come back; nothing is sent for an unsaved
// link, for an error before the postprocessing or for a file that is not a
// regular file of a bounded size.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "api_session.h"
#include "base/qz_alloc.h"
#include "qzapi_calls.h"
#include "calls/actlink_report_files.h"
#include "standin_supportfiles.h"

namespace {

constexpr uint32_t kSet = 69, kDelete = 71;

/* A report line: "\nReport: " and the fields, each 0x01 "n=" value. */
std::string ReportLine(const std::vector<std::pair<int, std::string>> &fields) {
  std::string line = "\nReport: ";
  for (const auto &f : fields) line += "\x01" + std::to_string(f.first) + "=" + f.second;
  return line;
}

/* "type:number" of every entry, separated by blanks. */
std::string Describe(const QZStatusList &list) {
  std::string out;
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    if (!out.empty()) out += ' ';
    out += std::to_string(list.statusList[i].messageType) + ":" + std::to_string(list.statusList[i].messageNum);
  }
  return out;
}

class ReportFiles : public standintest::ApiSession {
 protected:
  void SetUp() override {
    StartAndOpen();
    standin::ServeSupportFileCalls(server(), serving_);
    char pattern[] = "/tmp/qz_report_XXXXXX";
    int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    reportPath_ = pattern;
    const char bytes[] = "report\0bytes\n";
    ASSERT_EQ(write(fd, bytes, sizeof bytes - 1), static_cast<ssize_t>(sizeof bytes - 1));
    close(fd);
  }
  void TearDown() override {
    std::remove(reportPath_.c_str());
    for (auto &a : actions_) FreeQZActiveLinkActionStruct(&a, 0);
    FreeQZStatusList(&status_, 0);
    ApiSession::TearDown();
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

  /* Report file `fileId` of active link `name` put on the server ("kept"),
   * the trace cleared after it. */
  void Store(const char *name, QZInternalId fileId) {
    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("kept", f);
    std::rewind(f);
    QZStatusList status{};
    EXPECT_EQ(QZSetSupportFile(control(), 1, name, 0, fileId, f, &status), 0);
    FreeQZStatusList(&status, 0);
    std::fclose(f);
    server().ClearTrace();
  }
  /* The bytes of a report file on the server, "<none>" when there is none. */
  std::string Stored(const char *name, QZInternalId fileId) {
    std::string bytes;
    if (!standin::StoredSupportFile(server(), standin::SupportFileKey(1, name, 0, fileId), &bytes)) return "<none>";
    return bytes;
  }
  size_t Sets() { return TraceOf(kSet).size(); }
  size_t Deletes() { return TraceOf(kDelete).size(); }
  size_t Sent() { return Sets() + Deletes(); }

  standin::SupportFileServing serving_;
  std::string reportPath_;
  std::vector<QZActiveLinkActionStruct> actions_;
  QZStatusList status_{};
};

TEST_F(ReportFiles, MacroReportPathGetsPlaceholderAndIsUploaded) {
  const std::string original =
      "Open report" + ReportLine({{21, "0"}, {22, reportPath_}, {23, "x"}}) + "\nafter";
  char *callerText = AddAction(QZ_ACTIVE_LINK_ACTION_MACRO, original);
  QZActiveLinkActionList list = List();
  QZActlinkFileSubsStruct *files = nullptr;
  ASSERT_EQ(QZPreprocessInActiveLink(&list, nullptr, &files, &status_), 0);
  ASSERT_NE(files, nullptr);
  std::string sent = TextOf(actions_[0]);
  EXPECT_EQ(sent, "Open report" + ReportLine({{21, "0"}, {22, "!1!" + reportPath_}, {23, "x"}}) + "\nafter");
  EXPECT_STREQ(callerText, original.c_str());  /* the caller's block is untouched */

  EXPECT_EQ(QZPostprocessInActiveLink(control(), "AL One", files, 1, &status_), 0);
  EXPECT_EQ(TextOf(actions_[0]), callerText);
  EXPECT_EQ(Deletes(), 0u);
  ASSERT_GE(Sets(), 1u);
  /* Report file 1 of the active link, its bytes exactly. */
  EXPECT_EQ(Stored("AL One", 1), std::string("report\0bytes\n", 13));
  EXPECT_EQ(status_.numItems, 0u);
}

TEST_F(ReportFiles, OpenWindowPlaceholdersAreRemovedForDeletionOrLeftAlone) {
  const std::string del = "w" + ReportLine({{21, "2"}, {22, " !3!/srv/old.rpt"}, {30, "1"}});
  const std::string keep = "w" + ReportLine({{21, "2"}, {22, "!4!/srv/keep.rpt"}, {30, "0"}});
  const std::string noField30 = "w" + ReportLine({{21, "2"}, {22, "/c/new.rpt"}});
  AddAction(QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG, del);
  AddAction(QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG, keep);
  AddAction(QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG, noField30);
  QZActiveLinkActionList list = List();
  QZActlinkFileSubsStruct *files = nullptr;
  ASSERT_EQ(QZPreprocessInActiveLink(&list, nullptr, &files, &status_), 0);
  EXPECT_EQ(std::string(TextOf(actions_[0])), "w" + ReportLine({{21, "2"}, {22, " /srv/old.rpt"}, {30, "1"}}));
  EXPECT_EQ(std::string(TextOf(actions_[1])), keep);
  EXPECT_EQ(std::string(TextOf(actions_[2])), noField30);

  Store("AL", 3);
  Store("AL", 4);
  EXPECT_EQ(QZPostprocessInActiveLink(control(), "AL", files, 1, &status_), 0);
  EXPECT_EQ(Sets(), 0u);
  EXPECT_EQ(Deletes(), 1u);
  EXPECT_EQ(Stored("AL", 3), "<none>");
  EXPECT_EQ(Stored("AL", 4), "kept");
  EXPECT_EQ(std::string(TextOf(actions_[0])), del);
}

TEST_F(ReportFiles, NewFilesAreNumberedAboveExistingPlaceholders) {
  /* Two new lines in one macro, one in the else list; an existing
   * placeholder 5 on a line that is not rewritten. */
  const std::string macro = "m" + ReportLine({{21, "0"}, {22, "/a.rpt"}}) + ReportLine({{21, "0"}, {22, "!5!/b.rpt"}}) +
                            ReportLine({{21, "1"}, {22, "/skipped.rpt"}}) + ReportLine({{21, "3"}, {22, "/c.rpt"}});
  AddAction(QZ_ACTIVE_LINK_ACTION_MACRO, macro);
  AddAction(QZ_ACTIVE_LINK_ACTION_MACRO, "no report here");
  std::vector<QZActiveLinkActionStruct> elseActions(1);
  elseActions[0].action = QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG;
  const std::string elseText = "e" + ReportLine({{30, "0"}, {21, "0"}, {22, "/d.rpt"}});
  elseActions[0].u.openDlg.reportString = qz::Strdup(elseText.c_str());
  QZActiveLinkActionList list = List();
  QZActiveLinkActionList elseList = {1, elseActions.data()};
  QZActlinkFileSubsStruct *files = nullptr;
  ASSERT_EQ(QZPreprocessInActiveLink(&list, &elseList, &files, &status_), 0);
  /* Newest node first: the else text, then the macro's last line, then its
   * first; numbers follow the highest placeholder (5). */
  EXPECT_EQ(std::string(elseActions[0].u.openDlg.reportString),
            "e" + ReportLine({{30, "0"}, {21, "0"}, {22, "!6!/d.rpt"}}));
  EXPECT_EQ(std::string(TextOf(actions_[0])),
            "m" + ReportLine({{21, "0"}, {22, "!8!/a.rpt"}}) + ReportLine({{21, "0"}, {22, "!5!/b.rpt"}}) +
                ReportLine({{21, "1"}, {22, "/skipped.rpt"}}) + ReportLine({{21, "3"}, {22, "!7!/c.rpt"}}));
  EXPECT_STREQ(TextOf(actions_[1]), "no report here");

  /* Not saved: nothing is uploaded and the texts come back. */
  EXPECT_EQ(QZPostprocessInActiveLink(control(), "AL", files, 0, &status_), 0);
  EXPECT_EQ(Sent(), 0u);
  EXPECT_EQ(std::string(TextOf(actions_[0])), macro);
  EXPECT_EQ(std::string(elseActions[0].u.openDlg.reportString), elseText);
  FreeQZActiveLinkActionStruct(&elseActions[0], 0);
}

/* Placeholder numbers are support-file numbers (int): one that does not fit,
 * or a new file that would need a number beyond the largest, refuses the
 * save with the caller's texts untouched; the largest number itself works. */
TEST_F(ReportFiles, PlaceholderNumbersBeyondTheIntRangeAreRefused) {
  struct Case {
    std::string text;
    QZULong32 kind;
    int result;
    const char *status;
  } cases[] = {
      {"m" + ReportLine({{21, "0"}, {22, "!2147483647!/b.rpt"}}) + ReportLine({{21, "0"}, {22, "/a.rpt"}}),
       QZ_ACTIVE_LINK_ACTION_MACRO, 2, "2:109"},
      {"w" + ReportLine({{21, "2"}, {22, "!99999999999!/old.rpt"}, {30, "1"}}),
       QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG, 2, "2:109"},
      {"w" + ReportLine({{21, "2"}, {22, "!2147483648!/old.rpt"}, {30, "0"}}),
       QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG, 2, "2:109"},
      {"w" + ReportLine({{21, "2"}, {22, "!0002147483647!/old.rpt"}, {30, "1"}}),
       QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG, 0, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    server().ClearTrace();
    for (auto &a : actions_) FreeQZActiveLinkActionStruct(&a, 0);
    actions_.clear();
    FreeQZStatusList(&status_, 0);
    AddAction(c.kind, c.text);
    QZActiveLinkActionList list = List();
    QZActlinkFileSubsStruct *files = nullptr;
    EXPECT_EQ(QZPreprocessInActiveLink(&list, nullptr, &files, &status_), c.result);
    EXPECT_EQ(Describe(status_), c.status);
    if (c.result > 1) {
      EXPECT_EQ(files, nullptr);
      EXPECT_EQ(std::string(TextOf(actions_[0])), c.text);
      continue;
    }
    Store("AL", 2147483647);
    EXPECT_EQ(QZPostprocessInActiveLink(control(), "AL", files, 1, &status_), 0);
    EXPECT_EQ(Sets(), 0u);
    EXPECT_EQ(Deletes(), 1u);
    EXPECT_EQ(Stored("AL", 2147483647), "<none>");
  }
}

TEST_F(ReportFiles, UploadProblemsAreWarnings) {
  AddAction(QZ_ACTIVE_LINK_ACTION_MACRO, "m" + ReportLine({{21, "0"}, {22, "/nonexistent/qz/a.rpt"}}));
  AddAction(QZ_ACTIVE_LINK_ACTION_MACRO, "m" + ReportLine({{21, "0"}, {22, reportPath_}}));
  QZActiveLinkActionList list = List();
  QZActlinkFileSubsStruct *files = nullptr;
  ASSERT_EQ(QZPreprocessInActiveLink(&list, nullptr, &files, &status_), 0);
  server().AddFault({kSet, standin::FaultKind::Error, 91, 1});
  /* The list is newest first, so the readable file (second action) goes
   * first: its failed call turns into warnings 91 and 451; the missing file
   * then adds warning 450. */
  EXPECT_EQ(QZPostprocessInActiveLink(control(), "AL", files, 1, &status_), 1);
  EXPECT_EQ(Describe(status_), "1:450 1:451 1:91");
  std::string appended = status_.statusList[0].appendedText;
  EXPECT_NE(appended.find("/nonexistent/qz/a.rpt"), std::string::npos);
  EXPECT_EQ(Sets(), 1u);
}

/* Only regular files are uploaded: a FIFO (which would block a reader), a
 * directory or a device named in a report line gives warning 450 saying why,
 * nothing is sent for it, and the caller's texts come back all the same. */
TEST_F(ReportFiles, OnlyRegularFilesAreUploaded) {
  char dir[] = "/tmp/qz_report_dir_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string fifo = std::string(dir) + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string &path : {fifo, std::string(dir), std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    for (auto &a : actions_) FreeQZActiveLinkActionStruct(&a, 0);
    actions_.clear();
    FreeQZStatusList(&status_, 0);
    server().ClearTrace();
    const std::string text = "m" + ReportLine({{21, "0"}, {22, path}});
    char *callerText = AddAction(QZ_ACTIVE_LINK_ACTION_MACRO, text);
    QZActiveLinkActionList list = List();
    QZActlinkFileSubsStruct *files = nullptr;
    ASSERT_EQ(QZPreprocessInActiveLink(&list, nullptr, &files, &status_), 0);
    QZPostprocessInActiveLink(control(), "AL", files, 1, &status_);
    EXPECT_EQ(Describe(status_), "1:450");
    EXPECT_NE(std::string(status_.statusList[0].appendedText).find("not a regular file"), std::string::npos);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(TextOf(actions_[0]), callerText);
    EXPECT_EQ(std::string(callerText), text);
  }
  std::remove(fifo.c_str());
  rmdir(dir);
}

/* A report file above the upload bound (64 MiB) is not read. */
TEST_F(ReportFiles, OversizedFilesAreNotUploaded) {
  ASSERT_EQ(truncate(reportPath_.c_str(), 64L * 1024 * 1024 + 1), 0); /* sparse: no disk used */
  AddAction(QZ_ACTIVE_LINK_ACTION_MACRO, "m" + ReportLine({{21, "0"}, {22, reportPath_}}));
  QZActiveLinkActionList list = List();
  QZActlinkFileSubsStruct *files = nullptr;
  ASSERT_EQ(QZPreprocessInActiveLink(&list, nullptr, &files, &status_), 0);
  QZPostprocessInActiveLink(control(), "AL", files, 1, &status_);
  EXPECT_EQ(Describe(status_), "1:450");
  EXPECT_NE(std::string(status_.statusList[0].appendedText).find("larger than"), std::string::npos);
  EXPECT_EQ(Sent(), 0u);
}

TEST_F(ReportFiles, ErrorBeforeThePostprocessingStopsTheUploads) {
  AddAction(QZ_ACTIVE_LINK_ACTION_MACRO, "m" + ReportLine({{21, "0"}, {22, reportPath_}}));
  QZActiveLinkActionList list = List();
  QZActlinkFileSubsStruct *files = nullptr;
  ASSERT_EQ(QZPreprocessInActiveLink(&list, nullptr, &files, &status_), 0);
  QZAddErrorMessage(&status_, QZ_MESSAGE_TYPE_ERROR, 91, nullptr);
  EXPECT_EQ(QZPostprocessInActiveLink(control(), "AL", files, 1, &status_), 2);
  EXPECT_EQ(Sent(), 0u);
  EXPECT_EQ(std::string(TextOf(actions_[0])), "m" + ReportLine({{21, "0"}, {22, reportPath_}}));
}

}  // namespace
