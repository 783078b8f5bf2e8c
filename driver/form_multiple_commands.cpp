/*
 * The form and view commands that answer several objects at once: get
 * several forms (with the per-name exists report), list forms with their
 * aliases, get several views, and ask for the external forms and fields
 * that could become forms and fields.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"

namespace {

void ReadRequiredFields(QZInternalIdList *ids) {
  DriverPrintPrompt("Ids of fields, which must be on the schema:\n");
  GetQZInternalIdList(ids);
}

bool Has(uint32_t index, uint32_t count, const void *array) { return array != nullptr && index < count; }

}  // namespace

int APIQZGetMultipleSchemas() {
  DriverPrintHeader("GET MULTIPLE SCHEMAS");
  QZTimestamp since = GetQZTimestamp("Get all changed since (0): ", 0);
  QZUnsignedIntList types = {0, nullptr};
  DriverPrintPrompt("Get schema type list:\n");
  GetQZSchemaTypeList(&types);
  QZNameList wanted = {0, nullptr};
  DriverPrintPrompt("Get schemas by name:\n");
  GetQZNameList(&wanted, "");
  QZInternalIdList fields = {0, nullptr};
  ReadRequiredFields(&fields);
  QZBooleanList exists = {};
  QZNameList names = {};
  QZCompoundSchemaList schemas = {};
  QZSchemaInheritanceListList inheritance = {};
  QZPermissionListList groups = {};
  QZInternalIdListList admins = {};
  QZEntryListFieldListList listFields = {};
  QZSortListList sorts = {};
  QZIndexListList indexes = {};
  QZArchiveInfoList archives = {};
  QZAuditInfoList audits = {};
  QZNameList defaultVuis = {};
  QZTextStringList helpTexts = {}, diaries = {};
  QZTimestampList timestamps = {};
  QZAccessNameList owners = {}, lastChanged = {};
  QZPropListList props = {};
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleSchemas(GetControlStructPtr(), since, &types, &wanted, &fields, &exists, &names, &schemas,
                                &inheritance, &groups, &admins, &listFields, &sorts, &indexes, &archives, &audits,
                                &defaultVuis, &helpTexts, &timestamps, &owners, &lastChanged, &diaries, &props, status);
  };
  int code = RunAPICall("QZGetMultipleSchemas", call, [&] {
    uint32_t found = exists.booleanList != nullptr ? exists.numItems : 0;
    if (wanted.numItems > 0 && wanted.nameList != nullptr) {
      PrintChar("Exist list:", nullptr);
      for (uint32_t i = 0; i < wanted.numItems; ++i) {
        DriverPrintResult("   Schema : %s\n", wanted.nameList[i]);
        PrintQZBoolean("    exists: ", i < found ? exists.booleanList[i] : QZ_FALSE);
      }
    }
    for (uint32_t i = 0; i < found; ++i) {
      if (!exists.booleanList[i]) continue;
      PrintChar("\nSchema name: ", Has(i, names.numItems, names.nameList) ? names.nameList[i] : "");
      if (Has(i, schemas.numItems, schemas.compoundSchemaList)) PrintQZCompoundSchema(&schemas.compoundSchemaList[i]);
      if (Has(i, groups.numItems, groups.permissionListList)) {
        PrintQZPermissionList(&groups.permissionListList[i], false);
      }
      if (Has(i, admins.numItems, admins.internalIdListList)) {
        PrintQZInternalIdList("Admin group list: ", "   ", &admins.internalIdListList[i]);
      }
      if (Has(i, listFields.numItems, listFields.entryListFieldListList)) {
        PrintQZEntryListFieldList(&listFields.entryListFieldListList[i]);
      }
      if (Has(i, sorts.numItems, sorts.sortListList)) PrintQZSortList(&sorts.sortListList[i]);
      if (Has(i, indexes.numItems, indexes.indexListList)) PrintQZIndexList(&indexes.indexListList[i]);
      if (Has(i, archives.numItems, archives.archiveInfoList)) PrintQZArchiveInfo(&archives.archiveInfoList[i]);
      if (Has(i, audits.numItems, audits.auditInfoList)) PrintQZAuditInfo(&audits.auditInfoList[i]);
      PrintChar("Default VUI: ", Has(i, defaultVuis.numItems, defaultVuis.nameList) ? defaultVuis.nameList[i] : "");
      PrintChar("Help Text: ",
                Has(i, helpTexts.numItems, helpTexts.textStringList) ? helpTexts.textStringList[i] : nullptr);
      PrintQZTimestamp("Timestamp: ",
                       Has(i, timestamps.numItems, timestamps.timestampList) ? timestamps.timestampList[i] : 0);
      PrintChar("Owner: ", Has(i, owners.numItems, owners.accessNameList) ? owners.accessNameList[i] : "");
      PrintChar("Last changed: ",
                Has(i, lastChanged.numItems, lastChanged.accessNameList) ? lastChanged.accessNameList[i] : "");
      APIPrintDiary("Change diary: ",
                    Has(i, diaries.numItems, diaries.textStringList) ? diaries.textStringList[i] : nullptr);
      if (Has(i, props.numItems, props.propListList)) {
        PrintQZObjectPropList("   ", "Object property: ", &props.propListList[i]);
      }
    }
  });
  FreeQZUnsignedIntList(&types, QZ_FALSE);
  FreeQZNameList(&wanted, QZ_FALSE);
  FreeQZInternalIdList(&fields, QZ_FALSE);
  FreeQZBooleanList(&exists, QZ_FALSE);
  FreeQZNameList(&names, QZ_FALSE);
  FreeQZCompoundSchemaList(&schemas, QZ_FALSE);
  FreeQZSchemaInheritanceListList(&inheritance, QZ_FALSE);
  FreeQZPermissionListList(&groups, QZ_FALSE);
  FreeQZInternalIdListList(&admins, QZ_FALSE);
  FreeQZEntryListFieldListList(&listFields, QZ_FALSE);
  FreeQZSortListList(&sorts, QZ_FALSE);
  FreeQZIndexListList(&indexes, QZ_FALSE);
  FreeQZArchiveInfoList(&archives, QZ_FALSE);
  FreeQZAuditInfoList(&audits, QZ_FALSE);
  FreeQZNameList(&defaultVuis, QZ_FALSE);
  FreeQZTextStringList(&helpTexts, QZ_FALSE);
  FreeQZTimestampList(&timestamps, QZ_FALSE);
  FreeQZAccessNameList(&owners, QZ_FALSE);
  FreeQZAccessNameList(&lastChanged, QZ_FALSE);
  FreeQZTextStringList(&diaries, QZ_FALSE);
  FreeQZPropListList(&props, QZ_FALSE);
  return code;
}

int APIQZGetListSchemaWithAlias() {
  DriverPrintHeader("GETLIST SCHEMA WITH ALIAS");
  QZTimestamp since = GetQZTimestamp("Get all changed since (0): ", 0);
  uint32_t type = GetUnsignedInt("Type of schema (all,regular,join,view,uplink,downlink,dialog) (0-6) (0): ", 0);
  if (GetQZBoolean("Include hidden schemas (T): ", QZ_TRUE)) type += 1024;
  QZNameType name = "";
  uint32_t kind = type & 1023;
  if (kind == 4 || kind == 5) GetCharInto("Schema name: ", "", name, sizeof name);
  QZNameType vui = "";
  GetCharInto("Vui desired (): ", "", vui, sizeof vui);
  QZInternalIdList fields = {0, nullptr};
  ReadRequiredFields(&fields);
  QZNameList names = {0, nullptr}, aliases = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListSchemaWithAlias(GetControlStructPtr(), since, type, name, &fields, vui, nullptr, &names, &aliases,
                                    status);
  };
  int code = RunAPICall("QZGetListSchemaWithAlias", call, [&] {
    PrintQZNameList("Schema list: ", "   ", &names);
    PrintQZNameList("Alias list: ", "   ", &aliases);
  });
  FreeQZInternalIdList(&fields, QZ_FALSE);
  FreeQZNameList(&names, QZ_FALSE);
  FreeQZNameList(&aliases, QZ_FALSE);
  return code;
}

int APIQZGetMultipleVUIs() {
  DriverPrintHeader("GET MULTIPLE VUIS");
  QZNameType schema;
  GetCharInto("Schema name: ", "", schema, sizeof schema);
  QZTimestamp since = GetQZTimestamp("Get all changed since (0): ", 0);
  QZInternalIdList wanted = {0, nullptr};
  DriverPrintPrompt("Ids of vuis to retrieve:\n");
  GetQZInternalIdList(&wanted);
  QZBooleanList exists = {};
  QZInternalIdList ids = {};
  QZNameList names = {};
  QZLocaleList locales = {};
  QZUnsignedIntList types = {};
  QZPropListList props = {};
  QZTextStringList helpTexts = {}, diaries = {};
  QZTimestampList timestamps = {};
  QZAccessNameList owners = {}, lastChanged = {};
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleVUIs(GetControlStructPtr(), schema, &wanted, since, &exists, &ids, &names, &locales, &types,
                             &props, &helpTexts, &timestamps, &owners, &lastChanged, &diaries, status);
  };
  int code = RunAPICall("QZGetMultipleVUIs", call, [&] {
    PrintQZBooleanList("VUI exists list", &exists);
    PrintQZInternalIdList("VUI ID list", "   ", &ids);
    PrintQZNameList("VUI name list", "   ", &names);
    PrintQZLocaleList("VUI locale list", "   ", &locales);
    PrintQZUnsignedIntList("Datatype list", "   ", &types);
    PrintQZTextStringList("Help text list", "   Help text: ", &helpTexts);
    PrintQZTimestampList("Last update time list: ", "   ", &timestamps);
    PrintQZAccessNameList("Owner list", "   ", &owners);
    PrintQZAccessNameList("Last changed list", "   ", &lastChanged);
    APIPrintDiaryList("Change Diary list", "   Change diary: ", &diaries);
    PrintQZDisplayPropListList("Display Properties", "   ", &props);
  });
  FreeQZInternalIdList(&wanted, QZ_FALSE);
  FreeQZBooleanList(&exists, QZ_FALSE);
  FreeQZInternalIdList(&ids, QZ_FALSE);
  FreeQZNameList(&names, QZ_FALSE);
  FreeQZLocaleList(&locales, QZ_FALSE);
  FreeQZUnsignedIntList(&types, QZ_FALSE);
  FreeQZPropListList(&props, QZ_FALSE);
  FreeQZTextStringList(&helpTexts, QZ_FALSE);
  FreeQZTimestampList(&timestamps, QZ_FALSE);
  FreeQZAccessNameList(&owners, QZ_FALSE);
  FreeQZAccessNameList(&lastChanged, QZ_FALSE);
  FreeQZTextStringList(&diaries, QZ_FALSE);
  return code;
}

int APIQZGetListExtSchemaCandidates() {
  DriverPrintHeader("GET LIST EXTERNAL SCHEMA CANDIDATES");
  QZULong32 type = GetUnsignedInt("Schema Type (0): ", 0);
  QZCompoundSchemaList schemas = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListExtSchemaCandidates(GetControlStructPtr(), type, &schemas, status);
  };
  int code = RunAPICall("QZGetListExtSchemaCandidates", call, [&] { PrintQZCompoundSchemaList(&schemas); });
  FreeQZCompoundSchemaList(&schemas, QZ_FALSE);
  return code;
}

int APIQZGetMultipleExtFieldCandidates() {
  DriverPrintHeader("GET MULTIPLE EXTERNAL FIELD CANDIDATES");
  QZCompoundSchema schema;
  GetQZCompoundSchema(&schema);
  QZFieldMappingList mappings = {0, nullptr};
  QZFieldLimitList limits = {0, nullptr};
  QZUnsignedIntList types = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleExtFieldCandidates(GetControlStructPtr(), &schema, &mappings, &limits, &types, status);
  };
  int code = RunAPICall("QZGetMultipleExtFieldCandidates", call, [&] {
    for (uint32_t i = 0; mappings.fieldMappingList != nullptr && i < mappings.numItems; ++i) {
      PrintQZFieldMapping("", &mappings.fieldMappingList[i]);
      if (Has(i, limits.numItems, limits.fieldLimitList)) PrintQZFieldLimitStruct(&limits.fieldLimitList[i]);
      PrintUInt("Datatype: ", Has(i, types.numItems, types.unsignedIntList) ? types.unsignedIntList[i] : 0);
    }
  });
  FreeQZFieldMappingList(&mappings, QZ_FALSE);
  FreeQZFieldLimitList(&limits, QZ_FALSE);
  FreeQZUnsignedIntList(&types, QZ_FALSE);
  FreeQZCompoundSchema(&schema, QZ_FALSE);
  return code;
}
