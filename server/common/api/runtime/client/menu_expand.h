/*
 * Client-side expansion of character menus into plain list menus: query,
 * file, SQL, server-side and data-dictionary menus; the list-menu text
 * format of menu files and menu texts; SQL result rows as a menu tree; the
 * pruning of empty menu levels; locale names; localized-value requests.
 *
 * List-menu text format: one item per line; empty lines and lines starting
 * with '#' are skipped; the number of leading tabs is the line's depth (0 to
 * 14); a deeper line opens a sub-menu under the last item of the current
 * level (exactly one level deeper); the text up to the first backslash is the
 * label (at most 254 bytes), the rest the value (at most 255 bytes); without
 * a backslash the label is also the value.
 */
#ifndef QZ_RUNTIME_MENU_EXPAND_H
#define QZ_RUNTIME_MENU_EXPAND_H

#include "qzapi.h"
#include "base/qz_messages.h"

/* Levels of a list menu (depths 0 to 14). */
constexpr int kMenuLevels = 15;
/* Longest piece of a menu-file line read at once. */
constexpr int kMenuFileLinePiece = 528;
constexpr size_t kMenuLabelMax = 254;
constexpr size_t kMenuValueMax = 255;

/* Messages of the menu services. */
constexpr int kMsgMenuCannotOpenFile = QZ_MSG_MENU_CANNOT_OPEN_FILE;
constexpr int kMsgLocalizedListEmpty = QZ_MSG_EMPTY_REQUEST_LIST;
constexpr int kMsgMenuBadNesting = QZ_MSG_BAD_MENU_LABEL;
constexpr int kMsgMenuNoMemory = QZ_MSG_NO_MEMORY;
constexpr int kMsgLocalizedNoName = QZ_MSG_COUNT_WITHOUT_ITEMS;
constexpr int kMsgMenuBadType = QZ_MSG_BAD_MENU_TYPE;
constexpr int kMsgMenuNoResult = QZ_MSG_NAME_MISSING;
constexpr int kMsgMenuTempFile = QZ_MSG_CANNOT_READ_FILE;
constexpr int kMsgMenuTooDeep = QZ_MSG_MENU_TOO_DEEP;
constexpr int kMsgMenuNullArgument = QZ_MSG_MENU_NULL_ARGUMENT;

/* The parts of a locale name "language_country.codeset@modifier"; the
 * pointers point into `name` (null when absent). */
struct LocaleParts {
  char name[520];
  char *language;
  char *country;
  char *codeSet;
  char *modifier;
};

/* Expands `menu` in place into a list menu: 0 or the status list's highest
 * type. */
int ExpandQZCharMenuStruct(QZControlStruct *control, QZCharMenuStruct *menu, QZStatusList *status);
int ExpandQZCharMenuQueryStruct(QZControlStruct *control, QZCharMenuStruct *menu,
                                QZStatusList *status);
int ExpandQZCharMenuFileStruct(QZControlStruct *control, QZCharMenuStruct *menu,
                               QZStatusList *status);
int ExpandQZCharMenuSQLStruct(QZControlStruct *control, QZCharMenuStruct *menu,
                              QZStatusList *status);

/* Adds one line of the list-menu text format: 0 or a message number.
 * `levelMenus` holds the open menu of each level (entry 0 the root menu),
 * `level` the current level. */
int StringToListMenuEntry(const char *line, int *level, QZCharMenuStruct **levelMenus,
                          QZCharMenuStruct *menu);
int ConvertFileToListMenu(const char *path, QZCharMenuStruct *menu);
int ConvertBufferToListMenu(const char *text, QZCharMenuStruct *menu);

/* SQL rows as a menu tree: the leading non-zero label columns (counted from
 * 1) give the levels, the value column the values. 0 or 154. */
int ConvertValueListListToMenu(const QZValueListList *rows, const QZLong32 labelColumns[5],
                               QZLong32 valueColumn, QZCharMenuStruct *menu);
/* Collapses sub-menus that hold only one value item with an empty label. */
int RemoveDeadMenuLevels(QZCharMenuStruct *menu);

int ParseLocale(const char *localeName, LocaleParts *parts);

int ValidateQZLocalizedRequestStruct(const QZLocalizedRequestStruct *request);
int ValidateQZLocalizedRequestList(const QZLocalizedRequestList *list);

#endif
