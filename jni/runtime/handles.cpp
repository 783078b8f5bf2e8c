/*
 * The handle registries of the bridge.
 */
#include "handles.h"

#include <cstdio>

// Gives native pointers small positive integers that Java can hold in their place. Register and
// Find search by pointer, so registering an object again returns the handle it has, while Lookup
// goes from handle to pointer. The map is touched only under m_lock, and Remove drops the entry
// without freeing the object.
QZJNI_BEGIN

int32_t HandleRegistry::Register(void *object) {
  if (object == nullptr) {
    return 0;
  }
  std::lock_guard<std::mutex> hold(m_lock);
  for (const auto &entry : m_objects) {
    if (entry.second == object) {
      return entry.first;
    }
  }
  // Numbering wraps from INT32_MAX to 1, keeping 0 for "no handle", and skips numbers still held.
  // With 1 and 2 given out and 1 removed, the next handle is 3.
  while (m_objects.count(m_next) != 0) {
    m_next = m_next == INT32_MAX ? 1 : m_next + 1;
  }
  int32_t handle = m_next;
  m_next = m_next == INT32_MAX ? 1 : m_next + 1;
  m_objects[handle] = object;
  return handle;
}

int32_t HandleRegistry::Find(void *object) {
  std::lock_guard<std::mutex> hold(m_lock);
  for (const auto &entry : m_objects) {
    if (entry.second == object) {
      return entry.first;
    }
  }
  return 0;
}

void *HandleRegistry::Lookup(int32_t handle) {
  std::lock_guard<std::mutex> hold(m_lock);
  auto it = m_objects.find(handle);
  return it == m_objects.end() ? nullptr : it->second;
}

bool HandleRegistry::Remove(void *object) {
  std::lock_guard<std::mutex> hold(m_lock);
  for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
    if (it->second == object) {
      m_objects.erase(it);
      return true;
    }
  }
  return false;
}

/* Never destroyed: natives may run while the process exits. */
HandleRegistry &FileHandles() {
  static HandleRegistry *registry = new HandleRegistry;
  return *registry;
}

bool IsBridgeFileDescriptor(int descriptor) {
  // fileno returns -1 on failure, so a negative argument is turned away before it could match.
  return descriptor >= 0 &&
         FileHandles().Any([descriptor](void *file) { return fileno(static_cast<FILE *>(file)) == descriptor; });
}

HandleRegistry &SessionHandles() {
  static HandleRegistry *registry = new HandleRegistry;
  return *registry;
}

QZJNI_END
