/*
 * Server-administration procedures of the stand-in (standin_admin.h).
 * Requests of versions 12 to 14 share their records.
 */
#include "standin_admin.h"

#include <cstdlib>
#include <cstring>

#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "standin.h"
#include "standin_lists.h"
#include "standin_procedures.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;

namespace standin {

namespace {

QzValueStruct CharValue(const std::string &text) {
  QzValueStruct v = {};
  v.dataType = 4;
  v.QzValueStruct_u.charVal = strdup(text.c_str());
  return v;
}

QzValueStruct IntValue(int32_t n) {
  QzValueStruct v = {};
  v.dataType = 2;
  v.QzValueStruct_u.intVal = n;
  return v;
}

std::string TextOf(const QzValueStruct &v) {
  if (v.dataType == 4 && v.QzValueStruct_u.charVal != nullptr) return v.QzValueStruct_u.charVal;
  if (v.dataType == 2) return std::to_string(v.QzValueStruct_u.intVal);
  return "(type " + std::to_string(v.dataType) + ")";
}

/* A password setting's protected text unprotected under the password key. */
std::string Unprotect(const std::string &text) {
  if (text.size() != static_cast<size_t>(kProtectedMax)) return std::string();
  char form[kProtectedMax + 1] = {};
  std::memcpy(form, text.data(), text.size());
  QZBufStruct key = {0, nullptr};
  if (BuildCryptoKey(CryptoKeyId::kPasswordKey, &key) != 0) return std::string();
  int rc = DecryptCharPasswordEx(&key, form);
  FreeCryptoKey(&key);
  return rc == 0 ? std::string(form) : std::string();
}

bool PasswordSetting(uint32_t operation) {
  return operation == 151 || operation == 153 || operation == 154 || operation == 161 || operation == 164;
}

template <class T>
T *NewArray(uint32_t n) {
  return n == 0 ? nullptr : static_cast<T *>(std::calloc(n, sizeof(T)));
}

std::string Joined(const QzFieldValueList &list) {
  std::string out;
  for (uint32_t i = 0; i < list.QzFieldValueList_len; ++i) {
    if (i != 0) out += ",";
    out += std::to_string(list.QzFieldValueList_val[i].fieldId) + "=" + TextOf(list.QzFieldValueList_val[i].value);
  }
  return out;
}

/* A list menu of value items, labels and values the given texts. */
void ListMenu(QzCharMenuStruct10 *menu, const std::vector<std::string> &items) {
  menu->menuType = 1;
  auto &list = menu->QzCharMenuStruct10_u.menuList;
  const uint32_t n = static_cast<uint32_t>(items.size());
  list.QzCharMenuItemList10_len = n;
  list.QzCharMenuItemList10_val = NewArray<QzCharMenuItemStruct10>(n);
  for (uint32_t i = 0; i < n; ++i) {
    QzCharMenuItemStruct10 &item = list.QzCharMenuItemList10_val[i];
    std::strncpy(item.menuLabel, items[i].c_str(), sizeof item.menuLabel - 1);
    item.menuUnion.menuType = 1;
    item.menuUnion.QzCharMenuUnion10_u.menuValue = strdup(items[i].c_str());
  }
}

}  // namespace

void ServeAdminCalls(StandIn &server, AdminServing &serving) {
  /* Signals: the stand-in keeps no configuration, groups or caches to
   * read again, so a signal is taken with nothing to do (at protocols 7
   * to 9 too, whose signal records are their own). */
  const Handler signal = [](Call &call) {
    QzStatusList6 *status = StatusOnlyList(call);
    if (status == nullptr) return false;
    AddInjectedStatus(call, status);
    return true;
  };
  server.Serve(Procedure("qzsignal"), signal);
  server.ServeOld(Procedure("qzsignal"), signal);
  /* A cancel: every call is answered whole before the next is read, so
   * there is never one running to cancel. */
  server.Serve(Procedure("qzcancel"), signal);
  server.Serve(Procedure("qzgetlistsql"), [&serving](Call &call) {
    auto *in = static_cast<QzGetListSQL12In *>(call.request);
    auto *out = static_cast<QzGetListSQL12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(serving.lock);
    serving.sqlCommands.push_back(in->sqlCommand != nullptr ? in->sqlCommand : "");
    serving.sqlMasks.push_back(in->mask);
    serving.sqlMaximums.push_back(in->maxRetrieve);
    uint32_t rows = serving.sqlRows;
    if (in->maxRetrieve != 0 && in->maxRetrieve < rows) rows = in->maxRetrieve;
    out->valueListList.QzValueListList_len = rows;
    out->valueListList.QzValueListList_val = NewArray<QzValueList>(rows);
    for (uint32_t r = 0; r < rows; ++r) {
      QzValueList &row = out->valueListList.QzValueListList_val[r];
      row.QzValueList_len = 2;
      row.QzValueList_val = NewArray<QzValueStruct>(2);
      row.QzValueList_val[0] = CharValue("row" + std::to_string(r + 1));
      row.QzValueList_val[1] = IntValue(static_cast<int32_t>(r + 1));
    }
    out->numMatches = (in->mask & 1) != 0 ? serving.sqlRows : 0;
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzexecuteprocess"), [&serving](Call &call) {
    auto *in = static_cast<QzExecuteProcess12In *>(call.request);
    auto *out = static_cast<QzExecuteProcess12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(serving.lock);
    const std::string command = in->command != nullptr ? in->command : "";
    serving.commands.push_back(command);
    serving.processMasks.push_back(in->mask);
    if (in->mask != 0) {
      out->returnStatus = 7;
      const std::string text = "ran: " + command;
      out->returnString_len = static_cast<uint32_t>(text.size() + 1);
      out->returnString_val = strdup(text.c_str());
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetlocalizedvalue"), [&serving](Call &call) {
    auto *in = static_cast<QzGetLocalizedValue12In *>(call.request);
    auto *out = static_cast<QzGetLocalizedValue12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(serving.lock);
    const std::string name = in->localizedRequest.name;
    serving.localizedAsked.push_back(name + "#" + std::to_string(in->localizedRequest.u.messageType));
    serving.localizedMasks.push_back(in->mask);
    if ((in->mask & 1) != 0) out->localizedValue = CharValue("text of " + name);
    if ((in->mask & 2) != 0) out->timestamp = 5000;
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetmultiplelocalizedvalues"), [&serving](Call &call) {
    auto *in = static_cast<QzGetMultipleLocalizedValues12In *>(call.request);
    auto *out = static_cast<QzGetMultipleLocalizedValues12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(serving.lock);
    const uint32_t n = in->localizedRequestList.QzLocalizedRequestList_len;
    serving.localizedMasks.push_back(in->mask);
    if ((in->mask & 1) != 0) {
      out->localizedValueList.QzValueList_len = n;
      out->localizedValueList.QzValueList_val = NewArray<QzValueStruct>(n);
    }
    if ((in->mask & 2) != 0) {
      out->timestampList.QzTimestampList_len = n;
      out->timestampList.QzTimestampList_val = NewArray<QzTimestamp>(n);
    }
    for (uint32_t i = 0; i < n; ++i) {
      const QzLocalizedRequestStruct &r = in->localizedRequestList.QzLocalizedRequestList_val[i];
      serving.localizedAsked.push_back(std::string(r.name) + "#" + std::to_string(r.u.messageType));
      if ((in->mask & 1) != 0) out->localizedValueList.QzValueList_val[i] = CharValue("text of " + std::string(r.name));
      if ((in->mask & 2) != 0) out->timestampList.QzTimestampList_val[i] = 5000 + static_cast<QzTimestamp>(i);
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzsetserverinfo"), [&serving](Call &call) {
    auto *in = static_cast<QzSetServerInfo12In *>(call.request);
    auto *out = static_cast<QzStatusOnly12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(serving.lock);
    std::map<uint32_t, std::string> sent;
    for (uint32_t i = 0; i < in->serverInfoList.QzServerInfoList_len; ++i) {
      const QzServerInfoStruct &s = in->serverInfoList.QzServerInfoList_val[i];
      sent[s.operation] = TextOf(s.value);
      if (PasswordSetting(s.operation)) serving.settingsClear[s.operation] = Unprotect(sent[s.operation]);
      /* Kept, so that the server information reads it back (a password
       * setting is never read back). */
      if (PasswordSetting(s.operation)) continue;
      if (s.value.dataType == 2) call.server->SetServerInfo(s.operation, s.value.QzValueStruct_u.intVal);
      if (s.value.dataType == 4 && s.value.QzValueStruct_u.charVal != nullptr) {
        call.server->SetServerInfo(s.operation, std::string(s.value.QzValueStruct_u.charVal));
      }
    }
    serving.settingsSent.push_back(sent);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetserverstatistics"), [](Call &call) {
    auto *in = static_cast<QzGetServerInfo12In *>(call.request);
    auto *out = static_cast<QzGetServerInfo12Out *>(call.reply);
    const uint32_t n = in->requestList.QzServerInfoRequestList_len;
    out->serverInfoList.QzServerInfoList_len = n;
    out->serverInfoList.QzServerInfoList_val = NewArray<QzServerInfoStruct>(n);
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t item = in->requestList.QzServerInfoRequestList_val[i];
      out->serverInfoList.QzServerInfoList_val[i].operation = item;
      out->serverInfoList.QzServerInfoList_val[i].value = IntValue(static_cast<int32_t>(item * 10));
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzsetfulltextinfo"), [&serving](Call &call) {
    auto *in = static_cast<QzSetFullTextInfo12In *>(call.request);
    auto *out = static_cast<QzStatusOnly12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(serving.lock);
    for (uint32_t i = 0; i < in->fullTextInfoList.QzFullTextInfoList_len; ++i) {
      const QzFullTextInfoStruct &s = in->fullTextInfoList.QzFullTextInfoList_val[i];
      int32_t value = 0;
      if (s.infoType == 2) {
        value = static_cast<int32_t>(s.QzFullTextInfoStruct_u.valueList.QzValueList_len);
      } else {
        value = s.QzFullTextInfoStruct_u.value.QzValueStruct_u.intVal;
      }
      serving.fullText[s.infoType] = value;
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetfulltextinfo"), [&serving](Call &call) {
    auto *in = static_cast<QzGetFullTextInfo12In *>(call.request);
    auto *out = static_cast<QzGetFullTextInfo12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(serving.lock);
    const uint32_t n = in->requestList.QzFullTextInfoRequestList_len;
    out->fullTextInfoList.QzFullTextInfoList_len = n;
    out->fullTextInfoList.QzFullTextInfoList_val = NewArray<QzFullTextInfoStruct>(n);
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t type = in->requestList.QzFullTextInfoRequestList_val[i];
      QzFullTextInfoStruct &s = out->fullTextInfoList.QzFullTextInfoList_val[i];
      s.infoType = type;
      const int32_t value = serving.fullText.count(type) != 0 ? serving.fullText[type] : 0;
      if (type == 2) {
        /* A value list: the stored sum and its double. */
        s.QzFullTextInfoStruct_u.valueList.QzValueList_len = 2;
        s.QzFullTextInfoStruct_u.valueList.QzValueList_val = NewArray<QzValueStruct>(2);
        s.QzFullTextInfoStruct_u.valueList.QzValueList_val[0] = IntValue(value);
        s.QzFullTextInfoStruct_u.valueList.QzValueList_val[1] = IntValue(value * 2);
      } else {
        s.QzFullTextInfoStruct_u.value = IntValue(value);
      }
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzexpandssmenu"), [&serving](Call &call) {
    auto *in = static_cast<QzExpandSSMenu12In *>(call.request);
    auto *out = static_cast<QzExpandSSMenu12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(serving.lock);
    std::string externs;
    for (uint32_t i = 0; i < in->externList.QzQualifierList8_len; ++i) {
      if (i != 0) externs += ",";
      externs += QualifierText(&in->externList.QzQualifierList8_val[i]);
    }
    const std::vector<std::string> parts = {in->menuName, Joined(in->keywordList), Joined(in->parameterList),
                                            externs};
    serving.menusAsked.push_back(parts[0] + "|" + parts[1] + "|" + parts[2] + "|" + parts[3]);
    ListMenu(&out->menuDefn, parts);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzexpandddmenu"), [&serving](Call &call) {
    auto *in = static_cast<QzExpandMenuOnly12In *>(call.request);
    auto *out = static_cast<QzExpandMenuOnly12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(serving.lock);
    const QzCharMenuDDStruct &dd = in->menuDefn.QzCharMenuStruct10_u.menuDD;
    const std::string asked = std::string(dd.server) + "/" + std::to_string(dd.nameType) + "/" +
                              std::to_string(dd.menuDDUnion.structType);
    serving.menusAsked.push_back(asked);
    ListMenu(&out->menuDefn, {asked, "status:" + std::to_string(in->status.QzStatusList6_len)});
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetstructuretext"), [&serving](Call &call) {
    auto *in = static_cast<QzGetStructureText12In *>(call.request);
    auto *out = static_cast<QzStatusBuffer12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(serving.lock);
    const std::string text = in->Text_val != nullptr ? std::string(in->Text_val, in->Text_len) : "";
    const std::string asked = std::to_string(in->textType) + "/" + std::to_string(in->objType) + "/" +
                              (in->objName != nullptr ? in->objName : "") + "/" + std::to_string(in->objId) +
                              "/" + text;
    serving.structureAsked.push_back(asked);
    const std::string answer = "text for " + asked;
    out->outputBuf_len = static_cast<uint32_t>(answer.size() + 1);
    out->outputBuf_val = strdup(answer.c_str());
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
