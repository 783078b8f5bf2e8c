/*
 * Member tables of the image call records (wire_call_image.h).
 */
#include "wire/wire_call_image.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

const Member kGetListImage14In[] = {
    QZW_REC(QzGetListImage14In, control, xdr_QzControlStruct12),
    QZW_INT(QzGetListImage14In, changedSince),
    QZW_REC(QzGetListImage14In, schemaList, xdr_QzNameList8),
    QZW_STRING(QzGetListImage14In, imageType, QZW_NONE),
};

const Member kGetImage14Out[] = {
    QZW_REC(QzGetImage14Out, control, xdr_QzControlStruct12),
    QZW_TEXT(QzGetImage14Out, imageType, QZW_NONE),
    QZW_INT(QzGetImage14Out, timestamp),
    QZW_CHARS(QzGetImage14Out, owner),
    QZW_CHARS(QzGetImage14Out, lastChanged),
    QZW_REC(QzGetImage14Out, objPropList, xdr_QzPropList),
    QZW_TEXT(QzGetImage14Out, helpText, QZW_NONE),
    QZW_TEXT(QzGetImage14Out, changeDiary, QZW_NONE),
    QZW_TEXT(QzGetImage14Out, description, QZW_NONE),
    QZW_GUARD_ON,
    QZW_TEXT(QzGetImage14Out, checksum, QZW_NONE),
    QZW_REC(QzGetImage14Out, imageData, xdr_QzImageDataStruct),
    QZW_GUARD_OFF,
    QZW_REC(QzGetImage14Out, status, xdr_QzStatusList6),
};

const Member kSetCreateImage14In[] = {
    QZW_REC(QzSetCreateImage14In, control, xdr_QzControlStruct12),
    QZW_STRING(QzSetCreateImage14In, name, 255),
    QZW_UINT(QzSetCreateImage14In, mask),
    QZW_STRING(QzSetCreateImage14In, newName, 255),
    QZW_STRING(QzSetCreateImage14In, imageType, 32),
    QZW_STRING(QzSetCreateImage14In, description, QZW_NONE),
    QZW_STRING(QzSetCreateImage14In, helpText, QZW_NONE),
    QZW_STRING(QzSetCreateImage14In, owner, 255),
    QZW_STRING(QzSetCreateImage14In, changeDiary, QZW_NONE),
    QZW_REC(QzSetCreateImage14In, objPropList, xdr_QzPropList),
    QZW_GUARD_ON,
    QZW_REC(QzSetCreateImage14In, imageData, xdr_QzImageDataStruct),
    QZW_GUARD_OFF,
};

const Member kDeleteImage14In[] = {
    QZW_REC(QzDeleteImage14In, control, xdr_QzControlStruct12),
    QZW_STRING(QzDeleteImage14In, name, 255),
    QZW_UCHAR(QzDeleteImage14In, deleteRefs),
};

const Member kGetMultipleImages14In[] = {
    QZW_REC(QzGetMultipleImages14In, control, xdr_QzControlStruct12),
    QZW_REC(QzGetMultipleImages14In, nameList, xdr_QzNameList8),
    QZW_INT(QzGetMultipleImages14In, changedSince),
    QZW_UINT(QzGetMultipleImages14In, mask),
};

const Member kGetMultipleImages14Out[] = {
    QZW_REC(QzGetMultipleImages14Out, control, xdr_QzControlStruct12),
    QZW_REC(QzGetMultipleImages14Out, existList, xdr_QzBooleanList),
    QZW_REC(QzGetMultipleImages14Out, nameList, xdr_QzNameList8),
    QZW_REC(QzGetMultipleImages14Out, imageTypeList, xdr_QzTextStringList),
    QZW_REC(QzGetMultipleImages14Out, timestampList, xdr_QzTimestampList),
    QZW_REC(QzGetMultipleImages14Out, descriptionList, xdr_QzTextStringList),
    QZW_REC(QzGetMultipleImages14Out, helpTextList, xdr_QzTextStringList),
    QZW_REC(QzGetMultipleImages14Out, ownerList, xdr_QzAccessNameList),
    QZW_REC(QzGetMultipleImages14Out, lastChangedList, xdr_QzAccessNameList),
    QZW_REC(QzGetMultipleImages14Out, changeDiaryList, xdr_QzTextStringList),
    QZW_REC(QzGetMultipleImages14Out, objPropListList, xdr_QzPropListList),
    QZW_REC(QzGetMultipleImages14Out, imageSizeList, xdr_QzUnsignedIntList),
    QZW_GUARD_ON,
    QZW_REC(QzGetMultipleImages14Out, checksumList, xdr_QzTextStringList),
    QZW_TEXT(QzGetMultipleImages14Out, imageData, QZW_NONE),
    QZW_GUARD_OFF,
    QZW_REC(QzGetMultipleImages14Out, status, xdr_QzStatusList6),
};

}  // namespace

QZW_RECORD(QzGetListImage14In, kGetListImage14In)
QZW_RECORD(QzGetImage14Out, kGetImage14Out)
QZW_RECORD(QzSetCreateImage14In, kSetCreateImage14In)
QZW_RECORD(QzDeleteImage14In, kDeleteImage14In)
QZW_RECORD(QzGetMultipleImages14In, kGetMultipleImages14In)
QZW_RECORD(QzGetMultipleImages14Out, kGetMultipleImages14Out)
