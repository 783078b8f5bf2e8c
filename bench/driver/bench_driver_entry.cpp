/*
 * The driver's overhead per entry command and per printed line:
 *  - 10,000 "ge" read from a script by the command loop, against the
 *    stand-in program on loopback, beside a minimal C loop calling
 *    QZGetEntry on the same entry (the difference is the driver's prompts,
 *    dispatch and printing per command); the stand-in speaks clear text and
 *    keeps header passwords out of its trace, as in the contact benchmark,
 *    so that its own work stays small beside the client's;
 *  - a 10,000-entry list printed by the entry-list printer beside an
 *    fprintf loop writing the same bytes.
 * Output goes to /dev/null.
 */
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "driver.h"
#include "standin_session.h"

namespace {

constexpr int kCommands = 10000;
constexpr int kEntries = 10000;
const char kForm[] = "QZ:Bench";

#ifdef QZ_STANDIN
void BM_DriverGetEntry(benchmark::State &state) {
  StandInSession session(QZ_STANDIN, kForm);
  if (!session.ready()) {
    state.SkipWithError("no session on the stand-in");
    return;
  }
  std::string script = WriteTempScript(GetEntryScript(kCommands, kForm, session.id()));
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  FILE *sink = fopen("/dev/null", "w");
  tcb->outputFile = sink;
  for (auto _ : state) {
    tcb->input[0] = fopen(script.c_str(), "r");
    ProcessCommands();
    fclose(tcb->input[0]);
    tcb->input[0] = nullptr;
  }
  tcb->outputFile = stdout;
  fclose(sink);
  unlink(script.c_str());
  state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_DriverGetEntry)->Unit(benchmark::kMillisecond);

void BM_PlainGetEntryLoop(benchmark::State &state) {
  StandInSession session(QZ_STANDIN, kForm);
  if (!session.ready()) {
    state.SkipWithError("no session on the stand-in");
    return;
  }
  QZEntryIdType id;
  CopyField(id, sizeof id, session.id());
  QZEntryIdList entryId = {1, &id};
  QZInternalIdList none = {0, nullptr};
  for (auto _ : state) {
    for (int i = 0; i < kCommands; ++i) {
      QZFieldValueList values = {0, nullptr};
      QZStatusList status = {0, nullptr};
      if (QZGetEntry(GetControlStructPtr(), kForm, &entryId, &none, &values, &status) < 2) {
        FreeQZFieldValueList(&values, QZ_FALSE);
      }
      FreeQZStatusList(&status, QZ_FALSE);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_PlainGetEntryLoop)->Unit(benchmark::kMillisecond);
#endif

/* A list of kEntries entries with 15-digit ids and short descriptions. */
struct EntryList {
  EntryList() {
    list.numItems = kEntries;
    list.entryListList = static_cast<QZEntryListStruct *>(calloc(kEntries, sizeof(QZEntryListStruct)));
    for (int i = 0; i < kEntries; ++i) {
      QZEntryListStruct &e = list.entryListList[i];
      e.entryId.numItems = 1;
      e.entryId.entryIdList = static_cast<QZEntryIdType *>(calloc(1, sizeof(QZEntryIdType)));
      snprintf(e.entryId.entryIdList[0], sizeof(QZEntryIdType), "%015d", i + 1);
      char desc[32];
      snprintf(desc, sizeof desc, "Entry number %d", i + 1);
      e.shortDesc = strdup(desc);
    }
  }
  ~EntryList() { FreeQZEntryListList(&list, QZ_FALSE); }
  QZEntryListList list;
};

void BM_PrintEntryList(benchmark::State &state) {
  if (!EstablishThreadEnvironment()) {
    state.SkipWithError("no thread environment");
    return;
  }
  EntryList entries;
  ThreadControlBlock *tcb = CreateThreadControlBlock();
  FILE *sink = fopen("/dev/null", "w");
  tcb->outputFile = sink;
  for (auto _ : state) {
    PrintQZEntryListList(&entries.list);
    DriverFlushResults();
  }
  tcb->outputFile = stdout;
  fclose(sink);
  DestroyThreadControlBlock();
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_PrintEntryList)->Unit(benchmark::kMillisecond);

void BM_FprintfEntryList(benchmark::State &state) {
  EntryList entries;
  FILE *sink = fopen("/dev/null", "w");
  for (auto _ : state) {
    fprintf(sink, "Entry List List : %u items\n", static_cast<unsigned>(entries.list.numItems));
    for (uint32_t i = 0; i < entries.list.numItems; ++i) {
      const QZEntryListStruct &e = entries.list.entryListList[i];
      fprintf(sink, "Entry List Struct:\n   Entry Id : %s\n   Short Description : %s\n", e.entryId.entryIdList[0],
              e.shortDesc);
    }
  }
  fclose(sink);
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_FprintfEntryList)->Unit(benchmark::kMillisecond);

}  // namespace
