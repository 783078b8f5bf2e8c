/*
 * Small client-side services: the per-stub result buffers of a session, the
 * check of an escalation schedule and the text of a real number.
 */
#include <cstdio>
#include <cstdlib>

#include "base/qz_alloc.h"
#include "runtime/client_services.h"
#include "runtime/current_context.h"
#include "runtime/runtime_context.h"
#include "base/qz_messages.h"

using qz::runtime::CurrentRuntimeContext;

namespace {

/* Escalation schedule kinds and their messages. */
constexpr QZULong32 kEscalationInterval = 1;
constexpr QZULong32 kEscalationDays = 2;
constexpr int kMsgBadEscalationType = QZ_MSG_BAD_ARCHIVE_TYPE;
constexpr int kMsgBadInterval = QZ_MSG_BAD_TIME_VALUE;
constexpr int kMsgNoDays = QZ_MSG_BAD_ARCHIVE_FORM;
constexpr int kMsgNoHours = QZ_MSG_BAD_ARCHIVE_QUALIFICATION;
constexpr int kMsgBadMinute = QZ_MSG_BAD_ARCHIVE_AGE;

}  // namespace

void *AssignRPCBufferStruct(QZULong32 size, QZULong32 slot, QZULong32 slotCount) {
  RuntimeSessionContext *session = CurrentRuntimeContext();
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
