/*
 * Member tables of the plug-in service protocol records
 * (service_records.h): the tables of one generation are written once, with
 * the generation's control record, table-name bound and entry-id row as
 * parameters. Counted members go through the wire codec's primitives, which
 * never allocate ahead of what arrived: a hostile count costs no more than
 * the bytes that came with it.
 */
#include "service_records.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

/* The 16 bytes of a control record: bytes, never text. */
XdrBool xdr_EsOpaque16(XdrStream *xdrs, char *bytes) { return qz_xdr_opaque(xdrs, bytes, sizeof(QzEsOpaque16)); }

const Member kQzEsControlStruct[] = {
    QZW_INT(QzEsControlStruct, cacheId),
    QZW_INT(QzEsControlStruct, operationTime),
    QZW_CHARS(QzEsControlStruct, user),
    QZW_REC(QzEsControlStruct, sessionTag, xdr_EsOpaque16),
    QZW_REC(QzEsControlStruct, authString, xdr_QzByteList),
    QZW_UINT(QzEsControlStruct, reserved1),
    QZW_UINT(QzEsControlStruct, reserved2),
    QZW_UINT(QzEsControlStruct, reserved3),
    QZW_UINT(QzEsControlStruct, reserved4),
};
const Member kQzEsControlStruct4[] = {
    QZW_INT(QzEsControlStruct4, cacheId),
    QZW_INT(QzEsControlStruct4, operationTime),
    QZW_STRING(QzEsControlStruct4, user, QZW_NONE),
    QZW_REC(QzEsControlStruct4, sessionTag, xdr_EsOpaque16),
    QZW_REC(QzEsControlStruct4, authString, xdr_QzByteList),
    QZW_REC(QzEsControlStruct4, propList, xdr_QzPropList),
    QZW_UINT(QzEsControlStruct4, reserved1),
    QZW_UINT(QzEsControlStruct4, reserved2),
    QZW_UINT(QzEsControlStruct4, reserved3),
    QZW_UINT(QzEsControlStruct4, reserved4),
};
const Member kQzEsVendorFieldStruct[] = {
    QZW_CHARS(QzEsVendorFieldStruct, fieldName),
    QZW_UINT(QzEsVendorFieldStruct, fieldId),
    QZW_UINT(QzEsVendorFieldStruct, dataType),
};
const Member kQzEsVendorFieldList[] = {
    QZW_LIST(QzEsVendorFieldList, QzEsVendorFieldList, QzEsVendorFieldStruct, xdr_QzEsVendorFieldStruct)};

#define QZI_CONTROL(T, C) QZW_REC(T, control, xdr_##C)
#define QZI_STATUS(T) QZW_REC(T, status, xdr_QzStatusList6)

const Member kQzEsRequestIn[] = {QZW_UINT(QzEsRequestIn, requestType),
                                 QZW_REC(QzEsRequestIn, propList, xdr_QzPropList)};
const Member kQzEsRequestOut[] = {QZW_REC(QzEsRequestOut, propList, xdr_QzPropList), QZI_STATUS(QzEsRequestOut)};
const Member kQzEsRequestIn2[] = {QZI_CONTROL(QzEsRequestIn2, QzEsControlStruct),
                                  QZW_UINT(QzEsRequestIn2, requestType),
                                  QZW_REC(QzEsRequestIn2, propList, xdr_QzPropList)};
const Member kQzEsRequestOut2[] = {QZI_CONTROL(QzEsRequestOut2, QzEsControlStruct),
                                   QZW_REC(QzEsRequestOut2, propList, xdr_QzPropList), QZI_STATUS(QzEsRequestOut2)};
const Member kQzEsRequest4In[] = {QZI_CONTROL(QzEsRequest4In, QzEsControlStruct4),
                                  QZW_UINT(QzEsRequest4In, requestType),
                                  QZW_REC(QzEsRequest4In, propList, xdr_QzPropList)};
const Member kQzEsRequest4Out[] = {QZI_CONTROL(QzEsRequest4Out, QzEsControlStruct4),
                                   QZW_REC(QzEsRequest4Out, propList, xdr_QzPropList), QZI_STATUS(QzEsRequest4Out)};

/* Entry ids: one inline id in the first generation, a list in the
 * second. */
#define QZI_ENTRY_ONE(T) QZW_CHARS(T, entryId)
#define QZI_ENTRY_LIST(T) QZW_REC(T, entryId, xdr_QzEntryIdList)

#define QZI_HEAD(T, C, bound)                                                                   \
  QZI_CONTROL(T, C), QZW_CHARS(T, schema), QZW_STRING(T, tableName, bound),                    \
      QZW_REC(T, vendorFields, xdr_QzEsVendorFieldList), QZW_UINT(T, transId)

/* The tables of one generation (the parameters as QZI_ES_RECORDS, with the
 * table name's bound and the entry-id row). */
#define QZI_TABLES(G, C, bound, ENTRY, Forms, Schema, Mappings, Limits, Signals)                             \
  const Member kQzEsQzdbcCreate##G##In[] = {QZI_HEAD(QzEsQzdbcCreate##G##In, C, bound),                     \
                                            QZW_REC(QzEsQzdbcCreate##G##In, fieldList, xdr_QzFieldValueList), \
                                            ENTRY(QzEsQzdbcCreate##G##In)};                                 \
  const Member kQzEsQzdbcCreate##G##Out[] = {QZI_CONTROL(QzEsQzdbcCreate##G##Out, C),                       \
                                             ENTRY(QzEsQzdbcCreate##G##Out), QZI_STATUS(QzEsQzdbcCreate##G##Out)}; \
  const Member kQzEsQzdbcGet##G##In[] = {QZI_HEAD(QzEsQzdbcGet##G##In, C, bound), ENTRY(QzEsQzdbcGet##G##In),  \
                                         QZW_REC(QzEsQzdbcGet##G##In, idList, xdr_QzInternalIdList)};       \
  const Member kQzEsQzdbcGet##G##Out[] = {QZI_CONTROL(QzEsQzdbcGet##G##Out, C),                             \
                                          QZW_REC(QzEsQzdbcGet##G##Out, fieldList, xdr_QzFieldValueList),   \
                                          QZI_STATUS(QzEsQzdbcGet##G##Out)};                                \
  const Member kQzEsQzdbcSet##G##In[] = {QZI_HEAD(QzEsQzdbcSet##G##In, C, bound), ENTRY(QzEsQzdbcSet##G##In),  \
                                         QZW_REC(QzEsQzdbcSet##G##In, fieldList, xdr_QzFieldValueList),     \
                                         QZW_INT(QzEsQzdbcSet##G##In, getTime)};                            \
  const Member kQzEsQzdbcSet##G##Out[] = {QZI_CONTROL(QzEsQzdbcSet##G##Out, C), QZI_STATUS(QzEsQzdbcSet##G##Out)}; \
  const Member kQzEsQzdbcDelete##G##In[] = {QZI_HEAD(QzEsQzdbcDelete##G##In, C, bound),                     \
                                            ENTRY(QzEsQzdbcDelete##G##In),                                  \
                                            QZW_UCHAR(QzEsQzdbcDelete##G##In, deleteOption)};               \
  const Member kQzEsQzdbcDelete##G##Out[] = {QZI_CONTROL(QzEsQzdbcDelete##G##Out, C),                       \
                                             QZI_STATUS(QzEsQzdbcDelete##G##Out)};                          \
  const Member kQzEsQzdbcGetBlob##G##In[] = {QZI_HEAD(QzEsQzdbcGetBlob##G##In, C, bound),                   \
                                             ENTRY(QzEsQzdbcGetBlob##G##In),                                \
                                             QZW_UINT(QzEsQzdbcGetBlob##G##In, fieldId)};                   \
  const Member kQzEsQzdbcGetBlob##G##Out[] = {QZI_CONTROL(QzEsQzdbcGetBlob##G##Out, C),                     \
                                              QZW_BYTES(QzEsQzdbcGetBlob##G##Out, blob),                    \
                                              QZI_STATUS(QzEsQzdbcGetBlob##G##Out)};                        \
  const Member kQzEsQzdbcGlewf##G##In[] = {                                                                 \
      QZI_HEAD(QzEsQzdbcGlewf##G##In, C, bound),                                                            \
      QZW_REC(QzEsQzdbcGlewf##G##In, qualifier, xdr_QzQualifierStruct8),                                    \
      QZW_REC(QzEsQzdbcGlewf##G##In, getListFields, xdr_QzEntryListFieldList),                              \
      QZW_REC(QzEsQzdbcGlewf##G##In, sortList, xdr_QzSortList),                                             \
      QZW_UINT(QzEsQzdbcGlewf##G##In, firstRetrieve),                                                       \
      QZW_UINT(QzEsQzdbcGlewf##G##In, maxRetrieve)};                                                        \
  const Member kQzEsQzdbcGlewf##G##Out[] = {                                                                \
      QZI_CONTROL(QzEsQzdbcGlewf##G##Out, C),                                                               \
      QZW_REC(QzEsQzdbcGlewf##G##Out, entryList, xdr_QzEntryListFieldValueList6),                           \
      QZW_UINT(QzEsQzdbcGlewf##G##Out, numMatches), QZI_STATUS(QzEsQzdbcGlewf##G##Out)};                    \
  const Member kQzEsQzdbcGetEntryStatistics##G##In[] = {                                                    \
      QZI_HEAD(QzEsQzdbcGetEntryStatistics##G##In, C, bound),                                               \
      QZW_REC(QzEsQzdbcGetEntryStatistics##G##In, qualifier, xdr_QzQualifierStruct8),                       \
      QZW_REC(QzEsQzdbcGetEntryStatistics##G##In, target, xdr_QzFieldValueOrArithStruct8),                  \
      QZW_UINT(QzEsQzdbcGetEntryStatistics##G##In, statistic),                                              \
      QZW_REC(QzEsQzdbcGetEntryStatistics##G##In, groupByList, xdr_QzInternalIdList)};                      \
  const Member kQzEsQzdbcGetEntryStatistics##G##Out[] = {                                                   \
      QZI_CONTROL(QzEsQzdbcGetEntryStatistics##G##Out, C),                                                  \
      QZW_REC(QzEsQzdbcGetEntryStatistics##G##Out, results, xdr_QzStatisticsResultList),                    \
      QZI_STATUS(QzEsQzdbcGetEntryStatistics##G##Out)};                                                     \
  QZI_TRANSACTION(QzEsQzdbcCommit##G, C)                                                                    \
  QZI_TRANSACTION(QzEsQzdbcRollback##G, C)                                                                  \
  QZI_TRANSACTION(QzEsQzdbcCancelQuery##G, C)                                                               \
  const Member kQzEsQzdbcGetListForms##G##In[] = {QZI_CONTROL(QzEsQzdbcGetListForms##G##In, C)};            \
  const Member kQzEsQzdbcGetListForms##G##Out[] = {                                                         \
      QZI_CONTROL(QzEsQzdbcGetListForms##G##Out, C),                                                        \
      QZW_REC(QzEsQzdbcGetListForms##G##Out, schemaList, xdr_##Forms),                                      \
      QZI_STATUS(QzEsQzdbcGetListForms##G##Out)};                                                           \
  const Member kQzEsQzdbcGetMultipleFields##G##In[] = {                                                     \
      QZI_CONTROL(QzEsQzdbcGetMultipleFields##G##In, C), QZW_CHARS(QzEsQzdbcGetMultipleFields##G##In, name), \
      QZW_REC(QzEsQzdbcGetMultipleFields##G##In, schema, xdr_##Schema)};                                    \
  const Member kQzEsQzdbcGetMultipleFields##G##Out[] = {QZI_MULTIPLE_FIELDS_OUT(                            \
      QzEsQzdbcGetMultipleFields##G##Out, C, Mappings, Limits)};                                            \
  const Member kQzEsFilterApi##G##In[] = {QZI_CONTROL(QzEsFilterApi##G##In, C),                             \
                                          QZW_CHARS(QzEsFilterApi##G##In, name),                            \
                                          QZW_REC(QzEsFilterApi##G##In, valueList, xdr_QzValueList)};       \
  const Member kQzEsFilterApi##G##Out[] = {QZI_CONTROL(QzEsFilterApi##G##Out, C),                           \
                                           QZW_REC(QzEsFilterApi##G##Out, valueList, xdr_QzValueList),      \
                                           QZI_STATUS(QzEsFilterApi##G##Out)};                              \
  const Member kQzEsSignal##G##In[] = {QZI_CONTROL(QzEsSignal##G##In, C),                                   \
                                       QZW_REC(QzEsSignal##G##In, signalList, xdr_##Signals)};              \
  const Member kQzEsSignal##G##Out[] = {QZI_CONTROL(QzEsSignal##G##Out, C), QZI_STATUS(QzEsSignal##G##Out)};   \
  const Member kQzEsGetEncryptInfo##G##In[] = {                                                             \
      QZI_CONTROL(QzEsGetEncryptInfo##G##In, C),                                                            \
      QZW_REC(QzEsGetEncryptInfo##G##In, requestList, xdr_QzServerInfoRequestList)};                        \
  const Member kQzEsGetEncryptInfo##G##Out[] = {                                                            \
      QZI_CONTROL(QzEsGetEncryptInfo##G##Out, C),                                                           \
      QZW_REC(QzEsGetEncryptInfo##G##Out, serverInfoList, xdr_QzServerInfoList),                            \
      QZI_STATUS(QzEsGetEncryptInfo##G##Out)};                                                              \
  const Member kQzEsKeyExchangeBegin##G##In[] = {                                                           \
      QZI_CONTROL(QzEsKeyExchangeBegin##G##In, C),                                                          \
      QZW_REC(QzEsKeyExchangeBegin##G##In, randBytes, xdr_QzRandomBytes)};                                  \
  const Member kQzEsKeyExchangeBegin##G##Out[] = {                                                          \
      QZI_CONTROL(QzEsKeyExchangeBegin##G##Out, C),                                                         \
      QZW_REC(QzEsKeyExchangeBegin##G##Out, randBytes, xdr_QzRandomBytes),                                  \
      QZW_INT(QzEsKeyExchangeBegin##G##Out, sessionId), QZI_STATUS(QzEsKeyExchangeBegin##G##Out)};          \
  const Member kQzEsKeyExchangeFinal##G##In[] = {QZI_CONTROL(QzEsKeyExchangeFinal##G##In, C),               \
                                                 QZW_INT(QzEsKeyExchangeFinal##G##In, sessionId),           \
                                                 QZW_BYTES(QzEsKeyExchangeFinal##G##In, encPreMasterKey)};  \
  const Member kQzEsKeyExchangeFinal##G##Out[] = {QZI_CONTROL(QzEsKeyExchangeFinal##G##Out, C),             \
                                                  QZW_BYTES(QzEsKeyExchangeFinal##G##Out, encSessionId),    \
                                                  QZI_STATUS(QzEsKeyExchangeFinal##G##Out)};

/* Commit, roll-back and query cancel: a name and a transaction. */
#define QZI_TRANSACTION(R, C)                                                                     \
  const Member k##R##In[] = {QZI_CONTROL(R##In, C), QZW_CHARS(R##In, name), QZW_UINT(R##In, transId)}; \
  const Member k##R##Out[] = {QZI_CONTROL(R##Out, C), QZI_STATUS(R##Out)};

#define QZI_MULTIPLE_FIELDS_OUT(T, C, Mappings, Limits)                                              \
  QZI_CONTROL(T, C), QZW_REC(T, fieldMapping, xdr_##Mappings), QZW_REC(T, limitList, xdr_##Limits), \
      QZW_REC(T, dataType, xdr_QzUnsignedIntList), QZI_STATUS(T)

QZI_TABLES(, QzEsControlStruct, 256, QZI_ENTRY_ONE, QzCompoundSchemaList8, QzCompoundSchema8, QzFieldMappingList8,
           QzFieldLimitList8, QzSignalList)
QZI_TABLES(4, QzEsControlStruct4, 2048, QZI_ENTRY_LIST, QzCompoundSchemaList12, QzCompoundSchema12,
           QzFieldMappingList10, QzFieldLimitList12, QzSignalList9)
#undef QZI_TABLES

const Member kQzEsQzdbcGetMultipleFields10Out[] = {QZI_MULTIPLE_FIELDS_OUT(
    QzEsQzdbcGetMultipleFields10Out, QzEsControlStruct, QzFieldMappingList10, QzFieldLimitList10)};
const Member kQzEsQzdbcGetMultipleFields5Out[] = {QZI_MULTIPLE_FIELDS_OUT(
    QzEsQzdbcGetMultipleFields5Out, QzEsControlStruct4, QzFieldMappingList10, QzFieldLimitList14)};
const Member kQzEsSignal9In[] = {QZI_CONTROL(QzEsSignal9In, QzEsControlStruct),
                                 QZW_REC(QzEsSignal9In, signalList, xdr_QzSignalList9)};
#undef QZI_MULTIPLE_FIELDS_OUT
#undef QZI_TRANSACTION
#undef QZI_HEAD
#undef QZI_ENTRY_ONE
#undef QZI_ENTRY_LIST
#undef QZI_STATUS
#undef QZI_CONTROL

}  // namespace

#define QZI_ROUTINE(T)                                                  \
  XdrBool xdr_##T(XdrStream *xdrs, T *record) {                         \
    return qz::wire::CodeRecord(xdrs, k##T, record);               \
  }
QZI_ES_ALL_RECORDS(QZI_ROUTINE)
#define X(T) QZI_ROUTINE(T)
#define QZI_CALL_ROUTINES(C) QZI_ES_CALL_RECORDS(C)
QZI_ES_CALLS(QZI_CALL_ROUTINES)
#undef QZI_CALL_ROUTINES
#undef X

namespace {
#define QZI_INFO(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {
    QZI_ES_ALL_RECORDS(QZI_INFO)
#define X(T) QZI_INFO(T)
#define QZI_CALL_INFO(C) QZI_ES_CALL_RECORDS(C)
        QZI_ES_CALLS(QZI_CALL_INFO)
#undef QZI_CALL_INFO
#undef X
};
#undef QZI_INFO
static_assert(sizeof(kRecords) / sizeof(kRecords[0]) == qzi::kServiceRecordCount, "81 records");
}  // namespace

qz::wire::RecordSet qzi::ServiceRecords() {
  return {"plug-in service protocol", kRecords, sizeof(kRecords) / sizeof(kRecords[0])};
}
