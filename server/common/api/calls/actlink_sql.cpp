/*
 * QZGetListSQLForActiveLink and QZExecuteProcessForActiveLink: the server
 * runs the SQL command or process of an active link's action. A server may
 * answer (note 9100) that the command belongs to another server; the call
 * then runs the command there itself through QZGetListSQL or
 * QZExecuteProcess, with a password in the command converted between the
 * two servers' protections. The caller's credentials go to that other
 * server only when it is the control record's own server or one the
 * caller allowed (QZREDIRECTSERVERS); otherwise the call ends with an
 * error naming the server and nothing is sent there. Neither call ends an
 * open transaction.
 */
#include <openssl/crypto.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/actlink_calls.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/entry_calls.h"
#include "calls/entry_values.h"
#include "calls/server_bridge.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "wire/wire_records.h"

using namespace qz::calls;

namespace {

constexpr QZLong32 kNoteCommandElsewhere = QZ_MSG_COMMAND_ELSEWHERE; /* 9100 */
constexpr QZULong32 kInfoVersion = 4;

/* A working wire copy of a caller's field values (released with it). */
struct WorkingList {
  QzFieldValueList list = {};
  WorkingList() = default;
  ~WorkingList() { qz::wire::FreeWireFieldValueList(&list); }
  WorkingList(const WorkingList &) = delete;
  WorkingList &operator=(const WorkingList &) = delete;
  /* 0, or the message number of the failure. */
  int Fill(const QZFieldValueList *in) {
    if (in == nullptr || in->numItems == 0) return 0;
    auto *items = static_cast<QzFieldValueStruct *>(qz::Calloc(in->numItems, sizeof(QzFieldValueStruct)));
    if (items == nullptr) return QZ_MSG_NO_MEMORY;
    list.QzFieldValueList_val = items;
    for (QZULong32 i = 0; i < in->numItems; ++i) {
      int rc = qz::wire::CopyQzValueStruct(&items[i].value, &in->fieldValueList[i].value);
      if (rc != 0) return rc == QZ_COPY_NO_MEMORY ? QZ_MSG_NO_MEMORY : rc;
      items[i].fieldId = in->fieldValueList[i].fieldId;
      list.QzFieldValueList_len = i + 1;
    }
    return 0;
  }
};

bool HasRedirect(const QzStatusList6 &status) {
  for (uint32_t i = 0; i < status.QzStatusList6_len; ++i) {
    if (status.QzStatusList6_val[i].messageNum == kNoteCommandElsewhere) return true;
  }
  return false;
}

/* Runs a redirected command on the server the redirect text names:
 * checks that the caller's credentials may go there, opens the connection
 * (server information item 4), converts a password in the command, and
 * calls `run(copy, command, innerStatus)`. The caller's status list gets
 * the outcome; returns the result. */
template <class Run>
int RunRedirect(CallFrame &f, const std::string &text, Run run) {
  QZControlStruct *control = f.Control();
  QZStatusList *status = f.Status();
  Redirect redirect;
  if (!ParseRedirect(text.c_str(), QZ_MAX_SERVER_SIZE, &redirect)) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REDIRECT_MALFORMED, nullptr);
    return QZ_RETURN_ERROR;
  }
  struct Wiper {
    std::string &s;
    ~Wiper() {
      if (!s.empty()) OPENSSL_cleanse(&s[0], s.size());
    }
  } wipe{redirect.command};
  if (!RedirectAllowed(control->server, f.Session()->redirectServers, redirect.server)) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REDIRECT_NOT_ALLOWED, redirect.server.c_str());
    return QZ_RETURN_ERROR;
  }
  QZControlStruct copy = *control;
  copy.cacheId = 0;
  std::memset(copy.server, 0, sizeof copy.server);
  std::memcpy(copy.server, redirect.server.data(), redirect.server.size());

  QZStatusList inner = {0, nullptr};
  int rc = 0;
  if (!redirect.command.empty() && redirect.command[0] == '+') {
    QZBoolean known = 0;
    const QZULong32 first = GetServerProtocolVersion(f.Session(), control, 1, &known);
    QZULong32 item = kInfoVersion;
    QZServerInfoRequestList ask = {1, &item};
    QZServerInfoList info = {0, nullptr};
    rc = QZGetServerInfo(&copy, &ask, &info, &inner);
    const bool empty = info.numItems == 0;
    FreeQZServerInfoList(&info, QZ_FALSE);
    if (rc < QZ_RETURN_ERROR && !empty) {
      FreeQZStatusList(&inner, QZ_FALSE);
      const QZULong32 other = GetServerProtocolVersion(f.Session(), &copy, 1, &known);
      int converted = ConvertRedirectPassword(first, other, &redirect.command);
      if (converted != 0) {
        QZAddErrorMessage(&inner, QZ_MESSAGE_TYPE_ERROR, converted, redirect.server.c_str());
        rc = QZ_RETURN_ERROR;
      } else {
        rc = run(&copy, redirect.command.c_str(), &inner);
      }
    }
  } else {
    rc = run(&copy, redirect.command.c_str(), &inner);
  }
  FreeQZStatusList(status, QZ_FALSE);
  *status = inner;
  return rc;
}

}  // namespace

QZ_EXPORT int QZGetListSQLForActiveLink(QZControlStruct *control, const char *actlinkName, QZULong32 actionIndex,
                                        QZLong32 actionType, QZTimestamp timestamp,
                                        const QZFieldValueList *keywordList,
                                        const QZFieldValueList *parameterList, QZULong32 maxRetrieve,
                                        QZValueListList *valueListList, QZULong32 *numMatches,
                                        char **returnCommand, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (valueListList != nullptr) *valueListList = QZValueListList{};
    if (numMatches != nullptr) *numMatches = 0;
    if (returnCommand != nullptr) *returnCommand = nullptr;
    CallFrame f(CallId::QZGetListSQLForActiveLink, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (valueListList == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording()) {
      LogGetListSQLForActiveLink(actlinkName, actionIndex, actionType, timestamp, keywordList, parameterList,
                                 maxRetrieve, numMatches, returnCommand);
    }
    WorkingList keywords, parameters;
    int rc = keywords.Fill(keywordList);
    if (rc == 0) rc = parameters.Fill(parameterList);
    if (rc != 0) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    QzGetListSQLForActiveLink12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    if (actlinkName != nullptr) std::strncpy(request.actlinkName, actlinkName, sizeof request.actlinkName - 1);
    request.actionIndex = actionIndex;
    request.actionType = actionType;
    request.timestamp = timestamp;
    request.keywordList = keywords.list;
    request.parameterList = parameters.list;
    request.maxRetrieve = maxRetrieve;
    request.mask = (numMatches != nullptr ? 1u : 0u) | (returnCommand != nullptr ? 2u : 0u);
    auto *reply = f.Call<QzGetListSQLForActiveLink12Out>(&request);
    if (reply == nullptr) return f.End();

    if (HasRedirect(reply->status)) {
      std::string text;
      const QzValueListList &rows = reply->valueListList;
      if (rows.QzValueListList_len != 0 && rows.QzValueListList_val[0].QzValueList_len != 0) {
        const QzValueStruct &v = rows.QzValueListList_val[0].QzValueList_val[0];
        if (v.dataType == QZ_DATA_TYPE_CHAR && v.QzValueStruct_u.charVal != nullptr) text = v.QzValueStruct_u.charVal;
      }
      f.SetResult(RunRedirect(f, text, [&](QZControlStruct *copy, const char *command, QZStatusList *inner) {
        return QZGetListSQL(copy, command, maxRetrieve, valueListList, numMatches, inner);
      }));
      if (!text.empty()) OPENSSL_cleanse(&text[0], text.size());
      return f.Stop(f.Result());
    }

    if (TakeValueListList(&reply->valueListList, valueListList) != 0) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    }
    if (numMatches != nullptr) *numMatches = reply->numMatches;
    if (returnCommand != nullptr) {
      *returnCommand = TakeTextMember(&reply->returnCommand_len, &reply->returnCommand_val, status);
    }
    f.SaveCacheIdUnder(f.DataSaveCode());
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      QZAPIPrintResQZValueListList(valueListList);
      if (numMatches != nullptr) QZAPIPrintResInt("Number of Matches:", static_cast<int>(*numMatches));
      if (returnCommand != nullptr && *returnCommand != nullptr) QZAPIPrintResChar("Returned Command:", *returnCommand);
    });
  });
}

QZ_EXPORT int QZExecuteProcessForActiveLink(QZControlStruct *control, const char *actlinkName,
                                            QZULong32 actionIndex, QZLong32 actionType, QZInternalId fieldId,
                                            QZTimestamp timestamp, const QZFieldValueList *keywordList,
                                            const QZFieldValueList *parameterList, int *returnStatus,
                                            char **processOutput, char **returnCommand, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (returnStatus != nullptr) *returnStatus = 0;
    if (processOutput != nullptr) *processOutput = nullptr;
    if (returnCommand != nullptr) *returnCommand = nullptr;
    CallFrame f(CallId::QZExecuteProcessForActiveLink, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (f.Recording()) {
      LogExecuteProcessForActiveLink(actlinkName, actionIndex, actionType, fieldId, timestamp, keywordList,
                                     parameterList, returnStatus, returnCommand);
    }
    WorkingList keywords;
    PreparedValues parameters;
    int rc = keywords.Fill(keywordList);
    if (rc == 0 && parameterList != nullptr && parameterList->numItems != 0) {
      WorkingList copy;
      rc = copy.Fill(parameterList);
      parameters.copy = copy.list;
      copy.list = QzFieldValueList{};
    }
    if (rc != 0) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    /* Password fields among the parameters travel protected. */
    rc = PreparePasswordFieldValues(&parameters.copy, control, &parameters.passwords, status);
    if (rc > QZ_RETURN_WARNING) return f.Stop(rc);

    QzExecuteProcessForActiveLink12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    if (actlinkName != nullptr) std::strncpy(request.actlinkName, actlinkName, sizeof request.actlinkName - 1);
    request.actionIndex = actionIndex;
    request.actionType = actionType;
    request.fieldId = static_cast<int32_t>(fieldId);
    request.timestamp = timestamp;
    request.keywordList = keywords.list;
    request.parameterList = parameters.Sent();
    request.mask = (returnStatus != nullptr || processOutput != nullptr ? 1u : 0u) |
                   (returnCommand != nullptr ? 2u : 0u);
    auto *reply = f.Call<QzExecuteProcessForActiveLink12Out>(&request);
    if (reply == nullptr) return f.End();

    if (HasRedirect(reply->status)) {
      std::string text;
      if (reply->returnString_val != nullptr) {
        text.assign(reply->returnString_val, strnlen(reply->returnString_val, reply->returnString_len));
      }
      f.SetResult(RunRedirect(f, text, [&](QZControlStruct *copy, const char *command, QZStatusList *inner) {
        return QZExecuteProcess(copy, command, returnStatus, processOutput, inner);
      }));
      if (!text.empty()) OPENSSL_cleanse(&text[0], text.size());
      return f.Stop(f.Result());
    }

    if (returnStatus != nullptr) *returnStatus = reply->returnStatus;
    if (processOutput != nullptr) {
      *processOutput = TakeTextMember(&reply->returnString_len, &reply->returnString_val, status);
    }
    if (returnCommand != nullptr) {
      *returnCommand = TakeTextMember(&reply->returnCommand_len, &reply->returnCommand_val, status);
    }
    f.SaveCacheIdUnder(f.DataSaveCode());
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      if (returnStatus != nullptr) QZAPIPrintResInt("Return Status:", *returnStatus);
      if (processOutput != nullptr && *processOutput != nullptr) QZAPIPrintResChar("Process Output:", *processOutput);
      if (returnCommand != nullptr && *returnCommand != nullptr) QZAPIPrintResChar("Returned Command:", *returnCommand);
    });
  });
}
