/*
 * The stand-in's lift of versions 7, 8 and 9 shares what two layouts of a
 * family hold alike: each such member of the older request (or of the
 * newer reply), filled with bytes of its own, arrives whole in the lifted
 * request (or the lowered reply). The lists below are every member both
 * layouts hold alike, read off the records; what the lift converts is left
 * zero in the source. A member left out of the lift's tables would pass
 * the call tests wherever their calls leave it empty.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "server/standin_lift_old.h"
#include "wire/wire_call_defs10.h"
#include "wire/wire_call_defs_old.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"
#include "support/shared_members.h"

namespace {

using sharedmembers::Shared;

struct Case {
  const char *what;
  uint32_t procedure, version;
  bool up; /* the request lifted, else the reply lowered */
  size_t sourceSize, targetSize;
  std::vector<Shared> members;
};

#define SH(m) QZ_SHARED_MEMBER(S, T, m)
#define TAIL_IN SH(control), SH(helpText), SH(owner), SH(changeDiary)
#define TAIL_OUT                                                                                      \
  SH(control), SH(helpText_len), SH(helpText_val), SH(timestamp), SH(owner), SH(lastChanged),         \
      SH(changeDiary_len), SH(changeDiary_val), SH(status)
#define FORM SH(groupList), SH(admingrpList), SH(getListFields), SH(sortList), SH(objPropList)
#define FIELD SH(option), SH(createMode), SH(defaultVal), SH(permissions), SH(dInstanceList)
#define MENU_IN TAIL_IN, SH(name), SH(refreshCode), SH(objPropList)
#define FILTER SH(order), SH(opSet), SH(enable)
#define LINK SH(order), SH(groupList), SH(executeMask), SH(controlField), SH(focusField), SH(enable)
#define WORKFLOW_IN TAIL_IN, SH(name), SH(objPropList)
#define SET SH(mask), SH(newName)

template <class S, class T>
Case Up(const char *what, uint32_t procedure, uint32_t version, std::vector<Shared> m) {
  return {what, procedure, version, true, sizeof(S), sizeof(T), std::move(m)};
}
template <class S, class T>
Case Down(const char *what, uint32_t procedure, uint32_t version, std::vector<Shared> m) {
  return {what, procedure, version, false, sizeof(S), sizeof(T), std::move(m)};
}

/* The requests 7 -> 8 and 9 -> 10 and the replies 8 -> 7 and 10 -> 9. */
void DefinitionCases(std::vector<Case> &c) {
  {
    using S = QzSetSchema7In;
    using T = QzSetSchema8In;
    c.push_back(Up<S, T>("set form 7", 8, 7, {TAIL_IN, FORM, SET, SH(name), SH(indexList)}));
  }
  {
    using S = QzCreateSchema7In;
    using T = QzCreateSchema8In;
    c.push_back(Up<S, T>("create form 7", 9, 7, {TAIL_IN, FORM, SH(name), SH(indexList)}));
  }
  {
    using S = QzGetSchema8Out;
    using T = QzGetSchema7Out;
    c.push_back(Down<S, T>("get form 7", 7, 7, {TAIL_OUT, FORM, SH(indexList)}));
  }
  {
    using S = QzSetSchema8In;
    using T = QzSetSchema10In;
    c.push_back(Up<S, T>("set form 9", 8, 9, {TAIL_IN, FORM, SET, SH(name), SH(schema), SH(defaultVui)}));
  }
  {
    using S = QzCreateSchema8In;
    using T = QzCreateSchema10In;
    c.push_back(Up<S, T>("create form 9", 9, 9, {TAIL_IN, FORM, SH(name), SH(schema), SH(defaultVui)}));
  }
  {
    using S = QzGetSchema10Out;
    using T = QzGetSchema8Out;
    c.push_back(Down<S, T>("get form 9", 7, 9, {TAIL_OUT, FORM, SH(schema), SH(defaultVui)}));
  }
  {
    using S = QzSetField7In;
    using T = QzSetField8In;
    c.push_back(Up<S, T>("set field 7", 13, 7, {TAIL_IN, FIELD, SH(schema), SH(fieldId), SH(fieldName), SH(mask)}));
  }
  {
    using S = QzCreateField7In;
    using T = QzCreateField8In;
    c.push_back(Up<S, T>("create field 7", 14, 7,
                         {TAIL_IN, FIELD, SH(schema), SH(fieldId), SH(reservedIdOK), SH(fieldName), SH(dataType)}));
  }
  {
    using S = QzGetField8Out;
    using T = QzGetField7Out;
    c.push_back(Down<S, T>("get field 7", 12, 7, {TAIL_OUT, FIELD, SH(dataType)}));
  }
  {
    using S = QzSetField8In;
    using T = QzSetField10In;
    c.push_back(Up<S, T>("set field 9", 13, 9, {TAIL_IN, FIELD, SH(schema), SH(fieldId), SH(fieldName), SH(mask)}));
  }
  {
    using S = QzCreateField8In;
    using T = QzCreateField10In;
    c.push_back(Up<S, T>("create field 9", 14, 9,
                         {TAIL_IN, FIELD, SH(schema), SH(fieldId), SH(reservedIdOK), SH(fieldName), SH(dataType)}));
  }
  {
    using S = QzGetField10Out;
    using T = QzGetField8Out;
    c.push_back(Down<S, T>("get field 9", 12, 9, {TAIL_OUT, FIELD, SH(dataType), SH(fieldName)}));
  }
  {
    using S = QzSetCharMenu7In;
    using T = QzSetCharMenu8In;
    c.push_back(Up<S, T>("set menu 7", 17, 7, {MENU_IN, SET}));
  }
  {
    using S = QzCreateCharMenu7In;
    using T = QzCreateCharMenu8In;
    c.push_back(Up<S, T>("create menu 7", 18, 7, {MENU_IN}));
  }
  {
    using S = QzGetCharMenu8Out;
    using T = QzGetCharMenu7Out;
    c.push_back(Down<S, T>("get menu 7", 16, 7, {TAIL_OUT, SH(refreshCode), SH(objPropList)}));
  }
  {
    using S = QzSetCharMenu8In;
    using T = QzSetCharMenu10In;
    c.push_back(Up<S, T>("set menu 9", 17, 9, {MENU_IN, SET}));
  }
  {
    using S = QzCreateCharMenu8In;
    using T = QzCreateCharMenu10In;
    c.push_back(Up<S, T>("create menu 9", 18, 9, {MENU_IN}));
  }
  {
    using S = QzGetCharMenu10Out;
    using T = QzGetCharMenu8Out;
    c.push_back(Down<S, T>("get menu 9", 16, 9, {TAIL_OUT, SH(refreshCode), SH(objPropList)}));
  }
  {
    using S = QzSetContainer7In;
    using T = QzSetContainer8In;
    c.push_back(Up<S, T>("set container 7", 75, 7,
                         {TAIL_IN, SET, SH(name), SH(groupList), SH(admingrpList), SH(label), SH(description),
                          SH(type), SH(removeFlag), SH(objPropList)}));
  }
  {
    using S = QzCreateContainer7In;
    using T = QzCreateContainer8In;
    c.push_back(Up<S, T>("create container 7", 76, 7,
                         {TAIL_IN, SH(mask), SH(name), SH(groupList), SH(admingrpList), SH(label), SH(description),
                          SH(type), SH(removeFlag), SH(objPropList)}));
  }
  {
    using S = QzSetVUI6In;
    using T = QzSetVUI8In;
    c.push_back(Up<S, T>("set view 7", 63, 7, {TAIL_IN, SH(schema), SH(vuiId), SH(vuiName), SH(mask), SH(dPropList)}));
  }
  {
    using S = QzCreateVUI6In;
    using T = QzCreateVUI8In;
    c.push_back(Up<S, T>("create view 7", 64, 7, {TAIL_IN, SH(schema), SH(vuiId), SH(vuiName), SH(dPropList)}));
  }
  {
    using S = QzGetVUI8Out;
    using T = QzGetVUI6Out;
    c.push_back(Down<S, T>("get view 7", 62, 7, {TAIL_OUT, SH(dPropList)}));
  }
}

/* Filters, escalations and active links: at 7 -> 8 all but the workflow
 * connection, the qualification and the actions; at 8 -> 9 and 9 -> 10
 * all but the actions. */
template <class S, class T>
void Filter(std::vector<Case> &c, const char *what, uint32_t procedure, uint32_t version) {
  if (version == 7) {
    c.push_back(Up<S, T>(what, procedure, version, {WORKFLOW_IN, FILTER, SET}));
  } else {
    c.push_back(Up<S, T>(what, procedure, version,
                         {WORKFLOW_IN, FILTER, SET, SH(workflowConnect), SH(query)}));
  }
}
void WorkflowCases(std::vector<Case> &c) {
  Filter<QzSetFilter7In, QzSetFilter8In>(c, "set filter 7", 22, 7);
  Filter<QzSetFilter8In, QzSetFilter9In>(c, "set filter 8", 22, 8);
  Filter<QzSetFilter9In, QzSetFilter10In>(c, "set filter 9", 22, 9);
  {
    using S = QzCreateFilter7In;
    using T = QzCreateFilter8In;
    c.push_back(Up<S, T>("create filter 7", 23, 7, {WORKFLOW_IN, FILTER}));
  }
  {
    using S = QzCreateFilter9In;
    using T = QzCreateFilter10In;
    c.push_back(Up<S, T>("create filter 9", 23, 9, {WORKFLOW_IN, FILTER, SH(workflowConnect), SH(query)}));
  }
  {
    using S = QzGetFilter8Out;
    using T = QzGetFilter7Out;
    c.push_back(Down<S, T>("get filter 7", 21, 7, {TAIL_OUT, FILTER, SH(objPropList)}));
  }
  {
    using S = QzGetFilter9Out;
    using T = QzGetFilter8Out;
    c.push_back(Down<S, T>("get filter 8", 21, 8,
                           {TAIL_OUT, FILTER, SH(objPropList), SH(workflowConnect), SH(query)}));
  }
  {
    using S = QzGetFilter10Out;
    using T = QzGetFilter9Out;
    c.push_back(Down<S, T>("get filter 9", 21, 9,
                           {TAIL_OUT, FILTER, SH(objPropList), SH(workflowConnect), SH(query)}));
  }
  {
    using S = QzSetEscalation7In;
    using T = QzSetEscalation8In;
    c.push_back(Up<S, T>("set escalation 7", 49, 7, {WORKFLOW_IN, SET, SH(escalationTm), SH(enable)}));
  }
  {
    using S = QzCreateEscalation8In;
    using T = QzCreateEscalation9In;
    c.push_back(Up<S, T>("create escalation 8", 50, 8,
                         {WORKFLOW_IN, SH(escalationTm), SH(enable), SH(workflowConnect), SH(query)}));
  }
  {
    using S = QzGetEscalation8Out;
    using T = QzGetEscalation7Out;
    c.push_back(Down<S, T>("get escalation 7", 48, 7, {TAIL_OUT, SH(escalationTm), SH(enable), SH(objPropList)}));
  }
  {
    using S = QzGetEscalation10Out;
    using T = QzGetEscalation9Out;
    c.push_back(Down<S, T>("get escalation 9", 48, 9,
                           {TAIL_OUT, SH(escalationTm), SH(enable), SH(objPropList), SH(workflowConnect),
                            SH(query)}));
  }
  {
    using S = QzSetActiveLink7In;
    using T = QzSetActiveLink8In;
    c.push_back(Up<S, T>("set active link 7", 39, 7, {WORKFLOW_IN, LINK, SET}));
  }
  {
    using S = QzCreateActiveLink8In;
    using T = QzCreateActiveLink10In;
    c.push_back(Up<S, T>("create active link 9", 40, 9, {WORKFLOW_IN, LINK, SH(workflowConnect), SH(query)}));
  }
  {
    using S = QzGetActiveLink8Out;
    using T = QzGetActiveLink7Out;
    c.push_back(Down<S, T>("get active link 7", 38, 7, {TAIL_OUT, LINK, SH(objPropList)}));
  }
  {
    using S = QzGetActiveLink10Out;
    using T = QzGetActiveLink8Out;
    c.push_back(Down<S, T>("get active link 9", 38, 9,
                           {TAIL_OUT, LINK, SH(objPropList), SH(workflowConnect), SH(query)}));
  }
}

/* Lists, deletes, groups and the other small records. */
void ListCases(std::vector<Case> &c) {
  {
    using S = QzGetListEntry6In;
    using T = QzGetListEntry8In;
    c.push_back(Up<S, T>("entry list 7", 5, 7,
                         {SH(control), SH(schema), SH(getListFields), SH(sortList), SH(firstRetrieve),
                          SH(maxRetrieve)}));
  }
  {
    using S = QzGetListEntry8Out;
    using T = QzGetListEntry6Out;
    c.push_back(Down<S, T>("entry list reply 7", 5, 7, {SH(control), SH(numMatches), SH(status)}));
  }
  {
    using S = QzGetListEntry8In;
    using T = QzGetListEntry10In;
    c.push_back(Up<S, T>("entry list 9", 5, 9,
                         {SH(control), SH(schema), SH(qualifier), SH(getListFields), SH(sortList),
                          SH(firstRetrieve), SH(maxRetrieve), SH(mask)}));
  }
  {
    using S = QzGetListSchema6In;
    using T = QzGetListSchema8In;
    c.push_back(Up<S, T>("form list 7", 11, 7, {SH(control), SH(changedSince), SH(name), SH(schemaType)}));
  }
  {
    using S = QzGetListSchema8In;
    using T = QzGetListSchema10In;
    c.push_back(Up<S, T>("form list 9", 11, 9,
                         {SH(control), SH(changedSince), SH(name), SH(schemaType), SH(fieldIdList)}));
  }
  {
    using S = QzGetListOfNames8Out;
    using T = QzGetListOfNames6Out;
    c.push_back(Down<S, T>("name list reply 7", 11, 7, {SH(control), SH(status)}));
  }
  {
    using S = QzGetListFieldName8Out;
    using T = QzGetListFieldName6Out;
    c.push_back(Down<S, T>("field name list reply 7", 60, 7, {SH(control), SH(status)}));
  }
  {
    using S = QzGetListByName8In;
    using T = QzGetListByNameAndPropsIn;
    c.push_back(Up<S, T>("filter list 9", 25, 9, {SH(control), SH(name), SH(changedSince)}));
  }
  {
    using S = QzGetListTimeOnly6In;
    using T = QzGetListCharMenu10In;
    c.push_back(Up<S, T>("menu list 9", 20, 9, {SH(control), SH(changedSince)}));
  }
  {
    using S = QzDeleteSchema8In;
    using T = QzDeleteObjectIn;
    c.push_back(Up<S, T>("delete form 9", 10, 9, {SH(control), SH(name), SH(deleteOption)}));
  }
  {
    using S = QzNameOnly8In;
    using T = QzDeleteObjectIn;
    c.push_back(Up<S, T>("delete menu 9", 19, 9, {SH(control), SH(name)}));
  }
  {
    using S = QzGetListGroup6In;
    using T = QzGetListGroup8In;
    c.push_back(Up<S, T>("group list 7", 33, 7, {SH(control), SH(userName)}));
  }
  {
    using S = QzGetListGroup8In;
    using T = QzGetListGroup10In;
    c.push_back(Up<S, T>("group list 9", 33, 9, {SH(control), SH(userName)}));
  }
  {
    using S = QzGetListGroup10Out;
    using T = QzGetListGroup6Out;
    c.push_back(Down<S, T>("group list reply 9", 33, 9, {SH(control), SH(status)}));
  }
  {
    using S = QzGetMultipleFieldsIn;
    using T = QzGetMultipleFields8In;
    c.push_back(Up<S, T>("fields 7", 79, 7, {SH(control), SH(schema), SH(fieldIdList), SH(mask)}));
  }
  {
    using S = QzExpandMenuOnly10Out;
    using T = QzExpandMenuOnly;
    c.push_back(Down<S, T>("expand menu reply 9", 118, 9, {SH(control), SH(status)}));
  }
  {
    using S = QzExpandSSMenu10Out;
    using T = QzExpandSSMenuOut;
    c.push_back(Down<S, T>("expand search menu reply 9", 108, 9, {SH(control), SH(status)}));
  }
}

std::vector<Case> Cases() {
  std::vector<Case> c;
  DefinitionCases(c);
  WorkflowCases(c);
  ListCases(c);
  return c;
}

const standin::OldLiftRow *RowOf(uint32_t procedure, uint32_t version) {
  size_t count = 0;
  const standin::OldLiftRow *rows = standin::LiftOld::Rows(&count);
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].procedure == procedure && rows[i].version == version) return &rows[i];
  }
  return nullptr;
}

TEST(StandinLiftMembers, EverySharedMemberArrivesWhole) {
  wiretest::TestSession ts;
  for (const Case &c : Cases()) {
    SCOPED_TRACE(c.what);
    const standin::OldLiftRow *row = RowOf(c.procedure, c.version);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(c.up ? reinterpret_cast<const void *>(row->up) : reinterpret_cast<const void *>(row->down), nullptr);
    void *source = std::calloc(1, c.sourceSize);
    void *target = std::calloc(1, c.targetSize);
    sharedmembers::Fill(source, c.members);
    EXPECT_EQ(c.up ? row->up(source, target) : row->down(source, target), 0u);
    sharedmembers::ExpectArrived(source, target, c.members);
    /* Only what the lift rebuilt is the target's own. */
    void (*release)(void *) = c.up ? row->releaseUp : row->releaseDown;
    if (release != nullptr) release(target);
    std::free(target);
    std::free(source);
  }
}

}  // namespace
