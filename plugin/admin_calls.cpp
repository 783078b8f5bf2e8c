/*
 * Users, groups, roles, application states, export and import of
 * definitions, direct SQL and processes through the host's service
 * routines.
 */
#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "inserver_wire_variants.h"
#include "qzapi_status.h"
#include "reply_moves.h"
#include "runtime/codeset.h"
#include "runtime/os_wrappers.h"
#include "wire/value_bridge.h"
#include "wire/wire_call_admin.h"
#include "wire/wire_call_serverinfo.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_call_supportfile_user.h"
#include "wire/wire_text.h"

using namespace qzi;

namespace {

constexpr size_t kImportLineLimit = 325;

/* A call whose reply carries one list (after the control record) that the
 * caller takes as it is: serve, merge, copy the times, move the list. */
template <typename Request, typename Reply, typename ApiList, typename WireList>
int ListCall(Frame &f, QZIControlStruct *control, Request *request, Reply *reply, WireList Reply::*list,
             ApiList *out, XdrBool (*release)(XdrStream *, Reply *)) {
  if (!Served(f, control, request, reply, release)) return f.Result();
  if (out != nullptr) TakeSameList(&(reply->*list), out);
  ReleaseReply(release, reply);
  return f.Highest();
}

/* The code set an import text names: an XML declaration's encoding, else a
 * first "char-set:" line (empty lines and "#" comments skipped before it);
 * -2 when it names none. */
int ImportCodeSet(const char *text) {
  char name[QZ_XML_ENCODING_NAME_SIZE] = "";
  GetEncodingFromXMLDoc(text, name);
  if (name[0] != '\0') return mbGetCodeSet(name);
  const char *cursor = text;
  while (*cursor != '\0') {
    size_t length = std::strcspn(cursor, "\r\n");
    if (length > kImportLineLimit) length = kImportLineLimit;
    std::string line(cursor, length);
    cursor += length;
    while (*cursor == '\r' || *cursor == '\n') ++cursor;
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("char-set:", 0) == 0) return mbGetCodeSet(line.c_str());
    break;
  }
  return -2;
}

/* The export reply's text: the header checked against the reply (a reply
 * shorter than its header, or a length reaching past its end, is refused);
 * `*text` null for a compressed text. */
enum class ExportText { kTaken, kEmpty, kBadHeader, kNoMemory };
ExportText TakeExportText(const QzStatusBuffer12Out &reply, char **text, size_t *length) {
  *text = nullptr;
  *length = 0;
  if (reply.outputBuf_len == 0 || reply.outputBuf_val == nullptr) return ExportText::kEmpty;
  if (reply.outputBuf_len < 8) return ExportText::kBadHeader;
  uint32_t words[2];
  std::memcpy(words, reply.outputBuf_val, sizeof words);
  const uint32_t flag = ntohl(words[0]);
  const uint32_t dataLength = ntohl(words[1]);
  if (dataLength > reply.outputBuf_len - 8) return ExportText::kBadHeader;
  if (flag != 0) return ExportText::kTaken; /* a compressed text is not handed out */
  char *copy = static_cast<char *>(std::malloc(static_cast<size_t>(dataLength) + 1));
  if (copy == nullptr) return ExportText::kNoMemory;
  if (dataLength != 0) std::memcpy(copy, reply.outputBuf_val + 8, dataLength);
  copy[dataLength] = '\0';
  *text = copy;
  *length = dataLength;
  return ExportText::kTaken;
}

/* The export request, the host's reply and its text, shared by QZIExport
 * and QZIExportToFile: the text is taken only while the reply's status
 * holds no error when `onlyWithoutErrors`. A failed host routine is a
 * failure with its reason. Returns -1 to go on with `*text` (null for none
 * or a compressed text), else the call's result. */
int RunExport(Frame &f, QZIControlStruct *control, const QZStructItemList *structList, const char *displayTag,
              QZULong32 vuiType, const QZWorkflowLockStruct *lockInfo, bool onlyWithoutErrors, const char *name,
              char **text, size_t *length) {
  QzExport12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  int rc = qz::wire::BuildWireItems(structList, &request.structList);
  if (rc != 0) {
    f.Error(rc, nullptr);
    return QZ_RETURN_ERROR;
  }
  static char empty[] = "";
  request.displayTag = displayTag != nullptr ? const_cast<char *>(displayTag) : empty;
  request.vuiType = vuiType;
  if (lockInfo != nullptr) {
    request.lockInfo.lockType = lockInfo->lockType;
    std::strncpy(request.lockInfo.lockKey, lockInfo->lockKey, sizeof request.lockInfo.lockKey - 1);
  }
  QzStatusBuffer12Out reply = {};
  const bool served = f.Serve(&request, &reply);
  qz::wire::FreeWireItems(&request.structList);
  if (!served) {
    rc = f.Failed(&reply.status);
    ReleaseReply(inserver::xdr_QzStatusBuffer12Out, &reply);
    return rc;
  }
  ExportText taken = ExportText::kEmpty;
  const bool usable = reply.status.QzStatusList6_len == 0 || reply.status.QzStatusList6_val[0].messageType <= 1;
  if (usable || !onlyWithoutErrors) taken = TakeExportText(reply, text, length);
  f.Merge(&reply.status);
  TakeTimes(control, reply.control);
  ReleaseReply(inserver::xdr_QzStatusBuffer12Out, &reply);
  if (taken == ExportText::kNoMemory) {
    f.Error(QZ_COPY_NO_MEMORY, nullptr);
    return QZ_RETURN_ERROR;
  }
  if (taken == ExportText::kBadHeader) {
    return f.Error(kMsgHostCall, (std::string(name) + " -- output buffer header").c_str());
  }
  return -1;
}


}  // namespace

extern "C" QZI_EXPORT int QZIGetListGroup(QZIControlStruct *control, const char *userName, const char *password,
                                          QZGroupInfoList *groupList, QZStatusList *status) {
  if (groupList != nullptr) groupList->numItems = 0;
  Frame f(CallId::QZIGetListGroup, status);
  if (!f.Open(true)) return f.Result();
  if (groupList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetListGroup12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  CopyName(request.userName, userName);
  request.password = const_cast<char *>(password);
  QzGetListGroup12Out reply = {};
  return ListCall(f, control, &request, &reply, &QzGetListGroup12Out::groupList, groupList,
                  xdr_QzGetListGroup12Out);
}

extern "C" QZI_EXPORT int QZIGetListUser(QZIControlStruct *control, QZULong32 userListType, QZTimestamp changedSince,
                                         QZUserInfoList *userList, QZStatusList *status) {
  if (userList != nullptr) userList->numItems = 0;
  Frame f(CallId::QZIGetListUser, status);
  if (!f.Open(true)) return f.Result();
  if (userList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  if (userListType > 2) return f.Error(QZ_MSG_BAD_LIST_KIND, nullptr);
  QzGetListUser12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.userListType = userListType;
  request.changedSince = changedSince;
  QzGetListUser12Out reply = {};
  return ListCall(f, control, &request, &reply, &QzGetListUser12Out::userList, userList, xdr_QzGetListUser12Out);
}

extern "C" QZI_EXPORT int QZIVerifyUser(QZIControlStruct *control, QZBoolean *adminFlag, QZBoolean *subAdminFlag,
                                        QZBoolean *customFlag, QZStatusList *status) {
  for (QZBoolean *flag : {adminFlag, subAdminFlag, customFlag}) {
    if (flag != nullptr) *flag = 0;
  }
  Frame f(CallId::QZIVerifyUser, status);
  if (!f.Open(true)) return f.Result();
  QzVerifyUser12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  QzVerifyUser12Out reply = {};
  if (!f.Serve(&request, &reply)) {
    ReleaseReply(xdr_QzVerifyUser12Out, &reply);
    return f.Failed();
  }
  TakeTimes(control, reply.control);
  if (adminFlag != nullptr) *adminFlag = reply.adminFlag;
  if (subAdminFlag != nullptr) *subAdminFlag = reply.subadminFlag;
  if (customFlag != nullptr) *customFlag = reply.customFlag;
  f.Merge(&reply.status);
  ReleaseReply(xdr_QzVerifyUser12Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIGetListRole(QZIControlStruct *control, const char *applicationName,
                                         const char *userName, const char *password, QZRoleInfoList *roleList,
                                         QZStatusList *status) {
  if (roleList != nullptr) roleList->numItems = 0;
  Frame f(CallId::QZIGetListRole, status);
  if (!f.Open(true)) return f.Result();
  if (roleList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetListRole12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  CopyName(request.applicationName, applicationName);
  CopyName(request.userName, userName);
  request.password = const_cast<char *>(password);
  QzGetListRole12Out reply = {};
  return ListCall(f, control, &request, &reply, &QzGetListRole12Out::roleList, roleList, xdr_QzGetListRole12Out);
}

extern "C" QZI_EXPORT int QZIGetListApplicationState(QZIControlStruct *control, QZNameList *stateNameList,
                                                     QZStatusList *status) {
  if (stateNameList != nullptr) stateNameList->numItems = 0;
  Frame f(CallId::QZIGetListApplicationState, status);
  if (!f.Open(true)) return f.Result();
  if (stateNameList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetListApplicationState12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  QzGetListApplicationState12Out reply = {};
  return ListCall(f, control, &request, &reply, &QzGetListApplicationState12Out::stateNameList, stateNameList,
                  xdr_QzGetListApplicationState12Out);
}

extern "C" QZI_EXPORT int QZIGetApplicationState(QZIControlStruct *control, const char *applicationName,
                                                 char *currentStateName, QZStatusList *status) {
  Frame f(CallId::QZIGetApplicationState, status);
  if (!f.Open(true)) return f.Result();
  if (currentStateName == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetApplicationState12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  CopyName(request.applicationName, applicationName);
  QzGetApplicationState12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetApplicationState12Out)) return f.Result();
  reply.currentStateName[sizeof reply.currentStateName - 1] = '\0';
  CopyName(currentStateName, reply.currentStateName);
  ReleaseReply(xdr_QzGetApplicationState12Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZISetApplicationState(QZIControlStruct *control, const char *applicationName,
                                                 const char *stateName, QZStatusList *status) {
  Frame f(CallId::QZISetApplicationState, status);
  if (!f.Open(true)) return f.Result();
  QzSetApplicationState12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  CopyName(request.applicationName, applicationName);
  CopyName(request.stateName, stateName);
  if (!f.Permitted()) return f.Result();
  QzStatusOnly12Out reply = {};
  bool served = f.Serve(&request, &reply);
  /* The host's status and times count whatever its routine answered. */
  f.Merge(&reply.status);
  TakeTimes(control, reply.control);
  ReleaseReply(xdr_QzStatusOnly12Out, &reply);
  return served ? f.Highest() : QZ_RETURN_ERROR;
}

extern "C" QZI_EXPORT int QZIGetApplicationMessages(QZIControlStruct *control, const char *applicationName,
                                                    QZEntryIdList *messageList, QZStatusList *status) {
  if (messageList != nullptr) messageList->numItems = 0;
  Frame f(CallId::QZIGetApplicationMessages, status);
  if (!f.Open(true)) return f.Result();
  if (messageList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetApplicationMessages12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  CopyName(request.applicationName, applicationName);
  QzGetApplicationMessages12Out reply = {};
  return ListCall(f, control, &request, &reply, &QzGetApplicationMessages12Out::messageList, messageList,
                  xdr_QzGetApplicationMessages12Out);
}

extern "C" QZI_EXPORT int QZIExport(QZIControlStruct *control, const QZStructItemList *structList,
                                    const char *displayTag, QZULong32 vuiType, const QZWorkflowLockStruct *lockInfo,
                                    char **exportBuf, QZStatusList *status) {
  if (exportBuf != nullptr) *exportBuf = nullptr;
  Frame f(CallId::QZIExport, status);
  if (!f.Open(true)) return f.Result();
  if (exportBuf == nullptr) return f.Error(QZ_MSG_REQUIRED_POINTER_MISSING, nullptr);
  char *text = nullptr;
  size_t length = 0;
  int rc = RunExport(f, control, structList, displayTag, vuiType, lockInfo, true, "QZIExport", &text, &length);
  if (rc != -1) return rc;
  *exportBuf = text;
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIExportToFile(QZIControlStruct *control, const QZStructItemList *structList,
                                          const char *displayTag, QZULong32 vuiType,
                                          const QZWorkflowLockStruct *lockInfo, FILE *file, QZStatusList *status) {
  Frame f(CallId::QZIExportToFile, status);
  if (!f.Open(true)) return f.Result();
  if (file == nullptr) return f.Error(QZ_MSG_FILE_NOT_READ, nullptr);
  char *text = nullptr;
  size_t length = 0;
  int rc = RunExport(f, control, structList, displayTag, vuiType, lockInfo, false, "QZIExportToFile", &text,
                     &length);
  if (rc != -1) return rc;
  if (text != nullptr) {
    size_t written = length != 0 ? std::fwrite(text, 1, length, file) : 0;
    std::free(text);
    if (written != length || length == 0) {
      f.Error(QZ_MSG_FILE_NOT_WRITTEN, nullptr);
      return QZ_RETURN_ERROR;
    }
  }
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIImport(QZIControlStruct *control, const QZStructItemList *structList,
                                    const char *importBuf, QZULong32 importOption, QZStatusList *status) {
  Frame f(CallId::QZIImport, status);
  if (!f.Open(true)) return f.Result();
  if (importBuf == nullptr || importBuf[0] == '\0') return f.Error(QZ_MSG_TEXT_NOT_CONVERTED, nullptr);
  /* The host's layout of the request: eight-byte places around the text. */
  inserver::QzImport12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();

  /* The text goes to the host in its own code set. */
  const int host = ServerCodeSet();
  const int named = ImportCodeSet(importBuf);
  char *converted = nullptr;
  const char *text = importBuf;
  if (named != -2 && named != host) {
    const size_t length = std::strlen(importBuf);
    converted = static_cast<char *>(std::malloc(length * 3 + 1));
    if (converted == nullptr) {
      f.Error(QZ_COPY_NO_MEMORY, nullptr);
      return QZ_RETURN_ERROR;
    }
    if (!Qz_xdr_clntsvr_convert(importBuf, converted, named, host)) {
      std::free(converted);
      return f.Error(QZ_MSG_TEXT_NOT_CONVERTED, nullptr);
    }
    char *redeclared = nullptr;
    SetEncodingForXMLDoc(converted, host, &redeclared);
    if (redeclared != nullptr) {
      std::free(converted);
      converted = redeclared;
    }
    if (converted[0] == '\0') {
      std::free(converted);
      return f.Error(QZ_MSG_TEXT_NOT_CONVERTED, nullptr);
    }
    text = converted;
  }
  int rc = qz::wire::BuildWireItems(structList, &request.structList);
  if (rc != 0) {
    std::free(converted);
    f.Error(rc, nullptr);
    return QZ_RETURN_ERROR;
  }
  request.importBuf_val = const_cast<char *>(text);
  request.importBuf_len = static_cast<uint32_t>(std::strlen(text) + 1);
  request.importOption = importOption;
  auto release = [&] {
    std::free(converted);
    qz::wire::FreeWireItems(&request.structList);
  };
  if (!f.Permitted()) {
    release();
    return f.Result();
  }
  QzStatusOnly12Out reply = {};
  bool served = f.Serve(&request, &reply);
  release();
  if (!served) {
    ReleaseReply(xdr_QzStatusOnly12Out, &reply);
    return f.Failed();
  }
  f.Merge(&reply.status);
  TakeTimes(control, reply.control);
  ReleaseReply(xdr_QzStatusOnly12Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIImportFromFile(QZIControlStruct *control, const QZStructItemList *structList,
                                            FILE *file, QZULong32 importOption, QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  *status = QZStatusList{};
  if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_FILE_NOT_READ, nullptr);
  }
  const long size = std::ftell(file);
  if (size < 1 || size > 2147483647L) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_FILE_NOT_READ, nullptr);
  }
  std::rewind(file);
  char *text = static_cast<char *>(std::malloc(static_cast<size_t>(size) + 1));
  if (text == nullptr) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_COPY_NO_MEMORY, nullptr);
  const size_t read = std::fread(text, 1, static_cast<size_t>(size), file);
  text[read] = '\0';
  QZIImport(control, structList, text, importOption, status);
  std::free(text);
  return status->numItems != 0 ? static_cast<int>(status->statusList[0].messageType) : 0;
}

extern "C" QZI_EXPORT int QZIGetListSQL(QZIControlStruct *control, const char *sqlCommand, QZULong32 maxRetrieve,
                                        QZValueListList *valueListList, QZULong32 *numMatches,
                                        QZStatusList *status) {
  if (valueListList != nullptr) valueListList->numItems = 0;
  Frame f(CallId::QZIGetListSQL, status);
  if (!f.Open(true)) return f.Result();
  if (sqlCommand == nullptr || sqlCommand[0] == '\0') return f.Error(QZ_MSG_SQL_COMMAND_EMPTY, nullptr);
  if (valueListList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetListSQL12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.sqlCommand = const_cast<char *>(sqlCommand);
  request.maxRetrieve = maxRetrieve;
  request.mask = numMatches != nullptr ? 1 : 0;
  QzGetListSQL12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetListSQL12Out)) return f.Result();
  if (TakeValueListList(&reply.valueListList, valueListList) != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  if (numMatches != nullptr) *numMatches = reply.numMatches;
  ReleaseReply(xdr_QzGetListSQL12Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIExecuteProcess(QZIControlStruct *control, const char *command, int *returnStatus,
                                            char **returnString, QZStatusList *status) {
  Frame f(CallId::QZIExecuteProcess, status);
  if (!f.Open(true)) return f.Result();
  if (command == nullptr) return f.Error(QZ_MSG_EMPTY_TEXT, nullptr);
  QzExecuteProcess12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.command = const_cast<char *>(command);
  request.mask = (returnStatus != nullptr || returnString != nullptr) ? 1 : 0;
  QzExecuteProcess12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzExecuteProcess12Out)) return f.Result();
  if (returnStatus != nullptr) *returnStatus = reply.returnStatus;
  if (returnString != nullptr) {
    *returnString = reply.returnString_val;
    reply.returnString_val = nullptr;
    reply.returnString_len = 0;
  }
  ReleaseReply(xdr_QzExecuteProcess12Out, &reply);
  return f.Highest();
}
