/*
 * The entry-block registry: handles are counted from 1, skipping 0 and any
 * number still in use, so a number is never reused while its list lives.
 */
#include "entry_blocks.h"

QZJNI_BEGIN

EntryBlockRegistry::~EntryBlockRegistry() {
  for (auto &entry : m_lists) {
    FreeQZEntryBlockList(entry.second.list, 1);
  }
}

uint32_t EntryBlockRegistry::Add(QZEntryBlockList *list, int32_t session) {
  std::lock_guard<std::mutex> hold(m_lock);
  while (m_next == 0 || m_lists.count(m_next) != 0) {
    ++m_next;
  }
  uint32_t handle = m_next++;
  m_lists[handle] = EntryBlockListMapStruct{list, session};
  return handle;
}

bool EntryBlockRegistry::Free(uint32_t handle, int32_t session) {
  std::lock_guard<std::mutex> hold(m_lock);
  auto it = m_lists.find(handle);
  if (it == m_lists.end() || session == 0 || it->second.session != session) {
    return false;
  }
  FreeQZEntryBlockList(it->second.list, 1);
  m_lists.erase(it);
  return true;
}

void EntryBlockRegistry::DropSession(int32_t session) {
  std::lock_guard<std::mutex> hold(m_lock);
  for (auto it = m_lists.begin(); it != m_lists.end();) {
    if (it->second.session == session) {
      FreeQZEntryBlockList(it->second.list, 1);
      it = m_lists.erase(it);
    } else {
      ++it;
    }
  }
}

size_t EntryBlockRegistry::Count() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_lists.size();
}

EntryBlockRegistry &gEntryBlockListMap() {
  static EntryBlockRegistry registry;
  return registry;
}

QZJNI_END
