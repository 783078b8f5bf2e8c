/*
 * Validators of the parts of workflow actions: set-fields and push-fields
 * actions, SQL and goto actions, service calls, guides (call, label, wait),
 * the open-window action and the automation (COM) actions of active links.
 */
#include "qzapi_validate_actions.h"
#include "structs/rt/validate.h"
#include "structs/rt/validate_action.h"

using namespace qz::validate;
using namespace qz::validate::action;

namespace {

// The guide label, button title and target location limits are compared with strlen, in plain
// bytes; the other text limits here are measured in the server's code set.
constexpr QZULong32 kMaxGuideLabelBytes = 128;
constexpr QZULong32 kMaxButtonTitleBytes = 64;
constexpr QZULong32 kMaxTargetLocationBytes = 255;
constexpr QZULong32 kMaxOpenDlgMessage = 255;
constexpr QZULong32 kMaxOpenDlgMessageType = 5;
// Signed, because the window mode is also tested for being below 0.
constexpr QZLong32 kMaxWindowMode = 11;
constexpr QZULong32 kMaxCOMName = 1024;
constexpr QZULong32 kMaxCOMId = 128;
constexpr QZULong32 kMaxCOMMethodName = 128;
constexpr QZULong32 kMaxAutomationAction = 2000;
constexpr QZULong32 kMaxGotoTag = 4;
constexpr QZULong32 kGotoFromField = 1;

/* Server name (159 empty, 103 too long) and form name (`emptyMessage`,
 * 103 too long) of an action that names another form. */
template <std::size_t S, std::size_t N>
int CheckServerAndForm(const char (&server)[S], const char (&form)[N], QZLong32 emptyMessage,
                       QZStatusList *status) {
  // The arrays are taken by reference so that their sizes stay known to FixedTooLong, which never
  // reads past them; a plain pointer would lose that. Looking at the first byte needs no
  // terminator.
  if (server[0] == '\0') return AddError(status, kMsgServerNameEmpty);
  if (FixedTooLong(server, kMaxServerName)) return AddError(status, kMsgServerOrNameTooLong);
  // The caller chooses this message because the second name may be a form or a guide. It is
  // reached only when the server name passed.
  if (form[0] == '\0') return AddError(status, emptyMessage);
  if (FixedTooLong(form, kMaxName)) return AddError(status, kMsgServerOrNameTooLong);
  return 0;
}

/* Form and server of a set-fields or push-fields action, both optional. */
template <class Action>
int CheckOptionalFormAndServer(Action *action, QZStatusList *status) {
  // Empty names pass, but an unterminated array still reports 103. The server is looked at only
  // when the form name passed.
  int rc = FixedName(action->schemaName, QZ_TRUE, status);
  if (rc != 0) return rc;
  return FixedServerName(action->serverName, QZ_TRUE, status);
}

/* Filter and active-link service actions share their layout. */
template <class Svc>
int CheckServiceAction(Svc *service, QZStatusList *status) {
  // Server and form are required, while both field mappings are optional. They are checked in that
  // order, and the first failure is returned.
  if (service == nullptr) return AddError(status, kMsgServiceMissing);
  int rc = CheckServerAndForm(service->serverName, service->serviceSchema, kMsgFormNameEmpty, status);
  if (rc != 0) return rc;
  // The count is tested first because ValidateQZFieldAssignList reports an empty list as error
  // 192; without the test an absent mapping would be refused.
  if (service->inputFieldMapping.numItems != 0) {
    rc = ValidateQZFieldAssignList(&service->inputFieldMapping, status);
    if (rc != 0) return rc;
  }
  if (service->outputFieldMapping.numItems != 0)
    return ValidateQZFieldAssignList(&service->outputFieldMapping, status);
  return 0;
}

/* The text of a COM name or id: missing, empty or above `limit`. */
inline bool BadCOMText(const char *text, QZULong32 limit) { return BadRequiredText(text, limit); }

}  // namespace

namespace qz {
namespace validate {
namespace action {

// The shared template is local to this source file. This function makes it reachable for the
// active-link dispatch, which is compiled separately.
int ValidateActiveLinkSvcAction(QZActiveLinkSvcActionStruct *service, QZStatusList *status) {
  return CheckServiceAction(service, status);
}

}  // namespace action
}  // namespace validate
}  // namespace qz

int ValidateQZSetFieldsAction(QZSetFieldsActionStruct *action, QZStatusList *status) {
  if (action == nullptr) return AddError(status, kMsgAssignListEmpty);
  // The list must hold at least one pair. It is checked before the names, so a bad assignment
  // hides a bad form or server name.
  int rc = ValidateQZFieldAssignList(&action->fieldList, status);
  if (rc != 0) return rc;
  return CheckOptionalFormAndServer(action, status);
}

int ValidateQZPushFieldsList(QZPushFieldsList *list, QZStatusList *status) {
  int rc = 0;
  if (ListHead(list, list == nullptr ? nullptr : list->pushFieldsList, kMsgAssignListEmpty, status, &rc))
    return rc;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    QZPushFieldsStruct &push = list->pushFieldsList[i];
    // The target field is checked first, and the assignment only when the field passed. Whichever
    // fails may add its own entry, followed by 193. For example, an assignment with function code
    // 51, above the limit of 50, gives kMsgFunctionCode and then 193.
    if (ValidateQZAssignFieldStruct(&push.field, status) != 0 ||
        ValidateQZAssignStruct(&push.assign, status) != 0)
      return AddError(status, kMsgAssignListElement);
  }
  return 0;
}

int ValidateQZPushFieldsAction(QZPushFieldsActionStruct *action, QZStatusList *status) {
  if (action == nullptr) return AddError(status, kMsgAssignListEmpty);
  // An empty list fails with 192; form and server names are looked at only after every pair
  // passed.
  int rc = ValidateQZPushFieldsList(&action->pushFieldsList, status);
  if (rc != 0) return rc;
  return CheckOptionalFormAndServer(action, status);
}

// Only the presence of a command is checked; neither its length nor its syntax is.
int ValidateQZSQLStruct(const QZSQLStruct *sql, QZStatusList *status) {
  if (sql == nullptr) return AddError(status, kMsgStructMissing);
  if (IsEmptyText(sql->sqlCommand)) return AddError(status, kMsgSQLCommand);
  return 0;
}

int ValidateQZGotoActionStruct(const QZGotoActionStruct *gotoAction, QZStatusList *status) {
  if (gotoAction == nullptr) return AddError(status, kMsgStructMissing);
  // Tags run from 1 to 4. Only tag 1 needs a value other than 0: tag 1 with 0 is reported as a
  // missing structure, while tag 2 with 0 passes.
  if (gotoAction->tag == 0 || gotoAction->tag > kMaxGotoTag) return AddError(status, kMsgGotoTag);
  if (gotoAction->tag == kGotoFromField && gotoAction->fieldIdOrValue == 0)
    return AddError(status, kMsgStructMissing);
  return 0;
}

int ValidateQZSvcActionStruct(QZSvcActionStruct *service, QZStatusList *status) {
  return CheckServiceAction(service, status);
}

// Checks a guide call for a filter or an active link. It may change the structure, since a
// filter's empty server name is written in place and stays after the call.
int ValidateQZCallGuide(QZCallGuideStruct *callGuide, int context, QZStatusList *status) {
  if (callGuide == nullptr) return AddError(status, kMsgCallGuideMissing);
  /* In a filter an empty server name stands for the filter's own server. */
  if (context == QZ_CALL_GUIDE_CONTEXT_FILTER && callGuide->serverName[0] == '\0') {
    callGuide->serverName[0] = '@';
    callGuide->serverName[1] = '\0';
  }
  // Has to follow the replacement above, because it refuses an empty server name. An active link
  // without a server therefore gets 159, while a filter goes on with "@".
  int rc = CheckServerAndForm(callGuide->serverName, callGuide->guideName, kMsgGuideNameEmpty, status);
  if (rc != 0) return rc;
  // The first mapping present gives the result: with input pairs, the output pairs and the sample
  // names are not looked at.
  if (callGuide->inputValueFieldPairs.numItems != 0)
    return ValidateQZFieldAssignList(&callGuide->inputValueFieldPairs, status);
  if (callGuide->outputValueFieldPairs.numItems != 0)
    return ValidateQZFieldAssignList(&callGuide->outputValueFieldPairs, status);
  // Reached only when both mappings are empty. The sample names may be empty, but an array without
  // a terminator fails.
  if (FixedTooLong(callGuide->sampleServer, kMaxServerName) ||
      FixedTooLong(callGuide->sampleGuide, kMaxName))
    return AddError(status, kMsgServerOrNameTooLong);
  return 0;
}

int ValidateQZGotoGuideLabel(const QZGotoGuideLabelStruct *label, QZStatusList *status) {
  // A label of 128 bytes passes and one of 129 fails; a null structure gets the same message as a
  // missing label.
  if (label == nullptr || BadRequiredBytes(label->label, kMaxGuideLabelBytes))
    return AddError(status, kMsgGuideLabel);
  return 0;
}

int ValidateQZWait(const QZWaitStruct *wait, QZStatusList *status) {
  // The title is required, with 1 to 64 bytes.
  if (wait == nullptr || BadRequiredBytes(wait->continueButtonTitle, kMaxButtonTitleBytes))
    return AddError(status, kMsgWaitTitle);
  return 0;
}

int ValidateQZOpenDlgStruct(QZOpenDlgStruct *openDlg, QZStatusList *status) {
  if (openDlg == nullptr) return AddError(status, kMsgOpenDlgMissing);
  int rc = CheckServerAndForm(openDlg->serverName, openDlg->schemaName, kMsgFormNameEmpty, status);
  if (rc != 0) return rc;
  /* The first part present decides; the window settings are looked at only
   * when the window maps no fields, runs no query and sorts nothing. */
  if (openDlg->inputValueFieldPairs.numItems != 0)
    return ValidateQZFieldAssignList(&openDlg->inputValueFieldPairs, status);
  if (openDlg->outputValueFieldPairs.numItems != 0)
    return ValidateQZFieldAssignList(&openDlg->outputValueFieldPairs, status);
  // A query is present when its operation is not QZ_COND_OP_NONE; its result then ends the check,
  // before sorting and window settings.
  if (openDlg->query.operation != QZ_COND_OP_NONE)
    return ValidateQZQualifierStruct(&openDlg->query, QZ_TRUE, status);
  if (openDlg->sortOrderList.numItems != 0) return ValidateQZSortList(&openDlg->sortOrderList, status);
  // Types 0 to 5 pass. The message text is optional here, unlike in the message actions.
  if (openDlg->msg.messageType > kMaxOpenDlgMessageType) return AddError(status, kMsgMessageType);
  if (openDlg->msg.messageText != nullptr && qzstrlen(openDlg->msg.messageText) > kMaxOpenDlgMessage)
    return AddError(status, kMsgMessageText);
  if (openDlg->windowMode < 0 || openDlg->windowMode > kMaxWindowMode)
    return AddError(status, kMsgWindowMode);
  // The target location may be missing; up to 255 bytes pass.
  if (LongerThanBytes(openDlg->targetLocation, kMaxTargetLocationBytes))
    return AddError(status, kMsgTargetLocation);
  return 0;
}

// Any result but 0 means failure, yet not every failure adds an entry: the callers compare with 0
// and add 8706 themselves. A null value or a long id does add an entry here, so the list then
// holds two.
int ValidateQZCOMValueStruct(QZCOMValueStruct *value, QZBoolean /*flag*/, QZStatusList *status) {
  if (value == nullptr) return AddError(status, kMsgCOMValue);
  // Only the length counts, so an empty id passes; the id of a method, by contrast, is required.
  if (qzstrlen(value->valueIId) > kMaxCOMId) return AddError(status, kMsgCOMId);
  switch (value->valueType) {
    case 0:
    case 1:
      return 0;
    case 2:
      /* Checked without a status list: the callers report 8706. */
      return ValidateQZValueStruct(&value->u.value, nullptr);
    default:
      // The message number serves as a nonzero result, and nothing is added to the list.
      return kMsgCOMValue;
  }
}

int ValidateQZCOMMethodParmStruct(QZCOMMethodParmStruct *parm, QZBoolean flag, QZStatusList *status) {
  if (parm == nullptr) return AddError(status, kMsgCOMParmMissing);
  if (BadCOMText(parm->parmName, kMaxCOMName)) return AddError(status, kMsgCOMName);
  // Each level adds its own entry. With a parameter of value type 3, this line adds 8706, the
  // parameter list adds 8714 and the method list adds 8709, so the entries run from the innermost
  // cause outwards.
  if (ValidateQZCOMValueStruct(&parm->parmValue, flag, status) != 0)
    return AddError(status, kMsgCOMValue);
  return 0;
}

int ValidateQZCOMMethodParmList(QZCOMMethodParmList *list, QZBoolean allowEmpty, QZStatusList *status) {
  int rc = 0;
  // With allowEmpty the message is 0, which makes ListHead accept a null or empty list. A count
  // without an array is still refused with 165.
  if (ListHead(list, list == nullptr ? nullptr : list->cOMMethodParmList,
               allowEmpty ? 0 : kMsgCOMParmListEmpty, status, &rc))
    return rc;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    if (ValidateQZCOMMethodParmStruct(&list->cOMMethodParmList[i], QZ_FALSE, status) != 0)
      return AddError(status, kMsgCOMParmElement);
  }
  return 0;
}

// Name and id are both required, each up to 128, and are checked before the value and the
// parameters.
int ValidateQZCOMMethodStruct(QZCOMMethodStruct *method, QZBoolean flag, QZStatusList *status) {
  if (method == nullptr) return AddError(status, kMsgCOMMethodMissing);
  if (BadCOMText(method->methodName, kMaxCOMMethodName)) return AddError(status, kMsgCOMMethodName);
  if (BadCOMText(method->methodIId, kMaxCOMId)) return AddError(status, kMsgCOMId);
  if (ValidateQZCOMValueStruct(&method->methodValue, flag, status) != 0)
    return AddError(status, kMsgCOMValue);
  // A method may have no parameters, hence QZ_TRUE. The result is passed on unchanged, and the
  // method list adds its own entry.
  return ValidateQZCOMMethodParmList(&method->parameterList, QZ_TRUE, status);
}

int ValidateQZCOMMethodList(QZCOMMethodList *list, QZBoolean allowEmpty, QZStatusList *status) {
  int rc = 0;
  if (ListHead(list, list == nullptr ? nullptr : list->cOMMethodList,
               allowEmpty ? 0 : kMsgCOMMethodListEmpty, status, &rc))
    return rc;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    // The first failing method ends the walk with 8709, after the entries its own checks added.
    if (ValidateQZCOMMethodStruct(&list->cOMMethodList[i], QZ_FALSE, status) != 0)
      return AddError(status, kMsgCOMMethodElement);
  }
  return 0;
}

// The server name, action text and class id are all required and checked in that order before any
// method.
int ValidateQZAutomationStruct(QZAutomationStruct *automation, QZStatusList *status) {
  if (automation == nullptr) return AddError(status, kMsgAutomationMissing);
  if (BadCOMText(automation->autoServerName, kMaxCOMName)) return AddError(status, kMsgCOMName);
  if (BadRequiredText(automation->action, kMaxAutomationAction))
    return AddError(status, kMsgAutomationAction);
  if (BadCOMText(automation->clsId, kMaxCOMId)) return AddError(status, kMsgCOMId);
  // QZ_FALSE makes at least one method necessary: an automation action with an empty method list
  // fails with 8705.
  return ValidateQZCOMMethodList(&automation->methodList, QZ_FALSE, status);
}
