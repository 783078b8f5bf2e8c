/*
 * The steps between versions 13 and 12. Version 13 adds the procedures 151
 * to 153, which pass on with their version-13 stub (the server refuses
 * them); it adds an error handler to filters, the service action to active
 * links and an option word to two internal workflow requests. Every other
 * procedure only changes stub, in both directions.
 */
#include "mapping/mapping_internal.h"

namespace {

using qz::mapping::Conversion;
using namespace qz::mapping::procedure;

/* Rows without a converter belong to procedures whose records are not built
 * yet (no stub of theirs exists). */
const Conversion kRequests[] = {
    {kCreateActiveLink, qz::mapping::kArg12CreateActiveLink, 0, nullptr, nullptr},
    {kSetActiveLink, qz::mapping::kArg12SetActiveLink, 0, nullptr, nullptr},
    {kCreateFilter, qz::mapping::kArg12CreateFilter, 0, nullptr, nullptr},
    {kSetFilter, qz::mapping::kArg12SetFilter, 0, nullptr, nullptr},
    {kIWfSetCurrEntry, qz::mapping::kArg12IWfSetCurrEntry, 0, nullptr, nullptr},
    {kIWfSetEntry, qz::mapping::kArg12IWfSetEntry, 0, nullptr, nullptr},
};
const Conversion kReplies[] = {
    {kGetActiveLink, qz::mapping::kReply12GetActiveLink, 0, nullptr, nullptr},
    {kGetMultipleActiveLinks, qz::mapping::kReply12GetMultipleActiveLinks, 0, nullptr, nullptr},
    {kGetFilter, qz::mapping::kReply12GetFilter, 0, nullptr, nullptr},
    {kGetMultipleFilters, qz::mapping::kReply12GetMultipleFilters, 0, nullptr, nullptr},
};

}  // namespace

namespace qz::mapping {
const StepRule kArgument12 = {13, 12, kRequests, sizeof kRequests / sizeof kRequests[0], 1, 0, true};
const StepRule kResponse12 = {12, 13, kReplies, sizeof kReplies / sizeof kReplies[0], 1, 0, true};
}  // namespace qz::mapping

using qz::mapping::kArgument12;
using qz::mapping::kResponse12;

void *QZMapArgumentToVersion12(QzStubFn *stub, void *request) {
  return qz::mapping::RunStep(kArgument12, stub, request);
}

void *QZMapResponseFromVersion12(QzStubFn *stub, void *reply) {
  return qz::mapping::RunStep(kResponse12, stub, reply);
}
