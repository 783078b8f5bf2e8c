/*
 * The change masks of the filter, escalation and active-link sets bit by
 * bit: each attribute given alone (the new name among them) must reach the
 * stand-in with its bit and no other, the bits written from the tables of
 * the calls' documentation.
 */
#include <cstdint>
#include <functional>
#include <vector>

#include "api_session.h"
#include "qzapi.h"
#include "qzapi_calls.h"
#include "standin_workflow.h"
#include "workflow_objects.h"

namespace {

/* The arguments of every call and the numbers the set calls take; the
 * escalation takes the second filter action for both of its lists, so that
 * one runs a process, an action the escalation checks let through. */
struct Values : standintest::WorkflowObjects {
  QZULong32 order = 10, opSet = 3, enable = 1, executeMask = 1, errorOptions = 1;
  QZInternalId field = 536870913;

  Values() {
    filterActions[1].action = QZ_FILTER_ACTION_PROCESS;
    filterActions[1].u.process = standintest::T("/bin/true");
  }
};

class WorkflowSetMasks : public standintest::ApiSession {
 protected:
  void SetUp() override {
    StartAndOpen(14);
    standin::ServeWorkflowCalls(server(), &spy_);
  }
  size_t Requests() {
    std::lock_guard<std::mutex> hold(spy_.lock);
    return spy_.requests.size();
  }
  uint32_t LastMask() {
    std::lock_guard<std::mutex> hold(spy_.lock);
    return spy_.requests.empty() ? 0 : spy_.requests.back().mask;
  }
  standin::WorkflowSpy spy_;
  Values v_;
};

/* One set call: `want[i]` gives argument i after the name (the new name
 * first), in the order of the parameter list. */
using SetCall = std::function<int(QZControlStruct *, Values &, const std::vector<bool> &, QZStatusList *)>;

struct SetMaskCase {
  const char *call;
  SetCall set;
  std::vector<uint32_t> bits;
};

TEST_F(WorkflowSetMasks, EachAttributeAloneSendsItsBit) {
  const SetMaskCase cases[] = {
      {"QZSetFilter",
       [](QZControlStruct *c, Values &v, const std::vector<bool> &w, QZStatusList *s) {
         auto at = [&](size_t i, auto *place) { return w[i] ? place : nullptr; };
         return QZSetFilter(c, "F", w[0] ? "G" : nullptr, at(1, &v.order), at(2, &v.connect), at(3, &v.opSet),
                            at(4, &v.enable), at(5, &v.query), at(6, &v.filterList), at(7, &v.filterElse),
                            w[8] ? "help" : nullptr, w[9] ? "Demo" : nullptr, w[10] ? "diary" : nullptr,
                            at(11, &v.propList), at(12, &v.errorOptions), w[13] ? "Handler" : nullptr, s);
       },
       {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}},
      {"QZSetEscalation",
       [](QZControlStruct *c, Values &v, const std::vector<bool> &w, QZStatusList *s) {
         auto at = [&](size_t i, auto *place) { return w[i] ? place : nullptr; };
         return QZSetEscalation(c, "E", w[0] ? "G" : nullptr, at(1, &v.every10Minutes), at(2, &v.connect), at(3, &v.enable),
                                at(4, &v.query), at(5, &v.filterElse), at(6, &v.filterElse), w[7] ? "help" : nullptr,
                                w[8] ? "Demo" : nullptr, w[9] ? "diary" : nullptr, at(10, &v.propList), s);
       },
       {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400}},
      {"QZSetActiveLink",
       [](QZControlStruct *c, Values &v, const std::vector<bool> &w, QZStatusList *s) {
         auto at = [&](size_t i, auto *place) { return w[i] ? place : nullptr; };
         return QZSetActiveLink(c, "A", w[0] ? "G" : nullptr, at(1, &v.order), at(2, &v.connect),
                                at(3, &v.groupList), at(4, &v.executeMask), at(5, &v.field), at(6, &v.field),
                                at(7, &v.enable), at(8, &v.query), at(9, &v.alList), at(10, &v.alElse),
                                w[11] ? "help" : nullptr, w[12] ? "Demo" : nullptr, w[13] ? "diary" : nullptr,
                                at(14, &v.propList), at(15, &v.errorOptions), w[16] ? "Handler" : nullptr, s);
       },
       {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000,
        0x10000}},
  };
  for (const SetMaskCase &c : cases) {
    for (size_t i = 0; i < c.bits.size(); ++i) {
      std::vector<bool> want(c.bits.size(), false);
      want[i] = true;
      ClearStatus();
      const size_t before = Requests();
      c.set(control(), v_, want, status());  // no such object: only the request matters
      ASSERT_EQ(Requests(), before + 1) << c.call << " argument " << i << " not sent: " << FirstMessage();
      EXPECT_EQ(LastMask(), c.bits[i]) << c.call << " argument " << i;
    }
  }
}

}  // namespace
