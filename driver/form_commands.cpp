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

// Handlers for single forms and for the form list read their answers, wrap one API call in a
// lambda and leave calling and reporting to RunAPICall. FormParts gathers the attributes that get,
// set and create share and releases them in its destructor when the handler returns. Help text,
// change diary and the inheritance list live outside it, so handlers that use them free them by
// hand after the call. The list command also saves the first name it found through
// SaveFirstSchemaListName.
void ReadSubAdminGroups(QZInternalIdList *ids) {
  DriverPutPrompt("Ids of sub admin groups allowed to access schema:\n");
  GetQZInternalIdList(ids);
}

// Used by the form list to narrow the search to forms that carry these fields.
void ReadRequiredFields(QZInternalIdList *ids) {
  DriverPutPrompt("Ids of fields, which must be on the schema:\n");
  GetQZInternalIdList(ids);
}

/* Everything a form carries besides its name, as the get, set and create
 * calls take it. */
struct FormParts {
  // Each member starts empty so that the destructor can free parts the user skipped or the call
  // never filled, and so that create can pass a skipped part as an empty one.
  QZCompoundSchema schema = {};
  QZPermissionList groups = {};
  QZInternalIdList subAdmins = {};
  QZEntryListFieldList listFields = {};
  QZSortList sort = {};
  QZIndexList indexes = {};
  QZArchiveInfoStruct archive = {};
  QZAuditInfoStruct audit = {};
  QZNameType defaultVui = {};
  QZPropList props = {};

  // QZ_FALSE goes with structures that are members of this object and not heap blocks themselves.
  // The default VUI is a plain array with nothing to release. A member added above that owns
  // memory needs its own line here.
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

}  // namespace

int APIQZGetSchema() {
  DriverPrintHeader("GET SCHEMA");
  QZNameType name;
  ReadSchemaName(name);
  FormParts parts;
  // Fetched because the call takes it, but not printed; it is kept only to be released below.
  QZSchemaInheritanceList inheritance = {};
  char *helpText = nullptr;
  char *changeDiary = nullptr;
  QZTimestamp timestamp = 0;
  QZAccessNameType owner = "";
  QZAccessNameType lastChanged = "";
  // Everything is captured by reference: the call fills the locals and the print lambda reads them
  // afterwards.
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
  // Runs after RunAPICall has printed the results, and for every return code. An early return
  // above this point would leak these three.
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
  // As with the questions that follow, a no leaves the pointer null and the attribute unchanged.
  // The lambda returns a buffer of the handler, since the pointer is used only when the call runs.
  auto *newNameArg = AskFor("Change schema name? (F): ", [&] {
    GetCharInto("New name (): ", "", newName, sizeof newName);
    return newName;
  });
  auto *schemaArg = AskFor("Change compound schema info? (F): ", [&] {
    GetQZCompoundSchema(&parts.schema);
    return &parts.schema;
  });
  auto *groupsArg = AskFor("Change group list? (F): ", [&] {
    GetQZPermissionList(false, &parts.groups);
    return &parts.groups;
  });
  auto *subAdminsArg = AskFor("Change sub admin group list? (F): ", [&] {
    ReadSubAdminGroups(&parts.subAdmins);
    return &parts.subAdmins;
  });
  auto *listFieldsArg = AskFor("Change query list fields? (F): ", [&] {
    GetQZEntryListFieldList(&parts.listFields);
    return &parts.listFields;
  });
  auto *sortArg = AskFor("Change sort list? (F): ", [&] { GetQZSortList(&parts.sort); return &parts.sort; });
  auto *indexesArg = AskFor("Change index list? (F): ", [&] { GetQZIndexList(&parts.indexes); return &parts.indexes; });
  auto *archiveArg = AskFor("Change archive info? (F): ", [&] {
    GetQZArchiveInfoStruct(&parts.archive);
    return &parts.archive;
  });
  auto *auditArg = AskFor("Change audit info? (F): ", [&] { GetQZAuditInfoStruct(&parts.audit); return &parts.audit; });
  auto *defaultVuiArg = AskFor("Change default VUI? (F): ", [&] {
    // sizeof gives the full buffer length here because defaultVui is an array member, not a
    // pointer.
    GetCharInto("   Default VUI (): ", "", parts.defaultVui, sizeof parts.defaultVui);
    return parts.defaultVui;
  });
  // One helper asks about help text, owner and change diary; texts holds the three pointers for
  // the call, while helpText and changeDiary keep the memory that is freed below.
  TextChanges texts =
      AskTextChanges(&helpText, owner, sizeof owner, &changeDiary, "   Owner (): ", "   Change Diary (): ");
  auto *propsArg = AskFor("Change object properties? (F): ", [&] {
    GetQZPropList(&parts.props, false);
    return &parts.props;
  });
  auto call = [&](QZStatusList *status) {
    // The nullptr after schemaArg stands where create passes its inheritance list. No prompt
    // offers that attribute, so set leaves it absent.
    return QZSetSchema(GetControlStructPtr(), name, newNameArg, schemaArg, nullptr, groupsArg, subAdminsArg,
                       listFieldsArg, sortArg, indexesArg, archiveArg, auditArg, defaultVuiArg, texts.helpText,
                       texts.owner, texts.changeDiary, propsArg, 0, status);
  };
  int code = RunAPICall("QZSetSchema", call);
  // The call reads these strings through texts, so they can be freed only once RunAPICall is done.
  free(helpText);
  free(changeDiary);
  return code;
}

int APIQZCreateSchema() {
  DriverPrintHeader("CREATE SCHEMA");
  QZNameType name;
  ReadSchemaName(name);
  FormParts parts;
  // Create reads nearly everything without asking first, because it has no notion of an unchanged
  // attribute.
  GetQZCompoundSchema(&parts.schema);
  GetQZPermissionList(false, &parts.groups);
  ReadSubAdminGroups(&parts.subAdmins);
  GetQZEntryListFieldList(&parts.listFields);
  GetQZSortList(&parts.sort);
  GetQZIndexList(&parts.indexes);
  // After a no, the zeroed structure from FormParts is still passed to the call; the same holds
  // for the audit info.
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
  // There is no prompt for inheritance, so the call gets an empty list that needs no release.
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
  // Nothing was allocated by the prompts, so the code can be returned directly.
  return RunAPICall("QZDeleteSchema", call);
}

int APIQZGetListSchema() {
  DriverPrintHeader("GETLIST SCHEMA");
  QZTimestamp since = GetQZTimestamp("Get all changed since (0): ", 0);
  uint32_t type = GetUnsignedInt(
      "Type of schema (all,regular,join,view,uplink,downlink,dialog,\n                vendor) (0-6,8) (0): ", 0);
  // Hidden forms are requested by adding 1024 to the type number: type 4 with hidden forms
  // included is sent as 1028.
  if (GetQZBoolean("Include hidden schemas (T): ", QZ_TRUE)) type += 1024;
  QZNameType name = "";
  // Takes the 1024 off again to get back the type as typed: 1028 & 1023 is 4. Testing type itself
  // would miss 4 and 5 whenever hidden forms are included, which is the default.
  uint32_t kind = type & 1023;
  // Counting from 0 in the prompt, 4 is uplink and 5 is downlink, the two types that relate to a
  // given form. For other types the name stays empty and is passed like that.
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
    // Has to come before the release on the next line, as it reads the list. Code after RunAPICall
    // must not use names any more.
    SaveFirstSchemaListName(&names);
    FreeQZNameList(&names, QZ_FALSE);
  });
  // The two input lists are needed until the call has run and are then freed for every return
  // code.
  FreeQZInternalIdList(&fields, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  return code;
}
