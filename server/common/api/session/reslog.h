/*
 * Result-log printers: the readable account of each recorded call's
 * outcome. Every printer writes through QZAPIPrint into the calling
 * thread's current result log (nothing when there is none); nested
 * structures print as an outline, three blanks deeper per level, behind a
 * prefix the caller passes. Passwords print as "********": the control
 * record's password, password server options and the values of fields
 * 102 and 123.
 */
#ifndef QZ_SESSION_RESLOG_H
#define QZ_SESSION_RESLOG_H

#include "qzapi_defs.h"
#include "qzapi_entry.h"

// Gives the API calls printers for their results, built so that the printer of an outer structure
// calls those of its parts: a filter action list goes to the action printer, which picks a printer
// by action kind, which in turn may print an assignment list. The printers take their input by
// value or through const pointers and return no outcome, QZAPIPrint apart. Stored diary and
// status-history texts can be decoded only after SetStoredTextDecoders has run. The namespace at
// the end is not fenced off for plain C, so only C++ sources can include this header.
QZ_BEGIN_DECLS

/* Change times of one kind of object (the answer of the object change-time
 * call): its kind and its latest creation, change and deletion. */
#ifndef QZ_OBJECT_CHANGE_TIMESTAMPS_DEFINED
#define QZ_OBJECT_CHANGE_TIMESTAMPS_DEFINED
typedef struct QZObjectChangeTimestamps {
  QZULong32 objectType;
  QZTimestamp createTime;
  QZTimestamp changeTime;
  QZTimestamp deleteTime;
} QZObjectChangeTimestamps;

// Shares one guard macro with the element type above. A header that defines these types as well
// must define both under the same macro, or one of the two would be missing or declared twice.
typedef struct QZObjectChangeTimestampList {
  QZULong32 numItems;
  // Points to numItems elements in a row. The count is the only bound on the array, so the two
  // must be set together.
  QZObjectChangeTimestamps *objectChanges;
} QZObjectChangeTimestampList;
#endif

/* ---- the primitive, the call block and simple structures ---- */
QZ_EXPORT int QZAPIPrint(const char *format, ...) __attribute__((format(printf, 1, 2)));
QZ_EXPORT void QZAPIPrintResHeader(const char *callName);
QZ_EXPORT void QZAPIPrintResReturnCode(int returnCode);
QZ_EXPORT void QZAPIPrintResQZBoolean(const char *label, QZBoolean value);
QZ_EXPORT void QZAPIPrintResInt(const char *label, int value);
QZ_EXPORT void QZAPIPrintResLong(const char *label, QZLong32 value);
QZ_EXPORT void QZAPIPrintResQZTimestamp(const char *label, QZTimestamp value);
QZ_EXPORT void QZAPIPrintResQZTime(const char *label, QZTime value);
QZ_EXPORT void QZAPIPrintResQZInternalId(const char *label, QZInternalId value);
QZ_EXPORT void QZAPIPrintResReal(const char *label, double value);
QZ_EXPORT void QZAPIPrintResChar(const char *label, const char *text);
QZ_EXPORT void QZAPIPrintResDecimal(const char *label, const char *text);
QZ_EXPORT void QZAPIPrintResCurrency(const char *label, const QZCurrencyStruct *currency);
QZ_EXPORT void QZAPIPrintResQZAttach(const char *label, int indentWidth, const QZAttachStruct *attach);
QZ_EXPORT void QZAPIPrintResQZCoordList(const char *label, int indentWidth, const QZCoordList *coords);
QZ_EXPORT void QZAPIPrintResQZByteList(const char *label, const char *rowPrefix, const QZByteList *bytes);
// Takes a label and no prefix for the first line. A caller inside an outline therefore prints its
// own prefix first and passes a label that starts with the remaining blanks, as the notify printer
// does with its "Field List:" line. The continuation is a separate string, which that caller makes
// deeper than its own prefix.
QZ_EXPORT void QZAPIPrintResQZInternalIdList(const char *label, const char *continuation,
                                             const QZInternalIdList *list);
QZ_EXPORT void QZAPIPrintResQZEntryIdList(const char *label, const char *continuation,
                                          const QZEntryIdList *list);
QZ_EXPORT void QZAPIPrintResQZNameList(const char *label, const char *continuation, const QZNameList *list);
QZ_EXPORT void QZAPIPrintResQZAccessNameList(const char *label, const char *continuation,
                                             const QZAccessNameList *list);
QZ_EXPORT void QZAPIPrintResQZServerNameList(const char *label, const char *continuation,
                                             const QZServerNameList *list);
QZ_EXPORT void QZAPIPrintResQZEnumItemList(const char *label, const char *continuation,
                                           const QZEnumItemList *list);
QZ_EXPORT void QZAPIPrintResQZServerInfoRequestList(const char *continuation,
                                                    const QZServerInfoRequestList *list);
// The arguments name no field, so this printer cannot know from them whether the value belongs to
// a password field. A caller that knows the field has to deal with that before it comes here.
QZ_EXPORT void QZAPIPrintResQZValueStruct(const char *prefix, const QZValueStruct *value);
QZ_EXPORT void QZAPIPrintResQZStatusStruct(const QZStatusStruct *status);
QZ_EXPORT void QZAPIPrintResQZStatusList(const QZStatusList *status);
QZ_EXPORT void QZAPIPrintResQZStatusStructIndent(const char *prefix, const QZStatusStruct *status);
QZ_EXPORT void QZAPIPrintResQZStatusListIndent(const char *prefix, const QZStatusList *status);
QZ_EXPORT void QZAPIPrintResQZLocalizationInfo(const QZLocalizationInfo *info);
QZ_EXPORT void QZAPIPrintResQZControlStruct(const QZControlStruct *control);

/* ---- values, qualifiers, assignments, statistics results ---- */
QZ_EXPORT void QZAPIPrintResQZValueList(const char *prefix, const QZValueList *list);
QZ_EXPORT void QZAPIPrintResQZValueListList(const QZValueListList *list);
QZ_EXPORT void QZAPIPrintResQZFieldValueStruct(const char *prefix, const QZFieldValueStruct *fieldValue);
QZ_EXPORT void QZAPIPrintResQZFieldValueList(const char *prefix, const QZFieldValueList *list);
QZ_EXPORT void QZAPIPrintResQZFieldValueListList(const QZFieldValueListList *list);
// Also prints the query inside an open-window action, where it gets a prefix one level deeper than
// that of the dialog.
QZ_EXPORT void QZAPIPrintResQZQualifierStruct(const char *prefix, const QZQualifierStruct *qualifier);
QZ_EXPORT void QZAPIPrintResQZRelOpStruct(const char *prefix, const QZRelOpStruct *relOp);
QZ_EXPORT void QZAPIPrintResQZArithOpStruct(const char *prefix, const QZArithOpStruct *arithOp);
QZ_EXPORT void QZAPIPrintResQZFieldValueOrArithStruct(const char *prefix,
                                                      const QZFieldValueOrArithStruct *operand);
// Gets the assignment without its target field, so it cannot see that the target is a password
// field. The push-fields printer knows the target and for that reason calls reslog::PrintAssign
// with a password flag instead of this function. New callers that know the target should take the
// same way.
QZ_EXPORT void QZAPIPrintResQZAssignStruct(const char *prefix, const QZAssignStruct *assign);
QZ_EXPORT void QZAPIPrintResQZAssignFieldStruct(const char *prefix, const QZAssignFieldStruct *field);
QZ_EXPORT void QZAPIPrintResQZAssignSQLStruct(const char *prefix, const QZAssignSQLStruct *sql);
QZ_EXPORT void QZAPIPrintResQZAssignFilterApiStruct(const char *prefix, const QZAssignFilterApiStruct *api);
QZ_EXPORT void QZAPIPrintResQZArithOpAssignStruct(const char *prefix, const QZArithOpAssignStruct *arith);
QZ_EXPORT void QZAPIPrintResQZFunctionAssignStruct(const char *prefix, const QZFunctionAssignStruct *function);
QZ_EXPORT void QZAPIPrintResQZFieldAssignStruct(const char *prefix, const QZFieldAssignStruct *fieldAssign);
// Shared by the set-fields, service and open-window actions. An action that prints two such lists
// has to tell them apart itself, by a heading or by their order, since no title can be passed in.
QZ_EXPORT void QZAPIPrintResQZFieldAssignList(const char *prefix, const QZFieldAssignList *list);
QZ_EXPORT void QZAPIPrintResQZStatisticsResultStruct(const char *prefix, const QZStatisticsResultStruct *result);
QZ_EXPORT void QZAPIPrintResQZStatisticsResultList(const char *prefix, const QZStatisticsResultList *list);

/* ---- server information, statistics and full-text settings ---- */
QZ_EXPORT void QZAPIPrintResQZServerInfoList(const QZServerInfoList *list);
QZ_EXPORT void QZAPIPrintResQZServerInfoStruct(const QZServerInfoStruct *info);
QZ_EXPORT void QZAPIPrintResQZServerInfoList2(const QZServerInfoList *list);
QZ_EXPORT void QZAPIPrintResQZServerInfoStruct2(const QZServerInfoStruct *info);
QZ_EXPORT void QZAPIPrintResQZFullTextInfoList(const QZFullTextInfoList *list);
QZ_EXPORT void QZAPIPrintResQZFullTextInfoStruct(const QZFullTextInfoStruct *info);

/* ---- entry results, diaries and status histories (decoded) ---- */
/* ---- workflow actions ---- */
QZ_EXPORT void QZAPIPrintResQZFilterActionList(const char *prefix, const char *listName,
                                               const QZFilterActionList *list);
// Adds the words "Active Link" before listName, which the filter version does not. With the
// listName "Else" and two actions this one prints "Active Link Else Action List: 2 items" and the
// filter version "Else Action List: 2 items". A null list prints as 0 items.
QZ_EXPORT void QZAPIPrintResQZActiveLinkActionList(const char *prefix, const char *listName,
                                                   const QZActiveLinkActionList *list);
// Prints the line with the action's kind and then the details, one level deeper. A null action
// prints nothing at all, and an unknown kind prints its number and no details.
QZ_EXPORT void QZAPIPrintResQZFilterActionStruct(const char *prefix, const QZFilterActionStruct *action);
// Works like the filter version but reads the kind by its own numbering: 4 prints as MESSAGE here
// and as SET FIELDS for a filter. An action must therefore go to the dispatcher of its own family.
QZ_EXPORT void QZAPIPrintResQZActiveLinkActionStruct(const char *prefix, const QZActiveLinkActionStruct *action);
// Like most printers of a single action kind, it prints its heading even for a null pointer and
// then stops, so the log shows that the structure was expected but absent.
QZ_EXPORT void QZAPIPrintResQZFilterActionNotify(const char *prefix, const QZFilterActionNotify *notify);
// The message of a filter. It knows only notes, warnings and errors by name; other types print as
// unknown with their number.
QZ_EXPORT void QZAPIPrintResQZFilterStatusStruct(const char *prefix, const QZFilterStatusStruct *status);
// The message of an active link, which also knows the names of prompt, accessible and tooltip
// messages and prints the prompting-pane flag. The open-window action uses it too.
QZ_EXPORT void QZAPIPrintResQZMessageStruct(const char *prefix, const QZMessageStruct *message);
// Has no heading of its own, so a null action leaves no trace beyond the kind line that the
// dispatcher has already printed.
QZ_EXPORT void QZAPIPrintResQZSetFieldsActionStruct(const char *prefix, const QZSetFieldsActionStruct *action);
QZ_EXPORT void QZAPIPrintResQZPushFieldsActionStruct(const char *prefix, const QZPushFieldsActionStruct *action);
// Prints the count as stored, even if the array pointer is null; in that case no items follow. A
// null list prints as 0 items.
QZ_EXPORT void QZAPIPrintResQZPushFieldsList(const char *prefix, const QZPushFieldsList *list);
QZ_EXPORT void QZAPIPrintResQZPushFieldsStruct(const char *prefix, const QZPushFieldsStruct *push);
// A null command prints as the word NULL, so a missing command remains visible in the log.
QZ_EXPORT void QZAPIPrintResQZSQLStruct(const char *prefix, const QZSQLStruct *sql);
// The tag decides what the single number in the structure means and which label it gets. For a tag
// outside 1 to 4 the number is not printed, as its meaning is not known.
QZ_EXPORT void QZAPIPrintResQZGotoStruct(const char *prefix, const QZGotoActionStruct *action);
QZ_EXPORT void QZAPIPrintResQZCallGuideStruct(const char *prefix, const QZCallGuideStruct *guide);
QZ_EXPORT void QZAPIPrintResQZExitGuideStruct(const char *prefix, const QZExitGuideStruct *guide);
QZ_EXPORT void QZAPIPrintResQZGotoGuideLabel(const char *prefix, const QZGotoGuideLabelStruct *label);
// Takes the service structure of filter actions. Active links carry a service structure with the
// same members, which their dispatcher prints without this function.
QZ_EXPORT void QZAPIPrintResQZSvcAction(const char *prefix, const QZSvcActionStruct *action);
QZ_EXPORT void QZAPIPrintResQZActiveLinkMacroStruct(const char *prefix, const QZActiveLinkMacroStruct *macro);
QZ_EXPORT void QZAPIPrintResQZFieldCharacteristics(const char *prefix, const QZFieldCharacteristics *chars);
// A null item is left out of the output altogether, unlike the null command of an SQL action,
// which prints as NULL.
QZ_EXPORT void QZAPIPrintResQZDDEStruct(const char *prefix, const QZDDEStruct *dde);
QZ_EXPORT void QZAPIPrintResQZAutomationStruct(const char *prefix, const QZAutomationStruct *automation);
QZ_EXPORT void QZAPIPrintResQZOpenDlgStruct(const char *prefix, const QZOpenDlgStruct *dialog);
QZ_EXPORT void QZAPIPrintResQZWaitStruct(const char *prefix, const QZWaitStruct *wait);
QZ_EXPORT void QZAPIPrintResQZCloseWndStruct(const char *prefix, const QZCloseWndStruct *close);

/* ---- definition structures ---- */
QZ_EXPORT void QZAPIPrintResQZSortList(const char *prefix, const QZSortList *list);
QZ_EXPORT void QZAPIPrintResQZIndexList(const char *prefix, const QZIndexList *list);
QZ_EXPORT void QZAPIPrintResQZIndexStruct(const char *prefix, const QZIndexStruct *index);
QZ_EXPORT void QZAPIPrintResQZArchiveInfoStruct(const char *prefix, const QZArchiveInfoStruct *archive);
QZ_EXPORT void QZAPIPrintResQZAuditInfoStruct(const char *prefix, const QZAuditInfoStruct *audit);
QZ_EXPORT void QZAPIPrintResQZCompoundSchema(const char *prefix, const QZCompoundSchema *schema);
QZ_EXPORT void QZAPIPrintResQZDisplayList(const QZDisplayList *list);
QZ_EXPORT void QZAPIPrintResQZDisplayStruct(const QZDisplayStruct *display);
// The field-characteristics printer relies on this for the properties an active link changes,
// again one level deeper.
QZ_EXPORT void QZAPIPrintResQZPropList(const char *prefix, const QZPropList *list);
QZ_EXPORT void QZAPIPrintResQZDisplayInstanceList(const char *prefix, const QZDisplayInstanceList *list);
QZ_EXPORT void QZAPIPrintResQZPermissionList(const char *prefix, const QZPermissionList *list);
QZ_EXPORT void QZAPIPrintResQZPermissionStruct(const char *prefix, const QZPermissionStruct *permission);
QZ_EXPORT void QZAPIPrintResQZGroupInfoList(const QZGroupInfoList *list);
QZ_EXPORT void QZAPIPrintResQZGroupInfoStruct(const QZGroupInfoStruct *group);
QZ_EXPORT void QZAPIPrintResQZRoleInfoList(const QZRoleInfoList *list);
QZ_EXPORT void QZAPIPrintResQZUserInfoList(const QZUserInfoList *list);
QZ_EXPORT void QZAPIPrintResQZUserInfoStruct(const QZUserInfoStruct *user);
QZ_EXPORT void QZAPIPrintResQZFieldLimitStruct(const char *prefix, const QZFieldLimitStruct *limit);
QZ_EXPORT void QZAPIPrintResQZEnumQueryStruct(const char *label, const char *prefix, const QZEnumQueryStruct *query);
QZ_EXPORT void QZAPIPrintResQZCharMenuStruct(const char *prefix, const QZCharMenuStruct *menu);
QZ_EXPORT void QZAPIPrintResQZCharMenuList(const char *prefix, const QZCharMenuList *list);
QZ_EXPORT void QZAPIPrintResQZCharMenuItemStruct(const char *prefix, const QZCharMenuItemStruct *item);
QZ_EXPORT void QZAPIPrintResQZCharMenuQueryStruct(const char *prefix, const QZCharMenuQueryStruct *query);
QZ_EXPORT void QZAPIPrintResQZCharMenuSQLStruct(const char *prefix, const QZCharMenuSQLStruct *sql);
QZ_EXPORT void QZAPIPrintResQZCharMenuSSStruct(const char *prefix, const QZCharMenuSSStruct *ss);
QZ_EXPORT void QZAPIPrintResQZCharMenuDDStruct(const char *prefix, const QZCharMenuDDStruct *dd);
QZ_EXPORT void QZAPIPrintResQZStructItemList(const QZStructItemList *list);
QZ_EXPORT void QZAPIPrintResQZStructItemStruct(const QZStructItemStruct *item);
QZ_EXPORT void QZAPIPrintResQZFieldMapping(const char *prefix, const QZFieldMappingStruct *mapping);
QZ_EXPORT void QZAPIPrintResQZContainerInfoList(const QZContainerInfoList *list);
QZ_EXPORT void QZAPIPrintResQZContainerInfo(const char *prefix, const QZContainerInfo *info);
QZ_EXPORT void QZAPIPrintResQZContainerOwnerObjList(const char *prefix, const QZContainerOwnerObjList *list);
QZ_EXPORT void QZAPIPrintResQZContainerOwnerObj(const char *prefix, const QZContainerOwnerObj *owner);
QZ_EXPORT void QZAPIPrintResQZReferenceList(const char *prefix, const QZReferenceList *list);
QZ_EXPORT void QZAPIPrintResQZReferenceStruct(const char *prefix, const QZReferenceStruct *reference);
QZ_EXPORT void QZAPIPrintResQZExtReferenceStruct(const char *label, const char *prefix,
                                                 const QZExtReferenceStruct *reference);
QZ_EXPORT void QZAPIPrintResQZEntryListFieldList(const char *prefix, const QZEntryListFieldList *list);
QZ_EXPORT void QZAPIPrintResQZEntryListFieldStruct(const char *prefix, const QZEntryListFieldStruct *field);

// Takes the text as stored and has to decode it first. Where the entries are already decoded,
// QZAPIPrintResQZDiaryList takes them as a list and needs no decoding step.
QZ_EXPORT void QZAPIPrintResDiary(const char *label, const char *diaryText);
// The counterpart for status histories, with its own decoder; QZAPIPrintResQZStatusHistoryList
// takes the decoded form.
QZ_EXPORT void QZAPIPrintResStatusHistory(const char *label, const char *statHistText);
QZ_EXPORT void QZAPIPrintResQZDiaryList(const char *label, const QZDiaryList *list);
QZ_EXPORT void QZAPIPrintResQZStatusHistoryList(const char *label, const QZStatusHistoryList *list);
QZ_EXPORT void QZAPIPrintResQZEntryListList(const QZEntryListList *list);
QZ_EXPORT void QZAPIPrintResQZEntryListStruct(const QZEntryListStruct *entry);
QZ_EXPORT void QZAPIPrintResQZEntryListFieldValueList(const QZEntryListFieldValueList *list);
QZ_EXPORT void QZAPIPrintResQZEntryListFieldValueStruct(const QZEntryListFieldValueStruct *entry);
QZ_EXPORT void QZAPIPrintResQZEntryBlockList(const QZEntryBlockList *list);
QZ_EXPORT void QZAPIPrintQZBulkEntryReturnList(const QZBulkEntryReturnList *list);
// Prints the list type defined at the head of this header, so a change to those structures has to
// be carried over to this printer.
QZ_EXPORT void QZAPIPrintQZObjectChangeTimestampList(const QZObjectChangeTimestampList *list);
QZ_EXPORT void QZAPIPrintResQZMultiSchemaFieldValueListList(const QZMultiSchemaFieldValueListList *list);
QZ_EXPORT void QZAPIPrintResQZMultiSchemaFieldValueStruct(const QZMultiSchemaFieldValueStruct *value);

QZ_END_DECLS

/* The decoders of stored diary and status-history texts, which belong to
 * the API calls, a layer above: the calls install theirs when the library
 * loads. Until then QZAPIPrintResDiary and QZAPIPrintResStatusHistory print
 * a failed decode (ERROR 91 naming the decoder). */
typedef int (*QZStoredDiaryDecoder)(QZControlStruct *control, const char *text, QZDiaryList *list,
                                    QZStatusList *status);
// Has the same shape as the diary decoder except for the type of the list it fills. The two
// pointer types differ because of that, so passing the decoders to SetStoredTextDecoders in the
// wrong order does not compile.
typedef int (*QZStoredStatusHistoryDecoder)(QZControlStruct *control, const char *text,
                                            QZStatusHistoryList *list, QZStatusList *status);

namespace qz::session {

// Takes both decoders in one call, and there is no call for just one of them, so code that wants
// to replace one must pass the other again. It has to run before the first stored text is printed.
void SetStoredTextDecoders(QZStoredDiaryDecoder diary, QZStoredStatusHistoryDecoder statusHistory);

/* Label of a server-information option or a statistic; null when it has
 * none. The counts of labels, for tests. */
const char *ServerInfoOptionLabel(QZULong32 option);
// The result may be null, so test it before handing it to a %s format. Options and statistics are
// numbered separately: a number looked up in the wrong function gives a wrong label or none.
const char *ServerStatisticsLabel(QZULong32 statistic);
unsigned ServerInfoOptionLabelCount();
unsigned ServerStatisticsLabelCount();

}  // namespace qz::session

#endif
