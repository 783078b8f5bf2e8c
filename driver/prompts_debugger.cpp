/*
 * The prompt reader of a workflow-debugger breakpoint: where it stops
 * (filter, form, stage, branch and action) and how (disabled, pass count).
 */
#include <stdio.h>
#include <stdlib.h>

#include "driver.h"

// Fills a breakpoint by asking for its fields in turn, and returns false with both names released
// if the stage is out of range, or true once the rest is set.
bool WFDFillBreakPt(QZWfdBreakpoint *breakpoint, bool idGiven) {
  if (!idGiven) breakpoint->id = GetUnsignedInt("  BP location -\n  ID ? (0): ", 0);
  GetMallocChar("  Filter: ", "", &breakpoint->filterName);
  GetMallocChar("  Schema (*): ", "*", &breakpoint->schemaName);
  // The answer is stored shifted by 3: the default 1 becomes 4, and answers 0 to 5 give the
  // accepted 3 to 8.
  breakpoint->stage = GetUnsignedInt("  Stage PreQual/Phase1/Phase2/Phase3/Escl/CMDB (0-5) (1): ", 1) + 3;
  if (breakpoint->stage < 3 || breakpoint->stage > 8) {
    free(breakpoint->filterName);
    free(breakpoint->schemaName);
    // Cleared after the release so that a later cleanup of the breakpoint cannot free them twice.
    breakpoint->filterName = nullptr;
    breakpoint->schemaName = nullptr;
    DriverFlushResults();
    fprintf(stdout, "Invalid stage %d\n", static_cast<int>(breakpoint->stage));
    return false;
  }
  breakpoint->elsePath = GetQZBoolean("  Else path? (F): ", QZ_FALSE);
  breakpoint->actionIndex = GetUnsignedInt("  Action number (0): ", 0);
  breakpoint->disabled = GetQZBoolean("  Disabled (F): ", QZ_FALSE);
  breakpoint->passCount = GetUnsignedInt("  Passcount ? (0): ", 0);
  breakpoint->qualifier = nullptr;
  return true;
}
