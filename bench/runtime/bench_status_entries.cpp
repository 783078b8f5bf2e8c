/*
 * Status entries: the cost of one QZAddErrorMessage (its text looked up in
 * the built catalog) and the cost of an entry added to a list of 1,000 to
 * 100,000 entries (the list made directly beforehand, then a tenth of its
 * size, at most 1,000 entries, added), beside three reference ways of adding
 * the same entry at the same place (newest first within a type):
 *  - PerLookupOpen: the catalog opened, read and closed for every entry and
 *    the array grown by one element each time;
 *  - FormerWalks (status_former_add.cpp): the catalog kept open and the
 *    array grown geometrically as in the kit, but the list walked three
 *    times per entry (the place found, the entries behind it moved, the
 *    result read from every entry);
 *  - MovesOnly: the kit's text and growth and only the moves the order asks
 *    for, its place found by halving (the lists here are in order). This is
 *    the floor: every entry of the new entry's type and below moves up by
 *    one, so the time per entry grows with the list on every side.
 * The lists either cycle through notes, warnings and errors (entries land at
 * the front, the middle and the end) or hold errors only (every entry goes
 * to the front).
 */
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nl_types.h>

#include <cstdlib>
#include <cstring>

#include "qzapi_types.h"
#include "runtime/catalog_messages.h"
#include "runtime/status_list.h"
#include "status_former_add.h"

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

/* Room for one more entry as the kit makes it: doubling, the room a block
 * has asked of the allocator. */
bool GrowLikeTheKit(QZStatusList *status) {
  QZULong32 count = status->numItems;
  std::size_t room = status->statusList == nullptr ? 0 : malloc_usable_size(status->statusList);
  if (room / sizeof(QZStatusStruct) > count) return true;
  QZULong32 grown = count < 4 ? 4 : count * 2;
  return ResizeArray(reinterpret_cast<void **>(&status->statusList), sizeof(QZStatusStruct), grown) != 0;
}

/* Fills the entry at `at` with the kit's text of `number`. */
void FillEntry(QZStatusList *status, QZULong32 at, QZULong32 type, QZLong32 number) {
  QZStatusStruct *entry = &status->statusList[at];
  entry->messageType = type;
  entry->messageNum = number;
  entry->appendedText = nullptr;
  char buffer[QZ_CATALOG_BUFFER_SIZE];
  GetNewErrorMessageText(number, buffer);
  entry->messageText = strdup(buffer);
  status->numItems++;
}

/* The moves alone: the place by halving, the result from the first entry. */
int AddMovesOnly(QZStatusList *status, QZULong32 type, QZLong32 number) {
  if (!GrowLikeTheKit(status)) return 3;
  QZULong32 count = status->numItems;
  QZULong32 low = 0, high = count;
  while (low < high) {
    QZULong32 mid = low + (high - low) / 2;
    if (status->statusList[mid].messageType > type) low = mid + 1; else high = mid;
  }
  std::memmove(&status->statusList[low + 1], &status->statusList[low], (count - low) * sizeof(QZStatusStruct));
  FillEntry(status, low, type, number);
  return static_cast<int>(status->statusList[0].messageType);
}

using Add = int (*)(QZStatusList *, QZULong32, QZLong32);

int AddKit(QZStatusList *status, QZULong32 type, QZLong32 number) {
  return QZAddErrorMessage(status, type, number, nullptr);
}

int AddFormer(QZStatusList *status, QZULong32 type, QZLong32 number) {
  return AddFormerWalks(status, type, number, nullptr);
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

/* A list of `count` entries in the order the kit keeps, made directly:
 * errors, warnings and notes a third each, or errors only. The entries have
 * no texts (an addition reads only the types). */
void MakeList(QZStatusList *status, QZULong32 count, bool mixed) {
  status->statusList = static_cast<QZStatusStruct *>(std::calloc(count, sizeof(QZStatusStruct)));
  for (QZULong32 i = 0; i < count; ++i) {
    status->statusList[i].messageType =
        mixed ? QZ_MESSAGE_TYPE_ERROR - static_cast<QZULong32>(3ull * i / count) : QZ_MESSAGE_TYPE_ERROR;
    status->statusList[i].messageNum = kMessage;
  }
  status->numItems = count;
}

/* state.range(0) entries in the list; state.range(1) 1 cycles the types of
 * the added entries, 0 adds errors only. The per_entry counter is the time
 * of one added entry. */
void ManyEntries(benchmark::State &state, Add add) {
  const auto count = static_cast<QZULong32>(state.range(0));
  const bool mixed = state.range(1) != 0;
  const QZULong32 added = count / 10 < 1000 ? count / 10 : 1000;
  for (auto _ : state) {
    state.PauseTiming();
    QZStatusList status{};
    MakeList(&status, count, mixed);
    state.ResumeTiming();
    for (QZULong32 i = 0; i < added; ++i) add(&status, mixed ? i % 3 : QZ_MESSAGE_TYPE_ERROR, kMessage);
    benchmark::DoNotOptimize(status.statusList);
    state.PauseTiming();
    FreeQZStatusList(&status, 0);
    state.ResumeTiming();
  }
  state.counters["per_entry"] = benchmark::Counter(static_cast<double>(added),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_StatusEntry(benchmark::State &state) { OneEntry(state, AddKit); }
void BM_StatusEntryPerLookupOpen(benchmark::State &state) { OneEntry(state, AddPerLookupOpen); }
void BM_StatusEntries(benchmark::State &state) { ManyEntries(state, AddKit); }
void BM_StatusEntriesPerLookupOpen(benchmark::State &state) { ManyEntries(state, AddPerLookupOpen); }
void BM_StatusEntriesFormerWalks(benchmark::State &state) { ManyEntries(state, AddFormer); }
void BM_StatusEntriesMovesOnly(benchmark::State &state) { ManyEntries(state, AddMovesOnly); }

void ListSizes(benchmark::internal::Benchmark *b) {
  b->ArgNames({"entries", "mixed"})->Unit(benchmark::kMillisecond);
  for (int mixed : {1, 0}) {
    for (int entries : {1000, 10000, 100000}) b->Args({entries, mixed});
  }
}

BENCHMARK(BM_StatusEntry);
BENCHMARK(BM_StatusEntryPerLookupOpen);
BENCHMARK(BM_StatusEntries)->Apply(ListSizes);
BENCHMARK(BM_StatusEntriesFormerWalks)->Apply(ListSizes);
BENCHMARK(BM_StatusEntriesMovesOnly)->Apply(ListSizes);
BENCHMARK(BM_StatusEntriesPerLookupOpen)->Apply(ListSizes);

}  // namespace
