/*
 * The one routine behind every table-driven step: find the stub's
 * procedure and version, convert into the session's buffer, refuse, swap
 * the stub, or leave stub and record as they are.
 */
#include "base/qz_messages.h"
#include "mapping/mapping_internal.h"

namespace qz::mapping {

void *RunStep(const StepRule &rule, QzStubFn *stub, void *record) {
  SessionControlBlock *session = CurrentSession();
  if (session == nullptr) return nullptr;
  const StubFacts *facts = LookUpStub(*stub);
  if (facts == nullptr || facts->info->version != rule.sourceVersion) return record;
  const uint32_t procedure = facts->info->procedure;
  const QzStubFn target = qz::stubs::StubFor(procedure, rule.targetVersion);

  for (size_t i = 0; i < rule.conversionCount; ++i) {
    const Conversion &c = rule.conversions[i];
    if (c.procedure != procedure) continue;
    if (target == nullptr) break; /* a target stub is missing: pass it on */
    /* A procedure whose records differ but whose converter is not built
     * yet never goes out in the wrong layout. */
    if (c.convert == nullptr) return ReturnMappingError(stub, QZ_MSG_NEWER_SERVER_NEEDED);
    const size_t size = c.size != nullptr ? c.size(record) : c.recordSize;
    void *buffer = MappingBuffer(session, c.slot, size);
    if (buffer == nullptr) return ReturnMappingError(stub, QZ_MSG_NO_MEMORY);
    const int result = c.convert(record, buffer);
    if (result != 0) return ReturnMappingError(stub, static_cast<QZULong32>(result));
    *stub = target;
    return buffer;
  }
  if (procedure >= rule.refuseFirst && procedure <= rule.refuseLast) {
    return ReturnMappingError(stub, QZ_MSG_NEWER_SERVER_NEEDED);
  }
  if (rule.swapPassed && target != nullptr) *stub = target;
  return record;
}

}  // namespace qz::mapping
