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

QZW_DEFS_DeleteObjectIn(QzDeleteObjectIn, QzControlStruct6);
QZW_DEFS_GetListByNameIn(QzGetListByName8In, QzControlStruct6);
QZW_DEFS_GetListByNameAndPropsIn(QzGetListByNameAndPropsIn, QzControlStruct6);
QZW_DEFS_GetListOfNamesOut(QzGetListOfNames8Out, QzControlStruct6);
QZW_DEFS_SetSchemaIn(QzSetSchema10In, QzControlStruct6);
QZW_DEFS_CreateSchemaIn(QzCreateSchema10In, QzControlStruct6);
QZW_DEFS_GetSchemaOut(QzGetSchema10Out, QzControlStruct6);
QZW_DEFS_GetMultipleSchemasOut(QzGetMultipleSchemas10Out, QzControlStruct6);
QZW_DEFS_GetListSchemaIn(QzGetListSchema10In, QzControlStruct6);
QZW_DEFS_GetMultipleSchemasIn(QzGetMultipleSchemasIn, QzControlStruct6);
QZW_DEFS_GetFieldIn(QzGetField8In, QzControlStruct6);
QZW_DEFS_SetFieldIn(QzSetField10In, QzControlStruct6);
QZW_DEFS_CreateFieldIn(QzCreateField10In, QzControlStruct6);
QZW_DEFS_GetFieldOut(QzGetField10Out, QzControlStruct6);
QZW_DEFS_GetMultipleFieldsOut(QzGetMultipleFields10Out, QzControlStruct6);
QZW_DEFS_CreateFieldOut(QzCreateField6Out, QzControlStruct6);
QZW_DEFS_DeleteFieldIn(QzDeleteField8In, QzControlStruct6);
QZW_DEFS_GetListFieldIn(QzGetListField8In, QzControlStruct6);
QZW_DEFS_GetListFieldOut(QzGetListField6Out, QzControlStruct6);
QZW_DEFS_GetListFieldNameIn(QzGetListFieldName8In, QzControlStruct6);
QZW_DEFS_GetListFieldNameOut(QzGetListFieldName8Out, QzControlStruct6);
QZW_DEFS_GetMultipleFieldsIn(QzGetMultipleFields8In, QzControlStruct6);
QZW_DEFS_GetVUIIn(QzGetVUI8In, QzControlStruct6);
QZW_DEFS_GetVUIOut(QzGetVUI8Out, QzControlStruct6);
QZW_DEFS_GetMultipleVUIsIn(QzGetMultipleVUIsIn, QzControlStruct6);
QZW_DEFS_GetMultipleVUIsOut(QzGetMultipleVUIsOut, QzControlStruct6);
QZW_DEFS_SetVUIIn(QzSetVUI8In, QzControlStruct6);
QZW_DEFS_CreateVUIIn(QzCreateVUI8In, QzControlStruct6);
QZW_DEFS_CreateVUIOut(QzCreateVUI6Out, QzControlStruct6);
QZW_DEFS_DeleteVUIIn(QzDeleteVUI8In, QzControlStruct6);
QZW_DEFS_GetCharMenuIn(QzGetCharMenu8In, QzControlStruct6);
QZW_DEFS_GetCharMenuOut(QzGetCharMenu10Out, QzControlStruct6);
QZW_DEFS_GetMultipleCharMenusOut(QzGetMultipleCharMenus10Out, QzControlStruct6);
QZW_DEFS_SetCharMenuIn(QzSetCharMenu10In, QzControlStruct6);
QZW_DEFS_CreateCharMenuIn(QzCreateCharMenu10In, QzControlStruct6);
QZW_DEFS_GetListCharMenuIn(QzGetListCharMenu10In, QzControlStruct6);
QZW_DEFS_GetFilterOut(QzGetFilter10Out, QzControlStruct6);
QZW_DEFS_SetFilterIn(QzSetFilter10In, QzControlStruct6);
QZW_DEFS_CreateFilterIn(QzCreateFilter10In, QzControlStruct6);
QZW_DEFS_GetMultipleFiltersOut(QzGetMultipleFilters10Out, QzControlStruct6);
QZW_DEFS_GetEscalationOut(QzGetEscalation10Out, QzControlStruct6);
QZW_DEFS_SetEscalationIn(QzSetEscalation10In, QzControlStruct6);
QZW_DEFS_CreateEscalationIn(QzCreateEscalation10In, QzControlStruct6);
QZW_DEFS_GetMultipleEscalationsOut(QzGetMultipleEscalations10Out, QzControlStruct6);
QZW_DEFS_GetActiveLinkOut(QzGetActiveLink10Out, QzControlStruct6);
QZW_DEFS_SetActiveLinkIn(QzSetActiveLink10In, QzControlStruct6);
QZW_DEFS_CreateActiveLinkIn(QzCreateActiveLink10In, QzControlStruct6);
QZW_DEFS_GetMultipleActiveLinksOut(QzGetMultipleActiveLinks10Out, QzControlStruct6);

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
