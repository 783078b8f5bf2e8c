/*
 * Decimal arithmetic on 29-digit operands: ns per add, multiply and divide
 * (the divide truncated to 29 fraction digits), result text included.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "parser/dec_math.h"

namespace {

using Binary = int (*)(const QZValueStruct *, const QZValueStruct *, QZValueStruct *);

void RunDecimal(benchmark::State &state, Binary op) {
  QZValueStruct a{}, b{};
  a.dataType = b.dataType = QZ_DATA_TYPE_DECIMAL;
  a.u.decimalVal = const_cast<char *>("-12345678901234.567890123456789");
  b.u.decimalVal = const_cast<char *>("98765432109876543.210987654321");
  for (auto _ : state) {
    QZValueStruct out{};
    if (op(&a, &b, &out) != 0) state.SkipWithError("operation failed");
    benchmark::DoNotOptimize(out.u.decimalVal);
    std::free(out.u.decimalVal);
  }
}

void BM_DecimalAdd(benchmark::State &state) { RunDecimal(state, qz::jni::QZDecMathAdd); }
void BM_DecimalMultiply(benchmark::State &state) { RunDecimal(state, qz::jni::QZDecMathMultiply); }
void BM_DecimalDivide(benchmark::State &state) { RunDecimal(state, qz::jni::QZDecMathDivide); }

BENCHMARK(BM_DecimalAdd);
BENCHMARK(BM_DecimalMultiply);
BENCHMARK(BM_DecimalDivide);

}  // namespace
