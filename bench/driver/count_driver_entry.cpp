/*
 * Instruction counts of "ge" in the driver beside the same call in a plain
 * loop, for callgrind (the wall clock of a shared machine is noisy;
 * instruction counts repeat):
 *
 *   valgrind --tool=callgrind --collect-atstart=no count_driver_entry [what] [n]
 *
 * `what` is "driver" (n "ge" read from a script by the command loop, as the
 * entry benchmark runs them, results to /dev/null), "interactive" (the
 * same as the driver program runs them, with its prompts and headers, all on
 * standard output, which goes to /dev/null) or "plain" (n QZGetEntry calls
 * in a C loop). Each runs against
 * the stand-in program after 10 warm-up commands; the difference of the
 * two counts divided by n is the driver's own cost of one "ge". Run outside
 * valgrind it prints the commands' time, on the clock and in this process's
 * CPU.
 */
#include <valgrind/callgrind.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver.h"
#include "standin_session.h"

namespace {

constexpr int kWarmUp = 10;
const char kForm[] = "QZ:Bench";

double CpuMicroseconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

bool RunScript(ThreadControlBlock *tcb, const std::string &path) {
  tcb->input[0] = std::fopen(path.c_str(), "r");
  if (tcb->input[0] == nullptr) return false;
  ProcessCommands();
  std::fclose(tcb->input[0]);
  tcb->input[0] = nullptr;
  return true;
}

bool PlainCalls(const char *entry, int n) {
  QZEntryIdType id;
  CopyField(id, sizeof id, entry);
  QZEntryIdList entryId = {1, &id};
  QZInternalIdList none = {0, nullptr};
  bool ok = true;
  for (int i = 0; i < n; ++i) {
    QZFieldValueList values = {0, nullptr};
    QZStatusList status = {0, nullptr};
    int code = QZGetEntry(GetControlStructPtr(), kForm, &entryId, &none, &values, &status);
    if (code < 2) FreeQZFieldValueList(&values, QZ_FALSE);
    FreeQZStatusList(&status, QZ_FALSE);
    ok = ok && code < 2;
  }
  return ok;
}

}  // namespace

int main(int argc, char **argv) {
  const std::string what = argc > 1 ? argv[1] : "driver";
  const int n = argc > 2 ? std::atoi(argv[2]) : 1000;
  if (what != "driver" && what != "interactive" && what != "plain") {
    std::fprintf(stderr, "usage: %s [driver|interactive|plain] [n]\n", argv[0]);
    return 2;
  }
  StandInSession session(QZ_STANDIN, kForm);
  if (!session.ready()) return 1;
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  FILE *sink = std::fopen("/dev/null", "w");
  tcb->outputFile = sink;
  if (what == "interactive") {
    tcb->interactive = 1;
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
    tcb->outputFile = stdout;
  }
  bool ok = true;
  std::string warmUp, script;
  auto start = std::chrono::steady_clock::now();
  double cpuStart = 0;
  if (what == "plain") {
    ok = PlainCalls(session.id(), kWarmUp);
    start = std::chrono::steady_clock::now();
    cpuStart = CpuMicroseconds();
    CALLGRIND_TOGGLE_COLLECT;
    ok = ok && PlainCalls(session.id(), n);
    CALLGRIND_TOGGLE_COLLECT;
  } else {
    warmUp = WriteTempScript(GetEntryScript(kWarmUp, kForm, session.id()));
    script = WriteTempScript(GetEntryScript(n, kForm, session.id()));
    ok = !warmUp.empty() && !script.empty() && RunScript(tcb, warmUp);
    start = std::chrono::steady_clock::now();
    cpuStart = CpuMicroseconds();
    CALLGRIND_TOGGLE_COLLECT;
    ok = ok && RunScript(tcb, script);
    CALLGRIND_TOGGLE_COLLECT;
  }
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  double cpu = CpuMicroseconds() - cpuStart;
  tcb->outputFile = stdout;
  std::fclose(sink);
  if (!warmUp.empty()) unlink(warmUp.c_str());
  if (!script.empty()) unlink(script.c_str());
  std::fprintf(stderr, "%s: %d commands, %.2f us a command (%.2f us CPU)%s\n", what.c_str(), n, us / n, cpu / n,
               ok ? "" : " (failed)");
  return ok ? 0 : 1;
}
