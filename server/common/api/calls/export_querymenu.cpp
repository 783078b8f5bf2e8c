/*
 * XQZExpandQueryMenu: the server runs a query menu's search and returns
 * the items it stands for. Nothing is written to either log.
 */
#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "wire/menu_bridge.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_defs.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"
#include "wire/wire_call_serverinfo.h"
#include "runtime/status_list.h"

using qz::runtime::FirstStatusType;

using namespace qz::calls;

namespace {

/* Menu type of a query menu. */
constexpr QZULong32 kQueryMenuType = 2;

/* The query menu validated as a whole character menu, on a copy so the
 * caller's definition is never touched. */
int ValidateQueryMenu(const QZCharMenuQueryStruct *query, QZStatusList *status) {
  // The wrapper is filled by plain assignment, so its pointers are still the caller's and it must
  // not be freed. Only the copy made from it is.
  QZCharMenuStruct wrapped = {};
  wrapped.menuType = kQueryMenuType;
  wrapped.u.menuQuery = *query;
  QZCharMenuStruct copy = {};
  int rc = CopyQZCharMenuStruct(&copy, &wrapped);
  // Whatever code the copy fails with, the caller sees the message for no memory.
  if (rc != 0) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    return QZ_RETURN_ERROR;
  }
  rc = ValidateQZCharMenuStruct(&copy, 0, 0, status);
  FreeQZCharMenuStruct(&copy, 0);
  return rc;
}

}  // namespace

QZ_EXPORT int XQZExpandQueryMenu(QZControlStruct *control, const QZCharMenuQueryStruct *queryMenu,
                                 QZCharMenuList *menuItems, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::XQZExpandQueryMenu, control, status);
    if (!f.Start()) return f.Result();
    // Checks run in a fixed order: control record, menu, output list, then the menu's content. The
    // first failure ends the call.
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (queryMenu == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MENU, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (menuItems == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    *menuItems = QZCharMenuList{};
    // The output list was emptied just before this, so a failure from here on leaves the caller an
    // empty list, while the earlier returns leave it untouched.
    if (!f.Check(ValidateQueryMenu(queryMenu, status))) return f.Result();
    QzExpandQueryMenu12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    // Declared outside the request, so whatever the request borrows from it stays alive through
    // the call.
    qz::wire::WireMenu wire;
    int rc = wire.Query(queryMenu, &request.queryMenu);
    if (rc != 0) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    auto *reply = f.Call<QzExpandQueryMenu12Out>(&request);
    if (reply == nullptr) return f.Result();
    f.TakeReplyHeader(reply->control);
    // A failed copy does not return at once: the server's messages are still merged and the
    // control record is still saved.
    rc = qz::wire::CopyApiMenuItems(reply->charMenuList, menuItems);
    if (rc != 0) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
    MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
    QZRPCSaveControlStruct(control, f.DataSaveCode());
    int result = FirstStatusType(status);
    // Success or a warning keeps the items. Anything higher frees them, empties the list and takes
    // the transaction handle out of the control record.
    if (result > QZ_RETURN_WARNING) {
      FreeQZCharMenuList(menuItems, 0);
      *menuItems = QZCharMenuList{};
      RemoveTransactionHandleFromControl(control, status);
    }
    return f.Return(result);
  });
}
