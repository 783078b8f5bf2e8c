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
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
  EXPECT_EQ(transcript, GoldenOrUpdate(golden, transcript)) << "golden file " << golden;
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

std::string Contents(const std::string &path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Plant(const std::string &path, const char *text, mode_t mode) {
  std::ofstream(path) << text;
  chmod(path.c_str(), mode);
}

/* Output and record files are opened as the library opens its logs: a
 * planted link, a file of another user (of any mode) or a second name of a
 * file are refused and left as they are; the user's own private file is
 * emptied and written, and a new file is made 0600. */
TEST(DriverOutputFiles, PlantedFilesAreNeverWrittenThrough) {
  char folder[] = "/tmp/qzdrvoutXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string dir = folder;
  const std::string victim = dir + "/victim";
  Plant(victim, "victim\n", 0600);
  ASSERT_EQ(symlink(victim.c_str(), (dir + "/link").c_str()), 0);
  ASSERT_EQ(symlink((dir + "/nothing").c_str(), (dir + "/dangling").c_str()), 0);
  ASSERT_EQ(link(victim.c_str(), (dir + "/hard").c_str()), 0);
  Plant(dir + "/open", "open\n", 0644);
  std::vector<std::string> refused = {dir + "/link", dir + "/dangling", dir + "/hard", dir + "/open", dir};
  if (geteuid() == 0) {
    for (mode_t mode : {0600, 0666}) {
      std::string other = dir + "/other" + std::to_string(mode);
      Plant(other, "other\n", mode);
      ASSERT_EQ(chown(other.c_str(), 65534, 65534), 0);
      refused.push_back(other);
    }
  } else {
    std::printf("files of another owner not tried: the test does not run as root\n");
  }
  for (const std::string &path : refused) {
    SCOPED_TRACE(path);
    FILE *file = CreatePrivateFile(path.c_str());
    EXPECT_EQ(file, nullptr);
    if (file != nullptr) {
      std::fputs("written\n", file);
      std::fclose(file);
    }
  }
  EXPECT_EQ(Contents(victim), "victim\n");
  EXPECT_EQ(Contents(dir + "/open"), "open\n");
  struct stat info;
  EXPECT_NE(lstat((dir + "/nothing").c_str(), &info), 0) << "a dangling link made its target";
  if (geteuid() == 0) EXPECT_EQ(Contents(dir + "/other438"), "other\n");

  for (const std::string &path : {dir + "/new", dir + "/own"}) {
    if (path == dir + "/own") Plant(path, "a longer earlier text\n", 0600);
    FILE *file = CreatePrivateFile(path.c_str());
    ASSERT_NE(file, nullptr) << path;
    std::fputs("fresh\n", file);
    std::fclose(file);
    EXPECT_EQ(Contents(path), "fresh\n");
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  std::system(("rm -rf '" + dir + "'").c_str());
}

/* The files that export, image and support-file commands write are opened
 * the same way, through the driver over the recording fake: whatever was
 * planted under the name the command writes is refused and left as it is
 * (a link's target untouched, a dangling link's target never made); a new
 * file is made 0600. */
TEST(DriverOutputFiles, CommandFilesAreNeverWrittenThrough) {
  struct Kind {
    const char *name;
    const char *file;   /* the file the command writes, under the work folder */
    const char *script; /* %s: the file name typed */
  } kinds[] = {
      {"export", "out.def", "exp\n1\n1\n1\nforms\n0\n%s\ne\n"},
      {"export_to_file", "out.def", "expf\n1\n1\n1\nforms\n0\n%s\ne\n"},
      {"get_image", "pic.png", "gi\nlogo\n%s\nF\ne\n"},
      {"several_images", "out/logo.png", "gmi\n0\n1\nlogo\nout\ne\n"},
      {"support_file", "report.rep", "gfl\n1\nobj\n0\n1\n%s\n"},
  };
  enum Planted { kNone, kLink, kDangling, kHardLink, kOpenToOthers, kOtherOwner };
  const char *plantNames[] = {"none", "link", "dangling", "hard_link", "open_to_others", "other_owner"};
  if (geteuid() != 0) std::printf("files of another owner not tried: the test does not run as root\n");
  for (const Kind &kind : kinds) {
    for (Planted plant : {kNone, kLink, kDangling, kHardLink, kOpenToOthers, kOtherOwner}) {
      if (plant == kOtherOwner && geteuid() != 0) continue;
      SCOPED_TRACE(std::string(kind.name) + " over " + plantNames[plant]);
      std::string dir = MakeWorkDir(kind.name);
      ASSERT_FALSE(dir.empty());
      ASSERT_EQ(mkdir((dir + "/out").c_str(), 0700), 0);
      const std::string file = dir + "/" + kind.file, victim = dir + "/victim";
      Plant(victim, "victim\n", 0600);
      switch (plant) {
        case kNone: break;
        case kLink: ASSERT_EQ(symlink(victim.c_str(), file.c_str()), 0); break;
        case kDangling: ASSERT_EQ(symlink((dir + "/nothing").c_str(), file.c_str()), 0); break;
        case kHardLink: ASSERT_EQ(link(victim.c_str(), file.c_str()), 0); break;
        case kOpenToOthers: Plant(file, "planted\n", 0644); break;
        case kOtherOwner:
          Plant(file, "planted\n", 0600);
          ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
          break;
      }
      char input[256];
      snprintf(input, sizeof input, kind.script, kind.file);
      DriverRun run = RunDriver(QZ_DRIVER_FAKE, {"-q", "8"}, input, dir);
      EXPECT_EQ(Contents(victim), "victim\n") << run.out;
      struct stat info;
      if (plant == kNone) {
        ASSERT_EQ(lstat(file.c_str(), &info), 0) << run.out;
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
      } else if (plant == kLink || plant == kDangling) {
        ASSERT_EQ(lstat(file.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        EXPECT_NE(lstat((dir + "/nothing").c_str(), &info), 0) << "a dangling link made its target";
      } else if (plant != kHardLink) {
        EXPECT_EQ(Contents(file), "planted\n") << run.out;
      }
      RemoveTree(dir);
    }
  }
}

/* A refused record or output file says why, before the command's own
 * message: the mode of a file open to others, the owner of another user's
 * file, a link. */
TEST(DriverOutputFiles, RefusalsSayWhy) {
  struct Case {
    const char *name;
    const char *script; /* %s: the file name typed */
    const char *message;
  } const commands[] = {
      {"record", "rec\n%s\nq\n", " **** File error during open; no recording started\n"},
      {"output", "oout\n%s\nq\n", "; no change to output file\n"},
  };
  enum Planted { kOpenToOthers, kLink, kHardLink, kOtherOwner };
  struct Planting {
    Planted kind;
    std::string why;
  };
  std::vector<Planting> plants = {
      {kOpenToOthers, "target: group or others have permissions on it (mode 0644; the driver's files are 0600)\n"},
      {kLink, "target: it is a symbolic link\n"},
      {kHardLink, "target: it has more than one link\n"},
  };
  if (geteuid() == 0) {
    plants.push_back({kOtherOwner, "target: it is owned by user 65534, not by this user (0)\n"});
  } else {
    std::printf("files of another owner not tried: the test does not run as root\n");
  }
  for (const Case &c : commands) {
    for (const Planting &plant : plants) {
      SCOPED_TRACE(std::string(c.name) + " " + plant.why);
      std::string dir = MakeWorkDir(c.name);
      ASSERT_FALSE(dir.empty());
      const std::string file = dir + "/target", other = dir + "/other";
      switch (plant.kind) {
        case kOpenToOthers:
          Plant(file, "planted\n", 0644);
          break;
        case kLink:
          Plant(other, "other\n", 0600);
          ASSERT_EQ(symlink(other.c_str(), file.c_str()), 0);
          break;
        case kHardLink:
          Plant(other, "other\n", 0600);
          ASSERT_EQ(link(other.c_str(), file.c_str()), 0);
          break;
        case kOtherOwner:
          Plant(file, "planted\n", 0600);
          ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
          break;
      }
      char input[64];
      snprintf(input, sizeof input, c.script, "target");
      DriverRun run = RunDriver(QZ_DRIVER_FAKE, {"-q", "8"}, input, dir);
      const std::string reason = " **** " + plant.why;
      const size_t said = run.out.find(reason);
      EXPECT_NE(said, std::string::npos) << run.out;
      EXPECT_NE(run.out.find(c.message, said), std::string::npos) << run.out;
      RemoveTree(dir);
    }
  }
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
