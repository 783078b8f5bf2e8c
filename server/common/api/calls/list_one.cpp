/*
 * QZGetOneEntryWithFields (a search the server answers with at most one
 * entry; a reply without done makes the call ask again, a bounded number
 * of times) and QZGetEntryStatistics (one call). Both hand the reply's
 * values over to the caller without copying them.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/list_calls.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "wire/wire_call_entry.h"

namespace qz::calls {

/* Moves the reply's entries to the caller's list: ids move as they are,
 * values through TakeFieldValueList. 0 or 154 (the output left empty). */
int TakeEntries(QzEntryListFieldValueList6 *reply, QZEntryListFieldValueList *out) {
  *out = QZEntryListFieldValueList{};
  uint32_t n = reply->QzEntryListFieldValueList6_len;
  if (n == 0) return 0;
  auto *items = static_cast<QZEntryListFieldValueStruct *>(
      std::calloc(n, sizeof(QZEntryListFieldValueStruct)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  out->entryListFieldValueList = items;
  for (uint32_t i = 0; i < n; ++i) {
    QzEntryListFieldValueStruct6 &from = reply->QzEntryListFieldValueList6_val[i];
    QZEntryListFieldValueStruct &to = items[out->numItems++];
    std::memcpy(&to.entryId, &from.entryId, sizeof to.entryId);
    from.entryId = QzEntryIdList{};
    to.entryValues = static_cast<QZFieldValueList *>(std::calloc(1, sizeof(QZFieldValueList)));
    if (to.entryValues == nullptr ||
        (from.entryValues != nullptr && qz::wire::TakeFieldValueList(from.entryValues, to.entryValues) != 0)) {
      FreeQZEntryListFieldValueList(out, 0);
      return QZ_MSG_NO_MEMORY;
    }
  }
  return 0;
}

namespace {

/* Moves the statistics results: each value's members pass over as they
 * are and the reply's records are left empty. 0 or 154. */
int TakeResults(QzStatisticsResultList *reply, QZStatisticsResultList *out) {
  *out = QZStatisticsResultList{};
  uint32_t n = reply->QzStatisticsResultList_len;
  if (n == 0) return 0;
  auto *items = static_cast<QZStatisticsResultStruct *>(std::calloc(n, sizeof(QZStatisticsResultStruct)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    QzStatisticsResultStruct &from = reply->QzStatisticsResultList_val[i];
    QzValueList &group = from.groupByValues;
    if (group.QzValueList_len != 0) {
      items[i].groupByValues.valueList =
          static_cast<QZValueStruct *>(std::calloc(group.QzValueList_len, sizeof(QZValueStruct)));
      if (items[i].groupByValues.valueList == nullptr) {
        out->numItems = i;
        out->statisticsResultList = items;
        FreeQZStatisticsResultList(out, 0);
        return QZ_MSG_NO_MEMORY;
      }
    }
    for (uint32_t k = 0; k < group.QzValueList_len; ++k) {
      items[i].groupByValues.valueList[k] = qz::wire::ApiValue(group.QzValueList_val[k]);
      group.QzValueList_val[k] = QzValueStruct{};
    }
    items[i].groupByValues.numItems = group.QzValueList_len;
    items[i].result = qz::wire::ApiValue(from.result);
    from.result = QzValueStruct{};
  }
  out->numItems = n;
  out->statisticsResultList = items;
  return 0;
}

}  // namespace

}  // namespace qz::calls

using namespace qz::calls;

QZ_EXPORT int QZGetOneEntryWithFields(QZControlStruct *control, const char *schema,
                                      const QZQualifierStruct *qualifier,
                                      const QZEntryListFieldList *getListFields,
                                      const QZSortList *sortList, QZBoolean useLocale,
                                      QZEntryListFieldValueList *entryList,
                                      QZULong32 *numMatches, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (entryList != nullptr) *entryList = QZEntryListFieldValueList{};
    CallFrame f(CallId::QZGetOneEntryWithFields, control, status);
    if (!f.Start()) return f.Result();
    WireQualifier tree;
    QzQualifierStruct8 wireQualifier;
    if (!OpenSearch(f, control, schema, qualifier, getListFields, sortList, entryList != nullptr,
                    status, &tree, &wireQualifier)) {
      return f.Result();
    }
    if (f.Recording()) {
      LogGetOneEntryWithFields(schema, qualifier, getListFields, sortList, useLocale, numMatches);
    }
    QzGetOneEntryWithFields14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    SessionControlBlock *session = f.Session();
    request.schema = const_cast<char *>(schema);
    request.qualifier = wireQualifier;
    if (getListFields != nullptr) {
      std::memcpy(&request.getListFields, getListFields, sizeof request.getListFields);
    }
    if (sortList != nullptr) std::memcpy(&request.sortList, sortList, sizeof request.sortList);
    request.useLocale = useLocale;
    request.mask = numMatches != nullptr ? 1 : 0;
    request.control.maxResponse =
        session->responseSize > 0 ? static_cast<uint32_t>(session->responseSize) : 0;
    session->version9ListReply = 0;
    session->chunkConnectionsClosed = 0;

    QzControlStruct12 last = {};
    QZULong32 matches = 0;
    for (QZULong32 n = 0;; ++n) {
      if (n == ChunkReplyCap()) {
        session->version9ListReply = 0;
        return AbortSearch(f, QZ_MSG_CALL_FAILED, "the server did not end the search");
      }
      if (session->chunkConnectionsClosed) {
        session->version9ListReply = 0;
        return AbortSearch(f, 0, nullptr);
      }
      QZBoolean savedGuard = session->codec.byteGuard;
      session->codec.byteGuard = 1;
      auto *reply = f.Call<QzGetOneEntryWithFields14Out>(&request);
      session->codec.byteGuard = savedGuard;
      if (reply == nullptr) {
        session->version9ListReply = 0;
        return AbortSearch(f, 0, nullptr);
      }
      const bool failed = FirstIsError(&reply->status);
      MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
      last = reply->control;
      if (failed) break;
      if (reply->control.done != 0) {
        int rc = TakeEntries(&reply->entryList, entryList);
        if (rc != 0) {
          session->version9ListReply = 0;
          return AbortSearch(f, rc, nullptr);
        }
        matches = reply->numMatches;
        if (numMatches != nullptr) *numMatches = matches;
        break;
      }
      /* Not done: the same request again (its request id is not echoed). */
      ReleaseChunk(f, reply);
    }
    EndSearch(f, last);
    session->version9ListReply = 0;
    SetLastCount(f, numMatches != nullptr, matches, entryList->numItems);
    return f.End(true, [&] {
      QZAPIPrintResQZEntryListFieldValueList(entryList);
      if (numMatches != nullptr) QZAPIPrintResInt("Number of matches:", static_cast<int>(*numMatches));
    });
  });
}

QZ_EXPORT int QZGetEntryStatistics(QZControlStruct *control, const char *schema,
                                   const QZQualifierStruct *qualifier,
                                   const QZFieldValueOrArithStruct *target, QZULong32 statistic,
                                   const QZInternalIdList *groupByList,
                                   QZStatisticsResultList *results, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (results != nullptr) *results = QZStatisticsResultList{};
    CallFrame f(CallId::QZGetEntryStatistics, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (!f.Check(ValidateQZQualifierStruct(const_cast<QZQualifierStruct *>(qualifier), 1, status))) {
      return f.Result();
    }
    if (target != nullptr && target->tag != 0 &&
        !f.Check(ValidateQZFieldValueOrArithStruct(const_cast<QZFieldValueOrArithStruct *>(target),
                                                   status))) {
      return f.Result();
    }
    if (statistic == 0 || statistic > 5) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_BAD_STATISTIC, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (results == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording()) LogGetEntryStatistics(schema, qualifier, target, statistic, groupByList);

    WireQualifier tree;
    QzQualifierStruct8 wireQualifier;
    QzFieldValueOrArithStruct8 wireTarget;
    if (!tree.Build(qualifier, &wireQualifier) ||
        !tree.BuildOperand(target != nullptr && target->tag != 0 ? target : nullptr, &wireTarget)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    QzGetEntryStatistics12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.schema = const_cast<char *>(schema);
    request.qualifier = wireQualifier;
    request.target = wireTarget;
    request.statistic = statistic;
    request.groupByList = qz::wire::WireInternalIds(groupByList);

    auto *reply = f.Call<QzGetEntryStatistics12Out>(&request);
    if (reply == nullptr) return f.End();
    int rc = TakeResults(&reply->results, results);
    if (rc != 0) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
      return f.Fail(QZ_RETURN_ERROR);
    }
    f.SaveCacheIdUnder(f.DataSaveCode());
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZStatisticsResultList("", results); });
  });
}
