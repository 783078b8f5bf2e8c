/*
 * The definitions of active links, filters and escalations: the object
 * head, order, forms, execute-on keywords, schedule, run-if condition and
 * the two action lists.
 */
#include <string>

#include "writer/action_builders.h"
#include "writer/definition_builders.h"
#include "writer/object_head.h"

XERCES_CPP_NAMESPACE_USE

using namespace qz::xml;

namespace {

/* Active-link execute-on bits in the order their keywords are written. */
const int kActiveLinkBits[] = {0,  1,  2,  3,  4,  5,  7,  6,  8,  9,  10, 11, 12, 13,
                               14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
constexpr int kFilterBits = 7;

int QualificationIfAny(DOMDocument &document, DOMElement &top, const QZQualifierStruct *query) {
  if (query == nullptr || query->operation == QZ_COND_OP_NONE) return 0;
  DOMElement *element = AppendElement(document, top, "runIfQualification");
  return CreateQualifierNode(&document, element, query);
}

int FilterActions(DOMDocument &document, DOMElement &top, const char *name,
                  const QZFilterActionList *actions, unsigned char filter) {
  if (actions == nullptr || actions->numItems == 0 || actions->filterActionList == nullptr) {
    return 0;
  }
  DOMElement *list = AppendElement(document, top, name);
  return CreateFilterActionListNode(document, *list, actions, filter);
}

int LinkActions(DOMDocument &document, DOMElement &top, const char *name,
                const QZActiveLinkActionList *actions) {
  if (actions == nullptr || actions->numItems == 0 || actions->activeLinkActionList == nullptr) {
    return 0;
  }
  DOMElement *list = AppendElement(document, top, name);
  return CreateActiveLinkActionListNode(document, *list, actions);
}

void ErrorHandler(DOMDocument &document, DOMElement &top, const QZULong32 *options,
                  const char *name) {
  AppendWordIfGiven(document, top, "errorHandlerOptions", options);
  if (name != nullptr) AppendTextElement(document, top, "errorHandlerName", name);
}

int EscalationTime(DOMDocument &document, DOMElement &top, const QZEscalationTmStruct *time) {
  if (time == nullptr) return 0;
  DOMElement *element = AppendElement(document, top, "escalationTime");
  char number[24];
  if (time->escalationTmType == 1) {
    AppendTextElement(document, *element, "interval", SignedText(number, time->u.interval));
    return 0;
  }
  // No schedule (kind 0) is the empty element, which reads back as kind 0;
  // a kind with no form would read back as another one.
  if (time->escalationTmType == 0) return 0;
  if (time->escalationTmType != 2) return QZ_MSG_XML_UNKNOWN_KEYWORD;
  DOMElement *at = AppendElement(document, *element, "time");
  AppendDaySchedule(document, *at, time->u.date);
  return 0;
}

}  // namespace

extern "C" {

int CreateActiveLinkNode(DOMDocument *document, DOMElement *activeLink, char *name,
                         QZULong32 *order, QZWorkflowConnectStruct *connect,
                         QZInternalIdList *groups, QZULong32 *executeMask,
                         QZInternalId *controlField, QZInternalId *focusField, QZULong32 *enable,
                         QZQualifierStruct *query, QZActiveLinkActionList *ifActions,
                         QZActiveLinkActionList *elseActions, QZSupportFileInfoList *supportFiles,
                         char *owner, char *lastChanged, QZTimestamp *modified, char *helpText,
                         char *changeDiary, QZPropList *properties, QZULong32 *errorOptions,
                         char *errorName, QZULong32 *version) {
  DOMDocument &d = *document;
  DOMElement &top = *activeLink;
  SetVersionAttribute(top, version);
  int rc = AppendObjectHead(d, top, {"activeLinkName", name, owner, lastChanged, modified,
                                     helpText, changeDiary, properties});
  if (rc != 0) return rc;
  AppendWordIfGiven(d, top, "executionOrder", order);
  AppendWorkflowConnect(d, top, connect);
  if (groups != nullptr && groups->numItems != 0 && groups->internalIdList != nullptr) {
    DOMElement *access = AppendElement(d, top, "accessList");
    for (QZULong32 i = 0; i < groups->numItems; ++i) {
      AppendWordIfGiven(d, *access, "groupID", &groups->internalIdList[i]);
    }
  }
  if (executeMask != nullptr) {
    std::string words = MaskWords(ENUM_ACTLINK_EXECUTE_ON, *executeMask, kActiveLinkBits,
                                  static_cast<int>(sizeof(kActiveLinkBits) / sizeof(int)));
    AppendTextElement(d, top, "executeOn", words.empty() ? "none" : words.c_str());
  }
  AppendWordIfGiven(d, top, "controlFieldID", controlField);
  AppendWordIfGiven(d, top, "focusFieldID", focusField);
  AppendEnabledIfGiven(d, top, "enabled", enable);
  if ((rc = QualificationIfAny(d, top, query)) != 0) return rc;
  if ((rc = LinkActions(d, top, "ifActions", ifActions)) != 0) return rc;
  if ((rc = LinkActions(d, top, "elseActions", elseActions)) != 0) return rc;
  if (supportFiles != nullptr && supportFiles->supportFileInfoList != nullptr &&
      supportFiles->numItems != 0) {
    DOMElement *list = AppendElement(d, top, "supportFileList");
    for (QZULong32 i = 0; i < supportFiles->numItems; ++i) {
      const QZSupportFileInfoStruct &file = supportFiles->supportFileInfoList[i];
      DOMElement *item = AppendElement(d, *list, "supportFile");
      rc = CreateSupportFileNode(d, *item, file.fileType, static_cast<int>(file.fileId),
                                 file.buffer, file.bufSize, file.timestamp);
      if (rc != 0) return rc;
    }
  }
  ErrorHandler(d, top, errorOptions, errorName);
  return 0;
}

int CreateFilterNode(DOMDocument *document, DOMElement *filter, char *name, QZULong32 *order,
                     QZWorkflowConnectStruct *connect, QZULong32 *executeMask, QZULong32 *enable,
                     QZQualifierStruct *query, QZFilterActionList *ifActions,
                     QZFilterActionList *elseActions, char *owner, char *lastChanged,
                     QZTimestamp *modified, char *helpText, char *changeDiary,
                     QZPropList *properties, QZULong32 *errorOptions, char *errorName,
                     QZULong32 *version) {
  DOMDocument &d = *document;
  DOMElement &top = *filter;
  SetVersionAttribute(top, version);
  int rc = AppendObjectHead(d, top, {"filterName", name, owner, lastChanged, modified, helpText,
                                     changeDiary, properties});
  if (rc != 0) return rc;
  AppendWordIfGiven(d, top, "executionOrder", order);
  AppendWorkflowConnect(d, top, connect);
  if (executeMask != nullptr) {
    std::string words = MaskWords(ENUM_FILTER_EXECUTE_ON, *executeMask, nullptr, kFilterBits);
    AppendTextElement(d, top, "executeOn", words.c_str());
  }
  AppendEnabledIfGiven(d, top, "enabled", enable);
  if ((rc = QualificationIfAny(d, top, query)) != 0) return rc;
  if ((rc = FilterActions(d, top, "ifActions", ifActions, 1)) != 0) return rc;
  if ((rc = FilterActions(d, top, "elseActions", elseActions, 1)) != 0) return rc;
  ErrorHandler(d, top, errorOptions, errorName);
  return 0;
}

int CreateEscalationNode(DOMDocument *document, DOMElement *escalation, char *name,
                         QZEscalationTmStruct *escalationTime, QZWorkflowConnectStruct *connect,
                         QZULong32 *enable, QZQualifierStruct *query,
                         QZFilterActionList *ifActions, QZFilterActionList *elseActions,
                         char *owner, char *lastChanged, QZTimestamp *modified, char *helpText,
                         char *changeDiary, QZPropList *properties, QZULong32 *version) {
  DOMDocument &d = *document;
  DOMElement &top = *escalation;
  SetVersionAttribute(top, version);
  int rc = AppendObjectHead(d, top, {"escalationName", name, owner, lastChanged, modified,
                                     helpText, changeDiary, properties});
  if (rc != 0) return rc;
  if ((rc = EscalationTime(d, top, escalationTime)) != 0) return rc;
  AppendWorkflowConnect(d, top, connect);
  AppendEnabledIfGiven(d, top, "enabled", enable);
  if ((rc = QualificationIfAny(d, top, query)) != 0) return rc;
  if ((rc = FilterActions(d, top, "ifActions", ifActions, 0)) != 0) return rc;
  return FilterActions(d, top, "elseActions", elseActions, 0);
}

}  // extern "C"
