/*
 * The view commands: get, set, create, delete and list the views (VUIs) of
 * a form, with their display properties. The set command passes every
 * attribute not chosen as absent.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"

namespace {


/* The texts of a view the calls hand back as allocated blocks, and its
 * display properties. */
struct ViewParts {
  QZPropList props = {};
  char *helpText = nullptr;
  char *changeDiary = nullptr;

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
  QZInternalId vuiId = GetULong32("VUI id (1): ", 1);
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
  QZInternalId vuiId = GetULong32("VUI id (1): ", 1);
  ViewParts parts;
  QZNameType vuiName = "";
  QZLocaleType locale = "";
  QZULong32 vuiType = 0;
  QZAccessNameType owner = "";
  auto *nameArg = AskFor("Change VUI name? (F): ", [&] {
    GetCharInto("VUI name(): ", "", vuiName, sizeof vuiName);
    return vuiName;
  });
  auto *localeArg = AskFor("Change Locale? (F): ", [&] {
    GetCharInto("Locale(): ", "", locale, sizeof locale);
    return locale;
  });
  auto *typeArg = AskFor("Change VUI-Type? (F): ", [&] {
    vuiType = GetUnsignedInt("VUI-Type (0): ", 0);
    return &vuiType;
  });
  auto *propsArg = AskFor("Have new Prop List info? (F): ", [&] {
    GetQZPropList(&parts.props, false);
    return &parts.props;
  });
  TextChanges texts =
      AskTextChanges(&parts.helpText, owner, sizeof owner, &parts.changeDiary, "Owner (): ", "   Change Diary (): ");
  auto call = [&](QZStatusList *status) {
    return QZSetVUI(GetControlStructPtr(), schema, vuiId, nameArg, localeArg, typeArg, propsArg, texts.helpText,
                    texts.owner, texts.changeDiary, status);
  };
  return RunAPICall("QZSetVUI", call);
}

int APIQZCreateVUI() {
  DriverPrintHeader("CREATE VUI");
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalId vuiId = GetULong32("VUI id (0): ", 0);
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
  int code = AnswerRefused() ? 2
                             : QZCreateVUI(GetControlStructPtr(), schema, &vuiId, vuiName, locale, vuiType,
                                           &parts.props, parts.helpText, owner, parts.changeDiary, &status);
  EndAPICall(&status);
  PrintCallResult("QZCreateVUI", code);
  PrintQZInternalId("VUI id: ", vuiId);
  return FinishStatus(&status, code);
}

int APIQZDeleteVUI() {
  DriverPrintHeader("DELETE VUI");
  QZNameType schema;
  ReadSchemaName(schema);
  QZInternalId vuiId = GetULong32("VUI id (0): ", 0);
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
