/*
 * QZLoadQZQualifierStruct: a qualification text parsed into the qualifier
 * structure the searches take. The form's fields (with their labels in the
 * chosen view) are read from the server for the parser; the parse itself
 * is local.
 */
#include <cstring>

#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_qualparse.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/current_session.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "runtime/status_list.h"
#include "session/session_uses.h"

using qz::runtime::FirstStatusType;

using qz::session::ReportLogWriteFailure;

QZ_EXPORT int QZLoadQZQualifierStruct(QZControlStruct *control, const char *schema,
                                      const char *displayTag, const char *qualText,
                                      QZQualifierStruct *qualifier, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    if (qualifier != nullptr) std::memset(qualifier, 0, sizeof *qualifier);
    if (displayTag == nullptr) displayTag = "";
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    FreeQZStatusList(status, 0);
    SessionControlBlock *session = GetCallSessionPtr(control, status);
    if (session == nullptr) return QZ_RETURN_FATAL;
    qz::session::RecordedCallScope recorded(session);
    int rc = ValidateQZNameType(schema, 0, status);
    if (rc > QZ_RETURN_WARNING) return rc;
    if (qualifier == nullptr) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_QUALIFIER_OUTPUT_MISSING, nullptr);
    }
    const char *text = qualText;
    while (text != nullptr && (*text == ' ' || *text == '\t')) ++text;
    if (text == nullptr || *text == '\0') return QZ_RETURN_OK;

    if (qz::session::RecordingOn(session)) {
      qz::session::SetRecordedControl(session, control);
      LogLoadQualifierStruct(schema, displayTag, text);
    }
    /* The field list is read through API calls that record themselves;
     * this call's own name and control record are put back after them. */
    char callName[kQZApiCallNameSize];
    std::strncpy(callName, qz::session::RecordedCallName(session), sizeof callName - 1);
    callName[sizeof callName - 1] = '\0';
    auto ownRecord = [&] {
      qz::session::SetRecordedCallName(session, callName);
      qz::session::SetRecordedControl(session, control);
    };
    rc = LoadParseInfo(status);
    if (rc > QZ_RETURN_WARNING) return LogWrapUp(session, rc, status);

    QualParseContext context = {};
    std::strncpy(context.schema, schema, sizeof context.schema - 1);
    std::strncpy(context.server, control->server, sizeof context.server - 1);
    std::strncpy(context.vuiLabel, displayTag, sizeof context.vuiLabel - 1);
    UIFieldStructList fields = {};
    char chosenView[256] = {};
    rc = QZLoadFieldListForParse(control, schema, displayTag, chosenView, &fields, status);
    ownRecord();
    if (rc > QZ_RETURN_WARNING) {
      FreeUIFieldStructList(&fields, QZ_FALSE);
      return LogWrapUp(session, rc, status);
    }
    context.fieldList = &fields;

    int position = 0;
    int errorCode = 0;
    int parsed = QZLoadConstructedQueryQualifier(control, &context, text, qualifier, &position, &errorCode);
    FreeUIFieldStructList(&fields, QZ_FALSE);
    if (parsed != 0 && parsed != 1) {
      char where[QZ_PARSE_POSITION_MESSAGE_SIZE] = {};
      QZBuildParsePositionMessage(where, position, text);
      FreeQZQualifierStruct(qualifier, QZ_FALSE);
      std::memset(qualifier, 0, sizeof *qualifier);
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, parsed, where);
      return LogWrapUp(session, QZ_RETURN_ERROR, status);
    }
    if (errorCode != 0) {
      FreeQZQualifierStruct(qualifier, QZ_FALSE);
      std::memset(qualifier, 0, sizeof *qualifier);
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, errorCode, "");
      return LogWrapUp(session, QZ_RETURN_ERROR, status);
    }
    rc = FirstStatusType(status);
    if (!qz::session::RecordingOn(session) || rc > QZ_RETURN_WARNING) return LogWrapUp(session, rc, status);
    qz::session::SetRecordedControl(session, control);
    QZAPIPrintResHeader(qz::session::RecordedCallName(session));
    QZAPIPrintResReturnCode(rc);
    QZAPIPrintResQZQualifierStruct("", qualifier);
    QZAPIPrintResQZStatusList(status);
    LogCallEndTime();
    int warned = ReportLogWriteFailure(session, status);
    return warned > rc ? warned : rc;
  });
}
