/*
 * The prompt readers of form-structure parts: the kind of a form (regular,
 * join, view, display-only, vendor), field mappings, property lists and
 * display instances, and the archive and audit settings of a form.
 */
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "driver.h"

namespace {

/* Bit `n` (taken modulo 32) of a 32-bit mask. */
QZLong32 WithBit(QZLong32 mask, int32_t n) {
  // The remainder keeps the sign of n, so 32 is added and the modulo taken again to land in 0 to
  // 31: -1 gives -1, then 31, while 35 gives 3, then 35, then 3.
  uint32_t bit = static_cast<uint32_t>(((n % 32) + 32) % 32);
  // Shifting and combining as unsigned keeps bit 31 from being shifted into the sign of a signed
  // integer.
  return static_cast<QZLong32>(static_cast<uint32_t>(mask) | (1u << bit));
}

/* Asks how many marks, then each mark, setting its bit in `mask`. */
void ReadMarks(QZLong32 *mask, const char *countPrompt, const char *markPrompt) {
  // A count of zero or less asks for no marks and leaves the mask as it was. Marks are added to
  // the bits already there, so a repeated mark changes nothing.
  int32_t count = GetInt(countPrompt, 1);
  for (int32_t i = 0; i < count; ++i) *mask = WithBit(*mask, GetInt(markPrompt, 0));
}

}  // namespace

// Clears the structure before reading, so the kinds that ask nothing more keep an all-zero union.
// The stored type decides which union member is filled, and whoever reads the union has to go by
// that same type.
void GetQZCompoundSchema(QZCompoundSchema *schema) {
  memset(schema, 0, sizeof *schema);
  uint32_t type = GetUnsignedInt("Schema Type (1): ", 1);
  // Type 0 and types above 5 become 1. Type 4 is kept but, like 1, has no further questions.
  schema->schemaType = type == 0 || type > 5 ? 1 : type;
  switch (schema->schemaType) {
    case 2: {
      QZJoinSchema *join = &schema->u.join;
      GetCharInto("   Join member A name : ", "", join->memberA, sizeof join->memberA);
      GetCharInto("   Join member B name : ", "", join->memberB, sizeof join->memberB);
      GetQZQualifierStruct(&join->joinQual);
      join->option = GetUnsignedInt("   Join option(0): ", 0);
      break;
    }
    case 3:
      GetCharInto("   View table name : ", "", schema->u.view.tableName, sizeof schema->u.view.tableName);
      GetCharInto("   Key Field : ", "", schema->u.view.keyField, sizeof schema->u.view.keyField);
      break;
    case 5:
      GetCharInto("   Vendor name : ", "", schema->u.vendor.vendorName, sizeof schema->u.vendor.vendorName);
      GetCharInto("   Vendor table name : ", "", schema->u.vendor.tableName, sizeof schema->u.vendor.tableName);
      break;
    default: break;
  }
}

void GetQZFieldMapping(QZFieldMappingStruct *mapping) {
  memset(mapping, 0, sizeof *mapping);
  uint32_t type = GetUnsignedInt("Field Mapping Type (1): ", 1);
  // Answers above 4 fall back to 1, while 0 is kept as typed; neither asks for anything more.
  mapping->fieldType = type > 4 ? 1 : type;
  switch (mapping->fieldType) {
    case 2: {
      uint32_t index = GetUnsignedInt("   schema index (0): ", 0);
      // The index picks one of the two members of a join, so anything but 0 or 1 is turned into 0.
      mapping->u.join.schemaIndex = index > 1 ? 0 : index;
      mapping->u.join.realId = GetULong32("   real Id : ", 0);
      break;
    }
    case 3: GetCharInto("   field name : ", "", mapping->u.view.fieldName, sizeof mapping->u.view.fieldName); break;
    case 4:
      GetCharInto("   field name : ", "", mapping->u.vendor.fieldName, sizeof mapping->u.vendor.fieldName);
      break;
    default: break;
  }
}

// Keeps the count and the array in step: when none are asked for or the array cannot be had, the
// pointer is null and the count 0, so a loop over the count never touches a null array.
void GetQZPropList(QZPropList *list, bool offerFile) {
  list->numItems = GetUnsignedInt("Number of Properties (0): ", 0);
  list->propList =
      list->numItems == 0 ? nullptr : static_cast<QZPropStruct *>(AnswerCalloc(list->numItems, sizeof(QZPropStruct)));
  if (list->propList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) {
    list->propList[i].prop = GetULong32("Prop Tag (0): ", 0);
    GetQZValueStruct(&list->propList[i].value, offerFile);
  }
}

// Reads the properties common to all views first and then one property list per instance, both
// through GetQZPropList. The offerFile choice is handed down unchanged to the reader of each
// property value.
void GetQZDisplayInstanceList(QZDisplayInstanceList *list, bool offerFile) {
  memset(list, 0, sizeof *list);
  DriverPutPrompt("Getting the Common Properties for this field\n");
  GetQZPropList(&list->commonProps, offerFile);
  list->numItems = GetUnsignedInt("Number of display instances (0): ", 0);
  list->dInstanceList =
      list->numItems == 0
          ? nullptr
          : static_cast<QZDisplayInstanceStruct *>(AnswerCalloc(list->numItems, sizeof(QZDisplayInstanceStruct)));
  if (list->dInstanceList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) {
    list->dInstanceList[i].vui = GetULong32("vui ID (0): ", 0);
    GetQZPropList(&list->dInstanceList[i].props, offerFile);
  }
}

// Builds the archive type from the bits of one answer, then reads the query and the schedule. The
// structure must be filled or zeroed on entry, because its old type decides whether the old
// destination is treated as a path to free.
void GetQZArchiveInfoStruct(QZArchiveInfoStruct *archive) {
  uint32_t answer = GetUnsignedInt(
      "Archive Type (0-None, 1-Form, 2-Delete, 3-Form&Delete, Add 32 for 'No Attachments, Add 64 for 'No Diary "
      "fields' ): ",
      1);
  if (answer == 0) {
    // What the structure holds is released before the memset wipes the pointers; the structure
    // itself stays in use.
    FreeQZArchiveInfoStruct(archive, QZ_FALSE);
    memset(archive, 0, sizeof *archive);
    return;
  }
  /* The form name and the directory path share their place: a path that
   * replaces a name (or an earlier path) clears it first, so neither a
   * stale pointer nor a leaked path is left behind. */
  auto dropPath = [archive]() {
    if (archive->archiveType == 4 || archive->archiveType == 8) free(archive->archiveDest.dirPath);
    memset(&archive->archiveDest, 0, sizeof archive->archiveDest);
  };
  dropPath();
  archive->archiveType = 0;
  if ((answer & 1) != 0) {
    archive->archiveType = 1;
    GetCharInto("Archive Form Name : ", "", archive->archiveDest.formName, sizeof archive->archiveDest.formName);
  }
  // A destination is a single choice, so a later one replaces an earlier one. Answer 12 asks for
  // two paths, first for 8 and then for 4, and keeps the second with type 4; answer 5 reads a form
  // name and then replaces it with a path.
  for (uint32_t bit : {8u, 4u}) {
    if ((answer & bit) == 0) continue;
    char *path = nullptr;
    GetMallocChar("Archive Dir Path : ", "", &path);
    dropPath();
    archive->archiveType = bit;
    archive->archiveDest.dirPath = path;
  }
  if ((answer & 2) != 0) archive->archiveType += 2;
  // The two option bits are added unless the type is exactly 2. Answer 35 goes from 1 to 3 to 35,
  // while answer 34 stays 2.
  if (archive->archiveType != 2) archive->archiveType += answer & (32 | 64);
  archive->enable = GetUnsignedInt("Enable Archive (0): ", 0);
  GetQZQualifierStruct(&archive->query);
  QZDayStruct *when = &archive->archiveTime;
  memset(when, 0, sizeof *when);
  if (GetQZBoolean("Do you want to archive now? (F): ", QZ_FALSE)) {
    int32_t seconds = GetInt("Enter secs from now: (>= 0) (0): ", 0);
    time_t now = time(nullptr);
    struct tm local;
    // If the clock or the conversion below fails, the schedule stays all zero, with the type,
    // destination and query already set.
    if (now == static_cast<time_t>(-1)) return;
    // The offset is added before the split into calendar parts so that it carries over: 3600
    // seconds from 23:30 normally gives 0:30 on the next day.
    now += seconds;
    if (localtime_r(&now, &local) == nullptr) return;
    when->monthday = WithBit(when->monthday, local.tm_mday);
    // tm_wday counts from Sunday as 0, the same numbering the typed weekday marks use.
    when->weekday = WithBit(when->weekday, local.tm_wday);
    when->hourmask = WithBit(when->hourmask, local.tm_hour);
    when->minute = static_cast<QZULong32>(local.tm_min);
    return;
  }
  ReadMarks(&when->monthday, "how many days to set in day/month format? (> 0) (1): ",
            "date of the day, 0 to 30 for month/day (0): ");
  // Each mark is a bit number, not a value: marks 0 and 6, Sunday and Saturday, give 1 + 64 = 65.
  ReadMarks(&when->weekday, "how many days to set in day/week format? (> 0) (1): ",
            "date of the day, 0 to 6 for sunday to saturday (0): ");
  ReadMarks(&when->hourmask, "how many hour marks to set in a day? (> 0) (1): ",
            "hour of the day, 0 to 23 for 24 hours of a day (0): ");
  when->minute = GetULong32("set minute mark of the hour ? (0-59) (0): ", 0);
}

void GetQZAuditInfoStruct(QZAuditInfoStruct *audit) {
  uint32_t style = GetUnsignedInt("Audit Style (0-None, 1-Copy, 2-Log): ", 1);
  if (style == 0) {
    FreeQZAuditInfoStruct(audit, QZ_FALSE);
    memset(audit, 0, sizeof *audit);
    return;
  }
  audit->style = 0;
  // Any other style is stored as 0 and asks for no form name, though the questions below are still
  // put.
  if (style == 1 || style == 2) {
    audit->style = style;
    GetCharInto("Audit Form Name : ", "", audit->formName, sizeof audit->formName);
  }
  audit->enable = GetUnsignedInt("Enable Audit (0): ", 0);
  GetQZQualifierStruct(&audit->query);
  audit->auditOnlyChangedFields = GetUnsignedInt("Audit Only Changed Fields (0-Default, 1-Yes, 2-No) (0): ", 1);
}
