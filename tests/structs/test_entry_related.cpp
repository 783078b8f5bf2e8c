// Structures of neighbouring families that entry calls carry: the FROM list
// of a multi-form query, whose sources may be nested and recursive queries,
// and the archive and audit settings of a form. A copy keeps every level
// (a nested query included) after its source is released, the source leaves
// nothing behind, and every allocation failure of the copy is reported as
// 300 with a releasable destination.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "entry_cases.h"
#include "qzapi_defs.h"
#include "base/qz_alloc.h"
#include "structs/sample_alloc.h"

namespace entry_test {
namespace {

using qzt::New;
using qzt::SetName;

// Starts from a zeroed structure, so the bytes of the alias buffer have a defined value before the
// name is written.
QZMultiSchemaFieldIdStruct Field(const char *alias, QZInternalId id) {
  QZMultiSchemaFieldIdStruct f{};
  SetName(f.queryFromAlias, sizeof f.queryFromAlias, alias);
  f.fieldId = id;
  return f;
}

QZMultiSchemaFieldIdList Fields2(const char *alias) {
  // The array belongs to the list and is released with the query that ends up holding it.
  QZMultiSchemaFieldIdList l{2, New<QZMultiSchemaFieldIdStruct>(2)};
  l.multiSchemaFieldIdList[0] = Field(alias, 1);
  l.multiSchemaFieldIdList[1] = Field(alias, 536870913);
  return l;
}

// Declared early because MsQual and FromList call each other. The depth falls by one on each such
// step, which is what ends the recursion.
QZMultiSchemaQueryFromList FromList(int depth);

/* alias.<field> <op> <right> */
QZMultiSchemaQualifierStruct *MsRel(QZULong32 op, const char *alias, QZInternalId field,
                                    QZMultiSchemaFieldValueOrArithStruct right) {
  QZMultiSchemaQualifierStruct *node = New<QZMultiSchemaQualifierStruct>();
  // The operation decides which union member is valid, so it must agree with the relOp pointer set
  // next; the dump relies on it in the same way.
  node->operation = QZ_COND_OP_REL_OP;
  node->u.relOp = New<QZMultiSchemaRelOpStruct>();
  node->u.relOp->operation = op;
  node->u.relOp->operandLeft.tag = QZ_FVA_FIELD;
  node->u.relOp->operandLeft.u.fieldId = Field(alias, field);
  // Copies the operand shallowly, so the new node takes over whatever the operand points at and
  // the caller must not release or reuse it.
  node->u.relOp->operandRight = right;
  return node;
}

/* alias.7 = "x" AND alias.8 IN (SELECT alias.9 FROM ... WHERE ...) */
QZMultiSchemaQualifierStruct *MsQual(const char *alias, int depth) {
  QZMultiSchemaFieldValueOrArithStruct text{};
  text.tag = QZ_FVA_VALUE;
  text.u.value = CharValue("x");
  QZMultiSchemaQualifierStruct *eq = MsRel(QZ_REL_OP_EQUAL, alias, 7, text);
  // At depth 0 the qualifier is the plain comparison, with no subquery and so no further call to
  // FromList.
  if (depth == 0) return eq;

  QZMultiSchemaFieldValueOrArithStruct set{};
  set.tag = QZ_FVA_VALUE_SET_QUERY;
  set.u.valueSetQuery = New<QZMultiSchemaValueSetQueryStruct>();
  // Depth is at least 1 here, so the argument cannot go negative. The subquery's own qualifier is
  // built at depth 0 and adds no more levels.
  set.u.valueSetQuery->queryFromList = FromList(depth - 1);
  set.u.valueSetQuery->fieldId = Field("v", 9);
  set.u.valueSetQuery->qualifier = MsQual("v", 0);
  QZMultiSchemaQualifierStruct *in = MsRel(QZ_REL_OP_IN, alias, 8, set);

  QZMultiSchemaQualifierStruct *andq = New<QZMultiSchemaQualifierStruct>();
  andq->operation = QZ_COND_OP_AND;
  andq->u.andQual.operandLeft = eq;
  andq->u.andQual.operandRight = in;
  return andq;
}

/* [form "Base" as b] [nested query as n, left join] [recursive query as r]. */
QZMultiSchemaQueryFromList FromList(int depth) {
  // Depth 0 yields just the form, which is the base case; any greater depth adds the nested and
  // the recursive source.
  QZULong32 n = depth > 0 ? 3 : 1;
  QZMultiSchemaQueryFromList l{n, New<QZMultiSchemaQueryFromStruct>(n)};
  QZMultiSchemaQueryFromStruct *s = l.multiSchemaQueryFromList;
  s[0].type = 0;
  SetName(s[0].u.schemaName, sizeof s[0].u.schemaName, "Base");
  SetName(s[0].queryFromAlias, sizeof s[0].queryFromAlias, "b");
  if (depth == 0) return l;

  s[1].type = 1;
  s[1].u.nestedQuery = New<QZMultiSchemaNestedQueryStruct>();
  s[1].u.nestedQuery->queryFromList = FromList(depth - 1);
  s[1].u.nestedQuery->getFieldsList = Fields2("b");
  s[1].u.nestedQuery->qualifier = MsQual("b", 0);
  SetName(s[1].queryFromAlias, sizeof s[1].queryFromAlias, "n");
  s[1].joinType = 1;
  // The join condition gains an IN subquery only when depth - 1 is above 0, that is from depth 2
  // on.
  s[1].joinQual = MsQual("n", depth - 1);

  s[2].type = 2;
  QZMultiSchemaRecursiveQueryStruct *r = New<QZMultiSchemaRecursiveQueryStruct>();
  SetName(r->recursiveSchemaAlias, sizeof r->recursiveSchemaAlias, "b");
  // Fixed at depth 0, so the recursive source holds one plain form and does not grow with the
  // depth of the list.
  r->queryFromList = FromList(0);
  r->getFieldsList = Fields2("b");
  r->startQual = MsQual("b", 0);
  // Left null on purpose to have a missing qualifier in the sample; it must come back from the
  // copy as null and dumps as (noqual).
  r->recursionQual = nullptr;
  r->levelsToRetrieve = 4;
  s[2].u.recursiveQuery = r;
  SetName(s[2].queryFromAlias, sizeof s[2].queryFromAlias, "r");
  s[2].joinQual = MsQual("r", 0);
  return l;
}

// Depth 2 is the smallest that covers everything: the nested query holds a list of depth 1, which
// has a nested query of its own, and the outer join condition contains an IN subquery over a list
// of depth 0.
QZMultiSchemaQueryFromList SampleFromList() { return FromList(2); }

/* ---- dumps ---- */

std::string S(const char *t) { return t ? "\"" + std::string(t) + "\"" : "(null)"; }
std::string N(long long v) { return std::to_string(v); }
std::string D(const QZMultiSchemaFieldIdStruct &f) { return S(f.queryFromAlias) + "." + N(f.fieldId); }
// The dump overloads recurse into one another, lists into qualifiers and qualifiers back into
// lists, so these two must be declared before their first use.
std::string D(const QZMultiSchemaQueryFromList &l);
std::string D(const QZMultiSchemaQualifierStruct *q);

std::string D(const QZMultiSchemaFieldIdList &l) {
  std::string out = "[" + N(l.numItems);
  // Testing the pointer as well lets a list with a count but no array be dumped; only the count is
  // printed then.
  for (QZULong32 i = 0; l.multiSchemaFieldIdList && i < l.numItems; ++i) out += " " + D(l.multiSchemaFieldIdList[i]);
  return out + "]";
}

std::string D(const QZMultiSchemaFieldValueOrArithStruct &o) {
  std::string t = "op" + N(o.tag) + ":";
  switch (o.tag) {
    case QZ_FVA_VALUE: return t + Dump(o.u.value);
    case QZ_FVA_VALUE_SET_QUERY: {
      const QZMultiSchemaValueSetQueryStruct *v = o.u.valueSetQuery;
      if (v == nullptr) return t + "(null)";
      return t + "(" + D(v->queryFromList) + " " + D(v->fieldId) + " " + D(v->qualifier) + ")";
    }
    // Any other tag is read as a field reference, which is enough for the tags built above. A
    // sample using another union member needs its own case, or the dump would misread the union.
    default: return t + D(o.u.fieldId);
  }
}

std::string D(const QZMultiSchemaQualifierStruct *q) {
  if (q == nullptr) return "(noqual)";
  std::string t = "q" + N(q->operation);
  switch (q->operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR: return t + "(" + D(q->u.andQual.operandLeft) + "," + D(q->u.andQual.operandRight) + ")";
    case QZ_COND_OP_NOT: return t + "(" + D(q->u.notQual) + ")";
    case QZ_COND_OP_REL_OP:
      if (q->u.relOp == nullptr) return t + "(null)";
      return t + "(" + D(q->u.relOp->operandLeft) + " " + N(q->u.relOp->operation) + " " + D(q->u.relOp->operandRight) +
             ")";
    default: return t;
  }
}

std::string D(const QZMultiSchemaQueryFromList &l) {
  std::string out = "{" + N(l.numItems);
  for (QZULong32 i = 0; l.multiSchemaQueryFromList && i < l.numItems; ++i) {
    const QZMultiSchemaQueryFromStruct &s = l.multiSchemaQueryFromList[i];
    out += " <t" + N(s.type) + ":";
    // The type selects the union member, so only the matching one may be read; an unlisted type
    // prints its number without content.
    if (s.type == 0) out += S(s.u.schemaName);
    if (s.type == 1) {
      const QZMultiSchemaNestedQueryStruct *q = s.u.nestedQuery;
      out += q ? "nested(" + D(q->queryFromList) + D(q->getFieldsList) + D(q->qualifier) + ")" : "(nonested)";
    }
    if (s.type == 2) {
      const QZMultiSchemaRecursiveQueryStruct *r = s.u.recursiveQuery;
      out += r ? "rec(" + S(r->recursiveSchemaAlias) + D(r->queryFromList) + D(r->getFieldsList) + D(r->startQual) +
                     D(r->recursionQual) + N(r->levelsToRetrieve) + ")"
               : "(norec)";
    }
    out += " as " + S(s.queryFromAlias) + " j" + N(s.joinType) + " on " + D(s.joinQual) + ">";
  }
  return out + "}";
}

std::string DumpArchive(const QZArchiveInfoStruct &a) {
  // The destination is a union as well, and the mask bits of archiveType say whether it holds a
  // directory path or a form name.
  std::string dest = (a.archiveType & QZ_ARCHIVE_DIR_MASK) ? S(a.archiveDest.dirPath) : S(a.archiveDest.formName);
  return N(a.enable) + "/" + N(a.archiveType) + "/" + dest + "/" + N(a.archiveTime.monthday) + "." +
         N(a.archiveTime.weekday) + "." + N(a.archiveTime.hourmask) + "." + N(a.archiveTime.minute) + "/" +
         Dump(a.query) + "/" + S(a.archiveFrom);
}

std::string DumpAudit(const QZAuditInfoStruct &a) {
  return N(a.enable) + "/" + N(a.style) + "/" + S(a.formName) + "/" + Dump(a.query) + "/" +
         N(a.auditOnlyChangedFields);
}

QZArchiveInfoStruct SampleArchive() {
  QZArchiveInfoStruct a{};
  a.enable = 1;
  a.archiveType = 2 | 4 | 32; /* delete from source, archive to files, leave attachments out */
  // The path is a heap string because the release routine has to free it; a literal would not do.
  a.archiveDest.dirPath = strdup("/var/archive/helpdesk");
  a.archiveTime = {1, 2, 0x00ff00, 30};
  a.query = RichQualifier();
  SetName(a.archiveFrom, sizeof a.archiveFrom, "HelpDesk");
  return a;
}

QZAuditInfoStruct SampleAudit() {
  QZAuditInfoStruct a{};
  a.enable = 1;
  a.style = 1;
  SetName(a.formName, sizeof a.formName, "HelpDesk:Audit");
  a.query = RichQualifier();
  a.auditOnlyChangedFields = 1;
  return a;
}

/* Copy, release the source, compare; then every allocation failure. */
template <class T, class DumpFn>
void CheckCopies(T (*make)(), int (*copy)(T *, const T *), void (*release)(T *, QZBoolean), DumpFn dump) {
  T source = make();
  // Keeps the contents as text, since the source is gone by the time the full copy is compared.
  const std::string expected = dump(source);
  T zero;
  std::memset(static_cast<void *>(&zero), 0, sizeof zero);

  T whole;
  Garbage(&whole);
  ASSERT_EQ(copy(&whole, &source), 0);
  bool succeeded = false;
  // Fails allocation 1, then 2, and so on until a copy gets through. If a copy makes 5
  // allocations, rounds 1 to 5 must report failure and round 6 succeeds with a count of 5. The
  // upper bound only stops a copy that never succeeds.
  for (long n = 1; n <= 100000 && !succeeded; ++n) {
    T partial;
    Garbage(&partial);
    qz::SetAllocFailAt(n);
    int rc = copy(&partial, &source);
    // Read before the injection is switched off, so the count is that of the copy alone.
    long calls = qz::AllocCallCount();
    // Switched off before the checks and the release, so an injected failure cannot hit anything
    // but the copy.
    qz::SetAllocFailAt(0);
    if (rc == 0) {
      // A copy that swallowed the failure would have reached allocation n, making the count at
      // least n.
      EXPECT_LT(calls, n) << "allocation " << n << " failed but the copy reported success";
      succeeded = true;
    } else {
      EXPECT_EQ(rc, QZ_COPY_NO_MEMORY) << "allocation " << n;
    }
    release(&partial, 0); /* releasable after every result */
  }
  EXPECT_TRUE(succeeded);

  // The source must live until here because every round of the loop copies from it.
  release(&source, 0);
  EXPECT_EQ(dump(whole), expected);
  release(&whole, 0);
  // Compares dumps rather than bytes, so it covers just the printed members. These include plain
  // ones such as enable, which the release must reset too.
  EXPECT_EQ(dump(whole), dump(zero));
}

TEST(EntryRelated, MultiFormFromListKeepsNestedQueries) {
  QZMultiSchemaQueryFromList sample = SampleFromList();
  const std::string text = D(sample);
  // Makes sure the sample really contains nested queries, and none that are null; otherwise the
  // copy check could pass without testing them.
  EXPECT_NE(text.find("nested("), std::string::npos);
  EXPECT_EQ(text.find("(nonested)"), std::string::npos);
  FreeQZMultiSchemaQueryFromList(&sample, 0);
  // The lambda picks one overload of D, because the bare name of an overloaded function cannot be
  // deduced as a template argument.
  CheckCopies(&SampleFromList, &CopyQZMultiSchemaQueryFromList, &FreeQZMultiSchemaQueryFromList,
              [](const QZMultiSchemaQueryFromList &l) { return D(l); });
}

TEST(EntryRelated, ArchiveAndAuditSettingsCopyAndReportNoMemory) {
  CheckCopies(&SampleArchive, &CopyQZArchiveInfoStruct, &FreeQZArchiveInfoStruct, &DumpArchive);
  CheckCopies(&SampleAudit, &CopyQZAuditInfoStruct, &FreeQZAuditInfoStruct, &DumpAudit);
}

}  // namespace
}  // namespace entry_test
