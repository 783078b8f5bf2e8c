/*
 * The one routine of each direction behind the steps of versions 9, 8 and
 * 7 (steps_old_internal.h), with the release of their request buffers.
 */
#include <cstdio>
#include <mutex>

#include "apisrv/apisrv.h"
#include "base/qz_messages.h"
#include "mapping/steps_old_internal.h"
#include "session/session_core.h"

namespace qz::mapping::old {

namespace {

bool Listed(const uint32_t *list, size_t count, uint32_t procedure) {
  for (size_t i = 0; i < count; ++i) {
    if (list[i] == procedure) return true;
  }
  return false;
}

/* The row of `procedure` and its slot; null when the step has none. */
const Lowering *RowOf(const RequestStep &step, uint32_t procedure, QZULong32 *slot) {
  for (size_t i = 0; i < step.count; ++i) {
    if (step.rows[i].procedure != procedure) continue;
    *slot = step.firstSlot + static_cast<QZULong32>(i);
    return &step.rows[i];
  }
  return nullptr;
}

/* Releases what the conversion of `row` left in its buffer. */
void ReleaseBuffer(SessionControlBlock *session, const Lowering &row, QZULong32 slot) {
  void *buffer = ExistingMappingBuffer(session, slot);
  if (buffer == nullptr) return;
  if (row.release != nullptr) row.release(buffer);
  std::memset(buffer, 0, row.size);
}

void ReleaseStep(SessionControlBlock *session, const RequestStep &step) {
  for (size_t i = 0; i < step.count; ++i) {
    ReleaseBuffer(session, step.rows[i], step.firstSlot + static_cast<QZULong32>(i));
  }
}

void RegisterSessionEnd() {
  static std::once_flag once;
  std::call_once(once, [] { qz::session::AddSessionEndCleanup(ReleaseRequestBuffers); });
}

}  // namespace

void ReleaseRequestBuffers(SessionControlBlock *session) {
  ReleaseStep(session, kRequest9);
  ReleaseStep(session, kRequest8);
  ReleaseStep(session, kRequest7);
}

namespace {
/* Set by ObjectName while a conversion runs: a name did not fit. */
thread_local bool tObjectNameTooLong = false;
}  // namespace

char *ObjectName(const char *source, char *block) {
  std::memset(block, 0, sizeof(QzNameType));
  if (qz::apisrv::CutName(source, block, sizeof(QzNameType) - 1)) tObjectNameTooLong = true;
  return block;
}

char *ShortName(const char *source, char *block, const char *member) {
  std::memset(block, 0, sizeof(QzNameType));
  if (qz::apisrv::CutName(source, block, sizeof(QzNameType) - 1)) {
    qz::apisrv::NoteCut(member, std::strlen(block));
  }
  return block;
}

void *RunRequestStep(const RequestStep &step, QzStubFn *stub, void *record) {
  SessionControlBlock *session = CurrentSession();
  if (session == nullptr) return nullptr;
  const StubFacts *facts = LookUpStub(*stub);
  if (facts == nullptr || facts->info->version != step.source) return record;
  const uint32_t procedure = facts->info->procedure;
  if (step.hook != nullptr) {
    const HookResult r = step.hook(procedure, stub, record);
    if (r.error != 0) return ReturnMappingError(stub, r.error);
    if (r.handled) return r.record;
  }
  if (Listed(step.refused, step.refusedCount, procedure)) {
    return ReturnMappingError(stub, QZ_MSG_NEWER_SERVER_NEEDED);
  }
  const QzStubFn target = qz::stubs::StubFor(procedure, step.target);
  const QzStubInfo *lower = target != nullptr ? qz::stubs::FindStub(target) : nullptr;
  /* Procedures the target version lacks go as they are; the server
   * refuses them. */
  if (lower == nullptr) return record;
  QZULong32 slot = 0;
  const Lowering *row = RowOf(step, procedure, &slot);
  if (row == nullptr) {
    /* A request never goes out in a layout the server reads otherwise. */
    if (lower->request != facts->info->request && !Listed(step.leading, step.leadingCount, procedure)) {
      return ReturnMappingError(stub, QZ_MSG_NEWER_SERVER_NEEDED);
    }
    *stub = target;
    return record;
  }
  RegisterSessionEnd();
  ReleaseBuffer(session, *row, slot);
  void *buffer = MappingBuffer(session, slot, row->size);
  if (buffer == nullptr) return ReturnMappingError(stub, QZ_MSG_NO_MEMORY);
  qz::apisrv::CutWatch watch;
  tObjectNameTooLong = false;
  uint32_t rc = row->convert(record, buffer);
  if (rc == 0 && tObjectNameTooLong) {
    ReleaseBuffer(session, *row, slot);
    rc = QZ_MSG_VALUE_TOO_LONG;
  }
  if (rc != 0) {
    std::memset(buffer, 0, row->size);
    return ReturnMappingError(stub, rc);
  }
  /* Each text cut or member lost on the way down is reported to the
   * caller as a warning of its own. */
  char what[96];
  std::snprintf(what, sizeof what, "%s request", facts->info->family);
  ReportCutWarnings(what, watch, step.target);
  *stub = target;
  return buffer;
}

void *RunReplyStep(const ReplyStep &step, QzStubFn *stub, void *reply) {
  SessionControlBlock *session = CurrentSession();
  if (session == nullptr) return nullptr;
  const StubFacts *facts = LookUpStub(*stub);
  if (facts == nullptr || facts->info->version != step.source) return reply;
  const uint32_t procedure = facts->info->procedure;
  /* The request has gone and its answer is here: what its conversion
   * built is of no more use. */
  QZULong32 sentSlot = 0;
  if (const Lowering *sent = step.requests != nullptr ? RowOf(*step.requests, procedure, &sentSlot) : nullptr) {
    ReleaseBuffer(session, *sent, sentSlot);
  }
  if (step.hook != nullptr) {
    const HookResult r = step.hook(procedure, stub, reply);
    if (r.error != 0) return ReturnMappingError(stub, r.error);
    if (r.handled) return r.record;
  }
  const QzStubFn target = qz::stubs::StubFor(procedure, step.target);
  const QzStubInfo *upper = target != nullptr ? qz::stubs::FindStub(target) : nullptr;
  if (upper == nullptr) return reply;
  for (size_t i = 0; i < step.count; ++i) {
    const Lifting &row = step.rows[i];
    if (row.procedure != procedure) continue;
    void *buffer = MappingBuffer(session, step.firstSlot + static_cast<QZULong32>(i), row.size);
    if (buffer == nullptr) return ReturnMappingError(stub, QZ_MSG_NO_MEMORY);
    const uint32_t rc = row.lift(reply, buffer);
    if (rc != 0) {
      std::memset(buffer, 0, row.size);
      return ReturnMappingError(stub, rc);
    }
    *stub = target;
    return buffer;
  }
  /* A reply is never read in a layout it does not have. */
  if (upper->reply != facts->info->reply && !Listed(step.kept, step.keptCount, procedure)) {
    return ReturnMappingError(stub, QZ_MSG_NEWER_SERVER_NEEDED);
  }
  *stub = target;
  return reply;
}

}  // namespace qz::mapping::old
