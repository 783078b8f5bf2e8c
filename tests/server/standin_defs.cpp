/*
 * The stand-in's definition-object store: XDR encodings by family and key.
 */
#include "standin_defs.h"


namespace standin {

bool DefStore::PutRaw(const std::string &family, const std::string &key, XdrProc proc,
                      void *record) {
  uint32_t n = slxdr_sizeof(nullptr, proc, record);
  if (n == 0) return false;
  std::vector<char> bytes(n);
  XdrStream x;
  slxdrmem_create(nullptr, &x, bytes.data(), n, XDR_ENCODE);
  if (!proc(&x, record)) return false;
  std::lock_guard<std::mutex> hold(lock_);
  objects_[family][key] = std::move(bytes);
  return true;
}

bool DefStore::GetRaw(const std::string &family, const std::string &key, XdrProc proc,
                      void *record) {
  std::vector<char> bytes;
  {
    std::lock_guard<std::mutex> hold(lock_);
    auto f = objects_.find(family);
    if (f == objects_.end()) return false;
    auto o = f->second.find(key);
    if (o == f->second.end()) return false;
    bytes = o->second;
  }
  XdrStream x;
  slxdrmem_create(nullptr, &x, bytes.data(), static_cast<uint32_t>(bytes.size()), XDR_DECODE);
  if (proc(&x, record)) return true;
  slxdr_free(nullptr, proc, record);
  return false;
}

bool DefStore::Has(const std::string &family, const std::string &key) {
  std::lock_guard<std::mutex> hold(lock_);
  auto f = objects_.find(family);
  return f != objects_.end() && f->second.count(key) != 0;
}

bool DefStore::Remove(const std::string &family, const std::string &key) {
  std::lock_guard<std::mutex> hold(lock_);
  auto f = objects_.find(family);
  return f != objects_.end() && f->second.erase(key) != 0;
}

std::vector<std::string> DefStore::Keys(const std::string &family, const std::string &prefix) {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<std::string> keys;
  auto f = objects_.find(family);
  if (f == objects_.end()) return keys;
  for (const auto &o : f->second)
    if (o.first.compare(0, prefix.size(), prefix) == 0) keys.push_back(o.first);
  return keys;
}

}  // namespace standin
