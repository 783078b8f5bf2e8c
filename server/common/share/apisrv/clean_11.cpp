/*
 * Clean routines of version-11 records (clean_11.h), made from
 * clean_11.def; the bulk-entry ones run their family's own release.
 */
#include "apisrv/clean_11.h"

#include "apisrv/apisrv.h"
#include "apisrv/families_11.h"
#include "wire/wire_registry.h"

#define QZ_CLEAN11(name, Record)                                                                       \
  int CleanV11Qz##name(Record *record) {                                                               \
    qz::apisrv::Release(qz::wire::Proc(xdr_QzControlStruct11), &record->control, sizeof record->control); \
    return 0;                                                                                          \
  }
#define QZ_CLEAN11_PENDING(name)
#include "apisrv/clean_11.def"
#undef QZ_CLEAN11
#undef QZ_CLEAN11_PENDING

namespace {

/* What a version-11 record of a hand-written family holds alone after
 * either conversion: what the downward converter builds in it. */
int CleanAlone(XdrProc record11, bool reply, void *record) {
  const qz::apisrv::Family *family = qz::apisrv::FamilyBy11(record11, reply);
  if (family != nullptr && family->releaseDown != nullptr) family->releaseDown(record);
  return 0;
}

}  // namespace

int CleanV11QzBulkEntryIn(QzBulkEntry11In *record) {
  return CleanAlone(qz::wire::Proc(xdr_QzBulkEntry11In), false, record);
}
int CleanV11QzBulkEntryOut(QzBulkEntry11Out *record) {
  return CleanAlone(qz::wire::Proc(xdr_QzBulkEntry11Out), true, record);
}
