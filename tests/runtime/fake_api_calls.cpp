/*
 * Canned-data fake of the API calls made by the client-side services and
 * the menu expansion (see fake_api_calls.h). Every call records its name,
 * the control record's server and cache id, and answers with the configured
 * result; results above 1 come with an ERROR 91 in the status list.
 */
#include "fake_api_calls.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/client/menu_expand.h"
#include "runtime/status_list.h"

namespace qztest {

FakeApi &Fake() {
  static FakeApi fake;
  return fake;
}

void ResetFake() { Fake() = FakeApi(); }

}  // namespace qztest

namespace {

using qztest::Fake;

/* Records the call and gives its answer; an answer above 1 adds an error. */
int Enter(const char *name, const QZControlStruct *control, QZStatusList *status) {
  auto &fake = Fake();
  fake.calls.push_back(name);
  fake.servers.push_back(control != nullptr ? control->server : "");
  fake.cacheIds.push_back(control != nullptr ? control->cacheId : -1);
  auto it = fake.results.find(name);
  int rc = it != fake.results.end() ? it->second : fake.result;
  if (rc > 1) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 91, name);
  if (rc == 1) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, 54, name);
  return rc;
}

char *Dup(const std::string &text) {
  char *out = static_cast<char *>(std::malloc(text.size() + 1));
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

}  // namespace

extern "C" {

int QZGetListGroup(QZControlStruct *control, const char *userName, const char *password,
                   QZGroupInfoList *groupList, QZStatusList *status) {
  groupList->numItems = 0;
  groupList->groupInfoList = nullptr;
  auto &fake = Fake();
  fake.lastUser = userName != nullptr ? userName : "";
  fake.lastPassword = password != nullptr ? password : "";
  int rc = Enter("QZGetListGroup", control, status);
  if (rc > 1 || fake.groups.empty()) return rc;
  groupList->numItems = static_cast<QZULong32>(fake.groups.size());
  groupList->groupInfoList =
      static_cast<QZGroupInfoStruct *>(std::calloc(fake.groups.size(), sizeof(QZGroupInfoStruct)));
  for (size_t i = 0; i < fake.groups.size(); ++i) {
    QZGroupInfoStruct &g = groupList->groupInfoList[i];
    g.groupId = fake.groups[i].first;
    if (!fake.groups[i].second.empty()) {
      g.groupName.numItems = 1;
      g.groupName.accessNameList = static_cast<QZAccessNameType *>(std::calloc(1, sizeof(QZAccessNameType)));
      std::snprintf(g.groupName.accessNameList[0], sizeof(QZAccessNameType), "%s", fake.groups[i].second.c_str());
    }
  }
  return rc;
}

int QZGetServerInfo(QZControlStruct *control, const QZServerInfoRequestList *requestList,
                    QZServerInfoList *serverInfo, QZStatusList *status) {
  serverInfo->numItems = 0;
  serverInfo->serverInfoList = nullptr;
  auto &fake = Fake();
  fake.lastInfoItems.assign(requestList->serverInfoRequestList,
                            requestList->serverInfoRequestList + requestList->numItems);
  if (fake.onServerInfo) fake.onServerInfo();
  int rc = Enter("QZGetServerInfo", control, status);
  if (rc > 1) return rc;
  std::vector<QZServerInfoStruct> answered;
  for (QZULong32 item : fake.lastInfoItems) {
    auto it = fake.serverInfo.find(item);
    if (it == fake.serverInfo.end()) continue;
    QZServerInfoStruct one{};
    one.operation = item;
    CopyQZValueStruct(&one.value, &it->second);
    answered.push_back(one);
  }
  if (answered.empty()) return rc;
  serverInfo->numItems = static_cast<QZULong32>(answered.size());
  serverInfo->serverInfoList =
      static_cast<QZServerInfoStruct *>(std::malloc(answered.size() * sizeof(QZServerInfoStruct)));
  std::memcpy(serverInfo->serverInfoList, answered.data(), answered.size() * sizeof(QZServerInfoStruct));
  return rc;
}

int QZGetListSQL(QZControlStruct *control, const char *sqlCommand, QZULong32 maxRetrieve,
                 QZValueListList *valueListList, QZULong32 *numMatches, QZStatusList *status) {
  (void)maxRetrieve;
  (void)numMatches;
  valueListList->numItems = 0;
  valueListList->valueListList = nullptr;
  auto &fake = Fake();
  fake.lastSql = sqlCommand != nullptr ? sqlCommand : "";
  int rc = Enter("QZGetListSQL", control, status);
  if (rc > 1 || fake.sqlRows.empty()) return rc;
  valueListList->numItems = static_cast<QZULong32>(fake.sqlRows.size());
  valueListList->valueListList = static_cast<QZValueList *>(std::calloc(fake.sqlRows.size(), sizeof(QZValueList)));
  for (size_t r = 0; r < fake.sqlRows.size(); ++r) {
    QZValueList row = {static_cast<QZULong32>(fake.sqlRows[r].size()), fake.sqlRows[r].data()};
    CopyQZValueList(&valueListList->valueListList[r], &row);
  }
  return rc;
}

int QZGetListEntry(QZControlStruct *control, const char *schema, const QZQualifierStruct *qualifier,
                   const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                   QZULong32 firstRetrieve, QZULong32 maxRetrieve, QZBoolean useLocale,
                   QZEntryListList *entryList, QZULong32 *numMatches, QZStatusList *status) {
  (void)schema;
  (void)qualifier;
  (void)getListFields;
  (void)firstRetrieve;
  (void)maxRetrieve;
  (void)useLocale;
  (void)numMatches;
  entryList->numItems = 0;
  entryList->entryListList = nullptr;
  auto &fake = Fake();
  fake.lastSortGiven = sortList != nullptr && sortList->numItems > 0;
  if (fake.lastSortGiven) fake.lastSort = sortList->sortList[0];
  int rc = Enter("QZGetListEntry", control, status);
  if (rc > 1 || fake.entries.empty()) return rc;
  entryList->numItems = static_cast<QZULong32>(fake.entries.size());
  entryList->entryListList =
      static_cast<QZEntryListStruct *>(std::calloc(fake.entries.size(), sizeof(QZEntryListStruct)));
  for (size_t i = 0; i < fake.entries.size(); ++i) {
    QZEntryListStruct &e = entryList->entryListList[i];
    e.entryId.numItems = 1;
    e.entryId.entryIdList = static_cast<QZEntryIdType *>(std::calloc(1, sizeof(QZEntryIdType)));
    std::snprintf(e.entryId.entryIdList[0], sizeof(QZEntryIdType), "%s", fake.entries[i].id.c_str());
    e.shortDesc = Dup("entry " + fake.entries[i].id);
  }
  return rc;
}

int QZGetEntry(QZControlStruct *control, const char *schema, const QZEntryIdList *entryId,
               const QZInternalIdList *idList, QZFieldValueList *fieldList, QZStatusList *status) {
  (void)schema;
  if (fieldList != nullptr) {
    fieldList->numItems = 0;
    fieldList->fieldValueList = nullptr;
  }
  auto &fake = Fake();
  int rc = Enter("QZGetEntry", control, status);
  if (rc > 1 || fieldList == nullptr || entryId == nullptr || entryId->numItems == 0) return rc;
  for (const qztest::FakeEntry &entry : fake.entries) {
    if (entry.id != entryId->entryIdList[0]) continue;
    std::vector<QZFieldValueStruct> values;
    for (QZULong32 i = 0; idList != nullptr && i < idList->numItems; ++i) {
      auto it = entry.values.find(idList->internalIdList[i]);
      if (it == entry.values.end()) continue;
      bool seen = false;
      for (auto &v : values) seen = seen || v.fieldId == it->first;
      if (seen) continue;
      QZFieldValueStruct one{};
      one.fieldId = it->first;
      CopyQZValueStruct(&one.value, &it->second);
      values.push_back(one);
    }
    if (values.empty()) break;
    fieldList->numItems = static_cast<QZULong32>(values.size());
    fieldList->fieldValueList =
        static_cast<QZFieldValueStruct *>(std::malloc(values.size() * sizeof(QZFieldValueStruct)));
    std::memcpy(fieldList->fieldValueList, values.data(), values.size() * sizeof(QZFieldValueStruct));
    break;
  }
  return rc;
}

int XQZExportFile(QZControlStruct *control, const char *fileName, char **buffer, QZStatusList *status) {
  *buffer = nullptr;
  auto &fake = Fake();
  fake.exportNames.push_back(fileName);
  auto it = fake.serverFiles.find(fileName);
  if (it == fake.serverFiles.end()) {
    fake.calls.push_back("XQZExportFile");
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 316, fileName);
  }
  int rc = Enter("XQZExportFile", control, status);
  if (rc <= 1 && !it->second.empty()) *buffer = Dup(it->second);
  return rc;
}

int XQZExpandQueryMenu(QZControlStruct *control, const QZCharMenuQueryStruct *queryMenu,
                       QZCharMenuList *menuItems, QZStatusList *status) {
  (void)queryMenu;
  menuItems->numItems = 0;
  menuItems->charMenuList = nullptr;
  auto &fake = Fake();
  int rc = Enter("XQZExpandQueryMenu", control, status);
  if (rc > 1 || fake.queryItems.empty()) return rc;
  menuItems->numItems = static_cast<QZULong32>(fake.queryItems.size());
  menuItems->charMenuList =
      static_cast<QZCharMenuItemStruct *>(std::calloc(fake.queryItems.size(), sizeof(QZCharMenuItemStruct)));
  for (size_t i = 0; i < fake.queryItems.size(); ++i) {
    QZCharMenuItemStruct &item = menuItems->charMenuList[i];
    std::snprintf(item.menuLabel, sizeof item.menuLabel, "%s", fake.queryItems[i].first.c_str());
    item.menuType = QZ_MENU_TYPE_VALUE;
    item.u.menuValue = Dup(fake.queryItems[i].second);
  }
  return rc;
}

static int ServerMenu(const char *name, QZControlStruct *control, QZCharMenuStruct *menu, QZStatusList *status) {
  std::memset(menu, 0, sizeof *menu);
  auto &fake = Fake();
  int rc = Enter(name, control, status);
  if (rc > 1) return rc;
  if (!fake.clientFileMenu.empty()) {
    menu->menuType = QZ_CHAR_MENU_FILE;
    menu->u.menuFile.fileLocation = QZ_MENU_FILE_CLIENT;
    menu->u.menuFile.filename = Dup(fake.clientFileMenu);
    return rc;
  }
  if (!fake.sqlMenuCommand.empty()) {
    menu->menuType = QZ_CHAR_MENU_SQL;
    std::snprintf(menu->u.menuSQL.server, sizeof menu->u.menuSQL.server, "%s", fake.sqlMenuServer.c_str());
    menu->u.menuSQL.sqlCommand = Dup(fake.sqlMenuCommand);
    menu->u.menuSQL.labelIndex[0] = 1;
    menu->u.menuSQL.valueIndex = 2;
    return rc;
  }
  ConvertBufferToListMenu(fake.serverMenuText.c_str(), menu);
  return rc;
}

int QZExpandSSMenu(QZControlStruct *control, const QZCharMenuSSStruct *ssMenu, QZCharMenuStruct *menu,
                   QZStatusList *status) {
  (void)ssMenu;
  return ServerMenu("QZExpandSSMenu", control, menu, status);
}

int QZExpandDDMenu(QZControlStruct *control, const QZCharMenuStruct *ddMenu, QZCharMenuStruct *menu,
                   QZStatusList *status) {
  (void)ddMenu;
  return ServerMenu("QZExpandDDMenu", control, menu, status);
}

int QZSetSupportFile(QZControlStruct *control, QZULong32 fileType, const char *name, QZInternalId id2,
                     QZInternalId fileId, FILE *file, QZStatusList *status) {
  qztest::SupportFileCall call{"set", fileType, name != nullptr ? name : "", id2, fileId, ""};
  if (file != nullptr) {
    std::rewind(file);
    char chunk[256];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) call.bytes.append(chunk, n);
  }
  Fake().supportCalls.push_back(call);
  return Enter("QZSetSupportFile", control, status);
}

int QZDeleteSupportFile(QZControlStruct *control, QZULong32 fileType, const char *name, QZInternalId id2,
                        QZInternalId fileId, QZStatusList *status) {
  Fake().supportCalls.push_back({"delete", fileType, name != nullptr ? name : "", id2, fileId, ""});
  return Enter("QZDeleteSupportFile", control, status);
}

}  // extern "C"
