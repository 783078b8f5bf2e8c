/*
 * Member tables of the filter-action records (wire_filter_action.h). The
 * action union is one matrix, a row per action kind and a column per
 * layout, from which each layout's arm table is built.
 */
#include "wire/wire_filter_action.h"

#include <cstddef>

#include "wire/wire_arms.h"
#include "wire/wire_codec.h"
#include "wire/wire_registry.h"

using qz::wire::ArmCell;
using qz::wire::Member;

namespace {

// This and the next two forms send user as a character array. fieldIdListType goes ahead of the
// list that it describes.
const Member kQzFilterActionNotify[] = {
    QZW_CHARS(QzFilterActionNotify, user),
    QZW_STRING(QzFilterActionNotify, notifyText, 256),
    QZW_UINT(QzFilterActionNotify, notifyPriority),
    QZW_UINT(QzFilterActionNotify, notifyMechanismXRef),
    QZW_UINT(QzFilterActionNotify, fieldIdListType),
    QZW_REC(QzFilterActionNotify, fieldIdList, xdr_QzInternalIdList),
};
// notifyMechanism is inserted before notifyMechanismXRef and not added at the end. The number
// after notifyPriority is thus the cross reference in the first form and the mechanism in this
// one, so neither form can be read with the other's table.
const Member kQzFilterActionNotify2[] = {
    QZW_CHARS(QzFilterActionNotify2, user),
    QZW_STRING(QzFilterActionNotify2, notifyText, 256),
    QZW_UINT(QzFilterActionNotify2, notifyPriority),
    QZW_UINT(QzFilterActionNotify2, notifyMechanism),
    QZW_UINT(QzFilterActionNotify2, notifyMechanismXRef),
    QZW_UINT(QzFilterActionNotify2, fieldIdListType),
    QZW_REC(QzFilterActionNotify2, fieldIdList, xdr_QzInternalIdList),
};
// subjectText comes in between notifyMechanismXRef and fieldIdListType, again in the middle of the
// record, with the same bound of 256 as the text.
const Member kQzFilterActionNotify3[] = {
    QZW_CHARS(QzFilterActionNotify3, user),
    QZW_STRING(QzFilterActionNotify3, notifyText, 256),
    QZW_UINT(QzFilterActionNotify3, notifyPriority),
    QZW_UINT(QzFilterActionNotify3, notifyMechanism),
    QZW_UINT(QzFilterActionNotify3, notifyMechanismXRef),
    QZW_STRING(QzFilterActionNotify3, subjectText, 256),
    QZW_UINT(QzFilterActionNotify3, fieldIdListType),
    QZW_REC(QzFilterActionNotify3, fieldIdList, xdr_QzInternalIdList),
};
// Rows shared by the forms 4, 8 and 9. The order is that of QzFilterActionNotify3, but user has
// become a bounded string where it was a character array. The list ends without a comma, so it can
// fill a table alone or be followed by further rows.
#define QZW_NOTIFY_ROWS(T, textBound)                                                              \
  QZW_STRING(T, user, 256), QZW_STRING(T, notifyText, textBound), QZW_UINT(T, notifyPriority),     \
      QZW_UINT(T, notifyMechanism), QZW_UINT(T, notifyMechanismXRef), QZW_STRING(T, subjectText, 256), \
      QZW_UINT(T, fieldIdListType), QZW_REC(T, fieldIdList, xdr_QzInternalIdList)
// The table for layout 4, which also serves layout 6 in the matrix below.
const Member kQzFilterActionNotify4[] = {QZW_NOTIFY_ROWS(QzFilterActionNotify4, 256)};
// Passes QZW_NONE as the bound of notifyText where layout 4 has 256. user and subjectText keep
// their 256, which the macro fixes.
const Member kQzFilterActionNotify8[] = {QZW_NOTIFY_ROWS(QzFilterActionNotify8, QZW_NONE)};
// The added rows follow the shared ones, so the record starts exactly like that of layout 8.
// notifyAdvanced is an optional record, which lets a plain notification do without the mail
// details.
const Member kQzFilterActionNotify9[] = {
    QZW_NOTIFY_ROWS(QzFilterActionNotify9, QZW_NONE),
    QZW_UINT(QzFilterActionNotify9, notifyBehavior),
    QZW_UINT(QzFilterActionNotify9, notifyPermission),
    QZW_OPT(QzFilterActionNotify9, notifyAdvanced, QzFilterActionNotifyAdvanced,
            xdr_QzFilterActionNotifyAdvanced),
};
#undef QZW_NOTIFY_ROWS
// Nine strings, each with its own bound of 256, followed by three reserved numbers. The reserved
// rows are part of the message: dropping one would shift whatever is sent after this record.
const Member kQzFilterActionNotifyAdvanced[] = {
    QZW_STRING(QzFilterActionNotifyAdvanced, from, 256),
    QZW_STRING(QzFilterActionNotifyAdvanced, replyTo, 256),
    QZW_STRING(QzFilterActionNotifyAdvanced, cc, 256),
    QZW_STRING(QzFilterActionNotifyAdvanced, bcc, 256),
    QZW_STRING(QzFilterActionNotifyAdvanced, organization, 256),
    QZW_STRING(QzFilterActionNotifyAdvanced, mailboxName, 256),
    QZW_STRING(QzFilterActionNotifyAdvanced, headerTemplate, 256),
    QZW_STRING(QzFilterActionNotifyAdvanced, footerTemplate, 256),
    QZW_STRING(QzFilterActionNotifyAdvanced, contentTemplate, 256),
    QZW_UINT(QzFilterActionNotifyAdvanced, reserved1),
    QZW_UINT(QzFilterActionNotifyAdvanced, reserved2),
    QZW_UINT(QzFilterActionNotifyAdvanced, reserved3),
};
// Used by the first column of the matrix alone. The later layouts send the process action as a
// bare string, without option.
const Member kQzFilterActionProcess[] = {QZW_STRING(QzFilterActionProcess, command, 256),
                                         QZW_UINT(QzFilterActionProcess, option)};
// The list is sent whatever the value of type. This record is no arm of the action union and
// stands beside it in the family.
const Member kQzFilterSchemaStruct[] = {QZW_UINT(QzFilterSchemaStruct, type),
                                        QZW_REC(QzFilterSchemaStruct, schemaList, xdr_QzNameList)};

// Each element pairs the field to be set with the value assigned to it, in that order. The form
// numbered 6 is built from the assignment records numbered 4, and the one numbered 8 from those
// numbered 8.
const Member kQzPushFieldsStruct6[] = {QZW_REC(QzPushFieldsStruct6, field, xdr_QzAssignFieldStruct4),
                                       QZW_REC(QzPushFieldsStruct6, assign, xdr_QzAssignStruct4)};
const Member kQzPushFieldsStruct8[] = {QZW_REC(QzPushFieldsStruct8, field, xdr_QzAssignFieldStruct8),
                                       QZW_REC(QzPushFieldsStruct8, assign, xdr_QzAssignStruct8)};
const Member kQzPushFieldsList6[] = {
    QZW_LIST(QzPushFieldsList6, QzPushFieldsList6, QzPushFieldsStruct6, xdr_QzPushFieldsStruct6)};
const Member kQzPushFieldsList8[] = {
    QZW_LIST(QzPushFieldsList8, QzPushFieldsList8, QzPushFieldsStruct8, xdr_QzPushFieldsStruct8)};
// Wraps the list of layout 8 and adds a server and a form name. The list comes first, so the two
// names follow data of varying length.
const Member kQzPushFieldsActionStruct[] = {
    QZW_REC(QzPushFieldsActionStruct, pushFieldsList, xdr_QzPushFieldsList8),
    QZW_CHARS(QzPushFieldsActionStruct, serverName),
    QZW_CHARS(QzPushFieldsActionStruct, schemaName),
};
// The same arrangement as the push fields record, with field assignments in place of the field
// pairs.
const Member kQzSetFieldsActionStruct[] = {
    QZW_REC(QzSetFieldsActionStruct, fieldList, xdr_QzFieldAssignList8),
    QZW_CHARS(QzSetFieldsActionStruct, serverName),
    QZW_CHARS(QzSetFieldsActionStruct, schemaName),
};
// The server name is a character array of fixed size, while the command is a string with QZW_NONE
// for its bound, as commands can be long.
const Member kQzSQLStruct6[] = {QZW_CHARS(QzSQLStruct6, server), QZW_STRING(QzSQLStruct6, sqlCommand, QZW_NONE)};
// fieldIdOrValue is one number that tag tells how to read. It is sent the same way in both cases,
// so the interpretation is left to the code that uses the record.
const Member kQzGotoActionStruct6[] = {QZW_UINT(QzGotoActionStruct6, tag),
                                       QZW_UINT(QzGotoActionStruct6, fieldIdOrValue)};
// The record is a single small member with a row kind of its own, QZW_UCHAR, to match the type of
// the field.
const Member kQzExitGuideStruct6[] = {QZW_UCHAR(QzExitGuideStruct6, closeAll)};
const Member kQzGotoGuideLabelStruct6[] = {QZW_STRING(QzGotoGuideLabelStruct6, label, 128)};
const Member kQzCallGuideStruct6[] = {
    QZW_CHARS(QzCallGuideStruct6, serverName),
    QZW_CHARS(QzCallGuideStruct6, guideName),
    QZW_UINT(QzCallGuideStruct6, guideMode),
};
// guideTableId is added at the end, so the first three rows agree with QzCallGuideStruct6.
const Member kQzCallGuideStruct8[] = {
    QZW_CHARS(QzCallGuideStruct8, serverName),
    QZW_CHARS(QzCallGuideStruct8, guideName),
    QZW_UINT(QzCallGuideStruct8, guideMode),
    QZW_UINT(QzCallGuideStruct8, guideTableId),
};
// Starts with the four rows of QzCallGuideStruct8 and adds the input pairs, the output pairs and
// the two sample names. Input and output pairs have the same type, so a swap of their rows would
// compile and silently exchange the two directions.
const Member kQzCallGuideStruct10[] = {
    QZW_CHARS(QzCallGuideStruct10, serverName),
    QZW_CHARS(QzCallGuideStruct10, guideName),
    QZW_UINT(QzCallGuideStruct10, guideMode),
    QZW_UINT(QzCallGuideStruct10, guideTableId),
    QZW_REC(QzCallGuideStruct10, inputValueFieldPairs, xdr_QzFieldAssignList8),
    QZW_REC(QzCallGuideStruct10, outputValueFieldPairs, xdr_QzFieldAssignList8),
    QZW_CHARS(QzCallGuideStruct10, sampleServer),
    QZW_CHARS(QzCallGuideStruct10, sampleGuide),
};
// Resembles the guide call of layout 10, with a form and a field in place of the guide, its mode
// and its table id. It appears in the last column of the matrix alone.
const Member kQzSvcActionStruct14[] = {
    QZW_CHARS(QzSvcActionStruct14, serverName),
    QZW_CHARS(QzSvcActionStruct14, formName),
    QZW_UINT(QzSvcActionStruct14, fieldId),
    QZW_REC(QzSvcActionStruct14, inputValueFieldPairs, xdr_QzFieldAssignList8),
    QZW_REC(QzSvcActionStruct14, outputValueFieldPairs, xdr_QzFieldAssignList8),
    QZW_CHARS(QzSvcActionStruct14, sampleServer),
    QZW_CHARS(QzSvcActionStruct14, sampleSchema),
};

// The action union: kinds by layout (none, 2, 3, 4, 6, 8, 9, 10, 14).
#define NO QZW_C_NO
// NOTHING and NO are different cells. NOTHING marks a kind that the layout has but that carries no
// data, as in row 0; NO marks a kind that the layout does not have. Writing NOTHING for NO would
// make an older layout accept the number of an action that it can't express.
#define NOTHING QZW_C_NOTHING
// A string without a surrounding record, with QZW_NONE for its bound.
#define STR QZW_C_STR(QZW_NONE)
// Takes the type name alone. These short names exist for the matrix and are undefined right after
// it, so they can't affect later code.
#define R(T) QZW_C_REC(T)
// Runs parallel to the rows of the matrix: entry i is the action number of row i. A new kind needs
// its number and its row at the same position.
const uint32_t kActionTags[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Read a row from left to right to see how one kind changed. Set fields (4) is a QzFieldValueList
// in column 0, a QzFieldAssignList8 in column 5 and a QzSetFieldsActionStruct from column 7 on.
// Column numbers are positions and not layout numbers: layout 6 is column 4 and layout 14 is
// column 8.
const ArmCell kActionCells[][9] = {
    /* 0 none */ {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING, NOTHING},
    /* 1 notify */
    {R(QzFilterActionNotify), R(QzFilterActionNotify2), R(QzFilterActionNotify3), R(QzFilterActionNotify4),
     R(QzFilterActionNotify4), R(QzFilterActionNotify8), R(QzFilterActionNotify9), R(QzFilterActionNotify9),
     R(QzFilterActionNotify9)},
    /* 2 message */
    {R(QzStatusStruct), R(QzStatusStruct), R(QzStatusStruct), R(QzStatusStruct), R(QzStatusStruct),
     R(QzStatusStruct), R(QzStatusStruct), R(QzStatusStruct), R(QzStatusStruct)},
    /* 3 log file */ {STR, STR, STR, STR, STR, STR, STR, STR, STR},
    /* 4 set fields */
    {R(QzFieldValueList), R(QzFieldAssignList), R(QzFieldAssignList), R(QzFieldAssignList4),
     R(QzFieldAssignList4), R(QzFieldAssignList8), R(QzFieldAssignList8), R(QzSetFieldsActionStruct),
     R(QzSetFieldsActionStruct)},
    /* 5 process */ {R(QzFilterActionProcess), STR, STR, STR, STR, STR, STR, STR, STR},
    /* 6 push fields */
    {NO, NO, NO, NO, R(QzPushFieldsList6), R(QzPushFieldsList8), R(QzPushFieldsList8),
     R(QzPushFieldsActionStruct), R(QzPushFieldsActionStruct)},
    /* 7 SQL */
    {NO, NO, NO, NO, R(QzSQLStruct6), R(QzSQLStruct6), R(QzSQLStruct6), R(QzSQLStruct6), R(QzSQLStruct6)},
    /* 8 go to action */
    {NO, NO, NO, NO, R(QzGotoActionStruct6), R(QzGotoActionStruct6), R(QzGotoActionStruct6),
     R(QzGotoActionStruct6), R(QzGotoActionStruct6)},
    /* 9 call guide */
    {NO, NO, NO, NO, NO, R(QzCallGuideStruct8), R(QzCallGuideStruct8), R(QzCallGuideStruct10),
     R(QzCallGuideStruct10)},
    /* 10 exit guide */
    {NO, NO, NO, NO, NO, R(QzExitGuideStruct6), R(QzExitGuideStruct6), R(QzExitGuideStruct6),
     R(QzExitGuideStruct6)},
    /* 11 go to guide label */
    {NO, NO, NO, NO, NO, R(QzGotoGuideLabelStruct6), R(QzGotoGuideLabelStruct6), R(QzGotoGuideLabelStruct6),
     R(QzGotoGuideLabelStruct6)},
    /* 12 service */ {NO, NO, NO, NO, NO, NO, NO, NO, R(QzSvcActionStruct14)},
};
#undef NO
#undef NOTHING
#undef STR
#undef R
// Turns the columns into one arm table for each layout, found as tables[column]. The 13 and the 9
// are the numbers of rows and columns, so a new kind raises the first and a new layout the second.
// It stands ahead of the member tables because they refer to it.
const qz::wire::ArmColumns<13, 9> kActionArms(kActionTags, kActionCells);

// Makes two tables for one layout: the action record, whose union takes its arms from the given
// column, and the list of such records. S is the suffix of the type names, and it is empty for the
// first layout.
#define QZW_ACTION_TABLES(S, column)                                                              \
  const Member kQzFilterActionStruct##S[] = {QZW_UNION(QzFilterActionStruct##S, action,             \
                                                       QzFilterActionStruct##S##_u,                 \
                                                       kActionArms.tables[column])};                \
  const Member kQzFilterActionList##S[] = {QZW_LIST(QzFilterActionList##S, QzFilterActionList##S,   \
                                                    QzFilterActionStruct##S, xdr_QzFilterActionStruct##S)};
// The suffix and the column are matched by hand. If the line for 6 were given column 5, it would
// compile, but push fields would then be handled as a QzPushFieldsList8 where the layout 6 record
// holds a QzPushFieldsList6.
QZW_ACTION_TABLES(, 0)
QZW_ACTION_TABLES(2, 1)
QZW_ACTION_TABLES(3, 2)
QZW_ACTION_TABLES(4, 3)
QZW_ACTION_TABLES(6, 4)
QZW_ACTION_TABLES(8, 5)
QZW_ACTION_TABLES(9, 6)
QZW_ACTION_TABLES(10, 7)
QZW_ACTION_TABLES(14, 8)
#undef QZW_ACTION_TABLES

const Member kQzFilterActionListList[] = {
    QZW_LIST(QzFilterActionListList, QzFilterActionListList, QzFilterActionList8, xdr_QzFilterActionList8)};
// From here on the suffix of the outer list equals that of its elements. The list of lists above
// has no suffix, yet it holds QzFilterActionList8 and not the list of the first layout.
const Member kQzFilterActionListList9[] = {
    QZW_LIST(QzFilterActionListList9, QzFilterActionListList9, QzFilterActionList9, xdr_QzFilterActionList9)};
const Member kQzFilterActionListList10[] = {QZW_LIST(QzFilterActionListList10, QzFilterActionListList10,
                                                     QzFilterActionList10, xdr_QzFilterActionList10)};
// Each list of lists nests three functions: the outer list calls that of the action list, which
// calls that of the action record, where the union picks its arm.
const Member kQzFilterActionListList14[] = {QZW_LIST(QzFilterActionListList14, QzFilterActionListList14,
                                                     QzFilterActionList14, xdr_QzFilterActionList14)};

}  // namespace

// Supplies the functions of an action record and its list together, from the two tables that
// QZW_ACTION_TABLES made for the same suffix.
#define QZW_ACTION_RECORDS(S)                                     \
  QZW_RECORD(QzFilterActionStruct##S, kQzFilterActionStruct##S)   \
  QZW_RECORD(QzFilterActionList##S, kQzFilterActionList##S)
// The same nine suffixes as in the table lines above, the first of them empty. A new layout needs
// a line in both places and an entry in the record array below.
QZW_ACTION_RECORDS()
QZW_ACTION_RECORDS(2)
QZW_ACTION_RECORDS(3)
QZW_ACTION_RECORDS(4)
QZW_ACTION_RECORDS(6)
QZW_ACTION_RECORDS(8)
QZW_ACTION_RECORDS(9)
QZW_ACTION_RECORDS(10)
QZW_ACTION_RECORDS(14)
#undef QZW_ACTION_RECORDS
QZW_RECORD(QzFilterActionNotify, kQzFilterActionNotify)
QZW_RECORD(QzFilterActionNotify2, kQzFilterActionNotify2)
QZW_RECORD(QzFilterActionNotify3, kQzFilterActionNotify3)
QZW_RECORD(QzFilterActionNotify4, kQzFilterActionNotify4)
QZW_RECORD(QzFilterActionNotify8, kQzFilterActionNotify8)
QZW_RECORD(QzFilterActionNotify9, kQzFilterActionNotify9)
QZW_RECORD(QzFilterActionNotifyAdvanced, kQzFilterActionNotifyAdvanced)
QZW_RECORD(QzFilterActionProcess, kQzFilterActionProcess)
QZW_RECORD(QzFilterSchemaStruct, kQzFilterSchemaStruct)
QZW_RECORD(QzPushFieldsStruct6, kQzPushFieldsStruct6)
QZW_RECORD(QzPushFieldsStruct8, kQzPushFieldsStruct8)
QZW_RECORD(QzPushFieldsList6, kQzPushFieldsList6)
QZW_RECORD(QzPushFieldsList8, kQzPushFieldsList8)
QZW_RECORD(QzPushFieldsActionStruct, kQzPushFieldsActionStruct)
QZW_RECORD(QzSetFieldsActionStruct, kQzSetFieldsActionStruct)
QZW_RECORD(QzSQLStruct6, kQzSQLStruct6)
QZW_RECORD(QzGotoActionStruct6, kQzGotoActionStruct6)
QZW_RECORD(QzExitGuideStruct6, kQzExitGuideStruct6)
QZW_RECORD(QzGotoGuideLabelStruct6, kQzGotoGuideLabelStruct6)
QZW_RECORD(QzCallGuideStruct6, kQzCallGuideStruct6)
QZW_RECORD(QzCallGuideStruct8, kQzCallGuideStruct8)
QZW_RECORD(QzCallGuideStruct10, kQzCallGuideStruct10)
QZW_RECORD(QzSvcActionStruct14, kQzSvcActionStruct14)
QZW_RECORD(QzFilterActionListList, kQzFilterActionListList)
QZW_RECORD(QzFilterActionListList9, kQzFilterActionListList9)
QZW_RECORD(QzFilterActionListList10, kQzFilterActionListList10)
QZW_RECORD(QzFilterActionListList14, kQzFilterActionListList14)

namespace {
// Expands to two entries with a comma between them and none at the end, so each use in the array
// adds its own comma.
#define QZW_ACTION_INFO(S) QZW_INFO(QzFilterActionStruct##S), QZW_INFO(QzFilterActionList##S)
// Every type that got its function above is entered here, the action records and their lists
// first. The helper macro keeps each such pair together, so a layout can't be entered with one
// half missing.
const qz::wire::RecordInfo kRecords[] = {
    QZW_ACTION_INFO(),  QZW_ACTION_INFO(2), QZW_ACTION_INFO(3), QZW_ACTION_INFO(4),
    QZW_ACTION_INFO(6), QZW_ACTION_INFO(8), QZW_ACTION_INFO(9), QZW_ACTION_INFO(10),
    QZW_ACTION_INFO(14),
    QZW_INFO(QzFilterActionNotify),     QZW_INFO(QzFilterActionNotify2),
    QZW_INFO(QzFilterActionNotify3),    QZW_INFO(QzFilterActionNotify4),
    QZW_INFO(QzFilterActionNotify8),    QZW_INFO(QzFilterActionNotify9),
    QZW_INFO(QzFilterActionNotifyAdvanced), QZW_INFO(QzFilterActionProcess),
    QZW_INFO(QzFilterSchemaStruct),     QZW_INFO(QzPushFieldsStruct6),
    QZW_INFO(QzPushFieldsStruct8),      QZW_INFO(QzPushFieldsList6),
    QZW_INFO(QzPushFieldsList8),        QZW_INFO(QzPushFieldsActionStruct),
    QZW_INFO(QzSetFieldsActionStruct),  QZW_INFO(QzSQLStruct6),
    QZW_INFO(QzGotoActionStruct6),      QZW_INFO(QzExitGuideStruct6),
    QZW_INFO(QzGotoGuideLabelStruct6),  QZW_INFO(QzCallGuideStruct6),
    QZW_INFO(QzCallGuideStruct8),       QZW_INFO(QzCallGuideStruct10),
    QZW_INFO(QzSvcActionStruct14),      QZW_INFO(QzFilterActionListList),
    QZW_INFO(QzFilterActionListList9),  QZW_INFO(QzFilterActionListList10),
    QZW_INFO(QzFilterActionListList14),
};
#undef QZW_ACTION_INFO
}  // namespace
// Closes the file with the family named "filter action", built from the array above.
QZW_FAMILY(FilterActionRecords, "filter action", kRecords)
