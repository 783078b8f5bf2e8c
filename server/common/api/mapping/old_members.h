/*
 * The member tables of the steps of versions 9, 8 and 7, one a record
 * family: the members a family's two layouts hold alike, by name
 * (`QZ_OLD_<FAMILY>(X)` calls X once a member). `QZ_COPY_SAME_MEMBERS`
 * (`base/member_rows.h`) makes the routine that copies a table's members,
 * sharing, from one layout into the other. What a family converts, drops
 * or cuts is its exception list, written beside its converter. A member missing from one of the
 * layouts, or of another size there, fails to compile.
 */
#ifndef QZ_MAPPING_OLD_MEMBERS_H
#define QZ_MAPPING_OLD_MEMBERS_H

#include <type_traits>

#include "base/member_rows.h"

namespace qz::mapping::old {

/* The control record and the members every definition get reply ends
 * with, from the help text on, at versions 7 to 10 (owner and last-changed
 * names keep their width). */
#define QZ_OLD_GET_TAIL(X) \
  X(control) X(helpText_len) X(helpText_val) X(timestamp) X(owner) X(lastChanged) X(changeDiary_len) \
  X(changeDiary_val) X(status)
QZ_COPY_SAME_MEMBERS(GetTail, QZ_OLD_GET_TAIL)

/* The members the get-multiple form replies of versions 9 and 10 have in
 * common: all but the inheritance, archive and index lists. */
#define QZ_OLD_MULTIPLE_SCHEMAS(X)                                                                    \
  X(control) X(existList) X(nameList) X(schemaList) X(groupListList) X(admingrpListList)              \
  X(getListFieldsList) X(sortListList) X(defaultVuiList) X(helpTextList) X(timestampList) X(ownerList) \
  X(lastChangedList) X(changeDiaryList) X(objPropListList) X(status)
QZ_COPY_SAME_MEMBERS(SchemasInCommon, QZ_OLD_MULTIPLE_SCHEMAS)

/* The replies of a control record, one list or menu and the status list:
 * all but the list converted. */
#define QZ_OLD_REPLY_FRAME(X) X(control) X(status)
QZ_COPY_SAME_MEMBERS(CopyReplyFrame, QZ_OLD_REPLY_FRAME)

/* ---- entries ---- */

/* The entry list requests 10 -> 8 and 8 -> 6; version 8 has no locale use
 * (dropped); 8 -> 6 converts the qualification and shortens the form. */
#define QZ_OLD_LIST_ENTRY_7(X) X(control) X(getListFields) X(sortList) X(firstRetrieve) X(maxRetrieve)
#define QZ_OLD_LIST_ENTRY_9(X) QZ_OLD_LIST_ENTRY_7(X) X(schema) X(qualifier) X(mask)
/* The entry list replies 6 -> 8: the entries converted. */
#define QZ_OLD_LIST_ENTRY_OUT(X) X(control) X(numMatches) X(status)
/* The statistics request 8 -> 6: qualification and target converted. */
#define QZ_OLD_STATISTICS(X) X(control) X(statistic) X(groupByList)
QZ_COPY_SAME_MEMBERS(CopyListEntry7, QZ_OLD_LIST_ENTRY_7)
QZ_COPY_SAME_MEMBERS(CopyListEntry9, QZ_OLD_LIST_ENTRY_9)
QZ_COPY_SAME_MEMBERS(CopyListEntryOut, QZ_OLD_LIST_ENTRY_OUT)
QZ_COPY_SAME_MEMBERS(CopyStatistics, QZ_OLD_STATISTICS)

/* ---- export, import, form cache ---- */

/* The export requests 8 -> 6 (the items converted, no view type) and
 * 10 -> 8 (no lock). */
#define QZ_OLD_EXPORT_7(X) X(control) X(displayTag)
#define QZ_OLD_EXPORT_9(X) QZ_OLD_EXPORT_7(X) X(structList) X(vuiType)
/* The import request 8 -> 7: the items converted. */
#define QZ_OLD_IMPORT_7(X) X(control) X(importBuf_len) X(importBuf_val) X(importOption)
/* The form cache request 8 -> 6 (the form name goes whole: a longer one
 * fails to encode) and its reply 6 -> 8 (menu names become texts). */
#define QZ_OLD_FORM_CACHE_IN(X) X(control) X(form) X(mostRecentActLink) X(mostRecentMenu)
#define QZ_OLD_FORM_CACHE_OUT(X)                                                                  \
  X(control) X(formLastModified) X(numActLinkOnForm) X(numActLinkSince) X(groupsLastChanged)     \
  X(userLastChanged) X(status)
QZ_COPY_SAME_MEMBERS(CopyExport7, QZ_OLD_EXPORT_7)
QZ_COPY_SAME_MEMBERS(CopyExport9, QZ_OLD_EXPORT_9)
QZ_COPY_SAME_MEMBERS(CopyImport7, QZ_OLD_IMPORT_7)
QZ_COPY_SAME_MEMBERS(CopyFormCacheIn, QZ_OLD_FORM_CACHE_IN)
QZ_COPY_SAME_MEMBERS(CopyFormCacheOut, QZ_OLD_FORM_CACHE_OUT)

/* ---- deletes and lists of definitions ---- */

/* The shared delete request 10 -> 8: into the form's delete (with its
 * option) or the delete by name (the option dropped). */
#define QZ_OLD_DELETE_BY_NAME(X) X(control) X(name)
#define QZ_OLD_DELETE_SCHEMA(X) QZ_OLD_DELETE_BY_NAME(X) X(deleteOption)
/* The form list 8 -> 6 (the name shortened, no field ids) and the field
 * get-multiple 8 -> 6 (the form shortened, no changed-since time). */
#define QZ_OLD_LIST_SCHEMA(X) X(control) X(changedSince) X(schemaType)
#define QZ_OLD_MULTIPLE_FIELDS_IN(X) X(control) X(fieldIdList) X(mask)
/* The group list 10 -> 8 and 8 -> 6 (the password apart). */
#define QZ_OLD_LIST_GROUP(X) X(control) X(userName)
/* The user list 8 -> 6. */
#define QZ_OLD_LIST_USER(X) X(control) X(userListType)
QZ_COPY_SAME_MEMBERS(CopyListUser, QZ_OLD_LIST_USER)
QZ_COPY_SAME_MEMBERS(CopyDeleteByName, QZ_OLD_DELETE_BY_NAME)
QZ_COPY_SAME_MEMBERS(CopyDeleteSchema, QZ_OLD_DELETE_SCHEMA)
QZ_COPY_SAME_MEMBERS(CopyListSchema, QZ_OLD_LIST_SCHEMA)
QZ_COPY_SAME_MEMBERS(CopyMultipleFieldsIn, QZ_OLD_MULTIPLE_FIELDS_IN)
QZ_COPY_SAME_MEMBERS(CopyListGroup, QZ_OLD_LIST_GROUP)

/* ---- forms ---- */

/* Every form layout of versions 7 to 10: permissions, administrators,
 * list fields, sorting, properties. */
#define QZ_OLD_FORM(X) X(groupList) X(admingrpList) X(getListFields) X(sortList) X(objPropList)
/* The create and set requests of versions 8 to 10 besides; version 8
 * takes the first-layout index list (converted), and has no inheritance,
 * archive settings or set option (dropped). */
#define QZ_OLD_FORM_IN(X) \
  QZ_OLD_FORM(X) X(control) X(name) X(schema) X(defaultVui) X(helpText) X(owner) X(changeDiary)
#define QZ_OLD_FORM_SET(X) QZ_OLD_FORM_IN(X) X(mask) X(newName)
/* The get replies 8 -> 10: the index list converted. */
#define QZ_OLD_FORM_GET_8(X) QZ_OLD_FORM(X) QZ_OLD_GET_TAIL(X) X(schema) X(defaultVui)
/* The get replies 7 -> 8: the compound form converted; version 7 has no
 * default view. */
#define QZ_OLD_FORM_GET_7(X) QZ_OLD_FORM(X) QZ_OLD_GET_TAIL(X) X(indexList)
/* The create and set requests 8 -> 7: the compound form converted, the
 * names shortened; version 7 has no default view (dropped). */
#define QZ_OLD_FORM_IN_7(X) QZ_OLD_FORM(X) X(control) X(indexList) X(helpText) X(owner) X(changeDiary)
#define QZ_OLD_FORM_SET_7(X) QZ_OLD_FORM_IN_7(X) X(mask)
QZ_COPY_SAME_MEMBERS(CopyFormCreate, QZ_OLD_FORM_IN)
QZ_COPY_SAME_MEMBERS(CopyFormSet, QZ_OLD_FORM_SET)
QZ_COPY_SAME_MEMBERS(CopyFormGet8, QZ_OLD_FORM_GET_8)
QZ_COPY_SAME_MEMBERS(CopyFormGet7, QZ_OLD_FORM_GET_7)
QZ_COPY_SAME_MEMBERS(CopyFormCreate7, QZ_OLD_FORM_IN_7)
QZ_COPY_SAME_MEMBERS(CopyFormSet7, QZ_OLD_FORM_SET_7)

/* ---- fields ---- */

/* Every field layout of versions 7 to 10; the field mapping and the limit
 * change at versions 8 and 10 (converted). */
#define QZ_OLD_FIELD(X) X(option) X(createMode) X(defaultVal) X(permissions) X(dInstanceList)
/* The create and set requests 8 -> 7 (form and field names shortened). */
#define QZ_OLD_FIELD_IN_7(X) QZ_OLD_FIELD(X) X(control) X(fieldId) X(helpText) X(owner) X(changeDiary)
#define QZ_OLD_FIELD_SET_7(X) QZ_OLD_FIELD_IN_7(X) X(mask)
#define QZ_OLD_FIELD_CREATE_7(X) QZ_OLD_FIELD_IN_7(X) X(reservedIdOK) X(dataType)
/* The same requests 10 -> 8, whose names keep their width. */
#define QZ_OLD_FIELD_SET_9(X) QZ_OLD_FIELD_SET_7(X) X(schema) X(fieldName)
#define QZ_OLD_FIELD_CREATE_9(X) QZ_OLD_FIELD_CREATE_7(X) X(schema) X(fieldName)
/* The get replies 7 -> 8 (the field name widened) and 8 -> 10. */
#define QZ_OLD_FIELD_GET_7(X) QZ_OLD_FIELD(X) QZ_OLD_GET_TAIL(X) X(dataType)
#define QZ_OLD_FIELD_GET_8(X) QZ_OLD_FIELD_GET_7(X) X(fieldName)
QZ_COPY_SAME_MEMBERS(CopyFieldSet7, QZ_OLD_FIELD_SET_7)
QZ_COPY_SAME_MEMBERS(CopyFieldCreate7, QZ_OLD_FIELD_CREATE_7)
QZ_COPY_SAME_MEMBERS(CopyFieldSet9, QZ_OLD_FIELD_SET_9)
QZ_COPY_SAME_MEMBERS(CopyFieldCreate9, QZ_OLD_FIELD_CREATE_9)
QZ_COPY_SAME_MEMBERS(CopyFieldGet7, QZ_OLD_FIELD_GET_7)
QZ_COPY_SAME_MEMBERS(CopyFieldGet8, QZ_OLD_FIELD_GET_8)

/* ---- character menus ---- */

/* Every menu layout of versions 7 to 10; the menu itself changes at
 * versions 8 and 10 (converted). */
#define QZ_OLD_MENU(X) X(refreshCode) X(objPropList)
/* The create and set requests 8 -> 7 (names shortened) and 10 -> 8. */
#define QZ_OLD_MENU_IN_7(X) QZ_OLD_MENU(X) X(control) X(helpText) X(owner) X(changeDiary)
#define QZ_OLD_MENU_SET_7(X) QZ_OLD_MENU_IN_7(X) X(mask)
#define QZ_OLD_MENU_CREATE_9(X) QZ_OLD_MENU_IN_7(X) X(name)
#define QZ_OLD_MENU_SET_9(X) QZ_OLD_MENU_SET_7(X) X(name) X(newName)
/* The get replies 7 -> 8 and 8 -> 10. */
#define QZ_OLD_MENU_GET(X) QZ_OLD_MENU(X) QZ_OLD_GET_TAIL(X)
/* The menu list 10 -> 6: no form or active-link names (dropped). */
#define QZ_OLD_MENU_LIST(X) X(control) X(changedSince)
QZ_COPY_SAME_MEMBERS(CopyMenuList, QZ_OLD_MENU_LIST)
QZ_COPY_SAME_MEMBERS(CopyMenuCreate7, QZ_OLD_MENU_IN_7)
QZ_COPY_SAME_MEMBERS(CopyMenuSet7, QZ_OLD_MENU_SET_7)
QZ_COPY_SAME_MEMBERS(CopyMenuCreate9, QZ_OLD_MENU_CREATE_9)
QZ_COPY_SAME_MEMBERS(CopyMenuSet9, QZ_OLD_MENU_SET_9)
QZ_COPY_SAME_MEMBERS(CopyMenuGet, QZ_OLD_MENU_GET)

/* ---- containers ---- */

/* The create and set requests 8 -> 7: names shortened, the owners cut to
 * the first, the references converted. */
#define QZ_OLD_CONTAINER_IN(X)                                                                      \
  X(control) X(mask) X(groupList) X(admingrpList) X(label) X(description) X(type) X(removeFlag)   \
  X(helpText) X(owner) X(changeDiary) X(objPropList)
/* The list request 8 -> 7 (the owners cut to the first). */
#define QZ_OLD_CONTAINER_LIST(X) X(control) X(changedSince) X(containerTypes) X(attributes)
/* The get reply 7 -> 8: the single owner becomes a list, the references
 * converted. */
#define QZ_OLD_CONTAINER_GET(X)                                                                     \
  QZ_OLD_GET_TAIL(X) X(groupList) X(admingrpList) X(label_len) X(label_val) X(description_len)    \
  X(description_val) X(type) X(objPropList)
QZ_COPY_SAME_MEMBERS(CopyContainerIn, QZ_OLD_CONTAINER_IN)
QZ_COPY_SAME_MEMBERS(CopyContainerList, QZ_OLD_CONTAINER_LIST)
QZ_COPY_SAME_MEMBERS(CopyContainerGet, QZ_OLD_CONTAINER_GET)

/* ---- views ---- */

/* The create and set requests 8 -> 7: form and view names shortened;
 * version 7 has no locale or view type (dropped). */
#define QZ_OLD_VIEW_CREATE(X) X(control) X(vuiId) X(dPropList) X(helpText) X(owner) X(changeDiary)
#define QZ_OLD_VIEW_SET(X) QZ_OLD_VIEW_CREATE(X) X(mask)
/* The get reply 7 -> 8: the view name widened, locale and type empty. */
#define QZ_OLD_VIEW_GET(X) QZ_OLD_GET_TAIL(X) X(dPropList)
QZ_COPY_SAME_MEMBERS(CopyViewCreate, QZ_OLD_VIEW_CREATE)
QZ_COPY_SAME_MEMBERS(CopyViewSet, QZ_OLD_VIEW_SET)
QZ_COPY_SAME_MEMBERS(CopyViewGet, QZ_OLD_VIEW_GET)

/* ---- filters, escalations, active links ---- */

/* What each kind holds besides the workflow. */
#define QZ_OLD_FILTER_KIND(X) X(order) X(opSet)
#define QZ_OLD_ACTIVE_LINK_KIND(X) X(order) X(groupList) X(executeMask) X(controlField) X(focusField)
/* The requests' and the get replies' ends. */
#define QZ_OLD_WORKFLOW_IN_TAIL(X) X(helpText) X(owner) X(changeDiary) X(objPropList)
#define QZ_OLD_WORKFLOW_OUT_TAIL(X) QZ_OLD_GET_TAIL(X) X(objPropList)
/* The create and set requests 8 -> 7: the workflow connection, the
 * qualification and the actions converted, the names shortened. */
#define QZ_OLD_WORKFLOW_CREATE_7(X) X(control) X(enable) QZ_OLD_WORKFLOW_IN_TAIL(X)
#define QZ_OLD_WORKFLOW_SET_7(X) QZ_OLD_WORKFLOW_CREATE_7(X) X(mask)
/* The same requests 10 -> 9 and 9 -> 8: only the actions converted. */
#define QZ_OLD_WORKFLOW_CREATE(X) QZ_OLD_WORKFLOW_CREATE_7(X) X(name) X(workflowConnect) X(query)
#define QZ_OLD_WORKFLOW_SET(X) QZ_OLD_WORKFLOW_CREATE(X) X(mask) X(newName)
/* The get replies 7 -> 8 (connection and qualification converted), and
 * 8 -> 9 and 9 -> 10 (only the actions converted). */
#define QZ_OLD_WORKFLOW_GET_7(X) X(enable) QZ_OLD_WORKFLOW_OUT_TAIL(X)
#define QZ_OLD_WORKFLOW_GET(X) QZ_OLD_WORKFLOW_GET_7(X) X(workflowConnect) X(query)
QZ_COPY_SAME_MEMBERS(CopyFilterKind, QZ_OLD_FILTER_KIND)
QZ_COPY_SAME_MEMBERS(CopyActiveLinkKind, QZ_OLD_ACTIVE_LINK_KIND)
QZ_COPY_SAME_MEMBERS(CopyWorkflowCreate7, QZ_OLD_WORKFLOW_CREATE_7)
QZ_COPY_SAME_MEMBERS(CopyWorkflowSet7, QZ_OLD_WORKFLOW_SET_7)
QZ_COPY_SAME_MEMBERS(CopyWorkflowCreateSame, QZ_OLD_WORKFLOW_CREATE)
QZ_COPY_SAME_MEMBERS(CopyWorkflowSetSame, QZ_OLD_WORKFLOW_SET)
QZ_COPY_SAME_MEMBERS(CopyWorkflowGet7, QZ_OLD_WORKFLOW_GET_7)
QZ_COPY_SAME_MEMBERS(CopyWorkflowGetSame, QZ_OLD_WORKFLOW_GET)

/* The kind of a workflow record, told by the members only it has. */
template <class T, class = void>
struct HasOpSet : std::false_type {};
template <class T>
struct HasOpSet<T, std::void_t<decltype(&T::opSet)>> : std::true_type {};
template <class T, class = void>
struct HasEscalationTime : std::false_type {};
template <class T>
struct HasEscalationTime<T, std::void_t<decltype(&T::escalationTm)>> : std::true_type {};
/* A set request, told from a create request or a get reply. */
template <class T, class = void>
struct HasMask : std::false_type {};
template <class T>
struct HasMask<T, std::void_t<decltype(&T::mask)>> : std::true_type {};

/* The members of the record's kind. */
template <class S, class T>
void CopyWorkflowKind(const S &s, T *t) {
  if constexpr (HasOpSet<T>::value) {
    CopyFilterKind(s, t);
  } else if constexpr (HasEscalationTime<T>::value) {
    t->escalationTm = s.escalationTm;
  } else {
    CopyActiveLinkKind(s, t);
  }
}

/* A create or set request of versions 8 to 10 into the next version's
 * layout (everything but the action lists), and 8 -> 7 (everything but
 * what that step converts or shortens). */
template <class S, class T>
void CopyWorkflowRequest(const S &s, T *t) {
  CopyWorkflowKind(s, t);
  if constexpr (HasMask<T>::value) {
    CopyWorkflowSetSame(s, t);
  } else {
    CopyWorkflowCreateSame(s, t);
  }
}
template <class S, class T>
void CopyWorkflowRequest7(const S &s, T *t) {
  CopyWorkflowKind(s, t);
  if constexpr (HasMask<T>::value) {
    CopyWorkflowSet7(s, t);
  } else {
    CopyWorkflowCreate7(s, t);
  }
}

}  // namespace qz::mapping::old

#endif
