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
#define QZW_XML_RECORDS(S, Ctl)  \
  struct QzXmlCreateEntry##S##In { \
    Ctl control;                   \
    char *inputMapping;            \
    char *inputDoc;                \
    char *outputMapping;           \
    char *optionDoc;               \
  };                               \
  struct QzXmlSetEntry##S##In {    \
    Ctl control;                   \
    char *queryMapping;            \
    char *queryDoc;                \
    char *inputMapping;            \
    char *inputDoc;                \
    char *outputMapping;           \
    char *optionDoc;               \
  };                               \
  struct QzXmlGetEntry##S##In {    \
    Ctl control;                   \
    char *queryMapping;            \
    char *queryDoc;                \
    char *outputMapping;           \
    char *optionDoc;               \
  };                               \
  struct QzXmlDeleteEntry##S##In { \
    Ctl control;                   \
    char *queryMapping;            \
    char *queryDoc;                \
    char *inputMapping;            \
    char *inputDoc;                \
    char *optionDoc;               \
  };                               \
  struct QzXmlCreateEntry##S##Out { \
    Ctl control;                   \
    uint32_t outputDoc_len;        \
    char *outputDoc_val;           \
    QzStatusList6 status;          \
  };                               \
  struct QzXmlSetEntry##S##Out {   \
    Ctl control;                   \
    uint32_t outputDoc_len;        \
    char *outputDoc_val;           \
    QzStatusList6 status;          \
  };                               \
  struct QzXmlGetEntry##S##Out {   \
    Ctl control;                   \
    uint32_t outputDoc_len;        \
    char *outputDoc_val;           \
    QzStatusList6 status;          \
  };                               \
  struct QzXmlDeleteEntry##S##Out { \
    Ctl control;                   \
    QzStatusList6 status;          \
  }
/* Records: QzXmlCreateEntryIn QzXmlSetEntryIn QzXmlGetEntryIn QzXmlDeleteEntryIn QzXmlCreateEntryOut
 * QzXmlSetEntryOut QzXmlGetEntryOut QzXmlDeleteEntryOut */
QZW_XML_RECORDS(, QzControlStruct6);
/* Records: QzXmlCreateEntry11In QzXmlSetEntry11In QzXmlGetEntry11In QzXmlDeleteEntry11In
 * QzXmlCreateEntry11Out QzXmlSetEntry11Out QzXmlGetEntry11Out QzXmlDeleteEntry11Out */
QZW_XML_RECORDS(11, QzControlStruct11);
/* Records: QzXmlCreateEntry12In QzXmlSetEntry12In QzXmlGetEntry12In QzXmlDeleteEntry12In
 * QzXmlCreateEntry12Out QzXmlSetEntry12Out QzXmlGetEntry12Out QzXmlDeleteEntry12Out */
QZW_XML_RECORDS(12, QzControlStruct12);
#undef QZW_XML_RECORDS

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

#define QZW_BULK_RECORDS(S, E, X, Ctl, StatusOut, CreateOut)   \
  struct QzBulkEntryArgStruct##S {                              \
    uint32_t entryCallType;                                     \
    union {                                                     \
      QzCreateEntry##E##In createEntry;                         \
      QzSetEntry##E##In setEntry;                               \
      QzDeleteEntry##E##In deleteEntry;                         \
      QzMergeEntry##E##In mergeEntry;                           \
      QzXmlCreateEntry##X##In xmlCreateEntry;                   \
      QzXmlSetEntry##X##In xmlSetEntry;                         \
      QzXmlDeleteEntry##X##In xmlDeleteEntry;                   \
    } QzBulkEntryArgStruct##S##_u;                              \
  };                                                            \
  struct QzBulkEntryReturn##S {                                 \
    uint32_t entryCallType;                                     \
    union {                                                     \
      CreateOut createEntryRet;                                 \
      StatusOut setEntryRet;                                    \
      StatusOut deleteEntryRet;                                 \
      CreateOut mergeEntryRet;                                  \
      QzXmlCreateEntry##X##Out xmlCreateEntryRet;               \
      QzXmlSetEntry##X##Out xmlSetEntryRet;                     \
      QzXmlDeleteEntry##X##Out xmlDeleteEntryRet;               \
    } QzBulkEntryReturn##S##_u;                                 \
  }
/* Records: QzBulkEntryArgStruct QzBulkEntryReturn */
QZW_BULK_RECORDS(, 8, , QzControlStruct6, QzStatusOnly6Out, QzCreateEntry6Out);
/* Records: QzBulkEntryArgStruct11 QzBulkEntryReturn11 */
QZW_BULK_RECORDS(11, 11, 11, QzControlStruct11, QzStatusOnly11Out, QzCreateEntry11Out);
/* Records: QzBulkEntryArgStruct12 QzBulkEntryReturn12 */
QZW_BULK_RECORDS(12, 12, 12, QzControlStruct12, QzStatusOnly12Out, QzCreateEntry12Out);
#undef QZW_BULK_RECORDS

QZW_LIST_TYPE(QzBulkEntryArgList11, QzBulkEntryArgStruct11);
QZW_LIST_TYPE(QzBulkEntryArgList12, QzBulkEntryArgStruct12);
QZW_LIST_TYPE(QzBulkEntryReturnList11, QzBulkEntryReturn11);
QZW_LIST_TYPE(QzBulkEntryReturnList12, QzBulkEntryReturn12);

/* Versions 10 and 11 carry the lists inline. */
#define QZW_BULK_INLINE(S, Ctl)        \
  struct QzBulkEntry##S##In {           \
    Ctl control;                        \
    uint32_t args_len;                  \
    QzBulkEntryArgStruct##S *args_val;  \
  };                                    \
  struct QzBulkEntry##S##Out {          \
    Ctl control;                        \
    QzStatusList6 status;               \
    uint32_t results_len;               \
    QzBulkEntryReturn##S *results_val;  \
  }
/* Records: QzBulkEntryIn QzBulkEntryOut */
QZW_BULK_INLINE(, QzControlStruct6);
/* Records: QzBulkEntry11In QzBulkEntry11Out */
QZW_BULK_INLINE(11, QzControlStruct11);
#undef QZW_BULK_INLINE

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
#define QZW_BLOCKS_RECORDS(S, Ctl)         \
  struct QzGetListEntryBlocks##S##In {      \
    Ctl control;                            \
    char *schema;                           \
    QzQualifierStruct8 qualifier;           \
    QzEntryListFieldList getListFields;     \
    QzSortList sortList;                    \
    uint32_t rowsPerBlock;                  \
    uint32_t firstRetrieve;                 \
    uint32_t maxRetrieve;                   \
    QzBoolean useLocale;                    \
    uint32_t mask;                          \
  };                                        \
  struct QzGetListEntryBlocks##S##Out {     \
    Ctl control;                            \
    QzEntryBlockList entryBlockList;        \
    uint32_t numReturnedRows;               \
    uint32_t totalNumMatches;               \
    QzStatusList6 status;                   \
  }
/* Records: QzGetListEntryBlocksIn QzGetListEntryBlocksOut */
QZW_BLOCKS_RECORDS(, QzControlStruct11);
/* Records: QzGetListEntryBlocks12In QzGetListEntryBlocks12Out */
QZW_BLOCKS_RECORDS(12, QzControlStruct12);
#undef QZW_BLOCKS_RECORDS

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
#define QZW_CREATE_FIELDS_IN(S, Limits)        \
  struct QzCreateMultipleFields##S##In {        \
    QzControlStruct12 control;                  \
    char *schema;                               \
    QzInternalIdList fieldIdList;               \
    QzBooleanList reservedIdOKList;             \
    QzNameList8 fieldNameList;                  \
    QzFieldMappingList10 fieldMapList;          \
    QzUnsignedIntList dataTypeList;             \
    QzUnsignedIntList optionList;               \
    QzUnsignedIntList createModeList;           \
    QzUnsignedIntList fieldOptionList;          \
    QzValueList defaultValList;                 \
    QzPermissionListList permissionList;        \
    Limits limitList;                           \
    QzDisplayInstanceListList dInstanceListList; \
    QzTextStringList helpTextList;              \
    QzAccessNameList ownerList;                 \
    QzTextStringList changeDiaryList;           \
  }
/* Records: QzCreateMultipleFields13In */
QZW_CREATE_FIELDS_IN(13, QzFieldLimitList12);
/* Records: QzCreateMultipleFields14In */
QZW_CREATE_FIELDS_IN(14, QzFieldLimitList14);
#undef QZW_CREATE_FIELDS_IN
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

#define QZW_SET_FIELDS_IN(S, Limits)           \
  struct QzSetMultipleFields##S##In {           \
    QzControlStruct12 control;                  \
    char *schema;                               \
    QzInternalIdList fieldIdList;               \
    QzNameList8 fieldNameList;                  \
    QzUnsignedIntList maskList;                 \
    QzFieldMappingList10 fieldMapList;          \
    QzUnsignedIntList optionList;               \
    QzUnsignedIntList createModeList;           \
    QzUnsignedIntList fieldOptionList;          \
    QzValueList defaultValList;                 \
    QzPermissionListList permissionList;        \
    Limits limitList;                           \
    QzDisplayInstanceListList dInstanceListList; \
    QzTextStringList helpTextList;              \
    QzAccessNameList ownerList;                 \
    QzTextStringList changeDiaryList;           \
    QzUnsignedIntList setFieldOptionList;       \
  }
/* Records: QzSetMultipleFields13In */
QZW_SET_FIELDS_IN(13, QzFieldLimitList12);
/* Records: QzSetMultipleFields14In */
QZW_SET_FIELDS_IN(14, QzFieldLimitList14);
#undef QZW_SET_FIELDS_IN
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
