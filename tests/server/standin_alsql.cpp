/*
 * Active-link SQL and process procedures of the stand-in
 * (standin_alsql.h).
 */
#include "standin_alsql.h"

#include <cstdlib>
#include <cstring>

#include "standin.h"
#include "standin_procedures.h"

namespace standin {

namespace {

std::vector<std::string> Seen(const QzFieldValueList &list) {
  std::vector<std::string> out;
  for (uint32_t i = 0; i < list.QzFieldValueList_len; ++i) {
    const QzFieldValueStruct &f = list.QzFieldValueList_val[i];
    std::string text = std::to_string(f.fieldId) + "=";
    if (f.value.dataType == 4 && f.value.QzValueStruct_u.charVal != nullptr) text += f.value.QzValueStruct_u.charVal;
    if (f.value.dataType == 2) text += std::to_string(f.value.QzValueStruct_u.intVal);
    out.push_back(text);
  }
  return out;
}

QzValueStruct Text(const std::string &s) {
  QzValueStruct v = {};
  v.dataType = 4;
  v.QzValueStruct_u.charVal = strdup(s.c_str());
  return v;
}

/* A counted text with its terminator counted. */
void Counted(const std::string &s, uint32_t *len, char **val) {
  *len = static_cast<uint32_t>(s.size() + 1);
  *val = strdup(s.c_str());
}

}  // namespace

void ServeActiveLinkCalls(StandIn &server, ActiveLinkServing &serving) {
  server.Serve(Procedure("qzgetlistsqlforactivelink"), [&serving](Call &call) {
    auto *in = static_cast<QzGetListSQLForActiveLink12In *>(call.request);
    auto *out = static_cast<QzGetListSQLForActiveLink12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.name = in->actlinkName;
    serving.mask = in->mask;
    serving.maxRetrieve = in->maxRetrieve;
    serving.keywords = Seen(in->keywordList);
    serving.parameters = Seen(in->parameterList);
    const uint32_t rows = serving.redirect.empty() ? 2 : 1;
    out->valueListList.QzValueListList_val = static_cast<QzValueList *>(std::calloc(rows, sizeof(QzValueList)));
    out->valueListList.QzValueListList_len = rows;
    for (uint32_t r = 0; r < rows; ++r) {
      QzValueList &row = out->valueListList.QzValueListList_val[r];
      row.QzValueList_val = static_cast<QzValueStruct *>(std::calloc(1, sizeof(QzValueStruct)));
      row.QzValueList_len = 1;
      row.QzValueList_val[0] = Text(serving.redirect.empty() ? "al" + std::to_string(r + 1) : serving.redirect);
    }
    if (serving.redirect.empty()) {
      out->numMatches = (in->mask & 1) != 0 ? 2 : 0;
      if ((in->mask & 2) != 0) Counted(serving.returnedCommand, &out->returnCommand_len, &out->returnCommand_val);
    } else {
      AddStatus(&out->status, 0, 9100, "command for another server");
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzexecuteprocessforactivelink"), [&serving](Call &call) {
    auto *in = static_cast<QzExecuteProcessForActiveLink12In *>(call.request);
    auto *out = static_cast<QzExecuteProcessForActiveLink12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.name = in->actlinkName;
    serving.mask = in->mask;
    serving.fieldId = in->fieldId;
    serving.keywords = Seen(in->keywordList);
    serving.parameters = Seen(in->parameterList);
    if (!serving.redirect.empty()) {
      Counted(serving.redirect, &out->returnString_len, &out->returnString_val);
      AddStatus(&out->status, 0, 9100, "command for another server");
    } else {
      if ((in->mask & 1) != 0) {
        out->returnStatus = 5;
        Counted("al ran: " + serving.name, &out->returnString_len, &out->returnString_val);
      }
      if ((in->mask & 2) != 0) Counted(serving.returnedCommand, &out->returnCommand_len, &out->returnCommand_val);
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetmultiplecurrencyratiosets"), [&serving](Call &call) {
    auto *in = static_cast<QzGetMultipleCurrencyRatioSets12In *>(call.request);
    auto *out = static_cast<QzGetMultipleCurrencyRatioSets12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.ratioTimestamps.assign(in->ratioTimestamps.QzTimestampList_val,
                                   in->ratioTimestamps.QzTimestampList_val + in->ratioTimestamps.QzTimestampList_len);
    const size_t n = serving.ratioSets.size();
    if (n != 0) {
      auto &list = out->currencyRatiosList;
      list.QzTextStringList_val = static_cast<QzTextString *>(std::calloc(n, sizeof(QzTextString)));
      list.QzTextStringList_len = static_cast<uint32_t>(n);
      /* Counted without the terminator, as some servers send them. */
      for (size_t i = 0; i < n; ++i) {
        list.QzTextStringList_val[i].QzTextString_len = static_cast<uint32_t>(serving.ratioSets[i].size());
        list.QzTextStringList_val[i].QzTextString_val = strdup(serving.ratioSets[i].c_str());
      }
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
