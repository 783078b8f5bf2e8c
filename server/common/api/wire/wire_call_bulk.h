/*
 * Call records of the XML entry calls (119-122, 153), the bulk-entry call
 * (134) with its operation and result unions, the block-wise entry list
 * (135), the service call (136) and the calls that create or change many
 * fields of one form (151, 152). XML layouts: no number for versions 9-10
 * (version-6 header), 11 and 12 for versions 12-14. A bulk operation is the
 * complete request record of its entry call, header included, so a bulk
 * request of n operations carries n + 1 headers.
 */
#ifndef QZ_WIRE_WIRE_CALL_BULK_H
#define QZ_WIRE_WIRE_CALL_BULK_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_call_entry.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_defs.h"
#include "wire/wire_header.h"
#include "wire/wire_index.h"
#include "wire/wire_limit.h"
#include "wire/wire_names.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"
#include "wire/wire_user.h"
#include "wire/wire_value.h"

/* ---- XML entry calls ---- */
struct QzXmlCreateEntryIn {
  QzControlStruct6 control;
  char *inputMapping;
  char *inputDoc;
  char *outputMapping;
  char *optionDoc;
};
struct QzXmlSetEntryIn {
  QzControlStruct6 control;
  char *queryMapping;
  char *queryDoc;
  char *inputMapping;
  char *inputDoc;
  char *outputMapping;
  char *optionDoc;
};
struct QzXmlGetEntryIn {
  QzControlStruct6 control;
  char *queryMapping;
  char *queryDoc;
  char *outputMapping;
  char *optionDoc;
};
struct QzXmlDeleteEntryIn {
  QzControlStruct6 control;
  char *queryMapping;
  char *queryDoc;
  char *inputMapping;
  char *inputDoc;
  char *optionDoc;
};
struct QzXmlCreateEntryOut {
  QzControlStruct6 control;
  uint32_t outputDoc_len;
  char *outputDoc_val;
  QzStatusList6 status;
};
struct QzXmlSetEntryOut {
  QzControlStruct6 control;
  uint32_t outputDoc_len;
  char *outputDoc_val;
  QzStatusList6 status;
};
struct QzXmlGetEntryOut {
  QzControlStruct6 control;
  uint32_t outputDoc_len;
  char *outputDoc_val;
  QzStatusList6 status;
};
struct QzXmlDeleteEntryOut {
  QzControlStruct6 control;
  QzStatusList6 status;
};
struct QzXmlCreateEntry11In {
  QzControlStruct11 control;
  char *inputMapping;
  char *inputDoc;
  char *outputMapping;
  char *optionDoc;
};
struct QzXmlSetEntry11In {
  QzControlStruct11 control;
  char *queryMapping;
  char *queryDoc;
  char *inputMapping;
  char *inputDoc;
  char *outputMapping;
  char *optionDoc;
};
struct QzXmlGetEntry11In {
  QzControlStruct11 control;
  char *queryMapping;
  char *queryDoc;
  char *outputMapping;
  char *optionDoc;
};
struct QzXmlDeleteEntry11In {
  QzControlStruct11 control;
  char *queryMapping;
  char *queryDoc;
  char *inputMapping;
  char *inputDoc;
  char *optionDoc;
};
struct QzXmlCreateEntry11Out {
  QzControlStruct11 control;
  uint32_t outputDoc_len;
  char *outputDoc_val;
  QzStatusList6 status;
};
struct QzXmlSetEntry11Out {
  QzControlStruct11 control;
  uint32_t outputDoc_len;
  char *outputDoc_val;
  QzStatusList6 status;
};
struct QzXmlGetEntry11Out {
  QzControlStruct11 control;
  uint32_t outputDoc_len;
  char *outputDoc_val;
  QzStatusList6 status;
};
struct QzXmlDeleteEntry11Out {
  QzControlStruct11 control;
  QzStatusList6 status;
};
struct QzXmlCreateEntry12In {
  QzControlStruct12 control;
  char *inputMapping;
  char *inputDoc;
  char *outputMapping;
  char *optionDoc;
};
struct QzXmlSetEntry12In {
  QzControlStruct12 control;
  char *queryMapping;
  char *queryDoc;
  char *inputMapping;
  char *inputDoc;
  char *outputMapping;
  char *optionDoc;
};
struct QzXmlGetEntry12In {
  QzControlStruct12 control;
  char *queryMapping;
  char *queryDoc;
  char *outputMapping;
  char *optionDoc;
};
struct QzXmlDeleteEntry12In {
  QzControlStruct12 control;
  char *queryMapping;
  char *queryDoc;
  char *inputMapping;
  char *inputDoc;
  char *optionDoc;
};
struct QzXmlCreateEntry12Out {
  QzControlStruct12 control;
  uint32_t outputDoc_len;
  char *outputDoc_val;
  QzStatusList6 status;
};
struct QzXmlSetEntry12Out {
  QzControlStruct12 control;
  uint32_t outputDoc_len;
  char *outputDoc_val;
  QzStatusList6 status;
};
struct QzXmlGetEntry12Out {
  QzControlStruct12 control;
  uint32_t outputDoc_len;
  char *outputDoc_val;
  QzStatusList6 status;
};
struct QzXmlDeleteEntry12Out {
  QzControlStruct12 control;
  QzStatusList6 status;
};

struct QzXmlServiceEntry13In {
  QzControlStruct12 control;
  char *queryMapping;
  char *queryDoc;
  char *inputMapping;
  char *inputDoc;
  char *outputMapping;
  char *optionDoc;
};
struct QzXmlServiceEntry13Out {
  QzControlStruct12 control;
  uint32_t outputDoc_len;
  char *outputDoc_val;
  QzStatusList6 status;
};

/* ---- bulk entry ---- */
/* Operation kinds of the bulk queue: the tags of both unions. */
enum QzBulkEntryCallType : uint32_t {
  kQzBulkNone = 0,
  kQzBulkCreate = 1,
  kQzBulkSet = 2,
  kQzBulkDelete = 3,
  kQzBulkMerge = 4,
  kQzBulkXmlCreate = 5,
  kQzBulkXmlSet = 6,
  kQzBulkXmlDelete = 7,
};

struct QzBulkEntryArgStruct {
  uint32_t entryCallType;
  union {
    QzCreateEntry8In createEntry;
    QzSetEntry8In setEntry;
    QzDeleteEntry8In deleteEntry;
    QzMergeEntry8In mergeEntry;
    QzXmlCreateEntryIn xmlCreateEntry;
    QzXmlSetEntryIn xmlSetEntry;
    QzXmlDeleteEntryIn xmlDeleteEntry;
  } QzBulkEntryArgStruct_u;
};
struct QzBulkEntryReturn {
  uint32_t entryCallType;
  union {
    QzCreateEntry6Out createEntryRet;
    QzStatusOnly6Out setEntryRet;
    QzStatusOnly6Out deleteEntryRet;
    QzCreateEntry6Out mergeEntryRet;
    QzXmlCreateEntryOut xmlCreateEntryRet;
    QzXmlSetEntryOut xmlSetEntryRet;
    QzXmlDeleteEntryOut xmlDeleteEntryRet;
  } QzBulkEntryReturn_u;
};
struct QzBulkEntryArgStruct11 {
  uint32_t entryCallType;
  union {
    QzCreateEntry11In createEntry;
    QzSetEntry11In setEntry;
    QzDeleteEntry11In deleteEntry;
    QzMergeEntry11In mergeEntry;
    QzXmlCreateEntry11In xmlCreateEntry;
    QzXmlSetEntry11In xmlSetEntry;
    QzXmlDeleteEntry11In xmlDeleteEntry;
  } QzBulkEntryArgStruct11_u;
};
struct QzBulkEntryReturn11 {
  uint32_t entryCallType;
  union {
    QzCreateEntry11Out createEntryRet;
    QzStatusOnly11Out setEntryRet;
    QzStatusOnly11Out deleteEntryRet;
    QzCreateEntry11Out mergeEntryRet;
    QzXmlCreateEntry11Out xmlCreateEntryRet;
    QzXmlSetEntry11Out xmlSetEntryRet;
    QzXmlDeleteEntry11Out xmlDeleteEntryRet;
  } QzBulkEntryReturn11_u;
};
struct QzBulkEntryArgStruct12 {
  uint32_t entryCallType;
  union {
    QzCreateEntry12In createEntry;
    QzSetEntry12In setEntry;
    QzDeleteEntry12In deleteEntry;
    QzMergeEntry12In mergeEntry;
    QzXmlCreateEntry12In xmlCreateEntry;
    QzXmlSetEntry12In xmlSetEntry;
    QzXmlDeleteEntry12In xmlDeleteEntry;
  } QzBulkEntryArgStruct12_u;
};
struct QzBulkEntryReturn12 {
  uint32_t entryCallType;
  union {
    QzCreateEntry12Out createEntryRet;
    QzStatusOnly12Out setEntryRet;
    QzStatusOnly12Out deleteEntryRet;
    QzCreateEntry12Out mergeEntryRet;
    QzXmlCreateEntry12Out xmlCreateEntryRet;
    QzXmlSetEntry12Out xmlSetEntryRet;
    QzXmlDeleteEntry12Out xmlDeleteEntryRet;
  } QzBulkEntryReturn12_u;
};

QZW_LIST_TYPE(QzBulkEntryArgList11, QzBulkEntryArgStruct11);
QZW_LIST_TYPE(QzBulkEntryArgList12, QzBulkEntryArgStruct12);
QZW_LIST_TYPE(QzBulkEntryReturnList11, QzBulkEntryReturn11);
QZW_LIST_TYPE(QzBulkEntryReturnList12, QzBulkEntryReturn12);

/* Versions 10 and 11 carry the lists inline. */
struct QzBulkEntryIn {
  QzControlStruct6 control;
  uint32_t args_len;
  QzBulkEntryArgStruct *args_val;
};
struct QzBulkEntryOut {
  QzControlStruct6 control;
  QzStatusList6 status;
  uint32_t results_len;
  QzBulkEntryReturn *results_val;
};
struct QzBulkEntry11In {
  QzControlStruct11 control;
  uint32_t args_len;
  QzBulkEntryArgStruct11 *args_val;
};
struct QzBulkEntry11Out {
  QzControlStruct11 control;
  QzStatusList6 status;
  uint32_t results_len;
  QzBulkEntryReturn11 *results_val;
};

struct QzBulkEntry12In {
  QzControlStruct12 control;
  QzBulkEntryArgList12 args;
};
/* The status list comes before the results. */
struct QzBulkEntry12Out {
  QzControlStruct12 control;
  QzStatusList6 status;
  QzBulkEntryReturnList12 results;
};

/* ---- entry list in blocks ---- */
struct QzGetListEntryBlocksIn {
  QzControlStruct11 control;
  char *schema;
  QzQualifierStruct8 qualifier;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  uint32_t rowsPerBlock;
  uint32_t firstRetrieve;
  uint32_t maxRetrieve;
  QzBoolean useLocale;
  uint32_t mask;
};
struct QzGetListEntryBlocksOut {
  QzControlStruct11 control;
  QzEntryBlockList entryBlockList;
  uint32_t numReturnedRows;
  uint32_t totalNumMatches;
  QzStatusList6 status;
};
struct QzGetListEntryBlocks12In {
  QzControlStruct12 control;
  char *schema;
  QzQualifierStruct8 qualifier;
  QzEntryListFieldList getListFields;
  QzSortList sortList;
  uint32_t rowsPerBlock;
  uint32_t firstRetrieve;
  uint32_t maxRetrieve;
  QzBoolean useLocale;
  uint32_t mask;
};
struct QzGetListEntryBlocks12Out {
  QzControlStruct12 control;
  QzEntryBlockList entryBlockList;
  uint32_t numReturnedRows;
  uint32_t totalNumMatches;
  QzStatusList6 status;
};

/* ---- service entry ---- */
struct QzServiceEntry12In {
  QzControlStruct12 control;
  char *schema;
  QzEntryIdList entryId;
  QzFieldValueList fieldList;
  QzInternalIdList idList;
  uint32_t mask;
};
struct QzServiceEntry12Out {
  QzControlStruct12 control;
  QzFieldValueList fieldList;
  QzStatusList6 status;
};

/* ---- many fields of one form (parallel lists, element i for field i) ---- */
struct QzCreateMultipleFields13In {
  QzControlStruct12 control;
  char *schema;
  QzInternalIdList fieldIdList;
  QzBooleanList reservedIdOKList;
  QzNameList8 fieldNameList;
  QzFieldMappingList10 fieldMapList;
  QzUnsignedIntList dataTypeList;
  QzUnsignedIntList optionList;
  QzUnsignedIntList createModeList;
  QzUnsignedIntList fieldOptionList;
  QzValueList defaultValList;
  QzPermissionListList permissionList;
  QzFieldLimitList12 limitList;
  QzDisplayInstanceListList dInstanceListList;
  QzTextStringList helpTextList;
  QzAccessNameList ownerList;
  QzTextStringList changeDiaryList;
};
struct QzCreateMultipleFields14In {
  QzControlStruct12 control;
  char *schema;
  QzInternalIdList fieldIdList;
  QzBooleanList reservedIdOKList;
  QzNameList8 fieldNameList;
  QzFieldMappingList10 fieldMapList;
  QzUnsignedIntList dataTypeList;
  QzUnsignedIntList optionList;
  QzUnsignedIntList createModeList;
  QzUnsignedIntList fieldOptionList;
  QzValueList defaultValList;
  QzPermissionListList permissionList;
  QzFieldLimitList14 limitList;
  QzDisplayInstanceListList dInstanceListList;
  QzTextStringList helpTextList;
  QzAccessNameList ownerList;
  QzTextStringList changeDiaryList;
};
struct QzCreateMultipleFields13Out {
  QzControlStruct12 control;
  QzInternalIdList fieldIdList;
  QzStatusList6 status;
};

/* Bits of one element of maskList: the attributes given for that field. */
enum QzSetFieldsMaskBit : uint32_t {
  kQzSetFieldName = 1,
  kQzSetFieldOption = 2,
  kQzSetFieldCreateMode = 4,
  kQzSetFieldDefault = 8,
  kQzSetFieldPermissions = 16,
  kQzSetFieldLimits = 32,
  kQzSetFieldDisplay = 64,
  kQzSetFieldHelpText = 128,
  kQzSetFieldOwner = 256,
  kQzSetFieldChangeDiary = 512,
  kQzSetFieldMapping = 1024,
  kQzSetFieldFieldOption = 2048,
};

struct QzSetMultipleFields13In {
  QzControlStruct12 control;
  char *schema;
  QzInternalIdList fieldIdList;
  QzNameList8 fieldNameList;
  QzUnsignedIntList maskList;
  QzFieldMappingList10 fieldMapList;
  QzUnsignedIntList optionList;
  QzUnsignedIntList createModeList;
  QzUnsignedIntList fieldOptionList;
  QzValueList defaultValList;
  QzPermissionListList permissionList;
  QzFieldLimitList12 limitList;
  QzDisplayInstanceListList dInstanceListList;
  QzTextStringList helpTextList;
  QzAccessNameList ownerList;
  QzTextStringList changeDiaryList;
  QzUnsignedIntList setFieldOptionList;
};
struct QzSetMultipleFields14In {
  QzControlStruct12 control;
  char *schema;
  QzInternalIdList fieldIdList;
  QzNameList8 fieldNameList;
  QzUnsignedIntList maskList;
  QzFieldMappingList10 fieldMapList;
  QzUnsignedIntList optionList;
  QzUnsignedIntList createModeList;
  QzUnsignedIntList fieldOptionList;
  QzValueList defaultValList;
  QzPermissionListList permissionList;
  QzFieldLimitList14 limitList;
  QzDisplayInstanceListList dInstanceListList;
  QzTextStringList helpTextList;
  QzAccessNameList ownerList;
  QzTextStringList changeDiaryList;
  QzUnsignedIntList setFieldOptionList;
};
struct QzSetMultipleFields13Out {
  QzControlStruct12 control;
  QzStatusListList6 statusListList;
  QzStatusList6 status;
};

/* One routine per record: encode, decode or free by the stream's operation. */
#define QZW_BULK_CALL_RECORDS(X)                                                                        \
  X(QzXmlCreateEntryIn) X(QzXmlCreateEntry11In) X(QzXmlCreateEntry12In)                                 \
  X(QzXmlSetEntryIn) X(QzXmlSetEntry11In) X(QzXmlSetEntry12In)                                          \
  X(QzXmlGetEntryIn) X(QzXmlGetEntry11In) X(QzXmlGetEntry12In)                                          \
  X(QzXmlDeleteEntryIn) X(QzXmlDeleteEntry11In) X(QzXmlDeleteEntry12In)                                 \
  X(QzXmlCreateEntryOut) X(QzXmlCreateEntry11Out) X(QzXmlCreateEntry12Out)                              \
  X(QzXmlSetEntryOut) X(QzXmlSetEntry11Out) X(QzXmlSetEntry12Out)                                       \
  X(QzXmlGetEntryOut) X(QzXmlGetEntry11Out) X(QzXmlGetEntry12Out)                                       \
  X(QzXmlDeleteEntryOut) X(QzXmlDeleteEntry11Out) X(QzXmlDeleteEntry12Out)                              \
  X(QzXmlServiceEntry13In) X(QzXmlServiceEntry13Out)                                                    \
  X(QzBulkEntryArgStruct) X(QzBulkEntryArgStruct11) X(QzBulkEntryArgStruct12)                           \
  X(QzBulkEntryArgList11) X(QzBulkEntryArgList12)                                                       \
  X(QzBulkEntryIn) X(QzBulkEntry11In) X(QzBulkEntry12In)                                                \
  X(QzBulkEntryReturn) X(QzBulkEntryReturn11) X(QzBulkEntryReturn12)                                    \
  X(QzBulkEntryReturnList11) X(QzBulkEntryReturnList12)                                                 \
  X(QzBulkEntryOut) X(QzBulkEntry11Out) X(QzBulkEntry12Out)                                             \
  X(QzGetListEntryBlocksIn) X(QzGetListEntryBlocks12In)                                                 \
  X(QzGetListEntryBlocksOut) X(QzGetListEntryBlocks12Out)                                               \
  X(QzServiceEntry12In) X(QzServiceEntry12Out)                                                          \
  X(QzCreateMultipleFields13In) X(QzCreateMultipleFields14In) X(QzCreateMultipleFields13Out)            \
  X(QzSetMultipleFields13In) X(QzSetMultipleFields14In) X(QzSetMultipleFields13Out)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_BULK_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables (tests and tools walk them). */
RecordSet BulkCallRecords();
}  // namespace qz::wire

#endif
