/*
 * Values of the qualification keywords that need the server: GROUPS (the
 * names of a user's groups), GROUPIDS (their ids), DATABASE (the database
 * type and version) and SERVERTIMESTAMP (the server's clock). Each asks the
 * server with the session's parse control record, the one the qualification
 * being parsed was given, and leaves its value empty when that fails.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/catalog_messages.h"
#include "qzapi_calls.h"
#include "runtime/client/client_calls.h"
#include "runtime/current_context.h"
#include "runtime/keyword_lookups.h"
#include "session/session_records.h"

using qz::runtime::CopyWholeCharacters;
using qz::runtime::SetKeywordServerLookups;

namespace {

constexpr size_t kKeywordTextMax = QZ_KEYWORD_BUFFER_SIZE - 1; /* 255 */

/* The group list of the user, or false (with an empty list) when it cannot
 * be had. */
bool GroupsOfUser(const char *user, const char *password, QZGroupInfoList *groups) {
  groups->numItems = 0;
  groups->groupInfoList = nullptr;
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  if (session == nullptr) return false;
  QZStatusList status = {0, nullptr};
  int rc = QZGetListGroup(&session->parseControl, user, password, groups, &status);
  FreeQZStatusList(&status, 0);
  if (rc > QZ_RETURN_WARNING) {
    FreeQZGroupInfoList(groups, 0);
    return false;
  }
  return true;
}

/* The listed server-information items, or false. */
bool AskServer(QZULong32 *items, QZULong32 count, QZServerInfoList *info) {
  info->numItems = 0;
  info->serverInfoList = nullptr;
  SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
  if (session == nullptr) return false;
  QZServerInfoRequestList request = {count, items};
  QZStatusList status = {0, nullptr};
  int rc = QZGetServerInfo(&session->parseControl, &request, info, &status);
  FreeQZStatusList(&status, 0);
  if (rc > QZ_RETURN_WARNING) {
    FreeQZServerInfoList(info, 0);
    return false;
  }
  return true;
}

/* Empties `buffer`, then, when the user's groups can be had, hands them to
 * `write` and releases them. */
template <class Write>
void WriteGroupsOfUser(const char *user, const char *password, char *buffer, Write write) {
  if (buffer == nullptr) return;
  buffer[0] = '\0';
  QZGroupInfoList groups;
  if (!GroupsOfUser(user, password, &groups)) return;
  write(groups);
  FreeQZGroupInfoList(&groups, 0);
}

}  // namespace

void QZGetGroupsForUser(const char *user, const char *password, char *buffer) {
  WriteGroupsOfUser(user, password, buffer, [buffer](const QZGroupInfoList &groups) {
    size_t length = 0;
    for (QZULong32 i = 0; i < groups.numItems; ++i) {
      const QZAccessNameList &names = groups.groupInfoList[i].groupName;
      if (names.numItems == 0 || names.accessNameList == nullptr || names.accessNameList[0][0] == '\0') {
        continue;
      }
      const char *name = names.accessNameList[0];
      size_t needed = std::strlen(name) + (length > 0 ? 1 : 0);
      if (length + needed > kKeywordTextMax) break;
      if (length > 0) buffer[length++] = ' ';
      std::memcpy(buffer + length, name, std::strlen(name) + 1);
      length += std::strlen(name);
    }
  });
}

void QZGetGroupIdsForUser(const char *user, const char *password, char *buffer) {
  WriteGroupsOfUser(user, password, buffer, [buffer](const QZGroupInfoList &groups) {
    size_t length = 0;
    for (QZULong32 i = 0; i < groups.numItems; ++i) {
      char piece[16];
      int pieceLength =
          std::snprintf(piece, sizeof piece, ";%u", static_cast<unsigned>(groups.groupInfoList[i].groupId));
      /* Room is kept for the closing ";". */
      if (length + static_cast<size_t>(pieceLength) + 1 > kKeywordTextMax) break;
      std::memcpy(buffer + length, piece, static_cast<size_t>(pieceLength) + 1);
      length += static_cast<size_t>(pieceLength);
    }
    if (length > 0) std::memcpy(buffer + length, ";", 2);
  });
}

void QZGetDatabaseInfo(char *buffer) {
  if (buffer == nullptr) return;
  buffer[0] = '\0';
  QZULong32 items[2] = {QZ_SERVER_INFO_DB_TYPE, QZ_SERVER_INFO_DB_VERSION};
  QZServerInfoList info;
  if (!AskServer(items, 2, &info)) return;
  size_t length = 0;
  for (QZULong32 i = 0; i < info.numItems; ++i) {
    const QZValueStruct &value = info.serverInfoList[i].value;
    if (value.dataType != QZ_DATA_TYPE_CHAR || value.u.charVal == nullptr) continue;
    length += CopyWholeCharacters(buffer + length, value.u.charVal, kKeywordTextMax - length);
    if (length <= kKeywordTextMax - 1) {
      buffer[length++] = ' ';
      buffer[length] = '\0';
    }
  }
  FreeQZServerInfoList(&info, 0);
}

void QZGetServerTimestamp(QZTimestamp *time) {
  if (time == nullptr) return;
  *time = 0;
  QZULong32 item = QZ_SERVER_INFO_SERVER_TIME;
  QZServerInfoList info;
  if (!AskServer(&item, 1, &info)) return;
  if (info.numItems > 0 && info.serverInfoList[0].value.dataType == QZ_DATA_TYPE_TIME) {
    *time = info.serverInfoList[0].value.u.timeVal;
  }
  FreeQZServerInfoList(&info, 0);
}

namespace {

/* The keyword conversion of the parser sits below this library; it reaches
 * these lookups through the record installed here when this file is part of
 * the program. */
const KeywordServerLookups kKeywordLookups = {QZGetGroupsForUser, QZGetGroupIdsForUser,
                                              QZGetDatabaseInfo, QZGetServerTimestamp};

struct InstallKeywordLookups {
  InstallKeywordLookups() { SetKeywordServerLookups(&kKeywordLookups); }
};
const InstallKeywordLookups gInstallKeywordLookups;

}  // namespace
