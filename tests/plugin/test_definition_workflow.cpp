/*
 * The filter, escalation and active-link calls against the fake host:
 * slot sequences and failure texts, the wanted-output masks bit by bit,
 * the change masks and value checks of the sets and creates, connects and
 * actions both ways, and every allocation failing in turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/qz_alloc.h"
#include "definition_shape.h"
#include "definition_test.h"
#include "workflow_outputs.h"

namespace {

/* The lists all three get-multiples share. */
struct CommonLists {
  QZBooleanList exist{};
  QZNameList names{};
  QZWorkflowConnectList connects{};
  QZUnsignedIntList enables{};
  QZQualifierList queries{};
  QZTextStringList helps{};
  QZTimestampList times{};
  QZAccessNameList owners{}, changers{};
  QZTextStringList diaries{};
  QZPropListList props{};
  ~CommonLists() {
    FreeQZBooleanList(&exist, QZ_FALSE);
    FreeQZNameList(&names, QZ_FALSE);
    FreeQZWorkflowConnectList(&connects, QZ_FALSE);
    FreeQZUnsignedIntList(&enables, QZ_FALSE);
    FreeQZQualifierList(&queries, QZ_FALSE);
    FreeQZTextStringList(&helps, QZ_FALSE);
    FreeQZTimestampList(&times, QZ_FALSE);
    FreeQZAccessNameList(&owners, QZ_FALSE);
    FreeQZAccessNameList(&changers, QZ_FALSE);
    FreeQZTextStringList(&diaries, QZ_FALSE);
    FreeQZPropListList(&props, QZ_FALSE);
  }
};

struct MultipleFiltersOut : CommonLists {
  QZUnsignedIntList orders{}, opSets{}, handlerOptions{};
  QZFilterActionListList actions{}, elses{};
  QZNameList handlers{};
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want) {
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    return QZIGetMultipleFilters(control, 0, nullptr, at(0, &exist), at(1, &names), at(2, &orders), at(3, &connects),
                                 at(4, &opSets), at(5, &enables), at(6, &queries), at(7, &actions), at(8, &elses),
                                 at(9, &helps), at(10, &times), at(11, &owners), at(12, &changers), at(13, &diaries),
                                 at(14, &props), at(15, &handlerOptions), at(16, &handlers), status);
  }
  ~MultipleFiltersOut() {
    for (QZUnsignedIntList *l : {&orders, &opSets, &handlerOptions}) FreeQZUnsignedIntList(l, QZ_FALSE);
    FreeQZFilterActionListList(&actions, QZ_FALSE);
    FreeQZFilterActionListList(&elses, QZ_FALSE);
    FreeQZNameList(&handlers, QZ_FALSE);
  }
};

struct MultipleEscalationsOut : CommonLists {
  QZEscalationTmList times2{};
  QZFilterActionListList actions{}, elses{};
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want) {
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    return QZIGetMultipleEscalations(control, 0, nullptr, at(0, &exist), at(1, &names), at(2, &times2),
                                     at(3, &connects), at(4, &enables), at(5, &queries), at(6, &actions),
                                     at(7, &elses), at(8, &helps), at(9, &times), at(10, &owners), at(11, &changers),
                                     at(12, &diaries), at(13, &props), status);
  }
  ~MultipleEscalationsOut() {
    FreeQZEscalationTmList(&times2, QZ_FALSE);
    FreeQZFilterActionListList(&actions, QZ_FALSE);
    FreeQZFilterActionListList(&elses, QZ_FALSE);
  }
};

struct MultipleLinksOut : CommonLists {
  QZUnsignedIntList orders{}, executeMasks{}, handlerOptions{};
  QZInternalIdListList groups{};
  QZInternalIdList controls{}, focuses{};
  QZActiveLinkActionListList actions{}, elses{};
  QZNameList handlers{};
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want) {
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    return QZIGetMultipleActiveLinks(control, 0, nullptr, at(0, &exist), at(1, &names), at(2, &orders),
                                     at(3, &connects), at(4, &groups), at(5, &executeMasks), at(6, &controls),
                                     at(7, &focuses), at(8, &enables), at(9, &queries), at(10, &actions),
                                     at(11, &elses), at(12, &helps), at(13, &times), at(14, &owners),
                                     at(15, &changers), at(16, &diaries), at(17, &props), at(18, &handlerOptions),
                                     at(19, &handlers), status);
  }
  ~MultipleLinksOut() {
    for (QZUnsignedIntList *l : {&orders, &executeMasks, &handlerOptions}) FreeQZUnsignedIntList(l, QZ_FALSE);
    FreeQZInternalIdListList(&groups, QZ_FALSE);
    FreeQZInternalIdList(&controls, QZ_FALSE);
    FreeQZInternalIdList(&focuses, QZ_FALSE);
    FreeQZActiveLinkActionListList(&actions, QZ_FALSE);
    FreeQZActiveLinkActionListList(&elses, QZ_FALSE);
    FreeQZNameList(&handlers, QZ_FALSE);
  }
};

/* Request arguments: a connect to two forms, a log action, a process
 * action. */
struct Workflow {
  QZNameType forms[2] = {"Form A", "Form B"};
  QZNameList formList{2, forms};
  QZWorkflowConnectStruct connect{};
  QZFilterActionStruct log{};
  QZFilterActionList filterActions{1, &log};
  QZActiveLinkActionStruct process{};
  QZActiveLinkActionList linkActions{1, &process};
  Workflow() {
    connect.type = 1;
    connect.u.schemaList = &formList;
    log.action = 3;
    log.u.logFile = const_cast<char *>("/tmp/f.log");
    process.action = 3;
    process.u.process = const_cast<char *>("run");
  }
  int SetFilter(QZIControlStruct *control, QZStatusList *status) {
    const QZULong32 order = 10;
    return QZISetFilter(control, "Filter", nullptr, &order, &connect, nullptr, nullptr, nullptr, &filterActions,
                        nullptr, "help", nullptr, nullptr, nullptr, nullptr, "Handler", status);
  }
};

class DefinitionWorkflow : public DefinitionTest {};

TEST_F(DefinitionWorkflow, SlotSequencesServedAndFailed) {
  using Call = std::function<int(QZIControlStruct *, QZStatusList *)>;
  auto list = [](int (*fn)(QZIControlStruct *, const char *, QZTimestamp, const QZPropList *, QZNameList *,
                           QZStatusList *)) -> Call {
    return [fn](QZIControlStruct *c, QZStatusList *s) {
      QZNameList names{};
      int rc = fn(c, nullptr, 0, nullptr, &names, s);
      FreeQZNameList(&names, QZ_FALSE);
      return rc;
    };
  };
  RunSequences({
      {"QZIGetFilter", [](QZIControlStruct *c, QZStatusList *s) { return FilterOut().Get(c, s, All(10)); },
       {"322(1,21)", "351", "323(1)"}, 351, true},
      {"QZISetFilter", [](QZIControlStruct *c, QZStatusList *s) { return Workflow().SetFilter(c, s); },
       {"482(22)", "322(1,22)", "352", "323(1)"}, 352, true},
      {"QZICreateFilter",
       [](QZIControlStruct *c, QZStatusList *s) {
         return QZICreateFilter(c, "Filter", 1, nullptr, 1, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, 0, nullptr, s);
       },
       {"482(23)", "322(1,23)", "353", "323(1)"}, 353, true},
      {"QZIDeleteFilter", [](QZIControlStruct *c, QZStatusList *s) { return QZIDeleteFilter(c, "Filter", 0, s); },
       {"482(24)", "322(1,24)", "354", "323(1)"}, 354, true},
      {"QZIGetListFilter", list(QZIGetListFilter), {"322(1,25)", "355", "323(1)"}, 355, true},
      {"QZIGetMultipleFilters",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleFiltersOut().Get(c, s, All(17)); },
       {"322(1,83)", "425", "323(1)"}, 425, true},
      {"QZIGetEscalation", [](QZIControlStruct *c, QZStatusList *s) { return EscalationOut().Get(c, s, All(8)); },
       {"322(1,48)", "356", "323(1)"}, 356, true},
      {"QZISetEscalation",
       [](QZIControlStruct *c, QZStatusList *s) {
         const QZULong32 enable = 0;
         return QZISetEscalation(c, "Escalation", nullptr, nullptr, nullptr, &enable, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, s);
       },
       {"482(49)", "322(1,49)", "357", "323(1)"}, 357, true},
      {"QZICreateEscalation",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZEscalationTmStruct time{};
         time.escalationTmType = 1;
         time.u.interval = 60;
         return QZICreateEscalation(c, "Escalation", &time, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, s);
       },
       {"482(50)", "322(1,50)", "358", "323(1)"}, 358, true},
      {"QZIDeleteEscalation",
       [](QZIControlStruct *c, QZStatusList *s) { return QZIDeleteEscalation(c, "Escalation", 0, s); },
       {"482(51)", "322(1,51)", "359", "323(1)"}, 359, true},
      {"QZIGetListEscalation", list(QZIGetListEscalation), {"322(1,52)", "360", "323(1)"}, 360, true},
      {"QZIGetMultipleEscalations",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleEscalationsOut().Get(c, s, All(14)); },
       {"322(1,84)", "424", "323(1)"}, 424, true},
      {"QZIGetActiveLink", [](QZIControlStruct *c, QZStatusList *s) { return LinkOut().Get(c, s, All(11)); },
       {"322(1,38)", "361", "323(1)"}, 361, true},
      {"QZISetActiveLink",
       [](QZIControlStruct *c, QZStatusList *s) {
         const QZULong32 order = 3;
         return QZISetActiveLink(c, "Link", nullptr, &order, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, s);
       },
       {"482(39)", "322(1,39)", "362", "323(1)"}, 362, true},
      {"QZIDeleteActivelink", [](QZIControlStruct *c, QZStatusList *s) { return QZIDeleteActiveLink(c, "Link", 0, s); },
       {"482(41)", "322(1,41)", "365", "323(1)"}, 365, true},
      {"QZIGetListActiveLink", list(QZIGetListActiveLink), {"322(1,42)", "366", "323(1)"}, 366, true},
      {"QZIGetMultipleActivelinks",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleLinksOut().Get(c, s, All(20)); },
       {"322(1,82)", "363", "323(1)"}, 363, true},
  });
}

TEST_F(DefinitionWorkflow, WantedOutputMasksBitByBit) {
  struct Table {
    const qzi::MaskBit *bits;
    size_t n;
    std::function<int(QZIControlStruct *, QZStatusList *, const std::vector<bool> &)> get;
  } tables[] = {
      {qzi::kGetFilterMask, 10, [](auto *c, auto *s, auto &w) { return FilterOut().Get(c, s, w); }},
      {qzi::kGetEscalationMask, 8, [](auto *c, auto *s, auto &w) { return EscalationOut().Get(c, s, w); }},
      {qzi::kGetActiveLinkMask, 11, [](auto *c, auto *s, auto &w) { return LinkOut().Get(c, s, w); }},
      {qzi::kGetMultipleFiltersMask, 17, [](auto *c, auto *s, auto &w) { return MultipleFiltersOut().Get(c, s, w); }},
      {qzi::kGetMultipleEscalationsMask, 14,
       [](auto *c, auto *s, auto &w) { return MultipleEscalationsOut().Get(c, s, w); }},
      {qzi::kGetMultipleActiveLinksMask, 20,
       [](auto *c, auto *s, auto &w) { return MultipleLinksOut().Get(c, s, w); }},
  };
  for (const Table &t : tables) {
    for (size_t i = 0; i < t.n; ++i) {
      ASSERT_EQ(t.get(&control_, Fresh(), Only(t.n, i)), 0) << t.bits[i].name;
      EXPECT_EQ(LastMask(), t.bits[i].bit) << t.bits[i].name;
    }
  }
}

TEST_F(DefinitionWorkflow, ConnectsActionsAndQueriesBothWays) {
  FilterOut filter;
  ASSERT_EQ(filter.Get(&control_, Fresh(), All(10)), 0);
  EXPECT_EQ(filter.order, 500u);
  ASSERT_EQ(filter.connect.type, 1u);
  ASSERT_NE(filter.connect.u.schemaList, nullptr);
  ASSERT_EQ(filter.connect.u.schemaList->numItems, 2u);
  EXPECT_STREQ(filter.connect.u.schemaList->nameList[1], "Form B");
  ASSERT_EQ(filter.actions.numItems, 1u);
  EXPECT_STREQ(filter.actions.filterActionList[0].u.logFile, "/tmp/filter.log");
  EXPECT_EQ(filter.query.operation, QZ_COND_OP_REL_OP);
  EXPECT_STREQ(filter.handler, "Handler");
  LinkOut link;
  ASSERT_EQ(link.Get(&control_, Fresh(), All(11)), 0);
  EXPECT_EQ(link.controlField, 536870913u);
  EXPECT_STREQ(link.actions.activeLinkActionList[0].u.process, "run me");
  EscalationOut escalation;
  ASSERT_EQ(escalation.Get(&control_, Fresh(), All(8)), 0);
  EXPECT_EQ(escalation.time.u.interval, 600);
  MultipleFiltersOut many;
  ASSERT_EQ(many.Get(&control_, Fresh(), All(17)), 0);
  ASSERT_EQ(many.connects.numItems, 1u);
  EXPECT_EQ(many.connects.workflowConnectList[0].u.schemaList->numItems, 2u);
  EXPECT_STREQ(many.handlers.nameList[0], "Handler");

  Workflow w;
  ASSERT_EQ(w.SetFilter(&control_, Fresh()), 0);
  EXPECT_EQ(Seen(), "set filter Filter mask 8518 new  order 10 connect 1 (7,Form A)(7,Form B) opset 0 enable 1 "
                    "query 0 actions 3 else  help help props 0 handler 0:Handler");
  const QZULong32 order = 4;
  ASSERT_EQ(QZISetActiveLink(&control_, "Link", nullptr, &order, &w.connect, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, &w.linkActions, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, Fresh()),
            0);
  EXPECT_EQ(Seen(), "set active link Link mask 518 order 4 connect 1 (7,Form A)(7,Form B) groups 0 execute 0 "
                    "control 0 focus 0 enable 1 actions 3 handler 0:");
  // Without an escalation time: an interval of 300 seconds, bit 2 clear.
  const QZULong32 enable = 0;
  ASSERT_EQ(QZISetEscalation(&control_, "Escalation", nullptr, nullptr, nullptr, &enable, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, Fresh()),
            0);
  EXPECT_EQ(Seen(), "set escalation Escalation mask 8 time 1:300 connect 0 enable 0 actions  help ");
}

TEST_F(DefinitionWorkflow, ChangeMasksAndChecks) {
  // An error-handler name alone reaches the host with its bit; an empty
  // new name and an order send bits 1 and 2.
  ASSERT_EQ(QZISetFilter(&control_, "Filter", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, "H", Fresh()),
            0);
  EXPECT_EQ(LastMask(), 8192u);
  const QZULong32 order = 5;
  ASSERT_EQ(QZISetFilter(&control_, "Filter", "", &order, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Fresh()),
            0);
  EXPECT_EQ(LastMask(), 3u);
  host_->log.clear();
  EXPECT_EQ(QZISetFilter(&control_, "Filter", "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Fresh()),
            1);
  EXPECT_EQ(Status(), Log{"1:54:"});
  QZWorkflowConnectStruct kind2{};
  kind2.type = 2;
  struct Case {
    QZULong32 order, opSet, enable;
    const QZWorkflowConnectStruct *connect;
    Log status;
  } cases[] = {
      {1000, 127, 1, nullptr, {}},
      {1001, 0, 1, nullptr, {"2:169:"}},
      {0, 128, 1, nullptr, {"2:115:"}},
      {0, 0, 2, nullptr, {"2:251:"}},
      {0, 0, 1, &kind2, {"2:8923:"}},
  };
  for (const Case &c : cases) {
    QZICreateFilter(&control_, "Filter", c.order, c.connect, c.opSet, c.enable, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr, 0, nullptr, Fresh());
    EXPECT_EQ(Status(), c.status) << c.order << " " << c.opSet << " " << c.enable;
  }
  // An active link without groups warns and goes on; past the execute mask
  // it fails after the warning.
  QZInternalIdList none{};
  EXPECT_EQ(QZISetActiveLink(&control_, "Link", nullptr, &order, nullptr, &none, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Fresh()),
            1);
  EXPECT_EQ(Status(), Log{"1:71:"});
  const QZULong32 tooBig = 2097152;
  host_->log.clear();
  EXPECT_EQ(QZISetActiveLink(&control_, "Link", nullptr, &order, nullptr, &none, &tooBig, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Fresh()),
            2);
  EXPECT_EQ(Status(), (Log{"2:187:", "1:71:"}));
  EXPECT_TRUE(host_->Calls().empty());
}

TEST_F(DefinitionWorkflow, RefusedDeleteNamesTheCallAsItsFailureDoes) {
  host_->cachePermission = 0;
  EXPECT_EQ(QZIDeleteActiveLink(&control_, "Link", 0, Fresh()), 2);
  EXPECT_EQ(Status(), Log{"2:9905:QZIDeleteActivelink - Cache Changing call from a Non-Admin thread"});
  EXPECT_EQ(host_->Calls(), Log{"482(41)"});
}

TEST_F(DefinitionWorkflow, EveryAllocationFailureIsReported) {
  WalkAllocations({
      {"set filter", "352", [](QZIControlStruct *c, QZStatusList *s) { return Workflow().SetFilter(c, s); }},
      {"get filter", "351", [](QZIControlStruct *c, QZStatusList *s) { return FilterOut().Get(c, s, All(10)); }},
      {"get link", "361", [](QZIControlStruct *c, QZStatusList *s) { return LinkOut().Get(c, s, All(11)); }},
      {"get multiple links", "363",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleLinksOut().Get(c, s, All(20)); }},
      {"get multiple filters", "425",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleFiltersOut().Get(c, s, All(17)); }},
      {"get escalation", "356", [](QZIControlStruct *c, QZStatusList *s) { return EscalationOut().Get(c, s, All(8)); }},
      {"get multiple escalations", "424",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleEscalationsOut().Get(c, s, All(14)); }},
      {"create filter", "353",
       [](QZIControlStruct *c, QZStatusList *s) {
         Workflow w;
         QZPropStruct prop{};
         QZPropList props{1, &prop};
         return QZICreateFilter(c, "Filter", 1, &w.connect, 1, 1, nullptr, &w.filterActions, &w.filterActions,
                                nullptr, nullptr, nullptr, &props, 0, nullptr, s);
       }},
      {"set escalation", "357",
       [](QZIControlStruct *c, QZStatusList *s) {
         Workflow w;
         return QZISetEscalation(c, "Escalation", "New", nullptr, &w.connect, nullptr, nullptr, &w.filterActions,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, s);
       }},
      {"create escalation", "358",
       [](QZIControlStruct *c, QZStatusList *s) {
         Workflow w;
         QZEscalationTmStruct time{};
         time.escalationTmType = 1;
         return QZICreateEscalation(c, "Escalation", &time, &w.connect, 1, nullptr, &w.filterActions, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, s);
       }},
      {"set link", "362",
       [](QZIControlStruct *c, QZStatusList *s) {
         Workflow w;
         QZInternalId group = 3;
         QZInternalIdList groups{1, &group};
         return QZISetActiveLink(c, "Link", nullptr, nullptr, &w.connect, &groups, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, &w.linkActions, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, s);
       }},
      {"create link", "364",
       [](QZIControlStruct *c, QZStatusList *s) {
         Workflow w;
         QZInternalId group = 3;
         QZInternalIdList groups{1, &group};
         return QZICreateActiveLink(c, "Link", 1, &w.connect, &groups, 1, nullptr, nullptr, 1, nullptr,
                                    &w.linkActions, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, s);
       }},
      {"list filters", "355",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZNameList names{};
         int rc = QZIGetListFilter(c, nullptr, 0, nullptr, &names, s);
         FreeQZNameList(&names, QZ_FALSE);
         return rc;
       }},
  });
}

}  // namespace
