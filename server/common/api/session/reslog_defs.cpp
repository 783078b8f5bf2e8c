/*
 * Result-log printers of definition structures: sort and index lists,
 * archive and audit settings, form kinds, displays and property lists,
 * permissions, groups, roles and users, field limits, character menus,
 * export items, field mappings, containers and references, and entry-list
 * field lists.
 */
#include <cstring>

#include "session/reslog_internal.h"

using reslog::ChildPrefix;
using reslog::Flag;
using reslog::Id;
using reslog::Line;
using reslog::Text;

namespace {

/* A name by number, or the undefined text with the number. */
void Named(QZULong32 value, const char *const *names, size_t count, const char *undefined) {
  if (value < count && names[value] != nullptr)
    QZAPIPrint("%s\n", names[value]);
  else
    QZAPIPrint(undefined, value);
}

/* The ids of a menu's label slots up to the first 0, joined by ", ". */
template <typename T>
void JoinLabels(char (&text)[128], const T (&ids)[QZ_MAX_MENU_LABEL_FIELDS], const char *format) {
  size_t used = 0;
  text[0] = '\0';
  for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS && ids[i] != 0; ++i) {
    if (i > 0) used += static_cast<size_t>(snprintf(text + used, sizeof text - used, ", "));
    used += static_cast<size_t>(snprintf(text + used, sizeof text - used, format, ids[i]));
  }
}

}  // namespace

void QZAPIPrintResQZSortList(const char *prefix, const QZSortList *list) {
  prefix = Text(prefix);
  QZULong32 n = list != nullptr && list->sortList != nullptr ? list->numItems : 0;
  QZAPIPrint("%sSort List: %u items\n", prefix, n);
  for (QZULong32 i = 0; i < n; ++i) {
    QZAPIPrint("%s   Sort Struct:\n", prefix);
    Id(prefix, "      Field Id:", list->sortList[i].fieldId);
    QZAPIPrint("%s      Sort Order: ", prefix);
    if (list->sortList[i].sortOrder == QZ_SORT_ASCENDING)
      QZAPIPrint("ASCENDING\n");
    else if (list->sortList[i].sortOrder == QZ_SORT_DESCENDING)
      QZAPIPrint("DESCENDING\n");
    else
      QZAPIPrint("<undefined sort order = %u>\n", list->sortList[i].sortOrder);
  }
}

void QZAPIPrintResQZIndexStruct(const char *prefix, const QZIndexStruct *index) {
  QZAPIPrint("%sIndex Struct:\n", Text(prefix));
  if (index == nullptr) return;
  ChildPrefix child(prefix, 50, 3);
  Line(child, "Number of Index Fields:", static_cast<QZLong32>(index->numFields));
  QZULong32 n = index->numFields <= QZ_MAX_INDEX_FIELDS ? index->numFields : QZ_MAX_INDEX_FIELDS;
  for (QZULong32 i = 0; i < n; ++i) Id(child, "Field Id:", index->fieldIds[i]);
  Flag(child, "Unique Flag:", index->unique);
}

void QZAPIPrintResQZIndexList(const char *prefix, const QZIndexList *list) {
  QZULong32 n = list != nullptr && list->indexList != nullptr ? list->numItems : 0;
  QZAPIPrint("%sIndex List: %u items\n", Text(prefix), n);
  ChildPrefix child(prefix, 50, 3);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZIndexStruct(child, &list->indexList[i]);
}

void QZAPIPrintResQZArchiveInfoStruct(const char *prefix, const QZArchiveInfoStruct *archive) {
  QZAPIPrint("%sArchive Struct:\n", Text(prefix));
  if (archive == nullptr) return;
  ChildPrefix child(prefix, 50, 3);
  Line(child, "Type:", static_cast<QZLong32>(archive->archiveType));
  if (archive->archiveType == 0) return;
  Line(child, "Enable:", static_cast<QZLong32>(archive->enable));
  if (archive->archiveType & 1u)
    Line(child, "Form:", archive->archiveDest.formName);
  else if (archive->archiveType & QZ_ARCHIVE_DIR_MASK)
    Line(child, "Dir Path:", archive->archiveDest.dirPath);
  Line(child, "Monthday:", archive->archiveTime.monthday);
  Line(child, "Weekday:", archive->archiveTime.weekday);
  Line(child, "Hourmask:", archive->archiveTime.hourmask);
  Line(child, "Minute:", static_cast<QZLong32>(archive->archiveTime.minute));
  QZAPIPrintResQZQualifierStruct(child, &archive->query);
  Line(child, "ArchiveFrom:", archive->archiveFrom);
}

void QZAPIPrintResQZAuditInfoStruct(const char *prefix, const QZAuditInfoStruct *audit) {
  QZAPIPrint("%sAudit Struct:\n", Text(prefix));
  if (audit == nullptr) return;
  ChildPrefix child(prefix, 50, 3);
  Line(child, "Type:", static_cast<QZLong32>(audit->style));
  if (audit->style == 0) return;
  Line(child, "Enable:", static_cast<QZLong32>(audit->enable));
  Line(child, "Form:", audit->formName);
  QZAPIPrintResQZQualifierStruct(child, &audit->query);
}

void QZAPIPrintResQZCompoundSchema(const char *prefix, const QZCompoundSchema *schema) {
  prefix = Text(prefix);
  QZAPIPrint("%sCompound Schema Info: ", prefix);
  if (schema == nullptr) return (void)QZAPIPrint("NONE\n");
  ChildPrefix child(prefix, 50, 3);
  switch (schema->schemaType) {
    case QZ_SCHEMA_NONE: QZAPIPrint("NONE\n"); break;
    case QZ_SCHEMA_REGULAR: QZAPIPrint("REGULAR\n"); break;
    case QZ_SCHEMA_JOIN:
      QZAPIPrint("JOIN\n");
      QZAPIPrint("%s   Join member A %s\n", prefix, schema->u.join.memberA);
      QZAPIPrint("%s   Join member B %s\n", prefix, schema->u.join.memberB);
      QZAPIPrintResQZQualifierStruct(child, &schema->u.join.joinQual);
      QZAPIPrint("%s   Join option %d\n", prefix, static_cast<QZLong32>(schema->u.join.option));
      break;
    case QZ_SCHEMA_VIEW:
      QZAPIPrint("VIEW\n");
      QZAPIPrint("%s   View table name %s\n", prefix, schema->u.view.tableName);
      break;
    case QZ_SCHEMA_DIALOG: QZAPIPrint("DIALOG\n"); break;
    case QZ_SCHEMA_VENDOR:
      QZAPIPrint("VENDOR\n");
      QZAPIPrint("%s   Vendor name %s\n", prefix, schema->u.vendor.vendorName);
      QZAPIPrint("%s   Vendor table name %s\n", prefix, schema->u.vendor.tableName);
      break;
    default: QZAPIPrint("<undefined schema type = %u>\n", schema->schemaType);
  }
}

void QZAPIPrintResQZDisplayStruct(const QZDisplayStruct *display) {
  QZAPIPrint("   Display Struct:\n");
  if (display == nullptr) return;
  static const char *const kLocations[] = {nullptr, "LEFT", "TOP"};
  static const char *const kTypes[] = {"NONE", "TEXT", "NUMTEXT", nullptr, "CHECKBOX", "CHOICE", "BUTTON"};
  static const char *const kOptions[] = {nullptr, "VISIBLE", "HIDDEN"};
  QZAPIPrintResChar("      Display Tag:", display->displayTag);
  QZAPIPrintResChar("      Label:", display->label);
  QZAPIPrint("      Label location: ");
  Named(display->labelLocation, kLocations, 3, "<undefined location = %u>\n");
  QZAPIPrint("      Display type: ");
  Named(display->type, kTypes, 7, "<undefined type = %u>\n");
  QZAPIPrintResLong("      Length:", static_cast<QZLong32>(display->length));
  QZAPIPrintResLong("      Num Rows:", static_cast<QZLong32>(display->numRows));
  QZAPIPrint("      Display option: ");
  Named(display->option, kOptions, 3, "<undefined option = %u>\n");
  QZAPIPrintResLong("      Display X:", display->x);
  QZAPIPrintResLong("      Display Y:", display->y);
}

void QZAPIPrintResQZDisplayList(const QZDisplayList *list) {
  QZULong32 n = list != nullptr && list->displayList != nullptr ? list->numItems : 0;
  QZAPIPrint("Display List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZDisplayStruct(&list->displayList[i]);
}

void QZAPIPrintResQZPropList(const char *prefix, const QZPropList *list) {
  prefix = Text(prefix);
  QZULong32 n = list != nullptr && list->propList != nullptr ? list->numItems : 0;
  QZAPIPrint("%sProperty List: %u items\n", prefix, n);
  char child[64] = "";
  if (strlen(prefix) <= 44) snprintf(child, sizeof child, "%s      Property ", prefix);
  for (QZULong32 i = 0; i < n; ++i) {
    QZAPIPrint("%s   Property Struct:\n", prefix);
    QZAPIPrint("%s      ", prefix);
    QZAPIPrintResInt("Property Tag:", static_cast<int>(list->propList[i].prop));
    QZAPIPrintResQZValueStruct(child, &list->propList[i].value);
  }
}

void QZAPIPrintResQZDisplayInstanceList(const char *prefix, const QZDisplayInstanceList *list) {
  prefix = Text(prefix);
  QZAPIPrint("%sDisplay Instance List\n", prefix);
  QZAPIPrint("%s   Common Properties:\n", prefix);
  if (list == nullptr) return;
  ChildPrefix child(prefix, 45, 6);
  QZAPIPrintResQZPropList(child, &list->commonProps);
  QZULong32 n = list->dInstanceList != nullptr ? list->numItems : 0;
  QZAPIPrint("%s   VUI Specific Properties: %u items\n", prefix, n);
  /* Three blanks more for the views, unless the outline restarted. */
  ChildPrefix deeper(child, child.c_str()[0] != '\0' ? 64 : 0, 3);
  for (QZULong32 i = 0; i < n; ++i) {
    Id(prefix, "      For VUI Id:", list->dInstanceList[i].vui);
    QZAPIPrintResQZPropList(deeper, &list->dInstanceList[i].props);
  }
}

void QZAPIPrintResQZPermissionStruct(const char *prefix, const QZPermissionStruct *permission) {
  prefix = Text(prefix);
  QZAPIPrint("%s   Permission Struct:\n", prefix);
  if (permission == nullptr) return;
  static const char *const kNames[] = {"NONE", "VIEW", "CHANGE"};
  Id(prefix, "      Group id:", permission->groupId);
  QZAPIPrint("%s      Permissions: ", prefix);
  Named(permission->permissions, kNames, 3, "<undefined permission = %u>\n");
}

void QZAPIPrintResQZPermissionList(const char *prefix, const QZPermissionList *list) {
  QZULong32 n = list != nullptr && list->permissionList != nullptr ? list->numItems : 0;
  QZAPIPrint("%sPermission List: %u items\n", Text(prefix), n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZPermissionStruct(prefix, &list->permissionList[i]);
}

void QZAPIPrintResQZGroupInfoStruct(const QZGroupInfoStruct *group) {
  QZAPIPrint("   Group Info Struct:\n");
  if (group == nullptr) return;
  static const char *const kTypes[] = {nullptr, "VIEW", "CHANGE"};
  QZAPIPrintResQZInternalId("      Group id:", group->groupId);
  QZAPIPrint("      Group type: ");
  Named(group->groupType, kTypes, 3, "<undefined group type = %u>\n");
  QZAPIPrintResQZAccessNameList("      Group name(s):", "      ", &group->groupName);
}

void QZAPIPrintResQZGroupInfoList(const QZGroupInfoList *list) {
  QZULong32 n = list != nullptr && list->groupInfoList != nullptr ? list->numItems : 0;
  QZAPIPrint("Group Info List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZGroupInfoStruct(&list->groupInfoList[i]);
}

void QZAPIPrintResQZRoleInfoList(const QZRoleInfoList *list) {
  QZULong32 n = list != nullptr && list->roleInfoList != nullptr ? list->numItems : 0;
  QZAPIPrint("Role Info List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) {
    QZAPIPrint("   Role Info Struct:\n");
    QZAPIPrintResQZInternalId("      Role id:", list->roleInfoList[i].roleId);
    QZAPIPrintResChar("      Role name:", list->roleInfoList[i].roleName);
  }
}

void QZAPIPrintResQZUserInfoStruct(const QZUserInfoStruct *user) {
  QZAPIPrint("   User Info Struct:\n");
  if (user == nullptr) return;
  QZAPIPrintResChar("      User name:", user->userName);
  QZAPIPrintResQZTimestamp("      Connect time:", user->connectTime);
  QZAPIPrintResQZTimestamp("      Last access:", user->lastAccess);
  QZAPIPrintResChar("      Email address:", user->emailAddr);
  QZAPIPrintResLong("      Default notify mechanism:", static_cast<QZLong32>(user->defaultNotifyMech));
}

void QZAPIPrintResQZUserInfoList(const QZUserInfoList *list) {
  QZULong32 n = list != nullptr && list->userInfoList != nullptr ? list->numItems : 0;
  QZAPIPrint("User Info List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZUserInfoStruct(&list->userInfoList[i]);
}

void QZAPIPrintResQZEnumQueryStruct(const char *label, const char *prefix, const QZEnumQueryStruct *query) {
  prefix = Text(prefix);
  QZAPIPrint("%s\n", Text(label));
  if (query == nullptr) return;
  Line(prefix, "   Schema Name:", query->schema);
  Line(prefix, "   Server Name:", query->server);
  QZAPIPrintResQZQualifierStruct(ChildPrefix(prefix, 45, 3), &query->qualifier);
  Id(prefix, "   Name Field Id:", query->nameField);
  Id(prefix, "   Number Field Id:", query->numberField);
}

void QZAPIPrintResQZFieldLimitStruct(const char *prefix, const QZFieldLimitStruct *limit) {
  prefix = Text(prefix);
  QZAPIPrint("%sField Limit Struct: ", prefix);
  if (limit == nullptr) return (void)QZAPIPrint("NO LIMITS\n");
  ChildPrefix child(prefix, 45, 3);
  const auto &u = limit->u;
  switch (limit->dataType) {
    case 0: QZAPIPrint("NO LIMITS\n"); break;
    case QZ_DATA_TYPE_INTEGER:
      QZAPIPrint("INTEGER\n");
      Line(prefix, "   Low Range :", u.intLimits.rangeLow);
      Line(prefix, "   High Range:", u.intLimits.rangeHigh);
      break;
    case QZ_DATA_TYPE_REAL:
      QZAPIPrint("REAL\n");
      QZAPIPrint("%s", prefix);
      QZAPIPrintResReal("   Low Range :", u.realLimits.rangeLow);
      QZAPIPrint("%s", prefix);
      QZAPIPrintResReal("   High Range:", u.realLimits.rangeHigh);
      Line(prefix, "   Precision:", u.realLimits.precision);
      break;
    case QZ_DATA_TYPE_CHAR: {
      const QZCharLimitsStruct &c = u.charLimits;
      QZAPIPrint("CHARACTER\n");
      Line(prefix, "   Storage Option:", static_cast<QZLong32>(c.storageOptionForCLOB));
      Line(prefix, "   Length Units:", static_cast<QZLong32>(c.lengthUnits));
      Line(prefix, "   Maximum Length:", static_cast<QZLong32>(c.maxLength));
      Line(prefix, "   Menu Style:", static_cast<QZLong32>(c.menuStyle));
      Line(prefix, "   QBE Match Operation:", static_cast<QZLong32>(c.qbeMatchOperation));
      Line(prefix, "   Character Menu:", c.charMenu);
      Line(prefix, "   Pattern:", c.pattern);
      Line(prefix, "   FullText Options:", static_cast<QZLong32>(c.fullTextOptions));
      break;
    }
    case QZ_DATA_TYPE_DIARY:
      QZAPIPrint("DIARY\n");
      Line(prefix, "   FullText Options:", static_cast<QZLong32>(u.diaryLimits.fullTextOptions));
      break;
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_BITMASK: {
      bool isEnum = limit->dataType == QZ_DATA_TYPE_ENUM;
      const QZEnumLimitsStruct &e = isEnum ? u.enumLimits : u.maskLimits;
      QZAPIPrint(isEnum ? "ENUMERATED\n" : "BITMASK\n");
      ChildPrefix six(child, 48, 3);
      QZAPIPrint("%s", prefix);
      const char *label = isEnum ? "   Enum values:" : "   Bitmask values:";
      if (e.listStyle == QZ_ENUM_STYLE_REGULAR)
        QZAPIPrintResQZNameList(label, six, &e.u.regularList);
      else if (e.listStyle == QZ_ENUM_STYLE_CUSTOM)
        QZAPIPrintResQZEnumItemList(label, six, &e.u.customList);
      else if (e.listStyle == QZ_ENUM_STYLE_QUERY)
        QZAPIPrintResQZEnumQueryStruct(isEnum ? "   Enum values query:" : "   Bitmask values query:", six,
                                       &e.u.queryList);
      break;
    }
    case QZ_DATA_TYPE_TIME: QZAPIPrint("TIMESTAMP\n"); break;
    case QZ_DATA_TYPE_DECIMAL:
    case QZ_DATA_TYPE_CURRENCY:
      QZAPIPrint(limit->dataType == QZ_DATA_TYPE_DECIMAL ? "DECIMAL\n" : "CURRENCY\n");
      Line(prefix, "   Low Range :", u.decimalLimits.rangeLow);
      Line(prefix, "   High Range:", u.decimalLimits.rangeHigh);
      Line(prefix, "   Precision:", u.decimalLimits.precision);
      break;
    case QZ_DATA_TYPE_ATTACH:
      QZAPIPrint("ATTACHMENT\n");
      Line(prefix, "   Maximum Size:", static_cast<QZLong32>(u.attachLimits.maxSize));
      QZAPIPrint("%sAttach Type:", prefix);
      if (u.attachLimits.attachType == 1)
        QZAPIPrint("EMBEDDED\n");
      else if (u.attachLimits.attachType == 2)
        QZAPIPrint("LINK\n");
      else
        QZAPIPrint("<undefined attach type = %u>\n", u.attachLimits.attachType);
      Line(prefix, "   FullText Options:", static_cast<QZLong32>(u.attachLimits.fullTextOptions));
      break;
    case QZ_DATA_TYPE_DATE:
      QZAPIPrint("DATE\n");
      Line(prefix, "   Minium Date :", u.dateLimits.minDate);
      Line(prefix, "   Maxium Date :", u.dateLimits.maxDate);
      break;
    case QZ_DATA_TYPE_TIMEOFDAY: QZAPIPrint("TIMEOFDAY\n"); break;
    case QZ_DATA_TYPE_TABLE: {
      const QZTableLimitsStruct &t = u.tableLimits;
      QZAPIPrint("TABLE\n");
      Line(prefix, "   Schema Name:", t.schema);
      Line(prefix, "   Server Name:", t.server);
      QZAPIPrintResQZQualifierStruct(child, &t.qualifier);
      Line(prefix, "   Number of Columns:", static_cast<QZLong32>(t.numColumns));
      Line(prefix, "   Max Rows to Retrieve:", static_cast<QZLong32>(t.maxRetrieve));
      Line(prefix, "   Sample Schema Name:", t.sampleSchema);
      Line(prefix, "   Sample Server Name:", t.sampleServer);
      break;
    }
    case QZ_DATA_TYPE_COLUMN: {
      const QZColumnLimitsStruct &c = u.columnLimits;
      QZAPIPrint("COLUMN\n");
      Line(prefix, "   Parent Table Field Id:", static_cast<QZLong32>(c.parent));
      Line(prefix, "   Data Field Id:", static_cast<QZLong32>(c.dataField));
      Line(prefix, "   Data Source:", static_cast<QZLong32>(c.dataSource));
      Line(prefix, "   Length to Display:", static_cast<QZLong32>(c.colLength));
      break;
    }
    case QZ_DATA_TYPE_VIEW:
      QZAPIPrint("VIEW\n");
      Line(prefix, "   Maximum Length:", static_cast<QZLong32>(u.viewLimits.maxLength));
      break;
    case QZ_DATA_TYPE_DISPLAY:
      QZAPIPrint("DISPLAY\n");
      Line(prefix, "   Length Units:", static_cast<QZLong32>(u.displayLimits.lengthUnits));
      Line(prefix, "   Maximum Length:", static_cast<QZLong32>(u.displayLimits.maxLength));
      break;
    default: QZAPIPrint("<undefined datatype = %u>\n", limit->dataType);
  }
}

void QZAPIPrintResQZCharMenuItemStruct(const char *prefix, const QZCharMenuItemStruct *item) {
  prefix = Text(prefix);
  QZAPIPrint("%sChar Menu Item Struct:\n", prefix);
  if (item == nullptr) return;
  Line(prefix, "   Label:", item->menuLabel);
  Line(prefix, "   Type :", static_cast<QZLong32>(item->menuType));
  if (item->menuType == QZ_MENU_TYPE_VALUE) Line(prefix, "   Value:", item->u.menuValue);
  if (item->menuType == QZ_MENU_TYPE_MENU)
    QZAPIPrintResQZCharMenuStruct(ChildPrefix(prefix, 50, 3), item->u.childMenu);
}

void QZAPIPrintResQZCharMenuList(const char *prefix, const QZCharMenuList *list) {
  QZULong32 n = list != nullptr && list->charMenuList != nullptr ? list->numItems : 0;
  QZAPIPrint("%sCharacter Menu List: %u items\n", Text(prefix), n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZCharMenuItemStruct(prefix, &list->charMenuList[i]);
}

void QZAPIPrintResQZCharMenuQueryStruct(const char *prefix, const QZCharMenuQueryStruct *q) {
  prefix = Text(prefix);
  QZAPIPrint("%sChar Menu Query Struct:\n", prefix);
  if (q == nullptr) return;
  Line(prefix, "   Schema name:", q->schema);
  Line(prefix, "   Server name:", q->server);
  QZAPIPrintResQZQualifierStruct(prefix, &q->qualifier);
  char labels[128];
  JoinLabels(labels, q->labelField, "%u");
  QZAPIPrint("%s   Label Field Id: %s\n", prefix, labels);
  Id(prefix, "   Value Field Id:", q->valueField);
  Flag(prefix, "   Sort on Label:", q->sortOnLabel);
  Line(prefix, "   Sample Schema name:", q->sampleSchema);
  Line(prefix, "   Sample Server name:", q->sampleServer);
}

void QZAPIPrintResQZCharMenuSQLStruct(const char *prefix, const QZCharMenuSQLStruct *sql) {
  prefix = Text(prefix);
  QZAPIPrint("%sChar Menu SQL Struct:\n", prefix);
  if (sql == nullptr) return;
  Line(prefix, "   Server name:", sql->server);
  Line(prefix, "   SQL Command:", sql->sqlCommand);
  char labels[128];
  JoinLabels(labels, sql->labelIndex, "%d");
  QZAPIPrint("%s   Label Index: %s\n", prefix, labels);
  Line(prefix, "   Value Index:", sql->valueIndex);
}

void QZAPIPrintResQZCharMenuSSStruct(const char *prefix, const QZCharMenuSSStruct *ss) {
  prefix = Text(prefix);
  QZAPIPrint("%sChar Menu SS Struct:\n", prefix);
  if (ss == nullptr) return;
  Line(prefix, "   Server Name:", ss->server);
  Line(prefix, "   Menu Name:", ss->menuName);
  QZAPIPrint("%s", prefix);
  QZAPIPrintResQZFieldValueList("   Parameter List:", &ss->parameterList);
  QZAPIPrint("%s", prefix);
  QZAPIPrintResQZFieldValueList("   Keyword List:", &ss->keywordList);
}

void QZAPIPrintResQZCharMenuDDStruct(const char *prefix, const QZCharMenuDDStruct *dd) {
  prefix = Text(prefix);
  QZAPIPrint("%sChar Menu DD Struct:\n", prefix);
  if (dd == nullptr) return;
  Line(prefix, "   Server Name:", dd->server);
  Line(prefix, "   Name Type:", static_cast<QZLong32>(dd->nameType));
  Line(prefix, "   Value Format:", static_cast<QZLong32>(dd->valueFormat));
  QZAPIPrint("%s", prefix);
  if (dd->structType == 1) {
    QZAPIPrint("   Form Menu:\n");
    Line(prefix, "      Schema Type:", static_cast<QZLong32>(dd->u.formDefn.schemaType));
    Flag(prefix, "      Include hidden:", dd->u.formDefn.includeHidden);
  } else if (dd->structType == 2) {
    QZAPIPrint("   Field Menu:\n");
    Line(prefix, "      Field Type:", static_cast<QZLong32>(dd->u.fieldDefn.fieldType));
    Line(prefix, "      Form Name:", dd->u.fieldDefn.schema);
  } else {
    QZAPIPrint("   <undefined menu type = %u>\n", dd->structType);
  }
}

void QZAPIPrintResQZCharMenuStruct(const char *prefix, const QZCharMenuStruct *menu) {
  QZAPIPrint("%sChar Menu Struct:\n", Text(prefix));
  ChildPrefix child(prefix, 50, 3);
  QZAPIPrint("%sType of Menu: ", child.c_str());
  QZULong32 type = menu != nullptr ? menu->menuType : QZ_CHAR_MENU_NONE;
  switch (type) {
    case QZ_CHAR_MENU_NONE: QZAPIPrint("NONE\n"); break;
    case QZ_CHAR_MENU_LIST:
      QZAPIPrint("LIST\n");
      QZAPIPrintResQZCharMenuList(child, &menu->u.menuList);
      break;
    case QZ_CHAR_MENU_QUERY:
      QZAPIPrint("QUERY\n");
      QZAPIPrintResQZCharMenuQueryStruct(child, &menu->u.menuQuery);
      break;
    case QZ_CHAR_MENU_FILE:
      QZAPIPrint("FILE\n");
      QZAPIPrint("%s   File Location: ", child.c_str());
      if (menu->u.menuFile.fileLocation == QZ_MENU_FILE_SERVER)
        QZAPIPrint("SERVER\n");
      else if (menu->u.menuFile.fileLocation == QZ_MENU_FILE_CLIENT)
        QZAPIPrint("CLIENT\n");
      else
        QZAPIPrint("   <undefined file location = %u>\n", menu->u.menuFile.fileLocation);
      QZAPIPrint("%s   Filename: %s\n", child.c_str(), Text(menu->u.menuFile.filename));
      break;
    case QZ_CHAR_MENU_SQL:
      QZAPIPrint("SQL\n");
      QZAPIPrintResQZCharMenuSQLStruct(child, &menu->u.menuSQL);
      break;
    case QZ_CHAR_MENU_SERVER_SIDE:
      QZAPIPrint("SERVER SIDE\n");
      QZAPIPrintResQZCharMenuSSStruct(child, &menu->u.menuSS);
      break;
    case QZ_CHAR_MENU_DATA_DICTIONARY:
      QZAPIPrint("DATA DICTIONARY\n");
      QZAPIPrintResQZCharMenuDDStruct(child, &menu->u.menuDD);
      break;
    default: QZAPIPrint("<undefined menu type = %u>\n", type);
  }
}

void QZAPIPrintResQZStructItemStruct(const QZStructItemStruct *item) {
  if (item == nullptr) return;
  static const char *const kNames[] = {nullptr,
                                       "SCHEMA",
                                       "SCHEMA DEFN",
                                       "SCHEMA VIEW",
                                       "SCHEMA MAIL",
                                       "FILTER",
                                       "ACTIVE LINK",
                                       "ADMINISTRATOR EXTENSION",
                                       "CHARACTER MENU",
                                       "ESCALATION",
                                       "DISTRIBUTED MAPPING",
                                       "SCHEMA VIEW MINIMUM",
                                       "CONTAINER",
                                       "DISTRIBUTED POOL",
                                       "VUI",
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       "LOCALE BASED VUI"};
  QZAPIPrint("   Structure Item Struct: ");
  if (item->type == 103)
    QZAPIPrint("SCHEMA VIEW -- ALL VUI\n");
  else
    Named(item->type, kNames, sizeof kNames / sizeof kNames[0], "<undefined type = %u>\n");
  QZAPIPrintResChar("      Name:", item->name);
}

void QZAPIPrintResQZStructItemList(const QZStructItemList *list) {
  QZULong32 n = list != nullptr && list->structItemList != nullptr ? list->numItems : 0;
  QZAPIPrint("Structure Item List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZStructItemStruct(&list->structItemList[i]);
}

void QZAPIPrintResQZFieldMapping(const char *prefix, const QZFieldMappingStruct *mapping) {
  prefix = Text(prefix);
  QZAPIPrint("%sField Mapping:\n", prefix);
  if (mapping == nullptr) return;
  QZAPIPrint("%s   Field type: ", prefix);
  switch (mapping->fieldType) {
    case 0: QZAPIPrint("NONE\n"); break;
    case 1: QZAPIPrint("REGULAR\n"); break;
    case 2:
      QZAPIPrint("JOIN\n");
      Line(prefix, "   Schema Index:", static_cast<QZLong32>(mapping->u.join.schemaIndex));
      Id(prefix, "   Field Id:", mapping->u.join.realId);
      break;
    case 3:
      QZAPIPrint("VIEW\n");
      Line(prefix, "   External Field Name:", mapping->u.view.fieldName);
      break;
    case 4:
      QZAPIPrint("VENDOR\n");
      Line(prefix, "   External Field Name:", mapping->u.vendor.fieldName);
      break;
    default: QZAPIPrint("<undefined field type tag = %u>\n", mapping->fieldType);
  }
}

void QZAPIPrintResQZContainerOwnerObj(const char *prefix, const QZContainerOwnerObj *owner) {
  prefix = Text(prefix);
  QZAPIPrint("%sContainer Owner Object:\n", prefix);
  if (owner == nullptr) return;
  Line(prefix, "   Type:", static_cast<QZLong32>(owner->type));
  if (owner->type != 0 && owner->type != 1) Line(prefix, "   Name:", owner->ownerName);
}

void QZAPIPrintResQZContainerOwnerObjList(const char *prefix, const QZContainerOwnerObjList *list) {
  QZULong32 n = list != nullptr && list->containerOwnerObjList != nullptr ? list->numItems : 0;
  QZAPIPrint("%sContainer Owner Object List: %u items\n", Text(prefix), n);
  ChildPrefix child(prefix, 50, 3);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZContainerOwnerObj(child, &list->containerOwnerObjList[i]);
}

void QZAPIPrintResQZContainerInfo(const char *prefix, const QZContainerInfo *info) {
  QZAPIPrint("%sContainer Info:\n", Text(prefix));
  if (info == nullptr) return;
  ChildPrefix child(prefix, 50, 3);
  Line(child, "Name:", info->name);
  Line(child, "Type:", static_cast<QZLong32>(info->type));
  QZAPIPrintResQZContainerOwnerObjList(child, &info->ownerObjList);
}

void QZAPIPrintResQZContainerInfoList(const QZContainerInfoList *list) {
  QZULong32 n = list != nullptr && list->containerInfoList != nullptr ? list->numItems : 0;
  QZAPIPrint("Container Info List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZContainerInfo("   ", &list->containerInfoList[i]);
}

void QZAPIPrintResQZExtReferenceStruct(const char *label, const char *prefix, const QZExtReferenceStruct *ref) {
  prefix = Text(prefix);
  QZAPIPrint("%s\n", Text(label));
  if (ref == nullptr) return;
  char listLabel[80];
  snprintf(listLabel, sizeof listLabel, "%sGroup List:", prefix);
  QZAPIPrintResQZInternalIdList(listLabel, prefix, &ref->groupList);
  QZAPIPrintResQZValueStruct(prefix, &ref->value);
}

void QZAPIPrintResQZReferenceStruct(const char *prefix, const QZReferenceStruct *reference) {
  prefix = Text(prefix);
  QZAPIPrint("%sContainer Reference Struct:\n", prefix);
  if (reference == nullptr) return;
  Line(prefix, "   Label:", reference->label);
  Line(prefix, "   Description:", reference->description);
  Line(prefix, "   Type:", static_cast<QZLong32>(reference->type));
  Line(prefix, "   Data Type:", static_cast<QZLong32>(reference->reference.dataType));
  if (reference->reference.dataType == QZ_REF_DATA_TYPE_NAME) {
    Line(prefix, "   QZ Reference:", reference->reference.u.name);
  } else if (reference->reference.dataType == QZ_REF_DATA_TYPE_EXTERNAL) {
    QZAPIPrint("%s", prefix);
    QZAPIPrintResQZExtReferenceStruct("   External Reference:", ChildPrefix(prefix, 45, 6),
                                      &reference->reference.u.extRef);
  }
}

void QZAPIPrintResQZReferenceList(const char *prefix, const QZReferenceList *list) {
  QZULong32 n = list != nullptr && list->referenceList != nullptr ? list->numItems : 0;
  QZAPIPrint("%sContainer Reference List: %u items\n", Text(prefix), n);
  ChildPrefix child(prefix, 50, 3);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZReferenceStruct(child, &list->referenceList[i]);
}

void QZAPIPrintResQZEntryListFieldStruct(const char *prefix, const QZEntryListFieldStruct *field) {
  prefix = Text(prefix);
  QZAPIPrint("%sEntry List Field Struct:\n", prefix);
  if (field == nullptr) return;
  char separator[QZ_ENTRYLIST_SEPARATOR_SIZE + 1] = {};
  memcpy(separator, field->separator, QZ_ENTRYLIST_SEPARATOR_SIZE);
  Id(prefix, "   Field Id:", field->fieldId);
  Line(prefix, "   Column Width:", static_cast<QZLong32>(field->columnWidth));
  Line(prefix, "   Separator:", separator);
}

void QZAPIPrintResQZEntryListFieldList(const char *prefix, const QZEntryListFieldList *list) {
  QZULong32 n = list != nullptr && list->entryListFieldList != nullptr ? list->numItems : 0;
  QZAPIPrint("%sEntry List Field List: %u items\n", Text(prefix), n);
  ChildPrefix child(prefix, 50, 3);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZEntryListFieldStruct(child, &list->entryListFieldList[i]);
}
