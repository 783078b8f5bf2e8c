/*
 * The bridge's own release routines: records that own nothing are zeroed
 * or freed.
 */
#include "wrapper_release.h"

#include <cstdlib>
#include <cstring>

namespace {

template <class T>
void FreePlain(T *value, QZBoolean freeItself) {
  if (value == nullptr) {
    return;
  }
  if (freeItself != 0) {
    std::free(value);
  } else {
    std::memset(value, 0, sizeof(*value));
  }
}

}  // namespace

QZJNI_BEGIN

void FreeQZDateStruct(QZDateStruct *value, QZBoolean freeItself) { FreePlain(value, freeItself); }
void FreeQZEscalationTmStruct(QZEscalationTmStruct *value, QZBoolean freeItself) { FreePlain(value, freeItself); }
void FreeQZFieldMappingStruct(QZFieldMappingStruct *value, QZBoolean freeItself) { FreePlain(value, freeItself); }
void FreeQZWorkflowLockStruct(QZWorkflowLockStruct *value, QZBoolean freeItself) { FreePlain(value, freeItself); }
void FreeQZLocalizedRequestStruct(QZLocalizedRequestStruct *value, QZBoolean freeItself) {
  FreePlain(value, freeItself);
}

QZJNI_END
