/*
 * The top builders of the definition writer, one per kind of object: each
 * fills the object's top element (made by its Set<Kind>ToXML call) from
 * the call's arguments, which it receives unchanged and in the same order.
 * Exported under their plain names; document and element as pointers.
 */
#ifndef QZXML_WRITER_DEFINITION_BUILDERS_H
#define QZXML_WRITER_DEFINITION_BUILDERS_H

#include <cstdint>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "qzxml.h"

using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;

extern "C" {
/* Declares the functions that turn one object's arguments into DOM nodes below an element the
   caller has already made. The Set calls in definition_writer.cpp create the document and the top
   element, run the matching builder and print the tree only if it returned 0; any other value is
   taken as a message number and goes to the status list. The Set call then drops the whole tree,
   so a builder need not take back what it appended before failing. Except for images, the top
   builders also receive the document version. */
QZ_EXPORT int CreateImageNode(DOMDocument *document, DOMElement *image, const char *name,
                              const char *imageType, const char *description, const char *owner,
                              const char *lastChanged, const char *helpText,
                              const char *changeDiary, const QZPropList *properties,
                              const char *checksum, const QZTimestamp *modified,
                              const QZImageDataStruct *content);
/* The top element it receives is named "form", although the call and the document element say
   schema. Fields and views arrive as whole lists, so one call covers the complete form. */
QZ_EXPORT int CreateSchemaNode(DOMDocument *document, DOMElement *form, char *name,
                               QZCompoundSchema *compound, QZPermissionList *permissions,
                               QZInternalIdList *subAdmins, QZEntryListFieldList *listFields,
                               QZSortList *sortList, QZIndexList *indexList,
                               QZArchiveInfoStruct *archive, QZAuditInfoStruct *audit,
                               char *defaultView, QZULong32 *nextFieldId, QZULong32 *coreVersion,
                               QZULong32 *upgradeVersion, QZFieldInfoList *fields,
                               QZVuiInfoList *views, char *owner, char *lastChanged,
                               QZTimestamp *modified, char *helpText, char *changeDiary,
                               QZPropList *properties, QZULong32 *version);
/* The two action lists have the same type and stand next to each other: the first is for a
   matching query, the second for the else branch. Swapping them compiles without a warning, so
   check the order at each call. */
QZ_EXPORT int CreateFilterNode(DOMDocument *document, DOMElement *filter, char *name,
                               QZULong32 *order, QZWorkflowConnectStruct *connect,
                               QZULong32 *executeMask, QZULong32 *enable,
                               QZQualifierStruct *query, QZFilterActionList *ifActions,
                               QZFilterActionList *elseActions, char *owner, char *lastChanged,
                               QZTimestamp *modified, char *helpText, char *changeDiary,
                               QZPropList *properties, QZULong32 *errorOptions, char *errorName,
                               QZULong32 *version);
/* Here the action lists are of the active link type, not the one shared by filters and
   escalations. controlField and focusField are both pointers to an internal id, so only their
   position tells them apart. */
QZ_EXPORT int CreateActiveLinkNode(DOMDocument *document, DOMElement *activeLink, char *name,
                                   QZULong32 *order, QZWorkflowConnectStruct *connect,
                                   QZInternalIdList *groups, QZULong32 *executeMask,
                                   QZInternalId *controlField, QZInternalId *focusField,
                                   QZULong32 *enable, QZQualifierStruct *query,
                                   QZActiveLinkActionList *ifActions,
                                   QZActiveLinkActionList *elseActions,
                                   QZSupportFileInfoList *supportFiles, char *owner,
                                   char *lastChanged, QZTimestamp *modified, char *helpText,
                                   char *changeDiary, QZPropList *properties,
                                   QZULong32 *errorOptions, char *errorName, QZULong32 *version);
/* Takes the same action list type as the filter builder, but a time structure in place of the
   order and execute mask, and no error options or error name. */
QZ_EXPORT int CreateEscalationNode(DOMDocument *document, DOMElement *escalation, char *name,
                                   QZEscalationTmStruct *escalationTime,
                                   QZWorkflowConnectStruct *connect, QZULong32 *enable,
                                   QZQualifierStruct *query, QZFilterActionList *ifActions,
                                   QZFilterActionList *elseActions, char *owner,
                                   char *lastChanged, QZTimestamp *modified, char *helpText,
                                   char *changeDiary, QZPropList *properties, QZULong32 *version);
/* Null arguments leave their elements out. A container type that is given must lie within 1 to 5,
   or the call returns QZ_MSG_XML_BAD_CONTAINER_TYPE. */
QZ_EXPORT int CreateContainerNode(DOMDocument *document, DOMElement *container, char *name,
                                  QZPermissionList *permissions, QZInternalIdList *subAdmins,
                                  QZContainerOwnerObjList *owners, char *label, char *description,
                                  QZULong32 *containerType, QZReferenceList *references,
                                  char *owner, char *lastChanged, QZTimestamp *modified,
                                  char *helpText, char *changeDiary, QZPropList *properties,
                                  QZULong32 *version);
/* The menu's content comes in one definition structure, while refreshCode is a separate pointer
   before it. The head fields from owner to properties follow in the same order as in the container
   builder. */
QZ_EXPORT int CreateMenuNode(DOMDocument *document, DOMElement *menu, char *name,
                             QZULong32 *refreshCode, QZCharMenuStruct *definition, char *owner,
                             char *lastChanged, QZTimestamp *modified, char *helpText,
                             char *changeDiary, QZPropList *properties, QZULong32 *version);
/* Nine pointers to QZULong32 follow each other from enabled to requiredFields, and the compiler
   can't notice two of them changing places. A new argument has to go in at the same position here,
   in the definition and in SetDSOMappingToXML. */
QZ_EXPORT int CreateDSOMappingNode(DOMDocument *document, DOMElement *mapping, char *name,
                                   char *fromForm, char *fromServer, char *toForm,
                                   char *toServer, QZULong32 *enabled, QZULong32 *updateCode,
                                   QZULong32 *transferMode, QZULong32 *mapType,
                                   QZULong32 *returnMapType, QZULong32 *defaultMap,
                                   QZULong32 *duplicateAction, QZULong32 *patternMatch,
                                   QZULong32 *requiredFields, int32_t *retryTime,
                                   char *fieldMapping, char *returnMapping, char *matchQual,
                                   char *owner, char *lastChanged, QZTimestamp *modified,
                                   char *helpText, char *changeDiary, QZPropList *properties,
                                   QZULong32 *version);
/* threadCount is signed, unlike the flags and the interval around it, so its pointer can't be
   exchanged with theirs by mistake; enabled, defaultPool, polling and pollingInterval can. */
QZ_EXPORT int CreateDSOPoolNode(DOMDocument *document, DOMElement *pool, char *name,
                                QZULong32 *enabled, QZULong32 *defaultPool, int32_t *threadCount,
                                char *connection, QZULong32 *polling, QZULong32 *pollingInterval,
                                char *owner, char *lastChanged, QZTimestamp *modified,
                                char *helpText, char *changeDiary, QZPropList *properties,
                                QZULong32 *version);
/* Form data has no owner, modification date, help text or properties; beside the form name it
   takes only the mapping and the data block as text, and the version. */
QZ_EXPORT int CreateSchemaDataNode(DOMDocument *document, DOMElement *formData, char *formName,
                                   char *dataMapping, char *dataBlock, QZULong32 *version);
/* Like form data, a lock block comes without the usual head fields: a name, the list of objects,
   the definition file as text and the version. */
QZ_EXPORT int CreateLockBlockNode(DOMDocument *document, DOMElement *lockBlock, char *name,
                                  QZObjectInfoList *objects, char *definitionFile,
                                  QZULong32 *version);
/* One menu item, its child menu's items nested inside. */
QZ_EXPORT int CreateCharMenuItemNode(DOMDocument &document, DOMElement &element,
                                     const QZCharMenuItemStruct *item);
/* The owner objects and references of a container. */
QZ_EXPORT int CreateContainerOwnerObjListNode(DOMDocument &document, DOMElement &parent,
                                              const QZContainerOwnerObjList *owners);
/* Appends to `parent` directly, so the caller makes the list element first. It returns
   QZ_MSG_XML_UNKNOWN_KEYWORD at the first reference that is neither a name nor an external value;
   entries before it are already in the tree by then. */
QZ_EXPORT int CreateReferenceListNode(DOMDocument &document, DOMElement &parent,
                                      const QZReferenceList *references);
/* The keyword of a distributed map type as the element's text (8943 for
 * a type outside the list). */
QZ_EXPORT int CreateDsoMapTypeTextNode(DOMDocument &document, DOMElement &element,
                                       QZULong32 mapType);
/* The pieces the view-set and field calls assemble themselves. */
QZ_EXPORT int CreateVUINode(DOMDocument *document, DOMElement *view, QZVuiInfoStruct *vui);
/* SetVUIToXML calls this once per field, with the field's id, its display instances and the
   complete view list of the call. That view list may be null, since fields can be given without
   views. */
QZ_EXPORT int CreateFieldDisplayNode(DOMDocument *document, DOMElement *field,
                                     QZVuiInfoList *views, QZInternalId fieldId,
                                     QZDisplayInstanceList *display);
/* Takes the field as one structure, not as separate arguments. SetFieldToXML fills it from zeros,
   so an argument that was left out arrives as 0, a null pointer or an empty string and can't be
   told from one given with that value. */
QZ_EXPORT int CreateFieldNode(DOMDocument *document, DOMElement *field, QZFieldInfoStruct *info);
}

#endif
