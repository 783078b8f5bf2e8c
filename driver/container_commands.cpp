/*
 * The container commands (guides, applications and packing lists) and the
 * support-file commands, whose contents travel through a local file the
 * handler opens and closes.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"
#include "output_list.h"

namespace {

const char kContainerTypePrompt[] = "Active Link Guide, Application, Packing List, Filter Guide (1-4) (2): ";

/* A text answered into an owned copy when `question` is answered true;
 * null otherwise. */
char *AskText(const char *question, const char *prompt) {
  if (GetQZBoolean(question, QZ_FALSE) == 0) return nullptr;
  char *text = nullptr;
  GetMallocChar(prompt, "", &text);
  return text;
}

}  // namespace

int APIQZGetContainer() {
  DriverPrintHeader("GET CONTAINER");
  QZNameType name;
  GetCharInto("Container name: ", "", name, sizeof name);
  QZReferenceTypeList refTypes = {0, nullptr};
  GetQZReferenceTypeList(&refTypes, "   ");
  QZPermissionList groups = {0, nullptr};
  QZInternalIdList admins = {0, nullptr};
  QZContainerOwnerObjList owners = {0, nullptr};
  char *label = nullptr, *description = nullptr, *helpText = nullptr, *diary = nullptr;
  QZULong32 type = 0;
  QZReferenceList references = {0, nullptr};
  QZAccessNameType owner = "", lastChanged = "";
  QZTimestamp timestamp = 0;
  QZPropList props = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetContainer(GetControlStructPtr(), name, &refTypes, &groups, &admins, &owners, &label, &description,
                          &type, &references, &helpText, owner, &timestamp, lastChanged, &diary, &props, status);
  };
  int code = RunAPICall("QZGetContainer", call, [&] {
    PrintQZPermissionList(&groups, false);
    PrintQZInternalIdList("Sub Admin Group list: ", "   ", &admins);
    PrintQZContainerOwnerObjList(&owners);
    PrintChar("Label: ", label);
    PrintChar("Description: ", description);
    PrintUInt("Type:", type);
    PrintQZReferenceList(&references);
    PrintChar("Help text: ", helpText);
    PrintQZTimestamp("Last update time: ", timestamp);
    PrintChar("Owner: ", owner);
    PrintChar("Last changed: ", lastChanged);
    APIPrintDiary("Change Diary: ", diary);
    PrintQZObjectPropList("", "", &props);
  });
  FreeQZReferenceTypeList(&refTypes, QZ_FALSE);
  FreeQZPermissionList(&groups, QZ_FALSE);
  FreeQZInternalIdList(&admins, QZ_FALSE);
  FreeQZContainerOwnerObjList(&owners, QZ_FALSE);
  FreeQZReferenceList(&references, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  free(label);
  free(description);
  free(helpText);
  free(diary);
  return code;
}

int APIQZSetContainer() {
  DriverPrintHeader("SET CONTAINER");
  QZNameType name;
  GetCharInto("Container name: ", "", name, sizeof name);
  char *newName = AskText("Change container name? (F): ", "New name (): ");
  QZPermissionList groups = {0, nullptr};
  bool setGroups = GetQZBoolean("Change group list? (F): ", QZ_FALSE) != 0;
  if (setGroups) GetQZPermissionList(false, &groups);
  QZInternalIdList admins = {0, nullptr};
  bool setAdmins = GetQZBoolean("Change sub admin group list? (F): ", QZ_FALSE) != 0;
  if (setAdmins) {
    DriverPutPrompt("Ids of sub admin groups allowed to access container:\n");
    GetQZInternalIdList(&admins);
  }
  QZContainerOwnerObjList owners = {0, nullptr};
  bool setOwners = GetQZBoolean("Change container owner object list? (F): ", QZ_FALSE) != 0;
  if (setOwners) GetQZContainerOwnerObjList(&owners, "   ");
  char *label = AskText("Change label? (F): ", "   Label (): ");
  char *description = AskText("Change description? (F): ", "   Description (): ");
  QZULong32 type = 2;
  bool setType = GetQZBoolean("Change container type? (F): ", QZ_FALSE) != 0;
  if (setType) type = GetUnsignedInt(kContainerTypePrompt, 2);
  QZReferenceList references = {0, nullptr};
  QZBoolean removeInvalid = QZ_FALSE;
  bool setReferences = GetQZBoolean("Change reference list? (F): ", QZ_FALSE) != 0;
  if (setReferences) {
    GetQZReferenceList(&references);
    removeInvalid = GetQZBoolean("Remove invalid references? (F): ", QZ_FALSE);
  }
  char *helpText = AskText("Change help text? (F): ", "   Help Text (): ");
  char *owner = AskText("Change owner? (F): ", "   Owner (): ");
  char *diary = AskText("Add to change diary? (F): ", "   Change Diary (): ");
  QZPropList props = {0, nullptr};
  bool setProps = GetQZBoolean("Change object properties? (F): ", QZ_FALSE) != 0;
  if (setProps) GetQZPropList(&props, false);
  int code = RunAPICall("QZSetContainer", [&](QZStatusList *status) {
    return QZSetContainer(GetControlStructPtr(), name, newName, setGroups ? &groups : nullptr,
                          setAdmins ? &admins : nullptr, setOwners ? &owners : nullptr, label, description,
                          setType ? &type : nullptr, setReferences ? &references : nullptr, removeInvalid, helpText,
                          owner, diary, setProps ? &props : nullptr, status);
  });
  free(newName);
  free(label);
  free(description);
  free(helpText);
  free(owner);
  free(diary);
  FreeQZPermissionList(&groups, QZ_FALSE);
  FreeQZInternalIdList(&admins, QZ_FALSE);
  FreeQZContainerOwnerObjList(&owners, QZ_FALSE);
  FreeQZReferenceList(&references, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  return code;
}

int APIQZCreateContainer() {
  DriverPrintHeader("CREATE CONTAINER");
  QZNameType name;
  GetCharInto("Container name: ", "", name, sizeof name);
  QZPermissionList groups = {0, nullptr};
  GetQZPermissionList(false, &groups);
  QZInternalIdList admins = {0, nullptr};
  DriverPutPrompt("Ids of sub admin groups allowed to access container:\n");
  GetQZInternalIdList(&admins);
  QZContainerOwnerObjList owners = {0, nullptr};
  GetQZContainerOwnerObjList(&owners, "   ");
  char *label = nullptr, *description = nullptr, *helpText = nullptr, *diary = nullptr;
  GetMallocChar("   Label (): ", "", &label);
  GetMallocChar("   Description (): ", "", &description);
  QZULong32 type = GetUnsignedInt(kContainerTypePrompt, 2);
  QZReferenceList references = {0, nullptr};
  GetQZReferenceList(&references);
  QZBoolean removeInvalid = GetQZBoolean("Remove invalid references? (F): ", QZ_FALSE);
  GetMallocChar("Help Text (): ", "", &helpText);
  QZAccessNameType owner;
  GetCharInto("Owner (): ", "", owner, sizeof owner);
  GetMallocChar("Change Diary (): ", "", &diary);
  QZPropList props = {0, nullptr};
  GetQZPropList(&props, false);
  int code = RunAPICall("QZCreateContainer", [&](QZStatusList *status) {
    return QZCreateContainer(GetControlStructPtr(), name, &groups, &admins, &owners, label, description, type,
                             &references, removeInvalid, helpText, owner, diary, &props, status);
  });
  free(label);
  free(description);
  free(helpText);
  free(diary);
  FreeQZPermissionList(&groups, QZ_FALSE);
  FreeQZInternalIdList(&admins, QZ_FALSE);
  FreeQZContainerOwnerObjList(&owners, QZ_FALSE);
  FreeQZReferenceList(&references, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  return code;
}

int APIQZDeleteContainer() {
  DriverPrintHeader("DELETE CONTAINER");
  QZNameType name;
  GetCharInto("Container name: ", "", name, sizeof name);
  QZULong32 option = GetUnsignedInt("Delete option ? (0): ", 0);
  return RunAPICall("QZDeleteContainer", [&](QZStatusList *status) {
    return QZDeleteContainer(GetControlStructPtr(), name, option, status);
  });
}

int APIQZGetListContainer() {
  DriverPrintHeader("GETLIST CONTAINER");
  QZTimestamp changedSince = GetQZTimestamp("Get all changed since (0): ", 0);
  QZContainerTypeList types = {0, nullptr};
  GetQZContainerTypeList(&types, "   ");
  QZULong32 attributes = GetUnsignedInt("Container attributes (none, hidden) (0-1) (0): ", 0);
  QZContainerOwnerObjList owners = {0, nullptr};
  GetQZContainerOwnerObjList(&owners, "   ");
  QZPropList props = {0, nullptr};
  GetQZPropList(&props, false);
  QZContainerInfoList containers = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListContainer(GetControlStructPtr(), changedSince, &types, attributes, &owners, &props, &containers,
                              status);
  };
  int code = RunAPICall("QZGetListContainer", call,
                        [&] { PrintQZContainerInfoList("Container list: ", "   ", &containers); });
  FreeQZContainerTypeList(&types, QZ_FALSE);
  FreeQZContainerOwnerObjList(&owners, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  FreeQZContainerInfoList(&containers, QZ_FALSE);
  return code;
}

int APIQZGetMultipleContainers() {
  DriverPrintHeader("GET MULTIPLE CONTAINERS");
  QZTimestamp changedSince = GetQZTimestamp("Get all changed since (0): ", 0);
  OutputList<QZNameList, FreeQZNameList> names;
  DriverPutPrompt("Get containers by name:\n");
  GetQZNameList(&names.list, "");
  OutputList<QZContainerTypeList, FreeQZContainerTypeList> types;
  GetQZContainerTypeList(&types.list, "");
  QZULong32 attributes = GetUnsignedInt("Container attributes (none, hidden) (0-1) (0): ", 0);
  OutputList<QZContainerOwnerObjList, FreeQZContainerOwnerObjList> owners;
  GetQZContainerOwnerObjList(&owners.list, "");
  OutputList<QZReferenceTypeList, FreeQZReferenceTypeList> refTypes;
  GetQZReferenceTypeList(&refTypes.list, "");
  OutputList<QZBooleanList, FreeQZBooleanList> exists;
  OutputList<QZNameList, FreeQZNameList> found;
  OutputList<QZPermissionListList, FreeQZPermissionListList> groups;
  OutputList<QZInternalIdListList, FreeQZInternalIdListList> admins;
  OutputList<QZContainerOwnerObjListList, FreeQZContainerOwnerObjListList> ownerLists;
  OutputList<QZTextStringList, FreeQZTextStringList> labels, descriptions, helpTexts, diaries;
  OutputList<QZUnsignedIntList, FreeQZUnsignedIntList> typeList;
  OutputList<QZReferenceListList, FreeQZReferenceListList> references;
  OutputList<QZAccessNameList, FreeQZAccessNameList> ownerNames, changers;
  OutputList<QZTimestampList, FreeQZTimestampList> timestamps;
  OutputList<QZPropListList, FreeQZPropListList> props;
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleContainers(GetControlStructPtr(), changedSince, &names.list, &types.list, attributes,
                                   &owners.list, &refTypes.list, &exists.list, &found.list, &groups.list,
                                   &admins.list, &ownerLists.list, &labels.list, &descriptions.list, &typeList.list,
                                   &references.list, &helpTexts.list, &ownerNames.list, &timestamps.list,
                                   &changers.list, &diaries.list, &props.list, status);
  };
  return RunAPICall("QZGetMultipleContainers", call, [&] {
    for (QZULong32 i = 0; exists.At(i) != nullptr; ++i) {
      PrintChar("Container name: ", ItemText(found.At(i)));
      PrintQZBoolean("Exists: ", *exists.At(i));
      if (*exists.At(i)) {
        if (auto *item = groups.At(i)) PrintQZPermissionList(item, false);
        if (auto *item = admins.At(i)) PrintQZInternalIdList("Sub Admin group list: ", "   ", item);
        if (auto *item = ownerLists.At(i)) PrintQZContainerOwnerObjList(item);
        PrintChar("Label: ", ItemText(labels.At(i)));
        PrintChar("Description: ", ItemText(descriptions.At(i)));
        if (auto *item = typeList.At(i)) PrintUInt("Type:", *item);
        if (auto *item = references.At(i)) PrintQZReferenceList(item);
        PrintChar("Help Text: ", ItemText(helpTexts.At(i)));
        if (auto *item = timestamps.At(i)) PrintQZTimestamp("Last update time: ", *item);
        PrintChar("Owner: ", ItemText(ownerNames.At(i)));
        PrintChar("Last changed: ", ItemText(changers.At(i)));
        APIPrintDiary("Change diary: ", ItemText(diaries.At(i)));
        if (auto *item = props.At(i)) PrintQZObjectPropList("Object properties: ", "   ", item);
      }
      PrintChar("", "");
    }
  });
}

/* ---- support files ---- */

namespace {

/* The four values that address a support file; "glfl" asks a time instead
 * of the file id. */
struct SupportFileKey {
  QZULong32 fileType;
  QZNameType name;
  QZInternalId id2;
  QZInternalId fileId;
  QZTimestamp changedSince;
};

void AskSupportFileKey(SupportFileKey *key, bool listing) {
  key->fileType = GetUnsignedInt("File type -- external report (1) (1): ", 1);
  GetCharInto("Name of associated object: ", "", key->name, sizeof key->name);
  key->id2 = GetULong32("Supporting ID for object (0): ", 0);
  key->fileId = 0;
  key->changedSince = 0;
  if (listing) {
    key->changedSince = GetQZTimestamp("Get all changed since (0): ", 0);
  } else {
    key->fileId = GetULong32("ID for the file (1): ", 1);
  }
}

/* Asks for a file name until one opens, for reading or (as a private file
 * of the user's own) for writing; the end of the base input ends the
 * program, so a script cannot keep it asking for ever. */
FILE *AskOpenFile(const char *prompt, bool write) {
  for (;;) {
    const char *name = GetChar(prompt, "");
    FILE *file = nullptr;
    if (name != nullptr && name[0] != '\0') file = write ? CreatePrivateFile(name) : fopen(name, "r");
    if (file != nullptr) return file;
    DriverPrintError("   ***  File open failure\n");
  }
}

int LoadSupportFile(const char *header, const char *callName,
                    int (*call)(QZControlStruct *, QZULong32, const char *, QZInternalId, QZInternalId, FILE *,
                                QZStatusList *)) {
  DriverPrintHeader(header);
  SupportFileKey key;
  AskSupportFileKey(&key, false);
  FILE *file = AskOpenFile("Filename to load to server: ", false);
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code =
      AnswerRefused() ? 2 : call(GetControlStructPtr(), key.fileType, key.name, key.id2, key.fileId, file, &status);
  EndAPICall(&status);
  PrintCallResult(callName, code);
  fclose(file);
  return FinishStatus(&status, code);
}

}  // namespace

int APIQZGetSupportFile() {
  DriverPrintHeader("GET SUPPORT FILE");
  SupportFileKey key;
  AskSupportFileKey(&key, false);
  FILE *file = AskOpenFile("Filename to hold returned file: ", true);
  QZTimestamp timestamp = 0;
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2
                             : QZGetSupportFile(GetControlStructPtr(), key.fileType, key.name, key.id2, key.fileId,
                                                file, &timestamp, &status);
  EndAPICall(&status);
  PrintCallResult("QZGetSupportFile", code);
  if (Succeeded(code)) PrintQZTimestamp("Last update time: ", timestamp);
  code = FinishStatus(&status, code);
  fclose(file);
  return code;
}

int APIQZSetSupportFile() { return LoadSupportFile("SET SUPPORT FILE", "QZSetSupportFile", QZSetSupportFile); }

int APIQZCreateSupportFile() {
  return LoadSupportFile("CREATE SUPPORT FILE", "QZCreateSupportFile", QZCreateSupportFile);
}

int APIQZDeleteSupportFile() {
  DriverPrintHeader("DELETE SUPPORT FILE");
  SupportFileKey key;
  AskSupportFileKey(&key, false);
  return RunAPICall("QZDeleteSupportFile", [&](QZStatusList *status) {
    return QZDeleteSupportFile(GetControlStructPtr(), key.fileType, key.name, key.id2, key.fileId, status);
  });
}

int APIQZGetListSupportFile() {
  DriverPrintHeader("GETLIST SUPPORT FILE");
  SupportFileKey key;
  AskSupportFileKey(&key, true);
  QZInternalIdList ids = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListSupportFile(GetControlStructPtr(), key.fileType, key.name, key.id2, key.changedSince, &ids,
                                status);
  };
  int code = RunAPICall("QZGetListSupportFile", call, [&] { PrintQZInternalIdList("File ID list: ", "   ", &ids); });
  FreeQZInternalIdList(&ids, QZ_FALSE);
  return code;
}
