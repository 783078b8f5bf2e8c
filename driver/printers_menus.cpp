/*
 * The printers of character menus: the definition of every menu kind,
 * list items with their values or sub-menus, and the qualifier lists of
 * server-side menus. Each nested level adds three blanks to the prefix,
 * up to the width the prefix may take.
 */
#include <string.h>

#include <string>

#include "driver.h"

namespace {

/* The prefix of a nested menu: three blanks more, none past 49. */
std::string MenuPrefix(const char *prefix) {
  return strlen(prefix) > 49 ? std::string() : std::string(prefix) + "   ";
}

/* Label ids or indexes: up to five, ending at the first 0. */
template <typename T>
std::string LabelIds(const T (&ids)[QZ_MAX_MENU_LABEL_FIELDS]) {
  std::string text;
  for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS && ids[i] != 0; ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(static_cast<unsigned long>(ids[i]));
  }
  return text;
}

void PrintQZCharMenuList(const char *prefix, const QZCharMenuList *list) {
  uint32_t count = list->charMenuList != nullptr ? list->numItems : 0;
  DriverPrintResult("%sCharacter Menu List : %u items\n", prefix, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZCharMenuItemStruct(prefix, &list->charMenuList[i]);
}

void PrintQZCharMenuQueryStruct(const char *prefix, const QZCharMenuQueryStruct *query) {
  DriverPrintResult("%sChar Menu Query Struct:\n", prefix);
  DriverPrintResult("%s", prefix);
  PrintChar("   Schema name:", query->schema);
  DriverPrintResult("%s", prefix);
  PrintChar("   Server name:", query->server);
  PrintQZQualifierStruct(prefix, &query->qualifier);
  DriverPrintResult("%s   Label Field Id: %s\n", prefix, LabelIds(query->labelField).c_str());
  DriverPrintResult("%s", prefix);
  PrintLong("   Value Field Id:", static_cast<int32_t>(query->valueField));
  DriverPrintResult("%s", prefix);
  PrintQZBoolean("   Sort on Label:", query->sortOnLabel);
  DriverPrintResult("%s", prefix);
  PrintChar("   Sample Schema Name:", query->sampleSchema);
  DriverPrintResult("%s", prefix);
  PrintChar("   Sample Server Name:", query->sampleServer);
}

void PrintQZCharMenuSQLStruct(const char *prefix, const QZCharMenuSQLStruct *sql) {
  DriverPrintResult("%sChar Menu SQL Struct:\n", prefix);
  DriverPrintResult("%s", prefix);
  PrintChar("   Server name:", sql->server);
  DriverPrintResult("%s", prefix);
  PrintChar("   SQL Command:", sql->sqlCommand);
  DriverPrintResult("%s   Label Index: %s\n", prefix, LabelIds(sql->labelIndex).c_str());
  DriverPrintResult("%s", prefix);
  PrintLong("   Value Index:", sql->valueIndex);
}

void PrintQZCharMenuSSStruct(const char *prefix, const QZCharMenuSSStruct *ss) {
  DriverPrintResult("%sChar Menu SS Struct:\n", prefix);
  DriverPrintResult("%s", prefix);
  PrintChar("   Server name:", ss->server);
  DriverPrintResult("%s", prefix);
  PrintChar("   Menu Name:", ss->menuName);
  DriverPrintResult("%s", prefix);
  PrintChar("   Schema:", ss->schema);
  DriverPrintResult("%s", prefix);
  PrintQZFieldValueList(&ss->parameterList);
  DriverPrintResult("%s", prefix);
  PrintQZFieldValueList(&ss->keywordList);
  DriverPrintResult("%s   ExternList:", prefix);
  PrintQZQualifierList("   ", &ss->externList);
}

void PrintQZCharMenuDDStruct(const char *prefix, const QZCharMenuDDStruct *dd) {
  DriverPrintResult("%sChar Menu Data-Dictionary Struct:\n", prefix);
  DriverPrintResult("%s", prefix);
  PrintChar("   Server name: ", dd->server);
  DriverPrintResult("%s", prefix);
  PrintUInt("   Name type: ", dd->nameType);
  DriverPrintResult("%s", prefix);
  PrintUInt("   Value format: ", dd->valueFormat);
  DriverPrintResult("%s", prefix);
  PrintUInt("   Struct type: ", dd->structType);
  switch (dd->structType) {
    case 0: break;
    case 1:
      DriverPrintResult("%s", prefix);
      PrintUInt("   Schema type: ", dd->u.formDefn.schemaType);
      DriverPrintResult("%s", prefix);
      PrintQZBoolean("   Include Hidden Form: ", dd->u.formDefn.includeHidden);
      break;
    case 2:
      DriverPrintResult("%s", prefix);
      PrintUInt("   Field type: ", dd->u.fieldDefn.fieldType);
      DriverPrintResult("%s", prefix);
      PrintChar("   Schema:", dd->u.fieldDefn.schema);
      break;
    default:
      DriverPrintResult("%s   <undefined DD Menu struct type = %u>\n", prefix, static_cast<unsigned>(dd->structType));
      break;
  }
}

}  // namespace

void PrintQZQualifierList(const char *prefix, const QZQualifierList *list) {
  if (prefix == nullptr) prefix = "";
  uint32_t count = list->qualifierList != nullptr ? list->numItems : 0;
  DriverPrintResult("%sQualifier List : %u items\n", prefix, static_cast<unsigned>(count));
  std::string nested = NestedPrefix(prefix);
  for (uint32_t i = 0; i < count; ++i) PrintQZQualifierStruct(nested.c_str(), &list->qualifierList[i]);
}

void PrintQZCharMenuItemStruct(const char *prefix, const QZCharMenuItemStruct *item) {
  DriverPrintResult("%sChar Menu Item Struct:\n", prefix);
  DriverPrintResult("%s", prefix);
  PrintChar("   Label:", item->menuLabel);
  DriverPrintResult("%s", prefix);
  PrintUInt("   Type:", item->menuType);
  if (item->menuType == 1) {
    DriverPrintResult("%s", prefix);
    PrintChar("   Value:", item->u.menuValue);
  } else if (item->menuType == 2 && item->u.childMenu != nullptr) {
    PrintQZCharMenuStruct(MenuPrefix(prefix).c_str(), item->u.childMenu);
  }
}

void PrintQZCharMenuStruct(const char *prefix, const QZCharMenuStruct *menu) {
  if (prefix == nullptr) prefix = "";
  std::string nested = MenuPrefix(prefix);
  DriverPrintResult("%sChar Menu Struct:\n", prefix);
  DriverPrintResult("%sType of Menu:  ", nested.c_str());
  switch (menu->menuType) {
    case 0: DriverPrintResult("NONE\n"); break;
    case 1:
      DriverPrintResult("LIST\n");
      PrintQZCharMenuList(nested.c_str(), &menu->u.menuList);
      break;
    case 2:
      DriverPrintResult("QUERY\n");
      PrintQZCharMenuQueryStruct(nested.c_str(), &menu->u.menuQuery);
      break;
    case 3:
      DriverPrintResult("FILE\n");
      DriverPrintResult("%s   File Location:  ", nested.c_str());
      switch (menu->u.menuFile.fileLocation) {
        case 1: DriverPrintResult("SERVER\n"); break;
        case 2: DriverPrintResult("CLIENT\n"); break;
        default:
          DriverPrintResult("   <undefined file location = %u>\n",
                            static_cast<unsigned>(menu->u.menuFile.fileLocation));
          break;
      }
      DriverPrintResult("%s   Filename:  %s\n", nested.c_str(),
                        menu->u.menuFile.filename != nullptr ? menu->u.menuFile.filename : "");
      break;
    case 4:
      DriverPrintResult("SQL\n");
      PrintQZCharMenuSQLStruct(nested.c_str(), &menu->u.menuSQL);
      break;
    case 5:
      DriverPrintResult("Server-side\n");
      PrintQZCharMenuSSStruct(nested.c_str(), &menu->u.menuSS);
      break;
    case 6:
      DriverPrintResult("Data-dictionary\n");
      PrintQZCharMenuDDStruct(nested.c_str(), &menu->u.menuDD);
      break;
    default: DriverPrintResult("   <undefined menuType = %u>\n", static_cast<unsigned>(menu->menuType)); break;
  }
}
