/*
 * The view commands: get, set, create, delete and list the views (VUIs) of
 * a form, with their display properties. The set command passes every
 * attribute not chosen as absent.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"

namespace {

void ReadSchemaName(char *name) { GetCharInto("Schema name: ", "", name, sizeof(QZNameType)); }

bool Ask(const char *question) { return GetQZBoolean(question, QZ_FALSE) != 0; }

/* The texts of a view the calls hand back as allocated blocks, and its
 * display properties. */
struct ViewParts {
  QZPropList props;
  char *helpText;
  char *changeDiary;

  ViewParts() { memset(this, 0, sizeof *this); }
  ~ViewParts() {
    FreeQZPropList(&props, QZ_FALSE);
    free(helpText);
    free(changeDiary);
  }
};

}  // namespace

int APIQZGetVUI() {
  DriverPrintHeader("GET VUI");
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalId vuiId = static_cast<QZInternalId>(GetLong("VUI id (1): ", 1));
  ViewParts parts;
  QZNameType vuiName = "";
  QZLocaleType locale = "";
  QZULong32 vuiType = 0;
  QZTimestamp timestamp = 0;
  QZAccessNameType owner = "";
  QZAccessNameType lastChanged = "";
  auto call = [&](QZStatusList *status) {
    return QZGetVUI(GetControlStructPtr(), schema, vuiId, vuiName, locale, &vuiType, &parts.props, &parts.helpText,
                    &timestamp, owner, lastChanged, &parts.changeDiary, status);
  };
  return RunAPICall("QZGetVUI", call, [&] {
    PrintChar("VUI name: ", vuiName);
    PrintChar("Locale: ", locale);
    PrintUInt("VUI-Type: ", vuiType);
    PrintQZDisplayPropList("", "", &parts.props);
    PrintChar("Help text: ", parts.helpText);
    PrintQZTimestamp("Last update time: ", timestamp);
    PrintChar("Owner: ", owner);
    PrintChar("Last changed: ", lastChanged);
    APIPrintDiary("Change Diary: ", parts.changeDiary);
  });
}

int APIQZSetVUI() {
  DriverPrintHeader("SET VUI");
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalId vuiId = static_cast<QZInternalId>(GetLong("VUI id (1): ", 1));
  ViewParts parts;
  QZNameType vuiName = "";
  QZLocaleType locale = "";
  QZULong32 vuiType = 0;
  QZAccessNameType owner = "";
  bool hasName = Ask("Change VUI name? (F): ");
  if (hasName) GetCharInto("VUI name(): ", "", vuiName, sizeof vuiName);
  bool hasLocale = Ask("Change Locale? (F): ");
  if (hasLocale) GetCharInto("Locale(): ", "", locale, sizeof locale);
  bool hasType = Ask("Change VUI-Type? (F): ");
  if (hasType) vuiType = GetUnsignedInt("VUI-Type (0): ", 0);
  bool hasProps = Ask("Have new Prop List info? (F): ");
  if (hasProps) GetQZPropList(&parts.props, false);
  bool hasHelp = Ask("Change help text? (F): ");
  if (hasHelp) GetMallocChar("   Help Text (): ", "", &parts.helpText);
  bool hasOwner = Ask("Change owner? (F): ");
  if (hasOwner) GetCharInto("Owner (): ", "", owner, sizeof owner);
  bool hasDiary = Ask("Add to change diary? (F): ");
  if (hasDiary) GetMallocChar("   Change Diary (): ", "", &parts.changeDiary);
  auto call = [&](QZStatusList *status) {
    return QZSetVUI(GetControlStructPtr(), schema, vuiId, hasName ? vuiName : nullptr, hasLocale ? locale : nullptr,
                    hasType ? &vuiType : nullptr, hasProps ? &parts.props : nullptr, hasHelp ? parts.helpText : nullptr,
                    hasOwner ? owner : nullptr, hasDiary ? parts.changeDiary : nullptr, status);
  };
  return RunAPICall("QZSetVUI", call);
}

int APIQZCreateVUI() {
  DriverPrintHeader("CREATE VUI");
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalId vuiId = static_cast<QZInternalId>(GetLong("VUI id (0): ", 0));
  QZNameType vuiName = "";
  GetCharInto("VUI name: ", "", vuiName, sizeof vuiName);
  QZLocaleType locale = "";
  GetCharInto("Locale: ", "", locale, sizeof locale);
  QZULong32 vuiType = GetUnsignedInt("VUI-Type (0): ", 0);
  ViewParts parts;
  GetQZPropList(&parts.props, false);
  GetMallocChar("Help Text: ", "", &parts.helpText);
  QZAccessNameType owner = "";
  GetCharInto("Owner: ", GetControlStructPtr()->user, owner, sizeof owner);
  GetMallocChar("Change Diary: ", "", &parts.changeDiary);
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = QZCreateVUI(GetControlStructPtr(), schema, &vuiId, vuiName, locale, vuiType, &parts.props,
                         parts.helpText, owner, parts.changeDiary, &status);
  EndAPICall(&status);
  PrintCallResult("QZCreateVUI", code);
  PrintQZInternalId("VUI id: ", vuiId);
  return FinishStatus(&status, code);
}

int APIQZDeleteVUI() {
  DriverPrintHeader("DELETE VUI");
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalId vuiId = static_cast<QZInternalId>(GetLong("VUI id (0): ", 0));
  auto call = [&](QZStatusList *status) {
    return QZDeleteVUI(GetControlStructPtr(), schema, vuiId, status);
  };
  return RunAPICall("QZDeleteVUI", call);
}

int APIQZGetListVUI() {
  DriverPrintHeader("GETLIST VUI");
  QZNameType schema;
  ReadSchemaName(schema);
  QZTimestamp since = GetQZTimestamp("Get all changed since (0): ", 0);
  QZInternalIdList ids = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListVUI(GetControlStructPtr(), schema, since, &ids, status);
  };
  int code = RunAPICall("QZGetListVUI", call, [&] { PrintQZInternalIdList("VUI id list: ", "   ", &ids); });
  FreeQZInternalIdList(&ids, QZ_FALSE);
  return code;
}
