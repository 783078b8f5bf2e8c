/*
 * Member tables of the version-11 definition-object call records
 * (wire_call_defs11.h): the rows of the version-12 tables behind the
 * version-11 control record, with the older members where they differ.
 */
#include "wire/wire_call_defs11.h"

#include <cstddef>

#include "wire/wire_call_defs_rows.h"
#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

const Member kQzDeleteObject11In[] = {QZW_ROWS_DeleteObjectIn(QzDeleteObject11In, xdr_QzControlStruct11)};
const Member kQzGetListByName11In[] = {QZW_ROWS_GetListByNameIn(QzGetListByName11In, xdr_QzControlStruct11)};
const Member kQzGetListByNameAndProps11In[] = {QZW_ROWS_GetListByNameAndPropsIn(QzGetListByNameAndProps11In, xdr_QzControlStruct11)};
const Member kQzGetListOfNames11Out[] = {QZW_ROWS_GetListOfNamesOut(QzGetListOfNames11Out, xdr_QzControlStruct11)};
const Member kQzSetSchema11In[] = {QZW_ROWS_SetSchemaIn(QzSetSchema11In, xdr_QzControlStruct11)};
const Member kQzCreateSchema11In[] = {QZW_ROWS_CreateSchemaIn(QzCreateSchema11In, xdr_QzControlStruct11)};
const Member kQzGetSchema11Out[] = {QZW_ROWS_GetSchemaOut(QzGetSchema11Out, xdr_QzControlStruct11)};
const Member kQzGetMultipleSchemas11Out[] = {QZW_ROWS_GetMultipleSchemasOut(QzGetMultipleSchemas11Out, xdr_QzControlStruct11)};
const Member kQzGetListSchema11In[] = {QZW_ROWS_GetListSchemaIn(QzGetListSchema11In, xdr_QzControlStruct11)};
const Member kQzGetMultipleSchemas11In[] = {QZW_ROWS_GetMultipleSchemasIn(QzGetMultipleSchemas11In, xdr_QzControlStruct11)};
const Member kQzGetField11In[] = {QZW_ROWS_GetFieldIn(QzGetField11In, xdr_QzControlStruct11)};
const Member kQzSetField11In[] = {QZW_ROWS_SetFieldIn(QzSetField11In, xdr_QzControlStruct11)};
const Member kQzCreateField11In[] = {QZW_ROWS_CreateFieldIn(QzCreateField11In, xdr_QzControlStruct11)};
const Member kQzGetField11Out[] = {QZW_ROWS_GetFieldOut(QzGetField11Out, xdr_QzControlStruct11)};
const Member kQzGetMultipleFields11Out[] = {QZW_ROWS_GetMultipleFieldsOut(QzGetMultipleFields11Out, xdr_QzControlStruct11)};
const Member kQzCreateField11Out[] = {QZW_ROWS_CreateFieldOut(QzCreateField11Out, xdr_QzControlStruct11)};
const Member kQzDeleteField11In[] = {QZW_ROWS_DeleteFieldIn(QzDeleteField11In, xdr_QzControlStruct11)};
const Member kQzGetListField11In[] = {QZW_ROWS_GetListFieldIn(QzGetListField11In, xdr_QzControlStruct11)};
const Member kQzGetListField11Out[] = {QZW_ROWS_GetListFieldOut(QzGetListField11Out, xdr_QzControlStruct11)};
const Member kQzGetListFieldName11In[] = {QZW_ROWS_GetListFieldNameIn(QzGetListFieldName11In, xdr_QzControlStruct11)};
const Member kQzGetListFieldName11Out[] = {QZW_ROWS_GetListFieldNameOut(QzGetListFieldName11Out, xdr_QzControlStruct11)};
const Member kQzGetMultipleFields11In[] = {QZW_ROWS_GetMultipleFieldsIn(QzGetMultipleFields11In, xdr_QzControlStruct11)};
const Member kQzGetVUI11In[] = {QZW_ROWS_GetVUIIn(QzGetVUI11In, xdr_QzControlStruct11)};
const Member kQzGetVUI11Out[] = {QZW_ROWS_GetVUIOut(QzGetVUI11Out, xdr_QzControlStruct11)};
const Member kQzGetMultipleVUIs11In[] = {QZW_ROWS_GetMultipleVUIsIn(QzGetMultipleVUIs11In, xdr_QzControlStruct11)};
const Member kQzGetMultipleVUIs11Out[] = {QZW_ROWS_GetMultipleVUIsOut(QzGetMultipleVUIs11Out, xdr_QzControlStruct11)};
const Member kQzSetVUI11In[] = {QZW_ROWS_SetVUIIn(QzSetVUI11In, xdr_QzControlStruct11)};
const Member kQzCreateVUI11In[] = {QZW_ROWS_CreateVUIIn(QzCreateVUI11In, xdr_QzControlStruct11)};
const Member kQzCreateVUI11Out[] = {QZW_ROWS_CreateVUIOut(QzCreateVUI11Out, xdr_QzControlStruct11)};
const Member kQzDeleteVUI11In[] = {QZW_ROWS_DeleteVUIIn(QzDeleteVUI11In, xdr_QzControlStruct11)};
const Member kQzGetCharMenu11In[] = {QZW_ROWS_GetCharMenuIn(QzGetCharMenu11In, xdr_QzControlStruct11)};
const Member kQzGetCharMenu11Out[] = {QZW_ROWS_GetCharMenuOut(QzGetCharMenu11Out, xdr_QzControlStruct11)};
const Member kQzGetMultipleCharMenus11Out[] = {QZW_ROWS_GetMultipleCharMenusOut(QzGetMultipleCharMenus11Out, xdr_QzControlStruct11)};
const Member kQzSetCharMenu11In[] = {QZW_ROWS_SetCharMenuIn(QzSetCharMenu11In, xdr_QzControlStruct11)};
const Member kQzCreateCharMenu11In[] = {QZW_ROWS_CreateCharMenuIn(QzCreateCharMenu11In, xdr_QzControlStruct11)};
const Member kQzGetListCharMenu11In[] = {QZW_ROWS_GetListCharMenuIn(QzGetListCharMenu11In, xdr_QzControlStruct11)};
const Member kQzGetFilter11Out[] = {QZW_ROWS_GetFilterOut(QzGetFilter11Out, xdr_QzControlStruct11)};
const Member kQzSetFilter11In[] = {QZW_ROWS_SetFilterIn(QzSetFilter11In, xdr_QzControlStruct11)};
const Member kQzCreateFilter11In[] = {QZW_ROWS_CreateFilterIn(QzCreateFilter11In, xdr_QzControlStruct11)};
const Member kQzGetMultipleFilters11Out[] = {QZW_ROWS_GetMultipleFiltersOut(QzGetMultipleFilters11Out, xdr_QzControlStruct11)};
const Member kQzGetEscalation11Out[] = {QZW_ROWS_GetEscalationOut(QzGetEscalation11Out, xdr_QzControlStruct11)};
const Member kQzSetEscalation11In[] = {QZW_ROWS_SetEscalationIn(QzSetEscalation11In, xdr_QzControlStruct11)};
const Member kQzCreateEscalation11In[] = {QZW_ROWS_CreateEscalationIn(QzCreateEscalation11In, xdr_QzControlStruct11)};
const Member kQzGetMultipleEscalations11Out[] = {QZW_ROWS_GetMultipleEscalationsOut(QzGetMultipleEscalations11Out, xdr_QzControlStruct11)};
const Member kQzGetActiveLink11Out[] = {QZW_ROWS_GetActiveLinkOut(QzGetActiveLink11Out, xdr_QzControlStruct11)};
const Member kQzSetActiveLink11In[] = {QZW_ROWS_SetActiveLinkIn(QzSetActiveLink11In, xdr_QzControlStruct11)};
const Member kQzCreateActiveLink11In[] = {QZW_ROWS_CreateActiveLinkIn(QzCreateActiveLink11In, xdr_QzControlStruct11)};
const Member kQzGetMultipleActiveLinks11Out[] = {QZW_ROWS_GetMultipleActiveLinksOut(QzGetMultipleActiveLinks11Out, xdr_QzControlStruct11)};

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_DEFS11_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_DEFS11_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(Defs11CallRecords, "definition-object calls of version 11", kRecords)
