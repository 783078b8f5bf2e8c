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

#include <pthread.h>

#include <atomic>

#include "base/qz_lock.h"
#include "base/qz_messages.h"
#include "runtime/runtime_context.h"
#include "runtime/status_list.h"

namespace {

struct ThreadSessionSlot;

/* The list of live slots and its lock. Both live for the whole process (the
 * lock is statically initialised and never destroyed, so threads that end
 * during exit still find it). Threads join and leave the list as writers;
 * ending sessions walk it as readers (each slot is an atomic), so sessions
 * that end in parallel do not wait for each other. */
pthread_rwlock_t gSlotListLock = PTHREAD_RWLOCK_INITIALIZER;
ThreadSessionSlot *gSlotListHead = nullptr;

struct ThreadSessionSlot {
  std::atomic<RuntimeSessionContext *> session{nullptr};
  ThreadSessionSlot *prev = nullptr;
  ThreadSessionSlot *next = nullptr;

  ThreadSessionSlot() {
    qz::WriteLockGuard guard(&gSlotListLock);
    next = gSlotListHead;
    if (next != nullptr) next->prev = this;
    gSlotListHead = this;
  }
  ~ThreadSessionSlot() {
    qz::WriteLockGuard guard(&gSlotListLock);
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

namespace qz::runtime {

RuntimeSessionContext *CurrentRuntimeContext() {
  return gSessTLSObject.session.load(std::memory_order_acquire);
}

RuntimeSessionContext *MakeRuntimeContextCurrent(const QZControlStruct *control,
                                                 QZStatusList *status) {
  if (control == nullptr) return CurrentRuntimeContext();
  auto *context = static_cast<RuntimeSessionContext *>(control->sessionId);
  if (context == nullptr && status != nullptr) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_SESSION, nullptr);
    return nullptr;
  }
  gSessTLSObject.session.store(context, std::memory_order_release);
  return context;
}

void DetachRuntimeContextFromThreads(const RuntimeSessionContext *context) {
  if (context == nullptr) return;
  qz::ReadLockGuard guard(&gSlotListLock);
  for (ThreadSessionSlot *slot = gSlotListHead; slot != nullptr; slot = slot->next) {
    /* Read first: a slot that holds another session is left untouched, so
     * ending a session does not pull every thread's slot into this core. */
    if (slot->session.load(std::memory_order_acquire) != context) continue;
    RuntimeSessionContext *expected = const_cast<RuntimeSessionContext *>(context);
    slot->session.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
  }
}

}  // namespace qz::runtime
