/*
 * Active links, filters and escalations written whole through their
 * Set<Kind>ToXML calls (golden files, xmllint, tag table, listed back by
 * the library's own reader), the execute-on keywords in their order, the
 * escalation schedules, and failures that deliver nothing.
 */
#include <cstring>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "base/qz_alloc.h"
#include "writer/definition_builders.h"
#include "xml_writer_util.h"

namespace {

using namespace xmltest;
XERCES_CPP_NAMESPACE_USE

const std::string kGoldenDir = QZXML_GOLDEN_DIR;

/* A written document: golden text, xmllint, and every name in the tag table. */
void ExpectGoldenDocument(const std::string &text, const std::string &file) {
  // With QZXML_UPDATE_GOLDEN set, the golden file is rewritten before it is read, so the
  // comparison then holds by construction; the xmllint and tag table checks still judge the new
  // text.
  std::string path = kGoldenDir + "/" + file;
  if (std::getenv("QZXML_UPDATE_GOLDEN") != nullptr) WriteFile(path, text);
  EXPECT_EQ(text, ReadFile(path)) << file;
  EXPECT_EQ(XmllintProblems(text), "") << file;
  // The source reads the bytes of `text` in place, and the parser owns the DOM document it builds,
  // so both must live until the names have been checked.
  XercesDOMParser parser;
  MemBufInputSource source(reinterpret_cast<const XMLByte *>(text.data()), text.size(), "");
  parser.parse(source);
  // A fatal assertion returns from this helper only: it keeps the next line from following a null
  // document, while the calling test carries on.
  ASSERT_NE(parser.getDocument(), nullptr);
  EXPECT_EQ(NamesOutsideTagTable(parser.getDocument()->getDocumentElement()), "") << file;
}

// Cuts everything up to and including the first "?>", so a golden file starts with whatever
// follows the declaration. A text without a declaration comes back unchanged.
std::string Body(const Written &written) {
  // The declaration line differs by the process's code set; the rest is fixed.
  std::string text = written.Text();
  size_t end = text.find("?>");
  return end == std::string::npos ? text : text.substr(end + 2);
}

/* The names of the objects the library's own reader finds in a text. */
std::string ParsedNames(const std::string &text) {
  // The parser has to outlive the loop, because the names are copied out of its `parsed` list.
  Parser parser;
  EXPECT_EQ(parser.ParseText(text), 0) << StatusText(parser.status);
  std::string names;
  for (QZULong32 i = 0; i < parser.parsed.numItems; ++i) {
    // Each name ends in ";", so one expected name compared as a whole also shows that no second
    // object was found.
    names += std::string(parser.parsed.structItemList[i].name) + ";";
  }
  return names;
}

// The action borrows `file`, and the cast only satisfies the field's type. Callers pass string
// literals, so the result must be neither written through nor handed to a freeing routine.
QZFilterActionStruct Log(const char *file) {
  QZFilterActionStruct action;
  // Clears the whole union, not just the member set below, so no stray bytes reach the writer.
  std::memset(&action, 0, sizeof(action));
  action.action = QZ_FILTER_ACTION_LOG;
  action.u.logFile = const_cast<char *>(file);
  return action;
}

// Arguments shared by the whole-document tests. Several members point at others in the same
// object, so a copied Common would still point into the original; each test builds its own.
struct Common {
  char owner[6] = "Demo";
  char changer[6] = "Admin";
  QZTimestamp modified = 1700000000;
  char help[1] = "";
  // The literal is split after each \x04 because a hex escape takes as many hex digits as follow:
  // the "De" of "Demo" and the "c" of "created" would otherwise become part of the escape.
  char diary[32] = "1700000000\x04" "Demo\x04" "created\x03";
  QZPropStruct property{};
  QZPropList properties{};
  QZNameType forms[2] = {"Ticket", "Ticket History"};
  QZNameList formList = {2, forms};
  QZWorkflowConnectStruct connect{};
  QZRelOpStruct relation{};
  QZQualifierStruct query{};
  char errorName[12] = "On Error";
  QZULong32 errorOptions = 1;
  QZULong32 enable = 1;
  QZULong32 order = 500;

  // Links the parts together: `properties` to the single property, `connect` to the two form
  // names, and `query` to `relation`, which reads field 7 = enum value 1.
  Common() {
    property.prop = 90015;
    property.value.dataType = QZ_DATA_TYPE_CHAR;
    property.value.u.charVal = const_cast<char *>("x");
    properties = {1, &property};
    connect.type = 1;
    connect.u.schemaList = &formList;
    relation.operation = QZ_REL_OP_EQUAL;
    relation.operandLeft.tag = QZ_FVA_FIELD;
    relation.operandLeft.u.fieldId = 7;
    relation.operandRight.tag = QZ_FVA_VALUE;
    relation.operandRight.u.value.dataType = QZ_DATA_TYPE_ENUM;
    relation.operandRight.u.value.u.enumVal = 1;
    query.operation = QZ_COND_OP_REL_OP;
    query.u.relOp = &relation;
  }
};

TEST(XmlWorkflow, AFilterWrittenWhole) {
  Common c;
  // Two actions in one branch and one in the other, with different paths, so swapped branches or a
  // changed order would show in the golden text.
  QZFilterActionStruct ifs[2] = {Log("/tmp/if1"), Log("/tmp/if2")};
  QZFilterActionStruct elses[1] = {Log("/tmp/else")};
  QZFilterActionList ifActions = {2, ifs}, elseActions = {1, elses};
  QZULong32 mask = 1 | 8 | 0x80;  // getEntry, delete and a bit beyond the list
  QZULong32 version = 11;
  char name[] = "Ticket: Close";
  Written filter;
  ASSERT_EQ(SetFilterToXML(&filter.document, 1, name, &c.order, &c.connect, &mask, &c.enable,
                           &c.query, &ifActions, &elseActions, c.owner, c.changer, &c.modified,
                           c.help, c.diary, &c.properties, &c.errorOptions, c.errorName, &version,
                           &filter.status),
            0)
      << StatusText(filter.status);
  ExpectGoldenDocument(Body(filter), "filter.xml");
  // The library's own names reader lists it back.
  EXPECT_EQ(ParsedNames(filter.Text()), "Ticket: Close;");
}

TEST(XmlWorkflow, AnActiveLinkWrittenWhole) {
  Common c;
  QZActiveLinkActionStruct action;
  std::memset(&action, 0, sizeof(action));
  action.action = QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW;
  QZActiveLinkActionList ifActions = {1, &action};
  QZInternalId groups[2] = {1, 536870920};
  QZInternalIdList access = {2, groups};
  // Bits 0, 6, 7 and 26 lie within the 27 bits that the keyword test below expects words for; bit
  // 30 lies beyond them.
  QZULong32 mask = (1u << 6) | (1u << 7) | (1u << 0) | (1u << 26) | (1u << 30);
  QZInternalId control = 536870915, focus = 8;
  unsigned char report[] = "report bytes";
  // The size 12 counts the characters of "report bytes" and leaves out the array's terminating
  // zero.
  QZSupportFileInfoStruct file = {1, 3, 0, report, 12};
  QZSupportFileInfoList files = {1, &file};
  char name[] = "Ticket: Button";
  Written link;
  // The else actions, help, diary, error options and version are null here, unlike in the filter
  // test, so this golden file also fixes what is written when they are absent.
  ASSERT_EQ(SetActiveLinkToXML(&link.document, 1, name, &c.order, &c.connect, &access, &mask,
                               &control, &focus, &c.enable, &c.query, &ifActions, nullptr, &files,
                               c.owner, c.changer, &c.modified, nullptr, nullptr, &c.properties,
                               nullptr, c.errorName, nullptr, &link.status),
            0)
      << StatusText(link.status);
  ExpectGoldenDocument(Body(link), "activelink.xml");
  EXPECT_EQ(ParsedNames(link.Text()), "Ticket: Button;");
}

/* The text of the first element `name` of a document. */
std::string ElementText(const std::string &document, const char *name) {
  // Matches the bare tag only: an element written with attributes would not be found and would be
  // reported as missing.
  std::string open = std::string("<") + name + ">";
  size_t start = document.find(open);
  if (start == std::string::npos) {
    // An empty element gives "" and an absent one gives "<missing>", so a case that expects ""
    // still proves the element was written.
    return document.find(std::string("<") + name + "/>") != std::string::npos ? "" : "<missing>";
  }
  start += open.size();
  // Takes the text up to the next tag, with entities left as they are written.
  return document.substr(start, document.find('<', start) - start);
}

TEST(XmlWorkflow, ExecuteOnKeywordsInTheirOrder) {
  struct Case {
    bool activeLink;
    QZULong32 mask;
    const char *words;
  };
  // With no known bit set, an active link writes "none" but a filter writes an empty element. Bits
  // beyond the list add no word: 27 and 31 leave an active link at "none", and all 32 bits give a
  // filter just its seven words.
  const Case kCases[] = {
      {true, 0, "none"},
      {true, 1u << 27 | 1u << 31, "none"},
      {true, (1u << 6) | (1u << 7), "menuChoice menuOpen"},
      {true, 0x07FFFFFF,
       "button return submit modify display modifyAll menuChoice menuOpen loseFocus setDefault "
       "query afterModify afterSubmit gainFocus windowOpen windowClose undisplay copySubmit "
       "windowLoaded onInterval onEvent tableContentChange hoverOnFieldLabel hoverOnFieldData "
       "hoverOnField expand collapse"},
      {false, 0, ""},
      {false, 1 | 8, "getEntry delete"},
      {false, 0xFFFFFFFF, "getEntry modify submit delete merge guide svcAction"},
  };
  for (const Case &c : kCases) {
    Written written;
    // The case is const, so the mask is copied to a local whose address can be passed as a plain
    // pointer.
    QZULong32 mask = c.mask;
    char name[] = "W";
    // Everything but the name, the mask and the status is null, so these calls also show that the
    // other parts may be left out.
    int rc = c.activeLink
                 ? SetActiveLinkToXML(&written.document, 0, name, nullptr, nullptr, nullptr, &mask,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, &written.status)
                 : SetFilterToXML(&written.document, 0, name, nullptr, nullptr, &mask, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, &written.status);
    ASSERT_EQ(rc, 0) << StatusText(written.status);
    EXPECT_EQ(ElementText(written.Text(), "executeOn"), c.words) << c.mask;
  }
}

TEST(XmlWorkflow, EscalationSchedules) {
  struct Case {
    QZEscalationTmStruct time;
    const char *golden;  // the "escalationTime" element's text, tabs as written
  };
  QZEscalationTmStruct interval{}, edges{}, every{}, none{};
  interval.escalationTmType = 1;
  interval.u.interval = 300;
  edges.escalationTmType = 2;
  // Days of the month count from 1: bit 0 gives 1, bit 30 gives 31, and bit 31 has no day and is
  // dropped. For weekdays, 1 is sunday, 64 is saturday and 128 is dropped. The empty hour mask
  // writes no element. The cast is needed because an unsigned value with bit 31 set may not be
  // narrowed to a signed field inside braces.
  edges.u.date = {static_cast<QZLong32>(1u | 1u << 30 | 1u << 31), 1 | 64 | 128, 0, 5};
  every.escalationTmType = 2;
  // The low 24 bits stand for hours 0 to 23. Both day masks are zero, so neither day element is
  // expected.
  every.u.date = {0, 0, 0x00FFFFFF, 59};
  none.escalationTmType = 0;
  const Case kCases[] = {
      // No schedule: the empty element, which reads back as no schedule.
      {none, "<escalationTime/>"},
      {interval, "<escalationTime>\n\t\t\t<interval>300</interval>\n\t\t</escalationTime>"},
      {edges,
       "<escalationTime>\n\t\t\t<time>\n\t\t\t\t<daysOfMonth>1 31</daysOfMonth>\n"
       "\t\t\t\t<daysOfWeek>sunday saturday</daysOfWeek>\n\t\t\t\t<minute>5</minute>\n"
       "\t\t\t</time>\n\t\t</escalationTime>"},
      {every,
       "<escalationTime>\n\t\t\t<time>\n\t\t\t\t<hoursOfDay>0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 "
       "15 16 17 18 19 20 21 22 23</hoursOfDay>\n\t\t\t\t<minute>59</minute>\n\t\t\t</time>\n"
       "\t\t</escalationTime>"},
  };
  char name[] = "E";
  for (const Case &c : kCases) {
    Written written;
    QZEscalationTmStruct time = c.time;
    ASSERT_EQ(SetEscalationToXML(&written.document, 0, name, &time, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, &written.status),
              0);
    // Looks for the schedule as a fragment, tabs and newlines included, so its indentation is
    // checked but the rest of the document is not.
    EXPECT_NE(written.Text().find(c.golden), std::string::npos) << written.Text();
    EXPECT_EQ(XmllintProblems(written.Text()), "");
  }
  // A schedule of no known kind is refused, not written empty.
  none.escalationTmType = 3;
  Written refused;
  ASSERT_EQ(SetEscalationToXML(&refused.document, 0, name, &none, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, &refused.status),
            2);
  EXPECT_EQ(FirstNumber(refused.status), 8943);
  EXPECT_EQ(refused.Text(), "");
}

TEST(XmlWorkflow, AnEscalationWrittenWholeAndItsFailures) {
  Common c;
  QZEscalationTmStruct time{};
  time.escalationTmType = 1;
  time.u.interval = 3600;
  QZFilterActionStruct ifs[1] = {Log("/tmp/esc")};
  QZFilterActionList ifActions = {1, ifs};
  QZULong32 version = 11;
  char name[] = "Ticket: Remind";
  Written escalation;
  ASSERT_EQ(SetEscalationToXML(&escalation.document, 1, name, &time, &c.connect, &c.enable,
                               &c.query, &ifActions, nullptr, c.owner, c.changer, &c.modified,
                               c.help, c.diary, &c.properties, &version, &escalation.status),
            0)
      << StatusText(escalation.status);
  ExpectGoldenDocument(Body(escalation), "escalation.xml");
  // An unknown action kind: the escalation's own number, nothing delivered.
  QZFilterActionStruct bad[2] = {Log("/tmp/a"), Log("/tmp/b")};
  bad[1].action = 0;
  QZFilterActionList badActions = {2, bad};
  Written refused;
  ASSERT_EQ(SetEscalationToXML(&refused.document, 1, name, &time, nullptr, nullptr, nullptr,
                               nullptr, &badActions, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, &refused.status),
            2);
  EXPECT_EQ(FirstNumber(refused.status), 422);
  // Partial output must not leak out: the text stays empty although a valid action came first.
  EXPECT_EQ(refused.Text(), "");
}

TEST(XmlWorkflow, AByteListThatCannotBeEncodedDeliversNothing) {
  // A set-fields action assigning a byte list: the encoder's allocation is
  // deep inside value, assignment, action list and filter. Every failing
  // allocation is reported and delivers nothing, until none fails.
  unsigned char bytes[64] = {1, 2, 3};
  // The type code 2 is what the success branch below expects to see written as "JPEG".
  QZByteList list = {2, sizeof(bytes), bytes};
  QZFieldAssignStruct pair{};
  pair.fieldId = 8;
  pair.assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
  pair.assignment.u.value.dataType = QZ_DATA_TYPE_BYTES;
  pair.assignment.u.value.u.byteListVal = &list;
  QZFilterActionStruct action;
  std::memset(&action, 0, sizeof(action));
  action.action = QZ_FILTER_ACTION_SET_FIELDS;
  action.u.setFields.fieldList = {1, &pair};
  QZFilterActionList actions = {1, &action};
  char name[] = "F";
  int rc = 0, failures = 0;
  // Each pass makes the n-th allocation fail. If a write makes k counted allocations and needs
  // them all, passes 1 to k fail and pass k + 1 succeeds and ends the loop.
  for (long n = 1; n < 400; ++n) {
    // A fresh document and status for each pass, so nothing left by one failure can hide or cause
    // the next.
    Written written;
    qz::SetAllocFailAt(n);
    rc = SetFilterToXML(&written.document, 1, name, nullptr, nullptr, nullptr, nullptr, nullptr,
                        &actions, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, &written.status);
    // Switched off before anything is checked, so the checks and the clean-up of `written` run
    // with normal allocation.
    qz::SetAllocFailAt(0);
    if (rc == 0) {
      EXPECT_NE(written.Text().find("<byteList type=\"JPEG\">"), std::string::npos);
      break;
    }
    ++failures;
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(FirstNumber(written.status), 300) << n;
    // The pointer itself must be null, which says more than that the text is empty.
    EXPECT_EQ(written.document.output.text, nullptr) << n;
  }
  // Holds only if the loop ended at the break; had every pass up to 399 failed, `rc` would still
  // carry the last error.
  EXPECT_EQ(rc, 0);
  // Without at least one failure the first pass would have succeeded, and the error path would not
  // have been tested at all.
  EXPECT_GE(failures, 1);
}

// One depth rule for reader and writer, at its boundary, for chains of
// "not", of "and" and of arithmetic operands: the deepest qualification the
// writer writes is read back and written again the same, one level deeper
// the writer refuses it (8941) and so does the reader, and the levels the
// writer writes reach as deep as the readers' handler stack goes.
struct DepthShape {
  const char *name;
  const char *wrapped;  // the outermost element of the chain
  const char *open;     // one more level around the chain, in text
  const char *close;
  // A shape that takes two handlers per level can nest only about half as deep, and the expected
  // minimum depth is divided by this.
  size_t handlers;      // the readers' handlers per level
};

// Builds a qualification nested `length` levels deep in the given shape. The nodes live in this
// object and point at each other, so the chain must outlive each use of Top(), must not be copied,
// and must not go to the library's free routines.
class Chain {
 public:
  // Both vectors get their full size here and never grow, because growing would move the elements
  // and break the pointers between them.
  Chain(const DepthShape &shape, size_t length) : nodes(length + 2), ariths(length) {
    QZQualifierStruct *top = &nodes[0];
    if (std::string(shape.wrapped) == "arithmeticOperation") {
      // field 1 = ((field 1 + field 1) + field 1) ... nested on the left
      top->operation = QZ_COND_OP_REL_OP;
      top->u.relOp = &relation;
      relation.operation = QZ_REL_OP_EQUAL;
      relation.operandRight.tag = QZ_FVA_FIELD;
      relation.operandRight.u.fieldId = 1;
      // `operand` marks the open left slot. For length 2, the relation's left side becomes
      // ariths[0], whose left side is ariths[1], and the last open slot is filled with field 1
      // after the loop.
      QZFieldValueOrArithStruct *operand = &relation.operandLeft;
      for (size_t i = 0; i < length; ++i) {
        operand->tag = QZ_FVA_ARITH;
        operand->u.arithOp = &ariths[i];
        ariths[i].operation = QZ_ARITH_OP_ADD;
        ariths[i].operandRight.tag = QZ_FVA_FIELD;
        ariths[i].operandRight.u.fieldId = 1;
        operand = &ariths[i].operandLeft;
      }
      operand->tag = QZ_FVA_FIELD;
      operand->u.fieldId = 1;
      return;
    }
    bool isAnd = std::string(shape.wrapped) == "and";
    // The leaf is field 1, the same operand that the text fragments in the shapes table use, so
    // both ways of adding a level agree.
    leaf.operation = QZ_COND_OP_FROM_FIELD;
    leaf.u.fieldId = 1;
    // For length 3, nodes 0, 1 and 2 are the operators, each pointing to the next, and node 3
    // becomes the leaf.
    for (size_t i = 0; i < length; ++i) {
      nodes[i].operation = isAnd ? QZ_COND_OP_AND : QZ_COND_OP_NOT;
      if (isAnd) {
        nodes[i].u.andQual.operandLeft = &nodes[i + 1];
        // All "and" levels share this one leaf as their right operand. That is fine for a writer
        // that only reads, but a recursive free would release it repeatedly.
        nodes[i].u.andQual.operandRight = &leaf;
      } else {
        nodes[i].u.notQual = &nodes[i + 1];
      }
    }
    nodes[length] = leaf;
  }
  QZQualifierStruct *Top() { return &nodes[0]; }

 private:
  std::vector<QZQualifierStruct> nodes;
  std::vector<QZArithOpStruct> ariths;
  QZRelOpStruct relation = {};
  QZQualifierStruct leaf = {};
};

// Writes a filter holding little besides the query. The fixed name "Deep" is also the one the
// round trip asks the reader for, so the two must stay the same. The return code is passed on and
// the details stay in `written.status`.
int WriteFilter(QZQualifierStruct *query, Written &written, QZULong32 *version = nullptr) {
  static char name[] = "Deep";
  QZULong32 mask = 1;
  return SetFilterToXML(&written.document, 1, name, nullptr, nullptr, &mask, nullptr, query,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, version, &written.status);
}

/* `text` with one more level of the shape around its outermost chain. */
std::string OneLevelDeeper(const std::string &text, const DepthShape &shape) {
  std::string opening = std::string("<") + shape.wrapped + ">";
  std::string closing = std::string("</") + shape.wrapped + ">";
  // The first opening tag and the last closing tag belong together as the outermost pair, provided
  // the document holds just one chain of this element.
  size_t first = text.find(opening);
  size_t last = text.rfind(closing);
  // An empty result means the chain was not found; the caller asserts against it before parsing.
  if (first == std::string::npos || last == std::string::npos) return "";
  // For "not", <not>X</not> becomes <not><not>X</not></not>, while the text before and after the
  // chain stays as it was.
  return text.substr(0, first) + shape.open + text.substr(first, last + closing.size() - first) +
         shape.close + text.substr(last + closing.size());
}

TEST(XmlWorkflow, ReaderAndWriterShareOneQualificationDepth) {
  const DepthShape shapes[] = {
      {"not", "not", "<not>", "</not>", 1},
      {"and", "and", "<and><left>", "</left><right><fieldID>1</fieldID></right></and>", 1},
      {"arithmetic", "arithmeticOperation",
       "<arithmeticOperation><operation>add</operation><left>",
       "</left><right><fieldID>1</fieldID></right></arithmeticOperation>", 2},
  };
  for (const DepthShape &shape : shapes) {
    SCOPED_TRACE(shape.name);
    // The limit is found by trial, not assumed: lengths grow from 1 until the writer refuses one,
    // and `deepest` keeps the last that passed.
    size_t deepest = 0;
    std::string text, before;
    for (size_t length = 1; length < 400; ++length) {
      Chain chain(shape, length);
      Written w;
      if (WriteFilter(chain.Top(), w) != 0) {
        // The first refusal must be the depth error, so a failure for some other reason is not
        // taken for the limit.
        EXPECT_EQ(FirstNumber(w.status), 8941) << StatusText(w.status);
        break;
      }
      deepest = length;
      // Keeps the text one level short of the limit, so that both sides of the boundary can be
      // read back below.
      before = text;
      text = w.Text();
    }
    // The readers' handler stack holds QZXML_MAX_ELEMENT_RECUSION handlers:
    // every shape reaches nearly that many levels.
    EXPECT_GT(deepest, static_cast<size_t>(QZXML_MAX_ELEMENT_RECUSION) / shape.handlers - 10)
        << deepest;
    // N-1 and N: read back, and written again the same.
    for (const std::string &document : {before, text}) {
      Parser parser;
      ASSERT_EQ(parser.ParseText(document), 0) << deepest << ": " << StatusText(parser.status);
      QZQualifierStruct read;
      std::memset(&read, 0, sizeof(read));
      QZStatusList status = {0, nullptr};
      // Asks for the qualification alone; the other outputs are null.
      ASSERT_EQ(GetFilterFromXML(&parser.stream, const_cast<char *>("Deep"), nullptr, nullptr,
                                 nullptr, nullptr, nullptr, &read, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, &status),
                0)
          << StatusText(status);
      FreeQZStatusList(&status, 0);
      Written again;
      EXPECT_EQ(WriteFilter(&read, again), 0) << StatusText(again.status);
      EXPECT_EQ(again.Text(), document);
      // Released only after the second write, which works from the structure the reader filled in.
      FreeQZQualifierStruct(&read, 0);
    }
    // The same depth written at an older document version (mapped down by
    // the stylesheets) and read back, mapped up again.
    for (QZULong32 version : {7u, 10u}) {
      // The chains of the search loop are gone by now, so the deepest one is built again.
      Chain chain(shape, deepest);
      Written w;
      ASSERT_EQ(WriteFilter(chain.Top(), w, &version), 0) << version << StatusText(w.status);
      Parser parser;
      // Only parsing is checked here; the text is not compared with the one written without a
      // version.
      EXPECT_EQ(parser.ParseText(w.Text()), 0) << version << ": " << StatusText(parser.status);
    }
    // N+1: the reader refuses what the writer refuses.
    std::string deeper = OneLevelDeeper(text, shape);
    ASSERT_NE(deeper, "");
    Parser parser;
    EXPECT_NE(parser.ParseText(deeper), 0) << deepest + 1;
    EXPECT_EQ(FirstNumber(parser.status), 8941) << StatusText(parser.status);
  }
}

}  // namespace
