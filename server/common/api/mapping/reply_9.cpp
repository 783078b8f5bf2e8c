/*
 * Replies from version 9 up to version 10: the form, field, menu, filter,
 * escalation and active-link gets (single and multiple), the menu
 * expansions and the user and group lists take the version-10 layouts
 * (members version 9 lacks stay empty). A version-9
 * get-list-entry-with-fields answer is handed on as it is and marked, for
 * the API call to read.
 */
#include <cstdlib>

#include "apisrv/convert_old.h"
#include "mapping/steps_old_internal.h"
#include "session/session_records.h"
#include "wire/wire_call_defs10.h"

namespace qz::mapping::old {

namespace {

using namespace proc;

// Version 9 still uses the version-8 form layout. CopyFormGet8 names no inheritance or archive
// member, so those keep what the target held on entry.
uint32_t GetSchema(void *raw, void *target) {
  auto *s = static_cast<QzGetSchema8Out *>(raw);
  auto *t = static_cast<QzGetSchema10Out *>(target);
  if (uint32_t rc = V1ToV10QzIndexList(&s->indexList, &t->indexList); rc != 0) return rc;
  CopyFormGet8(*s, t);
  Free(xdr_QzIndexList, &s->indexList);
  return 0;
}

uint32_t GetField(void *raw, void *target) {
  auto *s = static_cast<QzGetField8Out *>(raw);
  auto *t = static_cast<QzGetField10Out *>(target);
  if (uint32_t rc = V8ToV10QzFieldMappingStruct(&s->fieldMap, &t->fieldMap); rc != 0) return rc;
  if (uint32_t rc = V8ToV10QzFieldLimitStruct(&s->limit, &t->limit); rc != 0) {
    // Only the new mapping has been built at this point. The raw mapping and limit stay untouched
    // until both conversions have worked.
    Free(xdr_QzFieldMappingStruct10, &t->fieldMap);
    return rc;
  }
  CopyFieldGet8(*s, t);
  Free(xdr_QzFieldMappingStruct8, &s->fieldMap);
  Free(xdr_QzFieldLimitStruct8, &s->limit);
  return 0;
}

// CopyMenuGet also serves the step from version 7, as the members around the menu are the same at
// versions 7 to 10. A change to its table affects both steps.
uint32_t GetMenu(void *raw, void *target) {
  auto *s = static_cast<QzGetCharMenu8Out *>(raw);
  auto *t = static_cast<QzGetCharMenu10Out *>(target);
  if (uint32_t rc = V8ToV10QzCharMenuStruct(&s->menuDefn, &t->menuDefn); rc != 0) return rc;
  CopyMenuGet(*s, t);
  Free(xdr_QzCharMenuStruct8, &s->menuDefn);
  return 0;
}

/* The members around the action lists are the same in both layouts; the
 * actions' members move over with the items, so only the raw arrays go. */
template <class S, class T, class AS, class AT>
uint32_t Workflow(void *raw, void *target, uint32_t (*actions)(const AS *, AT *)) {
  // Both lists are built straight in the target, so its two list members must be empty on entry:
  // if the first conversion fails, the second list is released without having been touched.
  auto *s = static_cast<S *>(raw);
  auto *t = static_cast<T *>(target);
  uint32_t rc = actions(&s->actionList, &t->actionList);
  if (rc == 0) rc = actions(&s->elseList, &t->elseList);
  if (rc != 0) {
    // The items built so far hold members that still belong to the raw reply. Releasing only the
    // arrays leaves those members alone; a release with contents would free them under the raw
    // reply.
    FreeArray(&t->actionList);
    FreeArray(&t->elseList);
    return rc;
  }
  CopyWorkflowKind(*s, t);
  CopyWorkflowGetSame(*s, t);
  // For a raw list of 3 actions, the 3 new items now own what the old ones pointed to. Only the
  // old array of 3 goes, and freeing its contents as well would leave the new items dangling.
  FreeArray(&s->actionList);
  FreeArray(&s->elseList);
  return 0;
}

constexpr auto ListUser =
    ListUp<QzGetListUser8Out, QzGetListUser10Out, QzUserInfoList8, QzUserInfoList10,
           &QzGetListUser8Out::userList, &QzGetListUser10Out::userList,
           V8ToV10QzUserInfoList, xdr_QzUserInfoList8>;

// The raw type is the version-6 one because neither the step from version 7 nor the one from
// version 8 has a row for the group list. Its layout changes here for the first time.
constexpr auto ListGroup =
    ListUp<QzGetListGroup6Out, QzGetListGroup10Out, QzGroupInfoList, QzGroupInfoList10,
           &QzGetListGroup6Out::groupList, &QzGetListGroup10Out::groupList,
           V1ToV10QzGroupInfoList, xdr_QzGroupInfoList>;

constexpr auto QueryMenu =
    ListUp<QzExpandQueryMenu8Out, QzExpandQueryMenu10Out, QzCharMenuItemList8, QzCharMenuItemList10,
           &QzExpandQueryMenu8Out::charMenuList, &QzExpandQueryMenu10Out::charMenuList,
           V8ToV10QzCharMenuItemList, xdr_QzCharMenuItemList8>;

/* ---- get-multiple and expand replies ---- */

/* Forms of version 9 lack inheritance and archive lists (left empty) and
 * hold first-layout index lists. */
uint32_t MultipleSchemas(void *raw, void *target) {
  auto *s = static_cast<QzGetMultipleSchemasOut *>(raw);
  auto *t = static_cast<QzGetMultipleSchemas10Out *>(target);
  if (uint32_t rc = V1ToV10QzIndexListList(&s->indexListList, &t->indexListList); rc != 0) return rc;
  // The index lists are the one member converted. The inheritance and archive lists are not in the
  // SchemasInCommon table and keep the target's initial value.
  SchemasInCommon(*s, t);
  Free(xdr_QzIndexListList, &s->indexListList);
  return 0;
}

/* Limits, then field mappings, as for a single field. */
uint32_t MultipleFields(void *raw, void *target) {
  auto *s = static_cast<QzGetMultipleFields8Out *>(raw);
  auto *t = static_cast<QzGetMultipleFields10Out *>(target);
  // Both lists are built in empty locals, so either can be released on failure whether or not its
  // conversion ran. They go into the target only after MoveOver.
  QzFieldLimitList10 limits = {};
  QzFieldMappingList10 maps = {};
  uint32_t rc = V8ToV10QzFieldLimitList(&s->limitList, &limits);
  if (rc == 0) rc = V8ToV10QzFieldMappingList(&s->fieldMapList, &maps);
  if (rc != 0) {
    Free(xdr_QzFieldLimitList10, &limits);
    Free(xdr_QzFieldMappingList10, &maps);
    return rc;
  }
  Free(xdr_QzFieldLimitList8, &s->limitList);
  Free(xdr_QzFieldMappingList8, &s->fieldMapList);
  MoveOver(s, t);
  // The raw limits and mappings were freed before MoveOver, so both members must be set here,
  // after it, for the target to end up with the rebuilt lists.
  t->limitList = limits;
  t->fieldMapList = maps;
  return 0;
}

/* Field mappings, then limits. */
uint32_t FieldCandidates(void *raw, void *target) {
  auto *s = static_cast<QzGetMultipleExtFieldCandidatesOut *>(raw);
  auto *t = static_cast<QzGetMultipleExtFieldCandidates10Out *>(target);
  QzFieldMappingList10 maps = {};
  QzFieldLimitList10 limits = {};
  uint32_t rc = V8ToV10QzFieldMappingList(&s->fieldMapping, &maps);
  if (rc == 0) rc = V8ToV10QzFieldLimitList(&s->limitList, &limits);
  if (rc != 0) {
    Free(xdr_QzFieldMappingList10, &maps);
    Free(xdr_QzFieldLimitList10, &limits);
    return rc;
  }
  Free(xdr_QzFieldMappingList8, &s->fieldMapping);
  Free(xdr_QzFieldLimitList8, &s->limitList);
  // The order matters as in MultipleFields: release the raw lists, move the rest, then store the
  // new lists over whatever MoveOver left in those two members.
  MoveOver(s, t);
  t->fieldMapping = maps;
  t->limitList = limits;
  return 0;
}

// With a single conversion there is nothing built earlier to undo, so a failure returns at once
// with the raw reply unchanged.
uint32_t MultipleMenus(void *raw, void *target) {
  auto *s = static_cast<QzGetMultipleCharMenus8Out *>(raw);
  auto *t = static_cast<QzGetMultipleCharMenus10Out *>(target);
  QzCharMenuList10 menus = {};
  if (uint32_t rc = V8ToV10QzCharMenuList(&s->menuDefnList, &menus); rc != 0) return rc;
  Free(xdr_QzCharMenuList8, &s->menuDefnList);
  MoveOver(s, t);
  t->menuDefnList = menus;
  return 0;
}

/* The lists of action lists and of else lists, item by item; the actions'
 * members move over, so only the raw arrays go. */
template <class S, class T, class LS, class LT>
uint32_t MultipleWorkflow(void *raw, void *target, uint32_t (*lists)(const LS *, LT *)) {
  auto *s = static_cast<S *>(raw);
  auto *t = static_cast<T *>(target);
  LT actions = {}, elses = {};
  uint32_t rc = lists(&s->actionListList, &actions);
  if (rc == 0) rc = lists(&s->elseListList, &elses);
  if (rc != 0) {
    // As for a single workflow record, the actions' members still belong to the raw reply here, so
    // only the arrays built for the new lists are released.
    FreeArrays(&actions);
    FreeArrays(&elses);
    return rc;
  }
  FreeArrays(&s->actionListList);
  FreeArrays(&s->elseListList);
  MoveOver(s, t);
  // Set after MoveOver, because the raw arrays behind these two members are already gone. The new
  // lists now own the actions' members.
  t->actionListList = actions;
  t->elseListList = elses;
  return 0;
}

// Serves both menu expansions, whose replies are a control record, one menu and the status list.
// The menu goes through the same converter as in GetMenu, and CopyReplyFrame takes the other two.
template <class S, class T>
uint32_t ExpandedMenu(void *raw, void *target) {
  auto *s = static_cast<S *>(raw);
  auto *t = static_cast<T *>(target);
  if (uint32_t rc = V8ToV10QzCharMenuStruct(&s->menuDefn, &t->menuDefn); rc != 0) return rc;
  CopyReplyFrame(*s, t);
  Free(xdr_QzCharMenuStruct8, &s->menuDefn);
  return 0;
}

/* The version-9 list with fields goes on as it is, marked: the version-10
 * step leaves it alone and the API call reads the entry lists. */
HookResult Hook(uint32_t procedure, QzStubFn *stub, void *reply) {
  if (procedure != kGetListEntryWithFields) return {false, 0, nullptr};
  SessionControlBlock *session = CurrentSession();
  // Without a session the reply is still handed on under the version-10 stub; only the mark is
  // left out.
  if (session != nullptr) session->version9ListReply = 1;
  *stub = qzgetlistentrywithfields_10;
  // The raw reply itself is returned with code 0, so no version-10 struct is made and no row of
  // the table is needed for this call.
  return {true, 0, reply};
}

// Workflow and MultipleWorkflow take the converter as a third argument, which a row's function has
// no place for. The lambdas supply it and, having no captures, convert to plain function pointers.
const Lifting kRows[] = {
    {kGetSchema, sizeof(QzGetSchema10Out), GetSchema},
    {kGetField, sizeof(QzGetField10Out), GetField},
    {kGetCharMenu, sizeof(QzGetCharMenu10Out), GetMenu},
    {kGetFilter, sizeof(QzGetFilter10Out),
     [](void *raw, void *target) {
       return Workflow<QzGetFilter9Out, QzGetFilter10Out>(raw, target, V9ToV10FilterActionList);
     }},
    {kGetEscalation, sizeof(QzGetEscalation10Out),
     [](void *raw, void *target) {
       return Workflow<QzGetEscalation9Out, QzGetEscalation10Out>(raw, target, V9ToV10FilterActionList);
     }},
    {kGetActiveLink, sizeof(QzGetActiveLink10Out),
     [](void *raw, void *target) {
       // Active links arrive in the version-8 layout, since the step from version 8 rebuilds only
       // filters and escalations. Their actions therefore go from 8 to 10 in one conversion.
       return Workflow<QzGetActiveLink8Out, QzGetActiveLink10Out>(raw, target, V8ToV10ActiveLinkActionList);
     }},
    {kGetListUser, sizeof(QzGetListUser10Out), ListUser},
    {kGetListGroup, sizeof(QzGetListGroup10Out), ListGroup},
    {kExpandQueryMenu, sizeof(QzExpandQueryMenu10Out), QueryMenu},
    {kGetMultipleSchemas, sizeof(QzGetMultipleSchemas10Out), MultipleSchemas},
    {kGetMultipleFields, sizeof(QzGetMultipleFields10Out), MultipleFields},
    {kGetMultipleCharMenus, sizeof(QzGetMultipleCharMenus10Out), MultipleMenus},
    {kGetMultipleExtFieldCandidates, sizeof(QzGetMultipleExtFieldCandidates10Out), FieldCandidates},
    {kGetMultipleFilters, sizeof(QzGetMultipleFilters10Out),
     [](void *raw, void *target) {
       return MultipleWorkflow<QzGetMultipleFilters9Out, QzGetMultipleFilters10Out>(raw, target,
                                                                                      V9ToV10FilterActionListList);
     }},
    {kGetMultipleEscalations, sizeof(QzGetMultipleEscalations10Out),
     [](void *raw, void *target) {
       return MultipleWorkflow<QzGetMultipleEscalations9Out, QzGetMultipleEscalations10Out>(
           raw, target, V9ToV10FilterActionListList);
     }},
    {kGetMultipleActiveLinks, sizeof(QzGetMultipleActiveLinks10Out),
     [](void *raw, void *target) {
       return MultipleWorkflow<QzGetMultipleActiveLinksOut, QzGetMultipleActiveLinks10Out>(
           raw, target, V8ToV10ActiveLinkActionListList);
     }},
    {kExpandSSMenu, sizeof(QzExpandSSMenu10Out), ExpandedMenu<QzExpandSSMenuOut, QzExpandSSMenu10Out>},
    {kExpandDDMenu, sizeof(QzExpandMenuOnly10Out), ExpandedMenu<QzExpandMenuOnly, QzExpandMenuOnly10Out>},
};
// The comparison is strict, so the 18 rows need a difference of at least 19 between kOldStepLast
// and this step's first slot.
static_assert(sizeof kRows / sizeof kRows[0] < kOldStepLast - kSlotsReply9, "slots of the step");

}  // namespace

const ReplyStep kReply9 = {9, 10, kSlotsReply9, kRows, sizeof kRows / sizeof kRows[0], &kRequest9, nullptr, 0,
                           Hook};

}  // namespace qz::mapping::old

void *QZMapResponseFromVersion9(QzStubFn *stub, void *reply) {
  return qz::mapping::old::RunReplyStep(qz::mapping::old::kReply9, stub, reply);
}
