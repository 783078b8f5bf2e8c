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

#define QZW_TABLE(F, R11, Old) const Member k##R11[] = {QZW_ROWS_##F(R11, xdr_QzControlStruct11)};
QZW_DEFS_FAMILIES(QZW_TABLE)
#undef QZW_TABLE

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
