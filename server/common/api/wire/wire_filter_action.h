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

/* The action of layout S with the arm types that differ between layouts. */
#define QZW_FILTER_ACTION_TYPE(S, NotifyT, SetT, ProcT, PushT, GuideT)   \
  struct QzFilterActionStruct##S {                                       \
    uint32_t action;                                                     \
    union {                                                              \
      NotifyT notify;                                                    \
      QzStatusStruct message;                                            \
      char *logFile;                                                     \
      SetT setFields;                                                    \
      ProcT process;                                                     \
      PushT pushFields;                                                  \
      QzSQLStruct6 sqlCommand;                                           \
      QzGotoActionStruct6 gotoAction;                                    \
      GuideT callGuide;                                                  \
      QzExitGuideStruct6 exitGuide;                                      \
      QzGotoGuideLabelStruct6 gotoGuide;                                 \
      QzSvcActionStruct14 serviceAction;                                 \
    } QzFilterActionStruct##S##_u;                                       \
  };                                                                     \
  QZW_LIST_TYPE(QzFilterActionList##S, QzFilterActionStruct##S);         \
  XdrBool xdr_QzFilterActionStruct##S(XdrStream *xdrs, QzFilterActionStruct##S *rec); \
  XdrBool xdr_QzFilterActionList##S(XdrStream *xdrs, QzFilterActionList##S *rec);

/* Records: QzFilterActionStruct QzFilterActionList */
QZW_FILTER_ACTION_TYPE(, QzFilterActionNotify, QzFieldValueList, QzFilterActionProcess, QzPushFieldsList6,
                       QzCallGuideStruct8)
/* Records: QzFilterActionStruct2 QzFilterActionList2 */
QZW_FILTER_ACTION_TYPE(2, QzFilterActionNotify2, QzFieldAssignList, char *, QzPushFieldsList6, QzCallGuideStruct8)
/* Records: QzFilterActionStruct3 QzFilterActionList3 */
QZW_FILTER_ACTION_TYPE(3, QzFilterActionNotify3, QzFieldAssignList, char *, QzPushFieldsList6, QzCallGuideStruct8)
/* Records: QzFilterActionStruct4 QzFilterActionList4 */
QZW_FILTER_ACTION_TYPE(4, QzFilterActionNotify4, QzFieldAssignList4, char *, QzPushFieldsList6, QzCallGuideStruct8)
/* Records: QzFilterActionStruct6 QzFilterActionList6 */
QZW_FILTER_ACTION_TYPE(6, QzFilterActionNotify4, QzFieldAssignList4, char *, QzPushFieldsList6, QzCallGuideStruct8)
/* Records: QzFilterActionStruct8 QzFilterActionList8 */
QZW_FILTER_ACTION_TYPE(8, QzFilterActionNotify8, QzFieldAssignList8, char *, QzPushFieldsList8, QzCallGuideStruct8)
/* Records: QzFilterActionStruct9 QzFilterActionList9 */
QZW_FILTER_ACTION_TYPE(9, QzFilterActionNotify9, QzFieldAssignList8, char *, QzPushFieldsList8, QzCallGuideStruct8)
/* Records: QzFilterActionStruct10 QzFilterActionList10 */
QZW_FILTER_ACTION_TYPE(10, QzFilterActionNotify9, QzSetFieldsActionStruct, char *, QzPushFieldsActionStruct,
                       QzCallGuideStruct10)
/* Records: QzFilterActionStruct14 QzFilterActionList14 */
QZW_FILTER_ACTION_TYPE(14, QzFilterActionNotify9, QzSetFieldsActionStruct, char *, QzPushFieldsActionStruct,
                       QzCallGuideStruct10)
#undef QZW_FILTER_ACTION_TYPE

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
