/*
 * The XML library libqzxmlutil_lx64: its C interface.
 *
 * The client library loads the XML library by file name and looks its
 * functions up by name; these are their prototypes. Every function reports
 * failure through the status list it is given (never by a crash or an
 * exception) and returns the status code of that list (0 ok, 1 warning,
 * 2 error, 3 fatal, 4 bad status list). Texts and structures handed out
 * are the caller's, released with free() and the FreeQZ* routines of the
 * client library. C99 and C++ compatible.
 */
#ifndef QZXML_H
#define QZXML_H

#include "qzapi_xml.h"

/* Declares the calls that the client library finds by name at run time. No compiler or linker
   compares the two sides there, so a renamed function is noticed only when the lookup fails, and a
   changed parameter list not even then. Prototype, definition and caller have to change together. */
QZ_BEGIN_DECLS

QZ_EXPORT int InitXMLParser(QZStatusList *status);
/* The handle filled here is the first argument of ParseXMLDocument and GetListXMLObjects. It is
   given back with FreeQZXMLParserHandleInternal. */
QZ_EXPORT int CreateXMLParserHandle(QZXMLParserHandle *handle, QZStatusList *status);
/* Fills `stream`, which the Get...FromXML calls below read from. It therefore has to run before
   them, and the stream must be kept until the last object has been fetched. */
QZ_EXPORT int ParseXMLDocument(QZXMLParserHandle *handle, QZXMLInputDoc *document,
                               QZStructItemList *requested, QZXMLParsedStream *stream,
                               QZStructItemList *parsedObjects, QZNameList *applicationNames,
                               QZStatusList *status);
/* Works on the input document itself and takes no parsed stream, so a caller can list the objects
   without calling ParseXMLDocument first. */
QZ_EXPORT int GetListXMLObjects(QZXMLParserHandle *handle, QZXMLInputDoc *document,
                                QZObjectInfoList *objects, QZStatusList *status);

/* `freeItself` tells whether the structure goes too or only what it holds. Pass 0 for one that is
   a local variable or a member of something else. The same holds for the three routines that
   follow. */
QZ_EXPORT void FreeQZXMLParserHandleInternal(QZXMLParserHandle *handle, QZBoolean freeItself);
/* Also ends the life of the definition obtained from GetLockBlockFromXML, which points into the
   stream. Results of the other lookups are copies and stay valid. */
QZ_EXPORT void FreeQZXMLParsedStreamInternal(QZXMLParsedStream *stream, QZBoolean freeItself);
QZ_EXPORT void FreeQZXMLInputDocInternal(QZXMLInputDoc *document, QZBoolean freeItself);
QZ_EXPORT void FreeQZXMLOutputDocInternal(QZXMLOutputDoc *document, QZBoolean freeItself);

/* Objects of a parsed stream, found by name and application block (NULL or
 * empty: any block). Everything returned is the caller's copy, except the
 * lock block's definition, which stays the stream's. */
QZ_EXPORT int GetSchemaFromXML(QZXMLParsedStream *stream, char *name, char *application,
                               QZCompoundSchema *compound, QZPermissionList *permissions,
                               QZInternalIdList *subAdmins, QZEntryListFieldList *listFields,
                               QZSortList *sortList, QZIndexList *indexList,
                               QZArchiveInfoStruct *archive, QZAuditInfoStruct *audit,
                               QZNameType defaultView, QZULong32 *nextFieldId,
                               QZULong32 *coreVersion, QZULong32 *upgradeVersion,
                               QZFieldInfoList *fields, QZVuiInfoList *views,
                               QZAccessNameType owner, QZAccessNameType lastChanged,
                               QZTimestamp *timestamp, char **helpText, char **changeDiary,
                               QZPropList *properties, QZULong32 *docVersion,
                               QZStatusList *status);
/* Several neighbouring parameters have the same pointer type, such as `executeMask` and `enable`,
   so arguments in the wrong order still compile. SetFilterToXML takes the same members in the same
   order. */
QZ_EXPORT int GetFilterFromXML(QZXMLParsedStream *stream, char *name, char *application,
                               QZULong32 *order, QZWorkflowConnectStruct *connect,
                               QZULong32 *executeMask, QZULong32 *enable,
                               QZQualifierStruct *query, QZFilterActionList *ifActions,
                               QZFilterActionList *elseActions, QZAccessNameType owner,
                               QZAccessNameType lastChanged, QZTimestamp *timestamp,
                               char **helpText, char **changeDiary, QZPropList *properties,
                               QZULong32 *errorOptions, QZNameType errorName,
                               QZULong32 *docVersion, QZStatusList *status);
/* The action lists have a type of their own, so neither those of a filter nor their release
   routine fit. `controlField` and `focusField` are neighbours of the same type, and `groups` is a
   plain id list rather than a permission list. */
QZ_EXPORT int GetActiveLinkFromXML(QZXMLParsedStream *stream, char *name, char *application,
                                   QZULong32 *order, QZWorkflowConnectStruct *connect,
                                   QZInternalIdList *groups, QZULong32 *executeMask,
                                   QZInternalId *controlField, QZInternalId *focusField,
                                   QZULong32 *enable, QZQualifierStruct *query,
                                   QZActiveLinkActionList *ifActions,
                                   QZActiveLinkActionList *elseActions,
                                   QZSupportFileInfoList *supportFiles, QZAccessNameType owner,
                                   QZAccessNameType lastChanged, QZTimestamp *timestamp,
                                   char **helpText, char **changeDiary, QZPropList *properties,
                                   QZULong32 *errorOptions, QZNameType errorName,
                                   QZULong32 *docVersion, QZStatusList *status);
/* A time structure stands where filters and active links have an order, and there is no execute
   mask. The actions are of the filter type, so code that handles filter actions serves for both.
   There are no error options or error name. */
QZ_EXPORT int GetEscalationFromXML(QZXMLParsedStream *stream, char *name, char *application,
                                   QZEscalationTmStruct *escalationTime,
                                   QZWorkflowConnectStruct *connect, QZULong32 *enable,
                                   QZQualifierStruct *query, QZFilterActionList *ifActions,
                                   QZFilterActionList *elseActions, QZAccessNameType owner,
                                   QZAccessNameType lastChanged, QZTimestamp *timestamp,
                                   char **helpText, char **changeDiary, QZPropList *properties,
                                   QZULong32 *docVersion, QZStatusList *status);
/* `owners` and `owner` are different things: the first is a list of the objects the container
   belongs to, the second a user name like `lastChanged`. Label and description come back as
   separate texts, each to be released. */
QZ_EXPORT int GetContainerFromXML(QZXMLParsedStream *stream, char *name, char *application,
                                  QZPermissionList *permissions, QZInternalIdList *subAdmins,
                                  QZContainerOwnerObjList *owners, char **label,
                                  char **description, QZULong32 *containerType,
                                  QZReferenceList *references, QZAccessNameType owner,
                                  QZAccessNameType lastChanged, QZTimestamp *timestamp,
                                  char **helpText, char **changeDiary, QZPropList *properties,
                                  QZULong32 *docVersion, QZStatusList *status);
/* The menu structure is provided by the caller and filled in place, so only its contents are to be
   released afterwards, not the structure itself when it is a local variable. */
QZ_EXPORT int GetMenuFromXML(QZXMLParsedStream *stream, char *name, char *application,
                             QZULong32 *refreshCode, QZCharMenuStruct *menu,
                             QZAccessNameType owner, QZAccessNameType lastChanged,
                             QZTimestamp *timestamp, char **helpText, char **changeDiary,
                             QZPropList *properties, QZULong32 *docVersion,
                             QZStatusList *status);
/* `name` is the name of the form, as the matching writer's `formName` shows. Views come before
   fields here, the reverse of GetSchemaFromXML. Owner, help text, change diary and properties are
   not reported. */
QZ_EXPORT int GetVUIFromXML(QZXMLParsedStream *stream, char *name, char *application,
                            QZVuiInfoList *views, QZFieldInfoList *fields,
                            QZTimestamp *timestamp, QZULong32 *docVersion, QZStatusList *status);
/* Ten parameters in a row, from `enabled` to `retryTime`, share one pointer type, so a swapped
   pair goes unnoticed by the compiler. `retryTime` is unsigned here but signed in
   SetDSOMappingToXML; a value of 4294967295 read here is -1 there. */
QZ_EXPORT int GetDSOMappingFromXML(QZXMLParsedStream *stream, char *name, char *application,
                                   QZNameType fromForm, QZServerNameType fromServer,
                                   QZNameType toForm, QZServerNameType toServer,
                                   QZULong32 *enabled, QZULong32 *updateCode,
                                   QZULong32 *transferMode, QZULong32 *mapType,
                                   QZULong32 *returnMapType, QZULong32 *defaultMap,
                                   QZULong32 *duplicateAction, QZULong32 *patternMatch,
                                   QZULong32 *requiredFields, QZULong32 *retryTime,
                                   char **mapping, char **returnMapping, char **matchQual,
                                   QZAccessNameType owner, QZAccessNameType lastChanged,
                                   QZTimestamp *timestamp, char **helpText, char **changeDiary,
                                   QZPropList *properties, QZULong32 *docVersion,
                                   QZStatusList *status);
/* `threadCount` is unsigned here and signed in SetDSOPoolToXML, so a caller that reads a pool and
   writes it again needs a conversion for this one member. */
QZ_EXPORT int GetDSOPoolFromXML(QZXMLParsedStream *stream, char *name, char *application,
                                QZULong32 *enabled, QZULong32 *defaultPool,
                                QZULong32 *threadCount, char **connection, QZULong32 *polling,
                                QZULong32 *pollingInterval, QZAccessNameType owner,
                                QZAccessNameType lastChanged, QZTimestamp *timestamp,
                                char **helpText, char **changeDiary, QZPropList *properties,
                                QZULong32 *docVersion, QZStatusList *status);
/* `dataType` is the type of the field, while `defaultValue` has a data type of its own inside the
   structure, and that one decides which member of its union is in use. `option` and `fieldOption`
   are separate words with `createMode` between them. Unlike most objects, a field has no property
   list here. */
QZ_EXPORT int GetFieldFromXML(QZXMLParsedStream *stream, char *name, char *application,
                              QZInternalId *fieldId, QZFieldMappingStruct *mapping,
                              QZULong32 *dataType, QZULong32 *option, QZULong32 *createMode,
                              QZULong32 *fieldOption, QZValueStruct *defaultValue,
                              QZPermissionList *permissions, QZFieldLimitStruct *limit,
                              QZDisplayInstanceList *display, QZAccessNameType owner,
                              QZAccessNameType lastChanged, QZTimestamp *timestamp,
                              char **helpText, char **changeDiary, QZULong32 *docVersion,
                              QZStatusList *status);
/* Hands out two separate texts, each to be released on its own. There is no owner, time or help
   text among the outputs, only the document version. */
QZ_EXPORT int GetSchemaDataFromXML(QZXMLParsedStream *stream, char *name, char *application,
                                   char **dataMapping, char **dataBlock, QZULong32 *docVersion,
                                   QZStatusList *status);
/* The one lookup of this group that reports no document version. `content` is untyped data and not
   a text, so its length has to be taken from `imageSize` and not from a search for a zero byte. */
QZ_EXPORT int GetImageFromXML(QZXMLParsedStream *stream, char *name, char *application,
                              char **imageType, QZULong32 *imageSize, char **checksum,
                              QZTimestamp *timestamp, char **description,
                              QZAccessNameType owner, QZAccessNameType lastChanged,
                              char **helpText, char **changeDiary, QZPropList *properties,
                              void **content, QZStatusList *status);
/* The definition is the stream's own buffer (not to be freed): its decoded
 * bytes, which may hold zero bytes, `definitionSize` of them, and a zero
 * byte after them. */
QZ_EXPORT int GetLockBlockFromXML(QZXMLParsedStream *stream, char *name,
                                  QZObjectInfoList *objects, char **definition,
                                  QZULong32 *docVersion, int *encoding,
                                  QZULong32 *definitionSize, QZStatusList *status);

/* Writing definitions. `whole` 1 wraps the object in the document header,
 * a "root" element and the footer; `version` (NULL: the current version)
 * is written as "qzDocVersion", and 10 or less maps the text down to that
 * version. Several objects form one document through a file or descriptor
 * output document: header, one call per object with `whole` 0, footer. */
QZ_EXPORT int SetDocHeaderToXML(QZXMLOutputDoc *document, unsigned char whole, QZStatusList *status);
/* Needed after the last object when the objects were written with `whole` 0; without it the
   document lacks its end. A call with `whole` 1 has written the footer itself, and a second one
   must not follow. */
QZ_EXPORT int SetDocFooterToXML(QZXMLOutputDoc *document, unsigned char whole, QZStatusList *status);
/* Has no `version` argument, so a caller cannot ask for an older form of an image. The order
   differs from GetImageFromXML: checksum, time and content come after the properties here, so an
   argument list cannot be carried over from one call to the other. */
QZ_EXPORT int SetImageToXML(QZXMLOutputDoc *document, unsigned char whole, char *name,
                            char *imageType, char *description, char *owner, char *lastChanged,
                            char *helpText, char *changeDiary, QZPropList *properties,
                            char *checksum, QZTimestamp *modified, QZImageDataStruct *content,
                            QZStatusList *status);
/* Numbers are passed by pointer even though they are inputs, so a caller needs variables for them.
   The limit for older forms is inclusive: a `version` of 10 maps the text down, 11 does not. */
QZ_EXPORT int SetSchemaToXML(QZXMLOutputDoc *document, unsigned char whole, char *name,
                             QZCompoundSchema *compound, QZPermissionList *permissions,
                             QZInternalIdList *subAdmins, QZEntryListFieldList *listFields,
                             QZSortList *sortList, QZIndexList *indexList,
                             QZArchiveInfoStruct *archive, QZAuditInfoStruct *audit,
                             char *defaultView, QZULong32 *nextFieldId, QZULong32 *coreVersion,
                             QZULong32 *upgradeVersion, QZFieldInfoList *fields,
                             QZVuiInfoList *views, char *owner, char *lastChanged,
                             QZTimestamp *modified, char *helpText, char *changeDiary,
                             QZPropList *properties, QZULong32 *version, QZStatusList *status);
/* Mirrors GetFilterFromXML member by member. The texts are plain `char *` here, because they are
   only read, where the lookup takes `char **` to hand out new ones. */
QZ_EXPORT int SetFilterToXML(QZXMLOutputDoc *document, unsigned char whole, char *name,
                             QZULong32 *order, QZWorkflowConnectStruct *connect,
                             QZULong32 *executeMask, QZULong32 *enable, QZQualifierStruct *query,
                             QZFilterActionList *ifActions, QZFilterActionList *elseActions,
                             char *owner, char *lastChanged, QZTimestamp *modified,
                             char *helpText, char *changeDiary, QZPropList *properties,
                             QZULong32 *errorOptions, char *errorName, QZULong32 *version,
                             QZStatusList *status);
/* Takes the members in the order of GetActiveLinkFromXML. The two action lists are the same type
   and stand side by side, so exchanging them compiles and would write the if branch as the else
   branch. */
QZ_EXPORT int SetActiveLinkToXML(QZXMLOutputDoc *document, unsigned char whole, char *name,
                                 QZULong32 *order, QZWorkflowConnectStruct *connect,
                                 QZInternalIdList *groups, QZULong32 *executeMask,
                                 QZInternalId *controlField, QZInternalId *focusField,
                                 QZULong32 *enable, QZQualifierStruct *query,
                                 QZActiveLinkActionList *ifActions,
                                 QZActiveLinkActionList *elseActions,
                                 QZSupportFileInfoList *supportFiles, char *owner,
                                 char *lastChanged, QZTimestamp *modified, char *helpText,
                                 char *changeDiary, QZPropList *properties,
                                 QZULong32 *errorOptions, char *errorName, QZULong32 *version,
                                 QZStatusList *status);
/* Like the lookup, it takes filter actions and no error options, so a filter's argument list does
   not fit although the two objects look much alike. */
QZ_EXPORT int SetEscalationToXML(QZXMLOutputDoc *document, unsigned char whole, char *name,
                                 QZEscalationTmStruct *escalationTime,
                                 QZWorkflowConnectStruct *connect, QZULong32 *enable,
                                 QZQualifierStruct *query, QZFilterActionList *ifActions,
                                 QZFilterActionList *elseActions, char *owner, char *lastChanged,
                                 QZTimestamp *modified, char *helpText, char *changeDiary,
                                 QZPropList *properties, QZULong32 *version, QZStatusList *status);
/* Keep `owners`, the list of owning objects, apart from the user name `owner`, which stands after
   the references. */
QZ_EXPORT int SetContainerToXML(QZXMLOutputDoc *document, unsigned char whole, char *name,
                                QZPermissionList *permissions, QZInternalIdList *subAdmins,
                                QZContainerOwnerObjList *owners, char *label, char *description,
                                QZULong32 *containerType, QZReferenceList *references,
                                char *owner, char *lastChanged, QZTimestamp *modified,
                                char *helpText, char *changeDiary, QZPropList *properties,
                                QZULong32 *version, QZStatusList *status);
/* `definition` has the type of the `menu` argument of GetMenuFromXML, so a structure filled there
   can be passed on here before it is released. */
QZ_EXPORT int SetMenuToXML(QZXMLOutputDoc *document, unsigned char whole, char *name,
                           QZULong32 *refreshCode, QZCharMenuStruct *definition, char *owner,
                           char *lastChanged, QZTimestamp *modified, char *helpText,
                           char *changeDiary, QZPropList *properties, QZULong32 *version,
                           QZStatusList *status);
/* Takes the form's name and writes views and fields only; of the common members just the time and
   the version are present. Owner, help text and properties have no place in this call. */
QZ_EXPORT int SetVUIToXML(QZXMLOutputDoc *document, unsigned char whole, char *formName,
                          QZVuiInfoList *views, QZFieldInfoList *fields, QZTimestamp *modified,
                          QZULong32 *version, QZStatusList *status);
/* `retryTime` is a signed word at the end of a row of unsigned ones. In C++ a pointer to the
   unsigned variable filled by GetDSOMappingFromXML is refused here, so the value has to be
   converted first. */
QZ_EXPORT int SetDSOMappingToXML(QZXMLOutputDoc *document, unsigned char whole, char *name,
                                 char *fromForm, char *fromServer, char *toForm, char *toServer,
                                 QZULong32 *enabled, QZULong32 *updateCode,
                                 QZULong32 *transferMode, QZULong32 *mapType,
                                 QZULong32 *returnMapType, QZULong32 *defaultMap,
                                 QZULong32 *duplicateAction, QZULong32 *patternMatch,
                                 QZULong32 *requiredFields, int32_t *retryTime,
                                 char *fieldMapping, char *returnMapping, char *matchQual,
                                 char *owner, char *lastChanged, QZTimestamp *modified,
                                 char *helpText, char *changeDiary, QZPropList *properties,
                                 QZULong32 *version, QZStatusList *status);
/* `threadCount` is the signed one among unsigned neighbours, as `retryTime` is in the mapping
   call. The connection is an input text here and not a pointer to one. */
QZ_EXPORT int SetDSOPoolToXML(QZXMLOutputDoc *document, unsigned char whole, char *name,
                              QZULong32 *enabled, QZULong32 *defaultPool, int32_t *threadCount,
                              char *connection, QZULong32 *polling, QZULong32 *pollingInterval,
                              char *owner, char *lastChanged, QZTimestamp *modified,
                              char *helpText, char *changeDiary, QZPropList *properties,
                              QZULong32 *version, QZStatusList *status);
/* The field id is an input, yet it is passed by pointer like the other numbers. There is no
   property list, in agreement with GetFieldFromXML. */
QZ_EXPORT int SetFieldToXML(QZXMLOutputDoc *document, unsigned char whole, char *name,
                            QZInternalId *fieldId, QZFieldMappingStruct *mapping,
                            QZULong32 *dataType, QZULong32 *option, QZULong32 *createMode,
                            QZULong32 *fieldOption, QZValueStruct *defaultValue,
                            QZPermissionList *permissions, QZFieldLimitStruct *limit,
                            QZDisplayInstanceList *display, char *owner, char *lastChanged,
                            QZTimestamp *modified, char *helpText, char *changeDiary,
                            QZULong32 *version, QZStatusList *status);
/* Both texts are plain zero-terminated strings without a length, so data with zero bytes in it
   cannot be passed through this call. */
QZ_EXPORT int SetSchemaDataToXML(QZXMLOutputDoc *document, unsigned char whole, char *formName,
                                 char *dataMapping, char *dataBlock, QZULong32 *version,
                                 QZStatusList *status);
/* Not the mirror image of GetLockBlockFromXML: the definition is named by one text argument,
   without a size or an encoding. The byte buffer returned there may hold zero bytes and must not
   be passed here as it is. */
QZ_EXPORT int SetLockBlockToXML(QZXMLOutputDoc *document, unsigned char whole, char *name,
                                QZObjectInfoList *objects, char *definitionFile,
                                QZULong32 *version, QZStatusList *status);

/* Entry documents of the nine entry calls. Writers: output document, the
 * header-and-footer flag (1 asks for them), the form, the call's
 * arguments, one ignored word, the status list to record (may be null) and
 * the call's status list. Readers: input document, outputs (null: not
 * read), status list. All return the highest message type of the list. */
QZ_EXPORT int PushGetEntryToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                                QZEntryIdList *entryId, QZInternalIdList *fieldIds,
                                QZFieldValueList *values, void *reserved,
                                QZStatusList *recorded, QZStatusList *status);
/* `entryId` is the id the new entry was given; in CQZXMLEntry::pushCreateEntryToXML it belongs to
   the reply, while the fields form the request. */
QZ_EXPORT int PushCreateEntryToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                                   QZFieldValueList *values, char *entryId, void *reserved,
                                   QZStatusList *recorded, QZStatusList *status);
/* `getTime` is signed and `option` unsigned, but the element builders write both as signed
   decimals, so an option with its highest bit set appears as a negative number. */
QZ_EXPORT int PushSetEntryToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                                QZEntryIdList *entryId, QZFieldValueList *values,
                                QZLong32 getTime, QZULong32 option, void *reserved,
                                QZStatusList *recorded, QZStatusList *status);
/* `option` is part of the call, but the builder CQZXMLEntry::pushDeleteEntryToXML leaves it out of
   the elements, so the document does not depend on its value. */
QZ_EXPORT int PushDeleteEntryToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                                   QZEntryIdList *entryId, QZULong32 option, void *reserved,
                                   QZStatusList *recorded, QZStatusList *status);
/* The request and the reply of this document have the same element name, so code that looks at the
   result must go by their order, request first. */
QZ_EXPORT int PushMergeEntryToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                                  QZFieldValueList *values, QZULong32 mergeType, char *entryId,
                                  void *reserved, QZStatusList *recorded, QZStatusList *status);
/* What `location` holds decides the content: a buffer is embedded as Base64 text, any other type
   leaves just a file name in the document. The file has to be passed along separately in that
   case. */
QZ_EXPORT int PushGetEntryBlobToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                                    QZEntryIdList *entryId, QZInternalId fieldId,
                                    QZLocStruct *location, void *reserved,
                                    QZStatusList *recorded, QZStatusList *status);
/* `firstRetrieve`, `maxRetrieve` and `numMatches` are plain numbers of one type, so their order
   needs care. The first two describe the request, the third belongs to the reply. */
QZ_EXPORT int PushGetListEntryWithFieldsToXML(QZXMLOutputDoc *output, unsigned char flag,
                                              char *form, QZQualifierStruct *qualifier,
                                              QZEntryListFieldList *listFields,
                                              QZSortList *sortList, QZULong32 firstRetrieve,
                                              QZULong32 maxRetrieve,
                                              QZEntryListFieldValueList *entries,
                                              QZULong32 numMatches, void *reserved,
                                              QZStatusList *recorded, QZStatusList *status);
/* `entryIds`, `exists` and `values` are read by position, so item n of each must describe the same
   entry. Entries whose flag is false are named in the request but have no element in the reply. */
QZ_EXPORT int PushGetMultipleEntriesToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                                          QZEntryIdListList *entryIds,
                                          QZInternalIdList *fieldIds, QZBooleanList *exists,
                                          QZFieldValueListList *values, void *reserved,
                                          QZStatusList *recorded, QZStatusList *status);
/* The entries carry an id and a short description only. For field values
   PushGetListEntryWithFieldsToXML is the call to use, with the same arguments apart from the type
   of `entries`. */
QZ_EXPORT int PushGetListEntryToXML(QZXMLOutputDoc *output, unsigned char flag, char *form,
                                    QZQualifierStruct *qualifier,
                                    QZEntryListFieldList *listFields, QZSortList *sortList,
                                    QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                                    QZEntryListList *entries, QZULong32 numMatches,
                                    void *reserved, QZStatusList *recorded,
                                    QZStatusList *status);
/* `form` is a plain `char *` and not a pointer to one, so the text is put into room the caller has
   set aside before the call. No size is passed, here or in the readers below. */
QZ_EXPORT int PullGetEntryFromXML(QZXMLInputDoc *input, char *form, QZEntryIdList *entryId,
                                  QZInternalIdList *fieldIds, QZFieldValueList *values,
                                  QZULong32 *version, QZStatusList *status);
/* `entryId` is an output in the caller's own buffer, like `form`. The status list recorded in a
   document is not among the outputs of the readers; `status` tells only how the reading went. */
QZ_EXPORT int PullCreateEntryFromXML(QZXMLInputDoc *input, char *form, QZFieldValueList *values,
                                     char *entryId, QZULong32 *version, QZStatusList *status);
/* The writer puts all integers down as signed decimals, so the text for `option` can be negative:
   4294967295 stands in the document as "-1". */
QZ_EXPORT int PullSetEntryFromXML(QZXMLInputDoc *input, char *form, QZEntryIdList *entryId,
                                  QZFieldValueList *values, QZLong32 *getTime,
                                  QZULong32 *option, QZULong32 *version, QZStatusList *status);
/* Takes an `option` output although the shown builder of this document writes no such element, so
   a caller should give the variable a value of its own before the call. */
QZ_EXPORT int PullDeleteEntryFromXML(QZXMLInputDoc *input, char *form, QZEntryIdList *entryId,
                                     QZULong32 *option, QZULong32 *version,
                                     QZStatusList *status);
/* The two halves of a merge document cannot be told apart by name; the merge type and the fields
   are in the first, the entry id in the second. */
QZ_EXPORT int PullMergeEntryFromXML(QZXMLInputDoc *input, char *form, QZFieldValueList *values,
                                    QZULong32 *mergeType, char *entryId, QZULong32 *version,
                                    QZStatusList *status);
/* `fieldId` is returned through a QZULong32 pointer, whereas the writer takes a QZInternalId by
   value. The location structure is the caller's and is filled in place. */
QZ_EXPORT int PullGetEntryBlobFromXML(QZXMLInputDoc *input, char *form, QZEntryIdList *entryId,
                                      QZULong32 *fieldId, QZLocStruct *location,
                                      QZULong32 *version, QZStatusList *status);
/* In the document the value for `firstRetrieve` stands under the attribute "chunkSize", and
   `numMatches` on the reply element instead of the request. */
QZ_EXPORT int PullGetListEntryWithFieldsFromXML(QZXMLInputDoc *input, char *form,
                                                QZQualifierStruct *qualifier,
                                                QZEntryListFieldList *listFields,
                                                QZSortList *sortList, QZULong32 *firstRetrieve,
                                                QZULong32 *maxRetrieve,
                                                QZEntryListFieldValueList *entries,
                                                QZULong32 *numMatches, QZULong32 *version,
                                                QZStatusList *status);
/* There is no counterpart to the writer's `exists` list. The reply holds only entries that
   existed, so `values` can be shorter than `entryIds`: with three ids and flags 1, 0, 1 the
   document has two entries, and equal positions need not mean the same entry. */
QZ_EXPORT int PullGetMultipleEntriesFromXML(QZXMLInputDoc *input, char *form,
                                            QZEntryIdListList *entryIds,
                                            QZInternalIdList *fieldIds,
                                            QZFieldValueListList *values, QZULong32 *version,
                                            QZStatusList *status);
/* Has the outputs of PullGetListEntryWithFieldsFromXML except for the type of `entries`, which
   holds ids and short descriptions and needs its own release routine. */
QZ_EXPORT int PullGetListEntryFromXML(QZXMLInputDoc *input, char *form,
                                      QZQualifierStruct *qualifier,
                                      QZEntryListFieldList *listFields, QZSortList *sortList,
                                      QZULong32 *firstRetrieve, QZULong32 *maxRetrieve,
                                      QZEntryListList *entries, QZULong32 *numMatches,
                                      QZULong32 *version, QZStatusList *status);

/* Complex entries: an input document mapped under a mapping document onto
 * the nested list of entries to create, set or pass to a service (the
 * caller releases the list); the mapping document of one form. */
QZ_EXPORT int GetComplexEntryCreateFromXML(const char *mapping, const char *input,
                                           const char *callName, QZComplexEntryCreateList *list,
                                           QZStatusList *status);
/* Differs from the create call only in the list type. Each of the three lists is a separate
   structure with its own release routine, so the calls are not interchangeable for the caller. */
QZ_EXPORT int GetComplexEntrySetFromXML(const char *mapping, const char *input,
                                        const char *callName, QZComplexEntrySetList *list,
                                        QZStatusList *status);
/* The service variant of the same mapping step; its list is the input side of a service call, not
   to be confused with the QZComplexEntryServiceOutList that carries the results. */
QZ_EXPORT int GetComplexEntryServiceFromXML(const char *mapping, const char *input,
                                            const char *callName, QZComplexEntryServiceList *list,
                                            QZStatusList *status);
/* A complex get request (a mapping document: forms, keys, field ids; the
 * flag takes the minOccurs of an element "getListValues") and an options
 * document, read with a parser handle of their own. */
QZ_EXPORT int GetComplexEntryGetFromXML(const char *request, QZComplexEntryGetIn *getIn,
                                        int *flag, QZStatusList *status);
/* Needs neither a handle nor a parsed stream from the caller, so it can be used without
   CreateXMLParserHandle. `record` is the caller's structure, filled in place. */
QZ_EXPORT int GetOptionsDocFromXML(const char *options, QZComplexEntryOptions *record,
                                   QZStatusList *status);
/* The output document of complex get or service results under a mapping
 * document: a heap text in `*result` (null when nothing was written). */
QZ_EXPORT int GetComplexEntryGetToXML(const char *mapping, QZComplexEntryGetOutList *results,
                                      QZXMLValueInfoList *info, unsigned char prolog,
                                      char **result, QZStatusList *status);
/* Matches the get variant except for the type of `results`. Test `*result` for null before using
   it as a text, and release it with free(). */
QZ_EXPORT int GetComplexEntryServiceToXML(const char *mapping,
                                          QZComplexEntryServiceOutList *results,
                                          QZXMLValueInfoList *info, unsigned char prolog,
                                          char **result, QZStatusList *status);
/* Writes through an output document like the Set... calls, not into a heap text like the two calls
   before it. `fields` describes the form named by `formName`, so a mapping over several forms
   takes one call for each. */
QZ_EXPORT int GenComplexEntryFieldMapping(QZXMLOutputDoc *output, unsigned char flag,
                                          char *formName, QZFieldInfoList *fields,
                                          QZStatusList *status);

QZ_END_DECLS

#endif /* QZXML_H */
