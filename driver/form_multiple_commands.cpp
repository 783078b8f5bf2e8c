/*
 * The form and view commands that answer several objects at once: get
 * several forms (with the per-name exists report), list forms with their
 * aliases, get several views, and ask for the external forms and fields
 * that could become forms and fields.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"
#include "output_list.h"

namespace {

// Commands that fetch or list many objects read filters from the prompts, make one call through
// RunAPICall and print from the filled lists. The returned lists run in parallel, so one index
// stands for the same object in each. Two handlers use that to print object by object, while the
// others print list after list. Lists in an OutputList are released with it, and plain list
// structures are freed by hand after the call.
void ReadRequiredFields(QZInternalIdList *ids) {
  DriverPutPrompt("Ids of fields, which must be on the schema:\n");
  GetQZInternalIdList(ids);
}

// True if an array exists and reaches the index. It lets a loop over one list look into a parallel
// list that may be shorter or absent: with a count of 2, index 1 passes and index 2 does not.
bool Has(uint32_t index, uint32_t count, const void *array) { return array != nullptr && index < count; }

}  // namespace

int APIQZGetMultipleSchemas() {
  DriverPrintHeader("GET MULTIPLE SCHEMAS");
  QZTimestamp since = GetQZTimestamp("Get all changed since (0): ", 0);
  OutputList<QZUnsignedIntList, FreeQZUnsignedIntList> types;
  DriverPutPrompt("Get schema type list:\n");
  GetQZSchemaTypeList(&types.list);
  // Names typed by the user; the names the call returns go into a list of their own below, since
  // the exists report needs both.
  OutputList<QZNameList, FreeQZNameList> wanted;
  DriverPutPrompt("Get schemas by name:\n");
  GetQZNameList(&wanted.list, "");
  OutputList<QZInternalIdList, FreeQZInternalIdList> fields;
  ReadRequiredFields(&fields.list);
  OutputList<QZBooleanList, FreeQZBooleanList> exists;
  // Two lists of the same type, as with the help texts and diaries and the owners and last
  // changers below. The compiler cannot notice if such a pair is swapped in the call.
  OutputList<QZNameList, FreeQZNameList> names, defaultVuis;
  OutputList<QZCompoundSchemaList, FreeQZCompoundSchemaList> schemas;
  // Filled by the call but not printed.
  OutputList<QZSchemaInheritanceListList, FreeQZSchemaInheritanceListList> inheritance;
  OutputList<QZPermissionListList, FreeQZPermissionListList> groups;
  OutputList<QZInternalIdListList, FreeQZInternalIdListList> admins;
  OutputList<QZEntryListFieldListList, FreeQZEntryListFieldListList> listFields;
  OutputList<QZSortListList, FreeQZSortListList> sorts;
  OutputList<QZIndexListList, FreeQZIndexListList> indexes;
  OutputList<QZArchiveInfoList, FreeQZArchiveInfoList> archives;
  OutputList<QZAuditInfoList, FreeQZAuditInfoList> audits;
  OutputList<QZTextStringList, FreeQZTextStringList> helpTexts, diaries;
  OutputList<QZTimestampList, FreeQZTimestampList> timestamps;
  OutputList<QZAccessNameList, FreeQZAccessNameList> owners, lastChanged;
  OutputList<QZPropListList, FreeQZPropListList> props;
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleSchemas(GetControlStructPtr(), since, &types.list, &wanted.list, &fields.list, &exists.list,
                                &names.list, &schemas.list, &inheritance.list, &groups.list, &admins.list,
                                &listFields.list, &sorts.list, &indexes.list, &archives.list, &audits.list,
                                &defaultVuis.list, &helpTexts.list, &timestamps.list, &owners.list, &lastChanged.list,
                                &diaries.list, &props.list, status);
  };
  return RunAPICall("QZGetMultipleSchemas", call, [&] {
    // Without names typed there is nothing to report on, so the whole exists section is left out.
    if (wanted.At(0) != nullptr) {
      PrintChar("Exist list:", nullptr);
      // At gives null past the end of the list, which ends the loop without a separate count.
      for (uint32_t i = 0; wanted.At(i) != nullptr; ++i) {
        DriverPrintResult("   Schema : %s\n", *wanted.At(i));
        // Position i of exists answers the name at position i of wanted. If the answer is missing,
        // the form is shown as not existing.
        PrintQZBoolean("    exists: ", exists.At(i) != nullptr ? *exists.At(i) : QZ_FALSE);
      }
    }
    // Driven by exists and not by wanted, so forms found by type or time alone are printed too.
    for (uint32_t i = 0; exists.At(i) != nullptr; ++i) {
      // A form that does not exist still takes up its position, so it is skipped and not removed.
      // With wanted names A and B and exists false, true, position 0 is passed over and B is
      // printed from position 1 of every list.
      if (!*exists.At(i)) continue;
      PrintChar("\nSchema name: ", ItemText(names.At(i), ""));
      // Here and below, a list with nothing at this position gives null and that part is simply
      // not printed.
      if (auto *item = schemas.At(i)) PrintQZCompoundSchema(item);
      if (auto *item = groups.At(i)) PrintQZPermissionList(item, false);
      if (auto *item = admins.At(i)) PrintQZInternalIdList("Admin group list: ", "   ", item);
      if (auto *item = listFields.At(i)) PrintQZEntryListFieldList(item);
      if (auto *item = sorts.At(i)) PrintQZSortList(item);
      if (auto *item = indexes.At(i)) PrintQZIndexList(item);
      if (auto *item = archives.At(i)) PrintQZArchiveInfo(item);
      if (auto *item = audits.At(i)) PrintQZAuditInfo(item);
      PrintChar("Default VUI: ", ItemText(defaultVuis.At(i), ""));
      PrintChar("Help Text: ", ItemText(helpTexts.At(i)));
      // Unlike the structures above, the timestamp line is printed even without an item, showing
      // 0.
      PrintQZTimestamp("Timestamp: ", timestamps.At(i) != nullptr ? *timestamps.At(i) : 0);
      PrintChar("Owner: ", ItemText(owners.At(i), ""));
      PrintChar("Last changed: ", ItemText(lastChanged.At(i), ""));
      APIPrintDiary("Change diary: ", ItemText(diaries.At(i)));
      if (auto *item = props.At(i)) PrintQZObjectPropList("   ", "Object property: ", item);
    }
  });
}

int APIQZGetListSchemaWithAlias() {
  DriverPrintHeader("GETLIST SCHEMA WITH ALIAS");
  QZTimestamp since = GetQZTimestamp("Get all changed since (0): ", 0);
  uint32_t type = GetUnsignedInt("Type of schema (all,regular,join,view,uplink,downlink,dialog) (0-6) (0): ", 0);
  // Adds the same 1024 as the plain form list: type 5 with hidden forms included becomes 1029.
  if (GetQZBoolean("Include hidden schemas (T): ", QZ_TRUE)) type += 1024;
  QZNameType name = "";
  // Removes the added 1024 before the type is compared, so 1029 gives 5 again and the uplink and
  // downlink types still ask for their form name.
  uint32_t kind = type & 1023;
  if (kind == 4 || kind == 5) GetCharInto("Schema name: ", "", name, sizeof name);
  QZNameType vui = "";
  // May be left blank; the empty name is then passed on.
  GetCharInto("Vui desired (): ", "", vui, sizeof vui);
  QZInternalIdList fields = {0, nullptr};
  ReadRequiredFields(&fields);
  QZNameList names = {0, nullptr}, aliases = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    // The nullptr is an argument that no prompt asks for. The names and aliases come back as two
    // lists in the last places before the status.
    return QZGetListSchemaWithAlias(GetControlStructPtr(), since, type, name, &fields, vui, nullptr, &names, &aliases,
                                    status);
  };
  int code = RunAPICall("QZGetListSchemaWithAlias", call, [&] {
    PrintQZNameList("Schema list: ", "   ", &names);
    // The aliases follow as a second list and are not paired with the names on one line; match
    // them by position.
    PrintQZNameList("Alias list: ", "   ", &aliases);
  });
  // Unlike the lists in an OutputList, these three need a release here, after printing and for
  // every return code.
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
  // The ids asked for; the ids returned arrive in a separate list, so the answer does not
  // overwrite the request.
  OutputList<QZInternalIdList, FreeQZInternalIdList> wanted;
  DriverPutPrompt("Ids of vuis to retrieve:\n");
  GetQZInternalIdList(wanted);
  OutputList<QZBooleanList, FreeQZBooleanList> exists;
  OutputList<QZInternalIdList, FreeQZInternalIdList> ids;
  OutputList<QZNameList, FreeQZNameList> names;
  OutputList<QZLocaleList, FreeQZLocaleList> locales;
  OutputList<QZUnsignedIntList, FreeQZUnsignedIntList> types;
  OutputList<QZPropListList, FreeQZPropListList> props;
  OutputList<QZTextStringList, FreeQZTextStringList> helpTexts, diaries;
  OutputList<QZTimestampList, FreeQZTimestampList> timestamps;
  OutputList<QZAccessNameList, FreeQZAccessNameList> owners, lastChanged;
  auto call = [&](QZStatusList *status) {
    // The time filter stands between the ids and the output lists here, though in the form calls
    // above it comes first. The wrappers convert to list pointers by themselves.
    return QZGetMultipleVUIs(GetControlStructPtr(), schema, wanted, since, exists, ids, names, locales, types,
                             props, helpTexts, timestamps, owners, lastChanged, diaries, status);
  };
  // Prints whole lists one after another, so the details of one view are found at the same
  // position in each. The properties come last here although the call takes them before the help
  // texts.
  return RunAPICall("QZGetMultipleVUIs", call, [&] {
    PrintQZBooleanList("VUI exists list", exists);
    PrintQZInternalIdList("VUI ID list", "   ", ids);
    PrintQZNameList("VUI name list", "   ", names);
    PrintQZLocaleList("VUI locale list", "   ", locales);
    PrintQZUnsignedIntList("Datatype list", "   ", types);
    PrintQZTextStringList("Help text list", "   Help text: ", helpTexts);
    PrintQZTimestampList("Last update time list: ", "   ", timestamps);
    PrintQZAccessNameList("Owner list", "   ", owners);
    PrintQZAccessNameList("Last changed list", "   ", lastChanged);
    APIPrintDiaryList("Change Diary list", "   Change diary: ", diaries);
    PrintQZDisplayPropListList("Display Properties", "   ", props);
  });
}

int APIQZGetListExtSchemaCandidates() {
  DriverPrintHeader("GET LIST EXTERNAL SCHEMA CANDIDATES");
  QZULong32 type = GetUnsignedInt("Schema Type (0): ", 0);
  QZCompoundSchemaList schemas = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListExtSchemaCandidates(GetControlStructPtr(), type, &schemas, status);
  };
  // Printing happens inside RunAPICall, so the list can be freed on the next line whether or not
  // the call succeeded.
  int code = RunAPICall("QZGetListExtSchemaCandidates", call, [&] { PrintQZCompoundSchemaList(&schemas); });
  FreeQZCompoundSchemaList(&schemas, QZ_FALSE);
  return code;
}

int APIQZGetMultipleExtFieldCandidates() {
  DriverPrintHeader("GET MULTIPLE EXTERNAL FIELD CANDIDATES");
  QZCompoundSchema schema;
  // The user describes the external source here; the call only reads it, and its contents are
  // freed by hand below because it is not in an OutputList.
  GetQZCompoundSchema(&schema);
  OutputList<QZFieldMappingList, FreeQZFieldMappingList> mappings;
  OutputList<QZFieldLimitList, FreeQZFieldLimitList> limits;
  OutputList<QZUnsignedIntList, FreeQZUnsignedIntList> types;
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleExtFieldCandidates(GetControlStructPtr(), &schema, mappings, limits, types, status);
  };
  int code = RunAPICall("QZGetMultipleExtFieldCandidates", call, [&] {
    // The mappings set the number of candidates; the null test comes first so that an absent array
    // is never indexed.
    for (uint32_t i = 0; mappings->fieldMappingList != nullptr && i < mappings->numItems; ++i) {
      PrintQZFieldMapping("", &mappings->fieldMappingList[i]);
      if (Has(i, limits->numItems, limits->fieldLimitList)) PrintQZFieldLimitStruct(&limits->fieldLimitList[i]);
      // A missing type is printed as 0, while a missing limit prints nothing. With 3 mappings but
      // 2 types, the third candidate shows data type 0.
      PrintUInt("Datatype: ", Has(i, types->numItems, types->unsignedIntList) ? types->unsignedIntList[i] : 0);
    }
  });
  FreeQZCompoundSchema(&schema, QZ_FALSE);
  return code;
}
