/*
 * The stand-in's multi-form search (procedure 171, version 14 only): the
 * set serialized text, compressed, cut into replies of a set size; the
 * request's FROM list and condition are kept as text for the tests.
 */
#include <cstdlib>
#include <cstring>

#include "standin_procedures.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"
#include "standin_reads.h"

namespace standin {

namespace {

std::string ConditionText(const QzMultiSchemaQualifierStruct *q) {
  if (q == nullptr) return "null";
  const auto &u = q->QzMultiSchemaQualifierStruct_u;
  auto operand = [](const QzMultiSchemaFieldValueOrArithStruct &o) -> std::string {
    const auto &v = o.QzMultiSchemaFieldValueOrArithStruct_u;
    if (o.tag == 1) return std::string(v.fieldId.queryFromAlias) + "." + std::to_string(v.fieldId.fieldId);
    if (o.tag == 2 && v.value.dataType == 2) return "i" + std::to_string(v.value.QzValueStruct_u.intVal);
    if (o.tag == 2 && v.value.dataType == 4) return std::string("s") + v.value.QzValueStruct_u.charVal;
    if (o.tag == 4) return "hist" + std::to_string(v.statHistory.enumVal);
    return "t" + std::to_string(o.tag);
  };
  switch (q->operation) {
    case 0: return "none";
    case 1: return "and(" + ConditionText(u.andQual.operandLeft) + "," + ConditionText(u.andQual.operandRight) + ")";
    case 2: return "or(" + ConditionText(u.orQual.operandLeft) + "," + ConditionText(u.orQual.operandRight) + ")";
    case 3: return "not(" + ConditionText(u.notQual) + ")";
    case 4:
      return u.relOp == nullptr ? "rel" : "rel" + std::to_string(u.relOp->operation) + "(" +
                                              operand(u.relOp->operandLeft) + "," +
                                              operand(u.relOp->operandRight) + ")";
    default: return "op" + std::to_string(q->operation);
  }
}

std::string FromText(const QzMultiSchemaQueryFromList &list) {
  std::string s;
  for (uint32_t i = 0; i < list.QzMultiSchemaQueryFromList_len; ++i) {
    const QzMultiSchemaQueryFromStruct &f = list.QzMultiSchemaQueryFromList_val[i];
    if (i) s += ";";
    if (f.queryFrom.type == 0) s += f.queryFrom.QzMultiSchemaQueryFromUnion_u.schemaName;
    if (f.queryFrom.type == 1) {
      const auto *n = f.queryFrom.QzMultiSchemaQueryFromUnion_u.nestedQuery;
      s += n == nullptr ? "nested()" : "nested(" + FromText(n->queryFromList) + "|" + ConditionText(n->qualifier) + ")";
    }
    if (f.queryFrom.type == 2) {
      const auto *r = f.queryFrom.QzMultiSchemaQueryFromUnion_u.recursiveQuery;
      s += r == nullptr ? "recursive()"
                        : "recursive(" + std::string(r->recursiveSchemaAlias) + ":" + FromText(r->queryFromList) +
                              "|" + ConditionText(r->startQual) + "|" + ConditionText(r->recursionQual) + "|" +
                              std::to_string(r->levelsToRetrieve) + ")";
    }
    s += std::string(" as ") + f.queryFromAlias + " join" + std::to_string(f.joinType) + " " + ConditionText(f.joinQual);
  }
  return s;
}

}  // namespace

void ServeMultiFormListCalls(StandIn &server, ReadServing &serving) {
  server.Serve(Procedure("qzgetlistentrywithmultischemafields"), [&serving](Call &call) {
    if (call.version < 14) return false;
    auto *in = static_cast<QzGetListEntryWithMultiSchemaFields14In *>(call.request);
    auto *out = static_cast<QzStatusBuffer12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.requestIds.push_back(in->control.requestId);
    serving.masks.push_back(in->mask);
    serving.maxResponses.push_back(in->control.maxResponse);
    if (in->control.requestId == 0) {
      serving.replies = 0;
      serving.at = 0;
      serving.multiPacked = serving.multiText.empty() ? std::string() : CompressForWire(serving.multiText);
      serving.multiRequest = FromText(in->queryFromList) + " where " + ConditionText(&in->qualifier) +
                             " fields " + std::to_string(in->getListFields.QzMultiSchemaFieldIdList_len) +
                             " sort " + std::to_string(in->sortList.QzMultiSchemaSortList_len);
    }
    ++serving.replies;
    const std::string &bytes = serving.multiPacked;
    size_t left = bytes.size() - serving.at;
    size_t n = serving.multiChunk == 0 ? left : std::min(serving.multiChunk, left);
    if (n != 0) {
      out->outputBuf_val = static_cast<char *>(std::malloc(n));
      std::memcpy(out->outputBuf_val, bytes.data() + serving.at, n);
      out->outputBuf_len = static_cast<uint32_t>(n);
      serving.at += n;
    }
    out->control.requestId = 600;
    out->control.done = serving.at == bytes.size() ? 1 : 0;
    if (serving.multiErrorInReply == serving.replies) AddStatus(&out->status, 2, 9999, "injected");
    if (serving.multiWarningInReply == serving.replies) AddStatus(&out->status, 1, 9998, "warned");
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
