/*
 * Small client-side services: the per-stub result buffers of a session, the
 * comparison of the server's product version, the check of an escalation
 * schedule, the text of a real number, and the test for an API call that is
 * not linked into this library.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/client_api_calls.h"
#include "runtime/client_services.h"
#include "runtime/current_session.h"
#include "runtime/status_list.h"
#include "session/session_records.h"
#include "structs/qz_alloc.h"

namespace {

constexpr QZLong32 kMsgCallFailed = 91;

/* Escalation schedule kinds and their messages. */
constexpr QZULong32 kEscalationInterval = 1;
constexpr QZULong32 kEscalationDays = 2;
constexpr int kMsgBadEscalationType = 246;
constexpr int kMsgBadInterval = 247;
constexpr int kMsgNoDays = 248;
constexpr int kMsgNoHours = 249;
constexpr int kMsgBadMinute = 250;

}  // namespace

bool ApiCallMissing(const void *address, const char *name, QZStatusList *status) {
  if (address != nullptr) return false;
  if (status != nullptr) {
    std::string text = std::string(name) + " is not available in this library";
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kMsgCallFailed, text.c_str());
  }
  return true;
}

void *AssignRPCBufferStruct(QZULong32 size, QZULong32 slot, QZULong32 slotCount) {
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  if (session == nullptr) return nullptr;
  if (session->replyBuffers == nullptr) {
    /* Room for every stub and some spare, so that stubs added later fit. */
    QZULong32 slots = slotCount + QZ_RESULT_BUFFER_SPARE_SLOTS;
    if (slots < slotCount) return nullptr; /* wrapped */
    void **table = static_cast<void **>(qz::Calloc(slots, sizeof(void *)));
    if (table == nullptr) return nullptr;
    session->replyBuffers = table;
    session->numReplyBuffers = slots;
  }
  if (slot >= session->numReplyBuffers) return nullptr;
  void *&buffer = session->replyBuffers[slot];
  if (buffer == nullptr) {
    /* A slot serves one stub with one reply size, so the first size holds. */
    buffer = qz::Malloc(size == 0 ? 1 : size);
  }
  return buffer;
}

int CompareServerProductVersion(const ServerIdStruct *serverId, QZULong32 major, QZULong32 minor,
                                QZULong32 maintenance, QZULong32 patch) {
  if (serverId == nullptr) return 0;
  const QZULong32 server[4] = {serverId->versionMajor, serverId->versionMinor,
                               serverId->versionMaintenance, serverId->versionPatch};
  const QZULong32 given[4] = {major, minor, maintenance, patch};
  for (int i = 0; i < 4; ++i) {
    if (server[i] > given[i]) return -1;
    if (server[i] < given[i]) return 1;
  }
  return 0;
}

int ValidateEscalationTm(const QZEscalationTmStruct *escalationTm) {
  if (escalationTm == nullptr) return 0;
  switch (escalationTm->escalationTmType) {
    case kEscalationInterval:
      return escalationTm->u.interval > 0 ? 0 : kMsgBadInterval;
    case kEscalationDays: {
      const QZDayStruct &day = escalationTm->u.date;
      if (day.monthday == 0 && day.weekday == 0) return kMsgNoDays;
      if (day.hourmask == 0) return kMsgNoHours;
      if (day.minute >= 60) return kMsgBadMinute;
      return 0;
    }
    default:
      return kMsgBadEscalationType;
  }
}

char *QZConvertRealtoString(int precision, char *buffer, double value) {
  if (buffer == nullptr) return nullptr;
  if (precision >= 0 && precision <= 16) {
    std::sprintf(buffer, "%.*lf", precision, value);
  } else {
    std::sprintf(buffer, "%.10lg", value);
  }
  return buffer;
}
