/*
 * The active-link action list: the kinds shared with filters in their
 * form, and macros, messages with prompt pane, field characteristics, DDE,
 * automation, open and close window, commit changes and wait.
 */
#include <cstring>
#include <string>

#include "writer/action_builders.h"
#include "writer/arm_elements.h"
#include "writer/form_builders.h"

// Turns the actions of an active link into XML elements. CreateActiveLinkActionListNode finds each
// action's row in kElements and its data through the active-link union description, then has the
// row's body fill a new element. Kinds that filters also have use the bodies declared in
// action_builders.h; the others are written by the local bodies here. A body returns 0 or a
// message number, and any number but 0 ends the list. CreateActiveLinkMessageNode serves twice: as
// the body of a message action and for the message inside an open-window action.
XERCES_CPP_NAMESPACE_USE

using namespace qz::xml;

namespace {

// Reads at most N characters, so a name that uses its whole member without a closing NUL does not
// run on into the next member.
template <size_t N>
std::string Inline(const char (&member)[N]) {
  return std::string(member, strnlen(member, N));
}

// Any value but 0 counts as true, so 2 is written as "true" just like 1.
const char *Flag(QZBoolean flag) { return flag != 0 ? "true" : "false"; }

// Null and empty text are treated alike, so optional elements guarded by this test are left out in
// both cases.
bool Filled(const char *text) { return text != nullptr && *text != '\0'; }

void MacroBody(DOMDocument &document, DOMElement &element, const QZActiveLinkMacroStruct &macro) {
  AppendTextElement(document, element, "macroName", Inline(macro.macroName).c_str());
  AppendTextElement(document, element, "macroText", macro.macroText);
  // The list element is made before the parameters are looked at, so it is there even when the
  // macro has none or when each one is skipped.
  DOMElement *list = AppendElement(document, element, "macroParameterList");
  for (QZULong32 i = 0; i < macro.macroParms.numItems && macro.macroParms.macroParmList != nullptr;
       ++i) {
    const QZMacroParmStruct &parameter = macro.macroParms.macroParmList[i];
    // A parameter without a value is dropped along with its name. Of three parameters whose second
    // value is empty, two macroParameter elements remain, in their old order.
    if (!Filled(parameter.value)) continue;
    DOMElement *item = AppendElement(document, *list, "macroParameter");
    AppendTextElement(document, *item, "name", Inline(parameter.name).c_str());
    AppendTextElement(document, *item, "value", parameter.value);
  }
}

int ChangeFieldBody(DOMDocument &document, DOMElement &element,
                    const QZFieldCharacteristics &change) {
  char number[24];
  AppendTextElement(document, element, "fieldID", SignedText(number, change.fieldId));
  // The menu reference is left out when there is no menu name, so a reader of the XML finds no
  // element rather than an empty one.
  if (Filled(change.charMenu)) {
    AppendTextElement(document, element, "menuNameReference", change.charMenu);
  }
  DOMElement *properties = AppendElement(document, element, "propertyList");
  // The properties are written into an element that is already attached. If they fail, focus,
  // access option and option are not written, and the caller throws away the whole action.
  int rc = CreatePropertyListNode(document, *properties, &change.props);
  if (rc != 0) return rc;
  // Focus and access option are stored as numbers but written as keywords, so an unknown number
  // ends the body. The option below is written as a plain number and has no such check.
  rc = AppendKeywordElement(document, element, "focus", ENUM_FOCUS, change.focus);
  if (rc != 0) return rc;
  rc = AppendKeywordElement(document, element, "accessOption", ENUM_ACCESS_OPTION,
                            change.accessOption);
  if (rc != 0) return rc;
  AppendTextElement(document, element, "option",
                    SignedText(number, static_cast<int32_t>(change.option)));
  return 0;
}

int AutomationBody(DOMDocument &document, DOMElement &element,
                   const QZAutomationStruct &automation) {
  // Shared by the method types and the parameter types in the loops below; each text is passed on
  // before the buffer is filled again.
  char number[24];
  AppendTextElement(document, element, "automationServerName", automation.autoServerName);
  AppendTextElement(document, element, "classID", automation.clsId);
  AppendTextElement(document, element, "action", automation.action);
  AppendTextElement(document, element, "visible", Flag(automation.isVisible));
  DOMElement *methods = AppendElement(document, element, "comMethodList");
  const QZCOMMethodList &list = automation.methodList;
  // Methods keep the order of the array. The null test in the condition lets a count without an
  // array pass as an empty list.
  for (QZULong32 i = 0; i < list.numItems && list.cOMMethodList != nullptr; ++i) {
    const QZCOMMethodStruct &method = list.cOMMethodList[i];
    DOMElement *item = AppendElement(document, *methods, "comMethod");
    AppendTextElement(document, *item, "methodName", method.methodName);
    AppendTextElement(document, *item, "methodIdentifier", method.methodIId);
    AppendTextElement(document, *item, "methodType",
                      SignedText(number, static_cast<int32_t>(method.methodType)));
    // The return value has its own element before the parameters, and CreateCOMValueNode writes
    // both kinds of value. A failure in either leaves through both loops at once.
    DOMElement *result = AppendElement(document, *item, "methodReturnValue");
    int rc = CreateCOMValueNode(document, *result, &method.methodValue);
    if (rc != 0) return rc;
    DOMElement *parameters = AppendElement(document, *item, "methodParameterList");
    const QZCOMMethodParmList &parms = method.parameterList;
    // For a method with two parameters this gives one methodParameterList with two methodParameter
    // entries, each holding name, type and value in that order. Without parameters the list
    // element stays empty.
    for (QZULong32 j = 0; j < parms.numItems && parms.cOMMethodParmList != nullptr; ++j) {
      const QZCOMMethodParmStruct &parameter = parms.cOMMethodParmList[j];
      DOMElement *entry = AppendElement(document, *parameters, "methodParameter");
      AppendTextElement(document, *entry, "parameterName", parameter.parmName);
      AppendTextElement(document, *entry, "parameterType",
                        SignedText(number, static_cast<int32_t>(parameter.parmType)));
      DOMElement *value = AppendElement(document, *entry, "parameterValue");
      rc = CreateCOMValueNode(document, *value, &parameter.parmValue);
      if (rc != 0) return rc;
    }
  }
  return 0;
}

int OpenWindowBody(DOMDocument &document, DOMElement &element, const QZOpenDlgStruct &open) {
  char number[24];
  AppendTextElement(document, element, "serverName", Inline(open.serverName).c_str());
  AppendTextElement(document, element, "formName", Inline(open.schemaName).c_str());
  AppendTextElement(document, element, "viewLabel", Inline(open.vuiLabel).c_str());
  AppendTextElement(document, element, "showCloseButton", Flag(open.closeBox));
  // The two field lists appear only when their count is above 0, whereas the qualification,
  // message and sort list elements further down are made without such a test.
  if (open.inputValueFieldPairs.numItems > 0) {
    DOMElement *list = AppendElement(document, element, "inputFieldList");
    int rc = FieldAssignList(document, *list, "inputField", open.inputValueFieldPairs);
    if (rc != 0) return rc;
  }
  if (open.outputValueFieldPairs.numItems > 0) {
    DOMElement *list = AppendElement(document, element, "outputFieldList");
    int rc = FieldAssignList(document, *list, "outputField", open.outputValueFieldPairs);
    if (rc != 0) return rc;
  }
  // This rc is separate from those inside the two blocks above, which end with their block. From
  // here on the one variable carries the result of each step.
  int rc = AppendKeywordElement(document, element, "windowMode", ENUM_WINDOW_MODE, open.windowMode);
  if (rc != 0) return rc;
  AppendTextElement(document, element, "targetLocation", open.targetLocation);
  DOMElement *qualification = AppendElement(document, element, "qualification");
  // The qualifier is written one level below openWindow, so the depth passed is that of the new
  // qualification element and not that of `element`.
  rc = QualifierAt(document, *qualification, ElementDepth(*qualification), &open.query);
  if (rc != 0) return rc;
  AppendTextElement(document, element, "noMatchContinue", Flag(open.noMatchContinue));
  AppendTextElement(document, element, "suppressEmptyList", Flag(open.suppressEmptyLst));
  DOMElement *message = AppendElement(document, element, "message");
  // The message is part of the record rather than a pointer, so it is written for each window. Its
  // type must have a keyword even if the message has no text, or the whole action fails.
  rc = CreateActiveLinkMessageNode(document, *message, &open.msg);
  if (rc != 0) return rc;
  AppendTextElement(document, element, "pollingInterval", SignedText(number, open.pollinginterval));
  if (Filled(open.reportString)) {
    AppendTextElement(document, element, "reportString", open.reportString);
  }
  DOMElement *sort = AppendElement(document, element, "sortList");
  // The sort list is the last step, so its result is the result of the body.
  return CreateSortListNode(document, *sort, &open.sortOrderList);
}

// The union member is a char pointer, and ArmText reads it from the member's address before
// CommandBody writes the text.
int ProcessBody(DOMDocument &document, DOMElement &element, const void *member) {
  CommandBody(document, element, ArmText(member));
  return 0;
}
// This body and the next two take the untyped member address and cast it themselves. They match
// ArmBody directly, so their rows need no ArmOf; the cast must name the type the union holds for
// that kind.
int CommitBody(DOMDocument &document, DOMElement &element, const void *member) {
  const auto &commit = *static_cast<const QZCommitChangesStruct *>(member);
  AppendTextElement(document, element, "formName", Inline(commit.schemaName).c_str());
  return 0;
}
int CloseBody(DOMDocument &document, DOMElement &element, const void *member) {
  const QZCloseWndStruct &close = *static_cast<const QZCloseWndStruct *>(member);
  AppendTextElement(document, element, "closeAll", Flag(close.closeAll));
  return 0;
}
int WaitBody(DOMDocument &document, DOMElement &element, const void *member) {
  const QZWaitStruct &wait = *static_cast<const QZWaitStruct *>(member);
  // Without a button title the wait element stays empty, and its presence alone records the
  // action.
  if (Filled(wait.continueButtonTitle)) {
    AppendTextElement(document, element, "continueButtonLabel", wait.continueButtonTitle);
  }
  return 0;
}

/* The active-link actions by kind. */
const ArmElement kElements[] = {
    {QZ_ACTIVE_LINK_ACTION_MACRO, "macro", ArmOf<QZActiveLinkMacroStruct, MacroBody>},
    {QZ_ACTIVE_LINK_ACTION_SET_FIELDS, "setFields", ArmOf<QZSetFieldsActionStruct, SetFieldsBody>},
    {QZ_ACTIVE_LINK_ACTION_PROCESS, "runProcess", ProcessBody},
    {QZ_ACTIVE_LINK_ACTION_MESSAGE, "message", ArmOf<QZMessageStruct, CreateActiveLinkMessageNode>},
    {QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS, "changeField", ArmOf<QZFieldCharacteristics, ChangeFieldBody>},
    {QZ_ACTIVE_LINK_ACTION_DDE, "dde", ArmOf<QZDDEStruct, CreateDDENode>},
    {QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS, "pushFields", ArmOf<QZPushFieldsActionStruct, PushFieldsBody>},
    {QZ_ACTIVE_LINK_ACTION_SQL, "sql", ArmOf<QZSQLStruct, SQLBody>},
    {QZ_ACTIVE_LINK_ACTION_AUTOMATION, "oleAutomation", ArmOf<QZAutomationStruct, AutomationBody>},
    {QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG, "openWindow", ArmOf<QZOpenDlgStruct, OpenWindowBody>},
    {QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES, "commitChanges", CommitBody},
    {QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW, "closeWindow", CloseBody},
    {QZ_ACTIVE_LINK_ACTION_CALL_GUIDE, "callGuide", ArmOf<QZCallGuideStruct, CreateCallGuideNode>},
    {QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE, "exitGuide", ArmOf<QZExitGuideStruct, ExitGuideBody>},
    {QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL, "gotoGuide", ArmOf<QZGotoGuideLabelStruct, GotoGuideBody>},
    {QZ_ACTIVE_LINK_ACTION_WAIT, "wait", WaitBody},
    {QZ_ACTIVE_LINK_ACTION_GOTO_ACTION, "goto", ArmOf<QZGotoActionStruct, CreateGotoActionNode>},
    {QZ_ACTIVE_LINK_ACTION_SERVICE, "svcAction", ArmOf<QZActiveLinkSvcActionStruct, ActiveLinkSvcBody>},
};

}  // namespace

extern "C" {

int CreateActiveLinkActionListNode(DOMDocument &document, DOMElement &list,
                                   const QZActiveLinkActionList *actions) {
  // Neither a null list nor a null array is an error: the XML list just gets no actions.
  if (actions == nullptr || actions->activeLinkActionList == nullptr) return 0;
  for (QZULong32 i = 0; i < actions->numItems; ++i) {
    const QZActiveLinkActionStruct &action = actions->activeLinkActionList[i];
    const ArmElement *row = FindArmElement(kElements, action.action);
    // The union description used here is the active-link one. Its tags are looked up apart from
    // those of filters, so the same kind of action may have a different number in each.
    const void *member = ArmMemberOf(qz::structs::kActiveLinkActionUnion, &action, action.action);
    // Both lookups must succeed, and one message covers either failure. If the third of four
    // actions is unknown, the first two are already in the list and stay there.
    if (row == nullptr || member == nullptr) return QZ_MSG_ACTION_WITHOUT_KIND;
    // Built apart, joined to the list only when complete.
    DOMElement *item = document.createElement(DOMStr("action"));
    DOMElement *body = AppendElement(document, *item, row->element);
    int rc = row->body(document, *body, member);
    if (rc != 0) {
      // The item has no parent yet, which Xerces requires for a release. Without this call the
      // abandoned element would stay allocated as long as the document.
      item->release();
      return rc;
    }
    list.appendChild(item);
  }
  return 0;
}

int CreateActiveLinkMessageNode(DOMDocument &document, DOMElement &parent,
                                const QZMessageStruct *message) {
  if (message == nullptr) return 0;
  // Active-link messages use their own keyword table, not the one for filter messages. The type is
  // written first, so a type without a keyword leaves the parent with no text or number.
  int rc = AppendKeywordElement(document, parent, "messageType", ENUM_ACTLINK_MESSAGE_TYPE,
                                message->messageType);
  if (rc != 0) return rc;
  if (Filled(message->messageText)) {
    AppendTextElement(document, parent, "messageText", message->messageText);
  }
  char number[24];
  AppendTextElement(document, parent, "messageNumber", SignedText(number, message->messageNum));
  // The prompt pane flag is what sets this body apart from the filter message body, which
  // otherwise has the same three elements.
  AppendTextElement(document, parent, "usePromptPane", Flag(message->usePromptingPane));
  return 0;
}

}  // extern "C"
