/*
 * The printers of permissions and field limits: permission lists of groups
 * (VIEW and CHANGE for fields, VISIBLE and HIDDEN for forms and other
 * definitions) and the limits of every field data type, with enumeration
 * items, enumeration queries and currency details.
 */
#include <string.h>

#include <string>

#include "driver.h"

namespace {

void PrintQZCurrencyDetailList(const char *title, const QZCurrencyDetailList *list) {
  uint32_t count = list->currencyDetailList != nullptr ? list->numItems : 0;
  DriverPrintResult("   %s: %u items\n", title, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) {
    const QZCurrencyDetailStruct *detail = &list->currencyDetailList[i];
    char code[sizeof detail->currencyCode + 1];
    CopyField(code, sizeof code, detail->currencyCode);
    DriverPrintResult("CURRENCY INFO\n");
    PrintChar("   Currency Code:", code);
    PrintInt("   Precision:", detail->precision);
  }
}

void PrintEnumLimits(const QZEnumLimitsStruct *limits, const char *valuesLabel, const char *queryLabel) {
  switch (limits->listStyle) {
    case QZ_ENUM_STYLE_REGULAR: PrintQZNameList(valuesLabel, "      ", &limits->u.regularList); break;
    case QZ_ENUM_STYLE_CUSTOM: PrintQZEnumItemList(valuesLabel, "      ", &limits->u.customList); break;
    case QZ_ENUM_STYLE_QUERY: PrintQZEnumQueryStruct(queryLabel, "      ", &limits->u.queryList); break;
    default: break;
  }
}

}  // namespace

void PrintQZPermissionStruct(const QZPermissionStruct *permission, bool fieldPermission) {
  DriverPrintResult("Permission Struct:\n");
  PrintQZInternalId("   Group id:", permission->groupId);
  switch (permission->permissions) {
    case QZ_PERMISSION_NONE: DriverPrintResult("   Permissions:  NONE\n"); break;
    case QZ_PERMISSION_VIEW:
      DriverPrintResult(fieldPermission ? "   Permissions:  VIEW\n" : "   Permissions:  VISIBLE\n");
      break;
    case QZ_PERMISSION_CHANGE:
      DriverPrintResult(fieldPermission ? "   Permissions:  CHANGE\n" : "   Permissions:  HIDDEN\n");
      break;
    default:
      DriverPrintResult("   Permissions: <undefined permission = %u>\n",
                        static_cast<unsigned>(permission->permissions));
      break;
  }
}

void PrintQZPermissionList(const QZPermissionList *list, bool fieldPermission) {
  uint32_t count = list->permissionList != nullptr ? list->numItems : 0;
  DriverPrintResult("Permission List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZPermissionStruct(&list->permissionList[i], fieldPermission);
}

void PrintQZPermissionListList(const char *title, const QZPermissionListList *list) {
  uint32_t count = list->permissionListList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s : %u items\n", title, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZPermissionList(&list->permissionListList[i], true);
}

void PrintQZEnumQueryStruct(const char *label, const char *prefix, const QZEnumQueryStruct *query) {
  if (prefix == nullptr) prefix = "";
  DriverPrintResult("%s\n", label);
  DriverPrintResult("%s", prefix);
  PrintChar("   Schema Name:", query->schema);
  DriverPrintResult("%s", prefix);
  PrintChar("   Server Name:", query->server);
  std::string nested = strlen(prefix) > 44 ? std::string() : std::string(prefix) + "   ";
  PrintQZQualifierStruct(nested.c_str(), &query->qualifier);
  DriverPrintResult("%s", prefix);
  PrintLong("   Name Field Id:", static_cast<int32_t>(query->nameField));
  DriverPrintResult("%s", prefix);
  PrintLong("   Number Field Id:", static_cast<int32_t>(query->numberField));
}

void PrintQZFieldLimitStruct(const QZFieldLimitStruct *limit) {
  DriverPrintResult("Field Limit Struct: \n");
  switch (limit->dataType) {
    case 0: DriverPrintResult("   NO LIMITS\n"); break;
    case QZ_DATA_TYPE_INTEGER:
      DriverPrintResult("INTEGER\n");
      PrintLong("   Low range :", limit->u.intLimits.rangeLow);
      PrintLong("   High range:", limit->u.intLimits.rangeHigh);
      break;
    case QZ_DATA_TYPE_REAL:
      DriverPrintResult("REAL\n");
      PrintReal("   Low range :", limit->u.realLimits.rangeLow);
      PrintReal("   High range:", limit->u.realLimits.rangeHigh);
      PrintInt("   Precision:", limit->u.realLimits.precision);
      break;
    case QZ_DATA_TYPE_CHAR: {
      const QZCharLimitsStruct *c = &limit->u.charLimits;
      DriverPrintResult("CHARACTER\n");
      PrintUInt("   Length Units:", c->lengthUnits);
      PrintUInt("   Maximum length:", c->maxLength);
      PrintUInt("   Menu style:", c->menuStyle);
      PrintUInt("   QBE match operation:", c->qbeMatchOperation);
      PrintChar("   Character menu:", c->charMenu);
      PrintChar("   Pattern:", c->pattern);
      PrintUInt("   FullText Options:", c->fullTextOptions);
      PrintUInt("   CLOB Storage Option:", c->storageOptionForCLOB);
      break;
    }
    case QZ_DATA_TYPE_DIARY:
      DriverPrintResult("DIARY\n");
      PrintUInt("   FullText Options:", limit->u.diaryLimits.fullTextOptions);
      break;
    case QZ_DATA_TYPE_ENUM:
      DriverPrintResult("ENUMERATED\n");
      PrintEnumLimits(&limit->u.enumLimits, "   Enum values:", "   Enum values query:");
      break;
    case QZ_DATA_TYPE_TIME: DriverPrintResult("TIMESTAMP\n"); break;
    case QZ_DATA_TYPE_BITMASK:
      DriverPrintResult("BITMASK\n");
      PrintEnumLimits(&limit->u.maskLimits, "   Bitmask values:", "   Bitmask values query:");
      break;
    case QZ_DATA_TYPE_DECIMAL:
      DriverPrintResult("DECIMAL\n");
      PrintChar("   Low range:", limit->u.decimalLimits.rangeLow);
      PrintChar("   High range:", limit->u.decimalLimits.rangeHigh);
      PrintInt("   Precision:", limit->u.decimalLimits.precision);
      break;
    case QZ_DATA_TYPE_ATTACH:
      DriverPrintResult("ATTACHMENT\n");
      PrintULong("   Maximum size:", limit->u.attachLimits.maxSize);
      PrintUInt("   Attachment Type:", limit->u.attachLimits.attachType);
      PrintUInt("   FullText Options:", limit->u.attachLimits.fullTextOptions);
      break;
    case QZ_DATA_TYPE_CURRENCY: {
      const QZCurrencyLimitsStruct *c = &limit->u.currencyLimits;
      DriverPrintResult("CURRENCY\n");
      PrintChar("   Low range :", c->rangeLow);
      PrintChar("   High range:", c->rangeHigh);
      PrintInt("   Precision:", c->precision);
      PrintQZCurrencyDetailList("Functional Currencies", &c->functionalCurrencies);
      PrintQZCurrencyDetailList("Allowable Currencies", &c->allowableCurrencies);
      break;
    }
    case QZ_DATA_TYPE_DATE:
      DriverPrintResult("DATE\n");
      PrintQZDate("   Minimum date :", limit->u.dateLimits.minDate);
      PrintQZDate("   Maximum date :", limit->u.dateLimits.maxDate);
      break;
    case QZ_DATA_TYPE_TIMEOFDAY: DriverPrintResult("TIMEOFDAY\n"); break;
    case QZ_DATA_TYPE_TABLE: {
      const QZTableLimitsStruct *t = &limit->u.tableLimits;
      DriverPrintResult("%s\n", "   Table values:");
      PrintChar("   Schema Name:", t->schema);
      PrintChar("   Server Name:", t->server);
      PrintQZQualifierStruct("   ", &t->qualifier);
      PrintUInt("   Number of Columns:", t->numColumns);
      PrintUInt("   Max Rows to Retrieve:", t->maxRetrieve);
      PrintChar("   Sample Schema Name:", t->sampleSchema);
      PrintChar("   Sample Server Name:", t->sampleServer);
      break;
    }
    case QZ_DATA_TYPE_COLUMN:
      DriverPrintResult("%s\n", "   Column values:");
      PrintULong("   Parent Table FieldId:", limit->u.columnLimits.parent);
      PrintULong("   DataField FieldId:", limit->u.columnLimits.dataField);
      PrintUInt("   DataSource:", limit->u.columnLimits.dataSource);
      PrintUInt("   Length to display:", limit->u.columnLimits.colLength);
      break;
    case QZ_DATA_TYPE_VIEW:
      DriverPrintResult("VIEW\n");
      PrintUInt("   Maximum length:", limit->u.viewLimits.maxLength);
      break;
    case QZ_DATA_TYPE_DISPLAY:
      DriverPrintResult("DISPLAY\n");
      PrintUInt("   Length Units:", limit->u.displayLimits.lengthUnits);
      PrintUInt("   Maximum length:", limit->u.displayLimits.maxLength);
      break;
    default: DriverPrintResult("   <undefined datatype = %u>\n", static_cast<unsigned>(limit->dataType)); break;
  }
}

void PrintQZFieldLimitList(const char *title, const QZFieldLimitList *list) {
  uint32_t count = list->fieldLimitList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s : %u items\n", title, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZFieldLimitStruct(&list->fieldLimitList[i]);
}
