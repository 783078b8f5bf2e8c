/*
 * Clean routines of version-12 records (clean_12.h): each finds its family
 * in the family table and runs the family's own release, so what a Clean
 * frees is exactly what the family's converter built.
 */
#include "apisrv/clean_12.h"

#include "apisrv/apisrv.h"
#include "wire/wire_registry.h"

namespace {

/* What the lift from version 11 built in a version-12 request. */
int CleanLifted(XdrProc record12, void *record) {
  const qz::apisrv::Family *family = qz::apisrv::FamilyBy12(record12, false);
  if (family != nullptr && family->releaseUp != nullptr) family->releaseUp(record);
  return 0;
}

/* The control record of a version-12 reply lowered to version 11. */
int CleanLowered(XdrProc record12, void *record) {
  const qz::apisrv::Family *family = qz::apisrv::FamilyBy12(record12, true);
  if (family != nullptr && family->releaseControls12 != nullptr) family->releaseControls12(record);
  return 0;
}

}  // namespace

#define QZ_V11_IN(F) \
  int CleanV12Qz##F##In(Qz##F##12In *record) { return CleanLifted(qz::wire::Proc(xdr_Qz##F##12In), record); }
#define QZ_V11_OUT(F)                                                        \
  int CleanV12Qz##F##Out(Qz##F##12Out *record) {                             \
    return CleanLowered(qz::wire::Proc(xdr_Qz##F##12Out), record);           \
  }
#define QZ_V11_IN_AS(F, R11, down, up) QZ_V11_IN(F)
#define QZ_V11_OUT_AS(F, R11, up, down) QZ_V11_OUT(F)
#define QZ_V11_IN_HAND(F) QZ_V11_IN(F)
#define QZ_V11_OUT_HAND(F)
#define QZ_V11_IN_PENDING(F, kind)
#define QZ_V11_OUT_PENDING(F, kind)
#include "apisrv/families_11.def"
