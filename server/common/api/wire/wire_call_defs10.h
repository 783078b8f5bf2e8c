/*
 * Definition-object call records that the version-10 stubs send and
 * receive: the version-11 records of wire_call_defs11.h behind the older
 * control record (QzControlStruct6), named by the generation that brought
 * their layout (no number for the first layout). Version 11 changed only
 * the control record of these records, so both come from the layouts of
 * wire_call_defs_layout.h. Included where used, not by wire_records.h.
 */
#ifndef QZ_WIRE_WIRE_CALL_DEFS10_H
#define QZ_WIRE_WIRE_CALL_DEFS10_H

#include "wire/wire_call_defs_layout.h"
#include "wire/wire_registry.h"

#define QZW_DEFINE_RECORD(F, R11, Old) QZW_DEFS_##F(Old, QzControlStruct6);
/* Records: QzDeleteObjectIn QzGetListByName8In QzGetListByNameAndPropsIn QzGetListOfNames8Out
 * QzSetSchema10In QzCreateSchema10In QzGetSchema10Out QzGetMultipleSchemas10Out QzGetListSchema10In
 * QzGetMultipleSchemasIn QzGetField8In QzSetField10In QzCreateField10In QzGetField10Out
 * QzGetMultipleFields10Out QzCreateField6Out QzDeleteField8In QzGetListField8In QzGetListField6Out
 * QzGetListFieldName8In QzGetListFieldName8Out QzGetMultipleFields8In QzGetVUI8In QzGetVUI8Out
 * QzGetMultipleVUIsIn QzGetMultipleVUIsOut QzSetVUI8In QzCreateVUI8In QzCreateVUI6Out QzDeleteVUI8In
 * QzGetCharMenu8In QzGetCharMenu10Out QzGetMultipleCharMenus10Out QzSetCharMenu10In QzCreateCharMenu10In
 * QzGetListCharMenu10In QzGetFilter10Out QzSetFilter10In QzCreateFilter10In QzGetMultipleFilters10Out
 * QzGetEscalation10Out QzSetEscalation10In QzCreateEscalation10In QzGetMultipleEscalations10Out
 * QzGetActiveLink10Out QzSetActiveLink10In QzCreateActiveLink10In QzGetMultipleActiveLinks10Out */
QZW_DEFS_FAMILIES(QZW_DEFINE_RECORD)
#undef QZW_DEFINE_RECORD

#define QZW_DEFS10_CALL_RECORDS(X) \
  X(QzDeleteObjectIn) X(QzGetListByName8In) X(QzGetListByNameAndPropsIn) X(QzGetListOfNames8Out) \
  X(QzSetSchema10In) X(QzCreateSchema10In) X(QzGetSchema10Out) X(QzGetMultipleSchemas10Out) \
  X(QzGetListSchema10In) X(QzGetMultipleSchemasIn) X(QzGetField8In) X(QzSetField10In) \
  X(QzCreateField10In) X(QzGetField10Out) X(QzGetMultipleFields10Out) X(QzCreateField6Out) \
  X(QzDeleteField8In) X(QzGetListField8In) X(QzGetListField6Out) X(QzGetListFieldName8In) \
  X(QzGetListFieldName8Out) X(QzGetMultipleFields8In) X(QzGetVUI8In) X(QzGetVUI8Out) \
  X(QzGetMultipleVUIsIn) X(QzGetMultipleVUIsOut) X(QzSetVUI8In) X(QzCreateVUI8In) \
  X(QzCreateVUI6Out) X(QzDeleteVUI8In) X(QzGetCharMenu8In) X(QzGetCharMenu10Out) \
  X(QzGetMultipleCharMenus10Out) X(QzSetCharMenu10In) X(QzCreateCharMenu10In) \
  X(QzGetListCharMenu10In) X(QzGetFilter10Out) X(QzSetFilter10In) X(QzCreateFilter10In) \
  X(QzGetMultipleFilters10Out) X(QzGetEscalation10Out) X(QzSetEscalation10In) \
  X(QzCreateEscalation10In) X(QzGetMultipleEscalations10Out) X(QzGetActiveLink10Out) \
  X(QzSetActiveLink10In) X(QzCreateActiveLink10In) X(QzGetMultipleActiveLinks10Out)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_DEFS10_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables (tests and tools walk them). */
RecordSet Defs10CallRecords();
}  // namespace qz::wire

#endif
