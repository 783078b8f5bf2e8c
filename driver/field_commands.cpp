/*
 * The field commands: get, set, create, delete and list the fields of a
 * form. The data type typed for a set or create decides which default-value
 * and limit prompts follow; attachments, tables and columns take no default
 * value. "ssfwi" and "csfwi" run the same scripts as "ssf" and "csf" and
 * let byte-list values come from a file.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"

namespace {

// Each handler asks its questions in a fixed order, builds the arguments from the answers, makes
// one API call and returns its code. FieldParts holds the larger attributes for get, set and
// create, and its destructor releases them when the handler returns, after all printing. Get, set,
// the multiple delete and the list command pass their call to RunAPICall as a lambda. Create and
// the single delete run the steps from BeginAPICall to FinishStatus themselves, because they print
// the field id whatever the code is.
const char kDataTypePrompt[] =
    "Datatype Null/Key/Int/Real/Char/Diary/Enum/Time/Bitmask/Byte/Decimal/\n"
    "         attach/currency/date/timeofday/join/trim/control/Table/Column/\n"
    "         ulong/coords/view/display (0-14, 30-34, 40-43) (2): ";
// The number in the last brackets of a prompt is the default the user sees, and the callers pass
// the same number again as the default argument: 2 for this one and the data type, 1 for the
// create mode, 0 for the other two. Change both together, or the prompt announces a default that
// is not used.
const char kOptionPrompt[] = "Required, Optional, System, or Display-only (1-4) (2): ";
const char kCreateModePrompt[] = "Open or Protected at create (1 or 2) (1): ";
const char kFieldOptionPrompt[] = "Field option for Audit/Copy (0): ";
const char kDeleteOptionPrompt[] = "Delete option - clean, data, cascade (0 - 2) (0): ";



// False for exactly three types; any other number typed, known or not, counts as taking a default
// value.
bool TakesDefaultValue(uint32_t dataType) {
  return dataType != QZ_DATA_TYPE_ATTACH && dataType != QZ_DATA_TYPE_TABLE && dataType != QZ_DATA_TYPE_COLUMN;
}

/* The attributes of a field as the get, set and create calls take them. */
struct FieldParts {
  // The empty initialisers matter: the destructor runs on every path, so a part that was never
  // filled must be empty when it is freed. Create also passes the address of parts the user
  // declined.
  QZFieldMappingStruct mapping = {};
  QZValueStruct defaultValue = {};
  QZPermissionList permissions = {};
  QZFieldLimitStruct limit = {};
  QZDisplayInstanceList displays = {};
  char *helpText = nullptr;
  char *changeDiary = nullptr;

  // Releases what the prompts or the call stored inside the members. QZ_FALSE goes with members
  // embedded in this object, which are not heap blocks of their own. The two strings may still be
  // null, which free accepts.
  ~FieldParts() {
    FreeQZValueStruct(&defaultValue, QZ_FALSE);
    FreeQZPermissionList(&permissions, QZ_FALSE);
    FreeQZFieldLimitStruct(&limit, QZ_FALSE);
    FreeQZDisplayInstanceList(&displays, QZ_FALSE);
    free(helpText);
    free(changeDiary);
  }
};

}  // namespace

int APIQZGetField() {
  DriverPrintHeader("GET FIELD");
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalId fieldId = GetULong32("Field id (1): ", 1);
  FieldParts parts;
  QZNameType fieldName = "";
  QZULong32 dataType = 0, option = 0, createMode = 0, fieldOption = 0;
  QZTimestamp timestamp = 0;
  QZAccessNameType owner = "";
  QZAccessNameType lastChanged = "";
  // Captures by reference, so the call writes into the locals above and the print lambda below
  // reads them from there. The status list is the one argument RunAPICall supplies.
  auto call = [&](QZStatusList *status) {
    return QZGetField(GetControlStructPtr(), schema, fieldId, fieldName, &parts.mapping, &dataType, &option,
                      &createMode, &fieldOption, &parts.defaultValue, &parts.permissions, &parts.limit, &parts.displays,
                      &parts.helpText, &timestamp, owner, lastChanged, &parts.changeDiary, status);
  };
  return RunAPICall("QZGetField", call, [&] {
    PrintChar("Field name: ", fieldName);
    PrintQZFieldMapping("Field mapping: ", &parts.mapping);
    PrintUInt("Datatype: ", dataType);
    PrintUInt("Field option: ", option);
    PrintUInt("Field create mode: ", createMode);
    PrintUInt("Field Bit Option: ", fieldOption);
    PrintQZValueStruct("", &parts.defaultValue);
    PrintQZPermissionList(&parts.permissions, true);
    PrintQZFieldLimitStruct(&parts.limit);
    PrintQZDisplayInstanceList(&parts.displays);
    PrintChar("Help text: ", parts.helpText);
    PrintQZTimestamp("Last update time: ", timestamp);
    PrintChar("Owner: ", owner);
    PrintChar("Last changed: ", lastChanged);
    APIPrintDiary("Change Diary: ", parts.changeDiary);
  });
}

int APIQZSetField(int choice) {
  DriverPrintHeader("SET FIELD");
  bool offerFile = choice != 0;
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalId fieldId = GetULong32("Field id (1): ", 1);
  // The data type is not an argument of QZSetField. It only steers the prompts: whether a default
  // value is offered, how it is read and which limits are asked for.
  uint32_t dataType = GetUnsignedInt(kDataTypePrompt, 2);
  FieldParts parts;
  QZNameType fieldName = "";
  QZULong32 option = 2, createMode = 1, fieldOption = 0;
  QZAccessNameType owner = "";
  // AskFor gives back the pointer its lambda returns, or null when the user declines, and null
  // tells the set call to leave the attribute alone.
  auto *nameArg = AskFor("Change fieldName? (F): ", [&] {
    GetCharInto("Field name (): ", "", fieldName, sizeof fieldName);
    return fieldName;
  });
  auto *mappingArg = AskFor("Change field mapping? (F): ", [&] {
    GetQZFieldMapping(&parts.mapping);
    return &parts.mapping;
  });
  // The lambda returns an address that is used only later, when the call runs, so the variable has
  // to live in the handler and not in the lambda.
  auto *optionArg = AskFor("Have new option? (F): ", [&] {
    option = GetUnsignedInt(kOptionPrompt, 2);
    return &option;
  });
  auto *createModeArg = AskFor("Have new create mode? (F): ", [&] {
    createMode = GetUnsignedInt(kCreateModePrompt, 1);
    return &createMode;
  });
  auto *fieldOptionArg = AskFor("Have new field option? (F): ", [&] {
    fieldOption = GetUnsignedInt(kFieldOptionPrompt, 0);
    return &fieldOption;
  });
  // The type test comes first, so for an attachment, table or column the question is not even
  // asked and hasDefault stays false.
  bool hasDefault = TakesDefaultValue(dataType) && Ask("Have new default value? (F): ");
  if (hasDefault) {
    // GetValue has no parameter for the type, so it has to be in the struct before the value is
    // read.
    parts.defaultValue.dataType = dataType;
    GetValue(&parts.defaultValue, offerFile, "");
  }
  auto *permissionsArg = AskFor("Have new permissions? (F): ", [&] {
    GetQZPermissionList(true, &parts.permissions);
    return &parts.permissions;
  });
  auto *limitArg = AskFor("Have new field limits? (F): ", [&] {
    GetQZFieldLimitStruct(dataType, &parts.limit);
    return &parts.limit;
  });
  auto *displaysArg = AskFor("Have new display instance info? (F): ", [&] {
    GetQZDisplayInstanceList(&parts.displays, offerFile);
    return &parts.displays;
  });
  TextChanges texts =
      AskTextChanges(&parts.helpText, owner, sizeof owner, &parts.changeDiary, "Owner (): ", "   Change Diary (): ");
  auto call = [&](QZStatusList *status) {
    // The default value was not read through AskFor, so the choice between its address and null is
    // made here.
    return QZSetField(GetControlStructPtr(), schema, fieldId, nameArg, mappingArg, optionArg, createModeArg,
                      fieldOptionArg, hasDefault ? &parts.defaultValue : nullptr, permissionsArg, limitArg, displaysArg,
                      texts.helpText, texts.owner, texts.changeDiary, 0, status);
  };
  return RunAPICall("QZSetField", call);
}

// Unlike set, create has no absent attributes: a declined default value or limit stays zeroed in
// FieldParts and its address is passed all the same.
int APIQZCreateField(int choice) {
  DriverPrintHeader("CREATE FIELD");
  bool offerFile = choice != 0;
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalId fieldId = GetULong32("Field id (0): ", 0);
  QZBoolean reservedOk = GetQZBoolean("Create even if ID is reserved? (F): ", QZ_FALSE);
  QZNameType fieldName = "";
  GetCharInto("Field name: ", "", fieldName, sizeof fieldName);
  uint32_t dataType = GetUnsignedInt(kDataTypePrompt, 2);
  uint32_t option = GetUnsignedInt(kOptionPrompt, 2);
  uint32_t createMode = GetUnsignedInt(kCreateModePrompt, 1);
  uint32_t fieldOption = GetUnsignedInt(kFieldOptionPrompt, 0);
  FieldParts parts;
  if (TakesDefaultValue(dataType) && Ask("Have default value? (T): ", QZ_TRUE)) {
    parts.defaultValue.dataType = dataType;
    GetValue(&parts.defaultValue, offerFile, "");
  }
  GetQZPermissionList(true, &parts.permissions);
  if (Ask("Have field limits? (T): ", QZ_TRUE)) GetQZFieldLimitStruct(dataType, &parts.limit);
  GetQZDisplayInstanceList(&parts.displays, offerFile);
  GetMallocChar("Help Text: ", "", &parts.helpText);
  QZAccessNameType owner = "";
  // The logged-in user from the control structure is the default owner.
  GetCharInto("Owner: ", GetControlStructPtr()->user, owner, sizeof owner);
  GetMallocChar("Change Diary: ", "", &parts.changeDiary);
  GetQZFieldMapping(&parts.mapping);
  // Starts empty because EndAPICall and FinishStatus get this list even when the call below is
  // skipped.
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  // When an answer was refused, nothing is sent and 2 takes the place of the call's return code.
  int code = AnswerRefused()
                 ? 2
                 : QZCreateField(GetControlStructPtr(), schema, &fieldId, reservedOk, fieldName, &parts.mapping,
                                 dataType, option, createMode, fieldOption, &parts.defaultValue, &parts.permissions,
                                 &parts.limit, &parts.displays, parts.helpText, owner, parts.changeDiary, &status);
  EndAPICall(&status);
  PrintCallResult("QZCreateField", code);
  // The id went in by address, so this shows the value after the call. If the call was skipped, it
  // is the id as typed.
  PrintQZInternalId("Field id: ", fieldId);
  return FinishStatus(&status, code);
}

// These four give the handlers a form without parameters; 1 turns on the offer to read byte-list
// values from a file, 0 leaves it off.
int SetFieldCommand() { return APIQZSetField(0); }
int SetFieldWithChoiceCommand() { return APIQZSetField(1); }
int CreateFieldCommand() { return APIQZCreateField(0); }
int CreateFieldWithChoiceCommand() { return APIQZCreateField(1); }

int APIQZDeleteField() {
  DriverPrintHeader("DELETE FIELD");
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalId fieldId = GetULong32("Field id (0): ", 0);
  uint32_t option = GetUnsignedInt(kDeleteOptionPrompt, 0);
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZDeleteField(GetControlStructPtr(), schema, fieldId, option, &status);
  EndAPICall(&status);
  // The schema and id are echoed between the result header and the return code, for failures too,
  // which is why RunAPICall is not used here.
  DriverPrintResultHeader("QZDeleteField");
  PrintChar("Schema name:", schema);
  PrintQZInternalId("Field id: ", fieldId);
  PrintReturnCode(code);
  return FinishStatus(&status, code);
}

int APIQZDeleteMultipleFields() {
  DriverPrintHeader("DELETE MULTIPLE FIELDS");
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalIdList ids = {0, nullptr};
  DriverPutPrompt("Ids of fields to delete:\n");
  GetQZInternalIdList(&ids);
  uint32_t option = GetUnsignedInt(kDeleteOptionPrompt, 0);
  auto call = [&](QZStatusList *status) {
    return QZDeleteMultipleFields(GetControlStructPtr(), schema, &ids, option, status);
  };
  int code = RunAPICall("QZDeleteMultipleFields", call);
  // The list must outlive the call, which reads it through the lambda, and is freed on success and
  // failure alike. A return added before this line would leak it.
  FreeQZInternalIdList(&ids, QZ_FALSE);
  return code;
}

int APIQZGetListField() {
  DriverPrintHeader("GETLIST FIELD");
  QZNameType schema;
  ReadSchemaName(schema);
  QZTimestamp since = GetQZTimestamp("Get all changed since (0): ", 0);
  QZULong32 fieldType = GetULong32(
      "Field Type - data, trim, control, page, page holder, table, column, attach,\n"
      "             attach pool  (1, 2, 4, 8, 16, 32, 64, 128, 256) (1): ",
      1);
  QZInternalIdList ids = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListField(GetControlStructPtr(), schema, fieldType, since, &ids, status);
  };
  // The ids are printed inside RunAPICall, so the list can be released right after it.
  int code = RunAPICall("QZGetListField", call, [&] { PrintQZInternalIdList("Field id list: ", "   ", &ids); });
  FreeQZInternalIdList(&ids, QZ_FALSE);
  return code;
}
