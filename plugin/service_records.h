/*
 * The records of the plug-in service protocol: what the host sends a
 * plug-in service (a database connector serving forms whose data lives in
 * an outside store, the filter-API call, signals, encryption information,
 * the key exchange) and what it gets back. The library itself never calls
 * these routines; it exports them for the host and for plug-in services.
 *
 * Every record comes in two generations: the first opens with
 * QzEsControlStruct (31-byte user name), the second (a 4 in its name) with
 * QzEsControlStruct4 (a counted user text and a property list). The layouts
 * are written once per call with the generation's members as parameters;
 * each routine is one walk of its member table (service_records.cpp).
 */
#ifndef QZI_SERVICE_RECORDS_H
#define QZI_SERVICE_RECORDS_H

#include <cstdint>

#include "qziapi.h"
#include "wire/wire_call_localized.h"
#include "wire/wire_defs.h"
#include "wire/wire_entrylist.h"
#include "wire/wire_header.h"
#include "wire/wire_limit.h"
#include "wire/wire_names.h"
#include "wire/wire_qual.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"
#include "wire/wire_special.h"
#include "wire/wire_value.h"

/* The 16 bytes of a control record that travel as they are. */
typedef char QzEsOpaque16[16];

struct QzEsControlStruct {
  int32_t cacheId;
  QzTimestamp operationTime;
  QzNameType user;
  QzEsOpaque16 sessionTag;
  QzByteList authString;
  uint32_t reserved1;
  uint32_t reserved2;
  uint32_t reserved3;
  uint32_t reserved4;
};
struct QzEsControlStruct4 {
  int32_t cacheId;
  QzTimestamp operationTime;
  char *user;
  QzEsOpaque16 sessionTag;
  QzByteList authString;
  QzPropList propList;
  uint32_t reserved1;
  uint32_t reserved2;
  uint32_t reserved3;
  uint32_t reserved4;
};
struct QzEsVendorFieldStruct {
  QzNameType8 fieldName;
  QzInternalId fieldId;
  uint32_t dataType;
};
QZW_LIST_TYPE(QzEsVendorFieldList, QzEsVendorFieldStruct);

/* Generic requests. */
struct QzEsRequestIn {
  uint32_t requestType;
  QzPropList propList;
};
struct QzEsRequestOut {
  QzPropList propList;
  QzStatusList6 status;
};
struct QzEsRequestIn2 {
  QzEsControlStruct control;
  uint32_t requestType;
  QzPropList propList;
};
struct QzEsRequestOut2 {
  QzEsControlStruct control;
  QzPropList propList;
  QzStatusList6 status;
};
struct QzEsRequest4In {
  QzEsControlStruct4 control;
  uint32_t requestType;
  QzPropList propList;
};
struct QzEsRequest4Out {
  QzEsControlStruct4 control;
  QzPropList propList;
  QzStatusList6 status;
};

/* The common head of most connector requests: the form, the outside
 * table (at most 256 bytes in the first generation, 2048 in the second),
 * the form's vendor fields and the transaction. */
#define QZI_ES_HEAD(Control) \
  Control control;           \
  QzNameType8 schema;        \
  char *tableName;           \
  QzEsVendorFieldList vendorFields; \
  QzInternalId transId

/* The records of one generation: G is the name's generation mark ("" or
 * 4), Control its control record, Entry the type of an entry id (one id in
 * the first generation, a list in the second), Forms, Schema, Mappings and
 * Limits the layouts of the form and field records it carries, Signals its
 * signal list. */
#define QZI_ES_RECORDS(G, Control, Entry, Forms, Schema, Mappings, Limits, Signals) \
  struct QzEsQzdbcCreate##G##In {                                                   \
    QZI_ES_HEAD(Control);                                                           \
    QzFieldValueList fieldList;                                                     \
    Entry entryId;                                                                  \
  };                                                                                \
  struct QzEsQzdbcCreate##G##Out {                                                  \
    Control control;                                                                \
    Entry entryId;                                                                  \
    QzStatusList6 status;                                                           \
  };                                                                                \
  struct QzEsQzdbcGet##G##In {                                                      \
    QZI_ES_HEAD(Control);                                                           \
    Entry entryId;                                                                  \
    QzInternalIdList idList;                                                        \
  };                                                                                \
  struct QzEsQzdbcGet##G##Out {                                                     \
    Control control;                                                                \
    QzFieldValueList fieldList;                                                     \
    QzStatusList6 status;                                                           \
  };                                                                                \
  struct QzEsQzdbcSet##G##In {                                                      \
    QZI_ES_HEAD(Control);                                                           \
    Entry entryId;                                                                  \
    QzFieldValueList fieldList;                                                     \
    QzTimestamp getTime;                                                            \
  };                                                                                \
  struct QzEsQzdbcSet##G##Out {                                                     \
    Control control;                                                                \
    QzStatusList6 status;                                                           \
  };                                                                                \
  struct QzEsQzdbcDelete##G##In {                                                   \
    QZI_ES_HEAD(Control);                                                           \
    Entry entryId;                                                                  \
    QzBoolean deleteOption;                                                         \
  };                                                                                \
  struct QzEsQzdbcDelete##G##Out {                                                  \
    Control control;                                                                \
    QzStatusList6 status;                                                           \
  };                                                                                \
  struct QzEsQzdbcGetBlob##G##In {                                                  \
    QZI_ES_HEAD(Control);                                                           \
    Entry entryId;                                                                  \
    QzInternalId fieldId;                                                           \
  };                                                                                \
  struct QzEsQzdbcGetBlob##G##Out {                                                 \
    Control control;                                                                \
    uint32_t blob_len;                                                              \
    char *blob_val;                                                                 \
    QzStatusList6 status;                                                           \
  };                                                                                \
  struct QzEsQzdbcGlewf##G##In {                                                    \
    QZI_ES_HEAD(Control);                                                           \
    QzQualifierStruct8 qualifier;                                                   \
    QzEntryListFieldList getListFields;                                             \
    QzSortList sortList;                                                            \
    uint32_t firstRetrieve;                                                         \
    uint32_t maxRetrieve;                                                           \
  };                                                                                \
  struct QzEsQzdbcGlewf##G##Out {                                                   \
    Control control;                                                                \
    QzEntryListFieldValueList6 entryList;                                           \
    uint32_t numMatches;                                                            \
    QzStatusList6 status;                                                           \
  };                                                                                \
  struct QzEsQzdbcGetEntryStatistics##G##In {                                       \
    QZI_ES_HEAD(Control);                                                           \
    QzQualifierStruct8 qualifier;                                                   \
    QzFieldValueOrArithStruct8 target;                                              \
    uint32_t statistic;                                                             \
    QzInternalIdList groupByList;                                                   \
  };                                                                                \
  struct QzEsQzdbcGetEntryStatistics##G##Out {                                      \
    Control control;                                                                \
    QzStatisticsResultList results;                                                 \
    QzStatusList6 status;                                                           \
  };                                                                                \
  struct QzEsQzdbcCommit##G##In {                                                   \
    Control control;                                                                \
    QzNameType8 name;                                                               \
    QzInternalId transId;                                                           \
  };                                                                                \
  struct QzEsQzdbcCommit##G##Out {                                                  \
    Control control;                                                                \
    QzStatusList6 status;                                                           \
  };                                                                                \
  typedef QzEsQzdbcCommit##G##In QzEsQzdbcRollback##G##In;                          \
  typedef QzEsQzdbcCommit##G##Out QzEsQzdbcRollback##G##Out;                        \
  typedef QzEsQzdbcCommit##G##In QzEsQzdbcCancelQuery##G##In;                       \
  typedef QzEsQzdbcCommit##G##Out QzEsQzdbcCancelQuery##G##Out;                     \
  struct QzEsQzdbcGetListForms##G##In {                                             \
    Control control;                                                                \
  };                                                                                \
  struct QzEsQzdbcGetListForms##G##Out {                                            \
    Control control;                                                                \
    Forms schemaList;                                                               \
    QzStatusList6 status;                                                           \
  };                                                                                \
  struct QzEsQzdbcGetMultipleFields##G##In {                                        \
    Control control;                                                                \
    QzNameType8 name;                                                               \
    Schema schema;                                                                  \
  };                                                                                \
  struct QzEsQzdbcGetMultipleFields##G##Out {                                       \
    Control control;                                                                \
    Mappings fieldMapping;                                                          \
    Limits limitList;                                                               \
    QzUnsignedIntList dataType;                                                     \
    QzStatusList6 status;                                                           \
  };                                                                                \
  struct QzEsFilterApi##G##In {                                                     \
    Control control;                                                                \
    QzNameType8 name;                                                               \
    QzValueList valueList;                                                          \
  };                                                                                \
  struct QzEsFilterApi##G##Out {                                                    \
    Control control;                                                                \
    QzValueList valueList;                                                          \
    QzStatusList6 status;                                                           \
  };                                                                                \
  struct QzEsSignal##G##In {                                                        \
    Control control;                                                                \
    Signals signalList;                                                             \
  };                                                                                \
  struct QzEsSignal##G##Out {                                                       \
    Control control;                                                                \
    QzStatusList6 status;                                                           \
  };                                                                                \
  struct QzEsGetEncryptInfo##G##In {                                                \
    Control control;                                                                \
    QzServerInfoRequestList requestList;                                            \
  };                                                                                \
  struct QzEsGetEncryptInfo##G##Out {                                               \
    Control control;                                                                \
    QzServerInfoList serverInfoList;                                                \
    QzStatusList6 status;                                                           \
  };                                                                                \
  struct QzEsKeyExchangeBegin##G##In {                                              \
    Control control;                                                                \
    QzRandomBytes randBytes;                                                        \
  };                                                                                \
  struct QzEsKeyExchangeBegin##G##Out {                                             \
    Control control;                                                                \
    QzRandomBytes randBytes;                                                        \
    int32_t sessionId;                                                              \
    QzStatusList6 status;                                                           \
  };                                                                                \
  struct QzEsKeyExchangeFinal##G##In {                                              \
    Control control;                                                                \
    int32_t sessionId;                                                              \
    uint32_t encPreMasterKey_len;                                                   \
    char *encPreMasterKey_val;                                                      \
  };                                                                                \
  struct QzEsKeyExchangeFinal##G##Out {                                             \
    Control control;                                                                \
    uint32_t encSessionId_len;                                                      \
    char *encSessionId_val;                                                         \
    QzStatusList6 status;                                                           \
  };

QZI_ES_RECORDS(, QzEsControlStruct, QzEntryIdType, QzCompoundSchemaList8, QzCompoundSchema8, QzFieldMappingList8,
               QzFieldLimitList8, QzSignalList)
QZI_ES_RECORDS(4, QzEsControlStruct4, QzEntryIdList, QzCompoundSchemaList12, QzCompoundSchema12,
               QzFieldMappingList10, QzFieldLimitList12, QzSignalList9)
#undef QZI_ES_RECORDS

/* The further replies of the multiple-fields call and the further signal
 * request. */
struct QzEsQzdbcGetMultipleFields10Out {
  QzEsControlStruct control;
  QzFieldMappingList10 fieldMapping;
  QzFieldLimitList10 limitList;
  QzUnsignedIntList dataType;
  QzStatusList6 status;
};
struct QzEsQzdbcGetMultipleFields5Out {
  QzEsControlStruct4 control;
  QzFieldMappingList10 fieldMapping;
  QzFieldLimitList14 limitList;
  QzUnsignedIntList dataType;
  QzStatusList6 status;
};
struct QzEsSignal9In {
  QzEsControlStruct control;
  QzSignalList9 signalList;
};

/* The calls of both generations, X(call): their In and Out records. */
#define QZI_ES_CALLS(X)                                                                             \
  X(QzEsQzdbcCreate) X(QzEsQzdbcGet) X(QzEsQzdbcSet) X(QzEsQzdbcDelete) X(QzEsQzdbcGetBlob)         \
  X(QzEsQzdbcGlewf) X(QzEsQzdbcGetEntryStatistics) X(QzEsQzdbcCommit) X(QzEsQzdbcRollback)          \
  X(QzEsQzdbcCancelQuery) X(QzEsQzdbcGetListForms) X(QzEsQzdbcGetMultipleFields) X(QzEsFilterApi)   \
  X(QzEsSignal) X(QzEsGetEncryptInfo) X(QzEsKeyExchangeBegin) X(QzEsKeyExchangeFinal)

/* Every record, X(record): 81 routines. */
#define QZI_ES_CALL_RECORDS(C) X(C##In) X(C##Out) X(C##4In) X(C##4Out)
#define QZI_ES_ALL_RECORDS(X_)                                                                       \
  X_(QzEsControlStruct) X_(QzEsControlStruct4) X_(QzEsVendorFieldStruct) X_(QzEsVendorFieldList)     \
  X_(QzEsRequestIn) X_(QzEsRequestOut) X_(QzEsRequestIn2) X_(QzEsRequestOut2) X_(QzEsRequest4In)     \
  X_(QzEsRequest4Out) X_(QzEsQzdbcGetMultipleFields10Out) X_(QzEsQzdbcGetMultipleFields5Out)         \
  X_(QzEsSignal9In)

extern "C" {
#define QZI_ES_DECLARE(T) QZI_EXPORT XdrBool xdr_##T(XdrStream *xdrs, T *record);
QZI_ES_ALL_RECORDS(QZI_ES_DECLARE)
#define X(T) QZI_ES_DECLARE(T)
#define QZI_ES_DECLARE_CALL(C) QZI_ES_CALL_RECORDS(C)
QZI_ES_CALLS(QZI_ES_DECLARE_CALL)
#undef QZI_ES_DECLARE_CALL
#undef X
#undef QZI_ES_DECLARE
}

namespace qzi {

/* The records above with their member tables (tests and tools walk
 * them): 81 rows. */
constexpr size_t kServiceRecordCount = 81;
qz::wire::RecordSet ServiceRecords();

}  // namespace qzi

#endif
