/*
 * XML calls of the client library: reading definitions documents through
 * the XML library, which the client library loads by name on the first XML
 * call (message 8953 when it cannot). Each session keeps one parser handle;
 * a parse hands out a parsed stream from which the QZGet<Kind>FromXML calls
 * copy objects, and FreeQZXMLParsedStream releases it. The QZSet<Kind>ToXML
 * calls write definitions, the QZPush and QZPull calls the documents of
 * entry calls. C99 and C++ compatible.
 */
#ifndef QZAPI_XML_H
#define QZAPI_XML_H

#include "qzapi_defs.h"
#include "qzapi_entry.h"
#include "qzapi_qual.h"
#include "qzapi_types.h"

/* Moves API objects between memory and XML text in both directions. To read definitions, a
   QZXMLInputDoc goes through QZParseXMLDocument, which gives a parsed stream; the QZGet...FromXML
   calls then copy one object at a time out of it by name. To write them, the QZSet...ToXML calls
   turn the same members into text in a QZXMLOutputDoc. Entry calls need no stream: a Push call
   writes straight to an output document and a Pull call reads straight from an input document.
   Release the stream only after the last lookup and after the last use of a lock block definition,
   which still belongs to it. */
QZ_BEGIN_DECLS

/* Kinds of an input document. */
#define QZXML_INPUT_TEXT 1      /* text: the document itself */
#define QZXML_INPUT_FILE 2      /* text: a file name */
#define QZXML_INPUT_SYSTEM_ID 3 /* text: a path or URL handed to the reader */

typedef struct QZXMLInputDoc {
  /* Decides how `text` is read and also who owns it, so keep it in step with `text` until the
     record is released. Changing 2 to 1 after storing a file name would turn a string of the
     caller into one the record owns. */
  QZULong32 docType;
  /* For a file name, path or URL the caller keeps ownership: the string must stay valid while the
     document is in use, and the caller releases it if it was allocated. */
  char *text; /* owned by the record for QZXML_INPUT_TEXT only */
} QZXMLInputDoc;

/* Kinds of an output document. */
#define QZXML_OUTPUT_MEMORY 1     /* text: a heap text made by the library */
/* Appending is what lets header, objects and footer arrive in separate calls. It also means that
   an existing file keeps its old content, so writing a second document under the same name puts
   two root elements in one file, which is not well-formed XML. */
#define QZXML_OUTPUT_FILE 2       /* text: a file name, appended to */
/* The output kinds are 1, 2 and 4. The value 3 exists only among the input kinds, so the two sets
   of constants cannot be exchanged or checked with one common range test. */
#define QZXML_OUTPUT_DESCRIPTOR 4 /* descriptor: an open file descriptor */

/* A tagged union: `docType` is the only record of which member of `output` is in use, so set both
   together and test `docType` before reading either member. */
typedef struct QZXMLOutputDoc {
  /* 1 and 2 select `output.text`, 4 selects `output.descriptor`. */
  QZULong32 docType;
  /* The members share the same storage, so storing one overwrites the others. After descriptor 5
     is stored, `text` holds no usable pointer and must not be read or released. */
  union {
    /* The direction depends on the kind: for QZXML_OUTPUT_MEMORY the library stores its new text
       here, while for QZXML_OUTPUT_FILE the caller supplies the file name before the call. */
    char *text;
    /* Must be open for writing before the first call and stay open until the footer has been
       written when a document is built from several calls. */
    int descriptor;
    /* With 4-byte pointers, `text` and `descriptor` alone would give a union of 4 bytes; this
       member raises it to 8, as with 8-byte pointers. Keep it although no kind selects it, because
       removing it changes the record's layout on such targets. */
    uint64_t reserved; /* the member is 8 bytes on every target */
  } output;
} QZXMLOutputDoc;

/* A parser handle (one per API session) and a parsed stream (the objects
 * of one document). Both are opaque. */
typedef struct QZXMLParserRecord *QZXMLParserHandle;
/* The type is itself a pointer to an incomplete struct, so a caller can declare a variable of it
   but cannot look inside or create the object. The calls take the variable's address, which lets
   QZParseXMLDocument store the new stream in it and FreeQZXMLParsedStream work on that same
   variable. */
typedef struct QZXMLObjectList *QZXMLParsedStream;

/* Kind flag of the structure items that name XML objects. */
#define QZXML_ITEM_FLAG 0x40000000u

/* Parses a definitions document of the session; `requested` (may be NULL)
 * names the objects to keep, `parsedObjects` receives what the stream
 * holds and `applicationNames` (may be NULL) the application block of each. */
QZ_EXPORT int QZParseXMLDocument(QZControlStruct *control, QZXMLInputDoc *document,
                                 QZStructItemList *requested, QZXMLParsedStream *stream,
                                 QZStructItemList *parsedObjects, QZNameList *applicationNames,
                                 QZStatusList *status);
/* Lists the objects of a document without reading them. */
QZ_EXPORT int QZGetListXMLObjects(QZControlStruct *control, QZXMLInputDoc *document,
                                  QZObjectInfoList *objects, QZStatusList *status);

/* Objects of a parsed stream, found by name and application block (NULL or
 * empty: any block). Everything returned is the caller's copy, to be
 * released with the FreeQZ* routines. */
QZ_EXPORT int QZGetSchemaFromXML(QZControlStruct *control, QZXMLParsedStream *stream, char *name, char *application,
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
/* The results follow the same order as the arguments of QZSetFilterToXML, from `order` to the
   document version, so a filter can be read and written back member by member. `owner`,
   `lastChanged` and `errorName` are filled in the caller's own buffers, which must have the full
   size of their types, while `helpText` and `changeDiary` receive pointers to texts that the
   caller releases. ValidateQZFilterActionList checks both action lists, with `isElseList` set for
   `elseActions`. */
QZ_EXPORT int QZGetFilterFromXML(QZControlStruct *control, QZXMLParsedStream *stream, char *name, char *application,
                               QZULong32 *order, QZWorkflowConnectStruct *connect,
                               QZULong32 *executeMask, QZULong32 *enable,
                               QZQualifierStruct *query, QZFilterActionList *ifActions,
                               QZFilterActionList *elseActions, QZAccessNameType owner,
                               QZAccessNameType lastChanged, QZTimestamp *timestamp,
                               char **helpText, char **changeDiary, QZPropList *properties,
                               QZULong32 *errorOptions, QZNameType errorName,
                               QZULong32 *docVersion, QZStatusList *status);
/* The action lists have their own type here and cannot be passed to the filter routines;
   ValidateQZActiveLinkActionList checks them and, having no else flag, is called the same way for
   both. The results keep the argument order of QZSetActiveLinkToXML. */
QZ_EXPORT int QZGetActiveLinkFromXML(QZControlStruct *control, QZXMLParsedStream *stream, char *name, char *application,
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
/* An escalation carries the same action list type as a filter, so filter code can process both,
   but ValidateQZFilterActionList must then be told through `isEscalation` which of the two it is
   checking. A time structure stands where a filter has its order, and there is no execute mask or
   error handler. */
QZ_EXPORT int QZGetEscalationFromXML(QZControlStruct *control, QZXMLParsedStream *stream, char *name, char *application,
                                   QZEscalationTmStruct *escalationTime,
                                   QZWorkflowConnectStruct *connect, QZULong32 *enable,
                                   QZQualifierStruct *query, QZFilterActionList *ifActions,
                                   QZFilterActionList *elseActions, QZAccessNameType owner,
                                   QZAccessNameType lastChanged, QZTimestamp *timestamp,
                                   char **helpText, char **changeDiary, QZPropList *properties,
                                   QZULong32 *docVersion, QZStatusList *status);
/* Two similar arguments differ in kind: `owners` is the list of objects that own the container,
   while `owner` is the access name stored with the definition. `label` and `description` are
   returned as separate texts, so both need releasing along with the help text and change diary. */
QZ_EXPORT int QZGetContainerFromXML(QZControlStruct *control, QZXMLParsedStream *stream, char *name, char *application,
                                  QZPermissionList *permissions, QZInternalIdList *subAdmins,
                                  QZContainerOwnerObjList *owners, char **label,
                                  char **description, QZULong32 *containerType,
                                  QZReferenceList *references, QZAccessNameType owner,
                                  QZAccessNameType lastChanged, QZTimestamp *timestamp,
                                  char **helpText, char **changeDiary, QZPropList *properties,
                                  QZULong32 *docVersion, QZStatusList *status);
/* `refreshCode` is returned beside the menu because it is not part of QZCharMenuStruct; keep the
   two together when the menu is written back. To check the result, call ValidateQZCharMenuStruct
   with level 0, since it is a top-level menu whose child menus count up from there. */
QZ_EXPORT int QZGetMenuFromXML(QZControlStruct *control, QZXMLParsedStream *stream, char *name, char *application,
                             QZULong32 *refreshCode, QZCharMenuStruct *menu,
                             QZAccessNameType owner, QZAccessNameType lastChanged,
                             QZTimestamp *timestamp, char **helpText, char **changeDiary,
                             QZPropList *properties, QZULong32 *docVersion,
                             QZStatusList *status);
/* Returns lists, not the members of a single view, so the caller walks `views` and `fields` and
   releases both. There are no owner, help text or property results for this kind; only the time
   and the document version accompany the lists. */
QZ_EXPORT int QZGetVUIFromXML(QZControlStruct *control, QZXMLParsedStream *stream, char *name, char *application,
                            QZVuiInfoList *views, QZFieldInfoList *fields,
                            QZTimestamp *timestamp, QZULong32 *docVersion, QZStatusList *status);
/* `mapping`, `returnMapping` and `matchQual` come back as texts, not structures, and each is the
   caller's to release. `retryTime` is a QZULong32 here but an int32_t in QZSetDSOMappingToXML, so
   a caller that reads and rewrites a mapping carries the value over into a variable of the other
   type. */
QZ_EXPORT int QZGetDSOMappingFromXML(QZControlStruct *control, QZXMLParsedStream *stream, char *name, char *application,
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
/* `connection` is a text that the caller releases like the help text. `threadCount` is a QZULong32
   here and an int32_t in QZSetDSOPoolToXML, so its address cannot simply be handed from one call
   to the other. */
QZ_EXPORT int QZGetDSOPoolFromXML(QZControlStruct *control, QZXMLParsedStream *stream, char *name, char *application,
                                QZULong32 *enabled, QZULong32 *defaultPool,
                                QZULong32 *threadCount, char **connection, QZULong32 *polling,
                                QZULong32 *pollingInterval, QZAccessNameType owner,
                                QZAccessNameType lastChanged, QZTimestamp *timestamp,
                                char **helpText, char **changeDiary, QZPropList *properties,
                                QZULong32 *docVersion, QZStatusList *status);
/* The lookup goes by name, and `fieldId` is a result. Read `dataType` and `fieldId` together with
   `defaultValue`: ValidateQZDefaultValueStruct needs both to check the value. The result list has
   no properties, unlike that of most other definition kinds. */
QZ_EXPORT int QZGetFieldFromXML(QZControlStruct *control, QZXMLParsedStream *stream, char *name, char *application,
                              QZInternalId *fieldId, QZFieldMappingStruct *mapping,
                              QZULong32 *dataType, QZULong32 *option, QZULong32 *createMode,
                              QZULong32 *fieldOption, QZValueStruct *defaultValue,
                              QZPermissionList *permissions, QZFieldLimitStruct *limit,
                              QZDisplayInstanceList *display, QZAccessNameType owner,
                              QZAccessNameType lastChanged, QZTimestamp *timestamp,
                              char **helpText, char **changeDiary, QZULong32 *docVersion,
                              QZStatusList *status);
/* Both results are plain texts owned by the caller. No owner, time or help text comes with them,
   so a caller that needs those for the form takes them from QZGetSchemaFromXML. */
QZ_EXPORT int QZGetSchemaDataFromXML(QZControlStruct *control, QZXMLParsedStream *stream, char *name, char *application,
                                   char **dataMapping, char **dataBlock, QZULong32 *docVersion,
                                   QZStatusList *status);
/* `content` is binary and may hold zero bytes, so its length must be taken from `imageSize`, never
   from a string function. There is no document version result. The order differs from
   QZSetImageToXML, which takes the description right after the type, the checksum and time after
   the properties, and the data as one QZImageDataStruct without a separate size. */
QZ_EXPORT int QZGetImageFromXML(QZControlStruct *control, QZXMLParsedStream *stream, char *name, char *application,
                              char **imageType, QZULong32 *imageSize, char **checksum,
                              QZTimestamp *timestamp, char **description,
                              QZAccessNameType owner, QZAccessNameType lastChanged,
                              char **helpText, char **changeDiary, QZPropList *properties,
                              void **content, QZStatusList *status);
/* The definition stays owned by the stream; `definitionSize` is its decoded
 * byte count (the bytes may hold zeros; a zero byte follows them). */
QZ_EXPORT int QZGetLockBlockFromXML(QZControlStruct *control, QZXMLParsedStream *stream, char *name,
                                  QZObjectInfoList *objects, char **definition,
                                  QZULong32 *docVersion, int *encoding,
                                  QZULong32 *definitionSize, QZStatusList *status);

/* Writing definitions. QZSetDocHeaderToXML and QZSetDocFooterToXML write
 * the XML declaration with the opening "root" element and the closing one.
 * The object calls write one definition object: `whole` 1 wraps it in the
 * header and footer; `version` is written as the document version (the
 * "qzDocVersion" attribute) and 10 or less maps the text down to that
 * version; NULL writes no document version (a reader then gives 0) and
 * leaves the text at the current version.
 * Several objects form one document through a file or descriptor output
 * document: header, one call per object with `whole` 0, footer. */
QZ_EXPORT int QZSetDocHeaderToXML(QZControlStruct *control, QZXMLOutputDoc *document,
                                  QZStatusList *status);
/* Call it once, after the last object written with `whole` 0. Without it the root element stays
   open and an XML reader rejects the whole document, including the objects already written. */
QZ_EXPORT int QZSetDocFooterToXML(QZControlStruct *control, QZXMLOutputDoc *document,
                                  QZStatusList *status);
/* Has no version argument, so an image cannot be mapped down to an older document version as the
   other kinds can. The checksum is an argument supplied by the caller, so it has to be renewed
   whenever `content` changes. */
QZ_EXPORT int QZSetImageToXML(QZControlStruct *control, QZXMLOutputDoc *document,
                              unsigned char whole, char *name, char *imageType, char *description,
                              char *owner, char *lastChanged, char *helpText, char *changeDiary,
                              QZPropList *properties, char *checksum, QZTimestamp *modified,
                              QZImageDataStruct *content, QZStatusList *status);
/* `name` and `defaultView` are inputs here, whereas the reading call fills a buffer for the view.
   `fields` and `views` are written inside the form's definition, so a complete form needs one
   call, not one for each field. `nextFieldId`, `coreVersion` and `upgradeVersion` are passed by
   address like the other numbers. */
QZ_EXPORT int QZSetSchemaToXML(QZControlStruct *control, QZXMLOutputDoc *document,
                               unsigned char whole, char *name, QZCompoundSchema *compound,
                               QZPermissionList *permissions, QZInternalIdList *subAdmins,
                               QZEntryListFieldList *listFields, QZSortList *sortList,
                               QZIndexList *indexList, QZArchiveInfoStruct *archive,
                               QZAuditInfoStruct *audit, char *defaultView, QZULong32 *nextFieldId,
                               QZULong32 *coreVersion, QZULong32 *upgradeVersion,
                               QZFieldInfoList *fields, QZVuiInfoList *views, char *owner,
                               char *lastChanged, QZTimestamp *modified, char *helpText,
                               char *changeDiary, QZPropList *properties, QZULong32 *version,
                               QZStatusList *status);
/* Pass `version` by address. With a variable holding 10, the text is mapped down and marked 10;
   with 11 it keeps the current form and is marked 11; with NULL it keeps the current form
   unmarked, and QZGetFilterFromXML then reports 0. A reported 0 therefore means "no version
   written", not an old document. */
QZ_EXPORT int QZSetFilterToXML(QZControlStruct *control, QZXMLOutputDoc *document,
                               unsigned char whole, char *name, QZULong32 *order,
                               QZWorkflowConnectStruct *connect, QZULong32 *executeMask,
                               QZULong32 *enable, QZQualifierStruct *query,
                               QZFilterActionList *ifActions, QZFilterActionList *elseActions,
                               char *owner, char *lastChanged, QZTimestamp *modified,
                               char *helpText, char *changeDiary, QZPropList *properties,
                               QZULong32 *errorOptions, char *errorName, QZULong32 *version,
                               QZStatusList *status);
/* Use `whole` 1 only for a document with this single object. Between QZSetDocHeaderToXML and
   QZSetDocFooterToXML it must be 0: otherwise a second XML declaration lands in the middle of the
   text, where XML does not allow one, and readers fail. */
QZ_EXPORT int QZSetActiveLinkToXML(QZControlStruct *control, QZXMLOutputDoc *document,
                                   unsigned char whole, char *name, QZULong32 *order,
                                   QZWorkflowConnectStruct *connect, QZInternalIdList *groups,
                                   QZULong32 *executeMask, QZInternalId *controlField,
                                   QZInternalId *focusField, QZULong32 *enable,
                                   QZQualifierStruct *query, QZActiveLinkActionList *ifActions,
                                   QZActiveLinkActionList *elseActions,
                                   QZSupportFileInfoList *supportFiles, char *owner,
                                   char *lastChanged, QZTimestamp *modified, char *helpText,
                                   char *changeDiary, QZPropList *properties,
                                   QZULong32 *errorOptions, char *errorName, QZULong32 *version,
                                   QZStatusList *status);
/* Takes filter action lists, so a list built for a filter has the right type, but it should pass
   ValidateQZFilterActionList with `isEscalation` set before it is stored as an escalation's. */
QZ_EXPORT int QZSetEscalationToXML(QZControlStruct *control, QZXMLOutputDoc *document,
                                   unsigned char whole, char *name,
                                   QZEscalationTmStruct *escalationTime,
                                   QZWorkflowConnectStruct *connect, QZULong32 *enable,
                                   QZQualifierStruct *query, QZFilterActionList *ifActions,
                                   QZFilterActionList *elseActions, char *owner, char *lastChanged,
                                   QZTimestamp *modified, char *helpText, char *changeDiary,
                                   QZPropList *properties, QZULong32 *version,
                                   QZStatusList *status);
/* The arguments mirror QZGetContainerFromXML from `permissions` onward. `owners` (objects) and
   `owner` (access name) are separate arguments with different types, and setting one does not
   supply the other. */
QZ_EXPORT int QZSetContainerToXML(QZControlStruct *control, QZXMLOutputDoc *document,
                                  unsigned char whole, char *name, QZPermissionList *permissions,
                                  QZInternalIdList *subAdmins, QZContainerOwnerObjList *owners,
                                  char *label, char *description, QZULong32 *containerType,
                                  QZReferenceList *references, char *owner, char *lastChanged,
                                  QZTimestamp *modified, char *helpText, char *changeDiary,
                                  QZPropList *properties, QZULong32 *version,
                                  QZStatusList *status);
/* `definition` corresponds to the `menu` result of QZGetMenuFromXML. `refreshCode` has to be
   passed with it, as the structure does not carry it. */
QZ_EXPORT int QZSetMenuToXML(QZControlStruct *control, QZXMLOutputDoc *document,
                             unsigned char whole, char *name, QZULong32 *refreshCode,
                             QZCharMenuStruct *definition, char *owner, char *lastChanged,
                             QZTimestamp *modified, char *helpText, char *changeDiary,
                             QZPropList *properties, QZULong32 *version, QZStatusList *status);
/* The name to pass is that of the form, not that of a view; the views carry their own names in
   `views`. One call can write several views of the form. */
QZ_EXPORT int QZSetVUIToXML(QZControlStruct *control, QZXMLOutputDoc *document,
                            unsigned char whole, char *formName, QZVuiInfoList *views,
                            QZFieldInfoList *fields, QZTimestamp *modified, QZULong32 *version,
                            QZStatusList *status);
/* `retryTime` is signed here, unlike the reading call's result. The two forms and two servers are
   four neighbouring arguments of one type, so the compiler cannot catch a swap: the order is
   source form, source server, target form, target server. */
QZ_EXPORT int QZSetDSOMappingToXML(QZControlStruct *control, QZXMLOutputDoc *document,
                                   unsigned char whole, char *name, char *fromForm,
                                   char *fromServer, char *toForm, char *toServer,
                                   QZULong32 *enabled, QZULong32 *updateCode,
                                   QZULong32 *transferMode, QZULong32 *mapType,
                                   QZULong32 *returnMapType, QZULong32 *defaultMap,
                                   QZULong32 *duplicateAction, QZULong32 *patternMatch,
                                   QZULong32 *requiredFields, int32_t *retryTime,
                                   char *fieldMapping, char *returnMapping, char *matchQual,
                                   char *owner, char *lastChanged, QZTimestamp *modified,
                                   char *helpText, char *changeDiary, QZPropList *properties,
                                   QZULong32 *version, QZStatusList *status);
/* `threadCount` is the one signed number in the list; the numbers around it are QZULong32. All of
   them are passed by address, so the variables must hold their values before the call. */
QZ_EXPORT int QZSetDSOPoolToXML(QZControlStruct *control, QZXMLOutputDoc *document,
                                unsigned char whole, char *name, QZULong32 *enabled,
                                QZULong32 *defaultPool, int32_t *threadCount, char *connection,
                                QZULong32 *polling, QZULong32 *pollingInterval, char *owner,
                                char *lastChanged, QZTimestamp *modified, char *helpText,
                                char *changeDiary, QZPropList *properties, QZULong32 *version,
                                QZStatusList *status);
/* `limit` and `defaultValue` depend on the field's type, so change `dataType` only together with
   them. The arguments from `fieldId` to `version` follow the order of QZGetFieldFromXML, which
   makes copying a field between documents a direct pass-through. */
QZ_EXPORT int QZSetFieldToXML(QZControlStruct *control, QZXMLOutputDoc *document,
                              unsigned char whole, char *name, QZInternalId *fieldId,
                              QZFieldMappingStruct *mapping, QZULong32 *dataType,
                              QZULong32 *option, QZULong32 *createMode, QZULong32 *fieldOption,
                              QZValueStruct *defaultValue, QZPermissionList *permissions,
                              QZFieldLimitStruct *limit, QZDisplayInstanceList *display,
                              char *owner, char *lastChanged, QZTimestamp *modified,
                              char *helpText, char *changeDiary, QZULong32 *version,
                              QZStatusList *status);

/* Complex entries: an input document mapped under a mapping document onto
 * the list of entries to create on several forms (the caller releases it). */
QZ_EXPORT int QZGetComplexEntryCreateFromXML(QZControlStruct *control, const char *mapping,
                                             const char *input, QZComplexEntryCreateList *list,
                                             QZStatusList *status);

/* Entry documents of the nine entry calls. The Push calls write one call's
 * request and reply: output document, the header-and-footer flag, the form,
 * the call's arguments and results, one ignored word, the status list to
 * record (may be NULL) and the call's status list. The Pull calls read a
 * call's arguments back: input document, outputs (NULL: not read), the
 * document version, status list. */
QZ_EXPORT int QZPushGetEntryToXML(QZControlStruct *control, QZXMLOutputDoc *output,
                                  unsigned char flag, char *form, QZEntryIdList *entryId,
                                  QZInternalIdList *fieldIds, QZFieldValueList *values,
                                  void *reserved, QZStatusList *recorded, QZStatusList *status);
/* `form` is an output here although it has the same type as the input of the Push call: the caller
   provides a writable buffer long enough for a form name, because no size is passed. As in the
   other Pull calls, the status list recorded by the Push call is not among the outputs; `status`
   reports only on the reading itself. */
QZ_EXPORT int QZPullGetEntryFromXML(QZControlStruct *control, QZXMLInputDoc *input, char *form,
                                    QZEntryIdList *entryId, QZInternalIdList *fieldIds,
                                    QZFieldValueList *values, QZULong32 *version,
                                    QZStatusList *status);
/* `entryId` is the result of the create call, a single text, and so comes after the values. The
   other entry calls that name an existing entry take a QZEntryIdList instead, since an entry id
   can have several parts. */
QZ_EXPORT int QZPushCreateEntryToXML(QZControlStruct *control, QZXMLOutputDoc *output,
                                     unsigned char flag, char *form, QZFieldValueList *values,
                                     char *entryId, void *reserved, QZStatusList *recorded,
                                     QZStatusList *status);
/* Fills `entryId` as plain text in a buffer of the caller, not as a list. Pass NULL for it when
   only the arguments needed to repeat the create call are wanted. */
QZ_EXPORT int QZPullCreateEntryFromXML(QZControlStruct *control, QZXMLInputDoc *input, char *form,
                                       QZFieldValueList *values, char *entryId, QZULong32 *version,
                                       QZStatusList *status);
/* `getTime` and `option` are passed by value, so a Push call has no way to leave them out; what
   the caller passes is what a later Pull reads back. */
QZ_EXPORT int QZPushSetEntryToXML(QZControlStruct *control, QZXMLOutputDoc *output,
                                  unsigned char flag, char *form, QZEntryIdList *entryId,
                                  QZFieldValueList *values, QZLong32 getTime, QZULong32 option,
                                  void *reserved, QZStatusList *recorded, QZStatusList *status);
/* `getTime` and `option` become pointers here so that they can be returned, or skipped with NULL.
   A skipped variable keeps its previous content, so set it beforehand if later code reads it. */
QZ_EXPORT int QZPullSetEntryFromXML(QZControlStruct *control, QZXMLInputDoc *input, char *form,
                                    QZEntryIdList *entryId, QZFieldValueList *values,
                                    QZLong32 *getTime, QZULong32 *option, QZULong32 *version,
                                    QZStatusList *status);
/* A delete has no result of its own, so the document holds the request and, when `recorded` is
   given, the status list that shows how the call ended. */
QZ_EXPORT int QZPushDeleteEntryToXML(QZControlStruct *control, QZXMLOutputDoc *output,
                                     unsigned char flag, char *form, QZEntryIdList *entryId,
                                     QZULong32 option, void *reserved, QZStatusList *recorded,
                                     QZStatusList *status);
/* The entry comes back as a QZEntryIdList, whose content the caller releases, while `option` is a
   plain number. */
QZ_EXPORT int QZPullDeleteEntryFromXML(QZControlStruct *control, QZXMLInputDoc *input, char *form,
                                       QZEntryIdList *entryId, QZULong32 *option,
                                       QZULong32 *version, QZStatusList *status);
/* Looks like the create call with `mergeType` inserted between the values and the entry id. The
   number is an argument of the merge and the id its result, so the two stay in the order request,
   then reply. */
QZ_EXPORT int QZPushMergeEntryToXML(QZControlStruct *control, QZXMLOutputDoc *output,
                                    unsigned char flag, char *form, QZFieldValueList *values,
                                    QZULong32 mergeType, char *entryId, void *reserved,
                                    QZStatusList *recorded, QZStatusList *status);
/* Read `mergeType` together with `values` when the merge is to be repeated, because the values
   alone do not tell how they were merged. */
QZ_EXPORT int QZPullMergeEntryFromXML(QZControlStruct *control, QZXMLInputDoc *input, char *form,
                                      QZFieldValueList *values, QZULong32 *mergeType,
                                      char *entryId, QZULong32 *version, QZStatusList *status);
/* `location` tells where the attachment's data was put; the call is given that structure, not a
   separate data buffer. `fieldId` goes by value and selects the one attachment field concerned. */
QZ_EXPORT int QZPushGetEntryBlobToXML(QZControlStruct *control, QZXMLOutputDoc *output,
                                      unsigned char flag, char *form, QZEntryIdList *entryId,
                                      QZInternalId fieldId, QZLocStruct *location, void *reserved,
                                      QZStatusList *recorded, QZStatusList *status);
/* `fieldId` is returned through a QZULong32 pointer, although the Push call takes a QZInternalId,
   so declare the receiving variable with the type given here. */
QZ_EXPORT int QZPullGetEntryBlobFromXML(QZControlStruct *control, QZXMLInputDoc *input, char *form,
                                        QZEntryIdList *entryId, QZULong32 *fieldId,
                                        QZLocStruct *location, QZULong32 *version,
                                        QZStatusList *status);
/* Request and reply meet in one argument list: the qualifier, field list, sort list and the two
   retrieve limits are the request, `entries` and `numMatches` the reply. `numMatches` is passed by
   value and is separate from the length of `entries`, because `maxRetrieve` can cut the list short
   of the matches. */
QZ_EXPORT int QZPushGetListEntryWithFieldsToXML(QZControlStruct *control, QZXMLOutputDoc *output,
                                                unsigned char flag, char *form,
                                                QZQualifierStruct *qualifier,
                                                QZEntryListFieldList *listFields,
                                                QZSortList *sortList, QZULong32 firstRetrieve,
                                                QZULong32 maxRetrieve,
                                                QZEntryListFieldValueList *entries,
                                                QZULong32 numMatches, void *reserved,
                                                QZStatusList *recorded, QZStatusList *status);
/* Returns nested lists and a qualifier tree, each to be released with its own routine. A caller
   that only wants to repeat the query can pass NULL for `entries` and `numMatches` and avoid
   building a possibly long reply. */
QZ_EXPORT int QZPullGetListEntryWithFieldsFromXML(QZControlStruct *control, QZXMLInputDoc *input,
                                                  char *form, QZQualifierStruct *qualifier,
                                                  QZEntryListFieldList *listFields,
                                                  QZSortList *sortList, QZULong32 *firstRetrieve,
                                                  QZULong32 *maxRetrieve,
                                                  QZEntryListFieldValueList *entries,
                                                  QZULong32 *numMatches, QZULong32 *version,
                                                  QZStatusList *status);
/* `entryIds`, `exists` and `values` are parallel lists: element i of each concerns the same
   requested entry. Keep them equally long and in the same order, and use `exists` to tell a
   missing entry from one without values. */
QZ_EXPORT int QZPushGetMultipleEntriesToXML(QZControlStruct *control, QZXMLOutputDoc *output,
                                            unsigned char flag, char *form,
                                            QZEntryIdListList *entryIds,
                                            QZInternalIdList *fieldIds, QZBooleanList *exists,
                                            QZFieldValueListList *values, void *reserved,
                                            QZStatusList *recorded, QZStatusList *status);
/* The `exists` flags written by the Push call are not among the outputs, so a caller that needs
   them has to keep its own copy. */
QZ_EXPORT int QZPullGetMultipleEntriesFromXML(QZControlStruct *control, QZXMLInputDoc *input,
                                              char *form, QZEntryIdListList *entryIds,
                                              QZInternalIdList *fieldIds,
                                              QZFieldValueListList *values, QZULong32 *version,
                                              QZStatusList *status);
/* `entries` is a QZEntryListList here, not the QZEntryListFieldValueList of the variant with
   fields, although the request arguments are the same. A document of one kind should be read back
   with the Pull call of the same name. */
QZ_EXPORT int QZPushGetListEntryToXML(QZControlStruct *control, QZXMLOutputDoc *output,
                                      unsigned char flag, char *form, QZQualifierStruct *qualifier,
                                      QZEntryListFieldList *listFields, QZSortList *sortList,
                                      QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                                      QZEntryListList *entries, QZULong32 numMatches,
                                      void *reserved, QZStatusList *recorded,
                                      QZStatusList *status);
/* The arguments match the variant with fields except for the type of `entries`, so the compiler
   does not notice a wrong call when NULL is passed there. */
QZ_EXPORT int QZPullGetListEntryFromXML(QZControlStruct *control, QZXMLInputDoc *input, char *form,
                                        QZQualifierStruct *qualifier,
                                        QZEntryListFieldList *listFields, QZSortList *sortList,
                                        QZULong32 *firstRetrieve, QZULong32 *maxRetrieve,
                                        QZEntryListList *entries, QZULong32 *numMatches,
                                        QZULong32 *version, QZStatusList *status);

/* Release what the XML library returned: 0, or 8953 when the library
 * cannot be loaded (nothing is released then). */
QZ_EXPORT int FreeQZXMLParsedStream(QZXMLParsedStream *stream, QZBoolean freeItself);
/* The ownership rule of the record applies: with `docType` 1 the text belongs to the record, with
   2 or 3 it stays the caller's. `docType` must therefore still have the value under which `text`
   was set. */
QZ_EXPORT int FreeQZXMLInputDoc(QZXMLInputDoc *document, QZBoolean freeItself);
/* A text made for QZXML_OUTPUT_MEMORY came from the loaded library, so return it through this call
   and not through the caller's own free(), which may work on a different heap. Copy the text first
   if it is needed longer. */
QZ_EXPORT int FreeQZXMLOutputDoc(QZXMLOutputDoc *document, QZBoolean freeItself);
/* Releases a parser handle; does nothing before the library is loaded. */
QZ_EXPORT int FreeQZXMLParserHandle(QZXMLParserHandle *handle, QZBoolean freeItself);

QZ_END_DECLS

#endif /* QZAPI_XML_H */
