/*
 * Builders of the parts of a form definition: what backs a join, view or
 * vendor form, sort order, indexes, archive and audit settings.
 */
#ifndef QZXML_WRITER_FORM_BUILDERS_H
#define QZXML_WRITER_FORM_BUILDERS_H

#include "writer/value_builders.h"

extern "C" {
/* One "sort" per item: "fieldID" and "sortOrder" (8943 for an order
 * other than ascending 1 or descending 2). */
QZ_EXPORT int CreateSortListNode(DOMDocument &document, DOMElement &parent,
                                 const QZSortList *sortList);
QZ_EXPORT int CreateJoinFormNode(DOMDocument &document, DOMElement &parent,
                                 const QZJoinSchema *join);
QZ_EXPORT int CreateViewFormNode(DOMDocument &document, DOMElement &parent,
                                 const QZViewSchema *view);
QZ_EXPORT int CreateVendorFormNode(DOMDocument &document, DOMElement &parent,
                                   const QZVendorSchema *vendor);
QZ_EXPORT int CreateIndexListNode(DOMDocument &document, DOMElement &parent,
                                  const QZIndexList *indexes);
/* 8943 for a type naming both a form and a file as the archive target. */
QZ_EXPORT int CreateArchiveInfoNode(DOMDocument &document, DOMElement &parent,
                                    const QZArchiveInfoStruct *archive);
/* The audit mask only for a document version above 10. */
QZ_EXPORT int CreateAuditInfoNode(DOMDocument &document, DOMElement &parent,
                                  const QZAuditInfoStruct *audit, QZULong32 version);
}

#endif
