/*
 * Member tables of the workflow-debugger records (wire_call_debugger.h).
 */
#include "wire/wire_call_debugger.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_CONTROL(T) QZW_REC(T, control, xdr_QzControlStruct12)
#define QZW_STATUS(T) QZW_REC(T, status, xdr_QzStatusList6)

const Member kQzControlOnly14In[] = {QZW_CONTROL(QzControlOnly14In)};

const Member kQzWfdBreakpoint[] = {
    QZW_UINT(QzWfdBreakpoint, id),
    QZW_UCHAR(QzWfdBreakpoint, disabled),
    QZW_UINT(QzWfdBreakpoint, passCount),
    QZW_REC(QzWfdBreakpoint, qualifier, xdr_QzQualifierStruct8),
    QZW_STRING(QzWfdBreakpoint, filter, 255),
    QZW_STRING(QzWfdBreakpoint, schema, 255),
    QZW_UINT(QzWfdBreakpoint, stage),
    QZW_UINT(QzWfdBreakpoint, actionIndex),
    QZW_UCHAR(QzWfdBreakpoint, elseAction),
};
const Member kQzWfdBreakpointList[] = {
    QZW_LIST(QzWfdBreakpointList, QzWfdBreakpointList, QzWfdBreakpoint, xdr_QzWfdBreakpoint)};
const Member kQzWfdUserContext[] = {
    QZW_CHARS(QzWfdUserContext, userName),
    QZW_UINT(QzWfdUserContext, notifyMech),
    QZW_REC(QzWfdUserContext, groupList, xdr_QzInternalIdList),
    QZW_UCHAR(QzWfdUserContext, adminFlag),
    QZW_UCHAR(QzWfdUserContext, subadminFlag),
};

#define QZW_WFD_IN(T, row) const Member k##T[] = {QZW_CONTROL(T), row};
QZW_WFD_IN(QzWfdExecute14In, QZW_UINT(QzWfdExecute14In, mode))
QZW_WFD_IN(QzWfdGetCurrentLocation14In, QZW_UINT(QzWfdGetCurrentLocation14In, stackFrame))
QZW_WFD_IN(QzWfdGetFieldValues14In, QZW_UINT(QzWfdGetFieldValues14In, stackDepth))
QZW_WFD_IN(QzWfdSetDebugMode14In, QZW_UINT(QzWfdSetDebugMode14In, mode))
QZW_WFD_IN(QzWfdSetQualifierResult14In, QZW_UCHAR(QzWfdSetQualifierResult14In, result))
QZW_WFD_IN(QzWfdTerminateAPI14In, QZW_UINT(QzWfdTerminateAPI14In, errorCode))
QZW_WFD_IN(QzWfdGetKeywordValue14In, QZW_UINT(QzWfdGetKeywordValue14In, keywordId))
QZW_WFD_IN(QzWfdClearBreakpoint14In, QZW_UINT(QzWfdClearBreakpoint14In, breakpointId))
QZW_WFD_IN(QzWfdGetUserContext14In, QZW_UINT(QzWfdGetUserContext14In, mask))
QZW_WFD_IN(QzRunEscalation14In, QZW_STRING(QzRunEscalation14In, escalationName, 255))
QZW_WFD_IN(QzWfdSetBreakpoint14In, QZW_REC(QzWfdSetBreakpoint14In, breakpoint, xdr_QzWfdBreakpoint))
#undef QZW_WFD_IN

const Member kQzWfdSetFieldValues14In[] = {
    QZW_CONTROL(QzWfdSetFieldValues14In),
    QZW_REC(QzWfdSetFieldValues14In, trFieldList, xdr_QzFieldValueList),
    QZW_REC(QzWfdSetFieldValues14In, dbFieldList, xdr_QzFieldValueList),
};

const Member kQzWfdExecute14Out[] = {
    QZW_CONTROL(QzWfdExecute14Out),  QZW_UINT(QzWfdExecute14Out, out1), QZW_UINT(QzWfdExecute14Out, out2),
    QZW_UINT(QzWfdExecute14Out, out3), QZW_STATUS(QzWfdExecute14Out),
};
#define QZW_WFD_OUT(T, row) const Member k##T[] = {QZW_CONTROL(T), row, QZW_STATUS(T)};
QZW_WFD_OUT(QzWfdGetDebugMode14Out, QZW_UINT(QzWfdGetDebugMode14Out, mode))
QZW_WFD_OUT(QzWfdGetFilterQual14Out, QZW_REC(QzWfdGetFilterQual14Out, qualifier, xdr_QzQualifierStruct8))
QZW_WFD_OUT(QzWfdGetKeywordValue14Out, QZW_REC(QzWfdGetKeywordValue14Out, value, xdr_QzValueStruct))
QZW_WFD_OUT(QzWfdListBreakpoints14Out,
            QZW_REC(QzWfdListBreakpoints14Out, breakpointList, xdr_QzWfdBreakpointList))
QZW_WFD_OUT(QzWfdGetUserContext14Out, QZW_REC(QzWfdGetUserContext14Out, userContext, xdr_QzWfdUserContext))
#undef QZW_WFD_OUT
const Member kQzWfdGetFieldValues14Out[] = {
    QZW_CONTROL(QzWfdGetFieldValues14Out),
    QZW_REC(QzWfdGetFieldValues14Out, trFieldList, xdr_QzFieldValueList),
    QZW_REC(QzWfdGetFieldValues14Out, dbFieldList, xdr_QzFieldValueList),
    QZW_STATUS(QzWfdGetFieldValues14Out),
};
const Member kQzWfdGetCurrentLocation14Out[] = {
    QZW_CONTROL(QzWfdGetCurrentLocation14Out),
    QZW_STRING(QzWfdGetCurrentLocation14Out, operation, QZW_NONE),
    QZW_STRING(QzWfdGetCurrentLocation14Out, schema, QZW_NONE),
    QZW_REC(QzWfdGetCurrentLocation14Out, entryId, xdr_QzEntryIdList),
    QZW_STRING(QzWfdGetCurrentLocation14Out, filter, QZW_NONE),
    QZW_UINT(QzWfdGetCurrentLocation14Out, stage),
    QZW_UCHAR(QzWfdGetCurrentLocation14Out, elseAction),
    QZW_UINT(QzWfdGetCurrentLocation14Out, actionIndex),
    QZW_STRING(QzWfdGetCurrentLocation14Out, actionText, QZW_NONE),
    QZW_UCHAR(QzWfdGetCurrentLocation14Out, deferred),
    QZW_STATUS(QzWfdGetCurrentLocation14Out),
};

#undef QZW_CONTROL
#undef QZW_STATUS

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_DEBUGGER_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_DEBUGGER_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(DebuggerCallRecords, "workflow debugger calls", kRecords)
