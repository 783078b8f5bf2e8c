/*
 * The per-procedure converters between versions 11 and 12, declared from
 * the family table (families_11.def), and the table itself as data: the
 * mapping step and the stand-in server find a family's converters and
 * record sizes there.
 */
#ifndef QZ_APISRV_FAMILIES_11_H
#define QZ_APISRV_FAMILIES_11_H

#include <cstddef>
#include <cstdint>

#include "wire/wire_call_defs11.h"
#include "wire/wire_records.h"
#ifdef __cplusplus
extern "C" {
#endif

#define QZ_V11_DECLARE_PAIR(R11, R12, down, up)                         \
  uint32_t down(const R12 *source, R11 *destination);                   \
  uint32_t up(const R11 *source, R12 *destination);
#define QZ_V11_IN(F) QZ_V11_DECLARE_PAIR(Qz##F##11In, Qz##F##12In, V12ToV11Qz##F##In, V11ToV12Qz##F##In)
#define QZ_V11_OUT(F) QZ_V11_DECLARE_PAIR(Qz##F##11Out, Qz##F##12Out, V12ToV11Qz##F##Out, V11ToV12Qz##F##Out)
#define QZ_V11_IN_AS(F, R11, down, up) QZ_V11_DECLARE_PAIR(R11, Qz##F##12In, down, up)
#define QZ_V11_OUT_AS(F, R11, up, down) QZ_V11_DECLARE_PAIR(R11, Qz##F##12Out, down, up)
#define QZ_V11_IN_HAND(F)
#define QZ_V11_OUT_HAND(F)
#define QZ_V11_IN_PENDING(F, kind)
#define QZ_V11_OUT_PENDING(F, kind)
#include "apisrv/families_11.def"

/* The families whose converters are written by hand. */
QZ_V11_DECLARE_PAIR(QzCreateContainer11In, QzCreateContainer12In, V12ToV11QzCreateContainerIn,
                    V11ToV12QzCreateContainerIn)
QZ_V11_DECLARE_PAIR(QzSetContainer11In, QzSetContainer12In, V12ToV11QzSetContainerIn, V11ToV12QzSetContainerIn)
QZ_V11_DECLARE_PAIR(QzExport11In, QzExport12In, V12ToV11QzExportIn, V11ToV12QzExportIn)
QZ_V11_DECLARE_PAIR(QzGetListGroup11In, QzGetListGroup12In, V12ToV11QzGetListGroupIn, V11ToV12QzGetListGroupIn)
QZ_V11_DECLARE_PAIR(QzGetListRole11In, QzGetListRole12In, V12ToV11QzGetListRoleIn, V11ToV12QzGetListRoleIn)
QZ_V11_DECLARE_PAIR(QzReleaseCurrentUser11In, QzReleaseCurrentUser12In, V12ToV11QzReleaseCurrentUserIn,
                    V11ToV12QzReleaseCurrentUserIn)
QZ_V11_DECLARE_PAIR(QzGetMultipleExtFieldCandidates11In, QzGetMultipleExtFieldCandidates12In,
                    V12ToV11QzGetMultipleExtFieldCandidatesIn, V11ToV12QzGetMultipleExtFieldCandidatesIn)
QZ_V11_DECLARE_PAIR(QzBulkEntry11In, QzBulkEntry12In, V12ToV11QzBulkEntryIn, V11ToV12QzBulkEntryIn)
QZ_V11_DECLARE_PAIR(QzCreateGroup10In, QzCreateGroup12In, V12ToV10QzCreateGroupIn, V10ToV12QzCreateGroupIn)
QZ_V11_DECLARE_PAIR(QzDeleteGroup2In, QzDeleteGroup12In, V12ToV2QzDeleteGroupIn, V2ToV12QzDeleteGroupIn)
QZ_V11_DECLARE_PAIR(QzCreateUser10In, QzCreateUser12In, V12ToV10QzCreateUserIn, V10ToV12QzCreateUserIn)
QZ_V11_DECLARE_PAIR(QzDeleteUser2In, QzDeleteUser12In, V12ToV2QzDeleteUserIn, V2ToV12QzDeleteUserIn)
QZ_V11_DECLARE_PAIR(QzGetContainer11Out, QzGetContainer12Out, V12ToV11QzGetContainerOut, V11ToV12QzGetContainerOut)
QZ_V11_DECLARE_PAIR(QzGetMultipleContainers11Out, QzGetMultipleContainers12Out, V12ToV11QzGetMultipleContainersOut,
                    V11ToV12QzGetMultipleContainersOut)
QZ_V11_DECLARE_PAIR(QzGetMultipleExtFieldCandidates11Out, QzGetMultipleExtFieldCandidates12Out,
                    V12ToV11QzGetMultipleExtFieldCandidatesOut, V11ToV12QzGetMultipleExtFieldCandidatesOut)
QZ_V11_DECLARE_PAIR(QzGetListExtSchemaCandidates11Out, QzGetListExtSchemaCandidates12Out,
                    V12ToV11QzGetListExtSchemaCandidatesOut, V11ToV12QzGetListExtSchemaCandidatesOut)
QZ_V11_DECLARE_PAIR(QzGetListGroup11Out, QzGetListGroup12Out, V12ToV11QzGetListGroupOut, V11ToV12QzGetListGroupOut)
QZ_V11_DECLARE_PAIR(QzGetListUser11Out, QzGetListUser12Out, V12ToV11QzGetListUserOut, V11ToV12QzGetListUserOut)
QZ_V11_DECLARE_PAIR(QzBulkEntry11Out, QzBulkEntry12Out, V12ToV11QzBulkEntryOut, V11ToV12QzBulkEntryOut)

/* The definition-object families written by hand (families_11_defs.cpp). */
#define QZ_V11_DEF_FAMILIES(X)                                                                          \
  X(CreateActiveLink, In) X(CreateCharMenu, In) X(CreateEscalation, In) X(CreateFilter, In)              \
  X(CreateVUI, In) X(SetActiveLink, In) X(SetCharMenu, In) X(SetEscalation, In) X(SetFilter, In)         \
  X(SetVUI, In) X(CreateField, In) X(SetField, In) X(CreateSchema, In) X(SetSchema, In)                  \
  X(GetActiveLink, Out) X(GetCharMenu, Out) X(GetEscalation, Out) X(GetFilter, Out) X(GetField, Out)     \
  X(GetSchema, Out) X(GetVUI, Out) X(GetMultipleActiveLinks, Out) X(GetMultipleCharMenus, Out)           \
  X(GetMultipleEscalations, Out) X(GetMultipleFilters, Out) X(GetMultipleFields, Out)                    \
  X(GetMultipleSchemas, Out) X(GetMultipleVUIs, Out) X(GetListOfAccessNames, Out)
#define QZ_V11_DECLARE_DEF(F, D) \
  QZ_V11_DECLARE_PAIR(Qz##F##11##D, Qz##F##12##D, V12ToV11Qz##F##D, V11ToV12Qz##F##D)
QZ_V11_DEF_FAMILIES(QZ_V11_DECLARE_DEF)
#undef QZ_V11_DECLARE_DEF
#undef QZ_V11_DECLARE_PAIR

#ifdef __cplusplus
}
#endif
namespace qz::apisrv {

/* How a family converts between versions 11 and 12. */
enum class FamilyKind : uint8_t {
  kControl,        /* only the control record changed */
  kHand,           /* more changed: converters written by hand */
  kControlPending, /* version-11 records not built yet */
  kHandPending,
};

/* The record of one family and direction at versions 11 and 12 with its
 * converters (null for a pending family) and the release of what a
 * converter built in a destination of each version. */
struct Family {
  const char *name;
  bool reply;
  FamilyKind kind;
  XdrProc record11; /* XDR routines of the two records */
  XdrProc record12;
  size_t size11, size12;
  uint32_t (*down)(const void *source12, void *destination11);
  uint32_t (*up)(const void *source11, void *destination12);
  /* Releases what `down` (`up`) built anew in its destination and clears
   * those members; the shared members are left alone. */
  void (*releaseDown)(void *destination11);
  void (*releaseUp)(void *destination12);
  /* Releases in a version-11 record the members that `up` rebuilt (the
   * destination holds its own form of them) and clears them; null when
   * `up` rebuilds only the control record. A reply step that hands the
   * version-12 record on uses it, so that every decoded member keeps one
   * owner. */
  void (*releaseReplaced11)(void *source11);
  /* Releases only the control records of a version-12 record (its own and,
   * in a bulk-entry reply, each result's) and clears them. */
  void (*releaseControls12)(void *record12);
};

/* Every family of the table, requests first. */
const Family *Families11(size_t *count);
/* The family whose version-11 (version-12) record is coded by `proc`. Null
 * when none. Requests and replies are looked up apart. */
const Family *FamilyBy11(XdrProc proc, bool reply);
const Family *FamilyBy12(XdrProc proc, bool reply);

}  // namespace qz::apisrv

#endif
