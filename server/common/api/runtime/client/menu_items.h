/*
 * Item helpers shared by the list-menu readers and the menu builders: a list
 * menu whose item array grows a fixed number of items at a time, and label
 * and value texts cut at whole characters.
 */
#ifndef QZ_RUNTIME_MENU_ITEMS_H
#define QZ_RUNTIME_MENU_ITEMS_H

#include <cstddef>
#include <cstdio>

#include "qzapi.h"

namespace qz::runtime {

/* Makes `menu` an empty list menu (its old contents released). */
void MakeEmptyListMenu(QZCharMenuStruct *menu);
/* Appends a zeroed item to a list, growing the array `growth` items at a
 * time (the array's capacity is the count rounded up to `growth`). Null when
 * memory runs out (the list unchanged). */
QZCharMenuItemStruct *AppendMenuItem(QZCharMenuList *list, QZULong32 growth);
/* Copies at most `maxBytes` bytes of `text` (length `length`) into the
 * label, cut at a whole character. */
void SetMenuLabel(QZCharMenuItemStruct *item, const char *text, size_t length);
/* A new text of at most `maxBytes` bytes of `text` (length `length`), cut
 * at a whole character; null when memory runs out. */
char *DupMenuText(const char *text, size_t length, size_t maxBytes);
/* Makes `menu` an empty list menu and reads the open stream into it line
 * by line (pieces of at most 528 characters): 0 or the message number of the
 * first refused line. */
int ReadMenuFileStream(FILE *file, QZCharMenuStruct *menu);
/* A new empty list menu, or null. */
QZCharMenuStruct *NewEmptyListMenu();

}  // namespace qz::runtime

#endif
