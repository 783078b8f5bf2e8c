/*
 * The shared value forms of the definition writer: values of every data
 * type, operands of every tag, conditions and arithmetic (golden files),
 * the refusals of codes outside the keyword lists, reals that read back
 * exactly in any locale, and trees deeper than the readers take.
 */
#include <clocale>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/numeric_locale.h"
#include "locale_support.h"
#include "readers/reader_base.h"
#include "writer/value_builders.h"
#include "xml_writer_util.h"

namespace {

// Minus 2 to the 40th lies outside the ranges of both 32-bit readers, so it can't be mistaken for
// a number that was really read.
constexpr long long kRefused = -(1LL << 40);

using namespace xmltest;
XERCES_CPP_NAMESPACE_USE

const std::string kGoldenDir = QZXML_GOLDEN_DIR;

/* The printed text against a golden file; QZXML_UPDATE_GOLDEN rewrites it. */
void ExpectGolden(const std::string &printed, const std::string &file) {
  std::string path = kGoldenDir + "/" + file;
  // In update mode the file is written before it is read, so the comparison below passes by
  // itself. Only the xmllint check can still fail then, which means a rewritten golden file has to
  // be read through by hand.
  if (std::getenv("QZXML_UPDATE_GOLDEN") != nullptr) WriteFile(path, printed);
  EXPECT_EQ(printed, ReadFile(path)) << file;
  EXPECT_EQ(XmllintProblems(printed), "") << file;
}

QZValueStruct Value(QZULong32 type) {
  QZValueStruct value;
  // Clearing the whole struct also clears the union beyond its first member, so any pointer a test
  // doesn't set is null.
  std::memset(&value, 0, sizeof(value));
  value.dataType = type;
  return value;
}

QZValueStruct Text(QZULong32 type, const char *text) {
  QZValueStruct value = Value(type);
  // The value only borrows the text, which must outlive it. Diary and decimal values have union
  // members of their own, set below for those two types.
  value.u.charVal = const_cast<char *>(text);
  if (type == QZ_DATA_TYPE_DIARY) value.u.diaryVal = const_cast<char *>(text);
  if (type == QZ_DATA_TYPE_DECIMAL) value.u.decimalVal = const_cast<char *>(text);
  return value;
}

TEST(XmlValues, EveryDataTypeMatchesTheGoldenFile) {
  // The list starts with a zero byte, so its content can only be written by the stored length of
  // 4, not by looking for a terminator. The second list pairs length 0 with a null pointer.
  unsigned char bytes[] = {0x00, 0x01, 0xFE, 0xFF};
  unsigned char buffer[] = "compressed";
  QZByteList jpeg = {2, 4, bytes}, custom = {12, 0, nullptr};
  // Brace initialisation reaches only the first member of a union, so the file name and the buffer
  // are assigned afterwards. The third attachment has location type 3, which is neither of the two
  // named ones, and is written without an error.
  QZAttachStruct inFile = {const_cast<char *>("a.txt"), 10, 7, {QZ_LOC_FILENAME, {nullptr}}};
  inFile.loc.u.filename = const_cast<char *>("/tmp/a.txt");
  QZAttachStruct inBuffer = {const_cast<char *>("b.bin"), 100, 10, {QZ_LOC_BUFFER, {nullptr}}};
  inBuffer.loc.u.buf = {10, buffer};
  QZAttachStruct elsewhere = {const_cast<char *>("c"), 1, 1, {3, {nullptr}}};
  QZCurrencyStruct money = {const_cast<char *>("12.50"), "EUR", 1700000000, {0, nullptr}};
  QZCoordStruct points[] = {{10, 20}, {-1, 0}};
  QZCoordList coords = {2, points};

  std::vector<QZValueStruct> values;
  // The order of the pushes is the order of the elements in values.xml, so a value added or moved
  // here needs a new golden file.
  values.push_back(Value(QZ_DATA_TYPE_NULL));
  QZValueStruct v = Value(QZ_DATA_TYPE_KEYWORD);
  v.u.keyNum = 5;
  values.push_back(v);
  v = Value(QZ_DATA_TYPE_INTEGER);
  v.u.intVal = -3;
  values.push_back(v);
  // 0.1 and 1/3 have no exact binary form, and -1e300 is far too large to write sensibly without
  // an exponent.
  for (double real : {2.5, 0.1, 1.0 / 3, -1e300, 123456789012.0}) {
    v = Value(QZ_DATA_TYPE_REAL);
    v.u.realVal = real;
    values.push_back(v);
  }
  // The text mixes a two-byte UTF-8 character with characters that XML must escape. Empty and null
  // texts follow, and the writer has to accept both.
  values.push_back(Text(QZ_DATA_TYPE_CHAR, "caf\xC3\xA9 <&>"));
  values.push_back(Text(QZ_DATA_TYPE_CHAR, ""));
  values.push_back(Text(QZ_DATA_TYPE_CHAR, nullptr));
  // XML 1.0 doesn't allow characters 3 and 4, so these separators can't be copied into the output
  // as they are.
  values.push_back(Text(QZ_DATA_TYPE_DIARY, "1700000000\x04joe\x04note\x03"));
  v = Value(QZ_DATA_TYPE_ENUM);
  v.u.enumVal = 2;
  values.push_back(v);
  v = Value(QZ_DATA_TYPE_TIME);
  v.u.timeVal = 1700000000;
  values.push_back(v);
  v = Value(QZ_DATA_TYPE_BITMASK);
  // The highest and lowest bits are set, giving 2147483649. Printed as a signed number it would
  // come out negative.
  v.u.maskVal = 0x80000001u;
  values.push_back(v);
  v = Value(QZ_DATA_TYPE_BYTES);
  v.u.byteListVal = &jpeg;
  values.push_back(v);
  // Only the pointer changes, so the value keeps its type from the push before. The null
  // coordinate list further down is built the same way.
  v.u.byteListVal = &custom;
  values.push_back(v);
  values.push_back(Text(QZ_DATA_TYPE_DECIMAL, "-12.345"));
  for (QZAttachStruct *attach : {&inFile, &inBuffer, &elsewhere}) {
    v = Value(QZ_DATA_TYPE_ATTACH);
    v.u.attachVal = attach;
    values.push_back(v);
  }
  v = Value(QZ_DATA_TYPE_CURRENCY);
  v.u.currencyVal = &money;
  values.push_back(v);
  v = Value(QZ_DATA_TYPE_DATE);
  v.u.dateVal = 2460000;
  values.push_back(v);
  v = Value(QZ_DATA_TYPE_TIMEOFDAY);
  v.u.timeOfDayVal = 3600;
  values.push_back(v);
  values.push_back(Value(QZ_DATA_TYPE_PAGEHOLDER));  // writes nothing
  v = Value(QZ_DATA_TYPE_ULONG);
  v.u.ulongVal = 4294967295u;
  values.push_back(v);
  v = Value(QZ_DATA_TYPE_COORDS);
  v.u.coordListVal = &coords;
  values.push_back(v);
  v.u.coordListVal = nullptr;
  values.push_back(v);
  values.push_back(Text(QZ_DATA_TYPE_VIEW, "<html/>"));
  values.push_back(Text(QZ_DATA_TYPE_DISPLAY, ""));

  Dom dom;
  for (const QZValueStruct &value : values) {
    DOMElement *element = qz::xml::AppendElement(*dom.document, *dom.root, "value");
    // Each value gets an element of its own, and the type number is shown on failure because the
    // loop has no other label.
    ASSERT_EQ(CreateValueNode(*dom.document, *element, &value, 0), 0) << value.dataType;
  }
  DOMElement *property = qz::xml::AppendElement(*dom.document, *dom.root, "value");
  QZValueStruct localised = Text(QZ_DATA_TYPE_CHAR, "Name");
  ASSERT_EQ(CreateValueNode(*dom.document, *property, &localised, 1), 0);
  // A null value is accepted as nothing to write and returns 0, into an element that already has
  // content.
  EXPECT_EQ(CreateValueNode(*dom.document, *property, nullptr, 0), 0);
  // The result lists the names missing from the tag table, each followed by a blank. Only the root
  // made by the test may appear, so every element the writer creates is one the table knows.
  EXPECT_EQ(NamesOutsideTagTable(dom.root), "doc ");
  ExpectGolden(dom.Print(), "values.xml");
}

/* A condition using every operand tag and arithmetic operator. */
struct Operands {
  // The operands in the vector point at these members, so the object must stay where it was built:
  // a copy would still point into the original.
  QZArithOpStruct negate{}, modulo{};
  QZCurrencyPartStruct part{}, partTran{}, partDb{}, partNow{};
  QZValueStruct set[2]{};
  QZQualifierStruct inner{}, fromField{};
  QZQueryValueStruct query{};
  std::vector<QZFieldValueOrArithStruct> all;

  Operands() {
    auto add = [this](QZULong32 tag) -> QZFieldValueOrArithStruct & {
      QZFieldValueOrArithStruct operand;
      std::memset(&operand, 0, sizeof(operand));
      operand.tag = tag;
      all.push_back(operand);
      return all.back();
    };
    // Fifteen operands are added below, so a capacity of 20 rules out reallocation, and the
    // references that add returns remain valid. Raise it before adding more than five others.
    all.reserve(20);
    add(QZ_FVA_FIELD).u.fieldId = 536870913;
    QZFieldValueOrArithStruct &value = add(QZ_FVA_VALUE);
    value.u.value.dataType = QZ_DATA_TYPE_INTEGER;
    value.u.value.u.intVal = 7;
    // Negation fills only its right operand. It then becomes the left side of the modulo, so one
    // operand covers arithmetic within arithmetic: minus field 8, modulo variable 3.
    negate.operation = QZ_ARITH_OP_NEGATE;
    negate.operandRight.tag = QZ_FVA_FIELD;
    negate.operandRight.u.fieldId = 8;
    modulo.operation = QZ_ARITH_OP_MODULO;
    modulo.operandLeft.tag = QZ_FVA_ARITH;
    modulo.operandLeft.u.arithOp = &negate;
    modulo.operandRight.tag = QZ_FVA_LOCAL_VARIABLE;
    modulo.operandRight.u.variable = 3;
    add(QZ_FVA_ARITH).u.arithOp = &modulo;
    QZFieldValueOrArithStruct &history = add(QZ_FVA_STAT_HISTORY);
    history.u.statHistory = {2, QZ_STAT_HISTORY_USER};
    set[0].dataType = QZ_DATA_TYPE_ENUM;
    set[0].u.enumVal = 1;
    set[1].dataType = QZ_DATA_TYPE_NULL;
    QZFieldValueOrArithStruct &values = add(QZ_FVA_VALUE_SET);
    // The set holds two values of different types, an enum and a null, and is borrowed together
    // with its count.
    values.u.valueSet = {2, set};
    // The four operand tags each get a different part. The currency code is filled for the value
    // and date parts and empty for the other two.
    part = {9, QZ_CURRENCY_PART_VALUE, "USD"};
    partTran = {9, QZ_CURRENCY_PART_FUNCTIONAL, ""};
    partDb = {9, QZ_CURRENCY_PART_DATE, "EUR"};
    partNow = {9, QZ_CURRENCY_PART_FIELD, ""};
    add(QZ_FVA_CURRENCY_FIELD).u.currencyField = &part;
    add(QZ_FVA_CURRENCY_FIELD_TRAN).u.currencyFieldTran = &partTran;
    add(QZ_FVA_CURRENCY_FIELD_DB).u.currencyFieldDB = &partDb;
    add(QZ_FVA_CURRENCY_FIELD_CURRENT).u.currencyFieldCurrent = &partNow;
    add(QZ_FVA_FIELD_TRAN).u.fieldIdTran = 10;
    add(QZ_FVA_FIELD_DB).u.fieldIdDB = 11;
    // This condition belongs to the query operand, so the writer goes from a condition to an
    // operand and back into a condition.
    fromField.operation = QZ_COND_OP_FROM_FIELD;
    fromField.u.fieldId = 12;
    std::strcpy(query.schema, "Other Form");
    std::strcpy(query.server, "srv");
    query.qualifier = &fromField;
    query.valueField = 13;
    query.multiMatchCode = 3;
    add(QZ_FVA_QUERY).u.queryValue = &query;
    add(QZ_FVA_FIELD_CURRENT).u.fieldId = 14;
    add(QZ_FVA_VALUE_SET_QUERY);  // no element of its own
    // Tag 0 with a cleared union is accepted too, since the test below expects the whole tree to
    // be written without an error.
    add(0);
  }
};

TEST(XmlValues, EveryOperandTagInsideConditionsMatchesTheGoldenFile) {
  Operands operands;
  // One relational condition per operand (left) against field 1 (right),
  // every relational operator in turn, joined by AND, OR and NOT.
  const size_t count = operands.all.size();
  // Both vectors get their full size at once because the tree keeps pointers into them. Operand i
  // has its leaf at index 2i and its join at 2i + 1; the first operand needs no join, so index 1
  // stays unused.
  std::vector<QZRelOpStruct> relations(count);
  std::vector<QZQualifierStruct> nodes(2 * count);
  QZQualifierStruct *tree = nullptr;
  for (size_t i = 0; i < count; ++i) {
    // The operators run from 1 to 8 and start again: operand 7 gets 8 and operand 8 gets 1. With
    // fifteen operands each operator occurs at least once.
    relations[i].operation = static_cast<QZULong32>(1 + i % 8);
    relations[i].operandLeft = operands.all[i];
    relations[i].operandRight.tag = QZ_FVA_FIELD;
    relations[i].operandRight.u.fieldId = 1;
    QZQualifierStruct &leaf = nodes[2 * i];
    leaf.operation = QZ_COND_OP_REL_OP;
    leaf.u.relOp = &relations[i];
    if (tree == nullptr) {
      tree = &leaf;
      continue;
    }
    QZQualifierStruct &join = nodes[2 * i + 1];
    // Operands 3, 6, 9 and 12 are joined by OR and the others by AND. The tree so far is always
    // the left side, so it grows one level deeper with each operand.
    join.operation = i % 3 == 0 ? QZ_COND_OP_OR : QZ_COND_OP_AND;
    join.u.andQual = {tree, &leaf};
    tree = &join;
  }
  QZQualifierStruct negated{}, halfEmpty{};
  negated.operation = QZ_COND_OP_NOT;
  negated.u.notQual = tree;
  halfEmpty.operation = QZ_COND_OP_AND;
  // An AND whose right side is null must still be written, not refused.
  halfEmpty.u.andQual = {&negated, nullptr};

  Dom dom;
  DOMElement *qualification = qz::xml::AppendElement(*dom.document, *dom.root, "qualification");
  ASSERT_EQ(CreateQualifierNode(dom.document, qualification, &halfEmpty), 0);
  EXPECT_EQ(NamesOutsideTagTable(dom.root), "doc ");
  ExpectGolden(dom.Print(), "qualifier.xml");
}

TEST(XmlValues, CodesOutsideTheirKeywordListAreRefused) {
  QZRelOpStruct relation{};
  // The first code past the eight relational operators used in the test above.
  relation.operation = 9;
  QZQualifierStruct node{};
  node.operation = QZ_COND_OP_REL_OP;
  node.u.relOp = &relation;
  QZArithOpStruct arith{};
  QZCurrencyPartStruct part = {1, 5, ""};
  QZStatHistoryValue history = {1, 0};
  QZQueryValueStruct query{};
  query.multiMatchCode = 4;
  QZValueStruct oddType = Value(20);
  QZValueStruct infinite = Value(QZ_DATA_TYPE_REAL);
  // HUGE_VAL is infinity in IEEE arithmetic.
  infinite.u.realVal = HUGE_VAL;

  Dom dom;
  DOMDocument &d = *dom.document;
  DOMElement &p = *dom.root;
  EXPECT_EQ(CreateQualifierNode(&d, &p, &node), 8943) << "relational operator 9";
  EXPECT_EQ(CreateArithOpNode(d, p, &arith), 8943) << "arithmetic operator 0";
  arith.operation = 7;
  EXPECT_EQ(CreateArithOpNode(d, p, &arith), 8943) << "arithmetic operator 7";
  EXPECT_EQ(CreateCurrencyPart(d, p, QZ_FVA_CURRENCY_FIELD, &part), 8943) << "part tag 5";
  EXPECT_EQ(CreateCurrencyPart(d, p, QZ_FVA_FIELD, &part), 8943) << "not a currency operand";
  EXPECT_EQ(CreateStatHistoryNode(d, p, &history), 8943) << "neither user nor time";
  EXPECT_EQ(CreateQueryValueNode(d, p, &query), 8943) << "multiple-match code 4";
  EXPECT_EQ(CreateNoMatchOptionTextNode(d, p, 5), 8943);
  EXPECT_EQ(CreateNoMatchOptionTextNode(d, p, 0), 8943);
  EXPECT_EQ(CreateMultipleMatchOptionTextNode(d, p, 8), 8943);
  EXPECT_EQ(CreateValueNode(d, p, &oddType, 0), 8943) << "a data type with no element";
  EXPECT_EQ(CreateValueNode(d, p, &infinite, 0), 8943) << "a real that is not finite";
  // The two option lists differ beyond codes 1 and 2.
  DOMElement *noMatch = qz::xml::AppendElement(d, p, "noMatchOption");
  DOMElement *multiple = qz::xml::AppendElement(d, p, "multipleMatchOption");
  // The same keyword has code 3 in one list and 6 in the other, so the two writers can't stand in
  // for each other.
  EXPECT_EQ(CreateNoMatchOptionTextNode(d, *noMatch, 3), 0);
  EXPECT_EQ(CreateMultipleMatchOptionTextNode(d, *multiple, 6), 0);
  // Printing just the one element keeps anything the earlier calls left under the root out of the
  // comparison.
  EXPECT_EQ(dom.Print(0, noMatch), "<noMatchOption>noAction</noMatchOption>\n");
  EXPECT_EQ(dom.Print(0, multiple), "<multipleMatchOption>noAction</multipleMatchOption>\n");
}

TEST(XmlValues, RealsReadBackExactlyWhateverTheProcessLocale) {
  /* A decimal-comma process locale, made from the locale sources when the
   * system has none installed. */
  if (!qztest::HaveLocale("de_DE.UTF-8")) QZ_SKIP_LOCALE("no de_DE locale");
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
  // Without a decimal comma in force the rest of the test would prove nothing, so the locale is
  // checked and not just its name.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  // The list includes the smallest and the largest finite double, a negative zero and a number
  // large enough for an exponent.
  for (double real : {2.5, 0.1, 1.0 / 3, 5e-324, 1.7976931348623157e308, -0.0, 1e21}) {
    char text[40];
    ASSERT_TRUE(qz::xml::RealText(text, real));
    EXPECT_EQ(std::strchr(text, ','), nullptr) << text;
    // None of the numbers in the list is 1, so a result that was never stored can't pass as
    // correct.
    double back = 1;
    ASSERT_TRUE(qz::xml::ParseCDouble(text, &back)) << text;
    EXPECT_EQ(back, real) << text;
    // Negative zero compares equal to zero, so only the sign bit shows whether the minus survived.
    EXPECT_EQ(std::signbit(back), std::signbit(real)) << text;
  }
  // The locale belongs to the whole process and would otherwise reach the tests that run later.
  std::setlocale(LC_NUMERIC, "C");
}

/* A chain of `length` NOT nodes ending in a field condition. */
std::vector<QZQualifierStruct> NotChain(size_t length) {
  // The vector has its final size before any address is taken. Returning it hands over the same
  // storage, so the links stay valid, whereas a copy of the chain would point into the original.
  // Length 0 gives the field condition alone.
  std::vector<QZQualifierStruct> chain(length + 1);
  for (size_t i = 0; i < length; ++i) {
    chain[i].operation = QZ_COND_OP_NOT;
    chain[i].u.notQual = &chain[i + 1];
  }
  chain[length].operation = QZ_COND_OP_FROM_FIELD;
  chain[length].u.fieldId = 1;
  return chain;
}

TEST(XmlValues, TreesDeeperThanTheReadersTakeAreRefused) {
  // The document element opens the first handler; each NOT opens one more,
  // and the field condition at the end none.
  const size_t fits = qz::xml::kDeepestHandler - 1;
  // The lengths are the last that fits, the first that doesn't, and one far beyond, which must end
  // in the same error code.
  for (size_t length : {fits, fits + 1, size_t{100000}}) {
    std::vector<QZQualifierStruct> chain = NotChain(length);
    Dom dom;
    int rc = CreateQualifierNode(dom.document, dom.root, chain.data());
    if (length == fits) {
      ASSERT_EQ(rc, 0);
      std::string printed = dom.Print();
      EXPECT_EQ(XmllintProblems(printed), "");
      size_t leaf = printed.find("<fieldID>1</fieldID>");
      ASSERT_NE(leaf, std::string::npos);
      // The characters between the last newline and the element are its indentation, one tab for
      // each level. A newline at 100 and the element at 103 give 2 tabs, which is depth 3 because
      // the root has none.
      size_t tabs = leaf - printed.rfind('\n', leaf) - 1;
      EXPECT_LE(static_cast<int>(tabs) + 1, QZXML_MAX_ELEMENT_DEPTH);
    } else {
      EXPECT_EQ(rc, 8941) << length;
    }
  }
  // Arithmetic nests the same way inside an operand.
  std::vector<QZArithOpStruct> arith(200);
  for (size_t i = 0; i < arith.size(); ++i) {
    arith[i].operation = QZ_ARITH_OP_NEGATE;
    // The last of the 200 operations takes a field as its operand and so ends the chain; the
    // others point to the next one.
    arith[i].operandRight.tag = i + 1 < arith.size() ? QZ_FVA_ARITH : QZ_FVA_FIELD;
    if (i + 1 < arith.size()) arith[i].operandRight.u.arithOp = &arith[i + 1];
  }
  QZFieldValueOrArithStruct operand{};
  operand.tag = QZ_FVA_ARITH;
  operand.u.arithOp = arith.data();
  Dom dom;
  EXPECT_EQ(CreateFieldValueOrArithNode(*dom.document, *dom.root, &operand), 8941);
}

TEST(XmlValues, COMValuesAndResultListFields) {
  // The value type selects the union member: 1 goes with a field id, 2 with a value. Type 9 has
  // neither and no identifier, and is still written without an error.
  QZCOMValueStruct byField{}, byValue{}, bare{};
  byField.valueIId = const_cast<char *>("{IID}");
  byField.transId = 3;
  byField.valueType = 1;
  byField.u.fieldId = 536870920;
  byValue.valueIId = nullptr;
  byValue.valueType = 2;
  byValue.u.value = Text(QZ_DATA_TYPE_CHAR, "x");
  bare.valueType = 9;
  QZEntryListFieldStruct columns[2] = {{1, 15, " | "}, {8, 40, ""}};
  // The list borrows the array, and its count must match the two columns.
  QZEntryListFieldList list = {2, columns};

  Dom dom;
  for (QZCOMValueStruct *value : {&byField, &byValue, &bare}) {
    DOMElement *element = qz::xml::AppendElement(*dom.document, *dom.root, "value");
    ASSERT_EQ(CreateCOMValueNode(*dom.document, *element, value), 0);
  }
  DOMElement *fields = qz::xml::AppendElement(*dom.document, *dom.root, "resultListFields");
  ASSERT_EQ(CreateEntryListFieldListNode(*dom.document, *fields, &list), 0);
  EXPECT_EQ(NamesOutsideTagTable(dom.root), "doc ");
  ExpectGolden(dom.Print(), "com_and_result_list.xml");
}

/* Element texts as numbers: the short forms read directly and every other
 * form through the C library give the same members and the same refusals. */
TEST(XmlValues, ElementTextsAsNumbers) {
  // The unsigned reader also takes negative numbers and wraps them: -12 becomes 4294967296 - 12 =
  // 4294967284. It therefore accepts -2147483648 to 4294967295. Text in which no number starts
  // reads as 0, as with "abc" and "--1", but a number followed by anything except blanks is
  // refused.
  const struct {
    const char *text;
    long long int32;  // kRefused when ReadInt32 refuses it
    long long word32;
  } whole[] = {
      {"0", 0, 0}, {"-0", 0, 0}, {"7", 7, 7}, {"00012", 12, 12}, {"-12", -12, 4294967284},
      {"2147483647", 2147483647, 2147483647}, {"-2147483648", -2147483648LL, 2147483648},
      {"2147483648", kRefused, 2147483648}, {"4294967295", kRefused, 4294967295},
      {"4294967296", kRefused, kRefused}, {"-2147483649", kRefused, kRefused},
      {"999999999999999999", kRefused, kRefused}, {"9999999999999999999", kRefused, kRefused},
      {" 12", 12, 12}, {"12 ", 12, 12}, {"+5", 5, 5}, {"", 0, 0}, {"abc", 0, 0}, {"-", 0, 0},
      {"1a", kRefused, kRefused}, {"1 2", kRefused, kRefused}, {"--1", 0, 0},
  };
  // Both readers go through one function: long long holds either result, and a refusal becomes a
  // value the table can list. The exception number is checked on the way.
  auto read = [](auto reader, const char *text) -> long long {
    try {
      return static_cast<long long>(reader(text, nullptr));
    } catch (const QZXMLException &e) {
      EXPECT_EQ(e.GetErrorNumber(), 8944) << text;
      return kRefused;
    }
  };
  for (const auto &c : whole) {
    EXPECT_EQ(read(qz::xml::ReadInt32, c.text), c.int32) << c.text;
    EXPECT_EQ(read(qz::xml::ReadWord32, c.text), c.word32) << c.text;
  }
  // Reals: bit for bit what strtod makes of the same text.
  for (const char *text : {"0.50", "99.25", "0.1", "7", "-0", "-0.0", "123456789012345",
                           "1234567890123456", "0.000000000000001", "3.14159265358979",
                           "-2.718281828459045", "1e5", "1.", ".5", "00.25", "9007199254740993"}) {
    double value = 1;
    ASSERT_TRUE(qz::xml::ParseCDouble(text, &value)) << text;
    // strtod follows the process locale, so this comparison needs a decimal point in force. The
    // last text is 2 to the 53rd plus 1, which no double can hold, so both sides must round it
    // alike.
    double expected = std::strtod(text, nullptr);
    // Comparing the bytes also tells -0 from 0, which == would not.
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof(value)), 0) << text << " " << value;
  }
  // The whole text has to be one number: "1.2.3" starts with a valid 1.2 and is refused all the
  // same. The refusal is a false result here, not an exception as with the integer readers.
  for (const char *text : {"1.2.3", "1-", "-.", "1..2", "12a", " "}) {
    double value = 0;
    EXPECT_FALSE(qz::xml::ParseCDouble(text, &value)) << text;
  }
}

}  // namespace
