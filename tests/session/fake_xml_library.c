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

FAKE_EXPORT int ParseXMLDocument(W a1, W a2, W a3, W a4, W a5, W a6, void *status) {
  W args[6] = {a1, a2, a3, a4, a5, a6};
  Record("ParseXMLDocument", args, 6, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetListXMLObjects(W a1, W a2, W a3, void *status) {
  W args[3] = {a1, a2, a3};
  Record("GetListXMLObjects", args, 3, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetSchemaFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, W a17, W a18, W a19, W a20, W a21, W a22, W a23, W a24, void *status) {
  W args[24] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24};
  Record("GetSchemaFromXML", args, 24, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetImageFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, void *status) {
  W args[14] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14};
  Record("GetImageFromXML", args, 14, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetFilterFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, W a17, W a18, W a19, void *status) {
  W args[19] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19};
  Record("GetFilterFromXML", args, 19, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetActiveLinkFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, W a17, W a18, W a19, W a20, W a21, W a22, W a23, void *status) {
  W args[23] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23};
  Record("GetActiveLinkFromXML", args, 23, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetEscalationFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, void *status) {
  W args[16] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16};
  Record("GetEscalationFromXML", args, 16, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetContainerFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, W a17, void *status) {
  W args[17] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17};
  Record("GetContainerFromXML", args, 17, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetMenuFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, void *status) {
  W args[12] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12};
  Record("GetMenuFromXML", args, 12, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetVUIFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, void *status) {
  W args[7] = {a1, a2, a3, a4, a5, a6, a7};
  Record("GetVUIFromXML", args, 7, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetDSOMappingFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, W a17, W a18, W a19, W a20, W a21, W a22, W a23, W a24, W a25, W a26, W a27, void *status) {
  W args[27] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27};
  Record("GetDSOMappingFromXML", args, 27, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetDSOPoolFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, void *status) {
  W args[16] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16};
  Record("GetDSOPoolFromXML", args, 16, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetFieldFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, W a17, W a18, W a19, void *status) {
  W args[19] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19};
  Record("GetFieldFromXML", args, 19, status);
  return fake_xml_result;
}
FAKE_EXPORT int SetDocHeaderToXML(W a1, W a2, void *status) {
  W args[2] = {a1, a2};
  Record("SetDocHeaderToXML", args, 2, status);
  return fake_xml_result;
}
FAKE_EXPORT int SetDocFooterToXML(W a1, W a2, void *status) {
  W args[2] = {a1, a2};
  Record("SetDocFooterToXML", args, 2, status);
  return fake_xml_result;
}
FAKE_EXPORT int SetImageToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, void *status) {
  W args[13] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13};
  Record("SetImageToXML", args, 13, status);
  return fake_xml_result;
}
FAKE_EXPORT int SetSchemaToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, W a17, W a18, W a19, W a20, W a21, W a22, W a23, W a24, void *status) {
  W args[24] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24};
  Record("SetSchemaToXML", args, 24, status);
  return fake_xml_result;
}
FAKE_EXPORT int SetFilterToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, W a17, W a18, W a19, void *status) {
  W args[19] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19};
  Record("SetFilterToXML", args, 19, status);
  return fake_xml_result;
}
FAKE_EXPORT int SetActiveLinkToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, W a17, W a18, W a19, W a20, W a21, W a22, W a23, void *status) {
  W args[23] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23};
  Record("SetActiveLinkToXML", args, 23, status);
  return fake_xml_result;
}
FAKE_EXPORT int SetEscalationToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, void *status) {
  W args[16] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16};
  Record("SetEscalationToXML", args, 16, status);
  return fake_xml_result;
}
FAKE_EXPORT int SetContainerToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, W a17, void *status) {
  W args[17] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17};
  Record("SetContainerToXML", args, 17, status);
  return fake_xml_result;
}
FAKE_EXPORT int SetMenuToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, void *status) {
  W args[12] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12};
  Record("SetMenuToXML", args, 12, status);
  return fake_xml_result;
}
FAKE_EXPORT int SetVUIToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, void *status) {
  W args[7] = {a1, a2, a3, a4, a5, a6, a7};
  Record("SetVUIToXML", args, 7, status);
  return fake_xml_result;
}
FAKE_EXPORT int SetDSOMappingToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, W a17, W a18, W a19, W a20, W a21, W a22, W a23, W a24, W a25, W a26, W a27, void *status) {
  W args[27] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27};
  Record("SetDSOMappingToXML", args, 27, status);
  return fake_xml_result;
}
FAKE_EXPORT int SetDSOPoolToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, void *status) {
  W args[16] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16};
  Record("SetDSOPoolToXML", args, 16, status);
  return fake_xml_result;
}
FAKE_EXPORT int SetFieldToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, W a13, W a14, W a15, W a16, W a17, W a18, W a19, void *status) {
  W args[19] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19};
  Record("SetFieldToXML", args, 19, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetComplexEntryCreateFromXML(W a1, W a2, W a3, W a4, void *status) {
  W args[4] = {a1, a2, a3, a4};
  Record("GetComplexEntryCreateFromXML", args, 4, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetLockBlockFromXML(W a1, W a2, W a3, W a4, W a5, W a6, void *status) {
  W args[6] = {a1, a2, a3, a4, a5, a6};
  Record("GetLockBlockFromXML", args, 6, status);
  return fake_xml_result;
}
FAKE_EXPORT int GetSchemaDataFromXML(W a1, W a2, W a3, W a4, W a5, W a6, void *status) {
  W args[6] = {a1, a2, a3, a4, a5, a6};
  Record("GetSchemaDataFromXML", args, 6, status);
  return fake_xml_result;
}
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
FAKE_EXPORT int PushDeleteEntryToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, void *status) {
  W args[7] = {a1, a2, a3, a4, a5, a6, a7};
  Record("PushDeleteEntryToXML", args, 7, status);
  return fake_xml_result;
}
FAKE_EXPORT int PullDeleteEntryFromXML(W a1, W a2, W a3, W a4, W a5, void *status) {
  W args[5] = {a1, a2, a3, a4, a5};
  Record("PullDeleteEntryFromXML", args, 5, status);
  return fake_xml_result;
}
FAKE_EXPORT int PushSetEntryToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, void *status) {
  W args[9] = {a1, a2, a3, a4, a5, a6, a7, a8, a9};
  Record("PushSetEntryToXML", args, 9, status);
  return fake_xml_result;
}
FAKE_EXPORT int PullSetEntryFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, void *status) {
  W args[7] = {a1, a2, a3, a4, a5, a6, a7};
  Record("PullSetEntryFromXML", args, 7, status);
  return fake_xml_result;
}
FAKE_EXPORT int PushCreateEntryToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, void *status) {
  W args[7] = {a1, a2, a3, a4, a5, a6, a7};
  Record("PushCreateEntryToXML", args, 7, status);
  return fake_xml_result;
}
FAKE_EXPORT int PullCreateEntryFromXML(W a1, W a2, W a3, W a4, W a5, void *status) {
  W args[5] = {a1, a2, a3, a4, a5};
  Record("PullCreateEntryFromXML", args, 5, status);
  return fake_xml_result;
}
FAKE_EXPORT int PushMergeEntryToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, void *status) {
  W args[8] = {a1, a2, a3, a4, a5, a6, a7, a8};
  Record("PushMergeEntryToXML", args, 8, status);
  return fake_xml_result;
}
FAKE_EXPORT int PullMergeEntryFromXML(W a1, W a2, W a3, W a4, W a5, W a6, void *status) {
  W args[6] = {a1, a2, a3, a4, a5, a6};
  Record("PullMergeEntryFromXML", args, 6, status);
  return fake_xml_result;
}
FAKE_EXPORT int PushGetEntryToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, void *status) {
  W args[8] = {a1, a2, a3, a4, a5, a6, a7, a8};
  Record("PushGetEntryToXML", args, 8, status);
  return fake_xml_result;
}
FAKE_EXPORT int PullGetEntryFromXML(W a1, W a2, W a3, W a4, W a5, W a6, void *status) {
  W args[6] = {a1, a2, a3, a4, a5, a6};
  Record("PullGetEntryFromXML", args, 6, status);
  return fake_xml_result;
}
FAKE_EXPORT int PushGetEntryBlobToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, void *status) {
  W args[8] = {a1, a2, a3, a4, a5, a6, a7, a8};
  Record("PushGetEntryBlobToXML", args, 8, status);
  return fake_xml_result;
}
FAKE_EXPORT int PullGetEntryBlobFromXML(W a1, W a2, W a3, W a4, W a5, W a6, void *status) {
  W args[6] = {a1, a2, a3, a4, a5, a6};
  Record("PullGetEntryBlobFromXML", args, 6, status);
  return fake_xml_result;
}
FAKE_EXPORT int PushGetListEntryWithFieldsToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, void *status) {
  W args[12] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12};
  Record("PushGetListEntryWithFieldsToXML", args, 12, status);
  return fake_xml_result;
}
FAKE_EXPORT int PullGetListEntryWithFieldsFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, void *status) {
  W args[10] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10};
  Record("PullGetListEntryWithFieldsFromXML", args, 10, status);
  return fake_xml_result;
}
FAKE_EXPORT int PushGetMultipleEntriesToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, void *status) {
  W args[9] = {a1, a2, a3, a4, a5, a6, a7, a8, a9};
  Record("PushGetMultipleEntriesToXML", args, 9, status);
  return fake_xml_result;
}
FAKE_EXPORT int PullGetMultipleEntriesFromXML(W a1, W a2, W a3, W a4, W a5, W a6, void *status) {
  W args[6] = {a1, a2, a3, a4, a5, a6};
  Record("PullGetMultipleEntriesFromXML", args, 6, status);
  return fake_xml_result;
}
FAKE_EXPORT int PushGetListEntryToXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, W a11, W a12, void *status) {
  W args[12] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12};
  Record("PushGetListEntryToXML", args, 12, status);
  return fake_xml_result;
}
#ifndef QZ_FAKE_XML_OMIT_LAST
FAKE_EXPORT int PullGetListEntryFromXML(W a1, W a2, W a3, W a4, W a5, W a6, W a7, W a8, W a9, W a10, void *status) {
  W args[10] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10};
  Record("PullGetListEntryFromXML", args, 10, status);
  return fake_xml_result;
}
#endif
