/*
 * The XML entry points of the client library as data: the XML library's
 * functions in the order the bridge binds them, and for each entry point its
 * library function, the number of arguments between control record and
 * status list, and how the bridge forwards them. The bridge defines its
 * forwarders from this table; a test holds the public prototypes against
 * the library's. Macros only, so it goes beside either set of prototypes.
 */
#ifndef QZ_SESSION_XML_FORWARDERS_H
#define QZ_SESSION_XML_FORWARDERS_H

/* The XML library's functions, in the order they are looked up. */
#define QZ_XML_LIBRARY_FUNCTIONS(X)                                                       \
  X(InitXMLParser) X(CreateXMLParserHandle) X(ParseXMLDocument) X(GetListXMLObjects)       \
  X(GetSchemaFromXML) X(GetImageFromXML) X(GetFilterFromXML) X(GetActiveLinkFromXML)       \
  X(GetEscalationFromXML) X(GetContainerFromXML) X(GetMenuFromXML) X(GetVUIFromXML)        \
  X(GetDSOMappingFromXML) X(GetDSOPoolFromXML) X(GetFieldFromXML) X(SetDocHeaderToXML)     \
  X(SetDocFooterToXML) X(SetImageToXML) X(SetSchemaToXML) X(SetFilterToXML)                \
  X(SetActiveLinkToXML) X(SetEscalationToXML) X(SetContainerToXML) X(SetMenuToXML)         \
  X(SetVUIToXML) X(SetDSOMappingToXML) X(SetDSOPoolToXML) X(SetFieldToXML)                 \
  X(GetComplexEntryCreateFromXML) X(GetLockBlockFromXML) X(GetSchemaDataFromXML)           \
  X(FreeQZXMLInputDocInternal) X(FreeQZXMLOutputDocInternal)                              \
  X(FreeQZXMLParsedStreamInternal) X(FreeQZXMLParserHandleInternal)                       \
  X(PushDeleteEntryToXML) X(PullDeleteEntryFromXML) X(PushSetEntryToXML)                   \
  X(PullSetEntryFromXML) X(PushCreateEntryToXML) X(PullCreateEntryFromXML)                 \
  X(PushMergeEntryToXML) X(PullMergeEntryFromXML) X(PushGetEntryToXML)                     \
  X(PullGetEntryFromXML) X(PushGetEntryBlobToXML) X(PullGetEntryBlobFromXML)               \
  X(PushGetListEntryWithFieldsToXML) X(PullGetListEntryWithFieldsFromXML)                  \
  X(PushGetMultipleEntriesToXML) X(PullGetMultipleEntriesFromXML)                          \
  X(PushGetListEntryToXML) X(PullGetListEntryFromXML)

/* How an entry point calls its library function. */
enum class XmlForward {
  kPlain,     /* as given */
  kInit,      /* InitXMLParser first */
  kByteFlag,  /* InitXMLParser first; the second argument as a byte */
  kRootFlag,  /* InitXMLParser first; the root flag 1 inserted second */
  kNoCallName,/* InitXMLParser first; 0 (no call name) inserted third */
  kParser,    /* the session's parser handle inserted first */
};

/* The entry points: API name, library function, arguments between control
 * record and status list, and how they are forwarded. */
#define QZ_XML_FORWARDERS(X)                                                     \
  X(QZParseXMLDocument, ParseXMLDocument, 5, kParser)                            \
  X(QZGetListXMLObjects, GetListXMLObjects, 2, kParser)                          \
  X(QZGetSchemaFromXML, GetSchemaFromXML, 24, kPlain)                            \
  X(QZGetImageFromXML, GetImageFromXML, 14, kPlain)                              \
  X(QZGetFilterFromXML, GetFilterFromXML, 19, kPlain)                            \
  X(QZGetActiveLinkFromXML, GetActiveLinkFromXML, 23, kPlain)                    \
  X(QZGetEscalationFromXML, GetEscalationFromXML, 16, kPlain)                    \
  X(QZGetContainerFromXML, GetContainerFromXML, 17, kPlain)                      \
  X(QZGetMenuFromXML, GetMenuFromXML, 12, kPlain)                                \
  X(QZGetVUIFromXML, GetVUIFromXML, 7, kPlain)                                   \
  X(QZGetDSOMappingFromXML, GetDSOMappingFromXML, 27, kPlain)                    \
  X(QZGetDSOPoolFromXML, GetDSOPoolFromXML, 16, kPlain)                          \
  X(QZGetFieldFromXML, GetFieldFromXML, 19, kPlain)                              \
  X(QZSetDocHeaderToXML, SetDocHeaderToXML, 1, kRootFlag)                        \
  X(QZSetDocFooterToXML, SetDocFooterToXML, 1, kRootFlag)                        \
  X(QZSetImageToXML, SetImageToXML, 13, kByteFlag)                               \
  X(QZSetSchemaToXML, SetSchemaToXML, 24, kByteFlag)                             \
  X(QZSetFilterToXML, SetFilterToXML, 19, kByteFlag)                             \
  X(QZSetActiveLinkToXML, SetActiveLinkToXML, 23, kByteFlag)                     \
  X(QZSetEscalationToXML, SetEscalationToXML, 16, kByteFlag)                     \
  X(QZSetContainerToXML, SetContainerToXML, 17, kByteFlag)                       \
  X(QZSetMenuToXML, SetMenuToXML, 12, kByteFlag)                                 \
  X(QZSetVUIToXML, SetVUIToXML, 7, kByteFlag)                                    \
  X(QZSetDSOMappingToXML, SetDSOMappingToXML, 27, kByteFlag)                     \
  X(QZSetDSOPoolToXML, SetDSOPoolToXML, 16, kByteFlag)                           \
  X(QZSetFieldToXML, SetFieldToXML, 19, kByteFlag)                               \
  X(QZGetComplexEntryCreateFromXML, GetComplexEntryCreateFromXML, 3, kNoCallName) \
  X(QZGetLockBlockFromXML, GetLockBlockFromXML, 6, kInit)                        \
  X(QZGetSchemaDataFromXML, GetSchemaDataFromXML, 6, kInit)                      \
  X(QZPushGetEntryToXML, PushGetEntryToXML, 8, kByteFlag)                        \
  X(QZPullGetEntryFromXML, PullGetEntryFromXML, 6, kInit)                        \
  X(QZPushCreateEntryToXML, PushCreateEntryToXML, 7, kByteFlag)                  \
  X(QZPullCreateEntryFromXML, PullCreateEntryFromXML, 5, kInit)                  \
  X(QZPushSetEntryToXML, PushSetEntryToXML, 9, kByteFlag)                        \
  X(QZPullSetEntryFromXML, PullSetEntryFromXML, 7, kInit)                        \
  X(QZPushDeleteEntryToXML, PushDeleteEntryToXML, 7, kByteFlag)                  \
  X(QZPullDeleteEntryFromXML, PullDeleteEntryFromXML, 5, kInit)                  \
  X(QZPushMergeEntryToXML, PushMergeEntryToXML, 8, kByteFlag)                    \
  X(QZPullMergeEntryFromXML, PullMergeEntryFromXML, 6, kInit)                    \
  X(QZPushGetEntryBlobToXML, PushGetEntryBlobToXML, 8, kByteFlag)                \
  X(QZPullGetEntryBlobFromXML, PullGetEntryBlobFromXML, 6, kInit)                \
  X(QZPushGetListEntryWithFieldsToXML, PushGetListEntryWithFieldsToXML, 12, kByteFlag) \
  X(QZPullGetListEntryWithFieldsFromXML, PullGetListEntryWithFieldsFromXML, 10, kInit) \
  X(QZPushGetMultipleEntriesToXML, PushGetMultipleEntriesToXML, 9, kByteFlag)    \
  X(QZPullGetMultipleEntriesFromXML, PullGetMultipleEntriesFromXML, 6, kInit)    \
  X(QZPushGetListEntryToXML, PushGetListEntryToXML, 12, kByteFlag)               \
  X(QZPullGetListEntryFromXML, PullGetListEntryFromXML, 10, kInit)

#endif
