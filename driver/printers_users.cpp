/*
 * The printers of groups, roles, users, the workflow debugger's user
 * context and structure items. The words of each kind of code are small
 * tables; a code without a word prints as undefined.
 */
#include <string.h>

#include "driver.h"

namespace {

/* The word of `code` in `words`, or null past its end. */
template <size_t N>
const char *Word(const char *const (&words)[N], uint32_t code) {
  return code < N ? words[code] : nullptr;
}

const char *const kAccessWords[] = {"NONE", "VIEW", "CHANGE"};
const char *const kGroupCategories[] = {"REGULAR", "DYNAMIC", "COMPUTED"};
const char *const kStructItemWords[] = {nullptr,       "SCHEMA",      "SCHEMA DEFN",
                                        "SCHEMA VIEW", "SCHEMA MAIL", "FILTER",
                                        "ACTIVE LINK", "ADMINISTRATOR EXTENSION", "CHARACTER MENU",
                                        "ESCALATION",  "DISTRIBUTED MAPPING"};

}  // namespace

void PrintQZGroupInfoStruct(const QZGroupInfoStruct *group) {
  DriverPrintResult("   Group Info Struct:\n");
  PrintQZInternalId("      Group id:", group->groupId);
  const char *type = Word(kAccessWords, group->groupType);
  if (type != nullptr) {
    DriverPrintResult("      Group type:  %s\n", type);
  } else {
    DriverPrintResult("      Group type:  <undefined group type = %u>\n", static_cast<unsigned>(group->groupType));
  }
  const char *category = Word(kGroupCategories, group->groupCategory);
  if (category != nullptr) {
    DriverPrintResult("  Group Category:  %s\n", category);
  } else {
    DriverPrintResult("  Group Category:  <undefined group category = %u>\n",
                      static_cast<unsigned>(group->groupCategory));
  }
  PrintQZAccessNameList("      Group name(s): ", "      ", &group->groupName);
}

void PrintQZGroupInfoList(const QZGroupInfoList *list) {
  uint32_t count = list->groupInfoList != nullptr ? list->numItems : 0;
  DriverPrintResult("Group Info List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZGroupInfoStruct(&list->groupInfoList[i]);
}

void PrintQZRoleInfoList(const QZRoleInfoList *list) {
  uint32_t count = list->roleInfoList != nullptr ? list->numItems : 0;
  DriverPrintResult("   Role Info List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) {
    const QZRoleInfoStruct *role = &list->roleInfoList[i];
    PrintInt("   Role Id:", static_cast<int32_t>(role->roleId));
    PrintChar("   Role Name:", role->roleName);
    const char *type = Word(kAccessWords, role->roleType);
    if (type != nullptr) {
      DriverPrintResult("   Role type:  %s\n", type);
    } else {
      DriverPrintResult("   Role type:  <undefined role type= %u>\n", static_cast<unsigned>(role->roleType));
    }
  }
}

void PrintQZUserInfoStruct(const QZUserInfoStruct *user) {
  DriverPrintResult("   User Info Struct:\n");
  PrintChar("      User name:", user->userName);
  PrintQZTimestamp("      Connect time:", user->connectTime);
  PrintQZTimestamp("      Last access:", user->lastAccess);
  PrintChar("      Email address:", user->emailAddr);
  PrintUInt("      Default notify mechanism:", user->defaultNotifyMech);
}

void PrintQZUserInfoList(const QZUserInfoList *list) {
  uint32_t count = list->userInfoList != nullptr ? list->numItems : 0;
  DriverPrintResult("User Info List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZUserInfoStruct(&list->userInfoList[i]);
}

void PrintQZWfdUserContext(const QZWfdUserContext *context) {
  DriverPrintResult("   User Context:\n");
  if (context->userName[0] == '\0') {
    DriverPrintResult("   ...Not available...\n");
    return;
  }
  PrintChar("      User name:", context->userName);
  PrintUInt("      Default notify mechanism:", context->notifyMechanism);
  PrintQZInternalIdList("      Group List:", "", &context->groupList);
  PrintQZBoolean("      Administrator Flag:", context->adminFlag);
  PrintQZBoolean("      SubAdministrator Flag:", context->subAdminFlag);
}

void PrintQZStructItemStruct(const QZStructItemStruct *item) {
  const char *word = Word(kStructItemWords, item->type);
  if (word != nullptr) {
    DriverPrintResult("   Structure Item Struct:  %s\n", word);
  } else {
    DriverPrintResult("   Structure Item Struct:     <undefined type = %u>\n", static_cast<unsigned>(item->type));
  }
  PrintChar("      Name:", item->name);
}

void PrintQZStructItemList(const QZStructItemList *list) {
  uint32_t count = list->structItemList != nullptr ? list->numItems : 0;
  DriverPrintResult("Structure Item List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZStructItemStruct(&list->structItemList[i]);
}
