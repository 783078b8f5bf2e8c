/*
 * Member tables of the shared definition-object requests
 * (wire_call_defshape.h).
 */
#include "wire/wire_call_defshape.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

const Member kQzDeleteObject12In[] = {
    QZW_REC(QzDeleteObject12In, control, xdr_QzControlStruct12),
    QZW_STRING(QzDeleteObject12In, name, 255),
    QZW_UINT(QzDeleteObject12In, deleteOption),
};

const Member kQzGetListByName12In[] = {
    QZW_REC(QzGetListByName12In, control, xdr_QzControlStruct12),
    QZW_STRING(QzGetListByName12In, name, 255),
    QZW_INT(QzGetListByName12In, changedSince),
};

const Member kQzGetListByNameAndProps12In[] = {
    QZW_REC(QzGetListByNameAndProps12In, control, xdr_QzControlStruct12),
    QZW_STRING(QzGetListByNameAndProps12In, name, 255),
    QZW_INT(QzGetListByNameAndProps12In, changedSince),
    QZW_REC(QzGetListByNameAndProps12In, objPropList, xdr_QzPropList),
};

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_DEFSHAPE_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_DEFSHAPE_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(DefShapeCallRecords, "shared definition-object requests", kRecords)
