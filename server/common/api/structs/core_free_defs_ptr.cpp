/*
 * Release routines of the pointer lists whose elements are definition-object
 * types (field limits, display-instance lists). Kept apart from the other
 * core releases so that programs which never release those lists do not pull
 * in the definition-object family.
 */
#include "qzapi_defs.h"
#include "qzapi_types.h"
#include "structs/struct_util.h"

void FreeQZFieldLimitPtrList(QZFieldLimitPtrList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleasePtrArray(value->numItems, value->fieldLimitPtrList, FreeQZFieldLimitStruct);
  qz::FinishRelease(value, freeItself);
}

void FreeQZDisplayInstanceListPtrList(QZDisplayInstanceListPtrList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleasePtrArray(value->numItems, value->displayInstanceListPtrList,
                      FreeQZDisplayInstanceList);
  qz::FinishRelease(value, freeItself);
}
