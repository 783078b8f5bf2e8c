/*
 * Member tables of the character-menu call records (wire_call_charmenu.h).
 * Every routine is its table walked by CodeRecord.
 */
#include "wire/wire_call_charmenu.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

const Member kQzGetCharMenu12In[] = {
    QZW_REC(QzGetCharMenu12In, control, xdr_QzControlStruct12),
    QZW_STRING(QzGetCharMenu12In, name, 255),
    QZW_UINT(QzGetCharMenu12In, mask),
};

const Member kQzGetCharMenu12Out[] = {
    QZW_REC(QzGetCharMenu12Out, control, xdr_QzControlStruct12),
    QZW_UINT(QzGetCharMenu12Out, refreshCode),
    QZW_REC(QzGetCharMenu12Out, menuDefn, xdr_QzCharMenuStruct10),
    QZW_TEXT(QzGetCharMenu12Out, helpText, QZW_NONE),
    QZW_INT(QzGetCharMenu12Out, timestamp),
    QZW_CHARS(QzGetCharMenu12Out, owner),
    QZW_CHARS(QzGetCharMenu12Out, lastChanged),
    QZW_TEXT(QzGetCharMenu12Out, changeDiary, QZW_NONE),
    QZW_REC(QzGetCharMenu12Out, objPropList, xdr_QzPropList),
    QZW_REC(QzGetCharMenu12Out, status, xdr_QzStatusList6),
};

const Member kQzGetMultipleCharMenus12Out[] = {
    QZW_REC(QzGetMultipleCharMenus12Out, control, xdr_QzControlStruct12),
    QZW_REC(QzGetMultipleCharMenus12Out, existList, xdr_QzBooleanList),
    QZW_REC(QzGetMultipleCharMenus12Out, nameList, xdr_QzNameList8),
    QZW_REC(QzGetMultipleCharMenus12Out, refreshCodeList, xdr_QzUnsignedIntList),
    QZW_REC(QzGetMultipleCharMenus12Out, menuDefnList, xdr_QzCharMenuList10),
    QZW_REC(QzGetMultipleCharMenus12Out, helpTextList, xdr_QzTextStringList),
    QZW_REC(QzGetMultipleCharMenus12Out, timestampList, xdr_QzTimestampList),
    QZW_REC(QzGetMultipleCharMenus12Out, ownerList, xdr_QzAccessNameList),
    QZW_REC(QzGetMultipleCharMenus12Out, lastChangedList, xdr_QzAccessNameList),
    QZW_REC(QzGetMultipleCharMenus12Out, changeDiaryList, xdr_QzTextStringList),
    QZW_REC(QzGetMultipleCharMenus12Out, objPropListList, xdr_QzPropListList),
    QZW_REC(QzGetMultipleCharMenus12Out, status, xdr_QzStatusList6),
};

// Set and create share every row after the name, the create request
// without mask and new name.
#define QZW_MENU_BODY(T)                                                                    \
  QZW_UINT(T, refreshCode), QZW_REC(T, menuDefn, xdr_QzCharMenuStruct10),                     \
      QZW_STRING(T, helpText, QZW_NONE), QZW_STRING(T, owner, 255),                           \
      QZW_STRING(T, changeDiary, QZW_NONE), QZW_REC(T, objPropList, xdr_QzPropList)
const Member kQzSetCharMenu12In[] = {
    QZW_REC(QzSetCharMenu12In, control, xdr_QzControlStruct12),
    QZW_STRING(QzSetCharMenu12In, name, 255),
    QZW_UINT(QzSetCharMenu12In, mask),
    QZW_STRING(QzSetCharMenu12In, newName, 255),
    QZW_MENU_BODY(QzSetCharMenu12In),
};
const Member kQzCreateCharMenu12In[] = {
    QZW_REC(QzCreateCharMenu12In, control, xdr_QzControlStruct12),
    QZW_STRING(QzCreateCharMenu12In, name, 255),
    QZW_MENU_BODY(QzCreateCharMenu12In),
};
#undef QZW_MENU_BODY

const Member kQzGetListCharMenu12In[] = {
    QZW_REC(QzGetListCharMenu12In, control, xdr_QzControlStruct12),
    QZW_INT(QzGetListCharMenu12In, changedSince),
    QZW_REC(QzGetListCharMenu12In, formNameList, xdr_QzNameList8),
    QZW_REC(QzGetListCharMenu12In, actLinkNameList, xdr_QzNameList8),
    QZW_REC(QzGetListCharMenu12In, objPropList, xdr_QzPropList),
};

}  // namespace

#define QZW_DEFINE_ROUTINE(T) QZW_RECORD(T, k##T)
QZW_CHARMENU_CALL_RECORDS(QZW_DEFINE_ROUTINE)
#undef QZW_DEFINE_ROUTINE

namespace {
#define QZW_INFO_ROW(T) QZW_INFO(T),
const qz::wire::RecordInfo kRecords[] = {QZW_CHARMENU_CALL_RECORDS(QZW_INFO_ROW)};
#undef QZW_INFO_ROW
}  // namespace
QZW_FAMILY(CharMenuCallRecords, "character-menu calls", kRecords)
