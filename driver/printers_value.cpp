/*
 * The printers of typed values and entry data: a value of any data type
 * (byte lists, coordinates, attachments and currencies below it; diary and
 * status-history texts decoded through the client library), value lists,
 * field values, entry lists, entries with their values, entry blocks, the
 * fields that shape an entry list, sort lists and flag lists. Every label
 * and line is built in the call's own storage; output goes through the
 * calling thread's result channel.
 */
#include <string.h>

#include <string>

#include "driver.h"

/* Set by the service-entry command while it prints its results: diaries
 * and status histories then print as they came. One flag per thread, so a
 * service entry on one thread never changes what another prints. */
thread_local bool bSvcEntryCall = false;

namespace {

/* Nested lines of byte and coordinate lists start under the value. */
std::string ValueIndent(const char *prefix) { return std::string(prefix) + "        "; }

/* The printers of a value's shapes (data_types.def): each prints the
 * type's label and the value after the line's `prefix`. */
using ValuePrinter = void (*)(const char *label, const char *prefix, const QZValueStruct *value);
constexpr ValuePrinter PrintValueNone = nullptr;
void PrintValueText(const char *label, const char *, const QZValueStruct *) { DriverPutResult(label); }
void PrintValueUInt(const char *label, const char *, const QZValueStruct *v) { PrintUInt(label, v->u.keyNum); }
void PrintValueLong(const char *label, const char *, const QZValueStruct *v) { PrintLong(label, v->u.intVal); }
void PrintValueReal(const char *label, const char *, const QZValueStruct *v) { PrintReal(label, v->u.realVal); }
void PrintValueChar(const char *label, const char *, const QZValueStruct *v) { PrintChar(label, v->u.charVal); }
void PrintValueDiary(const char *label, const char *, const QZValueStruct *v) { APIPrintDiary(label, v->u.diaryVal); }
void PrintValueTimestamp(const char *label, const char *, const QZValueStruct *v) {
  PrintQZTimestamp(label, v->u.timeVal);
}
void PrintValueBytes(const char *label, const char *prefix, const QZValueStruct *v) {
  if (v->u.byteListVal == nullptr) {
    DriverPrintResult("%s\n", label);
  } else {
    PrintQZByteList(label, ValueIndent(prefix).c_str(), v->u.byteListVal);
  }
}
void PrintValueAttach(const char *label, const char *, const QZValueStruct *v) {
  PrintQZAttachProps(label, v->u.attachVal);
}
void PrintValueCurrency(const char *label, const char *, const QZValueStruct *v) {
  PrintQZCurrency(label, v->u.currencyVal);
}
void PrintValueDate(const char *label, const char *, const QZValueStruct *v) { PrintQZDate(label, v->u.dateVal); }
void PrintValueTime(const char *label, const char *, const QZValueStruct *v) { PrintQZTime(label, v->u.timeOfDayVal); }
void PrintValueULong(const char *label, const char *, const QZValueStruct *v) { PrintULong(label, v->u.ulongVal); }
void PrintValueCoords(const char *label, const char *prefix, const QZValueStruct *v) {
  if (v->u.coordListVal == nullptr) {
    DriverPrintResult("%s\n", label);
  } else {
    PrintQZCoordList(label, ValueIndent(prefix).c_str(), v->u.coordListVal);
  }
}

struct ValuePrintRow {
  uint32_t dataType;
  const char *label;
  ValuePrinter print;
};

const ValuePrintRow kValuePrintRows[] = {
#define QZ_DATA_TYPE_ROW(code, label, shape, prompt, reader, limits) {code, label, PrintValue##shape},
#include "data_types.def"
#undef QZ_DATA_TYPE_ROW
};

/* The indent of a decoded history: the label's leading blanks and three
 * more; none past 49. */
std::string HistoryIndent(const char *label) {
  size_t blanks = strspn(label != nullptr ? label : "", " ") + 3;
  return blanks > 49 ? std::string() : std::string(blanks, ' ');
}

void PrintHistoryTime(const char *indent, uint32_t index, QZTimestamp time, const char *user, bool withIndex) {
  bool quiet = (gQuietMode & kQuietTimes) != 0;
  char when[32];
  if (quiet) {
    snprintf(when, sizeof when, "**");
  } else {
    snprintf(when, sizeof when, "%lu", static_cast<unsigned long>(static_cast<uint32_t>(time)));
  }
  if (withIndex) {
    DriverPrintResult("%s %u - %s   %s\n", indent, static_cast<unsigned>(index), when, user);
  } else {
    DriverPrintResult("%s %s   %s\n", indent, when, user);
  }
}

/* The first status entry's message number, or 0 without entries. */
int FirstMessage(const QZStatusList *status) {
  return status->numItems > 0 && status->statusList != nullptr ? status->statusList[0].messageNum : 0;
}

void PrintEntryId(const QZEntryIdList *id) {
  if (id->numItems == 1) {
    DriverPutResult("   Entry Id : ", id->entryIdList[0], "\n");
    return;
  }
  DriverPutResult("   Entry Id : ", id->entryIdList[0]);
  for (uint32_t part = 1; part < id->numItems; ++part) DriverPutResult("|", id->entryIdList[part]);
  DriverPutResult("\n");
}

bool HasEntryId(const QZEntryIdList *id) { return id->numItems > 0 && id->entryIdList != nullptr; }

}  // namespace

std::string NestedPrefix(const char *prefix) {
  if (prefix == nullptr) prefix = "";
  return strlen(prefix) < 40 ? std::string(prefix) + "   " : std::string();
}

void PrintQZByteList(const char *label, const char *indent, const QZByteList *list) {
  if (indent == nullptr) indent = "";
  uint32_t count = list->bytes != nullptr ? list->numItems : 0;
  DriverPrintResult("%s  type - %lu with %u bytes", label, static_cast<unsigned long>(list->type),
                    static_cast<unsigned>(count));
  if (count == 0) return;
  size_t indentLength = strlen(indent);
  size_t perLine = indentLength < 78 ? (80 - indentLength) / 2 : 1;
  std::string line;
  for (uint32_t i = 0; i < count; ++i) {
    if (i % perLine == 0) {
      line += '\n';
      line += indent;
    }
    char hex[3];
    snprintf(hex, sizeof hex, "%02X", list->bytes[i]);
    line += hex;
  }
  DriverPrintResult("%s\n", line.c_str());
}

void PrintQZCoordList(const char *label, const char *indent, const QZCoordList *list) {
  uint32_t count = list->coordList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s %u items\n", label, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) {
    DriverPrintResult("%sx: %d, y: %d\n", indent, static_cast<int>(list->coordList[i].x),
                      static_cast<int>(list->coordList[i].y));
  }
}

void PrintQZAttachLocStruct(const char *label, const QZLocStruct *location) {
  DriverPrintResult("      %s :\n", label);
  if (location->locType == 0) {
    DriverPrintResult("         Locator Type : (NULL)\n");
    return;
  }
  DriverPrintResult("         Locator Type : %lu\n", static_cast<unsigned long>(location->locType));
  if (location->locType == QZ_LOC_FILENAME) {
    DriverPrintResult("            File Name    : %s\n",
                      location->u.filename != nullptr ? location->u.filename : "");
  }
}

void PrintQZAttachProps(const char *label, const QZAttachStruct *attach) {
  DriverPrintResult("%s\n", label);
  if (attach == nullptr) return;
  bool named = attach->name != nullptr && attach->name[0] != '\0';
  DriverPrintResult("      Name            : %s\n", named ? attach->name : "<null>");
  DriverPrintResult("      Original size   : %d\n", static_cast<int>(attach->origSize));
  DriverPrintResult("      Compressed size : %d\n", static_cast<int>(attach->compSize));
  PrintQZAttachLocStruct("Locator", &attach->loc);
}

void PrintQZCurrency(const char *label, const QZCurrencyStruct *currency) {
  DriverPrintResult("%s\n", label);
  if (currency == nullptr) return;
  bool hasValue = currency->value != nullptr && currency->value[0] != '\0';
  DriverPrintResult("      Value          : %s\n", hasValue ? currency->value : "<null>");
  DriverPrintResult("      Currency Code  : %s\n", currency->currencyCode);
  if ((gQuietMode & kQuietTimes) != 0) {
    DriverPrintResult("      Conversion Date: **\n");
  } else {
    DriverPrintResult("      Conversion Date: %lu\n",
                      static_cast<unsigned long>(static_cast<uint32_t>(currency->conversionDate)));
  }
  const QZFuncCurrencyList *list = &currency->funcCurrencyList;
  uint32_t count = list->funcCurrencyList != nullptr ? list->numItems : 0;
  DriverPrintResult("      Functional Currency List: %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) {
    const QZFuncCurrencyStruct *item = &list->funcCurrencyList[i];
    DriverPrintResult("      Functional Currency Struct:\n");
    bool itemValue = item->value != nullptr && item->value[0] != '\0';
    DriverPrintResult("         Value          : %s\n", itemValue ? item->value : "<null>");
    DriverPrintResult("         Currency Code  : %s\n", item->currencyCode);
  }
}

void PrintQZValueStruct(const char *prefix, const QZValueStruct *value) {
  if (prefix == nullptr) prefix = "";
  DriverPutResult(prefix, "Value:  ");
  for (const ValuePrintRow &row : kValuePrintRows) {
    if (row.dataType != value->dataType || row.print == nullptr) continue;
    row.print(row.label, prefix, value);
    return;
  }
  DriverPrintResult("<undefined data type tag = %u>\n", static_cast<unsigned>(value->dataType));
}

void PrintQZValueList(const char *prefix, const QZValueList *list) {
  if (prefix == nullptr) prefix = "";
  uint32_t count = list->valueList != nullptr ? list->numItems : 0;
  DriverPrintResult("%sValue List : %u items\n", prefix, static_cast<unsigned>(count));
  std::string nested = NestedPrefix(prefix);
  for (uint32_t i = 0; i < count; ++i) PrintQZValueStruct(nested.c_str(), &list->valueList[i]);
}

void PrintQZValueListList(const QZValueListList *list) {
  uint32_t count = list->valueListList != nullptr ? list->numItems : 0;
  DriverPrintResult("Value List List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZValueList("   ", &list->valueListList[i]);
}

void PrintQZBooleanList(const char *title, const QZBooleanList *list) {
  uint32_t count = list->booleanList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s : %u items\n", title, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) {
    DriverPrintResult(list->booleanList[i] ? "   Item %3u : TRUE\n" : "   Item %3u : FALSE\n", static_cast<unsigned>(i));
  }
}

void PrintQZEntryListFieldStruct(const QZEntryListFieldStruct *item) {
  DriverPrintResult("   Entry List Field Struct:\n");
  PrintLong("      Field Id :", static_cast<int32_t>(item->fieldId));
  PrintUInt("      Column Width:", item->columnWidth);
  char separator[QZ_ENTRYLIST_SEPARATOR_SIZE + 1];
  CopyField(separator, sizeof separator, item->separator);
  PrintChar("      Separator:", separator);
}

void PrintQZEntryListFieldList(const QZEntryListFieldList *list) {
  uint32_t count = list->entryListFieldList != nullptr ? list->numItems : 0;
  DriverPrintResult("Entry List Field List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZEntryListFieldStruct(&list->entryListFieldList[i]);
}

void PrintQZSortList(const QZSortList *list) {
  uint32_t count = list->sortList != nullptr ? list->numItems : 0;
  DriverPrintResult("Sort List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) {
    const QZSortStruct *item = &list->sortList[i];
    DriverPrintResult("   Sort Struct:\n");
    PrintLong("      Field Id :", static_cast<int32_t>(item->fieldId));
    if (item->sortOrder == QZ_SORT_ASCENDING) {
      DriverPrintResult("      Sort Order: ASCENDING\n");
    } else if (item->sortOrder == QZ_SORT_DESCENDING) {
      DriverPrintResult("      Sort Order: DESCENDING\n");
    } else {
      DriverPrintResult("      Sort Order: <undefined tag value = %u>\n", static_cast<unsigned>(item->sortOrder));
    }
  }
}

void PrintQZEntryListStruct(const QZEntryListStruct *item) {
  DriverPrintResult("Entry List Struct:\n");
  if (item == nullptr || !HasEntryId(&item->entryId)) return;
  PrintEntryId(&item->entryId);
  PrintChar("   Short Description :", item->shortDesc);
}

void PrintQZEntryListList(const QZEntryListList *list) {
  uint32_t count = list->entryListList != nullptr ? list->numItems : 0;
  DriverPrintResult("Entry List List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZEntryListStruct(&list->entryListList[i]);
}

namespace {

/* The label of text values (data_types.def). */
constexpr ResultText CharLabel() {
#define QZ_DATA_TYPE_ROW(code, label, shape, prompt, reader, limits) \
  if ((code) == QZ_DATA_TYPE_CHAR) return {label, sizeof label - 1};
#include "data_types.def"
#undef QZ_DATA_TYPE_ROW
  return {"", 0};
}

}  // namespace

void PrintQZFieldValueStruct(const QZFieldValueStruct *item) {
  const QZValueStruct &value = item->value;
  if (value.dataType == QZ_DATA_TYPE_CHAR && item->fieldId != 15) {
    /* The usual field, a text: its three lines in one piece, as below. */
    static constexpr ResultText kLabel = CharLabel();
    char digits[kResultDigits];
    ResultText id = ResultDigits(item->fieldId, digits);
    if (value.u.charVal == nullptr) {
      DriverPutResult("Field Value Struct:\n   Field Id : ", id, "\n   Value:  ", kLabel, "\n");
    } else {
      DriverPutResult("Field Value Struct:\n   Field Id : ", id, "\n   Value:  ", kLabel, " ", value.u.charVal, "\n");
    }
    return;
  }
  DriverPrintResult("Field Value Struct:\n");
  PrintQZInternalId("   Field Id :", item->fieldId);
  if (item->fieldId == 15 && item->value.dataType == QZ_DATA_TYPE_CHAR) {
    APIPrintStatusHistory("   Value: ", item->value.u.charVal);
  } else {
    PrintQZValueStruct("   ", &item->value);
  }
}

void PrintQZFieldValueList(const QZFieldValueList *list) {
  uint32_t count = list->fieldValueList != nullptr ? list->numItems : 0;
  DriverPutResultNumber("Field Value List :", count, " items\n");
  for (uint32_t i = 0; i < count; ++i) PrintQZFieldValueStruct(&list->fieldValueList[i]);
}

void PrintQZFieldValueListList(const QZFieldValueListList *list) {
  uint32_t count = list->fieldValueListList != nullptr ? list->numItems : 0;
  DriverPrintResult("Field Value List List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZFieldValueList(&list->fieldValueListList[i]);
}

void PrintQZEntryListFieldValueStruct(const QZEntryListFieldValueStruct *item) {
  DriverPrintResult("Entry List Struct:\n");
  if (item == nullptr || !HasEntryId(&item->entryId)) return;
  PrintEntryId(&item->entryId);
  DriverPrintResult("Entry Field/Value List:\n");
  QZFieldValueList none = {0, nullptr};
  PrintQZFieldValueList(item->entryValues != nullptr ? item->entryValues : &none);
}

void PrintQZEntryListFieldValueList(const QZEntryListFieldValueList *list) {
  uint32_t count = list->entryListFieldValueList != nullptr ? list->numItems : 0;
  DriverPrintResult("Entry List List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZEntryListFieldValueStruct(&list->entryListFieldValueList[i]);
}

void PrintQZEntryBlockStruct(const QZEntryBlockStruct *block) {
  DriverPrintResult("Entry Block Struct:\n");
  if (block != nullptr) DriverPrintResult("   Block Size : %d\n", static_cast<int>(block->numItems));
}

void PrintQZEntryBlockList(const QZEntryBlockList *list) {
  uint32_t count = list->entryBlockList != nullptr ? list->numItems : 0;
  DriverPrintResult("Entry Block List : %u items\n", static_cast<unsigned>(count));
  if (count == 0) return;
  uint32_t total = 0;
  for (uint32_t i = 0; i < count; ++i) {
    PrintQZEntryBlockStruct(&list->entryBlockList[i]);
    total += list->entryBlockList[i].numItems;
  }
  DriverPrintResult("Total compressed size : %u bytes\n", static_cast<unsigned>(total));
}

/* ---- decoded histories ---- */

void PrintQZStatusHistoryList(const char *label, const QZStatusHistoryList *list) {
  uint32_t count = list->statusHistoryList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s %u stat hist items\n", label, static_cast<unsigned>(count));
  std::string indent = HistoryIndent(label);
  for (uint32_t i = 0; i < count; ++i) {
    const QZStatusHistoryStruct *item = &list->statusHistoryList[i];
    if (item->user[0] != '\0') {
      PrintHistoryTime(indent.c_str(), i, item->timeVal, item->user, true);
    } else {
      DriverPrintResult("%s %u - \n", indent.c_str(), static_cast<unsigned>(i));
    }
  }
}

void PrintQZDiaryList(const char *label, const QZDiaryList *list) {
  uint32_t count = list->diaryList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s %u diary entries\n", label, static_cast<unsigned>(count));
  std::string indent = HistoryIndent(label);
  std::string textIndent = indent + "   ";
  for (uint32_t i = 0; i < count; ++i) {
    const QZDiaryStruct *item = &list->diaryList[i];
    PrintHistoryTime(indent.c_str(), i, item->timeVal, item->user, false);
    PrintChar(textIndent.c_str(), item->value);
  }
}

int APIPrintDiary(const char *label, const char *text) {
  QZDiaryList list = {0, nullptr};
  QZStatusList status = {0, nullptr};
  int code = QZDecodeDiary(GetControlStructPtr(), text, &list, &status);
  if (code < 2) {
    PrintQZDiaryList(label, &list);
  } else if (bSvcEntryCall || FirstMessage(&status) == 339) {
    PrintChar(label, text != nullptr ? text : " ");
  } else {
    DriverPrintResult("%s   DECODE DIARY FAILURE\n", label);
    PrintQZStatusList(&status);
  }
  FreeQZDiaryList(&list, QZ_FALSE);
  FreeQZStatusList(&status, QZ_FALSE);
  return code;
}

int APIPrintStatusHistory(const char *label, const char *text) {
  QZStatusHistoryList list = {0, nullptr};
  QZStatusList status = {0, nullptr};
  int code = QZDecodeStatusHistory(GetControlStructPtr(), text, &list, &status);
  if (code < 2) {
    PrintQZStatusHistoryList(label, &list);
  } else if (bSvcEntryCall) {
    PrintChar(label, text != nullptr ? text : " ");
  } else {
    DriverPrintResult("%s   DECODE STATUS-HISTORY FAILURE\n", label);
    PrintQZStatusList(&status);
  }
  FreeQZStatusHistoryList(&list, QZ_FALSE);
  FreeQZStatusList(&status, QZ_FALSE);
  return code;
}

void APIPrintDiaryList(const char *label, const char *itemLabel, const QZTextStringList *list) {
  uint32_t count = list->textStringList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s : %u items\n", label, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) APIPrintDiary(itemLabel, list->textStringList[i]);
}
