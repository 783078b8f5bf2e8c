/*
 * What the definition-object call tests share: the mask the fake host saw
 * last, and the walk that fails every allocation of a call in turn.
 */
#ifndef QZ_TESTS_PLUGIN_DEFINITION_TEST_H
#define QZ_TESTS_PLUGIN_DEFINITION_TEST_H

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/qz_alloc.h"
#include "plugin_fixture.h"

/* Every output place given, or only place i of n. */
inline std::vector<bool> All(size_t n) { return std::vector<bool>(n, true); }
inline std::vector<bool> Only(size_t n, size_t i) {
  std::vector<bool> v(n, false);
  v[i] = true;
  return v;
}

class DefinitionTest : public PluginTest {
 protected:
  /* One call of a walk and the service slot its request reaches. */
  struct Walk {
    const char *name;
    const char *slot;
    std::function<int(QZIControlStruct *, QZStatusList *)> call;
  };

  /* The mask the host saw in its last request. */
  uint32_t LastMask() const {
    const std::string &line = host_->seen.back();
    return static_cast<uint32_t>(std::stoul(line.substr(line.find(" mask ") + 6)));
  }
  const std::string &Seen() const { return host_->seen.back(); }

  /* Every allocation of each call failing in turn: while the request is
   * built the call fails with 154 or 300 and the host sees nothing; while
   * results move, 300 (or 154 from a conversion); the sanitizer build
   * fails on anything left behind. */
  void WalkAllocations(const std::vector<Walk> &walks) {
    for (const Walk &w : walks) {
      int failures = 0;
      for (long n = 1; n < 1000; ++n) {
        host_->log.clear();
        QZStatusList *status = Fresh();
        qz::SetAllocFailAt(n);
        const int rc = w.call(&control_, status);
        const long made = qz::AllocCallCount();
        qz::SetAllocFailAt(0);
        if (made < n) break; /* every allocation succeeded */
        ++failures;
        const Log calls = host_->Calls();
        const bool sent = std::find(calls.begin(), calls.end(), w.slot) != calls.end();
        const Log seen = Status();
        const bool reported = seen == Log{"2:154:"} || seen == Log{"2:300:"};
        if (!sent) {
          EXPECT_EQ(rc, 2) << w.name << " allocation " << n;
          EXPECT_TRUE(reported) << w.name << " allocation " << n;
        } else if (rc != 0) {
          EXPECT_TRUE(reported) << w.name << " allocation " << n;
        }
      }
      EXPECT_GT(failures, 0) << w.name;
    }
  }
};

#endif
