/*
 * The trace hooks: without output unless a trace sink is set.
 */
#include "trace_hooks.h"

#include <atomic>
#include <cstdlib>

QZJNI_BEGIN

namespace {
std::atomic<TraceSink> gTraceSink{nullptr};
}  // namespace

void SetTraceSink(TraceSink sink) { gTraceSink.store(sink); }

void logString(const char *text) {
  if (TraceSink sink = gTraceSink.load()) sink(text != nullptr ? text : "");
}

void TraceControlStruct(const QZControlStruct *) {}

void logQualStruct(QZQualifierStruct *qualifier) {
  if (gTraceSink.load() == nullptr) return; /* nobody would read the text */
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
