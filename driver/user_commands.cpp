/*
 * The user, group, role and application-state commands. The user
 * questions default to the control record's user and password; the
 * password is never shown or recorded.
 */
#include <string.h>

#include "driver.h"

namespace {

/* The user name and password of "For a specific user? (F): ". */
struct SpecificUser {
  bool asked = false;
  QZAccessNameType user;
  QZPasswordType password;
  ~SpecificUser() { memset(password, 0, sizeof password); }
  void Ask() {
    asked = GetQZBoolean("For a specific user? (F): ", QZ_FALSE) != 0;
    if (!asked) return;
    const QZControlStruct *control = GetControlStructPtr();
    GetCharInto("Name of the user: ", control->user, user, sizeof user);
    GetCharInto("Password of the user: ", control->password, password, sizeof password, true);
  }
  const char *User() const { return asked ? user : nullptr; }
  const char *Password() const { return asked ? password : nullptr; }
};

}  // namespace

int APIQZGetListGroup() {
  DriverPrintHeader("GETLIST GROUP");
  SpecificUser who;
  who.Ask();
  QZGroupInfoList groups = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListGroup(GetControlStructPtr(), who.User(), who.Password(), &groups, status);
  };
  int code = RunAPICall("QZGetListGroup", call, [&] { PrintQZGroupInfoList(&groups); });
  FreeQZGroupInfoList(&groups, QZ_FALSE);
  return code;
}

int APIQZGetListRole() {
  DriverPrintHeader("GETLIST ROLE");
  QZNameType application;
  GetCharInto("Name of the application: ", "", application, sizeof application);
  SpecificUser who;
  who.Ask();
  QZRoleInfoList roles = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListRole(GetControlStructPtr(), application, who.User(), who.Password(), &roles, status);
  };
  int code = RunAPICall("QZGetListRole", call, [&] { PrintQZRoleInfoList(&roles); });
  FreeQZRoleInfoList(&roles, QZ_FALSE);
  return code;
}

int APIQZGetListApplicationState() {
  DriverPrintHeader("GETLIST APPLICATION STATE");
  QZNameList states = {0, nullptr};
  auto call = [&](QZStatusList *status) { return QZGetListApplicationState(GetControlStructPtr(), &states, status); };
  int code = RunAPICall("QZGetListApplicationState", call,
                        [&] { PrintQZNameList("   State Names:", "      ", &states); });
  FreeQZNameList(&states, QZ_FALSE);
  return code;
}

int APIQZGetApplicationState() {
  DriverPrintHeader("GET APPLICATION STATE");
  QZNameType application, state;
  GetCharInto("Name of the application: ", "", application, sizeof application);
  memset(state, 0, sizeof state);
  auto call = [&](QZStatusList *status) {
    return QZGetApplicationState(GetControlStructPtr(), application, state, status);
  };
  return RunAPICall("QZGetApplicationState", call, [&] {
    DriverPrintResult("   Application: \"%s\" is currently in the \"%s\" state.\n", application, state);
  });
}

int APIQZSetApplicationState() {
  DriverPrintHeader("SET APPLICATION STATE");
  QZNameType application, state;
  GetCharInto("Name of the application: ", "", application, sizeof application);
  GetCharInto("Name of the new state: ", "", state, sizeof state);
  auto call = [&](QZStatusList *status) {
    return QZSetApplicationState(GetControlStructPtr(), application, state, status);
  };
  return RunAPICall("QZSetApplicationState", call, [&] {
    DriverPrintResult("   Application: \"%s\" is now in the \"%s\" state.\n", application, state);
  });
}

int APIQZGetListUser() {
  DriverPrintHeader("GETLIST USER");
  QZULong32 kind =
      GetUnsignedInt("User List Type (myself, registered, current, invalid, or application) (0-4)(1): ", 1);
  QZTimestamp changedSince = GetQZTimestamp("Get registered users changed since (0 means all): ", 0);
  QZUserInfoList users = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListUser(GetControlStructPtr(), kind, changedSince, &users, status);
  };
  int code = RunAPICall("QZGetListUser", call, [&] { PrintQZUserInfoList(&users); });
  FreeQZUserInfoList(&users, QZ_FALSE);
  return code;
}

int APIQZVerifyUser() {
  DriverPrintHeader("VERIFY USER");
  QZBoolean admin = QZ_FALSE, subAdmin = QZ_FALSE, customize = QZ_FALSE;
  auto call = [&](QZStatusList *status) {
    return QZVerifyUser(GetControlStructPtr(), &admin, &subAdmin, &customize, status);
  };
  return RunAPICall("QZVerifyUser", call, [&] {
    PrintQZBoolean("Admin flag: ", admin);
    PrintQZBoolean("SubAdmin flag: ", subAdmin);
    PrintQZBoolean("Customize flag: ", customize);
  });
}
