/*
 * Validators of single-form and multi-form qualifications: every operand
 * tag, the order of the messages of nested failures, and the in-place
 * rewrites (negation, recursive alias) with what they replace released.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core_builders.h"
#include "qzapi_validate_actions.h"
#include "qual_samples.h"
#include "small_stack.h"
#include "validate_fixture.h"

namespace {

using qzt::CurrentSession;
using qzt::Msgs;
using qzt::Status;

// gtest builds a new fixture object for each test, so every test body runs with its own freshly
// constructed session_.
class QualTest : public ::testing::Test {
 protected:
  CurrentSession session_;
};

/* ---- single-form builders (heap blocks, released by the release routines) ---- */

QZFieldValueOrArithStruct Tag(QZULong32 tag, QZULong32 id = 0) { return qzt::FieldOperand(tag, id); }
const auto Val = qzt::ValueOf<QZFieldValueOrArithStruct>;
// Val and Arith are bound to the single-form operand type. Multi-form operands are built further
// down by MTag and local lambdas.
const auto Arith = qzt::ArithOf<QZFieldValueOrArithStruct>;

// The part block comes from calloc, so bytes of the code that are not copied stay zero. At most
// four characters are copied and no terminator: "EU" copies two, "EURO" copies all four, which
// lets the tests feed a code that is one character too long.
QZFieldValueOrArithStruct Currency(QZULong32 tag, QZULong32 partTag, const char *code) {
  QZFieldValueOrArithStruct o{};
  o.tag = tag;
  o.u.currencyField = static_cast<QZCurrencyPartStruct *>(calloc(1, sizeof(QZCurrencyPartStruct)));
  o.u.currencyField->partTag = partTag;
  std::memcpy(o.u.currencyField->currencyCode, code, strnlen(code, 4));
  return o;
}

// Sets nothing but the operation, so the operand pointers stay zero from calloc. That makes it the
// way to build a node whose operand is missing, such as a relational node without its relOp block.
QZQualifierStruct *Node(QZULong32 op) {
  auto *q = static_cast<QZQualifierStruct *>(calloc(1, sizeof(QZQualifierStruct)));
  q->operation = op;
  return q;
}

const auto Rel = qzt::RelNode<QZQualifierStruct, QZFieldValueOrArithStruct>;
const auto AndOr = qzt::AndOrNode<QZQualifierStruct>;
const auto Not = qzt::NotNode<QZQualifierStruct>;

// Starts from a query operand the validator accepts, then lets the callback alter it. Each query
// row in the table can therefore break a single field, and the expected message is caused by that
// field alone. The qualifier stays null unless the callback attaches one.
QZFieldValueOrArithStruct Query(std::function<void(QZQueryValueStruct &)> change) {
  QZFieldValueOrArithStruct o{};
  o.tag = QZ_FVA_QUERY;
  o.u.queryValue = static_cast<QZQueryValueStruct *>(calloc(1, sizeof(QZQueryValueStruct)));
  QZQueryValueStruct &q = *o.u.queryValue;
  std::strcpy(q.schema, "Form");
  std::strcpy(q.server, "host");
  q.valueField = 8;
  q.multiMatchCode = 2;
  // Runs after the defaults are filled in, otherwise they would overwrite what the callback
  // changed.
  change(q);
  return o;
}

/* Validates "field 1 = operand" and releases it. */
struct OperandCase {
  const char *name;
  QZFieldValueOrArithStruct operand;
  int result;
  // Compared as a whole list, so order and count matter: a nested failure lists the inner message
  // first, then the one of the enclosing operand.
  Msgs messages;
};

TEST_F(QualTest, OperandTags) {
  // Ids 10 and 11 sit on both sides of the accepted limit: the row with 10 passes and the row with
  // 11 expects 220.
  QZFieldValueOrArithStruct var10 = Tag(QZ_FVA_LOCAL_VARIABLE, 10), var11 = Tag(QZ_FVA_LOCAL_VARIABLE, 11);
  QZFieldValueOrArithStruct hist1 = Tag(QZ_FVA_STAT_HISTORY), hist3 = Tag(QZ_FVA_STAT_HISTORY);
  // The two operands differ only in the second member: 1 is accepted, 3 is refused with 170.
  hist1.u.statHistory = {5, 1};
  hist3.u.statHistory = {5, 3};
  // Carries a currency tag but no part block. Its row expects 8733, the same message as a block
  // with part tag 5.
  QZFieldValueOrArithStruct noPart = Tag(QZ_FVA_CURRENCY_FIELD_DB);
  // Operands that own memory hand it to the qualifier built from them in the loop, so each row can
  // be used once. In the query rows, an empty form name yields 102 from the name and then 222 from
  // the query, while an empty server yields 222 alone.
  std::vector<OperandCase> cases = {
      {"field", Tag(QZ_FVA_FIELD, 7), 0, {}},
      {"tran", Tag(QZ_FVA_FIELD_TRAN, 7), 0, {}},
      {"db", Tag(QZ_FVA_FIELD_DB, 7), 0, {}},
      {"current", Tag(QZ_FVA_FIELD_CURRENT, 7), 0, {}},
      {"reserved 13", Tag(13, 7), 0, {}},
      {"reserved 20", Tag(20, 7), 0, {}},
      {"reserved 26", Tag(26, 7), 0, {}},
      {"tag 0", Tag(0), 2, {"148"}},
      {"value-set query in single form", Tag(QZ_FVA_VALUE_SET_QUERY), 2, {"148"}},
      {"tag 12", Tag(12), 2, {"148"}},
      {"tag 27", Tag(27), 2, {"148"}},
      {"tag 49", Tag(49), 2, {"148"}},
      {"tag 57", Tag(57), 2, {"148"}},
      {"tag 98", Tag(98), 2, {"148"}},
      {"tag 100", Tag(100), 2, {"148"}},
      {"value", Val(qzt::MakeChar("x")), 0, {}},
      {"bad value", Val(QZValueStruct{44, {}}), 2, {"110"}},
      {"stat history user", hist1, 0, {}},
      {"stat history 3", hist3, 2, {"170"}},
      {"empty value set", Tag(QZ_FVA_VALUE_SET), 2, {"203"}},
      {"variable 10", var10, 0, {}},
      {"variable 11", var11, 2, {"220"}},
      {"currency part tag 4, code 3", Currency(QZ_FVA_CURRENCY_FIELD, 4, "EUR"), 0, {}},
      {"currency part tag 4, code 4", Currency(QZ_FVA_CURRENCY_FIELD, 4, "EURO"), 2, {"8734"}},
      {"currency part tag 4, code 2", Currency(QZ_FVA_CURRENCY_FIELD_TRAN, 4, "EU"), 2, {"8734"}},
      {"currency part tag 5", Currency(QZ_FVA_CURRENCY_FIELD_CURRENT, 5, "EUR"), 2, {"8733"}},
      {"currency part missing", noPart, 2, {"8733"}},
      {"query", Query([](QZQueryValueStruct &) {}), 0, {}},
      {"query no form", Query([](QZQueryValueStruct &q) { q.schema[0] = 0; }), 2, {"102", "222"}},
      {"query no server", Query([](QZQueryValueStruct &q) { q.server[0] = 0; }), 2, {"222"}},
      {"query bad qualifier", Query([](QZQueryValueStruct &q) { q.qualifier = Node(7); }), 2, {"142", "222"}},
      {"query none qualifier", Query([](QZQueryValueStruct &q) { q.qualifier = Node(0); }), 0, {}},
      {"query value field 0", Query([](QZQueryValueStruct &q) { q.valueField = 0; }), 2, {"222"}},
      {"query multi-match 0", Query([](QZQueryValueStruct &q) { q.multiMatchCode = 0; }), 2, {"223"}},
      {"query multi-match 4", Query([](QZQueryValueStruct &q) { q.multiMatchCode = 4; }), 2, {"223"}},
      {"query missing", Tag(QZ_FVA_QUERY), 2, {"221"}},
  };
  for (OperandCase &c : cases) {
    // The left side is a plain field in every row, so any failure comes from the operand under
    // test. The node holds a shallow copy of the operand and owns its heap blocks from here on;
    // the case entry must not be released as well.
    QZQualifierStruct *q = Rel(QZ_REL_OP_EQUAL, Tag(QZ_FVA_FIELD, 1), c.operand);
    Status st;
    EXPECT_EQ(ValidateQZQualifierStruct(q, QZ_FALSE, st.ptr()), c.result) << c.name;
    EXPECT_EQ(st.added(), c.messages) << c.name;
    // The "bad value" row put data type 44 into the tree. It is reset to 0 before the release, so
    // that the release routine does not have to handle a type it does not know. The change goes
    // through q because the tree holds its own copy of the operand.
    if (c.operand.tag == QZ_FVA_VALUE && q->u.relOp->operandRight.u.value.dataType > 43)
      q->u.relOp->operandRight.u.value.dataType = 0;
    // QZ_TRUE releases the root block too, which is right here because Rel allocated it. Roots
    // that live on the stack are released with QZ_FALSE.
    FreeQZQualifierStruct(q, QZ_TRUE);
  }
  Status st;
  // A null operand is an error, unlike a null qualifier, which the next test expects to pass.
  EXPECT_EQ(ValidateQZFieldValueOrArithStruct(nullptr, st.ptr()), 2);
  EXPECT_EQ(st.added(), Msgs({"147"}));
}

struct QualCase {
  const char *name;
  QZQualifierStruct *qualifier;
  // Passed on for the root node. It does not reach nested nodes: the row with an AND over a none
  // node sets it to 1 and still expects 141.
  QZBoolean allowNone;
  int result;
  Msgs messages;
};

TEST_F(QualTest, TreeAndOperations) {
  // Returns a new tree on each call. The rows release their trees separately, so one shared tree
  // would be freed more than once.
  auto eq = [] { return Rel(QZ_REL_OP_EQUAL, Tag(1, 1), Val(qzt::MakeInteger(1))); };
  // Rows named "hides right" put a fault on both sides and expect one message, which shows that
  // checking stops at the first failure. For AND, the left fault gives 144 and the right one would
  // give 148. For the relational and arithmetic rows both faults give 148, so there the proof is
  // that it appears once, not twice.
  std::vector<QualCase> cases = {
      {"null", nullptr, 0, 0, {}},
      {"none not allowed", Node(0), 0, 2, {"141"}},
      {"none allowed", Node(0), 1, 0, {}},
      {"operation 6", Node(6), 1, 2, {"142"}},
      {"from field", Node(QZ_COND_OP_FROM_FIELD), 0, 0, {}},
      {"and", AndOr(QZ_COND_OP_AND, eq(), eq()), 0, 0, {}},
      {"or without right", AndOr(QZ_COND_OP_OR, eq(), nullptr), 0, 2, {"141"}},
      {"and: none inside is not allowed", AndOr(QZ_COND_OP_AND, eq(), Node(0)), 1, 2, {"141"}},
      {"and: left failure hides right",
       AndOr(QZ_COND_OP_AND, Rel(0, Tag(1), Tag(1)), Rel(QZ_REL_OP_EQUAL, Tag(0), Tag(1))), 0, 2, {"144"}},
      {"not without operand", Not(nullptr), 0, 2, {"141"}},
      {"not", Not(eq()), 0, 0, {}},
      {"rel op missing", Node(QZ_COND_OP_REL_OP), 0, 2, {"143"}},
      {"rel op 8", Rel(QZ_REL_OP_IN, Tag(1), Tag(1)), 0, 0, {}},
      {"rel op 9", Rel(9, Tag(1), Tag(1)), 0, 2, {"144"}},
      {"rel: left failure hides right", Rel(1, Tag(0), Tag(100)), 0, 2, {"148"}},
      {"rel: right", Rel(1, Tag(1), Tag(100)), 0, 2, {"148"}},
      {"arith missing", Rel(1, Tag(1), [] { QZFieldValueOrArithStruct o = Tag(QZ_FVA_ARITH); return o; }()), 0, 2,
       {"145"}},
      {"arith 0", Rel(1, Tag(1), Arith(0, Tag(1), Tag(1))), 0, 2, {"146"}},
      {"arith 7", Rel(1, Tag(1), Arith(7, Tag(1), Tag(1))), 0, 2, {"146"}},
      {"arith: left failure hides right", Rel(1, Tag(1), Arith(1, Tag(0), Tag(100))), 0, 2, {"148"}},
      {"negation checks only the right", Rel(1, Tag(1), Arith(QZ_ARITH_OP_NEGATE, Tag(0), Tag(1))), 0, 0, {}},
      {"negation, bad right", Rel(1, Tag(1), Arith(QZ_ARITH_OP_NEGATE, Tag(1), Tag(0))), 0, 2, {"148"}},
  };
  for (QualCase &c : cases) {
    Status st;
    EXPECT_EQ(ValidateQZQualifierStruct(c.qualifier, c.allowNone, st.ptr()), c.result) << c.name;
    EXPECT_EQ(st.added(), c.messages) << c.name;
    // The null row goes through the same call, so the release routine has to accept a null
    // pointer.
    FreeQZQualifierStruct(c.qualifier, QZ_TRUE);
  }
}

TEST_F(QualTest, NegationLeftOperandBecomesFieldAndIsReleased) {
  /* Left operands that own memory: a text value, nested arithmetic, a value
   * set and a query. The leak checker fails the test when the rewrite
   * loses them. */
  std::vector<QZFieldValueOrArithStruct> lefts = {
      Val(qzt::MakeChar("owned")), Arith(1, Tag(1), Val(qzt::MakeDecimal("1.5"))),
      Query([](QZQueryValueStruct &q) { q.qualifier = Node(0); }), Currency(QZ_FVA_CURRENCY_FIELD, 1, "")};
  for (QZFieldValueOrArithStruct &left : lefts) {
    // neg takes a shallow copy of left. Once validation has released the operand, the pointers
    // still held in the vector entry are stale, so left must not be used or released after this.
    QZArithOpStruct neg{QZ_ARITH_OP_NEGATE, left, Tag(QZ_FVA_FIELD, 3)};
    Status st;
    EXPECT_EQ(ValidateQZArithOpStruct(&neg, st.ptr()), 0);
    EXPECT_EQ(neg.operandLeft.tag, QZ_FVA_FIELD);
    // The field id shares the union with the owned pointer. Expecting 0 checks that the union was
    // cleared along with the release, since otherwise the id would be the remains of an old
    // address.
    EXPECT_EQ(neg.operandLeft.u.fieldId, 0u);
    // neg itself is a local, so only its contents are released.
    FreeQZArithOpStruct(&neg, QZ_FALSE);
  }
  /* A left operand that owns nothing keeps its number, now as a field id. */
  QZArithOpStruct neg{QZ_ARITH_OP_NEGATE, Tag(0, 42), Tag(QZ_FVA_FIELD, 3)};
  Status st;
  // Tag 0 on the left of operation 1 is refused with 148. Under negation the left side is not
  // checked, just rewritten, so the call succeeds. Nothing here owns memory, hence no release
  // afterwards.
  EXPECT_EQ(ValidateQZArithOpStruct(&neg, st.ptr()), 0);
  EXPECT_EQ(neg.operandLeft.tag, QZ_FVA_FIELD);
  EXPECT_EQ(neg.operandLeft.u.fieldId, 42u);
}

TEST_F(QualTest, RichSampleQualifierValidatesAndReleases) {
  QZQualifierStruct q{};
  // Fills a root supplied by the caller, which is why the release below passes QZ_FALSE.
  qzt::BuildDeepQualifier(&q);
  Status st;
  int rc = ValidateQZQualifierStruct(&q, QZ_FALSE, st.ptr());
  /* Whatever the sample holds, the check ends cleanly and the tree stays
   * releasable after the rewrites. */
  EXPECT_TRUE(rc == 0 || rc == 2) << rc;
  FreeQZQualifierStruct(&q, QZ_FALSE);
}

/* ---- multi-form ---- */

QZMultiSchemaFieldValueOrArithStruct MTag(QZULong32 tag) {
  QZMultiSchemaFieldValueOrArithStruct o{};
  o.tag = tag;
  return o;
}

const auto MRel = qzt::RelNode<QZMultiSchemaQualifierStruct, QZMultiSchemaFieldValueOrArithStruct>;

// Type 0 selects the schemaName member of the union. Tests that need another kind of source change
// type afterwards. Both strings are copied unbounded, so they must fit their fields.
QZMultiSchemaQueryFromStruct Form(const char *name, const char *alias = "") {
  QZMultiSchemaQueryFromStruct s{};
  s.type = 0;
  std::strcpy(s.u.schemaName, name);
  std::strcpy(s.queryFromAlias, alias);
  return s;
}

// As with Node, pointers not set by the caller stay zero.
QZMultiSchemaQualifierStruct *MNode(QZULong32 op) {
  auto *q = static_cast<QZMultiSchemaQualifierStruct *>(calloc(1, sizeof(QZMultiSchemaQualifierStruct)));
  q->operation = op;
  return q;
}

// Copies the items into a calloc block so that the release routines can free the array as part of
// a tree. The copy is shallow: pointers inside an item then belong to the heap array.
template <class T>
T *HeapArray(std::initializer_list<T> items) {
  T *a = static_cast<T *>(calloc(items.size(), sizeof(T)));
  size_t i = 0;
  for (const T &t : items) a[i++] = t;
  return a;
}

// The result takes over the array in the list, so a non-empty list must come from HeapArray and
// not from the stack. The selected field has id 5 and no alias, which the one-form row shows to be
// accepted.
QZMultiSchemaFieldValueOrArithStruct ValueSetQuery(QZMultiSchemaQueryFromList from) {
  QZMultiSchemaFieldValueOrArithStruct o = MTag(QZ_FVA_VALUE_SET_QUERY);
  o.u.valueSetQuery = static_cast<QZMultiSchemaValueSetQueryStruct *>(calloc(1, sizeof(QZMultiSchemaValueSetQueryStruct)));
  o.u.valueSetQuery->queryFromList = from;
  o.u.valueSetQuery->fieldId.fieldId = 5;
  return o;
}

// The multi-form rules differ from the single-form ones, and the rows pin the differences:
// relational operation 9 passes here but gives 144 there, local variables and queries are refused
// with 148, and the value-set query tag is accepted.
TEST_F(QualTest, MultiFormOperandsAndOperations) {
  auto currency = [](QZULong32 partTag, const char *code) {
    QZMultiSchemaFieldValueOrArithStruct o = MTag(QZ_FVA_CURRENCY_FIELD_TRAN);
    o.u.currencyField =
        static_cast<QZMultiSchemaCurrencyPartStruct *>(calloc(1, sizeof(QZMultiSchemaCurrencyPartStruct)));
    // The code is copied as in Currency above: up to four characters into zeroed memory, so "EURO"
    // arrives whole and is refused with 8734.
    o.u.currencyField->partTag = partTag;
    std::memcpy(o.u.currencyField->currencyCode, code, strnlen(code, 4));
    return o;
  };
  QZMultiSchemaFieldValueOrArithStruct hist = MTag(QZ_FVA_STAT_HISTORY);
  hist.u.statHistory.userOrTime = 0;
  struct MCase {
    const char *name;
    QZMultiSchemaQualifierStruct *q;
    int result;
    Msgs messages;
  };
  // A value-set query tag without its block passes, whereas a single-form query without its block
  // gives 221. With a block present, an empty FROM list is refused with 9985.
  std::vector<MCase> cases = {
      {"rel op 9 passes", MRel(9, MTag(1), MTag(20)), 0, {}},
      {"rel op 10", MRel(10, MTag(1), MTag(1)), 2, {"144"}},
      {"rel op 0", MRel(0, MTag(1), MTag(1)), 2, {"144"}},
      {"local variable", MRel(1, MTag(1), MTag(QZ_FVA_LOCAL_VARIABLE)), 2, {"148"}},
      {"query", MRel(1, MTag(1), MTag(QZ_FVA_QUERY)), 2, {"148"}},
      {"stat history 0", MRel(1, MTag(1), hist), 2, {"170"}},
      {"currency 4 EURO", MRel(1, MTag(1), currency(4, "EURO")), 2, {"8734"}},
      {"currency 5", MRel(1, MTag(1), currency(5, "")), 2, {"8733"}},
      {"value-set query missing passes", MRel(1, MTag(1), MTag(QZ_FVA_VALUE_SET_QUERY)), 0, {}},
      {"value-set query, one form",
       MRel(QZ_REL_OP_IN, MTag(1), ValueSetQuery({1, HeapArray({Form("Parts")})})), 0, {}},
      {"value-set query, empty FROM list", MRel(QZ_REL_OP_IN, MTag(1), ValueSetQuery({0, nullptr})), 2, {"9985"}},
      {"none inside NOT", [] {
         QZMultiSchemaQualifierStruct *n = MNode(QZ_COND_OP_NOT);
         // The none node sits below the root, so this row checks that the refusal also applies to
         // the operand of a NOT.
         n->u.notQual = MNode(0);
         return n;
       }(),
       2, {"141"}},
      {"operation 6", MNode(6), 2, {"142"}},
  };
  for (MCase &c : cases) {
    Status st;
    EXPECT_EQ(ValidateQZMultiSchemaQualifierStruct(c.q, QZ_FALSE, st.ptr()), c.result) << c.name;
    EXPECT_EQ(st.added(), c.messages) << c.name;
    FreeQZMultiSchemaQualifierStruct(c.q, QZ_TRUE);
  }
  /* Negation: the left operand's value is released, its tag becomes field. */
  QZMultiSchemaArithOpStruct neg{};
  neg.operation = QZ_ARITH_OP_NEGATE;
  neg.operandLeft = MTag(QZ_FVA_VALUE);
  neg.operandLeft.u.value = qzt::MakeChar("owned");
  neg.operandRight = MTag(QZ_FVA_FIELD);
  Status st;
  // The validator has to free the text itself. Afterwards the tag says field, so the release call
  // below no longer sees a value there and could not make up for a lost block.
  EXPECT_EQ(ValidateQZMultiSchemaArithOpStruct(&neg, st.ptr()), 0);
  EXPECT_EQ(neg.operandLeft.tag, QZ_FVA_FIELD);
  FreeQZMultiSchemaArithOpStruct(&neg, QZ_FALSE);
}

TEST_F(QualTest, MultiFormFieldReferencesAndSorts) {
  QZMultiSchemaFieldIdStruct good{"A", 7}, bad{"", 7};
  std::memset(bad.queryFromAlias, 'x', sizeof bad.queryFromAlias); /* unterminated: too long */
  // The good reference comes first, so the list check has to get past it before it fails on the
  // second.
  QZMultiSchemaFieldIdStruct refs[] = {good, bad};
  // noArray claims one item but has a null array, which is refused with 165 before any item could
  // be read.
  QZMultiSchemaFieldIdList list{2, refs}, noArray{1, nullptr};
  // Same valid reference twice, so the failure comes from the sort order 3 of the second item.
  // badRefSort below has the fault in its reference instead, and expects just the messages of that
  // reference.
  QZMultiSchemaSortStruct sorts[] = {{good, 1}, {good, 3}};
  QZMultiSchemaSortStruct badRefSort[] = {{bad, 2}};
  QZMultiSchemaSortList sortList{2, sorts}, sortBadRef{1, badRefSort};
  // Everything the rows point to lives on this test's stack, so nothing is released.
  qzt::RunTable({
      {"null reference", [&](QZStatusList *s) { return ValidateQZMultiSchemaFieldIdStruct(nullptr, s); }, 0, {}},
      {"bad alias", [&](QZStatusList *s) { return ValidateQZMultiSchemaFieldIdStruct(&bad, s); }, 2,
       {"103", "9983:7"}},
      {"list stops at bad", [&](QZStatusList *s) { return ValidateQZMultiSchemaFieldIdList(&list, s); }, 2,
       {"103", "9983:7"}},
      {"list count", [&](QZStatusList *s) { return ValidateQZMultiSchemaFieldIdList(&noArray, s); }, 2,
       {"165"}},
      {"sort order 3", [&](QZStatusList *s) { return ValidateQZMultiSchemaSortList(&sortList, s); }, 2,
       {"153", "152"}},
      {"sort bad reference", [&](QZStatusList *s) { return ValidateQZMultiSchemaSortList(&sortBadRef, s); },
       2, {"103", "9983:7"}},
      {"sort null", [&](QZStatusList *s) { return ValidateQZMultiSchemaSortList(nullptr, s); }, 0, {}},
  });
}

/* A recursive query over the given FROM list (stack arrays). */
struct Recursive {
  QZMultiSchemaRecursiveQueryStruct query{};
  // query.recursionQual points at this member, so an object must not be copied or moved: the
  // copy's query would still point into the original. The source array is borrowed as well and
  // must outlive the object.
  QZMultiSchemaQualifierStruct recursion{};
  explicit Recursive(QZMultiSchemaQueryFromStruct *sources, QZULong32 n, const char *alias = "") {
    std::strcpy(query.recursiveSchemaAlias, alias);
    query.queryFromList = {n, sources};
    // This operation validates without any operand, which makes it the smallest recursion
    // qualifier that passes.
    recursion.operation = QZ_COND_OP_FROM_FIELD;
    query.recursionQual = &recursion;
  }
};

TEST_F(QualTest, RecursiveQueries) {
  QZMultiSchemaQueryFromStruct parts[] = {Form("Parts")};
  Recursive single(parts, 1);
  Status st;
  // With one source and an empty recursive alias, the validator fills the alias in place. This
  // source has no alias of its own, so its form name is used.
  EXPECT_EQ(ValidateQZMultiSchemaRecursiveQueryStruct(&single.query, st.ptr()), 0);
  EXPECT_STREQ(single.query.recursiveSchemaAlias, "Parts");

  QZMultiSchemaQueryFromStruct aliased[] = {Form("Parts", "P")};
  Recursive byAlias(aliased, 1);
  EXPECT_EQ(ValidateQZMultiSchemaRecursiveQueryStruct(&byAlias.query, st.ptr()), 0);
  // When the source has an alias, that is taken in preference to the form name.
  EXPECT_STREQ(byAlias.query.recursiveSchemaAlias, "P");

  QZMultiSchemaQueryFromStruct two[] = {Form("Parts"), Form("Other", "O")};
  QZMultiSchemaQueryFromStruct nested[] = {Form("Parts"), Form("X")};
  // The recursive alias "Parts" matches the first source, so the alias check passes and the second
  // source, which is no longer a plain form, is what fails.
  nested[1].type = 1;
  // Two fields with different aliases, used to trigger the 9979 row.
  QZMultiSchemaFieldIdStruct mixed[] = {{"P", 1}, {"O", 2}};
  // Apart from emptyAliasTwo and noMatch, the aliases given here match a source. Each failing row
  // then has one fault left, and its message cannot be caused by the alias.
  Recursive emptyAliasTwo(two, 2), matchesAlias(two, 2, "O"), matchesName(two, 2, "Parts"),
      noMatch(two, 2, "Zed"), notForms(nested, 2, "Parts"), mixedFields(two, 2, "O"), noRecursion(two, 2, "O");
  mixedFields.query.getFieldsList = {2, mixed};
  noRecursion.query.recursionQual = nullptr;
  QZMultiSchemaQueryFromStruct joinedFirst[] = {Form("Parts")};
  // A join qualifier on the first source is refused with 9993. The qualifier is borrowed from
  // single, which lives until the end of the test. The recursive query is otherwise acceptable, so
  // the check gets as far as the FROM list.
  joinedFirst[0].joinQual = &single.recursion;
  Recursive firstJoined(joinedFirst, 1, "Parts");
  struct C {
    const char *name;
    QZMultiSchemaRecursiveQueryStruct *q;
    int result;
    Msgs messages;
  };
  for (const C &c : std::vector<C>{
           {"null", nullptr, 2, {"9988"}},
           {"no recursion qualifier", &noRecursion.query, 2, {"9975"}},
           {"empty alias, two sources", &emptyAliasTwo.query, 2, {"9980"}},
           {"alias of second source", &matchesAlias.query, 0, {}},
           {"name of first source", &matchesName.query, 0, {}},
           {"alias matches nothing", &noMatch.query, 2, {"9980"}},
           {"source not a form", &notForms.query, 2, {"9976"}},
           {"fields of two sources", &mixedFields.query, 2, {"9979"}},
           {"FROM list checked afterwards", &firstJoined.query, 2, {"9993"}},
       }) {
    Status s;
    EXPECT_EQ(ValidateQZMultiSchemaRecursiveQueryStruct(c.q, s.ptr()), c.result) << c.name;
    EXPECT_EQ(s.added(), c.messages) << c.name;
  }
  // With two sources there is no single candidate, so the failed validation must leave the alias
  // empty and not pick one.
  EXPECT_STREQ(emptyAliasTwo.query.recursiveSchemaAlias, "");
}

TEST_F(QualTest, FromListsAndSources) {
  QZMultiSchemaQualifierStruct badJoin{};
  // 9 is not a valid qualifier operation, so the join fails with 142, the message of the qualifier
  // itself.
  badJoin.operation = 9;
  QZMultiSchemaQueryFromStruct nestedSrc = Form("X"), unknownSrc = Form("X"), joinType3 = Form("B"),
                               badJoinSrc = Form("B"), noName = Form(""), recursiveNoAlias = Form("");
  nestedSrc.type = 1;
  unknownSrc.type = 3;
  joinType3.joinType = 3;
  badJoinSrc.joinQual = &badJoin;
  QZMultiSchemaQueryFromStruct parts[] = {Form("Parts")};
  // Valid on its own, as the previous test shows for one form with an empty recursive alias. The
  // 102 expected from the enclosing source is therefore about that source's missing alias.
  Recursive inner(parts, 1);
  // Type and union member must be set together: type 2 makes the validator read recursiveQuery,
  // which overlays the name written by Form.
  recursiveNoAlias.type = 2;
  recursiveNoAlias.u.recursiveQuery = &inner.query;
  // The arrays copy their sources by value, so the types and joins above have to be set before
  // this point. The faulty source is placed second, after a plain form that passes.
  QZMultiSchemaQueryFromStruct good[] = {Form("A"), Form("B", "b")};
  QZMultiSchemaQueryFromStruct withNested[] = {Form("A"), nestedSrc};
  QZMultiSchemaQueryFromStruct withJoin3[] = {Form("A"), joinType3};
  QZMultiSchemaQueryFromStruct withBadJoin[] = {Form("A"), badJoinSrc};
  // The last two lists separate two cases: a count of 0 gives 9985, while a count of 2 with a null
  // array gives 165.
  QZMultiSchemaQueryFromList goodList{2, good}, nestedList{2, withNested}, join3List{2, withJoin3},
      badJoinList{2, withBadJoin}, empty{0, nullptr}, noArray{2, nullptr};
  qzt::RunTable({
      {"good", [&](QZStatusList *s) { return ValidateQZMultiSchemaQueryFromList(&goodList, s); }, 0, {}},
      {"empty", [&](QZStatusList *s) { return ValidateQZMultiSchemaQueryFromList(&empty, s); }, 2, {"9985"}},
      {"count", [&](QZStatusList *s) { return ValidateQZMultiSchemaQueryFromList(&noArray, s); }, 2, {"165"}},
      {"nested source", [&](QZStatusList *s) { return ValidateQZMultiSchemaQueryFromList(&nestedList, s); }, 2,
       {"9982"}},
      {"join type 3", [&](QZStatusList *s) { return ValidateQZMultiSchemaQueryFromList(&join3List, s); }, 2,
       {"9981"}},
      {"bad join qualifier",
       [&](QZStatusList *s) { return ValidateQZMultiSchemaQueryFromList(&badJoinList, s); }, 2, {"142"}},
      {"unknown kind", [&](QZStatusList *s) { return ValidateQZMultiSchemaQueryFromStruct(&unknownSrc, s); }, 2,
       {"9982"}},
      {"form without name", [&](QZStatusList *s) { return ValidateQZMultiSchemaQueryFromStruct(&noName, s); },
       2, {"102"}},
      {"recursive source needs alias",
       [&](QZStatusList *s) { return ValidateQZMultiSchemaQueryFromStruct(&recursiveNoAlias, s); }, 2,
       {"102"}},
      {"null source", [&](QZStatusList *s) { return ValidateQZMultiSchemaQueryFromStruct(nullptr, s); }, 0, {}},
  });
  EXPECT_EQ(ValidateQZMultiSchemaNestedQueryStruct(nullptr), 0);
}

/* A chain of `n` operations over the value 1: left-deep sums, or nested
 * negations whose unused left sides hold a text. */
template <class Op, class Operand, class Leaf, class Wrap>
Operand ArithChain(int n, bool negate, Leaf leaf, Wrap wrap, QZULong32 deepest = QZ_ARITH_OP_ADD) {
  // Builds from the innermost value outwards. With n = 3 and no negation the result is ((1 + 1) +
  // 1) + 1, and acc is the whole chain so far at each step.
  Operand acc = leaf();
  for (int i = 0; i < n; ++i) {
    auto *op = static_cast<Op *>(calloc(1, sizeof(Op)));
    // The operation given in deepest goes into the first node built, which ends up at the bottom
    // of the chain. Negated chains ignore it.
    op->operation = negate ? QZ_ARITH_OP_NEGATE : (i == 0 ? deepest : QZ_ARITH_OP_ADD);
    // Under negation the left side stays zeroed from calloc and the chain hangs on the right,
    // since that is the side a negation validates.
    if (!negate) op->operandLeft = acc;
    op->operandRight = negate ? acc : leaf();
    acc = wrap(op);
  }
  return acc;
}

// Long sums and negations are validated without recursing along them, on a
// thread with a small stack; a bad operation at the bottom is still found.
TEST_F(QualTest, LongArithmeticChainsOnASmallStack) {
  const int kTerms = 200000;
  auto leaf = [] { return Val(qzt::MakeInteger(1)); };
  auto wrap = [](QZArithOpStruct *op) {
    QZFieldValueOrArithStruct o{};
    o.tag = QZ_FVA_ARITH;
    o.u.arithOp = op;
    return o;
  };
  auto multiLeaf = [] {
    QZMultiSchemaFieldValueOrArithStruct o{};
    o.tag = QZ_FVA_VALUE;
    o.u.value = qzt::MakeInteger(1);
    return o;
  };
  auto multiWrap = [](QZMultiSchemaArithOpStruct *op) {
    QZMultiSchemaFieldValueOrArithStruct o{};
    o.tag = QZ_FVA_ARITH;
    o.u.arithOp = op;
    return o;
  };
  auto assignLeaf = [] {
    QZAssignStruct a{};
    a.assignType = QZ_ASSIGN_TYPE_VALUE;
    a.u.value = qzt::MakeInteger(1);
    return a;
  };
  auto assignWrap = [](QZArithOpAssignStruct *op) {
    QZAssignStruct a{};
    a.assignType = QZ_ASSIGN_TYPE_ARITH;
    a.u.arithOp = op;
    return a;
  };
  // 9 is not a valid arithmetic operation. Placed at the bottom of the sums, it is found only if
  // the validator walks all the way down.
  for (QZULong32 deepest : {static_cast<QZULong32>(QZ_ARITH_OP_ADD), 9u}) {
    int expected = deepest == 9u ? 1 : 0;
    for (bool negate : {false, true}) {
      // A negated chain ignores deepest, so this combination would be valid while expected says it
      // fails.
      if (negate && deepest == 9u) continue;
      auto single = ArithChain<QZArithOpStruct, QZFieldValueOrArithStruct>(kTerms, negate, leaf, wrap, deepest);
      auto multi = ArithChain<QZMultiSchemaArithOpStruct, QZMultiSchemaFieldValueOrArithStruct>(
          kTerms, negate, multiLeaf, multiWrap, deepest);
      auto assign = ArithChain<QZArithOpAssignStruct, QZAssignStruct>(kTerms, negate, assignLeaf, assignWrap,
                                                                        deepest);
      QZStatusList status{};
      // Starting at -1 keeps a result that was not written from matching an expected 0 or 1.
      int r1 = -1, r2 = -1, r3 = -1;
      ASSERT_TRUE(qztest::RunOnSmallStack([&] {
        r1 = ValidateQZArithOpStruct(single.u.arithOp, &status) != 0;
        r2 = ValidateQZMultiSchemaArithOpStruct(multi.u.arithOp, &status) != 0;
        r3 = ValidateQZArithOpAssignStruct(assign.u.arithOp, &status) != 0;
        // The release runs on the small stack too, so it must not recurse along the chain either.
        // The three root operands are locals, hence QZ_FALSE.
        FreeQZFieldValueOrArithStruct(&single, QZ_FALSE);
        FreeQZMultiSchemaFieldValueOrArithStruct(&multi, QZ_FALSE);
        FreeQZAssignStruct(&assign, QZ_FALSE);
      }));
      EXPECT_EQ(r1, expected) << negate;
      EXPECT_EQ(r2, expected) << negate;
      EXPECT_EQ(r3, expected) << negate;
      // One status list collects the messages of all three validators, so it is emptied once per
      // round.
      FreeQZStatusList(&status, QZ_FALSE);
    }
  }
}

// Long conditions make qualifier trees as deep as they are long; validating
// them never recurses along the tree, and a bad node deep down is found.
TEST_F(QualTest, LongConditionsOnASmallStack) {
  const int kTerms = 200000;
  QZQualifierStruct good;
  // Fills the caller's root, so the struct needs no initializer.
  qzt::BuildChainQualifier(&good, kTerms);
  QZQualifierStruct bad;
  qzt::BuildChainQualifier(&bad, kTerms);
  /* The deepest node: follow the chain down to its first leaf. */
  QZQualifierStruct *deepest = &bad;
  // Goes left unless the left child is a relational leaf, in which case the chain continues on the
  // right. When both children are leaves it steps right and stops there. OR nodes are read through
  // andQual as well, which relies on both operations sharing that layout.
  while (deepest->operation == QZ_COND_OP_AND || deepest->operation == QZ_COND_OP_OR) {
    QZQualifierStruct *left = deepest->u.andQual.operandLeft, *right = deepest->u.andQual.operandRight;
    deepest = left->operation == QZ_COND_OP_REL_OP ? right : left;
  }
  // Expects the walk to end on a relational node. 99 is outside the accepted relational
  // operations, so validation must fail at this leaf.
  deepest->u.relOp->operation = 99;
  /* A multi-form chain of NOT nodes. */
  auto *multi = static_cast<QZMultiSchemaQualifierStruct *>(calloc(1, sizeof(QZMultiSchemaQualifierStruct)));
  // The innermost node passes without operands, so the whole chain of NOT nodes is valid. Each
  // turn of the loop wraps the previous root, leaving multi as the outermost node.
  multi->operation = QZ_COND_OP_FROM_FIELD;
  for (int i = 0; i < kTerms; ++i) {
    auto *node = static_cast<QZMultiSchemaQualifierStruct *>(calloc(1, sizeof(QZMultiSchemaQualifierStruct)));
    node->operation = QZ_COND_OP_NOT;
    node->u.notQual = multi;
    multi = node;
  }
  QZStatusList status{};
  // The results start at -1 so that a check that did not run cannot look like a success.
  int rcGood = -1, rcBad = -1, rcMulti = -1;
  ASSERT_TRUE(qztest::RunOnSmallStack([&] {
    rcGood = ValidateQZQualifierStruct(&good, QZ_FALSE, &status);
    rcBad = ValidateQZQualifierStruct(&bad, QZ_FALSE, &status);
    rcMulti = ValidateQZMultiSchemaQualifierStruct(multi, QZ_FALSE, &status);
  }));
  EXPECT_EQ(rcGood, 0);
  EXPECT_NE(rcBad, 0);
  EXPECT_EQ(rcMulti, 0);
  FreeQZStatusList(&status, QZ_FALSE);
  FreeQZQualifierStruct(&good, QZ_FALSE);
  FreeQZQualifierStruct(&bad, QZ_FALSE);
  // This root was allocated with calloc, unlike good and bad, so it is released together with its
  // contents.
  FreeQZMultiSchemaQualifierStruct(multi, QZ_TRUE);
}

}  // namespace
