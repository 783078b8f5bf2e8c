/*
 * The driver's file-handling commands and the command families whose
 * scripts run over the recording fake: the ending rule of export file
 * names as a table, the image paths built from names a server returns, and
 * golden transcripts of the debugger, entry-side, export and image scripts
 * with the files they leave behind (and the files they must not leave).
 * Every command word of the command table appears in some test script.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <sstream>

#include "driver_unit_fixture.h"
#include "run_driver.h"

namespace {

using namespace driver_test;

QZStructItemList Items(std::vector<QZULong32> types) {
  QZStructItemList list = {static_cast<QZULong32>(types.size()),
                           static_cast<QZStructItemStruct *>(calloc(types.size(), sizeof(QZStructItemStruct)))};
  for (size_t i = 0; i < types.size(); ++i) list.structItemList[i].type = types[i];
  return list;
}

TEST(DriverExportEnding, NameAndFormatDecideEndingAndItemKinds) {
  const QZULong32 kXml = XML_ITEM_FLAG;
  struct Row {
    const char *name;
    int format;
    const char *file;
    QZULong32 itemType; /* of an item read as schema (1), XML bit by format */
  } rows[] = {
      {"forms", 1, "forms.def", 1},
      {"forms", 2, "forms.xml", 1 | kXml},
      {"Out.XML", 1, "Out.XML", 1 | kXml},
      {"out.xml", 2, "out.xml", 1 | kXml},
      {"b.Def", 2, "b.Def", 1},
      {"b.def", 1, "b.def", 1},
      {".xml", 1, ".xml.def", 1},
      {".def", 2, ".def.xml", 1 | kXml},
      {"a.xml.txt", 1, "a.xml.txt.def", 1},
      {"x", 2, "x.xml", 1 | kXml},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.name) + " format " + std::to_string(row.format));
    char name[kExportNameSize];
    snprintf(name, sizeof name, "%s", row.name);
    QZStructItemList items = Items({row.format == 2 ? 1 | kXml : 1, row.format == 2 ? 3 | kXml : 3});
    ASSERT_TRUE(ApplyExportEnding(name, sizeof name, row.format, &items));
    EXPECT_STREQ(name, row.file);
    EXPECT_EQ(items.structItemList[0].type, row.itemType);
    EXPECT_EQ(items.structItemList[1].type, (row.itemType & kXml) | 3);
    FreeQZStructItemList(&items, QZ_FALSE);
  }
  /* A name of 255 characters still takes its ending; one that would not
   * fit its field is refused. */
  char longName[kExportNameSize];
  memset(longName, 'n', 255);
  longName[255] = '\0';
  QZStructItemList none = {0, nullptr};
  ASSERT_TRUE(ApplyExportEnding(longName, sizeof longName, 1, &none));
  EXPECT_EQ(strlen(longName), 259u);
  char small[8] = "abcd";
  EXPECT_FALSE(ApplyExportEnding(small, sizeof small, 1, &none));
}

TEST(DriverImagePaths, ServerNamesThatLeaveTheDirectoryAreRefused) {
  struct Row {
    const char *name;
    const char *type;
    const char *path; /* null: refused */
  } rows[] = {
      {"logo", "png", "out/logo.png"},
      {"logo", "", "out/logo."},
      {"a.b", "jpg", "out/a.b.jpg"},
      {"../evil", "png", nullptr},
      {"..", "png", nullptr},
      {"x..y", "png", nullptr},
      {"sub/x", "png", nullptr},
      {"/etc/passwd", "png", nullptr},
      {"icon", "../up", nullptr},
      {"icon", "p/q", nullptr},
      {"", "png", nullptr},
      {"icon", nullptr, nullptr},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.name) + "." + (row.type != nullptr ? row.type : "(null)"));
    char path[512];
    bool built = BuildImagePath("out", row.name, row.type, path, sizeof path);
    EXPECT_EQ(built, row.path != nullptr);
    if (built && row.path != nullptr) EXPECT_STREQ(path, row.path);
  }
  /* A path that does not fit the buffer is refused, not cut. */
  std::string name(300, 'n');
  char path[256];
  EXPECT_FALSE(BuildImagePath("out", name.c_str(), "png", path, sizeof path));
  EXPECT_TRUE(BuildImagePath("out", name.substr(0, 240).c_str(), "png", path, sizeof path));
}

/* A breakpoint whose stage is refused or whose filter is empty is never
 * sent: the command's result is 9874. */
TEST_F(DriverUnit, InvalidBreakpointDefinitionGives9874) {
  for (const char *answers : {"5\nflt\nForm\n6\n", "5\n\nForm\n1\nF\n0\nF\n0\n"}) {
    SCOPED_TRACE(answers);
    Answers(answers);
    EXPECT_EQ(APIWFDRmtSetBreakPt(), 9874);
    std::string out = Output();
    EXPECT_NE(out.find("Invalid Breakpoint definition. Breakpoint not set.\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("QZWfdSetBreakpoint"), std::string::npos) << out;
  }
}

/* A failed begin prints its error line without a line end, the handle's
 * line right after it, and no result header. */
TEST_F(DriverUnit, FailedTransactionBeginLineHasNoLineEnd) {
  Answers("");
  EXPECT_EQ(APIQZBeginClientManagedTransaction(), 3);
  std::string out = Output();
  EXPECT_EQ(out.find("Error in Begin Transaction nTransaction Handle: \nStatus List : 1 items"), 0u) << out;
  EXPECT_EQ(out.find("results"), std::string::npos) << out;
}

/* A script of tests/driver/scripts run over the fake in a fresh directory;
 * its transcript (output, exit status, the fake's calls, the files shown)
 * equals golden/<name>.txt. */
struct FamilyCase {
  const char *name;
  const char *script;
  std::vector<std::string> args;
  int status;
  std::map<std::string, std::string> files;
  std::vector<std::string> show;    /* must exist; shown */
  std::vector<std::string> absent;  /* must not exist */
};

void PrintTo(const FamilyCase &c, std::ostream *out) { *out << c.name; }

bool Exists(const std::string &path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

const std::vector<FamilyCase> &FamilyCases() {
  static const std::vector<FamilyCase> cases = {
      {"debugger_fake", "debugger_fake.drv", {"-q", "8", "-u", "64"}, 1, {}, {}, {}},
      {"debugger_fake_quiet", "debugger_fake.drv", {"-q", "264", "-u", "2"}, 1, {}, {}, {}},
      {"entryside_fake", "entryside_fake.drv", {"-q", "8"}, 1, {}, {}, {}},
      {"others_fake", "others_fake.drv", {"-q", "8"}, 1, {}, {}, {}},
      {"export_fake",
       "export_fake.drv",
       {"-q", "8"},
       1,
       {{"empty.def", ""}},
       {"forms.def", "forms.xml", "Out.XML", "b.Def", ".xml.def", "viewdef.def", "viewxml.xml", "warned.def",
        "formsf.def"},
       {"failed.def", "failedf.def", ".def", ".xml"}},
      {"images_fake",
       "images_fake.drv",
       {"-q", "8"},
       1,
       {{"out/.keep", ""}},
       {"out/logo.png"},
       {"evil.png", "out/sub", "up", "out/icon.", "out/nothere.png"}},
  };
  return cases;
}

class FamilyScript : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(FamilyScript, MatchesGolden) {
  const FamilyCase &c = GetParam();
  std::string dir = MakeWorkDir(c.name);
  ASSERT_FALSE(dir.empty());
  std::vector<std::string> args = c.args;
  args.push_back("-x");
  args.push_back(std::string(QZ_DRIVER_SCRIPT_DIR) + "/" + c.script);
  DriverRun run = RunDriver(QZ_DRIVER_FAKE, args, "", dir, c.files);
  std::string transcript = run.out + "---- exit status " + std::to_string(run.status) + "\n---- calls\n" + run.trace;
  for (const std::string &name : c.show) {
    EXPECT_TRUE(Exists(dir + "/" + name)) << name;
    transcript += "---- " + name + "\n" + ReadFile(dir + "/" + name);
  }
  for (const std::string &name : c.absent) EXPECT_FALSE(Exists(dir + "/" + name)) << name;
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(run.err, "");
  std::string golden = std::string(QZ_DRIVER_GOLDEN_DIR) + "/" + c.name + ".txt";
  const char *update = getenv("QZ_UPDATE_GOLDEN");
  if (update != nullptr && update[0] == '1') {
    WriteFile(golden, transcript);
  } else {
    EXPECT_EQ(transcript, ReadFile(golden)) << "golden file " << golden;
  }
  RemoveTree(dir);
}

INSTANTIATE_TEST_SUITE_P(Driver, FamilyScript, ::testing::ValuesIn(FamilyCases()),
                         [](const ::testing::TestParamInfo<FamilyCase> &info) { return std::string(info.param.name); });

/* The lines of every test script, and the string literals of the tests
 * that feed the driver its input, split at their line ends. */
std::set<std::string> ScriptLines() {
  std::set<std::string> lines;
  std::string dir = QZ_DRIVER_SCRIPT_DIR;
  DIR *d = opendir(dir.c_str());
  if (d == nullptr) return lines;
  std::vector<std::string> texts;
  for (dirent *e = readdir(d); e != nullptr; e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".drv") == 0) texts.push_back(ReadFile(dir + "/" + name));
  }
  closedir(d);
  std::string sources = std::string(QZ_DRIVER_GOLDEN_DIR) + "/..";
  for (const char *file : {"test_driver_transcripts.cpp", "test_driver_terminal.cpp"}) {
    std::string text = ReadFile(sources + "/" + file);
    /* "\n" inside the literals ends a script line. */
    for (size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;) text.replace(at, 2, "\n");
    for (char &ch : text) {
      if (ch == '"') ch = '\n';
    }
    texts.push_back(text);
  }
  for (const std::string &text : texts) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.insert(line);
  }
  return lines;
}

TEST(DriverCommandCoverage, EveryCommandWordRunsInSomeTestScript) {
  std::set<std::string> lines = ScriptLines();
  ASSERT_FALSE(lines.empty());
  std::vector<std::string> missing;
  for (int i = 0; i < kCommandCount; ++i) {
    if (lines.count(kCommands[i].word) == 0) missing.push_back(kCommands[i].word);
  }
  std::string list;
  for (const std::string &word : missing) list += word + " ";
  EXPECT_TRUE(missing.empty()) << "command words in no test script: " << list;
}

}  // namespace
