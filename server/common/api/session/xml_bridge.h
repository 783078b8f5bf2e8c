/*
 * Bridge to the XML library.
 *
 * The client library does no XML work itself: at the first XML call of the
 * process it opens the XML library by file name, binds its functions by name
 * in a fixed order, and from then on forwards each XML entry point to the
 * matching function. Each session keeps one parser handle.
 *
 * The entry points pass the arguments between the control record and the
 * status list through unchanged, one machine word each (pointers, integers
 * and flags, which the calling conventions of both targets pass alike); the
 * prototypes with the XML library's own record types belong to that
 * library's public header.
 */
#ifndef QZ_SESSION_XML_BRIDGE_H
#define QZ_SESSION_XML_BRIDGE_H

#include <cstdint>

#include "base/qz_messages.h"
#include "qzapi_types.h"

struct SessionControlBlock;

/* One argument passed through to the XML library. */
typedef uintptr_t QZXmlWord;

/* File name of the XML library. */
#define QZ_XML_LIBRARY_NAME "libqzxmlutil_lx64.so"
/* The library cannot be loaded or lacks one of its functions. */
constexpr int kQZXmlLibraryMissing = QZ_MSG_XML_LIBRARY_MISSING;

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
  X(QZGetLockBlockFromXML, GetLockBlockFromXML, 7, kInit)                        \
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

/* Parameter lists of N words: QZ_XML_PARAMS_N. */
#define QZ_XML_PARAMS_1 QZXmlWord a1
#define QZ_XML_PARAMS_2 QZ_XML_PARAMS_1, QZXmlWord a2
#define QZ_XML_PARAMS_3 QZ_XML_PARAMS_2, QZXmlWord a3
#define QZ_XML_PARAMS_4 QZ_XML_PARAMS_3, QZXmlWord a4
#define QZ_XML_PARAMS_5 QZ_XML_PARAMS_4, QZXmlWord a5
#define QZ_XML_PARAMS_6 QZ_XML_PARAMS_5, QZXmlWord a6
#define QZ_XML_PARAMS_7 QZ_XML_PARAMS_6, QZXmlWord a7
#define QZ_XML_PARAMS_8 QZ_XML_PARAMS_7, QZXmlWord a8
#define QZ_XML_PARAMS_9 QZ_XML_PARAMS_8, QZXmlWord a9
#define QZ_XML_PARAMS_10 QZ_XML_PARAMS_9, QZXmlWord a10
#define QZ_XML_PARAMS_11 QZ_XML_PARAMS_10, QZXmlWord a11
#define QZ_XML_PARAMS_12 QZ_XML_PARAMS_11, QZXmlWord a12
#define QZ_XML_PARAMS_13 QZ_XML_PARAMS_12, QZXmlWord a13
#define QZ_XML_PARAMS_14 QZ_XML_PARAMS_13, QZXmlWord a14
#define QZ_XML_PARAMS_15 QZ_XML_PARAMS_14, QZXmlWord a15
#define QZ_XML_PARAMS_16 QZ_XML_PARAMS_15, QZXmlWord a16
#define QZ_XML_PARAMS_17 QZ_XML_PARAMS_16, QZXmlWord a17
#define QZ_XML_PARAMS_18 QZ_XML_PARAMS_17, QZXmlWord a18
#define QZ_XML_PARAMS_19 QZ_XML_PARAMS_18, QZXmlWord a19
#define QZ_XML_PARAMS_20 QZ_XML_PARAMS_19, QZXmlWord a20
#define QZ_XML_PARAMS_21 QZ_XML_PARAMS_20, QZXmlWord a21
#define QZ_XML_PARAMS_22 QZ_XML_PARAMS_21, QZXmlWord a22
#define QZ_XML_PARAMS_23 QZ_XML_PARAMS_22, QZXmlWord a23
#define QZ_XML_PARAMS_24 QZ_XML_PARAMS_23, QZXmlWord a24
#define QZ_XML_PARAMS_25 QZ_XML_PARAMS_24, QZXmlWord a25
#define QZ_XML_PARAMS_26 QZ_XML_PARAMS_25, QZXmlWord a26
#define QZ_XML_PARAMS_27 QZ_XML_PARAMS_26, QZXmlWord a27

/* Exported, but declared here with machine words: the reading calls and
 * the releases have their real prototypes in the public qzapi_xml.h, which
 * is therefore never included together with this header. */
#define QZ_XML_EXPORT __attribute__((visibility("default")))

/* The entry points, one declaration each (the table above defines them). */
QZ_BEGIN_DECLS
QZ_XML_EXPORT int QZParseXMLDocument(QZControlStruct *control, QZ_XML_PARAMS_5, QZStatusList *status);
QZ_XML_EXPORT int QZGetListXMLObjects(QZControlStruct *control, QZ_XML_PARAMS_2, QZStatusList *status);
QZ_XML_EXPORT int QZGetSchemaFromXML(QZControlStruct *control, QZ_XML_PARAMS_24, QZStatusList *status);
QZ_XML_EXPORT int QZGetImageFromXML(QZControlStruct *control, QZ_XML_PARAMS_14, QZStatusList *status);
QZ_XML_EXPORT int QZGetFilterFromXML(QZControlStruct *control, QZ_XML_PARAMS_19, QZStatusList *status);
QZ_XML_EXPORT int QZGetActiveLinkFromXML(QZControlStruct *control, QZ_XML_PARAMS_23, QZStatusList *status);
QZ_XML_EXPORT int QZGetEscalationFromXML(QZControlStruct *control, QZ_XML_PARAMS_16, QZStatusList *status);
QZ_XML_EXPORT int QZGetContainerFromXML(QZControlStruct *control, QZ_XML_PARAMS_17, QZStatusList *status);
QZ_XML_EXPORT int QZGetMenuFromXML(QZControlStruct *control, QZ_XML_PARAMS_12, QZStatusList *status);
QZ_XML_EXPORT int QZGetVUIFromXML(QZControlStruct *control, QZ_XML_PARAMS_7, QZStatusList *status);
QZ_XML_EXPORT int QZGetDSOMappingFromXML(QZControlStruct *control, QZ_XML_PARAMS_27, QZStatusList *status);
QZ_XML_EXPORT int QZGetDSOPoolFromXML(QZControlStruct *control, QZ_XML_PARAMS_16, QZStatusList *status);
QZ_XML_EXPORT int QZGetFieldFromXML(QZControlStruct *control, QZ_XML_PARAMS_19, QZStatusList *status);
QZ_EXPORT int QZSetDocHeaderToXML(QZControlStruct *control, QZ_XML_PARAMS_1, QZStatusList *status);
QZ_EXPORT int QZSetDocFooterToXML(QZControlStruct *control, QZ_XML_PARAMS_1, QZStatusList *status);
QZ_EXPORT int QZSetImageToXML(QZControlStruct *control, QZ_XML_PARAMS_13, QZStatusList *status);
QZ_EXPORT int QZSetSchemaToXML(QZControlStruct *control, QZ_XML_PARAMS_24, QZStatusList *status);
QZ_EXPORT int QZSetFilterToXML(QZControlStruct *control, QZ_XML_PARAMS_19, QZStatusList *status);
QZ_EXPORT int QZSetActiveLinkToXML(QZControlStruct *control, QZ_XML_PARAMS_23, QZStatusList *status);
QZ_EXPORT int QZSetEscalationToXML(QZControlStruct *control, QZ_XML_PARAMS_16, QZStatusList *status);
QZ_EXPORT int QZSetContainerToXML(QZControlStruct *control, QZ_XML_PARAMS_17, QZStatusList *status);
QZ_EXPORT int QZSetMenuToXML(QZControlStruct *control, QZ_XML_PARAMS_12, QZStatusList *status);
QZ_EXPORT int QZSetVUIToXML(QZControlStruct *control, QZ_XML_PARAMS_7, QZStatusList *status);
QZ_EXPORT int QZSetDSOMappingToXML(QZControlStruct *control, QZ_XML_PARAMS_27, QZStatusList *status);
QZ_EXPORT int QZSetDSOPoolToXML(QZControlStruct *control, QZ_XML_PARAMS_16, QZStatusList *status);
QZ_EXPORT int QZSetFieldToXML(QZControlStruct *control, QZ_XML_PARAMS_19, QZStatusList *status);
QZ_EXPORT int QZGetComplexEntryCreateFromXML(QZControlStruct *control, QZ_XML_PARAMS_3, QZStatusList *status);
QZ_XML_EXPORT int QZGetLockBlockFromXML(QZControlStruct *control, QZ_XML_PARAMS_7, QZStatusList *status);
QZ_XML_EXPORT int QZGetSchemaDataFromXML(QZControlStruct *control, QZ_XML_PARAMS_6, QZStatusList *status);
QZ_EXPORT int QZPushGetEntryToXML(QZControlStruct *control, QZ_XML_PARAMS_8, QZStatusList *status);
QZ_EXPORT int QZPullGetEntryFromXML(QZControlStruct *control, QZ_XML_PARAMS_6, QZStatusList *status);
QZ_EXPORT int QZPushCreateEntryToXML(QZControlStruct *control, QZ_XML_PARAMS_7, QZStatusList *status);
QZ_EXPORT int QZPullCreateEntryFromXML(QZControlStruct *control, QZ_XML_PARAMS_5, QZStatusList *status);
QZ_EXPORT int QZPushSetEntryToXML(QZControlStruct *control, QZ_XML_PARAMS_9, QZStatusList *status);
QZ_EXPORT int QZPullSetEntryFromXML(QZControlStruct *control, QZ_XML_PARAMS_7, QZStatusList *status);
QZ_EXPORT int QZPushDeleteEntryToXML(QZControlStruct *control, QZ_XML_PARAMS_7, QZStatusList *status);
QZ_EXPORT int QZPullDeleteEntryFromXML(QZControlStruct *control, QZ_XML_PARAMS_5, QZStatusList *status);
QZ_EXPORT int QZPushMergeEntryToXML(QZControlStruct *control, QZ_XML_PARAMS_8, QZStatusList *status);
QZ_EXPORT int QZPullMergeEntryFromXML(QZControlStruct *control, QZ_XML_PARAMS_6, QZStatusList *status);
QZ_EXPORT int QZPushGetEntryBlobToXML(QZControlStruct *control, QZ_XML_PARAMS_8, QZStatusList *status);
QZ_EXPORT int QZPullGetEntryBlobFromXML(QZControlStruct *control, QZ_XML_PARAMS_6, QZStatusList *status);
QZ_EXPORT int QZPushGetListEntryWithFieldsToXML(QZControlStruct *control, QZ_XML_PARAMS_12, QZStatusList *status);
QZ_EXPORT int QZPullGetListEntryWithFieldsFromXML(QZControlStruct *control, QZ_XML_PARAMS_10, QZStatusList *status);
QZ_EXPORT int QZPushGetMultipleEntriesToXML(QZControlStruct *control, QZ_XML_PARAMS_9, QZStatusList *status);
QZ_EXPORT int QZPullGetMultipleEntriesFromXML(QZControlStruct *control, QZ_XML_PARAMS_6, QZStatusList *status);
QZ_EXPORT int QZPushGetListEntryToXML(QZControlStruct *control, QZ_XML_PARAMS_12, QZStatusList *status);
QZ_EXPORT int QZPullGetListEntryFromXML(QZControlStruct *control, QZ_XML_PARAMS_10, QZStatusList *status);

/* Release what the XML library returned; 8953 when the library cannot be
 * loaded (nothing is released then), else 0. */
QZ_XML_EXPORT int FreeQZXMLParsedStream(void *stream, QZBoolean freeItself);
QZ_XML_EXPORT int FreeQZXMLInputDoc(void *document, QZBoolean freeItself);
QZ_XML_EXPORT int FreeQZXMLOutputDoc(void *document, QZBoolean freeItself);
/* Releases a parser handle; does nothing (and loads nothing) before the
 * library is loaded. */
QZ_XML_EXPORT int FreeQZXMLParserHandle(void **handle, QZBoolean freeItself);
QZ_END_DECLS

/* 0, or 8953 when the library cannot be opened or lacks a function. */
int LoadQZXMLSharedLibrary();
/* Hands out the address of the session's parser handle, making it first. */
int GetXMLParserHandleFromSCB(QZControlStruct *control, void ***handle, QZStatusList *status);

namespace qz::session {

/* Test hook: the file opened instead of the library's name (null restores
 * the name). */
void SetXMLLibraryNameForTest(const char *fileName);
/* Whether the library is bound. */
bool XMLLibraryIsLoaded();

}  // namespace qz::session

#endif
