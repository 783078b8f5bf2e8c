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
 * typed prototypes that programs call are those of the public qzapi_xml.h,
 * and the table of session/xml_forwarders.h says how each is forwarded.
 */
#ifndef QZ_SESSION_XML_BRIDGE_H
#define QZ_SESSION_XML_BRIDGE_H

#include <cstdint>

#include "base/qz_messages.h"
#include "qzapi_types.h"
#include "session/xml_forwarders.h"

struct SessionControlBlock;

/* One argument passed through to the XML library. */
typedef uintptr_t QZXmlWord;

/* The library cannot be loaded or lacks one of its functions. */
constexpr int kQZXmlLibraryMissing = QZ_MSG_XML_LIBRARY_MISSING;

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

/* Exported, but declared here with machine words: every entry point and
 * release has its real prototype in the public qzapi_xml.h, which is
 * therefore never included together with this header (the compiler refuses
 * the two sets of C prototypes side by side). */
#define QZ_XML_EXPORT __attribute__((visibility("default")))

/* The entry points, one declaration per row of the forwarder table. */
#define QZ_XML_DECLARE(api, function, count, kind) \
  QZ_XML_EXPORT int api(QZControlStruct *control, QZ_XML_PARAMS_##count, QZStatusList *status);
QZ_BEGIN_DECLS
QZ_XML_FORWARDERS(QZ_XML_DECLARE)
#undef QZ_XML_DECLARE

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

/* File name of the XML library of this build ("libqzxmlutil_lx64.so", in
 * the i386 build "libqzxmlutil.so"). */
const char *XMLLibraryFileName();
/* Test hook: the file opened instead of the library's name (null restores
 * the name). */
void SetXMLLibraryNameForTest(const char *fileName);
/* Whether the library is bound. */
bool XMLLibraryIsLoaded();

}  // namespace qz::session

#endif
