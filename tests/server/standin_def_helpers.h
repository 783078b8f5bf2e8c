/*
 * Helpers the stand-in's definition families (menus, views, containers)
 * share: the timestamp their stored objects report, malloc'ed reply texts
 * and lists, the lists of a get-multiple answer sized by its mask, and the
 * record of the mask words each procedure received (the stand-in's
 * MaskRecord), for tests that check what a call asked for.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_DEF_HELPERS_H
#define QZ_TESTS_SERVER_STANDIN_DEF_HELPERS_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "standin.h"
#include "wire/wire_scalar.h"

namespace standin {

/* The timestamp every stored menu, view and container reports. */
constexpr QzTimestamp kDefTimestamp = 1700000000;

/* Mask words received by `procedure` in order (empty when none), and
 * forgetting them (each Serve*Calls starts the stand-in's record afresh). */
void RecordMask(StandIn &server, uint32_t procedure, uint32_t mask);
std::vector<uint32_t> SeenMasks(StandIn &server, uint32_t procedure);
void ForgetMasks(StandIn &server);

/* `n` zeroed elements (at least one), malloc'ed. */
template <class T>
T *Array(uint32_t n) {
  return static_cast<T *>(std::calloc(n != 0 ? n : 1, sizeof(T)));
}

/* The lists of a get-multiple answer: lists(bit, &len, &val) gives the list
 * `count` zeroed elements when `bit` is in `mask`, and leaves it empty
 * otherwise. */
class MaskedLists {
 public:
  MaskedLists(uint32_t count, uint32_t mask) : count_(count), mask_(mask) {}
  template <class T>
  void operator()(uint32_t bit, uint32_t *len, T **val) const {
    if (!(mask_ & bit)) return;
    *len = count_;
    *val = Array<T>(count_);
  }

 private:
  uint32_t count_;
  uint32_t mask_;
};

char *NewText(const char *text);
void SetFixed(char *to, size_t size, const char *from);
/* `keys` as a counted-text list, malloc'ed. */
QzTextStringList TextList(const std::vector<std::string> &keys);

}  // namespace standin

#endif
