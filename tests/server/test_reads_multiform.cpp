// The multi-form search end to end: rows over several replies with the
// request id echoed, the FROM list and condition reaching the server whole,
// errors and warnings in a middle reply, and the refusal (288, nothing
// sent) toward servers older than protocol 14.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api_session.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "standin_reads.h"

namespace {

std::string Rec(int type, const std::string &value) {
  return std::to_string(type) + "\\" + std::to_string(value.size()) + "\\" + value + "\n";
}

/* Two rows of (A.8 text, B.7 integer), 12 matches. */
const std::string kText = "2\n12\n2\n8\\A\n7\\B\n" + Rec(4, "first row") + Rec(2, "1") +
                          Rec(4, "second, with \\ and \n inside") + Rec(2, "2");

/* FROM "Form A" as A, joined (left) to a recursive query over "Form B" as B. */
struct Query {
  Query() {
    std::strcpy(inner.queryFromList_item.u.schemaName, "Form B");
    std::strcpy(inner.queryFromList_item.queryFromAlias, "BB");
    recursive.queryFromList = {1, &inner.queryFromList_item};
    recursive.startQual = &innerCond;
    recursive.recursionQual = &recursion;
    recursive.levelsToRetrieve = 3;
    recursion.operation = QZ_COND_OP_FROM_FIELD;
    std::strcpy(recursion.u.fieldId.queryFromAlias, "BB");
    recursion.u.fieldId.fieldId = 2;
    innerCond.operation = QZ_COND_OP_REL_OP;
    innerCond.u.relOp = &innerRel;
    innerRel.operation = QZ_REL_OP_EQUAL;
    innerRel.operandLeft.tag = QZ_FVA_STAT_HISTORY;
    std::strcpy(innerRel.operandLeft.u.statHistory.queryFromAlias, "BB");
    innerRel.operandLeft.u.statHistory.enumVal = 3;
    innerRel.operandLeft.u.statHistory.userOrTime = 1;
    innerRel.operandRight.tag = QZ_FVA_VALUE;
    innerRel.operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
    innerRel.operandRight.u.value.u.intVal = 5;

    sources[0].type = 0;
    std::strcpy(sources[0].u.schemaName, "Form A");
    std::strcpy(sources[0].queryFromAlias, "A");
    sources[1].type = 2;
    sources[1].u.recursiveQuery = &recursive;
    std::strcpy(sources[1].queryFromAlias, "B");
    sources[1].joinType = 1;
    sources[1].joinQual = &join;
    join.operation = QZ_COND_OP_REL_OP;
    join.u.relOp = &joinRel;
    joinRel.operation = QZ_REL_OP_EQUAL;
    joinRel.operandLeft.tag = QZ_FVA_FIELD;
    std::strcpy(joinRel.operandLeft.u.fieldId.queryFromAlias, "A");
    joinRel.operandLeft.u.fieldId.fieldId = 1;
    joinRel.operandRight.tag = QZ_FVA_FIELD;
    std::strcpy(joinRel.operandRight.u.fieldId.queryFromAlias, "B");
    joinRel.operandRight.u.fieldId.fieldId = 1;
    from = {2, sources};

    std::strcpy(fieldItems[0].queryFromAlias, "A");
    fieldItems[0].fieldId = 8;
    std::strcpy(fieldItems[1].queryFromAlias, "B");
    fieldItems[1].fieldId = 7;
    fields = {2, fieldItems};

    cond.operation = QZ_COND_OP_NOT;
    cond.u.notQual = &notted;
    notted.operation = QZ_COND_OP_REL_OP;
    notted.u.relOp = &condRel;
    condRel.operation = QZ_REL_OP_LESS;
    condRel.operandLeft.tag = QZ_FVA_FIELD;
    std::strcpy(condRel.operandLeft.u.fieldId.queryFromAlias, "B");
    condRel.operandLeft.u.fieldId.fieldId = 7;
    condRel.operandRight.tag = QZ_FVA_VALUE;
    condRel.operandRight.u.value.dataType = QZ_DATA_TYPE_CHAR;
    condRel.operandRight.u.value.u.charVal = const_cast<char *>("x");
  }
  struct {
    QZMultiSchemaQueryFromStruct queryFromList_item = {};
  } inner;
  QZMultiSchemaRecursiveQueryStruct recursive = {};
  QZMultiSchemaQualifierStruct innerCond = {}, recursion = {}, join = {}, cond = {}, notted = {};
  QZMultiSchemaRelOpStruct innerRel = {}, joinRel = {}, condRel = {};
  QZMultiSchemaQueryFromStruct sources[2] = {};
  QZMultiSchemaQueryFromList from = {};
  QZMultiSchemaFieldIdStruct fieldItems[2] = {};
  QZMultiSchemaFieldIdList fields = {};
};

class MultiForm : public standintest::ApiSession {
 protected:
  void Open(uint32_t version) {
    StartAndOpen(version);
    standin::ServeMultiFormListCalls(server(), serving_);
  }
  int Search(QZMultiSchemaFieldValueListList *rows, QZULong32 *matches) {
    return QZGetListEntryWithMultiSchemaFields(control(), &q_.from, &q_.fields, &q_.cond, nullptr, 0, 0, 0,
                                               rows, matches, status());
  }
  Query q_;
  standin::ReadServing serving_;
};

TEST_F(MultiForm, RowsOverSeveralRepliesAt14) {
  Open(14);
  serving_.multiText = kText;
  serving_.multiChunk = 9;
  QZMultiSchemaFieldValueListList rows = {};
  QZULong32 matches = 0;
  ASSERT_EQ(Search(&rows, &matches), 0);
  EXPECT_EQ(matches, 12u);
  ASSERT_EQ(rows.numItems, 2u);
  const QZMultiSchemaFieldValueList &second = rows.multiSchemaFieldValueListList[1];
  ASSERT_EQ(second.numItems, 2u);
  EXPECT_STREQ(second.multiSchemaFieldValueList[0].fieldId.queryFromAlias, "A");
  EXPECT_EQ(second.multiSchemaFieldValueList[0].fieldId.fieldId, 8u);
  EXPECT_STREQ(second.multiSchemaFieldValueList[0].value.u.charVal, "second, with \\ and \n inside");
  EXPECT_STREQ(second.multiSchemaFieldValueList[1].fieldId.queryFromAlias, "B");
  EXPECT_EQ(second.multiSchemaFieldValueList[1].value.u.intVal, 2);
  FreeQZMultiSchemaFieldValueListList(&rows, 0);

  ASSERT_GT(serving_.requestIds.size(), 2u);
  EXPECT_EQ(serving_.requestIds[0], 0);
  for (size_t i = 1; i < serving_.requestIds.size(); ++i) EXPECT_EQ(serving_.requestIds[i], 600);
  ASSERT_FALSE(serving_.masks.empty());
  EXPECT_EQ(serving_.masks.back(), 1u);
  EXPECT_EQ(serving_.multiRequest,
            "Form A as A join0 null;recursive(BB:Form B as BB join0 null|rel1(hist3,i5)|op5|3) as B join1 "
            "rel1(A.1,B.1) where not(rel4(B.7,sx)) fields 2 sort 0");

  QZValueStruct last = {};
  ASSERT_EQ(QZGetSessionVariable(control(), QZ_SESS_LAST_COUNT, &last, status()), 0);
  EXPECT_EQ(last.u.intVal, 12);
}

TEST_F(MultiForm, MiddleReplyStatusDoesNotStopTheSearch) {
  Open(14);
  serving_.multiText = kText;
  serving_.multiChunk = 40;
  serving_.multiErrorInReply = 2;
  QZMultiSchemaFieldValueListList rows = {};
  EXPECT_EQ(Search(&rows, nullptr), 2);
  EXPECT_EQ(FirstMessage(), 9999);
  EXPECT_EQ(rows.numItems, 2u); /* the whole text still arrived and decodes */
  ASSERT_FALSE(serving_.masks.empty());
  EXPECT_EQ(serving_.masks.back(), 0u);
  FreeQZMultiSchemaFieldValueListList(&rows, 0);
  ClearStatus();

  serving_.multiErrorInReply = 0;
  serving_.multiWarningInReply = 2;
  EXPECT_EQ(Search(&rows, nullptr), 1);
  EXPECT_EQ(rows.numItems, 2u);
  FreeQZMultiSchemaFieldValueListList(&rows, 0);
  ClearStatus();

  /* No rows: the last count is the number of rows, 0. */
  serving_.multiWarningInReply = 0;
  serving_.multiText = "0\n4\n1\n8\\\n";
  EXPECT_EQ(Search(&rows, nullptr), 0);
  EXPECT_EQ(rows.numItems, 0u);
  QZValueStruct last = {};
  ASSERT_EQ(QZGetSessionVariable(control(), QZ_SESS_LAST_COUNT, &last, status()), 0);
  EXPECT_EQ(last.u.intVal, 0);
}

TEST_F(MultiForm, ArgumentsRefusedBeforeSending) {
  Open(14);
  EXPECT_EQ(Search(nullptr, nullptr), 2);
  EXPECT_EQ(FirstMessage(), 105);
  ClearStatus();
  QZMultiSchemaQueryFromList empty = {};
  QZMultiSchemaFieldValueListList rows = {};
  EXPECT_EQ(QZGetListEntryWithMultiSchemaFields(control(), &empty, &q_.fields, nullptr, nullptr, 0, 0, 0, &rows,
                                                nullptr, status()),
            2);
  EXPECT_EQ(FirstMessage(), 9985);
  EXPECT_TRUE(TraceOf(171).empty());
}

class MultiFormOlder : public MultiForm, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(MultiFormOlder, RefusedWith288AndNothingSent) {
  Open(GetParam());
  serving_.multiText = kText;
  QZMultiSchemaFieldValueListList rows = {};
  EXPECT_EQ(Search(&rows, nullptr), 2);
  EXPECT_EQ(FirstMessage(), 288);
  /* The refusal names the call and the protocol the server speaks. */
  const char *named = status()->statusList[0].appendedText;
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(std::string(named).rfind("qz", 0), 0u) << named;
  EXPECT_NE(std::string(named).find(", server protocol " + std::to_string(GetParam())), std::string::npos)
      << named;
  EXPECT_EQ(rows.numItems, 0u);
  EXPECT_TRUE(TraceOf(171).empty());
}

INSTANTIATE_TEST_SUITE_P(Versions, MultiFormOlder, ::testing::Values(13u, 12u));

}  // namespace
