/*
 * The per-procedure converters between version 11 and the layouts of the
 * version-10 stubs, declared from the family table (families_10.def), the
 * converters of the control record and the bulk-entry lists they use, and
 * the table itself as data: the mapping step and the stand-in server find
 * a family's converters, record sizes and releases there.
 *
 * Every converter takes the source first, the destination second and
 * returns 0, 233 (a null argument) or 300 (no memory). Members after the
 * control record are shared with the source, except the name buffer of the
 * get-structure-text request and the lists of a bulk-entry call, which the
 * destination owns with its control record.
 */
#ifndef QZ_APISRV_FAMILIES_10_H
#define QZ_APISRV_FAMILIES_10_H

#include <cstddef>
#include <cstdint>

#include "wire/wire_call_defs10.h"
#include "wire/wire_call_defs11.h"
#include "wire/wire_records.h"
#ifdef __cplusplus
extern "C" {
#endif

/* ---- control records ----
 * Down: the locale cut to 15 bytes of whole characters and terminated;
 * impersonation, the other five locale texts and the reserved properties
 * are not carried. Up: the locale duplicated (null when empty). The
 * authentication bytes are copied either way. */
uint32_t V11To6QzControlStruct(const QzControlStruct11 *source, QzControlStruct6 *destination);
uint32_t V6To11QzControlStruct(const QzControlStruct6 *source, QzControlStruct11 *destination);

/* Every name as a counted text of its own; on failure nothing is left. */
uint32_t VToQzTextStringList(const QzNameList *source, QzTextStringList *destination);

/* ---- bulk-entry lists: a count and an array each ----
 * A new array of the source's count; each element converted by its
 * entry-call type, stopping at the first failure (the elements after it
 * stay zero-filled; the destination keeps array and count). */
uint32_t V11ToQzBulkEntryArgStruct(uint32_t count, const QzBulkEntryArgStruct11 *items, uint32_t *outCount,
                                   QzBulkEntryArgStruct **outItems);
uint32_t VTo11QzBulkEntryArgStruct(uint32_t count, const QzBulkEntryArgStruct *items, uint32_t *outCount,
                                   QzBulkEntryArgStruct11 **outItems);
uint32_t VTo11QzBulkEntryReturn(uint32_t count, const QzBulkEntryReturn *items, uint32_t *outCount,
                                QzBulkEntryReturn11 **outItems);
uint32_t V11ToQzBulkEntryReturn(uint32_t count, const QzBulkEntryReturn11 *items, uint32_t *outCount,
                                QzBulkEntryReturn **outItems);

/* ---- the per-procedure converters ---- */
#define QZ_V10_DECLARE_PAIR(Old, R11, down, up)           \
  uint32_t down(const R11 *source, Old *destination);     \
  uint32_t up(const Old *source, R11 *destination);
#define QZ_V10_IN(g, S, F) \
  QZ_V10_DECLARE_PAIR(Qz##F##S##In, Qz##F##11In, V11ToV##g##Qz##F##In, V##g##ToV11Qz##F##In)
#define QZ_V10_OUT(g, S, F) \
  QZ_V10_DECLARE_PAIR(Qz##F##S##Out, Qz##F##11Out, V11ToV##g##Qz##F##Out, V##g##ToV11Qz##F##Out)
#define QZ_V10_IN_HAND QZ_V10_IN
#define QZ_V10_OUT_HAND QZ_V10_OUT
#include "apisrv/families_10.def"
#undef QZ_V10_DECLARE_PAIR

#ifdef __cplusplus
}
#endif
namespace qz::apisrv {

/* The records of one family and direction below and at version 11, with
 * its converters and the release of what each built in its destination. */
struct Family10 {
  const char *name;
  bool reply;
  bool hand;
  uint32_t generation; /* of the older record; 0 the first layout */
  XdrProc recordOld;   /* XDR routines of the two records */
  XdrProc record11;
  size_t sizeOld, size11;
  uint32_t (*down)(const void *source11, void *destinationOld);
  uint32_t (*up)(const void *sourceOld, void *destination11);
  /* Release what `down` (`up`) built in its destination (the control
   * records, the name buffer, the bulk-entry lists) and clear those
   * members; the shared members are left alone. */
  void (*releaseDown)(void *destinationOld);
  void (*releaseUp)(void *destination11);
};

/* Every family of the table, requests first. */
const Family10 *Families10(size_t *count);
/* The family whose older (version-11) record is coded by `proc`; null
 * when none. Requests and replies are looked up apart. */
const Family10 *Family10ByOld(XdrProc proc, bool reply);
const Family10 *Family10By11(XdrProc proc, bool reply);

/* Releases what the older control record at the head of `record` holds
 * (its authentication bytes) and clears it. */
void ReleaseControl6(void *record);
/* The same for a version-11 control record (texts, bytes, properties). */
void ReleaseControlOf11(void *record);

}  // namespace qz::apisrv

#endif
