/*
 * Live sessions and their calls in progress (session_uses.h): a table of
 * slots made in chunks that are never freed, so a slot may be read at any
 * time without a lock. A slot holds the block of its session, its
 * generation, the uses taken of it (an atomic count) and the end's state.
 * Only the making and freeing of a session take the table's lock, and
 * calls never do: a call counts itself in, then checks that the session is
 * still the one its handle names and that no end has begun (an end marks
 * itself, then waits for the count), so an end waits only for the calls
 * that were in before it. Each thread also keeps the uses it holds itself,
 * so that a call looks its slot up once and ending a session from inside a
 * call on it waits only for the others.
 *
 * A handle is the slot's number plus one in its low bits and the slot's
 * generation above them, mixed with a salt of the process (no control
 * record of another process or of another copy of the library names one
 * of ours by chance). A freed slot waits in a queue behind at least
 * kKeepFree others before it is taken again, so a slot's generation moves
 * once in that many sessions at most; a slot whose generations are used up
 * is never taken again.
 */
#include "session/session_uses.h"

#include "runtime/current_context.h"
#include "session/session_records.h"

#include <pthread.h>
#include <sys/random.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <new>
#include <vector>

namespace qz::session {
namespace {

/* Slot numbers take the low bits of a handle, generations the others: on
 * a 32-bit process 65,535 slots of 65,536 generations each, on a 64-bit one
 * about a million slots of 2^44 generations. */
constexpr unsigned kSlotBits = sizeof(void *) > 4 ? 20 : 16;
constexpr uintptr_t kSlotMask = (uintptr_t{1} << kSlotBits) - 1;
constexpr uintptr_t kGenerations = uintptr_t{1} << (8 * sizeof(void *) - kSlotBits);
constexpr uint32_t kMaxSlots = static_cast<uint32_t>(kSlotMask);
constexpr uint32_t kSlotsPerChunk = 256;
constexpr uint32_t kMaxChunks = (kMaxSlots + kSlotsPerChunk - 1) / kSlotsPerChunk;
constexpr uint32_t kKeepFree = 1024;
constexpr uint32_t kNone = UINT32_MAX;

struct Slot {
  std::atomic<uintptr_t> generation{0};
  std::atomic<SessionControlBlock *> block{nullptr};
  std::atomic<int> count{0}; /* uses held by every thread together */
  std::atomic<int> ends{0};  /* nested ends by the ending thread (0: not ending) */
  std::atomic<pthread_t> ender{};
  std::atomic<bool> started{false}; /* the start went through */
  /* The ending thread waits here for the uses taken before it. */
  std::mutex waitLock;
  std::condition_variable released;
  uint32_t nextFree = kNone; /* under the table's lock */
};

struct Table {
  std::mutex lock; /* the making and freeing of sessions */
  std::atomic<uint32_t> made{0};
  std::atomic<uintptr_t> salt{0};
  uint32_t freeHead = kNone;
  uint32_t freeTail = kNone;
  uint32_t freeCount = 0;
  std::atomic<Slot *> chunks[kMaxChunks] = {};
};

/* Never destroyed: sessions may end while the process exits. */
Table &TheTable() {
  static Table *table = new Table;
  return *table;
}

Slot &SlotAt(Table &t, uint32_t index) {
  return t.chunks[index / kSlotsPerChunk].load(std::memory_order_acquire)[index % kSlotsPerChunk];
}

/* The slot a handle names and the generation it carries; null when the
 * handle names no slot ever made. Reads the table only. */
Slot *SlotOf(const void *handle, uintptr_t *generation) {
  Table &t = TheTable();
  const uintptr_t raw = reinterpret_cast<uintptr_t>(handle) ^ t.salt.load(std::memory_order_acquire);
  const uintptr_t low = raw & kSlotMask;
  if (low == 0 || low - 1 >= t.made.load(std::memory_order_acquire)) return nullptr;
  *generation = raw >> kSlotBits;
  return &SlotAt(t, static_cast<uint32_t>(low - 1));
}

void *HandleOf(const Table &t, uint32_t index, uintptr_t generation) {
  const uintptr_t raw = (generation << kSlotBits) | (index + 1);
  return reinterpret_cast<void *>(raw ^ t.salt.load(std::memory_order_relaxed));
}

/* Random bits above the slot's, so a handle is never null. */
uintptr_t MakeSalt() {
  uintptr_t salt = 0;
  if (getrandom(&salt, sizeof salt, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof salt)) {
    salt = static_cast<uintptr_t>(std::time(nullptr)) * 2654435761u;
  }
  return salt & ~kSlotMask;
}

bool OpenTo(const Slot &slot) {
  return slot.ends.load() == 0 || pthread_equal(slot.ender.load(), pthread_self()) != 0;
}

thread_local unsigned long tReadsWithoutUse = 0;

/* The uses the calling thread holds, per session (few at a time). */
struct Held {
  const void *handle;
  Slot *slot;
  int count;
};
thread_local std::vector<Held> tHeld;
/* The thread's last use taken, while the thread still holds one of it: a
 * call's lookups find it without a search. */
thread_local const void *tLastHeld = nullptr;
thread_local Slot *tLastSlot = nullptr;

Held *HeldByThisThread(const void *handle) {
  for (Held &held : tHeld) {
    if (held.handle == handle) return &held;
  }
  return nullptr;
}

void DropHeld(const void *handle) {
  if (tLastHeld == handle) {
    tLastHeld = nullptr;
    tLastSlot = nullptr;
  }
  for (size_t i = 0; i < tHeld.size(); ++i) {
    if (tHeld[i].handle == handle) {
      tHeld.erase(tHeld.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

/* Enters a use already counted in the slot among the thread's own. False
 * without memory (the caller then gives the count back). */
bool NoteHeld(const void *handle, Slot *slot) {
  Held *held = HeldByThisThread(handle);
  if (held == nullptr) {
    try {
      tHeld.push_back(Held{handle, slot, 0});
    } catch (const std::bad_alloc &) {
      return false;
    }
    held = &tHeld.back();
  }
  ++held->count;
  tLastHeld = handle;
  tLastSlot = slot;
  return true;
}

/* Gives a count back; an end waiting for it hears of it. */
void Release(Slot *slot) {
  slot->count.fetch_sub(1);
  if (slot->ends.load() != 0) {
    std::lock_guard<std::mutex> waiting(slot->waitLock);
    slot->released.notify_all();
  }
}

/* A call that finds its session being ended by another thread answers
 * that there is none; first it lets the end go ahead for a while (until
 * the end is over, at most kEndHeadStart) instead of coming straight back
 * for the processor, which the calls the end waits for need. Only a thread
 * that holds no use of any session waits: the end waits for no one it
 * could hold up. */
constexpr auto kEndHeadStart = std::chrono::milliseconds(20);

void AwaitEnd(Slot *slot, uintptr_t generation) {
  if (!tHeld.empty()) return;
  std::unique_lock<std::mutex> waiting(slot->waitLock);
  slot->released.wait_for(waiting, kEndHeadStart, [&] {
    return slot->generation.load() != generation || slot->ends.load() == 0;
  });
}

RuntimeSessionContext *OpenHook(const void *handle) { return SessionOpenToCaller(handle); }
RuntimeSessionContext *BeginHook(const void *handle) { return BeginSessionUse(handle); }
void EndHook(const void *handle) { EndSessionUse(handle); }
const qz::runtime::ContextUseHooks kHooks = {OpenHook, BeginHook, EndHook};

/* A slot for a new session, the table's lock held: a freed one once enough
 * others wait behind it, else a new one (a freed one when all are made). */
Slot *TakeSlot(Table &t, uint32_t *index) {
  const uint32_t made = t.made.load(std::memory_order_relaxed);
  if (t.freeCount > kKeepFree || (made == kMaxSlots && t.freeCount > 0)) {
    *index = t.freeHead;
    Slot &slot = SlotAt(t, *index);
    t.freeHead = slot.nextFree;
    if (t.freeHead == kNone) t.freeTail = kNone;
    --t.freeCount;
    slot.nextFree = kNone;
    return &slot;
  }
  if (made == kMaxSlots) return nullptr;
  std::atomic<Slot *> &chunk = t.chunks[made / kSlotsPerChunk];
  if (chunk.load(std::memory_order_relaxed) == nullptr) {
    Slot *slots = new (std::nothrow) Slot[kSlotsPerChunk];
    if (slots == nullptr) return nullptr;
    chunk.store(slots, std::memory_order_release);
  }
  *index = made;
  t.made.store(made + 1, std::memory_order_release);
  return &SlotAt(t, made);
}

}  // namespace

void *RegisterSession(SessionControlBlock *session) {
  if (session == nullptr) return nullptr;
  /* Every context of the process is a session once the first is made: the
   * runtime's routines count their uses here too. */
  static const bool hooked = (qz::runtime::SetContextUseHooks(&kHooks), true);
  (void)hooked;
  Table &t = TheTable();
  std::lock_guard<std::mutex> held(t.lock);
  if (t.made.load(std::memory_order_relaxed) == 0) t.salt.store(MakeSalt(), std::memory_order_release);
  uint32_t index = 0;
  Slot *slot = TakeSlot(t, &index);
  if (slot == nullptr) return nullptr;
  slot->started.store(false);
  slot->ends.store(0);
  slot->block.store(session, std::memory_order_release);
  session->sessionHandle = HandleOf(t, index, slot->generation.load());
  return session->sessionHandle;
}

void ForgetSession(SessionControlBlock *session) {
  if (session == nullptr || session->sessionHandle == nullptr) return;
  const void *handle = session->sessionHandle;
  session->sessionHandle = nullptr;
  uintptr_t generation = 0;
  Slot *slot = SlotOf(handle, &generation);
  if (slot == nullptr || slot->generation.load() != generation) return;
  /* Only the calling thread may still count uses of it (it ends the session
   * from inside a call on it): those go with the session. */
  const Held *mine = HeldByThisThread(handle);
  const int own = mine != nullptr ? mine->count : 0;
  DropHeld(handle);
  Table &t = TheTable();
  std::lock_guard<std::mutex> held(t.lock);
  /* A call that counted itself in meanwhile sees the end's mark (left set)
   * or the new generation, and gives its count back. */
  if (slot->ends.load() == 0) slot->ends.store(1);
  slot->started.store(false);
  slot->block.store(nullptr);
  slot->generation.store(generation + 1);
  if (own != 0) slot->count.fetch_sub(own);
  {
    /* The calls that wait for the end to be over hear of it. */
    std::lock_guard<std::mutex> waiting(slot->waitLock);
    slot->released.notify_all();
  }
  if (generation + 1 >= kGenerations) return; /* used up: never taken again */
  const auto index = static_cast<uint32_t>(((reinterpret_cast<uintptr_t>(handle) ^ t.salt.load()) & kSlotMask) - 1);
  if (t.freeTail == kNone) {
    t.freeHead = index;
  } else {
    SlotAt(t, t.freeTail).nextFree = index;
  }
  t.freeTail = index;
  ++t.freeCount;
}

void *SessionHandleOf(const SessionControlBlock *session) {
  return session != nullptr ? session->sessionHandle : nullptr;
}

bool MarkSessionStarted(const SessionControlBlock *session) {
  uintptr_t generation = 0;
  Slot *slot = session != nullptr ? SlotOf(session->sessionHandle, &generation) : nullptr;
  if (slot == nullptr || slot->generation.load() != generation) return false;
  slot->started.store(true);
  return true;
}

bool IsLiveSession(const void *handle) {
  uintptr_t generation = 0;
  const Slot *slot = handle != nullptr ? SlotOf(handle, &generation) : nullptr;
  return slot != nullptr && slot->generation.load() == generation && slot->started.load();
}

SessionControlBlock *SessionOpenToCaller(const void *handle) {
  if (handle == nullptr) return nullptr;
  if (handle == tLastHeld) return tLastSlot->block.load(std::memory_order_acquire);
  if (const Held *mine = HeldByThisThread(handle)) return mine->slot->block.load(std::memory_order_acquire);
  uintptr_t generation = 0;
  const Slot *slot = SlotOf(handle, &generation);
  if (slot == nullptr || slot->generation.load() != generation || !OpenTo(*slot)) return nullptr;
  if (slot->ends.load() == 0) ++tReadsWithoutUse;
  return slot->block.load(std::memory_order_acquire);
}

SessionControlBlock *BeginSessionUse(const void *handle) {
  if (handle == nullptr) return nullptr;
  if (Held *mine = HeldByThisThread(handle)) {
    Slot *slot = mine->slot;
    slot->count.fetch_add(1);
    ++mine->count;
    tLastHeld = handle;
    tLastSlot = slot;
    return slot->block.load(std::memory_order_acquire);
  }
  uintptr_t generation = 0;
  Slot *slot = SlotOf(handle, &generation);
  if (slot == nullptr || slot->generation.load() != generation) return nullptr;
  if (!OpenTo(*slot)) {
    AwaitEnd(slot, generation);
    return nullptr;
  }
  slot->count.fetch_add(1);
  /* Counted in: the end's mark first, then the generation, as the end
   * marks, waits for the count and only then moves the generation on. */
  if (!OpenTo(*slot) || slot->generation.load() != generation || !NoteHeld(handle, slot)) {
    Release(slot);
    return nullptr;
  }
  return slot->block.load(std::memory_order_acquire);
}

void HoldSessionUse(const SessionControlBlock *session) {
  if (session == nullptr || session->sessionHandle == nullptr) return;
  const void *handle = session->sessionHandle;
  if (Held *mine = HeldByThisThread(handle)) {
    mine->slot->count.fetch_add(1);
    ++mine->count;
    return;
  }
  uintptr_t generation = 0;
  Slot *slot = SlotOf(handle, &generation);
  if (slot == nullptr || slot->generation.load() != generation) return;
  slot->count.fetch_add(1);
  if (!NoteHeld(handle, slot)) Release(slot);
}

void EndSessionUse(const void *handle) {
  Held *mine = handle != nullptr ? HeldByThisThread(handle) : nullptr;
  if (mine == nullptr) return;
  Slot *slot = mine->slot;
  if (--mine->count == 0) DropHeld(handle);
  Release(slot);
}

void EndSessionUse(const SessionControlBlock *session) {
  if (session != nullptr) EndSessionUse(static_cast<const void *>(session->sessionHandle));
}

bool BeginSessionEnd(const void *handle) {
  uintptr_t generation = 0;
  Slot *slot = handle != nullptr ? SlotOf(handle, &generation) : nullptr;
  if (slot == nullptr) return false;
  std::unique_lock<std::mutex> waiting(slot->waitLock);
  if (slot->generation.load() != generation) return false;
  if (slot->ends.load() > 0) {
    if (pthread_equal(slot->ender.load(), pthread_self()) == 0) return false;
    slot->ends.fetch_add(1);
    return true;
  }
  slot->ender.store(pthread_self());
  slot->ends.store(1);
  /* The slot stays this session's while it is being ended: only its end
   * frees it, and no one else ends a session that is being ended. */
  const Held *mine = HeldByThisThread(handle);
  const int own = mine != nullptr ? mine->count : 0;
  while (slot->count.load() > own) slot->released.wait_for(waiting, std::chrono::milliseconds(1));
  return true;
}

void AbandonSessionEnd(const void *handle) {
  uintptr_t generation = 0;
  Slot *slot = handle != nullptr ? SlotOf(handle, &generation) : nullptr;
  if (slot == nullptr) return;
  std::lock_guard<std::mutex> waiting(slot->waitLock);
  if (slot->generation.load() != generation || slot->ends.load() == 0 ||
      pthread_equal(slot->ender.load(), pthread_self()) == 0) {
    return;
  }
  if (slot->ends.fetch_sub(1) == 1) slot->released.notify_all();
}

SessionCallScope::SessionCallScope(const QZControlStruct *control) : use_(control) {
  locked_ = use_.Session();
  if (locked_ != nullptr) qz::TurnLockAcquire(&locked_->callLock);
}

SessionCallScope::~SessionCallScope() {
  if (locked_ != nullptr) qz::TurnLockRelease(&locked_->callLock);
}

SessionControlBlock *SessionBlockForTest(const void *handle) {
  uintptr_t generation = 0;
  const Slot *slot = handle != nullptr ? SlotOf(handle, &generation) : nullptr;
  if (slot == nullptr || slot->generation.load() != generation) return nullptr;
  return slot->block.load(std::memory_order_acquire);
}

void *AgeSessionSlotForTest(SessionControlBlock *session) {
  uintptr_t generation = 0;
  Slot *slot = session != nullptr ? SlotOf(session->sessionHandle, &generation) : nullptr;
  if (slot == nullptr || slot->generation.load() != generation) return nullptr;
  Table &t = TheTable();
  std::lock_guard<std::mutex> held(t.lock);
  const auto index = static_cast<uint32_t>(((reinterpret_cast<uintptr_t>(session->sessionHandle) ^ t.salt.load()) & kSlotMask) - 1);
  slot->generation.store(kGenerations - 1);
  session->sessionHandle = HandleOf(t, index, kGenerations - 1);
  return session->sessionHandle;
}

unsigned long SessionReadsWithoutUseForTest() { return tReadsWithoutUse; }

}  // namespace qz::session
