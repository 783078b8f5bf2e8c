/*
 * Member tables of the XML entry, bulk-entry, entry-block, service and
 * multiple-field call records (wire_call_bulk.h). The two bulk unions are
 * arm matrices of operation kind by layout; a tag outside 0-7 fails the
 * operation or result and with it the whole request or reply.
 */
#include "wire/wire_call_bulk.h"

#include <cstddef>

#include "wire/wire_arms.h"
#include "wire/wire_codec.h"

using qz::wire::ArmCell;
using qz::wire::Member;

namespace {

#define QZW_CONTROL(T, Ctl) QZW_REC(T, control, xdr_##Ctl)
#define QZW_STATUS(T) QZW_REC(T, status, xdr_QzStatusList6)
#define QZW_DOC(T, m) QZW_STRING(T, m, QZW_NONE)

// ---- XML entry calls ----
#define QZW_XML_TABLES(S, Ctl)                                                                      \
  const Member kQzXmlCreateEntry##S##In[] = {                                                       \
      QZW_CONTROL(QzXmlCreateEntry##S##In, Ctl), QZW_DOC(QzXmlCreateEntry##S##In, inputMapping),   \
      QZW_DOC(QzXmlCreateEntry##S##In, inputDoc), QZW_DOC(QzXmlCreateEntry##S##In, outputMapping), \
      QZW_DOC(QzXmlCreateEntry##S##In, optionDoc)};                                                 \
  const Member kQzXmlSetEntry##S##In[] = {                                                          \
      QZW_CONTROL(QzXmlSetEntry##S##In, Ctl),      QZW_DOC(QzXmlSetEntry##S##In, queryMapping),    \
      QZW_DOC(QzXmlSetEntry##S##In, queryDoc),     QZW_DOC(QzXmlSetEntry##S##In, inputMapping),    \
      QZW_DOC(QzXmlSetEntry##S##In, inputDoc),     QZW_DOC(QzXmlSetEntry##S##In, outputMapping),   \
      QZW_DOC(QzXmlSetEntry##S##In, optionDoc)};                                                    \
  const Member kQzXmlGetEntry##S##In[] = {                                                          \
      QZW_CONTROL(QzXmlGetEntry##S##In, Ctl), QZW_DOC(QzXmlGetEntry##S##In, queryMapping),         \
      QZW_DOC(QzXmlGetEntry##S##In, queryDoc), QZW_DOC(QzXmlGetEntry##S##In, outputMapping),       \
      QZW_DOC(QzXmlGetEntry##S##In, optionDoc)};                                                    \
  const Member kQzXmlDeleteEntry##S##In[] = {                                                       \
      QZW_CONTROL(QzXmlDeleteEntry##S##In, Ctl), QZW_DOC(QzXmlDeleteEntry##S##In, queryMapping),   \
      QZW_DOC(QzXmlDeleteEntry##S##In, queryDoc), QZW_DOC(QzXmlDeleteEntry##S##In, inputMapping),  \
      QZW_DOC(QzXmlDeleteEntry##S##In, inputDoc), QZW_DOC(QzXmlDeleteEntry##S##In, optionDoc)};    \
  const Member kQzXmlCreateEntry##S##Out[] = {QZW_CONTROL(QzXmlCreateEntry##S##Out, Ctl),           \
                                              QZW_TEXT(QzXmlCreateEntry##S##Out, outputDoc, QZW_NONE), \
                                              QZW_STATUS(QzXmlCreateEntry##S##Out)};                \
  const Member kQzXmlSetEntry##S##Out[] = {QZW_CONTROL(QzXmlSetEntry##S##Out, Ctl),                 \
                                           QZW_TEXT(QzXmlSetEntry##S##Out, outputDoc, QZW_NONE),   \
                                           QZW_STATUS(QzXmlSetEntry##S##Out)};                      \
  const Member kQzXmlGetEntry##S##Out[] = {QZW_CONTROL(QzXmlGetEntry##S##Out, Ctl),                 \
                                           QZW_TEXT(QzXmlGetEntry##S##Out, outputDoc, QZW_NONE),   \
                                           QZW_STATUS(QzXmlGetEntry##S##Out)};                      \
  const Member kQzXmlDeleteEntry##S##Out[] = {QZW_CONTROL(QzXmlDeleteEntry##S##Out, Ctl),           \
                                              QZW_STATUS(QzXmlDeleteEntry##S##Out)};
QZW_XML_TABLES(, QzControlStruct6)
QZW_XML_TABLES(11, QzControlStruct11)
QZW_XML_TABLES(12, QzControlStruct12)
#undef QZW_XML_TABLES

const Member kQzXmlServiceEntry13In[] = {
    QZW_CONTROL(QzXmlServiceEntry13In, QzControlStruct12), QZW_DOC(QzXmlServiceEntry13In, queryMapping),
    QZW_DOC(QzXmlServiceEntry13In, queryDoc),              QZW_DOC(QzXmlServiceEntry13In, inputMapping),
    QZW_DOC(QzXmlServiceEntry13In, inputDoc),              QZW_DOC(QzXmlServiceEntry13In, outputMapping),
    QZW_DOC(QzXmlServiceEntry13In, optionDoc)};
const Member kQzXmlServiceEntry13Out[] = {QZW_CONTROL(QzXmlServiceEntry13Out, QzControlStruct12),
                                          QZW_TEXT(QzXmlServiceEntry13Out, outputDoc, QZW_NONE),
                                          QZW_STATUS(QzXmlServiceEntry13Out)};

// ---- bulk entry: operation and result unions, by layout (10, 11, 12) ----
#define NO QZW_C_NO
#define R(T) QZW_C_REC(T)
const uint32_t kBulkTags[] = {0, 1, 2, 3, 4, 5, 6, 7};
const ArmCell kArgCells[][3] = {
    /* 0 none */ {QZW_C_NOTHING, QZW_C_NOTHING, QZW_C_NOTHING},
    /* 1 create */ {R(QzCreateEntry8In), R(QzCreateEntry11In), R(QzCreateEntry12In)},
    /* 2 set */ {R(QzSetEntry8In), R(QzSetEntry11In), R(QzSetEntry12In)},
    /* 3 delete */ {R(QzDeleteEntry8In), R(QzDeleteEntry11In), R(QzDeleteEntry12In)},
    /* 4 merge */ {R(QzMergeEntry8In), R(QzMergeEntry11In), R(QzMergeEntry12In)},
    /* 5 XML create */ {R(QzXmlCreateEntryIn), R(QzXmlCreateEntry11In), R(QzXmlCreateEntry12In)},
    /* 6 XML set */ {R(QzXmlSetEntryIn), R(QzXmlSetEntry11In), R(QzXmlSetEntry12In)},
    /* 7 XML delete */ {R(QzXmlDeleteEntryIn), R(QzXmlDeleteEntry11In), R(QzXmlDeleteEntry12In)},
};
const ArmCell kReturnCells[][3] = {
    /* 0 none */ {QZW_C_NOTHING, QZW_C_NOTHING, QZW_C_NOTHING},
    /* 1 create */ {R(QzCreateEntry6Out), R(QzCreateEntry11Out), R(QzCreateEntry12Out)},
    /* 2 set */ {R(QzStatusOnly6Out), R(QzStatusOnly11Out), R(QzStatusOnly12Out)},
    /* 3 delete */ {R(QzStatusOnly6Out), R(QzStatusOnly11Out), R(QzStatusOnly12Out)},
    /* 4 merge */ {R(QzCreateEntry6Out), R(QzCreateEntry11Out), R(QzCreateEntry12Out)},
    /* 5 XML create */ {R(QzXmlCreateEntryOut), R(QzXmlCreateEntry11Out), R(QzXmlCreateEntry12Out)},
    /* 6 XML set */ {R(QzXmlSetEntryOut), R(QzXmlSetEntry11Out), R(QzXmlSetEntry12Out)},
    /* 7 XML delete */ {R(QzXmlDeleteEntryOut), R(QzXmlDeleteEntry11Out), R(QzXmlDeleteEntry12Out)},
};
#undef NO
#undef R
const qz::wire::ArmColumns<8, 3> kArgArms(kBulkTags, kArgCells);
const qz::wire::ArmColumns<8, 3> kReturnArms(kBulkTags, kReturnCells);

#define QZW_BULK_UNIONS(S, column)                                                                   \
  const Member kQzBulkEntryArgStruct##S[] = {QZW_UNION(QzBulkEntryArgStruct##S, entryCallType,        \
                                                       QzBulkEntryArgStruct##S##_u, kArgArms.tables[column])}; \
  const Member kQzBulkEntryReturn##S[] = {QZW_UNION(QzBulkEntryReturn##S, entryCallType,              \
                                                    QzBulkEntryReturn##S##_u, kReturnArms.tables[column])};
QZW_BULK_UNIONS(, 0)
QZW_BULK_UNIONS(11, 1)
QZW_BULK_UNIONS(12, 2)
#undef QZW_BULK_UNIONS

#define QZW_LIST_TABLE(L, E) const Member k##L[] = {QZW_LIST(L, L, E, xdr_##E)};
QZW_LIST_TABLE(QzBulkEntryArgList11, QzBulkEntryArgStruct11)
QZW_LIST_TABLE(QzBulkEntryArgList12, QzBulkEntryArgStruct12)
QZW_LIST_TABLE(QzBulkEntryReturnList11, QzBulkEntryReturn11)
QZW_LIST_TABLE(QzBulkEntryReturnList12, QzBulkEntryReturn12)
#undef QZW_LIST_TABLE

#define QZW_BULK_INLINE_TABLES(S, Ctl)                                                               \
  const Member kQzBulkEntry##S##In[] = {                                                             \
      QZW_CONTROL(QzBulkEntry##S##In, Ctl),                                                          \
      QZW_LIST(QzBulkEntry##S##In, args, QzBulkEntryArgStruct##S, xdr_QzBulkEntryArgStruct##S)};     \
  const Member kQzBulkEntry##S##Out[] = {                                                            \
      QZW_CONTROL(QzBulkEntry##S##Out, Ctl), QZW_STATUS(QzBulkEntry##S##Out),                        \
      QZW_LIST(QzBulkEntry##S##Out, results, QzBulkEntryReturn##S, xdr_QzBulkEntryReturn##S)};
QZW_BULK_INLINE_TABLES(, QzControlStruct6)
QZW_BULK_INLINE_TABLES(11, QzControlStruct11)
#undef QZW_BULK_INLINE_TABLES

const Member kQzBulkEntry12In[] = {QZW_CONTROL(QzBulkEntry12In, QzControlStruct12),
                                   QZW_REC(QzBulkEntry12In, args, xdr_QzBulkEntryArgList12)};
const Member kQzBulkEntry12Out[] = {QZW_CONTROL(QzBulkEntry12Out, QzControlStruct12), QZW_STATUS(QzBulkEntry12Out),
                                    QZW_REC(QzBulkEntry12Out, results, xdr_QzBulkEntryReturnList12)};

// ---- entry list in blocks ----
#define QZW_BLOCKS_TABLES(S, Ctl)                                                                    \
  const Member kQzGetListEntryBlocks##S##In[] = {                                                    \
      QZW_CONTROL(QzGetListEntryBlocks##S##In, Ctl),                                                 \
      QZW_STRING(QzGetListEntryBlocks##S##In, schema, 255),                                          \
      QZW_REC(QzGetListEntryBlocks##S##In, qualifier, xdr_QzQualifierStruct8),                       \
      QZW_REC(QzGetListEntryBlocks##S##In, getListFields, xdr_QzEntryListFieldList),                 \
      QZW_REC(QzGetListEntryBlocks##S##In, sortList, xdr_QzSortList),                                \
      QZW_UINT(QzGetListEntryBlocks##S##In, rowsPerBlock),                                           \
      QZW_UINT(QzGetListEntryBlocks##S##In, firstRetrieve),                                          \
      QZW_UINT(QzGetListEntryBlocks##S##In, maxRetrieve),                                            \
      QZW_UCHAR(QzGetListEntryBlocks##S##In, useLocale),                                             \
      QZW_UINT(QzGetListEntryBlocks##S##In, mask)};                                                  \
  const Member kQzGetListEntryBlocks##S##Out[] = {                                                   \
      QZW_CONTROL(QzGetListEntryBlocks##S##Out, Ctl),                                                \
      QZW_REC(QzGetListEntryBlocks##S##Out, entryBlockList, xdr_QzEntryBlockList),                   \
      QZW_UINT(QzGetListEntryBlocks##S##Out, numReturnedRows),                                       \
      QZW_UINT(QzGetListEntryBlocks##S##Out, totalNumMatches),                                       \
      QZW_STATUS(QzGetListEntryBlocks##S##Out)};
QZW_BLOCKS_TABLES(, QzControlStruct11)
QZW_BLOCKS_TABLES(12, QzControlStruct12)
#undef QZW_BLOCKS_TABLES

// ---- service entry ----
const Member kQzServiceEntry12In[] = {
    QZW_CONTROL(QzServiceEntry12In, QzControlStruct12),
    QZW_STRING(QzServiceEntry12In, schema, 255),
    QZW_REC(QzServiceEntry12In, entryId, xdr_QzEntryIdList),
    QZW_REC(QzServiceEntry12In, fieldList, xdr_QzFieldValueList),
    QZW_REC(QzServiceEntry12In, idList, xdr_QzInternalIdList),
    QZW_UINT(QzServiceEntry12In, mask),
};
const Member kQzServiceEntry12Out[] = {
    QZW_CONTROL(QzServiceEntry12Out, QzControlStruct12),
    QZW_REC(QzServiceEntry12Out, fieldList, xdr_QzFieldValueList),
    QZW_STATUS(QzServiceEntry12Out),
};

// ---- many fields of one form ----
#define QZW_CREATE_FIELDS_TABLE(S, Limits)                                                          \
  const Member kQzCreateMultipleFields##S##In[] = {                                                 \
      QZW_CONTROL(QzCreateMultipleFields##S##In, QzControlStruct12),                                \
      QZW_STRING(QzCreateMultipleFields##S##In, schema, 255),                                       \
      QZW_REC(QzCreateMultipleFields##S##In, fieldIdList, xdr_QzInternalIdList),                    \
      QZW_REC(QzCreateMultipleFields##S##In, reservedIdOKList, xdr_QzBooleanList),                  \
      QZW_REC(QzCreateMultipleFields##S##In, fieldNameList, xdr_QzNameList8),                       \
      QZW_REC(QzCreateMultipleFields##S##In, fieldMapList, xdr_QzFieldMappingList10),               \
      QZW_REC(QzCreateMultipleFields##S##In, dataTypeList, xdr_QzUnsignedIntList),                  \
      QZW_REC(QzCreateMultipleFields##S##In, optionList, xdr_QzUnsignedIntList),                    \
      QZW_REC(QzCreateMultipleFields##S##In, createModeList, xdr_QzUnsignedIntList),                \
      QZW_REC(QzCreateMultipleFields##S##In, fieldOptionList, xdr_QzUnsignedIntList),               \
      QZW_REC(QzCreateMultipleFields##S##In, defaultValList, xdr_QzValueList),                      \
      QZW_REC(QzCreateMultipleFields##S##In, permissionList, xdr_QzPermissionListList),             \
      QZW_REC(QzCreateMultipleFields##S##In, limitList, xdr_##Limits),                              \
      QZW_REC(QzCreateMultipleFields##S##In, dInstanceListList, xdr_QzDisplayInstanceListList),     \
      QZW_REC(QzCreateMultipleFields##S##In, helpTextList, xdr_QzTextStringList),                   \
      QZW_REC(QzCreateMultipleFields##S##In, ownerList, xdr_QzAccessNameList),                      \
      QZW_REC(QzCreateMultipleFields##S##In, changeDiaryList, xdr_QzTextStringList)};
QZW_CREATE_FIELDS_TABLE(13, QzFieldLimitList12)
QZW_CREATE_FIELDS_TABLE(14, QzFieldLimitList14)
#undef QZW_CREATE_FIELDS_TABLE
const Member kQzCreateMultipleFields13Out[] = {
    QZW_CONTROL(QzCreateMultipleFields13Out, QzControlStruct12),
    QZW_REC(QzCreateMultipleFields13Out, fieldIdList, xdr_QzInternalIdList),
    QZW_STATUS(QzCreateMultipleFields13Out),
};

#define QZW_SET_FIELDS_TABLE(S, Limits)                                                             \
  const Member kQzSetMultipleFields##S##In[] = {                                                    \
      QZW_CONTROL(QzSetMultipleFields##S##In, QzControlStruct12),                                   \
      QZW_STRING(QzSetMultipleFields##S##In, schema, 255),                                          \
      QZW_REC(QzSetMultipleFields##S##In, fieldIdList, xdr_QzInternalIdList),                       \
      QZW_REC(QzSetMultipleFields##S##In, fieldNameList, xdr_QzNameList8),                          \
      QZW_REC(QzSetMultipleFields##S##In, maskList, xdr_QzUnsignedIntList),                         \
      QZW_REC(QzSetMultipleFields##S##In, fieldMapList, xdr_QzFieldMappingList10),                  \
      QZW_REC(QzSetMultipleFields##S##In, optionList, xdr_QzUnsignedIntList),                       \
      QZW_REC(QzSetMultipleFields##S##In, createModeList, xdr_QzUnsignedIntList),                   \
      QZW_REC(QzSetMultipleFields##S##In, fieldOptionList, xdr_QzUnsignedIntList),                  \
      QZW_REC(QzSetMultipleFields##S##In, defaultValList, xdr_QzValueList),                         \
      QZW_REC(QzSetMultipleFields##S##In, permissionList, xdr_QzPermissionListList),                \
      QZW_REC(QzSetMultipleFields##S##In, limitList, xdr_##Limits),                                 \
      QZW_REC(QzSetMultipleFields##S##In, dInstanceListList, xdr_QzDisplayInstanceListList),        \
      QZW_REC(QzSetMultipleFields##S##In, helpTextList, xdr_QzTextStringList),                      \
      QZW_REC(QzSetMultipleFields##S##In, ownerList, xdr_QzAccessNameList),                         \
      QZW_REC(QzSetMultipleFields##S##In, changeDiaryList, xdr_QzTextStringList),                   \
      QZW_REC(QzSetMultipleFields##S##In, setFieldOptionList, xdr_QzUnsignedIntList)};
QZW_SET_FIELDS_TABLE(13, QzFieldLimitList12)
QZW_SET_FIELDS_TABLE(14, QzFieldLimitList14)
#undef QZW_SET_FIELDS_TABLE
const Member kQzSetMultipleFields13Out[] = {
    QZW_CONTROL(QzSetMultipleFields13Out, QzControlStruct12),
    QZW_REC(QzSetMultipleFields13Out, statusListList, xdr_QzStatusListList6),
    QZW_STATUS(QzSetMultipleFields13Out),
};

#undef QZW_DOC
#undef QZW_STATUS
#undef QZW_CONTROL

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_BULK_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_BULK_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(BulkCallRecords, "XML entry, bulk entry, entry block, service and multiple-field calls", kRecords)
