/*
 * The registry of entry-block lists: a list a block search left in the
 * bridge lives here under a handle until Java frees it. A handle is a
 * counter, never an address, and belongs to the session that made it
 * (named by its session handle, which is never reused for another
 * session): a handle never handed out, already freed or of another
 * session finds nothing.
 */
#ifndef QZ_JNI_WRAPPERS_ENTRY_BLOCKS_H
#define QZ_JNI_WRAPPERS_ENTRY_BLOCKS_H

#include <cstdint>
#include <map>
#include <mutex>

#include "jni_env.h"
#include "qzapi.h"

QZJNI_BEGIN

struct EntryBlockListMapStruct {
  QZEntryBlockList *list; /* owned: released with FreeQZEntryBlockList(list, 1) */
  int32_t session;        /* the handle of the session that made it */
};

class EntryBlockRegistry {
 public:
  ~EntryBlockRegistry();
  /* Takes `list` under a new handle (never 0). */
  uint32_t Add(QZEntryBlockList *list, int32_t session);
  /* Runs `use(list)` under the registry's lock with the list of `handle`
   * when `session` made it, else with null. */
  template <class F>
  auto With(uint32_t handle, int32_t session, F &&use) {
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_lists.find(handle);
    const QZEntryBlockList *list = it != m_lists.end() && session != 0 && it->second.session == session ? it->second.list : nullptr;
    return use(list);
  }
  /* Releases the list of `handle` when `session` made it; false when
   * there is none. */
  bool Free(uint32_t handle, int32_t session);
  /* Releases every list of a session that ended (no handle can reach
   * them any more). */
  void DropSession(int32_t session);
  size_t Count();

 private:
  std::mutex m_lock;
  std::map<uint32_t, EntryBlockListMapStruct> m_lists;
  uint32_t m_next = 1;
};

/* The registry of the library (lives until it is unloaded). */
EntryBlockRegistry &gEntryBlockListMap();

QZJNI_END

#endif
