/*
 * Clean routines of version-11 records (clean_11.h), made from
 * clean_11.def.
 */
#include "apisrv/clean_11.h"

#include "apisrv/apisrv.h"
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
