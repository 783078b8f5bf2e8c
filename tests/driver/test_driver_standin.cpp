/*
 * The driver program, linked with the client library, end to end against
 * the loopback stand-in server: the demo script starts a session on the
 * stand-in's port and RPC program, and ends it; the run exits 0 and its
 * transcript (dates and times masked by the quiet bits) matches
 * golden/session_standin.txt; the definitions script works forms, fields
 * and views and matches golden/definitions_standin.txt; the other scripts
 * work menus, administration, several fields at a time and the workflow
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

#include "run_driver.h"

using namespace driver_test;

namespace {

/* The stand-in program, serving until it is told to stop. */
class Standin {
 public:
  /* `args`: options of the program besides its port file and trace. */
  explicit Standin(const std::string &dir, const std::vector<std::string> &args = {}) : dir_(dir) {
    std::vector<const char *> argv = {QZ_STANDIN, "--port-file", "standin.port", "--trace"};
    for (const std::string &arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      int out = open("standin.out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int err = open("standin.trace", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || err < 0) _exit(127);
      dup2(out, 1);
      dup2(err, 2);
      execv(QZ_STANDIN, const_cast<char *const *>(argv.data()));
      _exit(127);
    }
  }
  ~Standin() { Stop(); }

  /* The announced port, or 0 when none came within ten seconds. */
  int Port() {
    for (int tick = 0; tick < 1000 && pid_ > 0; ++tick) {
      std::string text = ReadFile(dir_ + "/standin.port");
      if (!text.empty() && text.back() == '\n') return atoi(text.c_str());
      usleep(10000);
    }
    return 0;
  }

  /* Stops the stand-in; its exit status. */
  int Stop() {
    if (pid_ <= 0) return status_;
    kill(pid_, SIGTERM);
    int waitStatus = 0;
    waitpid(pid_, &waitStatus, 0);
    pid_ = -1;
    status_ = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    return status_;
  }

 private:
  std::string dir_;
  pid_t pid_ = -1;
  int status_ = -1;
};

/* Runs `script` on a fresh stand-in as user Demo (prompts, dates and times
 * masked by the quiet bits) and compares the transcript with `golden`; the
 * run exits with `exitStatus` (1 when a command of the script fails). A
 * script among `files` is the one made in the run's directory. */
void RunAgainstStandin(const std::string &script, const std::string &golden, int exitStatus = 0,
                       const std::map<std::string, std::string> &files = {},
                       const std::function<void(const std::string &dir)> &check = nullptr,
                       const std::vector<std::string> &standinArgs = {}) {
  std::string dir = MakeWorkDir("standin");
  ASSERT_FALSE(dir.empty());
  Standin standin(dir, standinArgs);
  int port = standin.Port();
  ASSERT_GT(port, 0);
  std::string path = files.count(script) != 0 ? script : std::string(QZ_DRIVER_SCRIPT_DIR) + "/" + script;
  DriverRun run = RunDriver(QZ_DRIVER_REAL,
                            {"-u", "Demo", "-p", "secret", "-s", "127.0.0.1", "-P", std::to_string(port), "-S",
                             "390620", "-q", "204", "-x", path},
                            "", dir, files);
  EXPECT_EQ(standin.Stop(), 0);
  EXPECT_EQ(run.status, exitStatus) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  path = std::string(QZ_DRIVER_GOLDEN_DIR) + "/" + golden;
  const char *update = getenv("QZ_UPDATE_GOLDEN");
  if (update != nullptr && update[0] == '1') {
    WriteFile(path, run.out);
  } else {
    EXPECT_EQ(run.out, ReadFile(path));
  }
  /* The password never reaches the transcript. */
  EXPECT_EQ(run.out.find("secret"), std::string::npos);
  if (check) check(dir);
  RemoveTree(dir);
}

TEST(DriverStandin, DemoSessionRunsAndExitsZero) { RunAgainstStandin("demo.drv", "session_standin.txt"); }

/* The attachment comes back as it went, through a file; the block search,
 * the service call, the form-cache check and the alert calls are answered
 * (none with "Procedure unavailable"). */
TEST(DriverStandin, ReadsAndAlertCommands) {
  RunAgainstStandin("reads_alerts.drv", "reads_alerts_standin.txt", 0, {}, [](const std::string &dir) {
    EXPECT_EQ(ReadFile(dir + "/blob.out"), std::string("hello attachment", 17));
  });
}

/* A form, a field of each data type and a view created, read, changed,
 * listed and deleted. */
TEST(DriverStandin, FormFieldAndViewCommands) { RunAgainstStandin("definitions.drv", "definitions_standin.txt"); }

/* A character menu with a sub-menu created, read, changed, listed, read
 * beside a missing one, expanded and deleted. */
TEST(DriverStandin, CharacterMenuCommands) { RunAgainstStandin("menus.drv", "menus_standin.txt"); }

/* Server information, settings, statistics, SQL, processes and message
 * texts; the password setting typed never reaches the transcript. */
TEST(DriverStandin, AdministrationCommands) { RunAgainstStandin("admin.drv", "admin_standin.txt"); }

/* Fields created, read and changed several at a time, with items of the
 * per-field lists left out. */
TEST(DriverStandin, MultipleFieldCommands) {
  RunAgainstStandin("multiple_fields.drv", "multiple_fields_standin.txt");
}

/* A filter with several actions created, read, changed, listed, read
 * beside a missing one and deleted. */
TEST(DriverStandin, FilterCommands) { RunAgainstStandin("filters.drv", "filters_standin.txt"); }

/* An active link with several actions created, read, renamed with a new
 * group list and actions, listed by form, read beside a missing one and
 * deleted. */
TEST(DriverStandin, ActiveLinkCommands) { RunAgainstStandin("active_links.drv", "active_links_standin.txt"); }

/* An escalation on day and time marks created, read (its masks printed as
 * numbers and, by the get-several command, in hexadecimal), changed to an
 * interval, listed and deleted; a time of format 3 is refused by the
 * library, which makes the run's exit status 1. */
TEST(DriverStandin, EscalationCommands) { RunAgainstStandin("escalations.drv", "escalations_standin.txt", 1); }

/* A qualification and an assignment encoded and their texts decoded back
 * to the same trees, a text that does not parse refused (the run exits 1),
 * a history and a diary encoded, localized texts read. */
TEST(DriverStandin, EncodingAndLocalizedCommands) {
  RunAgainstStandin("encodings.drv", "encodings_standin.txt", 1);
}

}  // namespace

namespace {

bool Exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

/* Three entries created in one bulk transaction come back with their ids;
 * a client-managed transaction is begun and committed; the other
 * entry-side calls reach the stand-in. */
TEST(DriverStandin, TransactionAndEntrySideCommands) {
  RunAgainstStandin("transactions.drv", "transactions_standin.txt");
}

/* A container round trip, and a support file sent from one local file and
 * fetched into another with the same bytes, replaced and fetched again. */
TEST(DriverStandin, ContainerAndSupportFileCommands) {
  const std::string first = "first report\nline two\n", second = std::string("second\0report", 14);
  RunAgainstStandin("containers.drv", "containers_standin.txt", 0, {{"report.txt", first}, {"report2.txt", second}},
                    [&](const std::string &dir) {
                      EXPECT_EQ(ReadFile(dir + "/fetched.txt"), first);
                      EXPECT_EQ(ReadFile(dir + "/fetched2.txt"), second);
                    });
}

/* A form exported into demo.def, imported back from it, exported as XML
 * into demo.xml and un-imported. */
TEST(DriverStandin, ExportAndImportCommands) {
  RunAgainstStandin("export_import.drv", "export_standin.txt", 0, {}, [](const std::string &dir) {
    /* The stand-in exports one line per item (its type and name); the XML
     * export is an XML document of the same items, which xmllint reads. */
    EXPECT_NE(ReadFile(dir + "/demo.def").find("item 1 QZ:Demo"), std::string::npos);
    EXPECT_NE(ReadFile(dir + "/demo.xml").find("<item type=\"1\" name=\"QZ:Demo\"/>"), std::string::npos);
    EXPECT_EQ(system(("xmllint --noout " + dir + "/demo.xml").c_str()), 0);
    EXPECT_FALSE(Exists(dir + "/demo"));
  });
}

/* Groups, users and roles listed, the user verified, application states
 * read and changed. */
TEST(DriverStandin, UserGroupRoleAndStateCommands) {
  RunAgainstStandin("users.drv", "users_standin.txt");
}

/* The debugger stepped through the stand-in's debugger procedures. */
TEST(DriverStandin, WorkflowDebuggerCommands) { RunAgainstStandin("debugger.drv", "debugger_standin.txt"); }

/* An image created from a file comes back into another file and into a
 * directory with the same bytes; a changed image comes back changed. */
TEST(DriverStandin, ImageCommandsWithFiles) {
  const std::string first("\x89PNG\r\n\x1a\nfirst", 13), second("\x89PNG\r\n\x1a\nsecond!", 15);
  RunAgainstStandin("images.drv", "images_standin.txt", 0,
                    {{"logo.png", first}, {"logo2.png", second}, {"imgs/.keep", ""}}, [&](const std::string &dir) {
                      EXPECT_EQ(ReadFile(dir + "/got.png"), first);
                      EXPECT_EQ(ReadFile(dir + "/imgs/logo.png"), first);
                      EXPECT_EQ(ReadFile(dir + "/got2.png"), second);
                      EXPECT_FALSE(Exists(dir + "/imgs/missing.png"));
                    });
}

/* A search whose condition is an OR of 71 terms (field 536870913 equal to
 * 0 to 70) finds both entries; every answer of the chain is read by its
 * prompt, none as a command. */
TEST(DriverStandin, SearchWithADeepCondition) {
  std::string script = "init\n";
  for (const char *entry : {"First entry\n536870913\n2\n7\n", "Second entry\n536870913\n2\n9\n"}) {
    script += "ce\nQZ:Entries\n2\n8\n4\n" + std::string(entry);
  }
  script += "gle\nQZ:Entries\n";
  for (int i = 0; i < 70; ++i) script += "2\n4\n1\n1\n536870913\n2\n2\n" + std::to_string(i) + "\n";
  script += "4\n1\n1\n536870913\n2\n2\n70\n0\n1\n1\n2\n0\n0\nT\n\nterm\ne\n";
  RunAgainstStandin("deep.drv", "deep_condition_standin.txt", 0, {{"deep.drv", script}});
}

/* The XML entry commands through the client library's XML library; the
 * stand-in refuses them with its own message, never a "done" for what it
 * did not do. */
TEST(DriverStandin, XmlDocumentCommands) {
  RunAgainstStandin("xml.drv", "xml_standin.txt", 1,
                    {{"query.xml", "<query/>"}, {"input.xml", "<entry/>"}, {"empty.xml", ""}});
}

/* What a newcomer tries first: entries read several at a time (one of
 * them missing), sums, averages and maximums of a real field (a sum of a
 * text refused with the stand-in's own message, which makes the run's exit
 * status 1), a search with fields sorted descending and paged to an empty
 * page, a sorted search, a bulk transaction whose entries are then found
 * and deleted, one whose delete fails and of which nothing is kept, and
 * the texts of the stand-in's 302 and 623. Protocol 11 answers the same;
 * 9 and 7 answer the same searches and statistics in their own records,
 * and the client refuses the bulk transaction they do not have. */
TEST(DriverStandin, NewcomerCommandsAnswerAsAServer) {
  RunAgainstStandin("newcomer.drv", "newcomer_standin.txt", 1);
  const struct {
    const char *versions, *golden;
  } older[] = {{"7-11", "newcomer_standin.txt"}, {"7-9", "newcomer_standin_9.txt"}, {"7-7", "newcomer_standin_7.txt"}};
  for (const auto &o : older) {
    SCOPED_TRACE(o.versions);
    RunAgainstStandin("newcomer.drv", o.golden, 1, {}, nullptr, {"--versions", o.versions});
  }
}

/* A script's wrong answers (an attachment file that does not open, a
 * number that is no data type, a negative count) each fail their own
 * command, and every later line of the script is still read as it was
 * meant: the entry created between them is the only one found. */
TEST(DriverStandin, WrongAnswersFailTheirCommandAndTheScriptGoesOn) {
  RunAgainstStandin("mistakes.drv", "mistakes_standin.txt", 1);
}

/* End to end, the driver's fixed port (-P) to a host that does not resolve,
 * or the slip of a port in the host name, and a private program (-S) the
 * stand-in does not serve: the user check fails with 90, whose text says
 * what failed. */
TEST(DriverStandin, ConnectionFailuresSayWhatFailed) {
  std::string dir = MakeWorkDir("standin_refused");
  ASSERT_FALSE(dir.empty());
  Standin standin(dir);
  const int port = standin.Port();
  ASSERT_GT(port, 0);
  struct Case {
    std::string server, program, text;
  } const cases[] = {
      {"nosuchhost.invalid", "0", "nosuchhost.invalid : RPC: Unknown host"},
      {"127.0.0.1:5000", "0", "127.0.0.1:5000 : RPC: Unknown host"},
      {"127.0.0.1", "390650", "127.0.0.1 (390650) : RPC: Program unavailable"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.server + " program " + c.program);
    DriverRun run = RunDriver(QZ_DRIVER_REAL,
                              {"-u", "Demo", "-p", "secret", "-s", c.server, "-P", std::to_string(port), "-S",
                               c.program, "-q", "204"},
                              "init\nver\nq\n", dir);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("Message number :  90\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.text), std::string::npos) << run.out;
  }
  EXPECT_EQ(standin.Stop(), 0);
  RemoveTree(dir);
}

}  // namespace
