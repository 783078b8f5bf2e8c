/*
 * The trace hooks: without output.
 */
#include "trace_hooks.h"

#include <cstdlib>

QZJNI_BEGIN

void logString(const char *) {}

void TraceControlStruct(const QZControlStruct *) {}

void logQualStruct(QZQualifierStruct *qualifier) {
  QZControlStruct control{};
  QZStatusList status{};
  QZInitialization(&control, &status);
  FreeQZStatusList(&status, QZ_FALSE);
  char *text = nullptr;
  int rc = QZEncodeQZQualifierStruct(&control, qualifier, &text, &status);
  logString("Encoded Qualifier Text: ");
  if (rc <= QZ_RETURN_WARNING) {
    logString(text);
    std::free(text);
  }
  FreeQZStatusList(&status, QZ_FALSE);
  QZTermination(&control, &status);
  FreeQZStatusList(&status, QZ_FALSE);
}

QZJNI_END
