/*
 * Member tables of the internal-procedure records (wire_call_internal.h).
 */
#include "wire/wire_call_internal.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

// An optional single character. Decoding allocates two zeroed bytes for
// the one character that arrives, so the result is always a terminated
// text; only the first character is ever sent.
#define QZW_OPT_CHAR(T, m) \
  {qz::wire::Op::Opt, 2, static_cast<uint32_t>(offsetof(T, m)), 0, 0, qz::wire::Proc(qz_xdr_char), nullptr, #m}

namespace {

#define QZW_CONTROL(T) QZW_REC(T, control, xdr_QzControlStruct12)
#define QZW_STATUS(T) QZW_REC(T, status, xdr_QzStatusList6)
#define QZW_FIELDS(T) QZW_REC(T, fieldList, xdr_QzFieldValueList)
#define QZW_SCHEMA(T) QZW_STRING(T, schema, 255)
#define QZW_ENTRY(T) QZW_REC(T, entryId, xdr_QzEntryIdList)

// ---- workflow entry operations ----
const Member kQzIWfCreateEntry12In[] = {QZW_SCHEMA(QzIWfCreateEntry12In), QZW_FIELDS(QzIWfCreateEntry12In)};
const Member kQzIWfCreateEntry13In[] = {QZW_SCHEMA(QzIWfCreateEntry13In), QZW_FIELDS(QzIWfCreateEntry13In),
                                        QZW_UINT(QzIWfCreateEntry13In, option)};
const Member kQzIWfCreateEntry12Out[] = {QZW_CHARS(QzIWfCreateEntry12Out, entryId),
                                         QZW_STATUS(QzIWfCreateEntry12Out)};
const Member kQzIWfSetEntry12In[] = {QZW_SCHEMA(QzIWfSetEntry12In), QZW_ENTRY(QzIWfSetEntry12In),
                                     QZW_FIELDS(QzIWfSetEntry12In)};
const Member kQzIWfSetEntry13In[] = {QZW_SCHEMA(QzIWfSetEntry13In), QZW_ENTRY(QzIWfSetEntry13In),
                                     QZW_FIELDS(QzIWfSetEntry13In), QZW_UINT(QzIWfSetEntry13In, option)};
const Member kQzIWfSetCurrEntry12In[] = {QZW_FIELDS(QzIWfSetCurrEntry12In)};
const Member kQzIWfSetCurrEntry13In[] = {QZW_FIELDS(QzIWfSetCurrEntry13In), QZW_UINT(QzIWfSetCurrEntry13In, option)};
const Member kQzIWfGetEntry12In[] = {
    QZW_SCHEMA(QzIWfGetEntry12In),
    QZW_ENTRY(QzIWfGetEntry12In),
    QZW_REC(QzIWfGetEntry12In, idList, xdr_QzInternalIdList),
    QZW_UINT(QzIWfGetEntry12In, mask),
};
const Member kQzIWfGetEntry12Out[] = {QZW_FIELDS(QzIWfGetEntry12Out), QZW_STATUS(QzIWfGetEntry12Out)};
const Member kQzIWfDeleteEntry12In[] = {QZW_SCHEMA(QzIWfDeleteEntry12In), QZW_ENTRY(QzIWfDeleteEntry12In),
                                        QZW_UINT(QzIWfDeleteEntry12In, deleteOption)};
const Member kQzIWfGetListEntryWithFields12In[] = {
    QZW_SCHEMA(QzIWfGetListEntryWithFields12In),
    QZW_REC(QzIWfGetListEntryWithFields12In, qualifier, xdr_QzQualifierStruct8),
    QZW_REC(QzIWfGetListEntryWithFields12In, getListFields, xdr_QzEntryListFieldList),
    QZW_REC(QzIWfGetListEntryWithFields12In, sortList, xdr_QzSortList),
    QZW_UINT(QzIWfGetListEntryWithFields12In, firstRetrieve),
    QZW_UINT(QzIWfGetListEntryWithFields12In, maxRetrieve),
    QZW_UCHAR(QzIWfGetListEntryWithFields12In, useLocale),
    QZW_UINT(QzIWfGetListEntryWithFields12In, mask),
};
const Member kQzIWfGetListEntryWithFields12Out[] = {
    QZW_REC(QzIWfGetListEntryWithFields12Out, entryList, xdr_QzEntryListFieldValueList6),
    QZW_UINT(QzIWfGetListEntryWithFields12Out, numMatches),
    QZW_STATUS(QzIWfGetListEntryWithFields12Out),
};
const Member kQzIWfSetEntry12Out[] = {QZW_STATUS(QzIWfSetEntry12Out)};
const Member kQzIWfSetCurrEntry12Out[] = {QZW_STATUS(QzIWfSetCurrEntry12Out)};
const Member kQzIWfDeleteEntry12Out[] = {QZW_STATUS(QzIWfDeleteEntry12Out)};
const Member kQzIWfFilterAPI14In[] = {QZW_STRING(QzIWfFilterAPI14In, name, 255),
                                      QZW_REC(QzIWfFilterAPI14In, valueList, xdr_QzValueList)};
const Member kQzIWfFilterAPI14Out[] = {QZW_REC(QzIWfFilterAPI14Out, valueList, xdr_QzValueList),
                                       QZW_STATUS(QzIWfFilterAPI14Out)};

// ---- keyword, SQL and qualification services ----
const Member kQzIConvertKeyWordToValue12In[] = {QZW_UINT(QzIConvertKeyWordToValue12In, keyword)};
const Member kQzIConvertKeyWordToValue12Out[] = {QZW_REC(QzIConvertKeyWordToValue12Out, value, xdr_QzValueStruct),
                                                 QZW_STATUS(QzIConvertKeyWordToValue12Out)};
const Member kQzICheckStringForKeyword12In[] = {
    QZW_OPT_CHAR(QzICheckStringForKeyword12In, charA),
    QZW_REC(QzICheckStringForKeyword12In, value, xdr_QzValueStruct),
    QZW_OPT_CHAR(QzICheckStringForKeyword12In, charB),
};
const Member kQzICheckStringForKeyword12Out[] = {QZW_STATUS(QzICheckStringForKeyword12Out)};
const Member kQzIFlushSQL12Out[] = {QZW_STATUS(QzIFlushSQL12Out)};
const Member kQzILoadQZQualifierStruct12In[] = {
    QZW_CONTROL(QzILoadQZQualifierStruct12In),
    QZW_SCHEMA(QzILoadQZQualifierStruct12In),
    QZW_STRING(QzILoadQZQualifierStruct12In, displayTag, 255),
    QZW_STRING(QzILoadQZQualifierStruct12In, qualString, QZW_NONE),
};
const Member kQzILoadQZQualifierStruct12Out[] = {
    QZW_REC(QzILoadQZQualifierStruct12Out, qualifier, xdr_QzQualifierStruct8),
    QZW_STATUS(QzILoadQZQualifierStruct12Out),
};

// ---- internal calls and trace log ----
const Member kQzIQueueInternalCall12In[] = {
    QZW_CONTROL(QzIQueueInternalCall12In), QZW_INT(QzIQueueInternalCall12In, value1),
    QZW_INT(QzIQueueInternalCall12In, value2), QZW_INT(QzIQueueInternalCall12In, value3)};
const Member kQzIQueueInternalCall12Out[] = {QZW_CONTROL(QzIQueueInternalCall12Out),
                                             QZW_STATUS(QzIQueueInternalCall12Out)};
const Member kQzIAddTimedCall12In[] = {
    QZW_CONTROL(QzIAddTimedCall12In),        QZW_OPT_CHAR(QzIAddTimedCall12In, charA),
    QZW_OPT_CHAR(QzIAddTimedCall12In, charB), QZW_OPT_CHAR(QzIAddTimedCall12In, charC),
    QZW_INT(QzIAddTimedCall12In, callTime),
};
const Member kQzIAddTimedCall12Out[] = {QZW_CONTROL(QzIAddTimedCall12Out), QZW_INT(QzIAddTimedCall12Out, timedCallId),
                                        QZW_STATUS(QzIAddTimedCall12Out)};
const Member kQzIRemoveTimedCall12In[] = {QZW_CONTROL(QzIRemoveTimedCall12In),
                                          QZW_INT(QzIRemoveTimedCall12In, timedCallId)};
const Member kQzIRemoveTimedCall12Out[] = {QZW_CONTROL(QzIRemoveTimedCall12Out), QZW_STATUS(QzIRemoveTimedCall12Out)};
const Member kQzIWriteTraceLog12In[] = {
    QZW_CONTROL(QzIWriteTraceLog12In),
    QZW_INT(QzIWriteTraceLog12In, value1),
    QZW_INT(QzIWriteTraceLog12In, value2),
    QZW_UCHAR(QzIWriteTraceLog12In, flagA),
    QZW_REC(QzIWriteTraceLog12In, statusList, xdr_QzStatusList6),
    QZW_UCHAR(QzIWriteTraceLog12In, flagB),
    QZW_STRING(QzIWriteTraceLog12In, text, QZW_NONE),
    QZW_UINT(QzIWriteTraceLog12In, value3),
};
const Member kQzIWriteTraceLog12Out[] = {QZW_CONTROL(QzIWriteTraceLog12Out), QZW_STATUS(QzIWriteTraceLog12Out)};

// ---- records no stub carries ----
const Member kQzIWfSetFilterPhasing14In[] = {QZW_UINT(QzIWfSetFilterPhasing14In, phasing)};
const Member kQzIWfSetFilterPhasing14Out[] = {QZW_STATUS(QzIWfSetFilterPhasing14Out)};
const Member kQzIGetServerProps13In[] = {QZW_CONTROL(QzIGetServerProps13In),
                                         QZW_REC(QzIGetServerProps13In, propIdList, xdr_QzUnsignedIntList)};
const Member kQzIGetServerProps13Out[] = {QZW_CONTROL(QzIGetServerProps13Out),
                                          QZW_REC(QzIGetServerProps13Out, propList, xdr_QzPropList),
                                          QZW_STATUS(QzIGetServerProps13Out)};

#undef QZW_CONTROL
#undef QZW_STATUS
#undef QZW_FIELDS
#undef QZW_SCHEMA
#undef QZW_ENTRY

}  // namespace

#undef QZW_OPT_CHAR

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_INTERNAL_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_INTERNAL_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(InternalCallRecords, "internal calls", kRecords)
