/*
 * The multi-form search and the external-data candidate calls against the
 * fake host: slot sequences, the requests the host sees, what the caller
 * takes of the replies, and that what the caller does not take is released
 * with the reply (the sanitizer build fails on a leak or a double free).
 */
#include <cstring>
#include <vector>

#include "plugin/plugin_fixture.h"

namespace {

TEST_F(PluginTest, FormListCallsRunTheirSlotsInOrder) {
  RunSequences({
      {"QZIGetListEntryWithMultiSchemaFields",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZMultiSchemaFieldValueListList rows = {};
         int rc = QZIGetListEntryWithMultiSchemaFields(c, nullptr, nullptr, nullptr, nullptr, 0, 10, 0, &rows,
                                                       nullptr, s);
         FreeQZMultiSchemaFieldValueListList(&rows, QZ_FALSE);
         return rc;
       },
       {"322(1,171)", "462", "323(1)"}, 462, true},
      {"QZIGetMultipleExtFieldCandidates",
       [](QZIControlStruct *c, QZStatusList *s) {
         return QZIGetMultipleExtFieldCandidates(c, nullptr, nullptr, nullptr, nullptr, s);
       },
       {"322(1,107)", "427", "323(1)"}, 427, true},
      {"QZIGetListExtSchemaCandidates",
       [](QZIControlStruct *c, QZStatusList *s) { return QZIGetListExtSchemaCandidates(c, 3, nullptr, s); },
       {"322(1,106)", "426", "323(1)"}, 426, true},
  });
}

/* Each call, its routine failing with a status entry of its own: the
 * host's entry is merged, then 9905 with the call's name is added (the
 * list holds the latest entry of a type first). */
TEST_F(PluginTest, FormListCallsMergeTheHostsStatusBeforeTheFailure) {
  struct Case {
    const char *name;
    int slot;
    std::function<int(QZStatusList *)> call;
  } cases[] = {
      {"QZIGetListEntryWithMultiSchemaFields", 462,
       [](QZStatusList *s) {
         QZMultiSchemaFieldValueListList rows = {};
         QZULong32 matches = 99;
         int rc = QZIGetListEntryWithMultiSchemaFields(nullptr, nullptr, nullptr, nullptr, nullptr, 0, 10, 0, &rows,
                                                       &matches, s);
         EXPECT_EQ(rows.numItems, 0u);
         EXPECT_EQ(matches, 99u);
         return rc;
       }},
      {"QZIGetMultipleExtFieldCandidates", 427,
       [](QZStatusList *s) {
         QZFieldMappingList mappings = {};
         QZFieldLimitList limits = {};
         QZUnsignedIntList types = {};
         int rc = QZIGetMultipleExtFieldCandidates(nullptr, nullptr, &mappings, &limits, &types, s);
         EXPECT_EQ(mappings.numItems + limits.numItems + types.numItems, 0u);
         return rc;
       }},
      {"QZIGetListExtSchemaCandidates", 426,
       [](QZStatusList *s) {
         QZCompoundSchemaList forms = {};
         int rc = QZIGetListExtSchemaCandidates(nullptr, 3, &forms, s);
         EXPECT_EQ(forms.numItems, 0u);
         return rc;
       }},
  };
  host_->replyStatus = {{2, 77}};
  for (const Case &c : cases) {
    host_->results[c.slot] = 0;
    EXPECT_EQ(c.call(Fresh()), 2) << c.name;
    EXPECT_EQ(Status(), (Log{std::string("2:9905:") + c.name, "2:77:from the host"})) << c.name;
  }
}

TEST_F(PluginTest, MultiFormSearchSendsTheRebuiltQueryAndHandsOverTheRows) {
  QZMultiSchemaQueryFromStruct from[2] = {};
  std::strcpy(from[0].u.schemaName, "People");
  std::strcpy(from[0].queryFromAlias, "P");
  std::strcpy(from[1].u.schemaName, "Groups");
  std::strcpy(from[1].queryFromAlias, "G");
  from[1].joinType = 1;
  QZMultiSchemaQueryFromList fromList = {2, from};
  QZMultiSchemaRelOpStruct rel = {};
  rel.operation = QZ_REL_OP_EQUAL;
  rel.operandLeft.tag = QZ_FVA_FIELD;
  std::strcpy(rel.operandLeft.u.fieldId.queryFromAlias, "P");
  rel.operandLeft.u.fieldId.fieldId = 8;
  rel.operandRight.tag = QZ_FVA_VALUE;
  rel.operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  QZMultiSchemaQualifierStruct qualifier = {};
  qualifier.operation = QZ_COND_OP_REL_OP;
  qualifier.u.relOp = &rel;
  QZMultiSchemaFieldIdStruct ids[3] = {{"P", 1}, {"P", 8}, {"G", 105}};
  QZMultiSchemaFieldIdList fields = {3, ids};
  QZMultiSchemaSortStruct sort = {{"P", 8}, 1};
  QZMultiSchemaSortList sorts = {1, &sort};

  QZMultiSchemaFieldValueListList rows = {};
  QZULong32 matches = 0;
  control_.cacheId = 1;
  EXPECT_EQ(QZIGetListEntryWithMultiSchemaFields(&control_, &fromList, &fields, &qualifier, &sorts, 0, 10, 0, &rows,
                                                 &matches, Fresh()),
            0);
  EXPECT_EQ(host_->seen, (Log{"multi from 2 first P op 4 fields 3 sorts 1 mask 1"}));
  ASSERT_EQ(rows.numItems, 1u);
  ASSERT_EQ(rows.multiSchemaFieldValueListList[0].numItems, 1u);
  EXPECT_STREQ(rows.multiSchemaFieldValueListList[0].multiSchemaFieldValueList[0].value.u.charVal, "joined");
  EXPECT_EQ(matches, 3u);
  EXPECT_EQ(control_.cacheId, 4242);
  FreeQZMultiSchemaFieldValueListList(&rows, QZ_FALSE);

  /* Without places the host's list record is released whole. */
  host_->seen.clear();
  EXPECT_EQ(QZIGetListEntryWithMultiSchemaFields(&control_, &fromList, &fields, nullptr, nullptr, 0, 10, 0, nullptr,
                                                 nullptr, Fresh()),
            0);
  EXPECT_EQ(host_->seen, (Log{"multi from 2 first P op 0 fields 3 sorts 0 mask 0"}));
}

/* A condition nested past the depth the wire allows cannot be rebuilt:
 * the copy's failure (300) with the call's name, and the host sees
 * nothing. */
TEST_F(PluginTest, MultiFormSearchWithAConditionTooDeepCallsNothing) {
  std::vector<QZMultiSchemaQualifierStruct> chain(600);
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    chain[i].operation = QZ_COND_OP_NOT;
    chain[i].u.notQual = &chain[i + 1];
  }
  QZMultiSchemaFieldValueListList rows = {};
  EXPECT_EQ(QZIGetListEntryWithMultiSchemaFields(nullptr, nullptr, nullptr, chain.data(), nullptr, 0, 10, 0, &rows,
                                                 nullptr, Fresh()),
            2);
  EXPECT_EQ(Status(), (Log{"2:300:QZIGetListEntryWithMultiSchemaFields"}));
  EXPECT_EQ(host_->Calls(), Log{});
}

TEST_F(PluginTest, FieldCandidatesMoveTheColumnsToTheCaller) {
  QZCompoundSchema view = {};
  view.schemaType = QZ_SCHEMA_VIEW;
  std::strcpy(view.u.view.tableName, "ext_table");
  QZFieldMappingList mappings = {};
  QZFieldLimitList limits = {};
  QZUnsignedIntList types = {};
  EXPECT_EQ(QZIGetMultipleExtFieldCandidates(&control_, &view, &mappings, &limits, &types, Fresh()), 0);
  EXPECT_EQ(host_->seen, (Log{"columns of type 3 ext_table"}));
  ASSERT_EQ(mappings.numItems, 2u);
  EXPECT_STREQ(mappings.fieldMappingList[1].u.view.fieldName, "col_b");
  ASSERT_EQ(limits.numItems, 2u);
  EXPECT_EQ(limits.fieldLimitList[0].u.charLimits.maxLength, 40u);
  EXPECT_STREQ(limits.fieldLimitList[0].u.charLimits.pattern, "[a-z]*");
  const QZQualifierStruct &table = limits.fieldLimitList[1].u.tableLimits.qualifier;
  ASSERT_EQ(table.operation, static_cast<QZULong32>(QZ_COND_OP_REL_OP));
  EXPECT_EQ(table.u.relOp->operandRight.u.value.u.intVal, 7);
  ASSERT_EQ(types.numItems, 2u);
  EXPECT_EQ(types.unsignedIntList[1], static_cast<QZULong32>(QZ_DATA_TYPE_TABLE));
  EXPECT_EQ(control_.cacheId, 4242);
  FreeQZFieldMappingList(&mappings, QZ_FALSE);
  FreeQZFieldLimitList(&limits, QZ_FALSE);
  FreeQZUnsignedIntList(&types, QZ_FALSE);

  /* A join's qualifier is rebuilt for the host; lists without a place stay
   * with the reply and are released with it. */
  QZRelOpStruct rel = {};
  rel.operation = QZ_REL_OP_EQUAL;
  QZCompoundSchema join = {};
  join.schemaType = QZ_SCHEMA_JOIN;
  join.u.join.joinQual.operation = QZ_COND_OP_REL_OP;
  join.u.join.joinQual.u.relOp = &rel;
  host_->seen.clear();
  EXPECT_EQ(QZIGetMultipleExtFieldCandidates(&control_, &join, nullptr, &limits, nullptr, Fresh()), 0);
  EXPECT_EQ(host_->seen, (Log{"columns of type 2 join op 4"}));
  EXPECT_EQ(limits.numItems, 2u);
  FreeQZFieldLimitList(&limits, QZ_FALSE);
}

TEST_F(PluginTest, SchemaCandidatesAreCopiedForTheCaller) {
  QZCompoundSchemaList forms = {};
  EXPECT_EQ(QZIGetListExtSchemaCandidates(&control_, QZ_SCHEMA_VIEW, &forms, Fresh()), 0);
  EXPECT_EQ(host_->seen, (Log{"tables of type 3"}));
  ASSERT_EQ(forms.numItems, 2u);
  EXPECT_STREQ(forms.compoundSchemaList[0].u.view.tableName, "ext_table");
  EXPECT_STREQ(forms.compoundSchemaList[0].u.view.keyField, "id");
  const QZJoinSchema &join = forms.compoundSchemaList[1].u.join;
  EXPECT_STREQ(join.memberB, "Right");
  ASSERT_EQ(join.joinQual.operation, static_cast<QZULong32>(QZ_COND_OP_REL_OP));
  EXPECT_EQ(join.joinQual.u.relOp->operandLeft.u.fieldId, 1u);
  EXPECT_EQ(control_.cacheId, 4242);
  FreeQZCompoundSchemaList(&forms, QZ_FALSE);
}

}  // namespace
