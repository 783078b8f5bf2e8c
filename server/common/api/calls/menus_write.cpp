/*
 * Changing character menus: set (chosen attributes, with renaming), create
 * and delete. A menu definition goes out in the wire layout built for the
 * one request (menus_bridge.h); the caller's structures are never changed.
 */
#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/forms_bridge.h"
#include "wire/menu_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "wire/wire_call_charmenu.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_defs.h"

namespace {

using qz::calls::CallFrame;
using qz::calls::CallId;
using qz::calls::TextOrEmpty;

constexpr QZULong32 kLastRefreshCode = 3; /* 1 on connect, 2 on open, 3 at an interval */

// Both ends are tested: 0 and 4 are refused, 1 to 3 pass.
bool RefreshCodeValid(QZULong32 code) { return code >= 1 && code <= kLastRefreshCode; }

// Ends the call through the frame and hands back its result, so callers return this value
// directly.
int RefuseRefreshCode(CallFrame &f) {
  return f.Return(QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, QZ_MSG_BAD_REFRESH_CODE, nullptr));
}

/* The menu and property list in the request's wire layout; a failure adds
 * its number and ends the call with 2 through the wrap-up. */
bool BuildMenuAndProps(CallFrame &f, qz::wire::WireMenu &wire, qz::calls::WireForms &forms,
                       const QZCharMenuStruct *menu, QzCharMenuStruct10 *menuOut, const QZPropList *props,
                       QzPropList *propsOut) {
  // Here rc is both the failure flag and the message number. The menu step supplies its own
  // number, while the property step only answers true or false and is given one. Properties are
  // not tried once the menu has failed.
  int rc = wire.Menu(menu, menuOut);
  if (rc == 0 && !forms.PropList(props, propsOut)) rc = QZ_MSG_ALLOCATION_FAILED;
  if (rc == 0) return true;
  QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, rc, "");
  // The result stays in the frame, which is why callers return f.Result() when they get false.
  f.Stop(QZ_RETURN_ERROR);
  return false;
}

}  // namespace

// A null pointer means "leave this attribute as it is". The mask carries that to the server, since
// the request members are filled in either way.
QZ_EXPORT int QZSetCharMenu(QZControlStruct *control, const char *name, const char *newName,
                            const QZULong32 *refreshCode, const QZCharMenuStruct *menuDefn,
                            const char *helpText, const char *owner, const char *changeDiary,
                            const QZPropList *objPropList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZSetCharMenu, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlSetNames(control, name, newName, status))) return f.Result();
    // Comes before the attribute checks: a call with no attribute and no new name ends here, and
    // no request is built.
    if (qz::calls::NothingToChange(f, name, newName,
                                   {refreshCode, menuDefn, helpText, owner, changeDiary, objPropList})) {
      return f.Result();
    }
    // The range applies only to a code that was given. A pointer to 0 is refused, which differs
    // from passing null.
    if (refreshCode != nullptr && !RefreshCodeValid(*refreshCode)) return RefuseRefreshCode(f);
    if (menuDefn != nullptr &&
        !f.Check(ValidateQZCharMenuStruct(const_cast<QZCharMenuStruct *>(menuDefn), 1, 0, status))) {
      return f.Result();
    }
    if (owner != nullptr && !f.Check(ValidateQZAccessNameType(owner, 1, status))) return f.Result();
    if (objPropList != nullptr &&
        !f.Check(ValidateQZPropList(const_cast<QZPropList *>(objPropList), 1, status))) {
      return f.Result();
    }
    // Logged after the checks above, so a call they refuse does not get this far.
    if (f.Recording()) {
      LogSetCharMenu(name, newName, refreshCode, menuDefn, helpText, owner, changeDiary, objPropList);
    }
    QzSetCharMenu12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    // Both must outlive f.Call, because the request's menu and property members are built through
    // them. Moving them into BuildMenuAndProps would end them too early.
    qz::wire::WireMenu wire;
    qz::calls::WireForms forms;
    request.name = const_cast<char *>(name);
    // The rename bit 0x1 is set through the mask pointer, so the next statement must add its bits
    // with |=; a plain assignment would lose the rename. A new name together with a help text
    // gives 0x1 | 0x8 = 0x9.
    request.newName = qz::calls::NewNameAsGiven(name, newName, 0x1, &request.mask);
    request.mask |= qz::calls::MaskOf({{refreshCode != nullptr, 0x2},
                                       {menuDefn != nullptr, 0x4},
                                       {helpText != nullptr, 0x8},
                                       {owner != nullptr, 0x10},
                                       {changeDiary != nullptr, 0x20},
                                       {objPropList != nullptr, 0x40}});
    // The 0 is only a filler: it goes out with bit 0x2 clear.
    request.refreshCode = refreshCode != nullptr ? *refreshCode : 0;
    if (!BuildMenuAndProps(f, wire, forms, menuDefn, &request.menuDefn, objPropList, &request.objPropList)) {
      return f.Result();
    }
    // The mask keeps null and "" apart: null leaves bit 0x8 clear, while an empty help text sets
    // it and so counts as a change.
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

// Has no mask, unlike QZSetCharMenu: the attributes are sent as one full set, and the refresh code
// comes by value and is always checked.
QZ_EXPORT int QZCreateCharMenu(QZControlStruct *control, const char *name, QZULong32 refreshCode,
                               const QZCharMenuStruct *menuDefn, const char *helpText,
                               const char *owner, const char *changeDiary,
                               const QZPropList *objPropList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZCreateCharMenu, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlAndName(control, name, 0, status))) return f.Result();
    if (!RefreshCodeValid(refreshCode)) return RefuseRefreshCode(f);
    if (!f.Check(ValidateQZCharMenuStruct(const_cast<QZCharMenuStruct *>(menuDefn), 0, 0, status))) {
      return f.Result();
    }
    if (owner != nullptr && !f.Check(ValidateQZAccessNameType(owner, 1, status))) return f.Result();
    QZPropList emptyProps = {0, nullptr};
    // A null list and one with numItems 0 are treated alike: validation is skipped and emptyProps
    // is used. A list with 2 items is validated and sent itself.
    const bool props = objPropList != nullptr && objPropList->numItems != 0;
    if (props && !f.Check(ValidateQZPropList(const_cast<QZPropList *>(objPropList), 0, status))) {
      return f.Result();
    }
    // The log and the request both use this pointer, so they show the same properties. It may
    // point at emptyProps, which therefore has to stay in scope until the call is over.
    const QZPropList *sentProps = props ? objPropList : &emptyProps;
    if (f.Recording()) {
      LogCreateCharMenu(name, refreshCode, menuDefn, helpText, owner, changeDiary, sentProps);
    }
    QzCreateCharMenu12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    qz::wire::WireMenu wire;
    qz::calls::WireForms forms;
    request.name = const_cast<char *>(name);
    request.refreshCode = refreshCode;
    if (!BuildMenuAndProps(f, wire, forms, menuDefn, &request.menuDefn, sentProps, &request.objPropList)) {
      return f.Result();
    }
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

// The id and the log function are what make this a menu deletion; DeleteByName runs the call, and
// the name and deleteOption are handed to it as given.
QZ_EXPORT int QZDeleteCharMenu(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                               QZStatusList *status) {
  return DeleteByName(CallId::QZDeleteCharMenu, LogDeleteCharMenu, control, name, deleteOption, status);
}
