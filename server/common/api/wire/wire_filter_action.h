/*
 * Filter and escalation actions on the wire: the action union in each of
 * its layouts (none, 2, 3, 4, 6, 8, 9, 10, 14), its lists and lists of
 * lists, the notify records, and the action records that active links share
 * with filters (push fields, set fields, direct SQL, go-to, guides, service).
 * Every arm is held inline in the union.
 */
#ifndef QZ_WIRE_WIRE_FILTER_ACTION_H
#define QZ_WIRE_WIRE_FILTER_ACTION_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_assign.h"
#include "wire/wire_header.h"
#include "wire/wire_scalar.h"

struct QzFilterActionNotify {
  QzNameType user;
  char *notifyText; /* at most 256 bytes */
  uint32_t notifyPriority;
  QzInternalId notifyMechanismXRef;
  uint32_t fieldIdListType;
  QzInternalIdList fieldIdList;
};
struct QzFilterActionNotify2 {
  QzNameType user;
  char *notifyText; /* at most 256 bytes */
  uint32_t notifyPriority;
  uint32_t notifyMechanism;
  QzInternalId notifyMechanismXRef;
  uint32_t fieldIdListType;
  QzInternalIdList fieldIdList;
};
struct QzFilterActionNotify3 {
  QzNameType user;
  char *notifyText; /* at most 256 bytes */
  uint32_t notifyPriority;
  uint32_t notifyMechanism;
  QzInternalId notifyMechanismXRef;
  char *subjectText; /* at most 256 bytes */
  uint32_t fieldIdListType;
  QzInternalIdList fieldIdList;
};
struct QzFilterActionNotifyAdvanced {
  char *from; /* each text at most 256 bytes */
  char *replyTo;
  char *cc;
  char *bcc;
  char *organization;
  char *mailboxName;
  char *headerTemplate;
  char *footerTemplate;
  char *contentTemplate;
  uint32_t reserved1;
  uint32_t reserved2;
  uint32_t reserved3;
};
/* Layouts 4 and 8 differ in the bound of notifyText (256, none); layout 9
 * appends behaviour, permission and the advanced settings. */
#define QZW_NOTIFY_MEMBERS        \
  char *user; /* at most 256 */   \
  char *notifyText;               \
  uint32_t notifyPriority;        \
  uint32_t notifyMechanism;       \
  QzInternalId notifyMechanismXRef; \
  char *subjectText; /* at most 256 */ \
  uint32_t fieldIdListType;       \
  QzInternalIdList fieldIdList;
struct QzFilterActionNotify4 {
  QZW_NOTIFY_MEMBERS
};
struct QzFilterActionNotify8 {
  QZW_NOTIFY_MEMBERS
};
struct QzFilterActionNotify9 {
  QZW_NOTIFY_MEMBERS
  uint32_t notifyBehavior;
  uint32_t notifyPermission;
  QzFilterActionNotifyAdvanced *notifyAdvanced;
};
#undef QZW_NOTIFY_MEMBERS

struct QzFilterActionProcess {
  char *command; /* at most 256 bytes */
  uint32_t option;
};
struct QzFilterSchemaStruct {
  uint32_t type;
  QzNameList schemaList;
};

struct QzPushFieldsStruct6 {
  QzAssignFieldStruct4 field;
  QzAssignStruct4 assign;
};
struct QzPushFieldsStruct8 {
  QzAssignFieldStruct8 field;
  QzAssignStruct8 assign;
};
QZW_LIST_TYPE(QzPushFieldsList6, QzPushFieldsStruct6);
QZW_LIST_TYPE(QzPushFieldsList8, QzPushFieldsStruct8);
struct QzPushFieldsActionStruct {
  QzPushFieldsList8 pushFieldsList;
  QzServerNameType serverName;
  QzNameType8 schemaName;
};
struct QzSetFieldsActionStruct {
  QzFieldAssignList8 fieldList;
  QzServerNameType serverName;
  QzNameType8 schemaName;
};
struct QzSQLStruct6 {
  QzServerNameType server;
  char *sqlCommand;
};
struct QzGotoActionStruct6 {
  uint32_t tag;
  uint32_t fieldIdOrValue;
};
struct QzExitGuideStruct6 {
  QzBoolean closeAll;
};
struct QzGotoGuideLabelStruct6 {
  char *label; /* at most 128 bytes */
};
struct QzCallGuideStruct6 {
  QzServerNameType serverName;
  QzNameType guideName;
  uint32_t guideMode;
};
struct QzCallGuideStruct8 {
  QzServerNameType serverName;
  QzNameType8 guideName;
  uint32_t guideMode;
  QzInternalId guideTableId;
};
struct QzCallGuideStruct10 {
  QzServerNameType serverName;
  QzNameType8 guideName;
  uint32_t guideMode;
  QzInternalId guideTableId;
  QzFieldAssignList8 inputValueFieldPairs;
  QzFieldAssignList8 outputValueFieldPairs;
  QzServerNameType sampleServer;
  QzNameType8 sampleGuide;
};
struct QzSvcActionStruct14 {
  QzServerNameType serverName;
  QzNameType8 formName;
  QzInternalId fieldId;
  QzFieldAssignList8 inputValueFieldPairs;
  QzFieldAssignList8 outputValueFieldPairs;
  QzServerNameType sampleServer;
  QzNameType8 sampleSchema;
};

/* The action of each layout, with the arm types that differ between layouts. */
struct QzFilterActionStruct {
  uint32_t action;
  union {
    QzFilterActionNotify notify;
    QzStatusStruct message;
    char *logFile;
    QzFieldValueList setFields;
    QzFilterActionProcess process;
    QzPushFieldsList6 pushFields;
    QzSQLStruct6 sqlCommand;
    QzGotoActionStruct6 gotoAction;
    QzCallGuideStruct8 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzSvcActionStruct14 serviceAction;
  } QzFilterActionStruct_u;
};
QZW_LIST_TYPE(QzFilterActionList, QzFilterActionStruct);
XdrBool xdr_QzFilterActionStruct(XdrStream *xdrs, QzFilterActionStruct *rec);
XdrBool xdr_QzFilterActionList(XdrStream *xdrs, QzFilterActionList *rec);
struct QzFilterActionStruct2 {
  uint32_t action;
  union {
    QzFilterActionNotify2 notify;
    QzStatusStruct message;
    char *logFile;
    QzFieldAssignList setFields;
    char * process;
    QzPushFieldsList6 pushFields;
    QzSQLStruct6 sqlCommand;
    QzGotoActionStruct6 gotoAction;
    QzCallGuideStruct8 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzSvcActionStruct14 serviceAction;
  } QzFilterActionStruct2_u;
};
QZW_LIST_TYPE(QzFilterActionList2, QzFilterActionStruct2);
XdrBool xdr_QzFilterActionStruct2(XdrStream *xdrs, QzFilterActionStruct2 *rec);
XdrBool xdr_QzFilterActionList2(XdrStream *xdrs, QzFilterActionList2 *rec);
struct QzFilterActionStruct3 {
  uint32_t action;
  union {
    QzFilterActionNotify3 notify;
    QzStatusStruct message;
    char *logFile;
    QzFieldAssignList setFields;
    char * process;
    QzPushFieldsList6 pushFields;
    QzSQLStruct6 sqlCommand;
    QzGotoActionStruct6 gotoAction;
    QzCallGuideStruct8 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzSvcActionStruct14 serviceAction;
  } QzFilterActionStruct3_u;
};
QZW_LIST_TYPE(QzFilterActionList3, QzFilterActionStruct3);
XdrBool xdr_QzFilterActionStruct3(XdrStream *xdrs, QzFilterActionStruct3 *rec);
XdrBool xdr_QzFilterActionList3(XdrStream *xdrs, QzFilterActionList3 *rec);
struct QzFilterActionStruct4 {
  uint32_t action;
  union {
    QzFilterActionNotify4 notify;
    QzStatusStruct message;
    char *logFile;
    QzFieldAssignList4 setFields;
    char * process;
    QzPushFieldsList6 pushFields;
    QzSQLStruct6 sqlCommand;
    QzGotoActionStruct6 gotoAction;
    QzCallGuideStruct8 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzSvcActionStruct14 serviceAction;
  } QzFilterActionStruct4_u;
};
QZW_LIST_TYPE(QzFilterActionList4, QzFilterActionStruct4);
XdrBool xdr_QzFilterActionStruct4(XdrStream *xdrs, QzFilterActionStruct4 *rec);
XdrBool xdr_QzFilterActionList4(XdrStream *xdrs, QzFilterActionList4 *rec);
struct QzFilterActionStruct6 {
  uint32_t action;
  union {
    QzFilterActionNotify4 notify;
    QzStatusStruct message;
    char *logFile;
    QzFieldAssignList4 setFields;
    char * process;
    QzPushFieldsList6 pushFields;
    QzSQLStruct6 sqlCommand;
    QzGotoActionStruct6 gotoAction;
    QzCallGuideStruct8 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzSvcActionStruct14 serviceAction;
  } QzFilterActionStruct6_u;
};
QZW_LIST_TYPE(QzFilterActionList6, QzFilterActionStruct6);
XdrBool xdr_QzFilterActionStruct6(XdrStream *xdrs, QzFilterActionStruct6 *rec);
XdrBool xdr_QzFilterActionList6(XdrStream *xdrs, QzFilterActionList6 *rec);
struct QzFilterActionStruct8 {
  uint32_t action;
  union {
    QzFilterActionNotify8 notify;
    QzStatusStruct message;
    char *logFile;
    QzFieldAssignList8 setFields;
    char * process;
    QzPushFieldsList8 pushFields;
    QzSQLStruct6 sqlCommand;
    QzGotoActionStruct6 gotoAction;
    QzCallGuideStruct8 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzSvcActionStruct14 serviceAction;
  } QzFilterActionStruct8_u;
};
QZW_LIST_TYPE(QzFilterActionList8, QzFilterActionStruct8);
XdrBool xdr_QzFilterActionStruct8(XdrStream *xdrs, QzFilterActionStruct8 *rec);
XdrBool xdr_QzFilterActionList8(XdrStream *xdrs, QzFilterActionList8 *rec);
struct QzFilterActionStruct9 {
  uint32_t action;
  union {
    QzFilterActionNotify9 notify;
    QzStatusStruct message;
    char *logFile;
    QzFieldAssignList8 setFields;
    char * process;
    QzPushFieldsList8 pushFields;
    QzSQLStruct6 sqlCommand;
    QzGotoActionStruct6 gotoAction;
    QzCallGuideStruct8 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzSvcActionStruct14 serviceAction;
  } QzFilterActionStruct9_u;
};
QZW_LIST_TYPE(QzFilterActionList9, QzFilterActionStruct9);
XdrBool xdr_QzFilterActionStruct9(XdrStream *xdrs, QzFilterActionStruct9 *rec);
XdrBool xdr_QzFilterActionList9(XdrStream *xdrs, QzFilterActionList9 *rec);
struct QzFilterActionStruct10 {
  uint32_t action;
  union {
    QzFilterActionNotify9 notify;
    QzStatusStruct message;
    char *logFile;
    QzSetFieldsActionStruct setFields;
    char * process;
    QzPushFieldsActionStruct pushFields;
    QzSQLStruct6 sqlCommand;
    QzGotoActionStruct6 gotoAction;
    QzCallGuideStruct10 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzSvcActionStruct14 serviceAction;
  } QzFilterActionStruct10_u;
};
QZW_LIST_TYPE(QzFilterActionList10, QzFilterActionStruct10);
XdrBool xdr_QzFilterActionStruct10(XdrStream *xdrs, QzFilterActionStruct10 *rec);
XdrBool xdr_QzFilterActionList10(XdrStream *xdrs, QzFilterActionList10 *rec);
struct QzFilterActionStruct14 {
  uint32_t action;
  union {
    QzFilterActionNotify9 notify;
    QzStatusStruct message;
    char *logFile;
    QzSetFieldsActionStruct setFields;
    char * process;
    QzPushFieldsActionStruct pushFields;
    QzSQLStruct6 sqlCommand;
    QzGotoActionStruct6 gotoAction;
    QzCallGuideStruct10 callGuide;
    QzExitGuideStruct6 exitGuide;
    QzGotoGuideLabelStruct6 gotoGuide;
    QzSvcActionStruct14 serviceAction;
  } QzFilterActionStruct14_u;
};
QZW_LIST_TYPE(QzFilterActionList14, QzFilterActionStruct14);
XdrBool xdr_QzFilterActionStruct14(XdrStream *xdrs, QzFilterActionStruct14 *rec);
XdrBool xdr_QzFilterActionList14(XdrStream *xdrs, QzFilterActionList14 *rec);

/* One action list per object of a get-multiple reply; the unsuffixed list
 * of lists holds version-8 lists. */
QZW_LIST_TYPE(QzFilterActionListList, QzFilterActionList8);
QZW_LIST_TYPE(QzFilterActionListList9, QzFilterActionList9);
QZW_LIST_TYPE(QzFilterActionListList10, QzFilterActionList10);
QZW_LIST_TYPE(QzFilterActionListList14, QzFilterActionList14);

XdrBool xdr_QzFilterActionNotify(XdrStream *xdrs, QzFilterActionNotify *rec);
XdrBool xdr_QzFilterActionNotify2(XdrStream *xdrs, QzFilterActionNotify2 *rec);
XdrBool xdr_QzFilterActionNotify3(XdrStream *xdrs, QzFilterActionNotify3 *rec);
XdrBool xdr_QzFilterActionNotify4(XdrStream *xdrs, QzFilterActionNotify4 *rec);
XdrBool xdr_QzFilterActionNotify8(XdrStream *xdrs, QzFilterActionNotify8 *rec);
XdrBool xdr_QzFilterActionNotify9(XdrStream *xdrs, QzFilterActionNotify9 *rec);
XdrBool xdr_QzFilterActionNotifyAdvanced(XdrStream *xdrs, QzFilterActionNotifyAdvanced *rec);
XdrBool xdr_QzFilterActionProcess(XdrStream *xdrs, QzFilterActionProcess *rec);
XdrBool xdr_QzFilterSchemaStruct(XdrStream *xdrs, QzFilterSchemaStruct *rec);
XdrBool xdr_QzPushFieldsStruct6(XdrStream *xdrs, QzPushFieldsStruct6 *rec);
XdrBool xdr_QzPushFieldsStruct8(XdrStream *xdrs, QzPushFieldsStruct8 *rec);
XdrBool xdr_QzPushFieldsList6(XdrStream *xdrs, QzPushFieldsList6 *rec);
XdrBool xdr_QzPushFieldsList8(XdrStream *xdrs, QzPushFieldsList8 *rec);
XdrBool xdr_QzPushFieldsActionStruct(XdrStream *xdrs, QzPushFieldsActionStruct *rec);
XdrBool xdr_QzSetFieldsActionStruct(XdrStream *xdrs, QzSetFieldsActionStruct *rec);
XdrBool xdr_QzSQLStruct6(XdrStream *xdrs, QzSQLStruct6 *rec);
XdrBool xdr_QzGotoActionStruct6(XdrStream *xdrs, QzGotoActionStruct6 *rec);
XdrBool xdr_QzExitGuideStruct6(XdrStream *xdrs, QzExitGuideStruct6 *rec);
XdrBool xdr_QzGotoGuideLabelStruct6(XdrStream *xdrs, QzGotoGuideLabelStruct6 *rec);
XdrBool xdr_QzCallGuideStruct6(XdrStream *xdrs, QzCallGuideStruct6 *rec);
XdrBool xdr_QzCallGuideStruct8(XdrStream *xdrs, QzCallGuideStruct8 *rec);
XdrBool xdr_QzCallGuideStruct10(XdrStream *xdrs, QzCallGuideStruct10 *rec);
XdrBool xdr_QzSvcActionStruct14(XdrStream *xdrs, QzSvcActionStruct14 *rec);
XdrBool xdr_QzFilterActionListList(XdrStream *xdrs, QzFilterActionListList *rec);
XdrBool xdr_QzFilterActionListList9(XdrStream *xdrs, QzFilterActionListList9 *rec);
XdrBool xdr_QzFilterActionListList10(XdrStream *xdrs, QzFilterActionListList10 *rec);
XdrBool xdr_QzFilterActionListList14(XdrStream *xdrs, QzFilterActionListList14 *rec);

#endif
