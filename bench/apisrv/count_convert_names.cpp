/*
 * Fixed-iteration runs of the name-list benchmark's cases, for instruction
 * counts under callgrind (the timed benchmark picks its own iteration
 * count). Usage: count_convert_names <up|down> <kit|former|hand> <names>
 * <iterations>. Counting twice with different iteration counts and
 * dividing the difference gives the cost of one conversion without the
 * set-up.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "name_list_copies.h"

using namespace namebench;

int main(int argc, char **argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: count_convert_names <up|down> <kit|former|hand> <names> <iterations>\n");
    return 2;
  }
  const bool up = std::strcmp(argv[1], "up") == 0;
  const char *who = argv[2];
  const auto count = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
  const long iterations = std::strtol(argv[4], nullptr, 10);
  const int side = std::strcmp(who, "kit") == 0 ? 0 : std::strcmp(who, "former") == 0 ? 1 : 2;
  uint32_t (*const ups[])(const QzNameList *, QzAccessNameList *) = {V11ToV12QzNameList, FormerUp, HandUp};
  uint32_t (*const downs[])(const QzAccessNameList *, QzNameList *) = {V12ToV11QzAccessNameList, FormerDown,
                                                                      HandDown};
  QzNameList small = OldNames(count);
  QzAccessNameList large = NewNames(count);
  for (long i = 0; i < iterations; ++i) {
    if (up) {
      QzAccessNameList out{};
      if (ups[side](&small, &out) != 0) return 1;
      std::free(out.QzAccessNameList_val);
    } else {
      QzNameList out{};
      if (downs[side](&large, &out) != 0) return 1;
      std::free(out.QzNameList_val);
    }
  }
  std::free(small.QzNameList_val);
  std::free(large.QzAccessNameList_val);
  return 0;
}
