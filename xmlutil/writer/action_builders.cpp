/*
 * The filter and escalation action list and the action bodies shared with
 * active links. An action joins its list only once its body is complete;
 * the first failure ends the list and leaves the actions before it.
 */
#include "writer/action_builders.h"

#include <cstring>
#include <string>

#include "writer/arm_elements.h"

// Turns the actions of a filter or an escalation into XML elements. CreateFilterActionListNode
// looks up each action's kind in kFilterActionElements, finds its union member through the union
// description, and lets the row's body fill a new element. Bodies write their children in a fixed
// order and report 0 or a message number, which the list builder passes on to its caller. The
// bodies that active links also use stand outside the anonymous namespace, so that the active-link
// table can name them. Nothing is kept between calls: the tables are constant, and number buffers
// live on the stack.
XERCES_CPP_NAMESPACE_USE

using namespace qz::xml;

namespace {

// The array size N bounds the read, so a name that fills its member without a closing NUL is still
// copied correctly: a member of 4 characters holding ABCD gives a string of 4.
template <size_t N>
std::string Inline(const char (&member)[N]) {
  return std::string(member, strnlen(member, N));
}

// Only a null pointer leaves the element out. An empty string still goes to AppendTextElement,
// unlike notifyText and messageText, which are skipped when empty as well.
void AppendIfPresent(DOMDocument &document, DOMElement &parent, const char *name,
                     const char *text) {
  if (text != nullptr) AppendTextElement(document, parent, name, text);
}

int NotifyBody(DOMDocument &document, DOMElement &element, const QZFilterActionNotify &notify) {
  // One buffer serves the numbers of this body in turn, so each text must be handed over before
  // the next number is formed.
  char number[24];
  AppendTextElement(document, element, "user", notify.user);
  if (notify.notifyText != nullptr && *notify.notifyText != '\0') {
    AppendTextElement(document, element, "notifyText", notify.notifyText);
  }
  // The cast writes the 32 bits as a signed number: 4294967295 comes out as -1. The other notify
  // settings below follow the same rule.
  AppendTextElement(document, element, "priority",
                    SignedText(number, static_cast<int32_t>(notify.notifyPriority)));
  AppendTextElement(document, element, "mechanism",
                    SignedText(number, static_cast<int32_t>(notify.notifyMechanism)));
  AppendTextElement(document, element, "mechanismXRef",
                    SignedText(number, static_cast<int32_t>(notify.notifyMechanismXRef)));
  AppendTextElement(document, element, "subject", notify.subjectText);
  AppendTextElement(document, element, "behavior",
                    SignedText(number, static_cast<int32_t>(notify.notifyBehavior)));
  AppendTextElement(document, element, "permission",
                    SignedText(number, static_cast<int32_t>(notify.notifyPermission)));
  // The mail settings are a separate record that may be null; then none of the nine elements from
  // "from" to "footerTemplate" is written.
  if (const QZFilterActionNotifyAdvanced *mail = notify.notifyAdvanced) {
    AppendIfPresent(document, element, "from", mail->from);
    AppendIfPresent(document, element, "replyTo", mail->replyTo);
    AppendIfPresent(document, element, "cc", mail->cc);
    AppendIfPresent(document, element, "bcc", mail->bcc);
    AppendIfPresent(document, element, "organization", mail->organization);
    AppendIfPresent(document, element, "mailboxName", mail->mailboxName);
    AppendIfPresent(document, element, "headerTemplate", mail->headerTemplate);
    AppendIfPresent(document, element, "contentTemplate", mail->contentTemplate);
    AppendIfPresent(document, element, "footerTemplate", mail->footerTemplate);
  }
  // A value without a keyword ends the body here, with the elements above already in place. That
  // does no harm to the list, because the caller releases the whole unfinished action.
  int rc = AppendKeywordElement(document, element, "fieldIncludeType", ENUM_FIELD_INCLUDE,
                                notify.fieldIdListType);
  if (rc != 0) return rc;
  const QZInternalIdList &ids = notify.fieldIdList;
  // Both the count and the array are tested before the list element is made, so a notification
  // without field IDs has no fieldIDList at all rather than an empty one.
  if (ids.numItems > 0 && ids.internalIdList != nullptr) {
    DOMElement *list = AppendElement(document, element, "fieldIDList");
    for (QZULong32 i = 0; i < ids.numItems; ++i) {
      // Each ID is followed by a blank inside its own element, so ID 8 is written as the two
      // characters "8 ". Copying into a string first also frees the buffer for the next ID.
      std::string text = std::string(UnsignedText(number, ids.internalIdList[i])) + " ";
      AppendTextElement(document, *list, "fieldID", text.c_str());
    }
  }
  return 0;
}

int MessageBody(DOMDocument &document, DOMElement &element, const QZFilterStatusStruct &message) {
  // The type comes first and can fail; the text and the number after it cannot stop the body.
  int rc = AppendKeywordElement(document, element, "messageType", ENUM_FILTER_MESSAGE_TYPE,
                                message.messageType);
  if (rc != 0) return rc;
  if (message.messageText != nullptr && *message.messageText != '\0') {
    AppendTextElement(document, element, "messageText", message.messageText);
  }
  char number[24];
  AppendTextElement(document, element, "messageNumber", SignedText(number, message.messageNum));
  return 0;
}

}  // namespace

namespace qz::xml {

int FieldAssignList(DOMDocument &document, DOMElement &list, const char *itemName,
                    const QZFieldAssignList &pairs) {
  // The null test is part of the loop condition, so a count without an array writes no items and
  // still returns 0.
  for (QZULong32 i = 0; i < pairs.numItems && pairs.fieldAssignList != nullptr; ++i) {
    DOMElement *item = AppendElement(document, list, itemName);
    // The item is already attached to the list when it is filled. After a failure the list
    // therefore holds the earlier items and a partial last one, and the caller has to discard
    // them.
    int rc = CreateFieldAssignNode(document, *item, &pairs.fieldAssignList[i]);
    if (rc != 0) return rc;
  }
  return 0;
}

}  // namespace qz::xml

namespace {

/* The service body: the filter and active-link records share its layout. */
template <typename Service>
int SvcBody(DOMDocument &document, DOMElement &parent, const Service &service) {
  // The template asks only that the record has members of these names, which lets one routine
  // write both service records. A member added to the output must exist in both types.
  char number[24];
  AppendTextElement(document, parent, "svcServer", Inline(service.serverName).c_str());
  AppendTextElement(document, parent, "svcSchema", Inline(service.serviceSchema).c_str());
  AppendTextElement(document, parent, "svcRqstIdMap", UnsignedText(number, service.requestIdMap));
  // Unlike the setFieldList of a set-fields action, the two mapping lists are left out when their
  // count is 0. Input mappings come before output mappings, and a failure in the first leaves the
  // second unwritten.
  if (service.inputFieldMapping.numItems > 0) {
    DOMElement *list = AppendElement(document, parent, "inputFieldList");
    int rc = FieldAssignList(document, *list, "inputField", service.inputFieldMapping);
    if (rc != 0) return rc;
  }
  if (service.outputFieldMapping.numItems > 0) {
    DOMElement *list = AppendElement(document, parent, "outputFieldList");
    int rc = FieldAssignList(document, *list, "outputField", service.outputFieldMapping);
    if (rc != 0) return rc;
  }
  AppendTextElement(document, parent, "svcSampleServer", Inline(service.sampleServer).c_str());
  AppendTextElement(document, parent, "svcSampleSchema", Inline(service.sampleSchema).c_str());
  return 0;
}

// The member is a char pointer inside the union, so `member` is the address of that pointer.
// ArmText follows it once to reach the file name.
int LogBody(DOMDocument &document, DOMElement &element, const void *member) {
  AppendTextElement(document, element, "fileName", ArmText(member));
  return 0;
}
// An adapter with the ArmBody signature: CommandBody takes the text itself and returns nothing, so
// ArmOf cannot wrap it.
int ProcessBody(DOMDocument &document, DOMElement &element, const void *member) {
  CommandBody(document, element, ArmText(member));
  return 0;
}

/* The filter and escalation actions by kind. */
const ArmElement kFilterActionElements[] = {
    {QZ_FILTER_ACTION_NOTIFY, "notify", ArmOf<QZFilterActionNotify, NotifyBody>},
    {QZ_FILTER_ACTION_MESSAGE, "message", ArmOf<QZFilterStatusStruct, MessageBody>},
    {QZ_FILTER_ACTION_LOG, "logToFile", LogBody},
    {QZ_FILTER_ACTION_SET_FIELDS, "setFields", ArmOf<QZSetFieldsActionStruct, SetFieldsBody>},
    {QZ_FILTER_ACTION_PROCESS, "runProcess", ProcessBody},
    {QZ_FILTER_ACTION_PUSH_FIELDS, "pushFields", ArmOf<QZPushFieldsActionStruct, PushFieldsBody>},
    {QZ_FILTER_ACTION_SQL, "sql", ArmOf<QZSQLStruct, SQLBody>},
    {QZ_FILTER_ACTION_GOTO_ACTION, "goto", ArmOf<QZGotoActionStruct, CreateGotoActionNode>},
    {QZ_FILTER_ACTION_CALL_GUIDE, "callGuide", ArmOf<QZCallGuideStruct, CreateCallGuideNode>},
    {QZ_FILTER_ACTION_EXIT_GUIDE, "exitGuide", ArmOf<QZExitGuideStruct, ExitGuideBody>},
    {QZ_FILTER_ACTION_GOTO_GUIDE_LABEL, "gotoGuide", ArmOf<QZGotoGuideLabelStruct, GotoGuideBody>},
    {QZ_FILTER_ACTION_SERVICE, "svcAction", ArmOf<QZSvcActionStruct, CreateSvcActionNode>},
};

}  // namespace

namespace qz::xml {

int SetFieldsBody(DOMDocument &document, DOMElement &element, const QZSetFieldsActionStruct &set) {
  // The list element is written even when there are no pairs, so an action with an empty list
  // still has its setFieldList.
  DOMElement *list = AppendElement(document, element, "setFieldList");
  int rc = FieldAssignList(document, *list, "setField", set.fieldList);
  if (rc != 0) return rc;
  // The sample names follow the list and are reached only when each pair was written. An empty
  // name still gives its element, without text.
  AppendNameIfSet(document, element, "sampleServer", set.serverName);
  AppendNameIfSet(document, element, "sampleForm", set.schemaName);
  return 0;
}

int PushFieldsBody(DOMDocument &document, DOMElement &element,
                   const QZPushFieldsActionStruct &push) {
  DOMElement *list = AppendElement(document, element, "pushFieldList");
  const QZPushFieldsList &pairs = push.pushFieldsList;
  // Same guard as in FieldAssignList, but the items are push pairs with a target field and a
  // value, so CreatePushFieldNode fills them.
  for (QZULong32 i = 0; i < pairs.numItems && pairs.pushFieldsList != nullptr; ++i) {
    DOMElement *item = AppendElement(document, *list, "pushField");
    int rc = CreatePushFieldNode(document, *item, &pairs.pushFieldsList[i]);
    if (rc != 0) return rc;
  }
  AppendNameIfSet(document, element, "sampleServer", push.serverName);
  AppendNameIfSet(document, element, "sampleForm", push.schemaName);
  return 0;
}

// SvcBody is a template local to this file. This plain function instantiates it for the
// active-link record, so that the other action table can refer to it.
int ActiveLinkSvcBody(DOMDocument &document, DOMElement &element,
                      const QZActiveLinkSvcActionStruct &service) {
  return SvcBody(document, element, service);
}

// Returns nothing because it has no step that reports a failure; the void form of ArmOf supplies
// the 0 that the tables expect.
void SQLBody(DOMDocument &document, DOMElement &element, const QZSQLStruct &sql) {
  AppendTextElement(document, element, "serverName", Inline(sql.server).c_str());
  AppendTextElement(document, element, "sqlCommand", sql.sqlCommand);
}

void CommandBody(DOMDocument &document, DOMElement &element, const char *command) {
  AppendTextElement(document, element, "command", command);
}

void ExitGuideBody(DOMDocument &document, DOMElement &element, const QZExitGuideStruct &exit) {
  AppendTextElement(document, element, "closeAll", exit.closeAll != 0 ? "true" : "false");
}

void GotoGuideBody(DOMDocument &document, DOMElement &element,
                   const QZGotoGuideLabelStruct &label) {
  AppendTextElement(document, element, "label", label.label);
}

}  // namespace qz::xml

extern "C" {

int CreateFilterActionListNode(DOMDocument &document, DOMElement &list,
                               const QZFilterActionList *actions, unsigned char filter) {
  // A missing list counts as an empty one and is no error.
  if (actions == nullptr || actions->filterActionList == nullptr) return 0;
  for (QZULong32 i = 0; i < actions->numItems; ++i) {
    const QZFilterActionStruct &action = actions->filterActionList[i];
    // The row gives the element name and the body, the union description gives the address of the
    // data. A new kind must be added to both, or it is refused below.
    const ArmElement *row = FindArmElement(kFilterActionElements, action.action);
    const void *member = ArmMemberOf(qz::structs::kFilterActionUnion, &action, action.action);
    if (row == nullptr || member == nullptr) {
      // The flag does nothing but choose this message. With three actions of which the second is
      // unknown, the first stays in the list and the third is never looked at.
      return filter != 0 ? QZ_MSG_NO_WORKFLOW_ACTION : QZ_MSG_ESCALATION_NO_ACTION;
    }
    // Built apart, joined to the list only when complete.
    DOMElement *item = document.createElement(DOMStr("action"));
    DOMElement *body = AppendElement(document, *item, row->element);
    int rc = row->body(document, *body, member);
    if (rc != 0) {
      // Xerces releases only a node that has no parent, which holds here because the item has not
      // been appended yet. Releasing it frees the partial body with it.
      item->release();
      return rc;
    }
    list.appendChild(item);
  }
  return 0;
}

int CreateGotoActionNode(DOMDocument &document, DOMElement &parent,
                         const QZGotoActionStruct *gotoAction) {
  if (gotoAction == nullptr) return 0;
  static const char *const kTargets[] = {nullptr, "fieldIDReference", "absoluteOrder",
                                         "offsetForward", "offsetBackward"};
  // The tag indexes kTargets, whose entry 0 is null, so only 1 to 4 may pass. Testing before
  // executionOrder is made leaves the parent untouched on refusal. A new target needs both a table
  // entry and a higher bound.
  if (gotoAction->tag == 0 || gotoAction->tag > 4) return QZ_MSG_XML_UNKNOWN_KEYWORD;
  DOMElement *order = AppendElement(document, parent, "executionOrder");
  char number[24];
  // The tag decides the element name and the same member supplies its number: tag 3 with the value
  // 2 writes offsetForward with the text 2.
  AppendTextElement(document, *order, kTargets[gotoAction->tag],
                    SignedText(number, static_cast<int32_t>(gotoAction->fieldIdOrValue)));
  return 0;
}

int CreateCallGuideNode(DOMDocument &document, DOMElement &parent,
                        const QZCallGuideStruct *callGuide) {
  if (callGuide == nullptr) return 0;
  char number[24];
  // Server and guide name are written even when empty, and no step here can fail, so the result is
  // 0 in each case.
  AppendTextElement(document, parent, "serverName", Inline(callGuide->serverName).c_str());
  AppendTextElement(document, parent, "guideName", Inline(callGuide->guideName).c_str());
  AppendTextElement(document, parent, "guideMode", SignedText(number, callGuide->guideMode));
  AppendTextElement(document, parent, "loopTableFieldID",
                    SignedText(number, static_cast<int32_t>(callGuide->guideTableId)));
  AppendNameIfSet(document, parent, "sampleServer", callGuide->sampleServer);
  AppendNameIfSet(document, parent, "sampleGuide", callGuide->sampleGuide);
  return 0;
}

// A null record writes nothing and counts as success. The pointer form lets outside callers use it
// directly, while the action table reaches it through ArmOf.
int CreateSvcActionNode(DOMDocument &document, DOMElement &parent,
                        const QZSvcActionStruct *service) {
  return service != nullptr ? SvcBody(document, parent, *service) : 0;
}

}  // extern "C"
