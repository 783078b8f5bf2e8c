/*
 * The printers of form-structure parts: archive and audit settings, the
 * kind of a form, object and display properties (by name, from the tables
 * object_props.def and display_props.def) and display instances.
 */
#include <string>

#include "driver.h"

namespace {

// The number is the property code as stored in a property struct, and the name is the text printed
// for it.
struct PropName {
  uint32_t number;
  const char *name;
};

// Each QZ_OBJECT_PROP entry of the included list expands to one row. The macro has to be defined
// before the include and is removed after it, so the list stays the single place to add a name.
const PropName kObjectProps[] = {
#define QZ_OBJECT_PROP(number, name) {number, name},
#include "object_props.def"
#undef QZ_OBJECT_PROP
};

const PropName kDisplayProps[] = {
#define QZ_DISPLAY_PROP(number, name) {number, name},
#include "display_props.def"
#undef QZ_DISPLAY_PROP
};

// Taking the array by reference lets N be deduced, so the caller passes no length that could go
// stale. The scan is linear and the first match wins if a number occurs twice. Null means that the
// number has no name.
template <size_t N>
const char *FindName(const PropName (&table)[N], uint32_t number) {
  for (const PropName &row : table) {
    if (row.number == number) return row.name;
  }
  return nullptr;
}

template <size_t N>
void PrintPropList(const PropName (&table)[N], const char *prefix, const char *title, const QZPropList *list) {
  if (prefix == nullptr) prefix = "";
  // Items are counted only when there is an array to read, so a null array with a nonzero numItems
  // prints 0 items.
  uint32_t count = list->propList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s%sProp List : %u items\n", prefix, title, static_cast<unsigned>(count));
  std::string nested = NestedPrefix(prefix);
  for (uint32_t i = 0; i < count; ++i) {
    const QZPropStruct *prop = &list->propList[i];
    // This leaves the line open; the name or the undefined form below closes it. The value then
    // goes under the nested prefix, one level in from its property.
    DriverPrintResult("%sProp Struct:  ", prefix);
    const char *name = FindName(table, prop->prop);
    if (name != nullptr) {
      DriverPrintResult("%s\n", name);
    } else {
      DriverPrintResult("   <undefined property = %u>\n", static_cast<unsigned>(prop->prop));
    }
    PrintQZValueStruct(nested.c_str(), &prop->value);
  }
}

}  // namespace

// The counts are computed from the generated tables and so follow the included lists without a
// separate edit.
const int kObjectPropNameCount = static_cast<int>(sizeof kObjectProps / sizeof kObjectProps[0]);
const int kDisplayPropNameCount = static_cast<int>(sizeof kDisplayProps / sizeof kDisplayProps[0]);

void PrintQZArchiveInfo(const QZArchiveInfoStruct *archive) {
  DriverPrintResult("Archive Struct:\n");
  PrintUInt("   Enable:", archive->enable);
  // With type 0 the destination, times and query are skipped, and the output goes from Enable
  // straight to ArchiveFrom.
  if (archive->archiveType != 0) {
    PrintUInt("   Type:", archive->archiveType);
    // The type is tested as bits, and bit 1 takes precedence over 4 and 8. Type 5 (1 and 4) prints
    // the form, type 8 prints the directory path, and type 2 prints neither but still shows the
    // times and the query.
    if ((archive->archiveType & 1) != 0) {
      PrintChar("   Form:", archive->archiveDest.formName);
    } else if ((archive->archiveType & (4 | 8)) != 0) {
      PrintChar("   Dir Path:", archive->archiveDest.dirPath);
    }
    // The time fields are printed as plain numbers, not decoded into lists of hours or days.
    PrintUInt("   Hour:", static_cast<uint32_t>(archive->archiveTime.hourmask));
    PrintUInt("   Minute:", archive->archiveTime.minute);
    PrintUInt("   Monthday:", static_cast<uint32_t>(archive->archiveTime.monthday));
    PrintUInt("   Weekday:", static_cast<uint32_t>(archive->archiveTime.weekday));
    PrintQZQualifierStruct("  ", &archive->query);
  }
  PrintChar("   ArchiveFrom:", archive->archiveFrom);
}

void PrintQZAuditInfo(const QZAuditInfoStruct *audit) {
  if (audit == nullptr) return;
  DriverPrintResult("Audit Struct:\n");
  PrintUInt("   Enable:", audit->enable);
  // The form name is printed in both branches; a nonzero style adds the style, the query and the
  // mask around it.
  if (audit->style != 0) {
    PrintUInt("   Style:", audit->style);
    PrintChar("   Form:", audit->formName);
    PrintQZQualifierStruct("  ", &audit->query);
    PrintUInt("   Audit Mask:", audit->auditOnlyChangedFields);
  } else {
    PrintChar("   Form:", audit->formName);
  }
}

void PrintQZCompoundSchema(const QZCompoundSchema *schema) {
  if (schema == nullptr) return;
  DriverPrintResult("Compound Schema Info:  ");
  // The type selects which part of u is read. The heading above has no newline, so each case
  // begins by finishing that line; a new case must do the same.
  switch (schema->schemaType) {
    case 0: DriverPrintResult("<none>\n"); break;
    case 1: DriverPrintResult("REGULAR\n"); break;
    case 2:
      DriverPrintResult("JOIN\n");
      DriverPrintResult("  Join member A %s \n", schema->u.join.memberA);
      DriverPrintResult("  Join member B %s \n", schema->u.join.memberB);
      // The label is passed in the place where other calls give the indentation.
      PrintQZQualifierStruct("  Join qualification", &schema->u.join.joinQual);
      DriverPrintResult("  Join option %d \n", static_cast<int>(schema->u.join.option));
      break;
    case 3:
      DriverPrintResult("VIEW\n");
      DriverPrintResult("  View table name %s \n", schema->u.view.tableName);
      break;
    case 4: DriverPrintResult("DIALOG\n"); break;
    case 5:
      DriverPrintResult("VENDOR\n");
      DriverPrintResult("  Vendor name %s \n", schema->u.vendor.vendorName);
      DriverPrintResult("  Vendor table name %s \n", schema->u.vendor.tableName);
      break;
    default: DriverPrintResult("  <undefined schemaType = %u>\n", static_cast<unsigned>(schema->schemaType)); break;
  }
}

void PrintQZCompoundSchemaList(const QZCompoundSchemaList *list) {
  uint32_t count = list->compoundSchemaList != nullptr ? list->numItems : 0;
  DriverPrintResult("Compound Schema List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZCompoundSchema(&list->compoundSchemaList[i]);
}

// This wrapper and the next differ only in the name table. A list must go to the one that matches
// its kind, since the same number is looked up in a different table.
void PrintQZObjectPropList(const char *prefix, const char *title, const QZPropList *list) {
  PrintPropList(kObjectProps, prefix, title, list);
}

void PrintQZDisplayPropList(const char *prefix, const char *title, const QZPropList *list) {
  PrintPropList(kDisplayProps, prefix, title, list);
}

void PrintQZDisplayPropListList(const char *title, const char *itemLabel, const QZPropListList *list) {
  uint32_t count = list->propListList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s List : %u items\n", title, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) {
    char prefix[96];
    // The label is cut to 64 characters so that the index survives. The longest result is 64 + 2 +
    // 10 digits + 2 = 78 characters plus the terminator, which fits in 96.
    snprintf(prefix, sizeof prefix, "%.64s [%u] ", itemLabel, static_cast<unsigned>(i));
    PrintQZDisplayPropList(prefix, "   ", &list->propListList[i]);
  }
}

void PrintQZDisplayInstanceList(const QZDisplayInstanceList *list) {
  uint32_t count = list->dInstanceList != nullptr ? list->numItems : 0;
  DriverPrintResult("Display Instance List : %u items\n", static_cast<unsigned>(count));
  // Without instances the common properties are not printed either, even if the list holds some.
  if (count == 0) return;
  PrintQZDisplayPropList("   ", "Common ", &list->commonProps);
  for (uint32_t i = 0; i < count; ++i) {
    // The instance number is the position in the array, counted from 0; the VUI number comes from
    // the data.
    DriverPrintResult("   Display Instance : #%u for VUI %lu\n", static_cast<unsigned>(i),
                      static_cast<unsigned long>(list->dInstanceList[i].vui));
    PrintQZDisplayPropList("   ", "Instance ", &list->dInstanceList[i].props);
  }
}

void PrintQZDisplayInstanceListList(const char *title, const QZDisplayInstanceListList *list) {
  uint32_t count = list->displayInstanceListList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s : %u items\n", title, static_cast<unsigned>(count));
  // Each inner list prints its own count line, so an empty one still appears as 0 items.
  for (uint32_t i = 0; i < count; ++i) PrintQZDisplayInstanceList(&list->displayInstanceListList[i]);
}
