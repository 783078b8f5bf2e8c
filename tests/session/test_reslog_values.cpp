/*
 * Result-log printers of value lists, field values, qualifier trees,
 * operands, assignments and statistics results: the outline depth, the
 * restart of deep outlines, NEGATE, undefined kinds and password masks.
 */
#include <cstring>
#include <string>

#include "call_log_test_support.h"
#include "session/reslog.h"
#include "support/borrowed_values.h"

namespace {

using qztest::CallLogTest;
using ResLogValues = CallLogTest;
using qzt::CharOf;
using qzt::IntOf;

TEST_F(ResLogValues, QualifierOutline) {
  QZRelOpStruct relOp{};
  relOp.operation = QZ_REL_OP_LIKE;
  relOp.operandLeft.tag = QZ_FVA_FIELD;
  relOp.operandLeft.u.fieldId = 8;
  relOp.operandRight.tag = QZ_FVA_VALUE;
  relOp.operandRight.u.value = CharOf("%x%");
  QZQualifierStruct leaf{}, notNode{}, root{}, odd{};
  leaf.operation = QZ_COND_OP_REL_OP;
  leaf.u.relOp = &relOp;
  notNode.operation = QZ_COND_OP_NOT;
  notNode.u.notQual = &leaf;
  odd.operation = QZ_COND_OP_FROM_FIELD;
  root.operation = QZ_COND_OP_OR;
  root.u.orQual = {&notNode, &odd};
  QZAPIPrintResQZQualifierStruct("   ", &root);
  QZAPIPrintResQZQualifierStruct("", nullptr);
  EXPECT_EQ(Result(), qztest::Golden("reslog_qualifier.txt"));
}

TEST_F(ResLogValues, DeepOutlinesRestartAtTheMargin) {
  QZQualifierStruct nodes[16] = {};
  for (int i = 0; i < 15; ++i) {
    nodes[i].operation = QZ_COND_OP_NOT;
    nodes[i].u.notQual = &nodes[i + 1];
  }
  QZAPIPrintResQZQualifierStruct("", &nodes[0]);
  std::string text = Result();
  /* 14 levels reach a prefix of 42 blanks; its child starts again at 0. */
  EXPECT_NE(text.find("\n" + std::string(39, ' ') + "Qualifier Struct:\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 40), "\nQualifier Struct:\n   Operation: <none>\n") << text;
}

TEST_F(ResLogValues, AssignmentsAndNegate) {
  QZAssignStruct five{};
  five.assignType = QZ_ASSIGN_TYPE_VALUE;
  five.u.value = IntOf(5);
  QZArithOpAssignStruct negate{};
  negate.operation = QZ_ARITH_OP_NEGATE;
  negate.operandLeft = five;
  negate.operandRight = five;
  QZAssignStruct arith{};
  arith.assignType = QZ_ASSIGN_TYPE_ARITH;
  arith.u.arithOp = &negate;
  QZFunctionAssignStruct function{};
  function.functionCode = 28;
  function.parameterList = {1, &arith};
  QZAssignStruct call{};
  call.assignType = QZ_ASSIGN_TYPE_FUNCTION;
  call.u.function = &function;
  QZAssignSQLStruct sql{};
  strcpy(sql.server, "db");
  sql.noMatchOption = 2;
  sql.multiMatchOption = 4;
  QZAssignStruct sqlAssign{};
  sqlAssign.assignType = QZ_ASSIGN_TYPE_SQL;
  sqlAssign.u.sql = &sql;
  QZAssignFieldStruct field{};
  strcpy(field.server, "srv");
  strcpy(field.schema, "Form");
  field.tag = 1;
  field.u.fieldId = 7;
  QZAssignStruct fieldAssign{};
  fieldAssign.assignType = QZ_ASSIGN_TYPE_FIELD;
  fieldAssign.u.field = &field;
  QZFieldAssignStruct pairs[3] = {{536870913, call}, {536870914, sqlAssign}, {536870915, fieldAssign}};
  QZFieldAssignList list{3, pairs};
  QZAPIPrintResQZFieldAssignList("", &list);
  EXPECT_EQ(Result(), qztest::Golden("reslog_assignments.txt"));
}

TEST_F(ResLogValues, PasswordValuesAreMasked) {
  const char *secret = "Planted-Secret-42";
  QZFieldValueStruct pairs[2] = {{102, CharOf(secret)}, {123, CharOf(secret)}};
  QZFieldValueList values{2, pairs};
  QZAPIPrintResQZFieldValueList("", &values);

  QZRelOpStruct relOp{};
  relOp.operation = QZ_REL_OP_EQUAL;
  relOp.operandLeft.tag = QZ_FVA_VALUE;
  relOp.operandLeft.u.value = CharOf(secret);
  relOp.operandRight.tag = QZ_FVA_FIELD_TRAN;
  relOp.operandRight.u.fieldId = 102;
  QZAPIPrintResQZRelOpStruct("", &relOp);

  QZAssignStruct value{};
  value.assignType = QZ_ASSIGN_TYPE_VALUE;
  value.u.value = CharOf(secret);
  QZFieldAssignStruct assign{123, value};
  QZAPIPrintResQZFieldAssignStruct("", &assign);
  std::string text = Result();
  EXPECT_EQ(text.find(secret), std::string::npos) << text;
  EXPECT_NE(text.find("Value: (char) ********"), std::string::npos);
}

TEST_F(ResLogValues, StatusHistoryFieldAndStatistics) {
  qztest::ScopedBareSession session;
  QZFieldValueStruct history{15, CharOf("100\x04" "Demo\x03\x03" "300\x04" "Boss\x03")};
  QZAPIPrintResQZFieldValueStruct("", &history);
  EXPECT_EQ(Result(), "Field Value Struct:\n   Field Id: 15\n   Value: 3 stat hist items\n"
                      "       0 - 100   Demo\n       1 - \n       2 - 300   Boss\n");

  QZValueStruct groups[2] = {CharOf("Open"), IntOf(2)};
  QZStatisticsResultStruct result{{2, groups}, IntOf(17)};
  QZStatisticsResultList results{1, &result};
  QZAPIPrintResQZStatisticsResultList("", &results);
  EXPECT_EQ(Result(), "Statistics Result List: 1 items\n   Grouped by Value: (char) Open\n"
                      "    then by Value: (integer) 2\n      Stat Value: (integer) 17\n");
}

}  // namespace
