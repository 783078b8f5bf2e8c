/*
 * Current runtime context of the calling thread.
 *
 * Each thread has one slot (gSessTLSObject) holding a ticket of its current
 * session: a small shared record that points at the session's runtime
 * context while the session lives. Ending a session empties its ticket, in
 * the same time however many threads hold it; a ticket goes when the session
 * and the last thread holding it have let it go. Reading and setting a
 * thread's own slot takes no lock.
 */
#include "runtime/current_context.h"

#include <atomic>
#include <new>

#include "base/qz_messages.h"
#include "runtime/runtime_context.h"
#include "runtime/status_list.h"

struct RuntimeContextTicket {
  std::atomic<RuntimeSessionContext *> context{nullptr};
  std::atomic<uint32_t> holders{1}; /* the session, and each slot holding it */
};

namespace {

void Release(RuntimeContextTicket *ticket) {
  if (ticket != nullptr && ticket->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete ticket;
}

/* The ticket of a live context, made on first use (two threads making the
 * same session current at once agree on one). Null when memory runs out. */
RuntimeContextTicket *TicketOf(RuntimeSessionContext *context) {
  RuntimeContextTicket **field = &context->threadTicket;
  RuntimeContextTicket *ticket = __atomic_load_n(field, __ATOMIC_ACQUIRE);
  if (ticket != nullptr) return ticket;
  auto *made = new (std::nothrow) RuntimeContextTicket;
  if (made == nullptr) return nullptr;
  made->context.store(context, std::memory_order_relaxed);
  if (__atomic_compare_exchange_n(field, &ticket, made, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
    return made;
  }
  delete made;
  return ticket;
}

/* The thread's ticket is a plain thread-local word, read without the
 * initialisation check a thread-local object with a destructor costs on
 * every access; the object below lets the ticket go when the thread ends
 * and is touched only when the thread takes another ticket. */
thread_local RuntimeContextTicket *gSessTLSObject = nullptr;

struct ThreadSessionSlot {
  ThreadSessionSlot() = default;
  ~ThreadSessionSlot() {
    Release(gSessTLSObject);
    gSessTLSObject = nullptr;
  }
  ThreadSessionSlot(const ThreadSessionSlot &) = delete;
  ThreadSessionSlot &operator=(const ThreadSessionSlot &) = delete;
};

thread_local ThreadSessionSlot tSlotRelease;

/* Holds `next` (null: nothing) instead of the ticket held so far. */
void Hold(RuntimeContextTicket *next) {
  if (next == gSessTLSObject) return;
  static_cast<void>(&tSlotRelease);
  if (next != nullptr) next->holders.fetch_add(1, std::memory_order_relaxed);
  Release(gSessTLSObject);
  gSessTLSObject = next;
}

std::atomic<const qz::runtime::ContextUseHooks *> gUseHooks{nullptr};

}  // namespace

namespace qz::runtime {

RuntimeSessionContext *CurrentRuntimeContext() {
  const RuntimeContextTicket *ticket = gSessTLSObject;
  return ticket != nullptr ? ticket->context.load(std::memory_order_acquire) : nullptr;
}

void SetContextUseHooks(const ContextUseHooks *hooks) { gUseHooks.store(hooks, std::memory_order_release); }

ContextUse::ContextUse(const QZControlStruct *control) {
  if (control == nullptr || control->sessionId == nullptr) return;
  sessionId_ = control->sessionId;
  const ContextUseHooks *hooks = gUseHooks.load(std::memory_order_acquire);
  if (hooks == nullptr) {
    context_ = static_cast<RuntimeSessionContext *>(control->sessionId);
    return;
  }
  context_ = hooks->begin(sessionId_);
  counted_ = context_ != nullptr;
}

ContextUse::~ContextUse() {
  if (counted_) gUseHooks.load(std::memory_order_acquire)->end(sessionId_);
}

RuntimeSessionContext *MakeRuntimeContextCurrent(const QZControlStruct *control,
                                                 QZStatusList *status) {
  if (control == nullptr) return CurrentRuntimeContext();
  /* A session that has ended (a copy of the control record kept by another
   * thread) or that another thread is ending counts as none: its block is
   * never read. */
  const ContextUseHooks *hooks = gUseHooks.load(std::memory_order_acquire);
  RuntimeSessionContext *context = nullptr;
  if (control->sessionId != nullptr) {
    context = hooks != nullptr ? hooks->open(control->sessionId)
                               : static_cast<RuntimeSessionContext *>(control->sessionId);
  }
  if (context == nullptr && status != nullptr) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_SESSION, nullptr);
    return nullptr;
  }
  /* Without a ticket (no memory) the thread simply has no current context;
   * the caller still gets the control record's. */
  Hold(context != nullptr ? TicketOf(context) : nullptr);
  return context;
}

void DetachRuntimeContextFromThreads(const RuntimeSessionContext *context) {
  if (context == nullptr) return;
  auto *owned = const_cast<RuntimeSessionContext *>(context);
  RuntimeContextTicket *ticket =
      __atomic_exchange_n(&owned->threadTicket, static_cast<RuntimeContextTicket *>(nullptr), __ATOMIC_ACQ_REL);
  if (ticket == nullptr) return;
  ticket->context.store(nullptr, std::memory_order_release);
  Release(ticket);
}

}  // namespace qz::runtime
