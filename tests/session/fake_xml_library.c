/* A stand-in for the XML library, built by the tests: it exports the 53
 * functions that the client library binds (the last one can be left out with
 * QZ_FAKE_XML_OMIT_LAST) and records each call, so the tests can see what the
 * bridge forwarded. Every function answers with fake_xml_result. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#define FAKE_EXPORT __attribute__((visibility("default")))

typedef uintptr_t W;

FAKE_EXPORT const char *fake_xml_last_name = 0;
FAKE_EXPORT W fake_xml_last_args[32];
FAKE_EXPORT int fake_xml_last_count = 0;
FAKE_EXPORT void *fake_xml_last_status = 0;
FAKE_EXPORT int fake_xml_result = 0;
FAKE_EXPORT int fake_xml_init_calls = 0;
FAKE_EXPORT int fake_xml_init_result = 0;
FAKE_EXPORT int fake_xml_create_result = 0;
FAKE_EXPORT int fake_xml_handles_made = 0;
FAKE_EXPORT int fake_xml_handles_freed = 0;

static void Record(const char *name, const W *args, int count, void *status) {
  fake_xml_last_name = name;
  fake_xml_last_count = count;
  if (count > 0) memcpy(fake_xml_last_args, args, (size_t)count * sizeof(W));
  fake_xml_last_status = status;
}

/* The parameter and argument lists of a forwarder of n words. */
#define PARAMS_1 W a1
#define PARAMS_2 PARAMS_1, W a2
#define PARAMS_3 PARAMS_2, W a3
#define PARAMS_4 PARAMS_3, W a4
#define PARAMS_5 PARAMS_4, W a5
#define PARAMS_6 PARAMS_5, W a6
#define PARAMS_7 PARAMS_6, W a7
#define PARAMS_8 PARAMS_7, W a8
#define PARAMS_9 PARAMS_8, W a9
#define PARAMS_10 PARAMS_9, W a10
#define PARAMS_11 PARAMS_10, W a11
#define PARAMS_12 PARAMS_11, W a12
#define PARAMS_13 PARAMS_12, W a13
#define PARAMS_14 PARAMS_13, W a14
#define PARAMS_15 PARAMS_14, W a15
#define PARAMS_16 PARAMS_15, W a16
#define PARAMS_17 PARAMS_16, W a17
#define PARAMS_18 PARAMS_17, W a18
#define PARAMS_19 PARAMS_18, W a19
#define PARAMS_20 PARAMS_19, W a20
#define PARAMS_21 PARAMS_20, W a21
#define PARAMS_22 PARAMS_21, W a22
#define PARAMS_23 PARAMS_22, W a23
#define PARAMS_24 PARAMS_23, W a24
#define PARAMS_25 PARAMS_24, W a25
#define PARAMS_26 PARAMS_25, W a26
#define PARAMS_27 PARAMS_26, W a27
#define ARGS_1 a1
#define ARGS_2 ARGS_1, a2
#define ARGS_3 ARGS_2, a3
#define ARGS_4 ARGS_3, a4
#define ARGS_5 ARGS_4, a5
#define ARGS_6 ARGS_5, a6
#define ARGS_7 ARGS_6, a7
#define ARGS_8 ARGS_7, a8
#define ARGS_9 ARGS_8, a9
#define ARGS_10 ARGS_9, a10
#define ARGS_11 ARGS_10, a11
#define ARGS_12 ARGS_11, a12
#define ARGS_13 ARGS_12, a13
#define ARGS_14 ARGS_13, a14
#define ARGS_15 ARGS_14, a15
#define ARGS_16 ARGS_15, a16
#define ARGS_17 ARGS_16, a17
#define ARGS_18 ARGS_17, a18
#define ARGS_19 ARGS_18, a19
#define ARGS_20 ARGS_19, a20
#define ARGS_21 ARGS_20, a21
#define ARGS_22 ARGS_21, a22
#define ARGS_23 ARGS_22, a23
#define ARGS_24 ARGS_23, a24
#define ARGS_25 ARGS_24, a25
#define ARGS_26 ARGS_25, a26
#define ARGS_27 ARGS_26, a27

/* A forwarder of n words: records its name, words and status list. */
#define FORWARDER(name, n)                              \
  FAKE_EXPORT int name(PARAMS_##n, void *status) {      \
    W args[n] = {ARGS_##n};                             \
    Record(#name, args, n, status);                     \
    return fake_xml_result;                             \
  }

FAKE_EXPORT int InitXMLParser(void *status) {
  (void)status;
  ++fake_xml_init_calls;
  return fake_xml_init_result;
}

FAKE_EXPORT int CreateXMLParserHandle(void **slot, void *status) {
  (void)status;
  if (fake_xml_create_result > 1) return fake_xml_create_result;
  *slot = malloc(16);
  ++fake_xml_handles_made;
  return 0;
}

FAKE_EXPORT void FreeQZXMLParserHandleInternal(void **handle, unsigned char freeItself) {
  (void)freeItself;
  if (handle == 0 || *handle == 0) return;
  free(*handle);
  *handle = 0;
  ++fake_xml_handles_freed;
}

FORWARDER(ParseXMLDocument, 6)
FORWARDER(GetListXMLObjects, 3)
FORWARDER(GetSchemaFromXML, 24)
FORWARDER(GetImageFromXML, 14)
FORWARDER(GetFilterFromXML, 19)
FORWARDER(GetActiveLinkFromXML, 23)
FORWARDER(GetEscalationFromXML, 16)
FORWARDER(GetContainerFromXML, 17)
FORWARDER(GetMenuFromXML, 12)
FORWARDER(GetVUIFromXML, 7)
FORWARDER(GetDSOMappingFromXML, 27)
FORWARDER(GetDSOPoolFromXML, 16)
FORWARDER(GetFieldFromXML, 19)
FORWARDER(SetDocHeaderToXML, 2)
FORWARDER(SetDocFooterToXML, 2)
FORWARDER(SetImageToXML, 13)
FORWARDER(SetSchemaToXML, 24)
FORWARDER(SetFilterToXML, 19)
FORWARDER(SetActiveLinkToXML, 23)
FORWARDER(SetEscalationToXML, 16)
FORWARDER(SetContainerToXML, 17)
FORWARDER(SetMenuToXML, 12)
FORWARDER(SetVUIToXML, 7)
FORWARDER(SetDSOMappingToXML, 27)
FORWARDER(SetDSOPoolToXML, 16)
FORWARDER(SetFieldToXML, 19)
FORWARDER(GetComplexEntryCreateFromXML, 4)
FORWARDER(GetLockBlockFromXML, 7)
FORWARDER(GetSchemaDataFromXML, 6)
FAKE_EXPORT void FreeQZXMLInputDocInternal(void *object, unsigned char freeItself) {
  W args[2] = {(W)object, freeItself};
  Record("FreeQZXMLInputDocInternal", args, 2, 0);
}
FAKE_EXPORT void FreeQZXMLOutputDocInternal(void *object, unsigned char freeItself) {
  W args[2] = {(W)object, freeItself};
  Record("FreeQZXMLOutputDocInternal", args, 2, 0);
}
FAKE_EXPORT void FreeQZXMLParsedStreamInternal(void *object, unsigned char freeItself) {
  W args[2] = {(W)object, freeItself};
  Record("FreeQZXMLParsedStreamInternal", args, 2, 0);
}
FORWARDER(PushDeleteEntryToXML, 7)
FORWARDER(PullDeleteEntryFromXML, 5)
FORWARDER(PushSetEntryToXML, 9)
FORWARDER(PullSetEntryFromXML, 7)
FORWARDER(PushCreateEntryToXML, 7)
FORWARDER(PullCreateEntryFromXML, 5)
FORWARDER(PushMergeEntryToXML, 8)
FORWARDER(PullMergeEntryFromXML, 6)
FORWARDER(PushGetEntryToXML, 8)
FORWARDER(PullGetEntryFromXML, 6)
FORWARDER(PushGetEntryBlobToXML, 8)
FORWARDER(PullGetEntryBlobFromXML, 6)
FORWARDER(PushGetListEntryWithFieldsToXML, 12)
FORWARDER(PullGetListEntryWithFieldsFromXML, 10)
FORWARDER(PushGetMultipleEntriesToXML, 9)
FORWARDER(PullGetMultipleEntriesFromXML, 6)
FORWARDER(PushGetListEntryToXML, 12)
#ifndef QZ_FAKE_XML_OMIT_LAST
FORWARDER(PullGetListEntryFromXML, 10)
#endif
