/*
 * Scope-bound cleanup: ScopeExit runs its action when the scope ends, on
 * every exit path (returns and exceptions alike), unless dismissed first.
 */
#ifndef QZ_BASE_SCOPE_EXIT_H
#define QZ_BASE_SCOPE_EXIT_H

#include <utility>

namespace qz {

template <class Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ~ScopeExit() {
    if (armed_) action_();
  }
  ScopeExit(const ScopeExit &) = delete;
  ScopeExit &operator=(const ScopeExit &) = delete;

  /* The action will not run. */
  void Dismiss() { armed_ = false; }

 private:
  Action action_;
  bool armed_ = true;
};

}  // namespace qz

#endif
