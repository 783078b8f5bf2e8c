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

namespace {

char *T(const char *text) { return const_cast<char *>(text); }

/* Valid values of every attribute, held on the stack (an escalation takes
 * the process action for both of its lists: it may not show a message). */
struct Values {
  QZNameType forms[1] = {"Form A"};
  QZNameList formList = {1, forms};
  QZWorkflowConnectStruct connect = {};
  QZRelOpStruct relOp = {};
  QZQualifierStruct query = {};
  QZFilterActionStruct filterActions[2] = {};
  QZFilterActionList filterIf = {1, filterActions};
  QZFilterActionList filterElse = {1, filterActions + 1};
  QZActiveLinkActionStruct linkActions[2] = {};
  QZActiveLinkActionList linkIf = {1, linkActions};
  QZActiveLinkActionList linkElse = {1, linkActions + 1};
  QZInternalId groups[1] = {3};
  QZInternalIdList groupList = {1, groups};
  QZPropStruct props[1] = {};
  QZPropList propList = {1, props};
  QZEscalationTmStruct time = {};
  QZULong32 order = 10, opSet = 3, enable = 1, executeMask = 1, errorOptions = 1;
  QZInternalId field = 536870913;

  Values() {
    connect.type = 1;
    connect.u.schemaList = &formList;
    relOp.operation = QZ_REL_OP_EQUAL;
    relOp.operandLeft.tag = QZ_FVA_FIELD;
    relOp.operandLeft.u.fieldId = 7;
    relOp.operandRight.tag = QZ_FVA_VALUE;
    relOp.operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
    relOp.operandRight.u.value.u.intVal = 5;
    query.operation = QZ_COND_OP_REL_OP;
    query.u.relOp = &relOp;
    filterActions[0].action = QZ_FILTER_ACTION_MESSAGE;
    filterActions[0].u.message = {2, 10000, T("Refused by the filter")};
    filterActions[1].action = QZ_FILTER_ACTION_PROCESS;
    filterActions[1].u.process = T("/bin/true");
    linkActions[0].action = QZ_ACTIVE_LINK_ACTION_MESSAGE;
    linkActions[0].u.message = {0, 10001, T("Hello"), 1};
    linkActions[1].action = QZ_ACTIVE_LINK_ACTION_PROCESS;
    linkActions[1].u.process = T("PERFORM-ACTION-GO");
    props[0].prop = 90;
    props[0].value.dataType = QZ_DATA_TYPE_CHAR;
    props[0].value.u.charVal = T("audit");
    time.escalationTmType = 1;
    time.u.interval = 600;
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
                            at(4, &v.enable), at(5, &v.query), at(6, &v.filterIf), at(7, &v.filterElse),
                            w[8] ? "help" : nullptr, w[9] ? "Demo" : nullptr, w[10] ? "diary" : nullptr,
                            at(11, &v.propList), at(12, &v.errorOptions), w[13] ? "Handler" : nullptr, s);
       },
       {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}},
      {"QZSetEscalation",
       [](QZControlStruct *c, Values &v, const std::vector<bool> &w, QZStatusList *s) {
         auto at = [&](size_t i, auto *place) { return w[i] ? place : nullptr; };
         return QZSetEscalation(c, "E", w[0] ? "G" : nullptr, at(1, &v.time), at(2, &v.connect), at(3, &v.enable),
                                at(4, &v.query), at(5, &v.filterElse), at(6, &v.filterElse), w[7] ? "help" : nullptr,
                                w[8] ? "Demo" : nullptr, w[9] ? "diary" : nullptr, at(10, &v.propList), s);
       },
       {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400}},
      {"QZSetActiveLink",
       [](QZControlStruct *c, Values &v, const std::vector<bool> &w, QZStatusList *s) {
         auto at = [&](size_t i, auto *place) { return w[i] ? place : nullptr; };
         return QZSetActiveLink(c, "A", w[0] ? "G" : nullptr, at(1, &v.order), at(2, &v.connect),
                                at(3, &v.groupList), at(4, &v.executeMask), at(5, &v.field), at(6, &v.field),
                                at(7, &v.enable), at(8, &v.query), at(9, &v.linkIf), at(10, &v.linkElse),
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
