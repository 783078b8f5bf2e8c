/*
 * Compiles the umbrella header of the client API as strict C99 and touches a
 * few of its types, so that a C++-only construct in a public header breaks
 * the build.
 */
#include "qzapi.h"

int qz_c_header_check(void);

int qz_c_header_check(void) {
  QZValueStruct value;
  QZStatusList status = {0, NULL};
  QZControlStruct control;
  value.dataType = QZ_DATA_TYPE_CHAR;
  value.u.charVal = NULL;
  control.sessionId = NULL;
  FreeQZValueStruct(&value, 0);
  FreeQZStatusList(&status, 0);
  return control.sessionId == NULL ? QZ_RETURN_OK : QZ_RETURN_ERROR;
}
