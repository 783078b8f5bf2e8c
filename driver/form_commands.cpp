/*
 * The form commands: get, set, create, delete and list forms. Each handler
 * follows the pattern of the entry commands: header, prompts in a fixed
 * order, the call, result header and return code, the results (only for a
 * code of 0 or 1), the status list, and the release of all it built. The
 * set command passes every attribute not chosen as absent.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"

namespace {

void ReadSchemaName(char *name) { GetCharInto("Schema name: ", "", name, sizeof(QZNameType)); }

void ReadSubAdminGroups(QZInternalIdList *ids) {
  DriverPrintPrompt("Ids of sub admin groups allowed to access schema:\n");
  GetQZInternalIdList(ids);
}

void ReadRequiredFields(QZInternalIdList *ids) {
  DriverPrintPrompt("Ids of fields, which must be on the schema:\n");
  GetQZInternalIdList(ids);
}

/* Everything a form carries besides its name, as the get, set and create
 * calls take it. */
struct FormParts {
  QZCompoundSchema schema;
  QZPermissionList groups;
  QZInternalIdList subAdmins;
  QZEntryListFieldList listFields;
  QZSortList sort;
  QZIndexList indexes;
  QZArchiveInfoStruct archive;
  QZAuditInfoStruct audit;
  QZNameType defaultVui;
  QZPropList props;

  FormParts() { memset(this, 0, sizeof *this); }
  ~FormParts() {
    FreeQZCompoundSchema(&schema, QZ_FALSE);
    FreeQZPermissionList(&groups, QZ_FALSE);
    FreeQZInternalIdList(&subAdmins, QZ_FALSE);
    FreeQZEntryListFieldList(&listFields, QZ_FALSE);
    FreeQZSortList(&sort, QZ_FALSE);
    FreeQZIndexList(&indexes, QZ_FALSE);
    FreeQZArchiveInfoStruct(&archive, QZ_FALSE);
    FreeQZAuditInfoStruct(&audit, QZ_FALSE);
    FreeQZPropList(&props, QZ_FALSE);
  }
};

bool Ask(const char *question) { return GetQZBoolean(question, QZ_FALSE) != 0; }

}  // namespace

int APIQZGetSchema() {
  DriverPrintHeader("GET SCHEMA");
  QZNameType name;
  ReadSchemaName(name);
  FormParts parts;
  QZSchemaInheritanceList inheritance = {};
  char *helpText = nullptr;
  char *changeDiary = nullptr;
  QZTimestamp timestamp = 0;
  QZAccessNameType owner = "";
  QZAccessNameType lastChanged = "";
  auto call = [&](QZStatusList *status) {
    return QZGetSchema(GetControlStructPtr(), name, &parts.schema, &inheritance, &parts.groups, &parts.subAdmins,
                       &parts.listFields, &parts.sort, &parts.indexes, &parts.archive, &parts.audit, parts.defaultVui,
                       &helpText, &timestamp, owner, lastChanged, &changeDiary, &parts.props, status);
  };
  int code = RunAPICall("QZGetSchema", call, [&] {
    PrintQZCompoundSchema(&parts.schema);
    PrintQZPermissionList(&parts.groups, false);
    PrintQZInternalIdList("Sub Admin Group list: ", "   ", &parts.subAdmins);
    PrintQZEntryListFieldList(&parts.listFields);
    PrintQZSortList(&parts.sort);
    PrintQZIndexList(&parts.indexes);
    PrintQZArchiveInfo(&parts.archive);
    PrintQZAuditInfo(&parts.audit);
    PrintChar("Default VUI: ", parts.defaultVui);
    PrintChar("Help text: ", helpText);
    PrintQZTimestamp("Last update time: ", timestamp);
    PrintChar("Owner: ", owner);
    PrintChar("Last changed: ", lastChanged);
    APIPrintDiary("Change Diary: ", changeDiary);
    PrintQZObjectPropList("", "", &parts.props);
  });
  FreeQZSchemaInheritanceList(&inheritance, QZ_FALSE);
  free(helpText);
  free(changeDiary);
  return code;
}

int APIQZSetSchema() {
  DriverPrintHeader("SET SCHEMA");
  QZNameType name;
  ReadSchemaName(name);
  FormParts parts;
  QZNameType newName = "";
  QZAccessNameType owner = "";
  char *helpText = nullptr;
  char *changeDiary = nullptr;
  bool hasNewName = Ask("Change schema name? (F): ");
  if (hasNewName) GetCharInto("New name (): ", "", newName, sizeof newName);
  bool hasSchema = Ask("Change compound schema info? (F): ");
  if (hasSchema) GetQZCompoundSchema(&parts.schema);
  bool hasGroups = Ask("Change group list? (F): ");
  if (hasGroups) GetQZPermissionList(false, &parts.groups);
  bool hasSubAdmins = Ask("Change sub admin group list? (F): ");
  if (hasSubAdmins) ReadSubAdminGroups(&parts.subAdmins);
  bool hasListFields = Ask("Change query list fields? (F): ");
  if (hasListFields) GetQZEntryListFieldList(&parts.listFields);
  bool hasSort = Ask("Change sort list? (F): ");
  if (hasSort) GetQZSortList(&parts.sort);
  bool hasIndexes = Ask("Change index list? (F): ");
  if (hasIndexes) GetQZIndexList(&parts.indexes);
  bool hasArchive = Ask("Change archive info? (F): ");
  if (hasArchive) GetQZArchiveInfoStruct(&parts.archive);
  bool hasAudit = Ask("Change audit info? (F): ");
  if (hasAudit) GetQZAuditInfoStruct(&parts.audit);
  bool hasDefaultVui = Ask("Change default VUI? (F): ");
  if (hasDefaultVui) GetCharInto("   Default VUI (): ", "", parts.defaultVui, sizeof parts.defaultVui);
  bool hasHelp = Ask("Change help text? (F): ");
  if (hasHelp) GetMallocChar("   Help Text (): ", "", &helpText);
  bool hasOwner = Ask("Change owner? (F): ");
  if (hasOwner) GetCharInto("   Owner (): ", "", owner, sizeof owner);
  bool hasDiary = Ask("Add to change diary? (F): ");
  if (hasDiary) GetMallocChar("   Change Diary (): ", "", &changeDiary);
  bool hasProps = Ask("Change object properties? (F): ");
  if (hasProps) GetQZPropList(&parts.props, false);
  auto call = [&](QZStatusList *status) {
    return QZSetSchema(GetControlStructPtr(), name, hasNewName ? newName : nullptr, hasSchema ? &parts.schema : nullptr,
                       nullptr, hasGroups ? &parts.groups : nullptr, hasSubAdmins ? &parts.subAdmins : nullptr,
                       hasListFields ? &parts.listFields : nullptr, hasSort ? &parts.sort : nullptr,
                       hasIndexes ? &parts.indexes : nullptr, hasArchive ? &parts.archive : nullptr,
                       hasAudit ? &parts.audit : nullptr, hasDefaultVui ? parts.defaultVui : nullptr,
                       hasHelp ? helpText : nullptr, hasOwner ? owner : nullptr, hasDiary ? changeDiary : nullptr,
                       hasProps ? &parts.props : nullptr, 0, status);
  };
  int code = RunAPICall("QZSetSchema", call);
  free(helpText);
  free(changeDiary);
  return code;
}

int APIQZCreateSchema() {
  DriverPrintHeader("CREATE SCHEMA");
  QZNameType name;
  ReadSchemaName(name);
  FormParts parts;
  GetQZCompoundSchema(&parts.schema);
  GetQZPermissionList(false, &parts.groups);
  ReadSubAdminGroups(&parts.subAdmins);
  GetQZEntryListFieldList(&parts.listFields);
  GetQZSortList(&parts.sort);
  GetQZIndexList(&parts.indexes);
  if (Ask("Create archive info? (F): ")) GetQZArchiveInfoStruct(&parts.archive);
  if (Ask("Create audit info? (F): ")) GetQZAuditInfoStruct(&parts.audit);
  GetCharInto("Default Vui (): ", "", parts.defaultVui, sizeof parts.defaultVui);
  char *helpText = nullptr;
  GetMallocChar("Help Text (): ", "", &helpText);
  QZAccessNameType owner = "";
  GetCharInto("Owner (): ", "", owner, sizeof owner);
  char *changeDiary = nullptr;
  GetMallocChar("Change Diary (): ", "", &changeDiary);
  GetQZPropList(&parts.props, false);
  QZSchemaInheritanceList inheritance = {};
  auto call = [&](QZStatusList *status) {
    return QZCreateSchema(GetControlStructPtr(), name, &parts.schema, &inheritance, &parts.groups, &parts.subAdmins,
                          &parts.listFields, &parts.sort, &parts.indexes, &parts.archive, &parts.audit,
                          parts.defaultVui, helpText, owner, changeDiary, &parts.props, status);
  };
  int code = RunAPICall("QZCreateSchema", call);
  free(helpText);
  free(changeDiary);
  return code;
}

int APIQZDeleteSchema() {
  DriverPrintHeader("DELETE SCHEMA");
  QZNameType name;
  ReadSchemaName(name);
  uint32_t option = GetUnsignedInt("Delete option ? (0): ", 0);
  auto call = [&](QZStatusList *status) {
    return QZDeleteSchema(GetControlStructPtr(), name, option, status);
  };
  return RunAPICall("QZDeleteSchema", call);
}

int APIQZGetListSchema() {
  DriverPrintHeader("GETLIST SCHEMA");
  QZTimestamp since = GetQZTimestamp("Get all changed since (0): ", 0);
  uint32_t type = GetUnsignedInt(
      "Type of schema (all,regular,join,view,uplink,downlink,dialog,\n                vendor) (0-6,8) (0): ", 0);
  if (GetQZBoolean("Include hidden schemas (T): ", QZ_TRUE)) type += 1024;
  QZNameType name = "";
  uint32_t kind = type & 1023;
  if (kind == 4 || kind == 5) ReadSchemaName(name);
  QZInternalIdList fields = {0, nullptr};
  ReadRequiredFields(&fields);
  QZPropList props = {0, nullptr};
  GetQZPropList(&props, false);
  QZNameList names = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListSchema(GetControlStructPtr(), since, type, name, &fields, &props, &names, status);
  };
  int code = RunAPICall("QZGetListSchema", call, [&] {
    PrintQZNameList("Schema list: ", "   ", &names);
    SaveFirstSchemaListName(&names);
    FreeQZNameList(&names, QZ_FALSE);
  });
  FreeQZInternalIdList(&fields, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  return code;
}
