/*
 * The steps between versions 13 and 12. Version 13 adds the procedures 151
 * to 153, which pass on with their version-13 stub (the server refuses
 * them); it adds an error handler to filters, the service action to active
 * links and an option word to two internal workflow requests. Every other
 * procedure only changes stub, in both directions. None of the procedures
 * that convert between these versions has its records built yet, so this
 * step swaps stubs only.
 */
#include "mapping/mapping_internal.h"

namespace {

using qz::mapping::StepRule;

const StepRule kArgument12 = {13, 12, nullptr, 0, 1, 0, true};
const StepRule kResponse12 = {12, 13, nullptr, 0, 1, 0, true};

}  // namespace

void *QZMapArgumentToVersion12(QzStubFn *stub, void *request) {
  return qz::mapping::RunStep(kArgument12, stub, request);
}

void *QZMapResponseFromVersion12(QzStubFn *stub, void *reply) {
  return qz::mapping::RunStep(kResponse12, stub, reply);
}
