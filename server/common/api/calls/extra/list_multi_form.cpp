/*
 * QZGetListEntryWithMultiSchemaFields: one search over several forms joined
 * together, answered as a compressed serialized text of rows, cut into
 * replies and gathered whole before it is expanded and decoded. The call
 * exists from protocol version 14; toward an older server the mapping
 * refuses it before anything is sent.
 *
 * The caller's FROM list, condition and operands are rebuilt in the wire
 * layout for the one request (API and wire values and status-history
 * operands differ in size); field references, field lists and sort lists
 * have the same layout on both sides and are shared.
 */
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/list_calls.h"
#include "calls/serialized_list.h"
#include "calls/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "wire/wire_call_multiform.h"
#include "wire/wire_call_shared.h"

static_assert(sizeof(QZMultiSchemaFieldIdStruct) == sizeof(QzMultiSchemaFieldIdStruct) &&
                  offsetof(QZMultiSchemaFieldIdStruct, fieldId) == offsetof(QzMultiSchemaFieldIdStruct, fieldId),
              "multi-form field reference layout");
static_assert(sizeof(QZMultiSchemaFieldIdList) == sizeof(QzMultiSchemaFieldIdList), "field list layout");
static_assert(sizeof(QZMultiSchemaSortStruct) == sizeof(QzMultiSchemaSortStruct) &&
                  sizeof(QZMultiSchemaSortList) == sizeof(QzMultiSchemaSortList),
              "sort list layout");
static_assert(sizeof(QZMultiSchemaCurrencyPartStruct) == sizeof(QzMultiSchemaCurrencyPartStruct),
              "currency part layout");

namespace qz::calls {

namespace {

/* The caller's multi-form structures in the wire layout; the nodes live as
 * long as this record. */
class WireMultiForm {
 public:
  WireMultiForm() = default;
  ~WireMultiForm() {
    for (void *p : nodes_) std::free(p);
  }
  WireMultiForm(const WireMultiForm &) = delete;
  WireMultiForm &operator=(const WireMultiForm &) = delete;

  bool FromList(const QZMultiSchemaQueryFromList *in, QzMultiSchemaQueryFromList *out, int depth = 0) {
    *out = QzMultiSchemaQueryFromList{};
    if (in == nullptr || in->numItems == 0 || in->multiSchemaQueryFromList == nullptr) return true;
    if (depth > WireQualifier::kMaxDepth) return false;
    auto *items = static_cast<QzMultiSchemaQueryFromStruct *>(
        Node(static_cast<size_t>(in->numItems) * sizeof(QzMultiSchemaQueryFromStruct)));
    if (items == nullptr) return false;
    out->QzMultiSchemaQueryFromList_val = items;
    out->QzMultiSchemaQueryFromList_len = in->numItems;
    for (QZULong32 i = 0; i < in->numItems; ++i) {
      const QZMultiSchemaQueryFromStruct &from = in->multiSchemaQueryFromList[i];
      QzMultiSchemaQueryFromStruct &to = items[i];
      to.queryFrom.type = from.type;
      std::memcpy(to.queryFromAlias, from.queryFromAlias, sizeof to.queryFromAlias);
      to.joinType = from.joinType;
      auto &u = to.queryFrom.QzMultiSchemaQueryFromUnion_u;
      switch (from.type) {
        case 0:
          std::memcpy(u.schemaName, from.u.schemaName, sizeof u.schemaName);
          break;
        case 1:
          if (from.u.nestedQuery != nullptr && !Nested(*from.u.nestedQuery, &u.nestedQuery, depth + 1)) {
            return false;
          }
          break;
        case 2:
          if (from.u.recursiveQuery != nullptr &&
              !Recursive(*from.u.recursiveQuery, &u.recursiveQuery, depth + 1)) {
            return false;
          }
          break;
        default:
          break;
      }
      if (!SubQualifier(from.joinQual, &to.joinQual, depth + 1)) return false;
    }
    return true;
  }

  bool Qualifier(const QZMultiSchemaQualifierStruct *in, QzMultiSchemaQualifierStruct *out, int depth = 0) {
    *out = QzMultiSchemaQualifierStruct{};
    if (in == nullptr) return true;
    if (depth > WireQualifier::kMaxDepth) return false;
    out->operation = in->operation;
    auto &u = out->QzMultiSchemaQualifierStruct_u;
    switch (in->operation) {
      case QZ_COND_OP_AND:
        return SubQualifier(in->u.andQual.operandLeft, &u.andQual.operandLeft, depth + 1) &&
               SubQualifier(in->u.andQual.operandRight, &u.andQual.operandRight, depth + 1);
      case QZ_COND_OP_OR:
        return SubQualifier(in->u.orQual.operandLeft, &u.orQual.operandLeft, depth + 1) &&
               SubQualifier(in->u.orQual.operandRight, &u.orQual.operandRight, depth + 1);
      case QZ_COND_OP_NOT:
        return SubQualifier(in->u.notQual, &u.notQual, depth + 1);
      case QZ_COND_OP_REL_OP: {
        if (in->u.relOp == nullptr) return true;
        auto *rel = static_cast<QzMultiSchemaRelOpStruct *>(Node(sizeof(QzMultiSchemaRelOpStruct)));
        if (rel == nullptr) return false;
        u.relOp = rel;
        rel->operation = in->u.relOp->operation;
        return Operand(in->u.relOp->operandLeft, &rel->operandLeft, depth + 1) &&
               Operand(in->u.relOp->operandRight, &rel->operandRight, depth + 1);
      }
      default:
        std::memcpy(&u.fieldId, &in->u.fieldId, sizeof u.fieldId);
        return true;
    }
  }

 private:
  void *Node(size_t size) {
    void *p = std::calloc(1, size);
    if (p == nullptr) return nullptr;
    try {
      nodes_.push_back(p);
    } catch (...) {
      std::free(p);
      return nullptr;
    }
    return p;
  }

  bool SubQualifier(const QZMultiSchemaQualifierStruct *in, QzMultiSchemaQualifierStruct **out, int depth) {
    *out = nullptr;
    if (in == nullptr) return true;
    *out = static_cast<QzMultiSchemaQualifierStruct *>(Node(sizeof(QzMultiSchemaQualifierStruct)));
    return *out != nullptr && Qualifier(in, *out, depth);
  }

  static void FieldList(const QZMultiSchemaFieldIdList &in, QzMultiSchemaFieldIdList *out) {
    std::memcpy(out, &in, sizeof *out);
  }

  bool Nested(const QZMultiSchemaNestedQueryStruct &in, QzMultiSchemaNestedQueryStruct **out, int depth) {
    auto *q = static_cast<QzMultiSchemaNestedQueryStruct *>(Node(sizeof(QzMultiSchemaNestedQueryStruct)));
    if (q == nullptr) return false;
    *out = q;
    FieldList(in.getFieldsList, &q->fieldList);
    return FromList(&in.queryFromList, &q->queryFromList, depth) &&
           SubQualifier(in.qualifier, &q->qualifier, depth);
  }

  bool Recursive(const QZMultiSchemaRecursiveQueryStruct &in, QzMultiSchemaRecursiveQueryStruct **out,
                 int depth) {
    auto *q = static_cast<QzMultiSchemaRecursiveQueryStruct *>(Node(sizeof(QzMultiSchemaRecursiveQueryStruct)));
    if (q == nullptr) return false;
    *out = q;
    std::memcpy(q->recursiveSchemaAlias, in.recursiveSchemaAlias, sizeof q->recursiveSchemaAlias);
    FieldList(in.getFieldsList, &q->fieldList);
    q->levelsToRetrieve = in.levelsToRetrieve;
    return FromList(&in.queryFromList, &q->queryFromList, depth) &&
           SubQualifier(in.startQual, &q->startQual, depth) &&
           SubQualifier(in.recursionQual, &q->recursionQual, depth);
  }

  bool Operand(const QZMultiSchemaFieldValueOrArithStruct &in, QzMultiSchemaFieldValueOrArithStruct *out,
               int depth) {
    if (depth > WireQualifier::kMaxDepth) return false;
    out->tag = in.tag;
    auto &u = out->QzMultiSchemaFieldValueOrArithStruct_u;
    switch (in.tag) {
      case QZ_FVA_VALUE:
        SetWireValue(&u.value, in.u.value);
        return true;
      case QZ_FVA_ARITH: {
        if (in.u.arithOp == nullptr) return true;
        auto *op = static_cast<QzMultiSchemaArithOpStruct *>(Node(sizeof(QzMultiSchemaArithOpStruct)));
        if (op == nullptr) return false;
        u.arithOp = op;
        op->operation = in.u.arithOp->operation;
        return Operand(in.u.arithOp->operandLeft, &op->operandLeft, depth + 1) &&
               Operand(in.u.arithOp->operandRight, &op->operandRight, depth + 1);
      }
      case QZ_FVA_STAT_HISTORY:
        std::memcpy(u.statHistory.queryFromAlias, in.u.statHistory.queryFromAlias,
                    sizeof u.statHistory.queryFromAlias);
        u.statHistory.enumVal = static_cast<uint32_t>(in.u.statHistory.enumVal);
        u.statHistory.userOrTime = in.u.statHistory.userOrTime;
        return true;
      case QZ_FVA_VALUE_SET: {
        const QZValueList &set = in.u.valueSet;
        if (set.numItems == 0 || set.valueList == nullptr) return true;
        auto *values = static_cast<QzValueStruct *>(Node(static_cast<size_t>(set.numItems) * sizeof(QzValueStruct)));
        if (values == nullptr) return false;
        for (QZULong32 i = 0; i < set.numItems; ++i) SetWireValue(&values[i], set.valueList[i]);
        u.valueSet.QzValueList_len = set.numItems;
        u.valueSet.QzValueList_val = values;
        return true;
      }
      case QZ_FVA_CURRENCY_FIELD:
      case QZ_FVA_CURRENCY_FIELD_TRAN:
      case QZ_FVA_CURRENCY_FIELD_DB:
      case QZ_FVA_CURRENCY_FIELD_CURRENT:
        u.currencyField = reinterpret_cast<QzMultiSchemaCurrencyPartStruct *>(in.u.currencyField);
        return true;
      case QZ_FVA_VALUE_SET_QUERY: {
        const QZMultiSchemaValueSetQueryStruct *q = in.u.valueSetQuery;
        if (q == nullptr) return true;
        auto *query = static_cast<QzMultiSchemaValueSetQueryStruct *>(Node(sizeof(QzMultiSchemaValueSetQueryStruct)));
        if (query == nullptr) return false;
        u.valueSetQuery = query;
        std::memcpy(&query->fieldId, &q->fieldId, sizeof query->fieldId);
        return FromList(&q->queryFromList, &query->queryFromList, depth + 1) &&
               SubQualifier(q->qualifier, &query->qualifier, depth + 1);
      }
      default:
        std::memcpy(&u.fieldId, &in.u.fieldId, sizeof u.fieldId);
        return true;
    }
  }

  std::vector<void *> nodes_;
};

}  // namespace

}  // namespace qz::calls

using namespace qz::calls;

QZ_EXPORT int QZGetListEntryWithMultiSchemaFields(
    QZControlStruct *control, const QZMultiSchemaQueryFromList *queryFromList,
    const QZMultiSchemaFieldIdList *getListFields, const QZMultiSchemaQualifierStruct *qualifier,
    const QZMultiSchemaSortList *sortList, QZULong32 firstRetrieve, QZULong32 maxRetrieve,
    QZBoolean useLocale, QZMultiSchemaFieldValueListList *entryList, QZULong32 *numMatches,
    QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (entryList != nullptr) *entryList = QZMultiSchemaFieldValueListList{};
    CallFrame f(CallId::QZGetListEntryWithMultiSchemaFields, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (!f.Check(ValidateQZMultiSchemaQueryFromList(const_cast<QZMultiSchemaQueryFromList *>(queryFromList), status))) return f.Result();
    if (!f.Check(ValidateQZMultiSchemaQualifierStruct(const_cast<QZMultiSchemaQualifierStruct *>(qualifier), 1, status))) return f.Result();
    if (!f.Check(ValidateQZMultiSchemaFieldIdList(getListFields, status))) return f.Result();
    if (!f.Check(ValidateQZMultiSchemaSortList(sortList, status))) return f.Result();
    if (entryList == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    SessionControlBlock *session = f.Session();
    /* The compressed text is bytes, never converted between code sets;
     * the guard is put back on every way out. */
    struct Guard {
      SessionControlBlock *s;
      QZBoolean saved;
      ~Guard() { s->codec.byteGuard = saved; }
    } guard{session, session->codec.byteGuard};
    session->codec.byteGuard = 1;

    if (f.Recording()) {
      LogGetListEntryWithMultiSchemaFields(getListFields, qualifier, sortList, firstRetrieve, maxRetrieve,
                                           useLocale, numMatches);
    }
    WireMultiForm tree;
    QzGetListEntryWithMultiSchemaFields14In request = {};
    if (!tree.FromList(queryFromList, &request.queryFromList) ||
        !tree.Qualifier(qualifier, &request.qualifier)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    if (!f.LoadHeader(&request.control)) return f.Result();
    if (getListFields != nullptr) std::memcpy(&request.getListFields, getListFields, sizeof request.getListFields);
    if (sortList != nullptr) std::memcpy(&request.sortList, sortList, sizeof request.sortList);
    request.firstRetrieve = firstRetrieve;
    request.maxRetrieve = maxRetrieve;
    request.useLocale = useLocale;
    request.mask = numMatches != nullptr ? 1 : 0;
    request.control.maxResponse = session->responseSize > 0 ? static_cast<uint32_t>(session->responseSize) : 0;
    session->chunkConnectionsClosed = 0;

    SerializedListChunks chunks = {};
    QZULong32 matches = 0;
    QzControlStruct12 last = {};
    bool done = false;
    auto fail = [&](QZLong32 message, const char *appended) {
      FreeSerializedListChunks(&chunks);
      FreeQZMultiSchemaFieldValueListList(entryList, QZ_FALSE);
      return AbortSearch(f, message, appended);
    };
    for (QZULong32 n = 0; !done; ++n) {
      if (n == ChunkReplyCap()) return fail(QZ_MSG_CALL_FAILED, "the server did not end the search");
      if (session->chunkConnectionsClosed) return fail(0, nullptr);
      auto *reply = f.Call<QzStatusBuffer12Out>(&request);
      if (reply == nullptr) return fail(0, nullptr);
      /* A reply with errors does not stop the search. */
      MergeQZStatusLists(ApiStatus(&reply->status), status, status);
      last = reply->control;
      request.control.requestId = reply->control.requestId;
      request.control.cacheId = reply->control.cacheId;
      done = reply->control.done != 0;
      if (reply->outputBuf_len != 0) {
        int rc = AppendSerializedListChunk(&chunks, reinterpret_cast<unsigned char *>(reply->outputBuf_val),
                                           reply->outputBuf_len, true);
        if (rc != 0) return fail(rc, nullptr);
        reply->outputBuf_val = nullptr;
        reply->outputBuf_len = 0;
      }
      if (!done) ReleaseChunk(f, reply);
    }
    int rc = ExpandSerializedMultiSchemaList(session, chunks.bytes, chunks.length, entryList, &matches);
    FreeSerializedListChunks(&chunks);
    if (rc != 0) return fail(rc, nullptr);
    if (numMatches != nullptr) *numMatches = matches;
    EndSearch(f, last);
    if (f.Result() > QZ_RETURN_WARNING) RemoveTransactionHandleFromControl(control, status);
    SetLastCount(f, numMatches != nullptr, matches, entryList->numItems);
    return f.End(true, [&] {
      QZAPIPrintResQZMultiSchemaFieldValueListList(entryList);
      if (numMatches != nullptr) QZAPIPrintResInt("Number of matches:", static_cast<int>(*numMatches));
    });
  });
}
