/*
 * The steps between versions 11 and 10. Version 11 changed the control
 * record of nearly every record, so nearly every procedure converts: the
 * step finds the record family of the stub's record in the converter
 * library's table (apisrv/families_10.h) and runs its converter into the
 * family's mapping buffer. The user and group calls and the encryption
 * envelope use the same records at both versions and only change stub; the
 * entry list in blocks, new in version 11, goes as it is and the server
 * refuses it.
 *
 * Buffers: what a request converter built (the older control record, the
 * get-structure-text name buffer, the bulk-entry operations with their own
 * control records) is released by this step once the reply has come back,
 * else before the buffer's next use or when the session ends. The caller's
 * record is only read. A converted reply is handed on as the transport
 * hands on a version-11 reply: what its control records hold is released
 * at once, and the raw reply's rebuilt members (the bulk-entry results)
 * are released, so every decoded member has one owner.
 */
#include <cstdio>
#include <cstring>
#include <mutex>

#include "apisrv/apisrv.h"
#include "apisrv/families_10.h"
#include "base/qz_messages.h"
#include "mapping/mapping_internal.h"
#include "session/session_core.h"

namespace {

using qz::apisrv::Family10;
using qz::apisrv::Families10;
using qz::mapping::CurrentSession;
using qz::mapping::ExistingMappingBuffer;
using qz::mapping::LookUpStub;
using qz::mapping::MappingBuffer;

QZULong32 SlotOf(const Family10 *family) {
  size_t count = 0;
  const Family10 *first = Families10(&count);
  return qz::mapping::kFamily10First + static_cast<QZULong32>(family - first);
}

/* Releases what the request converter of `family` left in its buffer. */
void ReleaseRequestBuffer(SessionControlBlock *session, const Family10 *family) {
  void *buffer = ExistingMappingBuffer(session, SlotOf(family));
  if (buffer != nullptr) family->releaseDown(buffer);
}

/* At the end of a session: every request buffer of the step. Reply
 * buffers hold nothing of their own once handed on. */
void ReleaseAtSessionEnd(SessionControlBlock *session) {
  size_t count = 0;
  const Family10 *families = Families10(&count);
  for (size_t i = 0; i < count; ++i) {
    if (!families[i].reply) ReleaseRequestBuffer(session, &families[i]);
  }
}

void RegisterSessionEnd() {
  static std::once_flag once;
  std::call_once(once, [] { qz::session::AddSessionEndCleanup(ReleaseAtSessionEnd); });
}

/* What the caller loses on the way down (a locale or a name cut, the
 * impersonation left out) is reported as a warning of its own for each
 * member, naming the record and the member. */
void ReportCuts(const Family10 &family, const qz::apisrv::CutWatch &watch) {
  char record[96];
  std::snprintf(record, sizeof record, "%s request", family.name);
  qz::mapping::ReportCutWarnings(record, watch, 10);
}

/* The control records of a converted reply hold what the conversion
 * duplicated (the locale); the reply goes on without it, as a version-11
 * reply leaves the transport. A bulk-entry reply has one per result. */
void ReleaseReplyControls(const QzStubInfo &row, void *reply11) {
  qz::apisrv::ReleaseControlOf11(reply11);
  if (row.reply != qz::wire::Proc(xdr_QzBulkEntry11Out)) return;
  auto *out = static_cast<QzBulkEntry11Out *>(reply11);
  for (uint32_t i = 0; out->results_val != nullptr && i < out->results_len; ++i) {
    qz::apisrv::ReleaseControlOf11(&out->results_val[i].QzBulkEntryReturn11_u);
  }
}

}  // namespace

void *QZMapArgumentToVersion10(QzStubFn *stub, void *request) {
  SessionControlBlock *session = CurrentSession();
  if (session == nullptr) return nullptr;
  const qz::mapping::StubFacts *facts = LookUpStub(*stub);
  if (facts == nullptr || facts->info->version != 11) return request;
  const QzStubFn target = qz::stubs::StubFor(facts->info->procedure, 10);
  const QzStubInfo *old = target != nullptr ? qz::stubs::FindStub(target) : nullptr;
  /* Procedures new in version 11 go as they are; the server refuses them. */
  if (old == nullptr) return request;
  const Family10 *family = qz::apisrv::Family10By11(facts->info->request, false);
  if (family == nullptr) {
    /* The same records at both versions: only the stub changes. */
    if (old->request != facts->info->request) return ReturnMappingError(stub, QZ_MSG_NEWER_SERVER_NEEDED);
    *stub = target;
    return request;
  }
  if (old->request != family->recordOld) return ReturnMappingError(stub, QZ_MSG_NEWER_SERVER_NEEDED);
  RegisterSessionEnd();
  ReleaseRequestBuffer(session, family);
  void *buffer = MappingBuffer(session, SlotOf(family), family->sizeOld);
  if (buffer == nullptr) return ReturnMappingError(stub, kConvertNoMemoryList);
  qz::apisrv::CutWatch watch;
  const uint32_t rc = family->down(request, buffer);
  if (rc != kConvertOk) {
    family->releaseDown(buffer);
    return ReturnMappingError(stub, rc);
  }
  ReportCuts(*family, watch);
  *stub = target;
  return buffer;
}

void *QZMapResponseFromVersion10(QzStubFn *stub, void *reply) {
  SessionControlBlock *session = CurrentSession();
  if (session == nullptr) return nullptr;
  const qz::mapping::StubFacts *facts = LookUpStub(*stub);
  if (facts == nullptr || facts->info->version != 10) return reply;
  /* The request has gone and its answer is here: what its conversion
   * built is of no more use. */
  if (const Family10 *sent = qz::apisrv::Family10ByOld(facts->info->request, false)) {
    ReleaseRequestBuffer(session, sent);
  }
  const Family10 *family = qz::apisrv::Family10ByOld(facts->info->reply, true);
  const QzStubFn target = qz::stubs::StubFor(facts->info->procedure, 11);
  const QzStubInfo *upper = target != nullptr ? qz::stubs::FindStub(target) : nullptr;
  /* Bare status lists and the envelope pass as they are. */
  if (family == nullptr || upper == nullptr) return reply;
  if (upper->reply != family->record11) return ReturnMappingError(stub, QZ_MSG_NEWER_SERVER_NEEDED);
  void *buffer = MappingBuffer(session, SlotOf(family), family->size11);
  if (buffer == nullptr) return ReturnMappingError(stub, kConvertNoMemoryList);
  const uint32_t rc = family->up(reply, buffer);
  if (rc != kConvertOk) {
    family->releaseUp(buffer);
    return ReturnMappingError(stub, rc);
  }
  /* Each decoded member keeps one owner: the rebuilt ones leave the raw
   * reply (the bulk-entry results with their control records). */
  if (family->hand) family->releaseDown(reply);
  ReleaseReplyControls(*upper, buffer);
  *stub = target;
  return buffer;
}
