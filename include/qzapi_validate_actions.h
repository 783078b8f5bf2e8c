/*
 * Argument validators of workflow actions and assignments, of server
 * settings, and the protection of password settings.
 *
 * The calls that store filters, escalations and active links check their
 * action lists with these validators before sending; the calls that read or
 * write server settings, statistics, full-text settings and signals check
 * their lists likewise. The conventions are those of qzapi_validate.h: one
 * ERROR entry per reported problem, the status list last, the result 0 or
 * the result of the last entry added (or of the nested validator that ended
 * the check). Lengths are measured in the server's code set (qzstrlen)
 * unless a comment says "bytes".
 *
 * In-place rewrites: a filter call guide's empty server name becomes "@";
 * missing texts become new empty texts (DDE item and command, notify
 * subject, macro parameter value, field-characteristics menu); a notify
 * action without field list type loses its field-id list; a negation's left
 * operand is released and becomes QZ_ASSIGN_TYPE_NONE. What a rewrite
 * replaces is released.
 *
 * C99 and C++ compatible.
 */
#ifndef QZAPI_VALIDATE_ACTIONS_H
#define QZAPI_VALIDATE_ACTIONS_H

#include "qzapi_validate.h"

QZ_BEGIN_DECLS

/* Context of a call-guide action: in a filter (an empty server name means
 * the filter's own server, "@") or in an active link. */
#define QZ_CALL_GUIDE_CONTEXT_FILTER 5
#define QZ_CALL_GUIDE_CONTEXT_ACTIVE_LINK 6

/* Most actions one action list may hold. */
#define QZ_MAX_ACTIONS 25

/* ---- assignments ---- */

QZ_EXPORT int ValidateQZAssignStruct(QZAssignStruct *assign, QZStatusList *status);
QZ_EXPORT int ValidateQZAssignFieldStruct(QZAssignFieldStruct *field, QZStatusList *status);
QZ_EXPORT int ValidateQZArithOpAssignStruct(QZArithOpAssignStruct *arithOp, QZStatusList *status);
QZ_EXPORT int ValidateQZFunctionAssignStruct(QZFunctionAssignStruct *function,
                                             QZStatusList *status);
QZ_EXPORT int ValidateQZDDEStruct(QZDDEStruct *dde, QZStatusList *status);
QZ_EXPORT int ValidateQZAssignSQLStruct(const QZAssignSQLStruct *sql, QZStatusList *status);
QZ_EXPORT int ValidateQZAssignFilterApiStruct(QZAssignFilterApiStruct *filterApi,
                                              QZStatusList *status);
QZ_EXPORT int ValidateQZFieldAssignList(QZFieldAssignList *list, QZStatusList *status);

/* ---- actions and their parts ---- */

QZ_EXPORT int ValidateQZSetFieldsAction(QZSetFieldsActionStruct *action, QZStatusList *status);
QZ_EXPORT int ValidateQZPushFieldsList(QZPushFieldsList *list, QZStatusList *status);
QZ_EXPORT int ValidateQZPushFieldsAction(QZPushFieldsActionStruct *action, QZStatusList *status);
QZ_EXPORT int ValidateQZSQLStruct(const QZSQLStruct *sql, QZStatusList *status);
QZ_EXPORT int ValidateQZGotoActionStruct(const QZGotoActionStruct *gotoAction,
                                         QZStatusList *status);
QZ_EXPORT int ValidateQZSvcActionStruct(QZSvcActionStruct *service, QZStatusList *status);
/* `context` is QZ_CALL_GUIDE_CONTEXT_FILTER or _ACTIVE_LINK. */
QZ_EXPORT int ValidateQZCallGuide(QZCallGuideStruct *callGuide, int context, QZStatusList *status);
/* The label is limited to 128 bytes. */
QZ_EXPORT int ValidateQZGotoGuideLabel(const QZGotoGuideLabelStruct *label, QZStatusList *status);
/* The button title is limited to 64 bytes. */
QZ_EXPORT int ValidateQZWait(const QZWaitStruct *wait, QZStatusList *status);
QZ_EXPORT int ValidateQZOpenDlgStruct(QZOpenDlgStruct *openDlg, QZStatusList *status);

/* COM values record nothing: a value that fails returns 2 (data value) or
 * 8706 (unknown value type) without a status entry, and the callers report
 * 8706. `flag` is not read. */
QZ_EXPORT int ValidateQZCOMValueStruct(QZCOMValueStruct *value, QZBoolean flag,
                                       QZStatusList *status);
QZ_EXPORT int ValidateQZCOMMethodParmStruct(QZCOMMethodParmStruct *parm, QZBoolean flag,
                                            QZStatusList *status);
QZ_EXPORT int ValidateQZCOMMethodParmList(QZCOMMethodParmList *list, QZBoolean allowEmpty,
                                          QZStatusList *status);
QZ_EXPORT int ValidateQZCOMMethodStruct(QZCOMMethodStruct *method, QZBoolean flag,
                                        QZStatusList *status);
QZ_EXPORT int ValidateQZCOMMethodList(QZCOMMethodList *list, QZBoolean allowEmpty,
                                      QZStatusList *status);
QZ_EXPORT int ValidateQZAutomationStruct(QZAutomationStruct *automation, QZStatusList *status);

/* ---- action lists ---- */

/* isEscalation: the list belongs to an escalation; isElseList: it is the
 * list run when the qualification does not match. */
QZ_EXPORT int ValidateQZFilterActionStruct(QZFilterActionStruct *action, QZBoolean isEscalation,
                                           QZBoolean isElseList, QZStatusList *status);
QZ_EXPORT int ValidateQZFilterActionList(QZFilterActionList *list, QZBoolean isEscalation,
                                         QZBoolean isElseList, QZStatusList *status);
QZ_EXPORT int ValidateQZActiveLinkActionStruct(QZActiveLinkActionStruct *action,
                                               QZStatusList *status);
QZ_EXPORT int ValidateQZActiveLinkActionList(QZActiveLinkActionList *list, QZStatusList *status);

/* ---- server settings, statistics, full-text settings, signals ---- */

/* Highest setting number a server knows; numbers above it are unknown. */
#define QZ_MAX_SERVER_INFO 333
/* Highest statistic number. */
#define QZ_MAX_SERVER_STAT 74
/* Highest full-text setting number. */
#define QZ_MAX_FULLTEXT_INFO 9

QZ_EXPORT int ValidateQZServerInfoRequestList(const QZServerInfoRequestList *list,
                                              QZStatusList *status);
/* The statistics request list. */
QZ_EXPORT int ValidateQZServerInfoRequestList2(const QZServerInfoRequestList *list,
                                               QZStatusList *status);
QZ_EXPORT int ValidateQZServerInfoList(const QZServerInfoList *list, QZStatusList *status);
QZ_EXPORT int ValidateQZFullTextInfoRequestList(const QZFullTextInfoRequestList *list,
                                                QZStatusList *status);
QZ_EXPORT int ValidateQZFullTextInfoList(const QZFullTextInfoList *list, QZStatusList *status);
QZ_EXPORT int ValidateQZSignalList(const QZSignalList *list, QZStatusList *status);

/* Replaces the clear values of the password settings of `list` by their
 * protected forms for a server of protocol `version` (the form of version
 * 10 and later, or the scrambled form of older servers). Stops at the first
 * failure: settings before it are protected, the failing one and those after
 * it keep their clear text. Returns 0 or the failure's result. */
QZ_EXPORT int CheckPasswordInServerInfoList(QZServerInfoList *list, int version,
                                            QZStatusList *status);

QZ_END_DECLS

#endif /* QZAPI_VALIDATE_ACTIONS_H */
