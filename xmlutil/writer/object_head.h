/*
 * The elements every definition of a server object opens with (name,
 * owner, last changer, modified date, help text, change history, object
 * properties), the document version attribute and the small pieces the
 * definition builders share.
 */
#ifndef QZXML_WRITER_OBJECT_HEAD_H
#define QZXML_WRITER_OBJECT_HEAD_H

#include <string>

#include "writer/value_builders.h"

namespace qz::xml {

struct ObjectHead {
  const char *nameTag;  // "filterName", "activeLinkName", ...
  const char *name;
  const char *owner;
  const char *lastChanged;
  const QZTimestamp *modified;
  const char *helpText;
  const char *changeDiary;
  const QZPropList *properties;
};

/* The head in its fixed order: 0, or the first failure of the history or
 * the properties. */
int AppendObjectHead(DOMDocument &document, DOMElement &top, const ObjectHead &head);
/* "qzDocVersion" on the top element when the version is given. */
void SetVersionAttribute(DOMElement &top, const QZULong32 *version);
/* A 32-bit word as "%d" text when it is given. */
void AppendWordIfGiven(DOMDocument &document, DOMElement &parent, const char *name,
                       const QZULong32 *word);
/* "true" or "false" when the word is given. */
void AppendEnabledIfGiven(DOMDocument &document, DOMElement &parent, const char *name,
                          const QZULong32 *word);
/* "workflowConnect" with its form names, when there are any. */
void AppendWorkflowConnect(DOMDocument &document, DOMElement &top,
                           const QZWorkflowConnectStruct *connect);

/* The keywords of the set bits of `mask`, blank-separated: the bits in
 * the order of `bits` (null: 0 to count - 1). */
std::string MaskWords(ENUM_VALUE_TYPE type, QZULong32 mask, const int *bits, int count);
/* The days of the month and week, hours and minute of a schedule (the
 * children of an escalation's or archive's "time"). */
void AppendDaySchedule(DOMDocument &document, DOMElement &time, const QZDayStruct &day);

}  // namespace qz::xml

#endif
