/*
 * Current runtime context of the calling thread.
 *
 * Each thread has one slot (gSessTLSObject) holding its current session's
 * runtime context.
 * The slots of all live threads are kept in a process-wide list so that the
 * end of a session can clear every slot that still points at it; reading and
 * setting a thread's own slot takes no lock.
 */
#include "runtime/current_session.h"

#include <atomic>
#include <mutex>
#include <shared_mutex>

#include "runtime/runtime_context.h"
#include "runtime/status_list.h"

namespace {

struct ThreadSessionSlot;

/* The list of live slots and its lock. Both live for the whole process (the
 * lock is never destroyed, so threads that end during exit still find it).
 * Threads join and leave the list under the exclusive lock; ending sessions
 * walk it under the shared lock (each slot is an atomic), so sessions that
 * end in parallel do not wait for each other. */
std::shared_mutex &SlotListLock() {
  static std::shared_mutex *lock = new std::shared_mutex;
  return *lock;
}
ThreadSessionSlot *gSlotListHead = nullptr;

struct ThreadSessionSlot {
  std::atomic<RuntimeSessionContext *> session{nullptr};
  ThreadSessionSlot *prev = nullptr;
  ThreadSessionSlot *next = nullptr;

  ThreadSessionSlot() {
    std::lock_guard<std::shared_mutex> guard(SlotListLock());
    next = gSlotListHead;
    if (next != nullptr) next->prev = this;
    gSlotListHead = this;
  }
  ~ThreadSessionSlot() {
    std::lock_guard<std::shared_mutex> guard(SlotListLock());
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

RuntimeSessionContext *CurrentRuntimeContext() {
  return gSessTLSObject.session.load(std::memory_order_acquire);
}

RuntimeSessionContext *MakeRuntimeContextCurrent(const QZControlStruct *control,
                                                 QZStatusList *status) {
  if (control == nullptr) return CurrentRuntimeContext();
  auto *context = static_cast<RuntimeSessionContext *>(control->sessionId);
  if (context == nullptr && status != nullptr) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 161, nullptr);
    return nullptr;
  }
  gSessTLSObject.session.store(context, std::memory_order_release);
  return context;
}

void DetachRuntimeContextFromThreads(const RuntimeSessionContext *context) {
  if (context == nullptr) return;
  std::shared_lock<std::shared_mutex> guard(SlotListLock());
  for (ThreadSessionSlot *slot = gSlotListHead; slot != nullptr; slot = slot->next) {
    /* Read first: a slot that holds another session is left untouched, so
     * ending a session does not pull every thread's slot into this core. */
    if (slot->session.load(std::memory_order_acquire) != context) continue;
    RuntimeSessionContext *expected = const_cast<RuntimeSessionContext *>(context);
    slot->session.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
  }
}
