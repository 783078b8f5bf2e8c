/*
 * The prompt readers of character menus: the definition of every menu
 * kind (list, query, file, SQL, server-side, data dictionary), list items
 * that hold a value or a whole sub-menu, and the label-id lists of query
 * and SQL menus. Names go into their fixed fields cut to fit; sub-menus
 * are read by the steps of a PromptWalk without recursion and kept to
 * kMaxNesting levels: deeper ones are read and left out with a warning.
 */
#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include "driver.h"
#include "prompt_walk.h"

namespace {

/* `levels`: how many menus the menu stands in, itself included. */
void GetQZCharMenuStructAt(PromptWalk &walk, QZCharMenuStruct *menu, int levels);

void GetQZCharMenuItemStruct(PromptWalk &walk, QZCharMenuItemStruct *item, int levels) {
  DriverPutPrompt("   Char Menu Item Struct:\n");
  GetCharInto("      Menu Label (): ", "", item->menuLabel, sizeof item->menuLabel);
  // The answer selects the union member read below. A number other than 1 or 2 is stored as it is,
  // and nothing more is asked for the item.
  item->menuType = GetUnsignedInt("      Menu type  Value or Menu (1 or 2) (1): ", 1);
  if (item->menuType == 1) {
    GetMallocChar("      Char menu text (): ", "", &item->u.menuValue);
  } else if (item->menuType == 2) {
    /* A sub-menu nested too deep leaves the item with neither a value nor a
     * menu. */
    auto read = [&walk, levels](QZCharMenuStruct *child) {
      // The sub-menu is scheduled, not read by a direct call, so depth costs no call stack. The
      // step runs after this function has returned, which is why it holds child and levels by
      // value.
      walk.Then([child, levels](PromptWalk &w) { GetQZCharMenuStructAt(w, child, levels + 1); });
    };
    // Levels count from 1 for the outermost menu: an item of that menu has levels 1, and its
    // sub-menu is offered to Nest as level 2. The result is known at once, although the prompts of
    // the sub-menu come later.
    if (!walk.Nest(item->u.childMenu, levels + 1, read, FreeQZCharMenuStruct)) item->menuType = 0;
  }
}

void GetQZCharMenuList(PromptWalk &walk, QZCharMenuList *list, int levels) {
  list->numItems = GetUnsignedInt("   Number of char menu items (0): ", 0);
  list->charMenuList =
      list->numItems == 0
          ? nullptr
          : static_cast<QZCharMenuItemStruct *>(AnswerCalloc(list->numItems, sizeof(QZCharMenuItemStruct)));
  // An empty list and a failed allocation end the same way, with a null array and a count of 0, so
  // the count never promises items that are not there.
  if (list->charMenuList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) {
    QZCharMenuItemStruct *item = &list->charMenuList[i];
    // One step per item, because an item may schedule a whole sub-menu. The order of prompts
    // relies on steps scheduled by a running step going ahead of those already waiting: the
    // sub-menu of item 0 is finished before item 1 starts. The item pointer stays good since the
    // array is not resized.
    walk.Then([item, levels](PromptWalk &w) { GetQZCharMenuItemStruct(w, item, levels); });
  }
}

void GetQZCharMenuQueryStruct(QZCharMenuQueryStruct *query) {
  DriverPutPrompt("   Char Menu Query Struct:\n");
  GetCharInto("      Schema (): ", "", query->schema, sizeof query->schema);
  GetCharInto("      Server (): ", "", query->server, sizeof query->server);
  GetQZQualifierStruct(&query->qualifier);
  long ids[QZ_MAX_MENU_LABEL_FIELDS];
  // The ids are parsed into longs first and converted one by one below, as the parser serves both
  // this field and the label indexes of SQL menus. Places without an answer become 0.
  GetListOfMenuLabelIds(GetChar("      Id of the label field (0): ", "0"), 0, ids);
  for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) query->labelField[i] = static_cast<QZInternalId>(ids[i]);
  query->valueField = GetULong32("      Id of the value field (0): ", 0);
  query->sortOnLabel = GetQZBoolean("      Sort the label field (T): ", QZ_TRUE);
  GetCharInto("      Sample Schema (): ", "", query->sampleSchema, sizeof query->sampleSchema);
  GetCharInto("      Sample Server (): ", "", query->sampleServer, sizeof query->sampleServer);
}

void GetQZCharMenuSQLStruct(QZCharMenuSQLStruct *sql) {
  DriverPutPrompt("   Char Menu SQL Struct:\n");
  GetCharInto("      Server (): ", "", sql->server, sizeof sql->server);
  GetMallocChar("      SQL command (): ", "", &sql->sqlCommand);
  long ids[QZ_MAX_MENU_LABEL_FIELDS];
  // Label indexes default to 1 here, where the label ids of a query menu default to 0; both the
  // default text and the fallback value carry that 1.
  GetListOfMenuLabelIds(GetChar("      Index of the label field (1): ", "1"), 1, ids);
  for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) sql->labelIndex[i] = static_cast<QZLong32>(ids[i]);
  sql->valueIndex = GetLong32("      Index of the value field (1): ", 1);
}

void GetQZCharMenuDDStruct(QZCharMenuDDStruct *dd) {
  DriverPutPrompt("   Char Menu Data-Dictionary Struct:\n");
  GetCharInto("      Server name (): ", "", dd->server, sizeof dd->server);
  dd->nameType = GetUnsignedInt("      Name type (0 - 2) (0): ", 0);
  dd->valueFormat = GetUnsignedInt("      Value format (1 - 11) (2): ", 2);
  dd->structType = GetUnsignedInt("      Struct type (1 - 2) (1): ", 1);
  // structType tells which union member is filled. Other numbers are stored, but neither member is
  // read.
  if (dd->structType == 1) {
    DriverPutPrompt("      Data-Dictionary Form Struct:\n");
    dd->u.formDefn.schemaType = GetUnsignedInt(
        "        Type of schema (all,regular,join,view,uplink,downlink,dialog,vendor) (0-6,8) (0): ", 0);
    dd->u.formDefn.includeHidden = GetQZBoolean("        Include hidden schemas (T): ", QZ_TRUE);
  } else if (dd->structType == 2) {
    DriverPutPrompt("        Data-Dictionary Field Struct:\n");
    // The field types are bits that can be added up. Following the order in the prompt, the
    // default 129 is 1 + 128, data and attach.
    dd->u.fieldDefn.fieldType = GetUnsignedInt(
        "        Field Type - data, trim, control, page, pholder, table,\n"
        "                     column, attach, attachpool\n"
        "                     (1, 2, 4, 8, 16, 32, 64, 128, 256) (129): ",
        129);
    GetCharInto("        Schema name (): ", "", dd->u.fieldDefn.schema, sizeof dd->u.fieldDefn.schema);
  }
}

void GetQZCharMenuStructAt(PromptWalk &walk, QZCharMenuStruct *menu, int levels) {
  DriverPutPrompt("   Char Menu Struct:\n");
  menu->menuType = GetUnsignedInt(
      "      Menu type: None, List, Query, File, SQL, Server-Side, Data-Dict (0 - 6) (1): ", 1);
  // menuType says which union member is valid. Type 0 and numbers above 6 read nothing more. Only
  // the list kind can hold further menus, so it alone is given the walk and the level.
  switch (menu->menuType) {
    case 1: GetQZCharMenuList(walk, &menu->u.menuList, levels); break;
    case 2: GetQZCharMenuQueryStruct(&menu->u.menuQuery); break;
    case 3:
      menu->u.menuFile.fileLocation = GetUnsignedInt("      File location  Server or Client (1 or 2) (1): ", 1);
      GetMallocChar("      Filename (): ", "", &menu->u.menuFile.filename);
      break;
    case 4: GetQZCharMenuSQLStruct(&menu->u.menuSQL); break;
    case 5: GetQZCharMenuSSStruct(&menu->u.menuSS); break;
    case 6: GetQZCharMenuDDStruct(&menu->u.menuDD); break;
    default: break;
  }
}

}  // namespace

// Picks the runs of digits out of the text; whatever stands between them, a minus sign too, only
// separates. "7, 12;3" gives 7, 12, 3 and zeros after them, as far as the array has room; further
// numbers are ignored.
void GetListOfMenuLabelIds(const char *text, long dflt, long ids[QZ_MAX_MENU_LABEL_FIELDS]) {
  // The whole array is set before the text is looked at, so a null or empty text leaves the
  // default in the first place and 0 in the others.
  ids[0] = dflt;
  for (int i = 1; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) ids[i] = 0;
  if (text == nullptr) return;
  const char *p = text;
  for (int taken = 0; *p != '\0' && taken < QZ_MAX_MENU_LABEL_FIELDS; ++taken) {
    while (*p != '\0' && !isdigit(static_cast<unsigned char>(*p))) ++p;
    // strtol stops at the first character that is no digit; the loop after it moves p to the same
    // place.
    ids[taken] = strtol(p, nullptr, 10);
    while (isdigit(static_cast<unsigned char>(*p))) ++p;
  }
}

void GetQZCharMenuStruct(QZCharMenuStruct *menu) {
  // Clearing first gives the union members and pointers that no prompt fills a defined zero value.
  memset(menu, 0, sizeof *menu);
  // The outermost menu counts as level 1. Run reports whether anything was left out, so the
  // warning comes once, after the last prompt, and not among the questions.
  if (PromptWalk::Run([menu](PromptWalk &w) { GetQZCharMenuStructAt(w, menu, 1); })) {
    DriverPrintWarning(" **** Menus nested deeper than %d levels left out\n", kMaxNesting);
  }
}

void GetQZCharMenuSSStruct(QZCharMenuSSStruct *menu) {
  DriverPutPrompt("   Char Menu Server-Side Struct:\n");
  // The menu name is cut to its fixed field, while server and schema below are texts stored
  // through pointers that the structure holds.
  GetCharInto("      Menu Name (): ", "", menu->menuName, sizeof menu->menuName);
  DriverPutPrompt("      Keyword List:\n");
  GetQZFieldValueList(&menu->keywordList);
  DriverPutPrompt("      Parameter List:\n");
  GetQZFieldValueList(&menu->parameterList);
  DriverPutPrompt("      Extern List:\n");
  GetQZQualifierList(&menu->externList, "         ");
  GetMallocChar("      Server (): ", "", &menu->server);
  GetMallocChar("      Schema (): ", "", &menu->schema);
}
