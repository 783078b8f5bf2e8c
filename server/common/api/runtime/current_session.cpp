/*
 * Current session of the calling thread.
 *
 * Each thread has one slot (gSessTLSObject) holding its current session.
 * The slots of all live threads are kept in a process-wide list so that the
 * end of a session can clear every slot that still points at it; reading and
 * setting a thread's own slot takes no lock.
 */
#include "runtime/current_session.h"

#include <atomic>
#include <mutex>

#include "runtime/status_list.h"
#include "session/session_records.h"

namespace {

struct ThreadSessionSlot;

/* The list of live slots and its lock. Both live for the whole process (the
 * lock is never destroyed, so threads that end during exit still find it). */
std::mutex &SlotListLock() {
  static std::mutex *lock = new std::mutex;
  return *lock;
}
ThreadSessionSlot *gSlotListHead = nullptr;

struct ThreadSessionSlot {
  std::atomic<SessionControlBlock *> session{nullptr};
  ThreadSessionSlot *prev = nullptr;
  ThreadSessionSlot *next = nullptr;

  ThreadSessionSlot() {
    std::lock_guard<std::mutex> guard(SlotListLock());
    next = gSlotListHead;
    if (next != nullptr) next->prev = this;
    gSlotListHead = this;
  }
  ~ThreadSessionSlot() {
    std::lock_guard<std::mutex> guard(SlotListLock());
    if (prev != nullptr) {
      prev->next = next;
    } else {
      gSlotListHead = next;
    }
    if (next != nullptr) next->prev = prev;
  }
  ThreadSessionSlot(const ThreadSessionSlot &) = delete;
  ThreadSessionSlot &operator=(const ThreadSessionSlot &) = delete;
};

thread_local ThreadSessionSlot gSessTLSObject;

}  // namespace

SessionControlBlock *GetSessionControlBlockPtr(const QZControlStruct *control,
                                               QZStatusList *status) {
  if (control == nullptr) return gSessTLSObject.session.load(std::memory_order_acquire);
  auto *session = static_cast<SessionControlBlock *>(control->sessionId);
  if (session == nullptr && status != nullptr) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 161, nullptr);
    return nullptr;
  }
  gSessTLSObject.session.store(session, std::memory_order_release);
  return session;
}

void DetachSessionFromThreads(const SessionControlBlock *session) {
  if (session == nullptr) return;
  std::lock_guard<std::mutex> guard(SlotListLock());
  for (ThreadSessionSlot *slot = gSlotListHead; slot != nullptr; slot = slot->next) {
    SessionControlBlock *expected = const_cast<SessionControlBlock *>(session);
    slot->session.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
  }
}
