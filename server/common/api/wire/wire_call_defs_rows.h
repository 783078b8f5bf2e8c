/*
 * Member tables of the definition-object call records of versions 10 and
 * 11 (wire_call_defs_layout.h), one macro a record family:
 * `QZW_ROWS_<Family>(T, ControlRoutine)` gives the rows of record T, the
 * control record coded by ControlRoutine; a family whose sub-records
 * changed between versions also has `QZW_ROWS_<Family>Of` with their types.
 * Included only by the files that define the records' routines.
 */
#ifndef QZ_WIRE_WIRE_CALL_DEFS_ROWS_H
#define QZ_WIRE_WIRE_CALL_DEFS_ROWS_H

#include "wire/wire_codec.h"

// The status list has the version-6 routine whatever control routine the table is given. Like the
// other row macros, this one ends without a comma, so the caller writes the commas between rows.
#define QZW_STATUS(T) QZW_REC(T, status, xdr_QzStatusList6)
// The bound applies to names a request sends through a pointer. Replies use QZW_CHARS for their
// names, which takes no bound as an argument.
#define QZW_NAME(T, m) QZW_STRING(T, m, 255)
// A request's owner holds at most 31 bytes at versions 10 and 11.
#define QZW_OWNER(T) QZW_STRING(T, owner, 31)
// The members every get reply ends with, from the help text on.
#define QZW_GET_TAIL(T)                                                                  \
  QZW_TEXT(T, helpText, QZW_NONE), QZW_INT(T, timestamp), QZW_CHARS(T, owner),           \
      QZW_CHARS(T, lastChanged), QZW_TEXT(T, changeDiary, QZW_NONE)
// The request form of the tail. Both texts have no bound, the owner is limited to 31 bytes, and
// there is neither a timestamp nor a last changer. The property list is not included, because
// field and view requests end without one; families that have it add it themselves.
#define QZW_SET_TAIL(T) \
  QZW_STRING(T, helpText, QZW_NONE), QZW_OWNER(T), QZW_STRING(T, changeDiary, QZW_NONE)
// The owner list's member name is a parameter because the active link reply calls it ownersList
// and the other replies ownerList. The rows expand with pointers to members of T, or offsets into
// it, only if that name is right, so a wrong one stops the build.
#define QZW_MULTI_TAIL(T, owners)                                                                  \
  QZW_REC(T, helpTextList, xdr_QzTextStringList), QZW_REC(T, timestampList, xdr_QzTimestampList), \
      QZW_REC(T, owners, xdr_QzNameList), QZW_REC(T, lastChangedList, xdr_QzNameList),             \
      QZW_REC(T, changeDiaryList, xdr_QzTextStringList)

/* ---- shared ---- */
#define QZW_ROWS_DeleteObjectIn(T, Ctl)                                                              \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_UINT(T, deleteOption)
// The time is a signed row (QZW_INT), while masks, options and IDs are unsigned. Keep the row kind
// in step with the member's type when adding to a table.
#define QZW_ROWS_GetListByNameIn(T, Ctl)                                                             \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_INT(T, changedSince)
// The rows of GetListByNameIn with a property list added at the end. The shared part must stay in
// the same order in both.
#define QZW_ROWS_GetListByNameAndPropsIn(T, Ctl)                                                     \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_INT(T, changedSince),                                                                          \
  QZW_REC(T, objPropList, xdr_QzPropList)
// Names are returned as a list of texts, not as QzNameList8 like the get-multiple replies use.
#define QZW_ROWS_GetListOfNamesOut(T, Ctl)                                                           \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_REC(T, nameList, xdr_QzTextStringList),                                                        \
  QZW_STATUS(T)

/* ---- forms ---- */
#define QZW_SCHEMA_ROWS(T)                                                                                  \
  QZW_REC(T, schema, xdr_QzCompoundSchema8), QZW_REC(T, schemaInheritanceList, xdr_QzSchemaInheritanceList), \
      QZW_REC(T, groupList, xdr_QzPermissionList), QZW_REC(T, admingrpList, xdr_QzInternalIdList),          \
      QZW_REC(T, getListFields, xdr_QzEntryListFieldList), QZW_REC(T, sortList, xdr_QzSortList),             \
      QZW_REC(T, indexList, xdr_QzIndexList10), QZW_REC(T, archiveInfo, xdr_QzArchiveInfoStruct)
// The form rows are shared by set, create and get, so a new form member goes into QZW_SCHEMA_ROWS
// once. The set option is the last row, after the property list; placing it beside the mask would
// change the order of the record.
#define QZW_ROWS_SetSchemaIn(T, Ctl)                                                                 \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name), QZW_UINT(T, mask),                                    \
  QZW_NAME(T, newName), QZW_SCHEMA_ROWS(T), QZW_NAME(T, defaultVui),                                 \
  QZW_SET_TAIL(T), QZW_REC(T, objPropList, xdr_QzPropList),                                          \
  QZW_UINT(T, setOption)
// Leaves out mask, newName and setOption from the set table. The default view follows the shared
// form rows, as it does in the other two form tables.
#define QZW_ROWS_CreateSchemaIn(T, Ctl)                                                              \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name), QZW_SCHEMA_ROWS(T),                                   \
  QZW_NAME(T, defaultVui), QZW_SET_TAIL(T),                                                          \
  QZW_REC(T, objPropList, xdr_QzPropList)
// The default view is a QZW_CHARS row here and a bounded QZW_NAME row in the requests, because the
// reply holds it as a name type and the requests as a pointer. Using the same row kind for both
// would not fit the members.
#define QZW_ROWS_GetSchemaOut(T, Ctl)                                                                \
  QZW_REC(T, control, Ctl), QZW_SCHEMA_ROWS(T), QZW_CHARS(T, defaultVui),                            \
  QZW_GET_TAIL(T), QZW_REC(T, objPropList, xdr_QzPropList),                                          \
  QZW_STATUS(T)
// One list for each row of GetSchemaOut, in the same order, with the existence flags and names put
// in front. Inheritance and archive lists are what this table has beyond the older
// QzGetMultipleSchemasOut record; the index list is also of a newer type.
#define QZW_ROWS_GetMultipleSchemasOut(T, Ctl)                                                       \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_REC(T, existList, xdr_QzBooleanList),                                                          \
  QZW_REC(T, nameList, xdr_QzNameList8),                                                             \
  QZW_REC(T, schemaList, xdr_QzCompoundSchemaList8),                                                 \
  QZW_REC(T, schemaInheritanceListList, xdr_QzSchemaInheritanceListList),                            \
  QZW_REC(T, groupListList, xdr_QzPermissionListList),                                               \
  QZW_REC(T, admingrpListList, xdr_QzInternalIdListList),                                            \
  QZW_REC(T, getListFieldsList, xdr_QzEntryListFieldListList),                                       \
  QZW_REC(T, sortListList, xdr_QzSortListList),                                                      \
  QZW_REC(T, indexListList, xdr_QzIndexListList10),                                                  \
  QZW_REC(T, archiveInfoList, xdr_QzArchiveInfoList),                                                \
  QZW_REC(T, defaultVuiList, xdr_QzNameList8),                                                       \
  QZW_MULTI_TAIL(T, ownerList),                                                                      \
  QZW_REC(T, objPropListList, xdr_QzPropListList),                                                   \
  QZW_STATUS(T)
// The time precedes the name, the reverse of GetListByNameIn. The older form list requests keep
// the same order and stop earlier: version 7 after schemaType, version 8 after fieldIdList.
#define QZW_ROWS_GetListSchemaIn(T, Ctl)                                                             \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_INT(T, changedSince),                                                                          \
  QZW_NAME(T, name),                                                                                 \
  QZW_UINT(T, schemaType),                                                                           \
  QZW_REC(T, fieldIdList, xdr_QzInternalIdList),                                                     \
  QZW_REC(T, objPropList, xdr_QzPropList)
// The last row is a QZW_OPT row, which takes the type of the list as well as its routine. In
// GetListSchemaIn the same member is a plain QZW_REC row, so the two requests do not code their
// field ID list alike.
#define QZW_ROWS_GetMultipleSchemasIn(T, Ctl)                                                        \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_REC(T, nameList, xdr_QzNameList8),                                                             \
  QZW_UINT(T, mask),                                                                                 \
  QZW_INT(T, changedSince),                                                                          \
  QZW_REC(T, typeList, xdr_QzUnsignedIntList),                                                       \
  QZW_OPT(T, fieldIdList, QzInternalIdList, xdr_QzInternalIdList)

/* ---- fields ---- */
#define QZW_FIELD_TAIL(T)                                                                          \
  QZW_REC(T, defaultVal, xdr_QzValueStruct), QZW_REC(T, permissions, xdr_QzPermissionList),       \
      QZW_REC(T, limit, xdr_QzFieldLimitStruct10), QZW_REC(T, dInstanceList, xdr_QzDisplayInstanceList)
// The form name and field ID together select the field. The rows match the members of
// QzGetField6In, and the name bound of 255 is what this table adds to them.
#define QZW_ROWS_GetFieldIn(T, Ctl)                                                                  \
  QZW_REC(T, control, Ctl), QZW_NAME(T, schema),                                                     \
  QZW_UINT(T, fieldId), QZW_UINT(T, mask)
// Mask stands after fieldName, and the rows have no data type. The shared field rows (default
// value, permissions, limit, display instances) come before the texts and owner.
#define QZW_ROWS_SetFieldIn(T, Ctl)                                                                  \
  QZW_REC(T, control, Ctl), QZW_NAME(T, schema), QZW_UINT(T, fieldId),                               \
  QZW_NAME(T, fieldName), QZW_UINT(T, mask),                                                         \
  QZW_REC(T, fieldMap, xdr_QzFieldMappingStruct10), QZW_UINT(T, option),                             \
  QZW_UINT(T, createMode), QZW_FIELD_TAIL(T), QZW_SET_TAIL(T)
// Has reservedIdOK between the ID and the name as a QZW_UCHAR row, not a QZW_UINT one, since the
// member is a QzBoolean. The data type comes between the mapping and option; the set table has
// nothing there.
#define QZW_ROWS_CreateFieldIn(T, Ctl)                                                               \
  QZW_REC(T, control, Ctl), QZW_NAME(T, schema), QZW_UINT(T, fieldId),                               \
  QZW_UCHAR(T, reservedIdOK), QZW_NAME(T, fieldName),                                                \
  QZW_REC(T, fieldMap, xdr_QzFieldMappingStruct10), QZW_UINT(T, dataType),                           \
  QZW_UINT(T, option), QZW_UINT(T, createMode),                                                      \
  QZW_FIELD_TAIL(T), QZW_SET_TAIL(T)
// From the mapping to the display instances the rows are those of CreateFieldIn; the reply tail
// and status follow. A member added to one of these tables in that stretch normally belongs in the
// other too.
#define QZW_ROWS_GetFieldOut(T, Ctl)                                                                 \
  QZW_REC(T, control, Ctl), QZW_CHARS(T, fieldName),                                                 \
  QZW_REC(T, fieldMap, xdr_QzFieldMappingStruct10), QZW_UINT(T, dataType),                           \
  QZW_UINT(T, option), QZW_UINT(T, createMode), QZW_FIELD_TAIL(T),                                   \
  QZW_GET_TAIL(T), QZW_STATUS(T)
// Names, Maps and Limits are pasted onto xdr_ to form routine names: QzNameList8 becomes
// xdr_QzNameList8. They must therefore be plain type names, and because of the pasting an argument
// that is itself a macro would not be expanded first. Ctl is different: it is passed as the
// complete routine name.
#define QZW_ROWS_GetMultipleFieldsOutOf(T, Ctl, Names, Maps, Limits)                                 \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_REC(T, existList, xdr_QzBooleanList),                                                          \
  QZW_REC(T, fieldIdList, xdr_QzInternalIdList),                                                     \
  QZW_REC(T, fieldNameList, xdr_##Names),                                                            \
  QZW_REC(T, fieldMapList, xdr_##Maps),                                                              \
  QZW_REC(T, dataTypeList, xdr_QzUnsignedIntList),                                                   \
  QZW_REC(T, optionList, xdr_QzUnsignedIntList),                                                     \
  QZW_REC(T, createModeList, xdr_QzUnsignedIntList),                                                 \
  QZW_REC(T, defaultValList, xdr_QzValueList),                                                       \
  QZW_REC(T, permissionList, xdr_QzPermissionListList),                                              \
  QZW_REC(T, limitList, xdr_##Limits),                                                               \
  QZW_REC(T, dInstanceListList, xdr_QzDisplayInstanceListList),                                      \
  QZW_MULTI_TAIL(T, ownerList),                                                                      \
  QZW_STATUS(T)
// Fixes the list types for versions 10 and 11. An older record uses the Of form directly, for
// example with QzNameList, QzFieldMappingList and QzFieldLimitList for the version-7 reply.
#define QZW_ROWS_GetMultipleFieldsOut(T, Ctl) \
  QZW_ROWS_GetMultipleFieldsOutOf(T, Ctl, QzNameList8, QzFieldMappingList10, QzFieldLimitList10)
// Returns the field ID although the request also carries one, so the caller should take the ID
// from the reply. Status comes last, as in the other replies.
#define QZW_ROWS_CreateFieldOut(T, Ctl)                                                              \
  QZW_REC(T, control, Ctl), QZW_UINT(T, fieldId),                                                    \
  QZW_STATUS(T)
// The delete option follows the ID. The general DeleteObjectIn table does not fit here, because a
// field needs its form as well as its own identity.
#define QZW_ROWS_DeleteFieldIn(T, Ctl)                                                               \
  QZW_REC(T, control, Ctl), QZW_NAME(T, schema),                                                     \
  QZW_UINT(T, fieldId),                                                                              \
  QZW_UINT(T, deleteOption)
// The first text is the member called name, where most field requests have schema. The type filter
// precedes the time.
#define QZW_ROWS_GetListFieldIn(T, Ctl)                                                              \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_UINT(T, fieldType),                                                                            \
  QZW_INT(T, changedSince)
// Returns IDs and no names; names have their own call, with the rows below.
#define QZW_ROWS_GetListFieldOut(T, Ctl)                                                             \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_REC(T, idList, xdr_QzInternalIdList),                                                          \
  QZW_STATUS(T)
// The text is the member table and has no bound, unlike the 255-byte names in the neighbouring
// requests. Replacing the row with QZW_NAME would refuse longer texts.
#define QZW_ROWS_GetListFieldNameIn(T, Ctl)                                                          \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_STRING(T, table, QZW_NONE)
// The reply to the request above: a list of names in the long type, then the status.
#define QZW_ROWS_GetListFieldNameOut(T, Ctl)                                                         \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_REC(T, fieldList, xdr_QzNameList8),                                                            \
  QZW_STATUS(T)
// Time is the last row, after the mask. The version-7 request ends at the mask, so it cannot share
// this table.
#define QZW_ROWS_GetMultipleFieldsIn(T, Ctl)                                                         \
  QZW_REC(T, control, Ctl), QZW_NAME(T, schema),                                                     \
  QZW_REC(T, fieldIdList, xdr_QzInternalIdList), QZW_UINT(T, mask),                                  \
  QZW_INT(T, changedSince)

/* ---- views ---- */
// A locale sent in a request holds 64 bytes, as at version 12.
constexpr uint32_t kLocaleBound = sizeof(QzLocaleType12) - 1;
// kLocaleBound, defined just above, leaves one byte of the array for the closing null: a locale
// type of 65 bytes gives a bound of 64. It applies to the set and create requests below, not to
// this one, which sends no locale.
#define QZW_ROWS_GetVUIIn(T, Ctl)                                                                    \
  QZW_REC(T, control, Ctl), QZW_NAME(T, schema),                                                     \
  QZW_UINT(T, vuiId), QZW_UINT(T, mask)
// The locale has its own routine where the view name beside it is a QZW_CHARS row. A locale that
// fills all 16 bytes leaves no room for a closing null, so code that reads it must not count on
// finding one.
#define QZW_ROWS_GetVUIOut(T, Ctl)                                                                   \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_CHARS(T, vuiName),                                                                             \
  QZW_REC(T, locale, xdr_QzLocaleType), /* may fill all 16 bytes */                                  \
  QZW_UINT(T, vuiType),                                                                              \
  QZW_REC(T, dPropList, xdr_QzPropList),                                                             \
  QZW_GET_TAIL(T),                                                                                   \
  QZW_STATUS(T)
// The wanted view IDs are in wantList and the ones returned are in gotList of the reply, so the
// two tables use different member names for the same kind of list.
#define QZW_ROWS_GetMultipleVUIsIn(T, Ctl)                                                           \
  QZW_REC(T, control, Ctl), QZW_NAME(T, schema),                                                     \
  QZW_REC(T, wantList, xdr_QzInternalIdList), QZW_UINT(T, mask),                                     \
  QZW_INT(T, changedSince)
// The reply to GetMultipleVUIsIn. It has the rows of GetVUIOut as lists, after the existence flags
// and the IDs. There is no object property list at the end, as views have display properties
// instead.
#define QZW_ROWS_GetMultipleVUIsOut(T, Ctl)                                                          \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_REC(T, existList, xdr_QzBooleanList),                                                          \
  QZW_REC(T, gotList, xdr_QzInternalIdList),                                                         \
  QZW_REC(T, nameList, xdr_QzNameList8),                                                             \
  QZW_REC(T, localeList, xdr_QzLocaleList),                                                          \
  QZW_REC(T, vuiTypeList, xdr_QzUnsignedIntList),                                                    \
  QZW_REC(T, dPropListList, xdr_QzPropListList),                                                     \
  QZW_MULTI_TAIL(T, ownerList),                                                                      \
  QZW_STATUS(T)
// Locale and type come between the view name and the mask. The locale is a bounded string here,
// while the reply holds it in the short fixed type, so a request can carry a longer locale than
// GetVUIOut returns.
#define QZW_ROWS_SetVUIIn(T, Ctl)                                                                    \
  QZW_REC(T, control, Ctl), QZW_NAME(T, schema), QZW_UINT(T, vuiId),                                 \
  QZW_NAME(T, vuiName), QZW_STRING(T, locale, kLocaleBound), QZW_UINT(T, vuiType),                   \
  QZW_UINT(T, mask), QZW_REC(T, dPropList, xdr_QzPropList), QZW_SET_TAIL(T)
// The set rows without the mask, so the display properties follow the type directly.
#define QZW_ROWS_CreateVUIIn(T, Ctl)                                                                 \
  QZW_REC(T, control, Ctl), QZW_NAME(T, schema), QZW_UINT(T, vuiId),                                 \
  QZW_NAME(T, vuiName), QZW_STRING(T, locale, kLocaleBound),                                         \
  QZW_UINT(T, vuiType), QZW_REC(T, dPropList, xdr_QzPropList),                                       \
  QZW_SET_TAIL(T)
// Gives back the view ID, in the same shape as CreateFieldOut does for fields.
#define QZW_ROWS_CreateVUIOut(T, Ctl)                                                                \
  QZW_REC(T, control, Ctl), QZW_UINT(T, vuiId),                                                      \
  QZW_STATUS(T)
// The form is in the member called name, not schema as in the other view requests, and the record
// has no delete option, unlike the one for fields.
#define QZW_ROWS_DeleteVUIIn(T, Ctl)                                                                 \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_UINT(T, vuiId)

/* ---- character menus ---- */
#define QZW_ROWS_GetCharMenuIn(T, Ctl)                                                               \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_UINT(T, mask)
// The row for menuDefn names its version-10 routine directly, so this table fits records with that
// menu type alone. The older single-menu records have the same members but need tables naming
// their own menu routines.
#define QZW_ROWS_GetCharMenuOut(T, Ctl)                                                              \
  QZW_REC(T, control, Ctl), QZW_UINT(T, refreshCode),                                                \
  QZW_REC(T, menuDefn, xdr_QzCharMenuStruct10), QZW_GET_TAIL(T),                                     \
  QZW_REC(T, objPropList, xdr_QzPropList), QZW_STATUS(T)
// Menus is the one list type that changes between versions; it is pasted onto xdr_ to name the
// routine. With QzCharMenuList8 the same rows serve the reply of versions 8 and 9.
#define QZW_ROWS_GetMultipleCharMenusOutOf(T, Ctl, Menus)                                            \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_REC(T, existList, xdr_QzBooleanList),                                                          \
  QZW_REC(T, nameList, xdr_QzNameList8),                                                             \
  QZW_REC(T, refreshCodeList, xdr_QzUnsignedIntList),                                                \
  QZW_REC(T, menuDefnList, xdr_##Menus),                                                             \
  QZW_MULTI_TAIL(T, ownerList),                                                                      \
  QZW_REC(T, objPropListList, xdr_QzPropListList),                                                   \
  QZW_STATUS(T)
// Names the version-10 menu list, leaving record and control routine to the caller. Versions 10
// and 11 can differ in the control record and still share these rows.
#define QZW_ROWS_GetMultipleCharMenusOut(T, Ctl) \
  QZW_ROWS_GetMultipleCharMenusOutOf(T, Ctl, QzCharMenuList10)
// The part that set and create have in common, property list included. A row added here changes
// both requests, but not the reply, which lists its rows separately.
#define QZW_MENU_BODY(T)                                                                        \
  QZW_UINT(T, refreshCode), QZW_REC(T, menuDefn, xdr_QzCharMenuStruct10), QZW_SET_TAIL(T),      \
      QZW_REC(T, objPropList, xdr_QzPropList)
// Adds the mask and new name between the name and the shared body.
#define QZW_ROWS_SetCharMenuIn(T, Ctl)                                                               \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_UINT(T, mask), QZW_NAME(T, newName),                                                           \
  QZW_MENU_BODY(T)
// The name is followed at once by the shared body, so refreshCode is the third row; in the set
// table it is the fifth.
#define QZW_ROWS_CreateCharMenuIn(T, Ctl)                                                            \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_MENU_BODY(T)
// Has two lists of names, of forms and of active links, and no single name. They have the same
// type, so exchanging the two rows would still compile and would silently swap the lists.
#define QZW_ROWS_GetListCharMenuIn(T, Ctl)                                                           \
  QZW_REC(T, control, Ctl), QZW_INT(T, changedSince),                                                \
  QZW_REC(T, formNameList, xdr_QzNameList8),                                                         \
  QZW_REC(T, actLinkNameList, xdr_QzNameList8),                                                      \
  QZW_REC(T, objPropList, xdr_QzPropList)

/* ---- filters and escalations ---- */
#define QZW_ACTIONS(T, Actions) QZW_REC(T, actionList, xdr_##Actions), QZW_REC(T, elseList, xdr_##Actions)
// The get-multiple counterpart of the macro above: lists of action lists. Actions and else actions
// share one argument, so both always go through the same routine.
#define QZW_ACTION_LISTS(T, Lists) \
  QZW_REC(T, actionListList, xdr_##Lists), QZW_REC(T, elseListList, xdr_##Lists)
// The connection and qualification still have their version-8 routines at versions 10 and 11; of
// the sub-records in this head, only the actions moved on to version 10. The head has no control
// or name row, so set, create and get can each put their own rows before it.
#define QZW_FILTER_HEAD(T)                                                                          \
  QZW_UINT(T, order), QZW_REC(T, workflowConnect, xdr_QzWorkflowConnectStruct8), QZW_UINT(T, opSet), \
      QZW_UINT(T, enable), QZW_REC(T, query, xdr_QzQualifierStruct8), QZW_ACTIONS(T, QzFilterActionList10)
// The reply is the shared head between the control record and the reply tail. The property list
// stands after the texts and before the status.
#define QZW_ROWS_GetFilterOut(T, Ctl)                                                                \
  QZW_REC(T, control, Ctl), QZW_FILTER_HEAD(T),                                                      \
  QZW_GET_TAIL(T),                                                                                   \
  QZW_REC(T, objPropList, xdr_QzPropList),                                                           \
  QZW_STATUS(T)
// Name, mask and new name come before the shared head, so a change to the head reaches all three
// single-filter tables.
#define QZW_ROWS_SetFilterIn(T, Ctl)                                                                 \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_UINT(T, mask), QZW_NAME(T, newName),                                                           \
  QZW_FILTER_HEAD(T), QZW_SET_TAIL(T),                                                               \
  QZW_REC(T, objPropList, xdr_QzPropList)
// Leaves out mask and newName; the rest is the set table.
#define QZW_ROWS_CreateFilterIn(T, Ctl)                                                              \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_FILTER_HEAD(T), QZW_SET_TAIL(T),                                                               \
  QZW_REC(T, objPropList, xdr_QzPropList)
// Lists follow the order of the single filter: order, connection, opSet, enable, qualification,
// actions. The plain numbers share one routine, so a mistaken swap of orderList, opSetList or
// enableList would not be caught by the compiler.
#define QZW_ROWS_GetMultipleFiltersOutOf(T, Ctl, Actions)                                            \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_REC(T, existList, xdr_QzBooleanList),                                                          \
  QZW_REC(T, nameList, xdr_QzNameList8),                                                             \
  QZW_REC(T, orderList, xdr_QzUnsignedIntList),                                                      \
  QZW_REC(T, workflowConnectList, xdr_QzWorkflowConnectList8),                                       \
  QZW_REC(T, opSetList, xdr_QzUnsignedIntList),                                                      \
  QZW_REC(T, enableList, xdr_QzUnsignedIntList),                                                     \
  QZW_REC(T, queryList, xdr_QzQualifierList8),                                                       \
  QZW_ACTION_LISTS(T, Actions),                                                                      \
  QZW_MULTI_TAIL(T, ownerList),                                                                      \
  QZW_REC(T, objPropListList, xdr_QzPropListList),                                                   \
  QZW_STATUS(T)
// Supplies the version-10 action lists. The version-9 reply has the same rows with
// QzFilterActionListList9, passed to the Of form.
#define QZW_ROWS_GetMultipleFiltersOut(T, Ctl) \
  QZW_ROWS_GetMultipleFiltersOutOf(T, Ctl, QzFilterActionListList10)
// The filter head with the time record in place of order and without opSet. The actions are filter
// actions, so a new filter action type has to be brought in here as well as in the filter head.
#define QZW_ESCALATION_HEAD(T)                                                                             \
  QZW_REC(T, escalationTm, xdr_QzEscalationTmStruct), QZW_REC(T, workflowConnect, xdr_QzWorkflowConnectStruct8), \
      QZW_UINT(T, enable), QZW_REC(T, query, xdr_QzQualifierStruct8), QZW_ACTIONS(T, QzFilterActionList10)
// Same frame as GetFilterOut around the escalation head: reply tail, property list, status.
#define QZW_ROWS_GetEscalationOut(T, Ctl)                                                            \
  QZW_REC(T, control, Ctl), QZW_ESCALATION_HEAD(T),                                                  \
  QZW_GET_TAIL(T),                                                                                   \
  QZW_REC(T, objPropList, xdr_QzPropList),                                                           \
  QZW_STATUS(T)
// Uses the request tail, so the owner is bounded at 31 bytes while both names are bounded at 255.
#define QZW_ROWS_SetEscalationIn(T, Ctl)                                                             \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_UINT(T, mask), QZW_NAME(T, newName),                                                           \
  QZW_ESCALATION_HEAD(T), QZW_SET_TAIL(T),                                                           \
  QZW_REC(T, objPropList, xdr_QzPropList)
// As with filters, create drops mask and newName, and the time record follows the name directly.
#define QZW_ROWS_CreateEscalationIn(T, Ctl)                                                          \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_ESCALATION_HEAD(T), QZW_SET_TAIL(T),                                                           \
  QZW_REC(T, objPropList, xdr_QzPropList)
// The times have a list routine of their own, where the filter table has a list of plain numbers.
// There is no opSet list. The remaining rows run in the order of the filter table.
#define QZW_ROWS_GetMultipleEscalationsOutOf(T, Ctl, Actions)                                        \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_REC(T, existList, xdr_QzBooleanList),                                                          \
  QZW_REC(T, nameList, xdr_QzNameList8),                                                             \
  QZW_REC(T, escalationTmList, xdr_QzEscalationTmList),                                              \
  QZW_REC(T, workflowConnectList, xdr_QzWorkflowConnectList8),                                       \
  QZW_REC(T, enableList, xdr_QzUnsignedIntList),                                                     \
  QZW_REC(T, queryList, xdr_QzQualifierList8),                                                       \
  QZW_ACTION_LISTS(T, Actions),                                                                      \
  QZW_MULTI_TAIL(T, ownerList),                                                                      \
  QZW_REC(T, objPropListList, xdr_QzPropListList),                                                   \
  QZW_STATUS(T)
// Uses the same action list type as the filter reply of versions 10 and 11, so the two should be
// changed together.
#define QZW_ROWS_GetMultipleEscalationsOut(T, Ctl) \
  QZW_ROWS_GetMultipleEscalationsOutOf(T, Ctl, QzFilterActionListList10)

/* ---- active links ---- */
#define QZW_AL_HEAD(T)                                                                                  \
  QZW_UINT(T, order), QZW_REC(T, workflowConnect, xdr_QzWorkflowConnectStruct8),                        \
      QZW_REC(T, groupList, xdr_QzInternalIdList), QZW_UINT(T, executeMask), QZW_UINT(T, controlField), \
      QZW_UINT(T, focusField), QZW_UINT(T, enable), QZW_REC(T, query, xdr_QzQualifierStruct8),          \
      QZW_ACTIONS(T, QzActiveLinkActionList10)
// The active link head adds to the filter's the group list, execute mask and the control and focus
// fields, and has no opSet. Its action type belongs to active links, so it does not follow changes
// to filter actions.
#define QZW_ROWS_GetActiveLinkOut(T, Ctl)                                                            \
  QZW_REC(T, control, Ctl), QZW_AL_HEAD(T),                                                          \
  QZW_GET_TAIL(T),                                                                                   \
  QZW_REC(T, objPropList, xdr_QzPropList),                                                           \
  QZW_STATUS(T)
// Nine rows come from the shared head, with actionList and elseList making up the last two of its
// ten; all of them lie between newName and the help text.
#define QZW_ROWS_SetActiveLinkIn(T, Ctl)                                                             \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_UINT(T, mask), QZW_NAME(T, newName),                                                           \
  QZW_AL_HEAD(T), QZW_SET_TAIL(T),                                                                   \
  QZW_REC(T, objPropList, xdr_QzPropList)
// The head follows the name directly, starting with order.
#define QZW_ROWS_CreateActiveLinkIn(T, Ctl)                                                          \
  QZW_REC(T, control, Ctl), QZW_NAME(T, name),                                                       \
  QZW_AL_HEAD(T), QZW_SET_TAIL(T),                                                                   \
  QZW_REC(T, objPropList, xdr_QzPropList)
// The control and focus fields are ID lists here, while order, executeMask and enable are lists of
// plain unsigned numbers. This is the table that passes ownersList to the shared tail; writing
// ownerList as in the other families would not match the record.
#define QZW_ROWS_GetMultipleActiveLinksOutOf(T, Ctl, Actions)                                        \
  QZW_REC(T, control, Ctl),                                                                          \
  QZW_REC(T, existList, xdr_QzBooleanList),                                                          \
  QZW_REC(T, nameList, xdr_QzNameList8),                                                             \
  QZW_REC(T, orderList, xdr_QzUnsignedIntList),                                                      \
  QZW_REC(T, workflowConnectList, xdr_QzWorkflowConnectList8),                                       \
  QZW_REC(T, groupListList, xdr_QzInternalIdListList),                                               \
  QZW_REC(T, executeMaskList, xdr_QzUnsignedIntList),                                                \
  QZW_REC(T, controlFieldList, xdr_QzInternalIdList),                                                \
  QZW_REC(T, focusFieldList, xdr_QzInternalIdList),                                                  \
  QZW_REC(T, enableList, xdr_QzUnsignedIntList),                                                     \
  QZW_REC(T, queryList, xdr_QzQualifierList8),                                                       \
  QZW_ACTION_LISTS(T, Actions),                                                                      \
  QZW_MULTI_TAIL(T, ownersList),                                                                     \
  QZW_REC(T, objPropListList, xdr_QzPropListList),                                                   \
  QZW_STATUS(T)
// Supplies the version-10 action lists. The older record of the same name as this family,
// QzGetMultipleActiveLinksOut, has QzActiveLinkActionListList instead and needs the Of form.
#define QZW_ROWS_GetMultipleActiveLinksOut(T, Ctl) \
  QZW_ROWS_GetMultipleActiveLinksOutOf(T, Ctl, QzActiveLinkActionListList10)

#endif
