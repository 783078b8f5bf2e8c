/*
 * Restartable threads: the thread list (one entry per restartable thread),
 * the termination list (threads being ended on purpose, which the manager
 * does not start again) and the dead-thread list, on which a restartable
 * thread that is cancelled or leaves through a thread exit puts its id.
 * Each list has its own mutex record; the dead-thread list also a
 * manual-reset semaphore that the manager waits on. A thread that returns
 * normally has finished its work: its entry leaves the thread list.
 */
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rx_thread.h"
#include "rx_thread_internal.h"

QZJNI_BEGIN

namespace {

struct DeadId {
  RxThreadId id;
  DeadId *next;
};

struct Lists {
  RxMutex threadLock;
  RxThreadEntry *threads;
  int nextThreadNo;
  RxMutex termLock;
  RxThreadEntry *term;
  bool deadFlag;
  RxSemaphore deadSem;
  RxMutex deadLock;
  DeadId *dead;
};

Lists gLists;
pthread_once_t gListsOnce = PTHREAD_ONCE_INIT;
int gListsResult = 0;
std::atomic<bool> gRestartThread{true};
std::atomic<RxTraceWriter> gTraceLogWrite{nullptr};

void MakeLists() {
  gListsResult = InitRxMutex(&gLists.threadLock);
  if (gListsResult == 0) gListsResult = InitRxMutex(&gLists.termLock);
  if (gListsResult == 0) gListsResult = InitRxMutex(&gLists.deadLock);
  if (gListsResult == 0) gListsResult = InitRxSemaphore(&gLists.deadSem, kRxManualReset);
}

int EnsureLists() {
  pthread_once(&gListsOnce, MakeLists);
  return gListsResult;
}

void Trace(const char *what, const RxThreadEntry &e) {
  RxTraceWriter write = gTraceLogWrite.load();
  if (write == nullptr) return;
  char text[320];
  std::snprintf(text, sizeof text, "Thread %d (%s) %s", e.number, e.name != nullptr ? e.name : "", what);
  write(text);
}

void FreeEntry(RxThreadEntry *e) {
  std::free(e->name);
  std::free(e);
}

char *CopyName(const char *name) {
  if (name == nullptr) return nullptr;
  size_t n = std::strlen(name) + 1;
  char *copy = static_cast<char *>(std::malloc(n));
  if (copy != nullptr) std::memcpy(copy, name, n);
  return copy;
}

/* The link that points at the entry of `id` in `head`, or null. */
RxThreadEntry **FindEntry(RxThreadEntry **head, RxThreadId id) {
  for (RxThreadEntry **link = head; *link != nullptr; link = &(*link)->next) {
    if (pthread_equal((*link)->id, id)) return link;
  }
  return nullptr;
}

/* Cleanup of a restartable thread that is cancelled or exits. */
void OnRestartableEnd(void *) {
  auto *d = static_cast<DeadId *>(std::malloc(sizeof(DeadId)));
  if (d == nullptr) return;
  d->id = pthread_self();
  LockRxMutex(&gLists.deadLock);
  d->next = gLists.dead;
  gLists.dead = d;
  gLists.deadFlag = true;
  SetRxSemaphore(&gLists.deadSem);
  UnlockRxMutex(&gLists.deadLock);
}

/* A restartable thread's body: the caller's function, and its entry out of
 * the thread list when it returns normally. */
QZ_RX_CANCELLABLE void *RunRestartable(void *raw) {
  auto *start = static_cast<RxThreadStart *>(raw);
  RxThreadStart s = *start;
  std::free(start);
  void *result = s.function(s.argument);
  LockRxMutex(&gLists.threadLock);
  if (RxThreadEntry **link = FindEntry(&gLists.threads, pthread_self())) {
    RxThreadEntry *e = *link;
    *link = e->next;
    FreeEntry(e);
  }
  UnlockRxMutex(&gLists.threadLock);
  return result;
}

/* Starts the thread of `e` (under the thread-list lock); its id in e->id. */
int StartEntry(RxThreadEntry *e) {
  auto *start = static_cast<RxThreadStart *>(std::malloc(sizeof(RxThreadStart)));
  if (start == nullptr) return kRxNoMemory;
  *start = e->start;
  int rc = rxinternal::StartRegistered(&e->id, RunRestartable, start, 0, OnRestartableEnd);
  if (rc != 0) std::free(start);
  return rc;
}

}  // namespace

int InitThreadList() {
  if (rxinternal::Disabled()) return 0;
  int rc = EnsureLists();
  if (rc != 0) return rc;
  LockRxMutex(&gLists.termLock);
  while (gLists.term != nullptr) {
    RxThreadEntry *e = gLists.term;
    gLists.term = e->next;
    FreeEntry(e);
  }
  UnlockRxMutex(&gLists.termLock);
  return 0;
}

void SetThreadLogging(RxTraceWriter writer) { gTraceLogWrite.store(writer); }

int StartRestartableThread(RxThreadFunction function, void *argument, const char *name, int number) {
  if (rxinternal::Disabled()) return 0;
  if (function == nullptr) return kRxThreadStartFailed;
  int rc = EnsureLists();
  if (rc != 0) return rc;
  auto *e = static_cast<RxThreadEntry *>(std::calloc(1, sizeof(RxThreadEntry)));
  if (e == nullptr) return kRxNoMemory;
  e->start = {function, argument};
  e->name = CopyName(name);
  if (name != nullptr && e->name == nullptr) {
    std::free(e);
    return kRxNoMemory;
  }
  LockRxMutex(&gLists.threadLock);
  e->number = number != 0 ? number : ++gLists.nextThreadNo;
  rc = StartEntry(e);
  if (rc == 0) {
    e->next = gLists.threads;
    gLists.threads = e;
    Trace("started", *e);
  }
  UnlockRxMutex(&gLists.threadLock);
  if (rc != 0) FreeEntry(e);
  return rc;
}

int ThreadManagerRound(int seconds) {
  if (rxinternal::Disabled()) return 0;
  int rc = EnsureLists();
  if (rc == 0) rc = WaitForRxSemaphore(&gLists.deadSem, seconds);
  if (rc != 0) return rc;
  LockRxMutex(&gLists.deadLock);
  DeadId *dead = gLists.dead;
  gLists.dead = nullptr;
  gLists.deadFlag = false;
  ResetRxSemaphore(&gLists.deadSem);
  UnlockRxMutex(&gLists.deadLock);
  while (dead != nullptr) {
    DeadId *d = dead;
    dead = d->next;
    bool ending = CheckIfThreadTerminating(d->id);
    LockRxMutex(&gLists.threadLock);
    if (RxThreadEntry **link = FindEntry(&gLists.threads, d->id)) {
      RxThreadEntry *e = *link;
      if (!ending && gRestartThread.load() && StartEntry(e) == 0) {
        Trace("restarted", *e);
      } else {
        Trace(ending ? "ended" : "not restarted", *e);
        *link = e->next;
        FreeEntry(e);
      }
    }
    UnlockRxMutex(&gLists.threadLock);
    std::free(d);
  }
  return 0;
}

void ThreadManager() {
  for (;;) {
    if (ThreadManagerRound(-1) != 0) RxSleep(1);
  }
}

int AddToTermThreadList(const RxThreadEntry *entry) {
  if (rxinternal::Disabled()) return 0;
  if (entry == nullptr) return kRxInvalid;
  int rc = EnsureLists();
  if (rc != 0) return rc;
  auto *e = static_cast<RxThreadEntry *>(std::calloc(1, sizeof(RxThreadEntry)));
  if (e == nullptr) return kRxNoMemory;
  e->id = entry->id;
  e->start = entry->start;
  e->number = entry->number;
  e->name = CopyName(entry->name);
  LockRxMutex(&gLists.termLock);
  e->next = gLists.term;
  gLists.term = e;
  UnlockRxMutex(&gLists.termLock);
  return 0;
}

bool CheckIfThreadTerminating(RxThreadId id) {
  if (rxinternal::Disabled() || EnsureLists() != 0) return false;
  LockRxMutex(&gLists.termLock);
  RxThreadEntry **link = FindEntry(&gLists.term, id);
  RxThreadEntry *e = link != nullptr ? *link : nullptr;
  if (e != nullptr) *link = e->next;
  UnlockRxMutex(&gLists.termLock);
  if (e != nullptr) FreeEntry(e);
  return e != nullptr;
}

int RestartableThreadNumber(RxThreadId id) {
  if (rxinternal::Disabled() || EnsureLists() != 0) return -1;
  LockRxMutex(&gLists.threadLock);
  RxThreadEntry **link = FindEntry(&gLists.threads, id);
  int number = link != nullptr ? (*link)->number : -1;
  UnlockRxMutex(&gLists.threadLock);
  return number;
}

QZJNI_END
