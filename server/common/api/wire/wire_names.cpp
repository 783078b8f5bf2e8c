/*
 * Member tables of the shared name requests and the small shared records
 * (wire_names.h).
 */
#include "wire/wire_names.h"

#include <cstddef>

#include "wire/wire_codec.h"
#include "wire/wire_registry.h"

using qz::wire::Arm;
using qz::wire::ArmTable;
using qz::wire::Member;

namespace {

#define QZW_NAME_REQUEST_TABLES(S, ControlT, bound)                                             \
  const Member kQzNameOnly##S##In[] = {QZW_REC(QzNameOnly##S##In, control, xdr_##ControlT),       \
                                       QZW_STRING(QzNameOnly##S##In, name, bound)};               \
  const Member kQzNameMask##S##In[] = {QZW_REC(QzNameMask##S##In, control, xdr_##ControlT),       \
                                       QZW_STRING(QzNameMask##S##In, name, bound),                \
                                       QZW_UINT(QzNameMask##S##In, mask)};
QZW_NAME_REQUEST_TABLES(, QzControlStruct, 31)
QZW_NAME_REQUEST_TABLES(2, QzControlStruct2, 31)
QZW_NAME_REQUEST_TABLES(6, QzControlStruct6, 31)
QZW_NAME_REQUEST_TABLES(8, QzControlStruct6, 255)
QZW_NAME_REQUEST_TABLES(11, QzControlStruct11, 255)
QZW_NAME_REQUEST_TABLES(12, QzControlStruct12, 255)
#undef QZW_NAME_REQUEST_TABLES

#define QZW_NAME_LIST_TABLE(S, ControlT)                                                        \
  const Member kQzNameListAndTime##S##In[] = {                                                   \
      QZW_REC(QzNameListAndTime##S##In, control, xdr_##ControlT),                                \
      QZW_REC(QzNameListAndTime##S##In, nameList, xdr_QzNameList8),                              \
      QZW_UINT(QzNameListAndTime##S##In, mask), QZW_INT(QzNameListAndTime##S##In, changedSince)};
QZW_NAME_LIST_TABLE(, QzControlStruct6)
QZW_NAME_LIST_TABLE(11, QzControlStruct11)
QZW_NAME_LIST_TABLE(12, QzControlStruct12)
#undef QZW_NAME_LIST_TABLE

const Member kQzStructItemStruct[] = {QZW_UINT(QzStructItemStruct, type), QZW_CHARS(QzStructItemStruct, name)};
const Member kQzStructItemStruct8[] = {QZW_UINT(QzStructItemStruct8, type), QZW_CHARS(QzStructItemStruct8, name),
                                       QZW_REC(QzStructItemStruct8, selectedElements, xdr_QzTextStringList)};
const Member kQzStructItemList[] = {
    QZW_LIST(QzStructItemList, QzStructItemList, QzStructItemStruct, xdr_QzStructItemStruct)};
const Member kQzStructItemList8[] = {
    QZW_LIST(QzStructItemList8, QzStructItemList8, QzStructItemStruct8, xdr_QzStructItemStruct8)};

const Member kQzServerInfoRequestList[] = {
    QZW_LIST(QzServerInfoRequestList, QzServerInfoRequestList, uint32_t, qz_xdr_u_int)};
const Member kQzServerInfoStruct[] = {QZW_UINT(QzServerInfoStruct, operation),
                                      QZW_REC(QzServerInfoStruct, value, xdr_QzValueStruct)};
const Member kQzServerInfoList[] = {
    QZW_LIST(QzServerInfoList, QzServerInfoList, QzServerInfoStruct, xdr_QzServerInfoStruct)};
const Member kQzFullTextInfoRequestList[] = {
    QZW_LIST(QzFullTextInfoRequestList, QzFullTextInfoRequestList, uint32_t, qz_xdr_u_int)};
const Arm kFullTextArms[] = {
    QZW_ARM_NOTHING(0),
    QZW_ARM_REC(1, xdr_QzValueStruct),
    QZW_ARM_REC(2, xdr_QzValueList),
    QZW_ARM_REC(3, xdr_QzValueStruct),
    QZW_ARM_REC(4, xdr_QzValueStruct),
    QZW_ARM_REC(5, xdr_QzValueStruct),
    QZW_ARM_REC(6, xdr_QzValueStruct),
};
const ArmTable kFullTextArmTable = qz::wire::MakeArms(kFullTextArms);
const Member kQzFullTextInfoStruct[] = {
    QZW_UNION(QzFullTextInfoStruct, infoType, QzFullTextInfoStruct_u, kFullTextArmTable)};
const Member kQzFullTextInfoList[] = {
    QZW_LIST(QzFullTextInfoList, QzFullTextInfoList, QzFullTextInfoStruct, xdr_QzFullTextInfoStruct)};

const Member kQzWorkflowLockStruct[] = {QZW_INT(QzWorkflowLockStruct, lockType),
                                        QZW_REC(QzWorkflowLockStruct, lockKey, xdr_QzNameType)};
const Member kQzWorkflowLockStruct12[] = {QZW_INT(QzWorkflowLockStruct12, lockType),
                                          QZW_REC(QzWorkflowLockStruct12, lockKey, xdr_QzPasswordType)};

const Member kQzEntryBlockStruct[] = {QZW_TEXT(QzEntryBlockStruct, entryBlock, QZW_NONE)};
const Member kQzEntryBlockList[] = {
    QZW_LIST(QzEntryBlockList, QzEntryBlockList, QzEntryBlockStruct, xdr_QzEntryBlockStruct)};
const Member kQzImageDataStruct[] = {QZW_TEXT(QzImageDataStruct, imageData, QZW_NONE)};

const Member kQzFieldDisplayStruct[] = {
    QZW_UINT(QzFieldDisplayStruct, vui), QZW_UINT(QzFieldDisplayStruct, option), QZW_INT(QzFieldDisplayStruct, x),
    QZW_INT(QzFieldDisplayStruct, y), QZW_UINT(QzFieldDisplayStruct, length)};
const Member kQzActiveLinkDisplayStruct[] = {
    QZW_UINT(QzActiveLinkDisplayStruct, vui), QZW_CHARS(QzActiveLinkDisplayStruct, label),
    QZW_INT(QzActiveLinkDisplayStruct, x), QZW_INT(QzActiveLinkDisplayStruct, y),
    QZW_UINT(QzActiveLinkDisplayStruct, length)};

}  // namespace

#define QZW_NAME_REQUEST_RECORDS(S)                     \
  QZW_RECORD(QzNameOnly##S##In, kQzNameOnly##S##In)     \
  QZW_RECORD(QzNameMask##S##In, kQzNameMask##S##In)
QZW_NAME_REQUEST_RECORDS()
QZW_NAME_REQUEST_RECORDS(2)
QZW_NAME_REQUEST_RECORDS(6)
QZW_NAME_REQUEST_RECORDS(8)
QZW_NAME_REQUEST_RECORDS(11)
QZW_NAME_REQUEST_RECORDS(12)
#undef QZW_NAME_REQUEST_RECORDS
QZW_RECORD(QzNameListAndTimeIn, kQzNameListAndTimeIn)
QZW_RECORD(QzNameListAndTime11In, kQzNameListAndTime11In)
QZW_RECORD(QzNameListAndTime12In, kQzNameListAndTime12In)
QZW_RECORD(QzStructItemStruct, kQzStructItemStruct)
QZW_RECORD(QzStructItemStruct8, kQzStructItemStruct8)
QZW_RECORD(QzStructItemList, kQzStructItemList)
QZW_RECORD(QzStructItemList8, kQzStructItemList8)
QZW_RECORD(QzServerInfoRequestList, kQzServerInfoRequestList)
QZW_RECORD(QzServerInfoStruct, kQzServerInfoStruct)
QZW_RECORD(QzServerInfoList, kQzServerInfoList)
QZW_RECORD(QzFullTextInfoRequestList, kQzFullTextInfoRequestList)
QZW_RECORD(QzFullTextInfoStruct, kQzFullTextInfoStruct)
QZW_RECORD(QzFullTextInfoList, kQzFullTextInfoList)
QZW_RECORD(QzWorkflowLockStruct, kQzWorkflowLockStruct)
QZW_RECORD(QzWorkflowLockStruct12, kQzWorkflowLockStruct12)
QZW_RECORD(QzEntryBlockStruct, kQzEntryBlockStruct)
QZW_RECORD(QzEntryBlockList, kQzEntryBlockList)
QZW_RECORD(QzImageDataStruct, kQzImageDataStruct)
QZW_RECORD(QzFieldDisplayStruct, kQzFieldDisplayStruct)
QZW_RECORD(QzActiveLinkDisplayStruct, kQzActiveLinkDisplayStruct)

namespace {
#define QZW_NAME_INFO(S) QZW_INFO(QzNameOnly##S##In), QZW_INFO(QzNameMask##S##In)
const qz::wire::RecordInfo kRecords[] = {
    QZW_NAME_INFO(), QZW_NAME_INFO(2), QZW_NAME_INFO(6), QZW_NAME_INFO(8), QZW_NAME_INFO(11), QZW_NAME_INFO(12),
    QZW_INFO(QzNameListAndTimeIn),     QZW_INFO(QzNameListAndTime11In), QZW_INFO(QzNameListAndTime12In),
    QZW_INFO(QzStructItemStruct),      QZW_INFO(QzStructItemStruct8),   QZW_INFO(QzStructItemList),
    QZW_INFO(QzStructItemList8),       QZW_INFO(QzServerInfoRequestList), QZW_INFO(QzServerInfoStruct),
    QZW_INFO(QzServerInfoList),        QZW_INFO(QzFullTextInfoRequestList), QZW_INFO(QzFullTextInfoStruct),
    QZW_INFO(QzFullTextInfoList),      QZW_INFO(QzWorkflowLockStruct),  QZW_INFO(QzWorkflowLockStruct12),
    QZW_INFO(QzEntryBlockStruct),      QZW_INFO(QzEntryBlockList),      QZW_INFO(QzImageDataStruct),
    QZW_INFO(QzFieldDisplayStruct),    QZW_INFO(QzActiveLinkDisplayStruct),
};
#undef QZW_NAME_INFO
}  // namespace
QZW_FAMILY(NameRecords, "shared name request", kRecords)
