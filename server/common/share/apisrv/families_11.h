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

/* The definition-object families written by hand (families_11_defs.cpp):
 * X(family, direction, converter down, converter up). */
#define QZ_V11_DEF_FAMILIES(X)                                                                              \
  X(CreateActiveLink, In, V12ToV11QzCreateActiveLinkIn, V11ToV12QzCreateActiveLinkIn)                       \
  X(CreateCharMenu, In, V12ToV11QzCreateCharMenuIn, V11ToV12QzCreateCharMenuIn)                             \
  X(CreateEscalation, In, V12ToV11QzCreateEscalationIn, V11ToV12QzCreateEscalationIn)                       \
  X(CreateFilter, In, V12ToV11QzCreateFilterIn, V11ToV12QzCreateFilterIn)                                   \
  X(CreateVUI, In, V12ToV11QzCreateVUIIn, V11ToV12QzCreateVUIIn)                                            \
  X(SetActiveLink, In, V12ToV11QzSetActiveLinkIn, V11ToV12QzSetActiveLinkIn)                                \
  X(SetCharMenu, In, V12ToV11QzSetCharMenuIn, V11ToV12QzSetCharMenuIn)                                      \
  X(SetEscalation, In, V12ToV11QzSetEscalationIn, V11ToV12QzSetEscalationIn)                                \
  X(SetFilter, In, V12ToV11QzSetFilterIn, V11ToV12QzSetFilterIn)                                            \
  X(SetVUI, In, V12ToV11QzSetVUIIn, V11ToV12QzSetVUIIn)                                                     \
  X(CreateField, In, V12ToV11QzCreateFieldIn, V11ToV12QzCreateFieldIn)                                      \
  X(SetField, In, V12ToV11QzSetFieldIn, V11ToV12QzSetFieldIn)                                               \
  X(CreateSchema, In, V12ToV11QzCreateSchemaIn, V11ToV12QzCreateSchemaIn)                                   \
  X(SetSchema, In, V12ToV11QzSetSchemaIn, V11ToV12QzSetSchemaIn)                                            \
  X(GetActiveLink, Out, V12ToV11QzGetActiveLinkOut, V11ToV12QzGetActiveLinkOut)                             \
  X(GetCharMenu, Out, V12ToV11QzGetCharMenuOut, V11ToV12QzGetCharMenuOut)                                   \
  X(GetEscalation, Out, V12ToV11QzGetEscalationOut, V11ToV12QzGetEscalationOut)                             \
  X(GetFilter, Out, V12ToV11QzGetFilterOut, V11ToV12QzGetFilterOut)                                         \
  X(GetField, Out, V12ToV11QzGetFieldOut, V11ToV12QzGetFieldOut)                                            \
  X(GetSchema, Out, V12ToV11QzGetSchemaOut, V11ToV12QzGetSchemaOut)                                         \
  X(GetVUI, Out, V12ToV11QzGetVUIOut, V11ToV12QzGetVUIOut)                                                  \
  X(GetMultipleActiveLinks, Out, V12ToV11QzGetMultipleActiveLinksOut, V11ToV12QzGetMultipleActiveLinksOut)  \
  X(GetMultipleCharMenus, Out, V12ToV11QzGetMultipleCharMenusOut, V11ToV12QzGetMultipleCharMenusOut)        \
  X(GetMultipleEscalations, Out, V12ToV11QzGetMultipleEscalationsOut, V11ToV12QzGetMultipleEscalationsOut)  \
  X(GetMultipleFilters, Out, V12ToV11QzGetMultipleFiltersOut, V11ToV12QzGetMultipleFiltersOut)              \
  X(GetMultipleFields, Out, V12ToV11QzGetMultipleFieldsOut, V11ToV12QzGetMultipleFieldsOut)                 \
  X(GetMultipleSchemas, Out, V12ToV11QzGetMultipleSchemasOut, V11ToV12QzGetMultipleSchemasOut)              \
  X(GetMultipleVUIs, Out, V12ToV11QzGetMultipleVUIsOut, V11ToV12QzGetMultipleVUIsOut)                       \
  X(GetListOfAccessNames, Out, V12ToV11QzGetListOfAccessNamesOut, V11ToV12QzGetListOfAccessNamesOut)
#define QZ_V11_DECLARE_DEF(F, D, down, up) QZ_V11_DECLARE_PAIR(Qz##F##11##D, Qz##F##12##D, down, up)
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
  kHandPending,    /* a hand row without its hand-written family */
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
