/*
 * The commands on several fields of a form at once: get, set and create
 * many. Every attribute is a list with one item per field; the set and
 * create commands read pointer lists whose items may each be left out.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"

namespace {

void ReadSchemaName(char *name) { GetCharInto("Schema name: ", "", name, sizeof(QZNameType)); }

bool Ask(const char *question, QZBoolean dflt) { return GetQZBoolean(question, dflt) != 0; }

}  // namespace

int APIQZGetMultipleFields() {
  DriverPrintHeader("GET MULTIPLE FIELDS");
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalIdList wanted = {0, nullptr};
  DriverPrintPrompt("Ids of fields to retrieve:\n");
  GetQZInternalIdList(&wanted);
  QZBooleanList exists = {};
  QZInternalIdList ids = {};
  QZNameList names = {};
  QZFieldMappingList mappings = {};
  QZUnsignedIntList dataTypes = {}, options = {}, createModes = {}, fieldOptions = {};
  QZValueList defaults = {};
  QZPermissionListList permissions = {};
  QZFieldLimitList limits = {};
  QZDisplayInstanceListList displays = {};
  QZTextStringList helpTexts = {}, diaries = {};
  QZTimestampList timestamps = {};
  QZAccessNameList owners = {}, lastChanged = {};
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleFields(GetControlStructPtr(), schema, &wanted, &exists, &ids, &names, &mappings, &dataTypes,
                               &options, &createModes, &fieldOptions, &defaults, &permissions, &limits, &displays,
                               &helpTexts, &timestamps, &owners, &lastChanged, &diaries, status);
  };
  int code = RunAPICall("QZGetMultipleFields", call, [&] {
    PrintQZBooleanList("Field exists list", &exists);
    PrintQZInternalIdList("Field ID list", "   ", &ids);
    PrintQZNameList("Field name list", "   ", &names);
    PrintQZFieldMappingList("Field mapping list", &mappings);
    PrintQZUnsignedIntList("Datatype list", "   ", &dataTypes);
    PrintQZUnsignedIntList("Field option list", "   ", &options);
    PrintQZUnsignedIntList("Field create mode list", "   ", &createModes);
    PrintQZUnsignedIntList("Field bit option list", "   ", &fieldOptions);
    PrintQZValueList("", &defaults);
    PrintQZPermissionListList("Permissions", &permissions);
    PrintQZFieldLimitList("Field limits", &limits);
    PrintQZDisplayInstanceListList("Display Instances", &displays);
    PrintQZTextStringList("Help text list", "   Help text: ", &helpTexts);
    PrintQZTimestampList("Last update time list: ", "   ", &timestamps);
    PrintQZAccessNameList("Owner list", "   ", &owners);
    PrintQZAccessNameList("Last changed list", "   ", &lastChanged);
    APIPrintDiaryList("Change Diary list", "   Change diary: ", &diaries);
  });
  FreeQZInternalIdList(&wanted, QZ_FALSE);
  FreeQZBooleanList(&exists, QZ_FALSE);
  FreeQZInternalIdList(&ids, QZ_FALSE);
  FreeQZNameList(&names, QZ_FALSE);
  FreeQZFieldMappingList(&mappings, QZ_FALSE);
  FreeQZUnsignedIntList(&dataTypes, QZ_FALSE);
  FreeQZUnsignedIntList(&options, QZ_FALSE);
  FreeQZUnsignedIntList(&createModes, QZ_FALSE);
  FreeQZUnsignedIntList(&fieldOptions, QZ_FALSE);
  FreeQZValueList(&defaults, QZ_FALSE);
  FreeQZPermissionListList(&permissions, QZ_FALSE);
  FreeQZFieldLimitList(&limits, QZ_FALSE);
  FreeQZDisplayInstanceListList(&displays, QZ_FALSE);
  FreeQZTextStringList(&helpTexts, QZ_FALSE);
  FreeQZTimestampList(&timestamps, QZ_FALSE);
  FreeQZAccessNameList(&owners, QZ_FALSE);
  FreeQZAccessNameList(&lastChanged, QZ_FALSE);
  FreeQZTextStringList(&diaries, QZ_FALSE);
  return code;
}

int APIQZSetMultipleFields() {
  DriverPrintHeader("SET MULTIPLE FIELDS");
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalIdList ids = {0, nullptr};
  DriverPrintPrompt("Ids of fields to set:\n");
  GetQZInternalIdList(&ids);
  QZNamePtrList names = {};
  QZFieldMappingPtrList mappings = {};
  QZUnsignedIntPtrList options = {}, createModes = {}, fieldOptions = {};
  QZValuePtrList defaults = {};
  QZPermissionListPtrList permissions = {};
  QZFieldLimitPtrList limits = {};
  QZDisplayInstanceListPtrList displays = {};
  QZTextStringList helpTexts = {}, diaries = {};
  QZAccessNamePtrList owners = {};
  QZUnsignedIntList setOptions = {};
  bool hasNames = Ask("Change field names? (F): ", QZ_FALSE);
  if (hasNames) GetQZNamePtrList(&names, "");
  bool hasMappings = Ask("Change field mappings? (F): ", QZ_FALSE);
  if (hasMappings) GetQZFieldMappingPtrList(&mappings);
  bool hasOptions = Ask("Change options? (F): ", QZ_FALSE);
  if (hasOptions) GetQZUnsignedIntPtrList(&options);
  bool hasCreateModes = Ask("Change create modes? (F): ", QZ_FALSE);
  if (hasCreateModes) GetQZUnsignedIntPtrList(&createModes);
  bool hasFieldOptions = Ask("Change field options? (F): ", QZ_FALSE);
  if (hasFieldOptions) GetQZUnsignedIntPtrList(&fieldOptions);
  bool hasDefaults = Ask("Change default values? (F): ", QZ_FALSE);
  if (hasDefaults) GetQZValuePtrList(&defaults);
  bool hasPermissions = Ask("Change field permissions? (F): ", QZ_FALSE);
  if (hasPermissions) GetQZPermissionListPtrList(true, &permissions);
  bool hasLimits = Ask("Change field limits? (F): ", QZ_FALSE);
  if (hasLimits) GetQZFieldLimitPtrList(nullptr, &limits);
  bool hasDisplays = Ask("Change field display instances? (F): ", QZ_FALSE);
  if (hasDisplays) GetQZDisplayInstanceListPtrList(&displays);
  bool hasHelp = Ask("Change field help text? (F): ", QZ_FALSE);
  if (hasHelp) GetQZTextStringList(&helpTexts);
  bool hasOwners = Ask("Change field owners? (F): ", QZ_FALSE);
  if (hasOwners) GetQZAccessNamePtrList(&owners, "");
  bool hasDiaries = Ask("Change field change diaries? (F): ", QZ_FALSE);
  if (hasDiaries) GetQZTextStringList(&diaries);
  bool hasSetOptions = Ask("Have set field options? (F): ", QZ_FALSE);
  if (hasSetOptions) GetQZUnsignedIntList(&setOptions);
  QZStatusListList perField = {};
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = QZSetMultipleFields(
      GetControlStructPtr(), schema, &ids, hasNames ? &names : nullptr, hasMappings ? &mappings : nullptr,
      hasOptions ? &options : nullptr, hasCreateModes ? &createModes : nullptr,
      hasFieldOptions ? &fieldOptions : nullptr, hasDefaults ? &defaults : nullptr,
      hasPermissions ? &permissions : nullptr, hasLimits ? &limits : nullptr, hasDisplays ? &displays : nullptr,
      hasHelp ? &helpTexts : nullptr, hasOwners ? &owners : nullptr, hasDiaries ? &diaries : nullptr,
      hasSetOptions ? &setOptions : nullptr, &perField, &status);
  EndAPICall(&status);
  PrintCallResult("QZSetMultipleFields", code);
  PrintQZStatusListList(&perField);
  FreeQZStatusListList(&perField, QZ_FALSE);
  FreeQZInternalIdList(&ids, QZ_FALSE);
  FreeQZNamePtrList(&names, QZ_FALSE);
  FreeQZFieldMappingPtrList(&mappings, QZ_FALSE);
  FreeQZUnsignedIntPtrList(&options, QZ_FALSE);
  FreeQZUnsignedIntPtrList(&createModes, QZ_FALSE);
  FreeQZUnsignedIntPtrList(&fieldOptions, QZ_FALSE);
  FreeQZValuePtrList(&defaults, QZ_FALSE);
  FreeQZPermissionListPtrList(&permissions, QZ_FALSE);
  FreeQZFieldLimitPtrList(&limits, QZ_FALSE);
  FreeQZDisplayInstanceListPtrList(&displays, QZ_FALSE);
  FreeQZTextStringList(&helpTexts, QZ_FALSE);
  FreeQZAccessNamePtrList(&owners, QZ_FALSE);
  FreeQZTextStringList(&diaries, QZ_FALSE);
  FreeQZUnsignedIntList(&setOptions, QZ_FALSE);
  return FinishStatus(&status, code);
}

int APIQZCreateMultipleFields() {
  DriverPrintHeader("CREATE MULTIPLE FIELDS");
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalIdList ids = {0, nullptr};
  DriverPrintPrompt("Ids of fields to create:\n");
  GetQZInternalIdList(&ids);
  QZBooleanList reservedOk = {};
  DriverPrintPrompt("Reserved Id OK flags for fields to create:\n");
  GetQZBooleanList(&reservedOk);
  QZNamePtrList names = {};
  bool hasNames = Ask("Have field names? (T): ", QZ_TRUE);
  if (hasNames) GetQZNamePtrList(&names, "");
  QZFieldMappingList mappings = {};
  DriverPrintPrompt("Field mappings for fields to create:\n");
  GetQZFieldMappingList(&mappings);
  QZUnsignedIntList dataTypes = {}, options = {}, createModes = {}, fieldOptions = {};
  DriverPrintPrompt("Data types of fields to create:\n");
  GetQZUnsignedIntList(&dataTypes);
  DriverPrintPrompt("Options of fields to create:\n");
  GetQZUnsignedIntList(&options);
  DriverPrintPrompt("Create modes of fields to create:\n");
  GetQZUnsignedIntList(&createModes);
  DriverPrintPrompt("Field options of fields to create:\n");
  GetQZUnsignedIntList(&fieldOptions);
  QZValuePtrList defaults = {};
  QZPermissionListPtrList permissions = {};
  QZFieldLimitPtrList limits = {};
  QZDisplayInstanceListPtrList displays = {};
  QZTextStringList helpTexts = {}, diaries = {};
  QZAccessNamePtrList owners = {};
  bool hasDefaults = Ask("Have default values? (T): ", QZ_TRUE);
  if (hasDefaults) GetQZValuePtrList(&defaults);
  bool hasPermissions = Ask("Have field permissions? (T): ", QZ_TRUE);
  if (hasPermissions) GetQZPermissionListPtrList(true, &permissions);
  bool hasLimits = Ask("Have field limits? (T): ", QZ_TRUE);
  if (hasLimits) GetQZFieldLimitPtrList(&dataTypes, &limits);
  bool hasDisplays = Ask("Have field display instances? (T): ", QZ_TRUE);
  if (hasDisplays) GetQZDisplayInstanceListPtrList(&displays);
  bool hasHelp = Ask("Have field help text? (T): ", QZ_TRUE);
  if (hasHelp) GetQZTextStringList(&helpTexts);
  bool hasOwners = Ask("Have field owners? (T): ", QZ_TRUE);
  if (hasOwners) GetQZAccessNamePtrList(&owners, "");
  bool hasDiaries = Ask("Have field change diaries? (T): ", QZ_TRUE);
  if (hasDiaries) GetQZTextStringList(&diaries);
  /* On success the call hands back the server's ids in a new array; the
   * one sent stays ours. */
  QZInternalId *sentIds = ids.internalIdList;
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = QZCreateMultipleFields(GetControlStructPtr(), schema, &ids, &reservedOk, hasNames ? &names : nullptr,
                                    &mappings, &dataTypes, &options, &createModes, &fieldOptions,
                                    hasDefaults ? &defaults : nullptr, hasPermissions ? &permissions : nullptr,
                                    hasLimits ? &limits : nullptr, hasDisplays ? &displays : nullptr,
                                    hasHelp ? &helpTexts : nullptr, hasOwners ? &owners : nullptr,
                                    hasDiaries ? &diaries : nullptr, &status);
  EndAPICall(&status);
  PrintCallResult("QZCreateMultipleFields", code);
  PrintQZInternalIdList("Field Id List:", "              ", &ids);
  if (ids.internalIdList != sentIds) free(sentIds);
  FreeQZInternalIdList(&ids, QZ_FALSE);
  FreeQZBooleanList(&reservedOk, QZ_FALSE);
  FreeQZNamePtrList(&names, QZ_FALSE);
  FreeQZFieldMappingList(&mappings, QZ_FALSE);
  FreeQZUnsignedIntList(&dataTypes, QZ_FALSE);
  FreeQZUnsignedIntList(&options, QZ_FALSE);
  FreeQZUnsignedIntList(&createModes, QZ_FALSE);
  FreeQZUnsignedIntList(&fieldOptions, QZ_FALSE);
  FreeQZValuePtrList(&defaults, QZ_FALSE);
  FreeQZPermissionListPtrList(&permissions, QZ_FALSE);
  FreeQZFieldLimitPtrList(&limits, QZ_FALSE);
  FreeQZDisplayInstanceListPtrList(&displays, QZ_FALSE);
  FreeQZTextStringList(&helpTexts, QZ_FALSE);
  FreeQZAccessNamePtrList(&owners, QZ_FALSE);
  FreeQZTextStringList(&diaries, QZ_FALSE);
  return FinishStatus(&status, code);
}
