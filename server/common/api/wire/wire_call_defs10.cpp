/*
 * Member tables of the definition-object call records of the version-10
 * stubs (wire_call_defs10.h): the version-11 rows with the older control
 * record.
 */
#include "wire/wire_call_defs10.h"

#include <cstddef>

#include "wire/wire_call_defs_rows.h"
#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

const Member kQzDeleteObjectIn[] = {QZW_ROWS_DeleteObjectIn(QzDeleteObjectIn, xdr_QzControlStruct6)};
const Member kQzGetListByName8In[] = {QZW_ROWS_GetListByNameIn(QzGetListByName8In, xdr_QzControlStruct6)};
const Member kQzGetListByNameAndPropsIn[] = {QZW_ROWS_GetListByNameAndPropsIn(QzGetListByNameAndPropsIn, xdr_QzControlStruct6)};
const Member kQzGetListOfNames8Out[] = {QZW_ROWS_GetListOfNamesOut(QzGetListOfNames8Out, xdr_QzControlStruct6)};
const Member kQzSetSchema10In[] = {QZW_ROWS_SetSchemaIn(QzSetSchema10In, xdr_QzControlStruct6)};
const Member kQzCreateSchema10In[] = {QZW_ROWS_CreateSchemaIn(QzCreateSchema10In, xdr_QzControlStruct6)};
const Member kQzGetSchema10Out[] = {QZW_ROWS_GetSchemaOut(QzGetSchema10Out, xdr_QzControlStruct6)};
const Member kQzGetMultipleSchemas10Out[] = {QZW_ROWS_GetMultipleSchemasOut(QzGetMultipleSchemas10Out, xdr_QzControlStruct6)};
const Member kQzGetListSchema10In[] = {QZW_ROWS_GetListSchemaIn(QzGetListSchema10In, xdr_QzControlStruct6)};
const Member kQzGetMultipleSchemasIn[] = {QZW_ROWS_GetMultipleSchemasIn(QzGetMultipleSchemasIn, xdr_QzControlStruct6)};
const Member kQzGetField8In[] = {QZW_ROWS_GetFieldIn(QzGetField8In, xdr_QzControlStruct6)};
const Member kQzSetField10In[] = {QZW_ROWS_SetFieldIn(QzSetField10In, xdr_QzControlStruct6)};
const Member kQzCreateField10In[] = {QZW_ROWS_CreateFieldIn(QzCreateField10In, xdr_QzControlStruct6)};
const Member kQzGetField10Out[] = {QZW_ROWS_GetFieldOut(QzGetField10Out, xdr_QzControlStruct6)};
const Member kQzGetMultipleFields10Out[] = {QZW_ROWS_GetMultipleFieldsOut(QzGetMultipleFields10Out, xdr_QzControlStruct6)};
const Member kQzCreateField6Out[] = {QZW_ROWS_CreateFieldOut(QzCreateField6Out, xdr_QzControlStruct6)};
const Member kQzDeleteField8In[] = {QZW_ROWS_DeleteFieldIn(QzDeleteField8In, xdr_QzControlStruct6)};
const Member kQzGetListField8In[] = {QZW_ROWS_GetListFieldIn(QzGetListField8In, xdr_QzControlStruct6)};
const Member kQzGetListField6Out[] = {QZW_ROWS_GetListFieldOut(QzGetListField6Out, xdr_QzControlStruct6)};
const Member kQzGetListFieldName8In[] = {QZW_ROWS_GetListFieldNameIn(QzGetListFieldName8In, xdr_QzControlStruct6)};
const Member kQzGetListFieldName8Out[] = {QZW_ROWS_GetListFieldNameOut(QzGetListFieldName8Out, xdr_QzControlStruct6)};
const Member kQzGetMultipleFields8In[] = {QZW_ROWS_GetMultipleFieldsIn(QzGetMultipleFields8In, xdr_QzControlStruct6)};
const Member kQzGetVUI8In[] = {QZW_ROWS_GetVUIIn(QzGetVUI8In, xdr_QzControlStruct6)};
const Member kQzGetVUI8Out[] = {QZW_ROWS_GetVUIOut(QzGetVUI8Out, xdr_QzControlStruct6)};
const Member kQzGetMultipleVUIsIn[] = {QZW_ROWS_GetMultipleVUIsIn(QzGetMultipleVUIsIn, xdr_QzControlStruct6)};
const Member kQzGetMultipleVUIsOut[] = {QZW_ROWS_GetMultipleVUIsOut(QzGetMultipleVUIsOut, xdr_QzControlStruct6)};
const Member kQzSetVUI8In[] = {QZW_ROWS_SetVUIIn(QzSetVUI8In, xdr_QzControlStruct6)};
const Member kQzCreateVUI8In[] = {QZW_ROWS_CreateVUIIn(QzCreateVUI8In, xdr_QzControlStruct6)};
const Member kQzCreateVUI6Out[] = {QZW_ROWS_CreateVUIOut(QzCreateVUI6Out, xdr_QzControlStruct6)};
const Member kQzDeleteVUI8In[] = {QZW_ROWS_DeleteVUIIn(QzDeleteVUI8In, xdr_QzControlStruct6)};
const Member kQzGetCharMenu8In[] = {QZW_ROWS_GetCharMenuIn(QzGetCharMenu8In, xdr_QzControlStruct6)};
const Member kQzGetCharMenu10Out[] = {QZW_ROWS_GetCharMenuOut(QzGetCharMenu10Out, xdr_QzControlStruct6)};
const Member kQzGetMultipleCharMenus10Out[] = {QZW_ROWS_GetMultipleCharMenusOut(QzGetMultipleCharMenus10Out, xdr_QzControlStruct6)};
const Member kQzSetCharMenu10In[] = {QZW_ROWS_SetCharMenuIn(QzSetCharMenu10In, xdr_QzControlStruct6)};
const Member kQzCreateCharMenu10In[] = {QZW_ROWS_CreateCharMenuIn(QzCreateCharMenu10In, xdr_QzControlStruct6)};
const Member kQzGetListCharMenu10In[] = {QZW_ROWS_GetListCharMenuIn(QzGetListCharMenu10In, xdr_QzControlStruct6)};
const Member kQzGetFilter10Out[] = {QZW_ROWS_GetFilterOut(QzGetFilter10Out, xdr_QzControlStruct6)};
const Member kQzSetFilter10In[] = {QZW_ROWS_SetFilterIn(QzSetFilter10In, xdr_QzControlStruct6)};
const Member kQzCreateFilter10In[] = {QZW_ROWS_CreateFilterIn(QzCreateFilter10In, xdr_QzControlStruct6)};
const Member kQzGetMultipleFilters10Out[] = {QZW_ROWS_GetMultipleFiltersOut(QzGetMultipleFilters10Out, xdr_QzControlStruct6)};
const Member kQzGetEscalation10Out[] = {QZW_ROWS_GetEscalationOut(QzGetEscalation10Out, xdr_QzControlStruct6)};
const Member kQzSetEscalation10In[] = {QZW_ROWS_SetEscalationIn(QzSetEscalation10In, xdr_QzControlStruct6)};
const Member kQzCreateEscalation10In[] = {QZW_ROWS_CreateEscalationIn(QzCreateEscalation10In, xdr_QzControlStruct6)};
const Member kQzGetMultipleEscalations10Out[] = {QZW_ROWS_GetMultipleEscalationsOut(QzGetMultipleEscalations10Out, xdr_QzControlStruct6)};
const Member kQzGetActiveLink10Out[] = {QZW_ROWS_GetActiveLinkOut(QzGetActiveLink10Out, xdr_QzControlStruct6)};
const Member kQzSetActiveLink10In[] = {QZW_ROWS_SetActiveLinkIn(QzSetActiveLink10In, xdr_QzControlStruct6)};
const Member kQzCreateActiveLink10In[] = {QZW_ROWS_CreateActiveLinkIn(QzCreateActiveLink10In, xdr_QzControlStruct6)};
const Member kQzGetMultipleActiveLinks10Out[] = {QZW_ROWS_GetMultipleActiveLinksOut(QzGetMultipleActiveLinks10Out, xdr_QzControlStruct6)};

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_DEFS10_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_DEFS10_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(Defs10CallRecords, "definition-object calls of the version-10 stubs", kRecords)
