/*
 * The stand-in's image procedures over its definition store (version 14
 * only): list (154), get (155), set (156), create (157), delete (158) and
 * get multiple (166, one reply). An image is stored as its create request.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_IMAGES_H
#define QZ_TESTS_SERVER_STANDIN_IMAGES_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class StandIn;

constexpr int32_t kImageTimestamp = 1700000500;

struct ImagesSeen {
  std::mutex lock;
  std::vector<uint32_t> getMasks;
  std::vector<uint32_t> setMasks; /* set and create */
  std::vector<uint32_t> multipleMasks;
  std::string lastNewName;
  bool lastDeleteRefs = false;
  uint32_t listForms = 0;
  std::string listType = "(null)";
};

void ServeImageCalls(StandIn &server, ImagesSeen *seen = nullptr);

}  // namespace standin

#endif
