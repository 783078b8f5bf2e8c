/*
 * List menus from text: the line reader of the list-menu format, menu files
 * and menu texts, the pruning of sub-menus that carry only a value, locale
 * names, and the check of localized-value requests.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/catalog_messages.h"
#include "runtime/client/menu_expand.h"
#include "runtime/client/menu_items.h"
#include "base/qz_alloc.h"
#include "runtime/entry_guard.h"
#include "runtime/regular_file.h"

using qz::runtime::AppendMenuItem;
using qz::runtime::DupMenuText;
using qz::runtime::MakeEmptyListMenu;
using qz::runtime::NewEmptyListMenu;
using qz::runtime::SetMenuLabel;

namespace {

// The file and text readers both append through StringToListMenuEntry, so a menu they build grows
// by this one step throughout.
constexpr QZULong32 kLineItemGrowth = 5;

/* A line without its trailing carriage returns and newlines. */
size_t TrimmedLength(const char *line) {
  size_t length = std::strlen(line);
  while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) --length;
  return length;
}

/* Out of memory while reading: the whole menu goes, as the format's reader
 * promises its callers. */
int ReleaseRootForNoMemory(QZCharMenuStruct *root) {
  // The 0 keeps the root struct itself, which belongs to the caller. The level table still points
  // into the released tree, so reading has to stop here.
  FreeQZCharMenuStruct(root, 0);
  return kMsgMenuNoMemory;
}

}  // namespace

/* ---- item helpers ---- */

namespace qz::runtime {

void MakeEmptyListMenu(QZCharMenuStruct *menu) {
  // Contents go first, because the memset wipes the pointers needed to release them. `menu` must
  // therefore hold a valid menu on entry, not uninitialized memory.
  FreeQZCharMenuStruct(menu, 0);
  std::memset(menu, 0, sizeof *menu);
  menu->menuType = QZ_CHAR_MENU_LIST;
}

QZCharMenuStruct *NewEmptyListMenu() {
  auto *menu = static_cast<QZCharMenuStruct *>(qz::Calloc(1, sizeof(QZCharMenuStruct)));
  if (menu != nullptr) menu->menuType = QZ_CHAR_MENU_LIST;
  return menu;
}

// Capacity isn't stored but inferred from the count: with a growth of 5, the array is enlarged at
// 0, 5 and 10 items. Each list therefore needs the same non-zero growth for its whole life. A list
// of 5 items built with growth 5 and then extended with growth 10 would be written past its end.
QZCharMenuItemStruct *AppendMenuItem(QZCharMenuList *list, QZULong32 growth) {
  if (list->numItems % growth == 0) {
    size_t capacity = static_cast<size_t>(list->numItems) + growth;
    void *grown = qz::Realloc(list->charMenuList, capacity * sizeof(QZCharMenuItemStruct));
    // A failed realloc leaves the old block valid, and the list still owns it.
    if (grown == nullptr) return nullptr;
    list->charMenuList = static_cast<QZCharMenuItemStruct *>(grown);
  }
  // The pointer returned holds just until the next append, which may move the array. Child menus
  // are separate allocations, so pointers to them survive such a move.
  QZCharMenuItemStruct *item = &list->charMenuList[list->numItems++];
  std::memset(item, 0, sizeof *item);
  return item;
}

void SetMenuLabel(QZCharMenuItemStruct *item, const char *text, size_t length) {
  // `text` may be a slice of a longer line with no terminator at `length`, hence the terminated
  // copy.
  std::string piece(text, length);
  CopyWholeCharacters(item->menuLabel, piece.c_str(), kMenuLabelMax);
}

char *DupMenuText(const char *text, size_t length, size_t maxBytes) {
  std::string piece(text, length);
  // The buffer covers the shorter of text and limit plus a terminator: a 300-byte value with a
  // limit of 255 gets 256 bytes. The caller owns the result.
  char *out = static_cast<char *>(qz::Malloc(std::min(length, maxBytes) + 1));
  if (out != nullptr) CopyWholeCharacters(out, piece.c_str(), maxBytes);
  return out;
}

}  // namespace qz::runtime

/* ---- one line of the list-menu format ---- */

int StringToListMenuEntry(const char *line, int *level, QZCharMenuStruct **levelMenus,
                          QZCharMenuStruct *menu) {
  if (line == nullptr || level == nullptr || levelMenus == nullptr || menu == nullptr) {
    return kMsgMenuNullArgument;
  }
  size_t length = TrimmedLength(line);
  // The '#' test looks at the first column, before tabs are skipped, so a '#' after a tab is
  // ordinary label text.
  if (length == 0 || line[0] == '#') return 0;
  int depth = 0;
  while (static_cast<size_t>(depth) < length && line[depth] == '\t') ++depth;
  if (depth >= kMenuLevels) return kMsgMenuTooDeep;
  // Entry 0 has to be set by the caller before the first line; deeper entries are filled in below
  // as sub-menus open.
  if (*level < 0 || *level >= kMenuLevels || levelMenus[*level] == nullptr) return kMsgMenuNullArgument;

  QZCharMenuStruct *target;
  // A jump of several levels still opens a single one: at level 0, a line with three tabs lands at
  // level 1, and all three tabs are dropped from its label.
  if (depth > *level) {
    /* One level deeper, under the last item of the current level. */
    QZCharMenuStruct *current = levelMenus[*level];
    // With no item to hang the sub-menu on, as when the very first line is indented, the line is
    // refused.
    if (current->menuType != QZ_CHAR_MENU_LIST || current->u.menuList.numItems == 0) {
      return kMsgMenuBadNesting;
    }
    if (*level + 1 >= kMenuLevels) return kMsgMenuTooDeep;
    QZCharMenuItemStruct *holder =
        &current->u.menuList.charMenuList[current->u.menuList.numItems - 1];
    if (holder->menuType != QZ_MENU_TYPE_MENU || holder->u.childMenu == nullptr ||
        holder->u.childMenu->menuType != QZ_CHAR_MENU_LIST) {
      QZCharMenuStruct *child = NewEmptyListMenu();
      if (child == nullptr) return ReleaseRootForNoMemory(menu);
      if (holder->menuType == QZ_MENU_TYPE_VALUE) {
        // Opening a sub-menu costs the holder its own value: Fruit\f1 followed by an indented
        // Apple leaves Fruit as a sub-menu, and f1 is gone.
        std::free(holder->u.menuValue);
      } else if (holder->menuType == QZ_MENU_TYPE_MENU) {
        FreeQZCharMenuStruct(holder->u.childMenu, 1);
      }
      holder->menuType = QZ_MENU_TYPE_MENU;
      holder->u.childMenu = child;
    }
    *level += 1;
    // Later lines at this depth find their menu here. Reopening a level under another item
    // overwrites the entry, so it refers to the newest branch.
    levelMenus[*level] = holder->u.childMenu;
    target = holder->u.childMenu;
  } else {
    *level = depth;
    // Going back up needs no search, since every level from 0 to the current one has its menu in
    // the table.
    target = levelMenus[depth];
  }

  const char *text = line + depth;
  size_t textLength = length - static_cast<size_t>(depth);
  // The first backslash splits the line; later ones stay in the value. For one tab followed by
  // Red\1, the length is 6 and the depth 1, so the text is 5 bytes, the label 3 and the value 5 -
  // 3 - 1 = 1.
  const char *slash = static_cast<const char *>(std::memchr(text, '\\', textLength));
  size_t labelLength = slash != nullptr ? static_cast<size_t>(slash - text) : textLength;
  const char *value = slash != nullptr ? slash + 1 : text;
  size_t valueLength = slash != nullptr ? textLength - labelLength - 1 : textLength;

  char *valueText = DupMenuText(value, valueLength, kMenuValueMax);
  if (valueText == nullptr) return ReleaseRootForNoMemory(menu);
  QZCharMenuItemStruct *item = AppendMenuItem(&target->u.menuList, kLineItemGrowth);
  if (item == nullptr) {
    // The value isn't part of the tree yet, so releasing the root would miss it.
    std::free(valueText);
    return ReleaseRootForNoMemory(menu);
  }
  SetMenuLabel(item, text, labelLength);
  item->menuType = QZ_MENU_TYPE_VALUE;
  item->u.menuValue = valueText;
  return 0;
}

/* ---- menu files and texts ---- */

namespace {

/* Reads an open stream line by line into `menu` (made an empty list menu). */
int ReadMenuStream(FILE *file, QZCharMenuStruct *menu) {
  MakeEmptyListMenu(menu);
  // The remaining entries become null, which the line reader relies on to detect a level that was
  // never opened.
  QZCharMenuStruct *levelMenus[kMenuLevels] = {menu};
  int level = 0;
  char piece[kMenuFileLinePiece + 1];
  while (std::fgets(piece, sizeof piece, file) != nullptr) {
    int rc = StringToListMenuEntry(piece, &level, levelMenus, menu);
    // Items read before a refused line stay in `menu`, except after a memory failure, which
    // empties it.
    if (rc != 0) return rc;
  }
  return 0;
}

}  // namespace

namespace qz::runtime {

// The stream stays open; closing it is left to the caller.
int ReadMenuFileStream(FILE *file, QZCharMenuStruct *menu) { return ReadMenuStream(file, menu); }

}  // namespace qz::runtime

int ConvertFileToListMenu(const char *path, QZCharMenuStruct *menu) {
  return qz::GuardEntryResult(static_cast<int>(kMsgMenuNoMemory), [&]() -> int {
    if (menu == nullptr) return kMsgMenuNoResult;
    // A null path is reported just like a file that can't be opened, and in both cases the old
    // menu contents are released.
    FILE *file = path != nullptr ? qz::FopenRegularFileToRead(path) : nullptr;
    if (file == nullptr) {
      FreeQZCharMenuStruct(menu, 0);
      return kMsgMenuCannotOpenFile;
    }
    int rc = ReadMenuStream(file, menu);
    std::fclose(file);
    return rc;
  });
}

int ConvertBufferToListMenu(const char *text, QZCharMenuStruct *menu) {
  return qz::GuardEntryResult(static_cast<int>(kMsgMenuNoMemory), [&]() -> int {
    if (menu == nullptr) return kMsgMenuNoResult;
    FreeQZCharMenuStruct(menu, 0);
    // Null text counts as success, but the old contents are already gone by now.
    if (text == nullptr) return 0;
    /* Cut a copy, so that the caller's text stays as it was. */
    char *copy = qz::Strdup(text);
    if (copy == nullptr) return kMsgMenuNoMemory;
    MakeEmptyListMenu(menu);
    QZCharMenuStruct *levelMenus[kMenuLevels] = {menu};
    int level = 0;
    int rc = 0;
    char *save = nullptr;
    // Splitting on both characters swallows empty lines and the line ends themselves. Unlike the
    // file path, a line here has no fixed length limit.
    for (char *line = strtok_r(copy, "\r\n", &save); line != nullptr; line = strtok_r(nullptr, "\r\n", &save)) {
      rc = StringToListMenuEntry(line, &level, levelMenus, menu);
      if (rc != 0) break;
    }
    // The tree holds its own copies of labels and values, so nothing in it points into this
    // buffer.
    std::free(copy);
    return rc;
  });
}

/* ---- pruning ---- */

int RemoveDeadMenuLevels(QZCharMenuStruct *menu) {
  if (menu == nullptr || menu->menuType != QZ_CHAR_MENU_LIST) return 0;
  QZCharMenuList &list = menu->u.menuList;
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    QZCharMenuItemStruct &item = list.charMenuList[i];
    if (item.menuType != QZ_MENU_TYPE_MENU || item.u.childMenu == nullptr) continue;
    QZCharMenuStruct *child = item.u.childMenu;
    // Deepest levels go first so that chains collapse fully: if A holds a single unlabelled
    // sub-menu whose single unlabelled item is v, the inner one turns into a value, and then A
    // itself becomes v.
    RemoveDeadMenuLevels(child);
    if (child->menuType != QZ_CHAR_MENU_LIST || child->u.menuList.numItems != 1) continue;
    QZCharMenuItemStruct &only = child->u.menuList.charMenuList[0];
    // A lone item with a label stays, since lifting its value would lose that label.
    if (only.menuType != QZ_MENU_TYPE_VALUE || only.menuLabel[0] != '\0') continue;
    /* The holder takes the value; the one-item sub-menu goes. */
    char *value = only.u.menuValue;
    // Ownership moves to the holder; without clearing this pointer, releasing the child would free
    // the value too.
    only.u.menuValue = nullptr;
    FreeQZCharMenuStruct(child, 1);
    item.menuType = QZ_MENU_TYPE_VALUE;
    item.u.menuValue = value;
  }
  return 0;
}

/* ---- locale names ---- */

int ParseLocale(const char *localeName, LocaleParts *parts) {
  if (parts == nullptr) return -1;
  // Parts that are absent stay null because of this, whichever return below is taken.
  std::memset(parts, 0, sizeof *parts);
  if (localeName == nullptr || localeName[0] == '\0') return 0;
  std::snprintf(parts->name, sizeof parts->name, "%s", localeName);
  char *save = nullptr;
  // Each call cuts at the next separator and writes a terminator into parts->name:
  // en_US.UTF-8@euro yields en, US, UTF-8 and euro. The first missing part ends the parse, still
  // with 0.
  parts->language = strtok_r(parts->name, "_", &save);
  if (parts->language == nullptr) return 0;
  parts->country = strtok_r(nullptr, ".", &save);
  if (parts->country == nullptr) return 0;
  parts->codeSet = strtok_r(nullptr, "@", &save);
  if (parts->codeSet == nullptr) return 0;
  parts->modifier = strtok_r(nullptr, "\n", &save);
  return 0;
}

/* ---- localized-value requests ---- */

int ValidateQZLocalizedRequestStruct(const QZLocalizedRequestStruct *request) {
  if (request == nullptr || request->name[0] == '\0') return kMsgLocalizedNoName;
  return 0;
}

int ValidateQZLocalizedRequestList(const QZLocalizedRequestList *list) {
  // An empty list is an error here, not a request for nothing. Otherwise the first bad entry
  // decides the result.
  if (list == nullptr || list->numItems == 0 || list->localizedRequestList == nullptr) {
    return kMsgLocalizedListEmpty;
  }
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    int rc = ValidateQZLocalizedRequestStruct(&list->localizedRequestList[i]);
    if (rc != 0) return rc;
  }
  return 0;
}
