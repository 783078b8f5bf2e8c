/*
 * The walk of the nested readers (qualifications, assignments, menus). A
 * nested structure is typed as a pre-order walk of its tree; the readers
 * do not recurse along it, so that a script nests as deep as it likes and
 * every answer line is read by the prompt it belongs to. A reader asks its
 * own node's prompts and schedules its children as further steps: the steps
 * a step schedules run after it, in the order scheduled, before any step
 * scheduled earlier.
 *
 * The kit's own walks over some kinds of nesting (queries inside queries,
 * functions inside functions, menus inside menus) recurse; a reader nests
 * those at most kMaxNesting levels. A deeper one is still read whole, so
 * that its answers stay with their prompts, but into a block of its own
 * that is released once read: it is left out of the structure, and the
 * walk reports that something was.
 */
#ifndef QZ_DRIVER_PROMPT_WALK_H
#define QZ_DRIVER_PROMPT_WALK_H

#include <stdlib.h>

#include <functional>
#include <utility>
#include <vector>

#include <qzapi.h>

enum { kMaxNesting = 1000 };

class PromptWalk {
 public:
  using Step = std::function<void(PromptWalk &)>;

  /* Runs `first` and everything it schedules, to the end of the walk. True
   * when something nested too deep was left out. */
  static bool Run(Step first) {
    PromptWalk walk;
    walk.pending_.push_back(std::move(first));
    while (!walk.pending_.empty()) {
      Step step = std::move(walk.pending_.back());
      walk.pending_.pop_back();
      step(walk);
      for (auto it = walk.batch_.rbegin(); it != walk.batch_.rend(); ++it) walk.pending_.push_back(std::move(*it));
      walk.batch_.clear();
    }
    return walk.leftOut_;
  }

  /* Schedules a step after the running one and its earlier siblings. */
  void Then(Step step) { batch_.push_back(std::move(step)); }

  /* Reads a block of kind T that stands `levels` deep into a new zeroed
   * block with `read` (which asks its prompts and schedules its children):
   * linked at `slot` when kept, else released by `release` once read. True
   * when kept; false as well when no block could be had. */
  template <typename T, typename Read>
  bool Nest(T *&slot, int levels, Read read, void (*release)(T *, QZBoolean)) {
    T *block = static_cast<T *>(calloc(1, sizeof(T)));
    if (block == nullptr) return false;
    bool kept = levels <= kMaxNesting;
    if (kept) {
      slot = block;
    } else {
      leftOut_ = true;
    }
    read(block);
    if (!kept) Then([block, release](PromptWalk &) { release(block, QZ_TRUE); });
    return kept;
  }

 private:
  PromptWalk() = default;
  std::vector<Step> pending_;
  std::vector<Step> batch_;
  bool leftOut_ = false;
};

#endif
