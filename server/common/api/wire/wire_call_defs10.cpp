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

#define QZW_TABLE(F, R11, Old) const Member k##Old[] = {QZW_ROWS_##F(Old, xdr_QzControlStruct6)};
QZW_DEFS_FAMILIES(QZW_TABLE)
#undef QZW_TABLE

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
