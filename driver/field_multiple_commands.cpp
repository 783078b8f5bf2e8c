/*
 * The commands on several fields of a form at once: get, set and create
 * many. Every attribute is a list with one item per field; the set and
 * create commands read pointer lists whose items may each be left out.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"
#include "output_list.h"

// Three handlers gather lists from the prompts, make one API call with them and print what comes
// back. Each list lives in an OutputList declared with its matching free function, so the handlers
// release no list themselves; create alone frees one array by hand. Get goes through RunAPICall,
// while set and create run the call steps themselves, because they print a result list whatever
// the code is. In set and create, AskFor yields a null argument for a list the user declines.
int APIQZGetMultipleFields() {
  DriverPrintHeader("GET MULTIPLE FIELDS");
  QZNameType schema;
  ReadSchemaName(schema);
  // Declared apart from ids below: this one holds the ids asked for, the other the ids the call
  // returns.
  OutputList<QZInternalIdList, FreeQZInternalIdList> wanted;
  DriverPutPrompt("Ids of fields to retrieve:\n");
  GetQZInternalIdList(wanted);
  OutputList<QZBooleanList, FreeQZBooleanList> exists;
  OutputList<QZInternalIdList, FreeQZInternalIdList> ids;
  OutputList<QZNameList, FreeQZNameList> names;
  OutputList<QZFieldMappingList, FreeQZFieldMappingList> mappings;
  // Four lists of one type, told apart only by their position in the call. Swapping two of them
  // would still compile and would print, say, create modes as options.
  OutputList<QZUnsignedIntList, FreeQZUnsignedIntList> dataTypes, options, createModes, fieldOptions;
  OutputList<QZValueList, FreeQZValueList> defaults;
  OutputList<QZPermissionListList, FreeQZPermissionListList> permissions;
  OutputList<QZFieldLimitList, FreeQZFieldLimitList> limits;
  OutputList<QZDisplayInstanceListList, FreeQZDisplayInstanceListList> displays;
  OutputList<QZTextStringList, FreeQZTextStringList> helpTexts, diaries;
  OutputList<QZTimestampList, FreeQZTimestampList> timestamps;
  OutputList<QZAccessNameList, FreeQZAccessNameList> owners, lastChanged;
  auto call = [&](QZStatusList *status) {
    // The wrappers convert to the list pointers the call expects, so they are passed without an
    // address operator. The order is that of the API and differs from the declarations above,
    // where lists of one type share a line.
    return QZGetMultipleFields(GetControlStructPtr(), schema, wanted, exists, ids, names, mappings, dataTypes,
                               options, createModes, fieldOptions, defaults, permissions, limits, displays,
                               helpTexts, timestamps, owners, lastChanged, diaries, status);
  };
  // Prints list by list and not field by field: to follow one field, read the same position in
  // each list. The labels are matched to the lists by hand, so a new list needs a line here as
  // well as in the call.
  return RunAPICall("QZGetMultipleFields", call, [&] {
    PrintQZBooleanList("Field exists list", exists);
    PrintQZInternalIdList("Field ID list", "   ", ids);
    PrintQZNameList("Field name list", "   ", names);
    PrintQZFieldMappingList("Field mapping list", mappings);
    PrintQZUnsignedIntList("Datatype list", "   ", dataTypes);
    PrintQZUnsignedIntList("Field option list", "   ", options);
    PrintQZUnsignedIntList("Field create mode list", "   ", createModes);
    PrintQZUnsignedIntList("Field bit option list", "   ", fieldOptions);
    PrintQZValueList("", defaults);
    PrintQZPermissionListList("Permissions", permissions);
    PrintQZFieldLimitList("Field limits", limits);
    PrintQZDisplayInstanceListList("Display Instances", displays);
    PrintQZTextStringList("Help text list", "   Help text: ", helpTexts);
    PrintQZTimestampList("Last update time list: ", "   ", timestamps);
    PrintQZAccessNameList("Owner list", "   ", owners);
    PrintQZAccessNameList("Last changed list", "   ", lastChanged);
    APIPrintDiaryList("Change Diary list", "   Change diary: ", diaries);
  });
}

int APIQZSetMultipleFields() {
  DriverPrintHeader("SET MULTIPLE FIELDS");
  QZNameType schema;
  ReadSchemaName(schema);
  OutputList<QZInternalIdList, FreeQZInternalIdList> ids;
  DriverPutPrompt("Ids of fields to set:\n");
  // The ids are read without a yes or no question, since they say which fields the other lists
  // apply to.
  GetQZInternalIdList(ids);
  OutputList<QZNamePtrList, FreeQZNamePtrList> names;
  OutputList<QZFieldMappingPtrList, FreeQZFieldMappingPtrList> mappings;
  // These hold pointers to numbers, where get uses plain numbers. A plain 0 would be a value to
  // set; a pointer can be null and so leave one field's attribute out.
  OutputList<QZUnsignedIntPtrList, FreeQZUnsignedIntPtrList> options, createModes, fieldOptions;
  OutputList<QZValuePtrList, FreeQZValuePtrList> defaults;
  OutputList<QZPermissionListPtrList, FreeQZPermissionListPtrList> permissions;
  OutputList<QZFieldLimitPtrList, FreeQZFieldLimitPtrList> limits;
  OutputList<QZDisplayInstanceListPtrList, FreeQZDisplayInstanceListPtrList> displays;
  OutputList<QZTextStringList, FreeQZTextStringList> helpTexts, diaries;
  OutputList<QZAccessNamePtrList, FreeQZAccessNamePtrList> owners;
  OutputList<QZUnsignedIntList, FreeQZUnsignedIntList> setOptions;
  // AskFor calls its reader with the list alone. Readers that need another argument, here the
  // empty default, are wrapped in a lambda; those that take only the list are passed by name.
  auto *namesArg = names.AskFor("Change field names? (F): ", [](auto *list) { GetQZNamePtrList(list, ""); });
  auto *mappingsArg = mappings.AskFor("Change field mappings? (F): ", GetQZFieldMappingPtrList);
  auto *optionsArg = options.AskFor("Change options? (F): ", GetQZUnsignedIntPtrList);
  auto *createModesArg = createModes.AskFor("Change create modes? (F): ", GetQZUnsignedIntPtrList);
  auto *fieldOptionsArg = fieldOptions.AskFor("Change field options? (F): ", GetQZUnsignedIntPtrList);
  auto *defaultsArg = defaults.AskFor("Change default values? (F): ", GetQZValuePtrList);
  auto *permissionsArg =
      permissions.AskFor("Change field permissions? (F): ", [](auto *list) { GetQZPermissionListPtrList(true, list); });
  // Set never asks for data types, so the limit reader gets null in their place. Create passes the
  // list it has read.
  auto *limitsArg =
      limits.AskFor("Change field limits? (F): ", [](auto *list) { GetQZFieldLimitPtrList(nullptr, list); });
  auto *displaysArg = displays.AskFor("Change field display instances? (F): ", GetQZDisplayInstanceListPtrList);
  auto *helpArg = helpTexts.AskFor("Change field help text? (F): ", GetQZTextStringList);
  auto *ownersArg = owners.AskFor("Change field owners? (F): ", [](auto *list) { GetQZAccessNamePtrList(list, ""); });
  auto *diariesArg = diaries.AskFor("Change field change diaries? (F): ", GetQZTextStringList);
  // An optional list of its own, not to be mixed up with fieldOptions above: it is a separate
  // argument near the end of the call.
  auto *setOptionsArg = setOptions.AskFor("Have set field options? (F): ", GetQZUnsignedIntList);
  // Receives one status list per field, beside the status of the call as a whole.
  OutputList<QZStatusListList, FreeQZStatusListList> perField;
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  // If an answer was refused, the call is skipped and 2 is reported; status stays the empty list
  // set up above, which the steps below can still take.
  int code = AnswerRefused()
                 ? 2
                 : QZSetMultipleFields(GetControlStructPtr(), schema, ids, namesArg, mappingsArg, optionsArg,
                                       createModesArg, fieldOptionsArg, defaultsArg, permissionsArg, limitsArg,
                                       displaysArg, helpArg, ownersArg, diariesArg, setOptionsArg, perField, &status);
  EndAPICall(&status);
  PrintCallResult("QZSetMultipleFields", code);
  // Printed for any return code, so the user can see which fields failed when the call as a whole
  // reports an error. RunAPICall would not fit, as it prints results only for a code of 0 or 1.
  PrintQZStatusListList(perField);
  return FinishStatus(&status, code);
}

int APIQZCreateMultipleFields() {
  DriverPrintHeader("CREATE MULTIPLE FIELDS");
  QZNameType schema;
  ReadSchemaName(schema);
  // Both input and output: the call reads the ids typed here and may put another array in their
  // place.
  OutputList<QZInternalIdList, FreeQZInternalIdList> ids;
  DriverPutPrompt("Ids of fields to create:\n");
  GetQZInternalIdList(ids);
  OutputList<QZBooleanList, FreeQZBooleanList> reservedOk;
  DriverPutPrompt("Reserved Id OK flags for fields to create:\n");
  GetQZBooleanList(reservedOk);
  OutputList<QZNamePtrList, FreeQZNamePtrList> names;
  // QZ_TRUE is the default answer and has to agree with the (T) in the prompt. The set command
  // leaves it out and shows (F).
  auto *namesArg = names.AskFor("Have field names? (T): ", [](auto *list) { GetQZNamePtrList(list, ""); }, QZ_TRUE);
  OutputList<QZFieldMappingList, FreeQZFieldMappingList> mappings;
  DriverPutPrompt("Field mappings for fields to create:\n");
  // Mappings, data types, options, create modes and field options are read without a question
  // first, so these lists are always passed, never null.
  GetQZFieldMappingList(mappings);
  OutputList<QZUnsignedIntList, FreeQZUnsignedIntList> dataTypes, options, createModes, fieldOptions;
  DriverPutPrompt("Data types of fields to create:\n");
  // Has to be read before the limits, whose reader is given this list.
  GetQZUnsignedIntList(dataTypes);
  DriverPutPrompt("Options of fields to create:\n");
  GetQZUnsignedIntList(options);
  DriverPutPrompt("Create modes of fields to create:\n");
  GetQZUnsignedIntList(createModes);
  DriverPutPrompt("Field options of fields to create:\n");
  GetQZUnsignedIntList(fieldOptions);
  OutputList<QZValuePtrList, FreeQZValuePtrList> defaults;
  OutputList<QZPermissionListPtrList, FreeQZPermissionListPtrList> permissions;
  OutputList<QZFieldLimitPtrList, FreeQZFieldLimitPtrList> limits;
  OutputList<QZDisplayInstanceListPtrList, FreeQZDisplayInstanceListPtrList> displays;
  OutputList<QZTextStringList, FreeQZTextStringList> helpTexts, diaries;
  OutputList<QZAccessNamePtrList, FreeQZAccessNamePtrList> owners;
  auto *defaultsArg = defaults.AskFor("Have default values? (T): ", GetQZValuePtrList, QZ_TRUE);
  auto *permissionsArg = permissions.AskFor(
      "Have field permissions? (T): ", [](auto *list) { GetQZPermissionListPtrList(true, list); }, QZ_TRUE);
  // Captures by reference to reach dataTypes. The types typed earlier are handed to the reader
  // along with the list to fill.
  auto *limitsArg =
      limits.AskFor("Have field limits? (T): ", [&](auto *list) { GetQZFieldLimitPtrList(dataTypes, list); }, QZ_TRUE);
  auto *displaysArg = displays.AskFor("Have field display instances? (T): ", GetQZDisplayInstanceListPtrList, QZ_TRUE);
  auto *helpArg = helpTexts.AskFor("Have field help text? (T): ", GetQZTextStringList, QZ_TRUE);
  auto *ownersArg =
      owners.AskFor("Have field owners? (T): ", [](auto *list) { GetQZAccessNamePtrList(list, ""); }, QZ_TRUE);
  auto *diariesArg = diaries.AskFor("Have field change diaries? (T): ", GetQZTextStringList, QZ_TRUE);
  /* On success the call hands back the server's ids in a new array; the
   * one sent stays ours. */
  QZInternalId *sentIds = ids->internalIdList;
  // The address of the typed array was saved just above, before the call can replace it;
  // afterwards it could no longer be found through ids.
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused()
                 ? 2
                 : QZCreateMultipleFields(GetControlStructPtr(), schema, ids, reservedOk, namesArg, mappings, dataTypes,
                                          options, createModes, fieldOptions, defaultsArg, permissionsArg, limitsArg,
                                          displaysArg, helpArg, ownersArg, diariesArg, &status);
  EndAPICall(&status);
  PrintCallResult("QZCreateMultipleFields", code);
  // Shows the list as it stands after the call: new ids if the call replaced the array, otherwise
  // the ids as typed, also when the call was skipped.
  PrintQZInternalIdList("Field Id List:", "              ", ids);
  // Compares addresses, not contents. If they differ, the wrapper now holds only the new array and
  // the typed one must be freed here; if they are equal, the wrapper still holds it, and freeing
  // it here would free it twice.
  if (ids->internalIdList != sentIds) free(sentIds);
  return FinishStatus(&status, code);
}
