// Deep copy and release of a 10,000-node qualifier tree through the library
// (CopyQZQualifierStruct + FreeQZQualifierStruct), beside a plain recursive
// malloc/strdup copy and free of the same tree written for this one shape.
// The ratio of the two times is the cost of the library's generality
// (tagged dispatch, failure handling, non-recursive tree walks).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "qzapi_qual.h"

namespace {

constexpr int kNodes = 10000;

QZQualifierStruct *NewNode() {
  return static_cast<QZQualifierStruct *>(std::calloc(1, sizeof(QZQualifierStruct)));
}

/* A leaf: field <op> "text value". */
QZQualifierStruct *Leaf(int i) {
  QZQualifierStruct *n = NewNode();
  n->operation = QZ_COND_OP_REL_OP;
  n->u.relOp = static_cast<QZRelOpStruct *>(std::calloc(1, sizeof(QZRelOpStruct)));
  n->u.relOp->operation = QZ_REL_OP_EQUAL + i % 8;
  n->u.relOp->operandLeft.tag = QZ_FVA_FIELD;
  n->u.relOp->operandLeft.u.fieldId = static_cast<QZInternalId>(536870912 + i);
  n->u.relOp->operandRight.tag = QZ_FVA_VALUE;
  n->u.relOp->operandRight.u.value.dataType = QZ_DATA_TYPE_CHAR;
  n->u.relOp->operandRight.u.value.u.charVal = strdup("a typical comparison value");
  return n;
}

/* A balanced tree of exactly `count` nodes (count odd: AND/OR inside,
 * comparisons at the leaves). */
QZQualifierStruct *Tree(int count, int *next) {
  if (count <= 1) return Leaf((*next)++);
  QZQualifierStruct *n = NewNode();
  n->operation = (*next % 2) ? QZ_COND_OP_AND : QZ_COND_OP_OR;
  int rest = count - 1;
  int left = (rest / 2) | 1;
  n->u.andQual.operandLeft = Tree(left, next);
  n->u.andQual.operandRight = Tree(rest - left, next);
  return n;
}

/* ---- the plain hand-written copy of this shape ---- */

void HandCopyNode(QZQualifierStruct *d, const QZQualifierStruct *s);

QZQualifierStruct *HandCopyPtr(const QZQualifierStruct *s) {
  QZQualifierStruct *d = static_cast<QZQualifierStruct *>(std::malloc(sizeof *d));
  HandCopyNode(d, s);
  return d;
}

void HandCopyNode(QZQualifierStruct *d, const QZQualifierStruct *s) {
  *d = *s;
  if (s->operation == QZ_COND_OP_AND || s->operation == QZ_COND_OP_OR) {
    d->u.andQual.operandLeft = HandCopyPtr(s->u.andQual.operandLeft);
    d->u.andQual.operandRight = HandCopyPtr(s->u.andQual.operandRight);
  } else if (s->operation == QZ_COND_OP_REL_OP) {
    d->u.relOp = static_cast<QZRelOpStruct *>(std::malloc(sizeof(QZRelOpStruct)));
    *d->u.relOp = *s->u.relOp;
    d->u.relOp->operandRight.u.value.u.charVal = strdup(s->u.relOp->operandRight.u.value.u.charVal);
  }
}

void HandFreeNode(QZQualifierStruct *n) {
  if (n->operation == QZ_COND_OP_AND || n->operation == QZ_COND_OP_OR) {
    HandFreeNode(n->u.andQual.operandLeft);
    std::free(n->u.andQual.operandLeft);
    HandFreeNode(n->u.andQual.operandRight);
    std::free(n->u.andQual.operandRight);
  } else if (n->operation == QZ_COND_OP_REL_OP) {
    std::free(n->u.relOp->operandRight.u.value.u.charVal);
    std::free(n->u.relOp);
  }
}

struct Source {
  QZQualifierStruct root;
  Source() {
    int next = 0;
    QZQualifierStruct *top = Tree(kNodes - 1, &next); /* odd count */
    root = *top;
    std::free(top);
  }
  ~Source() { FreeQZQualifierStruct(&root, 0); }
};

const Source &Sample() {
  static Source source;
  return source;
}

void BM_LibraryCopyAndRelease(benchmark::State &state) {
  const QZQualifierStruct &src = Sample().root;
  for (auto _ : state) {
    QZQualifierStruct copy;
    int rc = CopyQZQualifierStruct(&copy, &src);
    benchmark::DoNotOptimize(rc);
    FreeQZQualifierStruct(&copy, 0);
  }
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_LibraryCopyAndRelease);

void BM_HandWrittenCopyAndRelease(benchmark::State &state) {
  const QZQualifierStruct &src = Sample().root;
  for (auto _ : state) {
    QZQualifierStruct copy;
    HandCopyNode(&copy, &src);
    benchmark::DoNotOptimize(copy.u.andQual.operandLeft);
    HandFreeNode(&copy);
  }
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_HandWrittenCopyAndRelease);

}  // namespace
