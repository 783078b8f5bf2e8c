/*
 * Member tables of the view call records (wire_call_views.h). Every
 * routine is its table walked by CodeRecord.
 */
#include "wire/wire_call_views.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

// The row's offset comes from T while the walk gets an untyped base pointer, so a row naming
// another record than its table's still compiles and codes the wrong place.
#define QZW_CONTROL(T) QZW_REC(T, control, xdr_QzControlStruct12)
#define QZW_STATUS(T) QZW_REC(T, status, xdr_QzStatusList6)

// A locale of QzLocaleType12 holds 64 bytes and its terminator.
constexpr uint32_t kLocaleBound = sizeof(QzLocaleType12) - 1;

// Rows stand in wire order. Swapping two changes the format even though the offsets still find
// both members.
const Member kQzGetVUI12In[] = {
    QZW_CONTROL(QzGetVUI12In),
    QZW_STRING(QzGetVUI12In, schema, 255),
    QZW_UINT(QzGetVUI12In, vuiId),
    QZW_UINT(QzGetVUI12In, mask),
};
// The fixed arrays take their bound from sizeof, so resizing a field in the struct also changes
// the wire. `locale` is 65 bytes and takes 68 with padding. `helpText` and `changeDiary` are
// counted texts instead, with no bound set here.
const Member kQzGetVUI12Out[] = {
    QZW_CONTROL(QzGetVUI12Out),
    QZW_CHARS(QzGetVUI12Out, vuiName),
    QZW_CHARS(QzGetVUI12Out, locale),
    QZW_UINT(QzGetVUI12Out, vuiType),
    QZW_REC(QzGetVUI12Out, dPropList, xdr_QzPropList),
    QZW_TEXT(QzGetVUI12Out, helpText, QZW_NONE),
    QZW_INT(QzGetVUI12Out, timestamp),
    QZW_CHARS(QzGetVUI12Out, owner),
    QZW_CHARS(QzGetVUI12Out, lastChanged),
    QZW_TEXT(QzGetVUI12Out, changeDiary, QZW_NONE),
    QZW_STATUS(QzGetVUI12Out),
};

// `changedSince` is coded through a uint32_t pointer, so QzTimestamp has to stay four bytes wide.
const Member kQzGetMultipleVUIs12In[] = {
    QZW_CONTROL(QzGetMultipleVUIs12In),
    QZW_STRING(QzGetMultipleVUIs12In, schema, 255),
    QZW_REC(QzGetMultipleVUIs12In, wantList, xdr_QzInternalIdList),
    QZW_UINT(QzGetMultipleVUIs12In, mask),
    QZW_INT(QzGetMultipleVUIs12In, changedSince),
};
// Encoding and decoding stop at the first list that fails, while free mode still visits every one.
// The walk does not compare one list's length with another's.
const Member kQzGetMultipleVUIs12Out[] = {
    QZW_CONTROL(QzGetMultipleVUIs12Out),
    QZW_REC(QzGetMultipleVUIs12Out, existList, xdr_QzBooleanList),
    QZW_REC(QzGetMultipleVUIs12Out, gotList, xdr_QzInternalIdList),
    QZW_REC(QzGetMultipleVUIs12Out, nameList, xdr_QzNameList8),
    QZW_REC(QzGetMultipleVUIs12Out, localeList, xdr_QzLocaleList12),
    QZW_REC(QzGetMultipleVUIs12Out, vuiTypeList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleVUIs12Out, dPropListList, xdr_QzPropListList),
    QZW_REC(QzGetMultipleVUIs12Out, helpTextList, xdr_QzTextStringList),
    QZW_REC(QzGetMultipleVUIs12Out, timestampList, xdr_QzTimestampList),
    QZW_REC(QzGetMultipleVUIs12Out, ownerList, xdr_QzAccessNameList),
    QZW_REC(QzGetMultipleVUIs12Out, lastChangedList, xdr_QzAccessNameList),
    QZW_REC(QzGetMultipleVUIs12Out, changeDiaryList, xdr_QzTextStringList),
    QZW_STATUS(QzGetMultipleVUIs12Out),
};

// Every member travels whatever `mask` says; the table has no conditional rows. `locale` is a
// string bounded at 64 without its terminator, unlike the fixed array of the get reply.
const Member kQzSetVUI12In[] = {
    QZW_CONTROL(QzSetVUI12In),
    QZW_STRING(QzSetVUI12In, schema, 255),
    QZW_UINT(QzSetVUI12In, vuiId),
    QZW_STRING(QzSetVUI12In, vuiName, 255),
    QZW_STRING(QzSetVUI12In, locale, kLocaleBound),
    QZW_UINT(QzSetVUI12In, vuiType),
    QZW_UINT(QzSetVUI12In, mask),
    QZW_REC(QzSetVUI12In, dPropList, xdr_QzPropList),
    QZW_STRING(QzSetVUI12In, helpText, QZW_NONE),
    QZW_STRING(QzSetVUI12In, owner, 255),
    QZW_STRING(QzSetVUI12In, changeDiary, QZW_NONE),
};
// Not interchangeable with the set table: without `mask`, the wire order and the later offsets
// differ.
const Member kQzCreateVUI12In[] = {
    QZW_CONTROL(QzCreateVUI12In),
    QZW_STRING(QzCreateVUI12In, schema, 255),
    QZW_UINT(QzCreateVUI12In, vuiId),
    QZW_STRING(QzCreateVUI12In, vuiName, 255),
    QZW_STRING(QzCreateVUI12In, locale, kLocaleBound),
    QZW_UINT(QzCreateVUI12In, vuiType),
    QZW_REC(QzCreateVUI12In, dPropList, xdr_QzPropList),
    QZW_STRING(QzCreateVUI12In, helpText, QZW_NONE),
    QZW_STRING(QzCreateVUI12In, owner, 255),
    QZW_STRING(QzCreateVUI12In, changeDiary, QZW_NONE),
};
const Member kQzCreateVUI12Out[] = {
    QZW_CONTROL(QzCreateVUI12Out),
    QZW_UINT(QzCreateVUI12Out, vuiId),
    QZW_STATUS(QzCreateVUI12Out),
};
const Member kQzDeleteVUI12In[] = {
    QZW_CONTROL(QzDeleteVUI12In),
    QZW_STRING(QzDeleteVUI12In, name, 255),
    QZW_UINT(QzDeleteVUI12In, vuiId),
};

#undef QZW_STATUS
#undef QZW_CONTROL

}  // namespace

// The table's name must be k followed by the record's name, or the routine does not compile. The
// member count is deduced from the array.
#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
// Expanded outside the unnamed namespace because the header declares these routines for other
// files.
QZW_VIEWS_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
// Built from the same list as the routines, so a record added there gets both.
const qz::wire::RecordInfo kRecords[] = {QZW_VIEWS_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(ViewsCallRecords, "view calls", kRecords)
