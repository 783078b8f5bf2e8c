/*
 * The bounds every reader of the library keeps on hostile documents: no
 * element deeper than the deepest the readers take, no element with more
 * attributes than any of them reads. A document past either is refused as
 * it is read, in memory that does not grow with what follows the refusal.
 * Each reader runs in a child process of its own, so that the growth of
 * its largest resident size is its own.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/xml_common.h"
#include "entries/complex_entry.h"
#include "xml_test_util.h"

namespace {

using namespace xmltest;

/* What one read gave: its result, its first status entry, and how far the
 * largest resident size of the process grew while it ran. */
struct Outcome {
  int rc = -1;
  int number = 0;
  std::string text;
  long growthKiB = 0;
};

using Reader = std::function<int(const std::string &document, QZStatusList *status)>;

long MaxRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

/* Runs `read` on `document` in a child process (which starts with the
 * parent's resident size as its largest) and reports back through a pipe. */
Outcome ReadInChild(const Reader &read, const std::string &document) {
  Outcome outcome;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return outcome;
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    QZStatusList status = {0, nullptr};
    long before = MaxRssKiB();
    int rc = read(document, &status);
    long growth = MaxRssKiB() - before;
    char line[512];
    int length = std::snprintf(line, sizeof(line), "%d %d %ld %.300s", rc, FirstNumber(status),
                               growth, FirstText(status).c_str());
    ssize_t written = write(pipeEnds[1], line, static_cast<size_t>(length));
    _exit(written == length ? 0 : 1);  // no leak check in the child
  }
  close(pipeEnds[1]);
  std::string reply;
  char buffer[512];
  ssize_t got;
  while ((got = ::read(pipeEnds[0], buffer, sizeof(buffer))) > 0) reply.append(buffer, got);
  close(pipeEnds[0]);
  int waited = 0;
  waitpid(child, &waited, 0);
  if (!WIFEXITED(waited) || WEXITSTATUS(waited) != 0) return outcome;
  int used = 0;
  if (std::sscanf(reply.c_str(), "%d %d %ld %n", &outcome.rc, &outcome.number, &outcome.growthKiB,
                  &used) < 3) {
    return outcome;
  }
  outcome.text = reply.substr(static_cast<size_t>(used));
  return outcome;
}

int ListObjects(const std::string &text, QZStatusList *status) {
  Parser parser;
  QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(text.c_str())};
  QZObjectInfoList objects = {0, nullptr};
  int rc = GetListXMLObjects(&parser.handle, &document, &objects, status);
  FreeQZObjectInfoList(&objects, 0);
  return rc;
}

int ParseDefinitions(const std::string &text, QZStatusList *status) {
  Parser parser;
  int rc = parser.ParseText(text);
  std::swap(*status, parser.status);
  return rc;
}

int PullEntry(const std::string &text, QZStatusList *status) {
  QZXMLInputDoc input = {QZXML_INPUT_TEXT, const_cast<char *>(text.c_str())};
  char form[QZ_MAX_NAME_SIZE + 1] = {};
  QZULong32 version = 0;
  QZFieldValueList values = {0, nullptr};
  int rc = PullGetEntryFromXML(&input, form, nullptr, nullptr, &values, &version, status);
  FreeQZFieldValueList(&values, 0);
  return rc;
}

int ComplexGetRequest(const std::string &text, QZStatusList *status) {
  QZComplexEntryGetIn request;
  std::memset(&request, 0, sizeof(request));
  int flag = 0;
  int rc = GetComplexEntryGetFromXML(text.c_str(), &request, &flag, status);
  FreeQZComplexEntryGetIn(&request, 0);
  return rc;
}

int ComplexCreateInput(const std::string &text, QZStatusList *status) {
  static const char kMapping[] =
      "<qzDocMapping><element name=\"list\"><formMapping>"
      "<form formName=\"F\" primaryKeyId=\"1\" foreignKeyId=\"\"/>"
      "<element name=\"a\" dataType=\"string\"><fieldMapping qzFieldId=\"8\"/></element>"
      "</formMapping></element></qzDocMapping>";
  QZComplexEntryCreateList list = {0, nullptr};
  int rc = GetComplexEntryCreateFromXML(kMapping, text.c_str(), nullptr, &list, status);
  FreeQZComplexEntryCreateList(&list, 0);
  return rc;
}

/* One reader with a document of its kind: `head` opens `levels` elements
 * around the place where the test's own content goes, `tail` closes them;
 * `deepest` is the deepest element the reader takes (the documents of
 * complex entries are read by walks that recurse: they stop sooner). A
 * reader refuses nesting and crowding either as the SAX readers do (8941
 * or 8942 naming the element or attribute, with its place) or as the DOM
 * readers do (8940 with the bound in the text). */
struct Row {
  const char *what;
  Reader read;
  const char *head;
  const char *tail;
  int levels;
  int deepest;
  bool dom;
};

const std::vector<Row> &Rows() {
  static const std::vector<Row> rows = {
      {"names-only listing", ListObjects,
       "<root><formData><formName>F</formName><dataBlock>", "</dataBlock></formData></root>", 3,
       QZXML_MAX_ELEMENT_DEPTH, false},
      {"definitions parse", ParseDefinitions,
       "<root><formData><formName>F</formName><dataBlock>", "</dataBlock></formData></root>", 3,
       QZXML_MAX_ELEMENT_DEPTH, false},
      {"older definitions mapped up", ParseDefinitions,
       "<root qzDocVersion=\"9\"><formData><formName>F</formName><dataBlock>",
       "</dataBlock></formData></root>", 3, QZXML_MAX_ELEMENT_DEPTH, false},
      {"entry document", PullEntry,
       "<qzGetEntry form=\"F\"><getEntryReply><entry>", "</entry></getEntryReply></qzGetEntry>", 3,
       QZXML_MAX_ELEMENT_DEPTH, true},
      {"complex get request", ComplexGetRequest, "<qzDocMapping>", "</qzDocMapping>", 1,
       QZXML_MAX_ELEMENT_DEPTH, false},
      {"complex input", ComplexCreateInput, "<list>", "</list>", 1, kDeepestComplexDocument,
       true},
  };
  return rows;
}

std::string Nested(int levels) { return NestedElements(levels, "deep"); }

/* Whether the read was refused for the element one past the deepest the
 * reader takes: a SAX reader names it with its place (the column after
 * its start tag), which tells this refusal from one of the first "deep"
 * by a reader that takes no unknown element at all. */
bool RefusedForDepth(const Row &row, const Outcome &outcome) {
  if (row.dom) {
    return outcome.number == 8940 && outcome.text.find("nested deeper") != std::string::npos;
  }
  const size_t column = std::strlen(row.head) + (row.deepest - row.levels + 1) * 6 + 1;
  return outcome.number == 8941 &&
         outcome.text == "deep, line: 1, column " + std::to_string(column);
}

// The deepest a reader takes is not refused for its depth (the document
// may fail for what it holds); one level more is, and a document of a
// million levels is refused at that level, its size no more than the
// text's own. A reader that kept a record per open element to the end
// grew by hundreds of megabytes here.
TEST(XmlLimits, EveryReaderRefusesNestingPastTheDeepestInBoundedMemory) {
  const std::string million = Nested(1000000);
  for (const Row &row : Rows()) {
    SCOPED_TRACE(row.what);
    const int fits = row.deepest - row.levels;
    Outcome atBound = ReadInChild(row.read, row.head + Nested(fits) + row.tail);
    EXPECT_FALSE(RefusedForDepth(row, atBound)) << atBound.number << " " << atBound.text;
    Outcome past = ReadInChild(row.read, row.head + Nested(fits + 1) + row.tail);
    EXPECT_EQ(past.rc, 2);
    EXPECT_TRUE(RefusedForDepth(row, past)) << past.number << " " << past.text;
    Outcome deep = ReadInChild(row.read, row.head + million + row.tail);
    EXPECT_EQ(deep.rc, 2);
    EXPECT_TRUE(RefusedForDepth(row, deep)) << deep.number << " " << deep.text;
    // A few copies of the 7 MB text at most (hundreds of megabytes before).
    EXPECT_LT(deep.growthKiB, 96 * 1024);
  }
}

std::string Crowded(int attributes) {
  std::string text = "<crowd";
  for (int i = 0; i < attributes; ++i) text += " a" + std::to_string(i) + "=\"v\"";
  return text + "/>";
}

// An element of as many attributes as any reader takes is not refused for
// them; one more, or 200,000 (whose attribute map, built one insertion at
// a time, took time growing with their square), is refused at that
// element, naming the first attribute past the bound where the reader
// names attributes.
TEST(XmlLimits, EveryReaderRefusesAnElementWithMoreAttributesThanItTakes) {
  for (const Row &row : Rows()) {
    SCOPED_TRACE(row.what);
    for (int attributes : {QZXML_MAX_ELEMENT_ATTRIBUTES, QZXML_MAX_ELEMENT_ATTRIBUTES + 1, 200000}) {
      SCOPED_TRACE(attributes);
      Outcome outcome = ReadInChild(row.read, row.head + Crowded(attributes) + row.tail);
      const std::string first = "a" + std::to_string(QZXML_MAX_ELEMENT_ATTRIBUTES);
      bool refused = row.dom ? outcome.number == 8940 &&
                                   outcome.text.find("more than " +
                                                     std::to_string(QZXML_MAX_ELEMENT_ATTRIBUTES) +
                                                     " attributes") != std::string::npos
                             : outcome.number == 8942 && outcome.text.rfind(first + ", line: ", 0) == 0;
      if (attributes == QZXML_MAX_ELEMENT_ATTRIBUTES) {
        EXPECT_FALSE(refused) << outcome.number << " " << outcome.text;
        EXPECT_GE(outcome.rc, 0);
      } else {
        EXPECT_EQ(outcome.rc, 2);
        EXPECT_TRUE(refused) << outcome.number << " " << outcome.text;
      }
    }
  }
}

}  // namespace
