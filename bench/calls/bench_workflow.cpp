/*
 * QZGetMultipleActiveLinks of 1,000 active links through a whole session
 * against the loopback stand-in: every attribute list requested, the reply
 * decoded, its workflow structures rebuilt in the API layout and released.
 * Beside it, the same reply's action lists rebuilt alone (no network), so
 * the share of the conversion in the end-to-end time shows.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_session.h"
#include "wire/workflow_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin.h"
#include "standin_workflow.h"

namespace {

constexpr int kLinks = 1000;

// The handlers are registered inside the static's initializer, so they are set up once however
// often Server() is called.
standin::StandIn *Server() {
  static standin::StandIn *server = [] {
    standin::StandIn *s = standin::ProcessStandIn(standin::BenchOptions());
    standin::ServeWorkflowCalls(*s);
    return s;
  }();
  return server;
}

// The API structures take a plain char pointer. The texts passed here are literals, which nothing
// may write to or free.
char *T(const char *text) { return const_cast<char *>(text); }

/* A session on the stand-in holding kLinks active links of three actions
 * each (message, set fields, macro), a qualifier and two groups. */
bool OpenWithLinks(QZControlStruct *control) {
  if (!benchcalls::OpenBenchSession(Server()->Port(), control)) return false;
  QZStatusList status = {};
  /* The benchmark may run more than once: the links are made once. */
  static bool made = false;
  if (made) return true;
  made = true;

  // The qualifier compares field 7 with the integer 1 for equality.
  QZRelOpStruct relOp = {};
  relOp.operation = QZ_REL_OP_EQUAL;
  relOp.operandLeft.tag = QZ_FVA_FIELD;
  relOp.operandLeft.u.fieldId = 7;
  relOp.operandRight.tag = QZ_FVA_VALUE;
  relOp.operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  relOp.operandRight.u.value.u.intVal = 1;
  QZQualifierStruct query = {};
  query.operation = QZ_COND_OP_REL_OP;
  // The query, the actions and the group list point to locals of this function, which therefore
  // have to stay in place until the last link is created.
  query.u.relOp = &relOp;
  QZFieldAssignStruct assign = {};
  assign.fieldId = 536870913;
  assign.assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
  assign.assignment.u.value.dataType = QZ_DATA_TYPE_CHAR;
  assign.assignment.u.value.u.charVal = T("assigned by the active link");
  QZActiveLinkActionStruct actions[3] = {};
  actions[0].action = QZ_ACTIVE_LINK_ACTION_MESSAGE;
  actions[0].u.message = {0, 10001, T("The entry was checked"), 1};
  actions[1].action = QZ_ACTIVE_LINK_ACTION_SET_FIELDS;
  actions[1].u.setFields.fieldList = {1, &assign};
  actions[2].action = QZ_ACTIVE_LINK_ACTION_MACRO;
  std::strcpy(actions[2].u.macro.macroName, "Refresh");
  actions[2].u.macro.macroText = T("refresh the form");
  QZActiveLinkActionList list = {3, actions};
  QZInternalId groups[2] = {1, 3};
  QZInternalIdList groupList = {2, groups};
  for (int i = 0; i < kLinks; ++i) {
    // The number keeps the names distinct, from "Active link 0" to "Active link 999".
    const std::string name = "Active link " + std::to_string(i);
    int rc = QZCreateActiveLink(control, name.c_str(), static_cast<QZULong32>(i % 1000), nullptr, &groupList, 1,
                                nullptr, nullptr, 1, &query, &list, nullptr, "help text of the active link", "Demo",
                                nullptr, nullptr, 0, nullptr, &status);
    FreeQZStatusList(&status, 0);
    // A return code of 1 is let through; only 2 and above ends the setup.
    if (rc > 1) return false;
  }
  return true;
}

void GetMultipleActiveLinks1000(benchmark::State &state) {
  QZControlStruct control;
  if (!OpenWithLinks(&control)) {
    state.SkipWithError("no session or no links");
    return;
  }
  QZStatusList status = {};
  for (auto _ : state) {
    // All result lists are declared inside the loop and start empty, so no pass sees pointers that
    // the pass before released.
    QZBooleanList exists = {};
    QZNameList names = {}, errorNames = {};
    QZUnsignedIntList orders = {}, masks = {}, enables = {}, errorOptions = {};
    QZWorkflowConnectList connects = {};
    QZInternalIdListList groups = {};
    QZInternalIdList controlFields = {}, focusFields = {};
    QZQualifierList queries = {};
    QZActiveLinkActionListList actions = {}, elseActions = {};
    QZTextStringList helps = {}, diaries = {};
    QZTimestampList stamps = {};
    QZAccessNameList owners = {}, changed = {};
    QZPropListList props = {};
    // No names are given, and the check below expects all kLinks links back.
    int rc = QZGetMultipleActiveLinks(&control, 0, nullptr, &exists, &names, &orders, &connects, &groups, &masks,
                                      &controlFields, &focusFields, &enables, &queries, &actions, &elseActions,
                                      &helps, &stamps, &owners, &changed, &diaries, &props, &errorOptions,
                                      &errorNames, &status);
    if (rc > 1 || exists.numItems != kLinks) state.SkipWithError("get multiple failed");
    // The lists are released within the timed loop, so the measured time covers the release as
    // well as the call. A list newly requested above needs its own release here, or each pass
    // would leak it.
    FreeQZBooleanList(&exists, 0);
    FreeQZNameList(&names, 0);
    FreeQZNameList(&errorNames, 0);
    FreeQZUnsignedIntList(&orders, 0);
    FreeQZUnsignedIntList(&masks, 0);
    FreeQZUnsignedIntList(&enables, 0);
    FreeQZUnsignedIntList(&errorOptions, 0);
    FreeQZWorkflowConnectList(&connects, 0);
    FreeQZInternalIdListList(&groups, 0);
    FreeQZInternalIdList(&controlFields, 0);
    FreeQZInternalIdList(&focusFields, 0);
    FreeQZQualifierList(&queries, 0);
    FreeQZActiveLinkActionListList(&actions, 0);
    FreeQZActiveLinkActionListList(&elseActions, 0);
    FreeQZTextStringList(&helps, 0);
    FreeQZTextStringList(&diaries, 0);
    FreeQZTimestampList(&stamps, 0);
    FreeQZAccessNameList(&owners, 0);
    FreeQZAccessNameList(&changed, 0);
    FreeQZPropListList(&props, 0);
    FreeQZStatusList(&status, 0);
  }
  state.SetItemsProcessed(state.iterations() * kLinks);
  QZTermination(&control, &status);
  FreeQZStatusList(&status, 0);
}
BENCHMARK(GetMultipleActiveLinks1000)->Unit(benchmark::kMillisecond);

/* The conversion alone: 1,000 action lists of three actions from the wire
 * layout to the API layout. */
void ActionListsToApi1000(benchmark::State &state) {
  // These are the actions that OpenWithLinks creates, except that the macro name stays empty.
  // Change both places together, or the two benchmarks no longer convert the same content.
  QZFieldAssignStruct assign = {};
  assign.fieldId = 536870913;
  assign.assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
  assign.assignment.u.value.dataType = QZ_DATA_TYPE_CHAR;
  assign.assignment.u.value.u.charVal = T("assigned by the active link");
  QZActiveLinkActionStruct actions[3] = {};
  actions[0].action = QZ_ACTIVE_LINK_ACTION_MESSAGE;
  actions[0].u.message = {0, 10001, T("The entry was checked"), 1};
  actions[1].action = QZ_ACTIVE_LINK_ACTION_SET_FIELDS;
  actions[1].u.setFields.fieldList = {1, &assign};
  actions[2].action = QZ_ACTIVE_LINK_ACTION_MACRO;
  actions[2].u.macro.macroText = T("refresh the form");
  QZActiveLinkActionList list = {3, actions};
  qz::wire::WireWorkflow parts;
  // The step from the API layout to the wire layout is done once, ahead of the loop, so only the
  // way back is timed.
  QzActiveLinkActionList14 one = {};
  if (!parts.ActiveLinkActions(&list, &one)) {
    state.SkipWithError("no wire list");
    return;
  }
  QzActiveLinkActionList14 many[kLinks];
  // Plain assignment copies just the structure itself, so all 1,000 elements share the nested data
  // of one list.
  for (auto &l : many) l = one;
  QzActiveLinkActionListList14 wire = {kLinks, many};
  for (auto _ : state) {
    QZActiveLinkActionListList out = {};
    if (qz::wire::ApiActiveLinkActionListList(wire, &out) != 0) state.SkipWithError("conversion failed");
    FreeQZActiveLinkActionListList(&out, 0);
  }
  state.SetItemsProcessed(state.iterations() * kLinks);
}
BENCHMARK(ActionListsToApi1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
