/*
 * Records of the workflow debugger and of running an escalation at once
 * (program version 14 only), and the request that carries nothing but the
 * request header, which several procedures share. Every request starts
 * with the version-12 header, every reply with the control record and ends
 * in the status list.
 */
#ifndef QZ_WIRE_WIRE_CALL_DEBUGGER_H
#define QZ_WIRE_WIRE_CALL_DEBUGGER_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_qual.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

struct QzControlOnly14In {
  QzControlStruct12 control;
};

/* A stop in the workflow; a breakpoint without a condition carries a
 * qualifier of operation 0. */
struct QzWfdBreakpoint {
  uint32_t id;
  QzBoolean disabled;
  uint32_t passCount;
  QzQualifierStruct8 qualifier;
  char *filter; /* string(255) */
  char *schema; /* string(255) */
  uint32_t stage;
  uint32_t actionIndex;
  QzBoolean elseAction;
};
QZW_LIST_TYPE(QzWfdBreakpointList, QzWfdBreakpoint);

struct QzWfdUserContext {
  QzAccessNameType userName;
  uint32_t notifyMech;
  QzInternalIdList groupList;
  QzBoolean adminFlag;
  QzBoolean subadminFlag;
};

/* Requests of one value after the header. */
#define QZW_WFD_IN(T, MemT, mem) \
  struct T {                     \
    QzControlStruct12 control;   \
    MemT mem;                    \
  }
QZW_WFD_IN(QzWfdExecute14In, uint32_t, mode);
QZW_WFD_IN(QzWfdGetCurrentLocation14In, uint32_t, stackFrame);
QZW_WFD_IN(QzWfdGetFieldValues14In, uint32_t, stackDepth);
QZW_WFD_IN(QzWfdSetDebugMode14In, uint32_t, mode);
QZW_WFD_IN(QzWfdSetQualifierResult14In, QzBoolean, result);
QZW_WFD_IN(QzWfdTerminateAPI14In, uint32_t, errorCode);
QZW_WFD_IN(QzWfdGetKeywordValue14In, uint32_t, keywordId);
QZW_WFD_IN(QzWfdClearBreakpoint14In, uint32_t, breakpointId);
QZW_WFD_IN(QzWfdGetUserContext14In, uint32_t, mask);
QZW_WFD_IN(QzRunEscalation14In, char *, escalationName); /* string(255) */
QZW_WFD_IN(QzWfdSetBreakpoint14In, QzWfdBreakpoint, breakpoint);
#undef QZW_WFD_IN

struct QzWfdSetFieldValues14In {
  QzControlStruct12 control;
  QzFieldValueList trFieldList;
  QzFieldValueList dbFieldList;
};

struct QzWfdExecute14Out {
  QzControlStruct12 control;
  uint32_t out1;
  uint32_t out2;
  uint32_t out3;
  QzStatusList6 status;
};
#define QZW_WFD_OUT(T, MemT, mem) \
  struct T {                      \
    QzControlStruct12 control;    \
    MemT mem;                     \
    QzStatusList6 status;         \
  }
QZW_WFD_OUT(QzWfdGetDebugMode14Out, uint32_t, mode);
QZW_WFD_OUT(QzWfdGetFilterQual14Out, QzQualifierStruct8, qualifier);
QZW_WFD_OUT(QzWfdGetKeywordValue14Out, QzValueStruct, value);
QZW_WFD_OUT(QzWfdListBreakpoints14Out, QzWfdBreakpointList, breakpointList);
QZW_WFD_OUT(QzWfdGetUserContext14Out, QzWfdUserContext, userContext);
#undef QZW_WFD_OUT
struct QzWfdGetFieldValues14Out {
  QzControlStruct12 control;
  QzFieldValueList trFieldList;
  QzFieldValueList dbFieldList;
  QzStatusList6 status;
};
struct QzWfdGetCurrentLocation14Out {
  QzControlStruct12 control;
  char *operation;
  char *schema;
  QzEntryIdList entryId;
  char *filter;
  uint32_t stage;
  QzBoolean elseAction;
  uint32_t actionIndex;
  char *actionText;
  QzBoolean deferred;
  QzStatusList6 status;
};

#define QZW_DEBUGGER_CALL_RECORDS(X)                                                                    \
  X(QzControlOnly14In) X(QzWfdBreakpoint) X(QzWfdBreakpointList) X(QzWfdUserContext)                    \
  X(QzWfdExecute14In) X(QzWfdGetCurrentLocation14In) X(QzWfdGetFieldValues14In) X(QzWfdSetDebugMode14In) \
  X(QzWfdSetQualifierResult14In) X(QzWfdTerminateAPI14In) X(QzWfdGetKeywordValue14In)                   \
  X(QzWfdClearBreakpoint14In) X(QzWfdGetUserContext14In) X(QzRunEscalation14In)                         \
  X(QzWfdSetBreakpoint14In) X(QzWfdSetFieldValues14In)                                                  \
  X(QzWfdExecute14Out) X(QzWfdGetDebugMode14Out) X(QzWfdGetFilterQual14Out) X(QzWfdGetKeywordValue14Out) \
  X(QzWfdListBreakpoints14Out) X(QzWfdGetUserContext14Out) X(QzWfdGetFieldValues14Out)                  \
  X(QzWfdGetCurrentLocation14Out)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_DEBUGGER_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables. */
RecordSet DebuggerCallRecords();
}  // namespace qz::wire

#endif
