/*
 * The multi-form query through its version-14 stub against the stand-in:
 * a join of a form and a nested query under a condition arrives whole, and
 * a condition nested deeper than the record walk allows is refused by the
 * stub's encoder with nothing sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin_client.h"

using namespace standintest;
using standin::Call;
using standin::StandIn;

namespace {

QzMultiSchemaFieldIdStruct Field(const char *alias, uint32_t id) {
  QzMultiSchemaFieldIdStruct f = {};
  std::strncpy(f.queryFromAlias, alias, sizeof f.queryFromAlias - 1);
  f.fieldId = id;
  return f;
}

TEST(StandInMultiForm, JoinWithNestedQueryArrivesWhole) {
  StandIn server;
  ASSERT_TRUE(server.Start());
  std::string seenAlias, seenNestedForm;
  uint32_t seenJoin = 99, seenOp = 99;
  server.Serve(171, [&](Call &call) {
    auto *in = static_cast<QzGetListEntryWithMultiSchemaFields14In *>(call.request);
    if (in->queryFromList.QzMultiSchemaQueryFromList_len != 2) return false;
    const QzMultiSchemaQueryFromStruct &second = in->queryFromList.QzMultiSchemaQueryFromList_val[1];
    seenAlias = second.queryFromAlias;
    seenJoin = second.joinType;
    const QzMultiSchemaNestedQueryStruct *nested = second.queryFrom.QzMultiSchemaQueryFromUnion_u.nestedQuery;
    if (nested == nullptr || nested->queryFromList.QzMultiSchemaQueryFromList_len != 1) return false;
    seenNestedForm = nested->queryFromList.QzMultiSchemaQueryFromList_val[0].queryFrom.QzMultiSchemaQueryFromUnion_u.schemaName;
    seenOp = in->qualifier.operation;
    return true;
  });
  Client c(server.Port());
  ASSERT_NE(c.Connect(), nullptr);

  QzMultiSchemaQueryFromStruct inner = {};
  inner.queryFrom.type = 0;
  std::strcpy(inner.queryFrom.QzMultiSchemaQueryFromUnion_u.schemaName, "Child");
  std::strcpy(inner.queryFromAlias, "c");
  QzMultiSchemaFieldIdStruct innerField = Field("c", 1);
  QzMultiSchemaNestedQueryStruct nested = {{1, &inner}, {1, &innerField}, nullptr};

  QzMultiSchemaRelOpStruct rel = {};
  rel.operation = 1;
  rel.operandLeft.tag = 1;
  rel.operandLeft.QzMultiSchemaFieldValueOrArithStruct_u.fieldId = Field("p", 1);
  rel.operandRight.tag = 1;
  rel.operandRight.QzMultiSchemaFieldValueOrArithStruct_u.fieldId = Field("n", 1);
  QzMultiSchemaQualifierStruct joinOn = {};
  joinOn.operation = 4;
  joinOn.QzMultiSchemaQualifierStruct_u.relOp = &rel;

  QzMultiSchemaQueryFromStruct from[2] = {};
  from[0].queryFrom.type = 0;
  std::strcpy(from[0].queryFrom.QzMultiSchemaQueryFromUnion_u.schemaName, "Parent");
  std::strcpy(from[0].queryFromAlias, "p");
  from[1].queryFrom.type = 1;
  from[1].queryFrom.QzMultiSchemaQueryFromUnion_u.nestedQuery = &nested;
  std::strcpy(from[1].queryFromAlias, "n");
  from[1].joinType = 1;
  from[1].joinQual = &joinOn;

  QzMultiSchemaFieldIdStruct fields[] = {Field("p", 1), Field("n", 1)};
  QzGetListEntryWithMultiSchemaFields14In req = {};
  req.queryFromList = QzMultiSchemaQueryFromList{2, from};
  req.getListFields = QzMultiSchemaFieldIdList{2, fields};
  req.qualifier.operation = 4;
  req.qualifier.QzMultiSchemaQualifierStruct_u.relOp = &rel;
  req.maxRetrieve = 10;
  void *r = qzgetlistentrywithmultischemafields_14(&req, c.handle);
  ASSERT_NE(r, nullptr);
  wiretest::Free(P(xdr_QzStatusBuffer12Out), r);
  EXPECT_EQ(seenAlias, "n");
  EXPECT_EQ(seenJoin, 1u);
  EXPECT_EQ(seenNestedForm, "Child");
  EXPECT_EQ(seenOp, 4u);

  /* A NOT chain deeper than the walk allows (past its cap, or past what
   * the thread's stack holds): refused before sending. */
  std::vector<QzMultiSchemaQualifierStruct> chain(150000);
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    chain[i].operation = 3;
    chain[i].QzMultiSchemaQualifierStruct_u.notQual = &chain[i + 1];
  }
  req.qualifier = chain[0];
  int before = server.Calls();
  EXPECT_EQ(qzgetlistentrywithmultischemafields_14(&req, c.handle), nullptr);
  EXPECT_EQ(server.Calls(), before);
}

}  // namespace
