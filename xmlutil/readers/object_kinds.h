/*
 * The makers of the object readers that the table of object elements
 * (core/object_readers.cpp) registers.
 */
#ifndef QZXML_READERS_OBJECT_KINDS_H
#define QZXML_READERS_OBJECT_KINDS_H

#include "core/object_readers.h"

/* The makers share one signature so that their addresses fit the same column of the table, and a
   new object element needs a maker here as well as a row there. A maker may ignore the type, as
   MakeMenuReader does. That one returns a reader created with new and keeps no pointer to it, so
   releasing it falls to the caller. */
QZXMLObjectReader *MakeImageReader(QZXMLHandlerInfo *info, QZULong32 type);
QZXMLObjectReader *MakeFieldReader(QZXMLHandlerInfo *info, QZULong32 type);
QZXMLObjectReader *MakeVUIReader(QZXMLHandlerInfo *info, QZULong32 type);
QZXMLObjectReader *MakeFormReader(QZXMLHandlerInfo *info, QZULong32 type);
QZXMLObjectReader *MakeMenuReader(QZXMLHandlerInfo *info, QZULong32 type);
QZXMLObjectReader *MakeContainerReader(QZXMLHandlerInfo *info, QZULong32 type);
QZXMLObjectReader *MakeDSOMappingReader(QZXMLHandlerInfo *info, QZULong32 type);
QZXMLObjectReader *MakeDSOPoolReader(QZXMLHandlerInfo *info, QZULong32 type);
QZXMLObjectReader *MakeFormDataReader(QZXMLHandlerInfo *info, QZULong32 type);
QZXMLObjectReader *MakeLockBlockReader(QZXMLHandlerInfo *info, QZULong32 type);
QZXMLObjectReader *MakeFilterReader(QZXMLHandlerInfo *info, QZULong32 type);
QZXMLObjectReader *MakeActiveLinkReader(QZXMLHandlerInfo *info, QZULong32 type);
QZXMLObjectReader *MakeEscalationReader(QZXMLHandlerInfo *info, QZULong32 type);

#endif
