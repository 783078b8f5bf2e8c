/*
 * The prompt readers of permissions and field limits: a permission list of
 * groups (field permissions read none/view/change, those of forms and other
 * definitions none/visible/hidden), and the limits of every field data
 * type with the enumeration styles and currency details. Names go into
 * their fixed fields cut to fit.
 */
#include <stdlib.h>
#include <string.h>

#include <string>

#include "driver.h"

namespace {

/* A zeroed array of `count` items, or null (count 0 or no memory). */
template <typename T>
T *ZeroedArray(uint32_t count) {
  return AnswerItems<T>(count);
}

void GetQZIntegerLimitsStruct(QZIntegerLimitsStruct *limits) {
  limits->rangeLow = GetLong32("   Integer range low (0): ", 0);
  limits->rangeHigh = GetLong32("   Integer range high (5000): ", 5000);
}

void GetQZRealLimitsStruct(QZRealLimitsStruct *limits) {
  limits->rangeLow = GetReal("   Real range low (0): ", 0);
  limits->rangeHigh = GetReal("   Real range high (5000): ", 5000);
  // The precision is signed because -1 stands for no precision, which leaves 0 free as a real
  // setting.
  limits->precision = GetInt("   Precision (-1 is no precision) (-1): ", -1);
}

void GetQZCharLimitsStruct(QZCharLimitsStruct *limits) {
  limits->lengthUnits = GetUnsignedInt("   Length Units - Byte or Character (0 or 1) (0): ", 0);
  limits->maxLength = GetUnsignedInt("   Maximum length (128): ", 128);
  limits->menuStyle = GetUnsignedInt("   Menu style - Append or Overwrite (1 or 2) (1): ", 1);
  limits->qbeMatchOperation =
      GetUnsignedInt("   Match operation - Anywhere, Leading match, or Equal (1 - 3) (1): ", 1);
  GetCharInto("   Character menu (): ", "", limits->charMenu, sizeof limits->charMenu);
  // The pattern becomes an allocated string held by pointer, unlike the menu name above, which is
  // cut to fit a field inside the structure. Whoever releases the limits has to release the
  // pattern too.
  GetMallocChar("   Pattern (): ", "", &limits->pattern);
  limits->fullTextOptions = GetUnsignedInt("   FullText Options (0): ", 0);
  limits->storageOptionForCLOB =
      GetUnsignedInt("   CLOB Storage Option - Default, In-Row or Out-of-Row (0, 1 or 2) (0): ", 0);
}

// Reads name and number pairs, with the prefix put before each prompt so that a caller can indent
// or label the questions. The name and value prompts are built once, ahead of the loop, since they
// are the same for each item.
void GetQZEnumItemList(QZEnumItemList *list, const char *prefix) {
  std::string prompt = std::string(prefix) + "   Number of name/value pairs (0): ";
  list->numItems = GetUnsignedInt(prompt.c_str(), 0);
  list->enumItemList = ZeroedArray<QZEnumItemStruct>(list->numItems);
  // Covers both an answer of 0 and an array that cannot be had; resetting the count keeps it from
  // promising items that do not exist.
  if (list->enumItemList == nullptr) {
    list->numItems = 0;
    return;
  }
  std::string name = std::string(prefix) + "   Name (): ";
  std::string value = std::string(prefix) + "      Value (): ";
  for (uint32_t i = 0; i < list->numItems; ++i) {
    QZEnumItemStruct *item = &list->enumItemList[i];
    GetCharInto(name.c_str(), "", item->itemName, sizeof item->itemName);
    // The number comes from the answer and not from the position in the list, so numbering may
    // have gaps: two items typed as 10 and 20 are stored with just those numbers.
    item->itemNumber = GetULong32(value.c_str(), 0);
  }
}

void GetQZEnumQueryStruct(QZEnumQueryStruct *query, const char *prefix) {
  std::string p(prefix);
  // The joined prompt is a temporary string that lives until the end of the full statement, so its
  // c_str() stays valid during the call. Keeping that pointer for a later statement would leave it
  // dangling.
  GetCharInto((p + "   Schema name: ").c_str(), "", query->schema, sizeof query->schema);
  GetCharInto((p + "   Server name: ").c_str(), "", query->server, sizeof query->server);
  GetQZQualifierStruct(&query->qualifier);
  query->nameField = GetULong32((p + "   Name field Id: ").c_str(), 0);
  query->numberField = GetULong32((p + "   Number field Id: ").c_str(), 0);
}

// The style picks the union member that is filled. Any other style is stored as typed with no list
// read, which leaves the union as GetQZFieldLimitStruct zeroed it.
void GetQZEnumLimitsStruct(QZEnumLimitsStruct *limits) {
  limits->listStyle = GetUnsignedInt("   Enum limit type - Regular, Custom, or Query (1 - 3) (1): ", 1);
  switch (limits->listStyle) {
    case QZ_ENUM_STYLE_REGULAR: GetQZNameList(&limits->u.regularList, ""); break;
    case QZ_ENUM_STYLE_CUSTOM: GetQZEnumItemList(&limits->u.customList, ""); break;
    case QZ_ENUM_STYLE_QUERY: GetQZEnumQueryStruct(&limits->u.queryList, ""); break;
    default: break;
  }
}

// The bounds are kept as text, so a decimal such as 0.1 is not rounded to a binary fraction. Both
// are allocated strings that belong to the limits.
void GetQZDecimalLimitsStruct(QZDecimalLimitsStruct *limits) {
  GetMallocChar("   Decimal range low (0.0): ", "0.0", &limits->rangeLow);
  GetMallocChar("   Decimal range high (5000.0): ", "5000.0", &limits->rangeHigh);
  limits->precision = GetInt("   Precision (0): ", 0);
}

void GetQZAttachLimitsStruct(QZAttachLimitsStruct *limits) {
  limits->maxSize = GetULong32("   maxSize (0): ", 0);
  // Set without asking, so the value is the same for each attachment field read here.
  limits->attachType = 1;
  limits->fullTextOptions = GetUnsignedInt("   FullText Options (0): ", 0);
}

void GetQZCurrencyDetailStruct(QZCurrencyDetailStruct *detail) {
  memset(detail, 0, sizeof *detail);
  const char *code = GetChar("   Currency Code (USD): ", "USD");
  // strncpy writes no terminator when the code fills the space it is given, so one byte is held
  // back and set to zero on the next line. A longer code is cut.
  strncpy(detail->currencyCode, code, sizeof detail->currencyCode - 1);
  detail->currencyCode[sizeof detail->currencyCode - 1] = '\0';
  detail->precision = GetInt("   Precision (0): ", 0);
}

// Shared by the functional and the allowable currencies, which differ just in the prompt. Pressing
// on with the default reads one currency; 0 gives an empty list with a null array.
void GetQZCurrencyDetailList(QZCurrencyDetailList *list, const char *prompt) {
  list->numItems = GetUnsignedInt(prompt, 1);
  list->currencyDetailList = ZeroedArray<QZCurrencyDetailStruct>(list->numItems);
  if (list->currencyDetailList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) GetQZCurrencyDetailStruct(&list->currencyDetailList[i]);
}

// The two lists are read one after the other and are separate arrays, so a currency wanted in both
// has to be typed twice.
void GetQZCurrencyLimitsStruct(QZCurrencyLimitsStruct *limits) {
  memset(limits, 0, sizeof *limits);
  GetMallocChar("   Currency range low (0.0): ", "0.0", &limits->rangeLow);
  GetMallocChar("   Currency range high (5000.0): ", "5000.0", &limits->rangeHigh);
  limits->precision = GetInt("   Precision (0): ", 0);
  GetQZCurrencyDetailList(&limits->functionalCurrencies, "   Number of Functional Currencies (1): ");
  GetQZCurrencyDetailList(&limits->allowableCurrencies, "   Number of Allowable Currencies (1): ");
}

// Dates are held as day numbers: the default 0 is shown in the prompt as -4713-01-01 and 5373484
// as 9999-12-31. A changed default needs its prompt text changed with it.
void GetQZDateLimitsStruct(QZDateLimitsStruct *limits) {
  limits->minDate = GetDate("   Minimum Date (-4713-01-01): ", 0);
  limits->maxDate = GetDate("   Maximum Date (9999-12-31): ", 5373484);
}

void GetQZTableLimitsStruct(QZTableLimitsStruct *limits) {
  GetCharInto("   schema name : ", "", limits->schema, sizeof limits->schema);
  GetCharInto("   server name : ", "", limits->server, sizeof limits->server);
  GetQZQualifierStruct(&limits->qualifier);
  limits->maxRetrieve = GetUnsignedInt("  Max rows to retrieve (10): ", 10);
  // The column count is not asked for; it starts at 0.
  limits->numColumns = 0;
  GetCharInto("   sample schema name : ", "", limits->sampleSchema, sizeof limits->sampleSchema);
  GetCharInto("   sample server name : ", "", limits->sampleServer, sizeof limits->sampleServer);
}

void GetQZColumnLimitsStruct(QZColumnLimitsStruct *limits) {
  limits->parent = GetULong32("   Parent Table field Id : ", 0);
  limits->dataField = GetULong32("   Data field Id : ", 0);
  limits->dataSource = GetUnsignedInt("   Data Source : ", 0);
  limits->colLength = GetUnsignedInt("   Length to display (10) : ", 10);
}

/* The readers of the field-limit shapes (data_types.def); the shapes
 * without one ask nothing more. */
using LimitReader = void (*)(QZFieldLimitStruct *limit);
// The null names are needed because the table below forms a reader name from each row of
// data_types.def. A shape with neither a function nor a null constant here would not compile.
constexpr LimitReader ReadLimitUndefined = nullptr;
constexpr LimitReader ReadLimitNoLimits = nullptr;
constexpr LimitReader ReadLimitTime = nullptr;
constexpr LimitReader ReadLimitTimeOfDay = nullptr;
// These one-line readers give each shape the same signature, so that the table can hold them, and
// pick the union member that belongs to the shape.
void ReadLimitInteger(QZFieldLimitStruct *limit) { GetQZIntegerLimitsStruct(&limit->u.intLimits); }
void ReadLimitReal(QZFieldLimitStruct *limit) { GetQZRealLimitsStruct(&limit->u.realLimits); }
void ReadLimitChar(QZFieldLimitStruct *limit) { GetQZCharLimitsStruct(&limit->u.charLimits); }
void ReadLimitDiary(QZFieldLimitStruct *limit) {
  limit->u.diaryLimits.fullTextOptions = GetUnsignedInt("   FullText Options (0): ", 0);
}
void ReadLimitEnum(QZFieldLimitStruct *limit) { GetQZEnumLimitsStruct(&limit->u.enumLimits); }
// Bitmasks are asked the same questions as enumerations but are stored in their own union member.
void ReadLimitBitmask(QZFieldLimitStruct *limit) { GetQZEnumLimitsStruct(&limit->u.maskLimits); }
void ReadLimitDecimal(QZFieldLimitStruct *limit) { GetQZDecimalLimitsStruct(&limit->u.decimalLimits); }
void ReadLimitAttach(QZFieldLimitStruct *limit) { GetQZAttachLimitsStruct(&limit->u.attachLimits); }
void ReadLimitCurrency(QZFieldLimitStruct *limit) { GetQZCurrencyLimitsStruct(&limit->u.currencyLimits); }
void ReadLimitDate(QZFieldLimitStruct *limit) { GetQZDateLimitsStruct(&limit->u.dateLimits); }
void ReadLimitTable(QZFieldLimitStruct *limit) { GetQZTableLimitsStruct(&limit->u.tableLimits); }
void ReadLimitColumn(QZFieldLimitStruct *limit) { GetQZColumnLimitsStruct(&limit->u.columnLimits); }
void ReadLimitView(QZFieldLimitStruct *limit) {
  limit->u.viewLimits.maxLength = GetUnsignedInt("   Maximum length (128): ", 128);
}
void ReadLimitDisplay(QZFieldLimitStruct *limit) {
  limit->u.displayLimits.lengthUnits = GetUnsignedInt("   Length Units - Byte or Character (0 or 1) (0): ", 0);
  limit->u.displayLimits.maxLength = GetUnsignedInt("   Maximum length (128): ", 128);
}

// Ties a data type code to the reader of its limits; a null reader means there is nothing to ask.
struct LimitReadRow {
  uint32_t dataType;
  LimitReader read;
};

// Each row of data_types.def expands to a pair made from its first and last arguments, the others
// being ignored: a row ending in Integer becomes its code with ReadLimitInteger. A new data type
// is therefore added in that file, not here.
const LimitReadRow kLimitReaders[] = {
#define QZ_DATA_TYPE_ROW(code, label, shape, prompt, reader, limits) {code, ReadLimit##limits},
#include "data_types.def"
#undef QZ_DATA_TYPE_ROW
};

}  // namespace

void GetQZPermissionStruct(bool fieldPermission, QZPermissionStruct *entry) {
  DriverPutPrompt("   Permission Struct:\n");
  entry->groupId = GetULong32("      Group id (3): ", 0);
  // The flag changes the wording and not the stored number: 2 is kept as 2 either way, but is
  // offered as Change for a field and as Hidden for other definitions.
  entry->permissions = GetUnsignedInt(fieldPermission ? "      None, View, or Change (0, 1, 2): "
                                                      : "      None, Visible, or Hidden (0, 1, 2): ",
                                      0);
}

// The flag applies to the whole list, so field permissions and those of other definitions cannot
// be mixed in one call.
void GetQZPermissionList(bool fieldPermission, QZPermissionList *list) {
  DriverPutPrompt("Permission List:\n");
  list->numItems = GetUnsignedInt("   Number of permission defns (0): ", 0);
  list->permissionList = ZeroedArray<QZPermissionStruct>(list->numItems);
  if (list->permissionList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) GetQZPermissionStruct(fieldPermission, &list->permissionList[i]);
}

// Zeroes the structure first, which the readers rely on for whatever they do not set. Pointers
// from earlier use are overwritten and not released, so the structure passed in must own nothing.
void GetQZFieldLimitStruct(uint32_t dataType, QZFieldLimitStruct *limit) {
  memset(limit, 0, sizeof *limit);
  // Answering yes leaves everything zero, the data type included, because the type is stored after
  // this question.
  if (GetQZBoolean("Set to NO LIMITS? (F): ", QZ_FALSE)) return;
  limit->dataType = dataType;
  for (const LimitReadRow &row : kLimitReaders) {
    // A data type with a null reader, or with no row at all, ends with just its type set.
    if (row.dataType == dataType && row.read != nullptr) row.read(limit);
  }
}
