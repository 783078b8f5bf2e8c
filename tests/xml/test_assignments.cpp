/*
 * Assignments: every kind inside field/assignment and push-fields pairs
 * (golden file), the fifty function names in code order, codes outside
 * their keyword lists refused, and nesting deeper than the readers take.
 */
#include <cstring>
#include <vector>

#include "writer/assignment_builders.h"
#include "xml_writer_util.h"

namespace {

using namespace xmltest;
XERCES_CPP_NAMESPACE_USE

const std::string kGoldenDir = QZXML_GOLDEN_DIR;

// The printed text must equal the stored file byte for byte, so the fixtures below have to stay
// free of anything that varies from run to run, such as a time or an address.
void ExpectGolden(const std::string &printed, const std::string &file) {
  std::string path = kGoldenDir + "/" + file;
  if (std::getenv("QZXML_UPDATE_GOLDEN") != nullptr) WriteFile(path, printed);
  EXPECT_EQ(printed, ReadFile(path)) << file;
  EXPECT_EQ(XmllintProblems(printed), "") << file;
}

// A literal integer, the simplest complete assignment. The tests use it as the leaf wherever a
// nested assignment has to end.
QZAssignStruct IntegerValue(int number) {
  QZAssignStruct assign;
  std::memset(&assign, 0, sizeof(assign));
  assign.assignType = QZ_ASSIGN_TYPE_VALUE;
  assign.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  assign.u.value.u.intVal = number;
  return assign;
}

// An assignment with its kind set and the union cleared. For a kind that keeps its data behind a
// pointer the caller has to set that pointer next; the process kind is also written with none.
QZAssignStruct Kind(QZULong32 type) {
  QZAssignStruct assign;
  std::memset(&assign, 0, sizeof(assign));
  assign.assignType = type;
  return assign;
}

TEST(XmlAssignments, EveryKindMatchesTheGoldenFile) {
  // A field of another form, with a condition, by id.
  QZAssignFieldStruct other{};
  std::strcpy(other.server, "remote");
  std::strcpy(other.schema, "Other");
  // The condition takes the form that needs no tree: the qualifier comes from field 99.
  other.qualifier.operation = QZ_COND_OP_FROM_FIELD;
  other.qualifier.u.fieldId = 99;
  other.tag = QZ_FVA_FIELD;
  other.u.fieldId = 7;
  other.noMatchOption = 3;
  other.multiMatchOption = 6;
  // Status history and currency part, without a condition.
  QZAssignFieldStruct history{}, currency{}, bare{};
  history.tag = QZ_FVA_STAT_HISTORY;
  history.u.statHistory = {1, QZ_STAT_HISTORY_TIME};
  history.noMatchOption = 1;
  history.multiMatchOption = 1;
  QZCurrencyPartStruct part = {12, QZ_CURRENCY_PART_TYPE, "JPY"};
  currency.tag = QZ_FVA_CURRENCY_FIELD;
  // Holds the address of part, which therefore has to live until the document is written.
  currency.u.currencyField = &part;
  currency.noMatchOption = 4;
  currency.multiMatchOption = 7;
  bare.tag = 2;  // no field element
  bare.noMatchOption = 2;
  bare.multiMatchOption = 5;

  QZArithOpAssignStruct sum{}, negate{};
  sum.operation = QZ_ARITH_OP_ADD;
  sum.operandLeft = IntegerValue(1);
  sum.operandRight = Kind(QZ_ASSIGN_TYPE_ARITH);
  // Only the address is stored, so negate may be filled afterwards. The whole reads 1 + -(2): an
  // arithmetic operand that is itself arithmetic.
  sum.operandRight.u.arithOp = &negate;
  negate.operation = QZ_ARITH_OP_NEGATE;
  negate.operandLeft = IntegerValue(1000);  // not written
  negate.operandRight = IntegerValue(2);

  QZAssignStruct parameters[2] = {IntegerValue(3), Kind(QZ_ASSIGN_TYPE_PROCESS)};
  parameters[1].u.process = const_cast<char *>("$PROCESS$ echo");
  // Code 16 is 'substring', as the list of names in the next test shows. Its two parameters are an
  // integer and a process, so a parameter can be any kind of assignment.
  QZFunctionAssignStruct substring = {16, {2, parameters}}, noParameters = {48, {0, nullptr}};

  QZDDEStruct dde = {const_cast<char *>("svc"), const_cast<char *>(""), nullptr, 2, nullptr,
                     const_cast<char *>("run")};
  QZDDEStruct ddeBare = {nullptr, nullptr, nullptr, 3, nullptr, nullptr};
  QZAssignSQLStruct sql = {"db", const_cast<char *>("SELECT a FROM t WHERE b < 3"), 2, 2, 5};
  QZAssignFilterApiStruct api{}, apiNoArray{};
  std::strcpy(api.serviceName, "Plug-in");
  api.inputValues = {1, parameters};
  api.valueIndex = 4;
  std::strcpy(apiNoArray.serviceName, "Empty");
  // The count says 3 but there is no array; the builder must not follow it and still return 0.
  apiNoArray.inputValues = {3, nullptr};

  // The entries point at the locals above and not at each other, so the vector may move them as it
  // grows.
  std::vector<QZAssignStruct> kinds;
  kinds.push_back(IntegerValue(42));
  for (QZAssignFieldStruct *field : {&other, &history, &currency, &bare}) {
    kinds.push_back(Kind(QZ_ASSIGN_TYPE_FIELD));
    kinds.back().u.field = field;
  }
  kinds.push_back(Kind(QZ_ASSIGN_TYPE_PROCESS));  // absent command: empty "command"
  kinds.push_back(Kind(QZ_ASSIGN_TYPE_ARITH));
  kinds.back().u.arithOp = &sum;
  for (QZFunctionAssignStruct *function : {&substring, &noParameters}) {
    kinds.push_back(Kind(QZ_ASSIGN_TYPE_FUNCTION));
    kinds.back().u.function = function;
  }
  for (QZDDEStruct *exchange : {&dde, &ddeBare}) {
    kinds.push_back(Kind(QZ_ASSIGN_TYPE_DDE));
    kinds.back().u.dde = exchange;
  }
  kinds.push_back(Kind(QZ_ASSIGN_TYPE_SQL));
  kinds.back().u.sql = &sql;
  for (QZAssignFilterApiStruct *service : {&api, &apiNoArray}) {
    kinds.push_back(Kind(QZ_ASSIGN_TYPE_FILTER_API));
    kinds.back().u.filterApi = service;
  }
  kinds.push_back(Kind(QZ_ASSIGN_TYPE_NONE));  // "fieldValue" stays empty

  Dom dom;
  // Each kind gets a setField of its own with a rising field id. The 15 entries take 536870913 to
  // 536870927, so an entry in the golden file can be traced to its place in the vector.
  for (size_t i = 0; i < kinds.size(); ++i) {
    QZFieldAssignStruct pair = {static_cast<QZInternalId>(536870913 + i), kinds[i]};
    DOMElement *setField = qz::xml::AppendElement(*dom.document, *dom.root, "setField");
    ASSERT_EQ(CreateFieldAssignNode(*dom.document, *setField, &pair), 0) << i;
  }
  // The target is the same field struct that was written as a source above, so its form, condition
  // and match options appear in both places.
  QZPushFieldsStruct push = {other, IntegerValue(5)};
  DOMElement *pushField = qz::xml::AppendElement(*dom.document, *dom.root, "pushField");
  ASSERT_EQ(CreatePushFieldNode(*dom.document, *pushField, &push), 0);
  EXPECT_EQ(NamesOutsideTagTable(dom.root), "doc ");
  ExpectGolden(dom.Print(), "assignments.xml");
}

// Runs the codes 1 to 50 through the builder and joins the names. Comparing one long string checks
// the spelling and also that each name stands at its code.
TEST(XmlAssignments, TheFiftyFunctionNamesInCodeOrder) {
  const char *const kNames =
      "date time month day year workday hour minute second truncate round convert length upper "
      "lower substring left right leftTrim rightTrim leftPad rightPad replace strstr min max "
      "columnSum columnCount columnAvg columnMin columnMax dateAdd dateDiff dateName dateNum "
      "currencyConvert currencySetDate currencySetType currencySetValue lengthC leftC rightC "
      "leftPadC rightPadC strstrc substringc encrypt decrpyt hover template ";
  Dom dom;
  std::string written;
  for (QZULong32 code = 1; code <= 50; ++code) {
    QZFunctionAssignStruct function = {code, {0, nullptr}};
    DOMElement *element = qz::xml::AppendElement(*dom.document, *dom.root, "function");
    ASSERT_EQ(CreateFunctionAssignNode(*dom.document, *element, &function), 0) << code;
    // The function has no parameters, so the text content is the name alone; with parameters their
    // text would be joined to it. The transcoded copy belongs to the caller and is released below.
    char *text = XMLString::transcode(element->getTextContent());
    written += std::string(text) + " ";
    XMLString::release(&text);
  }
  EXPECT_EQ(written, kNames);
}

// Every struct is sound except for its codes: each one lies just past its list, at 0, or, as with
// the arithmetic operator, in the list of another type.
TEST(XmlAssignments, CodesOutsideTheirKeywordListAreRefused) {
  QZFunctionAssignStruct function = {51, {0, nullptr}};
  QZDDEStruct dde = {nullptr, nullptr, nullptr, 4, nullptr, nullptr};
  QZAssignSQLStruct sql = {"", nullptr, 0, 0, 0};
  QZArithOpAssignStruct arith{};
  arith.operation = 8;  // "in" of the relational part: not an arithmetic operator
  QZAssignFieldStruct field{};
  // A valid no-match code, so that the refusal comes from the multiple-match code 9.
  field.noMatchOption = 1;
  field.multiMatchOption = 9;
  QZAssignStruct unknown = Kind(9);
  struct Case {
    const char *what;
    int rc;
  };
  Dom dom;
  DOMDocument &d = *dom.document;
  DOMElement &p = *dom.root;
  // The builders run while this list is being made, so all six calls are done before the first
  // check. They share one root, and only their return codes are looked at.
  for (const Case &c : {Case{"function 51", CreateFunctionAssignNode(d, p, &function)},
                        Case{"DDE action 4", CreateDDENode(d, p, &dde)},
                        Case{"SQL options 0", CreateAssignSQLNode(d, p, &sql)},
                        Case{"arithmetic 8", CreateArithOpAssignNode(d, p, &arith)},
                        Case{"multiple match 9", CreateAssignFieldNode(d, p, &field)},
                        Case{"kind 9", CreateAssignmentNode(d, p, &unknown)}}) {
    EXPECT_EQ(c.rc, 8943) << c.what;
  }
  // An absent assignment is not an error, unlike one of an unknown kind.
  EXPECT_EQ(CreateAssignmentNode(d, p, nullptr), 0);
}

// Builds a chain of negations, short and then very long. 20 levels must be written, 5000 must end
// in an error and not in a document that cannot be read back. The limit itself lies between the
// two and is not pinned here.
TEST(XmlAssignments, NestingDeeperThanTheReadersTakeIsRefused) {
  // Each arithmetic level adds "arithmetic" and "right" around the next.
  for (size_t levels : {size_t{20}, size_t{5000}}) {
    // Sized at once and never grown, since the links keep addresses of elements in arith.
    std::vector<QZArithOpAssignStruct> arith(levels);
    std::vector<QZAssignStruct> links(levels);
    for (size_t i = 0; i < levels; ++i) {
      arith[i].operation = QZ_ARITH_OP_NEGATE;
      if (i + 1 < levels) {
        links[i + 1] = Kind(QZ_ASSIGN_TYPE_ARITH);
        links[i + 1].u.arithOp = &arith[i + 1];
        // The link is copied by value, but the copy still points at the next level, which the next
        // turn of the loop fills in. With 20 levels, entries 0 to 18 link onward and entry 19 ends
        // the chain with the integer 1.
        arith[i].operandRight = links[i + 1];
      } else {
        arith[i].operandRight = IntegerValue(1);
      }
    }
    QZAssignStruct top = Kind(QZ_ASSIGN_TYPE_ARITH);
    top.u.arithOp = arith.data();
    Dom dom;
    int rc = CreateAssignmentNode(*dom.document, *dom.root, &top);
    if (levels == 20) {
      EXPECT_EQ(rc, 0);
      EXPECT_EQ(XmllintProblems(dom.Print()), "");
    } else {
      // Depth has an error of its own, distinct from the 8943 for a bad code.
      EXPECT_EQ(rc, 8941);
    }
  }
}

}  // namespace
