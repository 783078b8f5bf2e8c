/*
 * The name-list converters between versions 11 and 12 at 10,000 and
 * 100,000 names (time per name as items per second): up, 31-byte names
 * into 255-byte ones, and down, the reverse. Beside each, a hand copy of
 * the same list and the former converter, kept as a reference
 * (name_list_copies.h). count_convert_names runs the same at a fixed
 * iteration count for instruction counts.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "name_list_copies.h"

namespace {

using namespace namebench;

void Up(benchmark::State &state, uint32_t (*convert)(const QzNameList *, QzAccessNameList *)) {
  const auto count = static_cast<uint32_t>(state.range(0));
  QzNameList source = OldNames(count);
  for (auto _ : state) {
    QzAccessNameList out{};
    if (convert(&source, &out) != 0 || out.QzAccessNameList_len != count) state.SkipWithError("conversion failed");
    benchmark::DoNotOptimize(out.QzAccessNameList_val);
    std::free(out.QzAccessNameList_val);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
  std::free(source.QzNameList_val);
}

void Down(benchmark::State &state, uint32_t (*convert)(const QzAccessNameList *, QzNameList *)) {
  const auto count = static_cast<uint32_t>(state.range(0));
  QzAccessNameList source = NewNames(count);
  for (auto _ : state) {
    QzNameList out{};
    if (convert(&source, &out) != 0 || out.QzNameList_len != count) state.SkipWithError("conversion failed");
    benchmark::DoNotOptimize(out.QzNameList_val);
    std::free(out.QzNameList_val);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
  std::free(source.QzAccessNameList_val);
}

void BM_NamesUp(benchmark::State &state) { Up(state, V11ToV12QzNameList); }
void BM_NamesUpFormer(benchmark::State &state) { Up(state, FormerUp); }
void BM_NamesUpHandCopy(benchmark::State &state) { Up(state, HandUp); }
void BM_NamesDown(benchmark::State &state) { Down(state, V12ToV11QzAccessNameList); }
void BM_NamesDownFormer(benchmark::State &state) { Down(state, FormerDown); }
void BM_NamesDownHandCopy(benchmark::State &state) { Down(state, HandDown); }

BENCHMARK(BM_NamesUp)->Arg(10000)->Arg(100000);
BENCHMARK(BM_NamesUpFormer)->Arg(10000)->Arg(100000);
BENCHMARK(BM_NamesUpHandCopy)->Arg(10000)->Arg(100000);
BENCHMARK(BM_NamesDown)->Arg(10000)->Arg(100000);
BENCHMARK(BM_NamesDownFormer)->Arg(10000)->Arg(100000);
BENCHMARK(BM_NamesDownHandCopy)->Arg(10000)->Arg(100000);

}  // namespace
