/*
 * QZExpandCharMenu: the caller's menu definition turned into the list of
 * items it stands for. The definition is copied into the output and
 * expanded there by the client's menu services, which make whatever server
 * calls the menu needs; this call sends nothing itself. It expands exactly
 * the definition the caller passes: files and servers that definition
 * names are read, but what a server returns is never taken as a new file or
 * server to visit (see ExpandQZCharMenuStruct).
 */
#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/client/menu_expand.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/current_session.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "session/session_uses.h"

using qz::session::ReportLogWriteFailure;

namespace {

/* Recording flag: the result log shows no result values. */
constexpr QZULong32 kNoResultValues = 0x20;
/* Server code of a reading call. */
constexpr QZULong32 kReadCode = 1;

}  // namespace

QZ_EXPORT int QZExpandCharMenu(QZControlStruct *control, const QZCharMenuStruct *menuDefn,
                               QZCharMenuStruct *menu, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    if (menu != nullptr) menu->menuType = QZ_CHAR_MENU_NONE;
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    FreeQZStatusList(status, 0);
    SessionControlBlock *session = control != nullptr ? GetSessionControlBlockPtr(control, status) : nullptr;
    if (session == nullptr) {
      if (control == nullptr) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_SESSION, nullptr);
      return QZ_RETURN_FATAL;
    }
    qz::session::RecordedCallScope recorded(session);
    int rc = ValidateQZControlStruct(control, status);
    if (rc > QZ_RETURN_WARNING) return rc;
    rc = ValidateQZCharMenuStruct(const_cast<QZCharMenuStruct *>(menuDefn), 0, 0, status);
    if (rc > QZ_RETURN_WARNING) return rc;
    if (menu == nullptr) return 0;

    const bool recording = qz::session::RecordingOn(session);
    if (recording) {
      qz::session::SetRecordedControl(session, control);
      LogExpandCharMenu(menuDefn);
    }
    /* The control record is checked as for a reading call; nothing is sent
     * with it and it is not saved afterwards. */
    QzControlStruct12 header = {};
    rc = QZLoadRPCControlStruct(control, kReadCode, kQZ_RPC_PROGRAM, &header, status);
    if (rc > QZ_RETURN_WARNING) return LogWrapUp(session, rc, status);

    int copied = CopyQZCharMenuStruct(menu, menuDefn);
    if (copied != 0) {
      FreeQZCharMenuStruct(menu, 0);
      menu->menuType = QZ_CHAR_MENU_NONE;
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, copied, "");
      return LogWrapUp(session, QZ_RETURN_ERROR, status);
    }
    rc = ExpandQZCharMenuStruct(control, menu, status);
    if (rc > QZ_RETURN_WARNING) FreeListQZCharMenuStruct(menu, 0);

    if (!recording) return rc;
    qz::session::SetRecordedControl(session, control);
    QZAPIPrintResHeader(qz::session::RecordedCallName(session));
    QZAPIPrintResReturnCode(rc);
    if (rc <= QZ_RETURN_WARNING && (qz::session::RecordingFlags(session) & kNoResultValues) == 0) {
      QZAPIPrintResQZCharMenuStruct("", menu);
    }
    QZAPIPrintResQZStatusList(status);
    LogCallEndTime();
    int warned = ReportLogWriteFailure(session, status);
    return warned > rc ? warned : rc;
  });
}
