/*
 * The thread slot of the parser context.
 */
#include "parser_context.h"

#include <pthread.h>

#include "base/qz_lock.h"
#include "runtime/os_wrappers.h"

namespace qz::jni {

namespace {

// Creates one thread-specific slot on first use and reads or writes the calling thread's context
// pointer through it, so threads do not see each other's context.
pthread_key_t gJavaTLSObject;
bool gSlotMade = false;
qz::OnceFlag gSlotOnce;

bool Slot() {
  // A failed creation is remembered and not tried again: the getter then returns null and the
  // setter false.
  qz::CallOnce(gSlotOnce, [] { gSlotMade = OSTLSAlloc(&gJavaTLSObject) == 0; });
  return gSlotMade;
}

}  // namespace

JavaTLSObject *CurrentParserContext() {
  if (!Slot()) return nullptr;
  return static_cast<JavaTLSObject *>(OSTLSGetValue(gJavaTLSObject));
}

bool SetCurrentParserContext(JavaTLSObject *context) {
  return Slot() && OSTLSSetValue(gJavaTLSObject, context) == 0;
}

const char *ContextLocale(const JavaTLSObject *context) {
  if (context == nullptr || context->localeInfo.locale[0] == '\0') return nullptr;
  return context->localeInfo.locale;
}

}  // namespace qz::jni
