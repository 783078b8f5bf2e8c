/*
 * Clean routines of the converted records of versions 13 and 14
 * (clean_13_14.h).
 */
#include "apisrv/clean_13_14.h"

#include <cstdlib>
#include <cstring>

#include "apisrv/apisrv.h"
#include "wire/wire_registry.h"

namespace {

using qz::wire::Proc;

constexpr uint32_t kServiceAction = 18;

template <class T>
void ReleaseMember(XdrBool (*xdr)(XdrStream *, T *), T *member) {
  qz::apisrv::Release(Proc(xdr), member, sizeof *member);
}

/* The array of a list whose items' members belong to the other record. */
#define QZ_FREE_ARRAY(list, T)   \
  do {                           \
    std::free((list).T##_val);   \
    (list).T##_val = nullptr;    \
    (list).T##_len = 0;          \
  } while (0)

/* A version-13 action list lowered to version 12: its service actions did
 * not go down and are released here; every other action's members went
 * down shared and stay; the array goes. */
void CleanLowered(QzActiveLinkActionList13 *list) {
  for (uint32_t i = 0; i < list->QzActiveLinkActionList13_len; ++i) {
    QzActiveLinkActionStruct13 &a = list->QzActiveLinkActionList13_val[i];
    if (a.action != kServiceAction) continue;
    ReleaseMember(xdr_QzActiveLinkSvcActionStruct13, &a.QzActiveLinkActionStruct13_u.serviceAction);
  }
  QZ_FREE_ARRAY(*list, QzActiveLinkActionList13);
}

void CleanLowered(QzActiveLinkActionListList13 *lists) {
  for (uint32_t i = 0; i < lists->QzActiveLinkActionListList13_len; ++i)
    CleanLowered(&lists->QzActiveLinkActionListList13_val[i]);
  QZ_FREE_ARRAY(*lists, QzActiveLinkActionListList13);
}

}  // namespace

int CleanV13QzCreateActiveLinkIn(QzCreateActiveLink13In *) { return 0; }
int CleanV13QzSetActiveLinkIn(QzSetActiveLink13In *) { return 0; }
int CleanV13QzGetActiveLinkOut(QzGetActiveLink13Out *record) {
  CleanLowered(&record->actionList);
  CleanLowered(&record->elseList);
  return 0;
}
int CleanV13QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks13Out *record) {
  CleanLowered(&record->actionListList);
  CleanLowered(&record->elseListList);
  return 0;
}
int CleanV13QzGetMultipleFiltersOut(QzGetMultipleFilters13Out *record) {
  ReleaseMember(xdr_QzUnsignedIntList, &record->errorFilterOptionsList);
  ReleaseMember(xdr_QzNameList8, &record->errorFilterNameList);
  return 0;
}
int CleanV13QzCreateFilterIn(QzCreateFilter13In *) { return 0; }
int CleanV13QzSetFilterIn(QzSetFilter13In *) { return 0; }
int CleanV13QzGetFilterOut(QzGetFilter13Out *) { return 0; }
int CleanV13QzIWfSetCurrEntryIn(QzIWfSetCurrEntry13In *) { return 0; }
int CleanV13QzIWfSetEntryIn(QzIWfSetEntry13In *) { return 0; }

/* The actions of these lists moved down and were cleared: releasing the
 * lists frees the arrays alone. */
int CleanV14QzGetActiveLinkOut(QzGetActiveLink14Out *record) {
  ReleaseMember(xdr_QzActiveLinkActionList14, &record->actionList);
  ReleaseMember(xdr_QzActiveLinkActionList14, &record->elseList);
  return 0;
}
int CleanV14QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks14Out *record) {
  ReleaseMember(xdr_QzUnsignedIntList, &record->errorActlinkOptionsList);
  ReleaseMember(xdr_QzNameList8, &record->errorActlinkNameList);
  ReleaseMember(xdr_QzActiveLinkActionListList14, &record->actionListList);
  ReleaseMember(xdr_QzActiveLinkActionListList14, &record->elseListList);
  return 0;
}

/* A limit or audit record converted member by member shares its texts and
 * qualifier with the other record: nothing of it is released here. The
 * rebuilt arrays of the lists are. */
int CleanV14QzGetFieldOut(QzGetField14Out *) { return 0; }
int CleanV14QzSetFieldIn(QzSetField14In *) { return 0; }
int CleanV14QzCreateFieldIn(QzCreateField14In *) { return 0; }
int CleanV14QzGetMultipleFieldsOut(QzGetMultipleFields14Out *record) {
  QZ_FREE_ARRAY(record->limitList, QzFieldLimitList14);
  return 0;
}
int CleanV14QzGetMultipleExtFieldCandidatesOut(QzGetMultipleExtFieldCandidates14Out *record) {
  QZ_FREE_ARRAY(record->limitList, QzFieldLimitList14);
  return 0;
}
int CleanV14QzCreateMultipleFieldsIn(QzCreateMultipleFields14In *record) {
  QZ_FREE_ARRAY(record->limitList, QzFieldLimitList14);
  return 0;
}
int CleanV14QzSetMultipleFieldsIn(QzSetMultipleFields14In *record) {
  QZ_FREE_ARRAY(record->limitList, QzFieldLimitList14);
  return 0;
}
int CleanV14QzGetSchemaOut(QzGetSchema14Out *) { return 0; }
int CleanV14QzCreateSchemaIn(QzCreateSchema14In *) { return 0; }
int CleanV14QzSetSchemaIn(QzSetSchema14In *) { return 0; }
int CleanV14QzGetMultipleSchemasOut(QzGetMultipleSchemas14Out *record) {
  QZ_FREE_ARRAY(record->auditInfoList, QzAuditInfoList14);
  return 0;
}
int CleanV14QzCreateActiveLinkIn(QzCreateActiveLink14In *) { return 0; }
int CleanV14QzSetActiveLinkIn(QzSetActiveLink14In *) { return 0; }
