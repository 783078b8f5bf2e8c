/*
 * Compiles the umbrella header of the client API and the XML calls' header
 * as strict C99 and touches a few of their types, so that a C++-only
 * construct in a public header breaks the build.
 */
#include "qzapi.h"
#include "qzapi_xml.h"

int qz_c_header_check(void);

int qz_c_header_check(void) {
  QZValueStruct value;
  QZStatusList status = {0, NULL};
  QZControlStruct control;
  QZXMLOutputDoc output = {QZXML_OUTPUT_MEMORY, {NULL}};
  int (*writeHeader)(QZControlStruct *, QZXMLOutputDoc *, QZStatusList *) = QZSetDocHeaderToXML;
  value.dataType = QZ_DATA_TYPE_CHAR;
  value.u.charVal = NULL;
  control.sessionId = NULL;
  FreeQZValueStruct(&value, 0);
  FreeQZStatusList(&status, 0);
  return control.sessionId == NULL && output.output.text == NULL && writeHeader != NULL
             ? QZ_RETURN_OK
             : QZ_RETURN_ERROR;
}
