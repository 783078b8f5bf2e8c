/*
 * The character-menu commands: get, set, create, delete, list and get
 * several menus, and expand a menu definition or a server-side menu into
 * its items. The set command passes every attribute not chosen as absent.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"
#include "output_list.h"

namespace {

// The size is that of the type, since `name` is a plain pointer here and sizeof on it would give
// the size of a pointer. Callers must therefore pass a whole QZNameType buffer, as the five
// commands that use it do.
void ReadMenuName(char *name) { GetCharInto("Character Menu name: ", "", name, sizeof(QZNameType)); }


// Shared by the set and create commands. Both pass 1 as the default beside it, matching the (1) in
// the text, so change the prompt and those two arguments together.
const char kRefreshPrompt[] = "Refresh on connect, open, interval (1 - 3) (1): ";

void ReadMenuDefinition(QZCharMenuStruct *menu) {
  DriverPutPrompt("Character menu struct:\n");
  GetQZCharMenuStruct(menu);
}

/* A menu's attributes as the get, set and create calls take them. */
struct MenuParts {
  // The empty initialisers are needed because the destructor releases all four members whether or
  // not they were filled, for instance when a call fails or a question of the set command is
  // answered no.
  QZCharMenuStruct menu = {};
  QZPropList props = {};
  char *helpText = nullptr;
  char *changeDiary = nullptr;

  // Runs when the command returns, thus after RunAPICall has finished with both the call and the
  // printing. A copy of this struct would release the same pointers a second time, so hand it on
  // by reference or by the address of a member.
  ~MenuParts() {
    FreeQZCharMenuStruct(&menu, QZ_FALSE);
    FreeQZPropList(&props, QZ_FALSE);
    free(helpText);
    free(changeDiary);
  }
};

}  // namespace

int APIQZGetCharMenu() {
  DriverPrintHeader("GET CHAR MENU");
  QZNameType name;
  ReadMenuName(name);
  MenuParts parts;
  QZULong32 refresh = 0;
  QZTimestamp timestamp = 0;
  QZAccessNameType owner = "";
  QZAccessNameType lastChanged = "";
  // Captures by reference: the call writes into the locals and `parts` above, and the printing
  // lambda below reads the same variables. They must stay declared in this function, outside both
  // lambdas.
  auto call = [&](QZStatusList *status) {
    return QZGetCharMenu(GetControlStructPtr(), name, &refresh, &parts.menu, &parts.helpText, &timestamp, owner,
                         lastChanged, &parts.changeDiary, &parts.props, status);
  };
  return RunAPICall("QZGetCharMenu", call, [&] {
    PrintUInt("Refresh code: ", refresh);
    PrintQZCharMenuStruct("", &parts.menu);
    PrintChar("Help text: ", parts.helpText);
    PrintQZTimestamp("Last update time: ", timestamp);
    PrintChar("Owner: ", owner);
    PrintChar("Last changed: ", lastChanged);
    APIPrintDiary("Change Diary: ", parts.changeDiary);
    PrintQZObjectPropList("", "", &parts.props);
  });
}

// Each optional attribute has a local that holds the value and a pointer that tells the call
// whether to change it. Answering yes just to the refresh question and typing 2 leaves
// `refreshArg` pointing at a 2, while `newNameArg`, `menuArg` and `propsArg` are null.
int APIQZSetCharMenu() {
  DriverPrintHeader("SET CHAR MENU");
  QZNameType name;
  ReadMenuName(name);
  MenuParts parts;
  QZNameType newName = "";
  // This starting 1 never reaches the call: `refreshArg` points here only after the answer has
  // replaced it.
  QZULong32 refresh = 1;
  QZAccessNameType owner = "";
  auto *newNameArg = AskFor("Change character menu name? (F): ", [&] {
    GetCharInto("New name (): ", "", newName, sizeof newName);
    return newName;
  });
  auto *refreshArg = AskFor("Change refresh code? (F): ", [&] {
    refresh = GetUnsignedInt(kRefreshPrompt, 1);
    return &refresh;
  });
  auto *menuArg = AskFor("Change menu definition(s)? (F): ", [&] {
    ReadMenuDefinition(&parts.menu);
    return &parts.menu;
  });
  // The help text and diary pointers live in `parts`, so its destructor frees what is stored
  // there, while the owner is a fixed array and needs its size passed along. The call takes the
  // pointers in `texts`, not the buffers, so that an unchanged text can stay absent.
  TextChanges texts =
      AskTextChanges(&parts.helpText, owner, sizeof owner, &parts.changeDiary, "   Owner (): ", "   Change Diary (): ");
  auto *propsArg = AskFor("Change object properties? (F): ", [&] {
    GetQZPropList(&parts.props, false);
    return &parts.props;
  });
  auto call = [&](QZStatusList *status) {
    return QZSetCharMenu(GetControlStructPtr(), name, newNameArg, refreshArg, menuArg, texts.helpText, texts.owner,
                         texts.changeDiary, propsArg, status);
  };
  return RunAPICall("QZSetCharMenu", call);
}

// Unlike the set command, this one asks no yes or no questions and passes each attribute, empty or
// not. The answers are read one after another, so the order of these prompts is part of the
// command's input and must not be shuffled.
int APIQZCreateCharMenu() {
  DriverPrintHeader("CREATE CHAR MENU");
  QZNameType name;
  ReadMenuName(name);
  QZULong32 refresh = GetUnsignedInt(kRefreshPrompt, 1);
  MenuParts parts;
  ReadMenuDefinition(&parts.menu);
  GetMallocChar("Help Text (): ", "", &parts.helpText);
  QZAccessNameType owner = "";
  GetCharInto("Owner (): ", "", owner, sizeof owner);
  GetMallocChar("Change Diary (): ", "", &parts.changeDiary);
  GetQZPropList(&parts.props, false);
  auto call = [&](QZStatusList *status) {
    return QZCreateCharMenu(GetControlStructPtr(), name, refresh, &parts.menu, parts.helpText, owner, parts.changeDiary,
                            &parts.props, status);
  };
  return RunAPICall("QZCreateCharMenu", call);
}

int APIQZDeleteCharMenu() {
  DriverPrintHeader("DELETE CHAR MENU");
  QZNameType name;
  ReadMenuName(name);
  uint32_t option = GetUnsignedInt("Delete option ? (0): ", 0);
  auto call = [&](QZStatusList *status) {
    return QZDeleteCharMenu(GetControlStructPtr(), name, option, status);
  };
  return RunAPICall("QZDeleteCharMenu", call);
}

int APIQZGetListCharMenu() {
  DriverPrintHeader("GETLIST CHAR MENU");
  QZTimestamp since = GetQZTimestamp("Get all changed since (0): ", 0);
  // The first two lists narrow the search and the third receives the result. They start empty
  // because all three are released below, whatever the call returned.
  QZNameList forms = {0, nullptr}, links = {0, nullptr}, names = {0, nullptr};
  DriverPutPrompt("Get menus associated with schemas:\n");
  GetQZNameList(&forms, "");
  DriverPutPrompt("Get menus associated with active links:\n");
  GetQZNameList(&links, "");
  QZPropList props = {0, nullptr};
  GetQZPropList(&props, false);
  auto call = [&](QZStatusList *status) {
    return QZGetListCharMenu(GetControlStructPtr(), since, &forms, &links, &props, &names, status);
  };
  // The code is kept in a variable since the lists must outlive the printing and be released
  // before the return. There is no MenuParts here, so an early return added above the releases
  // would leak them.
  int code = RunAPICall("QZGetListCharMenu", call, [&] { PrintQZNameList("Character Menu list: ", "   ", &names); });
  FreeQZNameList(&forms, QZ_FALSE);
  FreeQZNameList(&links, QZ_FALSE);
  FreeQZNameList(&names, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  return code;
}

int APIQZGetMultipleCharMenus() {
  DriverPrintHeader("GET MULTIPLE CHAR MENUS");
  QZTimestamp since = GetQZTimestamp("Get all changed since (0): ", 0);
  OutputList<QZNameList, FreeQZNameList> wanted;
  DriverPutPrompt("Get char menu by name:\n");
  GetQZNameList(wanted, "");
  // These lists run in parallel: position i in each one describes the same menu. They convert to
  // the addresses the call expects and release themselves when the function ends.
  OutputList<QZBooleanList, FreeQZBooleanList> exists;
  OutputList<QZNameList, FreeQZNameList> names;
  OutputList<QZUnsignedIntList, FreeQZUnsignedIntList> refreshes;
  OutputList<QZCharMenuStructList, FreeQZCharMenuStructList> menus;
  OutputList<QZTextStringList, FreeQZTextStringList> helpTexts, diaries;
  OutputList<QZTimestampList, FreeQZTimestampList> timestamps;
  OutputList<QZAccessNameList, FreeQZAccessNameList> owners, lastChanged;
  OutputList<QZPropListList, FreeQZPropListList> props;
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  // A refused answer gives code 2 without calling the API. The steps after it still run, with the
  // status list as empty as it was set up.
  int code = AnswerRefused()
                 ? 2
                 : QZGetMultipleCharMenus(GetControlStructPtr(), since, wanted, exists, names, refreshes, menus,
                                          helpTexts, timestamps, owners, lastChanged, diaries, props, &status);
  EndAPICall(&status);
  PrintCallResult("QZGetMultipleCharMenus", code);
  if (Succeeded(code)) {
    // The exists list decides how many positions are printed. A null array counts as 0, so the
    // loops below can index it without another test.
    uint32_t found = exists->booleanList != nullptr ? exists->numItems : 0;
    if (wanted->numItems > 0) {
      PrintChar("Exist list:", nullptr);
      for (uint32_t i = 0; i < wanted->numItems; ++i) {
        DriverPrintResult("   Char Menu : %s\n", wanted->nameList[i]);
        // Names beyond the returned flags count as missing: with three names asked for and two
        // flags returned, the third is printed as not existing.
        PrintQZBoolean("    exists: ", i < found ? exists->booleanList[i] : QZ_FALSE);
      }
    }
    for (uint32_t i = 0; i < found; ++i) {
      if (!exists->booleanList[i]) continue;
      // At gives null for a position a list does not hold, so a short list costs that one line its
      // value and not the whole menu. Names fall back to an empty text, numbers to 0, and the help
      // text and diary to null.
      PrintChar("\n Char Menu name: ", ItemText(names.At(i), ""));
      PrintUInt("Refresh Code: ", refreshes.At(i) != nullptr ? *refreshes.At(i) : 0);
      if (auto *item = menus.At(i)) PrintQZCharMenuStruct("", item);
      PrintChar("Help text: ", ItemText(helpTexts.At(i)));
      PrintQZTimestamp("Last update time: ", timestamps.At(i) != nullptr ? *timestamps.At(i) : 0);
      PrintChar("Owner: ", ItemText(owners.At(i), ""));
      PrintChar("Last changed: ", ItemText(lastChanged.At(i), ""));
      APIPrintDiary("Change Diary: ", ItemText(diaries.At(i)));
      if (auto *item = props.At(i)) PrintQZObjectPropList("", "", item);
    }
  }
  return FinishStatus(&status, code);
}

int APIQZExpandCharMenu() {
  DriverPrintHeader("EXPAND CHAR MENU");
  QZCharMenuStruct definition;
  ReadMenuDefinition(&definition);
  QZCharMenuStruct expanded;
  // Cleared first because the struct is released at the end even if the call failed and wrote
  // nothing to it.
  memset(&expanded, 0, sizeof expanded);
  auto call = [&](QZStatusList *status) {
    return QZExpandCharMenu(GetControlStructPtr(), &definition, &expanded, status);
  };
  int code = RunAPICall("QZExpandCharMenu", call, [&] { PrintQZCharMenuStruct("", &expanded); });
  FreeQZCharMenuStruct(&definition, QZ_FALSE);
  FreeQZCharMenuStruct(&expanded, QZ_FALSE);
  return code;
}

int APIQZExpandSSMenu() {
  DriverPrintHeader("EXPAND SS MENU");
  QZCharMenuSSStruct request;
  memset(&request, 0, sizeof request);
  DriverPutPrompt("Server-side menu struct:\n");
  GetQZCharMenuSSStruct(&request);
  QZCharMenuStruct expanded;
  memset(&expanded, 0, sizeof expanded);
  auto call = [&](QZStatusList *status) {
    // The request has its own server-side type, but the result is an ordinary menu struct, so it
    // shares its printer and release routine with the command above.
    return QZExpandSSMenu(GetControlStructPtr(), &request, &expanded, status);
  };
  int code = RunAPICall("QZExpandSSMenu", call, [&] { PrintQZCharMenuStruct("", &expanded); });
  FreeQZCharMenuSSStruct(&request, QZ_FALSE);
  FreeQZCharMenuStruct(&expanded, QZ_FALSE);
  return code;
}
