/*
 * Call records of filters (get 21, set 22, create 23, get multiple 83) and
 * escalations (get 48, set 49, create 50, get multiple 84), with the
 * escalation time. Gets send the shared name-and-mask request, get-multiple
 * calls the shared name-list request, deletes and lists the shared
 * definition requests.
 *
 * Layouts: filters 12 (version-10 actions), 13 (adds the error handler:
 * its options and name follow the property list in requests and the status
 * list in replies) and 14 (version-14 actions, which add the service
 * action); escalations 12 (versions 12 and 13) and 14. The layouts of one
 * family agree in memory; they differ on the wire in the actions they
 * accept and in the members the older ones do not send.
 */
#ifndef QZ_WIRE_WIRE_CALL_FILTER_H
#define QZ_WIRE_WIRE_CALL_FILTER_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_filter_action.h"
#include "wire/wire_header.h"
#include "wire/wire_index.h"
#include "wire/wire_names.h"
#include "wire/wire_qual.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"

/* When an escalation runs: 0 not set, 1 every `interval` seconds, 2 at the
 * marked days, hours and minute. */
struct QzEscalationTmStruct {
  // Tells which union member holds a value, so it must be set together with the union and checked
  // before the union is read. With type 1 and interval 300 the escalation runs every 300 seconds;
  // date shares those bytes and has no meaning then. With type 0 neither member counts.
  uint32_t escalationTmType;
  union {
    int32_t interval;
    QzDayStruct date;
  } QzEscalationTmStruct_u;
};
// List form of the time, needed because the get-multiple replies carry one escalation time per
// name. It is named in the record list at the end of this header too, so it gets an xdr routine of
// its own beside the one for the single time.
QZW_LIST_TYPE(QzEscalationTmList, QzEscalationTmStruct);

/* ---- filters ---- */
#define QZW_FILTER_ERROR_OUT    \
  uint32_t errorFilterOptions; \
  QzNameType8 errorFilterName;
// Reply to a get of one filter, without the error handler. The name is not sent back, since the
// caller supplied it in the request.
struct QzGetFilter12Out {
  QzControlStruct12 control;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList10 actionList;
  QzFilterActionList10 elseList;
  // Replies carry help text and change diary as a length with a pointer, while the set and create
  // requests below use a plain char pointer for the same two texts. Code that copies a reply into
  // a request has to convert between the two forms.
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;

};
// Repeats the members of the 12 reply in the same order and with the same types, then appends the
// two error-handler members after status. The shared members therefore keep their offsets; a
// member inserted before status in one of these records would break that agreement.
struct QzGetFilter13Out {
  QzControlStruct12 control;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList10 actionList;
  QzFilterActionList10 elseList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
  QZW_FILTER_ERROR_OUT
};
// Same member order as the 13 reply; what changes is the type of actionList and elseList, and so
// the routine that codes the actions.
struct QzGetFilter14Out {
  QzControlStruct12 control;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList14 actionList;
  QzFilterActionList14 elseList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
  QZW_FILTER_ERROR_OUT
};
#undef QZW_FILTER_ERROR_OUT

/* Set and create; `mask` bits of set: 1 new name, then one per member in
 * record order. */
#define QZW_FILTER_BODY(ActionsT)              \
  uint32_t order;                              \
  QzWorkflowConnectStruct8 workflowConnect;    \
  uint32_t opSet;                              \
  uint32_t enable;                             \
  QzQualifierStruct8 query;                    \
  ActionsT actionList;                         \
  ActionsT elseList;                           \
  char *helpText;                              \
  char *owner;                                 \
  char *changeDiary;                           \
  QzPropList objPropList;
// Kept apart from the body macro because the 12 requests end at objPropList and must not contain
// these members. The name is a char pointer here, but a QzNameType8 in the replies.
#define QZW_FILTER_ERROR_IN     \
  uint32_t errorFilterOptions; \
  char *errorFilterName;
// name picks the filter to change and newName is the name it gets, which takes effect only under
// its mask bit. By the numbering given above, newName is 1, order 2, workflowConnect 4 and opSet
// 8, so a member added in the middle of the body would shift the bits of those after it.
struct QzSetFilter12In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
  char *newName;
  QZW_FILTER_BODY(QzFilterActionList10)

};
// Create has neither mask nor newName: there is no earlier state to keep, so the body follows the
// name directly. That puts the body at other offsets than in the set record, and the two can't be
// used in each other's place.
struct QzCreateFilter12In {
  QzControlStruct12 control;
  char *name;
  QZW_FILTER_BODY(QzFilterActionList10)

};
// The 12 set record with the error handler appended after the property list, so everything up to
// objPropList lies where it does in the 12 record.
struct QzSetFilter13In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
  char *newName;
  QZW_FILTER_BODY(QzFilterActionList10)
  QZW_FILTER_ERROR_IN
};
struct QzCreateFilter13In {
  QzControlStruct12 control;
  char *name;
  QZW_FILTER_BODY(QzFilterActionList10)
  QZW_FILTER_ERROR_IN
};
// Differs from the 13 set record in the action list type passed to the body macro, which applies
// to actionList and elseList alike.
struct QzSetFilter14In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
  char *newName;
  QZW_FILTER_BODY(QzFilterActionList14)
  QZW_FILTER_ERROR_IN
};
struct QzCreateFilter14In {
  QzControlStruct12 control;
  char *name;
  QZW_FILTER_BODY(QzFilterActionList14)
  QZW_FILTER_ERROR_IN
};
#undef QZW_FILTER_ERROR_IN
#undef QZW_FILTER_BODY

/* Parallel lists, element i about the i-th name. */
#define QZW_FILTER_ERROR_LISTS                \
  QzUnsignedIntList errorFilterOptionsList; \
  QzNameList8 errorFilterNameList;
// Reply for several filters: the scalar members of the single reply become lists, order turning
// into orderList and so on. For the name at index 2, read index 2 of each parallel list. The
// status member is outside that rule; it has the same type as in the single reply.
struct QzGetMultipleFilters12Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzUnsignedIntList orderList;
  QzWorkflowConnectList8 workflowConnectList;
  QzUnsignedIntList opSetList;
  QzUnsignedIntList enableList;
  QzQualifierList8 queryList;
  // A list of lists: the outer index is the filter, the inner one the action within that filter.
  // Inner lists may differ in length, but the outer one has to stay in step with nameList.
  QzFilterActionListList10 actionListList;
  QzFilterActionListList10 elseListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownerList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;

};
// As in the single reply, the error-handler members come after status, here as two more parallel
// lists indexed by filter.
struct QzGetMultipleFilters13Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzUnsignedIntList orderList;
  QzWorkflowConnectList8 workflowConnectList;
  QzUnsignedIntList opSetList;
  QzUnsignedIntList enableList;
  QzQualifierList8 queryList;
  QzFilterActionListList10 actionListList;
  QzFilterActionListList10 elseListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownerList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
  QZW_FILTER_ERROR_LISTS
};
struct QzGetMultipleFilters14Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzUnsignedIntList orderList;
  QzWorkflowConnectList8 workflowConnectList;
  QzUnsignedIntList opSetList;
  QzUnsignedIntList enableList;
  QzQualifierList8 queryList;
  QzFilterActionListList14 actionListList;
  QzFilterActionListList14 elseListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownerList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
  QZW_FILTER_ERROR_LISTS
};
#undef QZW_FILTER_ERROR_LISTS

/* ---- escalations ---- */
struct QzGetEscalation12Out {
  QzControlStruct12 control;
  // Stands where a filter has its order, and there is no opSet: an escalation is started by time,
  // not by an operation on an entry.
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList10 actionList;
  QzFilterActionList10 elseList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
// Unlike the filter requests, the escalation records are written out member by member instead of
// through a body macro. A change to one has to be repeated by hand in its set, create, get and
// get-multiple counterparts, and in both layouts.
struct QzSetEscalation12In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
  char *newName;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList10 actionList;
  QzFilterActionList10 elseList;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzCreateEscalation12In {
  QzControlStruct12 control;
  char *name;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList10 actionList;
  QzFilterActionList10 elseList;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzGetMultipleEscalations12Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  // Element i is a whole time record with its own type, so one reply can mix interval escalations
  // with date escalations.
  QzEscalationTmList escalationTmList;
  QzWorkflowConnectList8 workflowConnectList;
  QzUnsignedIntList enableList;
  QzQualifierList8 queryList;
  QzFilterActionListList10 actionListList;
  QzFilterActionListList10 elseListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownerList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};
// There is no layout 13 between 12 and this one, because what 13 adds to filters is the error
// handler, which escalations don't have. Only the action list types differ from the 12 reply.
struct QzGetEscalation14Out {
  QzControlStruct12 control;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList14 actionList;
  QzFilterActionList14 elseList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzAccessNameType owner;
  QzAccessNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
struct QzSetEscalation14In {
  QzControlStruct12 control;
  char *name;
  uint32_t mask;
  char *newName;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList14 actionList;
  QzFilterActionList14 elseList;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzCreateEscalation14In {
  QzControlStruct12 control;
  char *name;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList14 actionList;
  QzFilterActionList14 elseList;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzGetMultipleEscalations14Out {
  QzControlStruct12 control;
  QzBooleanList existList;
  QzNameList8 nameList;
  QzEscalationTmList escalationTmList;
  QzWorkflowConnectList8 workflowConnectList;
  QzUnsignedIntList enableList;
  QzQualifierList8 queryList;
  QzFilterActionListList14 actionListList;
  QzFilterActionListList14 elseListList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  QzAccessNameList ownerList;
  QzAccessNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};

// Master list of the 22 records that get a routine. Each use passes a macro X that is applied to
// each name, so declarations and anything else built from the list stay in step. A new record has
// to be added here, or it has no xdr routine declared.
#define QZW_FILTER_CALL_RECORDS(X)                                                            \
  X(QzEscalationTmStruct) X(QzEscalationTmList)                                               \
  X(QzGetFilter12Out) X(QzGetFilter13Out) X(QzGetFilter14Out)                                 \
  X(QzSetFilter12In) X(QzSetFilter13In) X(QzSetFilter14In)                                    \
  X(QzCreateFilter12In) X(QzCreateFilter13In) X(QzCreateFilter14In)                           \
  X(QzGetMultipleFilters12Out) X(QzGetMultipleFilters13Out) X(QzGetMultipleFilters14Out)      \
  X(QzGetEscalation12Out) X(QzGetEscalation14Out) X(QzSetEscalation12In) X(QzSetEscalation14In) \
  X(QzCreateEscalation12In) X(QzCreateEscalation14In)                                         \
  X(QzGetMultipleEscalations12Out) X(QzGetMultipleEscalations14Out)

// T serves both as the type of rec and as the tail of the function name, so list entries must be
// plain type names. QzSetFilter13In gives xdr_QzSetFilter13In(XdrStream *xdrs, QzSetFilter13In
// *rec).
#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_FILTER_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables (tests and tools walk them). */
RecordSet FilterCallRecords();
}  // namespace qz::wire

#endif
