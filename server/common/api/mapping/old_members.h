/*
 * The member tables of the steps of versions 9, 8 and 7, one a record
 * family: the members a family's two layouts hold alike, by name
 * (`QZ_OLD_<FAMILY>(X)` calls X once a member). `QZ_OLD_SHARED_COPY` makes
 * the routine that copies a table's members, sharing, from one layout
 * into the other. What a family converts, drops or cuts is its exception
 * list, written beside its converter. A member missing from one of the
 * layouts, or of another size there, fails to compile.
 */
#ifndef QZ_MAPPING_OLD_MEMBERS_H
#define QZ_MAPPING_OLD_MEMBERS_H

#include "apisrv/member_rows.h"

#define QZ_OLD_SAME_ROW(m) QZ_SAME_MEMBER(S, T, m),
#define QZ_OLD_SHARED_COPY(Name, LIST)                                          \
  template <class S, class T>                                                   \
  void Name(const S &s, T *t) {                                                 \
    static constexpr qz::apisrv::SameMember kRows[] = {LIST(QZ_OLD_SAME_ROW)}; \
    qz::apisrv::CopySameMembers(&s, t, kRows);                                  \
  }

namespace qz::mapping::old {

/* The control record and the members every definition get reply ends
 * with, from the help text on, at versions 7 to 10 (owner and last-changed
 * names keep their width). */
#define QZ_OLD_GET_TAIL(X) \
  X(control) X(helpText_len) X(helpText_val) X(timestamp) X(owner) X(lastChanged) X(changeDiary_len) \
  X(changeDiary_val) X(status)
QZ_OLD_SHARED_COPY(GetTail, QZ_OLD_GET_TAIL)

/* The members the get-multiple form replies of versions 9 and 10 have in
 * common: all but the inheritance, archive and index lists. */
#define QZ_OLD_MULTIPLE_SCHEMAS(X)                                                                    \
  X(control) X(existList) X(nameList) X(schemaList) X(groupListList) X(admingrpListList)              \
  X(getListFieldsList) X(sortListList) X(defaultVuiList) X(helpTextList) X(timestampList) X(ownerList) \
  X(lastChangedList) X(changeDiaryList) X(objPropListList) X(status)
QZ_OLD_SHARED_COPY(SchemasInCommon, QZ_OLD_MULTIPLE_SCHEMAS)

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
QZ_OLD_SHARED_COPY(CopyFormCreate, QZ_OLD_FORM_IN)
QZ_OLD_SHARED_COPY(CopyFormSet, QZ_OLD_FORM_SET)
QZ_OLD_SHARED_COPY(CopyFormGet8, QZ_OLD_FORM_GET_8)
QZ_OLD_SHARED_COPY(CopyFormGet7, QZ_OLD_FORM_GET_7)
QZ_OLD_SHARED_COPY(CopyFormCreate7, QZ_OLD_FORM_IN_7)
QZ_OLD_SHARED_COPY(CopyFormSet7, QZ_OLD_FORM_SET_7)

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
QZ_OLD_SHARED_COPY(CopyFieldSet7, QZ_OLD_FIELD_SET_7)
QZ_OLD_SHARED_COPY(CopyFieldCreate7, QZ_OLD_FIELD_CREATE_7)
QZ_OLD_SHARED_COPY(CopyFieldSet9, QZ_OLD_FIELD_SET_9)
QZ_OLD_SHARED_COPY(CopyFieldCreate9, QZ_OLD_FIELD_CREATE_9)
QZ_OLD_SHARED_COPY(CopyFieldGet7, QZ_OLD_FIELD_GET_7)
QZ_OLD_SHARED_COPY(CopyFieldGet8, QZ_OLD_FIELD_GET_8)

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
QZ_OLD_SHARED_COPY(CopyMenuCreate7, QZ_OLD_MENU_IN_7)
QZ_OLD_SHARED_COPY(CopyMenuSet7, QZ_OLD_MENU_SET_7)
QZ_OLD_SHARED_COPY(CopyMenuCreate9, QZ_OLD_MENU_CREATE_9)
QZ_OLD_SHARED_COPY(CopyMenuSet9, QZ_OLD_MENU_SET_9)
QZ_OLD_SHARED_COPY(CopyMenuGet, QZ_OLD_MENU_GET)

}  // namespace qz::mapping::old

#endif
