/*
 * The members the steps of versions 9, 8 and 7 share between two layouts
 * of a definition record: each one, filled with bytes of its own, arrives
 * whole in the converted request or the lifted reply. The lists below are
 * every member both layouts hold alike, read off the records; what a step
 * converts, shortens or drops is left zero in the source.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mapping/mapping_internal.h"
#include "mapping/steps_old_internal.h"
#include "stubs/stubs.h"
#include "wire/wire_call_defs10.h"
#include "wire/wire_call_defs_old.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"
#include "support/shared_members.h"

namespace {

namespace old = qz::mapping::old;
using namespace old::proc;

using sharedmembers::Shared;

struct Case {
  const char *what;
  const old::RequestStep *request; /* one of the two is set */
  const old::ReplyStep *reply;
  uint32_t procedure;
  size_t sourceSize;
  std::vector<Shared> members;
  void (*prepare)(void *source) = nullptr; /* converted members made valid */
};

#define SH(m) QZ_SHARED_MEMBER(S, T, m)
#define TAIL_IN SH(control), SH(helpText), SH(owner), SH(changeDiary)
#define TAIL_OUT                                                                                      \
  SH(control), SH(helpText_len), SH(helpText_val), SH(timestamp), SH(owner), SH(lastChanged),         \
      SH(changeDiary_len), SH(changeDiary_val), SH(status)

template <class S, class T>
struct Pair {
  static Case Down(const char *what, const old::RequestStep &step, uint32_t procedure, std::vector<Shared> m) {
    return {what, &step, nullptr, procedure, sizeof(S), std::move(m)};
  }
  static Case Up(const char *what, const old::ReplyStep &step, uint32_t procedure, std::vector<Shared> m) {
    return {what, nullptr, &step, procedure, sizeof(S), std::move(m)};
  }
};

std::vector<Case> Cases() {
  std::vector<Case> c;
  /* ---- requests 10 -> 9 ---- */
  {
    using S = QzSetSchema10In;
    using T = QzSetSchema8In;
    c.push_back(Pair<S, T>::Down("set form 10", old::kRequest9, kSetSchema,
                                 {TAIL_IN, SH(name), SH(mask), SH(newName), SH(schema), SH(groupList),
                                  SH(admingrpList), SH(getListFields), SH(sortList), SH(defaultVui),
                                  SH(objPropList)}));
  }
  {
    using S = QzCreateField10In;
    using T = QzCreateField8In;
    c.push_back(Pair<S, T>::Down("create field 10", old::kRequest9, kCreateField,
                                 {TAIL_IN, SH(schema), SH(fieldId), SH(reservedIdOK), SH(fieldName), SH(dataType),
                                  SH(option), SH(createMode), SH(defaultVal), SH(permissions),
                                  SH(dInstanceList)}));
  }
  {
    using S = QzSetField10In;
    using T = QzSetField8In;
    c.push_back(Pair<S, T>::Down("set field 10", old::kRequest9, kSetField,
                                 {TAIL_IN, SH(schema), SH(fieldId), SH(fieldName), SH(mask), SH(option),
                                  SH(createMode), SH(defaultVal), SH(permissions), SH(dInstanceList)}));
  }
  {
    using S = QzSetCharMenu10In;
    using T = QzSetCharMenu8In;
    c.push_back(Pair<S, T>::Down("set menu 10", old::kRequest9, kSetCharMenu,
                                 {TAIL_IN, SH(name), SH(mask), SH(newName), SH(refreshCode), SH(objPropList)}));
  }
  {
    using S = QzSetFilter10In;
    using T = QzSetFilter9In;
    c.push_back(Pair<S, T>::Down("set filter 10", old::kRequest9, kSetFilter,
                                 {TAIL_IN, SH(name), SH(mask), SH(newName), SH(order), SH(workflowConnect),
                                  SH(opSet), SH(enable), SH(query), SH(objPropList)}));
  }
  {
    using S = QzCreateEscalation10In;
    using T = QzCreateEscalation9In;
    c.push_back(Pair<S, T>::Down("create escalation 10", old::kRequest9, kCreateEscalation,
                                 {TAIL_IN, SH(name), SH(escalationTm), SH(workflowConnect), SH(enable), SH(query),
                                  SH(objPropList)}));
  }
  {
    using S = QzSetActiveLink10In;
    using T = QzSetActiveLink8In;
    c.push_back(Pair<S, T>::Down("set active link 10", old::kRequest9, kSetActiveLink,
                                 {TAIL_IN, SH(name), SH(mask), SH(newName), SH(order), SH(workflowConnect),
                                  SH(groupList), SH(executeMask), SH(controlField), SH(focusField), SH(enable),
                                  SH(query), SH(objPropList)}));
  }
  /* ---- requests 9 -> 8 ---- */
  {
    using S = QzSetFilter9In;
    using T = QzSetFilter8In;
    c.push_back(Pair<S, T>::Down("set filter 9", old::kRequest8, kSetFilter,
                                 {TAIL_IN, SH(name), SH(mask), SH(newName), SH(order), SH(workflowConnect),
                                  SH(opSet), SH(enable), SH(query), SH(objPropList)}));
  }
  {
    using S = QzCreateEscalation9In;
    using T = QzCreateEscalation8In;
    c.push_back(Pair<S, T>::Down("create escalation 9", old::kRequest8, kCreateEscalation,
                                 {TAIL_IN, SH(name), SH(escalationTm), SH(workflowConnect), SH(enable), SH(query),
                                  SH(objPropList)}));
  }
  /* ---- requests 8 -> 7 (names are shortened apart) ---- */
  {
    using S = QzSetSchema8In;
    using T = QzSetSchema7In;
    c.push_back(Pair<S, T>::Down("set form 8", old::kRequest7, kSetSchema,
                                 {TAIL_IN, SH(mask), SH(groupList), SH(admingrpList), SH(getListFields),
                                  SH(sortList), SH(indexList), SH(objPropList)}));
  }
  {
    using S = QzCreateField8In;
    using T = QzCreateField7In;
    c.push_back(Pair<S, T>::Down("create field 8", old::kRequest7, kCreateField,
                                 {TAIL_IN, SH(fieldId), SH(reservedIdOK), SH(dataType), SH(option), SH(createMode),
                                  SH(defaultVal), SH(permissions), SH(dInstanceList)}));
  }
  {
    using S = QzSetField8In;
    using T = QzSetField7In;
    c.push_back(Pair<S, T>::Down("set field 8", old::kRequest7, kSetField,
                                 {TAIL_IN, SH(fieldId), SH(mask), SH(option), SH(createMode), SH(defaultVal),
                                  SH(permissions), SH(dInstanceList)}));
  }
  {
    using S = QzSetCharMenu8In;
    using T = QzSetCharMenu7In;
    c.push_back(Pair<S, T>::Down("set menu 8", old::kRequest7, kSetCharMenu,
                                 {TAIL_IN, SH(mask), SH(refreshCode), SH(objPropList)}));
  }
  {
    using S = QzSetFilter8In;
    using T = QzSetFilter7In;
    c.push_back(Pair<S, T>::Down("set filter 8", old::kRequest7, kSetFilter,
                                 {TAIL_IN, SH(mask), SH(order), SH(opSet), SH(enable), SH(objPropList)}));
  }
  {
    using S = QzCreateEscalation8In;
    using T = QzCreateEscalation7In;
    c.push_back(Pair<S, T>::Down("create escalation 8", old::kRequest7, kCreateEscalation,
                                 {TAIL_IN, SH(escalationTm), SH(enable), SH(objPropList)}));
  }
  {
    using S = QzSetActiveLink8In;
    using T = QzSetActiveLink7In;
    c.push_back(Pair<S, T>::Down("set active link 8", old::kRequest7, kSetActiveLink,
                                 {TAIL_IN, SH(mask), SH(order), SH(groupList), SH(executeMask), SH(controlField),
                                  SH(focusField), SH(enable), SH(objPropList)}));
  }
  /* ---- replies 7 -> 8 ---- */
  {
    using S = QzGetSchema7Out;
    using T = QzGetSchema8Out;
    c.push_back(Pair<S, T>::Up("get form 7", old::kReply7, kGetSchema,
                               {TAIL_OUT, SH(groupList), SH(admingrpList), SH(getListFields), SH(sortList),
                                SH(indexList), SH(objPropList)}));
  }
  {
    using S = QzGetField7Out;
    using T = QzGetField8Out;
    c.push_back(Pair<S, T>::Up("get field 7", old::kReply7, kGetField,
                               {TAIL_OUT, SH(dataType), SH(option), SH(createMode), SH(defaultVal), SH(permissions),
                                SH(dInstanceList)}));
  }
  {
    using S = QzGetCharMenu7Out;
    using T = QzGetCharMenu8Out;
    c.push_back(
        Pair<S, T>::Up("get menu 7", old::kReply7, kGetCharMenu, {TAIL_OUT, SH(refreshCode), SH(objPropList)}));
  }
  {
    using S = QzGetFilter7Out;
    using T = QzGetFilter8Out;
    c.push_back(Pair<S, T>::Up("get filter 7", old::kReply7, kGetFilter,
                               {TAIL_OUT, SH(order), SH(opSet), SH(enable), SH(objPropList)}));
  }
  {
    using S = QzGetEscalation7Out;
    using T = QzGetEscalation8Out;
    c.push_back(Pair<S, T>::Up("get escalation 7", old::kReply7, kGetEscalation,
                               {TAIL_OUT, SH(escalationTm), SH(enable), SH(objPropList)}));
  }
  {
    using S = QzGetActiveLink7Out;
    using T = QzGetActiveLink8Out;
    c.push_back(Pair<S, T>::Up("get active link 7", old::kReply7, kGetActiveLink,
                               {TAIL_OUT, SH(order), SH(groupList), SH(executeMask), SH(controlField),
                                SH(focusField), SH(enable), SH(objPropList)}));
  }
  /* ---- replies 8 -> 9 ---- */
  {
    using S = QzGetFilter8Out;
    using T = QzGetFilter9Out;
    c.push_back(Pair<S, T>::Up("get filter 8", old::kReply8, kGetFilter,
                               {TAIL_OUT, SH(order), SH(workflowConnect), SH(opSet), SH(enable), SH(query),
                                SH(objPropList)}));
  }
  {
    using S = QzGetEscalation8Out;
    using T = QzGetEscalation9Out;
    c.push_back(Pair<S, T>::Up("get escalation 8", old::kReply8, kGetEscalation,
                               {TAIL_OUT, SH(escalationTm), SH(workflowConnect), SH(enable), SH(query),
                                SH(objPropList)}));
  }
  /* ---- replies 9 -> 10 ---- */
  {
    using S = QzGetSchema8Out;
    using T = QzGetSchema10Out;
    c.push_back(Pair<S, T>::Up("get form 9", old::kReply9, kGetSchema,
                               {TAIL_OUT, SH(schema), SH(groupList), SH(admingrpList), SH(getListFields),
                                SH(sortList), SH(defaultVui), SH(objPropList)}));
  }
  {
    using S = QzGetField8Out;
    using T = QzGetField10Out;
    c.push_back(Pair<S, T>::Up("get field 9", old::kReply9, kGetField,
                               {TAIL_OUT, SH(fieldName), SH(dataType), SH(option), SH(createMode), SH(defaultVal),
                                SH(permissions), SH(dInstanceList)}));
  }
  {
    using S = QzGetCharMenu8Out;
    using T = QzGetCharMenu10Out;
    c.push_back(
        Pair<S, T>::Up("get menu 9", old::kReply9, kGetCharMenu, {TAIL_OUT, SH(refreshCode), SH(objPropList)}));
  }
  {
    using S = QzGetEscalation9Out;
    using T = QzGetEscalation10Out;
    c.push_back(Pair<S, T>::Up("get escalation 9", old::kReply9, kGetEscalation,
                               {TAIL_OUT, SH(escalationTm), SH(workflowConnect), SH(enable), SH(query),
                                SH(objPropList)}));
  }
  {
    using S = QzGetActiveLink8Out;
    using T = QzGetActiveLink10Out;
    c.push_back(Pair<S, T>::Up("get active link 9", old::kReply9, kGetActiveLink,
                               {TAIL_OUT, SH(order), SH(workflowConnect), SH(groupList), SH(executeMask),
                                SH(controlField), SH(focusField), SH(enable), SH(query), SH(objPropList)}));
  }
  /* ---- entries, containers, views ---- */
  {
    using S = QzGetListEntry10In;
    using T = QzGetListEntry8In;
    c.push_back(Pair<S, T>::Down("list entries 10", old::kRequest9, kGetListEntry,
                                 {SH(control), SH(schema), SH(qualifier), SH(getListFields), SH(sortList),
                                  SH(firstRetrieve), SH(maxRetrieve), SH(mask)}));
  }
  {
    using S = QzGetListEntry8In;
    using T = QzGetListEntry6In;
    c.push_back(Pair<S, T>::Down("list entries 8", old::kRequest7, kGetListEntry,
                                 {SH(control), SH(getListFields), SH(sortList), SH(firstRetrieve),
                                  SH(maxRetrieve)}));
  }
  {
    using S = QzGetEntryStatistics8In;
    using T = QzGetEntryStatistics6In;
    c.push_back(Pair<S, T>::Down("entry statistics 8", old::kRequest7, kGetEntryStatistics,
                                 {SH(control), SH(statistic), SH(groupByList)}));
    c.back().prepare = [](void *source) { static_cast<S *>(source)->target.tag = 1; /* a field id */ };
  }
  {
    using S = QzSetContainer8In;
    using T = QzSetContainer7In;
    c.push_back(Pair<S, T>::Down("set container 8", old::kRequest7, kSetContainer,
                                 {TAIL_IN, SH(mask), SH(groupList), SH(admingrpList), SH(label), SH(description),
                                  SH(type), SH(removeFlag), SH(objPropList)}));
  }
  {
    using S = QzGetListContainer8In;
    using T = QzGetListContainerIn;
    c.push_back(Pair<S, T>::Down("list containers 8", old::kRequest7, kGetListContainer,
                                 {SH(control), SH(changedSince), SH(containerTypes), SH(attributes)}));
  }
  {
    using S = QzSetVUI8In;
    using T = QzSetVUI6In;
    c.push_back(Pair<S, T>::Down("set view 8", old::kRequest7, kSetVUI,
                                 {TAIL_IN, SH(vuiId), SH(mask), SH(dPropList)}));
  }
  {
    using S = QzGetListEntry6Out;
    using T = QzGetListEntry8Out;
    c.push_back(Pair<S, T>::Up("entry list 7", old::kReply7, kGetListEntry,
                               {SH(control), SH(numMatches), SH(status)}));
  }
  {
    using S = QzGetContainer7Out;
    using T = QzGetContainer8Out;
    c.push_back(Pair<S, T>::Up("get container 7", old::kReply7, kGetContainer,
                               {TAIL_OUT, SH(groupList), SH(admingrpList), SH(label_len), SH(label_val),
                                SH(description_len), SH(description_val), SH(type), SH(objPropList)}));
  }
  {
    using S = QzGetVUI6Out;
    using T = QzGetVUI8Out;
    c.push_back(Pair<S, T>::Up("get view 7", old::kReply7, kGetVUI, {TAIL_OUT, SH(dPropList)}));
  }
  /* ---- export, import, form cache, deletes, lists ---- */
  {
    using S = QzExport10In;
    using T = QzExport8In;
    c.push_back(Pair<S, T>::Down("export 10", old::kRequest9, kExport,
                                 {SH(control), SH(structList), SH(displayTag), SH(vuiType)}));
  }
  {
    using S = QzExport8In;
    using T = QzExport6In;
    c.push_back(Pair<S, T>::Down("export 8", old::kRequest7, kExport, {SH(control), SH(displayTag)}));
  }
  {
    using S = QzImport8In;
    using T = QzImport7In;
    c.push_back(Pair<S, T>::Down("import 8", old::kRequest7, kImport,
                                 {SH(control), SH(importBuf_len), SH(importBuf_val), SH(importOption)}));
  }
  {
    using S = QzValidateFormCache8In;
    using T = QzValidateFormCacheIn;
    c.push_back(Pair<S, T>::Down("form cache 8", old::kRequest7, kValidateFormCache,
                                 {SH(control), SH(form), SH(mostRecentActLink), SH(mostRecentMenu)}));
  }
  {
    using S = QzValidateFormCacheOut;
    using T = QzValidateFormCache8Out;
    c.push_back(Pair<S, T>::Up("form cache 7", old::kReply7, kValidateFormCache,
                               {SH(control), SH(formLastModified), SH(numActLinkOnForm), SH(numActLinkSince),
                                SH(groupsLastChanged), SH(userLastChanged), SH(status)}));
  }
  {
    using S = QzDeleteObjectIn;
    using T = QzDeleteSchema8In;
    c.push_back(Pair<S, T>::Down("delete form 10", old::kRequest9, kDeleteSchema,
                                 {SH(control), SH(name), SH(deleteOption)}));
  }
  {
    using S = QzGetListSchema8In;
    using T = QzGetListSchema6In;
    c.push_back(Pair<S, T>::Down("list forms 8", old::kRequest7, kGetListSchema,
                                 {SH(control), SH(changedSince), SH(schemaType)}));
  }
  {
    using S = QzGetMultipleFields8In;
    using T = QzGetMultipleFieldsIn;
    c.push_back(Pair<S, T>::Down("fields 8", old::kRequest7, kGetMultipleFields,
                                 {SH(control), SH(fieldIdList), SH(mask)}));
  }
  {
    using S = QzGetListGroup8In;
    using T = QzGetListGroup6In;
    c.push_back(Pair<S, T>::Down("list groups 8", old::kRequest7, kGetListGroup, {SH(control), SH(userName)}));
  }
  return c;
}

const old::Lowering *LoweringOf(const old::RequestStep &step, uint32_t procedure) {
  for (size_t i = 0; i < step.count; ++i) {
    if (step.rows[i].procedure == procedure) return &step.rows[i];
  }
  return nullptr;
}
const old::Lifting *LiftingOf(const old::ReplyStep &step, uint32_t procedure) {
  for (size_t i = 0; i < step.count; ++i) {
    if (step.rows[i].procedure == procedure) return &step.rows[i];
  }
  return nullptr;
}

TEST(OldSharedMembers, EverySharedMemberArrivesWhole) {
  wiretest::TestSession ts;
  for (const Case &c : Cases()) {
    SCOPED_TRACE(c.what);
    void *source = std::calloc(1, c.sourceSize);
    sharedmembers::Fill(source, c.members);
    if (c.prepare != nullptr) c.prepare(source);
    if (c.request != nullptr) {
      const old::Lowering *row = LoweringOf(*c.request, c.procedure);
      ASSERT_NE(row, nullptr);
      void *target = std::calloc(1, row->size);
      ASSERT_EQ(row->convert(source, target), 0u);
      sharedmembers::ExpectArrived(source, target, c.members);
      if (row->release != nullptr) row->release(target);
      std::free(target);
    } else {
      const old::Lifting *row = LiftingOf(*c.reply, c.procedure);
      ASSERT_NE(row, nullptr);
      void *target = std::calloc(1, row->size);
      ASSERT_EQ(row->lift(source, target), 0u);
      sharedmembers::ExpectArrived(source, target, c.members);
      /* What the lifting rebuilt belongs to the lifted reply. */
      sharedmembers::ClearInTarget(target, c.members);
      const QzStubInfo *upper = qz::stubs::FindStub(qz::stubs::StubFor(c.procedure, c.reply->target));
      ASSERT_NE(upper, nullptr);
      slxdr_free(nullptr, upper->reply, target);
      std::free(target);
    }
    std::free(source);
  }
}

}  // namespace
