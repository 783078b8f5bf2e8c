/*
 * The stand-in's reads of several entries by id (procedure 67), answered
 * with scripted chunks, and its service workflow (procedure 136), which
 * sends the input values back with every integer doubled.
 */
#include <cstdlib>
#include <cstring>

#include "standin_procedures.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"
#include "standin_reads.h"

namespace standin {

namespace {

QzFieldValueStruct WireValue(const ScriptValue &v) {
  QzFieldValueStruct out = {};
  out.fieldId = v.fieldId;
  out.value.dataType = v.dataType;
  if (v.dataType == 4) out.value.QzValueStruct_u.charVal = strdup(v.text.c_str());
  if (v.dataType == 2) out.value.QzValueStruct_u.intVal = v.number;
  return out;
}

void FillChunk(const MultipleChunk &chunk, QzGetMultipleEntries12Out *out) {
  size_t flags = chunk.exists.size();
  if (flags != 0) {
    out->existList.QzBooleanList_val = static_cast<QzBoolean *>(std::calloc(flags, sizeof(QzBoolean)));
    for (size_t i = 0; i < flags; ++i) out->existList.QzBooleanList_val[i] = chunk.exists[i] ? 1 : 0;
    out->existList.QzBooleanList_len = static_cast<uint32_t>(flags);
  }
  int32_t count = 0;
  if (!chunk.lists.empty()) {
    out->fieldList.QzFieldValueListList_val =
        static_cast<QzFieldValueList *>(std::calloc(chunk.lists.size(), sizeof(QzFieldValueList)));
    for (const auto &list : chunk.lists) {
      QzFieldValueList &to = out->fieldList.QzFieldValueListList_val[out->fieldList.QzFieldValueListList_len++];
      if (list.empty()) continue;
      to.QzFieldValueList_val = static_cast<QzFieldValueStruct *>(std::calloc(list.size(), sizeof(QzFieldValueStruct)));
      for (const auto &v : list) to.QzFieldValueList_val[to.QzFieldValueList_len++] = WireValue(v);
      count += static_cast<int32_t>(list.size());
    }
  }
  out->totalSent = chunk.totalSent < 0 ? count : chunk.totalSent;
  out->fieldPerEntry = chunk.fieldPerEntry;
  out->control.done = chunk.done ? 1 : 0;
  if (chunk.errorNum != 0) AddStatus(&out->status, 2, chunk.errorNum, "injected");
}

}  // namespace

void ServeMultipleCalls(StandIn &server, ReadServing &serving) {
  server.Serve(Procedure("qzgetmultipleentries"), [&serving](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetMultipleEntries12In *>(call.request);
    auto *out = static_cast<QzGetMultipleEntries12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.requestIds.push_back(in->control.requestId);
    serving.masks.push_back(in->mask);
    serving.maxResponses.push_back(in->control.maxResponse);
    if (in->control.requestId == 0) serving.replies = 0;
    if (serving.multiple.empty()) return false;
    size_t at = std::min(static_cast<size_t>(serving.replies), serving.multiple.size() - 1);
    ++serving.replies;
    FillChunk(serving.multiple[at], out);
    out->control.requestId = 900;
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

void ServeServiceCalls(StandIn &server, ReadServing &serving) {
  server.Serve(Procedure("qzserviceentry"), [&serving](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzServiceEntry12In *>(call.request);
    auto *out = static_cast<QzServiceEntry12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.masks.push_back(in->mask);
    serving.serviceEntryIds.push_back(in->entryId.QzEntryIdList_len);
    uint32_t n = in->fieldList.QzFieldValueList_len;
    if (n != 0) {
      out->fieldList.QzFieldValueList_val =
          static_cast<QzFieldValueStruct *>(std::calloc(n, sizeof(QzFieldValueStruct)));
      for (uint32_t i = 0; i < n; ++i) {
        const QzFieldValueStruct &from = in->fieldList.QzFieldValueList_val[i];
        QzFieldValueStruct &to = out->fieldList.QzFieldValueList_val[out->fieldList.QzFieldValueList_len++];
        to.fieldId = from.fieldId;
        to.value.dataType = from.value.dataType;
        if (from.value.dataType == 2) to.value.QzValueStruct_u.intVal = 2 * from.value.QzValueStruct_u.intVal;
        if (from.value.dataType == 4 && from.value.QzValueStruct_u.charVal != nullptr) {
          to.value.QzValueStruct_u.charVal = strdup(from.value.QzValueStruct_u.charVal);
        }
        if (from.value.dataType != 2 && from.value.dataType != 4) to.value.dataType = 0;
      }
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
