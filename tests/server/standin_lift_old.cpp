/*
 * The stand-in's lift of version-7, -8 and -9 calls (standin_lift_old.h):
 * per procedure and version, the request converted one version up and the
 * reply one version down, with the kit's record converters.
 *
 * The members two layouts of a family hold alike are copied by the member
 * tables of the kit's old steps (mapping/old_members.h), which serve the
 * other direction here; where the lift shares a member those steps shorten
 * (a name of 31 bytes is a valid name of 255), the table below adds it.
 * What each family converts is its exception list, written beside it.
 */
#include "server/standin_lift_old.h"

#include <cstdlib>
#include <cstring>

#include "apisrv/apisrv.h"
#include "apisrv/convert_old.h"
#include "mapping/old_members.h"
#include "mapping/steps_old_internal.h"
#include "wire/wire_call_defs10.h"
#include "wire/wire_call_defs_old.h"

namespace standin {

namespace {

using namespace qz::mapping::old;

/* ---- the lift's own tables: the old steps' ones with the names they
 * shorten on the way down, and the families those steps copy otherwise
 * (the lists by name and the form list of version 9) ---- */

#define LIFT_LIST_ENTRY_7(X) QZ_OLD_LIST_ENTRY_7(X) X(schema)
// The tables name members, and QZ_COPY_SAME_MEMBERS below makes a copy function from each, called
// as Copy(source, target). A member listed here has to be present in both records of the pair.
// What a copied pointer leads to still belongs to the source record, so the release functions
// further down must leave such members alone and free just what a conversion built.
#define LIFT_LIST_SCHEMA_7(X) QZ_OLD_LIST_SCHEMA(X) X(name)
// Built on the version-7 table, so a member added there is also copied in the step from 9 to 10.
// The field ids are named here because the version-8 record, which version 9 uses too, carries
// them.
#define LIFT_LIST_SCHEMA_9(X) LIFT_LIST_SCHEMA_7(X) X(fieldIdList)
#define LIFT_LIST_BY_NAME(X) X(control) X(name) X(changedSince)
#define LIFT_FORM_CREATE_7(X) QZ_OLD_FORM_IN_7(X) X(name)
#define LIFT_FORM_SET_7(X) QZ_OLD_FORM_SET_7(X) X(name) X(newName)
#define LIFT_WORKFLOW_CREATE_7(X) QZ_OLD_WORKFLOW_CREATE_7(X) X(name)
#define LIFT_WORKFLOW_SET_7(X) QZ_OLD_WORKFLOW_SET_7(X) X(name) X(newName)
#define LIFT_CONTAINER_CREATE_7(X) QZ_OLD_CONTAINER_IN(X) X(name)
// The set table is the create table plus the new name, so a member added for create requests is
// copied for set requests too.
#define LIFT_CONTAINER_SET_7(X) LIFT_CONTAINER_CREATE_7(X) X(newName)
#define LIFT_VIEW_CREATE_7(X) QZ_OLD_VIEW_CREATE(X) X(schema) X(vuiName)
#define LIFT_VIEW_SET_7(X) QZ_OLD_VIEW_SET(X) X(schema) X(vuiName)
#define LIFT_MULTIPLE_FIELDS_7(X) QZ_OLD_MULTIPLE_FIELDS_IN(X) X(schema)
QZ_COPY_SAME_MEMBERS(LiftListEntry7, LIFT_LIST_ENTRY_7)
QZ_COPY_SAME_MEMBERS(LiftListSchema7, LIFT_LIST_SCHEMA_7)
QZ_COPY_SAME_MEMBERS(LiftListSchema9, LIFT_LIST_SCHEMA_9)
QZ_COPY_SAME_MEMBERS(LiftListByName, LIFT_LIST_BY_NAME)
QZ_COPY_SAME_MEMBERS(LiftFormCreate7, LIFT_FORM_CREATE_7)
QZ_COPY_SAME_MEMBERS(LiftFormSet7, LIFT_FORM_SET_7)
QZ_COPY_SAME_MEMBERS(LiftWorkflowCreate7, LIFT_WORKFLOW_CREATE_7)
QZ_COPY_SAME_MEMBERS(LiftWorkflowSet7, LIFT_WORKFLOW_SET_7)
QZ_COPY_SAME_MEMBERS(LiftContainerCreate7, LIFT_CONTAINER_CREATE_7)
QZ_COPY_SAME_MEMBERS(LiftContainerSet7, LIFT_CONTAINER_SET_7)
QZ_COPY_SAME_MEMBERS(LiftViewCreate7, LIFT_VIEW_CREATE_7)
QZ_COPY_SAME_MEMBERS(LiftViewSet7, LIFT_VIEW_SET_7)
QZ_COPY_SAME_MEMBERS(LiftMultipleFields7, LIFT_MULTIPLE_FIELDS_7)

/* A create or a set request of one family, told by the set request's
 * mask: only the copy of its own table is made. */
template <class S, class T, class Create, class Set>
void CreateOrSet(const S &s, T *t, Create create, Set set) {
  // The choice falls at compile time and the other branch is discarded, so a record need not have
  // the members that the other table names. QzSetSchema7In has a mask and goes through set, which
  // also copies newName; QzCreateSchema7In has none and goes through create, whose table does not
  // mention newName.
  if constexpr (HasMask<S>::value) {
    set(s, t);
  } else {
    create(s, t);
  }
}
// Some copy functions serve several record pairs (CopyMenuCreate9 is used both from 7 to 8 and
// from 9 to 10), so their bare name has no single type from which Create or Set could be deduced.
// The generic lambda has one, and its body is instantiated just for the records it is called with.
#define LIFT_COPY(Copy) [](const auto &from, auto *to) { Copy(from, to); }

/* A reply of the control record, one list and the status list, lowered:
 * the list converted, the rest shared; and the release of what the
 * lowering rebuilt. */
template <class S, class T, class LS, class LT, LS S::*From, LT T::*To, uint32_t (*Convert)(const LS *, LT *)>
uint32_t ListDown(void *upperReply, void *reply) {
  // Both records come in as void pointers so that the instances fit the function columns of kRows.
  // The casts are unchecked: S must be the reply record of the next version and T that of the
  // row's own version.
  auto *s = static_cast<S *>(upperReply);
  auto *t = static_cast<T *>(reply);
  CopyReplyFrame(*s, t);
  return Convert(&(s->*From), &(t->*To));
}
template <class T, class L, L T::*Member, XdrBool (*Routine)(XdrStream *, L *)>
void Rebuilt(void *reply) {
  // Frees the one member that Convert filled, with the routine of the lower layout. Freeing the
  // whole record would also free the members shared with the upper reply, which the upper call's
  // own release frees later.
  Free(Routine, &(static_cast<T *>(reply)->*Member));
}

/* ---- 7 -> 8 ---- */

/* Entry lists: the qualification converted; the version-8 mask asks the
 * number of matches, which a protocol-7 reply always carries. The reply:
 * the entries converted. */
uint32_t ListEntryUp7(const void *request, void *upper) {
  const auto *s = static_cast<const QzGetListEntry6In *>(request);
  auto *t = static_cast<QzGetListEntry8In *>(upper);
  // Serve hands over a zeroed record, so a member that neither the table nor a later line fills
  // reads as empty to the upper version. The up functions here rely on that.
  LiftListEntry7(*s, t);
  t->mask = 1;
  // The qualification has another layout at version 8 and is built anew, which is why this request
  // needs a release. The result code goes back unchanged; a nonzero one makes LiftOld::Serve
  // return false.
  return V1ToV8QualifierStruct(&s->qualifier, &t->qualifier);
}
void ListEntryUp7Release(void *upper) { Free(xdr_QzQualifierStruct8, &static_cast<QzGetListEntry8In *>(upper)->qualifier); }
uint32_t ListEntryDown7(void *upperReply, void *reply) {
  auto *s = static_cast<QzGetListEntry8Out *>(upperReply);
  auto *t = static_cast<QzGetListEntry6Out *>(reply);
  // The frame and the other members are shared with the version-8 reply; the entry list alone is
  // rebuilt, so it is the one member ListEntryDown7Release frees.
  CopyListEntryOut(*s, t);
  return V8ToV4EntryListList(&s->entryList, &t->entryList);
}
void ListEntryDown7Release(void *reply) {
  Free(xdr_QzEntryListList4, &static_cast<QzGetListEntry6Out *>(reply)->entryList);
}

/* The form list: no field ids at version 7 (left empty). */
uint32_t ListSchemaUp7(const void *request, void *upper) {
  // Nothing is allocated here, so the row of this function has no release for the request.
  LiftListSchema7(*static_cast<const QzGetListSchema6In *>(request), static_cast<QzGetListSchema8In *>(upper));
  return 0;
}

/* Forms: the compound form converted; no default view at version 7 (left
 * empty). The get reply: the compound form converted, the default view
 * left out. */
template <class S, class T>
uint32_t SchemaUp7(const void *request, void *upper) {
  const auto *s = static_cast<const S *>(request);
  auto *t = static_cast<T *>(upper);
  // The copy leaves the compound form out, and the conversion on the next line fills it. The name
  // is shared here, and for a set request the new name as well, both from the lift's own tables.
  CreateOrSet(*s, t, LIFT_COPY(LiftFormCreate7), LIFT_COPY(LiftFormSet7));
  return V1ToV8CompoundSchema(&s->schema, &t->schema);
}
template <class T>
void SchemaUp7Release(void *upper) {
  // Frees the converted form alone. The other members still point into the version-7 request,
  // which belongs to the caller.
  Free(xdr_QzCompoundSchema8, &static_cast<T *>(upper)->schema);
}
uint32_t GetSchemaDown7(void *upperReply, void *reply) {
  auto *s = static_cast<QzGetSchema8Out *>(upperReply);
  auto *t = static_cast<QzGetSchema7Out *>(reply);
  // The copy takes what both versions hold alike. The compound form is converted from the upper
  // reply, which must stay alive until this reply has been used, since the rest is shared with it.
  CopyFormGet7(*s, t);
  return V8ToV1CompoundSchema(&s->schema, &t->schema);
}
void GetSchemaDown7Release(void *reply) { Free(xdr_QzCompoundSchema, &static_cast<QzGetSchema7Out *>(reply)->schema); }

/* Fields: the limit converted, and the field mapping where the version-7
 * record has one (the set request has none: left empty). The get reply:
 * the field name cut to 30 bytes, mapping and limit converted. */
uint32_t SetFieldUp7(const void *request, void *upper) {
  const auto *s = static_cast<const QzSetField7In *>(request);
  auto *t = static_cast<QzSetField8In *>(upper);
  // The copy function is the one the step from version 9 uses for set requests. The limit is the
  // one member rebuilt here, so the release below frees nothing else.
  CopyFieldSet9(*s, t);
  return V7ToV8FieldLimitStruct(&s->limit, &t->limit);
}
void SetFieldUp7Release(void *upper) { Free(xdr_QzFieldLimitStruct8, &static_cast<QzSetField8In *>(upper)->limit); }
uint32_t GetFieldDown7(void *upperReply, void *reply) {
  auto *s = static_cast<QzGetField8Out *>(upperReply);
  auto *t = static_cast<QzGetField7Out *>(reply);
  CopyFieldGet7(*s, t);
  // The size less one keeps room for the terminating null: with the 30 bytes named above, a name
  // of 40 bytes comes back as its first 30 at most, and a shorter one whole. The name is stored in
  // the record itself, so the release does not mention it.
  qz::apisrv::CutName(s->fieldName, t->fieldName, sizeof t->fieldName - 1);
  // A failed mapping ends the step before the limit is converted. Serve marks the reply as lowered
  // before it calls this function, so GetFieldDown7Release still runs and frees what was built up
  // to then.
  if (uint32_t rc = V8ToV1FieldMappingStruct(&s->fieldMap, &t->fieldMap); rc != 0) return rc;
  return V8ToV7FieldLimitStruct(&s->limit, &t->limit);
}
void GetFieldDown7Release(void *reply) {
  auto *t = static_cast<QzGetField7Out *>(reply);
  Free(xdr_QzFieldMappingStruct, &t->fieldMap);
  Free(xdr_QzFieldLimitStruct7, &t->limit);
}

// Kept apart from SetFieldUp7 because the version-7 create request does have a field mapping. Two
// members are rebuilt here, and the release has to free both.
uint32_t CreateFieldUp7(const void *request, void *upper) {
  const auto *s = static_cast<const QzCreateField7In *>(request);
  auto *t = static_cast<QzCreateField8In *>(upper);
  CopyFieldCreate9(*s, t);
  if (uint32_t rc = V1ToV8FieldMappingStruct(&s->fieldMap, &t->fieldMap); rc != 0) return rc;
  return V7ToV8FieldLimitStruct(&s->limit, &t->limit);
}
void CreateFieldUp7Release(void *upper) {
  auto *t = static_cast<QzCreateField8In *>(upper);
  Free(xdr_QzFieldMappingStruct8, &t->fieldMap);
  Free(xdr_QzFieldLimitStruct8, &t->limit);
}

/* Character menus: the menu converted, both ways. */
template <class S, class T>
uint32_t MenuUp7(const void *request, void *upper) {
  const auto *s = static_cast<const S *>(request);
  auto *t = static_cast<T *>(upper);
  // No tables of the lift's own are needed for menus: the copy functions that serve the step from
  // 9 to 10 in MenuUp9 serve this one too. The menu definition itself is converted after the copy.
  CreateOrSet(*s, t, LIFT_COPY(CopyMenuCreate9), LIFT_COPY(CopyMenuSet9));
  return V2ToV8CharMenuStruct(&s->menuDefn, &t->menuDefn);
}
template <class T>
void MenuUp7Release(void *upper) {
  Free(xdr_QzCharMenuStruct8, &static_cast<T *>(upper)->menuDefn);
}
uint32_t GetMenuDown7(void *upperReply, void *reply) {
  auto *s = static_cast<QzGetCharMenu8Out *>(upperReply);
  auto *t = static_cast<QzGetCharMenu7Out *>(reply);
  // Uses the same copy as GetMenuDown9; the two steps differ in the menu converter, and therefore
  // in the routine that frees the result.
  CopyMenuGet(*s, t);
  return V8ToV2CharMenuStruct(&s->menuDefn, &t->menuDefn);
}
void GetMenuDown7Release(void *reply) { Free(xdr_QzCharMenuStruct2, &static_cast<QzGetCharMenu7Out *>(reply)->menuDefn); }

/* Filters, escalations and active links: the members of the kind and the
 * rest shared; the workflow connection, the qualification and both action
 * lists converted, both ways. */
template <class S, class T, class AS, class AT>
uint32_t WorkflowUp7(const void *request, void *upper, uint32_t (*actions)(const AS *, AT *)) {
  // S and T are named by the caller, while AS and AT are deduced from the converter passed in.
  // That lets filters, escalations and active links share this body although their action lists
  // have different types.
  const auto *s = static_cast<const S *>(request);
  auto *t = static_cast<T *>(upper);
  CopyWorkflowKind(*s, t);
  CreateOrSet(*s, t, LIFT_COPY(LiftWorkflowCreate7), LIFT_COPY(LiftWorkflowSet7));
  // Each conversion runs only if those before it returned 0, so rc holds the first failure.
  // Members not reached stay zero in the record that Serve cleared, and WorkflowRelease can then
  // go over all four, built or not. The one converter serves both the action list and the else
  // list.
  uint32_t rc = V1ToV8WorkflowConnectStruct(&s->workflowConnect, &t->workflowConnect);
  if (rc == 0) rc = V1ToV8QualifierStruct(&s->query, &t->query);
  if (rc == 0) rc = actions(&s->actionList, &t->actionList);
  if (rc == 0) rc = actions(&s->elseList, &t->elseList);
  return rc;
}
template <class T, class A>
void WorkflowRelease(void *record, XdrBool (*connect)(XdrStream *, decltype(T::workflowConnect) *),
                     XdrBool (*qual)(XdrStream *, decltype(T::query) *), XdrBool (*actions)(XdrStream *, A *)) {
  // Serves both directions: lifted requests pass the version-8 routines, lowered replies the older
  // ones. The routine types are tied to the member types of T through decltype, so a connection or
  // qualification routine of the wrong version does not compile.
  auto *t = static_cast<T *>(record);
  Free(connect, &t->workflowConnect);
  Free(qual, &t->query);
  Free(actions, &t->actionList);
  Free(actions, &t->elseList);
}
template <class S, class T>
uint32_t FilterUp7(const void *request, void *upper) {
  // Escalations go through here as well, since their actions are filter actions: rows 22 and 23
  // use it for filters, rows 49 and 50 for escalations.
  return WorkflowUp7<S, T>(request, upper, V6ToV8FilterActionList);
}
template <class S, class T>
uint32_t LinkUp7(const void *request, void *upper) {
  return WorkflowUp7<S, T>(request, upper, V6ToV8ActiveLinkActionList);
}
template <class T>
void FilterUp7Release(void *upper) {
  WorkflowRelease<T>(upper, xdr_QzWorkflowConnectStruct8, xdr_QzQualifierStruct8, xdr_QzFilterActionList8);
}
template <class T>
void LinkUp7Release(void *upper) {
  WorkflowRelease<T>(upper, xdr_QzWorkflowConnectStruct8, xdr_QzQualifierStruct8, xdr_QzActiveLinkActionList8);
}
template <class S, class T, class AS, class AT>
uint32_t WorkflowDown7(void *upperReply, void *reply, uint32_t (*actions)(const AS *, AT *)) {
  // The mirror of WorkflowUp7, with the same order and the same stop at the first failure. The
  // members not converted are shared with the upper reply, so that reply has to outlive this one.
  auto *s = static_cast<S *>(upperReply);
  auto *t = static_cast<T *>(reply);
  CopyWorkflowKind(*s, t);
  CopyWorkflowGet7(*s, t);
  uint32_t rc = V8ToV1WorkflowConnectStruct(&s->workflowConnect, &t->workflowConnect);
  if (rc == 0) rc = V8ToV1QualifierStruct(&s->query, &t->query);
  if (rc == 0) rc = actions(&s->actionList, &t->actionList);
  if (rc == 0) rc = actions(&s->elseList, &t->elseList);
  return rc;
}
template <class S, class T>
uint32_t FilterDown7(void *upperReply, void *reply) {
  return WorkflowDown7<S, T>(upperReply, reply, V8ToV6FilterActionList);
}
template <class T>
void FilterDown7Release(void *reply) {
  WorkflowRelease<T>(reply, xdr_QzWorkflowConnectStruct, xdr_QzQualifierStruct, xdr_QzFilterActionList6);
}
uint32_t LinkDown7(void *upperReply, void *reply) {
  // No template is needed, unlike for FilterDown7, because active links have a single reply record
  // while filters and escalations have one each.
  return WorkflowDown7<QzGetActiveLink8Out, QzGetActiveLink7Out>(upperReply, reply, V8ToV6ActiveLinkActionList);
}
void LinkDown7Release(void *reply) {
  WorkflowRelease<QzGetActiveLink7Out>(reply, xdr_QzWorkflowConnectStruct, xdr_QzQualifierStruct,
                                       xdr_QzActiveLinkActionList6);
}

/* ---- 8 -> 9 and 9 -> 10: workflow actions, shared with their source ---- */

/* Everything but the two action lists is shared; the lists are converted
 * (their actions' members shared, only the arrays new). */
template <class S, class T, class AS, class AT>
uint32_t ActionsUp(const S *s, T *t, uint32_t (*actions)(const AS *, AT *)) {
  // Here the connection and the qualification are shared too, as their layout does not change in
  // these steps. That leaves two new arrays, whose elements still point at members of the source
  // record.
  CopyWorkflowRequest(*s, t);
  uint32_t rc = actions(&s->actionList, &t->actionList);
  if (rc == 0) rc = actions(&s->elseList, &t->elseList);
  return rc;
}
template <class S, class T, class AS, class AT>
uint32_t ActionsDown(const S *s, T *t, uint32_t (*actions)(const AS *, AT *)) {
  // The source is read as const: the lowered reply borrows from it and takes nothing over.
  // Ownership stays with the upper reply, and its release frees the members of the actions.
  CopyWorkflowKind(*s, t);
  CopyWorkflowGetSame(*s, t);
  uint32_t rc = actions(&s->actionList, &t->actionList);
  if (rc == 0) rc = actions(&s->elseList, &t->elseList);
  return rc;
}
template <class S, class T>
uint32_t FilterUp8(const void *request, void *upper) {
  return ActionsUp(static_cast<const S *>(request), static_cast<T *>(upper), V8ToV9FilterActionList);
}
template <class S, class T>
uint32_t FilterDown8(void *upperReply, void *reply) {
  return ActionsDown(static_cast<const S *>(upperReply), static_cast<T *>(reply), V9ToV8FilterActionList);
}
template <class T>
void ArraysRelease(void *record) {
  // Frees the two arrays and not what their elements point to. An xdr release would go down into
  // the actions and free strings that the source record still owns, and these would be freed a
  // second time with that record. It serves requests and replies alike, of filters, escalations
  // and active links.
  auto *t = static_cast<T *>(record);
  FreeArray(&t->actionList);
  FreeArray(&t->elseList);
}

/* ---- 9 -> 10 ---- */

/* Entry lists and menu lists: nothing converted; the version-10 locale
 * use and the menu list's form and active-link names stay empty. */
uint32_t ListEntryUp9(const void *request, void *upper) {
  // A plain shared copy, the qualification included, so the row has no release. A version-7
  // request comes through here with the qualification that ListEntryUp7 converted two steps
  // earlier.
  CopyListEntry9(*static_cast<const QzGetListEntry8In *>(request), static_cast<QzGetListEntry10In *>(upper));
  return 0;
}
uint32_t ListMenuUp9(const void *request, void *upper) {
  // The version-9 request is the general record of lists asked by time, which other procedures can
  // share, while version 10 has a record for menus alone.
  CopyMenuList(*static_cast<const QzGetListTimeOnly6In *>(request), static_cast<QzGetListCharMenu10In *>(upper));
  return 0;
}
/* The lists by name: no property list at version 9 (left empty). */
uint32_t ListByNameUp9(const void *request, void *upper) {
  // Used by the rows of procedures 25, 42 and 52, which have the same request record at version 9
  // and the same one at version 10.
  LiftListByName(*static_cast<const QzGetListByName8In *>(request), static_cast<QzGetListByNameAndPropsIn *>(upper));
  return 0;
}
uint32_t ListSchemaUp9(const void *request, void *upper) {
  // For a call that began at version 7 the field id list is already empty here, because
  // ListSchemaUp7 left it so; a call that came as version 8 or 9 keeps its own.
  LiftListSchema9(*static_cast<const QzGetListSchema8In *>(request), static_cast<QzGetListSchema10In *>(upper));
  return 0;
}
/* The shared delete: the form's delete with its option, the others by
 * name (no option: zero). */
template <class S>
uint32_t DeleteUp9(const void *request, void *upper) {
  const auto *s = static_cast<const S *>(request);
  auto *t = static_cast<QzDeleteObjectIn *>(upper);
  // The form's delete has a record of its own at version 9 and the other procedures share
  // QzNameOnly8In, but both go into one version-10 record. The test is made at compile time, since
  // the name-only record has no option that CopyDeleteSchema could read.
  if constexpr (std::is_same_v<S, QzDeleteSchema8In>) {
    CopyDeleteSchema(*s, t);
  } else {
    CopyDeleteByName(*s, t);
  }
  return 0;
}

/* Forms: the index list converted, both ways; the version-10 inheritance,
 * archive settings and set option stay empty. */
template <class S, class T>
uint32_t SchemaUp9(const void *request, void *upper) {
  const auto *s = static_cast<const S *>(request);
  auto *t = static_cast<T *>(upper);
  // The compound form, already in the version-8 layout, is shared here. The index list alone
  // changes its layout in this step, so SchemaUp9Release frees that list and nothing else.
  CreateOrSet(*s, t, LIFT_COPY(CopyFormCreate), LIFT_COPY(CopyFormSet));
  return V1ToV10QzIndexList(&s->indexList, &t->indexList);
}
template <class T>
void SchemaUp9Release(void *upper) {
  Free(xdr_QzIndexList10, &static_cast<T *>(upper)->indexList);
}
uint32_t GetSchemaDown9(void *upperReply, void *reply) {
  auto *s = static_cast<QzGetSchema10Out *>(upperReply);
  auto *t = static_cast<QzGetSchema8Out *>(reply);
  // As on the way up, just the index list is rebuilt. For a version-7 call the reply made here is
  // the source of GetSchemaDown7 two steps later, so it must not be released before that one.
  CopyFormGet8(*s, t);
  return V10ToV1QzIndexList(&s->indexList, &t->indexList);
}
void GetSchemaDown9Release(void *reply) { Free(xdr_QzIndexList, &static_cast<QzGetSchema8Out *>(reply)->indexList); }

/* Fields: field mapping and limit converted, both ways. */
template <class S, class T>
uint32_t FieldUp9(const void *request, void *upper) {
  const auto *s = static_cast<const S *>(request);
  auto *t = static_cast<T *>(upper);
  // One template does for create and set here, unlike from 7 to 8, because at version 8 the set
  // request has a field mapping too.
  CreateOrSet(*s, t, LIFT_COPY(CopyFieldCreate9), LIFT_COPY(CopyFieldSet9));
  if (uint32_t rc = V8ToV10QzFieldMappingStruct(&s->fieldMap, &t->fieldMap); rc != 0) return rc;
  return V8ToV10QzFieldLimitStruct(&s->limit, &t->limit);
}
template <class T>
void FieldUp9Release(void *upper) {
  auto *t = static_cast<T *>(upper);
  Free(xdr_QzFieldMappingStruct10, &t->fieldMap);
  Free(xdr_QzFieldLimitStruct10, &t->limit);
}
uint32_t GetFieldDown9(void *upperReply, void *reply) {
  auto *s = static_cast<QzGetField10Out *>(upperReply);
  auto *t = static_cast<QzGetField8Out *>(reply);
  CopyFieldGet8(*s, t);
  // Mapping before limit, as in the other field conversions; a failure in the first leaves the
  // limit unconverted, and the release below still covers both members.
  if (uint32_t rc = V10ToV8QzFieldMappingStruct(&s->fieldMap, &t->fieldMap); rc != 0) return rc;
  return V10ToV8QzFieldLimitStruct(&s->limit, &t->limit);
}
void GetFieldDown9Release(void *reply) {
  auto *t = static_cast<QzGetField8Out *>(reply);
  Free(xdr_QzFieldMappingStruct8, &t->fieldMap);
  Free(xdr_QzFieldLimitStruct8, &t->limit);
}

/* Character menus: the menu converted, both ways. */
template <class S, class T>
uint32_t MenuUp9(const void *request, void *upper) {
  const auto *s = static_cast<const S *>(request);
  auto *t = static_cast<T *>(upper);
  CreateOrSet(*s, t, LIFT_COPY(CopyMenuCreate9), LIFT_COPY(CopyMenuSet9));
  // Converts straight from the version-8 to the version-10 menu. There is no version-8 row for
  // menus, as their records are the same at versions 8 and 9.
  return V8ToV10QzCharMenuStruct(&s->menuDefn, &t->menuDefn);
}
template <class T>
void MenuUp9Release(void *upper) {
  Free(xdr_QzCharMenuStruct10, &static_cast<T *>(upper)->menuDefn);
}
uint32_t GetMenuDown9(void *upperReply, void *reply) {
  auto *s = static_cast<QzGetCharMenu10Out *>(upperReply);
  auto *t = static_cast<QzGetCharMenu8Out *>(reply);
  CopyMenuGet(*s, t);
  return V10ToV8QzCharMenuStruct(&s->menuDefn, &t->menuDefn);
}
void GetMenuDown9Release(void *reply) { Free(xdr_QzCharMenuStruct8, &static_cast<QzGetCharMenu8Out *>(reply)->menuDefn); }

template <class S, class T>
uint32_t FilterUp9(const void *request, void *upper) {
  // For a version-7 call this is the third new pair of arrays: FilterUp7 built the actions,
  // FilterUp8 new arrays over them, and this step another pair over those. The contents of the
  // actions belong to the first step throughout.
  return ActionsUp(static_cast<const S *>(request), static_cast<T *>(upper), V9ToV10FilterActionList);
}
template <class S, class T>
uint32_t FilterDown9(void *upperReply, void *reply) {
  return ActionsDown(static_cast<const S *>(upperReply), static_cast<T *>(reply), V10ToV9FilterActionList);
}
template <class S, class T>
uint32_t LinkUp9(const void *request, void *upper) {
  // The converter goes from 8 to 10 because active links keep their version-8 record at version 9.
  // That is also why kRows has no active link rows for version 8.
  return ActionsUp(static_cast<const S *>(request), static_cast<T *>(upper), V8ToV10ActiveLinkActionList);
}
uint32_t LinkDown9(void *upperReply, void *reply) {
  return ActionsDown(static_cast<const QzGetActiveLink10Out *>(upperReply), static_cast<QzGetActiveLink8Out *>(reply),
                     V10ToV8ActiveLinkActionList);
}

/* The form list with aliases: the version-10 record adds the property
 * list behind the version-9 one. */
uint32_t AliasUp9(const void *request, void *upper) {
  // The copy takes the length of the version-9 record, which has to be laid out like the start of
  // the version-10 one. The property list behind it keeps the zeros of the cleared block and reads
  // as empty. Pointers are shared, so there is no release.
  std::memcpy(upper, request, sizeof(QzGetListSchemaWithAliasIn));
  return 0;
}

/* Groups: the user name at every version; the password of the request is
 * of no use to the stand-in (left empty). */
template <class S, class T>
uint32_t GroupUp(const void *request, void *upper) {
  // The rows for versions 7 and 9 both use this. The version-7 row has no reply conversion, so the
  // reply that GroupDown9 lowered passes on as it is.
  CopyListGroup(*static_cast<const S *>(request), static_cast<T *>(upper));
  return 0;
}

/* Containers of version 7 have one owner (none for type 0: the list
 * stays empty; else a list of one, its name widened) and the first-layout
 * references (converted). */
template <class S, class T>
uint32_t ContainerUp7(const void *request, void *upper) {
  const auto *s = static_cast<const S *>(request);
  auto *t = static_cast<T *>(upper);
  if constexpr (std::is_same_v<S, QzSetContainer7In>) {
    LiftContainerSet7(*s, t);
  } else {
    LiftContainerCreate7(*s, t);
  }
  // An owner type other than 0 gives a list of length 1 whose element is allocated here. With type
  // 0 nothing is allocated, the list keeps the count 0 and a null pointer, and the release has no
  // array to free.
  if (s->ownerObjList.type != 0) {
    auto *owner = static_cast<QzContainerOwnerObj8 *>(std::calloc(1, sizeof(QzContainerOwnerObj8)));
    // A nonzero result is enough to make Serve fail. Nothing has been attached to the lifted
    // record yet, so its release finds both converted members empty.
    if (owner == nullptr) return 154;
    owner->type = s->ownerObjList.type;
    V1ToV8NameType(s->ownerObjList.ownerName, owner->ownerName);
    // The owner is attached before the references are converted, so that a failure there still
    // leaves it where ContainerUp7Release finds it.
    t->ownerObjList = {1, owner};
  }
  return V1ToV8ReferenceList(&s->references, &t->references);
}
template <class T>
void ContainerUp7Release(void *upper) {
  auto *t = static_cast<T *>(upper);
  // The owner's name is stored inside the element, so freeing the array frees the owner whole. The
  // references are a deep conversion and need their xdr routine.
  FreeArray(&t->ownerObjList);
  Free(xdr_QzReferenceList8, &t->references);
}

/* ---- fields, views and the get-multiple replies ---- */

/* Views of version 7: no locale or view type (left empty); the get reply
 * cuts the view name to 30 bytes and leaves them out. */
template <class S, class T>
uint32_t ViewUp7(const void *request, void *upper) {
  // Both copies share their members with the request and nothing is built, which is why the view
  // rows have no release for requests.
  CreateOrSet(*static_cast<const S *>(request), static_cast<T *>(upper), LIFT_COPY(LiftViewCreate7),
              LIFT_COPY(LiftViewSet7));
  return 0;
}
uint32_t ViewDown7(void *upperReply, void *reply) {
  auto *s = static_cast<QzGetVUI8Out *>(upperReply);
  auto *t = static_cast<QzGetVUI6Out *>(reply);
  CopyViewGet(*s, t);
  // The cut name is written into the reply record itself, over storage that needs no freeing. With
  // the other members shared, the row can leave the release of this reply empty.
  qz::apisrv::CutName(s->vuiName, t->vuiName, sizeof t->vuiName - 1);
  return 0;
}

uint32_t FieldsUp7(const void *request, void *upper) {
  // Sharing is enough on the way up, as the request holds no field mapping or limit that would
  // have to be converted. The conversions are all in the reply.
  LiftMultipleFields7(*static_cast<const QzGetMultipleFieldsIn *>(request),
                      static_cast<QzGetMultipleFields8In *>(upper));
  return 0;
}
uint32_t FieldsDown7(void *upperReply, void *reply) {
  auto *s = static_cast<QzGetMultipleFields8Out *>(upperReply);
  auto *t = static_cast<QzGetMultipleFieldsOut *>(reply);
  MoveOver(s, t);
  // The three lists change their layout, so they are emptied after MoveOver and before the first
  // conversion. If one fails, those after it are not reached, and the release, which uses the
  // version-7 routines, must find them empty and not holding lists of the upper layout.
  t->fieldNameList = {};
  t->fieldMapList = {};
  t->limitList = {};
  uint32_t rc = V8ToV1NameList(&s->fieldNameList, &t->fieldNameList);
  if (rc == 0) rc = V8ToV1FieldMappingList(&s->fieldMapList, &t->fieldMapList);
  if (rc == 0) rc = V8ToV1FieldLimitList(&s->limitList, &t->limitList);
  return rc;
}
void FieldsDown7Release(void *reply) {
  auto *t = static_cast<QzGetMultipleFieldsOut *>(reply);
  Free(xdr_QzNameList, &t->fieldNameList);
  Free(xdr_QzFieldMappingList, &t->fieldMapList);
  Free(xdr_QzFieldLimitList, &t->limitList);
}

// Two lists are rebuilt here and not three: field names have the same layout from version 8 on, so
// the name list stays shared and the release does not touch it.
uint32_t FieldsDown9(void *upperReply, void *reply) {
  auto *s = static_cast<QzGetMultipleFields10Out *>(upperReply);
  auto *t = static_cast<QzGetMultipleFields8Out *>(reply);
  MoveOver(s, t);
  t->fieldMapList = {};
  t->limitList = {};
  uint32_t rc = V10ToV8QzFieldMappingList(&s->fieldMapList, &t->fieldMapList);
  if (rc == 0) rc = V10ToV8QzFieldLimitList(&s->limitList, &t->limitList);
  return rc;
}
void FieldsDown9Release(void *reply) {
  auto *t = static_cast<QzGetMultipleFields8Out *>(reply);
  Free(xdr_QzFieldMappingList8, &t->fieldMapList);
  Free(xdr_QzFieldLimitList8, &t->limitList);
}

uint32_t CandidatesDown9(void *upperReply, void *reply) {
  auto *s = static_cast<QzGetMultipleExtFieldCandidates10Out *>(upperReply);
  auto *t = static_cast<QzGetMultipleExtFieldCandidatesOut *>(reply);
  MoveOver(s, t);
  // Emptied for the same reason as in FieldsDown9. The mapping list has another name in this
  // record, but its type and its converter are the same.
  t->fieldMapping = {};
  t->limitList = {};
  uint32_t rc = V10ToV8QzFieldMappingList(&s->fieldMapping, &t->fieldMapping);
  if (rc == 0) rc = V10ToV8QzFieldLimitList(&s->limitList, &t->limitList);
  return rc;
}
void CandidatesDown9Release(void *reply) {
  auto *t = static_cast<QzGetMultipleExtFieldCandidatesOut *>(reply);
  Free(xdr_QzFieldMappingList8, &t->fieldMapping);
  Free(xdr_QzFieldLimitList8, &t->limitList);
}

uint32_t SchemasDown9(void *upperReply, void *reply) {
  auto *s = static_cast<QzGetMultipleSchemas10Out *>(upperReply);
  auto *t = static_cast<QzGetMultipleSchemasOut *>(reply);
  // Takes over the members that need no conversion; the list of index lists is left to the
  // converter, and it is the one thing the release frees.
  SchemasInCommon(*s, t);
  return V10ToV1QzIndexListList(&s->indexListList, &t->indexListList);
}
void SchemasDown9Release(void *reply) {
  Free(xdr_QzIndexListList, &static_cast<QzGetMultipleSchemasOut *>(reply)->indexListList);
}

uint32_t MenusDown9(void *upperReply, void *reply) {
  auto *s = static_cast<QzGetMultipleCharMenus10Out *>(upperReply);
  auto *t = static_cast<QzGetMultipleCharMenus8Out *>(reply);
  MoveOver(s, t);
  // Emptied so that a failed conversion does not leave the version-10 list in a member that is
  // released as a version-8 one.
  t->menuDefnList = {};
  return V10ToV8QzCharMenuList(&s->menuDefnList, &t->menuDefnList);
}
void MenusDown9Release(void *reply) {
  Free(xdr_QzCharMenuList8, &static_cast<QzGetMultipleCharMenus8Out *>(reply)->menuDefnList);
}

/* The lists of action lists share their actions with the upper reply. */
template <class S, class T, class LS, class LT>
uint32_t WorkflowsDown9(void *upperReply, void *reply, uint32_t (*lists)(const LS *, LT *)) {
  auto *s = static_cast<S *>(upperReply);
  auto *t = static_cast<T *>(reply);
  // The outer lists and the action arrays within them are new, while the actions' own members
  // still belong to the upper reply. WorkflowsRelease therefore frees arrays on both levels and
  // goes no deeper.
  MoveOver(s, t);
  t->actionListList = {};
  t->elseListList = {};
  uint32_t rc = lists(&s->actionListList, &t->actionListList);
  if (rc == 0) rc = lists(&s->elseListList, &t->elseListList);
  return rc;
}
template <class S, class T>
uint32_t FiltersDown9(void *upperReply, void *reply) {
  return WorkflowsDown9<S, T>(upperReply, reply, V10ToV9FilterActionListList);
}
uint32_t LinksDown9(void *upperReply, void *reply) {
  return WorkflowsDown9<QzGetMultipleActiveLinks10Out, QzGetMultipleActiveLinksOut>(upperReply, reply,
                                                                                   V10ToV9ActiveLinkActionListList);
}
template <class T>
void WorkflowsRelease(void *reply) {
  // FreeArrays, in contrast to FreeArray in ArraysRelease, is for a list of lists. An xdr routine
  // would free the actions' members too, which the upper reply releases itself.
  auto *t = static_cast<T *>(reply);
  FreeArrays(&t->actionListList);
  FreeArrays(&t->elseListList);
}

/* The menu to expand: converted; the version-9 record's status list is of
 * no use in a request. The replies: the menu converted. */
uint32_t ExpandUp9(const void *request, void *upper) {
  const auto *s = static_cast<const QzExpandMenuOnly *>(request);
  auto *t = static_cast<QzExpandMenuOnly10In *>(upper);
  // Version 9 uses QzExpandMenuOnly for the request and the reply, while version 10 has a record
  // for each. The control and the menu are the parts that a request needs.
  t->control = s->control;
  return V8ToV10QzCharMenuStruct(&s->menuDefn, &t->menuDefn);
}
void ExpandUp9Release(void *upper) {
  Free(xdr_QzCharMenuStruct10, &static_cast<QzExpandMenuOnly10In *>(upper)->menuDefn);
}
template <class S, class T>
uint32_t ExpandDown9(void *upperReply, void *reply) {
  auto *s = static_cast<S *>(upperReply);
  auto *t = static_cast<T *>(reply);
  // The frame is shared and the menu rebuilt. The rows of procedures 108 and 118 both use this;
  // 108 needs no conversion of its request.
  CopyReplyFrame(*s, t);
  return V10ToV8QzCharMenuStruct(&s->menuDefn, &t->menuDefn);
}
template <class T>
void ExpandDown9Release(void *reply) {
  Free(xdr_QzCharMenuStruct8, &static_cast<T *>(reply)->menuDefn);
}

// Turns a list of text strings into a list of version-7 names. Five procedures share this pair:
// 11, 20, 25, 42 and 52. In such a pair the release has to name the same member as the lowering,
// with the xdr routine of the lower layout.
constexpr auto NamesDown7 =
    ListDown<QzGetListOfNames8Out, QzGetListOfNames6Out, QzTextStringList, QzNameList, &QzGetListOfNames8Out::nameList,
             &QzGetListOfNames6Out::nameList, V8TextStringListToV1NameList>;
constexpr auto NamesDown7Release = Rebuilt<QzGetListOfNames6Out, QzNameList, &QzGetListOfNames6Out::nameList, xdr_QzNameList>;
constexpr auto FieldNamesDown7 =
    ListDown<QzGetListFieldName8Out, QzGetListFieldName6Out, QzNameList8, QzNameList, &QzGetListFieldName8Out::fieldList,
             &QzGetListFieldName6Out::fieldList, V8ToV1NameList>;
constexpr auto FieldNamesDown7Release =
    Rebuilt<QzGetListFieldName6Out, QzNameList, &QzGetListFieldName6Out::fieldList, xdr_QzNameList>;
constexpr auto GroupDown9 =
    ListDown<QzGetListGroup10Out, QzGetListGroup6Out, QzGroupInfoList10, QzGroupInfoList,
             &QzGetListGroup10Out::groupList, &QzGetListGroup6Out::groupList, V10ToV1QzGroupInfoList>;
constexpr auto GroupDown9Release =
    Rebuilt<QzGetListGroup6Out, QzGroupInfoList, &QzGetListGroup6Out::groupList, xdr_QzGroupInfoList>;

// Each row gives the procedure, the version the call comes in, the request conversion with its
// release, and the reply conversion with its release. A null conversion passes that record on
// unconverted. A row with four nulls still matters: it tells Applies that the layouts agree
// although the two versions use different record routines. A conversion that allocates needs its
// release in the same row, and a pair of procedure and version must appear once.
constexpr OldLiftRow kRows[] = {
    {33, 7, GroupUp<QzGetListGroup6In, QzGetListGroup8In>, nullptr, nullptr, nullptr},
    {101, 9, AliasUp9, nullptr, nullptr, nullptr},
    {33, 9, GroupUp<QzGetListGroup8In, QzGetListGroup10In>, nullptr, GroupDown9, GroupDown9Release},
    /* 7 -> 8 */
    {1, 7, nullptr, nullptr, nullptr, nullptr},
    {2, 7, nullptr, nullptr, nullptr, nullptr},
    {3, 7, nullptr, nullptr, nullptr, nullptr},
    {4, 7, nullptr, nullptr, nullptr, nullptr},
    {5, 7, ListEntryUp7, ListEntryUp7Release, ListEntryDown7, ListEntryDown7Release},
    {7, 7, nullptr, nullptr, GetSchemaDown7, GetSchemaDown7Release},
    {8, 7, SchemaUp7<QzSetSchema7In, QzSetSchema8In>, SchemaUp7Release<QzSetSchema8In>, nullptr, nullptr},
    {9, 7, SchemaUp7<QzCreateSchema7In, QzCreateSchema8In>, SchemaUp7Release<QzCreateSchema8In>, nullptr, nullptr},
    {10, 7, nullptr, nullptr, nullptr, nullptr},
    {11, 7, ListSchemaUp7, nullptr, NamesDown7, NamesDown7Release},
    {12, 7, nullptr, nullptr, GetFieldDown7, GetFieldDown7Release},
    {13, 7, SetFieldUp7, SetFieldUp7Release, nullptr, nullptr},
    {14, 7, CreateFieldUp7, CreateFieldUp7Release, nullptr, nullptr},
    {16, 7, nullptr, nullptr, GetMenuDown7, GetMenuDown7Release},
    {17, 7, MenuUp7<QzSetCharMenu7In, QzSetCharMenu8In>, MenuUp7Release<QzSetCharMenu8In>, nullptr, nullptr},
    {18, 7, MenuUp7<QzCreateCharMenu7In, QzCreateCharMenu8In>, MenuUp7Release<QzCreateCharMenu8In>, nullptr,
     nullptr},
    {19, 7, nullptr, nullptr, nullptr, nullptr},
    {20, 7, nullptr, nullptr, NamesDown7, NamesDown7Release},
    {21, 7, nullptr, nullptr, FilterDown7<QzGetFilter8Out, QzGetFilter7Out>, FilterDown7Release<QzGetFilter7Out>},
    {22, 7, FilterUp7<QzSetFilter7In, QzSetFilter8In>, FilterUp7Release<QzSetFilter8In>, nullptr, nullptr},
    {23, 7, FilterUp7<QzCreateFilter7In, QzCreateFilter8In>, FilterUp7Release<QzCreateFilter8In>, nullptr, nullptr},
    {24, 7, nullptr, nullptr, nullptr, nullptr},
    {25, 7, nullptr, nullptr, NamesDown7, NamesDown7Release},
    {37, 7, nullptr, nullptr, nullptr, nullptr},
    {38, 7, nullptr, nullptr, LinkDown7, LinkDown7Release},
    {39, 7, LinkUp7<QzSetActiveLink7In, QzSetActiveLink8In>, LinkUp7Release<QzSetActiveLink8In>, nullptr, nullptr},
    {40, 7, LinkUp7<QzCreateActiveLink7In, QzCreateActiveLink8In>, LinkUp7Release<QzCreateActiveLink8In>, nullptr,
     nullptr},
    {41, 7, nullptr, nullptr, nullptr, nullptr},
    {42, 7, nullptr, nullptr, NamesDown7, NamesDown7Release},
    {48, 7, nullptr, nullptr, FilterDown7<QzGetEscalation8Out, QzGetEscalation7Out>,
     FilterDown7Release<QzGetEscalation7Out>},
    {49, 7, FilterUp7<QzSetEscalation7In, QzSetEscalation8In>, FilterUp7Release<QzSetEscalation8In>, nullptr,
     nullptr},
    {50, 7, FilterUp7<QzCreateEscalation7In, QzCreateEscalation8In>, FilterUp7Release<QzCreateEscalation8In>,
     nullptr, nullptr},
    {51, 7, nullptr, nullptr, nullptr, nullptr},
    {52, 7, nullptr, nullptr, NamesDown7, NamesDown7Release},
    {67, 7, nullptr, nullptr, nullptr, nullptr},
    {80, 7, nullptr, nullptr, nullptr, nullptr},
    {75, 7, ContainerUp7<QzSetContainer7In, QzSetContainer8In>, ContainerUp7Release<QzSetContainer8In>, nullptr,
     nullptr},
    {76, 7, ContainerUp7<QzCreateContainer7In, QzCreateContainer8In>, ContainerUp7Release<QzCreateContainer8In>,
     nullptr, nullptr},
    {15, 7, nullptr, nullptr, nullptr, nullptr},
    {43, 7, nullptr, nullptr, nullptr, nullptr},
    {60, 7, nullptr, nullptr, FieldNamesDown7, FieldNamesDown7Release},
    {62, 7, nullptr, nullptr, ViewDown7, nullptr},
    {63, 7, ViewUp7<QzSetVUI6In, QzSetVUI8In>, nullptr, nullptr, nullptr},
    {64, 7, ViewUp7<QzCreateVUI6In, QzCreateVUI8In>, nullptr, nullptr, nullptr},
    {65, 7, nullptr, nullptr, nullptr, nullptr},
    {66, 7, nullptr, nullptr, nullptr, nullptr},
    {77, 7, nullptr, nullptr, nullptr, nullptr},
    {79, 7, FieldsUp7, nullptr, FieldsDown7, FieldsDown7Release},
    /* 8 -> 9 */
    {21, 8, nullptr, nullptr, FilterDown8<QzGetFilter9Out, QzGetFilter8Out>, ArraysRelease<QzGetFilter8Out>},
    {22, 8, FilterUp8<QzSetFilter8In, QzSetFilter9In>, ArraysRelease<QzSetFilter9In>, nullptr, nullptr},
    {23, 8, FilterUp8<QzCreateFilter8In, QzCreateFilter9In>, ArraysRelease<QzCreateFilter9In>, nullptr, nullptr},
    {48, 8, nullptr, nullptr, FilterDown8<QzGetEscalation9Out, QzGetEscalation8Out>,
     ArraysRelease<QzGetEscalation8Out>},
    {49, 8, FilterUp8<QzSetEscalation8In, QzSetEscalation9In>, ArraysRelease<QzSetEscalation9In>, nullptr, nullptr},
    {50, 8, FilterUp8<QzCreateEscalation8In, QzCreateEscalation9In>, ArraysRelease<QzCreateEscalation9In>, nullptr,
     nullptr},
    /* 9 -> 10 */
    {5, 9, ListEntryUp9, nullptr, nullptr, nullptr},
    {7, 9, nullptr, nullptr, GetSchemaDown9, GetSchemaDown9Release},
    {8, 9, SchemaUp9<QzSetSchema8In, QzSetSchema10In>, SchemaUp9Release<QzSetSchema10In>, nullptr, nullptr},
    {9, 9, SchemaUp9<QzCreateSchema8In, QzCreateSchema10In>, SchemaUp9Release<QzCreateSchema10In>, nullptr, nullptr},
    {10, 9, DeleteUp9<QzDeleteSchema8In>, nullptr, nullptr, nullptr},
    {11, 9, ListSchemaUp9, nullptr, nullptr, nullptr},
    {12, 9, nullptr, nullptr, GetFieldDown9, GetFieldDown9Release},
    {13, 9, FieldUp9<QzSetField8In, QzSetField10In>, FieldUp9Release<QzSetField10In>, nullptr, nullptr},
    {14, 9, FieldUp9<QzCreateField8In, QzCreateField10In>, FieldUp9Release<QzCreateField10In>, nullptr, nullptr},
    {16, 9, nullptr, nullptr, GetMenuDown9, GetMenuDown9Release},
    {17, 9, MenuUp9<QzSetCharMenu8In, QzSetCharMenu10In>, MenuUp9Release<QzSetCharMenu10In>, nullptr, nullptr},
    {18, 9, MenuUp9<QzCreateCharMenu8In, QzCreateCharMenu10In>, MenuUp9Release<QzCreateCharMenu10In>, nullptr,
     nullptr},
    {19, 9, DeleteUp9<QzNameOnly8In>, nullptr, nullptr, nullptr},
    {20, 9, ListMenuUp9, nullptr, nullptr, nullptr},
    {21, 9, nullptr, nullptr, FilterDown9<QzGetFilter10Out, QzGetFilter9Out>, ArraysRelease<QzGetFilter9Out>},
    {22, 9, FilterUp9<QzSetFilter9In, QzSetFilter10In>, ArraysRelease<QzSetFilter10In>, nullptr, nullptr},
    {23, 9, FilterUp9<QzCreateFilter9In, QzCreateFilter10In>, ArraysRelease<QzCreateFilter10In>, nullptr, nullptr},
    {24, 9, DeleteUp9<QzNameOnly8In>, nullptr, nullptr, nullptr},
    {25, 9, ListByNameUp9, nullptr, nullptr, nullptr},
    {38, 9, nullptr, nullptr, LinkDown9, ArraysRelease<QzGetActiveLink8Out>},
    {39, 9, LinkUp9<QzSetActiveLink8In, QzSetActiveLink10In>, ArraysRelease<QzSetActiveLink10In>, nullptr, nullptr},
    {40, 9, LinkUp9<QzCreateActiveLink8In, QzCreateActiveLink10In>, ArraysRelease<QzCreateActiveLink10In>, nullptr,
     nullptr},
    {41, 9, DeleteUp9<QzNameOnly8In>, nullptr, nullptr, nullptr},
    {42, 9, ListByNameUp9, nullptr, nullptr, nullptr},
    {48, 9, nullptr, nullptr, FilterDown9<QzGetEscalation10Out, QzGetEscalation9Out>,
     ArraysRelease<QzGetEscalation9Out>},
    {49, 9, FilterUp9<QzSetEscalation9In, QzSetEscalation10In>, ArraysRelease<QzSetEscalation10In>, nullptr,
     nullptr},
    {50, 9, FilterUp9<QzCreateEscalation9In, QzCreateEscalation10In>, ArraysRelease<QzCreateEscalation10In>,
     nullptr, nullptr},
    {51, 9, DeleteUp9<QzNameOnly8In>, nullptr, nullptr, nullptr},
    {52, 9, ListByNameUp9, nullptr, nullptr, nullptr},
    {77, 9, DeleteUp9<QzNameOnly8In>, nullptr, nullptr, nullptr},
    {79, 9, nullptr, nullptr, FieldsDown9, FieldsDown9Release},
    {82, 9, nullptr, nullptr, LinksDown9, WorkflowsRelease<QzGetMultipleActiveLinksOut>},
    {83, 9, nullptr, nullptr, FiltersDown9<QzGetMultipleFilters10Out, QzGetMultipleFilters9Out>,
     WorkflowsRelease<QzGetMultipleFilters9Out>},
    {84, 9, nullptr, nullptr, FiltersDown9<QzGetMultipleEscalations10Out, QzGetMultipleEscalations9Out>,
     WorkflowsRelease<QzGetMultipleEscalations9Out>},
    {86, 9, nullptr, nullptr, SchemasDown9, SchemasDown9Release},
    {87, 9, nullptr, nullptr, MenusDown9, MenusDown9Release},
    {107, 9, nullptr, nullptr, CandidatesDown9, CandidatesDown9Release},
    {108, 9, nullptr, nullptr, ExpandDown9<QzExpandSSMenu10Out, QzExpandSSMenuOut>,
     ExpandDown9Release<QzExpandSSMenuOut>},
    {118, 9, ExpandUp9, ExpandUp9Release, ExpandDown9<QzExpandMenuOnly10Out, QzExpandMenuOnly>,
     ExpandDown9Release<QzExpandMenuOnly>},
};

}  // namespace

// The table has static storage, so the caller must not free it, and row pointers stay valid for
// the whole run.
const OldLiftRow *LiftOld::Rows(size_t *count) {
  *count = sizeof kRows / sizeof kRows[0];
  return kRows;
}

// Decides the whole chain before anything is converted. A version-7 call makes a LiftOld for 8,
// that one a LiftOld for 9, and that one a Lift10; if one of them does not apply, the answer is
// false here too. The recursion ends because the version grows by one each time and 10 leaves this
// class.
bool LiftOld::Applies(const Call &call) {
  if (call.version < 7 || call.version > 9) return false;
  const QzStubFn upper = qz::stubs::StubFor(call.procedure, call.version + 1);
  upperRow_ = upper != nullptr ? qz::stubs::FindStub(upper) : nullptr;
  if (upperRow_ == nullptr) return false;
  // The loop runs to the end of the table without a break; as no pair of procedure and version
  // appears twice, it finds one row or none. Procedure 5 has rows for 7 and 9 but none for 8, so
  // the middle step depends on the record routines being equal.
  row_ = nullptr;
  for (const OldLiftRow &r : kRows) {
    if (r.procedure == call.procedure && r.version == call.version) row_ = &r;
  }
  /* Without a row only records of the same routine pass as they are. */
  if (row_ == nullptr && (call.row->request != upperRow_->request || call.row->reply != upperRow_->reply)) {
    return false;
  }
  // The copy keeps the other values of the call. Its request and reply still point at the lower
  // records at this point, and Serve replaces both before the upper call uses them.
  upperCall_ = call;
  upperCall_.version = call.version + 1;
  upperCall_.row = upperRow_;
  if (upperCall_.version == 10) {
    upper10_ = std::make_unique<Lift10>();
    return upper10_->Applies(upperCall_);
  }
  upperOld_ = std::make_unique<LiftOld>();
  return upperOld_->Applies(upperCall_);
}

// Needs a successful Applies before it, which sets upperRow_, upperCall_ and one of the two upper
// lifts. For a version-7 call of procedure 5 the request is converted by ListEntryUp7, passes 8 as
// it is and is converted by ListEntryUp9; the reply comes back copied at 9 and at 8, and
// ListEntryDown7 lowers it last.
bool LiftOld::Serve(const Handler &handler, Call &call) {
  upperReply_ = std::calloc(1, upperRow_->replySize);
  if (upperReply_ == nullptr) return false;
  // The block is zeroed because the up functions fill just part of it. It is allocated only for a
  // row with a conversion, and Release depends on this: a non-null upperRequest_ means that row_
  // is set.
  if (row_ != nullptr && row_->up != nullptr) {
    upperRequest_ = std::calloc(1, upperRow_->requestSize);
    if (upperRequest_ == nullptr || row_->up(call.request, upperRequest_) != 0) return false;
  }
  upperCall_.request = upperRequest_ != nullptr ? upperRequest_ : call.request;
  upperCall_.reply = upperReply_;
  // Set before the upper call and not after it, so that Release also goes up the chain when that
  // call fails halfway. If the request conversion failed, it stays unset, and the upper lift,
  // which has done nothing, is not released.
  served_ = true;
  const bool ok = upper10_ != nullptr ? upper10_->Serve(handler, upperCall_) : upperOld_->Serve(handler, upperCall_);
  if (!ok) return false;
  // The copy below reads as many bytes as the lower reply has, from a block with the size of the
  // upper one. A row without a reply conversion is therefore right only where the lower record is
  // laid out like the upper one or like its start.
  if (row_ == nullptr || row_->down == nullptr) {
    /* The same layout: the reply shares the upper one's members, which
     * the upper calls release. */
    std::memcpy(call.reply, upperReply_, call.row->replySize);
    return true;
  }
  // Set before the conversion runs, so that a reply converted in part is released as well.
  lowered_ = true;
  return row_->down(upperReply_, call.reply) == 0;
}

// The order matters. First goes what this step built in the reply, then the upper call's records,
// then the lifted request. The upper steps may share members of that request, and the lowered
// reply shares members of the upper one, so a record is released after those that borrow from it.
void LiftOld::Release(Call &call) {
  if (lowered_ && row_->releaseDown != nullptr) row_->releaseDown(call.reply);
  // The reply may still hold pointers that belong to the upper reply. Clearing it before the upper
  // release leaves no pointer to freed memory in the caller's record.
  std::memset(call.reply, 0, call.row->replySize);
  // The upper release works on upperReply_ and clears it, so that block has to exist until after
  // this call and is freed further down.
  if (served_) {
    if (upper10_ != nullptr) {
      upper10_->Release(upperCall_);
    } else {
      upperOld_->Release(upperCall_);
    }
  }
  // Frees the members that the conversion built, also after one that failed partway; the block
  // itself goes on the next line. Setting both pointers to null afterwards keeps the destructor
  // from freeing the blocks again.
  if (upperRequest_ != nullptr && row_->releaseUp != nullptr) row_->releaseUp(upperRequest_);
  std::free(upperRequest_);
  std::free(upperReply_);
  upperRequest_ = upperReply_ = nullptr;
}

// After Release both pointers are null and these calls do nothing. The destructor frees the two
// blocks themselves; members that a conversion built are freed by Release, which has to run before
// it.
LiftOld::~LiftOld() {
  std::free(upperRequest_);
  std::free(upperReply_);
}

}  // namespace standin
