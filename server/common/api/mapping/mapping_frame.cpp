/*
 * The frame every mapping step shares: the session's mapping buffers, the
 * mapping error with its substitute stub, the data-type checks of the old
 * steps and the error-reply builder of the version-8 entry stubs.
 */
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "mapping/mapping_internal.h"
#include "qzapi_session.h"
#include "qzapi_types.h"
#include "session/current_session.h"
#include "wire/wire_records.h"

namespace qz::mapping {

namespace {

/* Every buffer starts with its capacity; the record follows, aligned for
 * any member. */
struct alignas(alignof(std::max_align_t)) BufferHead {
  size_t capacity;
};

}  // namespace

SessionControlBlock *CurrentSession() { return GetSessionControlBlockPtr(nullptr, nullptr); }

void *MappingBuffer(SessionControlBlock *session, QZULong32 slot, size_t size) {
  if (session == nullptr || slot >= kBufferSlotCount) return nullptr;
  if (session->apiMappingStructures13 == nullptr) {
    auto **table = static_cast<void **>(qz::Calloc(kBufferSlotCount, sizeof(void *)));
    if (table == nullptr) return nullptr;
    session->apiMappingStructures13 = table;
    session->numApiMappingStructures13 = kBufferSlotCount;
  }
  auto *head = static_cast<BufferHead *>(session->apiMappingStructures13[slot]);
  if (head == nullptr || head->capacity < size) {
    /* A buffer outgrown by a longer list is replaced, never extended in
     * place: its old contents are of no use to the new record. */
    auto *bigger = static_cast<BufferHead *>(qz::Malloc(sizeof(BufferHead) + size));
    if (bigger == nullptr) return nullptr;
    std::free(head);
    bigger->capacity = size;
    session->apiMappingStructures13[slot] = bigger;
    head = bigger;
  }
  std::memset(head + 1, 0, head->capacity);
  return head + 1;
}

void *ExistingMappingBuffer(SessionControlBlock *session, QZULong32 slot) {
  if (session == nullptr || slot >= kBufferSlotCount || session->apiMappingStructures13 == nullptr) return nullptr;
  auto *head = static_cast<BufferHead *>(session->apiMappingStructures13[slot]);
  return head != nullptr ? head + 1 : nullptr;
}

namespace {

/* The warning slot: the server's version, then the call's warnings. */
struct WarningList {
  QZULong32 serverVersion;
  size_t count;
  size_t capacity;
  MappingWarning items[1];
};

constexpr size_t WarningListSize(size_t capacity) {
  return offsetof(WarningList, items) + capacity * sizeof(MappingWarning);
}

WarningList *Warnings() {
  return static_cast<WarningList *>(ExistingMappingBuffer(CurrentSession(), kMappingWarning));
}

/* The warning slot with room for one more warning; null when memory runs
 * out. A larger slot takes the warnings of the smaller one over. */
WarningList *WarningRoom() {
  SessionControlBlock *session = CurrentSession();
  WarningList *list = Warnings();
  if (list != nullptr && list->capacity > list->count) return list;
  const size_t capacity = list != nullptr ? list->capacity * 2 : 4;
  void *kept = nullptr;
  size_t keptSize = 0;
  if (list != nullptr) {
    keptSize = WarningListSize(list->count);
    kept = qz::MemDup(list, keptSize);
    if (kept == nullptr) return nullptr;
  }
  auto *bigger = static_cast<WarningList *>(MappingBuffer(session, kMappingWarning, WarningListSize(capacity)));
  if (bigger != nullptr && kept != nullptr) std::memcpy(bigger, kept, keptSize);
  std::free(kept);
  if (bigger != nullptr) bigger->capacity = capacity;
  return bigger;
}

}  // namespace

void SetMappingWarning(QZULong32 messageNumber, const char *text, const char *member) {
  WarningList *list = Warnings();
  MappingWarning *item = nullptr;
  if (list != nullptr && member != nullptr && member[0] != '\0') {
    for (size_t i = 0; i < list->count && item == nullptr; ++i) {
      if (std::strcmp(list->items[i].member, member) == 0) item = &list->items[i];
    }
  }
  if (item == nullptr) {
    list = WarningRoom();
    if (list == nullptr) return;
    item = &list->items[list->count++];
  }
  item->messageNumber = messageNumber;
  std::snprintf(item->member, sizeof item->member, "%s", member != nullptr ? member : "");
  std::snprintf(item->text, sizeof item->text, "%s", text != nullptr ? text : "");
}

QZULong32 MappingServerVersion(QZULong32 step) {
  const WarningList *list = Warnings();
  return list != nullptr && list->serverVersion != 0 ? list->serverVersion : step;
}

void ReportCutWarnings(const char *record, const qz::apisrv::CutWatch &watch, QZULong32 step) {
  const unsigned server = static_cast<unsigned>(MappingServerVersion(step));
  for (int i = 0; i < watch.Members(); ++i) {
    const qz::apisrv::CutNotice &cut = watch.Member(i);
    char what[96];
    if (cut.kept == 0) {
      std::snprintf(what, sizeof what, "%s left out", cut.member[0] != '\0' ? cut.member : "member");
    } else {
      std::snprintf(what, sizeof what, "%s cut to %u bytes", cut.member[0] != '\0' ? cut.member : "text",
                    static_cast<unsigned>(cut.kept));
    }
    char text[256];
    std::snprintf(text, sizeof text, "%s: %s for a version-%u server", record, what, server);
    SetMappingWarning(QZ_MSG_VALUE_TOO_LONG, text, cut.member);
  }
}

void *PassStep(void *record) { return CurrentSession() == nullptr ? nullptr : record; }

}  // namespace qz::mapping

using qz::mapping::CurrentSession;

namespace qz::mapping {

void QZClearMappingWarning(QZULong32 serverVersion) {
  auto *list = static_cast<WarningList *>(ExistingMappingBuffer(CurrentSession(), kMappingWarning));
  if (list == nullptr && serverVersion != 0) list = WarningRoom();
  if (list == nullptr) return;
  list->count = 0;
  list->serverVersion = serverVersion;
}

void QZReportMappingWarning(QZStatusList *status) {
  auto *list = static_cast<WarningList *>(ExistingMappingBuffer(CurrentSession(), kMappingWarning));
  if (list == nullptr) return;
  /* A new entry goes ahead of those of its type: added last to first, the
   * warnings read in the order the steps left them. */
  for (size_t i = list->count; status != nullptr && i-- > 0;) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, static_cast<QZLong32>(list->items[i].messageNumber),
                      list->items[i].text);
  }
  list->count = 0;
}

}  // namespace qz::mapping

void *ReturnMappingError(QzStubFn *stub, QZULong32 messageNumber) {
  SessionControlBlock *session = CurrentSession();
  if (session == nullptr) return nullptr;
  *stub = dummystatusonly_5;
  session->mappingError = messageNumber;
  return &session->mappingError;
}

void *dummystatusonly_5(void *request, RpcClient * /*clnt*/) {
  SessionControlBlock *session = CurrentSession();
  if (session == nullptr) return nullptr;
  FreeQZStatusList(&session->dummyReply.status, 0);
  const QZULong32 number = request != nullptr ? *static_cast<const QZULong32 *>(request) : 0;
  if (number != 0) {
    QZAddErrorMessage(&session->dummyReply.status, QZ_MESSAGE_TYPE_ERROR,
                      static_cast<QZLong32>(number), nullptr);
  }
  return &session->dummyReply;
}

namespace {

QZBoolean AllValuesKnown(const QzFieldValueList *list, QZBoolean (*known)(QZULong32)) {
  if (list == nullptr) return 1;
  for (uint32_t i = 0; i < list->QzFieldValueList_len; ++i) {
    if (!known(list->QzFieldValueList_val[i].value.dataType)) return 0;
  }
  return 1;
}

}  // namespace

QZBoolean AreFieldValuesSupportedInPreV8(const QzFieldValueList *list) {
  return AllValuesKnown(list, IsDataTypeSupportedInPreV8);
}

QZBoolean AreFieldValuesSupportedInPreV9(const QzFieldValueList *list) {
  return AllValuesKnown(list, IsDataTypeSupportedInPreV9);
}

void *qzCntErrorProc(const QzCntErrorArg *arg) {
  SessionControlBlock *session = CurrentSession();
  if (session == nullptr || arg == nullptr) return nullptr;
  const QzStubFn known[] = {qzsetentry_8, qzcreateentry_8, qzmergeentry_8};
  bool listed = false;
  for (QzStubFn k : known) listed = listed || arg->stub == k;
  const QzStubInfo *info = listed ? qz::stubs::FindStub(arg->stub) : nullptr;
  if (info == nullptr) return nullptr;
  /* The reply, then its one status entry and the entry's empty texts, all
   * in the session's block: nothing to release before the next use. */
  struct Tail {
    QzStatusStruct6 entry;
    char empty[2];
  };
  const size_t replyRoom = (info->replySize + alignof(Tail) - 1) / alignof(Tail) * alignof(Tail);
  auto *block = static_cast<char *>(
      qz::mapping::MappingBuffer(session, qz::mapping::kCntErrorReply, replyRoom + sizeof(Tail)));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &arg->control, sizeof arg->control);
  QzStatusList6 *status = QZGetStatus(arg->stub, block);
  if (status == nullptr) return nullptr;
  auto *tail = reinterpret_cast<Tail *>(block + replyRoom);
  tail->entry.messageType = QZ_MESSAGE_TYPE_ERROR;
  tail->entry.messageNum = static_cast<int32_t>(arg->messageNumber);
  tail->entry.messageText = &tail->empty[0];
  tail->entry.appendedText = &tail->empty[1];
  status->QzStatusList6_len = 1;
  status->QzStatusList6_val = &tail->entry;
  return block;
}
