/*
 * Active-link actions on the wire: the action union in each of its layouts
 * (none, 4, 6, 8, 10, 13, 14), its lists and lists of lists, and the records
 * only active links hold: macros, field characteristics, open-window,
 * close-window and wait actions, COM automation and the service action.
 * The actions shared with filters are in wire_filter_action.h.
 */
#ifndef QZ_WIRE_WIRE_AL_ACTION_H
#define QZ_WIRE_WIRE_AL_ACTION_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_entrylist.h"
#include "wire/wire_filter_action.h"
#include "wire/wire_header.h"
#include "wire/wire_index.h"

struct QzMacroParmStruct {
  QzNameType name;
  char *value;
};
struct QzMacroParmStruct8 {
  QzNameType8 name;
  char *value;
};
QZW_LIST_TYPE(QzMacroParmList, QzMacroParmStruct);
QZW_LIST_TYPE(QzMacroParmList8, QzMacroParmStruct8);
struct QzActiveLinkMacroStruct {
  QzNameType macroName;
  char *macroText;
  QzMacroParmList macroParms;
};
struct QzActiveLinkMacroStruct8 {
  QzNameType8 macroName;
  char *macroText;
  QzMacroParmList8 macroParms;
};

struct QzFieldCharacteristics {
  QzInternalId fieldId;
  char *charMenu; /* at most 31 bytes */
  QzDisplayStruct *display;
  uint32_t focus;
  uint32_t accessOption;
};
struct QzFieldCharacteristics4 {
  QzInternalId fieldId;
  char *charMenu; /* at most 31 bytes */
  QzPropList props;
  uint32_t focus;
  uint32_t accessOption;
};
struct QzFieldCharacteristics8 {
  QzInternalId fieldId;
  char *charMenu; /* at most 255 bytes */
  QzPropList props;
  uint32_t focus;
  uint32_t accessOption;
};
struct QzFieldCharacteristics10 {
  uint32_t option;
  QzInternalId fieldId;
  char *charMenu; /* at most 255 bytes */
  QzPropList props;
  uint32_t focus;
  uint32_t accessOption;
};

struct QzOpenDlgStruct6 {
  QzServerNameType serverName;
  QzNameType schemaName;
  QzNameType vuiLabel;
  QzBoolean closeBox;
  QzFieldAssignList4 inputValueFieldPairs;
  QzFieldAssignList4 outputValueFieldPairs;
};
struct QzOpenDlgStruct8 {
  QzServerNameType serverName;
  QzNameType8 schemaName;
  QzNameType8 vuiLabel;
  QzBoolean closeBox;
  QzFieldAssignList8 inputValueFieldPairs;
  QzFieldAssignList8 outputValueFieldPairs;
  int32_t windowMode;
  char *targetLocation;
  QzQualifierStruct8 query;
  QzBoolean noMatchContinue;
  QzBoolean suppressEmptyLst;
  QzMessageStruct msg;
  int32_t pollinginterval;
  char *reportString;
  QzSortList sortOrderList;
};
struct QzCloseWndStruct8 {
  QzBoolean closeAll;
};
struct QzWaitStruct6 {
  char *continueButtonTitle; /* at most 64 bytes */
};

struct QzCOMValueDetail6 {
  uint32_t tag; /* 0 nothing, 1 field id, 2 value */
  union {
    QzInternalId fieldId;
    QzValueStruct value;
  } QzCOMValueDetail6_u;
};
struct QzCOMValueStruct6 {
  char *valueIId; /* at most 128 bytes */
  QzInternalId transId;
  QzCOMValueDetail6 value;
};
struct QzCOMMethodParmStruct6 {
  char *parmName; /* at most 1025 bytes */
  uint32_t parmType;
  QzCOMValueStruct6 parmValue;
};
QZW_LIST_TYPE(QzCOMMethodParmList6, QzCOMMethodParmStruct6);
struct QzCOMMethodStruct6 {
  char *methodName; /* at most 128 bytes */
  char *methodIId;  /* at most 128 bytes */
  uint32_t methodType;
  QzCOMValueStruct6 methodValue;
  QzCOMMethodParmList6 parameterList;
};
QZW_LIST_TYPE(QzCOMMethodList6, QzCOMMethodStruct6);
struct QzAutomationStruct6 {
  char *autoServerName; /* at most 1025 bytes */
  char *clsId;          /* at most 128 bytes */
  char *action;         /* at most 2000 bytes */
  QzBoolean isVisible;
  QzCOMMethodList6 methodList;
};

struct QzActiveLinkSvcActionStruct13 {
  QzServerNameType serverName;
  QzNameType8 formName;
  QzInternalId fieldId;
  QzFieldAssignList8 inputValueFieldPairs;
  QzFieldAssignList8 outputValueFieldPairs;
  QzServerNameType sampleServer;
  QzNameType8 sampleSchema;
};

/* The action of each layout, with the arm types that differ between layouts. */
struct QzActiveLinkActionStruct {
  uint32_t action;
  union {
    QzActiveLinkMacroStruct macro;
    QzFieldAssignList setFields;
    char *process;
    QzStatusStruct message;
    QzFieldCharacteristics characteristics;
    QzDDEStruct dde;
    QzPushFieldsList6 pushFields;
    QzSQLStruct6 sqlCommand;
    QzAutomationStruct6 automation;
    QzOpenDlgStruct6 openDlg;
    QzCloseWndStruct8 closeWnd;
    QzCallGuideStruct6 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzWaitStruct6 wait;
    QzGotoActionStruct6 gotoAction;
    QzActiveLinkSvcActionStruct13 serviceAction;
  } QzActiveLinkActionStruct_u;
};
QZW_LIST_TYPE(QzActiveLinkActionList, QzActiveLinkActionStruct);
XdrBool xdr_QzActiveLinkActionStruct(XdrStream *xdrs, QzActiveLinkActionStruct *rec);
XdrBool xdr_QzActiveLinkActionList(XdrStream *xdrs, QzActiveLinkActionList *rec);
struct QzActiveLinkActionStruct4 {
  uint32_t action;
  union {
    QzActiveLinkMacroStruct macro;
    QzFieldAssignList4 setFields;
    char *process;
    QzStatusStruct message;
    QzFieldCharacteristics4 characteristics;
    QzDDEStruct dde;
    QzPushFieldsList6 pushFields;
    QzSQLStruct6 sqlCommand;
    QzAutomationStruct6 automation;
    QzOpenDlgStruct6 openDlg;
    QzCloseWndStruct8 closeWnd;
    QzCallGuideStruct6 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzWaitStruct6 wait;
    QzGotoActionStruct6 gotoAction;
    QzActiveLinkSvcActionStruct13 serviceAction;
  } QzActiveLinkActionStruct4_u;
};
QZW_LIST_TYPE(QzActiveLinkActionList4, QzActiveLinkActionStruct4);
XdrBool xdr_QzActiveLinkActionStruct4(XdrStream *xdrs, QzActiveLinkActionStruct4 *rec);
XdrBool xdr_QzActiveLinkActionList4(XdrStream *xdrs, QzActiveLinkActionList4 *rec);
struct QzActiveLinkActionStruct6 {
  uint32_t action;
  union {
    QzActiveLinkMacroStruct macro;
    QzFieldAssignList4 setFields;
    char *process;
    QzMessageStruct message;
    QzFieldCharacteristics4 characteristics;
    QzDDEStruct dde;
    QzPushFieldsList6 pushFields;
    QzSQLStruct6 sqlCommand;
    QzAutomationStruct6 automation;
    QzOpenDlgStruct6 openDlg;
    QzCloseWndStruct8 closeWnd;
    QzCallGuideStruct6 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzWaitStruct6 wait;
    QzGotoActionStruct6 gotoAction;
    QzActiveLinkSvcActionStruct13 serviceAction;
  } QzActiveLinkActionStruct6_u;
};
QZW_LIST_TYPE(QzActiveLinkActionList6, QzActiveLinkActionStruct6);
XdrBool xdr_QzActiveLinkActionStruct6(XdrStream *xdrs, QzActiveLinkActionStruct6 *rec);
XdrBool xdr_QzActiveLinkActionList6(XdrStream *xdrs, QzActiveLinkActionList6 *rec);
struct QzActiveLinkActionStruct8 {
  uint32_t action;
  union {
    QzActiveLinkMacroStruct8 macro;
    QzFieldAssignList8 setFields;
    char *process;
    QzMessageStruct message;
    QzFieldCharacteristics8 characteristics;
    QzDDEStruct dde;
    QzPushFieldsList8 pushFields;
    QzSQLStruct6 sqlCommand;
    QzAutomationStruct6 automation;
    QzOpenDlgStruct8 openDlg;
    QzCloseWndStruct8 closeWnd;
    QzCallGuideStruct8 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzWaitStruct6 wait;
    QzGotoActionStruct6 gotoAction;
    QzActiveLinkSvcActionStruct13 serviceAction;
  } QzActiveLinkActionStruct8_u;
};
QZW_LIST_TYPE(QzActiveLinkActionList8, QzActiveLinkActionStruct8);
XdrBool xdr_QzActiveLinkActionStruct8(XdrStream *xdrs, QzActiveLinkActionStruct8 *rec);
XdrBool xdr_QzActiveLinkActionList8(XdrStream *xdrs, QzActiveLinkActionList8 *rec);
struct QzActiveLinkActionStruct10 {
  uint32_t action;
  union {
    QzActiveLinkMacroStruct8 macro;
    QzSetFieldsActionStruct setFields;
    char *process;
    QzMessageStruct message;
    QzFieldCharacteristics10 characteristics;
    QzDDEStruct dde;
    QzPushFieldsActionStruct pushFields;
    QzSQLStruct6 sqlCommand;
    QzAutomationStruct6 automation;
    QzOpenDlgStruct8 openDlg;
    QzCloseWndStruct8 closeWnd;
    QzCallGuideStruct10 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzWaitStruct6 wait;
    QzGotoActionStruct6 gotoAction;
    QzActiveLinkSvcActionStruct13 serviceAction;
  } QzActiveLinkActionStruct10_u;
};
QZW_LIST_TYPE(QzActiveLinkActionList10, QzActiveLinkActionStruct10);
XdrBool xdr_QzActiveLinkActionStruct10(XdrStream *xdrs, QzActiveLinkActionStruct10 *rec);
XdrBool xdr_QzActiveLinkActionList10(XdrStream *xdrs, QzActiveLinkActionList10 *rec);
struct QzActiveLinkActionStruct13 {
  uint32_t action;
  union {
    QzActiveLinkMacroStruct8 macro;
    QzSetFieldsActionStruct setFields;
    char *process;
    QzMessageStruct message;
    QzFieldCharacteristics10 characteristics;
    QzDDEStruct dde;
    QzPushFieldsActionStruct pushFields;
    QzSQLStruct6 sqlCommand;
    QzAutomationStruct6 automation;
    QzOpenDlgStruct8 openDlg;
    QzCloseWndStruct8 closeWnd;
    QzCallGuideStruct10 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzWaitStruct6 wait;
    QzGotoActionStruct6 gotoAction;
    QzActiveLinkSvcActionStruct13 serviceAction;
  } QzActiveLinkActionStruct13_u;
};
QZW_LIST_TYPE(QzActiveLinkActionList13, QzActiveLinkActionStruct13);
XdrBool xdr_QzActiveLinkActionStruct13(XdrStream *xdrs, QzActiveLinkActionStruct13 *rec);
XdrBool xdr_QzActiveLinkActionList13(XdrStream *xdrs, QzActiveLinkActionList13 *rec);
struct QzActiveLinkActionStruct14 {
  uint32_t action;
  union {
    QzActiveLinkMacroStruct8 macro;
    QzSetFieldsActionStruct setFields;
    char *process;
    QzMessageStruct message;
    QzFieldCharacteristics10 characteristics;
    QzDDEStruct dde;
    QzPushFieldsActionStruct pushFields;
    QzSQLStruct6 sqlCommand;
    QzAutomationStruct6 automation;
    QzOpenDlgStruct8 openDlg;
    QzCloseWndStruct8 closeWnd;
    QzCallGuideStruct10 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzWaitStruct6 wait;
    QzGotoActionStruct6 gotoAction;
    QzActiveLinkSvcActionStruct13 serviceAction;
  } QzActiveLinkActionStruct14_u;
};
QZW_LIST_TYPE(QzActiveLinkActionList14, QzActiveLinkActionStruct14);
XdrBool xdr_QzActiveLinkActionStruct14(XdrStream *xdrs, QzActiveLinkActionStruct14 *rec);
XdrBool xdr_QzActiveLinkActionList14(XdrStream *xdrs, QzActiveLinkActionList14 *rec);

/* One action list per active link of a get-multiple reply; the unsuffixed
 * list of lists holds version-8 lists. */
QZW_LIST_TYPE(QzActiveLinkActionListList, QzActiveLinkActionList8);
QZW_LIST_TYPE(QzActiveLinkActionListList10, QzActiveLinkActionList10);
QZW_LIST_TYPE(QzActiveLinkActionListList13, QzActiveLinkActionList13);
QZW_LIST_TYPE(QzActiveLinkActionListList14, QzActiveLinkActionList14);

XdrBool xdr_QzMacroParmStruct(XdrStream *xdrs, QzMacroParmStruct *rec);
XdrBool xdr_QzMacroParmStruct8(XdrStream *xdrs, QzMacroParmStruct8 *rec);
XdrBool xdr_QzMacroParmList(XdrStream *xdrs, QzMacroParmList *rec);
XdrBool xdr_QzMacroParmList8(XdrStream *xdrs, QzMacroParmList8 *rec);
XdrBool xdr_QzActiveLinkMacroStruct(XdrStream *xdrs, QzActiveLinkMacroStruct *rec);
XdrBool xdr_QzActiveLinkMacroStruct8(XdrStream *xdrs, QzActiveLinkMacroStruct8 *rec);
XdrBool xdr_QzFieldCharacteristics(XdrStream *xdrs, QzFieldCharacteristics *rec);
XdrBool xdr_QzFieldCharacteristics4(XdrStream *xdrs, QzFieldCharacteristics4 *rec);
XdrBool xdr_QzFieldCharacteristics8(XdrStream *xdrs, QzFieldCharacteristics8 *rec);
XdrBool xdr_QzFieldCharacteristics10(XdrStream *xdrs, QzFieldCharacteristics10 *rec);
XdrBool xdr_QzOpenDlgStruct6(XdrStream *xdrs, QzOpenDlgStruct6 *rec);
XdrBool xdr_QzOpenDlgStruct8(XdrStream *xdrs, QzOpenDlgStruct8 *rec);
XdrBool xdr_QzCloseWndStruct8(XdrStream *xdrs, QzCloseWndStruct8 *rec);
XdrBool xdr_QzWaitStruct6(XdrStream *xdrs, QzWaitStruct6 *rec);
XdrBool xdr_QzCOMValueDetail6(XdrStream *xdrs, QzCOMValueDetail6 *rec);
XdrBool xdr_QzCOMValueStruct6(XdrStream *xdrs, QzCOMValueStruct6 *rec);
XdrBool xdr_QzCOMMethodParmStruct6(XdrStream *xdrs, QzCOMMethodParmStruct6 *rec);
XdrBool xdr_QzCOMMethodParmList6(XdrStream *xdrs, QzCOMMethodParmList6 *rec);
XdrBool xdr_QzCOMMethodStruct6(XdrStream *xdrs, QzCOMMethodStruct6 *rec);
XdrBool xdr_QzCOMMethodList6(XdrStream *xdrs, QzCOMMethodList6 *rec);
XdrBool xdr_QzAutomationStruct6(XdrStream *xdrs, QzAutomationStruct6 *rec);
XdrBool xdr_QzActiveLinkSvcActionStruct13(XdrStream *xdrs, QzActiveLinkSvcActionStruct13 *rec);
XdrBool xdr_QzActiveLinkActionListList(XdrStream *xdrs, QzActiveLinkActionListList *rec);
XdrBool xdr_QzActiveLinkActionListList10(XdrStream *xdrs, QzActiveLinkActionListList10 *rec);
XdrBool xdr_QzActiveLinkActionListList13(XdrStream *xdrs, QzActiveLinkActionListList13 *rec);
XdrBool xdr_QzActiveLinkActionListList14(XdrStream *xdrs, QzActiveLinkActionListList14 *rec);

#endif
