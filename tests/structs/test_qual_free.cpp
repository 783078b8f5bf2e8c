// Release routines of qualifiers, assignments, actions and multi-form
// queries: the state each leaves when the structure's own block is kept,
// that releasing that state again is harmless, that a null value is ignored,
// and the members a release must leave alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qzapi_qual.h"
#include "structs/core_builders.h"
#include "structs/qual_samples.h"

namespace {

/* One type under test: how to fill a block of it with a sample, its release
 * routine, and what the block must hold after a release that keeps it. */
struct Row {
  // Shown by the trace in the test, as it is the only thing that tells which type a failure
  // belongs to.
  std::string name;
  // Needed because the test allocates the block without knowing its type.
  std::size_t size;
  // Fills a zeroed block of `size` bytes. What it puts there must be owned by the block alone,
  // since the row's release frees it.
  std::function<void(void *)> build;
  // The flag chooses between keeping the block (0) and freeing it along with its contents (1).
  std::function<void(void *, QZBoolean)> release;
  // Looks at the block after a release with flag 0, so it may read the members but must not follow
  // pointers that were freed.
  std::function<::testing::AssertionResult(const void *)> reset;
};

::testing::AssertionResult Check(bool ok, const char *what) {
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what;
}

// Works on bytes, so padding counts as well: a structure passes only if its whole storage reads as
// zero.
bool AllZero(const void *p, std::size_t n) {
  const unsigned char *b = static_cast<const unsigned char *>(p);
  for (std::size_t i = 0; i < n; ++i) {
    if (b[i] != 0) return false;
  }
  return true;
}

// The byte check covers the array pointer without having to know its name, which differs from one
// list type to the next.
template <class L>
bool EmptyList(const L &l) {
  return l.numItems == 0 && AllZero(&l, sizeof l);
}

// Hides the type behind void pointers so that rows of different types fit into one vector. The
// casts back are valid because the size in the row comes from the same T as the routines.
template <class T>
Row MakeRow(const std::string &name, std::function<void(T *)> build, void (*release)(T *, QZBoolean),
            std::function<::testing::AssertionResult(const T &)> reset) {
  return Row{name, sizeof(T), [build](void *p) { build(static_cast<T *>(p)); },
             [release](void *p, QZBoolean f) { release(static_cast<T *>(p), f); },
             [reset](const void *p) { return reset(*static_cast<const T *>(p)); }};
}

// For types whose release clears the whole structure, names and plain numbers included.
template <class T>
std::function<::testing::AssertionResult(const T &)> Zeroed() {
  return [](const T &v) { return Check(AllZero(&v, sizeof v), "not zeroed"); };
}
// For list types: the count is zero and the array pointer null after the release.
template <class L>
std::function<::testing::AssertionResult(const L &)> Empty() {
  return [](const L &l) { return Check(EmptyList(l), "list not empty"); };
}

/* Samples of the parts of the big samples, taken out with the copy routines
 * (themselves tested on their own). */
QZFilterActionStruct FilterAction(QZULong32 kind, int nth = 0) {
  // Returns an owned copy of the action with this kind, `nth` counting from 0 among those that
  // match. The counter drops only on a match, because && skips its right side otherwise: with nth
  // = 1 the first match is passed over and the second taken. If nothing matches, the result stays
  // zeroed.
  QZFilterActionList list;
  qzt::BuildFilterActionList(&list);
  QZFilterActionStruct out{};
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    if (list.filterActionList[i].action == kind && nth-- == 0) {
      EXPECT_EQ(CopyQZFilterActionStruct(&out, &list.filterActionList[i]), 0);
      break;
    }
  }
  // The whole sample can go because `out` is a deep copy; the caller now owns that copy and has to
  // release it.
  FreeQZFilterActionList(&list, 0);
  return out;
}

// Finds the action by position and not by search: kind 1 is expected in entry 0 and kind 18 in
// entry 17. The sample list therefore has to stay in order of kind, and 0 is not a valid argument
// because the index would wrap.
QZActiveLinkActionStruct ActiveLinkAction(QZULong32 kind) {
  QZActiveLinkActionList list;
  qzt::BuildActiveLinkActionList(&list);
  QZActiveLinkActionStruct out{};
  EXPECT_EQ(CopyQZActiveLinkActionStruct(&out, &list.activeLinkActionList[kind - 1]), 0);
  FreeQZActiveLinkActionList(&list, 0);
  return out;
}

// Builds directly without a copy in between; the blocks of the assignment pass to the caller with
// the returned value.
QZAssignStruct Assign(QZULong32 kind, int variant = 0) {
  QZAssignStruct a;
  qzt::BuildAssign(&a, kind, variant);
  return a;
}

// The index into the sample is also the type of the source: the rows below rely on entry 1 being a
// nested query and entry 2 a recursive one.
QZMultiSchemaQueryFromStruct Source(int index) {
  QZMultiSchemaQueryFromList list;
  qzt::BuildMultiSchemaQuery(&list);
  QZMultiSchemaQueryFromStruct out{};
  EXPECT_EQ(CopyQZMultiSchemaQueryFromStruct(&out, &list.multiSchemaQueryFromList[index]), 0);
  FreeQZMultiSchemaQueryFromList(&list, 0);
  return out;
}

/* Copies one part of a built sample into a block, then releases the sample.
 * `pick` finds the part, `copy` copies it, `drop` releases the sample. */
template <class T, class S>
std::function<void(T *)> Part(std::function<S()> sample, std::function<const T *(const S &)> pick,
                              int (*copy)(T *, const T *), void (*drop)(S *, QZBoolean)) {
  // Captured by value, since the returned function runs long after the arguments of this call are
  // gone.
  return [=](T *dst) {
    S s = sample();
    // `pick` returns a pointer into the sample, so the copy has to be made before the sample is
    // dropped on the next line.
    EXPECT_EQ(copy(dst, pick(s)), 0);
    drop(&s, 0);
  };
}

// Nothing is built while the table is put together: each row stores functions, and the test runs
// them later, twice per row. Captures in the builders therefore have to be by value, as the locals
// here no longer exist by then.
std::vector<Row> Rows() {
  std::vector<Row> rows;
  /* Qualifier family. */
  rows.push_back(MakeRow<QZQualifierStruct>(
      "Qualifier", qzt::BuildDeepQualifier, FreeQZQualifierStruct,
      [](const QZQualifierStruct &q) { return Check(q.operation == 0, "operation not 0"); }));
  rows.push_back(MakeRow<QZQualifierList>(
      "QualifierList",
      [](QZQualifierList *l) {
        // The array comes from calloc because the list's release frees it together with the tree
        // inside.
        l->numItems = 1;
        l->qualifierList = static_cast<QZQualifierStruct *>(std::calloc(1, sizeof(QZQualifierStruct)));
        qzt::BuildDeepQualifier(l->qualifierList);
      },
      FreeQZQualifierList, Empty<QZQualifierList>()));
  // Goes straight to one comparison of the sample: the AND at the root, the OR on its left, and
  // the comparison on the left of that. No kind is checked on the way, so a change to the shape of
  // the sample has to be followed here.
  auto relOf = [](const QZQualifierStruct &q) { return q.u.andQual.operandLeft->u.orQual.operandLeft->u.relOp; };
  rows.push_back(MakeRow<QZRelOpStruct>(
      "RelOp",
      Part<QZRelOpStruct, QZQualifierStruct>(
          [] { QZQualifierStruct q; qzt::BuildDeepQualifier(&q); return q; }, relOf,
          CopyQZRelOpStruct, FreeQZQualifierStruct),
      FreeQZRelOpStruct, [](const QZRelOpStruct &r) {
        // The release works on the contents only: the comparison and the kinds of its operands
        // stay, while the value on the right is reset to the null type.
        return Check(r.operation == QZ_REL_OP_EQUAL && r.operandLeft.tag == QZ_FVA_FIELD &&
                         r.operandRight.tag == QZ_FVA_VALUE &&
                         r.operandRight.u.value.dataType == QZ_DATA_TYPE_NULL,
                     "operation or tags not kept, or value not reset");
      }));
  rows.push_back(MakeRow<QZArithOpStruct>(
      "ArithOp",
      [](QZArithOpStruct *a) {
        *a = QZArithOpStruct{};
        a->operation = QZ_ARITH_OP_DIVIDE;
        // Both operands own something, a value list on the left and a currency part on the right,
        // so a release that stopped after one side would leak the other.
        a->operandLeft.tag = QZ_FVA_VALUE_SET;
        qzt::BuildRichValueList(&a->operandLeft.u.valueSet);
        a->operandRight.tag = QZ_FVA_CURRENCY_FIELD_DB;
        a->operandRight.u.currencyFieldDB =
            static_cast<QZCurrencyPartStruct *>(std::calloc(1, sizeof(QZCurrencyPartStruct)));
      },
      FreeQZArithOpStruct, [](const QZArithOpStruct &a) {
        return Check(a.operation == QZ_ARITH_OP_DIVIDE && a.operandLeft.u.valueSet.numItems == 0 &&
                         a.operandLeft.u.valueSet.valueList == nullptr &&
                         a.operandRight.u.currencyFieldDB == nullptr,
                     "operation not kept or operands not reset");
      }));
  // One row for each of these operand kinds, which hold a single pointer. The operand is looked up
  // in the sample tree, so the tree has to contain at least one of each.
  for (QZULong32 tag : {QZ_FVA_ARITH, QZ_FVA_QUERY, QZ_FVA_CURRENCY_FIELD_TRAN,
                        QZ_FVA_CURRENCY_FIELD_CURRENT}) {
    rows.push_back(MakeRow<QZFieldValueOrArithStruct>(
        "FieldValueOrArith tag " + std::to_string(tag),
        [tag](QZFieldValueOrArithStruct *f) {
          QZQualifierStruct q;
          qzt::BuildDeepQualifier(&q);
          /* Find an operand of this kind in the sample tree. */
          const QZFieldValueOrArithStruct *found = nullptr;
          // An explicit stack is used to search the tree. It stops at the first comparison that
          // has a matching operand; if both sides match, the right one is taken because it is
          // looked at last.
          std::vector<const QZQualifierStruct *> stack{&q};
          while (!stack.empty() && found == nullptr) {
            const QZQualifierStruct *n = stack.back();
            stack.pop_back();
            if (n->operation == QZ_COND_OP_AND || n->operation == QZ_COND_OP_OR) {
              // Read through the AND member for OR nodes too, which works because both union
              // members have the same type. The order of the pushes does not matter, as any match
              // will do.
              stack.push_back(n->u.andQual.operandLeft);
              stack.push_back(n->u.andQual.operandRight);
            } else if (n->operation == QZ_COND_OP_NOT) {
              stack.push_back(n->u.notQual);
            } else if (n->operation == QZ_COND_OP_REL_OP) {
              for (auto *o : {&n->u.relOp->operandLeft, &n->u.relOp->operandRight}) {
                if (o->tag == tag) found = o;
              }
            }
          }
          EXPECT_NE(found, nullptr);
          // `found` points into the tree, so the operand is copied before the tree is released.
          EXPECT_EQ(CopyQZFieldValueOrArithStruct(f, found), 0);
          FreeQZQualifierStruct(&q, 0);
        },
        FreeQZFieldValueOrArithStruct, [tag](const QZFieldValueOrArithStruct &f) {
          // Each of these kinds keeps one pointer in the union, so reading the arithmetic member
          // shows whether that pointer was cleared, whichever kind it is.
          return Check(f.tag == tag && f.u.arithOp == nullptr, "tag not kept or pointer not null");
        }));
  }
  rows.push_back(MakeRow<QZQueryValueStruct>(
      "QueryValue",
      [](QZQueryValueStruct *v) {
        *v = QZQueryValueStruct{};
        std::strcpy(v->schema, "S");
        // The qualifier needs a heap block of its own, since the release of the query value frees
        // that block and not just what it holds.
        v->qualifier = static_cast<QZQualifierStruct *>(std::malloc(sizeof(QZQualifierStruct)));
        qzt::BuildDeepQualifier(v->qualifier);
      },
      FreeQZQueryValueStruct,
      [](const QZQueryValueStruct &v) { return Check(v.qualifier == nullptr, "qualifier not null"); }));

  /* Assignment family. */
  for (QZULong32 kind : qzt::AssignKinds()) {
    // Unlike an operand, an assignment loses its kind on release: the type goes to 0, so a second
    // release finds nothing to free.
    rows.push_back(MakeRow<QZAssignStruct>(
        "Assign kind " + std::to_string(kind), [kind](QZAssignStruct *a) { *a = Assign(kind); },
        FreeQZAssignStruct,
        [](const QZAssignStruct &a) { return Check(a.assignType == 0, "assignType not 0"); }));
  }
  rows.push_back(MakeRow<QZAssignList>(
      "AssignList",
      [](QZAssignList *l) {
        l->numItems = 2;
        l->assignList = static_cast<QZAssignStruct *>(std::calloc(2, sizeof(QZAssignStruct)));
        // Two different kinds in one list, so the release has to choose by the type of each entry.
        l->assignList[0] = Assign(QZ_ASSIGN_TYPE_FUNCTION);
        l->assignList[1] = Assign(QZ_ASSIGN_TYPE_FILTER_API);
      },
      FreeQZAssignList, Empty<QZAssignList>()));
  // The three variants of the field assignment share one promise: the qualifier is emptied, the
  // tag returns to a plain field reference and the schema name is kept. A plain field reference
  // owns nothing, which makes the second release harmless.
  for (int variant = 0; variant < 3; ++variant) {
    rows.push_back(MakeRow<QZAssignFieldStruct>(
        "AssignField variant " + std::to_string(variant),
        Part<QZAssignFieldStruct, QZAssignStruct>(
            [variant] { return Assign(QZ_ASSIGN_TYPE_FIELD, variant); },
            [](const QZAssignStruct &a) { return a.u.field; }, CopyQZAssignFieldStruct,
            FreeQZAssignStruct),
        FreeQZAssignFieldStruct, [](const QZAssignFieldStruct &f) {
          return Check(f.qualifier.operation == 0 && f.tag == QZ_FVA_FIELD &&
                           std::strcmp(f.schema, "Field Source") == 0,
                       "qualifier not reset, tag not 1 or names changed");
        }));
  }
  /* The transaction's, database's and screen's currency fields own their
   * part as the current value's does (a leak shows otherwise). */
  for (QZULong32 tag : {QZ_FVA_CURRENCY_FIELD_TRAN, QZ_FVA_CURRENCY_FIELD_DB, QZ_FVA_CURRENCY_FIELD_CURRENT}) {
    rows.push_back(MakeRow<QZAssignFieldStruct>(
        "AssignField currency tag " + std::to_string(tag),
        [tag](QZAssignFieldStruct *f) {
          // The source itself is on the stack but its currency part is a heap block, so it is
          // released with the flag that keeps the structure.
          QZAssignFieldStruct source{};
          source.tag = tag;
          source.u.currencyField = static_cast<QZCurrencyPartStruct *>(std::calloc(1, sizeof(QZCurrencyPartStruct)));
          source.u.currencyField->fieldId = 9;
          ASSERT_EQ(CopyQZAssignFieldStruct(f, &source), 0);
          // Two separate parts are needed, because the source is released below while the row goes
          // on using its own.
          ASSERT_NE(f->u.currencyField, source.u.currencyField);
          FreeQZAssignFieldStruct(&source, QZ_FALSE);
        },
        FreeQZAssignFieldStruct,
        [](const QZAssignFieldStruct &f) { return Check(f.tag == QZ_FVA_FIELD, "tag not 1"); }));
  }
  // The operation outlives the release, here the multiplication from the sample, while both
  // operands go back to type 0.
  rows.push_back(MakeRow<QZArithOpAssignStruct>(
      "ArithOpAssign",
      Part<QZArithOpAssignStruct, QZAssignStruct>(
          [] { return Assign(QZ_ASSIGN_TYPE_ARITH); },
          [](const QZAssignStruct &a) { return a.u.arithOp; }, CopyQZArithOpAssignStruct,
          FreeQZAssignStruct),
      FreeQZArithOpAssignStruct, [](const QZArithOpAssignStruct &a) {
        return Check(a.operation == QZ_ARITH_OP_MULTIPLY && a.operandLeft.assignType == 0 &&
                         a.operandRight.assignType == 0,
                     "operation not kept or operands not reset");
      }));
  rows.push_back(MakeRow<QZFunctionAssignStruct>(
      "FunctionAssign",
      Part<QZFunctionAssignStruct, QZAssignStruct>(
          [] { return Assign(QZ_ASSIGN_TYPE_FUNCTION); },
          [](const QZAssignStruct &a) { return a.u.function; }, CopyQZFunctionAssignStruct,
          FreeQZAssignStruct),
      FreeQZFunctionAssignStruct, [](const QZFunctionAssignStruct &f) {
        // The function code is a plain number and stays; only the parameter list is owned and gets
        // cleared.
        return Check(EmptyList(f.parameterList) && f.functionCode == 17, "list not empty");
      }));
  rows.push_back(MakeRow<QZDDEStruct>(
      "DDE",
      Part<QZDDEStruct, QZAssignStruct>([] { return Assign(QZ_ASSIGN_TYPE_DDE); },
                                        [](const QZAssignStruct &a) { return a.u.dde; },
                                        CopyQZDDEStruct, FreeQZAssignStruct),
      FreeQZDDEStruct, [](const QZDDEStruct &d) {
        // All five texts must be null, while the action number from the sample is kept.
        return Check(!d.serviceName && !d.topic && !d.item && !d.pathToProgram && !d.command &&
                         d.action == 3,
                     "texts not null");
      }));
  rows.push_back(MakeRow<QZAssignSQLStruct>(
      "AssignSQL",
      Part<QZAssignSQLStruct, QZAssignStruct>([] { return Assign(QZ_ASSIGN_TYPE_SQL); },
                                              [](const QZAssignStruct &a) { return a.u.sql; },
                                              CopyQZAssignSQLStruct, FreeQZAssignStruct),
      FreeQZAssignSQLStruct, [](const QZAssignSQLStruct &s) {
        // The server name is an array inside the structure, so it is emptied and not freed. The
        // value index keeps its 2.
        return Check(s.sqlCommand == nullptr && s.server[0] == '\0' && s.valueIndex == 2,
                     "command not null or server not emptied");
      }));
  rows.push_back(MakeRow<QZAssignFilterApiStruct>(
      "AssignFilterApi",
      Part<QZAssignFilterApiStruct, QZAssignStruct>(
          [] { return Assign(QZ_ASSIGN_TYPE_FILTER_API); },
          [](const QZAssignStruct &a) { return a.u.filterApi; }, CopyQZAssignFilterApiStruct,
          FreeQZAssignStruct),
      FreeQZAssignFilterApiStruct, [](const QZAssignFilterApiStruct &f) {
        // This release also clears the inline name and the value index, whereas the SQL form above
        // keeps its index.
        return Check(f.serviceName[0] == '\0' && EmptyList(f.inputValues) && f.valueIndex == 0,
                     "not reset");
      }));
  rows.push_back(MakeRow<QZFieldAssignStruct>(
      "FieldAssign",
      [](QZFieldAssignStruct *f) {
        // The field id owns nothing and has to survive the release of the assignment next to it.
        f->fieldId = 99;
        f->assignment = Assign(QZ_ASSIGN_TYPE_FIELD);
      },
      FreeQZFieldAssignStruct, [](const QZFieldAssignStruct &f) {
        return Check(f.fieldId == 99 && f.assignment.assignType == 0, "not reset");
      }));
  rows.push_back(MakeRow<QZFieldAssignList>("FieldAssignList", qzt::BuildFieldAssignList,
                                            FreeQZFieldAssignList, Empty<QZFieldAssignList>()));

  /* Filter actions: every kind, and the inline parts with routines of
   * their own. */
  for (QZULong32 kind = 1; kind <= 12; ++kind) {
    // Both places that use the kind need their own value: the name is made now, the action only
    // when the builder runs.
    rows.push_back(MakeRow<QZFilterActionStruct>(
        "FilterAction kind " + std::to_string(kind),
        [kind](QZFilterActionStruct *a) { *a = FilterAction(kind); }, FreeQZFilterActionStruct,
        [](const QZFilterActionStruct &a) { return Check(a.action == 0, "action not 0"); }));
  }
  rows.push_back(MakeRow<QZFilterActionNotify>(
      "FilterActionNotify",
      [](QZFilterActionNotify *n) { *n = FilterAction(QZ_FILTER_ACTION_NOTIFY).u.notify; },
      FreeQZFilterActionNotify, [](const QZFilterActionNotify &n) {
        return Check(!n.user && !n.notifyText && !n.subjectText && !n.notifyAdvanced &&
                         EmptyList(n.fieldIdList),
                     "not reset");
      }));
  rows.push_back(MakeRow<QZFilterStatusStruct>(
      "FilterStatus",
      [](QZFilterStatusStruct *m) { *m = FilterAction(QZ_FILTER_ACTION_MESSAGE).u.message; },
      FreeQZFilterStatusStruct, [](const QZFilterStatusStruct &m) {
        // The message number of the sample stays, as only the text is owned.
        return Check(m.messageText == nullptr && m.messageNum == 10000, "text not null");
      }));
  rows.push_back(MakeRow<QZSetFieldsActionStruct>(
      "SetFieldsAction",
      [](QZSetFieldsActionStruct *s) { *s = FilterAction(QZ_FILTER_ACTION_SET_FIELDS).u.setFields; },
      FreeQZSetFieldsActionStruct, [](const QZSetFieldsActionStruct &s) {
        // The release empties the list that sits inside the action; the row does not look at the
        // other members.
        return Check(EmptyList(s.fieldList), "list not empty");
      }));
  rows.push_back(MakeRow<QZPushFieldsActionStruct>(
      "PushFieldsAction",
      [](QZPushFieldsActionStruct *p) {
        *p = FilterAction(QZ_FILTER_ACTION_PUSH_FIELDS).u.pushFields;
      },
      FreeQZPushFieldsActionStruct, [](const QZPushFieldsActionStruct &p) {
        return Check(EmptyList(p.pushFieldsList), "list not empty");
      }));
  rows.push_back(MakeRow<QZPushFieldsList>(
      "PushFieldsList",
      [](QZPushFieldsList *l) {
        *l = FilterAction(QZ_FILTER_ACTION_PUSH_FIELDS).u.pushFields.pushFieldsList;
      },
      FreeQZPushFieldsList, Empty<QZPushFieldsList>()));
  rows.push_back(MakeRow<QZPushFieldsStruct>(
      "PushFields",
      [](QZPushFieldsStruct *p) {
        // One entry cannot simply be taken over here, because it lies inside the array of a list
        // that has to be freed as well. It is copied first, then the whole action is released.
        QZFilterActionStruct a = FilterAction(QZ_FILTER_ACTION_PUSH_FIELDS);
        EXPECT_EQ(CopyQZPushFieldsStruct(p, &a.u.pushFields.pushFieldsList.pushFieldsList[0]), 0);
        FreeQZFilterActionStruct(&a, 0);
      },
      FreeQZPushFieldsStruct, [](const QZPushFieldsStruct &p) {
        // Both halves of the entry have to be reset: the target field as in the field assignment
        // rows, the assigned value to type 0.
        return Check(p.field.qualifier.operation == 0 && p.field.tag == 1 && p.assign.assignType == 0,
                     "not reset");
      }));
  rows.push_back(MakeRow<QZSQLStruct>(
      "SQL", [](QZSQLStruct *s) { *s = FilterAction(QZ_FILTER_ACTION_SQL).u.sqlCommand; },
      FreeQZSQLStruct, [](const QZSQLStruct &s) {
        // The command is freed and set to null, and the server name inside the structure is
        // emptied.
        return Check(s.sqlCommand == nullptr && s.server[0] == '\0', "not reset");
      }));
  rows.push_back(MakeRow<QZCallGuideStruct>(
      "CallGuide",
      [](QZCallGuideStruct *g) { *g = FilterAction(QZ_FILTER_ACTION_CALL_GUIDE).u.callGuide; },
      FreeQZCallGuideStruct, Zeroed<QZCallGuideStruct>()));
  rows.push_back(MakeRow<QZGotoGuideLabelStruct>(
      "GotoGuideLabel",
      [](QZGotoGuideLabelStruct *g) {
        *g = FilterAction(QZ_FILTER_ACTION_GOTO_GUIDE_LABEL).u.gotoGuide;
      },
      FreeQZGotoGuideLabelStruct, Zeroed<QZGotoGuideLabelStruct>()));
  rows.push_back(MakeRow<QZSvcActionStruct>(
      "SvcAction",
      [](QZSvcActionStruct *s) { *s = FilterAction(QZ_FILTER_ACTION_SERVICE).u.serviceAction; },
      FreeQZSvcActionStruct, Zeroed<QZSvcActionStruct>()));
  rows.push_back(MakeRow<QZFilterActionList>("FilterActionList", qzt::BuildFilterActionList,
                                             FreeQZFilterActionList, Empty<QZFilterActionList>()));
  rows.push_back(MakeRow<QZFilterActionListList>(
      "FilterActionListList",
      [](QZFilterActionListList *l) {
        // The filled list is the second one: the release has to pass an empty entry and still
        // reach the next.
        l->numItems = 2;
        l->filterActionListList =
            static_cast<QZFilterActionList *>(std::calloc(2, sizeof(QZFilterActionList)));
        qzt::BuildFilterActionList(&l->filterActionListList[1]);
      },
      FreeQZFilterActionListList, Empty<QZFilterActionListList>()));

  /* Active-link actions. */
  for (QZULong32 kind = 1; kind <= 18; ++kind) {
    // Kinds 1 to 18 match the entries of the sample list one by one, as ActiveLinkAction finds
    // them by position.
    rows.push_back(MakeRow<QZActiveLinkActionStruct>(
        "ActiveLinkAction kind " + std::to_string(kind),
        [kind](QZActiveLinkActionStruct *a) { *a = ActiveLinkAction(kind); },
        FreeQZActiveLinkActionStruct,
        [](const QZActiveLinkActionStruct &a) { return Check(a.action == 0, "action not 0"); }));
  }
  rows.push_back(MakeRow<QZActiveLinkMacroStruct>(
      "ActiveLinkMacro",
      [](QZActiveLinkMacroStruct *m) { *m = ActiveLinkAction(QZ_ACTIVE_LINK_ACTION_MACRO).u.macro; },
      FreeQZActiveLinkMacroStruct, [](const QZActiveLinkMacroStruct &m) {
        // The macro name is stored in the structure and stays; the text and the parameters are
        // owned and go.
        return Check(m.macroText == nullptr && EmptyList(m.macroParms) &&
                         std::strcmp(m.macroName, "Macro") == 0,
                     "not reset");
      }));
  rows.push_back(MakeRow<QZMacroParmList>(
      "MacroParmList",
      [](QZMacroParmList *l) {
        QZActiveLinkMacroStruct m = ActiveLinkAction(QZ_ACTIVE_LINK_ACTION_MACRO).u.macro;
        *l = m.macroParms;
        // The parameter list now belongs to the block, so the macro cannot be released as a whole.
        // Its text is the part left over and is freed alone.
        std::free(m.macroText);
      },
      FreeQZMacroParmList, Empty<QZMacroParmList>()));
  rows.push_back(MakeRow<QZMacroParmStruct>(
      "MacroParm",
      [](QZMacroParmStruct *p) {
        // Clearing the entry first also sets the unused rest of the name, so the later comparison
        // of bytes has defined contents.
        std::memset(p, 0, sizeof *p);
        std::strcpy(p->name, "n");
        // Three letters and the terminating zero make 4 bytes. The value has to be on the heap
        // because the release frees it.
        p->value = static_cast<char *>(std::malloc(4));
        std::strcpy(p->value, "abc");
      },
      FreeQZMacroParmStruct, [](const QZMacroParmStruct &p) {
        return Check(p.value == nullptr && p.name[0] == 'n', "not reset");
      }));
  rows.push_back(MakeRow<QZMessageStruct>(
      "Message",
      [](QZMessageStruct *m) { *m = ActiveLinkAction(QZ_ACTIVE_LINK_ACTION_MESSAGE).u.message; },
      FreeQZMessageStruct,
      [](const QZMessageStruct &m) { return Check(m.messageText == nullptr, "text not null"); }));
  rows.push_back(MakeRow<QZFieldCharacteristics>(
      "FieldCharacteristics",
      [](QZFieldCharacteristics *c) {
        *c = ActiveLinkAction(QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS).u.characteristics;
      },
      FreeQZFieldCharacteristics, [](const QZFieldCharacteristics &c) {
        // A menu name and a property list are owned side by side, and both must be gone.
        return Check(c.charMenu == nullptr && EmptyList(c.props), "not reset");
      }));
  rows.push_back(MakeRow<QZAutomationStruct>(
      "Automation",
      [](QZAutomationStruct *a) {
        *a = ActiveLinkAction(QZ_ACTIVE_LINK_ACTION_AUTOMATION).u.automation;
      },
      FreeQZAutomationStruct, [](const QZAutomationStruct &a) {
        // Three texts and the list of methods are owned; each of them is checked, as any one left
        // set would be freed again by the second release.
        return Check(!a.autoServerName && !a.clsId && !a.action && EmptyList(a.methodList),
                     "not reset");
      }));
  rows.push_back(MakeRow<QZCOMMethodList>(
      "COMMethodList",
      [](QZCOMMethodList *l) {
        QZAutomationStruct a = ActiveLinkAction(QZ_ACTIVE_LINK_ACTION_AUTOMATION).u.automation;
        *l = a.methodList;
        // The list was taken over by the block just before. Clearing it here keeps the release on
        // the next line from freeing the methods the block now owns, while the other texts are
        // still freed.
        a.methodList = QZCOMMethodList{};
        FreeQZAutomationStruct(&a, 0);
      },
      FreeQZCOMMethodList, Empty<QZCOMMethodList>()));
  rows.push_back(MakeRow<QZCOMMethodStruct>(
      "COMMethod",
      [](QZCOMMethodStruct *m) {
        QZActiveLinkActionStruct a = ActiveLinkAction(QZ_ACTIVE_LINK_ACTION_AUTOMATION);
        // The method is an entry in an array that belongs to the action, so it is copied and the
        // action then released whole.
        EXPECT_EQ(CopyQZCOMMethodStruct(m, &a.u.automation.methodList.cOMMethodList[0]), 0);
        FreeQZActiveLinkActionStruct(&a, 0);
      },
      FreeQZCOMMethodStruct, [](const QZCOMMethodStruct &m) {
        // Covers the nested parts too: the return value goes back to type 0 without an id, and the
        // parameter list is emptied.
        return Check(!m.methodName && !m.methodIId && m.methodType == 0 &&
                         m.methodValue.valueType == 0 && m.methodValue.valueIId == nullptr &&
                         EmptyList(m.parameterList),
                     "not reset");
      }));
  rows.push_back(MakeRow<QZCOMMethodParmList>(
      "COMMethodParmList",
      [](QZCOMMethodParmList *l) {
        QZActiveLinkActionStruct a = ActiveLinkAction(QZ_ACTIVE_LINK_ACTION_AUTOMATION);
        // The list is reached through the first method of the sample, which must therefore have
        // parameters for the row to free anything.
        EXPECT_EQ(CopyQZCOMMethodParmList(
                      l, &a.u.automation.methodList.cOMMethodList[0].parameterList),
                  0);
        FreeQZActiveLinkActionStruct(&a, 0);
      },
      FreeQZCOMMethodParmList, Empty<QZCOMMethodParmList>()));
  // The loop value picks the entry in the parameter list of the first method, so the sample needs
  // at least three parameters there.
  for (QZULong32 t = 0; t <= 2; ++t) {
    rows.push_back(MakeRow<QZCOMMethodParmStruct>(
        "COMMethodParm value type " + std::to_string(t),
        [t](QZCOMMethodParmStruct *p) {
          QZActiveLinkActionStruct a = ActiveLinkAction(QZ_ACTIVE_LINK_ACTION_AUTOMATION);
          EXPECT_EQ(CopyQZCOMMethodParmStruct(
                        p, &a.u.automation.methodList.cOMMethodList[0].parameterList.cOMMethodParmList[t]),
                    0);
          FreeQZActiveLinkActionStruct(&a, 0);
        },
        FreeQZCOMMethodParmStruct, [](const QZCOMMethodParmStruct &p) {
          return Check(!p.parmName && p.parmType == 0 && p.parmValue.valueType == 0 &&
                           !p.parmValue.valueIId,
                       "not reset");
        }));
  }
  rows.push_back(MakeRow<QZCOMValueStruct>(
      "COMValue",
      [](QZCOMValueStruct *v) {
        // Made by hand so that the id and the value are both heap blocks of their own. The
        // currency value carries a converted amount as well, which puts a further level below the
        // value.
        std::memset(v, 0, sizeof *v);
        v->valueIId = static_cast<char *>(std::calloc(1, 8));
        v->valueType = 2;
        v->u.value = qzt::MakeCurrency("1", "USD", 0, {{"2", "EUR"}});
      },
      FreeQZCOMValueStruct, [](const QZCOMValueStruct &v) {
        // With the type at 0 and no id, a second release has nothing left to follow.
        return Check(!v.valueIId && v.valueType == 0, "not reset");
      }));
  rows.push_back(MakeRow<QZOpenDlgStruct>(
      "OpenDlg",
      [](QZOpenDlgStruct *d) { *d = ActiveLinkAction(QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG).u.openDlg; },
      FreeQZOpenDlgStruct, Zeroed<QZOpenDlgStruct>()));
  rows.push_back(MakeRow<QZWaitStruct>(
      "Wait", [](QZWaitStruct *w) { *w = ActiveLinkAction(QZ_ACTIVE_LINK_ACTION_WAIT).u.waitAction; },
      FreeQZWaitStruct, Zeroed<QZWaitStruct>()));
  rows.push_back(MakeRow<QZActiveLinkSvcActionStruct>(
      "ActiveLinkSvcAction",
      [](QZActiveLinkSvcActionStruct *s) {
        *s = ActiveLinkAction(QZ_ACTIVE_LINK_ACTION_SERVICE).u.serviceAction;
      },
      FreeQZActiveLinkSvcActionStruct, Zeroed<QZActiveLinkSvcActionStruct>()));
  rows.push_back(MakeRow<QZActiveLinkActionList>("ActiveLinkActionList",
                                                 qzt::BuildActiveLinkActionList,
                                                 FreeQZActiveLinkActionList,
                                                 Empty<QZActiveLinkActionList>()));
  rows.push_back(MakeRow<QZActiveLinkActionListList>(
      "ActiveLinkActionListList",
      [](QZActiveLinkActionListList *l) {
        // A single inner list is enough here; the case with an empty neighbour is covered by the
        // filter row of the same form.
        l->numItems = 1;
        l->activeLinkActionListList =
            static_cast<QZActiveLinkActionList *>(std::calloc(1, sizeof(QZActiveLinkActionList)));
        qzt::BuildActiveLinkActionList(&l->activeLinkActionListList[0]);
      },
      FreeQZActiveLinkActionListList, Empty<QZActiveLinkActionListList>()));

  /* Multi-form queries. */
  for (int i = 0; i < 3; ++i) {
    // The number serves both as type and as position in the sample. Whatever the type, the entry
    // is zeroed completely by its release.
    rows.push_back(MakeRow<QZMultiSchemaQueryFromStruct>(
        "MultiSchemaQueryFrom type " + std::to_string(i),
        [i](QZMultiSchemaQueryFromStruct *s) { *s = Source(i); }, FreeQZMultiSchemaQueryFromStruct,
        Zeroed<QZMultiSchemaQueryFromStruct>()));
  }
  rows.push_back(MakeRow<QZMultiSchemaQueryFromList>(
      "MultiSchemaQueryFromList", qzt::BuildMultiSchemaQuery, FreeQZMultiSchemaQueryFromList,
      Empty<QZMultiSchemaQueryFromList>()));
  rows.push_back(MakeRow<QZMultiSchemaNestedQueryStruct>(
      "MultiSchemaNestedQuery",
      [](QZMultiSchemaNestedQueryStruct *n) {
        QZMultiSchemaQueryFromStruct s = Source(1);
        // The nested query is copied out of its entry, because releasing the entry frees the
        // nested query with it.
        EXPECT_EQ(CopyQZMultiSchemaNestedQueryStruct(n, s.u.nestedQuery), 0);
        FreeQZMultiSchemaQueryFromStruct(&s, 0);
      },
      FreeQZMultiSchemaNestedQueryStruct, Zeroed<QZMultiSchemaNestedQueryStruct>()));
  rows.push_back(MakeRow<QZMultiSchemaRecursiveQueryStruct>(
      "MultiSchemaRecursiveQuery",
      [](QZMultiSchemaRecursiveQueryStruct *r) {
        QZMultiSchemaQueryFromStruct s = Source(2);
        EXPECT_EQ(CopyQZMultiSchemaRecursiveQueryStruct(r, s.u.recursiveQuery), 0);
        FreeQZMultiSchemaQueryFromStruct(&s, 0);
      },
      FreeQZMultiSchemaRecursiveQueryStruct, Zeroed<QZMultiSchemaRecursiveQueryStruct>()));
  rows.push_back(MakeRow<QZMultiSchemaQualifierStruct>(
      "MultiSchemaQualifier",
      [](QZMultiSchemaQualifierStruct *q) {
        QZMultiSchemaQueryFromStruct s = Source(2);
        // The start condition of the recursive query serves as the sample, since it is a qualifier
        // of the multi-form kind.
        EXPECT_EQ(CopyQZMultiSchemaQualifierStruct(q, s.u.recursiveQuery->startQual), 0);
        FreeQZMultiSchemaQueryFromStruct(&s, 0);
      },
      FreeQZMultiSchemaQualifierStruct, [](const QZMultiSchemaQualifierStruct &q) {
        return Check(q.operation == 0, "operation not 0");
      }));
  rows.push_back(MakeRow<QZMultiSchemaRelOpStruct>(
      "MultiSchemaRelOp",
      [](QZMultiSchemaRelOpStruct *r) {
        QZMultiSchemaQueryFromStruct s = Source(2);
        // Relies on the shape of the sample: the start condition is an OR with a comparison on its
        // left. The result is cleared completely, unlike a plain comparison, which keeps its
        // operation and tags.
        EXPECT_EQ(CopyQZMultiSchemaRelOpStruct(
                      r, s.u.recursiveQuery->startQual->u.orQual.operandLeft->u.relOp),
                  0);
        FreeQZMultiSchemaQueryFromStruct(&s, 0);
      },
      FreeQZMultiSchemaRelOpStruct, Zeroed<QZMultiSchemaRelOpStruct>()));
  rows.push_back(MakeRow<QZMultiSchemaArithOpStruct>(
      "MultiSchemaArithOp",
      [](QZMultiSchemaArithOpStruct *a) {
        // Built by hand with an owning operand on each side. The release is expected to clear this
        // form entirely, operation included, where the plain arithmetic operation keeps its own.
        std::memset(a, 0, sizeof *a);
        a->operation = QZ_ARITH_OP_ADD;
        a->operandLeft.tag = QZ_FVA_VALUE;
        a->operandLeft.u.value = qzt::MakeChar("l");
        a->operandRight.tag = QZ_FVA_VALUE_SET;
        qzt::BuildRichValueList(&a->operandRight.u.valueSet);
      },
      FreeQZMultiSchemaArithOpStruct, Zeroed<QZMultiSchemaArithOpStruct>()));
  rows.push_back(MakeRow<QZMultiSchemaFieldValueOrArithStruct>(
      "MultiSchemaFieldValueOrArith value-set query",
      [](QZMultiSchemaFieldValueOrArithStruct *f) {
        QZMultiSchemaQueryFromStruct s = Source(1);
        // Follows the condition of the nested query: the AND at the top, the NOT on its right, the
        // comparison inside, and of that the right operand.
        EXPECT_EQ(CopyQZMultiSchemaFieldValueOrArithStruct(
                      f, &s.u.nestedQuery->qualifier->u.andQual.operandRight->u.notQual->u.relOp
                              ->operandRight),
                  0);
        // Confirms that the path ended at the intended operand; with another kind the row would
        // test something its name does not say.
        EXPECT_EQ(f->tag, QZ_FVA_VALUE_SET_QUERY);
        FreeQZMultiSchemaQueryFromStruct(&s, 0);
      },
      FreeQZMultiSchemaFieldValueOrArithStruct, Zeroed<QZMultiSchemaFieldValueOrArithStruct>()));
  rows.push_back(MakeRow<QZMultiSchemaValueSetQueryStruct>(
      "MultiSchemaValueSetQuery",
      [](QZMultiSchemaValueSetQueryStruct *v) {
        QZMultiSchemaQueryFromStruct s = Source(1);
        // The same path as in the row above, one step further to the query the operand points to.
        EXPECT_EQ(CopyQZMultiSchemaValueSetQueryStruct(
                      v, s.u.nestedQuery->qualifier->u.andQual.operandRight->u.notQual->u.relOp
                             ->operandRight.u.valueSetQuery),
                  0);
        FreeQZMultiSchemaQueryFromStruct(&s, 0);
      },
      FreeQZMultiSchemaValueSetQueryStruct, Zeroed<QZMultiSchemaValueSetQueryStruct>()));
  rows.push_back(MakeRow<QZMultiSchemaFieldIdList>(
      "MultiSchemaFieldIdList",
      [](QZMultiSchemaFieldIdList *l) {
        QZMultiSchemaQueryFromStruct s = Source(1);
        // The selected fields of the nested query serve as the sample, copied out before their
        // owner is released.
        EXPECT_EQ(CopyQZMultiSchemaFieldIdList(l, &s.u.nestedQuery->getFieldsList), 0);
        FreeQZMultiSchemaQueryFromStruct(&s, 0);
      },
      FreeQZMultiSchemaFieldIdList, Empty<QZMultiSchemaFieldIdList>()));
  rows.push_back(MakeRow<QZMultiSchemaSortList>(
      "MultiSchemaSortList",
      [](QZMultiSchemaSortList *l) {
        // Zeroed entries are enough, as the row checks that the array is freed and the count
        // reset.
        l->numItems = 3;
        l->multiSchemaSortList =
            static_cast<QZMultiSchemaSortStruct *>(std::calloc(3, sizeof(QZMultiSchemaSortStruct)));
      },
      FreeQZMultiSchemaSortList, Empty<QZMultiSchemaSortList>()));
  // Builds a list with one value of each sample entry, giving the fields the ids 1, 2, 3 and so
  // on. The values are moved by plain assignment, so their inner blocks now belong to the new
  // list.
  auto fieldValues = [](QZMultiSchemaFieldValueList *l) {
    QZValueList values;
    qzt::BuildRichValueList(&values);
    l->numItems = values.numItems;
    l->multiSchemaFieldValueList = static_cast<QZMultiSchemaFieldValueStruct *>(
        std::calloc(values.numItems, sizeof(QZMultiSchemaFieldValueStruct)));
    for (QZULong32 i = 0; i < values.numItems; ++i) {
      l->multiSchemaFieldValueList[i].fieldId.fieldId = i + 1;
      l->multiSchemaFieldValueList[i].value = values.valueList[i];
    }
    // Only the old array is freed. Releasing the value list as a whole would also free the
    // contents that were just handed over.
    std::free(values.valueList);
  };
  rows.push_back(MakeRow<QZMultiSchemaFieldValueStruct>(
      "MultiSchemaFieldValue",
      [](QZMultiSchemaFieldValueStruct *f) {
        std::memset(f, 0, sizeof *f);
        f->fieldId.fieldId = 4;
        // An attachment held in a buffer owns more than one simple text, so the release has to go
        // through the value's own parts.
        f->value = qzt::MakeAttachBuffer("x", "yz", 2);
      },
      FreeQZMultiSchemaFieldValueStruct, Zeroed<QZMultiSchemaFieldValueStruct>()));
  rows.push_back(MakeRow<QZMultiSchemaFieldValueList>(
      "MultiSchemaFieldValueList", fieldValues, FreeQZMultiSchemaFieldValueList,
      Empty<QZMultiSchemaFieldValueList>()));
  rows.push_back(MakeRow<QZMultiSchemaFieldValueListList>(
      "MultiSchemaFieldValueListList",
      [fieldValues](QZMultiSchemaFieldValueListList *l) {
        l->numItems = 2;
        l->multiSchemaFieldValueListList = static_cast<QZMultiSchemaFieldValueList *>(
            std::calloc(2, sizeof(QZMultiSchemaFieldValueList)));
        // Called twice and not copied, so that the two inner lists share no block and each can be
        // freed by itself.
        fieldValues(&l->multiSchemaFieldValueListList[0]);
        fieldValues(&l->multiSchemaFieldValueListList[1]);
      },
      FreeQZMultiSchemaFieldValueListList, Empty<QZMultiSchemaFieldValueListList>()));
  return rows;
}

// For every type: a release that keeps the block leaves the state the type
// promises; releasing that state again changes nothing and frees nothing;
// the block then goes with a release that frees it; a null value is ignored.
TEST(QualFree, ResetStateAndRepeatedRelease) {
  // The table is a temporary that lives until the loop ends, so the references to its rows stay
  // valid.
  for (const Row &row : Rows()) {
    SCOPED_TRACE(row.name);
    // Zeroed memory matters here: some builders set only a few members, and the release and the
    // comparison of bytes read the others.
    void *block = std::calloc(1, row.size);
    row.build(block);
    row.release(block, 0);
    EXPECT_TRUE(row.reset(block));
    // A snapshot of the bytes, pointers included, taken after the first release. If the second one
    // changed so much as a pointer, the comparison below would show it.
    std::vector<unsigned char> after(static_cast<unsigned char *>(block),
                                     static_cast<unsigned char *>(block) + row.size);
    row.release(block, 0);
    EXPECT_EQ(std::memcmp(after.data(), block, row.size), 0) << "second release changed the block";
    // The contents are already gone, so this call has only the block itself to free, and the
    // pointer must not be used afterwards.
    row.release(block, 1);
    row.release(nullptr, 0);
    row.release(nullptr, 1);
    /* And a filled block released whole at once. */
    block = std::calloc(1, row.size);
    row.build(block);
    // Contents and block go in one call this time, which is the path the steps above do not take.
    row.release(block, 1);
  }
}

TEST(QualFree, NotifyAdvancedByOwningPointer) {
  QZFilterActionNotifyAdvanced *adv = nullptr;
  // This routine takes the address of the owner's pointer. Both a null pointer behind that address
  // and a null address are accepted, even when the block is to be freed.
  FreeQZFilterActionNotifyAdvanced(&adv, 1);
  FreeQZFilterActionNotifyAdvanced(nullptr, 1);

  QZFilterActionStruct a = [] {
    QZFilterActionList list;
    qzt::BuildFilterActionList(&list);
    QZFilterActionStruct out;
    // Takes the first entry of the sample list, which has to be the notification, since its union
    // is read as one below.
    EXPECT_EQ(CopyQZFilterActionStruct(&out, &list.filterActionList[0]), 0);
    FreeQZFilterActionList(&list, 0);
    return out;
  }();
  ASSERT_NE(a.u.notify.notifyAdvanced, nullptr);
  // Remembered so that the test can tell whether the release kept the same block or put another
  // pointer in its place.
  QZFilterActionNotifyAdvanced *block = a.u.notify.notifyAdvanced;
  FreeQZFilterActionNotifyAdvanced(&a.u.notify.notifyAdvanced, 0);
  EXPECT_EQ(a.u.notify.notifyAdvanced, block); /* the block stays, its texts are gone */
  EXPECT_EQ(block->from, nullptr);
  EXPECT_EQ(block->contentTemplate, nullptr);
  // Now the block goes too, and the owner's pointer is set to null. That lets the release of the
  // whole action below run without freeing the block a second time.
  FreeQZFilterActionNotifyAdvanced(&a.u.notify.notifyAdvanced, 1);
  EXPECT_EQ(a.u.notify.notifyAdvanced, nullptr);
  FreeQZFilterActionStruct(&a, 0);
}

// A notification's field list is released whatever its list type (any
// type left out leaks its list under LSan); a copy carries it for type 2.
TEST(QualFree, NotifyFieldListsOfEveryListType) {
  // The range goes beyond type 2 on both sides, so that a release that looked at the type would
  // show itself.
  for (QZULong32 type = 0; type <= 4; ++type) {
    SCOPED_TRACE(type);
    QZFilterActionStruct a{};
    a.action = QZ_FILTER_ACTION_NOTIFY;
    a.u.notify.fieldIdListType = type;
    a.u.notify.fieldIdList.numItems = 2;
    // A heap array, because the action is expected to free it for each of the types.
    a.u.notify.fieldIdList.internalIdList = static_cast<QZInternalId *>(std::calloc(2, sizeof(QZInternalId)));
    a.u.notify.fieldIdList.internalIdList[1] = 7;
    QZFilterActionStruct copy{};
    ASSERT_EQ(CopyQZFilterActionStruct(&copy, &a), 0);
    // Copy and release follow different rules: the copy takes the list for type 2 alone, so the
    // copy made for the other types owns no list.
    EXPECT_EQ(copy.u.notify.fieldIdList.numItems, type == 2 ? 2u : 0u);
    // Source and copy are both released, and for type 2 this would free one array twice if the
    // copy had shared it.
    FreeQZFilterActionStruct(&a, 0);
    FreeQZFilterActionStruct(&copy, 0);
    EXPECT_EQ(a.action, 0u);
  }
}

// Members the release must leave alone: the unused left operand of a
// negation (any block freed here would be a bad free of a stack object
// under ASan).
TEST(QualFree, MembersLeftAlone) {
  // One stack array stands in for every member that must not be freed, so a wrong release hits
  // memory that was not allocated.
  char left[] = "left operand";
  QZArithOpStruct op{};
  op.operation = QZ_ARITH_OP_NEGATE;
  op.operandLeft.tag = QZ_FVA_VALUE;
  op.operandLeft.u.value.dataType = QZ_DATA_TYPE_CHAR;
  op.operandLeft.u.value.u.charVal = left;
  op.operandRight.tag = QZ_FVA_VALUE;
  op.operandRight.u.value = qzt::MakeChar("right");
  FreeQZArithOpStruct(&op, 0);
  // The pointer on the left is unchanged, while the one on the right was freed and cleared: the
  // release worked on one side only.
  EXPECT_EQ(op.operandLeft.u.value.u.charVal, left);
  EXPECT_EQ(op.operandRight.u.value.u.charVal, nullptr);

  QZMultiSchemaArithOpStruct mop{};
  mop.operation = QZ_ARITH_OP_NEGATE;
  mop.operandLeft.tag = QZ_FVA_VALUE;
  mop.operandLeft.u.value.dataType = QZ_DATA_TYPE_CHAR;
  mop.operandLeft.u.value.u.charVal = left;
  // The left text must not be freed in this form either. The operation is then reset to 0, as this
  // type is cleared after its release.
  FreeQZMultiSchemaArithOpStruct(&mop, 0);
  EXPECT_EQ(mop.operation, 0u);

  /* Actions and assignments that own nothing. */
  for (QZULong32 kind : {11u, 12u, 14u, 17u, 99u}) {
    QZActiveLinkActionStruct al{};
    al.action = kind;
    al.u.process = left; /* whatever the union holds, these kinds own none of it */
    FreeQZActiveLinkActionStruct(&al, 0);
  }
  // An action that has a kind but no contents: the release must accept it without following
  // anything in the union.
  QZFilterActionStruct exitGuide{};
  exitGuide.action = QZ_FILTER_ACTION_EXIT_GUIDE;
  FreeQZFilterActionStruct(&exitGuide, 0);
  // The type is 0, so the text pointer in the union has no meaning, and the release must go by the
  // type and ignore it.
  QZAssignStruct none{};
  none.u.process = left;
  FreeQZAssignStruct(&none, 0);
}

}  // namespace
