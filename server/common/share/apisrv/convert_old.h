/*
 * Converters of the nested records of the older generations (protocol
 * versions 7 to 10): names and name lists, qualifier trees, assignments,
 * form parts, containers and references, character menus, field limits,
 * workflow actions, entry, user and group lists. `V1` is the first layout
 * of a type. They keep the contract of apisrv.h (source first, 0 or a
 * message number, destination cleared first and empty after a failure) and
 * build every nested record anew unless the comment says it is shared or
 * moved.
 *
 * What an older layout cannot carry is never passed over silently: a
 * dropped or changed member is noted to the thread's CutWatch under its
 * member name (the mapping turns that into a warning); a member whose loss
 * would change what a request does (a qualifier node taking its condition
 * from a field) is refused with 310 and noted the same way.
 */
#ifndef QZ_APISRV_CONVERT_OLD_H
#define QZ_APISRV_CONVERT_OLD_H

#include <cstdint>

#include "qzapi_defs.h"
#include "crypto/password_protect.h"
#include "qzapi_types.h"
#include "wire/wire_defs_old.h"
#include "wire/wire_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Codes of their own. */
constexpr uint32_t kConvertNameTooLong = 103;   /* counted text above 254 bytes */
constexpr uint32_t kConvertNoArray = 165;       /* a list without an array */
constexpr uint32_t kConvertEmptyList = 216;     /* an empty list */
constexpr uint32_t kConvertEnumNotCarried = 8949; /* enumeration layout 7 lacks */

/* ---- names (31-byte first layout, 255-byte version 8) ---- */
uint32_t V1ToV8NameType(const char *source, char *destination);
/* Cut to 30 bytes of whole characters; 0 and nothing done for null. */
uint32_t V8ToV1NameType(const char *source, char *destination);
uint32_t V1ToV8NameList(const QzNameList *source, QzNameList8 *destination);
/* Names that do not fit 30 bytes whole are left out (noted). */
uint32_t V8ToV1NameList(const QzNameList8 *source, QzNameList *destination);
uint32_t V1NameListToV8TextStringList(const QzNameList *source, QzTextStringList *destination);
uint32_t QZNameListToV8TextStringList(const QZNameList *source, QzTextStringList *destination);
uint32_t V8TextStringListToV1NameList(const QzTextStringList *source, QzNameList *destination);
/* In place: a header holding counted texts is rebuilt as 255-byte names
 * (QZNameList form) and back. 0 for a null list. */
uint32_t convert8TslToQZNameList(QzTextStringList *list);
uint32_t convert8TslFromQzNameList8(QzTextStringList *list);
/* The same on the form-name lists of API workflow connections and the
 * selected-element lists of API structure items: every list is switched, a
 * list that fails is left empty and the first failure is returned; the menu
 * fix-ups change nothing and return 0. */
uint32_t convert8TslToQZWorkflowConnectStruct(QZWorkflowConnectStruct *record);
uint32_t convert8TslFromQZWorkflowConnectStruct(QZWorkflowConnectStruct *record);
uint32_t convert8TslToQZWorkflowConnectList(QZWorkflowConnectList *list);
uint32_t convert8TslFromQZWorkflowConnectList(QZWorkflowConnectList *list);
uint32_t convert8TslToQZStructItemList(QZStructItemList *list);
uint32_t convert8TslFromQZStructItemList(QZStructItemList *list);
uint32_t convert10TslToQZCharMenuStruct(QZCharMenuStruct *menu);
uint32_t convert10TslToQZCharMenuList(QZCharMenuList *list);
uint32_t convert10TslToQZCharMenuItemStruct(QZCharMenuItemStruct *item);
uint32_t convert10TslFromQZCharMenuStruct(QZCharMenuStruct *menu);
uint32_t convert10TslFromQZCharMenuList(QZCharMenuList *list);
uint32_t convert10TslFromQZCharMenuItemStruct(QZCharMenuItemStruct *item);

/* ---- qualifier trees, first layout <-> version 8 ----
 * 0, 233, 154 (no memory, or a tree deeper than the walk allows), 310. */
uint32_t V1ToV8QualifierStruct(const QzQualifierStruct *source, QzQualifierStruct8 *destination);
uint32_t V8ToV1QualifierStruct(const QzQualifierStruct8 *source, QzQualifierStruct *destination);
uint32_t V1ToV8AndOrStruct(const QzAndOrStruct *source, QzAndOrStruct8 *destination);
uint32_t V8ToV1AndOrStruct(const QzAndOrStruct8 *source, QzAndOrStruct *destination);
uint32_t V1ToV8RelOpStruct(const QzRelOpStruct *source, QzRelOpStruct8 *destination);
uint32_t V8ToV1RelOpStruct(const QzRelOpStruct8 *source, QzRelOpStruct *destination);
uint32_t V1ToV8ArithOpStruct(const QzArithOpStruct *source, QzArithOpStruct8 *destination);
uint32_t V8ToV1ArithOpStruct(const QzArithOpStruct8 *source, QzArithOpStruct *destination);
uint32_t V1ToV8FieldValueOrArithStruct(const QzFieldValueOrArithStruct *source,
                                       QzFieldValueOrArithStruct8 *destination);
uint32_t V8ToV1FieldValueOrArithStruct(const QzFieldValueOrArithStruct8 *source,
                                       QzFieldValueOrArithStruct *destination);
uint32_t V1ToV8QueryValueStruct(const QzQueryValueStruct *source, QzQueryValueStruct8 *destination);
uint32_t V8ToV1QueryValueStruct(const QzQueryValueStruct8 *source, QzQueryValueStruct *destination);

/* ---- assignments, layout 4 <-> version 8 ----
 * 0, 233, 154 (no memory, in a deep copy too), 310. Nothing of the source
 * is changed or shared. */
#define QZ_APISRV_PAIR_DECL(Up, Down, Old, New)                 \
  uint32_t Up(const Old *source, New *destination);            \
  uint32_t Down(const New *source, Old *destination);
QZ_APISRV_PAIR_DECL(V4ToV8AssignStruct, V8ToV4AssignStruct, QzAssignStruct4, QzAssignStruct8)
QZ_APISRV_PAIR_DECL(V4ToV8AssignFieldStruct, V8ToV4AssignFieldStruct, QzAssignFieldStruct4, QzAssignFieldStruct8)
QZ_APISRV_PAIR_DECL(V4ToV8ArithOpAssignStruct, V8ToV4ArithOpAssignStruct, QzArithOpAssignStruct4,
                    QzArithOpAssignStruct8)
QZ_APISRV_PAIR_DECL(V4ToV8FunctionAssignStruct, V8ToV4FunctionAssignStruct, QzFunctionAssignStruct4,
                    QzFunctionAssignStruct8)
QZ_APISRV_PAIR_DECL(V4ToV8AssignList, V8ToV4AssignList, QzAssignList4, QzAssignList8)
QZ_APISRV_PAIR_DECL(V4ToV8FieldAssignStruct, V8ToV4FieldAssignStruct, QzFieldAssignStruct4, QzFieldAssignStruct8)
QZ_APISRV_PAIR_DECL(V4ToV8FieldAssignList, V8ToV4FieldAssignList, QzFieldAssignList4, QzFieldAssignList8)
QZ_APISRV_PAIR_DECL(V4ToV8FieldCharacteristics, V8ToV4FieldCharacteristics, QzFieldCharacteristics4,
                    QzFieldCharacteristics8)

/* ---- form parts, workflow connections, field mappings, indexes,
 * containers, references, export items ----
 * 0, 233, 154 (no memory, in a deep copy too), 310. A vendor form goes down
 * as a regular form, a vendor field mapping as type 1 (both noted). */
QZ_APISRV_PAIR_DECL(V1ToV8JoinSchema, V8ToV1JoinSchema, QzJoinSchema, QzJoinSchema8)
QZ_APISRV_PAIR_DECL(V1ToV8ViewSchema, V8ToV1ViewSchema, QzViewSchema, QzViewSchema8)
QZ_APISRV_PAIR_DECL(V1ToV8CompoundSchema, V8ToV1CompoundSchema, QzCompoundSchema, QzCompoundSchema8)
QZ_APISRV_PAIR_DECL(V1ToV8WorkflowConnectStruct, V8ToV1WorkflowConnectStruct, QzWorkflowConnectStruct,
                    QzWorkflowConnectStruct8)
QZ_APISRV_PAIR_DECL(V1ToV8FieldMappingStruct, V8ToV1FieldMappingStruct, QzFieldMappingStruct,
                    QzFieldMappingStruct8)
QZ_APISRV_PAIR_DECL(V1ToV8FieldMappingList, V8ToV1FieldMappingList, QzFieldMappingList, QzFieldMappingList8)
QZ_APISRV_PAIR_DECL(V8ToV10QzFieldMappingStruct, V10ToV8QzFieldMappingStruct, QzFieldMappingStruct8,
                    QzFieldMappingStruct10)
QZ_APISRV_PAIR_DECL(V8ToV10QzFieldMappingList, V10ToV8QzFieldMappingList, QzFieldMappingList8,
                    QzFieldMappingList10)
QZ_APISRV_PAIR_DECL(V1ToV10QzIndexList, V10ToV1QzIndexList, QzIndexList, QzIndexList10)
QZ_APISRV_PAIR_DECL(V1ToV10QzIndexListList, V10ToV1QzIndexListList, QzIndexListList, QzIndexListList10)
QZ_APISRV_PAIR_DECL(V1ToV8ContainerOwnerObj, V8ToV1ContainerOwnerObj, QzContainerOwnerObj, QzContainerOwnerObj8)
QZ_APISRV_PAIR_DECL(V1ToV8ContainerOwnerObjList, V8ToV1ContainerOwnerObjList, QzContainerOwnerObjList,
                    QzContainerOwnerObjList8)
QZ_APISRV_PAIR_DECL(V1ToV8ReferenceUnion, V8ToV1ReferenceUnion, QzReferenceUnion, QzReferenceUnion8)
QZ_APISRV_PAIR_DECL(V1ToV8ReferenceStruct, V8ToV1ReferenceStruct, QzReferenceStruct, QzReferenceStruct8)
QZ_APISRV_PAIR_DECL(V1ToV8ReferenceList, V8ToV1ReferenceList, QzReferenceList, QzReferenceList8)
QZ_APISRV_PAIR_DECL(V1ToV8ContainerInfoStruct, V8ToV1ContainerInfoStruct, QzContainerInfoStruct,
                    QzContainerInfoStruct8)
QZ_APISRV_PAIR_DECL(V1ToV8ContainerInfoList, V8ToV1ContainerInfoList, QzContainerInfoList, QzContainerInfoList8)
QZ_APISRV_PAIR_DECL(V1ToV8StructItemStruct, V8ToV1StructItemStruct, QzStructItemStruct, QzStructItemStruct8)
QZ_APISRV_PAIR_DECL(V1ToV8StructItemList, V8ToV1StructItemList, QzStructItemList, QzStructItemList8)

/* ---- character menus (layout 2 <-> 8) and field limits (layout 7 <-> 8,
 * versions 8 <-> 10) ----
 * 0, 233, 154 (no memory, in a deep copy too), 310; 8949 for a custom or
 * query enumeration going to layout 7. */
QZ_APISRV_PAIR_DECL(V2ToV8CharMenuStruct, V8ToV2CharMenuStruct, QzCharMenuStruct2, QzCharMenuStruct8)
QZ_APISRV_PAIR_DECL(V2ToV8CharMenuUnion, V8ToV2CharMenuUnion, QzCharMenuUnion2, QzCharMenuUnion8)
QZ_APISRV_PAIR_DECL(V1ToV8CharMenuItemStruct, V8ToV1CharMenuItemStruct, QzCharMenuItemStruct, QzCharMenuItemStruct8)
QZ_APISRV_PAIR_DECL(V2ToV8CharMenuItemList, V8ToV2CharMenuItemList, QzCharMenuItemList2, QzCharMenuItemList8)
QZ_APISRV_PAIR_DECL(V1ToV8CharMenuQueryStruct, V8ToV1CharMenuQueryStruct, QzCharMenuQueryStruct,
                    QzCharMenuQueryStruct8)
QZ_APISRV_PAIR_DECL(V8ToV10QzCharMenuStruct, V10ToV8QzCharMenuStruct, QzCharMenuStruct8, QzCharMenuStruct10)
QZ_APISRV_PAIR_DECL(V8ToV10QzCharMenuList, V10ToV8QzCharMenuList, QzCharMenuList8, QzCharMenuList10)
QZ_APISRV_PAIR_DECL(V8ToV10QzCharMenuItemStruct, V10ToV8QzCharMenuItemStruct, QzCharMenuItemStruct8,
                    QzCharMenuItemStruct10)
QZ_APISRV_PAIR_DECL(V8ToV10QzCharMenuItemList, V10ToV8QzCharMenuItemList, QzCharMenuItemList8, QzCharMenuItemList10)
QZ_APISRV_PAIR_DECL(V8ToV10QzCharMenuQueryStruct, V10ToV8QzCharMenuQueryStruct, QzCharMenuQueryStruct8,
                    QzCharMenuQueryStruct10)
/* Shallow: the version-8 part copied, every pointer shared; always 0 after
 * the argument check. */
QZ_APISRV_PAIR_DECL(V8ToV10CharMenuStruct, V10ToV8CharMenuStruct, QzCharMenuStruct8, QzCharMenuStruct10)
QZ_APISRV_PAIR_DECL(V3ToV8CharLimitsStruct, V8ToV3CharLimitsStruct, QzCharLimitsStruct3, QzCharLimitsStruct8)
QZ_APISRV_PAIR_DECL(V7ToV8TableLimitsStruct, V8ToV7TableLimitsStruct, QzTableLimitsStruct7, QzTableLimitsStruct8)
QZ_APISRV_PAIR_DECL(V7ToV8FieldLimitStruct, V8ToV7FieldLimitStruct, QzFieldLimitStruct7, QzFieldLimitStruct8)
QZ_APISRV_PAIR_DECL(V1ToV8FieldLimitList, V8ToV1FieldLimitList, QzFieldLimitList, QzFieldLimitList8)
QZ_APISRV_PAIR_DECL(V8ToV10QzFieldLimitStruct, V10ToV8QzFieldLimitStruct, QzFieldLimitStruct8, QzFieldLimitStruct10)
QZ_APISRV_PAIR_DECL(V8ToV10QzFieldLimitList, V10ToV8QzFieldLimitList, QzFieldLimitList8, QzFieldLimitList10)

/* ---- workflow actions: layout 6 <-> version 8 rebuilt in depth (0, 233,
 * 154 for no memory, in a deep copy too, 310); versions 8 <-> 9 <-> 10
 * member copies sharing their pointers (0, 233, 310; 154 for a list
 * array). ---- */
uint32_t V1ToV8MacroParmStruct(const QzMacroParmStruct *source, QzMacroParmStruct8 *destination);
uint32_t V8ToV1MacroParmStruct(const QzMacroParmStruct8 *source, QzMacroParmStruct *destination);
uint32_t V1ToV8MacroParmList(const QzMacroParmList *source, QzMacroParmList8 *destination);
uint32_t V8ToV1MacroParmList(const QzMacroParmList8 *source, QzMacroParmList *destination);
uint32_t V1ToV8ActiveLinkMacroStruct(const QzActiveLinkMacroStruct *source, QzActiveLinkMacroStruct8 *destination);
uint32_t V8ToV1ActiveLinkMacroStruct(const QzActiveLinkMacroStruct8 *source, QzActiveLinkMacroStruct *destination);
uint32_t V6ToV8PushFieldsStruct(const QzPushFieldsStruct6 *source, QzPushFieldsStruct8 *destination);
uint32_t V8ToV6PushFieldsStruct(const QzPushFieldsStruct8 *source, QzPushFieldsStruct6 *destination);
uint32_t V6ToV8PushFieldsList(const QzPushFieldsList6 *source, QzPushFieldsList8 *destination);
uint32_t V8ToV6PushFieldsList(const QzPushFieldsList8 *source, QzPushFieldsList6 *destination);
uint32_t V6ToV8OpenDlgStruct(const QzOpenDlgStruct6 *source, QzOpenDlgStruct8 *destination);
uint32_t V8ToV6OpenDlgStruct(const QzOpenDlgStruct8 *source, QzOpenDlgStruct6 *destination);
uint32_t V6ToV8CallGuideStruct(const QzCallGuideStruct6 *source, QzCallGuideStruct8 *destination);
uint32_t V8ToV6CallGuideStruct(const QzCallGuideStruct8 *source, QzCallGuideStruct6 *destination);
uint32_t V4ToV8FilterActionNotify(const QzFilterActionNotify4 *source, QzFilterActionNotify8 *destination);
uint32_t V8ToV4FilterActionNotify(const QzFilterActionNotify8 *source, QzFilterActionNotify4 *destination);
uint32_t V6ToV8ActiveLinkActionStruct(const QzActiveLinkActionStruct6 *source, QzActiveLinkActionStruct8 *destination);
uint32_t V8ToV6ActiveLinkActionStruct(const QzActiveLinkActionStruct8 *source, QzActiveLinkActionStruct6 *destination);
uint32_t V8ToV10ActiveLinkActionStruct(const QzActiveLinkActionStruct8 *source, QzActiveLinkActionStruct10 *destination);
uint32_t V10ToV8ActiveLinkActionStruct(const QzActiveLinkActionStruct10 *source, QzActiveLinkActionStruct8 *destination);
uint32_t V6ToV8FilterActionStruct(const QzFilterActionStruct6 *source, QzFilterActionStruct8 *destination);
uint32_t V8ToV6FilterActionStruct(const QzFilterActionStruct8 *source, QzFilterActionStruct6 *destination);
uint32_t V8ToV9FilterActionStruct(const QzFilterActionStruct8 *source, QzFilterActionStruct9 *destination);
uint32_t V9ToV8FilterActionStruct(const QzFilterActionStruct9 *source, QzFilterActionStruct8 *destination);
uint32_t V9ToV10FilterActionStruct(const QzFilterActionStruct9 *source, QzFilterActionStruct10 *destination);
uint32_t V10ToV9FilterActionStruct(const QzFilterActionStruct10 *source, QzFilterActionStruct9 *destination);
uint32_t V6ToV8ActiveLinkActionList(const QzActiveLinkActionList6 *source, QzActiveLinkActionList8 *destination);
uint32_t V8ToV6ActiveLinkActionList(const QzActiveLinkActionList8 *source, QzActiveLinkActionList6 *destination);
uint32_t V8ToV10ActiveLinkActionList(const QzActiveLinkActionList8 *source, QzActiveLinkActionList10 *destination);
uint32_t V10ToV8ActiveLinkActionList(const QzActiveLinkActionList10 *source, QzActiveLinkActionList8 *destination);
uint32_t V6ToV8FilterActionList(const QzFilterActionList6 *source, QzFilterActionList8 *destination);
uint32_t V8ToV6FilterActionList(const QzFilterActionList8 *source, QzFilterActionList6 *destination);
uint32_t V8ToV9FilterActionList(const QzFilterActionList8 *source, QzFilterActionList9 *destination);
uint32_t V9ToV8FilterActionList(const QzFilterActionList9 *source, QzFilterActionList8 *destination);
uint32_t V9ToV10FilterActionList(const QzFilterActionList9 *source, QzFilterActionList10 *destination);
uint32_t V10ToV9FilterActionList(const QzFilterActionList10 *source, QzFilterActionList9 *destination);
uint32_t V10ToV9ActiveLinkActionListList(const QzActiveLinkActionListList10 *source,
                                         QzActiveLinkActionListList *destination);
uint32_t V8ToV10ActiveLinkActionListList(const QzActiveLinkActionListList *source,
                                         QzActiveLinkActionListList10 *destination);
uint32_t V9ToV10FilterActionListList(const QzFilterActionListList9 *source, QzFilterActionListList10 *destination);
uint32_t V10ToV9FilterActionListList(const QzFilterActionListList10 *source, QzFilterActionListList9 *destination);

/* ---- entry, user and group lists (0, 233, 154) ---- */
QZ_APISRV_PAIR_DECL(V4ToV8EntryListStruct, V8ToV4EntryListStruct, QzEntryListStruct4, QzEntryListStruct8)
QZ_APISRV_PAIR_DECL(V4ToV8EntryListList, V8ToV4EntryListList, QzEntryListList4, QzEntryListList8)
QZ_APISRV_PAIR_DECL(V3ToV8UserInfoStruct, V8ToV3UserInfoStruct, QzUserInfoStruct3, QzUserInfoStruct8)
QZ_APISRV_PAIR_DECL(V3ToV8UserInfoList, V8ToV3UserInfoList, QzUserInfoList3, QzUserInfoList8)
QZ_APISRV_PAIR_DECL(V8ToV10QzUserInfoList, V10ToV8QzUserInfoList, QzUserInfoList8, QzUserInfoList10)
QZ_APISRV_PAIR_DECL(V1ToV10QzGroupInfoList, V10ToV1QzGroupInfoList, QzGroupInfoList, QzGroupInfoList10)
#undef QZ_APISRV_PAIR_DECL

/* ---- password values by protocol version (password_forms.cpp) ----
 * In place: a failure empties the value (no text, data type 0); no memory
 * gives 154. The status-list forms add one error and return what the list
 * returns. */
int EncryptPasswordBasedOnApiVersion(QZULong32 version, QZValueStruct *value, QZStatusList *status);
int EncryptVersion10PasswordRPC(QZValueStruct *value, QZStatusList *status);
uint32_t V9ToV10Password(QzValueStruct *value, int scrambleKey);
/* One name-prefixed entry ("name:" or, with `twoParts`, "name:name:"); an
 * entry without its separators is left as it is. */
uint32_t V9ToV10NamePrefixedTargetPassword(QzValueStruct *value, int twoParts, int scrambleKey);
uint32_t V9ToV10QzFieldValueList(QzFieldValueList *list);
uint32_t V10ToV9QzFieldValueList(void);
/* 216 for an empty list, 165 for a list without an array. */
uint32_t V9ToV10QzServerInfoList(QzServerInfoList *list);

#ifdef __cplusplus
}
#endif

namespace qz::apisrv {

/* EncryptPasswordBasedOnApiVersion with the caller's choice on the
 * scrambled form: refused, a value bound for a server before version 10 is
 * emptied and error 9023 added instead. */
int EncryptPasswordForServer(QZULong32 version, QZValueStruct *value, qz::crypto::OldPasswordForm form,
                             QZStatusList *status);

}  // namespace qz::apisrv

#endif
