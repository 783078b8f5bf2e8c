/*
 * Builders of workflow actions: the filter and escalation action list,
 * and the action bodies the active-link list writes in the same form
 * (set fields, push fields, run process, SQL, goto, call and exit guide,
 * goto guide label, service).
 */
#ifndef QZXML_WRITER_ACTION_BUILDERS_H
#define QZXML_WRITER_ACTION_BUILDERS_H

#include <cstring>
#include <string>

#include "writer/assignment_builders.h"

extern "C" {
/* `filter` not zero: the list of a filter (unknown kinds 135), else of an
 * escalation (422). */
QZ_EXPORT int CreateFilterActionListNode(DOMDocument &document, DOMElement &list,
                                         const QZFilterActionList *actions,
                                         unsigned char filter);
QZ_EXPORT int CreateGotoActionNode(DOMDocument &document, DOMElement &parent,
                                   const QZGotoActionStruct *gotoAction);
QZ_EXPORT int CreateCallGuideNode(DOMDocument &document, DOMElement &parent,
                                  const QZCallGuideStruct *callGuide);
QZ_EXPORT int CreateSvcActionNode(DOMDocument &document, DOMElement &parent,
                                  const QZSvcActionStruct *service);
/* The active-link action list (unknown kinds 190) and message body. */
QZ_EXPORT int CreateActiveLinkActionListNode(DOMDocument &document, DOMElement &list,
                                             const QZActiveLinkActionList *actions);
QZ_EXPORT int CreateActiveLinkMessageNode(DOMDocument &document, DOMElement &parent,
                                          const QZMessageStruct *message);
}

namespace qz::xml {

/* A fixed-size name: the element always, its text only when not empty. */
template <size_t N>
void AppendNameIfSet(DOMDocument &document, DOMElement &parent, const char *name,
                     const char (&member)[N]) {
  DOMElement *element = AppendElement(document, parent, name);
  if (member[0] == '\0') return;
  std::string text(member, strnlen(member, N));
  element->appendChild(document.createTextNode(DOMStr(text.c_str())));
}

/* One `itemName` element per pair, each filled by CreateFieldAssignNode. */
int FieldAssignList(DOMDocument &document, DOMElement &list, const char *itemName,
                    const QZFieldAssignList &pairs);
/* The bodies shared with the active-link actions. */
int ActiveLinkSvcBody(DOMDocument &document, DOMElement &element,
                      const QZActiveLinkSvcActionStruct &service);
int SetFieldsBody(DOMDocument &document, DOMElement &element, const QZSetFieldsActionStruct &set);
int PushFieldsBody(DOMDocument &document, DOMElement &element,
                   const QZPushFieldsActionStruct &push);
void SQLBody(DOMDocument &document, DOMElement &element, const QZSQLStruct &sql);
void CommandBody(DOMDocument &document, DOMElement &element, const char *command);
void ExitGuideBody(DOMDocument &document, DOMElement &element, const QZExitGuideStruct &exit);
void GotoGuideBody(DOMDocument &document, DOMElement &element, const QZGotoGuideLabelStruct &label);

}  // namespace qz::xml

#endif
