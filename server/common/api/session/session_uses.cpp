/*
 * Live sessions and their calls in progress (session_uses.h): one table of
 * the process from a session's address to its record, under a
 * readers-writer lock that only a session's making, start, end and freeing
 * take for writing; the uses of a session are an atomic count in its
 * record. Each thread also keeps the uses it holds itself, with the records
 * they count in, so that a call looks the table up once (later lookups of
 * the same call find the session among the thread's own uses), and so that
 * ending a session from inside a call on it waits only for the others.
 */
#include "session/session_uses.h"

#include "runtime/current_context.h"
#include "session/session_records.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace qz::session {
namespace {

struct Uses {
  std::atomic<int> count{0}; /* uses held by every thread together */
  std::atomic<int> ends{0};  /* nested ends by the ending thread (0: not ending) */
  pthread_t ender{};         /* written and read under the table's lock */
  bool started = false;      /* the start went through; under the table's lock */
  /* The ending thread waits here for the other threads' uses. */
  std::mutex waitLock;
  std::condition_variable released;
};

struct Table {
  std::shared_mutex lock;
  std::unordered_map<const void *, std::unique_ptr<Uses>> live;
};

/* Never destroyed: sessions may end while the process exits. */
Table &TheTable() {
  static Table *table = new Table;
  return *table;
}

thread_local unsigned long tReadsWithoutUse = 0;

/* The uses the calling thread holds, per session (few at a time). */
struct Held {
  const void *session;
  Uses *uses;
  int count;
};
thread_local std::vector<Held> tHeld;
/* The session of the thread's last use taken, while the thread still holds
 * one of it: a call's lookups find it without a search. */
thread_local const void *tLastHeld = nullptr;

Held *HeldByThisThread(const void *session) {
  for (Held &held : tHeld) {
    if (held.session == session) return &held;
  }
  return nullptr;
}

int HeldCount(const void *session) {
  const Held *held = HeldByThisThread(session);
  return held != nullptr ? held->count : 0;
}

void DropHeld(const void *session) {
  if (tLastHeld == session) tLastHeld = nullptr;
  for (size_t i = 0; i < tHeld.size(); ++i) {
    if (tHeld[i].session == session) {
      tHeld.erase(tHeld.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

/* One more use of a record the caller may count in (the table's lock held,
 * or a use already held by this thread). False without memory. */
bool TakeUse(const void *session, Uses *uses) {
  Held *held = HeldByThisThread(session);
  if (held == nullptr) {
    try {
      tHeld.push_back(Held{session, uses, 0});
    } catch (const std::bad_alloc &) {
      return false;
    }
    held = &tHeld.back();
  }
  uses->count.fetch_add(1);
  ++held->count;
  tLastHeld = session;
  return true;
}

/* The table's lock held. */
bool OpenTo(const Uses &uses) {
  return uses.ends.load() == 0 || pthread_equal(uses.ender, pthread_self()) != 0;
}

Uses *Find(Table &t, const void *session) {
  auto it = t.live.find(session);
  return it != t.live.end() ? it->second.get() : nullptr;
}

bool OpenHook(const void *session) { return SessionOpenToCaller(session); }
bool BeginHook(const void *session) { return BeginSessionUse(session); }
void EndHook(const void *session) { EndSessionUse(session); }
const qz::runtime::ContextUseHooks kHooks = {OpenHook, BeginHook, EndHook};

}  // namespace

void RegisterSession(const SessionControlBlock *session) {
  if (session == nullptr) return;
  /* Every context of the process is a session once the first is made: the
   * runtime's routines count their uses here too. */
  static const bool hooked = (qz::runtime::SetContextUseHooks(&kHooks), true);
  (void)hooked;
  Table &t = TheTable();
  std::unique_lock<std::shared_mutex> held(t.lock);
  try {
    t.live[session] = std::make_unique<Uses>();
  } catch (const std::bad_alloc &) {
    /* Without room the session is simply not tracked: its calls find no
     * session (161) rather than a block no one watches. */
  }
}

void ForgetSession(const SessionControlBlock *session) {
  if (session == nullptr) return;
  Table &t = TheTable();
  /* Only the calling thread may still count uses of it (it ends the session
   * from inside a call on it): those go with the record. */
  DropHeld(session);
  std::unique_lock<std::shared_mutex> held(t.lock);
  t.live.erase(session);
}

bool MarkSessionStarted(const SessionControlBlock *session) {
  Table &t = TheTable();
  std::unique_lock<std::shared_mutex> held(t.lock);
  Uses *uses = Find(t, session);
  if (uses == nullptr) return false;
  uses->started = true;
  return true;
}

bool IsLiveSession(const void *session) {
  if (session == nullptr) return false;
  Table &t = TheTable();
  std::shared_lock<std::shared_mutex> held(t.lock);
  const Uses *uses = Find(t, session);
  return uses != nullptr && uses->started;
}

bool SessionOpenToCaller(const void *session) {
  if (session == tLastHeld && session != nullptr) return true;
  if (HeldByThisThread(session) != nullptr) return true;
  Table &t = TheTable();
  std::shared_lock<std::shared_mutex> held(t.lock);
  const Uses *uses = Find(t, session);
  if (uses == nullptr || !OpenTo(*uses)) return false;
  if (uses->ends.load() == 0) ++tReadsWithoutUse;
  return true;
}

bool BeginSessionUse(const void *session) {
  if (Held *mine = HeldByThisThread(session)) return TakeUse(session, mine->uses);
  Table &t = TheTable();
  std::shared_lock<std::shared_mutex> held(t.lock);
  Uses *uses = Find(t, session);
  if (uses == nullptr || !OpenTo(*uses)) return false;
  return TakeUse(session, uses);
}

void HoldSessionUse(const void *session) {
  if (Held *mine = HeldByThisThread(session)) {
    TakeUse(session, mine->uses);
    return;
  }
  Table &t = TheTable();
  std::shared_lock<std::shared_mutex> held(t.lock);
  if (Uses *uses = Find(t, session)) TakeUse(session, uses);
}

void EndSessionUse(const void *session) {
  Held *mine = HeldByThisThread(session);
  if (mine == nullptr) return;
  Uses *uses = mine->uses;
  if (--mine->count == 0) DropHeld(session);
  if (uses->ends.load() == 0) {
    /* Nothing is read after the count: an end that begins meanwhile may
     * free the record as soon as it sees it (it looks at the count at
     * least every millisecond). */
    uses->count.fetch_sub(1);
    return;
  }
  std::lock_guard<std::mutex> waiting(uses->waitLock);
  uses->count.fetch_sub(1);
  uses->released.notify_all();
}

bool BeginSessionEnd(const void *session) {
  Table &t = TheTable();
  Uses *uses = nullptr;
  {
    std::unique_lock<std::shared_mutex> held(t.lock);
    uses = Find(t, session);
    if (uses == nullptr) return false;
    if (uses->ends.load() > 0) {
      if (pthread_equal(uses->ender, pthread_self()) == 0) return false;
      uses->ends.fetch_add(1);
      return true;
    }
    uses->ender = pthread_self();
    uses->ends.store(1);
  }
  /* The record stays while the session is live: only its end frees it, and
   * no one else ends a session that is being ended. */
  const int mine = HeldCount(session);
  std::unique_lock<std::mutex> waiting(uses->waitLock);
  while (uses->count.load() > mine) uses->released.wait_for(waiting, std::chrono::milliseconds(1));
  return true;
}

void AbandonSessionEnd(const void *session) {
  Table &t = TheTable();
  std::unique_lock<std::shared_mutex> held(t.lock);
  Uses *uses = Find(t, session);
  if (uses == nullptr || uses->ends.load() == 0 || pthread_equal(uses->ender, pthread_self()) == 0) return;
  uses->ends.fetch_sub(1);
}

SessionCallScope::SessionCallScope(const QZControlStruct *control) : use_(control) {
  if (use_.Session() == nullptr) return;
  locked_ = static_cast<SessionControlBlock *>(const_cast<void *>(use_.Session()));
  qz::TurnLockAcquire(&locked_->callLock);
}

SessionCallScope::~SessionCallScope() {
  if (locked_ != nullptr) qz::TurnLockRelease(&locked_->callLock);
}

unsigned long SessionReadsWithoutUseForTest() { return tReadsWithoutUse; }

}  // namespace qz::session
