/*
 * QZGetMultipleEntries: the values of several entries by id, fetched in
 * chunks. Each reply carries the exists flags, this chunk's values (as
 * value lists), the number of values in the chunk (T) and the number of
 * values per entry (F); all entries, existing or not, have F values.
 *
 * The server may cut a text value between two chunks: the next chunk then
 * opens with the rest of it, under the same field id, and counts it among
 * its T values. Whether a chunk opens with such a rest cannot be told from
 * the chunk alone when an entry has one field, or the same field id twice
 * (the next entry's first value looks the same), so the values are
 * gathered first with every possible continuation noted, and joined at
 * the end only where the counts prove it: the values received exceed the
 * flags x F values announced by exactly the number of joins. Counts that
 * admit no single reading, or chunks whose values differ from what they
 * announce, fail the call rather than give values to the wrong entry.
 * Only texts of one type are ever joined.
 */
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/entry_calls.h"
#include "calls/list_calls.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "session/session_records.h"
#include "wire/wire_call_entry.h"
#include "base/zero_record.h"

/* The request shares the caller's entry id lists; the reply's exists flags
 * pass to the caller as they are. */
static_assert(sizeof(QZEntryIdListList) == sizeof(QzEntryIdListList), "entry id list list layout");
static_assert(sizeof(QZEntryIdList) == sizeof(QzEntryIdList), "entry id list layout");
static_assert(sizeof(QZBooleanList) == sizeof(QzBooleanList) && sizeof(QZBoolean) == sizeof(QzBoolean),
              "boolean list layout");

namespace qz::calls {

namespace {

/* Field ids whose values are never continued across chunks. */
constexpr QZInternalId kNeverJoined[] = {0, 15};

bool IsText(const QZValueStruct &v) {
  return (v.dataType == QZ_DATA_TYPE_CHAR || v.dataType == QZ_DATA_TYPE_DIARY) && v.u.charVal != nullptr;
}

/* The values of one search, in arrival order, with the positions where a
 * chunk opened with a value that may continue the one before it. */
struct Gathered {
  std::vector<QZFieldValueStruct> values;
  std::vector<size_t> maybeJoined; /* index of the possible continuation */

  ~Gathered() { Release(); }
  void Release() {
    QZFieldValueList all = {static_cast<QZULong32>(values.size()), values.data()};
    for (QZULong32 i = 0; i < all.numItems; ++i) FreeQZValueStruct(&all.fieldValueList[i].value, QZ_FALSE);
    values.clear();
    maybeJoined.clear();
  }

  /* Moves a chunk's value lists over; 0, 154, or 9009 when the lists hold
   * a different number of values than the chunk announces. */
  int TakeChunk(QzFieldValueListList *lists, int32_t announced) {
    size_t count = 0;
    for (uint32_t i = 0; i < lists->QzFieldValueListList_len; ++i) {
      count += lists->QzFieldValueListList_val[i].QzFieldValueList_len;
    }
    if (announced < 0 || count != static_cast<size_t>(announced)) return QZ_MSG_DATA_NOT_DECODED;
    const size_t first = values.size();
    for (uint32_t i = 0; i < lists->QzFieldValueListList_len; ++i) {
      QZFieldValueList taken = {};
      if (qz::wire::TakeFieldValueList(&lists->QzFieldValueListList_val[i], &taken) != 0) return QZ_MSG_NO_MEMORY;
      try {
        values.insert(values.end(), taken.fieldValueList, taken.fieldValueList + taken.numItems);
      } catch (...) {
        FreeQZFieldValueList(&taken, QZ_FALSE);
        return QZ_MSG_NO_MEMORY;
      }
      std::free(taken.fieldValueList);
    }
    if (first != 0 && values.size() > first) {
      const QZFieldValueStruct &before = values[first - 1];
      const QZFieldValueStruct &next = values[first];
      bool idJoins = before.fieldId == next.fieldId;
      for (QZInternalId never : kNeverJoined) idJoins = idJoins && next.fieldId != never;
      if (idJoins && IsText(before.value) && IsText(next.value) &&
          before.value.dataType == next.value.dataType) {
        try {
          maybeJoined.push_back(first);
        } catch (...) {
          return QZ_MSG_NO_MEMORY;
        }
      }
    }
    return 0;
  }

  /* Joins the continuations so that `expected` values remain: none when
   * the count already matches, all noted ones when their number is the
   * excess; anything else does not decode. 0, 154 or 9009. */
  int Join(size_t expected) {
    if (values.size() < expected) return QZ_MSG_DATA_NOT_DECODED;
    const size_t excess = values.size() - expected;
    if (excess == 0) return 0;
    if (excess != maybeJoined.size()) return QZ_MSG_DATA_NOT_DECODED;
    size_t out = 0;
    size_t next = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      if (next < maybeJoined.size() && maybeJoined[next] == i) {
        ++next;
        QZValueStruct &head = values[out - 1].value;
        QZValueStruct &rest = values[i].value;
        size_t a = std::strlen(head.u.charVal);
        size_t b = std::strlen(rest.u.charVal);
        auto *joined = static_cast<char *>(std::malloc(a + b + 1));
        if (joined == nullptr) return QZ_MSG_NO_MEMORY; /* values stay consistent */
        std::memcpy(joined, head.u.charVal, a);
        std::memcpy(joined + a, rest.u.charVal, b + 1);
        std::free(head.u.charVal);
        head.u.charVal = joined;
        FreeQZValueStruct(&rest, QZ_FALSE);
        qz::ZeroRecord(&rest);
        continue;
      }
      if (out != i) {
        values[out] = values[i];
        values[i] = QZFieldValueStruct{};
      }
      ++out;
    }
    values.resize(out);
    maybeJoined.clear();
    return 0;
  }
};

/* Hands `entries` lists of `perEntry` values over to the output; a field
 * id 0 takes the caller's id at its position. 0 or 154. */
int HandOver(Gathered &g, size_t entries, size_t perEntry, const QZInternalIdList *idList,
             QZFieldValueListList *out) {
  *out = QZFieldValueListList{};
  if (entries == 0) return 0;
  auto *lists = static_cast<QZFieldValueList *>(std::calloc(entries, sizeof(QZFieldValueList)));
  if (lists == nullptr) return QZ_MSG_NO_MEMORY;
  for (size_t e = 0; e < entries; ++e) {
    if (perEntry == 0) continue;
    auto *items = static_cast<QZFieldValueStruct *>(std::calloc(perEntry, sizeof(QZFieldValueStruct)));
    if (items == nullptr) {
      out->numItems = static_cast<QZULong32>(entries);
      out->fieldValueListList = lists;
      FreeQZFieldValueListList(out, QZ_FALSE);
      return QZ_MSG_NO_MEMORY;
    }
    for (size_t k = 0; k < perEntry; ++k) {
      QZFieldValueStruct &v = g.values[e * perEntry + k];
      if (v.fieldId == 0 && idList != nullptr && idList->internalIdList != nullptr &&
          k < idList->numItems) {
        v.fieldId = idList->internalIdList[k];
      }
      items[k] = v;
      v = QZFieldValueStruct{};
    }
    lists[e].numItems = static_cast<QZULong32>(perEntry);
    lists[e].fieldValueList = items;
  }
  g.values.clear();
  out->numItems = static_cast<QZULong32>(entries);
  out->fieldValueListList = lists;
  return 0;
}

bool HasError(const QZStatusList *status) {
  for (QZULong32 i = 0; i < status->numItems; ++i) {
    if (status->statusList[i].messageType >= QZ_MESSAGE_TYPE_ERROR) return true;
  }
  return false;
}

}  // namespace

}  // namespace qz::calls

using namespace qz::calls;

QZ_EXPORT int QZGetMultipleEntries(QZControlStruct *control, const char *schema,
                                   const QZEntryIdListList *entryIds, const QZInternalIdList *idList,
                                   QZBooleanList *existList, QZFieldValueListList *fieldLists,
                                   QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZGetMultipleEntries, control, status);
    if (!f.Start()) return f.Result();
    if (existList == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_EXISTS_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    *existList = QZBooleanList{};
    if (fieldLists != nullptr) *fieldLists = QZFieldValueListList{};
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (entryIds == nullptr) return f.Return(QZ_RETURN_OK);
    if (!f.Check(ValidateQZEntryIdListList(entryIds, 0, status))) return f.Result();
    if (f.Recording()) LogGetMultipleEntries(schema, entryIds, idList);

    QzGetMultipleEntries12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    SessionControlBlock *session = f.Session();
    request.schema = const_cast<char *>(schema);
    std::memcpy(&request.entryId, entryIds, sizeof request.entryId);
    request.idList = qz::wire::WireInternalIds(idList);
    request.mask = fieldLists != nullptr ? 1 : 0;
    request.control.maxResponse = session->responseSize > 0 ? static_cast<uint32_t>(session->responseSize) : 0;

    Gathered g;
    QzControlStruct12 last = {};
    int32_t perEntry = -1;
    bool done = false;
    bool complete = false; /* the last reply had done set and the loop ran to it */
    auto fail = [&](QZLong32 message, const char *appended) {
      g.Release();
      FreeQZBooleanList(existList, QZ_FALSE);
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, message, appended);
      return f.Fail(QZ_RETURN_ERROR);
    };
    for (QZULong32 n = 0; !done; ++n) {
      if (n == ChunkReplyCap()) return fail(QZ_MSG_CALL_FAILED, "the server did not end the transfer");
      auto *reply = f.Call<QzGetMultipleEntries12Out>(&request);
      if (reply == nullptr) {
        g.Release();
        return f.End();
      }
      last = reply->control;
      done = reply->control.done != 0;
      if (FirstIsError(&reply->status)) {
        MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
        break;
      }
      if (n == 0) {
        std::memcpy(existList, &reply->existList, sizeof *existList);
        reply->existList = QzBooleanList{};
      }
      if (fieldLists == nullptr) {
        MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
        complete = true;
        break;
      }
      request.control.requestId = reply->control.requestId;
      request.control.cacheId = reply->control.cacheId;
      if (perEntry < 0) perEntry = reply->fieldPerEntry;
      if (reply->fieldPerEntry != perEntry || perEntry < 0) {
        return fail(QZ_MSG_DATA_NOT_DECODED, "values per entry");
      }
      int rc = g.TakeChunk(&reply->fieldList, reply->totalSent);
      if (rc != 0) return fail(rc, rc == QZ_MSG_DATA_NOT_DECODED ? "values in a chunk" : nullptr);
      MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
      complete = done;
      if (!done) ReleaseChunk(f, reply);
    }

    if (fieldLists != nullptr && complete && !HasError(status)) {
      const size_t entries = existList->numItems;
      const size_t each = perEntry > 0 ? static_cast<size_t>(perEntry) : 0;
      if (each != 0 && entries > static_cast<size_t>(-1) / each) {
        return fail(QZ_MSG_DATA_NOT_DECODED, "values per entry");
      }
      int rc = g.Join(entries * each);
      if (rc == 0 && g.values.size() != entries * each) rc = QZ_MSG_DATA_NOT_DECODED;
      if (rc == 0) rc = HandOver(g, entries, each, idList, fieldLists);
      if (rc != 0) return fail(rc, rc == QZ_MSG_DATA_NOT_DECODED ? "values of the entries" : nullptr);
      ExpansionBudget budget(session, control->server);
      for (QZULong32 i = 0; i < fieldLists->numItems; ++i) {
        const char *appended = nullptr;
        if (ExpandAttachments(&fieldLists->fieldValueListList[i], &budget, &appended) != 0) {
          FreeQZFieldValueListList(fieldLists, QZ_FALSE);
          *fieldLists = QZFieldValueListList{};
          return fail(QZ_MSG_EXPAND_FAILED, appended);
        }
      }
    }
    g.Release();
    f.Finish(last, nullptr);
    return f.End(fieldLists != nullptr, [&] { QZAPIPrintResQZFieldValueListList(fieldLists); });
  });
}
