/*
 * The workflow debugger and the escalation run: sixteen calls of one
 * plain shape (control record checked, nothing recorded but the result
 * record, a wait of up to one day, server code 0, the open transaction
 * kept). Every output a call writes is required and checked before the
 * request goes out; what the caller receives is its own, copied or handed
 * over from the reply, and a copy that fails is reported as an error
 * instead of leaving a half-filled output.
 */
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/extra/debugger_calls.h"
#include "calls/forms_bridge.h"
#include "calls/list_calls.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/codeset.h"
#include "runtime/entry_guard.h"
#include "session/call_log.h"
#include "wire/wire_records.h"
#include "base/zero_record.h"

using namespace qz::calls;

namespace {

// QZWfdGetCurrentLocation hands the reply's entry id array to the caller through a cast, without
// copying. With different element sizes, every id after the first would be read from the wrong
// offset.
static_assert(sizeof(QZEntryIdType) == sizeof(QzEntryIdType), "entry id layout");

/* The opening every debugger call shares: status list, session, control
 * record, and the required outputs (each non-null). */
class Debugger {
 public:
  Debugger(CallId id, QZControlStruct *control, QZStatusList *status) : f(id, control, status) {}
  // On false the result is already set in the frame, so callers just return f.Result(). No output
  // is written here: the calls fill them only once a reply has come, so a call refused earlier
  // leaves the caller's records as they were.
  bool Open(std::initializer_list<const void *> outputs) {
    if (!f.Start()) return false;
    // Set ahead of the checks, so that it already holds when one of them ends the call.
    f.KeepTransactionHandle();
    if (f.Recording()) {
      /* No command record: the call's name and timing for its result
       * record only. */
      const CallLogHooks &hooks = qz::session::CurrentCallLogHooks();
      // The hook is optional. Without it the call runs the same and only this log step is skipped.
      if (hooks.resultOnly != nullptr) hooks.resultOnly(f.Row().call);
    }
    if (!f.Check(ValidateQZControlStruct(f.Control(), f.Status()))) return false;
    // Checked in the order given, stopping at the first null, so several missing outputs yield one
    // message. An empty list, as the calls without outputs pass, goes straight through.
    for (const void *out : outputs) {
      if (out == nullptr) {
        QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
        f.Return(QZ_RETURN_ERROR);
        return false;
      }
    }
    return true;
  }
  /* A required input that is missing ends the call the same way. */
  bool Require(const void *input) {
    // Inputs get a different message from outputs. As with Open, false means the result is set and
    // the caller returns f.Result().
    if (input != nullptr) return true;
    QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, nullptr);
    f.Return(QZ_RETURN_ERROR);
    return false;
  }
  /* A copy into the caller's output failed: reported, the call ends with 2. */
  void CopyFailed(int rc) {
    // Only the copy routines' own no-memory code needs translating; other values are taken as
    // message numbers already. TakeBreakpoints, for one, returns QZ_MSG_NO_MEMORY, which passes
    // through unchanged. This adds the message and nothing more: the caller must still go on to
    // Done or Stop.
    QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, rc == QZ_COPY_NO_MEMORY ? QZ_MSG_NO_MEMORY : rc,
                      nullptr);
  }
  /* The reply's header and status, then the result record. */
  int Done(const QzControlStruct12 &header, QzStatusList6 *status) {
    // Also used after CopyFailed, so the server's header and status are still taken over when the
    // caller's copy could not be made.
    f.Finish(header, status);
    return f.End();
  }

  // Public because the calls use the frame directly to load the header, send the request and fetch
  // the result.
  CallFrame f;
};

/* A request of nothing but a value after the header, and a status-only
 * reply. */
template <class Request, class Value>
int SendOnly(CallId id, QZControlStruct *control, Value Request::*member, Value value, QZStatusList *status) {
  // The member pointer selects which field of the request receives the value. With
  // &QzWfdSetDebugMode14In::mode and a value of 3, the request goes out with mode = 3 and the rest
  // as LoadHeader left it.
  Debugger d(id, control, status);
  if (!d.Open({})) return d.f.Result();
  Request request = {};
  if (!d.f.LoadHeader(&request.control)) return d.f.Result();
  // A plain assignment: when Value is a pointer, as for QZRunEscalation, the request borrows the
  // text, which must stay valid until the call returns.
  request.*member = value;
  auto *reply = d.f.Call<QzStatusOnly12Out>(&request);
  // Once the request has been sent, the call ends through End, with or without a reply. Exits
  // before that point use Result or Stop.
  if (reply == nullptr) return d.f.End();
  return d.Done(reply->control, &reply->status);
}

// Clearing the source leaves the text with one owner, so releasing the reply cannot free what the
// caller now holds. A null text stays null.
char *Take(char *&text) {
  char *out = text;
  text = nullptr;
  return out;
}

/* The caller's field values in a working wire list (the caller's list is
 * not touched): 0 or the message number of the failure. */
int WorkingValues(const QZFieldValueList &in, QzFieldValueList *out) {
  *out = QzFieldValueList{};
  // An empty list needs no array and is sent with a null pointer and length 0.
  if (in.numItems == 0) return 0;
  auto *items = static_cast<QzFieldValueStruct *>(qz::Calloc(in.numItems, sizeof(QzFieldValueStruct)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  // Attached before the loop so that the caller can release the array when a copy fails. This
  // function frees nothing itself; QZWfdSetFieldValues does so through its Release guard.
  out->QzFieldValueList_val = items;
  for (QZULong32 i = 0; i < in.numItems; ++i) {
    int rc = qz::wire::CopyQzValueStruct(&items[i].value, &in.fieldValueList[i].value);
    if (rc != 0) return rc == QZ_COPY_NO_MEMORY ? QZ_MSG_NO_MEMORY : rc;
    items[i].fieldId = in.fieldValueList[i].fieldId;
    // The length counts finished items only. If the second of three values fails to copy, the list
    // says 1, and the release does not walk into an item that was never completed.
    out->QzFieldValueList_len = i + 1;
  }
  return 0;
}

// Releases what one node owns, but not the node, which is an element of an array. The qualifier is
// freed together with its record because TakeBreakpoints allocates each one separately. Null
// members are fine, so a partly filled node can be passed.
void FreeBreakpoint(QZWfdBreakpoint *b) {
  if (b->qualifier != nullptr) FreeQZQualifierStruct(b->qualifier, QZ_TRUE);
  std::free(b->filterName);
  std::free(b->schemaName);
  *b = QZWfdBreakpoint{};
}

/* The reply's breakpoints as the caller's list: ids, flags and numbers
 * copied, texts handed over, each condition copied into a node of its
 * own. 0, or 154 with the list left empty. */
int TakeBreakpoints(QzWfdBreakpointList *wire, QZWfdBreakpointList *out) {
  *out = QZWfdBreakpointList{};
  const uint32_t n = wire->QzWfdBreakpointList_len;
  if (n == 0) return 0;
  // Zeroed memory matters here: a node that fails halfway has null in the members not yet set,
  // which FreeBreakpoint relies on.
  auto *items = static_cast<QZWfdBreakpoint *>(qz::Calloc(n, sizeof(QZWfdBreakpoint)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    QzWfdBreakpoint &w = wire->QzWfdBreakpointList_val[i];
    QZWfdBreakpoint &b = items[i];
    b.id = w.id;
    b.disabled = w.disabled;
    b.passCount = w.passCount;
    b.stage = w.stage;
    b.actionIndex = w.actionIndex;
    b.elsePath = w.elseAction;
    // From here the texts belong to the node, no longer to the reply, so the failure path below
    // has to free them too.
    b.filterName = Take(w.filter);
    b.schemaName = Take(w.schema);
    b.qualifier = static_cast<QZQualifierStruct *>(qz::Calloc(1, sizeof(QZQualifierStruct)));
    // The null test comes first, so ApiQualifier only runs with a node to fill. Either failure is
    // reported as no memory.
    if (b.qualifier == nullptr || ApiQualifier(w.qualifier, b.qualifier) != 0) {
      // The bound includes i, whose texts are already taken and whose condition may be partly
      // built. A failure at i = 2 frees nodes 0, 1 and 2; later ones own nothing yet.
      for (uint32_t j = 0; j <= i; ++j) FreeBreakpoint(&items[j]);
      std::free(items);
      return QZ_MSG_NO_MEMORY;
    }
  }
  // Published only when every node is complete; until then the caller's list stays empty.
  out->numItems = n;
  out->breakpointList = items;
  return 0;
}

}  // namespace

// Returns 0 or a message number and leaves reporting to the caller. The destination is cleared
// without being freed, so it must not own a group list on entry. A null source is no error and
// gives an empty context.
QZ_EXPORT int FillWfdUserContext(QZWfdUserContext *destination, const QzWfdUserContext *source) {
  if (destination == nullptr) return QZ_MSG_REQUIRED_POINTER_MISSING;
  *destination = QZWfdUserContext{};
  if (source == nullptr) return 0;
  mbstrncpy(destination->userName, source->userName, sizeof destination->userName - 1);
  // Ends the name at the last byte of the field, whatever the bounded copy above wrote there.
  destination->userName[sizeof destination->userName - 1] = '\0';
  destination->notifyMechanism = source->notifyMech;
  // A local view over the source's array, made only to suit the copy routine. It owns nothing and
  // must not be freed; the destination gets its own list.
  QZInternalIdList groups = {source->groupList.QzInternalIdList_len, source->groupList.QzInternalIdList_val};
  int rc = CopyQZInternalIdList(&destination->groupList, &groups);
  if (rc != 0) {
    // Emptied so that a later FreeQZWfdUserContext finds no pointer left from the failed copy.
    destination->groupList = QZInternalIdList{};
    return QZ_MSG_NO_MEMORY;
  }
  destination->adminFlag = source->adminFlag;
  destination->subAdminFlag = source->subadminFlag;
  return 0;
}

// Frees a list as TakeBreakpoints builds it: what each node owns, then the array. The record ends
// up empty, so freeing it again does nothing, provided it was not itself freed.
QZ_EXPORT void FreeQZWfdBreakpointList(QZWfdBreakpointList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  for (QZULong32 i = 0; value->breakpointList != nullptr && i < value->numItems; ++i) {
    FreeBreakpoint(&value->breakpointList[i]);
  }
  std::free(value->breakpointList);
  *value = QZWfdBreakpointList{};
  // Only for a record that came from malloc; one on the stack or inside another record needs
  // QZ_FALSE.
  if (freeItself) std::free(value);
}

QZ_EXPORT void FreeQZWfdUserContext(QZWfdUserContext *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  // The group list is embedded in the context, so its contents are freed but not the list record
  // itself.
  FreeQZInternalIdList(&value->groupList, QZ_FALSE);
  *value = QZWfdUserContext{};
  if (freeItself) std::free(value);
}

QZ_EXPORT int QZWfdExecute(QZControlStruct *control, QZULong32 mode, QZULong32 *result1,
                           QZULong32 *result2, QZULong32 *result3, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    Debugger d(CallId::QZWfdExecute, control, status);
    // All three results are required, even if the caller needs only one of them.
    if (!d.Open({result1, result2, result3})) return d.f.Result();
    QzWfdExecute14In request = {};
    if (!d.f.LoadHeader(&request.control)) return d.f.Result();
    request.mode = mode;
    auto *reply = d.f.Call<QzWfdExecute14Out>(&request);
    if (reply == nullptr) return d.f.End();
    *result1 = reply->out1;
    *result2 = reply->out2;
    *result3 = reply->out3;
    return d.Done(reply->control, &reply->status);
  });
}

// Nothing is copied deeply: the texts and the entry id array move from the reply to the caller,
// who must free them.
QZ_EXPORT int QZWfdGetCurrentLocation(QZControlStruct *control, QZULong32 stackFrame,
                                      QZWfdCurrentLocation *location, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    Debugger d(CallId::QZWfdGetCurrentLocation, control, status);
    if (!d.Open({location})) return d.f.Result();
    QzWfdGetCurrentLocation14In request = {};
    if (!d.f.LoadHeader(&request.control)) return d.f.Result();
    request.stackFrame = stackFrame;
    auto *reply = d.f.Call<QzWfdGetCurrentLocation14Out>(&request);
    if (reply == nullptr) return d.f.End();
    *location = QZWfdCurrentLocation{};
    location->apiName = Take(reply->operation);
    location->schemaName = Take(reply->schema);
    location->entryId.numItems = reply->entryId.QzEntryIdList_len;
    location->entryId.entryIdList = reinterpret_cast<QZEntryIdType *>(reply->entryId.QzEntryIdList_val);
    // Must follow the two lines that read the count and the pointer. It detaches the array from
    // the reply so that only the caller owns it.
    reply->entryId = QzEntryIdList{};
    location->filterName = Take(reply->filter);
    location->stage = reply->stage;
    location->elseArm = reply->elseAction;
    location->actionNumber = reply->actionIndex;
    location->actionText = Take(reply->actionText);
    location->deferred = reply->deferred;
    return d.Done(reply->control, &reply->status);
  });
}

QZ_EXPORT int QZWfdGetFieldValues(QZControlStruct *control, QZULong32 stackDepth,
                                  QZFieldValueList *transactionValues, QZFieldValueList *databaseValues,
                                  QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    Debugger d(CallId::QZWfdGetFieldValues, control, status);
    if (!d.Open({transactionValues, databaseValues})) return d.f.Result();
    QzWfdGetFieldValues14In request = {};
    if (!d.f.LoadHeader(&request.control)) return d.f.Result();
    request.stackDepth = stackDepth;
    auto *reply = d.f.Call<QzWfdGetFieldValues14Out>(&request);
    if (reply == nullptr) return d.f.End();
    *transactionValues = QZFieldValueList{};
    *databaseValues = QZFieldValueList{};
    int rc = qz::wire::TakeFieldValueList(&reply->trFieldList, transactionValues);
    // Tried only when the first list was taken. Otherwise databaseValues stays the empty list set
    // above.
    if (rc == 0) rc = qz::wire::TakeFieldValueList(&reply->dbFieldList, databaseValues);
    if (rc != 0) {
      // The two lists are delivered together: if the database values fail, the transaction values
      // already taken are released again. QZ_FALSE because the record belongs to the caller.
      FreeQZFieldValueList(transactionValues, QZ_FALSE);
      d.CopyFailed(rc);
    }
    return d.Done(reply->control, &reply->status);
  });
}

QZ_EXPORT int QZWfdSetFieldValues(QZControlStruct *control, const QZFieldValueList *transactionValues,
                                  const QZFieldValueList *databaseValues, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    Debugger d(CallId::QZWfdSetFieldValues, control, status);
    if (!d.Open({})) return d.f.Result();
    // Both lists must be given; to send no values, pass a list with numItems 0. The test stops at
    // the first missing one, so only one message is added.
    if (!d.Require(transactionValues) || !d.Require(databaseValues)) return d.f.Result();
    QzWfdSetFieldValues14In request = {};
    // Frees both working lists on every way out, including a half-built first list. It can run
    // before either is filled because the request starts zeroed.
    struct Release {
      QzWfdSetFieldValues14In *r;
      ~Release() {
        qz::wire::FreeWireFieldValueList(&r->trFieldList);
        qz::wire::FreeWireFieldValueList(&r->dbFieldList);
      }
    } release{&request};
    int rc = WorkingValues(*transactionValues, &request.trFieldList);
    if (rc == 0) rc = WorkingValues(*databaseValues, &request.dbFieldList);
    if (rc != 0) {
      d.CopyFailed(rc);
      // No reply exists yet, so there is no header or status for Done, and the call is stopped
      // here.
      return d.f.Stop(QZ_RETURN_ERROR);
    }
    if (!d.f.LoadHeader(&request.control)) return d.f.Result();
    auto *reply = d.f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return d.f.End();
    return d.Done(reply->control, &reply->status);
  });
}

QZ_EXPORT int QZWfdGetDebugMode(QZControlStruct *control, QZULong32 *mode, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    Debugger d(CallId::QZWfdGetDebugMode, control, status);
    if (!d.Open({mode})) return d.f.Result();
    QzControlOnly14In request = {};
    if (!d.f.LoadHeader(&request.control)) return d.f.Result();
    auto *reply = d.f.Call<QzWfdGetDebugMode14Out>(&request);
    if (reply == nullptr) return d.f.End();
    *mode = reply->mode;
    return d.Done(reply->control, &reply->status);
  });
}

QZ_EXPORT int QZWfdSetDebugMode(QZControlStruct *control, QZULong32 mode, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    // The value type is spelled out so that the argument converts to the field's type and takes no
    // part in template deduction.
    return SendOnly<QzWfdSetDebugMode14In, uint32_t>(CallId::QZWfdSetDebugMode, control,
                                                      &QzWfdSetDebugMode14In::mode, mode, status);
  });
}

QZ_EXPORT int QZWfdGetFilterQual(QZControlStruct *control, QZQualifierStruct *qualifier, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    Debugger d(CallId::QZWfdGetFilterQual, control, status);
    if (!d.Open({qualifier})) return d.f.Result();
    QzControlOnly14In request = {};
    if (!d.f.LoadHeader(&request.control)) return d.f.Result();
    auto *reply = d.f.Call<QzWfdGetFilterQual14Out>(&request);
    if (reply == nullptr) return d.f.End();
    // Zeroed before the conversion so that, if it fails partway, the release below meets only null
    // or valid pointers.
    qz::ZeroRecord(qualifier);
    int rc = ApiQualifier(reply->qualifier, qualifier);
    if (rc != 0) {
      FreeQZQualifierStruct(qualifier, QZ_FALSE);
      // Zeroed again after the release, so the caller is not left with pointers to freed nodes.
      qz::ZeroRecord(qualifier);
      d.CopyFailed(rc);
    }
    return d.Done(reply->control, &reply->status);
  });
}

QZ_EXPORT int QZWfdSetQualifierResult(QZControlStruct *control, QZBoolean result, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return SendOnly<QzWfdSetQualifierResult14In, QzBoolean>(
        CallId::QZWfdSetQualifierResult, control, &QzWfdSetQualifierResult14In::result, result, status);
  });
}

QZ_EXPORT int QZWfdTerminateAPI(QZControlStruct *control, int errorCode, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    // The code travels as unsigned with its 32 bits unchanged: -1 goes out as 4294967295.
    return SendOnly<QzWfdTerminateAPI14In, uint32_t>(CallId::QZWfdTerminateAPI, control,
                                                      &QzWfdTerminateAPI14In::errorCode,
                                                      static_cast<uint32_t>(errorCode), status);
  });
}

QZ_EXPORT int QZWfdGetKeywordValue(QZControlStruct *control, int keywordId, QZValueStruct *value,
                                   QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    Debugger d(CallId::QZWfdGetKeywordValue, control, status);
    if (!d.Open({value})) return d.f.Result();
    QzWfdGetKeywordValue14In request = {};
    if (!d.f.LoadHeader(&request.control)) return d.f.Result();
    request.keywordId = static_cast<uint32_t>(keywordId);
    auto *reply = d.f.Call<QzWfdGetKeywordValue14Out>(&request);
    if (reply == nullptr) return d.f.End();
    qz::ZeroRecord(value);
    // Only a local view of the reply's value, not freed here. The caller receives the copy made
    // from it on the next line.
    QZValueStruct seen = qz::wire::ApiValue(reply->value);
    int rc = CopyQZValueStruct(value, &seen);
    if (rc != 0) {
      qz::ZeroRecord(value);
      d.CopyFailed(rc);
    }
    return d.Done(reply->control, &reply->status);
  });
}

QZ_EXPORT int QZWfdGetUserContext(QZControlStruct *control, QZULong32 mask, QZWfdUserContext *userContext,
                                  QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    Debugger d(CallId::QZWfdGetUserContext, control, status);
    if (!d.Open({userContext})) return d.f.Result();
    QzWfdGetUserContext14In request = {};
    if (!d.f.LoadHeader(&request.control)) return d.f.Result();
    request.mask = mask;
    auto *reply = d.f.Call<QzWfdGetUserContext14Out>(&request);
    if (reply == nullptr) return d.f.End();
    // Clears the caller's record before filling it, so no reset is needed here. A failure adds a
    // message and the call still ends through Done.
    int rc = FillWfdUserContext(userContext, &reply->userContext);
    if (rc != 0) d.CopyFailed(rc);
    return d.Done(reply->control, &reply->status);
  });
}

QZ_EXPORT int QZWfdSetBreakpoint(QZControlStruct *control, const QZWfdBreakpoint *breakpoint,
                                 QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    Debugger d(CallId::QZWfdSetBreakpoint, control, status);
    if (!d.Open({})) return d.f.Result();
    if (!d.Require(breakpoint)) return d.f.Result();
    QzWfdSetBreakpoint14In request = {};
    QzWfdBreakpoint &b = request.breakpoint;
    // Declared at this level because the request's qualifier is built through it and has to last
    // until the call has returned.
    WireQualifier tree;
    if (!tree.Build(breakpoint->qualifier, &b.qualifier)) {
      d.CopyFailed(QZ_MSG_NO_MEMORY);
      return d.f.Stop(QZ_RETURN_ERROR);
    }
    if (!d.f.LoadHeader(&request.control)) return d.f.Result();
    b.id = breakpoint->id;
    b.disabled = breakpoint->disabled;
    b.passCount = breakpoint->passCount;
    // Filter and schema names are borrowed from the caller's breakpoint, neither copied nor freed
    // here.
    b.filter = breakpoint->filterName;
    b.schema = breakpoint->schemaName;
    b.stage = breakpoint->stage;
    b.actionIndex = breakpoint->actionIndex;
    // The wire record names this field differently; TakeBreakpoints maps it back the same way when
    // breakpoints are listed.
    b.elseAction = breakpoint->elsePath;
    auto *reply = d.f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return d.f.End();
    return d.Done(reply->control, &reply->status);
  });
}

QZ_EXPORT int QZWfdClearBreakpoint(QZControlStruct *control, QZULong32 breakpointId, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    return SendOnly<QzWfdClearBreakpoint14In, uint32_t>(CallId::QZWfdClearBreakpoint, control,
                                                         &QzWfdClearBreakpoint14In::breakpointId,
                                                         breakpointId, status);
  });
}

QZ_EXPORT int QZWfdListBreakpoints(QZControlStruct *control, QZWfdBreakpointList *breakpointList,
                                   QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    Debugger d(CallId::QZWfdListBreakpoints, control, status);
    if (!d.Open({breakpointList})) return d.f.Result();
    QzControlOnly14In request = {};
    if (!d.f.LoadHeader(&request.control)) return d.f.Result();
    auto *reply = d.f.Call<QzWfdListBreakpoints14Out>(&request);
    if (reply == nullptr) return d.f.End();
    // On success the caller owns the list and releases it with FreeQZWfdBreakpointList. On failure
    // it is empty, and the message is added before the reply's status is taken over.
    int rc = TakeBreakpoints(&reply->breakpointList, breakpointList);
    if (rc != 0) d.CopyFailed(rc);
    return d.Done(reply->control, &reply->status);
  });
}

QZ_EXPORT int QZWfdClearAllBreakpoints(QZControlStruct *control, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    Debugger d(CallId::QZWfdClearAllBreakpoints, control, status);
    if (!d.Open({})) return d.f.Result();
    QzControlOnly14In request = {};
    if (!d.f.LoadHeader(&request.control)) return d.f.Result();
    auto *reply = d.f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return d.f.End();
    return d.Done(reply->control, &reply->status);
  });
}

QZ_EXPORT int QZRunEscalation(QZControlStruct *control, const char *escalationName, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    // The wire field is a non-const pointer, hence the cast; SendOnly just stores it. A null name
    // is replaced by an empty text, so the request carries a string either way.
    return SendOnly<QzRunEscalation14In, char *>(CallId::QZRunEscalation, control,
                                                 &QzRunEscalation14In::escalationName,
                                                 const_cast<char *>(escalationName != nullptr ? escalationName : ""),
                                                 status);
  });
}
