/*
 * The steps between versions 12 and 11. Version 12 changed the control
 * record of nearly every record, so nearly every procedure converts: the
 * step finds the record family of the stub's record in the converter
 * library's table (apisrv/families_11.h) and runs its converter into the
 * family's mapping buffer. Procedures new in version 12 have no version-11
 * stub and pass unchanged; the encryption envelope only changes stub.
 *
 * Buffers: what a request converter built (the version-11 control record,
 * texts cut to 31 bytes, rebuilt lists) is released by this step once the
 * reply has come back, else before the buffer's next use or when the
 * session ends. A converted reply is handed on whole: its control record is
 * released at once (as the transport does for replies of version 12 and
 * later), the raw reply's members that were rebuilt are released, and the
 * API call owns everything the version-12 reply holds.
 */
#include <cstdio>
#include <mutex>

#include "apisrv/apisrv.h"
#include "base/qz_messages.h"
#include "mapping/mapping_internal.h"
#include "session/session_core.h"

namespace {

using qz::apisrv::Family;
using qz::apisrv::Families11;
using qz::mapping::CurrentSession;
using qz::mapping::ExistingMappingBuffer;
using qz::mapping::LookUpStub;
using qz::mapping::MappingBuffer;

constexpr uint32_t kEncryptRpc = 98;

QZULong32 SlotOf(const Family *family) {
  size_t count = 0;
  const Family *first = Families11(&count);
  return qz::mapping::kFamily11First + static_cast<QZULong32>(family - first);
}

/* Releases what the request converter of `family` left in its buffer. */
void ReleaseRequestBuffer(SessionControlBlock *session, const Family *family) {
  void *buffer = ExistingMappingBuffer(session, SlotOf(family));
  if (buffer != nullptr) family->releaseDown(buffer);
}

/* At the end of a session: every request buffer of the step. Reply buffers
 * hold nothing of their own once handed on. */
void ReleaseAtSessionEnd(SessionControlBlock *session) {
  size_t count = 0;
  const Family *families = Families11(&count);
  for (size_t i = 0; i < count; ++i) {
    if (!families[i].reply && families[i].releaseDown != nullptr) ReleaseRequestBuffer(session, &families[i]);
  }
}

void RegisterSessionEnd() {
  static std::once_flag once;
  std::call_once(once, [] { qz::session::AddSessionEndCleanup(ReleaseAtSessionEnd); });
}

/* Each text cut or member left out on the way down is reported to the
 * caller as a warning of its own naming the record and the member. */
void ReportCuts(const Family &family, const qz::apisrv::CutWatch &watch) {
  char record[96];
  std::snprintf(record, sizeof record, "%s %s", family.name, family.reply ? "reply" : "request");
  qz::mapping::ReportCutWarnings(record, watch, 11);
}

}  // namespace

void *QZMapArgumentToVersion11(QzStubFn *stub, void *request) {
  SessionControlBlock *session = CurrentSession();
  if (session == nullptr) return nullptr;
  const qz::mapping::StubFacts *facts = LookUpStub(*stub);
  if (facts == nullptr || facts->info->version != 12) return request;
  const uint32_t procedure = facts->info->procedure;
  const QzStubFn target = qz::stubs::StubFor(procedure, 11);
  if (procedure == kEncryptRpc) {
    if (target != nullptr) *stub = target;
    return request;
  }
  const Family *family = qz::apisrv::FamilyBy12(facts->info->request, false);
  const QzStubInfo *old = target != nullptr ? qz::stubs::FindStub(target) : nullptr;
  /* Procedures new in version 12 go as they are; the server refuses them. */
  if (family == nullptr || old == nullptr) return request;
  if (old->request != family->record11) return ReturnMappingError(stub, QZ_MSG_NEWER_SERVER_NEEDED);
  /* Every request record starts with its control record. A password in it
   * would travel in the version-11 form; a session that refuses that form
   * ends the call here, before anything is built or sent. */
  if (session->refuseOldPasswordForm) {
    const auto *control = static_cast<const QzControlStruct12 *>(request);
    if (control->password != nullptr && control->password[0] != '\0') {
      return ReturnMappingError(stub, QZ_MSG_OLD_PASSWORD_FORM_REFUSED);
    }
  }
  RegisterSessionEnd();
  ReleaseRequestBuffer(session, family);
  void *buffer = MappingBuffer(session, SlotOf(family), family->size11);
  if (buffer == nullptr) return ReturnMappingError(stub, QZ_MSG_NO_MEMORY);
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

void *QZMapResponseFromVersion11(QzStubFn *stub, void *reply) {
  SessionControlBlock *session = CurrentSession();
  if (session == nullptr) return nullptr;
  const qz::mapping::StubFacts *facts = LookUpStub(*stub);
  if (facts == nullptr || facts->info->version != 11) return reply;
  /* The request has gone and its answer is here: what its conversion
   * built is of no more use. */
  if (const Family *sent = qz::apisrv::FamilyBy11(facts->info->request, false)) {
    ReleaseRequestBuffer(session, sent);
  }
  const Family *family = qz::apisrv::FamilyBy11(facts->info->reply, true);
  const QzStubFn target = qz::stubs::StubFor(facts->info->procedure, 12);
  const QzStubInfo *upper = target != nullptr ? qz::stubs::FindStub(target) : nullptr;
  /* Bare status lists and the envelope pass as they are. */
  if (family == nullptr || upper == nullptr) return reply;
  if (upper->reply != family->record12) return ReturnMappingError(stub, QZ_MSG_NEWER_SERVER_NEEDED);
  void *buffer = MappingBuffer(session, SlotOf(family), family->size12);
  if (buffer == nullptr) return ReturnMappingError(stub, QZ_MSG_NO_MEMORY);
  const uint32_t rc = family->up(reply, buffer);
  if (rc != kConvertOk) {
    family->releaseUp(buffer);
    return ReturnMappingError(stub, rc);
  }
  /* Each decoded member keeps one owner: the rebuilt ones leave the raw
   * reply, and the rebuilt control record goes as a decoded one would. */
  if (family->releaseReplaced11 != nullptr) family->releaseReplaced11(reply);
  family->releaseControls12(buffer);
  *stub = target;
  return buffer;
}
