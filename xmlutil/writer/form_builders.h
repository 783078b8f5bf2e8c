/*
 * Builders of the parts of a form definition: its sort order, and the
 * lists shared with other definitions.
 */
#ifndef QZXML_WRITER_FORM_BUILDERS_H
#define QZXML_WRITER_FORM_BUILDERS_H

#include "writer/value_builders.h"

extern "C" {
/* One "sort" per item: "fieldID" and "sortOrder" (8943 for an order
 * other than ascending 1 or descending 2). */
QZ_EXPORT int CreateSortListNode(DOMDocument &document, DOMElement &parent,
                                 const QZSortList *sortList);
}

#endif
