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

// Shared by the functional and allowable lists of a currency limit, which differ only in the
// title.
void PrintQZCurrencyDetailList(const char *title, const QZCurrencyDetailList *list) {
  uint32_t count = list->currencyDetailList != nullptr ? list->numItems : 0;
  DriverPrintResult("   %s: %u items\n", title, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) {
    const QZCurrencyDetailStruct *detail = &list->currencyDetailList[i];
    // The buffer is one byte larger than the stored code, leaving room for a terminator when the
    // code fills its field. The bounded copy is then printed as an ordinary string.
    char code[sizeof detail->currencyCode + 1];
    CopyField(code, sizeof code, detail->currencyCode);
    DriverPrintResult("CURRENCY INFO\n");
    PrintChar("   Currency Code:", code);
    PrintInt("   Precision:", detail->precision);
  }
}

// Enumerated and bitmask limits have the same layout and share this printer; the caller supplies
// the labels and has already printed the type name. The list style decides which member of u is
// read.
void PrintEnumLimits(const QZEnumLimitsStruct *limits, const char *valuesLabel, const char *queryLabel) {
  switch (limits->listStyle) {
    case QZ_ENUM_STYLE_REGULAR: PrintQZNameList(valuesLabel, "      ", &limits->u.regularList); break;
    case QZ_ENUM_STYLE_CUSTOM: PrintQZEnumItemList(valuesLabel, "      ", &limits->u.customList); break;
    case QZ_ENUM_STYLE_QUERY: PrintQZEnumQueryStruct(queryLabel, "      ", &limits->u.queryList); break;
    // An unknown style adds no line, so the type name printed by the caller stands alone.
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
      // The same stored code has two wordings. The view code reads VIEW for a field and VISIBLE
      // for other definitions, and the change code reads CHANGE or HIDDEN. The flag affects the
      // text only.
      DriverPrintResult(fieldPermission ? "   Permissions:  VIEW\n" : "   Permissions:  VISIBLE\n");
      break;
    case QZ_PERMISSION_CHANGE:
      DriverPrintResult(fieldPermission ? "   Permissions:  CHANGE\n" : "   Permissions:  HIDDEN\n");
      break;
    // The fallback keeps the raw number in the output, so an unfamiliar code can still be
    // identified.
    default:
      DriverPrintResult("   Permissions: <undefined permission = %u>\n",
                        static_cast<unsigned>(permission->permissions));
      break;
  }
}

// The flag is passed on unchanged to each entry, so one list has one wording throughout.
void PrintQZPermissionList(const QZPermissionList *list, bool fieldPermission) {
  uint32_t count = list->permissionList != nullptr ? list->numItems : 0;
  DriverPrintResult("Permission List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZPermissionStruct(&list->permissionList[i], fieldPermission);
}

void PrintQZPermissionListList(const char *title, const QZPermissionListList *list) {
  uint32_t count = list->permissionListList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s : %u items\n", title, static_cast<unsigned>(count));
  // The flag is fixed to true, so lists printed this way use the field words VIEW and CHANGE.
  for (uint32_t i = 0; i < count; ++i) PrintQZPermissionList(&list->permissionListList[i], true);
}

void PrintQZEnumQueryStruct(const char *label, const char *prefix, const QZEnumQueryStruct *query) {
  // Must come before the strlen below, which needs a real string, and before the prefix is
  // printed.
  if (prefix == nullptr) prefix = "";
  DriverPrintResult("%s\n", label);
  DriverPrintResult("%s", prefix);
  PrintChar("   Schema Name:", query->schema);
  DriverPrintResult("%s", prefix);
  PrintChar("   Server Name:", query->server);
  // The qualifier sits three spaces deeper, which limits its prefix to 47 characters: 44 still
  // grows to 47, while a prefix of 45 or more is dropped for an empty one. The six spaces passed
  // by PrintEnumLimits become nine.
  std::string nested = strlen(prefix) > 44 ? std::string() : std::string(prefix) + "   ";
  PrintQZQualifierStruct(nested.c_str(), &query->qualifier);
  DriverPrintResult("%s", prefix);
  PrintLong("   Name Field Id:", static_cast<int32_t>(query->nameField));
  DriverPrintResult("%s", prefix);
  PrintLong("   Number Field Id:", static_cast<int32_t>(query->numberField));
}

namespace {

/* The printers of the field-limit shapes (data_types.def), each from the
 * line that names the shape. */
using LimitPrinter = void (*)(const QZFieldLimitStruct *limit);
// A null entry under the same naming pattern as the functions, so a data type row whose limits
// column says Undefined still compiles. PrintQZFieldLimitStruct skips such a row and reports the
// type as undefined.
constexpr LimitPrinter PrintLimitUndefined = nullptr;

// For types that carry no limits; the parameter is there to fit the LimitPrinter signature.
void PrintLimitNoLimits(const QZFieldLimitStruct *) { DriverPrintResult("   NO LIMITS\n"); }

// The printers from here on read their own member of u without checking the data type. They depend
// on the table lookup having matched it first.
void PrintLimitInteger(const QZFieldLimitStruct *limit) {
  DriverPrintResult("INTEGER\n");
  PrintLong("   Low range :", limit->u.intLimits.rangeLow);
  PrintLong("   High range:", limit->u.intLimits.rangeHigh);
}

void PrintLimitReal(const QZFieldLimitStruct *limit) {
  DriverPrintResult("REAL\n");
  PrintReal("   Low range :", limit->u.realLimits.rangeLow);
  PrintReal("   High range:", limit->u.realLimits.rangeHigh);
  PrintInt("   Precision:", limit->u.realLimits.precision);
}

// Styles, options and units are printed as numbers without names; only the menu and the pattern
// are text.
void PrintLimitChar(const QZFieldLimitStruct *limit) {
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
}

void PrintLimitDiary(const QZFieldLimitStruct *limit) {
  DriverPrintResult("DIARY\n");
  PrintUInt("   FullText Options:", limit->u.diaryLimits.fullTextOptions);
}

void PrintLimitEnum(const QZFieldLimitStruct *limit) {
  DriverPrintResult("ENUMERATED\n");
  PrintEnumLimits(&limit->u.enumLimits, "   Enum values:", "   Enum values query:");
}

// The type name is the whole output, as no member of u is read.
void PrintLimitTime(const QZFieldLimitStruct *) { DriverPrintResult("TIMESTAMP\n"); }

void PrintLimitBitmask(const QZFieldLimitStruct *limit) {
  DriverPrintResult("BITMASK\n");
  PrintEnumLimits(&limit->u.maskLimits, "   Bitmask values:", "   Bitmask values query:");
}

// The decimal range is printed as text, unlike the integer and real ranges, while the precision is
// a number.
void PrintLimitDecimal(const QZFieldLimitStruct *limit) {
  DriverPrintResult("DECIMAL\n");
  PrintChar("   Low range:", limit->u.decimalLimits.rangeLow);
  PrintChar("   High range:", limit->u.decimalLimits.rangeHigh);
  PrintInt("   Precision:", limit->u.decimalLimits.precision);
}

void PrintLimitAttach(const QZFieldLimitStruct *limit) {
  DriverPrintResult("ATTACHMENT\n");
  PrintULong("   Maximum size:", limit->u.attachLimits.maxSize);
  PrintUInt("   Attachment Type:", limit->u.attachLimits.attachType);
  PrintUInt("   FullText Options:", limit->u.attachLimits.fullTextOptions);
}

// The range is text here too. The two currency lists come last, each with its own title and count,
// so an empty list is still visible.
void PrintLimitCurrency(const QZFieldLimitStruct *limit) {
  const QZCurrencyLimitsStruct *c = &limit->u.currencyLimits;
  DriverPrintResult("CURRENCY\n");
  PrintChar("   Low range :", c->rangeLow);
  PrintChar("   High range:", c->rangeHigh);
  PrintInt("   Precision:", c->precision);
  PrintQZCurrencyDetailList("Functional Currencies", &c->functionalCurrencies);
  PrintQZCurrencyDetailList("Allowable Currencies", &c->allowableCurrencies);
}

void PrintLimitDate(const QZFieldLimitStruct *limit) {
  DriverPrintResult("DATE\n");
  PrintQZDate("   Minimum date :", limit->u.dateLimits.minDate);
  PrintQZDate("   Maximum date :", limit->u.dateLimits.maxDate);
}

void PrintLimitTimeOfDay(const QZFieldLimitStruct *) { DriverPrintResult("TIMEOFDAY\n"); }

// The heading is indented and worded like a list title, unlike the bare type names of the other
// shapes. The qualifier belongs to the table's own schema and is printed between the server and
// the column count.
void PrintLimitTable(const QZFieldLimitStruct *limit) {
  const QZTableLimitsStruct *t = &limit->u.tableLimits;
  DriverPrintResult("%s\n", "   Table values:");
  PrintChar("   Schema Name:", t->schema);
  PrintChar("   Server Name:", t->server);
  PrintQZQualifierStruct("   ", &t->qualifier);
  PrintUInt("   Number of Columns:", t->numColumns);
  PrintUInt("   Max Rows to Retrieve:", t->maxRetrieve);
  PrintChar("   Sample Schema Name:", t->sampleSchema);
  PrintChar("   Sample Server Name:", t->sampleServer);
}

// The parent and data field are printed as plain numbers, so the output does not resolve them to
// names.
void PrintLimitColumn(const QZFieldLimitStruct *limit) {
  DriverPrintResult("%s\n", "   Column values:");
  PrintULong("   Parent Table FieldId:", limit->u.columnLimits.parent);
  PrintULong("   DataField FieldId:", limit->u.columnLimits.dataField);
  PrintUInt("   DataSource:", limit->u.columnLimits.dataSource);
  PrintUInt("   Length to display:", limit->u.columnLimits.colLength);
}

void PrintLimitView(const QZFieldLimitStruct *limit) {
  DriverPrintResult("VIEW\n");
  PrintUInt("   Maximum length:", limit->u.viewLimits.maxLength);
}

void PrintLimitDisplay(const QZFieldLimitStruct *limit) {
  DriverPrintResult("DISPLAY\n");
  PrintUInt("   Length Units:", limit->u.displayLimits.lengthUnits);
  PrintUInt("   Maximum length:", limit->u.displayLimits.maxLength);
}

struct LimitPrintRow {
  uint32_t dataType;
  LimitPrinter print;
};

// Each row of the included list yields a data type code and a printer, and the other four columns
// are ignored. The limits column is pasted onto PrintLimit, so Integer gives PrintLimitInteger.
// The printers must be declared above this table, and a column value without a matching printer
// stops the build.
const LimitPrintRow kLimitPrinters[] = {
#define QZ_DATA_TYPE_ROW(code, label, shape, prompt, reader, limits) {code, PrintLimit##limits},
#include "data_types.def"
#undef QZ_DATA_TYPE_ROW
};

}  // namespace

void PrintQZFieldLimitStruct(const QZFieldLimitStruct *limit) {
  DriverPrintResult("Field Limit Struct: \n");
  for (const LimitPrintRow &row : kLimitPrinters) {
    // A row without a printer is passed over like one that does not match, which keeps the call
    // below from going through a null pointer. Both situations end at the undefined line.
    if (row.dataType != limit->dataType || row.print == nullptr) continue;
    row.print(limit);
    return;
  }
  DriverPrintResult("   <undefined datatype = %u>\n", static_cast<unsigned>(limit->dataType));
}

void PrintQZFieldLimitList(const char *title, const QZFieldLimitList *list) {
  // As in the other list printers, a null array is shown as 0 items and the loop does not run.
  uint32_t count = list->fieldLimitList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s : %u items\n", title, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZFieldLimitStruct(&list->fieldLimitList[i]);
}
