/*
 * The object readers the root handler binds to the nodes of a parsed
 * stream, one per object kind, and the table of the object elements.
 *
 * A reader receives StartElement of its own element right after it is
 * pushed; when the object's name is complete and the object was not
 * requested it ignores the rest of the object, and in PostProcess of its
 * own element it pops itself and, for an ignored object, releases the
 * record and sets the node's type to 0.
 */
#ifndef QZXML_CORE_OBJECT_READERS_H
#define QZXML_CORE_OBJECT_READERS_H

#include "core/handler_base.h"
#include "core/object_records.h"
#include "core/gn_string.h"

class QZXMLObjectReader : public QZXMLBaseHandler, public QZXMLHandlerUtils {
 public:
  explicit QZXMLObjectReader(QZXMLHandlerInfo *info) : QZXMLBaseHandler(info) {}
  /* Releases what the reader holds, zeroes the record, writes the kind into
   * `type` and keeps the application block name. */
  virtual void Init(QZXMLObjectRecord *record, QZULong32 *type, char (*application)[255]) = 0;
};

/* One object element: its tag, its kind, the tag of its name element and
 * the maker of its reader. */
struct QZXMLObjectKindRow {
  int tag;
  QZULong32 type;
  int nameTag;
  QZXMLObjectReader *(*create)(QZXMLHandlerInfo *info, QZULong32 type);
};
/* The thirteen object elements in the root handler's reader order: form,
 * menu, filter, active link, image, escalation, container, views,
 * distributed mapping, distributed pool, field, form data, lock block. */
constexpr int kQZXMLObjectKindCount = 13;
extern const QZXMLObjectKindRow kQZXMLObjectKinds[kQZXMLObjectKindCount];
/* The row of an element's tag, or null. */
const QZXMLObjectKindRow *FindQZXMLObjectKind(int tag);

#endif
