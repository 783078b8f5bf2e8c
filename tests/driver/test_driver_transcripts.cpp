/*
 * Golden transcripts of the driver against the recording fake library:
 * command lines, exit statuses, scripts, loops, nesting, quiet masks, output
 * files, recording and worker threads. Each case runs the driver in a fresh
 * directory; its transcript (standard output, exit status, the fake's call
 * trace and the files the case names) must equal golden/<case>.txt byte for
 * byte. QZ_UPDATE_GOLDEN=1 rewrites the golden files instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "run_driver.h"

using namespace driver_test;

namespace {

struct Case {
  const char *name;
  std::vector<std::string> args;
  std::string input;
  int status;
  std::map<std::string, std::string> files; /* made before the run */
  std::vector<std::string> show;            /* shown after the run */
  bool sortTrace = false;                   /* calls of parallel threads */
};

void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }

const std::string k30(30, 'p');
const std::string k31(31, 'p');

/* Prints every channel once: a result ("dver"), a header and an error
 * ("bl" at the keyboard) and a warning ("cout" on standard output). */
const std::string kAllChannels = "dver\nbl\ncout\nq\n";

std::string Nested(int depth) {
  return depth < 11 ? "msst\n" + std::to_string(depth) + "\nex n" + std::to_string(depth + 1) + ".drv\n" : "";
}

std::map<std::string, std::string> NestedFiles() {
  std::map<std::string, std::string> files;
  for (int depth = 1; depth <= 10; ++depth) files["n" + std::to_string(depth) + ".drv"] = Nested(depth);
  return files;
}

std::string ElevenLoops() {
  std::string text;
  for (int i = 0; i < 11; ++i) text += "bl\n1\n";
  text += "msst\n7\n";
  for (int i = 0; i < 11; ++i) text += "el\n";
  return text;
}

/* `count` lines of 1000 blanks: bytes to read and nothing to run. */
std::string BlankLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(1000, ' ') + "\n";
  return text;
}

/* A loop whose body is longer than a stream's buffer. */
std::string LongLoopBody() { return "bl\n3\nmsst\n1\n" + BlankLines(5) + "msst\n2\nel\nmsst\n3\n"; }

/* A loop that begins at byte 4095: the end of a 4096-byte buffer falls
 * within its body. */
std::string LoopAtBufferEnd() {
  std::string text = BlankLines(4);
  text += std::string(4090 - text.size() - 1, ' ') + "\n";
  return text + "bl\n3\nmsst\n5\nel\nmsst\n6\n";
}

/* A 70-term OR chain (each term "field 7 = i") and a target of 70 sums
 * ("i + (i+1 + (...))"): every answer is read by its own prompt, none as a
 * command. */
std::string DeepStatistics() {
  std::string text = "init\nstat\nForm\n";
  for (int i = 0; i < 70; ++i) text += "2\n4\n1\n1\n7\n2\n2\n" + std::to_string(i) + "\n";
  text += "4\n1\n1\n7\n2\n2\n70\n";
  for (int i = 0; i < 70; ++i) text += "3\n1\n2\n2\n" + std::to_string(i) + "\n";
  return text + "1\n7\n1\n0\nq\n";
}

const std::string kWorker = "init\ndver\nterm\nq\n";

std::string WorkerLaunch(int n) {
  std::string id = std::to_string(n);
  return "lwt\nw" + id + ".drv\no" + id + ".txt\n\nworker" + id + "\n\nde_DE.UTF-8\n\n\n0\n";
}

/* Field/value answers of every data type the value reader knows, an
 * attachment from a file (after a name that does not open: asked again at
 * standard input) and one typed, and a type the reader knows nothing of
 * (asked again). */
const std::string kEveryValue =
    "22\n"
    "1\n0\n"
    "2\n1\n3\n"
    "3\n2\n-7\n"
    "4\n3\n1.5\n"
    "5\n4\nabc\n"
    "6\n5\nnote\n"
    "7\n6\n2\n"
    "8\n7\n1700000000\n"
    "9\n8\n6\n"
    "10\n9\n3\n3\n65\nB\n\n"
    "11\n10\n9.99\n"
    "12\n11\natt.bin\n1\nmissing.bin\natt.bin\n"
    "13\n11\ntyped\n2\nabc\n"
    "14\n12\n10.00\nEURO\n5\n"
    "15\n13\n2024-02-29\n"
    "16\n14\n3600\n"
    "17\n30\n"
    "18\n40\n4000000000\n"
    "19\n41\n2\n1\n2\n3\n4\n"
    "20\n42\nv\n"
    "21\n43\nd\n"
    "22\n99\n0\n"; /* 99 is no data type: asked again */

/* One qualification with every operation, relational operator and
 * operand kind: (NOT field 1 < 5 OR from field 9) AND a chain of ANDs whose
 * left children compare field transaction value, status history, negation,
 * sum, value set, currency parts, local variable, query (whose own
 * qualification is field 4 = 1) and screen field. */
const std::string kEveryQualifier =
    "1\n"
    "2\n" "3\n" "4\n4\n" "1\n1\n" "2\n2\n5\n" "5\n9\n"
    "1\n" "4\n7\n" "50\n11\n" "2\n4\na%\n"
    "1\n" "4\n2\n" "4\n3\n2\n" "3\n6\n51\n12\n"
    "1\n" "4\n8\n" "3\n1\n1\n3\n2\n2\n2\n" "5\n2\n2\n1\n4\nx\n"
    "1\n" "4\n6\n" "6\n20\n4\nUSDX\n" "52\n3\n"
    "1\n" "4\n3\n" "53\nOther\nsrv\n4\n1\n1\n4\n2\n2\n1\n8\n3\n" "55\n30\n1\n"
    "4\n5\n" "99\n4\n" "54\n31\n3\n";

const std::string kListShape = "2\n1\n\n;\n\n\n\n1\n1\n2\n";

const std::vector<Case> &Cases() {
  static const std::vector<Case> cases = {
      {"user_domain", {"-q", "8", "-u", "dom\\jo", "-s", "srv"}, "init\nterm\nq\n", 0, {}, {}},
      {"user_attached", {"-q8", "-ujo"}, "init\nq\n", 0, {}, {}},
      {"auth_then_user", {"-q", "8", "-a", "x", "-u", "jo"}, "init\nq\n", 0, {}, {}},
      {"user_then_auth", {"-q", "8", "-u", "jo", "-a", "x"}, "init\nq\n", 0, {}, {}},
      {"password_30", {"-q", "8", "-p", k30}, "init\nq\n", 0, {}, {}},
      {"password_31", {"-q", "8", "-p", k31}, "", 255, {}, {}},
      {"quiet_too_long", {"-q", "1234"}, "", 255, {}, {}},
      {"version", {"-q", "8", "-version", "-u"}, "", 0, {}, {}},
      {"version_long", {"--version"}, "", 255, {}, {}},
      {"unknown_option", {"-v"}, "", 255, {}, {}},
      {"missing_value", {"-q", "8", "-u"}, "", 255, {}, {}},
      {"ignored_options", {"-q", "8", "-c", "12345", "-o", "123", "-"}, "q\n", 0, {}, {}},
      {"c_too_long", {"-c", "123456"}, "", 255, {}, {}},
      /* A port, program or seed that does not fit 32 bits fails the
       * start-up instead of being cut to its low bits. */
      {"port_too_large", {"-q", "8", "-P", "4294967296"}, "init\nq\n", 255, {}, {}},
      {"program_too_large", {"-q", "8", "-S", "99999999999"}, "init\nq\n", 255, {}, {}},
      {"seed_negative", {"-q", "8", "-g", "-1"}, "q\n", 255, {}, {}},
      /* A port that is no number would be 0, "ask the port mapper". */
      {"port_not_a_number", {"-q", "8", "-P", "abc"}, "init\nq\n", 255, {}, {}},
      {"unicode", {"-q", "8", "--unicode", "-l", "en_US", "-t", "UTC"}, "init\nq\n", 0, {}, {}},
      {"unicode_short", {"-q", "8", "-U"}, "init\nq\n", 0, {}, {}},
      {"x_missing", {"-q", "8", "-x", "absent.drv"}, "", 255, {}, {}},
      {"two_scripts",
       {"-q", "8", "-x", "a.drv", "-x", "b.drv"},
       "msst\n3\nq\n",
       0,
       {{"a.drv", "msst\n1\n"}, {"b.drv", "msst\n2\n"}},
       {}},
      {"exit_on_error", {"-q", "8", "--exitOnError", "-s", "fail"}, "dver\ninit\ndver\nq\n", 1, {}, {}},
      {"failure_kept", {"-q", "8", "-s", "fail"}, "init\ndver\nq\n", 1, {}, {}},
      {"end_of_input", {"-q", "8", "-u", "jo"}, "init\ndver\n", 1, {}, {}},
      {"exit_word_e", {"-q", "8"}, "\n# a comment\n\ne\n", 0, {}, {}},
      {"words", {"-q", "8"}, "dver trailing text\n ge\nGE\ntoolong\ndbbx\n?\nq\n", 1, {}, {}},
      {"ex_failed", {"-q", "8"}, "ex absent.drv\nex\n\nq\n", 255, {}, {}},
      {"loops",
       {"-q", "8", "-x", "loops.drv"},
       "el\nq\n",
       1,
       {{"loops.drv", "bl\n0\nmsst\n1\nel\nbl\n-5\nmsst\n2\nel\nbl\n3\nmsst\n3\nbl\n2\nmsst\n4\nel\nel\nel\n"}},
       {}},
      {"loop_eleventh", {"-q", "8", "-x", "eleven.drv"}, "q\n", 1, {{"eleven.drv", ElevenLoops()}}, {}},
      {"loop_long_body", {"-q", "8", "-x", "long.drv"}, "q\n", 0, {{"long.drv", LongLoopBody()}}, {}},
      {"loop_at_buffer_end", {"-q", "8", "-x", "edge.drv"}, "q\n", 0, {{"edge.drv", LoopAtBufferEnd()}}, {}},
      {"nesting", {"-q", "8", "-x", "n1.drv"}, "q\n", 1, NestedFiles(), {}},
      {"quiet_results", {"-q", "9"}, kAllChannels, 1, {}, {}},
      {"quiet_headers", {"-q", "10"}, kAllChannels, 1, {}, {}},
      {"quiet_prompts", {"-q", "12"}, kAllChannels, 1, {}, {}},
      {"quiet_errors", {"-q", "24"}, kAllChannels, 1, {}, {}},
      {"quiet_warnings", {"-q", "40"}, kAllChannels, 1, {}, {}},
      {"quiet_all", {"-q", "63"}, kAllChannels, 1, {}, {}},
      {"output_dir",
       {"-q", "8", "-d", "out"},
       "oout\nr1.txt\n# shown in the file\ndver\noout\nr2.txt\ndver\ncout\ncout\nq\n",
       1,
       {{"out/.keep", ""}},
       {"out/r1.txt", "out/r2.txt"}},
      {"output_quiet", {"-q", "9"}, "oout\nr1.txt\ndver\nq\n", 0, {}, {}},
      {"record",
       {"-q", "8", "-p", "secret"},
       "rec\nrec.drv\n# noted\nlog\n\nuser1\nsecretpw\nen_US;ISO-8859-1\n\n\nsrec \nsrec\ninit\nq\n",
       0,
       {},
       {"rec.drv"}},
      /* Values for the password field (102) and the sealed-text field
       * (123) are recorded as the secret's placeholder, others as typed. */
      {"record_password_fields",
       {"-q", "8"},
       "rec\nrec.drv\ninit\nce\nForm\n3\n102\n4\nhunter2\n123\n4\nsealed text\n8\n4\nvisible\nsrec\nq\n",
       0,
       {},
       {"rec.drv"}},
      /* Locale and character set answers too long for their fields are cut
       * with the same report as any other answer. */
      {"log_cut_locale",
       {"-q", "8"},
       "log\n\n\n\n" + std::string(70, 'l') + "." + std::string(70, 'c') + "\n\n\ninit\nq\n",
       0,
       {},
       {}},
      {"record_script",
       {"-q", "8", "-x", "s.drv"},
       "srec\nq\n",
       0,
       {{"s.drv", "rec\nr.drv\n" + std::string(1500, 'z') + "\ndver\nmsst\n1"}},
       {"r.drv"}},
      {"log_defaults",
       {"-q", "8", "-u", "jo", "-p", "pw", "-l", "fr_FR", "-U", "-s", "srv"},
       "log\n\n\n\n\n\n\ninit\nq\n",
       0,
       {},
       {}},
      {"long_line",
       {"-q", "8"},
       std::string(2000, 'a') + "\noout\n" + std::string(1500, 'b') + "\ndver\nq\n",
       0,
       {},
       {}},
      /* A value of 1500 characters: its first 1023 are the answer, the
       * rest is the next line read. */
      {"long_answer", {"-q", "8"}, "init\nce\nForm\n1\n8\n4\n" + std::string(1500, 'x') + "\nq\n", 0, {}, {}},
      {"deep_qualification", {"-q", "8"}, DeepStatistics(), 0, {}, {}},
      {"init_port", {"-q", "8", "-s", "srv", "-P", "4321", "-S", "390620"}, "init\nssp\n77\n390635\nq\n", 0, {}, {}},
      {"workers",
       {"-q", "8"},
       WorkerLaunch(1) + WorkerLaunch(2) + WorkerLaunch(3) + "rwt\nlt\n\nlt\nabsent.drv\nq\n",
       1,
       {{"w1.drv", kWorker}, {"w2.drv", kWorker}, {"w3.drv", kWorker}},
       {"o1.txt", "o2.txt", "o3.txt"},
       true},
      {"sleep_bounds", {"-q", "8"}, "rst\n5\n4\nrst\n1\n1\nst\n0\nq\n", 1, {}, {}},
      /* The hidden flag adds 1024 to the form type; types 4 and 5 (with
       * or without it) ask a form name; "$SCHEMA$" is the first name of the
       * last list, and an empty list clears it; three short names print on
       * the header's line. */
      {"form_lists",
       {"-q", "8"},
       "init\ngls\n0\n\n\n1\n7\n0\n"
       "gls\n0\n4\nF\n$SCHEMA$\n0\n0\n"
       "gls\n0\n4\nF\ngreek\n0\n0\n"
       "gls\n5\n1028\nF\nempty\n0\n0\n"
       "gls\n0\n5\nF\n$SCHEMA$\n0\n0\nq\n",
       0,
       {},
       {}},
      /* An attachment field is asked no default value and sends the null
       * type; no limits send type 0; the owner defaults to the user; a set
       * sends only what was chosen. */
      {"field_create",
       {"-q", "8", "-u", "jo"},
       "init\ncsf\nForm\n0\nF\nFiles\n11\n\n\n\n1\n3\n1\nT\nF\n2048\n0\n0\n0\n\n\n\n\n"
       "csfwi\nForm\n536870950\nT\nText\n4\n1\n2\n0\nT\nabc\n0\nF\n0\n0\nhelp\nowner\ndiary\n2\n0\n7\n"
       "ssf\nForm\n536870950\n11\nT\nNew name\nF\nT\n3\nF\nF\nF\nT\nT\nF\nF\nT\nsomeone\nF\n"
       "ssf\nForm\n536870950\n4\nF\nF\nF\nF\nF\nT\nxyz\nF\nF\nF\nF\nF\nF\nq\n",
       0,
       {},
       {}},
      /* A form list of 3 and of 0 forms; a set with a workflow type
       * other than 1 asks no form question and sends no connect; a get of
       * several whose answer is shorter than the names asked reports only
       * the positions both have. */
      {"filter_connect",
       {"-q", "8", "-u", "jo"},
       "init\ncf\nF3\n\n1\n3\nA\nB\nC\n0\n1\n0\n0\n0\n\n\n\n0\n0\n\n"
       "cf\nF0\n\n1\n0\n0\n1\n0\n0\n0\n\n\n\n0\n0\n\n"
       "sf\nF0\nF\nF\n2\nF\nF\nF\nF\nF\nF\nF\nF\nF\nF\nF\n"
       "sf\nF0\nF\nF\n1\nT\n1\nA\nF\nF\nF\nF\nF\nF\nF\nF\nF\nF\nF\n"
       "gmf\n0\n3\nF3\nF0\nX\nq\n",
       0,
       {},
       {}},
      /* The owner and change diary a set filter is given reach the call. */
      {"workflow_set_owner",
       {"-q", "8"},
       "init\n"
       "sf\nF1\nF\nF\n2\nF\nF\nF\nF\nF\nF\nT\nBob\nT\nfilter note\nF\nF\nF\nq\n",
       0,
       {},
       {}},
      /* A failed alert event still prints its (empty) entry id; an empty
       * alert message is passed with the length 1 and prints no parts. */
      {"alerts",
       {"-q", "8"},
       "init\ncae\nDemo\nHello\n3\nsrc\nsrv\nForm\n1\ncae\nfail\n\n\n\n\n\n\n"
       "rfa\n7000\n1\ndfa\n7000\nglau\ngac\n0\ndcam\n\ndcam\n2\\1700000000\\1\\2\\text\\\nq\n",
       1,
       {},
       {}},
      /* The assignment prompts as a script sees them: a negation asks its
       * right operand only, a function numbers its parameters from 0, a
       * request exchange asks no command (the calls fail: no session). */
      {"assign_prompts", {}, "ecasn\n4\n6\n1\n2\n5\necasn\n5\n14\n2\n0\n0\necasn\n6\ns\nt\n3\np\nF\nq\n", 1, {}, {}},
      {"entry_values",
       {"-q", "8"},
       "init\nce\nForm\n" + kEveryValue + "ge\nForm\n1\n$CREATE_ENTRY_ID$\n2\n1\n8\nterm\nq\n",
       0,
       {{"att.bin", "0123456789"}},
       {}},
      {"entry_print", {"-q", "8"}, "init\nge\nAllTypes\n1\nx\n0\nq\n", 0, {}, {}},
      {"entry_print_quiet_times", {"-q", "200"}, "init\nge\nAllTypes\n1\nx\n0\nq\n", 0, {}, {}},
      {"entry_missing",
       {"-q", "8"},
       "init\nge\nmissing\n1\n000000000000009\n0\nge\nForm\n0\n0\nme\nForm\n0\n1\nme\nForm\n0\n\nq\n",
       1,
       {},
       {}},
      {"entry_lists",
       {"-q", "8"},
       "init\ngle\nForm\n" + kEveryQualifier + kListShape + "5\n10\nT\nT\ngle\nForm\n0\n0\n0\n\n\n\n\n" +
           "ge\nForm\n1\n$LAST_GLE_LIST_ID$\n0\n" + "glewf\nForm\n0\n0\n0\n\n\n\n\n" +
           "ge\nForm\n1\n$FIRST_LIST_ID$\n0\n" + "goewf\nForm\n0\n0\n0\nT\n\n" +
           "gleb\nForm\n0\n0\n0\n2\n\n\nT\nT\n\n" + "q\n",
       0,
       {},
       {}},
      {"server_info", {"-q", "8"}, "init\ngsi\n7\n12\n10\n0\n334\n6\n272\n318\nq\n", 0, {}, {}},
      {"entry_multiform",
       {"-q", "8"},
       "init\nglmsf\n"
       "3\n"
       "0\nParent\n\n"
       "1\nN\n"
       "1\n0\nChild\n\n"
       "1\n2\n\n"
       "0\n"
       "1\n"
       "4\n1\n1\n1\nParent\n1\n2\nN\n"
       "2\nR\n"
       "1\nTree\n\n"
       "\n"
       "0\n"
       "0\n"
       "0\n"
       "3\n"
       "0\n"
       "4\n8\n1\n5\n\n7\n1\n0\nOther\nO\n9\n\n0\n"
       "2\n8\nParent\n536870913\n\n"
       "4\n7\n1\n8\n\n2\n4\na%\n"
       "1\n536870913\nN\n2\n"
       "\n\nT\n\nq\n",
       0,
       {},
       {}},
      /* Numbers that do not fit, in a script: each refused with a message,
       * the command's remaining answers read, its call not made, and the
       * run ends with the status of a failed command; a value that fits
       * goes through. */
      {"numbers_refused_script",
       {"-q", "8", "-x", "numbers.drv"},
       "",
       1,
       {{"numbers.drv",
         "init\n"
         "ce\nForm\n1\n4831838216\n2\n5\n"
         "ce\nForm\n1\n536870913\n2\n99999999999\n"
         "ce\nForm\n1\n536870913\n40\n-1\n"
         "ce\nForm\n99999999999\n"
         "glu\n0\n-2147483649\n"
         "ce\nForm\n2\n536870913\n2\n-2147483648\n536870914\n40\n4294967295\n"
         "q\n"}},
       {}},
      /* The same answers typed at standard input are asked again. */
      {"numbers_asked_again",
       {"-q", "8"},
       "init\nce\nForm\n1\n4831838216\n536870913\n2\n99999999999\n42\n"
       "ce\nForm\n99999999999\n0\nq\n",
       0,
       {},
       {}},
      {"entry_others",
       {"-q", "8"},
       "init\ngme\nForm\n2\n1\nE1\n1\nmissing\n1\n8\n"
       "se\nForm\n2\nP1\nP2\n1\n8\n4\nnew\n1700000000\n2\n"
       "de\nForm\n1\nE1\n3\n"
       "stat\nForm\n0\n3\n6\n1\n7\n4\n1\n2\n"
       "geb\nForm\n1\nE1\n\nout.bin\n"
       "sve\nForm\n1\nE1\n0\n0\n"
       "lqs\nForm\n\n'Status' = 1\n"
       "q\n",
       0,
       {},
       {}},
  };
  return cases;
}

class Transcript : public ::testing::TestWithParam<Case> {};

TEST_P(Transcript, MatchesGolden) {
  const Case &c = GetParam();
  std::string dir = MakeWorkDir(c.name);
  ASSERT_FALSE(dir.empty());
  DriverRun run = RunDriver(QZ_DRIVER_FAKE, c.args, c.input, dir, c.files);
  std::string transcript = run.out;
  transcript += "---- exit status " + std::to_string(run.status) + "\n";
  if (c.sortTrace) {
    std::vector<std::string> lines;
    std::istringstream in(run.trace);
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    std::sort(lines.begin(), lines.end());
    run.trace.clear();
    for (const std::string &line : lines) run.trace += line;
  }
  transcript += "---- calls\n" + run.trace;
  for (const std::string &name : c.show) {
    transcript += "---- " + name + "\n" + ReadFile(dir + "/" + name);
  }
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(run.err, "");
  std::string golden = std::string(QZ_DRIVER_GOLDEN_DIR) + "/" + c.name + ".txt";
  EXPECT_EQ(transcript, GoldenOrUpdate(golden, transcript)) << "golden file " << golden;
  RemoveTree(dir);
}

INSTANTIATE_TEST_SUITE_P(Driver, Transcript, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

/* A list whose array cannot be allocated (4294967295 field/value pairs)
 * is refused, never read as an empty list: a script's command fails
 * without its call, an answer at standard input is asked again. The
 * sanitizer's allocator is told to fail as the C library's does. */
TEST(DriverNoMemory, ListTooLargeToAllocateIsRefused) {
  const char *kept = getenv("ASAN_OPTIONS");
  const std::string saved = kept != nullptr ? kept : "";
  setenv("ASAN_OPTIONS", (saved + (saved.empty() ? "" : ":") + "allocator_may_return_null=1").c_str(), 1);
  struct Run {
    const char *name;
    std::vector<std::string> args;
    std::string input;
    std::map<std::string, std::string> files;
    int status;
  } const runs[] = {
      {"no_memory_script",
       {"-q", "8", "-x", "big.drv"},
       "",
       {{"big.drv", "init\nce\nForm\n4294967295\nce\nForm\n1\n536870913\n2\n7\nq\n"}},
       1},
      {"no_memory_asked_again", {"-q", "8"}, "init\nce\nForm\n4294967295\n1\n536870913\n2\n7\nq\n", {}, 0},
  };
  for (const Run &r : runs) {
    std::string dir = MakeWorkDir(r.name);
    ASSERT_FALSE(dir.empty());
    DriverRun run = RunDriver(QZ_DRIVER_FAKE, r.args, r.input, dir, r.files);
    std::string transcript = run.out + "---- exit status " + std::to_string(run.status) + "\n---- calls\n" + run.trace;
    EXPECT_EQ(run.status, r.status) << r.name << run.err;
    std::string golden = std::string(QZ_DRIVER_GOLDEN_DIR) + "/" + r.name + ".txt";
    EXPECT_EQ(transcript, GoldenOrUpdate(golden, transcript)) << "golden file " << golden;
    RemoveTree(dir);
  }
  if (kept != nullptr) {
    setenv("ASAN_OPTIONS", saved.c_str(), 1);
  } else {
    unsetenv("ASAN_OPTIONS");
  }
}

/* The random sleeps of a run repeat for the same seed. */
TEST(DriverRandom, SameSeedSameSleeps) {
  const std::string script = "rst\n0\n1\nrst\n0\n1\nrst\n0\n1\nrst\n0\n1\nq\n";
  std::string outputs[2];
  for (std::string &output : outputs) {
    std::string dir = MakeWorkDir("seed");
    DriverRun run = RunDriver(QZ_DRIVER_FAKE, {"-q", "8", "-g", "42"}, script, dir);
    EXPECT_EQ(run.status, 0);
    output = run.out;
    RemoveTree(dir);
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  /* The sleeps are those of the C library's generator seeded with 42,
   * scaled to the bounds 0 and 1. */
  srandom(42);
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    unsigned long long r = static_cast<unsigned long long>(random());
    std::string line = "Sleeping for " + std::to_string((r + (1ull << 30)) >> 31) + " second(s)";
    at = outputs[0].find(line, at);
    ASSERT_NE(at, std::string::npos) << i << outputs[0];
    ++at;
  }
}

}  // namespace

namespace {

/* Workers launched with "lwt" run nothing before "rwt": the main thread's
 * call, made after the launches and a pause, comes before every worker's. */
TEST(DriverWorkers, WaitingWorkersStartAtRelease) {
  std::string dir = MakeWorkDir("release");
  std::string input;
  for (int n = 1; n <= 3; ++n) input += WorkerLaunch(n);
  input += "msst\n200\ninit\nrwt\nq\n";
  DriverRun run = RunDriver(QZ_DRIVER_FAKE, {"-q", "8", "-u", "main"}, input, dir,
                            {{"w1.drv", kWorker}, {"w2.drv", kWorker}, {"w3.drv", kWorker}});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.trace.rfind("QZInitialization auth=[] user=[main]", 0), 0u) << run.trace;
  EXPECT_EQ(std::count(run.trace.begin(), run.trace.end(), '\n'), 7) << run.trace;
  RemoveTree(dir);
}

}  // namespace

namespace {

/* A thread that ends with workers still waiting for "rwt" releases them
 * before it joins them, instead of waiting for ever. */
TEST(DriverWorkers, UnreleasedWorkersRunAtTheEnd) {
  std::string dir = MakeWorkDir("unreleased");
  DriverRun run = RunDriver(QZ_DRIVER_FAKE, {"-q", "8"}, WorkerLaunch(1) + "q\n", dir, {{"w1.drv", kWorker}}, 20);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(ReadFile(dir + "/o1.txt").find("Patch"), std::string::npos);
  RemoveTree(dir);
}

/* The end of a worker's script ends the whole process with status 1, after
 * the worker's own output reached its file. */
TEST(DriverWorkers, WorkerEndOfInputEndsTheProcess) {
  std::string dir = MakeWorkDir("workereof");
  DriverRun run = RunDriver(QZ_DRIVER_FAKE, {"-q", "8"}, "lt\nw.drv\no.txt\n\n\n\n\n\n\n0\nmsst\n5000\nq\n", dir,
                            {{"w.drv", "init\ndver\n"}}, 20);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(ReadFile(dir + "/o.txt"),
            "\n   QZInitialization  results\nReturnCode:  OK\nStatus List : 0 items\n1.0 Patch 001 202612171200\n"
            "\n*** EOF on input file; exiting\n");
  EXPECT_NE(run.trace.find("QZTermination"), std::string::npos);
  RemoveTree(dir);
}

/* Record, output and worker output files are created for their owner only:
 * they hold what was typed and what the server answered. */
TEST(DriverFiles, CreatedFilesAreTheOwnersOnly) {
  std::string dir = MakeWorkDir("filemodes");
  mode_t saved = umask(022);
  DriverRun run = RunDriver(QZ_DRIVER_FAKE, {"-q", "8"},
                            "rec\nr.drv\noout\no.txt\ndver\nlt\nw.drv\nwo.txt\n\n\n\n\n\n\n0\nmsst\n5000\nq\n", dir,
                            {{"w.drv", "dver\n"}}, 20);
  umask(saved);
  for (const char *name : {"r.drv", "o.txt", "wo.txt"}) {
    struct stat info;
    ASSERT_EQ(stat((dir + "/" + name).c_str(), &info), 0) << name << "\n" << run.out;
    EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
  }
  RemoveTree(dir);
}

}  // namespace
