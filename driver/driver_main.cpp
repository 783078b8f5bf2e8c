/*
 * The driver program's entry point: the thread environment, the main
 * thread's control block, the command line, the banner and menu, the
 * random-number service and the command loop of the main thread; then the
 * teardown, which joins every worker the main thread launched, and the exit
 * status.
 */
#include <time.h>

#include "driver.h"

int main(int argc, char **argv) {
  gRandomNumberSeed = static_cast<uint32_t>(time(nullptr));
  if (!EstablishThreadEnvironment()) return 255;
  ThreadControlBlock *tcb = CreateThreadControlBlock();
  if (tcb == nullptr) return 255;
  tcb->input[0] = stdin;
  tcb->outputFile = stdout;
  tcb->interactive = 1;
  if (!ProcessCommandLine(argc, argv)) {
    DestroyThreadControlBlock();
    CleanupThreadEnvironment();
    return 255;
  }
  fputs("\n     QZ System API Driver\n", stdout);
  PrintMainMenu();
  InitCommandProcessing();
  ProcessCommands();
  DestroyThreadControlBlock();
  TermCommandProcessing();
  CleanupThreadEnvironment();
  int status = gSavedExitCode;
  fflush(nullptr);
  return status;
}
