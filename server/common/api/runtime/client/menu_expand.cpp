/*
 * Expansion of a character menu into a list menu on the client: by menu
 * type, through the server's query, server-side and data-dictionary menu
 * calls, menu files on the server or the client (localized names first on a
 * localized server), SQL menus, and query menus expanded with entry calls.
 */
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "calls/actlink_calls.h"
#include "runtime/catalog_messages.h"
#include "qzapi_calls.h"
#include "runtime/current_context.h"
#include "runtime/client/menu_expand.h"
#include "runtime/client/menu_items.h"
#include "runtime/status_list.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "base/qz_alloc.h"
#include "runtime/entry_guard.h"
#include "runtime/regular_file.h"

using qz::runtime::CopyWholeCharacters;
using qz::runtime::ReadMenuFileStream;

namespace {

bool NamesCallersServer(const QZControlStruct *control, const char *server) {
  return server == nullptr || server[0] == '\0' || std::strcmp(server, "@") == 0 ||
         strcasecmp(server, control->server) == 0;
}

/* Menu definitions come from servers, and the calls that expand a menu
 * carry the caller's user and password: they go only to the control
 * record's server or one the caller allowed (QZREDIRECTSERVERS), as the
 * commands that active links send on. False, with 9101 added, otherwise. */
bool MayReceiveCredentials(const QZControlStruct *control, const char *server, QZStatusList *status) {
  if (NamesCallersServer(control, server)) return true;
  SessionControlBlock *session = GetSessionControlBlockPtr(control, nullptr);
  if (session != nullptr &&
      qz::calls::RedirectAllowed(control->server, session->redirectServers, server)) {
    return true;
  }
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REDIRECT_NOT_ALLOWED, server);
  return false;
}

/* The control record the calls of a menu use: a copy naming the menu's
 * server (cache id 0) when that server is another one and not "@", else the
 * caller's record; null (with the reason in the status list) when the
 * menu's server may not receive the caller's credentials. */
QZControlStruct *ControlForServer(QZControlStruct *control, const char *server, QZControlStruct *copy,
                                  QZStatusList *status) {
  if (NamesCallersServer(control, server)) return control;
  if (!MayReceiveCredentials(control, server, status)) return nullptr;
  *copy = *control;
  copy->cacheId = 0;
  std::snprintf(copy->server, sizeof copy->server, "%s", server);
  return copy;
}

/* Clears the server that a query or SQL menu names, so that it is read
 * from the server of the control record it is expanded with. */
void ForgetServer(QZCharMenuStruct *menu) {
  if (menu->menuType == QZ_CHAR_MENU_QUERY) menu->u.menuQuery.server[0] = '\0';
  if (menu->menuType == QZ_CHAR_MENU_SQL) menu->u.menuSQL.server[0] = '\0';
}

int AddNoMemory(QZStatusList *status) {
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kMsgMenuNoMemory, nullptr);
}

/* Server-side and data-dictionary menus: the menu is copied and released,
 * and the server fills it from the copy's definition. */
int ExpandThroughServer(QZControlStruct *control, QZCharMenuStruct *menu, QZStatusList *status) {
  const bool serverSide = menu->menuType == QZ_CHAR_MENU_SERVER_SIDE;
  QZControlStruct serverCopy;
  QZControlStruct *ctl =
      ControlForServer(control, serverSide ? menu->u.menuSS.server : menu->u.menuDD.server,
                       &serverCopy, status);
  if (ctl == nullptr) return QZ_RETURN_ERROR;
  QZCharMenuStruct copy;
  std::memset(&copy, 0, sizeof copy);
  if (CopyQZCharMenuStruct(&copy, menu) != 0) {
    FreeQZCharMenuStruct(&copy, 0);
    return AddNoMemory(status);
  }
  FreeQZCharMenuStruct(menu, 0);
  int rc;
  if (serverSide) {
    rc = QZExpandSSMenu(ctl, &copy.u.menuSS, menu, status);
  } else {
    rc = QZExpandDDMenu(ctl, &copy, menu, status);
  }
  FreeQZCharMenuStruct(&copy, 0);
  if (serverSide && (menu->menuType == QZ_CHAR_MENU_QUERY || menu->menuType == QZ_CHAR_MENU_SQL)) {
    /* The answer is read further through the caller's own control record:
     * only the caller's definition chooses servers, so a server the answer
     * names is not followed (the caller's credentials never go where an
     * answer points). Other kinds are handed back as they came; a file the
     * answer names is never opened. */
    ForgetServer(menu);
    int expanded = ExpandQZCharMenuStruct(control, menu, status);
    if (expanded > QZ_RETURN_WARNING) return expanded;
  }
  return rc > QZ_RETURN_WARNING ? rc : 0;
}

/* Text of an entry's field value for a query menu item. */
std::string QueryValueText(const QZValueStruct *value, size_t maxBytes) {
  if (value == nullptr) return std::string();
  char buffer[64];
  buffer[0] = '\0';
  const char *text = nullptr;
  switch (value->dataType) {
    case QZ_DATA_TYPE_INTEGER:
      std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value->u.intVal));
      break;
    case QZ_DATA_TYPE_DATE:
      std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value->u.dateVal));
      break;
    case QZ_DATA_TYPE_REAL:
      std::snprintf(buffer, sizeof buffer, "%g", value->u.realVal);
      break;
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY:
      text = value->u.charVal;
      break;
    case QZ_DATA_TYPE_DIARY:
      text = value->u.diaryVal;
      break;
    case QZ_DATA_TYPE_ENUM:
      std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(value->u.enumVal));
      break;
    case QZ_DATA_TYPE_TIME:
      std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(value->u.timeVal));
      break;
    case QZ_DATA_TYPE_BITMASK:
      std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(value->u.maskVal));
      break;
    case QZ_DATA_TYPE_TIMEOFDAY:
      std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(value->u.timeOfDayVal));
      break;
    default:
      break;
  }
  if (text == nullptr) return std::string(buffer);
  std::string whole(std::strlen(text) + 1, '\0');
  size_t used = CopyWholeCharacters(&whole[0], text, maxBytes);
  whole.resize(used);
  return whole;
}

const QZValueStruct *FindFieldValue(const QZFieldValueList &list, QZInternalId fieldId) {
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    if (list.fieldValueList[i].fieldId == fieldId) return &list.fieldValueList[i].value;
  }
  return nullptr;
}

/* Opens the first of `names` that a client file opens as. */
FILE *OpenFirstClientFile(const std::vector<std::string> &names) {
  for (const std::string &name : names) {
    FILE *file = qz::FopenRegularFileToRead(name.c_str());
    if (file != nullptr) return file;
  }
  return nullptr;
}

}  // namespace

int ExpandQZCharMenuStruct(QZControlStruct *control, QZCharMenuStruct *menu, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (menu == nullptr || control == nullptr) return 0;
    QZControlStruct serverCopy;
    switch (menu->menuType) {
      case QZ_CHAR_MENU_NONE:
        return 0;
      case QZ_CHAR_MENU_LIST: {
        QZCharMenuList &list = menu->u.menuList;
        for (QZULong32 i = 0; i < list.numItems; ++i) {
          QZCharMenuItemStruct &item = list.charMenuList[i];
          if (item.menuType != QZ_MENU_TYPE_MENU || item.u.childMenu == nullptr) continue;
          int rc = ExpandQZCharMenuStruct(control, item.u.childMenu, status);
          if (rc != 0) return rc;
        }
        return 0;
      }
      case QZ_CHAR_MENU_QUERY: {
        QZControlStruct *ctl = ControlForServer(control, menu->u.menuQuery.server, &serverCopy, status);
        if (ctl == nullptr) return QZ_RETURN_ERROR;
        QZCharMenuList items = {0, nullptr};
        int rc = XQZExpandQueryMenu(ctl, &menu->u.menuQuery, &items, status);
        if (rc > QZ_RETURN_WARNING) {
          FreeQZCharMenuList(&items, 0);
          return rc;
        }
        FreeQZCharMenuStruct(menu, 0);
        menu->menuType = QZ_CHAR_MENU_LIST;
        menu->u.menuList = items;
        return 0;
      }
      case QZ_CHAR_MENU_FILE: {
        int rc = ExpandQZCharMenuFileStruct(control, menu, status);
        return rc > QZ_RETURN_WARNING ? rc : 0;
      }
      case QZ_CHAR_MENU_SQL: {
        QZControlStruct *ctl = ControlForServer(control, menu->u.menuSQL.server, &serverCopy, status);
        if (ctl == nullptr) return QZ_RETURN_ERROR;
        int rc = ExpandQZCharMenuSQLStruct(ctl, menu, status);
        return rc > QZ_RETURN_WARNING ? rc : 0;
      }
      case QZ_CHAR_MENU_SERVER_SIDE:
      case QZ_CHAR_MENU_DATA_DICTIONARY:
        return ExpandThroughServer(control, menu, status);
      default:
        menu->menuType = QZ_CHAR_MENU_NONE;
        return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kMsgMenuBadType, nullptr);
    }
  });
}

namespace {

/* Whether the control record's server serves localized texts: its server
 * record read under the session's call lock, as the other calls read the
 * session's records. */
bool ServesLocalized(SessionControlBlock *session, const QZControlStruct *control) {
  SessionCallGuard guard(session);
  const ServerIdStruct *id = GetServerIdStruct(session, control->server);
  return id != nullptr && id->localized == 1;
}

}  // namespace

int ExpandQZCharMenuFileStruct(QZControlStruct *control, QZCharMenuStruct *menu, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (control == nullptr || control->sessionId == nullptr) return QZ_RETURN_FATAL;
    SessionControlBlock *session = GetSessionControlBlockPtr(control, nullptr);
    if (session == nullptr) return QZ_RETURN_FATAL;
    if (menu == nullptr || menu->menuType != QZ_CHAR_MENU_FILE) return 0;
    const std::string fileName = menu->u.menuFile.filename != nullptr ? menu->u.menuFile.filename : "";

    /* Candidate names: localized ones first on a localized server. */
    std::vector<std::string> names;
    LocaleParts parts;
    if (ServesLocalized(session, control) && ParseLocale(control->localeInfo.locale, &parts) == 0) {
      if (parts.language != nullptr && parts.country != nullptr) {
        names.push_back(fileName + "." + parts.language + "_" + parts.country);
      }
      if (parts.language != nullptr) names.push_back(fileName + "." + parts.language);
    }
    names.push_back(fileName);

    FILE *file = nullptr;
    if (menu->u.menuFile.fileLocation == QZ_MENU_FILE_SERVER) {
      char *text = nullptr;
      for (size_t i = 0; i < names.size(); ++i) {
        const bool plain = i + 1 == names.size();
        if (plain) {
          int rc = XQZExportFile(control, names[i].c_str(), &text, status);
          if (rc > QZ_RETURN_WARNING) {
            std::free(text);
            FreeQZCharMenuStruct(menu, 0);
            return rc;
          }
          break;
        }
        QZStatusList own = {0, nullptr};
        int rc = XQZExportFile(control, names[i].c_str(), &text, &own);
        if (rc > QZ_RETURN_WARNING) {
          std::free(text);
          text = nullptr;
          FreeQZStatusList(&own, 0);
          continue;
        }
        MergeQZStatusLists(&own, status, status);
        break;
      }
      /* The text goes through a temporary file so that it is read exactly as
       * a client menu file is. */
      file = std::tmpfile();
      bool written = file != nullptr;
      if (written && text != nullptr) {
        written = std::fputs(text, file) >= 0 && std::fflush(file) == 0;
      }
      if (written) written = std::fseek(file, 0L, SEEK_SET) == 0;
      std::free(text);
      if (!written) {
        int rc = QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kMsgMenuTempFile,
                                   QZGetFileSystemErrorMessage(fileName.c_str()));
        if (file != nullptr) std::fclose(file);
        FreeQZCharMenuStruct(menu, 0);
        return rc;
      }
    } else {
      file = OpenFirstClientFile(names);
      if (file == nullptr) {
        int rc = QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kMsgMenuCannotOpenFile,
                                   QZGetFileSystemErrorMessage(fileName.c_str()));
        FreeQZCharMenuStruct(menu, 0);
        return rc;
      }
    }

    int refused = ReadMenuFileStream(file, menu);
    std::fclose(file);
    if (refused == 0) return 0;
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, refused,
                             refused == kMsgMenuBadNesting ? fileName.c_str() : "");
  });
}

int ExpandQZCharMenuQueryStruct(QZControlStruct *control, QZCharMenuStruct *menu, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (control == nullptr || menu == nullptr || menu->menuType != QZ_CHAR_MENU_QUERY) return 0;
    const QZCharMenuQueryStruct &query = menu->u.menuQuery;
    if (!MayReceiveCredentials(control, query.server, status)) return QZ_RETURN_ERROR;
    QZControlStruct ctl = *control;
    ctl.cacheId = 0;
    ctl.sessionId = qz::session::SessionHandleOf(GetSessionControlBlockPtr(nullptr, nullptr));
    std::snprintf(ctl.server, sizeof ctl.server, "%s", query.server);

    QZSortStruct sortByLabel = {query.labelField[0], QZ_SORT_ASCENDING};
    QZSortList sortList = {1, &sortByLabel};
    QZEntryListList entries = {0, nullptr};
    int result = QZGetListEntry(&ctl, query.schema, &query.qualifier, nullptr,
                                query.sortOnLabel ? &sortList : nullptr, 0, 0, 0, &entries, nullptr, status);
    if (result > QZ_RETURN_WARNING) {
      FreeQZEntryListList(&entries, 0);
      return result;
    }
    if (entries.numItems == 0) {
      FreeQZEntryListList(&entries, 0);
      FreeQZCharMenuStruct(menu, 0);
      return 0;
    }

    QZCharMenuList items = {0, nullptr};
    items.charMenuList =
        static_cast<QZCharMenuItemStruct *>(qz::Calloc(entries.numItems, sizeof(QZCharMenuItemStruct)));
    int failure = 0;
    if (items.charMenuList == nullptr) failure = AddNoMemory(status);
    QZInternalId wanted[2] = {query.labelField[0], query.valueField};
    QZInternalIdList idList = {2, wanted};
    for (QZULong32 i = 0; failure == 0 && i < entries.numItems; ++i) {
      QZFieldValueList values = {0, nullptr};
      int rc = QZGetEntry(&ctl, query.schema, &entries.entryListList[i].entryId, &idList, &values, status);
      if (rc > QZ_RETURN_WARNING) {
        FreeQZFieldValueList(&values, 0);
        failure = rc;
        break;
      }
      if (rc > result) result = rc;
      std::string label = QueryValueText(FindFieldValue(values, wanted[0]), kMenuLabelMax);
      std::string value = QueryValueText(FindFieldValue(values, wanted[1]), kMenuValueMax);
      FreeQZFieldValueList(&values, 0);
      bool repeated = false;
      for (QZULong32 k = 0; k < items.numItems && !repeated; ++k) {
        repeated = label == items.charMenuList[k].menuLabel && value == items.charMenuList[k].u.menuValue;
      }
      if (repeated) continue;
      char *valueText = qz::Strdup(value.c_str());
      if (valueText == nullptr) {
        failure = AddNoMemory(status);
        break;
      }
      QZCharMenuItemStruct &item = items.charMenuList[items.numItems++];
      std::snprintf(item.menuLabel, sizeof item.menuLabel, "%s", label.c_str());
      item.menuType = QZ_MENU_TYPE_VALUE;
      item.u.menuValue = valueText;
    }
    FreeQZEntryListList(&entries, 0);
    FreeQZCharMenuStruct(menu, 0);
    if (failure != 0) {
      FreeQZCharMenuList(&items, 0);
      return failure;
    }
    menu->menuType = QZ_CHAR_MENU_LIST;
    menu->u.menuList = items;
    return result;
  });
}
