/*
 * A program linked to the XML library (through qzxml.pc, which brings the
 * client library) that defines routines of the libraries' own names: some
 * of the XML library's private writers and two structure services of the
 * client library. The libraries' calls of their own routines must stay
 * theirs: the program's definitions never run and the results are the
 * libraries' own. Exits 0 when they are; else names what went wrong.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <qzapi.h>
#include <qzxml.h>

static int takenOver;

/* The XML library's private writers (C linkage, their own arguments
 * unused here). */
int WriteToXMLDoc(void *text, QZXMLOutputDoc *document) {
  (void)text;
  (void)document;
  takenOver |= 1;
  return 0;
}
void *CreateImageNode(void) {
  takenOver |= 2;
  return NULL;
}
void *CreateNodeWithTextValue(void) {
  takenOver |= 4;
  return NULL;
}
/* The client library's copy and release of one field value, which its
 * list forms call per item. */
int CopyQZFieldValueStruct(QZFieldValueStruct *destination, const QZFieldValueStruct *source) {
  (void)destination;
  (void)source;
  takenOver |= 8;
  return 99;
}
void FreeQZFieldValueStruct(QZFieldValueStruct *value, QZBoolean freeItself) {
  (void)value;
  (void)freeItself;
  takenOver |= 16;
}

static int Fail(const char *what) {
  fprintf(stderr, "own_names: %s\n", what);
  return 1;
}

int main(void) {
  static char name[] = "Own Image";
  static char type[] = "png";
  unsigned char bytes[] = {1, 2, 3};
  QZImageDataStruct content;
  QZStatusList status = {0, NULL};
  QZXMLOutputDoc header, image;
  QZFieldValueStruct values[2];
  QZFieldValueList source, copy = {0, NULL};
  int rc, faults = 0;

  memset(&header, 0, sizeof header);
  header.docType = QZXML_OUTPUT_MEMORY;
  rc = SetDocHeaderToXML(&header, 1, &status);
  FreeQZStatusList(&status, QZ_FALSE);
  if (rc != 0 || header.output.text == NULL || strstr(header.output.text, "<?xml") == NULL)
    faults += Fail("SetDocHeaderToXML wrote no document header");
  free(header.output.text);

  content.numItems = sizeof bytes;
  content.bytes = bytes;
  memset(&image, 0, sizeof image);
  image.docType = QZXML_OUTPUT_MEMORY;
  rc = SetImageToXML(&image, 1, name, type, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, &content,
                     &status);
  FreeQZStatusList(&status, QZ_FALSE);
  if (rc >= 2 || image.output.text == NULL || strstr(image.output.text, name) == NULL)
    faults += Fail("SetImageToXML wrote no image");
  free(image.output.text);

  memset(values, 0, sizeof values);
  values[0].fieldId = 8;
  values[0].value.dataType = QZ_DATA_TYPE_CHAR;
  values[0].value.u.charVal = name;
  values[1].fieldId = 9;
  values[1].value.dataType = QZ_DATA_TYPE_INTEGER;
  values[1].value.u.intVal = 42;
  source.numItems = 2;
  source.fieldValueList = values;
  rc = CopyQZFieldValueList(&copy, &source);
  if (rc != 0 || copy.numItems != 2 || copy.fieldValueList[0].fieldId != 8 ||
      copy.fieldValueList[0].value.u.charVal == name ||
      strcmp(copy.fieldValueList[0].value.u.charVal, name) != 0 ||
      copy.fieldValueList[1].value.u.intVal != 42)
    faults += Fail("CopyQZFieldValueList made no copy");
  FreeQZFieldValueList(&copy, QZ_FALSE);

  if (takenOver != 0) {
    fprintf(stderr, "own_names: the program's routines ran for the libraries' own calls (bits %d)\n",
            takenOver);
    ++faults;
  }
  if (faults == 0) printf("own_names: every call stayed the libraries' own\n");
  return faults == 0 ? 0 : 1;
}
