/*
 * Member tables of the active-link action records (wire_al_action.h). The
 * action union is one matrix, a row per action kind and a column per
 * layout, from which each layout's arm table is built.
 */
#include "wire/wire_al_action.h"

#include <cstddef>

#include "wire/wire_arms.h"
#include "wire/wire_codec.h"
#include "wire/wire_registry.h"

using qz::wire::Arm;
using qz::wire::ArmCell;
using qz::wire::ArmTable;
using qz::wire::Member;

namespace {

const Member kQzMacroParmStruct[] = {QZW_CHARS(QzMacroParmStruct, name),
                                     QZW_STRING(QzMacroParmStruct, value, QZW_NONE)};
const Member kQzMacroParmStruct8[] = {QZW_CHARS(QzMacroParmStruct8, name),
                                      QZW_STRING(QzMacroParmStruct8, value, QZW_NONE)};
const Member kQzMacroParmList[] = {
    QZW_LIST(QzMacroParmList, QzMacroParmList, QzMacroParmStruct, xdr_QzMacroParmStruct)};
const Member kQzMacroParmList8[] = {
    QZW_LIST(QzMacroParmList8, QzMacroParmList8, QzMacroParmStruct8, xdr_QzMacroParmStruct8)};
const Member kQzActiveLinkMacroStruct[] = {
    QZW_CHARS(QzActiveLinkMacroStruct, macroName),
    QZW_STRING(QzActiveLinkMacroStruct, macroText, QZW_NONE),
    QZW_REC(QzActiveLinkMacroStruct, macroParms, xdr_QzMacroParmList),
};
const Member kQzActiveLinkMacroStruct8[] = {
    QZW_CHARS(QzActiveLinkMacroStruct8, macroName),
    QZW_STRING(QzActiveLinkMacroStruct8, macroText, QZW_NONE),
    QZW_REC(QzActiveLinkMacroStruct8, macroParms, xdr_QzMacroParmList8),
};

const Member kQzFieldCharacteristics[] = {
    QZW_UINT(QzFieldCharacteristics, fieldId),
    QZW_STRING(QzFieldCharacteristics, charMenu, 31),
    QZW_OPT(QzFieldCharacteristics, display, QzDisplayStruct, xdr_QzDisplayStruct),
    QZW_UINT(QzFieldCharacteristics, focus),
    QZW_UINT(QzFieldCharacteristics, accessOption),
};
#define QZW_CHAR_ROWS(T, menuBound)                                                          \
  QZW_UINT(T, fieldId), QZW_STRING(T, charMenu, menuBound), QZW_REC(T, props, xdr_QzPropList), \
      QZW_UINT(T, focus), QZW_UINT(T, accessOption)
const Member kQzFieldCharacteristics4[] = {QZW_CHAR_ROWS(QzFieldCharacteristics4, 31)};
const Member kQzFieldCharacteristics8[] = {QZW_CHAR_ROWS(QzFieldCharacteristics8, 255)};
const Member kQzFieldCharacteristics10[] = {QZW_UINT(QzFieldCharacteristics10, option),
                                            QZW_CHAR_ROWS(QzFieldCharacteristics10, 255)};
#undef QZW_CHAR_ROWS

const Member kQzOpenDlgStruct6[] = {
    QZW_CHARS(QzOpenDlgStruct6, serverName),
    QZW_CHARS(QzOpenDlgStruct6, schemaName),
    QZW_CHARS(QzOpenDlgStruct6, vuiLabel),
    QZW_UCHAR(QzOpenDlgStruct6, closeBox),
    QZW_REC(QzOpenDlgStruct6, inputValueFieldPairs, xdr_QzFieldAssignList4),
    QZW_REC(QzOpenDlgStruct6, outputValueFieldPairs, xdr_QzFieldAssignList4),
};
const Member kQzOpenDlgStruct8[] = {
    QZW_CHARS(QzOpenDlgStruct8, serverName),
    QZW_CHARS(QzOpenDlgStruct8, schemaName),
    QZW_CHARS(QzOpenDlgStruct8, vuiLabel),
    QZW_UCHAR(QzOpenDlgStruct8, closeBox),
    QZW_REC(QzOpenDlgStruct8, inputValueFieldPairs, xdr_QzFieldAssignList8),
    QZW_REC(QzOpenDlgStruct8, outputValueFieldPairs, xdr_QzFieldAssignList8),
    QZW_INT(QzOpenDlgStruct8, windowMode),
    QZW_STRING(QzOpenDlgStruct8, targetLocation, QZW_NONE),
    QZW_REC(QzOpenDlgStruct8, query, xdr_QzQualifierStruct8),
    QZW_UCHAR(QzOpenDlgStruct8, noMatchContinue),
    QZW_UCHAR(QzOpenDlgStruct8, suppressEmptyLst),
    QZW_REC(QzOpenDlgStruct8, msg, xdr_QzMessageStruct),
    QZW_INT(QzOpenDlgStruct8, pollinginterval),
    QZW_STRING(QzOpenDlgStruct8, reportString, QZW_NONE),
    QZW_REC(QzOpenDlgStruct8, sortOrderList, xdr_QzSortList),
};
const Member kQzCloseWndStruct8[] = {QZW_UCHAR(QzCloseWndStruct8, closeAll)};
const Member kQzWaitStruct6[] = {QZW_STRING(QzWaitStruct6, continueButtonTitle, 64)};

const Arm kCOMValueArms[] = {QZW_ARM_NOTHING(0), QZW_ARM(1, UInt), QZW_ARM_REC(2, xdr_QzValueStruct)};
const ArmTable kCOMValueArmTable = qz::wire::MakeArms(kCOMValueArms);
const Member kQzCOMValueDetail6[] = {QZW_UNION(QzCOMValueDetail6, tag, QzCOMValueDetail6_u, kCOMValueArmTable)};
const Member kQzCOMValueStruct6[] = {
    QZW_STRING(QzCOMValueStruct6, valueIId, 128),
    QZW_UINT(QzCOMValueStruct6, transId),
    QZW_REC(QzCOMValueStruct6, value, xdr_QzCOMValueDetail6),
};
const Member kQzCOMMethodParmStruct6[] = {
    QZW_STRING(QzCOMMethodParmStruct6, parmName, 1025),
    QZW_UINT(QzCOMMethodParmStruct6, parmType),
    QZW_REC(QzCOMMethodParmStruct6, parmValue, xdr_QzCOMValueStruct6),
};
const Member kQzCOMMethodParmList6[] = {QZW_LIST(QzCOMMethodParmList6, QzCOMMethodParmList6,
                                                 QzCOMMethodParmStruct6, xdr_QzCOMMethodParmStruct6)};
const Member kQzCOMMethodStruct6[] = {
    QZW_STRING(QzCOMMethodStruct6, methodName, 128),
    QZW_STRING(QzCOMMethodStruct6, methodIId, 128),
    QZW_UINT(QzCOMMethodStruct6, methodType),
    QZW_REC(QzCOMMethodStruct6, methodValue, xdr_QzCOMValueStruct6),
    QZW_REC(QzCOMMethodStruct6, parameterList, xdr_QzCOMMethodParmList6),
};
const Member kQzCOMMethodList6[] = {
    QZW_LIST(QzCOMMethodList6, QzCOMMethodList6, QzCOMMethodStruct6, xdr_QzCOMMethodStruct6)};
const Member kQzAutomationStruct6[] = {
    QZW_STRING(QzAutomationStruct6, autoServerName, 1025),
    QZW_STRING(QzAutomationStruct6, clsId, 128),
    QZW_STRING(QzAutomationStruct6, action, 2000),
    QZW_UCHAR(QzAutomationStruct6, isVisible),
    QZW_REC(QzAutomationStruct6, methodList, xdr_QzCOMMethodList6),
};
const Member kQzActiveLinkSvcActionStruct13[] = {
    QZW_CHARS(QzActiveLinkSvcActionStruct13, serverName),
    QZW_CHARS(QzActiveLinkSvcActionStruct13, formName),
    QZW_UINT(QzActiveLinkSvcActionStruct13, fieldId),
    QZW_REC(QzActiveLinkSvcActionStruct13, inputValueFieldPairs, xdr_QzFieldAssignList8),
    QZW_REC(QzActiveLinkSvcActionStruct13, outputValueFieldPairs, xdr_QzFieldAssignList8),
    QZW_CHARS(QzActiveLinkSvcActionStruct13, sampleServer),
    QZW_CHARS(QzActiveLinkSvcActionStruct13, sampleSchema),
};

// The action union: kinds by layout (none, 4, 6, 8, 10, 13, 14).
#define NO QZW_C_NO
#define NOTHING QZW_C_NOTHING
#define S256 QZW_C_STR(256)
#define R(T) QZW_C_REC(T)
const uint32_t kActionTags[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
const ArmCell kActionCells[][7] = {
    /* 0 none */ {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING},
    /* 1 macro */
    {R(QzActiveLinkMacroStruct), R(QzActiveLinkMacroStruct), R(QzActiveLinkMacroStruct),
     R(QzActiveLinkMacroStruct8), R(QzActiveLinkMacroStruct8), R(QzActiveLinkMacroStruct8),
     R(QzActiveLinkMacroStruct8)},
    /* 2 set fields */
    {R(QzFieldAssignList), R(QzFieldAssignList4), R(QzFieldAssignList4), R(QzFieldAssignList8),
     R(QzSetFieldsActionStruct), R(QzSetFieldsActionStruct), R(QzSetFieldsActionStruct)},
    /* 3 process */ {S256, S256, S256, S256, S256, S256, QZW_C_STR(QZW_NONE)},
    /* 4 message */
    {R(QzStatusStruct), R(QzStatusStruct), R(QzMessageStruct), R(QzMessageStruct), R(QzMessageStruct),
     R(QzMessageStruct), R(QzMessageStruct)},
    /* 5 field characteristics */
    {R(QzFieldCharacteristics), R(QzFieldCharacteristics4), R(QzFieldCharacteristics4),
     R(QzFieldCharacteristics8), R(QzFieldCharacteristics10), R(QzFieldCharacteristics10),
     R(QzFieldCharacteristics10)},
    /* 6 DDE */
    {R(QzDDEStruct), R(QzDDEStruct), R(QzDDEStruct), R(QzDDEStruct), R(QzDDEStruct), R(QzDDEStruct),
     R(QzDDEStruct)},
    /* 7 push fields */
    {NO, NO, R(QzPushFieldsList6), R(QzPushFieldsList8), R(QzPushFieldsActionStruct),
     R(QzPushFieldsActionStruct), R(QzPushFieldsActionStruct)},
    /* 8 SQL */ {NO, NO, R(QzSQLStruct6), R(QzSQLStruct6), R(QzSQLStruct6), R(QzSQLStruct6), R(QzSQLStruct6)},
    /* 9 automation */
    {NO, NO, R(QzAutomationStruct6), R(QzAutomationStruct6), R(QzAutomationStruct6), R(QzAutomationStruct6),
     R(QzAutomationStruct6)},
    /* 10 open dialog */
    {NO, NO, R(QzOpenDlgStruct6), R(QzOpenDlgStruct8), R(QzOpenDlgStruct8), R(QzOpenDlgStruct8),
     R(QzOpenDlgStruct8)},
    /* 11 commit changes */ {NO, NO, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING},
    /* 12 close window */
    {NO, NO, NOTHING, R(QzCloseWndStruct8), R(QzCloseWndStruct8), R(QzCloseWndStruct8), R(QzCloseWndStruct8)},
    /* 13 call guide */
    {NO, NO, R(QzCallGuideStruct6), R(QzCallGuideStruct8), R(QzCallGuideStruct10), R(QzCallGuideStruct10),
     R(QzCallGuideStruct10)},
    /* 14 exit guide */
    {NO, NO, R(QzExitGuideStruct6), R(QzExitGuideStruct6), R(QzExitGuideStruct6), R(QzExitGuideStruct6),
     R(QzExitGuideStruct6)},
    /* 15 go to guide label */
    {NO, NO, R(QzGotoGuideLabelStruct6), R(QzGotoGuideLabelStruct6), R(QzGotoGuideLabelStruct6),
     R(QzGotoGuideLabelStruct6), R(QzGotoGuideLabelStruct6)},
    /* 16 wait */
    {NO, NO, R(QzWaitStruct6), R(QzWaitStruct6), R(QzWaitStruct6), R(QzWaitStruct6), R(QzWaitStruct6)},
    /* 17 go to action */
    {NO, NO, R(QzGotoActionStruct6), R(QzGotoActionStruct6), R(QzGotoActionStruct6), R(QzGotoActionStruct6),
     R(QzGotoActionStruct6)},
    /* 18 service */
    {NO, NO, NO, NO, NO, R(QzActiveLinkSvcActionStruct13), R(QzActiveLinkSvcActionStruct13)},
};
#undef NO
#undef NOTHING
#undef S256
#undef R
const qz::wire::ArmColumns<19, 7> kActionArms(kActionTags, kActionCells);

#define QZW_ACTION_TABLES(S, column)                                                                  \
  const Member kQzActiveLinkActionStruct##S[] = {QZW_UNION(QzActiveLinkActionStruct##S, action,         \
                                                           QzActiveLinkActionStruct##S##_u,             \
                                                           kActionArms.tables[column])};                \
  const Member kQzActiveLinkActionList##S[] = {QZW_LIST(QzActiveLinkActionList##S,                      \
                                                        QzActiveLinkActionList##S,                      \
                                                        QzActiveLinkActionStruct##S,                    \
                                                        xdr_QzActiveLinkActionStruct##S)};
QZW_ACTION_TABLES(, 0)
QZW_ACTION_TABLES(4, 1)
QZW_ACTION_TABLES(6, 2)
QZW_ACTION_TABLES(8, 3)
QZW_ACTION_TABLES(10, 4)
QZW_ACTION_TABLES(13, 5)
QZW_ACTION_TABLES(14, 6)
#undef QZW_ACTION_TABLES

const Member kQzActiveLinkActionListList[] = {QZW_LIST(QzActiveLinkActionListList, QzActiveLinkActionListList,
                                                       QzActiveLinkActionList8, xdr_QzActiveLinkActionList8)};
const Member kQzActiveLinkActionListList10[] = {
    QZW_LIST(QzActiveLinkActionListList10, QzActiveLinkActionListList10, QzActiveLinkActionList10,
             xdr_QzActiveLinkActionList10)};
const Member kQzActiveLinkActionListList13[] = {
    QZW_LIST(QzActiveLinkActionListList13, QzActiveLinkActionListList13, QzActiveLinkActionList13,
             xdr_QzActiveLinkActionList13)};
const Member kQzActiveLinkActionListList14[] = {
    QZW_LIST(QzActiveLinkActionListList14, QzActiveLinkActionListList14, QzActiveLinkActionList14,
             xdr_QzActiveLinkActionList14)};

}  // namespace

#define QZW_ACTION_RECORDS(S)                                             \
  QZW_RECORD(QzActiveLinkActionStruct##S, kQzActiveLinkActionStruct##S)   \
  QZW_RECORD(QzActiveLinkActionList##S, kQzActiveLinkActionList##S)
QZW_ACTION_RECORDS()
QZW_ACTION_RECORDS(4)
QZW_ACTION_RECORDS(6)
QZW_ACTION_RECORDS(8)
QZW_ACTION_RECORDS(10)
QZW_ACTION_RECORDS(13)
QZW_ACTION_RECORDS(14)
#undef QZW_ACTION_RECORDS
QZW_RECORD(QzMacroParmStruct, kQzMacroParmStruct)
QZW_RECORD(QzMacroParmStruct8, kQzMacroParmStruct8)
QZW_RECORD(QzMacroParmList, kQzMacroParmList)
QZW_RECORD(QzMacroParmList8, kQzMacroParmList8)
QZW_RECORD(QzActiveLinkMacroStruct, kQzActiveLinkMacroStruct)
QZW_RECORD(QzActiveLinkMacroStruct8, kQzActiveLinkMacroStruct8)
QZW_RECORD(QzFieldCharacteristics, kQzFieldCharacteristics)
QZW_RECORD(QzFieldCharacteristics4, kQzFieldCharacteristics4)
QZW_RECORD(QzFieldCharacteristics8, kQzFieldCharacteristics8)
QZW_RECORD(QzFieldCharacteristics10, kQzFieldCharacteristics10)
QZW_RECORD(QzOpenDlgStruct6, kQzOpenDlgStruct6)
QZW_RECORD(QzOpenDlgStruct8, kQzOpenDlgStruct8)
QZW_RECORD(QzCloseWndStruct8, kQzCloseWndStruct8)
QZW_RECORD(QzWaitStruct6, kQzWaitStruct6)
QZW_RECORD(QzCOMValueDetail6, kQzCOMValueDetail6)
QZW_RECORD(QzCOMValueStruct6, kQzCOMValueStruct6)
QZW_RECORD(QzCOMMethodParmStruct6, kQzCOMMethodParmStruct6)
QZW_RECORD(QzCOMMethodParmList6, kQzCOMMethodParmList6)
QZW_RECORD(QzCOMMethodStruct6, kQzCOMMethodStruct6)
QZW_RECORD(QzCOMMethodList6, kQzCOMMethodList6)
QZW_RECORD(QzAutomationStruct6, kQzAutomationStruct6)
QZW_RECORD(QzActiveLinkSvcActionStruct13, kQzActiveLinkSvcActionStruct13)
QZW_RECORD(QzActiveLinkActionListList, kQzActiveLinkActionListList)
QZW_RECORD(QzActiveLinkActionListList10, kQzActiveLinkActionListList10)
QZW_RECORD(QzActiveLinkActionListList13, kQzActiveLinkActionListList13)
QZW_RECORD(QzActiveLinkActionListList14, kQzActiveLinkActionListList14)

namespace {
#define QZW_ACTION_INFO(S) QZW_INFO(QzActiveLinkActionStruct##S), QZW_INFO(QzActiveLinkActionList##S)
const qz::wire::RecordInfo kRecords[] = {
    QZW_ACTION_INFO(),   QZW_ACTION_INFO(4),  QZW_ACTION_INFO(6),  QZW_ACTION_INFO(8),
    QZW_ACTION_INFO(10), QZW_ACTION_INFO(13), QZW_ACTION_INFO(14),
    QZW_INFO(QzMacroParmStruct),        QZW_INFO(QzMacroParmStruct8),
    QZW_INFO(QzMacroParmList),          QZW_INFO(QzMacroParmList8),
    QZW_INFO(QzActiveLinkMacroStruct),  QZW_INFO(QzActiveLinkMacroStruct8),
    QZW_INFO(QzFieldCharacteristics),   QZW_INFO(QzFieldCharacteristics4),
    QZW_INFO(QzFieldCharacteristics8),  QZW_INFO(QzFieldCharacteristics10),
    QZW_INFO(QzOpenDlgStruct6),         QZW_INFO(QzOpenDlgStruct8),
    QZW_INFO(QzCloseWndStruct8),        QZW_INFO(QzWaitStruct6),
    QZW_INFO(QzCOMValueDetail6),        QZW_INFO(QzCOMValueStruct6),
    QZW_INFO(QzCOMMethodParmStruct6),   QZW_INFO(QzCOMMethodParmList6),
    QZW_INFO(QzCOMMethodStruct6),       QZW_INFO(QzCOMMethodList6),
    QZW_INFO(QzAutomationStruct6),      QZW_INFO(QzActiveLinkSvcActionStruct13),
    QZW_INFO(QzActiveLinkActionListList), QZW_INFO(QzActiveLinkActionListList10),
    QZW_INFO(QzActiveLinkActionListList13), QZW_INFO(QzActiveLinkActionListList14),
};
#undef QZW_ACTION_INFO
}  // namespace
QZW_FAMILY(ActiveLinkActionRecords, "active-link action", kRecords)
