/*
 * Local codecs of qualifications and assignments: the exported calls that
 * turn the flat text form (structs/textform_*) into structures and back on
 * the client, with the session's code set for text lengths or a given one.
 * The reading and writing is the text form's; these calls add the API call
 * outline around it (status list, session, recording) and the check for
 * text left after a qualification.
 */
#include <cstring>

#include "calls/codec_local.h"
#include "qzapi_calls.h"
#include "qzapi_textform.h"
#include "qzapi_validate.h"
#include "qzapi_validate_actions.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "runtime/status_list.h"
#include "session/session_uses.h"

using qz::runtime::FirstStatusType;

namespace {

/* The code set of the session's serialized text lengths, for one call: the
 * earlier one comes back when the call ends. */
class LengthsCodeSetScope {
 public:
  LengthsCodeSetScope(SessionControlBlock *session, int codeSet)
      : session_(session), saved_(session->lengthCodeSet) {
    session_->lengthCodeSet = getLengthsCodeSet(session_, codeSet);
  }
  ~LengthsCodeSetScope() { session_->lengthCodeSet = saved_; }
  LengthsCodeSetScope(const LengthsCodeSetScope &) = delete;
  LengthsCodeSetScope &operator=(const LengthsCodeSetScope &) = delete;

 private:
  SessionControlBlock *session_;
  QZLong32 saved_;
};

/* A failed read or write: its number with the session's parse-error text. */
int ReportTextFailure(SessionControlBlock *session, int number, QZStatusList *status) {
  session->parseErrorText[sizeof session->parseErrorText - 1] = '\0';
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, number, session->parseErrorText);
  return FirstStatusType(status);
}

/* The start shared by the eight calls: status list, session, an empty
 * parse-error text, the output pointer. Null with *code set when the call
 * ends here. */
SessionControlBlock *BeginTextCall(QZControlStruct *control, const void *output,
                                   QZStatusList *status, int *code) {
  SessionControlBlock *session = qzcodec::Begin(control, status, code);
  if (session == nullptr) return nullptr;
  session->parseErrorText[0] = '\0';
  if (output == nullptr) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, "");
    *code = FirstStatusType(status);
    return nullptr;
  }
  return session;
}

int DecodeQualifier(QZControlStruct *control, int codeSet, const char *text,
                    QZQualifierStruct *qualifier, QZStatusList *status) {
  if (qualifier != nullptr) std::memset(qualifier, 0, sizeof *qualifier);
  return qz::GuardEntry(status, [&]() -> int {
    int code = 0;
    SessionControlBlock *session = BeginTextCall(control, qualifier, status, &code);
    if (session == nullptr) return code;
    qz::session::RecordedCallScope recorded(session);
    if (text == nullptr || text[0] == '\0') return QZ_RETURN_OK;
    if (qzcodec::Recording(session)) {
      qzcodec::NoteCall(session, control);
      LogDecodeQZQualifierStruct(text);
    }
    LengthsCodeSetScope lengths(session, codeSet);
    const char *cursor = text;
    /* The reader releases a tree it could not finish. */
    int rc = LoadQualifierStruct(&cursor, qualifier);
    if (rc != 0) {
      code = ReportTextFailure(session, rc, status);
    } else {
      /* Only the backslash that ends the last field read may follow. */
      const char *rest = cursor > text ? cursor - 1 : cursor;
      if (rest[0] != '\0' && !(rest[0] == '\\' && rest[1] == '\0')) {
        QZAddErrorMessageId(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_TEXT_AFTER_LAST_SEPARATOR,
                            static_cast<QZULong32>(rest - text));
      }
      code = FirstStatusType(status);
    }
    return qzcodec::WrapUp(session, control, code, status,
                           [&] { QZAPIPrintResQZQualifierStruct("", qualifier); });
  });
}

int DecodeAssign(QZControlStruct *control, int codeSet, const char *text,
                 QZAssignStruct *assignment, QZStatusList *status) {
  if (assignment != nullptr) std::memset(assignment, 0, sizeof *assignment);
  return qz::GuardEntry(status, [&]() -> int {
    int code = 0;
    SessionControlBlock *session = BeginTextCall(control, assignment, status, &code);
    if (session == nullptr) return code;
    qz::session::RecordedCallScope recorded(session);
    if (text == nullptr || text[0] == '\0') return QZ_RETURN_OK;
    if (qzcodec::Recording(session)) {
      qzcodec::NoteCall(session, control);
      LogDecodeQZAssignStruct(text);
    }
    LengthsCodeSetScope lengths(session, codeSet);
    const char *cursor = text;
    /* Level 11: a field reference carries the members after its qualifier. */
    int rc = LoadQZAssignStruct(&cursor, assignment, 11);
    if (rc != 0) {
      FreeQZAssignStruct(assignment, QZ_FALSE);
      std::memset(assignment, 0, sizeof *assignment);
      code = ReportTextFailure(session, rc, status);
    } else {
      code = FirstStatusType(status);
    }
    return qzcodec::WrapUp(session, control, code, status,
                           [&] { QZAPIPrintResQZAssignStruct("", assignment); });
  });
}

int EncodeQualifier(QZControlStruct *control, int codeSet, QZQualifierStruct *qualifier, char **text,
                    QZStatusList *status) {
  if (text != nullptr) *text = nullptr;
  return qz::GuardEntry(status, [&]() -> int {
    int code = 0;
    SessionControlBlock *session = BeginTextCall(control, text, status, &code);
    if (session == nullptr) return code;
    qz::session::RecordedCallScope recorded(session);
    if (qualifier == nullptr || qualifier->operation == QZ_COND_OP_NONE) return QZ_RETURN_OK;
    int valid = ValidateQZQualifierStruct(qualifier, QZ_TRUE, status);
    if (valid >= QZ_RETURN_ERROR) return valid;
    if (qzcodec::Recording(session)) {
      qzcodec::NoteCall(session, control);
      LogEncodeQZQualifierStruct(qualifier);
    }
    LengthsCodeSetScope lengths(session, codeSet);
    int rc = BuildQualifierStructText(qualifier, text);
    code = rc != 0 ? ReportTextFailure(session, rc, status) : valid;
    return qzcodec::WrapUp(session, control, code, status,
                           [&] { QZAPIPrintResChar("Qualifier Text:", *text); });
  });
}

int EncodeAssign(QZControlStruct *control, int codeSet, QZAssignStruct *assignment, char **text,
                 QZStatusList *status) {
  if (text != nullptr) *text = nullptr;
  return qz::GuardEntry(status, [&]() -> int {
    int code = 0;
    SessionControlBlock *session = BeginTextCall(control, text, status, &code);
    if (session == nullptr) return code;
    qz::session::RecordedCallScope recorded(session);
    if (assignment == nullptr || assignment->assignType == QZ_ASSIGN_TYPE_NONE) return QZ_RETURN_OK;
    int valid = ValidateQZAssignStruct(assignment, status);
    if (valid >= QZ_RETURN_ERROR) return valid;
    if (qzcodec::Recording(session)) {
      qzcodec::NoteCall(session, control);
      LogEncodeQZAssignStruct(assignment);
    }
    LengthsCodeSetScope lengths(session, codeSet);
    int rc = BuildQZAssignStructText(assignment, text);
    code = rc != 0 ? ReportTextFailure(session, rc, status) : valid;
    return qzcodec::WrapUp(session, control, code, status,
                           [&] { QZAPIPrintResChar("Assign Text:", *text); });
  });
}

/* The code-set argument that asks for the session's server code set. */
constexpr int kServerCodeSet = -2;

}  // namespace

int QZDecodeQZQualifierStruct(QZControlStruct *control, const char *qualText,
                              QZQualifierStruct *qualifier, QZStatusList *status) {
  qz::session::SessionCallScope call(control);
  return DecodeQualifier(control, kServerCodeSet, qualText, qualifier, status);
}

int QZDecodeQZQualifierStructC(QZControlStruct *control, int codeSet, const char *qualText,
                               QZQualifierStruct *qualifier, QZStatusList *status) {
  qz::session::SessionCallScope call(control);
  return DecodeQualifier(control, codeSet, qualText, qualifier, status);
}

int QZEncodeQZQualifierStruct(QZControlStruct *control, QZQualifierStruct *qualifier,
                              char **qualText, QZStatusList *status) {
  qz::session::SessionCallScope call(control);
  return EncodeQualifier(control, kServerCodeSet, qualifier, qualText, status);
}

int QZEncodeQZQualifierStructC(QZControlStruct *control, int codeSet, QZQualifierStruct *qualifier,
                               char **qualText, QZStatusList *status) {
  qz::session::SessionCallScope call(control);
  return EncodeQualifier(control, codeSet, qualifier, qualText, status);
}

int QZDecodeQZAssignStruct(QZControlStruct *control, const char *assignText,
                           QZAssignStruct *assignment, QZStatusList *status) {
  qz::session::SessionCallScope call(control);
  return DecodeAssign(control, kServerCodeSet, assignText, assignment, status);
}

int QZDecodeQZAssignStructC(QZControlStruct *control, int codeSet, const char *assignText,
                            QZAssignStruct *assignment, QZStatusList *status) {
  qz::session::SessionCallScope call(control);
  return DecodeAssign(control, codeSet, assignText, assignment, status);
}

int QZEncodeQZAssignStruct(QZControlStruct *control, QZAssignStruct *assignment, char **assignText,
                           QZStatusList *status) {
  qz::session::SessionCallScope call(control);
  return EncodeAssign(control, kServerCodeSet, assignment, assignText, status);
}

int QZEncodeQZAssignStructC(QZControlStruct *control, int codeSet, QZAssignStruct *assignment,
                            char **assignText, QZStatusList *status) {
  qz::session::SessionCallScope call(control);
  return EncodeAssign(control, codeSet, assignment, assignText, status);
}
