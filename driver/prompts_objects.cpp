/*
 * The prompt readers of references, container owners and types, localized
 * text requests, status histories and diaries (for the encoding commands)
 * and workflow locks.
 * Names go into their fixed fields cut to fit; a lock key is read like a
 * password, never shown or recorded.
 */
#include <stdlib.h>
#include <string.h>

#include <string>

#include "driver.h"

namespace {

std::string With(const char *prefix, const char *text) { return std::string(prefix != nullptr ? prefix : "") + text; }

}  // namespace

void GetQZExtReferenceStruct(QZExtReferenceStruct *reference) {
  DriverPutPrompt("   External reference access group ids: \n");
  GetQZInternalIdList(&reference->groupList);
  DriverPutPrompt("   External reference value: ");
  GetQZValueStruct(&reference->value, false);
}

void GetQZReferenceStruct(QZReferenceStruct *reference) {
  GetMallocChar("   Reference label (): ", "", &reference->label);
  GetMallocChar("   Reference description (): ", "", &reference->description);
  DriverPutPrompt("   Reference type none,schema,filter,escl,actlink,\n");
  reference->type = GetUnsignedInt("      container,charmenu, image (0,2-8) (0): ", 0);
  reference->reference.dataType = GetUnsignedInt("   References data type QZS,external (0,1) (0): ", 0);
  if (reference->reference.dataType == QZ_REF_DATA_TYPE_NAME) {
    GetCharInto("   QZS reference name (): ", "", reference->reference.u.name, sizeof reference->reference.u.name);
  } else if (reference->reference.dataType == QZ_REF_DATA_TYPE_EXTERNAL) {
    GetQZExtReferenceStruct(&reference->reference.u.extRef);
  }
}

void GetQZReferenceList(QZReferenceList *list) {
  list->referenceList = ReadCounted<QZReferenceStruct>("   Number of references (0): ", &list->numItems);
  for (QZULong32 i = 0; list->referenceList != nullptr && i < list->numItems; ++i) {
    GetQZReferenceStruct(&list->referenceList[i]);
  }
}

void GetQZReferenceTypeList(QZReferenceTypeList *list, const char *prefix) {
  list->referenceTypeList =
      ReadCounted<QZLong32>(With(prefix, "Number of reference types (0): ").c_str(), &list->numItems);
  std::string prompt = With(prefix, "   Reference type none,schema,filter,escl,actlink,container (0,2-6) (0): ");
  for (QZULong32 i = 0; list->referenceTypeList != nullptr && i < list->numItems; ++i) {
    list->referenceTypeList[i] = GetInt(prompt.c_str(), 0);
  }
}

void GetQZContainerOwnerObj(QZContainerOwnerObj *owner, const char *prefix) {
  owner->type = GetUnsignedInt(With(prefix, "   Container owner type (unowned, all, owned) (0-2) (0): ").c_str(), 0);
  owner->ownerName[0] = '\0';
  if (owner->type > 1) {
    GetCharInto(With(prefix, "   Container owner name (): ").c_str(), "", owner->ownerName, sizeof owner->ownerName);
  }
}

void GetQZContainerOwnerObjList(QZContainerOwnerObjList *list, const char *prefix) {
  list->containerOwnerObjList = ReadCounted<QZContainerOwnerObj>(
      With(prefix, "Number of container owner objects (0): ").c_str(), &list->numItems);
  for (QZULong32 i = 0; list->containerOwnerObjList != nullptr && i < list->numItems; ++i) {
    GetQZContainerOwnerObj(&list->containerOwnerObjList[i], prefix);
  }
}

void GetQZContainerTypeList(QZContainerTypeList *list, const char *prefix) {
  list->containerTypeList =
      ReadCounted<QZLong32>(With(prefix, "Number of container types (0): ").c_str(), &list->numItems);
  std::string prompt = With(prefix, "   Container type (0): ");
  for (QZULong32 i = 0; list->containerTypeList != nullptr && i < list->numItems; ++i) {
    list->containerTypeList[i] = GetInt(prompt.c_str(), 0);
  }
}

/* Kinds 1 and 2 (active-link and filter messages) carry their message
 * number where the wire and the command log read the one number of a
 * request: the first member of the workflow position, the same place that
 * holds the field id of kinds 5 and 8. The second member stays 0. */
void GetQZLocalizedRequestStruct(QZLocalizedRequestStruct *request) {
  memset(request, 0, sizeof *request);
  DriverPutPrompt("   Localized Message Struct:\n");
  request->messageType = GetUnsignedInt(
      "      Message type   System, Active Link, Filter, Active Link Help,\n"
      "                     Form Help, Field Help, Container Desc., List Menu Defn,\n"
      "                     External Report, Container Label, Application Help, \n"
      "                     Application About, Application Help Index\n"
      "                     (0 - 13) (0): ",
      0);
  GetCharInto("   name (): ", "", request->name, sizeof request->name);
  switch (request->messageType) {
    case 1:
    case 2:
      request->u.workflow.ifElse = static_cast<QZLong32>(GetUnsignedInt("  Message Number (0): ", 0));
      break;
    case 5:
    case 8:
      request->u.internalID = GetULong32("  fieldID (0): ", 0);
      break;
    default: break;
  }
}

void GetQZLocalizedRequestList(QZLocalizedRequestList *list) {
  list->localizedRequestList =
      ReadCounted<QZLocalizedRequestStruct>("   Number of localized value operations (0): ", &list->numItems);
  for (QZULong32 i = 0; list->localizedRequestList != nullptr && i < list->numItems; ++i) {
    GetQZLocalizedRequestStruct(&list->localizedRequestList[i]);
  }
}

void GetQZStatusHistoryList(QZStatusHistoryList *list) {
  list->statusHistoryList =
      ReadCounted<QZStatusHistoryStruct>("   Number of status history struct (0): ", &list->numItems);
  for (QZULong32 i = 0; list->statusHistoryList != nullptr && i < list->numItems; ++i) {
    QZStatusHistoryStruct *entry = &list->statusHistoryList[i];
    DriverPutPrompt("   Status History Struct:\n");
    GetCharInto("       User (): ", "", entry->user, sizeof entry->user);
    entry->timeVal = GetQZTimestamp("       Time value (0): ", 0);
  }
}

void GetQZDiaryList(QZDiaryList *list) {
  list->diaryList = ReadCounted<QZDiaryStruct>("   Number of diary struct (0): ", &list->numItems);
  for (QZULong32 i = 0; list->diaryList != nullptr && i < list->numItems; ++i) {
    QZDiaryStruct *entry = &list->diaryList[i];
    DriverPutPrompt("   QZDiaryStruct Struct:\n");
    GetCharInto("       User (): ", "", entry->user, sizeof entry->user);
    entry->timeVal = GetQZTimestamp("       Time value (0): ", 0);
    GetMallocChar("       Text (): ", "", &entry->value);
    if (entry->value == nullptr) memset(entry, 0, sizeof *entry);
  }
}

void GetQZWorkflowLockStruct(QZWorkflowLockStruct *lock) {
  lock->lockType = GetInt("      Lock Type: (0): ", 0);
  lock->lockKey[0] = '\0';
  if ((lock->lockType & 3) != 0) GetCharInto("   Lock Key (): ", "", lock->lockKey, sizeof lock->lockKey, true);
}
