/*
 * Command-log encoding of the API structures: every structure a recorded
 * call takes as an argument becomes a run of lines that the test driver
 * reads back as the answers to its prompts (numbers, flags, names and texts
 * one per line, counts before lists, a kind before each variant, optional
 * members announced by a "T"/"F" line).
 *
 * These are the internal writers, each taking the line writer it writes
 * through; the exported Log<Struct> routines wrap them with the current
 * command sink. Values that are passwords (fields 102 and 123, values
 * compared with or assigned to them, password server options) are written
 * as the text "****".
 */
#ifndef QZ_SESSION_CMDLOG_STRUCTS_H
#define QZ_SESSION_CMDLOG_STRUCTS_H

#include "qzapi_defs.h"
#include "qzapi_entry.h"
#include "session/call_log.h"

namespace cmdlog {

/* One item per line into a command sink (nothing when the sink is null). */
class Out {
 public:
  explicit Out(CallLogSink *sink) : sink_(sink) {}
  void Printf(const char *format, ...) __attribute__((format(printf, 2, 3)));
  void Empty() { Printf("\n"); }
  void Text(const char *text) { Printf("%s\n", text != nullptr ? text : ""); }
  void Num(QZULong32 value) { Printf("%u\n", value); }
  void Signed(QZLong32 value) { Printf("%d\n", value); }
  /* A real in as few digits as read back as the same double. */
  void Real(double value);
  void Flag(bool value) { Printf("%s\n", value ? "T" : "F"); }
  /* A long text: at most 1023 bytes, cut at a character boundary, with
   * line feeds and carriage returns turned into blanks. */
  void Long(const char *text);
  void OptText(const char *text);
  void OptLong(const char *text);
  void OptNum(const QZULong32 *value);
  CallLogSink *sink() const { return sink_; }

 private:
  CallLogSink *sink_;
};

/* A qualification tree in prefix order: each node's operation, then its
 * operands; a missing node writes operation 0. The single-form and the
 * multi-form trees share this layout and differ in their comparisons,
 * which `logRelOp` writes. */
template <typename Qualifier, typename RelOp>
void LogQualifierTree(Out &o, const Qualifier *qualifier, void (*logRelOp)(Out &, const RelOp *)) {
  if (qualifier == nullptr) {
    o.Num(0);
    return;
  }
  o.Num(qualifier->operation);
  switch (qualifier->operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR:
      LogQualifierTree(o, qualifier->u.andQual.operandLeft, logRelOp);
      LogQualifierTree(o, qualifier->u.andQual.operandRight, logRelOp);
      break;
    case QZ_COND_OP_NOT: LogQualifierTree(o, qualifier->u.notQual, logRelOp); break;
    case QZ_COND_OP_REL_OP: logRelOp(o, qualifier->u.relOp); break;
    default: break;
  }
}

/* Values. `mask` writes a password mask in the place of every value. */
void LogValue(Out &o, const QZValueStruct *value);
void LogValueStruct(Out &o, const QZValueStruct *value, bool mask = false);
void LogByteList(Out &o, const QZByteList *bytes);
void LogCoordList(Out &o, const QZCoordList *coords);
void LogAttachProp(Out &o, const QZAttachStruct *attach);
void LogValueList(Out &o, const QZValueList *list, bool mask = false);
void LogValuePtrList(Out &o, const QZValuePtrList *list);
void LogFieldValueStruct(Out &o, const QZFieldValueStruct *fieldValue);
void LogFieldValueList(Out &o, const QZFieldValueList *list);

/* Qualifications. */
void LogQualifierStruct(Out &o, const QZQualifierStruct *qualifier);
void LogRelopStruct(Out &o, const QZRelOpStruct *relOp);
void LogArithOpStruct(Out &o, const QZArithOpStruct *arithOp, bool mask = false);
void LogFieldValueOrArithStruct(Out &o, const QZFieldValueOrArithStruct *operand, bool mask = false);
void LogQualifierList(Out &o, const QZQualifierList *list);

/* Assignments. */
void LogAssignStruct(Out &o, const QZAssignStruct *assign, bool mask = false);
void LogAssignFieldStruct(Out &o, const QZAssignFieldStruct *field);
void LogArithOpAssignStruct(Out &o, const QZArithOpAssignStruct *arith, bool mask = false);
void LogFunctionAssignStruct(Out &o, const QZFunctionAssignStruct *function, bool mask = false);
void LogDDEStruct(Out &o, const QZDDEStruct *dde);
void LogAssignSQLStruct(Out &o, const QZAssignSQLStruct *sql);
void LogAssignFilterApiStruct(Out &o, const QZAssignFilterApiStruct *api, bool mask = false);
void LogFieldAssignStruct(Out &o, const QZFieldAssignStruct *fieldAssign);
void LogFieldAssignList(Out &o, const QZFieldAssignList *list);

/* Workflow actions. */
void LogFilterActionStruct(Out &o, const QZFilterActionStruct *action);
void LogActiveLinkActionStruct(Out &o, const QZActiveLinkActionStruct *action);
void LogFilterActionList(Out &o, const QZFilterActionList *list);
void LogActiveLinkActionList(Out &o, const QZActiveLinkActionList *list);
void LogPushFieldsList(Out &o, const QZPushFieldsList *list);
void LogPushFieldsStruct(Out &o, const QZPushFieldsStruct *push);
void LogFilterActionNotify(Out &o, const QZFilterActionNotify *record);
void LogSetFieldsAction(Out &o, const QZSetFieldsActionStruct *record);
void LogPushFieldsAction(Out &o, const QZPushFieldsActionStruct *record);
void LogCallGuideStruct(Out &o, const QZCallGuideStruct *record);
void LogSvcActionStruct(Out &o, const QZSvcActionStruct *record);
void LogActLinkMessageStruct(Out &o, const QZMessageStruct *record);
void LogOpenDlgStruct(Out &o, const QZOpenDlgStruct *record);
void LogFieldCharacteristics(Out &o, const QZFieldCharacteristics *record);
void LogSQLStruct(Out &o, const QZSQLStruct *record);
void LogGotoActionStruct(Out &o, const QZGotoActionStruct *record);
void LogExitGuideStruct(Out &o, const QZExitGuideStruct *record);
void LogCloseWndStruct(Out &o, const QZCloseWndStruct *record);
void LogGotoGuideLabelStruct(Out &o, const QZGotoGuideLabelStruct *record);
void LogWaitStruct(Out &o, const QZWaitStruct *record);
void LogActiveLinkMacroStruct(Out &o, const QZActiveLinkMacroStruct *record);
void LogStatusStruct(Out &o, QZULong32 type, QZLong32 number, const char *text);

/* Definitions. */
void LogPermissionStruct(Out &o, const QZPermissionStruct *permission);
void LogPermissionList(Out &o, const QZPermissionList *list);
void LogPermissionListPtrList(Out &o, const QZPermissionListPtrList *list);
void LogFieldLimitStruct(Out &o, const QZFieldLimitStruct *limit, bool writeDataType);
/* The limits of one data type, as LogFieldLimitStruct writes them after its
 * "F" line. */
void LogIntegerLimitsStruct(Out &o, const QZIntegerLimitsStruct *limits);
void LogRealLimitsStruct(Out &o, const QZRealLimitsStruct *limits);
void LogCharLimitsStruct(Out &o, const QZCharLimitsStruct *limits);
void LogDiaryLimitsStruct(Out &o, const QZDiaryLimitsStruct *limits);
void LogEnumItemList(Out &o, const QZEnumItemList *items);
void LogEnumQueryStruct(Out &o, const QZEnumQueryStruct *query);
void LogDecimalLimitsStruct(Out &o, const QZDecimalLimitsStruct *limits);
void LogAttachmentLimitsStruct(Out &o, const QZAttachLimitsStruct *limits);
void LogDateLimitsStruct(Out &o, const QZDateLimitsStruct *limits);
void LogTableLimits(Out &o, const QZTableLimitsStruct *limits);
void LogColumnLimits(Out &o, const QZColumnLimitsStruct *limits);
void LogViewLimits(Out &o, const QZViewLimits *limits);
void LogDisplayLimits(Out &o, const QZDisplayLimits *limits);
void LogFieldLimitPtrList(Out &o, const QZFieldLimitPtrList *list);
void LogCharMenuStruct(Out &o, const QZCharMenuStruct *menu);
void LogCharMenuSSStruct(Out &o, const QZCharMenuSSStruct *menu);
/* The parts of a menu after its type line. */
void LogCharMenuList(Out &o, const QZCharMenuList *list);
void LogCharMenuQueryStruct(Out &o, const QZCharMenuQueryStruct *query);
void LogCharMenuSQLStruct(Out &o, const QZCharMenuSQLStruct *sql);
void LogCharMenuDDStruct(Out &o, const QZCharMenuDDStruct *dd);
void LogEntryIdList(Out &o, const QZEntryIdList *list);
void LogEntryIdListList(Out &o, const QZEntryIdListList *list);
void LogInternalIdList(Out &o, const QZInternalIdList *list);
void LogUnsignedIntList(Out &o, const QZUnsignedIntList *list);
void LogUnsignedIntPtrList(Out &o, const QZUnsignedIntPtrList *list);
void LogTimestampList(Out &o, const QZTimestampList *list);
void LogBooleanList(Out &o, const QZBooleanList *list);
void LogNameList(Out &o, const QZNameList *list);
void LogPrintCharListLine(Out &o, const QZNameList *list);
void LogNamePtrList(Out &o, const QZNamePtrList *list);
void LogAccessNamePtrList(Out &o, const QZAccessNamePtrList *list);
void LogTextStringList(Out &o, const QZTextStringList *list);
void LogDiaryList(Out &o, const QZDiaryList *list);
void LogStatusHistoryList(Out &o, const QZStatusHistoryList *list);
void LogContainerOwner(Out &o, const QZContainerOwnerObj *owner);
void LogContainerOwnerList(Out &o, const QZContainerOwnerObjList *list);
void LogContainerTypeList(Out &o, const QZContainerTypeList *list);
void LogReferenceTypeList(Out &o, const QZReferenceTypeList *list);
void LogEntryListFieldStruct(Out &o, const QZEntryListFieldStruct *field);
void LogEntryListFieldList(Out &o, const QZEntryListFieldList *list);
void LogSortStruct(Out &o, const QZSortStruct *sort);
void LogSortList(Out &o, const QZSortList *list);
void LogIndexStruct(Out &o, const QZIndexStruct *index);
void LogIndexList(Out &o, const QZIndexList *list);
/* A schedule: three bit sets (count of set bits, then the bit numbers) of
 * month days, week days and hours, then the minute. */
void LogSchedule(Out &o, const QZDayStruct *day);
void LogArchiveInfo(Out &o, const QZArchiveInfoStruct *archive);
void LogAuditInfo(Out &o, const QZAuditInfoStruct *audit);
void LogCompoundSchema(Out &o, const QZCompoundSchema *schema);
void LogPropList(Out &o, const QZPropList *list);
void LogDisplayInstanceList(Out &o, const QZDisplayInstanceList *list);
void LogDisplayInstanceListPtrList(Out &o, const QZDisplayInstanceListPtrList *list);
void LogFieldMapping(Out &o, const QZFieldMappingStruct *mapping);
void LogFieldMappingList(Out &o, const QZFieldMappingList *list);
void LogFieldMappingPtrList(Out &o, const QZFieldMappingPtrList *list);
void LogSchemaType(Out &o, QZULong32 type);
void LogSchemaTypeList(Out &o, const QZUnsignedIntList *list);
void LogWorkflowConnectStruct(Out &o, const QZWorkflowConnectStruct *connect);
void LogReference(Out &o, const QZReferenceStruct *reference);
void LogExtReference(Out &o, const QZExtReferenceStruct *ext);
void LogReferenceList(Out &o, const QZReferenceList *list);
void LogStructItemList(Out &o, const QZStructItemList *list);
void LogWorkflowLockStruct(Out &o, const QZWorkflowLockStruct *lock);
void LogServerInfoRequestList(Out &o, const QZServerInfoRequestList *list);
void LogFullTextInfoRequestList(Out &o, const QZFullTextInfoRequestList *list);
void LogServerInfoStruct(Out &o, const QZServerInfoStruct *info);
void LogServerInfoList(Out &o, const QZServerInfoList *list);
void LogFullTextInfoStruct(Out &o, const QZFullTextInfoStruct *info);
void LogFullTextInfoList(Out &o, const QZFullTextInfoList *list);
void LogLocalizedRequestStruct(Out &o, const QZLocalizedRequestStruct *request);
void LogLocalizedRequestList(Out &o, const QZLocalizedRequestList *list);
void LogImageDataStruct(Out &o, const QZImageDataStruct *image);
void LogLocator(Out &o, const QZLocStruct *locator);

/* Multi-form queries. */
void LogMultiSchemaFieldIdStruct(Out &o, const QZMultiSchemaFieldIdStruct *field);
void LogMultiSchemaFieldIdList(Out &o, const QZMultiSchemaFieldIdList *list);
void LogMultiSchemaSortStruct(Out &o, const QZMultiSchemaSortStruct *sort);
void LogMultiSchemaSortList(Out &o, const QZMultiSchemaSortList *list);
void LogMultiSchemaQualifierStruct(Out &o, const QZMultiSchemaQualifierStruct *qualifier);
void LogMultiSchemaRelopStruct(Out &o, const QZMultiSchemaRelOpStruct *relOp);
void LogMultiSchemaArithOpStruct(Out &o, const QZMultiSchemaArithOpStruct *arith, bool mask = false);
void LogMultiSchemaFieldValueOrArithStruct(Out &o, const QZMultiSchemaFieldValueOrArithStruct *operand,
                                           bool mask = false);
void LogMultiSchemaQueryFromStruct(Out &o, const QZMultiSchemaQueryFromStruct *from);
void LogMultiSchemaNestedQueryStruct(Out &o, const QZMultiSchemaNestedQueryStruct *query);
void LogMultiSchemaRecursiveQueryStruct(Out &o, const QZMultiSchemaRecursiveQueryStruct *query);
void LogMultiSchemaValueSetQueryStruct(Out &o, const QZMultiSchemaValueSetQueryStruct *query);

}  // namespace cmdlog

/* ---- the exported writers: each writes into the current command log ---- */
QZ_BEGIN_DECLS
#define CMDLOG_EXPORT(writer, T) QZ_EXPORT void writer(const T *value);
#include "session/cmdlog_exports.def"
#undef CMDLOG_EXPORT
QZ_EXPORT void LogFieldLimitStruct(const QZFieldLimitStruct *limit, QZBoolean writeDataType);
QZ_EXPORT void LogStatusStruct(const QZStatusStruct *status);
QZ_EXPORT void LogFilterStatusStruct(const QZFilterStatusStruct *status);
QZ_EXPORT void LogPrintEmptyLine(void);
QZ_EXPORT void LogPrintCharLine(const char *text);
QZ_EXPORT void LogPrintNumberLine(QZULong32 number);
QZ_EXPORT void LogPrintBooleanLine(QZBoolean flag);
QZ_EXPORT void LogPrintTrueLine(void);
QZ_EXPORT void LogPrintFalseLine(void);
QZ_EXPORT void LogBooleanChar(const char *text);
QZ_EXPORT void LogBooleanNumber(const QZULong32 *number);
QZ_EXPORT void LogTruncateChar(const char *text);
QZ_EXPORT void LogBooleanTruncateChar(const char *text);
/* Whether password values are masked in the command log: always. */
QZBoolean suppressEncryptedValues(void);
QZ_END_DECLS

#endif
