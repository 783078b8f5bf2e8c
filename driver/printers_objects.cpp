/*
 * The printers of field mappings, containers and their owners, references,
 * bulk entry results, object change times and the workflow debugger's
 * location and breakpoints. Bulk output documents go straight to standard
 * output, as the XML commands write theirs; everything else goes through
 * the calling thread's result channel.
 */
#include <stdio.h>
#include <string.h>

#include <string>

#include "driver.h"

namespace {

const char *const kStageTexts[] = {"Idle...", "Busy...", "pre-API", "pre-Qual", "Phase 1",
                                   "Phase 2", "Phase 3", "Escalation", "CMDB", "post-API"};

std::string Name(const char *field, size_t size) { return std::string(field, strnlen(field, size)); }

const char *Text(const char *text) { return text != nullptr ? text : ""; }

}  // namespace

void PrintQZFieldMapping(const char *label, const QZFieldMappingStruct *mapping) {
  DriverPrintResult("%s\n", label);
  switch (mapping->fieldType) {
    case 0: DriverPrintResult("   Field type:  <none>\n"); break;
    case 1: DriverPrintResult("   Field type:  REGULAR\n"); break;
    case 2:
      DriverPrintResult("   Field type:  JOIN\n");
      PrintUInt("   Schema Index: ", mapping->u.join.schemaIndex);
      PrintQZInternalId("   Field Id :", mapping->u.join.realId);
      break;
    case 3:
    case 4:
      DriverPrintResult(mapping->fieldType == 3 ? "   Field type:  VIEW\n" : "   Field type:  VENDOR\n");
      PrintChar("   External Field Name: ", Name(mapping->u.view.fieldName, sizeof mapping->u.view.fieldName).c_str());
      break;
    default:
      DriverPrintResult("   Field type:    <undefined fieldType = %u>\n", static_cast<unsigned>(mapping->fieldType));
      break;
  }
}

void PrintQZFieldMappingList(const char *title, const QZFieldMappingList *list) {
  uint32_t count = list->fieldMappingList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s : %u items\n", title, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZFieldMapping(" Field mapping: ", &list->fieldMappingList[i]);
}

void PrintQZContainerOwnerObj(const char *prefix, const QZContainerOwnerObj *owner) {
  DriverPrintResult("%sOwner Object Type: %d\n", prefix, static_cast<int>(owner->type));
  if (owner->type != 0 && owner->type != 1) {
    DriverPrintResult("%sOwner Object Name: %s\n", prefix, Name(owner->ownerName, sizeof owner->ownerName).c_str());
  }
}

void PrintQZContainerOwnerObjList(const QZContainerOwnerObjList *list) {
  uint32_t count = list->containerOwnerObjList != nullptr ? list->numItems : 0;
  DriverPrintResult("Owner Object List (%u)\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZContainerOwnerObj("   ", &list->containerOwnerObjList[i]);
}

void PrintQZContainerInfo(const char *prefix, const QZContainerInfo *container) {
  DriverPrintResult("%sContainer Info Name: %s\n", prefix, Name(container->name, sizeof container->name).c_str());
  DriverPrintResult("%s   Type: %u\n", prefix, static_cast<unsigned>(container->type));
  PrintQZContainerOwnerObjList(&container->ownerObjList);
}

void PrintQZContainerInfoList(const char *title, const char *itemPrefix, const QZContainerInfoList *list) {
  uint32_t count = list->containerInfoList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s (%u)\n", title, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZContainerInfo(itemPrefix, &list->containerInfoList[i]);
}

void PrintQZExtReferenceStruct(const char *prefix, const QZExtReferenceStruct *reference) {
  DriverPrintResult("%sExternal Reference Info:\n", prefix);
  std::string label = std::string(prefix) + "Group List:";
  PrintQZInternalIdList(label.c_str(), prefix, &reference->groupList);
  PrintQZValueStruct(prefix, &reference->value);
}

void PrintQZReferenceStruct(const char *prefix, const QZReferenceStruct *reference) {
  DriverPrintResult("%sReference Info:\n", prefix);
  DriverPrintResult("%s   Label: %s\n", prefix, Text(reference->label));
  DriverPrintResult("%s   Description: %s\n", prefix, Text(reference->description));
  DriverPrintResult("%s   Type: %u\n", prefix, static_cast<unsigned>(reference->type));
  DriverPrintResult("%s   Data Type: %u\n", prefix, static_cast<unsigned>(reference->reference.dataType));
  if (reference->reference.dataType == 0) {
    const QZNameType &name = reference->reference.u.name;
    DriverPrintResult("%s   QZS Reference: %s\n", prefix, Name(name, sizeof name).c_str());
  } else if (reference->reference.dataType == 1) {
    PrintQZExtReferenceStruct((std::string(prefix) + "   ").c_str(), &reference->reference.u.extRef);
  }
}

void PrintQZReferenceList(const QZReferenceList *list) {
  uint32_t count = list->referenceList != nullptr ? list->numItems : 0;
  DriverPrintResult("Reference List (%u)\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZReferenceStruct("   ", &list->referenceList[i]);
}

void PrintQZBulkEntryReturnList(const QZBulkEntryReturnList *list) {
  uint32_t count = list->bulkEntryReturnList != nullptr ? list->numItems : 0;
  DriverPrintResult("Bulk Entry Result List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) {
    const QZBulkEntryReturn *result = &list->bulkEntryReturnList[i];
    DriverPrintResult("   Entry Call Type : %u\n", static_cast<unsigned>(result->entryCallType));
    switch (result->entryCallType) {
      case 1:
      case 4: {
        const QZEntryReturn &entry = result->entryCallType == 1 ? result->u.createEntryRet : result->u.mergeEntryRet;
        std::string id = Name(entry.entryId, sizeof entry.entryId);
        PrintChar("      Entry id: ", id.c_str());
        if (result->entryCallType == 1) SaveCreateEntryId(id.c_str());
        PrintQZStatusListIndent("      ", &entry.status);
        break;
      }
      case 5:
      case 6: {
        const QZXMLEntryReturn &xml = result->entryCallType == 5 ? result->u.xmlCreateEntryRet : result->u.xmlSetEntryRet;
        DriverFlushResults();
        fprintf(stdout, "      %s\n", Text(xml.outputDoc));
        PrintQZStatusListIndent("      ", &xml.status);
        break;
      }
      case 2: PrintQZStatusListIndent("      ", &result->u.setEntryRet); break;
      case 3: PrintQZStatusListIndent("      ", &result->u.deleteEntryRet); break;
      case 7: PrintQZStatusListIndent("      ", &result->u.xmlDeleteEntryRet); break;
      default: break;
    }
  }
}

void PrintQZObjectChangeTimestamps(const char *prefix, const QZObjectChangeTimestamps *entry) {
  struct Kind {
    uint32_t type;
    const char *text;
  };
  static const Kind kKinds[] = {{1, "Schema:\t"},    {5, "Filter:\t"},     {6, "Active Link:\t"}, {8, "Char Menu:\t"},
                                {9, "Escalation:\t"}, {12, "Container:\t"}, {17, "Image:\t"}};
  const char *kind = "Unknown object type: ";
  for (const Kind &row : kKinds) {
    if (row.type == entry->objectType) kind = row.text;
  }
  DriverPrintResult("%s%s", prefix, kind);
  DriverPrintResult("Last create %d, change %d, delete %d.\n", static_cast<int>(entry->createTime),
                    static_cast<int>(entry->changeTime), static_cast<int>(entry->deleteTime));
}

void PrintQZObjectChangeTimestampList(const QZObjectChangeTimestampList *list) {
  if (list == nullptr) return;
  uint32_t count = list->objectChanges != nullptr ? list->numItems : 0;
  DriverPrintResult("QZObjectChangeTimestamps (%u items)\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZObjectChangeTimestamps("   ", &list->objectChanges[i]);
}

const char *WfdGetStageText(uint32_t stage) { return stage < 10 ? kStageTexts[stage] : "????"; }

void PrintWFDLocationStruct(const char *label, const QZWfdCurrentLocation *location) {
  char text[4 * kLineSize];
  const char *stage = WfdGetStageText(location->stage);
  const char *api = Text(location->apiName);
  const char *form = Text(location->schemaName);
  const char *filter = Text(location->filterName);
  switch (location->stage) {
    case 0:
    case 1: snprintf(text, sizeof text, "%s", stage); break;
    case 2:
    case 9: snprintf(text, sizeof text, "(%s) %s", stage, api); break;
    case 3: snprintf(text, sizeof text, "(%s) %s->%s->%s", stage, api, form, filter); break;
    case 4:
    case 5:
    case 6:
    case 7:
      snprintf(text, sizeof text, "(%s) %s->%s->%s%s->action #%d (%s)%s", stage, api, form, filter,
               location->elseArm ? "(else)" : "", static_cast<int>(location->actionNumber),
               Text(location->actionText), location->deferred ? " - deferred" : "");
      break;
    case 8:
      snprintf(text, sizeof text, "(%s) %s->%s%s%s", stage, api, form, filter[0] != '\0' ? "->" : "", filter);
      break;
    default: snprintf(text, sizeof text, "????..."); break;
  }
  PrintChar(label, text);
}

void PrintWFDBreakpoint(const QZWfdBreakpoint *breakpoint, bool local) {
  DriverPrintResult(" -- %s %3d: %s", local ? "Local Bkpt" : "BreakPoint", static_cast<int>(breakpoint->id),
                    breakpoint->disabled ? "[disabled]" : "");
  if (breakpoint->passCount != 0) DriverPrintResult("[passcnt=%d]", static_cast<int>(breakpoint->passCount));
  DriverPrintResult("\n");
  DriverPrintResult("   Filter:\"%s\"  Schema:\"%s\" (%s) (%s) action #%d\n", Text(breakpoint->filterName),
                    Text(breakpoint->schemaName), WfdGetStageText(breakpoint->stage),
                    breakpoint->elsePath ? "else" : "if", static_cast<int>(breakpoint->actionIndex));
  if (breakpoint->qualifier != nullptr && breakpoint->qualifier->operation != 0) {
    PrintQZQualifierStruct("", breakpoint->qualifier);
  }
  DriverPrintResult("\n");
}
