/*
 * The commands on several fields of a form at once: get, set and create
 * many. Every attribute is a list with one item per field; the set and
 * create commands read pointer lists whose items may each be left out.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"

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
  auto *namesArg = AskFor("Change field names? (F): ", [&] { GetQZNamePtrList(&names, ""); return &names; });
  auto *mappingsArg = AskFor("Change field mappings? (F): ", [&] {
    GetQZFieldMappingPtrList(&mappings);
    return &mappings;
  });
  auto *optionsArg = AskFor("Change options? (F): ", [&] { GetQZUnsignedIntPtrList(&options); return &options; });
  auto *createModesArg = AskFor("Change create modes? (F): ", [&] {
    GetQZUnsignedIntPtrList(&createModes);
    return &createModes;
  });
  auto *fieldOptionsArg = AskFor("Change field options? (F): ", [&] {
    GetQZUnsignedIntPtrList(&fieldOptions);
    return &fieldOptions;
  });
  auto *defaultsArg = AskFor("Change default values? (F): ", [&] { GetQZValuePtrList(&defaults); return &defaults; });
  auto *permissionsArg = AskFor("Change field permissions? (F): ", [&] {
    GetQZPermissionListPtrList(true, &permissions);
    return &permissions;
  });
  auto *limitsArg = AskFor("Change field limits? (F): ", [&] {
    GetQZFieldLimitPtrList(nullptr, &limits);
    return &limits;
  });
  auto *displaysArg = AskFor("Change field display instances? (F): ", [&] {
    GetQZDisplayInstanceListPtrList(&displays);
    return &displays;
  });
  auto *helpArg = AskFor("Change field help text? (F): ", [&] { GetQZTextStringList(&helpTexts); return &helpTexts; });
  auto *ownersArg = AskFor("Change field owners? (F): ", [&] { GetQZAccessNamePtrList(&owners, ""); return &owners; });
  auto *diariesArg = AskFor("Change field change diaries? (F): ", [&] {
    GetQZTextStringList(&diaries);
    return &diaries;
  });
  auto *setOptionsArg = AskFor("Have set field options? (F): ", [&] {
    GetQZUnsignedIntList(&setOptions);
    return &setOptions;
  });
  QZStatusListList perField = {};
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = QZSetMultipleFields(
      GetControlStructPtr(), schema, &ids, namesArg, mappingsArg,
      optionsArg, createModesArg,
      fieldOptionsArg, defaultsArg,
      permissionsArg, limitsArg, displaysArg,
      helpArg, ownersArg, diariesArg,
      setOptionsArg, &perField, &status);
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
  auto *namesArg = AskFor("Have field names? (T): ", [&] { GetQZNamePtrList(&names, ""); return &names; }, QZ_TRUE);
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
  auto *defaultsArg = AskFor("Have default values? (T): ", [&] {
    GetQZValuePtrList(&defaults);
    return &defaults;
  }, QZ_TRUE);
  auto *permissionsArg = AskFor("Have field permissions? (T): ", [&] {
    GetQZPermissionListPtrList(true, &permissions);
    return &permissions;
  }, QZ_TRUE);
  auto *limitsArg = AskFor("Have field limits? (T): ", [&] {
    GetQZFieldLimitPtrList(&dataTypes, &limits);
    return &limits;
  }, QZ_TRUE);
  auto *displaysArg = AskFor("Have field display instances? (T): ", [&] {
    GetQZDisplayInstanceListPtrList(&displays);
    return &displays;
  }, QZ_TRUE);
  auto *helpArg = AskFor("Have field help text? (T): ", [&] {
    GetQZTextStringList(&helpTexts);
    return &helpTexts;
  }, QZ_TRUE);
  auto *ownersArg = AskFor("Have field owners? (T): ", [&] {
    GetQZAccessNamePtrList(&owners, "");
    return &owners;
  }, QZ_TRUE);
  auto *diariesArg = AskFor("Have field change diaries? (T): ", [&] {
    GetQZTextStringList(&diaries);
    return &diaries;
  }, QZ_TRUE);
  /* On success the call hands back the server's ids in a new array; the
   * one sent stays ours. */
  QZInternalId *sentIds = ids.internalIdList;
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = QZCreateMultipleFields(GetControlStructPtr(), schema, &ids, &reservedOk, namesArg,
                                    &mappings, &dataTypes, &options, &createModes, &fieldOptions,
                                    defaultsArg, permissionsArg,
                                    limitsArg, displaysArg,
                                    helpArg, ownersArg,
                                    diariesArg, &status);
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
