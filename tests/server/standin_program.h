/*
 * What the stand-in program serves beyond the families the tests set up
 * one by one, so that every call the driver and the examples make is
 * answered: the search in blocks over the store (135), the service call
 * (136), the contents of a stored attachment (80), the form-cache check
 * (94) and the alert registration, user list and count (102 to 104, 115).
 */
#ifndef QZ_TESTS_SERVER_STANDIN_PROGRAM_H
#define QZ_TESTS_SERVER_STANDIN_PROGRAM_H

#include "standin_alerts.h"
#include "standin_reads.h"

namespace standin {

class StandIn;

struct ProgramServing {
  ReadServing reads;
  AlertServing alerts;
};

/* Registers the handlers; the entry calls stay the store's. */
void ServeProgramCalls(StandIn &server, ProgramServing &serving);

}  // namespace standin

#endif
