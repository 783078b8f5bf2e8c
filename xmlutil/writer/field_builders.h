/*
 * Builders of field definitions and of the display parts of fields and
 * views (the top ones, CreateFieldNode, CreateVUINode and
 * CreateFieldDisplayNode, are in definition_builders.h).
 */
#ifndef QZXML_WRITER_FIELD_BUILDERS_H
#define QZXML_WRITER_FIELD_BUILDERS_H

#include "writer/value_builders.h"

extern "C" {
QZ_EXPORT void EnableL10nVUITagPrinting();
/* Common properties, then one "displayInstance" per instance of a listed
 * view (of every view when `views` is null). */
QZ_EXPORT int CreateDisplayInstanceListNode(DOMDocument &document, DOMElement &parent,
                                            const QZVuiInfoList *views,
                                            const QZDisplayInstanceList *display);
QZ_EXPORT int CreateDisplayStructNode(DOMDocument &document, DOMElement &element,
                                      const QZDisplayInstanceStruct *instance);
}

#endif
