/*
 * SQL commands on the server's database and commands on the server's host:
 * QZGetListSQL (rows as value lists, the number of matches when asked) and
 * QZExecuteProcess (the process's return status and output when asked).
 * The mask of each request tells the server which results to send.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/server_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_records.h"

using namespace qz::calls;

QZ_EXPORT int QZGetListSQL(QZControlStruct *control, const char *sqlCommand, QZULong32 maxRetrieve,
                           QZValueListList *valueListList, QZULong32 *numMatches, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (valueListList != nullptr) *valueListList = QZValueListList{};
    if (numMatches != nullptr) *numMatches = 0;
    CallFrame f(CallId::QZGetListSQL, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (sqlCommand == nullptr || *sqlCommand == '\0') {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_SQL_COMMAND_EMPTY, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (valueListList == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording()) LogGetListSQL(sqlCommand, maxRetrieve, numMatches);
    QzGetListSQL12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.sqlCommand = const_cast<char *>(sqlCommand);
    request.maxRetrieve = maxRetrieve;
    request.mask = numMatches != nullptr ? 1 : 0;
    auto *reply = f.Call<QzGetListSQL12Out>(&request);
    if (reply == nullptr) return f.End();
    if (TakeValueListList(&reply->valueListList, valueListList) != 0) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    }
    if (numMatches != nullptr) *numMatches = reply->numMatches;
    f.SaveCacheIdUnder(f.DataSaveCode());
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      QZAPIPrintResQZValueListList(valueListList);
      if (numMatches != nullptr) QZAPIPrintResInt("Number of matches:", static_cast<int>(*numMatches));
    });
  });
}

QZ_EXPORT int QZExecuteProcess(QZControlStruct *control, const char *command, int *returnStatus,
                               char **returnString, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (returnStatus != nullptr) *returnStatus = 0;
    if (returnString != nullptr) *returnString = nullptr;
    CallFrame f(CallId::QZExecuteProcess, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (command == nullptr || *command == '\0') {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_EMPTY_TEXT, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording()) LogExecuteProcess(command, returnStatus);
    QzExecuteProcess12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.command = const_cast<char *>(command);
    request.mask = returnStatus != nullptr || returnString != nullptr ? 1 : 0;
    auto *reply = f.Call<QzExecuteProcess12Out>(&request);
    if (reply == nullptr) return f.End();
    if (returnStatus != nullptr) *returnStatus = reply->returnStatus;
    if (returnString != nullptr) {
      /* The counted text is handed over as a terminated one. */
      const uint32_t n = reply->returnString_val != nullptr ? reply->returnString_len : 0;
      if (n != 0 && reply->returnString_val[n - 1] == '\0') {
        *returnString = reply->returnString_val;
        reply->returnString_val = nullptr;
        reply->returnString_len = 0;
      } else if (n != 0) {
        auto *text = static_cast<char *>(std::malloc(n + 1u));
        if (text == nullptr) {
          QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
        } else {
          std::memcpy(text, reply->returnString_val, n);
          text[n] = '\0';
          *returnString = text;
        }
      }
    }
    f.SaveCacheIdUnder(f.DataSaveCode());
    f.Finish(reply->control, &reply->status);
    return f.End(returnStatus != nullptr || returnString != nullptr, [&] {
      if (returnStatus != nullptr) QZAPIPrintResInt("Return Status:", *returnStatus);
      if (returnString != nullptr) QZAPIPrintResChar("Process Output:", *returnString);
    });
  });
}
