/*
 * xmlcheck: a program linked to the installed XML library (qzxml.h) beside
 * the client library. It starts the XML reader, writes an image definition
 * as a whole document in memory, lists the objects of that document, and
 * hands the reader a document with a type declaration, which it refuses.
 * Exits 0 when each step turns out as expected.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <qzapi.h>
#include <qzxml.h>

static void Show(const char *what, int rc, const QZStatusList *status) {
  QZULong32 i;
  printf("%s: %d\n", what, rc);
  for (i = 0; i < status->numItems; ++i) {
    const QZStatusStruct *e = &status->statusList[i];
    printf("  message %ld: %s\n", (long)e->messageNum, e->messageText != NULL ? e->messageText : "");
  }
}

int main(void) {
  static char name[] = "Demo Image";
  static char type[] = "png";
  static char declared[] = "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>";
  unsigned char bytes[] = {0x89, 'P', 'N', 'G'};
  QZImageDataStruct content;
  QZStatusList status = {0, NULL};
  QZXMLParserHandle handle = NULL;
  QZXMLOutputDoc written;
  QZXMLInputDoc input;
  QZObjectInfoList objects = {0, NULL};
  int rc, found = 0;
  QZULong32 i;

  rc = InitXMLParser(&status);
  Show("InitXMLParser", rc, &status);
  FreeQZStatusList(&status, QZ_FALSE);
  if (rc >= 2) return 1;
  rc = CreateXMLParserHandle(&handle, &status);
  FreeQZStatusList(&status, QZ_FALSE);
  if (rc >= 2) return 1;

  content.numItems = sizeof bytes;
  content.bytes = bytes;
  memset(&written, 0, sizeof written);
  written.docType = QZXML_OUTPUT_MEMORY;
  rc = SetImageToXML(&written, 1, name, type, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, &content,
                     &status);
  Show("SetImageToXML", rc, &status);
  FreeQZStatusList(&status, QZ_FALSE);
  if (rc < 2) {
    input.docType = QZXML_INPUT_TEXT;
    input.text = written.output.text;
    rc = GetListXMLObjects(&handle, &input, &objects, &status);
    Show("GetListXMLObjects", rc, &status);
    for (i = 0; i < objects.numItems; ++i) {
      printf("  object %s\n", objects.objectInfoList[i].name);
      found = found || strcmp(objects.objectInfoList[i].name, name) == 0;
    }
    FreeQZObjectInfoList(&objects, QZ_FALSE);
    FreeQZStatusList(&status, QZ_FALSE);
  }
  free(written.output.text);

  input.docType = QZXML_INPUT_TEXT;
  input.text = declared;
  rc = GetListXMLObjects(&handle, &input, &objects, &status);
  Show("GetListXMLObjects (a document type declaration)", rc, &status);
  FreeQZObjectInfoList(&objects, QZ_FALSE);
  FreeQZStatusList(&status, QZ_FALSE);
  FreeQZXMLParserHandleInternal(&handle, QZ_FALSE);
  return found && rc >= 2 ? 0 : 1;
}
