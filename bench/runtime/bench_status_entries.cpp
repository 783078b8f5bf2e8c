/*
 * Status entries: the cost of one QZAddErrorMessage (its text looked up in
 * the built catalog) and the cost per entry of lists of 1,000 to 100,000
 * entries. Beside each, the former way of adding an entry, kept here as a
 * reference: the catalog opened, read and closed for every entry and the
 * array grown by one element each time. Both sides insert at the same
 * place (newest first within a type), so the entries that move are the
 * same; what differs is the catalog and the growth.
 */
#include <benchmark/benchmark.h>
#include <nl_types.h>

#include <cstdlib>
#include <cstring>

#include "qzapi_types.h"
#include "runtime/catalog_messages.h"
#include "runtime/status_list.h"

namespace {

/* The built catalog, unless the caller points NLSPATH elsewhere. */
const int kCatalogPath = setenv("NLSPATH", QZ_BENCH_CATALOG_DIR "/%N", 0);

constexpr QZLong32 kMessage = 154;

/* The former entry: one catalog open per text, one element more per add. */
int AddPerLookupOpen(QZStatusList *status, QZULong32 type, QZLong32 number) {
  QZULong32 count = status->numItems;
  void *grown = std::realloc(status->statusList, (count + 1) * sizeof(QZStatusStruct));
  if (grown == nullptr) return 3;
  status->statusList = static_cast<QZStatusStruct *>(grown);
  QZULong32 at = 0;
  while (at < count && status->statusList[at].messageType > type) ++at;
  std::memmove(&status->statusList[at + 1], &status->statusList[at], (count - at) * sizeof(QZStatusStruct));
  QZStatusStruct *entry = &status->statusList[at];
  entry->messageType = type;
  entry->messageNum = number;
  entry->appendedText = nullptr;
  char buffer[QZ_CATALOG_BUFFER_SIZE] = {};
  nl_catd catalog = catopen(QZ_CATALOG_NAME, 0);
  if (catalog != reinterpret_cast<nl_catd>(-1)) {
    const char *text = catgets(catalog, QZ_CATALOG_SET_MESSAGES, number, nullptr);
    if (text != nullptr) std::strncpy(buffer, text, sizeof buffer - 1);
    catclose(catalog);
  }
  entry->messageText = strdup(buffer);
  status->numItems = count + 1;
  return static_cast<int>(status->statusList[0].messageType);
}

using Add = int (*)(QZStatusList *, QZULong32, QZLong32);

int AddKit(QZStatusList *status, QZULong32 type, QZLong32 number) {
  return QZAddErrorMessage(status, type, number, nullptr);
}

/* One entry added to an empty list and released again. */
void OneEntry(benchmark::State &state, Add add) {
  (void)kCatalogPath;
  for (auto _ : state) {
    QZStatusList status{};
    benchmark::DoNotOptimize(add(&status, QZ_MESSAGE_TYPE_ERROR, kMessage));
    FreeQZStatusList(&status, 0);
  }
}

/* state.range(0) entries per list; the per_entry counter is the time of one.
 * The types cycle, so entries land at the front, the middle and the end. */
void ManyEntries(benchmark::State &state, Add add) {
  const auto count = static_cast<QZULong32>(state.range(0));
  for (auto _ : state) {
    QZStatusList status{};
    for (QZULong32 i = 0; i < count; ++i) add(&status, i % 3, kMessage);
    benchmark::DoNotOptimize(status.statusList);
    state.PauseTiming();
    FreeQZStatusList(&status, 0);
    state.ResumeTiming();
  }
  state.counters["per_entry"] = benchmark::Counter(static_cast<double>(count),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_StatusEntry(benchmark::State &state) { OneEntry(state, AddKit); }
void BM_StatusEntryPerLookupOpen(benchmark::State &state) { OneEntry(state, AddPerLookupOpen); }
void BM_StatusEntries(benchmark::State &state) { ManyEntries(state, AddKit); }
void BM_StatusEntriesPerLookupOpen(benchmark::State &state) { ManyEntries(state, AddPerLookupOpen); }

BENCHMARK(BM_StatusEntry);
BENCHMARK(BM_StatusEntryPerLookupOpen);
/* Every entry moves the entries of its own and lower types that are in the
 * list already (newest first within a type), so the time per entry grows
 * with the list on both sides; 30,000 keeps a run within minutes. */
BENCHMARK(BM_StatusEntries)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusEntriesPerLookupOpen)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
