/*
 * Live sessions and their calls in progress (session_uses.h): one table of
 * the process under one lock, a use count per session, and the thread that
 * is ending it. Each thread also counts the uses it holds itself, so that
 * ending a session from inside a call on it waits only for the others.
 */
#include "session/session_uses.h"

#include <pthread.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qz::session {
namespace {

struct Uses {
  int count = 0;        /* uses held by every thread together */
  int ends = 0;         /* nested ends by the ending thread (0: not ending) */
  pthread_t ender{};
  bool started = false; /* the start went through */
};

struct Table {
  std::mutex lock;
  std::condition_variable released;
  std::unordered_map<const void *, Uses> live;
};

/* Never destroyed: sessions may end while the process exits. */
Table &TheTable() {
  static Table *table = new Table;
  return *table;
}

/* The uses the calling thread holds, per session (few at a time). */
thread_local std::vector<std::pair<const void *, int>> tHeld;

int &HeldByThisThread(const void *session) {
  for (auto &held : tHeld) {
    if (held.first == session) return held.second;
  }
  tHeld.emplace_back(session, 0);
  return tHeld.back().second;
}

void DropHeldEntry(const void *session) {
  for (size_t i = 0; i < tHeld.size(); ++i) {
    if (tHeld[i].first == session && tHeld[i].second == 0) {
      tHeld.erase(tHeld.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

bool OpenTo(const Uses &uses) { return uses.ends == 0 || pthread_equal(uses.ender, pthread_self()) != 0; }

}  // namespace

void RegisterSession(const SessionControlBlock *session) {
  if (session == nullptr) return;
  Table &t = TheTable();
  std::lock_guard<std::mutex> held(t.lock);
  try {
    t.live[session] = Uses{};
  } catch (const std::bad_alloc &) {
    /* Without room the session is simply not tracked: its calls find no
     * session (161) rather than a block no one watches. */
  }
}

void ForgetSession(const SessionControlBlock *session) {
  if (session == nullptr) return;
  Table &t = TheTable();
  {
    std::lock_guard<std::mutex> held(t.lock);
    t.live.erase(session);
  }
  t.released.notify_all();
}

bool MarkSessionStarted(const SessionControlBlock *session) {
  Table &t = TheTable();
  std::lock_guard<std::mutex> held(t.lock);
  auto it = t.live.find(session);
  if (it == t.live.end()) return false;
  it->second.started = true;
  return true;
}

bool IsLiveSession(const void *session) {
  if (session == nullptr) return false;
  Table &t = TheTable();
  std::lock_guard<std::mutex> held(t.lock);
  auto it = t.live.find(session);
  return it != t.live.end() && it->second.started;
}

bool SessionOpenToCaller(const void *session) {
  Table &t = TheTable();
  std::lock_guard<std::mutex> held(t.lock);
  auto it = t.live.find(session);
  return it != t.live.end() && OpenTo(it->second);
}

bool BeginSessionUse(const void *session) {
  Table &t = TheTable();
  std::lock_guard<std::mutex> held(t.lock);
  auto it = t.live.find(session);
  if (it == t.live.end() || !OpenTo(it->second)) return false;
  ++it->second.count;
  ++HeldByThisThread(session);
  return true;
}

void HoldSessionUse(const void *session) {
  Table &t = TheTable();
  std::lock_guard<std::mutex> held(t.lock);
  auto it = t.live.find(session);
  if (it == t.live.end()) return;
  ++it->second.count;
  ++HeldByThisThread(session);
}

void EndSessionUse(const void *session) {
  Table &t = TheTable();
  {
    std::lock_guard<std::mutex> held(t.lock);
    int &mine = HeldByThisThread(session);
    if (mine > 0) {
      --mine;
      auto it = t.live.find(session);
      if (it != t.live.end() && it->second.count > 0) --it->second.count;
    }
    DropHeldEntry(session);
  }
  t.released.notify_all();
}

bool BeginSessionEnd(const SessionControlBlock *session) {
  Table &t = TheTable();
  std::unique_lock<std::mutex> held(t.lock);
  auto it = t.live.find(session);
  if (it == t.live.end()) return false;
  if (it->second.ends > 0) {
    if (pthread_equal(it->second.ender, pthread_self()) == 0) return false;
    ++it->second.ends;
    return true;
  }
  it->second.ends = 1;
  it->second.ender = pthread_self();
  const int mine = HeldByThisThread(session);
  DropHeldEntry(session);
  /* The table's node stays put while the session is live (only erase moves
   * anything, and no one else erases a session that is being ended). */
  Uses &uses = it->second;
  t.released.wait(held, [&] { return uses.count <= mine; });
  return true;
}

void AbandonSessionEnd(const SessionControlBlock *session) {
  Table &t = TheTable();
  {
    std::lock_guard<std::mutex> held(t.lock);
    auto it = t.live.find(session);
    if (it == t.live.end() || it->second.ends == 0 || pthread_equal(it->second.ender, pthread_self()) == 0) return;
    --it->second.ends;
  }
  t.released.notify_all();
}

}  // namespace qz::session
