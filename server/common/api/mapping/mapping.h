/*
 * Protocol-version mapping of requests and replies: the steps that carry a
 * version-14 request down to an older server's version and its reply back
 * up, the substitute stub that answers a refused or failed mapping with a
 * status list, and the locator of the status list inside a raw reply.
 *
 * A step takes the address of the current stub (which it may replace by the
 * same procedure's stub of the target version) and the record, and returns
 * the record of the target version: the same one, or a mapping buffer of the
 * calling thread's session. Null without a current session.
 */
#ifndef QZ_MAPPING_MAPPING_H
#define QZ_MAPPING_MAPPING_H

#include "qzapi_status.h"
#include "stubs/stubs.h"
#include "wire/wire_header.h"

QZ_BEGIN_DECLS

void *QZMapArgumentToVersion13(QzStubFn *stub, void *request);
void *QZMapArgumentToVersion12(QzStubFn *stub, void *request);
void *QZMapArgumentToVersion11(QzStubFn *stub, void *request);
void *QZMapArgumentToVersion10(QzStubFn *stub, void *request);
void *QZMapArgumentToVersion9(QzStubFn *stub, void *request);
void *QZMapArgumentToVersion8(QzStubFn *stub, void *request);
void *QZMapArgumentToVersion7(QzStubFn *stub, void *request);

void *QZMapResponseFromVersion7(QzStubFn *stub, void *reply);
void *QZMapResponseFromVersion8(QzStubFn *stub, void *reply);
void *QZMapResponseFromVersion9(QzStubFn *stub, void *reply);
void *QZMapResponseFromVersion10(QzStubFn *stub, void *reply);
void *QZMapResponseFromVersion11(QzStubFn *stub, void *reply);
void *QZMapResponseFromVersion12(QzStubFn *stub, void *reply);
void *QZMapResponseFromVersion13(QzStubFn *stub, void *reply);

/* The step that carries a request down to `version`, and the one that
 * carries a reply up from `version` (7 to 13); null for any other version. */
typedef void *(*QzMapStep)(QzStubFn *stub, void *record);

/* The status list inside a raw reply of `stub`; null when the stub is
 * unknown or its reply has none. Nothing is allocated or changed. */
struct QzStatusList6;
QzStatusList6 *QZGetStatus(QzStubFn stub, void *reply);
/* The same, for the stubs of one program version only. */
QzStatusList6 *QZGetStatus14(QzStubFn stub, void *reply);
QzStatusList6 *QZGetStatus13(QzStubFn stub, void *reply);
QzStatusList6 *QZGetStatus12(QzStubFn stub, void *reply);
QzStatusList6 *QZGetStatus11(QzStubFn stub, void *reply);
QzStatusList6 *QZGetStatus10(QzStubFn stub, void *reply);
QzStatusList6 *QZGetStatus9(QzStubFn stub, void *reply);
QzStatusList6 *QZGetStatus8(QzStubFn stub, void *reply);
QzStatusList6 *QZGetStatus7(QzStubFn stub, void *reply);

/* Makes the substitute stub current and keeps `messageNumber` as the
 * session's mapping error; returns the record to hand on. */
void *ReturnMappingError(QzStubFn *stub, QZULong32 messageNumber);
/* The substitute stub: a status-only reply with the mapping error. */
void *dummystatusonly_5(void *request, RpcClient *clnt);
/* The local stub that stands in for get-list-schema-with-alias at a
 * version-7 server (which lacks it): it answers the version-8 request
 * (QzGetListSchemaWithAliasIn) from a list-schema call on the same
 * session, in a block of the session laid out as QzGetListSchemaWithAliasOut
 * with an empty alias list (reply step 7 gives one alias per name). Null
 * without a session or when the block cannot be had. */
void *qzgetlistschemawithalias_7(void *request, RpcClient *clnt);
/* Rewrites the authentication string of a version-10 request (a record
 * that begins with QzControlStruct6) into the version-9 form in place:
 * the text after "<length>:" moved to the front, the rest zeroed, the
 * byte count kept. */
void QZMapV10ControlToV9(void *request);

/* Whether every value of the list has a data type that servers before
 * version 8 (9) know; true for a null list. */
struct QzFieldValueList;
QZBoolean AreFieldValuesSupportedInPreV8(const QzFieldValueList *list);
QZBoolean AreFieldValuesSupportedInPreV9(const QzFieldValueList *list);

/* The record qzCntErrorProc reads: a version-6 control record, the
 * version-8 stub whose reply to build, the message number. */
struct QzCntErrorArg {
  QzControlStruct6 control;
  QzStubFn stub;
  QZULong32 messageNumber;
};
/* Exported. Builds the reply of the version-8 set-entry, create-entry or
 * merge-entry stub (and create-field, once it exists) in a block of the
 * session: the control record copied, one error with the number in its
 * status list. Null for any other stub or without a session. */
QZ_EXPORT void *qzCntErrorProc(const QzCntErrorArg *arg);

QZ_END_DECLS

namespace qz::mapping {

QzMapStep QZMapArgumentStep(QZULong32 version);
QzMapStep QZMapResponseStep(QZULong32 version);

/* The warnings the argument steps left for the current call, when the
 * request went out changed (an active link whose service action a
 * version-12 server cannot hold, a name cut): Report adds each to `status`
 * (one entry each, in the order the steps left them) and clears them;
 * Clear drops them and notes the protocol version of the server the call
 * goes to (0: not known), which the warnings name. The transport clears
 * before mapping a request and reports once the reply has come back. */
void QZClearMappingWarning(QZULong32 serverVersion = 0);
void QZReportMappingWarning(QZStatusList *status);

/* The list-schema call that the local stub of get-list-schema-with-alias
 * answers with (the API calls, a layer above, hand it over). */
using ListSchemaCall = int (*)(QZControlStruct *control, QZTimestamp changedSince, QZULong32 type,
                               const char *name, const QZInternalIdList *fieldIdList,
                               const QZPropList *objPropList, QZNameList *nameList, QZStatusList *status);
void SetListSchemaCall(ListSchemaCall call);
/* The control record of the remote call the calling thread is running
 * (null between calls): the transport sets it and gets the former one
 * back; the local stub reads it. */
QZControlStruct *SetCallControl(QZControlStruct *control);
QZControlStruct *CallControl();

}  // namespace qz::mapping

#endif
