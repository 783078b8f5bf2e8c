/*
 * The driver's own cost per script line: 10,000 passes of a loop around a
 * built-in command ("dver"), read and dispatched by the command loop from a
 * script, beside a floor: a plain C loop that reads the same lines with
 * fgets, dispatches them with strcmp and prints the version line. The floor
 * does less than the command loop (no prompts, no loop bookkeeping, no
 * command table, no quiet bits), so the ratio is an upper bound of the
 * driver's overhead per line, not a comparison of the same work. Output goes
 * to /dev/null in both.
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

constexpr int kPasses = 10000;

void BM_CommandLoop(benchmark::State &state) {
  static bool ready = EstablishThreadEnvironment();
  if (!ready) {
    state.SkipWithError("no thread environment");
    return;
  }
  std::string script = WriteTempScript("bl\n" + std::to_string(kPasses) + "\ndver\nel\nq\n");
  ThreadControlBlock *tcb = CreateThreadControlBlock();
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
  DestroyThreadControlBlock();
  unlink(script.c_str());
  state.SetItemsProcessed(state.iterations() * kPasses * 2);
}
BENCHMARK(BM_CommandLoop)->Unit(benchmark::kMillisecond);

void Floor_FgetsStrcmpLoop(benchmark::State &state) {
  std::string lines;
  for (int i = 0; i < kPasses; ++i) lines += "dver\nel\n";
  std::string script = WriteTempScript(lines);
  FILE *sink = fopen("/dev/null", "w");
  for (auto _ : state) {
    FILE *in = fopen(script.c_str(), "r");
    char line[1024];
    while (fgets(line, sizeof line, in) != nullptr) {
      line[strcspn(line, "\n")] = '\0';
      if (strcmp(line, "dver") == 0) fprintf(sink, "%s\n", kDriverVersionStamp);
    }
    fclose(in);
  }
  fclose(sink);
  unlink(script.c_str());
  state.SetItemsProcessed(state.iterations() * kPasses * 2);
}
BENCHMARK(Floor_FgetsStrcmpLoop)->Unit(benchmark::kMillisecond);

}  // namespace
