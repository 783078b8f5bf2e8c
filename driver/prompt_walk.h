/*
 * The walk of the nested readers (qualifications, assignments, menus). A
 * nested structure is typed as a pre-order walk of its tree; the readers
 * do not recurse along it, so that a script nests as deep as it likes and
 * every answer line is read by the prompt it belongs to. A reader asks its
 * own node's prompts and schedules its children as further steps: the steps
 * a step schedules run after it, in the order scheduled, before any step
 * scheduled earlier.
 */
#ifndef QZ_DRIVER_PROMPT_WALK_H
#define QZ_DRIVER_PROMPT_WALK_H

#include <functional>
#include <utility>
#include <vector>

class PromptWalk {
 public:
  using Step = std::function<void(PromptWalk &)>;

  /* Runs `first` and everything it schedules, to the end of the walk. */
  static void Run(Step first) {
    PromptWalk walk;
    walk.pending_.push_back(std::move(first));
    while (!walk.pending_.empty()) {
      Step step = std::move(walk.pending_.back());
      walk.pending_.pop_back();
      step(walk);
      for (auto it = walk.batch_.rbegin(); it != walk.batch_.rend(); ++it) walk.pending_.push_back(std::move(*it));
      walk.batch_.clear();
    }
  }

  /* Schedules a step after the running one and its earlier siblings. */
  void Then(Step step) { batch_.push_back(std::move(step)); }

 private:
  PromptWalk() = default;
  std::vector<Step> pending_;
  std::vector<Step> batch_;
};

#endif
