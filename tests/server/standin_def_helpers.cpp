/*
 * Helpers of the stand-in's definition families (standin_def_helpers.h).
 */
#include "standin_def_helpers.h"

#include <cstring>
#include <mutex>

namespace standin {

char *NewText(const char *text) { return strdup(text != nullptr ? text : ""); }

void SetFixed(char *to, size_t size, const char *from) {
  std::memset(to, 0, size);
  if (from != nullptr) std::strncpy(to, from, size - 1);
}

QzTextStringList TextList(const std::vector<std::string> &keys) {
  QzTextStringList list = {};
  list.QzTextStringList_len = static_cast<uint32_t>(keys.size());
  list.QzTextStringList_val = Array<QzTextString>(list.QzTextStringList_len);
  for (size_t i = 0; i < keys.size(); ++i) {
    list.QzTextStringList_val[i].QzTextString_len = static_cast<uint32_t>(keys[i].size()) + 1;
    list.QzTextStringList_val[i].QzTextString_val = NewText(keys[i].c_str());
  }
  return list;
}

void RecordMask(StandIn &server, uint32_t procedure, uint32_t mask) {
  MaskRecord &record = server.Masks();
  std::lock_guard<std::mutex> hold(record.lock);
  record.seen[procedure].push_back(mask);
}

std::vector<uint32_t> SeenMasks(StandIn &server, uint32_t procedure) {
  MaskRecord &record = server.Masks();
  std::lock_guard<std::mutex> hold(record.lock);
  auto it = record.seen.find(procedure);
  return it != record.seen.end() ? it->second : std::vector<uint32_t>();
}

void ForgetMasks(StandIn &server) {
  MaskRecord &record = server.Masks();
  std::lock_guard<std::mutex> hold(record.lock);
  record.seen.clear();
}

}  // namespace standin
