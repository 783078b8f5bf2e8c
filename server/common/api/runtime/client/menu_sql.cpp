/*
 * SQL menus: the command sent to the server (with the user's password in
 * front of it in the form the connection's protocol version reads), and the
 * result rows turned into a menu tree whose levels come from label columns.
 */
#include <openssl/crypto.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_calls.h"
#include "runtime/client_services.h"
#include "runtime/conv.h"
#include "runtime/current_context.h"
#include "runtime/client/menu_date_text.h"
#include "runtime/client/menu_expand.h"
#include "runtime/client/menu_items.h"
#include "runtime/os_wrappers.h"
#include "runtime/status_list.h"
#include "session/session_records.h"
#include "base/qz_alloc.h"
#include "runtime/entry_guard.h"

using qz::runtime::FirstStatusType;

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;
using qz::crypto::GetScramblerSeedText;
using qz::runtime::AppendMenuItem;
using qz::runtime::DupMenuText;
using qz::runtime::MakeEmptyListMenu;
using qz::runtime::MenuDateText;
using qz::runtime::MenuDateTimeText;
using qz::runtime::MenuTimeOfDayText;
using qz::runtime::NewEmptyListMenu;
using qz::runtime::SetMenuLabel;

namespace {

// Differs from the step of the text reader, so a tree built from rows must not be extended through
// StringToListMenuEntry: AppendMenuItem infers the capacity from the step.
constexpr QZULong32 kRowItemGrowth = 10;
constexpr int kMaxLabelColumns = QZ_MAX_MENU_LABEL_FIELDS;
// Limit for date and time texts, without the terminator; the longer character types bypass it.
constexpr size_t kColumnTextMax = 255;

/* Protocol versions at which the password in front of an SQL command
 * changes form. */
constexpr QZULong32 kLastVersionWithoutPrefix = 7;
// Both sides of a comparison are tested against this: 11 means the short form, 12 the long one.
constexpr QZULong32 kFirstVersionWithLongForm = 12;
// These fixed lengths are what locate the command text: after the '+', it starts at offset 31
// behind the short form and at 121 behind the long one.
constexpr size_t kShortFormLength = kPasswordMax;  /* 30 */
constexpr size_t kLongFormLength = kProtectedMax;  /* 120 */

/* Text of one column of a row, by the value's data type. */
std::string ColumnText(const QZValueList &row, QZLong32 column) {
  // Columns count from 1, so column 3 reads valueList[2]. Zero, a negative number or a column past
  // the row's end gives an empty text rather than an error.
  if (column <= 0 || static_cast<QZULong32>(column) > row.numItems || row.valueList == nullptr) {
    return std::string();
  }
  const QZValueStruct &value = row.valueList[column - 1];
  char buffer[512];
  // Types without a case below, and a currency without a value struct, come out as empty text
  // because of this.
  buffer[0] = '\0';
  switch (value.dataType) {
    case QZ_DATA_TYPE_INTEGER:
      std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value.u.intVal));
      break;
    case QZ_DATA_TYPE_ENUM:
      std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value.u.enumVal));
      break;
    case QZ_DATA_TYPE_REAL:
      // %g drops trailing zeros, so 2.50 becomes 2.5.
      std::snprintf(buffer, sizeof buffer, "%g", value.u.realVal);
      break;
    case QZ_DATA_TYPE_CHAR:
      // Returned directly, so long texts aren't limited by `buffer`; cutting to the menu limits
      // happens later in AddRow.
      return value.u.charVal != nullptr ? std::string(value.u.charVal) : std::string();
    case QZ_DATA_TYPE_DIARY:
      return value.u.diaryVal != nullptr ? std::string(value.u.diaryVal) : std::string();
    case QZ_DATA_TYPE_DECIMAL:
      return value.u.decimalVal != nullptr ? std::string(value.u.decimalVal) : std::string();
    case QZ_DATA_TYPE_CURRENCY:
      if (value.u.currencyVal != nullptr) {
        // Amount and code are joined by a space, as in 12.50 USD.
        std::string text = value.u.currencyVal->value != nullptr ? value.u.currencyVal->value : "";
        text += ' ';
        text += value.u.currencyVal->currencyCode;
        return text;
      }
      break;
    case QZ_DATA_TYPE_TIME:
      MenuDateTimeText(value.u.timeVal, buffer, kColumnTextMax + 1);
      break;
    case QZ_DATA_TYPE_DATE:
      MenuDateText(value.u.dateVal, buffer, kColumnTextMax + 1);
      break;
    case QZ_DATA_TYPE_TIMEOFDAY:
      MenuTimeOfDayText(value.u.timeOfDayVal, buffer, kColumnTextMax + 1);
      break;
    default:
      break;
  }
  return std::string(buffer);
}

/* The item of `list` whose label and value equal the given ones, or null. */
bool HasValueItem(const QZCharMenuList &list, const char *label, const char *value) {
  // A linear, byte-exact search through one menu level. Sub-menu items don't count, even with the
  // same label.
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    const QZCharMenuItemStruct &item = list.charMenuList[i];
    if (item.menuType == QZ_MENU_TYPE_VALUE && std::strcmp(item.menuLabel, label) == 0 &&
        item.u.menuValue != nullptr && std::strcmp(item.u.menuValue, value) == 0) {
      return true;
    }
  }
  return false;
}

/* Adds one row to the tree; false when memory runs out. */
bool AddRow(QZCharMenuStruct *root, const std::string *labels, int levels, const std::string &value) {
  // All labels but the last select or create nested sub-menus, and the last one names the value
  // item: labels Europe and France with value FR give France=FR inside Europe.
  QZCharMenuStruct *open = root;
  for (int level = 0; level < levels - 1; ++level) {
    QZCharMenuList &list = open->u.menuList;
    QZCharMenuItemStruct label{};
    // The label is cut to its stored length before comparing, so an overlong label still matches
    // the sub-menu an earlier row created for it.
    SetMenuLabel(&label, labels[level].data(), labels[level].size());
    if (list.numItems > 0) {
      // Just the last item is considered for reuse, so rows have to arrive grouped by label:
      // Europe, Asia, Europe makes two Europe sub-menus.
      QZCharMenuItemStruct &last = list.charMenuList[list.numItems - 1];
      if (last.menuType == QZ_MENU_TYPE_MENU && last.u.childMenu != nullptr &&
          std::strcmp(last.menuLabel, label.menuLabel) == 0) {
        open = last.u.childMenu;
        continue;
      }
    }
    // Created before the item is appended, so the tree can't end up with a sub-menu item lacking
    // its child.
    QZCharMenuStruct *child = NewEmptyListMenu();
    if (child == nullptr) return false;
    QZCharMenuItemStruct *item = AppendMenuItem(&list, kRowItemGrowth);
    if (item == nullptr) {
      // The child is still empty, so freeing the struct alone is enough.
      std::free(child);
      return false;
    }
    std::memcpy(item->menuLabel, label.menuLabel, sizeof item->menuLabel);
    item->menuType = QZ_MENU_TYPE_MENU;
    item->u.childMenu = child;
    open = child;
  }
  QZCharMenuItemStruct label{};
  const std::string &last = labels[levels - 1];
  SetMenuLabel(&label, last.data(), last.size());
  char *valueText = DupMenuText(value.data(), value.size(), kMenuValueMax);
  if (valueText == nullptr) return false;
  // Compared after cutting, as stored. A repeated label and value pair is dropped and counts as
  // success; false is kept for memory failure.
  if (HasValueItem(open->u.menuList, label.menuLabel, valueText)) {
    std::free(valueText);
    return true;
  }
  QZCharMenuItemStruct *item = AppendMenuItem(&open->u.menuList, kRowItemGrowth);
  if (item == nullptr) {
    std::free(valueText);
    return false;
  }
  std::memcpy(item->menuLabel, label.menuLabel, sizeof item->menuLabel);
  item->menuType = QZ_MENU_TYPE_VALUE;
  item->u.menuValue = valueText;
  return true;
}

/* The connection of the call in progress (or any current one). */
const ConnectionStruct *CurrentConnection(const SessionControlBlock *session) {
  if (session == nullptr) return nullptr;
  // The range check comes first because the code is used directly as an array index.
  if (session->callServerCode < static_cast<QZULong32>(kQZServerCodeCount) &&
      session->currentConnections[session->callServerCode] != nullptr) {
    return session->currentConnections[session->callServerCode];
  }
  // Without a connection for the call's own code, the first open one in array order serves.
  for (const ConnectionStruct *c : session->currentConnections) {
    if (c != nullptr) return c;
  }
  return nullptr;
}

/* Copies the text `from` up to its end or `most` bytes, whichever comes
 * first, into `to`, which the caller has zero-filled over `most` + 1 bytes,
 * so the copy stays terminated. */
void CopyAtMost(char *to, const char *from, size_t most) {
  // No terminator is copied, so a target that wasn't zeroed would be left unterminated.
  std::memcpy(to, from, strnlen(from, most));
}

/* "+", the control record's password in the scrambled 30-character form
 * (30 blanks without a password), then the command: a new text, or null. */
char *CommandWithShortForm(const QZControlStruct *control, const char *command) {
  char form[kShortFormLength + 1];
  if (control->password[0] == '\0') {
    // Blanks hold the password's place, keeping the command at its fixed offset.
    std::memset(form, ' ', kShortFormLength);
    form[kShortFormLength] = '\0';
  } else {
    std::memset(form, 0, sizeof form);
    CopyAtMost(form, control->password, kShortFormLength);
    // Scrambles `form` in place, with a seed worked out from the command text, so the result
    // belongs to this particular command.
    EncryptPassword(AccumulateAsciiForStr(command), form);
  }
  // Without a password, a 40-byte command gives 1 + 30 + 40 = 71 characters, and 72 bytes are
  // allocated.
  size_t length = 1 + std::strlen(form) + std::strlen(command);
  char *out = static_cast<char *>(qz::Malloc(length + 1));
  if (out != nullptr) std::snprintf(out, length + 1, "+%s%s", form, command);
  // Wipes the stack copy whether or not the allocation succeeded.
  OPENSSL_cleanse(form, sizeof form);
  return out;
}

/* Rewrites the password in front of `command` ("+" and the old form) into
 * the other form, in a new text of its own: 0 with `*out` set (null when the
 * command is too short to hold a password, and is sent as it is), or a
 * message number. */
int ConvertCommandPassword(const char *command, bool toLongForm, char **out) {
  *out = nullptr;
  const size_t oldLength = toLongForm ? kShortFormLength : kLongFormLength;
  // Needs at least 31 characters coming from the short form, or 121 from the long one. The check
  // also keeps `rest` and the fixed-size copies below inside the command.
  if (std::strlen(command) < 1 + oldLength) return 0;
  const char *rest = command + 1 + oldLength;
  char seedText[kScramblerSeedTextSize + 1];
  GetScramblerSeedText(seedText);
  const int seed = GeneratePasswordSeed(seedText);
  QZBufStruct key = {0, nullptr};
  if (BuildCryptoKey(CryptoKeyId::kPasswordKey, &key) != 0) return kMsgMenuNoMemory;

  // Both buffers have the long size because either form may pass through them; zeroing keeps the
  // copied bytes terminated.
  char clear[kLongFormLength + 1];
  char form[kLongFormLength + 1];
  std::memset(clear, 0, sizeof clear);
  std::memset(form, 0, sizeof form);
  int rc = 0;
  // Short to long: the 30 bytes are unscrambled in place in `clear`, then encrypted with the key
  // into `form`.
  if (toLongForm) {
    std::memcpy(clear, command + 1, kShortFormLength);
    DecryptPassword(seed, clear);
    rc = EncryptCharPasswordEx(clear, &key, form);
  } else {
    // Long to short: `form` is decrypted in place, at most 30 bytes of the password are scrambled
    // in `clear`, and the result goes back into `form`.
    std::memcpy(form, command + 1, kLongFormLength);
    rc = DecryptCharPasswordEx(&key, form);
    if (rc == 0) {
      std::memset(clear, 0, sizeof clear);
      CopyAtMost(clear, form, kShortFormLength);
      if (clear[0] == '\0') {
        // An empty password becomes 30 blanks, the same convention as in CommandWithShortForm.
        std::memset(clear, ' ', kShortFormLength);
      } else {
        EncryptPassword(seed, clear);
      }
      // A decrypted password longer than 30 bytes would otherwise leave its tail behind the short
      // form, and the strlen below would count it.
      std::memset(form, 0, sizeof form);
      std::memcpy(form, clear, kShortFormLength);
    }
  }
  // Reached on success and failure alike, so the key and the clear password don't outlive a failed
  // conversion.
  FreeCryptoKey(&key);
  OPENSSL_cleanse(clear, sizeof clear);
  if (rc == 0) {
    size_t length = 1 + std::strlen(form) + std::strlen(rest);
    *out = static_cast<char *>(qz::Malloc(length + 1));
    if (*out == nullptr) {
      // Sets the result instead of returning, so that `form` is still wiped below.
      rc = kMsgMenuNoMemory;
    } else {
      std::snprintf(*out, length + 1, "+%s%s", form, rest);
    }
  }
  OPENSSL_cleanse(form, sizeof form);
  return rc;
}

}  // namespace

int ConvertValueListListToMenu(const QZValueListList *rows, const QZLong32 labelColumns[5],
                               QZLong32 valueColumn, QZCharMenuStruct *menu) {
  if (menu == nullptr) return kMsgMenuNoResult;
  MakeEmptyListMenu(menu);
  if (rows == nullptr || rows->numItems == 0 || rows->valueListList == nullptr) {
    // No rows means a menu of type none rather than an empty list, and it isn't an error.
    menu->menuType = QZ_CHAR_MENU_NONE;
    return 0;
  }
  // Counting stops at the first zero: columns 2, 1, 0, 4, 0 give two levels, and the 4 is ignored.
  int levels = 0;
  while (labelColumns != nullptr && levels < kMaxLabelColumns && labelColumns[levels] != 0) ++levels;
  const bool noLabelColumns = levels == 0;
  // Without label columns, every row becomes a root item with an empty label, so AddRow's
  // duplicate check then works on the value alone.
  if (noLabelColumns) levels = 1;

  std::string labels[kMaxLabelColumns];
  for (QZULong32 r = 0; r < rows->numItems; ++r) {
    const QZValueList &row = rows->valueListList[r];
    for (int level = 0; level < levels; ++level) {
      // For a row FR, France, Europe with label columns 3 and 2 and value column 1, the labels are
      // Europe and France and the value is FR.
      labels[level] = noLabelColumns ? std::string() : ColumnText(row, labelColumns[level]);
    }
    std::string value = ColumnText(row, valueColumn);
    if (!AddRow(menu, labels, levels, value)) {
      // A partly built tree isn't handed back.
      FreeQZCharMenuStruct(menu, 0);
      return kMsgMenuNoMemory;
    }
  }
  // Lifts values out of sub-menus created for an empty last label: Europe, an empty label and
  // value EU end up as Europe=EU, if that is the sub-menu's sole item.
  int rc = RemoveDeadMenuLevels(menu);
  if (rc != 0) FreeQZCharMenuStruct(menu, 0);
  return rc;
}

int ExpandQZCharMenuSQLStruct(QZControlStruct *control, QZCharMenuStruct *menu, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (menu == nullptr || menu->menuType != QZ_CHAR_MENU_SQL || control == nullptr) return 0;
    SessionControlBlock *session = GetSessionControlBlockPtr(nullptr, nullptr);
    // Points into the menu, so the menu's contents have to stay until the query has run.
    const char *command = menu->u.menuSQL.sqlCommand != nullptr ? menu->u.menuSQL.sqlCommand : "";
    /* A command of our own, when the password in front has to be added or
     * changed; the menu's own text is never rewritten. */
    char *built = nullptr;

    const ConnectionStruct *connection = CurrentConnection(session);
    // A leading '+' marks a command that already carries a password in one of the two forms. Any
    // other command gets one just for connections up to version 7, and is otherwise sent
    // unchanged.
    if (command[0] != '+') {
      if (connection != nullptr && connection->protocolVersion <= kLastVersionWithoutPrefix) {
        built = CommandWithShortForm(control, command);
        if (built == nullptr) {
          FreeQZCharMenuStruct(menu, 0);
          return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kMsgMenuNoMemory, nullptr);
        }
      }
    } else {
      // Noted before the server call below, which may leave a different connection current; the
      // two versions show whether the password's form still fits.
      const QZULong32 noted = connection != nullptr ? connection->protocolVersion : 0;
      QZULong32 item = QZ_SERVER_INFO_VERSION;
      QZServerInfoRequestList request = {1, &item};
      QZServerInfoList info = {0, nullptr};
      int rc = QZGetServerInfo(control, &request, &info, status);
      const bool empty = info.numItems == 0;
      // Whether an answer came is noted above, so the list can be released before any return.
      FreeQZServerInfoList(&info, 0);
      if (rc > QZ_RETURN_WARNING || empty) return rc;
      connection = CurrentConnection(session);
      // If no connection is found now, the earlier version stands in, and no conversion follows.
      const QZULong32 now = connection != nullptr ? connection->protocolVersion : noted;
      if (noted != 0) {
        const bool wasLong = noted >= kFirstVersionWithLongForm;
        const bool isLong = now >= kFirstVersionWithLongForm;
        // A version change matters when it crosses 12: going from 11 to 13 rewrites the password,
        // going from 12 to 14 doesn't.
        if (wasLong != isLong) {
          rc = ConvertCommandPassword(command, isLong, &built);
          if (rc != 0) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
        }
      }
    }

    QZValueListList rows = {0, nullptr};
    int rc = QZGetListSQL(control, built != nullptr ? built : command, 0, &rows, nullptr, status);
    if (built != nullptr) {
      // The built command contains the password form, so it is wiped before being freed, and
      // before the query's result is looked at.
      OPENSSL_cleanse(built, std::strlen(built));
      std::free(built);
    }
    if (rc > QZ_RETURN_WARNING) {
      FreeQZValueListList(&rows, 0);
      return rc;
    }
    QZLong32 labelColumns[kMaxLabelColumns];
    // The column numbers live inside the menu that is about to be emptied and reused for the
    // result, so they are copied out first.
    std::memcpy(labelColumns, menu->u.menuSQL.labelIndex, sizeof labelColumns);
    QZLong32 valueColumn = menu->u.menuSQL.valueIndex;
    // From here on `command` may point to freed memory and must not be used.
    FreeQZCharMenuStruct(menu, 0);
    int converted = ConvertValueListListToMenu(&rows, labelColumns, valueColumn, menu);
    FreeQZValueListList(&rows, 0);
    if (converted != 0) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, converted, nullptr);
    return FirstStatusType(status);
  });
}
