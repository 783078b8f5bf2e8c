// The qualifier tree rebuilt in the wire layout: sub-queries with their own
// qualifier and names cut to the wire field, currency operands shared, and
// a tree nested past the depth limit refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "calls/list_calls.h"

using qz::calls::WireQualifier;

namespace {

TEST(WireQualifier, QueryOperandCarriesItsOwnQualifierAndCutNames) {
  QZRelOpStruct inner = {QZ_REL_OP_EQUAL, {}, {}};
  inner.operandLeft.tag = QZ_FVA_FIELD;
  inner.operandLeft.u.fieldId = 536870913;
  inner.operandRight.tag = QZ_FVA_VALUE;
  inner.operandRight.u.value.dataType = QZ_DATA_TYPE_CHAR;
  inner.operandRight.u.value.u.charVal = const_cast<char *>("open");
  QZQualifierStruct innerQual = {};
  innerQual.operation = QZ_COND_OP_REL_OP;
  innerQual.u.relOp = &inner;

  QZQueryValueStruct query = {};
  // With no zero byte in the name, a copy must stop at the size of the field; strcpy would read on
  // into the members behind it.
  std::memset(query.schema, 'S', sizeof query.schema); /* no zero byte at all */
  std::strcpy(query.server, "srv");
  query.qualifier = &innerQual;
  query.valueField = 7;
  query.multiMatchCode = 2;
  QZCurrencyPartStruct currency = {12, 1, "USD"};

  QZRelOpStruct rel = {QZ_REL_OP_IN, {}, {}};
  rel.operandLeft.tag = QZ_FVA_CURRENCY_FIELD;
  rel.operandLeft.u.currencyField = &currency;
  rel.operandRight.tag = QZ_FVA_VALUE_SET_QUERY;
  rel.operandRight.u.queryValue = &query;
  QZQualifierStruct top = {};
  top.operation = QZ_COND_OP_REL_OP;
  top.u.relOp = &rel;

  // tree is declared before wire and stays in scope to the end of the test, while the nodes under
  // wire are read; nothing here frees those nodes by hand.
  WireQualifier tree;
  QzQualifierStruct8 wire;
  ASSERT_TRUE(tree.Build(&top, &wire));
  ASSERT_EQ(wire.operation, static_cast<uint32_t>(QZ_COND_OP_REL_OP));
  const QzRelOpStruct8 *w = wire.QzQualifierStruct8_u.relOp;
  EXPECT_EQ(w->operation, static_cast<uint32_t>(QZ_REL_OP_IN));
  const QzCurrencyPartStruct *c = w->operandLeft.QzFieldValueOrArithStruct8_u.currencyField;
  EXPECT_EQ(c->fieldId, 12u);
  EXPECT_STREQ(c->currencyCode, "USD");
  const QzQueryValueStruct8 *q = w->operandRight.QzFieldValueOrArithStruct8_u.queryValue;
  ASSERT_NE(q, nullptr);
  /* Cut to leave the wire field its zero byte. */
  EXPECT_EQ(std::string(q->schema), std::string(std::min(sizeof query.schema, sizeof q->schema - 1), 'S'));
  EXPECT_STREQ(q->server, "srv");
  EXPECT_EQ(q->valueField, 7u);
  EXPECT_EQ(q->multiMatchCode, 2u);
  const QzRelOpStruct8 *wi = q->qualifier->QzQualifierStruct8_u.relOp;
  EXPECT_EQ(wi->operandLeft.QzFieldValueOrArithStruct8_u.fieldId, 536870913u);
  EXPECT_STREQ(wi->operandRight.QzFieldValueOrArithStruct8_u.value.QzValueStruct_u.charVal, "open");
}

TEST(WireQualifier, NullAndTooDeep) {
  WireQualifier tree;
  QzQualifierStruct8 wire;
  // A missing qualifier is a success and comes out as operation 0.
  ASSERT_TRUE(tree.Build(nullptr, &wire));
  EXPECT_EQ(wire.operation, 0u);

  // For a limit of 3 this makes 5 nodes: 0 to 3 are NOT, each pointing to the next, and the last
  // is left zeroed. That is one NOT more than the limit, so Build refuses it. The vector is not
  // resized afterwards, which keeps the stored addresses valid.
  std::vector<QZQualifierStruct> chain(WireQualifier::kMaxDepth + 2);
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    chain[i].operation = QZ_COND_OP_NOT;
    chain[i].u.notQual = &chain[i + 1];
  }
  WireQualifier deep;
  EXPECT_FALSE(deep.Build(&chain[0], &wire));
  // Ending the chain here leaves kMaxDepth NOT nodes above an empty one, the longest such chain
  // accepted. The node's notQual pointer is still set but, with this operation, is not followed.
  chain[WireQualifier::kMaxDepth].operation = QZ_COND_OP_NONE;
  WireQualifier fits;
  EXPECT_TRUE(fits.Build(&chain[0], &wire));
}

}  // namespace
