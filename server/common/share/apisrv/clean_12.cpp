/*
 * Clean routines of version-12 records (clean_12.h): each finds its family
 * in the family table and runs the family's own release, so what a Clean
 * frees is exactly what the family's converter built. The replies of the
 * hand-written families, lowered to version 11, release the members their
 * converter rebuilt for version 11 (written out below).
 */
#include "apisrv/clean_12.h"

#include <cstdlib>

#include "apisrv/apisrv.h"
#include "apisrv/body_11.h"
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
#include "apisrv/families_11.def"

/* ---- replies of the hand-written families lowered to version 11 ---- */

namespace {

using qz::apisrv::ReleaseControl12;

template <class T>
void ReleaseMember(XdrBool (*xdr)(XdrStream *, T *), T *member) {
  qz::apisrv::Release(qz::wire::Proc(xdr), member, sizeof *member);
}

}  // namespace

/* The owner and last-changed names are fixed arrays: the control record
 * alone holds anything. */
int CleanV12QzGetContainerOut(QzGetContainer12Out *record) {
  ReleaseControl12(record);
  return 0;
}
int CleanV12QzGetMultipleContainersOut(QzGetMultipleContainers12Out *record) {
  ReleaseControl12(record);
  ReleaseMember(xdr_QzAccessNameList, &record->ownerList);
  ReleaseMember(xdr_QzAccessNameList, &record->lastChangedList);
  return 0;
}
int CleanV12QzGetMultipleExtFieldCandidatesOut(QzGetMultipleExtFieldCandidates12Out *record) {
  ReleaseControl12(record);
  ReleaseMember(xdr_QzFieldLimitList12, &record->limitList);
  return 0;
}
int CleanV12QzGetListExtSchemaCandidatesOut(QzGetListExtSchemaCandidates12Out *record) {
  ReleaseControl12(record);
  ReleaseMember(xdr_QzCompoundSchemaList12, &record->schema);
  return 0;
}
int CleanV12QzGetListGroupOut(QzGetListGroup12Out *record) {
  ReleaseControl12(record);
  ReleaseMember(xdr_QzGroupInfoList12, &record->groupList);
  return 0;
}
int CleanV12QzGetListUserOut(QzGetListUser12Out *record) {
  ReleaseControl12(record);
  ReleaseMember(xdr_QzUserInfoList12, &record->userList);
  return 0;
}
/* Each result went down with a new control record and the rest of it
 * shared: its own control record goes, then the array. */
int CleanV12QzBulkEntryOut(QzBulkEntry12Out *record) {
  ReleaseControl12(record);
  QzBulkEntryReturnList12 &list = record->results;
  for (uint32_t i = 0; list.QzBulkEntryReturnList12_val != nullptr && i < list.QzBulkEntryReturnList12_len; ++i) {
    ReleaseControl12(&list.QzBulkEntryReturnList12_val[i].QzBulkEntryReturn12_u);
  }
  std::free(list.QzBulkEntryReturnList12_val);
  list = QzBulkEntryReturnList12{0, nullptr};
  return 0;
}

/* The definition-object families (families_11_defs.cpp): a lowered reply
 * holds alone its control record and the lists its converter rebuilt for
 * version 11 (names, limits, form definitions, locales); the family's own
 * release of version-12 records frees exactly those. */
namespace {
int CleanLoweredDef(XdrProc record12, void *record) {
  const qz::apisrv::Family *family = qz::apisrv::FamilyBy12(record12, true);
  if (family != nullptr && family->releaseUp != nullptr) family->releaseUp(record);
  return 0;
}
}  // namespace
#define QZ_CLEAN12_DEF_In(F)
#define QZ_CLEAN12_DEF_Out(F)                                                  \
  int CleanV12Qz##F##Out(Qz##F##12Out *record) {                               \
    return CleanLoweredDef(qz::wire::Proc(xdr_Qz##F##12Out), record);          \
  }
#define QZ_CLEAN12_DEF(F, D, down, up) QZ_CLEAN12_DEF_##D(F)
QZ_V11_DEF_FAMILIES(QZ_CLEAN12_DEF)
#undef QZ_CLEAN12_DEF
#undef QZ_CLEAN12_DEF_Out
#undef QZ_CLEAN12_DEF_In
