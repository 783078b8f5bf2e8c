/*
 * The cost of a 10,000-node qualifier tree converted from version 8 to the
 * first layout and back (what a search sent to and read from a version-7
 * server costs: every node and value is rebuilt), beside libtirpc encoding
 * the same tree (what any handling of the tree costs per node).
 *
 * libtirpc and the kit share XDR names, so this file is compiled twice: with
 * QZ_BENCH_TIRPC_SIDE it is the libtirpc half.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace qualbench {

/* A tree both sides build: AND nodes over relations "field = integer". */
struct PlainNode {
  uint32_t operation; /* 1 AND, 4 relation */
  PlainNode *left;
  PlainNode *right;
  uint32_t fieldId;
  int32_t value;
};
/* libtirpc's encoded size of the tree (0 on failure). */
uint32_t TirpcEncode(PlainNode *root, char *buf, uint32_t room);

}  // namespace qualbench

#if defined(QZ_BENCH_TIRPC_SIDE)

#include <rpc/rpc.h>

namespace qualbench {
namespace {

bool_t NodeProc(XDR *x, PlainNode *n);
bool_t Optional(XDR *x, PlainNode **n) {
  return xdr_pointer(x, reinterpret_cast<char **>(n), sizeof(PlainNode), reinterpret_cast<xdrproc_t>(NodeProc));
}
bool_t NodeProc(XDR *x, PlainNode *n) {
  if (!xdr_u_int(x, &n->operation)) return FALSE;
  if (n->operation == 1) return Optional(x, &n->left) && Optional(x, &n->right);
  uint32_t rel = 1, fieldTag = 1, valueTag = 2, intType = 2;
  uint32_t present = 1;
  return xdr_u_int(x, &present) && xdr_u_int(x, &rel) && xdr_u_int(x, &fieldTag) && xdr_u_int(x, &n->fieldId) &&
         xdr_u_int(x, &valueTag) && xdr_u_int(x, &intType) && xdr_int(x, &n->value);
}

}  // namespace

uint32_t TirpcEncode(PlainNode *root, char *buf, uint32_t room) {
  XDR x;
  xdrmem_create(&x, buf, room, XDR_ENCODE);
  bool_t ok = NodeProc(&x, root);
  uint32_t used = ok ? xdr_getpos(&x) : 0;
  xdr_destroy(&x);
  return used;
}

}  // namespace qualbench

#else

#include <benchmark/benchmark.h>

#include <vector>

#include "apisrv/convert_old.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

namespace {

constexpr int kNodes = 10000;

/* A balanced tree of `count` nodes (count odd): AND nodes over relations. */
QzQualifierStruct8 *Build8(int count, int *next) {
  auto *q = static_cast<QzQualifierStruct8 *>(std::calloc(1, sizeof(QzQualifierStruct8)));
  if (count == 1) {
    q->operation = 4;
    auto *rel = static_cast<QzRelOpStruct8 *>(std::calloc(1, sizeof(QzRelOpStruct8)));
    rel->operation = 1;
    rel->operandLeft.tag = 1;
    rel->operandLeft.QzFieldValueOrArithStruct8_u.fieldId = 536870913u + static_cast<uint32_t>(*next);
    rel->operandRight.tag = 2;
    rel->operandRight.QzFieldValueOrArithStruct8_u.value.dataType = 2;
    rel->operandRight.QzFieldValueOrArithStruct8_u.value.QzValueStruct_u.intVal = (*next)++;
    q->QzQualifierStruct8_u.relOp = rel;
    return q;
  }
  const int half = (count - 1) / 2;
  const int left = half % 2 == 1 ? half : half - 1;
  q->operation = 1;
  q->QzQualifierStruct8_u.andQual.operandLeft = Build8(left, next);
  q->QzQualifierStruct8_u.andQual.operandRight = Build8(count - 1 - left, next);
  return q;
}

qualbench::PlainNode *BuildPlain(int count, int *next) {
  auto *n = static_cast<qualbench::PlainNode *>(std::calloc(1, sizeof(qualbench::PlainNode)));
  if (count == 1) {
    n->operation = 4;
    n->fieldId = 536870913u + static_cast<uint32_t>(*next);
    n->value = (*next)++;
    return n;
  }
  const int half = (count - 1) / 2;
  const int left = half % 2 == 1 ? half : half - 1;
  n->operation = 1;
  n->left = BuildPlain(left, next);
  n->right = BuildPlain(count - 1 - left, next);
  return n;
}
void FreePlain(qualbench::PlainNode *n) {
  if (n == nullptr) return;
  FreePlain(n->left);
  FreePlain(n->right);
  std::free(n);
}

void BM_QualifierV8ToV1ToV8(benchmark::State &state) {
  wiretest::TestSession ts;
  int next = 0;
  QzQualifierStruct8 *tree = Build8(kNodes - 1, &next);
  for (auto _ : state) {
    QzQualifierStruct down{};
    QzQualifierStruct8 up{};
    uint32_t rc = V8ToV1QualifierStruct(tree, &down);
    if (rc == 0) rc = V1ToV8QualifierStruct(&down, &up);
    if (rc != 0) state.SkipWithError("conversion failed");
    benchmark::DoNotOptimize(up);
    wiretest::Free(wiretest::P(xdr_QzQualifierStruct), &down);
    wiretest::Free(wiretest::P(xdr_QzQualifierStruct8), &up);
  }
  wiretest::Free(wiretest::P(xdr_QzQualifierStruct8), tree);
  std::free(tree);
  state.counters["nodes"] = kNodes - 1;
  state.counters["ns_per_node"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * (kNodes - 1),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QualifierV8ToV1ToV8);

void BM_TirpcEncodeSameTree(benchmark::State &state) {
  int next = 0;
  qualbench::PlainNode *tree = BuildPlain(kNodes - 1, &next);
  std::vector<char> buf(static_cast<size_t>(kNodes) * 64);
  for (auto _ : state) {
    uint32_t used = qualbench::TirpcEncode(tree, buf.data(), static_cast<uint32_t>(buf.size()));
    if (used == 0) state.SkipWithError("libtirpc encode failed");
    benchmark::DoNotOptimize(used);
  }
  FreePlain(tree);
  state.counters["nodes"] = kNodes - 1;
  state.counters["ns_per_node"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * (kNodes - 1),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TirpcEncodeSameTree);

}  // namespace

#endif
